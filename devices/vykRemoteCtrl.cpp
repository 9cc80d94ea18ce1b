/*
 * Gathers the bytes of both links in one buffer and lets the decoder picked by Program cut a frame
 * out of it. A decoded button fires an event at the owner, whose result code steers the code-entry
 * state; answers and refusals stay up until ResultTimer moves the state on to NextState. Weight
 * updates arrive separately through UpdateWeight, which handles the idle sleep and ends a pending
 * request. Button and idle checks share Clock as their time base.
 */
#include "devices/vykRemoteCtrl.h"

#include <QDateTime>

namespace {

constexpr qint64 kPressGapMs = 3000;
constexpr double kClearedWeight = 400;

QString Hex4(const QByteArray &two)
{
    return QString::fromLatin1(two.left(2).toHex().toUpper());
}

// The digit each key of the keypad remote enters.
char KeypadDigit(quint8 key)
{
    switch (key) {
    case 3: return '3';
    case 5: return '0';
    case 7: return '2';
    case 8: return '1';
    case 9: return '9';
    case 10: return '5';
    case 11: return '7';
    case 12: return '6';
    case 13: return '8';
    case 14: return '4';
    // The number zero means no digit. It differs from the character '0' (48) that key 5 gives, so
    // zeros can be entered.
    default: return 0;
    }
}

} // namespace

TRemoteCtrl::TRemoteCtrl(int index, TScale *scale) : Index(index), Scale(scale), Card(std::make_unique<TCardRec>())
{
    // Must be started before Clock is first called, as the elapsed time of a timer never started
    // is undefined.
    m_created.start();
    Clock = [this] { return m_created.elapsed(); };
    for (QTimer &t : AuxTimers)
        t.setSingleShot(true);
    ResultTimer.setSingleShot(true);
    ResultTimer.setInterval(3000);
    connect(&ResultTimer, &QTimer::timeout, this, &TRemoteCtrl::ResultTimerTick);
    // Both receivers feed the same decoders; the network receiver also reports
    // its session.
    connect(&Link1, &TDeviceLink::DataReceived, this, [this](const QByteArray &c) { Received(c); });
    connect(&Link2, &TDeviceLink::DataReceived, this, [this](const QByteArray &c) { Received(c); });
    connect(&Link1, &TDeviceLink::Opened, this, [this] {
        if (Link1.IsTcp())
            SocketConnected();
    });
    connect(&Link1, &TDeviceLink::Closed, this, [this] {
        if (Link1.IsTcp())
            SocketClosed();
    });
}

TRemoteCtrl::~TRemoteCtrl()
{
    for (QTimer &t : AuxTimers)
        t.stop();
    ResultTimer.stop();
    Close();
}

void TRemoteCtrl::Close()
{
    for (int i = 0; i < 3; ++i)
        AuxTimers[i].stop();
    ResultTimer.stop();
    Link1.Close();
    Link2.Close();
}

QString TRemoteCtrl::GetRemoteIdText() const
{
    if (Program >= 16 && Program <= 18)
        return TextId;
    return QStringLiteral("%1").arg(RemoteId, 8, 16, QLatin1Char('0')).toUpper();
}

void TRemoteCtrl::SocketConnected()
{
    PendingRequest = false;
    RequestDone = false;
    DisplayText = QStringLiteral("xxxxx");
    Weight = -10000;
    DisplayValue = 0;
    // Half a frame left from the previous connection must not join the first bytes of the new one.
    RxBuffer.clear();
    if (Program >= 16 && Program <= 18)
        LinkUp = true;
    if (Link1.IsOpen())
        AuxTimers[0].start();
    else
        AuxTimers[1].start();
}

void TRemoteCtrl::SocketClosed()
{
    LinkUp = false;
}

