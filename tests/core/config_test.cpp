/*
 * Exercises the settings store TConfig and the program-wide AppConfig on real files in a temporary
 * station folder. The fixture tests put bytes down with WriteBytes, open a store with OpenStore
 * and compare the bytes after Save, so line order, CR LF and the BOM are part of what is checked.
 * Load fills the store's elements, reads may add missing keys to them, and Save merges them into
 * the file as it stands at that moment. The regional format is process-wide and decides how
 * numbers and dates are recognised and written. The tests that open AppConfig free it again, as
 * another test expects the pointer to be null.
 */
#include "core/uEncryptStr.h"
#include "core/vykConfig.h"
#include "core/vykConfigBeside.h"
#include "core/vykPlatform.h"
#include "support/TestFolders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <cerrno>
#include <cmath>
#include <csignal>
#include <cstring>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A file that cannot be opened and an empty one both give an empty array, so a test that cares
// whether the file exists has to ask QFileInfo::exists.
QByteArray ReadBytes(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray();
    return f.readAll();
}

// Creates the folder when needed and replaces the whole content. The ASSERT macros return from the
// function they stand in, which is why this one is void: a failure ends the helper and marks the
// test failed, but the calling test runs on.
void WriteBytes(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

// The station file under the temporary common data folder, and the regional
// format put back after every test.
class ConfigTest : public ::testing::Test
{
protected:
    // Makes the folder but not the settings file. A test therefore starts with no file, and has to
    // write or save one before it calls OpenStore with loading on.
    void SetUp() override
    {
        m_savedFormat = FormatSettings();
        FormatSettings() = TFormatSettings::Polish();
        m_file = StationConfigFile();
        QDir().mkpath(QFileInfo(m_file).absolutePath());
    }
    void TearDown() override { FormatSettings() = m_savedFormat; }

    // A store as the main window sets it up at start-up.
    std::unique_ptr<TConfig> OpenStore(bool load = true)
    {
        // AutoSave off keeps writes in memory until Save, and AutoCreate on lets a read of a
        // missing key add it, which the element counts in the tests depend on. Without load the
        // file is not read, so the store starts empty.
        auto c = std::make_unique<TConfig>();
        c->SetFileName(m_file);
        c->SetConfigType(ctIni);
        c->Path = m_file;
        c->SetAutoSave(false);
        c->AutoCreate = true;
        if (load) {
            // A failed load marks the test as failed, yet the store is still handed back, so the
            // caller does not get a null pointer.
            EXPECT_TRUE(c->Load()) << c->LastError().toStdString();
        }
        return c;
    }

    // Constructed with the fixture, thus before SetUp asks for StationConfigFile, and destroyed
    // after TearDown has run.
    vyktest::TempStation m_station;
    QString m_file;
    TFormatSettings m_savedFormat;
};

// The UTF-8 byte order mark. A save puts it at the start of the file; a load also takes files that
// lack it.
const QByteArray kBom("\xEF\xBB\xBF");

// A file as an installer or an engineer leaves it: no BOM, LF and CR LF mixed,
// odd case, blanks, comments, repeated sections.
const QByteArray kHandWritten = "; station settings\n"
                                "orphan=before any section\n"
                                "[params]\n"
                                "  LANG = polish  \n"
                                "; a comment inside\r\n"
                                "MassUnitIdx=2\n"
                                "\n"
                                "Code=0012\n"
                                "Ratio=1,50\n"
                                "RatioDot=1.50\n"
                                "Start=12:30\n"
                                "When=2026-12-18 08:15:00\n"
                                "Day=2026-12-18\n"
                                "Big=12345678901234567890\n"
                                "Plus=+5\n"
                                "Eq=b=c\n"
                                "Flag=1\n"
                                "Empty=\n"
                                "NoEquals\n"
                                "[Scale1]\n"
                                "Pass=r8UC\n"
                                "Com=/dev/ttyS0\n"
                                "[PARAMS]\r\n"
                                "Later=x\r\n";

} // namespace

TEST_F(ConfigTest, HandWrittenFileLoadsAsWritten)
{
    WriteBytes(m_file, kHandWritten);
    auto c = OpenStore();
    // The first [params] gives 14 keys, [Scale1] gives 2 and the later [PARAMS] adds one more to
    // the first section: 14 + 2 + 1 = 17. The line before any header is dropped, while NoEquals
    // counts as a key with an empty text.
    EXPECT_EQ(c->Elements().Count(), 17);
    EXPECT_EQ(c->Elements().Find(QStringLiteral("Params"), QStringLiteral("orphan")), nullptr);

    // The types are guessed from the text alone, under the Polish format. A text whose form a
    // number would lose stays a string, as 0012 does, and a whole number too large for an int
    // becomes a float, as Big does.
    struct Case { const char *key; quint8 type; const char *text; } cases[] = {
        {"lang", cvtString, "polish"},
        {"MassUnitIdx", cvtInteger, "2"},
        {"Code", cvtString, "0012"},
        {"Ratio", cvtFloat, "1,50"},
        {"RatioDot", cvtString, "1.50"}, // not the regional separator
        {"Start", cvtTime, "12:30"},
        {"When", cvtDateTime, "2026-12-18 08:15:00"},
        {"Day", cvtDateTime, "2026-12-18"},
        {"Big", cvtFloat, "12345678901234567890"},
        {"Plus", cvtInteger, "+5"},
        {"Eq", cvtString, "b=c"},
        {"Flag", cvtInteger, "1"},
        {"Empty", cvtString, ""},
        {"NoEquals", cvtString, ""},
        {"Later", cvtString, "x"},
    };
    for (const auto &k : cases) {
        const QString key = QString::fromLatin1(k.key);
        const TConfigElement *e = c->Elements().Find(QStringLiteral("Params"), key);
        ASSERT_NE(e, nullptr) << k.key;
        EXPECT_EQ(e->ValueType, k.type) << k.key;
        EXPECT_EQ(e->Section, QStringLiteral("params")) << k.key; // the file's form, also for [PARAMS]
        // ReadString has to give the text of the file, not the converted value printed again: a
        // double cannot hold all the digits of Big, and the number 1.5 would come back without the
        // last zero of "1,50".
        EXPECT_EQ(c->ReadString(QStringLiteral("Params"), key, QStringLiteral("?")), QString::fromLatin1(k.text)) << k.key;
    }
    EXPECT_EQ(c->Elements().Find(QStringLiteral("params"), QStringLiteral("lang"))->Key, QStringLiteral("LANG"));
    EXPECT_EQ(c->ReadString(QStringLiteral("SCALE1"), QStringLiteral("pass"), QString()), QStringLiteral("r8UC"));
    EXPECT_EQ(c->ReadInteger(QStringLiteral("Params"), QStringLiteral("MassUnitIdx"), 0), 2);
    EXPECT_EQ(c->ReadInteger(QStringLiteral("Params"), QStringLiteral("Plus"), 0), 5);
    EXPECT_DOUBLE_EQ(c->ReadFloat(QStringLiteral("Params"), QStringLiteral("Ratio"), 9), 1.5);
    // The dot kept this value a string at load, yet a float read still converts it. The default 9
    // would show if it did not.
    EXPECT_DOUBLE_EQ(c->ReadFloat(QStringLiteral("Params"), QStringLiteral("RatioDot"), 9), 1.5);
    EXPECT_TRUE(c->ReadBool(QStringLiteral("Params"), QStringLiteral("Flag"), false));
    const TConfigElement *when = c->Elements().Find(QStringLiteral("Params"), QStringLiteral("When"));
    EXPECT_EQ(DelphiToQDateTime(when->AsDateTime()), QDateTime(QDate(2026, 12, 18), QTime(8, 15)));
    const TConfigElement *start = c->Elements().Find(QStringLiteral("Params"), QStringLiteral("Start"));
    // A time is a fraction of a day: 12:30 is 12.5 hours, so 12.5 / 24, about 0.5208.
    EXPECT_DOUBLE_EQ(start->AsTime(), 12.5 / 24.0);
    // Reading a missing key added it: the count grows by exactly that one.
    EXPECT_EQ(c->Elements().Count(), 17);
    c->ReadString(QStringLiteral("Params"), QStringLiteral("Missing"), QStringLiteral("d"));
    EXPECT_EQ(c->Elements().Count(), 18);
}

