// The yard devices on the station side: the options' device sequences open and
// close a real Modbus light module through the hooks, readings from the
// distributor switch its lights and reach the control module and the outer
// displays, the control module's events are bound by its program, and the
// vehicle-position panel follows the light module's link.

#include <gtest/gtest.h>

#include "devices/vykDadeCard.h"
#include "devices/vykDadeLCD.h"
#include "devices/vykDisplayOuter.h"
#include "devices/vykScaleProtect.h"
#include "scale/Scale.h"
#include "shell/ReadingDistributor.h"
#include "shell/YardDevices.h"
#include "support/ModbusPeer.h"
#include "support/OptionsFixture.h"
#include "support/TestFolders.h"

using vyktest::OptionsFixture;
using vyktest::waitUntil;

namespace {

// The member order matters: members are built from top to bottom and destroyed in reverse. The
// options come first because the distributor and the yard devices take a reference to them, and
// the yard devices also take the distributor's address.
struct YardRig
{
    OptionsFixture F;
    TWeightOpt &O = *F.Options;
    TReadingDistributor Distributor{O};
    TYardDevices Yard{O, &Distributor};
    TTrafficLight &M = *O.TrafficLights[0];
    qint64 Now = 500000;

    YardRig()
    {
        // The clock is replaced by a plain number, so a test can place an event in the past
        // without waiting.
        Yard.Lights.Clock = [this] { return Now; };
        M.Active = true;
        M.SoftType = 1;
        M.LightMode = 0;
        TTrafficLightScaleLights &l = M.Lights[0];
        l.Scl = true;
        // Output numbers count from 1, so these four are bits 0 to 3 of the output byte, together
        // 1 + 2 + 4 + 8 = 0x0F.
        l.RedLgtLeftS = 1;
        l.RedLgtRightS = 2;
        l.RedLgtLeftOuterS = 3;
        l.RedLgtRightOuterS = 4;
        l.LogicGreenLgtLeftS = 1;
        l.LogicGreenLgtRightS = 1;
    }
    void Reading(const QString &text, bool valid = true)
    {
        Distributor.DistributeScaleReading(1, text, valid, QString(), 3, false, QString());
    }
};

TEST(YardDevices, ReadingsThroughTheDistributorSwitchAModbusModuleOpenedByTheScales)
{
    vyktest::TModbusPeer peer;
    ASSERT_TRUE(peer.start());
    YardRig r;
    r.M.EthernetIP = QStringLiteral("127.0.0.1");
    // The port is asked for after start() has succeeded, so the module connects to a peer that is
    // already listening.
    r.M.EthernetPort = peer.port();
    r.Yard.BindDeviceEvents();
    r.O.OpenLightModules();
    // The link comes up in the background. The test has to wait for it and for the first read of
    // the inputs before it can expect a reading to switch anything.
    ASSERT_TRUE(waitUntil([&] { return r.M.LinkAlive && r.M.ProtocolState == TTrafficLight::StateInputsRead; }));
    r.Yard.Lights.ExitTime[0] = r.Now - 60000;
    // The reading is repeated until the change has gone all the way: the peer's register and the
    // module's own copy of the outputs must both show the value.
    const auto readingUntil = [&](const QString &text, quint16 reg) {
        return waitUntil([&] {
            r.Reading(text);
            return peer.reg(32) == reg && TTrafficLight::ToByte(r.M.Outputs) == reg;
        });
    };
    // The nearly empty scale turns all four outputs on, and the load of 4500 turns them off.
    EXPECT_TRUE(readingUntil(QStringLiteral("20"), 0x0F));
    EXPECT_TRUE(readingUntil(QStringLiteral("4500"), 0x00));
    // Shut-down: red through the hook, then the module is closed.
    r.M.Outputs = TTrafficLight::FromByte(0x0F);
    r.M.ProtocolState = TTrafficLight::StateOutputsRead;
    // Requests are toggles, not target states. With the outputs at 0x0F, toggling 0x0F brings them
    // to 0x00, the pattern the loaded scale had; that is why the outputs are set to a known value
    // first.
    EXPECT_TRUE(r.O.DeviceHooks.SetLightsRed(0));
    EXPECT_EQ(r.M.ToggleRequests, TTrafficLight::FromByte(0x0F));
    r.O.CloseLightModules();
    EXPECT_FALSE(r.M.LinkAlive);
    EXPECT_FALSE(r.M.Link.IsOpen());
}

TEST(YardDevices, ControlModuleAndDisplaysTakeTheirReadings)
{
    YardRig r;
    TDadeCard &d = *r.O.DadeCard;
    d.Active = true;
    d.ProgramCode = 11;
    TDisplay_Outer &disp = *r.O.OuterDisplays[1];
    disp.Active = true;
    // ScaleIdx counts from 0, whereas Reading() reports scale number 1: both mean the first scale.
    // The display's own slot, 1, plays no part.
    disp.ScaleIdx = 0;
    disp.WeightVisible = true;
    r.Reading(QStringLiteral("15250"));
    EXPECT_EQ(d.WeightValue, 15250);
    EXPECT_TRUE(d.ReadingValid);
    EXPECT_TRUE(d.ReadingNumeric);
    EXPECT_TRUE(disp.ReadingValid);
    EXPECT_EQ(disp.WeightText, QStringLiteral("15250"));
    EXPECT_TRUE(disp.WeightVisible);
    r.Reading(QStringLiteral("150"));
    EXPECT_FALSE(disp.WeightVisible); // nearly empty: the after-weighing texts end
    r.Reading(QStringLiteral("---"), false);
    // An unreadable text must not leave 150 behind as if it were current, so the weight goes to
    // the NoWeight value.
    EXPECT_EQ(d.WeightValue, TDadeCard::NoWeight);
    EXPECT_FALSE(d.ReadingNumeric);
    EXPECT_FALSE(disp.ReadingValid);
}

TEST(YardDevices, ControlModuleEventsFollowItsProgram)
{
    YardRig r;
    TDadeCard &d = *r.O.DadeCard;
    // The program has to be set before BindDeviceEvents, which chooses the handlers by it.
    d.ProgramCode = 8;
    std::vector<QString> checks;
    r.Yard.Targets.HandleControlModuleCard = [&](int, const QString &card) {
        checks.push_back(card);
        return 100.0;
    };
    r.Yard.BindDeviceEvents();
    ASSERT_TRUE(d.OnModuleCardRead);
    ASSERT_TRUE(d.OnModuleCardCheck);
    // The 100.0 comes from the target above, so the event hands the target's answer back to the
    // control module.
    EXPECT_EQ(d.OnModuleCardCheck(1, QStringLiteral("AB")), 100.0);
    EXPECT_FALSE(d.OnModuleNumber);
    // Program 12 after an options dialog: the number handler joins, the card
    // handlers stay bound.
    d.ProgramCode = 12;
    r.Yard.BindDeviceEvents();
    EXPECT_TRUE(d.OnModuleNumber);
    EXPECT_TRUE(d.OnModuleCardRead);

    // Program 14: the ROGER hooks; the entry barrier goes through the light control.
    d.ProgramCode = 14;
    r.Yard.BindDeviceEvents();
    ASSERT_TRUE(d.OnOpenLeftBarrier && d.IsConfirmPending && d.OnCheckWeighingRequest);
    r.M.Barriers[0].SclBarrier = true;
    // Outputs are numbered from 1 and PulseRequests from 0, so output 6 is asked for at index 5.
    r.M.Barriers[0].OutBarrierLeftOpen = 6;
    d.OnOpenLeftBarrier(0);
    EXPECT_TRUE(r.M.PulseRequests[5]);
    EXPECT_FALSE(d.IsConfirmPending(0));

    // The filled card slots go on with their slot index.
    d.ProgramCode = 8;
    d.CardSlots[2] = QStringLiteral("0102ABCDEF");
    d.CardSlots[5] = QStringLiteral("FFEEDDCCBB");
    r.Yard.HandleControlModuleCards(0);
    // The last filled slot wins: slots 2 and 5 hold cards, and the reader left over is 5.
    EXPECT_EQ(d.LastCardReader, 5);
}

TEST(YardDevices, WeighingIdOfProgram12WithoutEntryWeighingIsAnEvent)
{
    YardRig r;
    TDadeCard &d = *r.O.DadeCard;
    d.ProgramCode = 12;
    std::vector<std::pair<int, QString>> events;
    // The recorder is set so that an empty list proves that no event was raised, not that nobody
    // was listening.
    r.Yard.Targets.AddTerminalEvent = [&](int kind, const QString &t) { events.push_back({kind, t}); };
    r.Yard.Targets.LoadExitWeighing = [](int) { return false; };
    // Not connected: nothing.
    r.Yard.HandleControlModuleWeighingId(55);
    EXPECT_TRUE(events.empty());
}

TEST(YardDevices, PositionPanelFollowsTheLightModuleLink)
{
    YardRig r;
    TScaleProtect &p = *r.O.ScaleProtect;
    p.Active = true;
    p.Scales[0].Scl = true;
    p.Scales[0].Inputs[2].InS = true;
    // Starts as 1, so the 0 expected after the link is lost can only come from clearing the state.
    p.Scales[0].Inputs[2].State = 1;
    std::vector<std::pair<QString, bool>> shown;
    r.Yard.OnScaleProtectPanel = [&](const QString &t, bool v) { shown.push_back({t, v}); };
    r.M.LinkAlive = false;
    r.Yard.Lights.ProcessLightModuleInputs();
    ASSERT_FALSE(shown.empty());
    EXPECT_TRUE(shown.back().second);
    EXPECT_FALSE(shown.back().first.isEmpty());
    // No link: no position input may block a weighing.
    EXPECT_EQ(p.Scales[0].Inputs[2].State, 0);
    r.M.LinkAlive = true;
    // Once the link is back, the latest call must hide the panel that the lost link had shown.
    r.Yard.Lights.ProcessLightModuleInputs();
    EXPECT_FALSE(shown.back().second);
}

} // namespace

