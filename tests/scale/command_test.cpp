// Command-and-answer indicators, answers with check characters and the 920i:
// answer -> reading, out-of-range, the step each answer moves to, the
// confirmed weighing with and without the indicator's alibi memory, and the
// checks that keep damaged answers out.

#include <gtest/gtest.h>

#include <QLabel>

#include "scale/ScaleProtocols.h"
#include "scale/ScaleTexts.h"
#include "scale/ScaleTrans.h"
#include "scale/frmFormStability.h"
#include "support/CommandFrames.h"
#include "support/ScaleRigs.h"
#include "support/ScaleTestSupport.h"
#include "support/TestFolders.h"

using namespace vyktest;

namespace {
// Readings without a usable weight are expected to carry exactly this text: one space in front,
// dashes with single spaces between them, five spaces behind. It is compared as a whole string, so
// a changed space fails the tests. The case tables repeat it as a literal because their Text field
// is a plain char pointer.
const QString kDashes = QStringLiteral(" - - - - - -     ");

// A host that also records the display numbers and serves a traffic-light module.
class TCommandHost : public TRecordingHost
{
public:
    // Keeps only the latest pair. Both numbers start at -1, so a 0 handed over for unreadable
    // digits can be told from no call at all.
    void NotifyDisplayNumbers(int, int A, int B) override
    {
        DisplayA = A;
        DisplayB = B;
        ++DisplayCalls;
    }
    // Answers with module 3 only for the software type a test has put into ModuleSoftType, and
    // only for scale index 0. Tests that leave the field at -1 thus run as a station without a
    // module as long as real types are looked up.
    int FindTrafficLightModule(int SoftType, int ScaleIndex) override
    {
        return (SoftType == ModuleSoftType && ScaleIndex == 0) ? 3 : -1;
    }
    // Overwrites the previous call, so a test sees the module and the six output states of the
    // last hand-over only.
    void ApplyIndicatorOutputs(int Module, const std::array<bool, 6> &States) override
    {
        AppliedModule = Module;
        Applied = States;
    }
    int DisplayA = -1, DisplayB = -1, DisplayCalls = 0;
    // Set it before the call or answer under test: the protocol's next step depends on whether a
    // module is found.
    int ModuleSoftType = -1;
    int AppliedModule = -1;
    std::array<bool, 6> Applied{};
};

// One configured scale with the partners around it. Answers go in through feed(), and results are
// read from Host.Readings, from Partners and from the public state of Trans. Host and Partners are
// declared before Trans, so they are built before it and destroyed after it; keep that order.
struct TRig
{
    TCommandHost Host;
    TAcceptingPartners Partners;
    TScaleTrans Trans{1};
    TFormStability *Form = nullptr;
    // Builds the scale for one indicator code without hardware: the port path names no real
    // device, and tests push the answers in by hand. MinWeight defaults to 400, which is why 399
    // and 300 are refused as too light further down while 1000 and 1020 pass.
    explicit TRig(int Code, int Kind = 0, int MinWeight = 400)
    {
        // Set before the scale is configured. The expected texts have a decimal comma, such as
        // "1234,5", so another station format would fail them.
        FormatSettings() = TFormatSettings::Polish();
        const QString port = QStringLiteral("/nonexistent/tty");
        bool ok = false;
        // Codes 13, 34 and 87 have their own configuration calls; the others share the plain
        // serial one. A new code that needs other settings has to get its branch here, or it lands
        // in the last one.
        if (Code == 13)
            ok = Trans.ConfigureSerialFlintec(Kind, Code, 2, 0, 0, 3, 7, MinWeight, port);
        else if (Code == 34)
            ok = Trans.ConfigureSerialDisplay(Kind, Code, 2, 0, 0, 3, 7, MinWeight, port);
        else if (Code == 87)
            ok = Trans.ConfigureTCP(Kind, Code, QStringLiteral("1"), QStringLiteral("127.0.0.1"), MinWeight);
        else
            ok = Trans.ConfigureSerial(Kind, Code, 2, 0, 0, 3, 7, MinWeight, port);
        // A fatal ASSERT cannot be used in a constructor, so a refused configuration is recorded
        // as a failure with its code and the test still runs on.
        EXPECT_TRUE(ok) << Code;
    }
    ~TRig()
    {
        // Runs before the members are destroyed, so Trans and Partners still exist while the
        // window closes. In tests that never called window() the argument is null.
        CloseStabilityWindow(Form);
    }
    // The measurement window, visible, so that its panel and hand-over are seen.
    void window()
    {
        // The tests open the window before they request a confirmed weight. Without it info()
        // stays empty.
        Form = OpenStabilityWindow(Trans, Partners);
    }
    // Without a window the result is an empty string, so a comparison with a panel text fails
    // instead of following a null pointer.
    QString info() const { return Form ? Form->PnlInfo->text() : QString(); }
    // True means that an answer was taken, not that a reading was published: a command echo or a
    // weight below the minimum also gives true. Unfinished input gives false and can be completed
    // by a later call, as with "OK" followed by the line end.
    bool feed(const QByteArray &b) { return Trans.FeedParser(b); }
};

// ---- answers to readings -------------------------------------------------------

struct TFrameCase
{
    // Becomes the last part of the test's name, so it must be unique in the table and made of
    // letters, digits and underscores.
    const char *Name;
    int Code;
    QByteArray Prelude; // brings the protocol to its weight step
    QByteArray Frame;
    // Exact text of the expected reading, with the decimal comma and any padding.
    const char *Text;
    bool Valid;
    // Valid rows expect 3, except code 13, which gives 5; the range rows expect 0.
    int State;
};

// Empty on purpose: googletest needs a fixture type whose name ties the parameterised test to its
// table. Rows share nothing, since each run builds its own rig.
class CommandFrames : public ::testing::TestWithParam<TFrameCase>
{
};

// Feeds one whole answer to a fresh scale and compares the single reading that comes out. A row
// must therefore publish exactly once, and its prelude must publish nothing.
TEST_P(CommandFrames, AnswerGivesReading)
{
    const TFrameCase &c = GetParam();
    TRig rig(c.Code);
    // Needed for code 2, which starts in its echo step and takes a weight only after "<Fa>" has
    // moved it on.
    if (!c.Prelude.isEmpty()) {
        EXPECT_TRUE(rig.feed(c.Prelude));
        rig.Trans.RxText.clear(); // as the next poll step does
    }
    EXPECT_TRUE(rig.feed(c.Frame));
    // Fatal, because front() on an empty list would be undefined. The exact count also catches an
    // answer that is published twice.
    ASSERT_EQ(rig.Host.Readings.size(), 1u);
    const TReading &r = rig.Host.Readings.front();
    EXPECT_EQ(r.WeightText, QString::fromLatin1(c.Text));
    EXPECT_EQ(r.Valid, c.Valid);
    EXPECT_EQ(r.State, c.State);
    // Holds for the rows of this table only. A faulty measuring link gives an invalid reading with
    // OutOfRange false, so that case has its own test under code 87 and does not fit in here.
    EXPECT_EQ(rig.Trans.OutOfRange, !c.Valid);
    if (!c.Valid)
        EXPECT_EQ(r.ExtraText, strBEYOND_RANGE_INFO);
}

const TFrameCase kFrames[] = {
    {"Hbm2108Rounds", 7, {}, FrameGb("  1234.6"), "1235", true, 3},
    {"Hbm2108HalfToEven", 7, {}, FrameGb("  1234.5"), "1234", true, 3},
    {"Hbm2108Range", 7, {}, "___<GB>", " - - - - - -     ", false, 0},
    {"Hbm2108RangeDashes", 7, {}, "---<GB>", " - - - - - -     ", false, 0},
    {"ScalexWeight", 35, {}, FrameGb("   -20.4"), "-20", true, 3},
    {"ScalexRange", 35, {}, "___<GB>", " - - - - - -     ", false, 0},
    {"PreciaWeight", 2, "<Fa>", FramePrecia("   1200"), "1200", true, 3},
    {"PreciaNaN", 2, "<Fa>", "NaN     kg ", " - - - - - -     ", false, 0},
    {"FlintecSingle", 13, {}, FrameFlintec("ST", "00", "  1234.5"), "1234,5", true, 5},
    {"FlintecNoValid", 13, {}, FrameFlintec("NV", "00", "  1234.5"), " - - - - - -     ", false, 0},
    {"SchenckF", 72, {}, FrameSchenckF("1", "  1200.5"), "1200,5", true, 3},
    {"SchenckFRange", 72, {}, FrameSchenckF("1", "@@@"), " - - - - - -     ", false, 0},
    {"SchenckFRangeLine", 72, {}, FrameSchenckF("0", "______"), " - - - - - -     ", false, 0},
    {"Ld5218", 4, {}, FrameLd5218(0x30, 0x32, 0x30, "01234", '5'), "12345", true, 3},
    {"Ld5218Negative", 4, {}, FrameLd5218(0x38, 0x30, 0x30, "01234", '5'), "-12345", true, 3},
    {"Ld5218Zero", 4, {}, FrameLd5218(0x30, 0x32, 0x30, "00000", '0'), "0", true, 3},
    {"Ld5218Range", 4, {}, FrameLd5218(0x30, 0x31, 0x32, "00000", '0'), " - - - - - -     ", false, 0},
    {"AnalogicTwoDecimals", 88, {}, FrameAnalogicWeight(123456, 0, 0, 0x02), "1234,56", true, 3},
    {"AnalogicNegative", 88, {}, FrameAnalogicWeight(-905, 0, 0, 0x01), "-90,5", true, 3},
    {"AnalogicTooHigh", 88, {}, FrameAnalogicWeight(10000000, 0, 0, 0x02), " - - - - - -     ", false, 0},
    {"AnalogicTooLow", 88, {}, FrameAnalogicWeight(-1001, 0, 0, 0x00), " - - - - - -     ", false, 0},
    {"RiceLakeLong", 61, {}, Frame920iLong("ST", ' ', "   1200.5"), "1200,5", true, 3},
    {"RiceLakeShortNegative", 61, {}, Frame920iShort("ZR", "GS", '-', "   40"), "-40", true, 3},
    {"RiceLakeOverload", 61, {}, Frame920iLong("OL", ' ', "   1200.5"), " - - - - - -     ", false, 0},
    {"OstraEpd2", 70, {}, FrameOstraEpd2(0x12, '-', "001200"), "-1200", true, 3},
    {"OstraEpd2Range", 70, {}, FrameOstraEpd2(0x28, ' ', "001200"), " - - - - - -     ", false, 0},
    {"RiceLake480", 62, {}, FrameRiceLake480("   1200.5", false), "1200,5", true, 3},
    {"RiceLake480Xgp", 62, {}, FrameRiceLake480("      -40", true), "-40", true, 3},
    {"RiceLake480Range", 62, {}, FrameRiceLake480("  &&&&   ", false), " - - - - - -     ", false, 0},
    {"Ddp8785KeepsDecimals", 19, {}, FrameDdp8785('1', "    12.5"), "12,5", true, 3},
    {"Ddp8785Range", 19, {}, FrameDdp8785('1', "  ^^^^^^"), " - - - - - -     ", false, 0},
    {"PreciaModbusUnit", 86, {}, FramePreciaModbus(0x40, 123456, 1, 4), "12345600", true, 3},
    {"PreciaModbusNegative", 86, {}, FramePreciaModbus(0x08, 1500, 0, 0), "-1500", true, 3},
    {"PreciaModbusRange", 86, {}, FramePreciaModbus(0x01, 1500, 0, 0), " - - - - - -     ", false, 0},
    {"MettlerWeight", 24, {}, FrameMettler('0', "  1500.5"), "1500,5", true, 3},
    {"MettlerError20", 24, {}, "<20>\r\n", " - - - - - -     ", false, 0},
    {"MettlerError12", 24, {}, "<12> \r\n", " - - - - - -     ", false, 0},
    {"FlintecFastWeight", 87, {}, FrameFlintecFast(0, "1500.5", "1500.5", "G", "1"), "1500,5", true, 3},
    {"FlintecFastOverload", 87, {}, FrameFlintecFast(0, "1500.5", "1500.5", "G", "1", "0", "1", "1"),
     " - - - - - -     ", false, 0},
};

// The generator names each run after its row, so a failure shows the case instead of an index.
INSTANTIATE_TEST_SUITE_P(AllCodes, CommandFrames, ::testing::ValuesIn(kFrames),
                         [](const ::testing::TestParamInfo<TFrameCase> &i) { return std::string(i.param.Name); });

// ---- code 7 ------------------------------------------------------------------

TEST(Hbm2108, OverlongAnswerEmptiesTheBuffer)
{
    TRig rig(7);
    // One byte behind the closing bracket spoils the answer: the weight in front of it is dropped
    // too and the buffer emptied, so that the next answer starts at its own beginning.
    EXPECT_FALSE(rig.feed("  1234.6<GB>X"));
    EXPECT_TRUE(rig.Trans.RxText.isEmpty());
    EXPECT_TRUE(rig.feed(FrameGb("     100")));
    EXPECT_EQ(rig.Host.last()->WeightText, QStringLiteral("100"));
}

TEST(Hbm2108, ConfirmationNeedsFiveEqualAnswersInARow)
{
    TRig rig(7);
    // Set directly, since this test needs neither a window nor a hand-over; ConfirmedWeight alone
    // shows the result.
    rig.Trans.WaitingForConfirmed = true;
    // Five answers are not enough because the first has no earlier one to be equal to. Five
    // repeats take six answers, and the sixth below confirms.
    for (int i = 0; i < 5; ++i) {
        // Stands in for the next poll, so that each answer begins with an empty buffer.
        rig.Trans.RxText.clear();
        rig.feed(FrameGb("    1000"));
        EXPECT_TRUE(rig.Trans.WaitingForConfirmed) << i;
    }
    rig.Trans.RxText.clear();
    rig.feed(FrameGb("    1000"));
    EXPECT_FALSE(rig.Trans.WaitingForConfirmed);
    EXPECT_DOUBLE_EQ(rig.Trans.ConfirmedWeight, 1000.0);
}

// ---- code 35 -----------------------------------------------------------------

TEST(ScalexCC, AlibiMemoryFetchesTheRecordBeforeTheHandOver)
{
    TRig rig(35);
    rig.window();
    // This switches the alibi path on. The next test leaves it at its default, and there the same
    // six answers complete the weighing at once with number 0.
    rig.Trans.DsdMode = 1;
    rig.Trans.RequestConfirmedWeight();
    // Same rule as for code 7: one answer and five equal ones after it make the weight stable.
    // 1500 also clears the minimum of 400.
    for (int i = 0; i < 6; ++i) {
        rig.Trans.RxText.clear();
        rig.feed(FrameGb("    1500"));
    }
    // Stable and heavy enough, but no alibi number yet: the record is asked for.
    EXPECT_EQ(rig.Trans.ScalexState, TScaleTrans::sxAlibi);
    EXPECT_TRUE(rig.Trans.WaitingForConfirmed);
    // Nothing may be handed over before the record is in, or the weighing would be stored without
    // its number.
    EXPECT_EQ(rig.Partners.Saved, 0);
    rig.Trans.RxText.clear();
    EXPECT_TRUE(rig.feed(FrameScalexAlibi(12, "  1500.0", "05.03.2024 14:07:09")));
    EXPECT_EQ(rig.Trans.ScalexState, TScaleTrans::sxWeight);
    // Number, mass and time are all taken from the record's text. The step is already back at the
    // weight, but the weighing itself is still open.
    EXPECT_EQ(rig.Trans.KeptAlibiEntry.Number, 12);
    EXPECT_DOUBLE_EQ(rig.Trans.KeptAlibiEntry.Mass, 1500.0);
    EXPECT_EQ(DelphiToQDateTime(rig.Trans.KeptAlibiEntry.StampTime),
              QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9)));
    // The counter was set to five: the next equal answer is stable at once.
    rig.Trans.RxText.clear();
    rig.feed(FrameGb("    1500"));
    EXPECT_FALSE(rig.Trans.WaitingForConfirmed);
    EXPECT_EQ(rig.Partners.Saved, 1);
    EXPECT_EQ(rig.Partners.LastAlibi, 12);
    // The working entry is cleared with the hand-over, so number 12 cannot be attached to a later
    // weighing.
    EXPECT_EQ(rig.Trans.AlibiEntry.Number, 0);
}

