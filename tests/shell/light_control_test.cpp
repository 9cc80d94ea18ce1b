// The light and barrier control over real station options: the automatic
// control by mass as tables of readings, manual switching, barrier commands,
// the steps after a weighing, the lamps and barrier labels shown after a module
// exchange, and a vehicle passage end to end against a Modbus TCP light module
// whose output register is read back after each switch.

#include <gtest/gtest.h>

#include "devices/vykDadeCard.h"
#include "devices/vykDadeLCD.h"
#include "devices/vykDisplayOuter.h"
#include "scale/Scale.h"
#include "shell/LightControl.h"
#include "support/ModbusPeer.h"
#include "support/OptionsFixture.h"
#include "support/TestFolders.h"

using vyktest::OptionsFixture;
using vyktest::waitUntil;

namespace {

TOutputs8 Only(std::initializer_list<int> outputs)
{
    TOutputs8 o{};
    for (int n : outputs)
        o[size_t(n - 1)] = true;
    return o;
}

// Module 1 drives the four lights of scale 1 on outputs 1..4 (on = green) and
// its barriers on outputs 5..8.
struct LightRig
{
    OptionsFixture F;
    TWeightOpt &O = *F.Options;
    TTrafficLight &M = *O.TrafficLights[0];
    TScale &S = *O.ScaleObject(0);
    TLightControl C{O};
    qint64 Now = 1000000;

