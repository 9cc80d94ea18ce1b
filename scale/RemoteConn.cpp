#include "scale/RemoteConn.h"

#include "core/vykPlatform.h"
#include "scale/ScaleHost.h"
#include "scale/ScaleTexts.h"

#include <QLoggingCategory>
#include <QNetworkDatagram>
#include <QRegularExpression>

namespace {
Q_LOGGING_CATEGORY(lcRemote, "vyk.scale.remote")

// Characters of the frame (0-based): "<" at 0, the valid flag at 1, "><" at 2..3,
// the input status at 4..19, ">" at 20 and the weight from 21 on.
constexpr int PosValid = 1;
constexpr int PosStatus = 4;
constexpr int PosStatusEnd = PosStatus + TRemoteConn::StatusLength; // the ">"
constexpr int PosWeight = PosStatusEnd + 1;
constexpr int MinFrameLength = PosWeight + 2; // empty weight, "[", empty name... "]"

// The input status travels as exactly sixteen "0"/"1" characters.
QByteArray NormalisedStatus(const QString &status)
{
    QByteArray out(TRemoteConn::StatusLength, '0');
    for (int i = 0; i < TRemoteConn::StatusLength && i < status.size(); ++i)
        if (status[i] == QLatin1Char('1'))
            out[i] = '1';
    return out;
}
// Most readings are plain ASCII; only names with national letters need the code page.
bool IsAscii(const QByteArray &b)
{
    for (char c : b)
        if (quint8(c) >= 0x80)
            return false;
    return true;
}

// An IPv4 address seen through a dual-stack socket (::ffff:a.b.c.d) as plain IPv4.
QHostAddress Canonical(const QHostAddress &a)
{
    bool v4 = false;
    const quint32 ip = a.toIPv4Address(&v4);
    return v4 ? QHostAddress(ip) : a;
}

QString FromStationBytes(const QByteArray &b) { return IsAscii(b) ? QString::fromLatin1(b) : FromAnsi(b); }

QByteArray ToStationBytes(const QString &s)
{
    for (QChar c : s)
        if (c.unicode() >= 0x80)
            return ToAnsi(s);
    return s.toLatin1();
}
} // namespace

TRemoteConn::TRemoteConn(int ScaleNo, QObject *parent) : QObject(parent), ScaleNo(ScaleNo)
{
    SendTimer = new QTimer(this);
    SendTimer->setInterval(SendIntervalMs);
    SendTimer->setSingleShot(true);
    connect(SendTimer, &QTimer::timeout, this, &TRemoteConn::OnSendTimer);

    SilenceTimer = new QTimer(this);
    SilenceTimer->setInterval(SilenceIntervalMs);
    SilenceTimer->setSingleShot(true);
    connect(SilenceTimer, &QTimer::timeout, this, &TRemoteConn::OnSilenceTimer);

    UdpClient = new QUdpSocket(this);
}

TRemoteConn::~TRemoteConn()
{
    SendTimer->stop();
    SilenceTimer->stop();
    StopServer();
}

void TRemoteConn::SendWeight(const QString &WeightText, bool Valid, const QString &InputStatus)
{
    OutWeight = WeightText;
    OutValid = Valid;
    OutStatus = InputStatus;
    SendTimer->start();
}

QByteArray TRemoteConn::BuildDatagram(bool Valid, const QString &InputStatus, const QString &WeightText,
                                      const QString &ReceiverName)
{
    QByteArray d;
    d.reserve(MinFrameLength + WeightText.size() + ReceiverName.size());
    d.append('<');
    d.append(Valid ? '1' : '0');
    d.append("><");
    d.append(NormalisedStatus(InputStatus));
    d.append('>');
    d.append(ToStationBytes(WeightText));
    d.append('[');
    d.append(ToStationBytes(ReceiverName));
    d.append(']');
    return d;
}

