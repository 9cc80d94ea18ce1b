// The answer side of the dialogue: the output and status prelude, then the step
// of the current code by the keys, cards and typed data the answer carries, the
// elapsed time and the results of the terminal module and the scale.

#include "core/vykResources.h"
#include "core/vykUtils.h"
#include "devices/lcd/LcdTerminal.h"

using namespace lcd;

namespace {

// STX 4000 line keys: 0x80..0x83 and 0x84..0x87 are lines 1..4.
int FLine4000(int key) { return key >= 0x80 && key <= 0x87 ? (key - 0x80) % 4 + 1 : 0; }

// Gives 1 to 6 for the function keys and 0 for anything else; the data screen compares the result
// with the Number of a display item.
int FNumber(TKey5000 k)
{
    switch (k) {
    case TKey5000::F1:
        return 1;
    case TKey5000::F2:
        return 2;
    case TKey5000::F3:
        return 3;
    case TKey5000::F4:
        return 4;
    case TKey5000::F5:
        return 5;
    case TKey5000::F6:
        return 6;
    default:
        return 0;
    }
}

// Reads four bytes with the lowest first, going from the last byte down: 39 30 00 00 (hex) gives
// 0x3039, which is 12345.
quint32 Le32(const QByteArray &a, int at)
{
    quint32 v = 0;
    for (int i = 3; i >= 0; --i)
        v = (v << 8) | At(a, at + i);
    return v;
}

} // namespace

// Returns true for a complete, valid frame, even when its answer was consumed without a dialogue
// step. A bad checksum marks the link as invalid and leaves the current code as it was.
bool TDadeLCD::ParseFrame(const QByteArray &bytes)
{
    const TFrameAssembler::TResult r = m_assembler.Append(bytes);
    if (r == TFrameAssembler::Incomplete)
        return false;
    if (r == TFrameAssembler::BadChecksum) {
        LastFrameValid = false;
        return false;
    }
    LastFrameValid = true;
    // Handling one frame can change the code several times. Comparing before and after gives at
    // most one signal per frame, sent once the assembler is empty again.
    const int before = CurrentCode;
    HandleAnswer(m_assembler.Frame());
    m_assembler.Clear();
    if (CurrentCode != before)
        Q_EMIT CodeChanged(CurrentCode);
    return true;
}

// Takes bytes 3 to 17 of the answer. The callers check byte 18 themselves to see whether the entry
// was finished with the OK key.
QString TDadeLCD::Text4000Typed(const QByteArray &a) const { return QString::fromLatin1(a.mid(3, 15)); }

QString TDadeLCD::Text5000Typed(const QByteArray &a) const
{
    // The length byte counts one more than the text: a value of 6 means five bytes of UTF-8
    // starting at byte 4. Values 0 and 1 give an empty string.
    const int n = At(a, 2) - 1;
    return n > 0 ? QString::fromUtf8(a.mid(4, n)) : QString();
}

void TDadeLCD::HandleAnswer(const QByteArray &a)
{
    // Output answers, resets and answers from the wrong device stop here, so the step functions
    // see only answers that belong to the current code.
    if (!Prelude(a))
        return;
    if (IsReaderKind(Kind()))
        HandleReaderCode(a);
    else
        HandleCode(a);
}

// Output answers and the status byte; false when the answer is consumed here.
bool TDadeLCD::Prelude(const QByteArray &a)
{
    const int k = Kind();
    const bool dev2 = IsDevice2();
    if (k == Stx4000) {
        if (OutputsReadSent) {
            // A short answer leaves OutputsReadPending set while the sent flag is cleared below,
            // so the read still counts as outstanding.
            if (a.size() >= 4) {
                OutputsReadPending = false;
                ApplyIoState(256, At(a, 3), dev2);
            }
            OutputsReadSent = false;
            return false;
        }
        if (OutputsWriteSent) {
            OutputsWritePending = OutputsWriteSent = false;
            return false;
        }
        const TStatusBits b = DecodeStatusByte(k, At(a, 1));
        ResetSeen = b.ResetSeen;
        EntryData = b.EntryData;
        CardPresent = b.CardPresent;
        if (ResetSeen) {
            CurrentCode = 5;
            return false;
        }
        // 256 lies outside the range of a byte and fills the place of the value this answer does
        // not carry: here the outputs, in the read branch above the inputs.
        ApplyIoState(b.Inputs4000, 256, false);
        // Counts consecutive answers with input bit 0 clear; one answer with the bit set starts
        // again from zero. The idle code 103 reports missing paper once the count passes 200, so a
        // short flicker is ignored.
        if (Config->LCD_PrinterPaperActive_1 && !Config->LCD_PrinterPaperEmail.isEmpty() && !(Inputs1 & 0x01))
            PaperCounter = std::min(PaperCounter + 1, 10000);
        else
            PaperCounter = 0;
        return true;
    }
    // Where the answer carries its inputs and outputs.
    int inAt = 8, outAt = 9, minLen = 10;
    if (k == Stx2000) {
        inAt = 21;
        outAt = 22;
        minLen = 23;
    } else if (IsReaderKind(k)) {
        inAt = 2;
        outAt = 3;
        minLen = 4;
    }
    // An answer too short to hold both bytes changes nothing; minLen is the position of the output
    // byte plus one.
    auto store = [&](bool device2) {
        if (a.size() >= minLen)
            ApplyIoState(At(a, inAt), At(a, outAt), device2);
    };
    if (PulseSent) {
        PulseSent = false;
        // Answers within 2 seconds of the pulse are swallowed and the pulse stays pending. The
        // first later one clears it and stores the input and output state it carries.
        if (ElapsedMs() - PulseTime > 2000) {
            PulsePending = false;
            store(dev2);
        }
        return false;
    }
    // One answer settles both a read and a write, because on these models it brings the state back
    // in either case.
    if (OutputsReadSent || OutputsWriteSent) {
        OutputsReadPending = OutputsReadSent = OutputsWritePending = OutputsWriteSent = false;
        store(dev2);
        return false;
    }
    if (!IsReaderKind(k)) {
        const TStatusBits b = DecodeStatusByte(k, At(a, 1));
        ResetSeen = b.ResetSeen;
        EntryData = b.EntryData;
        CardPresent = b.CardPresent;
        // A device that has restarted lost its screen, so the dialogue goes to code 5, and from
        // there to 0, where everything is reset.
        if (ResetSeen) {
            if (k == Stx5000)
                CurrentCode = 5;
            else
                SelectCode(5);
            return false;
        }
    }
    if (StatusAfterOutput) {
        store(k == Stx5000 ? false : dev2);
        // With two devices the flag survives the answer of the first one, so that the state of the
        // second is refreshed too. The STX 5000 is always stored as the first device.
        if (k == Stx5000 || !TwoDevices || dev2)
            StatusAfterOutput = false;
    }
    if (IsReaderKind(k) && OutputAnswerPending)
        return false;
    // Two terminals can share the line, but one dialogue belongs to one address. An answer from
    // the other address passes the turn on and must not drive the steps; DialogueAddress 0 means
    // no owner.
    if (k == Stx2000 && DialogueAddress != 0 && DialogueAddress != CurrentAddress) {
        NextCode(SecondDeviceCode);
        return false;
    }
    return true;
}

