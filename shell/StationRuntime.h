#pragma once
// The live side of the station as the main window runs it: the reading
// distributor, the scale host, the remote-scale registration, the preview link,
// the periodic timers and the status panel, wired to each other once. The main
// window makes one after the station options are loaded, places Panel() in its
// layout, calls Open() at its first show (and after the options dialog) and
// Close() when it shuts down; everything else happens on readings and timers.

#include <QObject>

#include <memory>

class QDialog;
class TDbConnection;
class TMainTimers;
class TPreviewLink;
class TReadingDistributor;
class TRemoteScaleRegistration;
class TScaleStatusPanel;
class TStationScaleHost;
class TWeightOpt;
class TYardDevices;

class TStationRuntime : public QObject
{
    Q_OBJECT
public:
    // Connection: the station database (none: no remote-scale registration).
    TStationRuntime(TWeightOpt &Options, TDbConnection *Connection, QObject *Parent = nullptr);
    ~TStationRuntime() override;

    // First show and after the options dialog: remote scales registered, the
    // scale side opened when the station connects at start (ConnAtStart) or
    // OpenScalesNow is set, the terminal side started, the timers running.
    void Open(bool OpenScalesNow = false);
    // Shut-down: timers stopped, then the scale side, the outer displays, the
    // terminal side and the scale protection closed, in this order; the host is
    // taken out so no late port event reaches a window being destroyed.
    void Close();
    bool IsOpen() const { return m_open; }

    // The same work step by step, for a window that runs its own order.
    void RegisterRemoteScaleServers();
    void StartKeepConnection();
    void StopKeepConnection();
    void OpenScalesAtStart(); // only when the station connects at start
    void ResetTerminalsAndLights();
    void StartInfoTimers();
    void StopInfoTimers();
    void RunDailyExportOnce();
    // The shut-down order of the devices: scale side, outer displays, terminal
    // side, scale protection.
    void CloseDevices();

    TReadingDistributor &Distributor() { return *m_distributor; }
    TStationScaleHost &Host() { return *m_host; }
    TPreviewLink &Preview() { return *m_preview; }
    TMainTimers &Timers() { return *m_timers; }
    TScaleStatusPanel *Panel() { return m_panel; }
    TRemoteScaleRegistration *Registration() { return m_registration.get(); }
    // The light and barrier control, the alarm sound and the device events.
    TYardDevices &Yard() { return *m_yard; }

    // The closing window's time for the devices' last frames.
    static constexpr int ClosingWindowMs = 1500;
    // Shows the closing window modally for ClosingWindowMs (the devices keep
    // being served by its event loop).
    static void ShowClosingWindow(int Ms = ClosingWindowMs);

private:
    TWeightOpt &m_options;
    std::unique_ptr<TReadingDistributor> m_distributor;
    std::unique_ptr<TStationScaleHost> m_host;
    std::unique_ptr<TRemoteScaleRegistration> m_registration;
    std::unique_ptr<TPreviewLink> m_preview;
    TScaleStatusPanel *m_panel = nullptr; // owned until the window adopts it
    std::unique_ptr<TMainTimers> m_timers;
    std::unique_ptr<TYardDevices> m_yard; // after the distributor: it goes first
    bool m_open = false;
};
