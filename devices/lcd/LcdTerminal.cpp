// The terminal's link: connection, pacing timers, output requests and the
// input and output states it reports.

#include "devices/lcd/LcdTerminal.h"

#include <stdexcept>

#include "core/vykResources.h"
#include "core/vykUtils.h"

using namespace lcd;

// Keeps a terminal's link alive with two single-shot timers that hand over to each other: the poll
// timer paces the next frame after a good answer, and the send timer acts as the timeout when no
// usable answer comes. The transport drives the rest through callbacks: opening resets the
// dialogue state and starts polling, received data goes to ParseFrame, and closing leaves the send
// timer to reopen the link. Output requests wait as pending flags and bit arrays, which a fresh
// link clears. Connect has to configure the port before opening it, because the timer intervals,
// the frame assembler and the transport settings all come from there.
TDadeLCD::TDadeLCD(int terminalNumber, TScale *scale, std::unique_ptr<ILcdTransport> transport,
                   std::unique_ptr<ILcdClock> clock, QObject *parent)
    : QObject(parent), TerminalNumber(terminalNumber), Number(terminalNumber),
      Config(std::make_unique<TTerminalConfig>(terminalNumber)),
      m_transport(transport ? std::move(transport) : std::make_unique<TLcdLinkTransport>()),
      m_clock(clock ? std::move(clock) : std::make_unique<TLcdSteadyClock>())
{
    PollTimer = new QTimer(this);
    SendTimer = new QTimer(this);
    PollTimer->setSingleShot(true);
    SendTimer->setSingleShot(true);
    connect(PollTimer, &QTimer::timeout, this, &TDadeLCD::PollTimerTick);
    connect(SendTimer, &QTimer::timeout, this, &TDadeLCD::SendTimerTick);
    m_transport->OnOpened = [this] { ResetOnLinkUp(); };
    m_transport->OnClosed = [this] { OnLinkClosed(); };
    m_transport->OnData = [this](const QByteArray &chunk) {
        // Any received chunk ends the running timeout. A chunk that does not complete a frame
        // starts it again below, so the rest of a split frame gets a full new interval to arrive.
        SendTimer->stop();
        const bool wasAnswering = Answering;
        if (ParseFrame(chunk)) {
            if (!wasAnswering && Scale)
                WriteLog(FormatText(strtxtConnectionEstablished_001, {TerminalNumber}));
            if (!Answering) {
                Answering = true;
                Q_EMIT AnsweringChanged(true);
            }
            // Only a parsed frame clears the count, so the terminal is declared silent after
            // timeouts in a row, not after scattered ones.
            MissedAnswers = 0;
            PollTimer->start();
        } else {
            SendTimer->start();
        }
    };
    SetScale(scale);
    Card.Clear();
    ClearTranzytRec(Transit);
    AxleType.Clear(true);
}

TDadeLCD::~TDadeLCD()
{
    PollTimer->stop();
    SendTimer->stop();
    Disconnect();
    // The callbacks capture this, so they are detached before the members they use are destroyed.
    m_transport->OnOpened = nullptr;
    m_transport->OnClosed = nullptr;
    m_transport->OnData = nullptr;
}

void TDadeLCD::SetScale(TScale *scale)
{
    Scale = scale;
    ScaleNumber = scale ? scale->Number : 0;
}

// An inactive terminal is connected only when force is set. Calling this again restarts the
// dialogue at the first address, even if the link is already open.
void TDadeLCD::Connect(int address1, int address2, bool showErrors, bool force)
{
    if (!Config->Active && !force)
        return;
    Address1 = quint8(address1);
    Address2 = quint8(address2);
    CurrentAddress = Address1;
    DialogueAddress = 0;
    const int k = Kind();
    // The test uses the address after narrowing to one byte, so 0 means there is no second device.
    // This must be settled before ConfigurePort, which derives the poll delay from it.
    TwoDevices = (k == Stx2000 || k == Stx1000 || k == Stx1200) && Address2 != 0;
    FirstConnect = true;
    m_showErrors = showErrors;
    ConfigurePort();
    OpenLink(showErrors);
    // If opening succeeded at once, ResetOnLinkUp has already started the poll timer. Otherwise
    // the send timer is started here so that its tick can retry the opening.
    if (!SendTimer->isActive() && !PollTimer->isActive())
        SendTimer->start();
}

