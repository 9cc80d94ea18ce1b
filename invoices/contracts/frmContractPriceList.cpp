/*
 * Lists the prices found for an invoice line and copies the chosen one into the line the caller
 * passed. The constructor binds the grid to the contract module's price model and then opens the
 * query with the line's customer, product and weighing. The Ok button, a double click and Enter in
 * the grid all end in actOkExecute, the only place that writes to the line, so cancelling leaves
 * it untouched. The destructor closes the query, since the model belongs to the module and not to
 * this window.
 */
#include "invoices/contracts/frmContractPriceList.h"

#include <QAction>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include "core/widgets/FormStorage.h"
#include "core/widgets/GridSaveColumnHelper.h"
#include "invoices/contracts/modContract.h"
#include "invoices/model/uInvoice.h"
#include "core/DecimalDb.h"

QPointer<TFormContractPriceList> FormContractPriceList;

TFormContractPriceList::TFormContractPriceList(QWidget *Owner, TWeightOpt *Options, int Currency, TInvoiceLine *Line)
    : QDialog(Owner), m_line(Line), m_options(Options)
{
    FormContractPriceList = this;
    setObjectName(QStringLiteral("FormContractPriceList"));
    setWindowTitle(QStringLiteral("Lista cen dla produktu"));
    setAttribute(Qt::WA_DeleteOnClose);
    resize(940, 360);
    TModuleContract *module = EnsureModuleContract(Options);

    auto *title = new QLabel(QStringLiteral("Lista cen dla produktu"), this);
    QFont tf = title->font();
    tf.setBold(true);
    title->setFont(tf);
    gridContract = new QTableView(this);
    gridContract->setObjectName(QStringLiteral("gridContract"));
    gridContract->setSelectionBehavior(QAbstractItemView::SelectRows);
    gridContract->setSelectionMode(QAbstractItemView::SingleSelection);
    gridContract->setEditTriggers(QAbstractItemView::NoEditTriggers);
    gridContract->setModel(module->DsContractPriceList);
    // The filter sees key presses before the grid does, which lets Enter accept the current price.
    gridContract->installEventFilter(this);
    actOk = new QAction(QStringLiteral("Ok"), this);
    actCancel = new QAction(QStringLiteral("Anuluj"), this);
    auto *ok = new QPushButton(actOk->text(), this);
    ok->setObjectName(QStringLiteral("btnOk"));
    auto *cancel = new QPushButton(actCancel->text(), this);
    cancel->setObjectName(QStringLiteral("btnCancel"));
    connect(ok, &QPushButton::clicked, actOk, &QAction::trigger);
    connect(cancel, &QPushButton::clicked, actCancel, &QAction::trigger);
    connect(actOk, &QAction::triggered, this, &TFormContractPriceList::actOkExecute);
    connect(actCancel, &QAction::triggered, this, &QDialog::reject);
    connect(gridContract, &QTableView::doubleClicked, this, &TFormContractPriceList::actOkExecute);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto *main = new QVBoxLayout(this);
    main->addWidget(title);
    main->addWidget(gridContract, 1);
    main->addLayout(buttons);

    // The window files lie with the other windows' in the common data folder.
    m_storage = new TFormStorage(this);
    m_storage->AppStoragePath = QStringLiteral("FormContractPriceList\\");
    m_storage->Placement = TPlacementKind::SizeAndLocation;
    m_storage->SetWindowFileName(QStringLiteral("contractPriceList.ini"));

    // A missing line gives zeros for all the search values, and the query is still opened.
    const int tab4 = Line ? Line->TabIds[2] : 0;
    // A weighing is passed only when the line has exactly one. With ids {57} the value is 57; with
    // {57, 58} or an empty list it is 0. The size test also protects first(), which must not be
    // called on an empty list.
    const int weighing = Line && Line->WeighingIds.size() == 1 ? Line->WeighingIds.first() : 0;
    module->OpenPriceList(Line ? Line->CustomerId : 0, Line ? Line->ProductId : 0, tab4, weighing, Currency);
    // Makes the first price current, so Enter or Ok takes it at once.
    if (module->DsContractPriceList->rowCount() > 0)
        gridContract->selectRow(0);
}

TFormContractPriceList::~TFormContractPriceList()
{
    if (ModuleContract)
        ModuleContract->ClosePriceList();
    if (FormContractPriceList == this)
        FormContractPriceList = nullptr;
}

void TFormContractPriceList::actOkExecute()
{
    TDbGridModel *m = ModuleContract ? ModuleContract->DsContractPriceList : nullptr;
    // Without an open query, a row to take or a line to fill, nothing is written and the window
    // stays open.
    if (!m || !m->DataSet() || !m->DataSet()->Active() || m->rowCount() == 0 || !m_line)
        return;
    // An invalid current index has row -1, which becomes 0, so the first price is taken when none
    // is current.
    const int row = qMax(0, gridContract->currentIndex().row());
    // The price goes through the decimal conversion, while the VAT rate and discount are read as
    // whole numbers. All three come from the same row and replace the line's former values
    // together.
    m_line->UnitPrice = DecimalFromDb(m->Value(row, QStringLiteral("CENA_JEDN")));
    m_line->VatRate = m->Value(row, QStringLiteral("VAT")).AsInteger();
    m_line->DiscountPct = m->Value(row, QStringLiteral("RABAT")).AsInteger();
    accept();
}

bool TFormContractPriceList::eventFilter(QObject *Watched, QEvent *Event)
{
    if (Watched == gridContract && Event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(Event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            actOkExecute();
            // Returning true ends the handling of the key here, so it does not travel on to the
            // dialog and press a button as well.
            return true;
        }
    }
    return QDialog::eventFilter(Watched, Event);
}
