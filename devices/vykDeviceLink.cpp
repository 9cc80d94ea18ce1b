/*
 * Keeps one serial port or TCP socket open for a device and writes dated log files. Opening
 * records that the link is wanted, and the failure and loss paths then arm a single-shot timer
 * that tries again until the link is closed on purpose. Serial opens finish within the call, while
 * TCP results arrive later through socket signals, with a second timer ending a connect that
 * hangs. Received bytes go to the optional log first and then out as a signal. A flag shared by
 * all paths limits error reports to one per outage and is reset when the link comes up.
 */
#include "devices/vykDeviceLink.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "core/vykPlatform.h"
#include "core/vykUtils.h"
#include "core/widgets/vykUtilsWidgets.h"

#if defined(Q_OS_UNIX)
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#endif

namespace {

// One reporter serves all links. As a function-local static it is created at first use, and the
// returned reference lets SetProblemReporter replace it for links that already exist.
TDeviceLink::TProblemReporter &Reporter()
{
    static TDeviceLink::TProblemReporter r = [](const QString &text) { PostError(text, true); };
    return r;
}

} // namespace

int BaudRateFromCode(int code, int defaultRate)
{
    // The leading 0 is a filler that lets the code index the table directly: code 7 gives 9600 and
    // code 13 gives 115200.
    static const int rates[] = {0, 110, 300, 600, 1200, 2400, 4800, 9600,
                                14400, 19200, 38400, 56000, 57600, 115200, 128000, 256000};
    if (code <= 0 || code > 15)
        return defaultRate;
    return rates[code];
}

bool IsSerialPortName(const QString &name)
{
    // "com5" passes, while "COM" alone and a single "/" are refused. What follows the prefix is
    // not checked, so a pass does not mean that the port exists.
    const QString n = name.trimmed();
    if (n.startsWith(QLatin1Char('/')))
        return n.size() > 1;
    return n.size() > 3 && n.startsWith(QLatin1String("COM"), Qt::CaseInsensitive);
}

// ---------------------------------------------------------------------------
// Dated logs

QString TDeviceLog::FileFor(const QDateTime &now) const
{
    // cleanPath drops a trailing separator, so the slash added below is not doubled.
    const QString base = QDir::cleanPath(Folder);
    const QString year = now.toString(QStringLiteral("yyyy"));
    // Dashes whatever the regional date separator: other tools find the logs by these names.
    if (Layout == TDeviceLogLayout::Hourly)
        return base + QLatin1Char('/') + year + QLatin1Char('/') +
               SlashesToDashes(now.toString(QStringLiteral("yyyy-MM-dd"))) + QLatin1Char('/') +
               SlashesToDashes(now.toString(QStringLiteral("yyyy-MM-dd HH"))) + QStringLiteral(".log");
    return base + QLatin1Char('/') + year + QLatin1Char('/') +
           SlashesToDashes(now.toString(QStringLiteral("yyyy-MM"))) + QLatin1Char('/') +
           SlashesToDashes(now.toString(QStringLiteral("yyyy-MM-dd"))) + QStringLiteral(".log");
}

void TDeviceLog::WriteAt(const QDateTime &now, const QString &text) const
{
    if (LogOn)
        WriteBytesAt(now, ToAnsi(text));
}

