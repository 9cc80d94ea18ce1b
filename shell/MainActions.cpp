/*
 * Builds the main window's actions from constant tables and works out, from the station options
 * and the user's level, how each action is shown. ComputeActionStates first gives each table
 * action a visible, enabled state, then runs its rules from top to bottom, so a later write to the
 * same flag wins. ActionAccessAllowed is a separate test of the user, made when an action is to
 * run. The window registry maps action names to the functions that open windows and also holds the
 * idle handlers. Action names tie the tables, rules and registry together, so a name must be
 * spelled alike in all of them.
 */
#include "shell/MainActions.h"

#include "core/vykConst.h"
#include "core/vykResources.h"
#include "shell/vykWeightClasses.h"

namespace {

using T = TActionTest;

// Captions are the design captions; the rules below rename a few.
const std::vector<TMainActionDef> kActions = {
    {"AkcClose", "Zamknij program", nullptr},
    {"AkcFastPrint", "Wydruk kwitu ważenia...", "Ctrl+P"},
    {"AkcTabCustomer", "Kontrahenci...", "Ctrl+F1"},
    {"AkcTab1", "Tabela 1...", "Ctrl+F2"},
    {"AkcTab2", "Tabela 2...", "Ctrl+F3"},
    {"AkcTab3", "Tabela 3...", "Ctrl+F4"},
    {"AkcTab4", "Tabela 4...", "Ctrl+F5"},
    {"AkcTab5", "Tabela 5...", "Ctrl+F6"},
    {"AkcTab6", "Tabela 6...", "Ctrl+F7"},
    {"AkcTab7", "Tabela 7...", "Ctrl+F8"},
    {"AkcTab8", "Tabela 8...", "Ctrl+F9"},
    {"AkcTab9", "Tabela 9...", "Ctrl+F10"},
    {"AkcTab10", "Tabela 10...", "Ctrl+F11"},
    {"AkcTab11", "Tabela 11...", "Ctrl+F12"},
    {"AkcWeighList", "Lista ważeń...", "Ctrl+L", T::Right, 14, 7},
    {"AkcTranzyt", "Tranzyt...", "Ctrl+T"},
    {"AkcReport", "Raport...", "Ctrl+R", T::Right, 14, 7},
    {"actReportAdv", "Raport Adv", nullptr, T::Right, 14, 7},
    {"actReportDaily", "Raport dzienny", nullptr},
    {"AkcVehTara", "Tary ...", "Ctrl+S"},
    {"AkcCard", "Zestawy danych...", "Ctrl+K"},
    {"AkcCardProduct", "Zestawy / Produkty...", nullptr},
    {"actVehicleAxleType", "Typy pojazdów...", nullptr},
    {"AkcOpakTab", "Opakowania...", "Ctrl+O"},
    {"AkcProvinceList", "Lista województw...", nullptr},
    {"AkcCompositionList", "Składy wagonów...", nullptr},
    {"AkcInvoiceList", "Lista faktur...", nullptr, T::Right, 21, 7},
    {"AkcDiscountList", "Lista rabatów...", nullptr, T::Right, 21, 7},
    {"AkcInvoiceReport", "Raport...", nullptr, T::Right, 21, 7},
    {"AkcContractList", "Umowy / decyzje...", nullptr},
    {"AkcOrderList", "Lista zamówień...", nullptr},
    {"AkcPompWorkList", "Praca pomp...", nullptr},
    {"AkcCompatibilityDeclaration", "Deklaracje zgodności...", nullptr},
    {"AkcKpList", "Lista kwitów KP/KW...", nullptr, T::Right, 20, 7},
    {"AkcFiscalList", "Lista paragonów...", nullptr},
    {"AkcKEO", "Karta ewidencji odpadu...", nullptr},
    {"AkcKEOList", "Lista kart ewidencji odpadów...", nullptr},
    {"AkcWasteCodes", "Lista odpadów...", nullptr},
    {"AkcWasteTransferCards", "Karty przekazania odpadów...", nullptr},
    {"AkcWasteReport", "Raport KPO...", nullptr},
    {"AkcWasteRepAll", "Zestawienia...", nullptr},
    {"AkcWasteSpraw", "Sprawozdania...", nullptr},
    {"AkcWasteEnvPrice", "Stawki za środowisko", nullptr},
    {"AkcWasteDefault", "Ustawienia...", nullptr},
    {"actBDO", "BDO", nullptr},
    {"AkcScaleProtect", "Kontrola położenia...", nullptr},
    {"actGateList", "BRAMA", nullptr},
    {"actRegistryEntry", "Rejestr wjazdów i wejść...", nullptr},
    {"actLogWgtList", "Lista zdarzeń...", nullptr},
    {"AkcOptions", "Ustawienia...", "Ctrl+U", T::ServiceOrAdmin},
    {"actImportOuter", "Import z innego oddziału", nullptr},
    {"actExportOuter", "Eksport do innego oddziału", nullptr},
    {"actRestoreDbAfterImport", "Przywróć dane po imporcie", nullptr},
    {"actHelp", "Wyświetl pomoc", nullptr},
    {"actHomePage", "Strona domowa programu", nullptr},
    {"AkcAbout", "O Programie", nullptr},
    {"AkcSupport", "Pomoc on-line (TeamViewer)", nullptr},
    {"actSupportAnyDesk", "Pomoc on-line (AnyDesk)", nullptr},
    {"AkcGlimra", "Podgląd wskazań wagi", nullptr},
    {"AkcShowCamera", "Podgląd obrazu z kamer", nullptr},
    {"actUserLogout", "Zmień użytkownika", nullptr},
    {"actUserPasswChange", "Zmień hasło", nullptr},
    {"AkcDoubleWeight", "WAŻENIE", "Ctrl+W", T::None, 0, 0, true},
    {"AkcInwardsWeight", "WAŻENIE USŁUGOWE", nullptr, T::None, 0, 0, true},
    {"AkcTareManual", "TAROWANIE", nullptr, T::None, 0, 0, true},
    {"AkcAutomatWgt", "AUTOMATIC WEIGHING", nullptr, T::None, 0, 0, true},
    {"AkcDadeService", "Moduł wejść / wyjść", "Ctrl+Alt+S"},
    {"AkcStore", "Magazyn...", nullptr},
    {"AkcBrrManual", "Szlaban...", nullptr},
    {"actScaleOverloadList", "Przeciążenia wagi...", nullptr},
};

// Each name other than "-" must match a row of kActions exactly, and a separator belongs to the
// menu path in its own row. Not every action has a row here: the four weighing actions and
// AkcShowCamera, for example, stand only in kActions.
const std::vector<TMenuEntry> kMenu = {
    {"", "AkcClose"},
    {"Edycja", "AkcFastPrint"},
    {"Edycja", "-"},
    {"Edycja/Tabele", "AkcTabCustomer"},
    {"Edycja/Tabele", "AkcTab1"},
    {"Edycja/Tabele", "AkcTab2"},
    {"Edycja/Tabele", "AkcTab3"},
    {"Edycja/Tabele", "AkcTab4"},
    {"Edycja/Tabele", "AkcTab5"},
    {"Edycja/Tabele", "AkcTab6"},
    {"Edycja/Tabele", "AkcTab7"},
    {"Edycja/Tabele", "AkcTab8"},
    {"Edycja/Tabele", "AkcTab9"},
    {"Edycja/Tabele", "AkcTab10"},
    {"Edycja/Tabele", "AkcTab11"},
    {"Edycja/Odpady", "actBDO"},
    {"Edycja/Odpady", "AkcWasteCodes"},
    {"Edycja/Odpady", "AkcWasteTransferCards"},
    {"Edycja/Odpady", "AkcWasteReport"},
    {"Edycja/Odpady", "AkcKEO"},
    {"Edycja/Odpady", "AkcKEOList"},
    {"Edycja/Odpady", "AkcWasteRepAll"},
    {"Edycja/Odpady", "AkcWasteSpraw"},
    {"Edycja/Odpady", "AkcWasteEnvPrice"},
    {"Edycja/Odpady", "-"},
    {"Edycja/Odpady", "AkcWasteDefault"},
    {"Edycja", "AkcWeighList"},
    {"Edycja", "AkcTranzyt"},
    {"Edycja", "AkcReport"},
    {"Edycja", "actReportAdv"},
    {"Edycja", "actReportDaily"},
    {"Edycja", "AkcVehTara"},
    {"Edycja", "AkcCard"},
    {"Edycja", "AkcCardProduct"},
    {"Edycja", "actVehicleAxleType"},
    {"Edycja", "AkcOpakTab"},
    {"Edycja", "AkcProvinceList"},
    {"Edycja", "AkcCompositionList"},
    {"Edycja/Faktury", "AkcInvoiceList"},
    {"Edycja/Faktury", "AkcDiscountList"},
    {"Edycja/Faktury", "AkcInvoiceReport"},
    {"Edycja", "AkcContractList"},
    {"Edycja", "AkcOrderList"},
    {"Edycja", "AkcPompWorkList"},
    {"Edycja", "AkcCompatibilityDeclaration"},
    {"Edycja", "AkcKpList"},
    {"Edycja", "AkcFiscalList"},
    {"Edycja", "-"},
    {"Edycja", "AkcScaleProtect"},
    {"Edycja", "actGateList"},
    {"Edycja", "actRegistryEntry"},
    {"Edycja", "actLogWgtList"},
    {"Narzędzia", "AkcOptions"},
    {"Narzędzia", "-"},
    {"Narzędzia", "actImportOuter"},
    {"Narzędzia", "actExportOuter"},
    {"Narzędzia", "actRestoreDbAfterImport"},
    {"Pomoc", "actHelp"},
    {"Pomoc", "actHomePage"},
    {"Pomoc", "-"},
    {"Pomoc", "AkcAbout"},
    {"Pomoc", "-"},
    {"Pomoc", "AkcSupport"},
    {"Pomoc", "actSupportAnyDesk"},
    {"pmStatusBar", "actUserLogout"},
    {"pmStatusBar", "-"},
    {"pmStatusBar", "actUserPasswChange"},
};

// These names repeat rows of kActions. ComputeActionStates looks them up with the map's
// operator[], so a name spelled differently here would add a new entry and leave the real action
// untouched.
const QStringList kModuleActions = {
    QStringLiteral("AkcWasteCodes"), QStringLiteral("AkcWasteTransferCards"), QStringLiteral("AkcWasteReport"),
    QStringLiteral("AkcWasteDefault"), QStringLiteral("AkcWasteSpraw"), QStringLiteral("AkcWasteRepAll"),
    QStringLiteral("AkcWasteEnvPrice"), QStringLiteral("AkcKEO"), QStringLiteral("AkcKEOList"),
    QStringLiteral("AkcInvoiceList"), QStringLiteral("AkcDiscountList"), QStringLiteral("AkcInvoiceReport"),
    QStringLiteral("AkcContractList"), QStringLiteral("AkcOrderList"), QStringLiteral("AkcPompWorkList"),
    QStringLiteral("AkcCompatibilityDeclaration"), QStringLiteral("actVehicleAxleType"),
    QStringLiteral("actReportAdv"), QStringLiteral("AkcOpakTab"), QStringLiteral("AkcProvinceList"),
    QStringLiteral("AkcKpList"), QStringLiteral("AkcFiscalList"), QStringLiteral("actLogWgtList"),
};

// Creates the entry when the name is not there yet, with the defaults enabled and visible. A
// mistyped name therefore raises no error. The reference stays valid while other entries are
// added, because std::map does not move its nodes.
TActionState &at(TActionStates &s, const char *name) { return s.Actions[QString::fromLatin1(name)]; }

// For rules that offer an action fully or not at all. A rule that shows an action but keeps it
// disabled writes Enabled separately, as is done for AkcOptions and actRestoreDbAfterImport.
void set(TActionStates &s, const char *name, bool on)
{
    TActionState &a = at(s, name);
    a.Enabled = on;
    a.Visible = on;
}

} // namespace

