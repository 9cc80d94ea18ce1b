/*
 * Runs the modal window for wagon sets: the upper grid lists the sets that match a search filter,
 * the lower one the wagons of the selected set, and two toolbars change them. Data comes from the
 * lists that ModuleComposition opens; a change is stored through the module, where a result above
 * 0 means success, and the affected list is then reopened on the right row. Wagon changes first
 * pass editableSetId, which turns away a finished set. Cut and paste carries wagons between sets,
 * with m_cut holding the marked entries in between. On closing, the id of the selected set goes
 * back to the caller through the holder.
 */
#include "stock/wagonsets/frmComposition.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCursor>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSplitter>
#include <QTableView>
#include <QTimeEdit>
#include <QToolBar>
#include <QVBoxLayout>

#include "core/vykDbFields.h"
#include "core/widgets/vykDateEdits.h"
#include "core/vykDbModel.h"
#include "core/vykPlatform.h"
#include "core/vykResources.h"
#include "core/vykUtils.h"
#include "devices/cards/modCards.h"
#include "dictionaries/cards/frmCard.h"
#include "dictionaries/cards/frmCardsList.h"
#include "shell/vykWeightClasses.h"
#include "stock/wagonsets/WagonSetWidgets.h"
#include "stock/wagonsets/cManagerCompositionReceipt.h"
#include "stock/wagonsets/frmCompAddEdit.h"
#include "weighing/sidewin/SideCommon.h"
#include "weighing/sidewin/frmTranzyt.h"

// Set by the constructor and cleared by the destructor, so it is non-null exactly while a window
// exists. ShowCompositionWindow uses it to keep a second one from opening.
QPointer<TFormComposition> FormComposition;

namespace {

// Returns the names of the visible fields and appends their captions in the same order, so
// names[i] belongs to Captions[i]. Captions is not cleared first; callers pass an empty list. A
// position in the result also serves as the grid column number, as the STATUS lookup in the
// constructor relies on.
QStringList visibleFields(const QList<TCompositionField> &Fields, QStringList *Captions)
{
    QStringList names;
    for (const TCompositionField &f : Fields)
        if (f.Visible) {
            names << f.Field;
            *Captions << f.Caption;
        }
    return names;
}

QAction *makeAction(QWidget *Owner, const char *Name, const QString &Caption, const QString &Hint = QString())
{
    auto *a = new QAction(Caption, Owner);
    a->setObjectName(QString::fromLatin1(Name));
    if (!Hint.isEmpty())
        a->setToolTip(Hint);
    // Adding the action to the window itself keeps its shortcut working wherever the focus is in
    // the window, and lets an action without a toolbar button, such as AkcSearch, belong to it.
    Owner->addAction(a);
    return a;
}

} // namespace

// Blocks until the window closes, so the Holder reference stays valid for as long as the window
// keeps its address. If a window is already open it is only raised, and this call returns at once
// with Holder untouched.
void ShowCompositionWindow(QWidget *Owner, TWeightOpt *Options, TItemID &Holder)
{
    if (FormComposition) {
        FormComposition->raise();
        return;
    }
    auto *w = new TFormComposition(Owner, Options, &Holder);
    // The dialog deletes itself once exec ends, so w must not be used after that call.
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->exec();
}

