// The main window's timers and panels: the control module's output sequence of
// programs 1, 7 and 11, the yard warnings, the one-shot close of the scale links,
// the daily export once in its minute and its user filter, the status bar widths
// and the big buttons' looks.

#include <gtest/gtest.h>

#include <QLabel>
#include <QTemporaryDir>

#include "core/vykResources.h"
#include "scale/Scale.h"
#include "scale/ScaleTrans.h"
#include "shell/MainTimers.h"
#include "shell/StatusPanels.h"
#include "shell/support/OptionsFixture.h"

using namespace vyktest;

namespace {

// Drives the control module's light sequence, the main window's timer handlers and the status bar
// helpers by calling them directly, so no test waits for a real timer to fire. Time comes in as a
// millisecond argument or through the replaceable Now callback. The Timers fixture joins one
// options object, one status panel and one TMainTimers, and its tests change options or callbacks,
// run a handler and then read the panel, the timer's state and its interval. The remaining tests
// compare plain functions with tables of expected results.
TEST(ControlModuleOutputs, ProgramSevenLightSequence)
{
    TControlModuleOutputs m;
    m.OutputByte = 0xA0; // the high bits are not the timer's
    m.LightState = 3;
    m.Weight = 150;
    // At 150 the loaded state 3 is left: this pass still switches on all four low outputs, 0xA0 |
    // 0x0F = 0xAF, and records the time at which state 4 began.
    AdvanceControlModuleOutputs(m, 7, 1000);
    EXPECT_EQ(m.OutputByte, 0xAF);
    EXPECT_EQ(m.LightState, 4);
    EXPECT_EQ(m.LeftAtMs, 1000);
    // The length is given because the literal ends in a zero byte, which the constructor without a
    // length would take as the end of the text.
    EXPECT_EQ(m.PendingCommand, QByteArray("\x34\x10\x05\xFF\x08\x02\xAF\x00", 8));
    m.Weight = 0;
    // 6900 - 1000 = 5900 ms in state 4: the low outputs are already off, but the state holds.
    AdvanceControlModuleOutputs(m, 7, 6900);
    EXPECT_EQ(m.OutputByte, 0xA0);
    EXPECT_EQ(m.LightState, 4); // not yet six seconds
    // 7001 - 1000 = 6001 ms, so the wait is over and the sequence returns to state 0.
    AdvanceControlModuleOutputs(m, 7, 7001);
    EXPECT_EQ(m.LightState, 0);
    AdvanceControlModuleOutputs(m, 7, 7300);
    EXPECT_EQ(m.OutputByte, 0xA3); // empty scale: outputs 1 and 2
}

TEST(ControlModuleOutputs, StatesAsATable)
{
    struct Case
    {
        const char *name;
        int program, state, weight, reader;
        // The output of the pass that starts in the given state, even when that pass also moves on
        // to another state.
        quint8 out;
        int nextState;
    };
    // The pairs sit on the limits: 400 counts as loaded and 399 as empty in state 0, while state 1
    // is kept at 61 and left at 60. In state 2 reader 2 adds 0x04 and reader 3 adds 0x08 to the
    // base 0x03. The row "2 leaves" still shows 0x0B although the state becomes 4.
    const Case cases[] = {
        {"0 loaded", 7, 0, 400, 0, 0x00, 0},     {"0 empty", 11, 0, 399, 0, 0x03, 0},
        {"1 stays", 7, 1, 61, 0, 0x00, 1},       {"1 to 0", 7, 1, 60, 0, 0x00, 0},
        {"2 reader 2", 7, 2, 900, 2, 0x07, 2},   {"2 reader 3", 7, 2, 900, 3, 0x0B, 2},
        {"2 leaves", 7, 2, 399, 3, 0x0B, 4},     {"3 stays", 11, 3, 200, 0, 0x0F, 3},
        {"other program", 9, 3, 0, 0, 0x00, 3},
    };
    for (const Case &c : cases) {
        // A new object per row, so the output starts from its default and no state is left from
        // the row before.
        TControlModuleOutputs m;
        m.LightState = c.state;
        m.Weight = c.weight;
        m.LastCardReader = c.reader;
        AdvanceControlModuleOutputs(m, c.program, 0);
        EXPECT_EQ(m.OutputByte, c.out) << c.name;
        EXPECT_EQ(m.LightState, c.nextState) << c.name;
    }
}

TEST(ControlModuleOutputs, FramesByProgram)
{
    TControlModuleOutputs m;
    m.StepFlags[3] = true;
    AdvanceControlModuleOutputs(m, 1, 0);
    EXPECT_EQ(m.OutputByte, 0x01);
    EXPECT_EQ(m.PendingCommand.size(), 8);
    // Program 11 runs the same light states as program 7, but its result is read from the output
    // byte and no command is queued.
    TControlModuleOutputs e;
    e.LightState = 3;
    AdvanceControlModuleOutputs(e, 11, 0); // the state moves on, but no frame
    EXPECT_EQ(e.LightState, 4);
    EXPECT_TRUE(e.PendingCommand.isEmpty());
    EXPECT_FALSE(e.ProgramFrameDue);
    // Program 8 only raises the flag that a frame is due; it leaves the command itself empty.
    TControlModuleOutputs p8;
    AdvanceControlModuleOutputs(p8, 8, 0);
    EXPECT_TRUE(p8.ProgramFrameDue);
    EXPECT_TRUE(p8.PendingCommand.isEmpty());
}

class Timers : public ::testing::Test
{
protected:
    TWeightOpt &o() { return *f.Options; }
    OptionsFixture f;
    TScaleStatusPanel panel;
    // Declared last because its initializer uses both f and panel. Members are destroyed in
    // reverse, so the timers also go before the options and the panel they were given.
    TMainTimers timers{*f.Options, &panel};
};

TEST_F(Timers, ControlModuleTimerStopsWithTheModuleInactive)
{
    // The module is inactive in the fixture's options, so the handler leaves its timer off.
    timers.TimerUpdateInfoDadeTimer();
    EXPECT_FALSE(timers.TimerUpdateInfoDade.isActive());
    o().DadeCard->Active = true;
    o().DadeCard->ProgramCode = 7;
    QList<QByteArray> frames;
    // Connected before the handler runs, since the frame is emitted during that call.
    QObject::connect(&timers, &TMainTimers::ControlModuleCommand, [&](const QByteArray &b) { frames << b; });
    timers.TimerUpdateInfoDadeTimer();
    EXPECT_TRUE(timers.TimerUpdateInfoDade.isActive());
    EXPECT_EQ(timers.TimerUpdateInfoDade.interval(), 300);
    EXPECT_EQ(frames.size(), 1);
}

TEST_F(Timers, WarningsForTerminalsAndLightModules)
{
    // A reference into the live options, so later changes through t are seen by the next run of
    // the handler.
    auto &t = *o().Terminals[1]->Config;
    t.Active = true;
    o().TrafficLights[0]->Active = true;
    o().TrafficLights[0]->SoftType = 6;
    // No link callback is set yet, and that counts as no connection for the terminal and for the
    // light module.
    timers.TimerUpdateInfoTimer();
    // isHidden() reads the widget's own flag. isVisible() would be false in any case, because the
    // panel's window is never shown.
    EXPECT_FALSE(panel.PnlInfoLCD->isHidden());
    EXPECT_EQ(panel.LblTimerInfo->text(), strtxtNoConnectionWithLCD);
    EXPECT_FALSE(panel.PnlInfoTrf->isHidden());
    EXPECT_TRUE(timers.TimerUpdateInfo.isActive());

    // With the options dialog open neither is shown.
    timers.OptionsDialogOpen = true;
    timers.TimerUpdateInfoTimer();
    EXPECT_TRUE(panel.PnlInfoLCD->isHidden());
    EXPECT_TRUE(panel.PnlInfoTrf->isHidden());

    // A live terminal whose printer has no paper, then one with little paper.
    timers.OptionsDialogOpen = false;
    timers.TerminalLinkAlive = [](int) { return true; };
    timers.LightModuleLinkAlive = [](int) { return true; };
    t.LCD_IsPrinterPaperActive = true;
    bool paper = false;
    // Captures paper by reference, so setting it to true below changes the answer without
    // installing a new callback.
    timers.TerminalHasPaper = [&](int) { return paper; };
    // Reports little paper during both runs, so the first text proves that missing paper takes
    // precedence over low paper.
    timers.TerminalPaperLow = [](int) { return true; };
    timers.TimerUpdateInfoTimer();
    EXPECT_EQ(panel.LblTimerInfo->text(), QStringLiteral("BRAK PAPIERU W DRUKARCE"));
    EXPECT_FALSE(panel.PnlInfoLCD->isHidden());
    paper = true;
    timers.TimerUpdateInfoTimer();
    EXPECT_EQ(panel.LblTimerInfo->text(), QStringLiteral("KOŃCZY SIĘ PAPIER W DRUKARCE"));
    // The light module's link now answers as alive, so its warning is gone while the paper warning
    // stays.
    EXPECT_TRUE(panel.PnlInfoTrf->isHidden());

    // Nothing in use: the timer stays off.
    t.Active = false;
    o().TrafficLights[0]->SoftType = 2; // a program the station does not drive
    timers.TimerUpdateInfoTimer();
    EXPECT_FALSE(timers.TimerUpdateInfo.isActive());
}

TEST_F(Timers, ClosePortOnlyWhenTheStationDoesNotKeepItsLinks)
{
    timers.ScheduleClosePort();
    EXPECT_TRUE(timers.TimerClosePort.isActive());
    EXPECT_TRUE(timers.TimerClosePort.isSingleShot());
    EXPECT_EQ(timers.TimerClosePort.interval(), 500);
    // Stopped by hand, otherwise the checks below would see the timer started by the first call.
    timers.TimerClosePort.stop();
    o().ConnAtStart = true;
    timers.ScheduleClosePort();
    EXPECT_FALSE(timers.TimerClosePort.isActive());
    // Cleared so that KeepDevicesOpen is tested alone: either option is enough to keep the links.
    o().ConnAtStart = false;
    o().KeepDevicesOpen = true;
    timers.ScheduleClosePort();
    EXPECT_FALSE(timers.TimerClosePort.isActive());
}

TEST_F(Timers, DailyExportRunsOnceInItsMinute)
{
    QTemporaryDir dir;
    o().ExportDailyActive = true;
    o().ExportDailyEnabled = true;
    o().ExportDailyFolderPath = dir.path();
    // Only the time of day matters: the date here is in January, and the export still runs on the
    // December days below.
    o().ExportDailyTime = QDateTimeToDelphi(QDateTime(QDate(2026, 1, 1), QTime(14, 30)));
    o().CmpId = 7;
    std::vector<TDailyExportRequest> exports;
    timers.ExportReportToExcel = [&](const TDailyExportRequest &r) {
        exports.push_back(r);
        return 1;
    };
    QDateTime now(QDate(2026, 12, 19), QTime(14, 29, 50));
    // Reads the local variable at each call, so moving now is all it takes to move the clock.
    timers.Now = [&] { return now; };
    timers.TimerExportTimer();
    EXPECT_TRUE(exports.empty());
    EXPECT_EQ(timers.TimerExport.interval(), 45000);
    // The ticks every 45 s: 14:30:35 falls in the minute, the next after 61 s does not.
    now = now.addSecs(45);
    timers.TimerExportTimer();
    ASSERT_EQ(exports.size(), 1u);
    // After an export the next tick must fall outside the minute. From 14:30:35 it comes at
    // 14:31:36; with 45 s an export at 14:30:05 would be followed by a second one at 14:30:50.
    EXPECT_EQ(timers.TimerExport.interval(), 61000);
    EXPECT_EQ(exports[0].CompanyId, 7);
    // With no CurrentUser callback set the export is not limited to one user, which 0 expresses.
    EXPECT_EQ(exports[0].UserId, 0);
    // The range is the whole calendar day of Now, up to its last millisecond, and so reaches past
    // the moment of the export.
    EXPECT_EQ(exports[0].From, QDateTime(QDate(2026, 12, 19), QTime(0, 0)));
    EXPECT_EQ(exports[0].To, QDateTime(QDate(2026, 12, 19), QTime(23, 59, 59, 999)));
    EXPECT_TRUE(exports[0].FileName.startsWith(dir.path()));
    now = now.addSecs(61);
    timers.TimerExportTimer();
    EXPECT_EQ(exports.size(), 1u);
    EXPECT_TRUE(timers.TimerExport.isActive());

    // An operator with the own-weighings right exports only his weighings.
    timers.CurrentUser = [](short &level, int &id, bool &own) {
        level = 2;
        id = 42;
        own = true;
    };
    // The same minute on the next day, which also shows that one export does not block the
    // following days.
    now = QDateTime(QDate(2026, 12, 20), QTime(14, 30, 1));
    timers.TimerExportTimer();
    ASSERT_EQ(exports.size(), 2u);
    EXPECT_EQ(exports[1].UserId, 42);

    // A failing export is swallowed and the timer goes on.
    timers.ExportReportToExcel = [](const TDailyExportRequest &) -> int { throw std::runtime_error("disk full"); };
    now = QDateTime(QDate(2026, 12, 21), QTime(14, 30, 1));
    timers.TimerExportTimer();
    EXPECT_TRUE(timers.TimerExport.isActive());

    // Switched off: the timer stops.
    o().ExportDailyActive = false;
    timers.TimerExportTimer();
    EXPECT_FALSE(timers.TimerExport.isActive());
}

TEST(StatusBar, PanelWidths)
{
    // Panel 1 takes what is left after 400 for panel 0 and 48 more: 1280 - 448 = 832 and 800 - 448
    // = 352.
    EXPECT_EQ(StatusBarPanelWidths(1280).Panel0, 400);
    EXPECT_EQ(StatusBarPanelWidths(1280).Panel1, 832);
    EXPECT_EQ(StatusBarPanelWidths(800).Panel1, 352);
}

TEST(BigButtons, LooksAndCaptionPlaces)
{
    // The odd width gives a half pixel when the caption is centred, and the offset of 100 and 50
    // must be added to the result: 100 + 60 = 160 and 50 + 40 = 90.
    const QRect shape(100, 50, 201, 100);
    const TBigButtonLook hover = BigButtonLook(shape, QSize(80, 21), true);
    EXPECT_EQ(hover.Fill, QColor(84, 152, 226));
    EXPECT_EQ(hover.Font, QColor(Qt::white));
    EXPECT_EQ(hover.FontPoints, 16);
    // (201 - 80) / 2 = 60.5 goes to 60; 100 / 2 - 21 / 2 = 50 - 10 (10.5 to the even 10).
    EXPECT_EQ(hover.CaptionPos, QPoint(160, 90));
    const TBigButtonLook normal = BigButtonLook(shape, QSize(80, 21), false);
    EXPECT_EQ(normal.Fill, QColor(Qt::white));
    EXPECT_EQ(normal.Font, QColor(Qt::gray));
    EXPECT_EQ(normal.FontPoints, 13);
    // (100 - 21) / 2 = 39.5 goes to 40.
    EXPECT_EQ(normal.CaptionPos, QPoint(160, 90));
    // The argument is halved and a tie goes to the even neighbour: 1.5 to 2, 2.5 also to 2, 3.5 to
    // 4 and -1.5 to -2. Rounding ties upwards would give 3 for the second.
    EXPECT_EQ(HalfToEven(3), 2);
    EXPECT_EQ(HalfToEven(5), 2);
    EXPECT_EQ(HalfToEven(7), 4);
    EXPECT_EQ(HalfToEven(-3), -2);
}

TEST(StatusBar, NetworkImages)
{
    struct Case
    {
        bool clientInUse, clientConnected, serverInUse, listening;
        int client, server;
    };
    // The first row shows that a link not in use gets its own image even though it is reported as
    // connected or listening. In use, the client has 5 or 1 and the server 6 or 2, by whether the
    // link is up.
    const Case cases[] = {{false, true, false, true, 3, 4}, {true, true, true, true, 5, 6}, {true, false, true, false, 1, 2}};
    for (const Case &c : cases) {
        const TLanStatusImages i = LanStatusImages(c.clientInUse, c.clientConnected, c.serverInUse, c.listening);
        EXPECT_EQ(i.Client, c.client);
        EXPECT_EQ(i.Server, c.server);
    }
}

TEST(WeighingActions, LockedWhileTheUnattendedWindowIsOpen)
{
    const TWeighingActionStates all{true, true, true, true};
    // Level 0, every switch on and all actions enabled beforehand: the lock still overrules them
    // all.
    const TWeighingActionStates locked = LockWeighingActions(true, 0, true, true, true, all);
    EXPECT_FALSE(locked.DoubleWeight || locked.InwardsWeight || locked.TareManual || locked.Options);
    // Unlocked: the options for levels 0 and 1 only, the weighings by the switches.
    const TWeighingActionStates admin = LockWeighingActions(false, 1, true, false, true, locked);
    EXPECT_TRUE(admin.Options);
    EXPECT_TRUE(admin.InwardsWeight);
    EXPECT_FALSE(admin.DoubleWeight);
    EXPECT_TRUE(admin.TareManual);
    // Level 2 loses the options but not the weighing whose switch is on.
    const TWeighingActionStates op = LockWeighingActions(false, 2, false, true, false, locked);
    EXPECT_FALSE(op.Options);
    EXPECT_TRUE(op.DoubleWeight);
}

} // namespace
