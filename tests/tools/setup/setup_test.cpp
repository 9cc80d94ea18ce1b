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
#include "tools/setup/support/SetupRun.h"

namespace {

using vyktest::RunSetup;
using vyktest::SetupRun;

QString setupProgram() { return vyktest::SetupProgram(); }

} // namespace

TEST(VykSetup, CreatesThenFindsTheLocalDatabaseUpToDate)
{
    if (!QFileInfo::exists(setupProgram()))
        GTEST_SKIP() << "VykSetup not built";
    vyktest::TempStation station; // points the common application data folder at a temp folder
    const QString db = QDir(station.commonAppData()).filePath(QStringLiteral("Orvel/Vyk/Local_DB/Vyk.fdb"));

    SetupRun r = RunSetup({QStringLiteral("--local"), QStringLiteral("--check")});
    EXPECT_EQ(r.code, 3) << r.out.toStdString();
    EXPECT_FALSE(QFileInfo::exists(db));

    r = RunSetup({QStringLiteral("--local")});
    ASSERT_EQ(r.code, 0) << r.out.toStdString();
    EXPECT_TRUE(QFileInfo::exists(db));
    EXPECT_TRUE(r.out.contains(QStringLiteral("Applied core/010_settings.sql"))) << r.out.toStdString();

    r = RunSetup({QStringLiteral("--local")});
    EXPECT_EQ(r.code, 0);
    EXPECT_FALSE(r.out.contains(QStringLiteral("Applied")));
    EXPECT_EQ(RunSetup({QStringLiteral("--local"), QStringLiteral("--check")}).code, 0);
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