// Brings back the state before any card or entry. Decide relies on these values: a leftover
// WeighingMode would skip the mode choice, and a leftover PositionConfirmed would skip the
// position check for the next vehicle.
void TDadeLCD::ResetDialogue()
{
    PositionConfirmed = false;
    // -1 means not chosen yet; 0 is in/out, 1 single and 2 tare.
    WeighingMode = -1;
    Identifier.clear();
    CardConfirmed = false;
    PlateRequired = false;
    Card.Clear();
    ClearTranzytRec(Transit);
    if (Kind() == Stx2000) {
        SplitActive = false;
        SplitPart = 0;
        FirstPart = TResultTerminalWgt();
        FirstPartMass = 0;
        DialogueAddress = 0;
    }
    // Phase 2 is what an accepted request sets with this reader set, so only that phase is taken
    // back; other phases are left alone.
    if (Config->ReaderSetIdx == 1 && TrafficPhaseNow() == 2)
        SetTrafficPhaseNow(0);
}

// The station's own function takes precedence over the bound scale, and SetTrafficPhaseNow uses
// the same order, so reading and writing reach the same place as long as the station sets both.
// Without either the phase reads as 0.
int TDadeLCD::TrafficPhaseNow() const
{
    if (Station.TrafficPhase)
        return Station.TrafficPhase();
    return Scale ? Scale->TrafficPhase : 0;
}

void TDadeLCD::SetTrafficPhaseNow(int phase)
{
    if (Station.SetTrafficPhase)
        Station.SetTrafficPhase(phase);
    else if (Scale)
        Scale->SetTrafficPhase(phase);
}

int TDadeLCD::Identify(int readMode)
{
    // Cleared before the handler runs, so a failed or absent identification leaves Id at 0, which
    // Decide treats as no card.
    Card.Id = 0;
    AxleType.Clear(true);
    TResultTerminalWgt r;
    if (OnIdentify)
        OnIdentify(readMode, ScaleIndex(), r, *this);
    LastResult = r;
    return r.Code;
}

// The handler gets this object as well, so callers that pass an empty text put the code in
// ItemCode first. The 0 returned without a handler counts as "not found"; callers accept positive
// results and -10.
int TDadeLCD::UpdateField(const QString &text, int tableType)
{
    return OnUpdateCardField ? OnUpdateCardField(*this, TerminalNumber, text, tableType) : 0;
}

// A card that allows exactly one mode skips the menu and goes to code 15; several allowed modes
// lead to the menu at 127, and none to the message at 12.
void TDadeLCD::ChooseMode()
{
    if (Card.HasNoMode()) {
        Go(12);
        return;
    }
    int next = 127;
    if (Card.IsTareOnly()) {
        WeighingMode = 2;
        next = 15;
    } else if (Card.IsSingleOnly()) {
        WeighingMode = 1;
        next = 15;
    } else if (Card.IsDoubleOnly()) {
        WeighingMode = 0;
        next = 15;
    }
    // Code 15 on the STX 2000 waits LCD_InterwalInfo seconds counted from this moment.
    if (next == 15 && Kind() == Stx2000)
        StateTime = ElapsedMs();
    Go(next);
}

// The hub of the dialogue behind code 11. Identification, table choices and confirmations come
// back here, and it picks the next missing step from the state collected so far. The order of the
// checks is therefore the order in which the driver is asked.
void TDadeLCD::Decide()
{
    const int k = Kind();
    const TTerminalConfig &c = *Config;
    if (k == Stx2000)
        EntryMarker = -1;
    // Checked again on each return to the hub, until ConfirmPosition has set the flag.
    if (!PositionConfirmed && PositionBad()) {
        Go(106);
        return;
    }
    BuildTableList(0);
    if (k != Stx2000) {
        BuildInfoList();
        BuildDisplayItems(0);
    } else {
        // The STX 2000 goes through the tables one at a time, starting with the first, while the
        // other models get a combined list of items.
        CurrentTable = NextTable(nullptr);
        BuildDisplayItems(CurrentTable ? CurrentTable->Kind : 0);
    }
    StateTime = ElapsedMs();
    // The mode survives a trip through the tables, so a driver who has just picked an item returns
    // to the data screen without choosing the mode again.
    if (WeighingMode >= 0 && WeighingMode <= 2) {
        Go(15);
        return;
    }
    if (Card.Id > 0 && CardConfirmed && !PlateRequired) {
        // Set before leaving, so this branch is taken once per dialogue; on the next return the
        // flag lets the checks below run.
        PlateRequired = true;
        Go(k == Stx2000 ? 11 : 110);
        return;
    }
    if (k != Stx2000) {
        // A typed plate can stand in for a card, but only where plate entry is enabled or a plate
        // was demanded.
        if (Card.Id > 0 || (!Transit.Plate.trimmed().isEmpty() && (c.LCD_IsCarNbrEnabled || PlateRequired))) {
            WeighingMode = -1;
            ChooseMode();
        } else {
            Go(12);
        }
        return;
    }
    if (Card.Id < 1) {
        Go(12);
        return;
    }
    WeighingMode = -1;
    // A vehicle with both a plate and a trailer number is offered weighing in two parts. Code 136
    // sets SplitActive before it returns to 11, so the offer is not repeated.
    if (Station.CmplWgt && !SplitActive && !Card.PlateNumber.trimmed().isEmpty() &&
        !Card.TrailerNumber.trimmed().isEmpty()) {
        StateTime = ElapsedMs();
        Go(135);
        return;
    }
    ChooseMode();
}

// Asks for the scale to be reserved for this terminal. A result code below 1 is a refusal shown at
// 104; otherwise the clock starts and the code moves on to waiting for a stable mass.
void TDadeLCD::RequestAtScale()
{
    TResultTerminalWgt r;
    if (Station.AcceptRequest) {
        Station.AcceptRequest(r);
    } else if (Scale) {
        TTerminalRequester req;
        req.Kind = TTerminalDeviceKind::LcdTerminal;
        req.Device = this;
        req.TerminalNo = TerminalNumber;
        // With this reader set the scale has to be empty when the request is made.
        req.EmptyScaleRequired = Config->ReaderSetIdx == 1;
        // The second pass of a long vehicle: the vehicle has not left the scale, so
        // the scale's mass and interval checks do not apply.
        req.SkipChecks = SplitActive && SplitPart == 1;
        Scale->AcceptTerminalRequest(true, r, req);
    }
    LastResult = r;
    if (r.Code < 1) {
        ResultCode = r.Code;
        if (IsReaderKind(Kind()))
            CurrentCode = 104;
        else
            Go(104);
        return;
    }
    StateTime = ElapsedMs();
    if (IsReaderKind(Kind())) {
        // Code 8 sets traffic phase 2 before moving to 38. For the STX 2000 the same phase is set
        // directly below.
        CurrentCode = Config->ReaderSetIdx == 1 ? 8 : 38;
        return;
    }
    if (Kind() == Stx2000 && Config->ReaderSetIdx == 1)
        SetTrafficPhaseNow(2);
    Go(38);
}

