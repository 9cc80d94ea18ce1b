// Indicators whose records carry their state in one status byte (or two), read
// bit by bit. Each parser appends the chunk to its buffer, cuts a record out,
// decodes it, publishes and runs the confirmed-weighing tail.

#include <algorithm>
#include <cmath>

#include "scale/ParserTools.h"
#include "scale/ScaleTrans.h"

namespace {
constexpr char STX = 0x02;
constexpr char SOH = 0x01;
constexpr char CR = 0x0D;
constexpr char LF = 0x0A;

QString Chars(const QByteArray &b, int Offset, int Length) { return QString::fromLatin1(b.mid(Offset, Length)); }

quint8 ByteAt(const QByteArray &b, int i) { return static_cast<quint8>(b.at(i)); }

// The record of codes 68 and 69: 18 bytes from an STX, CR at offset 16. An
// STX whose offset 16 is no CR begins no record (a cut or damaged one): the
// next STX is tried, so such a record never holds up the ones behind it.
bool LocateStxCr16(QByteArray &Buffer)
{
    for (qsizetype s = Buffer.indexOf(STX); s >= 0; s = Buffer.indexOf(STX, s + 1)) {
        if (Buffer.size() - s < 18) {
            Buffer.remove(0, s); // wait for the rest of this one
            return false;
        }
        if (Buffer.at(s + 16) == CR) {
            Buffer = Buffer.mid(s, 18);
            return true;
        }
    }
    return false;
}

// "$ ... CR" / "SOH ... LF": every start byte is the candidate start, the
// first end byte met after a start closes the pair. A pair of one of the
// lengths is the record: it is taken out and what follows it stays. A pair of
// another length is dropped with its end byte, so a damaged record never holds
// up the ones behind it; without a pair only what follows the newest start
// byte can still become a record.
bool TakeStartEndPair(QByteArray &Buffer, char Start, char End, std::initializer_list<int> Lengths, QByteArray &Rec)
{
    for (;;) {
        int start = -1, end = -1;
        for (int i = 0; i < Buffer.size(); ++i) {
            const char c = Buffer.at(i);
            if (c == Start) {
                start = i;
            } else if (c == End && start >= 0) {
                end = i;
                break;
            }
        }
        if (end < 0) {
            if (start > 0)
                Buffer.remove(0, start);
            else if (start < 0)
                Buffer.clear();
            return false;
        }
        const int len = end - start + 1;
        for (int l : Lengths)
            if (len == l) {
                Rec = Buffer.mid(start, len);
                Buffer.remove(0, end + 1);
                return true;
            }
        Buffer.remove(0, end + 1);
    }
}

// No record yet: a buffer grown past Max bytes is noise and goes. Always false,
// the parser's "nothing handled".
bool DropIfOver(QByteArray &Buffer, int Max)
{
    if (Buffer.size() > Max)
        Buffer.clear();
    return false;
}

// The first LF with at least Before bytes in front of it; -1 when none.
int FirstLfWith(const QByteArray &Buffer, int Before)
{
    for (int i = Before; i < Buffer.size(); ++i)
        if (Buffer.at(i) == LF)
            return i;
    return -1;
}

// Records of Len bytes that end with LF: the bytes before the first LF that has a
// whole record in front of it. A candidate IsRecord rejects is dropped with its LF,
// or the same LF would be found again on every read and the parser would never
// read another weight. On success the buffer is emptied.
template <class TIsRecord>
bool TakeLfRecord(QByteArray &Buffer, int Len, int Max, TIsRecord IsRecord, QByteArray &Rec)
{
    const int lf = FirstLfWith(Buffer, Len - 1);
    if (lf < 0)
        return DropIfOver(Buffer, Max);
    Rec = Buffer.mid(lf - (Len - 1), Len);
    if (!IsRecord(Rec)) {
        Buffer = Buffer.mid(lf + 1);
        return DropIfOver(Buffer, Max);
    }
    Buffer.clear();
    return true;
}

TScaleTrans::TTailArgs Tail(bool Stable, bool IsGross = true)
{
    TScaleTrans::TTailArgs t;
    t.IsGross = IsGross;
    t.Stable = Stable;
    return t;
}
} // namespace

