#pragma once
// Reads one stored invoice back into a TInvoice: the header, the live lines with the
// values of the lines they correct and the weighings each line invoices, and on
// request the invoiced weighings with their masses (for the weighing-list printout).
// The invoice printing, the invoice list (for printing, editing and making a
// correction) and the cash slips read stored invoices through it.

class TInvoice;

class TServiceInvoicePrint
{
public:
    // By the invoice id, or (InvoiceId 0) by a weighing the invoice holds. The invoice's
    // Id stays 0 when none is found; after a database error it keeps what was read.
    static void LoadInvoice(int InvoiceId, int WeighingId, TInvoice &Invoice, bool WithWeighings);
};
