// Indicators that answer a short text to each command the station sends: the
// bracketed command language of the HBM and Precia indicators ("<GB2>", "<Fa>",
// "<FA1>"), the FLINTEC "READ" status line and the SCHENCK semicolon records.
// Each parser works on RxText; the poll steps empty it before every command.

#include <QDateTime>

#include <cmath>

#include "scale/ParserTools.h"
#include "scale/ScaleHost.h"
#include "scale/ScaleTexts.h"
#include "scale/ScaleTrans.h"
#include "scale/SequenceTools.h"

using namespace parsetools;

namespace {

// Counted stability as the HBM indicators need it: five equal answers in a row.
constexpr int kCountedStable = 5;

bool IsGb(const QByteArray &b, int At) { return b.mid(At, 4) == "<GB>"; }

bool IsRangeAnswer(const QByteArray &b) { return b == "___<GB>" || b == "---<GB>"; }

// The "<GB>" weight answer of codes 7 and 35: characters 0-7, made an integer
// the way the indicator rounds (halves to the even neighbour). Returns false
// when it is no number (the counted pair is then zeroed).
bool GbWeight(TScaleTrans &t, double &Raw, double &Whole)
{
    double v = 0;
    if (!TScaleTrans::ToNumber(TScaleTrans::ReplaceSeparators(TrimCtl(Field(t.RxText, 0, 8))), v)) {
        t.LastWeight = 0;
        t.LastWeightChange = 0;
        return false;
    }
    Raw = v;
    Whole = RoundEven(v);
    t.PublishGood(TScaleTrans::FloatText(Whole));
    CountStability(t, Whole);
    return true;
}

QString CanalText(const QString &Code)
{
    bool ok = false;
    const int n = Code.toInt(&ok);
    if (!ok || Code.size() != 2)
        return QString();
    static const int pairs[][2] = {{1, 2}, {1, 3}, {1, 4}, {2, 3}, {2, 4}, {3, 4}};
    static const int triples[][3] = {{1, 2, 3}, {1, 2, 4}, {1, 3, 4}, {2, 3, 4}};
    QString s;
    if (n >= 0 && n <= 3)
        s = ScaleFormat(strtxtCanalNumber, {n + 1});
    else if (n >= 4 && n <= 9)
        s = ScaleFormat(strtxtCanalNumber2, {pairs[n - 4][0], pairs[n - 4][1]});
    else if (n >= 10 && n <= 13)
        s = ScaleFormat(strtxtCanalNumber3, {triples[n - 10][0], triples[n - 10][1], triples[n - 10][2]});
    else if (n == 14)
        s = strtxtCanalNumber4;
    else
        return QString();
    return s + QStringLiteral("  ");
}

} // namespace

// ---------------------------------------------------------------------------
// Code 7: "<GB2>" answers of 12 characters, "___<GB>" out of range.
bool TScaleTrans::ParseHbmWE2108(const QByteArray &Text)
{
    RxText.append(Text);
    const int n = static_cast<int>(RxText.size());
    if (n == 7) {
        if (IsRangeAnswer(RxText))
            PublishOutOfRange();
        return true;
    }
    if (n > 12) {
        RxText.clear();
        return false;
    }
    if (n < 12)
        return false;
    if (!IsGb(RxText, 8))
        return true;
    double raw = 0, whole = 0;
    if (!GbWeight(*this, raw, whole))
        return true;
    TTailArgs a;
    a.Value = whole;
    a.StampZeroAuto = true;
    a.Stable = LastWeightChange >= kCountedStable;
    if (WaitingForConfirmed)
        ConfirmTail(a);
    else
        CheckAutoZero(raw);
    return true;
}