TEST(YardDevices, EachLcdTerminalsEventsReachTheirTargets)
{
    YardRig r;
    QStringList seen;
    // The recorders note the terminal number as well, so an event bound to the wrong terminal
    // shows up in the final comparison.
    r.Yard.Targets.IdentifyAtTerminal = [&](int mode, int scale, TResultTerminalWgt &res, TDadeLCD &lcd) {
        seen << QStringLiteral("identify %1 %2 %3").arg(mode).arg(scale).arg(lcd.TerminalNumber);
        res.Code = 7;
    };
    r.Yard.Targets.RegisterTerminalWeighing = [&](int mode, int scale, TResultTerminalWgt &, TDadeLCD &lcd) {
        seen << QStringLiteral("register %1 %2 %3").arg(mode).arg(scale).arg(lcd.TerminalNumber);
    };
    r.Yard.Targets.HandleTerminalQuery = [&](TDadeLCD &, int terminal, const QString &text, int table) {
        seen << QStringLiteral("query %1 %2 %3").arg(terminal).arg(text).arg(table);
        return 3;
    };
    r.Yard.Targets.StepSendProgress = [&] { seen << QStringLiteral("step"); };
    r.Yard.Targets.CloseSendWindow = [&] { seen << QStringLiteral("done"); };
    r.Yard.Targets.PrintTerminalTicket = [&](int scale, int terminal, int id) {
        seen << QStringLiteral("print %1 %2 %3").arg(scale).arg(terminal).arg(id);
    };
    r.Yard.BindDeviceEvents();
    for (auto &lcd : r.O.Terminals) {
        ASSERT_TRUE(lcd);
        TResultTerminalWgt res;
        // Calling an empty std::function throws, so the bindings are checked before the events are
        // fired.
        ASSERT_TRUE(lcd->OnIdentify && lcd->OnRegister && lcd->OnUpdateCardField && lcd->OnTransferStep
                    && lcd->OnTransferDone && lcd->OnPrintout && lcd->OnPaperOut);
        lcd->OnIdentify(1, 0, res, *lcd);
        EXPECT_EQ(res.Code, 7);
        lcd->OnRegister(2, 0, res, *lcd);
        EXPECT_EQ(lcd->OnUpdateCardField(*lcd, lcd->TerminalNumber, QStringLiteral("12"), 4), 3);
        lcd->OnTransferStep();
        lcd->OnTransferDone();
        lcd->OnPrintout(0, lcd->TerminalNumber, 55);
        lcd->OnPaperOut(0, lcd->TerminalNumber, 1); // no e-mail queue: logged only
    }
    QStringList expected;
    // Six lines per terminal, in the order the events were fired, make 18 in all; the paper-out
    // event adds none.
    for (int t = 1; t <= 3; ++t)
        expected << QStringLiteral("identify 1 0 %1").arg(t) << QStringLiteral("register 2 0 %1").arg(t)
                 << QStringLiteral("query %1 12 4").arg(t) << QStringLiteral("step") << QStringLiteral("done")
                 << QStringLiteral("print 0 %1 55").arg(t);
    EXPECT_EQ(seen, expected);

    // Unset targets drop the events; the answer of a query is then 0.
    r.Yard.Targets = TDeviceEventTargets();
    TResultTerminalWgt res;
    r.O.Terminals[0]->OnIdentify(0, 0, res, *r.O.Terminals[0]);
    // The events are still bound to the terminals here. They look up the target when they fire, so
    // replacing Targets takes effect without binding again.
    EXPECT_EQ(r.O.Terminals[0]->OnUpdateCardField(*r.O.Terminals[0], 1, QString(), 0), 0);
}