    explicit LightRig(int program = 1, int mode = 0)
    {
        C.Clock = [this] { return Now; };
        M.Active = true;
        M.SoftType = program;
        M.LightMode = mode;
        M.ProtocolState = TTrafficLight::StateOutputsRead;
        TTrafficLightScaleLights &l = M.Lights[0];
        l.Scl = true;
        l.RedLgtLeftS = 1;
        l.RedLgtRightS = 2;
        l.RedLgtLeftOuterS = 3;
        l.RedLgtRightOuterS = 4;
        l.LogicGreenLgtLeftS = 1;
        l.LogicGreenLgtRightS = 1;
        TTrafficLightScaleBarriers &b = M.Barriers[0];
        b.SclBarrier = true;
        b.OutBarrierLeftOpen = 5;
        b.OutBarrierLeftClose = 6;
        b.OutBarrierRightOpen = 7;
        b.OutBarrierRightClose = 8;
        b.InBarrierLeftOpen = 1;
        b.InBarrierRightOpen = 0;
    }
    // The module carries out what was asked and reports the outputs back.
    TOutputs8 Apply()
    {
        const TOutputs8 asked = M.ToggleRequests;
        for (size_t i = 0; i < 8; ++i)
            M.Outputs[i] = M.Outputs[i] != asked[i];
        M.ToggleRequests = {};
        return asked;
    }
};

struct TReading
{
    const char *What;
    qint64 Advance; // ms
    bool Valid;
    double Mass;
    TOutputs8 Toggled; // outputs toggled by the reading
    int Phase;         // phase afterwards
};

void RunReadings(LightRig &r, const std::vector<TReading> &rows)
{
    for (const TReading &t : rows) {
        r.Now += t.Advance;
        r.C.ControlLightsByMass(1, t.Valid, t.Mass);
        EXPECT_EQ(r.Apply(), t.Toggled) << t.What;
        EXPECT_EQ(r.S.TrafficPhase, t.Phase) << t.What;
    }
}

TEST(LightControl, ExitTurnsRedAtOnceAndGreenAfterMoreThanFiveWholeSeconds)
{
    LightRig r(1);
    r.S.TrafficPhase = 1;
    RunReadings(r, {
        {"loaded after the weighing: inner green", 0, true, 18000, Only({1, 2}), 1},
        {"still loaded: nothing to change", 300, true, 17900, {}, 1},
        {"left the scale: all red", 300, true, 40, Only({1, 2}), 0},
        {"empty, 3 s after", 3000, true, 20, {}, 0},
        {"250 kg in between", 1000, true, 250, {}, 0},
        {"empty, 5.9 s after: five whole seconds", 1900, true, 20, {}, 0},
        {"empty, 6 s after: all green", 100, true, 20, Only({1, 2, 3, 4}), 0},
        {"next vehicle: all red", 1000, true, 900, Only({1, 2, 3, 4}), 0},
        {"indicator lost: stays red", 300, false, 0, {}, 0},
    });
}

TEST(LightControl, AsciiModuleExitKeepsInnerGreenWithoutAPause)
{
    for (int program : {0, 6}) {
        LightRig r(program);
        r.S.TrafficPhase = 1;
        RunReadings(r, {
            {"loaded after the weighing: inner green", 0, true, 18000, Only({1, 2}), 1},
            {"left: phase 0, lights stay", 300, true, 40, {}, 0},
            {"empty: all green at once", 300, true, 40, Only({3, 4}), 0},
            {"between 100 and 400: no change", 300, true, 300, {}, 0},
            {"occupied: all red", 300, true, 401, Only({1, 2, 3, 4}), 0},
            {"invalid: red", 300, false, 0, {}, 0},
        });
    }
}

TEST(LightControl, PreScaleTerminalKeepsTheScaleRedAndPhaseTwoGreensTheOuterLights)
{
    LightRig r(1);
    TTerminalConfig &t = *r.O.Terminals[1]->Config;
    t.Active = true;
    t.ReaderSetIdx = 1;
    t.Scl_Nbr = 0;
    r.M.Outputs = Only({1, 2, 3, 4});
    r.S.TrafficPhase = 0;
    RunReadings(r, {
        {"phase 0 empty: red anyway", 0, true, 0, Only({1, 2, 3, 4}), 0},
        {"phase 0 still red", 10000, true, 0, {}, 0},
    });
    r.S.TrafficPhase = 2;
    RunReadings(r, {
        {"admitted, empty: outer green", 0, true, 20, Only({3, 4}), 2},
        {"driving on: all red", 300, true, 150, Only({3, 4}), 2},
        {"invalid: red", 300, false, 0, {}, 2},
    });
}

TEST(LightControl, ManualModeIgnoresReadingsAndEveryPressToggles)
{
    LightRig r(1, 2);
    r.S.TrafficPhase = 1;
    r.C.ControlLightsByMass(1, true, 20);
    EXPECT_EQ(r.M.ToggleRequests, TOutputs8{});
    r.C.SwitchLeftLights(0, LightsInner);
    EXPECT_EQ(r.S.TrafficPhase, 0);
    EXPECT_EQ(r.Apply(), Only({1}));
    r.C.SwitchLeftLights(0, LightsInner);
    EXPECT_EQ(r.Apply(), Only({1}));
    EXPECT_EQ(r.M.Outputs, TOutputs8{});
    r.C.SwitchRightLights(0, LightsBoth);
    EXPECT_EQ(r.Apply(), Only({2, 4}));
    // Automatic mode takes no presses; a closing module takes nothing.
    r.M.LightMode = 0;
    r.C.SwitchLeftLights(0, LightsBoth);
    EXPECT_EQ(r.Apply(), TOutputs8{});
    r.M.LightMode = 1;
    r.M.Closing = true;
    r.C.SwitchLeftLights(0, LightsBoth);
    EXPECT_EQ(r.Apply(), TOutputs8{});
    // A module whose link has not answered yet is left alone.
    r.M.Closing = false;
    r.M.ProtocolState = TTrafficLight::StateStart;
    r.C.SwitchLeftLights(0, LightsBoth);
    EXPECT_EQ(r.Apply(), TOutputs8{});
}

TEST(LightControl, SetLightsTouchesOnlyWrongColoursAndHonoursTheLogic)
{
    LightRig r(1);
    r.M.Lights[0].LogicGreenLgtRightS = 0; // right lights: off means green
    r.C.SetLightsGreen(0, LightsBoth, SidesBoth);
    EXPECT_EQ(r.Apply(), Only({1, 3}));
    r.C.SetLightsRed(0, LightsOuter, SidesRight);
    EXPECT_EQ(r.Apply(), Only({4}));
    r.C.SetLightsRed(0, LightsBoth, SidesLeft);
    EXPECT_EQ(r.Apply(), Only({1, 3}));
    r.C.SetLightsRed(7, LightsBoth, SidesBoth); // no such scale
    EXPECT_EQ(r.Apply(), TOutputs8{});
}

TEST(LightControl, BarrierCommands)
{
    LightRig r(1);
    r.M.LightMode = 2;
    r.M.Closing = true; // barriers ignore mode and closing
    r.C.OpenLeftBarrier(0);
    EXPECT_EQ(r.M.PulseRequests, Only({5}));
    r.C.CloseRightBarrier(0);
    EXPECT_EQ(r.M.PulseRequests, Only({5, 8}));
    r.M.PulseRequests = {};
    r.M.Barriers[0].OutBarrierRightOpen = 9; // not wired
    r.C.OpenRightBarrier(0);
    EXPECT_EQ(r.M.PulseRequests, TOutputs8{});

    // The control module's passages: their own outputs, left side only.
    TDadeCard &d = *r.O.DadeCard;
    d.Active = true;
    d.ProgramCode = 8;
    r.C.OpenLeftBarrier(0);
    EXPECT_TRUE(d.PulsePending);
    EXPECT_EQ(d.PendingCommand, TDadeCard::OutputCommandFrame(0x05));
    EXPECT_EQ(r.M.PulseRequests, TOutputs8{});
    d.PulsePending = false;
    r.C.OpenRightBarrier(0);
    r.C.CloseRightBarrier(0);
    EXPECT_FALSE(d.PulsePending);
    EXPECT_FALSE(d.PlainPending);
    r.C.CloseLeftBarrier(0);
    EXPECT_EQ(d.PendingCommand, TDadeCard::OutputCommandFrame(0x0A));
    d.ProgramCode = 11;
    d.PulsePending = false;
    d.OutputByte = 0;
    r.C.OpenLeftBarrier(0);
    EXPECT_EQ(d.PendingCommand, TDadeCard::OutputCommandFrame(0x02));
    // Program 8 runs its passage alone: readings do not switch the light modules.
    d.ProgramCode = 8;
    r.C.ControlLightsByMass(1, true, 20);
    EXPECT_EQ(r.M.ToggleRequests, TOutputs8{});
}

TEST(LightControl, TerminalModuleRequestsGoToTheTerminalsOfTheScale)
{
    LightRig r(7);
    r.M.LinkAlive = true;
    for (int t = 0; t < 3; ++t) {
        TTerminalConfig &c = *r.O.Terminals[size_t(t)]->Config;
        c.Active = true;
        c.Scl_Nbr = t == 2 ? 1 : 0;
        c.LCD_TrafficEnabled = true;
        c.LCD_BarrierEnabled = t == 1;
    }
    std::vector<std::tuple<int, TOutputs8, bool>> sent;
    r.C.OnTerminalOutputs = [&](int t, const TOutputs8 &o, bool pulse) { sent.push_back({t, o, pulse}); };
    // Module 1 names terminal 0 only.
    r.C.SetLightsGreen(0, LightsInner, SidesLeft);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0], std::make_tuple(0, Only({1}), false));
    sent.clear();
    // A terminal index outside 0..2 reaches every terminal of the scale with barriers on.
    r.C.SendTerminalBarrierOutputs(0, 5, Only({6}));
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0], std::make_tuple(1, Only({6}), true));
}

