// Indicators whose records carry little or no status: a bare weight judged
// stable by time, or stable after a count of equal readings in a row.

#include "scale/ParserTools.h"
#include "scale/ScaleTexts.h"

using namespace parsetools;

namespace {
TScaleTrans::TTailArgs TimeTail(bool Stable, bool ZeroAuto)
{
    TScaleTrans::TTailArgs a;
    a.Stable = Stable;
    a.StampZeroAuto = ZeroAuto;
    a.AutoZero = ZeroAuto;
    return a;
}

bool IsStableMark(char c) { return c == '&' || c == '\'' || c == '%'; }
} // namespace

// Code 55: 8 weight characters, 1 byte, "k" (the 10 bytes ending at the first
// "k" with 9 bytes before it).
bool TScaleTrans::ParseBaykonContinuous1(const QByteArray &Bytes, int HighIndex)
{
    RxBytes.append(Chunk(Bytes, HighIndex));
    qsizetype k = -1;
    for (qsizetype i = 9; i < RxBytes.size(); ++i)
        if (RxBytes.at(i) == 'k') {
            k = i;
            break;
        }
    if (k < 0) {
        if (RxBytes.size() > 40)
            RxBytes.clear();
        return false;
    }
    const QByteArray rec = RxBytes.mid(k - 9, 10);
    RxBytes.clear();
    OutOfRange = false;
    const QString w = ReplaceSeparators(TrimCtl(Field(rec, 0, 8)));
    PublishNumber(*this, w, true, [&] { return TimeTail(SettledFor(3000, false), false); });
    return true;
}

// Code 56: the answer to "IP": 8 weight characters, 6 bytes, CR LF, from the
// start of the buffer (the poll step empties it before each request).
bool TScaleTrans::ParseBaykonContinuous2(const QByteArray &Bytes, int HighIndex)
{
    RxBytes.append(Chunk(Bytes, HighIndex));
    if (RxBytes.size() < 16 || RxBytes.at(14) != CR || RxBytes.at(15) != LF) {
        if (RxBytes.size() > 40)
            RxBytes.clear();
        return false;
    }
    const QByteArray rec = RxBytes.left(16);
    RxBytes.clear();
    OutOfRange = false;
    const QString w = ReplaceSeparators(TrimCtl(Field(rec, 0, 8)));
    PublishNumber(*this, w, true, [&] { return TimeTail(SettledFor(3000, false), true); });
    return true;
}

// Code 18: STX, 8 weight characters, the rest up to LF. The large display
// shows whole kilograms; stability counts equal integer readings.
bool TScaleTrans::ParseSoehnleLarge(const QByteArray &Text)
{
    RxText.append(Text);
    // A line that ends before a record could (a short STX .. LF, an LF with
    // no STX before it) is dropped with its LF at once, so the record after
    // it is read as soon as it is in, instead of the short line being found
    // again at the front with every new byte.
    for (;;) {
        const qsizetype lf = RxText.indexOf(LF);
        if (lf < 0)
            break;
        const qsizetype stx = RxText.lastIndexOf(STX, lf);
        if (stx >= 0 && lf - stx + 1 > 9)
            break;
        RxText.remove(0, lf + 1);
    }
    // The record runs from the newest STX up to the first LF (or the end):
    // an STX that another one follows began a record that was cut off.
    QByteArray rec;
    const qsizetype lf = RxText.indexOf(LF);
    const qsizetype stx = lf >= 0 ? RxText.lastIndexOf(STX, lf) : RxText.lastIndexOf(STX);
    if (stx >= 0) {
        const QByteArray from = lf >= 0 ? RxText.mid(stx, lf - stx + 1) : RxText.mid(stx);
        if (from.size() > 9) {
            rec = from;
            RxText.remove(0, stx + from.size());
        }
    }
    // No more than a record's start is ever kept.
    if (RxText.size() > 20)
        RxText.clear();
    if (rec.isEmpty())
        return false;
    const QString field = Field(rec, 1, 8);
    if (field == QLatin1String("--------")) {
        PublishOutOfRange();
        return true;
    }
    QString w = TrimCtl(field);
    if (w == QLatin1String("00"))
        w = QStringLiteral("0");
    double v = 0;
    if (!ToNumber(w, v)) {
        LastWeight = 0;
        LastWeightChange = 0;
        return true;
    }
    const double n = RoundEven(v);
    OutOfRange = false;
    PublishGood(QString::number(static_cast<qlonglong>(n)));
    CountStability(*this, n);
    TTailArgs a;
    a.Value = n;
    a.Stable = LastWeightChange >= 10;
    ConfirmTail(a);
    return true;
}

namespace {
// Codes 10 and 36: STX, weight, ..., stability mark at 12, gross/net at 17,
// CR LF, EOT (22 bytes). WeightLen 6 (code 10) or 7 (code 36).
bool ParseStxEot22(TScaleTrans &t, const QByteArray &Chunk_, int WeightLen, bool FirstSeparators)
{
    QByteArray &b = t.RxBytes;
    b.append(Chunk_);
    QByteArray rec;
    const bool found = TakeStartEnd(b, STX, EOT, 22, rec);
    if (b.size() > 150)
        b.clear();
    if (!found || rec.at(19) != CR || rec.at(20) != LF)
        return false;
    QString w = TrimCtl(Field(rec, 1, WeightLen));
    const QChar sep = FormatSettings().DecimalSeparator;
    if (FirstSeparators) {
        const qsizetype p = w.indexOf(QLatin1Char('.'));
        if (p >= 0)
            w[p] = sep;
        const qsizetype c = w.indexOf(QLatin1Char(','));
        if (c >= 0)
            w[c] = sep;
    } else {
        w = TScaleTrans::ReplaceSeparators(w);
    }
    if (w == QLatin1String("______") || w == QLatin1String("@@@@@@")) {
        t.PublishOutOfRange();
        return true;
    }
    double v = 0;
    if (!TScaleTrans::ToNumber(w, v)) {
        t.LastWeight = 0;
        t.LastWeightChange = 0;
        return true;
    }
    t.PublishGood(TScaleTrans::FloatText(v));
    CountStability(t, v);
    const char mode = rec.at(17);
    // Anything but gross or net (a menu, a total) ends a waiting weighing's checks silently.
    if (t.WaitingForConfirmed && mode != '0' && mode != '1') {
        t.ZeroAutoSince = t.ElapsedMs();
        return true;
    }
    TScaleTrans::TTailArgs a;
    a.Value = v;
    a.IsGross = mode != '1';
    a.Stable = IsStableMark(rec.at(12)) && t.LastWeightChange > 5;
    a.StampZeroAuto = true;
    a.AutoZero = true;
    t.ConfirmTail(a);
    return true;
}
} // namespace

bool TScaleTrans::ParseDunarSE01(const QByteArray &Bytes, int HighIndex)
{
    return ParseStxEot22(*this, Chunk(Bytes, HighIndex), 6, false);
}

bool TScaleTrans::ParsePreciaMasterD(const QByteArray &Bytes, int HighIndex)
{
    return ParseStxEot22(*this, Chunk(Bytes, HighIndex), 7, true);
}
