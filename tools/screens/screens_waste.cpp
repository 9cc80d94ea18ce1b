// The waste cards' windows: a new waste transfer card, the card list, the report over
// the cards, the waste catalogue, the card defaults and the record cards with their
// line and entry editors, over the sample station's empty database.
#include "tools/screens/Screens.h"

#include "shell/frmMainVyk.h"
#include "waste/frmKEOItem.h"
#include "waste/frmKEOLine.h"
#include "waste/frmKEOList.h"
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
    {"FormKEOList", [](QWidget *main) -> QWidget * { return new TFormKEOList(main, 0, optionsOf(main)); }},
    {"FormKEOList_Card", [](QWidget *main) -> QWidget * { return new TFormKEOList(main, 1, optionsOf(main)); }},
    {"FormKEOLine",
     [](QWidget *main) -> QWidget * {
         static TWasteKeoLine line;
         line.Month = 3;
         line.KpoNumbersIn = QStringLiteral("12/2025, 13/2025");
         return new TFormKEOLine(main, line, optionsOf(main));
     }},
    {"FormKEOItem", [](QWidget *main) -> QWidget * { return new TFormKEOItem(main, {}, optionsOf(main)); }},
};

} // namespace
