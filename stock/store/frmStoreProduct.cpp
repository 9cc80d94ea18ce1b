/*
 * Lets the user choose which products belong to one store by moving rows between two lists,
 * available on the left and in the store on the right. Rows are read from ModuleStore with their
 * ids and operation counts attached, and a move changes just the lists. The database is written on
 * OK, which compares the right-hand list with the links read again at that moment and saves the
 * difference in one transaction. Cancelling therefore needs no undo.
 */
#include "stock/store/frmStoreProduct.h"

#include <QAction>
#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSet>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "core/modUser.h"
#include "core/vykDbUtils.h"
#include "core/vykResources.h"
#include "core/widgets/vykUtilsWidgets.h"
#include "shell/vykWeightClasses.h"
#include "stock/store/StockWidgets.h"
#include "stock/store/modStore.h"

QPointer<TFormStoreProduct> FormStoreProduct;

namespace {

// Both lists are built here alike, so a row can pass from one to the other without change. Sorting
// is by code as text, so "10" comes before "9".
QTreeWidget *productList(QWidget *parent, const char *name)
{
    auto *l = new QTreeWidget(parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setColumnCount(2);
    l->setHeaderLabels({QStringLiteral("Kod"), QStringLiteral("Nazwa")});
    l->setRootIsDecorated(false);
    l->setSelectionMode(QAbstractItemView::ExtendedSelection);
    l->setSortingEnabled(true);
    l->sortByColumn(0, Qt::AscendingOrder);
    l->header()->setStretchLastSection(true);
    l->setColumnWidth(0, 120);
    return l;
}

} // namespace

TFormStoreProduct::TFormStoreProduct(QWidget *Owner, const QString &StoreName, int StoreId, TWeightOpt *Options)
    : QDialog(Owner), m_storeId(StoreId)
{
    // The global pointer follows the newest window; the destructor relies on this when it decides
    // whether to clear it.
    FormStoreProduct = this;
    setObjectName(QStringLiteral("FormStoreProduct"));
    setAttribute(Qt::WA_DeleteOnClose);
    const QString tabOne = StockProductsName(Options);
    setWindowTitle(FormatText(strtxtAkcStoreAddProd, {tabOne}));
    resize(760, 480);

    LblInfoForm = new QLabel(FormatText(strtxtAddPrToStore, {StoreName}), this);
    LblInfoForm->setObjectName(QStringLiteral("LblInfoForm"));
    QFont f = LblInfoForm->font();
    f.setBold(true);
    LblInfoForm->setFont(f);
    ListViewProd = productList(this, "ListViewProd");
    ListViewStore = productList(this, "ListViewStore");

    // Makes an action and a button that triggers it, and stores the button in the member passed by
    // reference. The link runs one way: disabling the action does not grey the button, so both
    // have to be switched.
    auto action = [this](const QString &hint, const QString &caption, QPushButton *&button, const char *name) {
        auto *a = new QAction(caption, this);
        a->setToolTip(hint);
        button = new QPushButton(caption, this);
        button->setObjectName(QString::fromLatin1(name));
        button->setToolTip(hint);
        // Without this a button in a dialog can become the default one, and Enter would press it.
        button->setAutoDefault(false);
        connect(button, &QPushButton::clicked, a, &QAction::trigger);
        return a;
    };
    AkcAddOne = action(QStringLiteral("Dodaj element do magazynu"), QStringLiteral(">"), BtnAddOne, "BtnAddOne");
    AkcAddAll = action(QStringLiteral("Dodaj wszystkie elementy do magazynu"), QStringLiteral(">>"), BtnAddAll,
                       "BtnAddAll");
    AkcDelOne = action(QStringLiteral("Usuń element z magazynu"), QStringLiteral("<"), BtnDelOne, "BtnDelOne");
    AkcDelAll = action(QStringLiteral("Usuń wszystkie elementy z magazynu"), QStringLiteral("<<"), BtnDelAll,
                       "BtnDelAll");
    AkcOk = action(QString(), QStringLiteral("OK"), BtnOk, "BtnOk");
    AkcClose = action(QString(), QStringLiteral("Anuluj"), BtnClose, "BtnClose");
    AkcClose->setShortcut(Qt::Key_Escape);
    // The action is in no menu or toolbar, so it has to be added to the window for its shortcut to
    // work.
    addAction(AkcClose);

    auto *moves = new QVBoxLayout;
    moves->addStretch(1);
    for (QPushButton *b : {BtnAddOne, BtnAddAll, BtnDelOne, BtnDelAll})
        moves->addWidget(b);
    moves->addStretch(1);
    auto *grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("Dostępne"), this), 0, 0);
    grid->addWidget(new QLabel(QStringLiteral("W magazynie"), this), 0, 2);
    grid->addWidget(ListViewProd, 1, 0);
    grid->addLayout(moves, 1, 1);
    grid->addWidget(ListViewStore, 1, 2);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(2, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(BtnOk);
    buttons->addWidget(BtnClose);
    auto *main = new QVBoxLayout(this);
    main->addWidget(LblInfoForm);
    main->addLayout(grid, 1);
    main->addLayout(buttons);

    connect(AkcAddOne, &QAction::triggered, this, &TFormStoreProduct::AkcAddOneExecute);
    connect(AkcAddAll, &QAction::triggered, this, &TFormStoreProduct::AkcAddAllExecute);
    connect(AkcDelOne, &QAction::triggered, this, &TFormStoreProduct::AkcDelOneExecute);
    connect(AkcDelAll, &QAction::triggered, this, &TFormStoreProduct::AkcDelAllExecute);
    connect(AkcOk, &QAction::triggered, this, &TFormStoreProduct::AkcOkExecute);
    connect(AkcClose, &QAction::triggered, this, &QDialog::reject);
    // A double click runs the same handler as the arrow button, so it moves the selected rows; the
    // clicked item sent by the signal is not used.
    connect(ListViewProd, &QTreeWidget::itemDoubleClicked, this, &TFormStoreProduct::AkcAddOneExecute);
    connect(ListViewStore, &QTreeWidget::itemDoubleClicked, this, &TFormStoreProduct::AkcDelOneExecute);

    AkcDelOne->setEnabled(mayRemove());
    AkcDelAll->setEnabled(mayRemove());
    BtnDelOne->setEnabled(mayRemove());
    BtnDelAll->setEnabled(mayRemove());
    LoadProducts();
}

