/*
 * Runs the main window's periodic work: stepping the control module's outputs, refreshing the
 * connection and paper notices, closing the scale ports after a delay and starting the daily
 * export. StartAfterShow sets the recurring work going. The handlers stop their own timer first,
 * and the recurring ones start it again only while the options still call for it. The output step
 * itself is a plain function over TControlModuleOutputs, which the timer fills from the card and
 * partly copies back.
 */
#include "shell/MainTimers.h"

#include <QLabel>
#include <QLoggingCategory>

#include "core/vykPlatform.h"
#include "core/vykResources.h"
#include "devices/vykDadeCard.h"
#include "devices/vykDadeLCD.h"
#include "scale/Scale.h"
#include "shell/StatusPanels.h"
#include "shell/vykWeightClasses.h"

namespace {
Q_LOGGING_CATEGORY(lcTimers, "vyk.shell.timers")

// Light-module programs whose modules the station drives over their own link.
bool IsLinkedLightProgram(int soft) { return soft == 0 || soft == 1 || soft == 6 || soft == 7; }

// Replaces bits 0 to 3 and keeps bits 4 to 7: 0xA0 with b0 and b2 set becomes 0xA5.
void SetLow4(quint8 &byte, bool b0, bool b1, bool b2, bool b3)
{
    byte = quint8((byte & 0xF0) | (b0 ? 1 : 0) | (b1 ? 2 : 0) | (b2 ? 4 : 0) | (b3 ? 8 : 0));
}
} // namespace

// Each step picks the outputs for the current state before changing the state, so a new state
// shows in the outputs one step later. This function moves only to states 0 and 4; states 1 to 3
// must be set from outside.
void AdvanceControlModuleOutputs(TControlModuleOutputs &M, int Program, qint64 Now)
{
    quint8 out = M.OutputByte;
    if (Program == 1) {
        // Bits 2 and 3 are passed back unchanged: 0x0C with only StepFlags[1] set gives 0x0D.
        SetLow4(out, M.StepFlags[1] || M.StepFlags[3], M.StepFlags[2] || M.StepFlags[4], (out & 4) != 0, (out & 8) != 0);
    } else if (Program == 7 || Program == 11) {
        switch (M.LightState) {
        case 0:
            if (M.Weight < 400)
                SetLow4(out, true, true, false, false);
            else
                SetLow4(out, false, false, false, false);
            break;
        case 1:
            SetLow4(out, false, false, false, false);
            if (M.Weight <= 60)
                M.LightState = 0;
            break;
        case 2:
            // Reader 2 gives the low bits 0x7 and reader 3 gives 0xB. With another reader the
            // outputs stay as they were.
            if (M.LastCardReader == 2)
                SetLow4(out, true, true, true, false);
            else if (M.LastCardReader == 3)
                SetLow4(out, true, true, false, true);
            if (M.Weight < 400) {
                M.LightState = 4;
                M.LastCardReader = 0;
            }
            break;
        case 3:
            SetLow4(out, true, true, true, true);
            if (M.Weight < 200) {
                // Stamped for the wait in state 4: after leaving at 10000, a step at 16000 still
                // waits and one at 16001 returns to state 0.
                M.LeftAtMs = Now;
                M.LightState = 4;
                M.LastCardReader = 0;
            }
            break;
        case 4:
            SetLow4(out, false, false, false, false);
            if (Now - M.LeftAtMs > 6000)
                M.LightState = 0;
            break;
        default:
            break;
        }
    }
    M.OutputByte = out;
    if (Program == 8) {
        M.ProgramFrameDue = true;
    } else if (Program == 1 || Program == 7) {
        // The output byte sits at index 6 of the eight bytes. Program 11 shares the states of
        // program 7 but builds no command here.
        M.PendingCommand = QByteArray("\x34\x10\x05\xFF\x08\x02", 6) + char(out) + QByteArray(1, '\0');
        M.ProgramFrameDue = true;
    }
}

