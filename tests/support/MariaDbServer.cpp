/*
 * Runs the MariaDB command-line programs as child processes: one creates the data folder, one
 * serves it, and short-lived clients ping it or run SQL. start() must return true before exec()
 * can work, because both talk through the socket file in the temporary folder. Failures are
 * reported as false, with whatever text the programs left in Log.
 */
#include "support/MariaDbServer.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTcpServer>
#include <QThread>

#include <unistd.h>

namespace vyktest {

namespace {

// mariadbd refuses to run as root unless told so by name; for other users the list is empty and
// adds nothing to the command line.
QStringList UserArgs()
{
    return geteuid() == 0 ? QStringList{QStringLiteral("--user=root")} : QStringList{};
}

// The probe socket closes on return, so another process could take the port before mariadbd binds
// it. That is why start() asks again for its second attempt.
quint16 FreePort()
{
    QTcpServer s;
    s.listen(QHostAddress::LocalHost, 0);
    return s.serverPort();
}

} // namespace

TMariaDbServer::~TMariaDbServer()
{
    // Runs before the members are destroyed, so the server is down before m_dir removes its data
    // files.
    stop();
}

bool TMariaDbServer::start()
{
    const QString d = m_dir.path();
    QDir().mkpath(d + QStringLiteral("/tmp"));
    QProcess install;
    // The "normal" method gives root an account without a password, which the -uroot clients below
    // depend on.
    install.start(QStringLiteral("mariadb-install-db"),
                  QStringList{QStringLiteral("--no-defaults")} + UserArgs() +
                      QStringList{QStringLiteral("--datadir=%1/data").arg(d), QStringLiteral("--tmpdir=%1/tmp").arg(d),
                                  QStringLiteral("--auth-root-authentication-method=normal"),
                                  QStringLiteral("--skip-test-db"), QStringLiteral("--skip-name-resolve")});
    if (!install.waitForFinished(180000) || install.exitCode() != 0) {
        Log = QString::fromLocal8Bit(install.readAllStandardOutput() + install.readAllStandardError());
        return false;
    }
    for (int attempt = 0; attempt < 2; ++attempt) {
        m_port = FreePort();
        m_server.setProcessChannelMode(QProcess::MergedChannels);
        m_server.start(QStringLiteral("mariadbd"),
                       QStringList{QStringLiteral("--no-defaults")} + UserArgs() +
                           QStringList{QStringLiteral("--datadir=%1/data").arg(d), QStringLiteral("--tmpdir=%1/tmp").arg(d),
                                       QStringLiteral("--socket=%1/sock").arg(d), QStringLiteral("--pid-file=%1/pid").arg(d),
                                       QStringLiteral("--port=%1").arg(m_port), QStringLiteral("--bind-address=127.0.0.1"),
                                       QStringLiteral("--skip-name-resolve"), QStringLiteral("--skip-log-bin"),
                                       QStringLiteral("--innodb-buffer-pool-size=16M"),
                                       QStringLiteral("--log-error=%1/err.log").arg(d)});
        // This only shows that the process exists; the ping loop decides when it accepts
        // connections.
        if (!m_server.waitForStarted(10000))
            continue;
        QElapsedTimer t;
        t.start();
        // Ends early when the server exits by itself, for example on a port already taken, instead
        // of using up the two minutes.
        while (t.elapsed() < 120000 && m_server.state() == QProcess::Running) {
            QProcess ping;
            ping.start(QStringLiteral("mariadb-admin"), {QStringLiteral("--no-defaults"),
                                                         QStringLiteral("--socket=%1/sock").arg(d),
                                                         QStringLiteral("-uroot"), QStringLiteral("ping")});
            if (ping.waitForFinished(5000) && ping.exitCode() == 0)
                return true;
            QThread::msleep(50);
        }
        QFile err(d + QStringLiteral("/err.log"));
        if (err.open(QIODevice::ReadOnly))
            Log = QString::fromLocal8Bit(err.readAll());
        // A QProcess cannot be started again while it runs, so the failed server has to go before
        // the next attempt.
        stop();
    }
    return false;
}

void TMariaDbServer::stop()
{
    // Makes a second call harmless, such as the destructor's after a test has called stop()
    // itself.
    if (m_server.state() == QProcess::NotRunning)
        return;
    m_server.terminate(); // SIGTERM: a clean shutdown
    if (!m_server.waitForFinished(15000)) {
        m_server.kill();
        m_server.waitForFinished(5000);
    }
}

bool TMariaDbServer::exec(const QString &sql, QString *output)
{
    QProcess p;
    // -N leaves out the column names and -B the table borders, so "select 1" yields just "1".
    p.start(QStringLiteral("mariadb"), {QStringLiteral("--no-defaults"),
                                        QStringLiteral("--socket=%1/sock").arg(m_dir.path()), QStringLiteral("-uroot"),
                                        QStringLiteral("-N"), QStringLiteral("-B"), QStringLiteral("-e"), sql});
    if (!p.waitForFinished(30000))
        return false;
    // Filled before the exit code is looked at, so a failing batch still hands over what it
    // printed first.
    if (output)
        *output = QString::fromUtf8(p.readAllStandardOutput()).trimmed();
    if (p.exitCode() != 0)
        Log = QString::fromUtf8(p.readAllStandardError());
    return p.exitCode() == 0;
}

} // namespace vyktest
