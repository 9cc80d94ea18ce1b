#include "scale/ScaleTrans.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSerialPort>
#include <QTcpSocket>

#include <cmath>
#include <cstring>

#if defined(Q_OS_UNIX)
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#endif

#include "scale/ScaleHost.h"
#include "scale/ScaleProtocols.h"
#include "scale/ScaleTexts.h"

#if __has_include("scale/frmFormStability.h")
#include "scale/frmFormStability.h"
#include "core/widgets/vykUtilsWidgets.h"
#define VYK_HAVE_FORM_STABILITY 1
#endif

namespace {
const QString kNoTransmissionText = QStringLiteral(" x x x    ");
const QString kOutOfRangeText = QStringLiteral(" - - - - - -     ");
const QString kIndicatorInputStatus = QStringLiteral("0000000000000000");

int ShapeMaxConnections(const char *Shape)
{
    if (!Shape)
        return 0;
    if (std::strstr(Shape, "10"))
        return 10;
    return HasLetter(Shape, '1') ? 1 : 0;
}

QSerialPort::BaudRate BaudFromIndex(int Idx)
{
    static const int rates[] = {9600, 110, 300, 600, 1200, 2400, 4800, 9600,
                                14400, 19200, 38400, 56000, 57600, 115200, 128000, 256000};
    if (Idx < 0 || Idx > 15)
        Idx = 7;
    return static_cast<QSerialPort::BaudRate>(rates[Idx]);
}
} // namespace

TScaleTrans::TScaleTrans(int ScaleNo, QObject *parent) : QObject(parent)
{
    EnsureScaleTexts();
    m_clock.start();
    ZeroAutoSince = ElapsedMs();
    AlibiEntry = EmptyAlibiRecord();
    KeptAlibiEntry = EmptyAlibiRecord();
    this->ScaleNo = ScaleNo;
    MinMassSeen = -100000.0;

    ComPort = new QSerialPort(this);
    PollTimer = new QTimer(this);
    PollTimer->setSingleShot(true);
    Socket = new QTcpSocket(this);
    ResponseTimer = new QTimer(this);
    ResponseTimer->setSingleShot(true);
    ConnectTimer = new QTimer(this);
    ConnectTimer->setSingleShot(true);
    ConnectTimer->setInterval(4000);

    connect(PollTimer, &QTimer::timeout, this, &TScaleTrans::PollTimerTick);
    connect(ResponseTimer, &QTimer::timeout, this, &TScaleTrans::ResponseTimeout);
    connect(ConnectTimer, &QTimer::timeout, this, &TScaleTrans::ConnectWatchdogTick);
    connect(ComPort, &QSerialPort::readyRead, this, &TScaleTrans::PortRxChar);
    connect(ComPort, &QSerialPort::errorOccurred, this,
            [this](QSerialPort::SerialPortError e) { OnPortError(static_cast<int>(e)); });
    connect(Socket, &QTcpSocket::connected, this, &TScaleTrans::SocketConnected);
    connect(Socket, &QTcpSocket::readyRead, this, &TScaleTrans::SocketDataAvailable);
    connect(Socket, &QTcpSocket::disconnected, this, &TScaleTrans::SocketClosed);

    ClearInputStates();
    ClearOutputStates();
    ClearRequestedOutputs();
    ZeroRequest = false;
    WaitingForConfirmed = false;
    DataReceived = true;
    WeightText = QStringLiteral("xxxxx");
}

TScaleTrans::~TScaleTrans()
{
    PollTimer->stop();
    ResponseTimer->stop();
    ConnectTimer->stop();
    m_closing = true;
    Close();
    // Signals of the port and socket must not reach a half-destroyed object.
    ComPort->disconnect(this);
    Socket->disconnect(this);
}

// ---------------------------------------------------------------------------
// Clock and small routines

qint64 TScaleTrans::ElapsedMs() const { return m_clock.elapsed(); }

std::array<bool, 8> TScaleTrans::ByteToBits(quint8 Value)
{
    std::array<bool, 8> bits{};
    for (int i = 0; i < 8; ++i)
        bits[i] = (Value >> i) & 1;
    return bits;
}

QByteArray TScaleTrans::XorCheckChars(const QByteArray &Bytes)
{
    quint8 x = 0;
    for (char c : Bytes)
        x ^= static_cast<quint8>(c);
    QByteArray r;
    r.append(static_cast<char>(0x30 + (x >> 4)));
    r.append(static_cast<char>(0x30 + (x & 0x0F)));
    return r;
}

QString TScaleTrans::ReplaceSeparators(QString Text)
{
    const QChar sep = FormatSettings().DecimalSeparator;
    Text.replace(QLatin1Char('.'), sep);
    Text.replace(QLatin1Char(','), sep);
    return Text;
}

QString TScaleTrans::StripLeadingZeros(const QString &Text)
{
    int i = 0;
    while (i < Text.size() && Text.at(i) == QLatin1Char('0'))
        ++i;
    return Text.mid(i);
}

QString TScaleTrans::FloatText(double Value)
{
    if (Value == 0)
        Value = 0; // no "-0"
    return FormatFloatRegional(Value);
}

