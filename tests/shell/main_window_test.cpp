// The main window over a private station (its settings file and local
// database under a temporary common data folder): the start to the login, the
// first start's administrator password, the menu after the login, an action
// whose window no subsystem registered (hidden), the options dialog cycle around a recording
// dialog, and the close paths.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QShortcut>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>

#include "core/ModuleDataBase.h"
#include "core/ModuleDispacher.h"
#include "core/frmConst.h"
#include "core/frmRes.h"
#include "core/widgets/frmProgress.h"
#include "core/widgets/frmUser.h"
#include "core/vykResources.h"
#include "core/message_catcher.h"
#include "devices/frmGateList.h"
#include "support/WindowDriver.h"
#include "core/modUser.h"
#include "core/vykConfig.h"
#include "core/vykDb.h"
#include "core/vykDbBeside.h"
#include "core/vykDbSchema.h"
#include "core/vykResources.h"
#include "shell/FirstStart.h"
#include "shell/StationEarlyAttach.h"
#include "shell/StationFiles.h"
#include "shell/frmMainVyk.h"
#include "shell/frmPass.h"
#include "shell/vykWeightClasses.h"
#include "support/StationFolder.h"
#include "support/StoredPassword.h"

namespace {

QString U(const char *s) { return QString::fromUtf8(s); }

// A station folder with its settings file and database, made once.
using Station = vyktest::StationFolder;

class MainWindow : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        EnsureModuleDispacher();
        formConst = new TFormConst;
        formRes = new TFormRes;
        station = new Station;
    }
    static void TearDownTestSuite()
    {
        delete station;
        delete formRes;
        delete formConst;
        delete ModuleDispacher;
    }
    void SetUp() override
    {
        station->writeConfig();
        QApplication::setApplicationVersion(QStringLiteral(VYK_VERSION));
        // The later subsystems' windows and the settings dialog, as the station's
        // assembly registers them (this folder links the shell alone).
        for (const TMainActionDef &d : MainActionTable()) {
            const QString name = QString::fromLatin1(d.Name);
            if (!WindowRegistry().IsRegistered(name)) {
                WindowRegistry().Register(name, [](QWidget *) {});
                standIns << name;
            }
        }
        SetOptionsDialogFactory([](QWidget *, TConfig *, TWeightOpt *) { return std::unique_ptr<IOptionsDialog>(); });
    }
    void TearDown() override
    {
        for (const QString &name : standIns)
            WindowRegistry().Unregister(name);
        standIns.clear();
        SetOptionsDialogFactory(nullptr);
    }
    QStringList standIns;

    // Sets the administrator's password straight in the database.
    static void setAdminPassword(const QString &pw)
    {
        TModuleDataBase module;
        ModuleDataBase = &module;
        module.ConnectionVykDB->Params << QStringLiteral("Database=") + TModuleDataBase::LocalDatabasePath()
                                       << QStringLiteral("User_Name=SYSDBA") << QStringLiteral("Protocol=Local")
                                       << QStringLiteral("CharacterSet=UTF8");
        module.ConnectionVykDB->Open();
        {
            TModuleUser users;
            // Without a password the station is being set up, and the password may be set.
            module.ConnectionVykDB->ExecuteDirect(QStringLiteral("UPDATE UZYTKOWNICY SET HASLO = NULL"));
            module.ConnectionVykDB->ExecuteDirect(QStringLiteral("DELETE FROM VYK_SEKRETY WHERE KLUCZ = 'STANOWISKO_USTAWIONE'"));
            if (!pw.isEmpty())
                ASSERT_TRUE(users.ChangePassword(AdministratorUserId, pw));
        }
        module.ConnectionVykDB->Close();
        ModuleDataBase = nullptr;
    }

    // Answers the next login window with a password, or closes it.
    void answerLogin(const QString &password, bool close = false)
    {
        auto *t = new QTimer;
        t->setInterval(10);
        QObject::connect(t, &QTimer::timeout, [t, password, close] {
            if (!FormPass || !FormPass->isVisible())
                return;
            t->stop();
            t->deleteLater();
            if (close) {
                FormPass->reject();
                return;
            }
            FormPass->EdtPass->setText(password);
            FormPass->BtnOkClick();
        });
        t->start();
    }

    // Creates, shows and waits for the work after the first show.
    bool start(TFormMainVyk &w)
    {
        w.OnNotice = [this](const QString &t) { notices << t; };
        w.OnEndProgram = [this](int code) { exitCodes << code; };
        w.OnQuestion = [this](const QString &t) {
            questions << t;
            return answerYes;
        };
        if (!w.FormCreate()) {
            ADD_FAILURE() << "creation stopped: " << (AppConfig ? AppConfig->FileName().toStdString() : "")
                          << " " << notices.join(QLatin1Char('|')).toStdString();
            return false;
        }
        QSignalSpy done(&w, &TFormMainVyk::AfterShowDone);
        w.show();
        EXPECT_TRUE(done.wait(60000));
        return !done.isEmpty() && done.first().first().toBool();
    }

    static inline TFormConst *formConst = nullptr;
    static inline TFormRes *formRes = nullptr;
    static inline Station *station = nullptr;
    QStringList notices, questions;
    QList<int> exitCodes;
    bool answerYes = true;
};

