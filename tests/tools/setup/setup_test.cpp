// VykSetup as scripts/run calls it: creates the local station database, upgrades an
// older one, and reports what is due.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>

#include "core/vykDb.h"
#include "core/vykDbSchema.h"
#include "shell/SingleInstance.h"
#include "support/TestFolders.h"
#include "tools/setup/support/SetupRun.h"

namespace {

using vyktest::RunSetup;
using vyktest::SetupRun;

QString setupProgram() { return vyktest::SetupProgram(); }

constexpr const char *kStationChild = "VYK_SETUP_STATION_CHILD";

// A station stand-in in a process of its own: it takes the station program's
// single-instance lock in the given lock folder, with the given common application
// data folder, opens the database file `open` (when given) through the embedded
// engine and keeps both until its standard input is closed.
class StationProcess
{
public:
    StationProcess(const QString &LockFolder, const QString &AppData, const QString &Open)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QString::fromLatin1(kStationChild), Open.isEmpty() ? QStringLiteral("-") : Open);
        env.insert(QStringLiteral("VYK_INSTANCE_DIR"), LockFolder);
        env.insert(QStringLiteral("VYK_COMMON_APPDATA"), AppData);
        m_p.setProcessEnvironment(env);
        m_p.setProcessChannelMode(QProcess::MergedChannels);
        m_p.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=VykSetupStationChild.Run")});
    }
    ~StationProcess()
    {
        m_p.closeWriteChannel();
        if (!m_p.waitForFinished(20000))
            m_p.kill();
        m_p.waitForFinished(5000);
    }
    // Waits for the stand-in to hold what it was given; false (with its output) when it failed.
    bool Ready(QString &Out)
    {
        QDeadlineTimer deadline(30000);
        while (!deadline.hasExpired()) {
            while (m_p.canReadLine()) {
                const QByteArray line = m_p.readLine();
                Out += QString::fromUtf8(line);
                if (line.startsWith("READY"))
                    return true;
            }
            if (m_p.state() == QProcess::NotRunning)
                break;
            m_p.waitForReadyRead(int(std::max<qint64>(1, deadline.remainingTime())));
        }
        Out += QString::fromUtf8(m_p.readAll());
        return false;
    }

private:
    QProcess m_p;
};

} // namespace

TEST(VykSetupStationChild, Run)
{
    const QString open = qEnvironmentVariable(kStationChild);
    if (open.isEmpty())
        GTEST_SKIP() << "only as a child start";
    TSingleInstance guard(QString::fromLatin1(TInstanceIds::Vyk));
    ASSERT_TRUE(guard.Initialize({QCoreApplication::applicationFilePath()}));
    TDbConnection c;
    if (open != QLatin1String("-")) {
        c.Params = {QStringLiteral("Database=") + open, QStringLiteral("User_Name=SYSDBA")};
        c.Open();
    }
    std::printf("READY\n");
    std::fflush(stdout);
    while (std::getchar() != EOF)
        ;
}

// A station running elsewhere is no hindrance; one on this very database is, and
// the refusal names that database. The lock is the station program's own, in a
// private lock folder so that stations of people at this machine do not count.
TEST(VykSetup, RefusesOnlyWhileAStationRunsOnThatDatabase)
{
    if (!QFileInfo::exists(setupProgram()))
        FAIL() << "VykSetup is not built: the test build makes it with the tests";
    vyktest::TempStation station;
    QTemporaryDir locks;
    QTemporaryDir elsewhere;
    const QString db = QDir(station.commonAppData()).filePath(QStringLiteral("Orvel/Vyk/Local_DB/Vyk.fdb"));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("VYK_INSTANCE_DIR"), locks.path());
    const QStringList local{QStringLiteral("--local")};
    QString out;
    {
        StationProcess other(locks.path(), elsewhere.path(), QString());
        ASSERT_TRUE(other.Ready(out)) << out.toStdString();
        const SetupRun r = RunSetup(local, env);
        ASSERT_EQ(r.code, 0) << r.out.toStdString();
        EXPECT_TRUE(QFileInfo::exists(db));
    }
    struct Case
    {
        const char *what;
        QString appData;
        QString open;
    };
    const Case cases[] = {
        {"a station whose data folder is this one", station.commonAppData(), db},
        {"a station of another data folder with this file open", elsewhere.path(), db},
        {"a station of this data folder that has not opened the file yet", station.commonAppData(), QString()},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.what);
        out.clear();
        StationProcess holder(locks.path(), k.appData, k.open);
        ASSERT_TRUE(holder.Ready(out)) << out.toStdString();
        for (const QStringList &args : {local, QStringList{QStringLiteral("--local"), QStringLiteral("--check")}}) {
            const SetupRun r = RunSetup(args, env);
            EXPECT_EQ(r.code, 6) << r.out.toStdString();
            EXPECT_TRUE(r.out.contains(db)) << r.out.toStdString();
        }
    }
    // Once the station has ended, its lock left behind or not, set-up goes on.
    const SetupRun r = RunSetup({QStringLiteral("--local"), QStringLiteral("--check")}, env);
    EXPECT_EQ(r.code, 0) << r.out.toStdString();
}

