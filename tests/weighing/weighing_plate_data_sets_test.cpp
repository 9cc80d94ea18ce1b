// Data sets in the weighing window's plate drop-down: in the first and single modes
// with data sets on, the list holds the data sets whose plate or trailer holds the
// typed text (not the vehicles in transit), and the row taken fills a new weighing
// from its data set. The second mode still lists the vehicles in transit.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>

#include <algorithm>
#include <QTest>
#include <QTimer>

#include "core/widgets/frameWeight.h"
#include "devices/cards/modCards.h"
#include "weighing/support/DataSetWindowFixture.h"
#include "weighing/window/PlateDropDown.h"
#include "weighing/window/frmDoubleWeight.h"

using namespace weighwin;

namespace {

class PlateDataSets : public DataSetWindowTest
{
protected:
    void SetUp() override
    {
        DataSetWindowTest::SetUp();
        entry(QStringLiteral("GD 900"), ModeFirst); // a vehicle in transit with a plate like the sets'
        ctl->DoMeasure(RequestScale);
        EXPECT_TRUE(confirm(30000));
        make();
    }
    void type(const QString &text)
    {
        QTest::keyClicks(window->EdtCarNbr, text);
        QTest::qWait(window->TmrCarNbr->interval() + 150);
    }
};

TEST_F(PlateDataSets, FirstAndSingleModesListTheDataSetsOfThePlate)
{
    const int a = addCard(QStringLiteral("901"), QStringLiteral("GD 901"), QStringLiteral("PIERWSZY"));
    const int b = addCard(QStringLiteral("902"), QStringLiteral("GD 902"), QStringLiteral("DRUGI"));
    addCard(QStringLiteral("903"), QStringLiteral("KR 1"), QStringLiteral("INNY"));
    for (int mode : {ModeFirst, ModeSingle}) {
        window->EdtCarNbr->clear();
        window->SetWeighingMode(mode, false);
        type(QStringLiteral("GD 90"));
        ASSERT_TRUE(window->PlateDropDown && window->PlateDropDown->isVisible()) << mode;
        // The two data sets only: neither the other plate nor the vehicle in transit.
        EXPECT_EQ(window->PlateDropDown->RowCount(), 2) << mode;
        EXPECT_EQ(scalar(QStringLiteral("select list(ID_KARTY, ',') from (select ID_KARTY from "
                                        "PR_LISTA_TRANZYT('GD 90', 1) order by ID_KARTY)")),
                  QStringLiteral("%1,%2").arg(a).arg(b));
        window->PlateDropDown->hide();
    }
    // A trailer number finds its data set too.
    window->EdtCarNbr->clear();
    window->SetWeighingMode(ModeFirst, false);
    type(QStringLiteral("TR 903"));
    ASSERT_TRUE(window->PlateDropDown->isVisible());
    EXPECT_EQ(window->PlateDropDown->RowCount(), 1);
}

TEST_F(PlateDataSets, TheSecondModeStillListsTheVehiclesInTransit)
{
    addCard(QStringLiteral("901"), QStringLiteral("GD 901"), QStringLiteral("PIERWSZY"));
    window->SetWeighingMode(ModeSecond, false);
    type(QStringLiteral("GD 90"));
    ASSERT_TRUE(window->PlateDropDown->isVisible());
    ASSERT_EQ(window->PlateDropDown->RowCount(), 1);
    window->PlateDropDown->Next();
    EXPECT_EQ(window->PlateDropDown->CurrentRow().Plate, QStringLiteral("GD 900"));
    EXPECT_GT(window->PlateDropDown->CurrentRow().WeighingId, 0);
}

TEST_F(PlateDataSets, TheDataSetTakenFillsANewWeighing)
{
    addCard(QStringLiteral("901"), QStringLiteral("GD 901"), QStringLiteral("PIERWSZY"));
    const int b = addCard(QStringLiteral("902"), QStringLiteral("GD 902"), QStringLiteral("DRUGI"));
    // Its first assigned product replaces the data set's own.
    exec(QStringLiteral("insert into TAB_1 (ID, KOD, WARTOSC) values (7701, 'OWS', 'Owies')"));
    ASSERT_GT(ModuleCard->SaveCardProduct(0, b, 7701, 0, 0, 0), 0);
    for (int mode : {ModeFirst, ModeSingle}) {
        window->ClearData(true, false);
        window->SetWeighingMode(mode, false);
        type(QStringLiteral("GD 90"));
        ASSERT_TRUE(window->PlateDropDown->isVisible()) << mode;
        ASSERT_EQ(window->PlateDropDown->RowCount(), 2) << mode;
        // The operator moves to the set (Enter without a move takes only an exact plate).
        QTest::keyClick(window->EdtCarNbr, Qt::Key_Down);
        if (window->PlateDropDown->CurrentRow().CardId != b)
            QTest::keyClick(window->EdtCarNbr, Qt::Key_Up);
        ASSERT_EQ(window->PlateDropDown->CurrentRow().CardId, b) << mode;
        QTest::keyClick(window->EdtCarNbr, Qt::Key_Return);
        EXPECT_FALSE(window->PlateDropDown->isVisible()) << mode;
        EXPECT_EQ(window->EdtCarNbr->text(), QStringLiteral("GD 902")) << mode;
        EXPECT_EQ(window->EdtTrailer->text(), QStringLiteral("TR 902")) << mode;
        EXPECT_EQ(window->InfoFrames[0]->Edt->text(), QStringLiteral("DRUGI")) << mode;
        ASSERT_TRUE(window->TabFrames[0]) << mode;
        EXPECT_EQ(window->TabFrames[0]->SelectedId, 7701) << mode;
        EXPECT_EQ(window->Controller().Record().CardId, b) << mode;
        // A new weighing: the vehicle in transit is not taken.
        EXPECT_EQ(window->Controller().LoadedFirstId, 0) << mode;
        EXPECT_NE(window->WeighingMode(), ModeSecond) << mode;
        // The set's plate is not offered again after the fill.
        QTest::qWait(window->TimerSearchAssembly->interval() + 150);
        EXPECT_FALSE(QApplication::activeModalWidget()) << mode;
    }
}

} // namespace