TFormStoreProduct::~TFormStoreProduct()
{
    // A later window may already have taken the pointer, and closing this one must not clear that.
    // QPointer would empty itself only later, in the base class destructor.
    if (FormStoreProduct == this)
        FormStoreProduct = nullptr;
}

bool TFormStoreProduct::mayRemove() const
{
    // Levels below 2 may take products out: 1 passes, 2 does not. Adding is not restricted by
    // this.
    return CurrentUserOrDefault().Level < 2;
}

void TFormStoreProduct::LoadProducts()
{
    ListViewProd->clear();
    ListViewStore->clear();
    if (!ModuleStore)
        return;
    std::vector<TStoreProductRow> rows;
    ModuleStore->LoadStoreProducts(m_storeId, rows);
    for (const TStoreProductRow &r : rows) {
        auto *item = new QTreeWidgetItem({r.Code, r.Name});
        // These values travel with the row through moves. AkcOkExecute reads the link and product
        // ids back from it, and moveRows reads the operation count.
        item->setData(0, LinkRole, r.LinkId);
        item->setData(0, ProductRole, r.ProductId);
        item->setData(0, OperCountRole, r.OperationCount);
        (r.InStore ? ListViewStore : ListViewProd)->addTopLevelItem(item);
    }
}

void TFormStoreProduct::moveRows(QTreeWidget *From, QTreeWidget *To, bool All, bool Back)
{
    // The rows are gathered before any is moved, because taking one out shifts the indexes of
    // those after it. With nothing selected and All false the list stays empty and no row moves.
    QList<QTreeWidgetItem *> rows;
    for (int i = 0; i < From->topLevelItemCount(); ++i)
        if (All || From->topLevelItem(i)->isSelected())
            rows << From->topLevelItem(i);
    bool withHistory = false;
    for (QTreeWidgetItem *row : rows) {
        // Taking the row out hands its ownership to this code until addTopLevelItem gives it to
        // the other list; an item cannot be in two trees at once.
        From->takeTopLevelItem(From->indexOfTopLevelItem(row));
        if (Back && row->data(0, OperCountRole).toInt() > 0)
            withHistory = true;
        // The count of operations stays with the store's own rows only.
        if (!Back)
            row->setData(0, OperCountRole, 0);
        row->setSelected(false);
        To->addTopLevelItem(row);
    }
    To->sortItems(0, Qt::AscendingOrder);
    // Shown once per move, however many rows have operations, and after the rows have moved: it
    // informs and does not ask.
    if (withHistory)
        ShowWarning(strtxtStockProductsRemoveWarn, QApplication::applicationName());
}

