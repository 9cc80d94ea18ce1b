#include "tools/backup/cManagerSettings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include "core/vykPlatform.h"
#include "tools/backup/vykConfigView.h"
#include "tools/common/uIniXml.h"

namespace {

struct TEditionRow
{
    const char *Word;
    const char *ConfigFile;
    const char *DataFolder;
    const char *TempFolder;
    const char *BackupFolder;
    const char *ExeFile;
    const char *DisplayName;
};

const TEditionRow kEditions[TManagerSettings::EditionCount] = {
    {"Vyk", "\\Orvel\\Vyk\\config\\conf.ini", "\\Orvel\\Vyk\\", "\\Orvel\\TmpBackup\\", "\\Orvel\\Vyk_Backup\\",
     "\\Orvel\\Vyk\\Vyk.exe", "Vyk"},
    {"Pravel", "\\Lintor\\Lintor Pravel\\settings.vyk", "\\Lintor\\Lintor Pravel\\", "\\Lintor\\TmpBackup\\",
     "\\Lintor\\Pravel_Backup\\", "\\Lintor\\Lintor Pravel\\Lintor Pravel.exe", "Lintor Pravel"},
    {"Ruvo", "\\Orvel\\Ruvo\\settings.vyk", "\\Orvel\\Ruvo\\", "\\Orvel\\TmpBackup\\", "\\Orvel\\Ruvo_Backup\\",
     "\\Orvel\\Ruvo\\Ruvo.exe", "Ruvo"},
    {"Kobr", "\\Orvel\\Kobr\\settings.vyk", "\\Orvel\\Kobr\\", "\\Orvel\\TmpBackup\\", "\\Orvel\\Kobr_Backup\\",
     "\\Orvel\\Kobr\\Kobr.exe", "Kobr"},
    {"Ostra", "\\Ostra\\Ruvo\\settings.vyk", "\\Ostra\\Ruvo\\", "\\Ostra\\TmpBackup\\", "\\Ostra\\Ruvo_Backup\\",
     "\\Ostra\\Ruvo\\Ostra Ruvo.exe", "Ostra Ruvo"},
    {"Vyk_DE", "\\Orvel\\Vyk DE\\config\\conf.ini", "\\Orvel\\Vyk DE\\", "\\Orvel\\TmpBackup\\",
     "\\Orvel\\Vyk_Backup\\", "\\Orvel\\Vyk DE\\Vyk.exe", "Vyk"},
};

} // namespace

TManagerSettings &TManagerSettings::GetInstance()
{
    static TManagerSettings instance;
    return instance;
}

void TManagerSettings::ApplyEdition()
{
    if (Edition < 0 || Edition >= EditionCount) {
        ConfigFile.clear();
        DataFolder.clear();
        TempFolder.clear();
        BackupFolder.clear();
        ExeFile.clear();
        DisplayName.clear();
        return;
    }
    const TEditionRow &r = kEditions[Edition];
    ConfigFile = QString::fromLatin1(r.ConfigFile);
    DataFolder = QString::fromLatin1(r.DataFolder);
    TempFolder = QString::fromLatin1(r.TempFolder);
    BackupFolder = QString::fromLatin1(r.BackupFolder);
    ExeFile = QString::fromLatin1(r.ExeFile);
    DisplayName = QString::fromLatin1(r.DisplayName);
}

int TManagerSettings::EditionOfWord(const QString &Word)
{
    for (int i = 0; i < EditionCount; ++i)
        if (QString::compare(Word, QString::fromLatin1(kEditions[i].Word), Qt::CaseInsensitive) == 0)
            return i;
    return 0;
}

bool TManagerSettings::IsIniEdition(int Edition)
{
    return Edition == 0 || Edition == 5;
}

QString TManagerSettings::MainWindowClass() const
{
    // The German station is the same program as the station itself.
    return IsIniEdition() ? QStringLiteral("TFormMainVyk") : QStringLiteral("TFormMainPravel");
}

QString TManagerSettings::CommonPath(const QString &Relative)
{
    QString rel = Relative;
    rel.replace(QLatin1Char('\\'), QLatin1Char('/'));
    while (rel.startsWith(QLatin1Char('/')))
        rel.remove(0, 1);
    QString base = CommonAppDataFolder();
    if (!base.endsWith(QLatin1Char('/')))
        base += QLatin1Char('/');
    return base + rel;
}

QString TManagerSettings::InstalledExeName() const
{
    QString name = ExeFile;
    name.replace(QLatin1Char('\\'), QLatin1Char('/'));
    name = name.section(QLatin1Char('/'), -1);
    if (name.endsWith(QLatin1String(".exe"), Qt::CaseInsensitive))
        name.chop(4);
    return name;
}

QString TManagerSettings::InstalledExePath() const
{
    const QString tool = ToolFolder.isEmpty() ? QCoreApplication::applicationDirPath() : ToolFolder;
    return QDir(QDir::cleanPath(tool + QStringLiteral("/.."))).filePath(InstalledExeName());
}

bool TManagerSettings::ReadConfig(TInstalledConfig &Config) const
{
    if (IsIniEdition())
        return ReadConfigVyk(Config);
    ReadConfigRuvo(Config);
    return true;
}

bool TManagerSettings::ReadConfigVyk(TInstalledConfig &Config) const
{
    TConfigView config(ConfigAbs());
    if (!config.Exists())
        return false;
    config.Load();
    Config.IsLocal = config.ReadInteger(QStringLiteral("DataBase"), QStringLiteral("Local"), 0);
    Config.LanguageName = config.ReadString(QStringLiteral("Params"), QStringLiteral("Lang"), QString());
    return true;
}

void TManagerSettings::ReadConfigRuvo(TInstalledConfig &Config) const
{
    const QString file = ConfigAbs();
    if (!QFileInfo(file).isFile())
        return;
    try {
        // Read only: the installed program owns its settings file.
        TIniXml xml(file, TIniXml::ReadOnly);
        Config.IsLocal = xml.ReadInteger(QStringLiteral("DATABASE/IS_LOCAL"));
        Config.LanguageNumber = xml.ReadInteger(QStringLiteral("GENERAL/LANGUAGE"));
    } catch (const EIniXmlError &) {
        // An unreadable file counts as a remote database and English.
    }
}
