// The fee-rate list and the statement-document register as an operator uses them,
// offscreen over a real station database: a rate added in its editor (an empty
// product refused), chosen for a waste line with its rate after hydration, deleted
// after the question; a document added without an end date, found by its text and
// chosen into a permit slot that keeps its kind.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDateEdit>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QToolBar>

#include "core/widgets/FormStorage.h"
#include "core/widgets/frmWizard.h"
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
    // One rate list at a time, as the program opens them (they share the module's list).
    auto list = std::make_unique<TFormEnvPriceList>(nullptr, nullptr, &opt());
    EXPECT_TRUE(list->btnOk->isHidden()); // browsing: nothing to choose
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
    Trigger(list.get(), "actItemAdd");
    ASSERT_EQ(boxes.Texts.size(), 1);
    EXPECT_EQ(list->gridList->model()->rowCount(), 1);
    list.reset();

    // Chosen for a waste line: code, name, product and the rate after hydration.
    TWasteSprStoredProd line;
    TFormWasteSprProdLine editor(nullptr, line, &opt());
    OnNextModal<TFormEnvPriceList>([](TFormEnvPriceList *l) {
        l->gridList->selectRow(0);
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

    list = std::make_unique<TFormEnvPriceList>(nullptr, nullptr, &opt());
    list->gridList->selectRow(0);
    Trigger(list.get(), "actItemDel");
    EXPECT_EQ(list->gridList->model()->rowCount(), 0);
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from ODPADY_STAWKI where USUNIETY = 1")), QStringLiteral("1"));
    // The empty list: editing and deleting ask for a rate.
    boxes.Texts.clear();
    Trigger(list.get(), "actItemEdit");
    Trigger(list.get(), "actItemDel");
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
        ASSERT_EQ(l->gridDok->model()->rowCount(), 1);
        found = l->gridDok->model()->index(0, 0).data().toString();
        l->gridDok->selectRow(0);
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

// Both lists export their grid's rows through the export wizard ("Eksport", "Eksport
// listy"), the grid held meanwhile, and keep their columns' order and widths.
TEST_F(EnvFeeLists, BothListsExportThroughTheWizardAndKeepTheirColumns)
{
    exec(QStringLiteral("delete from ODPADY_STAWKI"));
    const int product = AddWasteProduct(QStringLiteral("19 08 02"), QStringLiteral("Zawartość piaskowników"));
    TWasteEnvPrice rate;
    rate.ProductId = product;
    rate.ProductCode = QStringLiteral("19 08 02");
    rate.Year = 2024;
    rate.RateWithoutHydration = 30_d;
    rate.RateAfterHydration = 25.5_d;
    ASSERT_GT(waste->SaveEnvPrice(rate, false), 0);
    TWasteSprStoredDok doc;
    doc.DocText = QStringLiteral("Decyzja nr 7");
    doc.DateFrom = QDate(2023, 1, 2);
    ASSERT_GT(waste->SaveSprDok(doc), 0);

    const auto exported = [](QWidget *list, const char *action, QTableView *grid) {
        auto *a = list->findChild<QAction *>(QLatin1String(action));
        EXPECT_NE(a, nullptr) << action;
        if (!a)
            return QStringList();
        EXPECT_EQ(a->text(), QStringLiteral("Eksport"));
        EXPECT_EQ(a->toolTip(), QStringLiteral("Eksport listy"));
        QStringList fields;
        vyktest::OnNextModal<TFormWizard>([&](TFormWizard *w) {
            EXPECT_FALSE(grid->isEnabled());
            EXPECT_EQ(w->DataSet, grid->model());
            for (const TFormWizard::TFieldInfo &f : w->FieldInfos)
                fields << f.DisplayName;
            w->reject();
        });
        a->trigger();
        EXPECT_TRUE(grid->isEnabled());
        return fields;
    };
    {
        TFormEnvPriceList list(nullptr, nullptr, &opt());
        EXPECT_EQ(exported(&list, "actListExport", list.gridList),
                  (QStringList{"Rok", "Kod", "Nazwa", "Stawka bez uwodnienia", "Stawka po uwodnieniu"}));
    }
    {
        TWasteSprStoredDok chosen;
        TFormWasteSprDokList list(nullptr, chosen, &opt());
        EXPECT_EQ(exported(&list, "actDokExport", list.gridDok), (QStringList{"Opis", "Data od", "Data do"}));
    }

    // The columns: a width and an order changed, kept for the next opening.
    const auto keeps = [](const char *file, auto make, auto grid) {
        QFile::remove(TFormStorage::PositionFolder() + QLatin1Char('/') + QLatin1String(file));
        {
            auto w = make();
            w->show();
            EXPECT_TRUE(QTest::qWaitForWindowExposed(w.get()));
            grid(w.get())->setColumnWidth(1, 222);
            grid(w.get())->horizontalHeader()->moveSection(2, 0);
            w->close();
        }
        auto again = make();
        again->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(again.get()));
        QHeaderView *h = grid(again.get())->horizontalHeader();
        EXPECT_EQ(h->visualIndex(2), 0) << file;
        EXPECT_EQ(grid(again.get())->columnWidth(1), 222) << file;
        again->close();
    };
    keeps(
        "env_price_list.ini", [&] { return std::make_unique<TFormEnvPriceList>(nullptr, nullptr, &opt()); },
        [](TFormEnvPriceList *w) { return w->gridList; });
    TWasteSprStoredDok chosen;
    keeps(
        "spr_dok_list.ini", [&] { return std::make_unique<TFormWasteSprDokList>(nullptr, chosen, &opt()); },
        [](TFormWasteSprDokList *w) { return w->gridDok; });
}
