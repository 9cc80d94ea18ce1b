// The waste classification window over a real station database: the levels of the
// entries, moving codes into the products (hazardous codes with "*" when asked, groups
// and subgroups never), removing products (a used one stays, told once), and the
// hand-made sub-waste codes added, renamed and deleted (refused while weighed).
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabBar>
#include <QTest>
#include <QTreeWidget>

#include "core/vykConst.h"
#include "core/vykResources.h"
#include "core/widgets/frmProgress.h"
#include "support/WindowDriver.h"
#include "waste/frmWasteList.h"
#include "waste/support/WasteFixture.h"

namespace {

// Drives the window by calling its actions directly and then compares the trees, the message texts
// and the database. The database outlives a single test, so each one starts by clearing what the
// others may have left.
class WasteCatalogue : public WasteDbTest
{
protected:
    void SetUp() override
    {
        WasteDbTest::SetUp();
        exec(QStringLiteral("delete from WAZENIA"));
        exec(QStringLiteral("delete from ODPADY where RECZNY = 1"));
        // Products are only flagged as deleted, so rows with the same code can pile up over the
        // tests. Lookups by code therefore have to filter on USUNIETY.
        exec(QStringLiteral("update TAB_1 set USUNIETY = 1 where ID_ODPADU is not null"));
        // The customer is static and SetUp does not remove it, so one row serves all the tests of
        // the program.
        if (customer == 0)
            customer = AddCustomer(QStringLiteral("K"), QStringLiteral("Klient"));
        // The window is made after the clean-up and the module's creation, so that its first load
        // already shows the cleared state.
        form = std::make_unique<TFormWasteList>(nullptr, &opt());
        form->AkcReloadExecute();
    }
    void TearDown() override
    {
        // The window goes before the base class deletes the waste module it was working with.
        form.reset();
        WasteDbTest::TearDown();
    }
    static QTreeWidgetItem *Node(QTreeWidget *tree, const QString &code)
    {
        // The whole text of column 0 must match, at any depth: "15 01" finds the subgroup and not
        // "15 01 04". The result is null when there is no such code.
        const auto found = tree->findItems(code, Qt::MatchExactly | Qt::MatchRecursive, 0);
        return found.isEmpty() ? nullptr : found.first();
    }
    QStringList Products() const
    {
        QStringList codes;
        for (int i = 0; i < form->TreeProduct->topLevelItemCount(); ++i)
            codes << form->TreeProduct->topLevelItem(i)->text(0);
        // Sorted so that the expected lists do not depend on the order in which the window shows
        // the products.
        codes.sort();
        return codes;
    }
    void Select(QTreeWidget *tree, const QStringList &codes)
    {
        tree->clearSelection();
        for (const QString &c : codes) {
            QTreeWidgetItem *n = Node(tree, c);
            // A missing code ends only this helper, not the test that called it; the codes before
            // it stay selected.
            ASSERT_NE(n, nullptr) << c.toStdString();
            n->setSelected(true);
        }
    }
    int ProductOf(const QString &code)
    {
        return scalar(QStringLiteral("select first 1 ID from TAB_1 where KOD = '%1' and USUNIETY = 0").arg(code)).toInt();
    }
    std::unique_ptr<TFormWasteList> form;
    static inline int customer = 0;
};

} // namespace

TEST(WasteItemLevels, ByParentCodeAndUsedEquipment)
{
    // The same depth of code gives different levels: "15 01" under parent 15 is level 1, while "16
    // 02" with the equipment flag is level 2. A trailing letter makes "15 01 04 A" level 3, but
    // "16 02 13 A" with the flag stays at 2.
    struct Case
    {
        int parent;
        bool equipment;
        const char *code;
        int level;
    } cases[] = {
        {0, false, "15", 0},          {0, true, "16", 0},        {15, false, "15 01", 1},
        {21, false, "15 01 04", 2},   {25, false, "15 01 04 A", 3}, {16, true, "16 02", 2},
        {16, true, "16 02 13 A", 2},
    };
    for (const Case &c : cases)
        EXPECT_EQ(WasteItemLevel(c.parent, c.equipment, QString::fromLatin1(c.code)), c.level) << c.code;
}

