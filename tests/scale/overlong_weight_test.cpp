// A record damaged on the line so that a run of digits lengthens its weight field
// (in front of the weight's characters, among them or behind them) gives no reading: a weight with more digits than the code's field holds is none,
// whatever the reads look like (the record in one read, or byte by byte as a
// streaming indicator's bytes reach its parser). The good record before it and the
// one after it are read as usual.

#include <gtest/gtest.h>

#include "scale/ScaleProtocols.h"
#include "scale/ScaleTrans.h"
#include "support/CommandFrames.h"
#include "support/LineFrames.h"
#include "support/PrintoutFrames.h"
#include "support/ScaleTestSupport.h"
#include "support/TextRecordFrames.h"

using namespace vyktest;

namespace {

// A configured (not opened) link of one code whose parser is fed directly.
struct TLinkRig
{
    TRecordingHost Host;
    TScaleTrans Trans{1};
    bool Polled = false;

    explicit TLinkRig(int Code)
    {
        FormatSettings() = TFormatSettings::Polish();
        const TProtocolDef *d = FindProtocol(Code);
        const QString port = QStringLiteral("/nonexistent/tty");
        if (d && d->HasSerial())
            Trans.ConfigureSerial(0, Code, 2, 0, 0, 3, 7, 400, port);
        else
            Trans.ConfigureTCP(0, Code, QStringLiteral("1"), QStringLiteral("127.0.0.1"), 400);
        Polled = d && (d->PollCmd || (d->Step && d->Step != &TScaleTrans::StepKeepText));
        for (const QByteArray &p : CommandFamilyPrelude(Code))
            Trans.FeedParser(p);
        Trans.RxText.clear();
        Trans.RxBytes.clear();
        Host.clear();
    }
    // One record as the indicator sends it (after a poll when it is asked for).
    void send(const QByteArray &Record, bool ByteByByte)
    {
        if (Polled)
            Trans.PollStep();
        if (!ByteByByte) {
            Trans.FeedParser(Record);
            return;
        }
        for (char c : Record)
            Trans.FeedParser(QByteArray(1, c));
    }
    int valid() const { return Host.validCount(); }
};

struct TCase
{
    int Code;
    QByteArray Good;
    QString Text;     // what the good record publishes
    QByteArray Field; // the weight characters in it, where the run goes in
    // A record whose length follows its weight: only a run that makes more digits
    // than the field holds can be told from another weight.
    bool Variable = false;
};

// Where the run of digits goes into the weight characters.
enum TWhere { InFront, Inside, Behind };

const char *WhereName(TWhere w) { return w == InFront ? "in front" : w == Inside ? "inside" : "behind"; }

// The good record with a run of digits in front of, inside or behind its weight
// characters.
QByteArray Lengthened(const TCase &c, const QByteArray &Run, TWhere Where = InFront)
{
    QByteArray d = c.Good;
    const qsizetype at = d.indexOf(c.Field);
    if (at >= 0)
        d.insert(at + (Where == InFront ? 0 : Where == Inside ? 1 : c.Field.size()), Run);
    return d;
}

QByteArray PreciaModbusWithDigits()
{
    // Digits in place of the weight bytes, and more behind them: the answer is
    // the longer by them.
    QByteArray f = FramePreciaModbus(0x40, 1500, 0, 0);
    f.insert(51, QByteArray("9999"));
    return f;
}

const TCase kCases[] = {
    {3, FrameR320(' ', "1200.5", "kg", 'G'), "1200,5", "1200.5"},
    {3, FrameR320(' ', "1.5", "t", 'G'), "1500", "1.5"},
    {11, F11(0x38, "0012.340"), "12340", "0012.340"},
    {12, F12("     1200.5"), "1200,5", "1200.5"},
    {21, FrameSmartTg("  1.205", 0x38, 0x30), "1205", "1.205"},
    {25, FrameDlz("S", "1500.0"), "1500", "1500.0"},
    {31, FramePreciaAuto(0x31, "001500"), "1500", "001500", true},
    {42, FrameTrainWeight('0', " 12.345"), "12345", "12.345"},
    {82, FrameRadwag('S', '+', "1234.5"), "1234,5", "1234.5"},
    {84, FrameSartorius(' ', '+', "1500.0"), "1500", "1500.0"},
    {86, FramePreciaModbus(0x40, 1500, 0, 0), "1500", QByteArray()},
    {87, FrameFlintecFast(0, "1500.5", "1500.5", "G", "1"), "1500,5", "1500.5", true},
};

std::string Name(const TCase &c) { return "code " + std::to_string(c.Code) + " " + c.Text.toStdString(); }

} // namespace

TEST(OverlongWeight, ARecordLengthenedByADigitRunGivesNoReading)
{
    for (const TCase &c : kCases) {
        for (const bool byteByByte : {false, true}) {
            for (const TWhere where : {InFront, Inside, Behind}) {
                if (c.Code == 86 && where != InFront)
                    break; // one damaged answer
                // Runs of every length up to well past each code's garbage limit, where
                // a buffer emptied inside the damaged line leaves its tail.
                QList<QByteArray> runs{"1234567890"};
                for (int n = c.Variable ? 4 : 1; n <= 200; ++n)
                    runs << QByteArray(n, '9');
                for (const QByteArray &run : runs) {
                    const QByteArray damaged = c.Code == 86 ? PreciaModbusWithDigits() : Lengthened(c, run, where);
                    SCOPED_TRACE(Name(c) + (byteByByte ? ", byte by byte" : ", whole") + ", run " +
                                 run.toStdString() + " " + WhereName(where));
                    ASSERT_NE(damaged, c.Good);
                    TLinkRig rig(c.Code);
                    rig.send(c.Good, byteByByte);
                    ASSERT_EQ(rig.valid(), 1);
                    ASSERT_EQ(rig.Host.last()->WeightText, c.Text);
                    rig.send(damaged, byteByByte);
                    EXPECT_EQ(rig.valid(), 1) << "the damaged record gave \""
                                              << rig.Host.last()->WeightText.toStdString() << "\"";
                    // The code goes on with the next good record.
                    rig.send(c.Good, byteByByte);
                    EXPECT_GE(rig.valid(), 2);
                    if (rig.valid() >= 2) {
                        EXPECT_EQ(rig.Host.last()->WeightText, c.Text);
                    }
                    if (c.Code == 86)
                        break; // one damaged answer
                }
            }
        }
    }
}