// The tables live as long as the program, so callers may keep these references and the pointers
// from FindMainAction. They are filled during static initialisation, whose order across source
// files is not fixed, so static initialisers elsewhere must not read them.
const std::vector<TMainActionDef> &MainActionTable() { return kActions; }
const std::vector<TMenuEntry> &MainMenuLayout() { return kMenu; }
const QStringList &ModuleActionNames() { return kModuleActions; }

// Compares the exact name, case included. The result points into the constant table and is not
// owned by the caller; an unknown name, or the menu's "-", gives nullptr.
const TMainActionDef *FindMainAction(const QString &Name)
{
    for (const TMainActionDef &a : kActions)
        if (Name == QLatin1String(a.Name))
            return &a;
    return nullptr;
}

// Levels 0 and 1 pass without HasRight being called. For a level 2 user, AkcWeighList asks
// HasRight(14, 7) and AkcOptions is refused outright. An empty HasRight counts as a refusal, since
// calling an empty std::function would throw.
bool ActionAccessAllowed(const TMainActionDef &Action, short Level,
                         const std::function<bool(int, int)> &HasRight)
{
    const bool privileged = Level == 0 || Level == 1;
    switch (Action.Test) {
    case TActionTest::None:
        return true;
    case TActionTest::ServiceOrAdmin:
        return privileged;
    case TActionTest::Right:
        return privileged || (HasRight && HasRight(Action.RightCategory, Action.RightType));
    }
    // Reached only by a Test value outside the enumerators, which is refused rather than allowed.
    return false;
}

