/*
 * Each weight text is parsed once, into a TScaleReading, and that one record then passes through a
 * fixed chain of direct calls and signals. Remote links enter through OnScaleReading; other
 * callers go straight to DistributeScaleReading. The steps share m_options, where they leave the
 * last mass, preview text, input states and current mass. Device steps serve whichever scale sent
 * the reading, while the measurement and weighing windows follow the current scale, which is
 * looked up afresh each time. Windows are held as plain pointers, so one must be removed before it
 * is destroyed.
 */
#include "shell/ReadingDistributor.h"

#include <QLoggingCategory>

#include <algorithm>

#include "core/vykPlatform.h"
#include "scale/ScaleTexts.h"
#include "scale/RemoteConn.h"
#include "scale/Scale.h"
#include "scale/frmFormStability.h"
#include "shell/PreviewLink.h"
#include "shell/vykWeightClasses.h"
#include "core/vykResources.h"

QString NoReadingReason(const TWeightOpt &Options, int ScaleNo)
{
    // The range test comes before the array access, so a number outside 1..ScaleCount gives a null
    // pointer and ends in the "not switched on" text. Scale 3 reads Scales[2].
    const auto *s = ScaleNo >= 1 && ScaleNo <= TWeightOpt::ScaleCount ? Options.Scales[size_t(ScaleNo - 1)].get() : nullptr;
    if (!s || !s->IsActiveOrRemote())
        return QStringLiteral("Waga nr %1 nie jest włączona, więc nie można na niej ważyć. Włącz ją w menu Narzędzia → "
                              "Ustawienia, strona „Miernik wagowy”.")
            .arg(ScaleNo);
    return strtxtWeighingNoTransmission;
}

namespace {
Q_LOGGING_CATEGORY(lcDistributor, "vyk.shell.readings")

const QString kNoMassText = QStringLiteral("xxxxx");
// Marks "no mass" in LastMass, the current mass and the remote-control weight, where 0 would look
// like an empty scale. TScaleReading::Mass itself stays 0 for an invalid reading.
constexpr double kNoMass = -10000;
constexpr int kProtectSlots = 8;

// The scale the station weighs on: the first selected one, else scale 1.
int CurrentScaleNo(const TWeightOpt &o)
{
    // With several scales selected, the one earliest in the array wins.
    for (const auto &s : o.Scales)
        if (s && s->IsActiveOrRemote() && s->Selected)
            return s->Number;
    // Returned even when scale 1 is switched off, so callers always have a number to compare with.
    return 1;
}
} // namespace

QString TScaleReading::MassText() const { return FormatFloatRegional(ReadingValid ? Mass : 0.0); }

TReadingDistributor::TReadingDistributor(TWeightOpt &Options, QObject *Parent) : QObject(Parent), m_options(Options)
{
    m_start.start();
}

TReadingDistributor::~TReadingDistributor()
{
    // The bound lambda captures this object, and the scale objects belong to the options, not to
    // the distributor. A link left bound would call into a destroyed distributor.
    for (auto &s : m_options.ScaleObjects)
        if (s && s->RemoteConn)
            s->RemoteConn->OnReading = nullptr;
}

bool TReadingDistributor::ControlModuleTakesReadings(int Program)
{
    return Program == 7 || Program == 8 || Program == 9 || Program == 11 || Program == 12;
}

void TReadingDistributor::AddWeighingWindow(TLiveMassWindow *Window)
{
    // A repeated registration is ignored, so a window keeps its first place in the serving order.
    if (Window && std::find(m_windows.begin(), m_windows.end(), Window) == m_windows.end())
        m_windows.push_back(Window);
}

void TReadingDistributor::RemoveWeighingWindow(TLiveMassWindow *Window)
{
    m_windows.erase(std::remove(m_windows.begin(), m_windows.end(), Window), m_windows.end());
    if (m_trainWindow == Window)
        m_trainWindow = nullptr;
}

void TReadingDistributor::BindRemoteLinks()
{
    for (auto &s : m_options.ScaleObjects)
        if (s && s->RemoteConn)
            s->RemoteConn->OnReading = [this](int ScaleNo, const QString &WeightText, bool Valid,
                                              const QString &InputStatus) {
                OnScaleReading(ScaleNo, WeightText, Valid, InputStatus);
            };
}