// Waiting for a stable mass at code 38 (39 on the STX 2000).
void TDadeLCD::WaitAndRegister()
{
    const int k = Kind();
    const bool rd = IsReaderKind(k);
    // Where drivers may not override the position, a vehicle that moves out of place while waiting
    // ends the attempt.
    if (Config->LCD_FotoKomDisabledWgt && PositionBad()) {
        if (rd)
            SelectCode(0);
        else
            Go(106);
        return;
    }
    const bool splitSecond = k == Stx2000 && SplitActive && SplitPart == 1;
    // Between -1000 and 100 the scale counts as empty: the vehicle drove off after its first part,
    // so there is no second part to weigh.
    if (splitSecond && Mass > -1000 && Mass < 100) {
        SelectCode(0);
        return;
    }
    // At least 2 seconds pass after the request before a mass is accepted, however early the
    // reading is valid. The STX 2000 spends the time alternating between codes 38 and 39.
    if (!PassedMs(2000)) {
        if (k == Stx2000)
            Go(38);
        return;
    }
    if (ReadingValid && MinWeight() <= Mass) {
        ResultCode = 0;
        TResultTerminalWgt r;
        // Taken before the handler runs, so the value kept for the first part is the mass at the
        // moment of registration.
        const double massAtRegistration = Mass;
        if (OnRegister)
            OnRegister(WeighingMode, ScaleIndex(), r, *this);
        LastResult = r;
        ResultCode = r.Code;
        // A result code of 2 or more closes one part of a split weighing. SplitPart is then 1
        // while the second part is awaited, which is what RequestAtScale and the checks above
        // test.
        if (SplitActive && ResultCode >= 2) {
            FirstPart = r;
            FirstPartMass = massAtRegistration;
            ++SplitPart;
        }
        if (rd)
            CurrentCode = 104;
        else
            Go(104);
        return;
    }
    // Time limits from loosest rule to strictest exception: 60 seconds, or 150 with a reader set.
    // The STX 5000 stays at 60 whatever the reader set, and the second part of a split weighing
    // gets 300, as the vehicle must first move.
    qint64 limit = Config->ReaderSetIdx != 0 ? 150000 : 60000;
    if (k == Stx5000)
        limit = 60000;
    if (splitSecond)
        limit = 300000;
    if (PassedMs(limit)) {
        if (k == Stx4000 || k == Stx5000)
            CurrentCode = 0;
        else
            SelectCode(0);
        return;
    }
    if (k == Stx2000)
        Go(38);
}

void TDadeLCD::StoreInfo(const QString &text)
{
    if (!CurrentInfo)
        return;
    CurrentInfo->ValueText = text;
    // Kinds count from 1 and the array from 0, so kind 3 goes to slot 2. Kind -1 is the declared
    // mass, read with a decimal point; text that is not a number stores an empty TDecimal.
    if (CurrentInfo->Kind >= 1 && CurrentInfo->Kind <= TTranzytRec::InfoCount) {
        Transit.InfoValue[size_t(CurrentInfo->Kind - 1)] = text;
    } else if (CurrentInfo->Kind == -1) {
        const std::optional<TDecimal> v = TDecimal::Parse(text.trimmed(), TFormatSettings::English());
        Transit.DeclaredMass = v ? *v : TDecimal();
    }
}

void TDadeLCD::NextInfo()
{
    // Stays null after the last field, or if CurrentInfo is not in the list. Code 93 takes null as
    // the sign that no more fields are to be asked for.
    TTerminalConfigInfo *next = nullptr;
    for (size_t i = 0; i < Infos.size(); ++i)
        if (Infos[i].get() == CurrentInfo) {
            next = i + 1 < Infos.size() ? Infos[i + 1].get() : nullptr;
            break;
        }
    CurrentInfo = next;
}

// The driver confirms a weighing with the vehicle out of place. Only a station
// that lets drivers decide (LCD_FotoKomDisabledWgt off) takes it, and every
// such decision goes to the terminal log.
void TDadeLCD::ConfirmPosition()
{
    // The dialogue does not lead here with this setting on; the check keeps the override closed
    // even if the code is reached some other way.
    if (Config->LCD_FotoKomDisabledWgt) {
        Go(0);
        return;
    }
    PositionConfirmed = true;
    // Logged whether or not a scale is bound: this line is the trace of the decision.
    if (OnWriteLog)
        OnWriteLog(ScaleIndex(), FormatText(strtxtLcdPositionOverridden, {TerminalNumber, Identifier}));
    Go(11);
}

