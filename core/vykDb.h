#pragma once
// The station's own database layer over Firebird's client library: one
// attachment (TDbConnection), any number of independent transactions on it
// (TDbTransaction), SQL statements (TDbQuery) and stored procedures
// (TDbStoredProc) whose parameters are set and read by name, and a forward
// cursor over their rows with fields by name. Every error of the client library
// raises one exception type, EDatabaseError, carrying Firebird's status text,
// SQLCODE and SQLSTATE.
//
// Parameters of a query are written ":NAME" in the SQL text; the layer replaces
// them by "?" before preparing and binds each by name, so no value ever becomes
// part of the SQL text. A name may appear several times. Stored procedure
// parameters are learnt from the database (RDB$PROCEDURE_PARAMETERS) when the
// procedure is prepared.
//
// Stored procedures: a connection keeps, for the life of its attachment, each
// procedure's parameter list and its prepared statements that no dataset holds at
// the moment. A new TDbStoredProc for a procedure called before takes one of them
// instead of reading the system tables and preparing again, so data modules may make
// a local TDbStoredProc per call. All of it is dropped when the attachment closes or
// is replaced (reconnect) and when this connection runs DDL (ExecuteDirect, a DDL
// statement once its transaction commits). A text longer than its parameter can hold
// is refused (EDatabaseError, SQLSTATE 22001) before anything is bound.
//
// Lists that grow without end (events, weighings, cards, invoices) are read newest
// first a page at a time, and their first page must cost the same at 10^3 rows as at
// 10^6:
//   - the list's ORDER BY is served by one index in the same column order and
//     direction (a DESCENDING index on (DATA, ID) for ORDER BY DATA DESC, ID DESC),
//     so the engine walks the index instead of sorting the table (check the plan: no
//     SORT, no NATURAL);
//   - the date range is written as bounds the index can use,
//     L.DATA >= COALESCE(:DATA_OD, <earliest>) AND L.DATA <= COALESCE(:DATA_DO, <latest>),
//     never as (:DATA_OD IS NULL OR L.DATA >= :DATA_OD), which the optimizer cannot
//     turn into an index range;
//   - other filters (kind, search text) are tested row by row while walking, in a
//     selectable procedure that SUSPENDs each row, so the grid's first fetch stops
//     after the first page;
//   - the grid fetches rows as it shows them (TDbGridModel), never the whole cursor.
// bench/logs_bench.cpp measures the event list's first page at 10^6 rows.
//
// Names are compared without regard to letter case, as Firebird compares
// unquoted identifiers.
//
// Everything runs on the main thread. A watchdog thread of each connection only
// watches how long a call of the client library has been running (see CallTimeoutMs).
//
// A lost attachment (server killed or restarted, network down, a call cut off by
// the watchdog) is dropped as a whole: every statement and cursor of the
// connection is released, and every transaction that was running on it is dead.
// A dead transaction still counts as Active() until its owner ends it: Commit
// raises a connection-lost error (its work is gone), Rollback just forgets it, and
// a statement run in it raises the same error; a dataset whose cursor was cut off
// raises it on its next fetch. The next transaction started (after the back-off
// of ReconnectIntervalMs) attaches again.

#include "core/decimal/Decimal.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTime>
#include <QVariant>
#include <QVector>
#include <cstdint>
#include <memory>
#include <stdexcept>

class TDbConnection;
class TDbTransaction;
class TDbDataSet;
class TDbCall;

// One failure of the database or of this layer.
class EDatabaseError : public std::runtime_error
{
public:
    EDatabaseError(const QString &message, int sqlCode = 0, const QString &sqlState = QString(),
                   intptr_t gdsCode = 0);
    // Firebird's status text (all lines of the status vector, joined by "\n").
    QString Message;
    // SQLCODE, e.g. -902 for a failed connection, -803 for a duplicate key; 0 for errors of
    // this layer itself.
    int SqlCode = 0;
    // SQLSTATE, five characters, e.g. "28000" for a rejected login; empty when unknown.
    QString SqlState;
    // The first Firebird error code of the status vector (isc_...), 0 for errors of the layer.
    intptr_t GdsCode = 0;
    // True for errors that mean the attachment itself is gone (network error, shut-down,
    // connection lost).
    bool IsConnectionLost() const;
    // True for a database file found damaged before anything attached to it (SQLSTATE
    // XX001; see RefuseCutOffDatabaseFile).
    bool IsDamagedFile() const { return SqlState == QLatin1String("XX001"); }
};