TEST_F(ConfigTest, UnchangedFileIsWrittenBackWithItsOwnTexts)
{
    WriteBytes(m_file, kHandWritten);
    auto c = OpenStore();
    ASSERT_TRUE(c->Save()) << c->LastError().toStdString();
    // An untouched element goes out as its own line trimmed at both ends, so "LANG = polish" keeps
    // its inner blanks and NoEquals gets no equals sign. Comments, blank lines and the orphan line
    // do not come back, Later moves up into the first [params], and a blank line closes each
    // section.
    const QByteArray expected = kBom
        + "[params]\r\n"
          "LANG = polish\r\n"
          "MassUnitIdx=2\r\n"
          "Code=0012\r\n"
          "Ratio=1,50\r\n"
          "RatioDot=1.50\r\n"
          "Start=12:30\r\n"
          "When=2026-12-18 08:15:00\r\n"
          "Day=2026-12-18\r\n"
          "Big=12345678901234567890\r\n"
          "Plus=+5\r\n"
          "Eq=b=c\r\n"
          "Flag=1\r\n"
          "Empty=\r\n"
          "NoEquals\r\n"
          "Later=x\r\n"
          "\r\n"
          "[Scale1]\r\n"
          "Pass=r8UC\r\n"
          "Com=/dev/ttyS0\r\n"
          "\r\n";
    EXPECT_EQ(ReadBytes(m_file), expected);
    // A second round changes nothing more.
    auto again = OpenStore();
    // The file is now in the store's own form, so a load and save have to reproduce it exactly;
    // otherwise the file would drift a little with each run of the program.
    ASSERT_TRUE(again->Save());
    EXPECT_EQ(ReadBytes(m_file), expected);
}

TEST_F(ConfigTest, ChangedSettingTakesTheCallersKeyForm)
{
    WriteBytes(m_file, kHandWritten);
    auto c = OpenStore();
    c->WriteString(QStringLiteral("Params"), QStringLiteral("lang"), QStringLiteral("Polish"));
    c->WriteFloat(QStringLiteral("PARAMS"), QStringLiteral("ratio"), 2.25);
    c->WriteString(QStringLiteral("Params"), QStringLiteral("NoEquals"), QStringLiteral("now set"));
    ASSERT_TRUE(c->Save());
    const QByteArray bytes = ReadBytes(m_file);
    // A write replaces the original line, so the blanks around the equals sign go and the key
    // takes the caller's spelling, while the header keeps the file's [params]. The float 2.25 gets
    // the Polish comma, and MassUnitIdx, not written to, keeps its line.
    EXPECT_TRUE(bytes.startsWith(kBom + "[params]\r\nlang=Polish\r\nMassUnitIdx=2\r\nCode=0012\r\nratio=2,25\r\n"));
    EXPECT_TRUE(bytes.contains("\r\nNoEquals=now set\r\nLater=x\r\n\r\n[Scale1]\r\n"));
    EXPECT_FALSE(bytes.contains("[PARAMS]"));
}

TEST_F(ConfigTest, SaveWritesTheExpectedBytes)
{
    // Nothing is loaded and there is no file to merge with, so the saved bytes come from the
    // writes alone, with sections and keys in the order of their first write.
    auto c = OpenStore(false);
    c->WriteString(QStringLiteral("Params"), QStringLiteral("lang"), QStringLiteral("Polish"));
    c->WriteInteger(QStringLiteral("Params"), QStringLiteral("MassUnitIdx"), -3);
    c->WriteBool(QStringLiteral("Params"), QStringLiteral("UpperLtr"), true);
    c->WriteBool(QStringLiteral("Params"), QStringLiteral("GateIsActive"), false);
    c->WriteFloat(QStringLiteral("Scale1"), QStringLiteral("MinMassValue2Weighing"), -100000.0);
    c->WriteFloat(QStringLiteral("Scale1"), QStringLiteral("Ratio"), 12.5);
    c->WriteString(QStringLiteral("TabKln"), QStringLiteral("Name"), QStringLiteral("Kontrahenci ąęłśżźćńó"));
    // The scrambled text is stored like any other string. With default parameters the result is
    // the same on each run, which lets the expected bytes spell it out.
    c->WriteString(QStringLiteral("DataBase"), QStringLiteral("User"), TEncryptStr::Encrypt(QByteArray("SYSDBA"), TScrambleParams()));
    c->WriteInteger(QStringLiteral("params"), QStringLiteral("MASSUNITIDX"), 4); // same setting, new form
    ASSERT_TRUE(c->Save()) << c->LastError().toStdString();
    // The later write renamed the element, not its place: the section header
    // comes from the first write, the line takes the last form of the key.
    const QByteArray expected = kBom
        + "[Params]\r\n"
          "lang=Polish\r\n"
          "MASSUNITIDX=4\r\n"
          "UpperLtr=1\r\n"
          "GateIsActive=0\r\n"
          "\r\n"
          "[Scale1]\r\n"
          "MinMassValue2Weighing=-100000\r\n"
          "Ratio=12,5\r\n"
          "\r\n"
          "[TabKln]\r\n"
          "Name=Kontrahenci \xC4\x85\xC4\x99\xC5\x82\xC5\x9B\xC5\xBC\xC5\xBA\xC4\x87\xC5\x84\xC3\xB3\r\n"
          "\r\n"
          "[DataBase]\r\n"
          "User=54QA4Wtj\r\n"
          "\r\n";
    EXPECT_EQ(ReadBytes(m_file), expected);
}

