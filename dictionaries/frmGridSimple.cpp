/*
 * Builds a dialog for choosing one dictionary row: a search line, a grid over a data source, and
 * OK and Cancel. The base class owns the widgets, the 300 ms search delay and the link between the
 * query's cursor and the grid's current row; three subclasses fill in the functions for searching,
 * closing the search, finding the start row and taking the chosen one. Typed text goes through the
 * timer to the search, which refills the grid. OK hands the cursor's row to the subclass, and only
 * then does the dialog close the search. A subclass whose data module is absent passes a null
 * source, and the window then opens with an empty grid.
 */
#include "dictionaries/frmGridSimple.h"

#include <QAction>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QToolBar>
#include <QVBoxLayout>
#include <QValidator>

#include "core/vykDbFields.h"
#include "core/widgets/FormStorage.h"
#include "core/widgets/GridSaveColumnHelper.h"
#include "core/vykResources.h"
#include "core/vykUtils.h"
#include "core/widgets/vykUtilsWidgets.h"
#include "dictionaries/dictData.h"
#include "dictionaries/modCustomer.h"
#include "dictionaries/modTab.h"
#include "dictionaries/modTabOne.h"
#include "shell/vykWeightClasses.h"

// Each pointer is set by its window's constructor and turns null when that window is destroyed, so
// test it before use.
QPointer<TFormTabGridSimple> FormTabGridSimple;
QPointer<TFormProdGridSimple> FormProdGridSimple;
QPointer<TFormCustGridSimple> FormCustGridSimple;

namespace {

class TUpperCase : public QValidator
{
public:
    using QValidator::QValidator;
    // Rewrites the input in place and accepts everything, so typing "abc" leaves "ABC" in the edit
    // and no key is refused.
    State validate(QString &input, int &) const override
    {
        input = input.toUpper();
        return Acceptable;
    }
};

// The selected row in bold white on the highlight colour.
class TBoldSelection : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // The base call has to come first: it fills the option from the model, and a font set there
    // would replace the bold one.
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        if (option->state & QStyle::State_Selected) {
            option->font.setBold(true);
            option->palette.setColor(QPalette::HighlightedText, Qt::white);
        }
    }
};

// Row is zero-based. An unknown column or a negative row gives an empty value instead of an error.
TDbValue RowValue(TDictDataSource *s, int row, const char *field)
{
    TDbQuery *q = s->Query();
    const int f = q->FieldIndex(QLatin1String(field));
    return f < 0 || row < 0 ? TDbValue() : q->RowValue(row, f);
}

int RowId(TDictDataSource *s, int row)
{
    const TDbValue v = RowValue(s, row, "ID");
    return vykdb::Int(v);
}

} // namespace

