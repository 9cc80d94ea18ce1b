/*
 * Shows the data sets in a searchable grid from which the operator can add, edit, delete, export
 * or, in picking mode, choose one. The query and the grid model belong to ModuleCard, not to the
 * window, so Reload refreshes the query there and then brings the grid into line with its cursor;
 * UpdateActions reads the same query and therefore runs after a reload. Typed text and card
 * numbers from a reader both enter through the search edit, whose change restarts a short timer
 * that ends in Reload. A choice goes back to the opener through the Item it passed in.
 */
#include "dictionaries/cards/frmCardsList.h"

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/widgets/FormStorage.h"
#include "core/widgets/GridSaveColumnHelper.h"
#include "core/widgets/frmWizard.h"
#include "core/modUser.h"
#include "core/vykResources.h"
#include "core/vykUtils.h"
#include "core/widgets/vykUtilsWidgets.h"
#include "devices/cards/modCards.h"
#include "dictionaries/cards/CardGridView.h"
#include "dictionaries/cards/frmCard.h"
#include "shell/vykWeightClasses.h"

// The constructor sets this; being a QPointer it turns null by itself when the window is deleted,
// so the destructor need not clear it.
QPointer<TFormCardList> FormCardList;

namespace {

// The card list's rows that carry a card number; the list itself keeps every row.
class TCardsOnlyModel : public QSortFilterProxyModel
{
public:
    // The source is kept under its own type as well, because the filter reads values by field
    // name, which the plain model interface does not offer. The source must outlive this proxy.
    TCardsOnlyModel(TCardGridModel *source, QObject *parent) : QSortFilterProxyModel(parent), m_source(source)
    {
        setSourceModel(source);
    }

protected:
    bool filterAcceptsRow(int row, const QModelIndex &) const override
    {
        // Reading by field name keeps the test independent of which columns are shown. NULL, an
        // empty text and a text of spaces all count as no card: "  " trims to "" and the row is
        // left out.
        const TDbValue v = m_source->Value(row, QStringLiteral("NR_KARTY"));
        return !v.IsNull() && !v.AsString().trimmed().isEmpty();
    }

private:
    TCardGridModel *m_source;
};

} // namespace

// Returns a reference to a function-local static, so assigning to the result replaces the export
// for later calls. The default runs the wizard modally and returns after it closes;
// ExportCardsOnly depends on that, since the model it passes lives on its stack.
std::function<void(QWidget *, QAbstractItemModel *)> &TFormCardList::ExportRunner()
{
    static std::function<void(QWidget *, QAbstractItemModel *)> runner = [](QWidget *owner, QAbstractItemModel *m) {
        // The wizard frees itself when it closes.
        (new TFormWizard(owner, m))->exec();
    };
    return runner;
}