// One call makes one step: the current code says what was last shown or asked, and the answer
// decides which code follows. Most questions take three codes: one to show the screen, one to
// start the clock and one to wait for a key, an entry or the time limit.
void TDadeLCD::HandleCode(const QByteArray &a)
{
    const int k = Kind();
    const TTerminalConfig &c = *Config;
    const bool s4 = k == Stx4000, s5 = k == Stx5000, s2 = k == Stx2000;
    const int key4 = s4 ? Key4000(a) : 0;
    const TKey5000 key5 = s5 ? Key5000(a) : TKey5000::None;
    const TKeys2000 keys2 = s2 ? Keys2000(a) : TKeys2000();
    // The settings are in seconds. Widening to qint64 before multiplying keeps large values from
    // overflowing.
    const qint64 action = qint64(c.LCD_InterwalAction) * 1000, data = qint64(c.LCD_InterwalData) * 1000,
                 list = qint64(c.LCD_InterwalList) * 1000;
    // A changed counter byte: the first answer only sets the marker.
    auto counterMoved = [&](int &marker, int at) {
        const int v = At(a, at);
        // Byte values are never negative, so -1 marks "nothing seen yet". Starting at -1, a byte
        // of 7 returns false and is remembered, a following 7 returns false and an 8 returns true.
        if (marker < 0) {
            marker = v;
            return false;
        }
        if (v == marker)
            return false;
        marker = v;
        return true;
    };

    switch (CurrentCode) {
    case 0:
        ResetDialogue();
        Go(2);
        break;
    case 2:
        if (s5) {
            // Counters left from the last dialogue would otherwise look like a new card or entry
            // on the first answer.
            CardMarker1 = EntryMarker = KeyMarker = -1;
            if (c.LCD_IsPrinterPaperActive) {
                PaperCounter = 0;
                CurrentCode = 68;
                break;
            }
        }
        Go(3);
        break;
    case 3:
        // The idle screen is not reached until the indicator answers.
        if (!IndicatorUp()) {
            if (s2)
                NextCode(3);
            break;
        }
        if (s2) {
            StateTime = ElapsedMs();
            CardMarker1 = CardMarker2 = EntryMarker = KeyMarker = -1;
            SplitActive = false;
            SplitPart = 0;
            FirstPart = TResultTerminalWgt();
        }
        // An STX 4000 with outputs to control first reads their state at code 53, then goes on to
        // the idle code.
        Go(s4 && c.HasOutputControl() ? 53 : 103);
        break;
    case 5:
        if (s2)
            DialogueAddress = 0;
        Go(0);
        break;
    case 53:
        if (a.size() >= 4)
            ApplyIoState(256, At(a, 3), false);
        CurrentCode = 103;
        break;
    case 103: {
        if (m_idleOutputFrame)
            break;
        if (m_inactive) {
            if (s2)
                SelectCode(103);
            break;
        }
        const bool up = IndicatorUp();
        // A change in either direction goes back to the start of the cycle, and code 3 holds there
        // until the indicator is up.
        if (up != LinkState) {
            LinkState = up;
            if (s5)
                CurrentCode = 0;
            else if (s4)
                CurrentCode = 3;
            else
                SelectCode(3);
            break;
        }
        const bool typed = c.LCD_IsCarNbrEnabled || c.LCD_IsCardNbrEnabled;
        if (s4) {
            if (PaperCounter > 200) {
                if (OnPaperOut)
                    OnPaperOut(ScaleIndex(), TerminalNumber, 1);
                PaperCounter = 0;
            } else if (c.LCD_IsRfidEnabled && CardPresent) {
                CurrentCode = 6;
            } else if (key4 == 12 && c.LCD_DoPrintCurrentMass && Mass > 0) {
                if (OnPrintout)
                    OnPrintout(ScaleIndex(), TerminalNumber, -10);
                CurrentCode = 71;
            } else if (key4 == 6 && typed) {
                StateTime = ElapsedMs();
                CurrentCode = 110;
            }
        } else if (s5) {
            // The STX 5000 circles between 3 and 103 while idle; a card, a key or a printout
            // breaks the circle.
            int next = 3;
            if (key5 == TKey5000::Print && c.LCD_DoPrintCurrentMass && Mass > 0) {
                if (OnPrintout)
                    OnPrintout(ScaleIndex(), TerminalNumber, -10);
                next = 71;
            } else {
                if (c.LCD_IsRfidEnabled && a.size() > 12 && counterMoved(CardMarker1, 12))
                    next = 6;
                // Tested after the card, so the OK key wins when both come in the same answer.
                if (key5 == TKey5000::Ok && typed) {
                    StateTime = ElapsedMs();
                    next = 110;
                }
            }
            CurrentCode = next;
        } else if (s2) {
            if (c.LCD_IsRfidEnabled && a.size() > 8) {
                // Each device has a counter of its own, and comparing one with the other's value
                // would look like a new card.
                int &marker = IsDevice2() ? CardMarker2 : CardMarker1;
                const int v = At(a, 3);
                if (marker < 0) {
                    marker = v;
                } else if (v != marker) {
                    CardMarker1 = CardMarker2 = v;
                    // Ties the dialogue to the device that read the card; from now on Prelude
                    // turns away answers from the other address.
                    DialogueAddress = CurrentAddress;
                    SelectCode(6);
                    break;
                }
            }
            if (keys2.Ok && c.LCD_IsCardNbrEnabled) {
                StateTime = ElapsedMs();
                DialogueAddress = CurrentAddress;
                SelectCode(110);
                break;
            }
            NextCode(103);
        }
        break;
    }
    case 6: {
        Identifier = CardNumber(k, a);
        if (OnLoadUser)
            OnLoadUser(*this);
        const int r = Identify(0);
        // The STX 2000 has a message of its own for result -1. Otherwise the hub at 11 sorts out
        // an unknown card by its empty Id.
        if (s2 && r == -1)
            Go(13);
        else
            Go(11);
        break;
    }
    case 110:
        // Waits until the OK key that opened the entry is released, so the same press cannot also
        // finish it.
        if (s5 && key5 == TKey5000::Ok)
            break;
        StateTime = ElapsedMs();
        Go(111);
        break;
    case 111: {
        const qint64 wait = s4 ? 500 : (s5 ? 200 : 10);
        // A short pause before the entry field opens: 500 ms on the STX 4000, 200 ms on the STX
        // 5000 and 10 ms on the others.
        if (PassedMs(wait)) {
            Identifier.clear();
            Go(113);
        } else if (s2) {
            NextCode(111);
        }
        break;
    }
    case 113:
        StateTime = ElapsedMs();
        // The first answer at 112 then sets the marker and does not count as a finished entry.
        EntryMarker = -1;
        Go(112);
        break;
    case 112:
        if (s4) {
            CurrentCode = 114;
        } else if (s5) {
            if (key5 == TKey5000::Cancel)
                CurrentCode = 0;
            else if (a.size() >= 21 && counterMoved(EntryMarker, 20))
                CurrentCode = 114;
            else if (PassedMs(data))
                CurrentCode = 0;
        } else {
            if (a.size() >= 16 && counterMoved(EntryMarker, 15))
                Go(114);
            else if (PassedMs(data))
                SelectCode(0);
            else
                NextCode(112);
        }
        break;
    case 114:
        if (s4) {
            // Polled until the entry is closed with key 6 and contains some text; until then the
            // time limit decides.
            if (EntryData && At(a, 2) > 15) {
                QString t = Text4000Typed(a).trimmed();
                if (Station.CarNbrNoSpaces)
                    t.remove(QLatin1Char(' '));
                if (!t.isEmpty() && At(a, 18) == 6) {
                    Identifier = t;
                    CurrentCode = 115;
                    break;
                }
            }
            if (PassedMs(data))
                CurrentCode = 0;
        } else if (s5) {
            QString t = At(a, 2) >= 2 ? Text5000Typed(a).trimmed() : QString();
            if (Station.CarNbrNoSpaces)
                t.remove(QLatin1Char(' '));
            if (!t.isEmpty()) {
                Identifier = t;
                CurrentCode = 115;
            } else {
                CurrentCode = 110;
            }
        } else if (a.size() >= 21) {
            Identifier = TypedDigits2000(a);
            // An empty entry opens the field again instead of looking up nothing.
            Go(Identifier.isEmpty() ? 111 : 115);
        } else {
            NextCode(114);
        }
        break;
    case 115: {
        // Tells the handler how to read the typed text. A demanded plate gives 2; with both
        // entries enabled the mode is 3, with card numbers alone 1, and otherwise 2. The STX 2000
        // uses 1 or 2.
        int mode = 2;
        if (s2)
            mode = (PlateRequired || c.LCD_IsCardNbrEnabled) ? 1 : 2;
        else if (PlateRequired)
            mode = 2;
        else if (c.LCD_IsCardNbrEnabled && c.LCD_IsCarNbrEnabled)
            mode = 3;
        else if (c.LCD_IsCardNbrEnabled)
            mode = 1;
        Identify(mode);
        Go(11);
        break;
    }
    case 11:
        Decide();
        break;
    case 106:
        Go(107);
        break;
    case 107:
        StateTime = ElapsedMs();
        // With LCD_FotoKomDisabledWgt on, the message stays here and the question at 108 is never
        // asked.
        if (!c.LCD_FotoKomDisabledWgt)
            Go(108);
        else if (s2)
            NextCode(107);
        break;
    case 108: {
        bool cancel = false, ok = false;
        if (s4) {
            // Two keys serve for each answer on the STX 4000: 24 or line key 0x83 cancels, 6 or
            // line key 0x87 confirms.
            cancel = key4 == 24 || key4 == 0x83;
            ok = key4 == 6 || key4 == 0x87;
        } else if (a.size() >= 8) {
            cancel = s5 ? key5 == TKey5000::Cancel : keys2.Cancel;
            ok = s5 ? key5 == TKey5000::Ok : keys2.Ok;
        }
        // Cancel is tested first, so it wins if both keys are reported, and the absence of an
        // answer within the limit also ends the dialogue.
        if (cancel)
            Go(0);
        else if (ok)
            Go(109);
        else if (PassedMs(action))
            Go(0);
        else if (s2)
            NextCode(108);
        break;
    }
    case 109:
        ConfirmPosition();
        break;
    case 127:
        StateTime = ElapsedMs();
        Go(128);
        break;
    case 128: {
        int pick = -1; // 1 single, 0 in/out, 2 tare
        bool cancel = false;
        if (s4) {
            cancel = key4 == 24;
            const int f = FLine4000(key4);
            pick = f == 1 ? 1 : f == 2 ? 0 : f == 4 ? 2 : -1;
        } else if (s5 && a.size() >= 8) {
            cancel = key5 == TKey5000::Cancel;
            pick = key5 == TKey5000::F1 ? 1 : key5 == TKey5000::F2 ? 0 : key5 == TKey5000::F3 ? 2 : -1;
        } else if (s2 && a.size() > 17) {
            cancel = keys2.Cancel;
            pick = keys2.Digit[1] ? 1 : keys2.Digit[2] ? 0 : keys2.Digit[3] ? 2 : -1;
        }
        // A mode the card does not allow is treated as no key, so the clock keeps running.
        if ((pick == 1 && !Card.SingleMode) || (pick == 0 && !Card.DoubleMode) || (pick == 2 && !Card.TareMode))
            pick = -1;
        if (cancel) {
            if (s2)
                SelectCode(0);
            else
                Go(0);
        } else if (pick >= 0) {
            WeighingMode = pick;
            Go(pick == 1 ? 129 : pick == 0 ? 130 : 131);
        } else if (PassedMs(action)) {
            if (s2)
                SelectCode(0);
            else
                Go(0);
        } else if (s2) {
            NextCode(128);
        }
        break;
    }
    case 129:
    case 130:
        StateTime = ElapsedMs();
        Go(15);
        break;
    case 131:
        // Tare skips the data screen and the extra fields and goes straight to the request at the
        // scale.
        Go(37);
        break;
    case 15:
        if (!s2) {
            if (PassedMs(1000)) {
                StateTime = ElapsedMs();
                Go(19);
            }
        } else if (PassedMs(qint64(c.LCD_InterwalInfo) * 1000)) {
            StateTime = ElapsedMs();
            // The weighing type is asked before the data screen, and only for a new transit in
            // single or in/out mode.
            Go(c.LCD_IsWgtTypeActive && Card.TransitId == 0 && (WeighingMode == 0 || WeighingMode == 1) ? 121 : 17);
        } else {
            NextCode(15);
        }
        break;
    case 17:
        if (PassedMs(300)) {
            // Clearing the marker after the pause lets the first answer at 19 set it again, so an
            // entry made on an earlier screen does not count.
            EntryMarker = -1;
            StateTime = ElapsedMs();
            Go(19);
        } else {
            NextCode(17);
        }
        break;
    case 19:
        if (s2) {
            HandleDataScreen2000(a);
            break;
        }
        // A short answer carries no key to evaluate, so only the time limit is checked.
        if (s5 && a.size() < 8) {
            if (PassedMs(action))
                CurrentCode = 0;
            break;
        }
        {
            const bool print = s4 ? key4 == 12 : key5 == TKey5000::Print;
            const bool ok = s4 ? key4 == 6 : key5 == TKey5000::Ok;
            const bool cancel = s4 ? key4 == 24 : key5 == TKey5000::Cancel;
            const int f = s4 ? FLine4000(key4) : FNumber(key5);
            if (print && (c.LCD_DoPrintAfter1 || c.LCD_DoPrintAfter2)) {
                if (OnPrintout)
                    OnPrintout(ScaleIndex(), TerminalNumber, 0);
                CurrentCode = 71;
            } else if (ok) {
                // A tare weighing needs no extra fields, so the field list is skipped.
                if (Card.IsTareOnly()) {
                    CurrentInfo = nullptr;
                } else if (!(Card.Id <= 0 && c.LCD_NoValuesNoAssembly)) {
                    if (s5)
                        for (const auto &t : Tables)
                            if (t->Required) {
                                CurrentTable = t.get();
                                // An item with ValueId 1 or less counts as not chosen. The first
                                // required table in that state stops the OK and shows the message
                                // at 86.
                                if (t->ValueId <= 1) {
                                    CurrentCode = 86;
                                    return;
                                }
                            }
                    CurrentInfo = Infos.empty() ? nullptr : Infos.front().get();
                }
                CurrentCode = 93;
            } else if (cancel) {
                CurrentCode = 0;
            } else if (f > 0) {
                const TTerminalDisplayItem *item = nullptr;
                if (s4 && f <= int(DisplayItems.size()))
                    item = DisplayItems[size_t(f - 1)].get();
                if (s5)
                    for (const auto &d : DisplayItems)
                        if (d->Kind > 0 && d->Number == f)
                            item = d.get();
                if (item && item->Kind > 0) {
                    CurrentTable = FindTable(item->Kind);
                    // Without a matching table the code stays at 19 and the key has no effect.
                    if (CurrentTable)
                        CurrentCode = 90;
                }
            } else if (PassedMs(action)) {
                CurrentCode = 0;
            }
        }
        break;
    case 86:
        Go(88);
        break;
    case 87:
        Go(89);
        break;
    case 90: {
        if (s4) {
            CurrentCode = 91;
        } else if (s5) {
            KeyMarker = -1;
            StateTime = ElapsedMs();
            CurrentCode = 91;
        } else if (a.size() >= 21) {
            ItemCode = TypedDigits2000(a);
            const int type = CurrentTable ? CurrentTable->Kind : 0;
            const int r = UpdateField(QString(), type);
            if (CurrentTable) {
                // The previous choice is removed even if the new code turns out to be unknown, so
                // an old value cannot pass for the new one.
                CurrentTable->ValueId = 0;
                CurrentTable->ValueText.clear();
                if (r > 0 || r == -10)
                    TakeTableValue(*CurrentTable);
            }
            StateTime = ElapsedMs();
            Go(91);
        } else {
            Go(11);
        }
        break;
    }
    case 91:
        if (s4) {
            StateTime = ElapsedMs();
            CurrentCode = 92;
        } else if (s5) {
            if (key5 == TKey5000::Cancel)
                CurrentCode = 0;
            else if (a.size() > 19 && (counterMoved(KeyMarker, 19) || key5 == TKey5000::Ok))
                CurrentCode = 92;
            else if (PassedMs(2 * list))
                CurrentCode = 0;
        } else {
            // Holds the chosen item on the screen for 3 seconds; code 92 then rebuilds the lists
            // and returns through 17 to the data screen.
            Go(PassedMs(3000) ? 92 : 91);
        }
        break;
    case 92: {
        const int type = CurrentTable ? CurrentTable->Kind : 0;
        if (s2) {
            BuildTableList(type);
            BuildDisplayItems(type);
            Go(17);
            break;
        }
        bool have = false;
        if (s4 && At(a, 2) > 3) {
            ItemCode = ItemCode4000(a);
            have = true;
        } else if (s5) {
            // Fewer than nine bytes cannot hold a selected item, so the list is shown again.
            if (At(a, 2) < 9) {
                CurrentCode = 90;
                break;
            }
            // The item number is padded to three digits: 7 becomes "007", while 1234 stays as it
            // is.
            ItemCode = QStringLiteral("%1").arg(Le32(a, 4), 3, 10, QLatin1Char('0'));
            have = true;
        }
        if (have) {
            const int r = UpdateField(QString(), type);
            // A code the table does not know goes back to the data screen (or to
            // the new item with LCD_IsAddNewItems) instead of being looked up again
            // at every poll until the time limit.
            CurrentCode = (r > 0 || r == -10) ? 11 : (c.LCD_IsAddNewItems ? 116 : 11);
        } else if (PassedMs(list)) {
            CurrentCode = 0;
        }
        break;
    }
    case 116:
        CurrentCode = 117;
        break;
    case 117:
        if (s5) {
            EntryMarker = -1;
            StateTime = ElapsedMs();
        }
        CurrentCode = 119;
        break;
    case 119:
        if (s4) {
            StateTime = ElapsedMs();
            CurrentCode = 118;
        } else if (key5 == TKey5000::Cancel) {
            CurrentCode = 0;
        } else if (a.size() >= 21 && (counterMoved(EntryMarker, 20) || key5 == TKey5000::Ok)) {
            CurrentCode = 118;
        } else if (PassedMs(2 * data)) {
            CurrentCode = 0;
        }
        break;
    case 118:
        if (s4) {
            CurrentCode = 120;
        } else {
            const QString t = Text5000Typed(a).trimmed();
            // The default is to ask again; an empty entry or a refused item therefore returns to
            // the entry screen. Result -10 goes straight to the hub, and a positive one is kept as
            // the item's id.
            CurrentCode = 117;
            if (!t.isEmpty() && CurrentTable) {
                const int r = UpdateField(t, CurrentTable->Kind);
                if (r == -10) {
                    CurrentCode = 11;
                } else if (r > 0) {
                    CurrentTable->ValueId = r;
                    CurrentTable->ValueText = t;
                    CurrentCode = 120;
                }
            }
        }
        break;
    case 120:
        if (s4) {
            // Accepted once the entry is closed with key 6; a plain poll during typing keeps
            // waiting.
            if (EntryData && At(a, 2) > 15 && At(a, 18) == 6) {
                UpdateField(Text4000Typed(a).trimmed(), CurrentTable ? CurrentTable->Kind : 0);
                CurrentCode = 11;
            } else if (PassedMs(data)) {
                CurrentCode = 0;
            }
        } else {
            CurrentCode = 11;
        }
        break;
    // Start of the loop over the extra fields: 98, 94, 95, 96 and 97 handle one field and return
    // here, until NextInfo leaves CurrentInfo null. The STX 2000 has no such loop.
    case 93:
        if (s2) {
            Go(37);
        } else if (CurrentInfo) {
            // On the STX 4000 a customised card has the weighing type asked only if its field for
            // it is set.
            CurrentCode = 98;
        } else if (s4 && c.LCD_IsWgtTypeActive && (!c.LCD_IsCustomizedCard || Card.TerminalFields[kWeighingTypeField])) {
            CurrentCode = 121;
        } else {
            CurrentCode = 37;
        }
        break;
    case 98:
        CurrentCode = 94;
        break;
    case 94:
        if (s5)
            EntryMarker = -1;
        StateTime = ElapsedMs();
        CurrentCode = 95;
        break;
    case 95:
        if (s4) {
            CurrentCode = 96;
        } else if (key5 == TKey5000::Cancel) {
            // Cancel leaves the whole dialogue, not just this field.
            CurrentCode = 0;
        } else if (a.size() >= 21 && (counterMoved(EntryMarker, 20) || key5 == TKey5000::Ok)) {
            CurrentCode = 96;
        } else if (PassedMs(2 * data)) {
            CurrentCode = 0;
        }
        break;
    case 96:
        if (s4) {
            if (EntryData && At(a, 2) > 15 && At(a, 18) == 6) {
                StoreInfo(Text4000Typed(a).trimmed());
                CurrentCode = 97;
            } else if (PassedMs(data)) {
                CurrentCode = 0;
            }
        } else {
            const QString t = At(a, 2) < 2 ? QString() : Text5000Typed(a).trimmed();
            bool missing = false;
            if (CurrentInfo && CurrentInfo->Required) {
                bool okNum = false;
                const double v = t.toDouble(&okNum);
                // A required field must not be empty, and the declared mass must also be a number
                // other than zero: "0" and "abc" both show the message at 87.
                missing = t.isEmpty() || (CurrentInfo->Kind == -1 && (!okNum || v == 0));
            }
            if (missing) {
                CurrentCode = 87;
            } else {
                StoreInfo(t);
                CurrentCode = 97;
            }
        }
        break;
    case 97:
        NextInfo();
        CurrentCode = 93;
        break;
    case 121:
        if (s2) {
            // Loaded each time the screen opens, so the digits at 123 match the list that was just
            // shown. Without a loader the list is empty and no digit is accepted.
            WeighingTypes = Station.LoadWeighingTypes ? Station.LoadWeighingTypes() : std::vector<TItemIdAndName>{};
            Go(122);
        } else {
            CurrentCode = 122;
        }
        break;
    case 122:
        StateTime = ElapsedMs();
        Go(123);
        break;
    case 123:
        if (s4) {
            if (key4 == 6)
                CurrentCode = 37;
            else if (key4 == 24)
                CurrentCode = 0;
            else if (key4 == 0x83 || key4 == 0x87)
                CurrentCode = 124;
            else if (PassedMs(action))
                CurrentCode = 0;
        } else if (s2) {
            int digit = 0;
            // Digits 1 to 4 choose a type, but only as far as the list reaches: with two types,
            // key 3 does nothing.
            for (int d = 1; d <= 4 && !digit; ++d)
                if (keys2.Digit[size_t(d)] && d <= int(WeighingTypes.size()))
                    digit = d;
            if (keys2.Cancel) {
                SelectCode(0);
            } else if (digit) {
                StateTime = ElapsedMs();
                Card.ReceiptIssue = WeighingTypes[size_t(digit - 1)].Id;
                Transit.WeighingTypeId = WeighingTypes[size_t(digit - 1)].Id;
                Transit.WeighingTypeName = WeighingTypes[size_t(digit - 1)].Name;
                // Returns to the data screen by way of 17, which clears the entry marker first.
                Go(17);
            } else if (PassedMs(action)) {
                SelectCode(0);
            } else {
                NextCode(123);
            }
        }
        break;
    case 124:
        CurrentCode = 125;
        break;
    case 125:
        StateTime = ElapsedMs();
        CurrentCode = 126;
        break;
    case 126:
        if (At(a, 2) > 3) {
            ItemCode = ItemCode4000(a);
            UpdateField(QString(), 101);
            CurrentCode = 121;
        } else if (PassedMs(list)) {
            CurrentCode = 0;
        }
        break;
    case 37:
        RequestAtScale();
        break;
    case 38:
        // The STX 2000 alternates between 38 and 39 while it waits, and the check of the mass runs
        // at 39.
        if (s2)
            Go(39);
        else
            WaitAndRegister();
        break;
    case 39:
        WaitAndRegister();
        break;
    case 135:
        if (PassedMs(500)) {
            StateTime = ElapsedMs();
            Go(136);
        } else {
            NextCode(135);
        }
        break;
    case 136:
        // Cancel counts during the first 4 seconds. OK, or no answer by then, starts the split
        // weighing, so silence means yes here.
        if (keys2.Cancel && !PassedMs(4000)) {
            SelectCode(0);
        } else if (keys2.Ok || PassedMs(4000)) {
            SplitActive = true;
            SplitPart = 0;
            // Results of an earlier split must not be added to the part that now begins.
            FirstPart = TResultTerminalWgt();
            FirstPartMass = 0;
            Go(11);
        } else {
            NextCode(136);
        }
        break;
    case 139:
        // The phase is changed only if the traffic module serves this case and is in automatic
        // mode; a station that does not tell the mode counts as automatic.
        if (Station.TrafficModuleServes && Station.TrafficModuleServes(false) &&
            (!Station.TrafficModuleAutomatic || Station.TrafficModuleAutomatic()))
            SetTrafficPhaseNow(1);
        Go(105);
        break;
    case 137:
        // Phase 1 alone is taken back, so a phase set by someone else in the meantime stays.
        if (Station.TrafficModuleServes && Station.TrafficModuleServes(false) &&
            (!Station.TrafficModuleAutomatic || Station.TrafficModuleAutomatic()) && TrafficPhaseNow() == 1)
            SetTrafficPhaseNow(0);
        StateTime = ElapsedMs();
        Go(138);
        break;
    case 138:
        // Decides whether the vehicle has moved on to its second part. After a first part of
        // 18000, a mass of 18300 keeps waiting, 24000 starts the second request, and one under 100
        // ends the dialogue.
        if (Mass > -1000 && Mass < 100)
            SelectCode(0);
        else if (Mass > MinWeight() && std::abs(Mass - FirstPartMass) > 400)
            Go(37);
        else
            NextCode(138);
        break;
    case 12:
    case 13:
    case 88:
    case 89:
    case 104:
    case 105:
        // Held messages: the hold moves on.
        if (s2)
            NextCode(CurrentCode);
        break;
    case 132:
        if (s2) {
            // Frees the dialogue, so that answers from both addresses get past Prelude during a
            // transfer.
            DialogueAddress = 0;
            SelectCode(21);
        } else {
            Go(21);
        }
        break;
    case 21:
        Go(21);
        break;
    default:
        HandleTransferAnswer(a);
        break;
    }
}