bool TScaleTrans::ToNumber(const QString &Text, double &Value)
{
    // A plain decimal number with the station's separator (a point too): an
    // optional sign, digits, at most one separator. Indicators never send
    // exponents, infinities or NaN, so noise of that shape is no weight.
    const QString t = Text.trimmed();
    const QChar sep = FormatSettings().DecimalSeparator;
    int i = 0;
    if (i < t.size() && (t.at(i) == QLatin1Char('-') || t.at(i) == QLatin1Char('+')))
        ++i;
    int digits = 0, seps = 0;
    for (; i < t.size(); ++i) {
        const QChar c = t.at(i);
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            ++digits;
        else if ((c == sep || c == QLatin1Char('.')) && seps == 0)
            ++seps;
        else
            return false;
    }
    if (digits == 0)
        return false;
    bool ok = false;
    const double v = ParseFloatRegional(t, 0, FormatSettings(), &ok);
    if (!ok || !std::isfinite(v))
        return false;
    Value = v;
    return true;
}

// ---------------------------------------------------------------------------
// Configuration

void TScaleTrans::ApplyResets(const char *Letters)
{
    if (HasLetter(Letters, 'R'))
        NoResponseCount = 0;
    if (HasLetter(Letters, 'W'))
        WeightText.clear();
    if (HasLetter(Letters, 'S')) {
        LastWeight = 0;
        LastWeightChange = 0;
    }
    if (HasLetter(Letters, '*')) {
        LastWeight = -10000;
        LastWeightChange = ElapsedMs();
    }
    if (HasLetter(Letters, 'P'))
        WaitingForConfirmed = false;
    if (HasLetter(Letters, 'A')) {
        AlibiEntry = EmptyAlibiRecord();
        KeptAlibiEntry = EmptyAlibiRecord();
    }
    if (HasLetter(Letters, 'O')) {
        ClearOutputStates();
        ClearRequestedOutputs();
    }
    if (HasLetter(Letters, 'U') && !IsTcp && ComPort->isOpen())
        ComPort->clear(QSerialPort::AllDirections);
}

void TScaleTrans::SetPortSettings(int FlowIdx, int StopIdx, int ParityIdx, int DataIdx, int BaudIdx,
                                  const QString &PortName)
{
    ComPort->setPortName(PortName);
    ComPort->setBaudRate(BaudFromIndex(BaudIdx));
    static const QSerialPort::DataBits dataBits[] = {QSerialPort::Data5, QSerialPort::Data6, QSerialPort::Data7,
                                                     QSerialPort::Data8};
    ComPort->setDataBits(dataBits[(DataIdx >= 0 && DataIdx <= 3) ? DataIdx : 3]);
    static const QSerialPort::Parity parities[] = {QSerialPort::NoParity, QSerialPort::OddParity,
                                                   QSerialPort::EvenParity, QSerialPort::MarkParity,
                                                   QSerialPort::SpaceParity};
    ComPort->setParity(parities[(ParityIdx >= 0 && ParityIdx <= 4) ? ParityIdx : 0]);
    static const QSerialPort::StopBits stops[] = {QSerialPort::OneStop, QSerialPort::OneAndHalfStop,
                                                  QSerialPort::TwoStop};
    ComPort->setStopBits(stops[(StopIdx >= 0 && StopIdx <= 2) ? StopIdx : 0]);
    static const QSerialPort::FlowControl flows[] = {QSerialPort::HardwareControl, QSerialPort::SoftwareControl,
                                                     QSerialPort::NoFlowControl, QSerialPort::NoFlowControl};
    ComPort->setFlowControl(flows[(FlowIdx >= 0 && FlowIdx <= 3) ? FlowIdx : 2]);
}

bool TScaleTrans::ConfigureSerial(int Kind, int Code, int FlowIdx, int StopIdx, int ParityIdx, int DataIdx,
                                  int BaudIdx, int MinWeight, const QString &PortName)
{
    AlibiEntry = EmptyAlibiRecord();
    KeptAlibiEntry = EmptyAlibiRecord();
    ProtocolCode = static_cast<quint8>(qBound(0, Code, 255));
    ScaleKind = static_cast<quint8>(qBound(0, Kind, 255));
    IsTcp = false;
    ZeroRequest = false;
    LastWeight = 0;
    LastWeightChange = 0;
    RxText.clear();
    RxBytes.clear();
    NoResponseCount = 0;
    ZeroAutoSince = ElapsedMs();
    MinConfirmWeight = MinWeight;
    DdpRequestCount = 0;
    m_def = nullptr;
    if (Code == 0 || Code == 13 || Code == 34)
        return false;
    const TProtocolDef *def = FindProtocol(Code);
    // A code without a parser here yet is not opened: its readings could not be read.
    if (!def || !def->HasSerial() || !def->HasParser())
        return false;

    SetPortSettings(FlowIdx, StopIdx, ParityIdx, DataIdx, BaudIdx, PortName);

    m_def = def;
    PollTimer->setInterval(def->PollMs);
    ResponseTimer->setInterval(def->ResponseMs);
    // The first step of the protocols that talk in steps: a link configured anew
    // never goes on from where an earlier link stopped (a record download, an
    // alibi request).
    switch (Code) {
    case 3: SeqState = 32; break; // the indicator's clock is set before the first weight poll
    case 4: BinState = ldWeight; break;
    case 19: DdpState = ssWeight; break;
    case 21: {
        // A light module of program 2 works through this indicator's outputs: their
        // states are read first.
        TScaleHost *h = ScaleHost();
        SmartState = (h && h->FindTrafficLightModule(2, ScaleNo - 1) >= 0) ? quint16(saStates) : quint16(saWeight);
        break;
    }
    case 22: It3000State = 1; break;
    case 29: Micro94State = 1; break;
    case 35: ScalexState = sxWeight; break;
    case 42: DynState = dsStatus; break;
    case 61: RiceState = rlWeight; break;
    default: break;
    }
    return true;
}

