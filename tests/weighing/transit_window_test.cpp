// The transit window over the open first weighings of a station database: finishing
// (one transaction for every part), deleting, merging, picking and the access rights.
#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QStyledItemDelegate>
#include <QTableView>

#include "core/vykDbModel.h"
#include "core/vykPlatform.h"
#include "core/vykResources.h"
#include "weighing/record/modDoubleWeight.h"
#include "weighing/sidewin/TransitData.h"
#include "weighing/sidewin/frmTranzyt.h"
#include "weighing/support/SideWindowsFixture.h"

// Drives the transit window against a station database: a test stores open first weighings through
// TModuleDoubleWeight, opens a TFormTranzyt over them, triggers its actions and reads WAZENIA back
// with SQL. The window reports outwards through the global hooks, which the fixture points at its
// own lists, while questions, warnings and errors land in lists of the base fixture. Options, the
// rights level and the prepared answer must be set before the window or the action that reads
// them. The tables outlive a single test, so the set-up empties them.
class TransitWindow : public SideWindowsTest
{
protected:
    // A part listed in TEST_FAIL_IDS cannot be completed: the update raises. Made once,
    // before any procedure of the program is compiled, so every statement sees it.
    static void SetUpTestSuite()
    {
        // The base class comes first because the statements below need the database it prepares.
        SideWindowsTest::SetUpTestSuite();
        exec(QStringLiteral("create table TEST_FAIL_IDS (ID integer)"));
        // Firebird raises on the division by zero, which aborts the update that tried to set kind
        // 2. While TEST_FAIL_IDS is empty the condition is false, so the other tests are not
        // affected by the trigger.
        exec(QStringLiteral("create trigger TR_TEST_COMPLETE_FAILS for WAZENIA before update as begin "
                            "if (new.RODZ_WAZENIA = 2 and exists (select 1 from TEST_FAIL_IDS f where f.ID = new.ID)) "
                            "then new.NETTO = 1 / 0; end"));
    }
    void SetUp() override
    {
        SideWindowsTest::SetUp();
        // Rows left by an earlier test would change the record counts and the transit counts
        // checked here.
        exec(QStringLiteral("delete from WAZENIA"));
        exec(QStringLiteral("delete from PODZIAL_WAZENIA"));
        opt().RoundingIndex = 0;
        opt().CustomerTable->Active = true;
        // This name becomes a column title in the window's list; ListsTheOpenFirstWeighings looks
        // for it in column 4.
        opt().CustomerTable->Name = QStringLiteral("Kontrahent");
        opt().DictionaryTables[0]->Active = true;
        opt().DictionaryTables[0]->Name = QStringLiteral("Produkt");
        dw = std::make_unique<TModuleDoubleWeight>(nullptr, &opt());
        // The hooks are global state, so they start from empty ones and then get the two
        // recorders. A test that needs another hook sets it on top of these.
        TransitHooks() = TTransitHooks();
        TransitHooks().TransitCountChanged = [this](int n) { counts << n; };
        TransitHooks().ExportWeighing = [this](int scale, int id) { exported << id; };
    }
    void TearDown() override
    {
        // The recorders capture this fixture, so they have to go before it is destroyed; otherwise
        // a later call would write into freed lists.
        TransitHooks() = TTransitHooks();
        // The module holds a pointer to the options and works on the database, so it is released
        // before the base class tears down.
        dw.reset();
        SideWindowsTest::TearDown();
    }
    // An open first weighing of Parts parts (split by mass); its id and number.
    int first(const QString &plate, double entry, int parts = 1, QString *number = nullptr)
    {
        // The record is built in memory first and stored by one DoFirstWeighing call. Part 0 gets
        // its titles and customer before further parts are added, because those are made from the
        // last part.
        TWeighingItem w(&opt());
        w.Reset(true);
        w.Parts[0]->InitTitlesFromOptions(opt());
        w.Parts[0]->CustomerId = 1;
        w.Parts[0]->CustomerName = QStringLiteral("Rolnik");
        for (int i = 1; i < parts; ++i)
            w.AddPartFromLast(true);
        if (parts > 1) {
            w.SplitKind = 1;
            // With three parts the values are 1000, 1000 and 0. The last part stays at zero, so
            // one part has no fixed mass of its own.
            for (int i = 0; i < parts; ++i)
                w.Parts[i]->SplitValue = i + 1 < parts ? 1000 : 0;
        }
        TWeighingRequest r;
        r.CompanyId = 1;
        r.ScaleNumber = 1;
        r.ScaleDbId = 1;
        r.ScaleKindLetter = QStringLiteral("S");
        r.StationName = QStringLiteral("ST-1");
        r.CarNumber = plate;
        r.Mass = entry;
        r.UserId = 1;
        r.WeighingTypeId = 1;
        const TWeighingStoreResult s = dw->DoFirstWeighing(w, r);
        // EXPECT is used because the ASSERT macros return without a value and do not compile in a
        // function returning int. A refused store is therefore reported here, and the test goes on
        // with whatever id came back.
        EXPECT_TRUE(s.Stored) << s.Reason.toStdString();
        if (number)
            *number = s.Number;
        // For a divided weighing this is the id of one row; the tests reach its sibling parts
        // through ID_PODZIAL_WAZENIA.
        return s.Id;
    }
    // The kind stored in the row: 1 while the first weighing is open, 2 once it has been
    // completed.
    int kindOf(int id) { return scalarInt(QStringLiteral("select RODZ_WAZENIA from WAZENIA where ID = %1").arg(id)); }
    std::unique_ptr<TFormTranzyt> window(bool massUpdate = false)
    {
        auto w = std::make_unique<TFormTranzyt>(nullptr, massUpdate, &opt());
        // The unique_ptr owns the window. With delete-on-close left on, an action that closes it
        // would free it a second time.
        w->setAttribute(Qt::WA_DeleteOnClose, false);
        w->show();
        return w;
    }
    void selectPlate(TFormTranzyt &w, const QString &plate)
    {
        w.EdtSearch->setText(plate);
        // Fire runs the search at this point, so the current row can be checked on the next line.
        w.SearchBox()->Fire();
        // A failed ASSERT leaves this helper but not the calling test, which then goes on with the
        // wrong row current.
        ASSERT_EQ(w.List()->CurrentText(QStringLiteral("REJESTRACJA_SAMOCHODU")), plate);
    }

