/*
 * Prints and previews invoices, corrections and the list of an invoice's weighings by filling
 * report templates. A print method picks the template, copies the invoice into m_invoice, loads
 * the report, sets this manager as its host, binds the row dataset and hands the report to Show.
 * The report then calls back: BeginDocument sets the paper and the number of rows, and GetValue
 * gives the text for a variable name, taken from the copy and the dataset's current row. Both
 * reports share that copy, so one print has to end before the next begins.
 */
#include "invoices/invoice/cManagerInvoicePrint.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QHash>

#include <functional>

#include "core/ModuleDispacher.h"
#include "core/siLang.h"
#include "core/vykResources.h"
#include "core/vykUtils.h"
#include "invoices/invoice/cServiceInvoicePrint.h"
#include "printouts/cManagerReceipt.h"
#include "printouts/vykReportOutput.h"
#include "shell/vykWeightClasses.h"

using namespace vykreport;

namespace {

TManagerInvoicePrint *Instance = nullptr;

QString money(const TDecimal &v) { return TInvoice::FormatMoney(v); }

QString dateText(TDateTime t) { return FormatDateRegional(DelphiToQDateTime(t).date()); }

// A blank NIP comes back without the prefix, so the document shows no label with nothing behind
// it.
QString withNipPrefix(const QString &nip)
{
    return nip.trimmed().isEmpty() ? nip : strtxtInvoiceNIP + nip;
}

// Code K1 and name Tartak give "K1 Tartak"; the trimming drops the leading space when the code is
// empty.
QString withCode(bool on, const TInvoiceAddress &a)
{
    return on ? (a.Code + QLatin1Char(' ') + a.Name).trimmed() : a.Name;
}

// The settings' escape sets (0 None, 1 Epson, 2 HP, 3 IBM) in the engine's models
// (0 Epson ESC/P, 1 IBM Proprinter, 2 plain text): HP printers take plain text.
int escModel(int setting)
{
    switch (setting) {
    case 1:
        return 0;
    case 3:
        return 1;
    // None, HP and any unlisted setting end here.
    default:
        return 2;
    }
}

} // namespace

// One manager serves the whole program. A later call with options replaces the stored pointer,
// while a call with null keeps the earlier one. Only the pointer is kept, so the options must
// outlive their use here.
TManagerInvoicePrint *TManagerInvoicePrint::GetInstance(TWeightOpt *Options)
{
    if (!Instance) {
        Instance = new TManagerInvoicePrint(Options);
        // Qt runs this routine while the application object is being destroyed, so the manager and
        // its reports go then and not later among the static objects.
        qAddPostRoutine(&TManagerInvoicePrint::ReleaseInstance);
    }
    else if (Options)
        Instance->Options = Options;
    return Instance;
}

void TManagerInvoicePrint::ReleaseInstance()
{
    delete Instance;
    // Set back to null so that a later GetInstance creates a new manager and does not return the
    // deleted one.
    Instance = nullptr;
}

TManagerInvoicePrint::TManagerInvoicePrint(TWeightOpt *options) : Options(options) {}

// A custom template is taken only when its file exists after the extension swap; otherwise the
// choice falls back to the standard name, such as invoice_matrix_cor for a correction in matrix
// mode. The standard path is returned unchecked, so the caller has to test that the file is there.
QString TManagerInvoicePrint::TemplateFor(bool Correction) const
{
    const QString custom = Options ? (Correction ? Options->InvoiceCustomCorTemplate : Options->InvoiceCustomTemplate)
                                   : QString();
    if (!custom.trimmed().isEmpty() && QFileInfo(SwapTemplateExtension(custom.trimmed())).isFile())
        return SwapTemplateExtension(custom.trimmed());
    const bool graphic = Options && Options->InvoiceGraphicMode;
    QString base = graphic ? QStringLiteral("invoice_graphic") : QStringLiteral("invoice_matrix");
    if (Correction)
        base += QStringLiteral("_cor");
    return JoinPath(PrinterTemplateFolder(), TemplateFileName(base));
}

TMatrixSettings TManagerInvoicePrint::MatrixSettings() const
{
    TMatrixSettings s;
    if (!Options)
        return s;
    s.EscModel = escModel(Options->InvoiceMatrixEsc);
    s.GraphicFrames = Options->InvoiceMatrixGraphic;
    s.Oem = Options->InvoiceMatrixOem;
    s.PageBreaks = Options->InvoiceMatrixPageBreak;
    return s;
}