bool TRemoteCtrl::Received(const QByteArray &chunk)
{
    AuxTimers[0].stop();
    AuxTimers[1].stop();
    RxBuffer += chunk;
    // Logs before decoding, because the decoders empty the buffer. The whole buffer is written, so
    // the start of a frame that comes in two chunks appears in two entries.
    LogReceived();
    bool taken = false;
    switch (Program) {
    case 16: taken = DecodeBrackets(); break;
    case 17: taken = DecodeTwoBytes(); break;
    case 18: taken = DecodeKeypad(); break;
    default: taken = DecodeA5(); break;
    }
    if (taken) {
        LinkUp = true;
        AuxTimers[0].start();
    } else {
        AuxTimers[1].start();
    }
    return taken;
}

QString TRemoteCtrl::LogFileFor(const QDateTime &now) const
{
    TDeviceLog log;
    log.Folder = LogFolder + QLatin1Char('/') + QString::number(Index);
    return log.FileFor(now);
}

void TRemoteCtrl::LogReceived()
{
    if (!Logging)
        return;
    TDeviceLog log;
    log.LogOn = true;
    log.Folder = LogFolder + QLatin1Char('/') + QString::number(Index);
    log.WriteBytes(ReceivedLogText(RxBuffer, true));
}

int TRemoteCtrl::FireRemoteEvent(int status)
{
    // Set before the call so that the owner's handler can read which request this is from the
    // object it is given.
    Status = status;
    TResultTerminalWgt result;
    const int scaleIndex = Scale ? Scale->Number - 1 : 0;
    if (OnRemoteEvent)
        OnRemoteEvent(*this, scaleIndex, result);
    return result.Code;
}

void TRemoteCtrl::Display()
{
    if (OnDisplayChange)
        OnDisplayChange(*this);
}

void TRemoteCtrl::Refuse(int next)
{
    State = EntryRefusal;
    EnteredCode.clear();
    NextState = next;
    ResultTimer.start();
}

// Codes 101 to 104 show the answer first and enter the mapped state when the timer ends: 103 gives
// EntryAnswer now and EntryCode2 after 3000 ms. Other codes leave the state alone.
void TRemoteCtrl::AnswerFrom(int result)
{
    int next = -1;
    switch (result) {
    case 101: next = EntryCode1; break;
    case 102: next = EntryAwaitCode1; break;
    case 103: next = EntryCode2; break;
    case 104: next = EntryAwaitCode2; break;
    default: return;
    }
    State = EntryAnswer;
    NextState = next;
    ResultTimer.start();
}

bool TRemoteCtrl::DecodeA5()
{
    QByteArray &b = RxBuffer;
    // A frame runs from A5 through a later 0A to a 0D after that. Until the end has come the bytes
    // stay for the next chunk, but more than 20 without a full frame are dropped.
    const qsizetype start = b.indexOf('\xA5');
    const qsizetype lf = start < 0 ? -1 : b.indexOf('\x0A', start);
    const qsizetype cr = lf < 0 ? -1 : b.indexOf('\x0D', lf);
    if (cr < 0) {
        if (b.size() > 20)
            b.clear();
        return false;
    }
    const QByteArray frame = b.mid(start, cr - start + 1);
    b = frame;
    if (frame.size() > 5) {
        const quint8 kind = quint8(frame[1]), sub = quint8(frame[2]);
        if (kind == 0x04 && sub == 0x1B) {
            Status = 1; // the receiver is alive
        } else if (kind == 0x08 && sub == 0x30 && frame.size() >= 7) {
            // The id has 26 bits, highest byte first, with only the low two bits of byte 3
            // counting. Bytes 05 02 03 04 give 01020304 in hex, the same as 01 02 03 04.
            RemoteId = quint32(quint8(frame[6])) + quint32(quint8(frame[5])) * 256u +
                       quint32(quint8(frame[4])) * 65536u + quint32(quint8(frame[3]) & 3u) * 16777216u;
            Status = 2;
            LastActivity = Clock();
            if (Program == 19)
                PressProgram19(frame);
            else
                FireRemoteEvent(2);
        }
    }
    b.clear();
    return true;
}

