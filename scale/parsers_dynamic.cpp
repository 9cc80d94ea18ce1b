// Dynamic weighing: the train-weighing terminal (code 42, "#"-separated framed
// commands with wagon records) and the SCHENCK dynamic indicator (code 40, weight
// records with an alibi-memory exchange).

#include <QDateTime>

#include "scale/ParserTools.h"
#include "scale/ScaleHost.h"
#include "scale/ScaleProtocols.h"
#include "scale/ScaleTexts.h"
#include "scale/ScaleTrans.h"
#include "scale/SchenckHelper.h"

using namespace parsetools;

namespace {
// Longest answer the terminal leaves in the buffer before the link goes back
// to weight reading.
constexpr int kTrainBufferLimit = 100;

bool StartLink(TScaleTrans &t)
{
    if (t.IsLinkUp())
        return true;
    // Pending commands stay pending; the watch keeps running so that a port
    // that is gone is reopened.
    if (!t.ResponseTimer->isActive())
        t.ResponseTimer->start();
    return false;
}
} // namespace

// ---------------------------------------------------------------------------
// Code 42

QByteArray TScaleTrans::BridgeSelectionText() const
{
    const int mask = int(Bridge1Selected) | int(Bridge2Selected) << 1 | int(Bridge3Selected) << 2 |
                     int(Bridge4Selected) << 3;
    // The terminal expects the mask in two digits ("05" for bridges 1 and 3).
    return "00#XB#0#" + QByteArray::number(mask).rightJustified(2, '0') + "#";
}

void TScaleTrans::StepDiniArgeoContinuous()
{
    RxBytes.clear();
    if (!StartLink(*this))
        return;
    QByteArray text;
    if (DynStopPending) {
        DynStopPending = false;
        text = "00#XX#";
        DynState = dsStop;
        TrainStep = tsNone;
    } else if (DynClearErrorsPending) {
        DynClearErrorsPending = false;
        text = "00#QU#";
        DynState = dsClearErrors;
        TrainStep = tsNone;
    } else if (BridgeSelectionPending) {
        BridgeSelectionPending = false;
        text = BridgeSelectionText();
        DynState = dsBridges;
        TrainStep = tsNone;
    } else if (ZeroRequest) {
        ZeroRequest = false;
        text = "01#AZ#";
        DynState = dsZero;
        TrainStep = tsNone;
    } else if (DynStartPending) {
        DynStartPending = false;
        text = "00#XL#" + QByteArray::number(DynStartArgs[0]) + "#" + QByteArray::number(DynStartArgs[1]) + "#";
        DynState = dsStart;
        TrainStep = tsNone;
    } else if (DynState == dsClock) {
        DynRecordIndex = 1;
        const QDateTime now = QDateTime::currentDateTime();
        text = "00#XV#" + now.toString(QStringLiteral("dd.MM.yy")).toLatin1() + "#" +
               now.toString(QStringLiteral("HH:mm")).toLatin1() + "#Beizeichen##";
    } else if (DynState == dsRecords) {
        text = "00#XW#" + QByteArray::number(DynRecordIndex) + "#";
    } else {
        DynState = dsStatus;
        text = "00#XS#";
    }
    DynRetry = 0;
    const QByteArray frame = TSchenckHelper::BuildFrame(text);
    if (OnTrainFrameLog)
        OnTrainFrameLog(frame);
    SendBytes(frame);
    ResponseTimer->start();
}

bool TScaleTrans::ParseDiniArgeoContinuous(const QByteArray &Bytes, int HighIndex)
{
    RxBytes += Chunk(Bytes, HighIndex);
    QByteArray &b = RxBytes;
    auto echoes = [&b](const char *XY) { return b.size() >= 11 && b.at(4) == XY[0] && b.at(5) == XY[1]; };
    const bool accepted = At(b, 7) == '0';
    auto notify = [this](int Kind) {
        if (OnRecordData)
            OnRecordData(Kind, RxBytes);
    };
    // A handled answer is dropped at once: the check byte or a late tail of the
    // same answer must not hand the same record to the train frame twice.
    auto done = [this] {
        RxBytes.clear();
        return true;
    };

    switch (DynState) {
    case dsZero:
        if (b.size() >= 22) {
            DynState = dsStatus;
            return done();
        }
        break;
    case dsStart:
        if (echoes("XL")) {
            notify(1);
            if (accepted) {
                TrainStep = tsClock;
                DynState = dsStatus;
                return done();
            }
        }
        break;
    case dsClock:
        if (echoes("XV")) {
            DynRecordIndex = 1;
            notify(2);
            if (accepted) {
                TrainStep = tsRecords;
                DynState = dsStatus;
                return done();
            }
        }
        break;
    case dsStop:
        if (echoes("XX")) {
            notify(3);
            if (accepted) {
                TrainStep = tsNone;
                DynState = dsStatus;
                return done();
            }
        }
        break;
    case dsRecords:
        if (b.size() >= 59 && echoes("XW")) {
            const int r = OnTrainRecord ? OnTrainRecord(b) : -1;
            if (r > 0) {
                ++DynRecordIndex;
                return done();
            }
            if (r == 0) {
                TrainStep = tsNone;
                DynState = dsStatus;
                return done();
            }
        } else if (b.size() < 59 && echoes("XW") && accepted) {
            // No such record: the terminal has no more, the download is over.
            notify(4);
            TrainStep = tsNone;
            DynState = dsStatus;
            return done();
        }
        break;
    case dsClearErrors:
        if (echoes("QU")) {
            notify(-3);
            if (accepted) {
                TrainStep = tsNone;
                DynState = dsStatus;
                return done();
            }
        }
        break;
    case dsBridges:
        if (echoes("XB")) {
            notify(0);
            if (accepted) {
                TrainStep = tsNone;
                DynState = dsStatus;
                return done();
            }
        }
        break;
    case dsStatus:
        if (b.size() >= 38 && echoes("XS")) {
            notify(5);
            if (!accepted)
                break;
            // A weight that runs on past offset 17 (an answer lengthened by a run
            // of digits) is no reading.
            if (ContinuesNumber(b, 18)) {
                RejectOverlongRecord(b);
                return done();
            }
            QString w = TrimCtl(Field(b, 11, 7));
            w.remove(QLatin1Char(' '));
            const QChar sep = FormatSettings().DecimalSeparator;
            const qsizetype dot = w.indexOf(QLatin1Char('.'));
            if (dot >= 0)
                w[dot] = sep;
            const qsizetype comma = w.indexOf(QLatin1Char(','));
            if (comma >= 0)
                w[comma] = sep;
            double v = 0;
            if (!ToNumber(w, v)) {
                RxBytes.clear();
                return false;
            }
            v *= 1000.0; // the terminal sends tonnes
            PublishGood(QString::number(static_cast<qint64>(RoundEven(v))));
            if (WaitingForConfirmed) {
                // No stability and no gross flag in this protocol.
                TTailArgs a;
                a.Value = v;
                a.StampZeroAuto = true;
                ConfirmTail(a);
            } else if (TrainStep == tsClock) {
                DynState = dsClock;
            } else if (TrainStep == tsRecords) {
                DynState = dsRecords;
            } else {
                CheckAutoZero(v);
            }
            return done();
        }
        break;
    default:
        break;
    }
    if (b.size() > kTrainBufferLimit) {
        DynState = dsStatus;
        RxBytes.clear();
    }
    return false;
}

