// Message boxes, control groups and the focus colouring, offscreen.
#include "core/ModuleDispacher.h"
#include "core/vykUtils.h"
#include "core/widgets/vykUtilsWidgets.h"

#include "support/TestFolders.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <QDialog>

#include <functional>

namespace {

// Captions and messages hold Polish letters, so the literals are decoded as UTF-8.
QString S(const char *s) { return QString::fromUtf8(s); }

// What the closing timer saw of the box it closed.
struct SeenBox
{
    // Stays false when no box came up in time, so tests look at it before they trust the other
    // fields.
    bool found = false;
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QStringList buttonTexts;
    bool defaultIsYes = false;
    bool staysOnTop = false;
    Qt::WindowModality modality = Qt::NonModal;
};

// Waits (in the event loop the box runs) for the modal box to appear, records it and
// clicks the given button.
void CloseNextBoxWith(QMessageBox::StandardButton button, SeenBox *seen)
{
    // Call this before the box is opened: a modal call does not return until the box closes, and
    // only the timer running in its event loop can press a button. The record must live until the
    // timer has stopped, since only its address is kept.
    auto *timer = new QTimer(qApp);
    timer->setInterval(10);
    // The counter is shared because the handler is a lambda whose own copies are read-only.
    auto tries = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, [timer, button, seen, tries] {
        // A modal window that is not a message box counts as not found and the timer goes on
        // waiting.
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box) {
            if (++*tries > 500) { // 5 s: give up, the test then fails on `found`
                timer->stop();
                timer->deleteLater();
            }
            return;
        }
        // Stopped before the click, because the click ends the box and the test goes on. The timer
        // is released with deleteLater since its own handler is still running.
        timer->stop();
        timer->deleteLater();
        seen->found = true;
        seen->title = box->windowTitle();
        seen->text = box->text();
        seen->icon = box->icon();
        for (QAbstractButton *b : box->buttons())
            seen->buttonTexts.append(b->text());
        // The order of the buttons depends on the platform style, so they are sorted to compare
        // the same everywhere.
        seen->buttonTexts.sort();
        // Only meaningful for a box that has a Yes button. Without one the right side is null and
        // equals a missing default button.
        seen->defaultIsYes = box->defaultButton() == box->button(QMessageBox::Yes);
        seen->staysOnTop = box->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
        seen->modality = box->windowModality();
        // Asking for a button the box does not have closes it the way Escape would, and the tests
        // use this to see the answer of a dismissed question.
        if (QAbstractButton *b = box->button(button))
            b->click();
        else
            box->reject();
    });
    timer->start();
}

// The message boxes follow the language dispatcher.
void SetMessageBoxLanguage(int language) { EnsureModuleDispacher()->SetActiveLanguage(language); }

// The active language is shared by the whole program. The destructor puts it back even when a
// failed ASSERT leaves the test early.
struct LanguageGuard
{
    int saved = ActiveLanguage();
    ~LanguageGuard() { SetMessageBoxLanguage(saved); }
};

} // namespace

