#pragma once
// Remote-scale link: the station that reads an indicator forwards each reading
// of the scale by UDP to the stations registered as its receivers; a receiving
// station listens on its port and feeds the readings it accepts into its own
// distributor as remote readings.
//
// Datagram, one byte per character (texts in the station's ANSI code page, as
// the stations have always exchanged them):
//   "<" valid("1"/"0") "><" input-status(16 x "0"/"1") ">" weight "[" name "]"
// where name is the receiver's name. A receiver takes a datagram only when it
// comes from its server's address (ServerAddress) and carries its server's name
// and a weight that is a number (empty only in a "0" frame); it listens only on
// the address it is told (ListenAddress) and not at all without a server name
// and address.

#include <QElapsedTimer>
#include <QHostAddress>
#include <QObject>
#include <QString>
#include <QTimer>
#include <QUdpSocket>

#include <functional>
#include <memory>
#include <vector>

struct TRemoteIP_Port
{
    QString Host; // IP address of the receiving station
    int Port = 0;
    QString Name; // the name held for that receiver in the database
};

class TRemoteConn : public QObject
{
    Q_OBJECT
public:
    using TReadingCallback =
        std::function<void(int ScaleNo, const QString &WeightText, bool Valid, const QString &InputStatus)>;

    explicit TRemoteConn(int ScaleNo, QObject *parent = nullptr);
    ~TRemoteConn() override;

    bool IsClient = false;
    QString ServerName;
    int ListenPort = 0;
    // Address the client side listens on; any address unless set (loopback when
    // the server is this machine).
    QHostAddress ListenAddress = QHostAddress::Any;
    // The serving station's address: datagrams from any other sender are dropped.
    QHostAddress ServerAddress;
    bool IsServer = false;
    int ScaleNo = 0;
    int ClientId = 0;
    QTimer *SendTimer = nullptr;    // 5 ms, sends the pending reading
    QTimer *SilenceTimer = nullptr; // 3000 ms without an accepted datagram
    QString OutWeight;
    bool OutValid = false;
    QString OutStatus;
    QUdpSocket *UdpClient = nullptr;
    int InvalidCount = 0;
    QUdpSocket *UdpServer = nullptr; // the listener; none until StartClient
    TReadingCallback OnReading;
    std::vector<TRemoteIP_Port> Receivers;

    // Server side: keeps the reading and arms the send timer; several calls
    // within 5 ms send only the last reading.
    void SendWeight(const QString &WeightText, bool Valid, const QString &InputStatus);
    // Client side: starts listening on ListenPort (only when IsClient). A port
    // that cannot be opened, an empty server name or no server address leave the
    // link silent, with one line in the log.
    void StartClient();
    void StopServer();
    // The port the listener is bound to (0 when not listening).
    int BoundPort() const;
    bool IsListening() const;

    // What the main window does with a remote reading (OnReading of a client
    // scale): a valid reading goes to the distributor with state 3, an invalid
    // one with state 0 and the no-transmission text; both marked as remote.
    static void DistributeRemoteReading(int ScaleNo, const QString &WeightText, bool Valid,
                                        const QString &InputStatus);

    // The datagram for one receiver.
    static QByteArray BuildDatagram(bool Valid, const QString &InputStatus, const QString &WeightText,
                                    const QString &ReceiverName);
    // One parsed datagram; ok is false when the frame is malformed.
    struct TParsedDatagram
    {
        bool ok = false;
        bool Valid = false;
        QString InputStatus;
        QString WeightText;
        QString Name;
        QString Error; // why the frame was rejected
    };
    static TParsedDatagram ParseDatagram(const QByteArray &Data);
    // A weight text as the stations send it: optional sign, digits, at most one
    // decimal separator ("." or ","), no blanks.
    static bool IsWeightNumber(const QString &Text);
    // The address to listen on for a server address and a configured listen
    // address text: the text when it is an address, else loopback for a server on
    // this machine's loopback, else any address.
    static QHostAddress ListenAddressFor(const QHostAddress &Server, const QString &Configured);

    // Handlers of the timers and the listener (public for the tests).
    void OnSendTimer();
    void OnSilenceTimer();
    void HandleDatagram(const QByteArray &Data, const QHostAddress &Sender);
    // Datagrams refused for their sender or their name so far.
    qint64 RefusedCount() const { return m_refused; }

    static constexpr int SendIntervalMs = 5;
    static constexpr int SilenceIntervalMs = 3000;
    static constexpr int ReceiveBufferSize = 8192;
    static constexpr int StatusLength = 16;

private:
    void ReadPendingDatagrams();

    void LogRejected(const QString &Why, const QByteArray &Data);

    qint64 m_rejected = 0;
    qint64 m_refused = 0;
    QElapsedTimer m_rejectLog;
    QElapsedTimer m_sendFailLog;
};
