// The customers as the operator meets them: the customer list of the menu, the
// customer editor (F1 in the weighing window) and the weighing window's customer
// drop-down with what a search found.
#include "tools/screens/Screens.h"

#include "dictionaries/frmCmbGrid.h"
#include "dictionaries/modCustomer.h"
#include "dictionaries/windows/frmCustomerGrid.h"
#include "shell/frmMainVyk.h"

namespace {

TWeightOpt *opts(QWidget *main) { return static_cast<TFormMainVyk *>(main)->GetStationOptions(); }

} // namespace

static const TScreenAdd add{
    {"FormCustomerGrid", [](QWidget *main) { return new TFormCustomerGrid(main, opts(main)); }},
    {"FormCmbGridCustomer", [](QWidget *main) -> QWidget * {
         TModuleCustomer *m = EnsureModuleCustomer(opts(main));
         auto *p = new TFormCmbGrid(TCmbGridKind::Customer, m->CustomerCmbGrid.Source, opts(main), 40, 40, nullptr);
         m->SearchCmbGrid(QString(), QString());
         return p;
     }},
};
