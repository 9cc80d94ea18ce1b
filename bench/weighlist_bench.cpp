// The weighing list's first page in a register of 10^4 and one of 10^6 weighings
// (goals: below 100 ms at 10^6, and at most twice its time at 10^4, the two timed in
// interleaved pairs), with the filters the window sends: its opening defaults (the
// fixed from-date to the end of today), the last week of active weighings, and one
// customer's active weighings. Each is also paired with the same SQL and parameters
// sent through the raw client in the same transaction shape (one read-committed
// transaction kept from one opening to the next, 100 rows fetched): goal within 2
// times of it. Also the net sum the window shows under the list, which reads every
// filtered row, against the same sum through the raw client.
// Every figure: 15 pairs after a warm-up pair, the order alternating, the median of
// the pair ratios.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QTemporaryDir>

#include "BenchSupport.h"
#include "core/ModuleDataBase.h"
#include "core/modUser.h"
#include "core/vykDbSchema.h"
#include "core/vykPlatform.h"
#include "weighlist/WeighListQuery.h"
#include "weighlist/modWeighList.h"

#include "WeighingsBenchSupport.h"

namespace {

constexpr int Pairs = 15;

// One station register of a given size: one weighing a minute, newest last; 50
// customers in turn. Its list module works on its own database connection, and a raw
// client has an attachment of its own.
struct Register
{
    QTemporaryDir dir;
    QStringList params;
    TModuleDataBase database;
    std::unique_ptr<TModuleWeighList> list;
    std::unique_ptr<vykbench::TRawClient> raw;
    qint64 rows = 0;
    explicit Register(qint64 size)
    {
        const QString file = dir.filePath(QStringLiteral("list.fdb"));
        params = {QStringLiteral("Database=") + file, QStringLiteral("User_Name=SYSDBA"),
                  QStringLiteral("Protocol=Local"), QStringLiteral("CharacterSet=UTF8")};
        {
            TDbConnection create;
            create.Params = params;
            BuildStationDatabaseFile(create, true);
        }
        database.ConnectionVykDB->Params = params;
        // Filling 10^5 rows at a time takes longer than a station's call limit.
        database.ConnectionVykDB->CallTimeoutMs = 0;
        database.ConnectionVykDB->Open();
        while (rows < size) {
            const qint64 chunk = std::min<qint64>(size - rows, 100000);
            AddBenchWeighings(*database.ConnectionVykDB, rows, rows + chunk);
            rows += chunk;
        }
        // The module's transactions belong to the connection that is the station's
        // while it is made.
        TModuleDataBase *station = ModuleDataBase;
        ModuleDataBase = &database;
        list = std::make_unique<TModuleWeighList>(nullptr, nullptr);
        ModuleDataBase = station;
        raw = std::make_unique<vykbench::TRawClient>(file);
    }
    TDateTime Newest() const
    {
        return QDateTimeToDelphi(QDateTime(QDate(2020, 1, 1), QTime(0, 0)).addSecs((rows - 1) * 60));
    }
};

Register &small()
{
    static Register r(10000);
    return r;
}
Register &large()
{
    static Register r(1000000);
    return r;
}

enum TListFilterKind { OpeningDefaults, LastWeekActive, CustomerActive };
const char *const FilterNames[] = {"opening defaults", "last week active", "one customer active"};

TWeighListFilter filterOf(TListFilterKind kind, const Register &g)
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

// The list's statement for the raw client: its SQL and its parameters' values.
std::unique_ptr<vykbench::TRawSql> rawStatement(Register &g, const TWeighListStatement &s)
{
    auto raw = std::make_unique<vykbench::TRawSql>(*g.raw, s.Sql);
    for (const auto &p : s.Params)
        raw->Set(p.first, p.second);
    return raw;
}

// The window's opening of the list: its first page read.
bool openFirstPage(Register &g, const TWeighListFilter &f, int &read)
{
    if (!g.list->OpenList(0, f))
        return false;
    TDbQuery *q = g.list->QWeighList;
    read = q->RecordCount();
    benchmark::DoNotOptimize(q->RowValue(0, 0));
    return true;
}

} // namespace