// Builds the actions, filter, grids and connections, then loads the first list. The module may be
// absent: then no grids are made, which is why the other methods test CompGrid, TrainGrid and
// ModuleComposition before using them.
TFormComposition::TFormComposition(QWidget *Owner, TWeightOpt *Options, TItemID *Holder)
    : QDialog(Owner), m_options(Options), m_holder(Holder)
{
    FormComposition = this;
    setObjectName(QStringLiteral("FormComposition"));
    setWindowTitle(QStringLiteral("Składy wagonów"));
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint);
    TModuleComposition *m = ModuleComposition;

    AkcExit = makeAction(this, "AkcExit", QStringLiteral("Zamknij"));
    AkcFirst = makeAction(this, "AkcFirst", QStringLiteral("Pierwszy"), QStringLiteral("Pierwszy wiersz"));
    AkcPrevious = makeAction(this, "AkcPrevious", QStringLiteral("Poprzedni"), QStringLiteral("Poprzedni wiersz"));
    AkcNext = makeAction(this, "AkcNext", QStringLiteral("Następny"), QStringLiteral("Następny wiersz"));
    AkcLast = makeAction(this, "AkcLast", QStringLiteral("Ostatni"), QStringLiteral("Ostatni wiersz"));
    AkcFirst->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_1));
    AkcPrevious->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_2));
    AkcNext->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_3));
    AkcLast->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_4));
    AkcReload = makeAction(this, "AkcReload", QStringLiteral("Odśwież"));
    AkcReload->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_R));
    AkcSearch = makeAction(this, "AkcSearch", QStringLiteral("Szukaj"));
    AkcAdd = makeAction(this, "AkcAdd", QStringLiteral("Dodaj"));
    AkcEdit = makeAction(this, "AkcEdit", QStringLiteral("Edytuj"));
    AkcDel = makeAction(this, "AkcDel", QStringLiteral("Usuń"));
    AkcUnlock = makeAction(this, "AkcUnlock", QStringLiteral("Otwórz"));
    AkcLock = makeAction(this, "AkcLock", QStringLiteral("Zakończ"));
    AkcDefault = makeAction(this, "AkcDefault", QStringLiteral("Ustaw jako bieżący"));
    AkcPrint = makeAction(this, "AkcPrint", QStringLiteral("Podgląd ważeń"));
    AkcTrainTranzyt = makeAction(this, "AkcTrainTranzyt", QStringLiteral("TRANZYT"));
    AkcTrainAdd = makeAction(this, "AkcTrainAdd", QStringLiteral("Dodaj"));
    AkcTrainEdit = makeAction(this, "AkcTrainEdit", QStringLiteral("Edytuj"));
    AkcTrainDel = makeAction(this, "AkcTrainDel", QStringLiteral("Usuń"));
    AkcTrainUp = makeAction(this, "AkcTrainUp", QStringLiteral("W górę"));
    AkcTrainDown = makeAction(this, "AkcTrainDown", QStringLiteral("W dół"));
    AkcTrainReverse = makeAction(this, "AkcTrainReverse", QStringLiteral("Kolejność"), QStringLiteral("Odwróć kolejność"));
    AkcTrainCut = makeAction(this, "AkcTrainCut", QStringLiteral("Wytnij"));
    AkcTrainPaste = makeAction(this, "AkcTrainPaste", QStringLiteral("Wklej"));
    pmReceipt = new QMenu(this);
    pmReceipt->setObjectName(QStringLiteral("pmReceipt"));
    AkcPrint23 = pmReceipt->addAction(QStringLiteral("Zakończone ważenia"));
    AkcPrint0 = pmReceipt->addAction(QStringLiteral("Wszystkie ważenia"));
    AkcPrint1 = pmReceipt->addAction(QStringLiteral("Pierwsze ważenia"));
    AkcPrint2 = pmReceipt->addAction(QStringLiteral("Drugie ważenia"));
    AkcPrint3 = pmReceipt->addAction(QStringLiteral("Pojedyncze ważenia"));
    pmReceipt->addSeparator();
    AkcPrintNettoDecl = pmReceipt->addAction(QStringLiteral("Masa deklarowana"));

    auto *main = new QVBoxLayout(this);
    auto *bar = new QToolBar(this);
    bar->setObjectName(QStringLiteral("ToolBarComp"));
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    bar->addAction(AkcExit);
    bar->addSeparator();
    bar->addActions({AkcFirst, AkcPrevious, AkcNext, AkcLast});
    bar->addSeparator();
    bar->addAction(AkcReload);
    bar->addSeparator();
    bar->addActions({AkcAdd, AkcEdit, AkcDel});
    bar->addSeparator();
    bar->addActions({AkcUnlock, AkcLock});
    bar->addSeparator();
    bar->addActions({AkcDefault, AkcPrint});
    main->addWidget(bar);

    auto *filter = new QWidget(this);
    filter->setObjectName(QStringLiteral("PnlFilter"));
    auto *fl = new QGridLayout(filter);
    fl->addWidget(new QLabel(QStringLiteral("Skład lub wagon"), filter), 0, 0);
    EdtSearch = new QLineEdit(filter);
    EdtSearch->setObjectName(QStringLiteral("EdtSearch"));
    EdtSearch->setMaxLength(40);
    // Routes the key presses of the search field through eventFilter, which gives Enter and Escape
    // their own meaning there.
    EdtSearch->installEventFilter(this);
    fl->addWidget(EdtSearch, 0, 1);
    // Places a label, a date and a time in three neighbouring columns and hands the editors back
    // through the reference parameters. Starting at column 2 it fills 2 to 4, the second call
    // starting at 5 fills 5 to 7, and the search button takes column 8.
    auto dateRow = [&](int column, const QString &caption, QDateEdit *&date, QTimeEdit *&time, const char *dn,
                       const char *tn) {
        fl->addWidget(new QLabel(caption, filter), 0, column);
        date = NewDateEdit(filter);
        date->setObjectName(QString::fromLatin1(dn));
        date->setCalendarPopup(true);
        time = new QTimeEdit(filter);
        time->setObjectName(QString::fromLatin1(tn));
        time->setDisplayFormat(QStringLiteral("HH:mm:ss"));
        fl->addWidget(date, 0, column + 1);
        fl->addWidget(time, 0, column + 2);
    };
    dateRow(2, QStringLiteral("Data od"), DT_From, DTH_From, "DT_From", "DTH_From");
    dateRow(5, QStringLiteral("Data do"), DT_To, DTH_To, "DT_To", "DTH_To");
    auto *search = new QPushButton(QStringLiteral("Szukaj"), filter);
    search->setObjectName(QStringLiteral("BtnSearch"));
    // Keeps the dialog from treating this as its automatic default button, so Enter pressed
    // elsewhere does not start a search.
    search->setAutoDefault(false);
    fl->addWidget(search, 0, 8);
    chbSearchOnlyActive = new QCheckBox(QStringLiteral("Szukaj tylko aktywne składy"), filter);
    chbSearchOnlyActive->setObjectName(QStringLiteral("chbSearchOnlyActive"));
    fl->addWidget(chbSearchOnlyActive, 1, 1);
    fl->addWidget(new QLabel(QStringLiteral("Bieżący skład"), filter), 1, 2);
    EdtDefault = new QLineEdit(filter);
    EdtDefault->setObjectName(QStringLiteral("EdtDefault"));
    EdtDefault->setReadOnly(true);
    fl->addWidget(EdtDefault, 1, 3, 1, 2);
    fl->addWidget(new QLabel(QStringLiteral("Data utworzenia"), filter), 1, 5);
    LblCreatedDateValue = new QLabel(filter);
    LblCreatedDateValue->setObjectName(QStringLiteral("LblCreatedDateValue"));
    fl->addWidget(LblCreatedDateValue, 1, 6, 1, 3);
    fl->setColumnStretch(1, 1);
    main->addWidget(filter);

    auto *split = new QSplitter(Qt::Vertical, this);
    DBGridComp = new QTableView(split);
    DBGridComp->setObjectName(QStringLiteral("DBGridComp"));
    auto *lower = new QWidget(split);
    auto *ll = new QVBoxLayout(lower);
    ll->setContentsMargins(0, 0, 0, 0);
    auto *trainBar = new QToolBar(lower);
    trainBar->setObjectName(QStringLiteral("ToolBarTrain"));
    trainBar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    trainBar->addAction(AkcTrainTranzyt);
    trainBar->addSeparator();
    trainBar->addActions({AkcTrainAdd, AkcTrainEdit, AkcTrainDel});
    trainBar->addSeparator();
    trainBar->addActions({AkcTrainUp, AkcTrainDown, AkcTrainReverse});
    trainBar->addSeparator();
    trainBar->addActions({AkcTrainCut, AkcTrainPaste});
    ll->addWidget(trainBar);
    DBGridTrain = new QTableView(lower);
    DBGridTrain->setObjectName(QStringLiteral("DBGridTrain"));
    ll->addWidget(DBGridTrain);
    split->addWidget(DBGridComp);
    split->addWidget(lower);
    main->addWidget(split, 1);

    // Creating: the filter from a week ago to now, the captions of the station.
    const QDateTime now = QDateTime::currentDateTime();
    // Opened on 15 May at 14:30, the range runs from 8 May 00:00 to 15 May 14:30. The upper end
    // does not follow the clock, so a set created later falls outside it until widenFilter moves
    // it.
    DT_From->setDate(now.date().addDays(-7));
    DTH_From->setTime(QTime(0, 0));
    DT_To->setDate(now.date());
    DTH_To->setTime(now.time());
    if (m) {
        // Must run before visibleFields, which copies the captions into the lists given to the
        // grids.
        m->ApplyFieldCaptions();
        // The module reads the search text through this function, which captures the window; the
        // destructor has to take it away again.
        m->SearchText = [this] { return EdtSearch->text(); };
        QStringList compCaptions, trainCaptions;
        const QStringList compFields = visibleFields(m->CompListFields, &compCaptions);
        const QStringList trainFields = visibleFields(m->TrainListFields, &trainCaptions);
        CompGrid = new sidewin::TSideGrid(DBGridComp, m->QCompList, compFields, compCaptions, this);
        TrainGrid = new sidewin::TSideGrid(DBGridTrain, m->QTrainList, trainFields, trainCaptions, this);
        // Cutting works on several wagons at once, so the wagon grid has to allow a multiple
        // selection.
        DBGridTrain->setSelectionMode(QAbstractItemView::ExtendedSelection);
        auto *compPaint = new wagonsets::TGridPainter(DBGridComp);
        // Is -1 when the STATUS field is not visible; no column then matches and the painter's
        // replacement text is never used.
        const int status = compFields.indexOf(QStringLiteral("STATUS"));
        // Shows the status as words instead of its stored number, and a null status as an empty
        // cell. For other columns it returns false without touching Text.
        compPaint->DisplayText = [this, status](int Row, int Column, QString &Text) {
            if (Column != status)
                return false;
            const TDbValue v = CompGrid->Value(Row, QStringLiteral("STATUS"));
            Text = v.IsNull() ? QString() : TModuleComposition::StatusText(v.AsInteger());
            return true;
        };
        DBGridComp->setItemDelegate(compPaint);
        auto *trainPaint = new wagonsets::TGridPainter(DBGridTrain);
        // Marks the rows waiting in m_cut. The match is by wagon entry id, not by row number, so
        // the marks stay with the right wagons after the list is reloaded or another set is shown.
        trainPaint->Italic = [this](int Row) {
            const TDbValue v = TrainGrid->Value(Row, QStringLiteral("ID"));
            const int id = vykdb::Int(v);
            for (const TItemCompCut &c : m_cut)
                if (c.WagonEntryId == id)
                    return true;
            return false;
        };
        DBGridTrain->setItemDelegate(trainPaint);
        DBGridComp->horizontalHeader()->setStretchLastSection(true);
        DBGridTrain->horizontalHeader()->setStretchLastSection(true);
        // A set's name and description, and every wagon's number, read whole.
        const QFontMetrics fm = DBGridComp->fontMetrics();
        wagonsets::KeepColumnWidths(DBGridComp,
                                    {{int(compFields.indexOf(QStringLiteral("NAZWA"))),
                                      fm.horizontalAdvance(QStringLiteral("Skład wagonów 00/0000"))},
                                     {int(compFields.indexOf(QStringLiteral("OPIS_SKLADU"))),
                                      fm.horizontalAdvance(QStringLiteral("Opis składu wagonów do portu"))}});
        wagonsets::KeepColumnWidths(DBGridTrain,
                                    {{int(trainFields.indexOf(QStringLiteral("LP"))), wagonsets::RunningNumberWidth(DBGridTrain)},
                                     {int(trainFields.indexOf(QStringLiteral("NR_REJ"))), wagonsets::WagonNumberWidth(DBGridTrain)}});
    }

    connect(AkcExit, &QAction::triggered, this, &QDialog::reject);
    connect(AkcFirst, &QAction::triggered, this, [this] { if (CompGrid) CompGrid->Move(0); });
    connect(AkcPrevious, &QAction::triggered, this, [this] { if (CompGrid) CompGrid->Move(-1); });
    connect(AkcNext, &QAction::triggered, this, [this] { if (CompGrid) CompGrid->Move(1); });
    connect(AkcLast, &QAction::triggered, this, [this] { if (CompGrid) CompGrid->Move(2); });
    connect(AkcReload, &QAction::triggered, this, [this] { RefreshCompositions(0); });
    // The search button, Enter in the search field and the reload action all end in
    // RefreshCompositions(0).
    connect(AkcSearch, &QAction::triggered, AkcReload, &QAction::trigger);
    connect(search, &QPushButton::clicked, AkcSearch, &QAction::trigger);
    connect(AkcAdd, &QAction::triggered, this, &TFormComposition::AkcAddExecute);
    connect(AkcEdit, &QAction::triggered, this, &TFormComposition::AkcEditExecute);
    connect(AkcDel, &QAction::triggered, this, &TFormComposition::AkcDelExecute);
    connect(AkcDefault, &QAction::triggered, this, [this] { SetStatus(TCompositionItem::StatusCurrent); });
    connect(AkcUnlock, &QAction::triggered, this, [this] { SetStatus(TCompositionItem::StatusOpen); });
    connect(AkcLock, &QAction::triggered, this, [this] { SetStatus(TCompositionItem::StatusFinished); });
    connect(AkcPrint, &QAction::triggered, this, [this] {
        if (currentSetId() > 0)
            pmReceipt->popup(QCursor::pos());
    });
    // The number is the report kind handed on to PreviewCompositionReport: the weighing reports
    // use 23, 0, 1, 2 and 3, and the declared mass uses 100. The init-capture copies kind into the
    // lambda, because a structured binding cannot be captured by name before C++20 and the loop
    // variable is gone when the action fires.
    for (auto [a, kind] : {std::pair{AkcPrint23, 23}, {AkcPrint0, 0}, {AkcPrint1, 1}, {AkcPrint2, 2}, {AkcPrint3, 3},
                           {AkcPrintNettoDecl, 100}})
        connect(a, &QAction::triggered, this, [this, kind = kind] { PreviewReport(kind); });
    connect(AkcTrainTranzyt, &QAction::triggered, this, &TFormComposition::AkcTrainTranzytExecute);
    connect(AkcTrainAdd, &QAction::triggered, this, &TFormComposition::AkcTrainAddExecute);
    connect(AkcTrainEdit, &QAction::triggered, this, &TFormComposition::AkcTrainEditExecute);
    connect(AkcTrainDel, &QAction::triggered, this, &TFormComposition::AkcTrainDelExecute);
    // The order commands are 1 for up, 2 for down and 3 for reversing the whole set; MoveWagon
    // passes them on to SaveWagon unchanged.
    connect(AkcTrainUp, &QAction::triggered, this, [this] { MoveWagon(1); });
    connect(AkcTrainDown, &QAction::triggered, this, [this] { MoveWagon(2); });
    connect(AkcTrainReverse, &QAction::triggered, this, [this] { MoveWagon(3); });
    connect(AkcTrainCut, &QAction::triggered, this, &TFormComposition::AkcTrainCutExecute);
    connect(AkcTrainPaste, &QAction::triggered, this, &TFormComposition::AkcTrainPasteExecute);
    if (CompGrid)
        connect(CompGrid, &sidewin::TSideGrid::Activated, this, &TFormComposition::AkcEditExecute);
    if (TrainGrid)
        connect(TrainGrid, &sidewin::TSideGrid::Activated, this, &TFormComposition::AkcTrainEditExecute);

    resize(1100, 700);
    // Comes last because it reads the filter editors and synchronises the grids created above.
    RefreshCompositions(0);
}

