/*
 * Shows contracts with customers and waste decisions in two grids, one per tab, over list models
 * taken from the contract module. The picker dialogs write into ProductFilter and CustomerFilter,
 * and actSearchExecute passes their ids and the typed number to the module, which reports failures
 * through LastError. DecisionsPage decides which grid, contract type and filters an action uses,
 * so the actions work on the visible tab. Edit and delete take the row's id from CurrentId, load
 * the full contract from the database and repeat the search once it is stored. The module has to
 * exist before the grids are built, and the destructor closes its lists.
 */
#include "invoices/contracts/frmContractList.h"

#include <QAction>
#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QToolBar>
#include <QVBoxLayout>

#include "core/modUser.h"
#include "core/vykResources.h"
#include "core/widgets/FormStorage.h"
#include "core/widgets/GridSaveColumnHelper.h"
#include "core/widgets/frmAccessRights.h"
#include "core/widgets/frmWizard.h"
#include "core/widgets/vykUtilsWidgets.h"
#include "dictionaries/windows/frmCustomerGrid.h"
#include "dictionaries/windows/frmTabGrid.h"
#include "invoices/contracts/ContractOutputs.h"
#include "invoices/contracts/frmContract.h"
#include "invoices/contracts/modContract.h"
#include "shell/StationAdapters.h"
#include "shell/vykWeightClasses.h"

QPointer<TFormContractList> FormContractList;