    std::unique_ptr<TModuleDoubleWeight> dw;
    // Values are appended in call order, so comparing a whole list also proves how many times a
    // hook was called.
    QList<int> counts, exported;
};

TEST_F(TransitWindow, ListsTheOpenFirstWeighings)
{
    first(QStringLiteral("WA 1"), 15000);
    first(QStringLiteral("WA 2"), 16000, 3);
    auto w = window();
    // Rows are fetched on demand, so the count is read after all of them have been loaded.
    w->List()->DataSet()->FetchAll();
    EXPECT_EQ(w->List()->DataSet()->RecordCount(), 2); // a divided weighing is one row
    EXPECT_TRUE(w->AkcCloseWgt->isEnabled());
    // The window was opened without the mass update flag; MassUpdateGoesToTheWeighingWindow covers
    // the other case.
    EXPECT_FALSE(w->AkcMassUpdating->isVisible());
    EXPECT_EQ(w->List()->Model()->headerData(4, Qt::Horizontal).toString(), QStringLiteral("Kontrahent"));
    w->EdtSearch->setText(QStringLiteral("ZZ"));
    w->SearchBox()->Fire();
    EXPECT_TRUE(w->List()->IsEmpty());
    // With no current row there is nothing for these actions to work on, so an empty search result
    // must switch them off.
    for (QAction *a : {w->AkcDel, w->AkcEdit, w->AkcCloseWgt, w->AkcPrint, w->AkcExport})
        EXPECT_FALSE(a->isEnabled()) << a->objectName().toStdString();
}