TEST_F(ConfigTest, WrittenValuesReadBackTheSame)
{
    FormatSettings() = TFormatSettings::English();
    for (const TFormatSettings &fs : {TFormatSettings::Polish(), TFormatSettings::English()}) {
        FormatSettings() = fs;
        // Save merges with the file it finds, so the Polish round's file has to go first.
        // Otherwise its lines would take part in the English round.
        QFile::remove(m_file);
        {
            auto c = OpenStore(false);
            c->WriteInteger(QStringLiteral("S"), QStringLiteral("Int"), -42);
            c->WriteInteger(QStringLiteral("S"), QStringLiteral("Zero"), 0);
            c->WriteInteger(QStringLiteral("S"), QStringLiteral("Max"), 2147483647);
            c->WriteBool(QStringLiteral("S"), QStringLiteral("Yes"), true);
            c->WriteBool(QStringLiteral("S"), QStringLiteral("No"), false);
            c->WriteFloat(QStringLiteral("S"), QStringLiteral("F"), -1234.0625);
            c->WriteFloat(QStringLiteral("S"), QStringLiteral("Small"), 0.001);
            c->WriteFloat(QStringLiteral("S"), QStringLiteral("Now"), 46374.3456789);
            c->WriteString(QStringLiteral("S"), QStringLiteral("Text"), QStringLiteral("Zażółć = gęślą"));
            c->WriteString(QStringLiteral("S"), QStringLiteral("Lead"), QStringLiteral("0012"));
            // The file does not record types, so the next load takes this text for an integer.
            // ReadString must still give it back as "1".
            c->WriteString(QStringLiteral("S"), QStringLiteral("Digits"), QStringLiteral("1"));
            c->WriteString(QStringLiteral("S"), QStringLiteral("Empty"), QString());
            c->WriteString(QStringLiteral("S"), QStringLiteral("Ip"), QStringLiteral("192.168.1.10"));
            c->WriteDateTime(QStringLiteral("S"), QStringLiteral("When"), QDateTime(QDate(2026, 12, 18), QTime(6, 0)));
            ASSERT_TRUE(c->Save());
        }
        auto c = OpenStore();
        const QString s = QStringLiteral("S");
        EXPECT_EQ(c->ReadInteger(s, QStringLiteral("Int"), 0), -42);
        // Here and in the reads around it the default differs from the stored value, so a read
        // that fell back on its default would be noticed.
        EXPECT_EQ(c->ReadInteger(s, QStringLiteral("Zero"), 7), 0);
        EXPECT_EQ(c->ReadInteger(s, QStringLiteral("Max"), 0), 2147483647);
        EXPECT_TRUE(c->ReadBool(s, QStringLiteral("Yes"), false));
        EXPECT_FALSE(c->ReadBool(s, QStringLiteral("No"), true));
        EXPECT_DOUBLE_EQ(c->ReadFloat(s, QStringLiteral("F"), 0), -1234.0625);
        EXPECT_DOUBLE_EQ(c->ReadFloat(s, QStringLiteral("Small"), 0), 0.001);
        EXPECT_DOUBLE_EQ(c->ReadFloat(s, QStringLiteral("Now"), 0), 46374.3456789);
        EXPECT_EQ(c->ReadString(s, QStringLiteral("Text"), QString()), QStringLiteral("Zażółć = gęślą"));
        EXPECT_EQ(c->ReadString(s, QStringLiteral("Lead"), QString()), QStringLiteral("0012"));
        EXPECT_EQ(c->ReadString(s, QStringLiteral("Digits"), QString()), QStringLiteral("1"));
        // An empty text in the file is a value: the key is present, so the caller's default is not
        // used.
        EXPECT_EQ(c->ReadString(s, QStringLiteral("Empty"), QStringLiteral("default")), QString());
        EXPECT_EQ(c->ReadString(s, QStringLiteral("Ip"), QString()), QStringLiteral("192.168.1.10"));
        EXPECT_EQ(c->ReadDateTime(s, QStringLiteral("When"), QDateTime()), QDateTime(QDate(2026, 12, 18), QTime(6, 0)));
        EXPECT_EQ(c->Elements().Count(), 14); // nothing was missing
    }
}

TEST_F(ConfigTest, TypeGuessFollowsTheRegionalFormat)
{
    // Each text is tried under both formats. The decimal separator decides between float and
    // string, so "1,000" is a float in Polish and a string in English, where the comma is not
    // taken for digit grouping either. 2147483648 is one past the largest int and turns into a
    // float. A lone 0 is an integer, but 00 and 0123 stay strings, and so do nan and inf, which
    // many number parsers accept.
    struct Case { const char *text; quint8 polish; quint8 english; } cases[] = {
        {"0", cvtInteger, cvtInteger},
        {"1", cvtInteger, cvtInteger},
        {"0123", cvtString, cvtString},
        {"00", cvtString, cvtString},
        {"0,5", cvtFloat, cvtString},
        {"0.5", cvtString, cvtFloat},
        {"123", cvtInteger, cvtInteger},
        {"-20", cvtInteger, cvtInteger},
        {"2147483648", cvtFloat, cvtFloat},
        {"12:30", cvtTime, cvtTime},
        {"12:30:15", cvtTime, cvtTime},
        {"9:30", cvtTime, cvtTime},
        {"09:30", cvtString, cvtString}, // leading zero: kept as a code
        {"24:00", cvtString, cvtString},
        {"2026-12-18", cvtDateTime, cvtString},
        {"18/12/2026", cvtString, cvtDateTime},
        {"1,000", cvtFloat, cvtString},
        {"127.0.0.1", cvtString, cvtString},
        {"graphic", cvtString, cvtString},
        {"", cvtString, cvtString},
        {"nan", cvtString, cvtString},
        {"inf", cvtString, cvtString},
        {"54QA4Wtj", cvtString, cvtString},
    };
    for (const auto &k : cases) {
        const QString t = QString::fromLatin1(k.text);
        // The format is handed in as an argument here, so the process-wide FormatSettings plays no
        // part in the expected types.
        EXPECT_EQ(GuessConfigValueType(t, nullptr, TFormatSettings::Polish()), k.polish) << k.text;
        EXPECT_EQ(GuessConfigValueType(t, nullptr, TFormatSettings::English()), k.english) << k.text;
    }
}

TEST_F(ConfigTest, ReadsConvertOrGiveTheDefault)
{
    WriteBytes(m_file, "[A]\r\nText=abc\r\nZero=0\r\nOne=1\r\nHalfComma=0,5\r\nHalfDot=0.5\r\nTrue=true\r\n"
                       "Lang=\r\nMass=50,5\r\nHuge=99999999999\r\n");
    for (const TFormatSettings &fs : {TFormatSettings::Polish(), TFormatSettings::English()}) {
        FormatSettings() = fs;
        auto c = OpenStore();
        const QString a = QStringLiteral("A");
        // For text that does not convert, integer and boolean reads fall back on the caller's
        // default. The two ReadBool calls with opposite defaults show that it is the default that
        // comes back and not a fixed answer. A float read gives 0 instead.
        EXPECT_EQ(c->ReadInteger(a, QStringLiteral("Text"), 77), 77);
        EXPECT_DOUBLE_EQ(c->ReadFloat(a, QStringLiteral("Text"), 77), 0.0); // not its default
        EXPECT_TRUE(c->ReadBool(a, QStringLiteral("Text"), true));
        EXPECT_FALSE(c->ReadBool(a, QStringLiteral("Text"), false));
        EXPECT_FALSE(c->ReadBool(a, QStringLiteral("Zero"), true));
        EXPECT_TRUE(c->ReadBool(a, QStringLiteral("One"), false));
        EXPECT_TRUE(c->ReadBool(a, QStringLiteral("True"), false));
        // Both separators have to be understood under either format, so that a file written under
        // one regional setting keeps its values when the setting changes.
        EXPECT_DOUBLE_EQ(c->ReadFloat(a, QStringLiteral("HalfComma"), 9), 0.5);
        EXPECT_DOUBLE_EQ(c->ReadFloat(a, QStringLiteral("HalfDot"), 9), 0.5);
        EXPECT_EQ(c->ReadString(a, QStringLiteral("Lang"), QStringLiteral("english")), QString());
        EXPECT_EQ(c->ReadString(a, QStringLiteral("Zero"), QString()), QStringLiteral("0"));
        EXPECT_EQ(c->ReadInteger(a, QStringLiteral("Huge"), 3), 3); // out of range
        // A key whose text does not convert is still present, so AutoCreate must not add a second
        // one. The nine are the keys of the file.
        EXPECT_EQ(c->Elements().Count(), 9); // nothing added
    }
    // Under the Polish format "50,5" loads as a float. It lies midway between 50 and 51 and goes
    // to the even one, 50; rounding away from zero would give 51.
    FormatSettings() = TFormatSettings::Polish();
    auto c = OpenStore();
    EXPECT_EQ(c->ReadInteger(QStringLiteral("A"), QStringLiteral("Mass"), 0), 50); // rounds half to even
}

