/*
 * Builds a filter row, a grid and a button row, and turns the chosen days and firm text into calls
 * on the TModuleGuardSecurity object given to the constructor. The grid path asks that module for
 * plain rows and copies them into table items; the printed path loads a template, lets the same
 * module fill a dataset and hands the laid-out report to the preview or the printer. Both read the
 * filter fields at the moment they run, so a printout follows the fields as they stand then, not
 * the rows last shown in the grid. The module pointer is borrowed and tested for null before each
 * use.
 */
#include "exchange/frmRegistryEntry.h"

#include <QAction>
#include <QApplication>
#include <QDateEdit>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "core/widgets/vykDateEdits.h"
#include "core/vykPlatform.h"
#include "core/widgets/vykUtilsWidgets.h"
#include "printouts/cManagerReceipt.h"
#include "printouts/engine/vykReport.h"
#include "printouts/vykReportOutput.h"

using namespace vykreport;

// Set by the constructor and reset by the destructor, so it names the window constructed last
// while that one exists.
TFormRegistryEntry *FormRegistryEntry = nullptr;

namespace {

// The button only forwards its click to the action, so shortcut and button share one handler. The
// action must already have its text and object name: the name is derived from it by swapping the
// first three characters, so AkcShow gives BtnShow.
QPushButton *buttonFor(QAction *a, QWidget *parent)
{
    auto *b = new QPushButton(a->text(), parent);
    b->setObjectName(QStringLiteral("Btn") + a->objectName().mid(3));
    QObject::connect(b, &QPushButton::clicked, a, &QAction::trigger);
    return b;
}

// An invalid time gives an empty cell instead of a placeholder. Otherwise the regional date is
// followed by hours and minutes; seconds are cut, not rounded, so 14:05:59 shows as 14:05.
QString dateTimeText(const QDateTime &dt)
{
    return dt.isValid() ? FormatDateRegional(dt.date()) + QLatin1Char(' ') + dt.time().toString(QStringLiteral("HH:mm"))
                        : QString();
}

} // namespace

TFormRegistryEntry::TFormRegistryEntry(QWidget *Owner, TModuleGuardSecurity *Module)
    : QDialog(Owner, Qt::Window), m_module(Module)
{
    setObjectName(QStringLiteral("FormRegistryEntry"));
    setWindowTitle(QStringLiteral("Rejestr wjeżdżających pojazdów i wchodzących interesantów"));
    // Closing or rejecting the dialog deletes it, so it has to be created with new and not used
    // through a plain pointer after it closes.
    setAttribute(Qt::WA_DeleteOnClose);
    FormRegistryEntry = this;

    AkcShow = new QAction(QStringLiteral("Pokaż"), this);
    AkcShow->setObjectName(QStringLiteral("AkcShow"));
    AkcShow->setShortcut(QKeySequence(Qt::Key_F5));
    connect(AkcShow, &QAction::triggered, this, &TFormRegistryEntry::AkcShowExecute);
    AkcPreview = new QAction(QStringLiteral("Podgląd"), this);
    AkcPreview->setObjectName(QStringLiteral("AkcPreview"));
    connect(AkcPreview, &QAction::triggered, this, &TFormRegistryEntry::AkcPreviewExecute);
    AkcPrint = new QAction(QStringLiteral("Drukuj"), this);
    AkcPrint->setObjectName(QStringLiteral("AkcPrint"));
    AkcPrint->setShortcut(QKeySequence::Print);
    connect(AkcPrint, &QAction::triggered, this, &TFormRegistryEntry::AkcPrintExecute);
    AkcClose = new QAction(QStringLiteral("Zamknij"), this);
    AkcClose->setObjectName(QStringLiteral("AkcClose"));
    connect(AkcClose, &QAction::triggered, this, &QDialog::reject);
    // A shortcut works only when its action belongs to a widget. The buttons are linked by signals
    // alone, so without this call F5 and the print key would do nothing.
    addActions({AkcShow, AkcPrint});

    auto *top = new QVBoxLayout(this);
    auto *filter = new QHBoxLayout;
    DTFrom = NewDateEdit(QDate::currentDate(), this);
    DTFrom->setObjectName(QStringLiteral("DTFrom"));
    DTTo = NewDateEdit(QDate::currentDate(), this);
    DTTo->setObjectName(QStringLiteral("DTTo"));
    // Both fields get the application's short date format, so the filter dates read the same way.
    for (QDateEdit *d : {DTFrom, DTTo}) {
        d->setCalendarPopup(true);
        d->setDisplayFormat(FormatSettings().ShortDateFormat);
    }
    EdtFirm = new QLineEdit(this);
    EdtFirm->setObjectName(QStringLiteral("EdtFirm"));
    EdtFirm->setMaxLength(255);
    EdtFirm->setPlaceholderText(QStringLiteral("wszystkie firmy"));
    // Enter in the firm field runs the same action as the show button.
    connect(EdtFirm, &QLineEdit::returnPressed, AkcShow, &QAction::trigger);
    auto label = [this](const QString &text, QWidget *buddy) {
        auto *l = new QLabel(text, this);
        l->setBuddy(buddy);
        return l;
    };
    filter->addWidget(label(QStringLiteral("Od &dnia"), DTFrom));
    filter->addWidget(DTFrom);
    filter->addWidget(label(QStringLiteral("do dnia"), DTTo));
    filter->addWidget(DTTo);
    filter->addWidget(label(QStringLiteral("&Firma"), EdtFirm));
    filter->addWidget(EdtFirm, 1);
    filter->addWidget(buttonFor(AkcShow, this));
    top->addLayout(filter);

    Grid = new QTableWidget(this);
    Grid->setObjectName(QStringLiteral("DBGridRegistryEntry"));
    QStringList captions;
    // One column per module field, in the module's order. AkcShowExecute fills cells by position,
    // so a change to FieldNames needs the same change in its list of cells.
    for (const QString &f : TModuleGuardSecurity::FieldNames())
        captions << TModuleGuardSecurity::FieldLabel(f);
    Grid->setColumnCount(int(captions.size()));
    Grid->setHorizontalHeaderLabels(captions);
    // Column 0 carries the row's Id; it stays in the table for code to read but is not shown.
    Grid->setColumnHidden(0, true);
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid->setSelectionMode(QAbstractItemView::SingleSelection);
    Grid->verticalHeader()->hide();
    Grid->horizontalHeader()->setStretchLastSection(true);
    top->addWidget(Grid, 1);

    auto *bottom = new QHBoxLayout;
    LblCount = new QLabel(this);
    LblCount->setObjectName(QStringLiteral("LblCount"));
    bottom->addWidget(LblCount, 1);
    bottom->addWidget(buttonFor(AkcPreview, this));
    bottom->addWidget(buttonFor(AkcPrint, this));
    bottom->addWidget(buttonFor(AkcClose, this));
    top->addLayout(bottom);
    resize(1000, 600);
    DTFrom->setFocus();
}