TEST(ScalexCC, WithoutAlibiMemoryTheWeighingIsAcceptedWithNumberZero)
{
    TRig rig(35);
    rig.window();
    rig.Trans.RequestConfirmedWeight();
    for (int i = 0; i < 6; ++i) {
        rig.Trans.RxText.clear();
        rig.feed(FrameGb("    1500"));
    }
    // With no record to fetch, the sixth answer hands over directly, once.
    EXPECT_EQ(rig.Partners.Saved, 1);
    EXPECT_EQ(rig.Partners.LastAlibi, 0);
}

TEST(ScalexCC, AnswerIsCutOutAtItsClosingBracket)
{
    TRig rig(35);
    // A cut answer in front of a whole one.
    EXPECT_TRUE(rig.feed(QByteArray("  12") + FrameGb("     700")));
    EXPECT_EQ(rig.Host.last()->WeightText, QStringLiteral("700"));
}

TEST(ScalexCC, ClockAndOutputAnswersMoveTheStep)
{
    TRig rig(35);
    // The step is set by hand, because the meaning of an answer depends on the command sent before
    // it.
    rig.Trans.ScalexState = TScaleTrans::sxClock;
    EXPECT_TRUE(rig.feed("<FD>"));
    EXPECT_EQ(rig.Trans.ScalexState, TScaleTrans::sxWeight);
    rig.Trans.RxText.clear();
    rig.Trans.ScalexState = TScaleTrans::sxOutput;
    EXPECT_TRUE(rig.feed("<FW>"));
    EXPECT_EQ(rig.Trans.ScalexState, TScaleTrans::sxInput);
    rig.Trans.RxText.clear();
    // In the input step, text without the expected closing mark is refused and the step stays, as
    // the next answer shows by still being taken.
    EXPECT_FALSE(rig.feed("xxx"));
    rig.Trans.RxText.clear();
    // The input answer ends in "<Gb>", with a small b, while weights end in "<GB>". It closes the
    // round from output over input back to the weight.
    EXPECT_TRUE(rig.feed("0<Gb>"));
    EXPECT_EQ(rig.Trans.ScalexState, TScaleTrans::sxWeight);
}