void TRemoteCtrl::PressProgram19(const QByteArray &frame)
{
    const qint64 now = Clock();
    // A LastPress of 0 means no press yet, so the first one passes. Ignored repeats do not move
    // LastPress, so a button held down counts again once 3000 ms have passed since the last
    // accepted press.
    if (LastPress != 0 && now - LastPress < kPressGapMs)
        return; // a second press of a held button
    LastPress = now;
    EnteredCode.clear();
    const int raw = (quint8(frame[5]) << 8) | quint8(frame[6]);
    // Bytes 5 and 6 form the raw number: 90 00 is 36864, less 36861 is 3, padded to "003". The
    // padding matters because the code is compared as text.
    const QByteArray code = QByteArray::number(raw - 36861).rightJustified(3, '0');
    switch (State) {
    case EntryIdle:
    case EntryAsleep:
        AnswerFrom(FireRemoteEvent(2));
        break;
    case EntryAwaitCode1:
        // The same button pressed again confirms the first code, while a different one replaces it
        // and is put to the owner anew. After confirmation, TabId decides whether the request is
        // complete or a second code follows.
        if (QString::fromLatin1(code) != CompareText1) {
            EnteredCode = code;
            if (FireRemoteEvent(3) <= 0)
                Refuse(Count1 < 2 ? EntryCode1 : EntryAwaitCode1);
            else
                State = EntryAwaitCode1;
        } else if (Card->TabId[0] > 1) {
            FireRemoteEvent(5);
            State = EntryIdle;
        } else {
            State = Count2 > 1 ? EntryAwaitCode2 : EntryCode2;
        }
        break;
    case EntryCode1:
        EnteredCode = code;
        if (FireRemoteEvent(3) <= 0)
            Refuse(Count1 < 2 ? EntryCode1 : EntryAwaitCode1);
        else
            State = EntryAwaitCode1;
        break;
    case EntryAwaitCode2:
    case EntryCode2:
        // Only the waiting state accepts a repeat as confirmation; in EntryCode2 the same code is
        // still sent to the owner as a new entry.
        if (State == EntryAwaitCode2 && QString::fromLatin1(code) == CompareText2) {
            FireRemoteEvent(5);
            State = EntryIdle;
            break;
        }
        EnteredCode = code;
        if (FireRemoteEvent(4) <= 0)
            Refuse(Count2 < 2 ? EntryCode2 : EntryAwaitCode2);
        else
            State = EntryAwaitCode2;
        break;
    default:
        break;
    }
    Display();
}

bool TRemoteCtrl::DecodeBrackets()
{
    QByteArray &b = RxBuffer;
    const qsizetype open = b.indexOf('<');
    const qsizetype close = open < 0 ? -1 : b.indexOf('>', open);
    if (close < 0) {
        if (b.size() > 20)
            b.clear();
        return false;
    }
    const QByteArray frame = b.mid(open, close - open + 1);
    b.clear();
    // At least four characters must stand between the brackets: "<1234>" gives the id 1234, while
    // "<123>" is discarded.
    if (frame.size() <= 5)
        return false;
    TextId = QString::fromLatin1(frame.mid(1, frame.size() - 2));
    LastActivity = LastPress = Clock();
    FireRemoteEvent(2);
    return true;
}

bool TRemoteCtrl::DecodeTwoBytes()
{
    QByteArray &b = RxBuffer;
    if (b.size() == 2) {
        TextId = Hex4(b);
        b.clear();
        FireRemoteEvent(2);
        return true;
    }
    if (b.size() > 4)
        b.clear();
    return false;
}

