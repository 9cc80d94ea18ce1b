/*
 * Shows the invoice list and the collective invoice as two tabs of one modal window. Commands live
 * in actions; toolbar, menus and buttons only trigger them, and the handlers that add, edit,
 * delete or issue check the enabled state that applyRights has set. The list page reads through
 * the shared ModuleInvoice and works on the ID of the current grid row, searching again after a
 * saved change. The collective page loads weighings into m_found, with tree rows holding indexes
 * into it, and turns the ticked rows into an invoice for the editor. While m_filling is set, the
 * tick handler ignores changes made by the code.
 */
#include "invoices/invoice/frmInvoiceSummary.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QDateEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QTabWidget>
#include <QTableView>
#include <QTimeEdit>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "core/widgets/EmptyListHint.h"
#include "core/widgets/vykDateEdits.h"
#include "core/modUser.h"
#include "core/vykDb.h"
#include "core/vykDbUtils.h"
#include "core/vykPlatform.h"
#include "core/vykResources.h"
#include "core/vykUtils.h"
#include "core/widgets/FormStorage.h"
#include "core/widgets/GridSaveColumnHelper.h"
#include "core/widgets/frmAccessRights.h"
#include "core/widgets/frmWizard.h"
#include "core/widgets/vykUtilsWidgets.h"
#include "dictionaries/dictData.h"
#include "dictionaries/windows/frmCustomerGrid.h"
#include "dictionaries/windows/frmTabGrid.h"
#include "invoices/invoice/InvoiceHooks.h"
#include "invoices/invoice/InvoiceListWidgets.h"
#include "invoices/invoice/frmInvoiceReport.h"
#include "invoices/taxfile/frmInvoiceJPK.h"
#include "invoices/invoice/cManagerInvoicePrint.h"
#include "invoices/invoice/cServiceInvoicePrint.h"
#include "invoices/invoice/frmInvoice.h"
#include "invoices/invoice/modInvoice.h"
#include "invoices/model/uInvoice.h"
#include "shell/StationAdapters.h"
#include "shell/vykWeightClasses.h"

QPointer<TFormInvoiceSummary> FormInvoiceSummary;

namespace {

QString title() { return QApplication::applicationName(); }

// The invoice categories of the access rights and their right types.
constexpr int kInvoiceRights = 21;
constexpr int kRightAdd = 1, kRightEdit = 2, kRightDelete = 3;

// Roles of a weighing row: the index of its weighing and one sort key per column.
constexpr int kWeighingRole = Qt::UserRole + 1;
constexpr int kSortRole = Qt::UserRole + 2;

// A weighing row. Numbers, masses and dates sort by their value (a weighing of 900 kg
// before one of 1200 kg, 9 April before 10 April); texts case-insensitively in the
// operator's locale. A row without the value compares equal.
class TWeighingRow : public QTreeWidgetItem
{
public:
    using QTreeWidgetItem::QTreeWidgetItem;
    // The column comes from the tree that owns the row; a row outside a tree is compared by column
    // 0.
    bool operator<(const QTreeWidgetItem &other) const override
    {
        const int column = treeWidget() ? treeWidget()->sortColumn() : 0;
        const QVariant a = data(column, kSortRole), b = other.data(column, kSortRole);
        // Both keys must be doubles before they are compared as numbers. Text columns such as the
        // product name never store a key and go on to the comparison below.
        if (a.isValid() && b.isValid() && a.typeId() == QMetaType::Double && b.typeId() == QMetaType::Double)
            return a.toDouble() < b.toDouble();
        // Returning false whichever way round the two rows are asked makes them equal for the
        // sort, so a missing cell never claims a place of its own.
        if (column >= columnCount() || column >= other.columnCount())
            return false;
        return QString::localeAwareCompare(text(column).toLower(), other.text(column).toLower()) < 0;
    }
};

// A number text as its value, for the sort key; a text that is no number keeps the text
// order.
QVariant numberKey(const QString &text)
{
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    return ok ? QVariant(v) : QVariant();
}

// A stored amount with the decimals it needs (12,5; 500), the station's separator.
QString shortText(const TDecimal &value)
{
    // Normalising comes first because the number of decimals is read from the result: 12.50 is
    // then printed with one decimal, not two.
    const TDecimal n = value.Normalized();
    return n.Format(n.Decimals());
}

// A zero date means that there is none. It has to be caught here, since day zero of the Delphi
// calendar would otherwise be printed as 30 December 1899.
QString dateText(TDateTime value)
{
    return value > 0 ? FormatDateTimeRegional(DelphiToQDateTime(value)) : QString();
}

} // namespace

