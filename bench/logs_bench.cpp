// One event-log row in its own transaction (LOGS_INSERT), on the embedded engine:
// the cost every login, saved option and application error pays; and the event
// list's first page in a table of 10^4 and one of 10^6 rows (goals: below 10 ms at
// 10^6, and flat: within 1.5 times its time at 10^4, the two timed in interleaved
// pairs), each paired as well with the list's own SQL and parameters sent through the
// raw client in the same transaction shape (the last list's transaction committed, a
// new one started, as many rows fetched as the window's opening reads): goal within 2
// times of it.
// Every figure: 15 pairs after a warm-up pair, the order alternating, the median of
// the pair ratios.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QTemporaryDir>

#include "BenchSupport.h"

#include "core/ModuleDataBase.h"
#include "core/modLogs.h"
#include "core/modUser.h"
#include "core/vykDbSchema.h"
#include "core/vykPlatform.h"
#include "core/vykDbUtils.h"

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

constexpr int Pairs = 15;

// One station database with an event table of a given size, one event a second,
// newest last. Its list module works on its own database connection, and a raw
// client has an attachment of its own.
struct EventTable
{
    QTemporaryDir dir;
    QStringList params;
    TModuleDataBase database;
    std::unique_ptr<TModuleLogs> logs;
    std::unique_ptr<vykbench::TRawClient> raw;
    qint64 rows = 0;
    explicit EventTable(qint64 size)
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
        logs = std::make_unique<TModuleLogs>();
        raw = std::make_unique<vykbench::TRawClient>(file);
    }
    // The newest event's time.
    QDateTime Newest() const { return QDateTime(QDate(2020, 1, 1), QTime(0, 0)).addSecs(rows - 1); }
};

EventTable &small()
{
    static EventTable t(10000);
    return t;
}
EventTable &large()
{
    static EventTable t(1000000);
    return t;
}

// What the event window does when it opens or a filter changes: the list opened again
// and its first 100 rows read. The list's module binds its transaction to the station's
// connection when it opens, so the station's connection is this table's meanwhile.
int openFirstPage(EventTable &g, TDateTime to, TDateTime from)
{
    TModuleDataBase *station = ModuleDataBase;
    ModuleDataBase = &g.database;
    g.logs->OpenLogList(QString(), -1, to, from);
    TDbQuery *q = g.logs->qLogWgtList;
    if (q->Active() && q->RecordCount() < 100)
        q->FetchMore(100 - q->RecordCount());
    ModuleDataBase = station;
    benchmark::DoNotOptimize(q->RowValue(0, 0));
    return q->RecordCount();
}

void FirstPage(benchmark::State &state, bool lastWeek)
{
    EventTable &s = small();
    EventTable &l = large();
    auto range = [&](const EventTable &t, TDateTime &to, TDateTime &from) {
        to = lastWeek ? QDateTimeToDelphi(t.Newest()) : 0;
        from = lastWeek ? QDateTimeToDelphi(t.Newest().addDays(-7)) : 0;
    };
    TDateTime toS, fromS, toL, fromL;
    range(s, toS, fromS);
    range(l, toL, fromL);
    // The list's own statement and parameters for the raw client.
    vykbench::TRawSql rawList(*l.raw, l.logs->qLogWgtList->SQL());
    TDbValue v;
    SetParamDelphiDateTime(v, fromL);
    rawList.Set(QStringLiteral("DATA_OD"), v);
    SetParamDelphiDateTime(v, toL);
    rawList.Set(QStringLiteral("DATA_DO"), v);
    rawList.SetText(QStringLiteral("TEKST"), QString());
    rawList.SetInt(QStringLiteral("TYP_IN"), -1);
    vykbench::TPairs sizes, raw;
    int readSmall = 0, readLarge = 0, readRaw = 0;
    // The raw client reads as many rows as the window's opening does (its list model
    // reads ahead of the first page): taken from the warm-up round.
    int rawRows = 100;
    for (auto _ : state) {
        for (int i = 0; i <= Pairs; ++i) {
            double tl = 0, ts = 0, tr = 0;
            auto atLarge = [&] { tl = vykbench::TPairs::timed([&] { readLarge = openFirstPage(l, toL, fromL); }); };
            auto atSmall = [&] { ts = vykbench::TPairs::timed([&] { readSmall = openFirstPage(s, toS, fromS); }); };
            auto rawSide = [&] {
                tr = vykbench::TPairs::timed([&] {
                    l.raw->Commit();
                    readRaw = rawList.Fetch(rawRows, false);
                });
            };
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
            } else {
                rawRows = readLarge;
            }
        }
    }
    s.logs->CloseLogList();
    l.logs->CloseLogList();
    l.raw->Commit();
    if (readLarge < 100 || readSmall != readLarge || readRaw != readLarge) {
        state.SkipWithError(QStringLiteral("the first page was not read alike (10^4: %1, 10^6: %2, raw client: %3 rows)")
                                .arg(readSmall)
                                .arg(readLarge)
                                .arg(readRaw)
                                .toUtf8()
                                .constData());
        return;
    }
    sizes.Report(state, "growth", "rows_1000000", "rows_10000");
    raw.Report(state, "raw_ratio", "list", "raw");
    const std::string name = lastWeek ? "event list, last week" : "event list";
    vykbench::Goal(state, name + ": first page at 10^6", state.counters["rows_1000000_us"] / 1000.0, 10, " ms");
    vykbench::Goal(state, name + ": 10^6 / 10^4", state.counters["growth_median"], 1.5, "x");
    vykbench::Goal(state, name + ": list / raw client", state.counters["raw_ratio_median"], 2, "x");
}

} // namespace

static void BM_EventListFirstPage(benchmark::State &state)
{
    FirstPage(state, false);
}
BENCHMARK(BM_EventListFirstPage)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

static void BM_EventListFirstPageOfLastWeek(benchmark::State &state)
{
    FirstPage(state, true);
}
BENCHMARK(BM_EventListFirstPageOfLastWeek)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

VYKBENCH_MAIN()
