/*
 * Drives the traffic lights and barriers of up to five scales. Weight readings, manual switching
 * and barrier calls become masks of eight outputs, which go to a light module, a scale's
 * indicator, the control card or a terminal, depending on the module's SoftType. The scale's
 * traffic phase and the time of the last exit decide the colour on each reading. In the other
 * direction, changed module inputs come back through ProcessLightModuleInputs, which updates
 * lamps, barrier labels and the exit weighing request. BindLightModules has to be called for that
 * return path to run.
 */
#include "shell/LightControl.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>

#include "devices/vykDadeCard.h"
#include "devices/vykDadeLCD.h"
#include "devices/vykDisplayOuter.h"
#include "scale/Scale.h"
#include "scale/ScaleTrans.h"
#include "shell/vykWeightClasses.h"

namespace {

bool ValidOutput(int n) { return n >= 1 && n <= 8; }

// Outputs are numbered from 1 while the mask is indexed from 0, so output 3 sets mask[2]. A number
// outside 1 to 8 means no output and is ignored.
void Add(TOutputs8 &mask, int output)
{
    if (ValidOutput(output))
        mask[size_t(output - 1)] = true;
}

bool Any(const TOutputs8 &mask)
{
    for (bool b : mask)
        if (b)
            return true;
    return false;
}

} // namespace

TLightControl::TLightControl(TWeightOpt &options, QObject *parent) : QObject(parent), m_options(options)
{
    // The lambda shares ownership of the timer, so it lives as long as Clock or a copy of it.
    // Times are milliseconds since this object was built.
    auto started = std::make_shared<QElapsedTimer>();
    started->start();
    Clock = [started] { return started->elapsed(); };
}

// Takes a zero-based index, 0 to 4. Callers must be ready for a null result, which an index out of
// range gives.
TScale *TLightControl::ScaleAt(int index) const
{
    if (index < 0 || index > 4)
        return nullptr;
    return m_options.ScaleObject(index);
}

// Maps a module's SoftType to the protocol code its scale's indicator must have; 4 and 5 share
// code 61. The -1 means the module is not tied to an indicator, and ProcessLightModuleInputs then
// skips the protocol check.
int TLightControl::IndicatorCodeOf(int program)
{
    switch (program) {
    case 2: return 21;
    case 4:
    case 5: return 61;
    case 8: return 88;
    case 9: return 48;
    default: return -1;
    }
}

bool TLightControl::LinkRuleMet(const TTrafficLight &m) const
{
    // Types 0, 1 and 6 must have reached a state where inputs or outputs were read, since
    // SetLights compares against m.Outputs before toggling. Types that are driven through an
    // indicator or the card pass here and are checked in SendLights instead.
    switch (m.SoftType) {
    case 0:
    case 1:
    case 6:
        return m.ProtocolState == TTrafficLight::StateInputsRead || m.ProtocolState == TTrafficLight::StateOutputsRead;
    case 7:
        // The terminals' module has no protocol of its own: it takes part while
        // it is marked alive (set when it is opened).
        return m.LinkAlive;
    default:
        return true;
    }
}

bool TLightControl::TakesPart(const TTrafficLight &m, int scaleIndex) const
{
    return m.Active && !IsClosing(m) && m.HasLightsForScale(scaleIndex) && LinkRuleMet(m);
}

// The mask names the outputs to act on, not the wanted state of all eight. An empty mask sends
// nothing, so callers need not test for it first.
void TLightControl::SendLights(TTrafficLight &m, int moduleIndex, int scaleIndex, const TOutputs8 &mask)
{
    if (!Any(mask))
        return;
    switch (m.SoftType) {
    case 0:
    case 1:
    case 6:
        m.QueueOutputs(mask, false);
        break;
    case 2:
    case 4:
    case 5:
    case 8:
    case 9: {
        TScale *s = ScaleAt(scaleIndex);
        // The indicator is used only when its protocol matches the module's type: a module of type
        // 2 needs a scale with protocol code 21. Otherwise the mask is dropped.
        if (s && s->Trans && s->ProtocolCode == IndicatorCodeOf(m.SoftType))
            s->Trans->SetIndicatorOutputs(mask, false);
        break;
    }
    case 3: {
        TDadeCard *d = m_options.DadeCard.get();
        if (d && d->Active && (d->ProgramCode == 8 || d->ProgramCode == 11))
            d->SetOutputs(false, -1, TTrafficLight::ToByte(mask));
        break;
    }
    case 7:
        SendTerminalLightOutputs(scaleIndex, moduleIndex, mask);
        break;
    default:
        break;
    }
}