TMainTimers::TMainTimers(TWeightOpt &Options, TScaleStatusPanel *Panel, QObject *Parent)
    : QObject(Parent), m_options(Options), m_panel(Panel)
{
    TimerUpdateInfo.setObjectName(QStringLiteral("TimerUpdateInfo"));
    TimerUpdateInfo.setInterval(TimerUpdateInfoInterval);
    TimerUpdateInfoDade.setObjectName(QStringLiteral("TimerUpdateInfoDade"));
    TimerUpdateInfoDade.setInterval(TimerUpdateInfoDadeInterval);
    TimerClosePort.setObjectName(QStringLiteral("TimerClosePort"));
    TimerClosePort.setInterval(TimerClosePortInterval);
    TimerClosePort.setSingleShot(true);
    TimerExport.setObjectName(QStringLiteral("TimerExport"));
    TimerExport.setInterval(TimerExportDesignInterval);
    connect(&TimerUpdateInfo, &QTimer::timeout, this, &TMainTimers::TimerUpdateInfoTimer);
    connect(&TimerUpdateInfoDade, &QTimer::timeout, this, &TMainTimers::TimerUpdateInfoDadeTimer);
    connect(&TimerClosePort, &QTimer::timeout, this, &TMainTimers::TimerClosePortTimer);
    connect(&TimerExport, &QTimer::timeout, this, &TMainTimers::TimerExportTimer);

    TerminalLinkAlive = [this](int t) { return m_options.Terminals[size_t(t)]->IsConnected(); };
    // The terminal's printer state as its last answer reported it.
    TerminalHasPaper = [this](int t) { return m_options.Terminals[size_t(t)]->HasPaper(); };
    TerminalPaperLow = [this](int t) { return m_options.Terminals[size_t(t)]->IsPaperLow(); };
    // Light modules are numbered from 1 in this hook, while the terminal hooks above take an index
    // from 0.
    LightModuleLinkAlive = [this](int m) { return m_options.TrafficLights[size_t(m - 1)]->IsConnected(); };
    // Stands still until the owner supplies a real clock, and the wait in state 4 depends on that
    // clock advancing.
    MsSinceStart = [] { return qint64(0); };
    Now = [] { return QDateTime::currentDateTime(); };
}

TMainTimers::~TMainTimers() { StopAll(); }

void TMainTimers::StartAfterShow()
{
    TimerUpdateInfoDade.start();
    TimerUpdateInfo.start();
    // Called directly so that the first export check happens at once; it also replaces the design
    // interval and decides whether the timer runs at all.
    TimerExportTimer();
}

void TMainTimers::StopAll()
{
    TimerUpdateInfo.stop();
    TimerUpdateInfoDade.stop();
    TimerClosePort.stop();
    TimerExport.stop();
}

void TMainTimers::ScheduleClosePort()
{
    if (m_options.MustKeepDevicesOpen() || m_options.ConnAtStart)
        return;
    // Starting a timer that is already running begins its interval again, so repeated calls put
    // off the closing.
    TimerClosePort.start();
}

void TMainTimers::TimerUpdateInfoDadeTimer()
{
    // With an inactive card the handler returns before the restart, so the steps cease until
    // StartAfterShow is called again.
    TimerUpdateInfoDade.stop();
    TDadeCard &card = *m_options.DadeCard;
    if (!card.Active)
        return;
    // The step works on the module's own state: its outputs and inputs as last
    // read, its weight, the light state the card reads and weighings move on, the
    // reader of the last card and the step flags of program 1.
    TControlModuleOutputs &m = ControlModule;
    m.OutputByte = card.OutputByte;
    m.InputByte = 0;
    // Packs the inputs into bits: inputs 0 and 2 give 0x05.
    for (size_t i = 0; i < card.Inputs.size(); ++i)
        if (card.Inputs[i])
            m.InputByte = quint8(m.InputByte | (1u << i));
    m.Weight = card.WeightValue;
    m.LightState = card.LightState;
    m.LastCardReader = card.LastCardReader;
    // The card counts its flags from 0 and the step from 1.
    for (size_t i = 0; i < card.StepFlags.size(); ++i)
        m.StepFlags[i + 1] = card.StepFlags[i];
    // ControlModule outlives the step, and AdvanceControlModuleOutputs only ever raises these
    // requests, so old ones must be cleared first.
    m.ProgramFrameDue = false;
    m.PendingCommand.clear();
    AdvanceControlModuleOutputs(m, card.ProgramCode, MsSinceStart());
    card.LightState = m.LightState;
    card.LastCardReader = m.LastCardReader;
    // The lamps show the outputs as last read from the module, not the byte just computed.
    if (m_panel && m_panel->LampPanel->isVisible())
        m_panel->SetLamps(m.InputByte, card.OutputByte);
    if (!m.PendingCommand.isEmpty()) {
        // The module sends the command with its checksum on its next step.
        card.PendingCommand = TDadeCard::OutputCommandFrame(m.OutputByte);
        card.PlainPending = true;
        Q_EMIT ControlModuleCommand(m.PendingCommand);
    }
    // Only raised, never cleared, so a request already standing on the card is kept.
    if (m.ProgramFrameDue)
        card.ProgramFrameDue = true;
    TimerUpdateInfoDade.start();
}