void TFormStoreProduct::AkcAddOneExecute() { moveRows(ListViewProd, ListViewStore, false, false); }
void TFormStoreProduct::AkcAddAllExecute() { moveRows(ListViewProd, ListViewStore, true, false); }

void TFormStoreProduct::AkcDelOneExecute()
{
    // Checked again here because a double click on the right-hand list gets to this handler even
    // when the button is disabled.
    if (mayRemove())
        moveRows(ListViewStore, ListViewProd, false, true);
}

void TFormStoreProduct::AkcDelAllExecute()
{
    if (mayRemove())
        moveRows(ListViewStore, ListViewProd, true, true);
}

void TFormStoreProduct::AkcOkExecute()
{
    if (!ModuleStore)
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The links the store has now; those whose rows left "W magazynie" go.
    std::vector<TStoreProductRow> present;
    // If this read fails, ok is false, the transaction body is skipped and the failure message is
    // shown.
    bool ok = ModuleStore->LoadStoreProducts(m_storeId, present);
    QSet<int> keep;
    auto t = ModuleStore->NewTransaction();
    // Stored all together or not at all.
    if (ok)
        ok = RunDbOperationCommitIf(t.get(), false, [](bool done) { return done; }, [&] {
                 for (int i = 0; ok && i < ListViewStore->topLevelItemCount(); ++i) {
                     QTreeWidgetItem *row = ListViewStore->topLevelItem(i);
                     // A row moved out and back still carries its link id, so its link counts as
                     // kept and is not removed below.
                     keep.insert(row->data(0, LinkRole).toInt());
                     // Called for each row on the right, including products already in the store,
                     // so it has to accept those. The first failure ends the loop and prevents the
                     // removals.
                     ok = ModuleStore->AddProductToStore(t.get(), m_storeId, row->data(0, ProductRole).toInt());
                 }
                 // With links 7 and 8 in the store and the row of 8 moved out, keep holds 7 but
                 // not 8, so just link 8 is removed.
                 for (const TStoreProductRow &r : present)
                     if (ok && r.InStore && !keep.contains(r.LinkId))
                         ok = ModuleStore->RemoveProductFromStore(t.get(), r.LinkId);
                 return ok;
             }).Keep(ModuleStore->LastError);
    // Restored before any message, so the warning does not appear under the wait cursor.
    QApplication::restoreOverrideCursor();
    if (!ok) {
        ShowWarning(FormatText(strtxtStockProductsSaveFailed, {ModuleStore->LastError}), QApplication::applicationName());
        // The window stays open with the lists as arranged, so the user can try again.
        return;
    }
    accept();
}
