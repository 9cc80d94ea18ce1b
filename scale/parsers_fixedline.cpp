// Indicators that send their readings as text lines of a fixed length, ended
// by CR or CR LF. Each parser cuts the newest complete line out of RxText;
// older lines in the same buffer go with it.

#include "scale/ParserTools.h"
#include "scale/ScaleTexts.h"

using namespace parsetools;

namespace {
TScaleTrans::TTailArgs Tail(bool Stable, bool Gross = true, bool ZeroAuto = false)
{
    TScaleTrans::TTailArgs a;
    a.Stable = Stable;
    a.IsGross = Gross;
    a.StampZeroAuto = ZeroAuto;
    a.AutoZero = ZeroAuto;
    return a;
}

// The Len characters ending with the CR (EndAtLf false) or the LF (true) of
// the last CR LF.
bool LastCrLfLine(const QByteArray &b, int Len, bool EndAtLf, QByteArray &Out)
{
    const qsizetype p = b.lastIndexOf("\r\n");
    if (p < 0)
        return false;
    return Ending(b, EndAtLf ? p + 1 : p, Len, Out);
}

// The STX .. CR line of Len characters at the last CR LF (as LastCrLfLine).
// Without one, a buffer that grew past 50 characters is emptied.
bool CutStxLine(QByteArray &Buffer, int Len, bool EndAtLf, QByteArray &Line)
{
    if (LastCrLfLine(Buffer, Len, EndAtLf, Line) && Line.at(0) == STX && Line.at(EndAtLf ? Len - 2 : Len - 1) == CR)
        return true;
    if (Buffer.size() > 50)
        Buffer.clear();
    return false;
}

bool IsUnderOver(const QString &s)
{
    const QString u = TrimCtl(s).toUpper();
    return u == QLatin1String("UNDER") || u == QLatin1String("OVER");
}
} // namespace

// Code 63: STX, sign, 7 weight characters, unit, gross/net, status, CR and
// an LF or not (13 or 14 characters). The status is a blank (valid), "M"
// (motion), "Z" (centre of zero), "I" (not valid) or "O" (over or under
// range); "N" before it marks a net weight.
bool TScaleTrans::ParseRiceLake480Toledo(const QByteArray &Text)
{
    RxText.append(Text);
    // The newest CR closes the line when the 13 characters ending with it
    // begin with STX; the LF that may follow belongs to the same line. A CR
    // that closes no line takes the damaged line with it.
    QByteArray line;
    const qsizetype cr = RxText.lastIndexOf(CR);
    if (cr >= 0) {
        if (cr >= 12 && RxText.at(cr - 12) == STX)
            line = RxText.mid(cr - 12, 13);
        RxText.remove(0, cr + 1);
    }
    if (RxText.startsWith(LF))
        RxText.remove(0, 1);
    if (RxText.size() > 50)
        RxText.clear();
    if (line.isEmpty())
        return false;
    const char status = UpperAt(line, 11);
    if (HasRangeMarks(line) || status == 'O' || status == 'I') {
        PublishOutOfRange();
        return true;
    }
    const QString w = ReplaceSeparators(TrimCtl(Field(line, 1, 1)) + TrimCtl(Field(line, 2, 7)));
    PublishNumber(*this, w, true, [&] {
        return Tail((status == ' ' || status == 'Z') && SettledFor(3000, false), UpperAt(line, 10) != 'N');
    });
    return true;
}

// Code 90: STX, 8 weight characters, 3, CR (13 characters ending at the last CR).
bool TScaleTrans::ParseStx13Continuous(const QByteArray &Text)
{
    RxText.append(Text);
    bool handled = false;
    // The 13 characters ending with the newest CR; the CR and everything
    // before it are used up either way, so a damaged record never stays.
    const qsizetype cr = RxText.lastIndexOf(CR);
    QByteArray line;
    const bool whole = cr >= 0 && Ending(RxText, cr, 13, line);
    if (cr >= 0)
        RxText.remove(0, cr + 1);
    if (whole && line.at(0) == STX) {
        handled = true;
        const QString w = ReplaceSeparators(TrimCtl(Field(line, 1, 8)));
        PublishNumber(*this, w, true, [&] { return Tail(SettledFor(2500, false), true, true); });
    }
    if (RxText.size() > 30)
        RxText.clear();
    return handled;
}

// Code 57: STX, status B (decimal position), status A (net, sign, motion), 1,
// 6 weight characters, 6, CR (17 characters ending with the CR of the last CR LF).
bool TScaleTrans::ParseRinstrumPrint(const QByteArray &Text)
{
    RxText.append(Text);
    QByteArray line;
    if (!CutStxLine(RxText, 17, false, line))
        return false;
    RxText.clear();
    const QString field = Field(line, 4, 6);
    const auto a = ByteToBits(static_cast<quint8>(line.at(2)));
    // Bit 2 of this status byte marks a weight over capacity or under zero.
    if (IsUnderOver(field) || a[2]) {
        PublishOutOfRange();
        return true;
    }
    // Status B's bits 2..0 are the decimal position of the Toledo status word.
    QString w = ReplaceSeparators(WithDecimalPoint(TrimCtl(field), static_cast<quint8>(line.at(1))));
    if (a[1])
        w.prepend(QLatin1Char('-'));
    double v = 0;
    if (!ToNumber(w, v)) {
        LastWeight = 0;
        LastWeightChange = 0;
        return true;
    }
    PublishGood(FloatText(v));
    TrackStability(v);
    TTailArgs t = Tail(!a[3] && SettledFor(3000, false), !a[0]);
    t.Value = v;
    ConfirmTail(t);
    return true;
}

