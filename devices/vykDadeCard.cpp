/*
 * Polls a control module one frame at a time and turns its answers into input and output states,
 * card reads, ticket numbers and events. Start picks the timing and line settings for ProgramCode,
 * and LinkOpened then sets off the cycle: StepTick sends through SendNextFrame, Received gathers
 * bytes until ParseResponse calls the answer finished, and the step timer starts again. When no
 * answer comes, ResponseTimeout sends anew or reopens the link. SetOutputs does not write to the
 * link itself; it leaves a frame in PendingCommand for a later step. The static frame builders
 * keep no state, while the handlers share members such as OutputByte, Card and ActiveRogerReaders
 * without locks, so they belong on one thread.
 */
#include "devices/vykDadeCard.h"

#include "core/vykConfig.h"
#include "core/vykPlatform.h"
#include "core/vykResources.h"
#include "core/vykTypes.h"
#include "devices/LoadWgt.h"
#include "devices/YardTexts.h"
#include "devices/vykTrafficLight.h"
#include "scale/Scale.h"

#include <QLoggingCategory>

#include <cstdlib>

Q_LOGGING_CATEGORY(lcDade, "vyk.devices.controlmodule")

void TRogerParamItem::LoadFromConfig(TConfig &config)
{
    // Index must be set before this runs, because it names the section. A missing section yields
    // an inactive reader of type 0 on scale 1; PollTurn is left as it was.
    const QString section = QStringLiteral("ROGER_%1").arg(Index);
    Type = config.ReadInteger(section, QStringLiteral("Type"), 0);
    Scl_Nbr = config.ReadInteger(section, QStringLiteral("Scl_Nbr"), 1);
    DeviceType = config.ReadInteger(section, QStringLiteral("DeviceType"), 1);
    Active = config.ReadBool(section, QStringLiteral("Active"), false);
}

// Copies Index and PollTurn too, so a caller that builds a poll list has to reset the turn itself.
void TRogerParamItem::Assign(const TRogerParamItem &source)
{
    Index = source.Index;
    Active = source.Active;
    DeviceType = source.DeviceType;
    Scl_Nbr = source.Scl_Nbr;
    Type = source.Type;
    PollTurn = source.PollTurn;
}

// Takes the first digit of the absolute value: 3 and -3 both give '3', and 12 gives '1'. Readers
// whose numbers share a first digit, such as 1 and 10, cannot be told apart by this address.
char TRogerParamItem::AddressDigit() const
{
    const QByteArray digits = QByteArray::number(std::abs(DeviceType));
    return digits.at(0);
}

TDadeCard::TDadeCard(TScale *scale, QObject *parent) : QObject(parent), Scale(scale), Card(std::make_unique<TCardRec>())
{
    // The default Clock reads m_created, so the timer has to run before anything calls Now().
    m_created.start();
    Clock = [this] { return m_created.elapsed(); };
    for (int i = 0; i < 4; ++i)
        RogerReaders.push_back(std::make_unique<TRogerParamItem>(i));
    Link.KeepAliveIntervalMs = 2000;
    Link.KeepAliveIdleMs = 5000;
    // Both cycle timers are single-shot: each step is started by an answer or a timeout, so a slow
    // module is not flooded with frames.
    StepTimer.setSingleShot(true);
    StepTimer.setInterval(250);
    ResponseTimer.setSingleShot(true);
    ResponseTimer.setInterval(300);
    ExitTimer.setSingleShot(true);
    ExitTimer.setInterval(3000);
    RetryTimer.setInterval(1000);
    for (size_t i = 0; i < StepTimers.size(); ++i) {
        StepTimers[i].setSingleShot(true);
        StepTimers[i].setInterval(StepInterval);
        // Captures the index by value, so each timer drops its own flag when its interval has
        // passed.
        connect(&StepTimers[i], &QTimer::timeout, this, [this, i] {
            StepTimers[i].stop();
            StepFlags[i] = false;
        });
    }
    connect(&StepTimer, &QTimer::timeout, this, &TDadeCard::StepTick);
    connect(&ResponseTimer, &QTimer::timeout, this, &TDadeCard::ResponseTimeout);
    connect(&ExitTimer, &QTimer::timeout, this, &TDadeCard::ExitTimerTick);
    connect(&RetryTimer, &QTimer::timeout, this, &TDadeCard::RetryTick);
    connect(&Link, &TDeviceLink::Opened, this, &TDadeCard::LinkOpened);
    connect(&Link, &TDeviceLink::Closed, this, &TDadeCard::LinkClosed);
    connect(&Link, &TDeviceLink::DataReceived, this, &TDadeCard::Received);
}

