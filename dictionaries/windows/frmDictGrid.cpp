/*
 * Builds a list window over a database query and keeps the query's record position, the grid's
 * current row and the enabled actions in step. Navigation moves the query cursor and syncGrid
 * copies it to the grid; a click in the grid moves the cursor the other way, and m_syncing stops
 * the two from triggering each other. First display, refresh, typed search and title sorting all
 * reach the derived class through Search, whose results show up again through syncGrid and
 * UpdateActions. The mode set by SetMode decides whether a row can be accepted, and Rights, loaded
 * once in the constructor, limits adding, editing, deleting and importing.
 */
#include "dictionaries/windows/frmDictGrid.h"

#include <QAction>
#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

#include "core/vykDbFields.h"
#include "core/widgets/FormStorage.h"
#include "core/widgets/GridSaveColumnHelper.h"
#include "core/widgets/frmWizard.h"
#include "core/vykResources.h"
#include "core/vykUtils.h"
#include "core/widgets/vykUtilsWidgets.h"
#include "dictionaries/dictData.h"
#include "dictionaries/modCustomer.h"
#include "shell/MainActions.h"
#include "shell/vykWeightClasses.h"

// Creates the widgets, wires them, then loads the rights and the stored layout. No search runs
// here: Search is pure virtual and the derived object does not exist yet, so the first one waits
// for showEvent. Source may be null; Query() then returns null and the methods that use it test
// for that.
TFormDictGrid::TFormDictGrid(QWidget *Owner, TWeightOpt *Options, TDictDataSource *Source, int RightsCategory,
                             const QString &StoragePath, const QString &PositionFile)
    : QDialog(Owner), m_options(Options), m_source(Source), m_category(RightsCategory)
{
    setAttribute(Qt::WA_DeleteOnClose);
    resize(904, 441);
    setMinimumSize(200, 200);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    ToolBar = new QToolBar(this);
    ToolBar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    // Takes the action pointer by reference so that it can fill the member itself. Adding the
    // action to the dialog as well as to the tool bar ties its shortcut to the window, not to a
    // tool bar button. A null key leaves the action without a shortcut.
    auto action = [this](QAction *&a, const char *name, const QString &text, const QString &hint, const char *key) {
        a = new QAction(text, this);
        a->setObjectName(QLatin1String(name));
        a->setToolTip(hint);
        if (key)
            a->setShortcut(QKeySequence(QLatin1String(key)));
        addAction(a);
    };
    action(AkcExit, "AkcExit", QStringLiteral("Zamknij"), QStringLiteral("Zamknij okno"), "Esc");
    action(AkcFirst, "AkcFirst", QStringLiteral("Pierwszy"), QStringLiteral("Pierwszy wiersz"), "Ctrl+1");
    action(AkcPrevious, "AkcPrevious", QStringLiteral("Poprzedni"), QStringLiteral("Poprzedni wiersz"), "Ctrl+2");
    action(AkcNext, "AkcNext", QStringLiteral("Następny"), QStringLiteral("Następny  wiersz"), "Ctrl+3");
    action(AkcLast, "AkcLast", QStringLiteral("Ostatni"), QStringLiteral("Ostatni wiersz"), "Ctrl+4");
    action(AkcReload, "AkcReload", QStringLiteral("Odśwież"), QStringLiteral("Odśwież listę"), "Ctrl+R");
    action(AkcAdd, "AkcAdd", QStringLiteral("Dodaj"), QStringLiteral("Dodaj"), "Ctrl+N");
    action(AkcEdit, "AkcEdit", QStringLiteral("Edytuj"), QStringLiteral("Edytuj"), "Ctrl+E");
    action(AkcDel, "AkcDel", QStringLiteral("Usuń"), QStringLiteral("Usuń"), "Ctrl+D");
    action(AkcFind, "AkcFind", QStringLiteral("Szukaj"), QStringLiteral("Szukaj"), "Ctrl+F");
    action(AkcExport, "AkcExport", QStringLiteral("Eksport"), QStringLiteral("Eksport danych"), "Ctrl+B");
    action(AkcImport, "AkcImport", QStringLiteral("Import"), QStringLiteral("Import danych"), "Ctrl+I");
    action(AkcSend, "actSendProduct2Dade", QStringLiteral("Wyślij do terminala"), QStringLiteral("Wyślij do terminala"),
           nullptr);
    action(actSelect, "actSelect", QStringLiteral("Zaznacz"), QString(), nullptr);
    action(actClearSelected, "actClearSelected", QStringLiteral("Usuń"), QString(), nullptr);
    action(actClearSelectedAll, "actClearSelectedAll", QStringLiteral("Usuń wszystko"), QString(), nullptr);
    AkcFind->setCheckable(true);
    ToolBar->addAction(AkcExit);
    ToolBar->addSeparator();
    for (QAction *a : {AkcFirst, AkcPrevious, AkcNext, AkcLast, AkcReload})
        ToolBar->addAction(a);
    ToolBar->addSeparator();
    for (QAction *a : {AkcAdd, AkcEdit, AkcDel})
        ToolBar->addAction(a);
    ToolBar->addSeparator();
    for (QAction *a : {AkcFind, AkcExport, AkcImport, AkcSend})
        ToolBar->addAction(a);
    layout->addWidget(ToolBar);

    PnlSearch = new QWidget(this);
    auto *search = new QHBoxLayout(PnlSearch);
    auto *lbl = new QLabel(QStringLiteral("Szukaj"), PnlSearch);
    EdtSearch = new QLineEdit(PnlSearch);
    EdtSearch->setObjectName(QStringLiteral("EdtSearch"));
    EdtSearch->setMaxLength(25);
    lbl->setBuddy(EdtSearch);
    search->addWidget(lbl);
    search->addWidget(EdtSearch, 1);
    PnlSearch->hide();
    layout->addWidget(PnlSearch);

    DBGrid = new QTableView(this);
    DBGrid->setObjectName(QStringLiteral("DBGrid"));
    DBGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid->verticalHeader()->setDefaultSectionSize(17);
    DBGrid->verticalHeader()->hide();
    DBGrid->setItemDelegate(new TBoldSelectionDelegate(DBGrid));
    DBGrid->setModel(m_source);
    DBGrid->installEventFilter(this);
    DBGrid->setContextMenuPolicy(Qt::CustomContextMenu);
    DBGrid->horizontalHeader()->setSectionsClickable(true);
    // The ERP column is hidden after ApplyColumnVisibility, so it stays hidden here whatever that
    // call decided. A negative column number means that the source has no such field.
    if (m_source) {
        m_source->ApplyColumnVisibility(DBGrid);
        const int erp = m_source->FieldColumn(QStringLiteral("ID_FROM_ERP"));
        if (erp >= 0)
            DBGrid->setColumnHidden(erp, true);
    }
    SetGridTitlesFromFields(DBGrid);
    layout->addWidget(DBGrid, 1);

    pnlSelected = new QWidget(this);
    pnlSelected->setFixedHeight(59);
    auto *sel = new QHBoxLayout(pnlSelected);
    sel->setContentsMargins(2, 2, 2, 2);
    lvSelected = new QListWidget(pnlSelected);
    lvSelected->setObjectName(QStringLiteral("lvSelected"));
    lvSelected->setFlow(QListView::LeftToRight);
    lvSelected->setWrapping(true);
    lvSelected->setContextMenuPolicy(Qt::CustomContextMenu);
    sel->addWidget(lvSelected);
    pnlSelected->hide();
    layout->addWidget(pnlSelected);

    PnlBottom = new QWidget(this);
    PnlBottom->setFixedHeight(41);
    auto *bottom = new QHBoxLayout(PnlBottom);
    bottom->addStretch(1);
    BtnCancel = new QPushButton(QStringLiteral("Anuluj"), PnlBottom);
    BtnCancel->setObjectName(QStringLiteral("BtnCancel"));
    // Buttons in a QDialog are auto-default unless told otherwise; this keeps Enter from pressing
    // Cancel.
    BtnCancel->setAutoDefault(false);
    BtnOk = new QPushButton(QStringLiteral("Ok"), PnlBottom);
    BtnOk->setObjectName(QStringLiteral("BtnOk"));
    bottom->addWidget(BtnCancel);
    bottom->addWidget(BtnOk);
    PnlBottom->hide();
    layout->addWidget(PnlBottom);

    pmGrid = new QMenu(this);
    pmGrid->addAction(actSelect);

    TimerSearch = new QTimer(this);
    TimerSearch->setSingleShot(true);
    TimerSearch->setInterval(300);
    InstallFocusColoring(this);

    connect(AkcExit, &QAction::triggered, this, &QDialog::reject);
    connect(BtnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(BtnOk, &QPushButton::clicked, this, &TFormDictGrid::AkcOkExecute);
    connect(AkcFirst, &QAction::triggered, this, [this] { Move(0); });
    connect(AkcPrevious, &QAction::triggered, this, [this] { Move(-1); });
    connect(AkcNext, &QAction::triggered, this, [this] { Move(1); });
    connect(AkcLast, &QAction::triggered, this, [this] { Move(2); });
    connect(AkcReload, &QAction::triggered, this, &TFormDictGrid::AkcReloadExecute);
    connect(AkcFind, &QAction::triggered, this, &TFormDictGrid::AkcFindExecute);
    connect(AkcAdd, &QAction::triggered, this, &TFormDictGrid::AkcAddExecute);
    connect(AkcEdit, &QAction::triggered, this, &TFormDictGrid::AkcEditExecute);
    connect(AkcDel, &QAction::triggered, this, &TFormDictGrid::AkcDelExecute);
    connect(AkcExport, &QAction::triggered, this, &TFormDictGrid::AkcExportExecute);
    connect(AkcImport, &QAction::triggered, this, &TFormDictGrid::AkcImportExecute);
    connect(AkcSend, &QAction::triggered, this, &TFormDictGrid::AkcSendExecute);
    connect(actSelect, &QAction::triggered, this, &TFormDictGrid::actSelectExecute);
    // The id is read out as a plain number before the call, because RemoveSelectedItem rebuilds
    // the list and so deletes the item that i points to.
    connect(actClearSelected, &QAction::triggered, this, [this] {
        if (QListWidgetItem *i = lvSelected->currentItem())
            RemoveSelectedItem(i->data(Qt::UserRole).toInt());
    });
    connect(actClearSelectedAll, &QAction::triggered, this, [this] {
        Selection.clear();
        ShowSelectedItems();
    });
    connect(TimerSearch, &QTimer::timeout, this, [this] {
        TimerSearch->stop();
        AkcReloadExecute();
    });
    // Each change restarts the 300 ms wait, so typing "abc" with 100 ms between the letters leads
    // to one search, 300 ms after the "c". SearchText is updated at once and trimmed; Search has
    // no parameter for it, so a member reads it from the field.
    connect(EdtSearch, &QLineEdit::textChanged, this, [this](const QString &t) {
        TimerSearch->stop();
        SearchText = t.trimmed();
        TimerSearch->start();
    });
    EdtSearch->installEventFilter(this);
    // Double-click means OK in the choosing modes and edit in Browse. The right is tested here
    // first, so a user without it gets no access warning from a mere double-click.
    connect(DBGrid, &QTableView::doubleClicked, this, [this] {
        if (Mode != TDictGridMode::Browse)
            AkcOkExecute();
        else if (Rights.CanEdit)
            AkcEditExecute();
    });
    connect(DBGrid, &QWidget::customContextMenuRequested, this, [this](const QPoint &p) {
        if (Mode == TDictGridMode::MultiSelect && CurrentId() > 0)
            pmGrid->popup(DBGrid->viewport()->mapToGlobal(p));
    });
    connect(lvSelected, &QWidget::customContextMenuRequested, this, [this](const QPoint &p) {
        if (!lvSelected->itemAt(p))
            return;
        // The menu is a local object, but the actions belong to the window and outlive it.
        QMenu m;
        m.addAction(actClearSelected);
        m.addAction(actClearSelectedAll);
        m.exec(lvSelected->viewport()->mapToGlobal(p));
    });
    // The clicked section is a logical index, which matches the order of Fields() even after the
    // user has dragged columns around.
    connect(DBGrid->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int column) {
        if (m_source && column >= 0 && column < m_source->Fields().size())
            SortByField(m_source->Fields()[column].Name);
    });
    if (m_source) {
        // AfterScroll covers cursor moves made by code. A model reset also needs syncGrid, since
        // it clears the view's current index and selection.
        connect(m_source->Query(), &TDbDataSet::AfterScroll, this, &TFormDictGrid::syncGrid);
        connect(m_source, &QAbstractItemModel::modelReset, this, &TFormDictGrid::syncGrid);
        connect(m_source, &TDictDataSource::FieldsChanged, this, [this] {
            m_source->ApplyColumnVisibility(DBGrid);
            SetGridTitlesFromFields(DBGrid);
        });
        // This connection must come after setModel, which gives the view a new selection model; a
        // connection made earlier would be left on the old one.
        connect(DBGrid->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex &c) {
            // Carries a row change made in the grid over to the query. SetRecNo counts from 1, so
            // grid row 4 becomes record 5. With m_syncing set, the AfterScroll that follows does
            // not reach setCurrentIndex in syncGrid, whose ClearAndSelect would reduce a multi-row
            // marking to one row. UpdateActions runs in either case.
            if (!m_syncing && c.isValid() && m_source->Query()->Active()) {
                m_syncing = true;
                m_source->Query()->SetRecNo(c.row() + 1);
                m_syncing = false;
            }
            UpdateActions();
        });
    }

    Rights = LoadDictRights(RightsCategory, Options);
    m_storage = new TFormStorage(this);
    m_storage->AppStoragePath = StoragePath + QLatin1Char('\\');
    m_storage->DefaultSection = QStringLiteral("General2");
    m_storage->Placement = TPlacementKind::SizeAndLocation;
    m_columns = std::make_unique<TGridSaveColumnHelper>(DBGrid, m_storage);
    m_storage->SetWindowFileName(PositionFile);
}