void TRemoteConn::OnSendTimer()
{
    SendTimer->stop();
    for (const TRemoteIP_Port &r : Receivers) {
        const QHostAddress host(r.Host.trimmed());
        if (host.isNull() || r.Port <= 0 || r.Port > 65535) {
            qCWarning(lcRemote) << "scale" << ScaleNo << "receiver" << r.Name << "has no usable address"
                                << r.Host << r.Port;
            continue;
        }
        const QByteArray d = BuildDatagram(OutValid, OutStatus, OutWeight, r.Name);
        // Readings go out every few hundred milliseconds: a receiver that is gone
        // is reported once a second, not with every reading.
        if (UdpClient->writeDatagram(d, host, quint16(r.Port)) != d.size()
            && (!m_sendFailLog.isValid() || m_sendFailLog.elapsed() >= 1000)) {
            qCWarning(lcRemote) << "scale" << ScaleNo << "sending to" << r.Host << r.Port
                                << "failed:" << UdpClient->errorString();
            m_sendFailLog.start();
        }
    }
}

void TRemoteConn::StartClient()
{
    if (!IsClient)
        return;
    InvalidCount = 4;
    StopServer();
    // Without a name and an address of its server a client would take any
    // sender's readings for its scale's weight: it does not listen at all.
    if (ServerName.trimmed().isEmpty() || ServerAddress.isNull()) {
        qCWarning(lcRemote) << "scale" << ScaleNo << "is set to show a remote scale but has no"
                            << (ServerName.trimmed().isEmpty() ? "server name" : "server address")
                            << "; it does not listen";
        return;
    }
    UdpServer = new QUdpSocket(this);
    if (ListenPort < 0 || ListenPort > 65535
        || !UdpServer->bind(ListenAddress, quint16(ListenPort))) {
        // The link then stays silent; the operator sees the silence readings.
        qCWarning(lcRemote) << "scale" << ScaleNo << "cannot listen on port" << ListenPort << ":"
                            << UdpServer->errorString();
        delete UdpServer;
        UdpServer = nullptr;
        return;
    }
    // The 8192-byte limit is that of one datagram (see ReadPendingDatagrams); the
    // system's queue stays as large as it is, so a burst while the main thread is
    // busy is not dropped.
    connect(UdpServer, &QUdpSocket::readyRead, this, &TRemoteConn::ReadPendingDatagrams);
}

void TRemoteConn::StopServer()
{
    if (!UdpServer)
        return;
    QUdpSocket *s = UdpServer;
    UdpServer = nullptr;
    s->disconnect(this);
    s->close();
    s->deleteLater();
}

int TRemoteConn::BoundPort() const { return UdpServer ? int(UdpServer->localPort()) : 0; }

bool TRemoteConn::IsListening() const
{
    return UdpServer && UdpServer->state() == QAbstractSocket::BoundState;
}

void TRemoteConn::ReadPendingDatagrams()
{
    while (UdpServer && UdpServer->hasPendingDatagrams()) {
        const qint64 size = UdpServer->pendingDatagramSize();
        if (size > ReceiveBufferSize) {
            UdpServer->receiveDatagram(0); // discards it
            qCWarning(lcRemote) << "scale" << ScaleNo << "dropped an oversized datagram of" << size << "bytes";
            continue;
        }
        const QNetworkDatagram dg = UdpServer->receiveDatagram(ReceiveBufferSize);
        if (!dg.isValid())
            break;
        HandleDatagram(dg.data(), dg.senderAddress());
    }
}