TDadeCard::~TDadeCard()
{
    StepTimer.stop();
    ResponseTimer.stop();
    ExitTimer.stop();
    RetryTimer.stop();
    // Disconnecting first keeps LinkClosed from running during destruction, where it would touch
    // loading records this object does not own.
    Link.disconnect(this);
    Link.Close();
}

// Works on copies, so later changes to RogerReaders reach the polling only after another call.
// Exactly one copy holds the turn afterwards, unless no reader is active and the list stays empty.
void TDadeCard::RebuildActiveRogerReaders()
{
    while (!ActiveRogerReaders.empty())
        ActiveRogerReaders.pop_back();
    for (size_t i = 0; i < RogerReaders.size(); ++i) {
        const TRogerParamItem &reader = *RogerReaders[i];
        if (!reader.Active)
            continue;
        auto copy = std::make_unique<TRogerParamItem>(int(i));
        copy->Assign(reader);
        copy->PollTurn = false;
        ActiveRogerReaders.push_back(std::move(copy));
    }
    if (!ActiveRogerReaders.empty())
        ActiveRogerReaders.front()->PollTurn = true;
}

// ---------------------------------------------------------------------------
// Frames

namespace {

// Adds the bytes from 'from' up to but not including 'to', modulo 256; a negative 'to' means the
// end of the array. The bytes go through quint8 because a signed char would turn 0xFF into -1.
quint8 Sum(const QByteArray &bytes, int from = 0, int to = -1)
{
    if (to < 0)
        to = int(bytes.size());
    unsigned s = 0;
    for (int i = from; i < to; ++i)
        s += quint8(bytes.at(i));
    return quint8(s & 0xFF);
}

// A bus sub-frame around a device part (from its 0x20 on, without the device
// checksum).
QByteArray SubFrame(int channel, QByteArray device)
{
    device.append(char(Sum(device)));
    QByteArray f;
    f.append(char(channel));
    // The length counts the 0x10 byte and the device part with its checksum. ReaderQuery(1) gives
    // 01 05 10 20 33 00 53, where 5 covers the 0x10 and four device bytes.
    f.append(char(device.size() + 1));
    f.append(char(0x10));
    f.append(device);
    return f;
}

} // namespace

// The length byte counts the 0xFF and the payload, not the checksum, so a whole frame is that
// length plus 4. With an empty payload the status poll is 34 10 01 FF 44: the length is 1, the
// size 5, and the sum 0x144 is cut to 0x44.
QByteArray TDadeCard::ModuleFrame(const QByteArray &payload)
{
    QByteArray f;
    f.append(char(0x34));
    f.append(char(0x10));
    f.append(char(payload.size() + 1));
    f.append(char(0xFF));
    f.append(payload);
    f.append(char(Sum(f)));
    return f;
}

// Carries the complete output state, one bit per output, so a caller that wants to change one
// output must pass the others along. For outputs 1 and 3 the byte is 0x05 and the frame 34 10 05
// FF 08 02 05 00 57.
QByteArray TDadeCard::OutputCommandFrame(quint8 outputs)
{
    const char p[4] = {0x08, 0x02, char(outputs), 0x00};
    return ModuleFrame(QByteArray(p, 4));
}

QByteArray TDadeCard::ReaderQuery(int channel)
{
    // The explicit size is needed because the data ends in a zero byte, which would otherwise be
    // taken for the end of the string.
    return SubFrame(channel, QByteArray("\x20\x33\x00", 3));
}

