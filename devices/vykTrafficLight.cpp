/*
 * Runs a timed request and answer cycle with a light and barrier module and keeps copies of its
 * inputs and outputs. LinkOpened clears the state and starts PollTimer; PollStep picks the step
 * for SoftType, which sends what is due. Received hands the bytes to a parser, and Accept then
 * emits Changed and starts the next 400 ms wait. A silent device or a closed link ends in
 * ResponseTimeout, which polls again or reconnects. ProtocolState carries the place in the cycle
 * from step to parser, and QueueOutputs only marks requests for a later step.
 */
#include "devices/vykTrafficLight.h"

#include "core/vykConfig.h"
#include "core/vykConfigKeys.h"
#include "core/vykResources.h"
#include "devices/YardTexts.h"

#include <algorithm>

TTrafficLight::TTrafficLight(int number, QObject *parent) : QObject(parent), Number(number)
{
    // Both timers fire once and are armed again by the code that finishes a step, so a slow answer
    // does not let requests pile up.
    PollTimer.setSingleShot(true);
    PollTimer.setInterval(400);
    ResponseTimer.setSingleShot(true);
    ResponseTimer.setInterval(1600);
    Link.KeepAliveIntervalMs = 2000;
    Link.KeepAliveIdleMs = 5000;
    connect(&PollTimer, &QTimer::timeout, this, &TTrafficLight::PollStep);
    connect(&ResponseTimer, &QTimer::timeout, this, &TTrafficLight::ResponseTimeout);
    connect(&Link, &TDeviceLink::Opened, this, &TTrafficLight::LinkOpened);
    connect(&Link, &TDeviceLink::Closed, this, &TTrafficLight::LinkClosed);
    connect(&Link, &TDeviceLink::DataReceived, this, &TTrafficLight::Received);
}

TTrafficLight::~TTrafficLight()
{
    PollTimer.stop();
    ResponseTimer.stop();
    // Disconnected before Close, so that a Closed signal cannot run LinkClosed on an object being
    // destroyed.
    Link.disconnect(this);
    Link.Close();
}

