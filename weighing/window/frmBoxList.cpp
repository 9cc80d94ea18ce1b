/*
 * Edits packaging in two settings that share AddBoxPieces and the PackagingDictionary() function
 * table. In weighing mode TFormBoxList works on a copy of the part's lines: an action first reads
 * the typed counts back from the grid, then changes the copy, then rebuilds the grid, and OK alone
 * copies the result into the part. In dictionary mode the grid is refilled by search(), after
 * which AkcReloadUpdate() sets the actions from the rows, the user's rights and the functions
 * present. TFramePackage shows a part's lines and mass totals and adds to the bound part directly,
 * without a working copy.
 */
#include "weighing/window/frmBoxList.h"

#include <QAction>
#include <QApplication>
#include <QFont>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

#include "core/modUser.h"
#include "core/vykResources.h"
#include "core/vykUtils.h"
#include "core/widgets/frmAccessRights.h"
#include "core/widgets/frmWizard.h"
#include "core/widgets/vykUtilsWidgets.h"
#include "shell/vykWeightClasses.h"
#include "weighing/frames/frameExt.h"
#include "weighing/record/modDoubleWeight.h"
#include "weighing/sidewin/SideCommon.h"
#include "weighing/window/frmBoxAmount.h"
#include "weighing/window/frmContainer.h"

namespace {

// Cells cannot be edited and one whole row is selected at a time. Counts that can be changed are
// therefore separate spin boxes laid over the cells, see showLines.
QTableWidget *makeGrid(QWidget *parent, const QString &name, const QStringList &columns)
{
    auto *g = new QTableWidget(0, int(columns.size()), parent);
    g->setObjectName(name);
    g->setHorizontalHeaderLabels(columns);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->verticalHeader()->hide();
    g->horizontalHeader()->setStretchLastSection(true);
    return g;
}

// The grid takes ownership of the new item and deletes the one it replaces.
void setCell(QTableWidget *g, int row, int column, const QString &text)
{
    g->setItem(row, column, new QTableWidgetItem(text));
}

// A new last row of a lines grid with the line's code and name; its row.
int addLineRow(QTableWidget *g, const TBoxItem &line)
{
    const int r = g->rowCount();
    g->insertRow(r);
    setCell(g, r, 0, line.Code);
    setCell(g, r, 1, line.Name);
    return r;
}

QString massText(TWeightOpt *options, const TDecimal &kg)
{
    return options ? options->FormatMassWithUnit(-1, kg) : kg.Format(0);
}

// The containers' access-right category of the packaging windows: service and
// administrator users hold every right.
bool boxRight(int RightType)
{
    const TUser &u = CurrentUserOrDefault();
    if (u.Level < 2)
        return true;
    // The rights are loaded anew on each call, so callers that need them repeatedly keep the
    // answer, as buildDictionary does in CanAdd, CanEdit and CanDelete.
    TUserAccessRight r;
    r.UserId = u.Id;
    r.Load(nullptr);
    return r.HasRight(13, RightType);
}

bool serviceOrAdministrator() { return CurrentUserOrDefault().Level < 2; }

// These values go to HasRight as they are; renumbering them would ask for a different right.
constexpr int RightAdd = 1;
constexpr int RightEdit = 2;
constexpr int RightDelete = 3;

} // namespace

// One instance for the whole program, made on the first call. Its functions start out empty, and
// calling an empty std::function throws, so test the function or Ready() before use.
TPackagingDictionary &PackagingDictionary()
{
    static TPackagingDictionary dictionary;
    return dictionary;
}

bool AddBoxPieces(TBoxOper &Boxes, const TBoxItem &Chosen, int Taken, int Returned)
{
    // A kind without an id cannot be matched to a line, and at least one side must bring pieces.
    // Counts of 0 and 0 end here, before the dictionary is asked.
    if (Chosen.BoxId <= 0 || (Taken <= 0 && Returned <= 0))
        return false;
    // Get writes into this copy, so the caller's kind stays unchanged. Without a Get function the
    // kind is used just as it was passed.
    TBoxItem Kind = Chosen;
    if (PackagingDictionary().Get && !PackagingDictionary().Get(Chosen.BoxId, Kind))
        return false;
    // Pieces are merged into the first live line of the kind: 3 taken plus a call with 2 and 0
    // gives 5 taken. Lines marked Deleted are passed over and not revived, so such a kind gets a
    // new line.
    for (TBoxItem &b : Boxes.Lines) {
        if (b.Deleted || b.BoxId != Kind.BoxId)
            continue;
        // Code and name are refreshed, but the line keeps its own UnitMass, which the mass totals
        // go on using.
        b.Code = Kind.Code;
        b.Name = Kind.Name;
        // A negative count is treated as 0, so -1 taken with 2 returned adds just the 2 returned.
        b.Taken += std::max(Taken, 0);
        b.Returned += std::max(Returned, 0);
        return true;
    }
    // The chosen item may itself be an existing line with an id and counts, as when TFormBoxAmount
    // passes its own. Those are reset here so that the new line starts with the given pieces only.
    TBoxItem line = Kind;
    line.Id = 0;
    line.Deleted = false;
    line.Taken = std::max(Taken, 0);
    line.Returned = std::max(Returned, 0);
    Boxes.Lines.push_back(line);
    return true;
}