QByteArray TDadeCard::ReaderCommand(int channel, quint8 p)
{
    const char d[5] = {0x20, 0x33, 0x02, char(p), 0x04};
    return SubFrame(channel, QByteArray(d, 5));
}

QByteArray TDadeCard::DisplayText(int channel, const QByteArray &text, quint8 attribute, quint8 command)
{
    QByteArray d;
    d.append(char(0x20));
    d.append(char(0x31));
    // Counts what follows up to the device checksum: command, zero, attribute, the text and two
    // 0xFF bytes. Five characters give 10, the fixed 0x0A in NumberBlock.
    d.append(char(text.size() + 5));
    d.append(char(command));
    d.append(char(0x00));
    d.append(char(attribute));
    d.append(text);
    d.append("\xFF\xFF", 2);
    return SubFrame(channel, d);
}

QByteArray TDadeCard::DisplayBlank(int channel)
{
    return DisplayText(channel, QByteArray(5, ' '), 0x88, 0x03);
}

QByteArray TDadeCard::NumberBlock(const QString &weightText, quint8 attribute)
{
    // Five places, right-aligned; a longer text keeps its last five characters
    // so that the units stay readable.
    QByteArray chars = weightText.toLatin1();
    const QString t = weightText.right(5).rightJustified(5, QLatin1Char(' '));
    chars.clear();
    // Characters outside ASCII become a zero byte, which keeps the block at five places whatever
    // the text holds.
    for (QChar c : t)
        chars.append(c.unicode() > 0x7F ? char(0) : char(c.unicode()));
    QByteArray d;
    d.append("\x20\x31\x0A\x10\x00", 5);
    d.append(char(attribute));
    d.append(chars);
    d.append("\xFF\xFF", 2);
    d.append(char(Sum(d)));
    return d;
}

// Builds the bus header by hand because NumberBlock already ends in its device checksum; SubFrame
// would add a second one.
QByteArray TDadeCard::DisplayNumber(int channel, const QString &weightText, quint8 attribute)
{
    const QByteArray block = NumberBlock(weightText, attribute);
    QByteArray f;
    f.append(char(channel));
    f.append(char(block.size() + 1));
    f.append(char(0x10));
    f.append(block);
    return f;
}

// XOR of all bytes with bit 0x20 forced on, so the check byte never falls in the range of the
// control characters below 0x20. For RogerPoll('1') the XOR is 0x26, which already has that bit.
quint8 TDadeCard::RogerCheck(const QByteArray &bytes)
{
    quint8 x = 0;
    for (char c : bytes)
        x ^= quint8(c);
    return x | 0x20;
}

QByteArray TDadeCard::RogerPoll(char address)
{
    QByteArray f("\x01S0", 3);
    f.append(address);
    f.append("A5\x02\x03", 4);
    f.append(char(RogerCheck(f)));
    return f;
}

QByteArray TDadeCard::RogerRelease(char address)
{
    QByteArray f("\x01S0", 3);
    f.append(address);
    // The literal is split so that the digits 32 are sent as characters and do not become part of
    // the \x02 escape.
    f.append("C1\x02" "32\x03", 6);
    f.append(char(RogerCheck(f)));
    return f;
}

bool TDadeCard::IsWholeFrame(const QByteArray &frame)
{
    return frame.size() >= 4 && quint8(frame.at(2)) + 4 == frame.size();
}

bool TDadeCard::ChecksumMatches(const QByteArray &frame)
{
    return IsWholeFrame(frame) && Sum(frame, 0, int(frame.size()) - 1) == quint8(frame.back());
}

