/*
 * Produces weighing receipts and service tickets from report templates, for the printer, the
 * preview, PDF files and mail. One shared manager holds the receipt data, the report and its row
 * datasets, so each print call overwrites what the call before left there. A call fills
 * ReceiptData, picks a template file, loads it and has the report prepared; the report reaches
 * back through its Host, where BeginDocument sets paper and bands, GetValue answers the template's
 * fields and AfterPrint sets the print mark. These callbacks read m_service and m_markPrinted,
 * which are therefore set before the report is prepared. ReceiptData has to be filled before
 * LoadTemplate, which names the report after the weighing number, and PrintSettings comes later
 * still because it takes the job name from the report.
 */
#include "printouts/cManagerReceipt.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cmath>

#include "core/ModuleCommonDB.h"
#include "core/modUser.h"
#include "core/vykConfig.h"
#include "core/vykResources.h"
#include "core/vykUtils.h"
#include "printouts/cServiceReceipt.h"
#include "printouts/engine/vykReportPaint.h"
#include "printouts/EmailService.h"
#include "weighing/station/modTicket.h"

using namespace vykreport;

// Left empty, the templates come from the program's own "printer" folder; any other text replaces
// that folder as a whole.
QString PrinterTemplateFolderOverride;
// Hook that fills the legalization texts of a scale by its number. While it is unset, or when it
// returns false, the LEGAL_00 fields print empty.
TScaleLegalizationLookup ReceiptScaleLegalization;
// Null until the first GetInstance and again after FreeManagerReceipt; both functions rely on that
// to know whether an instance exists.
TManagerReceipt *ManagerReceipt = nullptr;

// Works the folder out on each call, so a changed override counts from the next receipt on.
QString PrinterTemplateFolder()
{
    return PrinterTemplateFolderOverride.isEmpty() ? JoinPath(ProgramFolder(), QStringLiteral("printer"))
                                                   : PrinterTemplateFolderOverride;
}

// Lies in the application data common to all Windows users, apart from the program's templates.
// PrintReceipt looks here only when the receipt names a ticket file of its own.
QString CustomTemplateFolder()
{
    return JoinPath(GetSpecialFolder(CSIDL_COMMON_APPDATA), QStringLiteral("Orvel/Vyk/printertpl"));
}

// The options count only on the call that creates the manager: while an instance exists, the
// argument of a later call is not looked at. To work with another options object,
// FreeManagerReceipt has to come first.
TManagerReceipt *TManagerReceipt::GetInstance(TWeightOpt *Options)
{
    if (!ManagerReceipt)
        ManagerReceipt = new TManagerReceipt(Options);
    return ManagerReceipt;
}

// Pointers taken from GetInstance earlier are dangling after this call. Calling it twice, or
// before any receipt was printed, does nothing, as deleting a null pointer is allowed.
void FreeManagerReceipt()
{
    delete ManagerReceipt;
    // Without the reset, the next GetInstance would hand out the deleted object instead of making
    // a new one.
    ManagerReceipt = nullptr;
}

// Options may be null here: PrintReceipt and PrintInwardsTicket test it and return false before
// they use a setting.
TManagerReceipt::TManagerReceipt(TWeightOpt *options) : ReceiptData(options), Options(options) {}

TManagerReceipt::~TManagerReceipt() = default;

// Read anew on each call. The template's name, the report's dot-matrix mark, the paper and the
// long or short captions all go by this one answer, so they agree within a receipt as long as the
// setting stays put during the print.
bool TManagerReceipt::IsGraphicMode() const { return TicketPrintSettings.IsGraphicMode; }

// Builds the name from the weighing number: "12/2024" gives "12_2024.pdf", and the same number on
// a first weighing "12_2024_.pdf". The extra underscore keeps the entry ticket's file apart from
// that of the finished weighing, which would otherwise replace it, since PrintReceipt removes a
// file of the same name.
QString TManagerReceipt::PdfFileName() const
{
    // The number becomes one safe file name: separators and other characters that
    // could lead out of the folder or break the name are replaced.
    QString name = ReceiptData.WeighingNumber;
    for (QChar &c : name)
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c == QLatin1Char(':') || c == QLatin1Char('*') ||
            c == QLatin1Char('?') || c == QLatin1Char('"') || c == QLatin1Char('<') || c == QLatin1Char('>') ||
            c == QLatin1Char('|') || c.unicode() < 32)
            c = QLatin1Char('_');
    // Only the first character is exchanged, which ends the loop at once: "..7" becomes "_.7".
    while (name.startsWith(QLatin1Char('.')))
        name[0] = QLatin1Char('_');
    // A weighing without a number is named by its id, so that the file is not just ".pdf".
    if (name.isEmpty())
        name = QString::number(ReceiptData.WeighingId);
    if (ReceiptData.IsFirstWeighing())
        name += QLatin1Char('_');
    return name + QStringLiteral(".pdf");
}

// Gathers the station's printer options and the ticket text mode's settings into one value. The
// job name is the report's name, so LoadTemplate has to have run for this receipt; before that it
// would still be the previous one's.
TPrintSettings TManagerReceipt::PrintSettings(int copies) const
{
    TPrintSettings s;
    s.Copies = copies;
    // An empty printer name stands for the system's default printer.
    s.PrinterName = Options->PrintToDefault ? QString() : Options->PrinterName;
    s.JobName = Report.Name;
    s.Matrix.EscModel = Options->MatrixESC;
    s.Matrix.GraphicFrames = Options->MatrixGraphic;
    s.Matrix.Oem = Options->MatrixOEM;
    s.Matrix.PageBreaks = Options->MatrixEOP;
    // Without the OEM code page the Polish letters go as the text mode's character set
    // says: Mazovia, Latin 2, IBM 852 or plain letters.
    const int charSet = TicketPrintSettings.PrintCharSet;
    // The character set is captured by value, so the encoder inside the settings needs neither
    // this manager nor a later look at TicketPrintSettings.
    s.Matrix.Encode = [charSet](const QString &text) {
        return TModuleTicket::ConvertPolishChars(ToAnsi(text), charSet);
    };
    s.Matrix.InternalFonts = TicketPrintSettings.RawMode;
    s.Matrix.FontType = TicketPrintSettings.FontType;
    s.Matrix.LeftMargin = TicketPrintSettings.LeftMargin;
    return s;
}

// Empties the report, ties it to this manager and its seven row datasets, and reads the file. The
// datasets are bound before loading, and their row counts are set later by BeginDocument, when the
// bands are known. A false result means that the file could not be read; LastTemplate names it
// even then.
bool TManagerReceipt::LoadTemplate(const QString &path)
{
    Report.Clear();
    Report.Host = this;
    // PrintSettings passes this name on as the print job's name, with "Vyk" standing in for a
    // missing weighing number.
    Report.Name = ReceiptData.WeighingNumber.isEmpty() ? QStringLiteral("Vyk") : ReceiptData.WeighingNumber;
    Report.UnbindDatasets();
    Report.BindDataset(QStringLiteral("PartsRows"), &PartsRows);
    Report.BindDataset(QStringLiteral("BoxRows"), &BoxRows);
    Report.BindDataset(QStringLiteral("DirtRows"), &DirtRows);
    Report.BindDataset(QStringLiteral("ProductRows"), &ProductRows);
    Report.BindDataset(QStringLiteral("ProductSumRows"), &ProductSumRows);
    Report.BindDataset(QStringLiteral("ParamRows"), &ParamRows);
    Report.BindDataset(QStringLiteral("DetailRows"), &DetailRows);
    // The datasets are members and outlive each receipt. Without this reset, the row callbacks a
    // multiple weighing leaves in PartsRows would still run for the next, single one, and old row
    // counts would stay for bands that BeginDocument does not bind again.
    for (TUserDataset *d : {&PartsRows, &BoxRows, &DirtRows, &ProductRows, &ProductSumRows, &ParamRows, &DetailRows}) {
        d->SetRangeCount(0);
        d->OnFirst = nullptr;
        d->OnNext = nullptr;
    }
    LastTemplate = path;
    if (!Report.LoadFromFile(path))
        return false;
    // The dot-matrix mark follows the print mode, whatever the file says.
    Report.DotMatrix = !IsGraphicMode();
    return true;
}

