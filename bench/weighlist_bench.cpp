// The weighing list's first page as the register grows from 10^4 to 10^6 weighings
// (goal: below 100 ms at 10^6, and at most twice its time at 10^4), with the filters
// the window sends: its opening defaults (the fixed from-date to the end of today),
// the last week of active weighings, and one customer's active weighings. Also the
// net sum the window shows under the list, which reads every filtered row.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QTemporaryDir>

#include "core/ModuleDataBase.h"
#include "core/modUser.h"
#include "core/vykDbSchema.h"
#include "core/vykPlatform.h"
#include "weighlist/modWeighList.h"

#include "WeighingsBenchSupport.h"

namespace {

// One station register that grows as the benchmarks ask: each larger size adds only
// the rows it lacks. One weighing a minute, newest last; 50 customers in turn.
struct GrowingRegister
{
    QTemporaryDir dir;
    QStringList params;
    TModuleDataBase database;
    std::unique_ptr<TModuleWeighList> list;
    qint64 rows = 0;
    GrowingRegister()
    {
        params = {QStringLiteral("Database=") + dir.filePath(QStringLiteral("list.fdb")),
                  QStringLiteral("User_Name=SYSDBA"), QStringLiteral("Protocol=Local"),
                  QStringLiteral("CharacterSet=UTF8")};
        {
            TDbConnection create;
            create.Params = params;
            BuildStationDatabaseFile(create, true);
        }
        database.ConnectionVykDB->Params = params;
        // Filling 10^5 rows at a time takes longer than a station's call limit.
        database.ConnectionVykDB->CallTimeoutMs = 0;
        database.ConnectionVykDB->Open();
        list = std::make_unique<TModuleWeighList>(nullptr, nullptr);
    }
    void GrowTo(qint64 wanted)
    {
        while (rows < wanted) {
            const qint64 chunk = std::min<qint64>(wanted - rows, 100000);
            AddBenchWeighings(*database.ConnectionVykDB, rows, rows + chunk);
            rows += chunk;
        }
    }
    TDateTime Newest() const
    {
        return QDateTimeToDelphi(QDateTime(QDate(2020, 1, 1), QTime(0, 0)).addSecs((rows - 1) * 60));
    }
};

GrowingRegister &growingRegister()
{
    static GrowingRegister instance;
    return instance;
}

enum TListFilterKind { OpeningDefaults, LastWeekActive, CustomerActive };

TWeighListFilter filterOf(TListFilterKind kind, const GrowingRegister &g)
{
    TWeighListFilter f;
    switch (kind) {
    case OpeningDefaults:
        f.DateFrom = QDateTimeToDelphi(QDateTime(QDate(2013, 5, 30), QTime(0, 0)));
        f.DateTo = g.Newest() + 1;
        break;
    case LastWeekActive:
        f.DateFrom = g.Newest() - 7;
        f.DateTo = g.Newest() + 1;
        f.DeletedState = 1;
        break;
    case CustomerActive:
        f.DateFrom = QDateTimeToDelphi(QDateTime(QDate(2013, 5, 30), QTime(0, 0)));
        f.DateTo = g.Newest() + 1;
        f.CustomerId = 7;
        f.DeletedState = 1;
        break;
    }
    return f;
}

void FirstPage(benchmark::State &state, TListFilterKind kind)
{
    GrowingRegister &g = growingRegister();
    g.GrowTo(state.range(0));
    const TWeighListFilter f = filterOf(kind, g);
    int read = 0;
    for (auto _ : state) {
        if (!g.list->OpenList(0, f)) {
            state.SkipWithError(("the list did not open: " + g.list->LastError.toStdString()).c_str());
            break;
        }
        TDbQuery *q = g.list->QWeighList;
        read = q->RecordCount();
        benchmark::DoNotOptimize(q->RowValue(0, 0));
    }
    g.list->CloseLists();
    if (read != TModuleWeighList::PageRows)
        state.SkipWithError("the first page did not have 100 rows");
    state.counters["rows"] = double(g.rows);
}

} // namespace

// Arguments: register size, filter (0 opening defaults, 1 last week active, 2 one
// customer active). The register only grows, so every 10^4 case runs before 10^6.
static void BM_WeighListFirstPage(benchmark::State &state)
{
    FirstPage(state, TListFilterKind(state.range(1)));
}
BENCHMARK(BM_WeighListFirstPage)
    ->ArgNames({"rows", "filter"})
    ->Args({10000, OpeningDefaults})
    ->Args({10000, LastWeekActive})
    ->Args({10000, CustomerActive})
    ->Args({1000000, OpeningDefaults})
    ->Args({1000000, LastWeekActive})
    ->Args({1000000, CustomerActive})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

static void BM_WeighListNetSumLastWeek(benchmark::State &state)
{
    GrowingRegister &g = growingRegister();
    g.GrowTo(state.range(0));
    const TWeighListFilter f = filterOf(LastWeekActive, g);
    for (auto _ : state)
        benchmark::DoNotOptimize(g.list->NetSum(0, f));
    g.list->CloseLists();
}
BENCHMARK(BM_WeighListNetSumLastWeek)->Arg(1000000)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
