#pragma once
// The station's own copies of its files: the rotating copies of the settings
// file kept beside it, and the copies of the local database in the backup
// folder with the removal of old ones.
#include <QDateTime>
#include <QString>

// Keeps up to three copies of File in its folder: name_1_<Family>.ext (the
// newest) .. name_3_<Family>.ext. Nothing is copied while copy 1 has the same
// text as the file; otherwise the copies shift by one and the file becomes
// copy 1. Family "a" is made at start, "b" at close. Never fails to the caller:
// a file-system error ends the rotation, whatever was done stays.
void RotateConfigBackups(const QString &File, const QString &Family);
// The names of the three copies of a family.
QString ConfigBackupName(const QString &File, const QString &Family, int Number);

// "<folder>/yyyy-dd-mm hh_nn_ss Backup.fdb" for Now (year, then day, then month,
// as the station's copies are named); when that name is taken, " (2)", " (3)" ...
// before " Backup.fdb", so no copy overwrites another.
QString BackupFileName(const QString &Folder, const QDateTime &Now);
// True for the name of a copy this program made.
bool IsStationBackupName(const QString &FileName);
// Copies the database file into the folder under BackupFileName; the target
// path, or empty when the copy failed.
QString BackupLocalDatabaseFile(const QString &Database, const QString &Folder, const QDateTime &Now);
// Deletes the program's copies in the folder whose file date is more than
// Days days before Now; other files are never touched. The number deleted.
int DeleteOldBackups(const QString &Folder, int Days, const QDateTime &Now);