TEST_F(WasteCatalogue, MovesCodesIntoTheProductsAndRemovesUnusedOnes)
{
    ASSERT_NE(Node(form->GridList, QStringLiteral("15 01 10")), nullptr);
    EXPECT_EQ(Node(form->GridList, QStringLiteral("15 01 10"))->text(2), strYES_PARAM);
    EXPECT_EQ(Node(form->GridList, QStringLiteral("15 01 04"))->text(2), QString());
    // The tree holds the twenty waste groups at its top (the used-equipment categories
    // are no waste codes) and the codes below their subgroups.
    EXPECT_EQ(form->TreeList->topLevelItemCount(), 20);
    ASSERT_NE(Node(form->TreeList, QStringLiteral("15 01 04")), nullptr);
    EXPECT_EQ(Node(form->TreeList, QStringLiteral("15 01 04"))->parent()->text(0), QStringLiteral("15 01"));

    // Groups and subgroups are not moved.
    Select(form->GridList, {QStringLiteral("15"), QStringLiteral("15 01")});
    form->AkcMoveExecute();
    // Nothing is moved, yet the selection is still cleared, so the next step starts with none.
    EXPECT_EQ(form->LastMoved, 0);
    EXPECT_TRUE(form->GridList->selectedItems().isEmpty());
    EXPECT_TRUE(Products().isEmpty());

    Select(form->GridList, {QStringLiteral("15 01 10"), QStringLiteral("15 01 04")});
    form->AkcMoveExecute();
    EXPECT_EQ(form->LastMoved, 2);
    // The star box has not been touched yet, so its initial state adds the star: the hazardous "15
    // 01 10" becomes "15 01 10*", while "15 01 04" stays bare.
    EXPECT_EQ(Products(), (QStringList{QStringLiteral("15 01 04"), QStringLiteral("15 01 10*")}));
    form->chbWasteCodeWithStar->setChecked(false);
    form->TabSet->setCurrentIndex(1); // the tree view moves its own selection
    Select(form->TreeList, {QStringLiteral("15 01 11")});
    form->AkcMoveExecute();
    // With the box off "15 01 11" arrives without a star. The product moved earlier keeps its own,
    // so the setting affects only new moves.
    EXPECT_EQ(Products(), (QStringList{QStringLiteral("15 01 04"), QStringLiteral("15 01 10*"), QStringLiteral("15 01 11")}));

    // A product that a weighing uses stays; the refusal is told once.
    const int used = ProductOf(QStringLiteral("15 01 04"));
    AddWeighing(used, customer, QStringLiteral("100"), QDateTime(QDate(2024, 6, 1), QTime(8, 0)));
    // Two of the three products are now weighed, which leaves "15 01 10*" as the only one that can
    // be removed. Two refusals are needed to show that the message is not repeated for each
    // product.
    AddWeighing(ProductOf(QStringLiteral("15 01 11")), customer, QStringLiteral("50"), QDateTime(QDate(2024, 6, 1), QTime(9, 0)));
    Select(form->TreeProduct, {QStringLiteral("15 01 04"), QStringLiteral("15 01 10*"), QStringLiteral("15 01 11")});
    {
        // The block ends the life of the No answer before the Yes answer below is set up.
        vyktest::TBoxAnswer no(QMessageBox::No);
        form->AkcDelExecute();
        EXPECT_EQ(no.Texts, QStringList{strtxtDelOdpadFromProductQst});
        EXPECT_EQ(Products().size(), 3);
    }
    Select(form->TreeProduct, {QStringLiteral("15 01 04"), QStringLiteral("15 01 10*"), QStringLiteral("15 01 11")});
    vyktest::TBoxAnswer yes(QMessageBox::Yes);
    form->AkcDelExecute();
    // One question and one refusal for the whole selection, although two products were kept.
    EXPECT_EQ(yes.Texts, (QStringList{strtxtDelOdpadFromProductQst, strtxtDelRefusalWaste}));
    EXPECT_EQ(Products(), (QStringList{QStringLiteral("15 01 04"), QStringLiteral("15 01 11")}));
}