// ---- code 2 ------------------------------------------------------------------

TEST(PreciaI200, StableCommandAndStableWeight)
{
    TRig rig(2);
    rig.window();
    EXPECT_FALSE(rig.feed("garbage")); // no "<": not taken in the echo step
    EXPECT_TRUE(rig.Trans.RxText.isEmpty());
    EXPECT_TRUE(rig.feed("<Fa>"));
    EXPECT_EQ(rig.Trans.PreciaState, TScaleTrans::psWeight);
    // The request comes first, then the step is moved on by hand; both are needed before the
    // stable command's answers make sense.
    rig.Trans.RequestConfirmedWeight();
    rig.Trans.PreciaState = TScaleTrans::psStableCmd; // what the poll step does
    rig.Trans.RxText.clear();
    // The exclamation mark means no stable weight yet. The answer is taken, but the step stays so
    // that the command is repeated; only the plain "<FA>" leads on to the weight.
    EXPECT_TRUE(rig.feed("<FA!>"));
    EXPECT_EQ(rig.info(), strtxtNoStable);
    EXPECT_EQ(rig.Trans.PreciaState, TScaleTrans::psStableCmd);
    rig.Trans.RxText.clear();
    EXPECT_TRUE(rig.feed("<FA>"));
    EXPECT_EQ(rig.Trans.PreciaState, TScaleTrans::psStableWeight);
    rig.Trans.RxText.clear();
    // 399 is one below the rig's minimum of 400. The answer counts as taken, yet it gives only a
    // hint on the panel, and the protocol goes on waiting for a stable weight.
    EXPECT_TRUE(rig.feed(FramePrecia("    399")));
    EXPECT_TRUE(rig.Host.Readings.empty()); // below the minimum: nothing published
    EXPECT_EQ(rig.info(), ScaleFormat(strtxtNoMinimumWeight, {400}));
    EXPECT_EQ(rig.Trans.PreciaState, TScaleTrans::psStableWeight);
    rig.Trans.RxText.clear();
    // An out-of-range answer is published, unlike one that is too light, but it does not end the
    // request: the 1020 that follows still completes it.
    EXPECT_TRUE(rig.feed("NaN     kg "));
    EXPECT_EQ(rig.Host.last()->WeightText, kDashes);
    rig.Trans.RxText.clear();
    EXPECT_TRUE(rig.feed(FramePrecia("   1020")));
    EXPECT_EQ(rig.Partners.Saved, 1);
    EXPECT_EQ(rig.Partners.LastAlibi, 0);
    EXPECT_FALSE(rig.Trans.WaitingForConfirmed);
    // After the hand-over the protocol starts again at the echo step, so the next weight needs its
    // "<Fa>" first.
    EXPECT_EQ(rig.Trans.PreciaState, TScaleTrans::psEcho);
    EXPECT_EQ(rig.Host.last()->WeightText, QStringLiteral("1020"));
}

// ---- code 13 -----------------------------------------------------------------

TEST(FlintecFT11, PlatformCodeGivesTheScaleText)
{
    TRig rig(13);
    // The two digits after the status choose the list of platforms: 05 gives 1 + 3, 11 gives 1 + 2
    // + 4, 14 gives all four. The padding inside the text is part of the comparison.
    EXPECT_TRUE(rig.feed(FrameFlintec("ST", "05", "     800")));
    EXPECT_EQ(rig.Host.last()->ExtraText, QStringLiteral("WAGA NR:  1 + 3  "));
    rig.feed(FrameFlintec("ST", "11", "     800"));
    EXPECT_EQ(rig.Host.last()->ExtraText, QStringLiteral("WAGA NR:  1 + 2 + 4  "));
    rig.feed(FrameFlintec("ST", "14", "     800"));
    EXPECT_EQ(rig.Host.last()->ExtraText, QStringLiteral("WAGA NR:  1 + 2 + 3 + 4  "));
    // An unknown code gives an empty text. It also proves that a new reading came, since the one
    // before had text.
    rig.feed(FrameFlintec("ST", "99", "     800"));
    EXPECT_TRUE(rig.Host.last()->ExtraText.isEmpty());
    // Reading the indicator's points leaves the station's own format alone.
    EXPECT_EQ(FormatSettings().DecimalSeparator, QLatin1Char(','));
}

TEST(FlintecFT11, UnstableStatusKeepsTheWeighingWaiting)
{
    TRig rig(13);
    rig.window();
    rig.Trans.RequestConfirmedWeight();
    // "US" holds the request back and "ST" releases it with a single answer. This code trusts the
    // indicator's status and needs no row of equal weights.
    rig.feed(FrameFlintec("US", "00", "    1000"));
    EXPECT_EQ(rig.info(), strtxtNoStable);
    EXPECT_TRUE(rig.Trans.WaitingForConfirmed);
    rig.feed(FrameFlintec("ST", "00", "    1000"));
    EXPECT_FALSE(rig.Trans.WaitingForConfirmed);
    EXPECT_EQ(rig.Partners.Saved, 1);
}

