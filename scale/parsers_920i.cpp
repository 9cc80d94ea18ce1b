// Rice Lake 920i in command mode: text lines closed by CR LF. The station asks
// for the weight ("READ"), zeroes ("ZERO"), reads and sets the six digital
// outputs that can drive the yard's lights and barrier ("OUTSTAT", "OUTP"),
// and fetches the alibi record of a confirmed weighing ("PID").

#include "scale/ParserTools.h"
#include "scale/ScaleHost.h"
#include "scale/ScaleTexts.h"
#include "scale/ScaleTrans.h"
#include "scale/SequenceTools.h"

using namespace parsetools;

namespace {

constexpr int kRiceLakeLimit = 89;

int TrafficModule(int SoftType, int ScaleNo)
{
    TScaleHost *h = ScaleHost();
    return h ? h->FindTrafficLightModule(SoftType, ScaleNo - 1) : -1;
}

// The last line of the buffer (from after the previous LF up to its CR LF).
QByteArray LastLine(const QByteArray &b)
{
    const qsizetype prev = b.lastIndexOf(LF, b.size() - 2);
    return b.mid(prev + 1);
}

} // namespace

bool TScaleTrans::ParseRiceLake920iContinuous(const QByteArray &Text)
{
    RxText.append(Text);
    WriteRawLog(RxText);
    const int n = static_cast<int>(RxText.size());
    const bool crlf = RxText.endsWith("\r\n");
    auto other = [this] {
        if (RxText.size() > kRiceLakeLimit)
            RxText.clear();
        return false;
    };
    switch (RiceState) {
    case rlZero:
        if (n <= 3)
            return false;
        RxText.clear();
        RiceState = rlWeight;
        return true;
    case rlAlibi: {
        if (n <= 49 || !crlf)
            return other();
        AlibiEntry = EmptyAlibiRecord();
        RiceState = rlWeight;
        bool ok = false;
        const int number = TrimCtl(Field(RxText, 42, 6)).toInt(&ok);
        AlibiEntry.Number = ok ? number : 0;
        double mass = 0;
        if (ToNumber(ReplaceSeparators(TrimCtl(Field(RxText, 8, 1)) + TrimCtl(Field(RxText, 9, 9))), mass))
            AlibiEntry.Mass = mass;
        KeepAlibiRecord();
        RxText.clear();
        return true;
    }
    case rlOutStat: {
        if (n <= 17 || !crlf)
            return other();
        for (int i = 0; i < 6; ++i)
            OutputStates[i] = RxText.at(i) == '1';
        const int module = TrafficModule(4, ScaleNo);
        if (module >= 0 && ScaleHost())
            ScaleHost()->ApplyIndicatorOutputs(module, OutputStates);
        RiceState = rlWeight;
        RxText.clear();
        return true;
    }
    case rlOutCmd: {
        if (n <= 3 || !crlf)
            return other();
        RiceState = rlWeight;
        if (TrafficModule(4, ScaleNo) >= 0) {
            RiceState = rlOutStat; // the next poll reads the outputs back
        } else {
            const int module = TrafficModule(5, ScaleNo);
            if (module >= 0) {
                OutputStates = RequestedOutputs;
                if (ScaleHost())
                    ScaleHost()->ApplyIndicatorOutputs(module, OutputStates);
            }
        }
        RxText.clear();
        return true;
    }
    default:
        break;
    }

    // Step 1: the weight line, long (34) or short (19) layout.
    if (!crlf)
        return other();
    QByteArray line = RxText;
    if (line.size() != 34 && line.size() != 19)
        line = LastLine(RxText); // a late or cut line in front of this one is passed over
    if (line.size() != 34 && line.size() != 19)
        return other();
    const bool shortLayout = line.size() == 19;
    const QString status = Field(line, 0, 2);
    const QString mode = shortLayout ? Field(line, 3, 2) : QString();
    const QString sign = TrimCtl(shortLayout ? Field(line, 6, 1) : Field(line, 5, 1));
    const QString digits = TrimCtl(shortLayout ? Field(line, 7, 7) : Field(line, 6, 9));
    auto afterLine = [this] {
        if (TrafficModule(4, ScaleNo) >= 0)
            RiceState = rlOutStat; // read the outputs back after each weight
        RxText.clear();
        return true;
    };
    if (status != QLatin1String("ST") && status != QLatin1String("US") && status != QLatin1String("ZR")) {
        PublishOutOfRange();
        return afterLine();
    }
    double v = 0;
    if (!ToNumber(ReplaceSeparators(sign + digits), v)) {
        RxText.clear();
        return true;
    }
    PublishGood(FloatText(v));
    if (!WaitingForConfirmed) {
        CheckAutoZero(v);
        return afterLine();
    }
    TTailArgs a;
    a.Value = v;
    a.StampZeroAuto = true;
    a.Stable = status == QLatin1String("ST");
    a.IsGross = !shortLayout || mode == QLatin1String("GS") || mode == QLatin1String("GX");
    a.AlibiNumber = AlibiEntry.Number;
    if (seqtools::TailNeedsAlibi(*this, a, DsdMode > 0 && AlibiEntry.Number < 1)) {
        // The next poll asks for the alibi record; the next stable line completes it.
        RiceState = rlAlibi;
        RxText.clear();
        return true;
    }
    if (!WaitingForConfirmed)
        RiceState = rlWeight;
    return afterLine();
}

void TScaleTrans::OpenedRiceLake()
{
    RiceState = rlWeight;
    if (TrafficModule(4, ScaleNo) >= 0) {
        RiceState = rlOutStat;
    } else if (TrafficModule(5, ScaleNo) >= 0) {
        // The lights follow what the station sets: start from all off.
        ClearRequestedOutputs();
        OutputsPending = true;
    }
}

void TScaleTrans::StepRiceLake()
{
    RxText.clear();
    if (!PollLinkUp(*this))
        return;
    QByteArray cmd;
    if (ZeroRequest) {
        ZeroRequest = false;
        cmd = "ZERO";
        RiceState = rlZero;
    } else if (RiceState == rlAlibi) {
        AlibiEntry = EmptyAlibiRecord();
        KeptAlibiEntry = EmptyAlibiRecord();
        cmd = "PID";
    } else if (OutputsPending) {
        OutputsPending = false;
        int mask = 0;
        for (int i = 0; i < 6; ++i)
            if (RequestedOutputs[i])
                mask |= 1 << i;
        cmd = "OUTP000" + QByteArray::number(mask, 16).toUpper().rightJustified(2, '0');
        RiceState = rlOutCmd;
    } else if (RiceState == rlOutStat) {
        cmd = "OUTSTAT";
    } else {
        // Also after a zero or output command whose answer never came: the
        // reading goes on instead of waiting for it.
        cmd = "READ";
        RiceState = rlWeight;
    }
    cmd += "\r\n";
    WriteRawLog(cmd);
    SendBytes(cmd);
    ResponseTimer->start();
}
