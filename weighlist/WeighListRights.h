#pragma once
// Who may do what with stored weighings, as data: one row per action with the right
// it needs (category, right type) and the user levels it is limited to. The data
// module asks it before every change it writes, so a refused action changes nothing
// whatever the window shows; the window asks the same table to enable its actions.
//
// Levels 0 (service) and 1 (administrator) hold every right; operators (2) and
// others (3) need the right itself.

#include <QString>

#include <functional>

enum class TWeighListAction {
    View,        // open the list
    Add,
    Edit,
    Delete,
    Restore,     // undo a deletion
    Book,
    Unbook,
    Merge,       // merge, pair, unlink
    EditDate,    // change a pass's date in the edit window
    EditMass,    // change a mass in the edit window
    EditNumber,  // change the weighing number in the edit window
    History,     // the list of modifications
    Report,      // the report wizard (the history-preview right)
    CashSlipAdd, // KP and KW slips of the selection
    CashSlipList,
    InvoiceAdd,  // the collective invoice
    InvoiceList,
};

struct TWeighListRightDef
{
    TWeighListAction Action;
    const char *Name;
    int Category = 0; // 0: no right asked
    int RightType = 0;
    int MinLevel = 0; // levels below are refused (never used: 0)
    int MaxLevel = 3; // levels above are refused
};

const TWeighListRightDef &WeighListRight(TWeighListAction Action);

// The answer for a user of Level; HasRight is asked only for levels 2 and above and
// only when the action needs a right (an unset HasRight refuses).
bool WeighListActionAllowed(TWeighListAction Action, int Level,
                            const std::function<bool(int Category, int RightType)> &HasRight);
