/*
 * Runs the two-grid window that shows provinces beside their communities, and the small window
 * that edits one community name. Both work through the shared customer module, whose two queries
 * hold the rows; the grids are views on them, and m_syncing keeps query cursor and grid selection
 * from chasing each other. Choices travel through Record: its ids say where a reload lands, the
 * edit window writes the saved name and id into it, and done() hands it to the caller after OK.
 * Ids and names must be read before done(), because that closes the lists.
 */
#include "dictionaries/frmProvinceGrid.h"

#include <QAction>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSplitter>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QToolBar>
#include <QValidator>
#include <QVBoxLayout>

#include "core/vykDbFields.h"
#include "core/vykResources.h"
#include "core/vykUtils.h"
#include "core/widgets/vykUtilsWidgets.h"
#include "dictionaries/dictData.h"
#include "dictionaries/modCustomer.h"
#include "shell/vykWeightClasses.h"

QPointer<TFormProvinceGrid> FormProvinceGrid;
QPointer<TFormCommunityEdit> FormCommunityEdit;

namespace {

// Paints the selected row in bold white text. Both grids use it, so the current province stays
// marked while the focus is in the community grid.
class TBoldSelection : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        // The base call comes first because it fills the option from the model; a font or colour
        // set before it could be overwritten.
        QStyledItemDelegate::initStyleOption(option, index);
        if (option->state & QStyle::State_Selected) {
            option->font.setBold(true);
            option->palette.setColor(QPalette::HighlightedText, Qt::white);
        }
    }
};

// Turns typed text into capitals by rewriting the input in place, then accepts it: "Nowa" becomes
// "NOWA". No text is rejected here; the check for an empty name is in ValidateName.
class TUpperCase : public QValidator
{
public:
    using QValidator::QValidator;
    State validate(QString &input, int &) const override
    {
        input = input.toUpper();
        return Acceptable;
    }
};

// Builds one read-only, single-row grid on a list that must have a NAZWA field. The model is set
// before the column calls, since the view has no columns to hide or size until then. The delegate
// gets the grid as parent because a view does not take ownership of its delegate.
QTableView *MakeGrid(QWidget *parent, TDictDataSource *source, const char *name)
{
    auto *g = new QTableView(parent);
    g->setObjectName(QLatin1String(name));
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->verticalHeader()->setDefaultSectionSize(17);
    g->setItemDelegate(new TBoldSelection(g));
    g->setModel(source);
    source->ApplyColumnVisibility(g);
    g->setColumnWidth(source->FieldColumn(QStringLiteral("NAZWA")), 250);
    return g;
}

} // namespace

