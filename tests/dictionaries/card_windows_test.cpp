// The card register's windows offscreen over a real station database: the card
// list (browse and picking, search, add, edit, delete, export, rights per action),
// the card editor (its checks, the number generator, the masses in the display
// unit, validity, the dictionary fields and their parent rules, the terminal page,
// card reads) and the cards-and-products window.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

#include "core/vykConst.h"
#include "core/vykFieldRoles.h"
#include "core/vykResources.h"
#include "devices/cards/modCards.h"
#include "dictionaries/cards/CardGridView.h"
#include "dictionaries/cards/frameCardAddOrEdit.h"
#include "dictionaries/cards/frmCard.h"
#include "dictionaries/cards/frmCardsList.h"
#include "dictionaries/cards/frmCardsProducts.h"
#include "dictionaries/frmGridSimple.h"
#include "dictionaries/modCustomer.h"
#include "dictionaries/modTab.h"
#include "dictionaries/modTabOne.h"
#include "dictionaries/windows/frmCustomerGrid.h"
#include "dictionaries/windows/frmTabGrid.h"
#include "dictionaries/support/DictFixture.h"
#include "shell/MainActions.h"
#include "shell/vykWeightClasses.h"
#include "station/StationAssembly.h"

namespace {

// Answers the message boxes as they come up, keeping their texts.
class TBoxAnswer
{
public:
    // A message box runs its own event loop and holds up the test until it is closed, so the
    // answer has to come from a timer that fires inside that loop. Create the object before the
    // action that asks. It answers until it goes out of scope, so two different answers need
    // separate scopes.
    explicit TBoxAnswer(QMessageBox::StandardButton answer) : m_answer(answer)
    {
        m_timer.setInterval(5);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            for (QWidget *w : QApplication::topLevelWidgets())
                if (auto *box = qobject_cast<QMessageBox *>(w); box && box->isVisible()) {
                    // The text is kept before the click, because the click closes the box. A
                    // closed box is no longer visible, so the next tick does not record it a
                    // second time.
                    Texts << box->text();
                    // button() returns null when the box lacks the wanted button. Such a box is
                    // closed with Ok, so one object set to Yes gets through a question and also
                    // through the plain notice that follows it.
                    QAbstractButton *b = box->button(m_answer);
                    if (b)
                        b->click();
                    else
                        box->done(QMessageBox::Ok);
                }
        });
        m_timer.start();
    }
    QStringList Texts;

private:
    QMessageBox::StandardButton m_answer;
    QTimer m_timer;
};

// Every row of a grid's list, fetched.
int Rows(TCardGridView *grid)
{
    // A closed data set counts as zero rows, so callers need not tell an empty list from one that
    // was never opened.
    TDbDataSet *d = grid->DataSet();
    if (!d->Active())
        return 0;
    d->FetchAll();
    return d->RecordCount();
}

// Runs Body on the next modal dialog of the type that opens.
template <typename Dialog>
void OnNextModal(std::function<void(Dialog *)> body)
{
    // The timer lives on the heap because this function returns before the dialog opens. Call it
    // just before the action that opens the dialog: it stays armed until a dialog of the type is
    // the active modal one, and then it serves that one only.
    auto *t = new QTimer;
    t->setInterval(5);
    QObject::connect(t, &QTimer::timeout, [t, body] {
        if (auto *d = qobject_cast<Dialog *>(QApplication::activeModalWidget())) {
            // Stopped before the body runs, since the body may open further event loops in which a
            // new tick would find the same dialog and run it again. The timer cannot be deleted
            // outright inside its own signal, hence deleteLater.
            t->stop();
            t->deleteLater();
            body(d);
        }
    });
    t->start();
}

// Brings the database and the station options to the same small state before each test: no cards,
// two dictionary tables and one information field. The helpers add cards and rights straight to
// the database, so a test can prepare rows without going through the windows it checks.
class CardWindows : public DictDbTest
{
protected:
    void SetUp() override
    {
        DictDbTest::SetUp();
        // The tables that hang on a card are emptied before KARTY itself, so no row is left
        // pointing to a card that is gone.
        for (const char *t : {"KARTY_PRODUKTY", "TERMINAL_KARTY", "KARTY", "LOGS", "UPRAWNIENIA", "SAMOCHODY"})
            exec(QStringLiteral("delete from %1").arg(QLatin1String(t)));
        // Record 1 of each dictionary is the empty record that a card refers to when nothing was
        // chosen, so it has to survive the clean-up.
        for (int n = 1; n <= 4; ++n)
            exec(QStringLiteral("delete from TAB_%1 where ID > 1").arg(n));
        exec(QStringLiteral("delete from KLIENCI where ID > 1"));
        opt().Assembly = true;
        // All tables and fields are switched off first, so settings made by an earlier test cannot
        // add fields to the editor. Tests that need more switch them on themselves.
        for (auto &t : opt().DictionaryTables)
            t->Active = false;
        for (auto &t : opt().InfoFields)
            t->Active = false;
        opt().DictionaryTables[0]->Active = true;
        opt().DictionaryTables[0]->Name = QStringLiteral("PRODUKT");
        opt().DictionaryTables[1]->Active = true;
        opt().DictionaryTables[1]->Name = QStringLiteral("KIEROWCA");
        opt().InfoFields[0]->Active = true;
        opt().InfoFields[0]->Name = QStringLiteral("UWAGI");
        EnsureModuleTabOne(&opt());
        EnsureModuleCustomer(&opt());
        for (int n = 2; n <= 4; ++n)
            EnsureModuleTab(n, &opt());
        EnsureModuleCard();
        // Level 1 may delete and export without any row in UPRAWNIENIA, so tests that are not
        // about rights need no grants.
        current.Level = 1;
    }
    void TearDown() override
    {
        // Windows already waiting for deletion go first, so that the list below holds only those
        // still alive.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Deleting a window deletes the dialogs it owns: keep guarded pointers.
        QList<QPointer<QWidget>> open;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (qobject_cast<QDialog *>(w))
                open << w;
        // A pointer turns null when its window was deleted together with its owner, and deleting
        // null does nothing. With plain pointers a child dialog would be deleted twice.
        for (const QPointer<QWidget> &w : open)
            delete w.data();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The module goes after the windows because their grids show its data sets.
        delete ModuleCard;
        DictDbTest::TearDown();
    }
    // Stores a card directly through the module and returns its id. Zero for customer or tab1
    // means that none is chosen; tab1 is the element of the first dictionary table.
    int AddCard(const QString &number, const QString &plate, int customer = 0, int tab1 = 0)
    {
        TCardRec c;
        c.CardNumber = number;
        c.PlateNumber = plate;
        c.CustomerId = customer;
        c.TabId[0] = tab1;
        return ModuleCard->AddCard(c, nullptr);
    }
    // The text is put right after "from", so it may carry a condition as well as the table name.
    static int Count(const QString &what) { return scalar(QStringLiteral("select count(*) from ") + what).toInt(); }
    // An item with Id -1 opens the list for browsing; a fresh item with Id 0 opens it for picking.
    // The item is a member because the window is given its address and outlives this call. The
    // window is shown and not executed, so the test goes on while it is open.
    TFormCardList *Browse()
    {
        browse = TSimpleItem();
        browse.Id = -1;
        auto *w = new TFormCardList(nullptr, &browse, &opt());
        w->show();
        return w;
    }
    // Writes one right for the current user. A row with on = false is an explicit refusal, which
    // is not the same as having no row, so tests can check both.
    void Grant(int category, int type, bool on)
    {
        exec(QStringLiteral("insert into UPRAWNIENIA (ID, ID_UZYTKOWNIK, KATEGORIA, TYP_UPRAWNIENIA, DOSTEP) "
                            "values (gen_id(GEN_UPRAWNIENIA_ID, 1), %1, %2, %3, %4)")
                 .arg(current.Id)
                 .arg(category)
                 .arg(type)
                 .arg(on ? 1 : 0));
    }
    TSimpleItem browse;
};

} // namespace