TEST_F(MainWindow, LoginThenTheMenuWorks)
{
    setAdminPassword(QStringLiteral("admin-pw-1"));
    TFormMainVyk w;
    answerLogin(QStringLiteral("admin-pw-1"));
    ASSERT_TRUE(start(w));
    EXPECT_EQ(CurrentUser->Id, AdministratorUserId);
    EXPECT_TRUE(w.Action(QStringLiteral("AkcOptions"))->isEnabled());
    EXPECT_TRUE(w.Action(QStringLiteral("AkcWeighList"))->isEnabled());
    EXPECT_EQ(w.BigButtonActions(), QStringList{QStringLiteral("AkcDoubleWeight")});
    EXPECT_TRUE(w.UserPanel()->text().startsWith(U("Użytkownik: ADMINISTRATOR")));
    EXPECT_NE(w.Menu(U("Edycja/Tabele")), nullptr);
    EXPECT_NE(w.Menu(U("Narzędzia")), nullptr);

    // A window that no subsystem registered is not offered: its action and menu
    // entry are hidden and off, and the action does nothing.
    WindowRegistry().Unregister(QStringLiteral("AkcTranzyt"));
    w.ApplyOptionsAndRights();
    EXPECT_FALSE(w.Action(QStringLiteral("AkcTranzyt"))->isVisible());
    EXPECT_FALSE(w.Action(QStringLiteral("AkcTranzyt"))->isEnabled());
    w.ExecuteAction(QStringLiteral("AkcTranzyt"));
    EXPECT_TRUE(notices.isEmpty()) << notices.join(QLatin1Char('|')).toStdString();

    // Registered, it is offered and opens.
    int opened = 0;
    WindowRegistry().Register(QStringLiteral("AkcTranzyt"), [&](QWidget *owner) {
        EXPECT_EQ(owner, &w);
        ++opened;
    });
    w.ApplyOptionsAndRights();
    EXPECT_TRUE(w.Action(QStringLiteral("AkcTranzyt"))->isVisible());
    EXPECT_TRUE(w.Action(QStringLiteral("AkcTranzyt"))->isEnabled());
    w.ExecuteAction(QStringLiteral("AkcTranzyt"));
    EXPECT_EQ(opened, 1);
    EXPECT_TRUE(notices.isEmpty());

    // While the unattended weighing window is open the weighings and the settings
    // are off, also after the rights are applied again; closing it gives back what
    // the user's level and the station's switches allow (no service weighing here).
    w.LockWeighingActions(true);
    for (const char *name : {"AkcDoubleWeight", "AkcInwardsWeight", "AkcTareManual", "AkcOptions"})
        EXPECT_FALSE(w.Action(QString::fromLatin1(name))->isEnabled()) << name;
    w.ApplyOptionsAndRights();
    EXPECT_FALSE(w.Action(QStringLiteral("AkcDoubleWeight"))->isEnabled());
    w.ExecuteAction(QStringLiteral("AkcDoubleWeight"));
    EXPECT_TRUE(notices.isEmpty());
    w.LockWeighingActions(false);
    EXPECT_TRUE(w.Action(QStringLiteral("AkcDoubleWeight"))->isEnabled());
    EXPECT_TRUE(w.Action(QStringLiteral("AkcOptions"))->isEnabled());
    EXPECT_FALSE(w.Action(QStringLiteral("AkcInwardsWeight"))->isEnabled());
    EXPECT_FALSE(w.Action(QStringLiteral("AkcTareManual"))->isEnabled());

    // With the weighing kinds switched off the weighing key says why, where it did
    // nothing at all before.
    {
        TWeightOpt &o = *w.GetStationOptions();
        const bool single = o.SingleWeight, twice = o.DoubleWeight;
        o.SingleWeight = o.DoubleWeight = false;
        w.ApplyOptionsAndRights();
        EXPECT_FALSE(w.Action(QStringLiteral("AkcDoubleWeight"))->isEnabled());
        QShortcut *key = nullptr;
        for (QShortcut *k : w.findChildren<QShortcut *>())
            if (k->key() == QKeySequence(QStringLiteral("Ctrl+W")) && k->isEnabled())
                key = k;
        ASSERT_NE(key, nullptr);
        const qsizetype before = notices.size();
        Q_EMIT key->activated();
        ASSERT_EQ(notices.size(), before + 1);
        EXPECT_EQ(notices.last(), strtxtWeighingKindsOff);
        EXPECT_FALSE(strtxtWeighingKindsOff.isEmpty());
        o.SingleWeight = single;
        o.DoubleWeight = twice;
        w.ApplyOptionsAndRights();
        EXPECT_FALSE(key->isEnabled()); // the action itself has the key again
    }

    // A change of the interface language renames the actions at once.
    EXPECT_TRUE(w.windowTitle().startsWith(QStringLiteral("Vyk ")));
    EXPECT_EQ(w.Action(QStringLiteral("AkcOpakTab"))->text(), U("Opakowania..."));
    ModuleDispacher->SetActiveLanguage(2);
    EXPECT_EQ(w.Action(QStringLiteral("AkcOpakTab"))->text(), U("Packages..."));
    EXPECT_EQ(w.Action(QStringLiteral("AkcAutomatWgt"))->text(), U("AUTOMATIC WEIGHING"));
    // The menus and the big buttons too, not only the renamed actions.
    EXPECT_EQ(w.Menu(U("Edycja"))->title(), U("Edit"));
    EXPECT_EQ(w.Menu(U("Narzędzia"))->title(), U("Tools"));
    EXPECT_EQ(w.Action(QStringLiteral("AkcWeighList"))->text(), U("Weighing list..."));
    EXPECT_EQ(w.Action(QStringLiteral("AkcOptions"))->text(), U("Settings..."));
    {
        auto *big = w.findChild<QPushButton *>(QStringLiteral("Shp_1"));
        ASSERT_NE(big, nullptr);
        EXPECT_EQ(big->text(), U("WEIGHING"));
    }
    ModuleDispacher->SetActiveLanguage(1);
    EXPECT_EQ(w.Action(QStringLiteral("AkcOpakTab"))->text(), U("Opakowania..."));
    EXPECT_EQ(w.Menu(U("Edycja"))->title(), U("Edycja"));
    EXPECT_EQ(w.Action(QStringLiteral("AkcDoubleWeight"))->text(), U("WAŻENIE"));

    // The quiet close of a restart asks nothing.
    w.CloseProgram();
    EXPECT_FALSE(w.isVisible());
    EXPECT_TRUE(questions.isEmpty());
}

