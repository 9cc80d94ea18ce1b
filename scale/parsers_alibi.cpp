// Command protocols that finish a confirmed weighing with the indicator's
// alibi number: with alibi memory on, a stable weight is not handed over at
// once; the link first sends the store-and-read command ("<RN>", "GS_") and
// hands the weight over with the number from its answer.

#include <QDateTime>

#include "scale/ParserTools.h"
#include "scale/ScaleTexts.h"
#include "scale/ScaleTrans.h"
#include "scale/SequenceTools.h"

using namespace parsetools;

namespace {
constexpr int kMettlerLimit = 66;
constexpr int kFlintecFastLimit = 500;

int IntOr0(const QString &s)
{
    bool ok = false;
    const int v = s.toInt(&ok);
    return ok ? v : 0;
}
} // namespace

// ---------------------------------------------------------------------------
// Code 24, Mettler TOLEDO Auto. An answer is used up once read, and the
// buffer never stays above its limit.
bool TScaleTrans::ParseMettlerToledoAuto(const QByteArray &Text)
{
    const bool r = ReadMettlerAnswer(Text);
    if (RxText.endsWith("\r\n") || RxText.size() > kMettlerLimit)
        RxText.clear();
    return r;
}

bool TScaleTrans::ReadMettlerAnswer(const QByteArray &Text)
{
    if (RxText.isEmpty()) {
        const qsizetype lt = Text.indexOf('<');
        if (lt >= 0)
            RxText = Text.mid(lt);
    } else {
        RxText.append(Text);
    }
    if (RxText.endsWith("\r\n")) {
        // Each answer begins with its "<": a cut answer in front is passed over.
        const qsizetype lt = RxText.lastIndexOf('<');
        if (lt > 0)
            RxText.remove(0, lt);
    }
    const bool complete = RxText.size() >= 5 && RxText.endsWith("\r\n");
    if (MettlerState == mtClock) {
        MettlerState = mtWeight;
        return true;
    }
    if (MettlerState == mtZero && complete) {
        MettlerState = mtWeight;
        return true;
    }
    if (MettlerState != mtWeight && MettlerState != mtAlibi) {
        if (RxText.size() > kMettlerLimit)
            RxText.clear();
        return false;
    }
    if (!complete) {
        // The poll step empties the buffer before its next command; a line end
        // that never comes must still not let it grow.
        if (RxText.size() > kMettlerLimit)
            RxText.clear();
        return false;
    }
    const QByteArray head = RxText.left(4);
    if (head == "<12>" || head == "<20>") {
        PublishOutOfRange();
        return true;
    }
    double v = 0;
    if (!ToNumber(ReplaceSeparators(TrimCtl(Field(RxText, 23, 8))), v)) {
        RxText.clear();
        return true;
    }
    PublishGood(FloatText(v));
    if (!WaitingForConfirmed) {
        CheckAutoZero(v);
        return true;
    }
    ZeroAutoSince = ElapsedMs();
    if (StableRequired && Field(RxText, 3, 1) == QLatin1String("1")) {
        ShowStabilityInfo(strtxtNoStable, Qt::yellow, Qt::red);
        return true;
    }
    if (MinConfirmWeight > v) {
        ShowStabilityInfo(ScaleFormat(strtxtNoMinimumWeight, {MinConfirmWeight}), Qt::yellow, Qt::red);
        return true;
    }
    ConfirmedWeight = v;
    if (MettlerState == mtAlibi && DsdMode > 0 && AlibiEntry.Number < 1) {
        MettlerState = mtWeight;
        AlibiEntry.Number = IntOr0(TrimCtl(Field(RxText, 18, 4)));
        double mass = 0;
        AlibiEntry.Mass = ToNumber(ReplaceSeparators(TrimCtl(Field(RxText, 23, 8))), mass) ? mass : 0;
        const QDate d(2000 + IntOr0(TrimCtl(Field(RxText, 11, 2))), IntOr0(TrimCtl(Field(RxText, 8, 2))),
                      IntOr0(TrimCtl(Field(RxText, 5, 2))));
        const QTime t(IntOr0(TrimCtl(Field(RxText, 13, 2))), IntOr0(TrimCtl(Field(RxText, 16, 2))), 0);
        if (d.isValid() && t.isValid())
            AlibiEntry.StampTime = QDateTimeToDelphi(QDateTime(d, t));
        KeepAlibiRecord();
    }
    if (DsdMode < 1 || AlibiEntry.Number > 0) {
        TTailArgs a;
        a.Value = v;
        a.AlibiNumber = AlibiEntry.Number;
        ConfirmTail(a); // the checks above passed; this hands the weight over
        MettlerState = mtWeight;
    } else {
        MettlerState = mtAlibi; // the next poll stores the weighing and reads its number
    }
    return true;
}

