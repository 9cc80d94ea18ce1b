/*
 * Builds the parts that serve the scales and wires them once: readings go from the distributor to
 * the status panel, link problems from the scale host to the panel, and light requests from the
 * host to the yard devices. Open() and Close() then switch this fixed wiring on and off and may
 * alternate. The parts share the station options by reference, so the options must outlive this
 * object.
 */
#include "shell/StationRuntime.h"

#include <QDialog>
#include <QLabel>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

#include "core/vykResources.h"
#include "shell/MainTimers.h"
#include "shell/PreviewLink.h"
#include "shell/ReadingDistributor.h"
#include "shell/RemoteScaleRegistration.h"
#include "shell/StationScaleHost.h"
#include "shell/StatusPanels.h"
#include "shell/YardDevices.h"
#include "shell/vykWeightClasses.h"

TStationRuntime::TStationRuntime(TWeightOpt &Options, TDbConnection *Connection, QObject *Parent)
    : QObject(Parent), m_options(Options)
{
    m_distributor = std::make_unique<TReadingDistributor>(Options);
    m_host = std::make_unique<TStationScaleHost>(Options, *m_distributor);
    if (Connection)
        m_registration = std::make_unique<TRemoteScaleRegistration>(Options, Connection);
    m_preview = std::make_unique<TPreviewLink>();
    // The texts are read from the options at each call, so a changed text is picked up without
    // wiring the link again.
    m_preview->SetTextSource([this] {
        TPreviewLink::TPreviewTexts t;
        for (size_t i = 0; i < t.size(); ++i)
            t[i] = m_options.PreviewTexts[i];
        return t;
    });
    m_panel = new TScaleStatusPanel();
    m_timers = std::make_unique<TMainTimers>(Options, m_panel);
    m_timers->MsSinceStart = [this] { return m_distributor->GetMsSinceStart(); };

    for (int i = 0; i < TWeightOpt::ScaleCount; ++i)
        m_panel->SetScaleInUse(i + 1, m_options.Scales[size_t(i)]->IsActiveOrRemote());
    // The panel is the context object, so the connection ends with it. An invalid reading reaches
    // it with an empty mass text instead of a formatted number.
    connect(m_distributor.get(), &TReadingDistributor::ReadingDistributed, m_panel,
            [this](const TScaleReading &r) {
                m_panel->TakeReading(r, r.ReadingValid ? m_options.FormatMassWithUnit(-1, r.Mass) : QString());
            });
    connect(m_host.get(), &TStationScaleHost::LinkProblem, m_panel, &TScaleStatusPanel::ShowLinkProblem);
    connect(m_host.get(), &TStationScaleHost::LinkRestored, m_panel, &TScaleStatusPanel::ClearLinkProblem);
    m_distributor->BindRemoteLinks();
    m_yard = std::make_unique<TYardDevices>(Options, m_distributor.get());
    m_yard->OnScaleProtectPanel = [this](const QString &Text, bool Visible) {
        m_panel->LblInfo->setText(Text);
        m_panel->PnlInfoDade->setVisible(Visible);
    };
    // These callbacks use m_yard without a check, so it has to exist before the host can be
    // called.
    m_host->OnWeighingFinished = [this](int ScaleIndex, int Kind, int DelaySeconds, int WeighingId) {
        m_yard->Lights.SignalWeighingFinished(ScaleIndex, Kind, DelaySeconds, WeighingId);
    };
    m_host->OnResetScaleLights = [this](int ScaleIndex) { m_yard->Lights.ResetScaleLights(ScaleIndex); };
    m_host->OnIndicatorOutputs = [this](int Module, const std::array<bool, 6> &States) {
        m_yard->ApplyIndicatorOutputs(Module, States);
    };
    // A hook that is already set is kept. The default captures nothing, so it stays callable from
    // the options after this object is gone.
    if (!m_options.DeviceHooks.ShowClosingWindow)
        m_options.DeviceHooks.ShowClosingWindow = [] { ShowClosingWindow(); };
    m_host->Install();
}

