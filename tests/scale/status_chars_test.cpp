// Indicator records with status characters: record -> reading, out of range,
// the indicator's own error states, the confirmed-weighing checks of each code
// and the buffer rules (record location, exact lengths, garbage limits).

#include <gtest/gtest.h>

#include "support/FrameCase.h"
#include "support/LineFrames.h"

using namespace vyktest;

namespace {
// The text expected on the form's info panel when a confirmation is refused because the weight is
// not stable yet.
const QString kNoStable = QStringLiteral("BRAK STABILNEGO POMIARU");

class StatusCharFrames : public ::testing::TestWithParam<TFrameRow>
{
};

// Rows that leave out the last field take its default, which is the case for all rows with an
// ordinary weight. The others name the kind of extra text expected beside the dashes or crosses.
TEST_P(StatusCharFrames, RecordGivesReading) { CheckFrameRow(GetParam()); }

// The codes do not clean the weight alike. Code 38 keeps a leading zero, so "012.5" gives "012,5",
// while code 9 turns "01200" into "1200". Code 14 drops blanks inside the number, so " 1 200  "
// gives "1200". A record marked 'M' still gives its weight, as motion matters to the confirmation
// and not to the reading. The raw records spell out fields that mark a range or error state in
// place of digits.
const TFrameRow kRows[] = {
    {"Ostra_Plain", 8, F8(' ', "1200", ' '), "1200"},
    {"Ostra_Negative", 8, F8('-', "500", 'M'), "-500"},
    {"Ostra_Decimal", 8, F8(' ', "12.50", ' '), "12,5"},
    {"Ostra_Over", 8, F8(' ', "1200", 'O'), " - - - - - -     ", TExtra::Range},
    {"Ostra_Under", 8, F8('-', "1200", 'U'), " - - - - - -     ", TExtra::Range},
    {"Ddp_Gross", 9, F9('G', ' ', "01200"), "1200"},
    {"Ddp_NegativeNet", 9, F9('N', '-', "  500", "  "), "-500"},
    {"Ddp_Param", 9, F9('G', ' ', "PARAM"), " x x x    ", TExtra::NoTransmission},
    {"Ddp_Underline", 9, QByteArray("xGx 00____bc  \r\n"), " - - - - - -     ", TExtra::Range},
    {"Ddp_Max", 9, QByteArray("xGx 01>MAXabkg\r\n"), " - - - - - -     ", TExtra::Range},
    {"Ddp_Error", 9, F9('G', ' ', "Error"), " - - - - - -     ", TExtra::Bridge},
    {"PfisterMd_OwnText", 38, F38('P', ' ', "012.5"), "012,5"},
    {"PfisterMd_Negative", 38, F38('M', '-', "800"), "-800"},
    {"PfisterMd_I", 38, F38('I', ' ', "800"), " - - - - - -     ", TExtra::Range},
    {"PfisterMd_Y", 38, F38('Y', ' ', "800"), " - - - - - -     ", TExtra::Range},
    {"PfisterMd_p", 38, F38('p', ' ', "800"), " - - - - - -     ", TExtra::Range},
    {"PfisterMd_89", 38, F38(char(0x89), ' ', "800"), " - - - - - -     ", TExtra::Range},
    {"Asm_Gross", 66, F66(' ', "1200", ' ', 'G'), "1200"},
    {"Asm_Negative", 66, F66('-', "12.50", 'M', 'n'), "-12,5"},
    {"Asm_Over", 66, F66(' ', "1200", 'O', 'G'), " - - - - - -     ", TExtra::Range},
    {"Asm_LowerO", 66, F66(' ', "1200", 'o', 'G'), " - - - - - -     ", TExtra::Range},
    {"Flintec_Gross", 67, F67('g', ' ', "1200"), "1200"},
    {"Flintec_Negative", 67, F67('N', '-', "12,50"), "-12,5"},
    {"Flintec_Colons", 67, QByteArray(" G ::::00abc\r"), " - - - - - -     ", TExtra::Range},
    {"Flintec_Equals", 67, F67('G', ' ', "===="), " - - - - - -     ", TExtra::Range},
    {"Cardinal_Plain", 64, F64("1200"), "1200"},
    {"Cardinal_Echo", 64, F64("-12.50", true), "-12,5"},
    {"Cardinal_Amps", 64, F64("&&&&"), " - - - - - -     ", TExtra::Range},
    {"Sensocar_Blanks", 14, F14("  12.50 "), "12,5"},
    {"Sensocar_Inner", 14, F14(" 1 200  "), "1200"},
    {"Sensocar_U", 14, F14("  U     "), " - - - - - -     ", TExtra::Range},
    {"Sensocar_N", 14, F14("  N     "), " - - - - - -     ", TExtra::Range},
};
INSTANTIATE_TEST_SUITE_P(Codes, StatusCharFrames, ::testing::ValuesIn(kRows), TRowName());

TEST(StatusChars, NotANumberPublishesNothingAndCounts)
{
    struct TCase
    {
        int Code;
        QByteArray Frame;
        // True for codes that reset both the last weight and the time of its change when the
        // number cannot be read. The others leave the two values as they were.
        bool ZeroesPair;
    } cases[] = {
        {8, F8(' ', "12a0", ' '), false},   {9, F9('G', ' ', "1x2"), false},   {38, F38('P', ' ', "ab"), false},
        {66, F66(' ', "1-2", ' ', 'G'), true}, {67, F67('G', ' ', "x"), true}, {64, F64("abc"), true},
        {14, F14(" 12a    "), true},
    };
    for (const TCase &c : cases) {
        TParserRig rig(c.Code);
        // Both values start out nonzero, because a reset to 0 could not be told from a fresh
        // parser otherwise.
        rig.Trans.LastWeight = 5;
        rig.Trans.LastWeightChange = 7;
        EXPECT_TRUE(rig.feed(c.Frame)) << c.Code;
        EXPECT_TRUE(rig.Host.Readings.empty()) << c.Code;
        // Compares two truths: where ZeroesPair is true both values must be 0, and where it is
        // false at least one must have kept a value other than 0.
        EXPECT_EQ(rig.Trans.LastWeight == 0 && rig.Trans.LastWeightChange == 0, c.ZeroesPair) << c.Code;
        EXPECT_TRUE(rig.Trans.RxText.isEmpty() && rig.Trans.RxBytes.isEmpty()) << c.Code;
    }
}

TEST(StatusChars, GarbageLimits)
{
    // Pairs of code and largest buffer size. For codes 8, 9 and 14 the limit equals the record
    // length used in the next test, so a full length may stay but one byte more may not.
    const std::pair<int, int> limits[] = {{8, 11}, {9, 16}, {38, 19}, {66, 50}, {67, 50}, {64, 50}, {14, 10}};
    for (auto [code, limit] : limits) {
        TParserRig rig(code);
        for (int i = 0; i < 3 * limit; ++i) {
            rig.feed("#");
            EXPECT_LE(qMax(rig.Trans.RxText.size(), rig.Trans.RxBytes.size()), limit) << code;
        }
        // Emptying the buffer must be silent: garbage alone may not show up as a reading, not even
        // as dashes.
        EXPECT_TRUE(rig.Host.Readings.empty()) << code;
    }
}

// Exactly one record's length that is no record waits for the next read.
TEST(StatusChars, ExactLengthWithoutFrameIsKept)
{
    const std::pair<int, int> lens[] = {{8, 11}, {9, 16}, {14, 10}};
    for (auto [code, len] : lens) {
        TParserRig rig(code);
        // A run of '1' has the right length but none of the characters that frame a record. The
        // parser must answer false and keep all the bytes, since a record may have begun among
        // them.
        EXPECT_FALSE(rig.feed(QByteArray(len, '1'))) << code;
        EXPECT_EQ(rig.Trans.RxBytes.size(), len) << code;
    }
}

// Reads that do not line up with the records still give every record's reading.
TEST(StatusChars, MisalignedStreamIsRead)
{
    const std::pair<int, QByteArray> streams[] = {{8, F8(' ', "700", ' ')}, {9, F9('G', ' ', "00700")},
                                                  {14, F14("     700")}, {38, F38('P', ' ', "700")}};
    for (const auto &[code, frame] : streams) {
        TParserRig rig(code);
        QByteArray s;
        for (int i = 0; i < 10; ++i)
            s += frame;
        // Cutting 3 bytes spoils the first record and leaves nine whole ones. For code 9, with 16
        // bytes a record, that is 157 bytes in 23 reads, the last of them 3 bytes long.
        s = s.mid(3);
        for (int i = 0; i < s.size(); i += 7)
            rig.feed(s.mid(i, 7));
        EXPECT_GE(rig.Host.validCount(), 6) << code;
        // The weight is checked as well as the count, because a parser that cut records at the
        // wrong place could publish a part of the number and still reach the count.
        EXPECT_EQ(rig.Host.last()->WeightText, QStringLiteral("700")) << code;
    }
}

TEST(StatusChars, PfisterMdBadRecordThenGood)
{
    TParserRig rig(38);
    // The letter's case matters: 'p' marks the record as out of range, while 'P' in the next one
    // is an ordinary weight. The second record must also clear the range state.
    EXPECT_TRUE(rig.feed(F38('p', ' ', "100")));
    EXPECT_TRUE(rig.feed(F38('P', ' ', "900")));
    ASSERT_EQ(rig.Host.Readings.size(), 2u);
    EXPECT_EQ(rig.Host.Readings[1].WeightText, QStringLiteral("900"));
    EXPECT_FALSE(rig.Trans.OutOfRange);
}

TEST(StatusChars, AsmReadsEveryRecordOfARead)
{
    TParserRig rig(66);
    // One read carries two records, and both must be published in the order they were sent.
    EXPECT_TRUE(rig.feed(F66(' ', "100", ' ', 'G') + F66(' ', "200", ' ', 'G')));
    ASSERT_EQ(rig.Host.Readings.size(), 2u);
    EXPECT_EQ(rig.Host.Readings[0].WeightText, QStringLiteral("100"));
    EXPECT_EQ(rig.Host.Readings[1].WeightText, QStringLiteral("200"));
}

TEST(StatusChars, CardinalZeroAnswerAndShortEcho)
{
    TParserRig rig(64);
    // The meaning of an answer depends on the poll step. In the zeroing step the parser looks for
    // "OK" and a line end, and not for a weight.
    rig.Trans.CardinalStep = TScaleTrans::csZero;
    // The answer may be split between reads. "O" alone changes nothing, and the rest completes it
    // and moves the step back to weight polling.
    EXPECT_FALSE(rig.feed("O"));
    EXPECT_TRUE(rig.feed("K\r\n"));
    EXPECT_EQ(rig.Trans.CardinalStep, TScaleTrans::csWeight);
    EXPECT_EQ(rig.Trans.RxText, QByteArray("OK\r\n")); // the next poll step empties it
    EXPECT_TRUE(rig.Host.Readings.empty());
    // The test empties the buffer itself because no poll step runs here. The old "OK" would
    // otherwise stand before the next answer and change its length.
    rig.Trans.RxText.clear();
    // An echoed answer of 15 characters is not yet a record.
    EXPECT_FALSE(rig.feed("XG\r\n   1200 k\r\n"));
    EXPECT_TRUE(rig.Host.Readings.empty());
}

// The separator is looked up for each record and not fixed when the parser is set up: the same
// bytes give "12.5" and then "12,5" in one rig. Going back to the Polish settings also matters
// because they are shared by the whole program.
TEST(StatusChars, SensocarFollowsTheLocaleSeparator)
{
    TParserRig rig(14);
    FormatSettings().DecimalSeparator = QLatin1Char('.');
    rig.feed(F14("  12.50 "));
    FormatSettings() = TFormatSettings::Polish();
    rig.feed(F14("  12.50 "));
    ASSERT_EQ(rig.Host.Readings.size(), 2u);
    EXPECT_EQ(rig.Host.Readings[0].WeightText, QStringLiteral("12.5"));
    EXPECT_EQ(rig.Host.Readings[1].WeightText, QStringLiteral("12,5"));
}

// ---- the confirmed-weighing checks -------------------------------------------

TEST(StatusCharsTail, OstraMotionShowsNoStableAndRangeSkipsTheTail)
{
    // The third argument is set in the tests that look at the weighing form, through info(), Form
    // or Partners. Rigs without it are used for the parser alone.
    TParserRig rig(8, 400, true);
    rig.wait();
    rig.feed(F8(' ', "1000", 'M'));
    EXPECT_EQ(rig.info(), kNoStable);
    EXPECT_TRUE(rig.Trans.WaitingForConfirmed);
    // The weight of 1000 would pass the minimum, but an out-of-range record must not reach the
    // confirmation checks at all.
    rig.feed(F8(' ', "1000", 'O'));
    EXPECT_TRUE(rig.Trans.WaitingForConfirmed);
    // For this code the blank status is proof enough of stability, so the weighing completes on
    // the first such record without any settling time.
    rig.feed(F8(' ', "1000", ' '));
    EXPECT_FALSE(rig.Trans.WaitingForConfirmed);
    EXPECT_DOUBLE_EQ(rig.Trans.ConfirmedWeight, 1000);
}

// Takes the checks one by one: net is refused with its own message, and a gross record whose unit
// is blank counts as not stable. The same record with its usual unit then completes the weighing.
TEST(StatusCharsTail, DdpGrossUnitAndUnknownMode)
{
    TParserRig rig(9, 400, true);
    rig.wait();
    rig.feed(F9('N', ' ', "01000"));
    EXPECT_EQ(rig.info(), strtxtNoBrutto);
    rig.feed(F9('G', ' ', "01000", "  "));
    EXPECT_EQ(rig.info(), kNoStable);
    // The old message has to be cleared first. Otherwise the test could not show that the tare
    // record writes nothing of its own.
    rig.Form->PnlInfo->clear();
    rig.feed(F9('T', ' ', "01000")); // tare mode: silently ends the checks
    EXPECT_TRUE(rig.info().isEmpty());
    EXPECT_TRUE(rig.Trans.WaitingForConfirmed);
    rig.feed(F9('G', ' ', "01000"));
    EXPECT_FALSE(rig.Trans.WaitingForConfirmed);
    EXPECT_DOUBLE_EQ(rig.Trans.ConfirmedWeight, 1000);
}

TEST(StatusCharsTail, TimeStabilityAndGrossLetters)
{
    struct TCase
    {
        int Code;
        // An empty record means that the code has no such state to test, and the loop passes over
        // that step. Good is used twice, before and after the settling time.
        QByteArray Net, Moving, Good;
    } cases[] = {
        {66, F66(' ', "1000", ' ', 'N'), F66(' ', "1000", 'M', 'g'), F66(' ', "1000", ' ', 'g')},
        {67, F67('N', ' ', "1000"), QByteArray(), F67('g', ' ', "1000")},
        {64, QByteArray(), QByteArray(), F64("1000")},
        {14, QByteArray(), QByteArray(), F14("    1000")},
    };
    for (const TCase &c : cases) {
        TParserRig rig(c.Code, 400, true);
        rig.wait();
        if (!c.Net.isEmpty()) {
            rig.feed(c.Net);
            EXPECT_EQ(rig.info(), strtxtNoBrutto) << c.Code;
        }
        rig.feed(c.Good); // fresh change: not settled yet
        EXPECT_EQ(rig.info(), kNoStable) << c.Code;
        // Stands in for three seconds of unchanged weight. The same Good record that was refused
        // before is accepted after it.
        rig.age(3000);
        if (!c.Moving.isEmpty()) {
            // For code 66 the motion letter refuses the weighing even though the time has run out,
            // so time and status must both agree.
            rig.feed(c.Moving);
            EXPECT_EQ(rig.info(), kNoStable) << c.Code;
        }
        EXPECT_TRUE(rig.Trans.WaitingForConfirmed) << c.Code;
        rig.feed(c.Good);
        EXPECT_FALSE(rig.Trans.WaitingForConfirmed) << c.Code;
        EXPECT_DOUBLE_EQ(rig.Trans.ConfirmedWeight, 1000) << c.Code;
        // The confirmed weighing must be stored exactly once, although several records were
        // received while waiting.
        EXPECT_EQ(rig.Partners.Saved, 1) << c.Code;
        EXPECT_EQ(rig.info(), strtxtMeasureOk) << c.Code;
    }
}

TEST(StatusCharsTail, MinimumWeightIsInclusive)
{
    TParserRig rig(38, 400, true);
    rig.wait();
    // 399 is one below the minimum, and the message must name the 400 that is required. The next
    // record reaches 400 but is marked 'M', so it passes the minimum and is refused as not stable.
    rig.feed(F38('P', ' ', "399"));
    EXPECT_TRUE(rig.info().contains(QStringLiteral("400")));
    EXPECT_TRUE(rig.Trans.WaitingForConfirmed);
    rig.feed(F38('M', ' ', "400"));
    EXPECT_EQ(rig.info(), kNoStable);
    rig.feed(F38('P', ' ', "400"));
    EXPECT_FALSE(rig.Trans.WaitingForConfirmed);
    EXPECT_DOUBLE_EQ(rig.Trans.ConfirmedWeight, 400);
}

TEST(StatusCharsTail, CardinalAutoZeroWhileNotWaiting)
{
    TParserRig rig(64);
    rig.Trans.ZeroAutoEnabled = true;
    rig.Trans.ZeroAutoTime = 0;
    rig.Trans.ZeroAutoSince -= 10;
    rig.feed(F64("12"));
    EXPECT_TRUE(rig.Trans.ZeroRequest);
    // Code 66 has no auto-zero.
    TParserRig asm4504(66);
    // Set up exactly like the rig above and fed the same weight of 12, so the missing request
    // comes from the code and not from the settings.
    asm4504.Trans.ZeroAutoEnabled = true;
    asm4504.Trans.ZeroAutoTime = 0;
    asm4504.Trans.ZeroAutoSince -= 10;
    asm4504.feed(F66(' ', "12", ' ', 'G'));
    EXPECT_FALSE(asm4504.Trans.ZeroRequest);
}

} // namespace
