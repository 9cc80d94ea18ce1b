/*
 * Builds a dialog with two linked grids, cards above and the products of the selected card below,
 * both fed by models that belong to ModuleCard. Every add, delete and move goes through
 * ModuleCard->SaveCardProduct, whose arguments select the operation, and a result above 0 leads to
 * a reload. Typing in the search edit restarts a short timer, and its timeout reloads the cards
 * with SearchText. CardPicker and ProductPicker are replaceable functions that supply the ids to
 * add. EnsureModuleCard has to run before the grids are built, and closing the dialog closes the
 * module's product lists.
 */
#include "dictionaries/cards/frmCardsProducts.h"

#include <QAction>
#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSplitter>
#include <QToolBar>
#include <QVBoxLayout>

#include "core/vykResources.h"
#include "core/vykUtils.h"
#include "core/widgets/vykUtilsWidgets.h"
#include "devices/cards/modCards.h"
#include "dictionaries/cards/CardGridView.h"
#include "dictionaries/cards/frmCardsList.h"
#include "dictionaries/dictData.h"
#include "dictionaries/windows/frmTabGrid.h"
#include "shell/vykWeightClasses.h"

// Becomes null by itself when the dialog is destroyed, because it is a QPointer.
QPointer<TFormCardsProducts> FormCardsProducts;

// Returns the function by reference, so assigning to the result replaces the picker for later
// AddCard calls. The static is set up on the first call and lasts for the whole run.
std::function<bool(QWidget *, TWeightOpt *, int &, int &)> &TFormCardsProducts::CardPicker()
{
    static std::function<bool(QWidget *, TWeightOpt *, int &, int &)> picker =
        [](QWidget *owner, TWeightOpt *options, int &cardId, int &tab1) {
            // The card list exists once at a time, so while one is open the pick ends like a
            // Cancel.
            if (FormCardList)
                return false;
            TSimpleItem item;
            // An Id of 0 opens the list as a picker; a negative one would open it for browsing,
            // with no choice to return.
            item.Id = 0;
            // The list writes its choice into the local item, which outlives exec(). It also frees
            // itself on closing, so the results are read from item and there is no delete here.
            QPointer<TFormCardList> w = new TFormCardList(owner, &item, options);
            if (w->exec() != QDialog::Accepted)
                return false;
            cardId = item.Id;
            tab1 = item.LinkId;
            return true;
        };
    return picker;
}

std::function<int(QWidget *, TWeightOpt *)> &TFormCardsProducts::ProductPicker()
{
    // The list of dictionary table one in its choose mode.
    static std::function<int(QWidget *, TWeightOpt *)> picker = [](QWidget *owner, TWeightOpt *options) {
        // Without this check DictionaryTables[0] could be read from an empty list. The 0 returned
        // here is the same answer as after Cancel, and AddProduct stops on it.
        if (FormTabGrid || !options || options->DictionaryTables.empty())
            return 0;
        TSimpleItem item;
        item.Id = 0;
        QPointer<TFormTabGrid> w = TFormTabGrid::CreateForItem(owner, options, options->DictionaryTables[0].get(), &item);
        const bool ok = w->exec() == QDialog::Accepted;
        // The dialog result is saved before this delete. If the window has already been destroyed,
        // the QPointer holds null and the delete does nothing.
        delete w.data();
        return ok ? item.Id : 0;
    };
    return picker;
}