TDecimal BoxesTakenMass(const TBoxOper &Boxes)
{
    TDecimal m;
    for (const TBoxItem &b : Boxes.Lines)
        if (!b.Deleted)
            m += b.UnitMass * b.Taken;
    return m;
}

// The same sum over the returned pieces. The two totals stay independent; neither is subtracted
// from the other.
TDecimal BoxesReturnedMass(const TBoxOper &Boxes)
{
    TDecimal m;
    for (const TBoxItem &b : Boxes.Lines)
        if (!b.Deleted)
            m += b.UnitMass * b.Returned;
    return m;
}

// Only the widgets of the chosen mode are created and those of the other mode stay null. Methods
// that can run in both modes have to check for that, as CurrentKindId and AkcReloadUpdate do.
TFormBoxList::TFormBoxList(QWidget *Owner, TMode Mode, bool ContainerWording, TBoxOper *Boxes, TWeightOpt *Options,
                           TModuleDoubleWeight *Module)
    : QDialog(Owner), m_mode(Mode), m_containers(ContainerWording), m_options(Options), m_target(Boxes)
{
    setObjectName(QStringLiteral("FormBoxList"));
    if (Mode == ModeDictionary) {
        setWindowTitle(ContainerWording ? strtxt_00003 : strtxtWpackBoxesCaption);
        buildDictionary();
        return;
    }
    setWindowTitle(ContainerWording ? strtxtWpackContainersCaption : strtxtWpackBoxesCaption);
    // The window edits this copy; m_target is not written before AkcOkExecute, which is what makes
    // Cancel free of effects.
    if (m_target)
        m_lines.Assign(*m_target);
    // Has to come before buildWeighing, which fills the left grid from m_kinds. Without a module
    // the list of kinds stays empty.
    if (Module)
        m_kinds = Module->LoadPackagingKinds();
    buildWeighing();
}

// The private constructor is reached only through this and CreateForWeighing, so a mode always
// comes with its matching arguments. Here there is no part and no module.
TFormBoxList *TFormBoxList::Create(QWidget *Owner, bool ContainerWording, TWeightOpt *Options)
{
    return new TFormBoxList(Owner, ModeDictionary, ContainerWording, nullptr, Options, nullptr);
}

TFormBoxList *TFormBoxList::CreateForWeighing(QWidget *Owner, bool ContainerWording, TBoxOper *Boxes,
                                              TWeightOpt *Options, TModuleDoubleWeight *Module)
{
    return new TFormBoxList(Owner, ModeWeighing, ContainerWording, Boxes, Options, Module);
}