TEST(MessageBoxes, AskYesNoReturnsTheAnswer)
{
    LanguageGuard guard;
    SetMessageBoxLanguage(1);
    QCoreApplication::setApplicationName(QStringLiteral("Vyk"));
    struct Case { QMessageBox::StandardButton click; bool answer; } cases[] = {
        {QMessageBox::Yes, true},
        {QMessageBox::No, false},
    };
    for (const auto &c : cases) {
        SeenBox seen;
        // Armed first, since the next call blocks until the box is answered.
        CloseNextBoxWith(c.click, &seen);
        EXPECT_EQ(AskYesNo(S("Zapisać ważenie?")), c.answer);
        ASSERT_TRUE(seen.found);
        EXPECT_EQ(seen.text, S("Zapisać ważenie?"));
        EXPECT_EQ(seen.icon, QMessageBox::Question);
        // Sorted order, not the order on the screen: "Nie" comes before "Tak".
        EXPECT_EQ(seen.buttonTexts, (QStringList{S("Nie"), S("Tak")}));
        EXPECT_TRUE(seen.defaultIsYes);
        EXPECT_EQ(seen.modality, Qt::ApplicationModal);
        // A plain question does not stay on top unless asked to. The error form below is given
        // true and does.
        EXPECT_FALSE(seen.staysOnTop);
    }
    SeenBox seen;
    CloseNextBoxWith(QMessageBox::Yes, &seen);
    EXPECT_TRUE(AskYesNoError(S("Usunąć?"), true));
    ASSERT_TRUE(seen.found);
    EXPECT_EQ(seen.icon, QMessageBox::Critical);
    EXPECT_TRUE(seen.staysOnTop);
    SeenBox closed;
    CloseNextBoxWith(QMessageBox::Cancel, &closed); // no such button: the box is closed
    // Closing the question without an answer counts as No.
    EXPECT_FALSE(AskYesNo(S("?")));
}

TEST(MessageBoxes, ParentWindowClosingUnderTheBoxIsSafe)
{
    // Created with new because the timer below deletes it while the test is still running.
    auto *window = new QWidget;
    window->show();
    window->activateWindow();
    // The window must be active before the question opens, so that the question comes up over it.
    ASSERT_TRUE(vyktest::waitUntil([&] { return QApplication::activeWindow() == window; }, 3000));
    // While the question waits, its window goes away (a timer closes the form).
    QTimer::singleShot(50, [window] { delete window; });
    // The delete runs inside the event loop of the box, with AskYesNo still waiting on the stack.
    // The call has to survive that and return No, since nobody answered.
    EXPECT_FALSE(AskYesNo(S("Zamknąć?")));
}

TEST(MessageBoxes, WarningInfoAndErrorBoxes)
{
    LanguageGuard guard;
    SetMessageBoxLanguage(2);
    // ShowError is given no title and is expected to show this name. The other boxes bring their
    // own title.
    QGuiApplication::setApplicationDisplayName(QStringLiteral("Vyk station"));
    struct Case
    {
        // Wrapping the calls lets one table hold functions with different arguments.
        std::function<void()> show;
        QMessageBox::Icon icon;
        const char *title;
        bool onTop;
    } cases[] = {
        {[] { ShowWarning(S("Brak stabilizacji"), S("Uwaga")); }, QMessageBox::Warning, "Uwaga", false},
        {[] { ShowInfo(S("Zapisano"), S("Informacja"), true); }, QMessageBox::Information, "Informacja", true},
        {[] { ShowError(S("Błąd bazy")); }, QMessageBox::Critical, "Vyk station", true},
        {[] { ShowError(S("Błąd bazy"), false); }, QMessageBox::Critical, "Vyk station", false},
    };
    for (const auto &c : cases) {
        SeenBox seen;
        CloseNextBoxWith(QMessageBox::Ok, &seen);
        c.show();
        ASSERT_TRUE(seen.found);
        EXPECT_EQ(seen.icon, c.icon);
        EXPECT_EQ(seen.title, S(c.title));
        EXPECT_EQ(seen.buttonTexts, QStringList{S("OK")});
        EXPECT_EQ(seen.staysOnTop, c.onTop);
    }
    // The display name belongs to the whole program. An empty one makes Qt fall back to the
    // application name.
    QGuiApplication::setApplicationDisplayName(QString());
}

