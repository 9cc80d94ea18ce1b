#include "core/vykPlatform.h"
#include "support/TestFolders.h"

#include <gtest/gtest.h>

TEST(DelphiDateTime, KnownValuesBothWays)
{
    struct Case { QDateTime dt; double value; } cases[] = {
        {QDateTime(QDate(1899, 12, 30), QTime(0, 0)), 0.0},
        {QDateTime(QDate(1900, 1, 1), QTime(12, 0)), 2.5},
        {QDateTime(QDate(1970, 1, 1), QTime(0, 0)), 25569.0},
        {QDateTime(QDate(2026, 12, 18), QTime(18, 0)), 46374.75},
        {QDateTime(QDate(1899, 12, 29), QTime(6, 0)), -1.25},
    };
    for (const auto &c : cases) {
        EXPECT_DOUBLE_EQ(QDateTimeToDelphi(c.dt), c.value) << c.dt.toString(Qt::ISODate).toStdString();
        EXPECT_EQ(DelphiToQDateTime(c.value), c.dt) << c.value;
    }
    EXPECT_FALSE(DelphiToQDateTime(1e300).isValid());
}

TEST(RegionalFormat, PolishDefaultsAndRoundTrip)
{
    const TFormatSettings pl;
    EXPECT_EQ(FormatFloatRegional(12.5, pl), QStringLiteral("12,5"));
    EXPECT_EQ(FormatFloatRegional(-100000.0, pl), QStringLiteral("-100000"));
    EXPECT_EQ(FormatFloatRegional(0.1 + 0.2, pl), QStringLiteral("0,3"));
    bool ok = false;
    EXPECT_DOUBLE_EQ(ParseFloatRegional(QStringLiteral("12,5"), 0, pl, &ok), 12.5);
    EXPECT_TRUE(ok);
    EXPECT_DOUBLE_EQ(ParseFloatRegional(QStringLiteral("12.5"), 0, pl, &ok), 12.5);
    EXPECT_DOUBLE_EQ(ParseFloatRegional(QStringLiteral("abc"), 7, pl, &ok), 7);
    EXPECT_FALSE(ok);
    const QDateTime dt(QDate(2026, 3, 4), QTime(5, 6, 7));
    EXPECT_EQ(ParseDateTimeRegional(FormatDateTimeRegional(dt, pl), QDateTime(), pl), dt);
    const TFormatSettings en = TFormatSettings::English();
    EXPECT_EQ(FormatFloatRegional(12.5, en), QStringLiteral("12.5"));
}

TEST(CodePages, Windows1250PolishLetters)
{
    const QString text = QStringLiteral("Zażółć gęślą jaźń ĄĆĘŁŃÓŚŹŻ");
    const QByteArray ansi = ToAnsi(text);
    EXPECT_EQ(ansi.size(), text.size());
    EXPECT_EQ(static_cast<unsigned char>(ToAnsi(QStringLiteral("ą"))[0]), 0xB9);
    EXPECT_EQ(FromAnsi(ansi), text);
    // A character outside the code page becomes "?".
    EXPECT_EQ(ToAnsi(QStringLiteral("a€b日c")), QByteArray("a\x80" "b?c"));
}

TEST(Folders, CommonAppDataFollowsTheEnvironment)
{
    vyktest::TempStation station;
    EXPECT_EQ(CommonAppDataFolder(), station.commonAppData());
    EXPECT_EQ(StationConfigFile(), station.commonAppData() + QStringLiteral("/Orvel/Vyk/config/conf.ini"));
    EXPECT_TRUE(SystemTempFolder().endsWith('/'));
    EXPECT_EQ(JoinPath("/a", "b\\c.ini"), QStringLiteral("/a/b/c.ini"));
}
