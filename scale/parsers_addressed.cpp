// Rinstrum R320: addressed register commands ("20050026:;"), the indicator's
// clock set register by register after the station connects, the mode key for
// net readings and the alibi record of a confirmed weighing.

#include <QDateTime>

#include "scale/ParserTools.h"
#include "scale/ScaleHost.h"
#include "scale/ScaleTexts.h"
#include "scale/ScaleTrans.h"

using namespace parsetools;

namespace {
// Bounds the buffer while a clock or weight answer is unfinished; the alibi step allows 200
// because its record is longer.
constexpr int kR320Limit = 120;

// Changes the first point and the first comma only, so "12,5" becomes "12.5" where the separator
// is a point. Further separators stay as they are.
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

// Text that is no number gives 0. In a date this makes QDate invalid, and as an alibi number it
// reads as "none yet", because the confirm step tests for more than 0.
int IntOr0(const QString &s)
{
    bool ok = false;
    const int v = s.toInt(&ok);
    return ok ? v : 0;
}

} // namespace

// SeqState tells which command StepRinstrumR320 sent last, and so how the bytes are read. True
// ends the step, false waits for more. The short acknowledgements stay in RxText, since the next
// poll step empties it.
bool TScaleTrans::ParseRinstrumR320(const QByteArray &Text)
{
    RxText.append(Text);
    const int n = static_cast<int>(RxText.size());
    const bool lf = RxText.endsWith(LF);
    switch (SeqState) {
    case rsZero:
        if (n == 15) {
            SeqState = rsWeight;
            return true;
        }
        return false;
    case rsModeKey:
        if (n == 15) {
            // Starts at index 2 to skip the two address characters. Any other 15-character answer
            // leaves the state at rsModeKey, so the next poll presses the key again.
            if (RxText.mid(2, 11) == "120008:0000")
                SeqState = rsConfirm;
            return true;
        }
        return false;
    case rsYear:
    case rsMonth:
    case rsDay:
    case rsHour:
    case rsMinute:
    case rsSecond:
        if (n > 0 && lf) {
            // The shift works only while each clock state has twice the value of the one before
            // it, in the order of the cases above. rsSecond is the last and leads to normal
            // weighing.
            SeqState = SeqState == rsSecond ? quint16(rsWeight) : quint16(SeqState << 1);
            return true;
        }
        if (n > kR320Limit)
            RxText.clear();
        return false;
    case rsAlibi: {
        // The record stands behind the 15-character acknowledgement in the same buffer, so the
        // acknowledgement alone does not end this step.
        if (n <= 70 || !lf || RxText.mid(2, 11) != "120008:0000") {
            if (n > 200)
                RxText.clear();
            return false;
        }
        // A space at index 33 means a two-digit year: "24" at 31 gives 2024 and the time begins at
        // 34. With a four-digit year, everything behind it stands two places later (36 for the
        // time, 61 for the mass).
        const bool a = At(RxText, 33) == ' ';
        AlibiEntry = EmptyAlibiRecord();
        AlibiEntry.Number = IntOr0(TrimCtl(Field(RxText, 15, 9)));
        const int year = a ? 2000 + IntOr0(TrimCtl(Field(RxText, 31, 2))) : IntOr0(TrimCtl(Field(RxText, 31, 4)));
        const QDate d(year, IntOr0(TrimCtl(Field(RxText, 28, 2))), IntOr0(TrimCtl(Field(RxText, 25, 2))));
        const int h = a ? 34 : 36;
        const QTime t(IntOr0(TrimCtl(Field(RxText, h, 2))), IntOr0(TrimCtl(Field(RxText, h + 3, 2))),
                      IntOr0(TrimCtl(Field(RxText, h + 6, 2))));
        // With an invalid date or time the stamp keeps its empty-record value, while number and
        // mass are still taken.
        if (d.isValid() && t.isValid())
            AlibiEntry.StampTime = QDateTimeToDelphi(QDateTime(d, t));
        const int s = a ? 59 : 61;
        double mass = 0;
        if (ToNumber(ReplaceSeparators(TrimCtl(Field(RxText, s, 1)) + TrimCtl(Field(RxText, s + 1, 7))), mass)) {
            if (TrimCtl(Field(RxText, s + 8, 2)) == QLatin1String("t"))
                mass *= 1000;
            AlibiEntry.Mass = mass;
        }
        KeepAlibiRecord();
        // Back to rsConfirm, not rsWeight: the weight is read once more, and with
        // AlibiEntry.Number now above 0 that answer can go through to ConfirmTail. If the number
        // was 0, the next passing reading asks for the record again.
        SeqState = rsConfirm;
        RxText.clear();
        return true;
    }
    default:
        break;
    }
    // The weight answer: 23 characters closed by CR LF.
    if (n < 23 || !RxText.contains(':')) {
        if (n > kR320Limit)
            RxText.clear();
        return false;
    }
    // Only a whole line is read: an answer still coming waits for its line end.
    if (!lf) {
        if (n > kR320Limit)
            RxText.clear();
        return false;
    }
    if (n > 23) {
        // More than one answer's worth (a late answer): the newest line counts,
        // when it is a line of its own. A longer line is a damaged answer (its
        // weight lengthened by a run of digits): no reading.
        if (!AtLineStart(RxText, n - 23)) {
            RejectOverlongRecord(RxText);
            RxText.clear();
            return false;
        }
        RxText = RxText.right(23);
    }
    // "20050026:" fills indexes 0 to 8, so the sign is at 9, the digits at 10 to 15, the unit at
    // 16 to 18, the status at 20 and CR LF at 21 and 22. The fields are copied out before the
    // buffer is emptied.
    const char status = At(RxText, 20);
    const QString sign = TrimCtl(Field(RxText, 9, 1));
    const QString digits = TrimCtl(Field(RxText, 10, 6));
    const bool tonnes = TrimCtl(Field(RxText, 16, 3)) == QLatin1String("t");
    RxText.clear();
    if (status == 'O' || status == 'U') {
        PublishOutOfRange();
        return true;
    }
    if (status == 'E') {
        PublishWeight(Dashes(), false, strNO_WEIGHTING_BRIDGE, 4);
        return true;
    }
    double v = 0;
    if (!ToNumber(ReplaceFirstSeparators(sign + digits), v))
        return true;
    // Converted before publishing, so that 1.25 t is shown, and compared with MinConfirmWeight, as
    // 1250.
    if (tonnes)
        v *= 1000;
    PublishGood(FloatText(v));
    // With alibi memory on, a net reading during confirmation is answered by the mode key, whose
    // acknowledgement returns to rsConfirm. Otherwise the status 'N' branch below only shows the
    // message asking for the change.
    if (DsdMode >= 1 && SeqState == rsConfirm && status == 'N') {
        SeqState = rsModeKey; // the next poll presses the mode key
        return true;
    }
    if (!WaitingForConfirmed) {
        CheckAutoZero(v);
        return true;
    }
    ZeroAutoSince = ElapsedMs();
    // The order matters: 'M' stops the weighing only when stability is required, 'N' stops it in
    // either case. With stability required only 'G' goes on; another status leaves the weighing
    // waiting without a message.
    if (StableRequired && status == 'M') {
        ShowStabilityInfo(strtxtNoStable, Qt::yellow, Qt::red);
    } else if (status == 'N') {
        ShowStabilityInfo(strtxtChangeModeR420, Qt::yellow, Qt::red);
    } else if (!StableRequired || status == 'G') {
        if (v < MinConfirmWeight) {
            ShowStabilityInfo(ScaleFormat(strtxtNoMinimumWeight, {MinConfirmWeight}), Qt::yellow, Qt::red);
        } else if (DsdMode < 1 || AlibiEntry.Number > 0) {
            TTailArgs a;
            a.Value = v;
            a.AlibiNumber = AlibiEntry.Number;
            ConfirmTail(a);
            SeqState = rsWeight;
        } else {
            ConfirmedWeight = v;
            SeqState = rsAlibi; // fetch the alibi record; the weighing goes on waiting
        }
    }
    return true;
}