// The STX 2000 screen for one table. A changed entry counter takes the typed code to 90, OK moves
// on to the next table, and when none is left the dialogue goes on to 93.
void TDadeLCD::HandleDataScreen2000(const QByteArray &a)
{
    const qint64 action = qint64(Config->LCD_InterwalAction) * 1000;
    if (a.size() < 16) {
        if (PassedMs(action))
            SelectCode(0);
        else
            NextCode(19);
        return;
    }
    const int v = At(a, 15);
    // The first answer only records the counter; otherwise the entry from an earlier screen would
    // be read as new.
    if (EntryMarker < 0) {
        EntryMarker = v;
        NextCode(19);
        return;
    }
    if (v != EntryMarker) {
        EntryMarker = v;
        if (CurrentTable) {
            Go(90);
            return;
        }
    } else {
        const TKeys2000 keys = Keys2000(a);
        // Acts as an OK when the driver does nothing for LCD_InterwalStartAxis seconds. It applies
        // with fewer than two tables and never skips a required item that is still missing.
        const bool startAxis = int(Tables.size()) < 2 && PassedMs(qint64(Config->LCD_InterwalStartAxis) * 1000) &&
                               (!CurrentTable || !CurrentTable->Required || CurrentTable->ValueId > 1);
        if (keys.Ok || startAxis) {
            CurrentInfo = nullptr;
            if (CurrentTable && CurrentTable->Required && CurrentTable->ValueId <= 1) {
                Go(86);
                return;
            }
            CurrentTable = NextTable(CurrentTable);
            // A further table with items opens its own screen; a table without items ends the
            // sequence, just as having no next table does.
            if (CurrentTable && BuildDisplayItems(CurrentTable->Kind))
                Go(17);
            else
                Go(93);
            return;
        }
        if (keys.Cancel) {
            SelectCode(0);
            return;
        }
    }
    if (PassedMs(action))
        SelectCode(0);
    else
        NextCode(19);
}