// Loads the weighing, picks the template, then prints or previews and, if asked, writes the PDF.
// The id -10 means a record not taken from the database: the caller has already put it into
// ReceiptData, so it is neither cleared nor loaded here. False comes back for missing options, a
// call that asks for neither print nor PDF, an unknown weighing, a missing template, or any step
// that fails.
bool TManagerReceipt::PrintReceipt(int WeighingId, int Copies, bool Direct, bool PrintAllowed, bool Print, bool SavePdf,
                                   QStringList *PdfFiles, bool WzFlag, bool EnFlag)
{
    Q_UNUSED(WzFlag)
    Q_UNUSED(EnFlag)
    LastPdfFile.clear();
    // The Last fields tell the caller how this call ended, so marks of an earlier receipt are
    // wiped before the first early return.
    LastWasPreview = false;
    LastCopies = 0;
    if (WeighingId != -10)
        ReceiptData.Clear(false);
    if (!Options || (!Print && !SavePdf))
        return false;
    // LoadReceipt is given nothing but ReceiptData, so the id and the station name have to be in
    // it before the call.
    ReceiptData.WeighingId = WeighingId;
    ReceiptData.Station = Options->CompStationName;
    if (WeighingId != -10) {
        TServiceReceipt::LoadReceipt(ReceiptData);
        // An id that is no longer positive after loading means there is no weighing to print.
        if (ReceiptData.WeighingId <= 0)
            return false;
    }
    const bool graphic = IsGraphicMode();
    // Mode and kind make four base names, for example "receipt_matrix_multi" for a multiple
    // weighing on a dot-matrix printer. TemplateFileName then makes a file name of it.
    QString base = graphic ? QStringLiteral("receipt_graphic") : QStringLiteral("receipt_matrix");
    if (ReceiptData.IsMultiple)
        base += QStringLiteral("_multi");
    QString path = JoinPath(PrinterTemplateFolder(), TemplateFileName(base));
    if (!ReceiptData.CustomTicketFile.trimmed().isEmpty()) {
        // Cutting the name to its last part keeps the lookup inside the custom folder: "sub/own"
        // is searched as "own". A custom file that does not exist there leaves the standard
        // template in place, so a wrong entry still gives a receipt.
        const QString name = QFileInfo(ReceiptData.CustomTicketFile.trimmed()).fileName(); // no folder parts
        const QString custom = JoinPath(CustomTemplateFolder(), SwapTemplateExtension(name));
        if (!name.isEmpty() && QFileInfo(custom).isFile())
            path = custom;
    }
    if (!QFileInfo(path).isFile())
        return false;
    // Set back here because the manager may have printed a service ticket before; with the mark
    // left on, GetValue would answer from the service ticket's short list of fields.
    m_service = false;
    if (!LoadTemplate(path))
        return false;
    bool ok = true;
    if (Print) {
        // Printing at once needs both the wish and the permission. Without the permission, a
        // direct print turns into a preview that can only be zoomed.
        if (Direct && PrintAllowed) {
            // Zero or less asks for the station's own number of copies: with PrintInCopy 2 and
            // PrintOutCopy 1, a first weighing gives two sheets and a finished one gives one.
            const int copies = Copies > 0 ? Copies
                                          : (ReceiptData.IsFirstWeighing() ? Options->PrintInCopy : Options->PrintOutCopy);
            const TPrintSettings s = PrintSettings(copies);
            LastCopies = s.Copies;
            LastPrinter = s.PrinterName;
            // Has to stand before the report is prepared and printed, as AfterPrint reads it from
            // within the print.
            m_markPrinted = true;
            ok = PrepareReceipt() && PrintReport(Report, s);
        } else {
            // A record that is not stored yet, or a user without permission to print, gets no
            // buttons beyond zoom; the others may print from the preview, which then starts from
            // one copy and not from the station's number.
            LastPreviewButtons = (WeighingId == -10 || !PrintAllowed) ? TPreviewButtons::ZoomOnly : TPreviewButtons::Full;
            LastWasPreview = true;
            m_markPrinted = WeighingId != -10;
            // A preview that was opened counts as success, whether or not the user prints from it.
            if (PrepareReceipt())
                TFormReportPreview::Execute(Report, LastPreviewButtons, PrintSettings(1));
            else
                ok = false;
        }
    }
    if (!SavePdf)
        return ok;
    // The result speaks for the whole request: with no PDF folder set it is false, even if the
    // paper receipt has just gone out.
    if (Options->PdfFolder.trimmed().isEmpty())
        return false;
    const QString folder = Options->PdfFolder.trimmed();
    ForceFolder(folder);
    const QString file = JoinPath(folder, PdfFileName());
    // Exporting the same weighing again replaces its earlier file.
    if (QFileInfo::exists(file))
        QFile::remove(file);
    // A PDF is not a printed receipt: the weighing keeps its print mark as it was.
    if (PrepareReceipt() && ExportPdf(Report.Prepared(), file)) {
        // The file is reported and mailed only once it has been written. PdfFiles is appended to
        // and not cleared, so a caller can collect the files of several receipts in one list.
        LastPdfFile = file;
        if (PdfFiles)
            PdfFiles->append(file);
        SendPdf(file);
    } else {
        ok = false;
    }
    return ok;
}

// Every route of PrintReceipt, meaning print, preview and PDF, goes through here, which gives all
// three the same pages. The safety pages come second because they copy the size of the last
// prepared page.
bool TManagerReceipt::PrepareReceipt()
{
    if (!Report.PrepareReport())
        return false;
    AppendSafetyPages();
    return true;
}

