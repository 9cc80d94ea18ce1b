// Database layer speed on the embedded engine: a stored procedure with five inputs and
// one output inside a running transaction, a one-row write in a transaction of its
// own (start, bind, execute, commit), as every data-module operation runs, and that
// write through a stored procedure side by side with the raw client's prepared insert.
#include <benchmark/benchmark.h>

#include <firebird/Interface.h>

#include <QCoreApplication>
#include <QTemporaryDir>

#include <chrono>
#include <cstring>

#include "core/vykDb.h"
#include "core/vykDbSchema.h"

namespace {

struct BenchDb
{
    QTemporaryDir dir;
    TDbConnection connection;
    BenchDb()
    {
        connection.Params = {QStringLiteral("Database=") + dir.filePath(QStringLiteral("bench.fdb")),
                             QStringLiteral("User_Name=SYSDBA"), QStringLiteral("Protocol=Local")};
        CreateStationDatabase(connection);
        connection.ExecuteDirect(QStringLiteral(
            "create procedure P_BENCH5 (A integer, B numeric(18,2), C varchar(50), D timestamp, E smallint)"
            " returns (R integer) as begin R = A + E + char_length(C); end"));
        for (const char *table : {"T_RAW", "T_PROC"})
            connection.ExecuteDirect(QStringLiteral("create table %1 (ID integer not null primary key, A integer,"
                                                    " C varchar(50), D timestamp)")
                                         .arg(QLatin1String(table)));
        connection.ExecuteDirect(QStringLiteral(
            "create procedure P_BENCH_INSERT (ID integer, A integer, C varchar(50), D timestamp)"
            " as begin insert into T_PROC (ID, A, C, D) values (:ID, :A, :C, :D); end"));
    }
    QString path() const { return dir.filePath(QStringLiteral("bench.fdb")); }
};

BenchDb &db()
{
    static BenchDb instance;
    return instance;
}

} // namespace

static void BM_StoredProcFiveInOneOut(benchmark::State &state)
{
    TDbTransaction t(&db().connection);
    TDbStoredProc p;
    p.SetTransaction(&t);
    p.SetStoredProcName(QStringLiteral("P_BENCH5"));
    t.StartTransaction();
    p.Prepare();
    const QDateTime now = QDateTime::currentDateTime();
    qint64 n = 0;
    for (auto _ : state) {
        p.ParamByName(QStringLiteral("A")).SetAsInteger(n++);
        p.ParamByName(QStringLiteral("B")).SetAsScaled(12345, -2);
        p.ParamByName(QStringLiteral("C")).SetAsString(QStringLiteral("WE 12345"));
        p.ParamByName(QStringLiteral("D")).SetAsDateTime(now);
        p.ParamByName(QStringLiteral("E")).SetAsInteger(1);
        p.ExecProc();
        benchmark::DoNotOptimize(p.ParamByName(QStringLiteral("R")).AsInteger());
    }
    t.Commit();
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_StoredProcFiveInOneOut);

