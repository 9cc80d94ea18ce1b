// The weighing list window over the sample register: the filter it sends, the first
// page and the sum it shows, the ids of a selection, and the settings and rights that
// shape it.
#include "weighlist/support/WeighListFixture.h"

#include <QComboBox>
#include <QDateEdit>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QTabBar>
#include <QTableView>
#include <QToolBar>
#include <QTest>
#include <QTimeEdit>
#include <QAction>

#include "weighlist/frmWeighList.h"

// The sample register goes in once for the whole suite, while the operator's level and the options
// are set before each test. A test that needs other options sets them before it opens the window,
// because the form takes some of them while it is being built.
class WeighListWindow : public WeighListDbTest
{
protected:
    static void SetUpTestSuite()
    {
        WeighListDbTest::SetUpTestSuite();
        insertSampleRegister();
    }
    void SetUp() override
    {
        WeighListDbTest::SetUp();
        current.Level = 1;
        // Deleted weighings are listed with the others.
        opt().WeighKindOnList = true;
    }
    std::unique_ptr<TFormWeighList> open()
    {
        auto form = std::make_unique<TFormWeighList>(nullptr, false, &opt(), list.get());
        // The unique_ptr owns the form. With delete-on-close left on, closing the window would
        // free it and the pointer would then free it a second time.
        form->setAttribute(Qt::WA_DeleteOnClose, false);
        return form;
    }
};

TEST_F(WeighListWindow, OpensOnTheWholeRangeAndShowsTheFirstPageWithItsSum)
{
    auto form = open();
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Lista ważeń"));
    EXPECT_EQ(form->DT_From->date(), QDate(2013, 5, 30));
    EXPECT_EQ(form->DT_To->date(), QDate::currentDate());
    EXPECT_EQ(form->DTH_To->time(), QTime(23, 59, 59, 999));
    EXPECT_EQ(form->TabSet1->currentIndex(), 1);
    form->RefreshList(0, false);
    EXPECT_EQ(form->DBGrid->model()->rowCount(), 6);
    // The rows are there when RefreshList returns, but the sum may still read "..." and follow
    // later. QTRY_VERIFY keeps the event loop running until the text changes or the wait runs out.
    QTRY_VERIFY(form->SumText() != QStringLiteral("..."));
    EXPECT_EQ(form->SumText(), opt().FormatMassWithUnit(-1, 6600));
    // With 0 as the id to stand on, the cursor is on the first row, weighing 8.
    EXPECT_EQ(form->CurrentId(), 8);
}

// The tool bar is longer than a 1280 pixel screen: "Zamknij" is on it, never only in
// its overflow menu.
TEST_F(WeighListWindow, CloseIsOnTheToolBarOfAWindowAsWideAsTheScreen)
{
    auto form = open();
    form->resize(1280, 800);
    form->show();
    QTest::qWait(20);
    QWidget *close = form->ToolBar->widgetForAction(form->AkcClose);
    ASSERT_TRUE(close);
    EXPECT_TRUE(close->isVisible());
    // A button's geometry is given in the coordinates of its parent, the tool bar, so it can be
    // held against rect() directly. This also catches a button that is visible but cut off at the
    // edge.
    EXPECT_TRUE(form->ToolBar->rect().contains(close->geometry()));
    EXPECT_EQ(form->AkcClose->text(), QStringLiteral("Zamknij"));
}

TEST_F(WeighListWindow, AWeighingNumberDropsTheDateRange)
{
    auto form = open();
    TWeighListFilter f = form->BuildFilter(0, false);
    EXPECT_GT(f.DateFrom, 0);
    EXPECT_GT(f.DateTo, f.DateFrom);
    form->EdtTicketNbr->setText(QStringLiteral(" 12 "));
    // The number is trimmed and, once given, sets both dates to 0, so the weighing is looked for
    // whatever its day. The 5 goes through as the id to stand on, and with true the DeletedState
    // is 2.
    f = form->BuildFilter(5, true);
    EXPECT_EQ(f.DateFrom, 0);
    EXPECT_EQ(f.DateTo, 0);
    EXPECT_EQ(f.WeighingNo, QStringLiteral("12"));
    EXPECT_EQ(f.LocateId, 5);
    EXPECT_EQ(f.DeletedState, 2);
    EXPECT_EQ(f.StoreId, -1);
    form->RefreshList(0, false);
    EXPECT_EQ(form->DBGrid->model()->rowCount(), 1);
}