void TTrafficLight::LoadFromConfig(TConfig &config)
{
    const QString s = QStringLiteral("TrafficLightMod_%1").arg(Number);
    auto key = [](const char *name, int k) { return QString::fromLatin1(name) + QString::number(k); };
    Active = config.ReadBool(s, QStringLiteral("Active"), false);
    Com = config.ReadString(s, QStringLiteral("Com"), QString());
    RedLgtAuto = config.ReadBool(s, QStringLiteral("RedLgtAuto"), false);
    GreenLgtAuto = config.ReadBool(s, QStringLiteral("GreenLgtAuto"), false);
    EthernetIP = config.ReadString(s, QStringLiteral("EthernetIP"), QString());
    EthernetPort = config.ReadInteger(s, QStringLiteral("EthernetPort"), 502);
    ModeDefIndex = config.ReadInteger(s, QStringLiteral("ModeDefIndex"), 2);
    // Each load puts the work mode back to the configured default, also when it was switched at
    // run time.
    LightMode = ModeDefIndex;
    BarrierPageSwitch = config.ReadBool(s, QStringLiteral("BarrierPageSwitch"), false);
    DeviceType = config.ReadInteger(s, QStringLiteral("DeviceType"), 0);
    const int softType = config.ReadInteger(s, QStringLiteral("SoftType"), 0);
    // A number outside 0..9 leaves SoftType as it was, which is 0 on a new object.
    if (softType >= 0 && softType <= 9)
        SoftType = softType;
    // Stored names count from 1 and the arrays from 0: "Scl1" fills Lights[0], "Scl5" fills
    // Lights[4].
    for (int k = 1; k <= 5; ++k) {
        TTrafficLightScaleLights &l = Lights[size_t(k - 1)];
        l.Scl = config.ReadBool(s, key("Scl", k), false);
        l.RedLgtLeftS = config.ReadInteger(s, key("RedLgtLeftS_", k), 0);
        l.RedLgtRightS = config.ReadInteger(s, key("RedLgtRightS_", k), 0);
        l.RedLgtLeftOuterS = config.ReadInteger(s, key("RedLgtLeftOuterS_", k), 0);
        l.RedLgtRightOuterS = config.ReadInteger(s, key("RedLgtRightOuterS_", k), 0);
        l.LogicGreenLgtRightS = config.ReadInteger(s, key("LogicGreenLgtRightS_", k), 0);
        l.LogicGreenLgtLeftS = config.ReadInteger(s, key("LogicGreenLgtLeftS_", k), 0);
    }
    for (int k = 1; k <= 5; ++k) {
        TTrafficLightScaleBarriers &b = Barriers[size_t(k - 1)];
        b.SclBarrier = config.ReadBool(s, ExpandConfigName("Scl<n>Barrier", k), false);
        b.OutBarrierLeftOpen = config.ReadInteger(s, key("OutBarrierLeftOpen_", k), 0);
        b.OutBarrierLeftClose = config.ReadInteger(s, key("OutBarrierLeftClose_", k), 0);
        b.OutBarrierRightOpen = config.ReadInteger(s, key("OutBarrierRightOpen_", k), 0);
        b.OutBarrierRightClose = config.ReadInteger(s, key("OutBarrierRightClose_", k), 0);
        b.InBarrierLeftOpen = config.ReadInteger(s, key("InBarrierLeftOpen_", k), 0);
        b.InBarrierRightOpen = config.ReadInteger(s, key("InBarrierRightOpen_", k), 0);
        b.InBarrierLeftCut = config.ReadInteger(s, key("InBarrierLeftCut_", k), 0);
        b.InBarrierRightCut = config.ReadInteger(s, key("InBarrierRightCut_", k), 0);
    }
    // These inputs exist once per module; the suffix 1 is part of the stored names.
    iniBarcodeInNbr = config.ReadInteger(s, QStringLiteral("iniBarcodeInNbr_1"), 0);
    iniBarcodeOutNbr = config.ReadInteger(s, QStringLiteral("iniBarcodeOutNbr_1"), 0);
    InductiveLoopInNbr = config.ReadInteger(s, QStringLiteral("InductiveLoopInNbr_1"), 0);
    InductiveLoopOutNbr = config.ReadInteger(s, QStringLiteral("InductiveLoopOutNbr_1"), 0);
    InductiveLoopInState = config.ReadBool(s, QStringLiteral("InductiveLoopInState_1"), false);
    InductiveLoopOutState = config.ReadBool(s, QStringLiteral("InductiveLoopOutState_1"), false);
}

bool TTrafficLight::HasBarrierForScale(int index) const
{
    // The range is checked on the signed index before the cast; -1 would otherwise become a huge
    // array index.
    return index >= 0 && index < int(Barriers.size()) && Barriers[size_t(index)].SclBarrier;
}

bool TTrafficLight::HasLightsForScale(int index) const
{
    return index >= 0 && index < int(Lights.size()) && Lights[size_t(index)].Scl;
}

void TTrafficLight::QueueOutputs(const TOutputs8 &outputs, bool pulse)
{
    // Requests are flags, not counters: asking twice for the same toggle before it is sent toggles
    // once. Pulses are sent by StepModbus alone.
    TOutputs8 &into = pulse ? PulseRequests : ToggleRequests;
    for (size_t i = 0; i < into.size(); ++i)
        into[i] = into[i] || outputs[i];
}

// ---------------------------------------------------------------------------
// Frames

quint8 TTrafficLight::ToByte(const TOutputs8 &bits)
{
    // Bit i stands for array index i, so outputs 0 and 2 give 0x05.
    quint8 b = 0;
    for (int i = 0; i < 8; ++i)
        if (bits[size_t(i)])
            b |= quint8(1u << i);
    return b;
}