// Cuts the text file into prepared pages and appends them to the report's finished ones. With the
// option off or no file named, nothing is added; a file that cannot be opened is logged and the
// receipt goes out without it.
void TManagerReceipt::AppendSafetyPages()
{
    // The health and safety instructions of the site go with every receipt: the text
    // file of the ticket settings' BHP tab, on pages of their own after the receipt.
    if (!Options || !Options->Bhp || Options->BhpFile.trimmed().isEmpty())
        return;
    QFile f(Options->BhpFile.trimmed());
    if (!f.open(QIODevice::ReadOnly)) {
        qWarning("safety instructions %s not printed: %s", qPrintable(f.fileName()), qPrintable(f.errorString()));
        return;
    }
    QString text = QString::fromUtf8(f.readAll());
    // Files with Windows line ends would otherwise keep a carriage return at the end of each line.
    text.remove(QLatin1Char('\r'));
    const QStringList lines = text.split(QLatin1Char('\n'));
    // The new pages take size, direction and paper from the receipt's last page, so that the job
    // stays on one kind of paper. With no prepared page, the defaults of TPreparedPage hold.
    const TPreparedPage *last = Report.Prepared().Pages.empty() ? nullptr : &Report.Prepared().Pages.back();
    TPreparedPage page;
    if (last) {
        page.Width = last->Width;
        page.Height = last->Height;
        page.Landscape = last->Landscape;
        page.PaperSize = last->PaperSize;
    }
    // One line of the file a line of the page (a long one wraps in its box), from a
    // margin of 10 mm, in lines of the dot-matrix grid's height.
    constexpr double margin = 10, lineHeight = 4.5;
    double y = margin;
    // Clears only the objects, so that size and paper stay for the next page, and puts the writing
    // position back to the top margin.
    const auto flush = [&] {
        Report.AppendPreparedPage(page);
        page.Objects.clear();
        y = margin;
    };
    for (const QString &l : lines) {
        // Estimates how many rows a line wraps into at 2.54 mm a character. On a page 210 mm wide,
        // 190 / 2.54 gives about 74.8 characters, so 100 characters need 2 rows, or 9 mm. An empty
        // line still takes one row and keeps its gap; the inner lower bound of 1.0 prevents a
        // division by zero or less on a very narrow page.
        const int rows = std::max(1, int(std::ceil(l.size() / std::max(1.0, (page.Width - 2 * margin) / 2.54))));
        // On a page 297 mm high the text may reach down to 287 mm: 61 single rows end at 284.5 mm
        // and the next one opens a new page. The test for objects stops a line taller than a whole
        // page from sending an empty page ahead of itself.
        if (y + rows * lineHeight > page.Height - margin && !page.Objects.empty())
            flush();
        TPreparedObject o;
        o.Kind = TObjectKind::Text;
        o.Rect = QRectF(margin, y, page.Width - 2 * margin, rows * lineHeight);
        o.Text = l;
        o.FontSize = 9;
        page.Objects.push_back(o);
        y += rows * lineHeight;
    }
    // The last page is seldom full, so the loop has not appended it yet.
    if (!page.Objects.empty())
        flush();
}

// Sends to the customer, to the station's fixed address, or to both in one mail, each by its own
// switch and only if the address is not blank. With no address left or no mail host, it ends
// without a word. The outcome does not reach PrintReceipt's result.
void TManagerReceipt::SendPdf(const QString &file)
{
    QStringList to;
    if (Options->ReceiptIsSendCustomer && !ReceiptData.CustomerEmail.trimmed().isEmpty())
        to << ReceiptData.CustomerEmail.trimmed();
    if (Options->ReceiptIsSendEmail && !Options->ReceiptSendEmail.trimmed().isEmpty())
        to << Options->ReceiptSendEmail.trimmed();
    if (to.isEmpty() || Options->ReceiptEmailHost.trimmed().isEmpty())
        return;
    TEmailService mail;
    mail.Host = Options->ReceiptEmailHost.trimmed();
    mail.Port = Options->ReceiptEmailPort.trimmed();
    mail.User = Options->ReceiptEmailUser.trimmed();
    mail.Password = Options->ReceiptEmailPassword.trimmed();
    // The receipt is printed whatever the mail gives; a failure goes to the log.
    if (mail.Send(to.join(QLatin1Char(';')), FormatText(strtxtEmailTicketBody, {ReceiptData.WeighingNumber}),
                  Options->ReceiptIsBccEmail, file, FormatText(strtxtEmailTicketTitle, {ReceiptData.WeighingNumber})) !=
        TEmailService::Sent)
        qWarning("receipt %s not mailed: %s", qPrintable(ReceiptData.WeighingNumber), qPrintable(mail.LastError()));
}

// Prints the ticket of a service weighing straight from the scale's reading, with no stored
// weighing behind it: the fields are put into ReceiptData by hand after a clear, and the operator
// is the current user. The report is prepared directly and not through PrepareReceipt, so no
// safety pages follow this ticket.
bool TManagerReceipt::PrintInwardsTicket(const QString &Plate, int AlibiNumber, const TDecimal &Mass, int CompanyId)
{
    ReceiptData.Clear(false);
    if (!Options)
        return false;
    const QString path = JoinPath(PrinterTemplateFolder(),
                                  TemplateFileName(IsGraphicMode() ? QStringLiteral("inwards_graphic")
                                                                   : QStringLiteral("inwards_matrix")));
    if (!QFileInfo(path).isFile())
        return false;
    TServiceReceipt::LoadCompany(CompanyId, ReceiptData, true);
    const TUser &u = CurrentUserOrDefault();
    ReceiptData.EntryOperatorId = u.Id;
    ReceiptData.EntryOperatorFirstName = u.FirstName;
    ReceiptData.EntryOperatorLastName = u.LastName;
    ReceiptData.WeighingKind = 3;
    ReceiptData.EntryMass = Mass;
    ReceiptData.Plate = Plate;
    ReceiptData.EntryAlibiNumber = AlibiNumber;
    // From here on GetValue answers through ServiceTicketValue, and BeginDocument picks the exit
    // ticket's paper with a single ticket on the page.
    m_service = true;
    if (!LoadTemplate(path))
        return false;
    // There is no weighing record to mark, and an earlier receipt may have left the flag on.
    m_markPrinted = false;
    const TPrintSettings s = PrintSettings(Options->PrintOutCopy);
    LastCopies = s.Copies;
    LastPrinter = s.PrinterName;
    return Report.PrepareReport() && PrintReport(Report, s);
}

// Marks the stored weighing as printed. The positive id matters: a record shown under -10 is not
// in the database, so it must not be marked even where the flag is set.
void TManagerReceipt::AfterPrint(TReport &)
{
    if (m_markPrinted && !m_service && ReceiptData.WeighingId > 0 && ModuleCommonDB)
        ModuleCommonDB->MarkWeighingPrinted(ReceiptData.WeighingId);
}

// ---------------------------------------------------------------------------
// Band preparation

namespace {

// Accepts null, because templates may leave bands out and callers pass the result of FindBand
// straight in. The row count is set along with the visibility, so a band that HideBand emptied
// comes back with one row.
void ShowBand(TReportBand *b)
{
    if (!b)
        return;
    b->Rows = 1;
    b->Visible = true;
}

void HideBand(TReportBand *b)
{
    if (!b)
        return;
    b->Rows = 0;
    b->Visible = false;
}

// Ties a band to its dataset and gives both the same number of rows. The dataset's count is set
// even when the template lacks the band. With no rows the band keeps the visibility the template
// gave it, and only its row count goes to zero.
void BindBand(TReport &r, TReportBand *b, TUserDataset &rows, const QString &name, int count)
{
    rows.SetRangeCount(count);
    if (!b)
        return;
    b->Dataset = name;
    b->Rows = count;
    if (count > 0)
        b->Visible = true;
    Q_UNUSED(r)
}

} // namespace

