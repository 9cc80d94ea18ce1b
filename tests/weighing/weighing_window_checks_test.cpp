// The weighing window's decisions before a measurement: the weighing mode it chooses
// by itself, the kind of weighing a request is, and the chain of checks (each case
// either starts the measurement or ends with its message), over a station database.
#include <gtest/gtest.h>

#include "core/vykConst.h"
#include "core/vykResources.h"
#include "core/vykUtils.h"
#include "weighing/support/WeighingWindowFixture.h"

using namespace weighwin;

// ---- the mode the window chooses ----------------------------------------------

struct TModeCase
{
    // Becomes the test's name suffix through the lambda at the end of the table, so it must be
    // unique there and hold only characters that gtest accepts in a name.
    const char *Name;
    // TareVisible false makes an entered tare count as none: 12400 in a hidden field gives
    // ModeNone, the same 12400 in a visible one gives ModeSingle.
    bool Flag, Small, TareVisible;
    // Kept as a plain double so that the rows can use literals; the test converts it to TDecimal
    // before the call.
    double Tare;
    bool FirstLoaded;
    int Expected;
};

// Needs no window or database: the mode is worked out from the five values alone.
class ModeChoice : public ::testing::TestWithParam<TModeCase>
{
};

TEST_P(ModeChoice, FollowsScaleTareAndLoadedWeighing)
{
    const TModeCase &c = GetParam();
    EXPECT_EQ(ChooseWeighingMode(c.Flag, c.Small, c.TareVisible, TDecimal::FromDouble(c.Tare), c.FirstLoaded),
              c.Expected);
}

// The rows fix an order of precedence. A small scale gives ModeSingle even with a first weighing
// loaded; next a visible tare above zero wins, so tare 100 with a loaded first weighing is still
// ModeSingle; then a loaded first weighing gives ModeSecond. With none of these, the flag decides
// between ModeNone (set) and ModeFirst (clear).
INSTANTIATE_TEST_SUITE_P(
    Window, ModeChoice,
    ::testing::Values(TModeCase{"AfterResetNoPanel", true, false, true, 0, false, ModeNone},
                      TModeCase{"WithoutFlagFirst", false, false, true, 0, false, ModeFirst},
                      TModeCase{"TareEnteredSingle", true, false, true, 12400, false, ModeSingle},
                      TModeCase{"HiddenTareIgnored", true, false, false, 12400, false, ModeNone},
                      TModeCase{"SmallScaleSingle", true, true, false, 0, true, ModeSingle},
                      TModeCase{"LoadedFirstSecond", true, false, true, 0, true, ModeSecond},
                      TModeCase{"TareBeatsLoadedFirst", true, false, true, 100, true, ModeSingle}),
    [](const ::testing::TestParamInfo<TModeCase> &i) { return std::string(i.param.Name); });

// ---- the kind of weighing -------------------------------------------------------

struct TKindCase
{
    const char *Name;
    // Filled by position in the table: selected mode, request, first weighing loaded, small scale,
    // tare in kg, station with single weighings only. A new field put in the middle would silently
    // shift the values of the rows.
    TKindInput In;
    int ExpectedKind; // record kind code
};

class WeighingKind : public ::testing::TestWithParam<TKindCase>
{
};

TEST_P(WeighingKind, FromModeRequestAndLoadedWeighing)
{
    // Compares the code that goes into the record, so the rows need not know how the decision is
    // held inside.
    EXPECT_EQ(DecideWeighingKind(GetParam().In).RecordKind(), GetParam().ExpectedKind);
}