bool TLightControl::IsClosing(const TTrafficLight &m) const
{
    // The station's close sequence marks its modules in the options.
    const int i = m.Number - 1;
    // Number counts from 1 and the options' list from 0; a module whose number falls outside the
    // list is judged by its own Closing flag alone.
    return m.Closing || (i >= 0 && i < int(m_options.LightModuleClosing.size()) && m_options.LightModuleClosing[size_t(i)]);
}

// Builds a mask of the lights that show the wrong colour and sends it. The result tells whether an
// output had to change, not that the module has carried the change out. The caller has to pass a
// valid scaleIndex, as it is used unchecked.
bool TLightControl::SetLights(TTrafficLight &m, int scaleIndex, int lights, int sides, bool green)
{
    const TTrafficLightScaleLights &l = m.Lights[size_t(scaleIndex)];
    TOutputs8 mask{};
    // Only an output showing the other colour is toggled.
    const auto want = [&](int output, int logic) {
        if (!ValidOutput(output))
            return;
        // The logic value is the output level that means green. With logic 1 and the output at 0
        // the light is red: a wish for green adds the output, a wish for red leaves it out.
        const bool isGreen = int(m.Outputs[size_t(output - 1)]) == logic;
        if (isGreen != green)
            Add(mask, output);
    };
    if (sides == SidesBoth || sides == SidesLeft) {
        if (lights == LightsInner || lights == LightsBoth)
            want(l.RedLgtLeftS, l.LogicGreenLgtLeftS);
        // The outer light has its own output but shares the green level of the inner light on its
        // side.
        if (lights == LightsOuter || lights == LightsBoth)
            want(l.RedLgtLeftOuterS, l.LogicGreenLgtLeftS);
    }
    if (sides == SidesBoth || sides == SidesRight) {
        if (lights == LightsInner || lights == LightsBoth)
            want(l.RedLgtRightS, l.LogicGreenLgtRightS);
        if (lights == LightsOuter || lights == LightsBoth)
            want(l.RedLgtRightOuterS, l.LogicGreenLgtRightS);
    }
    SendLights(m, m.Number - 1, scaleIndex, mask);
    return Any(mask);
}

bool TLightControl::SetLightsGreen(int scaleIndex, int lights, int sides)
{
    bool changed = false;
    if (!ScaleAt(scaleIndex))
        return false;
    for (auto &m : m_options.TrafficLights)
        if (TakesPart(*m, scaleIndex))
            changed = SetLights(*m, scaleIndex, lights, sides, true) || changed;
    return changed;
}

bool TLightControl::SetLightsRed(int scaleIndex, int lights, int sides)
{
    bool changed = false;
    if (!ScaleAt(scaleIndex))
        return false;
    for (auto &m : m_options.TrafficLights)
        if (TakesPart(*m, scaleIndex))
            changed = SetLights(*m, scaleIndex, lights, sides, false) || changed;
    return changed;
}

void TLightControl::SendTerminalLightOutputs(int scaleIndex, int module, const TOutputs8 &mask)
{
    for (int t = 0; t < 3; ++t) {
        // A module index of 0 to 2 limits the sending to that terminal; any other value lets every
        // terminal that matches the scale take it.
        if (module >= 0 && module <= 2 && t != module)
            continue;
        const TDadeLCD *lcd = m_options.Terminals[size_t(t)].get();
        if (!lcd || !lcd->Config->Active || !lcd->Config->LCD_TrafficEnabled || lcd->Config->Scl_Nbr != scaleIndex)
            continue;
        // The last argument tells the two kinds apart: false for lights here, true for barriers in
        // SendTerminalBarrierOutputs.
        if (OnTerminalOutputs)
            OnTerminalOutputs(t, mask, false);
    }
}

void TLightControl::SendTerminalBarrierOutputs(int scaleIndex, int terminal, const TOutputs8 &mask)
{
    for (int t = 0; t < 3; ++t) {
        if (terminal >= 0 && terminal <= 2 && t != terminal)
            continue;
        const TDadeLCD *lcd = m_options.Terminals[size_t(t)].get();
        if (!lcd || !lcd->Config->Active || !lcd->Config->LCD_BarrierEnabled || lcd->Config->Scl_Nbr != scaleIndex)
            continue;
        if (OnTerminalOutputs)
            OnTerminalOutputs(t, mask, true);
    }
}