TFormContractList::TFormContractList(QWidget *Owner, TWeightOpt *Options) : QDialog(Owner), m_options(Options)
{
    FormContractList = this;
    setObjectName(QStringLiteral("FormContractList"));
    setWindowTitle(QStringLiteral("Lista umów i decyzji"));
    // QDialog::exec honours this flag by deleting the dialog before it returns, so a caller may
    // use the result but not the pointer afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    resize(1000, 600);
    // Needed before the grids below, which are bound to the list models of this module.
    TModuleContract *module = EnsureModuleContract(Options);

    auto action = [this](const char *text) { return new QAction(QString::fromUtf8(text), this); };
    actClose = action("Zamknij");
    actFirst = action("Pierwszy");
    actPrevious = action("Poprzedni");
    actNext = action("Następny");
    actLast = action("Ostatni");
    actAddContract = action("Dodaj");
    actEditContract = action("Edytuj");
    actDelContract = action("Usuń");
    actExport = action("Eksport danych");
    actReport = action("Raport");
    actSummary = action("Zestawienie");
    actSearch = action("Szukaj");
    actProductChoose = action("...");
    actProductClear = action("X");
    actCustomerChoose = action("...");
    actCustomerClear = action("X");
    ToolBar = new QToolBar(this);
    ToolBar->setObjectName(QStringLiteral("ToolBar"));
    for (QAction *a : {actClose, actFirst, actPrevious, actNext, actLast, actAddContract, actEditContract,
                       actDelContract, actExport, actReport, actSummary})
        ToolBar->addAction(a);

    // Makes a push button that triggers an existing action, so a click runs the same slot as the
    // action itself. The caption is copied once here and does not follow later changes of the
    // action's text.
    auto button = [this](QAction *a, const char *name) {
        auto *b = new QPushButton(a->text(), this);
        b->setObjectName(QString::fromLatin1(name));
        // Buttons in a QDialog are auto-default unless told otherwise, and Enter in the number
        // field would then press one of them.
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, a, &QAction::trigger);
        return b;
    };
    auto *search = new QGroupBox(QStringLiteral(" Kryteria wyszukiwania "), this);
    auto *sg = new QGridLayout(search);
    edtProduct = new QLineEdit(search);
    edtProduct->setObjectName(QStringLiteral("edtProduct"));
    edtProduct->setReadOnly(true);
    edtCustomer = new QLineEdit(search);
    edtCustomer->setObjectName(QStringLiteral("edtCustomer"));
    edtCustomer->setReadOnly(true);
    edtNbr = new QLineEdit(search);
    edtNbr->setObjectName(QStringLiteral("edtNbr"));
    // The label takes the name configured for the first dictionary. Without options, without that
    // table or with an empty name it falls back to "Produkt"; the customer label below works the
    // same way.
    const QString productCaption =
        m_options && m_options->DictionaryTables[0] ? m_options->DictionaryTables[0]->Name : QString();
    const QString customerCaption = m_options && m_options->CustomerTable ? m_options->CustomerTable->Name : QString();
    sg->addWidget(new QLabel(productCaption.isEmpty() ? QStringLiteral("Produkt") : productCaption, search), 0, 0);
    sg->addWidget(edtProduct, 0, 1);
    sg->addWidget(button(actProductChoose, "btnProductChoose"), 0, 2);
    sg->addWidget(button(actProductClear, "btnProductClear"), 0, 3);
    sg->addWidget(new QLabel(customerCaption.isEmpty() ? QStringLiteral("Kontrahent") : customerCaption, search), 1, 0);
    sg->addWidget(edtCustomer, 1, 1);
    sg->addWidget(button(actCustomerChoose, "btnCustomerChoose"), 1, 2);
    sg->addWidget(button(actCustomerClear, "btnCustomerClear"), 1, 3);
    sg->addWidget(new QLabel(QStringLiteral("Nr umowy / decyzji"), search), 2, 0);
    sg->addWidget(edtNbr, 2, 1);
    sg->addWidget(button(actSearch, "btnSearch"), 2, 2, 1, 2);

    // Takes the member pointer by reference, because the grid is created here and stored through
    // it. Rows are selected whole and one at a time, which lets CurrentId work from the current
    // row alone. A double click on either grid opens the editor.
    auto grid = [this](QTableView *&g, const char *name, TDbGridModel *model) {
        g = new QTableView(this);
        g->setObjectName(QString::fromLatin1(name));
        g->setSelectionBehavior(QAbstractItemView::SelectRows);
        g->setSelectionMode(QAbstractItemView::SingleSelection);
        g->setEditTriggers(QAbstractItemView::NoEditTriggers);
        g->setModel(model);
        connect(g, &QTableView::doubleClicked, this, &TFormContractList::actEditContractExecute);
    };
    grid(gridContract, "gridContract", module->DsContractList);
    // The dictionary-two column says nothing while that dictionary is not in use.
    {
        const TCnfTable *tab2 = m_options ? m_options->DictionaryTables[1].get() : nullptr;
        const int column = module->DsContractList->property("vykTab2Column").toInt();
        // A negative property value means there is no such column to hide. The step follows
        // setModel because a header without a model has no sections to hide.
        if (column >= 0)
            gridContract->setColumnHidden(column, !(tab2 && tab2->Active));
    }
    grid(GridWasteList, "GridWasteList", module->DsContractWasteList);
    auto *list = new QGroupBox(QStringLiteral("  Lista pozycji"), this);
    auto *ll = new QVBoxLayout(list);
    pcList = new QTabWidget(list);
    pcList->setObjectName(QStringLiteral("pcList"));
    // The page pointers are aliases of the grids: each grid is itself the tab page, with no panel
    // between. DecisionsPage relies on this when it compares the current page with GridWasteList.
    tsContracts = gridContract;
    tsWaste = GridWasteList;
    pcList->addTab(gridContract, QStringLiteral("Umowy z kontrahentami"));
    pcList->addTab(GridWasteList, QStringLiteral("Decyzje dotyczące odpadów"));
    ll->addWidget(pcList);
    // "Zestawienie" lists contracts with customers only.
    connect(pcList, &QTabWidget::currentChanged, this, [this] { actSummary->setVisible(!DecisionsPage()); });

    auto *main = new QVBoxLayout(this);
    main->addWidget(ToolBar);
    main->addWidget(search);
    main->addWidget(list, 1);

    // Rights of category 18 for users below administrator.
    const TUser &u = CurrentUserOrDefault();
    // Levels 0 and 1 skip the lookup and keep the flags at their default of true, while level 2
    // and above get them from the stored rights. They are read once, so a change of rights shows
    // only after the window is opened again.
    if (u.Level > 1) {
        TUserAccessRight r;
        LoadUserRights(r, u.Id, m_options);
        m_canAdd = r.HasRight(18, 1);
        m_canEdit = r.HasRight(18, 2);
        m_canDelete = r.HasRight(18, 3);
    }

    connect(actClose, &QAction::triggered, this, &QDialog::close);
    connect(actFirst, &QAction::triggered, this, [this] { moveTo(0); });
    // With no current row the index gives -1, so the target is -2 and moveTo ignores it. "Next"
    // turns the same -1 into 0 and lands on the first row.
    connect(actPrevious, &QAction::triggered, this, [this] { moveTo(activeGrid()->currentIndex().row() - 1); });
    connect(actNext, &QAction::triggered, this, [this] { moveTo(activeGrid()->currentIndex().row() + 1); });
    connect(actLast, &QAction::triggered, this, [this] {
        QAbstractItemModel *m = activeGrid()->model();
        // The model may load rows in portions, and rowCount covers only those already loaded.
        // Everything is fetched first so that the last row is the last of the whole result.
        while (m->canFetchMore(QModelIndex()))
            m->fetchMore(QModelIndex());
        moveTo(m->rowCount() - 1);
    });
    connect(actAddContract, &QAction::triggered, this, &TFormContractList::actAddContractExecute);
    connect(actEditContract, &QAction::triggered, this, &TFormContractList::actEditContractExecute);
    connect(actDelContract, &QAction::triggered, this, &TFormContractList::actDelContractExecute);
    connect(actExport, &QAction::triggered, this, &TFormContractList::actExportExecute);
    connect(actReport, &QAction::triggered, this, &TFormContractList::actReportExecute);
    connect(actSummary, &QAction::triggered, this, &TFormContractList::actSummaryExecute);
    connect(actSearch, &QAction::triggered, this, &TFormContractList::actSearchExecute);
    connect(actProductChoose, &QAction::triggered, this, &TFormContractList::actProductChooseExecute);
    connect(actProductClear, &QAction::triggered, this, &TFormContractList::actProductClearExecute);
    connect(actCustomerChoose, &QAction::triggered, this, &TFormContractList::actCustomerChooseExecute);
    connect(actCustomerClear, &QAction::triggered, this, &TFormContractList::actCustomerClearExecute);

    m_storage = new TFormStorage(this);
    m_storage->AppStoragePath = QStringLiteral("FormContractList\\");
    m_storage->Placement = TPlacementKind::SizeAndLocation;
    // One storage serves the window placement and the columns of both grids. It is a child of the
    // dialog, whereas the helpers are owned by the unique pointers and are released in the
    // destructor.
    m_columns = std::make_unique<TGridSaveColumnHelper>(gridContract, m_storage);
    m_wasteColumns = std::make_unique<TGridSaveColumnHelper>(GridWasteList, m_storage);
    m_storage->SetWindowFileName(QStringLiteral("contactlist.ini"));
    // Comes after the storage is set up, so the window starts on the contracts page.
    pcList->setCurrentIndex(0);
    InstallFocusColoring(this);
}