TEST_F(CardWindows, EmptyListLeavesOnlyAddAndClose)
{
    // Assembly decides whether cards may be added, so it is the one setting that changes the
    // result here. With no rows the other actions stay off in both rounds.
    for (bool assembly : {true, false}) {
        opt().Assembly = assembly;
        QPointer<TFormCardList> w = Browse();
        for (QAction *a : {w->AkcFirst, w->AkcPrevious, w->AkcNext, w->AkcLast, w->AkcReload, w->AkcExport,
                           w->AkcDelete, w->AkcEdit, w->AkcFind})
            EXPECT_FALSE(a->isEnabled()) << a->objectName().toStdString();
        EXPECT_FALSE(w->AkcExport->isVisible());
        EXPECT_FALSE(w->AkcDelete->isVisible());
        EXPECT_EQ(w->AkcAdd->isEnabled(), assembly);
        EXPECT_TRUE(w->AkcExit->isEnabled());
        EXPECT_FALSE(w->PnlBottom->isVisible());
        EXPECT_FALSE(w->PnlSearch->isVisible()); // the search opens only over a list
        w->close();
    }
}

TEST_F(CardWindows, SearchReloadsAfterTheTimerAndRefreshShowsEverything)
{
    AddCard(QStringLiteral("100"), QStringLiteral("GD 1"));
    AddCard(QStringLiteral("200"), QStringLiteral("GD 2"));
    AddCard(QStringLiteral("300"), QStringLiteral("KR 3"));
    // The typed "gd" becomes "GD" in the edit box, and that is what the plates are searched for.
    opt().UpperLtr = true;
    QPointer<TFormCardList> w = Browse();
    EXPECT_TRUE(w->PnlSearch->isVisible());
    EXPECT_EQ(Rows(w->DBGrid), 3);
    QTest::keyClicks(w->EdtSearch, QStringLiteral("gd"));
    EXPECT_EQ(w->EdtSearch->text(), QStringLiteral("GD"));
    EXPECT_TRUE(w->TimerSearch->isActive());
    EXPECT_EQ(w->TimerSearch->interval(), 200);
    EXPECT_EQ(Rows(w->DBGrid), 3); // nothing before the timer fires
    // The timer is stopped and the reload called directly, which saves the wait and keeps a late
    // tick from reloading the list in the middle of the checks below.
    w->TimerSearch->stop();
    w->Reload(w->SearchText, 0);
    EXPECT_EQ(Rows(w->DBGrid), 2);
    // Down in the search edit moves to the grid and one row on.
    QTest::keyClick(w->EdtSearch, Qt::Key_Down);
    EXPECT_EQ(w->DBGrid->CurrentText(QStringLiteral("NR_KARTY")), QStringLiteral("200"));
    // The refresh ignores the search text but leaves it in the box: all three cards are back while
    // the box still says "GD".
    w->AkcReload->trigger();
    EXPECT_EQ(Rows(w->DBGrid), 3);
    EXPECT_EQ(w->EdtSearch->text(), QStringLiteral("GD"));
    // Hiding the search empties it.
    w->AkcFind->trigger();
    EXPECT_FALSE(w->PnlSearch->isVisible());
    EXPECT_TRUE(w->EdtSearch->text().isEmpty());
}

