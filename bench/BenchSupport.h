#pragma once
// Shared by the benchmarks: a station database made the way the set-up makes a new
// one (and then running, as every station's, with forced writes on), and ratios of
// two sides measured in interleaved pairs in the same process.
#include <benchmark/benchmark.h>

#include <firebird/Interface.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QString>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/ModuleDataBase.h"
#include "core/vykDb.h"
#include "core/vykDbSchema.h"

namespace vykbench {

// Builds a new station database in the file the connection's Params name and
// attaches to it. The call limit is off: the benchmarks fill tables of 10^5 and 10^6
// rows in single statements, which take longer than a station's call may.
inline void CreateStation(TDbConnection &c)
{
    c.CallTimeoutMs = 0;
    BuildStationDatabaseFile(c, true);
    c.Open();
}

// A new station database made by the set-up's own steps in the file named, attached by
// the station's database module as a station attaches it, the call limit off as above.
inline void OpenNewStation(TModuleDataBase &database, const QString &path)
{
    const QStringList params = {QStringLiteral("Database=") + path, QStringLiteral("User_Name=SYSDBA"),
                                QStringLiteral("Protocol=Local"), QStringLiteral("CharacterSet=UTF8")};
    {
        TDbConnection create;
        create.Params = params;
        CreateStationDatabase(create);
    }
    database.ConnectionVykDB->Params = params;
    database.ConnectionVykDB->CallTimeoutMs = 0;
    database.ConnectionVykDB->Open();
}

// The first column of a one-row select, read in a transaction of its own.
inline qint64 ScalarOf(TDbConnection &c, const QString &sql)
{
    TDbTransaction t(&c);
    t.ReadOnly = true;
    TDbQuery q;
    q.SetTransaction(&t);
    q.SetSQL(sql);
    q.Open();
    const qint64 v = q.Fields(0).AsInt64();
    q.Close();
    t.Commit();
    return v;
}

// Whether the attached database writes its pages synchronously, as stations run.
inline bool ForcedWritesOn(TDbConnection &c)
{
    return ScalarOf(c, QStringLiteral("select mon$forced_writes from mon$database")) == 1;
}

// The raw client: an attachment of its own through the Firebird interfaces with one
// statement prepared on it once, each execution a transaction of its own, committed.
// It leaves the database's forced writes as they are.
class TRawStatement
{
public:
    TRawStatement(const QString &path, const std::string &sql)
    {
        using namespace Firebird;
        m_master = fb_get_master_interface();
        m_status = m_master->getStatus();
        CheckStatusWrapper st(m_status);
        IUtil *util = m_master->getUtilInterface();
        IXpbBuilder *dpb = util->getXpbBuilder(&st, IXpbBuilder::DPB, nullptr, 0);
        dpb->insertString(&st, isc_dpb_user_name, "SYSDBA");
        dpb->insertString(&st, isc_dpb_lc_ctype, "UTF8");
        m_provider = m_master->getDispatcher();
        const QByteArray file = path.toUtf8();
        m_att = m_provider->attachDatabase(&st, file.constData(), dpb->getBufferLength(&st), dpb->getBuffer(&st));
        dpb->dispose();
        check(st);
        ITransaction *tra = m_att->startTransaction(&st, 0, nullptr);
        check(st);
        m_stmt = m_att->prepare(&st, tra, 0, sql.c_str(), 3, IStatement::PREPARE_PREFETCH_METADATA);
        check(st);
        tra->commit(&st);
        check(st);
    }
    ~TRawStatement()
    {
        Firebird::CheckStatusWrapper st(m_status);
        if (m_meta)
            m_meta->release();
        m_stmt->free(&st);
        m_att->detach(&st);
        m_provider->release();
        m_status->dispose();
    }
    TRawStatement(const TRawStatement &) = delete;
    TRawStatement &operator=(const TRawStatement &) = delete;

protected:
    // The message the executions send: the statement's own input metadata unless the
    // caller set another; its length and the offset of each value.
    void useMetadata(Firebird::IMessageMetadata *meta)
    {
        Firebird::CheckStatusWrapper st(m_status);
        if (m_meta)
            m_meta->release();
        m_meta = meta;
        m_buf.assign(m_meta->getMessageLength(&st), 0);
        m_offsets.clear();
        for (unsigned i = 0, n = m_meta->getCount(&st); i < n; ++i)
            m_offsets.push_back(m_meta->getOffset(&st, i));
        check(st);
    }
    Firebird::IMessageMetadata *inputMetadata()
    {
        Firebird::CheckStatusWrapper st(m_status);
        Firebird::IMessageMetadata *in = m_stmt->getInputMetadata(&st);
        check(st);
        return in;
    }
    // One execution with the message in m_buf, in a transaction of its own.
    void executeCommitted()
    {
        using namespace Firebird;
        CheckStatusWrapper st(m_status);
        ITransaction *tra = m_att->startTransaction(&st, 0, nullptr);
        check(st);
        m_stmt->execute(&st, tra, m_meta, m_buf.data(), nullptr, nullptr);
        check(st);
        tra->commit(&st);
        check(st);
    }
    static void check(Firebird::CheckStatusWrapper &st)
    {
        if (st.getState() & Firebird::IStatus::STATE_ERRORS)
            throw std::runtime_error("raw client call failed");
    }
    Firebird::IMaster *m_master = nullptr;
    Firebird::IStatus *m_status = nullptr;
    std::vector<unsigned char> m_buf;
    std::vector<unsigned> m_offsets;

private:
    Firebird::IProvider *m_provider = nullptr;
    Firebird::IAttachment *m_att = nullptr;
    Firebird::IStatement *m_stmt = nullptr;
    Firebird::IMessageMetadata *m_meta = nullptr;
};

// One insert into a table (ID integer, A integer, C varchar(50), D timestamp).
class TRawInsert : public TRawStatement
{
public:
    TRawInsert(const QString &path, const char *table)
        : TRawStatement(path, std::string("insert into ") + table + " (ID, A, C, D) values (?, ?, ?, ?)")
    {
        useMetadata(inputMetadata());
        Firebird::IUtil *util = m_master->getUtilInterface();
        const QDateTime now = QDateTime::currentDateTime();
        m_now.timestamp_date = util->encodeDate(unsigned(now.date().year()), unsigned(now.date().month()),
                                                unsigned(now.date().day()));
        m_now.timestamp_time = util->encodeTime(unsigned(now.time().hour()), unsigned(now.time().minute()),
                                                unsigned(now.time().second()), 0);
    }

