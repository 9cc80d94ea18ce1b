// How the backup tool reads the installed program's configuration: the ini
// editions through the station's own store, read only; the XML editions through
// the XML settings file; and the edition table behind both.

#include <gtest/gtest.h>

#include <QFile>

#include "support/PelorusStation.h"
#include "tools/backup/cManagerSettings.h"
#include "tools/backup/uResources.h"
#include "tools/backup/vykConfigView.h"

using vyktest::PelorusStation;

TEST(InstalledConfig, TheIniStoreReadsTheStationsFileWithoutChangingIt)
{
    struct
    {
        const char *Name;
        QByteArray File;
        int Local;
        const char *Lang;
    } const cases[] = {
        {"IntegerAndText", "[DataBase]\r\nLocal=1\r\n[Params]\r\nLang=Polish\r\n", 1, "Polish"},
        {"ByteOrderMark", "\xEF\xBB\xBF[DataBase]\r\nLocal=1\r\n[Params]\r\nLang=English\r\n", 1, "English"},
        {"LeadingZerosAreANumber", "[DataBase]\nLocal=0123\n", 123, ""},
        {"NotANumberGivesTheDefault", "[DataBase]\nLocal=yes\n", 0, ""},
        {"BlanksAroundTheValue", "[DataBase]\nLocal =  1  \n", 1, ""},
        // A key written twice reads as the station reads it: the later line.
        {"TwoSpellingsReadAsTheStationReadsThem", "[DataBase]\nLocal=1\nLOCAL=0\n[params]\nLANG=German\nlang=Polish\n", 0,
         "Polish"},
        {"NoSection", "Local=1\n", 0, ""},
        {"EmptyFile", "", 0, ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        PelorusStation s;
        const QString file = s.dataFolder() + QStringLiteral("config/conf.ini");
        PelorusStation::Write(file, c.File);
        TManagerSettings &m = TManagerSettings::GetInstance();
        m.Edition = 0;
        m.ApplyEdition();
        TInstalledConfig config;
        ASSERT_TRUE(m.ReadConfig(config));
        EXPECT_EQ(config.IsLocal, c.Local);
        EXPECT_EQ(config.LanguageName, QString::fromLatin1(c.Lang));
        EXPECT_EQ(PelorusStation::Read(file), c.File);
    }
}

TEST(InstalledConfig, AMissingKeyIsAddedInMemoryOnly)
{
    PelorusStation s;
    const QString file = s.dataFolder() + QStringLiteral("config/conf.ini");
    const QByteArray before = PelorusStation::Read(file);
    TConfigView view(file);
    ASSERT_TRUE(view.Load());
    const int count = view.Elements().Count();
    EXPECT_EQ(view.ReadInteger(QStringLiteral("Backup"), QStringLiteral("Missing"), 7), 7);
    EXPECT_EQ(view.ReadString(QStringLiteral("Params"), QStringLiteral("lang"), QStringLiteral("x")), QStringLiteral("Polish"));
    EXPECT_EQ(view.Elements().Count(), count + 1);
    ASSERT_NE(view.Elements().Find(QStringLiteral("backup"), QStringLiteral("MISSING")), nullptr);
    EXPECT_EQ(PelorusStation::Read(file), before);
}

TEST(InstalledConfig, AMissingIniFileIsReportedAMissingXmlFileIsNot)
{
    PelorusStation s;
    TManagerSettings &m = TManagerSettings::GetInstance();
    m.Edition = 5; // the German station keeps its ini file in its own folder
    m.ApplyEdition();
    TInstalledConfig config;
    EXPECT_FALSE(m.ReadConfig(config));
    m.Edition = 2;
    m.ApplyEdition();
    EXPECT_TRUE(m.ReadConfig(config));
    EXPECT_EQ(config.IsLocal, 0);
    EXPECT_EQ(config.LanguageNumber, 0);
}

TEST(InstalledConfig, TheXmlEditionsReadTheirSettingsFileReadOnly)
{
    struct
    {
        const char *Name;
        QByteArray File;
        int Local;
        int Number;
        int Language;
    } const cases[] = {
        {"GermanAndLocal", "<CONFIGURATION><GENERAL><LANGUAGE>3</LANGUAGE></GENERAL><DATABASE><IS_LOCAL>1</IS_LOCAL></DATABASE></CONFIGURATION>",
         1, 3, PelorusLanguage::German},
        {"NumberAboveFour", "<CONFIGURATION><GENERAL><LANGUAGE>7</LANGUAGE></GENERAL></CONFIGURATION>", 0, 7,
         PelorusLanguage::English},
        {"Polish", "<CONFIGURATION><GENERAL><LANGUAGE>1</LANGUAGE></GENERAL></CONFIGURATION>", 0, 1, PelorusLanguage::Polish},
        {"NotANumber", "<CONFIGURATION><GENERAL><LANGUAGE>x</LANGUAGE></GENERAL></CONFIGURATION>", 0, 0,
         PelorusLanguage::English},
        {"NotWellFormed", "<CONFIGURATION><GENERAL>", 0, 0, PelorusLanguage::English},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        PelorusStation s;
        const QString file = s.common() + QStringLiteral("/Orvel/Ruvo/settings.vyk");
        PelorusStation::Write(file, c.File);
        TManagerSettings &m = TManagerSettings::GetInstance();
        m.Edition = TManagerSettings::EditionOfWord(QStringLiteral("RUVO"));
        m.ApplyEdition();
        TInstalledConfig config;
        ASSERT_TRUE(m.ReadConfig(config));
        EXPECT_EQ(config.IsLocal, c.Local);
        EXPECT_EQ(config.LanguageNumber, c.Number);
        EXPECT_EQ(TFormResources::LanguageOfNumber(config.LanguageNumber), c.Language);
        // The read paths are not added to the installed program's file.
        EXPECT_EQ(PelorusStation::Read(file), c.File);
    }
}

TEST(InstalledConfig, EditionTable)
{
    struct
    {
        const char *Word;
        int Edition;
        const char *Data;
        const char *Backup;
        const char *Program;
        const char *Name;
        const char *WindowClass;
    } const rows[] = {
        {"vyk", 0, "Orvel/Vyk/", "Orvel/Vyk_Backup/", "Vyk", "Vyk", "TFormMainVyk"},
        {"PRAVEL", 1, "Lintor/Lintor Pravel/", "Lintor/Pravel_Backup/", "Lintor Pravel", "Lintor Pravel", "TFormMainPravel"},
        {"Ruvo", 2, "Orvel/Ruvo/", "Orvel/Ruvo_Backup/", "Ruvo", "Ruvo", "TFormMainPravel"},
        {"kobr", 3, "Orvel/Kobr/", "Orvel/Kobr_Backup/", "Kobr", "Kobr", "TFormMainPravel"},
        {"Ostra", 4, "Ostra/Ruvo/", "Ostra/Ruvo_Backup/", "Ostra Ruvo", "Ostra Ruvo", "TFormMainPravel"},
        {"vyk_de", 5, "Orvel/Vyk DE/", "Orvel/Vyk_Backup/", "Vyk", "Vyk", "TFormMainVyk"},
        {"other", 0, "Orvel/Vyk/", "Orvel/Vyk_Backup/", "Vyk", "Vyk", "TFormMainVyk"},
    };
    vyktest::TempStation station;
    TManagerSettings &m = TManagerSettings::GetInstance();
    m.ToolFolder = QStringLiteral("/opt/vyk/Pelorus");
    for (const auto &r : rows) {
        SCOPED_TRACE(r.Word);
        m.Edition = TManagerSettings::EditionOfWord(QString::fromLatin1(r.Word));
        EXPECT_EQ(m.Edition, r.Edition);
        m.ApplyEdition();
        EXPECT_EQ(m.DataAbs(), station.commonAppData() + QLatin1Char('/') + QString::fromLatin1(r.Data));
        EXPECT_EQ(m.BackupAbs(), station.commonAppData() + QLatin1Char('/') + QString::fromLatin1(r.Backup));
        EXPECT_EQ(m.InstalledExePath(), QStringLiteral("/opt/vyk/") + QString::fromLatin1(r.Program));
        EXPECT_EQ(m.ArchivedExeName(), QString::fromLatin1(r.Name) + QStringLiteral(".exe"));
        EXPECT_EQ(m.MainWindowClass(), QString::fromLatin1(r.WindowClass));
    }
    m.Edition = 9;
    m.ApplyEdition();
    EXPECT_TRUE(m.DataFolder.isEmpty());
    EXPECT_TRUE(m.DisplayName.isEmpty());
    m.ToolFolder.clear();
}
