// VykSetup under faults: runs killed at points spread over the creation of a new
// database and over the upgrade of an older one, each finished by a second run;
// databases of a newer program and damaged files refused; a missing database
// created on a private server.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QThread>

#include "core/support/FirebirdServer.h"
#include "core/vykDb.h"
#include "core/vykDbSchema.h"
#include "support/PrivateEngineLocks.h"
#include "support/TestFolders.h"
#include "tools/setup/support/SetupRun.h"

namespace {

using vyktest::RunSetup;
using vyktest::SetupRun;

QString setupProgram() { return vyktest::SetupProgram(); }

// Starts the program and kills it (SIGKILL) after afterMs; true when it was still
// running then. The killed run's engine has lock files of its own (see
// PrivateEngineLocks), so what it leaves behind stalls no later run.
bool runAndKill(const QStringList &args, int afterMs)
{
    const vyktest::PrivateEngineLocks locks;
    QProcess p;
    p.setProcessEnvironment(locks.environment());
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(setupProgram(), args);
    if (!p.waitForStarted(10000))
        return false;
    const bool finished = p.waitForFinished(afterMs);
    if (!finished)
        p.kill();
    p.waitForFinished(10000);
    return !finished;
}

QStringList params(const QString &path)
{
    return {QStringLiteral("Database=") + path, QStringLiteral("User_Name=SYSDBA")};
}

// What a schema consists of: its tables, procedures, triggers, indices and
// generators, and the scripts it has had.
QStringList schemaObjects(TDbConnection &c)
{
    TDbTransaction t(&c);
    TDbQuery q;
    q.SetTransaction(&t);
    q.SetSQL(QStringLiteral(
        "select 'R ' || trim(rdb$relation_name) as N from rdb$relations where coalesce(rdb$system_flag, 0) = 0 "
        "union all select 'P ' || trim(rdb$procedure_name) from rdb$procedures where coalesce(rdb$system_flag, 0) = 0 "
        "union all select 'T ' || trim(rdb$trigger_name) from rdb$triggers where coalesce(rdb$system_flag, 0) = 0 "
        "union all select 'I ' || trim(rdb$index_name) from rdb$indices where coalesce(rdb$system_flag, 0) = 0 "
        "union all select 'G ' || trim(rdb$generator_name) from rdb$generators where coalesce(rdb$system_flag, 0) = 0 "
        "union all select 'S ' || SCRIPT_NAME from VYK_SCHEMA_HISTORY "
        "union all select 'V ' || WARTOSC from KONFIGURACJA where KLUCZ = 'db_ver' "
        "union all select 'U ' || SCRIPT_NAME from VYK_SCHEMA_PROGRESS "
        "order by 1"));
    QStringList names;
    for (q.Open(); !q.Eof(); q.Next())
        names.append(q.FieldByName(QStringLiteral("N")).AsString());
    t.Commit();
    return names;
}

QStringList schemaOf(const QString &path)
{
    TDbConnection c;
    c.Params = params(path);
    c.Open();
    return schemaObjects(c);
}

class SetupFaults : public ::testing::Test
{
protected:
    // Runs the set-up on files from prepare() and kills it at points spread over a run
    // of fullMs, each moved at random within its share, until six runs were really
    // cut off; a run that finished first makes the later points earlier. finish()
    // checks and completes each file.
    template <typename Prepare, typename Finish>
    void killSpread(qint64 fullMs, Prepare prepare, Finish finish)
    {
        const int kills = 6;
        double scale = 1.0;
        int cutOff = 0;
        for (int attempt = 0; cutOff < kills && attempt < 3 * kills; ++attempt) {
            const QString path = prepare();
            const int at = int(fullMs * scale * (cutOff + QRandomGenerator::global()->bounded(1.0)) / kills);
            const bool cut = runAndKill({QStringLiteral("--database"), path}, at);
            if (cut)
                ++cutOff;
            else
                scale *= 0.8;
            finish(path, at);
            if (::testing::Test::HasFatalFailure())
                return;
        }
        EXPECT_EQ(cutOff, kills);
    }

    void SetUp() override
    {
        if (!QFileInfo::exists(setupProgram()))
            FAIL() << "VykSetup is not built: the test build makes it with the tests";
    }
    // The schema of a database made in one uninterrupted run, and how long that took.
    QStringList reference(qint64 *ms)
    {
        const QString path = station.path(QStringLiteral("reference.fdb"));
        QElapsedTimer t;
        t.start();
        const SetupRun r = RunSetup({QStringLiteral("--database"), path});
        *ms = t.elapsed();
        EXPECT_EQ(r.code, 0) << r.out.toStdString();
        return schemaOf(path);
    }
    vyktest::TempStation station;
};

} // namespace

TEST_F(SetupFaults, ACreationKilledAnywhereIsFinishedByTheNextRun)
{
    qint64 full = 0;
    const QStringList want = reference(&full);
    ASSERT_FALSE(want.isEmpty());
    int n = 0;
    killSpread(full, [&]() { return station.path(QStringLiteral("new%1.fdb").arg(n++)); },
               [&](const QString &path, int at) {
        // Under its own name there is either nothing or the complete database.
        if (QFileInfo::exists(path))
            EXPECT_EQ(schemaOf(path), want) << "cut off after " << at << " ms";
        const SetupRun r = RunSetup({QStringLiteral("--database"), path});
        ASSERT_EQ(r.code, 0) << "cut off after " << at << " ms: " << r.out.toStdString();
        EXPECT_EQ(schemaOf(path), want) << "cut off after " << at << " ms";
        EXPECT_FALSE(QFileInfo::exists(path + QStringLiteral(".creating")));
    });
}

