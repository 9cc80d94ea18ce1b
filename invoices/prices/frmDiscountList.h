#pragma once
// "Lista rabatów": the customers' discounts on products, filtered by customer and
// product (at the next search), with the prices before and after the discount; adds,
// edits and deletes discounts (a refused save or delete is said) and exports the list.
// "TFormDiscountEdit" edits one discount: the customer, the product and the percent.
//
// At most one of each exists (FormDiscountList, FormDiscountEdit); shown modally;
// each frees itself when closed.

#include <QDialog>
#include <QPointer>

#include <functional>
#include <memory>

#include "invoices/model/uInvoice.h"

class QAction;
class QLabel;
class QLineEdit;
class QSpinBox;
class QTableView;
class QToolBar;
class TFormStorage;
class TGridSaveColumnHelper;
class TWeightOpt;

// The pickers of both windows (customer into the party, product into the item);
// true on OK. Tests replace them.
struct TDiscountPickers
{
    std::function<bool(QWidget *Owner, TWeightOpt *Options, TInvoiceAddress &Customer)> Customer;
    std::function<bool(QWidget *Owner, TWeightOpt *Options, TSimpleItem &Product)> Product;
};
TDiscountPickers &DiscountPickers();

class TFormDiscountEdit : public QDialog
{
    Q_OBJECT
public:
    TFormDiscountEdit(QWidget *Owner, TWeightOpt *Options, TInvoiceDiscount *Discount);
    ~TFormDiscountEdit() override;

    QLabel *LblInfoForm, *lblProduct;
    QLineEdit *edtBuyer, *edtProduct;
    QSpinBox *seDiscount;
    QAction *actBuyer, *actProduct, *AkcOK, *AkcCancel;

    // True when a customer and a product are chosen (else a warning).
    bool CheckInput();
    void AkcOKExecute();

private:
    TWeightOpt *m_options;
    TInvoiceDiscount *m_discount;
};

class TFormDiscountList : public QDialog
{
    Q_OBJECT
public:
    TFormDiscountList(QWidget *Owner, TWeightOpt *Options);
    ~TFormDiscountList() override;

    QLineEdit *edtBuyer, *edtProduct;
    QLabel *lblProduct;
    QTableView *gridDiscount;
    QToolBar *ToolBar;
    QAction *actClose, *actFirst, *actPrevious, *actNext, *actLast, *actAddDiscount, *actEditDiscount,
        *actDelDiscount, *actExportDiscount, *actSearch, *actCustomerForm, *actCustomerCancel, *actProductForm,
        *actProcuctCancel;

    void actSearchExecute();
    void actAddDiscountExecute();
    void actEditDiscountExecute();
    void actDelDiscountExecute();
    // The discount of the grid's current row (Id 0 without one).
    TInvoiceDiscount CurrentDiscount() const;

private:
    void open(int SelectId);
    void edit(TInvoiceDiscount &Discount);

    TWeightOpt *m_options;
    TInvoiceDiscount m_filter;
    TFormStorage *m_storage = nullptr;
    std::unique_ptr<TGridSaveColumnHelper> m_columns;
};

extern QPointer<TFormDiscountList> FormDiscountList;
extern QPointer<TFormDiscountEdit> FormDiscountEdit;
