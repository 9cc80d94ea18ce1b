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
