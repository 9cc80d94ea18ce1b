/*
 * Keeps one process-wide table of replaceable picker callbacks and sends a filter's party choice
 * to one of them. The callbacks that open a customer or dictionary grid pass through one gate, so
 * a second grid is refused with the same answer as a cancel; the community picker runs outside
 * that gate. Dictionary numbers start at 1, and one lookup turns them into a configuration or
 * null.
 */
#include "waste/WastePickers.h"

#include <QLineEdit>

#include "dictionaries/frmProvinceGrid.h"
#include "dictionaries/windows/frmCustomerGrid.h"
#include "dictionaries/windows/frmTabGrid.h"
#include "shell/vykWeightClasses.h"

namespace {

// One picker window at a time: a picker already open answers "not chosen".
template <typename Make>
bool RunGrid(Make &&make)
{
    // Checked before make() runs, so a refused call constructs no window.
    if (FormCustomerGrid || FormTabGrid)
        return false;
    auto *w = make();
    w->setAttribute(Qt::WA_DeleteOnClose);
    // With delete-on-close the window is gone when exec() returns, so only its result may be used
    // after this point.
    return w->exec() == QDialog::Accepted;
}

TWastePickers MakeDefaults()
{
    TWastePickers p;
    p.Party = [](QWidget *o, TCompanyAddress &a, TWeightOpt *opt) {
        return RunGrid([&] { return TFormCustomerGrid::CreateForCompanyAddress(o, &a, opt); });
    };
    p.Waste = [](QWidget *o, TWasteSimple &w, TWeightOpt *opt) {
        TCnfTable *t = WasteTableInUse(opt, 1);
        // A waste choice falls back to the first table even when that table is inactive; t stays
        // null only without options or without that table.
        if (!t && opt)
            t = opt->DictionaryTables[0].get();
        return RunGrid([&] { return TFormTabGrid::CreateForWaste(o, opt, &w, t); });
    };
    p.TableItem = [](QWidget *o, TSimpleItem &i, int table, TWeightOpt *opt) {
        TCnfTable *t = WasteTableInUse(opt, table);
        // With no table in use the callback answers false and opens nothing.
        return t && RunGrid([&] { return TFormTabGrid::CreateForItem(o, opt, t, &i); });
    };
    p.Community = [](QWidget *o, TCommunity &c, TWeightOpt *opt) {
        // This window lives on the stack, so it must not get the delete-on-close attribute that
        // RunGrid sets.
        TFormProvinceGrid w(o, opt, true, false, &c);
        return w.exec() == QDialog::Accepted;
    };
    p.CustomerEdit = [](QWidget *o, QLineEdit *e, TWeightOpt *opt) {
        return RunGrid([&] { return TFormCustomerGrid::CreateForFind(o, e, opt); });
    };
    p.TableEdit = [](QWidget *o, QLineEdit *e, int table, TWeightOpt *opt) {
        TCnfTable *t = WasteTableInUse(opt, table);
        // The products carry the waste codes: their table serves a waste filter even
        // where the station does not list it among its dictionaries.
        if (!t && table == 1 && opt)
            t = opt->DictionaryTables[0].get();
        return t && RunGrid([&] { return TFormTabGrid::CreateForEdit(o, opt, t, e, false); });
    };
    return p;
}

} // namespace

TWastePickers &WastePickers()
{
    // Built on the first call and returned by reference, so a callback replaced by one caller is
    // seen by later callers.
    static TWastePickers pickers = MakeDefaults();
    return pickers;
}

TCnfTable *WasteTableInUse(TWeightOpt *Options, int Table)
{
    // The range check guards the array index below: table 1 reads element 0, and table 0 or a
    // negative number gives null.
    if (!Options || Table < 1 || Table > TWeightOpt::DictionaryTableCount)
        return nullptr;
    TCnfTable *t = Options->DictionaryTables[size_t(Table - 1)].get();
    return t && t->Active ? t : nullptr;
}

bool ChooseWastePartyEdit(QWidget *Owner, QLineEdit *Edit, int Table, TWeightOpt *Options)
{
    // Table 0 goes straight to the customer list, and so does a table that is not in use.
    if (Table > 0 && WasteTableInUse(Options, Table))
        return WastePickers().TableEdit(Owner, Edit, Table, Options);
    return WastePickers().CustomerEdit(Owner, Edit, Options);
}