// Builds the window in a fixed order: module, widgets, mode switches, connections, first load. The
// grids need the module's data sources, the selection handlers need the selection models that
// setModel creates, and the first load comes last so that its cursor moves already reach
// syncGrids.
TFormProvinceGrid::TFormProvinceGrid(QWidget *Owner, TWeightOpt *Options, bool ShowOkCancel, bool ProvinceOnly,
                                     TCommunity *Community)
    : QDialog(Owner), m_options(Options), m_caller(Community), m_showOkCancel(ShowOkCancel),
      m_provinceOnly(ProvinceOnly)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("FormProvinceGrid"));
    setWindowTitle(QStringLiteral("Lista województw"));
    resize(624, 441);
    setMinimumSize(200, 200);
    FormProvinceGrid = this;
    // Without a caller's record the ids keep the defaults of TCommunity; with one, its province
    // and community are the rows the first load looks for.
    if (Community)
        Record.Assign(*Community);
    TModuleCustomer *m = EnsureModuleCustomer(Options);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    ToolBar = new QToolBar(this);
    ToolBar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    // Adding the action to the dialog as well as to the toolbar keeps its shortcut working in the
    // window, and gives AkcOk and AkcCancel a place, as they are not on the toolbar.
    auto action = [this](const char *name, const QString &text, const QString &hint, const QString &key) {
        auto *a = new QAction(text, this);
        a->setObjectName(QLatin1String(name));
        a->setToolTip(hint);
        if (!key.isEmpty())
            a->setShortcut(QKeySequence(key));
        addAction(a);
        return a;
    };
    AkcExit = action("AkcExit", QStringLiteral("Zamknij"), QStringLiteral("Zamknij okno"), QString());
    AkcFirst = action("AkcFirst", QStringLiteral("Pierwszy"), QStringLiteral("Pierwszy wiersz"), QStringLiteral("Ctrl+1"));
    AkcPrevious = action("AkcPrevious", QStringLiteral("Poprzedni"), QStringLiteral("Poprzedni wiersz"), QStringLiteral("Ctrl+2"));
    AkcNext = action("AkcNext", QStringLiteral("Następny"), QStringLiteral("Następny  wiersz"), QStringLiteral("Ctrl+3"));
    AkcLast = action("AkcLast", QStringLiteral("Ostatni"), QStringLiteral("Ostatni wiersz"), QStringLiteral("Ctrl+4"));
    AkcReload = action("AkcReload", QStringLiteral("Odśwież"), QStringLiteral("Odśwież listę"), QStringLiteral("Ctrl+R"));
    AkcAdd = action("AkcAdd", QStringLiteral("Dodaj"), QStringLiteral("Dodaj"), QStringLiteral("Ctrl+N"));
    AkcDel = action("AkcDel", QStringLiteral("Usuń"), QStringLiteral("Usuń"), QStringLiteral("Ctrl+D"));
    AkcEdit = action("AkcEdit", QStringLiteral("Edytuj"), QStringLiteral("Edytuj"), QStringLiteral("Ctrl+E"));
    AkcFind = action("AkcFind", QStringLiteral("Szukaj"), QStringLiteral("Szukaj"), QStringLiteral("Ctrl+F"));
    AkcOk = action("AkcOk", QStringLiteral("Ok"), QString(), QString());
    AkcCancel = action("AkcCancel", QStringLiteral("Anuluj"), QString(), QString());
    AkcFind->setCheckable(true);
    ToolBar->addAction(AkcExit);
    ToolBar->addSeparator();
    for (QAction *a : {AkcFirst, AkcPrevious, AkcNext, AkcLast, AkcReload})
        ToolBar->addAction(a);
    // Both separators are kept so that the province-only mode can hide them along with the buttons
    // between them.
    QAction *sep = ToolBar->addSeparator();
    for (QAction *a : {AkcAdd, AkcDel, AkcEdit})
        ToolBar->addAction(a);
    QAction *sep2 = ToolBar->addSeparator();
    ToolBar->addAction(AkcFind);
    layout->addWidget(ToolBar);

    PnlSearch = new QWidget(this);
    auto *search = new QHBoxLayout(PnlSearch);
    auto *lbl = new QLabel(QStringLiteral("Szukaj gminy"), PnlSearch);
    EdtSearch = new QLineEdit(PnlSearch);
    EdtSearch->setObjectName(QStringLiteral("EdtSearch"));
    EdtSearch->setMaxLength(25);
    lbl->setBuddy(EdtSearch);
    search->addWidget(lbl);
    search->addWidget(EdtSearch, 1);
    PnlSearch->hide();
    layout->addWidget(PnlSearch);

    auto *splitter = new QSplitter(this);
    DBGrid = MakeGrid(splitter, m->DsProvinceList, "DBGrid");
    gridCommunity = MakeGrid(splitter, m->DsCommunityList, "gridCommunity");
    splitter->addWidget(DBGrid);
    splitter->addWidget(gridCommunity);
    splitter->setSizes({300, 316});
    layout->addWidget(splitter, 1);

    PnlBottom = new QWidget(this);
    PnlBottom->setFixedHeight(41);
    auto *bottom = new QHBoxLayout(PnlBottom);
    bottom->addStretch(1);
    auto *ok = new QPushButton(QStringLiteral("Ok"), PnlBottom);
    ok->setDefault(true);
    auto *cancel = new QPushButton(QStringLiteral("Anuluj"), PnlBottom);
    bottom->addWidget(ok);
    bottom->addWidget(cancel);
    layout->addWidget(PnlBottom);
    connect(ok, &QPushButton::clicked, AkcOk, &QAction::trigger);
    connect(cancel, &QPushButton::clicked, AkcCancel, &QAction::trigger);

    TimerSearch = new QTimer(this);
    // Single shot and restarted by each change of the search text: letters typed at 0, 100 and 200
    // ms give one reload, at 500 ms.
    TimerSearch->setSingleShot(true);
    TimerSearch->setInterval(300);
    InstallFocusColoring(this);

    PnlBottom->setVisible(ShowOkCancel);
    AkcOk->setEnabled(ShowOkCancel);
    AkcCancel->setEnabled(ShowOkCancel);
    // Escape is bound to Cancel just in picker mode; in browse mode keyPressEvent swallows the key
    // instead.
    if (ShowOkCancel)
        AkcCancel->setShortcut(QKeySequence(Qt::Key_Escape));
    // Disabling matters as much as hiding: it also switches off the shortcuts, and the
    // double-click handler below asks AkcEdit whether it is enabled.
    for (QAction *a : {AkcReload, AkcAdd, AkcDel, AkcEdit, AkcFind}) {
        a->setEnabled(!ProvinceOnly);
        a->setVisible(!ProvinceOnly);
    }
    if (ProvinceOnly) {
        PnlSearch->hide();
        gridCommunity->hide();
        sep2->setVisible(false);
        sep->setVisible(false);
    }

    connect(AkcExit, &QAction::triggered, this, &QDialog::reject);
    connect(AkcCancel, &QAction::triggered, this, &QDialog::reject);
    connect(AkcOk, &QAction::triggered, this, &TFormProvinceGrid::AkcOkExecute);
    connect(AkcAdd, &QAction::triggered, this, &TFormProvinceGrid::AkcAddExecute);
    connect(AkcEdit, &QAction::triggered, this, &TFormProvinceGrid::AkcEditExecute);
    connect(AkcDel, &QAction::triggered, this, &TFormProvinceGrid::AkcDelExecute);
    connect(AkcReload, &QAction::triggered, this, &TFormProvinceGrid::AkcReloadExecute);
    connect(AkcFind, &QAction::triggered, this, &TFormProvinceGrid::AkcFindExecute);
    connect(AkcFirst, &QAction::triggered, this, [this] { moveProvince(0); });
    connect(AkcPrevious, &QAction::triggered, this, [this] { moveProvince(-1); });
    connect(AkcNext, &QAction::triggered, this, [this] { moveProvince(1); });
    connect(AkcLast, &QAction::triggered, this, [this] { moveProvince(2); });
    // This calls the method directly and not through the action, so the enabled state has to be
    // tested by hand.
    connect(gridCommunity, &QTableView::doubleClicked, this, [this] {
        if (AkcEdit->isEnabled())
            AkcEditExecute();
    });
    connect(EdtSearch, &QLineEdit::textChanged, this, [this] {
        TimerSearch->stop();
        TimerSearch->start();
    });
    connect(TimerSearch, &QTimer::timeout, this, [this] {
        TimerSearch->stop();
        ReloadLists(false);
        AkcFirstUpdate();
    });
    EdtSearch->installEventFilter(this);

    // The grids follow the lists' cursors, and the province grid moves the province list.
    connect(m->QProvinceList, &TDbDataSet::AfterScroll, this, &TFormProvinceGrid::syncGrids);
    connect(m->QCommunityList, &TDbDataSet::AfterScroll, this, &TFormProvinceGrid::syncGrids);
    connect(m->DsProvinceList, &QAbstractItemModel::modelReset, this, &TFormProvinceGrid::syncGrids);
    connect(m->DsCommunityList, &QAbstractItemModel::modelReset, this, &TFormProvinceGrid::syncGrids);
    // Grid rows count from 0 and records from 1, so row 4 moves the query to record 5. While
    // m_syncing is set the change came from syncGrids, and moving the query again would loop.
    connect(DBGrid->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this, m](const QModelIndex &c) {
        if (!m_syncing && c.isValid() && m->QProvinceList->Active())
            m->QProvinceList->SetRecNo(c.row() + 1);
    });
    connect(gridCommunity->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this, m](const QModelIndex &c) {
                if (!m_syncing && c.isValid() && m->QCommunityList->Active())
                    m->QCommunityList->SetRecNo(c.row() + 1);
            });

    ReloadLists(ProvinceOnly);
    AkcFirstUpdate();
}