TEST(FlintecFT11, AxlePadsPublishTheSum)
{
    // Kind 2 selects the axle pads, where one record is made of a block for each pad and a closing
    // "00" with line end.
    TRig rig(13, 2);
    // The first block alone is kept but not published; the sum appears only when the record is
    // closed: 1000 + 1500 = 2500.
    EXPECT_FALSE(rig.feed(FrameFlintecPlatform("ST", "    1000")));
    EXPECT_TRUE(rig.feed(FrameFlintecPlatform("US", "    1500") + "00\r\n"));
    EXPECT_EQ(rig.Host.last()->WeightText, QStringLiteral("2500"));
    EXPECT_EQ(rig.Host.last()->State, 5);
    EXPECT_TRUE(rig.Host.last()->ExtraText.contains(QStringLiteral("1000")));
    EXPECT_TRUE(rig.Host.last()->ExtraText.contains(QStringLiteral("1500")));
    // The pads keep their own status: 0 for "ST", 1 for "US", and 5 for the two pads that sent
    // nothing. An unsteady pad does not stop the sum from being published.
    EXPECT_EQ(rig.Trans.Platforms[0].State, 0);
    EXPECT_EQ(rig.Trans.Platforms[1].State, 1);
    EXPECT_EQ(rig.Trans.Platforms[2].State, 5);
    EXPECT_EQ(rig.Trans.Platforms[3].State, 5);
    rig.Host.clear();
    // An overloaded pad makes the whole sum unusable: dashes are published once, not the 1500 of
    // the good pad.
    EXPECT_TRUE(rig.feed(FrameFlintecPlatform("OL", "    1000") + FrameFlintecPlatform("ST", "    1500") + "00\r\n"));
    ASSERT_EQ(rig.Host.Readings.size(), 1u);
    EXPECT_EQ(rig.Host.last()->WeightText, kDashes);
    EXPECT_EQ(rig.Trans.Platforms[0].State, 2);
    // A confirmed weighing is not offered on axle pads.
    rig.Trans.RequestConfirmedWeight();
    EXPECT_FALSE(rig.Trans.WaitingForConfirmed);
}

// ---- code 72 -----------------------------------------------------------------

TEST(SchenckF, EightFieldsAreNotARecord)
{
    TRig rig(72);
    // The literal is split after \x02 because a hex escape takes in all hex digits that follow, so
    // "\x0201" would be a single escape. The record is complete but for its number of fields, and
    // nothing is published.
    EXPECT_FALSE(rig.feed("\x02" "01;1;0;0;0;0;1200;kg\x03\r\n"));
    EXPECT_TRUE(rig.Host.Readings.empty());
}

// ---- code 4 ------------------------------------------------------------------

TEST(Ld5218, CheckCharactersInTheWrongOrderAreRejected)
{
    TRig rig(4);
    QByteArray good = FrameLd5218(0x30, 0x32, 0x30, "01234", '5');
    QByteArray swapped = good;
    // The two check characters stand just before the last two bytes of the frame. Swapping them
    // keeps both values, so only a parser that compares them in order notices.
    std::swap(swapped[good.size() - 4], swapped[good.size() - 3]);
    // If the two characters happened to be equal, the swap would change nothing and the test would
    // prove nothing.
    ASSERT_NE(swapped, good);
    EXPECT_FALSE(rig.feed(swapped));
    EXPECT_TRUE(rig.Host.Readings.empty());
    // The buffer is not cleared here, so this also shows that a refused frame does not block the
    // good one behind it.
    EXPECT_TRUE(rig.feed(good));
    EXPECT_EQ(rig.Host.last()->WeightText, QStringLiteral("12345"));
}

TEST(Ld5218, AlibiMemoryAsksForTheNumberFirst)
{
    TRig rig(4);
    rig.window();
    rig.Trans.DsdMode = 1;
    rig.Trans.RequestConfirmedWeight();
    // Stable and above the minimum, as "00100" and '0' make 1000. One such answer is enough for
    // code 4, but in alibi mode it leads to the number query instead of the hand-over.
    rig.feed(FrameLd5218(0x30, 0x32, 0x30, "00100", '0'));
    EXPECT_EQ(rig.Trans.BinState, TScaleTrans::ldAlibi);
    EXPECT_TRUE(rig.Trans.WaitingForConfirmed);
    EXPECT_TRUE(rig.feed(FrameLd5218Alibi("00042")));
    EXPECT_EQ(rig.Trans.BinState, TScaleTrans::ldWeight);
    EXPECT_EQ(rig.Trans.KeptAlibiEntry.Number, 42);
    // The number alone does not finish the weighing; another stable weight has to follow, and that
    // one is handed over with 42.
    rig.feed(FrameLd5218(0x30, 0x32, 0x30, "00100", '0'));
    EXPECT_FALSE(rig.Trans.WaitingForConfirmed);
    EXPECT_EQ(rig.Partners.LastAlibi, 42);
    EXPECT_DOUBLE_EQ(rig.Trans.ConfirmedWeight, 1000.0);
}

TEST(Ld5218, UnstableAnswerDoesNotConfirm)
{
    TRig rig(4);
    rig.Trans.RequestConfirmedWeight();
    // Differs from the stable frames above only in its second status byte, 0x30 instead of 0x32.
    // The weight of 1000 is heavy enough, so stability alone holds it back.
    rig.feed(FrameLd5218(0x30, 0x30, 0x30, "00100", '0'));
    EXPECT_TRUE(rig.Trans.WaitingForConfirmed);
}

// ---- code 88 -----------------------------------------------------------------

TEST(AnalogicAN3060, WrongCrcIsNotRead)
{
    TRig rig(88);
    QByteArray f = FrameAnalogicWeight(123456, 0, 0, 0x02);
    // Turns a single bit of the last byte. Everything before it stays a well-formed weight, so
    // only the check can refuse the frame.
    f[f.size() - 1] = static_cast<char>(f.at(f.size() - 1) ^ 0x40);
    EXPECT_FALSE(rig.feed(f));
    EXPECT_TRUE(rig.Host.Readings.empty());
    rig.Trans.RxText.clear();
    EXPECT_TRUE(rig.feed(FrameAnalogicWeight(123456, 0, 0, 0x02)));
    EXPECT_EQ(rig.Host.last()->WeightText, QStringLiteral("1234,56"));
}

TEST(AnalogicAN3060, AlibiSaveThenAcceptThenCancel)
{
    TRig rig(88);
    rig.window();
    rig.Trans.DsdMode = 1;
    // Lets a single weight answer pass without the stability condition, so that the test can
    // follow the save and cancel steps one by one.
    rig.Trans.StableRequired = false;
    rig.Trans.RequestConfirmedWeight();
    // The 0x01 in 0x09 puts one digit behind the comma, so 15000 means 1500.0. The alibi number in
    // this answer is still 0, which starts the two save writes.
    EXPECT_TRUE(rig.feed(FrameAnalogicWeight(15000, 0, 0, 0x09)));
    EXPECT_EQ(rig.Trans.BinState, TScaleTrans::anSave1);
    EXPECT_TRUE(rig.Trans.WaitingForConfirmed);
    // A valid weight frame does not pass for the write answer, so a late weight cannot move the
    // save step on.
    EXPECT_FALSE(rig.feed(FrameAnalogicWeight(15000, 0, 0, 0x09))); // not the write echo
    rig.Trans.RxText.clear();
    EXPECT_TRUE(rig.feed(FrameAnalogicWriteEcho()));
    EXPECT_EQ(rig.Trans.BinState, TScaleTrans::anSave2);
    EXPECT_TRUE(rig.feed(FrameAnalogicWriteEcho()));
    EXPECT_EQ(rig.Trans.BinState, TScaleTrans::anWeight);
    // Now the answer carries 77 as its alibi number, and this same answer completes the weighing
    // and fills the kept entry.
    EXPECT_TRUE(rig.feed(FrameAnalogicWeight(15000, 0, 77, 0x09)));
    EXPECT_FALSE(rig.Trans.WaitingForConfirmed);
    EXPECT_EQ(rig.Partners.LastAlibi, 77);
    EXPECT_EQ(rig.Trans.KeptAlibiEntry.Number, 77);
    EXPECT_DOUBLE_EQ(rig.Trans.KeptAlibiEntry.Mass, 1500.0);
    // The indicator's alibi mode is left again: two writes.
    EXPECT_EQ(rig.Trans.BinState, TScaleTrans::anCancel1);
    EXPECT_TRUE(rig.feed(FrameAnalogicWriteEcho()));
    EXPECT_EQ(rig.Trans.BinState, TScaleTrans::anCancel2);
    EXPECT_TRUE(rig.feed(FrameAnalogicWriteEcho()));
    EXPECT_EQ(rig.Trans.BinState, TScaleTrans::anWeight);
}

