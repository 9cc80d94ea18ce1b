// Opening and closing the station's devices as a whole, in fixed orders: the
// scale side (scales, weighing card readers, light modules, outer displays,
// remote-scale links) and the terminal side (control module, LCD terminals,
// remote control, the gate program's light module and access readers). Windows
// and the main window never walk the devices themselves.
//
// Opening an open link and closing a closed one change nothing, so every
// sequence may run again at any time (the options dialog closes the scale side
// twice, the weighing windows open it around each weighing).

#include "shell/vykWeightClasses.h"

#include "scale/RemoteConn.h"
#include "scale/Scale.h"
#include "scale/ScaleTrans.h"

namespace {
// The ProtocolCode by which CloseScales picks the scales whose stream it stops before
// disconnecting them.
constexpr int kScaleServerCode = 85;
} // namespace

void TWeightOpt::OpenLightModules()
{
    for (int i = 0; i < int(TrafficLights.size()); ++i)
        if (TrafficLights[size_t(i)]->Active) {
            // Takes back the mark that CloseScales sets on each active module.
            LightModuleClosing[size_t(i)] = false;
            // The hook counts these modules from 1, so TrafficLights[0] is module 1; number 0
            // belongs to TrafficLight0, which the terminal side opens and closes.
            if (DeviceHooks.LightModule)
                DeviceHooks.LightModule(i + 1, true);
        }
}

void TWeightOpt::CloseLightModules()
{
    for (int i = 0; i < int(TrafficLights.size()); ++i)
        if (TrafficLights[size_t(i)]->Active) {
            TrafficLights[size_t(i)]->Close();
            if (DeviceHooks.LightModule)
                DeviceHooks.LightModule(i + 1, false);
        }
}

void TWeightOpt::OpenOuterDisplays()
{
    for (int i = 0; i < int(OuterDisplays.size()); ++i)
        if (DeviceHooks.OuterDisplay)
            DeviceHooks.OuterDisplay(i, true);
}

void TWeightOpt::CloseOuterDisplays()
{
    for (int i = 0; i < int(OuterDisplays.size()); ++i) {
        OuterDisplays[size_t(i)]->Close();
        if (DeviceHooks.OuterDisplay)
            DeviceHooks.OuterDisplay(i, false);
    }
}

// Blanks the active displays and tells whether the hook reported a switch for at least one, which
// makes CloseScales hold the closing window before it cuts the links.
bool TWeightOpt::BlankOuterDisplays()
{
    bool switched = false;
    for (int i = 0; i < int(OuterDisplays.size()); ++i) {
        TDisplay_Outer &d = *OuterDisplays[size_t(i)];
        if (!d.Active)
            continue;
        d.Blank();
        if (DeviceHooks.BlankOuterDisplay && DeviceHooks.BlankOuterDisplay(i))
            switched = true;
    }
    return switched;
}

// skipIndex leaves one reader untouched; -1 matches no index, so all of them are opened.
void TWeightOpt::OpenCardReaders(int skipIndex, bool showErrors)
{
    for (int i = 0; i < int(WeighingReaders.size()); ++i)
        if (i != skipIndex)
            WeighingReaders[size_t(i)]->Open(showErrors);
}

void TWeightOpt::CloseCardReaders(int skipIndex)
{
    for (int i = 0; i < int(WeighingReaders.size()); ++i)
        if (i != skipIndex)
            WeighingReaders[size_t(i)]->Close();
}

void TWeightOpt::OpenScales()
{
    OpenLightModules();
    // Program 12 opens its modules twice; an open module ignores the second call.
    if (DadeCard->Active && DadeCard->ProgramCode == 12)
        OpenLightModules();
    for (auto &s : ScaleObjects)
        s->Connect();
    for (QString &t : PreviewTexts)
        t = QString(15, QLatin1Char(' '));
    OpenOuterDisplays();
    OpenCardReaders(-1, true);
}