TRemoteConn::TParsedDatagram TRemoteConn::ParseDatagram(const QByteArray &Data)
{
    TParsedDatagram p;
    const int n = int(Data.size());
    if (n < MinFrameLength) {
        p.Error = QStringLiteral("too short");
        return p;
    }
    if (Data[0] != '<' || Data[2] != '>' || Data[n - 1] != ']' || Data[3] != '<'
        || Data[PosStatusEnd] != '>') {
        p.Error = QStringLiteral("not a reading frame");
        return p;
    }
    const char flag = Data[PosValid];
    if (flag != '0' && flag != '1') {
        p.Error = QStringLiteral("bad valid flag");
        return p;
    }
    const QByteArray status = Data.mid(PosStatus, StatusLength);
    for (char c : status)
        if (c != '0' && c != '1') {
            p.Error = QStringLiteral("bad input status");
            return p;
        }
    const int open = int(Data.indexOf('[', PosWeight));
    if (open < 0) {
        p.Error = QStringLiteral("no name");
        return p;
    }
    const int close = int(Data.indexOf(']', open + 1)); // the last character at the latest
    p.Valid = flag == '1';
    p.InputStatus = QString::fromLatin1(status);
    p.WeightText = FromStationBytes(Data.mid(PosWeight, open - PosWeight));
    p.Name = FromStationBytes(Data.mid(open + 1, close - open - 1));
    // A server sends the mass as a number, "0" or nothing with a "0" frame.
    if (!IsWeightNumber(p.WeightText) && !(flag == '0' && p.WeightText.isEmpty())) {
        p.Error = QStringLiteral("weight is not a number");
        p.WeightText.clear();
        p.Name.clear();
        return p;
    }
    p.ok = true;
    return p;
}

bool TRemoteConn::IsWeightNumber(const QString &Text)
{
    static const QRegularExpression re(QStringLiteral("^[+-]?[0-9]{1,10}([.,][0-9]{1,6})?$"));
    return re.match(Text).hasMatch();
}

QHostAddress TRemoteConn::ListenAddressFor(const QHostAddress &Server, const QString &Configured)
{
    const QHostAddress configured(Configured.trimmed());
    if (!configured.isNull())
        return configured;
    if (Server.isLoopback())
        return Server.protocol() == QAbstractSocket::IPv6Protocol ? QHostAddress(QHostAddress::LocalHostIPv6)
                                                                   : QHostAddress(QHostAddress::LocalHost);
    return QHostAddress(QHostAddress::Any);
}

void TRemoteConn::LogRejected(const QString &Why, const QByteArray &Data)
{
    // One line per second at most: a flooding peer must not flood the log.
    ++m_rejected;
    if (!m_rejectLog.isValid() || m_rejectLog.elapsed() >= 1000) {
        qCWarning(lcRemote) << "scale" << ScaleNo << "rejected" << m_rejected << "datagram(s), last (" << Why
                            << "):" << Data.left(64).toHex(' ');
        m_rejected = 0;
        m_rejectLog.start();
    }
}

void TRemoteConn::HandleDatagram(const QByteArray &Data, const QHostAddress &Sender)
{
    // Only the configured server speaks for this scale; a datagram from anyone
    // else is neither a reading nor a sign of life of the server.
    const QHostAddress sender = Canonical(Sender);
    const QHostAddress server = Canonical(ServerAddress);
    if (ServerName.trimmed().isEmpty() || server.isNull() || sender != server) {
        ++m_refused;
        LogRejected(QStringLiteral("not from the server %1").arg(server.toString()), Data);
        return;
    }
    const TParsedDatagram p = ParseDatagram(Data);
    if (!p.ok) {
        LogRejected(p.Error, Data);
        return;
    }
    if (p.Name != ServerName) {
        ++m_refused;
        return; // another server's reading: the own server's silence timing runs on
    }
    SilenceTimer->stop();
    if (p.Valid)
        InvalidCount = 0;
    else if (InvalidCount < 1000000)
        ++InvalidCount;
    if (OnReading && (p.Valid || InvalidCount > 3))
        OnReading(ScaleNo, p.WeightText, p.Valid, p.InputStatus);
    SilenceTimer->start();
}

void TRemoteConn::OnSilenceTimer()
{
    SilenceTimer->stop();
    if (OnReading)
        OnReading(ScaleNo, QString(), false, QStringLiteral("0000000000000000"));
}

void TRemoteConn::DistributeRemoteReading(int ScaleNo, const QString &WeightText, bool Valid,
                                          const QString &InputStatus)
{
    TScaleHost *host = ScaleHost();
    if (!host)
        return;
    if (Valid)
        host->DistributeScaleReading(ScaleNo, WeightText, true, QString(), 3, true, InputStatus);
    else
        host->DistributeScaleReading(ScaleNo, WeightText, false, strNO_TRANSMISSION_WITH_SCALE, 0, true,
                                     InputStatus);
}