    // The table such an insert writes to, made through the layer.
    static void CreateTable(TDbConnection &c, const char *table)
    {
        c.ExecuteDirect(QStringLiteral("create table %1 (ID integer not null primary key, A integer,"
                                       " C varchar(50), D timestamp)")
                            .arg(QLatin1String(table)));
    }

    void Row(int id, int a, const QByteArray &c)
    {
        std::memset(m_buf.data(), 0, m_buf.size());
        std::memcpy(&m_buf[m_offsets[0]], &id, sizeof id);
        std::memcpy(&m_buf[m_offsets[1]], &a, sizeof a);
        const auto len = static_cast<unsigned short>(c.size());
        std::memcpy(&m_buf[m_offsets[2]], &len, sizeof len);
        std::memcpy(&m_buf[m_offsets[2] + sizeof len], c.constData(), size_t(c.size()));
        std::memcpy(&m_buf[m_offsets[3]], &m_now, sizeof m_now);
        executeCommitted();
    }

private:
    ISC_TIMESTAMP m_now{};
};

// The raw client with an attachment of its own, for references that send a station
// window's own SQL: its transactions are those the layer starts (read committed, record
// versions, waiting on a locked row), its statements prepared once. The layer's text
// with named parameters is sent as the layer sends it (":NAME" as "?").
class TRawClient
{
public:
    explicit TRawClient(const QString &path)
    {
        using namespace Firebird;
        m_master = fb_get_master_interface();
        m_status = m_master->getStatus();
        m_util = m_master->getUtilInterface();
        CheckStatusWrapper st(m_status);
        IXpbBuilder *dpb = m_util->getXpbBuilder(&st, IXpbBuilder::DPB, nullptr, 0);
        dpb->insertString(&st, isc_dpb_user_name, "SYSDBA");
        dpb->insertString(&st, isc_dpb_lc_ctype, "UTF8");
        m_provider = m_master->getDispatcher();
        const QByteArray file = path.toUtf8();
        m_att = m_provider->attachDatabase(&st, file.constData(), dpb->getBufferLength(&st), dpb->getBuffer(&st));
        dpb->dispose();
        Check(st);
        for (bool readOnly : {false, true}) {
            IXpbBuilder *tpb = m_util->getXpbBuilder(&st, IXpbBuilder::TPB, nullptr, 0);
            tpb->insertTag(&st, readOnly ? isc_tpb_read : isc_tpb_write);
            tpb->insertTag(&st, isc_tpb_read_committed);
            tpb->insertTag(&st, isc_tpb_rec_version);
            tpb->insertTag(&st, isc_tpb_wait);
            tpb->insertInt(&st, isc_tpb_lock_timeout, 5);
            Check(st);
            m_tpb[readOnly].assign(tpb->getBuffer(&st), tpb->getBuffer(&st) + tpb->getBufferLength(&st));
            tpb->dispose();
        }
    }
    ~TRawClient()
    {
        Firebird::CheckStatusWrapper st(m_status);
        Rollback();
        m_att->detach(&st);
        m_provider->release();
        m_status->dispose();
    }
    TRawClient(const TRawClient &) = delete;
    TRawClient &operator=(const TRawClient &) = delete;

