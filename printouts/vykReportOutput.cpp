/*
 * Sends prepared reports to a printer, a file or the screen. PrintReport picks raw bytes for
 * dot-matrix reports and QPainter pages for the others, then runs the host's AfterPrint or tells
 * the operator of the failure. The preview draws one page at a time from the same prepared pages,
 * and its buttons lead back to PrintReport or to the PDF export. ReportPrintToFile redirects both
 * kinds of printing, and the replaceable function objects carry notices and file opening.
 */
#include "printouts/vykReportOutput.h"

#include <algorithm>

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/ModuleDispacher.h"
#include "core/siLang.h"
#include "core/vykResources.h"
#include "core/vykUtils.h"
#include "core/widgets/vykUtilsWidgets.h"
#include "printouts/engine/vykReportPaint.h"

namespace vykreport {

QString ReportPrintToFile;

std::function<void(const QString &)> ReportOutputNotice = [](const QString &Text) {
    PostWarning(Text, QApplication::applicationName());
};

// The station's one desktop opener (it asks for the type's program first).
std::function<bool(const QString &)> ReportOpenFile = [](const QString &File) {
    // With no opener installed this gives false, and the quick export then tells the operator
    // where the file is.
    return DesktopOpenFile && DesktopOpenFile(File);
};

namespace {

// "The PDF file was saved as ...", in the interface language.
QString PdfSavedText()
{
    // The table is parsed once, at the first call, but the language is looked up at every call, so
    // a change of language takes effect at once.
    static const TTextTable table = [] {
        TTextTable t;
        t.LoadTsv(QString::fromUtf8("PdfSaved\tPlik PDF zapisano w „%s”.\tThe PDF file was saved as \"%s\".\n"),
                  QStringLiteral("vykReportOutput"));
        return t;
    }();
    return table.GetTextOrDefault(QStringLiteral("PdfSaved"), ActiveLanguage());
}

void notice(const QString &Text)
{
    if (ReportOutputNotice)
        ReportOutputNotice(Text);
}

} // namespace

// The order is the redirect file, the named printer, the system default. PrintReport uses the
// result only to word its failure notice; the print paths choose their target themselves.
QString PrintTargetName(const TPrintSettings &settings)
{
    if (!ReportPrintToFile.isEmpty())
        return ReportPrintToFile;
    if (!settings.PrinterName.trimmed().isEmpty())
        return settings.PrinterName.trimmed();
    return QPrinterInfo::defaultPrinterName();
}

std::function<void(TFormReportPreview &)> TFormReportPreview::ShowHook;

namespace {

// Gives false for a report without pages, an invalid printer, or a painter or page that cannot be
// started; PrintReport turns each of these into a notice.
bool PrintGraphic(const TPreparedReport &rep, const TPrintSettings &s)
{
    if (rep.Pages.empty())
        return false;
    QPrinter printer(QPrinter::HighResolution);
    if (!ReportPrintToFile.isEmpty()) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(ReportPrintToFile);
    } else if (!s.PrinterName.isEmpty()) {
        printer.setPrinterName(s.PrinterName);
    }
    if (!printer.isValid())
        return false;
    // A copy count of 0 or less prints one copy.
    printer.setCopyCount(std::max(1, s.Copies));
    printer.setDocName(s.JobName.isEmpty() ? rep.Name : s.JobName);
    // Puts the origin at the corner of the paper instead of the printable area, so positions on
    // the page are not shifted by the printer's margins.
    printer.setFullPage(true);
    QPainter painter;
    for (size_t i = 0; i < rep.Pages.size(); ++i) {
        const TPreparedPage &pg = rep.Pages[i];
        // The layout has to be set before the page starts: before begin for the first page and
        // before newPage for the others. That is why the painter is begun inside the loop, and how
        // portrait and landscape pages can share one job.
        printer.setPageLayout(PreparedPageLayout(pg));
        if (i == 0) {
            if (!painter.begin(&printer))
                return false;
        } else if (!printer.newPage()) {
            painter.end();
            return false;
        }
        // The scale is in dots per millimetre: at 600 dpi it is 600 / 25.4 = 23.6, so a page 210
        // mm wide spans about 4961 dots.
        PaintPage(painter, pg, printer.resolution() / 25.4);
    }
    return painter.end();
}

} // namespace