TEST_F(CardWindows, AddEditAndDeleteThroughTheList)
{
    QPointer<TFormCardList> w = Browse();
    // Armed before the trigger, because the action returns only when the editor has been closed.
    OnNextModal<TFormCard>([](TFormCard *e) {
        EXPECT_FALSE(e->EditMode);
        e->EdtCardNbr->setText(QStringLiteral("777"));
        e->EdtCarNbr->setText(QStringLiteral("PO 1"));
        e->BtnOk->click();
    });
    w->AkcAdd->trigger();
    const int id = scalar(QStringLiteral("select ID from KARTY where NR_KARTY_ZBL = '777'")).toInt();
    ASSERT_GT(id, 0);
    // After the reload the list stands on the new card, not on its first row, so an edit that
    // follows hits the card just added.
    EXPECT_EQ(w->DBGrid->CurrentInt(QStringLiteral("ID")), id);
    EXPECT_EQ(w->EdtSearch->property("Tag").toInt(), 0);
    EXPECT_TRUE(w->AkcEdit->isEnabled());
    // Adding a card is logged with the same text as editing one, so this single row comes from the
    // add.
    EXPECT_EQ(Count(QStringLiteral("LOGS where LOG_1 = '%1'").arg(strtxtLogInfo_CardEdit)), 1);

    OnNextModal<TFormCard>([](TFormCard *e) {
        EXPECT_TRUE(e->EditMode);
        EXPECT_EQ(e->EdtCarNbr->text(), QStringLiteral("PO 1"));
        e->EdtCarNbr->setText(QStringLiteral("PO 2"));
        e->BtnOk->click();
    });
    w->AkcEdit->trigger();
    EXPECT_EQ(scalar(QStringLiteral("select NR_REJESTRACYJNY from KARTY where ID = %1").arg(id)), QStringLiteral("PO 2"));
    EXPECT_EQ(w->DBGrid->CurrentInt(QStringLiteral("ID")), id);

    {
        // The inner scope ends this answer before the second attempt; otherwise its timer would
        // still press No there.
        TBoxAnswer no(QMessageBox::No);
        w->AkcDelete->trigger();
        ASSERT_EQ(no.Texts.size(), 1);
        EXPECT_TRUE(no.Texts[0].contains(QStringLiteral("777")));
    }
    EXPECT_EQ(Count(QStringLiteral("KARTY where USUNIETY = 0")), 1);
    // Two boxes come up: the question, which is answered with Yes, and then the notice with the
    // number of the deleted card. A present card is one with USUNIETY = 0, so that is what the
    // counts look at.
    TBoxAnswer yes(QMessageBox::Yes);
    w->AkcDelete->trigger();
    EXPECT_EQ(Count(QStringLiteral("KARTY where USUNIETY = 0")), 0);
    ASSERT_EQ(yes.Texts.size(), 2);
    EXPECT_EQ(yes.Texts[1], FormatText(strtxtCardDeleted, {QStringLiteral("777")}));
    EXPECT_EQ(Count(QStringLiteral("LOGS where LOG_1 = '%1'").arg(strtxtLogInfo_CardDelete)), 1);
    EXPECT_FALSE(w->AkcEdit->isEnabled());
}

TEST_F(CardWindows, RightsDecideDeletingExportingAndCustomerDetails)
{
    AddCard(QStringLiteral("1"), QStringLiteral("A 1"));
    // Levels 0 and 1 may delete without a row. From level 2 on only a granted row allows it, and a
    // missing row counts the same as a refused one. Export depends on the level alone: the last
    // two cases have the delete right and still get no export.
    const struct {
        short Level;
        int DeleteRight; // -1 no row, 0 refused, 1 granted
        bool CanDelete;
        bool Export;
    } cases[] = {{0, -1, true, true}, {1, -1, true, true}, {2, -1, false, false}, {2, 0, false, false},
                 {2, 1, true, false},  {3, 1, true, false}};
    for (const auto &c : cases) {
        // Grant only adds rows, so the right of the case before must be removed first.
        exec(QStringLiteral("delete from UPRAWNIENIA"));
        current.Level = c.Level;
        if (c.DeleteRight >= 0)
            Grant(22, 3, c.DeleteRight == 1);
        QPointer<TFormCardList> w = Browse();
        EXPECT_EQ(w->CanDelete, c.CanDelete) << c.Level << c.DeleteRight;
        EXPECT_EQ(w->AkcDelete->isVisible(), c.CanDelete) << c.Level << c.DeleteRight;
        EXPECT_EQ(w->AkcExport->isVisible(), c.Export) << c.Level;
        if (!c.CanDelete) {
            TBoxAnswer ok(QMessageBox::Ok);
            // The action is hidden in this case, so its method is called directly. It has to check
            // the right itself: it shows the access message and the card stays.
            w->AkcDeleteExecute();
            ASSERT_EQ(ok.Texts.size(), 1);
            EXPECT_EQ(ok.Texts[0], strtxtAccessError01);
            EXPECT_EQ(Count(QStringLiteral("KARTY where USUNIETY = 0")), 1);
        }
        w->close();
    }
    // The customer-details right hides the details in the editor of an operator.
    exec(QStringLiteral("delete from UPRAWNIENIA"));
    current.Level = 2;
    // This right works the other way round from the delete right: granting it takes something
    // away. The row stays in place for the second half, where level 1 still sees the details, so
    // the level outweighs the row.
    Grant(1, 13, true);
    QPointer<TFormCardList> w = Browse();
    EXPECT_TRUE(w->HideCustomerDetails);
    w->close();
    current.Level = 1;
    w = Browse();
    EXPECT_FALSE(w->HideCustomerDetails);
}

TEST_F(CardWindows, PickingReturnsTheDataSetAndItsFirstElement)
{
    const int p = AddProduct(QStringLiteral("PSZ"), QStringLiteral("Pszenica"));
    AddCard(QStringLiteral("10"), QStringLiteral("A 1"));
    const int id = AddCard(QStringLiteral("20"), QStringLiteral("A 2"), 0, p);
    // An item left at its defaults opens the list for picking, which is also what makes the bottom
    // panel with the buttons visible.
    TSimpleItem item;
    QPointer<TFormCardList> w = new TFormCardList(nullptr, &item, &opt());
    w->show();
    EXPECT_TRUE(w->PnlBottom->isVisible());
    // The last row is card 20, the only one with a product, so Id and LinkId can both be checked.
    // LinkId takes the element of the first dictionary table.
    w->AkcLast->trigger();
    QTest::keyClick(w->DBGrid, Qt::Key_Return);
    EXPECT_EQ(item.Id, id);
    EXPECT_EQ(item.LinkId, p);
    EXPECT_EQ(w->result(), QDialog::Accepted);

    // No row: the window stays.
    TSimpleItem none;
    QPointer<TFormCardList> v = new TFormCardList(nullptr, &none, &opt());
    v->show();
    // A search without a match leaves no current row. Ok must then neither close the window nor
    // touch the item, or the caller would take Id 0 for a choice.
    v->EdtSearch->setText(QStringLiteral("nothing at all"));
    v->Reload(v->SearchText, 0);
    v->AkcOkExecute();
    EXPECT_TRUE(v->isVisible());
    EXPECT_EQ(none.Id, 0);
}