// ---------------------------------------------------------------------------
// Code 35: the HBM command set of the ScalexCC, with the indicator's clock,
// its bridge outputs and its alibi memory.
bool TScaleTrans::ParseScalexCC(const QByteArray &Text)
{
    if (RxText.isEmpty())
        RxText = Text;
    else
        RxText.append(Text);
    if (Text.size() > 6 && ScalexState != sxAlibi) {
        // Cut the answer out at its ">": the newest one in the buffer, so that a
        // cut answer in front of a whole one never hides it.
        for (qsizetype i = RxText.size() - 1; i >= 6; --i) {
            if (RxText.at(i) != '>')
                continue;
            RxText = i >= 11 ? RxText.mid(i - 11, 12) : RxText.mid(i - 6, 7);
            break;
        }
    }
    const int n = static_cast<int>(RxText.size());
    switch (ScalexState) {
    case sxOutput:
        ScalexState = sxInput;
        return true;
    case sxInput:
        if (n == 5 && RxText.mid(1, 4) == "<Gb>") {
            ScalexState = sxWeight;
            if (OnBridges)
                OnBridges(QString::fromLatin1(RxText.left(1)));
            return true;
        }
        break;
    case sxClock:
        ScalexState = sxWeight;
        return true;
    default:
        break;
    }
    if (ScalexState == sxWeight && n == 7 && IsRangeAnswer(RxText)) {
        PublishOutOfRange();
        return true;
    }
    if (ScalexState == sxAlibi && n >= 79 && RxText.at(0) == STX) {
        ScalexState = sxWeight;
        AlibiEntry = EmptyAlibiRecord();
        bool ok = false;
        const int number = TrimCtl(Field(RxText, 2, 10)).toInt(&ok);
        AlibiEntry.Number = ok ? number : 0;
        if (AlibiEntry.Number > 0)
            LastWeightChange = kCountedStable;
        double mass = 0;
        if (ToNumber(ReplaceSeparators(TrimCtl(Field(RxText, 49, 8))), mass))
            AlibiEntry.Mass = mass;
        auto num = [this](int Off, int Len) {
            bool good = false;
            const int v = TrimCtl(Field(RxText, Off, Len)).toInt(&good);
            return good ? v : 0;
        };
        const QDate d(num(19, 4), num(16, 2), num(13, 2));
        const QTime tm(num(24, 2), num(27, 2), num(30, 2));
        if (d.isValid() && tm.isValid())
            AlibiEntry.StampTime = QDateTimeToDelphi(QDateTime(d, tm));
        KeepAlibiRecord();
        RxText.clear();
        return true;
    }
    if (ScalexState == sxWeight && n == 12) {
        if (!IsGb(RxText, 8))
            return true;
        double raw = 0, whole = 0;
        if (!GbWeight(*this, raw, whole))
            return true;
        if (!WaitingForConfirmed) {
            CheckAutoZero(raw);
            return true;
        }
        TTailArgs a;
        a.Value = whole;
        a.StampZeroAuto = true;
        a.Stable = LastWeightChange >= kCountedStable;
        a.AlibiNumber = AlibiEntry.Number;
        if (seqtools::TailNeedsAlibi(*this, a, DsdMode > 0 && AlibiEntry.Number <= 0)) {
            // The indicator stores the weighing first; the next poll asks for its record.
            ScalexState = sxAlibi;
            RxText.clear();
        }
        return true;
    }
    if (RxText.size() > 85)
        RxText.clear();
    return false;
}

// The clock command goes first after every opening of the link.
void TScaleTrans::OpenedScalex() { ScalexState = sxClock; }

void TScaleTrans::StepScalex()
{
    RxText.clear();
    if (!PollLinkUp(*this))
        return;
    const QByteArray addr = QByteArray::number(IndicatorAddress);
    QByteArray cmd;
    if (BridgeSelectionPending) {
        // The weighbridges are chosen through the indicator's outputs.
        BridgeSelectionPending = false;
        const bool b1 = Bridge1Selected, b2 = Bridge2Selected, b3 = Bridge3Selected;
        const char *w = (b1 && b2 && b3) ? "<FW7>"
                        : (b2 && b3)     ? "<FW5>"
                        : (b1 && b3)     ? "<FW6>"
                        : (b1 && b2)     ? "<FW4>"
                        : b3             ? "<FW3>"
                        : b2             ? "<FW2>"
                                         : "<FW1>";
        cmd = w;
        ScalexState = sxOutput;
    } else if (ZeroRequest) {
        ZeroRequest = false;
        cmd = "<FZ>";
    } else if (ScalexState == sxInput) {
        cmd = "<Gb" + addr + ">";
    } else if (ScalexState == sxClock) {
        cmd = "<FD" + QDateTime::currentDateTime().toString(QStringLiteral("dd.MM.yyyy HH:mm")).toLatin1() + ">";
    } else if (ScalexState == sxAlibi) {
        AlibiEntry = EmptyAlibiRecord();
        KeptAlibiEntry = EmptyAlibiRecord();
        cmd = "<FP>";
    } else {
        ScalexState = sxWeight;
        cmd = "<GB" + addr + ">";
    }
    SendBytes(cmd);
    ResponseTimer->start();
}

