/*
 * Gives the yard tests a device side built from real kernel objects, so the station code opens
 * actual terminals and sockets. The terminal classes own a descriptor or a process and release it
 * in their destructors, while the loopback device keeps one current client and gathers incoming
 * bytes through Qt signals. Socket connections and bytes arrive only while the event loop runs, so
 * a test has to wait with waitUntil rather than sleep. The loopback device must listen before its
 * port number means anything.
 */
#include "DeviceRigs.h"

#include <QElapsedTimer>
#include <QFile>

#include <fcntl.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

#include "devices/vykDeviceLink.h"
#include "support/TestFolders.h"

namespace vyktest {

TDevicePty::TDevicePty()
{
    m_master = posix_openpt(O_RDWR | O_NOCTTY);
    if (m_master < 0)
        return;
    if (grantpt(m_master) != 0 || unlockpt(m_master) != 0) {
        ::close(m_master);
        m_master = -1;
        return;
    }
    m_slave = QString::fromLocal8Bit(ptsname(m_master));
    // Raw mode switches off echo and the translation of control characters. Frames may end in a
    // carriage return, which a terminal in its usual mode would turn into a newline before the
    // reader saw it.
    termios tio{};
    if (tcgetattr(m_master, &tio) == 0) {
        cfmakeraw(&tio);
        tcsetattr(m_master, TCSANOW, &tio);
    }
    // Without O_NONBLOCK the loop in readAvailable would hang once the pending bytes are used up;
    // with it, read returns -1 and the loop ends.
    fcntl(m_master, F_SETFL, fcntl(m_master, F_GETFL) | O_NONBLOCK);
}

TDevicePty::~TDevicePty()
{
    if (m_master >= 0)
        ::close(m_master);
}

void TDevicePty::write(const QByteArray &data)
{
    qsizetype off = 0;
    while (m_master >= 0 && off < data.size()) {
        const ssize_t n = ::write(m_master, data.constData() + off, static_cast<size_t>(data.size() - off));
        if (n <= 0)
            break;
        off += n;
    }
}

QByteArray TDevicePty::readAvailable()
{
    QByteArray out;
    char buf[512];
    for (;;) {
        const ssize_t n = ::read(m_master, buf, sizeof buf);
        if (n <= 0)
            break;
        out.append(buf, static_cast<int>(n));
    }
    return out;
}

QByteArray TDevicePty::readAtLeast(int n, int timeoutMs)
{
    QByteArray out;
    waitUntil(
        [&] {
            out += readAvailable();
            return out.size() >= n;
        },
        timeoutMs);
    return out;
}

bool TDeviceSocat::start()
{
    m_proc.start(QStringLiteral("socat"), {QStringLiteral("pty,raw,echo=0,link=%1").arg(devicePath()),
                                           QStringLiteral("pty,raw,echo=0,link=%1").arg(stationPath())});
    if (!m_proc.waitForStarted(3000))
        return false;
    // A started socat has not necessarily made its links yet, so both names must exist before the
    // station may open one.
    return waitUntil([this] { return QFile::exists(devicePath()) && QFile::exists(stationPath()); }, 3000);
}

void TDeviceSocat::stop()
{
    if (m_proc.state() != QProcess::NotRunning) {
        m_proc.kill();
        m_proc.waitForFinished(3000);
    }
    // A killed process cannot tidy up after itself, so the links are removed here; a leftover name
    // would make the next start() believe the pair is ready.
    QFile::remove(devicePath());
    QFile::remove(stationPath());
}

TLoopbackDevice::TLoopbackDevice()
{
    QObject::connect(&m_server, &QTcpServer::newConnection, [this] {
        while (QTcpSocket *s = m_server.nextPendingConnection()) {
            ++Connections;
            if (m_client)
                m_client->deleteLater();
            m_client = s;
            QObject::connect(s, &QTcpSocket::readyRead, [this, s] { Received += s->readAll(); });
        }
    });
}

bool TLoopbackDevice::listen()
{
    if (!m_server.listen(QHostAddress::LocalHost, 0))
        return false;
    m_port = m_server.serverPort();
    return true;
}

QTcpSocket *TLoopbackDevice::client()
{
    if (m_client && m_client->state() == QAbstractSocket::ConnectedState)
        return m_client;
    return nullptr;
}

void TLoopbackDevice::write(const QByteArray &data)
{
    if (QTcpSocket *c = client()) {
        c->write(data);
        c->flush();
    }
}

void TLoopbackDevice::dropClient()
{
    if (m_client) {
        m_client->abort();
        m_client->deleteLater();
        m_client = nullptr;
    }
}

void TLoopbackDevice::close()
{
    dropClient();
    m_server.close();
}

TProblemRecorder::TProblemRecorder()
{
    TDeviceLink::SetProblemReporter([this](const QString &t) { Texts << t; });
}

TProblemRecorder::~TProblemRecorder() { TDeviceLink::SetProblemReporter(nullptr); }

quint16 UnusedLoopbackPort()
{
    QTcpServer s;
    s.listen(QHostAddress::LocalHost, 0);
    const quint16 p = s.serverPort();
    s.close();
    return p;
}

} // namespace vyktest
