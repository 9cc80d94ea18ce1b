/*
 * Builds the list of weighing types for a selection box and tracks which one is chosen. LoadTypes
 * fills Entries and Items side by side, so one index serves both, and the selection methods work
 * on that index. Optional fixed entries come first, followed by the database rows.
 */
#include "weighing/record/WeighingTypes.h"

#include "core/vykDbUtils.h"
#include "core/vykResources.h"
#include "weighing/record/WeighingDbParams.h"

using namespace wdb;

void TWgtTypeList::LoadTypes(TDbTransaction *transaction, bool withAll, bool withEmpty, bool withBasicTypes,
                             bool onlyFirstTwo, int extraId, bool showNames)
{
    Entries.clear();
    Items.clear();
    SelectedIndex = -1;
    const QString empty = QStringLiteral(" - - - - - - ");
    if (withEmpty) {
        Entries.push_back({EmptyId, empty, empty, 0});
        Items << empty;
    }
    if (withAll) {
        // The size is read before the entry is added, so it equals the new entry's position: 1
        // after an empty entry, otherwise 0.
        Entries.push_back({AllId, strtxtAllWgtForReport, QString(), int(Entries.size())});
        Items << strtxtAllWgtForReport;
    }
    // The conditions are fixed texts appended in this order; the extra id is bound.
    QString sql = QStringLiteral("select id, nazwa, opis, pozycja from PR_TYPY_WAZEN_GET_ALL where (aktywny = 1) ");
    // In SQL "and" binds tighter than "or", so the basic types and the extra id bypass the active
    // test, while the restriction to 0 and 1 narrows it. The basic types win if both flags are
    // set.
    if (withBasicTypes)
        sql += QStringLiteral(" or (id in (0, 1, 2, 3, 4)) ");
    else if (onlyFirstTwo)
        sql += QStringLiteral(" and (id in (0, 1)) ");
    if (extraId > 0)
        sql += QStringLiteral(" or (id = :EXTRA_ID) ");
    RunDbOperation(transaction, false, [&] {
        TDbQuery q;
        PrepareQuery(&q, transaction, sql);
        if (extraId > 0)
            q.ParamByName(QStringLiteral("EXTRA_ID")).SetAsInteger(extraId);
        for (q.Open(); !q.Eof(); q.Next()) {
            TWgtTypes_Rec r{outInt(&q, QStringLiteral("ID")), outText(&q, QStringLiteral("NAZWA")),
                            outText(&q, QStringLiteral("OPIS")), int(Entries.size())};
            Entries.push_back(r);
            // Exactly one text is added per entry; skipping one would shift every later selection.
            Items << (showNames ? r.Name : r.Description);
        }
        q.Close();
        return true;
    });
    if (!Items.isEmpty())
        SelectedIndex = 0;
}

int TWgtTypeList::GetSelectedId() const
{
    // Without a valid selection the result is 0, which is also the id of a basic type, so callers
    // that must tell them apart should look at SelectedIndex.
    if (SelectedIndex < 0 || SelectedIndex >= int(Entries.size()))
        return 0;
    return Entries[size_t(SelectedIndex)].Id;
}

QString TWgtTypeList::GetSelectedDescription() const
{
    if (SelectedIndex < 0 || SelectedIndex >= int(Entries.size()))
        return QString();
    return Entries[size_t(SelectedIndex)].Description;
}

void TWgtTypeList::SelectById(qint16 id)
{
    for (const TWgtTypes_Rec &r : Entries)
        if (r.Id == id) {
            SelectedIndex = r.ComboIndex;
            return;
        }
}
