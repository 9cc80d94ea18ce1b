// Indicators whose records are framed by STX and ETX, or are assembled byte
// by byte in RxBytes up to a fixed length or a line end.

#include "scale/ParserTools.h"
#include "scale/ScaleTexts.h"

#if __has_include("scale/frmFormStability.h")
#include "scale/frmFormStability.h"
#define VYK_PARSERS_HAVE_FORM_STABILITY 1
#endif

using namespace parsetools;

namespace {
// While the buffer is empty the bytes before the first STX are dropped; once
// it holds bytes, whole chunks are appended.
void AddFromStx(QByteArray &b, const QByteArray &Chunk_)
{
    if (!b.isEmpty()) {
        b.append(Chunk_);
        return;
    }
    const qsizetype stx = Chunk_.indexOf(STX);
    if (stx >= 0)
        b = Chunk_.mid(stx);
}

void CutAfterFirstEtx(QByteArray &b)
{
    const qsizetype etx = b.indexOf(ETX);
    if (etx >= 0)
        b.truncate(etx + 1);
}

// Tonnes to kilograms for the tail: exact to the gram, without the binary
// noise of the multiplication (12.345 t is 12345 kg, not 12344.999999999998).
double TonnesToKg(double t) { return std::round(t * 1000.0 * 1000.0) / 1000.0; }

bool IsStxEtx(const QByteArray &b) { return b.size() >= 2 && b.front() == STX && b.back() == ETX; }
} // namespace

// Code 17: STX .. ETX of 11, 14 or 17 characters with status, sign and 7 digits.
bool TScaleTrans::ParseSoehnle3010(const QByteArray &Text)
{
    RxText.append(Text);
    // Every STX starts a new candidate; the first candidate closed by an ETX
    // that has a record's length is the record. Closed candidates of another
    // length are dropped: a stray short STX..ETX must not stop the reading.
    QByteArray rec;
    qsizetype cand = -1;
    for (qsizetype i = 0; i < RxText.size(); ++i) {
        const char c = RxText.at(i);
        if (c == STX) {
            cand = i;
        } else if (c == ETX && cand >= 0) {
            const qsizetype len = i - cand + 1;
            if (len == 11 || len == 14 || len == 17) {
                rec = RxText.mid(cand, len);
                break;
            }
            cand = -1;
        }
    }
    if (rec.isEmpty()) {
        // Only an open candidate can still become a record: what stands
        // before it (stray bytes, a closed pair of another length) goes, so
        // that it never counts against the record behind it.
        if (cand >= 0)
            RxText.remove(0, cand);
        else
            RxText.clear();
        if (RxText.size() > 17)
            RxText.clear();
        return false;
    }
    RxText.clear();
    const int len = static_cast<int>(rec.size());
    const int statusAt = len == 14 ? 1 : 9;
    const int signAt = len == 14 ? 2 : 1;
    const int digitsAt = len == 14 ? 3 : 2;
    const char status = rec.at(statusAt);
    if (status == 'O' || status == 'U') {
        PublishOutOfRange();
        return true;
    }
    if (status == 'E') {
        // The indicator has lost its load cells.
        PublishWeight(Dashes(), false, strNO_WEIGHTING_BRIDGE, 4);
        return true;
    }
    QString digits = TrimCtl(Field(rec, digitsAt, 7));
    if (digits == QLatin1String("00"))
        digits = QStringLiteral("0");
    const QString w = ReplaceSeparators(TrimCtl(Field(rec, signAt, 1)) + digits);
    double v = 0;
    if (!ToNumber(w, v))
        return true;
    // The indicator's own text (leading zeros and all) is what the station shows.
    PublishGood(w);
    if (!WaitingForConfirmed) {
        CheckAutoZero(v);
        return true;
    }
    ZeroAutoSince = ElapsedMs();
    if (StableRequired && status == 'M') {
        ShowStabilityInfo(strtxtNoStable, Qt::yellow, Qt::red);
        return true;
    }
    // Only a gross stable reading ("G") goes on; others wait without a message.
    if (status != 'G')
        return true;
    TTailArgs a;
    a.Value = v;
    ConfirmTail(a);
    return true;
}

