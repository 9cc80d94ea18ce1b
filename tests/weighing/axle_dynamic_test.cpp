// The axle-by-axle dynamic weighing window: the states it passes through as the
// indicator reports axles, errors and its total; OK only for a whole vehicle; and
// whole printouts of an axle indicator arriving over a serial line.
#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>

#include "core/vykResources.h"
#include "scale/Scale.h"
#include "scale/ScaleTrans.h"
#include "scale/support/PrintoutFrames.h"
#include "scale/support/ScaleRigs.h"
#include "scale/support/ScaleTestSupport.h"
#include "support/TestFolders.h"
#include "weighing/axles/frmAxleDynamicWgt.h"
#include "weighing/support/WeighingFixture.h"

namespace {

void addGroup(TItemAxleType &t, const QString &axles, int limit)
{
    auto g = std::make_unique<TItemAxleTypeDetail>();
    g->AxleList = axles;
    g->PermittedMass = limit;
    t.Groups.push_back(std::move(g));
}

// A three-axle vehicle: a front axle of 10 t and a tandem of 18 t, 26 t gross.
void threeAxles(TItemAxleType &t, int grossLimit = 26000)
{
    // The type must come in empty, because the groups are appended. A grossLimit of 0 stands for a
    // type without gross limit.
    t.Id = 4;
    t.CountryId = 3;
    t.AxleCount = 3;
    t.LimitKg = grossLimit;
    addGroup(t, QStringLiteral("1"), 10000);
    addGroup(t, QStringLiteral("2,3"), 18000);
}

class AxleDynamic : public WeighingTest
{
protected:
    // Opens a window that writes into the fixture's type. The caller owns it, so Qt must not
    // delete it when OK closes it, or it would be freed twice. Fill the type before calling this.
    std::unique_ptr<TFormAxleDynamicWgt> window(int scaleNo = 1)
    {
        auto w = std::make_unique<TFormAxleDynamicWgt>(nullptr, scaleNo, &type, &opt());
        w->setAttribute(Qt::WA_DeleteOnClose, false);
        w->show();
        return w;
    }
    TItemAxleType type;
};

// One call the indicator makes.
struct TCall
{
    // Value depends on the kind: kilograms for Axle, the speed for Speed and the vehicle's total
    // for Finish, where -1 means that the indicator gave no total. Error and Restart ignore it.
    enum Kind { Axle, Speed, Error, Finish, Restart } What;
    int Scale = 1;
    double Value = 0;
};

// A sequence of calls and the state the window must be in after the last of them.
struct TDynamicCase
{
    const char *Name;
    bool WithType;
    std::vector<TCall> Calls;
    int Axles;             // measured axles afterwards
    // A pointer, because the table is built during static initialisation, when the text may not be
    // constructed yet; it is read only when the test runs.
    const QString *Status; // status label
    bool Ok;               // OK enabled and taking the result
    double Total;
};

class AxleDynamicStates : public AxleDynamic, public ::testing::WithParamInterface<TDynamicCase>
{
};

TEST_P(AxleDynamicStates, FollowTheIndicator)
{
    const TDynamicCase &c = GetParam();
    // Without this the window still gets a type, but one with no axle count and no groups to hold
    // the vehicle against.
    if (c.WithType)
        threeAxles(type);
    auto w = window();
    for (const TCall &k : c.Calls) {
        switch (k.What) {
        case TCall::Axle: w->AddAxleMass(k.Scale, true, k.Value); break;
        case TCall::Speed: w->ShowSpeed(k.Scale, k.Value); break;
        case TCall::Error: w->SetError(); break;
        case TCall::Finish: w->FinishWeighing(k.Scale, k.Value); break;
        case TCall::Restart: w->Restart(k.Scale); break;
        }
    }
    // Checked before the click on OK: the measured axles stand in the type as soon as they arrive.
    EXPECT_EQ(int(type.Axles.size()), c.Axles);
    EXPECT_EQ(w->LvAxles->topLevelItemCount(), c.Axles);
    EXPECT_EQ(w->LblStatus->text(), *c.Status);
    EXPECT_EQ(w->BtnOk->isEnabled(), c.Ok);
    // The total is the sum of the axles and not the indicator's figure: with a reported 22001 it
    // stays 22000.
    EXPECT_DOUBLE_EQ(w->AxleTotal(), c.Total);
    // A click on a disabled button does nothing, so where OK is off the window must not end as
    // accepted.
    w->BtnOk->click();
    EXPECT_EQ(w->result() == QDialog::Accepted, c.Ok);
}

using C = TCall;
// The window belongs to scale 1, so calls for scale 2 must leave no trace. The indicator's total
// has to match exactly, 22001 against 22000 already fails, and an error reported before the axles
// still spoils a vehicle whose count and sum are right.
const TDynamicCase kDynamicCases[] = {
    {"ThreeAxlesWithoutIndicatorTotal", true,
     {{C::Axle, 1, 6000}, {C::Axle, 1, 8000}, {C::Axle, 1, 8000}, {C::Finish, 1, -1}}, 3, &strtxtAxleDynamicWgtEnd,
     true, 22000},
    {"IndicatorTotalMatches", true,
     {{C::Axle, 1, 6000}, {C::Axle, 1, 8000}, {C::Axle, 1, 8000}, {C::Finish, 1, 22000}}, 3,
     &strtxtAxleDynamicWgtEnd, true, 22000},
    {"IndicatorTotalOneKiloApart", true,
     {{C::Axle, 1, 6000}, {C::Axle, 1, 8000}, {C::Axle, 1, 8000}, {C::Finish, 1, 22001}}, 3, &strtxtAxleWgtErrorInfo,
     false, 22000},
    {"FinishBeforeAnyAxleIsIgnored", true, {{C::Finish, 1, -1}}, 0, &strtxtAxleDynamicWgtInProgress, false, 0},
    {"ErrorThenAxlesFails", true,
     {{C::Error}, {C::Axle, 1, 6000}, {C::Axle, 1, 8000}, {C::Axle, 1, 8000}, {C::Finish, 1, -1}}, 3,
     &strtxtAxleWgtErrorInfo, false, 22000},
    {"OtherScaleChangesNothing", true,
     {{C::Axle, 2, 6000}, {C::Speed, 2, 5}, {C::Finish, 2, -1}, {C::Restart, 2}}, 0, &strtxtAxleDynamicWgtInProgress,
     false, 0},
    // Half a vehicle is no result: OK stays off while axles arrive and after a
    // finish that is short of the type's axles.
    {"AxlesStillArriving", true, {{C::Axle, 1, 6000}, {C::Axle, 1, 8000}}, 2, &strtxtAxleDynamicWgtInProgress, false,
     14000},
    {"FinishShortOfTheTypesAxles", true, {{C::Axle, 1, 6000}, {C::Axle, 1, 8000}, {C::Finish, 1, -1}}, 2,
     &strtxtAxleWgtErrorInfo, false, 14000},
    {"MoreAxlesThanTheType", true,
     {{C::Axle, 1, 6000}, {C::Axle, 1, 8000}, {C::Axle, 1, 8000}, {C::Axle, 1, 500}, {C::Finish, 1, -1}}, 4,
     &strtxtAxleWgtErrorInfo, false, 22500},
    {"WithoutTypeAnyCount", false, {{C::Axle, 1, 6000}, {C::Axle, 1, 8000}, {C::Finish, 1, -1}}, 2,
     &strtxtAxleDynamicWgtEnd, true, 14000},
    {"RestartDropsTheVehicle", true,
     {{C::Axle, 1, 6000}, {C::Axle, 1, 8000}, {C::Axle, 1, 8000}, {C::Finish, 1, -1}, {C::Restart, 1}}, 0,
     &strtxtAxleDynamicWgtInProgress, false, 0},
};

INSTANTIATE_TEST_SUITE_P(Table, AxleDynamicStates, ::testing::ValuesIn(kDynamicCases),
                         [](const ::testing::TestParamInfo<TDynamicCase> &i) { return std::string(i.param.Name); });

TEST_F(AxleDynamic, LimitsSpeedAndMissingAxlesAreShown)
{
    threeAxles(type);
    auto w = window();
    // 5.25 has an exact binary form, so the expected 5,3 shows that a half is rounded up to the
    // one decimal shown.
    w->ShowSpeed(1, 5.25);
    EXPECT_EQ(w->LblSpeed->text(), FormatText(strtxtAxleSpeedWgtInfo, {QStringLiteral("5,3")}));
    w->AddAxleMass(1, false, 11000); // front axle over its 10 t
    w->AddAxleMass(1, false, 8000);
    w->AddAxleMass(1, false, 8000);
    w->FinishWeighing(1, -1);
    // One row for each group: 11000 is over the 10000 of the front axle, while the tandem's 8000 +
    // 8000 = 16000 stays within 18000.
    ASSERT_EQ(w->LvGroups->topLevelItemCount(), 2);
    EXPECT_EQ(w->LvGroups->topLevelItem(0)->text(3), strtxtAxesOverloaded);
    EXPECT_EQ(w->LvGroups->topLevelItem(1)->text(3), strtxtAxesOk);
    // One overloaded group is enough for the overall verdict.
    EXPECT_EQ(w->LblCheck->text(), strtxtAxesOverloaded);
    EXPECT_EQ(w->LblGrossLimit->text(), QStringLiteral("26000"));
    EXPECT_EQ(w->LblSum->palette().color(QPalette::WindowText), QColor(Qt::red)); // 27 t over 26 t

    // A type without gross limit: no gross label, a sum never red.
    TItemAxleType noGross;
    threeAxles(noGross, 0);
    // This window is never shown; it takes the indicator's calls all the same.
    TFormAxleDynamicWgt second(nullptr, 1, &noGross, &opt());
    second.AddAxleMass(1, false, 20000);
    second.AddAxleMass(1, false, 20000);
    second.FinishWeighing(1, -1);
    EXPECT_TRUE(second.LblGrossLimit->text().isEmpty());
    // Two axles measured out of the three of the type, which is also why OK stays off below.
    EXPECT_EQ(second.LblInfo->text(), FormatText(strtxtAxleDynamicWgtAxleCount, {2, 3}));
    EXPECT_FALSE(second.BtnOk->isEnabled());
}

TEST_F(AxleDynamic, OneWindowIsTheIndicatorsPartner)
{
    // Holds only if no earlier test left a window behind.
    EXPECT_EQ(FormAxleDynamicWgt, nullptr);
    {
        // The inner scope destroys the window, which has to clear the global pointer; otherwise
        // the indicator would go on calling a deleted window.
        auto w = window();
        EXPECT_EQ(FormAxleDynamicWgt, w.get());
        EXPECT_EQ(TFormAxleDynamicWgt::Instance(), w.get());
    }
    EXPECT_EQ(FormAxleDynamicWgt, nullptr);
    EXPECT_EQ(TFormAxleDynamicWgt::Instance(), nullptr);
}

// Whole axle printouts (code 75) from an indicator on a serial line.
TEST_F(AxleDynamic, PrintoutsOverASerialLine)
{
    // Sets the decimal comma that the speed text 6,0 below relies on.
    FormatSettings() = TFormatSettings::Polish();
    vyktest::TPtyPair pty;
    ASSERT_TRUE(pty.ok());
    TScale scale(1);
    // The scale reads one end of the pseudo-terminal and the test writes the printouts to the
    // other. The line has to be set before Connect().
    vyktest::SetSerialLine(scale, 75, pty.slavePath());
    scale.Connect();
    ASSERT_TRUE(scale.IsIndicatorConnected());
    threeAxles(type);
    // Opened before the first printout is written, so that it is there when the axles arrive.
    auto w = window();

    struct
    {
        const char *Name;
        QList<QByteArray> Axles;
        QByteArray Total;
        bool Error;
        bool Ok;
    } printouts[] = {
        {"whole vehicle", {"6000", "8000", "8000"}, "22000", false, true},
        {"two of three axles", {"6000", "8000"}, "14000", false, false},
        {"indicator error", {"6000", "8000", "8000"}, "22000", true, false},
        {"total that does not match", {"6000", "8000", "8000"}, "22100", false, false},
        {"whole vehicle again", {"6100", "8000", "7900"}, "22000", false, true},
    };
    for (const auto &p : printouts) {
        // Clears the axles and the verdict of the printout before. The last case, a whole vehicle
        // after three failed ones, shows that neither an error nor a wrong total sticks.
        w->Restart(1);
        pty.write(vyktest::PrintoutYaohua(p.Axles, p.Total, "6", p.Error));
        // The axle count alone is not enough to wait for, because the verdict comes after the last
        // axle. The status has to leave the in-progress text before OK can be judged.
        ASSERT_TRUE(vyktest::waitUntil(
            [&] { return int(type.Axles.size()) == p.Axles.size() && !w->IsRunning() && w->LvAxles->topLevelItemCount() > 0 &&
                         w->LblStatus->text() != strtxtAxleDynamicWgtInProgress; },
            5000))
            << p.Name;
        EXPECT_EQ(w->BtnOk->isEnabled(), p.Ok) << p.Name;
        // The expected total comes from the axles, so the printout that reports 22100 still has to
        // give 22000.
        EXPECT_DOUBLE_EQ(w->AxleTotal(), [&] {
            double s = 0;
            for (const QByteArray &a : p.Axles)
                s += a.toDouble();
            return s;
        }()) << p.Name;
        EXPECT_EQ(w->LblSpeed->text(), FormatText(strtxtAxleSpeedWgtInfo, {QStringLiteral("6,0")})) << p.Name;
    }
    // Stops the reading while the window and the pseudo-terminal still exist.
    scale.Disconnect();
}

} // namespace