void TDeviceLog::WriteBytesAt(const QDateTime &now, const QByteArray &text) const
{
    try {
        if (!LogOn || Folder.trimmed().isEmpty())
            return;
        if (!ForceFolder(Folder))
            return;
        const QString fileName = FileFor(now);
        const QString folder = QFileInfo(fileName).path();
        if (!QFileInfo(folder).isDir() && !ForceFolder(folder))
            return;
        // The folder is looked up once more after its creation, and without it the line is
        // dropped.
        if (!QFileInfo(folder).isDir())
            return;
        QFile file(fileName);
        if (!file.open(QIODevice::Append))
            return;
        // Stamp, text and line end are joined first and handed over in one write, so the line goes
        // to the file as a whole. The text bytes are not converted.
        QByteArray line = ToAnsi(now.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")) + QLatin1Char(' '));
        line += text;
        line.append("\r\n");
        file.write(line);
        file.flush();
        file.close();
    } catch (...) {
        // A log line is never worth a failure of the device.
    }
}

// The bytes 41 42 give "RECEIVED: AB HEX: [41 42]", or "A B" for the characters when spaced.
// Copying by index carries zero bytes along too.
QByteArray ReceivedLogText(const QByteArray &bytes, bool spacedChars)
{
    QByteArray out("RECEIVED: ");
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (spacedChars && i > 0)
            out += ' ';
        out += bytes[i];
    }
    out += " HEX: [";
    out += bytes.toHex(' ').toUpper();
    out += ']';
    return out;
}

// ---------------------------------------------------------------------------
// The link

void TDeviceLink::SetProblemReporter(TProblemReporter reporter)
{
    // An empty function restores the default, so Reporter() stays callable.
    if (!reporter)
        reporter = [](const QString &text) { PostError(text, true); };
    Reporter() = std::move(reporter);
}

TDeviceLink::TDeviceLink(QObject *parent)
    : QObject(parent), m_port(new QSerialPort(this)), m_socket(new QTcpSocket(this)),
      m_reconnectTimer(new QTimer(this)), m_connectWatch(new QTimer(this))
{
    // Both timers fire once per start, so each further retry has to be armed again by the attempt
    // that failed.
    m_reconnectTimer->setSingleShot(true);
    m_connectWatch->setSingleShot(true);
    connect(m_port, &QSerialPort::readyRead, this, &TDeviceLink::OnReadyRead);
    connect(m_port, &QSerialPort::errorOccurred, this, &TDeviceLink::OnSerialError);
    connect(m_socket, &QTcpSocket::readyRead, this, &TDeviceLink::OnReadyRead);
    connect(m_socket, &QTcpSocket::connected, this, &TDeviceLink::OnSocketConnected);
    connect(m_socket, &QTcpSocket::disconnected, this, &TDeviceLink::OnSocketDisconnected);
    connect(m_socket, &QTcpSocket::errorOccurred, this, [this] { OnSocketError(); });
    connect(m_reconnectTimer, &QTimer::timeout, this, &TDeviceLink::OnReconnectTimer);
    connect(m_connectWatch, &QTimer::timeout, this, [this] {
        // A host that swallows the connection attempt would keep the socket
        // "connecting" for minutes.
        if (IsConnecting()) {
            m_socket->abort();
            if (ReportConnectFailures)
                Report(ConnectProblemText, m_showMessage);
            // Aborting a socket that never connected emits no disconnected signal, so the retry is
            // armed here.
            ArmReconnect();
        }
    });
}

TDeviceLink::~TDeviceLink()
{
    // No signal may reach a device that is being destroyed with its link.
    blockSignals(true);
    m_reconnectTimer->stop();
    m_connectWatch->stop();
    m_socket->abort();
    if (m_port->isOpen())
        m_port->close();
}

// This stores the settings without touching an open link, but IsOpen and Write follow m_tcp at
// once. Call Close before changing between serial and TCP.
void TDeviceLink::SetSerial(const TSerialSettings &settings)
{
    m_serial = settings;
    m_tcp = false;
}

void TDeviceLink::SetTcp(const QString &host, const QString &portText)
{
    m_host = host;
    m_portText = portText;
    m_tcp = true;
}

void TDeviceLink::Report(const QString &text, bool show)
{
    // A call with show off or an empty text does not use up the one report, so a later call in the
    // same outage can still reach the operator.
    if (m_reported || !show || text.isEmpty())
        return;
    m_reported = true;
    qWarning("device link: %s", qPrintable(text));
    if (Reporter())
        Reporter()(text);
}

