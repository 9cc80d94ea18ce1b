#pragma once
// A throwaway station database for tests: a Firebird file in a private temporary
// folder, opened through the embedded engine, with the station schema of db/ (a copy
// of the build's station database, see support/StationTemplate.h) or left empty.
// The connection is closed and the file removed at the end.
#include <QString>
#include <QTemporaryDir>
#include <memory>

#include "core/vykDb.h"

namespace vyktest {

class TempDatabase
{
public:
    // Empty: a new database that writes through to the disk, as the set-up makes one.
    // EmptyUnforced: the same without waiting for the disk on each commit (forced writes
    // off), for tests that run the hundreds of upgrade steps and look at their results,
    // not at what a crash of the machine would leave.
    enum TSchema { Empty, EmptyUnforced, Station };
    explicit TempDatabase(TSchema schema = Station);
    ~TempDatabase();

    TDbConnection &connection() { return *m_connection; }
    QString path() const { return m_path; }
    QString folder() const { return m_dir.path(); }
    // Params for another connection to the same file.
    QStringList params() const;

    // Runs one statement in its own committed transaction.
    void exec(const QString &sql);
    // The first column of the first row of a select, as text (empty for NULL or no row).
    QString scalar(const QString &sql);

private:
    QTemporaryDir m_dir;
    QString m_path;
    std::unique_ptr<TDbConnection> m_connection;
};

} // namespace vyktest