// Defined here because the unique_ptr needs the complete TGridSaveColumnHelper type, which the
// header merely declares.
TFormDictGrid::~TFormDictGrid()
{
    // The helper was given DBGrid and m_storage. Both are children of the window, deleted later by
    // the base class destructor, so it goes while they still exist.
    m_columns.reset();
}

// Outside Browse, OK also becomes the default button, so Enter in the search box presses it.
// Extended selection is switched on for MultiSelect and is not switched back by a later call;
// MarkedRows uses it as its test.
void TFormDictGrid::SetMode(TDictGridMode mode)
{
    Mode = mode;
    PnlBottom->setVisible(mode != TDictGridMode::Browse);
    BtnOk->setDefault(mode != TDictGridMode::Browse);
    BtnOk->setAutoDefault(mode != TDictGridMode::Browse);
    if (mode == TDictGridMode::MultiSelect)
        DBGrid->setSelectionMode(QAbstractItemView::ExtendedSelection);
}

TDbQuery *TFormDictGrid::Query() const { return m_source ? m_source->Query() : nullptr; }

// RecNo counts from 1 and grid rows from 0, hence the subtraction: record 1 is row 0. Past the end
// there is no current row, so Eof gives -1 as well.
int TFormDictGrid::CurrentRow() const
{
    TDbQuery *q = Query();
    if (!q || !q->Active() || q->Eof())
        return -1;
    return q->RecNo() - 1;
}