bool TRemoteCtrl::DecodeKeypad()
{
    QByteArray &b = RxBuffer;
    if (b.size() != 2) {
        if (b.size() > 4)
            b.clear();
        return false;
    }
    const QByteArray frame = b;
    b.clear();
    const quint8 key = quint8(frame[1]);
    // Confirm and digits count only from the remote that started the entry.
    const bool sameRemote = TextId.left(2) == QString::fromLatin1(frame.left(1).toHex().toUpper());
    // Key 1 opens the entry and later steps back. While a code is being typed it removes the last
    // digit, and with no digits left it returns to the state before: EntryCode1 to EntryIdle,
    // EntryCode2 to EntryAwaitCode1.
    if (key == 1) {
        LastPress = Clock();
        switch (State) {
        case EntryIdle:
        case EntryAsleep:
            EnteredCode.clear();
            TextId = Hex4(frame);
            AnswerFrom(FireRemoteEvent(2));
            break;
        case EntryAwaitCode1:
            EnteredCode.clear();
            State = EntryCode1;
            break;
        case EntryCode1:
            if (EnteredCode.isEmpty())
                State = EntryIdle;
            else
                EnteredCode.chop(1);
            break;
        case EntryAwaitCode2:
            EnteredCode.clear();
            State = EntryCode2;
            break;
        case EntryCode2:
            if (EnteredCode.isEmpty())
                State = EntryAwaitCode1;
            else
                EnteredCode.chop(1);
            break;
        default:
            break;
        }
        Display();
        return true;
    }
    // A frame from another remote is ignored but still counts as taken, so Received keeps the link
    // marked as up.
    if (!sameRemote)
        return true;
    if (key == 6) {
        switch (State) {
        case EntryAwaitCode1:
            if (Card->TabId[0] > 1)
                FireRemoteEvent(5);
            else
                State = Count2 > 1 ? EntryAwaitCode2 : EntryCode2;
            break;
        case EntryCode1:
            if (FireRemoteEvent(3) <= 0)
                Refuse(Count1 < 2 ? EntryCode1 : EntryAwaitCode1);
            else
                State = EntryAwaitCode1;
            break;
        case EntryAwaitCode2:
            FireRemoteEvent(5);
            break;
        case EntryCode2:
            if (FireRemoteEvent(4) <= 0)
                Refuse(Count2 < 2 ? EntryCode2 : EntryAwaitCode2);
            else
                State = EntryAwaitCode2;
            break;
        default:
            break;
        }
        // Cleared only after the events above, since the owner's handler may read the entered code
        // during the call.
        EnteredCode.clear();
        Display();
        return true;
    }
    if (const char d = KeypadDigit(key))
        EnteredCode += d;
    Display();
    return true;
}

void TRemoteCtrl::ResultTimerTick()
{
    // This method can also be called directly, so a timer still running is stopped to keep it from
    // ticking a second time.
    ResultTimer.stop();
    State = NextState;
    Display();
}

void TRemoteCtrl::UpdateWeight(double weight)
{
    Weight = weight;
    const qint64 now = Clock();
    if (IdleSeconds > 0) {
        if (weight != 0) {
            LastActivity = now;
            if (State == EntryAsleep) {
                State = EntryIdle;
                Display();
            }
        } else {
            // With IdleSeconds at 60, sleep begins once more than 60000 ms have passed since the
            // last activity. A sleeping state can also wake at zero weight, because decoded button
            // frames may renew LastActivity.
            const bool idleLong = now - LastActivity > qint64(IdleSeconds) * 1000;
            if (State == EntryIdle && idleLong) {
                State = EntryAsleep;
                Display();
            } else if (State == EntryAsleep && !idleLong) {
                State = EntryIdle;
                Display();
            }
        }
    }
    if (PendingRequest && weight < kClearedWeight) {
        // Reset before the owner is told, so one request is reported once and a new request made
        // inside the handler is kept. A weight of 399 ends the request, 400 does not.
        PendingRequest = false;
        if (Program == 9) {
            RequestDone = true;
            AuxTimers[3].start();
        }
        if (OnWeightCleared)
            OnWeightCleared(*this);
    }
}
