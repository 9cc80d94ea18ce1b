// VykScreens <folder>: builds a sample station in a temporary folder (its
// settings file and a local database with the station schema and an
// administrator), then renders every window listed below to <folder>/<name>.png.
// Run it offscreen (QT_QPA_PLATFORM=offscreen); scripts/screens does.
//
// A new window gets its line in kMainScreens, or in its area's screens_<area>.cpp (Screens.h).
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>
#include <memory>

#include "core/ModuleDataBase.h"
#include "core/ModuleDispacher.h"
#include "core/frmConst.h"
#include "core/widgets/frmLogWgtList.h"
#include "core/widgets/frmProgress.h"
#include "core/frmRes.h"
#include "core/widgets/frmUser.h"
#include "core/modUser.h"
#include "core/vykDb.h"
#include "core/vykConfig.h"
#include "core/vykDbSchema.h"
#include "devices/frmGateList.h"
#include "options/frmInputPass.h"
#include "options/frmOptions.h"
#include "shell/FirstStart.h"
#include "shell/frmAbout.h"
#include "shell/frmMainVyk.h"
#include "shell/frmPass.h"
#include "shell/frmSplash.h"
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

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vyk"));
    QApplication::setApplicationVersion(QStringLiteral(VYK_VERSION));
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("screens");
    // Further arguments name the only windows to render.
    QStringList only;
    for (int i = 2; i < argc; ++i)
        only << QString::fromLocal8Bit(argv[i]);
    QDir().mkpath(out);
    QTemporaryDir station;
    if (!makeStation(station.path()))
        return 1;

    EnsureModuleDispacher();
    auto formConst = std::make_unique<TFormConst>();
    auto formRes = std::make_unique<TFormRes>();
    int failures = 0;
    {
        TFormMainVyk main;
        if (!main.FormCreate())
            return 1;
        LoginAsAdministrator(*ModuleUser, CurrentUser);
        main.ApplyOptionsAndRights();
        main.resize(1280, 800);
        for (const TScreen &s : ScreenList()) {
            if (!only.isEmpty() && !only.contains(QString::fromLatin1(s.Name)))
                continue;
            QWidget *w = s.Make(&main);
            if (!w) {
                ++failures;
                continue;
            }
            w->show();
            QApplication::processEvents();
            const QString file = QDir(out).filePath(QString::fromLatin1(s.Name) + QStringLiteral(".png"));
            if (w->grab().save(file))
                std::printf("%s\n", file.toUtf8().constData());
            else
                ++failures;
            if (w != &main) {
                w->hide();
                delete w;
            }
        }
        CurrentUser->Id = -1;
        main.close();
    }
    formRes.reset();
    formConst.reset();
    delete ModuleDispacher;
    return failures == 0 ? 0 : 1;
}
