// Indicators whose records are text at fixed positions and tell their state by
// characters (a letter, a word, a run of signs) instead of bits.

#include "scale/ParserTools.h"
#include "scale/ScaleTexts.h"

using namespace parsetools;

namespace {
// The DDP 8672 shows its unit only while the reading is stable, and "PARAM"
// in the weight field while the operator is in its parameter menu.
const QLatin1String kHbm2108StabilityOk("kg");
const QLatin1String kHbm2108Param("PARAM");

TScaleTrans::TTailArgs Tail(bool Stable, bool Gross = true, bool ZeroAuto = false)
{
    TScaleTrans::TTailArgs a;
    a.Stable = Stable;
    a.IsGross = Gross;
    a.StampZeroAuto = ZeroAuto;
    a.AutoZero = ZeroAuto;
    return a;
}
} // namespace

// Code 8: STX, sign, 7 weight characters, status, ETX (11 bytes). The status
// letter is "G" gross, "N" net, "M" motion, "O" overload, "U" underload or
// "E" error; any other character is a stable gross reading.
bool TScaleTrans::ParseOstra83N(const QByteArray &Bytes, int HighIndex)
{
    RxBytes.append(Chunk(Bytes, HighIndex));
    const auto isRecord = [](const char *r) { return r[0] == STX && r[10] == ETX; };
    QByteArray rec;
    if (!LocateFixed(RxBytes, 11, isRecord, STX, ETX, rec))
        return false;
    const char status = rec.at(9);
    if (status == 'O' || status == 'U' || status == 'E') {
        PublishOutOfRange();
        return true;
    }
    QString w = ReplaceSeparators(TrimCtl(Field(rec, 2, 7)));
    if (rec.at(1) == '-')
        w.prepend(QLatin1Char('-'));
    PublishNumber(*this, w, false, [&] { return Tail(status != 'M', status != 'N'); });
    return true;
}

// Code 9: 1 byte, mode, 1 byte, sign, 5 weight characters, 3 bytes, unit, CR LF (16 bytes).
bool TScaleTrans::ParseSchenckDDP8672(const QByteArray &Bytes, int HighIndex)
{
    RxBytes.append(Chunk(Bytes, HighIndex));
    const auto isRecord = [](const char *r) { return r[14] == CR && r[15] == LF; };
    QByteArray rec;
    if (!LocateFixed(RxBytes, 16, isRecord, 0, LF, rec))
        return false;
    const QString field = Field(rec, 4, 5);
    const QString group = Field(rec, 6, 4);
    if (field == kHbm2108Param) {
        WeightText.clear();
        PublishWeight(NoTransmission(), false, strNO_TRANSMISSION_WITH_SCALE, 0);
        return true;
    }
    if (group == QLatin1String("____") || group == QLatin1String(">MAX")) {
        PublishOutOfRange();
        return true;
    }
    if (field == QLatin1String("Error")) {
        // The indicator has lost its load cells.
        PublishWeight(Dashes(), false, strNO_WEIGHTING_BRIDGE, 4);
        return true;
    }
    QString w = ReplaceSeparators(TrimCtl(field));
    if (rec.at(3) == '-')
        w.prepend(QLatin1Char('-'));
    double v = 0;
    if (!ToNumber(w, v))
        return true;
    PublishGood(FloatText(v));
    const char mode = rec.at(1);
    // A mode the indicator does not name (tare entry, totals) ends a waiting
    // weighing's checks without a message.
    if (WaitingForConfirmed && mode != 'N' && mode != 'G')
        return true;
    TTailArgs a = Tail(Field(rec, 12, 2) == kHbm2108StabilityOk, mode != 'N');
    a.Value = v;
    ConfirmTail(a);
    return true;
}

// Code 38: status, sign, 6 weight characters, CR (9 bytes).
bool TScaleTrans::ParsePfisterDWT410MD(const QByteArray &Bytes, int HighIndex)
{
    RxBytes.append(Chunk(Bytes, HighIndex));
    qsizetype cr = -1;
    for (qsizetype i = 8; i < RxBytes.size(); ++i)
        if (RxBytes.at(i) == CR) {
            cr = i;
            break;
        }
    if (cr < 0) {
        if (RxBytes.size() > 19)
            RxBytes.clear();
        return false;
    }
    const QByteArray rec = RxBytes.mid(cr - 8, 9);
    // What follows the record is the start of the next one.
    RxBytes = RxBytes.mid(cr + 1);
    if (RxBytes.size() > 19)
        RxBytes.clear();
    const char status = rec.at(0);
    if (status == 'I' || status == 'Y' || status == 'p' || static_cast<quint8>(status) == 0x89) {
        PublishOutOfRange();
        return true;
    }
    QString w = ReplaceSeparators(TrimCtl(Field(rec, 2, 6)));
    if (rec.at(1) == '-')
        w.prepend(QLatin1Char('-'));
    double v = 0;
    if (!ToNumber(w, v))
        return true;
    // This indicator's own text is shown, not a reformatted number.
    PublishGood(w);
    TTailArgs a = Tail(status == 'P');
    a.Value = v;
    ConfirmTail(a);
    return true;
}

