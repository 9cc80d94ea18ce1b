// The unattended passages the control module runs by itself: program 8 (two
// RFID readers, two LED displays, barrier and light outputs) and program 11
// (two readers, one display, the lights switched by the main window). Both are
// state machines over the module's poll cycle: the state decides the frame a
// due step sends, each accepted answer may move the state on. Times are the
// module's millisecond clock; StateTime is when the state was entered.

#include "devices/vykDadeCard.h"

#include "core/vykPlatform.h"
#include "core/vykTypes.h"
#include "scale/Scale.h"

#include <cmath>

namespace {

constexpr quint8 ReaderEnter = 100; // reader commands of the bus readers
constexpr quint8 ReaderDriveOn = 221;
constexpr quint8 ReaderDriveOff = 187;

// The Polish letters of the display texts, such as Ź, take one byte each in code page 1250.
QByteArray Cp1250(const QString &text)
{
    return ToCodePage(text, 1250);
}

} // namespace

// Attributes of the three alternating frames: a shared counter 0..51; 51 (set
// by the transitions and the link reset) makes the next frame a refresh.
quint8 TDadeCard::NumberAttribute()
{
    // The counter is read before it moves on, so a 51 set by a transition gives 0x89 once and then
    // wraps to 0. Left alone, it gives one refresh in 52 frames.
    const quint8 a = AttributeCounter == 51 ? 0x89 : 0x09;
    AttributeCounter = (AttributeCounter + 1) % 52;
    return a;
}

quint8 TDadeCard::OkAttribute()
{
    const quint8 a = AttributeCounter == 51 ? 0x88 : 0x08;
    AttributeCounter = (AttributeCounter + 1) % 52;
    return a;
}

// The value 51 needs its own test because 51 % 12 is 3. Counts 0 to 10 blink and 11 is plain, but
// the last run is just 48 to 50 before the plain frame at 51.
quint8 TDadeCard::ErrorAttribute()
{
    // Blinking for eleven frames, then one plain frame.
    const quint8 a = (AttributeCounter == 51 || AttributeCounter % 12 == 11) ? 0x09 : 0x89;
    AttributeCounter = (AttributeCounter + 1) % 52;
    return a;
}

QByteArray TDadeCard::DoubleNumberFrame()
{
    // One attribute is drawn for both displays, so the counter moves once per frame and both
    // refresh together.
    const quint8 a = NumberAttribute();
    // The number frame is the idle picture: the next steps poll the status
    // until the main window's timer marks a frame due again.
    ProgramFrameDue = false;
    return ModuleFrame(DisplayNumber(0, WeightText, a) + DisplayNumber(1, WeightText, a));
}

QByteArray TDadeCard::DoubleTextFrame(const QByteArray &text, quint8 attribute)
{
    return ModuleFrame(DisplayText(0, text, attribute) + DisplayText(1, text, attribute));
}

QByteArray TDadeCard::ReaderAndNumber(int readerChannel, quint8 p)
{
    const int other = readerChannel == 0 ? 1 : 0;
    const QByteArray reader = ReaderCommand(readerChannel, p);
    const QByteArray number = DisplayNumber(other, WeightText, NumberAttribute());
    // Channel 0 comes first in the frame whichever reader is addressed: for channel 1 that is the
    // weight for display 0, then the command for reader 1.
    return ModuleFrame(readerChannel == 0 ? reader + number : number + reader);
}

QByteArray TDadeCard::SingleText(int channel, const QString &text, quint8 attribute)
{
    return ModuleFrame(DisplayText(channel, Cp1250(text), attribute));
}

// Plain goes before pulse and one flag is cleared per call, so with both set PendingCommand goes
// out in two frames. Its answer says nothing about the state's own frame, hence SkipNextResponse
// makes Respond8 drop it.
bool TDadeCard::SendPendingCommand(QByteArray &frame)
{
    if (PlainPending) {
        PlainPending = false;
    } else if (PulsePending) {
        PulsePending = false;
    } else {
        return false;
    }
    frame = PendingCommand;
    SkipNextResponse = true;
    return true;
}

