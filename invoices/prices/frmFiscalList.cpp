/*
 * Lists fiscal receipts found by date range, number and customer, shows the lines of the current
 * one below, and deletes, exports or invoices them. A search fills the upper grid and makes its
 * first row current; each change of the current row rereads the lower grid and decides whether an
 * invoice can be issued. Both queries run in the one transaction of the window and show through
 * its two grid models. Deleting a receipt and accepting an invoice end in a new search. No receipt
 * is read before the first search.
 */
#include "invoices/prices/frmFiscalList.h"

#include <QAction>
#include <QApplication>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QShowEvent>
#include <QSplitter>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/widgets/vykDateEdits.h"
#include "core/vykDb.h"
#include "core/vykDbModel.h"
#include "core/vykDbFields.h"
#include "core/vykDbUtils.h"
#include "core/vykResources.h"
#include "core/widgets/FormStorage.h"
#include "core/widgets/GridSaveColumnHelper.h"
#include "core/widgets/frmWizard.h"
#include "core/widgets/vykUtilsWidgets.h"
#include "dictionaries/windows/frmCustomerGrid.h"
#include "core/modUser.h"
#include "core/widgets/frmAccessRights.h"
#include "invoices/invoice/InvoiceHooks.h"
#include "invoices/invoice/InvoiceListWidgets.h"
#include "invoices/invoice/frmInvoice.h"
#include "invoices/invoice/modInvoice.h"
#include "invoices/model/uInvoice.h"
#include "shell/StationAdapters.h"
#include "shell/vykWeightClasses.h"
#include "printouts/vykFiscalPrinter.h"

QPointer<TFormFiscalList> FormFiscalList;

namespace {

// Issuing an invoice needs the invoices' add right (service and administrator users
// hold every right).
bool invoiceRight(TWeightOpt *Options)
{
    const TUser &u = CurrentUserOrDefault();
    if (u.Level < 2)
        return true;
    TUserAccessRight r;
    LoadUserRights(r, u.Id, Options);
    return r.HasRight(21, 1);
}

} // namespace