TEST(LightControl, AfterAWeighingThePhaseTimerStartsOnce)
{
    LightRig r(1);
    TDisplay_Outer &d = *r.O.OuterDisplays[0];
    d.Active = true;
    r.C.OnReadWeighing = [](int id, QString &plate, double &mass) {
        plate = QStringLiteral(" KR 12345 ");
        mass = 14200 + id;
        return true;
    };
    r.C.SignalWeighingFinished(0, 1, 4, 7);
    EXPECT_TRUE(r.S.TrafficPhaseTimer->isActive());
    EXPECT_EQ(r.S.TrafficPhaseTimer->interval(), 4000);
    EXPECT_TRUE(d.WeightVisible);
    EXPECT_EQ(d.AfterWeighingPlate, QStringLiteral("KR 12345"));
    EXPECT_EQ(d.AfterWeighingMass, 14207);
    r.C.SignalWeighingFinished(0, 1, 9, 7);
    EXPECT_EQ(r.S.TrafficPhaseTimer->interval(), 4000);
    // The passage of the control module gives milliseconds.
    r.S.CancelTrafficPhaseTimer();
    r.C.SignalWeighingFinishedAfterMs(0, 1, 2500, 0);
    EXPECT_EQ(r.S.TrafficPhaseTimer->interval(), 2500);
    ASSERT_TRUE(waitUntil([&] { return r.S.TrafficPhase == 1; }, 5000));
    // ResetScaleLights drops a pending change in automatic mode.
    r.C.SignalWeighingFinished(0, 1, 0, 0);
    r.C.ResetScaleLights(0);
    EXPECT_FALSE(r.S.TrafficPhaseTimer->isActive());
    EXPECT_EQ(r.S.TrafficPhase, 0);
}

