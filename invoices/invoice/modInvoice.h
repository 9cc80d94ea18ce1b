#pragma once
// The invoices' data module: builds a new invoice from stored weighings (priced by the
// database's one pricing routine, FV_CENA_WAZENIA), gives sequence numbers, stores an
// invoice with its lines and the weighings they invoice in one transaction, deletes
// invoices, tells whether a weighing is invoiced, serves the invoice list and the
// discount list, stores discounts and prints the VAT register.
//
// Every operation runs in its transaction (started when not active, committed at the
// end, rolled back on a database error) and reports failure only through its result;
// it shows nothing. The windows show the messages.
//
// One instance, ModuleInvoice, created by the main window with the station options;
// main thread only. The invoice window, the cash slips and the contracts reach it
// through that one instance.

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>

#include "core/vykDb.h"
#include "core/vykDbModel.h"
#include "core/vykPlatform.h"
#include "invoices/model/uInvoice.h"

class TWeightOpt;
namespace vykreport {
class TReport;
}

// Results of TModuleInvoice::SaveInvoice.
enum TInvoiceSaveResult {
    isrNothing = 0,           // no line at all, or the procedure stored nothing
    isrError = -1,            // a database error: nothing stored
    isrNumberExists = -10,    // the series holds the number
    isrWeighingInvoiced = -11 // a weighing of a line is on another invoice
};

// Results of TModuleInvoice::PrintVatRegister.
enum TVatRegisterResult { vrShown = 1, vrEmpty = 0, vrNoTemplate = -1, vrError = -2 };

// The invoice list's rows as the grid shows them: dates without time, the payment
// kind's name, the amount with 2 decimals and the corrected invoice's number.
class TInvoiceListModel : public TDbGridModel
{
    Q_OBJECT
public:
    using TDbGridModel::TDbGridModel;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
};

class TModuleInvoice : public QObject
{
    Q_OBJECT
public:
    TModuleInvoice(QObject *owner, TWeightOpt *options);
    ~TModuleInvoice() override;

    TWeightOpt *Options() const { return m_options; }

    TDbTransaction *TransGetDataByWeighing;
    TDbStoredProc *ProcGetDataByWeighing; // FV_POBIERZ_WAZENIE
    TDbQuery *QGetDataByWeighing;         // lines from weighings
    TDbTransaction *TransSaveInvoice;
    TDbStoredProc *ProcSaveInvoice;            // FV_ZAPISZ_FAKTURE
    TDbStoredProc *ProcSaveInvioceLine;        // FV_ZAPISZ_POZYCJE_FAKTURY
    TDbStoredProc *ProcSaveInvoiceWeighingID;  // FV_POZYCJE_WAZENIA_LISTA: a line's weighings
    TDbTransaction *TransAddEditDiscount;
    TDbStoredProc *ProcAddEditDiscount;        // FV_RABAT_DODAJ
    TDbTransaction *TransPrintInvoice;
    TDbStoredProc *ProcGetInvoiceToPrint;      // FV_POBIERZ_FAKTURE
    TDbTransaction *TransInvoiceList;
    TDbQuery *QInvoiceList;
    TInvoiceListModel *DsInvoiceList;
    TDbTransaction *TransDiscountList;
    TDbQuery *QDiscountList;
    TDbGridModel *DsDiscountList;
    TDbTransaction *TransListVAT;
    TDbQuery *QListVAT;

    // Builds the invoice's lines from its WeighingIds (the first weighing gives the
    // parties and dates); GroupLines merges weighings of equal product, unit, price,
    // rate and kind (and, with TableIndex 1..10, entry of dictionary table
    // TableIndex + 1) into one line. Prices for CustomerId (0: each weighing's own
    // customer) in the invoice's currency. -1 error, 0 no weighing (an empty invoice
    // of the station's enterprise), otherwise the first weighing's id.
    int FillFromWeighings(TInvoice &Invoice, bool GroupLines, int TableIndex, int CustomerId);
    // The next sequence number of the series; 1 when the database cannot tell.
    int GetNextInvoiceNumber(int Setting, int DocKind, bool Correction);
    // Stores the invoice, its lines and their weighings in one transaction: the new id,
    // or a TInvoiceSaveResult. A failed save leaves the invoice and its lines with the
    // ids they had before, so a retry stores everything again.
    int SaveInvoice(TInvoice &Invoice);
    // 1 deleted, -1 refused (it has a correction), 0 not found or a database error.
    int DeleteInvoice(int InvoiceId);
    // Whether a stored invoice holds the weighing; a database error is raised after
    // the rollback.
    bool IsWeighingInvoiced(int WeighingId);
    // What a collective invoice of chosen weighings starts from: the customer of the
    // first of WeighingIds that has one (0 when none has), its name, and the earliest
    // and latest entry of them all. False after a database error (LastError tells it).
    struct TWeighingsCustomer
    {
        int CustomerId = 0;
        QString CustomerName;
        QDateTime Earliest, Latest;
    };
    bool ReadWeighingsCustomer(const QList<int> &WeighingIds, TWeighingsCustomer &Result);
    // The invoice list (QInvoiceList / DsInvoiceList); closed after a database error.
    void OpenInvoiceList(int CustomerId, const QString &NumberFilter, TDateTime DateFrom, TDateTime DateTo,
                         bool WithCorrections);
    void CloseInvoiceList();
    // The discount's new id (written into it); 0 after a database error.
    int SaveDiscount(TInvoiceDiscount &Discount, bool Delete);
    void OpenDiscountList(int CustomerId, int ProductId, int LocateId);
    void CloseDiscountList();
    // Shows the VAT register of the period in the preview ("ewidencja_vat" template).
    int PrintVatRegister(TDateTime DateFrom, TDateTime DateTo);
    // Lays the register out into Report without showing it (vrShown when laid out).
    int PrepareVatRegister(TDateTime DateFrom, TDateTime DateTo, vykreport::TReport &Report);

    // The database's text of the last failure, for the log.
    QString LastError;

private:
    TWeightOpt *m_options;
};

extern TModuleInvoice *ModuleInvoice;