TEST(AnalogicAN3060, NetReadingAndMotionKeepWaiting)
{
    TRig rig(88);
    rig.window();
    rig.Trans.RequestConfirmedWeight();
    // The second argument of 200 makes this a net reading, which cannot be confirmed as gross. The
    // next answer has 0 there but fails on stability instead, so each of the two conditions is
    // seen alone.
    rig.feed(FrameAnalogicWeight(15000, 200, 0, 0x08));
    EXPECT_EQ(rig.info(), strtxtNoBrutto);
    rig.feed(FrameAnalogicWeight(15000, 0, 0, 0x00));
    EXPECT_EQ(rig.info(), strtxtNoStable);
    EXPECT_TRUE(rig.Trans.WaitingForConfirmed);
}

TEST(AnalogicAN3060, OutputsAreReadBackForTheModule)
{
    TRig rig(88);
    // Has to be set before the opening call, which then starts by reading the outputs instead of
    // the weight.
    rig.Host.ModuleSoftType = 8;
    rig.Trans.OpenedAnalogic();
    EXPECT_EQ(rig.Trans.BinState, TScaleTrans::anOutRead);
    // 0x05 is binary 101: outputs 0 and 2 are on, output 1 is off.
    EXPECT_TRUE(rig.feed(FrameAnalogicOutputs(0x05)));
    EXPECT_EQ(rig.Host.AppliedModule, 3);
    EXPECT_TRUE(rig.Host.Applied[0]);
    EXPECT_FALSE(rig.Host.Applied[1]);
    EXPECT_TRUE(rig.Host.Applied[2]);
    EXPECT_EQ(rig.Trans.BinState, TScaleTrans::anWeight);
    // After each weight the outputs are read again.
    EXPECT_TRUE(rig.feed(FrameAnalogicWeight(100, 0, 0, 0)));
    EXPECT_EQ(rig.Trans.BinState, TScaleTrans::anOutRead);
}

TEST(AnalogicAN3060, CrcOfAKnownFrame)
{
    // The well-known read request 01 03 00 00 00 0A closes with C5 CD.
    EXPECT_EQ(TScaleTrans::Crc16Modbus(QByteArray("\x01\x03\x00\x00\x00\x0A", 6)), 0xCDC5);
}

// ---- code 34 -----------------------------------------------------------------

TEST(OstraDisplay, RecordHandsTwoNumbersToTheMainWindow)
{
    TRig rig(34);
    // For this code feed() returns false even when a record was read, because it yields two
    // numbers and no weight reading. The calls to the host and the emptied buffer show that it was
    // taken.
    EXPECT_FALSE(rig.feed(FrameOstraDisplay("012", "   123456")));
    EXPECT_EQ(rig.Host.DisplayA, 12);
    EXPECT_EQ(rig.Host.DisplayB, 123456);
    EXPECT_TRUE(rig.Host.Readings.empty());
    EXPECT_TRUE(rig.Trans.RxText.isEmpty());
    // Text that is no number becomes 0 on both sides; the 12 and 123456 of the record before do
    // not stay.
    EXPECT_FALSE(rig.feed(FrameOstraDisplay("abc", "        x")));
    EXPECT_EQ(rig.Host.DisplayA, 0);
    EXPECT_EQ(rig.Host.DisplayB, 0);
    // The tail of an earlier record in front is passed over.
    EXPECT_FALSE(rig.feed(QByteArray("45\n") + FrameOstraDisplay("  7", "       99")));
    EXPECT_EQ(rig.Host.DisplayA, 7);
    EXPECT_EQ(rig.Host.DisplayB, 99);
}

// ---- code 61 -----------------------------------------------------------------

TEST(RiceLake920i, NetModeIsNoGrossWeight)
{
    TRig rig(61);
    rig.window();
    rig.Trans.RequestConfirmedWeight();
    // "NT" blocks the confirmation, while "GX" below is accepted as gross. Both answers are stable
    // and weigh 1000, so only the mode decides.
    rig.feed(Frame920iShort("ST", "NT", ' ', "   1000"));
    EXPECT_EQ(rig.info(), strtxtNoBrutto);
    EXPECT_TRUE(rig.Trans.WaitingForConfirmed);
    rig.feed(Frame920iShort("ST", "GX", ' ', "   1000"));
    EXPECT_FALSE(rig.Trans.WaitingForConfirmed);
}

TEST(RiceLake920i, AlibiRecordCompletesTheWeighing)
{
    TRig rig(61);
    rig.window();
    rig.Trans.DsdMode = 1;
    rig.Trans.RequestConfirmedWeight();
    // The stable weight alone ends in the alibi step; the weighing stays open until the number is
    // known.
    EXPECT_TRUE(rig.feed(Frame920iLong("ST", ' ', "     1000")));
    EXPECT_EQ(rig.Trans.RiceState, TScaleTrans::rlAlibi);
    EXPECT_TRUE(rig.Trans.WaitingForConfirmed);
    // The record arrives in two pieces. These six characters replace the first six that mid(6)
    // cuts off below, and the parser has to join both parts in its buffer.
    EXPECT_FALSE(rig.feed("PID 00"));
    EXPECT_TRUE(rig.feed(QByteArray(Frame920iAlibi('-', "     12.5", "  4711")).mid(6)));
    EXPECT_EQ(rig.Trans.RiceState, TScaleTrans::rlWeight);
    EXPECT_EQ(rig.Trans.KeptAlibiEntry.Number, 4711);
    // The entry keeps the record's own mass with its sign, -12.5, and not the 1000 of the weight
    // answer. The weighing is completed without the two being equal.
    EXPECT_DOUBLE_EQ(rig.Trans.KeptAlibiEntry.Mass, -12.5);
    EXPECT_TRUE(rig.feed(Frame920iLong("ST", ' ', "     1000")));
    EXPECT_FALSE(rig.Trans.WaitingForConfirmed);
    EXPECT_EQ(rig.Partners.LastAlibi, 4711);
}

TEST(RiceLake920i, AnyAnswerToTheZeroCommandReturnsToReading)
{
    TRig rig(61);
    rig.Trans.RiceState = TScaleTrans::rlZero;
    // What counts is the line end, not the words: "OK" alone is still unfinished.
    EXPECT_FALSE(rig.feed("OK"));
    EXPECT_TRUE(rig.feed("\r\n"));
    EXPECT_EQ(rig.Trans.RiceState, TScaleTrans::rlWeight);
}

TEST(RiceLake920i, OverloadWithReadBackModuleMovesToTheOutputQuery)
{
    TRig rig(61);
    // With this type the module's states are read back from the indicator, so the output query has
    // to follow a weight answer even when it is an overload. Otherwise the module would get no
    // states while the scale is overloaded.
    rig.Host.ModuleSoftType = 4;
    EXPECT_TRUE(rig.feed(Frame920iLong("OL", ' ', "   1200.5")));
    EXPECT_EQ(rig.Host.last()->WeightText, kDashes);
    EXPECT_EQ(rig.Trans.RiceState, TScaleTrans::rlOutStat);
    // One character for each output, from the left: 1, 0, 1 switch the first and third on. After
    // that the protocol returns to the weight.
    EXPECT_TRUE(rig.feed("101000 OUTPUTS   \r\n"));
    EXPECT_EQ(rig.Host.AppliedModule, 3);
    EXPECT_TRUE(rig.Host.Applied[0]);
    EXPECT_FALSE(rig.Host.Applied[1]);
    EXPECT_TRUE(rig.Host.Applied[2]);
    EXPECT_EQ(rig.Trans.RiceState, TScaleTrans::rlWeight);
}

TEST(RiceLake920i, OutputCommandAnswerForAFollowingModule)
{
    TRig rig(61);
    rig.Host.ModuleSoftType = 5;
    // The "OK" carries no states, so the requested ones are taken over as the actual ones and
    // passed to the module. Output 3 is followed through to both places.
    rig.Trans.RequestedOutputs = {true, false, false, true, false, false};
    rig.Trans.RiceState = TScaleTrans::rlOutCmd;
    EXPECT_TRUE(rig.feed("OK\r\n"));
    EXPECT_EQ(rig.Trans.RiceState, TScaleTrans::rlWeight);
    EXPECT_TRUE(rig.Trans.OutputStates[3]);
    EXPECT_TRUE(rig.Host.Applied[3]);
}

