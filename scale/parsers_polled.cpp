// Indicators that answer one request at a time with a short record: OSTRA
// 82basic (weight and status asked in turn), Ostra Epd2, Rice Lake 480 in
// command mode, SCHENCK DDP 8785 (ACK-led answers) and Precia Molen over
// Modbus with the TCP header on both links.

#include <cmath>

#include "scale/ParserTools.h"
#include "scale/ScaleHost.h"
#include "scale/ScaleTexts.h"
#include "scale/ScaleTrans.h"

using namespace parsetools;

namespace {
constexpr char ACK = 0x06;

quint8 U8(const QByteArray &b, int i) { return static_cast<quint8>(b.at(i)); }

qint64 BigEndian32(const QByteArray &b, int Offset)
{
    return static_cast<qint64>((quint32(U8(b, Offset)) << 24) | (quint32(U8(b, Offset + 1)) << 16) |
                               (quint32(U8(b, Offset + 2)) << 8) | quint32(U8(b, Offset + 3)));
}

// Only the first "." and then the first "," become the decimal separator.
QString ReplaceFirstSeparators(QString s)
{
    const QChar sep = FormatSettings().DecimalSeparator;
    qsizetype i = s.indexOf(QLatin1Char('.'));
    if (i >= 0)
        s[i] = sep;
    i = s.indexOf(QLatin1Char(','));
    if (i >= 0)
        s[i] = sep;
    return s;
}
} // namespace

// ---------------------------------------------------------------------------
// Code 5: the weight answer is kept, the status answer publishes it.
bool TScaleTrans::ParseOstra82basic(const QByteArray &Text)
{
    RxText.append(Text);
    if (RxText.size() < 22 || !RxText.endsWith(LF)) {
        // The request step empties the buffer; noise between requests must not pile up.
        if (RxText.size() > 200)
            RxText.clear();
        return false;
    }
    if (!TwoFrameToggle) {
        TwoFrameToggle = true;
        const QString w = ReplaceFirstSeparators(TrimCtl(Field(RxText, 9, 1)) + TrimCtl(Field(RxText, 10, 6)));
        double v = 0;
        if (ToNumber(w, v)) {
            // Two decimals, halves away from zero.
            v = std::round(v * 100.0) / 100.0;
            WeightText = FloatText(v);
        } else {
            WeightText.clear();
        }
        RxText.clear();
        return true;
    }
    TwoFrameToggle = false;
    const char c15 = At(RxText, 15), c16 = At(RxText, 16);
    RxText.clear();
    if (c15 == '2') {
        PublishOutOfRange();
        return true;
    }
    if (c16 == '8') {
        PublishWeight(Dashes(), false, strNO_WEIGHTING_BRIDGE, 4);
        return true;
    }
    const bool stable = c16 == '0', moving = c16 == '1';
    // Without a readable weight answer before it there is nothing to publish.
    if ((!stable && !moving) || WeightText.isEmpty())
        return true;
    OutOfRange = false;
    PublishWeight(WeightText, true, QString(), 3);
    if (!WaitingForConfirmed)
        return true;
    if (StableRequired && moving) {
        ShowStabilityInfo(strtxtNoStable, Qt::yellow, Qt::red);
        return true;
    }
    double v = 0;
    if (!ToNumber(WeightText, v))
        v = 0;
    if (v > 0 && v >= MinConfirmWeight) {
        TTailArgs a;
        a.Value = v;
        ConfirmTail(a);
    } else {
        ShowStabilityInfo(ScaleFormat(strtxtNoMinimumWeight, {MinConfirmWeight}), Qt::yellow, Qt::red);
    }
    return true;
}

void TScaleTrans::StepOstra82basic()
{
    RxText.clear();
    if (!PollLinkUp(*this))
        return;
    SendBytes(TwoFrameToggle ? QByteArray("20050021:\n\r") : QByteArray("20050026:\n\r"));
    ResponseTimer->start();
}

