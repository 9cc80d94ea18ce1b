// The terminal list editor with the station's tables and stored terminal rows, and
// the automatic weighing window with the remote-control management.
#include "automat/frmAutomat.h"
#include "automat/frmSendProductToDade.h"
#include "shell/frmMainVyk.h"
#include "tools/screens/Screens.h"

namespace {

TWeightOpt *optionsOf(QWidget *main) { return static_cast<TFormMainVyk *>(main)->GetStationOptions(); }

const TScreenAdd add{
    {"FormSendPrdToDade",
     [](QWidget *main) -> QWidget * {
         auto *w = new TFormSendPrdToDade(main, optionsOf(main), 2);
         w->resize(980, 620);
         w->cmbTableChange();
         return w;
     }},
    {"FormAutomatRemotes",
     [](QWidget *main) -> QWidget * {
         auto *w = new TFormAutomat(main, optionsOf(main), true);
         w->resize(900, 620);
         return w;
     }},
};

} // namespace