TFormCardsProducts::TFormCardsProducts(QWidget *Owner, TWeightOpt *Options) : QDialog(Owner), m_options(Options)
{
    FormCardsProducts = this;
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("FormCardsProducts"));
    setWindowTitle(QStringLiteral("Zestawy danych / Produkty"));
    resize(900, 600);
    // The grids, titles and widths below use the models in ModuleCard, so the module must exist
    // from here on.
    EnsureModuleCard();

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // Fills the member passed as a and adds the action to the dialog as well as to the toolbar,
    // which ties its shortcut to the dialog. An empty hint makes the text the tooltip.
    auto action = [this](QToolBar *bar, QAction *&a, const char *name, const QString &text, const QString &hint,
                         const char *key = nullptr) {
        a = new QAction(text, this);
        a->setObjectName(QLatin1String(name));
        a->setToolTip(hint.isEmpty() ? text : hint);
        if (key)
            a->setShortcut(QKeySequence(QLatin1String(key)));
        addAction(a);
        bar->addAction(a);
    };
    ToolBarCards = new QToolBar(this);
    action(ToolBarCards, AkcExit, "AkcExit", QStringLiteral("Zamknij"), QString(), "Esc");
    action(ToolBarCards, AkcFirst, "AkcFirst", QStringLiteral("Pierwszy"), QString());
    action(ToolBarCards, AkcPrevious, "AkcPrevious", QStringLiteral("Poprzedni"), QString());
    action(ToolBarCards, AkcNext, "AkcNext", QStringLiteral("Następny"), QString());
    action(ToolBarCards, AkcLast, "AkcLast", QStringLiteral("Ostatni"), QString());
    action(ToolBarCards, AkcReload, "AkcReload", QStringLiteral("Odśwież"), QString());
    action(ToolBarCards, AkcAddCard, "AkcAddCard", QStringLiteral("Dodaj"), QStringLiteral("Dodaj zestaw"));
    action(ToolBarCards, AkcDelCard, "AkcDelCard", QStringLiteral("Usuń"), QString());
    action(ToolBarCards, AkcFind, "AkcFind", QStringLiteral("Szukaj"), QString());
    AkcFind->setCheckable(true);
    layout->addWidget(ToolBarCards);

    PnlSearch = new QWidget(this);
    auto *search = new QHBoxLayout(PnlSearch);
    auto *lbl = new QLabel(QStringLiteral("Szukaj"), PnlSearch);
    EdtSearch = new QLineEdit(PnlSearch);
    EdtSearch->setObjectName(QStringLiteral("EdtSearch"));
    EdtSearch->setMaxLength(50);
    lbl->setBuddy(EdtSearch);
    search->addWidget(lbl);
    search->addWidget(EdtSearch, 1);
    PnlSearch->hide();
    layout->addWidget(PnlSearch);

    auto *split = new QSplitter(Qt::Vertical, this);
    GridCards = new TCardGridView(ModuleCard->DsCardsProducts, split);
    GridCards->setObjectName(QStringLiteral("GridCards"));
    auto *lower = new QWidget(split);
    auto *ll = new QVBoxLayout(lower);
    ll->setContentsMargins(0, 0, 0, 0);
    ToolBarProducts = new QToolBar(lower);
    action(ToolBarProducts, AkcAddProduct, "AkcAddProduct", QStringLiteral("Dodaj"), QStringLiteral("Dodaj produkt"));
    action(ToolBarProducts, AkcDelProduct, "AkcDelProduct", QStringLiteral("Usuń"), QStringLiteral("Usuń produkt"));
    action(ToolBarProducts, AkcReloadProducts, "AkcReloadProducts", QStringLiteral("Odśwież"), QString());
    action(ToolBarProducts, AkcMoveUp, "AkcMoveUp", QStringLiteral("Przesuń w górę"), QString());
    action(ToolBarProducts, AkcMoveDown, "AkcMoveDown", QStringLiteral("Przesuń w dół"), QString());
    ll->addWidget(ToolBarProducts);
    GridProducts = new TCardGridView(ModuleCard->DsProductsForCards, lower);
    GridProducts->setObjectName(QStringLiteral("GridProducts"));
    ll->addWidget(GridProducts, 1);
    layout->addWidget(split, 1);

    // Column visibility and titles from the station's tables and fields.
    TCardGridModel *m = ModuleCard->DsCardsProducts;
    // Field numbers start at 1 and the option lists at 0: TAB_3_WARTOSC takes its title and
    // visibility from DictionaryTables[2]. Non-null options must hold at least 11 tables and, for
    // the next loop, 8 info fields. Without options all these columns are hidden.
    for (int n = 1; n <= 11; ++n) {
        const TCnfTable *t = m_options ? m_options->DictionaryTables[size_t(n - 1)].get() : nullptr;
        const QString f = QStringLiteral("TAB_%1_WARTOSC").arg(n);
        m->SetFieldVisible(f, t && t->Active);
        m->SetFieldLabel(f, t && t->Active ? t->Name : QString());
    }
    for (int n = 1; n <= 8; ++n) {
        const TCnfTable *t = m_options ? m_options->InfoFields[size_t(n - 1)].get() : nullptr;
        const QString f = QStringLiteral("INFO_%1").arg(n);
        m->SetFieldVisible(f, t && t->Active);
        m->SetFieldLabel(f, t && t->Active ? t->Name : QString());
    }
    // Called after both loops, so that the grid receives the final visibility and titles.
    m->ApplyColumns(GridCards);
    const int widths[] = {90, 90, 200, 150, 120, 100};
    const char *fields[] = {"NR_KARTY", "NR_REJESTRACYJNY", "NAZWA_FIRMY", "ADRES", "KOD_POCZTOWY", "NIP_NR_DOWODU"};
    for (int i = 0; i < 6; ++i)
        GridCards->setColumnWidth(m->FieldColumn(QLatin1String(fields[i])), widths[i]);
    for (int n = 1; n <= 11; ++n)
        GridCards->setColumnWidth(m->FieldColumn(QStringLiteral("TAB_%1_WARTOSC").arg(n)), 120);
    for (int n = 1; n <= 8; ++n)
        GridCards->setColumnWidth(m->FieldColumn(QStringLiteral("INFO_%1").arg(n)), 120);
    // The product column carries the station's own name for the first dictionary table, or a fixed
    // word when that table is inactive or there are no options.
    ModuleCard->DsProductsForCards->SetFieldLabel(
        QStringLiteral("PRODUKT_NAZWA"), m_options && m_options->DictionaryTables[0]->Active
                                             ? m_options->DictionaryTables[0]->Name
                                             : QStringLiteral("Produkt"));
    GridProducts->setColumnWidth(ModuleCard->DsProductsForCards->FieldColumn(QStringLiteral("PRODUKT_NAZWA")), 500);

    TimerSearch = new QTimer(this);
    // Each start() begins the 200 ms again, so several letters typed quickly cause one reload
    // after the last of them.
    TimerSearch->setSingleShot(true);
    TimerSearch->setInterval(200);

    InstallFocusColoring(this);
    connect(AkcExit, &QAction::triggered, this, &QDialog::reject);
    // Move takes a code here: 0 goes to the first row, -1 and 1 step by one row, 2 goes to the
    // last.
    connect(AkcFirst, &QAction::triggered, this, [this] { GridCards->Move(0); });
    connect(AkcPrevious, &QAction::triggered, this, [this] { GridCards->Move(-1); });
    connect(AkcNext, &QAction::triggered, this, [this] { GridCards->Move(1); });
    connect(AkcLast, &QAction::triggered, this, [this] { GridCards->Move(2); });
    connect(AkcReload, &QAction::triggered, this, [this] { ReloadCards(0); });
    connect(AkcAddCard, &QAction::triggered, this, &TFormCardsProducts::AddCard);
    connect(AkcDelCard, &QAction::triggered, this, &TFormCardsProducts::DeleteCard);
    // Qt flips a checkable action before it emits triggered, so isChecked() is already the new
    // state. Clearing a filled edit emits textChanged, which empties SearchText and brings back
    // the full list through the timer.
    connect(AkcFind, &QAction::triggered, this, [this] {
        PnlSearch->setVisible(AkcFind->isChecked());
        if (AkcFind->isChecked())
            SafeSetFocus(EdtSearch);
        else
            EdtSearch->clear();
    });
    connect(AkcAddProduct, &QAction::triggered, this, &TFormCardsProducts::AddProduct);
    connect(AkcDelProduct, &QAction::triggered, this, &TFormCardsProducts::DeleteProduct);
    connect(AkcReloadProducts, &QAction::triggered, this, [this] { RefreshProducts(0); });
    connect(AkcMoveUp, &QAction::triggered, this, [this] { MoveProduct(true); });
    connect(AkcMoveDown, &QAction::triggered, this, [this] { MoveProduct(false); });
    connect(EdtSearch, &QLineEdit::textChanged, this, [this](const QString &t) {
        // Trimmed, so an edit holding only spaces counts as no search text.
        SearchText = t.trimmed();
        TimerSearch->start();
    });
    connect(TimerSearch, &QTimer::timeout, this, [this] {
        TimerSearch->stop();
        ReloadCards(0);
    });
    EdtSearch->installEventFilter(this);
}

