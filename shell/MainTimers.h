#pragma once
// The main window's periodic work, each on a timer of its own: the control
// module's steady output frames and lamps, the yard warnings (terminals and light
// modules), the one-shot close of the scale links after a weighing and the daily
// spreadsheet export. Every handler stops its timer first and starts it again at
// its end when it is to go on. The timers run from the first show to shut-down.

#include <QByteArray>
#include <QDateTime>
#include <QObject>
#include <QString>
#include <QTimer>

#include <array>
#include <functional>

#include "shell/Maintenance.h"

class TWeightOpt;
class TScaleStatusPanel;

// The control module's own light sequence of programs 7 and 11 and the step
// flags of program 1, as the 300 ms timer drives the four low outputs.
struct TControlModuleOutputs
{
    quint8 OutputByte = 0;     // the module's present outputs
    quint8 InputByte = 0;      // its inputs (for the lamps)
    int Weight = 0;            // the module's integer weight
    int LightState = 0;        // 0..4
    int LastCardReader = 0;    // reader of the last card, 0 none
    qint64 LeftAtMs = 0;       // when state 3 ended
    std::array<bool, 5> StepFlags{}; // program 1: flags 1..4 (index 1..4)
    bool ProgramFrameDue = false;
    QByteArray PendingCommand; // without the checksum the module adds
};

// One step of the 300 ms timer for a program; Now in milliseconds since start.
void AdvanceControlModuleOutputs(TControlModuleOutputs &M, int Program, qint64 Now);

class TMainTimers : public QObject
{
    Q_OBJECT
public:
    static constexpr int TimerUpdateInfoInterval = 300;
    static constexpr int TimerUpdateInfoDadeInterval = 300;
    static constexpr int TimerClosePortInterval = 500;
    static constexpr int TimerExportDesignInterval = 55000;
    static constexpr int TimerExportInterval = 45000;
    static constexpr int TimerExportAfterRunInterval = 61000;

    TMainTimers(TWeightOpt &Options, TScaleStatusPanel *Panel, QObject *Parent = nullptr);
    ~TMainTimers() override;

    QTimer TimerUpdateInfo;
    QTimer TimerUpdateInfoDade;
    QTimer TimerClosePort;
    QTimer TimerExport;

    // First show and after the options dialog: the two info timers start and the
    // export handler runs once.
    void StartAfterShow();
    // Shut-down: every timer stops.
    void StopAll();
    // After a weighing, service weighing or taring window closed: the scales' links
    // are closed 500 ms later unless the station keeps them open.
    void ScheduleClosePort();

    void TimerUpdateInfoTimer();
    void TimerUpdateInfoDadeTimer();
    void TimerClosePortTimer();
    void TimerExportTimer();

    bool OptionsDialogOpen = false;
    bool Destroying = false;
    TControlModuleOutputs ControlModule;

    // What the timers ask of devices and the session that the options do not hold.
    std::function<bool(int Terminal)> TerminalLinkAlive;  // default: IsConnected
    std::function<bool(int Terminal)> TerminalHasPaper;   // default: true
    std::function<bool(int Terminal)> TerminalPaperLow;   // default: false
    std::function<bool(int Module)> LightModuleLinkAlive; // modules 1..3; default: IsConnected
    std::function<qint64()> MsSinceStart;
    std::function<QDateTime()> Now;
    // The current user: level, id and whether the own-weighings-only right is held.
    std::function<void(short &Level, int &UserId, bool &OwnWeighingsOnly)> CurrentUser;
    std::function<int(const TDailyExportRequest &)> ExportReportToExcel;

Q_SIGNALS:
    // The control module's next frame (programs 1 and 7).
    void ControlModuleCommand(const QByteArray &Command);

private:
    TWeightOpt &m_options;
    TScaleStatusPanel *m_panel = nullptr;
};