// ---------------------------------------------------------------------------
// Code 40

void TScaleTrans::OpenedSchenckDynamic() { SchenckDynState = sdWeight; }

void TScaleTrans::StepSchenckDynamic()
{
    RxBytes.clear();
    if (!StartLink(*this))
        return;
    if (ZeroRequest) {
        ZeroRequest = false;
        SendBytes("AZ\r");
    } else if (SchenckDynState == sdMemoryPrint) {
        AlibiEntry = EmptyAlibiRecord();
        KeptAlibiEntry = EmptyAlibiRecord();
        SendBytes("MP\r");
    } else if (SchenckDynState == sdMemoryCmd || SchenckDynState == sdClosing) {
        SendBytes("MC\r");
    } else {
        SchenckDynState = sdWeight;
        SendBytes("XB\r");
    }
    ResponseTimer->start();
}

bool TScaleTrans::ParseSchenckDynamic(const QByteArray &Bytes, int HighIndex)
{
    RxBytes += Chunk(Bytes, HighIndex);
    QByteArray &b = RxBytes;
    const qsizetype n = b.size();
    const bool endsLf = n > 0 && b.at(n - 1) == LF;
    auto done = [this] {
        RxBytes.clear();
        return true;
    };
    if (SchenckDynState == sdClosing && endsLf) {
        SchenckDynState = sdWeight;
        return done();
    }
    if (SchenckDynState == sdMemoryCmd && endsLf) {
        SchenckDynState = sdMemoryPrint;
        return done();
    }
    if (SchenckDynState == sdMemoryPrint && endsLf) {
        if (!WaitingForConfirmed) {
            SchenckDynState = sdWeight;
            return done();
        }
        if (n == 4 && b.startsWith("OK"))
            return done(); // not ready yet: the next poll asks again
        if (n > 10 && b.startsWith("$MP")) {
            int offset = -1;
            if (n == 24)
                offset = 3;
            else if (n == 27)
                offset = 6;
            else if (n == 32)
                offset = 11;
            int number = 0;
            if (offset >= 0) {
                bool ok = false;
                number = TrimCtl(Field(b, offset, 7)).toInt(&ok);
                if (!ok)
                    number = 0;
            }
            AlibiEntry.Number = number;
            KeepAlibiRecord();
            if (number > 0) {
                SchenckDynState = sdClosing;
                return done();
            }
        }
        return false; // the next poll empties the buffer
    }
    if (n == 16 && endsLf) {
        const QString text = Field(b, 0, 9);
        double v = 0;
        if (ToNumber(text, v)) {
            FrameUnreadable = false;
            PublishGood(text);
            const double whole = RoundEven(v);
            if (whole != LastWeight) {
                LastWeight = whole;
                LastWeightChange = ElapsedMs();
            }
            if (WaitingForConfirmed) {
                ZeroAutoSince = ElapsedMs();
                if (ElapsedMs() - LastWeightChange <= 3000) {
                    ShowStabilityInfo(strtxtNoStable, Qt::yellow, Qt::red);
                    return done();
                }
                if (MinConfirmWeight > v) {
                    ShowStabilityInfo(ScaleFormat(strtxtNoMinimumWeight, {MinConfirmWeight}), Qt::yellow, Qt::red);
                    return done();
                }
                ConfirmedWeight = v;
                if (DsdMode > 0 && AlibiEntry.Number < 1) {
                    // Store the weighing in the indicator's alibi memory first.
                    SchenckDynState = sdMemoryCmd;
                    return done();
                }
                TTailArgs a;
                a.Value = v;
                a.AlibiNumber = AlibiEntry.Number;
                ConfirmTail(a); // hands over and empties the alibi entry
            } else {
                CheckAutoZero(v);
            }
        }
        return done();
    }
    if (n > 16)
        RxBytes.clear();
    return false;
}
