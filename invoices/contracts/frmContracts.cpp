/*
 * Shows a modal list of customer contracts or decisions and hands the chosen row back through the
 * caller's TSimpleItem. The constructor takes the grid models from the contract module, builds the
 * window, attaches the placement storage and then opens the one list that matches the item's Flag.
 * Toolbar moves go through moveTo, while OK and a double click end in actOkExecute, which fills
 * the item. The destructor closes the module's lists.
 */
#include "invoices/contracts/frmContracts.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QToolBar>
#include <QVBoxLayout>

#include "core/vykTypes.h"
#include "core/widgets/FormStorage.h"
#include "core/widgets/frmWizard.h"
#include "invoices/contracts/modContract.h"

QPointer<TFormContracts> FormContracts;

TFormContracts::TFormContracts(QWidget *Owner, TSimpleItem *Item, TWeightOpt *Options)
    : QDialog(Owner), m_item(Item), m_options(Options)
{
    FormContracts = this;
    setObjectName(QStringLiteral("FormContracts"));
    setWindowTitle(QStringLiteral("Lista umów"));
    setAttribute(Qt::WA_DeleteOnClose);
    resize(800, 420);
    TModuleContract *module = EnsureModuleContract(Options);

    auto action = [this](const char *text) { return new QAction(QString::fromUtf8(text), this); };
    actOk = action("Ok");
    actCancel = action("Anuluj");
    actClose = action("Zamknij");
    actFirst = action("Pierwszy");
    actPrevious = action("Poprzedni");
    actNext = action("Następny");
    actLast = action("Ostatni");
    actExport = action("Eksport danych");
    auto *bar = new QToolBar(this);
    for (QAction *a : {actClose, actFirst, actPrevious, actNext, actLast, actExport})
        bar->addAction(a);
    // The models belong to the module, and setModel takes no ownership, so they outlive the
    // window.
    auto grid = [this](QTableView *&g, const char *name, TDbGridModel *m) {
        g = new QTableView(this);
        g->setObjectName(QString::fromLatin1(name));
        g->setSelectionBehavior(QAbstractItemView::SelectRows);
        g->setSelectionMode(QAbstractItemView::SingleSelection);
        g->setEditTriggers(QAbstractItemView::NoEditTriggers);
        g->setModel(m);
        connect(g, &QTableView::doubleClicked, this, &TFormContracts::actOkExecute);
    };
    grid(gridContracts, "gridContracts", module->DsContractsCust);
    grid(gridWaste, "gridWaste", module->DsContractsWaste);
    pcList = new QTabWidget(this);
    // Both grids are created but only one goes into the tab widget; the other remains a direct
    // child of the dialog and is hidden so that it does not lie over the layout. A null Item
    // counts as customer contracts.
    const bool decisions = Item && Item->Flag;
    if (decisions)
        pcList->addTab(gridWaste, QStringLiteral("Przyjmowanie odpadów"));
    else
        pcList->addTab(gridContracts, QStringLiteral("Umowy z kontrahentami"));
    (decisions ? gridContracts : gridWaste)->hide();
    auto *ok = new QPushButton(actOk->text(), this);
    ok->setObjectName(QStringLiteral("btnOk"));
    auto *cancel = new QPushButton(actCancel->text(), this);
    cancel->setObjectName(QStringLiteral("btnCancel"));
    connect(ok, &QPushButton::clicked, actOk, &QAction::trigger);
    connect(cancel, &QPushButton::clicked, actCancel, &QAction::trigger);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto *main = new QVBoxLayout(this);
    main->addWidget(bar);
    main->addWidget(new QLabel(QStringLiteral("  Lista umów"), this));
    main->addWidget(pcList, 1);
    main->addLayout(buttons);

    connect(actOk, &QAction::triggered, this, &TFormContracts::actOkExecute);
    connect(actCancel, &QAction::triggered, this, &QDialog::reject);
    connect(actClose, &QAction::triggered, this, &QDialog::reject);
    connect(actFirst, &QAction::triggered, this, [this] { moveTo(0); });
    connect(actPrevious, &QAction::triggered, this, [this] { moveTo(activeGrid()->currentIndex().row() - 1); });
    connect(actNext, &QAction::triggered, this, [this] { moveTo(activeGrid()->currentIndex().row() + 1); });
    connect(actLast, &QAction::triggered, this, [this] { moveTo(activeGrid()->model()->rowCount() - 1); });
    connect(actExport, &QAction::triggered, this, [this] {
        auto *m = qobject_cast<TDbGridModel *>(activeGrid()->model());
        // The grid is disabled while the wizard works on its model, so the row cannot be changed
        // from it meanwhile.
        activeGrid()->setEnabled(false);
        ExecuteExportWizard(this, m);
        activeGrid()->setEnabled(true);
    });

    m_storage = new TFormStorage(this);
    m_storage->AppStoragePath = QStringLiteral("FormContracts\\");
    m_storage->Placement = TPlacementKind::SizeAndLocation;
    m_storage->SetWindowFileName(QStringLiteral("contracts.ini"));

    // Opening with the id leaves the data set on the preselected agreement, or on the first row if
    // it is not listed.
    const int select = Item ? Item->Id : 0;
    if (decisions)
        module->OpenContractsWaste(select);
    else
        module->OpenContractsCust(select);
    TDbDataSet *ds = qobject_cast<TDbGridModel *>(activeGrid()->model())->DataSet();
    // RecNo counts from 1 and grid rows from 0, so record 3 selects row 2. Without a current
    // record row 0 is tried, which moveTo ignores in an empty grid.
    moveTo(ds && ds->Active() && ds->RecNo() > 0 ? ds->RecNo() - 1 : 0);
}

TFormContracts::~TFormContracts()
{
    // Tests the global instead of calling EnsureModuleContract, which would create a module just
    // to close lists.
    if (ModuleContract) {
        ModuleContract->CloseContractsWaste();
        ModuleContract->CloseContractsCust();
    }
    if (FormContracts == this)
        FormContracts = nullptr;
}

QTableView *TFormContracts::activeGrid() const { return m_item && m_item->Flag ? gridWaste : gridContracts; }

void TFormContracts::moveTo(int Row)
{
    QTableView *g = activeGrid();
    // Stops the toolbar at both ends: Previous on row 0 asks for -1 and is ignored. With no
    // current row the index is -1, so Next goes to row 0.
    if (Row < 0 || Row >= g->model()->rowCount())
        return;
    g->setCurrentIndex(g->model()->index(Row, 0));
    g->selectRow(Row);
}

void TFormContracts::actOkExecute()
{
    QTableView *g = activeGrid();
    auto *m = qobject_cast<TDbGridModel *>(g->model());
    // Without a current row or an item the window stays open.
    if (!m || !g->currentIndex().isValid() || !m_item)
        return;
    const int id = m->Value(g->currentIndex().row(), QStringLiteral("ID_UMOWY")).AsInteger();
    if (id <= 0)
        return;
    // The item is written only here, after the checks, so a cancelled window leaves the caller's
    // values as they were.
    m_item->Id = id;
    m_item->Name = m->Value(g->currentIndex().row(), QStringLiteral("NR_UMOWY")).AsString();
    accept();
}