TEST_F(SetupFaults, AnUpgradeKilledAnywhereIsFinishedByTheNextRun)
{
    qint64 unused = 0;
    const QStringList want = reference(&unused);
    const QList<TDbScript> all = StationSchemaScripts();
    ASSERT_GE(all.size(), 3);
    // A database of an older program: the first script only.
    const QString old = station.path(QStringLiteral("old.fdb"));
    {
        TDbConnection c;
        c.Params = params(old);
        c.CreateDatabase();
        UpgradeStationDatabase(c, all.mid(0, 1));
    }
    const QStringList oldSchema = schemaOf(old);
    const QString timed = station.path(QStringLiteral("timed.fdb"));
    ASSERT_TRUE(QFile::copy(old, timed));
    QElapsedTimer t;
    t.start();
    ASSERT_EQ(RunSetup({QStringLiteral("--database"), timed}).code, 0);
    const qint64 full = t.elapsed();
    EXPECT_EQ(schemaOf(timed), want);

    int n = 0;
    killSpread(full, [&]() {
        const QString path = station.path(QStringLiteral("up%1.fdb").arg(n++));
        QFile::copy(old, path);
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        return path;
    }, [&](const QString &path, int at) {
        // The file is the old database or the finished one, never half of the way.
        const QStringList between = schemaOf(path);
        EXPECT_TRUE(between == oldSchema || between == want) << "cut off after " << at << " ms";
        const SetupRun r = RunSetup({QStringLiteral("--database"), path});
        ASSERT_EQ(r.code, 0) << "cut off after " << at << " ms: " << r.out.toStdString();
        EXPECT_EQ(schemaOf(path), want) << "cut off after " << at << " ms";
        EXPECT_FALSE(QFileInfo::exists(path + QStringLiteral(".upgrading")));
    });
}

TEST_F(SetupFaults, ANewerDatabaseIsRefusedAndLeftUnchanged)
{
    struct Case
    {
        const char *what;
        const char *sql;
        const char *expected;
    } cases[] = {
        {"higher db_ver", "update KONFIGURACJA set WARTOSC = '99.0.0.0' where KLUCZ = 'db_ver'", "newer"},
        {"unknown script", "insert into VYK_SCHEMA_HISTORY (SCRIPT_NAME) values ('core/999_future.sql')",
         "core/999_future.sql"},
    };
    for (const Case &c : cases) {
        const QString path = station.path(QString::fromLatin1(c.what).replace(QLatin1Char(' '), QLatin1Char('_')) +
                                          QStringLiteral(".fdb"));
        ASSERT_EQ(RunSetup({QStringLiteral("--database"), path}).code, 0);
        {
            TDbConnection db;
            db.Params = params(path);
            db.Open();
            db.ExecuteDirect(QString::fromLatin1(c.sql));
        }
        const QStringList before = schemaOf(path);
        for (const QStringList &extra : {QStringList(), QStringList{QStringLiteral("--check")}}) {
            const SetupRun r = RunSetup(QStringList{QStringLiteral("--database"), path} + extra);
            EXPECT_EQ(r.code, 4) << c.what << ": " << r.out.toStdString();
            EXPECT_TRUE(r.out.contains(QString::fromLatin1(c.expected))) << c.what << ": " << r.out.toStdString();
        }
        EXPECT_EQ(schemaOf(path), before) << c.what; // db_ver never lowered
    }
}

// A file cut in half is damage no run can mend: told so (exit code 5), before the
// engine has attached it and written to it.
TEST_F(SetupFaults, ADamagedFileIsAFailureThatSaysItIsDamaged)
{
    const QString path = station.path(QStringLiteral("damaged.fdb"));
    ASSERT_EQ(RunSetup({QStringLiteral("--database"), path}).code, 0);
    QFile f(path);
    ASSERT_TRUE(f.resize(f.size() / 2));
    const SetupRun r = RunSetup({QStringLiteral("--database"), path});
    EXPECT_EQ(r.code, 5) << r.out.toStdString();
    EXPECT_TRUE(r.out.contains(QStringLiteral("is damaged"))) << r.out.toStdString();
    EXPECT_TRUE(r.out.contains(path)) << r.out.toStdString();
}

TEST_F(SetupFaults, AMissingDatabaseIsCreatedOnTheServer)
{
    vyktest::FirebirdServer server;
    if (!server.installed())
        GTEST_SKIP() << server.error().toStdString();
    ASSERT_TRUE(server.running()) << server.error().toStdString();
    const QString path = server.databasePath(QStringLiteral("station.fdb"));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("VYK_DB_PASSWORD"), server.adminPassword());
    const QStringList args{QStringLiteral("--database"), path, QStringLiteral("--server"), server.server()};
    SetupRun r = RunSetup(args + QStringList{QStringLiteral("--check")}, env);
    EXPECT_EQ(r.code, 3) << r.out.toStdString();
    r = RunSetup(args, env);
    ASSERT_EQ(r.code, 0) << r.out.toStdString();
    EXPECT_TRUE(r.out.contains(QStringLiteral("Created"))) << r.out.toStdString();
    r = RunSetup(args + QStringList{QStringLiteral("--check")}, env);
    EXPECT_EQ(r.code, 0) << r.out.toStdString();
    env.insert(QStringLiteral("VYK_DB_PASSWORD"), QStringLiteral("wrong"));
    r = RunSetup(args, env);
    EXPECT_EQ(r.code, 1) << r.out.toStdString(); // a refused login is not a missing database
}
