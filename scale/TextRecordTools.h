#pragma once
// Small tools of the text-record parsers (CR LF lines, start/end character
// records, records collected up to LF, status-byte records): field access that
// never reads past the buffer, trimming, the common publish-and-tail sequence,
// the axle-list hand-over and the poll step of the indicators that are asked
// with one short command. Internal to scale/.

#include <QByteArray>
#include <QString>

#include <cmath>

#include "scale/ScaleHost.h"
#include "scale/ScaleTrans.h"

namespace textrec {

constexpr char SOH = 0x01;
constexpr char STX = 0x02;
constexpr char ETX = 0x03;
constexpr char ENQ = 0x05;
constexpr char LF = 0x0A;
constexpr char CR = 0x0D;

constexpr double kNoAxleValue = -10000.0;

inline char At(const QByteArray &b, qsizetype i) { return (i >= 0 && i < b.size()) ? b.at(i) : char(0); }

inline char UpperAt(const QByteArray &b, qsizetype i)
{
    const char c = At(b, i);
    return (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c;
}

// Leading and trailing characters with codes up to 32 removed.
inline QString Trim(const QString &s)
{
    qsizetype a = 0, e = s.size();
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
    return Trim(QString::fromLatin1(b.mid(Offset, Length)));
}

// "Trimmed sign followed by the trimmed weight", separators made the station's.
inline QString SignedWeight(const QByteArray &b, qsizetype SignAt, qsizetype WeightAt, qsizetype WeightLen)
{
    return TScaleTrans::ReplaceSeparators(TrimField(b, SignAt, 1) + TrimField(b, WeightAt, WeightLen));
}

// A whole number as the indicators write it: optional sign, digits only.
inline bool ToInteger(const QString &Text, qint64 &Value)
{
    const QString t = Trim(Text);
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

// Halves go to the even neighbour, as the indicators round.
inline qint64 RoundEvenInt(double v) { return static_cast<qint64>(std::nearbyint(v)); }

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

// The Len characters that end at index EndIdx (inclusive); false when fewer stand there.
inline bool EndingAt(const QByteArray &b, qsizetype EndIdx, qsizetype Len, QByteArray &Out)
{
    if (EndIdx < 0 || EndIdx >= b.size() || EndIdx - Len + 1 < 0)
        return false;
    Out = b.mid(EndIdx - Len + 1, Len);
    return true;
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
    if (!t.IsLinkUp()) {
        if (!t.ResponseTimer->isActive())
            t.ResponseTimer->start();
        return;
    }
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

} // namespace textrec