// Raises EDatabaseError (IsDamagedFile) when the database file at Path is shorter
// than the pages its own page inventory counts as in use, and does nothing for a file
// that cannot be read here or is not a single-file database of the engine's format.
// Every attach of a file on this machine (the embedded engine's, or a server's on
// this machine) runs it first: the engine's refusal of such a file comes only after
// it has written the file's header page, and this one writes nothing.
void RefuseCutOffDatabaseFile(const QString &Path);

// The kind of a value as it came from or goes to the database.
enum class TDbValueKind
{
    Null,
    Integer,   // SMALLINT, INTEGER, BIGINT and exact numerics: Int() with Scale()
    Float,     // FLOAT, DOUBLE PRECISION
    Text,      // CHAR, VARCHAR, text blobs
    Bytes,     // binary blobs, OCTETS texts
    Date,
    Time,
    DateTime,
    Boolean,
};

// One value of a field or a parameter. Exact numerics keep their scaled integer
// (NUMERIC(18,2) 12.34 is 1234 with scale -2): AsScaled() gives it unchanged, and
// AsFloat() the double of it. Conversions between kinds follow the usual rules
// (a number as text is written with a point; a text read as a number must be a
// complete number, else EDatabaseError).
class TDbValue
{
public:
    TDbValue() = default;

    TDbValueKind Kind() const { return m_kind; }
    bool IsNull() const { return m_kind == TDbValueKind::Null; }

    int AsInteger() const;
    qint64 AsInt64() const;
    double AsFloat() const;
    bool AsBoolean() const; // numbers: non-zero; texts "1"/"T"/"TRUE"/"Y"
    QString AsString() const;
    QByteArray AsBytes() const; // texts as UTF-8
    QDate AsDate() const;
    QTime AsTime() const;
    QDateTime AsDateTime() const; // a date alone gives its midnight
    // The exact scaled integer and its (non-positive) decimal scale; a Float is rounded
    // to the wanted scale.
    qint64 AsScaled(int scale) const;
    int Scale() const { return m_scale; }
    // An exact numeric exactly (NUMERIC(18,2) 12.30 is 12.30), a whole number as
    // itself, a double by its 15 significant digits, a text as the number it holds
    // (a point as separator); NULL gives 0. Anything else: EDatabaseError, and a value
    // beyond the decimal's range one with SQLSTATE 22003.
    TDecimal AsDecimal() const;
    // A QVariant of the natural type (invalid for NULL); exact numerics with a scale
    // (NUMERIC, DECIMAL) give the exact TDecimal, which converts to double and
    // QString (with a point) through QVariant.
    QVariant AsVariant() const;

    // Setters (a parameter takes the kind of what was set; the layer converts to the
    // parameter's own type when it binds).
    void Clear() { *this = TDbValue(); }
    void SetAsInteger(qint64 v);
    void SetAsInt64(qint64 v) { SetAsInteger(v); }
    void SetAsScaled(qint64 scaled, int scale);
    void SetAsFloat(double v);
    // The value exactly, as a scaled integer with its own decimals (Firebird converts it
    // to the parameter's type, rounding half away from zero when that has fewer
    // decimals); with `decimals`, rounded half away from zero to them first.
    void SetAsDecimal(const TDecimal &v);
    void SetAsDecimal(const TDecimal &v, int decimals);
    void SetAsBoolean(bool v);
    void SetAsString(const QString &v);
    void SetAsBytes(const QByteArray &v);
    void SetAsDate(const QDate &v);   // an invalid date gives NULL
    void SetAsTime(const QTime &v);   // an invalid time gives NULL
    void SetAsDateTime(const QDateTime &v); // an invalid date-time gives NULL
    // NULL for an invalid variant; otherwise by the variant's type (a TDecimal exactly).
    void SetValue(const QVariant &v);

    bool operator==(const TDbValue &other) const;

private:
    // Makes this the value v of the given kind, held in field.
    template <typename T>
    void hold(TDbValueKind kind, T TDbValue::*field, const T &v);

    TDbValueKind m_kind = TDbValueKind::Null;
    qint64 m_int = 0;
    int m_scale = 0;
    double m_float = 0.0;
    QString m_text;
    QByteArray m_bytes;
    QDate m_date;
    QTime m_time;
    QDateTime m_dateTime;
    bool m_bool = false;
};

