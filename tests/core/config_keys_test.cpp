/*
 * Checks the table of station configuration keys twice over: its rows against each other, and its
 * defaults against a real ini file. ReadKeys turns each row that is not write-only into a concrete
 * section, key and default value, and ReadAs issues the typed read that the row's value type calls
 * for. The round-trip test feeds one such list to a store that creates missing keys, saves it, and
 * compares the file as a second store loads it. Both passes share the same list, so a default
 * taken from the clock is fixed once per round.
 */
#include "core/uEncryptStr.h"
#include "core/vykConfig.h"
#include "core/vykConfigKeys.h"
#include "core/vykPlatform.h"
#include "support/TestFolders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <gtest/gtest.h>

namespace {

struct Expanded
{
    // Borrowed pointer to a row of the table; the table has to outlive the list that ReadKeys
    // returns.
    const TConfigKeyInfo *info;
    QString section;
    QString key;
    QVariant value; // int, bool, QString or double
};

// sectionNo matters for cdkScaleNumber alone. Clock-based kinds give a new value on each call, so
// the result has to be kept for comparing. A row with no default ends at the invalid QVariant
// below.
QVariant DefaultOf(const TConfigKeyInfo &k, int sectionNo)
{
    const QDate today = QDate::currentDate();
    switch (k.DefaultKind) {
    case cdkScaleNumber: return sectionNo;
    case cdkConstText: return QStringLiteral("Stała ") + QString::fromLatin1(k.Default);
    case cdkNow: return NowDelphi();
    case cdkTodayStart: return QDateTimeToDelphi(QDateTime(today, QTime(0, 0)));
    case cdkTodayEnd: return QDateTimeToDelphi(QDateTime(today, QTime(23, 59, 59, 999)));
    case cdkPreviousMonth: return today.month() - 1;
    case cdkCurrentYear: return today.year();
    case cdkDbUser: return DefaultDataBaseUserScrambled();
    case cdkDbPass: return DefaultDataBasePassScrambled();
    case cdkLoaderGives: return 0;
    case cdkNone: break;
    case cdkValue: {
        const QString d = QString::fromUtf8(k.Default);
        switch (k.ValueType) {
        case cvtInteger: return d.toInt();
        case cvtBoolean: return d == QLatin1String("1");
        case cvtFloat: return d.toDouble();
        default: return d;
        }
    }
    }
    return QVariant();
}

// Every key the program reads, with sample numbers in its names.
std::vector<Expanded> ReadKeys()
{
    std::vector<Expanded> out;
    for (const auto &k : StationConfigKeys()) {
        if (k.Use == ckuWrittenOnly)
            continue;
        // A row with a section range is expanded with its last number, another with 2. The same
        // number goes to DefaultOf, so name and default agree: Scale<n> becomes Scale5, and its
        // SclId_DB gets the default 5.
        const int n = k.SectionFirst > 0 ? k.SectionLast : 2;
        out.push_back({&k, ExpandConfigName(k.Section, n), ExpandConfigName(k.Key, 3, 4, 77), DefaultOf(k, n)});
    }
    return out;
}

// Passes the expected value as the default. A key missing from the second store would therefore
// still compare equal here, which is why the round-trip test also compares element counts.
QVariant ReadAs(TConfig &c, const Expanded &e)
{
    switch (e.info->ValueType) {
    case cvtInteger: return c.ReadInteger(e.section, e.key, e.value.toInt());
    case cvtBoolean: return c.ReadBool(e.section, e.key, e.value.toBool());
    case cvtFloat: return c.ReadFloat(e.section, e.key, e.value.toDouble());
    default: return c.ReadString(e.section, e.key, e.value.toString());
    }
}

} // namespace