void TScaleTrans::StepRinstrumR320()
{
    RxText.clear();
    if (!PollLinkUp(*this))
        return;
    // The address is sent as two hex digits, offset by 32: address 0 gives "20", address 5 gives
    // "25".
    const QByteArray h = QByteArray::number(IndicatorAddress + 32, 16).toUpper().rightJustified(2, '0');
    const QDateTime now = QDateTime::currentDateTime();
    // Registers take upper-case hex with leading zeros: the year 2024 is sent as "07E8", month 12
    // as "0C".
    auto hex = [](int v, int w) { return QByteArray::number(v, 16).toUpper().rightJustified(w, '0'); };
    QByteArray cmd;
    // A zero request goes before the step in progress and replaces its state; after the answer,
    // reading resumes at rsWeight.
    if (ZeroRequest) {
        ZeroRequest = false;
        SeqState = rsZero;
        cmd = h + "120008:0B;";
    } else {
        switch (SeqState) {
        case rsConfirm:
            WaitingForConfirmed = true;
            cmd = h + "050025:;";
            break;
        case rsModeKey: cmd = h + "120008:0D;"; break;
        case rsAlibi:
            // Both records are emptied before asking, so the number of an earlier weighing cannot
            // pass the test for a number above 0.
            AlibiEntry = EmptyAlibiRecord();
            KeptAlibiEntry = EmptyAlibiRecord();
            cmd = h + "120008:0E;";
            break;
        case rsYear: cmd = h + "120154:" + hex(now.date().year(), 4) + ";"; break;
        case rsMonth: cmd = h + "120153:" + hex(now.date().month(), 2) + ";"; break;
        case rsDay: cmd = h + "120152:" + hex(now.date().day(), 2) + ";"; break;
        case rsHour: cmd = h + "120155:" + hex(now.time().hour(), 2) + ";"; break;
        case rsMinute: cmd = h + "120156:" + hex(now.time().minute(), 2) + ";"; break;
        case rsSecond: cmd = h + "120157:" + hex(now.time().second(), 2) + ";"; break;
        default:
            // Also after a zero command whose answer never came: the reading
            // goes on instead of waiting for that answer for good.
            SeqState = rsWeight;
            cmd = h + "050026:;";
            break;
        }
    }
    SendBytes(cmd);
    ResponseTimer->start();
}

