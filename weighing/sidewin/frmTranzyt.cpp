/*
 * Lists the first weighings that wait for their second one and lets the operator edit, delete,
 * finish, print, merge or collect them. The rows come from a TTransitData; after each opening of
 * the list the grid is synchronised and AkcDelUpdate adapts the commands, in that order. Work done
 * elsewhere, such as the editor and the receipts, goes through the shared TransitHooks, and a hook
 * that is not set hides its command, skips the step or falls back to ModuleCommonDB.
 * CreateForSelection turns the same window into a picker that fills the caller's list.
 */
#include "weighing/sidewin/frmTranzyt.h"

#include <QAction>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPixmap>
#include <QPushButton>
#include <QSplitter>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/widgets/FormStorage.h"
#include "core/widgets/GridSaveColumnHelper.h"
#include "core/ModuleCommonDB.h"
#include "core/decimal/Decimal.h"
#include "core/widgets/frmWizard.h"
#include "core/vykDbModel.h"
#include "core/vykResources.h"
#include "core/vykUtils.h"
#include "core/widgets/vykUtilsWidgets.h"
#include "devices/CameraPhotos.h"
#include "devices/frmBigImg.h"
#include "dictionaries/modCustomer.h"
#include "shell/vykWeightClasses.h"
#include "weighing/sidewin/SideCommon.h"
#include "weighing/sidewin/TransitData.h"

using namespace sidewin;

// Neither the constructor nor CreateForSelection sets this pointer. done() compares it with the
// closing window to decide whether the list is closed.
QPointer<TFormTranzyt> FormTranzyt;

// Built on the first call and shared by all windows, so a hook assigned through the reference
// takes effect everywhere. IsWeighingPrinted has a default from the start; the other hooks start
// out as the struct leaves them.
TTransitHooks &TransitHooks()
{
    static TTransitHooks h = [] {
        TTransitHooks d;
        // The printed flag as the common database routines keep it.
        d.IsWeighingPrinted = [](int id) { return ModuleCommonDB && ModuleCommonDB->IsWeighingPrinted(id); };
        return d;
    }();
    return h;
}

namespace {

// The action is added to the window itself, so its shortcut works even when no toolbar or button
// shows it, as with F1 for the pictures. A null key gives an action without a shortcut.
QAction *makeAction(QWidget *owner, const char *name, const QString &text, const char *key)
{
    auto *a = new QAction(text, owner);
    a->setObjectName(QLatin1String(name));
    if (key)
        a->setShortcut(QKeySequence(QLatin1String(key)));
    a->setShortcutContext(Qt::WindowShortcut);
    owner->addAction(a);
    return a;
}

// The position in this list is the column number: the captions, the widths and the sort tags in
// the constructor follow the same order, so a new field needs its entry in each of them.
const QStringList &gridFields()
{
    static const QStringList f{QStringLiteral("NR_WAZENIA"),   QStringLiteral("REJESTRACJA_SAMOCHODU"),
                               QStringLiteral("DATA_WJAZD"),   QStringLiteral("CIEZAR_WJAZD"),
                               QStringLiteral("NAZWA_FIRMY"),  QStringLiteral("WARTOSC1"),
                               QStringLiteral("NAZWA_WAGI"),   QStringLiteral("DSD_WJAZD")};
    return f;
}

// The hook has priority over the common module. With neither of them the answer is false and the
// weighing counts as not printed.
bool isWeighingPrinted(int id)
{
    if (TransitHooks().IsWeighingPrinted)
        return TransitHooks().IsWeighingPrinted(id);
    return ModuleCommonDB && ModuleCommonDB->IsWeighingPrinted(id);
}

// The hook replaces the export of the common module, it doesn't run in addition to it. With
// neither, nothing is exported.
void exportWeighing(int scaleDbId, int id)
{
    if (TransitHooks().ExportWeighing)
        TransitHooks().ExportWeighing(scaleDbId, id);
    else if (ModuleCommonDB)
        ModuleCommonDB->ExportWeighing(scaleDbId, id);
}


} // namespace