// Covers a dialog that is destroyed without passing through done(), for example together with its
// owner.
TFormCardsProducts::~TFormCardsProducts()
{
    if (ModuleCard)
        ModuleCard->CloseProductLists();
}

void TFormCardsProducts::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    ReloadCards(0);
    // trigger() runs the AkcFind handler, which shows the search panel and focuses its edit. The
    // check matters when the dialog is shown again: a second trigger would hide the panel and
    // clear the text.
    if (!AkcFind->isChecked())
        AkcFind->trigger();
    if (m_options && m_options->UpperLtr)
        MakeUpperCaseInput(EdtSearch);
}

void TFormCardsProducts::done(int r)
{
    // Stopped first, so that a pending search cannot reload the lists after they have been closed.
    TimerSearch->stop();
    ModuleCard->CloseProductLists();
    QDialog::done(r);
}

// Refreshes with the current SearchText, then makes both grids follow the data set cursors. The
// lower grid is included because its rows depend on the selected card.
void TFormCardsProducts::ReloadCards(int CardId)
{
    ModuleCard->RefreshCardsProducts(SearchText, CardId);
    GridCards->SyncFromCursor();
    GridProducts->SyncFromCursor();
}

int TFormCardsProducts::CurrentCardId() const
{
    return GridCards->CurrentInt(QStringLiteral("ID_KARTY_ZBL"));
}