TFormComposition::~TFormComposition()
{
    // The function stored in SearchText holds a pointer to this window and would dangle if the
    // module called it later.
    if (ModuleComposition)
        ModuleComposition->SearchText = nullptr;
    if (FormComposition == this)
        FormComposition = nullptr;
}

// In the search field Enter starts a search and is consumed, so the dialog does not also press a
// default button. Escape is swallowed there, so it cannot close the window while the operator is
// typing.
bool TFormComposition::eventFilter(QObject *Watched, QEvent *Event)
{
    if (Watched == EdtSearch && Event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(Event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            AkcSearch->trigger();
            return true;
        }
        if (key == Qt::Key_Escape)
            return true;
    }
    return QDialog::eventFilter(Watched, Event);
}

// Accepting, rejecting and closing the window all come through here, which makes it the one place
// to hand the selection back. The id has to be read before CloseCompositionList, since the grid
// takes it from that list. With no row selected the holder keeps its earlier value, for example
// the id AkcAddExecute put there.
void TFormComposition::done(int Result)
{
    if (ModuleComposition) {
        if (m_holder && currentSetId() > 0)
            m_holder->Id = currentSetId();
        ModuleComposition->CloseCompositionList();
    }
    QDialog::done(Result);
}

// Gives 0 when there is no grid; callers treat only ids above 0 as a selection.
int TFormComposition::currentSetId() const { return CompGrid ? CompGrid->CurrentInt(QStringLiteral("ID")) : 0; }

