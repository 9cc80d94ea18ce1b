#pragma once
// The link every yard device talks through: card readers, the remote-control
// receiver, LED displays, the control module, traffic-light modules and outer
// displays. It owns one serial port and one TCP client socket and knows nothing
// of any device protocol; the device keeps its own protocol timers and buffers.
//
// How a device uses it:
//
//   TDeviceLink Link;                       // usually a member of the device
//   Link.SetSerial({portName, 9600});       // or Link.SetTcp(host, portText)
//   Link.OpenProblemText = Format(strtxtComOpenProblemXxx, {port, index + 1});
//   QObject::connect(&Link, &TDeviceLink::DataReceived, ..., [](const QByteArray &chunk) {...});
//   QObject::connect(&Link, &TDeviceLink::Opened, ...);   // port opened / socket connected
//   QObject::connect(&Link, &TDeviceLink::Closed, ...);   // port closed or lost / session ended
//   Link.Open(showMessage);   ...   Link.Write(bytes);   ...   Link.Close();
//
// - Serial: QSerialPort with the settings given. A port that cannot be opened is
//   reported once (OpenProblemText through the problem reporter, by default a
//   system-modal error box that does not block the event) and stays closed. A
//   port that vanishes while open (adapter unplugged, far end gone) is closed and
//   Closed is emitted.
// - TCP: an asynchronous connect; keep-alive on with the idle time and probe
//   interval given (5000 ms and 2000 ms unless changed), set on the socket with
//   TCP_KEEPIDLE and TCP_KEEPINTVL. A connect that hangs is aborted after
//   ConnectTimeoutMs. A host or port that cannot be used is reported once.
// - Reconnect: with ReconnectMs > 0 the link retries by itself (reopens the port
//   or connects the socket) every ReconnectMs while it should be open; with 0 the
//   device retries from its own timers by calling Open/Connect again (the card
//   readers do that). Close() stops every retry.
// - One report per outage: after a report nothing more is reported until the
//   link was up again (Opened).
// - The dated receive log (TDeviceLog) is separate: a device that logs what it
//   receives owns one and writes its lines; ReceiveLog, when set, logs every
//   received chunk as "RECEIVED: <characters> HEX: [<hex pairs>]".
//
// Everything runs on the main thread: port and socket events, timers and the
// signals above. Nothing here blocks.

#include <QByteArray>
#include <QDateTime>
#include <QObject>
#include <QSerialPort>
#include <QString>
#include <QTcpSocket>
#include <QTimer>

#include <functional>

// Baud rates of the device settings' baud-rate codes (the serial layer's codes):
// 0 custom, 1 = 110 ... 7 = 9600 ... 13 = 115200, 14 = 128000, 15 = 256000. A
// negative code, 0 or a code past the list gives the device kind's default.
int BaudRateFromCode(int code, int defaultRate);

// True for a name a device may open as a serial port: "COMn" (more than three
// characters, any letter case) as the settings of older stations hold them, or a
// system path ("/dev/ttyS0", "/dev/ttyUSB0", "/dev/serial/by-id/...", a
// pseudo-terminal).
bool IsSerialPortName(const QString &name);

// Where a dated log goes and how its files are cut.
enum class TDeviceLogLayout {
    // <folder>/<yyyy>/<yyyy-MM>/<yyyy-MM-dd>.log: one file a day (receivers).
    Daily,
    // <folder>/<yyyy>/<yyyy-MM-dd>/<yyyy-MM-dd hh>.log: one file an hour (card devices).
    Hourly,
};

// A device's dated text log. Lines are "yyyy-MM-dd hh:mm:ss.zzz text" in the
// system's ANSI code page, ending CR LF; folders are created on demand; the file
// is opened and closed for every line, so other programs may read or move it
// between lines. Failures lose the line quietly: a log never breaks a device.
class TDeviceLog
{
public:
    bool LogOn = false;
    QString Folder; // with or without a trailing separator
    TDeviceLogLayout Layout = TDeviceLogLayout::Daily;

