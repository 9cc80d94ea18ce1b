// Weighings printed at the indicator (codes 78, 59, 83), comma-field weight
// lines with printed tickets (codes 44, 71) and axle printouts (codes 60, 75).
// A weighing decided at the indicator reaches the unattended-weighing module
// through OnIndicatorWeighing; axle masses go to the open axle weighing window.

#include <QDate>
#include <QDateTime>
#include <QTime>

#include "scale/AxleWindowLink.h"
#include "scale/ParserTools.h"
#include "scale/ScaleHost.h"
#include "scale/ScaleProtocols.h"
#include "scale/ScaleTexts.h"
#include "scale/ScaleTrans.h"

using namespace parsetools;

TAxleWeighingWindow *FormAxleDynamicWgt = nullptr;

namespace {
constexpr int kLaumasLimit = 500;
constexpr int kDiniTicketLimit = 300;
constexpr int kSdaLimit = 60;
constexpr int kCardinalLimit = 150;
constexpr int kInd425Limit = 50;
constexpr int kInd425HardLimit = 1000;
constexpr int kRiceCommandLimit = 200;
constexpr int kYaohuaLimit = 4000;

// Two (or four) characters as a number; false when any is no digit.
bool Digits(const QByteArray &b, qsizetype Offset, int Length, int &Value)
{
    if (Offset < 0 || Offset + Length > b.size())
        return false;
    Value = 0;
    for (int i = 0; i < Length; ++i) {
        const char c = b.at(Offset + i);
        if (c < '0' || c > '9')
            return false;
        Value = Value * 10 + (c - '0');
    }
    return true;
}

bool MakeStamp(int Y, int M, int D, int H, int N, int S, TDateTime &Out)
{
    const QDate d(Y, M, D);
    const QTime t(H, N, S);
    if (!d.isValid() || !t.isValid())
        return false;
    Out = QDateTimeToDelphi(QDateTime(d, t));
    return true;
}

QString HexText(const QByteArray &b)
{
    QString s;
    for (int i = 0; i < b.size(); ++i) {
        if (i)
            s += QLatin1Char(' ');
        s += QStringLiteral("%1").arg(static_cast<quint8>(b.at(i)), 2, 16, QLatin1Char('0')).toUpper();
    }
    return s;
}

QString RemoveCi(QString s, const QString &What)
{
    s.remove(What, Qt::CaseInsensitive);
    return s;
}

// The number of a text; 0 when it is none.
double NumberOr0(const QString &Text)
{
    double v = 0;
    return TScaleTrans::ToNumber(TScaleTrans::ReplaceSeparators(TrimCtl(Text)), v) ? v : 0;
}
} // namespace

// ---------------------------------------------------------------------------
// Request steps

void TScaleTrans::StepLaumasTd()
{
    AlibiEntry = EmptyAlibiRecord();
    KeptAlibiEntry = EmptyAlibiRecord();
    RxText.clear();
    if (!IsLinkUp() && ResponseTimer->isActive())
        return;
    ResponseTimer->start();
}

void TScaleTrans::TimeoutMettlerSda() { ResponseTimer->setInterval(2500); }

void TScaleTrans::StepMettlerSda()
{
    if (!PollLinkUp(*this))
        return;
    if (ZeroRequest) {
        ZeroRequest = false;
        QByteArray cmd;
        cmd += static_cast<char>(IndicatorAddress & 0xFF);
        cmd += '3';
        cmd += static_cast<char>(0xCC);
        cmd += ETX;
        SendBytes(cmd);
    }
    ResponseTimer->start();
}

// Codes 71 and 75 keep what they gathered: a ticket or a printout spans many reads.
void TScaleTrans::StepKeepText()
{
    if (!IsLinkUp() && ResponseTimer->isActive())
        return;
    ResponseTimer->start();
}

void TScaleTrans::OpenedMettlerIND425() { TicketSeen = false; }

// ---------------------------------------------------------------------------
// Code 78, printed ticket