TFormContractList::~TFormContractList()
{
    // The module outlives this window and its lists are closed here; the pointer is tested because
    // the module may already be gone.
    if (ModuleContract)
        ModuleContract->CloseContractLists();
    // The helpers were given the grids and the storage, which are children of the dialog and are
    // deleted later by the base class destructor. Releasing the helpers here means those objects
    // still exist.
    m_columns.reset();
    m_wasteColumns.reset();
    // The comparison keeps the pointer intact if it already refers to another instance.
    if (FormContractList == this)
        FormContractList = nullptr;
}

bool TFormContractList::DecisionsPage() const { return pcList->currentWidget() == GridWasteList; }

QTableView *TFormContractList::activeGrid() const { return DecisionsPage() ? GridWasteList : gridContract; }

void TFormContractList::moveTo(int Row)
{
    QTableView *g = activeGrid();
    QAbstractItemModel *m = g->model();
    // Rows out of range are ignored, so callers may pass row - 1 or row + 1 unchecked. On an empty
    // list even row 0 is refused, as 0 >= 0.
    if (!m || Row < 0 || Row >= m->rowCount())
        return;
    g->setCurrentIndex(m->index(Row, 0));
    g->selectRow(Row);
}

int TFormContractList::CurrentId() const
{
    if (!ModuleContract)
        return 0;
    QTableView *g = activeGrid();
    auto *m = qobject_cast<TDbGridModel *>(g->model());
    // Covers a list that has not been opened and a grid without a current row. Both give 0, which
    // the edit and delete actions treat as "nothing chosen".
    if (!m || !m->DataSet() || !m->DataSet()->Active() || !g->currentIndex().isValid())
        return 0;
    return m->Value(g->currentIndex().row(), QStringLiteral("ID_UMOWY")).AsInteger();
}

void TFormContractList::actSearchExecute()
{
    TModuleContract *m = EnsureModuleContract(m_options);
    // Decisions are searched with customer 0, so a chosen customer narrows only the contracts
    // page. Product and number apply to both; a cleared product filter passes id 0, and spaces
    // around the number are dropped.
    const bool ok = DecisionsPage()
                        ? m->SearchContracts(0, ProductFilter.Id, edtNbr->text().trimmed(), ctDecision)
                        : m->SearchContracts(CustomerFilter.Id, ProductFilter.Id, edtNbr->text().trimmed(),
                                             ctCustomerContract);
    if (!ok)
        ShowWarning(m->LastError, QApplication::applicationName());
    // Selects the first hit, and does nothing when the list is empty.
    moveTo(0);
}

void TFormContractList::actAddContractExecute()
{
    if (!m_canAdd) {
        ShowWarning(strtxtAccessError01, QApplication::applicationName());
        return;
    }
    if (FormContract)
        return;
    TContractItem c;
    // The visible tab fixes the type of the new item before the editor sees it.
    c.ContractType = DecisionsPage() ? ctDecision : ctCustomerContract;
    // The editor works on the address of a local item. That holds because exec blocks until the
    // editor is closed, while the item is still in scope.
    auto *w = new TFormContract(this, m_options, &c);
    if (w->exec() == QDialog::Accepted)
        ShowInfo(strtxtContractAdded, QApplication::applicationName());
}

