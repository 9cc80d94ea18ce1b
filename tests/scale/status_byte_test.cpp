// Status-byte indicator records: frame -> reading, out-of-range, the gross and
// stability checks of the confirmed weighing, and the buffer rules of each code.

#include <gtest/gtest.h>

#include "scale/ScaleProtocols.h"
#include "scale/ScaleTexts.h"
#include "scale/ScaleTrans.h"
#include "support/ProtocolFrames.h"
#include "support/ScaleTestSupport.h"
#include "support/TestFolders.h"

using namespace vyktest;

namespace {
const QString kDashes = QStringLiteral(" - - - - - -     ");

// Host is declared before Trans, so it is built first and destroyed last. Bytes go straight into
// the parser through feed(), and what it publishes is read back from Host.Readings, so no port or
// timer takes part in these tests.
struct TRig
{
    TRecordingHost Host;
    TScaleTrans Trans{2};
    explicit TRig(int Code, int MinWeight = 400)
    {
        // The format settings are shared by the whole program. Setting them here fixes the decimal
        // comma, which the expected "1,5" for a received "01.50" depends on.
        FormatSettings() = TFormatSettings::Polish();
        // The device path names no real terminal, yet ConfigureSerial must still return true,
        // because the tests need just the code and the minimum weight to be set.
        EXPECT_TRUE(Trans.ConfigureSerial(0, Code, 2, 0, 0, 3, 7, MinWeight, QStringLiteral("/nonexistent/tty")));
    }
    // True means a record was handled, even one that published nothing. False means the bytes
    // completed no record.
    bool feed(const QByteArray &b) { return Trans.FeedParser(b); }
};

// One record and the outcome it must give. Valid and OutOfRange are separate fields because the
// reading carries the first, while the second is a state kept in the parser.
struct TFrameCase
{
    // Becomes the last part of the test's name, so it must be unique in the table and hold just
    // letters, digits and underscores.
    const char *Name;
    int Code;
    QByteArray Frame;
    const char *Text; // published weight text
    bool Valid;
    bool OutOfRange;
};

class StatusByteFrames : public ::testing::TestWithParam<TFrameCase>
{
};

// Feeds one whole record to a fresh parser, so nothing from an earlier row can affect the result.
// An out-of-range record still counts as handled and still publishes exactly one reading, with
// dashes in place of the weight.
TEST_P(StatusByteFrames, FrameGivesReading)
{
    const TFrameCase &c = GetParam();
    TRig rig(c.Code);
    EXPECT_TRUE(rig.feed(c.Frame));
    // This has to be an ASSERT: front() on an empty list would be undefined, so the test must stop
    // here when nothing was published.
    ASSERT_EQ(rig.Host.Readings.size(), 1u);
    const TReading &r = rig.Host.Readings.front();
    EXPECT_EQ(r.WeightText, QString::fromLatin1(c.Text));
    EXPECT_EQ(r.Valid, c.Valid);
    EXPECT_EQ(r.ScaleNo, 2);
    EXPECT_EQ(r.InputStatus, QStringLiteral("0000000000000000"));
    EXPECT_FALSE(r.FromRemote);
    EXPECT_EQ(rig.Trans.OutOfRange, c.OutOfRange);
    // The two outcomes differ in State as well: 0 with the range message for dashes, 3 for a real
    // weight. The parser's own WeightText is compared for real weights only.
    if (c.OutOfRange) {
        EXPECT_EQ(r.ExtraText, strBEYOND_RANGE_INFO);
        EXPECT_EQ(r.State, 0);
        EXPECT_EQ(r.WeightText.size(), 17);
    } else {
        EXPECT_EQ(r.State, 3);
        EXPECT_EQ(rig.Trans.WeightText, r.WeightText);
    }
    // Both buffers are checked so that the same test serves every code, whichever buffer its
    // parser fills. A byte left behind would end up in front of the next record.
    EXPECT_TRUE(rig.Trans.RxText.isEmpty());
    EXPECT_TRUE(rig.Trans.RxBytes.isEmpty());
}

// Rows for one code often differ in a single status bit. For code 15, "  2500" with 0x30 gives
// 2500, but with 0x34, where bit 2 is added, it gives the dashes. Leading zeros go but one digit
// stays, so "000000" gives "0". Code 33 sends its last digit apart from the rest: "00120" and '5'
// make 1205.
const TFrameCase kFrames[] = {
    {"Vishay_Plain", 68, FrameVishay("01200"), "1200", true, false},
    {"Vishay_Zeros", 68, FrameVishay("00000"), "0", true, false},
    {"Vishay_PointToComma", 68, FrameVishay("01.50"), "1,5", true, false},
    {"Vishay_Letters", 68, FrameVishay("0AB00"), " - - - - - -     ", false, true},
    {"Dini_Gross", 69, FrameDiniPrint(0x30, "001200"), "1200", true, false},
    {"Dini_Negative", 69, FrameDiniPrint(0x22, "001200"), "-1200", true, false},
    {"Dini_OutOfRange", 69, FrameDiniPrint(0x34, "001200"), " - - - - - -     ", false, true},
    {"Rinstrum_Plain", 15, FrameRinstrumAuto(0x30, "  2500"), "2500", true, false},
    {"Rinstrum_Negative", 15, FrameRinstrumAuto(0x32, "    20"), "-20", true, false},
    {"Rinstrum_OutOfRange", 15, FrameRinstrumAuto(0x34, "  2500"), " - - - - - -     ", false, true},
    {"RiceLake_Decimal", 65, FrameRiceLakeWeightronix(0x30, " 12.50"), "12,5", true, false},
    {"RiceLake_Negative", 65, FrameRiceLakeWeightronix(0x32, "   800"), "-800", true, false},
    {"RiceLake_OutOfRange", 65, FrameRiceLakeWeightronix(0x34, "   800"), " - - - - - -     ", false, true},
    {"Hbm_Zeros", 6, FrameHbm(0x30, ' ', "000000"), "0", true, false},
    {"Hbm_Negative", 6, FrameHbm(0x30, '-', "001500"), "-1500", true, false},
    {"Hbm_OutOfRange", 6, FrameHbm(0x38, ' ', "001500"), " - - - - - -     ", false, true},
    {"Cas_Plain", 41, FrameCas(0x30, "12340"), "12340", true, false},
    {"Cas_Negative", 41, FrameCas(0x32, "  500"), "-500", true, false},
    {"Bilanciai_OwnText", 39, FrameBilanciai("      1200", 0x32), "1200", true, false},
    {"Bilanciai_OutOfRange", 39, FrameBilanciai("      1200", 0x34), " - - - - - -     ", false, true},
    {"Pfister_Plus", 37, FramePfister('+', "0012000", 0x30), "12000", true, false},
    {"Pfister_Minus", 37, FramePfister('-', "0000400", 0x30), "-400", true, false},
    {"Pfister_Zeros", 37, FramePfister(' ', "0000000", 0x30), "0", true, false},
    {"Pfister_OutOfRange", 37, FramePfister(' ', "0000100", 0x31), " - - - - - -     ", false, true},
    {"Ostra_Zero", 33, FrameOstraEpd1(0x32, 0x30, "00000", '0'), "0", true, false},
    {"Ostra_Negative62", 33, FrameOstraEpd1(0x32, 0x34, "00120", '5', 62), "-1205", true, false},
    {"Ostra_OutOfRange", 33, FrameOstraEpd1(0x31, 0x32, "00120", '5'), " - - - - - -     ", false, true},
};

INSTANTIATE_TEST_SUITE_P(AllCodes, StatusByteFrames, ::testing::ValuesIn(kFrames),
                         [](const ::testing::TestParamInfo<TFrameCase> &i) { return std::string(i.param.Name); });

// Records whose weight field is no number publish nothing and still count as handled.
TEST(StatusByte, NotANumberPublishesNothing)
{
    // Each record has its code's usual frame around a bad weight: a letter among the digits,
    // blanks between digits or a doubled minus. Code 68 is not listed because letters there give
    // the out-of-range dashes, as the row Vishay_Letters shows.
    struct TCase
    {
        int Code;
        QByteArray Frame;
    } cases[] = {
        {69, FrameDiniPrint(0x30, "12A400")}, {15, FrameRinstrumAuto(0x30, "1 2 3 ")},
        {65, FrameRiceLakeWeightronix(0x30, "  --5 ")}, {6, FrameHbm(0x30, ' ', "00A500")},
        {41, FrameCas(0x30, "1x300")}, {39, FrameBilanciai(" 12 00    ", 0x30)},
        {37, FramePfister('+', "00120A0", 0x30)}, {33, FrameOstraEpd1(0x32, 0x30, "0 120", '5')},
    };
    for (const TCase &c : cases) {
        TRig rig(c.Code);
        rig.Trans.LastWeight = 5;
        // The code is added to the failure message, since one test runs through all the cases and
        // the line alone would not tell which one failed.
        EXPECT_TRUE(rig.feed(c.Frame)) << c.Code;
        EXPECT_TRUE(rig.Host.Readings.empty()) << c.Code;
    }
}

TEST(StatusByte, RinstrumDropsBytesBeforeStxIntoEmptyBuffer)
{
    TRig rig(15);
    // The stray bytes and the record come in one read, so the parser has to find the STX inside
    // the chunk and not just at its start.
    EXPECT_TRUE(rig.feed(QByteArray("abc") + FrameRinstrumAuto(0x30, "   100")));
    ASSERT_EQ(rig.Host.Readings.size(), 1u);
    EXPECT_EQ(rig.Host.Readings[0].WeightText, QStringLiteral("100"));
    // A chunk without STX leaves the empty buffer empty.
    EXPECT_FALSE(rig.feed("xyz"));
    EXPECT_TRUE(rig.Trans.RxBytes.isEmpty());
}

TEST(StatusByte, RiceLakeReadsEveryRecordOfARead)
{
    TRig rig(65);
    // Both records arrive in a single call, so the parser must go on after the first one. Handling
    // one record a call would leave the 200 waiting in the buffer.
    EXPECT_TRUE(rig.feed(FrameRiceLakeWeightronix(0x30, "   100") + FrameRiceLakeWeightronix(0x30, "   200")));
    ASSERT_EQ(rig.Host.Readings.size(), 2u);
    EXPECT_EQ(rig.Host.Readings[0].WeightText, QStringLiteral("100"));
    EXPECT_EQ(rig.Host.Readings[1].WeightText, QStringLiteral("200"));
}

TEST(StatusByte, CasSecondDollarStartsTheRecord)
{
    TRig rig(41);
    // The extra '$' stands directly before the record's own. Counting the fields from the first
    // one would shift them all by a byte, and 700 would not be read.
    EXPECT_TRUE(rig.feed(QByteArray("$") + FrameCas(0x30, "  700")));
    ASSERT_EQ(rig.Host.Readings.size(), 1u);
    EXPECT_EQ(rig.Host.Readings[0].WeightText, QStringLiteral("700"));
}

// The range state must not stick: the bad record sets it, and the next good one has to clear it
// and publish a valid weight. The bad record must also leave no bytes that would spoil the good
// one.
TEST(StatusByte, OutOfRangeThenGoodRecordIsRead)
{
    for (int code : {39, 33}) {
        TRig rig(code);
        const QByteArray bad = code == 39 ? FrameBilanciai("      1200", 0x34) : FrameOstraEpd1(0x31, 0x31, "00100", '0');
        const QByteArray good = code == 39 ? FrameBilanciai("       900", 0x32) : FrameOstraEpd1(0x32, 0x30, "00090", '0');
        EXPECT_TRUE(rig.feed(bad));
        EXPECT_TRUE(rig.feed(good));
        ASSERT_EQ(rig.Host.Readings.size(), 2u) << code;
        EXPECT_TRUE(rig.Host.Readings[1].Valid) << code;
        EXPECT_FALSE(rig.Trans.OutOfRange);
    }
}

TEST(StatusByte, GarbageLimitsEmptyTheBuffers)
{
    // Limit is the largest number of bytes the buffer may hold while no record is found. Reaching
    // it is allowed, passing it is not.
    struct TCase
    {
        int Code;
        int Limit;
    } cases[] = {{68, 50}, {69, 50}, {65, 50}, {41, 20}, {39, 65}, {37, 40}, {33, 120}};
    for (const TCase &c : cases) {
        TRig rig(c.Code);
        // Bytes go in one at a time and the size is checked after each, so even a brief overrun is
        // seen. For code 41 that is 60 bytes against a limit of 20, enough to show that the buffer
        // is emptied repeatedly.
        for (int i = 0; i < 3 * c.Limit; ++i) {
            rig.feed("#");
            EXPECT_LE(qMax(rig.Trans.RxText.size(), rig.Trans.RxBytes.size()), c.Limit) << c.Code;
        }
    }
}

TEST(StatusByte, ExactLengthRecordWithoutEndIsKept)
{
    // Nine bytes without a record's end give no reading, but they must not be thrown away either,
    // as the rest may come with the next read.
    TRig rig6(6);
    EXPECT_FALSE(rig6.feed("123456789"));
    EXPECT_EQ(rig6.Trans.RxBytes.size(), 9);
    TRig rig15(15);
    // The STX and 16 filler bytes make the 17 that must still be in the buffer afterwards.
    EXPECT_FALSE(rig15.feed(QByteArray("\x02") + QByteArray(16, 'x')));
    EXPECT_EQ(rig15.Trans.RxBytes.size(), 17);
}

// A stream whose reads do not line up with its records is still read.
TEST(StatusByte, MisalignedStreamIsResynchronised)
{
    for (int code : {6, 15}) {
        TRig rig(code);
        const QByteArray f = code == 6 ? FrameHbm(0x30, ' ', "000700") : FrameRinstrumAuto(0x30, "   700");
        QByteArray stream;
        for (int i = 0; i < 10; ++i)
            stream += f;
        stream = stream.mid(4); // start in the middle of a record
        // Reads of 7 bytes cut the records at changing places. Ten records less the first 4 bytes
        // leave nine whole ones, and asking for at least 5 readings allows for some being lost
        // while the parser finds the record start again.
        for (int i = 0; i < stream.size(); i += 7)
            rig.feed(stream.mid(i, 7));
        EXPECT_GE(rig.Host.validCount(), 5) << code;
    }
}

// ---- the confirmed-weighing tail -------------------------------------------

TEST(ConfirmTail, GrossCheckKeepsWaitingOnNet)
{
    // The weight of 1200 is far above the minimum of 400, so the minimum is not what holds the
    // confirmation back. The checks delay the confirmation but not the published reading.
    TRig rig(69);
    rig.Trans.WaitingForConfirmed = true;
    rig.feed(FrameDiniPrint(0x21, "001200")); // net
    EXPECT_TRUE(rig.Trans.WaitingForConfirmed);
    EXPECT_EQ(rig.Host.validCount(), 1); // still published
}

TEST(ConfirmTail, StatusStableAtMinimumCompletes)
{
    // Code 6 takes stability from its status byte (bit 4).
    TRig rig(6, 400);
    rig.Trans.WaitingForConfirmed = true;
    rig.feed(FrameHbm(0x20, ' ', "000399")); // stable, 399
    EXPECT_TRUE(rig.Trans.WaitingForConfirmed);
    // This record and the next carry the same 400 and differ in bit 4 alone: 0x00 keeps waiting,
    // 0x10 completes at once, with no time having to pass. Equality with the minimum is enough.
    rig.feed(FrameHbm(0x00, ' ', "000400")); // in motion
    EXPECT_TRUE(rig.Trans.WaitingForConfirmed);
    rig.feed(FrameHbm(0x10, ' ', "000400")); // stable, exactly the minimum
    EXPECT_FALSE(rig.Trans.WaitingForConfirmed);
    EXPECT_DOUBLE_EQ(rig.Trans.ConfirmedWeight, 400.0);
}

TEST(ConfirmTail, NetReadingNeverConfirms)
{
    TRig rig(6, 400);
    rig.Trans.WaitingForConfirmed = true;
    // 0x12 is the stable 0x10 with bit 1 added for net. With 1000 over the minimum of 400, the net
    // bit is the one thing left to refuse the weighing.
    rig.feed(FrameHbm(0x12, ' ', "001000")); // stable but net
    EXPECT_TRUE(rig.Trans.WaitingForConfirmed);
}

TEST(ConfirmTail, SoftwareStabilityNeedsThreeSeconds)
{
    TRig rig(68, 400);
    rig.Trans.WaitingForConfirmed = true;
    // The first reading is itself a change of weight, so the settling time starts here and the
    // weighing cannot be confirmed yet.
    rig.feed(FrameVishay("01000"));
    EXPECT_TRUE(rig.Trans.WaitingForConfirmed);
    // The same weight for three seconds settles the reading.
    rig.Trans.LastWeightChange -= 3000;
    // An equal weight leaves the time of the last change alone. Having been moved back by 3000, it
    // now lies a full three seconds in the past, so the test needs no real waiting.
    rig.feed(FrameVishay("01000"));
    EXPECT_FALSE(rig.Trans.WaitingForConfirmed);
    EXPECT_DOUBLE_EQ(rig.Trans.ConfirmedWeight, 1000.0);
}

TEST(ConfirmTail, PfisterStabilityFollowsWholeKilograms)
{
    TRig rig(37, 400);
    rig.feed(FramePfister('+', "0001000", 0x30));
    const qint64 changed = rig.Trans.LastWeightChange;
    EXPECT_DOUBLE_EQ(rig.Trans.LastWeight, 1000.0);
    // A repeated weight must not restart the settling time. If it did, an indicator that keeps
    // sending 1000 would never count as stable.
    rig.feed(FramePfister('+', "0001000", 0x30));
    EXPECT_EQ(rig.Trans.LastWeightChange, changed);
}

TEST(ConfirmTail, AutoZeroOnlyWhileNotWaiting)
{
    TRig rig(37);
    rig.Trans.ZeroAutoEnabled = true;
    rig.Trans.ZeroAutoTime = 0;
    // With a required time of 0 and a start moved into the past, the period has surely run out, so
    // the small weight of 12 raises the request at once.
    rig.Trans.ZeroAutoSince -= 10;
    rig.feed(FramePfister('+', "0000012", 0x30));
    EXPECT_TRUE(rig.Trans.ZeroRequest);
    rig.Trans.ZeroRequest = false;
    rig.Trans.WaitingForConfirmed = true;
    // The start is moved back again so that the time has run out in this half too. The waiting
    // flag is then the reason why no request appears.
    rig.Trans.ZeroAutoSince -= 10;
    rig.feed(FramePfister('+', "0000012", 0x30));
    EXPECT_FALSE(rig.Trans.ZeroRequest);
}

} // namespace