TFormRegistryEntry::~TFormRegistryEntry()
{
    // The test keeps an older window, destroyed late, from clearing the pointer to a newer one.
    if (FormRegistryEntry == this)
        FormRegistryEntry = nullptr;
}

// Midnight at the start of the first day, so entries from its first moment are inside the period.
QDateTime TFormRegistryEntry::PeriodStart() const { return QDateTime(DTFrom->date(), QTime(0, 0)); }
// The last millisecond of the last day. With 5 May in both fields the period runs from
// 00:00:00.000 to 23:59:59.999 of that day, so one date chosen twice covers a whole day.
QDateTime TFormRegistryEntry::PeriodEnd() const { return QDateTime(DTTo->date(), QTime(23, 59, 59, 999)); }

void TFormRegistryEntry::AkcShowExecute()
{
    // Old rows go before the read, so after a failure the grid is empty and does not show a list
    // for another filter.
    Grid->setRowCount(0);
    QList<TRegistryEntryRow> rows;
    QString error;
    // A missing module takes the same path as a failed read; the error text is then empty and only
    // the general sentence is shown.
    if (!m_module || !m_module->ListEntries(PeriodStart(), PeriodEnd(), EdtFirm->text(), rows, &error)) {
        LblCount->clear();
        ShowError(QStringLiteral("Nie udało się odczytać rejestru z bazy danych.\n") + error);
        return;
    }
    // The rows must exist before they are filled, since setItem ignores an index outside the
    // table.
    Grid->setRowCount(int(rows.size()));
    for (int i = 0; i < rows.size(); ++i) {
        const TRegistryEntryRow &r = rows[i];
        // The order here must match the captions: the Id lands in the hidden column, the entry
        // time in the first visible one.
        const QStringList cells = {QString::number(r.Id), dateTimeText(r.Entry), dateTimeText(r.Exit), r.Name,
                                   r.Firm,                r.Plate,              r.Purpose,           r.ForWhom};
        for (int c = 0; c < cells.size(); ++c)
            Grid->setItem(i, c, new QTableWidgetItem(cells[c]));
    }
    // Widths are measured from the contents, so this comes after the filling.
    Grid->resizeColumnsToContents();
    LblCount->setText(QStringLiteral("Liczba wpisów: %1").arg(rows.size()));
}

bool TFormRegistryEntry::PrepareRegister(TReport &Report, TTableDataset &Rows)
{
    // The template is loaded before the database is read, so an unreadable template ends the job
    // without a query. The message shows only the file name, not the folder.
    const QString path = PrinterTemplateFolder() + QLatin1Char('/') + TemplateFileName(TModuleGuardSecurity::TemplateName());
    if (!Report.LoadFromFile(path)) {
        ShowError(QStringLiteral("Nie można wczytać szablonu wydruku rejestru: %1").arg(QFileInfo(path).fileName()));
        return false;
    }
    QString error;
    // The module receives the report as well as the dataset, so the template has to be loaded by
    // now.
    if (!m_module || !m_module->FillPrint(PeriodStart(), PeriodEnd(), EdtFirm->text(), Rows, Report, &error)) {
        ShowError(QStringLiteral("Nie udało się odczytać rejestru z bazy danych.\n") + error);
        return false;
    }
    // The report is given the address of the caller's dataset, so Rows has to live as long as the
    // report is laid out, shown or printed. Both callers keep the two as neighbouring locals for
    // that reason.
    Report.BindDataset(TModuleGuardSecurity::PrintDatasetName(), &Rows);
    Report.Name = windowTitle();
    return Report.PrepareReport();
}

void TFormRegistryEntry::AkcPreviewExecute()
{
    TReport report;
    TTableDataset rows;
    // The report and its rows are locals of this method, so they exist only until Execute returns.
    if (PrepareRegister(report, rows))
        TFormReportPreview::Execute(report, TPreviewButtons::Full, TPrintSettings(), this);
}

void TFormRegistryEntry::AkcPrintExecute()
{
    TReport report;
    TTableDataset rows;
    // On false there is nothing to print, and the printer is not touched.
    if (!PrepareRegister(report, rows))
        return;
    // Default print settings, apart from the job name, which PrepareRegister took from the window
    // title.
    TPrintSettings settings;
    settings.JobName = report.Name;
    if (!PrintReport(report, settings))
        ShowError(QStringLiteral("Nie udało się wydrukować rejestru. Sprawdź drukarkę i spróbuj ponownie."));
}
