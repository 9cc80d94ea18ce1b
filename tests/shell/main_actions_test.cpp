// The main window's actions as data: the access test of every guarded action
// for each user level, the rules that show and name the actions from the
// station options, and the window registry.
#include <gtest/gtest.h>

#include <QSet>

#include "core/ModuleDispacher.h"
#include "core/frmConst.h"
#include "core/frmRes.h"
#include "shell/MainActions.h"
#include "support/OptionsFixture.h"

namespace {

// Checks the main window's tables and rules without ever creating the window. The table tests read
// the static action, menu and text data and cross-check them by action name, while the access test
// feeds stub right checkers into ActionAccessAllowed. The ActionRules tests write fields of one
// options object, call states() and examine the returned snapshot, which has to be computed again
// after each change of an option. Only the registry test needs no shared data, since it works on a
// registry of its own.
QString U(const char *s) { return QString::fromUtf8(s); }

TEST(MainActions, EveryActionIsNamedOnceAndEveryMenuEntryExists)
{
    QSet<QString> names;
    // insert() runs only when the name is new, and the comma turns its result into true. A second
    // action with the same name stops at contains() and fails with that name printed.
    for (const TMainActionDef &a : MainActionTable())
        EXPECT_TRUE(!names.contains(U(a.Name)) && (names.insert(U(a.Name)), true)) << a.Name;
    // A floor and not an exact count, so new actions can be added without touching this test.
    EXPECT_GE(names.size(), 60);
    // Entries whose action is "-" name no action, so they are left out of the lookup.
    for (const TMenuEntry &e : MainMenuLayout())
        if (QLatin1String(e.Action) != QLatin1String("-"))
            EXPECT_TRUE(names.contains(U(e.Action))) << e.Action;
}

TEST(MainActions, ShortcutsAsGiven)
{
    const struct {
        const char *Action;
        const char *Keys;
    } cases[] = {{"AkcDoubleWeight", "Ctrl+W"}, {"AkcWeighList", "Ctrl+L"}, {"AkcTranzyt", "Ctrl+T"},
                 {"AkcVehTara", "Ctrl+S"},      {"AkcFastPrint", "Ctrl+P"}, {"AkcReport", "Ctrl+R"},
                 {"AkcCard", "Ctrl+K"},         {"AkcOpakTab", "Ctrl+O"},   {"AkcOptions", "Ctrl+U"},
                 {"AkcDadeService", "Ctrl+Alt+S"}, {"AkcTabCustomer", "Ctrl+F1"}, {"AkcTab1", "Ctrl+F2"},
                 {"AkcTab11", "Ctrl+F12"}};
    for (const auto &c : cases) {
        const TMainActionDef *a = FindMainAction(U(c.Action));
        // Ends the test on an unknown name, because the next line reads through the pointer.
        ASSERT_NE(a, nullptr) << c.Action;
        EXPECT_STREQ(a->Shortcut, c.Keys) << c.Action;
    }
}

// Action, the right it needs, and whether levels 0..3 may run it when the
// operator holds no rights at all and when he holds exactly that right.
struct RightRow
{
    const char *Action;
    // 0 together with Type 0 marks a row that no right opens: its two level arrays are therefore
    // equal.
    int Category;
    int Type;
    // Indexed by the user level, as is WithRight.
    bool NoRights[4];
    bool WithRight[4];
};

// Three patterns are covered. A guarded list passes levels 0 and 1 outright and levels 2 and 3
// only with the right; AkcOptions refuses levels 2 and 3 whatever they hold; an unguarded action
// passes everyone.
const RightRow kRights[] = {
    {"AkcWeighList", 14, 7, {true, true, false, false}, {true, true, true, true}},
    {"AkcReport", 14, 7, {true, true, false, false}, {true, true, true, true}},
    {"actReportAdv", 14, 7, {true, true, false, false}, {true, true, true, true}},
    {"AkcInvoiceList", 21, 7, {true, true, false, false}, {true, true, true, true}},
    {"AkcDiscountList", 21, 7, {true, true, false, false}, {true, true, true, true}},
    {"AkcInvoiceReport", 21, 7, {true, true, false, false}, {true, true, true, true}},
    {"AkcKpList", 20, 7, {true, true, false, false}, {true, true, true, true}},
    {"AkcOptions", 0, 0, {true, true, false, false}, {true, true, false, false}},
    {"AkcFastPrint", 0, 0, {true, true, true, true}, {true, true, true, true}},
    {"AkcDoubleWeight", 0, 0, {true, true, true, true}, {true, true, true, true}},
    {"actGateList", 0, 0, {true, true, true, true}, {true, true, true, true}},
};

TEST(MainActions, RightsTable)
{
    int rightTests = 0;
    // Each comparison adds 0 or 1, so the sum counts the actions that have an access test. A newly
    // guarded action changes the total and needs its own row in kRights.
    for (const TMainActionDef &a : MainActionTable())
        rightTests += a.Test != TActionTest::None;
    EXPECT_EQ(rightTests, 8); // the seven guarded lists and the options dialog

    for (const RightRow &r : kRights) {
        const TMainActionDef *a = FindMainAction(U(r.Action));
        ASSERT_NE(a, nullptr) << r.Action;
        EXPECT_EQ(a->RightCategory, r.Category) << r.Action;
        EXPECT_EQ(a->RightType, r.Type) << r.Action;
        for (short level = 0; level < 4; ++level) {
            // Starts at 0 again for each level, so the check below sees only the questions asked
            // for that level.
            int asked = 0;
            // Refuses every right and counts the questions; the other checker does not count.
            const auto none = [&](int, int) { ++asked; return false; };
            // Grants one pair only, so asking for a wrong category or type fails the row. For
            // AkcWeighList at level 2, the pair 14 and 7 turns the refusal of the line below into
            // a pass.
            const auto exact = [&](int c, int t) { return c == r.Category && t == r.Type; };
            EXPECT_EQ(ActionAccessAllowed(*a, level, none), r.NoRights[level]) << r.Action << " level " << level;
            EXPECT_EQ(ActionAccessAllowed(*a, level, exact), r.WithRight[level]) << r.Action << " level " << level;
            // Service and administrator are never asked for rights.
            if (level < 2)
                EXPECT_EQ(asked, 0) << r.Action;
        }
    }
}

// Googletest builds a new fixture object for each test, so option changes made in one test do not
// reach the next through f, while the text modules are made once for the whole suite.
class ActionRules : public ::testing::Test
{
protected:
    // The texts in Polish, as a station starts.
    static void SetUpTestSuite()
    {
        // The dispatcher is made before the two text modules and deleted after them; keep the two
        // orders mirrored.
        EnsureModuleDispacher();
        formConst = new TFormConst;
        formRes = new TFormRes;
    }
    static void TearDownTestSuite()
    {
        delete formRes;
        delete formConst;
        delete ModuleDispacher;
    }
    static inline TFormConst *formConst = nullptr;
    static inline TFormRes *formRes = nullptr;
    // Has to stay above o: members are initialized in the order of declaration, and o binds to
    // what f.Options points to.
    vyktest::OptionsFixture f;
    TWeightOpt &o = *f.Options;
    // Computes from the options as they are at the call, so a result kept from earlier does not
    // follow later edits. Level 1 is the default because it passes the access tests without any
    // right.
    TActionStates states(short level = 1, bool waste = false) { return ComputeActionStates(o, {level, waste}); }
};

TEST_F(ActionRules, BigButtonsFollowTheWeighingKinds)
{
    const struct {
        bool Normal, Single, Double, Auto, Tare, Inner;
        // The order counts as well as the content, because the lists are compared element by
        // element.
        QStringList Buttons;
    } cases[] = {
        {true, true, false, true, true, true,
         {"AkcDoubleWeight", "AkcAutomatWgt", "AkcTareManual", "AkcInwardsWeight"}},
        // Normal weighing without single or double: its button is missing, the rest move up.
        {true, false, false, false, true, true, {"AkcTareManual", "AkcInwardsWeight"}},
        {false, true, true, false, false, false, {}},
        {false, false, false, false, false, false, {}},
        {true, false, true, false, false, true, {"AkcDoubleWeight", "AkcInwardsWeight"}},
    };
    // Each row sets all six switches, so nothing carries over from the row before.
    for (const auto &c : cases) {
        o.NormalWeight = c.Normal;
        o.SingleWeight = c.Single;
        o.DoubleWeight = c.Double;
        o.AutoWeight = c.Auto;
        o.TaraWeight = c.Tare;
        o.InnerWeight = c.Inner;
        const TActionStates s = states();
        EXPECT_EQ(s.BigButtons, c.Buttons);
        // Normal weighing is required, and one of single or double is enough. The third row has
        // both but not normal, so the action is off; the last has only double beside normal and it
        // is on.
        EXPECT_EQ(s.State(QStringLiteral("AkcDoubleWeight")).Enabled, c.Normal && (c.Single || c.Double));
        // Off, its key tells why.
        EXPECT_EQ(s.State(QStringLiteral("AkcDoubleWeight")).WhyDisabled.isEmpty(),
                  s.State(QStringLiteral("AkcDoubleWeight")).Enabled);
    }
}

TEST_F(ActionRules, CardCaptionAndVisibility)
{
    const struct {
        bool Reader, Assembly, Multi;
        // The rows amount to Card = Reader or Assembly, and CardProduct = Reader and Multi. In the
        // first row Multi alone shows neither.
        bool Card, CardProduct;
        QString Caption; // empty: unchanged
    } cases[] = {
        {false, false, true, false, false, {}},
        {true, false, false, true, false, {}},
        {true, false, true, true, true, {}},
        {false, true, false, true, false, U("Zestawy...")},
        {true, true, false, true, false, U("Zestawy + Karty zbliżeniowe...")},
    };
    for (const auto &c : cases) {
        o.WeighingReaders[2]->Active = c.Reader;
        o.Assembly = c.Assembly;
        o.MultiWeight = c.Multi;
        const TActionStates s = states();
        EXPECT_EQ(s.State(QStringLiteral("AkcCard")).Visible, c.Card);
        EXPECT_EQ(s.State(QStringLiteral("AkcCard")).Enabled, c.Card);
        EXPECT_EQ(s.State(QStringLiteral("AkcCardProduct")).Visible, c.CardProduct);
        // A default QString equals an empty one in Qt, so {} in the table stands for no caption
        // override.
        EXPECT_EQ(s.State(QStringLiteral("AkcCard")).Caption, c.Caption);
    }
}

TEST_F(ActionRules, TablesOptionsAndSwitches)
{
    // The options count the tables from 0 and the actions from 1: index 0 is AkcTab1, and index 4
    // is AkcTab5 with its menu item MnTab5.
    o.DictionaryTables[0]->Active = true;
    o.DictionaryTables[0]->Name = U("Towary");
    o.DictionaryTables[4]->Active = false;
    o.CustomerTable->Name = U("Kontrahenci");
    // Chooses the caption of AkcOpakTab: "Kontenery..." while set, "Opakowania..." once it is
    // cleared further down.
    o.DelCointainerAftWgt = true;
    o.GateIsActive = false;
    o.ExportDailyActive = true;
    o.ExportCanOuter = true;
    o.ImportCanOuter = false;
    o.IsCompositionEnabled = false;
    o.CameraActive = true;
    TActionStates s = states(2, true);
    EXPECT_EQ(s.State(QStringLiteral("AkcTab1")).Caption, U("Towary"));
    EXPECT_TRUE(s.State(QStringLiteral("AkcTab1")).Visible);
    EXPECT_FALSE(s.State(QStringLiteral("AkcTab5")).Visible);
    EXPECT_FALSE(s.MenuItemsVisible.at(QStringLiteral("MnTab5")));
    EXPECT_EQ(s.State(QStringLiteral("AkcTabCustomer")).Caption, U("Kontrahenci"));
    EXPECT_EQ(s.State(QStringLiteral("AkcOpakTab")).Caption, U("Kontenery..."));
    EXPECT_FALSE(s.State(QStringLiteral("AkcOptions")).Enabled); // an operator
    EXPECT_FALSE(s.State(QStringLiteral("actGateList")).Visible);
    EXPECT_TRUE(s.State(QStringLiteral("actReportDaily")).Visible);
    EXPECT_TRUE(s.State(QStringLiteral("actExportOuter")).Enabled);
    EXPECT_FALSE(s.State(QStringLiteral("actImportOuter")).Enabled);
    // Both the import switch and level 2 are against it here; the last test of the file takes the
    // two conditions apart.
    EXPECT_FALSE(s.State(QStringLiteral("actRestoreDbAfterImport")).Enabled);
    EXPECT_FALSE(s.State(QStringLiteral("AkcCompositionList")).Enabled);
    EXPECT_TRUE(s.State(QStringLiteral("actBDO")).Visible);
    EXPECT_TRUE(s.CameraButtonVisible);
    EXPECT_FALSE(s.WeighListIdColumnVisible);
    for (const char *n : {"AkcStore", "AkcBrrManual", "actScaleOverloadList"})
        EXPECT_FALSE(s.State(U(n)).Visible) << n;
    // These must be on even for level 2 with no special option set for them.
    for (const QString &n : ModuleActionNames())
        EXPECT_TRUE(s.State(n).Enabled && s.State(n).Visible) << n.toStdString();

    o.DelCointainerAftWgt = false;
    // Level and waste flag change together here, while the options keep the values set above
    // except for the container switch.
    s = states(0, false);
    EXPECT_EQ(s.State(QStringLiteral("AkcOpakTab")).Caption, U("Opakowania..."));
    EXPECT_TRUE(s.State(QStringLiteral("AkcOptions")).Enabled);
    EXPECT_FALSE(s.State(QStringLiteral("actBDO")).Visible);
    EXPECT_TRUE(s.WeighListIdColumnVisible);
    EXPECT_EQ(s.State(QStringLiteral("AkcAutomatWgt")).Caption, U("AUTOMAT WAŻENIA"));
}

TEST(WindowRegistry, OpensWhatIsRegistered)
{
    // A local registry, so nothing registered here leaks into the one that WindowRegistry() gives
    // to the main window.
    TWindowRegistry r;
    int opened = 0;
    // An unknown name is answered with false, which lets the caller tell it from a window that was
    // opened.
    EXPECT_FALSE(r.Open(QStringLiteral("AkcTranzyt"), nullptr));
    r.Register(QStringLiteral("AkcTranzyt"), [&](QWidget *) { ++opened; });
    EXPECT_TRUE(r.IsRegistered(QStringLiteral("AkcTranzyt")));
    EXPECT_TRUE(r.Open(QStringLiteral("AkcTranzyt"), nullptr));
    EXPECT_EQ(opened, 1);
    r.Unregister(QStringLiteral("AkcTranzyt"));
    EXPECT_FALSE(r.Open(QStringLiteral("AkcTranzyt"), nullptr));
    // Still 1, so unregistering dropped the callback itself and did not merely change the answer
    // of Open.
    EXPECT_EQ(opened, 1);
}

} // namespace