// Data may be null. A module passed in stays the caller's and must outlive the window; otherwise
// the window builds its own and frees it with itself. The constructor doesn't load the list,
// showEvent does.
TFormTranzyt::TFormTranzyt(QWidget *Owner, bool AllowMassUpdate, TWeightOpt *Options, TTransitData *Data)
    : QDialog(Owner), m_options(Options)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("FormTranzyt"));
    setWindowTitle(QStringLiteral("Tranzyt - lista samochodów/wagonów, dla których wykonano pierwsze ważenie"));
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint | Qt::WindowSystemMenuHint);
    resize(1100, 600);
    if (Data) {
        m_data = Data;
    } else {
        m_ownData = std::make_unique<TTransitData>(nullptr, Options);
        m_data = m_ownData.get();
    }

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto *tb = new QToolBar(this);
    tb->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    AkcExit = makeAction(this, "AkcExit", QStringLiteral("Zamknij"), "Esc");
    AkcFirst = makeAction(this, "AkcFirst", QStringLiteral("Pierwszy"), "Ctrl+1");
    AkcPrevious = makeAction(this, "AkcPrevious", QStringLiteral("Poprzedni"), "Ctrl+2");
    AkcNext = makeAction(this, "AkcNext", QStringLiteral("Następny"), "Ctrl+3");
    AkcLast = makeAction(this, "AkcLast", QStringLiteral("Ostatni"), "Ctrl+4");
    AkcReload = makeAction(this, "AkcReload", QStringLiteral("Odśwież"), "Ctrl+R");
    AkcEdit = makeAction(this, "AkcEdit", QStringLiteral("Edytuj"), "Ctrl+E");
    AkcDel = makeAction(this, "AkcDel", QStringLiteral("Usuń"), "Ctrl+D");
    AkcCloseWgt = makeAction(this, "AkcCloseWgt", QStringLiteral("Zakończ"), "Ctrl+Z");
    AkcExport = makeAction(this, "AkcExport", QStringLiteral("Eksport"), "Ctrl+B");
    AkcPrint = makeAction(this, "AkcPrint", QStringLiteral("Drukuj"), "Ctrl+P");
    AkcPrintPreview = makeAction(this, "AkcPrintPreview", QStringLiteral("Podgląd"), "Ctrl+O");
    AkcShowBigImg1 = makeAction(this, "AkcShowBigImg1", QStringLiteral("Zdjęcia"), "F1");
    AkcMergeWgt = makeAction(this, "AkcMergeWgt", QStringLiteral("Połącz ważenia"), "Ctrl+Alt+M");
    AkcAddWgt1 = makeAction(this, "AkcAddWgt1", QStringLiteral("Wskaż ważenie 1"), "Ctrl+F1");
    AkcAddWgt2 = makeAction(this, "AkcAddWgt2", QStringLiteral("Wskaż ważenie 2"), "Ctrl+F2");
    AkcPlate1 = makeAction(this, "AkcPlate1", QStringLiteral("Rejestracja 1"), "Ctrl+F3");
    AkcPlate2 = makeAction(this, "AkcPlate2", QStringLiteral("Rejestracja 2"), "Ctrl+F4");
    AkcMassUpdating = makeAction(this, "AkcMassUpdating", QStringLiteral("Aktualizuj masę"), nullptr);
    AkcSearchDel = makeAction(this, "AkcSearchDel", QStringLiteral("X"), nullptr);
    AkcAddToSel = makeAction(this, "AkcAddToSel", QStringLiteral("Zaznacz"), nullptr);
    actOk = makeAction(this, "actOk", QStringLiteral("OK"), nullptr);
    actCancel = makeAction(this, "actCancel", QStringLiteral("Anuluj"), nullptr);
    AkcCompositions = makeAction(this, "AkcCompositions", QStringLiteral("Składy wagonów"), nullptr);
    tb->addAction(AkcExit);
    tb->addSeparator();
    for (QAction *a : {AkcFirst, AkcPrevious, AkcNext, AkcLast, AkcReload})
        tb->addAction(a);
    tb->addSeparator();
    for (QAction *a : {AkcEdit, AkcDel, AkcCloseWgt, AkcExport, AkcPrint, AkcPrintPreview, AkcMassUpdating})
        tb->addAction(a);
    tb->addAction(AkcCompositions);
    // The hook is tested once, here, so it has to be set before the window is created for the
    // command to appear.
    AkcCompositions->setVisible(Options && Options->IsCompositionEnabled && bool(TransitHooks().AssignToWagonSet));
    layout->addWidget(tb);

    auto *searchRow = new QHBoxLayout;
    searchRow->setContentsMargins(6, 4, 6, 4);
    auto *lblSearch = new QLabel(QStringLiteral("Szukaj:"), this);
    EdtSearch = new QLineEdit(this);
    EdtSearch->setObjectName(QStringLiteral("EdtSearch"));
    SetUpPlateEdit(EdtSearch, nullptr, 50);
    lblSearch->setBuddy(EdtSearch);
    auto *btnSearchDel = new QToolButton(this);
    btnSearchDel->setDefaultAction(AkcSearchDel);
    searchRow->addWidget(lblSearch);
    searchRow->addWidget(EdtSearch, 1);
    searchRow->addWidget(btnSearchDel);
    layout->addLayout(searchRow);

    auto *split = new QSplitter(this);
    Grid = new QTableView(split);
    Grid->setObjectName(QStringLiteral("Grid"));
    PnlRight = new QWidget(split);
    auto *rl = new QVBoxLayout(PnlRight);
    PnlMerge = new QWidget(PnlRight);
    auto *ml = new QGridLayout(PnlMerge);
    LblMerge1 = new QLabel(PnlMerge);
    LblMerge2 = new QLabel(PnlMerge);
    EdtMergePlate = new QLineEdit(PnlMerge);
    EdtMergePlate->setObjectName(QStringLiteral("EdtMergePlate"));
    SetUpPlateEdit(EdtMergePlate, nullptr, 50);
    auto button = [this](QAction *a) {
        auto *b = new QToolButton(PnlMerge);
        b->setDefaultAction(a);
        return b;
    };
    ml->addWidget(new QLabel(QStringLiteral("Ważenie 1:"), PnlMerge), 0, 0);
    ml->addWidget(LblMerge1, 0, 1);
    ml->addWidget(button(AkcAddWgt1), 0, 2);
    ml->addWidget(new QLabel(QStringLiteral("Ważenie 2:"), PnlMerge), 1, 0);
    ml->addWidget(LblMerge2, 1, 1);
    ml->addWidget(button(AkcAddWgt2), 1, 2);
    ml->addWidget(new QLabel(QStringLiteral("Nr rejestracyjny:"), PnlMerge), 2, 0);
    ml->addWidget(EdtMergePlate, 2, 1);
    auto *plates = new QHBoxLayout;
    plates->addWidget(button(AkcPlate1));
    plates->addWidget(button(AkcPlate2));
    ml->addLayout(plates, 2, 2);
    ml->addWidget(button(AkcMergeWgt), 3, 1, 1, 2);
    rl->addWidget(PnlMerge);
    ChkShowPicture = new QCheckBox(QStringLiteral("Pokaż obraz z kamer"), PnlRight);
    ChkShowPicture->setChecked(true);
    rl->addWidget(ChkShowPicture);
    ImgEntry = new QLabel(PnlRight);
    ImgEntry->setMinimumSize(240, 180);
    ImgEntry->setAlignment(Qt::AlignCenter);
    rl->addWidget(ImgEntry, 1);
    split->setStretchFactor(0, 3);
    split->setStretchFactor(1, 1);
    // The list's columns first; the camera picture and the merge panel beside it.
    split->setSizes({1000, 300});
    layout->addWidget(split, 1);

    LstSelection = new QListWidget(this);
    LstSelection->setObjectName(QStringLiteral("LstSelection"));
    LstSelection->setMaximumHeight(90);
    LstSelection->setContextMenuPolicy(Qt::CustomContextMenu);
    LstSelection->hide();
    layout->addWidget(LstSelection);
    PnlOkCancel = new QWidget(this);
    auto *okl = new QHBoxLayout(PnlOkCancel);
    okl->addStretch(1);
    auto *btnOk = new QPushButton(QStringLiteral("OK"), PnlOkCancel);
    auto *btnCancel = new QPushButton(QStringLiteral("Anuluj"), PnlOkCancel);
    // Enter in the search or plate edit reloads the list; an auto-default OK button would be
    // pressed by the same key and end the dialog.
    btnOk->setAutoDefault(false);
    btnCancel->setAutoDefault(false);
    okl->addWidget(btnOk);
    okl->addWidget(btnCancel);
    layout->addWidget(PnlOkCancel);
    PnlOkCancel->hide();
    // Disabled in the normal list, so a trigger of these actions does nothing; CreateForSelection
    // enables them and shows their buttons.
    actOk->setEnabled(false);
    actCancel->setEnabled(false);

    // The list's columns: the customer and product titles are the station's.
    QStringList captions{QStringLiteral("Nr ważenia"), QStringLiteral("Rejestracja / Nr wagonu"),
                         QStringLiteral("Data wjazdu"), QStringLiteral("Ciężar"),
                         Options && Options->CustomerTable ? Options->CustomerTable->Name : QStringLiteral("Kontrahent"),
                         Options && Options->DictionaryTables[0] ? Options->DictionaryTables[0]->Name
                                                                 : QStringLiteral("Produkt"),
                         QStringLiteral("Nazwa wagi"), QStringLiteral("Nr Alibi")};
    // A dictionary table may have an empty name; the dash keeps the column heading from being
    // blank.
    for (QString &c : captions)
        if (c.isEmpty())
            c = QStringLiteral("-");
    m_grid = new TSideGrid(Grid, m_data->QTranzytList, gridFields(), captions, this);
    if (Options)
        m_grid->ShowMasses({QStringLiteral("CIEZAR_WJAZD")}, Options);
    int c = 0;
    for (int w : {90, 150, 150, 100, 200, 150, 100, 70})
        Grid->setColumnWidth(c++, w);
    // One sort tag for each column, starting at 0; SortByColumn hands the tag of the clicked
    // column to GetOrderByClause.
    m_sortTags = QList<int>(gridFields().size(), 0);
    Grid->horizontalHeader()->setSectionsClickable(true);
    connect(Grid->horizontalHeader(), &QHeaderView::sectionClicked, this, &TFormTranzyt::SortByColumn);
    // Several rows can be marked when wagon sets are in use; AkcCompositionsExecute and
    // CollectSelection read them through SelectedRows.
    if (Options && Options->IsCompositionEnabled)
        Grid->setSelectionMode(QAbstractItemView::ExtendedSelection);
    if (Options && Options->IsBigControls) {
        QFont f = Grid->font();
        f.setPointSize(12);
        Grid->setFont(f);
        for (int i = 0; i < gridFields().size(); ++i)
            Grid->setColumnWidth(i, Grid->columnWidth(i) + 10);
    }

    m_search = new TSearchBox(EdtSearch, m_grid, this);
    // The text passed in is not used, because AkcReloadExecute reads the search edit itself.
    m_search->Search = [this](const QString &) { AkcReloadExecute(); };

    m_massUpdate = AllowMassUpdate;
    AkcMassUpdating->setVisible(AllowMassUpdate);
    AkcMassUpdating->setEnabled(AllowMassUpdate);
    const bool cameras = Options && Options->CameraActive && Options->CamAmount > 0;
    // The right side holds both the merge panel and the camera picture, so one of the two features
    // is enough to show it.
    PnlRight->setVisible((Options && Options->MergeIsFirstWgt) || cameras);

    // The rights are read once, so a change applies to the next window that is opened.
    CanEdit = UserHasRight(RightCategoryTransit, 2);
    CanDelete = UserHasRight(RightCategoryTransit, 3);
    CustomerDetailsRestricted = CustomerDetailsRestrictedForUser();
    refreshMergeLabels();

    connect(AkcExit, &QAction::triggered, this, &QDialog::reject);
    connect(AkcFirst, &QAction::triggered, this, [this] { m_grid->Move(0); });
    connect(AkcPrevious, &QAction::triggered, this, [this] { m_grid->Move(-1); });
    connect(AkcNext, &QAction::triggered, this, [this] { m_grid->Move(1); });
    connect(AkcLast, &QAction::triggered, this, [this] { m_grid->Move(2); });
    connect(AkcReload, &QAction::triggered, this, &TFormTranzyt::AkcReloadExecute);
    connect(AkcEdit, &QAction::triggered, this, &TFormTranzyt::AkcEditExecute);
    connect(AkcDel, &QAction::triggered, this, &TFormTranzyt::AkcDelExecute);
    connect(AkcCloseWgt, &QAction::triggered, this, &TFormTranzyt::AkcCloseWgtExecute);
    connect(AkcExport, &QAction::triggered, this, [this] {
        if (m_grid->IsEmpty())
            return;
        // The wizard works on the same data as the grid, so the controls are detached while it
        // runs; the two calls must stay paired, or the list would remain detached.
        m_data->QTranzytList->DisableControls();
        (new TFormWizard(this, m_grid->Model()))->exec(); // frees itself when it closes
        m_data->QTranzytList->EnableControls();
    });
    connect(AkcPrint, &QAction::triggered, this, &TFormTranzyt::AkcPrintExecute);
    connect(AkcPrintPreview, &QAction::triggered, this, &TFormTranzyt::AkcPrintPreviewExecute);
    // Uses the folder that ShowFirstCameraImage last set for the current row; the viewer doesn't
    // open if no picture is found there.
    connect(AkcShowBigImg1, &QAction::triggered, this, [this] {
        const int id = m_grid->CurrentInt(QStringLiteral("ID"));
        if (m_grid->IsEmpty() || id <= 0 || FirstPictureIn(PictureFolder).isEmpty())
            return;
        auto *big = new TFormBigImg(this, PictureFolder, 1, id);
        big->exec();
    });
    connect(AkcMergeWgt, &QAction::triggered, this, &TFormTranzyt::AkcMergeWgtExecute);
    connect(AkcAddWgt1, &QAction::triggered, this, [this] {
        if (!m_grid->IsEmpty())
            SetFirstMergeWeighing(m_grid->CurrentInt(QStringLiteral("ID")), m_grid->CurrentText(QStringLiteral("NR_WAZENIA")),
                                  m_grid->CurrentText(QStringLiteral("REJESTRACJA_SAMOCHODU")));
    });
    connect(AkcAddWgt2, &QAction::triggered, this, [this] {
        if (!m_grid->IsEmpty())
            SetSecondMergeWeighing(m_grid->CurrentInt(QStringLiteral("ID")), m_grid->CurrentText(QStringLiteral("NR_WAZENIA")),
                                   m_grid->CurrentText(QStringLiteral("REJESTRACJA_SAMOCHODU")));
    });
    connect(AkcPlate1, &QAction::triggered, this, [this] { EdtMergePlate->setText(MergePlate1); });
    connect(AkcPlate2, &QAction::triggered, this, [this] { EdtMergePlate->setText(MergePlate2); });
    connect(AkcMassUpdating, &QAction::triggered, this, &TFormTranzyt::AkcMassUpdatingExecute);
    connect(AkcSearchDel, &QAction::triggered, this, [this] {
        // With signals blocked, clearing the edit doesn't start a search of its own. The search
        // box then misses the change, so its Text is cleared by hand and the list is loaded once.
        EdtSearch->blockSignals(true);
        EdtSearch->clear();
        EdtSearch->blockSignals(false);
        m_search->Text.clear();
        AkcReloadExecute();
        SafeSetFocus(EdtSearch);
    });
    connect(AkcAddToSel, &QAction::triggered, this, &TFormTranzyt::AddCurrentToSelection);
    connect(AkcCompositions, &QAction::triggered, this, &TFormTranzyt::AkcCompositionsExecute);
    connect(actOk, &QAction::triggered, this, &TFormTranzyt::CollectSelection);
    connect(actCancel, &QAction::triggered, this, &QDialog::reject);
    connect(btnOk, &QPushButton::clicked, actOk, &QAction::trigger);
    connect(btnCancel, &QPushButton::clicked, actCancel, &QAction::trigger);
    connect(m_grid, &TSideGrid::Activated, this, &TFormTranzyt::AkcEditExecute);
    connect(EdtSearch, &QLineEdit::returnPressed, this, &TFormTranzyt::AkcReloadExecute);
    connect(EdtMergePlate, &QLineEdit::returnPressed, this, &TFormTranzyt::AkcReloadExecute);
    // The window is passed as the context object, so the connection ends with it; a data module
    // owned by the caller can live on and scroll without calling into a freed window.
    connect(m_data->QTranzytList, &TDbDataSet::AfterScroll, this, [this] {
        if (!m_grid->IsEmpty())
            ShowFirstCameraImage(m_grid->CurrentInt(QStringLiteral("ID")));
    });
    Grid->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(Grid, &QWidget::customContextMenuRequested, this, [this](const QPoint &p) {
        // The menu offers just the command for collecting wagons, so it stays away without wagon
        // sets or without a row that has an ID.
        if (!m_options || !m_options->IsCompositionEnabled || m_grid->CurrentInt(QStringLiteral("ID")) <= 0)
            return;
        QMenu menu(this);
        menu.addAction(AkcAddToSel);
        menu.exec(Grid->viewport()->mapToGlobal(p));
    });
    connect(LstSelection, &QWidget::customContextMenuRequested, this, [this](const QPoint &p) {
        if (!m_options || !m_options->IsCompositionEnabled)
            return;
        QListWidgetItem *item = LstSelection->currentItem();
        if (!item)
            return;
        QMenu menu(this);
        QAction *del = menu.addAction(QStringLiteral("Usuń"));
        QAction *all = menu.addAction(QStringLiteral("Usuń wszystkie"));
        QAction *chosen = menu.exec(LstSelection->mapToGlobal(p));
        // The row number can serve as the index into Selection because refreshSelectionList adds
        // one item per entry in the same order. A dismissed menu returns null, matches neither
        // command and removes nothing.
        if (chosen == del)
            Selection.removeAt(LstSelection->row(item));
        else if (chosen == all)
            Selection.clear();
        refreshSelectionList();
    });

    m_storage = new TFormStorage(this);
    m_storage->AppStoragePath = QStringLiteral("FormTranzyt\\");
    m_storage->Placement = TPlacementKind::None;
    m_columns = std::make_unique<TGridSaveColumnHelper>(Grid, m_storage);
    m_storage->SetWindowFileName(QStringLiteral("tranzyt.ini"));
    InstallFocusColoring(this);
}

