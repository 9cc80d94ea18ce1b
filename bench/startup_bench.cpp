// The station program's start to its main window against the smallest Qt Widgets
// window, in interleaved runs in the same benchmark: each side a new process that
// ends once its window is shown (the station through VYK_QUIT_WHEN_SHOWN). The station
// starts over a station folder made by the set-up, the administrator logged in by the
// settings, the local database. "ratio": the station against the smallest window
// (goal: a median of at most 3); "libraries_ratio": the smallest window linked with
// every library the station links, against the plain one, the share of loading them.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "BenchSupport.h"

namespace {

QString beside(const QString &relative)
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(relative);
}

// Runs the program to its end; its wall time in microseconds, or -1 when it failed.
double timedRun(const QString &program, const QProcessEnvironment &env, QString *out)
{
    QProcess p;
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::MergedChannels);
    QElapsedTimer t;
    t.start();
    p.start(program, {});
    if (!p.waitForFinished(60000)) {
        p.kill();
        p.waitForFinished(5000);
        *out = QStringLiteral("%1 did not end within 60 s").arg(program);
        return -1;
    }
    const double us = double(t.nsecsElapsed()) / 1000;
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        *out = program + QStringLiteral(": ") + QString::fromLocal8Bit(p.readAll());
        return -1;
    }
    return us;
}

} // namespace

static void BM_StartToMainWindowVersusSmallestWindow(benchmark::State &state)
{
    const QString station = beside(QStringLiteral("../bin/Vyk"));
    const QString setup = beside(QStringLiteral("../bin/VykSetup"));
    const QString plain = beside(QStringLiteral("startup/vyk_smallest_window"));
    const QString linked = beside(QStringLiteral("startup/vyk_smallest_window_linked"));
    for (const QString &p : {station, setup, plain, linked})
        if (!QFile::exists(p)) {
            state.SkipWithError((p + QStringLiteral(" is not built")).toUtf8().constData());
            return;
        }
    QTemporaryDir dir;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("VYK_COMMON_APPDATA"), dir.path());
    env.insert(QStringLiteral("VYK_INSTANCE_DIR"), dir.filePath(QStringLiteral("run")));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    {
        QDir().mkpath(dir.filePath(QStringLiteral("Orvel/Vyk/config")));
        QFile conf(dir.filePath(QStringLiteral("Orvel/Vyk/config/conf.ini")));
        conf.open(QIODevice::WriteOnly);
        conf.write("[Params]\r\nlang=Polish\r\nLoginAutUserID=2\r\n\r\n[DataBase]\r\nLocal=1\r\n");
        conf.close();
        QProcess p;
        p.setProcessEnvironment(env);
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(setup, {QStringLiteral("--local"), QStringLiteral("--admin-password-file"), QStringLiteral("-")});
        p.write("bench-pw-1\n");
        p.closeWriteChannel();
        if (!p.waitForFinished(120000) || p.exitCode() != 0) {
            state.SkipWithError(("the set-up failed: " + p.readAll()).constData());
            return;
        }
    }
    QProcessEnvironment stationEnv = env;
    stationEnv.insert(QStringLiteral("VYK_QUIT_WHEN_SHOWN"), QStringLiteral("1"));
    vykbench::TPairs stationPairs, libraryPairs;
    QString failure;
    // The first start of each program fills the disk cache; it is not counted.
    timedRun(station, stationEnv, &failure);
    timedRun(linked, env, &failure);
    timedRun(plain, env, &failure);
    failure.clear();
    for (auto _ : state) {
        const bool stationFirst = stationPairs.Count() % 2 == 0;
        double s = 0, l = 0, p = 0;
        if (stationFirst) {
            s = timedRun(station, stationEnv, &failure);
            l = timedRun(linked, env, &failure);
            p = timedRun(plain, env, &failure);
        } else {
            p = timedRun(plain, env, &failure);
            l = timedRun(linked, env, &failure);
            s = timedRun(station, stationEnv, &failure);
        }
        if (s < 0 || l < 0 || p < 0)
            break;
        stationPairs.Add(s, p);
        libraryPairs.Add(l, p);
        state.SetIterationTime(s / 1e6);
    }
    if (!failure.isEmpty()) {
        state.SkipWithError(failure.left(300).toUtf8().constData());
        return;
    }
    stationPairs.Report(state, "ratio", "station", "smallest_window");
    libraryPairs.Report(state, "libraries_ratio", "smallest_window_linked", "smallest_window_beside_linked");
    vykbench::Goal(state, "start-up to the main window / the smallest Qt window", state.counters["ratio_median"], 3,
                   "x");
}
BENCHMARK(BM_StartToMainWindowVersusSmallestWindow)->Iterations(101)->Unit(benchmark::kMillisecond)->UseManualTime();

VYKBENCH_MAIN()
