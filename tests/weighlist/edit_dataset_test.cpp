// The stored-weighing editor's data-set copy and side panel over the sample register:
// a card's values each into its own field, the card chooser, and which weighings get
// the packaging and dirt pages.
#include "weighlist/support/WeighListFixture.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/vykResources.h"
#include "core/vykTypes.h"
#include "devices/cards/modCards.h"
#include "support/WindowDriver.h"
#include "weighing/frames/frameDirtList.h"
#include "weighing/frames/frameExt.h"
#include "weighing/sidewin/frmCustomMass.h"
#include "weighing/record/WeighingItem.h"
#include "weighlist/frmWeighListEdit.h"

// Each test sets station options or hooks, opens the edit window on one weighing of the sample
// register, and compares the window's fields with the record held in memory. The card chooser, the
// packaging window and the frame maker are hooks reached through functions that return a
// reference, so whatever a test puts there stays until TearDown takes it out again.
class WeighListEditDataSet : public WeighListDbTest
{
protected:
    void SetUp() override
    {
        WeighListDbTest::SetUp();
        insertSampleRegister();
        current.Level = 1;
        // Both side pages start switched off. A test that wants one turns its option on and then
        // opens a new window.
        opt().ElemDirtActive = false;
        opt().WorkWithCointainer = false;
        opt().MassUnitIdx = 0;
    }
    void TearDown() override
    {
        // The chooser installed by a test captures that test's locals by reference. Left in place,
        // it would refer to variables that no longer exist.
        TFormWeightListEdit::CardChooser() = savedChooser;
        // Empties both callbacks, Show and ShowWeighing, which also capture locals of the test by
        // reference.
        WeighListEditBoxWindow() = {};
        SideFrameMakers().Package = {};
        WeighListDbTest::TearDown();
    }
    std::unique_ptr<TFormWeightListEdit> open(int id)
    {
        auto w = std::make_unique<TFormWeightListEdit>(nullptr, false, &opt(), id, list.get());
        // The returned unique_ptr owns the window. With delete-on-close left on, closing it would
        // destroy the object and the pointer would then delete it a second time.
        w->setAttribute(Qt::WA_DeleteOnClose, false);
        w->show();
        return w;
    }
    // Every numbered field carries its own number, so a value that lands in a neighbour's field is
    // noticed: dictionary 7 gets id 207 and "wartość 7", info 2 gets "info 2".
    static TCardRec sampleCard()
    {
        TCardRec c;
        c.Id = 1;
        c.PlateNumber = QStringLiteral("KR777");
        c.TrailerNumber = QStringLiteral("KR7T");
        c.CustomerId = 10;
        c.CustomerCode = QStringLiteral("AG");
        c.CustomerName = QStringLiteral("Agro");
        c.CustomerAddress = QStringLiteral("Polna 1");
        c.CustomerPostCode = QStringLiteral("00-001");
        c.CustomerTaxId = QStringLiteral("123");
        // Dictionaries and infos are numbered from 1 while the arrays start at 0, hence n - 1.
        for (int n = 1; n <= TCardRec::TabCount; ++n) {
            c.TabId[size_t(n - 1)] = 200 + n;
            c.TabValue[size_t(n - 1)] = QStringLiteral("wartość %1").arg(n);
        }
        for (int n = 1; n <= TCardRec::InfoCount; ++n)
            c.Info[size_t(n - 1)] = QStringLiteral("info %1").arg(n);
        c.WasteId = 5;
        return c;
    }
    // Initialised when the fixture object is built, before SetUp and the test body, so it holds
    // the chooser that was in place before the test replaced it.
    std::function<int(QWidget *, TWeightOpt *)> savedChooser = TFormWeightListEdit::CardChooser();
};