TEST(MessageBoxes, PostedBoxesReturnAtOnceAndDoNotStack)
{
    QCoreApplication::setApplicationName(QStringLiteral("Vyk"));
    const QString text = S("Wystąpił problem z otwarciem portu: /dev/ttyS0 przypisanego do wagi nr 1.");
    // Unlike ShowError this returns while the box is still open, so the test needs no closing
    // timer and can press the button itself.
    QMessageBox *first = PostError(text);
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->isVisible());
    EXPECT_EQ(first->icon(), QMessageBox::Critical);
    EXPECT_TRUE(first->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    // The same message posted again returns the open box, so a port that is retried over and over
    // shows one box, not a pile.
    EXPECT_EQ(PostError(text), first); // the retry finds the box still open
    // Equal text is not enough to share a box: the kind and the title differ here, so a second one
    // opens.
    QMessageBox *other = PostWarning(text, S("Uwaga"));
    EXPECT_NE(other, first);
    // QPointer turns null when the box is destroyed, so the wait below can notice it. The plain
    // pointer must not be used after that.
    QPointer<QMessageBox> gone = first;
    first->button(QMessageBox::Ok)->click();
    ASSERT_TRUE(vyktest::waitUntil([&] { return gone.isNull(); }, 2000)); // deleted on close
    // Once the first box is gone the message may come up again. Comparing addresses would prove
    // nothing, as the memory may be reused, so visibility is checked.
    QMessageBox *again = PostError(text);
    EXPECT_TRUE(again->isVisible());
    again->close();
    other->close();
    // Wait until no modal window is left, otherwise CloseNextBoxWith in a later test could pick up
    // one of these boxes.
    EXPECT_TRUE(vyktest::waitUntil([&] { return QApplication::activeModalWidget() == nullptr; }, 2000));
}

// A posted box gives the focus back to the window the operator worked in, not to its
// owner (the main window, which would come up in front of it); when that window has
// closed meanwhile, to the window it belonged to.
TEST(MessageBoxes, APostedBoxGivesTheFocusBackToTheWindowWorkedIn)
{
    QWidget main;
    main.setWindowTitle(S("main"));
    main.show();
    // Qt::Window makes it a window of its own although main is its parent. That parent link is
    // what leads from the list to the main window.
    auto *list = new QWidget(&main, Qt::Window);
    list->setWindowTitle(S("list"));
    list->show();
    list->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(list));
    QMessageBox *box = PostWarning(S("Brak drukarki"), S("Uwaga"));
    ASSERT_NE(box, nullptr);
    // Were the list its parent, closing and deleting the list would destroy the message before it
    // was read.
    EXPECT_EQ(box->parentWidget(), &main) << "the box outlives the window it came up over";
    // The box must really hold the focus first, or the check after the click would pass without
    // anything being given back.
    ASSERT_TRUE(vyktest::waitUntil([&] { return QApplication::activeWindow() == box; }, 2000));
    box->button(QMessageBox::Ok)->click();
    EXPECT_TRUE(vyktest::waitUntil([&] { return QApplication::activeWindow() == list; }, 2000))
        << (QApplication::activeWindow() ? QApplication::activeWindow()->windowTitle().toStdString() : "none");

    // The slip window that posted its notice and closed: the list it belongs to.
    auto *slip = new QDialog(list);
    slip->setWindowTitle(S("slip"));
    slip->show();
    slip->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(slip));
    // The text differs from the first one, so this cannot match the earlier box should that one
    // not be destroyed yet.
    box = PostWarning(S("Brak drukarki 2"), S("Uwaga"));
    // Closing only hides this dialog; it remains a child of the list. The focus therefore has to
    // go past a hidden window to the parent of it.
    slip->close();
    ASSERT_TRUE(vyktest::waitUntil([&] { return box->isVisible(); }, 2000));
    box->button(QMessageBox::Ok)->click();
    EXPECT_TRUE(vyktest::waitUntil([&] { return QApplication::activeWindow() == list; }, 2000))
        << (QApplication::activeWindow() ? QApplication::activeWindow()->windowTitle().toStdString() : "none");
    // Takes the slip window with it, as its child, and leaves main without a child to delete.
    delete list;
}

