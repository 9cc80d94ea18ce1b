/*
 * Looks an action up in a constant table and decides from its row whether a user of a given level
 * may perform it. The level range is tested first, then levels 0 and 1 or a row with category 0
 * pass, and what remains is put to the caller's HasRight.
 */
#include "weighlist/WeighListRights.h"

namespace {

using A = TWeighListAction;

const TWeighListRightDef RightTable[] = {
    {A::View, "View", 14, 7},
    {A::Add, "Add", 14, 1},
    {A::Edit, "Edit", 14, 2},
    {A::Delete, "Delete", 14, 3},
    // Only service users and administrators see deleted weighings and bring them back.
    {A::Restore, "Restore", 14, 2, 0, 1},
    {A::Book, "Book", 0, 0},
    // Cancelling a booking is the administrator's alone.
    {A::Unbook, "Unbook", 0, 0, 1, 1},
    {A::Merge, "Merge", 14, 2},
    {A::EditDate, "EditDate", 14, 6},
    {A::EditMass, "EditMass", 14, 11},
    {A::EditNumber, "EditNumber", 14, 12},
    {A::History, "History", 14, 10},
    {A::Report, "Report", 14, 7},
    {A::CashSlipAdd, "CashSlipAdd", 20, 1},
    {A::CashSlipList, "CashSlipList", 20, 7},
    {A::InvoiceAdd, "InvoiceAdd", 21, 1},
    {A::InvoiceList, "InvoiceList", 21, 7},
};

} // namespace

const TWeighListRightDef &WeighListRight(TWeighListAction Action)
{
    for (const TWeighListRightDef &d : RightTable)
        if (d.Action == Action)
            return d;
    return RightTable[0];
}

bool WeighListActionAllowed(TWeighListAction Action, int Level,
                            const std::function<bool(int Category, int RightType)> &HasRight)
{
    const TWeighListRightDef &d = WeighListRight(Action);
    // The range binds levels 0 and 1 too, so it must come before their shortcut: Unbook runs from
    // 1 to 1, and level 0 is refused here.
    if (Level < d.MinLevel || Level > d.MaxLevel)
        return false;
    if (Level <= 1 || d.Category == 0)
        return true;
    return HasRight && HasRight(d.Category, d.RightType);
}
