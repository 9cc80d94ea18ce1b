#include "ScaleTestSupport.h"

#include <QCoreApplication>
#include <QFile>
#include <QThread>

#include <QElapsedTimer>

#include <fcntl.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

#include "support/TestFolders.h"

namespace vyktest {

TRecordingHost::TRecordingHost() { SetScaleHost(this); }
TRecordingHost::~TRecordingHost()
{
    if (ScaleHost() == this)
        SetScaleHost(nullptr);
}

void TRecordingHost::DistributeScaleReading(int ScaleNo, const QString &WeightText, bool Valid,
                                            const QString &ExtraText, int State, bool FromRemote,
                                            const QString &InputStatus)
{
    Readings.push_back({ScaleNo, WeightText, Valid, ExtraText, State, FromRemote, InputStatus});
}

qint64 TRecordingHost::GetMsSinceStart()
{
    static QElapsedTimer t = [] {
        QElapsedTimer e;
        e.start();
        return e;
    }();
    return t.elapsed();
}

void TRecordingHost::ReportLinkProblem(int, const QString &Text) { Problems.append(Text); }

int TRecordingHost::validCount() const
{
    int n = 0;
    for (const TReading &r : Readings)
        n += r.Valid ? 1 : 0;
    return n;
}

int TRecordingHost::countText(const QString &Text) const
{
    int n = 0;
    for (const TReading &r : Readings)
        n += r.WeightText == Text ? 1 : 0;
    return n;
}

TPtyPair::TPtyPair()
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
    // Raw line: no echo, no line editing, no CR/LF translation.
    termios tio{};
    if (tcgetattr(m_master, &tio) == 0) {
        cfmakeraw(&tio);
        tcsetattr(m_master, TCSANOW, &tio);
    }
    fcntl(m_master, F_SETFL, fcntl(m_master, F_GETFL) | O_NONBLOCK);
}

TPtyPair::~TPtyPair()
{
    if (m_master >= 0)
        ::close(m_master);
}

void TPtyPair::write(const QByteArray &Data)
{
    if (m_master < 0)
        return;
    qsizetype off = 0;
    while (off < Data.size()) {
        const ssize_t n = ::write(m_master, Data.constData() + off, static_cast<size_t>(Data.size() - off));
        if (n <= 0)
            break;
        off += n;
    }
}

QByteArray TPtyPair::readAvailable()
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

TSocatPair::TSocatPair(const QString &Folder) : m_dir(Folder) {}
TSocatPair::~TSocatPair() { stop(); }

bool TSocatPair::start()
{
    m_proc.start(QStringLiteral("socat"),
                 {QStringLiteral("pty,raw,echo=0,link=%1").arg(indicatorPath()),
                  QStringLiteral("pty,raw,echo=0,link=%1").arg(stationPath())});
    if (!m_proc.waitForStarted(3000))
        return false;
    return waitUntil([this] { return QFile::exists(indicatorPath()) && QFile::exists(stationPath()); }, 3000);
}

void TSocatPair::stop()
{
    if (m_proc.state() != QProcess::NotRunning) {
        m_proc.kill();
        m_proc.waitForFinished(3000);
    }
    QFile::remove(indicatorPath());
    QFile::remove(stationPath());
}

TLoopbackIndicator::TLoopbackIndicator()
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

bool TLoopbackIndicator::listen(quint16 Port)
{
    if (!m_server.listen(QHostAddress::LocalHost, Port))
        return false;
    m_port = m_server.serverPort();
    return true;
}

QTcpSocket *TLoopbackIndicator::client()
{
    if (m_client && m_client->state() == QAbstractSocket::ConnectedState)
        return m_client;
    return nullptr;
}

void TLoopbackIndicator::write(const QByteArray &Data)
{
    if (QTcpSocket *c = client()) {
        c->write(Data);
        c->flush();
    }
}

void TLoopbackIndicator::dropClient()
{
    if (m_client) {
        m_client->abort();
        m_client->deleteLater();
        m_client = nullptr;
    }
}

void TLoopbackIndicator::close()
{
    dropClient();
    m_server.close();
}

} // namespace vyktest