// Builds the list as a picker without mass update and wagon sets. Target belongs to the caller and
// must exist until the window closes; CollectSelection fills it on OK, and cancelling leaves it
// untouched. Shared is kept for done(), where it forces the list to be closed.
TFormTranzyt *TFormTranzyt::CreateForSelection(QWidget *Owner, bool Shared, QList<TItemIDCard> *Target,
                                               TWeightOpt *Options, TTransitData *Data)
{
    auto *f = new TFormTranzyt(Owner, false, Options, Data);
    f->m_shared = Shared;
    f->m_target = Target;
    f->actOk->setEnabled(true);
    f->actCancel->setEnabled(true);
    f->PnlOkCancel->show();
    f->LstSelection->hide();
    f->AkcCompositions->setVisible(false);
    return f;
}

// The helper was given the grid and the storage, which are children of the window and are freed
// later by the base class; it is released here while both still exist.
TFormTranzyt::~TFormTranzyt() { m_columns.reset(); }

// Loading on each show gives fresh rows and also sets the state of the commands and of the merge
// panel for the first time.
void TFormTranzyt::showEvent(QShowEvent *Event)
{
    QDialog::showEvent(Event);
    AkcReloadExecute();
}

// The list stays open in just one case: the window is not shared and FormTranzyt points to another
// window, which may still be showing the same data. The base call comes last, since it ends the
// dialog.
void TFormTranzyt::done(int Result)
{
    if (m_shared || !FormTranzyt || FormTranzyt == this)
        m_data->CloseTransitList();
    QDialog::done(Result);
}