// A mode chosen on the panel is not final. Manual pieces turn both ModeFirst and ModeSecond into a
// single weighing, and ModeSecond with nothing loaded falls back to a first one. ModeFirst does
// hold against a loaded weighing. Tare and loaded weighing rank the other way round than in
// ChooseWeighingMode: here ModeSecond with a loaded weighing and tare 8000 stays a second
// weighing.
INSTANTIATE_TEST_SUITE_P(
    Window, WeighingKind,
    ::testing::Values(
        TKindCase{"FirstPanel", {ModeFirst, RequestScale, true, false, 0, false}, TWeighingItem::KindFirst},
        TKindCase{"SinglePanel", {ModeSingle, RequestScale, false, false, 0, false}, TWeighingItem::KindSingle},
        TKindCase{"FirstPanelPieces", {ModeFirst, RequestManualPieces, false, false, 0, false}, TWeighingItem::KindSingle},
        TKindCase{"FirstPanelSmallScale", {ModeFirst, RequestScale, false, true, 0, false}, TWeighingItem::KindSingle},
        TKindCase{"NoPanelNothingLoaded", {ModeNone, RequestScale, false, false, 0, false}, TWeighingItem::KindFirst},
        TKindCase{"NoPanelLoaded", {ModeNone, RequestScale, true, false, 0, false}, TWeighingItem::KindSecond},
        TKindCase{"SecondPanelLoaded", {ModeSecond, RequestScale, true, false, 0, false}, TWeighingItem::KindSecond},
        TKindCase{"SecondPanelNothingLoaded", {ModeSecond, RequestScale, false, false, 0, false}, TWeighingItem::KindFirst},
        TKindCase{"TareEnteredSingle", {ModeNone, RequestScale, false, false, 8000, false}, TWeighingItem::KindSingle},
        TKindCase{"LoadedBeatsTare", {ModeSecond, RequestScale, true, false, 8000, false}, TWeighingItem::KindSecond},
        TKindCase{"SingleOnlyStation", {ModeNone, RequestScale, true, false, 0, true}, TWeighingItem::KindSingle},
        TKindCase{"PiecesOnLoaded", {ModeSecond, RequestManualPieces, true, false, 0, false}, TWeighingItem::KindSingle}),
    [](const ::testing::TestParamInfo<TKindCase> &i) { return std::string(i.param.Name); });

// ---- plate lengths and the zero band ------------------------------------------------

using WeighingWindowRules = WeighingTest; // the texts

TEST_F(WeighingWindowRules, VehicleNumberLimitsByScaleKind)
{
    // Each limit is tested on both sides: kind 0 takes 25 characters and refuses 26, kind 1 takes
    // 30 and refuses 31. Kinds 1 and 2 refuse an empty number, kind 3 accepts one, and kind 4
    // accepts 40 characters, more than kinds 0 and 1 allow.
    struct TCase
    {
        int Kind;
        int Length;
        bool Ok;
    } cases[] = {{0, 25, true}, {0, 26, false}, {2, 0, false}, {1, 30, true}, {1, 31, false}, {1, 0, false},
                 {3, 0, true}, {4, 40, true}};
    // CheckVehicleNumber returns the message to show, so an empty result means that the number is
    // accepted.
    for (const TCase &c : cases)
        EXPECT_EQ(CheckVehicleNumber(c.Kind, QString(c.Length, QLatin1Char('A'))).isEmpty(), c.Ok)
            << c.Kind << " " << c.Length;
}

TEST(WeighingWindowZero, OnlyNearZero)
{
    // 2 % of a 60 t scale: 1200 kg either way.
    EXPECT_TRUE(IsNearZero(0, 60));
    // The edge itself still counts as zero; 1201 is the first whole kilogram outside it.
    EXPECT_TRUE(IsNearZero(1200, 60));
    EXPECT_TRUE(IsNearZero(-1200, 60));
    EXPECT_FALSE(IsNearZero(1201, 60));
    EXPECT_FALSE(IsNearZero(14000, 60));
    // The band has a lower edge too, so the value that marks a missing reading can't pass for an
    // empty scale.
    EXPECT_FALSE(IsNearZero(-10000, 60)); // no reading
    // A capacity of 0 answers false even for a reading of 0, although 2 % of 0 would give a band
    // that still holds that reading.
    EXPECT_FALSE(IsNearZero(0, 0));
}

// ---- the chain of checks ------------------------------------------------------------

struct TCheckCase
{
    const char *Name;
    // Takes the base fixture because CheckChain is defined further down and itself needs this
    // struct as its parameter. The rows cast down to CheckChain, which is valid because
    // RefusesOrMeasures passes its own fixture object.
    std::function<void(WeighingWindowTest &)> Setup;
    int RequestMode;
    // The message the request ends with; empty: the measurement starts.
    std::function<QString()> Refusal;
    // Rows with a refusal fill this in as well, but the test doesn't read it for them.
    int MeasureKind; // when started
};

