#include "sqlconsole/cExecTolva.h"

#include <ibase.h>
#include <iberror.h>

#include <QStringView>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <thread>
#include <vector>

#include "core/vykSqlScript.h"
#include "sqlconsole/frmResources.h"

static_assert(sizeof(isc_db_handle) == sizeof(unsigned), "classic handles are 32-bit numbers here");

// Watches the executor's calls from a thread of its own: the main thread marks the
// start (Arm) and end (Disarm) of each call; a call past the limit is cancelled,
// and past the grace time too (a stopped server never reads the cancel) the
// attachment's socket is shut, so the blocked call returns with a network error.
class TExecTolvaWatch
{
public:
    enum TFired { NotFired = 0, Cancelled = 1, Aborted = 2 };

    TExecTolvaWatch(isc_db_handle Db, int TimeoutMs, int GraceMs) : m_db(Db), m_timeoutMs(TimeoutMs), m_graceMs(GraceMs)
    {
    }
    ~TExecTolvaWatch()
    {
        {
            std::lock_guard<std::mutex> l(m_mutex);
            m_stop = true;
        }
        m_cv.notify_all();
        if (m_thread.joinable())
            m_thread.join();
    }
    void Arm()
    {
        if (m_timeoutMs <= 0)
            return;
        if (!m_thread.joinable())
            m_thread = std::thread([this] { Loop(); });
        m_fired.store(NotFired);
        m_since.store(NowMs());
    }
    int Disarm()
    {
        m_since.store(0);
        return m_fired.exchange(NotFired);
    }
    int TimeoutMs() const { return m_timeoutMs; }
    int GraceMs() const { return m_graceMs; }

private:
    static qint64 NowMs()
    {
        using namespace std::chrono;
        return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count() + 1;
    }
    void Loop()
    {
        std::unique_lock<std::mutex> l(m_mutex);
        qint64 firedAt = 0;
        while (!m_stop) {
            m_cv.wait_for(l, std::chrono::milliseconds(qBound(5, m_timeoutMs / 10, 100)));
            if (m_stop)
                break;
            const qint64 since = m_since.load();
            if (!since)
                continue;
            const qint64 now = NowMs();
            ISC_STATUS_ARRAY status = {};
            const int fired = m_fired.load();
            if (fired == NotFired && now - since >= m_timeoutMs) {
                fb_cancel_operation(status, &m_db, fb_cancel_raise);
                firedAt = now;
                m_fired.store(Cancelled);
            } else if (fired == Cancelled && now - firedAt >= m_graceMs) {
                fb_cancel_operation(status, &m_db, fb_cancel_abort);
                m_fired.store(Aborted);
            }
        }
    }

    isc_db_handle m_db;
    const int m_timeoutMs;
    const int m_graceMs;
    std::mutex m_mutex;
    std::condition_variable m_cv;
    std::thread m_thread;
    bool m_stop = false;
    std::atomic<qint64> m_since{0};
    std::atomic<int> m_fired{NotFired};
};

namespace {

// A failed call, as its message; Lost: the attachment itself is gone.
struct TFailure
{
    QString Message;
    bool Lost = false;
};

bool Failed(const ISC_STATUS *status) { return status[0] == 1 && status[1] > 0; }

QString StatusText(const ISC_STATUS *status)
{
    QStringList lines;
    char buffer[1024];
    const ISC_STATUS *p = status;
    while (fb_interpret(buffer, sizeof buffer, &p) > 0)
        lines << QString::fromUtf8(buffer);
    return lines.join(QLatin1Char('\n'));
}

bool LostConnection(const ISC_STATUS *status)
{
    switch (status[1]) {
    case isc_network_error:
    case isc_net_read_err:
    case isc_net_write_err:
    case isc_lost_db_connection:
    case isc_shutdown:
    case isc_att_shutdown:
    case isc_bad_db_handle:
        return true;
    default:
        return false;
    }
}

// Read committed, record versions, waiting at most 5 s for a locked row: the
// station's own transactions work the same way.
const char TransactionParameters[] = {isc_tpb_version3, isc_tpb_write,        isc_tpb_read_committed,
                                      isc_tpb_rec_version, isc_tpb_wait, isc_tpb_lock_timeout,
                                      4, 5, 0, 0, 0};

// Days of ISC_DATE count from 17 November 1858; ISC_TIME in units of 100 microseconds.
QDate DecodeDate(ISC_DATE d) { return QDate::fromJulianDay(qint64(d) + 2400001); }
QTime DecodeTime(ISC_TIME t) { return QTime::fromMSecsSinceStartOfDay(int(t / 10)); }

QString ScaledText(qint64 v, int scale)
{
    if (scale <= 0)
        return QString::number(v);
    const bool negative = v < 0;
    QString digits = QString::number(negative ? quint64(0) - quint64(v) : quint64(v));
    if (digits.size() <= scale)
        digits = QString(scale - digits.size() + 1, QLatin1Char('0')) + digits;
    digits.insert(digits.size() - scale, QLatin1Char('.'));
    return negative ? QLatin1Char('-') + digits : digits;
}

QString TimeText(const QTime &t)
{
    return t.toString(t.msec() ? QStringLiteral("hh:mm:ss.zzz") : QStringLiteral("hh:mm:ss"));
}

} // namespace