// ---------------------------------------------------------------------------
// Code 2: the I200 confirms stability itself ("<FA1>" -> "<FA>"), so no
// software stability or auto-zero runs here.
bool TScaleTrans::ParsePreciaI200(const QByteArray &Text)
{
    if (RxText.isEmpty()) {
        if ((PreciaState == psEcho || PreciaState == psStableCmd) && !Text.startsWith('<'))
            return false;
        RxText = Text;
    } else {
        RxText.append(Text);
    }
    const int n = static_cast<int>(RxText.size());
    auto weightField = [this](double &v) {
        const QString w = TrimCtl(Field(RxText, 0, 7));
        bool ok = false;
        const int i = w.toInt(&ok);
        v = i;
        return ok;
    };
    switch (PreciaState) {
    case psEcho:
        if (RxText == "<Fa>") {
            PreciaState = psWeight;
            return true;
        }
        break;
    case psWeight:
        if (n == 11) {
            double v = 0;
            if (RxText.startsWith("NaN"))
                PublishOutOfRange();
            else if (weightField(v))
                PublishGood(FloatText(v));
            return true;
        }
        break;
    case psStableCmd:
        if (RxText == "<FA>") {
            PreciaState = psStableWeight;
            ShowStabilityInfo(strtxtMeasureStable, Qt::yellow, QColor(0, 0, 128));
            return true;
        }
        if (RxText == "<FA!>") {
            ShowStabilityInfo(strtxtNoStable, Qt::yellow, Qt::red);
            return true;
        }
        break;
    case psStableWeight:
        if (n == 11) {
            double v = 0;
            if (RxText.startsWith("NaN")) {
                PublishOutOfRange();
            } else if (weightField(v)) {
                if (v < MinConfirmWeight) {
                    // The step stays: the next poll asks for the stable weight again.
                    ShowStabilityInfo(ScaleFormat(strtxtNoMinimumWeight, {MinConfirmWeight}), Qt::yellow, Qt::red);
                } else {
                    OutOfRange = false;
                    WeightText = FloatText(v);
                    if (WaitingForConfirmed) {
                        TTailArgs a;
                        a.Value = v;
                        ConfirmTail(a);
                        PreciaState = psEcho;
                    }
                    PublishWeight(WeightText, true, QString(), 3);
                }
            }
            return true;
        }
        break;
    default:
        break;
    }
    // A request is answered in one short text; what is left over is noise.
    if (RxText.size() > 40)
        RxText.clear();
    return false;
}

void TScaleTrans::OpenedPrecia() { PreciaState = psEcho; }

void TScaleTrans::TimeoutPrecia() { WaitingForConfirmed = false; }

void TScaleTrans::StepPrecia()
{
    RxText.clear();
    if (!PollLinkUp(*this))
        return;
    QByteArray cmd;
    int ms = ResponseTimer->interval();
    if (WaitingForConfirmed) {
        if (PreciaState == psStableWeight) {
            cmd = "<GB2% 7G>";
            ms = 1500;
        } else {
            PreciaState = psStableCmd;
            cmd = "<FA1>";
            ms = 3500;
        }
    } else if (PreciaState == psStableCmd) {
        cmd = "<FA1>";
        ms = 3500;
    } else if (PreciaState == psEcho) {
        cmd = "<Fa>";
        ms = 1500;
    } else if (PreciaState == psWeight) {
        cmd = "<GB2% 7G>";
        ms = 1500;
    } else if (PreciaState == psStableWeight) {
        // A confirmed weighing cancelled while the stable weight was awaited:
        // read on, or the link would stay silent for good.
        PreciaState = psWeight;
        cmd = "<GB2% 7G>";
        ms = 1500;
    }
    ResponseTimer->setInterval(ms);
    if (!cmd.isEmpty())
        SendBytes(cmd);
    ResponseTimer->start();
}

