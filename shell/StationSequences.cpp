/*
 * Holds the order of the station's start, login, close and options dialog as lists of steps, while
 * the work of each step is left to the host behind RunStep(). A start goes through RunCreation(),
 * RunFirstShow() and RunAfterShow(); the last is a separate entry that the host has to call after
 * the PostAfterShow step. Where a step's result matters it is tested in the function itself, since
 * the lists ignore results. Except while closing, an exception from a step passes to the caller.
 */
#include "shell/StationSequences.h"


#include <exception>

namespace {

// PostAfterShow stands last, so the other first-show steps are done before the host is asked for
// the after-show part.
const std::vector<TStep> kFirstShow = {TStep::StopTimerAutomat, TStep::SetAutomatCaption, TStep::ResetBarrierTimes,
                                       TStep::RunLanguageChange, TStep::RegisterRemoteScaleServers,
                                       TStep::PostAfterShow};

const std::vector<TStep> kAfterLogin = {
    TStep::RotateStartConfigBackups, TStep::LoadDictionaryCache, TStep::CountOpenFirstWeighings,
    TStep::OpenScalesAtStart, TStep::BindDeviceEvents, TStep::ResetTerminalsAndLights, TStep::StartInfoTimers,
    TStep::CheckDiskSpace, TStep::OpenCameraWindow, TStep::RunDailyExportOnce, TStep::RunStartupProgram,
    TStep::SetRestoreHandler, TStep::StartLan, TStep::LayOut};

// The order matters: timers stop before the devices they may use are closed, and SaveSettings
// precedes RotateCloseConfigBackups so that the copy can hold the values just saved.
const std::vector<TStep> kCloseNormal = {
    TStep::CloseWasteRegistryTool, TStep::CloseWeighList, TStep::CloseCameraWindow, TStep::StopSound,
    TStep::StopTimers, TStep::KillProcessesAtClose, TStep::CloseDevices, TStep::StopLan, TStep::WriteMinMasses,
    TStep::SaveSettings, TStep::RotateCloseConfigBackups, TStep::BackupLocalDatabase};
const std::vector<TStep> kCloseQuiet = {TStep::StopInfoTimers, TStep::CloseDevices, TStep::StopKeepConnection};

const std::vector<TStep> kOptionsBefore = {TStep::HideInfoPanels, TStep::TakeDevicesOffline, TStep::StopLan,
                                          TStep::ShowPleaseWait};
const std::vector<TStep> kOptionsOk = {TStep::ReloadOptions,          TStep::SaveTableNames,
                                       TStep::ReadSharedSettingsAgain, TStep::RegisterAndBindAgain,
                                       TStep::ShowOwnEnterpriseAgain,  TStep::ApplyOptionsAfterDialog,
                                       TStep::AdaptDictionaryModules};
// Run after the dialog whether it was accepted or not, because kOptionsBefore has already taken
// the devices offline and stopped the LAN side.
const std::vector<TStep> kOptionsAlways = {TStep::ReloadGrainConfig, TStep::OpenScalesAtStart, TStep::StartLan,
                                           TStep::ResetTerminalsAndLights, TStep::StartInfoTimers,
                                           TStep::RunDailyExportOnce};

void runAll(IStationStepHost &host, const std::vector<TStep> &steps)
{
    // The result of RunStep() is dropped: a step that returns false does not stop the list, only
    // an exception does.
    for (TStep s : steps)
        host.RunStep(s);
}

// Runs the steps until one throws; the rest of the block is skipped.
void runProtected(IStationStepHost &host, const std::vector<TStep> &steps)
{
    // If SaveSettings throws during a normal close, the two steps after it are skipped, yet
    // RunCloseQuery() still returns true and the window can close.
    try {
        runAll(host, steps);
    } catch (...) {
    }
}

// A step that should never fail the sequence: its exception is swallowed.
void runQuiet(IStationStepHost &host, TStep step)
{
    // Guards one step at a time, so in a quiet close StopKeepConnection still runs after
    // CloseDevices has thrown.
    try {
        host.RunStep(step);
    } catch (...) {
    }
}

} // namespace