// A named parameter of a statement or procedure; a value with a name and a direction.
class TDbParam : public TDbValue
{
public:
    enum TDirection { ptInput, ptOutput };
    QString Name;
    TDirection Direction = ptInput;
    TDbParam &operator=(const TDbValue &v)
    {
        TDbValue::operator=(v);
        return *this;
    }
};

// The one attachment to a database. Params holds "Name=Value" lines:
//   Database=<path of the file, or of the database on the server>
//   Server=<host, host/port, or empty for the local embedded engine>
//   User_Name=..., Password=..., CharacterSet=UTF8 (the only character set the
//   layer speaks), Protocol=Local|TCPIP, DriverID=IB (accepted, ignored),
//   ConnectTimeout=<seconds for a server that does not answer, default 10>,
//   CallTimeout=<seconds, sets CallTimeoutMs when given>,
//   ForcedWrites=On|Off or 1|0 (switches the database's synchronous page writes when
//   it is attached or created; without it an existing database keeps its setting and a
//   new one gets them on; needs the owner or SYSDBA).
// A Database starting with "inet://" is used as written.
class TDbConnection : public QObject
{
    Q_OBJECT
public:
    explicit TDbConnection(QObject *parent = nullptr);
    ~TDbConnection() override;

    QString ConnectionName;
    QStringList Params;
    bool LoginPrompt = false; // there is never a login prompt; kept so set-up code reads naturally
    // When starting a transaction finds the attachment gone (server restarted, network
    // back) and no other transaction of this connection is active, attach again and
    // start once more; statements prepare themselves again on the new attachment.
    bool AutoReconnect = true;
    // Attaching again runs beside the main thread: the operation that starts an
    // attempt waits at most ReattachWaitMs for it (a server that is back answers well
    // within it) and otherwise fails at once while the attempt goes on; the attempt's
    // attachment is taken as soon as it ends. After a failed attempt the next one
    // waits ReconnectIntervalMs; while the server cannot be reached at all (refused or
    // unanswered connects: one attempt runs at a time) it stays at that, so a server
    // that is back is attached within about that interval; after an attempt the server
    // itself refused it doubles with each further refusal up to ReconnectMaxIntervalMs.
    // Operations in between fail at once (SQLSTATE 08006) instead of waiting for the
    // server each time.
    int ReattachWaitMs = 1500;
    int ReconnectIntervalMs = 500;
    int ReconnectMaxIntervalMs = 60000;
    // Longest wait for one call of the client library (a statement, a fetch, a commit).
    // Past it the call is cancelled; when the server does not honour the cancel within
    // CancelGraceMs more (its process stopped, the connection still open), the
    // attachment is dropped and the call ends with a connection-lost error. 0: no limit.
    // Read when the connection attaches.
    int CallTimeoutMs = 10000;
    int CancelGraceMs = 1000;

    void Open();  // raises EDatabaseError
    void Close(); // rolls back active transactions, frees statements; never raises
    bool Connected() const;
    // The attachment was lost and AutoReconnect will attach again on the next
    // transaction (once the back-off has passed): work may go on as if connected.
    bool ReconnectPending() const;
    // False from the loss of the attachment until it is attached again: the
    // database cannot be reached (ReachabilityChanged tells each change).
    bool Reachable() const;
    // Whether the attached database waits for the disk on every write (forced
    // writes): 1 on, 0 off, -1 unknown (not attached). EnsureForcedWrites switches
    // them on when they are off (Params "ForcedWrites=On" switches them at an attach);
    // false, with the reason, when they stay off.
    int ForcedWrites();
    bool EnsureForcedWrites(QString *Why = nullptr);
    void SetConnected(bool on) { on ? Open() : Close(); }

    // The default transaction used by datasets that were given none.
    TDbTransaction *DefaultTransaction() const { return m_default.data(); }
    void SetDefaultTransaction(TDbTransaction *t) { m_default = t; }

    // Value of one "Name=Value" line of Params (case-insensitive name), or empty.
    QString Param(const QString &name) const;
    // The connection text handed to Firebird (no password in it).
    QString ConnectionString() const;

    // Creates a new empty database file with the connection's Params (UTF8 default
    // character set, page size 8192) and leaves it attached.
    void CreateDatabase();
    // Drops (deletes) the attached database.
    void DropDatabase();

    // Runs one statement in its own transaction, committed; for scripts and set-up.
    void ExecuteDirect(const QString &sql);
    // Runs one statement as written (no parameters) in the caller's active transaction,
    // which decides whether it stays.
    void ExecuteDirect(const QString &sql, TDbTransaction *transaction);

