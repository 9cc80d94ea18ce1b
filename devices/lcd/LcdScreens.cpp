// The send cycle: output work first, then the frame of the dialogue's current
// code for the terminal's model (screens, polls, entries, transfers, printing).

#include <QStringList>

#include "core/vykResources.h"
#include "devices/lcd/LcdTerminal.h"

using namespace lcd;

namespace {

// The interface text strtxt_LCD_DISPLAY_<nnn>.
QString D(int n)
{
    // The number is padded to three digits, so 7 looks up strtxt_LCD_DISPLAY_007. A name that is
    // not found gives an empty text, which leaves a blank line on the screen.
    const QString *v = ResourceTextVariable(QStringLiteral("strtxt_LCD_DISPLAY_%1").arg(n, 3, 10, QLatin1Char('0')));
    return v ? *v : QString();
}

// The line break suits the text screens of the STX 5000 and STX 2000; the prompts of the STX 5000
// pass a blank to get one running line.
QString Joined(std::initializer_list<int> keys, QChar sep = QLatin1Char('\n'))
{
    QStringList l;
    for (int k : keys)
        l << D(k);
    return l.join(sep);
}

// Makes the four lines s4000::Screen needs: missing entries stay empty and entries past the fourth
// are dropped. Pass center = false when the lines are already laid out, or when their left edge
// matters.
std::array<QString, 4> Lines(const QStringList &l, bool center)
{
    std::array<QString, 4> a;
    for (int i = 0; i < 4 && i < l.size(); ++i)
        a[size_t(i)] = center ? CenterLine(l[i]) : l[i];
    return a;
}

} // namespace

bool TDadeLCD::ActivityWindowNow() const
{
    // With the activity time switched off, the terminal counts as active all day.
    if (!Config->LCD_IsActivityTime)
        return true;
    return TTerminalConfig::IsInsideWindow(Config->LCD_ActivityTimeStart, Config->LCD_ActivityTimeStop,
                                           m_clock->TimeOfDay());
}

bool TDadeLCD::LightWindowNow() const
{
    // Has no switch of its own; IdleFrameFor103 tests LCD_LightEnabled before it asks.
    return TTerminalConfig::IsInsideWindow(Config->LCD_LightTimeStart, Config->LCD_LightTimeStop, m_clock->TimeOfDay());
}

// Runs one send cycle and sends at most one frame. The dialogue code is settled first (expired
// hold, then requested code, then transfer watch), because the frame depends on it. Returns false
// when nothing was sent, and in that case SendTimer is not started here.
bool TDadeLCD::BuildNextFrame()
{
    // The deadline is looked at before HoldExpired, so a hold that this tick marks as expired
    // changes the code in the same cycle.
    if (m_holdArmed && ElapsedMs() >= m_holdDeadline)
        HoldTimerTick();
    if (HoldExpired) {
        // Both flags are cleared as the code is taken over, so one hold moves the dialogue once.
        m_holdArmed = false;
        HoldExpired = false;
        CurrentCode = ReturnCode;
    }
    // 65 means that no code is requested, and it is put back once the request is taken. Coming
    // after the hold, a request wins when both fall in the same cycle.
    if (RequestedCode != 65) {
        SelectCode(RequestedCode);
        RequestedCode = 65;
    }
    // Stands before the connection test so that a transfer is also timed while the terminal is
    // away; otherwise a lost terminal would keep it open.
    WatchTransfer();
    if (!IsConnected())
        return false;
    // Drops what is left of earlier answers, including a damaged one that Append leaves in the
    // buffer, so that the next answer is read from its first byte.
    m_assembler.Clear();

    const int k = Kind();
    QByteArray frame;
    // Output work first.
    if (k == Stx4000) {
        // Only one piece of output work fits in a cycle, and a read goes before a write. The
        // Pending flags stay set here; the Sent flags record that the request went out.
        if (OutputsReadPending) {
            frame = s4000::ReadOutputs();
            OutputsReadSent = true;
        } else if (OutputsWritePending) {
            frame = BuildOutputsFrame(OutputsToWrite, 0);
            OutputsToWrite.fill(false);
            OutputsWriteSent = true;
        }
    } else if (k != KindNone) {
        // The order of the branches is the priority: pulse, read, write, a reader's output answer,
        // and last the blank screen for the other STX 2000.
        if (PulsePending) {
            bool any = false;
            for (bool b : PulseOutputs)
                any = any || b;
            if (any) {
                frame = BuildOutputsFrame(PulseOutputs, 2);
                // A reader pulses one output a frame; the others wait for the next.
                if (IsReaderKind(k)) {
                    // The output at index 3 is taken first, then 0, 1 and 2. With 1 and 3 set, 3
                    // is cleared now and 1 stays set for a later frame.
                    int sent = PulseOutputs[3] ? 3 : -1;
                    for (int i = 0; i < 3 && sent < 0; ++i)
                        if (PulseOutputs[size_t(i)])
                            sent = i;
                    if (sent >= 0)
                        PulseOutputs[size_t(sent)] = false;
                } else {
                    PulseOutputs.fill(false);
                }
                PulseTime = ElapsedMs();
            } else {
                // With no output left to pulse, a status request takes the place of the pulse, and
                // PulseSent is set all the same.
                frame = StatusFrame();
            }
            PulseSent = true;
        } else if (OutputsReadPending) {
            frame = StatusFrame();
            OutputsReadSent = true;
        } else if (OutputsWritePending) {
            frame = BuildOutputsFrame(OutputsToWrite, 0);
            OutputsToWrite.fill(false);
            OutputsWriteSent = true;
        } else if (IsReaderKind(k) && OutputAnswerPending) {
            // Cleared here, so one flag leads to one status request.
            OutputAnswerPending = false;
            frame = StatusFrame();
        } else if (k == Stx2000 && DialogueAddress != 0 && DialogueAddress != CurrentAddress) {
            // While the dialogue belongs to one STX 2000, a device at another address gets a blank
            // text, so the dialogue's screens do not show up there. Address 0 means that no device
            // holds the dialogue.
            frame = s2000::Text(QStringLiteral(" "), 1);
        }
    }
    // FrameForCode does more than look up a frame: it can start holds, change the pace and move
    // CurrentCode. It is therefore called only when no output work has taken this cycle.
    if (frame.isEmpty())
        frame = FrameForCode();
    if (frame.isEmpty())
        return false;
    // PrepareFrame works on its own copy, so frames kept in ListFrames and UploadFrames keep their
    // placeholders and can be sent again. TxBuffer holds the bytes as sent.
    TxBuffer = PrepareFrame(k, frame, CurrentAddress);
    m_transport->Write(TxBuffer);
    SendTimer->start();
    return true;
}