QString StepName(TStep Step)
{
    // Indexed by the value of TStep, so the names must stand in the order of the enumeration.
    static const char *const names[] = {
        "ShowSplash", "OpenConfigFile", "CreateCurrentUser", "CreateStationOptions",
        "CreateDataModules", "BindDeviceEventsAtCreation", "ApplyLanguage", "ConnectDatabase",
        "ReadSharedSettings", "WriteEmptyLanguageDefaults", "ApplyOptionsAndRights", "ShowOwnEnterprise",
        "ClearQuickReprint", "BindRemoteScaleReadings", "ShowServiceCompany", "CloseSplash", "FillIoLamps",
        "EnableModuleActions", "BindLanEvents", "StartKeepConnection", "StopTimerAutomat", "SetAutomatCaption",
        "ResetBarrierTimes", "RunLanguageChange", "RegisterRemoteScaleServers", "PostAfterShow",
        "DatabaseIsOpen", "CheckDatabaseVersion", "ShowLogin", "RotateStartConfigBackups",
        "LoadDictionaryCache", "CountOpenFirstWeighings", "OpenScalesAtStart", "BindDeviceEvents",
        "ResetTerminalsAndLights", "StartInfoTimers", "CheckDiskSpace", "OpenCameraWindow",
        "RunDailyExportOnce", "RunStartupProgram", "SetRestoreHandler", "StartLan", "LayOut", "EndProgram",
        "CloseAutomatWindow", "AskExit", "CloseWasteRegistryTool", "CloseWeighList", "CloseCameraWindow",
        "StopSound", "StopTimers", "KillProcessesAtClose", "CloseDevices", "StopLan", "WriteMinMasses",
        "SaveSettings", "RotateCloseConfigBackups", "BackupLocalDatabase", "StopInfoTimers",
        "StopKeepConnection", "HideInfoPanels", "TakeDevicesOffline", "ShowPleaseWait", "ShowOptionsDialog",
        "ReloadOptions", "SaveTableNames", "ReadSharedSettingsAgain", "RegisterAndBindAgain",
        "ShowOwnEnterpriseAgain", "ApplyOptionsAfterDialog", "AdaptDictionaryModules", "ReloadGrainConfig"};
    // Catches a missing or surplus name, but not two swapped ones. It relies on ReloadGrainConfig
    // being the last step; a step added after it has to take its place here.
    static_assert(sizeof(names) / sizeof(names[0]) == int(TStep::ReloadGrainConfig) + 1);
    return QString::fromLatin1(names[int(Step)]);
}

bool RunCreation(IStationStepHost &h)
{
    h.RunStep(TStep::ShowSplash);
    h.SplashProgress(5);
    h.SplashProgress(10);
    // The only way to a false result. Nothing has been created from the settings at this point, so
    // the host is told to end at once.
    if (!h.RunStep(TStep::OpenConfigFile)) {
        h.RunStep(TStep::EndProgram);
        return false;
    }
    h.SplashProgress(50);
    h.RunStep(TStep::CreateCurrentUser);
    h.RunStep(TStep::CreateStationOptions);
    h.RunStep(TStep::CreateDataModules);
    h.RunStep(TStep::BindDeviceEventsAtCreation);
    h.RunStep(TStep::ApplyLanguage);
    // A failed connection still returns true, so the result does not tell whether the database is
    // open; RunAfterShow() asks that itself through DatabaseIsOpen.
    if (!h.RunStep(TStep::ConnectDatabase)) {
        // The splash stays at 70 until the program ends.
        h.SplashProgress(70);
        h.RunStep(TStep::EndProgram);
        return true;
    }
    h.RunStep(TStep::ReadSharedSettings);
    h.SplashProgress(70);
    h.RunStep(TStep::WriteEmptyLanguageDefaults);
    h.RunStep(TStep::ApplyOptionsAndRights);
    h.RunStep(TStep::ShowOwnEnterprise);
    h.RunStep(TStep::ClearQuickReprint);
    h.RunStep(TStep::BindRemoteScaleReadings);
    h.RunStep(TStep::ShowServiceCompany);
    h.SplashProgress(90);
    h.SplashProgress(95);
    h.SplashProgress(100);
    h.RunStep(TStep::CloseSplash);
    h.RunStep(TStep::FillIoLamps);
    h.RunStep(TStep::EnableModuleActions);
    h.RunStep(TStep::BindLanEvents);
    h.RunStep(TStep::StartKeepConnection);
    return true;
}

void RunFirstShow(IStationStepHost &h) { runAll(h, kFirstShow); }

bool RunAfterShow(IStationStepHost &h)
{
    // Leaves without EndProgram, which RunCreation() has already run when the connection failed.
    if (!h.RunStep(TStep::DatabaseIsOpen))
        return false;
    // A normal start has run this step in RunCreation() already, so the host must accept it twice.
    h.RunStep(TStep::CloseSplash);
    // The login is not shown when the version check fails, and either refusal ends the program
    // before any step of kAfterLogin.
    if (!h.RunStep(TStep::CheckDatabaseVersion) || !h.RunStep(TStep::ShowLogin)) {
        h.RunStep(TStep::EndProgram);
        return false;
    }
    runAll(h, kAfterLogin);
    return true;
}

bool RunCloseQuery(IStationStepHost &h, bool Quiet, bool Ask)
{
    if (Quiet) {
        for (TStep s : kCloseQuiet)
            runQuiet(h, s);
        return true;
    }
    runQuiet(h, TStep::CloseAutomatWindow);
    // On a refusal nothing of kCloseNormal has run, but the automat window has already been
    // closed. With Ask false the question is skipped and the close goes ahead.
    if (Ask && !h.RunStep(TStep::AskExit))
        return false;
    runProtected(h, kCloseNormal);
    return true;
}

bool RunOptionsCycle(IStationStepHost &h)
{
    runAll(h, kOptionsBefore);
    const bool ok = h.RunStep(TStep::ShowOptionsDialog);
    // The accepted options are reloaded before the common block, so the scales and the LAN side
    // start again with the new values; a cancelled dialog goes straight to that block.
    if (ok)
        runAll(h, kOptionsOk);
    runAll(h, kOptionsAlways);
    return ok;
}
