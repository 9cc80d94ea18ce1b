/*
 * Feeds two LED indicators with weight or picture frames over their links, one step per tick of a
 * 500 ms single-shot timer. TAutoWgt passes opening, closing, shutdown and the mass on to both
 * TIndicator objects. Each indicator keeps a mode and countdowns: SetMode loads a countdown, and
 * TimerTick calls Step, which picks the frame from it, sends it and falls back to the weight once
 * it has run out. The timer starts when the link reports that it is open and TimerTick re-arms it,
 * so a tick on a closed link ends the cycle.
 */
#include "devices/vykAutoWgt.h"

#include <cmath>

#include "core/vykResources.h"
#include "devices/DeviceTexts.h"

namespace {

// Columns of the twelve pictures, left to right; bit 0 the unused top row.
const quint8 kPictures[12][28] = {
    {0x00, 0x00, 0x00, 0xFE, 0x92, 0x92, 0x6C, 0x00, 0x40, 0xFE, 0x90, 0x88, 0x80, 0x00, 0xFC, 0x12, 0x12, 0xFC, 0x80, 0x00, 0xFE, 0x82, 0x82, 0x7C, 0x00, 0x00, 0x00, 0x00},
    {0x00, 0xFE, 0x28, 0x44, 0x82, 0x00, 0xFC, 0x12, 0x12, 0xFC, 0x00, 0xFE, 0x32, 0x52, 0x8C, 0x00, 0x02, 0x02, 0xFE, 0x02, 0x02, 0x00, 0x06, 0x08, 0xF0, 0x08, 0x06, 0x00},
    {0x00, 0xFE, 0x40, 0x30, 0x40, 0xFE, 0x00, 0x60, 0x80, 0x80, 0x7E, 0x00, 0xFE, 0x92, 0x92, 0x82, 0x00, 0xFE, 0x82, 0x82, 0x7C, 0x00, 0xC4, 0xA6, 0x96, 0x8C, 0x00, 0x00},
    {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xFE, 0x08, 0x10, 0x20, 0xFE, 0x00, 0xFC, 0x12, 0x12, 0xFC, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00},
    {0x00, 0x00, 0x00, 0x00, 0xFE, 0x40, 0x30, 0x40, 0xFE, 0x00, 0xFC, 0x12, 0x12, 0xFC, 0x00, 0x7C, 0x82, 0x92, 0x74, 0x00, 0xFE, 0x92, 0x92, 0x82, 0x00, 0x00, 0x00, 0x00},
    {0x00, 0x00, 0x00, 0x00, 0xFE, 0x92, 0x92, 0x6C, 0x00, 0xFE, 0x32, 0x52, 0x8C, 0x00, 0xFC, 0x12, 0x12, 0xFC, 0x00, 0xFE, 0x28, 0x44, 0x82, 0x00, 0x00, 0x00, 0x00, 0x00},
    {0x00, 0x00, 0x00, 0x00, 0xE2, 0x92, 0x8A, 0x86, 0x00, 0xFE, 0x92, 0x92, 0x82, 0x00, 0xFE, 0x32, 0x52, 0x8C, 0x00, 0xFC, 0x12, 0x12, 0xFC, 0x00, 0x00, 0x00, 0x00, 0x00},
    {0x00, 0x00, 0x00, 0x00, 0xFE, 0x40, 0x30, 0x40, 0xFE, 0x00, 0xFC, 0x12, 0x12, 0xFC, 0x00, 0x7C, 0x82, 0x92, 0x74, 0x00, 0xFE, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00},
    {0xFE, 0x92, 0x92, 0x6C, 0x00, 0x40, 0xFE, 0x90, 0x88, 0x80, 0x00, 0xFC, 0x12, 0x12, 0xFC, 0x80, 0x00, 0xFE, 0x82, 0x82, 0x7C, 0x00, 0x00, 0x00, 0x00, 0x08, 0x04, 0xFE},
    {0xFE, 0x7C, 0x38, 0x10, 0x00, 0x00, 0x00, 0x00, 0x38, 0x44, 0x82, 0x82, 0x44, 0x38, 0x00, 0xFE, 0x10, 0x28, 0x44, 0x82, 0x00, 0x00, 0x00, 0x00, 0x10, 0x38, 0x7C, 0xFE},
    {0x00, 0x00, 0xE2, 0x92, 0x8A, 0x86, 0x00, 0x60, 0x80, 0x80, 0x7E, 0x00, 0xFE, 0x92, 0x92, 0x82, 0x00, 0xFE, 0x82, 0x82, 0x7C, 0x00, 0xC4, 0xA6, 0x96, 0x8C, 0x00, 0x00},
    {0xE2, 0x92, 0x8A, 0x86, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xFE, 0x40, 0x30, 0x40, 0xFE, 0x00, 0xFC, 0x12, 0x12, 0xFC, 0x00, 0x7C, 0x82, 0x92, 0x74, 0x00, 0xFE, 0x00},
};

// The length 5 is passed because the header contains a zero byte, at which a plain C string would
// end. The closing byte sums only the six characters, not the header: six spaces give 6 * 32 = 192
// (0xC0), in a frame of 5 + 6 + 1 = 12 bytes.
QByteArray TextFrame(const QByteArray &six)
{
    QByteArray f("\xAA\x56\x05\xFF\x00", 5);
    f += six;
    quint32 sum = 0;
    for (char c : six)
        sum += quint8(c);
    f += char(sum % 256);
    return f;
}

// The six characters of a weight: a "-" first for a negative weight and its digits
// right-aligned; six "=" for no weight. A weight with a fraction would need a decimal
// separator, which the display does not show: it gives no characters, and the tick
// sends no frame. A weight with more digits than the places shows six "-".
QByteArray WeightChars(double weight)
{
    if (weight == -10000)
        return QByteArray(6, '=');
    // An infinite value equals its own trunc, so the fraction test alone would let it through.
    if (!std::isfinite(weight) || weight != std::trunc(weight))
        return QByteArray();
    QByteArray six(6, ' ');
    const bool negative = weight < 0;
    const int room = negative ? 5 : 6;
    // Must come before the cast below, which is undefined for a value that does not fit qint64.
    if (std::fabs(weight) >= 1e6)
        return QByteArray(6, '-');
    const QByteArray digits = QByteArray::number(qint64(std::fabs(weight)));
    if (digits.size() > room)
        return QByteArray(6, '-');
    if (negative)
        six[0] = '-';
    // For -250 there are 3 digits, so they land at positions 3 to 5 and the text is "-  250": the
    // sign stays at the far left, with spaces between.
    for (qsizetype i = 0; i < digits.size(); ++i)
        six[6 - digits.size() + i] = digits[i];
    return six;
}

} // namespace