TStationRuntime::~TStationRuntime()
{
    Close();
    // Close() returns early on a runtime that was never opened, although the constructor has
    // already installed the host; this call takes it out in that case.
    m_host->Uninstall();
    // The panel belongs to the window once placed there; an unplaced one is ours.
    if (m_panel && !m_panel->parent())
        delete m_panel;
}

void TStationRuntime::RegisterRemoteScaleServers()
{
    if (m_registration)
        m_registration->RegisterRemoteScaleServers();
}

void TStationRuntime::StartKeepConnection()
{
    if (m_registration) {
        m_registration->Destroying = false;
        m_registration->TimerKeepConnectWithDB()->start();
    }
}

void TStationRuntime::StopKeepConnection()
{
    if (m_registration)
        m_registration->TimerKeepConnectWithDB()->stop();
}

void TStationRuntime::OpenScalesAtStart()
{
    if (m_options.ConnAtStart)
        m_options.OpenScales();
}

void TStationRuntime::ResetTerminalsAndLights() { m_options.ResetTerminalsAndLights(); }

void TStationRuntime::StartInfoTimers()
{
    m_timers->Destroying = false;
    m_timers->TimerUpdateInfoDade.start();
    m_timers->TimerUpdateInfo.start();
}

void TStationRuntime::StopInfoTimers()
{
    m_timers->TimerUpdateInfoDade.stop();
    m_timers->TimerUpdateInfo.stop();
}

void TStationRuntime::RunDailyExportOnce() { m_timers->TimerExportTimer(); }

void TStationRuntime::CloseDevices()
{
    m_options.CloseScales();
    m_options.CloseOuterDisplays();
    m_options.CloseTerminals();
    m_options.CloseScaleProtection();
}

void TStationRuntime::Open(bool OpenScalesNow)
{
    // Close() took the host out, so a reopened runtime has to install it again; at the first
    // Open() this repeats the constructor's call.
    m_host->Install();
    // The device kinds may have changed in the options dialog.
    m_yard->BindDeviceEvents();
    RegisterRemoteScaleServers();
    StartKeepConnection();
    if (OpenScalesNow)
        m_options.OpenScales();
    else
        OpenScalesAtStart();
    ResetTerminalsAndLights();
    StartInfoTimers();
    RunDailyExportOnce();
    m_preview->StartTimer();
    m_open = true;
}

void TStationRuntime::Close()
{
    if (!m_open)
        return;
    // Cleared before the work starts, so a second Close() arriving while the devices close returns
    // at once.
    m_open = false;
    // Raised before the timers stop and dropped again at the end, so the same timers object can
    // serve the next Open().
    m_timers->Destroying = true;
    m_timers->StopAll();
    m_preview->StopTimer();
    if (m_registration)
        m_registration->Destroying = true;
    StopKeepConnection();
    CloseDevices();
    // Comes after CloseDevices(), so that calls made by the scale side while it closes still find
    // a host.
    m_host->Uninstall();
    m_timers->Destroying = false;
    if (m_registration)
        m_registration->Destroying = false;
}

void TStationRuntime::ShowClosingWindow(int Ms)
{
    QDialog box;
    box.setObjectName(QStringLiteral("FormCloseConnMod"));
    // The caption the terminal programs' operators know; it has no translations.
    const QString text = QStringLiteral("ZAMYKANIE POŁĄCZENIA Z TERMINALAMI");
    box.setWindowTitle(text);
    auto *layout = new QVBoxLayout(&box);
    layout->addWidget(new QLabel(text, &box));
    // With the box as context, the shot is dropped if the box is closed earlier; otherwise
    // accept() ends exec() after Ms, 1500 by default.
    QTimer::singleShot(Ms, &box, &QDialog::accept);
    box.exec();
}
