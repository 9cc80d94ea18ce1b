// Stock speed on the embedded engine, forced writes on as every station runs:
// - the recount of the kept levels (PR_MAGAZYN_OBLICZ_STANY) over 10^5 and 10^6
//   operations against a plain SUM ... GROUP BY of the same rows, same run (goal:
//   "ratio" within 3; the 10^6 run at most 12 times the 10^5 one);
// - a second weighing stored with its stock operation against one whose product no
//   store holds, in interleaved pairs (goal: "ratio" within 1.3); the pairs' first
//   weighings beside it ("first_ratio", no goal), since a stocked first weighing
//   writes its operation for the second to book;
// - the stores tree's first level and one product's month of operations among 10^6
//   (goal: each below 200 ms).
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QTemporaryDir>

#include "BenchSupport.h"
#include "core/ModuleDataBase.h"
#include "stock/store/modStore.h"
#include "weighing/record/modDoubleWeight.h"

namespace {

struct BenchDb
{
    QTemporaryDir dir;
    TModuleDataBase database;
    TDbConnection &connection;
    std::unique_ptr<TModuleStore> store;
    int operations = 0;
    BenchDb() : connection(*database.ConnectionVykDB)
    {
        connection.Params = {QStringLiteral("Database=") + dir.filePath(QStringLiteral("stock.fdb")),
                             QStringLiteral("User_Name=SYSDBA"), QStringLiteral("Protocol=Local"),
                             QStringLiteral("CharacterSet=UTF8")};
        vykbench::CreateStation(connection);
        // Ten stores of twenty products each (101 to 300); products 1001 and 1002 for the
        // weighings, the first in store 1.
        connection.ExecuteDirect(QStringLiteral(
            "execute block as declare s integer = 1; declare p integer = 101; begin "
            "while (p <= 300) do begin insert into TAB_1 (ID, KOD, WARTOSC) values (:p, 'P' || :p, 'Produkt ' || :p); "
            "p = p + 1; end "
            "insert into TAB_1 (ID, KOD, WARTOSC) values (1001, 'W1', 'Ważony w magazynie'); "
            "insert into TAB_1 (ID, KOD, WARTOSC) values (1002, 'W2', 'Ważony bez magazynu'); "
            "while (s <= 10) do begin insert into MAGAZYNY (ID, NAZWA, POZYCJA) values (:s, 'Magazyn ' || :s, :s); "
            "p = 1; while (p <= 20) do begin insert into MAGAZYN_PRODUKT (ID, ID_MAGAZYN, ID_PRODUKT) "
            "values (:s * 100 + :p, :s, 100 + (:s - 1) * 20 + :p); p = p + 1; end s = s + 1; end "
            "insert into MAGAZYN_PRODUKT (ID, ID_MAGAZYN, ID_PRODUKT) values (5000, 1, 1001); end"));
        connection.ExecuteDirect(QStringLiteral("alter sequence GEN_MAGAZYNY_ID restart with 11"));
        connection.ExecuteDirect(QStringLiteral("alter sequence GEN_MAGAZYN_PRODUKT_ID restart with 5001"));
        store = std::make_unique<TModuleStore>(nullptr, nullptr, &connection);
    }
    // Operations up to the count, spread over the 200 store products and three years;
    // the levels are rebuilt once after the fill.
    void growTo(int wanted)
    {
        if (operations >= wanted)
            return;
        connection.ExecuteDirect(QStringLiteral("alter trigger MAGAZYN_OPERACJE_STANY inactive"));
        connection.ExecuteDirect(QStringLiteral(
            "execute block as declare i integer = %1; declare mp integer; declare s integer; begin "
            "while (i < %2) do begin s = 1 + mod(i, 10); mp = s * 100 + 1 + mod(i / 10, 20); "
            "insert into MAGAZYN_OPERACJE (ID, ID_MAGAZYN, ID_PRODUKT, ID_MAGAZYN_PRODUKT, ID_TYP_WAZENIA, NETTO, "
            "NETTO_KOREKTA, DATA_OPERACJI, ID_WAZENIA) values (:i + 1, :s, 100 + (:s - 1) * 20 + mod(:mp, 100), :mp, "
            "1 + mod(:i, 4), 100 + mod(:i, 977), 0, dateadd(:i * 90 second to timestamp '2024-01-01 00:00'), null); "
            "i = i + 1; end end").arg(operations).arg(wanted));
        connection.ExecuteDirect(QStringLiteral("alter trigger MAGAZYN_OPERACJE_STANY active"));
        connection.ExecuteDirect(QStringLiteral("alter sequence GEN_MAGAZYN_OPERACJE_ID restart with %1").arg(wanted + 1));
        operations = wanted;
        store->RecalculateStock(0, 0, 0);
    }
};

BenchDb &db()
{
    static BenchDb instance;
    return instance;
}

// The weighing pairs' own database: 10^6 operations and their levels rebuilt once. The
// recounts above rebuild the level table again and again, which leaves its pages laid
// out otherwise; on a database of their own the pairs meet the same tables whether they
// run alone or after the recounts.
BenchDb &weighingDb()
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
    r.WeighingTypeId = 0; // a receipt
    return r;
}

} // namespace