// Called with a weight reading; scaleNumber counts from 1 to 5, unlike the zero-based scaleIndex
// elsewhere. Each module in mode 0 or 1 is handled by the scale's phase, and an invalid reading
// turns its lights red in phases 0, 1 and 2. A mass that meets none of a phase's tests leaves the
// lights as they are, so they do not flicker between the two limits.
void TLightControl::ControlLightsByMass(int scaleNumber, bool valid, double mass)
{
    if (scaleNumber < 1 || scaleNumber > 5)
        return;
    const TDadeCard *d = m_options.DadeCard.get();
    if (d && d->Active && d->ProgramCode == 8)
        return; // the control module runs the whole passage itself
    const int i = scaleNumber - 1;
    TScale *s = ScaleAt(i);
    if (!s)
        return;
    const bool preScale = m_options.HasEntryTerminalForScale(i);
    for (auto &mp : m_options.TrafficLights) {
        TTrafficLight &m = *mp;
        if (!m.Active || IsClosing(m) || !(m.HasLightsForScale(i) || m.HasBarrierForScale(i)))
            continue;
        if (m.LightMode != 0 && m.LightMode != 1)
            continue; // manual mode ignores readings
        if (!LinkRuleMet(m) || !m.HasLightsForScale(i))
            continue;
        const auto green = [&](int lights) { SetLights(m, i, lights, SidesBoth, true); };
        const auto red = [&](int lights) { SetLights(m, i, lights, SidesBoth, false); };
        const int phase = s->TrafficPhase;
        // These types know no pause after an exit: in phase 0 an empty scale gets green at once,
        // and ExitTime is neither read nor set.
        if (m.SoftType == 0 || m.SoftType == 6) {
            if (phase == 1) {
                if (!valid) {
                    red(LightsBoth);
                    continue;
                }
                green(LightsInner);
                if (mass < EmptyScaleKg)
                    s->SetTrafficPhase(0);
            } else if (phase == 0) {
                if (!valid || mass > OccupiedScaleKg)
                    red(LightsBoth);
                else if (mass < EmptyScaleKg)
                    green(LightsBoth);
            }
            continue;
        }
        switch (phase) {
        case 0:
            // With an entry terminal on this scale the lights stay red in phase 0 whatever the
            // mass; the green for the next vehicle then comes from phase 2.
            if (!valid || preScale || mass > OccupiedScaleKg)
                red(LightsBoth);
            else if (mass < EmptyScaleKg && (Clock() - ExitTime[size_t(i)]) / 1000 > GreenAfterExitSeconds)
                green(LightsBoth);
            break;
        case 1:
            if (!valid) {
                red(LightsBoth);
            } else if (mass < EmptyScaleKg) {
                // The vehicle has left: red at once, green again after the pause.
                s->SetTrafficPhase(0);
                ExitTime[size_t(i)] = Clock();
                red(LightsBoth);
                s->SetPassCounters(0, false);
            } else {
                // Still loaded after the weighing: the inner lights let the vehicle drive off
                // while the outer ones are not touched.
                green(LightsInner);
            }
            break;
        case 2:
            if (!valid) {
                // Without an entry terminal a valid reading changes nothing in this phase. With
                // one, an empty scale opens the outer lights, and any mass from EmptyScaleKg up
                // turns all of them red.
                red(LightsBoth);
            } else if (preScale) {
                if (mass < EmptyScaleKg)
                    green(LightsOuter);
                else
                    red(LightsBoth);
            }
            break;
        default:
            break;
        }
    }
}

// Toggles the chosen lights on the left side whatever colour they show, unlike SetLights, which
// compares first. It works in modes 1 and 2; in mode 0 the lights are left to the readings.
void TLightControl::SwitchLeftLights(int scaleIndex, int lights)
{
    if (!ScaleAt(scaleIndex))
        return;
    for (auto &mp : m_options.TrafficLights) {
        TTrafficLight &m = *mp;
        if (!TakesPart(m, scaleIndex) || (m.LightMode != 1 && m.LightMode != 2))
            continue;
        const TTrafficLightScaleLights &l = m.Lights[size_t(scaleIndex)];
        TOutputs8 mask{};
        if (lights == LightsInner || lights == LightsBoth)
            Add(mask, l.RedLgtLeftS);
        if (lights == LightsOuter || lights == LightsBoth)
            Add(mask, l.RedLgtLeftOuterS);
        if (!Any(mask))
            continue;
        // In mode 2 ControlLightsByMass skips the module, so a phase left from earlier would not
        // be cleared by readings; switching by hand resets it.
        if (m.LightMode == 2)
            ScaleAt(scaleIndex)->SetTrafficPhase(0);
        SendLights(m, m.Number - 1, scaleIndex, mask);
    }
}

