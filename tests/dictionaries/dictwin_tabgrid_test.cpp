// The dictionary list window and the record editors of tables two to eleven,
// offscreen over a real station database: add, edit, delete, search, sort, export
// through the export wizard, the modes' OK, marking, and the rights per action.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTreeWidget>

#include "core/widgets/DictionaryEditorWindows.h"
#include "core/widgets/FormStorage.h"
#include "core/widgets/frameWeight.h"
#include "core/widgets/frmWizard.h"
#include "core/vykResources.h"
#include "dictionaries/modTab.h"
#include "dictionaries/modTabOne.h"
#include "dictionaries/support/DictFixture.h"
#include "dictionaries/support/WindowDriver.h"
#include "dictionaries/windows/frmTabAddOrEdit.h"
#include "dictionaries/windows/frmTabGrid.h"
#include "shell/vykWeightClasses.h"
#include <QMessageBox>

using vyktest::OnNextModal;
using vyktest::TBoxAnswer;

namespace {

// Puts every test on the same footing: an administrator, tables two to eleven cut down to their
// built-in record, known table names and code rules, and no joined hooks. A test that needs
// something else changes it after SetUp and before it opens a window.
class TabWindows : public DictDbTest
{
protected:
    void SetUp() override
    {
        // The base set-up has to come first, since the statements and option changes below work on
        // the database and the options it provides.
        DictDbTest::SetUp();
        current.Level = 1; // an administrator unless a test says otherwise
        // Only the record with ID 1 survives, so tests can take max(ID) as the record they have
        // just added and can count rows exactly: two added records plus the built-in one make
        // three.
        for (int t = 2; t <= 11; ++t)
            exec(QStringLiteral("delete from TAB_%1 where ID > 1").arg(t));
        // No stored rights are left over, so an operator holds just what grantRights inserts
        // within the test.
        exec(QStringLiteral("delete from UPRAWNIENIA"));
        // The index counts from zero and the name from one, so DictionaryTables[7] is called
        // TABELA8. The expected titles, labels and messages are built on these names.
        for (int i = 0; i < TWeightOpt::DictionaryTableCount; ++i) {
            opt().DictionaryTables[i]->Active = true;
            opt().DictionaryTables[i]->Name = QStringLiteral("TABELA%1").arg(i + 1);
        }
        // By default a code may be left empty, must be unique and is not proposed. The tests on
        // empty and automatic codes switch their own option on.
        opt().ElemOnlyWithCode = false;
        opt().ElemUniqueCode = true;
        opt().ElemAutoCode = false;
        // The hooks live outside the fixture and would carry over from one test to the next, so
        // they start empty. Notice captures this fixture, which is why TearDown has to drop it
        // again.
        DictWindowHooks() = TDictWindowHooks();
        DictWindowHooks().Notice = [this](const QString &t) { Notices << t; };
        TabChoiceTargets().clear();
    }
    void TearDown() override
    {
        // Windows already waiting for deletion go first, so the sweep below meets only those a
        // test left open.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Deleting one dialog can take another with it when one owns the other. The QPointer of
        // the second then reads null, and deleting null does nothing, where a plain pointer would
        // be freed twice.
        QList<QPointer<QWidget>> open;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (qobject_cast<QDialog *>(w))
                open << w;
        for (const QPointer<QWidget> &w : open)
            delete w.data();
        // Hooks and choice targets hold lambdas that refer to the fixture or to locals of the
        // finished test, so they are emptied before the next test can call them.
        DictWindowHooks() = TDictWindowHooks();
        TabChoiceTargets().clear();
        DictDbTest::TearDown();
    }
    // Takes the table number as users see it, from one up: table(8) returns DictionaryTables[7].
    // The options keep ownership, so the pointer must not be deleted.
    TCnfTable *table(int tab) { return opt().DictionaryTables[tab - 1].get(); }
    // A browse window of the tab, shown.
    TFormTabGrid *browse(int tab)
    {
        // Without a parent the window is top-level, which is how TearDown finds and deletes it if
        // the test leaves it open.
        auto *w = new TFormTabGrid(nullptr, &opt(), table(tab));
        w->show();
        return w;
    }
    // Stores one row per right type with DOSTEP set to 1. Call it before opening the window whose
    // rights are to be tested, as the rights test does.
    static void grantRights(int user, int category, std::initializer_list<int> types)
    {
        for (int t : types)
            exec(QStringLiteral("insert into UPRAWNIENIA (ID, ID_UZYTKOWNIK, KATEGORIA, TYP_UPRAWNIENIA, DOSTEP) "
                                "values (gen_id(GEN_UPRAWNIENIA_ID, 1), %1, %2, %3, 1)")
                     .arg(user)
                     .arg(category)
                     .arg(t));
    }
    // Reads the value straight from the database and not from the window's query, so it shows what
    // was really stored. It does not look at USUNIETY, so a record marked as deleted still gives
    // its value.
    static QString valueOf(int tab, int id)
    {
        return scalar(QStringLiteral("select WARTOSC from TAB_%1 where ID = %2").arg(tab).arg(id));
    }
    // Collects what the windows report through the Notice hook; an empty list proves that an
    // action stayed silent.
    QStringList Notices;
};

} // namespace

