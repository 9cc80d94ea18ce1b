#pragma once
// The station program's main window. Its creation builds the whole station
// (settings, data modules, the station options with every device object, the
// language, the database connection, the menu and the rights); the work that
// needs the window on screen (schema check, login, devices, timers) follows
// the first show; closing takes the station down in a fixed order. The orders
// themselves are in StationSequences; this class does each step.
//
// Every action of the menu comes from MainActions. Windows of later subsystems
// open through the window registry; until a subsystem registers its window
// the action is hidden.
#include <QMainWindow>
#include <QPointer>
#include <QStringList>

#include <map>
#include <memory>

#include "core/vykTestSeam.h"
#include "devices/CameraPhotos.h"
#include "shell/MainActions.h"
#include "shell/StationSequences.h"

class QAction;
class QFrame;
class QLabel;
class QMenu;
class QPushButton;
class QToolButton;
class TCardReadDispatch;
class TConfig;
class TFormGateList;
class TFormVideoGrab;
class TLicenceItem;
class TMaintenance;
class TPreviewLink;
class TSingleInstance;
class TStationOptionsAdapter;
class TStationRuntime;
class TUser;
class TWasteRegistryLink;
class TWeightOpt;

// What the options dialog (a later window) offers the main window's cycle.
class IOptionsDialog
{
public:
    virtual ~IOptionsDialog() = default;
    // Shows the dialog modally; true when it ended with OK.
    virtual bool ExecuteOptions() = 0;
};
using TOptionsDialogFactory =
    std::function<std::unique_ptr<IOptionsDialog>(QWidget *Owner, TConfig *Config, TWeightOpt *Options)>;
// Installed by the options subsystem at program start.
void SetOptionsDialogFactory(TOptionsDialogFactory Factory);

class TFormMainVyk : public QMainWindow, public IStationStepHost
{
    Q_OBJECT
public:
    explicit TFormMainVyk(QWidget *Parent = nullptr);
    ~TFormMainVyk() override;

    // Creation (runs the creation order). False when the program is to end
    // at once (no configuration file).
    bool FormCreate();
    // True once a step told the program to end (no database, wrong schema,
    // nobody logged in); the close sequence is then skipped.
    bool Terminating() const { return m_terminating; }

    TWeightOpt *GetStationOptions() const { return m_options.get(); }
    TStationOptionsAdapter *StationAdapter() const { return m_adapter.get(); }
    qint64 GetMsSinceStart() const;
    bool TaringInProgress() const { return m_taringInProgress; }
    // The stored first weighings waiting for their second weighing, counted after the login.
    int OpenFirstWeighings() const { return m_openFirstWeighings; }
    // A weighing, a terminal's registration or the transit window changed the count.
    void SetOpenFirstWeighings(int Count) { m_openFirstWeighings = Count; }

    void ApplyOptionsAndRights();
    // While the unattended weighing window is open (true) the weighing, service
    // weighing, taring and settings actions are off; false gives them back by
    // the user's level and the station's switches.
    void LockWeighingActions(bool Lock);
    void ApplyBranchTransferActions();
    // The login window; true when somebody logged in.
    bool ShowLoginWindow(bool AllowAutoLogin, bool ShowLoginName);
    // The quiet close of a restart: user id -1, no question, no files.
    void CloseProgram();
    // The close of a stop by signal: the normal close steps without the question.
    void CloseUnasked();
    // The whole options dialog cycle.
    void AkcOptionsExecute();
    void AkcShowCameraExecute();
    // The language-change handler: caption, translated lists and action captions.
    void siLang_FormMainVykChangeLanguage();
    void actGateListExecute();
    // Pictures of a weighing or taring from the camera window into its folder.
    TScalePhotoResult SaveScalePhotos(int ScaleIndex, int Id, int WeighingNumber, TPhotoKind Kind,
                                      bool KeepPrevious);
    // The station-to-station client's answer handler: 1 for an answer of the link's
    // protocol, 0 for anything else.
    int AcceptLanAnswer(const QString &Answer);
    // The LAN client or server changed its state: the status bar's icons follow.
    void LanStateChanged();
    class TLanStatusIcons *LanStatusIcons() const { return StsBarDrawPanel; }
    // The current user's right (levels 0 and 1 hold every right).
    bool hasRight(int Category, int RightType) const;
    // Whether something at this station does the action: the window itself, or a
    // later subsystem that registered its window. An action nobody serves is hidden.
    bool IsActionServed(const QString &Name) const;
    // Runs an action as its menu item would (access test first).
    void ExecuteAction(const QString &Name);
    // The application's idle handler: the idle handlers of the open windows, told
    // whether the program is the active application.
    void ApplicationEvents1Idle();
    // The main window comes back from the task bar: the camera window on top again.
    void OnApplicationRestore();
    QPointer<TFormVideoGrab> CameraWindow() const { return m_camera; }
    // The status bar says that the station database cannot be reached, until it can.
    void ShowDatabaseReachable(bool Reachable);
    QLabel *DatabasePanel() const { return m_databasePanel; }

