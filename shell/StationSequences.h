#pragma once
// The fixed orders in which the main window builds the station, brings it up
// after the first show, takes it down at close and cycles it around the
// options dialog. Each order is a list of steps run on a host (the main
// window); the host does the work of a step and answers the few steps whose
// outcome changes the order. Keeping the orders here lets them be read in one
// place and tested with a recording host.
#include <QString>

#include <vector>

enum class TStep {
    // ---- creation of the main window
    ShowSplash,
    OpenConfigFile,        // false: no configuration file; creation stops, the program ends
    CreateCurrentUser,
    CreateStationOptions,  // the options object with every device object, and its load
    CreateDataModules,
    BindDeviceEventsAtCreation,
    ApplyLanguage,
    ConnectDatabase,       // false: no database; everything after needs it and is skipped
    ReadSharedSettings,
    WriteEmptyLanguageDefaults,
    ApplyOptionsAndRights,
    ShowOwnEnterprise,
    ClearQuickReprint,
    BindRemoteScaleReadings,
    ShowServiceCompany,
    CloseSplash,
    FillIoLamps,
    EnableModuleActions,
    BindLanEvents,
    StartKeepConnection,
    // ---- first show (once)
    StopTimerAutomat,
    SetAutomatCaption,
    ResetBarrierTimes,
    RunLanguageChange,
    RegisterRemoteScaleServers,
    PostAfterShow,
    // ---- after the first show
    DatabaseIsOpen,        // false: the program is ending; nothing more runs
    CheckDatabaseVersion,  // false: mismatch shown; the program ends, no device was opened
    ShowLogin,             // false: nobody logged in; the program ends
    RotateStartConfigBackups,
    LoadDictionaryCache,
    CountOpenFirstWeighings,
    OpenScalesAtStart,
    BindDeviceEvents,
    ResetTerminalsAndLights,
    StartInfoTimers,
    CheckDiskSpace,
    OpenCameraWindow,
    RunDailyExportOnce,
    RunStartupProgram,
    SetRestoreHandler,
    StartLan,
    LayOut,
    EndProgram,            // the application is told to end (after a failed step)
    // ---- close, normal and quiet
    CloseAutomatWindow,
    AskExit,               // false: the operator stays; nothing else happens
    CloseWasteRegistryTool,
    CloseWeighList,
    CloseCameraWindow,
    StopSound,
    StopTimers,
    KillProcessesAtClose,
    CloseDevices,
    StopLan,
    WriteMinMasses,
    SaveSettings,
    RotateCloseConfigBackups,
    BackupLocalDatabase,
    StopInfoTimers,
    StopKeepConnection,
    // ---- options dialog cycle
    HideInfoPanels,
    TakeDevicesOffline,
    ShowPleaseWait,
    ShowOptionsDialog,     // true: the dialog ended with OK
    ReloadOptions,
    SaveTableNames,
    ReadSharedSettingsAgain,
    RegisterAndBindAgain,
    ShowOwnEnterpriseAgain,
    ApplyOptionsAfterDialog,
    AdaptDictionaryModules,
    ReloadGrainConfig,
};

QString StepName(TStep Step);

class IStationStepHost
{
public:
    virtual ~IStationStepHost() = default;
    // Does the step; the answer matters only for the steps marked above.
    virtual bool RunStep(TStep Step) = 0;
    // The splash gauge (percent).
    virtual void SplashProgress(int /*Percent*/) {}
};

// Creation (the main window's constructor). False when the program is to end
// (the configuration file is missing); the first show then does nothing.
bool RunCreation(IStationStepHost &Host);
// The first show's one-time part.
void RunFirstShow(IStationStepHost &Host);
// The work after the first show. False when the program ends instead.
bool RunAfterShow(IStationStepHost &Host);
// The close query. Quiet: the close of CloseProgram (no question, no files).
// True when the window may close. An exception of a step ends the remaining
// steps of the block; the window still closes.
// Ask false (a stop by signal): the normal close without the question.
bool RunCloseQuery(IStationStepHost &Host, bool Quiet, bool Ask = true);
// The options dialog cycle. True when the dialog ended with OK.
bool RunOptionsCycle(IStationStepHost &Host);