// Opens the list with the trimmed search text and without a sort clause, so a reload drops the
// order chosen by a click on a heading. AkcDelUpdate must follow Sync because it asks the grid
// whether there are rows.
void TFormTranzyt::AkcReloadExecute()
{
    m_orderBy.clear();
    m_data->OpenTransitList(EdtSearch->text().trimmed());
    m_grid->Sync();
    AkcDelUpdate();
}

// Sorting opens the list again with the current search text, so the filter is kept. A column
// outside the field list, or one without a clause, leaves the list as it is.
void TFormTranzyt::SortByColumn(int Column)
{
    if (Column < 0 || Column >= gridFields().size())
        return;
    int &tag = m_sortTags[Column];
    const QString clause = TModuleCustomer::GetOrderByClause(m_data->QTranzytList, gridFields()[Column], tag);
    if (clause.isEmpty())
        return;
    m_orderBy = clause;
    m_data->OpenTransitList(EdtSearch->text().trimmed(), 0, clause);
    m_grid->Sync();
    AkcDelUpdate();
}

// Has to run after each Sync. An empty list disables the commands that need a row, while reload
// stays usable; with rows, deleting follows CanDelete, and editing and finishing follow CanEdit.
void TFormTranzyt::AkcDelUpdate()
{
    const bool empty = m_grid->IsEmpty();
    if (empty) {
        for (QAction *a : {AkcDel, AkcEdit, AkcPrint, AkcFirst, AkcLast, AkcNext, AkcPrevious, AkcExport,
                           AkcPrintPreview, AkcCloseWgt})
            a->setEnabled(false);
    } else {
        AkcDel->setVisible(true);
        AkcDel->setEnabled(CanDelete);
        for (QAction *a : {AkcExport, AkcPrint, AkcPrintPreview, AkcFirst, AkcLast, AkcNext, AkcPrevious})
            a->setEnabled(true);
        AkcCloseWgt->setVisible(CanEdit);
        AkcCloseWgt->setEnabled(CanEdit);
        AkcEdit->setEnabled(CanEdit);
    }
    if (m_massUpdate)
        AkcMassUpdating->setEnabled(!empty);
    // Without the editor or the receipts at this station their commands are not offered.
    AkcEdit->setVisible(bool(TransitHooks().EditWeighing));
    AkcPrint->setVisible(bool(TransitHooks().PrintReceipt));
    AkcPrintPreview->setVisible(bool(TransitHooks().PrintReceipt));
    // Merging depends on the option and the right, not on the rows shown: the two weighings may be
    // picked in different searches, and one that finds nothing must not lock the panel.
    const bool merge = m_options && m_options->MergeIsFirstWgt && CanEdit;
    for (QAction *a : {AkcMergeWgt, AkcAddWgt1, AkcAddWgt2})
        a->setEnabled(merge);
    PnlMerge->setEnabled(merge);
    PnlMerge->setVisible(merge);
}