TFormFiscalList::TFormFiscalList(QWidget *Owner, TWeightOpt *Options) : QDialog(Owner), m_options(Options)
{
    setObjectName(QStringLiteral("FormFiscalList"));
    setWindowTitle(QStringLiteral("Lista paragonów"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    setMinimumSize(800, 400);
    if (!FormFiscalList)
        FormFiscalList = this;

    TransFiscalList = new TDbTransaction(this);
    InitTransaction(TransFiscalList);
    QFiscalList = new TDbQuery(this);
    // ID and ID_WAZENIA have no column in the grid, but currentValue() asks for them by name, so
    // the select must keep them.
    QFiscalList->SetSQL(QStringLiteral(
        "select id, nr_paragonu, cena_suma, data_dodania, id_klient, nazwa_firmy, adres, kod_pocztowy, nr_faktury, "
        "id_wazenia from PR_PARAGON_SELECT(:NR_PARAGONU_IN, :DATA_START, :DATA_STOP, :ID_KLIENT_IN)"));
    QFiscalDetal = new TDbQuery(this);
    QFiscalDetal->SetSQL(QStringLiteral(
        "select id, id_paragon, nazwa, cena_jedn, ilosc, suma, vat, ptu from PR_PARAGON_DETAL_SELECT(:ID)"));
    DsFiscalList = new TDbGridModel(this);
    DsFiscalList->SetDataSet(QFiscalList);
    DsFiscalList->SetColumns({QStringLiteral("NR_PARAGONU"), QStringLiteral("DATA_DODANIA"), QStringLiteral("CENA_SUMA"),
                              QStringLiteral("NAZWA_FIRMY"), QStringLiteral("ADRES"), QStringLiteral("KOD_POCZTOWY"),
                              QStringLiteral("NR_FAKTURY")},
                             {QStringLiteral("Nr paragonu"), QStringLiteral("Data paragonu"), QStringLiteral("Wartość"),
                              QStringLiteral("Klient"), QStringLiteral("Adres"), QStringLiteral("Kod pocztowy"),
                              QStringLiteral("Nr faktury")});
    DsFiscalDetal = new TDbGridModel(this);
    DsFiscalDetal->SetDataSet(QFiscalDetal);
    DsFiscalDetal->SetColumns({QStringLiteral("NAZWA"), QStringLiteral("CENA_JEDN"), QStringLiteral("ILOSC"),
                               QStringLiteral("SUMA"), QStringLiteral("VAT"), QStringLiteral("PTU")},
                              {QStringLiteral("Nazwa"), QStringLiteral("Cena j."), QStringLiteral("Ilość"),
                               QStringLiteral("Wartość"), QStringLiteral("VAT [%]"), QStringLiteral("PTU")});

    actClose = invlist::MakeAction(this, "actClose", "Zamknij");
    actFirst = invlist::MakeAction(this, "actFirst", "Pierwszy");
    actPrevious = invlist::MakeAction(this, "actPrevious", "Poprzedni");
    actNext = invlist::MakeAction(this, "actNext", "Następny");
    actLast = invlist::MakeAction(this, "actLast", "Ostatni");
    actDel = invlist::MakeAction(this, "actDel", "Usuń");
    actFVAdd = invlist::MakeAction(this, "actFVAdd", "Wystaw fakturę");
    actFiscalExport = invlist::MakeAction(this, "actFiscalExport", "Eksport", "Eksport listy");
    actCustomerSearch = invlist::MakeAction(this, "actCustomerSearch", "Wybierz", "Wybierz nabywcę");
    actCustomerCancel = invlist::MakeAction(this, "actCustomerCancel", "X", "Wyczyść nabywcę");
    actFiscalSearch = invlist::MakeAction(this, "actFiscalSearch", "Szukaj paragonów", "Szukaj kwitów");
    // The invoice of a receipt is the invoice of its weighing, issued in the invoice
    // editor; a receipt of no weighing, or of one invoiced already, has none to issue.
    actFVAdd->setToolTip(QStringLiteral("Wystaw fakturę VAT dla ważenia paragonu"));
    actFVAdd->setEnabled(false);
    // Asked once per window: a right given or taken while it is open counts from the next opening.
    m_canInvoice = invoiceRight(Options);

    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(4, 4, 4, 4);
    auto *toolbar = new QToolBar(this);
    toolbar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    toolbar->addAction(actClose);
    toolbar->addSeparator();
    toolbar->addActions({actFirst, actPrevious, actNext, actLast});
    toolbar->addSeparator();
    toolbar->addActions({actDel, actFVAdd, actFiscalExport});
    root->addWidget(toolbar);

    auto *criteria = new QGroupBox(QStringLiteral(" Kryteria wyszukiwania "), this);
    auto *cg = new QGridLayout(criteria);
    dtpDateStart = NewDateEdit(criteria);
    dtpDateStart->setObjectName(QStringLiteral("dtpDateStart"));
    dtpDateStop = NewDateEdit(criteria);
    dtpDateStop->setObjectName(QStringLiteral("dtpDateStop"));
    invlist::SetUpDateEdits({dtpDateStart, dtpDateStop});
    edtNbr = new QLineEdit(criteria);
    edtNbr->setObjectName(QStringLiteral("edtNbr"));
    edtNbr->setAlignment(Qt::AlignRight);
    edtNbr->setMaxLength(255);
    edtNbr->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edtNbr));
    edtCustomer = new QLineEdit(criteria);
    edtCustomer->setObjectName(QStringLiteral("edtCustomer"));
    edtCustomer->setReadOnly(true);
    // The search takes the customer's id from this Tag, not from the visible name; 0 means none
    // chosen.
    edtCustomer->setProperty("Tag", 0);
    BtnFind = new QPushButton(actFiscalSearch->text(), criteria);
    BtnFind->setObjectName(QStringLiteral("BtnFind"));
    BtnFind->setToolTip(actFiscalSearch->toolTip());
    connect(BtnFind, &QPushButton::clicked, actFiscalSearch, &QAction::trigger);
    cg->addWidget(new QLabel(QStringLiteral("Zakres dat"), criteria), 0, 0);
    cg->addLayout(invlist::DateRangeRow(criteria, dtpDateStart, dtpDateStop), 0, 1);
    cg->addWidget(new QLabel(QStringLiteral("Numer paragonu"), criteria), 0, 2);
    cg->addWidget(edtNbr, 0, 3);
    cg->addWidget(new QLabel(QStringLiteral("Nabywca"), criteria), 1, 0);
    cg->addLayout(invlist::PickerRow(criteria, edtCustomer, {actCustomerSearch, actCustomerCancel}), 1, 1, 1, 3);
    cg->addWidget(BtnFind, 0, 4, 2, 1);
    cg->setColumnStretch(1, 1);
    root->addWidget(criteria);

    auto *title = new QLabel(QStringLiteral("  Lista paragonów"), this);
    title->setStyleSheet(QStringLiteral("font-weight: bold"));
    root->addWidget(title);
    auto *split = new QSplitter(Qt::Vertical, this);
    gridFiscalList = invlist::MakeGrid(split, "gridFiscalList");
    // Several rows can be selected, but the lines, the delete and the invoice go by the current
    // row.
    gridFiscalList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    gridFiscalList->setModel(DsFiscalList);
    // The widths match the columns of DsFiscalList by position: the fourth, 300, is NAZWA_FIRMY. A
    // column added there needs a width here and a higher loop limit.
    const int listWidths[] = {80, 120, 100, 300, 150, 150, 80};
    for (int i = 0; i < 7; ++i)
        gridFiscalList->setColumnWidth(i, listWidths[i]);
    gridFiscalDetal = invlist::MakeGrid(split, "gridFiscalDetal");
    gridFiscalDetal->setSelectionMode(QAbstractItemView::SingleSelection);
    gridFiscalDetal->setModel(DsFiscalDetal);
    gridFiscalDetal->setColumnWidth(0, 400);
    root->addWidget(split, 1);
    // setModel() gives the view a new selection model, so this has to come after it; a later
    // setModel() would leave the connection on the old one.
    connect(gridFiscalList->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { RefreshDetail(); });

    connect(actClose, &QAction::triggered, this, &QWidget::close);
    // A step of a billion stands for the end of the list; added to a row number it still fits an
    // int, whose limit is about 2.1 billion.
    connect(actFirst, &QAction::triggered, this, [this] { moveRow(-1000000000); });
    connect(actPrevious, &QAction::triggered, this, [this] { moveRow(-1); });
    connect(actNext, &QAction::triggered, this, [this] { moveRow(1); });
    connect(actLast, &QAction::triggered, this, [this] { moveRow(1000000000); });
    connect(actDel, &QAction::triggered, this, &TFormFiscalList::actDelExecute);
    connect(actFiscalExport, &QAction::triggered, this, &TFormFiscalList::actFiscalExportExecute);
    connect(actFVAdd, &QAction::triggered, this, &TFormFiscalList::actFVAddExecute);
    connect(actCustomerSearch, &QAction::triggered, this, &TFormFiscalList::actCustomerSearchExecute);
    connect(actCustomerCancel, &QAction::triggered, this, &TFormFiscalList::actCustomerCancelExecute);
    connect(actFiscalSearch, &QAction::triggered, this, &TFormFiscalList::actFiscalSearchExecute);

    const QDateTime now = QDateTime::currentDateTime();
    dtpDateStart->setDate(now.addDays(-1).date());
    dtpDateStop->setDate(now.date());
    InstallFocusColoring(this);

    m_storage = new TFormStorage(this);
    m_storage->AppStoragePath = QStringLiteral("FormFiscalList\\");
    m_storage->Placement = TPlacementKind::SizeAndLocation;
    m_listColumns = std::make_unique<TGridSaveColumnHelper>(gridFiscalList, m_storage);
    m_detailColumns = std::make_unique<TGridSaveColumnHelper>(gridFiscalDetal, m_storage);
    m_storage->SetWindowFileName(QStringLiteral("fiscallist.ini")); // a failure only loses the placement
    resize(1000, 600);
}