// ---------------------------------------------------------------------------
// Code 21, SMART Auto: STX "0" selector "#" command "#" fields ETX check, the
// check being the XOR of everything after STX up to and including ETX.
namespace {
constexpr int kSmartTg = 36;

// Both ends are included, and To may lie beyond the buffer.
quint8 XorFrom(const QByteArray &b, int From, int To)
{
    quint8 x = 0;
    for (int i = From; i <= To && i < b.size(); ++i)
        x ^= static_cast<quint8>(b.at(i));
    return x;
}

// The TG answer: its command letters, and "#" and ETX where its frame closes (an
// answer whose weight was lengthened by a run of digits has neither there).
bool IsSmartTg(const QByteArray &b)
{
    return b.size() == kSmartTg && b.mid(3, 4) == "#TG#" && b.at(33) == '#' && b.at(34) == ETX;
}

// Scale numbers count from 1, the module search from 0. The result is -1 without a host, and
// callers take 0 or more as "module present".
int SmartModule(int ScaleNo)
{
    TScaleHost *h = ScaleHost();
    return h ? h->FindTrafficLightModule(2, ScaleNo - 1) : -1;
}

QByteArray SmartFrame(const QByteArray &Body)
{
    QByteArray f = QByteArray(1, STX) + Body + ETX;
    // The check is computed while ETX is still the last byte. For "01#TG#" and ETX it comes to
    // 0x11.
    f += static_cast<char>(XorFrom(f, 1, static_cast<int>(f.size()) - 1));
    return f;
}
} // namespace

