#pragma once
// A private Firebird server for server-mode tests: its own folder, its own security
// database with a known SYSDBA password, listening on a free loopback port. Started
// in the constructor, stopped by its pid in the destructor.
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

namespace vyktest {

class FirebirdServer
{
public:
    FirebirdServer();
    ~FirebirdServer();

    // False when the server could not be started (reason in error()).
    bool running() const { return m_running; }
    // False only when the server binaries are not on this machine; a server that is
    // installed but does not come up is a failure, not a reason to skip.
    bool installed() const { return m_installed; }
    QString error() const { return m_error; }
    quint16 port() const { return m_port; }
    // "127.0.0.1/<port>": the Server parameter of a connection.
    QString server() const;
    // A file path in the server's folder (the server opens it as its own).
    QString databasePath(const QString &name) const;
    QString adminPassword() const { return QStringLiteral("srv-test-pw"); }
    // A connection's parameters for a database in the server's folder, as a login (and
    // a role, when given).
    QStringList connectionParams(const QString &name, const QString &user, const QString &password,
                                 const QString &role = QString()) const;

    void stop();
    // Starts again on the same port (after stop or kill).
    bool start();
    // Faults, each sent to the server's own pid: SIGKILL (then waits for its end),
    // SIGSTOP (the process hangs, its connections stay open) and SIGCONT.
    void kill();
    void pause();
    void resume();
    qint64 pid() const;

private:
    QTemporaryDir m_dir;
    std::unique_ptr<QProcess> m_process;
    quint16 m_port = 0;
    bool m_running = false;
    bool m_installed = true;
    QString m_error;
    QProcessEnvironment environment() const;
};

} // namespace vyktest
