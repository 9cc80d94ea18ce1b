#pragma once
// Small tools shared by the indicator parsers (text lines, status characters,
// plain weights, STX-ETX and start/end records, records collected up to LF,
// status-byte records): field access that never reads past the buffer,
// trimming, the usual "publish a number, follow its stability, run the tail"
// sequence, the record-locating rules those indicators need, the axle-list
// hand-over and the poll step of the indicators that are asked with one short
// command. Internal to scale/.

#include <QByteArray>
#include <QString>

#include <cmath>

#include "scale/ScaleHost.h"
#include "scale/ScaleTrans.h"

namespace parsetools {

constexpr char SOH = 0x01;
constexpr char STX = 0x02;
constexpr char ETX = 0x03;
constexpr char EOT = 0x04;
constexpr char ENQ = 0x05;
constexpr char LF = 0x0A;
constexpr char CR = 0x0D;

constexpr double kNoAxleValue = -10000.0;

inline const QString &Dashes()
{
    static const QString s = QStringLiteral(" - - - - - -     ");
    return s;
}
inline const QString &NoTransmission()
{
    static const QString s = QStringLiteral(" x x x    ");
    return s;
}

// Latin-1 characters of a field; a field past the end is cut short, never read beyond.
inline QString Field(const QByteArray &b, int Offset, int Length)
{
    if (Offset < 0 || Offset >= b.size())
        return QString();
    return QString::fromLatin1(b.mid(Offset, Length));
}

inline char At(const QByteArray &b, qsizetype i) { return (i >= 0 && i < b.size()) ? b.at(i) : char(0); }

inline char UpperAt(const QByteArray &b, qsizetype i)
{
    const char c = At(b, i);
    return (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c;
}

// Leading and trailing blanks and control characters removed.
inline QString TrimCtl(const QString &s)
{
    int a = 0, e = static_cast<int>(s.size());
    while (a < e && s.at(a).unicode() <= 0x20)
        ++a;
    while (e > a && s.at(e - 1).unicode() <= 0x20)
        --e;
    return s.mid(a, e - a);
}

// A field as Latin-1 text, trimmed; a field past the end is cut short.
inline QString TrimField(const QByteArray &b, qsizetype Offset, qsizetype Length)
{
    if (Offset < 0 || Offset >= b.size())
        return QString();
    return TrimCtl(QString::fromLatin1(b.mid(Offset, Length)));
}

// The weight field of the Cardinal stream record (and the records laid out
// like it): six digits with a floating decimal point that follows them when it
// is not embedded, seven characters in all. When the seventh is a digit or
// the point and the seven hold a point (or a comma) they are the weight;
// otherwise the six digits are.
inline QString PointedField(const QByteArray &b, qsizetype Offset)
{
    const char last = At(b, Offset + 6);
    const QString seven = TrimField(b, Offset, 7);
    if (((last >= '0' && last <= '9') || last == '.' || last == ',') &&
        (seven.contains(QLatin1Char('.')) || seven.contains(QLatin1Char(','))))
        return seven;
    return TrimField(b, Offset, 6);
}

// "Trimmed sign followed by the trimmed weight", separators made the station's.
inline QString SignedWeight(const QByteArray &b, qsizetype SignAt, qsizetype WeightAt, qsizetype WeightLen)
{
    return TScaleTrans::ReplaceSeparators(TrimField(b, SignAt, 1) + TrimField(b, WeightAt, WeightLen));
}

// A whole number as the indicators write it: optional sign, digits only.
inline bool ToInteger(const QString &Text, qint64 &Value)
{
    const QString t = TrimCtl(Text);
    qsizetype i = 0;
    if (i < t.size() && (t.at(i) == QLatin1Char('-') || t.at(i) == QLatin1Char('+')))
        ++i;
    if (i >= t.size() || t.size() - i > 15)
        return false;
    for (qsizetype k = i; k < t.size(); ++k)
        if (!t.at(k).isDigit() || t.at(k).unicode() > '9')
            return false;
    bool ok = false;
    Value = t.toLongLong(&ok);
    return ok;
}

inline bool Upper(char c, char Letter) { return c == Letter || c == Letter + ('a' - 'A'); }

// Halves go to the even neighbour, as the indicators' own rounding does.
inline double RoundEven(double v) { return std::nearbyint(v); }
inline qint64 RoundEvenInt(double v) { return static_cast<qint64>(RoundEven(v)); }

inline void ClearPair(TScaleTrans &t)
{
    t.LastWeight = 0;
    t.LastWeightChange = 0;
}

// The confirmed-weighing tail of one decoded value.
inline void Tail(TScaleTrans &t, double Value, bool Gross, bool Stable, bool AutoZero)
{
    TScaleTrans::TTailArgs a;
    a.Value = Value;
    a.IsGross = Gross;
    a.Stable = Stable;
    a.StampZeroAuto = AutoZero;
    a.AutoZero = AutoZero;
    t.ConfirmTail(a);
}

// The chunk handed over by a receive event as bytes with its last index.
inline QByteArray Chunk(const QByteArray &Bytes, int HighIndex)
{
    if (HighIndex < 0)
        return QByteArray();
    return Bytes.left(HighIndex + 1);
}

// A good reading: published in the shortest form, the software-stability pair
// followed when Track, the tail run with the value. A text that is no number
// publishes nothing and (when Track) zeroes the pair. Returns whether it was a number.
template <class TMakeTail>
bool PublishNumber(TScaleTrans &t, const QString &Text, bool Track, TMakeTail MakeTail)
{
    double v = 0;
    if (!TScaleTrans::ToNumber(Text, v)) {
        if (Track)
            ClearPair(t);
        return false;
    }
    t.PublishGood(TScaleTrans::FloatText(v));
    if (Track)
        t.TrackStability(v);
    TScaleTrans::TTailArgs a = MakeTail();
    a.Value = v;
    t.ConfirmTail(a);
    return true;
}

// Counted stability: LastWeightChange counts equal readings in a row.
inline void CountStability(TScaleTrans &t, double Value)
{
    if (Value != t.LastWeight) {
        t.LastWeight = Value;
        t.LastWeightChange = 0;
    } else if (++t.LastWeightChange > 10000) {
        t.LastWeightChange = 0;
    }
}

// Whether the character at i of the buffer would go on a number (a digit, a
// point or a comma): a weight field followed by one runs past its end.
inline bool ContinuesNumber(const QByteArray &b, qsizetype i)
{
    const char c = At(b, i);
    return (c >= '0' && c <= '9') || c == '.' || c == ',';
}

// Whether a line in the buffer (up to and with its LF) is longer than Len
// characters: a damaged record lengthened by a run of digits, or a record glued
// to noise in front of it.
inline bool HoldsLongerLine(const QByteArray &b, qsizetype Len)
{
    qsizetype from = 0;
    for (qsizetype lf = b.indexOf(LF); lf >= 0; lf = b.indexOf(LF, from)) {
        if (lf + 1 - from > Len)
            return true;
        from = lf + 1;
    }
    return false;
}

// Whether a record that starts at From in the buffer starts a line: at the
// buffer's start or right behind the line end before it. A record window that
// ends at a line end but starts inside a line is the tail of a longer line (a
// damaged record, lengthened by a run of digits or glued to noise), no record.
inline bool AtLineStart(const QByteArray &b, qsizetype From)
{
    return From == 0 || (From > 0 && From <= b.size() && b.at(From - 1) == LF);
}

// What a line records' buffer holds while it skips the rest of a line whose start
// it dropped: one byte no record begins with. Whatever empties the buffer (a poll, a
// new link) ends the skipping with it.
constexpr char kSkippingLine = '\0';

// Empties a line records' buffer. When it stops inside a line (no line end at its
// end), the rest of that line is the tail of a damaged record (lengthened by a run
// of digits) or of noise, and is skipped as it comes (SkipOverrunLine), so that the
// tail is never taken for a record of its own.
inline void DropInsideLine(QByteArray &b)
{
    const bool inside = !b.isEmpty() && !b.endsWith(LF);
    b.clear();
    if (inside)
        b.append(kSkippingLine);
}

// The rest of a line whose start was dropped (DropInsideLine) is skipped up to and
// with its line end: true while that end has not come.
inline bool SkipOverrunLine(QByteArray &b)
{
    if (b.isEmpty() || b.at(0) != kSkippingLine)
        return false;
    const qsizetype lf = b.indexOf(LF);
    if (lf < 0) {
        b.truncate(1);
        return true;
    }
    b.remove(0, lf + 1);
    return false;
}

// Fixed-length records. While the buffer holds at most one record's length it
// is judged as it stands. Once it has grown past one record (reads that do not
// line up with the records, noise), the newest whole record in it is taken, or
// only what may begin the next record is kept (from the last Start byte, or
// after the last End byte), so the stream is read again from the next record
// on instead of being lost until the buffer happens to line up.
// On success Rec is the record and the buffer keeps what followed it.
template <class TIsRecord>
bool LocateFixed(QByteArray &b, int Len, TIsRecord IsRecord, char Start, char End, QByteArray &Rec)
{
    if (b.size() <= Len) {
        if (b.size() != Len || !IsRecord(b.constData()))
            return false;
        Rec = b;
        b.clear();
        return true;
    }
    for (qsizetype p = b.size() - Len; p >= 0; --p)
        if (IsRecord(b.constData() + p)) {
            Rec = b.mid(p, Len);
            b = b.mid(p + Len);
            if (b.size() >= Len) // no record behind the newest: nothing to keep
                b.clear();
            return true;
        }
    qsizetype from = -1;
    if (Start) {
        const qsizetype s = b.lastIndexOf(Start);
        if (s >= 0 && b.size() - s < Len)
            from = s;
    } else {
        const qsizetype e = b.lastIndexOf(End);
        if (e >= 0 && b.size() - e - 1 < Len)
            from = e + 1;
    }
    if (from >= 0)
        b = b.mid(from);
    else
        b.clear();
    return false;
}

// Start .. End records of one length: every Start byte is a candidate start;
// at each End byte met after a candidate, the record is the Len bytes ending
// there when they begin with Start. A pair that encloses another length is
// passed over (dropped), so one bad frame never hides the records behind it.
// On success the buffer is reduced to the record.
inline bool LocateStartEnd(QByteArray &b, char Start, char End, int Len)
{
    qsizetype cand = -1, dropTo = 0;
    for (qsizetype i = 0; i < b.size(); ++i) {
        const char c = b.at(i);
        if (c == Start) {
            cand = i;
        } else if (c == End && cand >= 0) {
            const qsizetype from = i - Len + 1;
            if (from >= dropTo && b.at(from) == Start) {
                b = b.mid(from, Len);
                return true;
            }
            cand = -1;
            dropTo = i + 1;
        }
    }
    if (dropTo > 0)
        b.remove(0, dropTo);
    return false;
}

// As LocateStartEnd, but the record is handed out in Rec and the buffer keeps
// only what followed it: a window that is then rejected is gone, and the
// characters behind a record are never lost.
inline bool TakeStartEnd(QByteArray &b, char Start, char End, int Len, QByteArray &Rec)
{
    qsizetype cand = -1, dropTo = 0;
    for (qsizetype i = 0; i < b.size(); ++i) {
        const char c = b.at(i);
        if (c == Start) {
            cand = i;
        } else if (c == End && cand >= 0) {
            const qsizetype from = i - Len + 1;
            if (from >= dropTo && b.at(from) == Start) {
                Rec = b.mid(from, Len);
                b.remove(0, i + 1);
                return true;
            }
            cand = -1;
            dropTo = i + 1;
        }
    }
    if (dropTo > 0)
        b.remove(0, dropTo);
    return false;
}

// The Len characters that end with the character at index EndIdx (none when
// fewer stand before it).
inline bool Ending(const QByteArray &b, qsizetype EndIdx, int Len, QByteArray &Out)
{
    if (EndIdx < 0 || EndIdx - Len + 1 < 0)
        return false;
    Out = b.mid(EndIdx - Len + 1, Len);
    return true;
}

// As Ending, but an index past the buffer finds nothing.
inline bool EndingAt(const QByteArray &b, qsizetype EndIdx, int Len, QByteArray &Out)
{
    return EndIdx < b.size() && Ending(b, EndIdx, Len, Out);
}

// The decimal position of the Toledo-style status word (status word A of the
// STX, SWA, SWB, SWC records, status B of the Rinstrum print record), bits
// 0-2: 0 XXXX00, 1 XXXXX0 and 2 XXXXXX leave the six weight digits as they
// are (the dummy zeros are sent in the field), 3 XXXXX.X ... 7 X.XXXXX place
// the point one to five digits from the right. A field that already holds a
// point, or anything but digits after an optional sign, is left as it is.
// Every record of this family takes its decimals from here.
inline int ToledoDecimals(quint8 PositionWord)
{
    const int code = PositionWord & 0x07;
    return code >= 3 ? code - 2 : 0;
}

inline QString WithDecimalPoint(const QString &Digits, quint8 PositionWord)
{
    const int decimals = ToledoDecimals(PositionWord);
    if (decimals == 0 || Digits.contains(QLatin1Char('.')) || Digits.contains(QLatin1Char(',')))
        return Digits;
    QString t = Digits.trimmed();
    QString sign;
    if (!t.isEmpty() && (t.at(0) == QLatin1Char('-') || t.at(0) == QLatin1Char('+'))) {
        sign = t.left(1);
        t.remove(0, 1);
    }
    if (t.isEmpty())
        return Digits;
    for (QChar c : t)
        if (!c.isDigit() || c.unicode() > '9')
            return Digits;
    t = t.rightJustified(decimals + 1, QLatin1Char('0'));
    return sign + t.left(t.size() - decimals) + QLatin1Char('.') + t.right(decimals);
}

// The three status words of the Toledo continuous record STX, SWA, SWB, SWC,
// six weight digits, six tare digits, CR (and a check byte): SWA carries the
// decimal position (bits 0-2) and the increment size (bits 3-4), with bit 5
// or bit 6 set (the makers that send this record differ there); SWB net
// (bit 0), negative (1), out of range (2) and motion (3); SWC always has bit 5
// set and bit 6 clear. Bit 7 is the parity bit of a 7-bit line and is not read.
struct TToledoWords
{
    quint8 A = 0;
    bool Net = false;
    bool Negative = false;
    bool OutOfRange = false;
    bool Motion = false;
};

// Whether the record's offsets 1 to 3 are status words of this format (bytes
// that break the fixed bits are no status words).
inline bool ReadToledoWords(const QByteArray &Rec, TToledoWords &W)
{
    if (Rec.size() < 4)
        return false;
    const quint8 a = static_cast<quint8>(Rec.at(1)) & 0x7F;
    const quint8 b = static_cast<quint8>(Rec.at(2)) & 0x7F;
    const quint8 c = static_cast<quint8>(Rec.at(3)) & 0x7F;
    if ((a & 0x60) == 0 || (c & 0x60) != 0x20)
        return false;
    W.A = a;
    W.Net = b & 0x01;
    W.Negative = b & 0x02;
    W.OutOfRange = b & 0x04;
    W.Motion = b & 0x08;
    return true;
}

// The weight text of such a record: the six digits at offset 4 with the
// point SWA places and the sign of SWB, separators made the station's.
inline QString ToledoWeight(const QByteArray &Rec, const TToledoWords &W)
{
    QString w = TScaleTrans::ReplaceSeparators(WithDecimalPoint(TrimField(Rec, 4, 6), W.A));
    if (W.Negative && !w.isEmpty())
        w.prepend(QLatin1Char('-'));
    return w;
}

inline bool HasRangeMarks(const QByteArray &b)
{
    return b.contains("====") || b.contains("&&&&") || b.contains("::::");
}


// While the buffer is empty: the chunk from its first Start byte up to and
// including the first End byte after it (no Start: nothing is stored). While it
// holds something: the whole chunk is appended.
inline void CollectFrom(QByteArray &Buffer, const QByteArray &Chunk, char Start, char End)
{
    if (!Buffer.isEmpty()) {
        Buffer.append(Chunk);
        return;
    }
    const qsizetype s = Chunk.indexOf(Start);
    if (s < 0)
        return;
    const qsizetype e = Chunk.indexOf(End, s + 1);
    Buffer = e < 0 ? Chunk.mid(s) : Chunk.mid(s, e - s + 1);
}

// Hands a non-empty axle list to the host; true when it was handed over.
inline bool HandOverAxles(TScaleTrans &t, TAxleDataList &List)
{
    if (List.empty())
        return false;
    if (TScaleHost *h = ScaleHost())
        h->HandleAxleData(t.ScaleNo, std::move(List), QString(), QString());
    List.clear();
    return true;
}

inline void AddAxle(TScaleTrans &t, TAxleDataList &List, double Mass, const QString &Text)
{
    auto item = std::make_unique<TAxleDataItem>();
    item->Number = static_cast<int>(List.size()) + 1;
    item->Mass = Mass;
    item->SampleTime = t.ElapsedMs();
    item->Text = Text;
    List.push_back(std::move(item));
}

inline bool AxleDataExpected(const TScaleTrans &t)
{
    TScaleHost *h = ScaleHost();
    return h && h->IsAxleDataExpected(t.ScaleNo);
}

// Before a poll is sent: whether the link is up. A link that is down only
// keeps the answer watch running, so that a port or socket that is gone is
// reopened and reported; the caller sends nothing.
inline bool PollLinkUp(TScaleTrans &t)
{
    if (t.IsLinkUp())
        return true;
    if (!t.ResponseTimer->isActive())
        t.ResponseTimer->start();
    return false;
}

// The poll step of an indicator asked with one command: empties the buffer,
// sends the zero command when one is pending (its step value), else the
// request (its step value), and waits for the answer. A link that is down
// keeps the zero pending and only keeps the watch running.
template <class TSetStep>
void AskOnce(TScaleTrans &t, const QByteArray &Request, const QByteArray &Zero, TSetStep SetStep, bool EmptyBuffer = true)
{
    if (EmptyBuffer) {
        t.RxText.clear();
        t.RxBytes.clear();
    }
    if (!PollLinkUp(t))
        return;
    if (t.ZeroRequest && !Zero.isEmpty()) {
        t.ZeroRequest = false;
        SetStep(true);
        t.SendBytes(Zero);
    } else {
        SetStep(false);
        if (!Request.isEmpty())
            t.SendBytes(Request);
    }
    t.ResponseTimer->start();
}

} // namespace parsetools