bool TScaleTrans::ConfigureSerialOwnCode(int OwnCode, int ResponseMs, int Kind, int Code, int FlowIdx,
                                         int StopIdx, int ParityIdx, int DataIdx, int BaudIdx, int MinWeight,
                                         const QString &PortName)
{
    AlibiEntry = EmptyAlibiRecord();
    KeptAlibiEntry = EmptyAlibiRecord();
    ScaleKind = static_cast<quint8>(qBound(0, Kind, 255));
    ProtocolCode = static_cast<quint8>(qBound(0, Code, 255));
    IsTcp = false;
    ZeroAutoSince = ElapsedMs();
    m_def = nullptr;
    if (Code == 0)
        return false;
    MinConfirmWeight = MinWeight;
    const TProtocolDef *def = FindProtocol(Code);
    if (Code != OwnCode || !def || !def->HasParser())
        return false;
    // Buffers, the stability pair and the no-response counter stay as they were.
    SetPortSettings(FlowIdx, StopIdx, ParityIdx, DataIdx, BaudIdx, PortName);
    m_def = def;
    PollTimer->setInterval(300);
    ResponseTimer->setInterval(ResponseMs);
    return true;
}

bool TScaleTrans::ConfigureSerialFlintec(int Kind, int Code, int FlowIdx, int StopIdx, int ParityIdx,
                                         int DataIdx, int BaudIdx, int MinWeight, const QString &PortName)
{
    return ConfigureSerialOwnCode(13, 1500, Kind, Code, FlowIdx, StopIdx, ParityIdx, DataIdx, BaudIdx, MinWeight,
                                  PortName);
}

bool TScaleTrans::ConfigureSerialDisplay(int Kind, int Code, int FlowIdx, int StopIdx, int ParityIdx,
                                         int DataIdx, int BaudIdx, int MinWeight, const QString &PortName)
{
    return ConfigureSerialOwnCode(34, 500, Kind, Code, FlowIdx, StopIdx, ParityIdx, DataIdx, BaudIdx, MinWeight,
                                  PortName);
}

bool TScaleTrans::ConfigureTCP(int Kind, int Code, const QString &PortText, const QString &Host, int MinWeight)
{
    AlibiEntry = EmptyAlibiRecord();
    KeptAlibiEntry = EmptyAlibiRecord();
    ProtocolCode = static_cast<quint8>(qBound(0, Code, 255));
    ScaleKind = static_cast<quint8>(qBound(0, Kind, 255));
    IsTcp = true;
    this->Host = Host;
    this->PortText = PortText;
    LastWeight = 0;
    LastWeightChange = 0;
    RxText.clear();
    RxBytes.clear();
    NoResponseCount = 0;
    ZeroAutoSince = ElapsedMs();
    MinConfirmWeight = MinWeight;
    DdpRequestCount = 0;
    m_def = nullptr;
    if (Code == 0)
        return false;
    const TProtocolDef *def = FindProtocol(Code);
    if (!def || !def->HasTcp() || !def->HasParser())
        return false;
    m_def = def;
    PollTimer->setInterval(300);
    ResponseTimer->setInterval(3000);
    if (Code == 3)
        SeqState = 32;
    if (Code == 35)
        ScalexState = 1;
    return true;
}

// ---------------------------------------------------------------------------
// Link

bool TScaleTrans::IsLinkUp() const
{
    if (IsTcp)
        return Socket->state() == QAbstractSocket::ConnectedState;
    return ComPort->isOpen();
}

void TScaleTrans::ReportProblem(const QString &Text, bool Once)
{
    // One report per lost link: a port that stays missing is retried quietly.
    if (Once && m_problemReported)
        return;
    m_problemReported = true;
    qWarning("scale %d: %s", ScaleNo, qPrintable(Text));
    if (TScaleHost *h = ScaleHost())
        h->ReportLinkProblem(ScaleNo, Text);
}

bool TScaleTrans::OpenPortNow()
{
    if (ComPort->isOpen())
        return true;
    if (!ComPort->open(QIODevice::ReadWrite)) {
        // The cause as the system gives it: a missing device is not a busy port.
        const QString port = ComPort->portName(), why = ComPort->errorString();
        switch (ComPort->error()) {
        case QSerialPort::DeviceNotFoundError:
            ReportProblem(ScaleFormat(strtxtComPortMissing, {port, ScaleNo, why}), true);
            break;
        case QSerialPort::PermissionError:
            ReportProblem(ScaleFormat(strtxtComOpenProblem, {port, ScaleNo}) + QStringLiteral("\n\n") +
                              ScaleFormat(strtxtOrygMessage, {why}),
                          true);
            break;
        default:
            ReportProblem(ScaleFormat(strtxtComPortOpenFailed, {port, ScaleNo, why}), true);
            break;
        }
        return false;
    }
    // Modem lines are best effort: pseudo-terminals and some adapters refuse them.
    return true;
}

void TScaleTrans::ReopenPort()
{
    if (!m_def || IsTcp)
        return;
    FrameUnreadable = false;
    OutOfRange = false;
    // The axle printout (75) and the scale server's prompts (85) are read from a
    // buffer that starts empty with every opening of the line.
    if (m_def->Code == 75 || m_def->Code == 85)
        RxText.clear();
    if (ComPort->isOpen())
        return;
    if (OpenPortNow())
        PortOpened();
}

void TScaleTrans::Open()
{
    if (!m_def || IsTcp || !m_def->HasSerial())
        return;
    ReopenPort();
    // A port that could not be opened is retried by the no-response watch.
    if (!ComPort->isOpen() && !ResponseTimer->isActive())
        ResponseTimer->start();
}