// A missing grid, an empty list and a null status all count as not finished. Callers therefore
// check for a selected set separately, through chosen.
bool TFormComposition::currentSetFinished() const
{
    if (!CompGrid || CompGrid->IsEmpty())
        return false;
    const TDbValue v = CompGrid->Current(QStringLiteral("STATUS"));
    return !v.IsNull() && v.AsInteger() == TCompositionItem::StatusFinished;
}

int TFormComposition::currentWagonId() const { return TrainGrid ? TrainGrid->CurrentInt(QStringLiteral("ID")) : 0; }

// Reloads the set list with the present filter and places it on LocateId; 0 means no particular
// set. It also refreshes the display of the current set, which is the set marked as such in the
// database and need not be the selected row.
void TFormComposition::RefreshCompositions(int LocateId)
{
    TModuleComposition *m = ModuleComposition;
    if (!m)
        return;
    // Nothing between here and the restore at the end returns early, so the override cursor stays
    // balanced; a return added in between would leave the wait cursor on. Processing events lets
    // the cursor appear before the query blocks.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QApplication::processEvents();
    const QString text = EdtSearch->text().trimmed();
    QDateTime from, to;
    // A search text replaces the date range: with any text both dates stay invalid, so a set can
    // be found by its name or wagon however old it is. Text of spaces only is trimmed to empty and
    // the range applies.
    if (text.isEmpty()) {
        from = QDateTime(DT_From->date(), DTH_From->time());
        to = QDateTime(DT_To->date(), DTH_To->time());
    }
    m->OpenCompositionList(LocateId, text, from, to, chbSearchOnlyActive->isChecked());
    // Without a set to locate, the wagon list is reopened for set 0, so it does not go on showing
    // wagons of the set selected before.
    if (LocateId == 0)
        m->OpenWagonList(QString(), 0, 0);
    TCompositionItem current;
    // Id 0 with the flag set asks for the current set instead of one given by id. An Id still at 0
    // afterwards means there is none, and both fields are cleared.
    m->LoadComposition(0, true, current);
    if (current.Id > 0) {
        EdtDefault->setText(current.Name);
        LblCreatedDateValue->setText(DateTimeToShortText(QDateTimeToDelphi(current.CreatedAt)));
    } else {
        EdtDefault->clear();
        LblCreatedDateValue->clear();
    }
    if (CompGrid)
        CompGrid->Sync();
    QApplication::restoreOverrideCursor();
}