void TDadeLCD::Disconnect()
{
    PollTimer->stop();
    SendTimer->stop();
    m_holdArmed = false;
    m_transport->Close();
}

bool TDadeLCD::IsConnected() const { return m_transport->IsOpen(); }

void TDadeLCD::ConfigurePort()
{
    const int k = Kind();
    m_assembler.SetKind(k);
    if (Config->Ethernet)
        m_transport->ConfigureTcp(Config->EthernetIP, Config->EthernetPort);
    else
        m_transport->ConfigureSerial(Config->Com, SerialBaudRate(k), TwoStopBits(k));
    // A terminal that cannot be reached is told when the station connects it with
    // errors shown: the port and the module, or the address that did not answer.
    if (auto *link = dynamic_cast<TLcdLinkTransport *>(m_transport.get()))
        link->OpenProblemText = Config->Ethernet
                                    ? QStringLiteral("Error: %1:%2").arg(Config->EthernetIP, Config->EthernetPort)
                                    : FormatText(strtxtComLCDOpenProblem, {Config->Com, ScaleNumber});
    MissedAnswers = 0;
    // Bytes left from an earlier link must not be joined to the first frame of the new one.
    m_assembler.Clear();
    PollTimer->setInterval(PollDelay(k, 0, TwoDevices));
    SendTimer->setInterval(IsReaderKind(k) ? 1000 : 500);
    LastFrameValid = false;
}

void TDadeLCD::OpenLink(bool showErrors)
{
    if (IsConnected())
        return;
    m_transport->Open(showErrors);
}

// Changing the interval of a running QTimer also restarts its wait, so a poll already due soon is
// put off by the full new delay.
void TDadeLCD::SetPollStep(int step) { PollTimer->setInterval(PollDelay(Kind(), step, TwoDevices)); }

void TDadeLCD::WriteLog(const QString &line)
{
    if (OnWriteLog && Scale)
        OnWriteLog(ScaleIndex(), line);
}

void TDadeLCD::PollTimerTick()
{
    PollTimer->stop();
    // The poll timer is single-shot and has just fired. When no frame was built, the send timer
    // has to carry the cycle on.
    if (!BuildNextFrame())
        SendTimer->start();
}

void TDadeLCD::SendTimerTick()
{
    SendTimer->stop();
    PollTimer->stop();
    // Two timeouts are tolerated: the first and second raise the count to 1 and 2, and the third
    // reports the loss. FirstConnect lets a terminal that has never answered be logged too, but
    // only once per Connect.
    if (MissedAnswers < 2) {
        ++MissedAnswers;
    } else {
        if ((Answering || FirstConnect) && Scale)
            WriteLog(strtxtNoConnectionWithLCD + QLatin1Char(' ') + QString::number(TerminalNumber));
        const bool was = Answering;
        FirstConnect = false;
        Answering = false;
        if (was)
            Q_EMIT AnsweringChanged(false);
    }
    // For TCP the result of Open is not examined here. The timer looks again after 5 seconds, and
    // ResetOnLinkUp restores the normal interval once the link is up.
    if (m_transport->IsTcp() && !m_transport->IsOpen()) {
        m_transport->Open(false);
        SendTimer->setInterval(5000);
        SendTimer->start();
        return;
    }
    if (!m_transport->IsTcp() && !m_transport->IsOpen()) {
        // A port that cannot be reopened now (adapter still gone, port taken) is
        // tried again later instead of leaving the terminal silent for good. A
        // successful open restarts polling from ResetOnLinkUp.
        if (!m_transport->Open(false) && !m_transport->IsOpen()) {
            SendTimer->setInterval(ReopenRetryMs);
            SendTimer->start();
        }
        return;
    }
    SendTimer->setInterval(500);
    if (!BuildNextFrame())
        SendTimer->start();
}

// A closed link is reported at once, without waiting for the missed answers to add up. A send
// timer already running is left alone, so its wait is not prolonged.
void TDadeLCD::OnLinkClosed()
{
    if (Answering) {
        Answering = false;
        Q_EMIT AnsweringChanged(false);
    }
    // The send timer notices the closed link and reopens it.
    PollTimer->stop();
    if (!SendTimer->isActive())
        SendTimer->start();
}

