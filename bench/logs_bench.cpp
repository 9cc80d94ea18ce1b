// One event-log row in its own transaction (LOGS_INSERT), on the embedded engine:
// the cost every login, saved option and application error pays.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QTemporaryDir>

#include "core/ModuleDataBase.h"
#include "core/modLogs.h"
#include "core/modUser.h"
#include "core/vykDbSchema.h"

static void BM_AddLogOwnTransaction(benchmark::State &state)
{
    QTemporaryDir dir;
    const QStringList params = {QStringLiteral("Database=") + dir.filePath(QStringLiteral("bench.fdb")),
                                QStringLiteral("User_Name=SYSDBA"), QStringLiteral("Protocol=Local"),
                                QStringLiteral("CharacterSet=UTF8")};
    {
        TDbConnection create;
        create.Params = params;
        CreateStationDatabase(create);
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

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
