// The drop-down pickers under the lookup fields, driven offscreen by keyboard over a
// real station database: typing, search, Up/Down/Enter/Escape, sizes, column rules,
// the clear-filter strip, the close-the-others timer, the position file, the sizing
// edges, the vehicle picker, and a database that is gone.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFileInfo>
#include <QPointer>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QVBoxLayout>

#include "core/widgets/DictionaryEditorWindows.h"
#include "core/widgets/frameWeight.h"
#include "dictionaries/frmCmbGrid.h"
#include "dictionaries/modCustomer.h"
#include "dictionaries/modTab.h"
#include "dictionaries/modTabOne.h"
#include "dictionaries/support/DictFixture.h"

namespace {

// Builds a small window with one lookup field and a control after it, over emptied product,
// customer and table-two lists. Tests add a driver, which links the field to a kind of picker, and
// then work through the keyboard.
class Pickers : public DictDbTest
{
protected:
    void SetUp() override
    {
        DictDbTest::SetUp();
        // A static member, so this one setting covers all drivers the tests create.
        TCmbGridDriver::OnlyWhenActive = false;
        exec(QStringLiteral("delete from TAB_1 where ID > 1"));
        exec(QStringLiteral("delete from KLIENCI where ID > 1"));
        exec(QStringLiteral("delete from TAB_2 where ID > 1"));
        window = std::make_unique<QWidget>();
        auto *layout = new QVBoxLayout(window.get());
        frame = new TFrmWeight(window.get(), 1);
        frame->setMinimumWidth(759);
        next = new QLineEdit(window.get());
        // The control that follows the field, for when Enter has finished there and the focus
        // moves on.
        frame->NextControl = next;
        layout->addWidget(frame);
        layout->addWidget(next);
        window->resize(800, 200);
        window->show();
        // Key handling and focus need an active window, so it is activated before the field gets
        // the focus.
        QApplication::setActiveWindow(window.get());
        frame->Edt->setFocus();
        // The tests read the ModuleTabOne and ModuleCustomer pointers directly, so these modules
        // have to exist before any test body runs.
        EnsureModuleTabOne(&opt());
        EnsureModuleCustomer(&opt());
        EnsureModuleTab(2, &opt());
    }
    void TearDown() override
    {
        // Pickers are closed while the field they were built for still exists; then the window
        // goes, and the base closes down last.
        CloseCmbGridPickers();
        window.reset();
        DictDbTest::TearDown();
    }
    // Types into the field and lets its search run (the 300 ms pause is skipped).
    void Type(const QString &text, TFrmWeight *f = nullptr)
    {
        // Without a second argument the text goes to the fixture's own field; tests with two
        // fields name the other one.
        f = f ? f : frame;
        for (const QChar ch : text) // any character, as a keyboard sends it
            QTest::sendKeyEvent(QTest::Click, f->Edt, Qt::Key_unknown, QString(ch), Qt::NoModifier);
        // Calls the timer's handler directly, so the search has run by the time Type returns.
        f->TimerSearchTimer();
    }
    // The rows of the picker's list (all fetched).
    static int Rows(TFormCmbGrid *p)
    {
        // The query loads its rows bit by bit, so the count is right only after all of them have
        // been fetched.
        p->Source()->Query()->FetchAll();
        return p->Source()->rowCount();
    }
    // Customers and table one have modules of their own. For the other tables the kind's numeric
    // value is the table number. The vehicle kind has no source here, so a test that needs one
    // passes another source or builds its own.
    TDictDataSource *SourceOf(TCmbGridKind k)
    {
        if (k == TCmbGridKind::Customer)
            return ModuleCustomer->CustomerCmbGrid.Source;
        if (k == TCmbGridKind::TabOne)
            return ModuleTabOne->CmbGrid.Source;
        return EnsureModuleTab(int(k), &opt())->CmbGrid.Source;
    }
    // Owns everything below it: frame and next are its children, so those two pointers are dead
    // once it is reset.
    std::unique_ptr<QWidget> window;
    TFrmWeight *frame = nullptr;
    QLineEdit *next = nullptr;
};

} // namespace