QString TolvaDisplayText(const TTolvaColumn &Column, const QVariant &Value)
{
    if (!Value.isValid() || Value.isNull())
        return QString();
    switch (Column.Kind) {
    case TTolvaColumn::Integer:
        return QString::number(Value.toLongLong());
    case TTolvaColumn::Scaled:
        return ScaledText(Value.toLongLong(), Column.Scale);
    case TTolvaColumn::Float:
        return QString::number(Value.toDouble(), 'g', 15);
    case TTolvaColumn::Date:
        return Value.toDate().toString(QStringLiteral("yyyy-MM-dd"));
    case TTolvaColumn::Time:
        return TimeText(Value.toTime());
    case TTolvaColumn::DateTime: {
        const QDateTime dt = Value.toDateTime();
        return dt.date().toString(QStringLiteral("yyyy-MM-dd")) + QLatin1Char(' ') + TimeText(dt.time());
    }
    case TTolvaColumn::Boolean:
        return Value.toBool() ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
    case TTolvaColumn::Binary: {
        const QByteArray b = Value.toByteArray();
        return QStringLiteral("0x") + QString::fromLatin1(b.left(64).toHex().toUpper()) +
               (b.size() > 64 ? QStringLiteral("...") : QString());
    }
    case TTolvaColumn::Blob:
        return Value.typeId() == QMetaType::QByteArray ? QStringLiteral("(BLOB)") : Value.toString();
    case TTolvaColumn::Other:
        return QStringLiteral("(ARRAY)");
    case TTolvaColumn::Text:
        break;
    }
    return Value.toString();
}

// The statement of the result: its handle, its output descriptor and buffers.
struct TExecTolva::Cursor
{
    isc_stmt_handle Stmt = 0;
    XSQLDA *Out = nullptr;
    std::vector<ISC_INT64> Data; // 8-byte aligned room for every column's value
    std::vector<short> Nulls;
    bool Open = false;
    ~Cursor() { std::free(Out); }

    // Sizes the descriptor for its columns and points them at the buffers.
    void Bind()
    {
        size_t words = 0;
        for (int i = 0; i < Out->sqld; ++i) {
            const XSQLVAR &v = Out->sqlvar[i];
            const size_t bytes = size_t(v.sqllen) + ((v.sqltype & ~1) == SQL_VARYING ? 2 : 0);
            words += (bytes + 7) / 8;
        }
        Data.assign(words + 1, 0);
        Nulls.assign(size_t(Out->sqld), 0);
        size_t at = 0;
        for (int i = 0; i < Out->sqld; ++i) {
            XSQLVAR &v = Out->sqlvar[i];
            const size_t bytes = size_t(v.sqllen) + ((v.sqltype & ~1) == SQL_VARYING ? 2 : 0);
            v.sqldata = reinterpret_cast<ISC_SCHAR *>(&Data[at]);
            v.sqlind = &Nulls[size_t(i)];
            v.sqltype |= 1; // every column may be NULL to us
            at += (bytes + 7) / 8;
        }
    }
};