void TDadeLCD::ResetOnLinkUp()
{
    // Output requests queued for the previous link are dropped, not replayed on the new one. The
    // traffic module's read request further down must therefore be set after this line.
    OutputsReadPending = OutputsReadSent = OutputsWritePending = OutputsWriteSent = false;
    PulsePending = PulseSent = false;
    OutputsToWrite.fill(false);
    PulseOutputs.fill(false);
    Inputs1 = Outputs1 = Inputs2 = Outputs2 = 0;
    PrinterStatus = 0;
    MissedAnswers = 0;
    ListIndex = UploadIndex = PrintIndex = 0;
    CardMarker1 = CardMarker2 = EntryMarker = KeyMarker = -1;
    StatusAfterOutput = false;
    OutputAnswerPending = false;
    WaitEmptyScale = false;
    ResultCode = 0;
    LastResult = TResultTerminalWgt();
    HoldExpired = false;
    m_holdArmed = false;
    CurrentCode = 0;
    SecondDeviceCode = 0;
    ReturnCode = 0;
    CurrentAddress = Address1;
    // The text is a placeholder until the next SetMass. The numeric Mass keeps its last value.
    MassText = QStringLiteral("xxxxx");
    m_assembler.Clear();
    if (Config->LCD_TrafficEnabled && Station.TrafficModuleServes && Station.TrafficModuleServes(false))
        OutputsReadPending = true;
    SendTimer->stop();
    SendTimer->setInterval(IsReaderKind(Kind()) ? 1000 : 500);
    PollTimer->start();
}

// ---------------------------------------------------------------------------
// Readings, paper, position

void TDadeLCD::SetMass(const QString &massText)
{
    MassText = massText;
    bool ok = false;
    const double v = massText.trimmed().toDouble(&ok);
    // Text that is not a number gives -10000: " 350 " becomes 350, while the "xxxxx" placeholder
    // becomes -10000.
    Mass = ok ? v : -10000;
    // The flag is cleared on the first reading that ends the wait, so later readings do not move
    // EmptySince. Going from 350 to 180 stamps the time at 180, and a following 150 changes
    // nothing.
    if (WaitEmptyScale && Mass <= 200) {
        WaitEmptyScale = false;
        EmptySince = ElapsedMs();
    }
}

bool TDadeLCD::IsPaperLow() const { return PrinterStatus != 0 && (PrinterStatus & 0x04); }
// Zero stands for no printer status yet, as after a new link, and counts as having paper. A status
// of 0x24 reports both low paper and no paper.
bool TDadeLCD::HasPaper() const { return PrinterStatus == 0 || !(PrinterStatus & 0x20); }

bool TDadeLCD::CanStartWeighing() const
{
    // A terminal that is not in use must not block weighing, so this comes before the answer and
    // position checks.
    if (!Config->Active)
        return true;
    if (!Answering)
        return false;
    return !PositionBad();
}

bool TDadeLCD::PositionBad() const
{
    // A hook supplied by the station takes precedence over the local source. The next three
    // methods follow the same pattern.
    if (Station.VehicleOffPosition)
        return Station.VehicleOffPosition();
    return Config->IsVehicleOffPosition();
}

bool TDadeLCD::IndicatorUp() const
{
    if (Station.IndicatorAnswering)
        return Station.IndicatorAnswering();
    return Scale && Scale->IsIndicatorConnected();
}

int TDadeLCD::MinWeight() const
{
    if (Station.MinWeight)
        return Station.MinWeight();
    return Scale ? Scale->MinWeight : 400;
}

QString TDadeLCD::FormatMass(double kg) const
{
    if (Station.FormatMassWithUnit)
        return Station.FormatMassWithUnit(kg);
    return QString::number(kg, 'f', 0) + QStringLiteral(" kg");
}

// ---------------------------------------------------------------------------
// Outputs