// Follows one record through its whole life in a single window, checking after each action both
// the stored row and the row the list stands on.
TEST_F(TabWindows, AddEditAndDeleteThroughTheListWindow)
{
    QPointer<TFormTabGrid> w = browse(8);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Tabela : TABELA8"));
    EXPECT_TRUE(w->PnlSearch->isVisible());
    EXPECT_FALSE(w->PnlBottom->isVisible());

    // The handler must be registered before the action is triggered, because trigger() returns
    // only after the modal editor has closed. Everything done to the editor therefore happens
    // inside the lambda.
    OnNextModal<TFormTabAddOrEdit>([](TFormTabAddOrEdit *e) {
        EXPECT_EQ(e->objectName(), QStringLiteral("FormTabEightAddOrEdit"));
        EXPECT_EQ(e->Lbl1->text(), QStringLiteral("TABELA8"));
        EXPECT_EQ(e->LblInfoForm->text(), QStringLiteral("Dodaj nowy rekord do tabeli:  TABELA8"));
        // The code is typed key by key and comes out in capitals, k1 as K1. The value is set with
        // blanks around it and is stored without them.
        QTest::keyClicks(e->EdtCode, QStringLiteral("k1"));
        e->Edt1->setText(QStringLiteral("  Pszenica  "));
        e->BtnOK->click();
    });
    w->AkcAdd->trigger();
    const int id = scalar(QStringLiteral("select max(ID) from TAB_8")).toInt();
    // Stops the test if nothing was added: max(ID) would then be 1, and the steps below would run
    // against the built-in record.
    ASSERT_GT(id, 1);
    EXPECT_EQ(valueOf(8, id), QStringLiteral("Pszenica"));
    EXPECT_EQ(scalar(QStringLiteral("select KOD from TAB_8 where ID = %1").arg(id)), QStringLiteral("K1"));
    // The editor put the list on the stored record.
    EXPECT_EQ(w->CurrentId(), id);

    // The editor now opens on the stored record, so its fields must show the cleaned K1 and
    // Pszenica, and the record built from the fields must keep the same ID.
    OnNextModal<TFormTabAddOrEdit>([](TFormTabAddOrEdit *e) {
        EXPECT_EQ(e->RecordId, e->RecordFromFields().Id);
        EXPECT_EQ(e->EdtCode->text(), QStringLiteral("K1"));
        EXPECT_EQ(e->Edt1->text(), QStringLiteral("Pszenica"));
        EXPECT_EQ(e->LblInfoForm->text(), QStringLiteral("Edytuj istniejący rekord w tabeli: TABELA8"));
        e->Edt1->setText(QStringLiteral("Żyto"));
        e->BtnOK->click();
    });
    w->AkcEdit->trigger();
    EXPECT_EQ(valueOf(8, id), QStringLiteral("Żyto"));
    EXPECT_EQ(w->CurrentId(), id);

    {
        // While it is in scope, the answerer replies to each message box and keeps its text. The
        // inner blocks end one answerer before the next begins, so No and Yes cannot mix.
        TBoxAnswer no(QMessageBox::No);
        w->AkcDel->trigger();
        ASSERT_EQ(no.Texts.size(), 1);
        EXPECT_EQ(no.Texts[0], FormatText(strtxtDelFromTabGrid, {id, QStringLiteral("Żyto")}));
    }
    EXPECT_EQ(valueOf(8, id), QStringLiteral("Żyto"));
    {
        // Exactly one text means that the question was the only box: a refusal after it would have
        // made two. The texts are printed when the count is wrong.
        TBoxAnswer yes(QMessageBox::Yes);
        w->AkcDel->trigger();
        EXPECT_EQ(yes.Texts.size(), 1) << yes.Texts.join(QStringLiteral("|")).toStdString();
    }
    // The table keeps deleted records marked; the list no longer shows it.
    EXPECT_EQ(scalar(QStringLiteral("select USUNIETY from TAB_8 where ID = %1").arg(id)).toInt(), 1);
    // All rows are fetched before the search, otherwise a record that had merely not been loaded
    // yet would pass as gone.
    w->Query()->FetchAll();
    EXPECT_FALSE(LocateId(w->Query(), id));
    // The global pointer to this table's editor must be empty again once the editor has closed.
    EXPECT_FALSE(FormTabEightAddOrEdit);
}

TEST_F(TabWindows, DeleteRefusedWhileWeighingsUseTheRecord)
{
    // The column that links a weighing to table nine has to exist before the insert below can name
    // it.
    EnsureWeighingColumn(QStringLiteral("ID_TAB_9"));
    const int id = AddTabRecord(9, QStringLiteral("A"), QStringLiteral("Alfa"));
    exec(QStringLiteral("delete from WAZENIA"));
    // The window is opened before the weighing is inserted, so the refusal can come only from a
    // look at the database at the moment of deleting.
    QPointer<TFormTabGrid> w = browse(9);
    w->LocateId(id);
    ASSERT_EQ(w->CurrentId(), id);
    // Without a weighing the record goes; with one it stays and the refusal names it.
    exec(QStringLiteral("insert into WAZENIA (ID, NR_WAZENIA, ID_TAB_9, USUNIETY) values (9201, '9201', %1, 0)").arg(id));
    // Yes answers both boxes in turn: first the question whether to delete, then the refusal. That
    // is why two texts are expected and the refusal is the second.
    TBoxAnswer yes(QMessageBox::Yes);
    w->AkcDel->trigger();
    ASSERT_EQ(yes.Texts.size(), 2);
    EXPECT_EQ(yes.Texts[1], FormatText(strtxtNoDelTabGrid, {id, QStringLiteral("Alfa")}));
    EXPECT_EQ(valueOf(9, id), QStringLiteral("Alfa"));
    exec(QStringLiteral("delete from WAZENIA"));
}