// The setup lambdas are not members of the fixture, so they can't reach its protected parts; the
// public methods here pass them on.
class CheckChain : public WeighingWindowTest, public ::testing::WithParamInterface<TCheckCase>
{
public:
    // Access for the case table.
    TWeightOpt &o() { return opt(); }
    TWeighingController &c() { return *ctl; }
    // Sets the count that is held against MaxTransitCount.
    void setOpenFirst(int n) { openFirst = n; }
    // Puts the controller in the state of a loaded first weighing without loading one from the
    // database, so the table of weighings stays empty for the refused rows that count it.
    void loadedSecond(const QString &letter)
    {
        ctl->LoadedFirstId = 99;
        // The scale kind noted at the first weighing, held against the kind of the scale now in
        // use: "S" is refused once the scale is set to kind 1, while "O" is accepted on the
        // fixture's own scale.
        ctl->Record().ScaleKind = letter;
        ctl->Record().EntryMass = 41000;
        // The loaded ID and the mode are set together: with both, the request is decided as a
        // second weighing.
        ctl->Entry.SelectedMode = ModeSecond;
    }
    // The reply given to questions. NoStatementAnsweredYes doesn't call this and so relies on the
    // fixture answering yes by default.
    void setAnswer(bool a) { answer = a; }
    // A request may end with a warning, an error or a question answered no; joining the three
    // lists spares the table from saying which.
    QStringList allMessages() const { return warnings + errors + questions; }
};

TEST_P(CheckChain, RefusesOrMeasures)
{
    // This local hides the fixture's method c() in the body, so the controller is reached through
    // ctl here.
    const TCheckCase &c = GetParam();
    // Must come before DoMeasure, which reads the options, the entry and the facts that the row
    // changes.
    c.Setup(*this);
    ctl->DoMeasure(c.RequestMode);
    // The text is fetched here rather than stored in the row, so it is read while the test runs
    // and not when the table is built. An unset function counts as no refusal; calling it would
    // throw.
    const QString refusal = c.Refusal ? c.Refusal() : QString();
    if (refusal.isEmpty()) {
        // An ASSERT, since the next line reads started[0] and must not run on an empty list. The
        // messages shown on failure tell which check stopped the request.
        ASSERT_EQ(started.size(), 1) << allMessages().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(started[0], c.MeasureKind);
        // The fixture only notes that a measurement was started and nothing completes it, so the
        // controller must still be measuring.
        EXPECT_TRUE(ctl->Measuring());
    } else {
        EXPECT_TRUE(started.isEmpty());
        // Looks for the expected text among the messages instead of demanding that it is the only
        // one.
        EXPECT_TRUE(allMessages().contains(refusal)) << allMessages().join(QLatin1Char('|')).toStdString();
        // A refusal must also release the measuring state, not just skip the start.
        EXPECT_FALSE(ctl->Measuring());
        EXPECT_EQ(scalarInt(QStringLiteral("select count(*) from WAZENIA")), 0);
        // A refused request still refreshes the transit count.
        EXPECT_EQ(transitCounts.size(), 1);
    }
}

namespace {
auto text(const QString &t) { return [t] { return t; }; }
// The empty text is what RefusesOrMeasures takes as "the measurement starts".
QString none() { return QString(); }
} // namespace

