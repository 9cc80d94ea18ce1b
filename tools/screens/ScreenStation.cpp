// The sample station of VykScreens and of the window checks (Screens.h), and the
// windows of the main program that no area lists.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLayout>

#include <cstdio>

#include "core/ModuleDataBase.h"
#include "core/ModuleDispacher.h"
#include "core/frmConst.h"
#include "core/frmRes.h"
#include "core/modUser.h"
#include "core/vykConfig.h"
#include "core/vykDb.h"
#include "core/vykDbSchema.h"
#include "core/vykPlatform.h"
#include "core/widgets/frmLogWgtList.h"
#include "core/widgets/frmProgress.h"
#include "core/widgets/frmUser.h"
#include "devices/frmGateList.h"
#include "options/frmInputPass.h"
#include "options/frmOptions.h"
#include "shell/FirstStart.h"
#include "shell/frmAbout.h"
#include "shell/frmMainVyk.h"
#include "shell/frmPass.h"
#include "shell/frmSplash.h"
#include "station/StationAssembly.h"
#include "tools/preview/frmGlimra.h"
#include "tools/screens/Screens.h"

namespace {

const char *const kSampleConfig =
    "[Params]\r\nlang=Polish\r\nNormalWeight=1\r\nDoubleWeight=1\r\nTaraWeight=1\r\nInnerWeight=1\r\n"
    "GateIsActive=1\r\n\r\n[Camera]\r\nActive=1\r\n\r\n[DataBase]\r\nLocal=1\r\n";

bool makeStation(const QString &folder)
{
    qputenv("VYK_COMMON_APPDATA", folder.toUtf8());
    const QString config = folder + QStringLiteral("/Orvel/Vyk/config/conf.ini");
    QDir().mkpath(QFileInfo(config).absolutePath());
    QFile f(config);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    f.write(kSampleConfig);
    f.close();
    TModuleDataBase module;
    ModuleDataBase = &module;
    const QString db = TModuleDataBase::LocalDatabasePath();
    QDir().mkpath(QFileInfo(db).absolutePath());
    module.ConnectionVykDB->Params << QStringLiteral("Database=") + db << QStringLiteral("User_Name=SYSDBA")
                                   << QStringLiteral("Protocol=Local") << QStringLiteral("CharacterSet=UTF8");
    bool ok = false;
    try {
        module.ConnectionVykDB->CreateDatabase();
        UpgradeStationDatabase(*module.ConnectionVykDB);
        TModuleUser users;
        ok = SetAdministratorPassword(users, QStringLiteral("screens-1"), QStringLiteral("screens-1"));
        module.ConnectionVykDB->Close();
    } catch (const EDatabaseError &e) {
        std::fprintf(stderr, "VykScreens: %s\n", e.Message.toUtf8().constData());
    }
    ModuleDataBase = nullptr;
    return ok;
}

} // namespace

std::vector<TScreen> &ScreenList()
{
    static std::vector<TScreen> list;
    return list;
}

QString &ScreenProgramFolderOverride()
{
    static QString folder;
    return folder;
}

QString ScreenProgramFolder()
{
    return ScreenProgramFolderOverride().isEmpty() ? ProgramFolder() : ScreenProgramFolderOverride();
}

namespace {
// The settings window opened on one of its pages.
TMake OptionsPage(int Page)
{
    return [Page](QWidget *main) -> QWidget * {
        auto *form = new TFormOptions(main, AppConfig, static_cast<TFormMainVyk *>(main)->GetStationOptions());
        form->ShowPage(Page);
        return form;
    };
}

const TScreenAdd kMainScreens{
    {"FormMainVyk", [](QWidget *main) { return main; }},
    {"FormPass", [](QWidget *main) { return new TFormPass(main, true, false, 0); }},
    {"FormUser", [](QWidget *main) { return TFormUser::CreateForPasswordChange(main, AdministratorUserId); }},
    {"FormAbout", [](QWidget *main) { return new TFormAbout(main); }},
    {"FormStartInfo", [](QWidget *) { return new TFormStartInfo(nullptr); }},
    {"FormProgress", [](QWidget *main) { return new TFormProgress(main, QStringLiteral("PROSZĘ CZEKAĆ . . .")); }},
    {"FormLogWgtList", [](QWidget *main) { return new TFormLogWgtList(main); }},
    {"FormGateList", [](QWidget *main) { return new TFormGateList(main, QString()); }},
    {"FormGlimra", [](QWidget *) { return new TFormGlimra(nullptr); }},
    {"FormInputPass", [](QWidget *main) { return new TFormInputPass(main, 0, AppConfig, nullptr); }},
    {"FormOptions_PageDBServer", OptionsPage(opDBServer)},
    {"FormOptions_PageTables", OptionsPage(opTables)},
    {"FormOptions_PageHeader", OptionsPage(opHeader)},
    {"FormOptions_PageTicket", OptionsPage(opTicket)},
    {"FormOptions_PageCards", OptionsPage(opCards)},
    {"FormOptions_PageExport", OptionsPage(opExport)},
    {"FormOptions_PageCamera", OptionsPage(opCamera)},
    {"FormOptions_PageWaste", OptionsPage(opWaste)},
    {"FormOptions_PageContainer", OptionsPage(opContainer)},
    {"FormOptions_PageLogger", OptionsPage(opLogger)},
    {"FormOptions_PageReport", OptionsPage(opReport)},
    {"FormOptions_pageTouchScreen", OptionsPage(opTouchScreen)},
    {"FormOptions_pageWorkLAN", OptionsPage(opWorkLAN)},
};

} // namespace


TScreenStation::TScreenStation()
{
    if (!m_folder.isValid() || !makeStation(m_folder.path()))
        return;
    // The windows are shown as the station joins them: every subsystem's
    // registrations run first, as the program's own start does.
    AssembleStation();
    EnsureModuleDispacher();
    m_const = std::make_unique<TFormConst>();
    m_res = std::make_unique<TFormRes>();
    auto main = std::make_unique<TFormMainVyk>();
    if (!main->FormCreate())
        return;
    if (CurrentUser)
        CurrentUser->Login(QStringLiteral("admin"), QStringLiteral("screens-1"));
    main->ApplyOptionsAndRights();
    main->resize(1280, 800);
    m_main = std::move(main);
}

TScreenStation::~TScreenStation()
{
    if (m_main) {
        CurrentUser->Id = -1;
        m_main->close();
        m_main.reset();
    }
    m_res.reset();
    m_const.reset();
    delete ModuleDispacher;
}

QWidget *TScreenStation::Show(const TScreen &Screen)
{
    if (!m_main)
        return nullptr;
    QWidget *w = Screen.Make(m_main.get());
    if (!w)
        return nullptr;
    w->show();
    QApplication::processEvents();
    // A layout that grew while the window was shown (lists filled) settles first.
    if (w->layout())
        w->layout()->activate();
    QApplication::processEvents();
    return w;
}

void TScreenStation::Dispose(QWidget *Window)
{
    if (!Window || Window == m_main.get())
        return;
    Window->hide();
    delete Window;
}