// Walks the records from byte 9 on, each made of identifier, counter, length and data. A card
// record with five data bytes takes eight, so the next one starts at byte 17.
std::vector<TDadeBusRecord> TDadeCard::BusRecords(const QByteArray &frame)
{
    std::vector<TDadeBusRecord> records;
    int at = 9;
    const int size = int(frame.size());
    // A record needs three header bytes and the frame's checksum must still follow, hence the 4.
    // If a length points past the end, mid() shortens the data and the next position ends the
    // loop.
    while (at <= size - 4) {
        TDadeBusRecord r;
        r.Id = quint8(frame.at(at));
        r.Counter = quint8(frame.at(at + 1));
        const int len = quint8(frame.at(at + 2));
        r.Data = frame.mid(at + 3, len);
        records.push_back(r);
        at += len + 3;
    }
    return records;
}

// "12.6" gives 13 and "-2.5" gives -3, as halves round away from zero. Text that is no number,
// such as the "xxxxx" set by Start, gives NoWeight.
int TDadeCard::WeightValueOf(const QString &text)
{
    bool ok = false;
    const int v = text.trimmed().toInt(&ok);
    if (ok)
        return v;
    // A reading with decimals is still a weight: whole kilograms, rounded.
    const double d = text.trimmed().toDouble(&ok);
    // The limits keep the conversion within the range of int; a NaN fails both comparisons and
    // ends as NoWeight.
    if (ok && d > -1e9 && d < 1e9)
        return int(d < 0 ? d - 0.5 : d + 0.5);
    return NoWeight;
}

// ---------------------------------------------------------------------------
// Operation

void TDadeCard::Start(bool showErrors)
{
    ResetFlag = false;
    LightState = 0;
    LastNumberTime = -1;
    if (!Active)
        return;
    // StepInterval may have been changed since the constructor ran, so the timers take it over
    // here.
    for (QTimer &t : StepTimers)
        t.setInterval(StepInterval);
    // The first answer after a start only records the read counters, so a card read before it is
    // not reported as new.
    FirstRead = true;
    Card->Id = -1;
    CardSlots.fill(QString());
    ReadCounters.fill(0);
    switch (ProgramCode) {
    case 8: State8 = 0; SetWeight(QStringLiteral("xxxxx")); break;
    case 9: State9 = 3; SetWeight(QStringLiteral("xxxxx")); break;
    case 10: State9 = 3; break;
    case 11: State11 = 1; SetWeight(QStringLiteral("xxxxx")); break;
    default: break;
    }
    const bool slow = ProgramCode == 12 || ProgramCode == 14;
    StepTimer.setInterval(ProgramCode == 12 ? 500 : 250);
    ResponseTimer.setInterval(ProgramCode == 12 ? 2000 : 300);
    if (Ethernet) {
        Link.SetTcp(EthernetIP, QString::number(EthernetPort));
    } else {
        TSerialSettings serial;
        serial.PortName = Com;
        serial.BaudRate = slow ? 9600 : 115200;
        serial.StopBits = slow ? QSerialPort::OneStop : QSerialPort::TwoStop;
        Link.SetSerial(serial);
    }
    EnsureYardTexts();
    Link.OpenProblemText = FormatText(strtxtComOpenProblemMS8, {Com});
    Link.ReconnectMs = 0; // the response timer reconnects
    Connect(showErrors);
    // LinkOpened starts the cycle for an open link. Until then the response timer has to run,
    // since its timeout is what tries the connection again.
    if (!Link.IsOpen())
        ResponseTimer.start();
}

bool TDadeCard::Connect(bool showErrors)
{
    if (Link.IsOpen())
        return true;
    if (Ethernet) {
        Link.ConnectProblemText = showErrors ? QStringLiteral("Error: %1:%2").arg(EthernetIP).arg(EthernetPort) : QString();
        Link.ReportConnectFailures = showErrors;
        return Link.Open(showErrors);
    }
    return Link.Open(showErrors);
}

void TDadeCard::Close()
{
    StepTimer.stop();
    ResponseTimer.stop();
    ExitTimer.stop();
    RetryTimer.stop();
    Link.Close();
    LinkAlive = false;
}