// The entry mass reads as on the station's other lists: whole kilograms (two decimals
// only for a fraction), tonnes with the unit's decimals; never the column's "12000,00".
TEST_F(TransitWindow, TheEntryMassIsShownInTheStationsMassFormat)
{
    const int whole = first(QStringLiteral("WA 1"), 12000);
    const int fraction = first(QStringLiteral("WA 2"), 12000.5);
    struct TCase {
        int Unit;
        int Id;
        QString Expected;
    };
    // The separator comes from the program's settings, so the expected texts hold with a point as
    // well.
    const QString comma = FormatSettings().DecimalSeparator;
    // Units 1 and 2 show tonnes with three and two decimals. In the last case 12000.5 kg is
    // 12.0005 t and has to read 12,001: the half is rounded up, where rounding to even would give
    // 12,000.
    const std::vector<TCase> cases = {{0, whole, QStringLiteral("12000")},
                                      {0, fraction, QStringLiteral("12000") + comma + QStringLiteral("50")},
                                      {2, whole, QStringLiteral("12") + comma + QStringLiteral("00")},
                                      {1, fraction, QStringLiteral("12") + comma + QStringLiteral("001")}};
    for (const TCase &c : cases) {
        opt().MassUnitIdx = c.Unit;
        // A new window is opened for each case, after the unit has been set, so it is built with
        // that unit.
        auto w = window();
        TDbGridModel *m = w->List()->Model();
        w->List()->DataSet()->FetchAll();
        ASSERT_EQ(m->headerData(3, Qt::Horizontal).toString(), QStringLiteral("Ciężar"));
        // What the grid paints: its column's delegate over the model's text.
        auto *paint = qobject_cast<QStyledItemDelegate *>(w->Grid->itemDelegateForIndex(m->index(0, 3)));
        ASSERT_TRUE(paint);
        // It stays empty when the id is not in the list, so a missing row fails the comparison
        // below too.
        QString shown;
        // The row is found by its id because the order of the list is not part of this check.
        for (int row = 0; row < m->rowCount(); ++row)
            if (m->Value(row, QStringLiteral("ID")).AsInteger() == c.Id)
                shown = paint->displayText(m->data(m->index(row, 3)), QLocale());
        EXPECT_EQ(shown, c.Expected) << "unit " << c.Unit << " weighing " << c.Id;
    }
    // SetUp does not touch the unit, so it is put back here for whatever uses the same options
    // next.
    opt().MassUnitIdx = 0;
}

// Ending a divided weighing closes all its parts in one transaction.
TEST_F(TransitWindow, FinishingADividedWeighingClosesEveryPart)
{
    QString number;
    const int id = first(QStringLiteral("PO 3"), 18000, 3, &number);
    // The part ids are read while the weighing is still open, so the later check does not depend
    // on what finishing does to the split. The lambda is called on the spot to keep the list
    // const.
    const QList<int> parts = [&] {
        QList<int> l;
        const int split = scalarInt(QStringLiteral("select ID_PODZIAL_WAZENIA from WAZENIA where ID = %1").arg(id));
        // The clause "rows n to n" picks one row by position: i = 0 gives "rows 1 to 1", the
        // smallest id. Both %2 marks are filled by the same argument.
        for (int i = 0; i < 3; ++i)
            l << scalarInt(QStringLiteral("select ID from WAZENIA where ID_PODZIAL_WAZENIA = %1 order by ID rows %2 to %2")
                               .arg(split)
                               .arg(i + 1));
        return l;
    }();
    auto w = window();
    selectPlate(*w, QStringLiteral("PO 3"));
    w->AkcCloseWgt->trigger();
    // One question covers the whole weighing; three would mean that the parts are being asked
    // about one by one.
    ASSERT_EQ(questions.size(), 1);
    EXPECT_TRUE(questions[0].contains(number));
    for (int p : parts)
        EXPECT_EQ(kindOf(p), 2) << p;
    EXPECT_TRUE(errors.isEmpty()) << errors.join('|').toStdString();
    EXPECT_TRUE(w->List()->IsEmpty());
    // The export hook runs once with the weighing's id, not once per part.
    EXPECT_EQ(exported, QList<int>{id});
    // One report with the value 0: nothing is left in transit after the three parts are closed.
    EXPECT_EQ(counts, QList<int>{0});
}