    // The client's one transaction: started when none is, committed or rolled back.
    Firebird::ITransaction *Transaction(bool readOnly = false)
    {
        if (!m_tra) {
            Firebird::CheckStatusWrapper st(m_status);
            m_tra = m_att->startTransaction(&st, unsigned(m_tpb[readOnly].size()), m_tpb[readOnly].data());
            Check(st);
        }
        return m_tra;
    }
    bool Active() const { return m_tra != nullptr; }
    void Commit()
    {
        if (!m_tra)
            return;
        Firebird::CheckStatusWrapper st(m_status);
        m_tra->commit(&st);
        Check(st);
        m_tra = nullptr;
    }
    void Rollback()
    {
        if (!m_tra)
            return;
        Firebird::CheckStatusWrapper st(m_status);
        m_tra->rollback(&st);
        m_tra = nullptr;
    }

    static void Check(Firebird::CheckStatusWrapper &st)
    {
        if (st.getState() & Firebird::IStatus::STATE_ERRORS) {
            char text[512];
            Firebird::fb_get_master_interface()->getUtilInterface()->formatStatus(text, sizeof text, &st);
            throw std::runtime_error(std::string("raw client call failed: ") + text);
        }
    }

    Firebird::IMaster *m_master = nullptr;
    Firebird::IStatus *m_status = nullptr;
    Firebird::IUtil *m_util = nullptr;
    Firebird::IAttachment *m_att = nullptr;

private:
    Firebird::IProvider *m_provider = nullptr;
    Firebird::ITransaction *m_tra = nullptr;
    std::vector<unsigned char> m_tpb[2];
};

// One statement of a raw client, prepared once: its parameters set by name (each
// occurrence) into the message its input metadata describes, executed in the client's
// transaction; a select's rows fetched with every column read.
class TRawSql
{
public:
    TRawSql(TRawClient &client, const QString &namedSql) : m_c(client)
    {
        using namespace Firebird;
        const QByteArray sql = TDbQuery::ParseParams(namedSql, &m_names).toUtf8();
        CheckStatusWrapper st(m_c.m_status);
        const bool own = !m_c.Active();
        m_stmt = m_c.m_att->prepare(&st, m_c.Transaction(), 0, sql.constData(), 3,
                                    IStatement::PREPARE_PREFETCH_METADATA);
        TRawClient::Check(st);
        if (own)
            m_c.Commit();
        m_in = m_stmt->getInputMetadata(&st);
        m_out = m_stmt->getOutputMetadata(&st);
        TRawClient::Check(st);
        m_inBuf.assign(m_in->getMessageLength(&st), 0);
        m_outBuf.assign(m_out->getMessageLength(&st), 0);
        // Every parameter NULL until set.
        for (unsigned i = 0, n = m_in->getCount(&st); i < n; ++i)
            *reinterpret_cast<short *>(&m_inBuf[m_in->getNullOffset(&st, i)]) = -1;
        TRawClient::Check(st);
    }
    ~TRawSql()
    {
        Firebird::CheckStatusWrapper st(m_c.m_status);
        m_in->release();
        m_out->release();
        m_stmt->free(&st);
    }
    TRawSql(const TRawSql &) = delete;
    TRawSql &operator=(const TRawSql &) = delete;