bool TDeviceLink::Open(bool showMessage)
{
    // Set before the attempt, because ArmReconnect does nothing unless the link is wanted.
    // m_showMessage is kept for retries and for connect failures that are known only later.
    m_wanted = true;
    m_showMessage = showMessage;
    if (m_tcp)
        return Connect();
    if (m_port->isOpen())
        return true;
    m_port->setPortName(m_serial.PortName.trimmed());
    m_port->setBaudRate(m_serial.BaudRate);
    m_port->setDataBits(m_serial.DataBits);
    m_port->setParity(m_serial.Parity);
    m_port->setStopBits(m_serial.StopBits);
    m_port->setFlowControl(m_serial.FlowControl);
    if (m_serial.PortName.trimmed().isEmpty() || !m_port->open(QIODevice::ReadWrite)) {
        Report(OpenProblemText, showMessage);
        ArmReconnect();
        return false;
    }
    // Modem lines are best effort: pseudo-terminals and some adapters refuse them.
    m_port->clear(QSerialPort::AllDirections);
    // Reset before Opened is emitted, so the next outage can be reported again.
    m_reported = false;
    m_reconnectTimer->stop();
    Q_EMIT Opened();
    return true;
}

bool TDeviceLink::Connect()
{
    if (!m_tcp)
        return false;
    m_wanted = true;
    const QAbstractSocket::SocketState st = m_socket->state();
    if (st == QAbstractSocket::ConnectedState)
        return true;
    if (st != QAbstractSocket::UnconnectedState)
        return true; // a connect is running; the watch ends one that hangs
    bool ok = false;
    const uint port = m_portText.trimmed().toUInt(&ok);
    // The range test must come before the cast to 16 bits, which would turn 70000 into 4464.
    if (!ok || port == 0 || port > 65535 || m_host.trimmed().isEmpty()) {
        Report(ConnectProblemText, m_showMessage);
        ArmReconnect();
        return false;
    }
    // The true returned below means that the attempt has started; its outcome arrives in
    // OnSocketConnected, OnSocketError or the watch timer.
    m_socket->connectToHost(m_host.trimmed(), static_cast<quint16>(port));
    m_connectWatch->start(ConnectTimeoutMs);
    return true;
}

void TDeviceLink::Close()
{
    // This must come before abort(): on a connected socket it runs OnSocketDisconnected at once,
    // and ArmReconnect there would start a retry if the link were still wanted.
    m_wanted = false;
    m_reconnectTimer->stop();
    m_connectWatch->stop();
    if (m_socket->state() != QAbstractSocket::UnconnectedState) {
        // Read before abort(), which changes the state.
        const bool wasUp = m_socket->state() == QAbstractSocket::ConnectedState;
        // abort() emits disconnected only for a connected socket; Closed comes from there.
        m_socket->abort();
        if (!wasUp)
            m_socket->close();
    }
    if (m_port->isOpen()) {
        m_port->close();
        // A serial port has no disconnected signal, so Closed is emitted by hand.
        Q_EMIT Closed();
    }
}

bool TDeviceLink::IsOpen() const
{
    // A socket that is still connecting does not count as open, so Write refuses data until the
    // session is up.
    if (m_tcp)
        return m_socket->state() == QAbstractSocket::ConnectedState;
    return m_port->isOpen();
}

bool TDeviceLink::IsConnecting() const
{
    const QAbstractSocket::SocketState st = m_socket->state();
    return st == QAbstractSocket::HostLookupState || st == QAbstractSocket::ConnectingState;
}

bool TDeviceLink::Write(const QByteArray &bytes)
{
    if (bytes.isEmpty() || !IsOpen())
        return false;
    QIODevice *d = m_tcp ? static_cast<QIODevice *>(m_socket) : static_cast<QIODevice *>(m_port);
    // True means that Qt accepted all the bytes for sending, not that the device has received
    // them.
    return d->write(bytes) == bytes.size();
}