// Forgets everything that belonged to the previous connection. Output commands still waiting are
// dropped by clearing their flags, and OutputByte stays 0 until the module reports its real state.
// The response timer is stopped as the step timer starts, so the two do not drive the cycle at
// once.
void TDadeCard::LinkOpened()
{
    PulsePhase = 0;
    SkipNextResponse = false;
    OverrideText.clear();
    LastSentText.clear();
    PlainPending = PulsePending = false;
    Busy = false;
    PulseMask = 0;
    NoResponseCount = 0;
    OutputByte = 0;
    Inputs = {};
    Outputs = {};
    AttributeCounter = 51;
    StateTime = Now();
    ResponseTimer.stop();
    StepTimer.start();
}

void TDadeCard::LinkClosed()
{
    LinkAlive = false;
    // A loading cannot be switched off over a closed link: it stops here, so the
    // first frame after a reconnection has its output off.
    for (TLoadWgt *w : LoadWgt)
        if (w && w->Active)
            w->LinkLost();
}

void TDadeCard::SetOutputs(bool pulse, int mode, quint8 mask)
{
    if (mask == 0 || (mode != -1 && mode != 0 && mode != 1))
        return;
    // Starts from the output byte the module last reported. With OutputByte 0x01 and mask 0x04,
    // both modes give 0x05; repeated once the module reports 0x05, mode 1 keeps 0x05 while an
    // inversion returns to 0x01.
    const quint8 next = mode == 1 ? quint8(OutputByte | mask) : quint8(OutputByte ^ mask);
    // One buffer: the latest command's frame is the one that goes out.
    PendingCommand = OutputCommandFrame(next);
    if (pulse && !PulsePending) {
        PulsePending = true;
        PulseMask = mask;
        // Phase 1 hands the pulse to PulseStep, which later inverts PulseMask to end it.
        if (PulsePhase == 0)
            PulsePhase = 1;
        ExitArmed = false;
    } else if (!PlainPending) {
        PlainPending = true;
    }
}

// Stamps the time on every call, even for unreadable text, because program 10 passes value and age
// on together.
void TDadeCard::SetWeight(const QString &text)
{
    WeightText = text;
    WeightValue = WeightValueOf(text);
    WeightTakenMs = TLoadWgt::NowMs();
}

void TDadeCard::StartStep(int step)
{
    if (step < 1 || step > 4)
        return;
    StepFlags[size_t(step - 1)] = true;
    // start() on a running timer begins the interval anew, so a repeated call prolongs the flag.
    StepTimers[size_t(step - 1)].start(StepInterval);
}

// ---------------------------------------------------------------------------
// Poll cycle

void TDadeCard::StepTick()
{
    StepTimer.stop();
    if (!Link.IsOpen()) {
        // Hands over to the response timer, whose timeout reopens the link.
        ResponseTimer.start();
        return;
    }
    SendNextFrame();
}

void TDadeCard::SendNextFrame()
{
    // Drops the remains of an unfinished answer. IsWholeFrame compares the size of the whole
    // buffer, so leftover bytes would spoil the next answer.
    RxBuffer.clear();
    QByteArray frame;
    if (ProgramCode == 14) {
        frame = ProgramFrame();
    } else if (ProgramCode == 12) {
        frame = QByteArray(1, '\x01');
    } else {
        ++FramesSent;
        frame = ProgramFrameDue ? ProgramFrame() : QByteArray();
        if (frame.isEmpty())
            frame = StatusPollFrame();
    }
    if (!frame.isEmpty())
        Link.Write(frame);
    // Runs even when nothing was written, as in program 14 without active readers; otherwise the
    // cycle would stop here.
    ResponseTimer.start();
}

QByteArray TDadeCard::ProgramFrame()
{
    switch (ProgramCode) {
    case 1:
    case 7: {
        // The main window's timer leaves the output command here.
        if (!PlainPending && !PulsePending)
            return {};
        PlainPending = PulsePending = false;
        ProgramFrameDue = false;
        return PendingCommand;
    }
    case 8: return Frame8();
    case 9:
    case 10: return Frame9or10();
    case 11: return Frame11();
    case 14: return FrameRoger();
    default: return {};
    }
}