// Lists the uploads (25 to 28, 84, 85, 99 to 102), the printing (66, 71) and the paper check (68).
// A transfer code missing here is not timed by WatchTransfer; a new upload code also belongs in
// the upload test there.
bool TDadeLCD::IsTransferCode(int code)
{
    switch (code) {
    case 25: case 26: case 27: case 28: case 84: case 85:
    case 99: case 100: case 101: case 102:
    case 66: case 68: case 71:
        return true;
    default:
        return false;
    }
}

// Uploads, printing and the paper check wait for the terminal's answers. A
// terminal that answers but never moves them on (busy for ever, no frames
// prepared, a paper answer of another length) or that stopped answering would
// hold the dialogue there for good: without progress for TransferTimeoutMs the
// run is abandoned, logged, and the dialogue starts again.
void TDadeLCD::WatchTransfer()
{
    if (!IsTransferCode(CurrentCode)) {
        m_inTransfer = false;
        return;
    }
    // Any change in the code or in one of these counters counts as progress and starts the time
    // again. Sending the same frame over and over changes none of them.
    const std::array<int, 5> mark{CurrentCode, ListIndex, UploadIndex, PrintIndex, PaperCounter};
    const qint64 now = ElapsedMs();
    if (!m_inTransfer || mark != m_transferMark) {
        m_inTransfer = true;
        m_transferMark = mark;
        m_transferSince = now;
        return;
    }
    if (now - m_transferSince <= TransferTimeoutMs)
        return;
    // Kept in a local because the log, the upload test and the choice of the next code all need
    // the code that got stuck, and OnTransferDone or SelectCode may change CurrentCode.
    const int code = CurrentCode;
    m_inTransfer = false;
    if (OnWriteLog)
        OnWriteLog(ScaleIndex(), FormatText(strtxtLcdTransferAbandoned, {TerminalNumber, code,
                                                                        int(TransferTimeoutMs / 1000)}));
    // All transfer codes except printing and the paper check; only an abandoned upload is reported
    // through OnTransferDone.
    const bool upload = (code >= 25 && code <= 28) || code == 84 || code == 85 || (code >= 99 && code <= 102);
    if (upload && OnTransferDone)
        OnTransferDone();
    SetPollStep(0);
    // An abandoned paper check goes on with the idle screen (3), everything else from the start
    // (0). The pace is reset first because code 3 does not bring it back to step 0.
    SelectCode(code == 68 ? 3 : 0);
}

// Also serves as the filler frame wherever a code has nothing to show on a model, which keeps the
// answers coming. Every model except the STX 4000 sets StatusAfterOutput, even when the frame is
// only a filler. The keypad flag matters on the STX 2000 alone.
QByteArray TDadeLCD::StatusFrame(bool keypad)
{
    switch (Kind()) {
    case Stx4000:
        return s4000::Poll();
    case Stx5000:
        StatusAfterOutput = true;
        return s5000::Status();
    case Stx2000:
        StatusAfterOutput = true;
        return s2000::Status(keypad);
    case Stx1000:
    case Stx1200:
        StatusAfterOutput = true;
        return reader::Status();
    default:
        return {};
    }
}

// One list of lines for all models: up to four separate lines on the STX 4000, one text with line
// breaks on the STX 5000 and STX 2000, and a plain status request on models without a display.
QByteArray TDadeLCD::TextScreen(const QStringList &lines, quint8 font5000, quint8 font2000, bool center4000)
{
    switch (Kind()) {
    case Stx4000:
        return s4000::Screen(Lines(lines, center4000));
    case Stx5000:
        return s5000::Text(lines.join(QLatin1Char('\n')), font5000);
    case Stx2000:
        return s2000::Text(lines.join(QLatin1Char('\n')), font2000);
    default:
        return StatusFrame();
    }
}