// ---- code 24 -----------------------------------------------------------------

TEST(MettlerToledo, WithoutAlibiMemoryTheStableAnswerCompletes)
{
    TRig rig(24);
    rig.window();
    rig.Trans.RequestConfirmedWeight();
    // The mark '1' means in motion, '0' stable. The 1500 is heavy enough, so only the motion holds
    // it back; the 300 after it is stable but under the minimum of 400.
    rig.feed(FrameMettler('1', "    1500"));
    EXPECT_EQ(rig.info(), strtxtNoStable);
    rig.Trans.RxText.clear();
    rig.feed(FrameMettler('0', "     300"));
    EXPECT_EQ(rig.info(), ScaleFormat(strtxtNoMinimumWeight, {400}));
    rig.Trans.RxText.clear();
    rig.feed(FrameMettler('0', "    1500"));
    EXPECT_FALSE(rig.Trans.WaitingForConfirmed);
    EXPECT_EQ(rig.Partners.LastAlibi, 0);
    EXPECT_EQ(rig.Trans.MettlerState, TScaleTrans::mtWeight);
}

TEST(MettlerToledo, AlibiAnswerCompletesWithItsNumber)
{
    TRig rig(24);
    rig.window();
    rig.Trans.DsdMode = 1;
    rig.Trans.RequestConfirmedWeight();
    // The plain weight only starts the alibi query. Nothing is saved yet, although the answer is
    // stable and heavy enough.
    rig.feed(FrameMettler('0', "    1500"));
    EXPECT_EQ(rig.Trans.MettlerState, TScaleTrans::mtAlibi);
    EXPECT_TRUE(rig.Trans.WaitingForConfirmed);
    EXPECT_EQ(rig.Partners.Saved, 0);
    rig.Trans.RxText.clear();
    // Number and time come in the same answer as the weight, so this one completes the weighing
    // without a further weight answer. "0815" is read as 815, and "05.03.2414:07" is a two-digit
    // year directly followed by the time: 5 March 2024, 14:07.
    rig.feed(FrameMettler('0', "  1500.0", "0815", "05.03.2414:07"));
    EXPECT_FALSE(rig.Trans.WaitingForConfirmed);
    EXPECT_EQ(rig.Partners.LastAlibi, 815);
    EXPECT_EQ(rig.Trans.KeptAlibiEntry.Number, 815);
    EXPECT_DOUBLE_EQ(rig.Trans.KeptAlibiEntry.Mass, 1500.0);
    EXPECT_EQ(DelphiToQDateTime(rig.Trans.KeptAlibiEntry.StampTime), QDateTime(QDate(2024, 3, 5), QTime(14, 7)));
    EXPECT_EQ(rig.Trans.AlibiEntry.Number, 0);
    EXPECT_EQ(rig.Trans.MettlerState, TScaleTrans::mtWeight);
}

TEST(MettlerToledo, FirstAnswerAfterOpeningEndsTheClockStep)
{
    TRig rig(24);
    rig.Trans.OpenedMettler();
    EXPECT_EQ(rig.Trans.MettlerState, TScaleTrans::mtClock);
    // Neither a whole answer nor a line end is needed to leave the clock step.
    EXPECT_TRUE(rig.feed("<A"));
    EXPECT_EQ(rig.Trans.MettlerState, TScaleTrans::mtWeight);
}

// ---- code 87 -----------------------------------------------------------------

TEST(FlintecFast, ShortOrForeignAnswersAreIgnored)
{
    TRig rig(87);
    QByteArray fifteen = FrameFlintecFast(0, "100", "100", "G", "1");
    // Takes one field out of the record and leaves the line end in place, so the answer is refused
    // for its field count and not as unfinished.
    fifteen.replace(";0;0;0\r\n", ";0;0\r\n");
    EXPECT_FALSE(rig.feed(fifteen));
    rig.Trans.RxText.clear();
    // Complete, but its first value is 3 where the accepted answers have 0; it is passed over
    // without a reading.
    EXPECT_FALSE(rig.feed(FrameFlintecFast(3, "100", "100", "G", "1")));
    EXPECT_TRUE(rig.Host.Readings.empty());
    rig.Trans.RxText.clear();
    // A line that is no record at all is removed from the buffer, so that it cannot stick to the
    // next answer.
    EXPECT_FALSE(rig.feed("SERVICE BUSY\r\n"));
    EXPECT_TRUE(rig.Trans.RxText.isEmpty());
}

TEST(FlintecFast, StabilityIsJudgedBeforeTheGrossReading)
{
    TRig rig(87);
    rig.window();
    rig.Trans.RequestConfirmedWeight();
    // Unstable and net at once: the panel names the missing stability, which fixes the order of
    // the checks. With stability given, the same net mark is reported next.
    rig.feed(FrameFlintecFast(0, "1500", "1500", "N", "0"));
    EXPECT_EQ(rig.info(), strtxtNoStable);
    rig.feed(FrameFlintecFast(0, "1500", "1500", "N", "1"));
    EXPECT_EQ(rig.info(), strtxtNoBrutto);
    // Marked as gross, but the two weights differ, 1500 against 1400, so it is not taken as gross
    // either.
    rig.feed(FrameFlintecFast(0, "1500", "1400", "G", "1"));
    EXPECT_EQ(rig.info(), strtxtNoBrutto);
    EXPECT_TRUE(rig.Trans.WaitingForConfirmed);
}

TEST(FlintecFast, AlibiAnswerCompletesWithItsNumber)
{
    TRig rig(87);
    rig.window();
    rig.Trans.DsdMode = 1;
    rig.Trans.RequestConfirmedWeight();
    // Stable, gross and heavy enough, but without a number, so the protocol goes to the alibi
    // step. The next answer brings 57 and completes the weighing by itself.
    rig.feed(FrameFlintecFast(0, "1500", "1500", "G", "1"));
    EXPECT_EQ(rig.Trans.SeqState, TScaleTrans::ffAlibi);
    EXPECT_TRUE(rig.Trans.WaitingForConfirmed);
    rig.feed(FrameFlintecFast(0, "1500", "1500", "G", "1", "57"));
    EXPECT_FALSE(rig.Trans.WaitingForConfirmed);
    EXPECT_EQ(rig.Partners.LastAlibi, 57);
    EXPECT_EQ(rig.Trans.KeptAlibiEntry.Number, 57);
    EXPECT_EQ(rig.Trans.SeqState, TScaleTrans::ffWeight);
}

TEST(FlintecFast, FaultyMeasuringLinkIsNoTransmission)
{
    TRig rig(87);
    rig.feed(FrameFlintecFast(0, "1500", "1500", "G", "1", "0", "0"));
    ASSERT_EQ(rig.Host.Readings.size(), 1u);
    EXPECT_EQ(rig.Host.last()->ExtraText, strNO_TRANSMISSION_WITH_SCALE);
    EXPECT_FALSE(rig.Host.last()->Valid);
    // A broken link is kept apart from an overload: the reading is invalid in both cases, but here
    // OutOfRange stays false and the text reports the missing transmission.
    EXPECT_FALSE(rig.Trans.OutOfRange);
}

// ---- polled request and answer ---------------------------------------------------

TEST(OstraEpd2, NetReadingIsNoGrossWeight)
{
    TRig rig(70);
    rig.window();
    rig.Trans.RequestConfirmedWeight();
    // The first status byte is 0x10, against 0x12 in the valid row of the table; the missing 0x02
    // is what makes this a net reading.
    rig.feed(FrameOstraEpd2(0x10, ' ', "001200"));
    EXPECT_EQ(rig.info(), strtxtNoBrutto);
    EXPECT_TRUE(rig.Trans.WaitingForConfirmed);
}

TEST(RiceLake480Command, OkEndsTheZeroStepWithoutAReading)
{
    TRig rig(62);
    rig.Trans.CardinalStep = TScaleTrans::csZero;
    // Taken as the answer to the zero command, so it ends that step and must not show up as a
    // weight.
    EXPECT_TRUE(rig.feed("OK\r\n"));
    EXPECT_EQ(rig.Trans.CardinalStep, TScaleTrans::csWeight);
    EXPECT_TRUE(rig.Host.Readings.empty());
}