void TFormBoxList::buildDictionary()
{
    // Read once at opening; a right changed while the window is open does not take effect in it.
    CanAdd = boxRight(RightAdd);
    CanEdit = boxRight(RightEdit);
    CanDelete = boxRight(RightDelete);
    auto *lay = new QVBoxLayout(this);
    auto *bar = new QToolBar(this);
    bar->setObjectName(QStringLiteral("ToolBar"));
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    lay->addWidget(bar);
    // Makes one action, puts it in the tool bar and also on the dialog, where its window-wide
    // shortcut works from the grid and the search field alike. The handler is copied into the
    // connection because it runs long after this function has returned.
    auto act = [&](QAction *&a, const char *name, const QString &caption, const QKeySequence &keys,
                   std::function<void()> run) {
        a = new QAction(caption, this);
        a->setObjectName(QLatin1String(name));
        a->setShortcut(keys);
        a->setShortcutContext(Qt::WindowShortcut);
        addAction(a);
        bar->addAction(a);
        connect(a, &QAction::triggered, this, [run] { run(); });
    };
    // DBGrid is still null when this is defined and is read only when an action runs. The target
    // is clamped: on the last of 5 rows "next" asks for row 5 and stays on row 4, and with no
    // current row "previous" lands on row 0.
    auto move = [this](int to) {
        const int rows = DBGrid->rowCount();
        if (rows <= 0)
            return;
        DBGrid->selectRow(std::clamp(to, 0, rows - 1));
    };
    act(AkcExit, "AkcExit", QStringLiteral("Zamknij"), QKeySequence(Qt::Key_Escape), [this] { reject(); });
    act(AkcFirst, "AkcFirst", QStringLiteral("|<"), QKeySequence(Qt::CTRL | Qt::Key_1), [move] { move(0); });
    act(AkcPrevious, "AkcPrevious", QStringLiteral("<"), QKeySequence(Qt::CTRL | Qt::Key_2),
        [this, move] { move(DBGrid->currentRow() - 1); });
    act(AkcNext, "AkcNext", QStringLiteral(">"), QKeySequence(Qt::CTRL | Qt::Key_3),
        [this, move] { move(DBGrid->currentRow() + 1); });
    act(AkcLast, "AkcLast", QStringLiteral(">|"), QKeySequence(Qt::CTRL | Qt::Key_4),
        [this, move] { move(DBGrid->rowCount() - 1); });
    act(AkcReload, "AkcReload", QStringLiteral("Odśwież"), QKeySequence(Qt::CTRL | Qt::Key_R),
        [this] { AkcReloadExecute(); });
    act(AkcAdd, "AkcAdd", QStringLiteral("Dodaj"), QKeySequence(Qt::CTRL | Qt::Key_N), [this] { AkcAddExecute(); });
    act(AkcDel, "AkcDel", QStringLiteral("Usuń"), QKeySequence(Qt::CTRL | Qt::Key_D), [this] { AkcDelExecute(); });
    act(AkcEdit, "AkcEdit", QStringLiteral("Edytuj"), QKeySequence(Qt::CTRL | Qt::Key_E),
        [this] { AkcEditExecute(); });
    act(AkcFind, "AkcFind", QStringLiteral("Szukaj"), QKeySequence(Qt::CTRL | Qt::Key_F),
        [this] { AkcFindExecute(); });
    act(AkcExport, "AkcExport", QStringLiteral("Eksport"), QKeySequence(Qt::CTRL | Qt::Key_B),
        [this] { AkcExportExecute(); });
    if (m_containers) {
        AkcAdd->setToolTip(strtxt_00006);
        AkcDel->setToolTip(strtxt_00007);
        AkcEdit->setToolTip(strtxt_00008);
    }

    PnlSearch = new QWidget(this);
    PnlSearch->setObjectName(QStringLiteral("PnlSearch"));
    auto *row = new QHBoxLayout(PnlSearch);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(new QLabel(QStringLiteral("Szukaj"), PnlSearch));
    EdtSearch = new QLineEdit(PnlSearch);
    EdtSearch->setObjectName(QStringLiteral("EdtSearch"));
    // Lets eventFilter turn the arrow keys into row moves while the operator keeps typing.
    EdtSearch->installEventFilter(this);
    row->addWidget(EdtSearch, 1);
    PnlSearch->hide();
    lay->addWidget(PnlSearch);

    DBGrid = makeGrid(this, QStringLiteral("DBGrid"),
                      {QStringLiteral("Kod"), QStringLiteral("Nazwa"), QStringLiteral("Masa"),
                       QStringLiteral("Data ważenia")});
    DBGrid->setColumnWidth(0, 100);
    DBGrid->setColumnWidth(1, 300);
    DBGrid->setColumnWidth(3, 160);
    lay->addWidget(DBGrid, 1);
    // A double click does not go through the action's enabled state, so AkcEditExecute checks it
    // itself.
    connect(DBGrid, &QTableWidget::cellDoubleClicked, this, [this] { AkcEditExecute(); });

    // Every change of the text restarts this single-shot timer, so the dictionary is searched
    // once, 300 ms after the last keystroke, and not for each letter.
    TimerSearch = new QTimer(this);
    TimerSearch->setObjectName(QStringLiteral("TimerSearch"));
    TimerSearch->setInterval(300);
    TimerSearch->setSingleShot(true);
    connect(TimerSearch, &QTimer::timeout, this, [this] {
        search();
        AkcReloadUpdate();
    });
    connect(EdtSearch, &QLineEdit::textChanged, this, [this](const QString &t) {
        // The text is taken over at once although the search waits, so a reload started in between
        // already uses it.
        m_searchText = t.trimmed();
        TimerSearch->start();
    });
    InstallFocusColoring(this);
    resize(720, 460);

    // The order matters: AkcReloadUpdate reads the row count that search() leaves, and the enabled
    // state of AkcFind tested next comes from AkcReloadUpdate. The search bar thus opens at the
    // start only when there are rows to search.
    search();
    AkcReloadUpdate();
    if (AkcFind->isEnabled())
        AkcFindExecute();
}

