/*
 * Runs the station's main window: it builds actions, menus and widgets from tables, applies the
 * options and the user's rights to them, and carries out the steps of start-up, settings change
 * and closing. The order of those steps is decided by RunCreation, RunFirstShow, RunAfterShow,
 * RunOptionsCycle and RunCloseQuery, which get this window and act through it; RunStep holds what
 * a single step does. Options, adapter, card dispatcher and runtime come into being in such steps,
 * not in the constructor, so methods that can run early test for them first. Menu entries, keys
 * and buttons all end in ExecuteAction, which checks state and rights before runAction picks the
 * work. The destructor takes the parts down by their dependencies, including the program-wide
 * modules that other code reaches through global pointers.
 */
#include "shell/frmMainVyk.h"
#include "shell/StationEarlyAttach.h"
#include "shell/WeighingTypeSettings.h"

#include "core/widgets/ModalGuard.h"
#include "core/ModuleCommonDB.h"
#include "core/ModuleDataBase.h"
#include "core/vykStartTimes.h"
#include "core/ModuleDataBaseBeside.h"
#include "core/widgets/frmInputText.h"
#include "core/ModuleDispacher.h"
#include "core/widgets/frmAccessRights.h"
#include "core/widgets/frmLogWgtList.h"
#include "core/widgets/frmProgress.h"
#include "core/widgets/frmUser.h"
#include "core/modLogs.h"
#include "core/modUser.h"
#include "core/vykConfig.h"
#include "core/vykConst.h"
#include "core/vykDbReadBatch.h"
#include "core/vykDbBeside.h"
#include "core/vykResources.h"
#include "core/vykUtils.h"
#include "core/widgets/vykUtilsWidgets.h"
#include "devices/frmGateList.h"
#include "devices/frmVideoGrab.h"
#include "scale/modLogger.h"
#include "shell/CameraStation.h"
#include "shell/CardReadDispatch.h"
#include "shell/YardDevices.h"
#include "devices/vykDadeCard.h"
#include "shell/FirstStart.h"
#include "shell/LightControl.h"
#include "shell/Maintenance.h"
#include "shell/PreviewLink.h"
#include "shell/SingleInstance.h"
#include "shell/SqlConsoleLink.h"
#include "shell/StationAdapters.h"
#include "shell/StationFiles.h"
#include "shell/MainTimers.h"
#include "shell/MainWindowJoins.h"
#include "core/ModuleCommonDBRoutines.h"
#include "shell/ReadingDistributor.h"
#include "shell/RemoteScaleRegistration.h"
#include "shell/StationRuntime.h"
#include "shell/StationScaleHost.h"
#include "shell/StatusPanels.h"
#include "shell/WasteRegistryLink.h"
#include "shell/frmAbout.h"
#include "shell/frmPass.h"
#include "shell/StartupProgram.h"
#include "shell/frmSplash.h"
#include "shell/vykWeightClasses.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QShortcut>
#include <QStatusBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWindow>

// Set by the constructor and cleared by the destructor, so code that outlives the window must test
// it before use.
TFormMainVyk *FormMainVyk = nullptr;

namespace {

// The start's reads, from the database's attach to the login, share one transaction.
std::unique_ptr<TDbReadBatch> g_startReads;

// The database module BeginDatabaseAttach made before the window; the window joins
// it as one of its own.
TModuleDataBase *g_earlyDataBase = nullptr;

// Kept inside a function so that it exists at the first call, even when a factory is set during
// the program's static initialisation. While it is empty, IsActionServed reports the options
// action as not served and the ShowOptionsDialog step returns false.
TOptionsDialogFactory &optionsFactory()
{
    static TOptionsDialogFactory factory;
    return factory;
}

// The clock starts at its first call and runs on for the whole process. Callers work with
// differences of its readings, as GetMsSinceStart does.
QElapsedTimer &processClock()
{
    static QElapsedTimer clock;
    if (!clock.isValid())
        clock.start();
    return clock;
}

QString appTitle() { return QApplication::applicationName(); }

// The program maker's service contact, shown in the window's lower corner.
const char *const kServiceContact[] = {"Orvel Sp. z o.o.", "ul. Wagowa 1", "00-001 Warszawa", "tel. +48 22 000 00 00",
                                       "www.orvel.pl"};

} // namespace

// Set the factory before the options and rights are first applied: hideUnservedActions hides the
// options action as long as there is none, and it comes back only with the next
// ApplyOptionsAndRights.
void SetOptionsDialogFactory(TOptionsDialogFactory Factory) { optionsFactory() = std::move(Factory); }

// Makes only what needs neither settings nor database: m_options, m_runtime and the others are
// still null when the constructor ends. FormCreate brings them in through RunCreation.
TFormMainVyk::TFormMainVyk(QWidget *Parent) : QMainWindow(Parent)
{
    FormMainVyk = this;
    m_startMs = processClock().elapsed();
    setObjectName(QStringLiteral("FormMainVyk"));
    // A modal window never stays hidden behind a minimised window it belongs to.
    InstallModalGuard();
    // The actions come first, because the window's tool buttons and the menus take them out of
    // m_actions by name. The texts are loaded last, when the objects they translate are there.
    buildActions();
    buildWindow();
    buildMenus();
    // The menus and actions speak the interface language, now and after a switch.
    m_texts = new TsiLang(this, ModuleDispacher ? ModuleDispacher->siLangDispatcher : nullptr);
    m_texts->Table.LoadTsv(QString::fromUtf8(MainWindowTexts()), QStringLiteral("frmMainVyk"));
    m_texts->SetTranslatedForm(this);
    // Every later change of the interface language.
    if (ModuleDispacher)
        connect(ModuleDispacher, &TModuleDispacher::languageChanged, this,
                [this](int) { siLang_FormMainVykChangeLanguage(); });
    // The idle handler: the program going to the background or another of its
    // windows taking the focus.
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this] { ApplicationEvents1Idle(); });
    connect(qApp, &QGuiApplication::focusWindowChanged, this, [this] { ApplicationEvents1Idle(); });
    // A key bound both here and in the station's window that has the focus works there:
    // the main window's action keeps that key to its own window until that window has
    // the focus again (every other key of it still works in any window).
    connect(qApp, &QGuiApplication::focusWindowChanged, this, [this](QWindow *Focus) {
        // The widget window that now has the focus (the application's active window
        // may not have followed yet).
        QWidget *active = nullptr;
        // When no widget window matches, as when the focus leaves the program and Focus is null,
        // active stays null. The list of taken keys is then empty and the loop below makes every
        // key of this window application-wide again.
        for (QWidget *w : QApplication::topLevelWidgets())
            if (Focus && w->windowHandle() == Focus)
                active = w;
        QList<QKeySequence> taken;
        if (active && active != this) {
            QList<QAction *> actions = active->findChildren<QAction *>();
            actions += active->actions();
            for (const QAction *a : actions)
                taken += a->shortcuts();
            for (const QShortcut *k : active->findChildren<QShortcut *>())
                taken += k->keys();
        }
        for (auto &[name, a] : m_actions) {
            if (a->shortcut().isEmpty())
                continue;
            // Qt treats one key bound to two reachable actions as ambiguous and triggers neither.
            // If the focused window has F5 and so does this one, this window's F5 shrinks to
            // Qt::WindowShortcut and the other window's works. The shortcut that explains a
            // disabled action carries the same key, so it must change along with it.
            const Qt::ShortcutContext context = taken.contains(a->shortcut()) ? Qt::WindowShortcut : Qt::ApplicationShortcut;
            a->setShortcutContext(context);
            if (auto it = m_whyShortcuts.find(name); it != m_whyShortcuts.end())
                it->second->setContext(context);
        }
    });
}

void TFormMainVyk::joinCameraLogger()
{
    // The weighing logger reads the camera and logging settings of this station's
    // options, and takes its snapshots from the camera window's newest frames.
    m_options->InstallLoggerHooks();
    // The hooks belong to the logger and can be called when this window is gone, so they hold a
    // guarded pointer and answer with false or an empty image then. The camera window is looked up
    // at each call, since it may be opened or closed in between.
    QPointer<TFormMainVyk> self(this);
    TLoggerHooks &h = TLogger::Hooks();
    h.CamerasStarted = [self] { return self && self->m_camera && self->m_camera->CamerasStarted(); };
    // The logger counts cameras from 0 and the camera window from 1, so index 0 asks for View(1).
    // The frame hook below shifts its index the same way.
    h.HasGrabber = [self](int index) { return self && self->m_camera && self->m_camera->View(index + 1); };
    h.CaptureFrame = [self](int index) {
        return self && self->m_camera ? self->m_camera->LatestFrame(index + 1) : QImage();
    };
}

// Ties the card dispatcher to the yard's devices and to the control module in the options. It
// needs m_cardDispatch, m_runtime and m_options, so it runs in CreateDataModules right after the
// runtime is made. The handlers keep plain references to the options and the yard; the destructor
// frees the dispatcher before the options for that reason.
void TFormMainVyk::joinCardDispatch()
{
    TCardReadDispatch &d = *m_cardDispatch;
    TYardDevices &yard = m_runtime->Yard();
    yard.Dispatch = &d;
    TWeightOpt *options = m_options.get();
    // The target is looked up when a card is read, not here, so it may be set later or stay empty;
    // an empty one makes the request do nothing.
    d.IdentifyVehicleForControlModule = [&yard](int scaleIndex) {
        if (yard.Targets.IdentifyVehicle)
            yard.Targets.IdentifyVehicle(scaleIndex, QString());
    };
    // Returns 0 when there is no control module or it holds no card, so a caller needs no separate
    // test for the module.
    d.ControlModuleCardId = [options] {
        const TDadeCard *m = options->DadeCard.get();
        return m && m->Card ? m->Card->Id : 0;
    };
    d.ControlModuleCardAccepted = [options](int readerIndex) {
        TDadeCard *m = options->DadeCard.get();
        if (!m)
            return;
        m->LastCardReader = readerIndex;
        m->LightState = 1;
    };
    d.ControlModuleIgnoreCard = [options] {
        TDadeCard *m = options->DadeCard.get();
        if (m && m->Card)
            m->Card->Id = -123;
    };
    d.OpenCardEditor = [this, options](const QString &number) {
        if (CardReadHooks().OpenCardEditor)
            CardReadHooks().OpenCardEditor(this, options, number);
        else
            qWarning("the card editor is not part of this station: card %s not opened", qPrintable(number));
    };
}

// Called through the connection's ReachabilityChanged signal, which the ConnectDatabase step joins
// once the database is open. The panel is visible only during an outage, so the argument is
// inverted.
void TFormMainVyk::ShowDatabaseReachable(bool Reachable)
{
    m_databasePanel->setText(strtxtDatabaseUnreachableStatus);
    m_databasePanel->setVisible(!Reachable);
}