// Argument: the filter (0 opening defaults, 1 last week active, 2 one customer active).
static void BM_WeighListFirstPage(benchmark::State &state)
{
    const auto kind = TListFilterKind(state.range(0));
    Register &s = small();
    Register &l = large();
    const TWeighListFilter fs = filterOf(kind, s), fl = filterOf(kind, l);
    const auto rawList = rawStatement(l, BuildWeighListSelect(0, fl));
    vykbench::TPairs sizes, raw;
    int readSmall = 0, readLarge = 0, readRaw = 0;
    bool failed = false;
    for (auto _ : state) {
        for (int i = 0; i <= Pairs && !failed; ++i) {
            double tl = 0, ts = 0, tr = 0;
            auto atLarge = [&] { tl = vykbench::TPairs::timed([&] { failed |= !openFirstPage(l, fl, readLarge); }); };
            auto atSmall = [&] { ts = vykbench::TPairs::timed([&] { failed |= !openFirstPage(s, fs, readSmall); }); };
            auto rawSide = [&] { tr = vykbench::TPairs::timed([&] { readRaw = rawList->Fetch(TModuleWeighList::PageRows, false); }); };
            // The order alternates; the first round warms up and is not counted.
            if (i % 2 == 0) {
                atLarge();
                atSmall();
                rawSide();
            } else {
                rawSide();
                atSmall();
                atLarge();
            }
            if (i > 0) {
                sizes.Add(tl, ts);
                raw.Add(tl, tr);
            }
        }
    }
    s.list->CloseLists();
    l.list->CloseLists();
    l.raw->Commit();
    if (failed) {
        state.SkipWithError(("the list did not open: " + l.list->LastError.toStdString() +
                             s.list->LastError.toStdString()).c_str());
        return;
    }
    if (readSmall != TModuleWeighList::PageRows || readLarge != TModuleWeighList::PageRows ||
        readRaw != TModuleWeighList::PageRows) {
        state.SkipWithError("the first page did not have 100 rows");
        return;
    }
    sizes.Report(state, "growth", "rows_1000000", "rows_10000");
    raw.Report(state, "raw_ratio", "list", "raw");
    const std::string name = std::string("weighing list, ") + FilterNames[kind];
    vykbench::Goal(state, name + ": first page at 10^6", state.counters["rows_1000000_us"] / 1000.0, 100, " ms");
    vykbench::Goal(state, name + ": 10^6 / 10^4", state.counters["growth_median"], 2, "x");
    vykbench::Goal(state, name + ": list / raw client", state.counters["raw_ratio_median"], 2, "x");
}
BENCHMARK(BM_WeighListFirstPage)
    ->ArgNames({"filter"})
    ->Arg(OpeningDefaults)
    ->Arg(LastWeekActive)
    ->Arg(CustomerActive)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->UseRealTime();

static void BM_WeighListNetSumLastWeek(benchmark::State &state)
{
    Register &l = large();
    const TWeighListFilter f = filterOf(LastWeekActive, l);
    const auto rawSum = rawStatement(l, BuildWeighListSum(0, f));
    vykbench::TPairs pairs;
    for (auto _ : state) {
        for (int i = 0; i <= Pairs; ++i) {
            double ta = 0, tb = 0;
            auto list = [&] { ta = vykbench::TPairs::timed([&] { benchmark::DoNotOptimize(l.list->NetSum(0, f)); }); };
            auto raw = [&] { tb = vykbench::TPairs::timed([&] { benchmark::DoNotOptimize(rawSum->Fetch(-1, false)); }); };
            if (i % 2 == 0) {
                list();
                raw();
            } else {
                raw();
                list();
            }
            if (i > 0)
                pairs.Add(ta, tb);
        }
    }
    l.list->CloseLists();
    l.raw->Commit();
    pairs.Report(state, "raw_ratio", "sum", "raw");
    vykbench::Goal(state, "weighing list: net sum of the last week at 10^6 / raw client",
                   state.counters["raw_ratio_median"], 2, "x");
}
BENCHMARK(BM_WeighListNetSumLastWeek)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

VYKBENCH_MAIN()
