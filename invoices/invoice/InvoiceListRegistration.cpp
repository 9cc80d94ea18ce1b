// The invoice window, the invoice report and the fiscal receipt list: opened from the
// main menu and from the weighing list, each modal and one at a time.
#include "invoices/invoice/frmInvoiceReport.h"
#include "invoices/invoice/frmInvoiceSummary.h"
#include "invoices/prices/frmFiscalList.h"
#include "shell/MainActions.h"
#include "shell/frmMainVyk.h"
#include "weighlist/WeighListHooks.h"

namespace {

TWeightOpt *optionsOf(QWidget *Owner)
{
    auto *main = qobject_cast<TFormMainVyk *>(Owner);
    return main ? main->GetStationOptions() : nullptr;
}

} // namespace

void RegisterInvoiceListWindows()
{
    WindowRegistry().Register(QStringLiteral("AkcInvoiceList"), [](QWidget *Owner) {
        TFormInvoiceSummary::ShowModal(Owner, 0, optionsOf(Owner));
    });
    WindowRegistry().Register(QStringLiteral("AkcInvoiceReport"), [](QWidget *Owner) {
        TFormInvoiceReport::ShowModal(Owner, optionsOf(Owner));
    });
    WindowRegistry().Register(QStringLiteral("AkcFiscalList"), [](QWidget *Owner) {
        TFormFiscalList::ShowModal(Owner, optionsOf(Owner));
    });
    WeighListDocumentWindows()[QStringLiteral("FormFiscalList")] = [](QWidget *Owner, TWeightOpt *Options,
                                                                      TWeighListDocumentCall &) {
        TFormFiscalList::ShowModal(Owner, Options);
        return true;
    };
    // The weighing list asks for the list (kind 1) or the collective invoice (kind 2) of
    // the chosen weighings.
    WeighListDocumentWindows()[QStringLiteral("FormInvoiceSummary")] = [](QWidget *Owner, TWeightOpt *Options,
                                                                          TWeighListDocumentCall &Call) {
        TFormInvoiceSummary::ShowModal(Owner, Call.Kind, Options, Call.Kind == 2 ? Call.Ids : QList<int>{});
        return true;
    };
}