// Both focus and state changes come here, so the registered handlers can run several times for one
// switch of windows. They get true only while the program is the active application.
void TFormMainVyk::ApplicationEvents1Idle()
{
    WindowRegistry().RunIdleHandlers(QGuiApplication::applicationState() == Qt::ApplicationActive);
}

void TFormMainVyk::OnApplicationRestore()
{
    // The camera window comes back above the others, where it was, without the focus.
    if (!m_camera)
        return;
    m_camera->setAttribute(Qt::WA_ShowWithoutActivating);
    m_camera->setEnabled(true);
    m_camera->raise();
}

void TFormMainVyk::changeEvent(QEvent *Event)
{
    QMainWindow::changeEvent(Event);
    if (Event->type() != QEvent::WindowStateChange)
        return;
    const auto *e = static_cast<QWindowStateChangeEvent *>(Event);
    // Acts on the one change that leaves the minimised state: the old state has the flag and the
    // new one lacks it. Going from maximised to normal passes by. Until the SetRestoreHandler step
    // has run, nothing is restored.
    if (m_restoreHandlerSet && (e->oldState() & Qt::WindowMinimized) && !(windowState() & Qt::WindowMinimized))
        OnApplicationRestore();
}

// Null until the CreateDataModules step has made the runtime, so callers must test the result.
TPreviewLink *TFormMainVyk::PreviewLink() const { return m_runtime ? &m_runtime->Preview() : nullptr; }

TFormMainVyk::~TFormMainVyk()
{
    // The reads' batch works on the connection of ModuleDataBase, which is deleted further down,
    // so it has to end first. The members below are reset by hand for the same reason: left to the
    // compiler, they would go only after this body, when the database module and the settings
    // store no longer exist.
    g_startReads.reset();
    // The unattended-weighing window is this window's child and works with its
    // options and runtime: it goes first, while both still exist.
    if (MainWindowJoins().CloseAutomatWindow)
        MainWindowJoins().CloseAutomatWindow();
    // The destroy handler: the program-wide objects, then the options object
    // with every device it owns, the settings store and the current user.
    if (m_camera)
        delete m_camera.data();
    m_optionsDialog.reset();
    m_maintenance.reset();
    m_waste.reset();
    // Timers stopped and the scale side's host taken out before the options go.
    m_runtime.reset();
    // The global dispatcher is withdrawn only if it is still this window's, and before the object
    // goes, so no card read can reach a freed dispatcher.
    if (m_cardDispatch && CardReadDispatcher() == m_cardDispatch.get())
        SetCardReadDispatcher(nullptr);
    m_cardDispatch.reset();
    TManagerDLL::FreeInstance();
    // ModuleCommonDB was given a pointer to m_adapter, and the adapter refers to the options.
    // Hence this order: the module, then the adapter, then the options.
    delete ModuleCommonDB;
    ModuleCommonDB = nullptr;
    delete ModuleLogs;
    ModuleLogs = nullptr;
    delete ModuleUser;
    ModuleUser = nullptr;
    m_adapter.reset();
    if (MainWindowJoins().FreeReceiptPrinting)
        MainWindowJoins().FreeReceiptPrinting();
    m_options.reset();
    // OwnerCompany and CurrentUser merely point at objects this window owns. Each is cleared when
    // it still points there, while a pointer that someone has since set to another object is left
    // as it is.
    if (OwnerCompany == m_company.get())
        OwnerCompany = nullptr;
    m_company.reset();
    if (CurrentUser == m_user.get())
        CurrentUser = nullptr;
    m_user.reset();
    delete ModuleDataBase;
    ModuleDataBase = nullptr;
    // The options were constructed over AppConfig, so the store may be freed only after
    // m_options.reset() above.
    FreeAppConfig();
    CloseStartInfo();
    if (FormMainVyk == this)
        FormMainVyk = nullptr;
}

// Milliseconds since this window's constructor ran, not since the process began: with the clock at
// 180 in the constructor and at 1180 now, the answer is 1000. The camera window and the barrier
// times use it as their clock.
qint64 TFormMainVyk::GetMsSinceStart() const { return processClock().elapsed() - m_startMs; }

// The guard is told which window belongs to it; null is accepted and only drops the pointer kept
// here.
void TFormMainVyk::SetSingleInstance(TSingleInstance *Guard)
{
    m_guard = Guard;
    if (m_guard)
        m_guard->SetMainWindow(this);
}

// ---- window -------------------------------------------------------------------

void TFormMainVyk::buildActions()
{
    // One row of the table gives one QAction, stored under its name. That name is the key for the
    // menus, the buttons, the rules and ExecuteAction, so it must be the same in all of them.
    for (const TMainActionDef &d : MainActionTable()) {
        const QString name = QString::fromLatin1(d.Name);
        auto *a = new QAction(QString::fromUtf8(d.Caption), this);
        a->setObjectName(name);
        if (d.Shortcut) {
            a->setShortcut(QKeySequence(QString::fromLatin1(d.Shortcut)));
            a->setShortcutContext(Qt::ApplicationShortcut);
            // Live only while the action is off for a reason (ApplyOptionsAndRights).
            auto *why = new QShortcut(a->shortcut(), this);
            why->setContext(Qt::ApplicationShortcut);
            why->setEnabled(false);
            // A disabled QAction ignores its key, so a second shortcut object has to catch the key
            // press and tell why. The text is read from m_whyDisabled at the press, not captured
            // here, because the reason changes with user and options.
            connect(why, &QShortcut::activated, this, [this, name] { notice(m_whyDisabled[name]); });
            m_whyShortcuts[name] = why;
        }
        connect(a, &QAction::triggered, this, [this, name] { ExecuteAction(name); });
        addAction(a); // shortcuts work without a menu item too
        m_actions[name] = a;
    }
    // Nobody is logged in yet: nothing can be run until the login.
    for (auto &[name, a] : m_actions)
        a->setEnabled(name == QLatin1String("AkcClose") || name == QLatin1String("AkcAbout"));
}

void TFormMainVyk::buildMenus()
{
    QMenuBar *bar = menuBar();
    pmStatusBar = new QMenu(this);
    pmStatusBar->setObjectName(QStringLiteral("pmStatusBar"));
    // Entered in the map beforehand, so layout entries with the path pmStatusBar fill this popup
    // menu; otherwise menuFor would make a menu of that name on the bar.
    m_menus[QStringLiteral("pmStatusBar")] = pmStatusBar;
    // Finds the menu for a path or makes it at its first use. For "Edycja/Odpady" the cut is at 6,
    // the title is "Odpady" and the parent is the menu stored as "Edycja". The parent must already
    // be in m_menus, so the layout has to hold an entry for the upper menu before the first one of
    // its submenu.
    const auto menuFor = [&](const QString &path) -> QMenu * {
        if (auto it = m_menus.find(path); it != m_menus.end())
            return it->second;
        const int cut = path.lastIndexOf(QLatin1Char('/'));
        const QString title = path.mid(cut + 1);
        QMenu *m = nullptr;
        if (cut < 0) {
            m = bar->addMenu(title);
        } else {
            m = m_menus[path.left(cut)]->addMenu(title);
        }
        m->setObjectName(path);
        m_menus[path] = m;
        return m;
    };
    for (const TMenuEntry &e : MainMenuLayout()) {
        const QString path = QString::fromUtf8(e.Menu);
        const QString action = QString::fromLatin1(e.Action);
        // An empty path puts the action straight on the menu bar, and the name "-" stands for a
        // separator within a menu. Any other name has to exist in MainActionTable, since the map
        // would hand out a null action for an unknown one.
        if (path.isEmpty()) {
            bar->addAction(m_actions[action]);
            continue;
        }
        QMenu *m = menuFor(path);
        if (action == QLatin1String("-"))
            m->addSeparator();
        else
            m->addAction(m_actions[action]);
    }
}

void TFormMainVyk::buildWindow()
{
    auto *central = new QWidget(this);
    central->setObjectName(QStringLiteral("PnlMain"));
    central->setAutoFillBackground(true);
    QPalette white = central->palette();
    white.setColor(QPalette::Window, Qt::white);
    central->setPalette(white);
    auto *outer = new QVBoxLayout(central);

    // Header: the station's own enterprise, the preview and camera buttons.
    auto *header = new QHBoxLayout;
    auto *company = new QVBoxLayout;
    for (int i = 0; i < 5; ++i) {
        LblCmp[i] = new QLabel(central);
        LblCmp[i]->setObjectName(QStringLiteral("LblCmp%1").arg(i + 1));
        LblCmp[i]->setTextFormat(Qt::PlainText);
        company->addWidget(LblCmp[i]);
    }
    QFont big = LblCmp[0]->font();
    big.setBold(true);
    big.setPointSizeF(big.pointSizeF() * 1.6);
    LblCmp[0]->setFont(big);
    QPalette red = LblCmp[0]->palette();
    red.setColor(QPalette::WindowText, Qt::red);
    LblCmp[0]->setPalette(red);
    header->addLayout(company, 1);
    imgGlimra = new QToolButton(central);
    imgGlimra->setObjectName(QStringLiteral("imgGlimra"));
    // With a default action the button follows the action's enabled state and runs it through the
    // same triggered signal as the menu. The tooltip is set afterwards, because setDefaultAction
    // puts the action's own on the button.
    imgGlimra->setDefaultAction(m_actions[QStringLiteral("AkcGlimra")]);
    imgGlimra->setToolTip(QStringLiteral("Podgląd wskazań wagi"));
    ImgCamera = new QToolButton(central);
    ImgCamera->setObjectName(QStringLiteral("ImgCamera"));
    ImgCamera->setDefaultAction(m_actions[QStringLiteral("AkcShowCamera")]);
    ImgCamera->setToolTip(QStringLiteral("Podgląd obrazu z kamer"));
    header->addWidget(imgGlimra, 0, Qt::AlignTop);
    header->addWidget(ImgCamera, 0, Qt::AlignTop);
    outer->addLayout(header);

    pnlDiskSpaceWarning = new QFrame(central);
    pnlDiskSpaceWarning->setObjectName(QStringLiteral("pnlDiskSpaceWarning"));
    auto *dl = new QHBoxLayout(pnlDiskSpaceWarning);
    auto *dt = new QLabel(QStringLiteral("Uwaga. Pozostało mało miejsca na dysku!"), pnlDiskSpaceWarning);
    dt->setPalette(red);
    dl->addWidget(dt);
    pnlDiskSpaceWarning->hide();
    outer->addWidget(pnlDiskSpaceWarning);

    // The big buttons of the station's weighing kinds.
    auto *buttons = new QVBoxLayout;
    buttons->addStretch(1);
    // The four buttons are made once and stay hidden; ApplyOptionsAndRights decides which actions
    // they show. The click therefore looks up its action at that moment by position, and a
    // position past the end of m_bigButtons does nothing.
    for (int i = 0; i < 4; ++i) {
        auto *b = new QPushButton(central);
        b->setObjectName(QStringLiteral("Shp_%1").arg(i + 1));
        QFont f = b->font();
        f.setBold(true);
        f.setPointSizeF(f.pointSizeF() * 2);
        b->setFont(f);
        b->setMinimumSize(360, 64);
        b->hide();
        connect(b, &QPushButton::clicked, this, [this, i] {
            if (i < m_bigButtons.size())
                ExecuteAction(m_bigButtons[i]);
        });
        m_bigButtonWidgets[i] = b;
        buttons->addWidget(b, 0, Qt::AlignHCenter);
    }
    buttons->addStretch(1);
    outer->addLayout(buttons, 1);
    // An empty place in the layout: the scale status panel belongs to the runtime and is put in
    // here by the CreateDataModules step.
    m_panelSlot = new QVBoxLayout;
    outer->addLayout(m_panelSlot);

    // The program maker's service contact lines, under a title that says whose they are
    // (they are not the station's own enterprise).
    auto *service = new QVBoxLayout;
    auto *serviceTitle = new QLabel(central);
    serviceTitle->setObjectName(QStringLiteral("LblServiceTitle"));
    service->addWidget(serviceTitle);
    LblName = new QLabel(central);
    LblName->setObjectName(QStringLiteral("LblName"));
    service->addWidget(LblName);
    for (int i = 0; i < 6; ++i) {
        LblService[i] = new QLabel(central);
        LblService[i]->setObjectName(QStringLiteral("Label%1").arg(i + 1));
    }
    // Name, street, town, phone, then the web address and two free lines.
    for (int i : {1, 2, 3, 0, 4, 5})
        service->addWidget(LblService[i]);
    outer->addLayout(service);
    setCentralWidget(central);

    m_userPanel = new QLabel(this);
    m_userPanel->setObjectName(QStringLiteral("StatusUser"));
    statusBar()->addWidget(m_userPanel, 1);
    // Shown while the station database cannot be reached.
    m_databasePanel = new QLabel(this);
    m_databasePanel->setObjectName(QStringLiteral("StatusDatabase"));
    QFont alarm = m_databasePanel->font();
    alarm.setBold(true);
    m_databasePanel->setFont(alarm);
    m_databasePanel->setStyleSheet(QStringLiteral("color: white; background: red; padding: 0 6px;"));
    m_databasePanel->hide();
    statusBar()->addPermanentWidget(m_databasePanel);
    StsBarDrawPanel = new TLanStatusIcons(this);
    statusBar()->addPermanentWidget(StsBarDrawPanel);
    statusBar()->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(statusBar(), &QWidget::customContextMenuRequested, this,
            [this](const QPoint &p) { pmStatusBar->popup(statusBar()->mapToGlobal(p)); });
    resize(1024, 700);
}

