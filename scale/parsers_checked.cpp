// Indicators whose answers carry a check: the LD 5218 (two XOR check
// characters before CR LF), the AN3060 (Modbus RTU with CRC-16, alibi memory
// and the indicator's digital outputs), and the Ostra display unit, which sends
// two numbers and no weight. An answer whose check does not match is never read.

#include "scale/ParserTools.h"
#include "scale/ScaleHost.h"
#include "scale/ScaleTexts.h"
#include "scale/ScaleTrans.h"
#include "scale/SequenceTools.h"

using namespace parsetools;

namespace {

quint8 U8(const QByteArray &b, int i) { return static_cast<quint8>(b.at(i)); }

qint32 BigEndian32(const QByteArray &b, int Offset)
{
    const quint32 v = (quint32(U8(b, Offset)) << 24) | (quint32(U8(b, Offset + 1)) << 16) |
                      (quint32(U8(b, Offset + 2)) << 8) | quint32(U8(b, Offset + 3));
    return static_cast<qint32>(v);
}

// The CRC-16 of the last Len bytes of a buffer, held in their last two bytes (low byte first).
bool CrcGood(const QByteArray &b, qsizetype From, int Len)
{
    if (From < 0 || From + Len > b.size() || Len < 3)
        return false;
    const quint16 crc = TScaleTrans::Crc16Modbus(b.mid(From, Len - 2));
    return U8(b, static_cast<int>(From + Len - 2)) == (crc & 0xFF) && U8(b, static_cast<int>(From + Len - 1)) == (crc >> 8);
}

// An answer of Len bytes with a good CRC: the buffer as it stands, or, when the
// line brought more (a late answer, noise), its last Len bytes. The buffer is
// reduced to the answer.
bool TakeModbusAnswer(QByteArray &b, int Len)
{
    if (b.size() < Len)
        return false;
    const qsizetype from = b.size() - Len;
    if (!CrcGood(b, from, Len))
        return false;
    if (from > 0)
        b = b.mid(from);
    return true;
}

int TrafficModule(int SoftType, int ScaleNo)
{
    TScaleHost *h = ScaleHost();
    return h ? h->FindTrafficLightModule(SoftType, ScaleNo - 1) : -1;
}

constexpr int kLd5218Limit = 64;
constexpr int kAnalogicLimit = 50;

} // namespace

quint16 TScaleTrans::Crc16Modbus(const QByteArray &Bytes)
{
    quint16 crc = 0xFFFF;
    for (char c : Bytes) {
        crc ^= static_cast<quint8>(c);
        for (int i = 0; i < 8; ++i)
            crc = (crc & 1) ? static_cast<quint16>((crc >> 1) ^ 0xA001) : static_cast<quint16>(crc >> 1);
    }
    return crc;
}

// ---------------------------------------------------------------------------
// Code 4, LD 5218.
bool TScaleTrans::ParseLD5218(const QByteArray &Bytes, int HighIndex)
{
    RxBytes.append(Chunk(Bytes, HighIndex));
    const int n = static_cast<int>(RxBytes.size());
    if (n <= 4 || !RxBytes.endsWith("\r\n")) {
        if (n > kLd5218Limit) {
            // No answer is this long: keep only what follows the last line end.
            const qsizetype lf = RxBytes.lastIndexOf(LF);
            RxBytes = (lf >= 0 && n - lf - 1 <= kLd5218Limit) ? RxBytes.mid(lf + 1) : QByteArray();
        }
        return false;
    }
    const QByteArray check = XorCheckChars(RxBytes.left(n - 4));
    if (RxBytes.at(n - 4) != check.at(0) || RxBytes.at(n - 3) != check.at(1)) {
        // A damaged answer: dropped, the step stays and the time-out asks again.
        RxBytes.clear();
        return false;
    }
    if (BinState == ldAlibi) {
        AlibiEntry = EmptyAlibiRecord();
        bool ok = false;
        const int number = n >= 9 ? QString::fromLatin1(RxBytes.mid(n - 9, 5)).trimmed().toInt(&ok) : 0;
        AlibiEntry.Number = ok ? number : 0;
        KeepAlibiRecord();
        BinState = ldWeight;
        RxBytes.clear();
        return true;
    }
    if (n < 21) {
        RxBytes.clear();
        return false;
    }
    const auto s1 = ByteToBits(U8(RxBytes, 4));
    const auto s2 = ByteToBits(U8(RxBytes, 5));
    const auto s3 = ByteToBits(U8(RxBytes, 6));
    if (s2[0] && (s3[0] || s3[1])) {
        RxBytes.clear();
        PublishOutOfRange();
        return true;
    }
    QString w = StripLeadingZeros(Field(RxBytes, 11, 5)) + Field(RxBytes, 16, 1);
    if (s1[3])
        w.prepend(QLatin1Char('-'));
    RxBytes.clear();
    bool ok = false;
    const int value = w.toInt(&ok);
    if (!ok)
        return true;
    PublishGood(w);
    if (!WaitingForConfirmed) {
        CheckAutoZero(value);
        return true;
    }
    TTailArgs a;
    a.Value = value;
    a.StampZeroAuto = true;
    a.Stable = s2[1];
    a.AlibiNumber = AlibiEntry.Number;
    if (seqtools::TailNeedsAlibi(*this, a, DsdMode >= 1 && AlibiEntry.Number <= 0))
        BinState = ldAlibi;
    else if (!WaitingForConfirmed)
        BinState = ldWeight;
    return true;
}

