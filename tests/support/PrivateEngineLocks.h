#pragma once
// A lock folder of its own for the embedded engine of a process that a test will kill.
//
// The engine keeps its shared state (the trace configuration, the user mapping, each
// database's lock table) in files of the lock folder, each guarded by a process-shared
// mutex. A process killed while it holds one of those mutexes never gives it back, and
// every process that still has the file open (or opens it while another one does) waits
// on it for ever. A process started with a folder no other process uses leaves its
// stale mutexes where nobody will look; the database file itself stays guarded by its
// own file lock, so one process at a time still works on it.
#include <QProcessEnvironment>
#include <QTemporaryDir>

namespace vyktest {

class PrivateEngineLocks
{
public:
    PrivateEngineLocks();
    // base with FIREBIRD_LOCK pointing at this folder and TMPDIR at a folder inside it.
    QProcessEnvironment environment(QProcessEnvironment base = QProcessEnvironment::systemEnvironment()) const;
    QString folder() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
};

} // namespace vyktest