// Works in two phases. Displays are blanked, lights set to red and streams stopped while the links
// are still open; only after the closing window has returned are the links closed. Closing first
// would leave these last commands without a link to travel on.
void TWeightOpt::CloseScales()
{
    bool waitForDevices = BlankOuterDisplays();
    CloseCardReaders(-1);
    for (int m = 0; m < int(TrafficLights.size()); ++m) {
        const TTrafficLight &l = *TrafficLights[size_t(m)];
        if (!l.Active)
            continue;
        // The red light is requested per scale, and only a hook that answers true adds a reason to
        // wait.
        for (int i = 0; i < ScaleCount; ++i)
            if (l.HasLightsForScale(i) && DeviceHooks.SetLightsRed && DeviceHooks.SetLightsRed(i))
                waitForDevices = true;
        LightModuleClosing[size_t(m)] = true;
    }
    for (auto &s : ScaleObjects)
        if (s->Trans && s->ProtocolCode == kScaleServerCode) {
            s->Trans->SetStopStream(true);
            waitForDevices = true;
        }
    if (waitForDevices && !ClosingWindowShown && DeviceHooks.ShowClosingWindow) {
        // Raised around the hook so that a close sequence started while the window is up, here or
        // in CloseTerminals, does not show a second one.
        ClosingWindowShown = true;
        DeviceHooks.ShowClosingWindow();
        ClosingWindowShown = false;
    }
    for (auto &s : ScaleObjects) {
        // Applies to every scale object, whatever its protocol, and stops its remote server as
        // well.
        s->Disconnect();
        s->RemoteConn->StopServer();
    }
    CloseLightModules();
    CloseOuterDisplays();
    for (QString &t : PreviewTexts)
        t = QString(15, QLatin1Char(' '));
}

void TWeightOpt::ResetTerminalsAndLights()
{
    if (DadeCard->Active && DeviceHooks.StartControlModule)
        DeviceHooks.StartControlModule(true);
    // Under program 13 the terminal side also owns TrafficLight0 and the access readers;
    // CloseTerminals closes them under the same condition.
    if (DadeCard->ProgramCode == 13) {
        if (TrafficLight0->Active && DeviceHooks.LightModule)
            DeviceHooks.LightModule(0, true);
        for (auto &r : AccessReaders)
            if (r->Active)
                r->Open(false);
    }
    for (int i = 0; i < int(Terminals.size()); ++i) {
        const TTerminalConfig &c = *Terminals[size_t(i)]->Config;
        // A second device that is switched off is passed as 0, whatever number its configuration
        // still holds.
        if (c.Active && DeviceHooks.ConnectTerminal)
            DeviceHooks.ConnectTerminal(i, c.DeviceNbr_1, c.IsDevice2Enabled ? c.DeviceNbr_2 : 0);
    }
}

// First works out whether anything is in use that calls for the closing window, then closes the
// control module, the terminals, the remote control and, under program 13, the gate's light module
// and readers. The closing itself runs whether or not the window was shown.
void TWeightOpt::CloseTerminals()
{
    bool needed = false;
    for (const auto &t : Terminals)
        needed = needed || t->IsConnected();
    // Programs 8 to 11 ask for the window as soon as the control module is active, even with no
    // terminal connected.
    if (DadeCard->Active && DadeCard->ProgramCode >= 8 && DadeCard->ProgramCode <= 11)
        needed = true;
    if (DadeCard->ProgramCode == 13) {
        needed = needed || TrafficLight0->Active;
        for (const auto &r : AccessReaders)
            needed = needed || r->Active;
    }
    if (needed && !ClosingWindowShown && DeviceHooks.ShowClosingWindow) {
        ClosingWindowShown = true;
        DeviceHooks.ShowClosingWindow();
        ClosingWindowShown = false;
    }
    DadeCard->Close();
    for (int i = 0; i < int(Terminals.size()); ++i)
        if (Terminals[size_t(i)]->Config->Active) {
            Terminals[size_t(i)]->Close();
            // Two zero device numbers tell the hook to drop the terminal, where
            // ResetTerminalsAndLights passes the configured ones.
            if (DeviceHooks.ConnectTerminal)
                DeviceHooks.ConnectTerminal(i, 0, 0);
        }
    if (RemoteCtrl->Active)
        RemoteCtrl->Close();
    if (DadeCard->ProgramCode == 13) {
        if (TrafficLight0->Active) {
            TrafficLight0->Close();
            if (DeviceHooks.LightModule)
                DeviceHooks.LightModule(0, false);
        }
        for (auto &r : AccessReaders)
            if (r->Active)
                r->Close();
    }
}

void TWeightOpt::CloseScaleProtection()
{
    if (ScaleProtect)
        ScaleProtect->Close();
}

// The first active terminal of this scale that refuses decides the answer. With no such terminal,
// or with no hook set, nothing objects and the result is true.
bool TWeightOpt::CheckVehiclePositionOnTerminals(int scaleIndex)
{
    for (int i = 0; i < int(Terminals.size()); ++i) {
        const TTerminalConfig &c = *Terminals[size_t(i)]->Config;
        if (!c.Active || c.Scl_Nbr != scaleIndex)
            continue;
        if (DeviceHooks.TerminalCanStartWeighing && !DeviceHooks.TerminalCanStartWeighing(i))
            return false;
    }
    return true;
}