// An answer may arrive in several chunks. Each unfinished one restarts the wait, so the timeout
// measures silence since the last chunk and not since the frame was sent.
void TDadeCard::Received(const QByteArray &chunk)
{
    ResponseTimer.stop();
    RxBuffer += chunk;
    if (ParseResponse()) {
        LinkAlive = true;
        NoResponseCount = 0;
        StepTimer.start();
    } else {
        ResponseTimer.start();
    }
}

// True means the answer is finished, not that it was good: a wrong checksum also returns true,
// which keeps the link alive and moves on to the next step, with FrameValid telling the
// difference.
bool TDadeCard::ParseResponse()
{
    if (ProgramCode == 12)
        return ParseNumber();
    if (ProgramCode == 14)
        return ParseRoger();
    if (!IsWholeFrame(RxBuffer))
        return false; // waits on; the next send drops what never became a frame
    const QByteArray frame = RxBuffer;
    RxBuffer.clear();
    if (!ChecksumMatches(frame)) {
        FrameValid = false;
        qCDebug(lcDade, "answer with a wrong checksum: %s", frame.toHex(' ').constData());
        return true;
    }
    FrameValid = true;
    ++FramesValid;
    ParseModuleAnswer(frame);
    return true;
}

void TDadeCard::ResponseTimeout()
{
    ResponseTimer.stop();
    // In program 12 an open link counts as alive even without an answer; in the others a timeout
    // marks it dead until the next finished answer.
    LinkAlive = ProgramCode == 12 ? Link.IsOpen() : false;
    if (!Ethernet && !Link.IsOpen()) {
        Connect(false);
        if (!Link.IsOpen())
            ResponseTimer.start();
        return;
    }
    if (Ethernet && !Link.IsOpen()) {
        if (!Link.IsConnecting() && !EthernetIP.trimmed().isEmpty() && EthernetPort > 0)
            Link.Open(false);
        // Keeps checking while a connection attempt is under way; LinkOpened stops this timer once
        // it succeeds.
        ResponseTimer.start();
        return;
    }
    // The count stops at 2, so it tells one missed answer from several but not how many there
    // were.
    if (NoResponseCount < 2)
        ++NoResponseCount;
    SendNextFrame();
}

void TDadeCard::ParseModuleAnswer(const QByteArray &frame)
{
    if (frame.size() > 7) {
        const quint8 in = quint8(frame.at(5));
        OutputByte = quint8(frame.at(7));
        for (int i = 0; i < 8; ++i) {
            // Inputs are active at 0 and outputs at 1. An input byte of 0xFE therefore means that
            // only input 1 is active.
            Inputs[size_t(i)] = ((in >> i) & 1u) == 0;
            Outputs[size_t(i)] = ((OutputByte >> i) & 1u) != 0;
        }
    }
    const std::vector<TDadeBusRecord> records = BusRecords(frame);
    switch (ProgramCode) {
    case 7: {
        const bool fresh = ProcessCards(records, [](int) { return true; });
        // Cleared after the first valid answer, whether or not it held any card records.
        FirstRead = false;
        if (fresh && OnModuleCardRead)
            OnModuleCardRead(0);
        break;
    }
    case 8:
        if (OnModuleInputs)
            OnModuleInputs(0, Input(1) ? 1 : 0, Input(2) ? 1 : 0);
        MirrorLightModule();
        PulseStep();
        Respond8(records);
        break;
    case 11:
        if (OnModuleInputs)
            OnModuleInputs(0, Input(2) ? 1 : 0, 0);
        MirrorLightModule();
        Respond11(records);
        break;
    default:
        break;
    }
}