// Stretches the date range just enough to take in a set created at the given moment, so the reload
// that follows can locate it; a range that already covers it is left alone. With the end at
// 14:00:00 and a set created the same day at 14:05:10, the end becomes 14:05:11. The one-second
// margin keeps the set inside the range rather than on its edge.
void TFormComposition::widenFilter(const QDateTime &Created)
{
    const QDateTime to(DT_To->date(), DTH_To->time());
    if (to < Created) {
        DT_To->setDate(Created.date());
        DTH_To->setTime(Created.addSecs(1).time());
    }
    const QDateTime from(DT_From->date(), DTH_From->time());
    if (from > Created) {
        DT_From->setDate(Created.date());
        DTH_From->setTime(Created.addSecs(-1).time());
    }
}

// Builds an item from the selected row without asking the database again. With no row the item
// comes back with its default values, which AkcEditExecute catches by testing the Id.
TCompositionItem TFormComposition::itemOfRow() const
{
    TCompositionItem i;
    if (!CompGrid || CompGrid->IsEmpty())
        return i;
    auto text = [this](const char *f) { return CompGrid->CurrentText(QString::fromLatin1(f)); };
    auto num = [this](const char *f) { return CompGrid->CurrentInt(QString::fromLatin1(f)); };
    i.Id = num("ID");
    i.Name = text("NAZWA");
    i.CreatedAt = CompGrid->Current(QStringLiteral("DATA_UTWORZENIA")).AsDateTime();
    i.Status = num("STATUS");
    i.Customer.Id = num("ID_KLIENT");
    i.Customer.Name = text("KLIENT_NAZWA");
    i.Product.Id = num("ID_TAB_1");
    i.Product.Name = text("TAB_1_NAZWA");
    i.Tab2.Id = num("ID_TAB_2");
    i.Tab2.Name = text("TAB_2_NAZWA");
    i.Description = text("OPIS_SKLADU");
    return i;
}

