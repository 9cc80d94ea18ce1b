// Indicators whose records end with LF and are collected from a start
// character (STX, "S") or from the start of a chunk up to that LF: the
// 14-character STX record with a one-letter status (MICRO-94B, IT3000, IT3000
// SysTec, Mettler IND310), SCHENCK DLZ and the 19-byte "S" record.

#include "scale/ParserTools.h"

using namespace parsetools;

namespace {
// The 14-character record: STX, sign, seven digits, one, "N" net, status
// ("I"/"O" over range, "M" motion), CR, LF.
struct TStxRecord
{
    bool OutOfRange = false;
    bool Gross = true;
    bool Stable = true;
    QString Text; // sign and digits without their leading zeros
};

TStxRecord ReadStxRecord(const QByteArray &r, bool Decimal)
{
    TStxRecord f;
    const char status = At(r, 11);
    f.OutOfRange = status == 'I' || status == 'O';
    f.Stable = status != 'M';
    f.Gross = At(r, 10) != 'N';
    QString digits = QString::fromLatin1(r.mid(2, 7));
    digits = digits == QLatin1String("0000000") ? QStringLiteral("0") : TScaleTrans::StripLeadingZeros(digits);
    f.Text = TrimField(r, 1, 1) + digits;
    if (Decimal)
        f.Text = TScaleTrans::ReplaceSeparators(f.Text);
    return f;
}

// Converts the record's text: whole numbers for the integer indicators, a
// decimal for IND310.
bool RecordValue(const TStxRecord &f, bool Decimal, double &Value)
{
    if (Decimal)
        return TScaleTrans::ToNumber(f.Text, Value);
    qint64 n = 0;
    if (!ToInteger(f.Text, n))
        return false;
    Value = static_cast<double>(n);
    return true;
}

enum : quint16 { kAskedWeight = 1, kAskedZero = 2 };
} // namespace

// The common body of codes 29, 22, 23 and 30 once the buffer holds 14 characters.
// KeepOnNet: the buffer stays while a confirmed weighing waits on a net reading.
bool TScaleTrans::HandleStxLfRecord(bool Decimal, bool AutoZero, bool KeepOnNet)
{
    if (RxText.size() != 14) {
        // Too long, or closed by its LF too early: a damaged record, dropped.
        if (RxText.size() > 14 || RxText.endsWith(LF))
            RxText.clear();
        return false;
    }
    const QByteArray r = RxText;
    const TStxRecord f = ReadStxRecord(r, Decimal);
    if (f.OutOfRange) {
        RxText.clear();
        PublishOutOfRange();
        return true;
    }
    double v = 0;
    if (!RecordValue(f, Decimal, v)) {
        RxText.clear();
        return true;
    }
    const bool keep = KeepOnNet && WaitingForConfirmed && !f.Gross;
    if (!keep)
        RxText.clear();
    PublishGood(f.Text);
    Tail(*this, v, f.Gross, f.Stable, AutoZero);
    return true;
}

// Codes 29 and 22 answer "P" CR with the same record.
bool TScaleTrans::ParseMicro94B(const QByteArray &Text)
{
    CollectFrom(RxText, Text, STX, LF);
    return HandleStxLfRecord(false, true, false);
}

bool TScaleTrans::ParseIT3000(const QByteArray &Text) { return ParseMicro94B(Text); }

bool TScaleTrans::ParseIT3000SysTecAuto(const QByteArray &Text)
{
    CollectFrom(RxText, Text, STX, LF);
    return HandleStxLfRecord(false, false, true);
}