// Shows of the shared progress window, with their texts.
class ProgressShows : public QObject
{
public:
    QStringList Texts;
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::Show)
            if (auto *p = qobject_cast<TFormProgress *>(o))
                Texts << p->LblInfoForm->text();
        return false;
    }
};

TEST_F(MainWindow, ActionsWithoutAFunctionWaitWindowAndIdleHandlers)
{
    setAdminPassword(QStringLiteral("admin-pw-1"));
    TFormMainVyk w;
    answerLogin(QStringLiteral("admin-pw-1"));
    ASSERT_TRUE(start(w));
    // Neither shown nor offered anywhere: no notice can come from them.
    const QList<QMenu *> menus = w.findChildren<QMenu *>();
    for (const char *name : {"AkcStore", "AkcBrrManual", "actScaleOverloadList"}) {
        QAction *a = w.Action(QString::fromLatin1(name));
        ASSERT_TRUE(a) << name;
        EXPECT_FALSE(a->isVisible()) << name;
        EXPECT_FALSE(a->isEnabled()) << name;
        for (QMenu *m : menus)
            EXPECT_FALSE(m->actions().contains(a)) << name;
        w.ExecuteAction(QString::fromLatin1(name));
    }
    EXPECT_TRUE(notices.isEmpty()) << notices.join(QLatin1Char('|')).toStdString();

    // The weighing window opens after the "please wait" window has gone.
    ProgressShows shows;
    qApp->installEventFilter(&shows);
    bool progressWhileOpening = true;
    WindowRegistry().Register(QStringLiteral("AkcDoubleWeight"),
                              [&](QWidget *) { progressWhileOpening = FormProgress != nullptr; });
    w.ExecuteAction(QStringLiteral("AkcDoubleWeight"));
    WindowRegistry().Unregister(QStringLiteral("AkcDoubleWeight"));
    qApp->removeEventFilter(&shows);
    EXPECT_EQ(shows.Texts, QStringList{strtxtPleaseWaitMain});
    EXPECT_FALSE(progressWhileOpening);

    // The idle handler runs the windows' idle handlers with the program's state.
    QList<bool> idle;
    WindowRegistry().SetIdleHandler(QStringLiteral("test"), [&](bool active) { idle << active; });
    w.ApplicationEvents1Idle();
    WindowRegistry().SetIdleHandler(QStringLiteral("test"), nullptr);
    w.ApplicationEvents1Idle();
    EXPECT_EQ(idle, QList<bool>{QGuiApplication::applicationState() == Qt::ApplicationActive});

    // The status bar says while the database cannot be reached.
    ASSERT_TRUE(w.DatabasePanel());
    EXPECT_FALSE(w.DatabasePanel()->isVisible());
    Q_EMIT ModuleDataBase->ConnectionVykDB->ReachabilityChanged(false);
    EXPECT_TRUE(w.DatabasePanel()->isVisible());
    EXPECT_EQ(w.DatabasePanel()->text(), strtxtDatabaseUnreachableStatus);
    Q_EMIT ModuleDataBase->ConnectionVykDB->ReachabilityChanged(true);
    EXPECT_FALSE(w.DatabasePanel()->isVisible());
    w.CloseProgram();
}