// A card counts as new only when its reader's counter differs from the stored one. If the first
// answer stored 7, another 7 clears the slot, and 8 fills it with the card as ten hex digits. The
// next answer with 8 clears it again, so a slot has to be used while that answer is handled.
bool TDadeCard::ProcessCards(const std::vector<TDadeBusRecord> &records, const std::function<bool(int id)> &take)
{
    bool fresh = false;
    for (const TDadeBusRecord &r : records) {
        if (r.Id > 7 || !take(r.Id))
            continue; // identifiers above 7 have no slot
        const size_t slot = size_t(r.Id);
        if (r.Data.size() != 5) {
            CardSlots[slot].clear();
        } else if (FirstRead) {
            ReadCounters[slot] = r.Counter;
            CardSlots[slot].clear();
        } else if (ReadCounters[slot] == r.Counter) {
            CardSlots[slot].clear();
        } else {
            ReadCounters[slot] = r.Counter;
            CardSlots[slot] = QString::fromLatin1(r.Data.toHex().toUpper());
            LastCardNumber = CardSlots[slot];
            fresh = true;
        }
    }
    return fresh;
}

// Moves one phase per call, so the pulse length depends on how often answers come. With a
// StepInterval of 1000 the phase changes at the first answer more than 1000 ms after the start,
// and the call after that queues the command that inverts the mask.
void TDadeCard::PulseStep()
{
    switch (PulsePhase) {
    case 1:
        PulsePhase = 2;
        PulseStart = Now();
        break;
    case 2:
        if (Now() - PulseStart > StepInterval)
            PulsePhase = 3;
        break;
    case 3:
        PulsePhase = 0;
        SetOutputs(false, 0, PulseMask);
        break;
    default:
        break;
    }
}

void TDadeCard::MirrorLightModule()
{
    for (TTrafficLight *l : LightModules) {
        if (!l || !l->Active || l->SoftType != 3 || !l->HasLightsForScale(0))
            continue;
        l->Inputs = Outputs;
        l->Outputs = Outputs;
        Q_EMIT l->Changed();
        break;
    }
}

// ---------------------------------------------------------------------------
// Programs 9 and 10

QByteArray TDadeCard::Frame9or10()
{
    if (ResetFlag) {
        // Leaving state 3 makes later calls return an empty frame once the flag is down, so the
        // status is polled until State9 is 3 again, as Start sets it.
        State9 = 4;
        return OutputCommandFrame(0);
    }
    if (State9 != 3)
        return {};
    if (ProgramCode == 9)
        return PendingCommand.isEmpty() ? QByteArray(1, '\0') : PendingCommand;
    // Begins with the reported outputs, so those without an active loading keep their state. From
    // 0x03, a loading on output 2 that answers Off clears bit 0x02 and sends 0x01.
    quint8 byte = OutputByte;
    for (TLoadWgt *w : LoadWgt) {
        if (!w || !w->Active || w->OutputNumber < 1 || w->OutputNumber > 8)
            continue;
        const quint8 bit = quint8(1u << (w->OutputNumber - 1));
        // The module's own weight drives the loading: whole kilograms, or none,
        // as old as it was when it was last set.
        w->TakeReading(WeightValue, WeightTakenMs);
        switch (w->OutputStep()) {
        case TLoadWgt::TOutput::Off: byte &= quint8(~bit); break;
        case TLoadWgt::TOutput::On: byte |= bit; break;
        case TLoadWgt::TOutput::Keep: break;
        }
    }
    return OutputCommandFrame(byte);
}

// ---------------------------------------------------------------------------
// Program 12

bool TDadeCard::ParseNumber()
{
    const int end = RxBuffer.indexOf("\r\n");
    if (end < 0)
        return false;
    const QByteArray text = RxBuffer.left(end).trimmed();
    RxBuffer.clear();
    bool ok = false;
    int number = text.toInt(&ok);
    if (!ok)
        number = 0;
    const qint64 now = Now();
    // After an accepted number, any other is dropped for 3000 ms, even a different one. If one is
    // taken at 10000, another at 12500 is ignored and one at 13001 passes; ignored numbers do not
    // extend the time.
    if (number >= 1 && (LastNumberTime < 0 || now - LastNumberTime > 3000)) {
        LastNumberTime = now;
        if (OnModuleNumber)
            OnModuleNumber(number);
    }
    return true;
}

// ---------------------------------------------------------------------------
// Program 14: ROGER readers