// Looks the name up with find, since indexing the map would add an empty entry for an unknown name
// and the loops over m_actions would then meet a null action. Callers get null instead.
QAction *TFormMainVyk::Action(const QString &Name) const
{
    const auto it = m_actions.find(Name);
    return it == m_actions.end() ? nullptr : it->second;
}

QMenu *TFormMainVyk::Menu(const QString &Path) const
{
    const auto it = m_menus.find(Path);
    return it == m_menus.end() ? nullptr : it->second;
}

// ---- options and rights ------------------------------------------------------

void TFormMainVyk::ApplyOptionsAndRights()
{
    // Works out the state of each action from options, user level and installed tools and writes
    // it to actions, menus and big buttons. It runs again after a login, a settings change and a
    // language switch, so each pass must set both directions, on and off. Before the options exist
    // there is nothing to judge by.
    if (!m_options)
        return;
    TRulesContext ctx;
    // Without a user the level is 3, the same as the CreateCurrentUser step gives to someone not
    // logged in. Levels 0 and 1 are treated as administrators elsewhere in this class.
    ctx.UserLevel = CurrentUser ? CurrentUser->Level : 3;
    ctx.WasteToolInstalled = m_waste && m_waste->IsWasteRegistryToolInstalled();
    const TActionStates states = ComputeActionStates(*m_options, ctx);
    // The Id is 0 before a login and CloseProgram sets it to -1, so only a positive one counts as
    // logged in.
    const bool loggedIn = CurrentUser && CurrentUser->Id > 0;
    for (auto &[name, a] : m_actions) {
        const TActionState &s = states.State(name);
        // Before a login only the close and about actions work.
        const bool always = name == QLatin1String("AkcClose") || name == QLatin1String("AkcAbout");
        a->setEnabled(s.Enabled && (loggedIn || always));
        a->setVisible(s.Visible);
        if (!s.Caption.isEmpty())
            a->setText(s.Caption);
        m_whyDisabled[name] = s.WhyDisabled;
        // The explaining shortcut is live only when the rules turned the action off and gave a
        // reason. An action that is off merely because nobody has logged in stays silent.
        if (auto it = m_whyShortcuts.find(name); it != m_whyShortcuts.end())
            it->second->setEnabled(loggedIn && !s.Enabled && !s.WhyDisabled.isEmpty());
    }
    // The rules speak of menus by item name, while this window stores them by path; the small
    // table translates. An item missing from the table or from the menus is passed over.
    for (const auto &[item, visible] : states.MenuItemsVisible) {
        static const std::map<QString, QString> menus = {{QStringLiteral("MnWaste"), QStringLiteral("Edycja/Odpady")},
                                                         {QStringLiteral("mnInvoice"), QStringLiteral("Edycja/Faktury")}};
        if (auto it = menus.find(item); it != menus.end())
            if (QMenu *m = Menu(it->second))
                m->menuAction()->setVisible(visible);
    }
    // Must stand after the loop above, which may have shown an action that has no window here, and
    // before the big buttons, which are chosen by whether their action is visible.
    hideUnservedActions();
    m_bigButtons.clear();
    // Hidden actions are left out, so the rest move up without a gap: of three names with the
    // second hidden, the third takes the second button. There are four widgets, so names past the
    // fourth get no button.
    for (const QString &name : states.BigButtons)
        if (Action(name)->isVisible())
            m_bigButtons << name;
    for (int i = 0; i < 4; ++i) {
        QPushButton *b = m_bigButtonWidgets[i];
        if (i < m_bigButtons.size()) {
            b->setText(Action(m_bigButtons[i])->text());
            b->setEnabled(loggedIn);
            b->show();
        } else {
            b->hide();
        }
    }
    ImgCamera->setVisible(states.CameraButtonVisible);
    // The loop above has just enabled actions by the rules alone. A lock set earlier has to be put
    // on again, or a settings change or login would lift it.
    if (m_weighingLocked)
        LockWeighingActions(true);
}

void TFormMainVyk::LockWeighingActions(bool Lock)
{
    // The flag is stored before the test for options and actions, so a lock requested too early is
    // not lost: ApplyOptionsAndRights applies it once it can.
    m_weighingLocked = Lock;
    QAction *doubleWeight = Action(QStringLiteral("AkcDoubleWeight"));
    QAction *inwards = Action(QStringLiteral("AkcInwardsWeight"));
    QAction *tare = Action(QStringLiteral("AkcTareManual"));
    QAction *options = Action(QStringLiteral("AkcOptions"));
    if (!m_options || !doubleWeight || !inwards || !tare || !options)
        return;
    // The leading colons pick the free function of the same name; without them the call would mean
    // this method. It works from the actions' present enabled states and returns the new ones, so
    // the rule itself touches no widget.
    const TWeighingActionStates s = ::LockWeighingActions(
        Lock, CurrentUser ? CurrentUser->Level : 3, m_options->InnerWeight, m_options->NormalWeight,
        m_options->TaraWeight,
        {doubleWeight->isEnabled(), inwards->isEnabled(), tare->isEnabled(), options->isEnabled()});
    doubleWeight->setEnabled(s.DoubleWeight);
    inwards->setEnabled(s.InwardsWeight);
    tare->setEnabled(s.TareManual);
    options->setEnabled(s.Options);
    hideUnservedActions();
}

// Tells whether choosing the action leads anywhere at this station: it is on the list below, it is
// the options action and a factory is set, or a window is registered under its name. An action
// newly handled in runAction must be added to the list, or hideUnservedActions hides it unless a
// window is registered too.
bool TFormMainVyk::IsActionServed(const QString &Name) const
{
    // The actions this window does itself.
    static const QStringList own = {
        QStringLiteral("AkcClose"),      QStringLiteral("AkcAbout"),         QStringLiteral("actUserLogout"),
        QStringLiteral("actUserPasswChange"), QStringLiteral("AkcDadeService"), QStringLiteral("AkcShowCamera"),
        QStringLiteral("actGateList"),   QStringLiteral("actLogWgtList"),    QStringLiteral("actBDO"),
        QStringLiteral("AkcGlimra"),     QStringLiteral("AkcSupport"),       QStringLiteral("actSupportAnyDesk"),
        QStringLiteral("actReportDaily"), QStringLiteral("actRestoreDbAfterImport"), QStringLiteral("actHelp"),
        QStringLiteral("actHomePage"),   QStringLiteral("AkcStore"),         QStringLiteral("AkcBrrManual"),
        QStringLiteral("actScaleOverloadList")};
    if (own.contains(Name))
        return true;
    if (Name == QLatin1String("AkcOptions"))
        return bool(optionsFactory());
    // The others open a window of a later subsystem.
    return WindowRegistry().IsRegistered(Name);
}

void TFormMainVyk::hideUnservedActions()
{
    // An action whose window no subsystem registered is not offered: it is hidden
    // with its menu entry and big button, and said once in the log.
    for (auto &[name, a] : m_actions) {
        if (IsActionServed(name))
            continue;
        // This pass runs after every change of rules, so the names already reported are kept and
        // each is logged once. An action the rules had hidden anyway is not reported.
        if (a->isVisible() && !m_unservedLogged.contains(name)) {
            m_unservedLogged << name;
            qWarning("vyk.slots: the action %s opens no window at this station: hidden", qPrintable(name));
        }
        a->setVisible(false);
        a->setEnabled(false);
        // The key would otherwise go on explaining an action that this station does not offer.
        if (auto it = m_whyShortcuts.find(name); it != m_whyShortcuts.end())
            it->second->setEnabled(false);
    }
    // A submenu left without an entry goes too.
    for (auto &[path, menu] : m_menus) {
        if (path.isEmpty() || path == QLatin1String("pmStatusBar") || !menu)
            continue;
        // An entry counts if it is visible and no separator; one that opens a submenu counts only
        // while that submenu is shown. A menu with just separators left is therefore hidden. This
        // loop never shows a menu again, which is why applyModuleActions shows its two before
        // calling here.
        bool any = false;
        for (QAction *a : menu->actions())
            any = any || (a->isVisible() && !a->isSeparator() && (!a->menu() || a->menu()->menuAction()->isVisible()));
        if (!any)
            menu->menuAction()->setVisible(false);
    }
}