// ---------------------------------------------------------------------------
// Code 70: status byte, sign, six weight characters, CR.
bool TScaleTrans::ParseOstraEpd2(const QByteArray &Text)
{
    RxText.append(Text);
    bool handled = false;
    if (RxText.size() > 9 && RxText.endsWith(CR))
        RxText = RxText.right(9); // a cut answer in front of a whole one
    if (RxText.size() == 9 && RxText.at(8) == CR) {
        handled = true;
        const auto b = ByteToBits(U8(RxText, 0));
        const QString w = ReplaceSeparators(TrimCtl(Field(RxText, 1, 1)) + TrimCtl(Field(RxText, 2, 6)));
        RxText.clear();
        if (b[3] || b[5]) {
            PublishOutOfRange();
        } else {
            PublishNumber(*this, w, true, [&] {
                TTailArgs a;
                a.IsGross = b[1];
                a.Stable = b[4] && SettledFor(2000, false);
                a.StampZeroAuto = true;
                a.AutoZero = true;
                return a;
            });
        }
    }
    if (RxText.size() > 30)
        RxText.clear();
    return handled;
}

// ---------------------------------------------------------------------------
// Code 62: "XGP#n" answers, "OK" to the zero command.
bool TScaleTrans::ParseRiceLake480Command(const QByteArray &Text)
{
    RxText.append(Text);
    if (CardinalStep == csZero) {
        if (RxText.size() >= 3 && RxText.contains("OK") && RxText.endsWith(LF)) {
            CardinalStep = csWeight;
            return true;
        }
        if (RxText.size() > 50)
            RxText.clear();
        return false;
    }
    const bool xgp = RxText.contains("XGP");
    if (RxText.endsWith(LF) && RxText.size() > (xgp ? 17 : 10)) {
        if (HasRangeMarks(RxText)) {
            RxText.clear();
            PublishOutOfRange();
            return true;
        }
        const QString w = ReplaceSeparators(TrimCtl(xgp ? Field(RxText, 8, 9) : Field(RxText, 1, 9)));
        RxText.clear();
        PublishNumber(*this, w, true, [&] {
            TTailArgs a;
            a.Stable = SettledFor(3000, false);
            a.StampZeroAuto = true;
            a.AutoZero = true;
            return a;
        });
        return true;
    }
    if (RxText.size() > 50)
        RxText.clear();
    return false;
}

void TScaleTrans::OpenedRiceLake480Command() { CardinalStep = csWeight; }

void TScaleTrans::StepRiceLake480Command()
{
    RxText.clear();
    if (!PollLinkUp(*this))
        return;
    // The selected request is the reading and the weighbridge choice in one.
    const int count = int(Bridge1Selected) + int(Bridge2Selected) + int(Bridge3Selected);
    const char n = (Bridge3Selected || count >= 2) ? '3' : Bridge2Selected ? '2' : '1';
    const QByteArray selected = QByteArray("XGP#") + n + "\r\n";
    if (BridgeSelectionPending) {
        BridgeSelectionPending = false;
        CardinalStep = count >= 2 ? 4 : 8;
        SendBytes(selected);
    } else if (CardinalStep == 4) {
        CardinalStep = 8;
        SendBytes(selected);
    } else if (ZeroRequest) {
        ZeroRequest = false;
        CardinalStep = csZero;
        SendBytes("KZERO\r\n");
    } else {
        // Also after a zero whose "OK" never came: reading goes on.
        CardinalStep = csWeight;
        SendBytes(selected);
    }
    ResponseTimer->start();
}