TEST_F(ConfigTest, AutoCreateAddsExactlyTheMissingKeys)
{
    WriteBytes(m_file, kBom + "[Params]\r\nlang=Polish\r\nUnknownToProgram=keep me\r\n\r\n[Scale1]\r\nActive=1\r\n\r\n");
    {
        auto c = OpenStore();
        // With AutoCreate off the read hands back its default and leaves the three loaded elements
        // alone. The same read further down, with AutoCreate on, adds the key.
        c->AutoCreate = false;
        EXPECT_EQ(c->ReadInteger(QStringLiteral("Scale1"), QStringLiteral("Load"), 50), 50);
        EXPECT_EQ(c->Elements().Count(), 3);
        c->AutoCreate = true;
        EXPECT_EQ(c->ReadString(QStringLiteral("params"), QStringLiteral("LANG"), QStringLiteral("english")), QStringLiteral("Polish"));
        EXPECT_TRUE(c->ReadBool(QStringLiteral("Scale1"), QStringLiteral("Active"), false));
        EXPECT_EQ(c->ReadInteger(QStringLiteral("Scale1"), QStringLiteral("Load"), 50), 50);
        // The key was added with 50 by the read before, so the new default 51 is ignored, and the
        // other spelling "load" finds the same element instead of adding one.
        EXPECT_EQ(c->ReadInteger(QStringLiteral("Scale1"), QStringLiteral("load"), 51), 50); // now present
        EXPECT_DOUBLE_EQ(c->ReadFloat(QStringLiteral("Scale1"), QStringLiteral("MinMassValue2Weighing"), -100000.0), -100000.0);
        EXPECT_EQ(c->ReadString(QStringLiteral("DataBase"), QStringLiteral("ServerIP"), QStringLiteral("127.0.0.1")), QStringLiteral("127.0.0.1"));
        EXPECT_TRUE(c->ReadBool(QStringLiteral("DataBase"), QStringLiteral("Local"), true));
        EXPECT_EQ(c->ReadInteger(QStringLiteral("Params"), QStringLiteral("WarningDays"), 1), 1);
        // Three were loaded, and the reads added Load, MinMassValue2Weighing, ServerIP, Local and
        // WarningDays: 3 + 5 = 8.
        EXPECT_EQ(c->Elements().Count(), 8);
        ASSERT_TRUE(c->Save());
    }
    // A new key goes to the end of its own section, so WarningDays stands under [Params] although
    // it was read last, and a new section goes to the end of the file. A key that no read asked
    // for is kept.
    const QByteArray expected = kBom
        + "[Params]\r\nlang=Polish\r\nUnknownToProgram=keep me\r\nWarningDays=1\r\n\r\n"
          "[Scale1]\r\nActive=1\r\nLoad=50\r\nMinMassValue2Weighing=-100000\r\n\r\n"
          "[DataBase]\r\nServerIP=127.0.0.1\r\nLocal=1\r\n\r\n";
    EXPECT_EQ(ReadBytes(m_file), expected);
}

TEST_F(ConfigTest, SaveKeepsWhatAnotherProgramAddedAndDropsStaleRepeats)
{
    WriteBytes(m_file, kBom + "[DataBase]\r\nServerIP=10.0.0.1\r\n\r\n");
    auto c = OpenStore();
    // The connection editor writes the same file meanwhile, and a hand edit
    // left the key twice: the later line would win on the next load.
    WriteBytes(m_file, kBom + "[DataBase]\r\nServerIP=10.0.0.1\r\nPathToDBFile=/srv/vyk.fdb\r\nserverip=10.9.9.9\r\n\r\n[Other]\r\nX=1\r\n\r\n");
    c->WriteString(QStringLiteral("DataBase"), QStringLiteral("ServerIP"), QStringLiteral("10.0.0.2"));
    ASSERT_TRUE(c->Save());
    EXPECT_EQ(ReadBytes(m_file), kBom + "[DataBase]\r\nServerIP=10.0.0.2\r\nPathToDBFile=/srv/vyk.fdb\r\n\r\n[Other]\r\nX=1\r\n\r\n");
    auto reread = OpenStore();
    EXPECT_EQ(reread->ReadString(QStringLiteral("DataBase"), QStringLiteral("ServerIP"), QString()), QStringLiteral("10.0.0.2"));
}

TEST_F(ConfigTest, LineBreaksAndUnusableNamesCannotBreakTheFile)
{
    auto c = OpenStore(false);
    // Each line break, CR LF or a lone LF, becomes the marker @vyk@. Written as it is, the text
    // would put a real [DataBase] header and a Pass line into the file, and the next load would
    // take them for settings.
    c->WriteString(QStringLiteral("AUTOMAT"), QStringLiteral("CntrlModBarcodeDesc"), QStringLiteral("line1\r\nline2\n[DataBase]\nPass=x"));
    // A key with a line break or an equals sign, a section with a closing bracket and a NaN value
    // are each refused without an exception: no element is added, so the count stays at the one
    // good write.
    c->WriteString(QStringLiteral("A"), QStringLiteral("bad\nkey"), QStringLiteral("v"));
    c->WriteString(QStringLiteral("A"), QStringLiteral("k=v"), QStringLiteral("v"));
    c->WriteString(QStringLiteral("A]"), QStringLiteral("k"), QStringLiteral("v"));
    c->WriteFloat(QStringLiteral("A"), QStringLiteral("nan"), std::nan(""));
    EXPECT_EQ(c->Elements().Count(), 1);
    ASSERT_TRUE(c->Save());
    EXPECT_EQ(ReadBytes(m_file), kBom + "[AUTOMAT]\r\nCntrlModBarcodeDesc=line1@vyk@line2@vyk@[DataBase]@vyk@Pass=x\r\n\r\n");
    auto reread = OpenStore();
    EXPECT_EQ(reread->Elements().Count(), 1);
}

TEST_F(ConfigTest, FailuresAreReportedAndKeepTheFile)
{
    auto c = std::make_unique<TConfig>();
    EXPECT_FALSE(c->Load()); // no file name
    c->SetFileName(m_station.path(QStringLiteral("absent/conf.ini")));
    EXPECT_FALSE(c->Load());
    EXPECT_FALSE(c->LastError().isEmpty());
    EXPECT_EQ(c->Elements().Count(), 0);
    // A failed load does not disable the store: the write still goes to memory. Save reports the
    // missing folder and does not create it.
    c->WriteInteger(QStringLiteral("A"), QStringLiteral("B"), 1);
    EXPECT_FALSE(c->Save()); // the folder does not exist
    EXPECT_FALSE(QFileInfo::exists(c->FileName()));
    // With AutoSave on a failing save is swallowed by the write.
    c->SetAutoSave(true);
    // The caller of a write gets no sign of the failed save, but the element has to carry the new
    // value all the same, as the read below shows.
    c->WriteInteger(QStringLiteral("A"), QStringLiteral("B"), 2);
    EXPECT_EQ(c->ReadInteger(QStringLiteral("A"), QStringLiteral("B"), 0), 2);

    // A directory in place of the file: load fails, save leaves it alone.
    auto d = std::make_unique<TConfig>();
    d->SetFileName(m_station.root());
    EXPECT_FALSE(d->Load());
    d->WriteInteger(QStringLiteral("A"), QStringLiteral("B"), 1);
    EXPECT_FALSE(d->Save());
    EXPECT_TRUE(QFileInfo(m_station.root()).isDir());

    // The registry kind has nothing to talk to; the XML kind does nothing.
    d->SetConfigType(ctXml);
    // The file name is still the directory on which the ini kind has just failed. That both calls
    // now succeed shows that this kind does not try to read or write it.
    EXPECT_TRUE(d->Load());
    EXPECT_TRUE(d->Save());
}

