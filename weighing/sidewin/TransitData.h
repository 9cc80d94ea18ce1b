#pragma once
// The data side of the transit window: the list of open first weighings (vehicles
// in transit) and the changes the window makes to them. Each change is one
// transaction: a divided weighing is finished, a weighing deleted or two merged
// all together or not at all, and every failure comes back with its reason.
//
// Main thread only.
#include <QObject>
#include <QString>

#include "core/vykDb.h"

class TModuleDoubleWeight;
class TWeightOpt;

class TTransitData : public QObject
{
    Q_OBJECT
public:
    TTransitData(QObject *Owner, TWeightOpt *Options, TDbConnection *Connection = nullptr);
    ~TTransitData() override;

    TDbTransaction *TransTranzyt;
    TDbQuery *QTranzytList; // ID, NR_WAZENIA, DATA_WJAZD, REJESTRACJA_SAMOCHODU, ... of PR_LISTA_TRANZYT

    // Reopens the list with the search text and the sort clause (one made by
    // TModuleCustomer::GetOrderByClause, or empty) and moves to the weighing (0: the
    // first row). Errors leave the list closed.
    void OpenTransitList(const QString &SearchText, int WeighingId = 0, const QString &OrderBy = QString());
    // Closes the list and commits its read transaction.
    void CloseTransitList();

    // The number of open first weighings; 0 on error.
    int CountOpenFirstWeighings();
    // Marks a weighing deleted (or restores it); false when nothing was changed.
    bool SetWeighingDeleted(int WeighingId, bool Delete);
    // Ends an open first weighing without a second weighing: every part of it in one
    // transaction. False, with the reason, when a part could not be ended (then none is).
    bool FinishWeighing(int WeighingId, QString *Reason = nullptr);
    // Merges two open first weighings: the smaller id stays. The new (staying) id, and
    // the scale's database number; 0 with the reason when nothing was merged.
    int MergeWeighings(int Id1, int Id2, const QString &CarNumber, int &ScaleNumber, QString *Reason = nullptr);

    // What the window shows in the two captions given by the station.
    TWeightOpt *Options() const { return m_options; }
    // The weighing module the finish reads the parts with; one of its own by default.
    TModuleDoubleWeight *WeighingModule();

private:
    void bind(TDbTransaction *t);
    TWeightOpt *m_options;
    TDbConnection *m_connection;
    TModuleDoubleWeight *m_dw = nullptr;
};
