// Indicators that stream short fixed-length text lines ending with CR LF. Each
// parser appends the chunk to RxText, cuts the record by its terminator,
// decodes it, publishes and runs the confirmed-weighing tail. None of them is
// ever sent anything except code 84's step, which keeps its buffer.

#include "scale/ParserTools.h"

using namespace parsetools;

namespace {
const QByteArray kCrLf("\r\n", 2);

// The Len characters ending with the last CR LF, when that CR LF has at least
// Len - 2 characters before it; the buffer then holds just them.
void CutAtLastCrLf(QByteArray &b, qsizetype Len)
{
    const qsizetype cr = b.lastIndexOf(kCrLf);
    if (cr >= Len - 2 && b.size() >= Len)
        b = b.mid(cr + 2 - Len, Len);
}

bool IsCrLfRecord(const QByteArray &b, qsizetype Len) { return b.size() == Len && b.endsWith(kCrLf); }

// A number: published in the shortest form with the stability pair followed.
bool PublishTracked(TScaleTrans &t, const QString &Text, double &Value)
{
    if (!TScaleTrans::ToNumber(Text, Value))
        return false;
    t.PublishGood(TScaleTrans::FloatText(Value));
    t.TrackStability(Value);
    return true;
}
} // namespace

// Code 82: the indicator's continuous frame of 18 characters: stability (a
// blank stable, "?" unstable, "^" over the range, "v" below it), a blank,
// sign, nine weight characters, a blank, three unit characters, CR LF; or 19
// characters with "S" at 2 stable, sign at 3 and nine weight characters.
bool TScaleTrans::ParseRadwagPue(const QByteArray &Text)
{
    RxText.append(Text);
    if (SkipOverrunLine(RxText))
        return false;
    const qsizetype cr = RxText.lastIndexOf(kCrLf);
    QByteArray r;
    bool frame18 = false;
    if (cr >= 16) {
        // Either frame is a line of its own; a longer line (its weight lengthened
        // by a run of digits) is no reading.
        const qsizetype from = RxText.lastIndexOf(LF, cr) + 1;
        if (cr + 2 - from > 19) {
            RejectOverlongRecord(RxText);
            RxText.remove(0, cr + 2); // what follows begins the next line
            if (RxText.size() > 50)
                DropInsideLine(RxText);
            return false;
        }
        const QByteArray f = RxText.mid(cr - 16, 18);
        const char st = f.at(0);
        frame18 = from == cr - 16 && f.at(1) == ' ' && f.at(12) == ' ' &&
                  (st == ' ' || st == '?' || st == '^' || st == 'v');
        if (frame18)
            r = f;
        else if (from == cr - 17)
            r = RxText.mid(cr - 17, 19);
    }
    if (r.isEmpty()) {
        if (RxText.size() > 50)
            DropInsideLine(RxText);
        return false;
    }
    RxText.clear();
    if (frame18) {
        const char st = r.at(0);
        double v = 0;
        if (st == '^' || st == 'v' || !PublishTracked(*this, SignedWeight(r, 2, 3, 9), v)) {
            ClearPair(*this);
            PublishOutOfRange();
            return true;
        }
        Tail(*this, v, true, st == ' ' && SettledFor(2500, false), true);
        return true;
    }
    double v = 0;
    if (!PublishTracked(*this, SignedWeight(r, 3, 4, 9), v)) {
        PublishOutOfRange();
        return true;
    }
    Tail(*this, v, true, At(r, 2) == 'S' && SettledFor(2500, false), true);
    return true;
}