bool TScaleTrans::ParseLaumasContTd(const QByteArray &Text)
{
    RxText += Text;
    QByteArray &b = RxText;
    bool result = false;
    if (b.contains(QByteArray(32, '-')) && b.endsWith('\n')) {
        AlibiEntry = EmptyAlibiRecord();
        TDateTime t = NowDelphi();
        const qsizetype q = b.indexOf("nr.");
        if (q >= 0) {
            bool ok = false;
            const int no = TrimCtl(Field(b, q + 3, 11)).toInt(&ok);
            AlibiEntry.Number = ok ? no : 0;
            int d = 0, m = 0, y = 0, h = 0, n = 0;
            TDateTime stamp = 0;
            if (Digits(b, q + 16, 2, d) && Digits(b, q + 19, 2, m) && Digits(b, q + 22, 4, y) &&
                Digits(b, q + 27, 2, h) && Digits(b, q + 30, 2, n) && MakeStamp(y, m, d, h, n, 0, stamp)) {
                t = stamp;
                AlibiEntry.StampTime = t;
            }
        }
        const qsizetype g = b.indexOf("Brutto");
        if (g >= 0) {
            const qsizetype k = b.indexOf('k', g + 6);
            double v = 0;
            if (k >= 0 && ToNumber(TrimCtl(Field(b, g + 6, static_cast<int>(k - g - 6))), v)) {
                if (v > 0) {
                    AlibiEntry.Mass = v;
                    KeepAlibiRecord();
                    b.clear();
                    ConfirmedWeight = v;
                    PublishGood(FloatText(v));
                    if (OnIndicatorWeighing)
                        OnIndicatorWeighing(ScaleNo, v, 0, t);
                }
                b.clear();
                return true;
            }
        }
        // A finished ticket without a readable weight is dropped, so that it
        // does not stand in front of the next one.
        WriteRawLog("ERROR: ticket without a readable weight");
        b.clear();
    }
    if (b.size() > kLaumasLimit) {
        b.clear();
        result = true;
    }
    return result;
}

// ---------------------------------------------------------------------------
// Code 59, printed ticket

bool TScaleTrans::ParseDiniArgeoRequest(const QByteArray &Text)
{
    RxText += Text;
    QByteArray &b = RxText;
    bool result = false;
    for (;;) {
        TDateTime t = NowDelphi();
        if (b.size() > 20) {
            int d = 0, m = 0, y = 0, h = 0, n = 0, s = 0;
            TDateTime stamp = 0;
            if (Digits(b, 2, 2, d) && Digits(b, 5, 2, m) && Digits(b, 8, 2, y) && Digits(b, 11, 2, h) &&
                Digits(b, 14, 2, n) && Digits(b, 17, 2, s) && MakeStamp(2000 + y, m, d, h, n, s, stamp))
                t = stamp;
        }
        const qsizetype g = b.indexOf("G :");
        if (g < 0) {
            if (b.size() > kDiniTicketLimit) {
                b.clear();
                result = true;
            }
            return result;
        }
        const qsizetype k = b.indexOf('k', g + 3);
        if (k < 0 || !b.endsWith('\n'))
            break;
        double v = 0;
        if (ToNumber(TrimCtl(Field(b, g + 3, static_cast<int>(k - g - 3))), v) && v > 0) {
            b.clear();
            ConfirmedWeight = v;
            PublishGood(FloatText(v));
            if (OnIndicatorWeighing)
                OnIndicatorWeighing(ScaleNo, v, 0, t);
            return true;
        }
        // No weighing in this weight line (no number, or nothing on the scale):
        // it is dropped and the rest of the buffer is read again.
        b.remove(0, k + 1);
        result = true;
    }
    if (b.size() > kDiniTicketLimit)
        b.clear();
    return result;
}

// ---------------------------------------------------------------------------
// Code 83

