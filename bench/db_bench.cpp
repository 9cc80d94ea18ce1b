// Database layer speed on the embedded engine: a stored procedure with five inputs and
// one output inside a running transaction, and a one-row write in a transaction of its
// own (start, bind, execute, commit), as every data-module operation runs.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QTemporaryDir>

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
    }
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

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