// Code 84: 23 characters; status at 0 (blank or "Z" stable, "^" over, "v" under).
bool TScaleTrans::ParseSartoriusMaxxis5(const QByteArray &Text)
{
    RxText.append(Text);
    if (SkipOverrunLine(RxText))
        return false;
    // The record is the last whole line when it is 23 characters long; a longer
    // line (its weight lengthened by a run of digits) is no reading, a shorter
    // one (cut, or the end of a record the link came in on) waits to be dropped.
    const qsizetype cr = RxText.lastIndexOf(kCrLf);
    if (cr >= 0) {
        const qsizetype from = RxText.lastIndexOf(LF, cr) + 1;
        const qsizetype length = cr + 2 - from;
        if (length > 23) {
            RejectOverlongRecord(RxText);
            RxText.remove(0, cr + 2); // what follows begins the next line
            if (RxText.size() > 50)
                DropInsideLine(RxText);
            return false;
        }
        if (length < 23) {
            if (RxText.size() > 50)
                DropInsideLine(RxText);
            return false;
        }
        RxText = RxText.mid(from, 23);
    }
    if (!IsCrLfRecord(RxText, 23)) {
        if (RxText.size() > 50)
            DropInsideLine(RxText);
        return false;
    }
    const QByteArray r = RxText;
    RxText.clear();
    const char status = At(r, 0);
    double v = 0;
    if (status == '^' || status == 'v' || !ToNumber(SignedWeight(r, 5, 6, 9), v)) {
        ClearPair(*this);
        PublishOutOfRange();
        return true;
    }
    PublishGood(FloatText(v));
    TrackStability(v);
    Tail(*this, v, true, (status == ' ' || status == 'Z') && SettledFor(2500, false), true);
    return true;
}

// Code 77: 15 characters; "W" weight record, "G" gross, sign, six weight
// characters, "OL"/"LO" out of range.
bool TScaleTrans::ParseLaumasContT(const QByteArray &Text)
{
    RxText.append(Text);
    CutAtLastCrLf(RxText, 15);
    if (!IsCrLfRecord(RxText, 15)) {
        if (RxText.size() > 50)
            RxText.clear();
        return false;
    }
    const QByteArray r = RxText;
    RxText.clear();
    const QByteArray range = r.mid(9, 2);
    if (range == "OL" || range == "LO") {
        PublishOutOfRange();
        return true;
    }
    if (At(r, 0) != 'W')
        return true; // another kind of line of this indicator: consumed unread
    double v = 0;
    if (!PublishTracked(*this, SignedWeight(r, 2, 3, 6), v)) {
        ClearPair(*this);
        return true;
    }
    Tail(*this, v, At(r, 1) == 'G', SettledFor(2500, false), true);
    return true;
}

// Code 45: "ST"/"US"/"OL"/"UL", a comma, "GS"/"NT", a comma, eight weight
// characters (sign and seven with the point), the unit and CR LF: 18
// characters with a two-character unit ("kg", " t", "lb", " g"), or 19 when
// the unit is written behind a comma (",kg", ", t", ",lb", ", g"). "OL" and
// "UL" (over and under the range) and "OL" in the weight field are out of
// range. The station weighs in kilograms: a line in tonnes or grams is
// converted (tonnes to whole kilograms, grams exactly, the point moved three
// places); a line in pounds, or in a unit the line does not name, is refused
// with its reason: a pound is 0.45359237 kg, so a reading in pounds has no
// exact value in kilograms, and a rounded one would not be what the
// indicator weighed.
bool TScaleTrans::ParseCardinalRequest(const QByteArray &Text)
{
    RxText.append(Text);
    const qsizetype cr = RxText.lastIndexOf(kCrLf);
    if (cr < 0) {
        // No line end yet: the newest characters may begin the next line.
        // Without its LF the longer line is 18 characters, which is all
        // that can still belong to a line.
        if (RxText.size() > 18)
            RxText = RxText.right(18);
        return false;
    }
    // The line is used up whatever it holds: a bare line end, a short or a
    // damaged line never keeps the next one from being read. The comma before
    // the unit tells the longer form from the shorter.
    const qsizetype end = cr + 2;
    QByteArray r;
    if (end >= 19 && RxText.at(end - 5) == ',')
        r = RxText.mid(end - 19, 19);
    else if (end >= 18)
        r = RxText.mid(end - 18, 18);
    RxText.remove(0, end);
    if (r.isEmpty())
        return false;
    const QByteArray head = r.left(2);
    if (head == "OL" || head == "UL" || r.mid(11, 2) == "OL") {
        PublishOutOfRange();
        return true;
    }
    OutOfRange = false;
    double v = 0;
    if (!ToNumber(ReplaceSeparators(TrimField(r, 6, 8)), v)) {
        ClearPair(*this);
        return true;
    }
    const QByteArray unit = r.mid(r.size() - 4, 2);
    if (unit == " t") {
        v = RoundEven(v * 1000.0);
    } else if (unit == " g") {
        // The quotient's shortest text is the gram text with its point moved.
        v = v / 1000.0;
    } else if (unit != "kg") {
        ClearPair(*this);
        RefuseWeightUnit(unit);
        return true;
    }
    RefusedUnit.clear();
    PublishGood(FloatText(v));
    TrackStability(v);
    Tail(*this, v, r.mid(3, 2) == "GS", head == "ST" && SettledFor(3000, false), false);
    return true;
}

