/*
 * Builds a throwaway Firebird installation in a temporary folder and runs one server process from
 * it. The constructor links the installed files, copies the security database, writes the
 * configuration, sets the administrator password with isql-fb and then calls start(). Both
 * processes get the same environment(), which points Firebird at the folder. A failed step leaves
 * its reason in m_error and m_running false. The port and folder outlive stop() and kill(), so a
 * later start() finds the same databases at the same address.
 */
#include "FirebirdServer.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>

#include <signal.h>

namespace vyktest {

namespace {

const char *FirebirdHome = "/usr/lib/x86_64-linux-gnu/firebird/3.0";
const char *SecurityDb = "/var/lib/firebird/3.0/system/security3.fdb";
const char *ServerBinary = "/usr/sbin/firebird";

// Listening on port 0 makes the system pick an unused port; it is closed again so that the server
// can bind it. Gives 0 when listening fails.
quint16 freePort()
{
    QTcpServer s;
    if (!s.listen(QHostAddress::LocalHost, 0))
        return 0;
    const quint16 p = s.serverPort();
    s.close();
    return p;
}

} // namespace

FirebirdServer::FirebirdServer()
{
    // The one place that clears m_installed: later failures set m_error but still count as
    // installed.
    if (!QFile::exists(QString::fromLatin1(ServerBinary)) || !QFile::exists(QString::fromLatin1(SecurityDb))) {
        m_error = QStringLiteral("Firebird server not installed");
        m_installed = false;
        return;
    }
    const QString d = m_dir.path();
    const QDir home(QString::fromLatin1(FirebirdHome));
    // Linked, since the engine looks for these below the folder that FIREBIRD names. The security
    // database is copied instead, because the password is written into it.
    for (const char *name : {"firebird.msg", "intl", "plugins", "UDF", "lib", "include", "plugins.conf", "fbtrace.conf"})
        QFile::link(home.filePath(QString::fromLatin1(name)), d + QLatin1Char('/') + QString::fromLatin1(name));
    QFile::copy(QString::fromLatin1(SecurityDb), d + QStringLiteral("/security3.fdb"));
    // QFile::copy carries over the source's permissions, and isql and the server must be able to
    // write to the copy.
    QFile::setPermissions(d + QStringLiteral("/security3.fdb"), QFile::ReadOwner | QFile::WriteOwner);
    QDir().mkpath(d + QStringLiteral("/lock"));
    QDir().mkpath(d + QStringLiteral("/tmp"));
    m_port = freePort();
    {
        // The block closes the file, and so flushes it, before isql or the server reads it.
        QFile conf(d + QStringLiteral("/firebird.conf"));
        conf.open(QIODevice::WriteOnly);
        conf.write(QStringLiteral("RemoteServicePort = %1\nRemoteBindAddress = 127.0.0.1\nServerMode = Super\n"
                                  "AuthServer = Srp\nUserManager = Srp\nWireCrypt = Enabled\n"
                                  // Without this the private server shares the machine's own
                                  // security database, and servers started side by side trip
                                  // over each other's locks on it.
                                  "SecurityDatabase = %2/security3.fdb\n")
                       .arg(m_port)
                       .arg(d)
                       .toUtf8());
    }
    {
        QFile dbs(d + QStringLiteral("/databases.conf"));
        dbs.open(QIODevice::WriteOnly);
        dbs.write(QStringLiteral("security.db = %1/security3.fdb\n").arg(d).toUtf8());
    }
    // The administrator password goes into the private security database through the
    // embedded engine, before the server runs.
    QProcess isql;
    isql.setProcessEnvironment(environment());
    isql.start(QStringLiteral("isql-fb"), {QStringLiteral("-q"), QStringLiteral("-user"), QStringLiteral("SYSDBA"),
                                           d + QStringLiteral("/security3.fdb")});
    if (!isql.waitForStarted(10000)) {
        m_error = QStringLiteral("isql-fb did not start");
        return;
    }
    // "create or alter" works whether or not the copied database already has a SYSDBA. The plugin
    // has to match AuthServer in firebird.conf, or the login would not find this password.
    isql.write(QStringLiteral("create or alter user SYSDBA password '%1' using plugin Srp; commit;\n")
                   .arg(adminPassword())
                   .toUtf8());
    // End of input makes isql exit; without it the wait below would run its full 90 seconds.
    isql.closeWriteChannel();
    if (!isql.waitForFinished(90000) || isql.exitCode() != 0) {
        m_error = QStringLiteral("setting the password failed: ") + QString::fromLocal8Bit(isql.readAllStandardError());
        return;
    }
    start();
}

FirebirdServer::~FirebirdServer()
{
    stop();
}

QProcessEnvironment FirebirdServer::environment() const
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("FIREBIRD"), m_dir.path());
    env.insert(QStringLiteral("FIREBIRD_LOCK"), m_dir.path() + QStringLiteral("/lock"));
    env.insert(QStringLiteral("FIREBIRD_TMP"), m_dir.path() + QStringLiteral("/tmp"));
    // The server is not one of our instrumented programs.
    env.remove(QStringLiteral("LD_PRELOAD"));
    return env;
}