TEST_F(WeighListWindow, SelectionGivesOnlyRowsThatAreNotDeleted)
{
    auto form = open();
    form->RefreshList(0, false); // 8, 7, 4, 3 (deleted), 2, 1
    QTableView *g = form->DBGrid;
    g->selectAll();
    QList<int> ids;
    form->CollectSelectedIds(ids);
    EXPECT_EQ(ids, (QList<int>{8, 7, 4, 2, 1}));
    g->clearSelection();
    // Row 3 is the deleted weighing 3. Clearing the selection model's selection leaves this row
    // current, and it must still give no id. The list also holds five ids from the call before, so
    // an empty result shows that they are dropped and not added to.
    g->setCurrentIndex(g->model()->index(3, 0));
    g->selectionModel()->clearSelection();
    form->CollectSelectedIds(ids);
    EXPECT_TRUE(ids.isEmpty());
}

TEST_F(WeighListWindow, StateComboFixedOnActiveWithoutKindsOnTheList)
{
    // Set before open(), since the combo is already fixed when the constructor returns; no refresh
    // comes before the checks.
    opt().WeighKindOnList = false;
    auto form = open();
    EXPECT_EQ(form->cmbWgtState->currentIndex(), 1);
    EXPECT_FALSE(form->cmbWgtState->isEnabled());
    // Administrators still list the deleted weighings alone.
    EXPECT_EQ(form->BuildFilter(0, true).DeletedState, 2);
}

TEST_F(WeighListWindow, DictionaryAndInfoRowsStopAtTheFirstOneNotInUse)
{
    // All tables are switched off first, so the count below depends only on the ones switched on
    // here.
    for (auto &t : opt().DictionaryTables)
        t->Active = false;
    opt().DictionaryTables[0]->Active = true;
    opt().DictionaryTables[1]->Active = true;
    // Table 2 stays off, so table 3 gets no edit although it is active: the window has two edits,
    // not three.
    opt().DictionaryTables[3]->Active = true;
    opt().InfoFields[0]->Active = true;
    auto form = open();
    EXPECT_EQ(form->EdtTab.size(), 2);
    EXPECT_EQ(form->EdtInfo.size(), 1);
    // The filter takes the dictionary entry's id from this property of the edit, not from its
    // text.
    form->EdtTab[0]->setProperty("id", 100);
    form->EdtInfo[0]->setText(QStringLiteral(" zlecenie "));
    const TWeighListFilter f = form->BuildFilter(0, false);
    EXPECT_EQ(f.TabId[0], 100);
    EXPECT_EQ(f.Info[0], QStringLiteral("zlecenie"));
    form->RefreshList(0, false);
    EXPECT_EQ(form->DBGrid->model()->rowCount(), 1); // weighing 1 only
}

TEST_F(WeighListWindow, OwnWeighingsOnlyForOperatorsWithThatRight)
{
    // Levels 2 and 3 are held to their own id, 12, when they have right 8 of category 14. Levels 0
    // and 1 get 0, no limit, even with that right.
    struct
    {
        int Level;
        bool OwnOnly;
        int Expected;
    } cases[] = {{1, true, 0}, {2, true, 12}, {2, false, 0}, {3, true, 12}, {0, true, 0}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Level);
        current.Level = c.Level;
        current.Id = 12;
        auto form = open();
        // The rights change after the window is open, so the filter has to ask for them each time
        // it is built. The flag is copied into the lambda, which outlives this turn of the loop.
        list->HasRight = [own = c.OwnOnly](int cat, int type) { return cat == 14 && (type == 7 || (type == 8 && own)); };
        EXPECT_EQ(form->BuildFilter(0, false).UserRightsId, c.Expected);
    }
}