// Mended: when one part cannot be ended, none is, and the operator is told.
TEST_F(TransitWindow, AFailedPartLeavesTheWholeWeighingOpenAndIsReported)
{
    QString number;
    const int id = first(QStringLiteral("PO 4"), 18000, 3, &number);
    const int split = scalarInt(QStringLiteral("select ID_PODZIAL_WAZENIA from WAZENIA where ID = %1").arg(id));
    // The highest id is the one made to fail. If the parts are updated in id order, two have
    // already been changed when the error comes, and only a rollback can bring them back to kind
    // 1.
    const int last = scalarInt(QStringLiteral("select max(ID) from WAZENIA where ID_PODZIAL_WAZENIA = %1").arg(split));
    exec(QStringLiteral("insert into TEST_FAIL_IDS (ID) values (%1)").arg(last));
    auto w = window();
    selectPlate(*w, QStringLiteral("PO 4"));
    w->AkcCloseWgt->trigger();
    // The table is emptied before the first ASSERT, since a failed ASSERT leaves the test and
    // SetUp does not clear this table. It also lets the plain update further down pass the
    // trigger.
    exec(QStringLiteral("delete from TEST_FAIL_IDS"));
    // The extra text prints the other message lists and the kinds of the parts, which shows how
    // far the action got when the count is wrong.
    ASSERT_EQ(errors.size(), 1) << warnings.join('|').toStdString() << " q=" << questions.join('|').toStdString()
                                << " kinds=" << scalar(QStringLiteral("select list(RODZ_WAZENIA) from WAZENIA where ID_PODZIAL_WAZENIA = %1").arg(split)).toStdString();
    EXPECT_TRUE(errors[0].contains(number));
    EXPECT_EQ(scalarInt(QStringLiteral("select count(*) from WAZENIA where ID_PODZIAL_WAZENIA = %1 and RODZ_WAZENIA = 1")
                            .arg(split)),
              3);
    EXPECT_TRUE(exported.isEmpty());
    EXPECT_FALSE(w->List()->IsEmpty()); // still in transit

    // A weighing completed meanwhile at another station: nothing is ended, the reason says so.
    exec(QStringLiteral("update WAZENIA set RODZ_WAZENIA = 2 where ID = %1").arg(last));
    // The data class is called without a window, so the refusal has to come from its own check of
    // the rows and not from a disabled action.
    TTransitData data(nullptr, &opt());
    QString reason;
    EXPECT_FALSE(data.FinishWeighing(id, &reason));
    EXPECT_FALSE(reason.isEmpty());
    // One part is completed already, yet the others must not follow it.
    EXPECT_EQ(kindOf(id), 1);
}

TEST_F(TransitWindow, DeletingAsksAndCountsAgain)
{
    QString number;
    const int id = first(QStringLiteral("KR 5"), 15000, 1, &number);
    first(QStringLiteral("KR 6"), 15000);
    auto w = window();
    selectPlate(*w, QStringLiteral("KR 5"));
    // The fixture gives this answer to the next question, so the first attempt is a No and the
    // second a Yes.
    answer = false;
    w->AkcDel->trigger();
    // Deleting sets the USUNIETY flag and keeps the row, so both outcomes are read from that
    // column.
    EXPECT_EQ(scalarInt(QStringLiteral("select USUNIETY from WAZENIA where ID = %1").arg(id)), 0);
    answer = true;
    w->AkcDel->trigger();
    ASSERT_EQ(questions.size(), 2);
    EXPECT_EQ(questions[1], FormatText(strtxtDelTranzyt, {number}));
    EXPECT_EQ(scalarInt(QStringLiteral("select USUNIETY from WAZENIA where ID = %1").arg(id)), 1);
    // The value 1 is the weighing of KR 6, which is still open.
    EXPECT_EQ(counts, QList<int>{1}); // counted after a delete, not after a No
}

// Two entries of one vehicle become one weighing; the smaller id stays.
TEST_F(TransitWindow, MergingKeepsTheSmallerId)
{
    opt().MergeIsFirstWgt = true;
    QString n1, n2;
    // The order of storing matters: the first one gets the smaller id. Its number goes to n2
    // because it is put into the second slot later, which proves that the id and not the slot
    // decides which weighing stays.
    const int older = first(QStringLiteral("EL 1"), 14000, 1, &n2);
    const int newer = first(QStringLiteral("EM 2"), 31500, 1, &n1);
    auto w = window();
    EXPECT_TRUE(w->AkcMergeWgt->isEnabled());
    selectPlate(*w, QStringLiteral("EM 2"));
    w->AkcAddWgt1->trigger();
    w->AkcAddWgt2->trigger(); // the same weighing cannot be both
    // Zero marks an empty slot, so the refused choice must leave it at zero.
    EXPECT_EQ(w->MergeId2, 0);
    selectPlate(*w, QStringLiteral("EL 1"));
    w->AkcAddWgt2->trigger();
    EXPECT_EQ(w->LblMerge1->text(), n1 + QStringLiteral(" | EM 2"));
    // Both slots are filled but no plate has been chosen, so the action stops at a warning before
    // it asks anything.
    w->AkcMergeWgt->trigger();
    EXPECT_EQ(warnings, QStringList{strtxtNoPlateToMerge});
    // This copies the plate of the second slot into the edit, which removes the reason for the
    // warning.
    w->AkcPlate2->trigger();
    EXPECT_EQ(w->EdtMergePlate->text(), QStringLiteral("EL 1"));
    w->AkcMergeWgt->trigger();
    ASSERT_EQ(questions.size(), 1);
    // The numbers go in by slot and then again in reverse, so here the surviving weighing's n2
    // stands before n1.
    EXPECT_EQ(questions[0], FormatText(strtxtReadyToMerge, {n1, n2, n2, n1}));
    EXPECT_EQ(kindOf(older), 2);
    // The net is the difference of the two entry masses: 31500 - 14000 = 17500.
    EXPECT_EQ(scalar(QStringLiteral("select NETTO from WAZENIA where ID = %1").arg(older)).toDouble(), 17500);
    EXPECT_EQ(scalarInt(QStringLiteral("select USUNIETY from WAZENIA where ID = %1").arg(newer)), 1);
    EXPECT_EQ(exported, QList<int>{older});
    // The slots and the plate are cleared after a merge, so the next one cannot start with ids
    // that are no longer open.
    EXPECT_EQ(w->MergeId1, 0);
    EXPECT_TRUE(w->EdtMergePlate->text().isEmpty());
    EXPECT_TRUE(w->List()->IsEmpty());
}