// The same as SwitchLeftLights with the right side's outputs; keep the two in step.
void TLightControl::SwitchRightLights(int scaleIndex, int lights)
{
    if (!ScaleAt(scaleIndex))
        return;
    for (auto &mp : m_options.TrafficLights) {
        TTrafficLight &m = *mp;
        if (!TakesPart(m, scaleIndex) || (m.LightMode != 1 && m.LightMode != 2))
            continue;
        const TTrafficLightScaleLights &l = m.Lights[size_t(scaleIndex)];
        TOutputs8 mask{};
        if (lights == LightsInner || lights == LightsBoth)
            Add(mask, l.RedLgtRightS);
        if (lights == LightsOuter || lights == LightsBoth)
            Add(mask, l.RedLgtRightOuterS);
        if (!Any(mask))
            continue;
        if (m.LightMode == 2)
            ScaleAt(scaleIndex)->SetTrafficPhase(0);
        SendLights(m, m.Number - 1, scaleIndex, mask);
    }
}

void TLightControl::Barrier(int scaleIndex, bool left, bool open)
{
    TDadeCard *d = m_options.DadeCard.get();
    // Comes before the range check because the card's outputs do not depend on scaleIndex. Once
    // the card runs program 8 or 11 the light modules get no barrier command, not even for the
    // right side.
    if (d && d->Active && (d->ProgramCode == 8 || d->ProgramCode == 11)) {
        // The control module's passages drive their own barrier outputs; they
        // have a left (entry) side only.
        if (left) {
            // The open and close masks of a program share no bit (0x05 and 0x0A, 0x02 and 0x04),
            // so one call cannot ask for both directions.
            const quint8 mask = d->ProgramCode == 8 ? (open ? 0x05 : 0x0A) : (open ? 0x02 : 0x04);
            d->SetOutputs(true, 1, mask);
        }
        return;
    }
    if (scaleIndex < 0 || scaleIndex > 4)
        return;
    for (auto &mp : m_options.TrafficLights) {
        TTrafficLight &m = *mp;
        if (!m.Active || !m.HasBarrierForScale(scaleIndex))
            continue;
        const TTrafficLightScaleBarriers &b = m.Barriers[size_t(scaleIndex)];
        const int output = left ? (open ? b.OutBarrierLeftOpen : b.OutBarrierLeftClose)
                                : (open ? b.OutBarrierRightOpen : b.OutBarrierRightClose);
        if (!ValidOutput(output))
            continue;
        TOutputs8 mask{};
        Add(mask, output);
        // Types 1 and 7 are the ones with a barrier route; a module of another type is passed over
        // even when an output is configured.
        if (m.SoftType == 1)
            m.QueueOutputs(mask, true);
        else if (m.SoftType == 7)
            SendTerminalBarrierOutputs(scaleIndex, m.Number - 1, mask);
    }
}

void TLightControl::OpenLeftBarrier(int scaleIndex) { Barrier(scaleIndex, true, true); }
void TLightControl::CloseLeftBarrier(int scaleIndex) { Barrier(scaleIndex, true, false); }
void TLightControl::OpenRightBarrier(int scaleIndex) { Barrier(scaleIndex, false, true); }
void TLightControl::CloseRightBarrier(int scaleIndex) { Barrier(scaleIndex, false, false); }

// Stops the timer that SignalWeighingFinishedAfterMs started. One active module in mode 0 with
// lights for the scale is enough, as the timer belongs to the scale and not to the module.
void TLightControl::ResetScaleLights(int scaleIndex)
{
    TScale *s = ScaleAt(scaleIndex);
    if (!s)
        return;
    for (auto &m : m_options.TrafficLights)
        if (m->Active && m->HasLightsForScale(scaleIndex) && !IsClosing(*m) && m->LightMode == 0) {
            s->CancelTrafficPhaseTimer();
            return;
        }
}

void TLightControl::SignalWeighingFinished(int scaleIndex, int kind, int delaySeconds, int weighingId)
{
    // Three seconds become 3000 ms. Zero or a negative delay is passed on as 0, which the timer
    // turns into 100 ms.
    SignalWeighingFinishedAfterMs(scaleIndex, kind, delaySeconds <= 0 ? 0 : delaySeconds * 1000, weighingId);
}