void TDadeLCD::SetOutputs(const std::array<bool, 8> &bits, bool pulse)
{
    bool any = false;
    for (bool b : bits)
        any = any || b;
    // In a plain write a set bit means "toggle this output", so a request with no bits set has
    // nothing to do.
    if (!any)
        return;
    if (pulse) {
        // Pulse requests made before the frame goes out are merged: asking for output 1 and then
        // output 3 leaves both set.
        for (size_t i = 0; i < 8; ++i)
            PulseOutputs[i] = PulseOutputs[i] || bits[i];
        PulsePending = true;
    } else {
        // A plain write is dropped, without telling the traffic module, while another write or a
        // read is pending. Toggling depends on the known output state, which those would change.
        if (OutputsWritePending || OutputsReadPending)
            return;
        OutputsToWrite = bits;
        OutputsWritePending = true;
    }
    if (Config->LCD_TrafficEnabled && Station.TrafficModuleServes && Station.TrafficModuleState &&
        (Station.TrafficModuleServes(false) || Station.TrafficModuleServes(true)))
        Station.TrafficModuleState(pulse ? 4 : 3, bits);
}

QByteArray TDadeLCD::BuildOutputsFrame(const std::array<bool, 8> &bits, int pulseLength)
{
    const int k = Kind();
    const quint8 current = CurrentOutputs();
    // The new state is the request XOR the current state. With outputs 1 and 3 on (0x05) and a
    // request for 1 and 2, output 1 goes off, 2 goes on and 3 stays on, giving 0x06.
    auto newState = [&](int i) { return bits[size_t(i)] != bool(current & (1u << i)); };
    if (k == Stx4000) {
        quint8 m = 0;
        for (int i = 0; i < 2; ++i)
            if (newState(i))
                m |= quint8(1u << i);
        Outputs1 = Outputs2 = m;
        return s4000::WriteOutputs(m);
    }
    if (k == Stx5000 || k == Stx2000) {
        std::array<quint16, 4> v{};
        for (int i = 0; i < 4; ++i) {
            // The length is scaled by kind: a pulseLength of 3 is sent as 12 for Stx5000 and 6 for
            // Stx2000.
            if (pulseLength > 0)
                v[size_t(i)] = bits[size_t(i)] ? quint16((k == Stx5000 ? 4 : 2) * pulseLength) : 0xFFFE;
            else
                v[size_t(i)] = newState(i) ? 0xFFFF : 0x0000;
        }
        return k == Stx5000 ? s5000::WriteOutputs(v) : s2000::WriteOutputs(v);
    }
    if (IsReaderKind(k)) {
        if (pulseLength > 0) {
            // A reader frame pulses a single output. Output 4 wins if requested, otherwise the
            // lowest of 1 to 3, so a request for 1 and 3 pulses only 1. With none of the four set,
            // the result is empty.
            int n = 0;
            if (bits[3])
                n = 4;
            else
                for (int i = 0; i < 3 && !n; ++i)
                    if (bits[size_t(i)])
                        n = i + 1;
            if (!n)
                return {};
            return reader::Output(n, quint8((k == Stx1200 ? 4 : 2) * pulseLength));
        }
        std::array<quint8, 4> v{};
        quint8 stored = 0;
        for (int i = 0; i < 4; ++i) {
            const bool on = newState(i);
            v[size_t(i)] = on ? 0xFF : 0x00;
            if (on)
                stored |= quint8(1u << i);
        }
        (IsDevice2() ? Outputs2 : Outputs1) = stored;
        return reader::AllOutputs(v);
    }
    return {};
}

// Output 0 addresses all four outputs and 1 to 4 a single one; other numbers throw. Stx4000
// accepts only 1 and 2. Kinds without a matching command get an empty array.
QByteArray TDadeLCD::PrepareCmdForOutput(int output, bool on, quint8 value)
{
    const int k = Kind();
    if (output < 0 || output > 4)
        throw std::invalid_argument("PrepareCmdForOutput : Incorrect output number");
    if (k == Stx4000) {
        if (output < 1 || output > 2)
            throw std::invalid_argument("PrepareCmdForOutput : Incorrect output number");
        const quint8 bit = quint8(1u << (output - 1));
        quint8 m = CurrentOutputs();
        // This command carries the whole output mask, so the other bit is taken from the known
        // state: with 0x01 current, switching output 2 on sends 0x03.
        m = on ? quint8(m | bit) : quint8(m & ~bit);
        Outputs1 = Outputs2 = m;
        return s4000::WriteOutputs(m);
    }
    std::array<quint8, 4> v{};
    for (int i = 1; i <= 4; ++i) {
        // A zero value with on set means 0xFF. Switching output 2 on with value 5 gives FE 05 FE
        // FE.
        if (output == 0 || output == i)
            v[size_t(i - 1)] = on ? (value ? value : 0xFF) : 0x00;
        else
            v[size_t(i - 1)] = 0xFE;
    }
    if (k == Stx5000) {
        StatusAfterOutput = true;
        return s5000::SwitchOutputs(v);
    }
    if (k == Stx2000) {
        StatusAfterOutput = true;
        return s2000::SwitchOutputs(v);
    }
    if (IsReaderKind(k)) {
        OutputAnswerPending = true;
        if (output == 0)
            return reader::AllOutputs(v);
        return reader::Output(output, on ? 0xFF : 0x00);
    }
    return {};
}