bool PrintReport(TReport &report, const TPrintSettings &settings)
{
    const TPreparedReport &rep = report.Prepared();
    bool ok = false;
    if (rep.DotMatrix) {
        const QByteArray bytes = RenderMatrix(rep, settings.Matrix);
        const QString target = ReportPrintToFile.isEmpty() ? settings.PrinterName : ReportPrintToFile;
        // The page check comes first, so a report without pages sends nothing to the printer and
        // counts as failed.
        ok = !rep.Pages.empty() && SendRaw(bytes, target, settings.Copies, settings.JobName);
    } else {
        ok = PrintGraphic(rep, settings);
    }
    // The host is optional, and it hears only of prints that succeeded.
    if (ok && report.Host)
        report.Host->AfterPrint(report);
    if (!ok) {
        const QString what = settings.JobName.isEmpty() ? rep.Name : settings.JobName;
        const QString printer = PrintTargetName(settings);
        notice(printer.isEmpty() ? FormatText(strtxtPrintNoPrinter, {what})
                                 : FormatText(strtxtPrintFailedOnPrinter, {what, printer}));
    }
    return ok;
}

// ---------------------------------------------------------------------------

TFormReportPreview::TFormReportPreview(TReport &report, TPreviewButtons buttons, const TPrintSettings &settings,
                                       QWidget *parent)
    : QDialog(parent), m_report(report), m_settings(settings)
{
    setObjectName(QStringLiteral("frxPreview"));
    setWindowTitle(report.Name.isEmpty() ? QStringLiteral("Podgląd") : report.Name);
    auto *top = new QVBoxLayout(this);
    auto *bar = new QHBoxLayout;
    auto button = [&](const QString &name, const QString &text) {
        auto *b = new QToolButton(this);
        b->setObjectName(name);
        b->setText(text);
        bar->addWidget(b);
        return b;
    };
    m_print = button(QStringLiteral("btnPrint"), QStringLiteral("Drukuj"));
    m_export = button(QStringLiteral("btnExport"), QStringLiteral("Eksport PDF"));
    m_quick = button(QStringLiteral("btnQuickExport"), QStringLiteral("Szybki eksport"));
    QToolButton *zoomIn = button(QStringLiteral("btnZoomIn"), QStringLiteral("+"));
    QToolButton *zoomOut = button(QStringLiteral("btnZoomOut"), QStringLiteral("-"));
    QToolButton *prev = button(QStringLiteral("btnPrior"), QStringLiteral("<"));
    QToolButton *next = button(QStringLiteral("btnNext"), QStringLiteral(">"));
    m_pageLabel = new QLabel(this);
    bar->addWidget(m_pageLabel);
    bar->addStretch();
    QToolButton *close = button(QStringLiteral("btnClose"), QStringLiteral("Zamknij"));
    top->addLayout(bar);
    m_scroll = new QScrollArea(this);
    m_view = new QLabel;
    m_view->setAlignment(Qt::AlignCenter);
    m_scroll->setWidget(m_view);
    m_scroll->setWidgetResizable(true);
    top->addWidget(m_scroll);

    // Each of the three buttons is shown or hidden explicitly, because HasPrintButton and
    // HasExportButton read that state back.
    m_print->setVisible(buttons != TPreviewButtons::ZoomOnly);
    m_export->setVisible(buttons == TPreviewButtons::Full);
    m_quick->setVisible(buttons == TPreviewButtons::Full);

    // The result can be dropped here, as PrintReport itself tells the operator about a failure.
    connect(m_print, &QToolButton::clicked, this, [this] { PrintReport(m_report, m_settings); });
    connect(m_export, &QToolButton::clicked, this, [this] { ExportPdfAsk(false); });
    connect(m_quick, &QToolButton::clicked, this, [this] { ExportPdfAsk(true); });
    connect(zoomIn, &QToolButton::clicked, this, [this] { SetZoom(m_zoom * 1.25); });
    connect(zoomOut, &QToolButton::clicked, this, [this] { SetZoom(m_zoom / 1.25); });
    connect(prev, &QToolButton::clicked, this, [this] { ShowPage(m_page - 1); });
    connect(next, &QToolButton::clicked, this, [this] { ShowPage(m_page + 1); });
    connect(close, &QToolButton::clicked, this, &QDialog::accept);
    // Must come before the measuring below, which starts from width().
    resize(900, 700);
    // A page wider than the window (a landscape report) opens at the window's width:
    // its right-hand columns are not cut off at the edge.
    double widest = 0;
    // Page widths are in millimetres and become pixels at 96 dpi: a 297 mm page needs 297 / 25.4 *
    // 96 = 1122.5 pixels.
    for (const TPreparedPage &pg : m_report.Prepared().Pages)
        widest = std::max(widest, pg.Width / 25.4 * 96);
    const QMargins around = top->contentsMargins();
    const int room = width() - around.left() - around.right() - 2 * m_scroll->frameWidth() -
                     m_scroll->verticalScrollBar()->sizeHint().width();
    // With a room of 860 pixels, that page opens at 860 / 1122.5 = 0.77. A 210 mm page needs 794
    // pixels and stays at 1.0, as the start never enlarges.
    if (widest > room)
        m_zoom = std::clamp(room / widest, 0.25, 1.0);
    Render();
}