void TScaleTrans::ConnectSocket()
{
    if (!m_def || !IsTcp)
        return;
    FrameUnreadable = false;
    OutOfRange = false;
    // A printed ticket (59) and the scale server's prompts (85) are read from a
    // buffer that starts empty with every connection; the server's login also
    // starts its silent periods anew.
    if (m_def->Code == 59 || m_def->Code == 85)
        RxText.clear();
    if (m_def->Code == 85)
        NoResponseCount = 0;
    ReconnectSocket();
}

void TScaleTrans::ReconnectSocket()
{
    if (!m_def || !IsTcp)
        return;
    const QAbstractSocket::SocketState st = Socket->state();
    if (st == QAbstractSocket::HostLookupState || st == QAbstractSocket::ConnectingState) {
        // A host that swallows the connection attempt would keep the socket
        // "connecting" for minutes: give up after two silent periods and retry.
        if (++m_connectingTicks < 2)
            return;
        Socket->abort();
    } else if (st != QAbstractSocket::UnconnectedState) {
        return;
    }
    m_connectingTicks = 0;
    bool ok = false;
    const uint port = PortText.trimmed().toUInt(&ok);
    if (!ok || port == 0 || port > 65535 || Host.trimmed().isEmpty()) {
        ReportProblem(ScaleFormat(strtxtEthOpenProblem, {ScaleNo}) + QStringLiteral("\n\r\n\r") +
                          ScaleFormat(strtxtOrygMessage, {QStringLiteral("%1:%2").arg(Host, PortText)}),
                      true);
        return;
    }
    Socket->connectToHost(Host.trimmed(), static_cast<quint16>(port));
}

void TScaleTrans::OpenSocket()
{
    if (!m_def || !IsTcp)
        return;
    ConnectSocket();
    ConnectTimer->start();
}

void TScaleTrans::Close()
{
    PollTimer->stop();
    ResponseTimer->stop();
    // A closed link must stay closed: the connect watchdog would reconnect it.
    ConnectTimer->stop();
    if (IsTcp) {
        Socket->abort();
    } else if (ComPort->isOpen()) {
        PreciaState = 0;
        ComPort->close();
        PortClosed();
    }
    PollTimer->stop();
    ResponseTimer->stop();
}

void TScaleTrans::OnPortError(int Error)
{
    const auto e = static_cast<QSerialPort::SerialPortError>(Error);
    if (e == QSerialPort::NoError || e == QSerialPort::TimeoutError)
        return;
    // The device went away (adapter unplugged, the far end of a link gone): close
    // the port so that the no-response watch reopens it when it is back.
    if (e == QSerialPort::ResourceError || e == QSerialPort::DeviceNotFoundError ||
        e == QSerialPort::PermissionError || e == QSerialPort::ReadError || e == QSerialPort::WriteError) {
        if (ComPort->isOpen()) {
            const QString why = ComPort->errorString();
            // Close from a queued call: the port is inside its own notifier here.
            QMetaObject::invokeMethod(
                this,
                [this, why] {
                    if (ComPort->isOpen()) {
                        ComPort->close();
                        PortClosed();
                        LinkLost(why);
                        if (!ResponseTimer->isActive() && m_def)
                            ResponseTimer->start();
                    }
                },
                Qt::QueuedConnection);
        }
    }
}

void TScaleTrans::PortOpened()
{
    if (!m_def)
        return;
    m_problemReported = false;
    ApplyResets(m_def->OpenResets);
    if (m_def->OpenHook)
        (this->*m_def->OpenHook)();
    ResponseTimer->stop();
    PollTimer->start();
}

void TScaleTrans::PortClosed() { DataReceived = false; }

void TScaleTrans::LinkLost(const QString &Why)
{
    if (!m_def)
        return;
    // The last weight is not the indicator's any more: no reading from now on, at
    // once, not after the silent periods of a quiet indicator.
    NoResponseCount = 2;
    if (m_def->LostHook)
        (this->*m_def->LostHook)();
    WeightText.clear();
    PublishWeight(kNoTransmissionText, false, strNO_TRANSMISSION_WITH_SCALE, 0);
    ReportProblem(ScaleFormat(strtxtComPortLost, {ScaleNo, ComPort->portName(), Why}), true);
}

void TScaleTrans::SocketConnected()
{
    if (!m_def || !IsTcp)
        return;
    m_problemReported = false;
    m_connectingTicks = 0;
    Socket->setSocketOption(QAbstractSocket::KeepAliveOption, 1);
#if defined(Q_OS_UNIX) && defined(TCP_KEEPIDLE)
    // Keep-alive after 5 s of silence, probes every 2 s: a dead peer behind a
    // switch is found even while the indicator streams nothing.
    const qintptr fd = Socket->socketDescriptor();
    if (fd >= 0) {
        int idle = 5, intvl = 2;
        ::setsockopt(static_cast<int>(fd), IPPROTO_TCP, TCP_KEEPIDLE, &idle, sizeof idle);
        ::setsockopt(static_cast<int>(fd), IPPROTO_TCP, TCP_KEEPINTVL, &intvl, sizeof intvl);
    }
#endif
    const char *resets = m_def->ConnectResets;
    if (resets && std::strcmp(resets, "=") == 0)
        resets = m_def->OpenResets;
    ApplyResets(resets);
    if (m_def->OpenHook)
        (this->*m_def->OpenHook)();
    // The scale server's poll cycle may already be running (its login): it is
    // not restarted.
    if (!(m_def->Code == 87 && PollTimer->isActive()))
        PollTimer->start();
}