TEST_F(Pickers, TypeArrowsAndEnterTakeTheRowIntoTheField)
{
    AddProduct(QStringLiteral("P1"), QStringLiteral("Pszenica"));
    const int rye = AddProduct(QStringLiteral("P2"), QStringLiteral("Pszenżyto"));
    AddProduct(QStringLiteral("K1"), QStringLiteral("Kukurydza"));
    TCmbGridDriver driver(frame, TCmbGridKind::TabOne, ModuleTabOne->CmbGrid.Source, &opt());
    Type(QStringLiteral("psz"));
    TFormCmbGrid *p = CmbGridPicker(TCmbGridKind::TabOne);
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(p->isVisible());
    EXPECT_EQ(frame->PickList, p);
    EXPECT_EQ(frame->Edt->text(), QStringLiteral("psz"));
    EXPECT_EQ(Rows(p), 2);
    QTest::keyClick(frame->Edt, Qt::Key_Down);
    // The query counts records from one and the grid counts rows from zero, so the second row is 2
    // here and 1 on the next line. Both have to move together.
    EXPECT_EQ(ModuleTabOne->CmbGrid.Query->RecNo(), 2);
    EXPECT_EQ(p->DBGrid->currentIndex().row(), 1);
    QTest::keyClick(frame->Edt, Qt::Key_Down); // stays on the last row
    // With Down held at the last row, the keys lead from row 2 to 2, 1 and 2 again, so Enter takes
    // the second product.
    QTest::keyClick(frame->Edt, Qt::Key_Up);
    QTest::keyClick(frame->Edt, Qt::Key_Down);
    QTest::keyClick(frame->Edt, Qt::Key_Return);
    EXPECT_EQ(frame->SelectedId, rye);
    EXPECT_EQ(frame->Edt->text(), QStringLiteral("Pszenżyto"));
    EXPECT_EQ(frame->lblCode->text(), QStringLiteral("P2"));
    EXPECT_FALSE(p->isVisible());
    EXPECT_FALSE(ModuleTabOne->CmbGrid.Query->Active()); // hiding releases the rows

    // Escape in the field empties it and hides the picker.
    Type(QStringLiteral("kuk"));
    EXPECT_TRUE(p->isVisible());
    QTest::keyClick(frame->Edt, Qt::Key_Escape);
    EXPECT_FALSE(p->isVisible());
    EXPECT_TRUE(frame->Edt->text().isEmpty());
    // Escape also takes back the choice made before, not just the text.
    EXPECT_EQ(frame->SelectedId, 0);

    // Enter in the picker's own grid and a double click take the row too.
    Type(QStringLiteral("kuk"));
    QTest::keyClick(p->DBGrid, Qt::Key_Return);
    EXPECT_EQ(frame->Edt->text(), QStringLiteral("Kukurydza"));
    Type(QStringLiteral("pszenica"));
    p->DBGridDblClick();
    EXPECT_EQ(frame->Edt->text(), QStringLiteral("Pszenica"));
}

