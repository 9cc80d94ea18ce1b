#pragma once
// The listening side of the station-to-station link: a TCP server on the port of
// [WorkLANServer] that answers every request of the line protocol from the
// station's scales and light modules. Each accepted connection is one
// TItemReceiverConn. Requests from an address outside [WorkLANServer]
// AllowedClients (when that list is set) are not taken: the connection is closed
// and the refusal logged. The server listens on loopback unless an address is named.
//
// A scale's event flag is kept per connected peer: an event raised at the station
// is reported once to every peer connected then, so no poller takes it from another.

#include <QObject>
#include <QPointer>
#include <QTcpServer>

#include <memory>

#include "devices/vykWorkLAN.h"

class QTcpSocket;
class ILanScaleStation;

class TItemReceiverConn : public QObject
{
    Q_OBJECT
public:
    TItemReceiverConn(QTcpSocket *Socket, QObject *Parent);
    QTcpSocket *Socket = nullptr;
    QString ReceivedText;
    int ListIndex = -1;
    quint64 ItemId = 0;
    bool LogSink = false; // logging was on when the connection was accepted
    // Events of the five scale positions not yet reported to this peer.
    bool PendingEvents[5] = {false, false, false, false, false};
};

class TWorkLANServerLink : public QObject, public IWorkLANLink
{
    Q_OBJECT
public:
    TWorkLANServerLink(TWorkLANServer &Server, std::unique_ptr<ILanScaleStation> Station, QObject *Parent = nullptr);
    ~TWorkLANServerLink() override;

    bool Start() override;
    void Stop() override;
    bool IsUp() const override { return m_listener.isListening(); }

    quint16 ServerPort() const { return m_listener.serverPort(); }
    int ClientCount() const { return int(m_clients.size()); }

private:
    void HandleClientConnect();
    void HandleClientDisconnect(TItemReceiverConn *Conn);
    void HandleRequest(TItemReceiverConn *Conn);
    // The station's event flag of the position, moved to every peer, then this
    // peer's own, cleared by reading it.
    bool TakePeerEvent(TItemReceiverConn *Conn, int Position);

    TWorkLANServer &m_server;
    std::unique_ptr<ILanScaleStation> m_station;
    QTcpServer m_listener;
    QList<QPointer<TItemReceiverConn>> m_clients;
};
