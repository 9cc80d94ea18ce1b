// Waste codes where a new user meets them, over a real station database: a transfer
// card's waste picker offers only the products that carry a catalogue waste code and
// takes that code (a product's own code such as "GRUZ1" is no waste code), and the
// waste classification window lists the kinds of used electrical equipment at their
// own level: they move into the products (for the electrical-equipment statement) but
// take no sub-waste and are no waste code of a card.
#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QPushButton>
#include <QTabBar>
#include <QTableView>
#include <QTreeWidget>

#include "dictionaries/modTabOne.h"
#include "dictionaries/windows/frmTabGrid.h"
#include "shell/vykWeightClasses.h"
#include "support/WindowDriver.h"
#include "waste/frmWasteList.h"
#include "waste/modWaste.h"
#include "waste/support/WasteFixture.h"

namespace {

class WasteCodes : public WasteDbTest
{
};

} // namespace

TEST_F(WasteCodes, TheCardsWastePickerOffersOnlyWasteCodesWithTheCatalogueCode)
{
    const int sand = AddProduct(QStringLiteral("PS"), QStringLiteral("Piasek"));
    const int rubble = AddWasteProduct(QStringLiteral("17 01 01"), QStringLiteral("Odpady betonu oraz gruz betonowy"));
    exec(QStringLiteral("update TAB_1 set KOD = 'GRUZ1', WARTOSC = 'Gruz z rozbiórki' where ID = %1").arg(rubble));
    const int tar = AddWasteProduct(QStringLiteral("17 03 01"), QStringLiteral("Mieszanki bitumiczne"), true);

    EnsureModuleTabOne(&opt());
    TWasteSimple waste;
    QPointer<TFormTabGrid> w = TFormTabGrid::CreateForWaste(nullptr, &opt(), &waste, opt().DictionaryTables[0].get());
    w->show();
    QList<int> ids;
    for (int r = 0; r < w->DBGrid->model()->rowCount(); ++r)
        ids << w->RowInt(QStringLiteral("ID"), r);
    EXPECT_FALSE(ids.contains(sand));
    EXPECT_FALSE(ids.contains(1)) << "the one-off product carries no waste code";
    ASSERT_TRUE(ids.contains(rubble));
    ASSERT_TRUE(ids.contains(tar));
    // A search keeps to the waste codes and finds them by the catalogue code too.
    w->SearchText = QStringLiteral("17 01");
    w->AkcReloadExecute();
    QList<int> found;
    for (int r = 0; r < w->DBGrid->model()->rowCount(); ++r)
        found << w->RowInt(QStringLiteral("ID"), r);
    EXPECT_EQ(found, QList<int>{rubble});
    w->LocateId(rubble);
    w->BtnOk->click();
    EXPECT_EQ(waste.Id, rubble);
    EXPECT_EQ(waste.Code, QStringLiteral("17 01 01"));
    EXPECT_EQ(waste.Name, QStringLiteral("Odpady betonu oraz gruz betonowy"));
    EXPECT_FALSE(waste.Hazardous);
    delete w.data();

    // The products list itself still shows the product's own code.
    QPointer<TFormTabGrid> all = TFormTabGrid::CreateForEdit(nullptr, &opt(), opt().DictionaryTables[0].get(), nullptr, false);
    all->show();
    all->LocateId(rubble);
    EXPECT_EQ(all->RowText(QStringLiteral("KOD")), QStringLiteral("GRUZ1"));
    delete all.data();
}

