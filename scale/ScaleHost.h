#pragma once
// What the scale side calls "up": the main window and the station options.
// The scale library sits below the application shell, so it never includes a
// shell header; the shell implements this interface and installs it once at
// start-up with SetScaleHost. While no host is installed (start-up, shut-down,
// most tests) readings are dropped and every question gets its neutral answer.
//
// Everything is called on the main thread. Implementations must not block and
// must not open modal boxes from DistributeScaleReading: it runs inside a
// port or socket event.

#include <QString>

#include <array>
#include <QtGlobal>

#include <memory>
#include <vector>

// TAxleDataItem: one axle of an axle printout or axle frame, as the axle protocols build them.
#include "core/AxleSamples.h"

class TScale;


// The requester of an unattended weighing, as the scale needs to tell it apart.
enum class TTerminalDeviceKind { None, LcdTerminal, CardReader, RemoteControl, ControlModule };

class TScaleHost
{
public:
    virtual ~TScaleHost() = default;

    // ---- main window -------------------------------------------------------
    // The central distributor of one reading (ScaleNo 1..5). Synchronous: it
    // runs inside PublishWeight.
    virtual void DistributeScaleReading(int ScaleNo, const QString &WeightText, bool Valid,
                                        const QString &ExtraText, int State, bool FromRemote,
                                        const QString &InputStatus) = 0;
    // Milliseconds since the program started, from a monotonic clock.
    virtual qint64 GetMsSinceStart() = 0;
    // True while the main window's manual-tare action runs.
    virtual bool TaringInProgress() { return false; }
    virtual bool IsRadioactivityAlarm(int /*ScaleIndex*/) { return false; }
    virtual bool IsFireAlarm() { return false; }
    virtual bool IsAxleDataExpected(int /*ScaleIndex*/) { return false; }
    // Takes the list the axle parsers built.
    virtual void HandleAxleData(int /*ScaleNo*/, TAxleDataList /*List*/, const QString & /*Text1*/,
                                const QString & /*Text2*/) {}
    virtual void NotifyScaleFrame() {}
    // A display unit's two numbers (protocol 34); the main window shows them.
    virtual void NotifyDisplayNumbers(int /*ScaleNo*/, int /*A*/, int /*B*/) {}
    // The six outputs of an indicator handed to the traffic-light module (index
    // from FindTrafficLightModule) as its output states; its further states are
    // cleared and its change notification runs.
    virtual void ApplyIndicatorOutputs(int /*Module*/, const std::array<bool, 6> & /*States*/) {}
    // The same six states as the module's input states (its two further inputs
    // cleared), without a change notification: the SMART indicator's module shows
    // its outputs on both sides. Called before ApplyIndicatorOutputs.
    virtual void ApplyIndicatorInputs(int /*Module*/, const std::array<bool, 6> & /*States*/) {}
    virtual void SignalWeighingFinished(int /*ScaleIndex*/, int /*Kind*/, int /*DelaySeconds*/,
                                        int /*WeighingId*/) {}
    virtual void ResetScaleLights(int /*ScaleIndex*/) {}
    // An operator-visible problem of a link (port cannot be opened, connection
    // refused). Never shown as a modal box from inside a port event: the shell
    // puts it in its status line or event log.
    virtual void ReportLinkProblem(int /*ScaleNo*/, const QString & /*Text*/) {}

    // ---- station options -----------------------------------------------------
    // Stores Kind as the measuring mode and opens the measurement window when
    // none is open (the shell queues the modal show; never nested in a port event).
    virtual void ShowStabilityWindow(int /*Kind*/, double /*Value*/) {}
    virtual void StartComplexWeighing(bool /*InProgress*/) {}
    virtual void RecordScaleWeighing(int /*DatabaseId*/) {}
    virtual bool IsMinTimeElapsed(int /*DatabaseId*/) { return true; }
    virtual bool WasScaleUnloaded(int /*DatabaseId*/) { return true; }
    // Mass texts in the station's unit; Decimals -1 = the unit's default.
    virtual QString FormatMass(int Decimals, double Mass);
    virtual QString FormatMassWithUnit(int Decimals, double Mass) { return FormatMass(Decimals, Mass) + QLatin1Char(' ') + GetMassUnitName(); }
    virtual QString GetMassUnitName() { return QStringLiteral("kg"); }
    virtual TScale *FindScaleByDbId(int /*DatabaseId*/) { return nullptr; }
    virtual void UpdateScaleLogger(int /*DatabaseId*/, double /*Mass*/) {}
    // First active traffic-light module (index order) of the given program
    // (SoftType) that has lights for the scale (0-based index); -1 when none.
    virtual int FindTrafficLightModule(int /*SoftType*/, int /*ScaleIndex*/) { return -1; }
    virtual double AxleRunningTotal() { return 0; }
    virtual void SetAxleRunningTotal(double /*Value*/) {}
    virtual bool CmplWgt() { return false; }
    virtual bool IsNoOkAfterWgt() { return false; }
    virtual int MaxTransitCount() { return 0; }
    virtual bool ComplexWeighingInProgress() { return false; }
    virtual double ComplexRunningTotal() { return 0; }
    // The measurement window adds each accepted part of a complex weighing to the total.
    virtual void SetComplexRunningTotal(double /*Value*/) {}
    // The scale (1..5) of the measurement and its current mass (-10000 = none).
    virtual int CurrentScaleNo() { return 1; }
    virtual double CurrentMass() { return -10000; }

    // ---- unattended weighing (terminal module, weighing list) -------------------
    virtual int CountOpenFirstWeighings() { return 0; }
};

// The installed host, or none.
TScaleHost *ScaleHost();
void SetScaleHost(TScaleHost *Host);