TEST(MessageBoxes, ButtonCaptionsFollowTheLanguage)
{
    LanguageGuard guard;
    SetMessageBoxLanguage(1);
    EXPECT_EQ(MessageBoxButtonCaption(QMessageBox::Yes), S("Tak"));
    EXPECT_EQ(MessageBoxButtonCaption(QMessageBox::Retry), S("Powtórz"));
    EXPECT_EQ(MessageBoxButtonCaption(QMessageBox::Cancel), S("Anuluj"));
    SetMessageBoxLanguage(2);
    // Some captions carry an ampersand, which Qt shows as the underlined shortcut letter.
    EXPECT_EQ(MessageBoxButtonCaption(QMessageBox::Yes), S("&Yes"));
    EXPECT_EQ(MessageBoxButtonCaption(QMessageBox::Cancel), S("Cancel"));
    EXPECT_EQ(MessageBoxButtonCaption(QMessageBox::NoToAll), S("N&o to All"));
    // An empty caption means there is no text for this button, so the caller must not set it or
    // the button would go blank.
    EXPECT_EQ(MessageBoxButtonCaption(QMessageBox::Save), QString()); // keeps Qt's text
}

TEST(ControlHelpers, EnableControlsColoursEditsAndGroups)
{
    QWidget w;
    auto *edit = new QLineEdit(&w);
    auto *group = new QGroupBox(S("Grupa"), &w);
    auto *button = new QPushButton(S("OK"), &w);
    // The expected colours are taken from the application, so the test holds under whatever style
    // it runs.
    const QPalette app = QApplication::palette();
    EnableControls({edit, group, button}, false);
    EXPECT_FALSE(edit->isEnabled());
    EXPECT_FALSE(group->isEnabled());
    EXPECT_FALSE(button->isEnabled());
    // A disabled edit takes the button colour as its background. A group box has its title text
    // coloured instead, so a different palette role is checked.
    EXPECT_EQ(edit->palette().color(QPalette::Base), app.color(QPalette::Active, QPalette::Button));
    EXPECT_EQ(group->palette().color(QPalette::WindowText), app.color(QPalette::Active, QPalette::Button));
    EnableControls({edit, group, button}, true);
    EXPECT_TRUE(edit->isEnabled());
    EXPECT_TRUE(button->isEnabled());
    // Enabling sets the active colours of the application again.
    EXPECT_EQ(edit->palette().color(QPalette::Base), app.color(QPalette::Active, QPalette::Base));
    EXPECT_EQ(group->palette().color(QPalette::WindowText), app.color(QPalette::Active, QPalette::WindowText));
}

TEST(ControlHelpers, GroupsOfControlsAndActions)
{
    QWidget w;
    auto *label = new QLabel(&w);
    auto *edit = new QLineEdit(&w);
    auto *group = new QGroupBox(&w);
    // These controls are in no layout, which would otherwise move them back.
    label->move(10, 20);
    edit->move(30, 40);
    MoveControlsDown({label, edit}, 5);
    EXPECT_EQ(label->pos(), QPoint(10, 25));
    EXPECT_EQ(edit->pos(), QPoint(30, 45));
    // A negative distance moves up: 20 + 5 - 25 = 0.
    MoveControlsDown({label}, -25);
    EXPECT_EQ(label->y(), 0);
    // Sets the left edge itself rather than shifting by 7, and leaves the height alone: the edit
    // stays at 45.
    SetControlsLeft({label, edit}, 7);
    EXPECT_EQ(label->x(), 7);
    EXPECT_EQ(edit->pos(), QPoint(7, 45));
    SetControlsText({label, edit, group}, S("Tekst"));
    EXPECT_EQ(label->text(), S("Tekst"));
    EXPECT_EQ(edit->text(), S("Tekst"));
    // The text goes where the type of the control keeps it: a group box gets it as its title.
    EXPECT_EQ(group->title(), S("Tekst"));
    // A child counts as visible only while its window is shown, so without this the last check
    // would fail.
    w.show();
    ShowControls({label, edit}, false);
    EXPECT_FALSE(label->isVisible());
    EXPECT_FALSE(edit->isVisible());
    ShowControls({label}, true);
    EXPECT_TRUE(label->isVisible());
    QAction a1(&w), a2(&w);
    EnableActions({&a1, &a2}, false);
    EXPECT_FALSE(a1.isEnabled());
    EXPECT_FALSE(a2.isEnabled());
    EnableActions({&a1}, true);
    EXPECT_TRUE(a1.isEnabled());
}