TEST_F(WasteCatalogue, SubWasteCodesAreAddedRenamedAndDeletedUnlessWeighed)
{
    form->TabSet->setCurrentIndex(1);
    // The texts of all boxes gather in this one object, so they are cleared between steps to let
    // each comparison cover its own step only.
    vyktest::TBoxAnswer boxes(QMessageBox::Yes);
    // Only a waste code takes a sub-waste.
    form->TreeList->setCurrentItem(Node(form->TreeList, QStringLiteral("15 01")));
    form->AkcWasteAddExecute();
    EXPECT_EQ(boxes.Texts, QStringList{strtxtSelectWastOnly});
    boxes.Texts.clear();

    QStringList inWindow;
    // The handler is registered before the action that opens the window, because the action does
    // not return until the window closes. It works on this test's locals by reference.
    vyktest::OnNextModal<TFormAddSubWaste>([&](TFormAddSubWaste *w) {
        inWindow << w->LblWasteCodePrefix->text() << w->EdtWasteName->text();
        w->CmbBox->setCurrentIndex(w->CmbBox->count() - 1); // "Z"
        w->EdtWasteName->setText(QStringLiteral("  Puszki aluminiowe  "));
        // The answers change while the window is open: Yes to adding another code keeps it open
        // for the second attempt, and No then meets the refresh question asked after it closes.
        boxes.SetAnswer(QMessageBox::Yes); // another one: the last letter stays
        w->AkcOkAddExecute();
        inWindow << w->CmbBox->currentText();
        w->AkcOkAddExecute(); // the same code again
        w->reject();
        boxes.SetAnswer(QMessageBox::No); // no refresh: the new node is already there
    });
    form->TreeList->setCurrentItem(Node(form->TreeList, QStringLiteral("15 01 04")));
    form->AkcWasteAddExecute();
    EXPECT_EQ(inWindow, (QStringList{QStringLiteral("15 01 04"), QStringLiteral("Opakowania z metali"), QStringLiteral("Z")}));
    // Three boxes in order: the first add asks about another code, the second is turned down
    // because "15 01 04 Z" exists, and closing leads to the refresh question.
    EXPECT_EQ(boxes.Texts, (QStringList{strtxtWasteIfAddNew, FormatText(strtxtWasteCodeExists, {QStringLiteral("15 01 04 Z")}),
                                        strtxtWasteIfRefresh}));
    QTreeWidgetItem *added = Node(form->TreeList, QStringLiteral("15 01 04 Z"));
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(TFormWasteList::ItemOf(added).Level, 3);
    // The name was typed with two spaces at either end and is stored without them.
    EXPECT_EQ(scalar(QStringLiteral("select NAZWA from ODPADY where KOD = '15 01 04 Z'")), QStringLiteral("Puszki aluminiowe"));

    // Renamed to another letter.
    boxes.Texts.clear();
    vyktest::OnNextModal<TFormAddSubWaste>([&](TFormAddSubWaste *w) {
        inWindow = {w->CmbBox->currentText(), w->EdtWasteName->text()};
        w->CmbBox->setCurrentText(QStringLiteral("Y"));
        w->EdtWasteName->setText(QStringLiteral("Puszki"));
        w->AkcOkEditExecute();
    });
    form->TreeList->setCurrentItem(added);
    form->AkcWasteEditExecute();
    EXPECT_EQ(inWindow, (QStringList{QStringLiteral("Z"), QStringLiteral("Puszki aluminiowe")}));
    // The node pointer taken before the edit is read again here, so the rename has to change that
    // node in place; rebuilding the tree would leave the pointer dangling.
    EXPECT_EQ(added->text(0), QStringLiteral("15 01 04 Y"));
    EXPECT_EQ(scalar(QStringLiteral("select NAZWA from ODPADY where KOD = '15 01 04 Y'")), QStringLiteral("Puszki"));

    // Weighed through its product: the delete is refused; once the weighing is
    // deleted it goes.
    Select(form->TreeList, {QStringLiteral("15 01 04 Y")});
    // Weighings refer to products and not to catalogue codes, so the sub-waste must become a
    // product before it can be weighed.
    form->AkcMoveExecute();
    const int weighing = AddWeighing(ProductOf(QStringLiteral("15 01 04 Y")), customer, QStringLiteral("10"),
                                     QDateTime(QDate(2024, 6, 2), QTime(8, 0)));
    boxes.Texts.clear();
    boxes.SetAnswer(QMessageBox::Yes);
    form->TreeList->setCurrentItem(Node(form->TreeList, QStringLiteral("15 01 04 Y")));
    form->AkcWasteDelExecute();
    EXPECT_EQ(boxes.Texts, (QStringList{FormatText(strtxtDelWasteQuestion, {QStringLiteral("15 01 04 Y")}),
                                        strtxtWasteErrorDuringDel1}));
    // Flagging the weighing is enough to lift the refusal, though its row stays in the table. The
    // answer is still Yes from the step before, so the second delete is confirmed.
    exec(QStringLiteral("update WAZENIA set USUNIETY = 1 where ID = %1").arg(weighing));
    form->TreeList->setCurrentItem(Node(form->TreeList, QStringLiteral("15 01 04 Y")));
    form->AkcWasteDelExecute();
    EXPECT_EQ(Node(form->TreeList, QStringLiteral("15 01 04 Y")), nullptr); // reloaded without it
    // A code of the act is not deleted by hand.
    boxes.Texts.clear();
    form->TreeList->setCurrentItem(Node(form->TreeList, QStringLiteral("15 01 04")));
    form->AkcWasteDelExecute();
    // The refusal is the only text, so the delete question is not even asked for such a code.
    EXPECT_EQ(boxes.Texts, QStringList{strtxtSelectWastOnlyDel});
}

// The long reload of both lists shows the shared progress window, which is gone
// once the lists are filled.
TEST_F(WasteCatalogue, TheReloadShowsTheProgressWindow)
{
    // Installed on the application, the filter sees the events of every window and counts the Show
    // events of the progress window. Returning false lets each event go on to its receiver.
    struct TWatch : QObject
    {
        int Shown = 0;
        bool eventFilter(QObject *o, QEvent *e) override
        {
            if (e->type() == QEvent::Show && qobject_cast<TFormProgress *>(o))
                ++Shown;
            return false;
        }
    } watch;
    qApp->installEventFilter(&watch);
    form->AkcReloadExecute();
    // Removed before the checks, so the count covers this one reload; the reload in SetUp ran
    // before the filter was installed.
    qApp->removeEventFilter(&watch);
    EXPECT_EQ(watch.Shown, 1);
    // Running the event loop for a moment lets a deferred deletion of the progress window take
    // place before its global pointer is checked.
    QTest::qWait(20);
    EXPECT_EQ(FormProgress, nullptr);
    EXPECT_NE(Node(form->TreeList, QStringLiteral("15 01 01")), nullptr);
    EXPECT_NE(Node(form->GridList, QStringLiteral("15 01 01")), nullptr);
}