void TFormMainVyk::applyModuleActions()
{
    if (!m_options)
        return;
    // Every module action is shown and, with a user logged in, enabled, whatever
    // ApplyOptionsAndRights made of it. The closing call to hideUnservedActions then takes back
    // those without a window, so the outcome depends on which windows are registered.
    const bool loggedIn = CurrentUser && CurrentUser->Id > 0;
    for (const QString &name : ModuleActionNames())
        if (QAction *a = Action(name)) {
            a->setVisible(true);
            a->setEnabled(loggedIn);
        }
    for (const char *menu : {"Edycja/Odpady", "Edycja/Faktury"})
        if (QMenu *m = Menu(QString::fromLatin1(menu)))
            m->menuAction()->setVisible(true);
    hideUnservedActions();
}

void TFormMainVyk::ApplyBranchTransferActions()
{
    if (!m_options)
        return;
    // Starts from an empty state, so the loop below meets only the actions the rule has written.
    // The others keep what ApplyOptionsAndRights or applyModuleActions gave them; for this reason
    // the steps call this method after those.
    TActionStates s;
    ApplyBranchTransferRule(*m_options, s, CurrentUser && (CurrentUser->Level == 0 || CurrentUser->Level == 1));
    for (const auto &[name, st] : s.Actions) {
        if (QAction *a = Action(name)) {
            a->setEnabled(st.Enabled && CurrentUser && CurrentUser->Id > 0);
            a->setVisible(st.Visible);
        }
    }
    hideUnservedActions();
}

// Levels 0 and 1 hold every right and cost no database read. Anyone else needs a user and the
// adapter, and the answer is no when either is missing. The rights are loaded anew at each call,
// so a change takes effect at the next action without a new login.
bool TFormMainVyk::hasRight(int Category, int RightType) const
{
    if (CurrentUser && (CurrentUser->Level == 0 || CurrentUser->Level == 1))
        return true;
    if (!CurrentUser || !m_adapter)
        return false;
    TUserAccessRight rights;
    rights.UserId = CurrentUser->Id;
    rights.Load(m_adapter.get());
    return rights.HasRight(Category, RightType);
}

// ---- actions ------------------------------------------------------------------

void TFormMainVyk::ExecuteAction(const QString &Name)
{
    // Menu entries, keys and tool buttons come through a QAction, which is silent when disabled,
    // but the big buttons call this method with a name. The enabled state is therefore tested
    // here, and an unknown name is ignored.
    const TMainActionDef *def = FindMainAction(Name);
    QAction *a = Action(Name);
    if (!def || !a || !a->isEnabled())
        return;
    const short level = CurrentUser ? CurrentUser->Level : 3;
    // The right is passed as a function, so the check can ask for just those rights the action's
    // definition calls for, and the database is read only then.
    if (!ActionAccessAllowed(*def, level, [this](int c, int t) { return hasRight(c, t); })) {
        ShowWarning(strtxtAccessError01, appTitle());
        return;
    }
    // Qt does not support exceptions that pass from a slot into its event loop, so this is the
    // last place to catch them. Whatever runAction had set up must be undone by its own objects,
    // as weighingAction does with TClear.
    try {
        runAction(Name);
    } catch (const std::exception &e) {
        // An unexpected failure is logged and told to the operator.
        if (ModuleLogs)
            ModuleLogs->AddAppErrorLog(QString::fromUtf8(e.what()));
        ShowError(QString::fromUtf8(e.what()));
    }
}

// Called from ExecuteAction alone, after its checks, so the name is known and FindMainAction
// further down cannot return null. Branches that need an object test for it along with the name:
// if m_waste is missing, actBDO falls through to the end of the chain, where the window registry
// is tried.
void TFormMainVyk::runAction(const QString &n)
{
    if (n == QLatin1String("AkcClose"))
        close();
    else if (n == QLatin1String("AkcAbout"))
        TFormAbout::ShowAbout(this);
    else if (n == QLatin1String("AkcOptions"))
        AkcOptionsExecute();
    else if (n == QLatin1String("actUserLogout"))
        actUserLogoutExecute();
    else if (n == QLatin1String("actUserPasswChange"))
        actUserPasswChangeExecute();
    else if (n == QLatin1String("AkcDadeService"))
        AkcDadeServiceExecute();
    else if (n == QLatin1String("AkcShowCamera"))
        AkcShowCameraExecute();
    else if (n == QLatin1String("actGateList"))
        actGateListExecute();
    else if (n == QLatin1String("actLogWgtList"))
    {
        if (!FormLogWgtList)
            new TFormLogWgtList(this);
        // A guarded pointer, because the window could be deleted while exec runs its own event
        // loop; data() is then null and delete does nothing. The new object is not kept by the
        // line above, which relies on the constructor to set FormLogWgtList.
        QPointer<TFormLogWgtList> list = FormLogWgtList;
        list->exec();
        delete list.data();
    }
    else if (n == QLatin1String("actBDO") && m_waste) {
        TWasteRegistryConnection c;
        if (ModuleDataBase) {
            c.Local = ModuleDataBase->Local;
            c.Server = ModuleDataBase->ServerIP;
            c.User = ModuleDataBase->User;
            c.DatabasePath = ModuleDataBase->PathToDBFile;
        }
        m_waste->ShowWasteRegistryTool(c, CurrentUser ? CurrentUser->Id : 0);
    } else if (n == QLatin1String("AkcGlimra") && m_maintenance && m_runtime) {
        QString reason;
        if (!m_maintenance->AkcGlimraExecute(m_runtime->Preview(), &reason))
            notice(reason);
    } else if (n == QLatin1String("AkcSupport") && m_maintenance)
        m_maintenance->AkcSupportExecute();
    else if (n == QLatin1String("actSupportAnyDesk") && m_maintenance)
        m_maintenance->actSupportAnyDeskExecute();
    else if (n == QLatin1String("actReportDaily") && m_maintenance && m_maintenance->ExportReportToExcel) {
        // The level must be tested before the right. For levels 0 and 1 hasRight says yes to
        // everything, so on its own it would limit administrators to their own weighings. The
        // timers' export asks the same way in CreateDataModules.
        const bool own = CurrentUser && CurrentUser->Level >= 2 &&
                         hasRight(TMaintenance::OwnWeighingsRightCategory, TMaintenance::OwnWeighingsRightType);
        m_maintenance->actReportDailyExecute(m_options->ExportDailyFolderPath, CurrentUser->Level, CurrentUser->Id,
                                             own, m_options->CmpId);
    } else if (n == QLatin1String("actRestoreDbAfterImport") && m_maintenance && m_maintenance->RestoreDatabase) {
        TRestoreDbSettings db;
        if (ModuleDataBase) {
            db.Local = ModuleDataBase->Local;
            db.Server = ModuleDataBase->ServerIP;
            db.DatabasePath = ModuleDataBase->Local ? TModuleDataBase::LocalDatabasePath() : ModuleDataBase->PathToDBFile;
            db.User = ModuleDataBase->User;
            db.Password = ModuleDataBase->Pass;
            // Replacing the database is the owner's work (asked of an administrator
            // only: the others are refused below anyway).
            const int level = CurrentUser ? CurrentUser->Level : 3;
            QString why;
            // UseOwnerLogin may replace the user and password just filled in. If it fails, the
            // restore ends here with its reason, before any work on the database has begun.
            if ((level == 0 || level == 1) && !UseOwnerLogin(db.User, db.Password, &why)) {
                ShowWarning(why, appTitle());
                return;
            }
        }
        // The level goes over before the call, since maintenance decides by it whether this user
        // may restore at all.
        m_maintenance->UserLevel = CurrentUser ? CurrentUser->Level : 3;
        m_maintenance->actRestoreDbAfterImportExecute(db);
    }
    else if (FindMainAction(n)->Guarded)
        weighingAction(n);
    else
        openRegistered(n);
}

void TFormMainVyk::openRegistered(const QString &Name)
{
    if (!WindowRegistry().Open(Name, this))
        showNotBuilt(Name);
}

void TFormMainVyk::showNotBuilt(const QString &Name)
{
    // Not reached from the menu: an action nobody serves is hidden and off.
    qWarning("vyk.slots: the action %s opens no window at this station", qPrintable(Name));
}

// A handler in OnNotice takes the text in place of the message box, so the window can run without
// an operator to click it away. OnQuestion does the same for question, where its result becomes
// the answer.
void TFormMainVyk::notice(const QString &Text)
{
    if (OnNotice)
        OnNotice(Text);
    else
        ShowInfo(Text, appTitle());
}

bool TFormMainVyk::question(const QString &Text)
{
    return OnQuestion ? OnQuestion(Text) : AskYesNo(Text);
}

// Opens one of the weighing windows together with the devices it needs: it takes a flag against a
// second opening, opens the scales unless they stay open, resets or opens what the kind of
// weighing uses, and then hands over to the window registry. Events can still be handled during
// that time, so another click or key may arrive here before the first call has returned.
void TFormMainVyk::weighingAction(const QString &Name)
{
    // A weighing action that is still opening its window makes the others wait.
    if (m_weighingOpening || m_serviceOpening || m_automatOpening || m_taringOpening)
        return;
    // Each kind has its own flag, and a guarded action with any other name shares the unattended
    // one. The test above looks at all four, so any one of them holds back every kind.
    bool *guard = Name == QLatin1String("AkcDoubleWeight")    ? &m_weighingOpening
                  : Name == QLatin1String("AkcInwardsWeight") ? &m_serviceOpening
                  : Name == QLatin1String("AkcTareManual")    ? &m_taringOpening
                                                              : &m_automatOpening;
    const bool taring = Name == QLatin1String("AkcTareManual");
    *guard = true;
    if (taring)
        m_taringInProgress = true;
    // Clears the flags on every way out, including an exception that ExecuteAction catches. A flag
    // left set would keep all weighing windows shut until the program ends. For actions other than
    // taring the second pointer is null and skipped.
    struct TClear
    {
        bool *Guard;
        bool *Taring;
        ~TClear()
        {
            *Guard = false;
            if (Taring)
                *Taring = false;
        }
    } clear{guard, taring ? &m_taringInProgress : nullptr};
    if (!WindowRegistry().IsRegistered(Name)) {
        showNotBuilt(Name);
        return;
    }
    // True when the devices are open for the whole run, either by the setting or because something
    // needs them. Then they are neither opened here nor closed afterwards; otherwise this method
    // opens the scales and arranges for their closing.
    const bool keepOpen = m_options->ConnAtStart || m_options->MustKeepDevicesOpen();
    const bool weighing = Name == QLatin1String("AkcDoubleWeight");
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Opening the scales and terminals takes a moment: the operator is told to wait.
    if (weighing)
        OpenProgressWindow(this, strtxtPleaseWaitMain);
    if (!keepOpen)
        m_options->OpenScales();
    // The two-step weighing starts from reset terminals and lights. The inward weighing and taring
    // instead open the automatic-weighing device, where the station has one and uses it.
    if (weighing)
        m_options->ResetTerminalsAndLights();
    else if ((Name == QLatin1String("AkcInwardsWeight") || taring) && m_options->AutoWeight && m_options->AutoWgt)
        m_options->AutoWgt->Open();
    if (weighing)
        CloseProgressWindow();
    QApplication::restoreOverrideCursor();
    // The confirmed-weighing request words its answer by this flag.
    m_runtime->Host().TaringActive = taring;
    WindowRegistry().Open(Name, this);
    m_runtime->Host().TaringActive = false;
    // The port is closed through the timers and not at once. The unattended weighing is left out,
    // so opening it schedules no closing here.
    if (!keepOpen && Name != QLatin1String("AkcAutomatWgt"))
        m_runtime->Timers().ScheduleClosePort();
}