TFormCardList::TFormCardList(QWidget *Owner, TSimpleItem *Item_, TWeightOpt *Options)
    : QDialog(Owner), Item(Item_), m_options(Options)
{
    FormCardList = this;
    // The window frees itself on closing, so it must be created on the heap, and an opener has to
    // take the choice from Item rather than from the window.
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("FormCardList"));
    setWindowTitle(QStringLiteral("Lista zestawów danych/Lista kart zbliżeniowych"));
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint);
    resize(900, 520);
    // Has to come before the grid is built and the columns are set, as both dereference
    // ModuleCard.
    EnsureModuleCard();

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    ToolBar = new QToolBar(this);
    ToolBar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // Creates an action and stores it in the member passed by reference. It is also added to the
    // dialog itself, so that its shortcut does not depend on the tool bar. A null key means no
    // shortcut, and an empty hint falls back to the text.
    auto action = [this](QAction *&a, const char *name, const QString &text, const char *key,
                         const QString &hint = QString()) {
        a = new QAction(text, this);
        a->setObjectName(QLatin1String(name));
        a->setToolTip(hint.isEmpty() ? text : hint);
        if (key)
            a->setShortcut(QKeySequence(QLatin1String(key)));
        addAction(a);
    };
    action(AkcExit, "AkcExit", QStringLiteral("Zamknij"), "Esc");
    action(AkcFirst, "AkcFirst", QStringLiteral("Pierwszy"), "Ctrl+1");
    action(AkcPrevious, "AkcPrevious", QStringLiteral("Poprzedni"), "Ctrl+2");
    action(AkcNext, "AkcNext", QStringLiteral("Następny"), "Ctrl+3");
    action(AkcLast, "AkcLast", QStringLiteral("Ostatni"), "Ctrl+4");
    action(AkcReload, "AkcReload", QStringLiteral("Odśwież"), "Ctrl+R");
    action(AkcAdd, "AkcAdd", QStringLiteral("Dodaj"), "Ctrl+N", QStringLiteral("Dodaj nowy zestaw"));
    action(AkcEdit, "AkcEdit", QStringLiteral("Edytuj"), "Ctrl+E");
    action(AkcDelete, "AkcDelete", QStringLiteral("Usuń"), "Ctrl+D");
    action(AkcFind, "AkcFind", QStringLiteral("Szukaj"), "Ctrl+F");
    action(AkcExport, "AkcExport", QStringLiteral("Eksport"), nullptr, QStringLiteral("Eksport danych"));
    AkcExportAll = new QAction(QStringLiteral("Wszystkie zestawy"), this);
    AkcExportCards = new QAction(QStringLiteral("Tylko karty zbliżeniowe"), this);
    PopupExport = new QMenu(this);
    PopupExport->addAction(AkcExportAll);
    PopupExport->addAction(AkcExportCards);
    AkcFind->setCheckable(true);
    ToolBar->addAction(AkcExit);
    ToolBar->addSeparator();
    for (QAction *a : {AkcFirst, AkcPrevious, AkcNext, AkcLast, AkcReload})
        ToolBar->addAction(a);
    ToolBar->addSeparator();
    for (QAction *a : {AkcAdd, AkcEdit, AkcDelete})
        ToolBar->addAction(a);
    ToolBar->addSeparator();
    ToolBar->addAction(AkcFind);
    ToolBar->addAction(AkcExport);
    layout->addWidget(ToolBar);

    PnlSearch = new QWidget(this);
    auto *search = new QHBoxLayout(PnlSearch);
    auto *lbl = new QLabel(QStringLiteral("Szukaj"), PnlSearch);
    EdtSearch = new QLineEdit(PnlSearch);
    EdtSearch->setObjectName(QStringLiteral("EdtSearch"));
    EdtSearch->setMaxLength(50);
    // "Tag" brings back the id of a data set stored by the editor; 0 means none.
    EdtSearch->setProperty("Tag", 0);
    lbl->setBuddy(EdtSearch);
    BtnClearSearch = new QToolButton(PnlSearch);
    BtnClearSearch->setText(QStringLiteral("X"));
    search->addWidget(lbl);
    search->addWidget(EdtSearch, 1);
    search->addWidget(BtnClearSearch);
    PnlSearch->hide();
    layout->addWidget(PnlSearch);

    DBGrid = new TCardGridView(ModuleCard->DSCardList, this);
    DBGrid->setObjectName(QStringLiteral("DBGrid"));
    layout->addWidget(DBGrid, 1);

    PnlBottom = new QWidget(this);
    auto *bottom = new QHBoxLayout(PnlBottom);
    bottom->addStretch(1);
    BtnOk = new QPushButton(QStringLiteral("Ok"), PnlBottom);
    BtnOk->setDefault(true);
    BtnCancel = new QPushButton(QStringLiteral("Anuluj"), PnlBottom);
    BtnCancel->setAutoDefault(false);
    bottom->addWidget(BtnOk);
    bottom->addWidget(BtnCancel);
    layout->addWidget(PnlBottom);
    PnlBottom->setVisible(PickingMode());
    // The enabled state of this button doubles as the picking test for double click, Enter and
    // AkcOkExecute, so changing it elsewhere changes what those do.
    BtnOk->setEnabled(PickingMode());
    BtnCancel->setEnabled(PickingMode());

    TimerSearch = new QTimer(this);
    // Each change restarts the 200 ms, so three letters typed 100 ms apart cause one query, 200 ms
    // after the last.
    TimerSearch->setSingleShot(true);
    TimerSearch->setInterval(200);

    // Rights (levels 0 and 1 hold them all).
    CanDelete = CardUserHasRight(22, 3);
    const TUser &u = CurrentUserOrDefault();
    // This right hides something instead of granting it. Levels 0 and 1 hold every right, so
    // without the level test they would lose the customer details too.
    HideCustomerDetails = u.Level > 1 && CardUserHasRight(1, 13);
    applyColumnSettings();

    InstallFocusColoring(this);
    connect(AkcExit, &QAction::triggered, this, &QDialog::reject);
    connect(AkcFirst, &QAction::triggered, this, [this] { DBGrid->Move(0); });
    connect(AkcPrevious, &QAction::triggered, this, [this] { DBGrid->Move(-1); });
    connect(AkcNext, &QAction::triggered, this, [this] { DBGrid->Move(1); });
    connect(AkcLast, &QAction::triggered, this, [this] { DBGrid->Move(2); });
    connect(AkcReload, &QAction::triggered, this, [this] {
        Reload(QString(), 0);
        UpdateActions();
    });
    connect(AkcAdd, &QAction::triggered, this, &TFormCardList::AkcAddExecute);
    connect(AkcEdit, &QAction::triggered, this, &TFormCardList::AkcEditExecute);
    connect(AkcDelete, &QAction::triggered, this, &TFormCardList::AkcDeleteExecute);
    connect(AkcFind, &QAction::triggered, this, &TFormCardList::AkcFindExecute);
    connect(AkcExport, &QAction::triggered, this, [this] {
        // Up to four reader slots are looked at, and empty ones are skipped. With no active reader
        // the whole list is exported at once; otherwise a menu asks whether to export everything
        // or the rows with a card number.
        bool anyReader = false;
        if (m_options)
            for (size_t i = 0; i < m_options->WeighingReaders.size() && i < 4; ++i)
                anyReader = anyReader || (m_options->WeighingReaders[i] && m_options->WeighingReaders[i]->Active);
        if (!anyReader)
            ExportAll();
        else
            PopupExport->popup(QCursor::pos());
    });
    connect(AkcExportAll, &QAction::triggered, this, &TFormCardList::ExportAll);
    connect(AkcExportCards, &QAction::triggered, this, &TFormCardList::ExportCardsOnly);
    connect(BtnOk, &QPushButton::clicked, this, &TFormCardList::AkcOkExecute);
    connect(BtnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(BtnClearSearch, &QToolButton::clicked, EdtSearch, &QLineEdit::clear);
    connect(DBGrid, &QTableView::doubleClicked, this, [this] {
        if (BtnOk->isEnabled())
            AkcOkExecute();
        else
            AkcEditExecute();
    });
    // Clearing the edit comes through here too, so the X button and hiding the search panel bring
    // back the unfiltered list after the timer runs out.
    connect(EdtSearch, &QLineEdit::textChanged, this, [this](const QString &t) {
        SearchText = t.trimmed();
        TimerSearch->start();
    });
    connect(TimerSearch, &QTimer::timeout, this, [this] {
        TimerSearch->stop();
        Reload(SearchText, 0);
        UpdateActions();
    });
    EdtSearch->installEventFilter(this);
    DBGrid->installEventFilter(this);

    m_storage = new TFormStorage(this);
    m_storage->AppStoragePath = QStringLiteral("FormCardList\\");
    m_storage->Placement = TPlacementKind::SizeAndLocation;
    m_columns = std::make_unique<TGridSaveColumnHelper>(DBGrid, m_storage);
    m_storage->SetWindowFileName(QStringLiteral("cardlist.ini"));
    m_taker = std::make_unique<TCardTakerRegistration>(TCardTakerRole::CardList, this);
}

