// The station options' queries: mass units, formatting, rounding to the scale
// division, scale selection, the interval and unload checks, the indicator list.

#include <gtest/gtest.h>

#include "core/vykConst.h"
#include "core/vykResources.h"
#include "scale/ScaleProtocols.h"
#include "scale/frmFormStability.h"
#include "scale/modLogger.h"
#include "shell/support/OptionsFixture.h"

using vyktest::OptionsFixture;

namespace {

// Readable test names from case values: "Minus12345_5" for -12345.5.
std::string NumName(double v)
{
    // Twelve significant digits keep values such as 12.3456 and -12345.5 unrounded. Case values
    // should stay in the range that 'g' prints without an exponent, because the loop would let a
    // '+' through and GoogleTest takes only letters, digits and underscores in these names.
    std::string s = QString::number(v, 'g', 12).toStdString();
    std::string out = v < 0 ? "Minus" : "";
    for (char c : s)
        if (c == '.')
            out += '_';
        else if (c != '-')
            out += c;
    return out;
}

struct FormatCase
{
    int Unit;
    // -1 leaves the number of decimals to the unit and the value, while 0 or more fixes it: 12340
    // in unit 1 gives "12,340" with -1 and "12,3" with 1.
    int Decimals;
    // Kilograms, whatever Unit is; units 1 and 2 show it divided by 1000.
    double Mass;
    const char *Text;
};

class FormatMassTable : public ::testing::TestWithParam<FormatCase>
{
};

TEST_P(FormatMassTable, MassInTheDisplayUnit)
{
    OptionsFixture f;
    FormatSettings() = TFormatSettings::Polish();
    f.Options->MassUnitIdx = GetParam().Unit;
    EXPECT_EQ(f.Options->FormatMass(GetParam().Decimals, GetParam().Mass).toStdString(), GetParam().Text);
}

// In unit 0 with -1 decimals a whole mass gets no decimals and a fraction gets two: -120 stays
// "-120", 12345.5 becomes "12345,50". Unit 5 is not a known unit and rounds to whole kilograms,
// 12345.7 to "12346".
INSTANTIATE_TEST_SUITE_P(Table, FormatMassTable,
                         ::testing::Values(FormatCase{1, -1, 12340, "12,340"}, FormatCase{2, -1, 12340, "12,34"},
                                           FormatCase{0, -1, 12340, "12340"}, FormatCase{0, -1, 12345.5, "12345,50"},
                                           FormatCase{0, 0, 12345.6, "12346"}, FormatCase{0, -1, -12345.5, "-12345,50"},
                                           FormatCase{0, -1, -120, "-120"}, FormatCase{5, -1, 12345.7, "12346"},
                                           FormatCase{1, 1, 12340, "12,3"}),
                         [](const ::testing::TestParamInfo<FormatCase> &i) {
                             // Text is not part of the name, so two rows with equal unit, decimals
                             // and mass would clash, and GoogleTest requires unique names.
                             return "Unit" + NumName(i.param.Unit) + "_Decimals" + NumName(i.param.Decimals) + "_Mass" +
                                    NumName(i.param.Mass);
                         });

TEST(WeightOptQueries, UnitNamesAndFactors)
{
    OptionsFixture f;
    strKG_CONST_SMALL = QStringLiteral("kg");
    strMG_CONST_SMALL = QStringLiteral("Mg");
    strT_CONST_SMALL = QStringLiteral("t");
    TWeightOpt &o = *f.Options;
    struct Row
    {
        int Unit;
        const char *Name;
        const char *Kg;
        const char *Factor;
        double KgPerUnit;
        int MassDecimals;
        int PriceDecimals;
    };
    // Units 5 and -1 check an index outside the known units: no names, factor 1 and no decimals,
    // so the getters fall back instead of failing.
    const Row rows[] = {{0, "kg", "kg", "1", 1, 0, 5},   {1, "Mg", "kg", "0.001", 1000, 3, 2},
                        {2, "t", "kg", "0.001", 1000, 2, 2}, {5, "", "", "1", 1, 0, 0},
                        {-1, "", "", "1", 1, 0, 0}};
    for (const Row &r : rows) {
        o.MassUnitIdx = r.Unit;
        EXPECT_EQ(o.GetMassUnitName().toStdString(), r.Name) << r.Unit;
        EXPECT_EQ(o.GetKgUnitName().toStdString(), r.Kg) << r.Unit;
        EXPECT_EQ(o.GetMassFactorText().toStdString(), r.Factor) << r.Unit;
        EXPECT_EQ(o.GetKgPerMassUnit(), r.KgPerUnit) << r.Unit;
        EXPECT_DOUBLE_EQ(o.GetMassUnitPerKg(), 1.0 / r.KgPerUnit) << r.Unit;
        EXPECT_EQ(o.GetMassDecimals(), r.MassDecimals) << r.Unit;
        EXPECT_EQ(o.GetUnitPriceDecimals(), r.PriceDecimals) << r.Unit;
    }
    o.MassUnitIdx = 5;
    // The separating space is added even when the unit has no name, which leaves a trailing blank.
    EXPECT_EQ(o.FormatMassWithUnit(-1, 100), QStringLiteral("100 "));
    o.MassUnitIdx = 1;
    EXPECT_EQ(o.FormatMassWithUnit(-1, 12340), QStringLiteral("12,340 Mg"));
}

struct RoundCase
{
    // An index, not the size of the division. The rows fit steps of 1 kg for index 1, 5 for 3, 10
    // for 4, 20 for 5 and 50 for 6; 0, 7 and -1 leave the mass unrounded.
    int Division;
    int Unit;
    int Flag;
    // Given in the unit of the row, not in kilograms as in FormatCase: 12.345 with unit 1 is 12345
    // kg. Result uses the same unit.
    double Mass;
    double Result;
};

class RoundTable : public ::testing::TestWithParam<RoundCase>
{
};

TEST_P(RoundTable, RoundsToTheDivisionHalvesAwayFromZero)
{
    OptionsFixture f;
    f.Options->ScaleDivisionIdx = GetParam().Division;
    f.Options->MassUnitIdx = GetParam().Unit;
    EXPECT_NEAR(f.Options->RoundToScaleDivision(GetParam().Flag, GetParam().Mass), GetParam().Result, 1e-9);
}

// Traced in kilograms: 1.225 in unit 2 is 1225, which is 24.5 steps of 50; the half goes away from
// zero to 25 steps, so 1250 or 1.25. By contrast 12345 is 617.25 steps of 20 and goes down to 617
// steps, 12340.
INSTANTIATE_TEST_SUITE_P(Table, RoundTable,
                         ::testing::Values(RoundCase{4, 0, 0, 125, 130}, RoundCase{4, 0, 0, 124.9, 120},
                                           RoundCase{4, 0, 0, -125, -130}, RoundCase{4, 0, 0, -124, -120},
                                           RoundCase{4, 0, 0, 0, 0}, RoundCase{4, 0, 0, 120, 120},
                                           RoundCase{5, 1, -1, 12.345, 12.34}, RoundCase{3, 0, 0, 12342, 12340},
                                           RoundCase{3, 0, 0, 12343, 12345}, RoundCase{1, 0, 0, 10.5, 11},
                                           RoundCase{6, 2, 2, 1.225, 1.25}, RoundCase{0, 1, -1, 12.3456, 12.3456},
                                           RoundCase{7, 1, -1, 12.3456, 12.3456}, RoundCase{-1, 0, 0, 7, 7}),
                         [](const ::testing::TestParamInfo<RoundCase> &i) {
                             return "Division" + NumName(i.param.Division) + "_Unit" + NumName(i.param.Unit) + "_Flag" +
                                    NumName(i.param.Flag) + "_Mass" + NumName(i.param.Mass);
                         });

TEST(WeightOptQueries, RoundingParamAndFiltering)
{
    OptionsFixture f;
    // Indexes 1 to 3 select 10, 0.1 and 0.01; the others, 4 and -1 included, give 0 rather than
    // failing.
    const std::pair<int, double> rows[] = {{0, 0}, {1, 10}, {2, 0.1}, {3, 0.01}, {4, 0}, {-1, 0}};
    for (auto [index, param] : rows) {
        f.Options->RoundingIndex = index;
        EXPECT_DOUBLE_EQ(f.Options->GetRoundingParam(), param);
    }
    EXPECT_FALSE(f.Options->IsDataFilteringOn());
    // One filter flag is enough to turn filtering on, and it does not by itself make the devices
    // stay open.
    f.Options->IsFilteringDataProduct = true;
    EXPECT_TRUE(f.Options->IsDataFilteringOn());
    EXPECT_FALSE(f.Options->MustKeepDevicesOpen());
}

TEST(WeightOptQueries, ScaleLookupByDatabaseId)
{
    OptionsFixture f;
    f.Options->Scales[3]->SclId_DB = 17;
    EXPECT_EQ(f.Options->FindScaleByDbId(17), f.Options->Scales[3].get());
    EXPECT_EQ(f.Options->GetScaleIndexByDbId(17), 3);
    EXPECT_EQ(f.Options->FindScaleByDbId(99), nullptr);
    // A miss returns 0, which is also the index of the first scale. A caller that must tell the
    // two apart has to use FindScaleByDbId and test for null.
    EXPECT_EQ(f.Options->GetScaleIndexByDbId(99), 0);
}

TEST(WeightOptQueries, SelectScaleSingleAndSeveralScales)
{
    OptionsFixture f;
    TWeightOpt &o = *f.Options;
    for (int i : {0, 1})
        o.Scales[size_t(i)]->Active = true;
    o.Scales[2]->Selected = true; // inactive, selected earlier
    // SelectScale counts scales from 1, so 1 means Scales[0]. Numbers 0 and 6 must leave the
    // earlier selection alone, even with true as the second argument.
    o.SelectScale(0, true);
    o.SelectScale(6, false);
    EXPECT_TRUE(o.Scales[2]->Selected);
    // With false, a selection left on an inactive scale survives; the call with true further down
    // clears it.
    o.SelectScale(1, false);
    EXPECT_TRUE(o.Scales[0]->Selected);
    EXPECT_TRUE(o.Scales[2]->Selected);
    o.SelectScale(1, true);
    EXPECT_FALSE(o.Scales[2]->Selected);

    // From here on a call toggles the given scale in the selection instead of replacing it, so
    // scale 2 joins scale 1.
    o.WorkWithSwitchBridges = true;
    o.SelectScale(2, false);
    EXPECT_TRUE(o.Scales[0]->Selected && o.Scales[1]->Selected);
    o.Scales[0]->LastMass = 1000;
    o.Scales[0]->LastReadingValid = true;
    o.Scales[1]->LastMass = 2500;
    o.Scales[1]->LastReadingValid = false;
    bool allValid = true;
    // The sum takes in the invalid reading too, 1000 + 2500 = 3500, so a caller has to look at
    // allValid before using the result.
    EXPECT_DOUBLE_EQ(o.GetSelectedScalesSum(allValid), 3500);
    EXPECT_FALSE(allValid);
    o.SelectScale(2, false); // toggles out
    EXPECT_FALSE(o.Scales[1]->Selected);
    o.SelectScale(1, false); // the last one stays in
    EXPECT_TRUE(o.Scales[0]->Selected);
}

TEST(WeightOptQueries, MinimumIntervalBetweenWeighings)
{
    OptionsFixture f;
    TWeightOpt &o = *f.Options;
    o.IsMinTime2Weighing = true;
    o.MinTime2Weighing = 60;
    EXPECT_TRUE(o.IsMinTimeElapsed(1)); // nothing recorded since the start
    // Scale numbers start at 1 here as well, so the weighing lands in Scales[0]. Its time is
    // overwritten below to test the interval without waiting.
    o.RecordScaleWeighing(1, 55, 1);
    EXPECT_EQ(o.Scales[0]->LastWeighingId, 55);
    EXPECT_TRUE(o.Scales[0]->WeighingDone);
    // NowDelphi counts in days, so seconds are divided by 86400. Staying half a second short of
    // the 60 s limit leaves room for the time that passes before the check reads the clock.
    o.Scales[0]->LastWeighingTime = NowDelphi() - 59.5 / 86400.0;
    EXPECT_FALSE(o.IsMinTimeElapsed(1));
    o.Scales[0]->LastWeighingTime = NowDelphi() - 61.0 / 86400.0;
    EXPECT_TRUE(o.IsMinTimeElapsed(1));
    EXPECT_TRUE(o.IsMinTimeElapsed(42)); // no such scale
    // A negative interval does not block, even right after a weighing.
    o.MinTime2Weighing = -5;
    o.Scales[0]->LastWeighingTime = NowDelphi();
    EXPECT_TRUE(o.IsMinTimeElapsed(1));
}

TEST(WeightOptQueries, UnloadCheckFollowsTheLowestReading)
{
    OptionsFixture f;
    TWeightOpt &o = *f.Options;
    o.IsMaxMass2Weighing = true;
    o.MaxMass2Weighing = 200;
    o.RecordScaleWeighing(1, 1, 2);
    EXPECT_TRUE(o.WasScaleUnloaded(1)); // no reading since
    // The rows are one sequence on one scale, so their order matters. 18000 and 5000 stay above
    // the limit of 200, -1500 is not accepted as an empty scale, 180 is, and 20000 keeps the
    // result because the earlier low reading is remembered.
    const std::pair<double, bool> readings[] = {{18000, false}, {5000, false}, {-1500, false}, {180, true}, {20000, true}};
    for (auto [mass, unloaded] : readings) {
        o.Scales[0]->NoteReading(mass);
        EXPECT_EQ(o.WasScaleUnloaded(1), unloaded) << mass;
    }
    o.IsMaxMass2Weighing = false;
    // A new weighing forgets the low reading from the loop, so the true result at 9000 comes from
    // the switch being off.
    o.RecordScaleWeighing(1, 2, 2);
    o.Scales[0]->NoteReading(9000);
    EXPECT_TRUE(o.WasScaleUnloaded(1));
}

TEST(WeightOptQueries, CurrentMassAndWeighingIds)
{
    OptionsFixture f;
    TWeightOpt &o = *f.Options;
    EXPECT_EQ(o.CurrentMass, -10000);
    o.SetCurrentMass(1200);
    EXPECT_EQ(o.AutoWgt->CurrentMass, 0);
    // The mass is handed on to the automatic weighing while this is on: 1200 left it at 0, 1300
    // arrives.
    o.AutoWeight = true;
    o.SetCurrentMass(1300);
    EXPECT_EQ(o.AutoWgt->Indicators[1]->CurrentMass, 1300);
    o.SetCurrentWeighingId(12);
    // Id 0 ends the current weighing, while LastWeighingId holds on to the last real id.
    o.SetCurrentWeighingId(0);
    EXPECT_EQ(o.CurrentWeighingId, 0);
    EXPECT_EQ(o.LastWeighingId, 12);
    o.ComplexWeighingTotal = 5;
    o.StartComplexWeighing(true);
    EXPECT_EQ(o.ComplexWeighingTotal, 0);
    EXPECT_TRUE(o.ComplexWeighingActive);
    for (const QString &t : o.PreviewTexts)
        EXPECT_EQ(t, QString(15, QLatin1Char(' ')));
}

TEST(WeightOptQueries, BarriersLightsAndEntryTerminals)
{
    OptionsFixture f;
    TWeightOpt &o = *f.Options;
    for (auto &l : o.TrafficLights)
        for (auto &b : l->Barriers)
            b.SclBarrier = true;
    EXPECT_EQ(o.CountScalesWithBarriers(), 0); // no module in use
    // All barriers are marked above, but a module that is not active is left out of the counts.
    // Switching on this one brings in its marks alone.
    o.TrafficLights[1]->Active = true;
    EXPECT_EQ(o.CountScalesWithBarriers(), 3);
    EXPECT_TRUE(o.HasBarrierForScale(4));
    EXPECT_FALSE(o.HasTrafficLightsForScale(0));
    o.TrafficLights[1]->Lights[1].Scl = true;
    EXPECT_EQ(o.CountScalesWithTrafficLights(), 1);
    o.Terminals[2]->Config->Active = true;
    o.Terminals[2]->Config->ReaderSetIdx = 1;
    o.Terminals[2]->Config->Scl_Nbr = 3;
    EXPECT_TRUE(o.HasEntryTerminalForScale(3));
    EXPECT_FALSE(o.HasEntryTerminalForScale(0));
}

// ---- the indicator list ----

TEST(IndicatorList, HoldsEightyNineEntriesOnceEach)
{
    OptionsFixture f;
    f.Options->BuildIndicatorList();
    const auto &list = f.Options->IndicatorList;
    // An ASSERT, because the lines below index into the list.
    ASSERT_EQ(list.size(), 89u);
    EXPECT_EQ(list.front()->Kind, -1);
    EXPECT_EQ(list.front()->Name, QStringLiteral("- - - - - - - - -"));
    EXPECT_EQ(list[1]->Name, QStringLiteral("Analogic AN3060"));
    // The set drops duplicates, so 89 kinds from 89 entries prove that no kind is listed twice.
    std::set<int> kinds;
    for (const auto &e : list)
        kinds.insert(e->Kind);
    EXPECT_EQ(kinds.size(), 89u);
    for (int missing : {73, 89, 90})
        EXPECT_EQ(kinds.count(missing), 0u);
}

TEST(IndicatorList, ScaleServerEntryFollowsTheLanguage)
{
    OptionsFixture f;
    strtxtScaleServerOv = QStringLiteral("Scale server Vyk");
    f.Options->BuildIndicatorList();
    // The last of the 89 entries sits at position 88 but has Kind 85: a list position is not a
    // model number.
    EXPECT_EQ(f.Options->IndicatorList.back()->Kind, 85);
    EXPECT_EQ(f.Options->IndicatorList.back()->Name, QStringLiteral("Scale server Vyk"));
    // The text is a global, so it is cleared to keep it out of the tests that follow.
    strtxtScaleServerOv.clear();
}

TEST(IndicatorList, EveryEntryTranslatesBackAndForth)
{
    OptionsFixture f;
    for (const auto &e : f.Options->IndicatorList) {
        const quint8 code = ProtocolCodeFromScaleType(e->Kind);
        const auto back = ScaleTypeFromProtocolCode(code);
        ASSERT_TRUE(back.has_value()) << e->Kind;
        EXPECT_EQ(*back, e->Kind);
        // The dashes entry is left out: -1 + 2 would be 1, and code 1 is checked below to belong
        // to no model.
        if (e->Kind >= 0)
            EXPECT_EQ(int(code), e->Kind + 2);
    }
    for (int code : {1, 91, 255})
        EXPECT_FALSE(ScaleTypeFromProtocolCode(code).has_value());
    // 73 keeps its code, 73 + 2 = 75, although the list has no entry for it.
    EXPECT_EQ(ScaleTypeFromProtocolCode(75).value(), 73);
}

// The protocol a scale runs must be the model the operator picked. The scale
// link's protocol table names its rows by the model number itself (row 88 is
// "Analogic AN3060"), while the stored model number is turned into model + 2:
// until the two agree on the numbering this check fails for every model.
TEST(IndicatorList, EveryEntryNamesTheSameModelAsTheScaleLink)
{
    OptionsFixture f;
    strtxtScaleServerOv = QStringLiteral("Serwer wag Vyk");
    f.Options->BuildIndicatorList();
    for (const auto &e : f.Options->IndicatorList) {
        if (e->Kind < 0)
            continue;
        const quint8 code = ProtocolCodeFromScaleType(e->Kind);
        EXPECT_EQ(ProtocolModelName(code).toStdString(), e->Name.toStdString()) << "model " << e->Kind;
    }
    strtxtScaleServerOv.clear();
}

// ---- small value classes ----

TEST(ItemDirt, ValuesAndTexts)
{
    FormatSettings() = TFormatSettings::Polish();
    TItemDirt d;
    d.Quantity = 2;
    d.UnitPrice = 10;
    d.VatPercent = 23;
    EXPECT_EQ(d.GetNetValue(), 20);
    EXPECT_EQ(d.GetVatValue(), TDecimal::FromString(QStringLiteral("4.6")));
    EXPECT_EQ(d.GetGrossValue(), TDecimal::FromString(QStringLiteral("24.6")));
    EXPECT_EQ(d.GetGrossUnitPrice(), TDecimal::FromString(QStringLiteral("12.3")));
    // Thirds and halves: 1/3 kg at 1.50 is 0.50 net, VAT 23 % of it 0.115 -> 0.12.
    d.Quantity = TDecimal(1).Divide(3, 3);
    d.UnitPrice = TDecimal::FromString(QStringLiteral("1.5"));
    EXPECT_EQ(d.GetNetValue().ToString(), QStringLiteral("0.50"));
    // The half goes up here: 0.115 becomes 0.12, and 0.50 + 0.12 agrees with the gross of 0.62.
    EXPECT_EQ(d.GetVatValue().ToString(), QStringLiteral("0.12"));
    EXPECT_EQ(d.GetGrossValue().ToString(), QStringLiteral("0.62"));
    d.Quantity = 0;
    EXPECT_EQ(d.GetGrossValue(), 0);
    d.Mass = 1234;
    const std::pair<int, const char *> units[] = {{1, "1,234"}, {2, "1,23"}, {0, "1234"}};
    for (auto [unit, text] : units) {
        d.MassUnitIdx = unit;
        EXPECT_EQ(d.FormatMass().toStdString(), text);
    }
    // A zero mass or percentage gives an empty text, not "0".
    d.Mass = 0;
    EXPECT_EQ(d.FormatMass(), QString());
    d.Percent = TDecimal::FromString(QStringLiteral("2.34"));
    EXPECT_EQ(d.FormatPercent(), QStringLiteral("2,3"));
    d.Percent = 0;
    EXPECT_EQ(d.FormatPercent(), QString());
    // The double nearest to 2.675 lies slightly below it, so rounding its exact value would give
    // 2.67. The result has to follow the decimal reading, with halves going away from zero.
    EXPECT_DOUBLE_EQ(RoundMoney2(2.675), 2.68);
    EXPECT_DOUBLE_EQ(RoundMoney2(-2.675), -2.68);
    EXPECT_DOUBLE_EQ(RoundMoney2(1.004), 1.0);
}

TEST(ItemMergeWeighing, TwoStepJoin)
{
    TItemMergeWeighing m;
    m.ActionCaption = QStringLiteral("Połącz jako drugie ważenie");
    m.SetFirst(10, QStringLiteral("10/2026"), QStringLiteral("WA 12345"));
    EXPECT_TRUE(m.SetSecond(11, QStringLiteral("11/2026")));
    // 10 is already the first weighing, and 0 and -3 are no valid ids. A refused call must leave
    // the second id at 11.
    for (int bad : {10, 0, -3})
        EXPECT_FALSE(m.SetSecond(bad, QStringLiteral("x")));
    EXPECT_EQ(m.SecondId, 11);
    m.SetIdList({3, 1, 2});
    EXPECT_EQ(m.IdList, (std::vector<int>{3, 1, 2}));
    m.SetIdList({});
    EXPECT_TRUE(m.IdList.empty());
    // Clear resets the ids but not the caption, which belongs to the action and not to the pair.
    m.Clear();
    EXPECT_EQ(m.FirstId, 0);
    EXPECT_EQ(m.ActionCaption, QStringLiteral("Połącz jako drugie ważenie"));
}

TEST(CnfTable, LookupCaptionIsTwentyCharacters)
{
    TCnfTable t(2);
    t.Name = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXY");
    EXPECT_EQ(t.LookupCaption(), QStringLiteral("ABCDEFGHIJKLMNOPQRST"));
    EXPECT_EQ(t.Name.size(), 25);
    TMainTable customer;
    EXPECT_EQ(customer.Index, -1);
}

} // namespace