// A save with nothing changed since the load (a value written again as it was is no
// change) leaves a file in the store's own form alone, but still takes in what
// another program wrote meanwhile, and a real change is written.
TEST_F(ConfigTest, ASaveWithoutChangesStillMergesAnotherProgramsWrite)
{
    {
        auto first = OpenStore(false);
        first->WriteInteger(QStringLiteral("Scale1"), QStringLiteral("MinMassValue2Weighing"), 0);
        first->WriteString(QStringLiteral("DataBase"), QStringLiteral("ServerIP"), QStringLiteral("10.0.0.1"));
        ASSERT_TRUE(first->Save());
    }
    const QByteArray own = kBom + "[Scale1]\r\nMinMassValue2Weighing=0\r\n\r\n[DataBase]\r\nServerIP=10.0.0.1\r\n\r\n";
    ASSERT_EQ(ReadBytes(m_file), own);
    auto c = OpenStore();
    // Taken after the load, so the counter is compared with the state that matches the file rather
    // than with zero.
    const quint64 loaded = c->Elements().Changes();
    // The load guessed an integer from the text 0 and this writes a float, yet both give the same
    // text in the file, so the counter must not move.
    c->WriteFloat(QStringLiteral("Scale1"), QStringLiteral("MinMassValue2Weighing"), 0.0);
    c->WriteString(QStringLiteral("DataBase"), QStringLiteral("ServerIP"), QStringLiteral("10.0.0.1"));
    EXPECT_EQ(c->Elements().Changes(), loaded);
    ASSERT_TRUE(c->Save());
    EXPECT_EQ(ReadBytes(m_file), own);

    // The connection editor writes the file meanwhile: the store's values stand, its
    // new key stays.
    WriteBytes(m_file, kBom + "[DataBase]\r\nServerIP=10.9.9.9\r\nPathToDBFile=/srv/vyk.fdb\r\n\r\n");
    // The store has no change of its own, but the file no longer matches it, so the save has to
    // write. The file's order leads: [DataBase] comes first with the store's address and the
    // foreign key, and [Scale1], which the other program dropped, is added again at the end.
    ASSERT_TRUE(c->Save());
    EXPECT_EQ(ReadBytes(m_file), kBom + "[DataBase]\r\nServerIP=10.0.0.1\r\nPathToDBFile=/srv/vyk.fdb\r\n\r\n"
                                        "[Scale1]\r\nMinMassValue2Weighing=0\r\n\r\n");
    c->WriteFloat(QStringLiteral("Scale1"), QStringLiteral("MinMassValue2Weighing"), 12.5);
    EXPECT_GT(c->Elements().Changes(), loaded);
    ASSERT_TRUE(c->Save());
    EXPECT_TRUE(ReadBytes(m_file).contains("MinMassValue2Weighing=12,5\r\n"));
}

// A store loaded for one section holds that section alone (in any case of its name,
// from every place it stands) and is never written back over the whole file.
TEST_F(ConfigTest, AOneSectionLoadHoldsThatSectionAndIsNotSaved)
{
    const QByteArray bytes = "[Params]\r\nlang=Polish\r\n[DATABASE]\r\nLocal=0\r\nServerIP=10.0.0.5\r\n"
                             "[Scale1]\r\nPort=3\r\n[database]\r\nPathToDBFile=/data/vyk.fdb\r\n";
    WriteBytes(m_file, bytes);
    auto c = std::make_unique<TConfig>();
    c->SetFileName(m_file);
    // Has to be set before Load, which keeps the elements of this section and passes over the rest
    // of the file.
    c->LoadOnlySection = QStringLiteral("DataBase");
    ASSERT_TRUE(c->Load()) << c->LastError().toStdString();
    // Local and ServerIP come from [DATABASE], PathToDBFile from the later [database]. A load that
    // stopped at the first matching header would find two.
    EXPECT_EQ(c->Elements().Count(), 3);
    // Without this the read of Params below could add an element that is not part of the loaded
    // section.
    c->AutoCreate = false;
    EXPECT_FALSE(c->ReadBool(QStringLiteral("DataBase"), QStringLiteral("Local"), true));
    EXPECT_EQ(c->ReadString(QStringLiteral("DataBase"), QStringLiteral("ServerIP"), QString()),
              QStringLiteral("10.0.0.5"));
    EXPECT_EQ(c->ReadString(QStringLiteral("DataBase"), QStringLiteral("PathToDBFile"), QString()),
              QStringLiteral("/data/vyk.fdb"));
    EXPECT_EQ(c->ReadString(QStringLiteral("Params"), QStringLiteral("lang"), QStringLiteral("none")),
              QStringLiteral("none"));
    // Gives the store a real change, so the refused save cannot be put down to there being nothing
    // to write.
    c->WriteInteger(QStringLiteral("DataBase"), QStringLiteral("Local"), 1);
    EXPECT_FALSE(c->Save());
    EXPECT_FALSE(c->LastError().isEmpty());
    EXPECT_EQ(ReadBytes(m_file), bytes);

    // The program's store read so for the early attach, then whole as ever.
    ASSERT_EQ(OpenAppConfig(nullptr, QStringLiteral("DataBase")), TAppConfigOpen::Ok);
    EXPECT_EQ(AppConfig->Elements().Count(), 3);
    ASSERT_EQ(OpenAppConfig(), TAppConfigOpen::Ok);
    // The second opening reads the whole file: the three database keys plus lang and Port. The
    // section limit of the first opening must not carry over.
    EXPECT_EQ(AppConfig->Elements().Count(), 5);
    FreeAppConfig();
}

