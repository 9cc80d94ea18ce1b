#pragma once
// What the scale links call up into the station: the scale host over the station
// options and the reading distributor. The main window makes one, installs it
// with SetScaleHost for its whole life and takes it out before the options go.
//
// Link problems (a port that cannot be opened, a connection that cannot be
// started) reach the operator once per outage: one line in the status panel (the
// LinkProblem signal) and one message box that does not wait, since the report
// comes from inside a port event. The outage ends with the scale's next valid
// reading of its own indicator; only then can the next problem be shown again.

#include <QObject>
#include <QString>

#include <array>
#include <functional>

#include "scale/ScaleHost.h"

class TWeightOpt;
class TReadingDistributor;

class TStationScaleHost : public QObject, public TScaleHost
{
    Q_OBJECT
public:
    TStationScaleHost(TWeightOpt &Options, TReadingDistributor &Distributor, QObject *Parent = nullptr);
    ~TStationScaleHost() override;

    // Installs this host for the scale side (and takes it out again).
    void Install();
    void Uninstall();

    // How a problem is shown besides the status panel; by default a message box
    // that does not wait (tests record the texts instead).
    std::function<void(const QString &Text)> ShowProblemMessage;
    // The light control's part of the scale side's requests, set by the
    // station runtime: the steps after a weighing, the dropped phase change of
    // a measurement without weighing, an indicator's outputs shown as a light
    // module's.
    std::function<void(int ScaleIndex, int Kind, int DelaySeconds, int WeighingId)> OnWeighingFinished;
    std::function<void(int ScaleIndex)> OnResetScaleLights;
    std::function<void(int Module, const std::array<bool, 6> &States)> OnIndicatorOutputs;
    void SignalWeighingFinished(int ScaleIndex, int Kind, int DelaySeconds, int WeighingId) override
    {
        if (OnWeighingFinished)
            OnWeighingFinished(ScaleIndex, Kind, DelaySeconds, WeighingId);
    }
    void ResetScaleLights(int ScaleIndex) override
    {
        if (OnResetScaleLights)
            OnResetScaleLights(ScaleIndex);
    }
    void ApplyIndicatorOutputs(int Module, const std::array<bool, 6> &States) override
    {
        if (OnIndicatorOutputs)
            OnIndicatorOutputs(Module, States);
    }
    void ApplyIndicatorInputs(int Module, const std::array<bool, 6> &States) override;
    // The light modules (1..3, index 0..2) whose lamps an indicator's outputs switch.
    int FindTrafficLightModule(int SoftType, int ScaleIndex) override;

    // Whether scale ScaleNo (1..5) is in an outage that was already shown.
    bool IsOutageShown(int ScaleNo) const;
    int ShownProblemCount() const { return m_shown; }

    // Set by the main window's manual-tare action for its whole run.
    bool TaringActive = false;

    // ---- TScaleHost ----
    void DistributeScaleReading(int ScaleNo, const QString &WeightText, bool Valid, const QString &ExtraText,
                                int State, bool FromRemote, const QString &InputStatus) override;
    qint64 GetMsSinceStart() override;
    bool TaringInProgress() override { return TaringActive; }
    // Axle samples go where the axle data route sends them (AxleDataRoute.h).
    bool IsAxleDataExpected(int ScaleNo) override;
    void HandleAxleData(int ScaleNo, TAxleDataList List, const QString &Text1, const QString &Text2) override;
    // The running sum of an axle-by-axle weighing, kept for the axle protocols.
    double AxleRunningTotal() override { return m_axleTotal; }
    void SetAxleRunningTotal(double Value) override { m_axleTotal = Value; }
    void ReportLinkProblem(int ScaleNo, const QString &Text) override;
    void ShowStabilityWindow(int Kind, double Value) override;
    void StartComplexWeighing(bool InProgress) override;
    bool IsMinTimeElapsed(int DatabaseId) override;
    bool WasScaleUnloaded(int DatabaseId) override;
    QString FormatMass(int Decimals, double Mass) override;
    QString FormatMassWithUnit(int Decimals, double Mass) override;
    QString GetMassUnitName() override;
    TScale *FindScaleByDbId(int DatabaseId) override;
    void UpdateScaleLogger(int DatabaseId, double Mass) override;
    bool CmplWgt() override;
    bool IsNoOkAfterWgt() override;
    int MaxTransitCount() override;
    // The stored first weighings still open, counted by the weighing list.
    int CountOpenFirstWeighings() override;
    bool ComplexWeighingInProgress() override;
    double ComplexRunningTotal() override;
    void SetComplexRunningTotal(double Value) override;
    int CurrentScaleNo() override;
    double CurrentMass() override;

Q_SIGNALS:
    // A new outage of a scale's link, shown to the operator.
    void LinkProblem(int ScaleNo, const QString &Text);
    // The scale's indicator delivers again.
    void LinkRestored(int ScaleNo);

private:
    TWeightOpt &m_options;
    TReadingDistributor &m_distributor;
    std::array<bool, 5> m_outage{};
    int m_shown = 0;
    bool m_installed = false;
    double m_axleTotal = 0;
};