void TFormMainVyk::actUserLogoutExecute()
{
    // Not while a list that works for the current user is open.
    if (CardTakers().IsOpen(TCardTakerRole::CardList) || CardTakers().IsOpen(TCardTakerRole::WeighList) ||
        (MainWindowJoins().TransitListOpen && MainWindowJoins().TransitListOpen()))
        return;
    // Automatic login is refused here; with it allowed, a station set up for it could log the same
    // user straight back in after a logout. The ShowLogin step at start passes true.
    ShowLoginWindow(false, m_options && m_options->UserLogWithLogin);
}

void TFormMainVyk::actUserPasswChangeExecute()
{
    // Ids 1 and 2 are the built-in accounts.
    if (CurrentUser && CurrentUser->Id >= 3)
        ExecuteUserWindow(this, TFormUser::ModePasswordChange, CurrentUser->Id);
}

void TFormMainVyk::siLang_FormMainVykChangeLanguage()
{
    setWindowTitle(QStringLiteral("Vyk %1").arg(GetAppVersionText()));
    // The indicator model list carries translated names.
    if (m_options)
        m_options->BuildIndicatorList();
    // The rules can set captions of their own, so they are applied again after a language change.
    // During creation m_created is still false and the rules have their own step, so nothing is
    // done twice or too early.
    if (m_options && m_created)
        ApplyOptionsAndRights();
}

void TFormMainVyk::AkcDadeServiceExecute()
{
    // The control module's input and output lamps (Ctrl+Alt+S).
    if (m_runtime && m_runtime->Panel()->LampPanel)
        m_runtime->Panel()->LampPanel->setVisible(!m_runtime->Panel()->LampPanel->isVisible());
}

void TFormMainVyk::AkcShowCameraExecute()
{
    if (!m_options || !m_options->CameraActive || m_options->CamAmount <= 0)
        return;
    // Noted before the window is made, because only a new one shows the waiting window; an
    // existing one is just brought up again.
    const bool created = !m_camera;
    if (created) {
        TCameraStation st = CameraStationFromOptions(
            *m_options, [this](int i) { return m_adapter ? m_adapter->ScaleName(i) : QString(); });
        st.MsSinceStart = [this] { return GetMsSinceStart(); };
        // The minimised camera window sits under the main window's camera button.
        QPointer<TFormMainVyk> self(this);
        // The position is worked out at each request, so it follows the main window when that
        // moves. An empty rectangle is the answer once the main window or its button is gone.
        st.CameraButtonRect = [self]() -> QRect {
            if (!self || !self->ImgCamera)
                return {};
            return QRect(self->ImgCamera->mapToGlobal(QPoint(0, 0)), self->ImgCamera->size());
        };
        m_camera = new TFormVideoGrab(this, st, m_options->AutoWeight);
    }
    m_camera->show();
    if (created)
        m_camera->ShowWaitWindow();
}

void TFormMainVyk::actGateListExecute()
{
    if (!m_options || !m_options->GateIsActive)
        return;
    // As with the weighing log, the constructor is relied on to set the global pointer that the
    // next lines use. Later calls show the same window again.
    if (!FormGateList)
        new TFormGateList(this, m_options->GatePhotoFolder);
    FormGateList->show();
    FormGateList->raise();
}

TScalePhotoResult TFormMainVyk::SaveScalePhotos(int ScaleIndex, int Id, int WeighingNumber, TPhotoKind Kind,
                                                bool KeepPrevious)
{
    if (!m_options)
        return {};
    TScalePhotoRequest r;
    r.ScaleIndex = ScaleIndex;
    r.Id = Id;
    r.WeighingNumber = WeighingNumber;
    r.Kind = Kind;
    r.KeepPrevious = KeepPrevious;
    TFormVideoGrab *camera = m_camera.data();
    // The free function does the work and gets everything handed in: the settings for this scale,
    // whether a camera window exists and a way to fetch a frame. Without a camera window it is
    // still called, with false and empty images, so its result covers that case too.
    const TScalePhotoResult result = ::SaveScalePhotos(
        r, PhotoSettingsFromOptions(*m_options, ScaleIndex), camera != nullptr,
        [camera](int k) { return camera ? camera->LatestFrame(k) : QImage(); }, ModuleCommonDB);
    // A camera that has run long enough gets its restart after a picture.
    if (camera)
        camera->RestartCamerasIfDue();
    return result;
}

// ---- login ----------------------------------------------------------------------

bool TFormMainVyk::ShowLoginWindow(bool AllowAutoLogin, bool ShowLoginName)
{
    // A window that is still open is used again, and then the two arguments have no effect, since
    // they go only to the constructor. The user id for automatic login is 0 while there are no
    // options.
    if (!FormPass)
        new TFormPass(this, ShowLoginName, AllowAutoLogin, m_options ? m_options->LoginAutUserID : 0);
    // The start's reads end before the operator is waited for.
    g_startReads.reset();
    // The window frees itself on close; it is accepted only by a login.
    const bool ok = FormPass->exec() == QDialog::Accepted;
    // The rules are applied whether or not the login was accepted, so the actions match the
    // current user after a cancelled window as well.
    if (CurrentUser && m_userPanel)
        m_userPanel->setText(FormatText(strtxtUserLogged, {CurrentUser->FirstName, CurrentUser->LastName}));
    ApplyOptionsAndRights();
    return ok;
}

// Returns true when no password is due or when the new one was set and the administrator logged
// in. It returns false if the operator leaves the password window, and the ShowLogin step then
// fails without showing the login.
bool TFormMainVyk::firstStartPassword()
{
    if (!ModuleUser || !AdministratorNeedsPassword(*ModuleUser))
        return true;
    g_startReads.reset(); // the start's reads end before the operator is waited for
    notice(FirstStartPasswordText());
    if (!ExecuteUserWindow(this, TFormUser::ModePasswordChange, AdministratorUserId))
        return false;
    return LoginAsAdministrator(*ModuleUser, CurrentUser);
}

void TFormMainVyk::CloseProgram()
{
    // The negative Id is a mark for closeEvent, which passes it on as a quiet close. It also
    // counts as not logged in, so no action that needs a user can run after it.
    if (CurrentUser)
        CurrentUser->Id = -1;
    close();
}

void TFormMainVyk::CloseUnasked()
{
    // Unlike CloseProgram this leaves the current user in place; closeEvent hands the flag to
    // RunCloseQuery as its last argument.
    m_closeUnasked = true;
    close();
}

// ---- start-up ---------------------------------------------------------------------

bool TFormMainVyk::FormCreate()
{
    // RunCreation calls RunStep on this window for each part of the creation. If it fails,
    // m_created stays false: closeEvent then lets the window go without the closing steps, which
    // would need parts that were never made, and resizeEvent does no layout.
    m_created = RunCreation(*this);
    return m_created;
}

namespace {

// What the start reads from the database up to the login, in that order: the schema
// check, the shared settings, the scales, the licence, the remote scales and the
// login's users. Each is prepared once beside the making of the windows, so the
// engine has read the tables and procedures they name by the time the start asks;
// one that no longer fits the database only costs its failed prepare there.
QStringList StartReadsToWarmUp()
{
    // The question marks need no values, since a statement is prepared here and not run. The texts
    // have to match those the start really uses, or preparing them brings nothing.
    return {
        QStringLiteral("select SCRIPT_NAME from VYK_SCHEMA_HISTORY order by SCRIPT_NAME"),
        QStringLiteral("select WARTOSC from KONFIGURACJA where KLUCZ = 'db_ver'"),
        QStringLiteral("select d.TEXT_HASH, d.SCRIPT_NAME, d.rdb$record_version, a.N, a.S, a.LOW, a.HIGH "
                       "from VYK_SCHEMA_DEFINITIONS d cross join "
                       "(select count(*) as N, sum(iif(OBJECT_NAME = ?, 1, 0)) as S, "
                       "min(rdb$record_version) as LOW, max(rdb$record_version) as HIGH "
                       "from VYK_SCHEMA_DEFINITIONS) a where d.OBJECT_NAME = ?"),
        QStringLiteral("select KLUCZ, WARTOSC, WARTOSC_INT from PR_KONFIG_SELECT_ALL where KLUCZ like ?"),
        QStringLiteral("execute procedure PR_KONFIG_SELECT(?)"),
        QStringLiteral("select * from WAGI_LEGALIZACJE where ID_WAGI = ?"),
        QStringLiteral("select * from ANALIZATORY_SELECT(?)"),
        QStringLiteral("select ID, NAZWA, AKTYWNA, TYP_WAGI from PR_WAGI_GET_ALL where TYP_WAGI = ?"),
        QStringLiteral("execute procedure PR_CMP_GET_LIC(?)"),
        QStringLiteral("select * from PR_GET_CLIENTS(?, ?)"),
        QStringLiteral("execute procedure PR_USER_HAS_PASSWORD(?)"),
        QStringLiteral("select * from PR_GET_LISTA_UZYTKOWNIKOW"),
    };
}

} // namespace

// Starts the database attach while the window is not yet made, so both go on at once. It does
// nothing if a module or settings store already exists. The module goes into ModuleDataBase and
// g_earlyDataBase alike; the second pointer tells CreateDataModules that this module still lacks
// its questions to the operator. When the settings cannot be read, no module is made here and that
// step creates it.
void BeginStationDatabaseAttach()
{
    if (ModuleDataBase || AppConfig)
        return;
    // The settings file's database section is read for the attach alone; the creation
    // opens the whole file as ever (and tells the operator when it cannot be read).
    const bool readable = OpenAppConfig(nullptr, TModuleDataBase::SettingsSection()) == TAppConfigOpen::Ok;
    if (readable) {
        ModuleDataBase = new TModuleDataBase;
        g_earlyDataBase = ModuleDataBase;
        BeginConnect(*ModuleDataBase, StartReadsToWarmUp());
    }
    // Freed again so that the OpenConfigFile step starts from nothing and reads the whole file.
    // Whatever goes on beside the start must not count on AppConfig from here on.
    FreeAppConfig();
}