TFormGridSimple::TFormGridSimple(QWidget *owner, TWeightOpt *options, TDictDataSource *source,
                                 const QString &storagePath, const QString &positionFile)
    : QDialog(owner), m_options(options), m_source(source)
{
    // The window frees itself once closed, so it must be created on the heap and its pointer not
    // used afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(storagePath);
    resize(648, 441);
    setMinimumSize(200, 200);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    ToolBar = new QToolBar(this);
    ToolBar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    auto action = [this](QAction *&a, const char *name, const QString &text, const QString &hint, const QKeySequence &key) {
        a = new QAction(text, this);
        a->setObjectName(QLatin1String(name));
        a->setToolTip(hint);
        if (!key.isEmpty())
            a->setShortcut(key);
        // Adding the action to the dialog as well makes its shortcut work independently of the
        // toolbar.
        addAction(a);
    };
    action(AkcExit, "AkcExit", QStringLiteral("Zamknij"), QStringLiteral("Zamknij okno"), QKeySequence(Qt::Key_Escape));
    action(AkcFirst, "AkcFirst", QStringLiteral("Pierwszy"), QStringLiteral("Pierwszy wiersz"), QKeySequence(QStringLiteral("Ctrl+1")));
    action(AkcPrevious, "AkcPrevious", QStringLiteral("Poprzedni"), QStringLiteral("Poprzedni wiersz"), QKeySequence(QStringLiteral("Ctrl+2")));
    action(AkcNext, "AkcNext", QStringLiteral("Następny"), QStringLiteral("Następny wiersz"), QKeySequence(QStringLiteral("Ctrl+3")));
    action(AkcLast, "AkcLast", QStringLiteral("Ostatni"), QStringLiteral("Ostatni wiersz"), QKeySequence(QStringLiteral("Ctrl+4")));
    action(AkcReload, "AkcReload", QStringLiteral("Odśwież"), QStringLiteral("Odśwież listę"), QKeySequence(QStringLiteral("Ctrl+R")));
    action(AkcFind, "AkcFind", QStringLiteral("Szukaj"), QStringLiteral("Szukaj"), QKeySequence(QStringLiteral("Ctrl+F")));
    action(AkcOk, "AkcOk", QStringLiteral("Ok"), QString(), QKeySequence());
    AkcFind->setCheckable(true);
    ToolBar->addAction(AkcExit);
    ToolBar->addSeparator();
    for (QAction *a : {AkcFirst, AkcPrevious, AkcNext, AkcLast, AkcReload})
        ToolBar->addAction(a);
    ToolBar->addSeparator();
    ToolBar->addAction(AkcFind);
    layout->addWidget(ToolBar);

    PnlSearch = new QWidget(this);
    auto *search = new QHBoxLayout(PnlSearch);
    LblTextToFind = new QLabel(QStringLiteral("Szukaj"), PnlSearch);
    EdtSearch = new QLineEdit(PnlSearch);
    EdtSearch->setObjectName(QStringLiteral("EdtSearch"));
    EdtSearch->setMaxLength(25);
    LblTextToFind->setBuddy(EdtSearch);
    search->addWidget(LblTextToFind);
    search->addWidget(EdtSearch, 1);
    PnlSearch->hide();
    layout->addWidget(PnlSearch);

    DBGrid = new QTableView(this);
    DBGrid->setObjectName(QStringLiteral("DBGrid"));
    DBGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid->verticalHeader()->setDefaultSectionSize(17);
    DBGrid->setItemDelegate(new TBoldSelection(DBGrid));
    // The model is set before the selection model is connected further down, because setModel
    // gives the view a new selection model.
    DBGrid->setModel(source);
    DBGrid->installEventFilter(this);
    if (source)
        source->ApplyColumnVisibility(DBGrid);
    layout->addWidget(DBGrid, 1);

    PnlBottom = new QWidget(this);
    PnlBottom->setFixedHeight(41);
    auto *bottom = new QHBoxLayout(PnlBottom);
    bottom->addStretch(1);
    BtnCancel = new QPushButton(QStringLiteral("Anuluj"), PnlBottom);
    BtnOk = new QPushButton(QStringLiteral("Ok"), PnlBottom);
    // Enter in the search line presses this default button; the event filter takes Enter only from
    // the grid.
    BtnOk->setDefault(true);
    BtnOk->setAutoDefault(true);
    bottom->addWidget(BtnCancel);
    bottom->addWidget(BtnOk);
    PnlBottom->show();
    layout->addWidget(PnlBottom);

    TimerSearch = new QTimer(this);
    TimerSearch->setSingleShot(true);
    TimerSearch->setInterval(300);

    InstallFocusColoring(this);

    connect(AkcExit, &QAction::triggered, this, &QDialog::reject);
    connect(BtnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(BtnOk, &QPushButton::clicked, this, &TFormGridSimple::AkcOkExecute);
    connect(AkcOk, &QAction::triggered, this, &TFormGridSimple::AkcOkExecute);
    connect(AkcFirst, &QAction::triggered, this, [this] { move(0); });
    connect(AkcPrevious, &QAction::triggered, this, [this] { move(-1); });
    connect(AkcNext, &QAction::triggered, this, [this] { move(1); });
    connect(AkcLast, &QAction::triggered, this, [this] { move(2); });
    connect(AkcReload, &QAction::triggered, this, &TFormGridSimple::AkcReloadExecute);
    connect(AkcFind, &QAction::triggered, this, &TFormGridSimple::AkcFindExecute);
    connect(TimerSearch, &QTimer::timeout, this, [this] {
        TimerSearch->stop();
        AkcReloadExecute();
    });
    // Every change of text restarts the wait, so keys typed at 0, 100 and 200 ms cause a single
    // search at about 500 ms. The text is kept trimmed in SearchText, which a manual reload uses
    // too.
    connect(EdtSearch, &QLineEdit::textChanged, this, [this](const QString &t) {
        TimerSearch->stop();
        SearchText = t.trimmed();
        TimerSearch->start();
    });
    connect(DBGrid, &QTableView::doubleClicked, this, &TFormGridSimple::AkcOkExecute);
    EdtSearch->installEventFilter(this);
    // The handlers below use m_source without a null test, which holds because they are connected
    // only when there is a source.
    if (source) {
        connect(source->Query(), &TDbDataSet::AfterScroll, this, &TFormGridSimple::syncGrid);
        connect(source, &QAbstractItemModel::modelReset, this, &TFormGridSimple::syncGrid);
        connect(source, &TDictDataSource::FieldsChanged, this, [this] { m_source->ApplyColumnVisibility(DBGrid); });
        // A row chosen in the grid moves the query's cursor; grid rows count from 0 and record
        // numbers from 1, so row 4 is record 5. m_syncing is set around the move because the
        // query's AfterScroll would otherwise call syncGrid from inside this handler.
        connect(DBGrid->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex &c) {
            if (!m_syncing && c.isValid() && m_source->Query()->Active()) {
                m_syncing = true;
                m_source->Query()->SetRecNo(c.row() + 1);
                m_syncing = false;
            }
        });
    }

    m_storage = new TFormStorage(this);
    // For the dictionary table window the path is "FormTabGridSimple\" and the file
    // tabgridsimple.ini; each subclass passes its own pair, so their stored settings stay apart.
    m_storage->AppStoragePath = storagePath + QLatin1Char('\\');
    m_storage->DefaultSection = QStringLiteral("General2");
    m_storage->Placement = TPlacementKind::SizeAndLocation;
    m_columns = std::make_unique<TGridSaveColumnHelper>(DBGrid, m_storage);
    m_storage->SetWindowFileName(positionFile);
}

