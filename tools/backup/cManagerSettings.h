#pragma once
// The backup tool's edition table: which installed program of the product family
// it backs up, where that program keeps its configuration and data, and the
// values it reads from that configuration.
//
// Paths of the table are relative to the common application data folder (the
// station's own, see CommonAppDataFolder) and written with "\" as the family's
// installers name them; the Abs* helpers give the local absolute paths. The
// installed program itself stands in the folder above the tool's own folder,
// named as its executable without ".exe" (the station's "Vyk" beside the folder
// "Pelorus" that holds this tool).

#include <QString>
#include <QStringList>

// What the installed program's configuration tells the tool.
struct TInstalledConfig
{
    int IsLocal = 0;        // 1: the program uses a local database file
    QString LanguageName;   // ini editions: [Params] Lang
    int LanguageNumber = 0; // XML editions: GENERAL/LANGUAGE
};

class TManagerSettings
{
public:
    static constexpr int EditionCount = 6;

    // The one object of the process.
    static TManagerSettings &GetInstance();

    int Edition = 0;
    QString ConfigFile;
    QString DataFolder;
    QString TempFolder;
    QString BackupFolder;
    QString ExeFile;
    QString DisplayName;

    // Fills the fields from Edition; an edition outside 0..5 leaves them empty.
    void ApplyEdition();

    // The edition of a command-line word ("Vyk", "Pravel", "Ruvo", "Kobr",
    // "Ostra", "Vyk_DE", any letter case); 0 for any other word.
    static int EditionOfWord(const QString &Word);
    // Editions 0 and 5 keep an ini file, the others an XML file.
    static bool IsIniEdition(int Edition);
    bool IsIniEdition() const { return IsIniEdition(Edition); }

    // The installed program's main window class, by which the tool tells that
    // the program runs: "TFormMainVyk" for the station's editions (0 and 5),
    // "TFormMainPravel" for the others.
    QString MainWindowClass() const;

    // The absolute local path of one of the table's relative paths, under the
    // common application data folder, with a trailing "/" for folders.
    static QString CommonPath(const QString &Relative);
    QString ConfigAbs() const { return CommonPath(ConfigFile); }
    QString DataAbs() const { return CommonPath(DataFolder); }
    QString TempAbs() const { return CommonPath(TempFolder); }
    QString BackupAbs() const { return CommonPath(BackupFolder); }
    // The executable's name as a backup keeps it (the display name and ".exe").
    QString ArchivedExeName() const { return DisplayName + QStringLiteral(".exe"); }
    // The installed program's file name here: the table's executable name
    // without ".exe".
    QString InstalledExeName() const;
    // The installed program, in the folder above ToolFolder (the tool's own
    // folder unless a caller sets another).
    QString InstalledExePath() const;
    QString ToolFolder;

    // Reads the installed program's configuration (see the failure rules in
    // Pelorus' start): false only for an ini edition whose file is missing.
    bool ReadConfig(TInstalledConfig &Config) const;
    bool ReadConfigVyk(TInstalledConfig &Config) const;
    void ReadConfigRuvo(TInstalledConfig &Config) const;

private:
    TManagerSettings() = default;
};