void TScaleTrans::SocketClosed()
{
    DataReceived = false;
    // Qt has already closed the socket when it reports the disconnection; the
    // next response time-out reconnects.
    if (m_def && !ResponseTimer->isActive() && !PollTimer->isActive() && !m_closing)
        ResponseTimer->start();
}

// ---------------------------------------------------------------------------
// Receiving

bool TScaleTrans::FeedParser(const QByteArray &Chunk)
{
    if (!m_def)
        return false;
    auto parse = [this](const QByteArray &Piece) {
        if (m_def->Rx == 'b' && m_def->BytesParser)
            return (this->*m_def->BytesParser)(Piece, static_cast<int>(Piece.size()) - 1);
        if (m_def->TextParser)
            return (this->*m_def->TextParser)(Piece);
        return false;
    };
    // An indicator that is asked sends one answer per request, and the poll
    // step empties the buffer before the next: its parser takes the read as it
    // comes.
    if (!StreamsRecords())
        return parse(Chunk);
    // While axle masses are expected, the records of one read are one vehicle's axles.
    if (TScaleHost *h = ScaleHost(); h && h->IsAxleDataExpected(ScaleNo))
        return parse(Chunk);
    // A streaming indicator's bytes come in reads of any size (a serial
    // adapter, a socket). The parser sees them one at a time, so every record
    // is met the moment its last byte arrives, whatever the read size: none is
    // glued to the next, dropped with the bytes that followed it in the same
    // read, or hidden behind an older one. Only a burst after a stall (more
    // than kWholeChunk bytes) hands its older part over in one piece; its
    // newest records still arrive byte by byte.
    constexpr qsizetype kWholeChunk = 4096;
    bool ok = false;
    qsizetype from = 0;
    if (Chunk.size() > kWholeChunk) {
        from = Chunk.size() - kWholeChunk;
        ok = parse(Chunk.left(from));
    }
    for (qsizetype i = from; i < Chunk.size(); ++i)
        ok = parse(Chunk.mid(i, 1)) || ok;
    return ok;
}

bool TScaleTrans::StreamsRecords() const
{
    if (!m_def)
        return false;
    // Axle printouts (code 75) are gathered over many reads by their parser.
    return !m_def->PollCmd && (!m_def->Step || m_def->Code == 71);
}

void TScaleTrans::StartReadCycle(const QByteArray &Chunk, bool FromSocket)
{
    const char *shape = FromSocket ? m_def->SocketRx : m_def->SerialRx;
    if (HasLetter(shape, 's'))
        PollTimer->stop();
    if (HasLetter(shape, 'c'))
        RxText.clear();
    const int readingsBefore = m_readings;
    bool ok = FeedParser(Chunk);
    // The no-response watch counts records, not bytes: characters that make
    // no record (noise, a damaged record, half an answer) leave it running, so
    // an indicator that sends only garbage is reported lost like a silent one.
    // A streaming indicator's record counts once it gave a reading (the
    // display unit of code 34 publishes none of its own).
    if (ok && StreamsRecords() && m_def->Code != 34 && m_readings == readingsBefore)
        ok = false;
    if (ok)
        m_problemReported = false;
    // The indicators that send only on an event (a printed ticket, an axle
    // printout) are never "lost" while the link is up; a ticket or printout
    // still arriving holds their time-out off, as its time-out empties the buffer.
    const TTimeoutVariant tv = m_def->Timeout;
    const bool eventIndicator = tv == TTimeoutVariant::WaitForPrint || tv == TTimeoutVariant::AxleTotal ||
                                tv == TTimeoutVariant::WaitForAxles;
    if (!ok && eventIndicator) {
        ResponseTimer->start();
    } else if (shape && shape[0] == 'C') {
        if (ok) {
            DataReceived = true;
            NoResponseCount = 0;
            ResponseTimer->start();
        } else if (!ResponseTimer->isActive()) {
            ResponseTimer->start();
        }
    } else {
        if (ok) {
            ResponseTimer->stop();
            DataReceived = true;
            if (!HasLetter(shape, '\''))
                NoResponseCount = 0;
            PollTimer->start();
        } else if (!ResponseTimer->isActive()) {
            ResponseTimer->start();
        }
    }
    if (HasLetter(shape, 'z') && ZeroRequest && !PollTimer->isActive())
        PollTimer->start();
}

void TScaleTrans::PortRxChar()
{
    if (!m_def || IsTcp)
        return;
    const QByteArray chunk = ComPort->readAll();
    if (chunk.isEmpty())
        return;
    StartReadCycle(chunk, false);
}

void TScaleTrans::SocketDataAvailable()
{
    if (!m_def || !IsTcp)
        return;
    const QByteArray chunk = Socket->readAll();
    if (chunk.isEmpty())
        return;
    const int maxConn = ShapeMaxConnections(m_def->SocketRx);
    if (maxConn > 0) {
        const QByteArray refusal =
            QByteArrayLiteral("Maximum connections exceeded (") + QByteArray::number(maxConn) +
            QByteArrayLiteral("). Closing connection. Sorry.");
        if (chunk.trimmed() == refusal) {
            ReportProblem(ScaleFormat(strtxtEthOpenProblem, {ScaleNo}) + QStringLiteral("\n\r\n\r") +
                              ScaleFormat(strtxtOrygMessage, {QString::fromLatin1(refusal)}),
                          false);
            PollTimer->stop();
            Socket->abort();
            ResponseTimer->start();
            return;
        }
    }
    StartReadCycle(chunk, true);
}

// ---------------------------------------------------------------------------
// Requests and time-outs

