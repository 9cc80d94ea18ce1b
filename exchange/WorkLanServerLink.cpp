/*
 * Accepts peers, answers their requests and shares station events among them. HandleClientConnect
 * wraps each socket in a TItemReceiverConn and lists it in m_clients if address and client limit
 * allow. HandleRequest then reads that socket, splits the text and gets each answer through a
 * TPeerStation, whose event flag comes from TakePeerEvent instead of straight from the station.
 * HandleClientDisconnect takes the peer off the list, and with it the events it had not fetched.
 */
#include "exchange/WorkLanServerLink.h"

#include "core/vykPlatform.h"
#include "exchange/WorkLanProtocol.h"

#include <QHostAddress>
#include <QLoggingCategory>
#include <QTcpSocket>

Q_LOGGING_CATEGORY(lcLanServer, "vyk.exchange.lan")

TItemReceiverConn::TItemReceiverConn(QTcpSocket *socket, QObject *parent) : QObject(parent), Socket(socket)
{
    // The connection object owns its socket from here on, so deleting the object deletes the
    // socket too.
    Socket->setParent(this);
}

TWorkLANServerLink::TWorkLANServerLink(TWorkLANServer &server, std::unique_ptr<ILanScaleStation> station,
                                       QObject *parent)
    : QObject(parent), m_server(server), m_station(std::move(station))
{
    m_listener.setMaxPendingConnections(64);
    connect(&m_listener, &QTcpServer::newConnection, this, &TWorkLANServerLink::HandleClientConnect);
}

TWorkLANServerLink::~TWorkLANServerLink()
{
    for (const auto &c : std::as_const(m_clients))
        if (c)
            c->disconnect(this);
    m_listener.close();
}

// A call while already listening changes nothing and returns true. An inactive server or an empty
// port returns false without an error in the log.
bool TWorkLANServerLink::Start()
{
    if (!m_listener.isListening() && m_server.Active && !m_server.EthernetPort.isEmpty()) {
        bool ok = false;
        const uint port = m_server.EthernetPort.trimmed().toUInt(&ok);
        // QHostAddress reads numeric addresses only; a host name gives a null address and ends in
        // the error below.
        QHostAddress address(m_server.ListenAddress.isEmpty() ? QStringLiteral("127.0.0.1") : m_server.ListenAddress);
        QString error;
        // Port 0 is let through: the system then picks a free port, which ServerPort() reports.
        if (!ok || port > 65535)
            error = QStringLiteral("invalid port \"%1\"").arg(m_server.EthernetPort);
        else if (address.isNull())
            error = QStringLiteral("invalid address \"%1\"").arg(m_server.ListenAddress);
        else {
            m_clients.clear();
            if (!m_listener.listen(address, quint16(port)))
                error = m_listener.errorString();
        }
        if (!error.isEmpty()) {
            m_server.WriteLog(QStringLiteral("SRV StartTransmission Exception: ") + error);
            qCWarning(lcLanServer) << "station link server not started:" << error;
            return false;
        }
    }
    m_server.StateChanged();
    return m_listener.isListening();
}

void TWorkLANServerLink::Stop()
{
    for (const auto &c : std::as_const(m_clients))
        if (c) {
            c->disconnect(this);
            c->Socket->abort();
            c->deleteLater();
        }
    m_clients.clear();
    m_listener.close();
    m_server.StateChanged();
}

void TWorkLANServerLink::HandleClientConnect()
{
    // One newConnection signal can stand for several waiting peers, so the queue is emptied here.
    while (QTcpSocket *socket = m_listener.nextPendingConnection()) {
        // Made before the checks so that a refused socket has an owner too, whose deleteLater
        // frees it.
        auto *conn = new TItemReceiverConn(socket, this);
        const QString peer = socket->peerAddress().toString();
        if (!m_server.IsAllowedClient(peer)) {
            m_server.WriteLog(QStringLiteral("SRV Client %1 refused: not an allowed client").arg(peer));
            qCWarning(lcLanServer) << "station link: connection from" << peer << "refused (not in AllowedClients)";
            socket->abort();
            conn->deleteLater();
            continue;
        }
        if (m_clients.size() >= TWorkLANServer::ClientLimit) {
            m_server.WriteLog(QStringLiteral("SRV ServerClientConnect: Sorry too much clients"));
            socket->write("Sorry too much clients");
            // This peer is not in m_clients and has no readyRead handler: its requests go unread
            // and it gets no events. The object lives until the message is out and the socket has
            // closed.
            connect(socket, &QTcpSocket::disconnected, conn, &QObject::deleteLater);
            socket->disconnectFromHost(); // after what is written has gone
            continue;
        }
        // The place at the time of connecting, not kept up to date: when client 0 of three leaves,
        // the next one gets index 2 a second time. It serves the log; removal goes by ItemId.
        conn->ListIndex = int(m_clients.size());
        m_clients.append(conn);
        conn->ItemId = m_server.NextItemId();
        conn->LogSink = m_server.IsLogEnabled;
        m_server.WriteLog(QStringLiteral("SRV Client %1 connected, ItemID %2").arg(conn->ListIndex).arg(conn->ItemId));
        // With conn as the context object, Qt drops the handler when conn is destroyed, so the
        // captured pointer is not used after that.
        connect(socket, &QTcpSocket::readyRead, conn, [this, conn] { HandleRequest(conn); });
        connect(socket, &QTcpSocket::disconnected, conn, [this, conn] { HandleClientDisconnect(conn); });
    }
}

