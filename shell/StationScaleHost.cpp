/*
 * Answers the scale side's calls by passing them on: readings to the distributor, axle samples to
 * the axle data route, and questions about masses and weighings to the station options. Its own
 * state is small: one outage flag per scale, a count of problems shown, the axle total and the
 * taring flag. ReportLinkProblem() sets an outage flag and DistributeScaleReading() clears it,
 * which together limit the messages to one per outage.
 */
#include "shell/StationScaleHost.h"
#include "shell/MainWindowJoins.h"

#include "core/vykUtils.h"
#include "core/widgets/vykUtilsWidgets.h"
#include "devices/vykTrafficLight.h"
#include "scale/Scale.h"
#include "shell/AxleDataRoute.h"
#include "shell/ReadingDistributor.h"
#include "shell/vykWeightClasses.h"

TStationScaleHost::TStationScaleHost(TWeightOpt &Options, TReadingDistributor &Distributor, QObject *Parent)
    : QObject(Parent), m_options(Options), m_distributor(Distributor)
{
    ShowProblemMessage = [](const QString &Text) { PostError(Text, false); };
}

TStationScaleHost::~TStationScaleHost() { Uninstall(); }

void TStationScaleHost::Install()
{
    SetScaleHost(this);
    m_installed = true;
}

void TStationScaleHost::Uninstall()
{
    // Only this host's own entry is cleared; if another host has been installed since, that one
    // stays.
    if (m_installed && ScaleHost() == this)
        SetScaleHost(nullptr);
    m_installed = false;
}

bool TStationScaleHost::IsOutageShown(int ScaleNo) const
{
    return ScaleNo >= 1 && ScaleNo <= 5 && m_outage[size_t(ScaleNo - 1)];
}

void TStationScaleHost::DistributeScaleReading(int ScaleNo, const QString &WeightText, bool Valid,
                                               const QString &ExtraText, int State, bool FromRemote,
                                               const QString &InputStatus)
{
    // A valid reading of the scale's own indicator ends its outage.
    if (Valid && !FromRemote && IsOutageShown(ScaleNo)) {
        // Cleared before the signal, so a slot that asks IsOutageShown() already gets false. Scale
        // 3 uses slot 2.
        m_outage[size_t(ScaleNo - 1)] = false;
        Q_EMIT LinkRestored(ScaleNo);
    }
    m_distributor.DistributeScaleReading(ScaleNo, WeightText, Valid, ExtraText, State, FromRemote, InputStatus);
}

qint64 TStationScaleHost::GetMsSinceStart() { return m_distributor.GetMsSinceStart(); }

bool TStationScaleHost::IsAxleDataExpected(int ScaleNo) { return AxleDataExpected(ScaleNo); }

void TStationScaleHost::HandleAxleData(int ScaleNo, TAxleDataList List, const QString &, const QString &)
{
    // The two texts that come with the samples are not used; only the scale number and the list go
    // on.
    TakeAxleData(ScaleNo, List);
}

int TStationScaleHost::FindTrafficLightModule(int SoftType, int ScaleIndex)
{
    // The first active module of this type with lights for the scale wins. The result is an index,
    // and -1 stands for none, a value ApplyIndicatorInputs() ignores.
    for (size_t i = 0; i < m_options.TrafficLights.size(); ++i) {
        const TTrafficLight *m = m_options.TrafficLights[i].get();
        if (m && m->Active && m->SoftType == SoftType && m->HasLightsForScale(ScaleIndex))
            return int(i);
    }
    return -1;
}

void TStationScaleHost::ApplyIndicatorInputs(int Module, const std::array<bool, 6> &States)
{
    if (Module < 0 || Module >= int(m_options.TrafficLights.size()) || !m_options.TrafficLights[size_t(Module)])
        return;
    TTrafficLight &m = *m_options.TrafficLights[size_t(Module)];
    m.Inputs = {};
    for (size_t i = 0; i < States.size(); ++i)
        m.Inputs[i] = States[i];
}

void TStationScaleHost::ReportLinkProblem(int ScaleNo, const QString &Text)
{
    // If scale 2 fails three times in a row, the first report sets slot 1 and is shown, and the
    // next two return here. After a valid reading of its own indicator a fourth failure is shown
    // again, so m_shown ends at 2. A number outside 1..5 has no slot, so each of its reports is
    // shown. The flag is set before the signal and the message, so a report arriving during them
    // is dropped as well.
    if (ScaleNo >= 1 && ScaleNo <= 5) {
        if (m_outage[size_t(ScaleNo - 1)])
            return; // already shown for this outage; the link logs its retries itself
        m_outage[size_t(ScaleNo - 1)] = true;
    }
    ++m_shown;
    Q_EMIT LinkProblem(ScaleNo, Text);
    if (ShowProblemMessage)
        ShowProblemMessage(Text);
}

void TStationScaleHost::ShowStabilityWindow(int Kind, double Value)
{
    // Kind is cut to eight bits and Value loses its fraction toward zero: 2.9 becomes 2.
    m_options.ShowStabilityWindow(quint8(Kind), int(Value));
}

void TStationScaleHost::StartComplexWeighing(bool InProgress) { m_options.StartComplexWeighing(InProgress); }
bool TStationScaleHost::IsMinTimeElapsed(int DatabaseId) { return m_options.IsMinTimeElapsed(DatabaseId); }
bool TStationScaleHost::WasScaleUnloaded(int DatabaseId) { return m_options.WasScaleUnloaded(DatabaseId); }
QString TStationScaleHost::FormatMass(int Decimals, double Mass) { return m_options.FormatMass(Decimals, Mass); }
QString TStationScaleHost::FormatMassWithUnit(int Decimals, double Mass)
{
    return m_options.FormatMassWithUnit(Decimals, Mass);
}
QString TStationScaleHost::GetMassUnitName() { return m_options.GetMassUnitName(); }

TScale *TStationScaleHost::FindScaleByDbId(int DatabaseId)
{
    TScaleOptions *s = m_options.FindScaleByDbId(DatabaseId);
    // Null for an unknown id, and also for scale options that hold no scale object, so callers
    // need to check.
    return s ? s->Scale : nullptr;
}

void TStationScaleHost::UpdateScaleLogger(int DatabaseId, double Mass) { m_options.UpdateScaleLogger(DatabaseId, Mass); }
bool TStationScaleHost::CmplWgt() { return m_options.CmplWgt; }
bool TStationScaleHost::IsNoOkAfterWgt() { return m_options.IsNoOkAfterWgt; }
int TStationScaleHost::MaxTransitCount() { return m_options.MaxTransitCount; }

int TStationScaleHost::CountOpenFirstWeighings()
{
    // The count comes through a function the main window side may or may not have set; without it
    // the answer is 0.
    return MainWindowJoins().CountOpenFirstWeighings ? MainWindowJoins().CountOpenFirstWeighings(&m_options) : 0;
}
bool TStationScaleHost::ComplexWeighingInProgress() { return m_options.ComplexWeighingActive; }
double TStationScaleHost::ComplexRunningTotal() { return m_options.ComplexWeighingTotal; }
void TStationScaleHost::SetComplexRunningTotal(double Value) { m_options.ComplexWeighingTotal = Value; }

int TStationScaleHost::CurrentScaleNo()
{
    // The first selected scale that is active or remote decides. The fallback is 1, so a caller
    // cannot tell "none selected" from scale 1 being selected.
    for (const auto &s : m_options.Scales)
        if (s && s->IsActiveOrRemote() && s->Selected)
            return s->Number;
    return 1;
}

double TStationScaleHost::CurrentMass() { return m_options.CurrentMass; }