bool TScaleTrans::SendBytes(const QByteArray &Data)
{
    if (!IsLinkUp())
        return false;
    const qint64 n = IsTcp ? Socket->write(Data) : ComPort->write(Data);
    return n == Data.size();
}

void TScaleTrans::PollTimerTick()
{
    PollTimer->stop();
    PollStep();
}

void TScaleTrans::PollStep()
{
    if (!m_def)
        return;
    if (m_def->Step) {
        (this->*m_def->Step)();
        return;
    }
    if (m_def->Rx == 'b')
        RxBytes.clear();
    else
        RxText.clear();
    if (!IsLinkUp()) {
        // The pending command stays pending; the watch keeps running so that a
        // port or socket that is gone is reopened and reported.
        if (!ResponseTimer->isActive())
            ResponseTimer->start();
        return;
    }
    if (ZeroRequest && m_def->ZeroCmd) {
        ZeroRequest = false;
        SendBytes(ToAnsi(QString::fromLatin1(m_def->ZeroCmd)));
    } else if (m_def->PollCmd) {
        SendBytes(ToAnsi(QString::fromLatin1(m_def->PollCmd)));
    }
    ResponseTimer->start();
}

void TScaleTrans::ResponseTimeout()
{
    ResponseTimer->stop();
    if (!m_def)
        return;
    if (m_def->TimeoutHook)
        (this->*m_def->TimeoutHook)();
    DataReceived = false;
    FrameUnreadable = false;
    OutOfRange = false;
    const TTimeoutVariant v = m_def->Timeout;
    if (v == TTimeoutVariant::None)
        return;
    if (v == TTimeoutVariant::WaitForPrint || v == TTimeoutVariant::AxleTotal || v == TTimeoutVariant::WaitForAxles) {
        IndicatorEventTimeout(v);
        return;
    }
    const bool clearsPair =
        v == TTimeoutVariant::LPlus || v == TTimeoutVariant::L3Plus || v == TTimeoutVariant::LTcpPlus;
    auto clearPair = [this] {
        LastWeight = 0;
        LastWeightChange = 0;
    };
    auto countOrPublish = [this] {
        if (NoResponseCount < 2) {
            ++NoResponseCount;
            return false;
        }
        if (m_def->LostHook)
            (this->*m_def->LostHook)();
        WeightText.clear();
        return true;
    };
    auto publishLost = [this] { PublishWeight(kNoTransmissionText, false, strNO_TRANSMISSION_WITH_SCALE, 0); };

    if (!IsTcp) {
        if (v == TTimeoutVariant::SPlusFirst || clearsPair)
            clearPair();
        if (!ComPort->isOpen()) {
            ReopenPort();
            if (!ComPort->isOpen()) {
                // Still gone: count the silent period like any other, so the
                // displays stop showing the last weight, and try again later.
                if (countOrPublish())
                    publishLost();
                ResponseTimer->start();
            }
            return;
        }
        if (v == TTimeoutVariant::SPlusOpen)
            clearPair();
        if (v == TTimeoutVariant::SClearTime)
            LastWeightChange = 0;
        const bool lost = countOrPublish();
        PollStep();
        if (lost)
            publishLost();
        return;
    }

    if (clearsPair)
        clearPair();
    bool reconnecting = false;
    if (Socket->state() != QAbstractSocket::ConnectedState) {
        if (v == TTimeoutVariant::L3Plus && Socket->state() == QAbstractSocket::UnconnectedState)
            NoResponseCount = qMax(NoResponseCount, 3);
        ReconnectSocket();
        reconnecting = true;
    }
    if (countOrPublish())
        publishLost();
    if (reconnecting)
        ResponseTimer->start();
    else
        PollStep();
}

void TScaleTrans::IndicatorEventTimeout(TTimeoutVariant v)
{
    // Indicators that send only when something happens (a printed weighing, an
    // axle printout): silence is no lost link. While the link is up the
    // displays show what the station waits for; a link that is down is
    // reopened or reconnected and (on TCP) shown as lost.
    if (v != TTimeoutVariant::AxleTotal)
        RxText.clear();
    bool up = IsLinkUp();
    bool reconnecting = false;
    if (!up) {
        if (!IsTcp) {
            ReopenPort();
            if (!ComPort->isOpen())
                ResponseTimer->start(); // tried again at the next interval
            return;
        }
        ReconnectSocket();
        reconnecting = true;
    }
    if (v == TTimeoutVariant::AxleTotal) {
        // The running total of the axles weighed so far stands for the vehicle.
        DataReceived = true;
        TScaleHost *h = ScaleHost();
        WeightText = FloatText(h ? h->AxleRunningTotal() : 0.0);
        PublishWeight(WeightText, true, QString(), 3);
        PollStep();
        return;
    }
    if (up) {
        if (ProtocolCode != 78)
            DataReceived = true;
        PublishWeight(kNoTransmissionText, false,
                      v == TTimeoutVariant::WaitForAxles ? strtxtWaitForAxleWeighing : strtxtWaitForPRINT, 0);
    } else {
        WeightText.clear();
        PublishWeight(kNoTransmissionText, false, strNO_TRANSMISSION_WITH_SCALE, 0);
    }
    if (reconnecting)
        ResponseTimer->start();
    else
        PollStep();
}

void TScaleTrans::ConnectWatchdogTick()
{
    ConnectTimer->stop();
    if (IsTcp && m_def && Socket->state() != QAbstractSocket::ConnectedState && !ResponseTimer->isActive())
        ResponseTimer->start();
}

// ---------------------------------------------------------------------------
// Publishing and the confirmed weighing

