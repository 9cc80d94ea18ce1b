#pragma once
// "Lista paragonów": the fiscal receipts the station has recorded, searched by period,
// receipt number and customer, with the lines of the current receipt below; the list
// can be exported and a receipt deleted (only marked deleted, never removed).
//
// At most one exists (FormFiscalList), shown modally; it frees itself when closed.

#include <QDialog>
#include <QPointer>

#include <memory>

#include "core/vykDb.h"
#include "core/vykPlatform.h"

class QAction;
class QDateEdit;
class QLineEdit;
class QPushButton;
class QTableView;
class TDbGridModel;
class TDbQuery;
class TDbTransaction;
class TFormStorage;
class TGridSaveColumnHelper;
class TWeightOpt;

class TFormFiscalList : public QDialog
{
    Q_OBJECT
public:
    TFormFiscalList(QWidget *Owner, TWeightOpt *Options);
    ~TFormFiscalList() override;

    // The one window: opened modally when none is open.
    static void ShowModal(QWidget *Owner, TWeightOpt *Options);

    TDbTransaction *TransFiscalList;
    TDbQuery *QFiscalList, *QFiscalDetal;
    TDbGridModel *DsFiscalList, *DsFiscalDetal;

    QDateEdit *dtpDateStart, *dtpDateStop;
    QLineEdit *edtNbr, *edtCustomer;
    QPushButton *BtnFind;
    QTableView *gridFiscalList, *gridFiscalDetal;
    QAction *actClose, *actFirst, *actPrevious, *actNext, *actLast, *actDel, *actFVAdd, *actFiscalExport,
        *actCustomerSearch, *actCustomerCancel, *actFiscalSearch;

    // Receipts of the period from Start up to, not including, End.
    void SearchReceipts(int ReceiptNumber, int CustomerId, TDateTime End, TDateTime Start);
    void actFiscalSearchExecute();
    void actDelExecute();
    void actFiscalExportExecute();
    void actCustomerSearchExecute();
    void actCustomerCancelExecute();
    // The current receipt's id (0 for none).
    int CurrentReceiptId() const;
    // The weighing of the current receipt (0 for none).
    int CurrentWeighingId() const;
    // "Wystaw fakturę": the invoice editor on an invoice of the current receipt's weighing.
    void actFVAddExecute();
    // Reopens the lines of the current receipt.
    void RefreshDetail();

protected:
    void showEvent(QShowEvent *Event) override;

private:
    void moveRow(int Delta);
    // A field of the current receipt (null for none).
    TDbValue currentValue(const QString &Field) const;

    TWeightOpt *m_options;
    TFormStorage *m_storage = nullptr;
    std::unique_ptr<TGridSaveColumnHelper> m_listColumns, m_detailColumns;
    bool m_shown = false;
    bool m_canInvoice = false;
};

extern QPointer<TFormFiscalList> FormFiscalList;