static void BM_WriteInOwnTransaction(benchmark::State &state)
{
    TDbTransaction t(&db().connection);
    TDbStoredProc p;
    p.SetTransaction(&t);
    p.SetStoredProcName(QStringLiteral("PR_KONFIG_INSERT_UPDATE"));
    qint64 n = 0;
    for (auto _ : state) {
        t.StartTransaction();
        p.ParamByName(QStringLiteral("KLUCZ")).SetAsString(QStringLiteral("BENCH_%1").arg(n++ % 1000));
        p.ParamByName(QStringLiteral("WARTOSC")).SetAsString(QStringLiteral("value"));
        p.ParamByName(QStringLiteral("WARTOSC_2")).Clear();
        p.ParamByName(QStringLiteral("WARTOSC_INT")).SetAsInteger(n);
        p.ParamByName(QStringLiteral("WARTOSC_DATETIME")).SetAsDateTime(QDateTime::currentDateTime());
        p.ParamByName(QStringLiteral("WARTOSC_FLOAT_2")).Clear();
        p.ParamByName(QStringLiteral("WARTOSC_BOOL")).SetAsInteger(1);
        p.ExecProc();
        t.Commit();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_WriteInOwnTransaction);

static void BM_SelectTwentyRows(benchmark::State &state)
{
    TDbTransaction t(&db().connection);
    TDbQuery q;
    q.SetTransaction(&t);
    q.SetSQL(QStringLiteral("select first 20 KLUCZ, WARTOSC, WARTOSC_INT from PR_KONFIG_SELECT_ALL where KLUCZ like :P"));
    t.StartTransaction();
    for (auto _ : state) {
        q.ParamByName(QStringLiteral("P")).SetAsString(QStringLiteral("BENCH_%"));
        q.Open();
        while (!q.Eof()) {
            benchmark::DoNotOptimize(q.FieldByName(QStringLiteral("WARTOSC_INT")).AsInteger());
            q.Next();
        }
        q.Close();
    }
    t.Commit();
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SelectTwentyRows);

namespace {

// The raw client: its own attachment, the insert prepared once, each row a
// transaction of its own.
class RawInsert
{
public:
    explicit RawInsert(const QString &path)
    {
        using namespace Firebird;
        m_master = Firebird::fb_get_master_interface();
        m_status = m_master->getStatus();
        CheckStatusWrapper st(m_status);
        IUtil *util = m_master->getUtilInterface();
        IXpbBuilder *dpb = util->getXpbBuilder(&st, IXpbBuilder::DPB, nullptr, 0);
        dpb->insertString(&st, isc_dpb_user_name, "SYSDBA");
        dpb->insertString(&st, isc_dpb_lc_ctype, "UTF8");
        // No disk flush per commit for the whole database: both sides then measure
        // their own work, not the disk's.
        dpb->insertInt(&st, isc_dpb_force_write, 0);
        m_provider = m_master->getDispatcher();
        const QByteArray file = path.toUtf8();
        m_att = m_provider->attachDatabase(&st, file.constData(), dpb->getBufferLength(&st), dpb->getBuffer(&st));
        dpb->dispose();
        check(st);
        ITransaction *tra = m_att->startTransaction(&st, 0, nullptr);
        check(st);
        m_stmt = m_att->prepare(&st, tra, 0, "insert into T_RAW (ID, A, C, D) values (?, ?, ?, ?)", 3,
                                IStatement::PREPARE_PREFETCH_METADATA);
        check(st);
        tra->commit(&st);
        check(st);
        m_meta = m_stmt->getInputMetadata(&st);
        check(st);
        m_buf.assign(m_meta->getMessageLength(&st), 0);
        for (unsigned i = 0; i < 4; ++i) {
            m_offset[i] = m_meta->getOffset(&st, i);
        }
        check(st);
    }
    ~RawInsert()
    {
        Firebird::CheckStatusWrapper st(m_status);
        m_meta->release();
        m_stmt->free(&st);
        m_att->detach(&st);
        m_provider->release();
        m_status->dispose();
    }

    void Row(int id, int a, const QByteArray &c, const ISC_TIMESTAMP &d)
    {
        using namespace Firebird;
        CheckStatusWrapper st(m_status);
        std::memset(m_buf.data(), 0, m_buf.size());
        std::memcpy(&m_buf[m_offset[0]], &id, sizeof id);
        std::memcpy(&m_buf[m_offset[1]], &a, sizeof a);
        const auto len = static_cast<unsigned short>(c.size());
        std::memcpy(&m_buf[m_offset[2]], &len, sizeof len);
        std::memcpy(&m_buf[m_offset[2] + sizeof len], c.constData(), size_t(c.size()));
        std::memcpy(&m_buf[m_offset[3]], &d, sizeof d);
        ITransaction *tra = m_att->startTransaction(&st, 0, nullptr);
        check(st);
        m_stmt->execute(&st, tra, m_meta, m_buf.data(), nullptr, nullptr);
        check(st);
        tra->commit(&st);
        check(st);
    }

private:
    static void check(Firebird::CheckStatusWrapper &st)
    {
        if (st.getState() & Firebird::IStatus::STATE_ERRORS)
            throw std::runtime_error("raw client call failed");
    }
    Firebird::IMaster *m_master = nullptr;
    Firebird::IStatus *m_status = nullptr;
    Firebird::IProvider *m_provider = nullptr;
    Firebird::IAttachment *m_att = nullptr;
    Firebird::IStatement *m_stmt = nullptr;
    Firebird::IMessageMetadata *m_meta = nullptr;
    std::vector<unsigned char> m_buf;
    unsigned m_offset[4] = {};
};

} // namespace

// One row stored through a stored procedure the way the data modules store it, against
// the raw client's prepared insert and commit of the same row, in turn in the same run:
// "ratio" for a module's own procedure and transaction (kept between calls, as the
// modules keep theirs), "ratio_new_objects" for a new TDbTransaction and TDbStoredProc
// made for each call. The goal for "ratio" is at most 1.2.
static void BM_StoredProcCallVersusRawInsert(benchmark::State &state)
{
    RawInsert raw(db().path());
    const QDateTime now = QDateTime::currentDateTime();
    ISC_TIMESTAMP ts;
    {
        Firebird::IUtil *util = Firebird::fb_get_master_interface()->getUtilInterface();
        ts.timestamp_date = util->encodeDate(unsigned(now.date().year()), unsigned(now.date().month()),
                                             unsigned(now.date().day()));
        ts.timestamp_time = util->encodeTime(unsigned(now.time().hour()), unsigned(now.time().minute()),
                                             unsigned(now.time().second()), 0);
    }
    const QString text = QStringLiteral("WE 12345 Kowalski");
    const QByteArray textBytes = text.toUtf8();
    auto store = [&](TDbTransaction &t, TDbStoredProc &p, int id) {
        p.SetTransaction(&t);
        p.SetStoredProcName(QStringLiteral("P_BENCH_INSERT"));
        p.Prepare();
        t.StartTransaction();
        p.ParamByName(QStringLiteral("ID")).SetAsInteger(id);
        p.ParamByName(QStringLiteral("A")).SetAsInteger(7);
        p.ParamByName(QStringLiteral("C")).SetAsString(text);
        p.ParamByName(QStringLiteral("D")).SetAsDateTime(now);
        p.ExecProc();
        t.Commit();
    };
    TDbTransaction moduleTransaction(&db().connection);
    TDbStoredProc moduleProc;
    using Clock = std::chrono::steady_clock;
    Clock::duration rawTime{}, moduleTime{}, newTime{};
    static int id = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        raw.Row(++id, 7, textBytes, ts);
        const auto t1 = Clock::now();
        store(moduleTransaction, moduleProc, ++id);
        const auto t2 = Clock::now();
        {
            TDbTransaction t(&db().connection);
            TDbStoredProc p;
            store(t, p, ++id);
        }
        const auto t3 = Clock::now();
        rawTime += t1 - t0;
        moduleTime += t2 - t1;
        newTime += t3 - t2;
    }
    const double n = double(state.iterations());
    auto us = [n](Clock::duration d) { return std::chrono::duration<double, std::micro>(d).count() / n; };
    state.counters["raw_us"] = us(rawTime);
    state.counters["proc_us"] = us(moduleTime);
    state.counters["proc_new_objects_us"] = us(newTime);
    state.counters["ratio"] = us(moduleTime) / us(rawTime);
    state.counters["ratio_new_objects"] = us(newTime) / us(rawTime);
}
BENCHMARK(BM_StoredProcCallVersusRawInsert)->Unit(benchmark::kMicrosecond)->UseRealTime();

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