bool TScaleTrans::IsWeightText(const QString &Text)
{
    // A number under the station's separator rule (ToNumber: sign, digits, at
    // most one separator, no control characters) and no longer than any
    // indicator's weight field.
    double v = 0;
    if (!ToNumber(Text, v))
        return false;
    int digits = 0;
    for (QChar c : Text)
        digits += c.isDigit() ? 1 : 0;
    return digits <= kMaxWeightDigits;
}

QString TScaleTrans::CanonicalWeightText(const QString &Text)
{
    // A blank whose parity bit was taken for data arrives as 0xA0, a no-break
    // space: it is trimmed like any blank.
    const auto blank = [](QChar c) { return c.unicode() <= 0x20 || c.unicode() == 0xA0; };
    qsizetype a = 0, e = Text.size();
    while (a < e && blank(Text.at(a)))
        ++a;
    while (e > a && blank(Text.at(e - 1)))
        --e;
    QString t = Text.mid(a, e - a);
    // What the number check would still trim (a control character such as
    // U+0085, a parity-damaged ENQ) is no part of a weight text.
    for (QChar c : t)
        if (c.isSpace() || c.category() == QChar::Other_Control)
            return QString();
    if (t.startsWith(QLatin1Char('+'))) {
        t.remove(0, 1);
        if (t.startsWith(QLatin1Char('+')) || t.startsWith(QLatin1Char('-')))
            return QString();
    }
    t = ReplaceSeparators(t);
    const QChar sep = FormatSettings().DecimalSeparator;
    // "000120," is 120; ",5" and "-,5" are written 0,5 and -0,5.
    if (t.endsWith(sep))
        t.chop(1);
    if (t.startsWith(sep))
        t.prepend(QLatin1Char('0'));
    else if (t.startsWith(QLatin1Char('-')) && t.size() > 1 && t.at(1) == sep)
        t.insert(1, QLatin1Char('0'));
    if (!IsWeightText(t))
        return QString();
    const qsizetype p = t.indexOf(sep);
    if (p >= 0 && t.size() - p - 1 > kMaxWeightDecimals)
        return QString();
    return t;
}

void TScaleTrans::RejectOverlongRecord(const QByteArray &Record)
{
    FrameUnreadable = true;
    qWarning("scale %d: rejected a record longer than its weight field holds \"%s\"", ScaleNo,
             qPrintable(QString::fromLatin1(Record).toHtmlEscaped()));
    WriteRawLog("ERROR: rejected a record longer than its weight field holds");
}

bool TScaleTrans::WeightFitsField(const QString &Text, int FieldDigits, const QByteArray &Record)
{
    int digits = 0;
    for (QChar c : Text)
        digits += (c >= QLatin1Char('0') && c <= QLatin1Char('9')) ? 1 : 0;
    if (digits <= FieldDigits)
        return true;
    RejectOverlongRecord(Record);
    return false;
}

void TScaleTrans::PublishWeight(const QString &Text, bool Valid, const QString &ExtraText, int State)
{
    QString text = Text;
    if (Valid) {
        // Every valid reading of every code passes the one check of a weight
        // text before any display or store sees it.
        text = CanonicalWeightText(Text);
        if (text.isEmpty()) {
            // A reading that would be shown as a valid weight but is none (a NUL
            // in the field, a stray separator, glued fields, noise decimals):
            // rejected and logged.
            FrameUnreadable = true;
            qWarning("scale %d: rejected weight text \"%s\"", ScaleNo, qPrintable(Text.toHtmlEscaped()));
            WriteRawLog("ERROR: rejected weight text");
            return;
        }
        if (WeightText == Text)
            WeightText = text;
        // Every parsed reading counts for the lowest reading since the last
        // weighing, also the first one after a time-out.
        double v = 0;
        if (ToNumber(text, v) && v > -1000.0) {
            if (MinMassSeen == -100000.0 || v < MinMassSeen)
                MinMassSeen = v;
        }
    }
    ++m_readings;
    if (TScaleHost *h = ScaleHost())
        h->DistributeScaleReading(ScaleNo, text, Valid, ExtraText, State, false, kIndicatorInputStatus);
}

void TScaleTrans::PublishGood(const QString &Text)
{
    const QString text = CanonicalWeightText(Text);
    if (text.isEmpty()) {
        PublishWeight(Text, true, QString(), 3); // rejected and logged there
        return;
    }
    OutOfRange = false;
    WeightText = text;
    PublishWeight(WeightText, true, QString(), 3);
}

void TScaleTrans::RefuseWeightUnit(const QByteArray &Unit)
{
    const QByteArray unit = Unit.trimmed();
    if (unit != RefusedUnit) {
        RefusedUnit = unit;
        qWarning("scale %d: refused a reading in the unit \"%s\": the station weighs in kilograms", ScaleNo,
                 qPrintable(QString::fromLatin1(unit).toHtmlEscaped()));
        WriteRawLog("ERROR: refused a reading in the unit " + unit);
    }
    OutOfRange = false;
    PublishWeight(kOutOfRangeText, false, ScaleFormat(strtxtWeightUnitRefused, {QString::fromLatin1(unit)}), 0);
}

void TScaleTrans::PublishOutOfRange()
{
    OutOfRange = true;
    PublishWeight(kOutOfRangeText, false, strBEYOND_RANGE_INFO, 0);
}

void TScaleTrans::TrackStability(double Value)
{
    if (Value != LastWeight) {
        LastWeight = Value;
        LastWeightChange = ElapsedMs();
    }
}