// Prepares the report and sends it to the preview or the printer. Returns 1 on success and
// iprFailed when preparing or printing fails; a preview that was shown counts as success, whatever
// the operator did in it. The print methods turn the 1 into their own result.
int TManagerInvoicePrint::Show(TReport &Report, bool Preview, bool FullButtons)
{
    TPrintSettings s;
    // A setting of 0 or less still prints one copy.
    s.Copies = Options ? qMax(1, Options->InvoiceCopies) : 1;
    // The printer name is passed on only when the settings ask for a particular printer; otherwise
    // it stays empty.
    s.PrinterName = !Options || Options->InvoiceDefaultPrinter ? QString() : Options->InvoicePrinterName;
    s.JobName = Report.Name;
    s.Matrix = MatrixSettings();
    // GetValue chooses between the two sets of variables by this pointer, so it has to be set
    // before PrepareReport asks for the first value and is reset only after the preview or print
    // has returned.
    m_printing = &Report;
    const bool prepared = Report.PrepareReport();
    bool ok = prepared;
    if (prepared) {
        if (Preview) {
            // The preview starts from a single copy, whatever number the settings hold.
            s.Copies = 1;
            TFormReportPreview::Execute(Report, FullButtons ? TPreviewButtons::Full : TPreviewButtons::ZoomOnly, s);
        } else {
            ok = PrintReport(Report, s);
        }
    }
    m_printing = nullptr;
    return ok ? 1 : iprFailed;
}

// Returns the invoice's Id when Show succeeds, otherwise a result code: iprNoTemplate when the
// template is absent or cannot be loaded, iprFailed when preparing or printing fails.
int TManagerInvoicePrint::PrintInvoice(const TInvoice &Invoice, bool Preview, bool FullButtons, bool Duplicate)
{
    const QString path = TemplateFor(Invoice.IsCorrection());
    // Stored before the file is tested, so after iprNoTemplate it still names the template that
    // was wanted.
    LastTemplate = path;
    // The callbacks read this copy and not the caller's object. CurrentLine uses the dataset's row
    // number as an index into its Lines, which works only because deleted lines are left out of
    // it.
    m_invoice.Assign(Invoice, true, Duplicate);
    if (!QFileInfo(path).isFile())
        return iprNoTemplate;
    // The report object is kept from one print to the next, so the previous content is cleared
    // before the template is loaded.
    m_invoiceReport.Clear();
    if (!m_invoiceReport.LoadFromFile(path))
        return iprNoTemplate;
    // The mode follows the setting for a custom template too, so such a template has to be made
    // for the mode that is switched on.
    m_invoiceReport.DotMatrix = !(Options && Options->InvoiceGraphicMode);
    m_invoiceReport.Host = this;
    // Show passes this name on as the print job's name; an invoice without a number goes under the
    // general word.
    m_invoiceReport.Name = m_invoice.Number.isEmpty() ? QStringLiteral("Faktura") : m_invoice.Number;
    m_invoiceReport.UnbindDatasets();
    m_invoiceReport.BindDataset(QStringLiteral("InvoiceLines"), &m_lines);
    const int r = Show(m_invoiceReport, Preview, FullButtons);
    return r > 0 ? m_invoice.Id : r;
}

// Loads the invoice by its own id or through a weighing and prints it. An Id still at 0 or below
// after loading means that nothing was found, and no template is touched.
int TManagerInvoicePrint::PrintInvoiceById(int InvoiceId, int WeighingId, bool Preview, bool FullButtons,
                                           bool Duplicate)
{
    TInvoice invoice;
    TServiceInvoicePrint::LoadInvoice(InvoiceId, WeighingId, invoice, false);
    if (invoice.Id <= 0)
        return iprNotFound;
    return PrintInvoice(invoice, Preview, FullButtons, Duplicate);
}