// Held actions come back as they were: the disabled one stays disabled, one that went
// meanwhile is skipped.
TEST(ControlHelpers, HeldActionsComeBackAsTheyWere)
{
    QWidget w;
    QAction on(&w), off(&w);
    auto *gone = new QAction(&w);
    off.setEnabled(false);
    THeldActions held;
    // The state of each action is noted before it is disabled. A null entry is allowed and
    // skipped.
    held.Hold({&on, &off, gone, nullptr});
    EXPECT_FALSE(on.isEnabled());
    EXPECT_FALSE(gone->isEnabled());
    // Destroyed while held, so the holder has to notice this and not keep a bare pointer to it.
    delete gone;
    held.Release();
    EXPECT_TRUE(on.isEnabled());
    // It was off before Hold. Release restores the noted state and does not simply enable
    // everything.
    EXPECT_FALSE(off.isEnabled());
    held.Release(); // nothing held any more
    EXPECT_TRUE(on.isEnabled());
}

TEST(ControlHelpers, SafeSetFocus)
{
    QWidget w;
    auto *layout = new QVBoxLayout(&w);
    auto *visible = new QLineEdit(&w);
    auto *hidden = new QLineEdit(&w);
    auto *disabled = new QLineEdit(&w);
    auto *inner = new QWidget(&w);
    // This edit is not disabled itself; it becomes so through its parent. A check of the control's
    // own setting alone would miss it.
    auto *inDisabledParent = new QLineEdit(inner);
    // The list in braces needs one common type, hence the casts to QWidget.
    for (QWidget *c : {static_cast<QWidget *>(visible), static_cast<QWidget *>(hidden),
                       static_cast<QWidget *>(disabled), inner})
        layout->addWidget(c);
    w.show();
    // Hidden after the window is shown, so that it is invisible by its own setting while its
    // parent is visible.
    hidden->hide();
    disabled->setEnabled(false);
    inner->setEnabled(false);
    EXPECT_TRUE(SafeSetFocus(visible));
    EXPECT_FALSE(SafeSetFocus(hidden));
    EXPECT_FALSE(SafeSetFocus(disabled));
    EXPECT_FALSE(SafeSetFocus(inDisabledParent));
    EXPECT_FALSE(SafeSetFocus(nullptr));
    // A control that was not shown yet cannot take the focus.
    QLineEdit unshown;
    EXPECT_FALSE(SafeSetFocus(&unshown));
}

TEST(ControlHelpers, ComboBoxes)
{
    QComboBox box;
    box.addItems({S("ŻWIR"), S("piasek"), S("Kruszywo łamane frakcja 0-31,5 mm z dostawą")});
    // The whole text must match, including case: "żwir" and "piase" are not found and give -1.
    EXPECT_EQ(IndexOfComboText(&box, S("ŻWIR")), 0);
    EXPECT_EQ(IndexOfComboText(&box, S("żwir")), -1);
    EXPECT_EQ(IndexOfComboText(&box, S("piase")), -1);
    EXPECT_EQ(IndexOfComboText(&box, S("piasek")), 1);
    // Narrower than the longest entry, so the text decides the width: the widest text plus 8
    // pixels. Further down the box is made wider than that, and its own width wins.
    box.resize(40, 25);
    const QFontMetrics fm(box.font());
    const int needed = fm.horizontalAdvance(box.itemText(2)) + 8;
    EXPECT_EQ(FitComboDropDownWidth(&box), needed);
    EXPECT_GE(box.view()->minimumWidth(), needed);
    box.resize(needed + 100, 25);
    EXPECT_EQ(FitComboDropDownWidth(&box), needed + 100);
    QComboBox empty;
    empty.resize(50, 20);
    // With no entries the width of the box itself is returned.
    EXPECT_EQ(FitComboDropDownWidth(&empty), 50);
}