    // Internal: the layer's state for the attachment (defined in vykDb.cpp).
    struct Impl;
    Impl *impl() const { return d.get(); }

Q_SIGNALS:
    void AfterConnect();
    void AfterDisconnect();
    void ReachabilityChanged(bool Reachable);

private:
    friend class TDbTransaction;
    friend class TDbDataSet;
    friend class TDbCall;
    friend void CloseBeside(TDbConnection &Connection);
    std::unique_ptr<Impl> d;
    QPointer<TDbTransaction> m_default;
    void setReachable(bool On);
    // Close; with Handed the attachment is handed there instead of detached.
    void closeConnection(void **Handed);
    // The attempt to attach again (see ReattachWaitMs): started, taken over when it
    // ended (true then), given up when the connection closes or opens anew.
    void startAttempt();
    bool takeAttempt();
    void abandonAttempt();
    // Attaches again when the attachment was lost (AutoReconnect, back-off); raises
    // "Not connected" or a connection-lost error otherwise.
    void ensureAttached();
    // The attachment is gone: drops it with every statement, cursor and transaction.
    void dropLost();
};

// One Firebird transaction on a connection (read committed, record versions, waits
// at most LockTimeout seconds for a locked row).
class TDbTransaction : public QObject
{
    Q_OBJECT
public:
    explicit TDbTransaction(QObject *parent = nullptr);
    explicit TDbTransaction(TDbConnection *connection, QObject *parent = nullptr);
    ~TDbTransaction() override; // rolls back when active

    TDbConnection *Connection() const { return m_connection.data(); }
    void SetConnection(TDbConnection *c);

    // Kept for set-up code that reads like the data modules; the layer never commits or
    // stops a transaction on its own.
    bool AutoCommit = false;
    bool AutoStop = false;
    bool ReadOnly = false;
    int LockTimeout = 5; // seconds; 0 = fail at once on a locked row

    // True while running, and for a dead transaction (its attachment was lost) until
    // Commit or Rollback.
    bool Active() const;
    void StartTransaction(); // raises when already active or not connected
    void Commit();           // no effect when not active; a dead transaction raises
    void Rollback();         // no effect when not active; never raises

    struct Impl;
    Impl *impl() const { return d.get(); }

private:
    friend class TDbConnection;
    friend class TDbDataSet;
    friend class TDbCall;
    QPointer<TDbConnection> m_connection;
    std::unique_ptr<Impl> d;
    void detach(); // the connection closes under it
    void endCursors();
    void start();
};

// What TDbQuery and TDbStoredProc share: connection and transaction, the named
// parameters, the prepared statement, the rows. Rows read from the cursor are kept
// in memory, so the dataset can move back (First, SetRecNo), a grid can show any
// fetched row, and the rows stay readable after the transaction has ended (the
// transaction reads the rest of an open cursor before it commits or rolls back).
class TDbDataSet : public QObject
{
    Q_OBJECT
public:
    explicit TDbDataSet(QObject *parent = nullptr);
    ~TDbDataSet() override;

    TDbConnection *Connection() const { return m_connection.data(); }
    void SetConnection(TDbConnection *c);
    TDbTransaction *Transaction() const { return m_transaction.data(); }
    void SetTransaction(TDbTransaction *t);

    // Parameters. A stored procedure that is not prepared yet is prepared by the first
    // ParamByName when its connection is connected; otherwise the parameter is declared.
    TDbParam &ParamByName(const QString &name); // raises for a name the statement does not have
    TDbParam *FindParam(const QString &name);
    int ParamCount() const { return m_params.size(); }
    TDbParam &Params(int i) { return m_params[i]; }

    void Prepare();     // raises EDatabaseError; no effect when prepared
    void Unprepare();
    bool Prepared() const;

    // Rows. Open runs the statement and stands on the first row (Eof when there is none).
    // The transaction is started when it is not active (and then left to the caller).
    void Open();
    void Close();
    bool Active() const { return m_active; }
    bool Eof() const;
    bool IsEmpty() const;
    void Next();
    void First();
    // 1-based number of the current row; 0 when there is none.
    int RecNo() const { return m_eof ? 0 : m_recNo + 1; }
    void SetRecNo(int recNo); // 1-based; beyond the last row gives Eof
    // Rows fetched so far; FetchAll first for the whole count.
    int RecordCount() const { return m_rows.size(); }
    // True while the cursor may give more rows.
    bool CanFetchMore() const;
    // Reads up to count more rows from the cursor (all when count < 0); the number read.
    int FetchMore(int count);
    void FetchAll() { FetchMore(-1); }
    // Moves forward from the current row to the first row whose field equals value;
    // false (and Eof) when there is none.
    bool LocateNext(const QString &fieldName, const TDbValue &value);