TDbValue TFormDictGrid::RowValue(const QString &Field, int Row) const
{
    // The default -2 asks for the current row. It differs from -1 on purpose: -1 is what
    // CurrentRow returns for "no row", and it must end in a NULL value below instead of being
    // looked up again.
    if (Row == -2)
        Row = CurrentRow();
    TDbQuery *q = Query();
    // A null query gives f = -1, so the test below returns before q is used.
    const int f = q ? q->FieldIndex(Field) : -1;
    if (f < 0 || Row < 0 || Row >= q->RecordCount())
        return TDbValue();
    return q->RowValue(Row, f);
}

QString TFormDictGrid::RowText(const QString &Field, int Row) const
{
    const TDbValue v = RowValue(Field, Row);
    return vykdb::Text(v);
}

// A value that vykdb::Int refuses with EDatabaseError is read as 0. Callers that need a real
// record therefore test for an id above 0.
int TFormDictGrid::RowInt(const QString &Field, int Row) const
{
    const TDbValue v = RowValue(Field, Row);
    try {
        return vykdb::Int(v);
    } catch (const EDatabaseError &) {
        return 0;
    }
}

int TFormDictGrid::CurrentId() const { return RowInt(QStringLiteral("ID")); }

// Returns rows when at least two are marked; a single marked row gives an empty list, the same as
// none. Ranges 4 to 5 and then 1 give 4, 5, 1, and a row covered twice is listed once.
QList<int> TFormDictGrid::MarkedRows() const
{
    QList<int> rows;
    if (DBGrid->selectionMode() != QAbstractItemView::ExtendedSelection)
        return rows;
    // The selection model keeps the ranges in the order they were marked.
    for (const QItemSelectionRange &r : DBGrid->selectionModel()->selection())
        for (int i = r.top(); i <= r.bottom(); ++i)
            if (!rows.contains(i))
                rows << i;
    return rows.size() > 1 ? rows : QList<int>();
}

