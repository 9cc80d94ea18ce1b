#pragma once
// Where the invoice windows meet the subsystems built beside them (cash slips,
// contracts, the invoice window): the one data module and the contract price picker.

#include <functional>

class QWidget;
class TInvoiceLine;
class TModuleInvoice;
class TWeightOpt;

// ModuleInvoice, created on first use (owned by the application) with the options.
TModuleInvoice *EnsureModuleInvoice(TWeightOpt *Options);

// The contract price picker behind the invoice editor's "Lista cen": given a copy of
// the line (its CustomerId set) and the currency index, true on OK with the chosen
// UnitPrice per kilogram, VatRate and DiscountPct in the line. The contracts subsystem
// sets it when it registers; while it is unset the editor does not show the action.
using TInvoicePricePicker = std::function<bool(QWidget *Owner, TWeightOpt *Options, TInvoiceLine &Line, int Currency)>;
TInvoicePricePicker &InvoicePricePicker();