// Fits the loaded template to this receipt before its pages are made. Templates may lack parts, so
// each lookup is tested or goes through a helper that accepts null. The changes are written into
// the report's own objects; they do not pile up because LoadTemplate clears and reads the report
// again for every receipt.
void TManagerReceipt::BeginDocument(TReport &r)
{
    if (!Options)
        return;
    TReceiptData &d = ReceiptData;
    const bool graphic = IsGraphicMode();
    // 1. dot-matrix font styles
    unsigned styles = 0;
    if (Options->MatrixFont12cpi)
        styles |= MatrixStyle12cpi;
    if (Options->MatrixFont15cpi)
        styles |= MatrixStyle15cpi;
    if (Options->MatrixFontWide)
        styles |= MatrixStyleWide;
    if (Options->MatrixFontCondensed)
        styles |= MatrixStyleCondensed;
    // The styles are added to those of the template, not put in their place, and only text and
    // line objects take them. In graphic mode the font options have no effect.
    if (!graphic && styles)
        for (const char *n : {"MasterDataHeader", "MasterDataFields", "MasterDataSummary", "MasterDataFooter",
                              "MasterDataBoxFooter", "MasterDataBoxes", "MasterDataReceipt"})
            if (TReportBand *b = r.FindBand(QString::fromLatin1(n), TBandKind::MasterData))
                for (auto &it : b->Items)
                    if (it->Kind == TObjectKind::Text || it->Kind == TObjectKind::Line)
                        it->MatrixStyle |= styles;
    // The entry ticket (the receipt of an open first weighing) has its own paper and
    // tickets per page; every other receipt those of the exit ticket.
    const bool entryTicket = d.IsFirstWeighing() && !m_service;
    // The size 0 selects the 148 by 210 sheet in step 3 and lets the subreport print on its parent
    // in graphic mode; any other value gives 210 by 297.
    const int paperSize = entryTicket ? Options->PaperSizeIn : Options->PaperSizeOut;
    const int ticketsPerPage = entryTicket ? Options->TicketPerPageIn : Options->TicketPerPageOut;
    // 2. subreport on its parent
    if (TReportItem *sub = r.FindItem(QStringLiteral("SubreportMain"), TObjectKind::Subreport))
        sub->PrintOnParent = paperSize == 0 && graphic;
    // 3. paper
    if (TReportPage *p = r.FindPage(QStringLiteral("PageMain"))) {
        // Turning exchanges the two measures and flips the last argument, for both sizes. Text
        // mode ignores the option.
        const bool turned = Options->Degree90 && graphic;
        if (paperSize == 0)
            turned ? p->SetPaper(256, 210, 148, false) : p->SetPaper(11, 148, 210, true);
        else
            turned ? p->SetPaper(256, 297, 210, true) : p->SetPaper(9, 210, 297, false);
    }
    // 4. table and info lines
    for (int i = 1; i <= 10; ++i) {
        TReportBand *b = r.FindBand(QStringLiteral("MasterDataFields%1").arg(i), TBandKind::Data);
        if (!b)
            continue;
        // Row i shows the field 12 + i, so row 1 reads P_013 and row 9 reads P_021. The tenth goes
        // to P_040, because P_022 is already the heading of the summary. The numbers have to match
        // the list in ReceiptValue. A title or a value alone is enough to show the row; with both
        // empty it is hidden and leaves no gap.
        const bool filled = !ReceiptValue(i < 10 ? QStringLiteral("P_%1_TEXT").arg(12 + i, 3, 10, QLatin1Char('0'))
                                                 : QStringLiteral("P_040_TEXT"))
                                 .isEmpty() ||
                            !ReceiptValue(i < 10 ? QStringLiteral("P_%1_VALUE").arg(12 + i, 3, 10, QLatin1Char('0'))
                                                 : QStringLiteral("P_040_VALUE"))
                                 .isEmpty();
        filled ? ShowBand(b) : HideBand(b);
    }
    for (int i = 1; i <= 8; ++i) {
        TReportBand *b = r.FindBand(QStringLiteral("MasterDataInfos%1").arg(i), TBandKind::Data);
        if (!b)
            continue;
        // Info row i reads field 40 + i, so the eight rows cover P_041 to P_048.
        const bool filled = !ReceiptValue(QStringLiteral("P_%1_TEXT").arg(40 + i, 3, 10, QLatin1Char('0'))).isEmpty() ||
                            !ReceiptValue(QStringLiteral("P_%1_VALUE").arg(40 + i, 3, 10, QLatin1Char('0'))).isEmpty();
        filled ? ShowBand(b) : HideBand(b);
    }
    // 5. alibi band
    if (Options->WithAlibiInfo && (d.EntryAlibiNumber > 0 || d.ExitAlibiNumber > 0))
        ShowBand(r.FindBand(QStringLiteral("MasterDataAlibi"), TBandKind::Data));
    // 6.
    HideBand(r.FindBand(QStringLiteral("MasterDataReceipt"), TBandKind::MasterData));
    HideBand(r.FindBand(QStringLiteral("MasterDataSolas"), TBandKind::MasterData));
    // 7. parts of a multiple weighing
    if (d.IsMultiple) {
        BindBand(r, r.FindBand(QStringLiteral("MasterDataFields"), TBandKind::MasterData), PartsRows,
                 QStringLiteral("PartsRows"), int(d.Parts.size()));
        // Dirt and product lines belong to the part being printed, so their row counts are set
        // anew each time PartsRows moves, on the first row as well as on later ones. Outside the
        // parts CurrentPart gives null and the counts become zero.
        auto perPart = [this, &r] {
            const TReceiptData *p = CurrentPart();
            if (r.FindBand(QStringLiteral("MasterDataDirty"), TBandKind::DetailData)) {
                const int n = p ? int(p->DirtLines.size()) : 0;
                DirtRows.SetRangeCount(n);
                if (n == 1)
                    HideBand(r.FindBand(QStringLiteral("FooterDirty"), TBandKind::Footer));
            }
            if (r.FindBand(QStringLiteral("MasterDataProduct"), TBandKind::DetailData))
                ProductRows.SetRangeCount(p ? int(p->ProductLines.size()) : 0);
        };
        PartsRows.OnFirst = perPart;
        PartsRows.OnNext = perPart;
    }
    // 8. containers
    if (!d.HandlesBoxes || d.Boxes.empty()) {
        // Without containers the heading and the totals have to go as well as the rows, or they
        // would print around an empty table.
        if (TReportBand *h = r.FindBand(QStringLiteral("HeaderBoxes"), TBandKind::Header))
            h->Visible = false;
        HideBand(r.FindBand(QStringLiteral("MasterDataBoxes"), TBandKind::MasterData));
        HideBand(r.FindBand(QStringLiteral("MasterDataBoxFooter"), TBandKind::MasterData));
    } else {
        BindBand(r, r.FindBand(QStringLiteral("MasterDataBoxes"), TBandKind::MasterData), BoxRows,
                 QStringLiteral("BoxRows"), int(d.Boxes.size()));
    }
    // 9.
    BindBand(r, r.FindBand(QStringLiteral("MasterDataProdSum"), TBandKind::MasterData), ProductSumRows,
             QStringLiteral("ProductSumRows"), int(d.ProductSums.size()));
    BindBand(r, r.FindBand(QStringLiteral("MasterDataDetails"), TBandKind::MasterData), DetailRows,
             QStringLiteral("DetailRows"), int(d.Details.PrintedLines.size()));
    BindBand(r, r.FindBand(QStringLiteral("MasterDataWgtParams"), TBandKind::MasterData), ParamRows,
             QStringLiteral("ParamRows"), int(d.WeighingParams.size()));
    // 10.
    bool footerEmpty = true;
    // The footer prints the owner company's own lines, so it goes when there is no such company or
    // its lines are empty.
    if (OwnerCompany)
        footerEmpty = OwnerCompany->IsPrintHeaderEmpty();
    if (footerEmpty)
        HideBand(r.FindBand(QStringLiteral("MasterDataFooter"), TBandKind::MasterData));
    // 11.
    if (TReportBand *main = r.FindBand(QStringLiteral("MasterDataMain"), TBandKind::MasterData)) {
        // Two rows print the same receipt twice on one sheet, with the splitter line shown between
        // them. A multiple weighing and a service ticket keep one row whatever the setting says.
        if (!d.IsMultiple && ticketsPerPage == 2 && !m_service) {
            main->Rows = 2;
            main->Stretch = false;
            if (TReportObject *split = r.FindObject(QStringLiteral("LineReportSplitter")))
                split->Visible = true;
        } else {
            main->Rows = 1;
        }
    }
    // 12. logo
    if (Options->TicketWithLogo && Options->Config()) {
        // Each company has a logo entry of its own: for company 3 the key is PathToLogoFile3. If
        // the entry is missing or its file is gone, the template's picture stays.
        const QString logo = Options->Config()->ReadString(QStringLiteral("Logo"),
                                                           QStringLiteral("PathToLogoFile%1").arg(d.CompanyId), QString());
        if (TReportItem *pic = r.FindItem(QStringLiteral("P_LOGO"), TObjectKind::Picture); pic && QFileInfo(logo).isFile())
            pic->Picture.load(logo);
    }
    // 13. photos
    if (Options->IsPhoto && graphic && !Options->VideoFolder.isEmpty()) {
        // The pictures of a weighing lie in a folder named by its id.
        const QString folder = JoinPath(Options->VideoFolder, QString::number(d.WeighingId));
        static const char *pairs[4][2] = {{"1.jpg", "2.jpg"}, {"11.jpg", "22.jpg"}, {"111.jpg", "222.jpg"},
                                          {"1111.jpg", "2222.jpg"}};
        // In pair n the digit is repeated n times, so pair 3 is 111.jpg and 222.jpg. One picture
        // of a pair is enough to show its band; a pair with neither is passed over.
        for (int n = 1; n <= 4; ++n) {
            const QString a = JoinPath(folder, QString::fromLatin1(pairs[n - 1][0]));
            const QString b = JoinPath(folder, QString::fromLatin1(pairs[n - 1][1]));
            if (!QFileInfo(a).isFile() && !QFileInfo(b).isFile())
                continue;
            if (TReportItem *p1 = r.FindItem(QStringLiteral("Photo_%1_1").arg(n), TObjectKind::Picture);
                p1 && QFileInfo(a).isFile())
                p1->Picture.load(a);
            if (TReportItem *p2 = r.FindItem(QStringLiteral("Photo_%1_2").arg(n), TObjectKind::Picture);
                p2 && QFileInfo(b).isFile())
                p2->Picture.load(b);
            ShowBand(r.FindBand(QStringLiteral("MasterDataPhoto%1").arg(n), TBandKind::MasterData));
        }
    }
}

