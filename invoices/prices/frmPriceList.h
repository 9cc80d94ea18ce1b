#pragma once
// "Lista cen dla produktu": the price entries of one product (net price and VAT for a
// quantity range, direction and currency), added, edited and deleted through "CENA"
// (TFormPriceLimitEdit); in choose mode OK hands the chosen entry's price (per the
// station's mass unit) and VAT rate to the caller. Prices and limits are shown in the
// station's mass unit and stored per kilogram. A refused save or delete is said; a
// lower limit above a set upper limit is refused. Enter in the list works as the double
// click; in "CENA" Enter walks the price, the rate, the limits and the description to
// "Ok", where it stores.
//
// At most one of each exists (FormPriceList, FormPriceLimitEdit); shown modally; each
// frees itself when closed.

#include <QDialog>
#include <QList>
#include <QPointer>

#include <memory>

#include "core/vykTypes.h"
#include "core/widgets/vykDecimalSpinBox.h"

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTableView;
class QToolBar;
class QWidget;
class TFormStorage;
class TGridSaveColumnHelper;
class TWeightOpt;

class TFormPriceLimitEdit : public QDialog
{
    Q_OBJECT
public:
    TFormPriceLimitEdit(QWidget *Owner, TWeightOpt *Options, TSimpleItem *Price);
    ~TFormPriceLimitEdit() override;

    QLabel *LblCode, *lblUnit1, *lblUnit2, *lblUnit3, *lblStore;
    QLineEdit *edtProduct, *edtDesc;
    TDecimalSpinBox *sePriceNet, *sePriceGross, *seLimitFrom, *seLimitTo;
    QSpinBox *seVatPercent;
    QComboBox *cmbVatType, *cmbCurrency, *cmbStores;
    QRadioButton *rbPZ, *rbWZ;
    QPushButton *BtnOk;
    QAction *AkcOk, *AkcCancel;

    void RecalcGross();
    void cmbVatTypeChange();
    // True to refuse the OK: a lower limit above a set upper limit.
    bool CheckInput();
    void AkcOkExecute();

protected:
    void closeEvent(QCloseEvent *Event) override;
    bool eventFilter(QObject *Watched, QEvent *Event) override;

private:
    TWeightOpt *m_options;
    TSimpleItem *m_price;
    QList<QWidget *> m_order;
};

class TFormPriceList : public QDialog
{
    Q_OBJECT
public:
    TFormPriceList(QWidget *Owner, TWeightOpt *Options, TSimpleItem *Product, bool ChooseMode);
    ~TFormPriceList() override;

    QTableView *gridPrice;
    QToolBar *ToolBar;
    QWidget *pnlOk;
    QAction *AkcOk, *AkcCancel, *AkcClose, *AkcFirst, *AkcPrevious, *AkcNext, *AkcLast, *AkcAdd, *AkcEdit,
        *AkcDelete;

    void AkcOkExecute();
    void AkcAddExecute();
    void AkcEditExecute();
    void AkcDeleteExecute();
    // The entry of the grid's current row (Id 0 without one).
    TSimpleItem CurrentEntry() const;

protected:
    bool eventFilter(QObject *Watched, QEvent *Event) override;

private:
    // The grid's action: OK in choose mode, else editing the entry.
    void chooseOrEdit();
    void open(int SelectId);
    bool edit(TSimpleItem &Entry);

    TWeightOpt *m_options;
    TSimpleItem *m_product;
    bool m_choose;
    TFormStorage *m_storage = nullptr;
    std::unique_ptr<TGridSaveColumnHelper> m_columns;
};

extern QPointer<TFormPriceList> FormPriceList;
extern QPointer<TFormPriceLimitEdit> FormPriceLimitEdit;
