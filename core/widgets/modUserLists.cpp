// The users module's lists put into tree views (the module itself reads them
// as rows and knows no widgets).
#include "core/modUser.h"

#include <QTreeWidget>
#include <QTreeWidgetItem>

namespace {

// Appends the rows in their order and clears nothing first. The tree owns each item once it is
// added.
void addRows(QTreeWidget *ListView, const QList<TListRow> &Rows)
{
    for (const TListRow &r : Rows) {
        auto *item = new QTreeWidgetItem(r.Texts);
        item->setData(0, ListItemIdRole, r.Id);
        item->setData(0, ListItemImageRole, r.Image);
        // A row without an object leaves this role unset, so a reader finds an invalid QVariant
        // there, not a null pointer.
        if (r.Object)
            item->setData(0, ListItemObjectRole, QVariant::fromValue(r.Object));
        ListView->addTopLevelItem(item);
    }
}

} // namespace

int TModuleUser::ItemId(const QTreeWidgetItem *Item) { return Item ? Item->data(0, ListItemIdRole).toInt() : 0; }

// -1 means there is no item. An item with no image stored would read as 0, which is why addRows
// sets the role on each row.
int TModuleUser::ItemImageIndex(const QTreeWidgetItem *Item)
{
    return Item ? Item->data(0, ListItemImageRole).toInt() : -1;
}

void TModuleUser::FillUserList(QTreeWidget *ListView, int AutoLoginUserId)
{
    if (ListView)
        addRows(ListView, UserRows(AutoLoginUserId));
}

void TModuleUser::FillCompanyList(QTreeWidget *ListView)
{
    if (ListView)
        ListView->clear();
    // CompanyRows() runs after the old rows are gone, and also without a list; the other three
    // fill methods skip their rows call when ListView is null.
    const QList<TListRow> rows = CompanyRows();
    if (ListView)
        addRows(ListView, rows);
}

void TModuleUser::FillWeighingTypes(QTreeWidget *ListView, int DefaultTypeId)
{
    if (ListView)
        addRows(ListView, WeighingTypeRows(DefaultTypeId));
}

void TModuleUser::FillKpoCardTypes(QTreeWidget *ListView)
{
    if (ListView)
        addRows(ListView, KpoCardTypeRows());
}
