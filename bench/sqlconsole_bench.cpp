// The SQL console's first screen of a select over 10^6 weighings, against a raw
// fetch of the same statement's first 200 rows through the client library, in the
// same run (goal: the console within twice the raw fetch).
#include <benchmark/benchmark.h>

#include <ibase.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QTableView>
#include <QTemporaryDir>

#include <cstdlib>
#include <vector>

#include "core/vykDbNative.h"
#include "core/vykDbSchema.h"
#include "sqlconsole/frmExecSQL.h"

#include "BenchSupport.h"
#include "WeighingsBenchSupport.h"

namespace {

const char *const Statement = "select * from WAZENIA";

struct Register
{
    // Declared before the connection and so destroyed after it: the directory with the database
    // file goes only once the connection object is gone.
    QTemporaryDir dir;
    TDbConnection connection;
    Register()
    {
        connection.Params = {QStringLiteral("Database=") + dir.filePath(QStringLiteral("console.fdb")),
                             QStringLiteral("User_Name=SYSDBA"), QStringLiteral("Protocol=Local"),
                             QStringLiteral("CharacterSet=UTF8")};
        // Filling takes longer than a station's call limit: the station is made without it.
        vykbench::CreateStation(connection);
        // Ten calls, from (0, 100000) to (900000, 1000000), give the million rows.
        for (qint64 rows = 0; rows < 1000000; rows += 100000)
            AddBenchWeighings(connection, rows, rows + 100000);
    }
};

Register &bench()
{
    // Built on the first call and kept until the program ends, so the filling is done once, before
    // the timed loop.
    static Register instance;
    return instance;
}

// Prepares, opens and reads the first 200 rows with the classic interface alone.
double RawFirstRowsMs(std::intptr_t handle, int rows)
{
    QElapsedTimer clock;
    clock.start();
    isc_db_handle db = isc_db_handle(handle);
    isc_tr_handle tr = 0;
    isc_stmt_handle st = 0;
    ISC_STATUS_ARRAY s = {};
    isc_start_transaction(s, &tr, 1, &db, 0, nullptr);
    isc_dsql_allocate_statement(s, &db, &st);
    // Room for one column is enough for the first prepare, which puts the real count in sqld. With
    // 12 columns sqld is 12 while sqln is 1, so a second descriptor of that size is allocated and
    // described.
    XSQLDA *out = static_cast<XSQLDA *>(std::calloc(1, XSQLDA_LENGTH(1)));
    out->version = SQLDA_VERSION1;
    out->sqln = 1;
    isc_dsql_prepare(s, &tr, &st, 0, Statement, SQL_DIALECT_V6, out);
    const int n = out->sqld;
    std::free(out);
    out = static_cast<XSQLDA *>(std::calloc(1, XSQLDA_LENGTH(n)));
    out->version = SQLDA_VERSION1;
    out->sqln = short(n);
    isc_dsql_describe(s, &st, SQL_DIALECT_V6, out);
    std::vector<std::vector<char>> data(static_cast<size_t>(n));
    std::vector<short> nulls(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        // A VARCHAR arrives with a two-byte length in front that sqllen leaves out: 20 bytes of
        // text need 22.
        data[size_t(i)].resize(size_t(out->sqlvar[i].sqllen) + 2);
        out->sqlvar[i].sqldata = data[size_t(i)].data();
        out->sqlvar[i].sqlind = &nulls[size_t(i)];
    }
    isc_dsql_execute(s, &tr, &st, SQL_DIALECT_V6, nullptr);
    int got = 0;
    // Zero means a row was fetched; any other result, the end of the data included, stops the
    // loop.
    while (got < rows && isc_dsql_fetch(s, &st, SQL_DIALECT_V6, out) == 0)
        ++got;
    // The attachment is the caller's and stays open; only the statement and the transaction made
    // here are ended, and that is within the measured time.
    isc_dsql_free_statement(s, &st, DSQL_drop);
    isc_commit_transaction(s, &tr);
    std::free(out);
    benchmark::DoNotOptimize(got);
    return clock.nsecsElapsed() / 1e6;
}

} // namespace

static void BM_ConsoleFirstScreenOfAMillionWeighings(benchmark::State &state)
{
    Register &r = bench();
    const std::intptr_t handle = NativeConnectionHandle(r.connection);
    TFormExecSQL tab(nullptr, handle, TExecTolva::ClientHandleRules, 10000, 1);
    tab.resize(1280, 800);
    tab.show();
    tab.reSql->setPlainText(QString::fromLatin1(Statement));
    // The console against the raw client's first 200 rows, in interleaved pairs.
    vykbench::TPairs pairs;
    for (auto _ : state) {
        const double raw = RawFirstRowsMs(handle, 200);
        QElapsedTimer clock;
        clock.start();
        // The clock runs over the action and over grab(), which paints the viewport at once
        // instead of waiting for a paint event.
        tab.actDoExecuteSql->trigger();
        // The first screen painted.
        benchmark::DoNotOptimize(tab.gridSqlResult->viewport()->grab());
        const double ms = clock.nsecsElapsed() / 1e6;
        // Only the time set here counts for the iteration, so the raw fetch stays out of it. It is
        // in seconds, the pair in microseconds: 25 ms become 0.025 here and 25000 below.
        state.SetIterationTime(ms / 1000.0);
        pairs.Add(ms * 1000, raw * 1000);
    }
    if (!tab.LastRunSucceeded())
        state.SkipWithError("the select failed");
    state.counters["rows_shown"] = tab.gridSqlResult->model()->rowCount();
    pairs.Report(state, "ratio", "console", "raw_200");
}
BENCHMARK(BM_ConsoleFirstScreenOfAMillionWeighings)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(20);

int main(int argc, char **argv)
{
    // The platform is chosen when QApplication is constructed, so it must be set before; a value
    // already in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