// Code 16: STX, 1, status, 2, 5 weight digits, 6, CR, 1 (18 bytes); or the
// Toledo continuous record the indicator sends in that frame: STX, status
// words A, B and C, six weight digits, six tare digits, CR, check byte. When
// offsets 1-3 are status words of that format the sign, decimal position,
// range, net and motion are theirs and the weight is all six digits.
bool TScaleTrans::ParseGse350(const QByteArray &Bytes, int HighIndex)
{
    AddFromStx(RxBytes, Chunk(Bytes, HighIndex));
    const auto isRecord = [](const char *r) { return r[0] == STX && r[16] == CR; };
    QByteArray rec;
    if (!LocateFixed(RxBytes, 18, isRecord, STX, ETX, rec))
        return false;
    TToledoWords st;
    if (ReadToledoWords(rec, st)) {
        if (st.OutOfRange) {
            PublishOutOfRange();
            return true;
        }
        double v = 0;
        if (!ToNumber(ToledoWeight(rec, st), v))
            return true;
        PublishGood(FloatText(v));
        TTailArgs a;
        a.Value = v;
        a.IsGross = !st.Net;
        a.Stable = !st.Motion;
        ConfirmTail(a);
        return true;
    }
    const quint8 status = static_cast<quint8>(rec.at(2));
    if (ByteToBits(status)[2]) {
        PublishOutOfRange();
        return true;
    }
    QString w = TrimCtl(Field(rec, 5, 5));
    if (w == QLatin1String("00000"))
        w = QStringLiteral("0");
    else if (w != QLatin1String("0"))
        w = StripLeadingZeros(w);
    double v = 0;
    if (!ToNumber(w, v))
        return true;
    PublishGood(FloatText(v));
    TTailArgs a;
    a.Value = v;
    a.Stable = status == '0';
    ConfirmTail(a);
    return true;
}

// Code 50: sign, 6 or 7 weight characters, CR (the first line of 8 or 9 bytes).
bool TScaleTrans::ParseFairbanksContinuous(const QByteArray &Bytes, int HighIndex)
{
    RxBytes.append(Chunk(Bytes, HighIndex));
    QByteArray rec;
    qsizetype start = 0;
    for (qsizetype i = 0; i < RxBytes.size(); ++i) {
        if (RxBytes.at(i) != CR)
            continue;
        const qsizetype len = i - start + 1;
        if (len == 8 || len == 9) {
            rec = RxBytes.mid(start, len);
            break;
        }
        start = i + 1;
    }
    if (rec.isEmpty()) {
        if (RxBytes.size() > 30)
            RxBytes.clear();
        return false;
    }
    RxBytes.clear();
    OutOfRange = false;
    QString w = TrimCtl(Field(rec, 1, static_cast<int>(rec.size()) - 2));
    if (rec.at(0) == '-')
        w.prepend(QLatin1Char('-'));
    w = ReplaceSeparators(w);
    PublishNumber(*this, w, true, [&] {
        TTailArgs a;
        a.Stable = SettledFor(3000, false);
        return a;
    });
    return true;
}

// Code 12: 11 weight characters, 3, CR LF (16 bytes); stable after 5 equal readings.
bool TScaleTrans::ParseFawagZot3(const QByteArray &Bytes, int HighIndex)
{
    RxBytes.append(Chunk(Bytes, HighIndex));
    if (SkipOverrunLine(RxBytes))
        return false;
    // A record is a line of its own: 16 bytes that begin the buffer or follow a
    // line end. A longer line (its weight lengthened by a run of digits) is none.
    if (HoldsLongerLine(RxBytes, 16))
        RejectOverlongRecord(RxBytes);
    // A line still open that is longer than a record already is one: the lines
    // before it are kept, the rest of it is skipped as it comes.
    const qsizetype open = RxBytes.size() - (RxBytes.lastIndexOf(LF) + 1);
    if (open > 16) {
        RejectOverlongRecord(RxBytes);
        QByteArray line = RxBytes.right(open);
        RxBytes.chop(open);
        DropInsideLine(line);
        RxBytes.append(line);
    }
    const char *begin = RxBytes.constData();
    const auto isRecord = [begin](const char *r) {
        return r[14] == CR && r[15] == LF && (r == begin || r[-1] == LF);
    };
    QByteArray rec;
    if (!LocateFixed(RxBytes, 16, isRecord, 0, LF, rec))
        return false;
    QString w = Field(rec, 0, 11);
    w.remove(QLatin1Char(' '));
    w = ReplaceSeparators(w);
    double v = 0;
    if (!ToNumber(w, v)) {
        LastWeight = 0;
        LastWeightChange = 0;
        return true;
    }
    PublishGood(FloatText(v));
    CountStability(*this, v);
    TTailArgs a;
    a.Value = v;
    a.Stable = LastWeightChange >= 5;
    ConfirmTail(a);
    return true;
}

// Code 43: "S", 8, sign, 8 weight characters, 2, CR LF (22 bytes).
bool TScaleTrans::ParseTscaleContinuous(const QByteArray &Bytes, int HighIndex)
{
    RxBytes.append(Chunk(Bytes, HighIndex));
    QByteArray rec;
    const bool found = TakeStartEnd(RxBytes, 'S', LF, 22, rec);
    if (RxBytes.size() > 150)
        RxBytes.clear();
    if (!found || rec.at(20) != CR)
        return false;
    OutOfRange = false;
    const QString w = TrimCtl(Field(rec, 9, 1)) + TrimCtl(Field(rec, 10, 8));
    PublishNumber(*this, w, true, [&] {
        TTailArgs a;
        a.Stable = SettledFor(3500, false);
        return a;
    });
    return true;
}