// Names are matched without regard to case. The four net masses go out as numbers, so that a
// template can calculate with them; all other fields are text. True comes back for unknown names
// too, which print as empty text.
bool TManagerReceipt::GetValue(const QString &name, QVariant &value)
{
    const QString n = name.toUpper();
    if (!m_service) {
        if (n == QLatin1String("P_NET_VALUE")) {
            value = QVariant::fromValue(ReceiptData.NetMass);
            return true;
        }
        if (n == QLatin1String("P_NET_NO_BOX_VALUE")) {
            value = QVariant::fromValue(ReceiptData.NetWithoutBoxes);
            return true;
        }
        if (n == QLatin1String("P_NET_NO_DIRT_VALUE")) {
            value = QVariant::fromValue(ReceiptData.NetWithoutDirt);
            return true;
        }
        if (n == QLatin1String("P_NET_CALC_VALUE")) {
            value = QVariant::fromValue(ReceiptData.GetSettlementNet());
            return true;
        }
    }
    value = m_service ? ServiceTicketValue(n) : ReceiptValue(n);
    return true;
}

// Gives the data that the per-part fields read. For a single weighing that is the receipt itself;
// for a multiple one it is the part on the current row of PartsRows, counted from zero. Null
// outside the rows is an expected answer, and callers have to test for it.
const TReceiptData *TManagerReceipt::CurrentPart() const
{
    if (!ReceiptData.IsMultiple)
        return &ReceiptData;
    const int row = PartsRows.RecNo();
    if (row < 0 || row >= int(ReceiptData.Parts.size()))
        return nullptr;
    return ReceiptData.Parts[size_t(row)].get();
}

// Joins a dictionary line's value with its further values, each on a line of its own. With the
// switch for that position on, the values "Sand", "A", blank and "B" print as three lines, Sand, A
// and B. Positions from 4 up have no switch and show the value alone.
QString TManagerReceipt::LineValue(const TItemReceiptTable *t, int index) const
{
    if (!t)
        return QString();
    QString v = Options->WithFieldCode ? t->GetCodeAndValueText() : t->Value;
    const bool extra = (index == 0 && Options->SubTab3AddressIsActive) || (index == 1 && Options->SubTab4FieldsIsActive) ||
                       (index == 2 && Options->SubTab5FieldsIsActive) || (index == 3 && Options->SubTab6FieldsIsActive);
    if (extra)
        for (const QString &x : {t->Value2, t->Value3, t->Value4})
            if (!x.trimmed().isEmpty())
                v += QLatin1Char('\n') + x;
    return v;
}

namespace {

// A date of zero means that none was set, and would otherwise print as a real day.
QString ShortDate(TDateTime d) { return d > 0 ? FormatDateRegional(DelphiToQDateTime(d).date()) : QString(); }

} // namespace