TEST_F(WeighListWindow, ActionsFollowTheRights)
{
    current.Level = 2;
    auto form = open();
    // Type 3 lets the operator delete; nothing granted here allows editing or taking a deletion
    // back. The refresh that follows runs under these rights.
    list->HasRight = [](int cat, int type) { return cat == 14 && (type == 7 || type == 3); };
    form->RefreshList(0, false);
    EXPECT_FALSE(form->AkcEdit->isEnabled());
    EXPECT_TRUE(form->AkcDel->isEnabled());
    EXPECT_FALSE(form->AkcDeleteCancel->isVisible());
    EXPECT_FALSE(form->TabSet1->isTabEnabled(3));
}

// "Zaznacz wszystko" selects the whole list, also the rows the grid has not read yet.
TEST_F(WeighListWindow, SelectAllTakesTheRowsNotReadYet)
{
    const QString cols = QStringLiteral("NR_WAZENIA, RODZ_WAZENIA, REJESTRACJA_SAMOCHODU, DATA_WJAZD, DATA_WYJAZD, "
                                        "NR_WAGI, CIEZAR_WJAZD, TARA_SAMOCHODU, NETTO, NETTO_BEZ_ZANIECZYSZCZEN, "
                                        "USUNIETY, TYP_WAGI, ID_FIRMA_LICENCJA, CZY_ZAKSIEGOWANO");
    // More rows than one page holds, so the first read cannot bring them all. Their ids start at
    // 100, clear of the sample's.
    const int more = TModuleWeighList::PageRows + 20;
    for (int i = 0; i < more; ++i)
        insertWeighing(100 + i, cols, QStringLiteral("'%1/2026', 3, 'WX 20', '2026-02-01 08:00', '2026-02-01 08:00', 1, "
                                                     "30000, 11000, 19000, 19000, 0, 1, 1, 0")
                                          .arg(100 + i));
    auto form = open();
    form->RefreshList(0, false);
    // If the grid had already read everything, selecting all would prove nothing about the unread
    // rows, so the test stops here.
    ASSERT_LT(form->DBGrid->model()->rowCount(), more + 6);
    form->actSelectAll->trigger();
    QList<int> ids;
    form->CollectSelectedIds(ids);
    EXPECT_EQ(ids.size(), more + 5); // every row but the deleted one
    // Weighing 1 closes the list, so its id in last place shows that reading went on to the end.
    EXPECT_EQ(ids.last(), 1);
}

// "Ukryj" minimises the list; every action of both tool bar rows fits a window as
// wide as the screen.
TEST_F(WeighListWindow, HideMinimisesTheListAndTheFirstRowFitsTheScreen)
{
    current.Level = 1;
    opt().IsWeighClosing = true;
    // Built directly because open() passes false as the second argument and this window needs
    // true.
    auto form = std::make_unique<TFormWeighList>(nullptr, true, &opt(), list.get());
    form->setAttribute(Qt::WA_DeleteOnClose, false);
    form->resize(1280, 800);
    form->show();
    QTest::qWait(20);
    for (QToolBar *bar : {form->ToolBar, form->ToolBarDocuments})
        for (QAction *a : bar->actions()) {
            // Hidden actions and separators have no button that must fit.
            if (!a->isVisible() || a->isSeparator())
                continue;
            QWidget *w = bar->widgetForAction(a);
            ASSERT_TRUE(w) << a->text().toStdString();
            EXPECT_TRUE(w->isVisible() && bar->rect().contains(w->geometry())) << a->text().toStdString();
        }
    QWidget *hide = form->ToolBarDocuments->widgetForAction(form->actWindowHide);
    ASSERT_TRUE(hide);
    EXPECT_EQ(form->actWindowHide->text(), QStringLiteral("Ukryj"));
    form->actWindowHide->trigger();
    EXPECT_TRUE(form->isMinimized());
}
