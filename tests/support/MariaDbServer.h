#pragma once
// A private MariaDB server for a test: its own data and temporary folders in a
// temporary directory, its own loopback port, set up by root over its socket
// and stopped by its pid.

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

namespace vyktest {

class TMariaDbServer
{
public:
    TMariaDbServer() = default;
    ~TMariaDbServer();
    // Installs and starts the server; false (with the log in Log) when it fails.
    bool start();
    void stop();
    quint16 port() const { return m_port; }
    // Runs SQL as root over the server's socket; true when mariadb exits 0.
    bool exec(const QString &sql, QString *output = nullptr);
    QString Log;

private:
    QTemporaryDir m_dir{QStringLiteral("/tmp/vmdb-XXXXXX")}; // the socket path must stay short
    QProcess m_server;
    quint16 m_port = 0;
};

} // namespace vyktest
