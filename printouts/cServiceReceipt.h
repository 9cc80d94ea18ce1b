#pragma once
// The receipt readers: fill a TReceiptData from the station database through the
// receipt procedures. No state of their own; nothing is ever written and no message
// is shown. A caller learns of a failed read from the record (WeighingId 0).

#include <QString>

class TDbTransaction;
class TReceiptData;
class TWeighingItem;

class TServiceReceipt
{
public:
    static void LoadReceipt(TReceiptData &Record);
    // The receipt of a weighing not stored yet, from the record the weighing window
    // holds (its masses as the record holds them; the company from the database).
    static void LoadFromRecord(TReceiptData &Record, const TWeighingItem &Weighing);
    // Raise a silent abort (vyk::EAbort) to their caller on a database error.
    static void LoadWeighing(TReceiptData &Record, TDbTransaction *Transaction);
    static void LoadBoxes(TReceiptData &Record, TDbTransaction *Transaction);
    static void LoadMultiWeighing(TReceiptData &Record, TDbTransaction *Transaction);
    static void LoadCompany(int CompanyId, TReceiptData &Record, bool ClearRecord);
    static void LoadCustomTicket(const QString &StationName, int ProductId, int CustomerId, int ReceiptTypeId,
                                 int Table4EntryId, int Table5EntryId, TReceiptData &Record);
};

// The silent abort of the readers.
struct EReceiptAbort
{
    QString Message;
};
