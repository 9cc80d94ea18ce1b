#pragma once
// "Pozycja kwitu": one line of a cash slip: what it is for (typed or a product from
// the dictionary), net amount, VAT rate and kind, gross amount (net and gross follow
// each other through the rate), account. OK writes the line back (a name is required)
// and unties it from its weighing and invoice. Enter moves along the fields and ends
// at OK; Enter and Esc typed into a field close nothing.
//
// At most one exists (FormKpLine); shown modally; frees itself when closed.

#include <QDialog>
#include <QPointer>

#include <functional>

#include "core/widgets/vykDecimalSpinBox.h"

class QAction;
class QComboBox;
class QLineEdit;
class QPushButton;
class QSpinBox;
class TItemKpLine;
class TSimpleItem;
class TWeightOpt;

class TFormKpLine : public QDialog
{
    Q_OBJECT
public:
    TFormKpLine(QWidget *Owner, TWeightOpt *Options, TItemKpLine *Line);
    ~TFormKpLine() override;

    QLineEdit *edtProductName, *edtAccount;
    TDecimalSpinBox *seValueNet, *sePrice;
    QSpinBox *seVat;
    QComboBox *cmbVatType;
    QPushButton *BtnProduct, *BtnOK, *BtnCancel;
    QAction *actProductChoose, *actOk, *actCancel;

    void actOkExecute();
    void actProductChooseExecute();
    void cmbVatTypeChange();
    void OnValueNetChange();
    void OnPriceChange();

    // The product picker of dictionary table one (item in, item out; true on OK);
    // tests replace it.
    static std::function<bool(QWidget *Owner, TWeightOpt *Options, TSimpleItem &Item)> &ProductPicker();

protected:
    bool eventFilter(QObject *Watched, QEvent *Event) override;

private:
    TItemKpLine *m_line;
    TWeightOpt *m_options;
    QList<QWidget *> m_order;
};

extern QPointer<TFormKpLine> FormKpLine;