void TWorkLANServerLink::HandleClientDisconnect(TItemReceiverConn *conn)
{
    m_server.WriteLog(
        QStringLiteral("SRV Client index %1 disconnected, ItemID %2").arg(conn->ListIndex).arg(conn->ItemId));
    // Runs backwards so that a removal does not shift entries still to be checked. Entries whose
    // object is already gone are dropped as well.
    for (qsizetype i = m_clients.size() - 1; i >= 0; --i)
        if (!m_clients[i] || m_clients[i]->ItemId == conn->ItemId)
            m_clients.removeAt(i);
    // Deleted later, because this runs inside a signal of the socket that conn owns.
    conn->deleteLater();
}

namespace {

// The station as one peer sees it: the same but for its own event flags.
class TPeerStation : public ILanScaleStation
{
public:
    // Holds a reference and a callback only, so it must not outlive the station or the connection;
    // HandleRequest makes one for each request.
    TPeerStation(ILanScaleStation &Station, std::function<bool(int)> TakeEvent)
        : m_station(Station), m_takeEvent(std::move(TakeEvent))
    {
    }
    int LightMode() const override { return m_station.LightMode(); }
    int ScalePosition(int DatabaseId) const override { return m_station.ScalePosition(DatabaseId); }
    int PassCounter(int Position) const override { return m_station.PassCounter(Position); }
    bool TakeEventFlag(int Position) override { return m_takeEvent(Position); }
    void SetTrafficLightMode(int Mode) override { m_station.SetTrafficLightMode(Mode); }

private:
    ILanScaleStation &m_station;
    std::function<bool(int)> m_takeEvent;
};

} // namespace

// With peers A and B connected and an event at position 1, A's poll clears the station's flag,
// marks both peers and reports 1 to A. B's next poll finds the station's flag down but its own
// mark set, and gets its 1 too.
bool TWorkLANServerLink::TakePeerEvent(TItemReceiverConn *conn, int Position)
{
    // PendingEvents has five entries, so another position goes straight to the station.
    if (Position < 0 || Position >= 5)
        return m_station->TakeEventFlag(Position);
    // Whichever peer asks first hands the event to all, itself included. Marks do not count: two
    // events between two polls of a peer reach it as one.
    if (m_station->TakeEventFlag(Position))
        for (const auto &c : std::as_const(m_clients))
            if (c)
                c->PendingEvents[Position] = true;
    const bool event = conn->PendingEvents[Position];
    conn->PendingEvents[Position] = false;
    return event;
}

void TWorkLANServerLink::HandleRequest(TItemReceiverConn *conn)
{
    // All that has arrived: one message, or several sent back to back.
    conn->ReceivedText = FromAnsi(conn->Socket->readAll());
    auto log = [&](const QString &text) {
        if (conn->LogSink)
            m_server.WriteLog(text);
    };
    log(QStringLiteral("SRV RECEIVED: ") + conn->ReceivedText);
    // An exception must not leave a handler called by Qt's event loop. It ends the remaining
    // requests of this read, but the connection stays open for the next one.
    try {
        for (const QString &request : SplitLanRequests(conn->ReceivedText)) {
            TPeerStation peer(*m_station, [this, conn](int Position) { return TakePeerEvent(conn, Position); });
            const std::optional<QString> answer = AnswerLanRequest(request, peer);
            if (!answer)
                continue;
            log(QStringLiteral("SRV SEND: ") + *answer);
            conn->Socket->write(ToAnsi(*answer));
        }
    } catch (const std::exception &e) {
        log(QStringLiteral("SRV EXCEPTION ConnectionDataAvailable:: ") + QString::fromUtf8(e.what()));
    }
}