TEST(SchenckDDP8785, SecondLoneAckInARowPublishesZero)
{
    TRig rig(19);
    // A single acknowledgement without data is only counted. The second in a row is published as a
    // weight of 0, and the counter returns to 0, so a third would begin a new pair.
    EXPECT_FALSE(rig.feed("\x06"));
    EXPECT_TRUE(rig.Host.Readings.empty());
    rig.Trans.RxText.clear();
    EXPECT_TRUE(rig.feed("\x06"));
    ASSERT_EQ(rig.Host.Readings.size(), 1u);
    EXPECT_EQ(rig.Host.last()->WeightText, QStringLiteral("0"));
    EXPECT_EQ(rig.Trans.LoneAckCount, 0);
}

TEST(SchenckDDP8785, ZeroAnswerReturnsToReading)
{
    TRig rig(19);
    // The same single byte that is counted while reading is the full answer in the zero step. It
    // moves the step on and publishes nothing.
    rig.Trans.DdpState = TScaleTrans::ssZero;
    EXPECT_TRUE(rig.feed("\x06"));
    EXPECT_EQ(rig.Trans.DdpState, TScaleTrans::ssWeight);
    EXPECT_TRUE(rig.Host.Readings.empty());
}

TEST(PreciaModbus, TareMeansNoGrossAndZeroAnswerIsTaken)
{
    TRig rig(86);
    rig.window();
    rig.Trans.RequestConfirmedWeight();
    // The final argument of 200 is the tare. The rest is a usable weight of 1500, so the tare
    // alone prevents the confirmation.
    rig.feed(FramePreciaModbus(0x40, 1500, 0, 0, 200));
    EXPECT_EQ(rig.info(), strtxtNoBrutto);
    rig.Trans.RxText.clear();
    // While this flag is set, the next bytes are taken as the answer to the zero command and not
    // as a weight. Five bytes are too few; with the further seven the answer is accepted and the
    // flag falls.
    rig.Trans.ModbusZeroSent = true;
    EXPECT_FALSE(rig.feed(QByteArray(5, '\0')));
    EXPECT_TRUE(rig.feed(QByteArray(7, '\0')));
    EXPECT_FALSE(rig.Trans.ModbusZeroSent);
}

// ---- code 3 ------------------------------------------------------------------

struct TR320Case
{
    const char *Name;
    QByteArray Frame;
    const char *Text;
    bool Valid;
    // 3 for usable weights, 0 for over and under range, 4 for the bridge error, so a fault can be
    // told from an overload although both show dashes.
    int State;
};

// Separate from CommandFrames because a code 3 scale starts with its clock steps and has to be
// moved to the weight step first.
class R320Frames : public ::testing::TestWithParam<TR320Case>
{
};

TEST_P(R320Frames, AnswerGivesReading)
{
    TRig rig(3);
    EXPECT_EQ(rig.Trans.SeqState, TScaleTrans::rsYear); // the clock goes first
    // Skips the clock steps; otherwise the weight frame would be met by a step that waits for a
    // clock answer.
    rig.Trans.SeqState = TScaleTrans::rsWeight;
    EXPECT_TRUE(rig.feed(GetParam().Frame));
    ASSERT_EQ(rig.Host.Readings.size(), 1u);
    EXPECT_EQ(rig.Host.last()->WeightText, QString::fromLatin1(GetParam().Text));
    EXPECT_EQ(rig.Host.last()->Valid, GetParam().Valid);
    EXPECT_EQ(rig.Host.last()->State, GetParam().State);
}

// Tonnes are turned into kilograms: -1.5 t gives "-1500". The 'M' row is published as a valid
// reading too; that mark matters only when a weighing is to be confirmed.
const TR320Case kR320[] = {
    {"Kilograms", FrameR320(' ', "1200.5", "kg", 'G'), "1200,5", true, 3},
    {"Tonnes", FrameR320('-', "1.5", "t", 'M'), "-1500", true, 3},
    {"Over", FrameR320(' ', "1200", "kg", 'O'), " - - - - - -     ", false, 0},
    {"Under", FrameR320(' ', "1200", "kg", 'U'), " - - - - - -     ", false, 0},
    {"BridgeError", FrameR320(' ', "1200", "kg", 'E'), " - - - - - -     ", false, 4},
};
INSTANTIATE_TEST_SUITE_P(AllStates, R320Frames, ::testing::ValuesIn(kR320),
                         [](const ::testing::TestParamInfo<TR320Case> &i) { return std::string(i.param.Name); });

TEST(RinstrumR320, ClockAnswersRunThroughTheSixRegisters)
{
    TRig rig(3);
    // The step expected after each answer; the starting step, rsYear, is not in the list. Each
    // entry doubles the one before until the final 1.
    const quint16 expected[] = {64, 128, 256, 512, 1024, 1};
    for (quint16 next : expected) {
        rig.Trans.RxText.clear();
        // Without its line end the answer does not count, so the step moves once for each complete
        // line.
        EXPECT_FALSE(rig.feed("81120154:"));
        EXPECT_TRUE(rig.feed("\r\n"));
        EXPECT_EQ(rig.Trans.SeqState, next);
    }
}

TEST(RinstrumR320, AlibiMemoryPressesTheModeKeyAndFetchesTheRecord)
{
    TRig rig(3);
    rig.window();
    rig.Trans.DsdMode = 1;
    rig.Trans.SeqState = TScaleTrans::rsWeight;
    rig.Trans.RequestConfirmedWeight();
    // With this code the request itself changes the step, so the polling turns from the plain
    // weight to the confirming one.
    EXPECT_EQ(rig.Trans.SeqState, TScaleTrans::rsConfirm);
    rig.Trans.WaitingForConfirmed = true; // what the poll step of state 2 does
    // A net reading cannot be confirmed, so the indicator is switched by its mode key first. The
    // key's answer leads back to rsConfirm, where the weight is judged afresh.
    rig.feed(FrameR320(' ', "1500", "kg", 'N'));
    EXPECT_EQ(rig.Trans.SeqState, TScaleTrans::rsModeKey);
    rig.Trans.RxText.clear();
    EXPECT_TRUE(rig.feed("81120008:0000\r\n"));
    EXPECT_EQ(rig.Trans.SeqState, TScaleTrans::rsConfirm);
    rig.Trans.RxText.clear();
    // Gross now, but still without a number, so the record is fetched before anything is handed
    // over.
    rig.feed(FrameR320(' ', "1500", "kg", 'G'));
    EXPECT_EQ(rig.Trans.SeqState, TScaleTrans::rsAlibi);
    EXPECT_TRUE(rig.Trans.WaitingForConfirmed);
    rig.Trans.RxText.clear();
    EXPECT_TRUE(rig.feed(FrameR320Alibi(321, "   1500")));
    EXPECT_EQ(rig.Trans.KeptAlibiEntry.Number, 321);
    EXPECT_DOUBLE_EQ(rig.Trans.KeptAlibiEntry.Mass, 1500.0);
    // The time comes from the frame builder, as this test passes only the number and the mass.
    EXPECT_EQ(DelphiToQDateTime(rig.Trans.KeptAlibiEntry.StampTime), QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9)));
    EXPECT_EQ(rig.Trans.SeqState, TScaleTrans::rsConfirm);
    rig.Trans.RxText.clear();
    // A further gross answer is needed after the record. It completes the weighing with 321 and
    // returns to plain reading.
    rig.feed(FrameR320(' ', "1500", "kg", 'G'));
    EXPECT_FALSE(rig.Trans.WaitingForConfirmed);
    EXPECT_EQ(rig.Partners.LastAlibi, 321);
    EXPECT_EQ(rig.Trans.SeqState, TScaleTrans::rsWeight);
}

