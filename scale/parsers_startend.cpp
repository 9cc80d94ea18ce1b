// Indicators whose text records are recognised by a start and an end character
// at fixed offsets: the OHAUS pair, the Cardinal demand protocol, OSTRA PRINT
// and the MATRIX II line output. Codes 53, 51 and 76 answer a request of their
// poll step; 54 and 28 send by themselves.

#include "scale/ParserTools.h"

using namespace parsetools;

namespace {
// The first Len-character span that begins with Start and has End at its last
// offset; the buffer is then reduced to it. The request protocols empty their
// buffer before each request, so this is normally the answer at offset 0; an
// answer behind a stray byte (line noise as the port opens) is found as well.
bool CutFirstSpan(QByteArray &b, char Start, char End, qsizetype Len)
{
    for (qsizetype i = b.indexOf(Start); i >= 0 && i + Len <= b.size(); i = b.indexOf(Start, i + 1))
        if (b.at(i + Len - 1) == End) {
            b = b.mid(i, Len);
            return true;
        }
    return false;
}

// OHAUS record fields from the sign character on: sign, six weight digits
// with the point that floats among them or follows them (seven characters),
// status ("m" motion, "o" over or under range, either case), four, "g" or "n"
// (gross or net, either case), two.
struct TOhausFields
{
    bool OutOfRange = false;
    bool Stable = false;
    bool Gross = false;
    QString Weight;
};

TOhausFields OhausFields(const QByteArray &r, qsizetype SignAt)
{
    TOhausFields f;
    const char status = UpperAt(r, SignAt + 8);
    f.OutOfRange = status == 'O';
    f.Stable = status == ' ';
    f.Gross = UpperAt(r, SignAt + 13) == 'G';
    f.Weight = TScaleTrans::ReplaceSeparators(TrimField(r, SignAt, 1) + PointedField(r, SignAt + 1));
    return f;
}

bool PublishTracked(TScaleTrans &t, const QString &Text, double &Value)
{
    if (!TScaleTrans::ToNumber(Text, Value)) {
        ClearPair(t);
        return false;
    }
    t.PublishGood(TScaleTrans::FloatText(Value));
    t.TrackStability(Value);
    return true;
}

enum : quint16 { kStepWeight = 1, kStepZero = 16 };
} // namespace

// Code 53: CR, sign, seven weight characters, status, four, "g", two, ETX.
bool TScaleTrans::ParseOhausContinuous(const QByteArray &Text)
{
    if (SeqState == kStepZero) {
        // The answer to the zero command is not read; the next poll asks for weight.
        SeqState = kStepWeight;
        RxText.clear();
        return true;
    }
    RxText.append(Text);
    if (!CutFirstSpan(RxText, CR, ETX, 18)) {
        if (RxText.size() > 150)
            RxText.clear();
        return false;
    }
    const QByteArray r = RxText;
    RxText.clear();
    const TOhausFields f = OhausFields(r, 1);
    if (f.OutOfRange) {
        PublishOutOfRange();
        return true;
    }
    double v = 0;
    if (PublishTracked(*this, f.Weight, v))
        Tail(*this, v, f.Gross, f.Stable && SettledFor(3000, false), true);
    return true;
}

// Code 54: sign, seven weight characters, status, four, "g", two, ETX, CR.
bool TScaleTrans::ParseOhausOnRequest(const QByteArray &Text)
{
    RxText.append(Text);
    if (AxleDataExpected(*this)) {
        // Axle weighing: every complete line of the buffer is one axle.
        TAxleDataList list;
        double last = kNoAxleValue;
        for (const QByteArray &line : RxText.split(CR)) {
            if (line.size() != 17 || line.at(16) != ETX)
                continue;
            const TOhausFields f = OhausFields(line, 0);
            OutOfRange = f.OutOfRange;
            double v = 0;
            if (f.Gross && !f.OutOfRange && ToNumber(f.Weight, v)) {
                last = v;
                if (v > 20)
                    AddAxle(*this, list, v, f.Weight);
            }
        }
        const bool handed = HandOverAxles(*this, list);
        if (handed || RxText.size() > 150)
            RxText.clear();
        if (last != kNoAxleValue)
            PublishGood(FloatText(last));
        return handed;
    }
    const qsizetype etx = RxText.lastIndexOf(QByteArray("\x03\r", 2));
    QByteArray r;
    if (etx < 0 || !EndingAt(RxText, etx + 1, 18, r) || r.at(16) != ETX) {
        if (RxText.size() > 150)
            RxText.clear();
        return false;
    }
    RxText.clear();
    const TOhausFields f = OhausFields(r, 0);
    if (f.OutOfRange) {
        PublishOutOfRange();
        return true;
    }
    double v = 0;
    if (PublishTracked(*this, f.Weight, v))
        Tail(*this, v, f.Gross, f.Stable && SettledFor(1500, false), false);
    return true;
}