void TFormComposition::AkcAddExecute()
{
    if (FormAddOrEditComp)
        return;
    TCompositionItem item;
    // The dialog has a parent that could destroy it while exec runs; the QPointer then turns null
    // and the delete below does nothing. The item lives on this stack frame, so the dialog must be
    // gone before the method returns.
    QPointer<TFormAddOrEditComp> d = new TFormAddOrEditComp(this, m_options, &item);
    const bool ok = d->exec() == QDialog::Accepted;
    delete d.data();
    if (!ok)
        return;
    if (m_holder)
        m_holder->Id = item.Id;
    // Has to precede the reload: the new set is younger than the end of the range fixed when the
    // window opened, and would otherwise be filtered out.
    widenFilter(item.CreatedAt);
    RefreshCompositions(item.Id);
}

// A store the database refused, told with its reason.
void TFormComposition::tellRefused(const QString &What)
{
    const QString reason = ModuleComposition ? ModuleComposition->LastError.trimmed() : QString();
    sidewin::Warn(reason.isEmpty() ? What : What + QLatin1Char('\n') + reason);
}

// True for an id above 0; otherwise the operator is asked to choose a row first.
bool TFormComposition::chosen(int Id, bool Wagon)
{
    if (Id > 0)
        return true;
    sidewin::Warn(Wagon ? QStringLiteral("Wybierz wagon na liście.") : QStringLiteral("Wybierz skład na liście."));
    return false;
}

void TFormComposition::AkcEditExecute()
{
    if (FormAddOrEditComp || !chosen(currentSetId()))
        return;
    TCompositionItem item = itemOfRow();
    // A finished set is read-only here; it has to be opened again through AkcUnlock before it can
    // be edited.
    if (item.Status == TCompositionItem::StatusFinished) {
        sidewin::Warn(strtxtComposition_04);
        return;
    }
    if (item.Id <= 0)
        return;
    QPointer<TFormAddOrEditComp> d = new TFormAddOrEditComp(this, m_options, &item);
    const bool ok = d->exec() == QDialog::Accepted;
    delete d.data();
    if (!ok)
        return;
    widenFilter(item.CreatedAt);
    RefreshCompositions(item.Id);
}