TEST(RinstrumR320, NetReadingWithoutAlibiMemoryAsksForTheModeChange)
{
    TRig rig(3);
    rig.window();
    rig.Trans.SeqState = TScaleTrans::rsWeight;
    rig.Trans.RequestConfirmedWeight();
    // Without alibi memory the panel asks for the mode change. The following 'M' answer is no
    // longer stopped by the mode but by the missing stability, and the request stays open through
    // both.
    rig.feed(FrameR320(' ', "1500", "kg", 'N'));
    EXPECT_EQ(rig.info(), QStringLiteral("Zmiana trybu"));
    rig.Trans.RxText.clear();
    rig.feed(FrameR320(' ', "1500", "kg", 'M'));
    EXPECT_EQ(rig.info(), strtxtNoStable);
    EXPECT_TRUE(rig.Trans.WaitingForConfirmed);
}

// ---- code 48 -----------------------------------------------------------------

TEST(ScMin, WeightAndGrossMark)
{
    TRig rig(48);
    rig.window();
    rig.Trans.StableRequired = false;
    rig.Trans.RequestConfirmedWeight();
    // The net weight is still published as a reading; only the confirmation is withheld. The mark
    // 'B' then completes it with the same 1000.
    EXPECT_TRUE(rig.feed(FrameScMin("     1000", 'N')));
    EXPECT_EQ(rig.Host.last()->WeightText, QStringLiteral("1000"));
    EXPECT_EQ(rig.info(), strtxtNoBrutto);
    EXPECT_TRUE(rig.feed(FrameScMin("     1000", 'B')));
    EXPECT_FALSE(rig.Trans.WaitingForConfirmed);
}

TEST(ScMin, OkOfASelectionAndOutputStates)
{
    TRig rig(48);
    rig.Trans.ScMinState = TScaleTrans::smSelect8;
    EXPECT_TRUE(rig.feed("OK\r\n"));
    EXPECT_EQ(rig.Trans.ScMinState, TScaleTrans::smRead);
    rig.Trans.RxText.clear();
    // The same "OK" is taken here too, but this selection keeps its step, unlike smSelect8, which
    // goes straight on to reading.
    rig.Trans.ScMinState = TScaleTrans::smSelect4;
    EXPECT_TRUE(rig.feed("OK\r\n"));
    EXPECT_EQ(rig.Trans.ScMinState, TScaleTrans::smSelect4);
    rig.Trans.RxText.clear();
    // The module type must be known before the output answer arrives, or the host would have no
    // module to pass the states to.
    rig.Host.ModuleSoftType = 9;
    rig.Trans.ScMinState = TScaleTrans::smOutputsRead;
    EXPECT_TRUE(rig.feed("31 \r\n"));
    const std::array<bool, 6> expected{true, true, true, false, false, false};
    EXPECT_EQ(rig.Trans.OutputStates, expected);
    EXPECT_EQ(rig.Host.Applied, expected);
    EXPECT_EQ(rig.Trans.ScMinState, TScaleTrans::smRead);
}

// ---- code 21 -----------------------------------------------------------------

TEST(SmartAuto, TonnesBecomeWholeKilogramsAndRangeIsReported)
{
    TRig rig(21);
    // Tonnes with decimals become whole kilograms: 12.3456 t is 12345.6 kg, shown as 12346.
    EXPECT_TRUE(rig.feed(FrameSmartTg("12.3456", 0x38, 0x30)));
    EXPECT_EQ(rig.Host.last()->WeightText, QStringLiteral("12346"));
    // Only the last status byte tells this from a good weight: 0x32 instead of 0x30 turns a
    // readable 1.000 t into a range error.
    EXPECT_TRUE(rig.feed(FrameSmartTg("  1.000", 0x38, 0x32)));
    EXPECT_EQ(rig.Host.last()->WeightText, kDashes);
}

TEST(SmartAuto, AlibiNumberBeforeTheHandOver)
{
    TRig rig(21);
    rig.window();
    rig.Trans.DsdMode = 1;
    rig.Trans.RequestConfirmedWeight();
    // 1.500 t is 1500 kg and so above the minimum, which is in kilograms.
    rig.feed(FrameSmartTg("  1.500", 0x38, 0x30));
    EXPECT_EQ(rig.Trans.SmartState, TScaleTrans::saAlibi);
    EXPECT_TRUE(rig.Trans.WaitingForConfirmed);
    // The full DR answer: the number at 40-45, the check over bytes 12 to the last but one.
    QByteArray dr(64, '0');
    dr[0] = 0x02;
    // Six characters replace six, so the answer keeps its 64 bytes and the check character
    // appended later lands at index 64.
    dr.replace(40, 6, "   733");
    quint8 x = 0;
    for (int i = 12; i < dr.size(); ++i)
        x ^= static_cast<quint8>(dr.at(i));
    dr += char(x);
    EXPECT_TRUE(rig.feed(dr));
    EXPECT_EQ(rig.Trans.KeptAlibiEntry.Number, 733);
    EXPECT_EQ(rig.Trans.SmartState, TScaleTrans::saWeight);
    // The alibi answer only stores the number; this next weight is the one handed over with it.
    rig.feed(FrameSmartTg("  1.500", 0x38, 0x30));
    EXPECT_FALSE(rig.Trans.WaitingForConfirmed);
    EXPECT_EQ(rig.Partners.LastAlibi, 733);
}

TEST(SmartAuto, DamagedAlibiAnswerIsNotTaken)
{
    TRig rig(21);
    rig.Trans.SmartState = TScaleTrans::saAlibi;
    QByteArray dr(64, '0');
    dr.replace(40, 6, "   733");
    // The exclusive-or over bytes 12 to 63 would be 0x17 here: the even number of '0' characters
    // cancels out, the three spaces leave 0x20, and the digits 7, 3, 3 leave 0x37.
    dr += char(0x7F); // wrong check
    EXPECT_FALSE(rig.feed(dr));
    EXPECT_EQ(rig.Trans.KeptAlibiEntry.Number, 0);
    // The step returns to the weight even though the answer was refused, so a damaged record
    // cannot hold the protocol in the alibi step. No number is kept.
    EXPECT_EQ(rig.Trans.SmartState, TScaleTrans::saWeight);
}

// ---- code 5 ------------------------------------------------------------------

TEST(Ostra82basic, StatusAnswerPublishesTheWeightOfTheAnswerBefore)
{
    TRig rig(5);
    // One measurement takes two answers. The weight is only stored, and the toggle marks that a
    // status is expected next; that status decides what is published.
    EXPECT_TRUE(rig.feed(FrameOstra82Weight(' ', "12.346")));
    EXPECT_TRUE(rig.Host.Readings.empty());
    EXPECT_TRUE(rig.Trans.TwoFrameToggle);
    EXPECT_TRUE(rig.feed(FrameOstra82Status('0', '0')));
    ASSERT_EQ(rig.Host.Readings.size(), 1u);
    // Rounded to two decimals: 12.346 becomes 12,35.
    EXPECT_EQ(rig.Host.last()->WeightText, QStringLiteral("12,35"));
    rig.feed(FrameOstra82Weight('-', "1200"));
    // A '2' in the first status character makes the stored weight a range error. The later '8' in
    // the second one reports a missing weighing bridge, with state 4 instead.
    rig.feed(FrameOstra82Status('2', '0'));
    EXPECT_EQ(rig.Host.last()->WeightText, kDashes);
    rig.feed(FrameOstra82Weight('-', "1200"));
    rig.feed(FrameOstra82Status('0', '8'));
    EXPECT_EQ(rig.Host.last()->ExtraText, strNO_WEIGHTING_BRIDGE);
    EXPECT_EQ(rig.Host.last()->State, 4);
}

TEST(Ostra82basic, ConfirmationNeedsStatusG)
{
    TRig rig(5);
    rig.window();
    rig.Trans.RequestConfirmedWeight();
    rig.feed(FrameOstra82Weight(' ', "1000"));
    // The status, not the weight, decides here: '1' in the second character keeps the request
    // open. The next try needs a new weight answer as well as a new status.
    rig.feed(FrameOstra82Status('0', '1'));
    EXPECT_EQ(rig.info(), strtxtNoStable);
    rig.feed(FrameOstra82Weight(' ', "1000"));
    rig.feed(FrameOstra82Status('0', '0'));
    EXPECT_FALSE(rig.Trans.WaitingForConfirmed);
    EXPECT_EQ(rig.Partners.Saved, 1);
}

} // namespace