// Finds a field's text by testing its name step by step until one test returns. Fields of a single
// part go through the local helper P, which gives empty text when there is no current part; fields
// of the whole receipt read ReceiptData directly. BeginDocument calls this too, to learn which
// rows are filled.
QString TManagerReceipt::ReceiptValue(const QString &nameIn) const
{
    const QString n = nameIn.toUpper();
    const TReceiptData &d = ReceiptData;
    const TReceiptData *part = CurrentPart();
    const bool graphic = IsGraphicMode();
    // A single weighing whose vehicle has no tare yields no real net, so the tare, net and exit
    // fields that test this stay empty instead of printing a misleading zero.
    const bool unsetTare = d.IsSingleWeighing() && d.VehicleTare == 0;
    auto P = [&](auto f) -> QString { return part ? f(*part) : QString(); };
    auto is = [&](const char *t) { return n == QLatin1String(t); };

    if (is("X_001_VALUE")) return d.CustomerCode;
    if (is("X_002_VALUE")) return d.ProductGroup;
    // The length of 11 admits names such as P_007_VALUE and keeps out longer ones. The digit picks
    // the line; P_006_VALUE has no case here and falls through to the later tests.
    if (n.startsWith(QLatin1String("P_00")) && n.size() == 11 && n.endsWith(QLatin1String("_VALUE"))) {
        const int k = n.mid(4, 1).toInt();
        // With its own print lines switched on, the first five fields show those in place of the
        // company's name, address and numbers.
        if (k >= 1 && k <= 5 && d.PrintLinesEnabled)
            return d.PrintLines[size_t(k - 1)];
        switch (k) {
        case 1: return d.CompanyName;
        case 2: return d.CompanyAddress;
        case 3: return d.CompanyPostCode;
        case 4: return d.GetCompanyPhoneFaxText();
        case 5: return d.GetCompanyNipRegonText();
        case 7:
            return P([&](const TReceiptData &p) {
                return d.IsMultiple ? strtxtManagerReceipt_028 + QLatin1Char(' ') + p.WeighingNumber : p.WeighingNumber;
            });
        case 8: return P([](const TReceiptData &p) { return p.ReceiptTypeDescription; });
        case 9: return d.GetPlatesText();
        default: break;
        }
    }
    // Unlike P_001 to P_005, these give the print lines whether or not they are switched on, and
    // there is a sixth.
    if (n.startsWith(QLatin1String("LIC_00")) && n.endsWith(QLatin1String("_VALUE"))) {
        const int k = n.mid(6, 1).toInt();
        return k >= 1 && k <= 6 ? d.PrintLines[size_t(k - 1)] : QString();
    }
    if (is("P_006_TEXT")) {
        if (Options->ReceiptTitleChanged)
            return Options->ReceiptTitle;
        return d.IsMultiple ? strtxtManagerReceipt_021 : strtxtManagerReceipt_001;
    }
    // Only the listed kinds of scale have a caption; another kind prints none.
    if (is("P_009_TEXT")) {
        if (d.ScaleKind == QLatin1String("S") || d.ScaleKind == QLatin1String("H") || d.ScaleKind == QLatin1String("O") ||
            d.ScaleKind == QLatin1String("P"))
            return graphic ? strtxtManagerReceipt_003 : strtxtManagerReceipt_003_Short;
        if (d.ScaleKind == QLatin1String("K"))
            return strtxtManagerReceipt_019;
        return QString();
    }
    if (is("P_010_TEXT")) return Options->DictionaryTables[0] ? Options->DictionaryTables[0]->Name : QString();
    if (is("P_010_VALUE"))
        return P([&](const TReceiptData &p) { return Options->WithProductCode ? p.GetProductText() : p.ProductName; });
    if (is("P_011_TEXT")) return Options->CustomerTable ? Options->CustomerTable->Name : QString();
    if (is("P_011_VALUE")) return d.CustomerName;
    if (is("P_012_VALUE")) {
        QString v = Options->WithCustAddress ? d.GetCustomerAddressText() : QString();
        // The pieces are optional and joined left to right. Trimming removes the separator when
        // nothing stands before it: with the address switched off, the NIP text starts at the
        // margin and not after five blanks.
        if (Options->WithCustNip && !d.GetCustomerNipRegonText().isEmpty())
            v = (v + QStringLiteral("     ") + d.GetCustomerNipRegonText()).trimmed();
        if (Options->ReceiptStatementInfo)
            v = (v + QStringLiteral("\r\n") + d.GetStatementText()).trimmed();
        return v;
    }
    if (is("PS_012_VALUE")) return d.CustomerAddress;
    if (is("P_012_1_VALUE")) return d.CustomerPostCode;
    if (is("P_012_2_VALUE")) return d.CustomerNip;
    if (is("PS_013_VALUE")) return d.CustomerPostCode;
    if (is("PS_014_VALUE")) return d.GetCustomerNipText();
    if (is("P_033_TEXT")) return strtxtManagerReceipt_005;
    if (is("P_034_TEXT")) return strtxtManagerReceipt_006;
    if (n.startsWith(QLatin1String("P_FOOTER_")) && n.endsWith(QLatin1String("_VALUE"))) {
        const int k = n.mid(9, 1).toInt();
        if (!OwnerCompany || k < 1 || k > 4)
            return QString();
        const QString lines[4] = {OwnerCompany->PrintLine1, OwnerCompany->PrintLine2, OwnerCompany->PrintLine3,
                                  OwnerCompany->PrintLine4};
        return lines[k - 1];
    }
    if (n.startsWith(QLatin1String("LEGAL_00"))) {
        // The whole rest of the name has to be a number from 1 to 7: LEGAL_003 gives the third
        // description, while a name with a suffix after the digit turns into 0 and prints empty.
        const int k = n.mid(8).toInt();
        TScaleLegalization legal;
        if (k < 1 || k > 7 || !ReceiptScaleLegalization || !ReceiptScaleLegalization(d.ScaleNumber, legal))
            return QString();
        return legal.Description[k - 1];
    }
    // Dictionary tables and info fields.
    static const QStringList tableNumbers = {QStringLiteral("013"), QStringLiteral("014"), QStringLiteral("015"),
                                             QStringLiteral("016"), QStringLiteral("017"), QStringLiteral("018"),
                                             QStringLiteral("019"), QStringLiteral("020"), QStringLiteral("021"),
                                             QStringLiteral("040")};
    // Takes the name apart by position: P_015_VALUE gives the number 015 and the tail _VALUE. The
    // number's place in the list is the table's index, so 013 is table 0 and 040 is table 9. Names
    // with another tail, such as P_014_1_VALUE, pass on to the tests below.
    if (n.startsWith(QLatin1String("P_")) && n.size() >= 10) {
        const QString num = n.mid(2, 3);
        const QString tail = n.mid(5);
        const int t = int(tableNumbers.indexOf(num));
        if (t >= 0 && (tail == QLatin1String("_TEXT") || tail == QLatin1String("_VALUE")))
            return P([&](const TReceiptData &p) {
                const TItemReceiptTable *line = t < int(p.Tables.size()) ? p.Tables[size_t(t)].get() : nullptr;
                if (!line)
                    return QString();
                return tail == QLatin1String("_TEXT") ? line->Title : LineValue(line, t);
            });
        const int info = num.toInt() - 41;
        if (num.toInt() >= 41 && num.toInt() <= 48 && (tail == QLatin1String("_TEXT") || tail == QLatin1String("_VALUE")))
            return P([&](const TReceiptData &p) {
                const TItemReceiptTable *line = info < int(p.Infos.size()) ? p.Infos[size_t(info)].get() : nullptr;
                if (!line)
                    return QString();
                return tail == QLatin1String("_TEXT") ? line->Title : LineValue(line, info);
            });
    }
    if (is("P_014_1_VALUE") || is("P_014_2_VALUE") || is("P_014_3_VALUE"))
        return P([&](const TReceiptData &p) {
            if (p.Tables.size() < 2)
                return QString();
            const TItemReceiptTable &l = *p.Tables[1];
            return is("P_014_1_VALUE") ? l.Value2 : is("P_014_2_VALUE") ? l.Value3 : l.Value4;
        });
    // Masses, operators, dates.
    if (is("P_023_TEXT"))
        return P([](const TReceiptData &p) { return p.IsSingleWeighing() ? strtxtManagerReceipt_010 : strtxtManagerReceipt_007; });
    if (is("P_023_VALUE")) return P([](const TReceiptData &p) { return p.GetEntryMassText(); });
    if (is("P_024_TEXT")) {
        if (d.IsMultiple)
            return P([](const TReceiptData &p) { return p.IsSingleWeighing() ? strtxtManagerReceipt_011 : strtxtManagerReceipt_008; });
        if (d.IsSingleWeighing())
            return unsetTare ? QString() : strtxtManagerReceipt_011;
        return strtxtManagerReceipt_008;
    }
    if (is("P_024_VALUE"))
        return !d.IsMultiple && unsetTare ? QString() : P([](const TReceiptData &p) { return p.GetExitMassText(); });
    if (is("P_025_TEXT")) {
        if (d.IsMultiple)
            return strtxtManagerReceipt_009;
        // Tested before the missing tare, so a weighing that belongs to a split shows its own
        // caption even where the net would be left out. A cancelled split loses the caption unless
        // the weighing itself is deleted.
        if (d.SplitId > 0 && (d.Deleted || !d.SplitDeleted))
            return strtxtManagerReceipt_047;
        return unsetTare ? QString() : strtxtManagerReceipt_009;
    }
    // The unit caption follows the station's mass unit (it was a fixed "KG").
    if (is("P_025_1_TEXT")) return Options->GetMassUnitName().toUpper();
    if (is("P_025_VALUE"))
        return !d.IsMultiple && unsetTare ? QString() : P([](const TReceiptData &p) { return p.GetNetMassText(); });
    if (is("P_025_1_VALUE")) return unsetTare ? QString() : d.GetNetMassValueText();
    if (is("P_026_TEXT")) return d.DeclaredMass > 0 ? strtxtManagerReceipt_012 : QString();
    if (is("P_026_VALUE")) return P([](const TReceiptData &p) { return p.GetDeclaredMassText(); });
    if (is("P_032_TEXT")) return unsetTare ? QString() : strtxtManagerReceipt_016;
    if (is("P_032_VALUE"))
        return !d.IsMultiple && unsetTare ? QString() : P([](const TReceiptData &p) { return p.GetSettlementNetText(); });
    if (is("P_037_TEXT"))
        return P([&](const TReceiptData &p) {
            return Options->DeclNetto && p.DeclaredMass > 0 ? strtxtManagerReceipt_018 : QString();
        });
    if (is("P_037_VALUE"))
        return P([&](const TReceiptData &p) { return Options->DeclNetto ? p.GetNetMinusDeclaredText() : QString(); });
    if (is("P_NET_VALUE")) return GeneralFloatText(d.NetMass);
    if (is("P_NET_NO_BOX_VALUE")) return GeneralFloatText(d.NetWithoutBoxes);
    if (is("P_NET_NO_DIRT_VALUE")) return GeneralFloatText(d.NetWithoutDirt);
    if (is("P_NET_CALC_VALUE")) return GeneralFloatText(d.GetSettlementNet());
    if (is("P_027_TEXT")) return strtxtManagerReceipt_013;
    // An automatic weighing has no operator to name, so a fixed text stands there.
    if (is("P_027_VALUE"))
        return P([](const TReceiptData &p) { return p.IsAutomatic ? strtxtReceiptAutomat : p.GetOperatorsText(); });
    const QDateTime now = QDateTime::currentDateTime();
    if (is("P_028_VALUE")) return strtxtManagerReceipt_014 + FormatDateTimeRegional(now);
    if (is("P_028_1_VALUE")) return FormatDateTimeRegional(now);
    if (is("P_028_2_VALUE")) return FormatDateRegional(now.date());
    if (is("P_028_3_VALUE")) return FormatTimeRegional(now.time());
    if (is("P_029_VALUE")) return P([](const TReceiptData &p) { return p.GetEntryDateText(); });
    if (is("P_029_VALUE_DATE")) return ShortDate(d.EntryDate);
    if (is("P_029_VALUE_TIME"))
        return d.EntryDate > 0 ? DelphiToQDateTime(d.EntryDate).toString(QStringLiteral("HH:mm")) : QString();
    if (is("P_030_VALUE"))
        return !d.IsMultiple && unsetTare ? QString() : P([](const TReceiptData &p) { return p.GetExitDateText(); });
    if (is("PS_001_VALUE"))
        return d.EntryScaleName.isEmpty() ? QString() : FormatText(strtxtReceiptScale_01, {d.EntryScaleName});
    if (is("PS_002_VALUE"))
        return d.ExitScaleName.isEmpty() ? QString() : FormatText(strtxtReceiptScale_01, {d.ExitScaleName});
    // Dirt, pieces, alibi.
    if (is("P_031_TEXT")) return P([](const TReceiptData &p) { return p.HasDirt() ? strtxtManagerReceipt_015 : QString(); });
    if (is("P_031_VALUE")) return P([](const TReceiptData &p) { return p.HasDirt() ? p.GetDirtText() : QString(); });
    if (is("P_093_TEXT")) return strtxtManagerReceipt_052;
    if (is("P_093_VALUE")) return P([](const TReceiptData &p) { return p.GetDirtNetText(); });
    if (is("P_094_VALUE")) return P([](const TReceiptData &p) { return p.GetDirtMassText(); });
    if (is("P_095_VALUE")) return P([](const TReceiptData &p) { return p.GetDirtPercentText(); });
    const bool entry = is("P_035_TEXT") || is("P_035_VALUE");
    if (entry || is("P_036_TEXT") || is("P_036_VALUE")) {
        const bool text = n.endsWith(QLatin1String("_TEXT"));
        return P([&](const TReceiptData &p) {
            const int alibi = entry ? p.EntryAlibiNumber : p.ExitAlibiNumber;
            const QString dsd = entry ? p.GetEntryDsdText() : p.GetExitDsdText();
            if (d.IsMultiple) {
                if (text)
                    return Options->WithAlibi && alibi >= 1 ? strtxtManagerReceipt_017 : QString();
                return Options->WithAlibi ? dsd : QString();
            }
            // A single weighing uses the same two fields for either the alibi number or the
            // pieces. The alibi number wins if it is present and switched on; otherwise the entry
            // field shows the piece count and the exit field the piece mass, when above zero. A
            // multiple weighing knows only the alibi number.
            if (Options->WithAlibi && alibi > 0)
                return text ? strtxtManagerReceipt_017 : dsd;
            const TDecimal pieces = entry ? p.PieceCount : p.PieceMass;
            if (pieces > 0)
                return text ? (entry ? strtxtManagerReceipt_048 : strtxtManagerReceipt_049)
                            : (entry ? p.GetPieceCountText() : p.GetPieceMassText());
            return QString();
        });
    }
    if (is("P_080_TEXT")) return strtxtManagerReceiptAlibiInfo;
    // Settlement and volume.
    if (is("P_069_TEXT")) return strtxtManagerReceipt_041;
    if (is("P_070_TEXT")) return strtxtManagerReceipt_042;
    if (is("P_070_VALUE")) return d.GetUnitPriceText();
    if (is("P_071_TEXT")) return strtxtManagerReceipt_043;
    if (is("P_071_VALUE")) return d.GetVatText();
    if (is("P_072_TEXT")) return strtxtManagerReceipt_044;
    if (is("P_072_VALUE")) return d.GetNetAmountText();
    if (is("P_073_TEXT")) return strtxtManagerReceipt_045;
    if (is("P_073_VALUE")) return d.GetVatAmountText();
    if (is("P_074_TEXT")) return strtxtManagerReceipt_046;
    if (is("P_074_VALUE")) return d.GetGrossAmountText();
    if (is("P_075_TEXT")) return P([](const TReceiptData &p) { return p.Volume > 0 ? strtxtManagerReceipt_057 : QString(); });
    if (is("P_075_VALUE")) return P([](const TReceiptData &p) { return p.Volume > 0 ? p.GetVolumeText() : QString(); });
    if (is("P_075_1_TEXT")) return d.Volume > 0 ? QStringLiteral("m3") : QString();
    if (is("P_075_1_VALUE")) return d.Volume > 0 ? d.GetVolumeValueText() : QString();
    // Containers.
    const int boxRow = BoxRows.RecNo();
    // Container fields show the row BoxRows stands on; outside the rows the pointer is null and
    // they print empty.
    const TItemReceiptBox *box = boxRow >= 0 && boxRow < int(d.Boxes.size()) ? d.Boxes[size_t(boxRow)].get() : nullptr;
    if (is("P_051_TEXT")) return strtxtManagerReceipt_031;
    if (is("P_051_VALUE")) return box ? box->Code : QString();
    if (is("P_052_TEXT")) return strtxtManagerReceipt_032;
    if (is("P_052_VALUE")) return box ? box->Name : QString();
    if (is("P_053_TEXT")) return strtxtManagerReceipt_033;
    if (is("P_053_VALUE")) return box ? box->GetUnitMassText() : QString();
    if (is("P_054_TEXT")) return strtxtManagerReceipt_034;
    if (is("P_054_VALUE")) return box ? box->GetCountsText() : QString();
    if (is("P_055_TEXT")) return strtxtManagerReceipt_035;
    if (is("P_055_VALUE")) return box ? box->GetTakenMassText() : QString();
    if (is("P_056_TEXT")) return strtxtManagerReceipt_036;
    if (is("P_056_VALUE")) return box ? box->GetReturnedMassText() : QString();
    if (is("P_081_VALUE")) return box ? d.PlainMass(box->GetBalanceMass()) : QString();
    if (is("P_057_TEXT")) return strtxtManagerReceipt_037;
    if (is("P_058_TEXT")) return strtxtManagerReceipt_038;
    if (is("P_058_VALUE")) return d.GetBoxesTakenText();
    if (is("P_059_TEXT")) return strtxtManagerReceipt_039;
    if (is("P_059_VALUE")) return d.GetBoxesReturnedText();
    if (is("P_060_TEXT")) return strtxtManagerReceipt_040;
    if (is("P_060_VALUE")) return d.GetBoxesTotalText();
    if (is("P_082_VALUE")) return d.PlainMass(d.GetBoxesBalanceMass());
    if (is("P_083_TEXT")) return d.GetBoxesMass() > 0 ? strtxtManagerReceipt_056 : QString();
    if (is("P_083_VALUE")) return d.GetBoxesMass() > 0 ? d.MassText(d.GetBoxesMass()) : QString();
    // Container declaration from the first box.
    const TItemReceiptBox *first = d.Boxes.empty() ? nullptr : d.Boxes.front().get();
    static const QString solas[7] = {QStringLiteral("P_110"), QStringLiteral("P_111"), QStringLiteral("P_112"),
                                     QStringLiteral("P_113"), QStringLiteral("P_114"), QStringLiteral("P_115"),
                                     QStringLiteral("P_116")};
    for (int k = 0; k < 7; ++k) {
        if (n == solas[k] + QStringLiteral("_TEXT")) {
            const QString *labels[7] = {&strtxtReceiptSolas_01, &strtxtReceiptSolas_02, &strtxtReceiptSolas_03,
                                        &strtxtReceiptSolas_04, &strtxtReceiptSolas_05, &strtxtReceiptSolas_06,
                                        &strtxtReceiptSolas_07};
            return *labels[k];
        }
        if (n == solas[k] + QStringLiteral("_VALUE")) {
            // These two masses need no container and are answered before the test for one, so they
            // print even when the list is empty.
            if (k == 4)
                return d.MassText(d.NetWithoutBoxes);
            if (k == 5)
                return d.MassText(d.GetLargerMass());
            if (!first)
                return QString();
            // P_111 exceeds P_112 by one unit mass in both cases. With a smaller mass of 15000 and
            // a unit mass of 2000, a single container gives 17000 and 15000, while two containers
            // give 15000 and 13000. The default case is P_116, as P_114 and P_115 have already
            // returned.
            switch (k) {
            case 0: return (first->Code + QLatin1Char(' ') + first->Name).trimmed();
            case 1:
                return d.MassText(first->GetTotalCount() == 1 ? d.GetSmallerMass() + first->UnitMass : d.GetSmallerMass());
            case 2:
                return d.MassText(first->GetTotalCount() == 1 ? d.GetSmallerMass() : d.GetSmallerMass() - first->UnitMass);
            case 3: return d.MassText(first->UnitMass);
            default: return d.MassText(first->UnitMass + d.NetWithoutBoxes);
            }
        }
    }
    // Summary of a multiple weighing: the values themselves (empty without parts).
    if (is("P_061_TEXT")) return strtxtManagerReceipt_023;
    if (is("P_061_VALUE")) return d.GetPartsEntryMassText();
    if (is("P_062_TEXT")) return strtxtManagerReceipt_024;
    if (is("P_062_VALUE")) return d.GetPartsExitMassText();
    if (is("P_063_TEXT")) return strtxtManagerReceipt_025;
    if (is("P_063_VALUE")) return d.GetPartsNetText();
    if (is("P_064_TEXT"))
        return d.HasDirt() ? (graphic ? strtxtManagerReceipt_026 : strtxtManagerReceipt_029) : QString();
    if (is("P_064_VALUE")) return d.HasDirt() ? d.GetPartsDirtText() : QString();
    if (is("P_065_TEXT")) return graphic ? strtxtManagerReceipt_027 : strtxtManagerReceipt_030;
    if (is("P_065_VALUE")) return d.GetPartsSettlementNetText();
    if (is("P_022_TEXT")) return strtxtManagerReceipt_022; // the summary heading
    // Detail lines and parameters.
    const int detRow = DetailRows.RecNo();
    // Points into ReceiptData for the row being printed, or is null when DetailRows stands on
    // none; the column headings further down do not depend on it.
    const TReceiptDetailLine *det =
        detRow >= 0 && detRow < int(d.Details.PrintedLines.size()) ? &d.Details.PrintedLines[size_t(detRow)] : nullptr;
    if (is("DET_1_TEXT_HEADER")) return QString();
    if (is("DET_1_VALUE_HEADER")) return strtxtManagerReceipt_010;
    if (is("DET_2_VALUE_HEADER")) return strtxtManagerReceipt_011;
    if (is("DET_3_VALUE_HEADER")) return strtxtManagerReceipt_009;
    if (is("DET_1_TEXT")) return det ? det->Name : QString();
    if (is("DET_1_VALUE")) return det ? d.PlainMass(det->Gross) : QString();
    if (is("DET_2_VALUE")) return det ? d.PlainMass(det->Tare) : QString();
    if (is("DET_3_VALUE")) return det ? d.PlainMass(det->Net) : QString();
    const int parRow = ParamRows.RecNo();
    const TItemWgtParam *par = parRow >= 0 && parRow < d.WeighingParams.size() ? &d.WeighingParams[parRow] : nullptr;
    if (is("WP_001_TEXT")) return par ? par->Name : QString();
    if (is("WP_001_VALUE")) return par ? par->GetValueText() : QString();
    // Dirt lines, product lines and sums.
    if (is("P_090_TEXT")) return strtxtManagerReceipt_050;
    if (is("P_091_TEXT") || is("P_101_TEXT")) return strtxtManagerReceipt_051 + QLatin1Char(' ') + Options->GetMassUnitName();
    if (is("P_092_TEXT") || is("P_102_TEXT")) return strtxtManagerReceipt_051 + QStringLiteral(" %");
    if (is("P_100_TEXT")) return strtxtManagerReceipt_053;
    if (is("PSS_098_VALUE")) return FormatMoney(d.GetProductsGrossValue());
    if (is("PS_103_VALUE") || is("P_104_VALUE")) return d.PlainMass(d.GetProductsMass());
    if (is("P_105_VALUE")) return d.PlainMass(d.GetBoxesBalanceMass() + d.GetProductsMass());
    return QString();
}

