#pragma once
// The pickers the waste windows open: the customer list over a party, the products
// over a waste, one dictionary table over an item or an edit, the provinces and
// communities. Each shows its window modally (one at a time) and answers whether the
// operator chose; tests put their own answers here.
#include <QString>

#include <functional>

#include "core/vykTypes.h"
#include "dictionaries/uCompanyAddress.h"

class QLineEdit;
class QWidget;
class TWeightOpt;
class TCnfTable;

struct TWastePickers
{
    std::function<bool(QWidget *Owner, TCompanyAddress &Party, TWeightOpt *Options)> Party;
    std::function<bool(QWidget *Owner, TWasteSimple &Waste, TWeightOpt *Options)> Waste;
    // Table: 1..11.
    std::function<bool(QWidget *Owner, TSimpleItem &Item, int Table, TWeightOpt *Options)> TableItem;
    std::function<bool(QWidget *Owner, TCommunity &Community, TWeightOpt *Options)> Community;
    // The name into the edit, the id into its "Tag".
    std::function<bool(QWidget *Owner, QLineEdit *Edit, TWeightOpt *Options)> CustomerEdit;
    std::function<bool(QWidget *Owner, QLineEdit *Edit, int Table, TWeightOpt *Options)> TableEdit;
};
TWastePickers &WastePickers();

// The station's configuration of dictionary table N (1..11) when it is in use; null
// otherwise.
TCnfTable *WasteTableInUse(TWeightOpt *Options, int Table);

// A party edit of a filter (the name into the edit, the id into its "Tag"): the
// dictionary table Table when the station uses it (transporters, destination places),
// else the customer list. True when the operator chose.
bool ChooseWastePartyEdit(QWidget *Owner, QLineEdit *Edit, int Table, TWeightOpt *Options);
