// The fee-rate list and the statement-document register as an operator uses them,
// offscreen over a real station database: a rate added in its editor (an empty
// product refused), chosen for a waste line with its rate after hydration, deleted
// after the question; a document added without an end date, found by its text and
// chosen into a permit slot that keeps its kind.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolBar>

#include "support/WindowDriver.h"
#include "waste/WastePickers.h"
#include "waste/frmEnvPriceList.h"
#include "waste/frmStoredSpr.h"
#include "waste/frmWasteSprDokList.h"
#include "waste/modWaste.h"
#include "waste/support/EnvFeeFixture.h"

using namespace DecimalLiterals;
using vyktest::OnNextModal;

namespace {

class EnvFeeLists : public EnvFeeDbTest
{
protected:
    static void Trigger(QWidget *w, const char *action)
    {
        auto *a = w->findChild<QAction *>(QLatin1String(action));
        ASSERT_NE(a, nullptr) << action;
        a->trigger();
    }
};

} // namespace

TEST_F(EnvFeeLists, ARateIsAddedChosenForAWasteLineAndDeleted)
{
    exec(QStringLiteral("delete from ODPADY_STAWKI"));
    const int product = AddWasteProduct(QStringLiteral("19 08 01"), QStringLiteral("Skratki"));
    auto savedPicker = WastePickers().TableItem;
    WastePickers().TableItem = [product](QWidget *, TSimpleItem &i, int table, TWeightOpt *) {
        EXPECT_EQ(table, 1);
        i.Id = product;
        i.Name = QStringLiteral("Skratki");
        i.Code = QStringLiteral("19 08 01");
        return true;
    };
    TFormEnvPriceList list(nullptr, nullptr, &opt());
    EXPECT_TRUE(list.btnOk->isHidden()); // browsing: nothing to choose
    vyktest::TBoxAnswer boxes(QMessageBox::Yes);
    OnNextModal<TFormEnvPriceLine>([](TFormEnvPriceLine *e) {
        e->btnOk->click(); // no product yet: refused with a warning, the editor stays
        EXPECT_TRUE(e->isVisible());
        e->BitBtn1->click();
        e->seYear->setValue(2024);
        e->sePrice1->SetDecimalValue(30_d);
        e->sePrice2->SetDecimalValue(25.5_d);
        e->btnOk->click();
    });
    Trigger(&list, "actItemAdd");
    ASSERT_EQ(boxes.Texts.size(), 1);
    EXPECT_EQ(list.gridList->topLevelItemCount(), 1);

    // Chosen for a waste line: code, name, product and the rate after hydration.
    TWasteSprStoredProd line;
    TFormWasteSprProdLine editor(nullptr, line, &opt());
    OnNextModal<TFormEnvPriceList>([](TFormEnvPriceList *l) {
        l->gridList->setCurrentItem(l->gridList->topLevelItem(0));
        l->gridList->topLevelItem(0)->setSelected(true);
        l->btnOk->click();
    });
    editor.BitBtn1->click();
    EXPECT_EQ(editor.edtProductCode->text(), QStringLiteral("19 08 01"));
    EXPECT_EQ(editor.edtProductName->property("Tag").toInt(), product);
    EXPECT_EQ(editor.sePriceOne->DecimalValue(), 25.5_d);
    editor.seMass->SetDecimalValue(1.5_d);
    editor.btnOk->click();
    EXPECT_EQ(line.Mass, 1500_d);
    EXPECT_EQ(line.UnitFee, 25.5_d);
    EXPECT_EQ(line.GetFee(), 38.25_d);

    list.gridList->setCurrentItem(list.gridList->topLevelItem(0));
    list.gridList->topLevelItem(0)->setSelected(true);
    Trigger(&list, "actItemDel");
    EXPECT_EQ(list.gridList->topLevelItemCount(), 0);
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from ODPADY_STAWKI where USUNIETY = 1")), QStringLiteral("1"));
    // The empty list: editing and deleting ask for a rate.
    boxes.Texts.clear();
    Trigger(&list, "actItemEdit");
    Trigger(&list, "actItemDel");
    EXPECT_EQ(boxes.Texts, QStringList(2, QStringLiteral("Wybierz stawkę na liście.")));
    WastePickers().TableItem = savedPicker;
}

TEST_F(EnvFeeLists, ADocumentIsAddedFoundAndChosenForAPermit)
{
    TWasteSprStoredDok permit;
    permit.DocType = 2;
    vyktest::TBoxAnswer boxes;
    QString found;
    OnNextModal<TFormWasteSprDokList>([&](TFormWasteSprDokList *l) {
        OnNextModal<TFormWasteSprDokLine>([](TFormWasteSprDokLine *e) {
            e->btnOk->click(); // no description: "Wpisz opis!"
            e->memoDesc->setPlainText(QStringLiteral("  Zezwolenie na zbieranie odpadów nr 44  "));
            e->dtpDateFrom->setDate(QDate(2022, 4, 5));
            EXPECT_FALSE(e->chbDateTo->isChecked());
            e->btnOk->click();
        });
        Trigger(l, "actDokAdd");
        l->edtText->setText(QStringLiteral("zbieranie"));
        l->findChild<QPushButton *>(QStringLiteral("BtnFind"))->click();
        ASSERT_EQ(l->gridDok->topLevelItemCount(), 1);
        found = l->gridDok->topLevelItem(0)->text(0);
        l->gridDok->setCurrentItem(l->gridDok->topLevelItem(0));
        l->gridDok->topLevelItem(0)->setSelected(true);
        l->btnOk->click();
    });
    ASSERT_TRUE(ChooseSprDocument(nullptr, permit, &opt()));
    EXPECT_EQ(boxes.Texts, QStringList{QStringLiteral("Wpisz opis!")});
    EXPECT_EQ(found, QStringLiteral("Zezwolenie na zbieranie odpadów nr 44"));
    EXPECT_EQ(permit.DocType, 2);
    EXPECT_GT(permit.DocId, 0);
    EXPECT_EQ(permit.DateFrom, QDate(2022, 4, 5));
    EXPECT_FALSE(permit.DateTo.isValid());
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from SPR_DOKUMENTY where DATA_DO is null")), QStringLiteral("1"));
}