TEST_F(CardWindows, ExportOfCardsOnlyKeepsRowsWithANumberAndTheGridKeepsAll)
{
    AddCard(QStringLiteral("10"), QStringLiteral("A 1"));
    AddCard(QString(), QStringLiteral("A 2"));
    AddCard(QStringLiteral("30"), QStringLiteral("A 3"));
    QPointer<TFormCardList> w = Browse();
    QStringList seen;
    // -1 is a value no model returns for its row count, so it tells an export of nothing from a
    // runner that was never called.
    int rows = -1;
    // Replaces the real export with one that only looks at the model it is given. The runner is
    // shared by all card lists and holds references to local variables, so it has to be reset
    // before this test returns.
    TFormCardList::ExportRunner() = [&](QWidget *, QAbstractItemModel *m) {
        rows = m->rowCount();
        for (int c = 0; c < m->columnCount(); ++c)
            if (m->headerData(c, Qt::Horizontal, FieldVisibleRole).toBool())
                seen << m->headerData(c, Qt::Horizontal, FieldNameRole).toString();
    };
    w->ExportCardsOnly();
    // Two of the three cards have a number; the one stored with an empty number is left out. Of
    // the dictionary columns only those of active tables are visible, so TAB_2 is exported and
    // TAB_3 is not.
    EXPECT_EQ(rows, 2);
    EXPECT_TRUE(seen.contains(QStringLiteral("NR_KARTY")));
    EXPECT_FALSE(seen.contains(QStringLiteral("ID")));
    EXPECT_TRUE(seen.contains(QStringLiteral("TAB_2_WARTOSC")));
    EXPECT_FALSE(seen.contains(QStringLiteral("TAB_3_WARTOSC")));
    // The narrower selection was for the export only: afterwards the grid lists all three cards
    // again, and the last one can still be reached.
    EXPECT_EQ(Rows(w->DBGrid), 3);
    w->AkcLast->trigger();
    EXPECT_EQ(w->DBGrid->CurrentText(QStringLiteral("NR_KARTY")), QStringLiteral("30"));
    rows = -1;
    w->ExportAll();
    EXPECT_EQ(rows, 3);
    TFormCardList::ExportRunner() = nullptr;
}