bool TScaleTrans::ParseMettlerSda(const QByteArray &Text)
{
    RxText += Text;
    QByteArray &b = RxText;
    // The raw-log line is only built while the scale's logging is on.
    const bool logging = LogTransmission;
    QByteArray log;
    if (logging) {
        if (Text.contains("2V") || Text.contains("2H") || Text.contains("2L"))
            log += "PRINT > ";
        log += "txt: [" + HexText(Text).toLatin1() + "] ";
    }
    bool result = false;
    bool cut = false;
    const qsizetype a = b.lastIndexOf(ETX) + 1; // 1-based, 0 = none
    if (a > 27 && b.size() > 27) {
        b = b.mid(a - 28);
        cut = true;
        const QByteArray rec = b.left(28);
        if (logging)
            log += "FReceiveDataStr: [" + HexText(b).toLatin1() + "] receiveDataTmp: [" + HexText(rec).toLatin1() + "] ";
        // The record is taken: it is not read again with the next byte.
        b.remove(0, 28);
        if (rec.size() == 28 && rec.at(0) == 'S' && rec.at(27) == ETX) {
            result = true;
            int divisor = 1;
            switch (rec.at(1)) {
            case '1': divisor = 10; break;
            case '2': divisor = 100; break;
            case '3': divisor = 1000; break;
            case '4': divisor = 10000; break;
            default: break;
            }
            QString w = TrimCtl(Field(rec, 2, 1)) + TrimCtl(Field(rec, 3, 5));
            w.remove(QLatin1Char('+'));
            w = ReplaceSeparators(w);
            double v = 0;
            if (rec.at(16) != 'N') {
                PublishOutOfRange();
            } else if (!ToNumber(w, v)) {
                LastWeight = 0;
                LastWeightChange = 0;
                PublishOutOfRange();
            } else {
                double tare = 0;
                if (!ToNumber(TrimCtl(Field(rec, 22, 5)), tare))
                    tare = 0;
                tare /= divisor;
                const double weight = v / divisor;
                PublishGood(FloatText(weight));
                const int normal = IsTcp ? 3000 : (Protocol() ? Protocol()->ResponseMs : 2500);
                if (rec.at(11) == '2') {
                    ConfirmedWeight = weight + tare;
                    WaitingForConfirmed = false;
                    if (OnIndicatorWeighing)
                        OnIndicatorWeighing(ScaleNo, weight + tare, tare, NowDelphi());
                    b.clear();
                    // The indicator is busy printing: give it time before a silent period counts.
                    ResponseTimer->setInterval(20000);
                } else if (ResponseTimer->interval() != normal) {
                    ResponseTimer->setInterval(normal);
                }
                TrackStability(weight);
                TTailArgs t;
                t.Value = weight;
                t.IsGross = rec.at(8) == 'B';
                t.Stable = SettledFor(1000, false);
                t.StampZeroAuto = true;
                t.AutoZero = true;
                ConfirmTail(t);
            }
        }
    }
    if (b.size() > kSdaLimit) {
        b.clear();
        if (!cut)
            log += "ERROR: lenTmp > 60 ";
    }
    if (logging)
        WriteRawLog(log);
    return result;
}

// ---------------------------------------------------------------------------
// Codes 44 and 71, comma-field weight lines

namespace {
// The 19-character line that ends with the LF of the last CR LF.
bool CommaLine(const QByteArray &b, QByteArray &Line)
{
    const qsizetype crlf = b.lastIndexOf("\r\n");
    if (crlf < 0)
        return false;
    if (!Ending(b, crlf + 1, 19, Line))
        return false;
    // Its two comma separators stand where the layout has them: a ticket's
    // "TARE ... kg" line of the same length is no weight line.
    return Line.size() == 19 && Line.at(2) == ',' && Line.at(5) == ',' && Line.at(17) == CR && Line.at(18) == LF;
}
} // namespace

bool TScaleTrans::ParseCardinalContinuous(const QByteArray &Text)
{
    RxText += Text;
    QByteArray line;
    if (!CommaLine(RxText, line)) {
        if (RxText.size() > kCardinalLimit)
            RxText.clear();
        return false;
    }
    RxText = line;
    const QByteArray st = line.left(2);
    if (st == "OL" || st == "UL") {
        PublishOutOfRange();
        RxText.clear();
        return true;
    }
    OutOfRange = false;
    double v = 0;
    if (ToNumber(ReplaceSeparators(TrimCtl(Field(line, 6, 8))), v)) {
        PublishGood(FloatText(v));
        TrackStability(v);
        if (ProtocolCode == 71)
            TicketSeen = false;
        TTailArgs a;
        a.Value = v;
        a.IsGross = line.mid(3, 2) == "GS";
        a.Stable = st == "ST" && SettledFor(3000, false);
        ConfirmTail(a); // no automatic zeroing on these indicators
    } else {
        // No number: nothing to confirm either.
        LastWeight = 0;
        LastWeightChange = 0;
    }
    RxText.clear();
    return true;
}

