/*
 * Loads one stored cash slip, picks a report template for it and sends the result to the printer
 * or the preview. PrintKp drives the work: it keeps the slip in m_kp, loads the template into
 * m_report and names this object as the report's host. The engine then calls back: BeginDocument
 * sets paper, copies and row counts, BeforePrint switches the splitter, and GetValue answers the
 * template's variables from m_kp and the current row of m_lines. All of this is shared state of a
 * single object, so one print must end before the next begins.
 */
#include "invoices/cash/cManagerKpReceipt.h"

#include <QCoreApplication>
#include <QFileInfo>

#include "core/vykPlatform.h"
#include "core/vykResources.h"
#include "core/widgets/vykUtilsWidgets.h"
#include "core/vykUtils.h"
#include "invoices/model/uInvoice.h"
#include "printouts/cManagerReceipt.h"
#include "printouts/vykReportOutput.h"
#include "shell/vykWeightClasses.h"

using namespace vykreport;

namespace {

// The single printer object; made by GetInstance, owned here and deleted by ReleaseInstance.
TManagerKpReceipt *Instance = nullptr;

// The report binds its rows under this name and BeginDocument gives the same name to the line
// band; the two must agree or the band has no rows to walk.
const QString kLinesDataset = QStringLiteral("KpLines");

} // namespace

// Makes the object on first use. Later calls replace its options only when they pass some, so a
// call without options keeps those of the previous caller.
TManagerKpReceipt *TManagerKpReceipt::GetInstance(TWeightOpt *Options)
{
    if (!Instance) {
        Instance = new TManagerKpReceipt(Options);
        // Qt runs the routine while the application object is being destroyed, so the report
        // objects do not linger until the static destructors.
        qAddPostRoutine(&TManagerKpReceipt::ReleaseInstance);
    } else if (Options) {
        Instance->Options = Options;
    }
    return Instance;
}

// The pointer is cleared after the delete, so a repeated call does nothing and a later GetInstance
// makes a new object.
void TManagerKpReceipt::ReleaseInstance()
{
    delete Instance;
    Instance = nullptr;
}

TManagerKpReceipt::TManagerKpReceipt(TWeightOpt *options) : Options(options) {}

// Builds the file name from kind, print mode and layout: a payment in graphic mode with net and
// VAT gives "kw_graphic_ext", a receipt on a dot-matrix printer without them "kp_matrix". Without
// options the graphic template without the extra columns is taken.
QString TManagerKpReceipt::TemplateFor(int Kind) const
{
    const bool graphic = !Options || Options->KpGraphicMode;
    const bool extended = Options && Options->KpPrintNetAndVat;
    QString base = Kind == kpPayment ? QStringLiteral("kw_") : QStringLiteral("kp_");
    base += graphic ? QStringLiteral("graphic") : QStringLiteral("matrix");
    if (extended)
        base += QStringLiteral("_ext");
    return JoinPath(PrinterTemplateFolder(), TemplateFileName(base));
}

// Copies the station's matrix options into the engine's structure; without options the structure's
// own defaults stay.
TMatrixSettings TManagerKpReceipt::MatrixSettings() const
{
    // Slips go to the receipt printer's dot-matrix settings.
    TMatrixSettings s;
    if (!Options)
        return s;
    s.EscModel = Options->MatrixESC;
    s.GraphicFrames = Options->MatrixGraphic;
    s.Oem = Options->MatrixOEM;
    s.PageBreaks = Options->MatrixEOP;
    return s;
}