// ---------------------------------------------------------------------------
// Code 19: ACK-led answers of 23 characters.
bool TScaleTrans::ParseSchenckDDP8785(const QByteArray &Text)
{
    RxText.append(Text);
    if (DdpState == ssZero && !RxText.isEmpty()) {
        DdpState = ssWeight;
        return true;
    }
    if (RxText.size() > 1 && RxText.at(0) != ACK)
        LoneAckCount = 0; // an answer of another kind breaks the row
    if (RxText.size() == 1 && RxText.at(0) == ACK) {
        if (++LoneAckCount < 2)
            return false;
        LoneAckCount = 0;
        RxText.clear();
        WeightText = QStringLiteral("0");
        OutOfRange = false;
        PublishWeight(WeightText, true, QString(), 3);
        if (WaitingForConfirmed) {
            ZeroAutoSince = ElapsedMs();
            ShowStabilityInfo(ScaleFormat(strtxtNoMinimumWeight, {MinConfirmWeight}), Qt::yellow, Qt::red);
        } else {
            CheckAutoZero(0);
        }
        return true;
    }
    if (RxText.size() > 23) {
        RxText.clear();
        DdpState = ssWeight;
        return false;
    }
    if (RxText.size() != 23)
        return false;
    LoneAckCount = 0;
    if (RxText.at(0) != ACK || RxText.at(22) != ' ')
        return true;
    const QString w = TrimCtl(Field(RxText, 11, 8));
    const bool stable = At(RxText, 3) != '0';
    if (w == QLatin1String("^^^^^^")) {
        PublishOutOfRange();
        return true;
    }
    // The weight field keeps its decimals: 12.5 is read as 12.5, not as 125.
    double v = 0;
    if (!ToNumber(ReplaceSeparators(w), v))
        return true;
    PublishGood(FloatText(v));
    if (!WaitingForConfirmed) {
        CheckAutoZero(v);
        return true;
    }
    ZeroAutoSince = ElapsedMs();
    if (v == 0) {
        ShowStabilityInfo(ScaleFormat(strtxtNoMinimumWeight, {MinConfirmWeight}), Qt::yellow, Qt::red);
        return true;
    }
    TTailArgs a;
    a.Value = v;
    a.Stable = stable;
    ConfirmTail(a);
    return true;
}

void TScaleTrans::OpenedSchenckDDP8785()
{
    DdpState = ssWeight;
    LoneAckCount = 0;
}

void TScaleTrans::StepSchenckDDP8785()
{
    RxText.clear();
    if (!PollLinkUp(*this))
        return;
    if (ZeroRequest) {
        ZeroRequest = false;
        DdpState = ssZero;
        SendBytes("<K007K>");
    } else {
        DdpState = ssWeight;
        SendBytes("<a>");
    }
    ResponseTimer->start();
}

// ---------------------------------------------------------------------------
// Code 86: 55-byte answers with the Modbus TCP header, no CRC.
namespace {
constexpr int kPreciaModbusDigits = 7;
} // namespace

bool TScaleTrans::ParsePreciaModbus(const QByteArray &Text)
{
    RxText.append(Text);
    if (ModbusZeroSent) {
        if (RxText.size() >= 10) {
            ModbusZeroSent = false;
            return true;
        }
        return false;
    }
    bool handled = false;
    if (RxText.size() == 55 && RxText.at(0) == 0) {
        handled = true;
        const auto st = ByteToBits(U8(RxText, 11));
        const int dec = U8(RxText, 23), unit = U8(RxText, 24);
        const qint64 tare = BigEndian32(RxText, 47);
        qint64 mag = BigEndian32(RxText, 51);
        const QByteArray answer = RxText;
        RxText.clear();
        // The indicator's weight has at most seven digits; a magnitude beyond
        // them (digits that arrived in place of the weight bytes) is no reading.
        if (!WeightFitsField(QString::number(mag), kPreciaModbusDigits, answer))
            return true;
        if (st[0] || st[2]) {
            PublishOutOfRange();
            return true;
        }
        double v = st[3] ? -static_cast<double>(mag) : static_cast<double>(mag);
        static const double div[] = {1, 10, 100, 1000, 10000};
        if (dec >= 1 && dec <= 4)
            v /= div[dec];
        if (unit == 2)
            v /= 1000;
        else if (unit == 4)
            v *= 1000;
        PublishNumber(*this, FloatText(v), true, [&] {
            TTailArgs a;
            a.IsGross = tare == 0;
            a.Stable = st[6] && SettledFor(2500, false);
            a.StampZeroAuto = true;
            a.AutoZero = true;
            return a;
        });
    }
    if (RxText.size() > 150)
        RxText.clear();
    return handled;
}

void TScaleTrans::StepPreciaModbus()
{
    RxText.clear();
    if (!PollLinkUp(*this))
        return;
    if (ZeroRequest) {
        ZeroRequest = false;
        ModbusZeroSent = true;
        SendBytes(QByteArray("\x00\x00\x00\x00\x00\x06\x01\x05\x00\x70\xFF\xFF", 12));
    } else {
        ModbusZeroSent = false;
        SendBytes(QByteArray("\x00\x00\x00\x00\x00\x06\x01\x03\x00\x01\x00\x17", 12));
    }
    ResponseTimer->start();
}

