// The lookup edit frame: search debounce, key routing, value display.
#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include "core/widgets/DictionaryEditorWindows.h"
#include "core/widgets/frameWeight.h"
#include "support/TestFolders.h"

namespace {

// A weighing window with one lookup frame wired as the weighing window wires its
// customer field, recording every callback.
struct TOwner
{
    // With `freeText` set, the pick list, the list action and the search, arrow and exit callbacks
    // are all left out, so only `OnEnterKey` and `NextControl` are wired. A free-text test that
    // needs one of the others has to install it itself.
    explicit TOwner(bool freeText = false)
    {
        window = std::make_unique<QWidget>();
        window->resize(800, 120);
        auto *layout = new QVBoxLayout(window.get());
        // The frame, the `next` edit and the list action are children of `window` and go with it,
        // which is why they are held as raw pointers. The pick list has no parent, so it is a
        // window of its own and needs its own owner.
        frame = new TFrmWeight(window.get(), 0);
        layout->addWidget(frame);
        next = new QLineEdit(window.get());
        next->setObjectName("next");
        layout->addWidget(next);
        frame->FreeText = freeText;
        // The callbacks capture `this`, so a `TOwner` has to stay where it was built; moving it
        // would leave them writing to the old object.
        frame->OnEnterKey = [this](bool v) { enters << v; };
        if (!freeText) {
            pickList = std::make_unique<QWidget>();
            frame->PickList = pickList.get();
            frame->OnSearch = [this](const QString &t) {
                searches << t;
                searchTimes << clock.elapsed();
            };
            frame->OnUpKey = [this] { ++ups; };
            frame->OnDownKey = [this] { ++downs; };
            frame->OnExitEdit = [this] { ++exits; };
            listAction = new QAction(window.get());
            // The action really shows the list, so tests can check both how often it was asked for
            // and whether it is visible.
            QObject::connect(listAction, &QAction::triggered, [this] {
                ++listOpened;
                pickList->show();
            });
            frame->ListAction = listAction;
        }
        frame->NextControl = next;
        window->show();
        window->activateWindow();
        frame->Edt->setFocus();
        // Started last, so setup time is not counted; `searchTimes` and the times a test reads
        // from `clock` share this zero.
        clock.start();
    }

    std::unique_ptr<QWidget> window;
    std::unique_ptr<QWidget> pickList;
    TFrmWeight *frame = nullptr;
    QLineEdit *next = nullptr;
    QAction *listAction = nullptr;
    QStringList searches;
    QList<qint64> searchTimes;
    // One entry per call, holding the argument: the size is the number of Enter reports.
    QList<bool> enters;
    int ups = 0, downs = 0, exits = 0, listOpened = 0;
    QElapsedTimer clock;
};

} // namespace

TEST(FrmWeight, QuickTypingSearchesOnceWithTheWholeText)
{
    TOwner o;
    QSignalSpy timeouts(o.frame->TimerSearch, &QTimer::timeout);
    EXPECT_EQ(o.frame->TimerSearch->interval(), 300);
    // The keys fall at about 0, 100 and 200 ms. If each key restarts the 300 ms timer, the search
    // comes at about 500 ms.
    QTest::keyClick(o.frame->Edt, Qt::Key_K);
    QTest::qWait(100);
    QTest::keyClick(o.frame->Edt, Qt::Key_O);
    QTest::qWait(100);
    const qint64 last = o.clock.elapsed();
    QTest::keyClick(o.frame->Edt, Qt::Key_W);
    EXPECT_TRUE(o.searches.isEmpty());
    ASSERT_TRUE(vyktest::waitUntil([&] { return !o.searches.isEmpty(); }, 3000));
    // Longer than one timer interval, so a second search would have had time to show up.
    QTest::qWait(400);
    ASSERT_EQ(o.searches, QStringList{"kow"});
    // This is what proves the restart. A timer left running from the first key would fire at about
    // 300 ms, also with "kow" typed, but only 100 ms after the last key. The bound is 290 to allow
    // a little timer inaccuracy.
    EXPECT_GE(o.searchTimes[0] - last, 290);
    EXPECT_EQ(timeouts.count(), 1);
    EXPECT_FALSE(o.frame->TimerSearch->isActive());
    // Typing opened the pick list and did not choose anything.
    EXPECT_GE(o.listOpened, 1);
    EXPECT_TRUE(o.pickList->isVisible());
    EXPECT_EQ(o.frame->SelectedId, 0);
    EXPECT_EQ(o.frame->Edt->text(), "kow");
}