// Code 58: STX, status letter, 10 weight characters, 2, CR (15 characters
// ending with the CR of the last CR LF).
bool TScaleTrans::ParseTruckmate(const QByteArray &Text)
{
    RxText.append(Text);
    QByteArray line;
    if (!CutStxLine(RxText, 15, false, line))
        return false;
    RxText.clear();
    if (IsUnderOver(Field(line, 3, 9))) {
        PublishOutOfRange();
        return true;
    }
    const QString w = ReplaceSeparators(TrimCtl(Field(line, 2, 10)));
    PublishNumber(*this, w, true, [&] { return Tail(Upper(line.at(1), 'S') && SettledFor(3000, false)); });
    return true;
}

// Code 81: 10, 7 weight characters, 2, CR LF (21 characters).
bool TScaleTrans::ParseWagetechnikUsbBox(const QByteArray &Text)
{
    RxText.append(Text);
    const qsizetype p = RxText.lastIndexOf("\r\n");
    // Cut whenever a whole line stands before the last CR LF.
    if (p >= 19)
        RxText = RxText.mid(p + 1 - 20, 21);
    bool handled = false;
    if (RxText.size() == 21 && RxText.at(19) == CR && RxText.at(20) == LF) {
        const QByteArray line = RxText;
        RxText.clear();
        handled = true;
        const QString w = ReplaceSeparators(TrimCtl(Field(line, 10, 7)));
        if (!PublishNumber(*this, w, true, [&] { return Tail(SettledFor(2000, false), true, true); })) {
            // The box fills the weight field with text when the indicator is out of range.
            PublishOutOfRange();
        }
    }
    if (RxText.size() > 42)
        RxText.clear();
    return handled;
}

namespace {
// Codes 46 and 47: sign, 6 weight characters, 4, gross "G", 1, state, 1, CR.
void DecodeBilanciaiLine(TScaleTrans &t, const QByteArray &Line)
{
    const QString state = Field(Line, 13, 2);
    if (state == QLatin1String("OC")) {
        t.PublishOutOfRange();
        return;
    }
    const QString w = TScaleTrans::ReplaceSeparators(TrimCtl(Field(Line, 0, 1)) + TrimCtl(Field(Line, 1, 6)));
    PublishNumber(t, w, true, [&] {
        return Tail(state != QLatin1String("MO") && t.SettledFor(3000, false), Line.at(11) == 'G');
    });
}

// The line is the 17 characters ending with the last CR of the buffer; it is
// decoded and the buffer emptied. Without one, a buffer past 150 characters is
// emptied. Whether a line was decoded.
bool DecodeLastBilanciaiLine(TScaleTrans &t)
{
    QByteArray line;
    if (!Ending(t.RxText, t.RxText.lastIndexOf(CR), 17, line)) {
        if (t.RxText.size() > 150)
            t.RxText.clear();
        return false;
    }
    t.RxText.clear();
    DecodeBilanciaiLine(t, line);
    return true;
}
} // namespace

// Code 46: the 17 characters ending with the last CR.
bool TScaleTrans::ParseBilanciaiExtended(const QByteArray &Text)
{
    RxText.append(Text);
    return DecodeLastBilanciaiLine(*this);
}

// Code 47: the poll sends ENQ; the indicator echoes it and answers with the
// line of code 46.
bool TScaleTrans::ParseSchenckModbusTcp(const QByteArray &Text)
{
    RxText.append(Text);
    if (RxText.size() >= 18 && RxText.at(0) == ENQ)
        RxText.remove(0, 1);
    // The line is the 17 characters ending with the last CR: the echo and the
    // answer as one read, the answer alone, or an answer behind the remains
    // of an earlier one all give the newest line.
    return DecodeLastBilanciaiLine(*this);
}

// Code 20: net/sign character, 5 weight characters, 2, stability, CR LF (11
// characters). The weight is whole kilograms; points and commas are dropped.
bool TScaleTrans::ParseSmart(const QByteArray &Text)
{
    QByteArray clean = Text;
    clean.replace('.', QByteArray()).replace(',', QByteArray());
    RxText.append(clean);
    bool handled = false;
    // Every LF closes a line: the 11 characters ending with it are read and
    // whatever followed stays for the next line.
    for (qsizetype lf = RxText.indexOf(LF); lf >= 0; lf = RxText.indexOf(LF)) {
        QByteArray line;
        const bool whole = Ending(RxText, lf, 11, line);
        RxText.remove(0, lf + 1);
        if (whole && ReadSmartLine(line))
            handled = true;
    }
    if (RxText.size() > 22)
        RxText.clear();
    return handled;
}

bool TScaleTrans::ReadSmartLine(const QByteArray &line)
{
    bool handled = false;
    if (line.size() == 11 && line.at(9) == CR && line.at(10) == LF) {
        handled = true;
        const QString digits = Field(line, 1, 5);
        const char first = line.at(0);
        if (digits == QLatin1String("_____") || digits == QLatin1String("^^^^^")) {
            PublishOutOfRange();
        } else {
            QString w = (first == 'N' || first == 'M' || first == 'O') ? QString() : Field(line, 0, 1);
            w = TrimCtl(w + digits);
            double v = 0;
            if (ToNumber(w, v)) {
                const double n = RoundEven(v);
                PublishGood(QString::number(static_cast<qlonglong>(n)));
                if (WaitingForConfirmed) {
                    if (first == 'N') {
                        ShowStabilityInfo(strtxtNoBrutto, Qt::yellow, Qt::red);
                    } else if (n == 0) {
                        ShowStabilityInfo(ScaleFormat(strtxtNoMinimumWeight, {MinConfirmWeight}), Qt::yellow,
                                          Qt::red);
                    } else {
                        TTailArgs a = Tail(line.at(8) != '0');
                        a.Value = n;
                        ConfirmTail(a);
                    }
                }
            }
        }
    }
    return handled;
}
