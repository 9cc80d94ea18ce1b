// The weighing window's plate drop-down over a station database: typing lists the
// vehicles in transit whose plate holds the text (300 ms after the last key), the
// edit's Up and Down move the row, Enter takes it and loads its first weighing; in
// the first and single modes without data sets the list never opens; Esc hides it.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include "weighing/support/WeighingWindowFixture.h"
#include "weighing/window/PlateDropDown.h"
#include "weighing/window/frmDoubleWeight.h"

using namespace weighwin;

namespace {

class PlateList : public WeighingWindowTest
{
protected:
    void SetUp() override
    {
        WeighingWindowTest::SetUp();
        DoubleWeightFrames() = TDoubleWeightFrames();
        first111 = storeFirst(QStringLiteral("PO 111"), 30000);
        first222 = storeFirst(QStringLiteral("PO 222"), 25000);
        storeFirst(QStringLiteral("KR 9"), 20000);
        exec(QStringLiteral("update WAZENIA set DATA_WJAZD = DATA_WJAZD - 1 where ID = %1").arg(first111));
        window = TFormDoubleWeight::Create(nullptr, &opt());
        window->setAttribute(Qt::WA_DeleteOnClose, false);
        ASSERT_TRUE(window->IsReady());
        window->show();
    }
    void TearDown() override
    {
        delete window;
        WeighingWindowTest::TearDown();
    }
    int storeFirst(const QString &plate, double mass)
    {
        entry(plate, ModeFirst);
        ctl->DoMeasure(RequestScale);
        EXPECT_TRUE(confirm(mass));
        return scalarInt(QStringLiteral("select max(ID) from WAZENIA"));
    }
    bool listOpen() const { return window->PlateDropDown && window->PlateDropDown->isVisible(); }
    void type(const QString &text)
    {
        QTest::keyClicks(window->EdtCarNbr, text);
        QTest::qWait(window->TmrCarNbr->interval() + 150);
    }
    int first111 = 0, first222 = 0;
    TFormDoubleWeight *window = nullptr;
};

TEST_F(PlateList, TypedTextListsTheVehiclesInTransitAndEnterLoadsTheRow)
{
    window->SetWeighingMode(ModeSecond, false);
    type(QStringLiteral("PO"));
    ASSERT_TRUE(listOpen());
    ASSERT_EQ(window->PlateDropDown->RowCount(), 2); // KR 9 does not hold the text
    EXPECT_EQ(window->PlateDropDown->CurrentRow().Plate, QStringLiteral("PO 222")); // the latest first
    QTest::keyClick(window->EdtCarNbr, Qt::Key_Down);
    EXPECT_EQ(window->PlateDropDown->CurrentRow().WeighingId, first111);
    QTest::keyClick(window->EdtCarNbr, Qt::Key_Down); // stays on the last row
    QTest::keyClick(window->EdtCarNbr, Qt::Key_Up);
    QTest::keyClick(window->EdtCarNbr, Qt::Key_Down);
    QTest::keyClick(window->EdtCarNbr, Qt::Key_Return);
    EXPECT_FALSE(listOpen());
    EXPECT_EQ(window->Controller().LoadedFirstId, first111);
    EXPECT_EQ(window->EdtCarNbr->text(), QStringLiteral("PO 111"));
    EXPECT_EQ(window->PnlWeightIn->text(), opt().FormatMass(-1, 30000));
    EXPECT_EQ(window->WeighingMode(), ModeSecond);
    // Taking the row starts no new search.
    QTest::qWait(window->TmrCarNbr->interval() + 150);
    EXPECT_FALSE(listOpen());
}

TEST_F(PlateList, ANewPlateThatOnlyPartOfAPlateInTransitHoldsLoadsNothing)
{
    // "PO 1" is a new vehicle; "PO 111" waits in transit and is listed, but Enter
    // without a move in the list takes the typed plate as it is.
    window->SetWeighingMode(ModeSecond, false);
    type(QStringLiteral("PO 1"));
    ASSERT_TRUE(listOpen());
    ASSERT_EQ(window->PlateDropDown->RowCount(), 1);
    QTest::keyClick(window->EdtCarNbr, Qt::Key_Return);
    EXPECT_FALSE(listOpen());
    EXPECT_EQ(window->Controller().LoadedFirstId, 0);
    EXPECT_EQ(window->EdtCarNbr->text(), QStringLiteral("PO 1"));
}

TEST_F(PlateList, TheListNarrowsAsTheOperatorTypes)
{
    type(QStringLiteral("PO 2"));
    ASSERT_TRUE(listOpen()); // no mode chosen yet: the transit list
    ASSERT_EQ(window->PlateDropDown->RowCount(), 1);
    EXPECT_EQ(window->PlateDropDown->CurrentRow().WeighingId, first222);
    QTest::keyClick(window->EdtCarNbr, Qt::Key_Backspace);
    QTest::keyClick(window->EdtCarNbr, Qt::Key_Backspace);
    QTest::qWait(window->TmrCarNbr->interval() + 150);
    EXPECT_EQ(window->PlateDropDown->RowCount(), 2);
}

TEST_F(PlateList, FirstAndSingleModesWithoutDataSetsOpenNoList)
{
    for (int mode : {ModeFirst, ModeSingle}) {
        window->EdtCarNbr->clear();
        window->SetWeighingMode(mode, false);
        type(QStringLiteral("PO"));
        EXPECT_FALSE(listOpen()) << mode;
        QTest::keyClick(window->EdtCarNbr, Qt::Key_Down);
        EXPECT_FALSE(listOpen()) << mode;
    }
}

TEST_F(PlateList, EscHidesTheListAndWithAnEmptyPlateForgetsTheFirstWeighing)
{
    window->SetWeighingMode(ModeSecond, false);
    type(QStringLiteral("PO 111"));
    ASSERT_TRUE(listOpen());
    QTest::keyClick(window->EdtCarNbr, Qt::Key_Return); // the exact plate
    ASSERT_EQ(window->Controller().LoadedFirstId, first111);
    // A plate typed: Esc keeps the loaded weighing.
    QTest::keyClick(window->EdtCarNbr, Qt::Key_Down);
    ASSERT_TRUE(listOpen());
    QTest::keyClick(window->EdtCarNbr, Qt::Key_Escape);
    EXPECT_FALSE(listOpen());
    EXPECT_EQ(window->Controller().LoadedFirstId, first111);
    // An empty plate: Esc forgets it.
    window->EdtCarNbr->clear();
    QTest::keyClick(window->EdtCarNbr, Qt::Key_Escape);
    EXPECT_FALSE(listOpen());
    EXPECT_EQ(window->Controller().LoadedFirstId, 0);
    // Esc inside the list empties the plate.
    type(QStringLiteral("KR"));
    ASSERT_TRUE(listOpen());
    QTest::keyClick(window->PlateDropDown->lvList, Qt::Key_Escape);
    EXPECT_FALSE(listOpen());
    EXPECT_TRUE(window->EdtCarNbr->text().isEmpty());
}

} // namespace