TEST_F(MainWindow, ClosedLoginEndsTheProgramWithoutRights)
{
    setAdminPassword(QStringLiteral("admin-pw-1"));
    TFormMainVyk w;
    answerLogin(QString(), true);
    EXPECT_FALSE(start(w));
    EXPECT_TRUE(w.Terminating());
    EXPECT_EQ(exitCodes, QList<int>{1});
    EXPECT_LE(CurrentUser->Id, 0);
    EXPECT_EQ(CurrentUser->Level, 3);
    EXPECT_FALSE(w.Action(QStringLiteral("AkcOptions"))->isEnabled());
    EXPECT_FALSE(w.Action(QStringLiteral("AkcDoubleWeight"))->isEnabled());
}

TEST_F(MainWindow, FirstStartAsksForTheAdministratorPassword)
{
    setAdminPassword(QString());
    TMessageCatcher boxes;
    TFormMainVyk w;
    auto *t = new QTimer;
    t->setInterval(10);
    QObject::connect(t, &QTimer::timeout, [t] {
        if (!FormUser || !FormUser->isVisible())
            return;
        t->stop();
        t->deleteLater();
        FormUser->EdtPass->setText(QStringLiteral("first-pw-9"));
        FormUser->EdtConfirmPass->setText(QStringLiteral("first-pw-9"));
        FormUser->AkcChangePassOkExecute();
    });
    t->start();
    ASSERT_TRUE(start(w));
    ASSERT_EQ(notices.size(), 1);
    EXPECT_EQ(notices[0], FirstStartPasswordText());
    EXPECT_EQ(CurrentUser->Id, AdministratorUserId);
    EXPECT_EQ(CurrentUser->Level, 1);
    EXPECT_EQ(FormPass, nullptr); // no second login asked
    w.CloseProgram();
}

// The options dialog as the main window's cycle sees it.
class RecordingDialog : public IOptionsDialog
{
public:
    explicit RecordingDialog(QStringList &calls) : m_calls(calls) {}
    bool ExecuteOptions() override
    {
        m_calls << QStringLiteral("execute");
        if (Edit)
            Edit();
        return Answer;
    }
    static inline bool Answer = true;
    static inline std::function<void()> Edit;

private:
    QStringList &m_calls;
};