// The file is never written in place: a save that cannot finish (the file size
// limit standing in for a full disk; a folder that cannot be written) fails with the
// system's own text, leaves the old file byte for byte and leaves no sibling behind.
// A save that finishes replaces the file whole, readable by its owner alone.
// The settings file holds the station's passwords (scrambled, not encrypted): a new
// file and one an installer left readable by everyone are both written 0600.
TEST_F(ConfigTest, TheSettingsFileIsWrittenForItsOwnerAlone)
{
    // Under this mask a newly created file would commonly end up as 0644, so the 0600 checked
    // below has to come from the save itself. The process-wide mask is put back at the end.
    const mode_t mask = ::umask(0022);
    QFile::remove(m_file);
    auto c = OpenStore(false);
    c->WriteString(QStringLiteral("DataBase"), QStringLiteral("Pass"), QStringLiteral("scrambled"));
    ASSERT_TRUE(c->Save()) << c->LastError().toStdString();
    struct stat st;
    ASSERT_EQ(::stat(QFile::encodeName(m_file).constData(), &st), 0);
    // st_mode also carries the file type; the mask leaves the permission bits with setuid, setgid
    // and sticky.
    EXPECT_EQ(st.st_mode & 07777, 0600u);
    // Plays the installer's file that everyone can read. The save must not copy the old file's
    // mode to the new one.
    ASSERT_EQ(::chmod(QFile::encodeName(m_file).constData(), 0644), 0);
    c->WriteString(QStringLiteral("DataBase"), QStringLiteral("Pass"), QStringLiteral("other"));
    ASSERT_TRUE(c->Save()) << c->LastError().toStdString();
    ASSERT_EQ(::stat(QFile::encodeName(m_file).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0600u);
    ::umask(mask);
}

TEST_F(ConfigTest, AnUnchangedPrivateFileIsLeftAsItIsAndAReadableOneIsStillMadePrivate)
{
    auto c = OpenStore(false);
    c->WriteString(QStringLiteral("DataBase"), QStringLiteral("Pass"), QStringLiteral("scrambled"));
    ASSERT_TRUE(c->Save()) << c->LastError().toStdString();
    const QByteArray path = QFile::encodeName(m_file);
    struct stat first;
    ASSERT_EQ(::stat(path.constData(), &first), 0);
    const QByteArray bytes = ReadBytes(m_file);

    // Nothing changed: the same file (not a new one renamed over it) with the same bytes.
    ASSERT_TRUE(c->Save()) << c->LastError().toStdString();
    struct stat again;
    ASSERT_EQ(::stat(path.constData(), &again), 0);
    // A file renamed over the old one would have another inode number, so an equal one shows that
    // the save did not replace the file.
    EXPECT_EQ(again.st_ino, first.st_ino);
    EXPECT_EQ(ReadBytes(m_file), bytes);

    // The same bytes readable by others are written anew, for the owner alone.
    ASSERT_EQ(::chmod(path.constData(), 0644), 0);
    // No element has changed and the bytes already match, so the mode 0644 is the one reason left
    // to write the file again. Skipping the save on equal content alone would leave it readable by
    // others.
    ASSERT_TRUE(c->Save()) << c->LastError().toStdString();
    ASSERT_EQ(::stat(path.constData(), &again), 0);
    EXPECT_EQ(again.st_mode & 07777, 0600u);
    EXPECT_EQ(ReadBytes(m_file), bytes);

    // A change is written.
    c->WriteString(QStringLiteral("DataBase"), QStringLiteral("Pass"), QStringLiteral("other"));
    ASSERT_TRUE(c->Save()) << c->LastError().toStdString();
    EXPECT_NE(ReadBytes(m_file), bytes);
    EXPECT_TRUE(ReadBytes(m_file).contains("Pass=other"));
}

TEST_F(ConfigTest, SaveReplacesTheFileWholeOrLeavesItUntouched)
{
    auto c = OpenStore(false);
    c->WriteString(QStringLiteral("Params"), QStringLiteral("lang"), QStringLiteral("Polish"));
    ASSERT_TRUE(c->Save()) << c->LastError().toStdString();
    // A mode that differs from 0600, so the check after the final save shows that the mode is set
    // anew and not taken over from the old file.
    ASSERT_EQ(::chmod(QFile::encodeName(m_file).constData(), 0640), 0);
    const QByteArray before = ReadBytes(m_file);
    const QString folder = QFileInfo(m_file).absolutePath();
    // Hidden files are listed too, so that a temporary file left behind under a dotted name would
    // show in the later comparisons.
    const QStringList entries = QDir(folder).entryList(QDir::Files | QDir::Hidden);

    // Makes the file far larger than the limit set below. A section takes at least 60 bytes (12
    // for the header line, 46 for the key line, 2 for the blank line), so 2000 of them come to
    // 120000 bytes or more against 4096.
    for (int i = 0; i < 2000; ++i)
        c->WriteString(QStringLiteral("Section%1").arg(i), QStringLiteral("Key"), QString(40, QLatin1Char('v')));
    {
        // Writes past 4 KiB fail with EFBIG, as a full disk fails them with ENOSPC.
        struct rlimit old;
        ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
        // By default SIGXFSZ ends the process when a write passes the size limit. With the signal
        // ignored, the write fails with EFBIG and Save can report it.
        const auto oldSignal = std::signal(SIGXFSZ, SIG_IGN);
        struct rlimit small = old;
        // Lowers the soft limit alone. The hard limit stays, so an ordinary user can raise the
        // soft one again afterwards.
        small.rlim_cur = 4096;
        ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
        // The result is kept and checked after the limit and the signal handler are back, so that
        // nothing the test framework writes meets the small limit.
        const bool saved = c->Save();
        ::setrlimit(RLIMIT_FSIZE, &old);
        std::signal(SIGXFSZ, oldSignal);
        EXPECT_FALSE(saved);
    }
    EXPECT_TRUE(c->LastError().contains(QString::fromLocal8Bit(std::strerror(EFBIG)))) << c->LastError().toStdString();
    EXPECT_TRUE(c->LastError().contains(m_file));
    EXPECT_EQ(ReadBytes(m_file), before);
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), entries);

    if (::geteuid() != 0) { // the superuser writes any folder
        // Takes away the right to create entries in the folder, while the file itself stays
        // writable for its owner. The save has to fail with EACCES and not fall back on writing
        // the old file in place.
        ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0555), 0);
        const bool saved = c->Save();
        ::chmod(QFile::encodeName(folder).constData(), 0755);
        EXPECT_FALSE(saved);
        EXPECT_TRUE(c->LastError().contains(QString::fromLocal8Bit(std::strerror(EACCES))))
            << c->LastError().toStdString();
        EXPECT_EQ(ReadBytes(m_file), before);
    }

    // The elements still hold the changes from before the failed saves, so the same store can save
    // them now without a new write.
    struct stat was;
    ASSERT_EQ(::stat(QFile::encodeName(m_file).constData(), &was), 0);
    ASSERT_TRUE(c->Save()) << c->LastError().toStdString();
    struct stat now;
    ASSERT_EQ(::stat(QFile::encodeName(m_file).constData(), &now), 0);
    EXPECT_NE(now.st_ino, was.st_ino); // a new file renamed over the old one
    EXPECT_EQ(now.st_mode & 07777, 0600u); // it holds passwords
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), entries);
    auto back = OpenStore();
    EXPECT_EQ(back->ReadString(QStringLiteral("Section1999"), QStringLiteral("Key"), QString()), QString(40, QLatin1Char('v')));
    EXPECT_EQ(back->ReadString(QStringLiteral("Params"), QStringLiteral("lang"), QString()), QStringLiteral("Polish"));

    // Through a link the file it points at is replaced; the link stays a link.
    const QString link = m_station.path(QStringLiteral("link.ini"));
    // Renaming a new file over the link's own path would turn the link into a plain file and leave
    // the real settings as they were, so Save has to work on the path the link leads to.
    ASSERT_TRUE(QFile::link(m_file, link));
    TConfig viaLink;
    viaLink.SetFileName(link);
    ASSERT_TRUE(viaLink.Load());
    viaLink.WriteInteger(QStringLiteral("Params"), QStringLiteral("ViaLink"), 7);
    ASSERT_TRUE(viaLink.Save()) << viaLink.LastError().toStdString();
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    // Reads through m_file and not through the link, which shows that the new value reached the
    // target.
    EXPECT_EQ(OpenStore()->ReadInteger(QStringLiteral("Params"), QStringLiteral("ViaLink"), 0), 7);
}