// Opening the list must neither select nor replace what is in the field: if the text were
// selected, the next letter would wipe it out.
TEST_F(Pickers, NothingTypedIsLostWhenTheListOpens)
{
    const int wheat = AddProduct(QStringLiteral("P1"), QStringLiteral("Pszenica"));
    TCmbGridDriver driver(frame, TCmbGridKind::TabOne, ModuleTabOne->CmbGrid.Source, &opt());
    // A name typed with its capital first: the capital opens the list, the rest follows.
    QTest::keyClick(frame->Edt, 'P', Qt::ShiftModifier);
    // The picker is already there although the search handler was not called, so the key alone has
    // opened it.
    TFormCmbGrid *p = CmbGridPicker(TCmbGridKind::TabOne);
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(p->isVisible());
    Type(QStringLiteral("sz"));
    EXPECT_EQ(frame->Edt->text(), QStringLiteral("Psz"));
    EXPECT_EQ(Rows(p), 1);

    // Text typed without a pick survives the list closing and opening again.
    p->hide();
    // Puts the cursor at the end without selecting, so the next letter is added to Psz and does
    // not replace it.
    frame->Edt->end(false);
    Type(QStringLiteral("e"));
    EXPECT_TRUE(p->isVisible());
    EXPECT_EQ(frame->Edt->text(), QStringLiteral("Psze"));

    // Over a chosen entry, typing starts a new search.
    QTest::keyClick(frame->Edt, Qt::Key_Return);
    ASSERT_EQ(frame->SelectedId, wheat);
    // A chosen entry behaves differently from typed text: the first letter replaces the whole name
    // and drops the chosen ID, so an old ID can never stay beside new text.
    Type(QStringLiteral("k"));
    EXPECT_EQ(frame->Edt->text(), QStringLiteral("k"));
    EXPECT_EQ(frame->SelectedId, 0);

    // A search falling due while an editor is open over the window leaves the list shut.
    p->hide();
    // A plain widget is enough to play the open editor, since the search only has to find the
    // editor pointer set.
    auto editor = std::make_unique<QWidget>();
    FormTabOneAddOrEdit = editor.get();
    frame->TimerSearchTimer();
    EXPECT_FALSE(p->isVisible());
    editor.reset();
}

TEST_F(Pickers, ApostrophesAndAnyCharacterAreSearchedAsTyped)
{
    // One name carries all the awkward characters: an apostrophe ends an SQL text, and a percent
    // sign is a wildcard in LIKE. The searches are in small letters, so Ż against ż is covered
    // too.
    const int id = AddCustomer(QStringLiteral("OB"), QStringLiteral("O'Brien & Syn \"Żniwa\" 100%"));
    TCmbGridDriver driver(frame, TCmbGridKind::Customer, ModuleCustomer->CustomerCmbGrid.Source, &opt());
    for (const QString &typed : {QStringLiteral("o'b"), QStringLiteral("\"żniwa\""), QStringLiteral("100%"),
                                 QStringLiteral("& syn")}) {
        // The previous round left the chosen name in the field, so it is emptied before the next
        // search is typed.
        frame->Edt->clear();
        Type(typed);
        TFormCmbGrid *p = CmbGridPicker(TCmbGridKind::Customer);
        ASSERT_NE(p, nullptr);
        ASSERT_EQ(Rows(p), 1) << typed.toStdString();
        QTest::keyClick(frame->Edt, Qt::Key_Return);
        EXPECT_EQ(frame->SelectedId, id);
    }
}

TEST_F(Pickers, CustomerEscapeInTheGridEmptiesTheFieldTabPickersIgnoreIt)
{
    AddCustomer(QStringLiteral("A"), QStringLiteral("Agro"));
    AddTabRecord(2, QStringLiteral("D"), QStringLiteral("Driver"));
    TCmbGridDriver customer(frame, TCmbGridKind::Customer, ModuleCustomer->CustomerCmbGrid.Source, &opt());
    Type(QStringLiteral("agro"));
    QTest::keyClick(frame->Edt, Qt::Key_Return);
    EXPECT_EQ(frame->Edt->text(), QStringLiteral("Agro"));
    Type(QStringLiteral("x"));
    TFormCmbGrid *p = CmbGridPicker(TCmbGridKind::Customer);
    // Gives the field a known choice while the list is open, so that the Escape in the grid has
    // something to clear. The same is done below for table two, where it must survive.
    frame->SetValue(5, 0, QStringLiteral("kept"), QStringLiteral("K"), 0, 0);
    QTest::keyClick(p->DBGrid, Qt::Key_Escape);
    EXPECT_FALSE(p->isVisible());
    EXPECT_EQ(frame->SelectedId, 0);
    EXPECT_TRUE(frame->Edt->text().isEmpty());

    // A second field with its own driver keeps the two kinds of picker apart; the customer driver
    // stays on the first field.
    auto *frame2 = new TFrmWeight(window.get(), 2);
    window->layout()->addWidget(frame2);
    TCmbGridDriver tab(frame2, TCmbGridKind::TabTwo, SourceOf(TCmbGridKind::TabTwo), &opt());
    Type(QStringLiteral("dr"), frame2);
    TFormCmbGrid *t = CmbGridPicker(TCmbGridKind::TabTwo);
    ASSERT_NE(t, nullptr);
    frame2->SetValue(7, 0, QStringLiteral("kept"), QStringLiteral("K"), 0, 0);
    QTest::keyClick(t->DBGrid, Qt::Key_Escape);
    // For a table picker, Escape in the grid neither hides the list nor touches the field.
    EXPECT_TRUE(t->isVisible());
    EXPECT_EQ(frame2->SelectedId, 7);
}