// "ratio": the recount against the plain sum of the same rows, pair by pair.
static void BM_RecountAgainstPlainSum(benchmark::State &state)
{
    BenchDb &b = db();
    b.growTo(int(state.range(0)));
    vykbench::TPairs pairs;
    bool failed = false;
    for (auto _ : state) {
        pairs.Pair([&] { failed = !b.store->RecalculateStock(0, 0, 0) || failed; },
                   [&] {
                       TDbTransaction t(&b.connection);
                       TDbQuery q;
                       q.SetTransaction(&t);
                       q.SetSQL(QStringLiteral(
                           "select ID_MAGAZYN, ID_PRODUKT, extract(year from DATA_OPERACJI), extract(month from "
                           "DATA_OPERACJI), sum(iif(ID_TYP_WAZENIA in (1, 3), NETTO, 0)), sum(iif(ID_TYP_WAZENIA in "
                           "(2, 4), -NETTO, 0)) from MAGAZYN_OPERACJE where USUNIETY = 0 group by 1, 2, 3, 4"));
                       t.StartTransaction();
                       q.Open();
                       q.FetchAll();
                       q.Close();
                       t.Commit();
                   });
    }
    if (failed)
        state.SkipWithError(qPrintable(QStringLiteral("recount failed: ") + b.store->LastError));
    pairs.Report(state, "ratio", "recount", "plain_sum");
    vykbench::Goal(state, "stock: recount of " + std::to_string(state.range(0)) + " operations / plain sum",
                   state.counters["ratio_median"], 3, "x");
}
BENCHMARK(BM_RecountAgainstPlainSum)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(5);