struct TRecordingWindows : ILightWindows
{
    bool HasTrafficFrame() const override { return Frame; }
    void ShowLamp(int scale, TLamp lamp, bool green) override { Lamps.push_back({scale, int(lamp), green}); }
    bool HasAutomatWindow() const override { return Automat; }
    void ShowBarrierLabel(bool automat, int frame, int side, int state) override
    {
        Labels.push_back({automat ? 1 : 0, frame, side, state});
    }
    bool SelectTrafficMode(int mode) override
    {
        Modes.push_back(mode);
        return Frame;
    }
    bool Frame = true;
    bool Automat = false;
    std::vector<std::tuple<int, int, bool>> Lamps;
    std::vector<std::array<int, 4>> Labels;
    std::vector<int> Modes;
};

TEST(LightControl, ModuleExchangeShowsLampsAndBarrierStates)
{
    LightRig r(1);
    TRecordingWindows w;
    r.C.Windows = &w;
    r.M.Outputs = Only({1, 4});
    r.M.Inputs = Only({1});
    bool protectLink = true;
    r.C.OnScaleProtectLink = [&](bool alive) { protectLink = alive; };
    r.C.ProcessLightModuleInputs();
    const std::vector<std::tuple<int, int, bool>> lamps = {
        {0, int(TLamp::LeftInner), true}, {0, int(TLamp::LeftOuter), false},
        {0, int(TLamp::RightInner), false}, {0, int(TLamp::RightOuter), true}};
    EXPECT_EQ(w.Lamps, lamps);
    // The right barrier's input number 0: state 255, no label for it.
    ASSERT_EQ(w.Labels.size(), 1u);
    EXPECT_EQ(w.Labels[0], (std::array<int, 4>{0, 0, 0, 1}));
    EXPECT_EQ(r.M.Barriers[0].LastRightState, BarrierNotConfigured);
    EXPECT_EQ(r.C.BarrierChangeTime[0], r.Now);
    EXPECT_FALSE(protectLink);
    // Unchanged inputs keep the change time.
    r.Now += 500;
    r.C.ProcessLightModuleInputs();
    EXPECT_EQ(r.C.BarrierChangeTime[0], r.Now - 500);
    EXPECT_EQ(TLightControl::BarrierStateText(1), QStringLiteral("SZLABAN OTWARTY"));
    EXPECT_EQ(TLightControl::BarrierStateText(0), QStringLiteral("SZLABAN ZAMKNIĘTY"));
    EXPECT_EQ(TLightControl::BarrierStateText(255), QString());

    // A mode from the station network: to the open frame, else to every module.
    r.C.SetTrafficLightMode(1);
    EXPECT_EQ(r.M.LightMode, 0);
    w.Frame = false;
    r.C.SetTrafficLightMode(1);
    EXPECT_EQ(r.M.LightMode, 1);
    EXPECT_EQ(r.M.ModeDefIndex, 1);
    // A value that is no mode is refused before any window or module sees it.
    const size_t asked = w.Modes.size();
    for (int notAMode : {-1, 3, 7}) {
        r.C.SetTrafficLightMode(notAMode);
        EXPECT_EQ(r.M.LightMode, 1) << notAMode;
        EXPECT_EQ(r.M.ModeDefIndex, 1) << notAMode;
    }
    EXPECT_EQ(w.Modes.size(), asked);
    EXPECT_EQ(TLightControl::ParseLanAnswerLine(QStringLiteral("WL|1|2|3|0")).size(), 5);
    EXPECT_TRUE(TLightControl::ParseLanAnswerLine(QStringLiteral("WL|1|2|3")).isEmpty());
    EXPECT_TRUE(TLightControl::ParseLanAnswerLine(QStringLiteral("XX|1|2|3|0")).isEmpty());
}