// Code 51: LF, range status, one, "G" gross, blank stable, one, ten weight
// characters, three, CR.
bool TScaleTrans::ParseFbCardinalDemand(const QByteArray &Text)
{
    if (SeqState == kStepZero) {
        SeqState = kStepWeight;
        RxText.clear();
        return true;
    }
    RxText.append(Text);
    if (!CutFirstSpan(RxText, LF, CR, 20)) {
        if (RxText.size() > 150)
            RxText.clear();
        return false;
    }
    const QByteArray r = RxText;
    RxText.clear();
    const char range = UpperAt(r, 1);
    if (range == 'O' || range == 'U') {
        PublishOutOfRange();
        return true;
    }
    double v = 0;
    if (PublishTracked(*this, ReplaceSeparators(TrimField(r, 6, 10)), v))
        Tail(*this, v, UpperAt(r, 3) == 'G', At(r, 4) == ' ' && SettledFor(3000, false), true);
    return true;
}

// Code 76: 13 characters (four, sign, seven weight characters, CR) or
// 9 characters (sign, seven weight characters, CR); "^^^^^" or "_____" over range.
bool TScaleTrans::ParseOstraPrint(const QByteArray &Text)
{
    RxText.append(Text);
    bool handled = false;
    if ((RxText.size() == 9 || RxText.size() == 13) && RxText.endsWith(CR)) {
        const QByteArray r = RxText;
        RxText.clear();
        handled = true;
        if (r.contains("^^^^^") || r.contains("_____")) {
            PublishOutOfRange();
        } else {
            const qsizetype sign = r.size() == 13 ? 4 : 0;
            const QString w = ReplaceSeparators(TrimCtl(SignedWeight(r, sign, sign + 1, 7)));
            double v = 0;
            if (ToNumber(w, v)) {
                TrackStability(v);
                PublishGood(QString::number(RoundEvenInt(v)));
                Tail(*this, v, true, SettledFor(2500, false), true);
            } else {
                ClearPair(*this);
            }
        }
    }
    if (RxText.size() > 40)
        RxText.clear();
    return handled;
}

// Code 28: the CR LF that ended the indicator's previous line, then the line:
// one, ten weight characters in tonnes ("ooooooo" over range), two, ":" stable,
// "0" gross, three or four characters of the line's end.
//
// The line is read as it arrives, in one chunk or in pieces: characters before
// the first CR of a chunk into an empty buffer are dropped, everything from
// that CR on is kept. A buffer of 20 or 21 characters from a CR LF is the
// record. A longer one keeps only a CR that can still begin a record, so a
// slow line (a few characters per read) and a run of lines both resynchronise.
bool TScaleTrans::ParseMatrixIIAuto(const QByteArray &Text)
{
    if (RxText.isEmpty()) {
        const qsizetype cr = Text.indexOf(CR);
        if (cr < 0)
            return false;
        RxText = Text.mid(cr);
    } else {
        RxText.append(Text);
    }
    const qsizetype n = RxText.size();
    // A record is whole once the CR LF that ends it has come; it runs from the
    // CR LF before it. That closing CR LF begins the next record, so it stays.
    if (n < 2 || RxText.at(n - 2) != CR || RxText.at(n - 1) != LF) {
        if (n > 21) {
            const qsizetype cr = RxText.lastIndexOf(CR);
            if (cr >= 0 && n - cr <= 21)
                RxText = RxText.mid(cr);
            else
                RxText.clear();
        }
        return false;
    }
    qsizetype from = -1;
    for (qsizetype len : {21, 20})
        if (n >= len && RxText.at(n - len) == CR && RxText.at(n - len + 1) == LF) {
            from = n - len;
            break;
        }
    if (from < 0) {
        RxText = RxText.right(2);
        return false;
    }
    const QByteArray r = RxText.mid(from);
    RxText = RxText.right(2);

    const QString w = TrimField(r, 3, 10);
    if (w == QLatin1String("ooooooo")) {
        PublishOutOfRange();
        return true;
    }
    double v = 0;
    if (!ToNumber(ReplaceSeparators(w), v))
        return true;
    const qint64 kg = RoundEvenInt(v * 1000.0);
    PublishGood(QString::number(kg));
    Tail(*this, static_cast<double>(kg), At(r, 16) == '0', At(r, 15) == ':', false);
    return true;
}

// ---- poll steps -------------------------------------------------------------

void TScaleTrans::StepOhausContinuous()
{
    AskOnce(*this, QByteArray(1, ENQ), QByteArrayLiteral("Z"),
            [this](bool Zero) { SeqState = Zero ? kStepZero : kStepWeight; });
}

void TScaleTrans::StepFbCardinalDemand()
{
    AskOnce(*this, QByteArrayLiteral("\nW\r"), QByteArrayLiteral("\nZ\r"),
            [this](bool Zero) { SeqState = Zero ? kStepZero : kStepWeight; });
}

// "S", the address as two digits (none when 0 or less), "B" weight / "C" zero, CR.
QByteArray TScaleTrans::OstraPrintCommand(int Address, char Command)
{
    QByteArray a;
    if (Address > 0)
        a = Address < 10 ? QByteArray("0") + QByteArray::number(Address) : QByteArray::number(Address);
    return QByteArray("S") + a + QByteArray(1, Command) + QByteArray(1, CR);
}

void TScaleTrans::StepOstraPrint()
{
    AskOnce(*this, OstraPrintCommand(IndicatorAddress, 'B'), OstraPrintCommand(IndicatorAddress, 'C'), [](bool) {});
}