// Copies the query's position to the grid. A closed query or one at Eof leaves the grid's current
// row as it was. The flag keeps the currentRowChanged handler from writing the same position back
// to the query.
void TFormDictGrid::syncGrid()
{
    if (m_syncing || !m_source)
        return;
    TDbQuery *q = m_source->Query();
    if (!q->Active() || q->Eof())
        return;
    m_syncing = true;
    const QModelIndex idx = m_source->index(q->RecNo() - 1, 0);
    DBGrid->selectionModel()->setCurrentIndex(idx, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    m_syncing = false;
}

// How serves as a code for 0 and 2 and as the step itself for -1 and 1. A database error ends the
// move quietly; the grid and the actions are still brought in line with wherever the cursor
// stands.
void TFormDictGrid::Move(int How)
{
    TDbQuery *q = Query();
    if (!q || !q->Active())
        return;
    try {
        if (How == 0) {
            q->First();
        } else if (How == 2) {
            // All rows are fetched first because the number of the last record is taken from
            // RecordCount.
            q->FetchAll();
            q->SetRecNo(q->RecordCount());
        } else {
            // The lower limit holds Previous on the first record: RecNo 1 with step -1 gives 0,
            // raised to 1. If Next runs into Eof, the block below returns to the last record, so
            // with 10 records a step from 10 ends on 10 again.
            q->SetRecNo(qMax(1, q->RecNo() + How));
            if (q->Eof() && q->RecordCount() > 0) {
                q->FetchAll();
                q->SetRecNo(q->RecordCount());
            }
        }
    } catch (const EDatabaseError &) {
    }
    syncGrid();
    UpdateActions();
}

void TFormDictGrid::LocateId(int Id)
{
    if (Query() && Id > 0)
        ::LocateId(Query(), Id);
    syncGrid();
}

// Adding and importing depend on the rights alone, so an empty list can still be filled. The
// member's own states come after the common ones, which lets an override change them. Call this
// after anything that changes the row, the rows or the rights.
void TFormDictGrid::UpdateActions()
{
    TDbQuery *q = Query();
    const bool empty = !q || !q->Active() || q->IsEmpty();
    AkcAdd->setEnabled(Rights.CanAdd);
    for (QAction *a : {AkcFirst, AkcLast, AkcNext, AkcPrevious, AkcExport})
        a->setEnabled(!empty);
    AkcEdit->setEnabled(!empty && Rights.CanEdit);
    AkcDel->setEnabled(!empty && Rights.CanDelete);
    AkcImport->setEnabled(Rights.CanImport);
    UpdateMemberActions(empty);
    showJoinedActions();
}

void TFormDictGrid::showJoinedActions()
{
    // The import and the sending to the terminals belong to later subsystems: a list
    // offers them only when the station has them.
    AkcImport->setVisible(bool(DictWindowHooks().ImportDictionary));
    AkcSend->setVisible(WindowRegistry().IsRegistered(QStringLiteral("SendListToTerminal")));
}

void TFormDictGrid::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    // The rest belongs to the first display; hiding and showing the window again neither searches
    // nor resizes.
    if (m_shown)
        return;
    m_shown = true;
    setWindowTitle(FormatText(strtxtTable, {ListName()}));
    if (m_options && m_options->UpperLtr)
        MakeUpperCaseInput(EdtSearch);
    // First search, placed on m_startId, which a member must have set before the window is shown.
    // A database error is caught so that it does not pass through Qt's event handling; the window
    // then opens without a result.
    try {
        Search(QString(), m_startId);
    } catch (const EDatabaseError &) {
    }
    if (m_source) {
        // Applied again now that the first search has run, with the ERP column again hidden last.
        m_source->ApplyColumnVisibility(DBGrid);
        const int erp = m_source->FieldColumn(QStringLiteral("ID_FROM_ERP"));
        if (erp >= 0)
            DBGrid->setColumnHidden(erp, true);
    }
    syncGrid();
    UpdateActions();
    AkcSend->setEnabled(true);
    showJoinedActions();
    // The window opens at least as wide as its tool bar (the widest, a dictionary's with
    // its notes and waste import, fits the station's 1280 pixel screen): no action of
    // it hides behind the bar's extension button.
    const int need = ToolBar->sizeHint().width();
    // A window 904 wide with a bar that needs 1000 grows to 1000 and keeps its height; a wider
    // window is left alone.
    if (width() < need)
        resize(need, height());
    if (!AkcFind->isChecked()) {
        // setChecked does not emit triggered, so the handler is called by hand to show the search
        // panel and focus its box.
        AkcFind->setChecked(true);
        AkcFindExecute();
    }
}