// Code 68: STX, 4 bytes, 5 weight characters, 6 bytes, CR, 1 byte; or the
// Toledo continuous record it stands in for: STX, status words A, B and C, six
// weight digits, six tare digits, CR, check byte. When offsets 1-3 are status
// words of that format, the sign, decimal position, range, net and motion are
// theirs and the weight is all six digits.
bool TScaleTrans::ParseVishayVT200(const QByteArray &Text)
{
    RxText.append(Text);
    if (!LocateStxCr16(RxText))
        return DropIfOver(RxText, 50);
    const QByteArray rec = RxText;
    RxText.clear();
    parsetools::TToledoWords st;
    const bool toledo = parsetools::ReadToledoWords(rec, st);
    if (toledo && st.OutOfRange) {
        PublishOutOfRange();
        return true;
    }
    QString w = toledo ? parsetools::ToledoWeight(rec, st) : StripLeadingZeros(Chars(rec, 5, 5).trimmed());
    w = ReplaceSeparators(w).trimmed();
    if (w.isEmpty() || w == QLatin1String("-"))
        w = QStringLiteral("0");
    double v = 0;
    if (!ToNumber(w, v)) {
        // This indicator fills the weight field with letters when it is out of range.
        PublishOutOfRange();
        return true;
    }
    PublishGood(FloatText(v));
    TrackStability(v);
    TTailArgs t;
    t.Value = v;
    t.IsGross = !st.Net;
    t.Stable = !st.Motion && SettledFor(3000, false);
    ConfirmTail(t);
    return true;
}

// Code 69: STX, status A, status B, 1 byte, 6 weight characters, 6 bytes, CR, 1 byte.
bool TScaleTrans::ParseDiniArgeoPrint(const QByteArray &Text)
{
    RxText.append(Text);
    if (!LocateStxCr16(RxText))
        return DropIfOver(RxText, 50);
    const auto b = ByteToBits(ByteAt(RxText, 2));
    QString w = ReplaceSeparators(parsetools::WithDecimalPoint(Chars(RxText, 4, 6).trimmed(), ByteAt(RxText, 1))).trimmed();
    if (w.isEmpty())
        w = QStringLiteral("0");
    RxText.clear();
    if (b[2]) {
        PublishOutOfRange();
        return true;
    }
    double v = 0;
    if (ToNumber(w, v)) {
        if (v > 0 && b[1])
            v = -v;
        PublishGood(FloatText(v));
        TrackStability(v);
        TTailArgs t;
        t.Value = v;
        t.IsGross = !b[0];
        t.Stable = !b[3] && SettledFor(3000, false);
        ConfirmTail(t);
    } else {
        LastWeight = 0;
        LastWeightChange = 0;
    }
    return true;
}

// Code 15: STX, 1 byte, status, 1 byte, 6 weight characters, 6 bytes, CR (17 bytes).
bool TScaleTrans::ParseRinstrumAuto(const QByteArray &Bytes, int HighIndex)
{
    const QByteArray chunk = Bytes.left(HighIndex + 1);
    if (RxBytes.isEmpty()) {
        const int stx = static_cast<int>(chunk.indexOf(STX));
        if (stx < 0)
            return false;
        RxBytes = chunk.mid(stx);
    } else {
        RxBytes.append(chunk);
    }
    if (RxBytes.size() > 17) {
        // Records split across reads: the stream is resynchronised on the last
        // complete STX..CR record, or on the start of the next one, instead of
        // being dropped for good.
        int found = -1;
        for (int s = static_cast<int>(RxBytes.lastIndexOf(STX)); s >= 0;
             s = s > 0 ? static_cast<int>(RxBytes.lastIndexOf(STX, s - 1)) : -1) {
            if (s + 16 < RxBytes.size() && RxBytes.at(s + 16) == CR) {
                found = s;
                break;
            }
        }
        if (found >= 0) {
            RxBytes = RxBytes.mid(found, 17);
        } else {
            const int last = static_cast<int>(RxBytes.lastIndexOf(STX));
            if (last >= 0 && RxBytes.size() - last < 17)
                RxBytes = RxBytes.mid(last);
            else
                RxBytes.clear();
            return false;
        }
    }
    if (RxBytes.size() != 17 || RxBytes.at(16) != CR)
        return false;
    const auto b = ByteToBits(ByteAt(RxBytes, 2));
    QString w = ReplaceSeparators(parsetools::WithDecimalPoint(Chars(RxBytes, 4, 6).trimmed(), ByteAt(RxBytes, 1)));
    RxBytes.clear();
    if (b[2]) {
        PublishOutOfRange();
        return true;
    }
    if (b[1])
        w.prepend(QLatin1Char('-'));
    parsetools::PublishNumber(*this, w, false, [&] { return Tail(!b[3], !b[0]); });
    return true;
}