// Any kind other than STX 4000 and STX 5000 ends up with an STX 2000 text, so the readers have to
// be dealt with before the call, as code 3 does.
QByteArray TDadeLCD::IdleScreen()
{
    const int k = Kind();
    const TTerminalConfig &c = *Config;
    // Without the weight indicator the texts 1 to 3 replace the normal screen, whatever ways of
    // identification are switched on.
    if (!IndicatorUp()) {
        if (k == Stx4000)
            return s4000::Screen(Lines({D(1), D(2), D(3), QString()}, true));
        if (k == Stx5000)
            return s5000::Text(Joined({1, 2, 3}), 5);
        return s2000::Text(Joined({1, 2, 3}), 13);
    }
    const bool R = c.LCD_IsRfidEnabled, C = c.LCD_IsCardNbrEnabled, P = c.LCD_IsCarNbrEnabled;
    int first = 0; // the first of four texts for the STX 4000 and STX 5000
    // The combinations come before the single switches, or a single one would match first. R and P
    // without C give 8, so texts 8 to 11 are shown. With all three off, first stays 0 and the
    // screen is blank.
    if (R && C && P)
        first = 4;
    else if (R && P)
        first = 8;
    else if (R && C)
        first = 12;
    else if (R)
        first = 16;
    else if (C && P)
        first = 20;
    else if (P)
        first = 24;
    else if (C)
        first = 28;
    if (k == Stx4000) {
        if (!first)
            return s4000::Screen({});
        return s4000::Screen(Lines({D(first), D(first + 1), D(first + 2), D(first + 3)}, true));
    }
    if (k == Stx5000) {
        if (!first)
            return s5000::Text(QStringLiteral(" "), 4);
        QString t;
        // Texts 26 and 27 share the third line here. The extra line break at the end makes up for
        // it, so the mass still lands on the fifth line as in the other cases.
        if (first == 24)
            t = D(24) + QLatin1Char('\n') + D(25) + QLatin1Char('\n') + D(26) + QLatin1Char(' ') + D(27) +
                QLatin1Char('\n');
        else
            t = Joined({first, first + 1, first + 2, first + 3});
        t += QLatin1Char('\n') + D(51) + FormatMass(Mass);
        return s5000::Text(t, 4);
    }
    // STX 2000
    QString t;
    // The STX 2000 has no text for the car number: P is not looked at, and with P alone the screen
    // is blank.
    if (R && C)
        t = Joined({4, 120, 106});
    else if (R)
        t = Joined({16, 17, 18, 19});
    else if (C)
        t = Joined({16, 17, 120, 106});
    else
        t = QStringLiteral(" ");
    return s2000::Text(t, 13, c.LCD_IsFlashing);
}

// With LCD_FotoKomDisabledWgt the weighing is refused and the screen only says so; otherwise it
// offers the driver to cancel or confirm. Code 107 follows the same switch when it decides on a
// hold.
QByteArray TDadeLCD::PositionScreen()
{
    const bool refuse = Config->LCD_FotoKomDisabledWgt;
    switch (Kind()) {
    case Stx4000:
        // The lines are centred one by one and passed with center = false. The last one fills all
        // 20 characters, which puts its two words at the edges of the display.
        return s4000::Screen(Lines({CenterLine(QStringLiteral("Pozycja pojazdu")), CenterLine(QStringLiteral("na wadze")),
                                    CenterLine(QStringLiteral("jest nieprawidlowa")),
                                    refuse ? CenterLine(QStringLiteral("ODMOWA WAZENIA"))
                                           : QStringLiteral("<ANULUJ   ZATWIERDZ>")},
                                   false));
    case Stx5000:
        return s5000::Text(refuse ? QStringLiteral("Pozycja pojazdu na wadze jest nieprawidłowa\nODMOWA WAŻENIA")
                                  : QStringLiteral("Pozycja pojazdu\nna wadze\njest nieprawidłowa\nX = ANULUJ\nOK = ZATWIERDŹ"),
                           4);
    case Stx2000:
        return s2000::Text(refuse ? Joined({107, 108}) : Joined({107, 109, 110}), 13);
    default:
        return StatusFrame();
    }
}

