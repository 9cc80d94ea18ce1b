// The orders in which the main window builds the station, brings it up after
// the first show, takes it down and cycles it around the options dialog, run
// on a recording host.
#include <gtest/gtest.h>

#include <QStringList>

#include <set>
#include <stdexcept>

#include "shell/StationSequences.h"

namespace {

// Stands in for the main window: it writes down what a sequence asks for and answers as the test
// has set it. A step named in neither set succeeds.
class RecordingHost : public IStationStepHost
{
public:
    bool RunStep(TStep s) override
    {
        // Recorded before the outcome is decided, so a step that fails or throws still appears in
        // the expected lists.
        Steps << StepName(s);
        if (Throws.count(s))
            throw std::runtime_error("step failed");
        // False is the answer "no" or "did not work". What follows from it is up to the sequence:
        // some stop, and the close query even ends with a false result of its own.
        return !Fails.count(s);
    }
    // Goes into the same list as the steps, so the tests also fix where each progress value falls
    // between them.
    void SplashProgress(int p) override { Steps << QStringLiteral("splash %1").arg(p); }

    QStringList Steps;
    std::set<TStep> Fails;
    std::set<TStep> Throws;
};

QStringList L(std::initializer_list<const char *> names)
{
    QStringList l;
    for (const char *n : names)
        l << QString::fromLatin1(n);
    return l;
}

TEST(StationSequences, CreationOrder)
{
    RecordingHost h;
    EXPECT_TRUE(RunCreation(h));
    // The whole list is compared, so a step that is added, dropped or moved fails here and the new
    // order has to be entered on purpose.
    EXPECT_EQ(h.Steps,
              L({"ShowSplash", "splash 5", "splash 10", "OpenConfigFile", "splash 50",
                 "CreateCurrentUser", "CreateStationOptions", "CreateDataModules", "BindDeviceEventsAtCreation",
                 "ApplyLanguage", "ConnectDatabase", "ReadSharedSettings", "splash 70", "WriteEmptyLanguageDefaults",
                 "ApplyOptionsAndRights", "ShowOwnEnterprise", "ClearQuickReprint", "BindRemoteScaleReadings",
                 "ShowServiceCompany", "splash 90", "splash 95", "splash 100", "CloseSplash", "FillIoLamps",
                 "EnableModuleActions", "BindLanEvents", "StartKeepConnection"}));
}

TEST(StationSequences, CreationWithoutConfigurationFileStops)
{
    RecordingHost h;
    // Without the configuration file nothing that reads settings or connects may run: EndProgram
    // follows at once, and the result is false.
    h.Fails = {TStep::OpenConfigFile};
    EXPECT_FALSE(RunCreation(h));
    EXPECT_EQ(h.Steps, L({"ShowSplash", "splash 5", "splash 10", "OpenConfigFile",
                          "EndProgram"}));
}

TEST(StationSequences, CreationWithoutDatabaseSkipsWhatNeedsIt)
{
    RecordingHost h;
    h.Fails = {TStep::ConnectDatabase};
    EXPECT_TRUE(RunCreation(h));
    // Only the part from ConnectDatabase on is compared, as the steps before it run as usual. The
    // splash still moves to 70 before EndProgram, and the result stays true, unlike with the
    // missing configuration file.
    EXPECT_EQ(h.Steps.mid(h.Steps.indexOf(QStringLiteral("ConnectDatabase"))),
              L({"ConnectDatabase", "splash 70", "EndProgram"}));
    EXPECT_FALSE(h.Steps.contains(QStringLiteral("BindRemoteScaleReadings")));
}

TEST(StationSequences, FirstShowAndAfterShow)
{
    RecordingHost h;
    RunFirstShow(h);
    EXPECT_EQ(h.Steps, L({"StopTimerAutomat", "SetAutomatCaption", "ResetBarrierTimes", "RunLanguageChange",
                          "RegisterRemoteScaleServers", "PostAfterShow"}));
    // Cleared so that the second list holds only what RunAfterShow does. RunFirstShow ends by
    // posting that work and does not run it itself.
    h.Steps.clear();
    EXPECT_TRUE(RunAfterShow(h));
    EXPECT_EQ(h.Steps, L({"DatabaseIsOpen", "CloseSplash", "CheckDatabaseVersion", "ShowLogin",
                          "RotateStartConfigBackups", "LoadDictionaryCache", "CountOpenFirstWeighings",
                          "OpenScalesAtStart", "BindDeviceEvents", "ResetTerminalsAndLights", "StartInfoTimers",
                          "CheckDiskSpace", "OpenCameraWindow", "RunDailyExportOnce", "RunStartupProgram",
                          "SetRestoreHandler", "StartLan", "LayOut"}));
}

TEST(StationSequences, AfterShowEndsBeforeAnyDevice)
{
    // Each row gives the step that fails, the exact steps expected and the result of RunAfterShow.
    // A database that is not open ends the sequence without EndProgram, while the other two
    // failures ask for it.
    const struct {
        TStep Fails;
        QStringList Steps;
        bool Started;
    } cases[] = {
        {TStep::DatabaseIsOpen, L({"DatabaseIsOpen"}), false},
        {TStep::CheckDatabaseVersion, L({"DatabaseIsOpen", "CloseSplash", "CheckDatabaseVersion", "EndProgram"}),
         false},
        // Nobody logged in: the program ends without opening a device.
        {TStep::ShowLogin,
         L({"DatabaseIsOpen", "CloseSplash", "CheckDatabaseVersion", "ShowLogin", "EndProgram"}), false},
    };
    for (const auto &c : cases) {
        RecordingHost h;
        h.Fails = {c.Fails};
        EXPECT_EQ(RunAfterShow(h), c.Started);
        EXPECT_EQ(h.Steps, c.Steps) << StepName(c.Fails).toStdString();
    }
}

TEST(StationSequences, CloseQuery)
{
    // The full close in order, from which the cases below derive their lists. The question comes
    // second, before anything but the unattended window is closed, and the settings are saved
    // before the copies are rotated.
    const QStringList normal =
        L({"CloseAutomatWindow", "AskExit", "CloseWasteRegistryTool", "CloseWeighList", "CloseCameraWindow",
           "StopSound", "StopTimers", "KillProcessesAtClose", "CloseDevices", "StopLan", "WriteMinMasses",
           "SaveSettings", "RotateCloseConfigBackups", "BackupLocalDatabase"});
    {
        RecordingHost h;
        EXPECT_TRUE(RunCloseQuery(h, false));
        EXPECT_EQ(h.Steps, normal);
    }
    {
        // No at the question: only the unattended window was closed.
        RecordingHost h;
        h.Fails = {TStep::AskExit};
        EXPECT_FALSE(RunCloseQuery(h, false));
        EXPECT_EQ(h.Steps, L({"CloseAutomatWindow", "AskExit"}));
    }
    {
        // A failing step ends the block; the window still closes.
        RecordingHost h;
        // StopLan stands at index 9 and is recorded before it throws, so the first 10 steps are
        // expected. Nothing after it runs, SaveSettings and the database copy included, yet the
        // result is still true.
        h.Throws = {TStep::StopLan};
        EXPECT_TRUE(RunCloseQuery(h, false));
        EXPECT_EQ(h.Steps, normal.mid(0, normal.indexOf(QStringLiteral("StopLan")) + 1));
    }
    {
        // A stop by signal: the normal close, the question left out (even one that would say No).
        RecordingHost h;
        // If the question were asked it would stop the close, so the true result shows that the
        // third argument really leaves it out.
        h.Fails = {TStep::AskExit};
        EXPECT_TRUE(RunCloseQuery(h, false, false));
        QStringList unasked = normal;
        unasked.removeAll(QStringLiteral("AskExit"));
        EXPECT_EQ(h.Steps, unasked);
    }
    {
        // The quiet close of a restart: no question, no files; a failure skips nothing else.
        RecordingHost h;
        // The first step throws and the other two still run, whereas in the normal close an
        // exception ends the remaining steps.
        h.Throws = {TStep::StopInfoTimers};
        EXPECT_TRUE(RunCloseQuery(h, true));
        EXPECT_EQ(h.Steps, L({"StopInfoTimers", "CloseDevices", "StopKeepConnection"}));
    }
}

TEST(StationSequences, OptionsCycle)
{
    // The cycle is split in three: before holds the steps up to the dialog, ok those that apply
    // accepted options, and always those that bring the station back into service.
    const QStringList before =
        L({"HideInfoPanels", "TakeDevicesOffline", "StopLan", "ShowPleaseWait", "ShowOptionsDialog"});
    const QStringList ok = L({"ReloadOptions", "SaveTableNames", "ReadSharedSettingsAgain", "RegisterAndBindAgain",
                              "ShowOwnEnterpriseAgain", "ApplyOptionsAfterDialog", "AdaptDictionaryModules"});
    const QStringList always = L({"ReloadGrainConfig", "OpenScalesAtStart", "StartLan", "ResetTerminalsAndLights",
                                  "StartInfoTimers", "RunDailyExportOnce"});
    RecordingHost h;
    EXPECT_TRUE(RunOptionsCycle(h));
    EXPECT_EQ(h.Steps, before + ok + always);

    RecordingHost cancel;
    // Cancelling must still reopen the scales and start the LAN again, because both went down
    // before the dialog was shown. Only the ok part is left out, and the result is false.
    cancel.Fails = {TStep::ShowOptionsDialog};
    EXPECT_FALSE(RunOptionsCycle(cancel));
    EXPECT_EQ(cancel.Steps, before + always);
}

} // namespace