// Code 65: the 17 characters ending at the last CR: STX, status A, status B,
// 1 byte, 6 weight characters, 6 bytes, CR.
bool TScaleTrans::ParseRiceLake480Weightronix(const QByteArray &Text)
{
    RxText.append(Text);
    const int cr = static_cast<int>(RxText.lastIndexOf(CR));
    if (cr < 16 || RxText.at(cr - 16) != STX)
        return DropIfOver(RxText, 50);
    const QByteArray rec = RxText.mid(cr - 16, 17);
    RxText.clear();
    const auto b = ByteToBits(ByteAt(rec, 2));
    if (b[2]) {
        PublishOutOfRange();
        return true;
    }
    QString w = ReplaceSeparators(parsetools::WithDecimalPoint(Chars(rec, 4, 6).trimmed(), ByteAt(rec, 1)));
    if (b[1])
        w.prepend(QLatin1Char('-'));
    parsetools::PublishNumber(*this, w, true, [&] { return Tail(!b[3] && SettledFor(3000, false), !b[0]); });
    return true;
}

// Code 6: status, sign, 6 weight digits, CR (9 bytes).
bool TScaleTrans::ParseHbmWE2110(const QByteArray &Bytes, int HighIndex)
{
    RxBytes.append(Bytes.left(HighIndex + 1));
    if (RxBytes.size() > 9) {
        // Resynchronise on the last CR: the 9 bytes ending with it are the newest
        // record, what follows it is the start of the next one.
        const int cr = static_cast<int>(RxBytes.lastIndexOf(CR));
        if (cr >= 8) {
            const QByteArray tail = RxBytes.mid(cr + 1);
            const QByteArray rec = RxBytes.mid(cr - 8, 9);
            RxBytes = rec;
            if (!tail.isEmpty()) {
                // Handle the record now and keep the start of the next.
                const bool ok = ParseHbmWE2110(QByteArray(), -1);
                RxBytes = tail.size() < 9 ? tail : QByteArray();
                return ok;
            }
        } else {
            RxBytes = (cr >= 0 && RxBytes.size() - cr - 1 < 9) ? RxBytes.mid(cr + 1) : QByteArray();
            return false;
        }
    }
    if (RxBytes.size() != 9 || RxBytes.at(8) != CR)
        return false;
    const auto b = ByteToBits(ByteAt(RxBytes, 0));
    const bool negative = RxBytes.at(1) == '-';
    QString digits = Chars(RxBytes, 2, 6);
    RxBytes.clear();
    if (b[3]) {
        PublishOutOfRange();
        return true;
    }
    QString w = digits == QLatin1String("000000") ? QStringLiteral("0") : StripLeadingZeros(digits);
    if (negative)
        w.prepend(QLatin1Char('-'));
    parsetools::PublishNumber(*this, w, false, [&] { return Tail(b[4], !b[1]); });
    return true;
}

// Code 41: "$", status, 5 weight characters, CR (8 bytes).
bool TScaleTrans::ParseCasNT570A(const QByteArray &Bytes, int HighIndex)
{
    RxBytes.append(Bytes.left(HighIndex + 1));
    QByteArray rec;
    const bool found = TakeStartEndPair(RxBytes, '$', CR, {8}, rec);
    DropIfOver(RxBytes, 20);
    if (!found)
        return false;
    const auto b = ByteToBits(ByteAt(rec, 1));
    QString w = Chars(rec, 2, 5).trimmed();
    if (b[1])
        w.prepend(QLatin1Char('-'));
    parsetools::PublishNumber(*this, w, true, [&] { return Tail(SettledFor(3000, true)); });
    return true;
}

namespace {
// The status characters of the BILANCIAI extended string are hexadecimal
// digits, four signals each ("A" is 1010); a character that is no hexadecimal
// digit is read by its own low bits.
quint8 HexSignals(char c)
{
    if (c >= '0' && c <= '9')
        return static_cast<quint8>(c - '0');
    if (c >= 'A' && c <= 'F')
        return static_cast<quint8>(c - 'A' + 10);
    if (c >= 'a' && c <= 'f')
        return static_cast<quint8>(c - 'a' + 10);
    return static_cast<quint8>(c) & 0x0F;
}
} // namespace

