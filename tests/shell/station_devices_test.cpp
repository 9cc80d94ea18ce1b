// Opening and closing the station's devices as a whole: the closing window only
// when devices need time for their last frames and never a second one, the
// terminal side's order, the vehicle-position question to the terminals and the
// preview texts around the scale side.

#include <gtest/gtest.h>

#include "scale/RemoteConn.h"
#include "scale/Scale.h"
#include "scale/ScaleTrans.h"
#include "shell/StationRuntime.h"
#include "shell/support/OptionsFixture.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>

using namespace vyktest;

namespace {

// Checks when and in which order TWeightOpt opens and closes scales, lights and terminals, with
// its DeviceHooks replaced by recorders. The device hooks append a short text to calls, so a test
// can compare a whole sequence, while windows counts the closing windows. Tests switch devices on
// by setting fields of the options object directly and then run one opening or closing step. The
// last test does without the fixture and runs the real closing window beside a live timer.
class Devices : public ::testing::Test
{
protected:
    void SetUp() override
    {
        auto &h = o().DeviceHooks;
        h.ShowClosingWindow = [this] {
            ++windows;
            calls << QStringLiteral("window");
            // Closes again from inside the outer close, as can happen when events are served while
            // the window is up.
            if (nested)
                o().CloseScales(); // a nested close while the window is up
        };
        h.SetLightsRed = [this](int i) {
            calls << QStringLiteral("red %1").arg(i);
            return true;
        };
        h.LightModule = [this](int m, bool open) { calls << QStringLiteral("light %1 %2").arg(m).arg(open); };
        h.ConnectTerminal = [this](int t, int a, int b) { calls << QStringLiteral("terminal %1 %2 %3").arg(t).arg(a).arg(b); };
        h.StartControlModule = [this](bool open) { calls << QStringLiteral("module %1").arg(open); };
        // A terminal agrees unless its index is listed in refusing.
        h.TerminalCanStartWeighing = [this](int t) { return !refusing.contains(t); };
    }
    TWeightOpt &o() { return *f.Options; }

