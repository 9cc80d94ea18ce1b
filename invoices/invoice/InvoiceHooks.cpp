#include "invoices/invoice/InvoiceHooks.h"

#include "core/vykStationSlot.h"

#include <QCoreApplication>

#include "invoices/invoice/modInvoice.h"

TModuleInvoice *EnsureModuleInvoice(TWeightOpt *Options)
{
    if (!ModuleInvoice)
        ModuleInvoice = new TModuleInvoice(QCoreApplication::instance(), Options);
    return ModuleInvoice;
}

// A join the station fills when it is assembled; listed from the start so that an
// empty one is reported.
static TStationSlot<TInvoicePricePicker> s_InvoicePricePicker{"InvoicePricePicker"};

TInvoicePricePicker &InvoicePricePicker()
{
    return s_InvoicePricePicker;
}
