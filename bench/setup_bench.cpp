// The set-up of a new station database against isql running the same schema scripts
// into a database whose forced writes are off, in interleaved pairs in the same run.
// Argument 0: VykSetup making a new file (built with forced writes off under its
// temporary name, then flushed, switched to forced writes and renamed); goal:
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

// Every schema script in running order, as one isql input.
QByteArray isqlInput()
{
    QByteArray all;
    for (const TDbScript &s : StationSchemaScripts())
        all += s.Text.toUtf8() + "\nCOMMIT;\n";
    return all;
}

bool run(const QString &program, const QStringList &args, const QByteArray &input, QString *out)
{
    QProcess p;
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
    vykbench::TPairs pairs;
    int n = 0;
    QString failure;
    for (auto _ : state) {
        const QString made = dir.filePath(QStringLiteral("setup%1.fdb").arg(n));
        const QString scripted = dir.filePath(QStringLiteral("isql%1.fdb").arg(n));
        ++n;
        pairs.Pair(
            [&] {
                if (inPlace) {
                    TDbConnection c;
                    c.Params = {QStringLiteral("Database=") + made, QStringLiteral("User_Name=SYSDBA")};
                    CreateStationDatabase(c);
                    return;
                }
                QString out;
                if (!run(setupProgram(), {QStringLiteral("--database"), made}, {}, &out))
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
                         {QStringLiteral("-q"), QStringLiteral("-b"), QStringLiteral("-user"), QStringLiteral("SYSDBA"),
                          scripted},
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
}
BENCHMARK(BM_NewStationDatabaseVersusIsqlWithoutForcedWrites)
    ->ArgName("in_place")
    ->Arg(0)
    ->Iterations(6)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();
BENCHMARK(BM_NewStationDatabaseVersusIsqlWithoutForcedWrites)
    ->ArgName("in_place")
    ->Arg(1)
    ->Iterations(3)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();

VYKBENCH_MAIN()