TEST_F(Pickers, SizesAtCreationWithAndWithoutBigControls)
{
    struct Case
    {
        TCmbGridKind kind;
        bool big;
        int width;  // -1: the field's edit
        int extraW; // added to the edit's width
        int height;
    } cases[] = {
        {TCmbGridKind::TabOne, false, -1, 0, 180},   {TCmbGridKind::TabOne, true, -1, 100, 230},
        {TCmbGridKind::TabTwo, false, -1, 0, 180},   {TCmbGridKind::TabTwo, true, -1, 0, 230},
        {TCmbGridKind::TabEleven, true, -1, 0, 230}, {TCmbGridKind::Customer, false, 638, 0, 210},
        {TCmbGridKind::Customer, true, 788, 0, 260}, {TCmbGridKind::Vehicle, true, 581, 0, 204},
    };
    // A fixed edit width makes the expected sizes exact: table one with big controls is 333 + 100
    // = 433 wide, table two stays at 333.
    frame->Edt->resize(333, frame->Edt->height());
    for (const Case &c : cases) {
        // The option is read when the picker is built, so it is set before each construction.
        opt().IsBigControls = c.big;
        // The vehicle picker gets the source of table two, since only its size matters here.
        TFormCmbGrid p(c.kind, SourceOf(c.kind == TCmbGridKind::Vehicle ? TCmbGridKind::TabTwo : c.kind), &opt(), 10,
                       20, frame);
        EXPECT_EQ(p.width(), c.width < 0 ? 333 + c.extraW : c.width) << int(c.kind) << c.big;
        EXPECT_EQ(p.height(), c.height) << int(c.kind) << c.big;
        EXPECT_EQ(p.PopupLeft, 10); // the customer picker keeps its real position
        p.show();
        EXPECT_EQ(p.pos(), QPoint(10, 20));
    }
}

