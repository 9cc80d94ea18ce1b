// Weighing register speed on the embedded engine, with forced writes on as every
// station runs: a second weighing stored (the procedure calls and the commit) against
// the raw client's prepared update of the same kind of WAZENIA row (a first weighing
// completed with its second mass, net and exit time) with its commit (goal: within
// 1.5 times), and against a narrow one-row insert with its commit (a second figure),
// the three taken in turn in a rotating order after a warm-up, with the pages each
// side writes (the counter read outside the timed parts); and a plain query of the register's first 100 rows,
// newest first, over 10^4, 10^5 and 10^6 stored rows (the weighing list window's own
// query is measured in weighlist_bench).
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QTemporaryDir>

#include <cstring>
#include <functional>

#include "BenchSupport.h"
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
        // Filling up to 10^6 rows in one block takes longer than a station's call limit:
        // the station is made without it.
        vykbench::CreateStation(connection);
        vykbench::TRawInsert::CreateTable(connection, "BENCH_ROW");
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

// The raw client completing a first weighing: second mass, net, exit time, kind.
class TRawCompleteWeighing : public vykbench::TRawStatement
{
public:
    explicit TRawCompleteWeighing(const QString &path)
        : TRawStatement(path, "update WAZENIA set RODZ_WAZENIA = 2, CIEZAR_WYJAZD = cast(? as integer), "
                              "NETTO = cast(? as integer), DATA_WYJAZD = current_timestamp where ID = cast(? as integer)")
    {
        useMetadata(inputMetadata());
    }
    void Row(int id, int second, int net)
    {
        std::memset(m_buf.data(), 0, m_buf.size());
        std::memcpy(&m_buf[m_offsets[0]], &second, sizeof second);
        std::memcpy(&m_buf[m_offsets[1]], &net, sizeof net);
        std::memcpy(&m_buf[m_offsets[2]], &id, sizeof id);
        executeCommitted();
    }
};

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

// "ratio": a second weighing's store against the raw update of a first weighing and
// its commit, pair by pair; "ratio_narrow": against one narrow raw insert and commit;
// "page_writes_per_*": the pages each writes to the file (every one a synchronous
// write).
static void BM_SecondWeighingVersusRawUpdate(benchmark::State &state)
{
    if (!vykbench::ForcedWritesOn(db().connection)) {
        state.SkipWithError("the station database runs without forced writes");
        return;
    }
    TModuleDoubleWeight dw(nullptr, nullptr, &db().connection);
    vykbench::TRawInsert raw(db().dir.filePath(QStringLiteral("bench.fdb")), "BENCH_ROW");
    TRawCompleteWeighing update(db().dir.filePath(QStringLiteral("bench.fdb")));
    const QByteArray text("WX 1234A");
    vykbench::TPairs pairs, narrow;
    // The reading of the counter may write pages itself: its own share is taken off.
    const qint64 calibrationStart = vykbench::PageWrites(db().connection);
    for (int i = 0; i < 20; ++i)
        vykbench::PageWrites(db().connection);
    const double readingWrites = double(vykbench::PageWrites(db().connection) - calibrationStart) / 21;
    qint64 storeWrites = 0, rawWrites = 0, updateWrites = 0;
    static int rawId = 0;
    bool failed = false;
    int round = 0;
    for (auto _ : state) {
        // Two first weighings: one completed by the station, one by the raw update.
        TWeighingItem w(nullptr);
        w.Reset(true);
        w.Parts[0]->CustomerInUse = true;
        w.Parts[0]->CustomerId = 2;
        const TWeighingStoreResult first = dw.DoFirstWeighing(w, request(15000));
        dw.LoadWeighing(first.Id, 1, w);
        TWeighingItem other(nullptr);
        other.Reset(true);
        other.Parts[0]->CustomerInUse = true;
        other.Parts[0]->CustomerId = 2;
        const int otherId = dw.DoFirstWeighing(other, request(15000)).Id;
        double storeUs = 0, rawUs = 0, updateUs = 0;
        auto second = [&] {
            const qint64 before = vykbench::PageWrites(db().connection);
            storeUs = vykbench::TPairs::timed([&] { failed = !dw.DoSecondWeighing(w, request(41000)).Stored || failed; });
            storeWrites += vykbench::PageWrites(db().connection) - before;
        };
        auto raw_update = [&] {
            const qint64 before = vykbench::PageWrites(db().connection);
            updateUs = vykbench::TPairs::timed([&] { update.Row(otherId, 41000, 26000); });
            updateWrites += vykbench::PageWrites(db().connection) - before;
        };
        auto insert = [&] {
            const qint64 before = vykbench::PageWrites(db().connection);
            rawUs = vykbench::TPairs::timed([&] { raw.Row(++rawId, 41000, text); });
            rawWrites += vykbench::PageWrites(db().connection) - before;
        };
        // The order turns round from pass to pass.
        const std::function<void()> sides[3] = {second, raw_update, insert};
        for (int k = 0; k < 3; ++k)
            sides[(round + k) % 3]();
        ++round;
        if (round == 1) {
            // The warm-up pass: not counted.
            storeWrites = rawWrites = updateWrites = 0;
            state.SetIterationTime(storeUs / 1e6);
            continue;
        }
        pairs.Add(storeUs, updateUs);
        narrow.Add(storeUs, rawUs);
        state.SetIterationTime(storeUs / 1e6);
    }
    if (failed)
        state.SkipWithError("a second weighing was not stored");
    pairs.Report(state, "ratio", "second_weighing", "raw_update");
    narrow.Report(state, "ratio_narrow", "second_weighing_narrow", "raw_insert");
    const double n = double(pairs.Count());
    state.counters["page_writes_per_store"] = double(storeWrites) / n - readingWrites;
    state.counters["page_writes_per_raw_update"] = double(updateWrites) / n - readingWrites;
    state.counters["page_writes_per_raw_insert"] = double(rawWrites) / n - readingWrites;
    vykbench::Goal(state, "weighing: second weighing stored / raw update of the row", state.counters["ratio_median"],
                   1.5, "x");
    std::printf("     second weighing stored / narrow raw insert %.3fx (a second figure, no goal)\n",
                double(state.counters["ratio_narrow_median"]));
}
BENCHMARK(BM_SecondWeighingVersusRawUpdate)->Unit(benchmark::kMillisecond)->Iterations(61)->UseManualTime();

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

VYKBENCH_MAIN()