// Accept and reject both pass through here. The timer is stopped first so that a search still
// waiting for its 300 ms cannot run after CloseList.
void TFormDictGrid::done(int r)
{
    TimerSearch->stop();
    CloseList();
    QDialog::done(r);
}

// Shared by the Refresh action, the search timer, and a successful delete or import. BeforeRefresh
// must come before Search so that the member can adjust its filter first. The empty order and id 0
// ask for no particular sorting or position.
void TFormDictGrid::AkcReloadExecute()
{
    BeforeRefresh();
    try {
        Search(QString(), 0);
    } catch (const EDatabaseError &) {
    }
    syncGrid();
    UpdateActions();
}

void TFormDictGrid::SortByField(const QString &Field)
{
    TDbQuery *q = Query();
    if (!q)
        return;
    // One number is kept per field for the life of the window, starting at 0 on the first click.
    // The reference points into the hash, so m_sortTags must not be changed while tag is in use.
    int &tag = m_sortTags[Field];
    const QString clause = TModuleCustomer::GetOrderByClause(q, Field, tag);
    // An empty clause means there is no ordering for this field; the list stays as it is.
    if (clause.isEmpty())
        return;
    try {
        Search(clause, 0);
    } catch (const EDatabaseError &) {
    }
    syncGrid();
    UpdateActions();
}