    int FieldCount() const { return m_fieldNames.size(); }
    QString FieldName(int i) const { return m_fieldNames.value(i); }
    QStringList FieldNames() const { return m_fieldNames; }
    int FieldIndex(const QString &name) const; // -1 when there is none
    // Fields of the current row; NULL values at Eof.
    const TDbValue &FieldByName(const QString &name) const; // raises for an unknown name
    const TDbValue *FindField(const QString &name) const;
    const TDbValue &Fields(int i) const;
    // A value of any fetched row (0-based), for grids.
    const TDbValue &RowValue(int row, int field) const;
    // Firebird's SQL type (SQL_LONG ...) and scale of a field.
    int FieldSqlType(int i) const;
    int FieldScale(int i) const;

    // Statements without rows (insert, update, execute procedure, DDL); output
    // parameters and the fields are filled from the single returned row.
    void Execute();
    int RowsAffected() const { return m_rowsAffected; }

    // While disabled, attached grids do not follow the dataset; enabling again tells them
    // to reload.
    void DisableControls() { ++m_disabled; }
    void EnableControls();
    bool ControlsDisabled() const { return m_disabled > 0; }

    struct Impl;

Q_SIGNALS:
    void AfterOpen();
    void AfterClose();
    void AfterScroll();
    void RowsFetched(int first, int last);
    void ControlsEnabled();

protected:
    // The SQL text to prepare (with "?" for the parameters) and the parameter name of each
    // "?", in order.
    virtual void buildStatement(QString &sql, QStringList &inputNames) = 0;
    // After prepare, with the output column names (stored procedures make output
    // parameters of them).
    virtual void afterPrepare(const QStringList &outputNames) {}
    virtual bool preparesForParams() const { return false; }
    void invalidate(); // SQL or name changed: unprepare and forget the parameters
    TDbTransaction *effectiveTransaction();
    TDbConnection *effectiveConnection();
    QList<TDbParam> m_params;

private:
    friend class TDbTransaction;
    friend class TDbConnection;
    friend class TDbCall;
    QPointer<TDbConnection> m_connection;
    QPointer<TDbTransaction> m_transaction;
    std::unique_ptr<Impl> d;
    bool m_active = false;
    bool m_eof = true;
    int m_recNo = 0;
    int m_rowsAffected = 0;
    int m_disabled = 0;
    QStringList m_fieldNames;
    QVector<QVector<TDbValue>> m_rows;
    bool fetchOne();
    void prepareOn(TDbConnection *c);
    void runOn(TDbConnection *c, TDbTransaction *t, bool wantCursor);
    void releaseStatement(); // connection closing
    void closeCursor();
    void runStatement(bool wantCursor);
};

// An SQL statement with ":NAME" parameters.
class TDbQuery : public TDbDataSet
{
    Q_OBJECT
public:
    explicit TDbQuery(QObject *parent = nullptr);
    QString SQL() const { return m_sql; }
    void SetSQL(const QString &sql);
    void SetSQL(const QStringList &lines) { SetSQL(lines.join(QLatin1Char('\n'))); }
    void ExecSQL() { Execute(); }

    // ":NAME" placeholders of an SQL text replaced by "?", with the names in order.
    // Placeholders inside string literals, quoted identifiers and comments are left
    // alone; "::" is not a placeholder.
    static QString ParseParams(const QString &sql, QStringList *names);

protected:
    void buildStatement(QString &sql, QStringList &inputNames) override;

private:
    QString m_sql;
};

// A stored procedure called by name. Executable procedures run with
// "EXECUTE PROCEDURE" and give their outputs as output parameters.
class TDbStoredProc : public TDbDataSet
{
    Q_OBJECT
public:
    explicit TDbStoredProc(QObject *parent = nullptr);
    QString StoredProcName() const { return m_name; }
    void SetStoredProcName(const QString &name);
    void ExecProc() { Execute(); }

protected:
    void buildStatement(QString &sql, QStringList &inputNames) override;
    void afterPrepare(const QStringList &outputNames) override;
    bool preparesForParams() const override { return true; }

private:
    QString m_name;
};

// Quotes a text as an SQL string literal ('...' with doubled quotes). Only for the
// set-up scripts and messages; values of data modules always go as parameters.
QString SqlQuoted(const QString &text);
