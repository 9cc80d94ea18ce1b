// The contract report of TModuleContract and the spreadsheet of contract lines.
#include "invoices/contracts/ContractOutputs.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>

#include "core/XlsxwriterLibrary.h"

#include "core/vykDbUtils.h"
#include "core/vykPlatform.h"
#include "core/vykResources.h"
#include "core/widgets/frmProgress.h"
#include "core/widgets/vykUtilsWidgets.h"
#include "invoices/contracts/modContract.h"
#include "printouts/cManagerReceipt.h"
#include "printouts/engine/vykReport.h"
#include "printouts/engine/vykReportPaint.h"
#include "printouts/vykReportOutput.h"
#include "shell/vykWeightClasses.h"

using namespace vykreport;

namespace {

// The bytes are a temporary: constData() of the result may be used only within the call it is
// written in, as the uses below do. Keep a QByteArray variable if the pointer has to live longer.
QByteArray U(const QString &s) { return s.toUtf8(); }

// The entry at index 0 lets a month number index the list directly, so kMonths[3] is "marzec".
// PrintContractReport reads it only after checking that the month is 1 to 12.
const QStringList kMonths = {QStringLiteral("wszystkie"), QStringLiteral("styczeń"),  QStringLiteral("luty"),
                             QStringLiteral("marzec"),    QStringLiteral("kwiecień"), QStringLiteral("maj"),
                             QStringLiteral("czerwiec"),  QStringLiteral("lipiec"),   QStringLiteral("sierpień"),
                             QStringLiteral("wrzesień"),  QStringLiteral("październik"), QStringLiteral("listopad"),
                             QStringLiteral("grudzień")};

QString dateText(const TDbValue &v)
{
    return v.IsNull() ? QString() : v.AsDateTime().date().toString(FormatSettings().ShortDateFormat);
}

// The agreements of the report with their texts: validity, the periods of both limits.
void FillAgreements(TTableDataset &Table, TDbQuery &Query)
{
    // The three text columns are appended after the query's own, and the names are set before the
    // first AddRow. The values of a row carry no names, so the loop has to append the two limit
    // texts and then the dates in this same order.
    QStringList fields = Query.FieldNames();
    fields << QStringLiteral("LIMIT_TYP_TXT") << QStringLiteral("LIMIT_TYP_2_TXT") << QStringLiteral("DATY_TXT");
    Table.SetFields(fields);
    for (; !Query.Eof(); Query.Next()) {
        QVariantList row;
        for (int i = 0; i < Query.FieldCount(); ++i) {
            const TDbValue &v = Query.Fields(i);
            // Limits, masses and prices go to the report as their exact decimals.
            row << v.AsVariant();
        }
        row << ContractLimitTypeText(Query.FieldByName(QStringLiteral("LIMIT_TYP")).AsInteger())
            << ContractLimitTypeText(Query.FieldByName(QStringLiteral("LIMIT_TYP_2")).AsInteger());
        // For a start of 01.02.2024 and no end the pattern gives "01.02.2024 - ", which trimmed()
        // cuts to "01.02.2024 -". With both dates missing a lone dash remains.
        const QString to = dateText(Query.FieldByName(QStringLiteral("DATA_DO")));
        row << QStringLiteral("%1 - %2").arg(dateText(Query.FieldByName(QStringLiteral("DATA_OD"))), to).trimmed();
        Table.AddRow(row);
    }
}

// The report's masses with the decimals of the station's unit, zeros of dates and
// years hidden.
class TContractReportHost : public IReportHost
{
public:
    int MassUnitIdx = 0;
    void BeforePrint(TReportObject &Object) override
    {
        // The template decides what counts as a mass: a text object whose name starts with "Mass".
        // Renaming one there makes it lose this format. The cast below relies on the kind tested
        // here. With MassUnitIdx 1, 12.5 prints as 12.500.
        if (Object.Kind != TObjectKind::Text)
            return;
        if (Object.Name.startsWith(QLatin1String("Mass")))
            static_cast<TReportItem &>(Object).DisplayFormat =
                MassUnitIdx == 1 ? QStringLiteral("%2.3f")
                                 : (MassUnitIdx == 2 ? QStringLiteral("%2.2f") : QStringLiteral("%2.0f"));
    }
};

} // namespace

