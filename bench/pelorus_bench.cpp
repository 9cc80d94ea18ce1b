// A backup of a station whose data folder holds a 200 MB database must take at
// most 1.5 times as long as bsdtar writing the same 7z archive at the same
// compression level, measured in the same run on the same files.
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include "tools/backup/classBackupTools.h"

namespace {

constexpr qint64 kDatabaseBytes = 200LL * 1024 * 1024;
constexpr int kPage = 8192;

// A database file as Firebird leaves one: pages of records between many empty
// pages.
bool WriteDatabase(const QString &File)
{
    QFile f(File);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    QRandomGenerator random(47);
    QByteArray page(kPage, '\0');
    const QByteArray empty(kPage, '\0');
    for (qint64 written = 0; written < kDatabaseBytes; written += kPage) {
        if ((written / kPage) % 4 != 0) {
            f.write(empty);
            continue;
        }
        for (int i = 0; i < kPage; i += 64) {
            const QByteArray record = QStringLiteral("%1;WZ %2;%3 kg;2024-03-05 14:%4;")
                                          .arg(random.bounded(100000))
                                          .arg(random.bounded(99999), 5, 10, QLatin1Char('0'))
                                          .arg(random.bounded(40000))
                                          .arg(random.bounded(60), 2, 10, QLatin1Char('0'))
                                          .toLatin1()
                                          .leftJustified(64, ' ');
            page.replace(i, 64, record);
        }
        f.write(page);
    }
    return f.error() == QFileDevice::NoError;
}

} // namespace

static void BM_PelorusBackupOfA200MBDatabaseAgainstBsdtar(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString data = dir.filePath(QStringLiteral("common/Orvel/Vyk/"));
    QDir().mkpath(data + QStringLiteral("config"));
    QDir().mkpath(data + QStringLiteral("DB"));
    QFile ini(data + QStringLiteral("config/conf.ini"));
    if (!ini.open(QIODevice::WriteOnly) || !WriteDatabase(data + QStringLiteral("DB/VYK.FDB"))) {
        state.SkipWithError("cannot write the sample data folder");
        return;
    }
    ini.write("[DataBase]\r\nLocal=1\r\n");
    ini.close();
    const QString temp = dir.filePath(QStringLiteral("common/Orvel/TmpBackup/"));
    const QString dest = dir.filePath(QStringLiteral("dest"));
    QDir().mkpath(dest);
    double bsdtar = 0;
    double pelorus = 0;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        QProcess p;
        p.setWorkingDirectory(dir.filePath(QStringLiteral("common/Orvel")));
        p.start(QStringLiteral("bsdtar"), {QStringLiteral("-c"), QStringLiteral("--format"), QStringLiteral("7zip"),
                                          QStringLiteral("--options"), QStringLiteral("7zip:compression-level=3"),
                                          QStringLiteral("-f"), dest + QStringLiteral("/bsdtar.7z"),
                                          QStringLiteral("Vyk")});
        if (!p.waitForFinished(-1) || p.exitCode() != 0) {
            state.SkipWithError("bsdtar (libarchive-tools) did not write the archive");
            return;
        }
        bsdtar = t.elapsed() / 1000.0;

        t.restart();
        TBackupTools tools;
        QDir().mkpath(temp + QStringLiteral("Vyk"));
        if (!tools.CopyFolder(data, temp + QStringLiteral("Vyk"), cmEverything)) {
            state.SkipWithError("the copy of the data folder failed");
            return;
        }
        const TOperationResult r = tools.BackupToFile(data, temp, dest, QStringLiteral("Vyk"), QString());
        if (!r.Ok) {
            state.SkipWithError("the backup failed");
            return;
        }
        pelorus = t.elapsed() / 1000.0;
        state.SetIterationTime(pelorus);
    }
    state.counters["bsdtar_s"] = bsdtar;
    state.counters["pelorus_s"] = pelorus;
    state.counters["ratio"] = pelorus / bsdtar;
    if (pelorus > 1.5 * bsdtar)
        state.SkipWithError("the backup took more than 1.5 times as long as bsdtar");
}
BENCHMARK(BM_PelorusBackupOfA200MBDatabaseAgainstBsdtar)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

BENCHMARK_MAIN();