    OptionsFixture f;
    int windows = 0;
    bool nested = false;
    QStringList calls;
    QList<int> refusing;
};

TEST_F(Devices, NothingToWaitForShowsNoClosingWindow)
{
    o().CloseScales();
    EXPECT_EQ(windows, 0);
    for (const QString &t : o().PreviewTexts)
        EXPECT_EQ(t, QString(15, QLatin1Char(' ')));
}

TEST_F(Devices, LightsGoRedAndTheClosingWindowShowsOnce)
{
    // The light at index 1 is module 2 in the LightModule calls, so modules count from 1 there.
    TTrafficLight &l = *o().TrafficLights[1];
    l.Active = true;
    l.Lights[0].Scl = true;
    l.Lights[3].Scl = true;
    nested = true;
    o().CloseScales();
    EXPECT_EQ(windows, 1);
    // The nested close runs its steps but shows no second window.
    EXPECT_EQ(calls, (QStringList{"red 0", "red 3", "window", "red 0", "red 3", "light 2 0", "light 2 0"}));
    // The closing mark outlasts the close itself; the next OpenScales clears it.
    EXPECT_TRUE(o().LightModuleClosing[1]);
    EXPECT_FALSE(o().LightModuleClosing[0]);
    EXPECT_FALSE(o().ClosingWindowShown);
    calls.clear();
    o().OpenScales();
    EXPECT_EQ(calls, (QStringList{"light 2 1"}));
    EXPECT_FALSE(o().LightModuleClosing[1]);
}

TEST_F(Devices, ScaleServerStopsItsStreamBeforeItCloses)
{
    TScale &s = *o().ScaleObject(2);
    s.ProtocolCode = 85;
    o().CloseScales();
    EXPECT_EQ(windows, 1);
    EXPECT_TRUE(s.Trans->StopStream);
}

TEST_F(Devices, ProgramTwelveOpensItsLightModulesTwice)
{
    o().TrafficLights[0]->Active = true;
    o().DadeCard->Active = true;
    o().DadeCard->ProgramCode = 12;
    o().PreviewTexts[0] = QStringLiteral("1500 kg");
    o().OpenScales();
    // A single active light gives two open calls with this program code. Opening also blanks the
    // old weight text to 15 spaces.
    EXPECT_EQ(calls, (QStringList{"light 1 1", "light 1 1"}));
    EXPECT_EQ(o().PreviewTexts[0], QString(15, QLatin1Char(' ')));
}

TEST_F(Devices, CloseTerminalsWithoutTerminalsShowsNoWindow)
{
    o().Terminals[1]->Config->Active = true; // configured but never connected
    o().CloseTerminals();
    EXPECT_EQ(windows, 0);
    // An active terminal is told to disconnect even if it never connected, but that alone is no
    // reason to wait.
    EXPECT_EQ(calls, (QStringList{"terminal 1 0 0"}));
    EXPECT_FALSE(o().DadeCard->IsConnected());
}

TEST_F(Devices, CloseTerminalsWaitsForTheControlModuleAndTheGateDevices)
{
    struct Case
    {
        bool active;
        int program;
        bool light0;
        bool window;
    };
    // Codes 8 and 11 bring the window when the card is active, 12 does not. With code 13 and an
    // inactive card, TrafficLight0 decides: on gives the window, off gives none.
    const Case cases[] = {{true, 8, false, true},  {true, 11, false, true}, {true, 12, false, false},
                          {false, 9, false, false}, {false, 13, true, true}, {false, 13, false, false}};
    for (const Case &c : cases) {
        // The cases share one fixture, so the count starts again for each.
        windows = 0;
        o().DadeCard->Active = c.active;
        o().DadeCard->ProgramCode = quint8(c.program);
        o().TrafficLight0->Active = c.light0;
        o().CloseTerminals();
        EXPECT_EQ(windows, c.window ? 1 : 0) << c.active << " " << c.program << " " << c.light0;
    }
}

TEST_F(Devices, TerminalSideStartsInOrder)
{
    o().DadeCard->Active = true;
    o().DadeCard->ProgramCode = 13;
    o().TrafficLight0->Active = true;
    auto &t0 = *o().Terminals[0]->Config;
    t0.Active = true;
    t0.DeviceNbr_1 = 3;
    t0.DeviceNbr_2 = 4;
    auto &t2 = *o().Terminals[2]->Config;
    t2.Active = true;
    t2.DeviceNbr_1 = 5;
    t2.DeviceNbr_2 = 6;
    t2.IsDevice2Enabled = true;
    o().ResetTerminalsAndLights();
    // The control module comes first, then light 0, then the terminals by index. Terminal 0 gets 0
    // in place of its second device 4, since IsDevice2Enabled was not set for it; terminal 2 gets
    // both 5 and 6. Terminal 1 is inactive and left out.
    EXPECT_EQ(calls, (QStringList{"module 1", "light 0 1", "terminal 0 3 0", "terminal 2 5 6"}));
}

TEST_F(Devices, VehiclePositionAsTheTerminalsOfTheScaleTell)
{
    EXPECT_TRUE(o().CheckVehiclePositionOnTerminals(0)); // no active terminal
    auto &t1 = *o().Terminals[1]->Config;
    t1.Active = true;
    t1.Scl_Nbr = 2;
    // Terminal 1 belongs to scale 2, so its refusal blocks that scale and leaves scale 0 free.
    // Once inactive, it no longer counts, even while it is still listed as refusing.
    refusing = {1};
    EXPECT_TRUE(o().CheckVehiclePositionOnTerminals(0));
    EXPECT_FALSE(o().CheckVehiclePositionOnTerminals(2));
    t1.Active = false;
    EXPECT_TRUE(o().CheckVehiclePositionOnTerminals(2));
}

TEST_F(Devices, ClosingTheScaleSideStopsTheRemoteListener)
{
    TRemoteConn &link = *o().ScaleObject(0)->RemoteConn;
    link.IsClient = true;
    link.ServerName = QStringLiteral("WAGA1");
    link.ServerAddress = QHostAddress::LocalHost;
    link.ListenAddress = QHostAddress::LocalHost;
    o().OpenScales();
    EXPECT_TRUE(link.IsListening());
    o().CloseScales();
    EXPECT_FALSE(link.IsListening());
}

// The closing window holds the close for its time while timers and port events
// go on being served, then closes itself.
TEST(ClosingWindow, ServesEventsAndClosesItself)
{
    int ticks = 0;
    QTimer device;
    QObject::connect(&device, &QTimer::timeout, [&] { ++ticks; });
    device.start(20);
    QElapsedTimer t;
    t.start();
    TStationRuntime::ShowClosingWindow(300);
    EXPECT_GE(t.elapsed(), 290);
    // A 20 ms timer could fire about 15 times in 300 ms; asking for 3 leaves room for a busy
    // machine, while a blocking sleep would give none.
    EXPECT_GE(ticks, 3);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

} // namespace