// The calls that pass stamp as false all lead to state 0, where Frame8 stamps the time with each
// query.
void TDadeCard::Go8(int state, bool stamp)
{
    State8 = quint8(state);
    if (stamp)
        StateTime = Now();
}

QByteArray TDadeCard::Frame8()
{
    // The reset outranks a pending command, which stays flagged meanwhile. Respond8 has no
    // transition out of 19.
    if (ResetFlag) {
        State8 = 19;
        return ModuleFrame(DisplayBlank(0) + DisplayBlank(1));
    }
    QByteArray frame;
    if (SendPendingCommand(frame))
        return frame;
    switch (State8) {
    case 0:
        StateTime = Now();
        return ModuleFrame(ReaderQuery(0) + ReaderQuery(1));
    case 2: return DoubleTextFrame("ERROR", ErrorAttribute());
    case 3:
    // The state minus the first of its pair is the channel: 3 writes the plate on display 0, 4 on
    // display 1. The pairs below work the same way.
    case 4: return SingleText(State8 - 3, Card->PlateNumber, 0x89);
    case 5:
    case 6: return ReaderAndNumber(State8 - 5, ReaderEnter);
    case 7:
    case 8: return SingleText(State8 - 7, QStringLiteral("WJEDŹ NA WAGĘ"), 0x89);
    case 9:
    case 10: return ReaderAndNumber(State8 - 9, ReaderDriveOn);
    case 13:
    case 14:
    case 29: return DoubleTextFrame("  OK ", OkAttribute());
    case 15:
    case 16: return SingleText(State8 - 15, QStringLiteral("ZJEDŹ Z WAGI"), 0x89);
    case 17:
    case 18: return ReaderAndNumber(State8 - 17, ReaderDriveOff);
    default: return DoubleNumberFrame();
    }
}