TOutputs8 TTrafficLight::FromByte(quint8 byte)
{
    TOutputs8 bits{};
    for (int i = 0; i < 8; ++i)
        bits[size_t(i)] = (byte >> i) & 1u;
    return bits;
}

QByteArray TTrafficLight::AsciiReadFrame()
{
    return QByteArrayLiteral("$016\r");
}

// Two upper-case hex digits are required by the fixed frame width: 10 becomes "a", then "0a", and
// goes out as "#01000A" and CR.
QByteArray TTrafficLight::AsciiWriteFrame(quint8 outputs)
{
    return QByteArrayLiteral("#0100") + QByteArray::number(outputs, 16).rightJustified(2, '0').toUpper() + '\r';
}

namespace {

// A Modbus TCP request of one function with an address and a 16-bit value:
// transaction 0, protocol 0, length 6, unit 1.
QByteArray ModbusRequest(quint8 function, quint16 address, quint16 value)
{
    // Address and value go high byte first. Function 6, address 32, value 5 ends in 06 00 20 00 05
    // after the seven header bytes.
    const char f[12] = {0, 0, 0, 0, 0, 6, 1, char(function), char(address >> 8), char(address & 0xFF),
                        char(value >> 8), char(value & 0xFF)};
    // The length is given because the frame holds zero bytes, at which a plain C string would end.
    return QByteArray(f, 12);
}

// The outputs of the Ethernet module sit in holding register 32; its pulse
// coils start at 16.
constexpr quint16 ModbusOutputRegister = 32;
constexpr quint16 ModbusPulseCoil = 16;

} // namespace

QByteArray TTrafficLight::ModbusReadOutputsFrame()
{
    return ModbusRequest(3, ModbusOutputRegister, 1);
}

QByteArray TTrafficLight::ModbusReadInputsFrame(int deviceType)
{
    // Eight inputs or fewer fit in one data byte, and ParseModbus relies on that when it expects a
    // 10-byte reply.
    const quint16 count = deviceType == 0 ? 8 : deviceType == 1 ? 6 : 0;
    return ModbusRequest(2, 0, count);
}

QByteArray TTrafficLight::ModbusWriteOutputsFrame(quint8 outputs)
{
    return ModbusRequest(6, ModbusOutputRegister, outputs);
}

QByteArray TTrafficLight::ModbusPulseFrame(int output)
{
    // Output 3 is coil 19. For function 5 the value 0xFF00 means on; no off request follows.
    return ModbusRequest(5, quint16(ModbusPulseCoil + output), 0xFF00);
}

// Relays count from 1 here while the output arrays count from 0, so callers add 1 to the index.
QByteArray TTrafficLight::RelayFrame(int relay, bool on)
{
    const char f[3] = {char(0xFF), char(relay), char(on ? 1 : 0)};
    return QByteArray(f, 3);
}

// ---------------------------------------------------------------------------
// Link

void TTrafficLight::ConfigureLink()
{
    if (SoftType == 0 || SoftType == 6) {
        TSerialSettings serial;
        serial.PortName = Com;
        serial.BaudRate = 9600;
        Link.SetSerial(serial);
    } else if (SoftType == 1 && !Link.IsOpen() && !Link.IsConnecting()) {
        Link.SetTcp(EthernetIP, QString::number(EthernetPort));
    }
    EnsureYardTexts();
    Link.OpenProblemText = FormatText(strtxtComOpenProblemTrfLgt, {Com});
    Link.ConnectProblemText.clear(); // the Ethernet module's failures stay silent
    Link.ReconnectMs = 0;            // the response timer retries
    // Bytes and protocol state of an earlier connection must not be taken for an answer on the new
    // one.
    RxBuffer.clear();
    ProtocolState = StateStart;
}

