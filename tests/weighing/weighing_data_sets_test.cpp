// Data sets offered for the plate of a new vehicle in the weighing window: one data
// set is offered with a question and fills the window; several open the chooser,
// whose OK needs a selected row; a single data set linked to an open first weighing
// is not offered; each plate is searched once; without data sets nothing is asked.
#include <gtest/gtest.h>

#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include "core/vykResources.h"
#include "core/widgets/frameWeight.h"
#include "devices/cards/modCards.h"
#include "weighing/support/DataSetWindowFixture.h"
#include "weighing/sidewin/frmCustomMass.h"
#include "weighing/window/frmDoubleWeight.h"

using namespace weighwin;

namespace {

class DataSets : public DataSetWindowTest
{
protected:
    // Types the plate, accepts it and then keeps the event loop running for the search timer's
    // interval plus 200 ms, so the delayed search and whatever it opens are over when this
    // returns. Anything that answers a window has to be set up before the call.
    void accept(const QString &plate)
    {
        window->EdtCarNbr->setText(plate);
        window->AcceptVehicleNumber();
        QTest::qWait(window->TimerSearchAssembly->interval() + 200);
    }
    QString info() const { return window->InfoFrames[0]->Edt->text(); }
};

TEST_F(DataSets, OneDataSetIsOfferedAndFillsTheWindow)
{
    const int id = addCard(QStringLiteral("501"), QStringLiteral("GD 500"), QStringLiteral("PALETY"));
    make();
    accept(QStringLiteral("GD 500"));
    ASSERT_EQ(questions.size(), 1);
    EXPECT_EQ(questions[0], FormatText(strtxtAskIfAssembly, {QStringLiteral("GD 500")}));
    EXPECT_EQ(info(), QStringLiteral("PALETY"));
    // The test passes neither the trailer nor the declared mass to addCard; card 501 is expected
    // to bring TR 501 and 24000 by itself.
    EXPECT_EQ(window->EdtTrailer->text(), QStringLiteral("TR 501"));
    EXPECT_DOUBLE_EQ(window->seDeclMass->value(), 24000);
    EXPECT_EQ(window->Controller().Record().CardId, id);
    // The same plate again: not searched twice.
    questions.clear();
    // The list of questions was emptied first, so one found after this full wait could only come
    // from the second acceptance.
    window->AcceptVehicleNumber();
    QTest::qWait(window->TimerSearchAssembly->interval() + 200);
    EXPECT_TRUE(questions.isEmpty());
}

TEST_F(DataSets, NoAnswerLeavesTheWindowAsItWas)
{
    addCard(QStringLiteral("501"), QStringLiteral("GD 500"), QStringLiteral("PALETY"));
    answer = false;
    make();
    accept(QStringLiteral("GD 500"));
    // The question must still have been asked once: that shows the empty field comes from the
    // refusal and not from a search that found nothing.
    EXPECT_EQ(questions.size(), 1);
    EXPECT_TRUE(info().isEmpty());
    EXPECT_EQ(window->Controller().Record().CardId, 0);
}

TEST_F(DataSets, SeveralDataSetsOpenTheChooser)
{
    addCard(QStringLiteral("601"), QStringLiteral("GD 600"), QStringLiteral("PIERWSZY"));
    const int second = addCard(QStringLiteral("602"), QStringLiteral("GD 600"), QStringLiteral("DRUGI"));
    make();
    // Starts as true, and rows as 0, so the checks at the end fail if the chooser never opens.
    bool okWithoutRow = true;
    int rows = 0;
    // Set up before accept, because the chooser comes up and is worked during the wait in there.
    OnNextModal<TFormCmbAssembly>([&](TFormCmbAssembly *f) {
        rows = f->lvAssembly->topLevelItemCount();
        f->lvAssembly->clearSelection();
        // Clearing the selection leaves the tree's current item in place, so that is removed
        // separately.
        f->lvAssembly->setCurrentItem(nullptr);
        f->AkcOkExecute(); // no row: nothing
        okWithoutRow = !f->isVisible();
        QTreeWidgetItem *it = nullptr;
        // The row is looked up by its card number, so the order of the list does not matter.
        for (int i = 0; i < rows; ++i)
            if (f->lvAssembly->topLevelItem(i)->text(0) == QStringLiteral("602"))
                it = f->lvAssembly->topLevelItem(i);
        ASSERT_NE(it, nullptr);
        f->lvAssembly->setCurrentItem(it);
        f->AkcOkExecute();
    });
    accept(QStringLiteral("GD 600"));
    EXPECT_EQ(rows, 2);
    EXPECT_FALSE(okWithoutRow);
    EXPECT_TRUE(questions.isEmpty());
    EXPECT_EQ(info(), QStringLiteral("DRUGI"));
    EXPECT_EQ(window->Controller().Record().CardId, second);
}

TEST_F(DataSets, WithoutDataSetsNothingIsAsked)
{
    // A card does exist for this plate, so the silence comes from the switched-off option.
    addCard(QStringLiteral("801"), QStringLiteral("GD 800"), QStringLiteral("BEZ ZESTAWOW"));
    opt().Assembly = false;
    make();
    accept(QStringLiteral("GD 800"));
    EXPECT_TRUE(questions.isEmpty());
    EXPECT_TRUE(info().isEmpty());
}

TEST_F(DataSets, ADataSetOfAnOpenFirstWeighingLoadsThatWeighing)
{
    // The first weighing is stored through the fixture's controller before the window exists; its
    // id then links the card.
    entry(QStringLiteral("GD 900"), ModeFirst);
    ctl->DoMeasure(RequestScale);
    ASSERT_TRUE(confirm(30000));
    const int first = scalarInt(QStringLiteral("select max(ID) from WAZENIA"));
    make();
    TCardRec card;
    card.Id = addCard(QStringLiteral("901"), QStringLiteral("GD 900"), QStringLiteral("Z DANYCH"));
    card.PlateNumber = QStringLiteral("GD 900");
    card.Info[0] = QStringLiteral("Z DANYCH");
    card.TransitId = first;
    // Applied directly, without the search or its question.
    window->ApplyDataSet(card, true);
    EXPECT_EQ(window->Controller().LoadedFirstId, first);
    EXPECT_EQ(window->PnlWeightIn->text(), opt().FormatMass(-1, 30000));
    // Without the stored weighing only the fields are filled.
    window->ApplyDataSet(card, false);
    // The id loaded by the previous call must be gone, not left over.
    EXPECT_EQ(window->Controller().LoadedFirstId, 0);
    EXPECT_EQ(info(), QStringLiteral("Z DANYCH"));
    EXPECT_EQ(window->EdtCarNbr->text(), QStringLiteral("GD 900"));
}

} // namespace
