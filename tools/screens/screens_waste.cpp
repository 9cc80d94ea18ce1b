// The waste cards' windows: a new waste transfer card, the card list, the report over
// the cards, the waste catalogue and the card defaults, over the sample station's empty database.
#include "tools/screens/Screens.h"

#include "shell/frmMainVyk.h"
#include "waste/frmKPO.h"
#include "waste/frmKPOSummary.h"
#include "waste/frmKPO_Report.h"
#include "waste/frmWasteConf.h"
#include "waste/frmWasteList.h"

namespace {

TWeightOpt *optionsOf(QWidget *main)
{
    auto *m = qobject_cast<TFormMainVyk *>(main);
    return m ? m->GetStationOptions() : nullptr;
}

const TScreenAdd add{
    {"FormKPO", [](QWidget *main) -> QWidget * { return TFormKPO::CreateFromWeighings(main, optionsOf(main), {}); }},
    {"FormKPOSummary", [](QWidget *main) -> QWidget * { return new TFormKPOSummary(main, 0, optionsOf(main)); }},
    {"FormWasteList", [](QWidget *main) -> QWidget * { return new TFormWasteList(main, optionsOf(main)); }},
    {"FormKPO_Report", [](QWidget *main) -> QWidget * { return new TFormKPO_Report(main, optionsOf(main)); }},
    {"FormWasteConf", [](QWidget *main) -> QWidget * { return new TFormWasteConf(main, optionsOf(main)); }},
};

} // namespace