// Code 39: "$", 10 weight characters, 13 bytes, status s1 to s4, CR, LF (30
// bytes). s2 (offset 25): bit 1 stable, bit 2 overload; s3 (26): bit 0 tare
// entered (the weight is net), bit 2 weight not valid; s4 (27): bit 1
// converter fault.
bool TScaleTrans::ParseBilanciaiCB(const QByteArray &Bytes, int HighIndex)
{
    RxBytes.append(Bytes.left(HighIndex + 1));
    QByteArray rec;
    if (!TakeLfRecord(RxBytes, 30, 65, [](const QByteArray &r) { return r.at(0) == '$'; }, rec))
        return false;
    const quint8 s2 = HexSignals(rec.at(25));
    const quint8 s3 = HexSignals(rec.at(26));
    const quint8 s4 = HexSignals(rec.at(27));
    if ((s2 & 0x04) || (s3 & 0x04) || (s4 & 0x02)) {
        // Overload, a weight the indicator marks not valid, or a converter fault.
        PublishOutOfRange();
        return true;
    }
    const QString w = Chars(rec, 1, 10).trimmed();
    double v = 0;
    if (ToNumber(ReplaceSeparators(w), v)) {
        // This indicator's own text is shown, not a reformatted number.
        PublishGood(w);
        TTailArgs t;
        t.Value = v;
        t.IsGross = !(s3 & 0x01);
        t.Stable = s2 & 0x02;
        ConfirmTail(t);
    }
    return true;
}

// Code 37: sign, 7 weight digits, 6 bytes, status, CR, LF (17 bytes).
bool TScaleTrans::ParsePfisterDWT410(const QByteArray &Bytes, int HighIndex)
{
    RxBytes.append(Bytes.left(HighIndex + 1));
    QByteArray rec;
    if (!TakeLfRecord(RxBytes, 17, 40, [](const QByteArray &r) { return r.at(15) == CR; }, rec))
        return false;
    // The status is a three-digit decimal sum: 001 overload, 002 standstill,
    // 004 gross. A record with a single status byte there instead (blanks
    // before it) tells only the overload, in bit 0; its weight counts as gross
    // and its stability is judged from the weight alone.
    const QByteArray field = rec.mid(12, 3);
    const bool isSum = std::all_of(field.begin(), field.end(), [](char c) { return c >= '0' && c <= '9'; });
    const int status = isSum ? field.toInt() : (ByteAt(rec, 14) & 0x01) | 0x06;
    if (status & 1) {
        PublishOutOfRange();
        return true;
    }
    const bool standstill = (status & 2) != 0;
    const bool gross = (status & 4) != 0;
    const QString digits = Chars(rec, 1, 7);
    QString w = digits == QLatin1String("0000000") ? QStringLiteral("0") : StripLeadingZeros(digits);
    w.prepend(Chars(rec, 0, 1).trimmed());
    double v = 0;
    if (ToNumber(w, v)) {
        PublishGood(FloatText(v));
        // Stability follows the whole kilograms: the last digit's flicker is no motion.
        TrackStability(std::nearbyint(v));
        TTailArgs t;
        t.Value = v;
        t.IsGross = gross;
        t.Stable = standstill && SettledFor(3000, true);
        t.StampZeroAuto = true;
        t.AutoZero = true;
        ConfirmTail(t);
    }
    return true;
}

// Code 33: SOH ... LF, 60 or 62 bytes; status bytes 8 and 9, weight digits 14..19.
bool TScaleTrans::ParseOstraEpd1(const QByteArray &Bytes, int HighIndex)
{
    RxBytes.append(Bytes.left(HighIndex + 1));
    QByteArray rec;
    const bool found = TakeStartEndPair(RxBytes, SOH, LF, {60, 62}, rec);
    DropIfOver(RxBytes, 120);
    if (!found)
        return false;
    const auto s8 = ByteToBits(ByteAt(rec, 8));
    const auto s9 = ByteToBits(ByteAt(rec, 9));
    if (s8[0] && (s9[0] || s9[1])) {
        PublishOutOfRange();
        return true;
    }
    QString w = StripLeadingZeros(Chars(rec, 14, 5)) + Chars(rec, 19, 1);
    if (s9[2])
        w.prepend(QLatin1Char('-'));
    bool isInt = false;
    const qlonglong n = w.toLongLong(&isInt);
    if (isInt && !w.contains(QLatin1Char('+')) && !w.contains(QLatin1Char(' '))) {
        PublishGood(w);
        TTailArgs t;
        t.Value = static_cast<double>(n);
        t.Stable = s8[1];
        ConfirmTail(t);
    }
    return true;
}

// Code 37's request step: the indicator streams once told to; a pending zero
// stops the stream, zeroes and restarts it.
void TScaleTrans::StepPfister()
{
    RxBytes.clear();
    if (!parsetools::PollLinkUp(*this))
        return;
    if (ZeroRequest) {
        ZeroRequest = false;
        PfisterState = 4;
        SendBytes(QByteArray("\x02S01;STP;CDL;MSV?,0;\x03"));
    } else if (PfisterState == 1) {
        SendBytes(QByteArray("\x02S01;COF9;MSV?,0;\x03"));
    }
    ResponseTimer->start();
}

void TScaleTrans::OpenedPfister() { PfisterState = 1; }
