#pragma once
// "Zamówienie": the editor of one concrete order (customer, day, site, ordered
// products with their quantities), and "Lista zamówień", the orders of a period and
// customer with adding, editing, deleting and the export of the list.
//
// At most one of each exists (FormOrder, FormOrderList); shown modally; each frees
// itself when closed.
#include <QPointer>

#include "stock/concrete/ConcreteWidgets.h"

class QDateEdit;
class QLineEdit;
class QLabel;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;
class TOrderItem;
class TOrderProductItem;

class TFormOrder : public QDialog
{
    Q_OBJECT
public:
    TFormOrder(QWidget *Owner, TOrderItem *Order, TWeightOpt *Options);
    ~TFormOrder() override;

    QLineEdit *edtCustomer, *edtTab2;
    QPushButton *btnCustomer, *btnTab2, *btnLineAdd, *btnLineDel, *btnOk, *btnCancel;
    QDateEdit *dtpDateStart;
    QTreeWidget *lvOrderLines;

    // The lines not marked deleted; the row of ProductId (the last one) selected.
    void ShowLines(int ProductId);
    void actLineAddExecute();
    void actLineDelExecute();
    // Asks the ordered quantity of the row's line: a point or a comma reads as the
    // decimal separator; a text that is no number keeps the quantity and says so.
    void EditOrdered(QTreeWidgetItem *Row);
    void actOkExecute();

private:
    TOrderProductItem *lineOf(QTreeWidgetItem *Row) const;
    TOrderItem *m_order;
    TWeightOpt *m_options;
};

class TFormOrderList : public concrete::TListWindow
{
    Q_OBJECT
public:
    TFormOrderList(QWidget *Owner, TWeightOpt *Options);
    ~TFormOrderList() override;

    QLabel *lblCustomer;
    QLineEdit *edtBuyer;
    QDateEdit *dtpFrom, *dtpTo;
    QAction *actSearch, *actCustomerForm, *actCustomerCancel;

    void actSearchExecute();
    void actAddOrderExecute();
    void actEditOrderExecute();
    void actDelOrderExecute();

private:
    bool edit(TOrderItem &Order);
    TInvoiceAddress m_filter;
};

extern QPointer<TFormOrder> FormOrder;
extern QPointer<TFormOrderList> FormOrderList;