TEST_F(WasteCodes, TheClassificationWindowListsTheUsedEquipmentKindsWhichMoveButAreNoCardWaste)
{
    ASSERT_GT(scalar(QStringLiteral("select count(*) from ODPADY where ZUZYTY_SPRZET = 1")).toInt(), 0);
    exec(QStringLiteral("update TAB_1 set USUNIETY = 1 where ID_ODPADU is not null"));
    TFormWasteList form(nullptr, &opt());
    form.AkcReloadExecute();
    auto node = [](QTreeWidget *tree, const char *code) {
        const auto found = tree->findItems(QString::fromLatin1(code), Qt::MatchExactly | Qt::MatchRecursive, 0);
        return found.isEmpty() ? nullptr : found.first();
    };
    // A group of equipment is a group; its kinds are level 2 in both views, whatever
    // the length of their codes.
    for (QTreeWidget *tree : {form.GridList, form.TreeList}) {
        const std::string view = tree->objectName().toStdString();
        ASSERT_NE(node(tree, "15 01 01"), nullptr) << view;
        for (const char *group : {"1", "2", "3"}) {
            ASSERT_NE(node(tree, group), nullptr) << group << " in " << view;
            EXPECT_EQ(TFormWasteList::ItemOf(node(tree, group)).Level, 0) << group << " in " << view;
        }
        for (const char *kind : {"1.1", "2.1", "3.2"}) {
            ASSERT_NE(node(tree, kind), nullptr) << kind << " in " << view;
            const TWasteItem i = TFormWasteList::ItemOf(node(tree, kind));
            EXPECT_EQ(i.Level, 2) << kind << " in " << view;
            EXPECT_TRUE(i.UsedEquipment) << kind << " in " << view;
        }
    }
    ASSERT_NE(node(form.TreeList, "1.1")->parent(), nullptr);
    EXPECT_EQ(node(form.TreeList, "1.1")->parent()->text(0), QStringLiteral("1"));

    // "Dodaj odpad" on a kind does nothing: no message, no window.
    form.TabSet->setCurrentIndex(1);
    {
        vyktest::TBoxAnswer boxes(QMessageBox::Yes);
        form.TreeList->setCurrentItem(node(form.TreeList, "1.1"));
        form.AkcWasteAddExecute();
        EXPECT_TRUE(boxes.Texts.isEmpty());
        EXPECT_EQ(FormAddSubWaste, nullptr);
    }

    // The kind moves into the products; a group of equipment does not.
    form.TreeList->clearSelection();
    node(form.TreeList, "1")->setSelected(true);
    node(form.TreeList, "1.1")->setSelected(true);
    form.AkcMoveExecute();
    EXPECT_EQ(form.LastMoved, 1);
    const int fridges =
        scalar(QStringLiteral("select first 1 P.ID from TAB_1 P where P.USUNIETY = 0 and P.ID_ODPADU = "
                              "(select O.ID from ODPADY O where O.KOD = '1.1' and O.ZUZYTY_SPRZET = 1)"))
            .toInt();
    ASSERT_GT(fridges, 0);
    QStringList products;
    for (int i = 0; i < form.TreeProduct->topLevelItemCount(); ++i)
        products << form.TreeProduct->topLevelItem(i)->text(0);
    EXPECT_EQ(products, QStringList{QStringLiteral("1.1")});

    // The card's waste picker still offers waste codes only.
    const int rubble = AddWasteProduct(QStringLiteral("17 01 01"), QStringLiteral("Odpady betonu oraz gruz betonowy"));
    EnsureModuleTabOne(&opt());
    TWasteSimple picked;
    QPointer<TFormTabGrid> w = TFormTabGrid::CreateForWaste(nullptr, &opt(), &picked, opt().DictionaryTables[0].get());
    w->show();
    QList<int> ids;
    for (int r = 0; r < w->DBGrid->model()->rowCount(); ++r)
        ids << w->RowInt(QStringLiteral("ID"), r);
    EXPECT_TRUE(ids.contains(rubble));
    EXPECT_FALSE(ids.contains(fridges));
    delete w.data();
    // Nor does a weighing of the kind propose it as the waste of a card.
    const int weighing = AddWeighing(fridges, AddCustomer(QStringLiteral("SK"), QStringLiteral("Skup")),
                                     QStringLiteral("350"), QDateTime::currentDateTime());
    TWasteKPO card;
    ASSERT_EQ(waste->LoadKpoFromWeighing(card, weighing, true), 1);
    EXPECT_EQ(card.Waste.Id, 0);
    EXPECT_TRUE(card.Waste.Code.isEmpty());
}
