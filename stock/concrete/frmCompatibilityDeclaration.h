#pragma once
// "Deklaracje zgodności": the declarations of conformity of the station's enterprise,
// found by period, number, customer and product, previewed, printed and deleted; and
// the issue of a new one: the deliveries of one product to one customer's site in a
// period are listed, the operator ticks those the declaration covers, may change its
// number and quantity, and issues it (stored with the ticked deliveries, then
// previewed). A number another declaration has is refused.
//
// At most one exists (FormCompatibilityDeclaration); shown modally; frees itself when
// closed.
#include <QPointer>

#include "stock/concrete/ConcreteWidgets.h"
#include "stock/concrete/modVelmok.h"
#include "core/widgets/vykDecimalSpinBox.h"

class QCheckBox;
class QDateEdit;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTreeWidget;

class TFormCompatibilityDeclaration : public QDialog
{
    Q_OBJECT
public:
    // Page 2 opens the new declaration, any other the list.
    TFormCompatibilityDeclaration(QWidget *Owner, TWeightOpt *Options, int Page);
    ~TFormCompatibilityDeclaration() override;

    QTabWidget *Pages;
    QWidget *tsList, *tsNew;
    // The list.
    QDateEdit *dtpDateStart, *dtpDateStop;
    QLineEdit *edtNbr, *edtBuyerSearch, *edtProductSearch;
    QTableView *gridDocs;
    QAction *actDokSearch, *actFirst, *actPrevious, *actNext, *actLast, *actDokAdd, *actDokDel, *actDokPreview,
        *actDokPrint, *actClose;
    // The new declaration.
    QDateEdit *DT_From, *DT_To;
    QLineEdit *EdtCustomer, *edtProduct, *edtTab2, *edtNumberNew;
    QCheckBox *chbWgtNbr, *chbAllItems;
    QPushButton *btnSearch, *btnDokCreate;
    QTreeWidget *lvWeighings;
    TDecimalSpinBox *seIloscM3;

    void actDokSearchExecute();
    void actDokDelExecute();
    // Loads the declaration and previews (or prints) it.
    void ShowDeclaration(int Id, bool Preview);
    void actWeightSearchExecute();
    void UpdateQuantity();
    void actDokCreateExecute();
    int CurrentId() const;
    const TItemDeklZgodnosci &Declaration() const { return m_decl; }

protected:
    void showEvent(QShowEvent *Event) override;

private:
    void clearWeighings();
    TWeightOpt *m_options;
    TItemDeklZgodnosci m_decl;
    TFormStorage *m_storage = nullptr;
    std::unique_ptr<TGridSaveColumnHelper> m_columns;
    bool m_filling = false;
    int m_sortColumn = -1;
    bool m_sortDescending = false;
};

extern QPointer<TFormCompatibilityDeclaration> FormCompatibilityDeclaration;