// One watched call into the client library: raises its failure as a TFailure
// whose message says when the watch cut it off.
class TExecTolvaCall
{
public:
    explicit TExecTolvaCall(TExecTolva &Exec) : m_exec(Exec) {}
    template <typename F>
    ISC_STATUS operator()(F &&Body)
    {
        ISC_STATUS_ARRAY status = {};
        m_exec.m_watch->Arm();
        const ISC_STATUS result = Body(status);
        int fired = m_exec.m_watch->Disarm();
        if (!Failed(status)) {
            // A call cut off while the client still had rows at hand ends well; the
            // failure comes with the next one, and the reason with it.
            m_exec.m_cutOff = qMax(m_exec.m_cutOff, fired);
            return result;
        }
        fired = qMax(fired, m_exec.m_cutOff);
        m_exec.m_cutOff = 0;
        throw Failure(status, fired);
    }

private:
    TFailure Failure(const ISC_STATUS *status, int fired) const
    {
        TFailure f{StatusText(status), LostConnection(status)};
        const double secs = m_exec.m_watch->TimeoutMs() / 1000.0;
        if (fired == TExecTolvaWatch::Aborted) {
            f.Message = TFormResources::Text("strtxtCallDropped", m_exec.Language)
                            .arg(secs + m_exec.m_watch->GraceMs() / 1000.0) +
                        QLatin1Char('\n') + f.Message;
            f.Lost = true;
        } else if (fired == TExecTolvaWatch::Cancelled) {
            f.Message = TFormResources::Text("strtxtCallCancelled", m_exec.Language).arg(secs) + QLatin1Char('\n') +
                        f.Message;
        }
        return f;
    }
    TExecTolva &m_exec;
};

namespace {

int StatementType(TExecTolvaCall &call, isc_stmt_handle &stmt)
{
    const char items[] = {isc_info_sql_stmt_type};
    char buffer[16] = {};
    call([&](ISC_STATUS *st) { return isc_dsql_sql_info(st, &stmt, sizeof items, items, sizeof buffer, buffer); });
    if (buffer[0] != isc_info_sql_stmt_type)
        return 0;
    const short length = short(isc_vax_integer(buffer + 1, 2));
    return int(isc_vax_integer(buffer + 3, length));
}

XSQLDA *NewDescriptor(int columns)
{
    const int n = columns < 1 ? 1 : columns;
    auto *d = static_cast<XSQLDA *>(std::calloc(1, XSQLDA_LENGTH(n)));
    d->version = SQLDA_VERSION1;
    d->sqln = short(n);
    return d;
}

QString ColumnName(const XSQLVAR &v)
{
    if (v.aliasname_length > 0)
        return QString::fromUtf8(v.aliasname, v.aliasname_length);
    return QString::fromUtf8(v.sqlname, v.sqlname_length);
}

TTolvaColumn DescribeColumn(const XSQLVAR &v)
{
    TTolvaColumn c;
    c.Name = ColumnName(v);
    switch (v.sqltype & ~1) {
    case SQL_SHORT:
    case SQL_LONG:
    case SQL_INT64:
        c.Kind = v.sqlscale < 0 ? TTolvaColumn::Scaled : TTolvaColumn::Integer;
        c.Scale = -v.sqlscale;
        break;
    case SQL_FLOAT:
    case SQL_DOUBLE:
    case SQL_D_FLOAT:
        c.Kind = TTolvaColumn::Float;
        break;
    case SQL_TEXT:
    case SQL_VARYING:
        c.Kind = (v.sqlsubtype & 0xff) == 1 ? TTolvaColumn::Binary : TTolvaColumn::Text;
        break;
    case SQL_TYPE_DATE:
        c.Kind = TTolvaColumn::Date;
        break;
    case SQL_TYPE_TIME:
        c.Kind = TTolvaColumn::Time;
        break;
    case SQL_TIMESTAMP:
        c.Kind = TTolvaColumn::DateTime;
        break;
    case SQL_BOOLEAN:
        c.Kind = TTolvaColumn::Boolean;
        break;
    case SQL_BLOB:
        c.Kind = TTolvaColumn::Blob;
        break;
    default:
        c.Kind = TTolvaColumn::Other;
        break;
    }
    return c;
}

} // namespace

TExecTolva::TExecTolva(std::intptr_t Handle, TRules Rules, int CallTimeoutMs, int CancelGraceMs, QObject *Parent)
    : QObject(Parent), m_rules(Rules), m_db(unsigned(Handle)),
      m_watch(std::make_unique<TExecTolvaWatch>(isc_db_handle(Handle), CallTimeoutMs, CancelGraceMs))
{
}

TExecTolva::~TExecTolva()
{
    // The host's attachment outlives the console: nothing of ours stays on it.
    EndTransaction(false);
}

bool TExecTolva::IsConnected(QString *Reason) const
{
    if (!m_db)
        return false;
    const char items[] = {isc_info_attachment_id, isc_info_end};
    char buffer[32] = {};
    isc_db_handle db = m_db;
    try {
        TExecTolvaCall call(const_cast<TExecTolva &>(*this));
        call([&](ISC_STATUS *st) { return isc_database_info(st, &db, sizeof items, items, sizeof buffer, buffer); });
        return true;
    } catch (const TFailure &f) {
        if (Reason)
            *Reason = f.Message;
        return false;
    }
}