// ---------------------------------------------------------------------------
// Code 48, SC-min/SC-1/SC-4: "XB" readings of 16 characters, "OK" to commands,
// and the indicator's outputs, which can drive the yard's lights.
namespace {
int ScMinModule(int ScaleNo)
{
    TScaleHost *h = ScaleHost();
    return h ? h->FindTrafficLightModule(9, ScaleNo - 1) : -1;
}
} // namespace

bool TScaleTrans::ParseScMin(const QByteArray &Text)
{
    RxText.append(Text);
    WriteRawLog(RxText);
    const bool ok = RxText == "OK\r\n";
    switch (ScMinState) {
    case smSelect4:
    case smSelect8:
        if (ok) {
            if (ScMinState == smSelect8)
                ScMinState = smRead;
            if (OnRecordData)
                OnRecordData(0, QByteArray());
            return true;
        }
        break;
    case smZeroSent:
        if (ok) {
            ScMinState = smRead;
            return true;
        }
        break;
    case smOutputsRead:
        if ((RxText.size() == 5 || RxText.size() == 10) && RxText.endsWith("\r\n")) {
            const int off = RxText.size() == 5 ? 0 : 1;
            const int first = QString(QLatin1Char(At(RxText, off))).toInt();
            const int second = QString(QLatin1Char(At(RxText, off + 1))).toInt();
            OutputStates[0] = first & 1;
            OutputStates[1] = first & 2;
            for (int i = 0; i < 4; ++i)
                OutputStates[2 + i] = (second >> i) & 1;
            const int module = ScMinModule(ScaleNo);
            if (module >= 0 && ScaleHost())
                ScaleHost()->ApplyIndicatorOutputs(module, OutputStates);
            ScMinState = smRead;
            RxText.clear();
            return true;
        }
        break;
    case smOutputsSent:
        if (RxText.size() == 4 && RxText.endsWith("\r\n")) {
            ScMinState = ScMinModule(ScaleNo) >= 0 ? quint16(smOutputsRead) : quint16(smRead);
            RxText.clear();
            return true;
        }
        break;
    default: {
        if (RxText.size() > 16 && RxText.endsWith("\r\n"))
            RxText = RxText.right(16); // a cut answer in front of a whole one
        if (RxText.size() != 16 || RxText.at(14) != CR || RxText.at(15) != LF)
            break;
        OutOfRange = false;
        const QString w = ReplaceSeparators(TrimCtl(Field(RxText, 0, 9)));
        const bool gross = At(RxText, 13) == 'B';
        RxText.clear();
        PublishNumber(*this, w, true, [&] {
            TTailArgs a;
            a.IsGross = gross;
            a.Stable = SettledFor(3000, false);
            a.StampZeroAuto = true;
            a.AutoZero = true;
            return a;
        });
        if (ScMinModule(ScaleNo) >= 0)
            ScMinState = smOutputsRead; // the next poll reads the output states
        return true;
    }
    }
    if (RxText.size() > 50)
        RxText.clear();
    return false;
}

void TScaleTrans::OpenedScMin() { ScMinState = ScMinModule(ScaleNo) >= 0 ? quint16(smOutputsRead) : quint16(smRead); }

void TScaleTrans::StepScMin()
{
    RxText.clear();
    if (!PollLinkUp(*this))
        return;
    QByteArray cmd;
    if (OutputsPending) {
        OutputsPending = false;
        const int low = int(RequestedOutputs[0]) | (int(RequestedOutputs[1]) << 1);
        int high = 0;
        for (int i = 0; i < 4; ++i)
            high |= int(RequestedOutputs[2 + i]) << i;
        cmd = QByteArray::number(low) + QByteArray::number(high) + "0WO\r";
        ScMinState = smOutputsSent;
    } else if (ScMinState == smOutputsRead) {
        cmd = "LO\r";
    } else if (ZeroRequest) {
        ZeroRequest = false;
        cmd = "AZ\r";
        ScMinState = smZeroSent;
    } else {
        cmd = "XB\r";
        ScMinState = smRead;
    }
    WriteRawLog(cmd);
    SendBytes(cmd);
    ResponseTimer->start();
}