QByteArray TDadeCard::FrameRoger()
{
    if (ActiveRogerReaders.empty())
        return {};
    if (Busy) {
        for (const auto &r : ActiveRogerReaders)
            if (r->Scl_Nbr == PendingScaleIndex + 1) {
                Busy = false;
                return RogerRelease(r->AddressDigit());
            }
    }
    for (size_t i = 0; i < ActiveRogerReaders.size(); ++i) {
        if (!ActiveRogerReaders[i]->PollTurn)
            continue;
        // The turn moves on before the answer is known, so a silent reader costs one timeout and
        // does not hold up the others.
        ActiveRogerReaders[i]->PollTurn = false;
        ActiveRogerReaders[(i + 1) % ActiveRogerReaders.size()]->PollTurn = true;
        return RogerPoll(ActiveRogerReaders[i]->AddressDigit());
    }
    ActiveRogerReaders.front()->PollTurn = true;
    // Calls itself at most once more, because the list is not empty and its front now holds the
    // turn.
    return FrameRoger();
}

bool TDadeCard::ParseRoger()
{
    QByteArray a = RxBuffer;
    if (a.startsWith('\x06'))
        a.remove(0, 1);
    if (a.size() < 9 || a.at(0) != '\x01')
        return false;
    // A wrong check may just mean that bytes are still to come, so the buffer is kept and the wait
    // goes on until the response timer sends the next poll.
    if (RogerCheck(a.left(a.size() - 1)) != quint8(a.back()))
        return false;
    RxBuffer.clear();
    // The address sits at the same offset as in RogerPoll, so it can be matched against
    // AddressDigit().
    const char address = a.at(3);
    if (a.at(4) != 'A' || a.size() < 24)
        return true;
    const QString card = QString::fromLatin1(a.mid(14, 10)).trimmed();
    if (card.isEmpty())
        return true;
    const TRogerParamItem *reader = nullptr;
    for (const auto &r : ActiveRogerReaders)
        if (r->AddressDigit() == address)
            reader = r.get();
    if (!reader)
        return true;
    LastCardNumber = card;
    // Scl_Nbr counts from 1 and the events count from 0, so scale 1 is reported as index 0.
    const int scaleIndex = reader->Scl_Nbr - 1;
    // The handler has to fill Card before it returns, since the test of Card->Id below decides
    // whether anything follows. It must not rebuild ActiveRogerReaders, because reader points into
    // that list and its Type is read afterwards.
    if (OnIdentifyVehicle)
        OnIdentifyVehicle(scaleIndex, card);
    if (Card->Id < 1)
        return true;
    if (reader->Type == 1) {
        if (IsWeighingRequestPending && IsWeighingRequestPending(0))
            return true;
        if (OnCheckWeighingRequest && OnCheckWeighingRequest(scaleIndex)) {
            Busy = false;
            PendingScaleIndex = scaleIndex;
            RetryTicks = 0;
            RetryTimer.start();
        }
    } else if (reader->Type == 0) {
        if (OnOpenLeftBarrier)
            OnOpenLeftBarrier(scaleIndex);
    }
    return true;
}

// Registers the weighing between the 3rd and the 60th tick, one second apart. The first two ticks
// always wait; from the 3rd on it waits only while IsConfirmPending says so, and at the 60th it
// registers regardless. If IsConfirmPending is unset, the 3rd tick registers.
void TDadeCard::RetryTick()
{
    ++RetryTicks;
    if (RetryTicks <= 2)
        return;
    if (RetryTicks < 60 && IsConfirmPending && IsConfirmPending(PendingScaleIndex))
        return;
    // Stopped before the event, so a handler that leads to a new request can start the timer
    // again.
    RetryTimer.stop();
    if (OnRegisterWeighing)
        OnRegisterWeighing(PendingScaleIndex);
}

void TDadeCard::ExitTimerTick()
{
    ExitTimer.stop();
    // Mask 0x04 is output 3: it is switched on as a pulse.
    SetOutputs(true, 1, 0x04);
}
