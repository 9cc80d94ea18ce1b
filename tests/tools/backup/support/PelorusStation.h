#pragma once
// A private installation for the backup tool's tests: the common data folder
// with the station's data folder (settings, a local database, a subfolder), the
// program folder with the installed station program and the tool's own folder
// beside it, and a private folder for the instance locks. 7-Zip's own program
// (p7zip) lists and writes archives to check the tool against.

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <vector>

#include "support/TestFolders.h"

namespace vyktest {

class PelorusStation
{
public:
    // Local: [DataBase] Local of the station's settings file.
    explicit PelorusStation(int Local = 1, const QString &Lang = QStringLiteral("Polish"));
    ~PelorusStation();

    TempStation station;
    QTemporaryDir programs;

    QString common() const { return station.commonAppData(); }
    // "<common>/Orvel/Vyk/": the station's data folder.
    QString dataFolder() const;
    QString backupFolder() const; // "<common>/Orvel/Vyk_Backup/"
    QString tempFolder() const;   // "<common>/Orvel/TmpBackup/"
    QString toolFolder() const;   // "<programs>/Pelorus"
    QString installedProgram() const; // "<programs>/Vyk"
    QString instanceFolder() const { return m_instances.path(); }

    // Every file below a folder: relative path -> content.
    static QMap<QString, QByteArray> Tree(const QString &Folder);
    static void Write(const QString &File, const QByteArray &Bytes);
    static QByteArray Read(const QString &File);

    // The data folder's files as the fixture writes them.
    static QMap<QString, QByteArray> OriginalData(int Local, const QString &Lang);

private:
    QTemporaryDir m_instances;
    QByteArray m_oldInstances;
    bool m_hadInstances = false;
};

// The entry paths of an archive as 7-Zip's own program lists them; empty when it
// cannot read the file.
QStringList SevenZipPaths(const QString &Archive);
// Makes a 7z archive with 7-Zip's own program from the folder "Backup" below
// Folder; true on success.
bool SevenZipAdd(const QString &Archive, const QString &Folder);

// One entry of a hand-made archive: a file with content, a folder, or a link.
struct TCraftedEntry
{
    enum TKind { File, Folder, SymLink, HardLink };
    QByteArray Path;
    TKind Kind = File;
    QByteArray Content; // the link's target for links
};
bool CraftArchive(const QString &Archive, const std::vector<TCraftedEntry> &Entries);

} // namespace vyktest