// The card registration goes first, so no card read can reach a window being torn down. The column
// helper goes while the grid and the storage it was given still exist, as those are children
// deleted later by the base class. The list is closed here as well, for a window destroyed without
// passing through done; ModuleCard may already be gone by then.
TFormCardList::~TFormCardList()
{
    m_taker.reset();
    m_columns.reset();
    if (ModuleCard)
        ModuleCard->CloseCardList();
}

// An Id of 0 still means picking; a negative Id or no Item means plain browsing.
bool TFormCardList::PickingMode() const
{
    return Item && Item->Id >= 0;
}

// Fits the dictionary and information columns to the configuration. Field names count from 1 and
// the option arrays from 0, so TAB_1_WARTOSC takes its state and title from DictionaryTables[0]. A
// missing or inactive entry, or no options at all, hides the column and empties its title.
void TFormCardList::applyColumnSettings()
{
    TCardGridModel *m = ModuleCard->DSCardList;
    for (int n = 1; n <= TCardRec::TabCount; ++n) {
        const TCnfTable *t = m_options ? m_options->DictionaryTables[size_t(n - 1)].get() : nullptr;
        const QString f = QStringLiteral("TAB_%1_WARTOSC").arg(n);
        m->SetFieldVisible(f, t && t->Active);
        m->SetFieldLabel(f, t && t->Active ? t->Name : QString());
    }
    for (int n = 1; n <= TCardRec::InfoCount; ++n) {
        const TCnfTable *t = m_options ? m_options->InfoFields[size_t(n - 1)].get() : nullptr;
        const QString f = QStringLiteral("INFO_%1").arg(n);
        m->SetFieldVisible(f, t && t->Active);
        m->SetFieldLabel(f, t && t->Active ? t->Name : QString());
    }
    // Visibility and titles are handed to the grid before the widths are set, and the header is
    // fitted last so that it can widen columns whose titles need more room.
    m->ApplyColumns(DBGrid);
    const struct {
        const char *Field;
        int Width;
    } widths[] = {{"NR_KARTY", 110},     {"ID_ZESTAWU", 100},   {"NR_REJESTRACYJNY", 100}, {"NAZWA_FIRMY", 200},
                  {"ADRES", 140},        {"KOD_POCZTOWY", 140}, {"NIP_NR_DOWODU", 100}};
    for (const auto &w : widths)
        DBGrid->setColumnWidth(m->FieldColumn(QLatin1String(w.Field)), w.Width);
    for (int n = 1; n <= TCardRec::TabCount; ++n)
        DBGrid->setColumnWidth(m->FieldColumn(QStringLiteral("TAB_%1_WARTOSC").arg(n)), 100);
    for (int n = 1; n <= TCardRec::InfoCount; ++n)
        DBGrid->setColumnWidth(m->FieldColumn(QStringLiteral("INFO_%1").arg(n)), 100);
    // No title cut by the design widths.
    FitHeaderToTitles(DBGrid->horizontalHeader());
}