// A load or store the database refused, told with its reason.
void TFormContractList::tellFailure(const QString &What, const QString &Reason)
{
    // A blank reason leaves the general sentence alone; otherwise the trimmed reason follows on a
    // second line.
    ShowWarning(Reason.trimmed().isEmpty() ? What : What + QLatin1Char('\n') + Reason.trimmed(),
                QApplication::applicationName());
}

void TFormContractList::actEditContractExecute()
{
    // Only one editor may be open, so while FormContract is set the request is dropped without a
    // message.
    if (FormContract)
        return;
    const int id = CurrentId();
    if (id <= 0) {
        ShowWarning(strtxtKpDetail_03, QApplication::applicationName());
        return;
    }
    TContractItem c;
    TModuleContract *m = EnsureModuleContract(m_options);
    // The grid row supplies only the id. The contract is read afresh, so the editor does not
    // depend on what the list happened to show.
    if (!m->LoadContract(id, c)) {
        tellFailure(QStringLiteral("Nie udało się wczytać umowy."), m->LastError);
        return;
    }
    auto *w = new TFormContract(this, m_options, &c);
    // Repeating the search brings the stored values into the grid. It also moves the selection to
    // the first row, not back to the edited one.
    if (w->exec() == QDialog::Accepted)
        actSearchExecute();
}

void TFormContractList::actDelContractExecute()
{
    if (!m_canDelete) {
        ShowWarning(strtxtAccessError01, QApplication::applicationName());
        return;
    }
    const int id = CurrentId();
    if (id <= 0) {
        ShowWarning(strtxtKpDetail_03, QApplication::applicationName());
        return;
    }
    if (!AskYesNo(strtxtDeleteRecordQuestion))
        return;
    TModuleContract *m = EnsureModuleContract(m_options);
    TContractItem c;
    if (!m->LoadContract(id, c)) {
        tellFailure(QStringLiteral("Nie udało się wczytać umowy."), m->LastError);
        return;
    }
    // Deleting is a save of the loaded contract with its deleted mark set. A result above 0 counts
    // as success; anything else is reported with the module's LastError and the list is left as it
    // was.
    c.SetDeleted(true);
    if (m->SaveContract(c) > 0)
        actSearchExecute();
    else
        tellFailure(QStringLiteral("Umowa nie została usunięta."), m->LastError);
}

void TFormContractList::actExportExecute()
{
    QTableView *g = activeGrid();
    auto *m = qobject_cast<TDbGridModel *>(g->model());
    if (!m || !m->DataSet() || !m->DataSet()->Active())
        return;
    // The grid is disabled while the wizard works on its model, so the operator cannot use it in
    // the meantime.
    g->setEnabled(false);
    ExecuteExportWizard(this, m);
    g->setEnabled(true);
}

void TFormContractList::actReportExecute()
{
    OpenContractReport(this, m_options, DecisionsPage());
}

void TFormContractList::actSummaryExecute()
{
    // The action is hidden on the decisions page, and this check holds the same rule for direct
    // calls.
    if (DecisionsPage())
        return;
    // Only -1 is answered here, with the "no data" message; other results pass without one.
    if (ExportContractLinesToExcel(this, m_options) == -1)
        ShowWarning(strtxtNoRepDataToDisplay, QApplication::applicationName());
}

void TFormContractList::actProductChooseExecute()
{
    if (FormTabGrid || !m_options || !m_options->DictionaryTables[0])
        return;
    TFormTabGrid *w = TFormTabGrid::CreateForItem(this, m_options, m_options->DictionaryTables[0].get(), &ProductFilter);
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->exec();
    // The picker writes straight into ProductFilter, so the field is refreshed from it whatever
    // the result. The window itself is already deleted at this point and must not be touched.
    edtProduct->setText(ProductFilter.Name);
}

void TFormContractList::actProductClearExecute()
{
    // The id is what the search uses. Name and code are cleared with it so that the filter does
    // not describe a product it no longer selects.
    ProductFilter.Id = 0;
    ProductFilter.Name.clear();
    ProductFilter.Code.clear();
    edtProduct->clear();
}

void TFormContractList::actCustomerChooseExecute()
{
    if (FormCustomerGrid)
        return;
    TFormCustomerGrid *w = TFormCustomerGrid::CreateForInvoiceAddress(this, &CustomerFilter, m_options);
    w->setAttribute(Qt::WA_DeleteOnClose);
    // Unlike the product field, the text changes only after OK.
    if (w->exec() == QDialog::Accepted)
        edtCustomer->setText(CustomerFilter.Name);
}

void TFormContractList::actCustomerClearExecute()
{
    CustomerFilter.Id = 0;
    CustomerFilter.Code.clear();
    CustomerFilter.Name.clear();
    CustomerFilter.Street.clear();
    CustomerFilter.PostTown.clear();
    edtCustomer->clear();
}