// Answers the fields of the service ticket. Those whose meaning is the same on both tickets are
// passed to ReceiptValue, the rest have their own text here, and any other name gives empty text,
// so net, tare or customer fields in such a template stay blank.
QString TManagerReceipt::ServiceTicketValue(const QString &nameIn) const
{
    const QString n = nameIn.toUpper();
    const TReceiptData &d = ReceiptData;
    auto is = [&](const char *t) { return n == QLatin1String(t); };
    if (is("P_001_VALUE") || is("P_002_VALUE") || is("P_003_VALUE") || is("P_004_VALUE") || is("P_005_VALUE") ||
        is("P_028_VALUE") || n.startsWith(QLatin1String("P_FOOTER_")) || is("P_080_TEXT") || is("P_009_VALUE") ||
        is("P_023_VALUE"))
        return ReceiptValue(n);
    if (is("P_006_TEXT")) return strtxtManagerReceipt_020;
    if (is("P_009_TEXT")) return IsGraphicMode() ? strtxtManagerReceipt_003 : strtxtManagerReceipt_003_Short;
    if (is("P_023_TEXT")) return strtxtManagerReceipt_010;
    if (is("P_027_TEXT")) return strtxtManagerReceipt_013;
    if (is("P_027_VALUE")) return d.GetOperatorsText();
    // Shows the alibi number only, without the change to piece counts that the receipt makes when
    // there is none.
    if (is("P_035_TEXT")) return Options->WithAlibi && d.EntryAlibiNumber > 0 ? strtxtManagerReceipt_017 : QString();
    if (is("P_035_VALUE")) return Options->WithAlibi ? d.GetEntryDsdText() : QString();
    return QString();
}