void TExecTolva::CloseResult()
{
    const bool had = m_cursor || !m_columns.isEmpty() || !m_rows.isEmpty();
    if (m_cursor) {
        if (m_cursor->Stmt) {
            ISC_STATUS_ARRAY status = {};
            m_watch->Arm();
            isc_dsql_free_statement(status, &m_cursor->Stmt, DSQL_drop);
            m_watch->Disarm();
        }
        m_cursor.reset();
    }
    m_columns.clear();
    m_rows.clear();
    m_fetchError.clear();
    if (had)
        Q_EMIT ResultReset();
}

void TExecTolva::EndTransaction(bool Commit)
{
    CloseResult();
    if (!m_transaction)
        return;
    ISC_STATUS_ARRAY status = {};
    m_watch->Arm();
    if (Commit)
        isc_commit_transaction(status, &m_transaction);
    if (!Commit || Failed(status)) {
        ISC_STATUS_ARRAY again = {};
        isc_rollback_transaction(again, &m_transaction);
    }
    m_watch->Disarm();
    // A transaction of a lost attachment is gone with it.
    m_transaction = 0;
    m_pending = false;
}

void TExecTolva::Run(const QString &Text, bool AllowRows)
{
    TExecTolvaCall call(*this);
    isc_db_handle db = m_db;
    if (!m_transaction)
        call([&](ISC_STATUS *st) {
            return isc_start_transaction(st, &m_transaction, 1, &db, short(sizeof TransactionParameters),
                                         TransactionParameters);
        });
    auto cursor = std::make_unique<Cursor>();
    call([&](ISC_STATUS *st) { return isc_dsql_allocate_statement(st, &db, &cursor->Stmt); });
    // Whatever fails below frees the statement with the cursor.
    struct Holder
    {
        std::unique_ptr<Cursor> &C;
        ~Holder()
        {
            if (C && C->Stmt) {
                ISC_STATUS_ARRAY st = {};
                isc_dsql_free_statement(st, &C->Stmt, DSQL_drop);
            }
        }
    } holder{cursor};
    cursor->Out = NewDescriptor(1);
    const QByteArray sql = Text.toUtf8();
    call([&](ISC_STATUS *st) {
        return isc_dsql_prepare(st, &m_transaction, &cursor->Stmt, 0, sql.constData(), SQL_DIALECT_V6, cursor->Out);
    });
    const int type = StatementType(call, cursor->Stmt);
    // The console ends its transactions itself, by its rules.
    if (type == isc_info_sql_stmt_commit || type == isc_info_sql_stmt_rollback ||
        type == isc_info_sql_stmt_start_trans)
        return;
    const int columns = cursor->Out->sqld;
    if (columns > cursor->Out->sqln) {
        std::free(cursor->Out);
        cursor->Out = NewDescriptor(columns);
        call([&](ISC_STATUS *st) { return isc_dsql_describe(st, &cursor->Stmt, SQL_DIALECT_V6, cursor->Out); });
    }
    const bool select = type == isc_info_sql_stmt_select || type == isc_info_sql_stmt_select_for_upd;
    if (select || (AllowRows && type == isc_info_sql_stmt_exec_procedure && columns > 0))
        cursor->Bind();
    if (select) {
        call([&](ISC_STATUS *st) { return isc_dsql_execute(st, &m_transaction, &cursor->Stmt, SQL_DIALECT_V6, nullptr); });
        if (!AllowRows)
            return; // the holder frees the statement with its cursor
        cursor->Open = true;
    } else if (type == isc_info_sql_stmt_exec_procedure && columns > 0 && AllowRows) {
        call([&](ISC_STATUS *st) {
            return isc_dsql_execute2(st, &m_transaction, &cursor->Stmt, SQL_DIALECT_V6, nullptr, cursor->Out);
        });
    } else {
        call([&](ISC_STATUS *st) { return isc_dsql_execute(st, &m_transaction, &cursor->Stmt, SQL_DIALECT_V6, nullptr); });
        return;
    }
    for (int i = 0; i < columns; ++i)
        m_columns.append(DescribeColumn(cursor->Out->sqlvar[i]));
    m_cursor = std::move(cursor);
    if (!m_cursor->Open) {
        // The procedure's outputs are the one row; the statement is done.
        FetchMore(0);
    }
    Q_EMIT ResultReset();
}