// Activating a row calls this directly, past the disabled state of the action, so the right is
// checked here again. The list is reloaded only when the editor reports true.
void TFormTranzyt::AkcEditExecute()
{
    if (!CanEdit) {
        Warn(strtxtAccessError01);
        return;
    }
    const int id = m_grid->CurrentInt(QStringLiteral("ID"));
    if (id <= 0)
        return;
    // With the option on, a printed weighing is closed to editing, so that the record keeps
    // matching the receipt.
    if (m_options && m_options->BlockWgtEditAfterPrint && isWeighingPrinted(id)) {
        Warn(strtxtWgtEditAfterPrintedError);
        return;
    }
    if (TransitHooks().EditWeighing && TransitHooks().EditWeighing(this, id, CustomerDetailsRestricted))
        AkcReloadExecute();
}

void TFormTranzyt::AkcDelExecute()
{
    if (!CanDelete) {
        Warn(strtxtAccessError01);
        return;
    }
    const int id = m_grid->CurrentInt(QStringLiteral("ID"));
    if (id <= 0)
        return;
    // Read before the question and the reload, since the current row may be a different one
    // afterwards.
    const QString number = m_grid->CurrentText(QStringLiteral("NR_WAZENIA"));
    TMultiWeightCheck info;
    if (ModuleCommonDB)
        ModuleCommonDB->GetMultiWeighingInfo(id, info);
    QString question;
    // Three cases: an ordinary weighing gets the simple question; a part of a multiple weighing
    // gets one that names its first weighing too, for example first ID 120 and the number of this
    // part; anything else returns without a message.
    if (!info.IsMultiWeighing)
        question = FormatText(strtxtDelTranzyt, {number});
    else if (info.IsPartWeighing && info.FirstWeighingId > 0)
        question = FormatText(strtxtDelTranzytMulti, {info.FirstWeighingId, number});
    else
        return; // the main weighing of a multiple weighing is never deleted from here
    if (!Ask(question))
        return;
    // A failed deletion leaves the rows as they are and warns with the number; the count is
    // reported in both cases.
    if (m_data->SetWeighingDeleted(id, true)) {
        AkcReloadExecute();
    } else {
        Warn(FormatText(strtxtDelTranzytFailed, {number}));
    }
    updateTransitCount();
}

