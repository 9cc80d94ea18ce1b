#pragma once
// "Lista cen dla produktu": the prices the database offers for one invoice line - the
// contract prices of the line's customer and product (contract number, validity, VAT,
// discount, payment form and term, receipt type) and the general price - one of which
// the operator takes, with its VAT rate and discount, into the line copy.
//
// At most one exists (FormContractPriceList); shown modally; frees itself when closed.
#include <QDialog>
#include <QPointer>

class QAction;
class QTableView;
class TFormStorage;
class TInvoiceLine;
class TWeightOpt;

class TFormContractPriceList : public QDialog
{
    Q_OBJECT
public:
    TFormContractPriceList(QWidget *Owner, TWeightOpt *Options, int Currency, TInvoiceLine *Line);
    ~TFormContractPriceList() override;

    QTableView *gridContract;
    QAction *actOk, *actCancel;

    void actOkExecute();

protected:
    bool eventFilter(QObject *Watched, QEvent *Event) override;

private:
    TInvoiceLine *m_line;
    TWeightOpt *m_options;
    TFormStorage *m_storage = nullptr;
};

extern QPointer<TFormContractPriceList> FormContractPriceList;