bool FirebirdServer::start()
{
    if (m_running)
        return true;
    // Assigning here destroys a QProcess left by a start that failed, which also kills its process
    // if that still runs.
    m_process = std::make_unique<QProcess>();
    m_process->setProcessEnvironment(environment());
    m_process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_process->start(QString::fromLatin1(ServerBinary), {});
    if (!m_process->waitForStarted(10000)) {
        m_error = QStringLiteral("the server did not start");
        return false;
    }
    QDeadlineTimer deadline(60000); // a loaded CI machine starts it slowly
    while (!deadline.hasExpired()) {
        QTcpSocket s;
        s.connectToHost(QHostAddress::LocalHost, m_port);
        // The server counts as running once it accepts a connection, not when its process exists.
        // A round takes at most about 300 ms: 200 for connecting, 100 asleep.
        if (s.waitForConnected(200)) {
            s.abort();
            m_running = true;
            return true;
        }
        if (m_process->state() == QProcess::NotRunning) {
            m_error = QStringLiteral("the server ended at once");
            return false;
        }
        QThread::msleep(100);
    }
    m_error = QStringLiteral("the server did not listen");
    return false;
}

// Goes by m_process, not m_running, so it also ends a server that started but never listened.
// Waits up to 3 seconds after SIGTERM and 5 more after SIGKILL.
void FirebirdServer::stop()
{
    if (!m_process)
        return;
    if (m_process->state() != QProcess::NotRunning) {
        resume(); // a stopped server cannot take its SIGTERM
        m_process->terminate(); // SIGTERM to its pid
        // A server let go on after a stop sometimes sits out its attachments' time-outs
        // before it ends; its files are thrown away (or opened again as after a kill).
        if (!m_process->waitForFinished(3000)) {
            m_process->kill();
            m_process->waitForFinished(5000);
        }
    }
    m_process.reset();
    m_running = false;
}

// Callers must test for 0 before signalling: ::kill with pid 0 would reach the test's own process
// group.
qint64 FirebirdServer::pid() const
{
    return m_process && m_process->state() != QProcess::NotRunning ? m_process->processId() : 0;
}

void FirebirdServer::kill()
{
    // SIGKILL also ends a paused server. The wait lets the system release its port and files
    // before a new start().
    if (const qint64 p = pid()) {
        ::kill(pid_t(p), SIGKILL);
        m_process->waitForFinished(10000);
    }
    m_process.reset();
    m_running = false;
}

// m_running stays true, so start() does nothing for a paused server; only resume() lets it go on.
void FirebirdServer::pause()
{
    if (const qint64 p = pid())
        ::kill(pid_t(p), SIGSTOP);
}

void FirebirdServer::resume()
{
    if (const qint64 p = pid())
        ::kill(pid_t(p), SIGCONT);
}

QString FirebirdServer::server() const
{
    return QStringLiteral("127.0.0.1/%1").arg(m_port);
}

QString FirebirdServer::databasePath(const QString &name) const
{
    return m_dir.filePath(name);
}

QStringList FirebirdServer::connectionParams(const QString &name, const QString &user, const QString &password,
                                             const QString &role) const
{
    QStringList p = {QStringLiteral("Database=") + databasePath(name), QStringLiteral("Server=") + server(),
                     QStringLiteral("User_Name=") + user, QStringLiteral("Password=") + password,
                     QStringLiteral("Protocol=TCPIP")};
    if (!role.isEmpty())
        p << QStringLiteral("RoleName=") + role;
    return p;
}

} // namespace vyktest
