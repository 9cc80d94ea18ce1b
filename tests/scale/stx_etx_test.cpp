// STX-ETX and byte-buffer record protocols: record -> reading, the chunk
// adding rules, tonnes, error records, the confirmed-weighing checks and the
// garbage limits.

#include <gtest/gtest.h>

#include "support/TestFolders.h"

#include "support/FrameCase.h"
#include "support/LineFrames.h"

using namespace vyktest;

namespace {
const QString kNoStable = QStringLiteral("BRAK STABILNEGO POMIARU");

class StxEtxFrames : public ::testing::TestWithParam<TFrameRow>
{
};

TEST_P(StxEtxFrames, RecordGivesReading) { CheckFrameRow(GetParam()); }

// Leading zeros stay for code 17, where "0001200" is published unchanged, but "00" becomes "0".
// Codes 11 and 27 send tonnes, so the value is multiplied by 1000: "0012.340" gives 12340 and
// "-.5" gives -500. The first argument of F17 and F27 selects one of several record lengths. The
// raw record is split into pieces because a hex escape would otherwise swallow the digits after
// it.
const TFrameRow kRows[] = {
    {"Soehnle_11", 17, F17(11, 'G', ' ', "0001200"), "0001200"},
    {"Soehnle_14", 17, F17(14, 'G', '-', "0001500"), "-0001500"},
    {"Soehnle_17", 17, F17(17, 'M', ' ', "12.5"), "12,5"},
    {"Soehnle_DoubleZero", 17, F17(11, 'G', ' ', "00"), "0"},
    {"Soehnle_Over", 17, F17(11, 'O', ' ', "0001200"), " - - - - - -     ", TExtra::Range},
    {"Soehnle_Under", 17, F17(14, 'U', ' ', "0001200"), " - - - - - -     ", TExtra::Range},
    {"Soehnle_Error", 17, F17(17, 'E', ' ', "0001200"), " - - - - - -     ", TExtra::Bridge},
    {"Gse_Zeros", 16, F16('0', "00000"), "0"},
    {"Gse_LeadingZero", 16, F16('0', "01200"), "1200"},
    {"Gse_Range", 16, F16(0x34, "01200"), " - - - - - -     ", TExtra::Range},
    {"Fairbanks_Eight", 50, F50('-', "001200"), "-1200"},
    {"Fairbanks_Nine", 50, F50(' ', "0012.50"), "12,5"},
    {"Fawag_Blanks", 12, F12("  1 200    "), "1200"},
    {"Fawag_Comma", 12, F12("     1200,5"), "1200,5"},
    {"Tscale_Plain", 43, F43(' ', "1200"), "1200"},
    {"Tscale_Negative", 43, F43('-', "12.5"), "-12,5"},
    {"Dini_Tonnes", 11, F11(0x38, "0012.340"), "12340"},
    {"Dini_Point", 11, F11(0x38, ".500"), "500"},
    {"Dini_MinusPoint", 11, F11(0x38, "-.5"), "-500"},
    {"Dini_AllZero", 11, F11(0x38, "0000000"), "0"},
    {"Dini_Error", 11, F11Error(20), " - - - - - -     ", TExtra::Range},
    {"Matrix_37", 27, F27(37, 'B', "012.345", '8'), "12345"},
    {"Matrix_38", 27, F27(38, 'N', "0001,500", '0'), "1500"},
    {"Matrix_Range", 27, QByteArray("\x02" "0123456789\x40" "abcd\x03"), " - - - - - -     ", TExtra::Range},
};
INSTANTIATE_TEST_SUITE_P(Codes, StxEtxFrames, ::testing::ValuesIn(kRows), TRowName());

TEST(StxEtx, NotANumberPublishesNothingAndEmptiesTheBuffer)
{
    // What counts as a number depends on the code: "1 2" is refused for code 43, while code 12
    // accepts a blank inside "1 200" in the table above.
    const std::pair<int, QByteArray> cases[] = {
        {17, F17(11, 'G', ' ', "12ab")}, {16, F16('0', "1x3")}, {50, F50(' ', "12ab00")}, {12, F12("12a")},
        {43, F43(' ', "1 2")},           {11, F11(0x38, "abc")}, {27, F27(37, 'B', "1a2", '8')}};
    for (const auto &[code, frame] : cases) {
        TParserRig rig(code);
        EXPECT_TRUE(rig.feed(frame)) << code;
        EXPECT_TRUE(rig.Host.Readings.empty()) << code;
        // The bad record must be removed in full, or its bytes would stand in front of the next
        // one.
        EXPECT_TRUE(rig.Trans.RxText.isEmpty() && rig.Trans.RxBytes.isEmpty()) << code;
    }
}

TEST(StxEtx, GarbageLimits)
{
    const std::pair<int, int> limits[] = {{17, 17}, {16, 18}, {50, 30}, {12, 16}, {43, 150}, {11, 55}, {27, 150}};
    for (auto [code, limit] : limits) {
        TParserRig rig(code);
        // Without this byte a parser that drops everything before the STX would keep nothing, and
        // the limit would not be tested. For code 16 the STX and 17 characters make the allowed
        // 18, and the next one may not make it 19.
        rig.feed("\x02"); // a start that never ends
        for (int i = 0; i < 3 * limit; ++i) {
            rig.feed("#");
            EXPECT_LE(qMax(rig.Trans.RxText.size(), rig.Trans.RxBytes.size()), limit) << code;
        }
    }
}

TEST(StxEtx, SoehnleSecondStxStartsTheRecord)
{
    TParserRig rig(17);
    // mid(1) takes away the record's own STX, so exactly two stand at the front. The parser must
    // begin at the later one, or the record would be a byte too long.
    EXPECT_TRUE(rig.feed(QByteArray("\x02\x02") + F17(11, 'G', ' ', "0000700").mid(1)));
    EXPECT_EQ(rig.Host.last()->WeightText, QStringLiteral("0000700"));
    // A short closed frame is dropped instead of stopping the reading.
    EXPECT_FALSE(rig.feed("\x02x\x03"));
    // Shows that the short frame left nothing behind: the next complete record is read at the
    // first attempt.
    EXPECT_TRUE(rig.feed(F17(11, 'G', ' ', "0000800")));
    EXPECT_EQ(rig.Host.last()->WeightText, QStringLiteral("0000800"));
}

TEST(StxEtx, GseDropsBytesBeforeStxIntoEmptyBuffer)
{
    TParserRig rig(16);
    // The same stray bytes are tried alone and then joined to a record. Alone they must not stay
    // in the buffer, and joined they must not cost the reading.
    EXPECT_FALSE(rig.feed("abc"));
    EXPECT_TRUE(rig.Trans.RxBytes.isEmpty());
    EXPECT_TRUE(rig.feed(QByteArray("abc") + F16('0', "00300")));
    EXPECT_EQ(rig.Host.last()->WeightText, QStringLiteral("300"));
    // 18 bytes without CR at 16 wait for more.
    EXPECT_FALSE(rig.feed(QByteArray("\x02") + QByteArray(17, 'x')));
    EXPECT_EQ(rig.Trans.RxBytes.size(), 18);
}

TEST(StxEtx, FairbanksPassesOverShortLines)
{
    TParserRig rig(50);
    // The short line is closed by a CR but is too short for a record. The parser has to go on to
    // the next line within the same call.
    EXPECT_TRUE(rig.feed(QByteArray("1234\r") + F50(' ', "000800")));
    EXPECT_EQ(rig.Host.last()->WeightText, QStringLiteral("800"));
}

TEST(StxEtx, SplitRecordsAreAssembled)
{
    const std::pair<int, QByteArray> cases[] = {{12, F12("       900")}, {43, F43(' ', "900")}, {11, F11(0x38, "0.9")}};
    for (const auto &[code, frame] : cases) {
        TParserRig rig(code);
        // Nine bytes are less than a record for all three codes, so the first part must wait
        // without a reading. All three then give 900, which code 11 gets from 0.9 tonnes.
        EXPECT_FALSE(rig.feed(frame.left(9))) << code;
        EXPECT_TRUE(rig.feed(frame.mid(9))) << code;
        EXPECT_EQ(rig.Host.last()->WeightText, QStringLiteral("900")) << code;
    }
}

TEST(StxEtx, TscaleRecordBehindABadLine)
{
    TParserRig rig(43);
    // The first line has a proper end but no full record in it. It must be passed over without
    // losing the good record received in the same read.
    EXPECT_TRUE(rig.feed(QByteArray("S12\r\n") + F43(' ', "600")));
    EXPECT_EQ(rig.Host.last()->WeightText, QStringLiteral("600"));
}

TEST(StxEtx, DiniErrorRecordCancelsTheMeasurement)
{
    TParserRig rig(11, 400, true);
    bool cancelled = false;
    // Connected before the record is fed, so that a cancel sent from inside the call would be
    // noticed and make the check after it fail.
    QObject::connect(rig.Form, &TFormStability::WeighingCancelled, [&] { cancelled = true; });
    rig.wait();
    EXPECT_TRUE(rig.feed(F11Error(20)));
    EXPECT_TRUE(rig.Trans.OutOfRange);
    // The cancel runs after the receive event, not inside it.
    EXPECT_FALSE(cancelled);
    // The cancel needs a running event loop, which waitUntil supplies for up to 2000 ms.
    EXPECT_TRUE(waitUntil([&] { return cancelled; }, 2000));
    // 30 bytes are neither a weight nor an error record.
    TParserRig r30(11);
    EXPECT_FALSE(r30.feed(F11Error(30)));
    EXPECT_TRUE(r30.Host.Readings.empty());
}

TEST(StxEtx, MatrixShortClosedFrameIsDropped)
{
    TParserRig rig(27);
    // The literal is split because the letters a, b and c are hex digits and would become part of
    // the escape.
    EXPECT_FALSE(rig.feed("\x02" "abc\x03"));
    EXPECT_TRUE(rig.Trans.RxBytes.isEmpty());
    EXPECT_TRUE(rig.feed(F27(37, 'B', "001.000", '8')));
    EXPECT_EQ(rig.Host.last()->WeightText, QStringLiteral("1000"));
    // Another closed length is dropped without a reading.
    EXPECT_TRUE(rig.feed(QByteArray("\x02") + QByteArray(20, 'x') + "\x03"));
    EXPECT_EQ(rig.Host.Readings.size(), 1u);
}

// ---- the confirmed-weighing checks -------------------------------------------

TEST(StxEtxTail, SoehnleMotionMessageAndOtherStatusWaitsSilently)
{
    TParserRig rig(17, 400, true);
    rig.wait();
    rig.feed(F17(11, 'M', ' ', "0001000"));
    EXPECT_EQ(rig.info(), kNoStable);
    // Cleared so that the empty panel after the next record shows that status 'N' writes no
    // message, though it keeps the weighing waiting.
    rig.Form->PnlInfo->clear();
    rig.feed(F17(11, 'N', ' ', "0001000"));
    EXPECT_TRUE(rig.info().isEmpty());
    EXPECT_TRUE(rig.Trans.WaitingForConfirmed);
    rig.feed(F17(11, 'G', ' ', "0001000"));
    EXPECT_FALSE(rig.Trans.WaitingForConfirmed);
    EXPECT_DOUBLE_EQ(rig.Trans.ConfirmedWeight, 1000);
}

// These codes report stability themselves, so no time is moved here. For code 11 the good status
// 0x38 has bits 3 and 4 set: 0x28 lacks bit 4 and is refused as net, 0x30 lacks bit 3 and is
// refused as moving.
TEST(StxEtxTail, StatusStabilityOfGseDiniAndMatrix)
{
    struct TCase
    {
        int Code;
        QByteArray Net, Moving, Good;
        double Weight;
    } cases[] = {
        {16, QByteArray(), F16('1', "01000"), F16('0', "01000"), 1000},
        {11, F11(0x28, "1.000"), F11(0x30, "1.000"), F11(0x38, "1.000"), 1000},
        {27, F27(37, 'N', "012.345", '8'), F27(37, 'B', "012.345", '0'), F27(37, 'B', "012.345", '8'), 12345},
    };
    for (const TCase &c : cases) {
        TParserRig rig(c.Code, 400, true);
        rig.wait();
        if (!c.Net.isEmpty()) {
            rig.feed(c.Net);
            EXPECT_EQ(rig.info(), strtxtNoBrutto) << c.Code;
        }
        rig.feed(c.Moving);
        EXPECT_EQ(rig.info(), kNoStable) << c.Code;
        EXPECT_TRUE(rig.Trans.WaitingForConfirmed) << c.Code;
        rig.feed(c.Good);
        EXPECT_FALSE(rig.Trans.WaitingForConfirmed) << c.Code;
        EXPECT_DOUBLE_EQ(rig.Trans.ConfirmedWeight, c.Weight) << c.Code;
        EXPECT_EQ(rig.info(), strtxtMeasureOk) << c.Code;
    }
}

// Code 12 counts equal readings instead of measuring time. After the change from 800 to 1000, four
// more records of 1000 are still refused and the fifth completes the weighing.
TEST(StxEtxTail, FawagFifthEqualReadingIsStable)
{
    TParserRig rig(12, 400, true);
    rig.feed(F12("       800"));
    rig.feed(F12("      1000")); // the change
    rig.wait();
    for (int i = 1; i <= 4; ++i)
        rig.feed(F12("      1000"));
    EXPECT_EQ(rig.info(), kNoStable);
    rig.feed(F12("      1000"));
    EXPECT_FALSE(rig.Trans.WaitingForConfirmed);
}

TEST(StxEtxTail, TimeStabilityOfFairbanksAndTscale)
{
    // Pairs each code with its record and the settling time it needs in milliseconds, which is
    // 3000 for code 50 and 3500 for code 43.
    const std::pair<int, std::pair<QByteArray, qint64>> cases[] = {{50, {F50(' ', "001000"), 3000}},
                                                                   {43, {F43(' ', "1000"), 3500}}};
    for (const auto &[code, c] : cases) {
        TParserRig rig(code, 400, true);
        rig.wait();
        rig.feed(c.first);
        // Stops 100 ms short of the limit. The margin keeps the time the test itself takes from
        // reaching the limit by accident.
        rig.since(c.second - 100);
        rig.feed(c.first);
        EXPECT_EQ(rig.info(), kNoStable) << code;
        rig.since(c.second);
        rig.feed(c.first);
        EXPECT_FALSE(rig.Trans.WaitingForConfirmed) << code;
    }
}

TEST(StxEtxTail, SoehnleAutoZero)
{
    TParserRig rig(17);
    rig.Trans.ZeroAutoEnabled = true;
    rig.Trans.ZeroAutoTime = 0;
    // The required time is 0 and its start lies in the past, so the first small weight, here 12,
    // is enough to raise the request.
    rig.Trans.ZeroAutoSince -= 10;
    rig.feed(F17(11, 'G', ' ', "0000012"));
    EXPECT_TRUE(rig.Trans.ZeroRequest);
}

} // namespace