// A card on reader 2, with Busy clear until state 12 and set from there, runs 1, 24, 4, 6, 21, 8,
// 10, 12, 26, 23, 14, 25, 29, 21, 16, 18, 23, 28, 27, 0. States 21 and 23 are passed twice, and
// Busy decides which way they lead.
void TDadeCard::Respond8(const std::vector<TDadeBusRecord> &records)
{
    if (SkipNextResponse) {
        SkipNextResponse = false;
        return;
    }
    const qint64 inState = Now() - StateTime;
    const bool reader2 = LastCardReader == 2;
    switch (State8) {
    case 0:
        for (const TDadeBusRecord &r : records)
            if (r.Id == 1 && r.Data.size() == 4) {
                State8 = 1; // counts from the last query sent
                break;
            }
        break;
    case 1: {
        const bool fresh = ProcessCards(records, [](int id) { return id == 2 || id == 3; });
        // FirstRead is cleared after ProcessCards has handled this answer, so the change takes
        // effect with the next one.
        if (inState > 2000)
            FirstRead = false;
        if (!fresh)
            break;
        // Busy is cleared before the callback, so a value set during it survives. These two state
        // machines clear Busy and branch on it but do not set it.
        Busy = false;
        if (OnModuleCardRead)
            OnModuleCardRead(0);
        StateTime = Now();
        if (Card->Id == IgnoredCardId)
            break;
        if (Card->Id >= 1 && ReadingValid) {
            // LastCardReader is read again because reader2 was taken before ProcessCards ran.
            Go8(LastCardReader == 2 ? 24 : 25);
        } else {
            Go8(2);
            if (OnModuleReadError)
                OnModuleReadError();
        }
        break;
    }
    case 2:
        if (inState > 7000)
            Go8(0, false);
        break;
    case 3:
    case 4:
        if (inState > 3000)
            Go8(State8 + 2);
        break;
    case 5:
    case 6:
        // The wait ends after 1,200,000 ms. The inputs are crossed: state 5 waits for Input(2) and
        // goes to 20, state 6 waits for Input(1) and goes to 21.
        if (inState > 20 * 60 * 1000) {
            Go8(0, false);
        } else if ((State8 == 5 && Input(2)) || (State8 == 6 && Input(1))) {
            AttributeCounter = 51;
            Go8(State8 + 15);
        }
        break;
    case 7:
    case 8:
        if (inState > 1000)
            Go8(State8 + 2);
        break;
    case 9:
    case 10:
        // The time limit is tested first, so a weight above 400 moves the state on between 17 s
        // and 60 s after entry; a load that settles earlier still waits for the 17 s.
        if (inState > 60000) {
            Go8(0, false);
        } else if (WeightValue > 400 && inState > 17000) {
            AttributeCounter = 51;
            Go8(State8 + 2);
        }
        break;
    case 11:
    case 12:
        if (WeightValue > 400 && ReadingNumeric) {
            // With Id at 0 the state moves on without a weighing request.
            if (Card->Id >= 1) {
                TResultTerminalWgt result;
                if (OnModuleWeighingRequest)
                    OnModuleWeighingRequest(0, result);
                Card->Id = 0;
            }
            AttributeCounter = 51;
            Go8(State8 == 11 ? 27 : 26);
        } else if (inState > 60000) {
            AttributeCounter = 51;
            Go8(2);
        }
        break;
    case 13:
    case 14:
        // 13 leads to 24 and 14 to 25, the opposite of the choice in state 1: a card from reader 3
        // that entered through 25 leaves through 24.
        if (inState > 5000)
            Go8(State8 + 11);
        break;
    case 15:
    case 16:
        if (inState > 1000)
            Go8(State8 + 2);
        break;
    case 17:
    case 18:
        if (inState > 120000 || WeightValue < 200) {
            // With Busy cleared, state 22 or 23 goes on to 28 and the end of the passage instead
            // of back to 13 or 14.
            Busy = false;
            Go8(reader2 ? 23 : 22);
        }
        break;
    case 20:
    case 21:
        // States 20 to 27 each last for one accepted answer: they switch the outputs once and move
        // on in the same call.
        SetOutputs(false, 1, State8 == 20 ? 0x10 : 0x20);
        if (Busy)
            Go8(reader2 ? 16 : 15);
        else
            Go8(reader2 ? 8 : 7);
        break;
    case 22:
    case 23:
        SetOutputs(false, 0, State8 == 22 ? 0x10 : 0x20);
        if (Busy)
            Go8(reader2 ? 14 : 13);
        else
            Go8(28);
        break;
    case 24:
    case 25:
        SetOutputs(true, 1, State8 == 24 ? 0x01 : 0x04);
        if (Busy)
            Go8(29);
        else
            Go8(reader2 ? 4 : 3);
        break;
    case 26:
    case 27:
        SetOutputs(true, 1, State8 == 26 ? 0x02 : 0x08);
        if (Busy)
            Go8(reader2 ? 23 : 22);
        else
            Go8(0);
        break;
    case 28:
        if (inState > 7000)
            Go8(reader2 ? 27 : 26);
        break;
    case 29:
        // The inputs are the reverse of states 5 and 6: reader 2 waited for Input(1) there and
        // waits for Input(2) here. There is no time limit.
        if (reader2 && Input(2))
            Go8(21);
        else if (LastCardReader == 3 && Input(1))
            Go8(20);
        break;
    default: // 19: closed
        break;
    }
}