void TFormBoxList::buildWeighing()
{
    auto *lay = new QVBoxLayout(this);
    auto *grids = new QHBoxLayout;
    lay->addLayout(grids);
    GridBoxes = makeGrid(this, QStringLiteral("GridBoxes"), {QStringLiteral("Kod"), QStringLiteral("Nazwa")});
    // Columns 2 and 3, taken and returned, are addressed by number in showLines and readCounts;
    // keep all three in step.
    GridLines = makeGrid(this, QStringLiteral("GridLines"),
                         {QStringLiteral("Kod"), QStringLiteral("Nazwa"), strtxtWpackBoxTaken, strtxtWpackBoxReturned});
    grids->addWidget(GridBoxes, 1);
    grids->addWidget(GridLines, 2);
    // Row i shows m_kinds[i], and AddKind and ChooseAmounts turn a row straight back into that
    // index. Sorting this grid would make them pick the wrong kind.
    GridBoxes->setRowCount(int(m_kinds.size()));
    for (int i = 0; i < int(m_kinds.size()); ++i) {
        setCell(GridBoxes, i, 0, m_kinds[size_t(i)].Code);
        setCell(GridBoxes, i, 1, m_kinds[size_t(i)].Name);
    }
    // With a row selected from the start, Enter and the add buttons have a kind to work on;
    // ChooseAmounts does nothing without one.
    if (!m_kinds.empty())
        GridBoxes->selectRow(0);

    auto button = [this](QPushButton *&b, const char *name, const QString &caption, const QKeySequence &keys) {
        b = new QPushButton(caption, this);
        b->setObjectName(QLatin1String(name));
        if (!keys.isEmpty())
            b->setShortcut(keys);
    };
    button(BtnAdd, "BtnAdd", QStringLiteral("Dodaj (F1)"), QKeySequence(Qt::Key_F1));
    button(BtnAddReturn, "BtnAddReturn", QStringLiteral("Zwrot (F6)"), QKeySequence(Qt::Key_F6));
    button(BtnPiecesTaken, "BtnPiecesTaken", QStringLiteral("Liczba sztuk pobranych (F3)"), QKeySequence(Qt::Key_F3));
    button(BtnPiecesReturned, "BtnPiecesReturned", QStringLiteral("Liczba sztuk zwróconych (F5)"),
           QKeySequence(Qt::Key_F5));
    button(BtnDelete, "BtnDelete", QStringLiteral("Usuń (F2)"), QKeySequence(Qt::Key_F2));
    button(BtnOk, "BtnOk", QStringLiteral("OK"), {});
    button(BtnCancel, "BtnCancel", QStringLiteral("Anuluj"), {});
    auto *row = new QHBoxLayout;
    for (QPushButton *b : {BtnAdd, BtnAddReturn, BtnPiecesTaken, BtnPiecesReturned, BtnDelete})
        row->addWidget(b);
    row->addStretch(1);
    row->addWidget(BtnOk);
    row->addWidget(BtnCancel);
    lay->addLayout(row);

    connect(GridBoxes, &QTableWidget::cellDoubleClicked, this, [this](int r, int) { AddKind(r); });
    // Enter asks the pieces (a double click, which also activates the row, adds one).
    GridBoxes->installEventFilter(this);
    connect(BtnAdd, &QPushButton::clicked, this, [this] { ChooseAmounts(1); });
    connect(BtnAddReturn, &QPushButton::clicked, this, [this] { ChooseAmounts(2); });
    connect(BtnPiecesTaken, &QPushButton::clicked, this, [this] { EditPieces(false); });
    connect(BtnPiecesReturned, &QPushButton::clicked, this, [this] { EditPieces(true); });
    connect(BtnDelete, &QPushButton::clicked, this, [this] { DeleteSelectedLine(); });
    connect(BtnOk, &QPushButton::clicked, this, [this] { AkcOkExecute(); });
    connect(BtnCancel, &QPushButton::clicked, this, &QDialog::reject);
    showLines();
    resize(820, 380);
}