void TReadingDistributor::OnScaleReading(int ScaleNo, const QString &WeightText, bool Valid,
                                         const QString &InputStatus)
{
    // The true passed for FromRemote keeps ToRemoteLink from sending a received reading out again.
    if (Valid)
        DistributeScaleReading(ScaleNo, WeightText, true, QString(), 3, true, InputStatus);
    else
        DistributeScaleReading(ScaleNo, WeightText, false, strNO_TRANSMISSION_WITH_SCALE, 0, true, InputStatus);
}

void TReadingDistributor::DistributeScaleReading(int ScaleNo, const QString &WeightText, bool Valid,
                                                 const QString &ExtraText, int State, bool FromRemote,
                                                 const QString &InputStatus)
{
    // The later steps index arrays with ScaleIndex() and make no range check of their own; they
    // rely on this one.
    if (ScaleNo < 1 || ScaleNo > TWeightOpt::ScaleCount)
        return;
    TScaleReading r;
    r.ScaleNo = ScaleNo;
    r.WeightText = WeightText;
    r.Valid = Valid;
    r.ExtraText = ExtraText;
    r.State = State;
    r.FromRemote = FromRemote;
    r.InputStatus = InputStatus;
    if (Valid) {
        bool ok = false;
        const double mass = ParseFloatRegional(WeightText, 0, FormatSettings(), &ok);
        // Only the regional separator makes a number here: a comma where the point
        // is the separator (or the reverse) is a damaged reading, not a weight.
        const QChar other = FormatSettings().DecimalSeparator == QLatin1Char('.') ? QLatin1Char(',') : QLatin1Char('.');
        // With a comma as separator, "12.5" is refused even if the parse succeeds: Valid stays
        // true, but ReadingValid stays false and Mass stays 0.
        if (ok && !WeightText.contains(other)) {
            r.ReadingValid = true;
            r.Mass = mass;
        }
    }
    ++m_distributed;

    ToMeasurementWindow(r);
    Q_EMIT LightsByMass(ScaleNo, r.ReadingValid, r.Mass);
    // ReadingValid must be tested too, because an invalid reading carries Mass 0 and would pass
    // the limit. A valid 299.9 releases the output, 300 does not.
    if (ReleasesBarcodeOutput(m_options.DadeCard->ProgramCode) && r.ReadingValid && r.Mass < BarcodeReleaseBelowKg)
        Q_EMIT BarcodeOutputRelease(ScaleNo, r.Mass);
    ToPreviewScaleAndDevices(r);
    ToRemoteLink(r);
    for (int i = 0; i < int(m_options.OuterDisplays.size()); ++i) {
        const TDisplay_Outer &d = *m_options.OuterDisplays[size_t(i)];
        // ScaleIdx counts from 0: a display set to 2 follows scale 3.
        if (d.Active && d.ScaleIdx == r.ScaleIndex())
            Q_EMIT OuterDisplayReading(i, r);
    }
    ToWeighingWindows(r);
    ShowScaleStatus(ScaleNo, ExtraText, State);
    Q_EMIT ReadingDistributed(r);
}

void TReadingDistributor::ToMeasurementWindow(const TScaleReading &r)
{
    if (CurrentScaleNo(m_options) != r.ScaleNo || !FormStability || !FormStability->isVisible())
        return;
    // The window itself stops taking live values once it holds its stable mass.
    FormStability->ShowLiveValue(m_options.GetMassUnitName(),
                                 r.ReadingValid ? m_options.FormatMass(-1, r.Mass) : QStringLiteral("- - -"));
}

void TReadingDistributor::ToPreviewScaleAndDevices(const TScaleReading &r)
{
    const int i = r.ScaleIndex();
    TScaleOptions *so = m_options.Scales[size_t(i)].get();
    if (so) {
        so->LastReadingValid = r.ReadingValid;
        so->LastMass = r.ReadingValid ? r.Mass : kNoMass;
    }
    m_options.PreviewTexts[size_t(i)] =
        TPreviewLink::PreviewTextOfReading(r.ReadingValid, r.Mass, m_options.GetKgUnitName());
    // An invalid reading does not reach the scale object, so this step leaves its weight as it
    // was.
    if (r.ReadingValid)
        if (TScale *s = m_options.ScaleObject(i))
            s->UpdateWeight(r.Mass);

    // Taken once, so the control module and the terminals get the same time for one invalid
    // reading. Valid readings send 0 instead.
    const qint64 now = GetMsSinceStart();
    const QString massText = r.ReadingValid ? FormatFloatRegional(r.Mass) : kNoMassText;
    const TDadeCard &card = *m_options.DadeCard;
    if (card.Active && ControlModuleTakesReadings(card.ProgramCode)) {
        Q_EMIT ControlModuleReading(r.ReadingValid, massText, r.ReadingValid ? 0 : now);
        if (!r.ReadingValid)
            Q_EMIT RemoteControlWeight(kNoMass);
    }
    // Unless at least one active terminal has a non-zero TerminalKind, no terminal signal is sent
    // at all.
    bool anyTerminal = false;
    for (const auto &t : m_options.Terminals)
        anyTerminal = anyTerminal || (t->Config->Active && t->Config->TerminalKind != 0);
    if (anyTerminal)
        for (int t = 0; t < int(m_options.Terminals.size()); ++t) {
            const TTerminalConfig &c = *m_options.Terminals[size_t(t)]->Config;
            if (c.Active && c.Scl_Nbr == i)
                Q_EMIT TerminalReading(t, r.ReadingValid, massText, r.ReadingValid ? 0 : now);
        }
}