void TFormComposition::AkcDelExecute()
{
    const int id = currentSetId();
    if (!chosen(id) || !ModuleComposition)
        return;
    if (currentSetFinished()) {
        sidewin::Warn(strtxtComposition_05);
        return;
    }
    if (!sidewin::Ask(strtxtComposition_01))
        return;
    // For a deletion only the id and the last flag matter to this call; the remaining arguments
    // are empty fillers. The status change in SetStatus uses the flag before it instead.
    if (ModuleComposition->SaveComposition(id, QString(), QString(), 0, 0, 0, 0, QDateTime::currentDateTime(), false,
                                           true) > 0)
        RefreshCompositions(0);
    else
        tellRefused(QStringLiteral("Skład nie został usunięty."));
}

// Serves the three actions for current, open and finished. Unlike editing and deleting it does not
// turn away a finished set, since reopening one has to go through here.
void TFormComposition::SetStatus(int Status)
{
    const int id = currentSetId();
    if (!chosen(id) || !ModuleComposition || !sidewin::Ask(strtxtComposition_02))
        return;
    if (ModuleComposition->SaveComposition(id, QString(), QString(), 0, 0, 0, Status, QDateTime::currentDateTime(),
                                           true, false) <= 0) {
        tellRefused(QStringLiteral("Stan składu nie został zmieniony."));
        return;
    }
    // The offer to remove the set's cards comes only after the finished status has been stored, so
    // a refused change never leads to a removal. Answering no still leaves the set finished.
    if (Status == TCompositionItem::StatusFinished && sidewin::Ask(strtxtComposition_06))
        ModuleComposition->RemoveCompositionCards(id);
    RefreshCompositions(id);
}

void TFormComposition::PreviewReport(int Kind)
{
    const int id = currentSetId();
    if (chosen(id))
        PreviewCompositionReport(m_options, Kind, id, 0);
}

// The gate in front of changes to wagons: returns the id of the selected set, or 0 after telling
// the operator why, either because no set is selected or because it is finished. Callers just
// return on 0 and must not warn a second time.
int TFormComposition::editableSetId()
{
    if (!chosen(currentSetId()))
        return 0;
    if (currentSetFinished()) {
        sidewin::Warn(strtxtComposition_04);
        return 0;
    }
    return currentSetId();
}

// Reopens the wagon list for the selected set and places it on the wagon entry LocateId, or on
// none in particular when that is 0. Sync follows the reopening so that the grid takes over the
// new contents.
void TFormComposition::reloadWagons(int LocateId)
{
    if (ModuleComposition)
        ModuleComposition->OpenWagonList(QString(), LocateId, currentSetId());
    if (TrainGrid)
        TrainGrid->Sync();
}

void TFormComposition::AkcTrainTranzytExecute()
{
    const int set = editableSetId();
    if (set <= 0 || !ModuleComposition)
        return;
    QList<TItemIDCard> picked;
    QPointer<TFormTranzyt> t = TFormTranzyt::CreateForSelection(this, false, &picked, m_options);
    const bool ok = t->exec() == QDialog::Accepted;
    delete t.data();
    if (!ok)
        return;
    bool refused = false;
    // Picks lacking a weighing or a card are skipped and do not count as refused. Each wagon is
    // stored on its own, not all or none: if the second of three is refused, the first and third
    // stay in the set, the list is reloaded to show them and one warning follows.
    for (const TItemIDCard &p : picked)
        if (p.WeighingId > 0 && p.CardId > 0 && ModuleComposition->SaveWagon(0, set, p.CardId, 0, false) <= 0)
            refused = true;
    reloadWagons(0);
    if (refused)
        tellRefused(QStringLiteral("Nie wszystkie wagony zostały dodane do składu."));
}

void TFormComposition::AkcTrainAddExecute()
{
    const int set = editableSetId();
    // FormCardList being set means a card list is already open, so a second one is not started.
    if (set <= 0 || FormCardList || !ModuleComposition)
        return;
    TSimpleItem item;
    item.Id = 0;
    item.LinkId = set; // a data set added from the list takes the set's data
    QPointer<TFormCardList> list = new TFormCardList(this, &item, m_options);
    const bool ok = list->exec() == QDialog::Accepted;
    if (list)
        delete list.data();
    if (!ok || item.Id <= 0)
        return;
    // Entry id 0 asks for a new wagon entry; the result is the id of that entry, which the reload
    // uses to select it.
    const int wagon = ModuleComposition->SaveWagon(0, set, item.Id, 0, false);
    if (wagon > 0)
        reloadWagons(wagon);
    else
        tellRefused(QStringLiteral("Wagon nie został dodany do składu."));
}

