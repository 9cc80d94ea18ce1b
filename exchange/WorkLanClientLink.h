#pragma once
// The asking side of the station-to-station link: one TCP connection to the other
// station's server, a request every half second after each handled answer, and a
// "Client TIMEOUT" after 5 s without one, after which the request goes out again
// (or, when the connection is gone, a new connection is tried). TCP keep-alive
// probes after 5 s of silence, every 2 s, notice a dead line under a quiet one.

#include <QObject>
#include <QTcpSocket>
#include <QTimer>

#include "devices/vykWorkLAN.h"

class TWorkLANClientLink : public QObject, public IWorkLANLink
{
    Q_OBJECT
public:
    static constexpr int SendIntervalMs = 500;
    static constexpr int AnswerTimeoutMs = 5000;
    static constexpr int KeepAliveIdleSeconds = 5;
    static constexpr int KeepAliveIntervalSeconds = 2;

    explicit TWorkLANClientLink(TWorkLANClient &Client, QObject *Parent = nullptr);
    ~TWorkLANClientLink() override;

    bool Start() override;
    void Stop() override;
    bool IsUp() const override { return m_socket.state() == QAbstractSocket::ConnectedState; }

    // The timers, for their owner's checks.
    const QTimer &SendTimer() const { return m_sendTimer; }
    const QTimer &AnswerTimer() const { return m_answerTimer; }

    // Switches keep-alive on for a connected socket with the link's times.
    static bool SetKeepAlive(qintptr Descriptor, int IdleSeconds, int IntervalSeconds);

private:
    void SendNextRequest();
    void HandleDataAvailable();
    void HandleTimeout();
    void HandleSessionConnected();
    void HandleSessionClosed();

    TWorkLANClient &m_client;
    QTcpSocket m_socket;
    QTimer m_sendTimer;
    QTimer m_answerTimer;
};