bool TScaleTrans::ParseMettlerIND425(const QByteArray &Text)
{
    RxText += Text;
    QByteArray &b = RxText;
    // A printed ticket is tried first.
    const qsizetype e = b.indexOf("GROSS");
    const qsizetype f = b.indexOf('/');
    // Taken once its date and time behind the first "/" have arrived too, so
    // that a ticket read in pieces keeps its own time.
    if (e >= 0 && f >= 2 && !TicketSeen && b.size() > e + 1 + 20 && b.size() > f + 12) {
        TicketSeen = true;
        const qsizetype k = b.indexOf('k', e + 5);
        double v = 0;
        if (k < 0 || !ToNumber(ReplaceSeparators(TrimCtl(Field(b, e + 5, static_cast<int>(k - e - 5)))), v)) {
            // An unreadable ticket is dropped: it must not hold up the weight lines.
            TicketSeen = false;
            b.clear();
            return true;
        }
        WeightText = FloatText(v);
        ConfirmedWeight = v;
        TDateTime t = NowDelphi();
        int d = 0, m = 0, y = 0, h = 0, n = 0;
        TDateTime stamp = 0;
        if (Digits(b, f - 2, 2, d) && Digits(b, f + 1, 2, m) && Digits(b, f + 4, 2, y) && Digits(b, f + 8, 2, h) &&
            Digits(b, f + 11, 2, n) && MakeStamp(2000 + y, m, d, h, n, 0, stamp))
            t = stamp;
        PublishWeight(WeightText, true, QString(), 3);
        if (OnIndicatorWeighing)
            OnIndicatorWeighing(ScaleNo, v, 0, t);
        b.clear();
        return true;
    }
    if (TicketSeen) {
        // A further ticket before any weight line is not taken; its text must
        // not keep the weight lines behind it from being read.
        const qsizetype slash = b.lastIndexOf('/');
        const qsizetype gross = b.lastIndexOf("GROSS");
        const qsizetype cut = qMax(slash >= 0 ? slash + 1 : 0, gross >= 0 ? gross + 5 : 0);
        if (cut > 0)
            b.remove(0, cut);
    }
    // A date line with no ticket around it, long behind the newest characters,
    // holds nothing up any more.
    if (!b.contains("GROSS")) {
        const qsizetype slash = b.lastIndexOf('/');
        if (slash >= 0 && b.size() - slash > kInd425Limit)
            b.remove(0, slash + 1);
    }
    // While a ticket is being printed (its weight line came, its date not yet)
    // its lines are no weight lines: they would wipe the ticket before it is whole.
    const bool ticketInProgress = !TicketSeen && b.contains("GROSS");
    QByteArray line;
    if (!ticketInProgress && !b.contains('/') && CommaLine(b, line)) {
        b = line;
        return ParseCardinalContinuous(QByteArray());
    }
    if (b.size() > kInd425Limit && !b.contains('/') && !b.contains("GROSS"))
        b.clear();
    if (b.size() > kInd425HardLimit)
        b.clear();
    return false;
}

// ---------------------------------------------------------------------------
// Code 60, axle and total records

bool TScaleTrans::ParseRiceLake920iCommand(const QByteArray &Text)
{
    RxText += Text;
    QByteArray &b = RxText;
    const qsizetype s = b.lastIndexOf(STX);
    if (s > 0)
        b.remove(0, s);
    if (b.isEmpty() || b.at(0) != STX || !b.endsWith(CR)) {
        if (b.size() > kRiceCommandLimit)
            b.clear();
        return false;
    }
    TScaleHost *host = ScaleHost();
    const bool taring = host && host->TaringInProgress();
    if (b.contains("Axle") && b.size() > 25) {
        double v = 0;
        if (ToNumber(ReplaceSeparators(TrimCtl(Field(b, 17, 6))), v)) {
            WeightText = FloatText(v);
            if (FormAxleDynamicWgt) {
                FormAxleDynamicWgt->AddAxleMass(ScaleNo, false, v);
            } else if (taring) {
                host->SetAxleRunningTotal(0);
                PublishWeight(QStringLiteral("0"), true, QString(), 3);
            }
        }
    } else if (b.contains("Total Weight") || b.contains("Vehicle Rego")) {
        if (FormAxleDynamicWgt) {
            FormAxleDynamicWgt->FinishWeighing(ScaleNo, -1.0);
        } else if (taring) {
            const qsizetype p = b.indexOf("Total Weight:");
            if (p >= 0 && p + 1 + 19 < b.size()) {
                double v = 0;
                if (ToNumber(ReplaceSeparators(TrimCtl(Field(b, p + 13, 7))), v)) {
                    host->SetAxleRunningTotal(v);
                    WeightText = FloatText(v);
                    PublishWeight(WeightText, true, QString(), 3);
                }
            }
        }
    }
    b.clear();
    return true;
}