void AbandonStationDatabaseAttach()
{
    // Acts only while the early module still waits for the window. Once CreateDataModules has
    // taken it over, g_earlyDataBase is null and the window's destructor is the one to delete it.
    if (!g_earlyDataBase || ModuleDataBase != g_earlyDataBase)
        return;
    TDbConnection &c = *ModuleDataBase->ConnectionVykDB;
    try {
        // The attach may still be under way on its own thread, so it is awaited before the
        // connection is closed and deleted; otherwise it would go on working with a freed object.
        FinishOpen(c);
    } catch (const EDatabaseError &) {
        // A database the running copy holds: nothing was attached.
    }
    c.Close();
    delete ModuleDataBase;
    ModuleDataBase = nullptr;
    g_earlyDataBase = nullptr;
}

void TFormMainVyk::SplashProgress(int Percent) { SetStartInfoProgress(Percent); }

void TFormMainVyk::showEvent(QShowEvent *Event)
{
    QMainWindow::showEvent(Event);
    // Qt sends this event at every showing, not just the first. The flag is cleared only once the
    // options exist, so a showing before that does not use up the first-show steps.
    if (!m_firstShow || !m_options)
        return;
    m_firstShow = false;
    RunFirstShow(*this);
}

// Reached through the queued call of the PostAfterShow step, so the show event has returned and
// the event loop is running before the login and the devices are dealt with. The signal reports
// the outcome whether the start succeeded or not.
void TFormMainVyk::WMAfterShow()
{
    const bool started = RunAfterShow(*this);
    Q_EMIT AfterShowDone(started);
}

bool TFormMainVyk::checkDatabaseVersion()
{
    if (!ModuleCommonDB)
        return true;
    QString version;
    int unused = 0;
    // Only a version that was read and differs stops the start. A missing module, a failed read or
    // an empty value counts as agreement. With program 3.2 and database 3.1 the operator is told
    // both numbers and the result is false; the comparison is for equal text, not for newer or
    // older.
    if (!ModuleCommonDB->ReadDatabaseSetting(QStringLiteral("db_ver"), version, unused, QString(), 0))
        return true;
    const QString program = GetAppVersionText();
    if (version.isEmpty() || version == program)
        return true;
    ShowError(FormatText(strtxtIncorrectDBVersion, {program, version}));
    return false;
}

void TFormMainVyk::readSharedSettings()
{
    if (!ModuleCommonDB || !m_options)
        return;
    ModuleCommonDB->LoadTableNames();
    QString text;
    int value = 0;
    // The read must stand before the test of value, because it fills it in; the order of the &&
    // sees to that. A failed read gives false here and 0 for the number format, while
    // TicketNumOnFirst falls back to true. The photo folder instead keeps its former value when it
    // cannot be read.
    m_options->UserLogWithLogin =
        ModuleCommonDB->ReadDatabaseSetting(QStringLiteral("USERLOG_WITH_LOGIN"), text, value, QString(), 0) &&
        value > 0;
    m_options->FormatNum = ModuleCommonDB->ReadDatabaseSetting(QStringLiteral("FORMAT_NUM"), text, value, QString(), 0)
                               ? value
                               : 0;
    bool flag = true;
    m_options->TicketNumOnFirst =
        ModuleCommonDB->ReadDatabaseSettingBool(QStringLiteral("TICKET_NUM_ON_FIRST"), flag, true) ? flag : true;
    if (ModuleCommonDB->ReadDatabaseSetting(QStringLiteral("GATE_PHOTO_FOLDER"), text, value, QString(), 0))
        m_options->GatePhotoFolder = text;
    ModuleCommonDB->LoadScaleLegalizations();
    if (m_options->GrainManager && AppConfig)
        m_options->GrainManager->LoadConfig(*AppConfig);
}

void TFormMainVyk::showOwnEnterprise()
{
    if (ModuleCommonDB && m_adapter)
        ModuleCommonDB->LoadScalesList(nullptr, m_adapter.get());
    // This is the object OwnerCompany points to. Once it is loaded here, the
    // ShowOwnEnterpriseAgain step can fill the labels without asking the database.
    TLicenceItem &company = *m_company;
    if (ModuleCommonDB && m_options)
        ModuleCommonDB->LoadCompany(m_options->CmpId, company);
    LblCmp[0]->setText(company.CompanyName);
    LblCmp[1]->setText(company.GetStreetText());
    LblCmp[2]->setText(company.GetPostCodeCity());
    LblCmp[3]->setText(company.Phone);
    LblCmp[4]->setText(company.Fax);
}

