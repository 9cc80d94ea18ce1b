// Weighing register speed on the embedded engine: a second weighing stored (the
// procedure calls and the commit) against a raw prepared one-row insert with its
// commit in the same run, and the first page of the register (100 rows, newest first)
// over 10^4, 10^5 and 10^6 stored rows.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QTemporaryDir>

#include "core/vykDb.h"
#include "core/vykDbSchema.h"
#include "weighing/record/modDoubleWeight.h"

namespace {

struct BenchDb
{
    QTemporaryDir dir;
    TDbConnection connection;
    int rows = 0;
    BenchDb()
    {
        connection.Params = {QStringLiteral("Database=") + dir.filePath(QStringLiteral("bench.fdb")),
                             QStringLiteral("User_Name=SYSDBA"), QStringLiteral("Protocol=Local"),
                             QStringLiteral("CharacterSet=UTF8")};
        // Filling up to 10^6 rows in one block takes longer than a station's call limit.
        connection.CallTimeoutMs = 0;
        CreateStationDatabase(connection);
        connection.ExecuteDirect(QStringLiteral("create table BENCH_ROW (ID integer, MASA decimal(18,2))"));
    }
    // Completed weighings up to the wanted count, written by the database itself.
    void growTo(int wanted)
    {
        if (rows >= wanted)
            return;
        connection.ExecuteDirect(QStringLiteral(
            "execute block as declare i integer = 0; declare id integer; begin "
            "while (i < %1) do begin id = next value for GEN_WAZENIA_ID; "
            "insert into WAZENIA (ID, NR_WAZENIA, RODZ_WAZENIA, REJESTRACJA_SAMOCHODU, DATA_WJAZD, DATA_WYJAZD, "
            "CIEZAR_WJAZD, CIEZAR_WYJAZD, NETTO, USUNIETY) values (:id, :id || '/2026', 2, 'WX ' || mod(:id, 5000), "
            "dateadd(:id second to timestamp '2026-01-01 00:00'), dateadd(:id second to timestamp '2026-01-01 00:10'), "
            "15000, 40000, 25000, 0); i = i + 1; end end").arg(wanted - rows));
        rows = wanted;
    }
};

BenchDb &db()
{
    static BenchDb instance;
    return instance;
}

TWeighingRequest request(double mass)
{
    TWeighingRequest r;
    r.CompanyId = 1;
    r.ScaleNumber = 1;
    r.ScaleDbId = 1;
    r.ScaleKindLetter = QStringLiteral("S");
    r.StationName = QStringLiteral("BENCH");
    r.CarNumber = QStringLiteral("WX 1234A");
    r.Mass = mass;
    r.UserId = 1;
    r.Manual = true;
    return r;
}

} // namespace

static void BM_SecondWeighingStored(benchmark::State &state)
{
    TModuleDoubleWeight dw(nullptr, nullptr, &db().connection);
    for (auto _ : state) {
        state.PauseTiming();
        TWeighingItem w(nullptr);
        w.Reset(true);
        w.Parts[0]->CustomerInUse = true;
        w.Parts[0]->CustomerId = 2;
        const TWeighingStoreResult first = dw.DoFirstWeighing(w, request(15000));
        dw.LoadWeighing(first.Id, 1, w);
        state.ResumeTiming();
        const TWeighingStoreResult r = dw.DoSecondWeighing(w, request(41000));
        if (!r.Stored)
            state.SkipWithError(r.Reason.toUtf8().constData());
    }
}
BENCHMARK(BM_SecondWeighingStored)->Unit(benchmark::kMillisecond);

static void BM_RawInsertAndCommit(benchmark::State &state)
{
    TDbTransaction t(&db().connection);
    TDbQuery q;
    q.SetTransaction(&t);
    q.SetSQL(QStringLiteral("insert into BENCH_ROW (ID, MASA) values (:ID, :MASA)"));
    qint64 n = 0;
    for (auto _ : state) {
        t.StartTransaction();
        q.Prepare();
        q.ParamByName(QStringLiteral("ID")).SetAsInteger(++n);
        q.ParamByName(QStringLiteral("MASA")).SetAsScaled(2500000, -2);
        q.ExecSQL();
        t.Commit();
    }
}
BENCHMARK(BM_RawInsertAndCommit)->Unit(benchmark::kMillisecond);

static void BM_FirstPageNewestFirst(benchmark::State &state)
{
    db().growTo(int(state.range(0)));
    TDbTransaction t(&db().connection);
    TDbQuery q;
    q.SetTransaction(&t);
    q.SetSQL(QStringLiteral("select first 100 ID, NR_WAZENIA, RODZ_WAZENIA, REJESTRACJA_SAMOCHODU, DATA_WJAZD, "
                            "DATA_WYJAZD, CIEZAR_WJAZD, CIEZAR_WYJAZD, NETTO, NAZWA_FIRMY, WARTOSC1 from WAZENIA "
                            "where COALESCE(USUNIETY, 0) = 0 order by ID desc"));
    for (auto _ : state) {
        t.StartTransaction();
        q.Open();
        q.FetchAll();
        benchmark::DoNotOptimize(q.RecordCount());
        q.Close();
        t.Commit();
    }
    state.counters["rows"] = db().rows;
}
BENCHMARK(BM_FirstPageNewestFirst)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
