// One event-log row in its own transaction (LOGS_INSERT), on the embedded engine:
// the cost every login, saved option and application error pays; and the event
// list's first page as the table grows to 10^6 rows (goal: below 10 ms there, and
// flat: the same at 10^4 as at 10^6).
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QTemporaryDir>

#include "core/ModuleDataBase.h"
#include "core/modLogs.h"
#include "core/modUser.h"
#include "core/vykDbSchema.h"
#include "core/vykPlatform.h"

static void BM_AddLogOwnTransaction(benchmark::State &state)
{
    QTemporaryDir dir;
    const QStringList params = {QStringLiteral("Database=") + dir.filePath(QStringLiteral("bench.fdb")),
                                QStringLiteral("User_Name=SYSDBA"), QStringLiteral("Protocol=Local"),
                                QStringLiteral("CharacterSet=UTF8")};
    {
        TDbConnection create;
        create.Params = params;
        BuildStationDatabaseFile(create, true);
    }
    TModuleDataBase database;
    database.ConnectionVykDB->Params = params;
    database.ConnectionVykDB->Open();
    TModuleLogs logs;
    TUser user;
    user.Id = 3;
    user.FirstName = QStringLiteral("Jan");
    user.LastName = QStringLiteral("Kowalski");
    CurrentUser = &user;
    const QString text = QStringLiteral("Zapis konfiguracji");
    int written = 0;
    for (auto _ : state) {
        if (logs.AddLog(0, 2, 1, text, QString(), false) > 0)
            ++written;
    }
    CurrentUser = nullptr;
    if (written != int(state.iterations()))
        state.SkipWithError("an event row was not written");
    state.SetItemsProcessed(state.iterations());
    state.counters["calls_per_s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_AddLogOwnTransaction)->Unit(benchmark::kMicrosecond)->UseRealTime();

namespace {

// One station database whose event table grows as the benchmarks ask: filled once,
// each larger size adds only the rows it lacks. One event a second, newest last.
struct GrowingLog
{
    QTemporaryDir dir;
    QStringList params;
    TModuleDataBase database;
    TModuleLogs logs;
    qint64 rows = 0;
    GrowingLog()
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
    }
    void GrowTo(qint64 wanted)
    {
        while (rows < wanted) {
            const qint64 chunk = std::min<qint64>(wanted - rows, 100000);
            database.ConnectionVykDB->ExecuteDirect(
                QStringLiteral("execute block as declare i integer = %1; begin"
                               " while (i < %2) do begin"
                               " insert into LOGS (ID, DATA, TYP, RODZAJ, LOG_1, LOG_2, ID_UZYTKOWNIK, UZYTKOWNIK, KOMPUTER)"
                               " values (next value for GEN_LOGS_ID, dateadd(:i second to timestamp '2020-01-01 00:00:00'),"
                               " mod(:i, 11), iif(mod(:i, 97) = 0, 2, 1), 'Zapis konfiguracji ' || :i, 'szczegóły',"
                               " 3, 'Jan Kowalski', 'WAGA-1');"
                               " i = i + 1; end end")
                    .arg(rows)
                    .arg(rows + chunk));
            rows += chunk;
        }
    }
    // The newest event's time, and a week before it.
    QDateTime Newest() const { return QDateTime(QDate(2020, 1, 1), QTime(0, 0)).addSecs(rows - 1); }
};

GrowingLog &growingLog()
{
    static GrowingLog instance;
    return instance;
}

// What the event window does when it opens or a filter changes: the list opened again
// and its first 100 rows read.
void FirstPage(benchmark::State &state, bool lastWeek)
{
    GrowingLog &g = growingLog();
    g.GrowTo(state.range(0));
    const QDateTime newest = g.Newest();
    const TDateTime to = lastWeek ? QDateTimeToDelphi(newest) : 0;
    const TDateTime from = lastWeek ? QDateTimeToDelphi(newest.addDays(-7)) : 0;
    int read = 0;
    for (auto _ : state) {
        g.logs.OpenLogList(QString(), -1, to, from);
        TDbQuery *q = g.logs.qLogWgtList;
        if (q->Active())
            q->FetchMore(99);
        read = q->RecordCount();
        benchmark::DoNotOptimize(q->RowValue(0, 0));
    }
    g.logs.CloseLogList();
    if (read != 100)
        state.SkipWithError("the first page did not have 100 rows");
    state.counters["rows"] = double(g.rows);
}

} // namespace

static void BM_EventListFirstPage(benchmark::State &state)
{
    FirstPage(state, false);
}
BENCHMARK(BM_EventListFirstPage)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->UseRealTime();

static void BM_EventListFirstPageOfLastWeek(benchmark::State &state)
{
    FirstPage(state, true);
}
BENCHMARK(BM_EventListFirstPageOfLastWeek)->Arg(1000000)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