TIndicator::TIndicator(int index) : Index(index)
{
    Timer.setSingleShot(true);
    Timer.setInterval(500);
    connect(&Timer, &QTimer::timeout, this, &TIndicator::TimerTick);
    connect(&Link, &TDeviceLink::Opened, this, [this] {
        CurrentMode = ModeWeight;
        Timer.start();
    });
    connect(&Link, &TDeviceLink::Closed, this, [this] { CurrentMode = ModeWeight; });
}

TIndicator::~TIndicator()
{
    Timer.stop();
    Close();
}

QByteArray TIndicator::WeightFrame(double weight)
{
    const QByteArray six = WeightChars(weight);
    return six.isEmpty() ? QByteArray() : TextFrame(six);
}
QByteArray TIndicator::BlankFrame() { return TextFrame(QByteArray(6, ' ')); }

QByteArray TIndicator::PictureFrame(int picture)
{
    QByteArray f("\xAA\x57\x1B\x00\x00", 5);
    // A number outside 1 to 12 shows picture 1, which keeps the table index within 0 to 11.
    if (picture < 1 || picture > 12)
        picture = 1;
    quint32 sum = 0;
    for (quint8 c : kPictures[picture - 1]) {
        f += char(c);
        sum += c;
    }
    f += char(sum % 256);
    return f;
}