// Runs the print in stages. LastFailure is set ahead of each stage to the reason that stage would
// fail for, so every early return already leaves the right one; kpfNone is written only at the
// very end.
bool TManagerKpReceipt::PrintKp(int Id, int Copies, bool Print)
{
    // The previous slip is dropped first, since the object is reused and the check after loading
    // judges only by what m_kp then holds.
    m_kp.Clear();
    LastFailure = kpfNoSlip;
    if (!Options)
        return false;
    TModuleKp *module = EnsureModuleKp(Options);
    module->LoadKp(Id, m_kp);
    // The load is judged by its outcome: a slip without an id or without a line is not printed.
    if (m_kp.Id <= 0 || m_kp.Lines.empty())
        return false;
    // The templates ask for seller and customer text line by line; both splits must be done before
    // the report is prepared, because KpGetValue reads the split lines by index.
    m_kp.SplitSellerLines();
    m_kp.SplitCustomerLines();

    // Stored before the file is looked for, so the warning in PrintKpAndTell can name the missing
    // path.
    LastTemplate = TemplateFor(m_kp.Kind);
    LastFailure = kpfNoTemplate;
    if (!QFileInfo(LastTemplate).isFile())
        return false;
    m_report.Clear();
    m_report.Name.clear();
    if (!m_report.LoadFromFile(LastTemplate))
        return false;
    m_report.DotMatrix = !Options->KpGraphicMode;
    // The host and the dataset must be in place before PrepareReport, which is when the engine
    // asks for layout and values.
    m_report.Host = this;
    m_report.Name = (m_kp.Kind == kpPayment ? QStringLiteral("KW ") : QStringLiteral("KP ")) + m_kp.Number;
    // The report object outlives a print, so bindings left from the previous one are removed
    // before the rows are bound again.
    m_report.UnbindDatasets();
    m_report.BindDataset(kLinesDataset, &m_lines);

    TPrintSettings s;
    // A positive argument wins, otherwise the station's number, but at least one: 3 gives 3, while
    // 0 with a station setting of 0 gives 1.
    s.Copies = Copies > 0 ? Copies : qMax(1, Options->KpCopies);
    s.PrinterName = Options->KpDefaultPrinter ? QString() : Options->KpPrinterName;
    s.JobName = m_report.Name;
    s.Matrix = MatrixSettings();
    // The template is there and loaded, so whatever stops the print from here on counts as a
    // failed print.
    LastFailure = kpfFailed;
    if (!m_report.PrepareReport())
        return false;
    if (Print) {
        if (!PrintReport(m_report, s))
            return false;
    } else {
        // The preview starts with one copy whatever was asked for. Its result is not looked at:
        // showing it counts as success.
        s.Copies = 1;
        TFormReportPreview::Execute(m_report, TPreviewButtons::Full, s);
    }
    LastFailure = kpfNone;
    return true;
}

// Only a missing template is told here, with its path; the other reasons stay in LastFailure for
// the caller. AfterSave chooses between the two wordings of that warning.
bool PrintKpAndTell(TWeightOpt *Options, int Id, int Copies, bool Print, bool AfterSave)
{
    TManagerKpReceipt *printer = TManagerKpReceipt::GetInstance(Options);
    if (printer->PrintKp(Id, Copies, Print))
        return true;
    if (printer->LastFailure == kpfNoTemplate)
        ShowWarning(FormatText(AfterSave ? strtxtKpPrint_001 : strtxtKpPrint_002, {printer->LastTemplate}),
                    QCoreApplication::applicationName());
    return false;
}

// --- page set-up ------------------------------------------------------------------------

