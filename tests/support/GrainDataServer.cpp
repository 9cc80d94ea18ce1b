/*
 * Plays the server's part through queued Qt signals in the test's own thread, so it accepts and
 * answers only while the test processes events, as WaitReceived() does. Each accepted socket has
 * its own byte buffer, and take() cuts complete messages off its front as data arrives.
 */
#include "support/GrainDataServer.h"

#include <QHostAddress>
#include <QTest>
#include <QTimer>

namespace vyktest {

GrainDataServer::GrainDataServer()
{
    m_server.listen(QHostAddress::LocalHost, 0);
    connect(&m_server, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket *s = m_server.nextPendingConnection()) {
            ++Connections;
            m_sockets << s;
            connect(s, &QTcpSocket::readyRead, this, [this, s] { take(s); });
            connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
            connect(s, &QObject::destroyed, this, [this, s] { m_buffers.remove(s); });
        }
    });
}

GrainDataServer::~GrainDataServer()
{
    for (const QPointer<QTcpSocket> &s : m_sockets)
        if (s) {
            // Cuts the handlers first, so that deleting the socket cannot call back into an object
            // being torn down.
            QObject::disconnect(s, nullptr, this, nullptr);
            delete s.data();
        }
}

void GrainDataServer::take(QTcpSocket *s)
{
    QByteArray &buf = m_buffers[s];
    buf += s->readAll();
    const QByteArray hello("0e105eff07");
    for (;;) {
        if (buf.startsWith(hello)) {
            buf.remove(0, hello.size());
            Received << QStringLiteral("hello");
            if (!Silent)
                s->write(HandshakeReply);
            continue;
        }
        // The bytes 00 00 00 02 7b 7d give n = 2 and the entry "request:{}". A partial hello waits
        // here too: its "0e10" reads as the huge length 0x30653130.
        if (buf.size() < 4)
            return;
        const int n = (quint8(buf[0]) << 24) | (quint8(buf[1]) << 16) | (quint8(buf[2]) << 8) | quint8(buf[3]);
        if (buf.size() < 4 + n)
            return;
        Received << QStringLiteral("request:") + QString::fromLatin1(buf.mid(4, n));
        buf.remove(0, 4 + n);
        if (Silent)
            continue;
        if (SplitAt > 0 && SplitAt < Result.size()) {
            s->write(Result.left(SplitAt));
            // The client may hang up during the delay; the pointer is then null and the rest is
            // dropped.
            QPointer<QTcpSocket> p(s);
            const QByteArray rest = Result.mid(SplitAt);
            QTimer::singleShot(SplitDelayMs, this, [p, rest] {
                if (p)
                    p->write(rest);
            });
        } else {
            s->write(Result);
        }
    }
}

bool GrainDataServer::WaitReceived(int n, int timeoutMs)
{
    return QTest::qWaitFor([&] { return Received.size() >= n; }, timeoutMs);
}

} // namespace vyktest
