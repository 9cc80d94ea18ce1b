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

// A text read in a regional date or time format gives what Qt's own reading in that
// format gives, whatever separators the text and the format hold.
TEST(RegionalFormat, DatesAndTimesReadAsQtReadsThem)
{
    const QStringList texts = {QStringLiteral("12:30:00"), QStringLiteral("12:30"), QStringLiteral("9:05"),
                               QStringLiteral("12.30.00"), QStringLiteral("1230"), QStringLiteral(" 07:15:59 "),
                               QStringLiteral("2024-01-05"), QStringLiteral("05.01.2024"), QStringLiteral("5/1/24"),
                               QStringLiteral("T12:30"), QStringLiteral("COM1"), QStringLiteral("C:\\Vyk"),
                               QString(), QStringLiteral("10:61"), QStringLiteral("2024-13-01")};
    const QStringList timeFormats = {QStringLiteral("HH:mm:ss"), QStringLiteral("H:mm"), QStringLiteral("HH.mm"),
                                     QStringLiteral("'T'HH:mm"), QStringLiteral("hh:mm AP")};
    const QStringList dateFormats = {QStringLiteral("yyyy-MM-dd"), QStringLiteral("dd.MM.yyyy"),
                                     QStringLiteral("d/M/yy"), QStringLiteral("yyyyMMdd")};
    for (const QString &text : texts) {
        SCOPED_TRACE(text.toStdString());
        for (const QString &f : timeFormats) {
            TFormatSettings fs;
            fs.LongTimeFormat = fs.ShortTimeFormat = f;
            EXPECT_EQ(ParseTimeRegional(text, QTime(), fs), QTime::fromString(text.trimmed(), f)) << f.toStdString();
        }
        for (const QString &f : dateFormats) {
            TFormatSettings fs;
            fs.ShortDateFormat = f;
            EXPECT_EQ(ParseDateRegional(text, QDate(), fs), QDate::fromString(text.trimmed(), f)) << f.toStdString();
        }
    }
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