TFormFiscalList::~TFormFiscalList()
{
    // The column helpers were built on the grids and m_storage, which are deleted later as
    // children of the window; they go first, while those still exist.
    m_listColumns.reset();
    m_detailColumns.reset();
    EndDbRead(TransFiscalList, [&] {
        QFiscalDetal->Close();
        QFiscalList->Close();
    });
    if (FormFiscalList == this)
        FormFiscalList = nullptr;
}

void TFormFiscalList::ShowModal(QWidget *Owner, TWeightOpt *Options)
{
    if (FormFiscalList) {
        FormFiscalList->raise();
        FormFiscalList->activateWindow();
        return;
    }
    (new TFormFiscalList(Owner, Options))->exec();
}

void TFormFiscalList::showEvent(QShowEvent *Event)
{
    QDialog::showEvent(Event);
    // A show event also comes when a hidden window returns, and only the first may move the window
    // and set the focus; after that the user's own position stays.
    if (m_shown)
        return;
    m_shown = true;
    // Centres on the parent's top window. With this window 1000 by 600 and the parent's centre at
    // (960, 540), rect().center() is (499, 299) and the corner goes to (461, 241).
    if (parentWidget())
        move(parentWidget()->window()->geometry().center() - rect().center());
    SafeSetFocus(dtpDateStart);
}