// Finishes a weighing without its second measurement. ID, number and scale are read first because
// the reload at the end can move the current row.
void TFormTranzyt::AkcCloseWgtExecute()
{
    if (!CanEdit) {
        Warn(strtxtAccessError01);
        return;
    }
    if (m_grid->IsEmpty())
        return;
    const int id = m_grid->CurrentInt(QStringLiteral("ID"));
    const QString number = m_grid->CurrentText(QStringLiteral("NR_WAZENIA"));
    const int scale = m_grid->CurrentInt(QStringLiteral("NR_WAGI"));
    if (id <= 0 || !Ask(FormatText(strtxtFinishWgt, {number})))
        return;
    QString reason;
    // The export follows only a successful finish; a failure shows the reason that FinishWeighing
    // gave. The reload and the new count come after either result.
    if (m_data->FinishWeighing(id, &reason))
        exportWeighing(scale, id);
    else
        Error(FormatText(strtxtFinishWgtFailed, {number, reason}));
    AkcReloadExecute();
    updateTransitCount();
}

// When weighings have to be closed, printing needs a booking ID of at least 1. Without the
// GetBookingId hook there is nothing to ask, and the weighing counts as booked.
void TFormTranzyt::AkcPrintExecute()
{
    const int id = m_grid->CurrentInt(QStringLiteral("ID"));
    if (id <= 0)
        return;
    const bool booked = !TransitHooks().GetBookingId || TransitHooks().GetBookingId(id) >= 1;
    if (m_options && m_options->IsWeighClosing && !booked) {
        Warn(strtxtWeighList_005);
        return;
    }
    if (TransitHooks().PrintReceipt && !TransitHooks().PrintReceipt(id, false, true))
        Warn(FormatText(strtxtReceiptNotPrinted, {m_grid->CurrentText(QStringLiteral("NR_WAZENIA"))}));
}

