// A station settings file written when the basic weighing types were numbered from 1:
// its default weighing type ([Params] InOutDef) and container type (DefCointainer) are
// moved to the ids numbered from 0 once, at the first load, and the file is marked so
// that a later load (or a file written since) keeps what it holds.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "shell/WeighingTypeSettings.h"
#include "shell/support/OptionsFixture.h"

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

// Loads the file into a station's options as the main window does, saves it back.
void loadAndSave(OptionsFixture &f, const QString &path)
{
    f.Store.SetFileName(path);
    ASSERT_TRUE(f.Store.Load());
    f.Options->LoadOptions();
    ASSERT_TRUE(f.Store.Save());
}

} // namespace

TEST(WeighingTypeSettings, AnOldFileTakesTheNewIdsOnceAndKeepsThemThen)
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
        {"nothing set", "", 0, -1},
        {"already numbered from 0", "WgtTypesFromZero=1\r\nInOutDef=1\r\nDefCointainer=2\r\n", 1, 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir;
        const QString path =
            writeFile(dir, QByteArray("[Params]\r\nlang=Polish\r\n") + c.params + "\r\n[Tab1]\r\nActive=1\r\n");
        {
            OptionsFixture f;
            loadAndSave(f, path);
            EXPECT_EQ(f.Options->InOutDef, c.inOut);
            EXPECT_EQ(f.Options->DefCointainer, c.container);
        }
        // The next start reads the file as it was left: no second move.
        OptionsFixture again;
        loadAndSave(again, path);
        EXPECT_EQ(again.Options->InOutDef, c.inOut);
        EXPECT_EQ(again.Options->DefCointainer, c.container);
        EXPECT_EQ(again.Store.ReadInteger(QStringLiteral("Params"), QStringLiteral("WgtTypesFromZero"), 0), 1);
        EXPECT_EQ(again.Store.ReadString(QStringLiteral("Params"), QStringLiteral("lang"), QString()),
                  QStringLiteral("Polish"));
    }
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