TEST(ControlHelpers, SpinEditDecimalsAndSteps)
{
    QDoubleSpinBox spin;
    // The step does not follow the decimals evenly: one and two places both step by 1, and three
    // places by 0.01.
    struct Case { int decimals; double step; } cases[] = {{0, 10}, {1, 1}, {2, 1}, {3, 0.01}};
    for (const auto &c : cases) {
        // An unlikely value beforehand, so that the expected step can only come from the call.
        spin.setSingleStep(123);
        SetSpinEditDecimals(&spin, c.decimals);
        EXPECT_EQ(spin.decimals(), c.decimals);
        EXPECT_DOUBLE_EQ(spin.singleStep(), c.step) << c.decimals;
    }
    spin.setSingleStep(0.5);
    // Five places have no step of their own: the decimals change and the step stays at 0.5.
    SetSpinEditDecimals(&spin, 5);
    EXPECT_EQ(spin.decimals(), 5);
    EXPECT_DOUBLE_EQ(spin.singleStep(), 0.5);
}

// A weight typed with a comma or a point is the same weight, whichever separator the
// editor's locale shows.
TEST(ControlHelpers, DecimalEditorsTakeACommaOrAPoint)
{
    // The C locale writes a point and the Polish one a comma, so each typed sign is tried once as
    // the foreign one.
    for (const QLocale &locale : {QLocale::c(), QLocale(QLocale::Polish, QLocale::Poland)}) {
        for (const char *typed : {"12,5", "12.5"}) {
            QDoubleSpinBox spin;
            spin.setLocale(locale);
            spin.setRange(0, 100000);
            spin.setDecimals(2);
            spin.show();
            // The typed text replaces the zero shown at first instead of being inserted into it.
            spin.selectAll();
            QTest::keyClicks(&spin, QString::fromLatin1(typed));
            // Takes over the typed text at once, without Enter or leaving the field.
            spin.interpretText();
            EXPECT_DOUBLE_EQ(spin.value(), 12.5) << typed << " in " << locale.name().toStdString();
        }
    }
}

TEST(ControlHelpers, GridTitlesAndLargeFont)
{
    QStandardItemModel model(2, 2);
    model.setHorizontalHeaderLabels({S("NR_REJ"), S("MASA")});
    // Only column 0 gets a display label. Column 1 shows that a column without one keeps its
    // title.
    model.setHeaderData(0, Qt::Horizontal, S("Nr rejestracyjny"), FieldDisplayLabelRole);
    QTableView grid;
    grid.setModel(&model);
    SetGridTitlesFromFields(&grid);
    EXPECT_EQ(model.headerData(0, Qt::Horizontal).toString(), S("Nr rejestracyjny"));
    EXPECT_EQ(model.headerData(1, Qt::Horizontal).toString(), S("MASA"));
    grid.setColumnWidth(0, 50);
    grid.setColumnWidth(1, 70);
    SetGridLargeFont(&grid);
    EXPECT_EQ(grid.font().pointSize(), 12);
    EXPECT_EQ(grid.horizontalHeader()->font().pointSize(), 12);
    // Each column grows by 10 pixels to make room for the larger font: 50 to 60 and 70 to 80.
    EXPECT_EQ(grid.columnWidth(0), 60);
    EXPECT_EQ(grid.columnWidth(1), 80);
}