bool TScaleTrans::SettledFor(qint64 Ms, bool Strict) const
{
    const qint64 d = ElapsedMs() - LastWeightChange;
    return Strict ? d > Ms : d >= Ms;
}

void TScaleTrans::ShowStabilityInfo(const QString &Text, const QColor &FontColor, const QColor &PanelColor)
{
#ifdef VYK_HAVE_FORM_STABILITY
    if (FormStability && FormStability->isVisible())
        FormStability->ShowInfo(Text, FormStability->PnlInfo, FontColor, PanelColor);
#else
    Q_UNUSED(Text) Q_UNUSED(FontColor) Q_UNUSED(PanelColor)
#endif
}

void TScaleTrans::ConfirmTail(const TTailArgs &Args)
{
    if (!WaitingForConfirmed) {
        if (Args.AutoZero)
            CheckAutoZero(Args.Value);
        return;
    }
    if (Args.StampZeroAuto)
        ZeroAutoSince = ElapsedMs();
    if (!Args.IsGross) {
        ShowStabilityInfo(strtxtNoBrutto, Qt::yellow, Qt::red);
        return;
    }
    if (StableRequired && !Args.Stable) {
        ShowStabilityInfo(strtxtNoStable, Qt::yellow, Qt::red);
        return;
    }
    if (Args.Value < MinConfirmWeight) {
        ShowStabilityInfo(ScaleFormat(strtxtNoMinimumWeight, {MinConfirmWeight}), Qt::yellow, Qt::red);
        return;
    }
    ConfirmedWeight = Args.Value;
    WaitingForConfirmed = false;
#ifdef VYK_HAVE_FORM_STABILITY
    if (FormStability && FormStability->AcceptWeight(Args.AlibiNumber))
        FormStability->WeightStored();
#endif
    AlibiEntry = EmptyAlibiRecord();
}

void TScaleTrans::RequestConfirmedWeight()
{
    if (ProtocolCode == 13 && ScaleKind == 2)
        return;
    if (ProtocolCode == 59 || ProtocolCode == 60 || ProtocolCode == 78)
        return;
    ShowStabilityInfo(strtxtWaitForStability, Qt::yellow, QColor(0, 0, 128));
    if (ProtocolCode == 3 && DsdMode > 0)
        SeqState = 2;
    else
        WaitingForConfirmed = true;
}

void TScaleTrans::CancelConfirmedWeight()
{
    if (!WaitingForConfirmed)
        return;
    WaitingForConfirmed = false;
    SeqState = 1;
    PreciaState = 1;
    BinState = 1;
    ScalexState = 1;
    RiceState = 1;
    DdpState = 1;
    SmartState = 1;
    It3000State = 1;
    Micro94State = 1;
    DynState = 1;
    MettlerState = 2;
    if (ProtocolCode == 2)
        ResponseTimer->setInterval(300);
}

void TScaleTrans::CheckAutoZero(double Weight)
{
    if (!ZeroAutoEnabled)
        return;
    const qint64 now = ElapsedMs();
    if (Weight == 0 || Weight < ZeroAutoMin || Weight > ZeroAutoMax) {
        ZeroAutoSince = now;
        return;
    }
    if (now - ZeroAutoSince <= static_cast<qint64>(ZeroAutoTime) * 1000)
        return;
    ZeroRequest = true;
    ZeroAutoSince = now;
}

void TScaleTrans::SetStopStream(bool Value)
{
    StopStream = Value;
    if (ProtocolCode == 85 && m_def) {
        PollTimer->stop();
        PollStep();
    }
}

// ---------------------------------------------------------------------------
// Outputs and the raw traffic log

void TScaleTrans::SetIndicatorOutputs(const std::array<bool, 8> &Values, bool Absolute)
{
    for (int i = 0; i < 6; ++i) {
        if (Absolute)
            RequestedOutputs[i] = Values[i];
        else if (Values[i])
            RequestedOutputs[i] = !OutputStates[i];
    }
    OutputsPending = true;
}

QString TScaleTrans::RawLogFileName(const QDateTime &When) const
{
    const QDate d = When.date();
    const QString folder = JoinPath(CommonAppDataFolder(),
                                    QStringLiteral("Orvel/Vyk/LogIndicator/%1/%2/%3/%4")
                                        .arg(ScaleNo)
                                        .arg(d.year())
                                        .arg(d.month())
                                        .arg(d.day()));
    QString name = When.toString(QStringLiteral("yyyy-MM-dd HH"));
    name.replace(QLatin1Char('/'), QLatin1Char('-'));
    return JoinPath(folder, name + QStringLiteral(".log"));
}

void TScaleTrans::WriteRawLog(const QByteArray &Text)
{
    if (!LogTransmission)
        return;
    QByteArray text = Text;
    // Secrets a login sequence sends never reach the file.
    for (const QByteArray &secret : RawLogSecrets)
        if (!secret.isEmpty())
            text.replace(secret, QByteArrayLiteral("***"));
    const QDateTime now = QDateTime::currentDateTime();
    QByteArray hex;
    for (int i = 0; i < text.size(); ++i) {
        if (i)
            hex.append(' ');
        hex.append(QByteArray::number(static_cast<quint8>(text.at(i)), 16).toUpper().rightJustified(2, '0'));
    }
    const QString file = RawLogFileName(now);
    const QString folder = QFileInfo(file).absolutePath();
    if (!QDir().mkpath(folder))
        return;
    QFile f(file);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append))
        return;
    QByteArray line = now.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")).toLatin1();
    line += ' ';
    line += text;
    line += " HEX: [";
    line += hex;
    line += "]\r\n";
    f.write(line);
    f.close();
}
