// A backup of a station whose data folder holds a 200 MB database must take at
// most 1.5 times as long as bsdtar writing the same 7z archive at the same
// compression level, measured in the same run on the same files, in turn (the
// median of three pairs).
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include "BenchSupport.h"
#include "tools/backup/classBackupTools.h"

namespace {

// Times a full backup of a generated data folder against bsdtar packing the same folder, and fails
// the benchmark when the ratio is too high. WriteDatabase fills the folder once, outside the timed
// loop. Each benchmark iteration then runs one pair of the two lambdas. They share the destination
// folder and report trouble through one captured failure text, so each must leave the folders as
// the next run expects them.
constexpr qint64 kDatabaseBytes = 200LL * 1024 * 1024;
constexpr int kPage = 8192;

// A database file as Firebird leaves one: pages of records between many empty
// pages.
bool WriteDatabase(const QString &File)
{
    QFile f(File);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    // The fixed seed gives the same record contents on every run, so results stay comparable
    // between runs.
    QRandomGenerator random(47);
    QByteArray page(kPage, '\0');
    const QByteArray empty(kPage, '\0');
    for (qint64 written = 0; written < kDatabaseBytes; written += kPage) {
        // One page in four carries records: of 25600 pages, 6400 (50 MB) hold text and 150 MB is
        // zeros. This share decides how well the file compresses, and so both timings.
        if ((written / kPage) % 4 != 0) {
            f.write(empty);
            continue;
        }
        for (int i = 0; i < kPage; i += 64) {
            // The text is at most 41 characters, so padding to 64 never cuts it, and replacing 64
            // bytes by 64 keeps the page at 8192 bytes with 128 records.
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
    // Opening a QFile for writing does not create missing folders, so both must exist first.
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
    vykbench::TPairs pairs;
    QString failure;
    auto runBsdtar = [&] {
        QProcess p;
        // Started in the parent folder, so the archive's entries begin with the relative folder
        // name.
        p.setWorkingDirectory(dir.filePath(QStringLiteral("common/Orvel")));
        p.start(QStringLiteral("bsdtar"), {QStringLiteral("-c"), QStringLiteral("--format"), QStringLiteral("7zip"),
                                          QStringLiteral("--options"), QStringLiteral("7zip:compression-level=3"),
                                          QStringLiteral("-f"), dest + QStringLiteral("/bsdtar.7z"),
                                          QStringLiteral("Vyk")});
        // The -1 lifts the default 30-second limit of QProcess. A bsdtar that cannot be started
        // also ends up here.
        if (!p.waitForFinished(-1) || p.exitCode() != 0)
            failure = QStringLiteral("bsdtar (libarchive-tools) did not write the archive");
        QFile::remove(dest + QStringLiteral("/bsdtar.7z"));
    };
    auto runPelorus = [&] {
        TBackupTools tools;
        QDir().mkpath(temp + QStringLiteral("Vyk"));
        if (!tools.CopyFolder(data, temp + QStringLiteral("Vyk"), cmEverything)) {
            failure = QStringLiteral("the copy of the data folder failed");
            return;
        }
        if (!tools.BackupToFile(data, temp, dest, QStringLiteral("Vyk"), QString()).Ok)
            failure = QStringLiteral("the backup failed");
        // The next pair starts from the same folders.
        QDir(temp).removeRecursively();
        QDir(dest).removeRecursively();
        // bsdtar writes into this folder too, so it must exist again.
        QDir().mkpath(dest);
    };
    for (auto _ : state) {
        pairs.Pair(runPelorus, runBsdtar);
        if (!failure.isEmpty()) {
            state.SkipWithError(failure.toUtf8().constData());
            return;
        }
    }
    pairs.Report(state, "ratio", "pelorus", "bsdtar");
    // Report has to come first, since this reads the counter by name.
    if (state.counters["ratio_median"] > 1.5)
        state.SkipWithError("the backup took more than 1.5 times as long as bsdtar");
}
// Real time is needed because bsdtar works in a child process, whose CPU time is not counted here.
BENCHMARK(BM_PelorusBackupOfA200MBDatabaseAgainstBsdtar)->Iterations(3)->UseRealTime()->Unit(benchmark::kSecond);

BENCHMARK_MAIN();