// Tells whether the link is open on return. A TCP connection still being made gives false, and
// LinkOpened carries on when it succeeds.
bool TTrafficLight::ConnectLink(bool showMessage)
{
    if (SoftType == 0 || SoftType == 6)
        return Link.Open(showMessage);
    if (SoftType == 1) {
        // Without an address no attempt is made, and the result is simply that the link is not
        // open.
        if (!EthernetIP.trimmed().isEmpty())
            Link.Open(false);
        return Link.IsOpen();
    }
    return false;
}

void TTrafficLight::Open(bool showMessage)
{
    if (!Active || Link.IsOpen() || Link.IsConnecting())
        return;
    bool up = false;
    if (HasOwnLink()) {
        ConfigureLink();
        up = ConnectLink(showMessage);
    } else if (SoftType == 7) {
        // Program 7 has no link of its own and counts as connected from here until Close.
        LinkAlive = true;
    }
    Closing = false;
    // ResponseTimer now drives the retries. Programs without their own link end up here too, so
    // ResponseTimeout emits Changed for them every 1600 ms.
    if (!up && !Link.IsOpen())
        ResponseTimer.start();
}

void TTrafficLight::Close()
{
    // The timers stop first, because a ResponseTimeout after the close would open the link again
    // while Active is set.
    PollTimer.stop();
    ResponseTimer.stop();
    if (HasOwnLink())
        Link.Close();
    LinkAlive = false;
}

// Starts the cycle afresh. Requests queued before the connection are dropped, since a toggle means
// something only against known outputs. LinkAlive stays unset until the first answer, or the first
// step of the relay board.
void TTrafficLight::LinkOpened()
{
    ResponseTimer.stop();
    MissedResponses = 0;
    ProtocolState = StateStart;
    Inputs = {};
    Outputs = {};
    ToggleRequests = {};
    PulseRequests = {};
    PollTimer.start();
}

void TTrafficLight::LinkClosed()
{
    // No timer is started here: the one still running leads to ResponseTimeout, either directly or
    // through a PollStep that finds the link closed.
    LinkAlive = false;
}

// Common end of an exchange for programs 0 and 1. Changed is emitted before the next wait begins,
// so a directly connected owner can queue outputs for the coming step.
void TTrafficLight::Accept()
{
    LinkAlive = true;
    MissedResponses = 0;
    ResponseTimer.stop();
    Q_EMIT Changed();
    PollTimer.start();
}

// ---------------------------------------------------------------------------
// Poll cycle

void TTrafficLight::PollStep()
{
    PollTimer.stop();
    bool sent = false;
    switch (SoftType) {
    case 0: sent = StepAscii(); break;
    case 1: sent = StepModbus(); break;
    case 6: sent = StepRelay(); break;
    default: break;
    }
    // Nothing was sent, because the link is closed or the program has no step; ResponseTimeout
    // takes over and reconnects where it can.
    if (!sent)
        ResponseTimer.start();
}

bool TTrafficLight::StepAscii()
{
    if (!Link.IsOpen())
        return false;
    RxBuffer.clear();
    const bool requested = std::any_of(ToggleRequests.begin(), ToggleRequests.end(), [](bool b) { return b; });
    // In StateStart the outputs are not yet known, so a read goes first and a toggle waits for its
    // result.
    if (ProtocolState != StateStart && requested) {
        ProtocolState = StateWritePending;
        // The device takes the whole output byte, so toggles are XORed into the last one read:
        // outputs 0x05 with toggles 0x09 give 0x0C, turning output 0 off and 3 on while 2 stays
        // on. Outputs itself changes only with the next read.
        const quint8 byte = ToByte(Outputs) ^ ToByte(ToggleRequests);
        ToggleRequests = {};
        Link.Write(AsciiWriteFrame(byte));
    } else {
        ProtocolState = StateOutputsRead;
        Link.Write(AsciiReadFrame());
    }
    ResponseTimer.start();
    return true;
}