void TManagerKpReceipt::BeginDocument(TReport &Report)
{
    // Without options or a loaded slip the template keeps the layout it was saved with.
    if (!Options || m_kp.Id <= 0)
        return;
    const int format = Options->KpPaperFormat;
    const bool graphic = Options->KpGraphicMode;
    if (TReportObject *o = Report.FindObject(QStringLiteral("SubreportMain")); o && o->Kind == TObjectKind::Subreport)
        static_cast<TReportItem *>(o)->PrintOnParent = format == 2 && graphic;
    // "Obrót o 90°": A5 goes to the printer as a custom sheet of its own sides
    // instead of a landscape A5 the printer turns; A4 lies on its side (a custom
    // sheet keeps the sides it is given, so they are given turned).
    if (TReportPage *page = Report.FindPage(QStringLiteral("PageMain"))) {
        // Format 2 is the A5 slip. All other values use A4, including format 1, whose two copies
        // share one A4 sheet.
        if (format == 2) {
            if (Options->Degree90)
                page->SetPaper(256, 210, 148, false);
            else
                page->SetPaper(11, 210, 148, true);
        } else if (Options->Degree90) {
            page->SetPaper(256, 297, 210, true);
        } else {
            page->SetPaper(9, 210, 297, false);
        }
    }
    const int lines = int(m_kp.Lines.size());
    // The dataset and the band get the same count, so the band never steps to a row the slip has
    // no line for.
    m_lines.SetRangeCount(lines);
    if (TReportBand *band = Report.FindBand(QStringLiteral("MasterDataList"), TBandKind::MasterData)) {
        band->Dataset = kLinesDataset;
        band->Rows = lines;
    }
    if (TReportBand *band = Report.FindBand(QStringLiteral("MasterDataMain"), TBandKind::MasterData)) {
        const bool twoCopies = format == 1;
        // The body is printed once for each row of this band, so two rows give the two copies. The
        // value is set in both cases and does not depend on what the template holds.
        band->Rows = twoCopies ? 2 : 1;
        if (twoCopies) {
            band->Stretch = false;
            if (TReportObject *splitter = Report.FindObject(QStringLiteral("LineReportSplitter")))
                splitter->Visible = true;
        }
    }
}

void TManagerKpReceipt::BeforePrint(TReportObject &Object)
{
    // The splitter runs between the two copies of a sheet, not above the first.
    if (Object.Name != QLatin1String("MasterDataMain") || !Options || Options->KpPaperFormat != 1)
        return;
    // LINE# counts the band's rows from 1: on row 1 the splitter is hidden, on row 2 it is shown
    // and falls between the copies.
    if (TReportObject *splitter = m_report.FindObject(QStringLiteral("LineReportSplitter")))
        splitter->Visible = m_report.Variable(QStringLiteral("LINE#")).toInt() > 1;
}

// Value is left untouched when the slip does not know the name, and the false answer says so.
bool TManagerKpReceipt::GetValue(const QString &Name, QVariant &Value)
{
    QString v;
    if (!KpGetValue(Name, v))
        return false;
    Value = v;
    return true;
}

// The slip line of the dataset's current row, or null when the row lies outside the lines. The
// pointer belongs to m_kp and is good only until the slip is cleared or loaded again.
const TItemKpLine *TManagerKpReceipt::CurrentLine() const
{
    const int row = m_lines.RecNo();
    if (row < 0 || row >= int(m_kp.Lines.size()))
        return nullptr;
    return m_kp.Lines[size_t(row)].get();
}

// --- the slip's variables ---------------------------------------------------------------