TEST(ConfigKeys, TableIsConsistent)
{
    const auto &keys = StationConfigKeys();
    EXPECT_EQ(keys.size(), 525u);
    QSet<QString> seen;
    QSet<QString> sections;
    for (const auto &k : keys) {
        // Names are folded to lower case because the store finds them without regard to case. The
        // bar keeps "A" + "BC" apart from "AB" + "C".
        const QString id = (QString::fromLatin1(k.Section) + QLatin1Char('|') + QString::fromLatin1(k.Key)).toLower();
        EXPECT_FALSE(seen.contains(id)) << k.Section << " " << k.Key;
        seen.insert(id);
        sections.insert(QString::fromLatin1(k.Section));
        EXPECT_TRUE(k.ValueType == cvtInteger || k.ValueType == cvtBoolean || k.ValueType == cvtString
                    || k.ValueType == cvtFloat);
        // ReadKeys relies on this: having skipped the write-only rows, it can expect a default for
        // each row left.
        EXPECT_EQ(k.DefaultKind == cdkNone, k.Use == ckuWrittenOnly) << k.Section << " " << k.Key;
        EXPECT_LE(k.SectionFirst, k.SectionLast);
    }
    EXPECT_EQ(sections.size(), 35);
    // A few that other programs and the database rely on.
    auto find = [&](const char *s, const char *key) -> const TConfigKeyInfo * {
        for (const auto &k : keys)
            if (qstrcmp(k.Section, s) == 0 && qstrcmp(k.Key, key) == 0)
                return &k;
        return nullptr;
    };
    ASSERT_NE(find("Params", "lang"), nullptr);
    EXPECT_STREQ(find("Params", "lang")->Default, "english");
    EXPECT_EQ(find("Scale<n>", "MinMassValue2Weighing")->ValueType, cvtFloat);
    EXPECT_STREQ(find("Scale<n>", "MinMassValue2Weighing")->Default, "-100000");
    EXPECT_EQ(find("Scale<n>", "SclId_DB")->DefaultKind, cdkScaleNumber);
    EXPECT_EQ(find("DataBase", "Pass")->DefaultKind, cdkDbPass);
    EXPECT_STREQ(find("DataBase", "ServerIP")->Default, "127.0.0.1");
    EXPECT_EQ(find("Tab<n>", "IsSubTab")->SectionFirst, 3);
    EXPECT_EQ(find("Camera", "RefreshTime")->Use, ckuNeverWritten);
    EXPECT_STREQ(find("TrafficLightMod_<n>", "EthernetPort")->Default, "502");
    EXPECT_EQ(ExpandConfigName("SclPrt", 1), QStringLiteral("SclPrt"));
    EXPECT_EQ(ExpandConfigName("InS<n>_<m>", 2, 5), QStringLiteral("InS2_5"));
}

// A station started on an empty ini file: every read adds its key with its
// default, the first save writes them all, and they read back the same.
TEST(ConfigKeys, EveryDefaultSurvivesAutoCreateSaveAndLoad)
{
    vyktest::TempStation station;
    const TFormatSettings saved = FormatSettings();
    for (const TFormatSettings &fs : {TFormatSettings::Polish(), TFormatSettings::English()}) {
        FormatSettings() = fs;
        const QString file = StationConfigFile();
        QDir().mkpath(QFileInfo(file).absolutePath());
        {
            QFile f(file);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            // A file of nothing but the UTF-8 mark, so each element counted later came from a
            // read. Truncating also drops the first round's lines, which hold Polish decimal
            // commas.
            f.write("\xEF\xBB\xBF");
        }
        const std::vector<Expanded> keys = ReadKeys();
        TConfig c;
        c.SetFileName(file);
        ASSERT_TRUE(c.Load());
        for (const auto &e : keys)
            EXPECT_EQ(ReadAs(c, e), e.value) << e.section.toStdString() << " " << e.key.toStdString();
        EXPECT_EQ(c.Elements().Count(), int(keys.size()));
        ASSERT_TRUE(c.Save());
        const QByteArray first = [&] {
            QFile f(file);
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        }();
        EXPECT_TRUE(first.contains("[Scale5]\r\nMinMassValue2Weighing=-100000\r\n"));
        EXPECT_TRUE(first.contains("\r\nlang=english\r\n"));

        TConfig back;
        back.SetFileName(file);
        back.AutoCreate = false;
        ASSERT_TRUE(back.Load());
        EXPECT_EQ(back.Elements().Count(), int(keys.size()));
        for (const auto &e : keys) {
            const QVariant v = ReadAs(back, e);
            // The value has passed through decimal text, so its last bits may differ. For one
            // counted in days, 1e-9 is about 86 microseconds.
            if (e.info->ValueType == cvtFloat)
                EXPECT_NEAR(v.toDouble(), e.value.toDouble(), 1e-9) << e.key.toStdString();
            else
                EXPECT_EQ(v, e.value) << e.section.toStdString() << " " << e.key.toStdString();
        }
        // Saving what was loaded changes nothing.
        ASSERT_TRUE(back.Save());
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), first);
    }
    FormatSettings() = saved;
}