// Many sections, repeated sections and repeated keys keep their meaning through the
// indexed load and save: the first header's spelling, the last value of a key on
// load, one line per key after the save.
TEST_F(ConfigTest, LargeFileWithRepeatsRoundTrips)
{
    QByteArray file;
    for (int i = 0; i < 3000; ++i)
        file += "[S" + QByteArray::number(i) + "]\r\nA=" + QByteArray::number(i) + "\r\nB=x\r\n";
    // Repeats section S7 in another case, with two values for one key and one new key. The last
    // value, SEVEN, has to win over both 7 and seven.
    file += "[s7]\r\nA=seven\r\na=SEVEN\r\nC=new\r\n";
    WriteBytes(m_file, file);
    auto c = OpenStore();
    EXPECT_EQ(c->ReadString(QStringLiteral("S7"), QStringLiteral("A"), QString()), QStringLiteral("SEVEN"));
    EXPECT_EQ(c->ReadInteger(QStringLiteral("S2999"), QStringLiteral("A"), 0), 2999);
    ASSERT_TRUE(c->Save()) << c->LastError().toStdString();
    const QByteArray bytes = ReadBytes(m_file);
    // The merged key stays in the place of the first A but takes the spelling and value of its
    // last line, B follows untouched and C goes to the end of the section, ahead of [S8].
    EXPECT_TRUE(bytes.contains("[S7]\r\na=SEVEN\r\nB=x\r\nC=new\r\n\r\n[S8]\r\n")) << bytes.mid(bytes.indexOf("[S7]"), 60).constData();
    EXPECT_FALSE(bytes.contains("[s7]"));
    // There are 3000 headers, but the first one follows the BOM and not a line break, so the
    // pattern matches 2999 times. A second S7 header would make it 3000.
    EXPECT_EQ(bytes.count("\r\n["), 2999);
    auto back = OpenStore();
    // Two keys in each of the 3000 sections, plus the C that the repeated section added: 6001.
    EXPECT_EQ(back->Elements().Count(), 3000 * 2 + 1);
}

TEST_F(ConfigTest, AutoSaveWritesAtOnce)
{
    auto c = OpenStore(false);
    EXPECT_FALSE(QFileInfo::exists(m_file));
    c->WriteInteger(QStringLiteral("A"), QStringLiteral("B"), 1);
    EXPECT_FALSE(QFileInfo::exists(m_file)); // memory only
    c->SetAutoSave(true);
    // Switching AutoSave on was enough to write the element held in memory; no further write was
    // needed. From here on each write goes to the file by itself.
    EXPECT_EQ(ReadBytes(m_file), kBom + "[A]\r\nB=1\r\n\r\n");
    c->WriteString(QStringLiteral("A"), QStringLiteral("C"), QStringLiteral("x"));
    EXPECT_EQ(ReadBytes(m_file), kBom + "[A]\r\nB=1\r\nC=x\r\n\r\n");
}

TEST_F(ConfigTest, AnsiFileWithoutBomStillLoads)
{
    WriteBytes(m_file, ToAnsi(QStringLiteral("[TabKln]\r\nName=Kontrahenci ąęł\r\n")));
    auto c = OpenStore();
    EXPECT_EQ(c->ReadString(QStringLiteral("TabKln"), QStringLiteral("Name"), QString()), QStringLiteral("Kontrahenci ąęł"));
    // Also without a BOM, but in UTF-8: the bytes C4 85 must come out as the one letter ą. A
    // missing BOM therefore cannot by itself mean that the file is ANSI.
    WriteBytes(m_file, QByteArray("[TabKln]\nName=Kontrahenci \xC4\x85\n"));
    c = OpenStore();
    EXPECT_EQ(c->ReadString(QStringLiteral("TabKln"), QStringLiteral("Name"), QString()), QStringLiteral("Kontrahenci ą"));
}

TEST_F(ConfigTest, ValueKindsConvertLikeVariants)
{
    TConfigElements list;
    // The test holds on to the returned pointers while the list grows, so SetValue must not move
    // the elements it already has.
    TConfigElement *i = list.SetValue(QStringLiteral("S"), QStringLiteral("I"), cvtInteger, 7);
    TConfigElement *b = list.SetValue(QStringLiteral("S"), QStringLiteral("B"), cvtBoolean, true);
    TConfigElement *f = list.SetValue(QStringLiteral("S"), QStringLiteral("F"), cvtFloat, 2.5);
    TConfigElement *t = list.SetValue(QStringLiteral("S"), QStringLiteral("T"), cvtString, QStringLiteral("x"));
    EXPECT_EQ(i->AsString(), QStringLiteral("7"));
    EXPECT_EQ(b->AsString(), QStringLiteral("True"));
    // A boolean has two texts: True for display through AsString and 1 for the file. Mixing them
    // up would change what the saved file holds.
    EXPECT_EQ(b->IniText(), QStringLiteral("1"));
    EXPECT_EQ(b->AsInteger(), 1);
    EXPECT_EQ(f->AsString(), QStringLiteral("2,5"));
    // 2.5 lies midway between 2 and 3 and rounds to the even one, in line with the integer read of
    // 50,5 in the test of converting reads.
    EXPECT_EQ(f->AsInteger(), 2);
    EXPECT_TRUE(f->AsBoolean());
    // Text that is not a number throws for integer, boolean and date, while AsFloat gives 0
    // without an exception. The typed reads of TConfig show the same split: a default for the
    // first two, 0.0 for a float.
    EXPECT_THROW(t->AsInteger(), EConfigConvertError);
    EXPECT_THROW(t->AsBoolean(), EConfigConvertError);
    EXPECT_THROW(t->AsDateTime(), EConfigConvertError);
    EXPECT_THROW(b->AsDateTime(), EConfigConvertError);
    EXPECT_DOUBLE_EQ(t->AsFloat(), 0.0);
    // Positions count from 0 in the order of adding, so F, added third, is at 2. A name that is
    // not there gives -1.
    EXPECT_EQ(list.IndexOf(QStringLiteral("s"), QStringLiteral("f")), 2);
    EXPECT_EQ(list.IndexOf(QStringLiteral("S2"), QStringLiteral("F")), -1);
    // Case-insensitive also for Polish letters in names.
    list.SetValue(QStringLiteral("Żółw"), QStringLiteral("Łąka"), cvtInteger, 1);
    // The fifth element, so index 4. Folding ASCII letters alone would miss it, as Ż, ó, ł and ą
    // differ in case here.
    EXPECT_EQ(list.IndexOf(QStringLiteral("żÓŁW"), QStringLiteral("łĄKA")), 4);
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
}

TEST_F(ConfigTest, SplitKeyValue)
{
    struct Case { const char *line; bool ok; const char *key; const char *value; } cases[] = {
        {"A=b=c", true, "A", "b=c"},
        {"A = b", true, "A", "b"},
        {"A=", true, "A", ""},
        {"=b", true, "", "b"},
        {"Alone", true, "Alone", ""},
        {"", false, "", ""},
    };
    for (const auto &k : cases) {
        // Both start with a text no case expects, so an output left untouched would show. The
        // empty line returns false and still has to clear both.
        QString key = QStringLiteral("old"), value = QStringLiteral("old");
        // The first equals sign splits the line, so "A=b=c" gives the value "b=c". Blanks around
        // it are trimmed, a line without one is all key, and "=b" succeeds with an empty key,
        // which leaves it to the caller to refuse it.
        EXPECT_EQ(TConfig::SplitKeyValue(QString::fromLatin1(k.line), key, value), k.ok) << k.line;
        EXPECT_EQ(key, QString::fromLatin1(k.key)) << k.line;
        EXPECT_EQ(value, QString::fromLatin1(k.value)) << k.line;
    }
}

TEST(ConfigGlobals, PolishLettersAndDefaultCredentials)
{
    QString letters;
    for (QChar c : PolishLetters)
        letters += c;
    EXPECT_EQ(letters, QStringLiteral("ĄĆĘŁŃÓŚŹŻąćęłńóśźż"));
    // The nine capitals come first and the nine small letters follow in the same order, so a
    // letter's other case is 9 places away: Ą at 0, ą at 9. Code that pairs them by index needs
    // this order.
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(PolishLetters[size_t(i)].toLower(), PolishLetters[size_t(i + 9)]);
    EXPECT_EQ(TEncryptStr::DecryptText(DefaultDataBaseUserScrambled()), QStringLiteral("SYSDBA"));
    // No built-in password: the administrator's password defaults to empty.
    EXPECT_EQ(TEncryptStr::DecryptText(DefaultDataBasePassScrambled()), QString());
    EXPECT_EQ(DefaultDataBasePassScrambled(), QString());
    // The same text that SaveWritesTheExpectedBytes expects from Encrypt with default parameters,
    // so a change in the scrambling affects both tests.
    EXPECT_EQ(DefaultDataBaseUserScrambled(), QStringLiteral("54QA4Wtj"));
    // Holds as long as each test that opened the store in this process has called FreeAppConfig.
    EXPECT_EQ(AppConfig, nullptr); // the main window creates it (OpenAppConfig)
}