void TScaleTrans::OpenedLD5218() { BinState = ldWeight; }

void TScaleTrans::StepLD5218()
{
    RxBytes.clear();
    if (!PollLinkUp(*this))
        return;
    auto framed = [](const QByteArray &Body) { return Body + XorCheckChars(Body) + "\r\n"; };
    if (ZeroRequest) {
        ZeroRequest = false;
        SendBytes(framed(QByteArray("\x01\x10" "01M")));
    } else if (BinState == ldWeight) {
        SendBytes(framed(QByteArray("\x01")));
    } else if (BinState == ldAlibi) {
        AlibiEntry = EmptyAlibiRecord();
        KeptAlibiEntry = EmptyAlibiRecord();
        SendBytes(framed(QByteArray("\x01\x10" "99M")));
    }
    ResponseTimer->start();
}

// ---------------------------------------------------------------------------
// Code 88, AN3060 over Modbus RTU.
bool TScaleTrans::ParseAnalogicAN3060(const QByteArray &Text)
{
    RxText.append(Text);
    WriteRawLog(RxText);
    bool handled = false;
    auto done = [this](bool r) {
        if (RxText.size() > kAnalogicLimit)
            RxText.clear();
        return r;
    };
    switch (BinState) {
    case anCancel1:
    case anCancel2:
    case anSave1:
    case anSave2:
    case anZero1:
    case anZero2:
        if (!TakeModbusAnswer(RxText, 8))
            return done(false);
        BinState = BinState == anCancel1 ? anCancel2
                   : BinState == anSave1 ? anSave2
                   : BinState == anZero1 ? anZero2
                                         : anWeight;
        RxText.clear();
        return done(true);
    case anOutWrite:
        if (!TakeModbusAnswer(RxText, 8))
            return done(false);
        BinState = TrafficModule(8, ScaleNo) >= 0 ? anOutRead : anWeight;
        RxText.clear();
        return done(true);
    case anOutRead: {
        if (!TakeModbusAnswer(RxText, 9))
            return done(false);
        const auto bits = ByteToBits(U8(RxText, 6));
        for (int i = 0; i < 6; ++i)
            OutputStates[i] = bits[i];
        const int module = TrafficModule(8, ScaleNo);
        if (module >= 0 && ScaleHost())
            ScaleHost()->ApplyIndicatorOutputs(module, OutputStates);
        BinState = anWeight;
        RxText.clear();
        return done(true);
    }
    default:
        break;
    }
    if (!TakeModbusAnswer(RxText, 25))
        return done(false);
    handled = true;
    OutOfRange = false;
    const qint32 reg = BigEndian32(RxText, 3);
    const qint32 second = BigEndian32(RxText, 7);
    const qint32 alibi = BigEndian32(RxText, 15);
    const quint8 status = U8(RxText, 22);
    RxText.clear();
    if (reg < -1000 || reg > 9999999) {
        PublishOutOfRange();
        return done(true);
    }
    static const double divisors[] = {1, 10, 100, 1000, 10000};
    const int dec = status & 7;
    const double weight = reg / divisors[(dec >= 1 && dec <= 4) ? dec : 0];
    PublishGood(FloatText(weight));
    TrackStability(weight);
    if (WaitingForConfirmed) {
        TTailArgs a;
        a.Value = weight;
        a.StampZeroAuto = true;
        a.IsGross = second == 0;
        a.Stable = (status & 0x08) && SettledFor(2500, false);
        a.AlibiNumber = alibi;
        const bool passes = a.IsGross && (!StableRequired || a.Stable) && weight >= MinConfirmWeight;
        if (passes && DsdMode > 0) {
            AlibiEntry.Number = alibi;
            AlibiEntry.Mass = weight;
            KeepAlibiRecord();
        }
        if (seqtools::TailNeedsAlibi(*this, a, DsdMode > 0 && alibi < 1)) {
            // The indicator saves the weighing in its alibi memory first.
            BinState = anSave1;
            return done(handled);
        }
    } else {
        CheckAutoZero(weight);
    }
    if (TrafficModule(8, ScaleNo) >= 0)
        BinState = anOutRead;
    if (alibi > 0)
        BinState = anCancel1; // leave the indicator's alibi mode again
    return done(handled);
}