// Code 11: STX .. ETX; 31 to 55 bytes a weight record in tonnes, shorter an
// error record.
bool TScaleTrans::ParseDiniArgeoDFWKR(const QByteArray &Bytes, int HighIndex)
{
    const QByteArray chunk = Chunk(Bytes, HighIndex);
    for (qsizetype i = 0; i < chunk.size(); ++i) {
        const char c = chunk.at(i);
        if (c == STX) {
            RxBytes = chunk.mid(i);
            break;
        }
        RxBytes.append(c);
        if (c == ETX)
            break;
    }
    CutAfterFirstEtx(RxBytes);
    const qsizetype n = RxBytes.size();
    if (n >= 56) {
        RxBytes.clear();
        return false;
    }
    if (n == 30 || !IsStxEtx(RxBytes))
        return false;
    if (n < 30) {
        RxBytes.clear();
        PublishOutOfRange();
#ifdef VYK_PARSERS_HAVE_FORM_STABILITY
        // The indicator reports an error: a waiting measurement is cancelled
        // rather than left to wait for a weight that will not come.
        if (FormStability && FormStability->AkcCancel)
            QMetaObject::invokeMethod(FormStability->AkcCancel, &QAction::trigger, Qt::QueuedConnection);
#endif
        return true;
    }
    const QByteArray rec = RxBytes;
    RxBytes.clear();
    const qsizetype m = rec.indexOf('M', 6);
    const quint8 status = m >= 2 ? static_cast<quint8>(rec.at(m - 2)) : 0;
    const auto bits = ByteToBits(status);
    // Weight characters from offset 12 up to the unit "t" (at most to offset 19).
    qsizetype end = 20;
    const qsizetype unit = rec.indexOf('t', 12);
    if (unit >= 0 && unit < end)
        end = unit;
    // Weight characters that run on past the eight of the field (a record
    // lengthened by a run of digits) are no reading.
    if ((unit < 0 || unit > end) && ContinuesNumber(rec, end)) {
        RejectOverlongRecord(rec);
        return true;
    }
    const QChar sep = FormatSettings().DecimalSeparator;
    QString text;
    bool started = false, skippedZero = false;
    for (qsizetype i = 12; i < end && i < rec.size(); ++i) {
        const char c = rec.at(i);
        if (c == '-') {
            text = QStringLiteral("-");
            started = false;
        } else if (!started) {
            if (c == '0') {
                skippedZero = true;
            } else if (c == '.' || c == ',') {
                text += QLatin1Char('0');
                text += sep;
                started = true;
            } else {
                text += QLatin1Char(c);
                started = true;
            }
        } else {
            text += (c == '.' || c == ',') ? sep : QChar(QLatin1Char(c));
        }
    }
    // An all-zero field is the reading 0, not "no number".
    if (!started && skippedZero)
        text += QLatin1Char('0');
    double t = 0;
    if (!ToNumber(text, t))
        return true;
    const double kg = TonnesToKg(t);
    PublishGood(QString::number(static_cast<qlonglong>(RoundEven(t * 1000.0))));
    TTailArgs a;
    a.Value = kg;
    a.IsGross = bits[4] && bits[5];
    a.Stable = bits[3];
    ConfirmTail(a);
    return true;
}

// Code 27: STX .. ETX of 17 (out of range), 37 or 38 bytes (weight in tonnes).
bool TScaleTrans::ParseMatrixII(const QByteArray &Bytes, int HighIndex)
{
    AddFromStx(RxBytes, Chunk(Bytes, HighIndex));
    CutAfterFirstEtx(RxBytes);
    const qsizetype n = RxBytes.size();
    if (n <= 16) {
        // A short frame that is already closed is no record and would block
        // every byte behind it: drop it.
        if (n > 0 && RxBytes.back() == ETX)
            RxBytes.clear();
        return false;
    }
    if (!IsStxEtx(RxBytes)) {
        // Still open; longer than any record means it never closes.
        if (n > 150)
            RxBytes.clear();
        return false;
    }
    const QByteArray rec = RxBytes;
    RxBytes.clear();
    if (n == 17) {
        if (static_cast<quint8>(rec.at(11)) == 0x40)
            PublishOutOfRange();
        return true;
    }
    if (n != 37 && n != 38)
        return true;
    const int shift = n == 38 ? 1 : 0;
    const QString w = ReplaceSeparators(TrimCtl(Field(rec, 11, 7 + shift)));
    double t = 0;
    if (!ToNumber(w, t))
        return true;
    PublishGood(QString::number(static_cast<qlonglong>(RoundEven(t * 1000.0))));
    const char status = rec.at(24 + shift);
    if (!WaitingForConfirmed)
        return true;
    if (rec.at(10) != 'B') {
        ShowStabilityInfo(strtxtNoBrutto, Qt::yellow, Qt::red);
        return true;
    }
    if (StableRequired && status == '0') {
        ShowStabilityInfo(strtxtNoStable, Qt::yellow, Qt::red);
        return true;
    }
    // Only the stable status "8" goes on; others wait without a message.
    if (status != '8')
        return true;
    TTailArgs a;
    a.Value = TonnesToKg(t);
    ConfirmTail(a);
    return true;
}