// Prints the weighings behind an invoice. Success returns the number of weighing lines, not the
// invoice's Id as PrintInvoice does; -3 stands both for an invoice that was not found and for one
// without weighings.
int TManagerInvoicePrint::PrintWeighingList(int InvoiceId, int WeighingId, bool Preview, bool FullButtons)
{
    TInvoice invoice;
    TServiceInvoicePrint::LoadInvoice(InvoiceId, WeighingId, invoice, true);
    if (invoice.Id <= 0 || invoice.WeighingLines.empty())
        return -3;
    // The list has only its two standard templates, graphic and matrix; the custom templates that
    // TemplateFor considers are for invoices and corrections.
    const bool graphic = Options && Options->InvoiceGraphicMode;
    const QString path = JoinPath(PrinterTemplateFolder(),
                                  TemplateFileName(graphic ? QStringLiteral("invoice_graphic_wgt")
                                                           : QStringLiteral("invoice_matrix_wgt")));
    LastTemplate = path;
    if (!QFileInfo(path).isFile())
        return iprNoTemplate;
    m_invoice.Assign(invoice, true, false);
    m_weighingReport.Clear();
    if (!m_weighingReport.LoadFromFile(path))
        return iprNoTemplate;
    m_weighingReport.DotMatrix = !graphic;
    m_weighingReport.Host = this;
    m_weighingReport.Name = m_invoice.Number.isEmpty() ? QStringLiteral("Faktura") : m_invoice.Number;
    m_weighingReport.UnbindDatasets();
    m_weighingReport.BindDataset(QStringLiteral("WeighingLines"), &m_weighingLines);
    const int r = Show(m_weighingReport, Preview, FullButtons);
    return r > 0 ? int(m_invoice.WeighingLines.size()) : r;
}

// --- page set-up ------------------------------------------------------------------------

void TManagerInvoicePrint::BeginDocument(TReport &Report)
{
    if (!Options)
        return;
    // Both reports have this manager as host, so the object's address tells which of them is
    // starting.
    const bool weighings = &Report == &m_weighingReport;
    // Formats 0 and 1 replace the template's paper with A4 or with half of it, 148 by 210; any
    // other value leaves it alone. A template without a PageMain page keeps its paper whatever the
    // setting.
    if (TReportPage *page = Report.FindPage(QStringLiteral("PageMain"))) {
        switch (Options->InvoicePaperFormat) {
        case 0:
            // A custom sheet keeps the sides it is given: the turned A4 is given them turned.
            if (Options->InvoiceRotateA4)
                page->SetPaper(256, 297, 210, true);
            else
                page->SetPaper(9, 210, 297, false);
            break;
        case 1:
            if (Options->Degree90)
                page->SetPaper(256, 210, 148, false);
            else
                page->SetPaper(11, 148, 210, true);
            break;
        default:
            break; // as the template has it
        }
    }
    TUserDataset &rows = weighings ? m_weighingLines : m_lines;
    // The dataset and the band get the same count, so the rows printed and the rows the values are
    // read from end together.
    const int count = weighings ? int(m_invoice.WeighingLines.size()) : m_invoice.CountLines();
    rows.SetRangeCount(count);
    if (TReportBand *band = Report.FindBand(QStringLiteral("MasterDataLines"))) {
        band->Dataset = weighings ? QStringLiteral("WeighingLines") : QStringLiteral("InvoiceLines");
        band->Rows = count;
    }
    // The memo is switched on here but not off again. That is enough because PrintInvoice reloads
    // the report from its template for each print, which brings back the template's own
    // visibility.
    if (!weighings && m_invoice.DocKind == dkRR)
        if (TReportObject *memo = Report.FindObject(QStringLiteral("MemoRR_Desc")))
            memo->Visible = true;
}

// Answers true for unknown names as well; they get an empty text. The two reports use the same
// names for different things, F_001_TEXT for instance, so the running report has to decide which
// method is asked.
bool TManagerInvoicePrint::GetValue(const QString &Name, QVariant &Value)
{
    Value = m_printing == &m_weighingReport ? WeighingListGetValue(Name) : InvoiceGetValue(Name);
    return true;
}

// Gives null while the dataset stands outside the lines, as it may when a heading or a total is
// being filled, so callers must test the result.
const TInvoiceLine *TManagerInvoicePrint::CurrentLine() const
{
    // The printed copy holds no deleted lines.
    const int row = m_lines.RecNo();
    if (row < 0 || row >= int(m_invoice.Lines.size()))
        return nullptr;
    return m_invoice.Lines[size_t(row)].get();
}

// --- the invoice's variables -------------------------------------------------------------