void TDeviceLink::OnReadyRead()
{
    // The slot serves both port and socket and finds its source through sender(), so it does
    // nothing when called directly.
    QIODevice *d = qobject_cast<QIODevice *>(sender());
    if (!d)
        return;
    const QByteArray chunk = d->readAll();
    if (chunk.isEmpty())
        return;
    if (ReceiveLog && ReceiveLog->LogOn)
        ReceiveLog->WriteBytes(ReceivedLogText(chunk));
    // A chunk is whatever had arrived by now: it may hold part of a device message or several, and
    // the receiver has to assemble them.
    Q_EMIT DataReceived(chunk);
}

void TDeviceLink::OnSerialError(QSerialPort::SerialPortError e)
{
    // Errors of a failed open are Open's to report; only a port that was open can be lost.
    if (e == QSerialPort::NoError || e == QSerialPort::TimeoutError || !m_port->isOpen())
        return;
    if (e == QSerialPort::ResourceError || e == QSerialPort::DeviceNotFoundError ||
        e == QSerialPort::PermissionError || e == QSerialPort::ReadError || e == QSerialPort::WriteError) {
        // Close from a queued call: the port is inside its own notifier here.
        QMetaObject::invokeMethod(
            this,
            [this] {
                // Several errors in a row queue several calls; the first closes the port and the
                // rest find it closed, so Closed is emitted once.
                if (m_port->isOpen()) {
                    m_port->close();
                    Q_EMIT Closed();
                    // Armed after Closed, so a handler that calls Close() also prevents the retry.
                    ArmReconnect();
                }
            },
            Qt::QueuedConnection);
    }
}

void TDeviceLink::ApplyKeepAlive()
{
    m_socket->setSocketOption(QAbstractSocket::KeepAliveOption, 1);
#if defined(Q_OS_UNIX) && defined(TCP_KEEPIDLE)
    // A dead peer behind a switch is found even while the device sends nothing.
    const qintptr fd = m_socket->socketDescriptor();
    if (fd >= 0) {
        // The socket options take whole seconds, so milliseconds are rounded up: 5000 gives 5,
        // 1500 gives 2, and 0 is raised to 1.
        int idle = std::max(1, (KeepAliveIdleMs + 999) / 1000);
        int intvl = std::max(1, (KeepAliveIntervalMs + 999) / 1000);
        ::setsockopt(static_cast<int>(fd), IPPROTO_TCP, TCP_KEEPIDLE, &idle, sizeof idle);
        ::setsockopt(static_cast<int>(fd), IPPROTO_TCP, TCP_KEEPINTVL, &intvl, sizeof intvl);
    }
#endif
}

void TDeviceLink::OnSocketConnected()
{
    m_connectWatch->stop();
    m_reconnectTimer->stop();
    m_reported = false;
    ApplyKeepAlive();
    Q_EMIT Opened();
}

void TDeviceLink::OnSocketDisconnected()
{
    m_connectWatch->stop();
    Q_EMIT Closed();
    // After a deliberate Close the link is no longer wanted and this does nothing; after a loss it
    // starts the countdown.
    ArmReconnect();
}

void TDeviceLink::OnSocketError()
{
    // A refused or failed connect leaves the socket unconnected without a
    // disconnected signal; an error of an established session is followed by one.
    if (m_socket->state() == QAbstractSocket::UnconnectedState) {
        m_connectWatch->stop();
        if (ReportConnectFailures)
            Report(ConnectProblemText, m_showMessage);
        ArmReconnect();
    }
}

void TDeviceLink::ArmReconnect()
{
    // A countdown already running is left alone, so repeated errors cannot keep pushing the retry
    // back. With ReconnectMs at 0 the timer is not started.
    if (m_wanted && ReconnectMs > 0 && !m_reconnectTimer->isActive())
        m_reconnectTimer->start(ReconnectMs);
}

void TDeviceLink::OnReconnectTimer()
{
    // The link may have been opened by the device during the countdown, which makes this retry
    // needless.
    if (!m_wanted || IsOpen())
        return;
    if (m_tcp)
        Connect();
    else
        Open(m_showMessage);
}