    // The value of every occurrence of the named parameter, converted to its type as
    // the layer converts it.
    void Set(const QString &name, const TDbValue &v)
    {
        for (int i = 0; i < m_names.size(); ++i)
            if (m_names.at(i).compare(name, Qt::CaseInsensitive) == 0)
                Set(unsigned(i), v);
    }
    void Set(unsigned index, const TDbValue &v)
    {
        using namespace Firebird;
        CheckStatusWrapper st(m_c.m_status);
        unsigned char *at = &m_inBuf[m_in->getOffset(&st, index)];
        short *null = reinterpret_cast<short *>(&m_inBuf[m_in->getNullOffset(&st, index)]);
        const unsigned type = m_in->getType(&st, index) & ~1u;
        const int scale = m_in->getScale(&st, index);
        const unsigned length = m_in->getLength(&st, index);
        TRawClient::Check(st);
        *null = v.IsNull() ? -1 : 0;
        if (v.IsNull())
            return;
        switch (type) {
        case SQL_SHORT: {
            const auto x = static_cast<short>(v.AsScaled(scale));
            std::memcpy(at, &x, sizeof x);
            break;
        }
        case SQL_LONG: {
            const auto x = static_cast<int>(v.AsScaled(scale));
            std::memcpy(at, &x, sizeof x);
            break;
        }
        case SQL_INT64: {
            const qint64 x = v.AsScaled(scale);
            std::memcpy(at, &x, sizeof x);
            break;
        }
        case SQL_DOUBLE: {
            const double x = v.AsFloat();
            std::memcpy(at, &x, sizeof x);
            break;
        }
        case SQL_VARYING: {
            const QByteArray b = v.AsBytes().left(int(length));
            const auto len = static_cast<unsigned short>(b.size());
            std::memcpy(at, &len, sizeof len);
            std::memcpy(at + sizeof len, b.constData(), size_t(b.size()));
            break;
        }
        case SQL_TEXT: {
            const QByteArray b = v.AsBytes().left(int(length));
            std::memset(at, ' ', length);
            std::memcpy(at, b.constData(), size_t(b.size()));
            break;
        }
        case SQL_TIMESTAMP: {
            const QDateTime d = v.AsDateTime();
            ISC_TIMESTAMP x;
            x.timestamp_date = m_c.m_util->encodeDate(unsigned(d.date().year()), unsigned(d.date().month()),
                                                      unsigned(d.date().day()));
            x.timestamp_time = m_c.m_util->encodeTime(unsigned(d.time().hour()), unsigned(d.time().minute()),
                                                      unsigned(d.time().second()), unsigned(d.time().msec() * 10));
            std::memcpy(at, &x, sizeof x);
            break;
        }
        case SQL_TYPE_DATE: {
            const QDate d = v.AsDate();
            const ISC_DATE x = m_c.m_util->encodeDate(unsigned(d.year()), unsigned(d.month()), unsigned(d.day()));
            std::memcpy(at, &x, sizeof x);
            break;
        }
        default:
            throw std::runtime_error("a parameter type the raw reference does not send");
        }
    }
    void SetInt(const QString &name, qint64 v)
    {
        TDbValue x;
        x.SetAsInteger(v);
        Set(name, x);
    }
    void SetText(const QString &name, const QString &v)
    {
        TDbValue x;
        x.SetAsString(v);
        Set(name, x);
    }