// Code 89: STX, "S" stable, nine weight characters, CR LF.
bool TScaleTrans::ParseStx13CrLf(const QByteArray &Text)
{
    RxText.append(Text);
    QByteArray cand;
    const qsizetype cr = RxText.lastIndexOf(kCrLf);
    if (cr >= 0 && EndingAt(RxText, cr + 1, 13, cand) && cand.at(0) == STX) {
        RxText.clear();
        OutOfRange = false;
        double v = 0;
        if (!PublishTracked(*this, ReplaceSeparators(TrimField(cand, 2, 9)), v)) {
            ClearPair(*this);
            PublishOutOfRange();
            return true;
        }
        Tail(*this, v, true, At(cand, 1) == 'S' && SettledFor(3000, false), false);
        return true;
    }
    if (RxText.size() > 150)
        RxText.clear();
    return false;
}

// Code 79: six weight characters and CR LF, cut at the first CR LF.
bool TScaleTrans::ParseCasDbIIPlus(const QByteArray &Text)
{
    RxText.append(Text);
    bool handled = false;
    const qsizetype cr = RxText.indexOf(kCrLf);
    if (cr >= 6)
        RxText = RxText.mid(cr - 6, 8);
    else if (cr >= 0) // a CR LF with fewer than six characters before it: a damaged record
        RxText.remove(0, cr + 2);
    if (RxText.size() == 8 && RxText.at(6) == CR && RxText.at(7) == LF) {
        const QByteArray r = RxText;
        RxText.clear();
        handled = true;
        const QString w = TrimField(r, 0, 6);
        double v = 0;
        if (w == QLatin1String("^^^^^^")) {
            PublishOutOfRange();
        } else if (PublishTracked(*this, ReplaceSeparators(w), v)) {
            Tail(*this, v, true, SettledFor(2500, false), true);
        } else {
            ClearPair(*this);
        }
    }
    if (RxText.size() > 16)
        RxText.clear();
    return handled;
}

// Code 80: "&", one character, six weight characters ("O-L" out of range), eleven more.
bool TScaleTrans::ParseMettlerSpider(const QByteArray &Text)
{
    RxText.append(Text);
    bool handled = false;
    const qsizetype amp = RxText.indexOf('&');
    if (amp >= 0)
        RxText = RxText.mid(amp, 19);
    if (RxText.size() == 19 && RxText.at(0) == '&') {
        const QByteArray r = RxText;
        RxText.clear();
        handled = true;
        const QString w = TrimField(r, 2, 6);
        double v = 0;
        if (w == QLatin1String("O-L")) {
            PublishOutOfRange();
        } else if (PublishTracked(*this, ReplaceSeparators(w), v)) {
            Tail(*this, v, true, SettledFor(2500, false), true);
        } else {
            ClearPair(*this);
        }
    }
    if (RxText.size() > 38)
        RxText.clear();
    return handled;
}

// Code 84 streams by itself; its step waits without emptying the buffer, so a
// line split over the poll boundary is still read.
void TScaleTrans::StepSartoriusMaxxis5()
{
    AskOnce(*this, QByteArray(), QByteArray(), [](bool) {}, false);
}

// After the first silent period code 84 watches every 1500 ms, on TCP too
// (where the link starts with 3000 ms).
void TScaleTrans::TimeoutSartoriusMaxxis5() { ResponseTimer->setInterval(1500); }