void TIndicator::Open()
{
    // Cleared before the early return, so that Open on a link that is still open also calls off a
    // shutdown in progress.
    ShuttingDown = false;
    ShutdownCount = 0;
    if (Link.IsOpen() || !Active || !IsSerialPortName(PortName))
        return;
    EnsureDeviceTexts();
    TSerialSettings s;
    s.PortName = PortName;
    s.BaudRate = 38400;
    s.StopBits = QSerialPort::TwoStop;
    Link.SetSerial(s);
    Link.OpenProblemText = FormatText(strtxtComOpenProblemIndicator, {PortName, Index + 1});
    Link.Open(true);
}

void TIndicator::Close()
{
    CurrentMode = ModeWeight;
    Timer.stop();
    Link.Close();
}

// Only sets the state; the blank frames and the closing of the link are left to the following
// ticks, so the timer has to be running for the shutdown to finish.
void TIndicator::BeginShutdown(bool flag)
{
    CurrentMode = ModeWeight;
    ShutdownCount = 0;
    ShuttingDown = flag;
}

void TIndicator::SetMode(int mode)
{
    CurrentMode = mode;
    switch (mode) {
    case ModeCardError: SeqCardError = 16; break;
    case ModeDriveOn: SeqDriveOn = 9; DriveOnRounds = 0; break;
    case ModeDriveOff: SeqDriveOff = 24; break;
    case ModeNoZero: SeqNoZero = 23; break;
    case ModeError: SeqError = 6; break;
    // Starting from the current mass makes the first tick count as a repeat instead of a change,
    // provided the mass stays the same and is at least 400.
    case ModeWaitStable: RepeatCount = 0; LastShownWeight = CurrentMass; break;
    default: break;
    }
}

void TIndicator::Reset()
{
    CurrentMode = ModeWeight;
    SeqCardError = SeqNoZero = SeqDriveOn = SeqDriveOff = SeqError = 0;
    DriveOnRounds = 0;
    RepeatCount = 0;
    MessageCount = 0;
    LastShownWeight = 0;
}

void TIndicator::Send(const QByteArray &frame)
{
    // A weight the display cannot show makes no frame: that tick sends nothing.
    if (frame.isEmpty())
        return;
    FrameBuffer = frame;
    Link.Write(frame);
}

void TIndicator::Message(const QString &text, int picture)
{
    if (OnMessage)
        OnMessage(text, picture);
}

void TIndicator::TimerTick()
{
    Timer.stop();
    if (!Link.IsOpen())
        return;
    // Ticks with counts 0 to 3 each send a blank frame and the fifth closes the link, so the
    // display is dark before the line goes. That last tick does not start the timer again.
    if (ShuttingDown) {
        if (ShutdownCount < 4) {
            Send(BlankFrame());
            ++ShutdownCount;
            Timer.start();
        } else {
            Close();
        }
        return;
    }
    try {
        Step();
    } catch (...) {
        // A frame that cannot be built is skipped; the next tick tries again.
    }
    Timer.start();
}

