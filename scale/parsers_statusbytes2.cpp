// Indicators whose records carry their state in status bytes read bit by bit:
// the 17-byte STX record with status bytes A and B (DINI ARGEO 3590, SCHENCK
// DTA), the Cardinal STX .. CR record with one status byte and the Precia
// Molen SOH .. ETX record of variable length.

#include "scale/ParserTools.h"

using namespace parsetools;

namespace {
quint8 ByteAt(const QByteArray &b, qsizetype i) { return static_cast<quint8>(At(b, i)); }

QString ReplaceFirstSeparators(QString Text)
{
    const QChar sep = FormatSettings().DecimalSeparator;
    qsizetype i = Text.indexOf(QLatin1Char('.'));
    if (i >= 0)
        Text[i] = sep;
    i = Text.indexOf(QLatin1Char(','));
    if (i >= 0)
        Text[i] = sep;
    return Text;
}
} // namespace

TScaleTrans::TStatusABRecord TScaleTrans::DecodeStatusAB(const QByteArray &Record)
{
    TStatusABRecord r;
    const auto b = ByteToBits(ByteAt(Record, 2));
    // Status A's bits 0-2 are the decimal position of the Toledo status word
    // (3 = one decimal ... 7 = five), read by the one routine of that family.
    r.Weight = TrimField(Record, 4, 6);
    const QString placed = WithDecimalPoint(r.Weight, ByteAt(Record, 1));
    r.Decimals = placed != r.Weight;
    r.Weight = placed;
    r.Net = b[0];
    r.Negative = b[1];
    r.OutOfRange = b[2];
    r.Motion = b[3];
    return r;
}

// Code 32: while the buffer is empty only an STX starts it.
bool TScaleTrans::ParseDiniArgeo3590(const QByteArray &Bytes, int HighIndex)
{
    const QByteArray chunk = HighIndex >= 0 ? Bytes.left(HighIndex + 1) : QByteArray();
    if (RxBytes.isEmpty()) {
        const qsizetype s = chunk.indexOf(STX);
        if (s >= 0)
            RxBytes = chunk.mid(s);
    } else {
        RxBytes.append(chunk);
    }
    // A read that holds more than one record (the station was busy for a few
    // milliseconds) must not lose them all: the first 17 bytes from an STX
    // with no other STX inside are the record, the rest is dropped with it;
    // an STX inside means a cut-off record, which is skipped.
    while (RxBytes.size() >= 17) {
        const qsizetype next = RxBytes.indexOf(STX, 1);
        if (RxBytes.at(0) == STX && (next < 0 || next >= 17))
            break;
        if (next < 0) {
            RxBytes.clear();
            break;
        }
        RxBytes.remove(0, next);
    }
    if (RxBytes.size() < 17 || RxBytes.at(0) != STX) {
        if (RxBytes.size() > 18)
            RxBytes.clear();
        return false;
    }
    const TStatusABRecord f = DecodeStatusAB(RxBytes.left(17));
    RxBytes.clear();
    if (f.OutOfRange) {
        PublishOutOfRange();
        return true;
    }
    QString w = f.Weight == QLatin1String("00") ? QStringLiteral("0") : f.Weight;
    if (f.Negative)
        w.prepend(QLatin1Char('-'));
    double v = 0;
    if (!ToNumber(w, v))
        return true;
    // Whole units are shown as whole units (a point in the field itself is
    // rounded away); decimals that status A places are the indicator's own.
    PublishGood(f.Decimals ? FloatText(v) : QString::number(RoundEvenInt(v)));
    Tail(*this, v, !f.Net, !f.Motion, false);
    return true;
}