TEST_F(CardWindows, EditorChecksBeforeItStores)
{
    const int other = AddCard(QStringLiteral("555"), QStringLiteral("X 1"));
    // The first two plates have 25 and 26 letters, one on each side of the limit. An empty plate
    // is refused unless the card is a master card. Number 555 belongs to the card added above, and
    // " 556 " must be stored without its blanks.
    const struct {
        const char *Plate;
        const char *Number;
        bool Master;
        bool Stored;
        const char *Warning; // the text key shown, or empty
    } cases[] = {
        {"ABCDEFGHIJKLMNOPQRSTUVWXY", "", false, true, ""},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZ", "", false, false, "strtxtCarNbrTooLong"},
        {"", "", false, false, "strtxtNoCarNbr"},
        {"", "", true, true, ""},
        {"P 1", "555", false, false, "strtxtOv_0007"},
        {"P 2", " 556 ", false, true, ""},
    };
    for (const auto &c : cases) {
        const int before = Count(QStringLiteral("KARTY"));
        QPointer<TFormCard> e = TFormCard::CreateNew(nullptr, false, 0, nullptr, &opt());
        e->show();
        // Raised so that the plate of 26 letters reaches the check whole; a shorter limit on the
        // edit box would cut it and the case would test nothing.
        e->EdtCarNbr->setMaxLength(40);
        e->EdtCarNbr->setText(QLatin1String(c.Plate));
        e->EdtCardNbr->setText(QLatin1String(c.Number));
        e->ChBoxMaster->setChecked(c.Master);
        TBoxAnswer ok(QMessageBox::Ok);
        e->BtnOkClick();
        EXPECT_EQ(Count(QStringLiteral("KARTY")), before + (c.Stored ? 1 : 0)) << c.Plate;
        if (*c.Warning) {
            ASSERT_EQ(ok.Texts.size(), 1) << c.Plate;
            // The table holds the name of the text and not the text, so the comparison follows
            // whatever wording is loaded at the time.
            EXPECT_EQ(ok.Texts[0], *ResourceTextVariable(QLatin1String(c.Warning)));
            EXPECT_TRUE(e->isVisible());
        } else {
            EXPECT_TRUE(ok.Texts.isEmpty()) << c.Plate;
        }
        // A successful Ok may already have removed the window, which turns the guarded pointer
        // null. A refused one is still open and has to be closed by hand.
        if (e)
            e->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    EXPECT_EQ(scalar(QStringLiteral("select NR_KARTY_ZBL from KARTY where NR_REJESTRACYJNY = 'P 2'")),
              QStringLiteral("556"));
    // Its own unchanged number passes.
    TCardRec card;
    // The check for a number in use must leave out the card being edited. Card 555 is opened and
    // saved unchanged; if it were compared with itself, no existing card could be saved again.
    ASSERT_TRUE(ModuleCard->LoadCardById(other, card));
    QPointer<TFormCard> e = TFormCard::CreateForCard(nullptr, false, card, &opt());
    e->show();
    TBoxAnswer ok(QMessageBox::Ok);
    e->BtnOkClick();
    EXPECT_TRUE(ok.Texts.isEmpty());
    EXPECT_EQ(e->result(), QDialog::Accepted);
}

TEST_F(CardWindows, EditorStoresEmptyChoicesAsTheEmptyRecordsMassesInKgAndAnOpenEnd)
{
    // The editor shows tonnes while the database holds kilograms: 12.5 is stored as 12500 and 0.3
    // as 300. Three decimals let the editor show a single kilogram.
    opt().MassUnitIdx = 1; // tonnes
    opt().DictionaryTables[2]->Active = false;
    QPointer<TFormCard> e = TFormCard::CreateNew(nullptr, false, 0, nullptr, &opt());
    e->show();
    EXPECT_EQ(e->LblTare->text(), strNO_TARA);
    EXPECT_EQ(e->EdtDeclaredMass->decimals(), 3);
    e->EdtCarNbr->setText(QStringLiteral("WT 1"));
    e->EdtDeclaredMass->setValue(12.5);
    e->EdtMinMass->setValue(0.3);
    EXPECT_FALSE(e->ChBoxTo->isChecked());
    EXPECT_FALSE(e->DateTo->isEnabled());
    // The date is set although the box beside it is not ticked. What counts is the box, so the
    // stored end of validity stays empty.
    e->DateTo->setDateTime(QDateTime(QDate(2030, 1, 1), QTime(0, 0)));
    e->InfoFrames.at(0)->Edt->setText(QStringLiteral("  uwaga  "));
    e->BtnOkClick();
    const QString id = scalar(QStringLiteral("select ID from KARTY where NR_REJESTRACYJNY = 'WT 1'"));
    ASSERT_FALSE(id.isEmpty());
    // Customer and both active tables were left alone and refer to record 1, the empty record.
    // Table three is switched off, so its column stays null, which the next query turns into -1 to
    // make it visible.
    EXPECT_EQ(scalar(QStringLiteral("select ID_KLIENT || '/' || ID_TAB_1 || '/' || ID_TAB_2 from KARTY where ID = ") + id),
              QStringLiteral("1/1/1"));
    EXPECT_EQ(scalar(QStringLiteral("select coalesce(ID_TAB_3, -1) from KARTY where ID = ") + id), QStringLiteral("-1"));
    EXPECT_EQ(scalar(QStringLiteral("select coalesce(AKTYWNA_DO, 'none') from KARTY where ID = ") + id), QStringLiteral("none"));
    EXPECT_EQ(scalar(QStringLiteral("select NETTO_DEKLAROWANE from KARTY where ID = ") + id).toDouble(), 12500);
    EXPECT_EQ(scalar(QStringLiteral("select MASA_MIN from KARTY where ID = ") + id).toDouble(), 300);
    EXPECT_EQ(scalar(QStringLiteral("select INFO_1 from KARTY where ID = ") + id), QStringLiteral("uwaga"));
    EXPECT_EQ(scalar(QStringLiteral("select WAZENIE_PODWOJNE from KARTY where ID = ") + id), QStringLiteral("1"));

    // Shown back in the display unit, with the validity end ticked when stored.
    exec(QStringLiteral("update KARTY set AKTYWNA_DO = '2030-01-01 12:00:00' where ID = ") + id);
    // The tare is not part of the card: the editor finds it through the plate among the vehicles.
    // The first editor had no such vehicle and showed the text for a missing tare.
    exec(QStringLiteral("insert into SAMOCHODY (ID, NR_REJESTRACYJNY, TARA) values (1, 'WT 1', 14500)"));
    TCardRec card;
    ASSERT_TRUE(ModuleCard->LoadCardById(id.toInt(), card));
    QPointer<TFormCard> f = TFormCard::CreateForCard(nullptr, false, card, &opt());
    f->show();
    EXPECT_DOUBLE_EQ(f->EdtDeclaredMass->value(), 12.5);
    EXPECT_TRUE(f->ChBoxTo->isChecked());
    EXPECT_TRUE(f->DateTo->isEnabled());
    EXPECT_EQ(f->DateTo->date(), QDate(2030, 1, 1));
    EXPECT_EQ(f->LblTare->text(), opt().FormatMassWithUnit(3, 14500));
    EXPECT_EQ(f->InfoFrames.at(0)->Edt->text(), QStringLiteral("uwaga"));
}

TEST_F(CardWindows, GeneratorDrawsUnusedNumbersAboveZero)
{
    QPointer<TFormCard> e = TFormCard::CreateNew(nullptr, false, 0, nullptr, &opt());
    QSet<QString> held;
    for (int i = 0; i < 25; ++i) {
        // The field is emptied for each round, so the number read afterwards is certainly a new
        // one.
        e->EdtCardNbr->clear();
        e->GenerateNumber();
        const QString n = e->EdtCardNbr->text();
        bool ok = false;
        const int v = n.toInt(&ok);
        ASSERT_TRUE(ok) << n.toStdString();
        EXPECT_GT(v, 0);
        EXPECT_LT(v, 999999);
        EXPECT_EQ(n, QString::number(v)); // no leading zeros
        EXPECT_FALSE(held.contains(n));
        held.insert(n);
        // Each drawn number is stored on a card at once, so the next draw has to avoid it as a
        // number in use.
        AddCard(n, QStringLiteral("G %1").arg(i));
    }
    // Checking the number: empty, another data set's, free.
    TBoxAnswer ok(QMessageBox::Ok);
    e->EdtCardNbr->clear();
    e->CheckNumber();
    // This number was stored by the loop above, so the check must call it taken. The three
    // messages come in the order of the calls: empty, taken, free.
    e->EdtCardNbr->setText(*held.begin());
    e->CheckNumber();
    e->EdtCardNbr->setText(QStringLiteral("free number"));
    e->CheckNumber();
    EXPECT_EQ(ok.Texts, (QStringList{strtxtOv_0008, strtxtOv_0007, strtxtOv_0006}));
}

TEST_F(CardWindows, DictionaryFieldsKeepParentAndSubordinateTablesTogether)
{
    // Tables three and four become a pair: three is the parent and four the subordinate, whose
    // records belong to a record of three. Indexes start at 0, so they are entries 2 and 3 here
    // and in DictFrames.
    opt().DictionaryTables[2]->Active = true;
    opt().DictionaryTables[2]->Name = QStringLiteral("T3");
    opt().DictionaryTables[2]->HasSubTab = true;
    opt().DictionaryTables[3]->Active = true;
    opt().DictionaryTables[3]->Name = QStringLiteral("T4");
    opt().DictionaryTables[3]->IsSubTab = true;
    QPointer<TFormCard> e = TFormCard::CreateNew(nullptr, false, 0, nullptr, &opt());
    e->show();
    ASSERT_EQ(e->DictFrames.size(), 4u);
    EXPECT_EQ(e->FieldActions.at(2)->shortcut(), QKeySequence(Qt::Key_F4));
    TFrameCardAdd *t3 = e->DictFrames[2];
    TFrameCardAdd *t4 = e->DictFrames[3];
    // The picker's answers, in turn.
    struct Answer
    {
        int Id;
        const char *Text;
        int ParentId;
        const char *ParentText;
    };
    QList<Answer> answers;
    auto saved = TFormCard::DictionaryPicker();
    // Stands in for the picker window and fills the field as the window would. Each call uses up
    // one answer, so an answer has to be queued before each choice.
    TFormCard::DictionaryPicker() = [&](QWidget *, TWeightOpt *, TFrameCardAdd *f) {
        const Answer a = answers.takeFirst();
        f->SetElement(a.Id, QLatin1String(a.Text));
        f->ParentId = a.ParentId;
        f->ParentValue = QLatin1String(a.ParentText);
        return true;
    };
    // Table four holds a value when its parent changes to 30. That value may belong to another
    // parent, so it falls back to the empty record 1.
    t4->SetElement(40, QStringLiteral("four"));
    answers = {{30, "three", 0, ""}};
    e->ChooseDictionaryValue(2);
    EXPECT_EQ(t4->ElementId(), 1);
    EXPECT_EQ(t4->Edt->text(), QStringLiteral("- - -"));
    t4->SetElement(41, QStringLiteral("four b"));
    answers = {{30, "three", 0, ""}}; // the same element again keeps table four
    e->ChooseDictionaryValue(2);
    EXPECT_EQ(t4->ElementId(), 41);
    // The choice in table four names parent 31, and table three must follow it, replacing the 30
    // chosen before.
    answers = {{42, "four c", 31, "three b"}};
    e->ChooseDictionaryValue(3);
    EXPECT_EQ(t3->ElementId(), 31);
    EXPECT_EQ(t3->Edt->text(), QStringLiteral("three b"));
    // A record without a parent clears table three as well, so the two fields never show a pair
    // that does not belong together.
    answers = {{43, "four d", 0, ""}};
    e->ChooseDictionaryValue(3);
    EXPECT_EQ(t3->ElementId(), 1);
    // After the last dictionary field the focus goes to the first information field.
    EXPECT_EQ(e->focusWidget(), e->InfoFrames.at(0)->Edt);
    // The real picker has to be back before the next part, which uses it; the replacement also
    // refers to answers, a local variable.
    TFormCard::DictionaryPicker() = saved;

    // The real picker is the table's dictionary list in its edit-box mode: it writes
    // the chosen record into its field, and a record of the subordinate table four
    // brings its parent of table three.
    const int k = AddTabRecord(2, QStringLiteral("KR"), QStringLiteral("Kowalski"));
    bool tableTwo = false;
    OnNextModal<TFormTabGrid>([&](TFormTabGrid *d) {
        // The index starts at 0, so 1 is table two, the one AddTabRecord was given as 2.
        tableTwo = d->GetTabIndex() == 1;
        d->EdtSearch->setText(QStringLiteral("Kow"));
        // Reloaded directly, so the row is there to be located without waiting for the search
        // timer.
        d->AkcReloadExecute();
        d->LocateId(k);
        d->AkcOkExecute();
    });
    e->ChooseDictionaryValue(1);
    EXPECT_TRUE(tableTwo);
    EXPECT_EQ(e->DictFrames[1]->ElementId(), k);
    EXPECT_EQ(e->DictFrames[1]->Edt->text(), QStringLiteral("Kowalski"));
    const int three = AddTabRecord(3, QStringLiteral("T3"), QStringLiteral("Trzy"));
    const int four = AddTabRecord(4, QStringLiteral("T4"), QStringLiteral("Cztery"));
    // Links the two records in the database, so that choosing the one in table four can bring its
    // parent along.
    exec(QStringLiteral("update TAB_4 set ID_TAB_3 = %1 where ID = %2").arg(three).arg(four));
    OnNextModal<TFormTabGrid>([four](TFormTabGrid *d) {
        d->LocateId(four);
        d->AkcOkExecute();
    });
    e->ChooseDictionaryValue(3);
    EXPECT_EQ(t4->ElementId(), four);
    EXPECT_EQ(t3->ElementId(), three);
    EXPECT_EQ(t3->Edt->text(), QStringLiteral("Trzy"));
}

// F1 opens the customer list in its card mode: the chosen customer's lines go into the
// memo and its id into the memo's tag, and the focus moves to Ok.
TEST_F(CardWindows, TheCustomerKeyOpensTheCustomerListForTheCard)
{
    // The code and the name become the two lines of the memo that is checked below.
    const int id = AddCustomer(QStringLiteral("C7"), QStringLiteral("Firma Siedem"));
    QPointer<TFormCard> e = TFormCard::CreateNew(nullptr, false, 0, nullptr, &opt());
    e->show();
    bool shown = false;
    OnNextModal<TFormCustomerGrid>([&](TFormCustomerGrid *g) {
        shown = true;
        g->LocateId(id);
        g->BtnOk->click();
    });
    e->AkcChooseCustomer->trigger();
    EXPECT_TRUE(shown);
    EXPECT_EQ(e->MemoCustomer->toPlainText(), QStringLiteral("C7\nFirma Siedem"));
    EXPECT_EQ(e->MemoCustomer->property("Tag").toInt(), id);
    EXPECT_EQ(e->focusWidget(), e->BtnOk);
    e->close();
}

TEST_F(CardWindows, TerminalPageOffersTheStationsElementsAndKeepsTheirTicks)
{
    opt().IsCustomizedCardGlobal = true;
    // An active table beyond the first few would appear in the captions if the page simply listed
    // the active ones; the expected list below shows that it is left out.
    opt().DictionaryTables[6]->Active = true; // tables 6 to 11 are never offered
    opt().CustomerTable->Name = QStringLiteral("KLIENT");
    QPointer<TFormCard> e = TFormCard::CreateNew(nullptr, false, 0, nullptr, &opt());
    e->show();
    ASSERT_NE(e->LvTerminal, nullptr);
    QStringList captions;
    for (int r = 0; r < e->LvTerminal->topLevelItemCount(); ++r) {
        captions << e->LvTerminal->topLevelItem(r)->text(1);
        EXPECT_EQ(e->LvTerminal->topLevelItem(r)->checkState(0), Qt::Checked);
    }
    EXPECT_EQ(captions, (QStringList{QStringLiteral("KLIENT"), QStringLiteral("PRODUKT"), QStringLiteral("KIEROWCA"),
                                     QStringLiteral("UWAGI"), strtxtTypWazenia, strtxtMasaDeklarowana}));
    e->EdtCarNbr->setText(QStringLiteral("TR 1"));
    // Row 2 is KIEROWCA, as the captions above show, and it is stored as ID_FIELD 2. The other
    // five rows keep their ticks.
    e->LvTerminal->topLevelItem(2)->setCheckState(0, Qt::Unchecked);
    e->BtnOkClick();
    const int id = scalar(QStringLiteral("select ID from KARTY where NR_REJESTRACYJNY = 'TR 1'")).toInt();
    ASSERT_GT(id, 0);
    // All six elements get a row, also the one without a tick, which is stored with AKTYWNY 0.
    // That is how the next opening can tell a cleared element from one that was never saved.
    EXPECT_EQ(Count(QStringLiteral("TERMINAL_KARTY where ID_KARTY = %1").arg(id)), 6);
    EXPECT_EQ(scalar(QStringLiteral("select AKTYWNY from TERMINAL_KARTY where ID_KARTY = %1 and ID_FIELD = 2").arg(id)),
              QStringLiteral("0"));
    TCardRec card;
    ModuleCard->LoadCardById(id, card);
    QPointer<TFormCard> f = TFormCard::CreateForCard(nullptr, false, card, &opt());
    EXPECT_EQ(f->LvTerminal->topLevelItem(2)->checkState(0), Qt::Unchecked);
    EXPECT_EQ(f->LvTerminal->topLevelItem(1)->checkState(0), Qt::Checked);
    // Without the setting there is no terminal page and no rows are written.
    opt().IsCustomizedCardGlobal = false;
    // LvTerminal is null without the setting, so code that uses the list has to check it first.
    QPointer<TFormCard> g = TFormCard::CreateNew(nullptr, false, 0, nullptr, &opt());
    EXPECT_EQ(g->LvTerminal, nullptr);
}

TEST_F(CardWindows, CardReadsGoIntoTheEmptyFieldsOfTheOpenWindows)
{
    QPointer<TFormCardList> w = Browse();
    ICardTaker *list = CardTakers().Find(TCardTakerRole::CardList);
    // The cast turns the window pointer into its ICardTaker part, which may lie at another address
    // than the window itself, so both sides are compared as the same type.
    ASSERT_EQ(list, static_cast<ICardTaker *>(w.data()));
    list->TakeCard(0, QStringLiteral(" 123 "));
    EXPECT_EQ(w->EdtSearch->text(), QStringLiteral("123"));
    {
        // The editor is never shown, so it signs up as a card taker when it is created and not
        // when it becomes visible.
        QPointer<TFormCard> e = TFormCard::CreateNew(nullptr, false, 0, nullptr, &opt());
        ICardTaker *editor = CardTakers().Find(TCardTakerRole::CardEditor);
        ASSERT_EQ(editor, static_cast<ICardTaker *>(e.data()));
        editor->TakeCard(0, QStringLiteral("999"));
        EXPECT_EQ(e->EdtCardNbr->text(), QStringLiteral("999"));
        EXPECT_EQ(editor->CardFieldText(), QStringLiteral("999"));
        // Deleting the window must take it out of the register; a pointer left there would send
        // the next card read to a window that is gone.
        delete e.data();
    }
    EXPECT_EQ(CardTakers().Find(TCardTakerRole::CardEditor), nullptr);
    delete w.data();
    EXPECT_EQ(CardTakers().Find(TCardTakerRole::CardList), nullptr);

    // A number nobody holds opens a new data set with it; a known one its data set.
    const int id = AddCard(QStringLiteral("4242"), QStringLiteral("K 1"));
    OnNextModal<TFormCard>([id](TFormCard *e) {
        EXPECT_TRUE(e->EditMode);
        EXPECT_EQ(e->CurrentId, id);
        e->reject();
    });
    // The result tells whether the editor was accepted: the known card's editor is rejected and
    // gives false, the new one is stored and gives true.
    EXPECT_FALSE(OpenCardEditorForNumber(nullptr, &opt(), QStringLiteral("4242")));
    // Clears an editor that only waits for its deletion, so it cannot get in the way of the second
    // one.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    OnNextModal<TFormCard>([](TFormCard *e) {
        EXPECT_FALSE(e->EditMode);
        EXPECT_EQ(e->EdtCardNbr->text(), QStringLiteral("9191"));
        e->EdtCarNbr->setText(QStringLiteral("K 2"));
        e->BtnOk->click();
    });
    // The number comes with blanks and has to be trimmed both for the lookup and for the field of
    // the new card.
    EXPECT_TRUE(OpenCardEditorForNumber(nullptr, &opt(), QStringLiteral(" 9191 ")));
    EXPECT_EQ(Count(QStringLiteral("KARTY where NR_KARTY_ZBL = '9191'")), 1);
}