// Sends one request per step: pulses first, then all toggles in one write, otherwise output and
// input reads in turn. The state moves from StateStart to StateOutputsRead to StateInputsRead as
// replies arrive, and nothing is written before the outputs were read once.
bool TTrafficLight::StepModbus()
{
    if (!Link.IsOpen())
        return false;
    RxBuffer.clear();
    QByteArray frame;
    const auto first = std::find(PulseRequests.begin(), PulseRequests.end(), true);
    const bool toggles = std::any_of(ToggleRequests.begin(), ToggleRequests.end(), [](bool b) { return b; });
    if (ProtocolState != StateStart && first != PulseRequests.end()) {
        // The lowest pending pulse goes first and its request is cleared on sending, so a lost
        // answer does not repeat the pulse.
        const int n = int(first - PulseRequests.begin());
        *first = false;
        frame = ModbusPulseFrame(n);
        ProtocolState = StatePulsePending;
    } else if (ProtocolState != StateStart && toggles) {
        frame = ModbusWriteOutputsFrame(ToByte(Outputs) ^ ToByte(ToggleRequests));
        ToggleRequests = {};
        ProtocolState = StateWritePending;
    } else if (ProtocolState == StateOutputsRead) {
        frame = ModbusReadInputsFrame(DeviceType);
    } else {
        // Taken at the start, after an input read, and after a write or pulse whose answer did not
        // come.
        frame = ModbusReadOutputsFrame();
    }
    // Binary Modbus frames: a request built as text would never reach the module intact.
    Link.Write(frame);
    ResponseTimer.start();
    return true;
}

// The board sends nothing back, so an open link counts as alive and Outputs follows what was sent
// instead of what was read.
bool TTrafficLight::StepRelay()
{
    if (!Link.IsOpen())
        return false;
    LinkAlive = true;
    if (ProtocolState == StateStart) {
        // Every relay of the board off, so that the kept states are the true ones.
        QByteArray off;
        for (int relay = 1; relay <= 8; ++relay)
            off += RelayFrame(relay, false);
        Link.Write(off);
        Outputs = {};
        ProtocolState = StateOutputsRead;
    } else {
        const auto first = std::find(ToggleRequests.begin(), ToggleRequests.end(), true);
        if (first != ToggleRequests.end()) {
            // One relay a step, lowest first; boards with four or eight relays
            // take the same frame for relays 3..8.
            ProtocolState = StateWritePending;
            // Index 2 addresses relay 3: when it was off, the frame is FF 03 01. Further toggles
            // wait 400 ms each for their own step.
            const int n = int(first - ToggleRequests.begin());
            Outputs[size_t(n)] = !Outputs[size_t(n)];
            *first = false;
            Link.Write(RelayFrame(n + 1, Outputs[size_t(n)]));
        } else {
            ProtocolState = StateOutputsRead;
        }
    }
    Q_EMIT Changed();
    PollTimer.start(); // the board does not answer
    return true;
}

void TTrafficLight::Received(const QByteArray &chunk)
{
    if (SoftType == 1) {
        // Each data event of the socket is one reply.
        ParseModbus(chunk);
        return;
    }
    if (SoftType != 0)
        return;
    // An answer to a read discards the toggles queued before it; those queued from Changed onwards
    // go out with the next step.
    if (ProtocolState < StateWritePending)
        ToggleRequests = {};
    RxBuffer += chunk;
    ParseAscii();
}