    QAction *Action(const QString &Name) const;
    QMenu *Menu(const QString &Path) const;
    QStringList BigButtonActions() const { return m_bigButtons; }
    QLabel *UserPanel() const { return m_userPanel; }
    TCardReadDispatch *CardDispatch() const { return m_cardDispatch.get(); }
    TPreviewLink *PreviewLink() const;
    // The live side: distributor, scale host, remote scales, timers, status panel.
    TStationRuntime *Runtime() const { return m_runtime.get(); }
    // The maintenance actions; the weighing list's export and the restore
    // service hook their work in here (TMaintenance's functions).
    TMaintenance *Maintenance() const { return m_maintenance.get(); }
    void SetSingleInstance(TSingleInstance *Guard);

    // IStationStepHost
    bool RunStep(TStep Step) override;
    void SplashProgress(int Percent) override;

    // Message boxes and the first-start password prompt, replaceable by tests.
    TTestSeam<bool(const QString &)> OnQuestion;
    TTestSeam<void(const QString &)> OnNotice;
    // How the program is told to end (the application's exit by default).
    TTestSeam<void(int ExitCode)> OnEndProgram;


Q_SIGNALS:
    void AfterShowDone(bool Started);

protected:
    void showEvent(QShowEvent *Event) override;
    void changeEvent(QEvent *Event) override;
    void closeEvent(QCloseEvent *Event) override;
    void resizeEvent(QResizeEvent *Event) override;

private:
    // The card-read dispatch to the control module, the terminal module and the card editor.
    void joinCardDispatch();
    // The weighing logger's camera snapshots from the camera window.
    void joinCameraLogger();
    void buildWindow();
    void buildActions();
    void buildMenus();
    void runAction(const QString &Name);
    void openRegistered(const QString &Name);
    void showNotBuilt(const QString &Name);
    void weighingAction(const QString &Name);
    void actUserLogoutExecute();
    void actUserPasswChangeExecute();
    void AkcDadeServiceExecute();
    void WMAfterShow();
    bool firstStartPassword();
    bool checkDatabaseVersion();
    void readSharedSettings();
    void showOwnEnterprise();
    void closeDevices();
    void backupLocalDatabase();
    void writeMinMasses();
    // The status bar's panel widths for the window's width.
    void layOut();
    // The module actions, enabled and shown (at creation and after the options dialog).
    void applyModuleActions();
    void hideUnservedActions();
    bool question(const QString &Text);
    void notice(const QString &Text);

    std::unique_ptr<TWeightOpt> m_options;
    std::unique_ptr<TStationOptionsAdapter> m_adapter;
    std::unique_ptr<TUser> m_user;
    std::unique_ptr<TLicenceItem> m_company; // the station's own enterprise
    std::unique_ptr<TCardReadDispatch> m_cardDispatch;
    std::unique_ptr<TStationRuntime> m_runtime;
    std::unique_ptr<TWasteRegistryLink> m_waste;
    std::unique_ptr<TMaintenance> m_maintenance;
    std::unique_ptr<IOptionsDialog> m_optionsDialog;
    QPointer<TFormVideoGrab> m_camera;
    QLabel *m_databasePanel = nullptr;
    TSingleInstance *m_guard = nullptr;

    bool m_firstShow = true;
    bool m_created = false;
    bool m_terminating = false;
    bool m_closeUnasked = false;
    bool m_emptyLanguage = false;
    bool m_weighingOpening = false;
    bool m_serviceOpening = false;
    bool m_automatOpening = false;
    bool m_taringOpening = false;
    bool m_taringInProgress = false;
    bool m_weighingLocked = false;
    int m_openFirstWeighings = 0;
    bool m_restoreHandlerSet = false; // the restore handler runs from the work after the first show on
    qint64 m_startMs = 0;

    class TsiLang *m_texts = nullptr; // menus and actions in the interface language
    std::map<QString, QAction *> m_actions;
    // The key of an action that is off for a reason tells that reason.
    std::map<QString, class QShortcut *> m_whyShortcuts;
    std::map<QString, QString> m_whyDisabled;
    QStringList m_unservedLogged;
    std::map<QString, QMenu *> m_menus;
    QStringList m_bigButtons;
    QPushButton *m_bigButtonWidgets[4] = {};
    QToolButton *ImgCamera = nullptr;
    QToolButton *imgGlimra = nullptr;
    QLabel *LblCmp[5] = {};
    QLabel *LblName = nullptr;
    QLabel *LblService[6] = {};
    QFrame *pnlDiskSpaceWarning = nullptr;
    class QVBoxLayout *m_panelSlot = nullptr; // where the status panel goes
    QLabel *m_userPanel = nullptr;
    class TLanStatusIcons *StsBarDrawPanel = nullptr;
    QMenu *pmStatusBar = nullptr;
};

// The one main window; null before it exists and after it is gone.
extern TFormMainVyk *FormMainVyk;