// Results with wording of their own (-11, -101, -102) are handled first, then the table is
// searched, and a code without a row shows text 61 alone.
QByteArray TDadeLCD::ResultScreen()
{
    const int k = Kind();
    struct TRow
    {
        int Code;
        std::initializer_list<int> L4000; // four lines, 0 = empty
        std::initializer_list<int> Texts; // STX 5000 / 2000 lines
        quint8 Font2000;
    };
    static const TRow rows[] = {
        {2, {0, 71, 72, 0}, {71, 72}, 13},         {3, {0, 73, 74, 0}, {73, 74}, 13},
        {4, {0, 75, 76, 0}, {75, 76}, 13},         {5, {0, 77, 78, 0}, {77, 78}, 14},
        {-1, {61, 0, 62, 0}, {61, 62}, 14},        {-2, {61, 0, 63, 0}, {61, 63}, 14},
        {-3, {61, 0, 64, 65}, {61, 64, 65}, 13},   {-4, {61, 0, 66, 0}, {61, 66}, 14},
        {-5, {61, 0, 67, 68}, {61, 67, 68}, 13},   {-6, {61, 0, 69, 70}, {61, 69, 70}, 13},
        {-8, {61, 0, 124, 0}, {61, 124}, 14},      {-10, {61, 0, 81, 0}, {61, 81}, 13},
    };
    if (ResultCode == -11) {
        if (k == Stx4000)
            return s4000::Screen(Lines({QStringLiteral("UWAGA!"), QString(), QStringLiteral("POJAZD PRZECIAZONY"), QString()}, true));
        return TextScreen({QStringLiteral("UWAGA!"), QStringLiteral("POJAZD PRZECIĄŻONY")}, 5, 13);
    }
    if (ResultCode == -101) {
        if (k == Stx4000)
            return s4000::Screen(Lines({QStringLiteral("UWAGA!"), QStringLiteral("Blad wartosci netto!"),
                                        QStringLiteral("Skontaktuj sie"), QStringLiteral("z obsluga wagi!")},
                                       true));
        if (k == Stx5000)
            return s5000::Text(QStringLiteral("UWAGA!\nBłąd wartości netto!\nSkontaktuj się\nz obsługą wagi!"), 5);
        return s2000::Text(Joined({116, 117, 118, 119}), 13);
    }
    // Only the STX 4000 has its own wording for -102. The table has no such row, so the other
    // models go on to text 61.
    if (ResultCode == -102 && k == Stx4000)
        return s4000::Screen(Lines({QStringLiteral("UWAGA!"), QStringLiteral("Odmowa wazenia!"),
                                    QStringLiteral("Skontaktuj sie"), QStringLiteral("z obsluga wagi!")},
                                   true));
    for (const TRow &r : rows) {
        if (r.Code != ResultCode)
            continue;
        if (k == Stx4000) {
            QStringList l;
            for (int n : r.L4000)
                l << (n ? D(n) : QString());
            return s4000::Screen(Lines(l, true));
        }
        QStringList l;
        // Result -10 is the one row whose lines are centred on the STX 5000.
        for (int n : r.Texts)
            l << ((k == Stx5000 && ResultCode == -10) ? CenterLine(D(n)) : D(n));
        return k == Stx5000 ? s5000::Text(l.join(QLatin1Char('\n')), 5) : s2000::Text(l.join(QLatin1Char('\n')), r.Font2000);
    }
    if (k == Stx4000)
        return s4000::Screen(Lines({QString(), D(61), QString(), QString()}, true));
    return k == Stx5000 ? s5000::Text(D(61), 5) : s2000::Text(D(61), 14);
}

// Names the field that still needs a value, taken from CurrentInfo or CurrentTable; when that
// pointer is null a general text is shown. Every kind but the STX 2000 gets an STX 5000 frame.
QByteArray TDadeLCD::FieldMessage(bool forInfo)
{
    QString t;
    if (forInfo)
        t = CurrentInfo ? strtxtLcdEnterField + QLatin1Char('\n') + CurrentInfo->Title : strtxtLcdNoValueGiven;
    else
        t = CurrentTable ? strtxtLcdEnterField + QLatin1Char('\n') + CurrentTable->Title : strtxtLcdNoValueGiven;
    return Kind() == Stx2000 ? s2000::Text(t, 14) : s5000::Text(t, 5);
}

// Decides in a fixed order: first the light output, then the activity window, then the normal
// poll. A light command takes the whole cycle, so the poll or the inactive screen waits for the
// next one.
QByteArray TDadeLCD::IdleFrameFor103()
{
    const int k = Kind();
    const TTerminalConfig &c = *Config;
    m_idleOutputFrame = false;
    if (k == Stx5000)
        SetPollStep(1);
    // Output 1 is bit 0. A command goes out only while the reported state differs from the wanted
    // one, so it is repeated until CurrentOutputs shows the change and then stops by itself.
    const bool out1 = CurrentOutputs() & 0x01;
    if (c.LCD_LightEnabled) {
        const bool inside = LightWindowNow();
        if (!out1 && inside) {
            // Marks this cycle's frame as an output command and not a poll; it is reset at the top
            // on each call.
            m_idleOutputFrame = true;
            return PrepareCmdForOutput(1, true);
        }
        if (out1 && !inside) {
            m_idleOutputFrame = true;
            return PrepareCmdForOutput(1, false);
        }
    }
    m_inactive = !ActivityWindowNow();
    if (!m_inactive) {
        // The keys are read only when a car or card number can be typed in; otherwise the plain
        // poll is enough.
        if (k == Stx4000)
            return (c.LCD_IsCarNbrEnabled || c.LCD_IsCardNbrEnabled) ? s4000::ReadKeys() : s4000::Poll();
        return StatusFrame();
    }
    switch (k) {
    case Stx4000:
        return s4000::Screen(Lines({QString(), D(98), D(99), QString()}, true));
    case Stx5000:
        return s5000::Text(Joined({98, 99}), 5);
    case Stx2000:
        return s2000::Text(Joined({98, 99}), 13);
    // The readers have no display for the texts 98 and 99, so they are polled as usual outside the
    // activity window.
    default:
        return StatusFrame();
    }
}

