// Fixed-length text line protocols: line -> reading, out of range, the newest
// line of a buffer, the confirmed-weighing checks and the garbage limits.

#include <gtest/gtest.h>

#include "support/FrameCase.h"
#include "support/LineFrames.h"

using namespace vyktest;

namespace {
// The refusal that rig.info() must show both for a weight in motion and for one that has not held
// long enough, so the checks below cannot tell those two causes apart by text.
const QString kNoStable = QStringLiteral("BRAK STABILNEGO POMIARU");

// Empty on purpose: each row of kRows becomes a test of its own, so a failing row does not stop
// the others.
class FixedLineFrames : public ::testing::TestWithParam<TFrameRow>
{
};

TEST_P(FixedLineFrames, LineGivesReading) { CheckFrameRow(GetParam()); }

// Each row gives a name, a protocol code, the raw line and the text to publish. Texts use the
// decimal comma and drop trailing zeros, so "12.50" becomes "12,5". For Rinstrum the first status
// byte places the comma in 012345: 0x33 leaves one decimal (1234,5) and 0x36 four (1,2345). Smart
// ignores the point, so 01.234 reads 1234. The OC rows carry a good 1200 that the status must
// override, and Schenck_NoEcho feeds code 47 the bare F46 line, because the echo in front is
// optional.
const TFrameRow kRows[] = {
    {"Toledo_Plain", 63, F63(' ', "1200", ' '), "1200"},
    {"Toledo_Negative", 63, F63('-', "12.50", 'M'), "-12,5"},
    {"Toledo_Amps", 63, F63(' ', "&&&&", ' '), " - - - - - -     ", TExtra::Range},
    {"Stx13_Plain", 90, F90("00001200"), "1200"},
    {"Stx13_Decimal", 90, F90("  -12,50"), "-12,5"},
    {"Rinstrum_OneDecimal", 57, F57(0x33, 0x30, "012345"), "1234,5"},
    {"Rinstrum_FourDecimals", 57, F57(0x36, 0x30, "012345"), "1,2345"},
    {"Rinstrum_Negative", 57, F57(0x30, 0x32, "000100"), "-100"},
    {"Rinstrum_Under", 57, F57(0x30, 0x30, "UNDER "), " - - - - - -     ", TExtra::Range},
    {"Rinstrum_Over", 57, F57(0x30, 0x30, "  over"), " - - - - - -     ", TExtra::Range},
    {"Truckmate_Plain", 58, F58('S', "1200"), "1200"},
    {"Truckmate_Decimal", 58, F58('m', "-12.50"), "-12,5"},
    {"Truckmate_Over", 58, F58('S', "OVER"), " - - - - - -     ", TExtra::Range},
    {"UsbBox_Plain", 81, F81("1200"), "1200"},
    {"UsbBox_Letters", 81, F81("ERROR"), " - - - - - -     ", TExtra::Range},
    {"Bilanciai_Gross", 46, F46(' ', "1200", 'G', "  "), "1200"},
    {"Bilanciai_Negative", 46, F46('-', "12.50", 'N', "MO"), "-12,5"},
    {"Bilanciai_OC", 46, F46(' ', "1200", 'G', "OC"), " - - - - - -     ", TExtra::Range},
    {"Schenck_Echo", 47, F47(' ', "1200", 'G', "  "), "1200"},
    {"Schenck_NoEcho", 47, F46(' ', "1200", 'G', "  "), "1200"},
    {"Schenck_OC", 47, F47(' ', "1200", 'G', "OC"), " - - - - - -     ", TExtra::Range},
    {"Smart_Plain", 20, F20(' ', "01200", '1'), "1200"},
    {"Smart_Net", 20, F20('N', "01200", '1'), "1200"},
    {"Smart_Negative", 20, F20('-', "00500", '0'), "-500"},
    {"Smart_Point", 20, QByteArray(" 01.234ab1\r\n"), "1234"},
    {"Smart_Carets", 20, F20('O', "^^^^^", '1'), " - - - - - -     ", TExtra::Range},
    {"Smart_Underline", 20, F20(' ', "_____", '1'), " - - - - - -     ", TExtra::Range},
};
// googletest refuses duplicate parameter names, so a new row needs a name that is not yet in
// kRows.
INSTANTIATE_TEST_SUITE_P(Codes, FixedLineFrames, ::testing::ValuesIn(kRows), TRowName());

// A complete line whose weight field does not parse is still consumed, but it publishes nothing
// and clears the remembered weight together with its time of change.
TEST(FixedLine, NotANumberPublishesNothing)
{
    const std::pair<int, QByteArray> cases[] = {{63, F63(' ', "12a", ' ')},     {90, F90("x")},
                                                {57, F57(0x30, 0x30, "1x")},    {58, F58('S', "ab")},
                                                {46, F46(' ', "1a", 'G', "  ")}, {47, F47(' ', "a", 'G', "  ")}};
    for (const auto &[code, frame] : cases) {
        TParserRig rig(code);
        // Non-zero start values, so that the zeros expected below can only come from the parser.
        rig.Trans.LastWeight = 5;
        rig.Trans.LastWeightChange = 7;
        // True means that the line was recognised and taken; without this check an ignored line
        // would also leave Readings empty.
        EXPECT_TRUE(rig.feed(frame)) << code;
        EXPECT_TRUE(rig.Host.Readings.empty()) << code;
        EXPECT_EQ(rig.Trans.LastWeight, 0) << code;
        EXPECT_EQ(rig.Trans.LastWeightChange, 0) << code;
    }
}

// Code 81 stands apart from the table above because letters do publish a reading here, the dashes
// of the UsbBox_Letters row. The remembered pair must be cleared all the same.
TEST(FixedLine, UsbBoxLettersZeroThePair)
{
    TParserRig rig(81);
    rig.Trans.LastWeight = 5;
    rig.Trans.LastWeightChange = 7;
    EXPECT_TRUE(rig.feed(F81("ERROR")));
    EXPECT_EQ(rig.Trans.LastWeight, 0);
    EXPECT_EQ(rig.Trans.LastWeightChange, 0);
}

TEST(FixedLine, GarbageLimits)
{
    // Pairs of protocol code and the largest number of bytes RxText may hold; exactly the limit is
    // still allowed.
    const std::pair<int, int> limits[] = {{63, 50}, {57, 50}, {58, 50}, {90, 30}, {81, 42},
                                          {46, 150}, {47, 150}, {20, 22}};
    for (auto [code, limit] : limits) {
        TParserRig rig(code);
        // Three times the limit forces the parser to drop old bytes. For code 90 that is 90 bytes
        // against 30, so at least 60 must go.
        for (int i = 0; i < 3 * limit; ++i) {
            // One byte per call, so the size is checked after each step and not just at the end.
            rig.feed("#");
            EXPECT_LE(rig.Trans.RxText.size(), limit) << code;
        }
    }
}

TEST(FixedLine, EveryCompleteLineIsTakenInOrder)
{
    // The two lines of a pair differ in weight, so a swapped, repeated or skipped line shows up in
    // the readings.
    const std::pair<int, std::pair<QByteArray, QByteArray>> cases[] = {
        {63, {F63(' ', "100", ' '), F63(' ', "200", ' ')}}, {90, {F90("100"), F90("200")}},
        {57, {F57(0x30, 0x30, "100"), F57(0x30, 0x30, "200")}}, {58, {F58('S', "100"), F58('S', "200")}},
        {81, {F81("100"), F81("200")}}, {46, {F46(' ', "100", 'G', "  "), F46(' ', "200", 'G', "  ")}},
    };
    for (const auto &[code, lines] : cases) {
        TParserRig rig(code);
        // A partial line, then two complete ones in one read: both, in order.
        EXPECT_TRUE(rig.feed(lines.first.mid(3) + lines.first + lines.second)) << code;
        // Exactly two: the line that lost its first three characters must not add a reading. The
        // assertion also guards the indexing below.
        ASSERT_EQ(rig.Host.Readings.size(), 2u) << code;
        EXPECT_EQ(rig.Host.Readings[0].WeightText, QStringLiteral("100")) << code;
        EXPECT_EQ(rig.Host.Readings[1].WeightText, QStringLiteral("200")) << code;
        EXPECT_TRUE(rig.Trans.RxText.isEmpty()) << code;
    }
}

TEST(FixedLine, SchenckEnqEchoThenLineInTwoReads)
{
    // Code 47 is polled with ENQ (0x05), and the indicator may send that byte back before its
    // line.
    TParserRig rig(47);
    EXPECT_FALSE(rig.feed("\x05"));
    // The line comes without an echo in this read; the ENQ kept from the read before stands in
    // front of it in the buffer.
    EXPECT_TRUE(rig.feed(F46(' ', "700", 'G', "  ")));
    EXPECT_EQ(rig.Host.last()->WeightText, QStringLiteral("700"));
    // Remains of an earlier answer do not hide the new one.
    EXPECT_FALSE(rig.feed(QByteArray("\x05") + F46(' ', "700", 'G', "  ").left(6)));
    // The buffer now holds an ENQ and six characters of the 700 line, followed by a whole echoed
    // line. The parser must settle on the newer start and read 800.
    EXPECT_TRUE(rig.feed(F47(' ', "800", 'G', "  ")));
    EXPECT_EQ(rig.Host.last()->WeightText, QStringLiteral("800"));
}

// For code 20 the last digit of the line tells whether the weight is stable, so no settling time
// is simulated here. The refusals come one by one: net, below the minimum, unstable. Only then
// does a gross, stable 1000 get confirmed.
TEST(FixedLine, SmartLinesAndTheConfirmedWeighing)
{
    TParserRig rig(20, 400, true);
    EXPECT_TRUE(rig.feed(F20(' ', "01000", '1')));
    EXPECT_TRUE(rig.Trans.RxText.isEmpty()); // a read line is used up
    rig.wait();
    EXPECT_TRUE(rig.feed(F20('N', "01000", '1')));
    EXPECT_EQ(rig.info(), strtxtNoBrutto);
    EXPECT_TRUE(rig.feed(F20(' ', "00000", '1')));
    // A stable zero is below the minimum of 400, and the message must name that minimum.
    EXPECT_TRUE(rig.info().contains(QStringLiteral("400")));
    EXPECT_TRUE(rig.feed(F20(' ', "01000", '0')));
    EXPECT_EQ(rig.info(), kNoStable);
    EXPECT_TRUE(rig.Trans.RxText.isEmpty());
    EXPECT_TRUE(rig.feed(F20(' ', "01000", '1')));
    EXPECT_FALSE(rig.Trans.WaitingForConfirmed);
    EXPECT_DOUBLE_EQ(rig.Trans.ConfirmedWeight, 1000);
}

TEST(FixedLine, SmartLineSplitOverTwoReads)
{
    TParserRig rig(20);
    // The first piece has to stay in the buffer: joined with the second it makes " 01200ab1",
    // which reads 1200.
    EXPECT_FALSE(rig.feed(" 012"));
    EXPECT_TRUE(rig.feed("00ab1\r\n"));
    EXPECT_EQ(rig.Host.last()->WeightText, QStringLiteral("1200"));
}

// ---- the confirmed-weighing checks -------------------------------------------

TEST(FixedLineTail, TimeThresholdsAndGrossChecks)
{
    struct TCase
    {
        int Code;
        // How long, in milliseconds, the weight must have held before it is confirmed; it differs
        // by protocol.
        qint64 Ms;
        // Net and Moving are left empty where the case has no such line, and the step is then
        // skipped. For code 57 they differ from Good only in the second status byte: 0x31 is net,
        // 0x38 is motion and 0x30 is neither.
        QByteArray Net, Moving, Good;
    } cases[] = {
        {63, 3000, QByteArray(), F63(' ', "1000", 'M'), F63(' ', "1000", ' ')},
        {90, 2500, QByteArray(), QByteArray(), F90("1000")},
        {57, 3000, F57(0x30, 0x31, "1000"), F57(0x30, 0x38, "1000"), F57(0x30, 0x30, "1000")},
        {58, 3000, QByteArray(), F58('M', "1000"), F58('s', "1000")},
        {81, 2000, QByteArray(), QByteArray(), F81("1000")},
        {46, 3000, F46(' ', "1000", 'N', "  "), F46(' ', "1000", 'G', "MO"), F46(' ', "1000", 'G', "  ")},
        {47, 3000, F47(' ', "1000", 'N', "  "), F47(' ', "1000", 'G', "MO"), F47(' ', "1000", 'G', "  ")},
    };
    for (const TCase &c : cases) {
        TParserRig rig(c.Code, 400, true);
        rig.wait();
        if (!c.Net.isEmpty()) {
            rig.feed(c.Net);
            EXPECT_EQ(rig.info(), strtxtNoBrutto) << c.Code;
        }
        rig.feed(c.Good);
        // 100 ms short of the threshold, 2400 against 2500 for code 90, the same good weight must
        // still be refused.
        rig.since(c.Ms - 100);
        rig.feed(c.Good); // not yet settled
        EXPECT_EQ(rig.info(), kNoStable) << c.Code;
        rig.since(c.Ms);
        // The time condition is met by now, so a refusal here can only come from the motion mark.
        if (!c.Moving.isEmpty()) {
            rig.feed(c.Moving);
            EXPECT_EQ(rig.info(), kNoStable) << c.Code;
        }
        // None of the refusals may end the request; the good line that follows has to find it
        // still open.
        EXPECT_TRUE(rig.Trans.WaitingForConfirmed) << c.Code;
        rig.feed(c.Good);
        EXPECT_FALSE(rig.Trans.WaitingForConfirmed) << c.Code;
        EXPECT_DOUBLE_EQ(rig.Trans.ConfirmedWeight, 1000) << c.Code;
        EXPECT_EQ(rig.info(), strtxtMeasureOk) << c.Code;
    }
}

TEST(FixedLineTail, MinimumWeightIsInclusiveAndTaringSaysSo)
{
    TParserRig rig(63, 400, true);
    // With Taring set, success is reported as strtxtTareOk instead of strtxtMeasureOk.
    rig.Host.Taring = true;
    rig.wait();
    rig.feed(F63(' ', "399", ' '));
    // 3000 ms is the settling time of code 63, which leaves the minimum weight as the only reason
    // to refuse 399.
    rig.age(3000);
    rig.feed(F63(' ', "399", ' '));
    EXPECT_TRUE(rig.info().contains(QStringLiteral("400")));
    // A changed weight has to settle anew, hence feed, age and feed again.
    rig.feed(F63(' ', "400", ' '));
    rig.age(3000);
    rig.feed(F63(' ', "400", ' '));
    EXPECT_FALSE(rig.Trans.WaitingForConfirmed);
    EXPECT_EQ(rig.info(), strtxtTareOk);
}

TEST(FixedLineTail, AutoZeroOnlyWhereTheProtocolHasIt)
{
    for (int code : {90, 81, 63}) {
        TParserRig rig(code);
        rig.Trans.ZeroAutoEnabled = true;
        // No waiting time, and a start moved into the past, make the automatic zero due at the
        // very next reading.
        rig.Trans.ZeroAutoTime = 0;
        rig.Trans.ZeroAutoSince -= 10;
        rig.feed(code == 90 ? F90("12") : code == 81 ? F81("12") : F63(' ', "12", ' '));
        // Codes 90 and 81 raise the zero request for the small weight of 12; code 63 must leave it
        // alone under the same settings.
        EXPECT_EQ(rig.Trans.ZeroRequest, code != 63) << code;
    }
}

} // namespace