void TMainTimers::TimerUpdateInfoTimer()
{
    TimerUpdateInfo.stop();
    QString lcdText = strtxtNoConnectionWithLCD;
    bool lcdShown = false;
    for (int t = 0; t < int(m_options.Terminals.size()); ++t)
        if (m_options.Terminals[size_t(t)]->Config->Active && !TerminalLinkAlive(t))
            lcdShown = true;
    lcdShown = lcdShown && !OptionsDialogOpen;
    // Paper is checked only when no link notice is due. The first terminal with a paper problem
    // supplies the text, and an empty printer comes before a low one.
    if (!lcdShown && !OptionsDialogOpen) {
        for (int t = 0; t < int(m_options.Terminals.size()) && !lcdShown; ++t) {
            const TTerminalConfig &c = *m_options.Terminals[size_t(t)]->Config;
            if (!c.Active || !c.LCD_IsPrinterPaperActive)
                continue;
            if (!TerminalHasPaper(t)) {
                lcdText = QStringLiteral("BRAK PAPIERU W DRUKARCE");
                lcdShown = true;
            } else if (TerminalPaperLow(t)) {
                lcdText = QStringLiteral("KOŃCZY SIĘ PAPIER W DRUKARCE");
                lcdShown = true;
            }
        }
    }
    bool trfShown = false;
    bool lightInUse = false;
    for (int m = 0; m < int(m_options.TrafficLights.size()); ++m) {
        const TTrafficLight &l = *m_options.TrafficLights[size_t(m)];
        if (!l.Active || !IsLinkedLightProgram(l.SoftType))
            continue;
        lightInUse = true;
        if (!LightModuleLinkAlive(m + 1))
            trfShown = true;
    }
    trfShown = trfShown && !OptionsDialogOpen;
    if (m_panel) {
        m_panel->LblTimerInfo->setText(lcdText);
        m_panel->PnlInfoLCD->setVisible(lcdShown);
        m_panel->LblInfoTrf->setText(strtxtNoConnectWithTrfLgt);
        m_panel->PnlInfoTrf->setVisible(trfShown);
    }
    // Decides whether polling goes on. An open options dialog hides the notices but does not stop
    // the timer, so they can return once it closes.
    bool inUse = lightInUse || m_options.RemoteCtrl->Active || m_options.DadeCard->Active;
    for (const auto &t : m_options.Terminals)
        inUse = inUse || t->Config->Active;
    for (const auto &r : m_options.AccessReaders)
        inUse = inUse || r->Active;
    if (m_options.DadeCard->ProgramCode == 13 && m_options.TrafficLight0->Active)
        inUse = true;
    if (inUse)
        TimerUpdateInfo.start();
}

void TMainTimers::TimerClosePortTimer()
{
    TimerClosePort.stop();
    for (auto &s : m_options.ScaleObjects)
        s->Disconnect();
}

void TMainTimers::TimerExportTimer()
{
    if (Destroying)
        return;
    TimerExport.stop();
    // Puts back the normal interval, which a previous export may have changed.
    TimerExport.setInterval(TimerExportInterval);
    const TWeightOpt &o = m_options;
    if (o.ExportDailyActive && o.ExportDailyEnabled && !o.ExportDailyFolderPath.isEmpty()) {
        const QDateTime now = Now();
        const QTime at = DelphiToQDateTime(o.ExportDailyTime).time();
        // Only hour and minute are compared: a time of 14:30 matches from 14:30:00 to 14:30:59. If
        // no check falls within that minute, the day's export is not made.
        if (now.time().hour() == at.hour() && now.time().minute() == at.minute()) {
            short level = 99;
            int userId = 0;
            bool ownOnly = false;
            if (CurrentUser)
                CurrentUser(level, userId, ownOnly);
            TDailyExportRequest r;
            r.FileName = TMaintenance::DailyExportFileName(o.ExportDailyFolderPath, now);
            r.UserId = TMaintenance::DailyExportUserFilter(level, userId, ownOnly);
            r.CompanyId = o.CmpId;
            r.From = QDateTime(now.date(), QTime(0, 0));
            r.To = QDateTime(now.date(), QTime(23, 59, 59, 999));
            // Qt does not support exceptions leaving a slot, and one passing through here would
            // also skip the restart of the timer below.
            try {
                if (ExportReportToExcel)
                    ExportReportToExcel(r);
            } catch (const std::exception &e) {
                qCWarning(lcTimers) << "daily export failed:" << e.what();
            }
            // Applies after a failed export as well, so a failure is not retried at the normal
            // pace.
            TimerExport.setInterval(TimerExportAfterRunInterval);
        }
    }
    // An empty folder path prevents the export but not the checks, so a path set later is picked
    // up.
    if (o.ExportDailyActive && o.ExportDailyEnabled)
        TimerExport.start();
}