QString TManagerInvoicePrint::InvoiceGetValue(const QString &Name) const
{
    const TInvoice &f = m_invoice;
    const bool rr = f.DocKind == dkRR;
    const bool cor = f.IsCorrection();
    const bool rc = f.ReverseCharge;
    // Looked up anew for each variable, because the report moves m_lines between the calls.
    const TInvoiceLine *line = CurrentLine();
    const int unitPriceDecimals = Options ? Options->GetUnitPriceDecimals() : 5;
    auto quantityText = [](const TInvoiceLine &l, const TDecimal &q) {
        return q.Format(TInvoiceLine::QuantityDecimals(l.Unit));
    };
    // A price per tonne has 2 decimals, other units the station's number of unit price decimals.
    // With 5 of them, 0.85 per kilogram is shown to five places and the same price per tonne, 850,
    // to two.
    auto priceText = [&](const TInvoiceLine &l, const TDecimal &p) {
        return p.Format(l.Unit == iuTonne ? 2 : unitPriceDecimals);
    };
    // Line columns go through this helper, which gives an empty text when there is no current
    // line; the functions passed to it can therefore use the line without a test.
    auto lineValue = [&](const std::function<QString(const TInvoiceLine &)> &fn) {
        return line ? fn(*line) : QString();
    };
    // The argument is worked out before the call, on an ordinary invoice too, and then dropped. An
    // expression put here must therefore be computable when there is no corrected invoice.
    auto corOnly = [&](const QString &v) { return cor ? v : QString(); };
    const QString key = Name.toUpper();

    // Being a correction is tested before the RR kind, so a correction of an RR invoice carries
    // the general correction title. The duplicate mark is added to whichever title was chosen.
    if (key == QLatin1String("F_001_TEXT")) {
        QString t;
        if (cor)
            t = rc ? strtxtInvoiceCorReverseReceiptTitle : strtxtInvoiceCorReceiptTitle;
        else if (rr)
            t = QStringLiteral("FAKTURA RR");
        else
            t = rc ? strtxtInvoiceReverseReceiptTitle : strtxtInvoiceReceiptTitle;
        if (f.Duplicate)
            t += QLatin1Char(' ') + strtxtInvoiceDuplicate;
        return t;
    }
    if (key == QLatin1String("F_001_VALUE"))
        return FormatText(strtxtInvoiceNbr_001, {f.Number});
    if (key == QLatin1String("F_003_TEXT"))
        return strtxtInvoiceDate;
    if (key == QLatin1String("F_003_VALUE"))
        return dateText(f.IssueDate);
    if (key == QLatin1String("F_004_VALUE"))
        return corOnly(FormatText(strtxtInvoiceNbr_003, {f.ParentNumber}));
    if (key == QLatin1String("F_005_TEXT"))
        return corOnly(strtxtInvoiceDate);
    if (key == QLatin1String("F_005_VALUE"))
        return corOnly(dateText(f.ParentDate));
    // An RR invoice is made out by the buyer of the goods. The record in Seller is then printed
    // under the buyer's heading, and the one in Buyer under the seller's heading at F_020_TEXT.
    if (key == QLatin1String("F_010_TEXT"))
        return rr ? strtxtInvoiceReceiptBuyer : strtxtInvoiceReceiptSeller;
    if (key == QLatin1String("F_011_VALUE"))
        return f.Seller.Name;
    if (key == QLatin1String("F_012_VALUE"))
        return f.Seller.Street;
    if (key == QLatin1String("F_013_VALUE"))
        return f.Seller.PostTown;
    if (key == QLatin1String("F_014_VALUE"))
        return withNipPrefix(f.Seller.Nip);
    if (key == QLatin1String("F_020_TEXT"))
        return rr ? strtxtInvoiceReceiptSeller : strtxtInvoiceReceiptBuyer;
    // The code setting concerns the buyer and the receiver; the seller's name is printed without a
    // code.
    const bool customerCode = Options && Options->InvoiceCustomerWithCode;
    if (key == QLatin1String("F_021_VALUE"))
        return withCode(customerCode, f.Buyer);
    if (key == QLatin1String("F_022_VALUE"))
        return f.Buyer.Street;
    if (key == QLatin1String("F_023_VALUE"))
        return f.Buyer.PostTown;
    if (key == QLatin1String("F_024_VALUE")) {
        // The other party to an RR invoice may be a private person, so the label allows for either
        // number, and with no number the label is left out too.
        if (rr)
            return f.Buyer.Nip.trimmed().isEmpty() ? QString() : QStringLiteral("PESEL/NIP: ") + f.Buyer.Nip;
        return withNipPrefix(f.Buyer.Nip);
    }
    // On an RR invoice the receiver's block, F_060 to F_064, describes the identity document of
    // the person in Buyer. A change to one of these fields has to keep both meanings.
    if (key == QLatin1String("F_060_TEXT"))
        return rr ? QStringLiteral("Dokument tożsamości") : strtxtInvoiceReceiptReceiver;
    if (key == QLatin1String("F_061_VALUE")) {
        if (!rr)
            return withCode(customerCode, f.Receiver);
        // Kinds 0 and 1 have fixed names; any other kind prints the text stored with the document.
        return f.Buyer.IdDocKind == 0   ? QStringLiteral("Dowód osobisty")
               : f.Buyer.IdDocKind == 1 ? QStringLiteral("Paszport")
                                        : f.Buyer.IdDocKindText;
    }
    if (key == QLatin1String("F_062_VALUE")) {
        if (!rr)
            return f.Receiver.Street;
        QString t;
        // Series ABC and number 123 give "Seria: ABC Nr: 123"; a part that is empty disappears
        // together with its label.
        if (!f.Buyer.IdDocSeries.isEmpty())
            t = QStringLiteral("Seria: ") + f.Buyer.IdDocSeries + QLatin1Char(' ');
        if (!f.Buyer.IdDocNumber.isEmpty())
            t += QStringLiteral("Nr: ") + f.Buyer.IdDocNumber;
        return t;
    }
    if (key == QLatin1String("F_063_VALUE")) {
        if (!rr)
            return f.Receiver.PostTown;
        return f.Buyer.IdDocDate > 0 ? QStringLiteral("Wydany dnia: ") + dateText(f.Buyer.IdDocDate) : QString();
    }
    if (key == QLatin1String("F_064_VALUE")) {
        if (!rr)
            return withNipPrefix(f.Receiver.Nip);
        return f.Buyer.IdDocIssuer.isEmpty() ? QString() : QStringLiteral("Przez: ") + f.Buyer.IdDocIssuer;
    }
    if (key == QLatin1String("F_030_TEXT"))
        return strtxtInvoiceSoldDate;
    if (key == QLatin1String("F_030_VALUE"))
        return dateText(f.SaleDate);

    // Line columns.
    if (key == QLatin1String("H_01"))
        return strtxtInvoiceRecepit001;
    if (key == QLatin1String("H_01_VALUE"))
        return lineValue([](const TInvoiceLine &l) { return QString::number(l.SeqNo) + QLatin1Char('.'); });
    if (key == QLatin1String("H_02"))
        return strtxtInvoiceHeaderName;
    if (key == QLatin1String("H_02_VALUE")) {
        const bool code = Options && Options->InvoiceProductWithCode;
        return lineValue([code](const TInvoiceLine &l) { return code ? l.GetCodeAndName() : l.Name; });
    }
    // Heading and value switch together: an RR invoice shows the line's marking in this column,
    // other invoices its PKWiU.
    if (key == QLatin1String("H_10"))
        return rr ? QStringLiteral("Oznacz") : strtxtInvoiceHeaderPKWiU;
    if (key == QLatin1String("H_10_VALUE"))
        return lineValue([rr](const TInvoiceLine &l) { return rr ? l.Marking : l.Pkwiu; });
    if (key == QLatin1String("H_03"))
        return strtxtInvoiceNbr_002;
    if (key == QLatin1String("H_03_VALUE"))
        return lineValue([](const TInvoiceLine &l) { return l.GetUnitName(); });
    if (key == QLatin1String("H_04"))
        return strtxtInvoiceHeaderQuantity;
    if (key == QLatin1String("H_04_VALUE"))
        return lineValue([&](const TInvoiceLine &l) { return quantityText(l, l.GetQuantity()); });
    if (key == QLatin1String("H_05"))
        return strtxtInvoiceRecepit002;
    // The discount is already in this price, so the column is not the list price the line started
    // from.
    if (key == QLatin1String("H_05_VALUE"))
        return lineValue([&](const TInvoiceLine &l) { return priceText(l, l.GetPriceAfterDiscount()); });
    if (key == QLatin1String("H_06"))
        return strtxtInvoiceHeaderNet;
    if (key == QLatin1String("H_06_VALUE"))
        return lineValue([](const TInvoiceLine &l) { return money(l.GetNet()); });
    if (key == QLatin1String("H_07"))
        return strtxtInvoiceRecepit003;
    if (key == QLatin1String("H_07_VALUE"))
        return lineValue([](const TInvoiceLine &l) { return l.GetVatRateText(); });
    if (key == QLatin1String("H_08"))
        return strtxtInvoiceRecepit004;
    // Under reverse charge no tax is charged by the issuer: a net of 100.00 at 23% shows "-" here
    // and 100.00 as gross, where an ordinary invoice shows 23.00 and 123.00. The difference and
    // before-correction rows follow the same rule.
    if (key == QLatin1String("H_08_VALUE"))
        return lineValue([rc](const TInvoiceLine &l) { return rc ? QStringLiteral("-") : money(l.GetVat()); });
    if (key == QLatin1String("H_09"))
        return strtxtInvoiceHeaderGross;
    if (key == QLatin1String("H_09_VALUE"))
        return lineValue([rc](const TInvoiceLine &l) { return money(rc ? l.GetNet() : l.GetGross()); });
    if (key == QLatin1String("F_070_TEXT"))
        return rc ? strtxtInvoiceReverseInfo : QString();

    // A correction's rows: the difference and the line before correction.
    if (key == QLatin1String("HC_02_VALUE"))
        return corOnly(strtxtInvoiceCorrection);
    if (key == QLatin1String("HC_04_VALUE"))
        return corOnly(lineValue([&](const TInvoiceLine &l) { return quantityText(l, l.GetQuantityDiff()); }));
    if (key == QLatin1String("HC_05_VALUE"))
        return corOnly(lineValue([&](const TInvoiceLine &l) { return priceText(l, l.GetPriceDiff()); }));
    if (key == QLatin1String("HC_06_VALUE"))
        return corOnly(lineValue([](const TInvoiceLine &l) { return money(l.GetNetDiff()); }));
    // An unchanged rate leaves the cell blank instead of printing 0%.
    if (key == QLatin1String("HC_07_VALUE"))
        return corOnly(lineValue([](const TInvoiceLine &l) {
            return l.GetVatRateDiff() != 0 ? QString::number(l.GetVatRateDiff()) + QLatin1Char('%') : QString();
        }));
    if (key == QLatin1String("HC_08_VALUE"))
        return corOnly(lineValue([rc](const TInvoiceLine &l) { return rc ? QStringLiteral("-") : money(l.GetVatDiff()); }));
    if (key == QLatin1String("HC_09_VALUE"))
        return corOnly(lineValue([rc](const TInvoiceLine &l) { return money(rc ? l.GetNetDiff() : l.GetGrossDiff()); }));
    if (key == QLatin1String("HCC_02_VALUE"))
        return corOnly(strtxtInvoiceCorrectionAfter);
    if (key == QLatin1String("HCC_03_VALUE"))
        return corOnly(lineValue([](const TInvoiceLine &l) { return l.GetOrigUnitName(); }));
    if (key == QLatin1String("HCC_04_VALUE"))
        return corOnly(lineValue([&](const TInvoiceLine &l) { return quantityText(l, l.OrigQuantity); }));
    if (key == QLatin1String("HCC_05_VALUE"))
        return corOnly(lineValue([&](const TInvoiceLine &l) { return priceText(l, l.GetOrigPriceAfterDiscount()); }));
    if (key == QLatin1String("HCC_06_VALUE"))
        return corOnly(lineValue([](const TInvoiceLine &l) { return money(l.OrigNet); }));
    if (key == QLatin1String("HCC_07_VALUE"))
        return corOnly(lineValue([](const TInvoiceLine &l) { return l.GetOrigVatRateText(); }));
    if (key == QLatin1String("HCC_08_VALUE"))
        return corOnly(lineValue([rc](const TInvoiceLine &l) { return rc ? QStringLiteral("-") : money(l.OrigVat); }));
    if (key == QLatin1String("HCC_09_VALUE"))
        return corOnly(lineValue([rc](const TInvoiceLine &l) { return money(rc ? l.OrigNet : l.OrigGross); }));

    // Totals.
    if (key == QLatin1String("H_020_TEXT"))
        return strtxtInvoiceReceiptAll;
    if (key == QLatin1String("H_021_VALUE"))
        return money(f.GetNetTotal());
    // The total is left blank under reverse charge, unlike the line column, which prints a dash.
    if (key == QLatin1String("H_022_VALUE"))
        return rc ? QString() : money(f.GetVatTotal());
    if (key == QLatin1String("H_023_VALUE"))
        return money(f.GetGrossTotal());
    if (key == QLatin1String("H_024_TEXT"))
        return corOnly(strtxtInvoiceReceiptAllCor);
    if (key == QLatin1String("H_025_VALUE"))
        return corOnly(money(f.GetNetDiff()));
    if (key == QLatin1String("H_026_VALUE"))
        return corOnly(rc ? QString() : money(f.GetVatDiff()));
    if (key == QLatin1String("H_027_VALUE"))
        return corOnly(money(f.GetGrossDiff()));
    if (key == QLatin1String("H_028_TEXT"))
        return corOnly(strtxtInvoiceReceiptAllAfterCor);
    if (key == QLatin1String("H_029_VALUE"))
        return corOnly(money(f.GetOrigNetTotal()));
    if (key == QLatin1String("H_030_VALUE"))
        return corOnly(rc ? QString() : money(f.GetOrigVatTotal()));
    if (key == QLatin1String("H_031_VALUE"))
        return corOnly(money(f.GetOrigGrossTotal()));
    // The caption carries the direction and the amount beside it loses its sign, so the two must
    // be changed together. A difference of -12.50 picks the first text and prints 12.50; a
    // positive one picks the second text, and zero counts with the negative ones.
    if (key == QLatin1String("HC_040_TEXT"))
        return corOnly(f.GetGrossDiff() > TDecimal() ? strtxtInvoiceCorTxt2 : strtxtInvoiceCorTxt1);
    if (key == QLatin1String("HC_040_VALUE"))
        return corOnly(money(f.GetGrossDiff().Abs()) + f.GetCurrencyName());

    // The summary.
    const bool polish = ActiveLanguage() == LanguagePolish;
    if (key == QLatin1String("F_040_TEXT"))
        return polish ? strtxtInvoiceHeaderWord : QString();
    if (key == QLatin1String("F_040_VALUE"))
        return polish ? f.GetAmountInWords() : QString();
    if (key == QLatin1String("F_051_TEXT"))
        return strtxtInvoiceSumPayment;
    if (key == QLatin1String("F_051_VALUE"))
        return money(f.GetGrossTotal());
    if (key == QLatin1String("F_052_TEXT"))
        return strtxtInvoiceSumPaid;
    if (key == QLatin1String("F_052_VALUE"))
        return money(f.GetPaidAmount()) + f.GetCurrencyName();
    if (key == QLatin1String("F_053_TEXT"))
        return strtxtInvoiceSumPaidRest;
    if (key == QLatin1String("F_053_VALUE"))
        return money(f.GetRestToPay()) + f.GetCurrencyName();
    if (key == QLatin1String("F_041_TEXT"))
        return strtxtInvoicePaymentType;
    if (key == QLatin1String("F_041_VALUE"))
        return f.GetPaymentKindName();
    if (key == QLatin1String("F_042_TEXT"))
        return strtxtInvoicePaymentDate;
    // A transfer shows its due date; any other kind of payment shows the issue date.
    if (key == QLatin1String("F_042_VALUE"))
        return dateText(f.PaymentKind == pkTransfer ? f.GetDueDate() : f.IssueDate);
    // The account printed is that of the party to be paid. On an RR invoice that party is held in
    // Buyer, matching the exchanged headings above.
    const TInvoiceAddress &bankParty = rr ? f.Buyer : f.Seller;
    if (key == QLatin1String("F_043_VALUE"))
        return bankParty.BankName.isEmpty() ? QString() : strtxtInvoiceBank + bankParty.BankName;
    if (key == QLatin1String("F_044_VALUE"))
        return bankParty.Account.isEmpty() ? QString() : strtxtInvoiceAccountNbr + bankParty.Account;
    if (key == QLatin1String("F_049_VALUE"))
        return f.Buyer.ShortName.trimmed().isEmpty() ? QString() : strtxtInvoiceSK + f.Buyer.ShortName;
    if (key == QLatin1String("F_050_VALUE"))
        return f.Description;
    if (key == QLatin1String("F_045_TEXT"))
        return rr ? QStringLiteral("Podpis nabywcy") : strtxtInvoiceHeaderSignature;
    // The issuer's name needs its setting switched on; the signature caption is printed either
    // way.
    if (key == QLatin1String("F_045_VALUE"))
        return Options && Options->InvoiceShowIssuer ? f.IssuedBy : QString();
    if (key == QLatin1String("F_046_TEXT"))
        return rr ? QStringLiteral("Podpis sprzedawcy") : strtxtInvoiceHeaderSignature1;
    if (key == QLatin1String("F_047_VALUE"))
        return Options ? Options->InvoiceFooter1 : QString();
    if (key == QLatin1String("F_048_VALUE"))
        return Options ? Options->InvoiceFooter2 : QString();
    // "empty", "F_002_TEXT", "HC_03_VALUE" and every other name.
    return QString();
}