TEST_F(WeighListEditDataSet, EveryDictionaryTakesItsOwnValue)
{
    auto w = open(7);
    TWeighingSingleItem *p = w->GetWeighingItem()->GetActivePart(0);
    ASSERT_NE(p, nullptr);
    // Only these dictionaries may take the card's value. The set has the first, the last and two
    // adjacent numbers, which would show a shift by one.
    const QList<int> inUse = {1, 7, 10, 11};
    // An old text in every dictionary tells a field that was left alone from one that was
    // overwritten or cleared.
    for (int n = 1; n <= 11; ++n) {
        p->Tab(n).TabInUse = inUse.contains(n);
        p->Tab(n).TabValue = QStringLiteral("stare %1").arg(n);
    }
    // Only info 2 is in use. The card also has a text for info 1, which must stay empty after the
    // copy.
    for (int n = 1; n <= 8; ++n) {
        p->Info(n).InfoInUse = n == 2;
        p->Info(n).InfoValue.clear();
    }
    w->CopyCardToWeighing(sampleCard());
    for (int n = 1; n <= 11; ++n) {
        SCOPED_TRACE(n);
        // For 7 this gives "wartość 7", for 8, which is not in use, "stare 8". The ids are
        // compared only for dictionaries in use, because the others keep whatever the register
        // gave them.
        const QString expected = inUse.contains(n) ? QStringLiteral("wartość %1").arg(n) : QStringLiteral("stare %1").arg(n);
        EXPECT_EQ(p->Tab(n).TabValue, expected);
        EXPECT_EQ(w->FrameTab[size_t(n - 1)]->Value, expected); // page two shows them
        if (inUse.contains(n)) {
            EXPECT_EQ(p->Tab(n).TabId, 200 + n);
        }
    }
    EXPECT_EQ(p->WasteId, 5);
    EXPECT_EQ(p->Info(2).InfoValue, QStringLiteral("info 2"));
    EXPECT_EQ(p->Info(1).InfoValue, QString());
    EXPECT_EQ(p->CustomerId, 10);
    EXPECT_EQ(p->CustomerTaxId, QStringLiteral("123"));
    EXPECT_EQ(w->EdtCarNbr->text(), QStringLiteral("KR777"));
    EXPECT_EQ(w->EdtTrailer->text(), QStringLiteral("KR7T"));
    // The plate has to reach the weighing record as well as the edit field, and the customer id
    // the window's CustomerTag as well as the part.
    EXPECT_EQ(w->GetWeighingItem()->CarNumber, QStringLiteral("KR777"));
    EXPECT_EQ(w->CustomerTag, 10);
}

TEST_F(WeighListEditDataSet, ChosenCardIsReadAndCopied)
{
    TCardRec stored = sampleCard();
    stored.Id = 0;
    stored.CardNumber = QStringLiteral("K-77");
    stored.DataSetId = QStringLiteral("Z77");
    // The test goes on with the id AddCard returns, not with the 1 that sampleCard sets.
    const int id = EnsureModuleCard()->AddCard(stored, nullptr);
    ASSERT_GT(id, 0);
    int asked = 0;
    int answer = 0;
    // Both variables are captured by reference, so changing answer later steers the next call. The
    // comma expression counts the call and then returns the answer.
    TFormWeightListEdit::CardChooser() = [&](QWidget *, TWeightOpt *) { return ++asked, answer; };
    auto w = open(7);
    const QString plate = w->EdtCarNbr->text();
    w->actAssemblyListExecute(); // nothing chosen
    EXPECT_EQ(w->EdtCarNbr->text(), plate);
    answer = 99999; // a card that is not there
    w->actAssemblyListExecute();
    EXPECT_EQ(w->EdtCarNbr->text(), plate);
    answer = id;
    // The last choice goes through the button instead of the action. The count of 3 shows that the
    // click reached the chooser exactly once.
    w->BitBtn1->click();
    EXPECT_EQ(asked, 3);
    EXPECT_EQ(w->EdtCarNbr->text(), QStringLiteral("KR777"));
    EXPECT_EQ(w->EdtTrailer->text(), QStringLiteral("KR7T"));
    EXPECT_EQ(w->GetWeighingItem()->GetActivePart(0)->CustomerId, 10);
}

