// The invoice window on both pages, the invoice report, the invoice tax file window and
// the fiscal receipt list, as an operator first opens them.
#include "tools/screens/Screens.h"

#include <QTabWidget>

#include "invoices/invoice/frmInvoiceReport.h"
#include "invoices/invoice/frmInvoiceSummary.h"
#include "invoices/prices/frmFiscalList.h"
#include "invoices/taxfile/frmInvoiceJPK.h"
#include "shell/frmMainVyk.h"

namespace {

TWeightOpt *optionsOf(QWidget *main)
{
    auto *m = qobject_cast<TFormMainVyk *>(main);
    return m ? m->GetStationOptions() : nullptr;
}

} // namespace

static const TScreenAdd add{
    {"FormInvoiceSummary", [](QWidget *main) { return new TFormInvoiceSummary(main, 0, optionsOf(main)); }},
    {"FormInvoiceSummaryCollective", [](QWidget *main) { return new TFormInvoiceSummary(main, 2, optionsOf(main)); }},
    {"FormInvoiceReport", [](QWidget *main) { return new TFormInvoiceReport(main, optionsOf(main)); }},
    {"FormInvoiceJPK", [](QWidget *main) { return new TFormInvoiceJPK(main, optionsOf(main)); }},
    {"FormFiscalList", [](QWidget *main) { return new TFormFiscalList(main, optionsOf(main)); }},
};