bool TScaleTrans::ParseSmartAuto(const QByteArray &Bytes, int HighIndex)
{
    RxBytes.append(Chunk(Bytes, HighIndex));
    const int n = static_cast<int>(RxBytes.size());
    // Ends a step: empties the buffer and passes the result on. Branches that return false without
    // it keep the bytes for the next chunk.
    auto done = [this](bool r) {
        RxBytes.clear();
        return r;
    };
    switch (SmartState) {
    case saWeight: {
        if (n > kSmartTg && IsSmartTg(RxBytes.right(kSmartTg)))
            RxBytes = RxBytes.right(kSmartTg); // a cut answer in front of a whole one
        if (!IsSmartTg(RxBytes)) {
            if (RxBytes.size() > 80)
                RxBytes.clear();
            return false;
        }
        // In these two status bytes, a[3] lets a weighing pass that requires stability, and b[1]
        // reports out of range, in which case the weight field is not read.
        const auto a = ByteToBits(static_cast<quint8>(RxBytes.at(31)));
        const auto b = ByteToBits(static_cast<quint8>(RxBytes.at(32)));
        if (b[1]) {
            PublishOutOfRange();
        } else {
            double v = 0;
            if (!ToNumber(ReplaceSeparators(TrimCtl(Field(RxBytes, 7, 7))), v))
                return done(true);
            // Scaled before the comparison with MinConfirmWeight: 1.234 becomes 1234. Rounding
            // removes the remainder of the multiplication.
            v = RoundEven(v * 1000);
            PublishGood(FloatText(v));
            if (WaitingForConfirmed) {
                ZeroAutoSince = ElapsedMs();
                if (!StableRequired || a[3]) {
                    if (v < MinConfirmWeight) {
                        ShowStabilityInfo(ScaleFormat(strtxtNoMinimumWeight, {MinConfirmWeight}), Qt::yellow, Qt::red);
                    } else if (DsdMode > 0 && AlibiEntry.Number < 1) {
                        ConfirmedWeight = v;
                        SmartState = saAlibi;
                        // Returns here because the module check at the end of this case would
                        // overwrite saAlibi with saStates, and the alibi number would not be
                        // requested.
                        return done(true);
                    } else {
                        TTailArgs t;
                        t.Value = v;
                        t.AlibiNumber = AlibiEntry.Number;
                        ConfirmTail(t);
                    }
                } else {
                    ShowStabilityInfo(strtxtNoStable, Qt::yellow, Qt::red);
                }
            } else {
                CheckAutoZero(v);
            }
        }
        // With a module present, weight and state polls take turns: saStates goes back to saWeight
        // after its answer.
        if (SmartModule(ScaleNo) >= 0)
            SmartState = saStates;
        return done(true);
    }
    case saZero:
        if (n > 21) {
            SmartState = saWeight;
            return done(true);
        }
        return false;
    case saAlibi:
        AlibiEntry = EmptyAlibiRecord();
        // Eleven bytes are a complete short frame with its check at index 10. '1' at index 7 ends
        // the request without a number; another character means that the record frame is still to
        // come in the same buffer.
        if (n == 11) {
            const bool checkOk = static_cast<quint8>(RxBytes.at(10)) == XorFrom(RxBytes, 1, 9);
            if (!checkOk) {
                SmartState = saWeight;
                return false;
            }
            if (RxBytes.at(7) == '1') {
                SmartState = saWeight;
                return done(true);
            }
            return false;
        }
        if (n >= 65) {
            SmartState = saWeight;
            bool handled = false;
            // The record frame has its STX at index 11, so its check runs from 12 to the byte
            // before the last.
            if (static_cast<quint8>(RxBytes.at(n - 1)) == XorFrom(RxBytes, 12, n - 2)) {
                bool ok = false;
                const int number = TrimCtl(Field(RxBytes, 40, 6)).toInt(&ok);
                AlibiEntry.Number = ok ? number : 0;
                // Without a positive number the step counts as unanswered. The weighing still
                // waits, and the next passing weight requests the record again.
                handled = AlibiEntry.Number > 0;
                KeepAlibiRecord();
            }
            return done(handled);
        }
        if (n > 200)
            RxBytes.clear();
        return false;
    case saOutputs:
        if (n > 9) {
            SmartState = SmartModule(ScaleNo) >= 0 ? quint16(saStates) : quint16(saWeight);
            return done(true);
        }
        return false;
    case saStates:
        if (n > 49 && RxBytes.mid(3, 4) == "#TK#") {
            // Each state is one character followed by "#", hence the step of 2: inputs at 7, 9, 11
            // and 13, outputs from 15 to 25.
            for (int i = 0; i < 4; ++i)
                InputStates[i] = RxBytes.at(7 + 2 * i) == '1';
            for (int i = 0; i < 6; ++i)
                OutputStates[i] = RxBytes.at(15 + 2 * i) == '1';
            const int module = SmartModule(ScaleNo);
            if (module >= 0 && ScaleHost()) {
                ScaleHost()->ApplyIndicatorInputs(module, OutputStates);
                ScaleHost()->ApplyIndicatorOutputs(module, OutputStates);
            }
            SmartState = saWeight;
            return done(true);
        }
        if (n > 200)
            RxBytes.clear();
        return false;
    case saWt:
        SmartState = saWeight;
        return done(true);
    case saClock:
    case saPlatform:
        if (n > (SmartState == saClock ? 9 : 11)) {
            SmartState = saWeight;
            return done(true);
        }
        return false;
    case saRecord: {
        bool handled = false;
        if (n > 51 || ((n == 28 || n == 29) && RxBytes.at(27) == ETX)) {
            // The handler is offered the data with code 0, and a result above 0 accepts it, so the
            // next poll acknowledges. Code -3 follows in either case and must come before the
            // buffer is emptied, since it gets the same bytes.
            const int r = OnRecordData ? OnRecordData(0, RxBytes) : 0;
            if (r > 0) {
                SmartState = saRecordAck;
                handled = true;
            }
            if (OnRecordData)
                OnRecordData(-3, RxBytes);
            RxBytes.clear();
        } else if (n >= 8 && n <= 10 && RxBytes.at(7) == 0) {
            SmartState = saWeight;
            if (OnRecordData) {
                OnRecordData(-1, RxBytes);
                OnRecordData(-3, RxBytes);
            }
            RxBytes.clear();
            handled = true;
        } else if (OnRecordData) {
            OnRecordData(-3, RxBytes);
        }
        return handled;
    }
    case saRecordAck:
        if (n > 9) {
            // After the acknowledgement the next record is requested, so the two states alternate
            // until the answer with the zero byte.
            SmartState = saRecord;
            if (OnRecordData)
                OnRecordData(1, RxBytes);
            return done(true);
        }
        return false;
    default:
        if (n > 80) {
            SmartState = saWeight;
            RxBytes.clear();
        }
        return false;
    }
}