TEST_F(WeighListEditDataSet, SidePanelPagesByWeighingAndStation)
{
    {
        auto w = open(7);
        // With both options off neither the frame nor the panel around it is created, so both
        // pointers stay null.
        EXPECT_EQ(w->FrameExt, nullptr);
        EXPECT_EQ(w->PnlExt, nullptr);
    }
    opt().ElemDirtActive = true;
    {
        auto w = open(7); // completed: the dirt page, bound to the part
        ASSERT_NE(w->FrameExt, nullptr);
        EXPECT_TRUE(w->FrameExt->IsPageShown(TFrameExt::PageDirtIndex));
        EXPECT_FALSE(w->FrameExt->IsPageShown(TFrameExt::PageBoxIndex));
        ASSERT_NE(w->FrameExt->DirtList(), nullptr);
        // Compares addresses: the page has to work on the very part the window edits, not on a
        // copy.
        EXPECT_EQ(w->FrameExt->DirtList()->Part(), w->GetWeighingItem()->GetActivePart(0));
        EXPECT_EQ(w->FrameExt->objectName(), QStringLiteral("FormWeightListEdit_FrameExt"));
    }
    {
        auto w = open(4); // an open first weighing has no dirt page
        EXPECT_EQ(w->FrameExt, nullptr);
    }
    // ElemDirtActive is still on here, so the missing dirt page below comes from weighing 4 being
    // open and not from the option.
    opt().WorkWithCointainer = true;
    {
        auto w = open(4);
        ASSERT_NE(w->FrameExt, nullptr);
        EXPECT_TRUE(w->FrameExt->IsPageShown(TFrameExt::PageBoxIndex));
        EXPECT_FALSE(w->FrameExt->IsPageShown(TFrameExt::PageDirtIndex));
        EXPECT_EQ(w->AkcOpak->text(), strtxt_00012);
    }
}

TEST_F(WeighListEditDataSet, PackagingWindowOverThePart)
{
    opt().WorkWithCointainer = true;
    // Supplies the packaging frame. The panel is its Qt parent and the frame is the parent of the
    // buttons, so they are deleted together with the panel.
    SideFrameMakers().Package.Make = [](QWidget *panel, TWeightOpt *) {
        auto *f = new QWidget(panel);
        new QPushButton(QStringLiteral("Nowe"), f); // the frame's other buttons do not open the window
        (new QPushButton(QStringLiteral("Opakowania"), f))->setObjectName(QStringLiteral("BtnOpak"));
        return f;
    };
    // One entry for each opening of the packaging window: the containers flag and the address of
    // the part it was given.
    std::vector<std::pair<bool, TWeighingSingleItem *>> shown;
    int refreshed = 0;
    WeighListEditBoxWindow().Show = [&](QWidget *, TWeightOpt *, bool containers, TWeighingSingleItem &part) {
        shown.emplace_back(containers, &part);
        return true;
    };
    WeighListEditBoxWindow().ShowWeighing = [&](QWidget *, TWeighingSingleItem *) { ++refreshed; };
    auto w = open(7);
    ASSERT_NE(w->FrameExt, nullptr);
    ASSERT_NE(w->FrameExt->PackageFrame(), nullptr);
    // Counting starts after the window is open, so refreshes made while it opens do not matter.
    // The click has to add exactly one, after Show has returned true.
    const int before = refreshed;
    w->FrameExt->PackageFrame()->findChild<QPushButton *>(QStringLiteral("BtnOpak"))->click();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_TRUE(shown[0].first);
    EXPECT_EQ(shown[0].second, w->GetWeighingItem()->GetActivePart(0));
    EXPECT_EQ(refreshed, before + 1);
}