// The static is handed out by reference, so assigning to the result replaces the dialog for later
// calls. A replacement returns the path, or an empty string for a cancelled choice, on which
// ExportContractLinesToExcel stops quietly.
std::function<QString(QWidget *)> &ContractSpreadsheetFileChooser()
{
    static std::function<QString(QWidget *)> chooser = [](QWidget *Owner) {
        QFileDialog d(Owner, QStringLiteral("Excel..."), QString(), QStringLiteral("Excel (*.xlsx)"));
        d.setAcceptMode(QFileDialog::AcceptSave);
        d.setDefaultSuffix(QStringLiteral("xlsx"));
        return d.exec() == QDialog::Accepted && !d.selectedFiles().isEmpty() ? d.selectedFiles().first() : QString();
    };
    return chooser;
}

std::function<void(const QString &)> &ContractOpenFile()
{
    static std::function<void(const QString &)> open = [](const QString &File) { OpenSavedFile(File); };
    return open;
}

// --- the report ------------------------------------------------------------------------------

bool TModuleContract::PrintContractReport(const TReportContractData &Data, bool Preview, bool Progress,
                                          const QString &PdfFile)
{
    // The request is copied into ReportData, and the code below reads that copy. The stages are:
    // find the template, read both datasets in one database operation, set the captions, prepare
    // the pages, then send them to one output. A stage that fails ends the method with false.
    ReportData.Assign(Data);
    LastError.clear();
    const bool decisions = ReportData.ContractType == ctDecision;
    const QString path = JoinPath(PrinterTemplateFolder(), TemplateFileName(decisions ? QStringLiteral("rep_contract_wast")
                                                                                      : QStringLiteral("rep_contract_cust")));
    if (!QFileInfo(path).isFile()) {
        LastError = path;
        return false;
    }
    if (Progress && QApplication::instance() && !FormProgress) {
        auto *p = new TFormProgress(nullptr, QStringLiteral("Pobieranie danych..."));
        p->show();
        QApplication::processEvents();
    }
    auto closeProgress = [] {
        if (FormProgress)
            delete FormProgress;
    };
    // Both tables are filled inside the lambda but declared outside it, because the report is
    // bound to their addresses and reads them after the queries are gone.
    TTableDataset master, lines;
    TDbTransaction *t = TransReportContract;
    const auto outcome = RunDbOperation(t, false, [&] {
        TDbQuery head, detail;
        PrepareQuery(&head, t,
                     QStringLiteral("select * from pr_umowy_limity(:TYP_UMOWY_IN, :ROK_IN, :MIESIAC_IN, :JEDNOSTKA, "
                                    ":ID_UMOWY_IN)"));
        head.ParamByName(QStringLiteral("TYP_UMOWY_IN")).SetAsInteger(ReportData.ContractType);
        head.ParamByName(QStringLiteral("ROK_IN")).SetAsInteger(ReportData.Year);
        head.ParamByName(QStringLiteral("MIESIAC_IN")).SetAsInteger(ReportData.Month);
        head.ParamByName(QStringLiteral("JEDNOSTKA")).SetAsInteger(UnitFlag());
        head.ParamByName(QStringLiteral("ID_UMOWY_IN"))
            .SetAsString(ReportData.ContractId > 0 ? QString::number(ReportData.ContractId) : QString());
        head.Open();
        FillAgreements(master, head);
        head.Close();
        QList<int> ids;
        for (int r = 0; r < master.AllRowCount(); ++r)
            ids << master.ValueAt(r, QStringLiteral("ID_UMOWY")).toInt();
        PrepareQuery(&detail, t,
                     QStringLiteral("select * from PR_UMOWY_POZYCJE_RAPORT(:ID_UMOWY, :TYP_UMOWY_IN, :PROG_OSTRZEG, "
                                    ":LIMIT_IN, :JEDNOSTKA, :ROK_IN, :MIESIAC_IN)"));
        for (int id : ids) {
            detail.Close();
            detail.ParamByName(QStringLiteral("ID_UMOWY")).SetAsInteger(id);
            detail.ParamByName(QStringLiteral("TYP_UMOWY_IN")).SetAsInteger(ReportData.ContractType);
            detail.ParamByName(QStringLiteral("PROG_OSTRZEG"))
                .SetAsInteger(m_options ? m_options->ContractLimitWarningThreshold : 0);
            detail.ParamByName(QStringLiteral("LIMIT_IN")).SetAsInteger(0);
            detail.ParamByName(QStringLiteral("JEDNOSTKA")).SetAsInteger(UnitFlag());
            detail.ParamByName(QStringLiteral("ROK_IN")).SetAsInteger(ReportData.Year);
            detail.ParamByName(QStringLiteral("MIESIAC_IN")).SetAsInteger(ReportData.Month);
            detail.Open();
            // The column names come from the first run, even when it returns no rows. ID_UMOWY
            // goes in front, to tie a line to its agreement, and two texts go at the end; the rows
            // below are built in that order.
            if (lines.Fields().isEmpty()) {
                QStringList f = detail.FieldNames();
                f.prepend(QStringLiteral("ID_UMOWY"));
                f << QStringLiteral("LIMIT_TYP_TXT") << QStringLiteral("OKRES_TXT");
                lines.SetFields(f);
            }
            for (; !detail.Eof(); detail.Next()) {
                QVariantList row;
                row << id;
                for (int i = 0; i < detail.FieldCount(); ++i) {
                    const TDbValue &v = detail.Fields(i);
                    row << v.AsVariant();
                }
                row << ContractLimitTypeText(detail.FieldByName(QStringLiteral("LIMIT_TYP")).AsInteger());
                // The year and month asked, zeros hidden.
                const int year = detail.FieldByName(QStringLiteral("ROK")).AsInteger();
                const int month = detail.FieldByName(QStringLiteral("MIESIAC")).AsInteger();
                // 2024 and 3 give "2024/03", 2024 and 0 give "2024", and a year of 0 gives an
                // empty text whatever the month is.
                row << (year > 0 ? (month > 0 ? QStringLiteral("%1/%2").arg(year).arg(month, 2, 10, QLatin1Char('0'))
                                              : QString::number(year))
                                 : QString());
                lines.AddRow(row);
            }
        }
        detail.Close();
        // With no agreements the detail query is not opened and no names were taken. The one
        // column still gives the report a defined, empty dataset to bind.
        if (lines.Fields().isEmpty())
            lines.SetFields({QStringLiteral("ID_UMOWY")});
        return true;
    });
    if (outcome.Failed) {
        LastError = outcome.Message;
        closeProgress();
        return false;
    }
    closeProgress();

    TReport report;
    if (!report.LoadFromFile(path)) {
        LastError = report.LastError();
        return false;
    }
    TContractReportHost host;
    host.MassUnitIdx = m_options ? m_options->MassUnitIdx : 0;
    // The host and the two tables are locals whose addresses the report is given, so they must
    // stay alive until the preview or the printing below has ended.
    report.Host = &host;
    report.Name = QStringLiteral("Umowy lub decyzje - raport");
    report.BindDataset(QStringLiteral("frxDsReportContr"), &master);
    report.BindDataset(QStringLiteral("frxDsReportContrLine"), &lines);
    const QString unit = m_options ? m_options->GetMassUnitName() : QStringLiteral("kg");
    // Year 2024 with month 3 gives "2024, marzec". Without a year the month is left out, so year 0
    // with month 3 reads "wszystkie lata".
    QString period = ReportData.Year > 0 ? QString::number(ReportData.Year) : QStringLiteral("wszystkie lata");
    if (ReportData.Year > 0 && ReportData.Month >= 1 && ReportData.Month <= 12)
        period += QStringLiteral(", ") + kMonths[ReportData.Month];
    report.SetVariable(QStringLiteral("REPORT_TITLE_MAIN"),
                       decisions ? QStringLiteral("Decyzje dotyczące odpadów - raport")
                                 : QStringLiteral("Umowy z kontrahentami - raport"));
    report.SetVariable(QStringLiteral("REP_TITLE_1"), QStringLiteral("Okres: ") + period);
    report.SetVariable(QStringLiteral("REP_TITLE_2"),
                       ReportData.ContractId > 0 ? (decisions ? QStringLiteral("Decyzja: ") : QStringLiteral("Umowa: "))
                                                       + ReportData.ContractNumber
                                                 : QString());
    report.SetVariable(QStringLiteral("REP_TITLE_3"), QStringLiteral("Masy w [%1]").arg(unit));
    report.SetVariable(QStringLiteral("rep_date"), FormatDateTimeRegional(QDateTime::currentDateTime()));
    report.SetVariable(QStringLiteral("CONTRACT_DATA_TXT"), decisions ? QStringLiteral("Nr decyzji") : QStringLiteral("Nr umowy"));
    report.SetVariable(QStringLiteral("CONTRACT_DATES_TXT"), QStringLiteral("Obowiązuje"));
    report.SetVariable(QStringLiteral("CONTRACT_DESC_TXT"), QStringLiteral("Uwagi"));
    report.SetVariable(QStringLiteral("CONTRACT_LIMIT_TXT"), QStringLiteral("Limit [%1]").arg(unit));
    report.SetVariable(QStringLiteral("PRODUCT_NAME_TXT"), decisions ? QStringLiteral("Odpad") : QStringLiteral("Produkt"));
    report.SetVariable(QStringLiteral("LIMIT_TXT"), QStringLiteral("Limit [%1]").arg(unit));
    report.SetVariable(QStringLiteral("MAG_VALUE_TXT"), QStringLiteral("Przyjęto [%1]").arg(unit));
    report.SetVariable(QStringLiteral("DIFF_VALUE_TXT"), QStringLiteral("Pozostało [%1]").arg(unit));
    report.SetVariable(QStringLiteral("DATE_VALUE_TXT"), QStringLiteral("Rok / miesiąc"));
    if (!report.PrepareReport()) {
        LastError = report.LastError();
        return false;
    }
    // A PDF name wins over Preview, and no window is then shown. The preview returns true once its
    // window has been left, whatever was done in it; the direct print returns PrintReport's own
    // result.
    if (!PdfFile.isEmpty())
        return ExportPdf(report.Prepared(), PdfFile, report.Name);
    if (Preview) {
        TFormReportPreview::Execute(report, TPreviewButtons::Full, TPrintSettings());
        return true;
    }
    TPrintSettings s;
    s.JobName = report.Name;
    return PrintReport(report, s);
}

