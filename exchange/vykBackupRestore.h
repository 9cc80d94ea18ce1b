#pragma once
// Backup of a station database into a backup file and restore of such a file into
// a database, through the backup and restore services of the database server's
// service manager (Firebird's services API, parameters as SPB items).
//
// The backup file always lives on the station: the backup is streamed out of the
// service and written here, the restore reads the file here and streams it into the
// service. So the server may run under its own user or on another machine; it never
// needs to reach the station's folders, and the restored database is made (and a
// replaced one overwritten) by the server itself. A restored database gets pages of
// 16384 bytes. With the local engine, which runs inside this program, the backup
// service writes the station's file itself: the same file, without the hand-over.
//
// The service calls block, so they run on a worker thread while the calling thread
// keeps processing its window messages: the calling window repaints, its progress
// window stays alive. Callers guard against a second start themselves.
#include <QString>

#include <functional>

class TVykBackupRestore
{
public:
    TVykBackupRestore() = default;

    bool IsLocal = false;  // the local engine instead of a server over TCP
    QString ServerName;    // host or host/port of the server
    QString DatabaseName;  // the database on the server: backed up, or made by a restore
    QString UserName;      // trimmed when passed
    QString Password;      // trimmed when passed; never logged
    // Message of the last failed operation; empty at the start of each.
    QString LastError;
    // Page size of a restored database.
    int RestorePageSize = 16384;

    // Writes a backup of DatabaseName into the file FileName on this station.
    bool Backup(const QString &FileName);
    // Restores the backup file FileName of this station into DatabaseName. Without
    // Replace a new database is made (the server refuses an existing file). With
    // Replace the backup is first restored into a new database beside the target
    // (TemporaryName): a backup that fails half-way (cut short, damaged, disk full)
    // leaves the old database whole and the half-made one is dropped. Only a backup
    // that restored whole is then restored over the target (by the server, which
    // refuses while the target is in use), and the copy beside it dropped.
    bool Restore(const QString &FileName, bool Replace);
    // The database beside DatabaseName that a replacing restore fills first.
    QString TemporaryName() const;

    // Told on the calling thread, now and then, how many bytes of the backup file have
    // been written or sent so far.
    std::function<void(qint64 Bytes)> OnProgress;

    // The service manager this object attaches to ("service_mgr", or
    // "<server>:service_mgr").
    QString ServiceName() const;
};
