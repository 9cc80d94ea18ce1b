#pragma once
// Real peers for the yard device tests: a pseudo-terminal pair standing for a
// device's serial line, a socat pair that can be unplugged and plugged in again,
// a loopback TCP device, and a recorder of the link problems reported.

#include <QByteArray>
#include <QPointer>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTcpServer>
#include <QTcpSocket>

namespace vyktest {

// The test writes to the master as the device; the station opens slavePath().
class TDevicePty
{
public:
    TDevicePty();
    ~TDevicePty();
    TDevicePty(const TDevicePty &) = delete;
    TDevicePty &operator=(const TDevicePty &) = delete;
    bool ok() const { return m_master >= 0; }
    QString slavePath() const { return m_slave; }
    void write(const QByteArray &data);
    // Everything the station sent so far (non-blocking read).
    QByteArray readAvailable();
    // Reads until at least n bytes came or the time is up, running the event loop.
    QByteArray readAtLeast(int n, int timeoutMs = 3000);

private:
    int m_master = -1;
    QString m_slave;
};

// A socat pair with fixed link names in a folder; stop() unplugs the device.
class TDeviceSocat
{
public:
    explicit TDeviceSocat(const QString &folder) : m_dir(folder) {}
    ~TDeviceSocat() { stop(); }
    bool start();
    void stop();
    QString devicePath() const { return m_dir + QStringLiteral("/device"); }
    QString stationPath() const { return m_dir + QStringLiteral("/station"); }

private:
    QString m_dir;
    QProcess m_proc;
};

// A loopback TCP device: accepts station connections, keeps the newest.
class TLoopbackDevice
{
public:
    TLoopbackDevice();
    bool listen();
    quint16 port() const { return m_port; }
    QString portText() const { return QString::number(m_port); }
    QTcpSocket *client();
    void write(const QByteArray &data);
    void dropClient();
    void close();
    QByteArray Received;
    int Connections = 0;

private:
    QTcpServer m_server;
    QPointer<QTcpSocket> m_client;
    quint16 m_port = 0;
};

// Installs itself as the device links' problem reporter for its lifetime.
class TProblemRecorder
{
public:
    TProblemRecorder();
    ~TProblemRecorder();
    QStringList Texts;
};

// A loopback port that nobody listens on (taken from the kernel, then closed).
quint16 UnusedLoopbackPort();

} // namespace vyktest
