// The environmental-fee statement as an operator works it, offscreen over a real
// station database: a new statement from the statement list's kind, a boiler-house
// and an engine part added from the add menu and filled in their row editors, saved,
// reopened with its parts and fees, a part marked deleted, printed; and a cancelled
// part window that leaves the statement as it was.
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>

#include "station/StationAssembly.h"
#include "support/WindowDriver.h"
#include "waste/WasteStatementKinds.h"
#include "waste/frmBoilerSpr.h"
#include "waste/frmEnvPaymentSpr.h"
#include "waste/frmTransportSpr.h"
#include "waste/modWaste.h"
#include "waste/support/EnvFeeFixture.h"

using namespace DecimalLiterals;
using vyktest::OnNextModal;

namespace {

class EnvFeeWindow : public EnvFeeDbTest
{
protected:
    void SetUp() override
    {
        EnvFeeDbTest::SetUp();
        AssembleStation();
        kind = WasteStatementKind(2);
        ASSERT_NE(kind, nullptr);
    }
    // Selects the row whose data is Index (a line of a grouped list or a part).
    static void Select(QTreeWidget *list, int index)
    {
        for (QTreeWidgetItemIterator it(list); *it; ++it)
            if ((*it)->data(0, Qt::UserRole).isValid() && (*it)->data(0, Qt::UserRole).toInt() == index) {
                list->setCurrentItem(*it);
                (*it)->setSelected(true);
                return;
            }
        ADD_FAILURE() << "no row " << index;
    }
    static int Rows(QTreeWidget *list)
    {
        int n = 0;
        for (QTreeWidgetItemIterator it(list); *it; ++it)
            n += (*it)->data(0, Qt::UserRole).isValid() ? 1 : 0;
        return n;
    }
    const TWasteStatementKind *kind = nullptr;
};

} // namespace

TEST_F(EnvFeeWindow, AStatementWithBoilerAndEnginePartsIsSavedReopenedAndPrinted)
{
    QString boilerSum, engineSum;
    int listed = -1;
    OnNextModal<TFormEnvPaymentSpr>([&](TFormEnvPaymentSpr *w) {
        w->seYear->setValue(2024);
        OnNextModal<TFormBoilerSpr>([&](TFormBoilerSpr *b) {
            EXPECT_EQ(Rows(b->lvBoilerLines), 19);
            EXPECT_EQ(b->lblWastePaymentSum->text(), QStringLiteral("0.00"));
            b->edtPlaceCommunity1->setText(QStringLiteral("  Gmina Zielona "));
            Select(b->lvBoilerLines, 15);
            OnNextModal<TFormWasteSprBoilerLine>([](TFormWasteSprBoilerLine *l) {
                l->seBoilerNbr->setValue(2);
                l->seFuelUsed->SetDecimalValue(2000000_d);
                l->sePaymentOne->SetDecimalValue(1.5_d);
                l->cmbPaymentType->setCurrentIndex(1);
                l->btnOk->click();
            });
            b->SpeedButton3->click();
            boilerSum = b->lblWastePaymentSum->text();
            b->btnOk->click();
        });
        w->pmAddList->actions()[2]->trigger(); // "Dodaj - kotłownia"
        OnNextModal<TFormTransportSpr>([&](TFormTransportSpr *t) {
            EXPECT_EQ(Rows(t->lvTransportLines), 117);
            Select(t->lvTransportLines, 116);
            OnNextModal<TFormWasteSprTransportLine>([](TFormWasteSprTransportLine *l) {
                EXPECT_EQ(l->edtFuel->text(), QStringLiteral("biodiesel"));
                EXPECT_TRUE(l->MemoMotorName->toPlainText().startsWith(QStringLiteral("32. ")));
                l->seFuelUsed->SetDecimalValue(1.005_d);
                l->sePaymentOne->SetDecimalValue(1_d);
                l->btnOk->click();
            });
            t->SpeedButton3->click();
            engineSum = t->lblWastePaymentSum->text();
            t->btnOk->click();
        });
        w->pmAddList->actions()[3]->trigger(); // "Dodaj - transport"
        listed = w->lvLines->topLevelItemCount();
        w->btnOk->click();
    });
    ASSERT_TRUE(kind->Create(nullptr, &opt()));
    EXPECT_EQ(boilerSum, QStringLiteral("3.00"));
    EXPECT_EQ(engineSum, QStringLiteral("1.01"));
    EXPECT_EQ(listed, 2);
    const int id = scalar(QStringLiteral("select max(ID) from SPR_OPLATY_SROD")).toInt();
    ASSERT_GT(id, 0);

    // Reopened: its year, parts and fees; the boiler part's window cancelled changes
    // nothing; the engine part is marked deleted and the statement saved.
    QStringList captions;
    int year = 0;
    OnNextModal<TFormEnvPaymentSpr>([&](TFormEnvPaymentSpr *w) {
        year = w->seYear->value();
        for (int i = 0; i < w->lvLines->topLevelItemCount(); ++i)
            captions << w->lvLines->topLevelItem(i)->text(0);
        Select(w->lvLines, 3 * 100000);
        OnNextModal<TFormBoilerSpr>([&](TFormBoilerSpr *b) {
            boilerSum = b->lblWastePaymentSum->text();
            b->edtPlaceCommunity1->setText(QStringLiteral("cancelled"));
            b->btnCancel->click();
        });
        w->btnLineEdit->click();
        Select(w->lvLines, 4 * 100000);
        vyktest::TBoxAnswer yes(QMessageBox::Yes);
        w->btnLineDel->click();
        listed = w->lvLines->topLevelItemCount();
        w->btnOk->click();
    });
    ASSERT_TRUE(kind->Edit(nullptr, &opt(), id));
    EXPECT_EQ(year, 2024);
    EXPECT_EQ(captions, (QStringList{QStringLiteral("Kotłownia - Gmina Zielona"), QStringLiteral("Silniki spalinowe")}));
    EXPECT_EQ(boilerSum, QStringLiteral("3.00"));
    EXPECT_EQ(listed, 1);
    TWasteSprEnvPayment back;
    ASSERT_TRUE(waste->LoadEnvPaymentSpr(id, back));
    ASSERT_EQ(back.BoilerList.size(), 1u);
    EXPECT_EQ(back.BoilerList[0].Community, QStringLiteral("Gmina Zielona"));
    EXPECT_TRUE(back.TransportList.empty());
    EXPECT_EQ(back.GetTotalFee(), 3_d);

    // The statement list prints it: the summary and the boiler page, with printing offered.
    kind->Print(nullptr, &opt(), id);
    EXPECT_EQ(previews, 1);
    EXPECT_TRUE(printable);
    QString error;
    EXPECT_TRUE(kind->Delete(&opt(), id, error)) << error.toStdString();
    EXPECT_TRUE(waste->LoadEnvPaymentSpr(id, back));
    EXPECT_EQ(back.Id, 0);
}
