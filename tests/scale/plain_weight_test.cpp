// Indicator records with plain weights and counted stability: record ->
// reading, the counted stability rule, the gross and stability checks of the
// confirmed weighing, record location and garbage limits.

#include <gtest/gtest.h>

#include "support/FrameCase.h"
#include "support/LineFrames.h"

using namespace vyktest;

namespace {
// The exact text the info panel must hold while a confirmed weighing still waits for a stable
// reading. It is compared whole, so a change of wording in the program has to be repeated here.
const QString kNoStable = QStringLiteral("BRAK STABILNEGO POMIARU");

class PlainFrames : public ::testing::TestWithParam<TFrameRow>
{
};

TEST_P(PlainFrames, RecordGivesReading) { CheckFrameRow(GetParam()); }

// Each row gives the test name, the indicator code, the record and the text expected from it, with
// an optional status mark last. The number is reformatted: trailing decimals go and the separator
// becomes a comma, so "12.50" reads "12,5". Code 18 rounds to whole units with halves going to the
// even neighbour: 1234.5 gives 1234, while 1235.5 gives 1236.
const TFrameRow kRows[] = {
    {"Baykon1_Plain", 55, F55("1200"), "1200"},
    {"Baykon1_Decimal", 55, F55("-12,50"), "-12,5"},
    {"Baykon2_Plain", 56, F56("00001200"), "1200"},
    {"Baykon2_Decimal", 56, F56("12.50"), "12,5"},
    {"SoehnleLarge_Zeros", 18, F18("00001234"), "1234"},
    {"SoehnleLarge_DoubleZero", 18, F18("      00"), "0"},
    {"SoehnleLarge_HalfDown", 18, F18("  1234.5"), "1234"},
    {"SoehnleLarge_HalfUp", 18, F18("  1235.5"), "1236"},
    {"SoehnleLarge_Range", 18, F18("--------"), " - - - - - -     ", TExtra::Range},
    {"Dunar_Plain", 10, F10("001200", '&', '0'), "1200"},
    {"Dunar_Negative", 10, F10("  -500", ' ', '1'), "-500"},
    {"Dunar_Underline", 10, F10("______", '&', '0'), " - - - - - -     ", TExtra::Range},
    {"Dunar_At", 10, F10("@@@@@@", '&', '0'), " - - - - - -     ", TExtra::Range},
    {"Precia_Decimal", 36, F36("0012.50", '&', '0'), "12,5"},
    {"Precia_Comma", 36, F36(" 012,50", '&', '0'), "12,5"},
    {"Precia_Range", 36, F36(" ______", '&', '0'), " - - - - - -     ", TExtra::Range},
};
INSTANTIATE_TEST_SUITE_P(Codes, PlainFrames, ::testing::ValuesIn(kRows), TRowName());

TEST(Plain, NotANumberResetsTheStabilityData)
{
    // One unreadable weight for each code, inside an otherwise normal frame, so the number
    // conversion has to refuse it.
    const std::pair<int, QByteArray> cases[] = {{55, F55("12a")}, {56, F56("x")},      {18, F18("ABCDEFGH")},
                                                {10, F10("1x", '&', '0')}, {36, F36("--", '&', '0')}};
    for (const auto &[code, frame] : cases) {
        TParserRig rig(code);
        // Both values start non-zero, otherwise the zeros checked below would prove nothing.
        rig.Trans.LastWeight = 5;
        rig.Trans.LastWeightChange = 7;
        // A true result means the record was dealt with, not that a reading came out: the list of
        // readings stays empty here.
        EXPECT_TRUE(rig.feed(frame)) << code;
        EXPECT_TRUE(rig.Host.Readings.empty()) << code;
        EXPECT_EQ(rig.Trans.LastWeight, 0) << code;
        EXPECT_EQ(rig.Trans.LastWeightChange, 0) << code;
        // At most the record's closing characters behind its weight stay.
        EXPECT_LE(rig.Trans.RxText.size() + rig.Trans.RxBytes.size(), 4) << code;
    }
}

TEST(Plain, GarbageLimits)
{
    // Pairs of indicator code and the largest number of characters its buffer may hold.
    const std::pair<int, int> limits[] = {{55, 40}, {56, 40}, {18, 20}, {10, 150}, {36, 150}};
    for (auto [code, limit] : limits) {
        TParserRig rig(code);
        // Noise comes one byte at a time, three times the limit in all (60 bytes for code 18), and
        // the size is checked after each byte. The larger of the two buffers counts, so the check
        // holds whichever one the parser fills.
        for (int i = 0; i < 3 * limit; ++i) {
            rig.feed("#");
            EXPECT_LE(qMax(rig.Trans.RxText.size(), rig.Trans.RxBytes.size()), limit) << code;
        }
    }
}

TEST(Plain, BaykonRecordEndsAtTheFirstKWithNineBytesBefore)
{
    TParserRig rig(55);
    // "k" at index 3 has too few bytes before it; the one at 12 ends the record 3..12.
    EXPECT_TRUE(rig.feed(QByteArray("abk    1200 k\r\n")));
    ASSERT_EQ(rig.Host.Readings.size(), 1u);
    EXPECT_EQ(rig.Host.Readings[0].WeightText, QStringLiteral("1200"));
}

TEST(Plain, BaykonAnswerMustStartTheBuffer)
{
    TParserRig rig(56);
    // One stray character in front is enough to refuse the record of code 56, whereas code 55
    // above finds its record behind leading characters.
    EXPECT_FALSE(rig.feed(QByteArray("x") + F56("1200")));
    EXPECT_TRUE(rig.Host.Readings.empty());
}

TEST(Plain, SoehnleLargeLettersAreDroppedAndTheNextRecordRead)
{
    TParserRig rig(18);
    EXPECT_TRUE(rig.feed(F18("ABCDEFGH")));
    EXPECT_TRUE(rig.feed(F18("00000700")));
    // Exactly one reading shows that the lettered record published nothing and left nothing behind
    // that would spoil the next one.
    ASSERT_EQ(rig.Host.Readings.size(), 1u);
    EXPECT_EQ(rig.Host.Readings[0].WeightText, QStringLiteral("700"));
}

TEST(Plain, DunarFindsTheRecordBehindABadFrame)
{
    TParserRig rig(10);
    // A short STX..EOT frame in front does not hide the record behind it.
    EXPECT_TRUE(rig.feed(QByteArray("\x02" "xx\x04") + F10("000900", '&', '0')));
    ASSERT_EQ(rig.Host.Readings.size(), 1u);
    EXPECT_EQ(rig.Host.Readings[0].WeightText, QStringLiteral("900"));
    // The last STX before the EOT starts the record.
    EXPECT_TRUE(rig.feed(QByteArray("\x02\x02" "ab") + F10("000800", '&', '0')));
    // The list already holds the 900 from the first half, so the newest reading is the one to
    // check.
    EXPECT_EQ(rig.Host.last()->WeightText, QStringLiteral("800"));
}

// ---- counted stability --------------------------------------------------------

TEST(PlainCounted, SoehnleLargeTenthEqualReadingIsStable)
{
    TParserRig rig(18, 400, true);
    rig.feed(F18("00000900"));
    EXPECT_EQ(rig.Trans.LastWeightChange, 0);
    // 1000 differs from the stored 900, so it becomes the new reference and the counter stays at
    // 0; the change itself is not counted as an equal reading.
    rig.feed(F18("00001000")); // the change
    EXPECT_DOUBLE_EQ(rig.Trans.LastWeight, 1000);
    rig.wait();
    for (int i = 1; i <= 9; ++i)
        rig.feed(F18("  1000.4")); // the same integer
    // 1000.4 rounds to 1000, so each of the nine records counts as equal. Nine is one short of the
    // rule, and the request is still open.
    EXPECT_EQ(rig.Trans.LastWeightChange, 9);
    EXPECT_EQ(rig.info(), kNoStable);
    EXPECT_TRUE(rig.Trans.WaitingForConfirmed);
    rig.feed(F18("00001000"));
    EXPECT_FALSE(rig.Trans.WaitingForConfirmed);
    EXPECT_DOUBLE_EQ(rig.Trans.ConfirmedWeight, 1000);
}

TEST(PlainCounted, CounterRestartsAbove10000)
{
    TParserRig rig(10);
    // The first record makes 100 the stored weight. The second is then an equal reading, so the
    // zero below comes from the counter passing 10000 and not from a change of weight.
    rig.feed(F10("000100", '&', '0'));
    rig.Trans.LastWeightChange = 10000;
    rig.feed(F10("000100", '&', '0'));
    EXPECT_EQ(rig.Trans.LastWeightChange, 0);
}

TEST(PlainCounted, DunarAndPreciaSixthEqualReadingWithMarkIsStable)
{
    for (int code : {10, 36}) {
        // Builds the same weight of 1000 for either code; the weight field has six characters for
        // code 10 and seven for code 36.
        auto frame = [code](char stab, char mode) {
            return code == 10 ? F10("001000", stab, mode) : F36("0001000", stab, mode);
        };
        // The steps below fail one condition at a time, in the order count, stability mark, gross
        // mode, until the last record meets them all. The weight must stay 1000 throughout, since
        // another value would restart the count.
        TParserRig rig(code, 400, true);
        rig.feed(frame('&', '0')); // change: counter 0
        rig.wait();
        for (int i = 1; i <= 5; ++i)
            rig.feed(frame('\'', '0'));
        EXPECT_EQ(rig.info(), kNoStable) << code;
        EXPECT_TRUE(rig.Trans.WaitingForConfirmed) << code;
        rig.feed(frame(' ', '0')); // counter 6 but no stability mark
        EXPECT_TRUE(rig.Trans.WaitingForConfirmed) << code;
        rig.feed(frame('1', '1')); // net
        EXPECT_EQ(rig.info(), strtxtNoBrutto) << code;
        // The panel still shows the message about the net record. Without clearing it, the check
        // for an empty text could not tell silence from a leftover.
        rig.Form->PnlInfo->clear();
        rig.feed(frame('%', '7')); // neither gross nor net: silently ends the checks
        EXPECT_TRUE(rig.info().isEmpty()) << code;
        EXPECT_TRUE(rig.Trans.WaitingForConfirmed) << code;
        rig.feed(frame('%', '0'));
        EXPECT_FALSE(rig.Trans.WaitingForConfirmed) << code;
        EXPECT_DOUBLE_EQ(rig.Trans.ConfirmedWeight, 1000) << code;
    }
}

TEST(PlainTail, BaykonTimeStabilityAndAutoZero)
{
    TParserRig rig(56, 400, true);
    rig.wait();
    rig.feed(F56("1000"));
    EXPECT_EQ(rig.info(), kNoStable);
    // Code 56 goes by how long the weight has stood still, not by a count: after ageing by 3000
    // the second equal record is enough.
    rig.age(3000);
    rig.feed(F56("1000"));
    EXPECT_FALSE(rig.Trans.WaitingForConfirmed);
    rig.Trans.ZeroAutoEnabled = true;
    rig.Trans.ZeroAutoTime = 0;
    // Moving the start of the zero period back makes the time limit of 0 already exceeded, so no
    // real waiting is needed.
    rig.Trans.ZeroAutoSince -= 10;
    rig.feed(F56("15"));
    EXPECT_TRUE(rig.Trans.ZeroRequest);
    // Code 55 has no auto-zero.
    TParserRig b1(55);
    // The same settings and the same weight of 15 as above, so the indicator code alone makes the
    // difference.
    b1.Trans.ZeroAutoEnabled = true;
    b1.Trans.ZeroAutoTime = 0;
    b1.Trans.ZeroAutoSince -= 10;
    b1.feed(F55("15"));
    EXPECT_FALSE(b1.Trans.ZeroRequest);
}

} // namespace