TEST_F(CardWindows, CardsAndProductsWindowAddsMovesAndRemoves)
{
    const int p1 = AddProduct(QStringLiteral("A"), QStringLiteral("Alfa"));
    const int p2 = AddProduct(QStringLiteral("B"), QStringLiteral("Beta"));
    const int card = AddCard(QStringLiteral("CP"), QStringLiteral("CP 1"), 0, p1);
    QPointer<TFormCardsProducts> w = new TFormCardsProducts(nullptr, &opt());
    w->show();
    // The card exists and even has a first element, but the window lists only cards that have rows
    // in KARTY_PRODUKTY, and there are none yet.
    EXPECT_EQ(Rows(w->GridCards), 0);
    // No data set: the product actions do nothing.
    w->AddProduct();
    w->MoveProduct(true);
    EXPECT_EQ(Count(QStringLiteral("KARTY_PRODUKTY")), 0);

    // A data set through the card list picker: it comes with its first element.
    OnNextModal<TFormCardList>([](TFormCardList *l) {
        l->AkcFirst->trigger();
        l->AkcOkExecute();
    });
    w->AkcAddCard->trigger();
    ASSERT_EQ(Rows(w->GridCards), 1);
    EXPECT_EQ(w->CurrentCardId(), card);
    // The card was stored with product p1 as its element of the first dictionary table, and that
    // becomes its first row in the product list.
    EXPECT_EQ(Rows(w->GridProducts), 1);

    // A product through the list of dictionary table one.
    OnNextModal<TFormTabGrid>([p2](TFormTabGrid *d) {
        EXPECT_EQ(d->GetTabIndex(), 0);
        d->EdtSearch->setText(QStringLiteral("Beta"));
        d->AkcReloadExecute();
        d->LocateId(p2);
        d->AkcOkExecute();
    });
    w->AkcAddProduct->trigger();
    ASSERT_EQ(Rows(w->GridProducts), 2);
    EXPECT_EQ(w->GridProducts->CurrentInt(QStringLiteral("ID_PRODUKT")), p2);
    // Moving up swaps the order while the selection stays with the moved product. Only the jump to
    // row 0 afterwards proves that p2 is really the first row now.
    w->AkcMoveUp->trigger();
    EXPECT_EQ(w->GridProducts->CurrentInt(QStringLiteral("ID_PRODUKT")), p2);
    w->GridProducts->Move(0);
    EXPECT_EQ(w->GridProducts->CurrentInt(QStringLiteral("ID_PRODUKT")), p2);
    QString first;
    // The module is asked as well, which shows that the new order is in the database and not only
    // in the grid.
    EXPECT_EQ(ModuleCard->GetFirstCardProduct(card, first), p2);

    {
        TBoxAnswer no(QMessageBox::No);
        w->AkcDelProduct->trigger();
        EXPECT_EQ(no.Texts, QStringList{strtxtFormCardsProducts_001});
    }
    EXPECT_EQ(Count(QStringLiteral("KARTY_PRODUKTY")), 2);
    TBoxAnswer yes(QMessageBox::Yes);
    // The current row is p2, so p1 is the product that remains.
    w->AkcDelProduct->trigger();
    EXPECT_EQ(Count(QStringLiteral("KARTY_PRODUKTY")), 1);
    EXPECT_EQ(Rows(w->GridProducts), 1);
    // Removing the card removes its last product row too, and without such rows the card leaves
    // the list. The Yes from above still answers a question that may come up.
    w->AkcDelCard->trigger();
    EXPECT_EQ(Count(QStringLiteral("KARTY_PRODUKTY")), 0);
    EXPECT_EQ(Rows(w->GridCards), 0);
    w->close();
    EXPECT_FALSE(ModuleCard->TransCardsProducts->Active());
}

