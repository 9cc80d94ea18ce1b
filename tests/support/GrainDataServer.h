#pragma once
// A grain analyser data server on loopback for the tests: it answers the
// handshake "0e105eff07" with HandshakeReply and each request (a 32-bit
// big-endian length and the JSON text) with Result, optionally in two pieces
// some milliseconds apart, and keeps what it was sent.
#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QTcpServer>
#include <QTcpSocket>

namespace vyktest {

class GrainDataServer : public QObject
{
public:
    GrainDataServer();
    ~GrainDataServer() override;
    quint16 Port() const { return m_server.serverPort(); }
    QString PortText() const { return QString::number(Port()); }

    QByteArray HandshakeReply = "ack";
    QByteArray Result;
    int SplitAt = 0;      // above 0: the result goes in two pieces, split here
    int SplitDelayMs = 50;
    bool Silent = false;  // takes connections and answers nothing

    // "hello" for each handshake, "request:<text>" for each request, in order.
    QStringList Received;
    int Connections = 0;
    // Waits (processing events) until Received holds n entries; false on time-out.
    bool WaitReceived(int n, int timeoutMs = 5000);

private:
    void take(QTcpSocket *s);

    QTcpServer m_server;
    QList<QPointer<QTcpSocket>> m_sockets;
    QHash<QTcpSocket *, QByteArray> m_buffers;
};

} // namespace vyktest