    void Write(const QString &text) const { WriteAt(QDateTime::currentDateTime(), text); }
    // Every name and the stamp come from the one clock reading given.
    void WriteAt(const QDateTime &now, const QString &text) const;
    // The same with the text already in bytes (received data), written as it is.
    void WriteBytes(const QByteArray &text) const { WriteBytesAt(QDateTime::currentDateTime(), text); }
    void WriteBytesAt(const QDateTime &now, const QByteArray &text) const;
    // The file a line written at `now` goes to.
    QString FileFor(const QDateTime &now) const;
};

// "RECEIVED: " + the bytes as characters + " HEX: [" + upper-case hex pairs
// separated by blanks + "]". With spacedChars the characters are separated by
// blanks too. Control bytes are written as they came; the log is binary-safe.
QByteArray ReceivedLogText(const QByteArray &bytes, bool spacedChars = false);

struct TSerialSettings
{
    QString PortName;
    int BaudRate = 9600;
    QSerialPort::DataBits DataBits = QSerialPort::Data8;
    QSerialPort::Parity Parity = QSerialPort::NoParity;
    QSerialPort::StopBits StopBits = QSerialPort::OneStop;
    QSerialPort::FlowControl FlowControl = QSerialPort::NoFlowControl;
};

class TDeviceLink : public QObject
{
    Q_OBJECT
public:
    explicit TDeviceLink(QObject *parent = nullptr);
    ~TDeviceLink() override;

    // ---- configuration (taken at the next Open) ------------------------------
    void SetSerial(const TSerialSettings &settings);
    void SetTcp(const QString &host, const QString &portText);
    bool IsTcp() const { return m_tcp; }
    const TSerialSettings &Serial() const { return m_serial; }
    QString Host() const { return m_host; }
    QString PortText() const { return m_portText; }

    // Texts of the one report per outage, formatted by the device (port name and
    // 1-based device number). An empty text reports nothing.
    QString OpenProblemText;    // the serial port cannot be opened
    QString ConnectProblemText; // the TCP endpoint cannot be used or is refused
    int KeepAliveIdleMs = 5000;
    int KeepAliveIntervalMs = 2000;
    int ConnectTimeoutMs = 10000;
    int ReconnectMs = 0; // 0: the device retries itself
    // Refused and timed-out connects are reported (once) only when set; a bad
    // host or port is always reported.
    bool ReportConnectFailures = false;
    const TDeviceLog *ReceiveLog = nullptr; // not owned

    // How problems reach the operator. The default posts a system-modal error
    // box without waiting (PostError); tests and the shell may replace it.
    using TProblemReporter = std::function<void(const QString &text)>;
    static void SetProblemReporter(TProblemReporter reporter);

    // ---- operation ----------------------------------------------------------
    // Serial: opens the port when it is closed (true when it is open afterwards);
    // a failure is reported once when showMessage is set. TCP: starts a connect
    // when the socket is closed (true when a connect runs or the socket is up).
    bool Open(bool showMessage = true);
    // TCP only: connect when closed and host and port are usable.
    bool Connect();
    void Close();
    bool IsOpen() const;
    bool IsConnecting() const;
    // Writes only while open; false when nothing was written.
    bool Write(const QByteArray &bytes);

    QSerialPort *Port() { return m_port; }
    QTcpSocket *Socket() { return m_socket; }

Q_SIGNALS:
    void Opened();
    void Closed();
    void DataReceived(const QByteArray &chunk);

private:
    void Report(const QString &text, bool show);
    void OnReadyRead();
    void OnSerialError(QSerialPort::SerialPortError e);
    void OnSocketConnected();
    void OnSocketDisconnected();
    void OnSocketError();
    void OnReconnectTimer();
    void ArmReconnect();
    void ApplyKeepAlive();

    QSerialPort *m_port;
    QTcpSocket *m_socket;
    QTimer *m_reconnectTimer;
    QTimer *m_connectWatch;
    TSerialSettings m_serial;
    bool m_tcp = false;
    QString m_host;
    QString m_portText;
    bool m_wanted = false;      // Open was called and Close not yet
    bool m_reported = false;    // this outage was reported
    bool m_showMessage = true;
};