TEST_F(Pickers, ColumnRulesAndTheClearFilterStrip)
{
    TFormCmbGrid one(TCmbGridKind::TabOne, SourceOf(TCmbGridKind::TabOne), &opt(), 0, 0, frame);
    TDictDataSource *s = SourceOf(TCmbGridKind::TabOne);
    // Asks the grid for a field by name, so the checks do not depend on column numbers.
    auto hidden = [&](TFormCmbGrid &p, const char *f) {
        return p.DBGrid->isColumnHidden(p.Source()->FieldColumn(QLatin1String(f)));
    };
    EXPECT_TRUE(hidden(one, "ID_FROM_ERP"));
    EXPECT_TRUE(hidden(one, "CENA_JEDN")); // its field is hidden by the module
    EXPECT_FALSE(hidden(one, "WARTOSC"));
    EXPECT_TRUE(hidden(one, "GESTOSC")); // not a column of the picker
    // Visual positions count from zero, so the code is displayed as the second column.
    EXPECT_EQ(one.DBGrid->horizontalHeader()->visualIndex(s->FieldColumn(QStringLiteral("KOD"))), 1);
    // The picker has not been shown, and isVisible() would be false for each of its parts.
    // isVisibleTo() tells whether the strip would appear along with the picker.
    EXPECT_FALSE(one.pnlBottom->isVisibleTo(&one));
    // The strip is settled when a picker is created, so a second one is built after the option has
    // changed.
    opt().IsFilteringDataProduct = true;
    TFormCmbGrid filtered(TCmbGridKind::TabOne, s, &opt(), 0, 0, frame);
    EXPECT_TRUE(filtered.pnlBottom->isVisibleTo(&filtered));
    TFormCmbGrid six(TCmbGridKind::TabSix, SourceOf(TCmbGridKind::TabSix), &opt(), 0, 0, frame);
    EXPECT_FALSE(six.pnlBottom->isVisibleTo(&six)); // tab six has no button
    TCmbGridDriver driver(frame, TCmbGridKind::TabOne, s, &opt());
    bool cleared = false;
    // Replaces the driver's search by one that only records the flag, so no filter has to exist in
    // the data.
    driver.Search = [&](const QString &, bool c) { cleared = c; };
    Type(QStringLiteral("a"));
    TFormCmbGrid *p = CmbGridPicker(TCmbGridKind::TabOne);
    EXPECT_FALSE(cleared);
    p->btnClearFilterClick();
    EXPECT_TRUE(p->FilterCleared);
    // The button does not search by itself: it sets the flag and starts the field's timer. The
    // handler is then run by hand and passes the flag on.
    EXPECT_TRUE(frame->TimerSearch->isActive());
    frame->TimerSearchTimer();
    EXPECT_TRUE(cleared);
    // Hiding resets the flag, so clearing the filter lasts for one opening of the list and the
    // next search is filtered again.
    p->hide();
    EXPECT_FALSE(p->FilterCleared);
    Type(QStringLiteral("b"));
    EXPECT_FALSE(cleared);
}

TEST_F(Pickers, AVisiblePickerClosesTheOthersOnce)
{
    TCmbGridDriver driver(frame, TCmbGridKind::TabOne, SourceOf(TCmbGridKind::TabOne), &opt());
    // These two are never shown. They are found through CmbGridPicker and are deleted by the
    // visible picker or, failing that, in TearDown.
    new TFormCmbGrid(TCmbGridKind::Customer, SourceOf(TCmbGridKind::Customer), &opt(), 0, 0, frame);
    new TFormCmbGrid(TCmbGridKind::TabTwo, SourceOf(TCmbGridKind::TabTwo), &opt(), 0, 0, frame);
    Type(QStringLiteral("x"));
    TFormCmbGrid *p = CmbGridPicker(TCmbGridKind::TabOne);
    ASSERT_NE(p, nullptr);
    QTRY_VERIFY(p->TimerWnd->isActive()); // started once the field has the focus back
    EXPECT_TRUE(p->TimerWnd->isSingleShot());
    EXPECT_EQ(p->TimerWnd->interval(), 3000);
    // A timer that runs out after its picker was hidden must not close the others, hence the call
    // on a hidden picker first. Calling the handler directly also saves the three-second wait.
    p->hide();
    p->TimerWndTimer(); // hidden before its time: closes nobody
    EXPECT_NE(CmbGridPicker(TCmbGridKind::Customer), nullptr);
    p->show();
    p->TimerWndTimer();
    EXPECT_EQ(CmbGridPicker(TCmbGridKind::Customer), nullptr);
    EXPECT_EQ(CmbGridPicker(TCmbGridKind::TabTwo), nullptr);
    EXPECT_EQ(CmbGridPicker(TCmbGridKind::TabOne), p);
}