void TFormCardList::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    // The general labels come first, so the configured names set by applyColumnSettings are the
    // ones that remain.
    ModuleCard->ApplyLabels();
    applyColumnSettings();
    Reload(QString(), 0);
    UpdateActions();
    if (AkcFind->isEnabled() && !AkcFind->isChecked()) {
        // setChecked does not emit triggered, so the handler has to be called directly to open the
        // panel.
        AkcFind->setChecked(true);
        AkcFindExecute();
    }
    if (m_options && m_options->UpperLtr)
        MakeUpperCaseInput(EdtSearch);
}

// OK, cancel and the window's close button all end here. The timer is stopped first, otherwise a
// pending search could reopen the list just closed.
void TFormCardList::done(int r)
{
    TimerSearch->stop();
    ModuleCard->CloseCardList();
    QDialog::done(r);
}

// Callers pass either a search text with Id 0, or an empty text with the id of the data set just
// stored, so that an old search does not keep that row out of view.
void TFormCardList::Reload(const QString &Text, int Id)
{
    ModuleCard->RefreshCardList(Text, Id);
    DBGrid->SyncFromCursor();
}

void TFormCardList::UpdateActions()
{
    TDbDataSet *q = ModuleCard->QCardList;
    const bool empty = !q->Active() || q->IsEmpty();
    const bool assembly = m_options && m_options->Assembly;
    const short level = CurrentUserOrDefault().Level;
    for (QAction *a : {AkcFirst, AkcPrevious, AkcNext, AkcLast, AkcReload, AkcFind})
        a->setEnabled(!empty);
    // Adding depends on the options and not on the rows, so a first data set can be entered into
    // an empty list.
    AkcAdd->setEnabled(assembly);
    AkcEdit->setEnabled(!empty);
    AkcDelete->setEnabled(!empty && CanDelete);
    AkcDelete->setVisible(!empty && CanDelete);
    AkcExport->setEnabled(!empty && level <= 1);
    AkcExport->setVisible(!empty && level <= 1);
}

void TFormCardList::AkcFindExecute()
{
    // When triggered arrives the check state has already flipped, so checked means the panel is to
    // be opened.
    if (AkcFind->isChecked()) {
        PnlSearch->show();
        SafeSetFocus(EdtSearch);
    } else {
        PnlSearch->hide();
        EdtSearch->clear();
    }
}

void TFormCardList::AkcAddExecute()
{
    if (FormCard || !AkcAdd->isEnabled())
        return;
    // A QPointer is used because the editor deletes itself on closing. Item's LinkId goes in as
    // the wagon set id, 0 without an Item, and EdtSearch is the edit through which the editor
    // reports back.
    QPointer<TFormCard> w =
        TFormCard::CreateNew(this, HideCustomerDetails, Item ? Item->LinkId : 0, EdtSearch, m_options);
    if (w->exec() != QDialog::Accepted)
        return;
    const int id = EdtSearch->property("Tag").toInt();
    // Reset after reading, so that a later add cannot pick up this id again.
    EdtSearch->setProperty("Tag", 0);
    Reload(QString(), id);
    UpdateActions();
}