void TTrafficLight::ParseAscii()
{
    if (ProtocolState == StateWritePending) {
        // Any bytes count as the acknowledgement of a write. Going back to StateStart forces a
        // read, which brings Outputs up to date.
        if (!RxBuffer.isEmpty()) {
            ProtocolState = StateStart;
            RxBuffer.clear();
            Accept();
        }
        return;
    }
    // Bytes ahead of the '!' are skipped, and the CR is searched only after it, so a leftover CR
    // cannot end the reply early.
    const int start = RxBuffer.indexOf('!');
    const int end = start >= 0 ? RxBuffer.indexOf('\r', start) : -1;
    if (end < 0) {
        // Each partial chunk restarts the full 1600 ms; RxBuffer keeps the bytes until the CR
        // comes.
        ResponseTimer.start(); // incomplete: wait on
        return;
    }
    const QByteArray reply = RxBuffer.mid(start, end - start);
    RxBuffer.clear();
    bool okOut = false, okIn = false;
    // In "!0C03" the first pair is the outputs (2 and 3 on) and the second the inputs (0 and 1
    // on).
    const uint out = reply.mid(1, 2).toUInt(&okOut, 16);
    const uint in = reply.mid(3, 2).toUInt(&okIn, 16);
    // Both pairs must be valid before either copy changes, so the two always come from the same
    // reply.
    if (okOut && okIn && reply.size() >= 5) {
        Outputs = FromByte(quint8(out));
        Inputs = FromByte(quint8(in));
    } else {
        qWarning("traffic-light module %d: unreadable reply \"%s\" ignored", Number, reply.toHex(' ').constData());
    }
    Accept();
}

// Recognises a reply by its exact size, length field, function and byte count. One that fits no
// form changes neither copies nor state, so the next step decides from the old state.
void TTrafficLight::ParseModbus(const QByteArray &reply)
{
    const auto at = [&](int i) { return quint8(reply.at(i)); };
    // The size check comes first because at(6) and at(7) are read without another. The five zeros
    // are transaction, protocol and the high length byte.
    const bool header = reply.size() >= 8 && reply.startsWith(QByteArray("\0\0\0\0\0", 5)) && at(6) == 1;
    // Register reply: two data bytes, high byte first, so the eight outputs are in the last one,
    // at(10).
    if (header && reply.size() == 11 && at(5) == 5 && at(7) == 3 && at(8) == 2) {
        Outputs = FromByte(at(10));
        ProtocolState = StateOutputsRead;
    } else if (header && reply.size() == 10 && at(5) == 4 && at(7) == 2 && at(8) == 1) {
        Inputs = FromByte(at(9));
        ProtocolState = StateInputsRead;
        // The protection gets the inputs before Accept emits Changed.
        if (OnProtectInputs)
            OnProtectInputs(Inputs);
    } else if (header && reply.size() == 12 && at(5) == 6 && (at(7) == 5 || at(7) == 6)) {
        // Echo of a write or pulse. While pulses are waiting the state is kept, so the next step
        // sends another; after the last, StateStart makes the outputs be read again.
        if (std::none_of(PulseRequests.begin(), PulseRequests.end(), [](bool b) { return b; }))
            ProtocolState = StateStart;
    }
    // Any reply, also an exception or one of another form, keeps the cycle going.
    Accept();
}

void TTrafficLight::ResponseTimeout()
{
    ResponseTimer.stop();
    if (!Link.IsOpen()) {
        // The reconnect is silent, unlike a first Open, because it may repeat every 1600 ms.
        if (HasOwnLink() && Active)
            ConnectLink(false);
        Q_EMIT Changed();
        // A successful open may already have run LinkOpened; the retry timer is armed only while
        // the link is still closed.
        if (!Link.IsOpen())
            ResponseTimer.start();
        return;
    }
    // Two missed answers just repeat the poll; the third in a row marks the module as not
    // connected. Accept and LinkOpened set the count back to 0.
    if (MissedResponses < 2) {
        ++MissedResponses;
    } else {
        LinkAlive = false;
        Q_EMIT Changed();
        if (SoftType == 1) {
            // The Ethernet module gets a new socket, opened by the next ResponseTimeout. A serial
            // module keeps its open port and is polled on.
            Link.Close();
            ResponseTimer.start();
            return;
        }
    }
    PollStep();
}