TEST_F(MainWindow, OptionsCycle)
{
    setAdminPassword(QStringLiteral("admin-pw-1"));
    QStringList calls;
    int created = 0;
    SetOptionsDialogFactory([&](QWidget *, TConfig *config, TWeightOpt *options) {
        ++created;
        EXPECT_EQ(config, AppConfig);
        EXPECT_NE(options, nullptr);
        return std::make_unique<RecordingDialog>(calls);
    });
    TFormMainVyk w;
    answerLogin(QStringLiteral("admin-pw-1"));
    ASSERT_TRUE(start(w));
    EXPECT_FALSE(w.Action(QStringLiteral("actGateList"))->isVisible());

    // Cancel: the edit in the store is not loaded, the menu stays.
    RecordingDialog::Answer = false;
    RecordingDialog::Edit = [] { AppConfig->WriteBool(QStringLiteral("Params"), QStringLiteral("GateIsActive"), true); };
    w.ExecuteAction(QStringLiteral("AkcOptions"));
    EXPECT_FALSE(w.GetStationOptions()->GateIsActive);
    EXPECT_FALSE(w.Action(QStringLiteral("actGateList"))->isVisible());

    // OK: reloaded and applied; each settings action has a settings window of its own
    // (the last one freed itself when it closed).
    RecordingDialog::Answer = true;
    RecordingDialog::Edit = nullptr;
    w.ExecuteAction(QStringLiteral("AkcOptions"));
    EXPECT_TRUE(w.GetStationOptions()->GateIsActive);
    EXPECT_TRUE(w.Action(QStringLiteral("actGateList"))->isVisible());
    // The gate log opens modally over the main window.
    bool gateShown = false;
    vyktest::OnNextModal<TFormGateList>([&](TFormGateList *g) {
        gateShown = true;
        g->close();
    });
    w.ExecuteAction(QStringLiteral("actGateList"));
    EXPECT_TRUE(gateShown);
    EXPECT_EQ(FormGateList, nullptr);
    EXPECT_EQ(calls, (QStringList{QStringLiteral("execute"), QStringLiteral("execute")}));
    EXPECT_EQ(created, 2);
    // And a third time, as after any number of closed settings windows.
    w.ExecuteAction(QStringLiteral("AkcOptions"));
    EXPECT_EQ(created, 3);
    EXPECT_EQ(calls.size(), 3);
    SetOptionsDialogFactory(nullptr);
    w.CloseProgram();
}

TEST_F(MainWindow, NormalCloseAsksWritesTheSettingsAndItsCopy)
{
    setAdminPassword(QStringLiteral("admin-pw-1"));
    station->writeConfig("IsConfigBackup=1\r\nIsMaxMass2Weighing=0\r\n");
    QFile::remove(ConfigBackupName(station->configFile(), QStringLiteral("b"), 1));
    TFormMainVyk w;
    answerLogin(QStringLiteral("admin-pw-1"));
    ASSERT_TRUE(start(w));
    // The start made its copy.
    EXPECT_TRUE(QFileInfo::exists(ConfigBackupName(station->configFile(), QStringLiteral("a"), 1)));

    answerYes = false;
    EXPECT_FALSE(w.close());
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(questions.size(), 1);

    answerYes = true;
    EXPECT_TRUE(w.close());
    EXPECT_EQ(questions.size(), 2);
    EXPECT_TRUE(QFileInfo::exists(ConfigBackupName(station->configFile(), QStringLiteral("b"), 1)));
    // Every scale's minimum mass was written, as 0 with the option off.
    TConfig saved;
    saved.SetFileName(station->configFile());
    saved.SetConfigType(ctIni);
    ASSERT_TRUE(saved.Load());
    for (int n = 1; n <= 5; ++n)
        EXPECT_EQ(saved.ReadFloat(QStringLiteral("Scale%1").arg(n), QStringLiteral("MinMassValue2Weighing"), -1), 0);
}

