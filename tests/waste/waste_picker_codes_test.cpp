// Waste codes where a new user meets them, over a real station database: a transfer
// card's waste picker offers only the products that carry a catalogue waste code and
// takes that code (a product's own code such as "GRUZ1" is no waste code), and the
// waste classification window does not list the used-equipment categories among the
// waste codes.
#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QPushButton>
#include <QTableView>
#include <QTreeWidget>

#include "dictionaries/modTabOne.h"
#include "dictionaries/windows/frmTabGrid.h"
#include "shell/vykWeightClasses.h"
#include "waste/frmWasteList.h"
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

TEST_F(WasteCodes, TheClassificationWindowListsNoUsedEquipmentCategories)
{
    ASSERT_GT(scalar(QStringLiteral("select count(*) from ODPADY where ZUZYTY_SPRZET = 1")).toInt(), 0);
    TFormWasteList form(nullptr, &opt());
    form.AkcReloadExecute();
    QStringList codes;
    std::function<void(QTreeWidgetItem *)> walk = [&](QTreeWidgetItem *n) {
        codes << n->text(0);
        for (int i = 0; i < n->childCount(); ++i)
            walk(n->child(i));
    };
    for (QTreeWidget *tree : {form.GridList, form.TreeList}) {
        codes.clear();
        for (int i = 0; i < tree->topLevelItemCount(); ++i)
            walk(tree->topLevelItem(i));
        EXPECT_TRUE(codes.contains(QStringLiteral("15 01 01"))) << tree->objectName().toStdString();
        for (const char *category : {"1", "1.1", "2", "2.1", "3"})
            EXPECT_FALSE(codes.contains(QString::fromLatin1(category))) << category << " in "
                                                                          << tree->objectName().toStdString();
    }
}