void TLightControl::SignalWeighingFinishedAfterMs(int scaleIndex, int /*kind*/, int delayMs, int weighingId)
{
    // Done before the scale is looked up, so the outer displays of scale 0 are updated even when
    // there is no scale object or no module in mode 0.
    if (scaleIndex == 0) {
        QString plate;
        double mass = 0;
        const bool read = weighingId > 0 && OnReadWeighing && OnReadWeighing(weighingId, plate, mass);
        for (auto &d : m_options.OuterDisplays) {
            if (!d->Active || d->ScaleIdx != 0)
                continue;
            // A failed read or a blank plate keeps the display's earlier plate and mass; the
            // weight is made visible in either case.
            if (read && !plate.trimmed().isEmpty()) {
                d->AfterWeighingPlate = plate.trimmed();
                d->AfterWeighingMass = mass;
            }
            d->SetWeightVisible(true);
        }
    }
    TScale *s = ScaleAt(scaleIndex);
    if (!s)
        return;
    for (auto &m : m_options.TrafficLights) {
        if (!m->Active || IsClosing(*m) || m->LightMode != 0)
            continue;
        if (!m->HasLightsForScale(scaleIndex) && !m->HasBarrierForScale(scaleIndex))
            continue;
        // A second call while the timer runs does not restart it.
        if (!s->TrafficPhaseTimer->isActive()) {
            s->TrafficPhaseTimer->setInterval(delayMs <= 0 ? 100 : delayMs);
            s->TrafficPhaseTimer->start();
        }
        // The first suitable module settles it, since all of them share the scale's one timer.
        return;
    }
}

void TLightControl::SetTrafficLightMode(int mode)
{
    if (!TTrafficLight::IsLightMode(mode)) {
        qWarning("light control: mode %d refused, not a mode", mode);
        return;
    }
    // When the windows take the mode, the modules are not touched here. Otherwise each active
    // module gets it, with ModeDefIndex kept equal to LightMode.
    if (Windows && Windows->SelectTrafficMode(mode))
        return;
    for (auto &m : m_options.TrafficLights)
        if (m->Active) {
            m->LightMode = mode;
            m->ModeDefIndex = mode;
        }
}

QString TLightControl::BarrierStateText(int state)
{
    if (state == BarrierOpen)
        return QStringLiteral("SZLABAN OTWARTY");
    if (state == BarrierClosed)
        return QStringLiteral("SZLABAN ZAMKNIĘTY");
    return {};
}

// Picks the window, the frame and whether the right label is shown. A frame of -1 means there is
// nowhere to show the states. Program 11 shows the left side alone.
void TLightControl::ShowBarrierStates(int scaleIndex, int left, int right)
{
    if (!Windows)
        return;
    const TDadeCard *d = m_options.DadeCard.get();
    const int program = d && d->Active ? d->ProgramCode : 0;
    const bool barrier = m_options.HasBarrierForScale(scaleIndex);
    bool automat = false;
    int frame = -1;
    bool both = false;
    if (Windows->HasAutomatWindow()) {
        automat = true;
        frame = scaleIndex == 1 ? 1 : 0;
        if (program == 11)
            both = false;
        else if (program == 8 || barrier)
            both = true;
        else
            frame = -1;
    } else if (Windows->HasTrafficFrame()) {
        if (program == 11) {
            frame = 0;
        } else if (program == 8) {
            frame = 0;
            both = true;
        } else if (barrier) {
            frame = scaleIndex;
            both = true;
        }
    }
    if (frame < 0)
        return;
    // A state other than open or closed, such as an input that is not configured, leaves the label
    // as it was.
    if (left == BarrierOpen || left == BarrierClosed)
        Windows->ShowBarrierLabel(automat, frame, 0, left);
    if (both && (right == BarrierOpen || right == BarrierClosed))
        Windows->ShowBarrierLabel(automat, frame, 1, right);
}