// ---------------------------------------------------------------------------
// Code 75, axle printout

namespace {
// The check characters of the XK3190 frames: the exclusive OR of the bytes,
// each half as "0".."9", "A".."F".
QByteArray YaohuaCheck(const QByteArray &b, qsizetype From, qsizetype To)
{
    quint8 x = 0;
    for (qsizetype i = From; i <= To; ++i)
        x ^= static_cast<quint8>(b.at(i));
    const auto hex = [](int n) { return static_cast<char>(n <= 9 ? 0x30 + n : 0x37 + n); };
    QByteArray r;
    r.append(hex(x >> 4));
    r.append(hex(x & 0x0F));
    return r;
}

// One continuous frame of the XK3190 indicators at offset At, or none:
//  - STX, "+" or "-", six digits of the displayed weight, the number of
//    decimals (0-4), two check characters over the sign to the decimals, ETX
//    (12 bytes; the "tf = 0" output of the A9, A23P, A26 and their kin);
//  - "W", "G" or "N", seven weight characters with the point (a "-" first
//    when negative), the unit, two check characters over the eleven bytes
//    before them, CR LF (15 bytes; the A12), whose overload and underload
//    frames carry "OL" or "LO" after nine blanks.
struct TYaohuaFrame
{
    qsizetype Length = 0;
    bool OutOfRange = false;
    bool Gross = true;
    QString Weight;
};

bool YaohuaFrameAt(const QByteArray &b, qsizetype At, TYaohuaFrame &F)
{
    if (At + 12 <= b.size() && b.at(At) == STX && b.at(At + 11) == ETX && (b.at(At + 1) == '+' || b.at(At + 1) == '-') &&
        b.mid(At + 9, 2) == YaohuaCheck(b, At + 1, At + 8)) {
        const char d = b.at(At + 8);
        if (d < '0' || d > '4')
            return false;
        QString digits = QString::fromLatin1(b.mid(At + 2, 6));
        for (QChar c : digits)
            if (!c.isDigit())
                return false;
        const int decimals = d - '0';
        if (decimals > 0)
            digits.insert(digits.size() - decimals, QLatin1Char('.'));
        F.Length = 12;
        F.OutOfRange = false;
        F.Gross = true;
        F.Weight = TScaleTrans::ReplaceSeparators((b.at(At + 1) == '-' ? QStringLiteral("-") : QString()) + digits);
        return true;
    }
    if (At + 15 <= b.size() && b.at(At + 13) == CR && b.at(At + 14) == LF &&
        b.mid(At + 11, 2) == YaohuaCheck(b, At, At + 10)) {
        const QByteArray range = b.mid(At + 9, 2);
        if (b.mid(At, 9) == QByteArray(9, ' ') && (range == "OL" || range == "LO")) {
            F.Length = 15;
            F.OutOfRange = true;
            return true;
        }
        if (b.at(At) != 'W' || (b.at(At + 1) != 'G' && b.at(At + 1) != 'N'))
            return false;
        F.Length = 15;
        F.OutOfRange = false;
        F.Gross = b.at(At + 1) == 'G';
        F.Weight = TScaleTrans::ReplaceSeparators(TrimField(b, At + 2, 7));
        return true;
    }
    return false;
}

// A printout ends with the line that holds "km/h" (or, without one, "BLAD"),
// once that line's end has come: the index of that end, or -1.
qsizetype YaohuaPrintoutEnd(const QByteArray &b)
{
    for (const char *mark : {"km/h", "BLAD"}) {
        const qsizetype m = b.indexOf(mark);
        if (m < 0)
            continue;
        qsizetype e = b.indexOf('\n', m);
        if (e < 0)
            e = b.indexOf('\r', m);
        if (e >= 0)
            return e; // the speed line closes a printout that also reports an error
    }
    return -1;
}
} // namespace