// Maps the dialogue's current code to one frame for the model at hand. An empty result means that
// nothing is sent in this cycle. Several cases also start a hold or move to another code, so
// calling this twice for one cycle would repeat those effects.
QByteArray TDadeLCD::FrameForCode()
{
    const int k = Kind();
    const TTerminalConfig &c = *Config;
    const bool s4 = k == Stx4000, s5 = k == Stx5000, s2 = k == Stx2000, rd = IsReaderKind(k);
    switch (CurrentCode) {
    case 0:
        SetPollStep(0);
        if (s4)
            return s4000::Poll();
        if (s5)
            return s5000::Text(QStringLiteral(" "), 1);
        if (s2) {
            // Set after SetPollStep, so this fixed interval has the last word; the readers get
            // 1000 ms the same way.
            SendTimer->setInterval(500);
            return s2000::Text(QStringLiteral(" "), 1);
        }
        SendTimer->setInterval(1000);
        return reader::IdleSignal();
    case 2:
        return StatusFrame();
    case 3:
        if (rd)
            return reader::IdleSignal();
        if (s5)
            SetPollStep(1);
        return IdleScreen();
    case 5:
        if (s4)
            return s4000::AckReset();
        if (s5)
            return s5000::AckReset();
        if (s2)
            return s2000::AckReset();
        return reader::IdleSignal();
    case 6:
        if (s4)
            return s4000::ReadCard();
        if (s5)
            SetPollStep(0);
        return StatusFrame();
    case 8:
        return rd ? reader::ResultSignal() : StatusFrame();
    case 11:
    case 106:
    case 109:
    case 115:
    case 93:
    case 97:
    case 116:
    case 129:
    case 130:
    case 131:
    case 86:
    case 87:
        // These codes send nothing to a reader, while the models with a display are polled.
        return rd ? QByteArray() : StatusFrame();
    case 12: {
        StartHold(c.LCD_InterwalInfo, 0);
        // A card not weighed at terminals (the terminal logic answers it with the id -2)
        // sends the driver to the operator; any other vehicle has no data here.
        const QStringList l = Card.NoTerminalWeighing ? QStringList{D(90), D(91), D(92), D(93)}
                                                      : QStringList{D(32), D(33), D(34), D(35)};
        if (s4)
            return s4000::Screen(Lines(l, true));
        if (s5)
            return s5000::Text(l.join(QLatin1Char('\n')), 5);
        return s2000::Text(l.join(QLatin1Char(' ')), 13);
    }
    case 13:
        // Twice the usual time for an information screen, after which the dialogue goes back to
        // code 0.
        StartHold(2 * c.LCD_InterwalInfo, 0);
        return s2 ? s2000::Text(QStringLiteral("Proszę czekać\nna zakończenie\nprocesu ważenia"), 13) : StatusFrame();
    case 15: {
        // The STX 2000 shows only the first item here, together with the mass; items 2 to 4 are
        // shown under code 17.
        if (s2)
            return s2000::Text((DisplayItems.empty() ? QString() : DisplayItems[0]->Text) + QLatin1Char('\n') + D(51) +
                                   FormatMass(Mass),
                               13);
        QStringList l;
        // Missing items become empty texts, so the lines after them keep their places.
        for (size_t i = 0; i < 4; ++i)
            l << (i < DisplayItems.size() ? DisplayItems[i]->Text : QString());
        if (s4)
            return s4000::Screen(Lines(l, false));
        if (s5)
            return s5000::Text(l.join(QLatin1Char('\n')) + QLatin1Char('\n') + D(123), 4);
        return StatusFrame();
    }
    case 17: {
        if (!s2)
            return StatusFrame();
        QStringList l;
        for (size_t i = 1; i < 4; ++i)
            l << (i < DisplayItems.size() ? DisplayItems[i]->Text : QString());
        return s2000::Text(l.join(QLatin1Char('\n')), 13);
    }
    case 19:
        if (s4)
            return s4000::ReadKeys();
        if (s2) {
            // The STX 2000 is asked for its keypad only when at least one table has a Kind above
            // 0; the other models do not use the flag.
            bool table = false;
            for (const auto &t : Tables)
                table = table || t->Kind > 0;
            return StatusFrame(table);
        }
        return StatusFrame();
    case 88:
        // After the message the STX 2000 goes on with its item screen (17) and the others with
        // code 11. Code 89 leads back to the prompt for the field (98).
        StartHold(c.LCD_InterwalError, s2 ? 17 : 11);
        return FieldMessage(false);
    case 89:
        StartHold(c.LCD_InterwalError, 98);
        return FieldMessage(true);
    case 90:
        if (s4)
            return CurrentTable ? s4000::EntryFrame(CurrentTable->GetBit()) : s4000::Poll();
        if (s5 && CurrentTable)
            return s5000::EntryField(CurrentTable->GetBit(), CurrentTable->Title);
        return StatusFrame();
    case 91:
        if (s4)
            return s4000::StartItemCode();
        // Shows the chosen item, cut to 25 characters, once ValueId is above 0; until then text
        // 115 followed by ItemCode.
        if (s2)
            return s2000::Text(CurrentTable && CurrentTable->ValueId > 0 ? CurrentTable->ValueText.left(25)
                                                                          : D(115) + ItemCode,
                               14);
        return StatusFrame();
    case 92:
        if (s4)
            return s4000::ReadItemCode();
        if (s5)
            return s5000::ReadItemCode();
        return StatusFrame();
    case 94:
        if (s4)
            return CurrentInfo ? s4000::DefineField(CurrentInfo->NumbersOnly, CurrentInfo->ValueText) : s4000::Poll();
        // The test for an empty value matters: a preset without text has the same bytes as a
        // request to read the text.
        if (s5 && CurrentInfo && !CurrentInfo->ValueText.isEmpty())
            return s5000::PresetText(CurrentInfo->ValueText);
        return StatusFrame();
    case 95:
        return s4 ? s4000::OpenTextField() : StatusFrame();
    case 96:
        if (s4)
            return CurrentInfo ? s4000::ReadField(CurrentInfo->NumbersOnly) : s4000::Poll();
        if (s5 && CurrentInfo)
            return s5000::ReadText();
        return StatusFrame();
    case 98:
        if (!CurrentInfo)
            return StatusFrame();
        if (s4)
            return s4000::Screen(Lines({D(46), CurrentInfo->Title, D(47), QString()}, false));
        if (s5)
            return s5000::Prompt(D(46) + QLatin1Char(' ') + CurrentInfo->Title + QLatin1Char(' ') + D(47), 5);
        return StatusFrame();
    case 117: {
        const QString name = CurrentTable ? CurrentTable->Title : QString();
        if (s4)
            return s4000::Screen(Lines({D(79), name, D(47), QString()}, false));
        // Style 5 is used for a table of Kind 1; any other table, or none, gets style 6.
        if (s5)
            return s5000::Prompt(D(79) + QLatin1Char(' ') + name + QLatin1Char(' ') + D(47),
                                 CurrentTable && CurrentTable->Kind == 1 ? 5 : 6);
        return StatusFrame();
    }
    case 118:
        if (s4)
            return s4000::OpenTextField();
        if (s5)
            return s5000::ReadText();
        return StatusFrame();
    case 119:
        // Codes 118, 119 and 120 work on one text field of the STX 4000, so the numeric flag is
        // false in both the definition and the reading.
        return s4 ? s4000::DefineField(false, QString()) : StatusFrame();
    case 120:
        if (s4)
            return s4000::ReadField(false);
        // The item is sent only when one was found; otherwise the terminal is just polled.
        if (s5 && CurrentTable && CurrentTable->ValueId > 0)
            return s5000::ItemValue(quint32(CurrentTable->ValueId), CurrentTable->GetBit(), CurrentTable->ValueText);
        return StatusFrame();
    case 121:
        return StatusFrame();
    case 122:
        if (s4)
            return s4000::Screen(Lines({D(100), Transit.WeighingTypeName, QString(), D(101)}, false));
        if (s2) {
            QStringList l;
            // Numbers the weighing types from 1 and stops at four, one to a line: the first reads
            // "1=" and its name.
            for (size_t i = 0; i < WeighingTypes.size() && i < 4; ++i)
                l << QStringLiteral("%1=%2").arg(i + 1).arg(WeighingTypes[i].Name);
            return s2000::Text(l.join(QLatin1Char('\n')), 13);
        }
        return StatusFrame();
    case 123:
        return s4 ? s4000::ReadKeys() : StatusFrame();
    case 124:
        return s4 ? s4000::EntryFrame(0x40) : StatusFrame();
    case 125:
        return s4 ? s4000::StartItemCode() : StatusFrame();
    case 126:
        return s4 ? s4000::ReadItemCode() : StatusFrame();
    case 127: {
        // A mode the card does not allow leaves its line empty instead of moving the others up, so
        // F1, F2 and F3 keep their rows. Tare stands on the fourth line on both the STX 4000 and
        // the STX 5000.
        const QString single = Card.SingleMode ? D(36) : QString(), dbl = Card.DoubleMode ? D(37) : QString(),
                      tare = Card.TareMode ? D(38) : QString();
        if (s4)
            return s4000::Screen(Lines({single, dbl, QString(), tare}, false));
        if (s5)
            return s5000::Text((Card.SingleMode ? QStringLiteral("F1 = ") + single : QString()) + QLatin1Char('\n') +
                                   (Card.DoubleMode ? QStringLiteral("F2 = ") + dbl : QString()) + QLatin1Char('\n') +
                                   QLatin1Char('\n') + (Card.TareMode ? QStringLiteral("F3 = ") + tare : QString()),
                               4);
        return s2000::Text((Card.SingleMode ? D(111) : QString()) + QLatin1Char('\n') +
                               (Card.DoubleMode ? D(112) : QString()) + QLatin1Char('\n') +
                               (Card.TareMode ? D(113) : QString()),
                           14);
    }
    case 128:
        return s4 ? s4000::ReadKeys() : StatusFrame();
    case 135:
        return s2 ? s2000::Text(Joined({95, 110, 109}), 13) : StatusFrame();
    case 136:
    case 137:
    case 139:
        return StatusFrame();
    case 138:
        return s2 ? s2000::Text(D(97), 13) : StatusFrame();
    case 37:
        if (s4)
            return s4000::Screen(Lines({QString(), D(48), QString(), QString()}, true));
        if (s5)
            return s5000::Text(D(48), 5);
        if (s2)
            return s2000::Text(D(48), 14);
        // A reader has nothing to show here, so nothing is sent to it.
        return QByteArray();
    case 38:
        // Two lines are centred one by one and the list passed with center = false, so that the
        // mass line starts at the left edge.
        if (s4)
            return s4000::Screen(Lines({CenterLine(D(49)), CenterLine(D(50)), QString(), D(51) + MassText}, false));
        if (s5)
            return s5000::Text(D(49) + QLatin1Char('\n') + D(50) + QLatin1Char('\n') + D(51) + FormatMass(Mass), 5);
        if (s2)
            return s2000::Text(D(49) + QLatin1Char('\n') + D(50) + QLatin1Char('\n') + D(51) + FormatMass(Mass), 13);
        return StatusFrame();
    case 39:
        return StatusFrame();
    case 104:
        // Results below 1 are errors: shown for the error interval, then back to code 0 without
        // waiting for an empty scale.
        if (ResultCode < 1) {
            WaitEmptyScale = false;
            StartHold(c.LCD_InterwalError, 0);
        } else {
            WaitEmptyScale = true;
            // Picks the code that follows the result. Result 2 with printing after the first
            // weighing gives 71. Without printing the STX 2000 goes to its "OK" screen (105) and
            // the other models to 0. Result 5 has no printing switch, so it never gives 71 here.
            int rc = 0;
            if ((ResultCode == 2 && c.LCD_DoPrintAfter1) || ((ResultCode == 3 || ResultCode == 4) && c.LCD_DoPrintAfter2))
                rc = 71;
            if (s2 && ResultCode >= 2 && ResultCode <= 5) {
                if (rc != 71)
                    rc = 105;
                // Comes last on purpose: after the first part of a split weighing 139 replaces
                // both 71 and 105.
                if (SplitActive && SplitPart == 1)
                    rc = 139;
            }
            StartHold(c.LCD_InterwalInfo, rc);
        }
        if (rd)
            return ResultCode >= 2 && ResultCode <= 5 ? reader::ResultSignal() : StatusFrame();
        return ResultScreen();
    case 105:
        // The first part of a split weighing goes on with 137; any other weighing ends at code 0.
        StartHold(c.LCD_InterwalInfo, SplitActive && SplitPart == 1 ? 137 : 0);
        return s2 ? s2000::Text(QStringLiteral("OK"), 15) : StatusFrame();
    case 21:
        if (s4)
            return s4000::IdleDisplay();
        if (s5)
            return s5000::IdleDisplay();
        if (s2)
            return s2000::Text(QStringLiteral(" "), 1);
        return reader::IdleSignal();
    case 53:
        return s4 ? s4000::ReadOutputs() : StatusFrame();
    case 103:
        return IdleFrameFor103();
    case 107:
        // Only a refusal runs out by itself; otherwise the screen has to stay until the driver
        // confirms or cancels.
        if (c.LCD_FotoKomDisabledWgt)
            StartHold(c.LCD_InterwalError, 0);
        return PositionScreen();
    case 108:
        return s4 ? s4000::ReadKeys() : StatusFrame();
    case 110:
        if (s5)
            SetPollStep(0);
        return StatusFrame();
    case 111:
        if (s4) {
            // Three prompts: either number, car number only, card number only. PlateRequired rules
            // out the first and forces the second, even when car numbers are switched off in the
            // settings. The STX 5000 branch below follows the same order.
            if (c.LCD_IsCardNbrEnabled && c.LCD_IsCarNbrEnabled && !PlateRequired)
                return s4000::Screen(Lines({D(39), D(40), D(41), QString()}, false));
            if (c.LCD_IsCarNbrEnabled || PlateRequired)
                return s4000::Screen(Lines({D(42), D(43), QString(), QString()}, false));
            return s4000::Screen(Lines({D(44), D(45), QString(), QString()}, false));
        }
        if (s5) {
            if (c.LCD_IsCardNbrEnabled && c.LCD_IsCarNbrEnabled && !PlateRequired)
                return s5000::Prompt(Joined({39, 40, 41}, QLatin1Char(' ')), 6);
            if (c.LCD_IsCarNbrEnabled || PlateRequired)
                return s5000::Prompt(Joined({42, 43}, QLatin1Char(' ')), 6);
            return s5000::Prompt(Joined({44, 45}, QLatin1Char(' ')), 6);
        }
        if (s2)
            return s2000::Text(Joined({114, 45}), 14);
        return StatusFrame();
    case 112:
        if (s4)
            return s4000::OpenTextField();
        // Asks the STX 2000 for its keypad along with the status, since the number is typed there.
        return StatusFrame(s2);
    case 113:
        return s4 ? s4000::DefineField(false, QString()) : StatusFrame();
    case 114:
        if (s4)
            return s4000::ReadField(false);
        if (s5)
            return s5000::ReadText();
        return StatusFrame();
    case 132:
        // With output control the output is switched off through a command, numbered 1 on the STX
        // 4000 and 0 on the others. Without it the frames are the same as for code 21.
        if (c.HasOutputControl())
            return PrepareCmdForOutput(s4 ? 1 : 0, false);
        if (s4)
            return s4000::IdleDisplay();
        if (s5)
            return s5000::IdleDisplay();
        if (s2)
            return s2000::Text(QStringLiteral(" "), 1);
        return reader::IdleSignal();
    // ---- transfers and printing -------------------------------------------------
    case 25:
        if (s5)
            return s5000::Text(CenterLine(D(54)) + QLatin1Char('\n') + CenterLine(D(55)), 4);
        return StatusFrame();
    case 26:
        if (s4)
            return s4000::Screen(Lines({QString(), D(54), D(55), QString()}, true));
        if (s5)
            return s5000::EraseList();
        return StatusFrame();
    case 27:
        if (s4) {
            // ListIndex is not moved here, so the same frame goes out again in each cycle until
            // the index changes; WatchTransfer ends the run if it never does.
            if (ListIndex < int(ListFrames.size())) {
                // Copied before the callback runs, so the frame stays valid even if the callback
                // changes the list.
                const QByteArray f = ListFrames[size_t(ListIndex)];
                if (OnTransferStep)
                    OnTransferStep();
                return f;
            }
            // Past the last entry the closing frame goes out and the code moves on in the same
            // step, so it is sent once. An empty list comes straight here.
            CurrentCode = 28;
            return s4000::ListLast();
        }
        return StatusFrame();
    case 28:
        if (s5) {
            // The STX 5000 sends its list under this code, the STX 4000 under 27. After the last
            // frame the STX 5000 moves to 84, where it is only polled.
            if (ListIndex < int(ListFrames.size()))
                return ListFrames[size_t(ListIndex)];
            CurrentCode = 84;
            return StatusFrame();
        }
        return StatusFrame();
    case 84:
        return s4 ? s4000::ListEnd(0x04) : StatusFrame();
    case 85:
        return s4 ? s4000::ListEnd(0x08) : StatusFrame();
    case 99:
        if (s2)
            SendTimer->setInterval(5000);
        if (rd) {
            SendTimer->setInterval(2000);
            SetPollStep(3);
        }
        return StatusFrame();
    case 100:
        if (s4)
            return s4000::Screen(Lines({QString(), D(54), D(55), QString()}, true));
        if (s5)
            return s5000::Text(CenterLine(D(54)) + QLatin1Char('\n') + CenterLine(D(55)), 4);
        if (s2)
            return s2000::Text(CenterLine(D(54)) + QLatin1Char('\n') + CenterLine(D(55)), 13);
        return StatusFrame();
    case 101:
        // Works like the list in code 27, with UploadIndex moved elsewhere. After the last frame
        // the STX 4000 and STX 5000 change to 102, while the other models stay in 101 and are
        // polled.
        if (UploadIndex < int(UploadFrames.size())) {
            const QByteArray f = UploadFrames[size_t(UploadIndex)];
            if (s4 && OnTransferStep)
                OnTransferStep();
            return f;
        }
        if (s4 || s5)
            CurrentCode = 102;
        return StatusFrame();
    case 102:
        return StatusFrame();
    case 71:
        // Step 2 is the printing pace, in PollDelay 60 ms for the models with a display. Code 66
        // sets it back once all lines are out.
        SetPollStep(2);
        if (s4)
            return s4000::Screen(Lines({QString(), D(52), D(53), QString()}, true));
        if (s5)
            return s5000::Text(Joined({52, 53}), 5);
        if (s2)
            return s2000::Text(Joined({52, 53}), 13);
        return StatusFrame();
    case 66:
        // The readers do not print, so the dialogue starts again at once and this cycle only
        // polls.
        if (rd) {
            SelectCode(0);
            return StatusFrame();
        }
        // PrintIndex stays as it is, so a line is sent again until the index moves on. The STX
        // 2000 has no print command here and is just polled meanwhile.
        if (PrintIndex < int(PrintLines.size())) {
            const QByteArray &line = PrintLines[size_t(PrintIndex)];
            if (s4)
                return s4000::PrintLine(c.LCD_PrinterBaudrateIdx, line);
            if (s5)
                return s5000::Printer(line);
            return StatusFrame();
        }
        SetPollStep(0);
        if (s2)
            SelectCode(0);
        else
            CurrentCode = 0;
        return StatusFrame();
    case 68:
        return s5 ? s5000::PaperStatusRequest() : StatusFrame();
    default:
        // An unknown code sends nothing and leaves SendTimer unstarted in BuildNextFrame, so a new
        // code needs a case here even if it only polls.
        return QByteArray();
    }
}