QByteArray TDadeCard::Frame11()
{
    if (ResetFlag) {
        OverrideText.clear();
        State11 = 3;
        return ModuleFrame(DisplayText(0, QByteArray(6, ' '), 0x89));
    }
    if (PlainPending || PulsePending) {
        const bool plain = PlainPending;
        PlainPending = plain ? false : PlainPending;
        PulsePending = plain ? PulsePending : false;
        // A command is sent from state 4; in another state its flag is still cleared and the
        // normal frame goes out. A plain command waits one answer in 5, a pulse runs through 6, 7
        // and 8.
        if (State11 == 4) {
            State11 = plain ? 5 : 6;
            return PendingCommand;
        }
        // Outside the waiting state a command has no place in the passage.
    }
    if (State11 == 1) {
        OverrideText.clear();
        StateTime = Now();
        return ModuleFrame(ReaderQuery(0));
    }
    const QString text = (OverrideText.isEmpty() ? WeightText : OverrideText).rightJustified(6, QLatin1Char(' '));
    const QString last = LastSentText.trimmed();
    const QString next = text.trimmed();
    // Going from "OK" to "1240" or from "1240" to "N:380" sends 0x89, while "1240" to "1250" sends
    // 0x09.
    const bool refresh = ((last == QLatin1String("xxxxx") || last == QLatin1String("OK")) && next != last) ||
                         (last.startsWith(QLatin1String("N:")) != next.startsWith(QLatin1String("N:")));
    LastSentText = text;
    return ModuleFrame(DisplayText(0, Cp1250(text), refresh ? 0x89 : 0x09));
}

void TDadeCard::Respond11(const std::vector<TDadeBusRecord> &records)
{
    const qint64 now = Now();
    switch (State11) {
    case 3: return;
    case 5: State11 = 4; return;
    case 6:
        State11 = 7;
        // The pulse has its own time stamp, so the 2 s count on StateTime goes on undisturbed.
        StateTime2 = now;
        return;
    case 7:
        if (now - StateTime2 > 1500)
            State11 = 8;
        return;
    case 8:
        State11 = 4;
        SetOutputs(false, 0, PulseMask);
        return;
    case 9:
        if (now - StateTime > 7000) {
            State11 = 1;
            StateTime = now;
        }
        return;
    default: break;
    }
    if (WeightValue < 400)
        OverrideText.clear();
    if (ExitArmed && Busy && OverrideText.isEmpty() && WeightValue < 50 && !Input(3)) {
        ExitTimer.start();
        // Disarming here starts the timer once per arming, although the condition may hold for
        // many answers.
        ExitArmed = false;
    }
    if (OverrideText == QLatin1String("OK") && Input(1)) {
        if (OnModuleCardRead)
            OnModuleCardRead(1);
        return;
    }
    if (State11 == 1)
        for (const TDadeBusRecord &r : records)
            if (r.Id == 0 && r.Data.size() == 4) {
                // ProcessCards below already sees the records of this same answer, but the fresh
                // stamp makes the 2 s test return.
                State11 = 4;
                StateTime = now;
                break;
            }
    bool fresh = false;
    if (State11 == 4)
        fresh = ProcessCards(records, [](int id) { return id == 2 || id == 3; });
    // A card read within 2 s of StateTime has gone through ProcessCards, but nothing further is
    // done with it.
    if (now - StateTime <= 2000)
        return;
    FirstRead = false;
    if (!fresh)
        return;
    OverrideText.clear();
    Busy = false;
    // Slot 2 wins when both slots are filled. Without a check handler the result is -1, which for
    // slot 2 leads to the card callback.
    if (!CardSlots[2].isEmpty()) {
        const double m = OnModuleCardCheck ? OnModuleCardCheck(1, CardSlots[2]) : -1;
        if (m == -1 && OnModuleCardRead)
            OnModuleCardRead(0);
    } else if (!CardSlots[3].isEmpty()) {
        const double m = OnModuleCardCheck ? OnModuleCardCheck(2, CardSlots[3]) : -1;
        // With 12480 on the scale and 8120 from the check, the display shows "N:4360"; the
        // absolute value lets either weight be the larger.
        if (m >= 0)
            OverrideText = QStringLiteral("N:") + QString::number(qRound(std::abs(WeightValue - m)));
    }
    StateTime = now;
}