TEST(FocusColoring, EditsTurnYellowWhileFocused)
{
    QWidget w;
    auto *layout = new QVBoxLayout(&w);
    auto *edit1 = new QLineEdit(&w);
    auto *combo = new QComboBox(&w);
    combo->setEditable(true);
    auto *button = new QPushButton(S("OK"), &w);
    layout->addWidget(edit1);
    layout->addWidget(combo);
    layout->addWidget(button);
    TFocusColorFilter *filter = InstallFocusColoring(&w);
    ASSERT_NE(filter, nullptr);
    // A second call returns the filter already there. Two filters could each save a palette, and
    // the second would save the yellow one.
    EXPECT_EQ(InstallFocusColoring(&w), filter); // once per window
    w.show();
    w.activateWindow();
    // Controls get the keyboard focus only in the active window, so every focus check below
    // depends on this.
    ASSERT_TRUE(vyktest::waitUntil([&] { return QApplication::activeWindow() == &w; }, 3000));
    // A control added after the filter is coloured too.
    auto *late = new QLineEdit(&w);
    layout->addWidget(late);
    late->show();
    // Read before the control has had the focus, as the colour to return to.
    const QColor normal = late->palette().color(QPalette::Base);
    // If the style itself used this yellow, the comparisons below would prove nothing.
    ASSERT_NE(normal, TFocusColorFilter::FocusColor());

    edit1->setFocus();
    ASSERT_TRUE(vyktest::waitUntil([&] { return edit1->hasFocus(); }, 2000));
    EXPECT_EQ(edit1->palette().color(QPalette::Base), TFocusColorFilter::FocusColor());

    combo->setFocus();
    // In an editable combo box the inner edit may be the one that holds the focus, so either
    // counts.
    ASSERT_TRUE(vyktest::waitUntil([&] { return combo->hasFocus() || combo->lineEdit()->hasFocus(); }, 2000));
    EXPECT_EQ(edit1->palette().color(QPalette::Base), normal);
    // The colour is set on the combo box itself, even when its inner edit has the focus.
    EXPECT_EQ(combo->palette().color(QPalette::Base), TFocusColorFilter::FocusColor());

    late->setFocus();
    ASSERT_TRUE(vyktest::waitUntil([&] { return late->hasFocus(); }, 2000));
    EXPECT_EQ(late->palette().color(QPalette::Base), TFocusColorFilter::FocusColor());
    EXPECT_NE(combo->palette().color(QPalette::Base), TFocusColorFilter::FocusColor());

    button->setFocus();
    ASSERT_TRUE(vyktest::waitUntil([&] { return button->hasFocus(); }, 2000));
    EXPECT_EQ(late->palette().color(QPalette::Base), normal);
    // The palette must be given back as not set, not as a copy of the normal colours. With a copy
    // the control would no longer follow later changes of the application's colours.
    EXPECT_FALSE(late->testAttribute(Qt::WA_SetPalette));

    // A control with its own colours gets exactly those back.
    QPalette own = edit1->palette();
    own.setColor(QPalette::Base, Qt::cyan);
    // Set while the button has the focus, so this is the palette to be saved when the edit gets
    // it.
    edit1->setPalette(own);
    edit1->setFocus();
    ASSERT_TRUE(vyktest::waitUntil([&] { return edit1->hasFocus(); }, 2000));
    EXPECT_EQ(edit1->palette().color(QPalette::Base), TFocusColorFilter::FocusColor());
    button->setFocus();
    ASSERT_TRUE(vyktest::waitUntil([&] { return button->hasFocus(); }, 2000));
    // Cyan, not the default: what comes back is the palette from before the focus.
    EXPECT_EQ(edit1->palette().color(QPalette::Base), QColor(Qt::cyan));
}

TEST(FocusColoring, OtherWindowsAreLeftAlone)
{
    QWidget coloured, other;
    new QLineEdit(&coloured);
    auto *otherEdit = new QLineEdit(&other);
    // The filter is meant for one window. The edit in the other window gets the focus below and
    // must keep its colour.
    InstallFocusColoring(&coloured);
    other.show();
    other.activateWindow();
    ASSERT_TRUE(vyktest::waitUntil([&] { return QApplication::activeWindow() == &other; }, 3000));
    otherEdit->setFocus();
    ASSERT_TRUE(vyktest::waitUntil([&] { return otherEdit->hasFocus(); }, 2000));
    EXPECT_NE(otherEdit->palette().color(QPalette::Base), TFocusColorFilter::FocusColor());
}