TEST_F(Pickers, OpeningAVisiblePickerChangesNothingAHiddenOneMoves)
{
    TCmbGridDriver driver(frame, TCmbGridKind::TabOne, SourceOf(TCmbGridKind::TabOne), &opt());
    TFormCmbGrid *p = driver.OpenPicker();
    ASSERT_NE(p, nullptr);
    // A position the field would never give, so a picker that had been moved again would be
    // noticed.
    p->SetPosition(5, 6);
    EXPECT_EQ(driver.OpenPicker(), p);
    EXPECT_EQ(p->PopupLeft, 5);
    p->hide();
    driver.OpenPicker();
    // The lower left corner of the edit in screen coordinates, which is where a picker opened from
    // hidden has to appear.
    const QPoint below = frame->Edt->mapToGlobal(QPoint(0, frame->Edt->height()));
    EXPECT_EQ(p->PopupLeft, below.x());
    EXPECT_EQ(p->pos(), below);
}

TEST_F(Pickers, ThePositionFileKeepsTheSizeForTheFirstShowOnly)
{
    {
        // The QPointer shows that close() has freed the picker, which hide() does not do.
        QPointer<TFormCmbGrid> p = new TFormCmbGrid(TCmbGridKind::TabTwo, SourceOf(TCmbGridKind::TabTwo), &opt(), 0, 0, frame);
        p->show();
        p->resize(420, 300);
        p->close(); // closing frees the picker and writes its file
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(p.isNull());
    }
    auto *p = new TFormCmbGrid(TCmbGridKind::TabTwo, SourceOf(TCmbGridKind::TabTwo), &opt(), 0, 0, frame);
    // Before the first show the picker still has its computed size; the stored one is applied by
    // show().
    EXPECT_NE(p->size(), QSize(420, 300));
    p->show();
    EXPECT_EQ(p->size(), QSize(420, 300));
    // If the file were read at each show, the picker would jump back to 420 by 300 here.
    p->resize(500, 310);
    p->hide();
    p->show();
    EXPECT_EQ(p->size(), QSize(500, 310));
    EXPECT_TRUE(QFileInfo::exists(dir.filePath(QStringLiteral("Orvel/Vyk/config/pos/cmbgridtabtwo.ini"))));
}

// Needs neither window nor database, as the function works on numbers alone.
TEST(PickerEdges, HitTestSizesByRightBottomAndCornerOnly)
{
    struct Case
    {
        // Points inside a picker of 400 by 180. The corner begins just past 380 and 160 by these
        // points: 381,161 hits it and 380,161 does not. At 397,179 the right edge wins over the
        // corner, and at 2,179 the bottom edge does not count.
        int x, y;
        TSizeEdge edge;
    } cases[] = {
        {1, 100, TSizeEdge::None},          {100, 1, TSizeEdge::None},         {2, 179, TSizeEdge::None},
        {398, 50, TSizeEdge::Right},        {397, 179, TSizeEdge::Right},      {200, 178, TSizeEdge::Bottom},
        {385, 165, TSizeEdge::BottomRight}, {381, 161, TSizeEdge::BottomRight}, {380, 161, TSizeEdge::None},
        {200, 100, TSizeEdge::None},
    };
    for (const Case &c : cases)
        EXPECT_EQ(CmbGridHitTest(c.x, c.y, 400, 180), c.edge) << c.x << "," << c.y;
}

