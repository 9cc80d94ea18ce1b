/*
 * Builds the invoice report dialog and turns its fields into the criteria of one TInvoiceReport
 * object owned by the window. The year, quarter and month fields only serve to compute the two
 * dates: their handlers end in seYearChange, which writes DTFrom and DTTo, and the report is given
 * those dates alone. The operator may still alter the dates by hand before generating. Generation
 * copies the fields through CollectCriteria first, then runs the report and shows a warning for a
 * read error or an empty result.
 */
#include "invoices/invoice/frmInvoiceReport.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/widgets/vykDateEdits.h"
#include "core/vykResources.h"
#include "core/vykUtils.h"
#include "core/widgets/vykUtilsWidgets.h"
#include "invoices/invoice/InvoiceListWidgets.h"
#include "dictionaries/windows/frmCustomerGrid.h"
#include "invoices/invoice/uInvoiceReport.h"
#include "invoices/model/uInvoice.h"
#include "shell/vykWeightClasses.h"

QPointer<TFormInvoiceReport> FormInvoiceReport;

namespace {

QString title() { return QApplication::applicationName(); }

} // namespace

// Fields get their starting values before their signals are connected, so setting them up does not
// recompute the dates time after time. The handlers are then called once by hand to bring the
// dates and the enabled fields in line.
TFormInvoiceReport::TFormInvoiceReport(QWidget *Owner, TWeightOpt *Options)
    : QDialog(Owner), m_options(Options), m_report(std::make_unique<TInvoiceReport>(Options))
{
    setObjectName(QStringLiteral("FormInvoiceReport"));
    setWindowTitle(QStringLiteral("Raport - faktury"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    // Only the first window registers itself; the destructor makes the matching check before it
    // clears the pointer.
    if (!FormInvoiceReport)
        FormInvoiceReport = this;

    AkcCustSelect = new QAction(QStringLiteral("Wybierz"), this);
    AkcCustSelect->setToolTip(QStringLiteral("Wybierz"));
    AkcCustClear = new QAction(QStringLiteral("X"), this);
    AkcCustClear->setToolTip(QStringLiteral("Wyczyść"));
    AkcGenerateReport = new QAction(QStringLiteral("Generuj raport"), this);
    AkcClose = new QAction(QStringLiteral("Zamknij"), this);
    AkcClose->setToolTip(QStringLiteral("Zamknij okno"));
    AkcClose->setShortcut(QKeySequence(Qt::Key_Escape));
    // A QAction's shortcut works only once the action belongs to a widget. The Zamknij button
    // merely triggers AkcClose, so without this line Escape would not reach the action.
    addAction(AkcClose);

    auto *root = new QVBoxLayout(this);
    auto *period = new QGroupBox(QStringLiteral(" Okres "), this);
    auto *pg = new QGridLayout(period);
    seYear = new QSpinBox(period);
    seYear->setObjectName(QStringLiteral("seYear"));
    seYear->setRange(2000, 3000);
    chbQuartet = new QCheckBox(QStringLiteral("Kwartał"), period);
    chbQuartet->setObjectName(QStringLiteral("chbQuartet"));
    seQuartet = new QSpinBox(period);
    seQuartet->setObjectName(QStringLiteral("seQuartet"));
    seQuartet->setRange(1, 4);
    chbMonth = new QCheckBox(QStringLiteral("Miesiąc"), period);
    chbMonth->setObjectName(QStringLiteral("chbMonth"));
    cmbMonth = new QComboBox(period);
    cmbMonth->setObjectName(QStringLiteral("cmbMonth"));
    cmbMonth->addItems(invlist::MonthNames());
    DTFrom = NewDateEdit(period);
    DTFrom->setObjectName(QStringLiteral("DTFrom"));
    DTTo = NewDateEdit(period);
    DTTo->setObjectName(QStringLiteral("DTTo"));
    invlist::SetUpDateEdits({DTFrom, DTTo});
    pg->addWidget(new QLabel(QStringLiteral("Rok"), period), 0, 0);
    pg->addWidget(seYear, 0, 1);
    pg->addWidget(chbQuartet, 1, 0);
    pg->addWidget(seQuartet, 1, 1);
    pg->addWidget(chbMonth, 2, 0);
    pg->addWidget(cmbMonth, 2, 1);
    pg->addWidget(new QLabel(QStringLiteral("Data od"), period), 0, 2);
    pg->addWidget(DTFrom, 0, 3);
    pg->addWidget(new QLabel(QStringLiteral("Data do"), period), 1, 2);
    pg->addWidget(DTTo, 1, 3);
    root->addWidget(period);

    auto *choice = new QGroupBox(QStringLiteral(" Kryteria "), this);
    auto *cg = new QGridLayout(choice);
    // The customer table's own name serves as the label; without options, without that table or
    // with an empty name the fixed word stands in.
    lblCustomer = new QLabel(m_options && m_options->CustomerTable && !m_options->CustomerTable->Name.isEmpty()
                                 ? m_options->CustomerTable->Name
                                 : QStringLiteral("Kontrahent"),
                             choice);
    edtCustomer = new QLineEdit(choice);
    edtCustomer->setObjectName(QStringLiteral("edtCustomer"));
    edtCustomer->setReadOnly(true);
    // The Tag property holds the chosen customer's id and the text is only for reading. Zero means
    // that no customer is chosen.
    edtCustomer->setProperty("Tag", 0);
    QHBoxLayout *customer = invlist::PickerRow(choice, edtCustomer, {AkcCustSelect, AkcCustClear});
    cmbReportType = new QComboBox(choice);
    cmbReportType->setObjectName(QStringLiteral("cmbReportType"));
    cmbReportType->addItems({QStringLiteral("Szczegółowy"), QStringLiteral("Sumaryczny"), QStringLiteral("Sumaryczny/miesiąc")});
    cmbPaymentType = new QComboBox(choice);
    cmbPaymentType->setObjectName(QStringLiteral("cmbPaymentType"));
    cmbCurrency = new QComboBox(choice);
    cmbCurrency->setObjectName(QStringLiteral("cmbCurrency"));
    cmbCurrency->addItems({QStringLiteral("PLN"), QStringLiteral("EUR"), QStringLiteral("GBP")});
    cg->addWidget(lblCustomer, 0, 0);
    cg->addLayout(customer, 0, 1);
    cg->addWidget(new QLabel(QStringLiteral("Typ raportu"), choice), 1, 0);
    cg->addWidget(cmbReportType, 1, 1);
    cg->addWidget(new QLabel(QStringLiteral("Forma zapłaty"), choice), 2, 0);
    cg->addWidget(cmbPaymentType, 2, 1);
    cg->addWidget(new QLabel(QStringLiteral("Waluta"), choice), 3, 0);
    cg->addWidget(cmbCurrency, 3, 1);
    cg->setColumnStretch(1, 1);
    root->addWidget(choice);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QAction *a : {AkcGenerateReport, AkcClose}) {
        auto *b = new QPushButton(a->text(), this);
        b->setToolTip(a->toolTip());
        connect(b, &QPushButton::clicked, a, &QAction::trigger);
        buttons->addWidget(b);
        if (a == AkcGenerateReport)
            b->setDefault(true);
    }
    root->addLayout(buttons);

    connect(AkcCustSelect, &QAction::triggered, this, &TFormInvoiceReport::AkcCustSelectExecute);
    connect(AkcCustClear, &QAction::triggered, this, &TFormInvoiceReport::AkcCustClearExecute);
    connect(AkcGenerateReport, &QAction::triggered, this, &TFormInvoiceReport::AkcGenerateReportExecute);
    connect(AkcClose, &QAction::triggered, this, &QWidget::close);

    // The current year, quarter and month, the detailed list, the station's currency.
    const QDate today = QDate::currentDate();
    seYear->setValue(today.year());
    // Integer division maps months to quarters: May gives (5 - 1) / 3 + 1 = 2, December gives 11 /
    // 3 + 1 = 4.
    seQuartet->setValue((today.month() - 1) / 3 + 1);
    chbMonth->setChecked(true);
    cmbMonth->setCurrentIndex(today.month() - 1);
    cmbReportType->setCurrentIndex(0);
    const int currency = m_options ? m_options->LastInvoiceCurrency : 0;
    // The stored currency is an index into the three entries above. A value outside 0 to 2 would
    // leave the box without a selection or on a wrong entry, so it falls back to the first.
    cmbCurrency->setCurrentIndex(currency >= 0 && currency <= 2 ? currency : 0);
    // The first entry stands for no payment kind filter. CollectCriteria recognises it by its
    // position 0, so it must stay ahead of the kinds added below.
    cmbPaymentType->addItem(QStringLiteral("- - -"), -1);
    TInvoice::FillPaymentKinds(m_paymentKinds);
    for (const TSimpleItem &k : m_paymentKinds)
        cmbPaymentType->addItem(k.Name, k.Id);
    cmbPaymentType->setCurrentIndex(0);

    connect(chbMonth, &QCheckBox::clicked, this, &TFormInvoiceReport::chbMonthClick);
    connect(chbQuartet, &QCheckBox::clicked, this, &TFormInvoiceReport::chbQuartetClick);
    connect(seYear, &QSpinBox::valueChanged, this, &TFormInvoiceReport::seYearChange);
    connect(seQuartet, &QSpinBox::valueChanged, this, &TFormInvoiceReport::seYearChange);
    connect(cmbMonth, &QComboBox::currentIndexChanged, this, &TFormInvoiceReport::seYearChange);
    // QCheckBox::clicked is not emitted by setChecked, so the month tick set above has not run its
    // handler yet. These calls enable cmbMonth, disable seQuartet and fill in the dates of the
    // current month.
    chbQuartetClick();
    chbMonthClick();
    seYearChange();
    InstallFocusColoring(this);
}

// Defined here, where TInvoiceReport is a complete type, because m_report is a unique_ptr to a
// class the header only declares.
TFormInvoiceReport::~TFormInvoiceReport()
{
    if (FormInvoiceReport == this)
        FormInvoiceReport = nullptr;
}

// The window must be created with new: WA_DeleteOnClose makes exec() delete it when it ends.
void TFormInvoiceReport::ShowModal(QWidget *Owner, TWeightOpt *Options)
{
    if (FormInvoiceReport) {
        FormInvoiceReport->raise();
        FormInvoiceReport->activateWindow();
        return;
    }
    (new TFormInvoiceReport(Owner, Options))->exec();
}

// Month and quarter exclude each other, yet both may be off, which selects the whole year.
// Unticking the other box in code emits no clicked signal, so the two handlers do not call each
// other.
void TFormInvoiceReport::chbMonthClick()
{
    if (chbMonth->isChecked())
        chbQuartet->setChecked(false);
    EnableControls({cmbMonth}, chbMonth->isChecked());
    EnableControls({seQuartet}, chbQuartet->isChecked());
    seYearChange();
}

void TFormInvoiceReport::chbQuartetClick()
{
    if (chbQuartet->isChecked())
        chbMonth->setChecked(false);
    EnableControls({seQuartet}, chbQuartet->isChecked());
    EnableControls({cmbMonth}, chbMonth->isChecked());
    seYearChange();
}

// Works out the first and last month, then the days. The month wins over the quarter, and with
// neither ticked the range stays January to December. Quarter 2 gives last = 6 and first = 4, so 1
// April to 30 June.
void TFormInvoiceReport::seYearChange()
{
    const int year = seYear->value();
    int first = 1, last = 12;
    if (chbMonth->isChecked() && cmbMonth->currentIndex() >= 0) {
        first = last = cmbMonth->currentIndex() + 1;
    } else if (chbQuartet->isChecked() && seQuartet->value() > 0) {
        last = 3 * seQuartet->value();
        first = last - 2;
    }
    DTFrom->setDate(QDate(year, first, 1));
    const QDate end(year, last, 1);
    // Counting from the first of the last month handles short months and leap years: 1 February
    // 2024 plus 28 days is 29 February.
    DTTo->setDate(end.addDays(end.daysInMonth() - 1));
}

void TFormInvoiceReport::AkcCustSelectExecute()
{
    if (FormCustomerGrid)
        return;
    QPointer<TFormCustomerGrid> w = TFormCustomerGrid::CreateForFind(this, edtCustomer, m_options);
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->exec();
}

void TFormInvoiceReport::AkcCustClearExecute()
{
    edtCustomer->setProperty("Tag", 0);
    edtCustomer->clear();
}

void TFormInvoiceReport::CollectCriteria()
{
    TInvoiceReport &r = *m_report;
    r.DateFrom = QDateTimeToDelphi(QDateTime(DTFrom->date(), QTime(0, 0)));
    // The end is the last millisecond of the chosen day, so that invoices carrying a time on that
    // day still fall inside the period.
    r.DateTo = QDateTimeToDelphi(QDateTime(DTTo->date(), QTime(23, 59, 59, 999)));
    r.ReportType = cmbReportType->currentIndex();
    r.CustomerId = edtCustomer->property("Tag").toInt();
    r.CustomerName = edtCustomer->text();
    r.CurrencyIndex = cmbCurrency->currentIndex();
    // Both the neutral entry at index 0 and an empty selection at -1 become kind -1, which also
    // leaves the kind's name empty.
    const int kind = cmbPaymentType->currentIndex() > 0 ? cmbPaymentType->currentData().toInt() : -1;
    r.PaymentKind = kind;
    r.PaymentKindName = kind >= 0 ? cmbPaymentType->currentText() : QString();
}

void TFormInvoiceReport::AkcGenerateReportExecute()
{
    // The report object keeps the criteria of the previous run, so they are copied afresh before
    // each Execute.
    CollectCriteria();
    const int r = m_report->Execute();
    if (r == irDbError)
        ShowWarning(FormatText(strtxtInvoiceReadError, {m_report->LastError}), title());
    else if (r == irNoData)
        ShowWarning(strtxtNoInvoiceRepData, title());
}
