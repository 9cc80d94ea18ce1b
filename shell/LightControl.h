#pragma once
// The main window's light and barrier control: when a traffic light of a scale
// turns green or red and when a barrier is pulsed. The output modules
// (TTrafficLight), the control module (TDadeCard), the scale indicators and
// the LCD terminals only carry the requests out; this object decides them:
// - the automatic control with every reading (ControlLightsByMass),
// - the steps after a weighing (SignalWeighingFinished, ResetScaleLights),
// - manual switching and barrier commands from the traffic frames,
// - a work-mode change from the station network,
// - the lamps and barrier states shown after every module exchange.
//
// It holds no state of its own beyond two times per scale (when the scale
// emptied after a weighing, when a barrier last changed); phases live in the
// scales, outputs and modes in the modules. Windows that show lamps and barrier
// labels live in later libraries and take part through ILightWindows.

#include <QObject>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>

#include "core/vykStationSlot.h"
#include "devices/vykTrafficLight.h"

class TWeightOpt;
class TScale;

// Lamps of a scale's traffic frame.
enum class TLamp { LeftInner, LeftOuter, RightInner, RightOuter };

// The open windows with traffic frames, as the light control sees them.
class ILightWindows
{
public:
    virtual ~ILightWindows() = default;
    // The weighing window's, or else the service window's, traffic frame is open.
    virtual bool HasTrafficFrame() const { return false; }
    virtual void ShowLamp(int /*scaleIndex*/, TLamp /*lamp*/, bool /*green*/) {}
    // The unattended-weighing window is open.
    virtual bool HasAutomatWindow() const { return false; }
    // One barrier label: in the unattended window (automat) or in the traffic
    // frames; frameScale is the scale index of the frame; side 0 left, 1 right;
    // state 1 open, 0 closed.
    virtual void ShowBarrierLabel(bool /*automat*/, int /*frameScale*/, int /*side*/, int /*state*/) {}
    // The traffic frame's mode list takes a mode sent over the station network;
    // false when no frame is open.
    virtual bool SelectTrafficMode(int /*mode*/) { return false; }
};

// Lights of a scale: 0 inner, 1 outer, 2 both. Sides: 0 both, 1 left, 2 right.
enum : int { LightsInner = 0, LightsOuter = 1, LightsBoth = 2 };
enum : int { SidesBoth = 0, SidesLeft = 1, SidesRight = 2 };

class TLightControl : public QObject
{
    Q_OBJECT
public:
    static constexpr double EmptyScaleKg = 100;
    static constexpr double OccupiedScaleKg = 400;
    static constexpr int GreenAfterExitSeconds = 5; // more than 5 whole seconds

    explicit TLightControl(TWeightOpt &options, QObject *parent = nullptr);

    // Milliseconds since the program started (the main window's clock).
    std::function<qint64()> Clock;
    // The windows that show lamps, barrier labels and the mode (not owned; none: nothing is shown).
    TStationInterface<ILightWindows> Windows{"TLightControl.Windows"};

    // Output requests for the LCD terminals (their eight-output request, merged;
    // pulsed for barriers). Set by the owner of the terminals.
    TStationSlot<std::function<void(int terminal, const TOutputs8 &outputs, bool pulse)>> OnTerminalOutputs{
        "TLightControl.OnTerminalOutputs"};
    // The vehicle-position control's state after the light modules' exchange.
    std::function<void(bool lightModuleAlive)> OnScaleProtectLink;
    // Program 12's loop request: ask scale 1 for a weighing for the control module.
    TStationSlot<std::function<void()>> OnLoopWeighingRequest{"TLightControl.OnLoopWeighingRequest"};
    // The station network server's reading of a stored weighing for the outer
    // displays after a weighing: its plate and mass, false when it cannot be read.
    TStationSlot<std::function<bool(int weighingId, QString &plate, double &mass)>> OnReadWeighing{
        "TLightControl.OnReadWeighing"};

    void ControlLightsByMass(int scaleNumber, bool valid, double mass);
    // True when some output was asked to change.
    bool SetLightsGreen(int scaleIndex, int lights, int sides);
    bool SetLightsRed(int scaleIndex, int lights, int sides);
    void SwitchLeftLights(int scaleIndex, int lights);
    void SwitchRightLights(int scaleIndex, int lights);
    void OpenLeftBarrier(int scaleIndex);
    void CloseLeftBarrier(int scaleIndex);
    void OpenRightBarrier(int scaleIndex);
    void CloseRightBarrier(int scaleIndex);
    void ResetScaleLights(int scaleIndex);
    // delaySeconds as the weighing windows and the terminal module give it.
    void SignalWeighingFinished(int scaleIndex, int kind, int delaySeconds, int weighingId);
    // The same with the delay in milliseconds: the unattended passage of the
    // control module waits 2500 ms after the entry and 7000 ms after the exit.
    void SignalWeighingFinishedAfterMs(int scaleIndex, int kind, int delayMs, int weighingId);
    void SetTrafficLightMode(int mode);
    void ProcessLightModuleInputs();
    void ShowBarrierStates(int scaleIndex, int left, int right);
    void SendTerminalLightOutputs(int scaleIndex, int module, const TOutputs8 &mask);
    void SendTerminalBarrierOutputs(int scaleIndex, int terminal, const TOutputs8 &mask);
    // A light-mode line of the station network ("WL|mode|number|state|..."):
    // its fields when recognised, else empty.
    static QStringList ParseLanAnswerLine(const QString &line);

    // Connects every light module's change event to ProcessLightModuleInputs.
    void BindLightModules();

    // When the scale last emptied after a weighing and when its barriers last
    // changed, in the clock's milliseconds.
    std::array<qint64, 5> ExitTime{};
    std::array<qint64, 5> BarrierChangeTime{};
    qint64 LastLoopRequest = -1;

    // The label texts of a barrier state ("" for a state that shows nothing).
    static QString BarrierStateText(int state);
    // The module is being closed with the scales: the light control leaves it alone.
    bool IsClosing(const TTrafficLight &m) const;

private:
    TScale *ScaleAt(int index) const;
    bool TakesPart(const TTrafficLight &m, int scaleIndex) const;
    bool LinkRuleMet(const TTrafficLight &m) const;
    bool SetLights(TTrafficLight &m, int scaleIndex, int lights, int sides, bool green);
    void SendLights(TTrafficLight &m, int moduleIndex, int scaleIndex, const TOutputs8 &mask);
    void Barrier(int scaleIndex, bool left, bool open);
    static int IndicatorCodeOf(int program);

    TWeightOpt &m_options;
};
