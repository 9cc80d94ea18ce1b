#pragma once
// The main window's actions as data: every action with its design caption,
// shortcut and access test; the main menu's layout over them; and the rules
// that show, hide, enable and name them from the station options and the
// current user's level (ApplyOptionsAndRights). The window builds its QActions
// and menus from these tables and applies ComputeActionStates; the rules are
// tested here without a window.
//
// Windows of later subsystems are reached through the window registry: each
// subsystem registers an opener under its action's name when the program
// starts (the program entry links every library; the shell links none above
// it). An action whose opener is missing is hidden.
#include <QString>
#include <QStringList>

#include <functional>
#include <map>
#include <vector>

class QWidget;
class TWeightOpt;

// Who may run an action.
enum class TActionTest {
    None,            // everybody
    Right,           // levels 0 and 1 always; others need the right (category, type)
    ServiceOrAdmin,  // levels 0 and 1 only (the options dialog)
};

struct TMainActionDef
{
    const char *Name;
    const char *Caption;  // the design caption, before the rules rename it
    const char *Shortcut; // portable key-sequence text, or nullptr
    TActionTest Test = TActionTest::None;
    int RightCategory = 0;
    int RightType = 0;
    bool Guarded = false; // one of the four weighing actions (re-entry guard)
};

// Every action of the main window in declaration order.
const std::vector<TMainActionDef> &MainActionTable();
const TMainActionDef *FindMainAction(const QString &Name);

// One line of the main menu: an action in a menu, or a separator ("-").
// Menu is a path of titles separated by "/" ("Edycja/Tabele"); the empty path
// is the menu bar itself; "pmStatusBar" is the status bar's popup.
struct TMenuEntry
{
    const char *Menu;
    const char *Action;
};
const std::vector<TMenuEntry> &MainMenuLayout();

// The access test of an action for a user level; HasRight answers the rights
// object's question for levels 2 and above (it is not asked otherwise).
bool ActionAccessAllowed(const TMainActionDef &Action, short Level,
                         const std::function<bool(int Category, int RightType)> &HasRight);

// What ApplyOptionsAndRights sets on one action. Caption empty: unchanged.
struct TActionState
{
    bool Enabled = true;
    bool Visible = true;
    QString Caption;
    // Why a disabled action cannot run, told when its key is pressed (empty: the key
    // does nothing, as for the actions that need a login).
    QString WhyDisabled;
};

struct TActionStates
{
    std::map<QString, TActionState> Actions;
    // Menu items shown apart from their action (the table items MnTab1..MnTab11,
    // MnCard, MnCardProduct, MnWaste, mnInvoice, mnCompositionList, MnOpak).
    std::map<QString, bool> MenuItemsVisible;
    // The big buttons in order (action names), at most four.
    QStringList BigButtons;
    bool CameraButtonVisible = false;
    bool WeighListIdColumnVisible = false;

    const TActionState &State(const QString &Action) const;
};

// What the rules read besides the options.
struct TRulesContext
{
    short UserLevel = 3;
    bool WasteToolInstalled = false;
};

// The rules of ApplyOptionsAndRights, with the module actions and the
// branch-transfer rule applied as at creation.
TActionStates ComputeActionStates(const TWeightOpt &Options, const TRulesContext &Context);
// The main window's texts table (MainWindowTexts.cpp): every menu title and action
// caption by the menu's path or the action's name, one column per language.
const char *MainWindowTexts();
// The branch-transfer rule alone (applied again after the options dialog). The
// restore before the last import overwrites the live database: it is shown with the
// import but enabled only for the service user and an administrator (Privileged).
void ApplyBranchTransferRule(const TWeightOpt &Options, TActionStates &States, bool Privileged = false);
// The module actions, enabled and shown at every station.
const QStringList &ModuleActionNames();

// ---- window registry -------------------------------------------------------
// An opener runs when its action is executed (after the access test). Owner is
// the main window.
using TWindowOpener = std::function<void(QWidget *Owner)>;

class TWindowRegistry
{
public:
    void Register(const QString &Action, TWindowOpener Opener);
    void Unregister(const QString &Action);
    bool IsRegistered(const QString &Action) const;
    // Runs the opener; false (nothing run) when none is registered.
    bool Open(const QString &Action, QWidget *Owner) const;
    QStringList RegisteredActions() const;

    // The main window's idle handler runs these whenever the program becomes active
    // or inactive and whenever another of its windows takes the focus (a window of a
    // later subsystem hides its drop-down lists there); ApplicationActive tells
    // whether the station program is the active application.
    using TIdleHandler = std::function<void(bool ApplicationActive)>;
    void SetIdleHandler(const QString &Name, TIdleHandler Handler);
    void RunIdleHandlers(bool ApplicationActive) const;

private:
    std::map<QString, TWindowOpener> m_openers;
    std::map<QString, TIdleHandler> m_idle;
};

// The program's one registry.
TWindowRegistry &WindowRegistry();
