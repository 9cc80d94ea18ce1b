#pragma once
// The worker of the branch import: a second database connection to a copy of another
// branch's database (restored from the file that branch exported), from which it reads
// the rows of one table that changed within a period, oldest change first, and hands
// each to the station database's insert-or-update procedure of that table. The
// procedure adds or changes the station's own record, keeps the link between the
// other branch's ids and the station's, and stores how far the import of that table
// from that branch has come, so the next import reads only later changes. Every row's
// outcome is reported through OnProgress; the worker deletes nothing (deleted records
// travel with their deleted flag).
//
// Runs on the calling thread; the caller keeps its window live from OnProgress (which
// is also where it sets Cancelled).
#include <QDateTime>
#include <QString>

#include <functional>
#include <memory>

class TDbConnection;
class TDbQuery;
class TDbStoredProc;

// The stored position of the last import of one table from one branch.
struct TResultDateAndId
{
    bool Ok = false;      // the position was read
    QDateTime DateValue;  // change time of the last imported row (invalid: never stored)
    int IntValue = 0;     // id of the last imported row
    QString TextValue;
};

// (Kind, Id, Text): 4 added, 8 changed, 5 unknown status or no code, 6 a row or the
// whole table failed.
using TImportProgressEvent = std::function<void(int Kind, const QString &Id, const QString &Text)>;

class TVykImportOuterManager
{
public:
    static constexpr int KindAdded = 4;
    static constexpr int KindChanged = 8;
    static constexpr int KindWarning = 5;
    static constexpr int KindError = 6;

    TVykImportOuterManager();
    ~TVykImportOuterManager();
    TVykImportOuterManager(const TVykImportOuterManager &) = delete;
    TVykImportOuterManager &operator=(const TVykImportOuterManager &) = delete;

    std::unique_ptr<TDbConnection> Connection;
    QString LastError; // of the last failed Connect
    bool IsLocal = false;
    QString Server, Database, UserName, Password;
    bool Cancelled = false; // set and cleared by the caller only
    TImportProgressEvent OnProgress;
    int SourceFirmId = 0;
    // The time the period of an import from the last position ends at (ten days on from
    // now); replaceable for tests.
    std::function<QDateTime()> Now;

    bool Connect();
    void Disconnect();
    // On the station's main connection; Ok false when it is closed or the read fails.
    void ReadLastImportPosition(const QString &Key, TResultDateAndId &Position);
    // Fills the target procedure's parameters from the query's current row; false for
    // a customer or dictionary row without a code. Raises EDatabaseError for a field the
    // row does not have.
    bool FillImportParams(TDbStoredProc &Proc, const TDbQuery &Query, int FirmId, const QString &TableName);
    // Imports one table ("TG_KLIENT", "TABLICA_1" .. "TABLICA_7", "WAZENIA"); true when the
    // source rows were read to their end. Both dates invalid: from the stored position.
    bool ImportTable(const QString &TableName, const QDateTime &DateFrom = QDateTime(),
                     const QDateTime &DateTo = QDateTime());

    // "IMPORT_<table>_<branch>": the position's key and the procedures' TABLE_NAME.
    QString PositionKey(const QString &TableName) const;
    // The station's procedure for a table key; empty for a key the worker does not know.
    static QString TargetProcedure(const QString &TableName);

private:
    void report(int Kind, const QString &Id, const QString &Text);
    QString m_positionError;
    // Where FillImportParams finds each parameter and field of the procedure and query
    // ImportTable runs: found for the first row, used for the rest of that table's rows.
    // Held by ImportTable while it runs.
    struct TFillPlan;
    TFillPlan *m_plan = nullptr;
};