// --- the weighing list's variables --------------------------------------------------------

QString TManagerInvoicePrint::WeighingListGetValue(const QString &Name) const
{
    const QString key = Name.toUpper();
    // Rows count from 0, so row 0 is numbered "1." in H_01_VALUE. Outside the rows w is null and
    // the column values are empty.
    const int row = m_weighingLines.RecNo();
    const TInvoiceWgtLine *w =
        row >= 0 && row < int(m_invoice.WeighingLines.size()) ? &m_invoice.WeighingLines[size_t(row)] : nullptr;
    auto value = [w](const std::function<QString(const TInvoiceWgtLine &)> &fn) { return w ? fn(*w) : QString(); };
    if (key == QLatin1String("F_001_TEXT"))
        return FormatText(strtxtInvoiceWgt002, {m_invoice.Number});
    // The label is the name the station gives its customer table, so it follows the station's own
    // wording.
    if (key == QLatin1String("F_002_TEXT"))
        return (Options ? Options->CustomerTable->Name : QString()) + QStringLiteral(": ") + m_invoice.Buyer.Name;
    if (key == QLatin1String("H_023_TEXT"))
        return FormatText(strtxtInvoiceWgt001, {Options ? Options->GetMassUnitName() : QString()});
    if (key == QLatin1String("H_023_VALUE"))
        return Options ? m_invoice.GetWeighingsNetText(*Options) : QString();
    if (key == QLatin1String("H_01"))
        return strtxtInvoiceWgt003;
    if (key == QLatin1String("H_01_VALUE"))
        return w ? QString::number(row + 1) + QLatin1Char('.') : QString();
    if (key == QLatin1String("H_02"))
        return strtxtInvoiceWgt004;
    if (key == QLatin1String("H_02_VALUE"))
        return value([](const TInvoiceWgtLine &l) { return l.WeighingNo; });
    if (key == QLatin1String("H_10"))
        return strtxtInvoiceWgt005;
    if (key == QLatin1String("H_10_VALUE"))
        return value([](const TInvoiceWgtLine &l) { return l.GetPlatesText(); });
    if (key == QLatin1String("H_03"))
        return strtxtInvoiceWgt006;
    if (key == QLatin1String("H_03_VALUE"))
        return value([](const TInvoiceWgtLine &l) { return l.GetEntryTimeText(); });
    if (key == QLatin1String("H_04"))
        return strtxtInvoiceWgt007;
    if (key == QLatin1String("H_04_VALUE"))
        return value([](const TInvoiceWgtLine &l) { return l.GetExitTimeText(); });
    // The mass columns need the options for the station's unit. Without them the headings H_05 to
    // H_07 stay empty as well as their values, while the names handled above still get their
    // texts.
    if (!Options)
        return QString();
    const TWeightOpt &o = *Options;
    if (key == QLatin1String("H_05"))
        return strtxtInvoiceWgt008;
    if (key == QLatin1String("H_05_VALUE"))
        return value([&o](const TInvoiceWgtLine &l) { return l.GetEntryMassText(o); });
    if (key == QLatin1String("H_06"))
        return strtxtInvoiceWgt009;
    if (key == QLatin1String("H_06_VALUE"))
        return value([&o](const TInvoiceWgtLine &l) { return l.GetExitOrTareText(o); });
    if (key == QLatin1String("H_07"))
        return strtxtInvoiceWgt010;
    if (key == QLatin1String("H_07_VALUE"))
        return value([&o](const TInvoiceWgtLine &l) { return l.GetNetMassText(o); });
    return QString();
}