// --- the spreadsheet -------------------------------------------------------------------------

bool WriteContractLinesWorkbook(const std::vector<TRepContractDetailItem> &Lines, const QString &FileName,
                                const TWeightOpt &Options)
{
    // The sheet has the title in row 0, the headings in row 2 and the lines from row 3 on, counted
    // from zero. Line i therefore sits in row 3 + i, a rule that the loop and mergeBlock share.
    lxw_workbook *wb = XlsxWorkbookNew(U(FileName).constData());
    if (!wb)
        return false;
    lxw_worksheet *ws = XlsxApi().workbook_add_worksheet(wb, "Vyk Excel");
    lxw_format *bold = XlsxApi().workbook_add_format(wb);
    XlsxApi().format_set_bold(bold);
    lxw_format *head = XlsxApi().workbook_add_format(wb);
    XlsxApi().format_set_bold(head);
    XlsxApi().format_set_border(head, LXW_BORDER_THIN);
    XlsxApi().format_set_text_wrap(head);
    XlsxApi().format_set_align(head, LXW_ALIGN_VERTICAL_CENTER);
    lxw_format *cell = XlsxApi().workbook_add_format(wb);
    XlsxApi().format_set_border(cell, LXW_BORDER_THIN);
    XlsxApi().format_set_align(cell, LXW_ALIGN_VERTICAL_CENTER);
    XlsxApi().format_set_text_wrap(cell);
    // The price cells name their currency and unit in their number format.
    auto priceFormat = [&](int currency, bool byMass) {
        // The unit stands in quotes inside the number format, so the cell stays a number that can
        // be summed. "0.00##" shows at least two and at most four decimals: 12.5 as 12.50 and
        // 0.1234 in full.
        lxw_format *f = XlsxApi().workbook_add_format(wb);
        XlsxApi().format_set_border(f, LXW_BORDER_THIN);
        XlsxApi().format_set_align(f, LXW_ALIGN_VERTICAL_CENTER);
        XlsxApi().format_set_num_format(f, U(QStringLiteral("0.00## \"%1\"").arg(ContractPriceUnitText(currency, byMass))).constData());
        return f;
    };
    // Indexed by currency, then by ByMass. The six formats are created once and shared by the
    // rows; the workbook owns them.
    lxw_format *prices[3][2];
    for (int c = 0; c < 3; ++c)
        for (int m = 0; m < 2; ++m)
            prices[c][m] = priceFormat(c, m == 1);

    XlsxApi().worksheet_write_string(ws, 0, 0, U(strtxtRepContractHeader_1).constData(), bold);
    // The headings name " zł/Mg" only if all lines are priced in currency 0 and by mass. One line
    // that differs drops it from both price headings, while the cells still show their own units.
    bool plnPerMg = true;
    for (const TRepContractDetailItem &l : Lines)
        plnPerMg = plnPerMg && l.CurrencyId == 0 && l.ByMass;
    const QString unit = plnPerMg ? QStringLiteral(" zł/Mg") : QString();
    const QStringList headings = {QStringLiteral("Lp."),      QStringLiteral("Nazwa firmy"), QStringLiteral("Adres"),
                                  QStringLiteral("NIP"),      QStringLiteral("REGON"),       QStringLiteral("Nr umowy"),
                                  QStringLiteral("Data umowy"), QStringLiteral("Kod odpadu"),
                                  QStringLiteral("Cena netto") + unit, QStringLiteral("Cena brutto") + unit,
                                  QStringLiteral("Limity"),   QStringLiteral("Typ")};
    for (int c = 0; c < headings.size(); ++c)
        XlsxApi().worksheet_write_string(ws, 2, lxw_col_t(c), U(headings[c]).constData(), head);
    const double widths[] = {5, 30, 35, 15, 12, 16, 22, 12, 14, 14, 24, 14};
    for (int c = 0; c < 12; ++c)
        XlsxApi().worksheet_set_column(ws, lxw_col_t(c), lxw_col_t(c), widths[c], nullptr);

    // The customer blocks: runs of consecutive lines of one customer.
    int block = 0;
    size_t blockStart = 0;
    auto mergeBlock = [&](size_t from, size_t to) {
        if (to <= from)
            return;
        const TRepContractDetailItem &l = Lines[from];
        const QString texts[] = {QString(), l.CustomerName, l.GetAddressText(), l.CustomerNip, l.CustomerRegon,
                                 l.ContractNumber, l.GetDatesText()};
        const lxw_row_t r1 = lxw_row_t(3 + from), r2 = lxw_row_t(3 + to);
        for (int c = 0; c < 7; ++c) {
            XlsxApi().worksheet_merge_range(ws, r1, lxw_col_t(c), r2, lxw_col_t(c), U(texts[c]).constData(), cell);
            // A merged range takes text, so the block number is written over its first cell
            // afterwards to be stored as a number.
            if (c == 0)
                XlsxApi().worksheet_write_number(ws, r1, 0, block, cell);
        }
        XlsxApi().worksheet_merge_range(ws, r1, 11, r2, 11, U(l.WeighingTypeName).constData(), cell);
    };
    for (size_t i = 0; i < Lines.size(); ++i) {
        const TRepContractDetailItem &l = Lines[i];
        if (i == 0 || l.CustomerId != Lines[i - 1].CustomerId) {
            if (i > 0)
                mergeBlock(blockStart, i - 1);
            ++block;
            blockStart = i;
        }
        const lxw_row_t r = lxw_row_t(3 + i);
        // The cells are written even where a merge follows: one-line blocks depend on it, because
        // mergeBlock does nothing for them.
        XlsxApi().worksheet_write_number(ws, r, 0, block, cell);
        XlsxApi().worksheet_write_string(ws, r, 1, U(l.CustomerName).constData(), cell);
        XlsxApi().worksheet_write_string(ws, r, 2, U(l.GetAddressText()).constData(), cell);
        XlsxApi().worksheet_write_string(ws, r, 3, U(l.CustomerNip).constData(), cell);
        XlsxApi().worksheet_write_string(ws, r, 4, U(l.CustomerRegon).constData(), cell);
        XlsxApi().worksheet_write_string(ws, r, 5, U(l.ContractNumber).constData(), cell);
        XlsxApi().worksheet_write_string(ws, r, 6, U(l.GetDatesText()).constData(), cell);
        XlsxApi().worksheet_write_string(ws, r, 7, U(l.ProductCode).constData(), cell);
        // The currency id is clamped to the array: 7 uses the formats of 2, and -1 those of 0.
        lxw_format *price = prices[qBound(0, l.CurrencyId, 2)][l.ByMass ? 1 : 0];
        XlsxApi().worksheet_write_number(ws, r, 8, l.NetPricePerMg.ToDouble(), price);
        XlsxApi().worksheet_write_number(ws, r, 9, l.GetGrossPrice().ToDouble(), price);
        XlsxApi().worksheet_write_string(ws, r, 10, U(l.GetLimitText(Options)).constData(), cell);
        XlsxApi().worksheet_write_string(ws, r, 11, U(l.WeighingTypeName).constData(), cell);
    }
    // The loop closes a block when the next one starts, so the last is closed here. The test keeps
    // size() - 1 from wrapping around on an empty list.
    if (!Lines.empty())
        mergeBlock(blockStart, Lines.size() - 1);
    XlsxApi().worksheet_set_landscape(ws);
    XlsxApi().worksheet_fit_to_pages(ws, 1, 0);
    // The library assembles and writes the file at this point and then frees the workbook with its
    // sheets and formats. A path that cannot be written shows up here as false.
    return XlsxApi().workbook_close(wb) == LXW_NO_ERROR;
}

int ExportContractLinesToExcel(QWidget *Owner, TWeightOpt *Options)
{
    // The lines are loaded before anything is asked, so an empty result needs no dialog. A
    // cancelled choice, a failed write and a success all return 0; the failure differs by its
    // message.
    std::vector<TRepContractDetailItem> lines;
    EnsureModuleContract(Options)->LoadContractDetails(lines);
    if (lines.empty())
        return -1;
    const QString file = ContractSpreadsheetFileChooser() ? ContractSpreadsheetFileChooser()(Owner) : QString();
    if (file.isEmpty())
        return 0;
    if (!Options || !WriteContractLinesWorkbook(lines, file, *Options)) {
        ShowError(strtxtReportSaveFileError);
        return 0;
    }
    if (AskYesNo(strtxtReportOpenExcelQuestion) && ContractOpenFile())
        ContractOpenFile()(file);
    return 0;
}