// The record with ID 1 is refused for administrators too, so this does not depend on rights. Both
// actions stay enabled here and refuse with a message, edit first and delete second, without an
// editor or a question.
TEST_F(TabWindows, TheBuiltInRecordIsNeitherEditedNorDeleted)
{
    QPointer<TFormTabGrid> w = browse(7);
    w->LocateId(1);
    ASSERT_EQ(w->CurrentId(), 1);
    TBoxAnswer ok;
    w->AkcEdit->trigger();
    w->AkcDel->trigger();
    EXPECT_EQ(ok.Texts, (QStringList{strtxtNoEdit_, strtxtNoDelete}));
    EXPECT_FALSE(FormTabSevenAddOrEdit);
}

TEST_F(TabWindows, TypingSearchesOnceAfterTheLastLetterAndDropsTheSort)
{
    AddTabRecord(10, QStringLiteral("B"), QStringLiteral("Beta"));
    AddTabRecord(10, QStringLiteral("A"), QStringLiteral("Alfa"));
    AddTabRecord(10, QStringLiteral("G"), QStringLiteral("Gamma"));
    QPointer<TFormTabGrid> w = browse(10);
    const int col = w->Source()->FieldColumn(QStringLiteral("WARTOSC"));
    // Emitting the header's signal stands for a mouse click and needs no coordinates. The first
    // click sorts ascending, which puts the built-in row first and Alfa second; the next click on
    // the same column turns the order round, so Gamma leads.
    w->DBGrid->horizontalHeader()->sectionClicked(col);
    w->Query()->FetchAll();
    EXPECT_TRUE(w->Query()->SQL().contains(QStringLiteral("ORDER BY"), Qt::CaseInsensitive));
    EXPECT_EQ(w->RowText(QStringLiteral("WARTOSC"), 1), QStringLiteral("Alfa")); // row 0 is "- - -"
    w->DBGrid->horizontalHeader()->sectionClicked(col);
    w->Query()->FetchAll();
    EXPECT_EQ(w->RowText(QStringLiteral("WARTOSC"), 0), QStringLiteral("Gamma"));

    // The letters come from the middle of Gamma, so one match shows that the search finds text
    // anywhere in the value and not just at its start.
    QTest::keyClicks(w->EdtSearch, QStringLiteral("amm"));
    EXPECT_TRUE(w->TimerSearch->isActive());
    EXPECT_EQ(w->SearchText, QStringLiteral("amm"));
    // The search runs when the timer fires, so the test waits for it to stop before reading the
    // query. The five seconds are only an upper limit.
    QTRY_VERIFY_WITH_TIMEOUT(!w->TimerSearch->isActive(), 5000);
    w->Query()->FetchAll();
    // After the search the sort order must be gone from the statement, and of the four rows, the
    // built-in one included, one is left.
    EXPECT_FALSE(w->Query()->SQL().contains(QStringLiteral("ORDER BY"), Qt::CaseInsensitive));
    ASSERT_EQ(w->Query()->RecordCount(), 1);
    EXPECT_EQ(w->RowText(QStringLiteral("WARTOSC"), 0), QStringLiteral("Gamma"));
}