TEST_F(Pickers, VehiclePickerHandsItsChoiceToTheWeighingWindow)
{
    // Selects constants from rdb$database, Firebird's table with a single row, so the list has one
    // vehicle without any weighing data being set up.
    TDictQuery q = MakeDictQuery(
        window.get(),
        QStringLiteral("select 5 as ID, 'WX 1234A' as REJESTRACJA_SAMOCHODU, cast('2024-05-01 10:00' as timestamp) as "
                       "DATA_WJAZD, 'Agro' as NAZWA_FIRMY, 'Pszenica' as WARTOSC1, 15240 as CIEZAR_WJAZD, '' as NR_NACZEPY, "
                       "11 as ID_ZESTAWU from rdb$database"),
        {{QStringLiteral("ID"), QString(), false},
         {QStringLiteral("ID_ZESTAWU"), QStringLiteral("ID zestawu")},
         {QStringLiteral("REJESTRACJA_SAMOCHODU"), QStringLiteral("Rejestracja")},
         {QStringLiteral("DATA_WJAZD"), QStringLiteral("Data wjazdu")},
         {QStringLiteral("NAZWA_FIRMY"), QStringLiteral("Kontrahent")},
         {QStringLiteral("WARTOSC1"), QStringLiteral("Produkt")},
         {QStringLiteral("CIEZAR_WJAZD"), QStringLiteral("Ciężar")},
         {QStringLiteral("NR_NACZEPY"), QStringLiteral("Nr naczepy")}});
    // There is nothing to bind, so the function passed in is empty; the call is still needed to
    // open the query.
    RunSearch(q, [](TDbQuery &) {});
    QLineEdit plate(window.get());
    plate.setText(QStringLiteral("WX"));
    // This kind has no lookup frame, so null is passed and the plate edit takes its place.
    TFormCmbGrid p(TCmbGridKind::Vehicle, q.Source, &opt(), 30, 40, nullptr, &plate);
    EXPECT_EQ(p.size(), QSize(521, 154));
    int searches = 0;
    QList<bool> accepted;
    // The picker knows the weighing window only through these two functions; the test counts their
    // calls.
    p.PlateChanged = [&] { ++searches; };
    p.AcceptVehicleNumber = [&](bool b) { accepted << b; };
    p.show();
    EXPECT_EQ(searches, 1); // showing restarts the plate search
    EXPECT_FALSE(p.DBGrid->isColumnHidden(q.Source->FieldColumn(QStringLiteral("REJESTRACJA_SAMOCHODU"))));
    QTest::keyClick(p.DBGrid, Qt::Key_Return);
    p.DBGridDblClick();
    // Enter and the double click each hand over the choice once, in the order in which they were
    // made.
    EXPECT_EQ(accepted, (QList<bool>{true, true}));
    QTest::keyClick(p.DBGrid, Qt::Key_Escape);
    EXPECT_TRUE(plate.text().isEmpty());
    EXPECT_FALSE(p.isVisible());
}

TEST_F(Pickers, ADatabaseThatIsGoneLeavesThePickerEmptyAndTheWindowGoingOn)
{
    AddProduct(QStringLiteral("P1"), QStringLiteral("Pszenica"));
    TCmbGridDriver driver(frame, TCmbGridKind::TabOne, SourceOf(TCmbGridKind::TabOne), &opt());
    Type(QStringLiteral("psz"));
    TFormCmbGrid *p = CmbGridPicker(TCmbGridKind::TabOne);
    ASSERT_EQ(Rows(p), 1);
    QTest::keyClick(frame->Edt, Qt::Key_Escape);
    // Cuts the connection under a picker that has worked before, so the failure meets an existing
    // query and not a first opening.
    module->ConnectionVykDB->Close();
    Type(QStringLiteral("ps"));
    // The list still opens but holds no rows, and the keys below have to cope with an empty list.
    EXPECT_TRUE(p->isVisible());
    EXPECT_EQ(Rows(p), 0);
    QTest::keyClick(frame->Edt, Qt::Key_Down);
    QTest::keyClick(frame->Edt, Qt::Key_Return); // nothing to take; the field moves on
    EXPECT_EQ(frame->SelectedId, 0);
    EXPECT_FALSE(p->isVisible());
    module->ConnectionVykDB->Open();
    frame->Edt->selectAll(); // as coming back with Tab: the typing replaces the text
    Type(QStringLiteral("psz"));
    // The same picker finds its row again after the connection is back, without being built anew.
    EXPECT_EQ(Rows(p), 1);
}