bool TExecTolva::CanFetchMore() const { return m_cursor && m_cursor->Open; }

int TExecTolva::FetchMore(int Count)
{
    if (!m_cursor)
        return 0;
    TExecTolvaCall call(*this);
    XSQLDA *out = m_cursor->Out;
    const int first = int(m_rows.size());
    auto readRow = [&] {
        TTolvaRow row(m_columns.size());
        for (int c = 0; c < m_columns.size(); ++c) {
            const XSQLVAR &v = out->sqlvar[c];
            if (*v.sqlind < 0)
                continue;
            const char *d = v.sqldata;
            switch (v.sqltype & ~1) {
            case SQL_SHORT:
                row[c] = qint64(*reinterpret_cast<const short *>(d));
                break;
            case SQL_LONG:
                row[c] = qint64(*reinterpret_cast<const ISC_LONG *>(d));
                break;
            case SQL_INT64:
                row[c] = qint64(*reinterpret_cast<const ISC_INT64 *>(d));
                break;
            case SQL_FLOAT:
                row[c] = double(*reinterpret_cast<const float *>(d));
                break;
            case SQL_DOUBLE:
            case SQL_D_FLOAT:
                row[c] = *reinterpret_cast<const double *>(d);
                break;
            case SQL_TEXT:
                if (m_columns[c].Kind == TTolvaColumn::Binary) {
                    row[c] = QByteArray(d, v.sqllen);
                } else {
                    QString s = QString::fromUtf8(d, v.sqllen);
                    // CHAR columns come padded; the grid shows the value.
                    int end = s.size();
                    while (end > 0 && s.at(end - 1) == QLatin1Char(' '))
                        --end;
                    s.truncate(end);
                    row[c] = s;
                }
                break;
            case SQL_VARYING: {
                const short length = *reinterpret_cast<const short *>(d);
                if (m_columns[c].Kind == TTolvaColumn::Binary)
                    row[c] = QByteArray(d + 2, length);
                else
                    row[c] = QString::fromUtf8(d + 2, length);
                break;
            }
            case SQL_TYPE_DATE:
                row[c] = DecodeDate(*reinterpret_cast<const ISC_DATE *>(d));
                break;
            case SQL_TYPE_TIME:
                row[c] = DecodeTime(*reinterpret_cast<const ISC_TIME *>(d));
                break;
            case SQL_TIMESTAMP: {
                const auto *ts = reinterpret_cast<const ISC_TIMESTAMP *>(d);
                row[c] = QDateTime(DecodeDate(ts->timestamp_date), DecodeTime(ts->timestamp_time));
                break;
            }
            case SQL_BOOLEAN:
                row[c] = *reinterpret_cast<const FB_BOOLEAN *>(d) != 0;
                break;
            case SQL_BLOB: {
                ISC_QUAD id = *reinterpret_cast<const ISC_QUAD *>(d);
                isc_db_handle db = m_db;
                isc_blob_handle blob = 0;
                call([&](ISC_STATUS *st) { return isc_open_blob2(st, &db, &m_transaction, &blob, &id, 0, nullptr); });
                QByteArray bytes;
                char segment[8192];
                for (;;) {
                    unsigned short got = 0;
                    ISC_STATUS_ARRAY st = {};
                    m_watch->Arm();
                    const ISC_STATUS r = isc_get_segment(st, &blob, &got, sizeof segment, segment);
                    m_watch->Disarm();
                    if (r != 0 && r != isc_segment)
                        break;
                    bytes.append(segment, got);
                }
                ISC_STATUS_ARRAY st = {};
                isc_close_blob(st, &blob);
                if (v.sqlsubtype == 1)
                    row[c] = QString::fromUtf8(bytes);
                else
                    row[c] = bytes;
                break;
            }
            default:
                row[c] = QStringLiteral("(ARRAY)");
                break;
            }
        }
        m_rows.append(row);
    };
    try {
        if (!m_cursor->Open) {
            readRow();
        } else {
            for (int n = 0; Count < 0 || n < Count; ++n) {
                const ISC_STATUS r =
                    call([&](ISC_STATUS *st) { return isc_dsql_fetch(st, &m_cursor->Stmt, SQL_DIALECT_V6, out); });
                if (r == 100) {
                    m_cursor->Open = false;
                    break;
                }
                readRow();
            }
        }
    } catch (const TFailure &f) {
        m_fetchError = f.Message;
        m_cursor->Open = false;
        Q_EMIT FetchFailed(f.Message);
    }
    if (!m_cursor->Open && m_rules == ClientHandleRules && !m_pending) {
        // Everything read: the retained reading context goes, the rows stay.
        ISC_STATUS_ARRAY st = {};
        isc_dsql_free_statement(st, &m_cursor->Stmt, DSQL_drop);
        m_cursor->Stmt = 0;
        if (m_transaction) {
            m_watch->Arm();
            isc_commit_transaction(st, &m_transaction);
            if (Failed(st)) {
                ISC_STATUS_ARRAY again = {};
                isc_rollback_transaction(again, &m_transaction);
            }
            m_watch->Disarm();
            m_transaction = 0;
        }
    }
    const int last = int(m_rows.size()) - 1;
    if (last >= first)
        Q_EMIT RowsFetched(first, last);
    return last - first + 1;
}