void TScaleTrans::OpenedAnalogic() { BinState = TrafficModule(8, ScaleNo) >= 0 ? anOutRead : anWeight; }

void TScaleTrans::StepAnalogic()
{
    RxText.clear();
    if (!PollLinkUp(*this))
        return;
    const quint8 addr = (IndicatorAddress >= 1 && IndicatorAddress <= 255) ? static_cast<quint8>(IndicatorAddress) : 1;
    const char *label = nullptr;
    QByteArray pdu;
    auto clearAlibi = [this] {
        AlibiEntry = EmptyAlibiRecord();
        KeptAlibiEntry = EmptyAlibiRecord();
    };
    if (BinState == anCancel1) {
        label = "CancelDSD_1: ";
        pdu = QByteArray("\x06\x00\x00\x00\x00", 5);
    } else if (BinState == anCancel2) {
        label = "CancelDSD_2: ";
        pdu = QByteArray("\x06\x00\x00\x00\x0B", 5);
    } else if (BinState == anSave1) {
        clearAlibi();
        label = "SaveDSD_1: ";
        pdu = QByteArray("\x06\x00\x00\x00\x00", 5);
    } else if (BinState == anSave2) {
        clearAlibi();
        label = "SaveDSD_2: ";
        pdu = QByteArray("\x06\x00\x00\x00\x04", 5);
    } else if (ZeroRequest) {
        ZeroRequest = false;
        label = "Zero_1: ";
        pdu = QByteArray("\x06\x00\x00\x00\x00", 5);
        BinState = anZero1;
    } else if (BinState == anZero2) {
        ZeroRequest = false;
        label = "Zero_2: ";
        pdu = QByteArray("\x06\x00\x00\x00\x01", 5);
    } else if (OutputsPending) {
        OutputsPending = false;
        quint8 mask = 0;
        for (int i = 0; i < 6; ++i)
            if (RequestedOutputs[i])
                mask |= static_cast<quint8>(1u << i);
        label = "WriteOut: ";
        pdu = QByteArray("\x10\x00\x03\x00\x02\x04\x00\x00\x00", 9);
        pdu.append(static_cast<char>(mask));
        BinState = anOutWrite;
    } else if (BinState == anOutRead) {
        label = "GetOut: ";
        pdu = QByteArray("\x03\x00\x03\x00\x02", 5);
    } else {
        label = "Read: ";
        pdu = QByteArray("\x03\x01\x00\x00\x0A", 5);
        BinState = anWeight;
    }
    const QByteArray frame = seqtools::ModbusRtuFrame(addr, pdu);
    WriteRawLog(QByteArray(label) + seqtools::SpacedChars(frame));
    SendBytes(frame);
    ResponseTimer->start();
}

// ---------------------------------------------------------------------------
// Code 34, Ostra display: two numbers for the main window, no weight. The
// parser never reports an answer, so the short response time-out keeps
// watching the line.
bool TScaleTrans::ReadOstraDisplayRecord()
{
    // A line end before index 25 cannot close a record: what stands up to it is
    // the tail of an earlier one, and the record begins after it.
    for (qsizetype lf = RxText.indexOf(LF); lf >= 0 && lf < 25; lf = RxText.indexOf(LF))
        RxText.remove(0, lf + 1);
    if (RxText.size() <= 25)
        return false;
    const qsizetype lf = RxText.indexOf(LF, 25);
    if (lf < 0)
        return false;
    const QByteArray rec = RxText.left(lf + 1);
    OstraDisplayA = 0;
    OstraDisplayB = 0;
    bool ok = false;
    int v = TrimCtl(Field(rec, 4, 3)).toInt(&ok);
    if (ok)
        OstraDisplayA = v;
    v = TrimCtl(Field(rec, 13, 9)).toInt(&ok);
    if (ok)
        OstraDisplayB = v;
    RxText.clear();
    if (TScaleHost *h = ScaleHost()) {
        h->NotifyDisplayNumbers(ScaleNo, OstraDisplayA, OstraDisplayB);
        h->NotifyScaleFrame();
    }
    return true;
}

bool TScaleTrans::ParseOstraDisplay(const QByteArray &Text)
{
    if (RxText.isEmpty())
        RxText = Text;
    else
        RxText.append(Text);
    ReadOstraDisplayRecord();
    // One record is well under a hundred characters; a line end that never
    // comes must not let the buffer grow.
    if (RxText.size() > 100)
        RxText = RxText.right(25);
    return false;
}