TDbValue TFormFiscalList::currentValue(const QString &Field) const
{
    const QModelIndex current = gridFiscalList->currentIndex();
    // A closed query or no current row gives an empty value, so callers need no check of their
    // own.
    if (!QFiscalList->Active() || !current.isValid())
        return TDbValue();
    return DsFiscalList->Value(current.row(), Field);
}

int TFormFiscalList::CurrentReceiptId() const
{
    return std::max(0, vykdb::Int(currentValue(QStringLiteral("ID"))));
}

void TFormFiscalList::RefreshDetail()
{
    try {
        QFiscalDetal->Close();
        if (!QFiscalList->Active()) {
            DsFiscalDetal->Reload();
            return;
        }
        PrepareQuery(QFiscalDetal, TransFiscalList, QString());
        // Without a current row this asks for ID 0, so a search that finds nothing also goes
        // through here.
        QFiscalDetal->ParamByName(QStringLiteral("ID")).SetAsInteger(CurrentReceiptId());
        QFiscalDetal->Open();
    } catch (const EDatabaseError &) {
        // A failed read leaves the lines empty and is not reported. The exception has to stop
        // here, because this also runs as a slot and Qt does not support exceptions passing
        // through its signals.
        QFiscalDetal->Close();
    }
    DsFiscalDetal->Reload();
    // A receipt has a few lines: all of them at once.
    while (DsFiscalDetal->canFetchMore(QModelIndex()))
        DsFiscalDetal->fetchMore(QModelIndex());
    // All three must hold: the right, a weighing and no invoice number. Weighing 15 with a
    // NR_FAKTURY of blanks enables the action, since the blanks are trimmed; weighing 0 or an
    // invoice number such as 12 disables it.
    actFVAdd->setEnabled(m_canInvoice && CurrentWeighingId() > 0 && currentValue(QStringLiteral("NR_FAKTURY")).AsString().trimmed().isEmpty());
}

int TFormFiscalList::CurrentWeighingId() const
{
    return std::max(0, vykdb::Int(currentValue(QStringLiteral("ID_WAZENIA"))));
}

void TFormFiscalList::actFVAddExecute()
{
    const int weighing = CurrentWeighingId();
    if (!m_canInvoice || weighing <= 0 || FormInvoice)
        return;
    TModuleInvoice *invoices = EnsureModuleInvoice(m_options);
    try {
        // The row may be older than the database: an invoice issued elsewhere since the search
        // does not show in NR_FAKTURY, so the module is asked again.
        if (invoices->IsWeighingInvoiced(weighing)) {
            ShowWarning(strtxtFVWeighList_001, QApplication::applicationName());
            return;
        }
    } catch (const EDatabaseError &) {
        // If the check itself fails, the editor stays closed, as opening it would risk invoicing
        // the weighing twice.
        ShowWarning(strtxtInvoiceSave_001, QApplication::applicationName());
        return;
    }
    TInvoice invoice;
    invoice.CurrencyId = m_options ? m_options->LastInvoiceCurrency : 0;
    invoice.DocKind = dkVat;
    // The weighing has to be in the invoice before FillFromWeighings() is called on it; a result
    // of 0 or less ends the action without a window.
    invoice.AddWeighingId(weighing);
    if (invoices->FillFromWeighings(invoice, true, 0, 0) <= 0)
        return;
    // The editor gets a pointer to the local invoice, which stays valid because exec() returns
    // only after the window is closed.
    auto *w = new TFormInvoice(this, false, true, m_options, &invoice);
    w->setAttribute(Qt::WA_DeleteOnClose);
    // The new search rereads NR_FAKTURY; the first row becomes current, not the one just invoiced.
    if (w->exec() == QDialog::Accepted)
        actFiscalSearchExecute();
}