// Code 26: the record runs from the last STX through the last CR.
bool TScaleTrans::ParseSchenckDta(const QByteArray &Bytes, int HighIndex)
{
    if (HighIndex >= 0)
        RxBytes.append(Bytes.left(HighIndex + 1));
    const qsizetype cr = RxBytes.lastIndexOf(CR);
    const qsizetype stx = RxBytes.lastIndexOf(STX);
    if (cr > 0 && stx >= 0 && stx < cr)
        RxBytes = RxBytes.mid(stx, cr - stx + 1);
    else if (stx > cr && stx > 0)
        // The newest STX begins the next record: what stands before it is
        // done with (a damaged record must not pass for this one).
        RxBytes.remove(0, stx);
    if (RxBytes.size() != 17 || RxBytes.at(0) != STX || RxBytes.at(16) != CR) {
        if (RxBytes.size() > 35 || (cr >= 0 && RxBytes.endsWith(CR)))
            RxBytes.clear(); // too long, or an STX .. CR of another length
        return false;
    }
    const TStatusABRecord f = DecodeStatusAB(RxBytes);
    RxBytes.clear();
    if (f.OutOfRange) {
        PublishOutOfRange();
        return true;
    }
    QString w = ReplaceFirstSeparators(f.Weight);
    if (f.Negative)
        w.prepend(QLatin1Char('-'));
    double v = 0;
    if (!ToNumber(w, v))
        return true;
    PublishGood(FloatText(v));
    Tail(*this, v, !f.Net, !f.Motion, true);
    return true;
}

// Code 52: STX, one, status (bit 0 over range, bit 1 motion), one, six weight
// characters, six, CR.
bool TScaleTrans::ParseFbCardinalContinuous(const QByteArray &Text)
{
    RxText.append(Text);
    if (AxleDataExpected(*this)) {
        TAxleDataList list;
        double last = kNoAxleValue;
        for (const QByteArray &line : RxText.split(CR)) {
            if (line.size() != 16 || line.at(0) != STX)
                continue;
            const auto s = ByteToBits(ByteAt(line, 2));
            OutOfRange = s[0];
            if (OutOfRange)
                continue;
            const QString w = ReplaceSeparators(TrimField(line, 4, 6));
            double v = 0;
            if (ToNumber(w, v)) {
                last = v;
                if (v > 20)
                    AddAxle(*this, list, v, w);
            }
        }
        const bool handed = HandOverAxles(*this, list);
        if (handed || RxText.size() > 150)
            RxText.clear();
        if (last != kNoAxleValue)
            PublishGood(FloatText(last));
        return handed;
    }
    QByteArray r;
    const qsizetype cr = RxText.lastIndexOf(CR);
    if (cr < 0 || !EndingAt(RxText, cr, 17, r) || r.at(0) != STX) {
        if (RxText.size() > 150)
            RxText.clear();
        return false;
    }
    RxText.clear();
    const auto s = ByteToBits(ByteAt(r, 2));
    if (s[0]) {
        PublishOutOfRange();
        return true;
    }
    double v = 0;
    if (!ToNumber(ReplaceSeparators(TrimField(r, 4, 6)), v)) {
        ClearPair(*this);
        return true;
    }
    PublishGood(FloatText(v));
    TrackStability(v);
    Tail(*this, v, true, !s[1] && SettledFor(1500, false), false);
    return true;
}

// Code 31: SOH, status 1 (bit 0 stable, 1 net, 2 over range, 3 negative),
// status 2, the digits, ETX.
//
// The indicator streams; a handled record is removed at once, so the next one
// starts a fresh buffer instead of being appended to the old record and lost.
bool TScaleTrans::ParsePreciaMolenAuto(const QByteArray &Text)
{
    CollectFrom(RxText, Text, SOH, ETX);
    if (RxText.size() < 7)
        return false;
    if (RxText.at(0) != SOH || !RxText.endsWith(ETX)) {
        if (RxText.size() >= 15)
            RxText.clear();
        return false;
    }
    const QByteArray r = RxText;
    RxText.clear();
    const auto s = ByteToBits(ByteAt(r, 1));
    if (s[2]) {
        PublishOutOfRange();
        return true;
    }
    QString digits = QString::fromLatin1(r.mid(3, r.size() - 4));
    // The record's length follows its digits; more than the indicator's seven
    // (a record lengthened by a run of digits) are no reading.
    if (!WeightFitsField(digits, 7, r))
        return true;
    digits = digits == QLatin1String("000000") ? QStringLiteral("0") : StripLeadingZeros(digits);
    if (s[3])
        digits.prepend(QLatin1Char('-'));
    qint64 n = 0;
    if (!ToInteger(digits, n))
        return true;
    PublishGood(digits);
    Tail(*this, static_cast<double>(n), !s[1], s[0], false);
    return true;
}
