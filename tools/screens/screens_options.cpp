// The settings window on each of its pages that the main list does not show.
#include "core/vykConfig.h"
#include "options/frmOptions.h"
#include "shell/frmMainVyk.h"
#include "tools/screens/Screens.h"

namespace {

TMake Page(int Id)
{
    return [Id](QWidget *main) -> QWidget * {
        auto *form = new TFormOptions(main, AppConfig, static_cast<TFormMainVyk *>(main)->GetStationOptions());
        form->ShowPage(Id);
        return form;
    };
}

const TScreenAdd add{
    {"FormOptions_PageScale", Page(opScale)},
    {"FormOptions_PageUsers", Page(opUsers)},
    {"FormOptions_PageLicense", Page(opLicense)},
    {"FormOptions_PageControlModule", Page(opControlModule)},
    {"FormOptions_PageDisplay", Page(opDisplay)},
    {"FormOptions_PageScaleControl", Page(opScaleControl)},
    {"FormOptions_PageInvoices", Page(opInvoices)},
    {"FormOptions_PageTraffic", Page(opTraffic)},
    {"FormOptions_PageKP", Page(opKP)},
    {"FormOptions_PageAxapta", Page(opAxapta)},
    {"FormOptions_PageSms", Page(opSms)},
    {"FormOptions_PageContract", Page(opContract)},
    {"FormOptions_PageFiscalPrinter", Page(opFiscalPrinter)},
    {"FormOptions_pageStore", Page(opStore)},
    {"FormOptions_pageANPR", Page(opANPR)},
};

} // namespace