// Runs on each Changed signal of a bound module and goes through all modules, not just the one
// that changed.
void TLightControl::ProcessLightModuleInputs()
{
    // 1. The loop input of program 12 asks scale 1 for the exit weighing.
    const TDadeCard *d = m_options.DadeCard.get();
    // A negative LastLoopRequest means no request yet. After one, the next must wait more than
    // 3000 ms: a loop still occupied at 3000 ms is ignored, at 3001 ms it counts again.
    if (d && d->Active && d->ProgramCode == 12 && d->Scale && !d->Scale->IsWeighingRequestPending() &&
        (LastLoopRequest < 0 || Clock() - LastLoopRequest > 3000)) {
        for (auto &m : m_options.TrafficLights) {
            if (!m->Active || m->SoftType != 1 || m->ProtocolState != TTrafficLight::StateInputsRead)
                continue;
            if (!ValidOutput(m->iniBarcodeInNbr) || !m->Inputs[size_t(m->iniBarcodeInNbr - 1)])
                continue;
            if (OnLoopWeighingRequest)
                OnLoopWeighingRequest();
            // Noted after the first module whose input is set; leaving the loop here keeps two
            // modules from asking twice in one pass.
            LastLoopRequest = Clock();
            break;
        }
    }
    // 2. The lamps in the open traffic frame.
    if (Windows && Windows->HasTrafficFrame()) {
        for (auto &mp : m_options.TrafficLights) {
            const TTrafficLight &m = *mp;
            if (!m.Active || !LinkRuleMet(m))
                continue;
            for (int j = 0; j < 5; ++j) {
                if (!m.HasLightsForScale(j))
                    continue;
                const int code = IndicatorCodeOf(m.SoftType);
                const TScale *s = ScaleAt(j);
                // A module tied to an indicator is shown only for a scale with the matching
                // protocol; otherwise its outputs do not belong to that scale's lamps.
                if (code >= 0 && (!s || s->ProtocolCode != code))
                    continue;
                const TTrafficLightScaleLights &l = m.Lights[size_t(j)];
                const auto show = [&](int output, int logic, TLamp lamp) {
                    if (ValidOutput(output))
                        Windows->ShowLamp(j, lamp, int(m.Outputs[size_t(output - 1)]) == logic);
                };
                show(l.RedLgtLeftS, l.LogicGreenLgtLeftS, TLamp::LeftInner);
                show(l.RedLgtLeftOuterS, l.LogicGreenLgtLeftS, TLamp::LeftOuter);
                show(l.RedLgtRightS, l.LogicGreenLgtRightS, TLamp::RightInner);
                show(l.RedLgtRightOuterS, l.LogicGreenLgtRightS, TLamp::RightOuter);
            }
        }
    }
    // 3. Barrier states from the modules' inputs.
    for (auto &mp : m_options.TrafficLights) {
        TTrafficLight &m = *mp;
        if (!m.Active || !LinkRuleMet(m))
            continue;
        for (int j = 0; j < 5; ++j) {
            if (!m.HasBarrierForScale(j))
                continue;
            TTrafficLightScaleBarriers &b = m.Barriers[size_t(j)];
            const auto state = [&](int input) -> quint8 {
                if (!ValidOutput(input))
                    return BarrierNotConfigured;
                return m.Inputs[size_t(input - 1)] ? BarrierOpen : BarrierClosed;
            };
            const quint8 left = state(b.InBarrierLeftOpen);
            const quint8 right = state(b.InBarrierRightOpen);
            // The comparison has to come before the stored states are overwritten, or no change
            // would be seen. The time is kept per scale, so either side of any of its modules
            // renews it.
            if (left != b.LastLeftState || right != b.LastRightState)
                BarrierChangeTime[size_t(j)] = Clock();
            b.LastLeftState = left;
            b.LastRightState = right;
            // Called on every pass, not only after a change, so a window opened later gets its
            // labels with the next signal.
            ShowBarrierStates(j, left, right);
        }
    }
    // 4. The position control follows light module 1's link.
    if (OnScaleProtectLink)
        OnScaleProtectLink(m_options.TrafficLights[0]->LinkAlive);
}

void TLightControl::BindLightModules()
{
    // The unique connection lets this be called again without ProcessLightModuleInputs running
    // twice for one change.
    for (auto &m : m_options.TrafficLights)
        connect(m.get(), &TTrafficLight::Changed, this, &TLightControl::ProcessLightModuleInputs, Qt::UniqueConnection);
}

// Returns all fields, the leading "WL" included, when there are at least five: "WL|1|0|1|0" is
// accepted, "WL|1|0|1" gives an empty list. Callers can take an empty list as "not such a line".
QStringList TLightControl::ParseLanAnswerLine(const QString &line)
{
    const QStringList f = line.split(QLatin1Char('|'));
    if (f.size() > 4 && f.front() == QLatin1String("WL"))
        return f;
    return {};
}