bool TExecTolva::BeginRun(QString &Error)
{
    Error.clear();
    m_lastError.clear();
    // A lost attachment shows in the statement's own failure: no extra round trip.
    if (!m_db) {
        Error = TFormResources::Text("strtxtExecTolva_001", Language);
        return false;
    }
    // Client rules: the previous statement's work is committed already, only a
    // reading context may be left. Database rules: its open work is dropped.
    EndTransaction(m_rules == ClientHandleRules);
    return true;
}

QString TExecTolva::LostPrefix(bool Lost) const
{
    return Lost ? TFormResources::Text("strtxtExecTolva_001", Language) + QLatin1Char('\n') : QString();
}

bool TExecTolva::ExecuteSql(const QString &Text, QString &Error)
{
    if (!BeginRun(Error))
        return false;
    const QString trimmed = Text.trimmed();
    const bool opens = m_rules == ClientHandleRules || trimmed.toLower().startsWith(QLatin1String("select"));
    try {
        Run(Text, opens);
        if (m_rules == DatabaseHandleRules && m_cursor) {
            m_pending = true; // the result's transaction stays until Commit or Rollback
            return true;
        }
        TExecTolvaCall call(*this);
        if (m_cursor && m_cursor->Open) {
            // Committed, but the cursor stays readable for the grid.
            call([&](ISC_STATUS *st) { return isc_commit_retaining(st, &m_transaction); });
        } else if (m_transaction) {
            call([&](ISC_STATUS *st) { return isc_commit_transaction(st, &m_transaction); });
            m_transaction = 0;
        }
        m_pending = false;
        return true;
    } catch (const TFailure &f) {
        Error = LostPrefix(f.Lost) + f.Message;
        EndTransaction(false);
        return false;
    }
}

bool TExecTolva::ExecuteScript(const QStringList &Lines, QString &Error)
{
    if (!BeginRun(Error))
        return false;
    const QList<TSqlScriptStatement> statements = SplitSqlScriptStatements(Lines.join(QLatin1Char('\n')));
    QStringList failures;
    for (const TSqlScriptStatement &s : statements) {
        try {
            Run(s.Text, false);
        } catch (const TFailure &f) {
            m_lastError = LostPrefix(f.Lost) + f.Message + QStringLiteral("\n\rScript line: %1").arg(s.Line);
            failures << m_lastError;
            // Database rules stop at the first failure; nothing runs on a lost attachment.
            if (m_rules == DatabaseHandleRules || f.Lost)
                break;
        }
    }
    if (failures.isEmpty()) {
        try {
            TExecTolvaCall call(*this);
            if (m_transaction)
                call([&](ISC_STATUS *st) { return isc_commit_transaction(st, &m_transaction); });
            m_transaction = 0;
            m_pending = false;
            return true;
        } catch (const TFailure &f) {
            Error = f.Message;
            EndTransaction(false);
            return false;
        }
    }
    EndTransaction(false);
    // Each failing statement with its line, so the operator finds it in the editor.
    Error = failures.join(QLatin1Char('\n'));
    return false;
}

bool TExecTolva::Commit()
{
    if (!m_pending || !m_transaction)
        return false;
    CloseResult();
    ISC_STATUS_ARRAY status = {};
    m_watch->Arm();
    isc_commit_transaction(status, &m_transaction);
    m_watch->Disarm();
    if (Failed(status)) {
        EndTransaction(false);
        return false;
    }
    m_transaction = 0;
    m_pending = false;
    return true;
}

bool TExecTolva::Rollback()
{
    if (!m_pending || !m_transaction)
        return false;
    EndTransaction(false);
    return true;
}