// The order of steps matters. EnsureModuleInvoice comes before the pages because buildListPage
// attaches the grid's model only when the module exists, and the actions come before the pages
// that put them on toolbars, menus and buttons. Dates and grouping are filled in only once their
// widgets have been built.
TFormInvoiceSummary::TFormInvoiceSummary(QWidget *Owner, int Page, TWeightOpt *Options)
    : QDialog(Owner), m_options(Options), m_search(std::make_unique<TInvoice>())
{
    setObjectName(QStringLiteral("FormInvoiceSummary"));
    setWindowTitle(QStringLiteral("Faktury"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    setMinimumSize(800, 400);
    // A window created while another one is registered leaves the pointer alone, and its
    // destructor will not clear it either.
    if (!FormInvoiceSummary)
        FormInvoiceSummary = this;
    EnsureModuleInvoice(Options);

    actClose = invlist::MakeAction(this, "actClose", "Zamknij");
    actFirst = invlist::MakeAction(this, "actFirst", "Pierwszy");
    actPrevious = invlist::MakeAction(this, "actPrevious", "Poprzedni");
    actNext = invlist::MakeAction(this, "actNext", "Następny");
    actLast = invlist::MakeAction(this, "actLast", "Ostatni");
    actInvoiceAdd = invlist::MakeAction(this, "actInvoiceAdd", "Dodaj VAT", "Dodaj fakturę VAT");
    actInvoiceAddRR = invlist::MakeAction(this, "actInvoiceAddRR", "Dodaj RR", "Dodaj fakturę RR");
    actInvoiceCorAdd = invlist::MakeAction(this, "actInvoiceCorAdd", "Dodaj korektę");
    actInvoiceEdit = invlist::MakeAction(this, "actInvoiceEdit", "Edytuj", "Edytuj fakturę");
    actInvoiceDel = invlist::MakeAction(this, "actInvoiceDel", "Usuń", "Usuń fakturę");
    actInvoiceExport = invlist::MakeAction(this, "actInvoiceExport", "Eksport", "Eksport listy");
    actPreview = invlist::MakeAction(this, "actPreview", "Podgląd");
    actPrint = invlist::MakeAction(this, "actPrint", "Drukuj");
    AkcInvoiceReport = invlist::MakeAction(this, "AkcInvoiceReport", "Raport");
    actEwidencjaVAT = invlist::MakeAction(this, "actEwidencjaVAT", "Ewidencja VAT");
    actCreateJPK = invlist::MakeAction(this, "actCreateJPK", "Generuj JPK");
    actInvoiceSearch = invlist::MakeAction(this, "actInvoiceSearch", "Szukaj dokumentów");
    actCustomerSearch = invlist::MakeAction(this, "actCustomerSearch", "Wybierz", "Wybierz nabywcę");
    actCustomerCancel = invlist::MakeAction(this, "actCustomerCancel", "X", "Wyczyść nabywcę");
    actInvoicePreview = invlist::MakeAction(this, "actInvoicePreview", "Podgląd", "Podgląd faktury");
    actPreviewDuplicate = invlist::MakeAction(this, "actPreviewDuplicate", "Podgląd duplikatu");
    actInvoiceWgtPreview = invlist::MakeAction(this, "actInvoiceWgtPreview", "Lista ważeń", "Podgląd listy ważeń dla faktury");
    actInvoicePrint = invlist::MakeAction(this, "actInvoicePrint", "Drukuj", "Drukuj fakturę");
    actPrintDuplicate = invlist::MakeAction(this, "actPrintDuplicate", "Drukuj duplikat");
    actInvoiceWgtPrint = invlist::MakeAction(this, "actInvoiceWgtPrint", "Lista ważeń", "Drukuj listę ważeń dla faktury");
    actCustomerChoose = invlist::MakeAction(this, "actCustomerChoose", "Wybierz", "Wybierz kontrahenta");
    actCustomerClear = invlist::MakeAction(this, "actCustomerClear", "X", "Wyczyść kontrahenta");
    actProductChoose = invlist::MakeAction(this, "actProductChoose", "Wybierz", "Wybierz produkty");
    actProductClear = invlist::MakeAction(this, "actProductClear", "X", "Wszystkie produkty");
    actWeightSearch = invlist::MakeAction(this, "actWeightSearch", "Wyszukaj ważenia");
    actFVCreate = invlist::MakeAction(this, "actFVCreate", "Wystaw fakturę VAT");
    actRRCreate = invlist::MakeAction(this, "actRRCreate", "Wystaw fakturę RR");

    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(4, 4, 4, 4);
    pcPages = new QTabWidget(this);
    pcPages->setObjectName(QStringLiteral("pcPages"));
    root->addWidget(pcPages);
    buildListPage();
    buildCollectivePage();

    // Pairs each action with a handler that takes no arguments, so one loop can connect them all.
    // The actions connected one by one after it need an argument or act on something other than
    // such a handler.
    const std::pair<QAction *, void (TFormInvoiceSummary::*)()> handlers[] = {
        {actInvoiceSearch, &TFormInvoiceSummary::actInvoiceSearchExecute},
        {actCustomerSearch, &TFormInvoiceSummary::actCustomerSearchExecute},
        {actCustomerCancel, &TFormInvoiceSummary::actCustomerCancelExecute},
        {actInvoiceAdd, &TFormInvoiceSummary::actInvoiceAddExecute},
        {actInvoiceAddRR, &TFormInvoiceSummary::actInvoiceAddRRExecute},
        {actInvoiceCorAdd, &TFormInvoiceSummary::actInvoiceCorAddExecute},
        {actInvoiceEdit, &TFormInvoiceSummary::actInvoiceEditExecute},
        {actInvoiceDel, &TFormInvoiceSummary::actInvoiceDelExecute},
        {actInvoiceExport, &TFormInvoiceSummary::actInvoiceExportExecute},
        {actInvoicePreview, &TFormInvoiceSummary::actInvoicePreviewExecute},
        {actPreviewDuplicate, &TFormInvoiceSummary::actPreviewDuplicateExecute},
        {actInvoicePrint, &TFormInvoiceSummary::actInvoicePrintExecute},
        {actPrintDuplicate, &TFormInvoiceSummary::actPrintDuplicateExecute},
        {actInvoiceWgtPreview, &TFormInvoiceSummary::actInvoiceWgtPreviewExecute},
        {actInvoiceWgtPrint, &TFormInvoiceSummary::actInvoiceWgtPrintExecute},
        {AkcInvoiceReport, &TFormInvoiceSummary::AkcInvoiceReportExecute},
        {actEwidencjaVAT, &TFormInvoiceSummary::actEwidencjaVATExecute},
        {actCreateJPK, &TFormInvoiceSummary::actCreateJPKExecute},
        {actCustomerChoose, &TFormInvoiceSummary::actCustomerChooseExecute},
        {actCustomerClear, &TFormInvoiceSummary::actCustomerClearExecute},
        {actProductChoose, &TFormInvoiceSummary::actProductChooseExecute},
        {actProductClear, &TFormInvoiceSummary::actProductClearExecute},
        {actWeightSearch, &TFormInvoiceSummary::actWeightSearchExecute},
    };
    for (const auto &[action, handler] : handlers)
        connect(action, &QAction::triggered, this, handler);
    connect(actClose, &QAction::triggered, this, &QWidget::close);
    // A step far larger than the list can hold stands for going to the first row; actLast uses the
    // same step with a plus sign.
    connect(actFirst, &QAction::triggered, this, [this] { moveRow(-1000000000); });
    connect(actPrevious, &QAction::triggered, this, [this] { moveRow(-1); });
    connect(actNext, &QAction::triggered, this, [this] { moveRow(1); });
    connect(actLast, &QAction::triggered, this, [this] { moveRow(1000000000); });
    // popup() returns at once, and the entry picked in the menu then runs its own handler. The
    // menu is looked up when the action fires, not when it is connected.
    connect(actPreview, &QAction::triggered, this, [this] { pmPreview->popup(QCursor::pos()); });
    connect(actPrint, &QAction::triggered, this, [this] { pmPrint->popup(QCursor::pos()); });
    connect(actFVCreate, &QAction::triggered, this, [this] { IssueCollectiveInvoice(dkVat); });
    connect(actRRCreate, &QAction::triggered, this, [this] { IssueCollectiveInvoice(dkRR); });

    // The list filter starts with yesterday and today, the weighings with yesterday from
    // midnight up to now.
    const QDateTime now = QDateTime::currentDateTime();
    dtpDateStart->setDate(now.addDays(-1).date());
    dtpDateStop->setDate(now.date());
    DT_From->setDate(now.date().addDays(-1));
    DTH_From->setTime(QTime(0, 0));
    DT_To->setDate(now.date());
    DTH_To->setTime(QTime(23, 59, 59)); // the whole of the last day

    // The item data is the table number less one, so table 2 is stored as 1, which leaves 0 free
    // for no grouping. GroupingOfIndex reads this data back. Without options usedTables returns an
    // empty list, so the loop never touches m_options.
    cmbGrouping->addItem(QStringLiteral("bez grupowania"), 0);
    for (int n : usedTables())
        cmbGrouping->addItem(m_options->DictionaryTables[size_t(n - 1)]->Name, n - 1);
    cmbGrouping->setCurrentIndex(0);

    // Page 2 opens the collective tab; any other number opens the list.
    pcPages->setCurrentWidget(Page == 2 ? tsCollective : tsInvoiceList);

    // Must run after buildCollectivePage, which connects the actions' changed signal to its push
    // buttons. Disabling an action earlier would leave its button enabled.
    applyRights();
    InstallFocusColoring(this);

    m_storage = new TFormStorage(this);
    m_storage->AppStoragePath = QStringLiteral("FormInvSummary\\");
    m_storage->Placement = TPlacementKind::SizeAndLocation;
    // The helper takes both the grid and the storage, so it can be made only after the two of
    // them.
    m_columns = std::make_unique<TGridSaveColumnHelper>(gridInvoice, m_storage);
    m_storage->SetWindowFileName(QStringLiteral("invsum.ini")); // a failure only loses the placement
    resize(1280, 680);
}

// The module and its list model are shared and can outlive the window, so the list is closed and
// the grid lets go of the model first. m_columns refers to gridInvoice, a child widget that the
// base class deletes later, and is therefore released while the grid still exists.
TFormInvoiceSummary::~TFormInvoiceSummary()
{
    if (ModuleInvoice) {
        ModuleInvoice->CloseInvoiceList();
        if (gridInvoice->model() == ModuleInvoice->DsInvoiceList)
            gridInvoice->setModel(nullptr);
    }
    m_columns.reset();
    if (FormInvoiceSummary == this)
        FormInvoiceSummary = nullptr;
}

// An open window is only brought to the front; Page and WeighingIds then have no effect. A new
// window takes the weighings before exec(), so its rows are in place when it first appears. If
// TakeWeighings fails, it has already shown its warning and the window opens all the same.
void TFormInvoiceSummary::ShowModal(QWidget *Owner, int Page, TWeightOpt *Options, const QList<int> &WeighingIds)
{
    if (FormInvoiceSummary) {
        FormInvoiceSummary->raise();
        FormInvoiceSummary->activateWindow();
        return;
    }
    auto *w = new TFormInvoiceSummary(Owner, Page, Options);
    if (Page == 2 && !WeighingIds.isEmpty())
        w->TakeWeighings(WeighingIds);
    w->exec();
}

// Prepares the collective page for a given set of weighings: reads their customer, stretches the
// period to cover them, runs the ordinary search and then ticks the given ones. When the customer
// cannot be read or there is none, it returns false before any field has been changed.
bool TFormInvoiceSummary::TakeWeighings(const QList<int> &WeighingIds)
{
    TModuleInvoice::TWeighingsCustomer chosen;
    if (!ModuleInvoice || !ModuleInvoice->ReadWeighingsCustomer(WeighingIds, chosen)) {
        ShowWarning(FormatText(strtxtInvoiceWeighingsReadError, {ModuleInvoice ? ModuleInvoice->LastError : QString()}),
                    title());
        return false;
    }
    if (chosen.CustomerId <= 0) {
        ShowWarning(strtxtInvoiceWeighingsNoCustomer, title());
        return false;
    }
    const int customer = chosen.CustomerId;
    const QString &name = chosen.CustomerName;
    const QDateTime &earliest = chosen.Earliest, &latest = chosen.Latest;
    pcPages->setCurrentWidget(tsCollective);
    // The period is only ever widened. With DT_From on 9 May, an earliest weighing from 2 May
    // moves it to 2 May at midnight, while one from 12 May changes nothing. The time is reset too,
    // or a weighing from 06:30 could fall before the start.
    if (earliest.isValid() && earliest.date() < DT_From->date()) {
        DT_From->setDate(earliest.date());
        DTH_From->setTime(QTime(0, 0));
    }
    // Only the date moves; the end time stays as it is set in DTH_To.
    if (latest.isValid() && latest.date() > DT_To->date())
        DT_To->setDate(latest.date());
    // The search takes the customer from Tag. The text and the hint only show who it is.
    EdtCustomer->setProperty("Tag", customer);
    EdtCustomer->setText(name);
    EdtCustomer->setToolTip(name);
    actWeightSearchExecute();
    // The search has ticked rows by its own rule; this loop replaces those ticks. The flag keeps
    // lvWeighingsItemChecked out of it.
    m_filling = true;
    for (int i = 0; i < lvWeighings->topLevelItemCount(); ++i) {
        QTreeWidgetItem *row = lvWeighings->topLevelItem(i);
        const TItemWeighingInvoice *w = WeighingOfRow(row);
        // The list holds all weighings found for the customer in the period, so each one is
        // matched by id. For ids 7 and 9, where 9 already has an invoice number, only 7 is ticked.
        // Unlike in the search, the net mass plays no part.
        const bool chosen = w && WeighingIds.contains(w->Id) && w->InvoiceNumber.trimmed().isEmpty();
        row->setCheckState(0, chosen ? Qt::Checked : Qt::Unchecked);
    }
    m_filling = false;
    return true;
}

void TFormInvoiceSummary::buildListPage()
{
    tsInvoiceList = new QWidget(pcPages);
    tsInvoiceList->setObjectName(QStringLiteral("tsInvoiceList"));
    pcPages->addTab(tsInvoiceList, QStringLiteral("Lista faktur"));
    auto *page = new QVBoxLayout(tsInvoiceList);

    tbInvoice = new QToolBar(tsInvoiceList);
    tbInvoice->setObjectName(QStringLiteral("tbInvoice"));
    tbInvoice->setToolButtonStyle(Qt::ToolButtonTextOnly);
    tbInvoice->addAction(actClose);
    tbInvoice->addSeparator();
    tbInvoice->addActions({actFirst, actPrevious, actNext, actLast});
    tbInvoice->addSeparator();
    tbInvoice->addActions({actInvoiceAdd, actInvoiceAddRR, actInvoiceCorAdd, actInvoiceEdit, actInvoiceDel});
    tbInvoice->addSeparator();
    tbInvoice->addAction(actInvoiceExport);
    tbInvoice->addSeparator();
    tbInvoice->addActions({actPreview, actPrint});
    tbInvoice->addSeparator();
    tbInvoice->addActions({AkcInvoiceReport, actEwidencjaVAT, actCreateJPK});
    page->addWidget(tbInvoice);

    grpCriteria = new QGroupBox(QStringLiteral(" Kryteria wyszukiwania "), tsInvoiceList);
    auto *criteria = new QGridLayout(grpCriteria);
    dtpDateStart = NewDateEdit(grpCriteria);
    dtpDateStop = NewDateEdit(grpCriteria);
    invlist::SetUpDateEdits({dtpDateStart, dtpDateStop});
    dtpDateStart->setObjectName(QStringLiteral("dtpDateStart"));
    dtpDateStop->setObjectName(QStringLiteral("dtpDateStop"));
    edtInvoiceNr = new QLineEdit(grpCriteria);
    edtInvoiceNr->setObjectName(QStringLiteral("edtInvoiceNr"));
    edtInvoiceNr->setMaxLength(255);
    edtBuyer = new QLineEdit(grpCriteria);
    edtBuyer->setObjectName(QStringLiteral("edtBuyer"));
    // Read-only because the text merely mirrors m_search->Buyer. The search uses the buyer's id,
    // so a typed name would have no effect.
    edtBuyer->setReadOnly(true);
    chbDocWithCorrection = new QCheckBox(QStringLiteral("Wyszukaj faktury z korektami"), grpCriteria);
    chbDocWithCorrection->setObjectName(QStringLiteral("chbDocWithCorrection"));
    BtnFind = new QPushButton(actInvoiceSearch->text(), grpCriteria);
    BtnFind->setObjectName(QStringLiteral("BtnFind"));
    connect(BtnFind, &QPushButton::clicked, actInvoiceSearch, &QAction::trigger);
    criteria->addWidget(new QLabel(QStringLiteral("Zakres dat"), grpCriteria), 0, 0);
    criteria->addLayout(invlist::DateRangeRow(grpCriteria, dtpDateStart, dtpDateStop), 0, 1);
    criteria->addWidget(new QLabel(QStringLiteral("Numer dokumentu"), grpCriteria), 0, 2);
    criteria->addWidget(edtInvoiceNr, 0, 3);
    criteria->addWidget(new QLabel(QStringLiteral("Nabywca"), grpCriteria), 1, 0);
    criteria->addLayout(invlist::PickerRow(grpCriteria, edtBuyer, {actCustomerSearch, actCustomerCancel}), 1, 1);
    criteria->addWidget(chbDocWithCorrection, 1, 2, 1, 2);
    criteria->addWidget(BtnFind, 0, 4, 2, 1);
    criteria->setColumnStretch(1, 2);
    criteria->setColumnStretch(3, 1);
    page->addWidget(grpCriteria);

    auto *gridTitle = new QLabel(QStringLiteral("  Lista dokumentów"), tsInvoiceList);
    gridTitle->setStyleSheet(QStringLiteral("font-weight: bold"));
    page->addWidget(gridTitle);
    gridInvoice = invlist::MakeGrid(tsInvoiceList, "gridInvoice");
    gridInvoice->setFrameShape(QFrame::NoFrame);
    // Nothing is listed before the first search: the empty list says what fills it.
    InstallEmptyListHint(gridInvoice, SearchFillsListText(actInvoiceSearch->text()));
    if (ModuleInvoice) {
        // The grid's columns; the captions not given here are the fields' own.
        ModuleInvoice->DsInvoiceList->SetColumns(
            {QStringLiteral("NR_FAKTURY"), QStringLiteral("DATA_FAKTURY"), QStringLiteral("DATA_SPRZEDAZY"),
             QStringLiteral("KLIENT_NAZWA"), QStringLiteral("KLIENT_ADRES"), QStringLiteral("KLIENT_POCZTA"),
             QStringLiteral("SUMA_DO_ZAPLATY"), QStringLiteral("FORMA_ZAPLATY"), QStringLiteral("ID_FAKTURY_NAD")},
            {QStringLiteral("Nr dokumentu"), QStringLiteral("Data dokumentu"), QStringLiteral("Data sprzedaży"),
             QStringLiteral("Nabywca"), QStringLiteral("Adres nabywcy"), QStringLiteral("Poczta"),
             QStringLiteral("Suma dokumentu"), QStringLiteral("Forma zapłaty"), QStringLiteral("Typ dokumentu")});
        // Without the module the grid keeps no model at all, which is why the search checks
        // gridInvoice->model() before it selects a row.
        gridInvoice->setModel(ModuleInvoice->DsInvoiceList);
        // The widths match the columns above by position. A new column needs an entry in the field
        // list, the caption list and this array, as well as a higher loop limit.
        const int widths[] = {110, 100, 100, 180, 150, 150, 85, 90, 130};
        for (int i = 0; i < 9; ++i)
            gridInvoice->setColumnWidth(i, widths[i]);
    }
    connect(gridInvoice, &QTableView::doubleClicked, this, [this] { actInvoicePreview->trigger(); });
    page->addWidget(gridInvoice, 1);

    pmPreview = new QMenu(this);
    pmPreview->setObjectName(QStringLiteral("pmPreview"));
    pmPreview->addActions({actInvoicePreview, actPreviewDuplicate, actInvoiceWgtPreview});
    pmPrint = new QMenu(this);
    pmPrint->setObjectName(QStringLiteral("pmPrint"));
    pmPrint->addActions({actInvoicePrint, actPrintDuplicate, actInvoiceWgtPrint});
}

void TFormInvoiceSummary::buildCollectivePage()
{
    tsCollective = new QWidget(pcPages);
    tsCollective->setObjectName(QStringLiteral("tsCollective"));
    pcPages->addTab(tsCollective, QStringLiteral("Faktura zbiorcza"));
    auto *page = new QVBoxLayout(tsCollective);
    auto *header = new QLabel(QStringLiteral("Faktura zbiorcza"), tsCollective);
    header->setStyleSheet(QStringLiteral("font-weight: bold; font-size: 14pt"));
    page->addWidget(header);

    auto *search = new QGroupBox(QStringLiteral(" Wyszukaj ważenia dla faktury "), tsCollective);
    auto *grid = new QGridLayout(search);
    DT_From = NewDateEdit(search);
    DT_To = NewDateEdit(search);
    for (QDateEdit *d : {DT_From, DT_To}) {
        d->setCalendarPopup(true);
        d->setLocale(QLocale(QLocale::Polish));
        d->setDisplayFormat(FormatSettings().ShortDateFormat);
    }
    DT_From->setObjectName(QStringLiteral("DT_From"));
    DT_To->setObjectName(QStringLiteral("DT_To"));
    DTH_From = new QTimeEdit(search);
    DTH_To = new QTimeEdit(search);
    for (QTimeEdit *t : {DTH_From, DTH_To})
        t->setDisplayFormat(FormatSettings().LongTimeFormat);
    DTH_From->setObjectName(QStringLiteral("DTH_From"));
    DTH_To->setObjectName(QStringLiteral("DTH_To"));
    EdtCustomer = new QLineEdit(search);
    EdtCustomer->setObjectName(QStringLiteral("EdtCustomer"));
    EdtCustomer->setReadOnly(true);
    // Tag carries the customer's id for the search, the product filter and the issued invoice; 0
    // means none.
    EdtCustomer->setProperty("Tag", 0);
    edtProduct = new QLineEdit(search);
    edtProduct->setObjectName(QStringLiteral("edtProduct"));
    edtProduct->setReadOnly(true);
    btnSearch = new QPushButton(actWeightSearch->text(), search);
    btnSearch->setObjectName(QStringLiteral("btnSearch"));
    connect(btnSearch, &QPushButton::clicked, actWeightSearch, &QAction::trigger);
    grid->addWidget(new QLabel(QStringLiteral("Data od"), search), 0, 0);
    grid->addWidget(DT_From, 0, 1);
    grid->addWidget(DTH_From, 0, 2);
    grid->addWidget(new QLabel(QStringLiteral("Data do"), search), 1, 0);
    grid->addWidget(DT_To, 1, 1);
    grid->addWidget(DTH_To, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Kontrahent"), search), 0, 3);
    grid->addLayout(invlist::PickerRow(search, EdtCustomer, {actCustomerChoose, actCustomerClear}), 0, 4);
    grid->addWidget(new QLabel(QStringLiteral("Produkt"), search), 1, 3);
    grid->addLayout(invlist::PickerRow(search, edtProduct, {actProductChoose, actProductClear}), 1, 4);
    grid->addWidget(btnSearch, 0, 5, 2, 1);
    grid->setColumnStretch(4, 1);
    page->addWidget(search);

    lvWeighings = new QTreeWidget(tsCollective);
    lvWeighings->setObjectName(QStringLiteral("lvWeighings"));
    lvWeighings->setRootIsDecorated(false);
    lvWeighings->setSelectionBehavior(QAbstractItemView::SelectRows);
    lvWeighings->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lvWeighings->setUniformRowHeights(true);
    // These nine captions are columns 0 to 8, and the dictionary tables follow from column 9.
    // actWeightSearchExecute fills cells by these numbers, so moving a caption means changing the
    // search and the sort keys too.
    QStringList captions{QStringLiteral("Nr ważenia"),  QStringLiteral("Nr faktury"),   QStringLiteral("Data 1 ważenia"),
                         QStringLiteral("Data 2 ważenia"), QStringLiteral("Typ ważenia"), QStringLiteral("Masa netto"),
                         QStringLiteral("Liczba sztuk"), QStringLiteral("Kod produktu"), QStringLiteral("Produkt")};
    QList<int> widths{100, 80, 120, 120, 100, 100, 65, 80, 280};
    // The same usedTables order is used when the rows are filled, which keeps every value under
    // its own caption.
    for (int n : usedTables()) {
        captions << m_options->DictionaryTables[size_t(n - 1)]->Name;
        widths << 150;
    }
    lvWeighings->setHeaderLabels(captions);
    for (int i = 0; i < widths.size(); ++i)
        lvWeighings->setColumnWidth(i, widths[i]);
    lvWeighings->headerItem()->setTextAlignment(5, Qt::AlignRight | Qt::AlignVCenter);
    lvWeighings->headerItem()->setTextAlignment(6, Qt::AlignRight | Qt::AlignVCenter);
    // The tree's built-in sorting stays off: it would move rows while the search is still filling
    // them. Clicks therefore have to be enabled on the header and are handled by
    // lvWeighingsColumnClick.
    lvWeighings->header()->setSectionsClickable(true);
    lvWeighings->header()->setSortIndicator(-1, Qt::AscendingOrder); // unsorted until a header is clicked
    connect(lvWeighings->header(), &QHeaderView::sectionClicked, this, &TFormInvoiceSummary::lvWeighingsColumnClick);
    // itemChanged also reports changes of text and font. Only column 0 has a check box, so the
    // other columns are left out.
    connect(lvWeighings, &QTreeWidget::itemChanged, this,
            [this](QTreeWidgetItem *item, int column) {
                if (column == 0)
                    lvWeighingsItemChecked(item);
            });
    page->addWidget(lvWeighings, 1);
    chbAllItems = new QCheckBox(QStringLiteral("Wszystkie elementy na liście"), tsCollective);
    chbAllItems->setObjectName(QStringLiteral("chbAllItems"));
    connect(chbAllItems, &QCheckBox::clicked, this, &TFormInvoiceSummary::chbAllItemsClick);
    page->addWidget(chbAllItems);

    auto *issue = new QGroupBox(QStringLiteral(" Wystaw fakturę "), tsCollective);
    auto *row = new QHBoxLayout(issue);
    row->addWidget(new QLabel(QStringLiteral("Grupuj wg."), issue));
    cmbGrouping = new QComboBox(issue);
    cmbGrouping->setObjectName(QStringLiteral("cmbGrouping"));
    row->addWidget(cmbGrouping);
    row->addStretch();
    btnFVCreate = new QPushButton(actFVCreate->text(), issue);
    btnFVCreate->setObjectName(QStringLiteral("btnFVCreate"));
    btnRRCreate = new QPushButton(actRRCreate->text(), issue);
    btnRRCreate->setObjectName(QStringLiteral("btnRRCreate"));
    Button3 = new QPushButton(actClose->text(), issue);
    Button3->setObjectName(QStringLiteral("Button3"));
    for (auto [button, action] : {std::pair{btnFVCreate, actFVCreate}, std::pair{btnRRCreate, actRRCreate},
                                  std::pair{Button3, actClose}}) {
        connect(button, &QPushButton::clicked, action, &QAction::trigger);
        // A plain QPushButton does not follow an action by itself, so the enabled state is copied
        // whenever the action changes. With the button as the connection's context, the link ends
        // together with the button.
        connect(action, &QAction::changed, button, [button, action] { button->setEnabled(action->isEnabled()); });
        row->addWidget(button);
    }
    page->addWidget(issue);
}

// Lists the active dictionary tables by their number, counted from one, so table n sits at index n
// - 1. It starts at 2 because the first table is the one products are chosen from, and products
// have fixed columns of their own. With tables 3 and 5 active the result is {3, 5}.
QList<int> TFormInvoiceSummary::usedTables() const
{
    QList<int> tables;
    if (!m_options)
        return tables;
    for (int n = 2; n <= TWeightOpt::DictionaryTableCount; ++n)
        if (m_options->DictionaryTables[size_t(n - 1)] && m_options->DictionaryTables[size_t(n - 1)]->Active)
            tables << n;
    return tables;
}

// The first entry and an empty selection (-1) both mean no grouping. If table 3 is the first
// active one, index 1 returns its stored data, 2.
int TFormInvoiceSummary::GroupingOfIndex(int Index) const
{
    return Index <= 0 ? 0 : cmbGrouping->itemData(Index).toInt();
}

// Only adding, editing and deleting are tied to rights here. Searching, printing, the export and
// the reports stay available to everyone who can open the window.
void TFormInvoiceSummary::applyRights()
{
    const TUser &user = CurrentUserOrDefault();
    if (user.Level <= 1)
        return; // service and administrators keep every action
    TUserAccessRight rights;
    LoadUserRights(rights, user.Id, m_options);
    // A new RR invoice needs the add right as much as a new VAT invoice does.
    const bool add = rights.HasRight(kInvoiceRights, kRightAdd);
    // Issuing from weighings creates an invoice as well, so both collective actions depend on the
    // add right.
    for (QAction *a : {actInvoiceAdd, actInvoiceAddRR, actInvoiceCorAdd, actFVCreate, actRRCreate})
        a->setEnabled(add);
    actInvoiceEdit->setEnabled(rights.HasRight(kInvoiceRights, kRightEdit));
    actInvoiceDel->setEnabled(rights.HasRight(kInvoiceRights, kRightDelete));
}

void TFormInvoiceSummary::showEvent(QShowEvent *Event)
{
    QDialog::showEvent(Event);
    // Qt sends a show event again whenever a hidden window returns. Without this check, each
    // return would move the window and drop the chosen products.
    if (m_shown)
        return;
    m_shown = true;
    // Puts the window's centre on the centre of the owner's window. For an owner centred at (960,
    // 540) and a size of 1280 by 680, the offset is (639, 339) and the window goes to (321, 201).
    if (parentWidget())
        move(parentWidget()->window()->geometry().center() - rect().center());
    // Sets the product field to its text for all products. It leaves the rows alone, so weighings
    // taken over before the first show remain listed.
    actProductClearExecute();
    SafeSetFocus(DT_From);
}

// ---- the list page --------------------------------------------------------------------

QVariant TFormInvoiceSummary::currentValue(const char *Field) const
{
    // A missing module, a closed list, no current row and a null field all give an invalid
    // QVariant, which callers turn into 0 with toInt().
    if (!ModuleInvoice || !ModuleInvoice->QInvoiceList->Active())
        return QVariant();
    const QModelIndex current = gridInvoice->currentIndex();
    if (!current.isValid())
        return QVariant();
    const TDbValue v = ModuleInvoice->DsInvoiceList->Value(current.row(), QString::fromLatin1(Field));
    return v.IsNull() ? QVariant() : v.AsVariant();
}

// Zero means that no invoice is selected. A positive id also proves that ModuleInvoice exists and
// its list is open, which actInvoiceDelExecute relies on when it calls the module without a check
// of its own.
int TFormInvoiceSummary::CurrentInvoiceId() const
{
    const int id = currentValue("ID").toInt();
    return id > 0 ? id : 0;
}

void TFormInvoiceSummary::moveRow(int Delta)
{
    if (ModuleInvoice && ModuleInvoice->QInvoiceList->Active())
        invlist::MoveGridRow(gridInvoice, Delta);
}

void TFormInvoiceSummary::ShowBuyerName()
{
    edtBuyer->setText(m_search->Buyer.Name);
}

// Runs the list query from the fields and is also called after each saved change to refresh the
// grid. The buyer comes from m_search, where the customer window has put it, not from the text
// field.
void TFormInvoiceSummary::actInvoiceSearchExecute()
{
    if (!ModuleInvoice)
        return;
    m_search->Number = edtInvoiceNr->text().trimmed();
    const TDateTime from = QDateTimeToDelphi(QDateTime(dtpDateStart->date(), QTime(0, 0)));
    // The last day counts in full, up to its final millisecond.
    const TDateTime to = QDateTimeToDelphi(QDateTime(dtpDateStop->date(), QTime(23, 59, 59, 999)));
    ModuleInvoice->OpenInvoiceList(m_search->Buyer.Id, m_search->Number, from, to, chbDocWithCorrection->isChecked());
    // A list that did not open and left an error text is reported. Otherwise the first row becomes
    // current, because editing, deleting and printing all act on the current row. After a refresh
    // the selection is thus on the first row, not on the invoice just edited.
    if (!ModuleInvoice->QInvoiceList->Active() && !ModuleInvoice->LastError.isEmpty())
        ShowWarning(FormatText(strtxtInvoiceReadError, {ModuleInvoice->LastError}), title());
    else if (gridInvoice->model() && gridInvoice->model()->rowCount() > 0)
        gridInvoice->setCurrentIndex(gridInvoice->model()->index(0, 0));
}

void TFormInvoiceSummary::actCustomerSearchExecute()
{
    if (FormCustomerGrid)
        return;
    // The grid receives a pointer to the search buyer itself, so after OK only the shown name
    // needs refreshing.
    TFormCustomerGrid *w = TFormCustomerGrid::CreateForInvoiceAddress(this, &m_search->Buyer, m_options);
    w->setAttribute(Qt::WA_DeleteOnClose);
    if (w->exec() == QDialog::Accepted)
        ShowBuyerName();
}

void TFormInvoiceSummary::actCustomerCancelExecute()
{
    m_search->Buyer.Clear();
    ShowBuyerName();
}

// Opens the invoice editor on the caller's object and tells whether it was accepted. An editor
// that is already open counts as a cancelled one, so the callers do not search again.
bool TFormInvoiceSummary::editInvoice(TInvoice &Invoice, bool Correction)
{
    if (FormInvoice)
        return false;
    auto *w = new TFormInvoice(this, Correction, true, m_options, &Invoice);
    w->setAttribute(Qt::WA_DeleteOnClose);
    // With WA_DeleteOnClose set, exec() deletes the window before it hands back the result, so w
    // must not be used after this call.
    return w->exec() == QDialog::Accepted;
}

// Starts an invoice of the given kind in the station's last currency, or currency 0 without
// options. The invoice lives on this stack frame, which lasts as long as the modal editor that
// works on it.
void TFormInvoiceSummary::newInvoice(int DocKind)
{
    TInvoice invoice;
    invoice.CurrencyId = m_options ? m_options->LastInvoiceCurrency : 0;
    invoice.DocKind = DocKind;
    // An empty invoice of the station's enterprise.
    ModuleInvoice->FillFromWeighings(invoice, false, 0, 0);
    if (editInvoice(invoice, false))
        actInvoiceSearchExecute();
}

void TFormInvoiceSummary::actInvoiceAddExecute()
{
    // The right is tested here too, so a direct call of the handler does no more than the disabled
    // action would.
    if (actInvoiceAdd->isEnabled())
        newInvoice(dkVat);
}

void TFormInvoiceSummary::actInvoiceAddRRExecute()
{
    if (actInvoiceAddRR->isEnabled())
        newInvoice(dkRR);
}

void TFormInvoiceSummary::actInvoiceCorAddExecute()
{
    const int id = CurrentInvoiceId();
    if (id <= 0 || !actInvoiceCorAdd->isEnabled())
        return;
    // The kind is read from the grid row, which spares loading the whole invoice just to refuse
    // it.
    if (currentValue("TYP").toInt() == dkRR)
        return; // an RR invoice gets no correction
    TInvoice invoice;
    TServiceInvoicePrint::LoadInvoice(id, 0, invoice, false);
    // The id shows whether the load succeeded: an invoice that could not be read leaves it at zero
    // or below, and nothing is opened.
    if (invoice.Id <= 0)
        return;
    // One invoice takes a single correction here. When there is one already, the warning gives its
    // number and the editor stays closed.
    if (invoice.HasCorrection()) {
        ShowWarning(FormatText(strtxtFormInvoice_011, {invoice.CorrectionNumber}), title());
        return;
    }
    if (editInvoice(invoice, true))
        actInvoiceSearchExecute();
}

void TFormInvoiceSummary::actInvoiceEditExecute()
{
    const int id = CurrentInvoiceId();
    if (id <= 0 || !actInvoiceEdit->isEnabled())
        return;
    TInvoice invoice;
    TServiceInvoicePrint::LoadInvoice(id, 0, invoice, false);
    if (invoice.Id <= 0)
        return;
    // An invoice that has been corrected can no longer be edited from the list; the message names
    // the correction that stands in the way.
    if (invoice.HasCorrection()) {
        ShowWarning(FormatText(strtxtFormInvoiceSummary_009, {invoice.CorrectionNumber}), title());
        return;
    }
    if (editInvoice(invoice, false))
        actInvoiceSearchExecute();
}

void TFormInvoiceSummary::actInvoiceDelExecute()
{
    const int id = CurrentInvoiceId();
    if (id <= 0 || !actInvoiceDel->isEnabled())
        return;
    if (!AskYesNo(strtxtFormInvoiceSummary_007))
        return;
    // Result -1 brings a message, and a positive one searches again so that the deleted row
    // disappears. Any other result, zero included, leaves the list as it is and says nothing.
    const int r = ModuleInvoice->DeleteInvoice(id);
    if (r == -1)
        ShowWarning(strtxtFormInvoiceSummary_008, title());
    else if (r > 0)
        actInvoiceSearchExecute();
}

void TFormInvoiceSummary::actInvoiceExportExecute()
{
    if (ModuleInvoice && ModuleInvoice->QInvoiceList->Active())
        invlist::ExportGrid(this, gridInvoice);
}

// Turns a print result into a warning. The manager is fetched through GetInstance just as for
// printing, so LastTemplate names the template of that attempt. Results not listed here pass
// without a message.
void TFormInvoiceSummary::tellPrintResult(int Result)
{
    TManagerInvoicePrint *p = TManagerInvoicePrint::GetInstance(m_options);
    if (Result == iprNoTemplate)
        ShowWarning(FormatText(strtxtInvoicePrint_003, {p->LastTemplate}), title());
    else if (Result == iprFailed)
        ShowWarning(strtxtInvoicePrint_004, title());
    else if (Result == iprNotFound || Result == -3)
        ShowWarning(strtxtNoInvoiceRepData, title());
}

// Shared by the four invoice commands: Preview chooses screen or printer and Duplicate the
// duplicate form. Without a current row the id is 0 and nothing happens.
void TFormInvoiceSummary::printInvoice(bool Preview, bool Duplicate)
{
    const int id = CurrentInvoiceId();
    if (id <= 0)
        return;
    tellPrintResult(TManagerInvoicePrint::GetInstance(m_options)->PrintInvoiceById(id, 0, Preview, true, Duplicate));
}

void TFormInvoiceSummary::printWeighings(bool Preview)
{
    const int id = CurrentInvoiceId();
    if (id <= 0)
        return;
    tellPrintResult(TManagerInvoicePrint::GetInstance(m_options)->PrintWeighingList(id, 0, Preview, true));
}

void TFormInvoiceSummary::actInvoicePreviewExecute() { printInvoice(true, false); }
void TFormInvoiceSummary::actPreviewDuplicateExecute() { printInvoice(true, true); }
void TFormInvoiceSummary::actInvoicePrintExecute() { printInvoice(false, false); }
void TFormInvoiceSummary::actPrintDuplicateExecute() { printInvoice(false, true); }
void TFormInvoiceSummary::actInvoiceWgtPreviewExecute() { printWeighings(true); }
void TFormInvoiceSummary::actInvoiceWgtPrintExecute() { printWeighings(false); }

void TFormInvoiceSummary::AkcInvoiceReportExecute()
{
    TFormInvoiceReport::ShowModal(this, m_options);
}

void TFormInvoiceSummary::actEwidencjaVATExecute()
{
    if (!ModuleInvoice)
        return;
    // The register covers the date range of the list page, read straight from the fields. The
    // buyer and number filters do not apply, and the list need not have been searched first.
    const TDateTime from = QDateTimeToDelphi(QDateTime(dtpDateStart->date(), QTime(0, 0)));
    const TDateTime to = QDateTimeToDelphi(QDateTime(dtpDateStop->date(), QTime(23, 59, 59, 999)));
    const int r = ModuleInvoice->PrintVatRegister(from, to);
    if (r == vrEmpty)
        ShowWarning(strtxtNoInvoiceRepData, title());
    else if (r == vrNoTemplate)
        ShowWarning(FormatText(strtxtInvoicePrint_003, {QStringLiteral("ewidencja_vat")}), title());
    else if (r == vrError)
        ShowWarning(FormatText(strtxtInvoiceReadError, {ModuleInvoice->LastError}), title());
}

void TFormInvoiceSummary::actCreateJPKExecute()
{
    TFormInvoiceJPK::ShowModal(this, m_options);
}

// ---- the collective page ------------------------------------------------------------

TDateTime TFormInvoiceSummary::periodStart() const
{
    // A Delphi date is a count of days with the time as a fraction, so the two fields join into
    // one number: noon adds 0.5. The period can then be compared with a plain less-than.
    return QDateTimeToDelphi(QDateTime(DT_From->date(), DTH_From->time()));
}

TDateTime TFormInvoiceSummary::periodEnd() const
{
    return QDateTimeToDelphi(QDateTime(DT_To->date(), DTH_To->time()));
}

// Rows and m_found are always emptied together. A row holds only an index, so one that outlived
// its list would point at nothing or at another weighing.
void TFormInvoiceSummary::clearWeighings()
{
    m_filling = true;
    lvWeighings->clear();
    m_found.clear();
    m_filling = false;
}

void TFormInvoiceSummary::actCustomerChooseExecute()
{
    if (FormCustomerGrid)
        return;
    // The listed weighings belong to the previous customer. They go before the choice is made, so
    // they are gone even if the customer window is cancelled.
    clearWeighings();
    TElemFilterItem filter;
    filter.DateFrom = periodStart();
    filter.DateTo = periodEnd();
    // The period is handed over either way; the station's InvoiceFiltering option decides whether
    // the filter is switched on, and without options it is off.
    filter.IsActive = m_options && m_options->InvoiceFiltering;
    filter.SearchMode = 2;
    QPointer<TFormCustomerGrid> w = TFormCustomerGrid::CreateForFindFiltered(this, EdtCustomer, &filter, m_options);
    w->setAttribute(Qt::WA_DeleteOnClose);
    if (w->exec() == QDialog::Accepted) {
        SafeSetFocus(EdtCustomer);
        EdtCustomer->setToolTip(EdtCustomer->text());
    }
}

void TFormInvoiceSummary::actCustomerClearExecute()
{
    EdtCustomer->setProperty("Tag", 0);
    // With Tag back at 0, the next search asks for a customer instead of running. The rows are
    // cleared because they were found for the customer just removed.
    EdtCustomer->clear();
    EdtCustomer->setToolTip(QString());
    SafeSetFocus(EdtCustomer);
    clearWeighings();
}

void TFormInvoiceSummary::actProductChooseExecute()
{
    if (FormTabGrid || !m_options)
        return;
    TElemFilterItem filter;
    filter.DateFrom = periodStart();
    filter.DateTo = periodEnd();
    filter.IsActive = m_options->InvoiceFiltering;
    filter.SearchMode = 2;
    filter.CustomerId = EdtCustomer->property("Tag").toInt();
    // The window gets a pointer to m_products and leaves the choice there, so the code below looks
    // at the list rather than at the result of exec(). The filter is a local object and must last
    // until exec() returns.
    QPointer<TFormTabGrid> w =
        TFormTabGrid::CreateForFilter(this, m_options, m_options->DictionaryTables[0].get(), &m_products, &filter);
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->exec();
    // Nothing chosen means all products and one product is shown by name. Several are joined in
    // brackets, such as "(A; B)" after the leading text.
    if (m_products.isEmpty()) {
        actProductClearExecute();
    } else if (m_products.size() == 1) {
        edtProduct->setText(m_products.first().Name);
    } else {
        QStringList names;
        for (const TSimpleItem &p : m_products)
            names << p.Name;
        edtProduct->setText(strtxtFormInvoiceSummary_003 + QStringLiteral(" (%1)").arg(names.join(QStringLiteral("; "))));
    }
    SafeSetFocus(btnSearch);
    // The field may be too narrow for a long list of names, so the hint repeats the whole text.
    edtProduct->setToolTip(edtProduct->text());
}

// An empty m_products stands for no restriction by product, and the text says so; the two must
// always change together.
void TFormInvoiceSummary::actProductClearExecute()
{
    m_products.clear();
    edtProduct->setText(strtxtFormInvoiceSummary_004);
    edtProduct->setToolTip(edtProduct->text());
}

// Reloads the weighings of the chosen customer and period and builds one row for each. A bad
// period or a missing customer ends it early with a warning and leaves the rows already listed in
// place.
void TFormInvoiceSummary::actWeightSearchExecute()
{
    // New rows come in the order in which they are loaded, so the old sort mark would be untrue.
    // With -1 stored, the next click on any column starts with ascending order.
    m_sortColumn = -1;
    lvWeighings->header()->setSortIndicator(-1, Qt::AscendingOrder);
    const int customer = EdtCustomer->property("Tag").toInt();
    // The start must lie strictly before the end; two equal moments are refused as well.
    if (!(periodStart() < periodEnd())) {
        ShowWarning(strtxtFormInvoiceSummary_005, title());
        SafeSetFocus(DT_From);
        return;
    }
    if (customer <= 0) {
        ShowWarning(strtxtFormInvoiceSummary_006, title());
        SafeSetFocus(EdtCustomer);
        return;
    }
    // Switched off only after the checks above, so that no early return can leave the tree without
    // repainting.
    lvWeighings->setUpdatesEnabled(false);
    clearWeighings();
    // clearWeighings resets the flag when it ends, so it has to be set again after that call and
    // before the first row is created.
    m_filling = true;
    // The weighing list's module when the program has one, else one for the search.
    std::unique_ptr<TModuleWeighList> own;
    // If a module is made for this search, own holds it until the method ends. The results stay
    // available afterwards because they are in m_found.
    TModuleWeighList *module = WeighListModuleOrOwn(own, m_options);
    module->LoadWeighingsForInvoice(customer, m_products, periodStart(), periodEnd(), m_found);
    const QList<int> tables = usedTables();
    for (int i = 0; i < m_found.size(); ++i) {
        const TItemWeighingInvoice &w = m_found[i];
        auto *row = new TWeighingRow(lvWeighings);
        const bool invoiced = !w.InvoiceNumber.trimmed().isEmpty();
        // The index, not the row's position, ties a row to its weighing, so the link survives
        // sorting. It holds only while m_found stays unchanged.
        row->setData(0, kWeighingRole, i);
        row->setFlags(row->flags() | Qt::ItemIsUserCheckable);
        // A weighing starts ticked when it is on no invoice and has a positive net mass. One with
        // a net mass of 0 starts unticked, but the operator may still tick it.
        row->setCheckState(0, !invoiced && w.NetWithoutDirt > 0 ? Qt::Checked : Qt::Unchecked);
        row->setText(0, w.Number);
        row->setData(0, kSortRole, numberKey(w.Number));
        row->setText(1, w.InvoiceNumber);
        row->setText(2, dateText(w.EntryDate));
        // The date's own number serves as the key, because the displayed text would sort by its
        // characters.
        row->setData(2, kSortRole, w.EntryDate > 0 ? QVariant(double(w.EntryDate)) : QVariant());
        row->setText(3, w.ExitDate > 0 ? dateText(w.ExitDate) : QString());
        row->setData(3, kSortRole, w.ExitDate > 0 ? QVariant(double(w.ExitDate)) : QVariant());
        row->setText(4, w.WeighingType);
        // The stored values in their shortest form; the sort key is only an order.
        row->setText(5, shortText(w.NetWithoutDirt));
        row->setData(5, kSortRole, w.NetWithoutDirt.ToDouble());
        // Zero pieces show as an empty cell and get no key, so a weighing without a count does not
        // look like one of 0 pieces.
        row->setText(6, w.Pieces > 0 ? shortText(w.Pieces) : QString());
        row->setData(6, kSortRole, w.Pieces > 0 ? QVariant(w.Pieces.ToDouble()) : QVariant());
        row->setTextAlignment(5, Qt::AlignRight | Qt::AlignVCenter);
        row->setTextAlignment(6, Qt::AlignRight | Qt::AlignVCenter);
        row->setText(7, w.ProductCode);
        row->setText(8, w.ProductName);
        // The values begin with table 2 at index 0, hence the minus 2. With tables {3, 5}, columns
        // 9 and 10 take the values at 1 and 3.
        for (int c = 0; c < tables.size(); ++c)
            row->setText(9 + c, w.TabValues.value(tables[c] - 2));
        // Italics mark the weighings that are already invoiced and cannot be ticked.
        if (invoiced) {
            QFont f = row->font(0);
            f.setItalic(true);
            for (int c = 0; c < lvWeighings->columnCount(); ++c)
                row->setFont(c, f);
        }
    }
    m_filling = false;
    lvWeighings->setUpdatesEnabled(true);
}

// The pointer leads into m_found and is good only until the next clear or search. A missing row or
// an index outside the list gives null, which every caller checks.
const TItemWeighingInvoice *TFormInvoiceSummary::WeighingOfRow(const QTreeWidgetItem *Item) const
{
    if (!Item)
        return nullptr;
    const int i = Item->data(0, kWeighingRole).toInt();
    return i >= 0 && i < m_found.size() ? &m_found[i] : nullptr;
}

void TFormInvoiceSummary::lvWeighingsItemChecked(QTreeWidgetItem *Item)
{
    if (m_filling)
        return;
    const TItemWeighingInvoice *w = WeighingOfRow(Item);
    // A weighing on an invoice already cannot be ticked.
    if (w && !w->InvoiceNumber.trimmed().isEmpty() && Item->checkState(0) == Qt::Checked) {
        // Removing the tick changes the item and would call this handler again; the flag stops
        // that second call at the top.
        m_filling = true;
        Item->setCheckState(0, Qt::Unchecked);
        m_filling = false;
    }
}

// m_filling is left unset on purpose of the tick rule: each change runs through
// lvWeighingsItemChecked, which takes the tick off invoiced weighings again. Of three rows with
// one invoiced, two end up ticked. Rows with no net mass are ticked as well, unlike after a
// search.
void TFormInvoiceSummary::chbAllItemsClick()
{
    const Qt::CheckState state = chbAllItems->isChecked() ? Qt::Checked : Qt::Unchecked;
    for (int i = 0; i < lvWeighings->topLevelItemCount(); ++i)
        lvWeighings->topLevelItem(i)->setCheckState(0, state);
}

// A second click on the same column reverses the order, and another column starts ascending. Net
// masses go 900, 1200 on the first click and 1200, 900 on the second.
void TFormInvoiceSummary::lvWeighingsColumnClick(int Column)
{
    if (Column == m_sortColumn) {
        m_sortDescending = !m_sortDescending;
    } else {
        m_sortColumn = Column;
        m_sortDescending = false;
    }
    const Qt::SortOrder order = m_sortDescending ? Qt::DescendingOrder : Qt::AscendingOrder;
    lvWeighings->sortItems(Column, order);
    lvWeighings->header()->setSortIndicatorShown(true);
    lvWeighings->header()->setSortIndicator(Column, order);
}

// Gathers the ticked weighings into a new invoice, lets the module fill it in and opens it in the
// editor. Each step that yields nothing ends the method, and the ticks stay for another try.
void TFormInvoiceSummary::IssueCollectiveInvoice(int DocKind)
{
    QAction *action = DocKind == dkRR ? actRRCreate : actFVCreate;
    if (!action->isEnabled() || !ModuleInvoice)
        return;
    TInvoice invoice;
    invoice.CurrencyId = m_options ? m_options->LastInvoiceCurrency : 0;
    invoice.DocKind = DocKind;
    // Rows are read from top to bottom as displayed, so the ids are added in the order the list is
    // sorted in at that moment.
    for (int i = 0; i < lvWeighings->topLevelItemCount(); ++i) {
        QTreeWidgetItem *row = lvWeighings->topLevelItem(i);
        if (row->checkState(0) == Qt::Checked)
            if (const TItemWeighingInvoice *w = WeighingOfRow(row))
                invoice.AddWeighingId(w->Id);
    }
    if (invoice.WeighingIds.isEmpty()) {
        ShowWarning(strtxtFormInvoiceSummary_001, title());
        SafeSetFocus(lvWeighings);
        return;
    }
    // The first argument after the invoice is true here and false for an empty invoice in
    // newInvoice. Grouping and customer come from the fields as they are now, and the editor opens
    // only for a positive result.
    const int r = ModuleInvoice->FillFromWeighings(invoice, true, GroupingOfIndex(cmbGrouping->currentIndex()),
                                                   EdtCustomer->property("Tag").toInt());
    if (r <= 0)
        return;
    if (editInvoice(invoice, false)) {
        ShowInfo(strtxtFormInvoiceSummary_002, title());
        // Once the invoice is accepted, the rows would still show its weighings as free and
        // ticked. Clearing them forces a new search before anything more is issued; after a cancel
        // they remain.
        clearWeighings();
    }
}