    // An execution without a cursor (insert, update, executable procedure) in the
    // client's transaction; a procedure's outputs land in the output message.
    void Execute()
    {
        Firebird::CheckStatusWrapper st(m_c.m_status);
        const bool out = !m_outBuf.empty();
        m_stmt->execute(&st, m_c.Transaction(), inMeta(), inBuf(), out ? m_out : nullptr,
                        out ? m_outBuf.data() : nullptr);
        TRawClient::Check(st);
    }
    // The first output column of the last execution, an integer.
    int OutInt() const
    {
        int x = 0;
        std::memcpy(&x, m_outBuf.data(), sizeof x);
        return x;
    }
    // A cursor in the client's transaction (read-only if it starts one): at most Rows
    // rows (all when negative) fetched, every column of each read, the cursor closed.
    // Gives the rows read; Checksum() what was read.
    int Fetch(int rows = -1, bool readOnly = true)
    {
        using namespace Firebird;
        CheckStatusWrapper st(m_c.m_status);
        IResultSet *rs = m_stmt->openCursor(&st, m_c.Transaction(readOnly), inMeta(), inBuf(), m_out, 0);
        TRawClient::Check(st);
        const unsigned n = m_out->getCount(&st);
        int read = 0;
        while ((rows < 0 || read < rows) && rs->fetchNext(&st, m_outBuf.data()) == IStatus::RESULT_OK) {
            for (unsigned i = 0; i < n; ++i)
                m_sum += columnValue(i);
            ++read;
        }
        TRawClient::Check(st);
        rs->close(&st);
        TRawClient::Check(st);
        return read;
    }
    quint64 Checksum() const { return m_sum; }

private:
    Firebird::IMessageMetadata *inMeta() const { return m_inBuf.empty() ? nullptr : m_in; }
    unsigned char *inBuf() { return m_inBuf.empty() ? nullptr : m_inBuf.data(); }
    // A column of the fetched row as a number: its value, or the length and first
    // byte of a text; NULL 0.
    quint64 columnValue(unsigned i)
    {
        using namespace Firebird;
        CheckStatusWrapper st(m_c.m_status);
        if (*reinterpret_cast<const short *>(&m_outBuf[m_out->getNullOffset(&st, i)]))
            return 0;
        const unsigned char *at = &m_outBuf[m_out->getOffset(&st, i)];
        switch (m_out->getType(&st, i) & ~1u) {
        case SQL_SHORT: {
            short x;
            std::memcpy(&x, at, sizeof x);
            return quint64(x);
        }
        case SQL_LONG:
        case SQL_TYPE_DATE:
        case SQL_TYPE_TIME: {
            int x;
            std::memcpy(&x, at, sizeof x);
            return quint64(x);
        }
        case SQL_INT64:
        case SQL_DOUBLE:
        case SQL_TIMESTAMP: {
            quint64 x;
            std::memcpy(&x, at, sizeof x);
            return x;
        }
        case SQL_VARYING: {
            unsigned short len;
            std::memcpy(&len, at, sizeof len);
            return len + (len ? at[sizeof len] : 0u);
        }
        default:
            return at[0];
        }
    }