// The texts table of the main window has every action and menu of the design, its
// Polish column the design caption, and an English caption for each.
TEST_F(ActionRules, EveryActionAndMenuHasItsTexts)
{
    TTextTable table;
    table.LoadTsv(QString::fromUtf8(MainWindowTexts()), QStringLiteral("frmMainVyk"));
    for (const TMainActionDef &d : MainActionTable()) {
        const QString name = QString::fromLatin1(d.Name);
        ASSERT_TRUE(table.HasKey(name)) << d.Name;
        // The Polish text is kept in two places, the action table and the texts table, so a new
        // caption has to be entered in both.
        EXPECT_EQ(table.GetTextOrDefault(name, LanguagePolish), QString::fromUtf8(d.Caption)) << d.Name;
        EXPECT_FALSE(table.Text(name, LanguageEnglish).isEmpty()) << d.Name;
    }
    for (const TMenuEntry &e : MainMenuLayout()) {
        const QString path = QString::fromUtf8(e.Menu);
        // Entries with no menu path, and those of the status bar's popup, have no menu title to
        // look up.
        if (path.isEmpty() || path == QLatin1String("pmStatusBar"))
            continue;
        // Walks from the full path up to its root, so "Edycja/Tabele" also checks "Edycja". At the
        // root lastIndexOf gives -1, which max turns into 0, and left(0) ends the loop; left(-1)
        // would return the whole string and the loop would never end.
        for (QString p = path; !p.isEmpty(); p = p.left(std::max<qsizetype>(0, p.lastIndexOf(QLatin1Char('/')))))
            EXPECT_TRUE(table.HasKey(p)) << p.toStdString();
    }
}

TEST_F(ActionRules, RestoreAfterImportIsEnabledOnlyForServiceAndAdministrator)
{
    o.ImportCanOuter = true;
    for (short level : {0, 1, 2, 3}) {
        const TActionStates s = states(level);
        // The reference is used while s is alive; taking it from a temporary result of states()
        // could leave it dangling.
        const TActionState &restore = s.State(QStringLiteral("actRestoreDbAfterImport"));
        EXPECT_TRUE(restore.Visible) << level;
        EXPECT_EQ(restore.Enabled, level <= 1) << level;
        // The outer import follows its switch at every level, in contrast to the restore above.
        EXPECT_TRUE(s.State(QStringLiteral("actImportOuter")).Enabled) << level;
    }
    o.ImportCanOuter = false;
    // Level 1 is not enough by itself: with the import switched off the restore is off too.
    EXPECT_FALSE(states(1).State(QStringLiteral("actRestoreDbAfterImport")).Enabled);
}