TEST_F(MainWindow, TheAttachBegunBeforeTheWindowIsTheStartsConnection)
{
    setAdminPassword(QStringLiteral("admin-pw-1"));
    BeginStationDatabaseAttach();
    ASSERT_NE(ModuleDataBase, nullptr);
    TModuleDataBase *early = ModuleDataBase;
    // Nothing uses the connection before the creation takes the attach.
    EXPECT_FALSE(early->ConnectionVykDB->Connected());
    // A second call (the window made anyway) begins nothing more.
    BeginStationDatabaseAttach();
    EXPECT_EQ(ModuleDataBase, early);
    TFormMainVyk w;
    answerLogin(QStringLiteral("admin-pw-1"));
    ASSERT_TRUE(start(w));
    EXPECT_EQ(ModuleDataBase, early);
    EXPECT_TRUE(early->ConnectionVykDB->Connected());
    EXPECT_FALSE(OpenPending(*early->ConnectionVykDB));
    EXPECT_EQ(CurrentUser->Id, AdministratorUserId);
    // The window's own questions are joined to the module it did not make.
    EXPECT_TRUE(bool(early->AskConnectionQuestion));
    EXPECT_TRUE(bool(early->AskOwnerPassword));
    w.CloseUnasked();
}

// A start that ends before its window (a second copy) lets the attach it began go,
// whether it attached or not, and a later start attaches as ever.
TEST_F(MainWindow, AnAttachGivenUpBeforeTheWindowLetsTheDatabaseGo)
{
    setAdminPassword(QStringLiteral("admin-pw-1"));
    AbandonStationDatabaseAttach(); // nothing begun: nothing done
    EXPECT_EQ(ModuleDataBase, nullptr);
    BeginStationDatabaseAttach();
    ASSERT_NE(ModuleDataBase, nullptr);
    AbandonStationDatabaseAttach();
    EXPECT_EQ(ModuleDataBase, nullptr);

    const QString path = TModuleDataBase::LocalDatabasePath();
    const QString aside = path + QStringLiteral(".aside");
    QFile::remove(aside);
    ASSERT_TRUE(QFile::rename(path, aside));
    BeginStationDatabaseAttach(); // fails on its thread
    AbandonStationDatabaseAttach();
    EXPECT_EQ(ModuleDataBase, nullptr);
    ASSERT_TRUE(QFile::rename(aside, path));

    TFormMainVyk w;
    answerLogin(QStringLiteral("admin-pw-1"));
    ASSERT_TRUE(start(w));
    EXPECT_TRUE(ModuleDataBase->ConnectionVykDB->Connected());
    w.CloseUnasked();
}

// A database that cannot be attached: the start asks its question and ends in the
// same way whether the attach began before the window or in its creation.
TEST_F(MainWindow, AFailedAttachIsToldAsEver)
{
    const QString path = TModuleDataBase::LocalDatabasePath();
    const QString aside = path + QStringLiteral(".aside");
    QFile::remove(aside);
    ASSERT_TRUE(QFile::rename(path, aside));
    struct Seen
    {
        QStringList questions;
        QList<int> exitCodes;
        QString lastError;
        bool terminating = false;
    } seen[2];
    for (int early = 0; early < 2; ++early) {
        questions.clear();
        exitCodes.clear();
        answerYes = false;
        if (early)
            BeginStationDatabaseAttach();
        TFormMainVyk w;
        w.OnNotice = [this](const QString &t) { notices << t; };
        w.OnEndProgram = [this](int code) { exitCodes << code; };
        w.OnQuestion = [this](const QString &t) {
            questions << t;
            return answerYes;
        };
        EXPECT_TRUE(w.FormCreate());
        ASSERT_NE(ModuleDataBase, nullptr);
        seen[early] = {questions, exitCodes, ModuleDataBase->LastError, w.Terminating()};
        EXPECT_FALSE(ModuleDataBase->ConnectionVykDB->Connected());
    }
    ASSERT_TRUE(QFile::rename(aside, path));
    EXPECT_EQ(seen[0].questions.size(), 1);
    EXPECT_FALSE(seen[0].lastError.isEmpty());
    EXPECT_TRUE(seen[0].terminating);
    EXPECT_EQ(seen[1].questions, seen[0].questions);
    EXPECT_EQ(seen[1].exitCodes, seen[0].exitCodes);
    EXPECT_EQ(seen[1].lastError, seen[0].lastError);
    EXPECT_EQ(seen[1].terminating, seen[0].terminating);
}

} // namespace
