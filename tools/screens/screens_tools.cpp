// The companion tools' windows: Pelorus' wizard pages and its closing window,
// Vidra over the shipped camera command list, and Ketril over the sample
// station's settings file.
#include "tools/screens/Screens.h"

#include <QCoreApplication>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QTreeWidget>

#include "tools/backup/frmCloseInf.h"
#include "tools/backup/frmMainVykBackup.h"
#include "tools/cameralist/frmCamerasList.h"
#include "tools/dbeditor/frmKetril.h"

namespace {

QWidget *pelorus(int Page)
{
    TManagerSettings::GetInstance().ToolFolder = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("Pelorus"));
    auto *w = new TFormMainConfiSaver;
    if (!w->FormCreate({QStringLiteral("vyk"), QStringLiteral("pl")})) {
        delete w;
        return nullptr;
    }
    w->setFixedSize(w->sizeHint().expandedTo(QSize(544, 302)));
    if (Page != TFormMainConfiSaver::pgWelcome)
        w->btnBack->show();
    if (Page == TFormMainConfiSaver::pgBackup)
        w->edtDestBackPath->setText(QStringLiteral("/media/usb/kopie/"));
    if (Page == TFormMainConfiSaver::pgRestore)
        w->edtRestoreDir->setText(QStringLiteral("/media/usb/kopie/2024.03.05_Vyk_Backup.bak"));
    if (Page == TFormMainConfiSaver::pgResult) {
        w->btnBack->hide();
        w->btnNext->hide();
        w->btnCancel->hide();
        w->btnFinish->show();
    }
    w->ShowPage(Page);
    return w;
}

QWidget *closeInfo()
{
    auto *w = new TFormCloseInfo(nullptr, [] { return true; });
    w->TimerDelay.stop();
    return w;
}

QWidget *vidra()
{
    auto *w = new TFormCamerasList;
    if (!w->FormCreate({QStringLiteral("camlist"), QStringLiteral("pl")})) {
        delete w;
        return nullptr;
    }
    w->ListFile = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("Vidra/Vidra.xml"));
    w->FirstShowTimer();
    if (w->treeBasic->topLevelItemCount() > 1) {
        QTreeWidgetItem *make = w->treeBasic->topLevelItem(1);
        make->setExpanded(true);
        if (make->childCount() > 0)
            w->treeBasic->setCurrentItem(make->child(0));
    }
    w->edtIPCam->setText(QStringLiteral("192.168.1.64"));
    return w;
}

QWidget *ketril(bool Server)
{
    // In the sample station's language, as the program starts.
    TFormDB::FollowStationLanguage();
    auto *w = new TFormDB;
    if (!w->FormCreate()) {
        delete w;
        return nullptr;
    }
    if (Server) {
        w->RBtnDBServer->setChecked(true);
        w->EdtIPAddress->setText(QStringLiteral("192.168.1.10"));
        w->EdtPathToDBFile->setText(QStringLiteral("/var/lib/vyk/VYK.FDB"));
    }
    return w;
}

} // namespace

static const TScreenAdd add{
    {"FormMainConfiSaver", [](QWidget *) { return pelorus(TFormMainConfiSaver::pgWelcome); }},
    {"FormMainConfiSaver_Backup", [](QWidget *) { return pelorus(TFormMainConfiSaver::pgBackup); }},
    {"FormMainConfiSaver_Restore", [](QWidget *) { return pelorus(TFormMainConfiSaver::pgRestore); }},
    {"FormMainConfiSaver_Progress", [](QWidget *) { return pelorus(TFormMainConfiSaver::pgProgress); }},
    {"FormMainConfiSaver_Result", [](QWidget *) { return pelorus(TFormMainConfiSaver::pgResult); }},
    {"FormMainConfiSaver_ExeBackup", [](QWidget *) { return pelorus(TFormMainConfiSaver::pgExeBackup); }},
    {"FormCloseInfo", [](QWidget *) { return closeInfo(); }},
    {"FormCamerasList", [](QWidget *) { return vidra(); }},
    {"FormDB", [](QWidget *) { return ketril(false); }},
    {"FormDB_Server", [](QWidget *) { return ketril(true); }},
};