// A value of 256 or more marks that side as not reported, and its stored state stays as it was.
// The traffic module is given the masked, stored bits: outputs 0xF5 become 0x01 for Stx4000 and
// 0x05 for other kinds.
void TDadeLCD::ApplyIoState(int inputs, int outputs, bool device2)
{
    const int k = Kind();
    const bool inReported = inputs < 256, outReported = outputs < 256;
    if (inReported) {
        const quint8 mask = k == Stx2000 ? 0x3F : 0x0F;
        (device2 ? Inputs2 : Inputs1) = quint8(inputs & mask);
    }
    if (outReported) {
        const quint8 mask = k == Stx4000 ? 0x03 : 0x0F;
        (device2 ? Outputs2 : Outputs1) = quint8(outputs & mask);
        OutputsReadSent = false;
    }
    if (!Station.TrafficModuleServes || !Station.TrafficModuleState)
        return;
    const quint8 in = device2 ? Inputs2 : Inputs1, out = device2 ? Outputs2 : Outputs1;
    auto flags = [](quint8 b) {
        std::array<bool, 8> f{};
        for (int i = 0; i < 8; ++i)
            f[size_t(i)] = b & (1u << i);
        return f;
    };
    if (Config->LCD_BarrierEnabled && inReported && Station.TrafficModuleServes(true))
        Station.TrafficModuleState(1, flags(in));
    if (Config->LCD_TrafficEnabled && outReported && Station.TrafficModuleServes(false))
        Station.TrafficModuleState(2, flags(out));
}

// ---------------------------------------------------------------------------
// Requests from outside

void TDadeLCD::RequestCommand(int code)
{
    // A message being held is dropped with its return code: the requested run
    // must not be cut off when the old hold would have run out.
    HoldExpired = false;
    m_holdArmed = false;
    RequestedCode = code;
}

void TDadeLCD::RequestClose()
{
    HoldExpired = false;
    m_holdArmed = false;
    // The code changes immediately, whereas RequestCommand only leaves its code in RequestedCode.
    CurrentCode = 132;
}

void TDadeLCD::HoldTimerTick()
{
    m_holdArmed = false;
    HoldExpired = true;
}

void TDadeLCD::StartHold(int seconds, int returnCode)
{
    // A repeated call replaces the return code but not the running deadline. A 5 second hold
    // started at 1000 ms still ends at 6000 ms if another is requested at 3000 ms, but with the
    // newer code.
    ReturnCode = returnCode;
    if (m_holdArmed)
        return;
    m_holdArmed = true;
    m_holdDeadline = ElapsedMs() + qint64(seconds) * 1000;
}

// Goes back to the first device whatever the current address, unlike NextCode, which alternates.
void TDadeLCD::SelectCode(int code)
{
    CurrentAddress = Address1;
    CurrentCode = code;
}

void TDadeLCD::NextCode(int code)
{
    // With two devices, a step from the first address hands the code to the second device, and the
    // following call returns to the first and sets CurrentCode. With one device, each call takes
    // the other branch.
    if (TwoDevices && CurrentAddress == Address1) {
        CurrentAddress = Address2;
        SecondDeviceCode = code;
    } else {
        CurrentAddress = Address1;
        CurrentCode = code;
    }
}

void TDadeLCD::Go(int code)
{
    // Connect never sets TwoDevices for these two kinds, so there is no address to switch.
    if (Kind() == Stx4000 || Kind() == Stx5000)
        CurrentCode = code;
    else
        NextCode(code);
}