// End comes before Start in the parameters. Both are TDateTime, so swapped arguments would compile
// without a word and search a reversed range. A receipt number or customer of 0 is passed on to
// the procedure as it is.
void TFormFiscalList::SearchReceipts(int ReceiptNumber, int CustomerId, TDateTime End, TDateTime Start)
{
    const bool found = OpenDbOperation(TransFiscalList, false, false, [&] {
        QFiscalDetal->Close();
        QFiscalList->Close();
        PrepareQuery(QFiscalList, TransFiscalList, QString());
        QFiscalList->ParamByName(QStringLiteral("NR_PARAGONU_IN")).SetAsInteger(ReceiptNumber);
        SetParamDelphiDateTime(QFiscalList->ParamByName(QStringLiteral("DATA_START")), Start);
        SetParamDelphiDateTime(QFiscalList->ParamByName(QStringLiteral("DATA_STOP")), End);
        QFiscalList->ParamByName(QStringLiteral("ID_KLIENT_IN")).SetAsInteger(CustomerId);
        QFiscalList->Open();
        DsFiscalList->Reload();
        if (DsFiscalList->rowCount() > 0)
            gridFiscalList->setCurrentIndex(DsFiscalList->index(0, 0));
        // setCurrentIndex() raises currentRowChanged only if the row changes, and an empty list
        // sets none, so the lines are refreshed here in either case.
        RefreshDetail();
        return true;
    });
    if (!found) {
        // A failed search empties both grids, so rows of an earlier search cannot be taken for the
        // answer to this one.
        QFiscalDetal->Close();
        QFiscalList->Close();
        DsFiscalList->Reload();
        DsFiscalDetal->Reload();
    }
}

void TFormFiscalList::actFiscalSearchExecute()
{
    bool ok = false;
    // An empty field makes toInt() fail, and 0 is passed for the number.
    const int number = edtNbr->text().trimmed().toInt(&ok);
    // For 3 to 5 March the search runs from 3 March 00:00 to 6 March 00:00.
    const TDateTime start = QDateTimeToDelphi(QDateTime(dtpDateStart->date(), QTime(0, 0)));
    // The whole last day: up to the midnight that follows it.
    const TDateTime end = QDateTimeToDelphi(QDateTime(dtpDateStop->date().addDays(1), QTime(0, 0)));
    SearchReceipts(ok ? number : 0, edtCustomer->property("Tag").toInt(), end, start);
}

void TFormFiscalList::actCustomerSearchExecute()
{
    if (FormCustomerGrid)
        return;
    QPointer<TFormCustomerGrid> w = TFormCustomerGrid::CreateForFind(this, edtCustomer, m_options);
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->exec();
}

void TFormFiscalList::actCustomerCancelExecute()
{
    // Both go together: a Tag left behind would filter by a customer the field no longer shows.
    edtCustomer->setProperty("Tag", 0);
    edtCustomer->clear();
}

void TFormFiscalList::actDelExecute()
{
    const int id = CurrentReceiptId();
    if (id <= 0 || !AskYesNo(strtxtDelConfirmQuestion))
        return;
    TFiscalReceipt receipt;
    // Only a successful marking starts a new search; otherwise the list stays as it was.
    if (receipt.MarkDeleted(id))
        actFiscalSearchExecute();
}

void TFormFiscalList::actFiscalExportExecute()
{
    if (QFiscalList->Active())
        invlist::ExportGrid(this, gridFiscalList);
}

void TFormFiscalList::moveRow(int Delta)
{
    // Before the first search there is no open query, and the row actions do nothing.
    if (QFiscalList->Active())
        invlist::MoveGridRow(gridFiscalList, Delta);
}
