/*
 * Builds the half-yearly equipment statement as a tree of groups and their kinds. AddItem places
 * each incoming kind by its group id, merges it with an equal one or inserts it in order, and
 * retires a group whose last live kind was deleted. Removed entries stay in the vectors with their
 * Deleted mark, so the sums, texts and counts here skip them. Masses are added exactly and rounded
 * only as text.
 */
#include "waste/uWasteSprElectro.h"

#include <QDate>

namespace {

QString CodeAndName(const QString &Code, const QString &Name)
{
    // A code of spaces alone counts as missing, so no empty brackets are printed.
    if (Code.trimmed().isEmpty())
        return Name.trimmed();
    return (QStringLiteral("(") + Code + QStringLiteral(")  ") + Name).trimmed();
}

template <typename Mass>
TDecimal Sum(const std::vector<TWasteElectroItem> &Items, Mass mass)
{
    TDecimal s;
    for (const TWasteElectroItem &i : Items)
        if (!i.Deleted)
            s += mass(i);
    return s;
}

} // namespace

TStatementHeader &RememberedStatementHeader()
{
    static TStatementHeader header;
    return header;
}

// Rounding comes after summing: two kinds of 0.04 kg give a group total of 0.1, though each alone
// shows 0.0.
QString ElectroMassText(const TDecimal &Kg) { return Kg.Round(1).Format(1); }

QString TWasteElectroItem::GetDisplayText() const { return CodeAndName(Code, Name); }

void TWasteElectroGroupItem::SetId(int Value)
{
    // With an unchanged id the kinds are not visited, so a differing GroupId among them stays as
    // it is.
    if (Value == Id)
        return;
    Id = Value;
    for (TWasteElectroItem &i : Items)
        i.GroupId = Value;
}

QString TWasteElectroGroupItem::GetDisplayText() const { return CodeAndName(Code, Name); }

QString TWasteElectroGroupItem::GetItemsText() const
{
    QStringList lines;
    for (const TWasteElectroItem &i : Items)
        if (!i.Deleted)
            lines << i.GetDisplayText();
    return lines.join(QLatin1Char('\n'));
}

TDecimal TWasteElectroGroupItem::GetMassHouseholds() const
{
    return Sum(Items, [](const TWasteElectroItem &i) { return i.MassHouseholds; });
}
TDecimal TWasteElectroGroupItem::GetMassOther() const
{
    return Sum(Items, [](const TWasteElectroItem &i) { return i.MassOther; });
}
TDecimal TWasteElectroGroupItem::GetMassTransferred() const
{
    return Sum(Items, [](const TWasteElectroItem &i) { return i.MassTransferred; });
}
QString TWasteElectroGroupItem::GetMassHouseholdsText() const { return ElectroMassText(GetMassHouseholds()); }
QString TWasteElectroGroupItem::GetMassOtherText() const { return ElectroMassText(GetMassOther()); }
QString TWasteElectroGroupItem::GetMassTransferredText() const { return ElectroMassText(GetMassTransferred()); }

int TWasteElectroGroupItem::LiveCount() const
{
    int n = 0;
    for (const TWasteElectroItem &i : Items)
        n += i.Deleted ? 0 : 1;
    return n;
}

TWasteElectro::TWasteElectro()
{
    const QDate today = QDate::currentDate();
    Year = today.year();
    // June still gives 1, July already 2.
    HalfYear = today.month() < 7 ? 1 : 2;
}

void TWasteElectro::AddItem(const TWasteElectroItem &Item)
{
    TWasteElectroGroupItem *group = nullptr;
    // A deleted group with the same id is passed over, so a new live group may stand beside it.
    for (TWasteElectroGroupItem &g : Groups)
        if (g.Id == Item.GroupId && !g.Deleted) {
            group = &g;
            break;
        }
    if (group) {
        if (Item.Deleted) {
            // The caller must set the mark on the kind in the tree first, because LiveCount reads
            // the tree and not Item.
            if (group->LiveCount() == 0)
                group->Deleted = true;
            return;
        }
        for (TWasteElectroItem &k : group->Items)
            if (!k.Deleted && k.CatalogueId == Item.CatalogueId) {
                k.MassHouseholds += Item.MassHouseholds;
                k.MassOther += Item.MassOther;
                k.MassTransferred += Item.MassTransferred;
                return;
            }
        auto at = group->Items.begin();
        // Stops at the first live kind with a greater Order, so equal orders keep their order of
        // arrival.
        for (; at != group->Items.end(); ++at)
            if (!at->Deleted && at->Order > Item.Order)
                break;
        group->Items.insert(at, Item);
        return;
    }
    if (Item.Deleted)
        return;
    TWasteElectroGroupItem g;
    g.Code = Item.GroupCode;
    g.Name = Item.GroupName;
    g.Order = Item.GroupOrder;
    g.Items.push_back(Item);
    g.Id = Item.GroupId;
    auto at = Groups.begin();
    for (; at != Groups.end(); ++at)
        if (!at->Deleted && at->Order > Item.GroupOrder)
            break;
    Groups.insert(at, std::move(g));
}

int TWasteElectro::LiveGroupCount() const
{
    int n = 0;
    for (const TWasteElectroGroupItem &g : Groups)
        n += g.Deleted ? 0 : 1;
    return n;
}