void TFormDictGrid::AkcFindExecute()
{
    PnlSearch->setVisible(AkcFind->isChecked());
    if (AkcFind->isChecked())
        SafeSetFocus(EdtSearch);
    else
        EdtSearch->clear();
}

void TFormDictGrid::AkcAddExecute()
{
    if (!Rights.CanAdd) {
        ShowWarning(strtxtAccessError01, DictMessageCaption());
        return;
    }
    AddRecord();
    UpdateActions();
}

void TFormDictGrid::AkcEditExecute()
{
    if (!Rights.CanEdit) {
        ShowWarning(strtxtAccessError01, DictMessageCaption());
        return;
    }
    const int id = CurrentId();
    if (id <= 0)
        return;
    // The record with id 1 is refused here and in AkcDelExecute, whatever the rights; ids of 0 or
    // less mean no record and are ignored without a message.
    if (id == 1) {
        ShowWarning(strtxtNoEdit_, DictMessageCaption());
        return;
    }
    EditRecord(id);
    UpdateActions();
}

void TFormDictGrid::AkcDelExecute()
{
    if (!Rights.CanDelete) {
        ShowWarning(strtxtAccessError01, DictMessageCaption());
        return;
    }
    const int id = CurrentId();
    if (id <= 0)
        return;
    if (id == 1) {
        ShowWarning(strtxtNoDelete, DictMessageCaption());
        return;
    }
    // False from DeleteRecord means that no refresh is wanted, so the list and its position are
    // kept.
    if (DeleteRecord(id))
        AkcReloadExecute();
    UpdateActions();
}

void TFormDictGrid::AkcExportExecute()
{
    if (!m_source)
        return;
    // The grid is not redrawn while the wizard reads the rows.
    DBGrid->setUpdatesEnabled(false);
    ExecuteExportWizard(this, m_source);
    DBGrid->setUpdatesEnabled(true);
}

