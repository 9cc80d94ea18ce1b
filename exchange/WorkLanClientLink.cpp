/*
 * Drives a polling loop over one TCP socket with two single-shot timers. Start opens the
 * connection and arms the send timer; SendNextRequest writes the request built from the client's
 * present fields and arms the answer timer. A handled answer leads back to the send timer, while
 * an unhandled one or silence ends in HandleTimeout, which sends again or reconnects. The steps
 * after Start stop both timers before arming one, so a single next step is pending.
 */
#include "exchange/WorkLanClientLink.h"

#include "core/vykPlatform.h"
#include "exchange/WorkLanProtocol.h"

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>

TWorkLANClientLink::TWorkLANClientLink(TWorkLANClient &client, QObject *parent) : QObject(parent), m_client(client)
{
    m_sendTimer.setSingleShot(true);
    m_sendTimer.setInterval(SendIntervalMs);
    m_answerTimer.setSingleShot(true);
    m_answerTimer.setInterval(AnswerTimeoutMs);
    connect(&m_sendTimer, &QTimer::timeout, this, &TWorkLANClientLink::SendNextRequest);
    connect(&m_answerTimer, &QTimer::timeout, this, &TWorkLANClientLink::HandleTimeout);
    connect(&m_socket, &QTcpSocket::connected, this, &TWorkLANClientLink::HandleSessionConnected);
    connect(&m_socket, &QTcpSocket::disconnected, this, &TWorkLANClientLink::HandleSessionClosed);
    connect(&m_socket, &QTcpSocket::readyRead, this, &TWorkLANClientLink::HandleDataAvailable);
    connect(&m_socket, &QTcpSocket::stateChanged, this, [this] { m_client.StateChanged(); });
}

TWorkLANClientLink::~TWorkLANClientLink()
{
    // Cut off first, because abort() changes the socket state and would otherwise call back into
    // this half-destroyed object and its client.
    m_socket.disconnect(this);
    m_sendTimer.stop();
    m_answerTimer.stop();
    m_socket.abort();
}

// Returns false without a log line when the client is inactive, has no address or port, or the
// socket is already in use.
bool TWorkLANClientLink::Start()
{
    if (!m_client.Active || m_client.EthernetIP.isEmpty() || m_client.EthernetPort.isEmpty() ||
        m_socket.state() != QAbstractSocket::UnconnectedState)
        return false;
    bool ok = false;
    const uint port = m_client.EthernetPort.trimmed().toUInt(&ok);
    // Checked before the cast to quint16, which would turn 70000 into 4464.
    if (!ok || port == 0 || port > 65535) {
        m_client.WriteLog(QStringLiteral("Client StartTransmission Exception: invalid port \"%1\"")
                              .arg(m_client.EthernetPort));
        return false;
    }
    m_socket.connectToHost(m_client.EthernetIP.trimmed(), quint16(port));
    m_client.StateChanged();
    // connectToHost only begins connecting. If the connection is not up after this half second,
    // SendNextRequest writes nothing and the answer timer brings the next try.
    m_sendTimer.start();
    return true;
}

void TWorkLANClientLink::Stop()
{
    m_sendTimer.stop();
    m_answerTimer.stop();
    if (m_socket.state() != QAbstractSocket::UnconnectedState) {
        m_socket.abort();
        m_client.StateChanged();
    }
}

void TWorkLANClientLink::SendNextRequest()
{
    m_sendTimer.stop();
    m_answerTimer.stop();
    if (m_socket.state() == QAbstractSocket::ConnectedState) {
        const QString request = BuildLanRequest(m_client);
        if (!request.isEmpty()) {
            m_client.WriteLog(QStringLiteral("Client SEND: ") + request);
            m_socket.write(ToAnsi(request));
        }
    }
    m_answerTimer.start();
}

void TWorkLANClientLink::HandleDataAvailable()
{
    m_sendTimer.stop();
    m_answerTimer.stop();
    const QString answer = FromAnsi(m_socket.readAll());
    m_client.WriteLog(QStringLiteral("Client RECEIVED: ") + answer);
    // Only a result above 0 counts as handled.
    if (m_client.OnAnswer && m_client.OnAnswer(answer) > 0) {
        // A one-shot request gives way to the status poll only once its answer was handled, so an
        // unanswered confirmation is sent again after the time-out.
        if (m_client.OneShot) {
            m_client.RequestKind = TLanRequestKind::StatusPoll;
            m_client.OneShot = false;
        }
        m_sendTimer.start();
    } else {
        m_answerTimer.start(); // counts as no answer
    }
}

void TWorkLANClientLink::HandleTimeout()
{
    m_sendTimer.stop();
    m_answerTimer.stop();
    m_client.WriteLog(QStringLiteral("Client TIMEOUT"));
    if (m_socket.state() != QAbstractSocket::UnconnectedState)
        m_sendTimer.start();
    else if (!Start())
        m_answerTimer.start(); // the next attempt five seconds later
}

void TWorkLANClientLink::HandleSessionConnected()
{
    // Set at every connect, since the options belong to the descriptor and a new connection has a
    // new one.
    SetKeepAlive(m_socket.socketDescriptor(), KeepAliveIdleSeconds, KeepAliveIntervalSeconds);
}

void TWorkLANClientLink::HandleSessionClosed()
{
    // The next time-out connects again.
    if (m_socket.state() == QAbstractSocket::ConnectedState)
        m_socket.abort();
}

bool TWorkLANClientLink::SetKeepAlive(qintptr descriptor, int idleSeconds, int intervalSeconds)
{
    if (descriptor < 0)
        return false;
    const int fd = int(descriptor);
    const int on = 1;
    // Stops at the first option refused; those set before it stay set.
    return setsockopt(fd, SOL_SOCKET, SO_KEEPALIVE, &on, sizeof on) == 0 &&
           setsockopt(fd, IPPROTO_TCP, TCP_KEEPIDLE, &idleSeconds, sizeof idleSeconds) == 0 &&
           setsockopt(fd, IPPROTO_TCP, TCP_KEEPINTVL, &intervalSeconds, sizeof intervalSeconds) == 0;
}