// "ratio": a second weighing of a product its store holds (with its operation)
// against one of a product no store holds, among 10^6 stored operations in a database
// of its own (so a run of this benchmark alone measures what a full run does), after a
// warm-up pair.
static void BM_SecondWeighingWithStock(benchmark::State &state)
{
    BenchDb &b = weighingDb();
    b.growTo(1000000);
    TModuleDoubleWeight dw(nullptr, nullptr, &b.connection);
    vykbench::TPairs pairs;
    bool failed = false;
    auto first = [&](int product) {
        auto w = std::make_unique<TWeighingItem>(nullptr);
        w->Reset(true);
        w->Parts[0]->Tab(1).TabId = product;
        const TWeighingStoreResult s = dw.DoFirstWeighing(*w, request(15000));
        dw.LoadWeighing(s.Id, 1, *w);
        return w;
    };
    {
        const auto stocked = first(1001), plain = first(1002);
        dw.DoSecondWeighing(*stocked, request(41000));
        dw.DoSecondWeighing(*plain, request(41000));
    }
    auto bookedNow = [&] {
        return int(vykbench::ScalarOf(b.connection,
                                      QStringLiteral("select count(*) from MAGAZYN_OPERACJE where USUNIETY = 0")));
    };
    const int before = bookedNow();
    vykbench::TPairs firstPairs;
    for (auto _ : state) {
        std::unique_ptr<TWeighingItem> stocked, plain;
        firstPairs.Pair([&] { stocked = first(1001); }, [&] { plain = first(1002); });
        pairs.Pair([&] { failed = !dw.DoSecondWeighing(*stocked, request(41000)).Stored || failed; },
                   [&] { failed = !dw.DoSecondWeighing(*plain, request(41000)).Stored || failed; });
    }
    const int booked = bookedNow() - before;
    if (failed || booked != int(state.iterations()))
        state.SkipWithError("a weighing was not stored, or not booked once");
    pairs.Report(state, "ratio", "with_stock", "without");
    // Beside the figure, no goal of its own: the first weighings of the same pairs, the
    // stocked one writing its operation unbooked.
    firstPairs.Report(state, "first_ratio", "first_with_stock", "first_without");
    // Untimed, after the pairs: the pages each side's commit writes itself (the page writes
    // of this attachment; the engine's garbage collector writes on its own thread), the
    // sides again in turn.
    auto pageWrites = [&] {
        return double(vykbench::ScalarOf(
            b.connection, QStringLiteral("select i.mon$page_writes from mon$io_stats i join mon$attachments a on "
                                         "a.mon$stat_id = i.mon$stat_id where a.mon$attachment_id = current_connection")));
    };
    double pages[2] = {0, 0}, firstPages[2] = {0, 0};
    constexpr int counted = 20;
    for (int i = 0; i < counted; ++i) {
        // The first weighing of a stocked product writes its operation, unbooked: shown
        // beside, as the price of the lighter second weighing.
        const double f0 = pageWrites();
        const auto stocked = first(1001);
        const double f1 = pageWrites();
        const auto plain = first(1002);
        firstPages[0] += f1 - f0;
        firstPages[1] += pageWrites() - f1;
        for (int side : {i % 2, 1 - i % 2}) {
            const double p0 = pageWrites();
            dw.DoSecondWeighing(side == 0 ? *stocked : *plain, request(41000));
            pages[side] += pageWrites() - p0;
        }
    }
    state.counters["with_stock_pages"] = pages[0] / counted;
    state.counters["without_pages"] = pages[1] / counted;
    state.counters["first_with_stock_pages"] = firstPages[0] / counted;
    state.counters["first_without_pages"] = firstPages[1] / counted;
    vykbench::Goal(state, "stock: second weighing with stock / without (10^6 operations)",
                   state.counters["ratio_median"], 1.3, "x");
}
BENCHMARK(BM_SecondWeighingWithStock)->Unit(benchmark::kMillisecond)->Iterations(100);

// The first level of the stores tree and one product's month, among 10^6 operations.
static void BM_TreeAndMonthAmongAMillion(benchmark::State &state)
{
    BenchDb &b = db();
    b.growTo(1000000);
    double treeMs = 0, monthMs = 0;
    size_t rows = 0;
    for (auto _ : state) {
        std::vector<TStoreRec> stores;
        treeMs += vykbench::TPairs::timed([&] { b.store->LoadStoreRows(0, 0, stores); }) / 1000;
        std::vector<TOperRec> ops;
        monthMs += vykbench::TPairs::timed([&] {
                       b.store->LoadOperations(305, QDateTime(QDate(2025, 3, 1), QTime(0, 0)),
                                               QDateTime(QDate(2025, 3, 31), QTime(23, 59, 59, 999)), ops);
                   }) /
                   1000;
        rows = ops.size();
        if (stores.size() != 11)
            state.SkipWithError("the tree has not ten stores and the summary");
    }
    const double n = double(state.iterations());
    state.counters["tree_ms"] = treeMs / n;
    state.counters["month_ms"] = monthMs / n;
    state.counters["month_rows"] = double(rows);
}
BENCHMARK(BM_TreeAndMonthAmongAMillion)->Unit(benchmark::kMillisecond)->Iterations(5);

VYKBENCH_MAIN();