// Steps of the list transfer (25 to 28, 84, 85), the upload (99 to 102) and the printout (71, 66,
// 68). Each answer confirms the frame just sent, so an index moves on once per answer.
void TDadeLCD::HandleTransferAnswer(const QByteArray &a)
{
    const int k = Kind();
    const bool s4 = k == Stx4000, s5 = k == Stx5000;
    switch (CurrentCode) {
    case 25:
        Go(26);
        break;
    case 26:
        if (s5)
            CurrentCode = 27;
        else if (!ListFrames.empty()) {
            ListIndex = 0;
            CurrentCode = 27;
        }
        break;
    case 27:
        if (s4) {
            ++ListIndex;
            // Sending begins only when the card bit has gone out and there is something to send.
            CurrentCode = 27;
        } else if (!CardPresent && !ListFrames.empty()) {
            ListIndex = 0;
            CurrentCode = 28;
        }
        break;
    case 28:
        if (s4) {
            CurrentCode = 84;
        } else {
            ++ListIndex;
            if (OnTransferStep)
                OnTransferStep();
            CurrentCode = 28;
        }
        break;
    case 84:
        CurrentCode = 85;
        break;
    case 85:
        if (OnTransferDone)
            OnTransferDone();
        CurrentCode = 0;
        break;
    case 99:
        Go(100);
        break;
    case 100:
        // Waits here until the frames have been prepared; an empty list never starts an upload.
        if (!UploadFrames.empty()) {
            UploadIndex = 0;
            Go(101);
        } else if (!s4 && !s5) {
            NextCode(100);
        }
        break;
    case 101:
        if (s4) {
            ++UploadIndex;
            CurrentCode = 101;
        } else if (s5) {
            ++UploadIndex;
            if (OnTransferStep)
                OnTransferStep();
            CurrentCode = 101;
        } else {
            // Must run before the index moves on, because it still points to the frame this answer
            // confirms. Without it the next poll would go to an address the device no longer has.
            if (!TwoDevices && UploadIndex < int(UploadFrames.size())) {
                // A frame that gives a device a new address: the station follows it.
                const QByteArray &f = UploadFrames[size_t(UploadIndex)];
                quint8 oldA = 0, newA = 0;
                bool change = false;
                if (k == Stx2000 && f.size() > 5 && At(f, 1) == 0xA2 && At(f, 2) == 0x02 && At(f, 3) == 0xA4) {
                    oldA = At(f, 0);
                    newA = At(f, 4);
                    change = true;
                } else if (IsReaderKind(k) && f.size() > 5 && At(f, 1) == 0x0A) {
                    oldA = At(f, 0);
                    newA = At(f, 2);
                    change = true;
                }
                if (change) {
                    if (oldA == Address1)
                        Address1 = CurrentAddress = newA;
                    else if (oldA == Address2)
                        Address2 = newA;
                }
            }
            // With two devices each frame is sent to both, so progress counts when the second has
            // answered. The end of the upload follows the same rule.
            if (!TwoDevices || IsDevice2()) {
                ++UploadIndex;
                if (OnTransferStep)
                    OnTransferStep();
            }
            if (UploadIndex >= int(UploadFrames.size()) && (!TwoDevices || IsDevice2()))
                SelectCode(102);
            else
                NextCode(101);
        }
        break;
    case 102:
        if (s4 || s5) {
            if (OnTransferDone)
                OnTransferDone();
            CurrentCode = 21;
        } else {
            if ((!TwoDevices || IsDevice2()) && OnTransferDone)
                OnTransferDone();
            // The second device still has to finish, so the first one's answer passes the turn
            // without closing the transfer.
            if (!TwoDevices || IsDevice2())
                SelectCode(21);
            else
                NextCode(102);
        }
        break;
    case 71:
        PrintIndex = 0;
        StateTime = ElapsedMs();
        Go(66);
        break;
    case 66:
        // The code stays at 66 and each answer moves the printout one frame on.
        ++PrintIndex;
        Go(66);
        break;
    case 68:
        // Counts answers of exactly six bytes from the printer. Code 2 starts the counter at 0, so
        // the third one finds it at 2 and leads on to 3, with the last status kept in
        // PrinterStatus.
        if (a.size() == 6) {
            PrinterStatus = At(a, 4);
            if (PaperCounter > 1)
                CurrentCode = 3;
            ++PaperCounter;
        }
        break;
    default:
        break;
    }
}