// This is the id of the row in the product list, not of the product. Callers treat 0 or less as no
// row.
int TFormCardsProducts::CurrentLineId() const
{
    return GridProducts->CurrentInt(QStringLiteral("ID"));
}

void TFormCardsProducts::AddCard()
{
    int card = 0, tab1 = 0;
    if (!CardPicker() || !CardPicker()(this, m_options, card, tab1) || card <= 0)
        return;
    // Line id 0 with a card and an element makes a new entry. The card's own first dictionary
    // element, returned by the picker, is passed as its product.
    if (ModuleCard->SaveCardProduct(0, card, tab1, 0, 0, 0) > 0)
        ReloadCards(card);
}

void TFormCardsProducts::DeleteCard()
{
    const int card = CurrentCardId();
    if (card <= 0 || !AskYesNo(strtxtFormCardsProducts_001))
        return;
    // The -1 in fourth place asks for removal. With line id 0 and a card id it concerns the whole
    // card; DeleteProduct passes a line id and card 0 to remove one row.
    if (ModuleCard->SaveCardProduct(0, card, 0, -1, 0, 0) > 0)
        ReloadCards(0);
}

// Reloads the cards too, passing the current card so that its products are the ones listed. The id
// is read first because the reload can move the cursor. A LineId of 0 leaves the product cursor
// where the reload put it.
void TFormCardsProducts::RefreshProducts(int LineId)
{
    const int card = CurrentCardId();
    if (card <= 0)
        return;
    ReloadCards(card);
    if (LineId > 0) {
        TDbDataSet *q = ModuleCard->QProductsForCards;
        LocateId(q, LineId);
        // LocateId moves only the data set's cursor, so the grid has to be brought to the same
        // row.
        GridProducts->SyncFromCursor();
    }
}

void TFormCardsProducts::AddProduct()
{
    const int card = CurrentCardId();
    if (card <= 0 || !ProductPicker())
        return;
    const int product = ProductPicker()(this, m_options);
    if (product <= 0)
        return;
    // A positive result is the id of the new line, which RefreshProducts then selects.
    const int line = ModuleCard->SaveCardProduct(0, card, product, 0, 0, 0);
    if (line > 0)
        RefreshProducts(line);
}

void TFormCardsProducts::DeleteProduct()
{
    const int line = CurrentLineId();
    if (line <= 0 || !AskYesNo(strtxtFormCardsProducts_001))
        return;
    if (ModuleCard->SaveCardProduct(line, 0, 0, -1, 0, 0) > 0)
        RefreshProducts(0);
}

void TFormCardsProducts::MoveProduct(bool Up)
{
    const int line = CurrentLineId();
    const int card = CurrentCardId();
    if (line <= 0 || card <= 0)
        return;
    // The fifth argument gives the direction, 2 for up and 1 for down. The returned line id keeps
    // the moved row selected, so repeated moves act on the same product.
    const int moved = ModuleCard->SaveCardProduct(line, card, 0, 0, Up ? 2 : 1, 0);
    if (moved > 0)
        RefreshProducts(moved);
}

// Lets the operator go from typing straight to the rows: Up or Down in the search edit focuses the
// card grid and moves one row. Returning true keeps the key from the edit as well.
bool TFormCardsProducts::eventFilter(QObject *o, QEvent *e)
{
    if (o == EdtSearch && e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(e)->key();
        if (key == Qt::Key_Down || key == Qt::Key_Up) {
            SafeSetFocus(GridCards);
            GridCards->Move(key == Qt::Key_Down ? 1 : -1);
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}