TEST_F(TransitWindow, PickerReturnsOnlyRowsWithCards)
{
    const int a = first(QStringLiteral("CA 1"), 15000);
    const int b = first(QStringLiteral("CA 2"), 15000);
    exec(QStringLiteral("update WAZENIA set ID_KARTY_ZBL = 44 where ID = %1").arg(b));
    // The window fills this list through a pointer, so the list is declared first and outlives it.
    QList<TItemIDCard> target;
    std::unique_ptr<TFormTranzyt> w(TFormTranzyt::CreateForSelection(nullptr, false, &target, &opt()));
    w->setAttribute(Qt::WA_DeleteOnClose, false);
    w->show();
    EXPECT_TRUE(w->PnlOkCancel->isVisible());
    selectPlate(*w, QStringLiteral("CA 1"));
    // The current row has no card, so nothing is collected and the window stays open for another
    // choice.
    EXPECT_FALSE(w->CollectSelection());
    EXPECT_TRUE(target.isEmpty());
    EXPECT_TRUE(w->isVisible());
    selectPlate(*w, QStringLiteral("CA 2"));
    EXPECT_TRUE(w->CollectSelection());
    ASSERT_EQ(target.size(), 1);
    EXPECT_EQ(target[0].WeighingId, b);
    EXPECT_EQ(target[0].CardId, 44);
    EXPECT_EQ(target[0].CarNumber, QStringLiteral("CA 2"));
    Q_UNUSED(a);
}

TEST_F(TransitWindow, MassUpdateGoesToTheWeighingWindow)
{
    const int id = first(QStringLiteral("MU 1"), 15000);
    int started = 0;
    TransitHooks().WeighingWindowOpen = [] { return true; };
    // The lambda refers to a local variable, so the hook may run only while this test's body does;
    // TearDown drops it afterwards.
    TransitHooks().StartMassUpdate = [&](int i) { started = i; };
    auto w = window(true);
    EXPECT_TRUE(w->AkcMassUpdating->isVisible());
    EXPECT_TRUE(w->AkcMassUpdating->isEnabled());
    selectPlate(*w, QStringLiteral("MU 1"));
    w->AkcMassUpdating->trigger();
    EXPECT_EQ(started, id);
    // The window closes itself once the id has been handed over.
    EXPECT_FALSE(w->isVisible());
}

TEST_F(TransitWindow, MissingRightsChangeNothing)
{
    // The level is lowered before the window is built, so its actions are already disabled when it
    // opens.
    current.Level = 2;
    const int id = first(QStringLiteral("NR 1"), 15000);
    auto w = window();
    EXPECT_FALSE(w->AkcDel->isEnabled());
    EXPECT_FALSE(w->AkcCloseWgt->isEnabled());
    // A disabled QAction ignores trigger(), so the handlers are called directly. This proves that
    // they check the rights themselves and do not rely on the disabled state.
    w->AkcDelExecute();
    w->AkcCloseWgtExecute();
    w->AkcEditExecute();
    w->AkcMergeWgtExecute();
    EXPECT_EQ(warnings.size(), 4);
    for (const QString &t : warnings)
        EXPECT_EQ(t, strtxtAccessError01);
    // The refusal comes before the confirmation, so the operator is not asked about something that
    // may not be done.
    EXPECT_TRUE(questions.isEmpty());
    EXPECT_EQ(kindOf(id), 1);
}