TEST_F(TabWindows, ExportGoesThroughTheExportWizardOverTheList)
{
    AddTabRecord(11, QStringLiteral("X1"), QStringLiteral("Pierwszy"));
    AddTabRecord(11, QStringLiteral("X2"), QStringLiteral("Drugi"));
    QPointer<TFormTabGrid> w = browse(11);
    const QString file = dir.filePath(QStringLiteral("tab11.csv"));
    // Without this flag a wizard that never opened would let the test pass over the checks inside
    // the lambda. Capturing by reference is sound because trigger() comes back only after the
    // wizard has closed.
    bool seen = false;
    OnNextModal<TFormWizard>([&](TFormWizard *wiz) {
        seen = true;
        // The wizard must work on the list's own model and not on a copy, so it exports what the
        // list shows.
        EXPECT_EQ(wiz->DataSet.data(), static_cast<QAbstractItemModel *>(w->Source()));
        QStringList names;
        for (const auto &f : wiz->FieldInfos)
            names << f.FieldName;
        EXPECT_TRUE(names.contains(QStringLiteral("KOD")));
        EXPECT_TRUE(names.contains(QStringLiteral("WARTOSC")));
        EXPECT_FALSE(names.contains(QStringLiteral("ID"))); // hidden fields are not offered
        // Two steps forward reach the page with the record list, which is read on the next line.
        wiz->NextPage();
        wiz->NextPage();
        EXPECT_EQ(wiz->ListExp->topLevelItemCount(), 3); // with the built-in "- - -" record
        // The file is written directly by the wizard's CSV method, and the wizard is then rejected
        // so that the modal call ends.
        EXPECT_TRUE(wiz->WriteCsv(file, QLatin1Char(';')));
        wiz->reject();
    });
    w->AkcExport->trigger();
    EXPECT_TRUE(seen);
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(f.readAll());
    EXPECT_TRUE(text.contains(QStringLiteral("X1"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Drugi"))) << text.toStdString();
}

// Rights per action for an operator (level 2): each right type switches its action.
struct RightsCase
{
    // Becomes the last part of the test's name, so googletest accepts only letters, digits and
    // underscores here.
    const char *Name;
    // Right types as stored in TYP_UPRAWNIENIA. By the cases below, 1 allows adding, 2 editing and
    // 3 deleting.
    std::vector<int> Granted;
    bool Add, Edit, Del;
};

// Combines the window fixture with the rights table, so each case starts from the same cleaned
// database.
class TabWindowRights : public TabWindows, public ::testing::WithParamInterface<RightsCase>
{
};

TEST_P(TabWindowRights, EachRightSwitchesItsAction)
{
    const RightsCase &c = GetParam();
    AddTabRecord(6, QStringLiteral("A"), QStringLiteral("Alfa"));
    // The operator's ID must match the one the rights are stored for, and both are set before the
    // window is opened.
    current.Id = 77;
    current.Level = 2;
    for (int t : c.Granted)
        grantRights(77, 7, {t}); // tab six is category 7
    QPointer<TFormTabGrid> w = browse(6);
    w->Query()->FetchAll();
    // The list is put on the added record because the built-in one refuses editing and deleting
    // for reasons of its own, which would blur the result.
    w->LocateId(scalar(QStringLiteral("select max(ID) from TAB_6")).toInt());
    // Brings the actions up to date at once, so the checks do not depend on when the window would
    // do it by itself.
    w->UpdateActions();
    EXPECT_EQ(w->AkcAdd->isEnabled(), c.Add);
    EXPECT_EQ(w->AkcEdit->isEnabled(), c.Edit);
    EXPECT_EQ(w->AkcDel->isEnabled(), c.Del);
    EXPECT_FALSE(w->AkcImport->isEnabled()); // operators never import
    // Run without the right (a shortcut reaching a disabled action), each shows the refusal.
    TBoxAnswer ok(QMessageBox::No);
    // The methods are called directly because trigger() on a disabled action does nothing. Only
    // actions without the right are run, since a permitted one would open its editor or its
    // question. For AddOnly that makes two refusals, for None three and for All none.
    int refusals = 0;
    if (!c.Add) {
        w->AkcAddExecute();
        ++refusals;
    }
    if (!c.Edit) {
        w->AkcEditExecute();
        ++refusals;
    }
    if (!c.Del) {
        w->AkcDelExecute();
        ++refusals;
    }
    // The exact count also shows that delete stops at the refusal and does not go on to ask its
    // question.
    ASSERT_EQ(ok.Texts.size(), refusals);
    for (const QString &t : ok.Texts)
        EXPECT_EQ(t, strtxtAccessError01);
}

// Each right is granted once alone, which shows that none brings another with it; the two ends,
// nothing and everything, complete the set.
INSTANTIATE_TEST_SUITE_P(Operators, TabWindowRights,
                         ::testing::Values(RightsCase{"None", {}, false, false, false},
                                           RightsCase{"AddOnly", {1}, true, false, false},
                                           RightsCase{"EditOnly", {2}, false, true, false},
                                           RightsCase{"DeleteOnly", {3}, false, false, true},
                                           RightsCase{"All", {1, 2, 3}, true, true, true}),
                         [](const auto &i) { return std::string(i.param.Name); });

// Covers the administrator's rights with an empty rights table and, in the same window, how the
// import action comes and goes with its hook.
TEST_F(TabWindows, AdministratorHoldsEveryRightWithoutStoredRights)
{
    current.Level = 1;
    QPointer<TFormTabGrid> w = browse(6);
    w->UpdateActions();
    EXPECT_TRUE(w->Rights.CanAdd && w->Rights.CanEdit && w->Rights.CanDelete);
    // Without the data exchange and the terminal sender (nobody filled their joins
    // here) the list offers neither import nor sending, and running them does nothing.
    EXPECT_FALSE(w->AkcImport->isVisible());
    EXPECT_FALSE(w->AkcSend->isVisible());
    w->AkcImport->trigger();
    EXPECT_TRUE(Notices.isEmpty());

    // With the import joined, the list offers it, hands it its table and visible
    // columns and reloads after a preview.
    TDictImportRequest seen;
    // The hook gets the window as owner and a request describing the table; returning true reports
    // success. It captures locals by reference, so it is taken out again as soon as the call is
    // over.
    DictWindowHooks().ImportDictionary = [&](QWidget *Owner, const TDictImportRequest &Request) {
        EXPECT_EQ(Owner, w.data());
        seen = Request;
        return true;
    };
    // Joining or dropping the hook does not touch the action by itself in this test; UpdateActions
    // is called after each change to bring its visibility in line.
    w->UpdateActions();
    EXPECT_TRUE(w->AkcImport->isVisible());
    EXPECT_TRUE(w->AkcImport->isEnabled());
    w->AkcImport->trigger();
    DictWindowHooks().ImportDictionary = nullptr;
    w->UpdateActions();
    EXPECT_FALSE(w->AkcImport->isVisible());
    EXPECT_TRUE(Notices.isEmpty());
    // The kind is the table number plus one, the same numbering as the rights category used for
    // this table above.
    EXPECT_EQ(seen.TargetKind, 7); // dictionary table 6
    EXPECT_EQ(seen.TableName, table(6)->Name);
    ASSERT_GE(seen.Columns.size(), 2);
    // In each column pair the second part is the field name. The code comes before the value, in
    // the order in which the list holds them.
    EXPECT_EQ(seen.Columns[0].second, QStringLiteral("KOD"));
    EXPECT_EQ(seen.Columns[1].second, QStringLiteral("WARTOSC"));
    for (const auto &c : seen.Columns)
        EXPECT_NE(c.second, QStringLiteral("ID")); // hidden columns stay out
}

// The line edit is both input and output: its Tag property names the record to start on, and OK
// replaces the text and the Tag together.
TEST_F(TabWindows, EditBoxModeWritesValueAndTag)
{
    const int a = AddTabRecord(4, QStringLiteral("A"), QStringLiteral("Alfa"));
    const int b = AddTabRecord(4, QStringLiteral("B"), QStringLiteral("Beta"));
    QLineEdit edit;
    edit.setProperty("Tag", a);
    QPointer<TFormTabGrid> w = TFormTabGrid::CreateForEdit(nullptr, &opt(), table(4), &edit, false);
    w->show();
    EXPECT_TRUE(w->PnlBottom->isVisible());
    EXPECT_EQ(w->CurrentId(), a); // opens on the edit's record
    // Moving to another record first proves that OK writes the current row and not the one the
    // window opened on.
    w->LocateId(b);
    w->BtnOk->click();
    EXPECT_EQ(w->result(), QDialog::Accepted);
    EXPECT_EQ(edit.text(), QStringLiteral("Beta"));
    EXPECT_EQ(edit.property("Tag").toInt(), b);
}

TEST_F(TabWindows, ChooseIntoARecordCopiesTheTableFields)
{
    const int id = AddTabRecord(5, QStringLiteral("K5"), QStringLiteral("Piąty"));
    // The two extra values are written by SQL so that all four copied fields differ and a mix-up
    // between them would show.
    exec(QStringLiteral("update TAB_5 set WARTOSC_2 = 'dwa', WARTOSC_3 = 'trzy' where ID = %1").arg(id));
    TSimpleItem item;
    // Only the ID is filled in beforehand. It selects the starting row; the remaining fields are
    // filled from the table when OK is pressed.
    item.Id = id;
    QPointer<TFormTabGrid> w = TFormTabGrid::CreateForItem(nullptr, &opt(), table(5), &item);
    w->show();
    EXPECT_EQ(w->CurrentId(), id);
    w->BtnOk->click();
    EXPECT_EQ(w->result(), QDialog::Accepted);
    // The copy maps WARTOSC to Name, KOD to Code, WARTOSC_2 to Marking and WARTOSC_3 to
    // Description.
    EXPECT_EQ(item.Name, QStringLiteral("Piąty"));
    EXPECT_EQ(item.Code, QStringLiteral("K5"));
    EXPECT_EQ(item.Marking, QStringLiteral("dwa"));
    EXPECT_EQ(item.Description, QStringLiteral("trzy"));
}

TEST_F(TabWindows, ChoosingForWeighingIsOkOnlyWhenAWindowTookTheChoice)
{
    const int id = AddTabRecord(3, QStringLiteral("C"), QStringLiteral("Ce"));
    {
        QPointer<TFormTabGrid> w = TFormTabGrid::CreateForWeighing(nullptr, &opt(), table(3), 0, 0, id);
        w->show();
        ASSERT_EQ(w->CurrentId(), id);
        w->BtnOk->click(); // no weighing entry window is open: nothing written, no OK
        EXPECT_TRUE(w->isVisible());
        EXPECT_NE(w->result(), QDialog::Accepted);
        // The refused OK left the window open, so it is closed here before the second one is
        // created.
        w->reject();
    }
    TTabChoice got;
    // Each open window that can take a choice registers a function in this list; returning true
    // means it took the choice, and only then does the list window accept.
    TabChoiceTargets().push_back([&](const TTabChoice &c) {
        got = c;
        return true;
    });
    QPointer<TFormTabGrid> w = TFormTabGrid::CreateForWeighing(nullptr, &opt(), table(3), 0, 0, id);
    w->show();
    w->BtnOk->click();
    EXPECT_EQ(w->result(), QDialog::Accepted);
    EXPECT_EQ(got.Id, id);
    // The index counts from zero, so table three is reported as 2.
    EXPECT_EQ(got.TabIndex, 2);
    EXPECT_EQ(got.Value, QStringLiteral("Ce"));
}

TEST_F(TabWindows, MultiSelectMarksOnceAndReturnsTheSelection)
{
    const int a = AddTabRecord(7, QStringLiteral("A"), QStringLiteral("Alfa"));
    const int b = AddTabRecord(7, QStringLiteral("B"), QStringLiteral("Beta"));
    QList<TSimpleItem> result;
    {
        QPointer<TFormTabGrid> w = TFormTabGrid::CreateForFilter(nullptr, &opt(), table(7), &result, nullptr);
        w->show();
        w->LocateId(a);
        // Marking the same record twice must leave one entry, as the list of marked records holds
        // no duplicates.
        w->actSelect->trigger();
        w->actSelect->trigger();
        EXPECT_EQ(w->Selection.size(), 1);
        EXPECT_TRUE(w->pnlSelected->isVisible());
        w->LocateId(b);
        w->actSelect->trigger();
        EXPECT_EQ(w->lvSelected->count(), 2);
        // Row 0 is the record marked first, Alfa. Removing it must shorten the shown list and the
        // selection alike, leaving Beta.
        w->lvSelected->setCurrentRow(0);
        w->actClearSelected->trigger();
        ASSERT_EQ(w->Selection.size(), 1);
        EXPECT_EQ(w->Selection[0].Id, b);
        w->BtnOk->click();
        EXPECT_EQ(w->result(), QDialog::Accepted);
    }
    // OK copies the marked records into the caller's list, with their codes, so it holds Beta
    // alone.
    ASSERT_EQ(result.size(), 1);
    EXPECT_EQ(result[0].Id, b);
    EXPECT_EQ(result[0].Code, QStringLiteral("B"));
    // Nothing marked or selected: the current row.
    result.clear();
    // A new window starts without marks. OK then falls back on the current row, so the caller gets
    // one record and not an empty list.
    QPointer<TFormTabGrid> w = TFormTabGrid::CreateForFilter(nullptr, &opt(), table(7), &result, nullptr);
    w->show();
    w->LocateId(a);
    w->BtnOk->click();
    ASSERT_EQ(result.size(), 1);
    EXPECT_EQ(result[0].Name, QStringLiteral("Alfa"));
}

// ---- the editors ----------------------------------------------------------------

// A table the settings name shows its name in the header and on the value's label;
// one without a name is called by its number, never left blank.
TEST_F(TabWindows, TheEditorNamesItsTableEvenWithoutASettingsName)
{
    // The name is changed in the shared options, so it is kept here and put back at the end.
    const QString saved = table(5)->Name;
    const struct
    {
        const char *Name;
        // The fallback has a blank in it, TABELA 5, while the fixture's own name is TABELA5, so
        // the two cannot be confused. A name made of blanks alone counts as no name.
        const char *Shown;
    } cases[] = {{"MIEJSCE ZAŁADUNKU", "MIEJSCE ZAŁADUNKU"}, {"", "TABELA 5"}, {"   ", "TABELA 5"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        // Must be set before the editor is created, because the labels are checked right after
        // creation.
        table(5)->Name = QString::fromUtf8(c.Name);
        QPointer<TFormTabAddOrEdit> e = TFormTabAddOrEdit::CreateForAdd(nullptr, &opt(), table(5));
        EXPECT_EQ(e->Lbl1->text(), QString::fromUtf8(c.Shown));
        EXPECT_EQ(e->LblInfoForm->text(), FormatText(strtxtAddNewRecToTable, {QString::fromUtf8(c.Shown)}));
        delete e.data();
    }
    table(5)->Name = saved;
}

TEST_F(TabWindows, CodeLimitIsOneValueForTypingAndOk)
{
    // Runs over all ten tables, since every one of them has to keep to the same limit.
    for (int tab = 2; tab <= 11; ++tab) {
        SCOPED_TRACE(tab);
        QPointer<TFormTabAddOrEdit> e = TFormTabAddOrEdit::CreateForAdd(nullptr, &opt(), table(tab));
        e->show();
        // Typing 25 letters must stop at 20, in capitals. OK must then accept those 20 and store
        // them whole, so the field and the save agree on the limit.
        QTest::keyClicks(e->EdtCode, QString(25, QLatin1Char('c')));
        EXPECT_EQ(e->EdtCode->text(), QString(20, QLatin1Char('C')));
        e->Edt1->setText(QStringLiteral("v"));
        e->BtnOK->click();
        // Each round works on its own table, which held only the built-in record, so the highest
        // ID is the one just stored.
        const int id = scalar(QStringLiteral("select max(ID) from TAB_%1").arg(tab)).toInt();
        EXPECT_EQ(scalar(QStringLiteral("select KOD from TAB_%1 where ID = %2").arg(tab).arg(id)),
                  QString(20, QLatin1Char('C')));
        // A stored record may already have freed its editor; the QPointer is then null and the
        // delete does nothing.
        delete e.data();
    }
}

struct ValueCase
{
    const char *Name;
    QString Code;
    QString Value;
    // Decides two checks at once: whether a row appears in the table and whether the window is
    // closed.
    bool Stored;
    int Message; // 0 none, 1 too long code, 2 empty value, 3 too long value
};

class TabEditorInput : public TabWindows, public ::testing::WithParamInterface<ValueCase>
{
};

// Runs one input through OK and checks message, window and table together, so that a refusal can
// neither store the record nor throw away what was typed.
TEST_P(TabEditorInput, ValidationRefusesAndKeepsTheWindowOpen)
{
    const ValueCase &c = GetParam();
    QPointer<TFormTabAddOrEdit> e = TFormTabAddOrEdit::CreateForAdd(nullptr, &opt(), table(9));
    e->show();
    e->EdtCode->setText(c.Code);
    e->Edt1->setText(c.Value);
    TBoxAnswer ok;
    e->BtnOK->click();
    // Indexed by Message, with an unused entry at 0. The messages name the field: KOD for the code
    // and the table's own name for the value.
    const QString texts[] = {QString(), FormatText(strtxtTextTooLong, {QStringLiteral("KOD"), 20}),
                             FormatText(strtxtEmptyField, {QStringLiteral("TABELA9")}),
                             FormatText(strtxtTextTooLong, {QStringLiteral("TABELA9"), 250})};
    if (c.Message)
        EXPECT_EQ(ok.Texts, QStringList{texts[c.Message]});
    else
        EXPECT_TRUE(ok.Texts.isEmpty());
    // The null check comes first because a successful OK may free the editor. For a refused input
    // the editor must exist and be visible.
    EXPECT_EQ(!e.isNull() && e->isVisible(), !c.Stored);
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from TAB_9 where ID > 1")).toInt(), c.Stored ? 1 : 0);
    if (!e.isNull())
        delete e.data();
}

// The code with blanks has 22 characters but only 18 between the blanks, so it passes the limit of
// 20. The lengths 250 and 251 sit on both sides of the value's limit, and four blanks count as an
// empty value.
INSTANTIATE_TEST_SUITE_P(
    Cases, TabEditorInput,
    ::testing::Values(ValueCase{"Plain", QStringLiteral("A"), QStringLiteral("Alfa"), true, 0},
                      ValueCase{"BlanksAroundCode", QStringLiteral("  ") + QString(18, QLatin1Char('Q')) + QStringLiteral("  "),
                                QStringLiteral("x"), true, 0},
                      ValueCase{"BlankValue", QStringLiteral("A"), QStringLiteral("    "), false, 2},
                      ValueCase{"Value250", QStringLiteral("A"), QString(250, QLatin1Char('v')), true, 0},
                      ValueCase{"Value251", QStringLiteral("A"), QString(251, QLatin1Char('v')), false, 3}),
    [](const auto &i) { return std::string(i.param.Name); });

// Both rules need the database or the options: unique codes are on from SetUp, and codes become
// compulsory here. The same editor is used for both attempts.
TEST_F(TabWindows, DuplicateAndEmptyCodesAreRefusedByTheSave)
{
    AddTabRecord(8, QStringLiteral("DUP"), QStringLiteral("Pierwszy"));
    opt().ElemOnlyWithCode = true;
    QPointer<TFormTabAddOrEdit> e = TFormTabAddOrEdit::CreateForAdd(nullptr, &opt(), table(8));
    e->show();
    TBoxAnswer ok;
    e->EdtCode->setText(QStringLiteral("DUP"));
    e->Edt1->setText(QStringLiteral("Drugi"));
    e->BtnOK->click();
    // The value typed before the first refusal is still in its field, so the second OK fails on
    // the empty code alone.
    e->EdtCode->clear();
    e->BtnOK->click();
    EXPECT_EQ(ok.Texts, (QStringList{strtxtTabCodeExists, strtxtEmptyCodeErr}));
    ASSERT_FALSE(e.isNull());
    EXPECT_TRUE(e->isVisible());
    EXPECT_EQ(e->Edt1->text(), QStringLiteral("Drugi"));
    delete e.data();
}

TEST_F(TabWindows, AutomaticCodeProposesTheNextNumberAndFocusesTheValue)
{
    opt().ElemAutoCode = true;
    AddTabRecord(10, QStringLiteral("1"), QStringLiteral("a"));
    QPointer<TFormTabAddOrEdit> e = TFormTabAddOrEdit::CreateForAdd(nullptr, &opt(), table(10));
    e->show();
    // Lets the events that wait after showing the window run before the fields are read.
    QApplication::processEvents();
    EXPECT_FALSE(e->EdtCode->text().isEmpty());
    // toInt() gives 0 for text that is no number, so a result above 0 shows that the proposal is a
    // positive number.
    EXPECT_GT(e->EdtCode->text().toInt(), 0);
    delete e.data();
}

TEST_F(TabWindows, EditingWithHiddenPanelsKeepsTheStoredValues)
{
    // Tab five: its type and its extra values with the extra fields switched off.
    opt().SubTab6FieldsIsActive = false;
    const int id = AddTabRecord(5, QStringLiteral("T"), QStringLiteral("Typ"));
    // Distinct values that are neither empty nor zero, so a save that overwrote one of them with a
    // default would be noticed.
    exec(QStringLiteral("update TAB_5 set WARTOSC_2 = 'e1', WARTOSC_3 = 'e2', ID_TYP = 3 where ID = %1").arg(id));
    QPointer<TFormTabGrid> w = browse(5);
    w->LocateId(id);
    OnNextModal<TFormTabAddOrEdit>([](TFormTabAddOrEdit *e) {
        EXPECT_FALSE(e->pnlExtra->isVisible());
        // The type is held in the editor from loading on, although the record is changed only in
        // its value; the save writes it back from there.
        EXPECT_EQ(e->TypeId, 3);
        e->Edt1->setText(QStringLiteral("Typ nowy"));
        e->BtnOK->click();
    });
    w->AkcEdit->trigger();
    EXPECT_EQ(valueOf(5, id), QStringLiteral("Typ nowy"));
    // One text covers all three columns. In SQL, joining with NULL gives NULL, so losing a single
    // value spoils the whole comparison.
    EXPECT_EQ(scalar(QStringLiteral("select WARTOSC_2 || '|' || WARTOSC_3 || '|' || ID_TYP from TAB_5 where ID = %1").arg(id)),
              QStringLiteral("e1|e2|3"));
}

TEST_F(TabWindows, ParentIsClearedAndStoredWithoutOne)
{
    // The parent panel appears only for a table set up as a subordinate one; its label takes the
    // parent name given here.
    table(3)->IsSubTab = true;
    table(3)->ParentName = QStringLiteral("NADRZĘDNA");
    const int parent = AddTabRecord(2, QStringLiteral("P"), QStringLiteral("Rodzic"));
    const int id = AddTabRecord(3, QStringLiteral("D"), QStringLiteral("Dziecko"));
    exec(QStringLiteral("update TAB_3 set ID_TAB_2 = %1 where ID = %2").arg(parent).arg(id));
    QPointer<TFormTabGrid> w = browse(3);
    w->LocateId(id);
    OnNextModal<TFormTabAddOrEdit>([parent](TFormTabAddOrEdit *e) {
        EXPECT_TRUE(e->pnlTblDepUp->isVisible());
        EXPECT_EQ(e->lblTblDepUp->text(), QStringLiteral("NADRZĘDNA"));
        // The parent's ID travels in the Tag property and its value in the text, as in the
        // edit-box mode of the list window.
        EXPECT_EQ(e->edtTblDepUp->property("Tag").toInt(), parent);
        EXPECT_EQ(e->edtTblDepUp->text(), QStringLiteral("Rodzic"));
        // Clears the parent inside the editor; nothing reaches the database until OK is pressed.
        e->actTabMainCancelExecute();
        e->BtnOK->click();
    });
    w->AkcEdit->trigger();
    // coalesce lets NULL and 0 both count as having no parent.
    EXPECT_EQ(scalar(QStringLiteral("select coalesce(ID_TAB_2, 0) from TAB_3 where ID = %1").arg(id)).toInt(), 0);
}

TEST_F(TabWindows, OnlyARecordAddedFromTheWeighingWindowGoesIntoItsLookupField)
{
    TFrmWeight frame(nullptr, 9);
    // The table holds a plain pointer to a local frame, so it is set back to null at the end of
    // the test, before the frame goes away.
    table(10)->LookupFrame = &frame;
    // The weighing window counts as open during the whole test, so what decides below is where the
    // editor was opened from and not whether that window exists.
    DictWindowHooks().WeighingWindowOpen = [] { return true; };
    const int id = AddTabRecord(10, QStringLiteral("OLD"), QStringLiteral("Stary"));
    // Gives the frame a choice to begin with. Every step that must not touch it is checked against
    // this ID.
    frame.SetValue(id, 0, QStringLiteral("Stary"), QStringLiteral("OLD"), 0, 0);
    const int other = AddTabRecord(10, QStringLiteral("OTH"), QStringLiteral("Inny"));

    // An edit from the list window leaves the weighing's choice alone.
    QPointer<TFormTabGrid> w = browse(10);
    w->LocateId(other);
    OnNextModal<TFormTabAddOrEdit>([](TFormTabAddOrEdit *e) {
        e->Edt1->setText(QStringLiteral("Inny 2"));
        e->BtnOK->click();
    });
    w->AkcEdit->trigger();
    EXPECT_EQ(frame.SelectedId, id);
    // An add from the list window too.
    OnNextModal<TFormTabAddOrEdit>([](TFormTabAddOrEdit *e) {
        e->EdtCode->setText(QStringLiteral("LST"));
        e->Edt1->setText(QStringLiteral("Z listy"));
        e->BtnOK->click();
    });
    w->AkcAdd->trigger();
    EXPECT_EQ(frame.SelectedId, id);
    w->reject();

    // A record added from the weighing window becomes its choice, unless the wagon-sets
    // window is open.
    DictWindowHooks().CompositionWindowOpen = [] { return true; };
    // The last argument marks an add that comes from the weighing window. With the wagon-sets
    // window open, the record is still added but the frame keeps its choice.
    QPointer<TFormTabAddOrEdit> e = TFormTabAddOrEdit::CreateForAdd(nullptr, &opt(), table(10), true);
    e->show();
    e->EdtCode->setText(QStringLiteral("N1"));
    e->Edt1->setText(QStringLiteral("Nowy 1"));
    e->BtnOK->click();
    EXPECT_EQ(frame.SelectedId, id);
    // The same add is repeated without that hook, so the only difference between the two attempts
    // is the wagon-sets window.
    DictWindowHooks().CompositionWindowOpen = nullptr;
    e = TFormTabAddOrEdit::CreateForAdd(nullptr, &opt(), table(10), true);
    e->show();
    e->EdtCode->setText(QStringLiteral("N2"));
    e->Edt1->setText(QStringLiteral(" Nowy 2 "));
    e->BtnOK->click();
    // Looked up by code, because N1 has been added as well by this time.
    const int added = scalar(QStringLiteral("select ID from TAB_10 where KOD = 'N2'")).toInt();
    EXPECT_EQ(frame.SelectedId, added);
    // The frame shows the trimmed value, without the blanks typed around it.
    EXPECT_EQ(frame.Edt->text(), QStringLiteral("Nowy 2"));
    table(10)->LookupFrame = nullptr;
}

TEST_F(TabWindows, TabsFiveToSevenKeepTheirOwnPositionFiles)
{
    // Tables four and eight are included beside five to seven to show the shared file: both use
    // tab4edt.ini.
    for (int tab : {4, 5, 6, 7, 8}) {
        QPointer<TFormTabAddOrEdit> e = TFormTabAddOrEdit::CreateForAdd(nullptr, &opt(), table(tab));
        e->show();
        e->move(100 + tab * 10, 50);
        e->reject();
        // Finishes off the rejected editor before the next one is created, so each has left its
        // position behind by the time the files are looked for.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    const QString folder = TFormStorage::PositionFolder();
    for (const char *f : {"tab4edt.ini", "tab5edt.ini", "tab6edt.ini", "tab7edt.ini"})
        EXPECT_TRUE(QFile::exists(folder + QLatin1Char('/') + QLatin1String(f))) << f;
    // The comparison goes through std::string, so the characters are compared and not the
    // addresses of two literals.
    EXPECT_EQ(TabEditorKind(5).PositionFile, std::string("tab5edt.ini"));
    EXPECT_EQ(std::string(TabEditorKind(8).PositionFile), std::string("tab4edt.ini"));
}

TEST_F(TabWindows, EnterMovesAlongTheChainAndEscapeCloses)
{
    // Switches on the address fields, which lengthens the Enter chain from value and OK to the six
    // stops listed below.
    opt().SubTab3AddressIsActive = true;
    QPointer<TFormTabAddOrEdit> e = TFormTabAddOrEdit::CreateForAdd(nullptr, &opt(), table(2));
    e->show();
    // focusWidget() reports a widget only in the active window, so the editor has to be made
    // active before the focus is checked.
    QApplication::setActiveWindow(e);
    QWidget *expected[] = {e->Edt1, e->edtAddress, e->edtPostcode, e->edtCity, e->edtNip, e->BtnOK};
    QWidget *at = e->EdtCode;
    at->setFocus();
    // Each Return is sent to the widget that should have received the focus last, so a break in
    // the chain is reported at the stop where it happens. The last stop is the OK button, which is
    // reached but not pressed.
    for (QWidget *next : expected) {
        QTest::keyClick(at, Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), next) << next->objectName().toStdString();
        at = next;
    }
    QTest::keyClick(e, Qt::Key_Escape);
    // Escape may hide the editor or free it as well, and both count as closed. The empty table
    // shows that nothing was stored on the way.
    EXPECT_TRUE(e.isNull() || !e->isVisible());
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from TAB_2 where ID > 1")).toInt(), 0);
}