// Code 66: CR, sign, 6 weight digits and a floating point (7), status, 4,
// gross, 2, ETX (18 characters ending at the last ETX).
bool TScaleTrans::ParseAsm4504(const QByteArray &Text)
{
    RxText.append(Text);
    QByteArray rec;
    if (!Ending(RxText, RxText.lastIndexOf(ETX), 18, rec) || rec.at(0) != CR) {
        if (RxText.size() > 50)
            RxText.clear();
        return false;
    }
    RxText.clear();
    OutOfRange = Upper(rec.at(9), 'O');
    if (OutOfRange) {
        PublishOutOfRange();
        return true;
    }
    // Six digits and the point that floats among them or follows them.
    const QString w = ReplaceSeparators(TrimCtl(Field(rec, 1, 1)) + PointedField(rec, 2));
    PublishNumber(*this, w, true, [&] { return Tail(rec.at(9) == ' ' && SettledFor(3000, false), Upper(rec.at(14), 'G')); });
    return true;
}

// Code 67: blank, gross, sign, 6 weight characters, 3, CR (13 characters ending at the last CR).
bool TScaleTrans::ParseFlintecContinuous(const QByteArray &Text)
{
    RxText.append(Text);
    QByteArray rec;
    if (!Ending(RxText, RxText.lastIndexOf(CR), 13, rec) || rec.at(0) != ' ') {
        if (RxText.size() > 50)
            RxText.clear();
        return false;
    }
    RxText.clear();
    if (HasRangeMarks(rec)) {
        PublishOutOfRange();
        return true;
    }
    const QString w = ReplaceSeparators(TrimCtl(Field(rec, 2, 1)) + TrimCtl(Field(rec, 3, 6)));
    PublishNumber(*this, w, true, [&] { return Tail(SettledFor(3000, false), Upper(rec.at(1), 'G')); });
    return true;
}

// Code 64: the answer to "XG" (weight) or to "KZERO" (zero) by CardinalStep.
bool TScaleTrans::ParseRiceLake480Cardinal(const QByteArray &Text)
{
    RxText.append(Text);
    bool handled = false;
    if (CardinalStep == csZero) {
        if (RxText.size() >= 3 && RxText.contains("OK") && RxText.endsWith(LF)) {
            // The next poll step empties the buffer.
            CardinalStep = csWeight;
            handled = true;
        }
    } else {
        const bool echo = RxText.contains("XG");
        if (RxText.endsWith(LF) && RxText.size() > (echo ? 15 : 10)) {
            const QByteArray rec = RxText;
            RxText.clear();
            handled = true;
            if (HasRangeMarks(rec)) {
                PublishOutOfRange();
            } else {
                const QString w = ReplaceSeparators(TrimCtl(Field(rec, echo ? 4 : 0, 7)));
                PublishNumber(*this, w, true, [&] { return Tail(SettledFor(3000, false), true, true); });
            }
        }
    }
    if (RxText.size() > 50)
        RxText.clear();
    return handled;
}

// Code 14: 8 weight characters, CR LF (10 bytes).
bool TScaleTrans::ParseSensocarSC01(const QByteArray &Bytes, int HighIndex)
{
    RxBytes.append(Chunk(Bytes, HighIndex));
    const auto isRecord = [](const char *r) { return r[8] == CR && r[9] == LF; };
    QByteArray rec;
    if (!LocateFixed(RxBytes, 10, isRecord, 0, LF, rec))
        return false;
    if (rec.at(2) == 'U' || rec.at(2) == 'N') {
        PublishOutOfRange();
        return true;
    }
    QString w = Field(rec, 0, 8);
    w.remove(QLatin1Char(' '));
    w = ReplaceSeparators(w);
    PublishNumber(*this, w, true, [&] { return Tail(SettledFor(3000, false)); });
    return true;
}

// Code 64's request step: weight, or the zero command when one is pending.
void TScaleTrans::StepCardinal()
{
    RxText.clear();
    if (!PollLinkUp(*this))
        return;
    if (ZeroRequest) {
        ZeroRequest = false;
        CardinalStep = csZero;
        SendBytes(QByteArrayLiteral("KZERO\r\n"));
    } else {
        CardinalStep = csWeight;
        SendBytes(QByteArrayLiteral("XG\r\n"));
    }
    ResponseTimer->start();
}

void TScaleTrans::OpenedCardinal() { CardinalStep = csWeight; }