// Leaves the map unchanged, unlike operator[]. An unknown action yields the shared default, which
// is enabled and visible with no caption, so a caller cannot tell it from an action that no rule
// touched.
const TActionState &TActionStates::State(const QString &Action) const
{
    static const TActionState none;
    const auto it = Actions.find(Action);
    return it == Actions.end() ? none : it->second;
}

// Writes both flags of all three actions on every call, so it can be repeated on states computed
// earlier once the options have changed. A caller that leaves out Privileged gets the restore
// disabled.
void ApplyBranchTransferRule(const TWeightOpt &o, TActionStates &s, bool Privileged)
{
    set(s, "actExportOuter", o.ExportCanOuter);
    set(s, "actImportOuter", o.ImportCanOuter);
    set(s, "actRestoreDbAfterImport", o.ImportCanOuter);
    // Must follow the set call, which has just enabled the restore for everyone. With the import
    // on and a level 2 user, the action ends up visible but disabled.
    at(s, "actRestoreDbAfterImport").Enabled = o.ImportCanOuter && Privileged;
}

// Reads only its two arguments and the constant tables and returns a fresh result, so nothing
// carries over from an earlier call with other options.
TActionStates ComputeActionStates(const TWeightOpt &o, const TRulesContext &ctx)
{
    TActionStates s;
    // Every action gets an entry here, so one that no later rule names, such as AkcAbout, stays
    // enabled and visible under its design caption.
    for (const TMainActionDef &a : kActions)
        s.Actions[QString::fromLatin1(a.Name)] = {};
    const bool privileged = ctx.UserLevel == 0 || ctx.UserLevel == 1;

    // Options dialog: service and administrator only (shown for everyone).
    at(s, "AkcOptions").Enabled = privileged;

    // Customer table: always active, under its configured name.
    if (o.CustomerTable)
        at(s, "AkcTabCustomer").Caption = o.CustomerTable->Name;

    // Names count from 1 and the array from 0: n = 1 reads DictionaryTables[0] and sets AkcTab1
    // and MnTab1. An empty slot is treated like an inactive table.
    for (int n = 1; n <= TWeightOpt::DictionaryTableCount; ++n) {
        const TCnfTable *t = o.DictionaryTables[n - 1].get();
        const bool active = t && t->Active;
        const QByteArray name = "AkcTab" + QByteArray::number(n);
        TActionState &a = s.Actions[QString::fromLatin1(name)];
        a.Enabled = active;
        a.Visible = active;
        if (active)
            a.Caption = t->Name;
        s.MenuItemsVisible[QStringLiteral("MnTab%1").arg(n)] = active;
    }

    // Data sets and cards.
    bool readerActive = false;
    for (const auto &r : o.WeighingReaders)
        readerActive = readerActive || (r && r->Active);
    // Either an active reader or the assembly option is enough to offer the data sets. Without
    // assembly the design caption stays; with it, the caption depends on whether a reader is
    // active.
    if (readerActive || o.Assembly) {
        set(s, "AkcCard", true);
        s.MenuItemsVisible[QStringLiteral("MnCard")] = true;
        set(s, "AkcCardProduct", o.MultiWeight);
        s.MenuItemsVisible[QStringLiteral("MnCardProduct")] = o.MultiWeight;
        if (o.Assembly)
            at(s, "AkcCard").Caption = readerActive ? strtxtAssemblyWithCards : strtxtAssemblyWithOutCards;
    } else {
        set(s, "AkcCard", false);
        set(s, "AkcCardProduct", false);
        s.MenuItemsVisible[QStringLiteral("MnCard")] = false;
        s.MenuItemsVisible[QStringLiteral("MnCardProduct")] = false;
    }

    // Big buttons, in this order. A weighing kind that is off keeps its action
    // disabled; the remaining buttons move up.
    const auto bigButton = [&](const char *name, bool on) {
        // Visible is left alone, so an action that is off still counts as shown. With only
        // AutoWeight and InnerWeight on, BigButtons holds AkcAutomatWgt and then AkcInwardsWeight.
        at(s, name).Enabled = on;
        if (on)
            s.BigButtons << QString::fromLatin1(name);
    };
    // NormalWeight alone is not enough: single or double weighing must be on as well. This is the
    // only action given a reason text for being disabled.
    bigButton("AkcDoubleWeight", o.NormalWeight && (o.SingleWeight || o.DoubleWeight));
    if (!at(s, "AkcDoubleWeight").Enabled)
        at(s, "AkcDoubleWeight").WhyDisabled = strtxtWeighingKindsOff;
    at(s, "AkcAutomatWgt").Caption = strAUTOMAT_CAPTION;
    bigButton("AkcAutomatWgt", o.AutoWeight);
    bigButton("AkcTareManual", o.TaraWeight);
    bigButton("AkcInwardsWeight", o.InnerWeight);

    // Camera.
    s.CameraButtonVisible = o.CameraActive;
    set(s, "AkcShowCamera", o.CameraActive);

    // Actions without a function.
    for (const char *n : {"AkcStore", "AkcBrrManual", "actScaleOverloadList"})
        set(s, n, false);
    // Module actions, offered at every station.
    for (const QString &n : kModuleActions) {
        // Says nothing about the user's rights. AkcInvoiceList is enabled here even for level 3,
        // and its right (21, 7) is asked about only in ActionAccessAllowed.
        s.Actions[n].Enabled = true;
        s.Actions[n].Visible = true;
    }
    for (const char *m : {"MnWaste", "mnInvoice", "MnOpak"})
        s.MenuItemsVisible[QString::fromLatin1(m)] = true;

    // The waste-registry tool, when installed.
    set(s, "actBDO", ctx.WasteToolInstalled);
    set(s, "AkcScaleProtect", true);

    at(s, "AkcOpakTab").Caption = o.DelCointainerAftWgt ? strtxt_00002 : strtxt_00001;

    // The action and its menu item are kept in two separate maps, so the option has to be written
    // to both to keep them in step.
    at(s, "AkcCompositionList").Enabled = o.IsCompositionEnabled;
    s.MenuItemsVisible[QStringLiteral("mnCompositionList")] = o.IsCompositionEnabled;
    at(s, "AkcCompositionList").Visible = o.IsCompositionEnabled;

    set(s, "actReportDaily", o.ExportDailyActive);
    set(s, "actGateList", o.GateIsActive);
    // The register of the gate's entries belongs with the gate.
    set(s, "actRegistryEntry", o.GateIsActive);
    // Stricter than the privileged test above: level 1 does not get this column.
    s.WeighListIdColumnVisible = ctx.UserLevel == 0;

    // The two help entries have no function: never offered.
    for (const char *n : {"actHelp", "actHomePage"}) {
        // Both flags have to be cleared, because the first loop made these entries enabled and
        // visible.
        at(s, n).Enabled = false;
        at(s, n).Visible = false;
    }

    // The user's real standing is passed on, since the parameter's default would disable the
    // restore for levels 0 and 1 too.
    ApplyBranchTransferRule(o, s, privileged);
    return s;
}