void TFormTranzyt::AkcPrintPreviewExecute()
{
    const int id = m_grid->CurrentInt(QStringLiteral("ID"));
    if (id <= 0)
        return;
    const bool booked = !TransitHooks().GetBookingId || TransitHooks().GetBookingId(id) >= 1;
    // Unlike printing, the preview opens for an unbooked weighing too and passes the result on.
    // Example: closing on and booking ID 0 gives allowed = false, where AkcPrintExecute would
    // refuse; with closing off it is true.
    const bool allowed = !(m_options && m_options->IsWeighClosing) || booked;
    if (TransitHooks().PrintReceipt && !TransitHooks().PrintReceipt(id, true, allowed))
        Warn(FormatText(strtxtReceiptNotPrinted, {m_grid->CurrentText(QStringLiteral("NR_WAZENIA"))}));
}

// Needs a row and an open weighing window, otherwise it returns without a message. After the
// operator's yes the selected weighing is handed over and this list closes.
void TFormTranzyt::AkcMassUpdatingExecute()
{
    const int id = m_grid->CurrentInt(QStringLiteral("ID"));
    if (id <= 0 || !TransitHooks().WeighingWindowOpen || !TransitHooks().WeighingWindowOpen())
        return;
    if (!Ask(FormatText(strtxtMassUpdatingQuestion, {m_grid->CurrentText(QStringLiteral("NR_WAZENIA"))})))
        return;
    if (TransitHooks().StartMassUpdate)
        TransitHooks().StartMassUpdate(id);
    close();
}

// One weighing can't take both places of a merge. The test for an ID above 0 lets an empty place,
// whose ID is 0, be set beside another empty one.
void TFormTranzyt::SetFirstMergeWeighing(int Id, const QString &Number, const QString &Plate)
{
    if (Id == MergeId2 && Id > 0)
        return;
    MergeId1 = Id;
    MergeNumber1 = Number;
    MergePlate1 = Plate;
    refreshMergeLabels();
}

// The mirror of SetFirstMergeWeighing, checked against the first place; a refused pick leaves the
// earlier one in force.
void TFormTranzyt::SetSecondMergeWeighing(int Id, const QString &Number, const QString &Plate)
{
    if (Id == MergeId1 && Id > 0)
        return;
    MergeId2 = Id;
    MergeNumber2 = Number;
    MergePlate2 = Plate;
    refreshMergeLabels();
}

// An ID of 0 means that nothing is picked, and the label is then blank whatever number and plate
// are stored.
void TFormTranzyt::refreshMergeLabels()
{
    LblMerge1->setText(MergeId1 > 0 ? MergeNumber1 + QStringLiteral(" | ") + MergePlate1 : QString());
    LblMerge2->setText(MergeId2 > 0 ? MergeNumber2 + QStringLiteral(" | ") + MergePlate2 : QString());
}

void TFormTranzyt::AkcMergeWgtExecute()
{
    if (!CanEdit) {
        Warn(strtxtAccessError01);
        return;
    }
    if (MergeId1 <= 0 || MergeId2 <= 0) {
        Warn(strtxtAddWgtToMerge);
        return;
    }
    const QString plate = EdtMergePlate->text().trimmed();
    if (plate.isEmpty()) {
        Warn(strtxtNoPlateToMerge);
        SafeSetFocus(EdtMergePlate);
        return;
    }
    // The weighing with the lower ID stays, whichever was picked first. Example: first 15 and
    // second 12 give firstStays = false, so the second one stays and 15 is the one deleted. The
    // question must name the same pair that qMin and qMax select below.
    const bool firstStays = MergeId1 < MergeId2;
    const QString staying = firstStays ? MergeNumber1 : MergeNumber2;
    const QString deleted = firstStays ? MergeNumber2 : MergeNumber1;
    if (!Ask(FormatText(strtxtReadyToMerge, {MergeNumber1, MergeNumber2, staying, deleted})))
        return;
    int scale = 0;
    QString reason;
    const int stayId = qMin(MergeId1, MergeId2);
    const int delId = qMax(MergeId1, MergeId2);
    const int newId = m_data->MergeWeighings(stayId, delId, plate, scale, &reason);
    if (newId <= 0) {
        // The pair and the plate stay for another try.
        Warn(FormatText(strtxtMergeWgtFailed, {reason}));
        return;
    }
    // The pictures follow only after the records were merged, from the deleted weighing to the
    // staying one; a failed merge has already returned and left the folders alone.
    if (m_options && !m_options->VideoFolder.isEmpty())
        MergeWeighingPictures(m_options->VideoFolder, delId, stayId);
    exportWeighing(scale, newId);
    // The picks and the plate are cleared only now, after success, so that the same pair can't be
    // merged twice.
    EdtMergePlate->clear();
    MergeId1 = MergeId2 = 0;
    MergeNumber1.clear();
    MergeNumber2.clear();
    MergePlate1.clear();
    MergePlate2.clear();
    refreshMergeLabels();
    AkcReloadExecute();
    updateTransitCount();
}