namespace {

TEST(WeightOptQueries, StabilityWindowOpensOnceForTheSelectedScale)
{
    OptionsFixture f;
    TWeightOpt &o = *f.Options;
    o.Scales[2]->Active = true;
    o.SelectScale(3, true);
    TFormStability *w = o.ShowStabilityWindow(1, 44);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->ScaleNo, 3);
    EXPECT_EQ(w->CallerValue, 44);
    EXPECT_EQ(o.MeasuringMode, 1);
    // The window already open is returned. Its WeighingKind stays at 1 while MeasuringMode in the
    // options moves to 3.
    EXPECT_EQ(o.ShowStabilityWindow(3, 0), w); // only the mode changes
    EXPECT_EQ(o.MeasuringMode, 3);
    EXPECT_EQ(w->WeighingKind, 1);
    // Deleting the window has to reset the global pointer, or it would be left pointing at freed
    // memory.
    delete w;
    EXPECT_EQ(FormStability, nullptr);
}

} // namespace

namespace {

TEST(WeightOptQueries, ScaleLoggerFollowsMassLoggingAndTheOptions)
{
    OptionsFixture f;
    TWeightOpt &o = *f.Options;
    o.UpdateScaleLogger(1, 5000);
    EXPECT_EQ(o.ScaleObjects[0]->Logger->LastMass, 0); // not logging
    o.MassLoggingActive = true;
    o.UpdateScaleLogger(1, 5000);
    EXPECT_EQ(o.ScaleObjects[0]->Logger->LastMass, 5000);
    EXPECT_GT(o.ScaleObjects[0]->Logger->LastMassTime, 0);

    o.InstallLoggerHooks();
    // Set after the hooks are installed, so a true answer from CameraSupport shows that the hook
    // reads the options when called and keeps no copy.
    o.CameraActive = true;
    o.Scales[1]->SavePhoto[3] = true;
    TLoggerHooks &h = TLogger::Hooks();
    EXPECT_TRUE(h.CameraSupport());
    EXPECT_TRUE(h.WeightLogging());
    ASSERT_TRUE(h.FindScaleByDbId(2).has_value());
    EXPECT_TRUE(h.FindScaleByDbId(2)->SavePhoto[3]);
    EXPECT_FALSE(h.FindScaleByDbId(9).has_value());
    EXPECT_FALSE(h.StationCameraActive(12));
    // The hooks are reached through a static function and outlive the options, so destroying the
    // options must unset them. This has to come last, since o refers to the destroyed object from
    // here on.
    f.Options.reset();
    EXPECT_FALSE(bool(TLogger::Hooks().CameraSupport)); // taken back with the options
}

} // namespace

namespace {

TEST(WeightOptQueries, ProcessEndedAtClose)
{
    OptionsFixture f;
    TWeightOpt &o = *f.Options;
    o.KillAppWithClosingPath = QStringLiteral("  Tracker.EXE ");
    EXPECT_FALSE(o.IsKillAppProcessName(QStringLiteral("tracker.exe"))); // switch off
    o.IsKillAppWithClosing = true;
    EXPECT_TRUE(o.IsKillAppProcessName(QStringLiteral("tracker.exe")));
    EXPECT_FALSE(o.IsKillAppProcessName(QStringLiteral("other.exe")));
    // The whole setting is compared, not the file name at its end, so a full path matches no
    // process name. Case and outer blanks, as above, are ignored.
    o.KillAppWithClosingPath = QStringLiteral("C:\\Programs\\tracker.exe");
    EXPECT_FALSE(o.IsKillAppProcessName(QStringLiteral("tracker.exe")));
    o.KillAppWithClosingPath.clear();
    // An empty setting must not match an empty process name, although the two texts are equal.
    EXPECT_FALSE(o.IsKillAppProcessName(QString()));
}

} // namespace
