// The set-up of a new station database against isql running the same schema scripts
// (with the station's character set, -ch UTF8) into a database whose forced writes
// are off, in interleaved pairs in the same run after a warm-up pair.
// Argument 0: "VykSetup --local" making the station's own new file (in a common data
// folder of its own for each pair; built with forced writes off under its temporary
// name, then flushed, switched to forced writes and renamed), 15 pairs; goal:
// "ratio_median" at most 1.5. Argument 1, for comparison: the scripts run in place on
// a database with forced writes on, each statement committed with its progress, as
// on a server (and as a new local file was made before).
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "BenchSupport.h"

namespace {

QString setupProgram()
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("../bin/VykSetup"));
}

// Every schema step in running order, then the definitions, as one isql input.
QByteArray isqlInput()
{
    // The history of the steps, which the set-up makes before the first (some steps
    // read it).
    QByteArray all = "create table VYK_SCHEMA_HISTORY (SCRIPT_NAME varchar(255) not null primary key,"
                     " APPLIED_AT timestamp default current_timestamp);\nCOMMIT;\n";
    const QList<TDbScript> scripts = StationSchemaScripts();
    for (const TDbScript &s : scripts)
        if (!s.IsDefinitions())
            all += s.Text.toUtf8() + "\nCOMMIT;\n";
    // The definitions in the upgrade's order.
    all += "SET TERM ^ ;\n";
    for (const QString &st : SchemaDefinitionStatements(scripts))
        all += st.toUtf8() + "^\nCOMMIT^\n";
    all += "SET TERM ; ^\n";
    return all;
}

bool run(const QString &program, const QStringList &args, const QByteArray &input, QString *out,
         const QString &commonData = QString())
{
    QProcess p;
    if (!commonData.isEmpty()) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("VYK_COMMON_APPDATA"), commonData);
        p.setProcessEnvironment(env);
    }
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program, args);
    if (!p.waitForStarted(10000))
        return false;
    p.write(input);
    p.closeWriteChannel();
    if (!p.waitForFinished(600000))
        return false;
    *out = QString::fromUtf8(p.readAll());
    return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

} // namespace

static void BM_NewStationDatabaseVersusIsqlWithoutForcedWrites(benchmark::State &state)
{
    const bool inPlace = state.range(0) == 1;
    if (!QFile::exists(setupProgram())) {
        state.SkipWithError("VykSetup is not built");
        return;
    }
    QTemporaryDir dir;
    const QByteArray input = isqlInput();
    vykbench::TPairs pairs, warmUp;
    int n = 0;
    QString failure;
    bool warm = false;
    for (auto _ : state) {
        const QString commonData = dir.filePath(QStringLiteral("common%1").arg(n));
        const QString made = inPlace ? dir.filePath(QStringLiteral("setup%1.fdb").arg(n))
                                     : commonData + QStringLiteral("/Orvel/Vyk/Local_DB/Vyk.fdb");
        const QString scripted = dir.filePath(QStringLiteral("isql%1.fdb").arg(n));
        ++n;
        vykbench::TPairs &into = warm ? pairs : warmUp;
        warm = true;
        into.Pair(
            [&] {
                if (inPlace) {
                    TDbConnection c;
                    c.Params = {QStringLiteral("Database=") + made, QStringLiteral("User_Name=SYSDBA")};
                    CreateStationDatabase(c);
                    return;
                }
                QString out;
                QDir().mkpath(commonData);
                if (!run(setupProgram(), {QStringLiteral("--local")}, {}, &out, commonData))
                    failure = QStringLiteral("VykSetup: ") + out;
            },
            [&] {
                // The empty database is made by the layer, its forced writes off; isql
                // then runs the scripts into it (each DDL statement committed).
                TDbConnection c;
                c.Params = {QStringLiteral("Database=") + scripted, QStringLiteral("User_Name=SYSDBA"),
                            QStringLiteral("ForcedWrites=Off")};
                c.CreateDatabase();
                c.Close();
                QString out;
                if (!run(QStringLiteral("isql-fb"),
                         {QStringLiteral("-q"), QStringLiteral("-b"), QStringLiteral("-ch"), QStringLiteral("UTF8"),
                          QStringLiteral("-user"), QStringLiteral("SYSDBA"), scripted},
                         input, &out))
                    failure = QStringLiteral("isql: ") + out;
            });
        QFile::remove(made);
        QFile::remove(scripted);
        if (!failure.isEmpty())
            break;
    }
    if (!failure.isEmpty()) {
        state.SkipWithError(failure.left(300).toUtf8().constData());
        return;
    }
    pairs.Report(state, "ratio", inPlace ? "in_place_forced_writes" : "setup", "isql_without_forced_writes");
    if (!inPlace)
        vykbench::Goal(state, "setup: VykSetup --local / isql -ch UTF8 without forced writes",
                       state.counters["ratio_median"], 1.5, "x");
}
BENCHMARK(BM_NewStationDatabaseVersusIsqlWithoutForcedWrites)
    ->ArgName("in_place")
    ->Arg(0)
    ->Iterations(16)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();
BENCHMARK(BM_NewStationDatabaseVersusIsqlWithoutForcedWrites)
    ->ArgName("in_place")
    ->Arg(1)
    ->Iterations(4)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();

VYKBENCH_MAIN()