void TFormDictGrid::AkcImportExecute()
{
    if (!Rights.CanImport)
        return;
    if (!DictWindowHooks().ImportDictionary)
        return; // not offered (showJoinedActions)
    TDictImportRequest request;
    request.TargetKind = ImportTargetKind();
    request.TableName = ListName();
    // The grid's visible columns in the order the operator sees them.
    const QHeaderView *header = DBGrid->horizontalHeader();
    // Walks the columns from left to right as displayed. If the user dragged logical column 2 to
    // the front, logicalIndex(0) is 2 and that column is sent first. Each entry pairs the
    // displayed title with the field name; columns without a matching field are skipped.
    for (int visual = 0; visual < header->count(); ++visual) {
        const int column = header->logicalIndex(visual);
        if (header->isSectionHidden(column) || !m_source || column >= m_source->Fields().size())
            continue;
        request.Columns.append({DBGrid->model()->headerData(column, Qt::Horizontal).toString(),
                                m_source->Fields()[column].Name});
    }
    if (DictWindowHooks().ImportDictionary(this, request))
        AkcReloadExecute();
}

void TFormDictGrid::AkcSendExecute()
{
    OpenOtherWindow(QStringLiteral("SendListToTerminal"), AkcSend->text(), this);
}

void TFormDictGrid::AkcOkExecute()
{
    if (Mode == TDictGridMode::Browse)
        return;
    // No current record is demanded here, since the marked items may be the choice. AcceptRow can
    // thus receive -1 in this mode, and its false brings up the warning. In the other modes the id
    // is checked first, and false just keeps the window open.
    if (Mode == TDictGridMode::MultiSelect) {
        if (AcceptRow(CurrentRow()))
            accept();
        else
            ShowWarning(NothingChosenText(), DictMessageCaption());
        return;
    }
    if (CurrentId() <= 0) {
        ShowWarning(NothingChosenText(), DictMessageCaption());
        return;
    }
    if (AcceptRow(CurrentRow()))
        accept();
}

void TFormDictGrid::actSelectExecute()
{
    if (Mode != TDictGridMode::MultiSelect || CurrentId() <= 0)
        return;
    AddSelectedItem(ItemOfRow(CurrentRow()));
}

// An id is kept once: marking 7, 3, 7 leaves 7, 3. RemoveSelectedItem relies on this when it stops
// at the first match.
void TFormDictGrid::AddSelectedItem(const TSimpleItem &Item)
{
    for (const TSimpleItem &i : Selection)
        if (i.Id == Item.Id)
            return;
    Selection << Item;
    ShowSelectedItems();
}

void TFormDictGrid::RemoveSelectedItem(int Id)
{
    for (int i = 0; i < Selection.size(); ++i)
        if (Selection[i].Id == Id) {
            Selection.removeAt(i);
            break;
        }
    ShowSelectedItems();
}

// Selection is the master copy and the panel is rebuilt from it, so call this after changing the
// list directly. The id stored under UserRole is what the remove action reads back. The panel
// hides itself when nothing is marked.
void TFormDictGrid::ShowSelectedItems()
{
    lvSelected->clear();
    for (const TSimpleItem &i : Selection) {
        auto *it = new QListWidgetItem(i.Name, lvSelected);
        it->setData(Qt::UserRole, i.Id);
    }
    pnlSelected->setVisible(!Selection.isEmpty());
}

bool TFormDictGrid::eventFilter(QObject *o, QEvent *e)
{
    if (e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(e)->key();
        // Up and Down in the search box move focus to the grid and step one record, so the user
        // can go from typing to choosing without the mouse. The key is consumed even when the
        // query is closed.
        if (o == EdtSearch && (key == Qt::Key_Down || key == Qt::Key_Up)) {
            if (Query() && Query()->Active()) {
                SafeSetFocus(DBGrid);
                Move(key == Qt::Key_Down ? 1 : -1);
            }
            return true;
        }
        // Enter in the grid is consumed in every mode, so the dialog does not also react to it; in
        // Browse, where the OK panel is hidden, it does nothing.
        if (o == DBGrid && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
            if (PnlBottom->isVisible())
                AkcOkExecute();
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}