// A vehicle passage over scale 1 against a real Ethernet light module.
TEST(LightControl, PassageEndToEndOverModbus)
{
    vyktest::TModbusPeer peer;
    ASSERT_TRUE(peer.start());
    LightRig r(1);
    r.M.ProtocolState = TTrafficLight::StateStart;
    r.M.EthernetIP = QStringLiteral("127.0.0.1");
    r.M.EthernetPort = peer.port();
    r.C.BindLightModules();
    r.M.Open(false);
    ASSERT_TRUE(waitUntil([&] { return r.M.LinkAlive && r.M.ProtocolState == TTrafficLight::StateInputsRead; }));
    // Readings keep coming as the indicator sends them (the module takes part
    // only between its exchanges); then the module's register and its copy.
    const auto reading = [&](qint64 advance, double mass, quint16 reg) {
        r.Now += advance;
        EXPECT_TRUE(waitUntil([&] {
            r.C.ControlLightsByMass(1, true, mass);
            return peer.reg(32) == reg && TTrafficLight::ToByte(r.M.Outputs) == reg &&
                   r.M.ProtocolState != TTrafficLight::StateWritePending;
        })) << mass << " " << peer.reg(32);
    };
    r.C.ExitTime[0] = r.Now - 60000;
    reading(0, 30, 0x0F);     // empty scale: all green
    reading(500, 8000, 0x00); // driving on: all red
    reading(500, 15000, 0x00);
    r.C.SignalWeighingFinished(0, 1, 0, 0);
    ASSERT_TRUE(waitUntil([&] { return r.S.TrafficPhase == 1; }));
    reading(500, 15000, 0x03); // weighed: inner lights green
    r.C.OpenRightBarrier(0);   // the exit barrier
    ASSERT_TRUE(waitUntil([&] { return peer.coil(16 + 6); }));
    reading(3000, 30, 0x00); // left the scale: red at once
    EXPECT_EQ(r.S.TrafficPhase, 0);
    reading(5000, 30, 0x00);  // five seconds: still red
    reading(1000, 30, 0x0F);  // six seconds: green for the next vehicle
    // The order the module saw: register writes and the barrier pulse between them.
    QList<QByteArray> writes;
    for (const QByteArray &q : peer.requests())
        if (quint8(q.at(7)) == 5 || quint8(q.at(7)) == 6)
            writes << q.mid(7).toHex();
    const QList<QByteArray> expected = {"060020000f", "0600200000", "0600200003", "050016ff00", "0600200000",
                                        "060020000f"};
    EXPECT_EQ(writes, expected);
}

} // namespace
