#include "invoices/invoice/InvoiceHooks.h"

#include <QCoreApplication>

#include "invoices/invoice/modInvoice.h"

TModuleInvoice *EnsureModuleInvoice(TWeightOpt *Options)
{
    if (!ModuleInvoice)
        ModuleInvoice = new TModuleInvoice(QCoreApplication::instance(), Options);
    return ModuleInvoice;
}

TInvoicePricePicker &InvoicePricePicker()
{
    static TInvoicePricePicker picker;
    return picker;
}