TFormGridSimple::~TFormGridSimple()
{
    // The helper works on the grid and the storage, which are children of this dialog, so it is
    // released while both still exist.
    m_columns.reset();
}

// Brings the grid's current row to the query's cursor, the opposite direction to the
// currentRowChanged handler; m_syncing keeps the two from calling each other. With a closed query,
// or one at Eof such as an empty result, the selection is left alone.
void TFormGridSimple::syncGrid()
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

// The argument is a code, not always a distance: 0 goes to the first row, 2 to the last, and -1 or
// 1 steps by one row.
void TFormGridSimple::move(int how)
{
    if (!m_source || !m_source->Query()->Active())
        return;
    TDbQuery *q = m_source->Query();
    // A database error during the move is swallowed, and the grid is then aligned with wherever
    // the cursor stands.
    try {
        if (how == 0) {
            q->First();
        } else if (how == 2) {
            // Fetching comes before RecordCount is read, so that the jump goes to the end of the
            // whole result and not of the rows fetched so far.
            q->FetchAll();
            q->SetRecNo(q->RecordCount());
        } else {
            // Keeps the cursor on a row at both ends. From record 1, Previous asks for 0 and gets
            // 1; from record 5 of 5, Next asks for 6, and if that runs into Eof the cursor is put
            // back on 5.
            const int want = qMax(1, q->RecNo() + how);
            q->SetRecNo(want);
            if (q->Eof() && q->RecordCount() > 0)
                q->SetRecNo(q->RecordCount());
        }
    } catch (const EDatabaseError &) {
    }
    syncGrid();
}

// An Id of 0 or less means there is no start row, and the cursor stays where the search left it.
// The global LocateId needs its :: because this method hides it.
void TFormGridSimple::LocateId(int Id)
{
    if (m_source && Id > 0)
        ::LocateId(m_source->Query(), Id);
    syncGrid();
}

// Shared by the search timer, the reload action and showEvent. The grid is aligned after the
// search, since the search may have moved the cursor.
void TFormGridSimple::AkcReloadExecute()
{
    if (m_search)
        m_search(SearchText);
    syncGrid();
}