// Carries out one named step and says whether the sequence may go on; for a question or a check
// the result is its answer. A step trusts those before it: most use m_options, m_runtime or the
// settings without a test, so they may be placed only after OpenConfigFile, CreateStationOptions
// and CreateDataModules.
bool TFormMainVyk::RunStep(TStep Step)
{
    // Each step's end is marked for start-up measurements.
    struct TMarkStep
    {
        TStep step;
        ~TMarkStep()
        {
            if (StartTimesWanted())
                StartTimeMark("step", StepName(step).toLatin1().constData());
        }
    } markStep{Step};
    // Read once at entry. In the OpenConfigFile step the store is made after this line, so that
    // step uses AppConfig itself and not this copy.
    TConfig *config = AppConfig;
    switch (Step) {
    case TStep::ShowSplash:
        ShowStartInfo();
        return true;
    case TStep::OpenConfigFile: {
        // The settings store is made over the station's file and read here.
        QString error;
        switch (OpenAppConfig(&error)) {
        case TAppConfigOpen::Ok:
            return true;
        case TAppConfigOpen::FileMissing:
            // The text names no place; the folder follows it on its own line.
            ShowWarning(strtxtNoConfigFile + QLatin1Char('\n') +
                            QDir::toNativeSeparators(QFileInfo(AppConfig->FileName()).absolutePath()),
                        QString());
            return false;
        case TAppConfigOpen::LoadFailed:
            // Going on with defaults could later overwrite the station's settings.
            ShowError(FormatText(strtxtOrygMessage, {error}));
            return false;
        }
        return false;
    }
    case TStep::CreateCurrentUser:
        m_user = std::make_unique<TUser>();
        // Nobody is logged in: no rights until the login.
        m_user->Id = 0;
        m_user->Level = 3;
        CurrentUser = m_user.get();
        return true;
    case TStep::CreateStationOptions:
        m_company = std::make_unique<TLicenceItem>();
        OwnerCompany = m_company.get();
        // The options take the settings store, and the adapter and card dispatcher take the
        // options, so this order cannot change. LoadOptions comes before both, so they are made
        // over loaded values.
        m_options = std::make_unique<TWeightOpt>(config);
        // The indicators that set their clocks take the database server's time.
        m_options->DatabaseServerTime = [] {
            return ModuleDataBase ? ModuleDataBase->GetServerTime() : QDateTime::currentDateTime();
        };
        m_options->LoadOptions();
        m_adapter = std::make_unique<TStationOptionsAdapter>(*m_options);
        m_cardDispatch = std::make_unique<TCardReadDispatch>(*m_options);
        SetCardReadDispatcher(m_cardDispatch.get());
        m_waste = std::make_unique<TWasteRegistryLink>();
        m_maintenance = std::make_unique<TMaintenance>();
        m_maintenance->CloseProgram = [this] { CloseProgram(); };
        m_maintenance->ExportReportToExcel = DailyWorkbookExporter();
        m_maintenance->RestoreDatabase = DatabaseRestorer();
        m_maintenance->CloseDatabaseConnection = [] {
            if (ModuleDataBase)
                ModuleDataBase->ConnectionVykDB->Close();
        };
        return true;
    case TStep::CreateDataModules:
        // A module started early and one made here both need the operator's questions, so both
        // pass through this block. Clearing g_earlyDataBase marks the module as the window's,
        // after which AbandonStationDatabaseAttach leaves it alone. A module that came from
        // elsewhere keeps its own handlers.
        if (!ModuleDataBase || ModuleDataBase == g_earlyDataBase) {
            if (!ModuleDataBase)
                ModuleDataBase = new TModuleDataBase;
            g_earlyDataBase = nullptr;
            ModuleDataBase->AskConnectionQuestion = [this](const QString &t) { return question(t); };
            ModuleDataBase->AskOwnerPassword = [this](const QString &Caption, QString &Password) {
                return AskOwnerPasswordBox(this, Caption, Password);
            };
            ModuleDataBase->TellOwnerLoginFailed = [](const QString &Text) { ShowWarning(Text, QString()); };
        }
        if (!ModuleUser)
            ModuleUser = new TModuleUser;
        if (!ModuleLogs)
            ModuleLogs = new TModuleLogs;
        if (!ModuleCommonDB) {
            ModuleCommonDB = new TModuleCommonDB(nullptr, m_adapter.get());
            ModuleCommonDB->Station = m_adapter.get();
        }
        // The runtime works on the connection of the database module, so that comes first. Joining
        // the card dispatch needs the runtime's yard, and the panel it makes fills the place that
        // buildWindow left in the layout.
        m_runtime = std::make_unique<TStationRuntime>(*m_options, ModuleDataBase->ConnectionVykDB);
        joinCardDispatch();
        joinCameraLogger();
        m_panelSlot->addWidget(m_runtime->Panel());
        if (m_runtime->Registration())
            m_runtime->Registration()->KeepConnectionAlive = [] {
                if (ModuleDataBase)
                    ModuleDataBase->KeepConnectionAlive();
            };
        m_runtime->Timers().ExportReportToExcel = DailyWorkbookExporter();
        // The timers ask for the user at each export, since someone else may have logged in since
        // the last one. The three references are all set, also when nobody is logged in: level 3,
        // id 0 and no limit to own weighings.
        m_runtime->Timers().CurrentUser = [](short &level, int &id, bool &ownOnly) {
            level = CurrentUser ? CurrentUser->Level : 3;
            id = CurrentUser ? CurrentUser->Id : 0;
            ownOnly = false;
            if (CurrentUser && level >= 2 && FormMainVyk)
                ownOnly = FormMainVyk->hasRight(TMaintenance::OwnWeighingsRightCategory,
                                                TMaintenance::OwnWeighingsRightType);
        };
        return true;
    case TStep::ApplyLanguage: {
        const QString lang =
            config->ReadString(QStringLiteral("Params"), QStringLiteral("lang"), QStringLiteral("english"));
        // An empty language is remembered for WriteEmptyLanguageDefaults, which then writes Polish
        // and the customer table's names into the settings. The language applied now is still the
        // empty one as read.
        m_emptyLanguage = lang.isEmpty();
        ApplyStartupLanguage(lang);
        return true;
    }
    case TStep::ConnectDatabase:
        // The batch is opened before the connection so that the first reads are already in it. If
        // connecting fails it is dropped at once, as no reads will follow.
        g_startReads = std::make_unique<TDbReadBatch>(ModuleDataBase->ConnectionVykDB);
        if (!ModuleDataBase->Connect()) {
            g_startReads.reset();
            return false;
        }
        // The step may run again after a failed or closed connection; Qt::UniqueConnection keeps
        // the panel from being joined twice. It works with member functions only, so a lambda
        // could not stand here.
        connect(ModuleDataBase->ConnectionVykDB, &TDbConnection::ReachabilityChanged, this,
                &TFormMainVyk::ShowDatabaseReachable, Qt::UniqueConnection);
        return true;
    case TStep::ReadSharedSettings:
        readSharedSettings();
        // A settings file from before the database numbered its weighing types from 0
        // takes the new ids of its default and container types.
        if (config && m_options && ModuleDataBase && ModuleDataBase->ConnectionVykDB
            && FollowWeighingTypeRenumbering(*config, *ModuleDataBase->ConnectionVykDB)) {
            // LoadOptions ran before the ids were changed in the settings, so the options still
            // hold the old ones and are read again for these two values.
            m_options->InOutDef = config->ReadInteger(QStringLiteral("Params"), QStringLiteral("InOutDef"), 0);
            m_options->DefCointainer =
                config->ReadInteger(QStringLiteral("Params"), QStringLiteral("DefCointainer"), -1);
        }
        return true;
    case TStep::WriteEmptyLanguageDefaults:
        if (m_emptyLanguage) {
            config->WriteString(QStringLiteral("Params"), QStringLiteral("lang"), QStringLiteral("Polish"));
            config->WriteString(QStringLiteral("TabKln"), QStringLiteral("Name"),
                                m_options->CustomerTable ? m_options->CustomerTable->Name : QString());
            const QString *fields[] = {&strOPT_NAME_, &strOPT_ADDRESS_, &strOPT_POSTAL_ADR_, &strOPT_NIP_};
            for (int i = 0; i < 4; ++i)
                config->WriteString(QStringLiteral("TabKln"), QStringLiteral("Field%1").arg(i + 1), *fields[i]);
            config->Save();
        }
        return true;
    case TStep::ApplyOptionsAndRights:
    case TStep::ApplyOptionsAfterDialog:
        ApplyOptionsAndRights();
        // The branch-transfer rule follows the general one because it overrides the state of its
        // own actions; the other way round, its result would be lost.
        ApplyBranchTransferActions();
        return true;
    case TStep::ShowOwnEnterprise:
        showOwnEnterprise();
        return true;
    case TStep::ShowOwnEnterpriseAgain:
        if (OwnerCompany) {
            LblCmp[0]->setText(OwnerCompany->CompanyName);
            LblCmp[1]->setText(OwnerCompany->GetStreetText());
            LblCmp[2]->setText(OwnerCompany->GetPostCodeCity());
            LblCmp[3]->setText(OwnerCompany->Phone);
            LblCmp[4]->setText(OwnerCompany->Fax);
        }
        return true;
    case TStep::ShowServiceCompany:
        if (auto *title = findChild<QLabel *>(QStringLiteral("LblServiceTitle")))
            title->setText(m_texts->GetTextOrDefault(QStringLiteral("LblServiceTitle")));
        LblName->setText(QString::fromUtf8(kServiceContact[0]));
        LblService[1]->setText(QString::fromUtf8(kServiceContact[1]));
        LblService[2]->setText(QString::fromUtf8(kServiceContact[2]));
        LblService[3]->setText(QString::fromUtf8(kServiceContact[3]));
        LblService[0]->setText(QString::fromUtf8(kServiceContact[4]));
        LblService[4]->clear();
        LblService[5]->clear();
        return true;
    case TStep::CloseSplash:
        CloseStartInfo();
        return true;
    case TStep::StartKeepConnection:
        if (ModuleDataBase)
            ModuleDataBase->KeepConnectionAlive();
        m_runtime->StartKeepConnection();
        return true;
    case TStep::RegisterRemoteScaleServers:
        m_runtime->RegisterRemoteScaleServers();
        return true;
    case TStep::RegisterAndBindAgain:
        m_runtime->RegisterRemoteScaleServers();
        // Scales are numbered from 1 on the panel and from 0 in the array, so scale 1 is
        // Scales[0]. The registration comes first, since a remote scale counts as in use as well.
        for (int n = 1; n <= TWeightOpt::ScaleCount; ++n)
            m_runtime->Panel()->SetScaleInUse(n, m_options->Scales[n - 1]->IsActiveOrRemote());
        return true;
    case TStep::OpenScalesAtStart:
        m_runtime->OpenScalesAtStart();
        return true;
    case TStep::ResetTerminalsAndLights:
        m_runtime->ResetTerminalsAndLights();
        return true;
    case TStep::BindDeviceEventsAtCreation:
    case TStep::BindDeviceEvents:
        // The device objects' events to the yard, the terminal module and the windows.
        if (m_runtime)
            m_runtime->Yard().BindDeviceEvents();
        return true;
    case TStep::StartInfoTimers:
        m_runtime->StartInfoTimers();
        m_runtime->Preview().StartTimer();
        return true;
    case TStep::StopInfoTimers:
        m_runtime->StopInfoTimers();
        return true;
    case TStep::RunDailyExportOnce:
        m_runtime->RunDailyExportOnce();
        return true;
    case TStep::SetAutomatCaption:
        Action(QStringLiteral("AkcAutomatWgt"))->setText(strAUTOMAT_CAPTION);
        return true;
    case TStep::RunLanguageChange:
        siLang_FormMainVykChangeLanguage();
        return true;
    case TStep::PostAfterShow:
        // Queued, so the caller finishes first and WMAfterShow runs from the event loop.
        QMetaObject::invokeMethod(this, &TFormMainVyk::WMAfterShow, Qt::QueuedConnection);
        return true;
    case TStep::DatabaseIsOpen:
        return ModuleDataBase && ModuleDataBase->ConnectionVykDB->Connected();
    case TStep::CheckDatabaseVersion:
        return checkDatabaseVersion();
    case TStep::ShowLogin:
        // The login's own reads (is a password due, the users) are the start's last.
        if (!firstStartPassword())
            return false;
        if (CurrentUser && CurrentUser->Id > 0) {
            g_startReads.reset();
            // The first start logged the administrator in.
            m_userPanel->setText(FormatText(strtxtUserLogged, {CurrentUser->FirstName, CurrentUser->LastName}));
            ApplyOptionsAndRights();
            return true;
        }
        // Automatic login is allowed here, unlike after a logout, so a station set up for it can
        // start without an operator.
        return ShowLoginWindow(true, m_options->UserLogWithLogin);
    case TStep::RotateStartConfigBackups:
        if (m_options->IsConfigBackup)
            RotateConfigBackups(config->FileName(), QStringLiteral("a"));
        return true;
    case TStep::RotateCloseConfigBackups:
        if (m_options->IsConfigBackup)
            RotateConfigBackups(config->FileName(), QStringLiteral("b"));
        return true;
    case TStep::CheckDiskSpace:
        pnlDiskSpaceWarning->setVisible(IsDiskSpaceBelow(500, QStringLiteral("MB")));
        return true;
    case TStep::OpenCameraWindow:
        if (m_options->AutoStart || (m_options->AutoWeight && m_options->CameraActive))
            AkcShowCameraExecute();
        return true;
    case TStep::RunStartupProgram: {
        const QString path = m_options->RunAppWithStartingPath;
        // Nothing is started when the setting is off, the path is empty, the file is missing or a
        // process of that file name already runs. The step returns true in every case, so a
        // refused or missing program does not hold up the station.
        if (m_options->IsRunAppWithStarting && !path.isEmpty() && QFileInfo::exists(path) &&
            !IsProcessRunning(QFileInfo(path).fileName())) {
            // A settings file from a backup could name any program: it runs only once
            // an administrator has approved that very file.
            if (!IsStartupProgramApproved(path)) {
                const bool admin = CurrentUser && (CurrentUser->Level == 0 || CurrentUser->Level == 1);
                const QString ask = FormatText(strtxtStartupProgramApprove, {path});
                // The order matters: someone who is no administrator is not asked at all, and the
                // approval is stored only after a yes. If it cannot be stored, the program counts
                // as not approved and is not started this time either.
                if (!admin || !question(ask) || !ApproveStartupProgram(path)) {
                    qWarning("Start-up program not approved by an administrator: %s", qPrintable(path));
                    notice(FormatText(strtxtStartupProgramNotApproved, {path}));
                    return true;
                }
            }
            OpenFileWithShell(path, QString());
        }
        return true;
    }
    case TStep::StartLan:
        m_options->LANServer()->Start();
        m_options->LANClient()->Start();
        LanStateChanged();
        return true;
    case TStep::StopLan:
        m_options->LANServer()->Stop();
        m_options->LANClient()->Stop();
        LanStateChanged();
        return true;
    case TStep::EndProgram:
        g_startReads.reset();
        // closeEvent accepts at once when this is set, so the end of the program is not held up by
        // the closing steps or a question.
        m_terminating = true;
        if (OnEndProgram)
            OnEndProgram(1);
        else
            QMetaObject::invokeMethod(qApp, [] { QCoreApplication::exit(1); }, Qt::QueuedConnection);
        return true;
    case TStep::AskExit:
        // An unattended station has nobody to answer, so the close counts as agreed.
        if (m_options && m_options->AutoWeight)
            return true;
        return question(strtxtTerminateProgram);
    case TStep::CloseWasteRegistryTool:
        if (m_waste)
            m_waste->CloseWasteRegistryTool();
        return true;
    case TStep::CloseCameraWindow:
    case TStep::TakeDevicesOffline:
        // Both steps end with closing the camera window; this one first closes the terminals,
        // scales, printers and the automatic-weighing device. The camera window is told to shut
        // down before it is deleted, and AkcShowCameraExecute makes a new one later.
        if (Step == TStep::TakeDevicesOffline) {
            m_options->CloseTerminals();
            m_options->CloseScales();
            for (auto &printer : m_options->OuterPrinters)
                if (printer)
                    printer->Disconnect();
            if (m_options->AutoWeight && m_options->AutoWgt)
                m_options->AutoWgt->Close();
        }
        if (m_camera) {
            m_camera->CloseForShutdown();
            delete m_camera.data();
        }
        return true;
    case TStep::StopTimers:
        m_runtime->StopKeepConnection();
        m_runtime->Timers().StopAll();
        m_runtime->Preview().StopTimer();
        return true;
    case TStep::KillProcessesAtClose:
        if (m_options->IsKillAppWithClosing && !m_options->KillAppWithClosingPath.trimmed().isEmpty())
            KillProcessByName(m_options->KillAppWithClosingPath.trimmed());
        return true;
    case TStep::CloseDevices:
        closeDevices();
        return true;
    case TStep::WriteMinMasses:
        writeMinMasses();
        return true;
    case TStep::SaveSettings:
        config->Save();
        return true;
    case TStep::BackupLocalDatabase:
        backupLocalDatabase();
        return true;
    case TStep::StopKeepConnection:
        m_runtime->StopKeepConnection();
        return true;
    case TStep::ShowPleaseWait:
        // The operator waits while the devices go offline and the settings window is
        // made; the window closes before the settings show.
        OpenProgressWindow(this, strtxtPleaseWaitMain);
        // Lets the waiting window paint itself before the work that follows keeps the event loop
        // busy.
        QApplication::processEvents();
        return true;
    case TStep::ShowOptionsDialog:
        // A new settings window for every settings action: the last one freed itself
        // when it closed.
        m_optionsDialog.reset();
        if (optionsFactory())
            m_optionsDialog = optionsFactory()(this, config, m_options.get());
        // The waiting window closes whether or not a settings window was made, and before
        // ExecuteOptions, so it does not lie over the settings. False comes back both when there
        // is no window and when ExecuteOptions says so.
        CloseProgressWindow();
        if (!m_optionsDialog) {
            showNotBuilt(QStringLiteral("AkcOptions"));
            return false;
        }
        return m_optionsDialog->ExecuteOptions();
    case TStep::ReloadOptions:
        m_options->LoadOptions();
        return true;
    case TStep::SaveTableNames:
        if (ModuleCommonDB) {
            // The names go to the database before the scales are loaded anew, so both the database
            // and the adapter match the settings just made.
            ModuleCommonDB->SaveTableNames();
            ModuleCommonDB->LoadScalesList(nullptr, m_adapter.get());
        }
        return true;
    case TStep::ReadSharedSettingsAgain:
        readSharedSettings();
        return true;
    case TStep::ReloadGrainConfig:
        if (m_options->GrainManager)
            m_options->GrainManager->LoadConfig(*config);
        return true;
    case TStep::ClearQuickReprint:
        // The quick reprint offers nothing of an earlier run.
        m_options->LastWeighingId = 0;
        LastMultiWeighingId = 0;
        return true;
    case TStep::BindRemoteScaleReadings:
        if (m_runtime)
            m_runtime->Distributor().BindRemoteLinks();
        return true;
    case TStep::FillIoLamps:
        // The input and output lamps start from the control module's present state.
        if (m_runtime)
            m_runtime->Panel()->SetLamps(m_runtime->Timers().ControlModule.InputByte,
                                         m_runtime->Timers().ControlModule.OutputByte);
        return true;
    case TStep::EnableModuleActions:
        applyModuleActions();
        ApplyBranchTransferActions();
        return true;
    case TStep::BindLanEvents:
        // The handlers capture this window without a guard; that holds because the client and
        // server belong to the options, which the window's destructor frees. The call at the end
        // shows the present state, as the handlers report only later changes.
        m_options->LANClient()->OnAnswer = [this](const QString &answer) { return AcceptLanAnswer(answer); };
        m_options->LANClient()->OnStateChange = [this] { LanStateChanged(); };
        m_options->LANServer()->OnStateChange = [this] { LanStateChanged(); };
        LanStateChanged();
        return true;
    case TStep::StopTimerAutomat:
        if (m_cardDispatch)
            m_cardDispatch->TimerAutomat.stop();
        return true;
    case TStep::ResetBarrierTimes:
        if (m_runtime)
            for (qint64 &t : m_runtime->Yard().Lights.BarrierChangeTime)
                t = m_runtime->Yard().Lights.Clock ? m_runtime->Yard().Lights.Clock() : GetMsSinceStart();
        return true;
    case TStep::LoadDictionaryCache:
        if (MainWindowJoins().LoadDictionaryCache)
            MainWindowJoins().LoadDictionaryCache(m_options.get());
        return true;
    case TStep::CountOpenFirstWeighings:
        m_openFirstWeighings =
            MainWindowJoins().CountOpenFirstWeighings ? MainWindowJoins().CountOpenFirstWeighings(m_options.get()) : 0;
        return true;
    case TStep::SetRestoreHandler:
        m_restoreHandlerSet = true;
        return true;
    case TStep::LayOut:
        layOut();
        return true;
    case TStep::CloseAutomatWindow:
        if (MainWindowJoins().CloseAutomatWindow)
            MainWindowJoins().CloseAutomatWindow();
        return true;
    case TStep::CloseWeighList:
        if (MainWindowJoins().CloseWeighList)
            MainWindowJoins().CloseWeighList();
        return true;
    case TStep::StopSound:
        if (m_runtime)
            m_runtime->Yard().Sound.Stop();
        return true;
    case TStep::HideInfoPanels:
        if (m_runtime) {
            m_runtime->Timers().TimerExport.stop();
            TScaleStatusPanel *p = m_runtime->Panel();
            for (QWidget *w : {p->PnlInfoDade, p->PnlInfoLCD, p->PnlInfoTrf})
                if (w)
                    w->hide();
            m_runtime->StopInfoTimers();
        }
        return true;
    case TStep::AdaptDictionaryModules:
        if (MainWindowJoins().AdaptDictionaryModules)
            MainWindowJoins().AdaptDictionaryModules(m_options.get());
        return true;
    }
    return true;
}

