#pragma once
// Small tools shared by the parsers of the text-line, status-character,
// plain-weight and STX-ETX record families: field access, trimming, the usual
// "publish a number, follow its stability, run the tail" sequence and the
// record-locating rules those indicators need. Internal to scale/.

#include <QByteArray>
#include <QString>

#include <cmath>

#include "scale/ScaleTrans.h"

namespace parsetools {

constexpr char STX = 0x02;
constexpr char ETX = 0x03;
constexpr char EOT = 0x04;
constexpr char ENQ = 0x05;
constexpr char LF = 0x0A;
constexpr char CR = 0x0D;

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

inline char At(const QByteArray &b, int i) { return (i >= 0 && i < b.size()) ? b.at(i) : char(0); }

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

inline bool Upper(char c, char Letter) { return c == Letter || c == Letter + ('a' - 'A'); }

// Halves go to the even neighbour, as the indicators' own rounding does.
inline double RoundEven(double v) { return std::nearbyint(v); }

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
        if (Track) {
            t.LastWeight = 0;
            t.LastWeightChange = 0;
        }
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

// The Len characters that end with the character at index EndIdx (none when
// fewer stand before it).
inline bool Ending(const QByteArray &b, qsizetype EndIdx, int Len, QByteArray &Out)
{
    if (EndIdx < 0 || EndIdx - Len + 1 < 0)
        return false;
    Out = b.mid(EndIdx - Len + 1, Len);
    return true;
}

inline bool HasRangeMarks(const QByteArray &b)
{
    return b.contains("====") || b.contains("&&&&") || b.contains("::::");
}

} // namespace parsetools