TEST(FrmWeight, SetValueNeverSearches)
{
    TOwner o;
    // The last two arguments go in falling order: the fifth, 4, ends in `Value4` and the sixth, 3,
    // in `Value3`. Different numbers are used so that a swap shows.
    o.frame->SetValue(12, 7, "KOWALSKI JAN", "K001", 4, 3);
    // Waits past the 300 ms search interval, so a search started by the text change would be seen.
    QTest::qWait(400);
    EXPECT_TRUE(o.searches.isEmpty());
    EXPECT_FALSE(o.frame->TimerSearch->isActive());
    EXPECT_EQ(o.frame->Edt->text(), "KOWALSKI JAN");
    EXPECT_EQ(o.frame->lblCode->text(), "K001");
    EXPECT_EQ(o.frame->SelectedId, 12);
    EXPECT_EQ(o.frame->SelectedId2, 7);
    EXPECT_EQ(o.frame->Value3, 3);
    EXPECT_EQ(o.frame->Value4, 4);
    EXPECT_FALSE(o.frame->SettingValue);

    // Zero ids with null strings are the way to empty the field through `SetValue`.
    o.frame->SetValue(0, 0, QString(), QString(), 0, 0);
    EXPECT_TRUE(o.frame->Edt->text().isEmpty());
    EXPECT_EQ(o.frame->SelectedId, 0);
}

TEST(FrmWeight, CodeModeShowsTheCodeInTheEdit)
{
    TOwner o;
    // Set before `SetValue`, which picks the text to show: here the code "KOD5" goes into the edit
    // in place of the name, and the label stays empty rather than showing the code twice.
    o.frame->CodeMode = true;
    o.frame->SetValue(5, 0, "NAZWA", "KOD5", 0, 0);
    EXPECT_EQ(o.frame->Edt->text(), "KOD5");
    EXPECT_TRUE(o.frame->lblCode->text().isEmpty());
    // `Clear` also ends code mode, so a caller that wants it has to set it again afterwards.
    o.frame->Clear();
    EXPECT_FALSE(o.frame->CodeMode);
    EXPECT_EQ(o.frame->SelectedId, 0);
}

namespace {

struct TKeyCase
{
    // Becomes the suffix of the test's name, so it has to be unique among the cases and hold only
    // letters and digits.
    const char *name;
    Qt::Key key;
    Qt::KeyboardModifiers mods;
    bool freeText;
    // Expected number of calls after the single key press, in the order the cases list them.
    int enters, ups, downs, listOpened;
};

class FrmWeightKeys : public ::testing::TestWithParam<TKeyCase>
{
};

} // namespace

TEST_P(FrmWeightKeys, RoutesKeysToTheOwner)
{
    const TKeyCase &c = GetParam();
    TOwner o(c.freeText);
    // `keyClick` delivers the key before it returns, so the counts can be read without waiting.
    // Each case has its own `TOwner` and starts from zero.
    QTest::keyClick(o.frame->Edt, c.key, c.mods);
    EXPECT_EQ(o.enters.size(), c.enters);
    if (c.enters)
        EXPECT_TRUE(o.enters[0]);
    EXPECT_EQ(o.ups, c.ups);
    EXPECT_EQ(o.downs, c.downs);
    EXPECT_EQ(o.listOpened, c.listOpened);
    EXPECT_EQ(o.frame->Edt->text().contains('\r'), false);
}