void TFormGridSimple::AkcFindExecute()
{
    // The action toggles its check mark itself when triggered; this keeps the panel in step.
    PnlSearch->setVisible(AkcFind->isChecked());
    if (AkcFind->isChecked()) {
        SafeSetFocus(EdtSearch);
    } else {
        // Clearing triggers the search only through textChanged, so an edit that is already empty
        // starts none.
        EdtSearch->clear(); // the full list comes back 300 ms later
    }
}

// Reached from the OK button, a double click and Enter in the grid. It takes the query's cursor
// rather than the grid's selection, which is why the two must stay in step. If m_ok returns false
// the window stays open.
void TFormGridSimple::AkcOkExecute()
{
    if (!m_source || !m_source->Query()->Active() || m_source->Query()->Eof())
        return;
    const int row = m_source->Query()->RecNo() - 1;
    if (RowId(m_source, row) <= 0)
        return; // nothing chosen: the window stays, without a message
    if (m_ok && m_ok(row))
        accept();
}

void TFormGridSimple::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    if (!AkcFind->isChecked()) {
        AkcFind->setChecked(true);
        // setChecked does not emit triggered, so the handler is called by hand to show the panel
        // and focus the edit.
        AkcFindExecute();
    }
    // The validator() test keeps a second showing from installing another validator.
    if (m_options && m_options->UpperLtr && !EdtSearch->validator())
        EdtSearch->setValidator(new TUpperCase(EdtSearch));
    AkcReloadExecute();
    // Must follow the reload, because the start row is looked up in the rows which that search has
    // just delivered.
    LocateId(m_startId ? m_startId() : 0);
}

// OK, Cancel and Escape all end here, so the search is closed whichever way the user leaves. On OK
// the row has already been read by m_ok, which runs before accept.
void TFormGridSimple::done(int r)
{
    if (m_closeSearch)
        m_closeSearch();
    QDialog::done(r);
}