// isVisible() is false as long as the window itself is not on screen; isVisibleTo(this) tells
// whether the panel would show with it. Both together skip the picture only when the panel is
// really hidden.
void TFormTranzyt::ShowFirstCameraImage(int WeighingId)
{
    if (!PnlRight->isVisible() && !PnlRight->isVisibleTo(this))
        return;
    // Cleared first, so the picture of the previous row doesn't remain when this weighing has none
    // or its file can't be loaded.
    ImgEntry->clear();
    if (!ChkShowPicture->isChecked() || !m_options) {
        PictureFolder.clear();
        return;
    }
    // Each weighing has its own subfolder named after its ID, for example 4711 under the video
    // folder. The path is kept for the large viewer opened by F1.
    PictureFolder = m_options->VideoFolder + QLatin1Char('/') + QString::number(WeighingId);
    const QString file = FirstPictureIn(PictureFolder);
    QPixmap p;
    if (!file.isEmpty() && p.load(file))
        ImgEntry->setPixmap(p.scaled(ImgEntry->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

// Stores the IDs and the plate rather than the row, so the collected weighings survive a new
// search or sort. A weighing that is already in the list is not added again.
void TFormTranzyt::AddCurrentToSelection()
{
    const int id = m_grid->CurrentInt(QStringLiteral("ID"));
    if (id <= 0)
        return;
    for (const TItemIDCard &s : Selection)
        if (s.WeighingId == id)
            return;
    Selection.append({id, m_grid->CurrentInt(QStringLiteral("ID_KARTY")),
                      m_grid->CurrentText(QStringLiteral("REJESTRACJA_SAMOCHODU"))});
    refreshSelectionList();
}

// Rebuilds the list in the order of Selection; the context menu relies on equal positions when it
// removes an entry. An empty selection hides the list.
void TFormTranzyt::refreshSelectionList()
{
    LstSelection->clear();
    for (const TItemIDCard &s : Selection)
        LstSelection->addItem(s.CarNumber);
    LstSelection->setVisible(!Selection.isEmpty());
}

// The collected weighings come first; without them the marked rows count, and without those the
// current row. IDs of 0 and below are left out, and with none remaining the hook is not called.
void TFormTranzyt::AkcCompositionsExecute()
{
    if (!AkcCompositions->isVisible() || !TransitHooks().AssignToWagonSet)
        return;
    QList<int> ids;
    for (const TItemIDCard &s : Selection)
        if (s.WeighingId > 0)
            ids << s.WeighingId;
    if (ids.isEmpty()) {
        QList<int> rows = m_grid->SelectedRows();
        if (rows.isEmpty() && m_grid->CurrentRow() >= 0)
            rows << m_grid->CurrentRow();
        for (int r : rows)
            if (const int id = m_grid->Value(r, QStringLiteral("ID")).AsInteger(); id > 0)
                ids << id;
    }
    if (ids.isEmpty() || !TransitHooks().AssignToWagonSet(this, ids))
        return;
    // Reached only after the hook returned true, so a cancelled assignment keeps what was
    // collected.
    Selection.clear();
    refreshSelectionList();
    AkcReloadExecute();
}

// Fills the caller's list and accepts the dialog. It returns false when the window was not made
// for selection or when no usable entry remains; in the second case the target has been emptied
// and the window stays open for another choice.
bool TFormTranzyt::CollectSelection()
{
    if (!m_target)
        return false;
    m_target->clear();
    QList<TItemIDCard> from = Selection;
    if (from.isEmpty()) {
        // Without collected entries the marked rows are taken, or the current row if none is
        // marked, so OK works for a single weighing too.
        QList<int> rows = m_grid->SelectedRows();
        if (rows.isEmpty() && m_grid->CurrentRow() >= 0)
            rows << m_grid->CurrentRow();
        for (int r : rows)
            from.append({m_grid->Value(r, QStringLiteral("ID")).AsInteger(),
                         m_grid->Value(r, QStringLiteral("ID_KARTY")).AsInteger(),
                         m_grid->Value(r, QStringLiteral("REJESTRACJA_SAMOCHODU")).AsString()});
    }
    // An entry needs both IDs: a weighing with ID 12 but card ID 0 is dropped, and the others
    // still go to the caller.
    for (const TItemIDCard &s : from)
        if (s.WeighingId > 0 && s.CardId > 0)
            m_target->append(s);
    if (m_target->isEmpty())
        return false;
    accept();
    return true;
}

// The open weighings are counted only if someone listens, which spares the query when the hook is
// not set.
void TFormTranzyt::updateTransitCount()
{
    if (TransitHooks().TransitCountChanged)
        TransitHooks().TransitCountChanged(m_data->CountOpenFirstWeighings());
}