// Asks isHidden rather than isVisible, which would be false for every button until the window
// itself is shown.
bool TFormReportPreview::HasPrintButton() const { return !m_print->isHidden(); }
bool TFormReportPreview::HasExportButton() const { return !m_export->isHidden(); }

void TFormReportPreview::SetZoom(double zoom)
{
    // The limit also cuts a button's step short: from 1.0 the seventh "+" would give 4.77 and
    // stops at 4.0, and the next "-" then gives 3.2, not the earlier 3.81.
    m_zoom = std::clamp(zoom, 0.25, 4.0);
    Render();
}

// An index outside the pages is ignored, so "<" on the first page and ">" on the last do nothing.
// Render relies on this, since it indexes the pages with m_page unchecked.
void TFormReportPreview::ShowPage(int index)
{
    const int n = int(m_report.Prepared().Pages.size());
    if (index < 0 || index >= n)
        return;
    m_page = index;
    Render();
}

void TFormReportPreview::Render()
{
    const auto &pages = m_report.Prepared().Pages;
    // The label counts from 1, and shows "0 / 0" for a report without pages.
    m_pageLabel->setText(QStringLiteral("%1 / %2").arg(pages.empty() ? 0 : m_page + 1).arg(pages.size()));
    if (pages.empty()) {
        m_view->clear();
        return;
    }
    // The page is drawn anew at the zoomed resolution, for instance 120 dpi at zoom 1.25, so
    // enlarged text stays sharp.
    m_view->setPixmap(QPixmap::fromImage(RenderPageImage(pages[size_t(m_page)], 96 * m_zoom)));
}

// Quick export writes to a new temporary file named after the report, or "raport" when it has no
// name; otherwise the operator chooses the file.
void TFormReportPreview::ExportPdfAsk(bool quick)
{
    QString file;
    if (quick) {
        file = GetUniqueTempFileName(m_report.Name.isEmpty() ? QStringLiteral("raport") : m_report.Name,
                                     QStringLiteral("pdf"));
    } else {
        // A name typed without its extension gets ".pdf"; the dialog asks before it
        // overwrites the file of the name it ends with.
        QFileDialog dialog(this, QStringLiteral("Eksport PDF"), QDir::homePath(), QStringLiteral("PDF (*.pdf)"));
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setDefaultSuffix(QStringLiteral("pdf"));
        if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
            file = dialog.selectedFiles().first();
    }
    // Still empty after a cancelled dialog, which ends the export without a notice.
    if (file.isEmpty())
        return;
    if (!ExportPdf(m_report.Prepared(), file)) {
        notice(FormatText(strtxtPdfNotSaved, {file}));
        return;
    }
    // The operator learns where the chosen file went; a quick export opens it, and
    // without a program to show it the operator learns where it is.
    if (!quick) {
        if (SavedFileNotice)
            SavedFileNotice(FormatText(PdfSavedText(), {file}));
    }
    else if (!(ReportOpenFile && ReportOpenFile(file)))
        notice(FormatText(strtxtPdfSavedNoViewer, {file}));
}

void TFormReportPreview::Execute(TReport &report, TPreviewButtons buttons, const TPrintSettings &settings,
                                 QWidget *parent)
{
    // The window lives on the stack, so a ShowHook must not keep the reference after it returns.
    TFormReportPreview preview(report, buttons, settings, parent);
    if (ShowHook)
        ShowHook(preview);
    else
        preview.exec();
}

} // namespace vykreport