// Readers have no keys or entry fields, so there are no questions: a card leads straight to
// identification, choice of mode and the request at the scale. Anything that would need an answer
// from the driver ends at code 0.
void TDadeLCD::HandleReaderCode(const QByteArray &a)
{
    const int k = Kind();
    switch (CurrentCode) {
    case 0:
        ResetDialogue();
        NextCode(2);
        break;
    case 2:
        NextCode(3);
        break;
    case 3:
        NextCode(IndicatorUp() ? 103 : 3);
        break;
    case 5:
        NextCode(0);
        break;
    case 103: {
        if (m_idleOutputFrame)
            break;
        if (m_inactive) {
            SelectCode(103);
            break;
        }
        const bool up = IndicatorUp();
        if (up != LinkState) {
            LinkState = up;
            SelectCode(3);
            break;
        }
        // The length is checked before the card flag; the STX 1000 has a shorter answer than the
        // other readers.
        const bool card = k == Stx1000 ? (a.size() >= 10 && At(a, 4) == 1) : (a.size() > 14 && At(a, 4) == 1);
        if (card)
            CurrentCode = 6;
        else
            NextCode(103);
        break;
    }
    case 6: {
        Identifier = CardNumber(k, a);
        if (OnLoadUser)
            OnLoadUser(*this);
        Identify(0);
        WeighingMode = -1;
        if (Card.Id < 1 || Card.HasNoMode()) {
            SelectCode(0);
            break;
        }
        // Nobody can confirm a bad position on a reader, so the card is simply not served.
        if (!PositionConfirmed && PositionBad()) {
            SelectCode(0);
            break;
        }
        // A card with several modes is not asked about: single goes before in/out, and in/out
        // before tare.
        WeighingMode = Card.SingleMode ? 1 : Card.DoubleMode ? 0 : 2;
        // The request follows in the same step, and replaces this code with 8, 38 or 104 depending
        // on the result.
        CurrentCode = 37;
        StateTime = ElapsedMs();
        RequestAtScale();
        break;
    }
    case 8:
        SetTrafficPhaseNow(2);
        // The clock starts again here, so the 2 seconds at code 38 count from the change of phase.
        StateTime = ElapsedMs();
        CurrentCode = 38;
        break;
    case 38:
        WaitAndRegister();
        break;
    case 104:
        break;
    case 21:
    case 132:
        CurrentCode = 21;
        break;
    case 66:
    case 71:
        CurrentCode = 66;
        break;
    default:
        HandleTransferAnswer(a);
        break;
    }
}