// Code 30: the buffer is cut to the first STX .. LF of everything received.
bool TScaleTrans::ParseMettlerInd310(const QByteArray &Text)
{
    RxText.append(Text);
    if (AxleDataExpected(*this)) {
        TAxleDataList list;
        double last = kNoAxleValue;
        for (const QByteArray &line : RxText.split(LF)) {
            if (line.size() != 13 || line.at(0) != STX)
                continue;
            const TStxRecord f = ReadStxRecord(line, true);
            OutOfRange = f.OutOfRange;
            double v = 0;
            if (f.Gross && !f.OutOfRange && ToNumber(f.Text, v)) {
                last = v;
                if (v > 20)
                    AddAxle(*this, list, v, f.Text);
            }
        }
        const bool handed = HandOverAxles(*this, list);
        if (handed || RxText.size() > 200)
            RxText.clear();
        if (last != kNoAxleValue)
            PublishGood(FloatText(last));
        return handed;
    }
    // A record kept while a confirmed weighing waits on a net reading has been
    // read: once more characters follow it, it makes room for them.
    if (RxText.size() > 14 && RxText.at(0) == STX && RxText.at(13) == LF)
        RxText.remove(0, 14);
    const qsizetype s = RxText.indexOf(STX);
    if (s < 0) {
        RxText.clear();
        return false;
    }
    const qsizetype e = RxText.indexOf(LF, s + 1);
    RxText = e < 0 ? RxText.mid(s) : RxText.mid(s, e - s + 1);
    return HandleStxLfRecord(true, false, true);
}

// Code 25: status (two), ten weight characters ("--------" over range), four, LF.
bool TScaleTrans::ParseSchenckDlz(const QByteArray &Text)
{
    RxText.append(Text);
    // The record is the 17 characters ending with an LF; an LF with fewer
    // before it ends a damaged record, which is dropped with it.
    // A record is a line of its own: one longer than 17 characters (its weight
    // lengthened by a run of digits) is no reading. Of a line with no end yet the
    // last 17 characters are kept, so that one too long is still known as such.
    const qsizetype lf = RxText.lastIndexOf(LF);
    if (lf < 0) {
        if (RxText.size() > 17)
            RxText = RxText.right(17);
        return false;
    }
    QByteArray r;
    const bool whole = Ending(RxText, lf, 17, r);
    const bool line = whole && AtLineStart(RxText, lf - 16);
    RxText.remove(0, lf + 1);
    if (!whole)
        return false;
    if (!line) {
        RejectOverlongRecord(r);
        return false;
    }
    const QString status = TrimField(r, 0, 2);
    const QString w = TrimField(r, 2, 10);
    if (w == QLatin1String("--------")) {
        PublishOutOfRange();
        return true;
    }
    double v = 0;
    if (!ToNumber(ReplaceSeparators(w), v))
        return true;
    PublishGood(FloatText(v));
    Tail(*this, v, true, status == QLatin1String("S"), false);
    return true;
}

// Code 73: "S", two, eleven weight characters, four, LF (bytes).
bool TScaleTrans::ParseS19Continuous(const QByteArray &Bytes, int HighIndex)
{
    if (HighIndex >= 0)
        RxBytes.append(Bytes.left(HighIndex + 1));
    // Every "S" is the candidate start; the first LF after one closes the
    // pair. A pair of 19 bytes is the record; a pair of another length is
    // dropped with its LF, so that it never holds up the records behind it.
    QByteArray r;
    for (;;) {
        qsizetype start = -1, end = -1;
        for (qsizetype i = 0; i < RxBytes.size(); ++i) {
            const char c = RxBytes.at(i);
            if (c == 'S') {
                start = i;
            } else if (c == LF && start >= 0) {
                end = i;
                break;
            }
        }
        if (end < 0)
            break;
        if (end - start + 1 == 19) {
            r = RxBytes.mid(start, 19);
            RxBytes.remove(0, end + 1);
            break;
        }
        RxBytes.remove(0, end + 1);
    }
    if (RxBytes.size() > 38)
        RxBytes.clear();
    if (r.isEmpty())
        return false;
    double v = 0;
    if (!ToNumber(TrimField(r, 3, 11), v)) {
        ClearPair(*this);
        return true;
    }
    PublishGood(FloatText(v));
    TrackStability(v);
    Tail(*this, v, true, SettledFor(3000, false), false);
    return true;
}

// ---- poll steps: "P" CR, or "Z" CR for a pending zero ---------------------------

void TScaleTrans::StepMicro94B()
{
    AskOnce(*this, QByteArrayLiteral("P\r"), QByteArrayLiteral("Z\r"),
            [this](bool Zero) { Micro94State = Zero ? kAskedZero : kAskedWeight; });
}

void TScaleTrans::StepIT3000()
{
    AskOnce(*this, QByteArrayLiteral("P\r"), QByteArrayLiteral("Z\r"),
            [this](bool Zero) { It3000State = Zero ? kAskedZero : kAskedWeight; });
}