bool TFormGridSimple::eventFilter(QObject *o, QEvent *e)
{
    if (e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(e)->key();
        // Up and Down in the search line move the focus to the grid and step the cursor in one
        // press. The key is consumed even when no query is open.
        if (o == EdtSearch && (key == Qt::Key_Down || key == Qt::Key_Up)) {
            if (m_source && m_source->Query()->Active()) {
                SafeSetFocus(DBGrid);
                move(key == Qt::Key_Down ? 1 : -1);
            }
            return true;
        }
        if (o == DBGrid && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
            AkcOkExecute();
            // Consuming Enter stops it from travelling on to the dialog's default button, which
            // would run the same choice again.
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

// ---------------------------------------------------------------------------

namespace {
// Index 1 gives ModuleTab(2) and index 2 gives ModuleTab(3). Any other index, or a null table,
// gives null; the window then has no source and its search does nothing.
TModuleTab *TabModuleOf(const TCnfTable *t)
{
    return t && (t->Index == 1 || t->Index == 2) ? ModuleTab(t->Index + 1) : nullptr;
}
} // namespace

// The base is built before the members, so its source is worked out from the parameter Table_ and
// not from Table. The functions set in the body are first needed when the window is shown.
TFormTabGridSimple::TFormTabGridSimple(QWidget *owner, TWeightOpt *options, const TCnfTable *Table_,
                                       QLineEdit *TargetEdit_)
    : TFormGridSimple(owner, options, TabModuleOf(Table_) ? TabModuleOf(Table_)->SimpleGrid.Source : nullptr,
                      QStringLiteral("FormTabGridSimple"), QStringLiteral("tabgridsimple.ini")),
      Table(Table_), TargetEdit(TargetEdit_)
{
    FormTabGridSimple = this;
    setWindowTitle(FormatText(strtxtTable, {Table ? Table->Name : QString()}));
    m_search = [this](const QString &t) {
        if (TModuleTab *m = TabModuleOf(Table))
            m->SearchSimple(t, QString());
    };
    m_closeSearch = [this] {
        if (TModuleTab *m = TabModuleOf(Table))
            m->CloseSimpleSearch();
    };
    // The edit carries the chosen ID in its "Tag" property; a missing property reads as 0, and no
    // row is looked for.
    m_startId = [this] { return TargetEdit ? TargetEdit->property("Tag").toInt() : 0; };
    m_ok = [this](int row) {
        if (TargetEdit) {
            // Tag is written before the text because setText emits textChanged at once, and a
            // handler reading Tag should find the new ID.
            TargetEdit->setProperty("Tag", RowId(Source(), row));
            TargetEdit->setText(RowValue(Source(), row, "WARTOSC").AsString());
        }
        return true;
    };
}

TFormTabGridSimple::~TFormTabGridSimple() = default;

TFormProdGridSimple::TFormProdGridSimple(QWidget *owner, TWeightOpt *options, TSimpleItem *Item_)
    : TFormGridSimple(owner, options, ModuleTabOne ? ModuleTabOne->ProdSimple.Source : nullptr,
                      QStringLiteral("FormProdGridSimple"), QStringLiteral("prodgridsimple.ini")),
      Item(Item_)
{
    FormProdGridSimple = this;
    if (options && options->DictionaryTables[0])
        setWindowTitle(options->DictionaryTables[0]->Name);
    m_search = [](const QString &t) {
        if (ModuleTabOne)
            ModuleTabOne->SearchSimple(t);
    };
    m_closeSearch = [] {
        if (ModuleTabOne)
            ModuleTabOne->CloseSimpleSearch();
    };
    m_startId = [this] { return Item ? Item->Id : 0; };
    // The caller's item is written only here, so cancelling leaves it as it was. Without an item
    // the choice is still accepted and the window closes.
    m_ok = [this](int row) {
        if (Item) {
            Item->Id = RowId(Source(), row);
            Item->Code = RowValue(Source(), row, "KOD").AsString();
            Item->Name = RowValue(Source(), row, "WARTOSC").AsString();
        }
        return true;
    };
}

TFormProdGridSimple::~TFormProdGridSimple() = default;

TFormCustGridSimple::TFormCustGridSimple(QWidget *owner, TWeightOpt *options, TSimpleItem *Item_)
    : TFormGridSimple(owner, options, ModuleCustomer ? ModuleCustomer->CustSimple.Source : nullptr,
                      QStringLiteral("FormCustGridSimple"), QStringLiteral("custgridsimple.ini")),
      Item(Item_)
{
    FormCustGridSimple = this;
    setWindowTitle(QStringLiteral("Adres"));
    m_search = [](const QString &t) {
        if (ModuleCustomer)
            ModuleCustomer->SearchSimple(t);
    };
    m_closeSearch = [] {
        if (ModuleCustomer)
            ModuleCustomer->CloseSimpleSearch();
    };
    m_startId = [this] { return Item ? Item->Id : 0; };
    // Copies the customer's address parts into the item. Address "Polna 5" with post code "00-001"
    // gives Name "Polna 5, 00-001", Code "Polna 5" and Description "00-001".
    m_ok = [this](int row) {
        if (!Item)
            return true;
        Item->Id = RowId(Source(), row);
        const QString address = RowValue(Source(), row, "ADRES").AsString().trimmed();
        const QString post = RowValue(Source(), row, "KOD_POCZTOWY").AsString().trimmed();
        // An empty address does not touch Name and Code here, so they keep what the item already
        // held.
        if (!address.isEmpty()) {
            Item->Name = address;
            Item->Code = address;
        }
        if (!Item->Name.isEmpty() && !address.isEmpty() && !post.isEmpty()) {
            Item->Name = Item->Name + QStringLiteral(", ") + post;
            Item->Description = post;
        } else if (!post.isEmpty()) {
            // With a post code but no address, the code alone becomes the name; with neither, Name
            // and Description stay unchanged.
            Item->Name = post;
            Item->Description = post;
        }
        // GMINA "Nowa" and WOJEWODZTWO "mazowieckie" give "gm. Nowa, woj. mazowieckie".
        Item->ExtraText = QStringLiteral("gm. ") + RowValue(Source(), row, "GMINA").AsString() + QStringLiteral(", woj. ")
                          + RowValue(Source(), row, "WOJEWODZTWO").AsString();
        return true;
    };
}

TFormCustGridSimple::~TFormCustGridSimple() = default;