void TFormCardList::AkcEditExecute()
{
    // An id of 0 or less means there is no usable row; an open editor also stops the call, since
    // one may exist at a time.
    const int id = DBGrid->CurrentInt(QStringLiteral("ID"));
    if (id <= 0 || FormCard)
        return;
    TCardRec card;
    ModuleCard->LoadCardById(id, card);
    QPointer<TFormCard> w = TFormCard::CreateForCard(this, HideCustomerDetails, card, m_options);
    if (w->exec() != QDialog::Accepted)
        return;
    Reload(QString(), id);
    UpdateActions();
}

void TFormCardList::AkcDeleteExecute()
{
    // Checked here as well as in UpdateActions, so the handler does not rely on the action being
    // disabled.
    if (!CanDelete) {
        ShowWarning(strtxtAccessError01, QApplication::applicationName());
        return;
    }
    if (!DBGrid->HasCurrentRow())
        return;
    // The texts and the id are read before the reload, which may leave the grid on another row;
    // the closing message still needs the number.
    const QString name = DBGrid->CurrentText(QStringLiteral("NAZWA_FIRMY"));
    const QString number = DBGrid->CurrentText(QStringLiteral("NR_KARTY"));
    const int id = DBGrid->CurrentInt(QStringLiteral("ID"));
    if (!AskYesNo(FormatText(strtxtDelCard, {number, name})))
        return;
    if (ModuleCard->DeleteCard(id, false)) {
        // Refreshes the grid before the modal message, so the deleted row is not seen behind it.
        // The reload after the block also covers a delete that did not succeed; both keep the
        // current search.
        Reload(SearchText, 0);
        ShowInfo(FormatText(strtxtCardDeleted, {number}), QApplication::applicationName());
    }
    Reload(SearchText, 0);
    UpdateActions();
}

void TFormCardList::AkcOkExecute()
{
    if (!BtnOk->isEnabled() || !Item)
        return;
    // The row must be read before accept, because accept runs done, which closes the list. Without
    // a valid row the window stays open and Item is unchanged.
    const int id = DBGrid->CurrentInt(QStringLiteral("ID"));
    if (id < 1)
        return;
    Item->Id = id;
    Item->LinkId = DBGrid->CurrentInt(QStringLiteral("ID_TAB_1"));
    accept();
}

void TFormCardList::ExportAll()
{
    TDbDataSet *q = ModuleCard->QCardList;
    q->DisableControls();
    ExportRunner()(this, ModuleCard->DSCardList);
    q->EnableControls();
}

void TFormCardList::ExportCardsOnly()
{
    TDbDataSet *q = ModuleCard->QCardList;
    if (!q->Active())
        return;
    try {
        // The proxy can filter just the rows the model holds, so the remaining ones are fetched
        // and the model reloaded before it is built. A database error here does not stop the
        // export, which goes on with the rows at hand.
        q->FetchAll();
    } catch (const EDatabaseError &) {
    }
    ModuleCard->DSCardList->Reload();
    TCardsOnlyModel copy(ModuleCard->DSCardList, nullptr);
    q->DisableControls();
    ExportRunner()(this, &copy);
    q->EnableControls();
}

bool TFormCardList::eventFilter(QObject *o, QEvent *e)
{
    if (o == EdtSearch && e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(e)->key();
        // Up and Down move the grid row straight from the search edit and shift the focus there.
        // The key is swallowed even when the list is closed.
        if (key == Qt::Key_Down || key == Qt::Key_Up) {
            if (ModuleCard->QCardList->Active()) {
                SafeSetFocus(DBGrid);
                DBGrid->Move(key == Qt::Key_Down ? 1 : -1);
            }
            return true;
        }
    }
    if (o == DBGrid && e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(e)->key();
        // Returning true keeps Enter from also reaching the dialog's default button, which would
        // run the choice a second time.
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && BtnOk->isEnabled()) {
            AkcOkExecute();
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

// A number is taken from any reader slot, but just into an empty edit, so typed text or an earlier
// card is not overwritten. The panel is opened first to let the operator see the filter; setting
// the text then starts the search as typing does.
void TFormCardList::TakeCard(int, const QString &number)
{
    if (EdtSearch->text().trimmed().isEmpty()) {
        if (!PnlSearch->isVisible()) {
            AkcFind->setChecked(true);
            AkcFindExecute();
        }
        EdtSearch->setText(number.trimmed());
    }
}

QString TFormCardList::CardFieldText() const
{
    return EdtSearch->text();
}