void TScaleTrans::OpenedMettler() { MettlerState = mtClock; }

void TScaleTrans::StepMettler()
{
    RxText.clear();
    if (!PollLinkUp(*this))
        return;
    QByteArray cmd;
    if (ZeroRequest) {
        ZeroRequest = false;
        MettlerState = mtZero;
        cmd = "<SZ>";
    } else if (MettlerState == mtClock) {
        cmd = "<ST" + QDateTime::currentDateTime().toString(QStringLiteral("dd.MM.yyHH:mm:ss")).toLatin1() + ">";
    } else if (MettlerState == mtAlibi) {
        AlibiEntry = EmptyAlibiRecord();
        KeptAlibiEntry = EmptyAlibiRecord();
        cmd = "<RN>";
    } else {
        MettlerState = mtWeight;
        cmd = "<RM>";
    }
    SendBytes(cmd);
    ResponseTimer->start();
}

// ---------------------------------------------------------------------------
// Code 87, FLINTEC FAST over TCP: ";" fields closed by CR LF.
bool TScaleTrans::ParseFlintecFast(const QByteArray &Text)
{
    RxText.append(Text);
    if (RxText.size() > kFlintecFastLimit) {
        RxText.clear();
        return false;
    }
    if (!RxText.endsWith("\r\n"))
        return false;
    if (RxText.contains("SERVICE BUSY") || RxText.contains("WRONG REQUEST") || RxText.contains("WRONG COMMAND")) {
        RxText.clear();
        return false;
    }
    // Only the last line counts: a late answer in front of it is passed over.
    const qsizetype prev = RxText.lastIndexOf('\n', RxText.size() - 2);
    const QByteArray line = RxText.mid(prev + 1);
    const QList<QByteArray> f = line.split(';');
    auto field = [&f](int i) { return i < f.size() ? TrimCtl(QString::fromLatin1(f.at(i))) : QString(); };
    if (f.size() < 16 || IntOr0(field(1)) != IndicatorAddress)
        return false;
    if (SeqState == ffZero) {
        SeqState = ffWeight;
        RxText.clear();
        return true;
    }
    if (SeqState != ffWeight && SeqState != ffAlibi)
        return false;
    RxText.clear();
    if (field(2) != QLatin1String("1") || field(6) != QLatin1String("1")) {
        PublishWeight(Dashes(), false, strNO_TRANSMISSION_WITH_SCALE, 0);
        return true;
    }
    if (field(3) == QLatin1String("1")) {
        PublishOutOfRange();
        return true;
    }
    // The weight field of this indicator holds at most eight digits; a longer
    // one (lengthened by a run of digits) is no reading.
    if (!WeightFitsField(field(8), 8, line))
        return true;
    double v = 0;
    if (!ToNumber(ReplaceSeparators(field(8)), v))
        return true;
    if (SeqState == ffAlibi) {
        AlibiEntry.Mass = v;
        AlibiEntry.Number = IntOr0(field(12));
        ConfirmedWeight = v;
        KeepAlibiRecord();
    }
    PublishGood(FloatText(v));
    if (!WaitingForConfirmed) {
        CheckAutoZero(v);
        return true;
    }
    TTailArgs a;
    a.Value = v;
    a.StampZeroAuto = true;
    a.Stable = field(11) == QLatin1String("1");
    a.IsGross = field(7) == QLatin1String("G") && field(10) == field(8);
    a.AlibiNumber = AlibiEntry.Number;
    // This indicator's stability is judged before the gross reading.
    if (StableRequired && !a.Stable) {
        ZeroAutoSince = ElapsedMs();
        ShowStabilityInfo(strtxtNoStable, Qt::yellow, Qt::red);
        return true;
    }
    if (seqtools::TailNeedsAlibi(*this, a, DsdMode > 0 && AlibiEntry.Number < 1))
        SeqState = ffAlibi;
    else if (!WaitingForConfirmed)
        SeqState = ffWeight;
    return true;
}

void TScaleTrans::OpenedFlintecFast() { SeqState = ffWeight; }

void TScaleTrans::StepFlintecFast()
{
    if (!PollLinkUp(*this))
        return;
    RxText.clear();
    const QByteArray addr = QByteArray::number(IndicatorAddress);
    QByteArray cmd;
    if (ZeroRequest) {
        ZeroRequest = false;
        SeqState = ffZero;
        cmd = "ZR_" + addr + "\r\n";
    } else if (SeqState == ffAlibi) {
        AlibiEntry = EmptyAlibiRecord();
        KeptAlibiEntry = EmptyAlibiRecord();
        cmd = "GS_" + addr + "\r\n";
    } else {
        SeqState = ffWeight;
        cmd = "GA_" + addr + "\r\n";
    }
    SendBytes(cmd);
    ResponseTimer->start();
}
