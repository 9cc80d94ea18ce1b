// The weighing window's traffic panel and outer-display strip, offscreen: what
// they show for the configured modules and displays, and what their buttons ask
// of the station.

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>

#include "devices/frameDisplayManualControl.h"
#include "devices/frameTraffic.h"
#include "devices/vykDisplayOuter.h"
#include "devices/vykTrafficLight.h"
#include "scale/Scale.h"
#include "support/TestFolders.h"

using vyktest::waitUntil;

namespace {

// One module and one scale wired unevenly on purpose, so that a mix-up of left and right or inner
// and outer shows. The callbacks write short marks into Calls instead of switching anything:
// "L0/1" would be the left side of scale 0, light 1. They capture this, so the rig must stay in
// place and outlive the frame that is given its Ctx.
struct TrafficRig
{
    TTrafficLight M{1};
    TScale S{1};
    std::vector<QString> Calls;
    TTrafficFrameContext Ctx;

    TrafficRig()
    {
        M.Active = true;
        M.Lights[0].Scl = true;
        M.Lights[0].RedLgtLeftS = 1;
        M.Lights[0].RedLgtRightS = 2;
        M.Lights[0].RedLgtLeftOuterS = 9; // not an output: no outer left light
        M.Lights[0].RedLgtRightOuterS = 4;
        M.Barriers[0].SclBarrier = true;
        M.Barriers[0].OutBarrierLeftOpen = 5;
        M.Barriers[0].OutBarrierLeftClose = 6;
        // Slots without a module hold nullptr, so the frame has to look for its scale's lights
        // past empty entries.
        Ctx.Modules = {&M, nullptr, nullptr};
        Ctx.Scale = &S;
        Ctx.ScaleName = QStringLiteral("WAGA SAMOCHODOWA");
        Ctx.SwitchLeftLights = [this](int s, int l) { Calls.push_back(QStringLiteral("L%1/%2").arg(s).arg(l)); };
        Ctx.SwitchRightLights = [this](int s, int l) { Calls.push_back(QStringLiteral("R%1/%2").arg(s).arg(l)); };
        Ctx.OpenLeftBarrier = [this](int s) { Calls.push_back(QStringLiteral("openL%1").arg(s)); };
        Ctx.CloseLeftBarrier = [this](int s) { Calls.push_back(QStringLiteral("closeL%1").arg(s)); };
        Ctx.OpenRightBarrier = [this](int s) { Calls.push_back(QStringLiteral("openR%1").arg(s)); };
        Ctx.CloseRightBarrier = [this](int s) { Calls.push_back(QStringLiteral("closeR%1").arg(s)); };
        Ctx.SetBarrierSide = [this](int s, int side) { Calls.push_back(QStringLiteral("side%1=%2").arg(s).arg(side)); };
    }
};

TEST(TrafficFrame, ShowsOnlyTheWiredLightsAndBarriers)
{
    TrafficRig r;
    TFrameTraffic f(nullptr, r.Ctx, 0);
    EXPECT_EQ(f.PnlHeader->text(), QStringLiteral("WAGA SAMOCHODOWA"));
    EXPECT_FALSE(f.ShapeTrLeft->isHidden());
    EXPECT_TRUE(f.shpTrLeft2->isHidden());
    EXPECT_FALSE(f.actTrfLChange2->isEnabled());
    EXPECT_FALSE(f.ShapeTrRight->isHidden());
    EXPECT_FALSE(f.shpTrRight2->isHidden());
    EXPECT_FALSE(f.BtnOk->isHidden());
    EXPECT_FALSE(f.btnSzlabanOpenL->isHidden());
    EXPECT_TRUE(f.btnSzlabanOpenR->isHidden());
    EXPECT_FALSE(f.lblSzlabanStatusL->isHidden());
    EXPECT_TRUE(f.lblSzlabanStatusR->isHidden());
    EXPECT_EQ(f.lblSzlabanStatusL->text(), QStringLiteral("- - -"));

    // The second left button stays hidden even in mode 2, because output 9 gives that side no
    // outer light; the mode only shows buttons whose light is wired.
    const std::pair<int, std::array<bool, 5>> modes[] = {
        // btnL, btnL2, btnR, btnR2, BtnOk visible
        {0, {false, false, false, false, false}},
        {1, {false, false, false, false, true}},
        {2, {true, false, true, true, false}},
    };
    for (const auto &[mode, shown] : modes) {
        f.ApplyWorkMode(mode);
        const std::array<bool, 5> now = {!f.btnL->isHidden(), !f.btnL2->isHidden(), !f.btnR->isHidden(),
                                         !f.btnR2->isHidden(), !f.BtnOk->isHidden()};
        EXPECT_EQ(now, shown) << mode;
    }
}

TEST(TrafficFrame, LampsPaintOneColourAndTheOtherWhite)
{
    TrafficRig r;
    TFrameTraffic f(nullptr, r.Ctx, 0);
    f.ShowLeftGreen();
    EXPECT_EQ(TFrameTraffic::LampColour(f.ShpGreenLeft), QColor(0, 255, 0));
    EXPECT_EQ(TFrameTraffic::LampColour(f.ShpRedLeft), QColor(Qt::white));
    f.ShowLeftRed();
    EXPECT_EQ(TFrameTraffic::LampColour(f.ShpRedLeft), QColor(255, 0, 0));
    EXPECT_EQ(TFrameTraffic::LampColour(f.ShpGreenLeft), QColor(Qt::white));
    f.ShowOuterRightGreen();
    EXPECT_EQ(TFrameTraffic::LampColour(f.shpGreenRight2), QColor(0, 255, 0));
    // The first argument picks the side, 0 being the left one, and the second the state. The label
    // starts as "- - -"; 1 shows the barrier as open, while both 0 and 255 show it as closed.
    f.ShowBarrierState(0, 1);
    EXPECT_EQ(f.lblSzlabanStatusL->text(), QStringLiteral("SZLABAN OTWARTY"));
    f.ShowBarrierState(0, 0);
    EXPECT_EQ(f.lblSzlabanStatusL->text(), QStringLiteral("SZLABAN ZAMKNIĘTY"));
    f.ShowBarrierState(0, 255);
    EXPECT_EQ(f.lblSzlabanStatusL->text(), QStringLiteral("SZLABAN ZAMKNIĘTY"));
}

TEST(TrafficFrame, ButtonsCallTheStationAndBarriersWaitTheirMoment)
{
    TrafficRig r;
    TFrameTraffic f(nullptr, r.Ctx, 0);
    // Mode 2 has to come first: it is the one that shows the light buttons clicked below.
    f.ApplyWorkMode(2);
    QTest::mouseClick(f.btnL, Qt::LeftButton);
    QTest::mouseClick(f.btnR2, Qt::LeftButton);
    QTest::mouseClick(f.btnSzlabanOpenL, Qt::LeftButton);
    // A second barrier click within 2000 ms is not possible.
    EXPECT_FALSE(f.btnSzlabanCloseL->isEnabled());
    // A click on a disabled button does nothing, so Calls holds no "closeL0". The "R0/1" comes
    // from the outer right button, which passes light 1, while the inner ones pass 0.
    QTest::mouseClick(f.btnSzlabanCloseL, Qt::LeftButton);
    EXPECT_EQ(r.Calls, (std::vector<QString>{"L0/0", "R0/1", "openL0", "side0=1"}));
    // The wait allows twice the 2000 ms hold, which leaves room for a slow machine.
    ASSERT_TRUE(waitUntil([&] { return f.btnSzlabanCloseL->isEnabled(); }, 4000));
    // Swapped sides: the left "OTWÓRZ" opens the right barrier.
    r.M.BarrierPageSwitch = true;
    r.Calls.clear();
    // The action is triggered directly, and both the barrier and the reported side change with the
    // swap: "openR0" with side 2 in place of "openL0" with side 1.
    f.actBarrierLOpen->trigger();
    EXPECT_EQ(r.Calls, (std::vector<QString>{"openR0", "side0=2"}));
    // "OK" in semi-automatic mode lets the vehicle go.
    r.M.LightMode = 1;
    f.actTrfOk->trigger();
    EXPECT_EQ(r.S.TrafficPhase, 1);
}

TEST(TrafficFrame, WithoutBarriersTheFrameIsLow)
{
    TrafficRig r;
    // The flag is cleared before the frame is built, because the constructor already decides the
    // height and what is hidden.
    r.M.Barriers[0].SclBarrier = false;
    TFrameTraffic f(nullptr, r.Ctx, 0);
    EXPECT_EQ(f.height(), 130);
    EXPECT_TRUE(f.btnSzlabanOpenL->isHidden());
}

// Three displays on the same scale, alike except for their type, so a difference in the results
// comes from the type alone. ScaleIdx counts from 0 and CurrentScaleNumber from 1, so index 0
// belongs to number 1. PlateNumber reads Plate at the time of the call, which lets a test change
// the plate after the strip is built.
struct StripRig
{
    TDisplay_Outer Adris{1}, Rgb{2}, LedIt{3};
    TDisplayStripContext Ctx;
    QString Plate;
    StripRig()
    {
        for (TDisplay_Outer *d : {&Adris, &Rgb, &LedIt}) {
            d->Active = true;
            d->ScaleIdx = 0;
            d->IsManualDisplayControl = true;
        }
        Adris.DeviceType = TDisplay_Outer::Adris;
        Rgb.DeviceType = TDisplay_Outer::RgbSerial;
        LedIt.DeviceType = TDisplay_Outer::LedIT;
        Ctx.Displays = {&Adris, &Rgb, &LedIt};
        Ctx.CurrentScaleNumber = [] { return 1; };
        Ctx.PlateNumber = [this] { return Plate; };
    }
};

TEST(DisplayStrip, CommitPutsTheTextOnTheStripsDisplaysOnly)
{
    StripRig r;
    // One display in automatic mode is enough to tick the box, although the other one is not.
    r.Adris.AutoText = true;
    TFrameDisplayManualControl s(nullptr, r.Ctx);
    EXPECT_TRUE(s.chbAutoMode->isChecked());
    EXPECT_EQ(s.StripDisplays().size(), 2u);
    s.edtDisplayControl->setText(QStringLiteral("ZAPRASZAMY"));
    // Return commits like the button does. Typing a text by hand also ends automatic mode, on the
    // box and on both displays; otherwise the automatic text could replace the one just entered.
    QTest::keyClick(s.edtDisplayControl, Qt::Key_Return);
    EXPECT_FALSE(s.chbAutoMode->isChecked());
    for (TDisplay_Outer *d : {&r.Adris, &r.Rgb}) {
        EXPECT_EQ(d->Mode, TDisplay_Outer::ModeText);
        EXPECT_EQ(d->Text, QStringLiteral("ZAPRASZAMY"));
        EXPECT_FALSE(d->AutoText);
    }
    // A LedIT display of the scale is never touched.
    EXPECT_EQ(r.LedIt.Mode, TDisplay_Outer::ModeWeight);
    EXPECT_TRUE(r.LedIt.Text.isEmpty());

    s.btnDisplayDefault->click();
    EXPECT_EQ(r.Adris.Mode, TDisplay_Outer::ModeStopScroll);
    // The box was cleared by the commit, so this click ticks it again and passes automatic mode to
    // both displays, also to the one that started without it.
    s.chbAutoMode->click();
    EXPECT_TRUE(r.Adris.AutoText);
    EXPECT_TRUE(r.Rgb.AutoText);

    // The plate of the weighing window.
    s.btnDisplayCarNbr->click();
    EXPECT_EQ(r.Adris.Mode, TDisplay_Outer::ModeStopScroll); // no plate: nothing
    // The blanks show that the plate is trimmed before it reaches the edit box and the displays.
    r.Plate = QStringLiteral(" KR 1234 ");
    s.btnDisplayCarNbr->click();
    EXPECT_EQ(s.edtDisplayControl->text(), QStringLiteral("KR 1234"));
    EXPECT_EQ(r.Rgb.Text, QStringLiteral("KR 1234"));
    s.btnDisplayClear->click();
    EXPECT_TRUE(s.edtDisplayControl->text().isEmpty());
}

TEST(DisplayStrip, NoDisplayOfTheCurrentScaleChangesNothing)
{
    StripRig r;
    // Number 2 means index 1, and the rig's displays all have index 0, so the strip ends up with
    // none. Its buttons must still be harmless to press.
    r.Ctx.CurrentScaleNumber = [] { return 2; };
    TFrameDisplayManualControl s(nullptr, r.Ctx);
    EXPECT_TRUE(s.StripDisplays().empty());
    s.edtDisplayControl->setText(QStringLiteral("X"));
    s.btnDisplayCommit->click();
    s.btnDisplayDefault->click();
    EXPECT_EQ(r.Adris.Mode, TDisplay_Outer::ModeWeight);
    EXPECT_TRUE(r.Adris.Text.isEmpty());
}

} // namespace
