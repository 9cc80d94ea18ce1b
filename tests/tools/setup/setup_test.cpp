// VykSetup as scripts/run calls it: creates the local station database, upgrades an
// older one, and reports what is due.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>

#include "core/vykDb.h"
#include "core/vykDbSchema.h"
#include "support/TestFolders.h"

namespace {

QString setupProgram()
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("../bin/VykSetup"));
}

struct SetupRun
{
    int code = -1;
    QString out;
};

SetupRun runSetup(const QStringList &args)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(setupProgram(), args);
    SetupRun r;
    if (!p.waitForFinished(120000))
        return r;
    r.code = p.exitCode();
    r.out = QString::fromUtf8(p.readAll());
    return r;
}

} // namespace

TEST(VykSetup, CreatesThenFindsTheLocalDatabaseUpToDate)
{
    if (!QFileInfo::exists(setupProgram()))
        GTEST_SKIP() << "VykSetup not built";
    vyktest::TempStation station; // points the common application data folder at a temp folder
    const QString db = QDir(station.commonAppData()).filePath(QStringLiteral("Orvel/Vyk/Local_DB/Vyk.fdb"));

    SetupRun r = runSetup({QStringLiteral("--local"), QStringLiteral("--check")});
    EXPECT_EQ(r.code, 3) << r.out.toStdString();
    EXPECT_FALSE(QFileInfo::exists(db));

    r = runSetup({QStringLiteral("--local")});
    ASSERT_EQ(r.code, 0) << r.out.toStdString();
    EXPECT_TRUE(QFileInfo::exists(db));
    EXPECT_TRUE(r.out.contains(QStringLiteral("Applied core/010_settings.sql"))) << r.out.toStdString();

    r = runSetup({QStringLiteral("--local")});
    EXPECT_EQ(r.code, 0);
    EXPECT_FALSE(r.out.contains(QStringLiteral("Applied")));
    EXPECT_EQ(runSetup({QStringLiteral("--local"), QStringLiteral("--check")}).code, 0);
}

TEST(VykSetup, UpgradesAnOlderDatabase)
{
    if (!QFileInfo::exists(setupProgram()))
        GTEST_SKIP() << "VykSetup not built";
    vyktest::TempStation station;
    const QString path = station.path(QStringLiteral("old.fdb"));
    const QList<TDbScript> all = StationSchemaScripts();
    ASSERT_GE(all.size(), 2);
    {
        TDbConnection c;
        c.Params = {QStringLiteral("Database=") + path, QStringLiteral("User_Name=SYSDBA")};
        c.CreateDatabase();
        UpgradeStationDatabase(c, all.mid(0, 1)); // a database of an older program
    }
    SetupRun r = runSetup({QStringLiteral("--database"), path, QStringLiteral("--check")});
    EXPECT_EQ(r.code, 3);
    EXPECT_TRUE(r.out.contains(QStringLiteral("due: ") + all[1].Name)) << r.out.toStdString();
    r = runSetup({QStringLiteral("--database"), path});
    ASSERT_EQ(r.code, 0) << r.out.toStdString();
    EXPECT_FALSE(r.out.contains(QStringLiteral("Applied ") + all[0].Name + QLatin1Char('\n')));
    EXPECT_TRUE(r.out.contains(QStringLiteral("Applied ") + all[1].Name));

    TDbConnection c;
    c.Params = {QStringLiteral("Database=") + path, QStringLiteral("User_Name=SYSDBA")};
    c.Open();
    const QStringList applied = AppliedSchemaScripts(c);
    EXPECT_TRUE(applied.contains(all[0].Name));
    EXPECT_TRUE(applied.contains(all.last().Name));

    EXPECT_EQ(runSetup({}).code, 2); // neither --local nor --database
}