bool TScaleTrans::ParseYaohuaXK3190(const QByteArray &Text)
{
    RxText += Text;
    bool any = false;
    // The indicator's continuous frames (the live reading, wherever they stand
    // between the lines of a printout) and its printouts are handled in the
    // order they arrived; each is used up. One pass takes every frame before the
    // first printout's end and keeps the other bytes (a long backlog of frames is
    // not moved once per frame); the pass runs again when it took any, as the
    // bytes either side of a frame may make another.
    for (;;) {
        const qsizetype printoutEnd = YaohuaPrintoutEnd(RxText);
        const qsizetype limit = printoutEnd < 0 ? RxText.size() : printoutEnd;
        QByteArray rest;
        rest.reserve(RxText.size());
        bool took = false;
        qsizetype i = 0;
        while (i < limit) {
            TYaohuaFrame f;
            if (!YaohuaFrameAt(RxText, i, f)) {
                rest += RxText.at(i++);
                continue;
            }
            i += f.Length;
            took = true;
            if (f.OutOfRange) {
                ClearPair(*this);
                PublishOutOfRange();
                continue;
            }
            PublishNumber(*this, f.Weight, true, [&] {
                TTailArgs a;
                a.IsGross = f.Gross;
                a.Stable = SettledFor(3000, false);
                return a;
            });
        }
        if (took) {
            rest.append(RxText.constData() + i, RxText.size() - i);
            RxText = rest;
            any = true;
            continue;
        }
        // A read may close more than one printout: each is handled in turn.
        if (!TakeYaohuaPrintout())
            break;
        any = true;
    }
    return any;
}

bool TScaleTrans::TakeYaohuaPrintout()
{
    // What follows a printout's end begins the next printout and stays.
    const qsizetype end = YaohuaPrintoutEnd(RxText);
    if (end < 0) {
        // Keep a printout in progress, but not endless noise.
        if (RxText.size() > kYaohuaLimit)
            RxText = RxText.right(kYaohuaLimit / 2);
        return false;
    }
    QByteArray b = RxText.left(end + 1);
    RxText.remove(0, end + 1);
    AlibiEntry = EmptyAlibiRecord();
    TScaleHost *host = ScaleHost();
    if (host)
        host->SetAxleRunningTotal(0);
    if (FormAxleDynamicWgt)
        FormAxleDynamicWgt->Restart(ScaleNo);
    QString all = QString::fromLatin1(b);
    all.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    all.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    double total = 0;
    for (const QString &raw : all.split(QLatin1Char('\n'))) {
        const QString line = TrimCtl(raw);
        if (line.contains(QLatin1String("ID :"))) {
            bool ok = false;
            const int no = TrimCtl(line.mid(4)).toInt(&ok);
            AlibiEntry.Number = ok ? no : 0;
        }
        if (line.contains(QLatin1String("OS ")) && FormAxleDynamicWgt)
            FormAxleDynamicWgt->AddAxleMass(ScaleNo, false, NumberOr0(RemoveCi(line.mid(5), QStringLiteral("kg"))));
        if (line.contains(QLatin1String("PREDKOSC")) && FormAxleDynamicWgt)
            FormAxleDynamicWgt->ShowSpeed(ScaleNo, NumberOr0(RemoveCi(line.mid(8), QStringLiteral("km/h"))));
        if (line.contains(QLatin1String("BLAD")) && FormAxleDynamicWgt)
            FormAxleDynamicWgt->SetError();
        if (line.contains(QLatin1String("SUMA")))
            total = NumberOr0(RemoveCi(line.mid(4), QStringLiteral("kg")));
    }
    KeepAlibiRecord();
    if (FormAxleDynamicWgt)
        FormAxleDynamicWgt->FinishWeighing(ScaleNo, total);
    // The printout's total is the reading of the vehicle (the indicator sends
    // no other weight).
    WeightText = FloatText(total);
    PublishWeight(WeightText, true, QString(), 3);
    return true;
}