// ---- window registry --------------------------------------------------------

void TWindowRegistry::Register(const QString &Action, TWindowOpener Opener) { m_openers[Action] = std::move(Opener); }
// Removing a name that is not registered does nothing. An opener must not remove or replace its
// own entry while it runs, because Open calls it in place from the map.
void TWindowRegistry::Unregister(const QString &Action) { m_openers.erase(Action); }
// Looks at the name only. An empty opener stored under it counts as registered here, while Open
// returns false for it.
bool TWindowRegistry::IsRegistered(const QString &Action) const { return m_openers.count(Action) > 0; }

// Makes no access test, which is left to the caller. True means that the opener was called, not
// that a window appeared.
bool TWindowRegistry::Open(const QString &Action, QWidget *Owner) const
{
    const auto it = m_openers.find(Action);
    if (it == m_openers.end() || !it->second)
        return false;
    it->second(Owner);
    return true;
}

// A second handler under the same name replaces the first, and an empty one removes it. Empty
// handlers are thus never stored, so RunIdleHandlers can call each entry unchecked.
void TWindowRegistry::SetIdleHandler(const QString &Name, TIdleHandler Handler)
{
    if (Handler)
        m_idle[Name] = std::move(Handler);
    else
        m_idle.erase(Name);
}

// Handlers run in the order of their names, not of registration. A handler must not remove itself
// while it runs, because the loop is still standing on its map entry.
void TWindowRegistry::RunIdleHandlers(bool ApplicationActive) const
{
    for (const auto &[name, handler] : m_idle)
        handler(ApplicationActive);
}

QStringList TWindowRegistry::RegisteredActions() const
{
    QStringList names;
    for (const auto &[name, opener] : m_openers)
        names << name;
    return names;
}

// Built on the first call, so a subsystem may register even during static initialisation. The
// registry takes no lock, so its users must stay on one thread.
TWindowRegistry &WindowRegistry()
{
    static TWindowRegistry registry;
    return registry;
}