void TFormComposition::AkcTrainEditExecute()
{
    const int set = editableSetId();
    // Stays 0 when there is no editable set. Testing set before chosen in the condition below then
    // ends the method with the single warning already given, without also asking for a wagon.
    const int wagon = set > 0 ? currentWagonId() : 0;
    // A wagon entry refers to a separate data set, and it is the data set that gets edited. The
    // entry id in wagon only serves to find the row again after the reload.
    const int dataSet = TrainGrid ? TrainGrid->CurrentInt(QStringLiteral("ID_ZESTAW")) : 0;
    if (set <= 0 || !chosen(wagon, true) || dataSet <= 0 || FormCard || !ModuleCard)
        return;
    TCardRec card;
    ModuleCard->LoadCardById(dataSet, card);
    if (card.Id <= 0)
        return; // the data set no longer exists
    QPointer<TFormCard> editor = TFormCard::CreateForCard(this, false, card, m_options);
    const bool ok = editor->exec() == QDialog::Accepted;
    if (editor)
        delete editor.data();
    if (ok)
        reloadWagons(wagon);
}

void TFormComposition::AkcTrainDelExecute()
{
    const int set = editableSetId();
    const int wagon = set > 0 ? currentWagonId() : 0;
    // The question comes last in the condition, so the operator is asked to confirm only once a
    // removable wagon is known to be selected.
    if (set <= 0 || !chosen(wagon, true) || !ModuleComposition || !sidewin::Ask(strtxtComposition_03))
        return;
    if (ModuleComposition->SaveWagon(wagon, 0, 0, 0, true) > 0)
        reloadWagons(0);
    else
        tellRefused(QStringLiteral("Wagon nie został usunięty ze składu."));
}

void TFormComposition::MoveWagon(int OrderCommand)
{
    const int set = editableSetId();
    const int wagon = set > 0 ? currentWagonId() : 0;
    if (set <= 0 || !chosen(wagon, true) || !ModuleComposition)
        return;
    // Reversing concerns the whole set, so the entry id is sent as 0: with wagon 57 selected,
    // command 3 sends entry 0, while command 1 sends 57. Either way the reload returns to wagon 57
    // at its new position.
    if (ModuleComposition->SaveWagon(OrderCommand == 3 ? 0 : wagon, set, 0, OrderCommand, false) > 0)
        reloadWagons(wagon);
    else
        tellRefused(QStringLiteral("Kolejność wagonów nie została zmieniona."));
}

// Only marks wagons; nothing is stored until they are pasted. Earlier marks are dropped first, so
// a cut that is turned away leaves nothing to paste.
void TFormComposition::AkcTrainCutExecute()
{
    m_cut.clear();
    const int set = editableSetId();
    if (set > 0 && TrainGrid) {
        QList<int> rows = TrainGrid->SelectedRows();
        // Zero or one selected row falls back to the current row, so one wagon can be cut without
        // selecting it explicitly; two or more selected rows are taken as they are.
        if (rows.size() <= 1)
            rows = {TrainGrid->CurrentRow()};
        for (int r : rows) {
            TItemCompCut c;
            const TDbValue id = TrainGrid->Value(r, QStringLiteral("ID"));
            const TDbValue s = TrainGrid->Value(r, QStringLiteral("ID_SKLAD"));
            const TDbValue d = TrainGrid->Value(r, QStringLiteral("ID_ZESTAW"));
            c.WagonEntryId = vykdb::Int(id);
            c.CompositionId = vykdb::Int(s);
            c.DataSetId = vykdb::Int(d);
            // An entry needs all three ids to be moved later; a row lacking one is left out, and
            // if none remains the operator is asked to choose a wagon.
            if (c.WagonEntryId > 0 && c.CompositionId > 0 && c.DataSetId > 0)
                m_cut.push_back(c);
        }
        if (m_cut.empty())
            chosen(0, true);
    }
    // The italics are worked out from m_cut while painting, so a repaint is needed to show new
    // marks and to remove old ones, even when the cut was refused.
    DBGridTrain->viewport()->update();
}

// Moves the marked wagons to the set selected now, typically after the operator has changed the
// selection since cutting. The source set was checked when cutting; here it is the target that
// must not be finished.
void TFormComposition::AkcTrainPasteExecute()
{
    if (!ModuleComposition)
        return;
    if (m_cut.empty()) {
        sidewin::Warn(QStringLiteral("Najpierw wytnij wagony (\"Wytnij\")."));
        return;
    }
    const int target = editableSetId();
    if (target <= 0)
        return;
    // The result is used as the entry to select after the reload. The marks are dropped only when
    // the move succeeded, so after a refusal the operator can paste again without cutting anew. A
    // result of 0 with an empty LastError ends without a message.
    const int last = ModuleComposition->MoveWagons(m_cut, target);
    if (last > 0) {
        reloadWagons(last);
        m_cut.clear();
        DBGridTrain->viewport()->update();
    } else if (!ModuleComposition->LastError.isEmpty()) {
        tellRefused(QStringLiteral("Wagony nie zostały przeniesione."));
    }
}