void TIndicator::Step()
{
    EnsureDeviceTexts();
    switch (CurrentMode) {
    // Counts 16 to 13 and 8 to 5 show picture 1, the others picture 2, so the two alternate every
    // four frames, about 2 s each. The tick that finds 0 only changes the mode; the weight follows
    // one tick later.
    case ModeCardError: {
        const int c = SeqCardError;
        if (c <= 0) {
            CurrentMode = ModeWeight;
            return;
        }
        // The message goes out only with the first frame, so one card error makes one entry.
        if (c == 16)
            Message(strtxtNoCardInDB, 3);
        Send(PictureFrame((c >= 13 || (c >= 5 && c <= 8)) ? 1 : 2));
        --SeqCardError;
        return;
    }
    case ModeNoZero: {
        const int c = SeqNoZero;
        if (c <= 0) {
            CurrentMode = ModeWeight;
            return;
        }
        if (c == 23)
            Message(strtxtNoZeroOnBridge, 2);
        // Counts 23-20, 19-16 and 15-12 show pictures 6, 7 and 8, then 11-8, 7-4 and 3-1 show them
        // again; the last run is one frame shorter.
        const int p = (c >= 20 || (c >= 8 && c <= 11)) ? 6 : ((c >= 16 || (c >= 4 && c <= 7)) ? 7 : 8);
        Send(PictureFrame(p));
        --SeqNoZero;
        return;
    }
    case ModeError:
        if (SeqError <= 0) {
            CurrentMode = ModeWeight;
            return;
        }
        Send(PictureFrame(9));
        Message(strtxtGlobalError, 3);
        --SeqError;
        return;
    case ModeDriveOff: {
        const int c = SeqDriveOff;
        if (c <= 0) {
            CurrentMode = ModeWeight;
            return;
        }
        // Picture 10 stands for nine frames (24 to 16) and picture 11 for three (15 to 13); then
        // 12, 11 and 12 take four frames each.
        const int p = c >= 16 ? 10 : ((c >= 13 || (c >= 5 && c <= 8)) ? 11 : 12);
        Send(PictureFrame(p));
        --SeqDriveOff;
        return;
    }
    case ModeDriveOn: {
        // SetMode loads the first round and this refills it three times, so the sequence runs at
        // most 4 * 9 = 36 frames, about 18 s, before it gives up and returns to the weight.
        if (SeqDriveOn <= 0) {
            if (DriveOnRounds >= 3) {
                CurrentMode = ModeWeight;
                return;
            }
            ++DriveOnRounds;
            SeqDriveOn = 9;
        }
        const int c = SeqDriveOn;
        Send(PictureFrame(c >= 7 ? 3 : (c >= 4 ? 4 : 5)));
        --SeqDriveOn;
        // The comparison is strict: with a ReferenceWeight of 0, a mass of 400 keeps the pictures
        // running and 401 moves on to the wait. It is checked after the send, so the current
        // picture still goes out.
        if (CurrentMass > ReferenceWeight + 400) {
            LastShownWeight = CurrentMass;
            RepeatCount = 0;
            CurrentMode = ModeWaitStable;
            Message(strtxtFindStability, 1);
        }
        return;
    }
    case ModeWaitStable:
        // An unchanged mass is sent nine times (RepeatCount 0 to 8) and then the line stays quiet.
        // A mass below 400 takes the other branch even when unchanged, so it is sent on each tick.
        // Step never leaves this mode by itself; SetMode, Reset or a link event has to.
        if (CurrentMass == LastShownWeight && CurrentMass >= 400) {
            if (RepeatCount <= 8)
                Send(WeightFrame(CurrentMass));
            ++RepeatCount;
        } else {
            LastShownWeight = CurrentMass;
            RepeatCount = 0;
            Send(WeightFrame(CurrentMass));
            // One message per nine passes through this branch. SetMode does not clear the count,
            // so it carries over from one wait to the next until Reset.
            if (++MessageCount % 9 == 0)
                Message(strtxtFindStability, 1);
        }
        return;
    default:
        Send(WeightFrame(CurrentMass));
        return;
    }
}

TAutoWgt::TAutoWgt()
{
    Indicators[0] = std::make_unique<TIndicator>(0);
    Indicators[1] = std::make_unique<TIndicator>(1);
}

void TAutoWgt::Open()
{
    for (auto &i : Indicators)
        i->Open();
}

void TAutoWgt::Close()
{
    for (auto &i : Indicators)
        i->Close();
}

void TAutoWgt::BeginShutdown(bool flag)
{
    // With false only this flag changes; an indicator already shutting down carries on.
    Closing = flag;
    if (flag)
        for (auto &i : Indicators)
            i->BeginShutdown();
}

void TAutoWgt::SetMass(double mass)
{
    CurrentMass = mass;
    for (auto &i : Indicators)
        i->CurrentMass = mass;
}

void TAutoWgt::SetEnabled(bool flag)
{
    // Switching off does not stop the indicators: they keep their mode and go on sending.
    Enabled = flag;
    if (flag)
        for (auto &i : Indicators)
            i->Reset();
}