// Refills the dictionary grid for m_searchText and keeps the current kind selected if it is still
// found. It does not update the actions, so callers follow it with AkcReloadUpdate.
void TFormBoxList::search()
{
    // Must be read before the rows are removed, as the current row goes with them.
    const int keep = CurrentKindId();
    std::vector<TPackagingKindRow> rows;
    if (PackagingDictionary().Search)
        rows = PackagingDictionary().Search(m_searchText);
    DBGrid->setRowCount(0);
    DBGrid->setRowCount(int(rows.size()));
    // The first row is the fallback. With kind 7 current, results 3, 7, 9 select row 1, while
    // results 3, 9 select row 0.
    int current = rows.empty() ? -1 : 0;
    for (int i = 0; i < int(rows.size()); ++i) {
        const TPackagingKindRow &k = rows[size_t(i)];
        auto *code = new QTableWidgetItem(k.Code);
        // The first cell carries the kind's id for CurrentKindId and the exact mass for
        // AkcEditExecute, because the mass column holds only formatted text.
        code->setData(Qt::UserRole, k.Id);
        code->setData(Qt::UserRole + 1, k.Mass.ToString()); // exact, for the editor
        DBGrid->setItem(i, 0, code);
        setCell(DBGrid, i, 1, k.Name);
        auto *mass = new QTableWidgetItem(k.Mass.Format(2));
        mass->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        DBGrid->setItem(i, 2, mass);
        setCell(DBGrid, i, 3, k.LastWeighing.isNull() ? QString()
                                                      : k.LastWeighing.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")));
        if (k.Id == keep)
            current = i;
    }
    if (current >= 0)
        DBGrid->selectRow(current);
}

// The id is a safe key where the row number is not, since a search can move a kind to another row.
// It is also 0 in weighing mode, which has no dictionary grid.
int TFormBoxList::CurrentKindId() const
{
    if (!DBGrid)
        return 0;
    const int r = DBGrid->currentRow();
    const QTableWidgetItem *i = r >= 0 ? DBGrid->item(r, 0) : nullptr;
    return i ? i->data(Qt::UserRole).toInt() : 0;
}

void TFormBoxList::AkcReloadExecute()
{
    search();
    AkcReloadUpdate();
}

// Toggles the search bar. A child of a dialog not yet shown reports itself as not visible, so the
// call at the end of buildDictionary opens the bar.
void TFormBoxList::AkcFindExecute()
{
    const bool open = !PnlSearch->isVisible();
    PnlSearch->setVisible(open);
    if (open) {
        SafeSetFocus(EdtSearch);
    } else if (!EdtSearch->text().isEmpty()) {
        // Clearing fires textChanged, which empties m_searchText and starts the timer. The timer
        // is then stopped because the full list is loaded right away, and a second search would
        // only repeat it.
        EdtSearch->clear();
        TimerSearch->stop();
        AkcReloadExecute();
    }
}

void TFormBoxList::AkcAddExecute()
{
    if (!AkcAdd->isEnabled())
        return;
    TFormBoxEdit *f = TFormBoxEdit::CreateNew(this, m_containers, m_options);
    const bool ok = f->exec() == QDialog::Accepted;
    // Taken before the editor is deleted; the id is what finds the new row after the search.
    const int id = f->Result().BoxId;
    delete f;
    if (!ok)
        return;
    search();
    // search() selects the previously current kind, so the new one is selected here. If the search
    // text does not match the new kind, no row has its id and the selection stays.
    for (int r = 0; r < DBGrid->rowCount(); ++r)
        if (DBGrid->item(r, 0) && DBGrid->item(r, 0)->data(Qt::UserRole).toInt() == id)
            DBGrid->selectRow(r);
    AkcReloadUpdate();
}

void TFormBoxList::AkcEditExecute()
{
    const int id = CurrentKindId();
    // Reached from the double click as well as from the action, so both the selection and the
    // enabled state, which includes the right to edit, are checked here.
    if (id <= 0 || !AkcEdit->isEnabled())
        return;
    const int r = DBGrid->currentRow();
    // The editor gets the kind as the grid shows it, except for the mass, which comes from the
    // exact text stored with the first cell. Parsing the formatted column instead could change the
    // mass on saving.
    TBoxItem item;
    item.BoxId = id;
    item.Code = DBGrid->item(r, 0)->text();
    item.Name = DBGrid->item(r, 1) ? DBGrid->item(r, 1)->text() : QString();
    item.UnitMass = TDecimal::FromString(DBGrid->item(r, 0)->data(Qt::UserRole + 1).toString());
    TFormBoxEdit *f = TFormBoxEdit::CreateEdit(this, m_containers, m_options, item);
    const bool ok = f->exec() == QDialog::Accepted;
    delete f;
    if (ok)
        AkcReloadExecute();
}

void TFormBoxList::AkcDelExecute()
{
    const int id = CurrentKindId();
    if (id <= 0 || !AkcDel->isEnabled())
        return;
    const int r = DBGrid->currentRow();
    // Kept in a local because the messages below need the name after the grid has been reloaded
    // without the row.
    const QString name = DBGrid->item(r, 1) ? DBGrid->item(r, 1)->text() : QString();
    if (!sidewin::Ask(FormatText(m_containers ? strtxtDelFromCoint : strtxtDelFromBox, {name})))
        return;
    QString error;
    // An enabled AkcDel implies that Ready() held at the last update, so the Delete function is
    // there to be called.
    switch (PackagingDictionary().Delete(id, error)) {
    case TPackagingDeletion::Deleted:
        // The list is reloaded before the message, so the operator sees it already without the
        // kind. A refused or failed deletion leaves the rows as they are.
        AkcReloadExecute();
        ShowInfo(FormatText(m_containers ? strtxtDelBoxOkCoint : strtxtDelBoxOk, {name}),
                 QApplication::applicationName());
        break;
    case TPackagingDeletion::Refused:
        sidewin::Warn(FormatText(strtxtBoxDelRefused, {name}));
        break;
    case TPackagingDeletion::Failed:
        sidewin::Warn(FormatText(strtxtBoxDelFailed, {name, error}));
        break;
    }
    AkcReloadUpdate();
}

void TFormBoxList::AkcExportExecute()
{
    if (!AkcExport->isEnabled())
        return;
    // The wizard works on the grid's own model, that is on the rows the current search shows, and
    // the grid is disabled until the wizard is gone.
    DBGrid->setEnabled(false);
    auto *wizard = new TFormWizard(this, DBGrid->model());
    wizard->exec();
    delete wizard;
    DBGrid->setEnabled(true);
}

// Run this after any change of the rows or of the search text. An action is hidden when the
// dictionary functions are missing, but merely disabled when the user lacks the right or there are
// no rows.
void TFormBoxList::AkcReloadUpdate()
{
    // The actions and the dictionary grid do not exist in weighing mode.
    if (m_mode != ModeDictionary)
        return;
    const bool ready = PackagingDictionary().Ready();
    AkcAdd->setEnabled(ready && CanAdd);
    AkcAdd->setVisible(ready);
    const bool rows = DBGrid->rowCount() > 0;
    // First everything follows the rows, then the lines below give Find and Reload back. With a
    // text that matches nothing the move actions are off, but the operator can still change or
    // close the search.
    for (QAction *a : {AkcFirst, AkcPrevious, AkcNext, AkcLast, AkcReload, AkcFind})
        a->setEnabled(rows);
    // The search stays at hand while it holds text that finds nothing.
    if (!rows && !m_searchText.isEmpty())
        AkcFind->setEnabled(true);
    AkcReload->setEnabled(rows || !m_searchText.isEmpty());
    AkcDel->setEnabled(ready && rows && CanDelete);
    AkcEdit->setEnabled(ready && rows && CanEdit);
    AkcDel->setVisible(ready);
    AkcEdit->setVisible(ready);
    // Exporting has no right of its own in the list above; it depends on the user level, and on
    // there being rows.
    const bool exporting = rows && serviceOrAdministrator();
    AkcExport->setEnabled(exporting);
    AkcExport->setVisible(serviceOrAdministrator());
}

bool TFormBoxList::eventFilter(QObject *Watched, QEvent *Event)
{
    if (Watched == GridBoxes && GridBoxes && Event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(Event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Neither side is preset, so both counts start at 0. Returning true keeps the key from
            // the grid and from the dialog's buttons.
            ChooseAmounts(0);
            return true;
        }
    }
    if (Watched == EdtSearch && EdtSearch && Event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(Event)->key();
        // Moves the selection one row, held within the grid, while the focus stays in the search
        // field. The key is consumed even when the grid is empty.
        if (key == Qt::Key_Down || key == Qt::Key_Up) {
            if (DBGrid->rowCount() > 0)
                DBGrid->selectRow(std::clamp(DBGrid->currentRow() + (key == Qt::Key_Down ? 1 : -1), 0,
                                             DBGrid->rowCount() - 1));
            return true;
        }
        // Enter ends here, as the search starts by itself when typing stops.
        if (key == Qt::Key_Return || key == Qt::Key_Enter)
            return true;
    }
    return QDialog::eventFilter(Watched, Event);
}

// Rebuilds the right grid from m_lines. Old spin boxes go with their rows, so counts typed since
// the last readCounts would be lost: call that first. The selection is lost too, and callers that
// need it select again.
void TFormBoxList::showLines()
{
    GridLines->setRowCount(0);
    for (const TBoxItem &b : m_lines.Lines) {
        if (b.Deleted)
            continue;
        // Grid rows number only the live lines. With A, B deleted and C, the line C is row 1, and
        // readCounts and selectedLine count the same way.
        const int r = addLineRow(GridLines, b);
        for (int c : {2, 3}) {
            auto *s = new QSpinBox(GridLines);
            s->setRange(0, 99999);
            s->setValue(c == 2 ? b.Taken : b.Returned);
            GridLines->setCellWidget(r, c, s);
        }
    }
}

// The counts typed in the lines' spin boxes into the lines (rows follow the lines not deleted).
void TFormBoxList::readCounts()
{
    int r = 0;
    for (TBoxItem &b : m_lines.Lines) {
        if (b.Deleted)
            continue;
        // A row without a spin box leaves the line's count as it is.
        if (auto *s = qobject_cast<QSpinBox *>(GridLines->cellWidget(r, 2)))
            b.Taken = s->value();
        if (auto *s = qobject_cast<QSpinBox *>(GridLines->cellWidget(r, 3)))
            b.Returned = s->value();
        // Advanced for live lines only; counting the deleted ones would put the counts on the
        // wrong lines.
        ++r;
    }
}

void TFormBoxList::AddKind(int KindRow)
{
    if (KindRow < 0 || KindRow >= int(m_kinds.size()))
        return;
    // The typed counts are saved first so that the piece is added to what the operator sees: 4
    // typed and a double click give 5.
    readCounts();
    const TBoxItem &kind = m_kinds[size_t(KindRow)];
    AddBoxPieces(m_lines, kind, 1, 0);
    showLines();
    int row = 0;
    for (const TBoxItem &b : m_lines.Lines) {
        if (b.Deleted)
            continue;
        // The piece may have gone into an existing line anywhere in the list, so its row is
        // searched by kind and not taken to be the last one.
        if (b.BoxId == kind.BoxId)
            GridLines->selectRow(row);
        ++row;
    }
}

void TFormBoxList::ChooseAmounts(int Side)
{
    const int r = GridBoxes->currentRow();
    if (r < 0 || r >= int(m_kinds.size()))
        return;
    readCounts();
    // The dialog adds to m_lines itself on OK, so only the grid needs refreshing. After Cancel the
    // old rows still match the lines.
    TFormChooseList f(this, Side, &m_lines, m_kinds[size_t(r)]);
    if (f.exec() == QDialog::Accepted)
        showLines();
}

// Turns the current grid row back into its line by counting live lines. The pointer leads into
// m_lines.Lines and must not be used after lines are added or erased.
TBoxItem *TFormBoxList::selectedLine()
{
    const int selected = GridLines->currentRow();
    if (selected < 0)
        return nullptr;
    int r = 0;
    for (TBoxItem &b : m_lines.Lines) {
        if (b.Deleted)
            continue;
        if (r++ == selected)
            return &b;
    }
    return nullptr;
}

void TFormBoxList::EditPieces(bool Returned)
{
    // The count on the line decides whether TFormBoxAmount corrects or adds, so a number just
    // typed in the grid has to be in the line before the dialog opens.
    readCounts();
    const TBoxItem *line = selectedLine();
    if (!line) {
        sidewin::Warn(strtxtSelectItemEdit);
        SafeSetFocus(GridLines);
        return;
    }
    // Remembered because showLines clears the selection. Changing pieces neither adds nor reorders
    // lines here, so the same row still shows the same line.
    const int row = GridLines->currentRow();
    TFormBoxAmount f(this, Returned, *line, &m_lines);
    if (f.exec() == QDialog::Accepted) {
        showLines();
        GridLines->selectRow(row);
    }
}

void TFormBoxList::DeleteSelectedLine()
{
    readCounts();
    TBoxItem *line = selectedLine();
    if (!line) {
        sidewin::Warn(strtxtSelectItemDel);
        return;
    }
    // The position in Lines can differ from the grid row when deleted lines come before it, so it
    // is worked out from the pointer: with A, B deleted and C, grid row 1 erases index 2.
    const TBoxItem *first = m_lines.Lines.data();
    m_lines.Lines.erase(m_lines.Lines.begin() + (line - first));
    showLines();
}

void TFormBoxList::AkcOkExecute()
{
    readCounts();
    // Runs after readCounts, so a line typed down to 0 and 0 is dropped, while 0 taken with 2
    // returned stays.
    std::erase_if(m_lines.Lines, [](const TBoxItem &b) { return b.Taken <= 0 && b.Returned <= 0; });
    // The only place where the window writes to the part, and the last step before it closes.
    if (m_target)
        m_target->Assign(m_lines);
    accept();
}

TFramePackage::TFramePackage(QWidget *Parent, TWeightOpt *Options) : QFrame(Parent), m_options(Options)
{
    setObjectName(QStringLiteral("FramePackage"));
    auto *lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    GridLines = makeGrid(this, QStringLiteral("GridPackage"),
                         {QStringLiteral("Kod"), QStringLiteral("Nazwa"), strtxtWpackBoxTaken, strtxtWpackBoxReturned});
    // The grid and the buttons below take no focus, so using the frame leaves the keyboard where
    // it was in the host window.
    GridLines->setFocusPolicy(Qt::NoFocus);
    LblTakenMass = new QLabel(this);
    LblTakenMass->setObjectName(QStringLiteral("LblTakenMass"));
    LblReturnedMass = new QLabel(this);
    LblReturnedMass->setObjectName(QStringLiteral("LblReturnedMass"));
    BtnOpak = new QPushButton(QStringLiteral("Dodaj/ usuń opakowania (Ctrl+O)"), this);
    BtnOpak->setObjectName(QStringLiteral("BtnOpak"));
    BtnOpak->setFocusPolicy(Qt::NoFocus);
    BtnAddGet = new QPushButton(QStringLiteral("+ Pobrane"), this);
    BtnAddGet->setObjectName(QStringLiteral("actAddGet"));
    BtnAddGet->setToolTip(QStringLiteral("Nowe opakowanie, jedna sztuka pobrana"));
    BtnAddReturn = new QPushButton(QStringLiteral("+ Zwrócone"), this);
    BtnAddReturn->setObjectName(QStringLiteral("actAddReturn"));
    BtnAddReturn->setToolTip(QStringLiteral("Nowe opakowanie, jedna sztuka zwrócona"));
    for (QPushButton *b : {BtnAddGet, BtnAddReturn})
        b->setFocusPolicy(Qt::NoFocus);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(BtnOpak, 1);
    buttons->addWidget(BtnAddGet);
    buttons->addWidget(BtnAddReturn);
    lay->addWidget(GridLines, 1);
    lay->addWidget(LblTakenMass);
    lay->addWidget(LblReturnedMass);
    lay->addLayout(buttons);
    connect(BtnAddGet, &QPushButton::clicked, this, [this] { actAddGetExecute(); });
    connect(BtnAddReturn, &QPushButton::clicked, this, [this] { actAddReturnExecute(); });
    // The wide button runs the host's action; the small ones need the dictionary of kinds.
    BtnOpak->setVisible(false);
    // An empty part gives the labels their wording with zero pieces and sets whether the small
    // buttons show, before any weighing is there.
    ShowWeighing(TBoxOper());
}

void TFramePackage::SetPackagingAction(QAction *Action)
{
    // Binding the same action twice would connect the button twice, and one click would then
    // trigger it two times.
    if (m_action == Action)
        return;
    // Cuts only the link to the previous action. m_action is a QPointer, so it reads as null if
    // that action has been destroyed meanwhile.
    if (m_action)
        disconnect(BtnOpak, nullptr, m_action, nullptr);
    m_action = Action;
    BtnOpak->setVisible(Action != nullptr);
    if (Action) {
        // The caption is copied at this moment and does not follow later changes of the action's
        // text.
        BtnOpak->setText(Action->text());
        connect(BtnOpak, &QPushButton::clicked, Action, &QAction::trigger);
    }
}

void TFramePackage::actAddGetExecute() { addNew(true); }
void TFramePackage::actAddReturnExecute() { addNew(false); }

// Creates a kind in the editor and books one piece of it on the bound part. The part is changed at
// once, with no OK step to take it back, and it must stay alive for as long as it is bound.
void TFramePackage::addNew(bool Taken)
{
    if (!m_part || !PackagingDictionary().Ready())
        return;
    TFormBoxEdit *f = TFormBoxEdit::CreateNew(window(), m_options && m_options->CointainerChName, m_options);
    const bool ok = f->exec() == QDialog::Accepted;
    // Copied, since the editor that holds the result is deleted next.
    const TBoxItem kind = f->Result();
    delete f;
    if (!ok)
        return;
    AddBoxPieces(*m_part, kind, Taken ? 1 : 0, Taken ? 0 : 1);
    ShowWeighing(*m_part);
}

// Shows the given packaging without keeping or binding it; the buttons go on working on the part
// set by BindPart.
void TFramePackage::ShowWeighing(const TBoxOper &Boxes)
{
    GridLines->setRowCount(0);
    for (const TBoxItem &b : Boxes.Lines) {
        if (b.Deleted)
            continue;
        const int r = addLineRow(GridLines, b);
        setCell(GridLines, r, 2, QString::number(b.Taken));
        setCell(GridLines, r, 3, QString::number(b.Returned));
    }
    // A station that calls its packaging containers names the two masses so.
    const QString taken = massText(m_options, BoxesTakenMass(Boxes));
    const QString returned = massText(m_options, BoxesReturnedMass(Boxes));
    if (m_options && m_options->CointainerChName) {
        LblTakenMass->setText(strtxt_00010 + QStringLiteral(": ") + taken);
        LblReturnedMass->setText(strtxt_00011 + QStringLiteral(": ") + returned);
    } else {
        LblTakenMass->setText(FormatText(strtxtWpackTakenMass, {taken}));
        LblReturnedMass->setText(FormatText(strtxtWpackReturnedMass, {returned}));
    }
    // Asked again on each display, so the buttons appear once the dictionary functions have been
    // filled in, even if that happens after the frame was built.
    const bool adding = PackagingDictionary().Ready();
    BtnAddGet->setVisible(adding);
    BtnAddReturn->setVisible(adding);
}

// Scales the current size, so each further call enlarges again: 10 pt becomes 14 pt, then 19.6 pt.
// Call it once per frame.
void TFramePackage::SetLargeFonts()
{
    QFont f = font();
    f.setPointSizeF(f.pointSizeF() * 1.4);
    setFont(f);
}

// Hands the side panel the functions that build and enlarge this frame, so it has to run before
// the panel asks for them.
void RegisterPackageFrame()
{
    TSideFrameMaker &m = SideFrameMakers().Package;
    m.Make = [](QWidget *panel, TWeightOpt *options) -> QWidget * { return new TFramePackage(panel, options); };
    m.SetLargeFonts = [](QWidget *frame) {
        // The panel passes a plain QWidget; one that is not a TFramePackage is left alone.
        if (auto *p = qobject_cast<TFramePackage *>(frame))
            p->SetLargeFonts();
    };
    // No release step is set. The frame is a child of the panel it was made for, and Qt deletes it
    // together with that panel.
    m.Release = {};
}