bool TManagerKpReceipt::KpGetValue(const QString &Name, QString &Value) const
{
    const TItemKpData &k = m_kp;
    const bool kw = k.Kind == kpPayment;
    const QString key = Name.toUpper();
    const TItemKpLine *line = CurrentLine();
    // Outside a line the value is an empty text, but the name still counts as answered.
    auto lineValue = [line](QString (*fn)(const TItemKpLine &)) { return line ? fn(*line) : QString(); };

    if (key.startsWith(QLatin1String("P_00")) && key.endsWith(QLatin1String("_VALUE"))) {
        // The three digits are read in base ten: "P_003_VALUE" gives 3 and so SellerLines[2].
        // Names from 006 to 009 pass the outer test too, but fail the range and go on to the chain
        // below.
        const int n = key.mid(2, 3).toInt();
        if (n >= 1 && n <= 5) {
            Value = k.SellerLines[n - 1];
            return true;
        }
    }
    // The chain compares upper-cased names. The customer's four lines work like the seller's with
    // an offset of 9: "P_011_VALUE" gives index 2.
    if (key == QLatin1String("P_006_TEXT"))
        Value = kw ? QStringLiteral("Dowód wypłaty") : strtxtKpDetail_07;
    else if (key == QLatin1String("P_007_VALUE")) {
        // The issue date is held as a Delphi date number and is converted before formatting; the
        // time is shown only when the station asks for it.
        const QDateTime issued = DelphiToQDateTime(k.IssueDate);
        const QString date = Options && Options->KpDateWithTime ? FormatDateTimeRegional(issued)
                                                                : FormatDateRegional(issued.date());
        Value = strtxtKpDetail_08 + QLatin1Char(' ') + date;
    } else if (key == QLatin1String("P_008_VALUE"))
        Value = kw ? QStringLiteral("Nr KW ") + k.Number : strtxtKpDetail_09 + QLatin1Char(' ') + k.Number;
    else if (key == QLatin1String("P_009_TEXT"))
        Value = kw ? QStringLiteral("Komu") : strtxtKpDetail_10;
    else if (key == QLatin1String("P_009_VALUE") || key == QLatin1String("P_010_VALUE") ||
             key == QLatin1String("P_011_VALUE") || key == QLatin1String("P_012_VALUE"))
        Value = k.CustomerLines[key.mid(2, 3).toInt() - 9];
    else if (key == QLatin1String("P_052_TEXT"))
        Value = strtxtKpDetail_11;
    else if (key == QLatin1String("P_053_TEXT"))
        Value = strtxtKpDetail_12;
    else if (key == QLatin1String("P_054_TEXT"))
        Value = strtxtKpDetail_13;
    else if (key == QLatin1String("P_055_TEXT"))
        Value = QStringLiteral("Vat [%]");
    else if (key == QLatin1String("P_056_TEXT"))
        Value = QStringLiteral("Netto");
    else if (key == QLatin1String("P_052_VALUE"))
        Value = lineValue([](const TItemKpLine &l) { return l.GetDescription(); });
    else if (key == QLatin1String("P_053_VALUE"))
        Value = lineValue([](const TItemKpLine &l) { return l.GetGrossText(); });
    else if (key == QLatin1String("P_054_VALUE"))
        Value = lineValue([](const TItemKpLine &l) { return l.Account; });
    else if (key == QLatin1String("P_055_VALUE"))
        Value = lineValue([](const TItemKpLine &l) { return l.GetVatRateText(); });
    else if (key == QLatin1String("P_056_VALUE"))
        Value = lineValue([](const TItemKpLine &l) { return l.GetNetText(); });
    else if (key == QLatin1String("P_057_VALUE"))
        Value = k.GetPaymentText();
    else if (key == QLatin1String("P_058_TEXT"))
        Value = strtxtKpDetail_14;
    else if (key == QLatin1String("P_058_VALUE"))
        Value = k.GetAmountInWords();
    else if (key == QLatin1String("P_059_TEXT"))
        Value = strtxtKpDetail_15;
    else if (key == QLatin1String("P_059_VALUE"))
        Value = k.GetSumText() + QLatin1Char(' ') + k.GetCurrencySymbol();
    else if (key == QLatin1String("P_FOOTER_1_TEXT"))
        Value = strtxtKpDetail_16;
    else if (key == QLatin1String("P_FOOTER_1_VALUE"))
        Value = k.UserName;
    else if (key == QLatin1String("P_FOOTER_2_TEXT"))
        Value = strtxtKpDetail_17;
    else if (key == QLatin1String("P_FOOTER_3_TEXT"))
        Value = strtxtKpDetail_18;
    else if (key == QLatin1String("P_FOOTER_4_TEXT"))
        Value = strtxtKpDetail_19;
    else if (key == QLatin1String("P_FOOTER_5_TEXT"))
        Value = strtxtKpDetail_20;
    else if (key == QLatin1String("P_FOOTER_6_TEXT"))
        Value = strtxtKpDetail_21;
    else if (key == QLatin1String("P_FOOTER_7_TEXT"))
        Value = strtxtKpDetail_22;
    else if (key == QLatin1String("P_FOOTER_8_TEXT"))
        Value = strtxtKpDetail_23;
    else if (key == QLatin1String("P_FOOTER_9_TEXT"))
        Value = strtxtKpDetail_27;
    else
        return false;
    // Reached by every branch that set a value, even an empty one; only an unknown name answers
    // false.
    return true;
}