void TReadingDistributor::ToRemoteLink(const TScaleReading &r)
{
    TScale *s = m_options.ScaleObject(r.ScaleIndex());
    if (!s || !s->RemoteConn)
        return;
    TScaleForProtect &protect = m_options.ScaleProtect->Scales[size_t(r.ScaleIndex())];
    // Received readings update the inputs on a client; local readings are sent out by a server.
    // Other combinations do nothing.
    if (r.FromRemote && s->RemoteConn->IsClient) {
        // One slot per status character. A character that is not a digit is that
        // slot's fault alone: the slot keeps its value and the rest of the reading
        // still reaches the displays, the windows and the status line.
        for (int j = 0; j < kProtectSlots; ++j) {
            if (!protect.Inputs[size_t(j)].InS)
                continue;
            const QChar c = j + 1 < r.InputStatus.size() ? r.InputStatus[j + 1] : QChar();
            // isDigit() also accepts digits of other scripts. The second test leaves only '0' to
            // '9', so the subtraction below gives 0..9.
            if (!c.isDigit() || c.unicode() > '9') {
                ++m_rejectedStatus;
                // One time stamp serves all scales and slots, so at most one warning a second is
                // logged, while m_rejectedStatus counts every refusal.
                if (GetMsSinceStart() - m_lastStatusLog >= 1000) {
                    qCWarning(lcDistributor) << "scale" << r.ScaleNo << "remote input status" << r.InputStatus
                                             << "has no digit for slot" << j;
                    m_lastStatusLog = GetMsSinceStart();
                }
                continue;
            }
            protect.Inputs[size_t(j)].State = c.unicode() - '0';
        }
    } else if (!r.FromRemote && s->RemoteConn->IsServer) {
        QString status;
        for (int j = 0; j < kProtectSlots; ++j)
            status += QString::number(std::clamp(protect.Inputs[size_t(j)].State, 0, 9));
        status += QStringLiteral("00000000");
        s->RemoteConn->SendWeight(r.MassText(), r.ReadingValid, status);
    }
}

void TReadingDistributor::ToWeighingWindows(const TScaleReading &r)
{
    if (CurrentScaleNo(m_options) != r.ScaleNo)
        return;
    // Updated even when no weighing window is open.
    m_options.SetCurrentMass(r.ReadingValid ? r.Mass : kNoMass);
    const QString label = r.ReadingValid ? m_options.FormatMassWithUnit(-1, r.Mass) + QLatin1Char(' ') : QString();
    auto serve = [&](TLiveMassWindow *w) {
        if (r.ReadingValid)
            w->ShowLiveMass(r.ScaleNo, r.Mass, label);
        else
            w->ShowNoLiveMass(r.ScaleNo);
    };
    // Serving the train window does not end the step; the first open window of the list is served
    // as well.
    if (m_trainWindow && m_trainWindow->IsLiveMassWindowOpen())
        serve(m_trainWindow);
    for (TLiveMassWindow *w : m_windows)
        if (w->IsLiveMassWindowOpen()) {
            serve(w);
            break;
        }
}

void TReadingDistributor::ShowScaleStatus(int ScaleNo, const QString &Text, int Kind)
{
    const bool current = CurrentScaleNo(m_options) == ScaleNo;
    for (TLiveMassWindow *w : m_windows)
        if (w->IsLiveMassWindowOpen()) {
            // Only the first open window is asked. If scale 2 reports while scale 1 is current,
            // and that window does not take every scale, the text is dropped, not offered to the
            // next window.
            if (current || w->TakesEveryScale())
                w->ShowScaleStatus(ScaleNo, Text, Kind);
            return;
        }
}
