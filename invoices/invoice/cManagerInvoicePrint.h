#pragma once
// Printing of invoices, corrections and the weighing list of an invoice through the
// station's band engine. The templates lie in the "printer" folder beside the program
// ("invoice_graphic", "invoice_graphic_cor", "invoice_graphic_wgt" for page printers,
// the "_matrix" ones for dot-matrix printers; a custom invoice or correction template
// of the settings replaces the first two). The singleton keeps its own copy of the
// invoice being printed and answers the templates' variables from it (InvoiceGetValue,
// WeighingListGetValue); every print reloads the template from its file.
//
// Results tell the caller what happened, so the operator hears of a missing template
// or a print that failed; the invoice itself is stored before it is printed.

#include <QString>

#include <memory>

#include "invoices/model/uInvoice.h"
#include "printouts/engine/vykReport.h"
#include "printouts/engine/vykReportMatrix.h"

class TWeightOpt;

// Results of the printing calls besides an invoice's id / a line count.
enum TInvoicePrintResult { iprNotFound = 0, iprNoTemplate = -1, iprFailed = -2 };

class TManagerInvoicePrint : public vykreport::IReportHost
{
public:
    static TManagerInvoicePrint *GetInstance(TWeightOpt *Options = nullptr);
    static void ReleaseInstance();

    TWeightOpt *Options = nullptr; // not owned

    // Previews or prints the invoice: its id, or iprNoTemplate / iprFailed.
    int PrintInvoice(const TInvoice &Invoice, bool Preview, bool FullButtons, bool Duplicate);
    // The stored invoice (by id, or by a weighing it holds): iprNotFound when there is
    // none, else as PrintInvoice.
    int PrintInvoiceById(int InvoiceId, int WeighingId, bool Preview, bool FullButtons, bool Duplicate);
    // The weighings of a stored invoice: the number of weighing lines printed;
    // iprNoTemplate, iprFailed, or -3 when the invoice is not found or has no weighing.
    int PrintWeighingList(int InvoiceId, int WeighingId, bool Preview, bool FullButtons);

    // The template the last call used or looked for.
    QString LastTemplate;

    // The engine's events.
    void BeginDocument(vykreport::TReport &Report) override;
    bool GetValue(const QString &Name, QVariant &Value) override;

    // The variables by name (letter case ignored); empty for a name not known.
    QString InvoiceGetValue(const QString &Name) const;
    QString WeighingListGetValue(const QString &Name) const;

    // What a print is built from, for checks of the layout.
    const TInvoice &PrintedInvoice() const { return m_invoice; }
    vykreport::TReport &InvoiceReport() { return m_invoiceReport; }
    vykreport::TReport &WeighingListReport() { return m_weighingReport; }

private:
    explicit TManagerInvoicePrint(TWeightOpt *Options);
    QString TemplateFor(bool Correction) const;
    vykreport::TMatrixSettings MatrixSettings() const;
    int Show(vykreport::TReport &Report, bool Preview, bool FullButtons);
    const TInvoiceLine *CurrentLine() const;

    TInvoice m_invoice;
    vykreport::TReport m_invoiceReport;
    vykreport::TReport m_weighingReport;
    vykreport::TUserDataset m_lines;
    vykreport::TUserDataset m_weighingLines;
    vykreport::TReport *m_printing = nullptr;
};