TEST(ConfigStartUp, OpenAppConfigNeedsTheStationFile)
{
    vyktest::TempStation station;
    QString error;
    EXPECT_EQ(OpenAppConfig(&error), TAppConfigOpen::FileMissing);
    // The store is created even when the file is missing, with its file name set, so the caller
    // can use it and tell the operator which path was tried.
    ASSERT_NE(AppConfig, nullptr);
    EXPECT_EQ(AppConfig->FileName(), StationConfigFile());
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(StationConfigFile())); // never created here

    WriteBytes(StationConfigFile(), kBom + "[Params]\r\nlang=Polish\r\n\r\n");
    // Opens again without FreeAppConfig in between. The error text of the first attempt has to be
    // cleared on success.
    EXPECT_EQ(OpenAppConfig(&error), TAppConfigOpen::Ok) << error.toStdString();
    EXPECT_TRUE(error.isEmpty());
    EXPECT_EQ(AppConfig->Path, StationConfigFile());
    EXPECT_EQ(AppConfig->ConfigType(), ctIni);
    EXPECT_FALSE(AppConfig->AutoSave());
    EXPECT_TRUE(AppConfig->AutoCreate);
    EXPECT_EQ(AppConfig->ReadString(QStringLiteral("Params"), QStringLiteral("lang"), QStringLiteral("english")),
              QStringLiteral("Polish"));
    // Reads and writes stay in memory until a save.
    AppConfig->WriteInteger(QStringLiteral("Params"), QStringLiteral("MassUnitIdx"), 2);
    // OpenAppConfig leaves AutoSave off, so the write has not reached the file until Save is
    // called.
    EXPECT_EQ(ReadBytes(StationConfigFile()), kBom + "[Params]\r\nlang=Polish\r\n\r\n");
    ASSERT_TRUE(AppConfig->Save());
    EXPECT_EQ(ReadBytes(StationConfigFile()), kBom + "[Params]\r\nlang=Polish\r\nMassUnitIdx=2\r\n\r\n");
    FreeAppConfig();
    EXPECT_EQ(AppConfig, nullptr);
}

// The whole file is read beside from the program's first steps on; what the main
// window's first step gets is the file as it stands then, however the two meet.
TEST(ConfigStartUp, TheFileReadBesideGivesWayToTheFileAsItStandsNow)
{
    vyktest::TempStation station;
    const QString file = StationConfigFile();
    QDir().mkpath(QFileInfo(file).absolutePath());
    // Looks at AppConfig when called, so it follows each reopening. The default none is not a
    // value written in this test and stands for a missing key.
    auto lang = [] {
        return AppConfig->ReadString(QStringLiteral("Params"), QStringLiteral("lang"), QStringLiteral("none"));
    };
    QString error;

    // Unchanged: the store is set up as a load on the main thread sets it up, and saves.
    WriteBytes(file, kBom + "[Params]\r\nlang=Polish\r\n\r\n");
    BeginAppConfigLoadBeside();
    ASSERT_EQ(OpenAppConfig(&error), TAppConfigOpen::Ok) << error.toStdString();
    EXPECT_TRUE(error.isEmpty());
    EXPECT_EQ(lang(), QStringLiteral("Polish"));
    EXPECT_EQ(AppConfig->FileName(), file);
    EXPECT_EQ(AppConfig->Path, file);
    EXPECT_EQ(AppConfig->ConfigType(), ctIni);
    EXPECT_FALSE(AppConfig->AutoSave());
    EXPECT_TRUE(AppConfig->AutoCreate);
    EXPECT_TRUE(AppConfig->LoadOnlySection.isEmpty());
    AppConfig->WriteInteger(QStringLiteral("Params"), QStringLiteral("MassUnitIdx"), 2);
    ASSERT_TRUE(AppConfig->Save());
    EXPECT_EQ(ReadBytes(file), kBom + "[Params]\r\nlang=Polish\r\nMassUnitIdx=2\r\n\r\n");

    // Written again once the reading began.
    BeginAppConfigLoadBeside();
    // The reading started above may end before or after this write. Both values have to come from
    // the new bytes in either case, so a result that was read earlier must not be used once the
    // file has changed.
    WriteBytes(file, kBom + "[Params]\r\nlang=English\r\nMassUnitIdx=1\r\n\r\n");
    ASSERT_EQ(OpenAppConfig(&error), TAppConfigOpen::Ok) << error.toStdString();
    EXPECT_EQ(lang(), QStringLiteral("English"));
    EXPECT_EQ(AppConfig->ReadInteger(QStringLiteral("Params"), QStringLiteral("MassUnitIdx"), 0), 1);

    // A section alone is read from the file and leaves the whole store for the next load.
    BeginAppConfigLoadBeside();
    // The file has no section Other, which is still a successful load of an empty store. The
    // whole-file content read beside must not be handed out in its place, or lang would be found.
    ASSERT_EQ(OpenAppConfig(nullptr, QStringLiteral("Other")), TAppConfigOpen::Ok);
    EXPECT_EQ(lang(), QStringLiteral("none"));
    ASSERT_EQ(OpenAppConfig(&error), TAppConfigOpen::Ok);
    EXPECT_EQ(lang(), QStringLiteral("English"));

    // Removed once the reading began: the operator hears that the file is missing.
    BeginAppConfigLoadBeside();
    ASSERT_TRUE(QFile::remove(file));
    // Content that was read before the removal must not hide that the file is gone. The store
    // itself still exists and knows its path, as after any opening without a file.
    EXPECT_EQ(OpenAppConfig(&error), TAppConfigOpen::FileMissing);
    EXPECT_FALSE(error.isEmpty());
    ASSERT_NE(AppConfig, nullptr);
    EXPECT_EQ(AppConfig->FileName(), file);

    // Missing when the reading began, there when the window asks.
    BeginAppConfigLoadBeside();
    WriteBytes(file, kBom + "[Params]\r\nlang=Polish\r\n\r\n");
    // That the file was missing at the first look must not be remembered: the opening has to look
    // again and find the new file.
    ASSERT_EQ(OpenAppConfig(&error), TAppConfigOpen::Ok) << error.toStdString();
    EXPECT_EQ(lang(), QStringLiteral("Polish"));
    FreeAppConfig();
}

TEST(ConfigStartUp, MultiLineTextTravelsAsOneLine)
{
    const QString text = QStringLiteral("Kod 1\r\nKod 2\r\n");
    // The break at the end of the text becomes a marker too, so the count of lines survives the
    // round trip. On the way back each marker turns into CR LF, and a text without one passes
    // through unchanged.
    EXPECT_EQ(ConfigMultiLineToIni(text), QStringLiteral("Kod 1@vyk@Kod 2@vyk@"));
    EXPECT_EQ(ConfigMultiLineFromIni(ConfigMultiLineToIni(text)), text);
    EXPECT_EQ(ConfigMultiLineFromIni(QStringLiteral("plain")), QStringLiteral("plain"));
}