// The first row changes nothing and starts a first weighing, so the fixture's defaults pass the
// whole chain. Each other row changes only what its own check needs; a new row should do the same,
// or an earlier check may end the request with another message.
INSTANTIATE_TEST_SUITE_P(
    Window, CheckChain,
    ::testing::Values(
        TCheckCase{"FirstWeighingMeasures", [](WeighingWindowTest &) {}, RequestScale, none, MeasureFirst},
        TCheckCase{"TransitLimitStopsAFirstWeighing",
                   [](WeighingWindowTest &t) {
                       auto &f = static_cast<CheckChain &>(t);
                       f.o().MaxTransitCount = 5;
                       // Reaching the limit is enough to refuse: 5 open weighings with a maximum
                       // of 5 stop the request, while 4 let it through.
                       f.setOpenFirst(5);
                   },
                   RequestScale, [] { return strtxtTooManyCarsInTransit; }, MeasureFirst},
        TCheckCase{"TransitLimitNeverStopsASecondWeighing",
                   [](WeighingWindowTest &t) {
                       auto &f = static_cast<CheckChain &>(t);
                       f.o().MaxTransitCount = 5;
                       // Well over the maximum of 5, so the start shows that the limit is skipped
                       // for a second weighing, not that it was just met.
                       f.setOpenFirst(9);
                       f.loadedSecond(QStringLiteral("S"));
                   },
                   RequestScale, none, MeasureSecond},
        TCheckCase{"TransitLimitNotReached",
                   [](WeighingWindowTest &t) {
                       auto &f = static_cast<CheckChain &>(t);
                       f.o().MaxTransitCount = 5;
                       f.setOpenFirst(4);
                   },
                   RequestScale, none, MeasureFirst},
        TCheckCase{"TimeSinceLastWeighing",
                   [](WeighingWindowTest &t) {
                       // The facts are replaceable functions; answering false here fails this one
                       // check without preparing any weighings in the database.
                       static_cast<CheckChain &>(t).c().Facts.MinTimeElapsed = [](int) { return false; };
                   },
                   RequestScale, [] { return strtxtTime2WeighingError; }, MeasureFirst},
        TCheckCase{"ScaleNotUnloaded",
                   [](WeighingWindowTest &t) {
                       static_cast<CheckChain &>(t).c().Facts.ScaleUnloaded = [](int) { return false; };
                   },
                   RequestScale, [] { return strtxtMass2WeighingError; }, MeasureFirst},
        TCheckCase{"DataSetMinimumMass",
                   [](WeighingWindowTest &t) {
                       auto &f = static_cast<CheckChain &>(t);
                       f.c().Record().CardId = 3;
                       // The minimum is set above the fixture's reading, so the mass falls short
                       // of it.
                       f.c().Facts.CardMinimumMass = [](int) { return TDecimal(35000); };
                   },
                   RequestScale, [] { return strtxtMassBelowMinMass; }, MeasureFirst},
        TCheckCase{"TypeMustBeChosen",
                   [](WeighingWindowTest &t) {
                       auto &f = static_cast<CheckChain &>(t);
                       f.o().WgtControl = true;
                       // With WgtControl on, this value counts as no type chosen.
                       f.c().Entry.WeighingTypeId = -2;
                   },
                   RequestScale, [] { return strtxtChooseWgtType; }, MeasureFirst},
        TCheckCase{"EmptyPlate", [](WeighingWindowTest &t) { static_cast<CheckChain &>(t).c().Entry.Plate = QStringLiteral("  "); },
                   RequestScale, [] { return strtxtNoCarNbr; }, MeasureFirst},
        TCheckCase{"PlateTooLong",
                   [](WeighingWindowTest &t) { static_cast<CheckChain &>(t).c().Entry.Plate = QString(26, QLatin1Char('W')); },
                   RequestScale, [] { return strtxtCarNbrTooLong; }, MeasureFirst},
        TCheckCase{"WagonNumberTooLong",
                   [](WeighingWindowTest &t) {
                       auto &f = static_cast<CheckChain &>(t);
                       // The kind must be changed as well: it selects both the limit of 30
                       // characters and the wagon's own message.
                       f.o().ScaleObjects[0]->Kind = 1;
                       f.c().Entry.Plate = QString(31, QLatin1Char('1'));
                   },
                   RequestScale, [] { return strtxtTrainNbrTooLong; }, MeasureFirst},
        TCheckCase{"TareRoundedToTheDivision",
                   [](WeighingWindowTest &t) {
                       auto &f = static_cast<CheckChain &>(t);
                       f.o().ScaleDivisionIdx = 5; // 20 kg
                       // Not a multiple of 20, so the tare is corrected and the request ends with
                       // a message, leaving the user to see the new value before weighing.
                       f.c().Entry.TareKg = 6010;
                   },
                   RequestScale, [] { return strtxtValCorrectionTara; }, MeasureSingle},
        TCheckCase{"BlockedCustomer",
                   [](WeighingWindowTest &t) {
                       auto &f = static_cast<CheckChain &>(t);
                       f.c().Record().Parts[0]->CustomerId = 7;
                       f.c().Facts.CustomersNotBlocked = [](const std::vector<int> &) { return false; };
                   },
                   RequestScale, [] { return strtxtErrorCustomerBlocked; }, MeasureFirst},
        TCheckCase{"PlaceholderCustomerNeverChecked",
                   [](WeighingWindowTest &t) {
                       auto &f = static_cast<CheckChain &>(t);
                       // The stub below would block any customer, so the start proves that ID 1 is
                       // left out of the check; ID 7 in the row above is not.
                       f.c().Record().Parts[0]->CustomerId = 1;
                       f.c().Facts.CustomersNotBlocked = [](const std::vector<int> &) { return false; };
                   },
                   RequestScale, none, MeasureFirst},
        TCheckCase{"NoStatementAnsweredNo",
                   [](WeighingWindowTest &t) {
                       auto &f = static_cast<CheckChain &>(t);
                       f.o().ReceiptStatementInfo = true;
                       f.c().Record().Parts[0]->CustomerId = 7;
                       f.c().Facts.CustomersHaveStatement = [](const std::vector<int> &) { return false; };
                       // The missing statement is only a question, and the answer no is what turns
                       // it into a refusal.
                       f.setAnswer(false);
                   },
                   RequestScale, [] { return strtxtStatementWarningWgt; }, MeasureFirst},
        TCheckCase{"NoStatementAnsweredYes",
                   [](WeighingWindowTest &t) {
                       auto &f = static_cast<CheckChain &>(t);
                       f.o().ReceiptStatementInfo = true;
                       f.c().Record().Parts[0]->CustomerId = 7;
                       f.c().Facts.CustomersHaveStatement = [](const std::vector<int> &) { return false; };
                   },
                   RequestScale, none, MeasureFirst},
        TCheckCase{"BadPositionWithoutOverride",
                   [](WeighingWindowTest &t) {
                       static_cast<CheckChain &>(t).c().Facts.VehiclePositionOk = [](int, bool &can) {
                           // The second result, passed back by reference, tells whether the bad
                           // position may be overridden; with false the request ends.
                           can = false;
                           return false;
                       };
                   },
                   RequestScale, [] { return strtxtIncorrectVehiclePosition; }, MeasureFirst},
        TCheckCase{"ScaleNotForFirstWeighings",
                   [](WeighingWindowTest &t) { static_cast<CheckChain &>(t).o().Scales[0]->IsWgtFirst = false; },
                   RequestScale, [] { return FormatText(strtxtCannotWgtOnSelectedScale, {QStringLiteral("Waga 1")}); },
                   MeasureFirst},
        TCheckCase{"SingleBelowMinimumWeight",
                   [](WeighingWindowTest &t) {
                       auto &f = static_cast<CheckChain &>(t);
                       f.o().Scales[0]->MinWeight = 400;
                       // It is the tare of 300 that lies below the minimum of 400; the reading
                       // itself is far above it.
                       f.c().Entry.TareKg = 300;
                   },
                   RequestScale, [] { return FormatText(strtxtMinWeight, {400}); }, MeasureSingle},
        TCheckCase{"SingleWithTare", [](WeighingWindowTest &t) { static_cast<CheckChain &>(t).c().Entry.TareKg = 12400; },
                   RequestScale, none, MeasureSingle},
        TCheckCase{"FirstWithoutDoubleWeighings",
                   [](WeighingWindowTest &t) {
                       auto &f = static_cast<CheckChain &>(t);
                       f.o().DoubleWeight = false;
                       // The mode is set explicitly, so the request is a first weighing by choice
                       // and not turned into a single one.
                       f.c().Entry.SelectedMode = ModeFirst;
                   },
                   RequestScale, [] { return strtxtNoDoubleMeasure; }, MeasureFirst},
        TCheckCase{"SecondOnAnotherKindOfScale",
                   [](WeighingWindowTest &t) {
                       auto &f = static_cast<CheckChain &>(t);
                       f.o().ScaleObjects[0]->Kind = 1;
                       // A number that is valid for kind 1 too, so the request gets past the plate
                       // check and reaches the comparison of scale kinds.
                       f.c().Entry.Plate = QStringLiteral("12345");
                       f.loadedSecond(QStringLiteral("S"));
                   },
                   RequestScale, [] { return strtxtDifferentTypeOfScale; }, MeasureSecond},
        TCheckCase{"SecondOfAnOuterScaleOnATruckScale",
                   [](WeighingWindowTest &t) { static_cast<CheckChain &>(t).loadedSecond(QStringLiteral("O")); },
                   RequestScale, none, MeasureSecond},
        TCheckCase{"OverloadedAnsweredNo",
                   [](WeighingWindowTest &t) {
                       auto &f = static_cast<CheckChain &>(t);
                       // Turns on the check of the vehicle's maximum load for this scale.
                       f.o().Scales[0]->MaxLoad = true;
                       f.c().Facts.VehicleMaxLoad = [](const QString &) { return TDecimal(29000); };
                       f.setAnswer(false);
                   },
                   RequestScale, [] { return FormatText(strtxtMaxLoad, {QStringLiteral("WX 1234A"), 29000}); },
                   MeasureFirst},
        TCheckCase{"MaximumEqualToTheMassGoesOn",
                   [](WeighingWindowTest &t) {
                       auto &f = static_cast<CheckChain &>(t);
                       f.o().Scales[0]->MaxLoad = true;
                       f.c().Facts.VehicleMaxLoad = [](const QString &) { return TDecimal(30000); };
                       // Any question would now be answered no and stop the request, so the start
                       // proves that none was asked: only a mass above the maximum counts as
                       // overloaded.
                       f.setAnswer(false);
                   },
                   RequestScale, none, MeasureFirst}),
    [](const ::testing::TestParamInfo<TCheckCase> &i) { return std::string(i.param.Name); });

