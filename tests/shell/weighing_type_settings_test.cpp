// A station settings file written when the basic weighing types were numbered from 1:
// its default weighing type ([Params] InOutDef) and container type (DefCointainer)
// follow the database's renumbering once, when the station meets its database
// renumbered after the file was written (its own upgrade across the renumbering, or
// another station's), and the file is marked and saved so that a later start keeps
// what it holds. A file written since the renumbering, or one over a database not
// renumbered, keeps its ids; the options load alone never moves them.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "core/support/TempDatabase.h"
#include "core/vykDbSchema.h"
#include "shell/WeighingTypeSettings.h"
#include "shell/support/OptionsFixture.h"
#include "support/SchemaMetadata.h"

using vyktest::OptionsFixture;

namespace {

QString writeFile(const QTemporaryDir &dir, const QByteArray &text)
{
    const QString path = dir.filePath(QStringLiteral("vyk.ini"));
    QFile f(path);
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    f.write(text);
    return path;
}

void setWritten(const QString &path, const QDateTime &at)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.setFileTime(at, QFileDevice::FileModificationTime));
}

// Loads the file into a station's options as the main window does.
void load(OptionsFixture &f, const QString &path)
{
    f.Store.SetFileName(path);
    ASSERT_TRUE(f.Store.Load());
    f.Options->LoadOptions();
}

} // namespace

TEST(WeighingTypeSettings, AnOldFileFollowsTheDatabasesRenumberingOnceAndKeepsItsIdsThen)
{
    struct Case
    {
        const char *what;
        const char *params; // [Params] lines of the file
        int inOut, container;
    } cases[] = {
        {"an issue and a service", "InOutDef=2\r\nDefCointainer=3\r\n", 1, 2},
        {"the intake and the other weighings", "InOutDef=1\r\nDefCointainer=4\r\n", 0, 3},
        {"the station's own type and no container", "InOutDef=5\r\nDefCointainer=-1\r\n", 5, -1},
        {"already numbered from 0", "WgtTypesFromZero=1\r\nInOutDef=1\r\nDefCointainer=2\r\n", 1, 2},
    };
    // A station database from before the renumbering, upgraded by the station.
    vyktest::TempDatabase db(vyktest::TempDatabase::EmptyUnforced);
    UpgradeStationDatabase(db.connection(), vyktest::ReleasedSchemaScriptsBefore(974));
    EXPECT_FALSE(WeighingTypesRenumberedAt(db.connection()).isValid());
    {
        // Over the database not renumbered yet the file keeps its old ids, unmarked.
        QTemporaryDir dir;
        const QString path = writeFile(dir, "[Params]\r\nInOutDef=2\r\nDefCointainer=1\r\n");
        OptionsFixture f;
        load(f, path);
        EXPECT_FALSE(FollowWeighingTypeRenumbering(f.Store, db.connection()));
        EXPECT_EQ(f.Options->InOutDef, 2);
        EXPECT_EQ(f.Store.ReadInteger(QStringLiteral("Params"), QStringLiteral("DefCointainer"), -9), 1);
        EXPECT_EQ(f.Store.ReadInteger(QStringLiteral("Params"), QStringLiteral("WgtTypesFromZero"), 0), 0);
    }
    UpgradeStationDatabase(db.connection(), StationSchemaScripts());
    const QDateTime renumbered = WeighingTypesRenumberedAt(db.connection());
    ASSERT_TRUE(renumbered.isValid());
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir;
        const QString path =
            writeFile(dir, QByteArray("[Params]\r\nlang=Polish\r\n") + c.params + "\r\n[Tab1]\r\nActive=1\r\n");
        setWritten(path, renumbered.addDays(-3));
        {
            OptionsFixture f;
            load(f, path);
            FollowWeighingTypeRenumbering(f.Store, db.connection());
            EXPECT_EQ(f.Store.ReadInteger(QStringLiteral("Params"), QStringLiteral("InOutDef"), -9), c.inOut);
            EXPECT_EQ(f.Store.ReadInteger(QStringLiteral("Params"), QStringLiteral("DefCointainer"), -9), c.container);
        }
        // The file itself holds the new ids, marked: the next start keeps them.
        OptionsFixture again;
        load(again, path);
        EXPECT_FALSE(FollowWeighingTypeRenumbering(again.Store, db.connection()));
        EXPECT_EQ(again.Options->InOutDef, c.inOut);
        EXPECT_EQ(again.Options->DefCointainer, c.container);
        EXPECT_EQ(again.Store.ReadInteger(QStringLiteral("Params"), QStringLiteral("WgtTypesFromZero"), 0), 1);
        EXPECT_EQ(again.Store.ReadString(QStringLiteral("Params"), QStringLiteral("lang"), QString()),
                  QStringLiteral("Polish"));
    }
}

TEST(WeighingTypeSettings, AFileWrittenSinceTheRenumberingKeepsItsIds)
{
    // The station's database, numbered from 0 when it was set up.
    vyktest::TempDatabase db;
    const QDateTime at = WeighingTypesRenumberedAt(db.connection());
    ASSERT_TRUE(at.isValid());
    QTemporaryDir dir;
    const QString path = writeFile(dir, "[Params]\r\nInOutDef=2\r\nDefCointainer=1\r\n");
    setWritten(path, at.addDays(2));
    OptionsFixture f;
    load(f, path);
    // The load alone takes the ids as they are.
    EXPECT_EQ(f.Options->InOutDef, 2);
    EXPECT_EQ(f.Options->DefCointainer, 1);
    EXPECT_TRUE(FollowWeighingTypeRenumbering(f.Store, db.connection()));
    EXPECT_EQ(f.Store.ReadInteger(QStringLiteral("Params"), QStringLiteral("InOutDef"), -9), 2);
    EXPECT_EQ(f.Store.ReadInteger(QStringLiteral("Params"), QStringLiteral("DefCointainer"), -9), 1);
    EXPECT_EQ(f.Store.ReadInteger(QStringLiteral("Params"), QStringLiteral("WgtTypesFromZero"), 0), 1);
    // A new file (no weighing-type setting yet) is marked at its first load.
    QTemporaryDir other;
    OptionsFixture g;
    load(g, writeFile(other, "[Params]\r\nlang=Polish\r\n"));
    EXPECT_EQ(g.Store.ReadInteger(QStringLiteral("Params"), QStringLiteral("WgtTypesFromZero"), 0), 1);
}

TEST(WeighingTypeSettings, TheMoveLeavesAMarkedStoreAlone)
{
    TConfig store;
    store.WriteInteger(QStringLiteral("Params"), QStringLiteral("InOutDef"), 2);
    EXPECT_TRUE(UpgradeWeighingTypeSettings(store));
    EXPECT_EQ(store.ReadInteger(QStringLiteral("Params"), QStringLiteral("InOutDef"), -9), 1);
    EXPECT_FALSE(UpgradeWeighingTypeSettings(store));
    EXPECT_EQ(store.ReadInteger(QStringLiteral("Params"), QStringLiteral("InOutDef"), -9), 1);
}
