// Database layer speed on the embedded engine: a stored procedure with five inputs and
// one output inside a running transaction, a one-row write in a transaction of its
// own (start, bind, execute, commit), as every data-module operation runs, and that
// write through a stored procedure in interleaved pairs with the raw client's prepared
// insert. The station's database runs with forced writes on, as every station's.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QTemporaryDir>

#include "BenchSupport.h"

namespace {

struct BenchDb
{
    QTemporaryDir dir;
    TDbConnection connection;
    BenchDb()
    {
        connection.Params = {QStringLiteral("Database=") + dir.filePath(QStringLiteral("bench.fdb")),
                             QStringLiteral("User_Name=SYSDBA"), QStringLiteral("Protocol=Local")};
        vykbench::CreateStation(connection);
        connection.ExecuteDirect(QStringLiteral(
            "create procedure P_BENCH5 (A integer, B numeric(18,2), C varchar(50), D timestamp, E smallint)"
            " returns (R integer) as begin R = A + E + char_length(C); end"));
        for (const char *table : {"T_RAW", "T_PROC"})
            vykbench::TRawInsert::CreateTable(connection, table);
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


// One row stored through a stored procedure the way the data modules store it, against
// the raw client's prepared insert and commit of the same row, in interleaved pairs:
// "ratio" for a module's own procedure and transaction (kept between calls, as the
// modules keep theirs), "ratio_new_objects" for a new TDbTransaction and TDbStoredProc
// made for each call. Argument 1: on the station's database, with forced writes on as
// every station runs; 0: "software_only", on a database of its own with forced writes
// off, so that only the processor's work is compared. The goal for "ratio" is at
// most 1.2.
static void BM_StoredProcCallVersusRawInsert(benchmark::State &state)
{
    const bool forced = state.range(0) == 1;
    QTemporaryDir own;
    TDbConnection async;
    if (!forced) {
        async.Params = {QStringLiteral("Database=") + own.filePath(QStringLiteral("async.fdb")),
                        QStringLiteral("User_Name=SYSDBA"), QStringLiteral("Protocol=Local"),
                        QStringLiteral("ForcedWrites=Off")};
        async.CreateDatabase();
        vykbench::TRawInsert::CreateTable(async, "T_RAW");
        vykbench::TRawInsert::CreateTable(async, "T_PROC");
        async.ExecuteDirect(QStringLiteral(
            "create procedure P_BENCH_INSERT (ID integer, A integer, C varchar(50), D timestamp)"
            " as begin insert into T_PROC (ID, A, C, D) values (:ID, :A, :C, :D); end"));
    }
    TDbConnection &c = forced ? db().connection : async;
    if (vykbench::ForcedWritesOn(c) != forced) {
        state.SkipWithError("the database's forced writes are not as this case needs");
        return;
    }
    vykbench::TRawInsert raw(forced ? db().path() : own.filePath(QStringLiteral("async.fdb")), "T_RAW");
    const QDateTime now = QDateTime::currentDateTime();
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
    TDbTransaction moduleTransaction(&c);
    TDbStoredProc moduleProc;
    vykbench::TPairs kept, made;
    static int id = 0;
    for (auto _ : state) {
        kept.Pair([&] { store(moduleTransaction, moduleProc, ++id); }, [&] { raw.Row(++id, 7, textBytes); });
        made.Pair(
            [&] {
                TDbTransaction t(&c);
                TDbStoredProc p;
                store(t, p, ++id);
            },
            [&] { raw.Row(++id, 7, textBytes); });
    }
    const std::string prefix = forced ? "" : "software_only_";
    kept.Report(state, prefix + "ratio", prefix + "proc", prefix + "raw");
    made.Report(state, prefix + "ratio_new_objects", prefix + "proc_new_objects", prefix + "raw_beside_new_objects");
}
BENCHMARK(BM_StoredProcCallVersusRawInsert)
    ->ArgName("forced_writes")
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