// The near pairs mark the borders of the routing. Ctrl+Alt+A is how AltGr arrives, so it counts as
// typing and opens the list, while Ctrl+A does not. F10 opens the list and F5 does not. Up and
// Down are reported only without modifiers.
INSTANTIATE_TEST_SUITE_P(
    Cases, FrmWeightKeys,
    ::testing::Values(TKeyCase{"Enter", Qt::Key_Return, Qt::NoModifier, false, 1, 0, 0, 0},
                      TKeyCase{"KeypadEnter", Qt::Key_Enter, Qt::NoModifier, false, 1, 0, 0, 0},
                      TKeyCase{"ShiftEnter", Qt::Key_Return, Qt::ShiftModifier, false, 0, 0, 0, 0},
                      TKeyCase{"Up", Qt::Key_Up, Qt::NoModifier, false, 0, 1, 0, 0},
                      TKeyCase{"Down", Qt::Key_Down, Qt::NoModifier, false, 0, 0, 1, 0},
                      TKeyCase{"CtrlDown", Qt::Key_Down, Qt::ControlModifier, false, 0, 0, 0, 0},
                      TKeyCase{"F5", Qt::Key_F5, Qt::NoModifier, false, 0, 0, 0, 0},
                      TKeyCase{"F10IsOrdinary", Qt::Key_F10, Qt::NoModifier, false, 0, 0, 0, 1},
                      TKeyCase{"TabMovesOn", Qt::Key_Tab, Qt::NoModifier, false, 0, 0, 0, 0},
                      TKeyCase{"Backspace", Qt::Key_Backspace, Qt::NoModifier, false, 0, 0, 0, 1},
                      TKeyCase{"Letter", Qt::Key_A, Qt::NoModifier, false, 0, 0, 0, 1},
                      TKeyCase{"CapitalLetter", Qt::Key_A, Qt::ShiftModifier, false, 0, 0, 0, 1},
                      TKeyCase{"AltGrLetter", Qt::Key_A, Qt::ControlModifier | Qt::AltModifier, false, 0, 0, 0, 1},
                      TKeyCase{"CtrlLetter", Qt::Key_A, Qt::ControlModifier, false, 0, 0, 0, 0},
                      TKeyCase{"ShiftUp", Qt::Key_Up, Qt::ShiftModifier, false, 0, 0, 0, 0},
                      TKeyCase{"FreeTextEnter", Qt::Key_Return, Qt::NoModifier, true, 1, 0, 0, 0},
                      TKeyCase{"FreeTextUp", Qt::Key_Up, Qt::NoModifier, true, 0, 0, 0, 0},
                      TKeyCase{"FreeTextDown", Qt::Key_Down, Qt::NoModifier, true, 0, 0, 0, 0},
                      TKeyCase{"FreeTextLetter", Qt::Key_A, Qt::NoModifier, true, 0, 0, 0, 0}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(FrmWeight, FreeTextNeverSearchesNorReportsExit)
{
    TOwner o(true);
    int exits = 0, searches = 0;
    // Both callbacks are installed here although free text normally has none, so the zeros below
    // come from the frame's mode and not from an unset callback.
    o.frame->OnExitEdit = [&] { ++exits; };
    o.frame->OnSearch = [&](const QString &) { ++searches; };
    QTest::keyClicks(o.frame->Edt, "uwagi");
    QTest::qWait(400);
    o.next->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(searches, 0);
    EXPECT_EQ(exits, 0);
    EXPECT_EQ(o.frame->Edt->text(), "uwagi");
}

TEST(FrmWeight, EscEmptiesTheFieldAndHidesTheList)
{
    TOwner o;
    // Both ids are nonzero and the list is shown first, so every effect of Esc can be seen.
    o.frame->SetValue(3, 4, "ABC", "", 0, 0);
    o.pickList->show();
    QTest::keyClick(o.frame->Edt, Qt::Key_Escape);
    EXPECT_TRUE(o.frame->Edt->text().isEmpty());
    EXPECT_FALSE(o.frame->TimerSearch->isActive()); // no search opens the list again
    EXPECT_EQ(o.frame->SelectedId, 0);
    EXPECT_EQ(o.frame->SelectedId2, 0);
    EXPECT_FALSE(o.pickList->isVisible());
    o.next->setFocus();
    // After Esc, focus handed to `next` has to come back to the edit. It is polled because the
    // return may need a turn of the event loop.
    ASSERT_TRUE(vyktest::waitUntil([&] { return o.window->focusWidget() == o.frame->Edt; }, 2000));
}

TEST(FrmWeight, EscWithoutPickListDoesNothing)
{
    TOwner o(true);
    o.frame->Edt->setText("tekst");
    // Set directly to a nonzero value, so a reset by Esc would be noticed.
    o.frame->SelectedId = 9;
    QTest::keyClick(o.frame->Edt, Qt::Key_Escape);
    EXPECT_EQ(o.frame->Edt->text(), "tekst");
    EXPECT_EQ(o.frame->SelectedId, 9);
}

TEST(FrmWeight, OpenEditorKeepsThePickListClosed)
{
    TOwner o;
    auto editor = std::make_unique<QWidget>();
    // While this global points to an open editor, typing still changes the text but must not open
    // the pick list.
    FormTabThreeAddOrEdit = editor.get();
    QTest::keyClick(o.frame->Edt, Qt::Key_B);
    EXPECT_EQ(o.listOpened, 0);
    EXPECT_EQ(o.frame->Edt->text(), "b");
    editor.reset(); // the editor's variable empties itself
    EXPECT_FALSE(IsDictionaryEditorOpen());
    QTest::keyClick(o.frame->Edt, Qt::Key_C);
    EXPECT_EQ(o.listOpened, 1);
}

TEST(FrmWeight, FocusColoursAndExitCallback)
{
    TOwner o;
    QApplication::processEvents();
    EXPECT_EQ(o.frame->Edt->palette().color(QPalette::Base), QColor(255, 255, 168));
    EXPECT_EQ(o.frame->palette().color(QPalette::Window), QColor(255, 149, 43));
    o.next->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(o.exits, 1);
    EXPECT_EQ(o.frame->Edt->palette().color(QPalette::Base), QApplication::palette().color(QPalette::Base));
    // The frame's resting background is the application's Button colour, not its Window colour.
    EXPECT_EQ(o.frame->palette().color(QPalette::Window), QApplication::palette().color(QPalette::Button));
}

// A row narrower than its design (beside a side panel) keeps its list and add buttons
// inside it, after the edit, which takes the room between; widened back to its design
// it is laid out as designed again.
TEST(FrmWeight, ANarrowRowKeepsItsButtonsInside)
{
    TOwner o;
    // Two widths below the design width of 759, the design width itself and one above it. The
    // geometry is read with no event loop turn in between, so the row has to be laid out within
    // the resize.
    for (const int width : {690, 759, 600, 900}) {
        SCOPED_TRACE(width);
        o.frame->resize(width, 27);
        const QRect row = o.frame->rect();
        EXPECT_TRUE(row.contains(o.frame->BtnAdd->geometry()));
        EXPECT_TRUE(row.contains(o.frame->SpdBtnGrid->geometry()));
        EXPECT_LE(o.frame->Edt->geometry().right(), o.frame->SpdBtnGrid->x());
        EXPECT_LE(o.frame->SpdBtnGrid->geometry().right(), o.frame->BtnAdd->x());
        EXPECT_GT(o.frame->Edt->width(), 100);
        // The add button ends 12 pixels before the row's right edge: at width 690, at 678.
        EXPECT_EQ(o.frame->BtnAdd->x() + o.frame->BtnAdd->width(), width - 12);
    }
    EXPECT_EQ(o.frame->Edt->x(), 207);
    o.frame->resize(759, 27);
    // The design adds up from the left: 207 + 451 + 3 = 661 for the list button, 661 + 32 + 3 =
    // 696 for the add button, and 696 + 51 + 12 = 759.
    EXPECT_EQ(o.frame->Edt->width(), 451); // the row as it was made
    EXPECT_EQ(o.frame->SpdBtnGrid->x(), 661);
    EXPECT_EQ(o.frame->BtnAdd->x(), 696);
}

TEST(FrmWeight, UpperCaseInputAndLayout)
{
    TOwner o;
    o.frame->SetUpperCase(true);
    QTest::keyClicks(o.frame->Edt, "ab1");
    EXPECT_EQ(o.frame->Edt->text(), "AB1");

    o.frame->resize(759, 27);
    o.frame->lblCode->resize(60, o.frame->lblCode->height());
    o.frame->SetEditLeft(150);
    EXPECT_EQ(o.frame->Edt->x(), 150);
    // This gives 508. The edit starts 57 pixels further left than its designed 207 and grows by
    // the same 57 from 451, so the buttons stay at 661 and 696.
    EXPECT_EQ(o.frame->Edt->width(), 759 - 150 - 32 - 51 - 3 - 3 - 12);
    // The label keeps its width and ends 5 pixels before the edit, here at x = 85.
    EXPECT_EQ(o.frame->lblCode->x(), 150 - 60 - 5);
    EXPECT_EQ(o.frame->SpdBtnGrid->x(), 150 + o.frame->Edt->width() + 3);
    EXPECT_EQ(o.frame->BtnAdd->x(), o.frame->SpdBtnGrid->x() + 32 + 3);

    // Taken before the font change, since the new heights are checked relative to it.
    const int h = o.frame->height();
    o.frame->SetLargeFont();
    EXPECT_EQ(o.frame->height(), h + 8);
    EXPECT_EQ(o.frame->Edt->font().pixelSize(), 14);
    EXPECT_EQ(o.frame->BtnAdd->height(), h + 8 - 2);

    // The first argument is for the add button, the second for the list button.
    o.frame->SetButtonsEnabled(false, true);
    EXPECT_FALSE(o.frame->BtnAdd->isEnabled());
    EXPECT_TRUE(o.frame->SpdBtnGrid->isEnabled());
    o.frame->FocusNextControl();
    EXPECT_EQ(o.window->focusWidget(), o.next);
}

TEST(FrmWeight, TabLeavesTheTextAndShutsTheList)
{
    TOwner o;
    QApplication::setActiveWindow(o.window.get());
    QTest::keyClick(o.frame->Edt, Qt::Key_A);
    // Open list and running timer are asserted first; otherwise the checks after Tab could pass
    // without Tab having done anything.
    ASSERT_TRUE(o.pickList->isVisible());
    ASSERT_TRUE(o.frame->TimerSearch->isActive());
    QTest::keyClick(o.frame->Edt, Qt::Key_Tab);
    EXPECT_FALSE(o.pickList->isVisible());
    EXPECT_FALSE(o.frame->TimerSearch->isActive());
    EXPECT_EQ(o.frame->Edt->text(), "a");
}