TFormProvinceGrid::~TFormProvinceGrid() = default;

// Accept, reject and closing the window all pass through here. The lists are closed first, so
// AkcOkExecute must have filled Record by then. A null caller is allowed; the choice is then
// dropped.
void TFormProvinceGrid::done(int r)
{
    if (ModuleCustomer)
        ModuleCustomer->CloseProvinces();
    if (r == QDialog::Accepted && m_caller)
        m_caller->Assign(Record);
    QDialog::done(r);
}

void TFormProvinceGrid::keyPressEvent(QKeyEvent *e)
{
    // Opened to browse, the window closes by its Close button only.
    if (e->key() == Qt::Key_Escape && !m_showOkCancel) {
        e->accept();
        return;
    }
    // In picker mode Escape goes on to QDialog, which rejects the dialog.
    QDialog::keyPressEvent(e);
}

// Selects in each grid the row its query stands on: record 5 selects row 4. A closed query, one at
// its end, or a record the model has no row for yet leaves the selection alone. m_syncing blocks
// both re-entry and the selection handlers, which would otherwise write the position back to the
// query.
void TFormProvinceGrid::syncGrids()
{
    if (m_syncing || !ModuleCustomer)
        return;
    m_syncing = true;
    auto sync = [](QTableView *g, TDbQuery *q, TDictDataSource *s) {
        if (q->Active() && !q->Eof() && q->RecNo() - 1 < s->rowCount())
            g->selectionModel()->setCurrentIndex(s->index(q->RecNo() - 1, 0),
                                                 QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    };
    sync(DBGrid, ModuleCustomer->QProvinceList, ModuleCustomer->DsProvinceList);
    sync(gridCommunity, ModuleCustomer->QCommunityList, ModuleCustomer->DsCommunityList);
    m_syncing = false;
}

// Reopens both lists, or just the provinces, with the trimmed search text. The ids in Record
// choose the rows to return to and 0 asks for none, so callers set or clear them before calling.
void TFormProvinceGrid::ReloadLists(bool ProvinceOnly)
{
    if (ModuleCustomer)
        ModuleCustomer->OpenProvinces(EdtSearch->text().trimmed(), Record.ProvinceId, Record.CommuneId, ProvinceOnly);
    syncGrids();
}

// Gives the ID of the current row, or 0 when the module is gone, the list is closed or it has no
// current row. Callers treat a result below 1 as "nothing chosen".
int TFormProvinceGrid::currentId(bool community) const
{
    if (!ModuleCustomer)
        return 0;
    TDbQuery *q = community ? ModuleCustomer->QCommunityList : ModuleCustomer->QProvinceList;
    if (!q->Active() || q->Eof())
        return 0;
    const TDbValue &v = q->FieldByName(QStringLiteral("ID"));
    return vykdb::Int(v);
}

QString TFormProvinceGrid::currentName(bool community) const
{
    if (!ModuleCustomer)
        return QString();
    TDbQuery *q = community ? ModuleCustomer->QCommunityList : ModuleCustomer->QProvinceList;
    if (!q->Active() || q->Eof())
        return QString();
    return q->FieldByName(QStringLiteral("NAZWA")).AsString();
}

// Enables the four movement actions when the province list has rows. It is not tied to a signal,
// so it has to be called after a load that may change an empty list into a filled one or the
// reverse.
void TFormProvinceGrid::AkcFirstUpdate()
{
    TDbQuery *q = ModuleCustomer ? ModuleCustomer->QProvinceList : nullptr;
    const bool any = q && q->Active() && !q->IsEmpty();
    for (QAction *a : {AkcFirst, AkcLast, AkcNext, AkcPrevious})
        a->setEnabled(any);
}

// Moves the province cursor: 0 is first, 2 is last, and -1 and 1 are steps relative to the current
// record. An empty or closed list is left alone, and a database error leaves the cursor wherever
// it got to.
void TFormProvinceGrid::moveProvince(int how)
{
    TDbQuery *q = ModuleCustomer ? ModuleCustomer->QProvinceList : nullptr;
    if (!q || !q->Active() || q->IsEmpty())
        return;
    try {
        if (how == 0) {
            q->First();
        } else if (how == 2) {
            // The record count serves as the number of the last row, so the rows are fetched
            // before it is asked for.
            q->FetchAll();
            q->SetRecNo(q->RecordCount());
        } else {
            // Clamps at both ends. From record 1 a step of -1 gives 0, raised to 1; from record 16
            // of 16 a step of 1 gives 17, and once the query reports its end it is put back on 16.
            q->SetRecNo(qMax(1, q->RecNo() + how));
            if (q->Eof())
                q->SetRecNo(q->RecordCount());
        }
    } catch (const EDatabaseError &) {
    }
    syncGrids();
}

// Adds a community to the current province; without a province there is nothing to attach it to.
// CommuneId 0 marks the record as new for both the edit window and SaveCommunity.
void TFormProvinceGrid::AkcAddExecute()
{
    const int province = currentId(false);
    if (province < 1)
        return;
    Record.CommuneId = 0;
    Record.ProvinceId = province;
    Record.CommuneName.clear();
    // The dialog is deleted when exec() returns, so its result is taken from Record and dlg is not
    // used again. After OK, Record holds the new id and the reload lands on the new community.
    auto *dlg = new TFormCommunityEdit(this, m_options, &Record);
    if (dlg->exec() == QDialog::Accepted)
        ReloadLists(false);
}

// Renames the current community. It differs from adding in that the id and old name go into Record
// first, so the save updates that row and the reload comes back to it.
void TFormProvinceGrid::AkcEditExecute()
{
    const int province = currentId(false);
    const int community = currentId(true);
    if (province < 1 || community < 1)
        return;
    Record.CommuneId = community;
    Record.ProvinceId = province;
    Record.CommuneName = currentName(true);
    auto *dlg = new TFormCommunityEdit(this, m_options, &Record);
    if (dlg->exec() == QDialog::Accepted)
        ReloadLists(false);
}

// Deletes the current community after a confirmation. A result below 1 from the save is treated as
// a refusal and the lists stay as they are.
void TFormProvinceGrid::AkcDelExecute()
{
    const int province = currentId(false);
    const int community = currentId(true);
    if (province < 1 || community < 1)
        return;
    if (!AskYesNo(strtxtAskDelCommunity))
        return;
    Record.CommuneId = community;
    Record.ProvinceId = province;
    Record.CommuneName = currentName(true);
    if (ModuleCustomer->SaveCommunity(Record, true) < 1) {
        ShowError(strtxtNoDelCommunity);
        return;
    }
    // The deleted id is cleared so that the reload does not look for it; the province id stays,
    // which keeps the same province current.
    Record.CommuneId = 0;
    Record.CommuneName.clear();
    ReloadLists(false);
}

// Clears the remembered ids, so the lists reopen without returning to a row. The search text still
// applies.
void TFormProvinceGrid::AkcReloadExecute()
{
    Record.CommuneId = 0;
    Record.ProvinceId = 0;
    Record.CommuneName.clear();
    ReloadLists(false);
}

void TFormProvinceGrid::AkcFindExecute()
{
    // Hiding the panel does not clear its text, so later reloads keep filtering by it.
    PnlSearch->setVisible(AkcFind->isChecked());
    if (AkcFind->isChecked())
        SafeSetFocus(EdtSearch);
}

// Copies the current rows into Record while the lists are still open, since accept() leads to
// done(), which closes them. When a list has no current row its id becomes 0 and its name empty.
void TFormProvinceGrid::AkcOkExecute()
{
    Record.ProvinceId = currentId(false);
    Record.ProvinceName = currentName(false);
    if (m_provinceOnly) {
        Record.CommuneId = 0;
        Record.CommuneName.clear();
    } else {
        Record.CommuneId = currentId(true);
        Record.CommuneName = currentName(true);
    }
    accept();
}

// Lets the user go from the search box straight into the list: Down and Up move the focus to the
// province grid and step one province. The key is consumed, so the step is made here and not a
// second time by the grid.
bool TFormProvinceGrid::eventFilter(QObject *o, QEvent *e)
{
    if (o == EdtSearch && e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(e)->key();
        if (key == Qt::Key_Down || key == Qt::Key_Up) {
            SafeSetFocus(DBGrid);
            if (ModuleCustomer && ModuleCustomer->QProvinceList->Active())
                moveProvince(key == Qt::Key_Down ? 1 : -1);
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

// ---------------------------------------------------------------------------

TFormCommunityEdit::TFormCommunityEdit(QWidget *Owner, TWeightOpt *Options, TCommunity *Community)
    : QDialog(Owner), m_options(Options), m_record(Community)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("FormCommunityEdit"));
    FormCommunityEdit = this;
    // The save uses ModuleCustomer without testing it, so the module has to exist from here on.
    EnsureModuleCustomer(Options);
    resize(522, 169);
    // An id of 1 or more means an existing community is renamed; 0, as set by AkcAddExecute, means
    // a new one.
    setWindowTitle(m_record && m_record->CommuneId >= 1 ? strtxtFrmCommunity1 : strtxtFrmCommunity2);
    auto *layout = new QVBoxLayout(this);
    LblInfoForm = new QLabel(windowTitle(), this);
    QFont bold = LblInfoForm->font();
    bold.setBold(true);
    LblInfoForm->setFont(bold);
    layout->addWidget(LblInfoForm);
    auto *row = new QHBoxLayout;
    auto *lbl = new QLabel(QStringLiteral("NAZWA"), this);
    lbl->setFont(bold);
    EdtCode = new QLineEdit(this);
    EdtCode->setObjectName(QStringLiteral("EdtCode"));
    EdtCode->setMaxLength(250);
    EdtCode->setText(m_record ? m_record->CommuneName : QString());
    lbl->setBuddy(EdtCode);
    row->addWidget(lbl);
    row->addWidget(EdtCode, 1);
    layout->addLayout(row);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    BtnOK = new QPushButton(QStringLiteral("Ok"), this);
    BtnCancel = new QPushButton(QStringLiteral("Anuluj"), this);
    BtnOK->setAutoDefault(false);
    buttons->addWidget(BtnOK);
    buttons->addWidget(BtnCancel);
    layout->addLayout(buttons);
    connect(BtnOK, &QPushButton::clicked, this, &TFormCommunityEdit::AkcOKExecute);
    connect(BtnCancel, &QPushButton::clicked, this, &QDialog::reject);
    EdtCode->installEventFilter(this);
    InstallFocusColoring(this);
    if (Options && Options->UpperLtr)
        EdtCode->setValidator(new TUpperCase(EdtCode));
}

bool TFormCommunityEdit::ValidateName()
{
    const QString name = EdtCode->text().trimmed();
    if (name.isEmpty()) {
        ShowWarning(strtxtEnterCommunityName, QCoreApplication::applicationName());
        return false;
    }
    return true;
}

// Saves the name and closes when the module returns an id of 1 or more. The name goes into the
// shared record before the save, because SaveCommunity reads it from there, and it stays there if
// the save fails.
void TFormCommunityEdit::AkcOKExecute()
{
    if (!ValidateName() || !m_record)
        return;
    m_record->CommuneName = EdtCode->text().trimmed();
    const int result = ModuleCustomer->SaveCommunity(*m_record, false);
    if (result >= 1) {
        // For a new community this is where the record gets its real id, which the list window
        // uses to find the row.
        m_record->CommuneId = result;
        accept();
        return;
    }
    // -1 means the name is already taken. Other results below 1 get no message here; in both cases
    // the window stays open with the focus back on the name.
    if (result == -1)
        ShowError(strtxtCommunityExists);
    SafeSetFocus(EdtCode);
}

// Enter in the name field moves to the OK button and is consumed, so it does not trigger a button
// of the dialog by itself.
bool TFormCommunityEdit::eventFilter(QObject *o, QEvent *e)
{
    if (o == EdtCode && e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(e)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            SafeSetFocus(BtnOK);
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}