    TRawClient &m_c;
    QStringList m_names;
    Firebird::IStatement *m_stmt = nullptr;
    Firebird::IMessageMetadata *m_in = nullptr;
    Firebird::IMessageMetadata *m_out = nullptr;
    std::vector<unsigned char> m_inBuf, m_outBuf;
    quint64 m_sum = 0;
};

// Pages the engine has written to the database file so far (all attachments of
// this process), for the page writes a store costs.
inline qint64 PageWrites(TDbConnection &c)
{
    return ScalarOf(c, QStringLiteral("select i.mon$page_writes from mon$database d join mon$io_stats i"
                                      " on i.mon$stat_id = d.mon$stat_id"));
}

// Times of two sides taken in turn (A, B, A, B ...), so that a change of the
// machine's load meets both alike. Report() gives the ratio A/B of each pair as
// min, median and max, and each side's median time in microseconds.
class TPairs
{
public:
    using Clock = std::chrono::steady_clock;

    // One pair; the side that goes first changes from pair to pair, so that neither
    // always finds the other's pages in the cache.
    template <typename A, typename B>
    void Pair(A &&a, B &&b)
    {
        const bool aFirst = m_a.size() % 2 == 0;
        double ta = 0, tb = 0;
        if (aFirst) {
            ta = timed(a);
            tb = timed(b);
        } else {
            tb = timed(b);
            ta = timed(a);
        }
        Add(ta, tb);
    }
    size_t Count() const { return m_a.size(); }
    // A pair timed by the caller, in microseconds.
    void Add(double aUs, double bUs)
    {
        m_a.push_back(aUs);
        m_b.push_back(bUs);
    }
    template <typename F>
    static double timed(F &&f)
    {
        const auto t0 = Clock::now();
        f();
        return std::chrono::duration<double, std::micro>(Clock::now() - t0).count();
    }

    // Counters <name>_min, <name>_median, <name>_max for the ratio, <aName>_us and
    // <bName>_us for the sides' medians.
    void Report(benchmark::State &state, const std::string &name, const std::string &aName,
                const std::string &bName) const
    {
        if (m_a.empty())
            return;
        std::vector<double> ratios;
        for (size_t i = 0; i < m_a.size(); ++i)
            ratios.push_back(m_b[i] > 0 ? m_a[i] / m_b[i] : 0);
        state.counters[name + "_min"] = *std::min_element(ratios.begin(), ratios.end());
        state.counters[name + "_median"] = median(ratios);
        state.counters[name + "_max"] = *std::max_element(ratios.begin(), ratios.end());
        state.counters[aName + "_us"] = median(m_a);
        state.counters[bName + "_us"] = median(m_b);
        state.counters["pairs"] = double(m_a.size());
    }

    static double median(std::vector<double> v)
    {
        std::sort(v.begin(), v.end());
        const size_t n = v.size();
        return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
    }

private:
    std::vector<double> m_a, m_b;
};

// A goal of a figure: printed beside the figure as it is measured, with "met" or
// "MISSED"; a program with a missed goal ends with status 1 (VYKBENCH_MAIN), which
// scripts/bench reports.
inline bool &GoalMissed()
{
    static bool missed = false;
    return missed;
}

// Figure must be at most Limit (AtMost) or at least Limit; Unit names what both are.
inline bool Goal(benchmark::State &state, const std::string &name, double figure, double limit,
                 const char *unit = "", bool atMost = true)
{
    const bool met = atMost ? figure <= limit : figure >= limit;
    if (!met)
        GoalMissed() = true;
    std::printf("GOAL %-58s %10.3f%s  goal %s %.3f%s  %s\n", name.c_str(), figure, unit, atMost ? "<=" : ">=", limit,
                unit, met ? "met" : "MISSED");
    std::fflush(stdout);
    state.counters["goal_met"] = met ? 1 : 0;
    return met;
}

} // namespace vykbench

// The main of a benchmark program that needs a Qt application object.
#define VYKBENCH_MAIN()                                                                                                \
    int main(int argc, char **argv)                                                                                    \
    {                                                                                                                  \
        QCoreApplication app(argc, argv);                                                                              \
        benchmark::Initialize(&argc, argv);                                                                            \
        benchmark::RunSpecifiedBenchmarks();                                                                           \
        benchmark::Shutdown();                                                                                         \
        return vykbench::GoalMissed() ? 1 : 0;                                                                         \
    }