TEST_F(WeighingWindowTest, NoReadingDoesNothingAtAll)
{
    // Without a reading the request ends before the chain of checks, so unlike a refused one it
    // doesn't even refresh the transit count.
    opt().CurrentMass = -10000;
    ctl->DoMeasure(RequestScale);
    EXPECT_TRUE(started.isEmpty());
    EXPECT_TRUE(warnings.isEmpty() && errors.isEmpty() && questions.isEmpty());
    EXPECT_TRUE(transitCounts.isEmpty());
}

TEST_F(WeighingWindowTest, RoundedTareGoesOnAtTheNextPress)
{
    opt().ScaleDivisionIdx = 5;
    ctl->Entry.TareKg = 6010;
    ctl->DoMeasure(RequestScale);
    EXPECT_TRUE(started.isEmpty());
    // 6010 lies halfway between 6000 and 6020, and the half goes up. The new value is written back
    // to the entry.
    EXPECT_EQ(ctl->Entry.TareKg, 6020);
    // 6020 is a multiple of 20, so this time nothing is corrected and the request goes on as a
    // single weighing, because a tare is entered.
    ctl->DoMeasure(RequestScale);
    ASSERT_EQ(started.size(), 1);
    EXPECT_EQ(started[0], MeasureSingle);
}

TEST_F(WeighingWindowTest, AlarmsAreNotWiredAndNeverRefuse)
{
    // No station has gate or fire inputs: the checks answer "no alarm".
    EXPECT_FALSE(ctl->Facts.RadioactivityAlarm(0));
    EXPECT_FALSE(ctl->Facts.FireAlarm());
}

TEST_F(WeighingWindowTest, WindowThatIsNotReadyNeverWeighs)
{
    // Checked ahead of everything else, for a scale request and a manual one alike: no measurement
    // starts and the transit count is not refreshed.
    ctl->Ready = false;
    ctl->DoMeasure(RequestScale);
    ctl->DoMeasure(RequestManualMass);
    EXPECT_TRUE(started.isEmpty());
    EXPECT_TRUE(transitCounts.isEmpty());
}