TEST(VykSetup, CreatesThenFindsTheLocalDatabaseUpToDate)
{
    if (!QFileInfo::exists(setupProgram()))
        FAIL() << "VykSetup is not built: the test build makes it with the tests";
    vyktest::TempStation station; // points the common application data folder at a temp folder
    const QString db = QDir(station.commonAppData()).filePath(QStringLiteral("Orvel/Vyk/Local_DB/Vyk.fdb"));

    SetupRun r = RunSetup({QStringLiteral("--local"), QStringLiteral("--check")});
    EXPECT_EQ(r.code, 3) << r.out.toStdString();
    EXPECT_FALSE(QFileInfo::exists(db));

    r = RunSetup({QStringLiteral("--local")});
    ASSERT_EQ(r.code, 0) << r.out.toStdString();
    EXPECT_TRUE(QFileInfo::exists(db));
    EXPECT_TRUE(r.out.contains(QStringLiteral("Applied core/010_settings.sql"))) << r.out.toStdString();
    // The database holds every record and the password hashes: its owner's alone.
    const auto mode = [&] {
        struct stat st {};
        return ::stat(QFile::encodeName(db).constData(), &st) == 0 ? unsigned(st.st_mode & 07777) : 07777u;
    };
    EXPECT_EQ(mode(), 0600u);

    // One made readable by its group before (as the engine makes its files) is narrowed.
    ASSERT_EQ(::chmod(QFile::encodeName(db).constData(), 0660), 0);
    r = RunSetup({QStringLiteral("--local")});
    EXPECT_EQ(r.code, 0);
    EXPECT_FALSE(r.out.contains(QStringLiteral("Applied")));
    EXPECT_EQ(mode(), 0600u);
    EXPECT_EQ(RunSetup({QStringLiteral("--local"), QStringLiteral("--check")}).code, 0);

    // One made read-only is narrowed to its owner but never made writable (as root the
    // set-up could write it anyway).
    ASSERT_EQ(::chmod(QFile::encodeName(db).constData(), 0444), 0);
    RunSetup({QStringLiteral("--local")});
    EXPECT_EQ(mode(), 0400u);
    ASSERT_EQ(::chmod(QFile::encodeName(db).constData(), 0600), 0);
}

TEST(VykSetup, UpgradesAnOlderDatabase)
{
    if (!QFileInfo::exists(setupProgram()))
        FAIL() << "VykSetup is not built: the test build makes it with the tests";
    vyktest::TempStation station;
    const QString path = station.path(QStringLiteral("old.fdb"));
    QList<TDbScript> all; // the numbered steps
    for (const TDbScript &s : StationSchemaScripts())
        if (!s.IsDefinitions())
            all.append(s);
    ASSERT_GE(all.size(), 2);
    {
        TDbConnection c;
        c.Params = {QStringLiteral("Database=") + path, QStringLiteral("User_Name=SYSDBA")};
        c.CreateDatabase();
        UpgradeStationDatabase(c, all.mid(0, 1)); // a database of an older program
    }
    SetupRun r = RunSetup({QStringLiteral("--database"), path, QStringLiteral("--check")});
    EXPECT_EQ(r.code, 3);
    EXPECT_TRUE(r.out.contains(QStringLiteral("due: ") + all[1].Name)) << r.out.toStdString();
    r = RunSetup({QStringLiteral("--database"), path});
    ASSERT_EQ(r.code, 0) << r.out.toStdString();
    EXPECT_FALSE(r.out.contains(QStringLiteral("Applied ") + all[0].Name + QLatin1Char('\n')));
    EXPECT_TRUE(r.out.contains(QStringLiteral("Applied ") + all[1].Name));

    TDbConnection c;
    c.Params = {QStringLiteral("Database=") + path, QStringLiteral("User_Name=SYSDBA")};
    c.Open();
    const QStringList applied = AppliedSchemaScripts(c);
    EXPECT_TRUE(applied.contains(all[0].Name));
    EXPECT_TRUE(applied.contains(all.last().Name));

    EXPECT_EQ(RunSetup({}).code, 2); // neither --local nor --database
}