// ---------------------------------------------------------------------------
// Code 13: "READ" status line, or the platform answer to "REXT" on axle pads.
bool TScaleTrans::ParseFlintecFT11(const QByteArray &Text)
{
    // The indicator writes its decimals with a point. The weight is read with
    // the point here; the station's own regional format stays as it is.
    RxText.append(Text);
    const int n = static_cast<int>(RxText.size());
    if (ScaleKind != 2) {
        if (n <= 18)
            return false;
        const QString status = Field(RxText, 0, 2);
        const QString code = Field(RxText, 3, 2);
        const QString w = TrimCtl(Field(RxText, 6, 8));
        RxText.clear();
        double v = 0;
        if (status == QLatin1String("NV") || !ToNumber(ReplaceSeparators(w), v)) {
            PublishOutOfRange();
            return true;
        }
        OutOfRange = false;
        WeightText = FloatText(v);
        PublishWeight(WeightText, true, CanalText(code), 5);
        if (WaitingForConfirmed) {
            if (StableRequired && status == QLatin1String("US")) {
                ShowStabilityInfo(strtxtNoStable, Qt::yellow, Qt::red);
            } else if (status == QLatin1String("ST") || !StableRequired) {
                TTailArgs a;
                a.Value = v;
                a.Stable = true;
                ConfirmTail(a);
            }
        }
        return true;
    }
    if (n <= 4 || (n - 4) % 12 != 0 || !RxText.endsWith("\r\n")) {
        if (n > 200)
            RxText.clear();
        return false;
    }
    const int records = (n - 4) / 12;
    double sum = 0;
    bool anyRange = false;
    QString extra;
    for (int i = 0; i < 4; ++i) {
        TPlatformState &p = Platforms[i];
        if (i >= records) {
            p.State = 5;
            p.Text.clear();
            continue;
        }
        const QByteArray rec = RxText.mid(12 * i, 12);
        const QString status = Field(rec, 0, 2);
        if (status == QLatin1String("OL") || status == QLatin1String("UL")) {
            p.State = 2;
            p.Text.clear();
            anyRange = true;
            PublishOutOfRange();
            continue;
        }
        double v = 0;
        if (ToNumber(ReplaceSeparators(TrimCtl(Field(rec, 3, 8))), v)) {
            if (status == QLatin1String("ST"))
                p.State = 0;
            else if (status == QLatin1String("US"))
                p.State = 1;
            p.Value = v;
            p.Text = FloatText(v);
            OutOfRange = false;
            sum += v;
            extra += ScaleFormat(ScaleText(strtxtWgtValueForCanal), {i + 1, p.Text}) + QStringLiteral("  ");
        }
    }
    RxText.clear();
    if (!anyRange) {
        WeightText = FloatText(sum);
        PublishWeight(WeightText, true, extra, 5);
    }
    return true;
}

void TScaleTrans::StepFlintecFT11()
{
    RxText.clear();
    if (!PollLinkUp(*this))
        return;
    SendBytes(ScaleKind == 2 ? QByteArray("REXT\r\n") : QByteArray("READ\r\n"));
    ResponseTimer->start();
}

// ---------------------------------------------------------------------------
// Code 72: STX field;field;... ETX CR LF, stability in field 1, weight in field 6.
bool TScaleTrans::ParseSchenckF(const QByteArray &Text)
{
    RxText.append(Text);
    const qsizetype stx = RxText.lastIndexOf(STX);
    const qsizetype etx = RxText.lastIndexOf("\x03\r\n");
    if (stx < 0 || etx < 0 || etx < stx) {
        if (RxText.size() > 150)
            RxText.clear();
        return false;
    }
    const QByteArray rec = RxText.mid(stx, etx - stx);
    // What follows the record stays; a record with too few fields is dropped.
    RxText.remove(0, etx + 3);
    if (RxText.size() > 150)
        RxText.clear();
    const QList<QByteArray> f = rec.split(';');
    if (f.size() < 9)
        return false;
    const QString w = TrimCtl(QString::fromLatin1(f.at(6)));
    if (w == QLatin1String("___") || w == QLatin1String("______") || w == QLatin1String("@@@") ||
        w == QLatin1String("@@@@@@")) {
        PublishOutOfRange();
        return true;
    }
    const bool stableFlag = TrimCtl(QString::fromLatin1(f.at(1))) == QLatin1String("1");
    PublishNumber(*this, ReplaceSeparators(w), true, [&] {
        TTailArgs a;
        a.StampZeroAuto = true;
        a.AutoZero = true;
        a.Stable = stableFlag && SettledFor(2500, true);
        return a;
    });
    return true;
}