void TFormMainVyk::layOut()
{
    // The user's panel takes what the status bar leaves; the status panel and the
    // service lines follow the window's layout.
    const TStatusBarWidths w = StatusBarPanelWidths(width());
    // The panel's minimum may not exceed the window less 48 pixels, or it would force the window
    // wider, and may not be negative. At a width of 1024 a wish of 1000 becomes 976; at a width of
    // 40 the result is 0.
    if (m_userPanel)
        m_userPanel->setMinimumWidth(qMax(0, qMin(w.Panel0, width() - 48)));
}

void TFormMainVyk::resizeEvent(QResizeEvent *Event)
{
    QMainWindow::resizeEvent(Event);
    // Resizing starts in the constructor already, so the layout waits until the creation is
    // complete.
    if (m_created)
        layOut();
}

// Returns 1 for a line the parser gets something out of and 0 for any other.
int TFormMainVyk::AcceptLanAnswer(const QString &Answer)
{
    // A "WL" answer line is recognised (command, light mode, scale id, pass counter,
    // event flags); the main window takes no action on its fields.
    return TLightControl::ParseLanAnswerLine(Answer).isEmpty() ? 0 : 1;
}

void TFormMainVyk::LanStateChanged()
{
    // Serves as the handler for both LAN ends and works out the picture from their present states
    // instead of from what has changed, so calling it once too often does no harm.
    if (!StsBarDrawPanel || !m_options)
        return;
    const TWorkLANClient *c = m_options->LANClient();
    const TWorkLANServer *s = m_options->LANServer();
    StsBarDrawPanel->SetImages(LanStatusImages(c->Active, c->IsConnected(), s->Active, s->IsListening()));
}

void TFormMainVyk::closeDevices()
{
    // Called while closing, when some parts may never have been made, so each is tested. The
    // runtime's devices close first, then the automatic-weighing device, which belongs to the
    // options.
    if (!m_options)
        return;
    if (m_runtime)
        m_runtime->CloseDevices();
    if (m_options->AutoWeight && m_options->AutoWgt)
        m_options->AutoWgt->Close();
}

void TFormMainVyk::writeMinMasses()
{
    for (int n = 1; n <= TWeightOpt::ScaleCount; ++n) {
        const TScaleOptions *s = m_options->Scales[n - 1].get();
        // Every scale gets a value, and 0 when the function is off or the scale is not active; a
        // figure from an earlier run would otherwise stay in the settings. Writing goes to the
        // settings store, so this step belongs before SaveSettings.
        const double value = m_options->IsMaxMass2Weighing && s && s->Active ? s->LowestReading() : 0;
        AppConfig->WriteFloat(QStringLiteral("Scale%1").arg(n), QStringLiteral("MinMassValue2Weighing"), value);
    }
}

void TFormMainVyk::backupLocalDatabase()
{
    // The operator is asked only when there is a local database and backups are wanted, because
    // the question stands last in the chain. No is no failure: nothing is copied and the closing
    // goes on.
    if (!m_options->Local || !m_options->DoBackup || !question(strtxtOv_0001))
        return;
    if (m_options->BackupFolder.trimmed().isEmpty()) {
        ShowError(strtxtOv_0002);
        return;
    }
    // The file is copied as a whole, so this program's connection is closed first. It is not
    // opened again here, so steps that need the database must come before this one.
    if (ModuleDataBase && ModuleDataBase->ConnectionVykDB->Connected())
        ModuleDataBase->ConnectionVykDB->Close();
    QApplication::processEvents();
    const QString target = BackupLocalDatabaseFile(TModuleDataBase::LocalDatabasePath(), m_options->BackupFolder,
                                                   QDateTime::currentDateTime());
    if (target.isEmpty()) {
        ShowError(strtxtOv_0004);
        return;
    }
    // Old backups are removed only after the new copy exists. If the copy fails, the method has
    // already returned and the earlier ones remain.
    if (m_options->DelFiles)
        DeleteOldBackups(m_options->BackupFolder, m_options->DelDays, QDateTime::currentDateTime());
    ShowInfo(strtxtOv_0003, appTitle());
}

// ---- close ---------------------------------------------------------------------------

void TFormMainVyk::closeEvent(QCloseEvent *Event)
{
    // Closes without any steps when the program is already ending, or when the creation did not
    // get far enough for the steps to have something to work on.
    if (m_terminating || !m_created || !m_options) {
        Event->accept();
        return;
    }
    const bool quiet = CurrentUser && CurrentUser->Id < 0;
    // RunCloseQuery goes through the closing steps and can refuse, for example when the operator
    // answers no. The event is then ignored and the window stays open.
    if (!RunCloseQuery(*this, quiet, !m_closeUnasked)) {
        Event->ignore();
        return;
    }
    Event->accept();
    // The close handler: the main connection goes with the window, its detach beside
    // the teardown that follows (the program waits for it before it ends).
    if (ModuleDataBase && ModuleDataBase->ConnectionVykDB->Connected())
        CloseBeside(*ModuleDataBase->ConnectionVykDB);
}

// ---- options dialog ----------------------------------------------------------------------

void TFormMainVyk::AkcOptionsExecute() { RunOptionsCycle(*this); }