TEST_F(CardWindows, MenuActionsOpenTheWindows)
{
    // The station assembly is expected to register the windows, so it has to run before the
    // registry is asked.
    AssembleStation();
    EXPECT_TRUE(WindowRegistry().IsRegistered(QStringLiteral("AkcCard")));
    EXPECT_TRUE(WindowRegistry().IsRegistered(QStringLiteral("AkcCardProduct")));
    EXPECT_TRUE(WindowRegistry().Open(QStringLiteral("AkcCard"), nullptr));
    ASSERT_TRUE(FormCardList);
    EXPECT_FALSE(FormCardList->isModal());
    EXPECT_FALSE(FormCardList->PickingMode());
    // The list above opens without blocking, but this window is modal: unless something closes it
    // from inside, the Open call would not return.
    OnNextModal<TFormCardsProducts>([](TFormCardsProducts *d) { d->reject(); });
    EXPECT_TRUE(WindowRegistry().Open(QStringLiteral("AkcCardProduct"), nullptr));
}

// On a 1280 x 800 screen (less the desktop's panel and the title bar) the card editor
// opens at the size of its content: its details page neither scrolls nor cuts a field
// or button at the right, and Ok and Cancel are in view. It sets that size itself (a
// window left alone opens at two thirds of its screen, narrower than its content).
TEST_F(CardWindows, TheCardEditorOpensShowingItsWholeContent)
{
    // The height left after 72 pixels for the panel and the title bar, so 728.
    const QSize room(1280, 800 - 72);
    QPointer<TFormCard> e = TFormCard::CreateNew(nullptr, false, 0, nullptr, &opt());
    EXPECT_TRUE(e->testAttribute(Qt::WA_Resized));
    const QSize size = e->OpeningSize(room);
    EXPECT_LE(size.width(), room.width());
    EXPECT_LE(size.height(), room.height());
    e->resize(size);
    e->show();
    // Lets the layout settle and the scroll bars appear if they are needed; checked any earlier,
    // they could look absent too soon.
    QApplication::processEvents();
    auto *details = e->findChild<QScrollArea *>(QStringLiteral("ScrollBoxDetails"));
    ASSERT_TRUE(details);
    const QSize page = details->widget()->sizeHint();
    EXPECT_FALSE(details->horizontalScrollBar()->isVisible())
        << "opens at " << size.width() << "x" << size.height() << ", the page " << page.width() << "x" << page.height();
    EXPECT_FALSE(details->verticalScrollBar()->isVisible())
        << "opens at " << size.width() << "x" << size.height() << ", the page " << page.width() << "x" << page.height();
    const QRect viewport = details->viewport()->rect();
    for (QAbstractButton *b : details->widget()->findChildren<QAbstractButton *>()) {
        // Hidden buttons have no position worth checking, because the layout does not place them.
        if (!b->isVisible())
            continue;
        // The position is taken relative to the visible part of the scroll area, so a button that
        // lies on the page but outside the view fails the check.
        const QRect at(b->mapTo(details->viewport(), QPoint(0, 0)), b->size());
        EXPECT_TRUE(viewport.contains(at)) << b->text().toStdString() << " at " << at.x() << "," << at.y();
    }
    // These two are checked against the dialog itself, since they have to be in view whatever the
    // details page does.
    for (QPushButton *b : {e->BtnOk, e->BtnCancel}) {
        const QRect at(b->mapTo(e.data(), QPoint(0, 0)), b->size());
        EXPECT_TRUE(e->rect().contains(at)) << b->text().toStdString();
    }
    e->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