void TScaleTrans::OpenedSmartAuto() { SmartState = SmartModule(ScaleNo) >= 0 ? quint16(saStates) : quint16(saWeight); }

void TScaleTrans::StepSmartAuto()
{
    RxBytes.clear();
    if (!PollLinkUp(*this))
        return;
    QByteArray f;
    if (BridgeSelectionPending) {
        BridgeSelectionPending = false;
        // Bridge 4, bridge 3, or 1 and 2 together select '4', bridge 2 alone '3', anything else
        // '2'. Bridges 1 and 2 thus send "04#WN#01#".
        const char n = (Bridge4Selected || Bridge3Selected || (Bridge1Selected && Bridge2Selected)) ? '4'
                       : Bridge2Selected                                                         ? '3'
                                                                                                 : '2';
        f = SmartFrame(QByteArray("0") + n + "#WN#01#");
        SmartState = saPlatform;
    } else if (ZeroRequest) {
        ZeroRequest = false;
        f = SmartFrame("01#AZ#");
        SmartState = saZero;
    } else if (SmartState == saAlibi) {
        AlibiEntry = EmptyAlibiRecord();
        KeptAlibiEntry = EmptyAlibiRecord();
        f = SmartFrame("01#DR#0# #");
    } else if (SmartState == saStates) {
        // Comes before pending outputs, so an outstanding state read is finished first and the
        // output request waits for a later poll.
        f = SmartFrame("01#TK#");
    } else if (OutputsPending) {
        OutputsPending = false;
        // Sends all six outputs each time: with the first and third requested, the body is
        // "01#EK#1#0#1#0#0#0#".
        QByteArray body("01#EK#");
        for (int i = 0; i < 6; ++i)
            body += RequestedOutputs[i] ? "1#" : "0#";
        f = SmartFrame(body);
        SmartState = saOutputs;
    } else if (SmartState == saRecord) {
        // The check is written out here: the XOR of "01#OD#" and ETX is 0x09, and that of
        // "01#KA##" and ETX below is 0x2B. A changed command text needs a new value.
        f = QByteArray(1, STX) + "01#OD#" + ETX + char(0x09);
    } else if (SmartState == saRecordAck) {
        f = QByteArray(1, STX) + "01#KA##" + ETX + char(0x2B);
    } else {
        // States without a command of their own, such as saZero or saOutputs after a missing
        // answer, also end here and return to weighing.
        f = SmartFrame("01#TG#");
        SmartState = saWeight;
    }
    SendBytes(f);
    ResponseTimer->start();
}
