/*
 * Copies the settings file and the local database with plain file operations; the name of a copy
 * is what tells its place in the rotation or marks it as the program's own. The rotation compares
 * texts before it shifts anything, and the database copy takes a free name that the clean-up later
 * recognises by its pattern. Errors show only as a return value or a missing copy.
 */
#include "shell/StationFiles.h"

#include "core/vykUtils.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

// For station.cfg, family a and number 2 this gives station_2_a.cfg; a file without a suffix gets
// no trailing dot.
QString ConfigBackupName(const QString &File, const QString &Family, int Number)
{
    const QFileInfo fi(File);
    const QString suffix = fi.suffix().isEmpty() ? QString() : QLatin1Char('.') + fi.suffix();
    return fi.dir().filePath(QStringLiteral("%1_%2_%3%4").arg(fi.completeBaseName()).arg(Number).arg(Family, suffix));
}

void RotateConfigBackups(const QString &File, const QString &Family)
{
    if (!QFileInfo::exists(File))
        return;
    const QString c1 = ConfigBackupName(File, Family, 1);
    const QString c2 = ConfigBackupName(File, Family, 2);
    const QString c3 = ConfigBackupName(File, Family, 3);
    if (!QFileInfo::exists(c1)) {
        QFile::copy(File, c1);
        return;
    }
    if (SameTextFiles(c1, File))
        return;
    // QFile::copy refuses an existing target, so slot 3 is emptied first and each older copy moves
    // on before a newer one takes its place. A source is removed only after its copy succeeded.
    if (QFileInfo::exists(c3) && !QFile::remove(c3))
        return;
    if (QFileInfo::exists(c2)) {
        if (!QFile::copy(c2, c3) || !QFile::remove(c2))
            return;
    }
    if (!QFile::copy(c1, c2) || !QFile::remove(c1))
        return;
    QFile::copy(File, c1);
}

QString BackupFileName(const QString &Folder, const QDateTime &Now)
{
    const QString stamp = Now.toString(QStringLiteral("yyyy-dd-MM hh_mm_ss"));
    const QDir dir(Folder);
    QString name = dir.filePath(stamp + QStringLiteral(" Backup.fdb"));
    for (int n = 2; QFileInfo::exists(name); ++n)
        name = dir.filePath(QStringLiteral("%1 (%2) Backup.fdb").arg(stamp).arg(n));
    return name;
}

bool IsStationBackupName(const QString &FileName)
{
    static const QRegularExpression re(
        QStringLiteral("^\\d{4}-\\d{2}-\\d{2} \\d{2}_\\d{2}_\\d{2}( \\(\\d+\\))? Backup\\.fdb$"));
    return re.match(FileName).hasMatch();
}

QString BackupLocalDatabaseFile(const QString &Database, const QString &Folder, const QDateTime &Now)
{
    // The database is checked before mkpath, so a missing one leaves no new folder behind.
    if (!QFileInfo::exists(Database) || !QDir().mkpath(Folder))
        return {};
    const QString target = BackupFileName(Folder, Now);
    return QFile::copy(Database, target) ? target : QString();
}

int DeleteOldBackups(const QString &Folder, int Days, const QDateTime &Now)
{
    int deleted = 0;
    const QDateTime limit = Now.addDays(-Days);
    for (const QFileInfo &fi : QDir(Folder).entryInfoList({QStringLiteral("*.fdb")}, QDir::Files)) {
        // The age is the file's modification time, not the stamp in its name. A file exactly at
        // the limit stays, and a failed removal is not counted.
        if (IsStationBackupName(fi.fileName()) && fi.lastModified() < limit && QFile::remove(fi.absoluteFilePath()))
            ++deleted;
    }
    return deleted;
}
