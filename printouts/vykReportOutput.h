#pragma once
// The report engine's printer and screen back ends: printing a prepared report on
// a printer through Qt (CUPS) or, for dot-matrix reports, as raw bytes of the
// chosen escape model; and the preview window with its three button sets.

#include <QDialog>
#include <QString>

#include <functional>

#include "printouts/engine/vykReport.h"
#include "printouts/engine/vykReportMatrix.h"

class QLabel;
class QScrollArea;
class QToolButton;

namespace vykreport {

struct TPrintSettings
{
    QString PrinterName; // empty: the system default printer
    int Copies = 1;
    QString JobName;
    TMatrixSettings Matrix; // dot-matrix reports
};

// When not empty, printing writes to this file instead of a printer: a PDF for
// graphic reports, the raw bytes for dot-matrix ones (appended). For checks of the
// printing path and for stations that print to a file.
extern QString ReportPrintToFile;

// Prints the prepared pages of the report; on success the host's AfterPrint runs.
// A print that did not happen is told to the operator (ReportOutputNotice), naming
// the printer, and gives false.
bool PrintReport(TReport &report, const TPrintSettings &settings);

// The printer a print goes to: the settings' printer, else the system's default one;
// empty when the system has none.
QString PrintTargetName(const TPrintSettings &settings);

// How the printing and the preview tell the operator what did not happen or where a
// file went: a box that does not stop the caller (a receipt printed after an
// unattended weighing must not wait for anyone). Tests replace it.
extern std::function<void(const QString &Text)> ReportOutputNotice;
// Shows a file in the desktop's program for it; false when there is none.
extern std::function<bool(const QString &File)> ReportOpenFile;

enum class TPreviewButtons { ZoomOnly, PrintAndZoom, Full };

// The preview window: the pages of a prepared report, zoom, and (by the button set)
// print, export to PDF and quick export.
class TFormReportPreview : public QDialog
{
    Q_OBJECT
public:
    TFormReportPreview(TReport &report, TPreviewButtons buttons, const TPrintSettings &settings,
                       QWidget *parent = nullptr);

    int PageIndex() const { return m_page; }
    double Zoom() const { return m_zoom; }
    void SetZoom(double zoom);
    void ShowPage(int index);
    bool HasPrintButton() const;
    bool HasExportButton() const;
    QToolButton *PrintButton() const { return m_print; }
    QToolButton *ExportButton() const { return m_export; }
    QToolButton *QuickExportButton() const { return m_quick; }

    // Tests and callers that run without a screen replace the modal show.
    static std::function<void(TFormReportPreview &)> ShowHook;
    // Shows the preview modally (or hands it to ShowHook).
    static void Execute(TReport &report, TPreviewButtons buttons, const TPrintSettings &settings,
                        QWidget *parent = nullptr);

private:
    void Render();
    void ExportPdfAsk(bool quick);

    TReport &m_report;
    TPrintSettings m_settings;
    int m_page = 0;
    double m_zoom = 1.0;
    QLabel *m_view = nullptr;
    QScrollArea *m_scroll = nullptr;
    QLabel *m_pageLabel = nullptr;
    QToolButton *m_print = nullptr;
    QToolButton *m_export = nullptr;
    QToolButton *m_quick = nullptr;
};

} // namespace vykreport
