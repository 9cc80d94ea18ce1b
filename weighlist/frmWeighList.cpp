/*
 * Shows the stored weighings on one page per scale kind, with a filter, a net sum and side pages
 * for details, pictures and modification history. The filter widgets are turned into a
 * TWeighListFilter by BuildFilter, RefreshList hands it to the module, and the module's models
 * feed the grids. Moving to another row starts the module's timer, whose DetailsDue signal fills
 * the side pages. Actions that change a weighing check rights and state first, let the module or
 * an edit window write, and then reload the list. The module can be shared or the window's own.
 */
#include "weighlist/frmWeighList.h"

#include "core/vykStationSlot.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QSplitter>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTimeEdit>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "dictionaries/windows/frmCustomerGrid.h"
#include "dictionaries/windows/frmTabGrid.h"
#include "devices/frmBigImg.h"
#include "weighing/sidewin/frmChooseCar.h"
#include "weighing/sidewin/frmWeightListAdd.h"
#include "core/widgets/vykDateEdits.h"
#include "core/vykPlatform.h"
#include "core/ModuleCommonDB.h"
#include "core/ModuleCommonDBRoutines.h"
#include "core/ModuleDataBase.h"
#include "core/widgets/frmAccessRights.h"
#include "core/widgets/GridSaveColumnHelper.h"
#include "core/modUser.h"
#include "core/vykDbUtils.h"
#include "core/vykResources.h"
#include "core/vykUtils.h"
#include "core/widgets/vykUtilsWidgets.h"
#include "shell/StationAdapters.h"
#include "shell/vykWeightClasses.h"
#include "weighing/record/WeighingTypes.h"
#include "weighing/sidewin/SideCommon.h"
#include "weighing/window/frmDoubleWeight.h"
#include "core/widgets/frmWizard.h"
#include "weighlist/WeighListHooks.h"
#include "weighlist/WeighingDetails.h"
#include "weighlist/frmSearchByBarcode.h"
#include "weighlist/frmWeighingCustom.h"
#include "weighlist/frmWeighListEdit.h"
#include "weighlist/modWeighList.h"
#include "weighlist/WeighingDrag.h"

// Set at the end of the constructor and cleared in the destructor. OpenWeighListWindow reads it to
// bring the open window forward instead of creating a second one.
TFormWeighList *FormWeighList = nullptr;
// When filled, editStored calls this instead of EditStoredWeighing. True means that the weighing
// was saved, and the callers then reload the list.
TTestSeam<bool(QWidget *Owner, int WeighingId)> WeighListEditHook;

namespace {

// Name of the dynamic property in which a filter edit keeps the id of the chosen record; 0 means
// no choice. BuildFilter reads the id for the customer and the dictionaries, and the edit's text
// is there for display, so both must be set and cleared together.
const char *const IdProperty = "id";

// Columns of the vehicle list, of the pallet list and of the belt list.
const QStringList &mainGridFields()
{
    // One shared list for the whole program run. buildUi works on a copy, from which it removes
    // the columns that the station or the user does not get.
    static const QStringList f = {
        "ID", "CZY_WYSLANO", "NR_WAZENIA", "SKLAD_1", "SKLAD_2", "REJESTRACJA_SAMOCHODU", "NR_NACZEPY",
        "TYP_KWITU_OPIS", "KLIENT_KOD", "NAZWA_FIRMY", "KOD_PRODUKTU", "PRODUKT", "DATA_WJAZD_STR",
        "DATA_WYJAZD_STR", "CIEZAR_WJAZD", "CIEZAR_WYJAZD", "TARA_SAMOCHODU", "NETTO", "MASA_DEKLAROWANA",
        "DSD_NBR_WJAZD", "DSD_NBR_WYJAZD", "OPERATOR_IMIE", "OPERATOR_IMIE_WYJAZD"};
    return f;
}

QString captionOf(const QString &field)
{
    static const QHash<QString, QString> captions = {
        {"ID", "Id"}, {"CZY_WYSLANO", "Wysł."}, {"NR_WAZENIA", "Nr ważenia"}, {"SKLAD_1", "Skład 1"},
        {"SKLAD_2", "Skład 2"}, {"REJESTRACJA_SAMOCHODU", "Nr rejestracyjny"}, {"NR_NACZEPY", "Nr naczepy"},
        {"TYP_KWITU_OPIS", "Typ ważenia"}, {"KLIENT_KOD", "Kod klienta"}, {"NAZWA_FIRMY", "Klient"},
        {"KOD_PRODUKTU", "Kod produktu"}, {"PRODUKT", "Produkt"}, {"DATA_WJAZD_STR", "Data wjazdu"},
        {"DATA_WYJAZD_STR", "Data wyjazdu"}, {"DATA_WJAZD", "Data wjazdu"}, {"DATA_WYJAZD", "Data wyjazdu"},
        {"CIEZAR_WJAZD", "Masa wjazd"}, {"CIEZAR_WYJAZD", "Masa wyjazd"}, {"TARA_SAMOCHODU", "Tara"},
        {"NETTO", "Netto"}, {"MASA_DEKLAROWANA", "Masa deklarowana"}, {"DSD_NBR_WJAZD", "Alibi wjazd"},
        {"DSD_NBR_WYJAZD", "Alibi wyjazd"}, {"OPERATOR_IMIE", "Operator"}, {"OPERATOR_IMIE_WYJAZD", "Operator wyjazd"},
        {"MAGAZYN_STATUS", "Magazyn"}};
    // The lookup ignores the case of the field name. A field without an entry shows its own name
    // as the title, so a new column works before it has a caption here.
    return captions.value(field.toUpper(), field);
}

QStringList captionsOf(const QStringList &fields)
{
    QStringList r;
    for (const QString &f : fields)
        r << captionOf(f);
    return r;
}

// The filter panel's edits and pickers take a light yellow while they have the focus.
class TFocusColour : public QObject
{
public:
    using QObject::QObject;
    // The event is never consumed, so the widget still does its own focus handling. Losing the
    // focus sets an empty style sheet, so a watched widget must not rely on a style sheet of its
    // own.
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (auto *w = qobject_cast<QWidget *>(o)) {
            if (e->type() == QEvent::FocusIn)
                w->setStyleSheet(QStringLiteral("background-color: #FFFFA8;"));
            else if (e->type() == QEvent::FocusOut)
                w->setStyleSheet(QString());
        }
        return false;
    }
};

} // namespace

TFormWeighList::TFormWeighList(QWidget *Owner, bool MassUpdate, TWeightOpt *Options, TModuleWeighList *Module)
    : QWidget(Owner, Qt::Window), m_options(Options), m_module(Module), m_massUpdate(MassUpdate)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("FormWeighList"));
    setWindowTitle(QStringLiteral("Lista ważeń"));
    // The module is chosen in this order: the one passed in, the program's ModuleWeighList, and
    // last one made for this window. The unique_ptr is filled in the last case alone, so a shared
    // module is never deleted from here.
    if (!m_module)
        m_module = ModuleWeighList;
    if (!m_module) {
        m_ownModule = std::make_unique<TModuleWeighList>(nullptr, Options);
        m_module = m_ownModule.get();
    }
    // The rights of an operator, read once for the window and handed to the module,
    // which checks them again before it writes.
    const TUser &user = CurrentUserOrDefault();
    // Below level 2 no rights object is loaded and the module's HasRight stays as it was. Without
    // station options the rights are loaded with a null adapter.
    if (user.Level >= 2) {
        m_rights = std::make_unique<TUserAccessRight>();
        m_rights->UserId = user.Id;
        if (Options) {
            TStationOptionsAdapter adapter(*Options);
            m_rights->Load(&adapter);
        } else {
            m_rights->Load(nullptr);
        }
        TUserAccessRight *rights = m_rights.get();
        // The callback keeps a bare pointer to the rights object of this window, so the destructor
        // has to remove it from the module.
        m_module->HasRight = [rights](int c, int t) { return rights->HasRight(c, t); };
    }
    // The order counts: buildUi binds the grids to the module's models and creates the combos,
    // loadCombos fills them, and AkcEditUpdate needs the actions and the module's rights.
    buildUi();
    loadCombos();
    AkcEditUpdate();
    FormWeighList = this;
}

TFormWeighList::~TFormWeighList()
{
    // A shared module outlives the window. Its lists are closed, and its HasRight is dropped
    // because it would otherwise call into the deleted m_rights. The test of m_rights leaves alone
    // a callback that this window did not set.
    if (m_module) {
        m_module->CloseLists();
        if (m_rights)
            m_module->HasRight = nullptr;
    }
    if (FormWeighList == this)
        FormWeighList = nullptr;
}

// Builds all widgets once. The filter page must come before buildFilterKeys, which makes one
// shortcut pair per dictionary edit. The pages go into PgCtrlMain in the order of the TabSet1
// tabs: 0 details, 1 filter, 2 pictures, 3 modifications; onTabChanged and the details code
// compare with these numbers.
void TFormWeighList::buildUi()
{
    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(4, 4, 4, 4);
    ToolBar = new QToolBar(this);
    ToolBar->setObjectName(QStringLiteral("ToolBar"));
    root->addWidget(ToolBar);
    ToolBarDocuments = new QToolBar(this);
    ToolBarDocuments->setObjectName(QStringLiteral("ToolBarDocuments"));
    root->addWidget(ToolBarDocuments);
    QToolBar *row = ToolBar;
    // The lambda holds row by reference, so assigning another toolbar to row sends the actions
    // created afterwards there. The action is also added to the window itself, with a window-wide
    // shortcut, so that the key works wherever the focus is in this window.
    auto act = [this, &row](const char *caption, const char *shortcut) {
        auto *a = new QAction(QString::fromUtf8(caption), this);
        if (shortcut)
            a->setShortcut(QKeySequence(QLatin1String(shortcut)));
        a->setShortcutContext(Qt::WindowShortcut);
        addAction(a);
        row->addAction(a);
        return a;
    };
    // "Zamknij" leads the first row, as on the station's other lists; "Ukryj", the mass
    // update, the printouts, exports and documents make the second, so that nothing
    // hides in an overflow menu.
    AkcClose = act("Zamknij", "Esc");
    ToolBar->addSeparator();
    AkcFirst = act("Pierwszy", "Ctrl+1");
    AkcPrior = act("Poprzedni", "Ctrl+2");
    AkcNext = act("Następny", "Ctrl+3");
    AkcLast = act("Ostatni", "Ctrl+4");
    actSelectAll = act("Zaznacz wszystko", nullptr);
    ToolBar->addSeparator();
    AkcAdd = act("Dodaj", "Ctrl+N");
    AkcEdit = act("Edytuj", "Ctrl+E");
    AkcDel = act("Usuń", "Ctrl+D");
    AkcDeleteCancel = act("Anuluj usunięcie", nullptr);
    AkcWeighClose = act("Księguj", nullptr);
    AkcWeighUnClose = act("Anuluj księgowanie", nullptr);
    AkcRefresh = act("Odśwież", "Ctrl+R");
    AkcRefreshDeleted = act("Tylko ważenia usunięte", nullptr);
    row = ToolBarDocuments;
    // The window's own row: hiding it and handing a weighing back for a new mass.
    actWindowHide = act("Ukryj", nullptr);
    AkcMassUpdating = act("Aktualizuj masę", nullptr);
    ToolBarDocuments->addSeparator();
    AkcSearchByBarcode = act("Szukaj po kodzie kreskowym", "Ctrl+Alt+F");
    AkcExport = act("Eksport", "Ctrl+B");
    AkcPrintPreview = act("Podgląd", "Ctrl+O");
    AkcPrint = act("Drukuj", "Ctrl+P");
    AkcCreatePdf = act("Utwórz PDF", nullptr);
    ToolBarDocuments->addSeparator();
    // Runs while row still points to the second toolbar, so the actions made through act land
    // there.
    buildDocumentActions(act);

    auto *split = new QSplitter(Qt::Horizontal, this);
    root->addWidget(split, 1);

    // Scale pages.
    auto *left = new QWidget(split);
    auto *leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    pcScales = new QTabWidget(left);
    leftLayout->addWidget(pcScales, 1);
    // Rows are selected whole and several at once, because booking and printing work on the
    // selection that CollectSelectedIds gathers. Cells are not editable: changes go through the
    // edit windows.
    auto grid = [this](const QString &name) {
        auto *g = new QTableView(this);
        g->setObjectName(name);
        g->setSelectionBehavior(QAbstractItemView::SelectRows);
        g->setSelectionMode(QAbstractItemView::ExtendedSelection);
        g->setEditTriggers(QAbstractItemView::NoEditTriggers);
        g->setAlternatingRowColors(true);
        g->verticalHeader()->setDefaultSectionSize(g->fontMetrics().height() + 6);
        g->horizontalHeader()->setSortIndicatorShown(true);
        g->horizontalHeader()->setSectionsClickable(true);
        return g;
    };
    DBGrid = grid(QStringLiteral("DBGrid"));
    gridPalette = grid(QStringLiteral("gridPalette"));
    gridBelt = grid(QStringLiteral("gridBelt"));
    gridCrane = grid(QStringLiteral("gridCrane"));
    pcScales->addTab(DBGrid, QStringLiteral("Lista ważeń"));
    pcScales->addTab(gridPalette, QStringLiteral("Waga paletowa"));
    pcScales->addTab(gridBelt, QStringLiteral("Waga taśmowa"));
    pcScales->addTab(gridCrane, QStringLiteral("Waga suwnicowa"));
    // A page is hidden, not removed. The indexes of the pages after it therefore stay put, which
    // CurrentScaleKind and CurrentGrid depend on.
    pcScales->setTabVisible(1, m_options && m_options->ScaleAddPalette);
    pcScales->setTabVisible(2, m_options && m_options->ScaleAddBelt);
    pcScales->setTabVisible(3, false);

    // The unwanted columns have to be gone before configureGrid, which gives the list to the
    // model. The crane grid gets the same reduced list further down.
    QStringList main = mainGridFields();
    if (!m_options || !m_options->IsCompositionEnabled) {
        main.removeAll(QStringLiteral("SKLAD_1"));
        main.removeAll(QStringLiteral("SKLAD_2"));
    }
    main.removeAll(QStringLiteral("CZY_WYSLANO"));
    // The row ids are for the service user only.
    if (CurrentUserOrDefault().Level != 0)
        main.removeAll(QStringLiteral("ID"));
    configureGrid(DBGrid, m_module->DSWeighList, main);
    // A weighing dragged from the list onto an invoice's lines joins that invoice.
    EnableWeighingDrag(DBGrid);
    const QStringList pallet = {"NR_WAZENIA", "TYP_KWITU_OPIS", "KOD_PRODUKTU", "PRODUKT", "DATA_WJAZD",
                                "CIEZAR_WJAZD", "TARA_SAMOCHODU", "NETTO", "OPERATOR_IMIE"};
    configureGrid(gridPalette, m_module->DSWeighListPalette, pallet);
    const QStringList belt = {"NR_WAZENIA", "TYP_KWITU_OPIS", "KOD_PRODUKTU", "PRODUKT", "DATA_WJAZD", "DATA_WYJAZD",
                              "CIEZAR_WJAZD", "CIEZAR_WYJAZD", "NETTO", "OPERATOR_IMIE"};
    configureGrid(gridBelt, m_module->DSWeighListBelt, belt);
    configureGrid(gridCrane, m_module->dsWeighListCrane, main);
    // The list remembers the column order and widths of the weighings and of the crane
    // weighings, not where it stood.
    KeepListLayout(this, QStringLiteral("weighinglist.ini"), QStringLiteral("FormWeighList\\"), TPlacementKind::None,
                   {DBGrid, gridCrane}, QStringLiteral("General2"));

    // The containers of the weighing under the cursor, shown only for a weighing with them.
    PnlBox = new QTabWidget(left);
    PnlBox->setObjectName(QStringLiteral("PnlBox"));
    auto *boxes = new QSplitter(Qt::Horizontal, PnlBox);
    const auto boxList = [&](const char *Name) {
        auto *v = new QTreeWidget(boxes);
        v->setObjectName(QString::fromLatin1(Name));
        v->setRootIsDecorated(false);
        v->setHeaderLabels({QStringLiteral("Lp."), QStringLiteral("Kod"), QStringLiteral("Ilość"),
                            QStringLiteral("Masa jedn."), QStringLiteral("Masa"), QStringLiteral("Nazwa")});
        return v;
    };
    lvBoxTaken = boxList("lvBoxTaken");
    lvBoxReturned = boxList("lvBoxReturned");
    PnlBox->addTab(boxes, QStringLiteral("Opakowania (pobierane/zwracane)"));
    PnlBox->setMaximumHeight(160);
    PnlBox->hide();
    leftLayout->addWidget(PnlBox);

    auto *sumRow = new QHBoxLayout;
    sumRow->addStretch(1);
    sumRow->addWidget(new QLabel(QStringLiteral("Suma masy netto"), left));
    LblSumValue = new QLabel(left);
    LblSumValue->setObjectName(QStringLiteral("LblSumValue"));
    QFont bold = LblSumValue->font();
    bold.setBold(true);
    LblSumValue->setFont(bold);
    LblSumValue->setMinimumWidth(120);
    LblSumValue->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    sumRow->addWidget(LblSumValue);
    leftLayout->addLayout(sumRow);

    // Side pages.
    auto *side = new QWidget(split);
    auto *sideLayout = new QVBoxLayout(side);
    sideLayout->setContentsMargins(0, 0, 0, 0);
    TabSet1 = new QTabBar(side);
    for (const char *t : {"Szczegóły", "Filtr", "Zdjęcia", "Modyfikacje"})
        TabSet1->addTab(QString::fromUtf8(t));
    sideLayout->addWidget(TabSet1);
    PgCtrlMain = new QStackedWidget(side);
    sideLayout->addWidget(PgCtrlMain, 1);

    vstDetails = new QTreeWidget(side);
    vstDetails->setObjectName(QStringLiteral("vstDetails"));
    vstDetails->setHeaderLabels({strtxtHeaderDetails_01, strtxtHeaderDetails_02});
    vstDetails->setRootIsDecorated(false);
    vstDetails->setWordWrap(true);
    PgCtrlMain->addWidget(vstDetails);
    PgCtrlMain->addWidget(buildFilterPage());
    buildFilterKeys();

    auto *pictures = new QWidget(side);
    auto *picLayout = new QVBoxLayout(pictures);
    chkShowCam = new QCheckBox(QStringLiteral("Pokaż obraz z kamer"), pictures);
    // The camera option sets just the starting state of the box; LoadPictures looks at the box
    // itself each time it runs.
    chkShowCam->setChecked(m_options && m_options->CameraActive);
    picLayout->addWidget(chkShowCam);
    Img1 = new QLabel(pictures);
    Img2 = new QLabel(pictures);
    Img1->setToolTip(QStringLiteral("Powiększ zdjęcie (F1)"));
    Img2->setToolTip(QStringLiteral("Powiększ zdjęcie (F2)"));
    for (QLabel *img : {Img1, Img2}) {
        // A QLabel has no click signal, so the window filters the labels' events and opens the
        // viewer on a mouse release.
        img->installEventFilter(this);
        img->setAlignment(Qt::AlignCenter);
        img->setMinimumHeight(120);
        img->setScaledContents(false);
        picLayout->addWidget(img, 1);
    }
    PgCtrlMain->addWidget(pictures);

    auto *mods = new QWidget(side);
    auto *modLayout = new QVBoxLayout(mods);
    lvWgtModifiedList = new QTreeWidget(mods);
    lvWgtModifiedList->setHeaderLabels({QStringLiteral("Lp."), QStringLiteral("Data modyfikacji"), QStringLiteral("Autor")});
    lvWgtModifiedList->setRootIsDecorated(false);
    vstDetailsModified = new QTreeWidget(mods);
    vstDetailsModified->setHeaderLabels({strtxtHeaderDetails_01, strtxtHeaderDetails_02});
    vstDetailsModified->setRootIsDecorated(false);
    // The item carries the log id in UserRole and the kind in UserRole + 1, both put there by
    // showModifications. Clearing the list leaves no current item; the null then empties the
    // version tree as well.
    connect(lvWgtModifiedList, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem *Item) {
        if (Item)
            showModification(Item->data(0, Qt::UserRole).toInt(), Item->data(0, Qt::UserRole + 1).toInt() > 0);
        else
            vstDetailsModified->clear();
    });
    modLayout->addWidget(lvWgtModifiedList, 1);
    modLayout->addWidget(vstDetailsModified, 2);
    PgCtrlMain->addWidget(mods);

    // The window opens on the filter. Both indexes are set by hand because onTabChanged is
    // connected further down and does not run yet.
    TabSet1->setCurrentIndex(1);
    PgCtrlMain->setCurrentIndex(1);
    split->setStretchFactor(0, 3);
    split->setStretchFactor(1, 1);

    connect(TabSet1, &QTabBar::currentChanged, this, &TFormWeighList::onTabChanged);
    // Another page means another current grid, so the details and the action states are taken from
    // that grid's row. The page's list itself is not loaded by this.
    connect(pcScales, &QTabWidget::currentChanged, this, [this] {
        onCurrentRowChanged();
        AkcEditUpdate();
    });
    // Opening a list empties the side pages, since the row they described may be gone. DetailsDue
    // fills them again for the row then current.
    connect(m_module, &TModuleWeighList::ListOpened, this, &TFormWeighList::ClearDetails);
    connect(m_module, &TModuleWeighList::DetailsDue, this, &TFormWeighList::ShowWeighingDetails);
    connect(AkcClose, &QAction::triggered, this, &QWidget::close);
    connect(actWindowHide, &QAction::triggered, this, &QWidget::showMinimized);
    connect(AkcRefresh, &QAction::triggered, this, &TFormWeighList::AkcRefreshExecute);
    connect(AkcRefreshDeleted, &QAction::triggered, this, &TFormWeighList::AkcRefreshDeletedExecute);
    connect(AkcDel, &QAction::triggered, this, &TFormWeighList::AkcDelExecute);
    connect(AkcDeleteCancel, &QAction::triggered, this, &TFormWeighList::AkcDeleteCancelExecute);
    connect(AkcWeighClose, &QAction::triggered, this, &TFormWeighList::AkcWeighCloseExecute);
    connect(AkcWeighUnClose, &QAction::triggered, this, &TFormWeighList::AkcWeighUnCloseExecute);
    connect(AkcEdit, &QAction::triggered, this, &TFormWeighList::AkcEditExecute);
    connect(AkcMassUpdating, &QAction::triggered, this, &TFormWeighList::AkcMassUpdatingExecute);
    connect(AkcAdd, &QAction::triggered, this, &TFormWeighList::AkcAddExecute);
    connect(AkcPrint, &QAction::triggered, this, &TFormWeighList::AkcPrintExecute);
    connect(AkcPrintPreview, &QAction::triggered, this, &TFormWeighList::AkcPrintPreviewExecute);
    connect(AkcCreatePdf, &QAction::triggered, this, &TFormWeighList::AkcCreatePdfExecute);
    connect(AkcExport, &QAction::triggered, this, &TFormWeighList::AkcExportExecute);
    connect(AkcSearchByBarcode, &QAction::triggered, this, &TFormWeighList::AkcSearchByBarcodeExecute);
    connect(actSelectAll, &QAction::triggered, this, &TFormWeighList::actSelectAllExecute);
    // Takes 0 for the first row, 1 for the previous, 2 for the next and any other value for the
    // last. With no current row the count starts at row 0, so "next" goes to row 1. The previous
    // and next steps stop at the ends of the loaded rows.
    auto move = [this](int how) {
        QTableView *g = CurrentGrid();
        const int rows = g->model()->rowCount();
        if (rows == 0)
            return;
        int row = g->currentIndex().isValid() ? g->currentIndex().row() : 0;
        if (how == 0)
            row = 0;
        else if (how == 1)
            row = qMax(0, row - 1);
        else if (how == 2)
            row = qMin(rows - 1, row + 1);
        else {
            // The grid loads its rows in portions, so the last row has to be fetched first.
            // LocateRowLimit bounds this: in a longer list the cursor stops at the last row loaded
            // so far.
            while (g->model()->canFetchMore(QModelIndex()) && g->model()->rowCount() < TModuleWeighList::LocateRowLimit)
                g->model()->fetchMore(QModelIndex());
            row = g->model()->rowCount() - 1;
        }
        g->setCurrentIndex(g->model()->index(row, 0));
    };
    connect(AkcFirst, &QAction::triggered, this, [move] { move(0); });
    connect(AkcPrior, &QAction::triggered, this, [move] { move(1); });
    connect(AkcNext, &QAction::triggered, this, [move] { move(2); });
    connect(AkcLast, &QAction::triggered, this, [move] { move(3); });

    // What the window shows is decided once, from the station's switches.
    const bool admin = CurrentUserOrDefault().Level <= 1;
    AkcRefreshDeleted->setVisible(admin);
    AkcDeleteCancel->setVisible(admin);
    const bool closing = m_options && m_options->IsWeighClosing;
    AkcWeighClose->setVisible(closing);
    // Taking a booking back is offered to level 1 exactly, so neither level 0 nor an operator sees
    // it, even where booking is switched on.
    AkcWeighUnClose->setVisible(closing && CurrentUserOrDefault().Level == 1);
    AkcMassUpdating->setVisible(m_massUpdate);
    // Receipts only when the receipts library is there to print them.
    const bool receipts = bool(WeighListReceiptPrinter());
    AkcPrint->setVisible(receipts);
    AkcPrintPreview->setVisible(receipts);
    AkcCreatePdf->setVisible(receipts && m_options && m_options->PdfIsWeighList);
    // The four models get the same flags, including those of hidden pages. Without station options
    // WeighKindOnList counts as switched on and booking as switched off.
    for (TWeighListModel *m : {m_module->DSWeighList, m_module->DSWeighListPalette, m_module->DSWeighListBelt,
                               m_module->dsWeighListCrane}) {
        m->WeighKindOnList = !m_options || m_options->WeighKindOnList;
        m->IsWeighClosing = closing;
    }
    buildMergeMenu();
}

// Builds the filter form and sets its starting values. Which dictionary, info and waste-card rows
// appear depends on the station options. The edits left out are still created, because BuildFilter
// reads them without a test.
QWidget *TFormWeighList::buildFilterPage()
{
    auto *scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    auto *page = new QWidget(scroll);
    scroll->setWidget(page);
    auto *form = new QFormLayout(page);
    auto *focus = new TFocusColour(this);
    auto colour = [focus](QWidget *w) {
        w->installEventFilter(focus);
        return w;
    };
    // The two pointers come in by reference, so the new edits end up in the window's members.
    auto dateRow = [&](QDateEdit *&d, QTimeEdit *&t, const QString &caption) {
        auto *row = new QHBoxLayout;
        d = NewDateEdit(page);
        d->setCalendarPopup(true);
        d->setDisplayFormat(FormatSettings().ShortDateFormat);
        t = new QTimeEdit(page);
        t->setDisplayFormat(QStringLiteral("HH:mm:ss"));
        colour(d);
        colour(t);
        row->addWidget(d, 1);
        row->addWidget(t);
        form->addRow(caption, row);
    };
    dateRow(DT_From, DTH_From, QStringLiteral("Od"));
    dateRow(DT_To, DTH_To, QStringLiteral("Do"));
    // The opening range: from a fixed early date (the station's first weighings) to
    // the end of today.
    DT_From->setDate(QDate(2013, 5, 30));
    DTH_From->setTime(QTime(0, 0));
    DT_To->setDate(QDate::currentDate());
    // The last millisecond of the day, so that weighings made later today still fall into the
    // range.
    DTH_To->setTime(QTime(23, 59, 59, 999));

    // Puts an edit in a row with an "X" button and, when Pick is given, a "..." button before it.
    // The row is returned unattached, so the caller can add another button before it goes into the
    // form. The buttons take no focus, which keeps the edit highlighted.
    auto clearable = [&](QLineEdit *e, const std::function<void()> &Pick = nullptr) {
        auto *row = new QHBoxLayout;
        row->addWidget(e, 1);
        if (Pick) {
            auto *pick = new QPushButton(QStringLiteral("..."), page);
            pick->setObjectName(e->objectName() + QStringLiteral("Pick"));
            pick->setFixedWidth(28);
            pick->setFocusPolicy(Qt::NoFocus);
            connect(pick, &QPushButton::clicked, this, Pick);
            row->addWidget(pick);
        }
        auto *clear = new QPushButton(QStringLiteral("X"), page);
        clear->setFixedWidth(28);
        clear->setFocusPolicy(Qt::NoFocus);
        // The id is reset together with the text: an edit that looks empty but kept its id would
        // go on filtering the list.
        connect(clear, &QPushButton::clicked, e, [e] {
            e->clear();
            e->setProperty(IdProperty, 0);
            e->setFocus();
        });
        row->addWidget(clear);
        return row;
    };
    // A maxLength of 0 sets no limit of its own; it is used for the read-only edits that show a
    // chosen name.
    auto edit = [&](int maxLength) {
        auto *e = new QLineEdit(page);
        if (maxLength > 0)
            e->setMaxLength(maxLength);
        e->setProperty(IdProperty, 0);
        colour(e);
        return e;
    };
    EdtCustomer = edit(0);
    EdtCustomer->setObjectName(QStringLiteral("EdtCustomer"));
    EdtCustomer->setReadOnly(true);
    const QString customerTitle = m_options && m_options->CustomerTable && !m_options->CustomerTable->Name.isEmpty()
                                      ? m_options->CustomerTable->Name
                                      : QStringLiteral("Klient");
    form->addRow(customerTitle, clearable(EdtCustomer, [this] { AkcFindCustomerExecute(); }));
    if (m_options) {
        // Stops at the first missing or inactive table instead of skipping it. The position in
        // EdtTab is therefore also the position in DictionaryTables, which AkcFindTabExecute and
        // BuildFilter count on. With tables 0 and 1 active and 2 inactive, two edits are made,
        // even if table 3 is active.
        for (const auto &t : m_options->DictionaryTables) {
            if (!t || !t->Active)
                break;
            auto *e = edit(0);
            e->setReadOnly(true);
            // Read before the edit is appended, so it is the edit's own position: 0 for the first.
            // The button's lambda keeps it by value.
            const int index = int(EdtTab.size());
            e->setObjectName(QStringLiteral("EdtTab%1").arg(index));
            EdtTab << e;
            form->addRow(t->Name, clearable(e, [this, index] { AkcFindTabExecute(index); }));
        }
        // The same rule for the info fields: the row of edits ends at the first inactive field,
        // and position i feeds Info[i] of the filter. These are free text, so they get no pick
        // button and their id is not used.
        for (const auto &t : m_options->InfoFields) {
            if (!t || !t->Active)
                break;
            auto *e = edit(30);
            e->setObjectName(QStringLiteral("EdtInfo%1").arg(EdtInfo.size()));
            EdtInfo << e;
            form->addRow(t->Name, clearable(e));
        }
    }
    CmbWgtType = new QComboBox(page);
    colour(CmbWgtType);
    form->addRow(QStringLiteral("Typ ważenia"), CmbWgtType);
    EdtVehNbr = edit(50);
    EdtVehNbr->setObjectName(QStringLiteral("EdtVehNbr"));
    form->addRow(QStringLiteral("Nr rejestracyjny"), clearable(EdtVehNbr, [this] { AkcFindCarExecute(); }));
    CmbScale = new QComboBox(page);
    colour(CmbScale);
    form->addRow(QStringLiteral("Waga"), CmbScale);
    EdtTicketNbr = edit(25);
    EdtTicketNbr->setObjectName(QStringLiteral("EdtTicketNbr"));
    {
        // Enter in the number, or the button beside it, opens that weighing for editing.
        QHBoxLayout *numberRow = clearable(EdtTicketNbr);
        BtnEditByNumber = new QPushButton(QStringLiteral("Edytuj"), page);
        BtnEditByNumber->setObjectName(QStringLiteral("BtnEditByNumber"));
        BtnEditByNumber->setToolTip(QStringLiteral("Edytuj ważenie o podanym numerze"));
        BtnEditByNumber->setFocusPolicy(Qt::NoFocus);
        connect(BtnEditByNumber, &QPushButton::clicked, this, &TFormWeighList::actEditFromWgtExecute);
        numberRow->addWidget(BtnEditByNumber);
        form->addRow(QStringLiteral("Nr ważenia"), numberRow);
        connect(EdtTicketNbr, &QLineEdit::returnPressed, this, &TFormWeighList::actEditFromWgtExecute);
    }
    CmbBoxStoreList = new QComboBox(page);
    CmbBoxStoreList->setEnabled(false);
    CmbBoxStoreList->setVisible(false);
    EdtKPO = edit(20);
    EdtKPO->setObjectName(QStringLiteral("EdtKPO"));
    chkNoKpo = new QCheckBox(QStringLiteral("Bez karty KPO"), page);
    chkNoKpo->setObjectName(QStringLiteral("chkNoKpo"));
    EdtFV = edit(20);
    chkNoInvoice = new QCheckBox(QStringLiteral("Bez faktury"), page);
    // The waste-card filters show where the waste cards are switched on; the invoice
    // filters wait for their module.
    if (m_options && m_options->KPO_En) {
        form->addRow(QStringLiteral("Nr KPO"), clearable(EdtKPO));
        form->addRow(QString(), chkNoKpo);
        connect(EdtKPO, &QLineEdit::returnPressed, this, &TFormWeighList::AkcFindExecute);
    } else {
        // The edit and the box exist without a row in the form. They stay empty and unchecked, so
        // BuildFilter passes on no waste-card condition.
        EdtKPO->setVisible(false);
        EdtKPO->setEnabled(false);
        chkNoKpo->setVisible(false);
        chkNoKpo->setEnabled(false);
    }
    for (QWidget *w : {static_cast<QWidget *>(EdtFV), static_cast<QWidget *>(chkNoInvoice)}) {
        w->setVisible(false);
        w->setEnabled(false);
    }
    edtTrailerNbr = edit(50);
    const bool composition = m_options && m_options->IsCompositionEnabled;
    // One edit serves two purposes. With composition switched on its text goes into
    // CompositionText of the filter, otherwise into TrailerText, and the caption follows the same
    // switch.
    form->addRow(composition ? strtxtWeighList_006 : strtxtWeighList_007, clearable(edtTrailerNbr));
    cmbLicence = new QComboBox(page);
    colour(cmbLicence);
    form->addRow(QStringLiteral("Licencja"), cmbLicence);
    cmbWgtState = new QComboBox(page);
    // BuildFilter passes the index on as DeletedState, so the order is fixed: 0 all, 1 active, 2
    // deleted. An item inserted in between would change what is listed.
    cmbWgtState->addItems({QStringLiteral("Wszystkie"), QStringLiteral("Aktywne"), QStringLiteral("Usunięte")});
    colour(cmbWgtState);
    // A station that does not show the kinds on its list is held to the active weighings; the
    // operator cannot change the choice.
    if (m_options && !m_options->WeighKindOnList) {
        cmbWgtState->setCurrentIndex(1);
        cmbWgtState->setEnabled(false);
    }
    form->addRow(QStringLiteral("Stan"), cmbWgtState);
    edtCardRFID = edit(50);
    form->addRow(QStringLiteral("Karta / PIN"), clearable(edtCardRFID));
    BtnFind = new QPushButton(QStringLiteral("Szukaj"), page);
    BtnFind->setDefault(true);
    form->addRow(QString(), BtnFind);
    connect(BtnFind, &QPushButton::clicked, this, &TFormWeighList::AkcFindExecute);
    for (QLineEdit *e : {EdtVehNbr, edtTrailerNbr, edtCardRFID})
        connect(e, &QLineEdit::returnPressed, this, &TFormWeighList::AkcFindExecute);
    return scroll;
}

// Fills three combos, each with an id list beside it: the entry at index i has its id at position
// i. A name and its id must therefore be added in pairs, and the combos must not sort themselves.
// Scales and licences begin with an "all" entry under id 0.
void TFormWeighList::loadCombos()
{
    CmbScale->addItem(strtxtAllScales);
    m_scaleIds = {0};
    cmbLicence->addItem(strtxtWeightListAllLicence);
    m_licenceIds = {0};
    TDbTransaction t;
    InitTransaction(&t);
    // Without a connection the window still opens, with the "all" entries alone.
    if (t.Connection() && t.Connection()->Connected()) {
        // On a failure the combos keep what was read.
        RunDbOperation(&t, false, [&] {
            TDbQuery q;
            PrepareQuery(&q, &t, QStringLiteral("select ID, NAZWA from WAGI where COALESCE(AKTYWNA, 1) = 1 order by ID"));
            for (q.Open(); !q.Eof(); q.Next()) {
                CmbScale->addItem(q.FieldByName(QStringLiteral("NAZWA")).AsString());
                m_scaleIds << q.FieldByName(QStringLiteral("ID")).AsInteger();
            }
            q.Close();
            PrepareQuery(&q, &t, QStringLiteral("select ID, NAZWA_FIRMY from PR_CMP_GET_ALL"));
            for (q.Open(); !q.Eof(); q.Next()) {
                cmbLicence->addItem(q.FieldByName(QStringLiteral("NAZWA_FIRMY")).AsString());
                m_licenceIds << q.FieldByName(QStringLiteral("ID")).AsInteger();
            }
            q.Close();
            TWgtTypeList types;
            types.LoadTypes(&t, true, true, false, false, 0, true);
            for (const TWgtTypes_Rec &r : types.Entries) {
                CmbWgtType->addItem(r.Name);
                m_typeIds << r.Id;
            }
            return true;
        });
    }
    // Reached without a connection, after a failed read or when no type came back. One "all" entry
    // keeps the combo and m_typeIds in step.
    if (m_typeIds.isEmpty()) {
        CmbWgtType->addItem(QStringLiteral("Wszystkie"));
        m_typeIds << TWgtTypeList::AllId;
    }
    CmbScale->setCurrentIndex(0);
    cmbLicence->setCurrentIndex(0);
    // The list opens on every weighing type.
    CmbWgtType->setCurrentIndex(qMax(0, int(m_typeIds.indexOf(TWgtTypeList::AllId))));
}

// Joins a grid to its model. The columns are set before the model is attached, so that the grid
// has them when the date widths are checked below.
void TFormWeighList::configureGrid(QTableView *Grid, TWeighListModel *Model, const QStringList &Fields)
{
    Model->SetListColumns(Fields, captionsOf(Fields));
    if (m_options)
        Model->Options = m_options;
    Grid->setModel(Model);
    // A date column shows its whole date and time (the others fit their titles).
    const int dateWidth = Grid->fontMetrics().horizontalAdvance(QStringLiteral("00.00.0000 00:00:00")) + 16;
    // Widens the columns whose field begins with DATA_, including the _STR ones, up to the
    // measured width. A column that is already wider is left alone.
    for (int c = 0; c < Fields.size(); ++c)
        if (Fields[c].startsWith(QLatin1String("DATA_")) && Grid->columnWidth(c) < dateWidth)
            Grid->setColumnWidth(c, dateWidth);
    // The selection model comes into being with setModel, and another setModel would replace it.
    // The connection therefore has to follow it and would have to be made again for a new model.
    connect(Grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { onCurrentRowChanged(); });
    connect(Grid, &QTableView::doubleClicked, this, [this] { AkcEditExecute(); });
    // Sorting by a column: the module takes only the list's own field names.
    connect(Grid->horizontalHeader(), &QHeaderView::sectionClicked, this, [this, Grid, Model](int section) {
        // The section is the logical column number, so a column that the user has moved still
        // gives its own field. A number without a column gives an empty name.
        QString field = Model->ListColumns().value(section);
        // The two text columns are sorted by the date fields behind them, not by their text.
        if (field == QLatin1String("DATA_WJAZD_STR"))
            field = QStringLiteral("DATA_WJAZD");
        else if (field == QLatin1String("DATA_WYJAZD_STR"))
            field = QStringLiteral("DATA_WYJAZD");
        const int kind = CurrentScaleKind();
        const TWeighListOrder now = m_module->ListOrder(kind);
        // A column clicked for the first time sorts descending; a click on the column already in
        // use turns the direction round. Clicking NETTO twice gives descending, then ascending.
        const bool desc = now.Field.compare(field, Qt::CaseInsensitive) == 0 ? !now.Descending : true;
        // When the module refuses the field, neither the arrow nor the list changes. Otherwise the
        // list is read again with the current weighing's id, so that the cursor can return to it.
        if (m_module->SetListOrder(kind, field, desc)) {
            Grid->horizontalHeader()->setSortIndicator(section, desc ? Qt::DescendingOrder : Qt::AscendingOrder);
            RefreshList(CurrentId(), false);
        }
    });
}

// The kind is the page index plus 1: 1 the weighing list, 2 pallet, 3 belt, 4 crane. The module's
// lists and the filter are addressed by this number.
int TFormWeighList::CurrentScaleKind() const
{
    return pcScales->currentIndex() + 1;
}

QTableView *TFormWeighList::CurrentGrid() const
{
    switch (pcScales->currentIndex()) {
    case 1: return gridPalette;
    case 2: return gridBelt;
    case 3: return gridCrane;
    default: return DBGrid;
    }
}

// The combo's index is looked up in m_licenceIds. Index 0, or one without an id, gives 0: all
// licences.
int TFormWeighList::SelectedLicenceId() const
{
    return m_licenceIds.value(cmbLicence->currentIndex(), 0);
}

// Collects the state of the filter page and changes nothing. LocateId names the weighing on which
// the cursor should stand after loading, 0 for none. DeletedOnly overrules the state combo for
// this one filter.
TWeighListFilter TFormWeighList::BuildFilter(int LocateId, bool DeletedOnly) const
{
    TWeighListFilter f;
    // With a weighing number typed in, the date range is left unset, so that a weighing from
    // outside the range is found as well.
    if (EdtTicketNbr->text().trimmed().isEmpty()) {
        f.DateFrom = QDateTimeToDelphi(QDateTime(DT_From->date(), DTH_From->time()));
        f.DateTo = QDateTimeToDelphi(QDateTime(DT_To->date(), DTH_To->time()));
    }
    const QString trailer = edtTrailerNbr->text().trimmed();
    if (m_options && m_options->IsCompositionEnabled)
        f.CompositionText = trailer;
    else
        f.TrailerText = trailer;
    f.ScaleKind = CurrentScaleKind();
    f.StoreId = -1;
    // The edits can be fewer than the filter's places, and the second bound guards the filter's 11
    // dictionary and 8 info places. Places without an edit keep their defaults.
    for (int i = 0; i < EdtTab.size() && i < 11; ++i)
        f.TabId[i] = EdtTab[i]->property(IdProperty).toInt();
    for (int i = 0; i < EdtInfo.size() && i < 8; ++i)
        f.Info[i] = EdtInfo[i]->text().trimmed();
    const TUser &user = CurrentUserOrDefault();
    // From level 2 up, a user for whom HasRight(14, 8) holds has the own id put into the filter.
    // Without the callback, or below that level, UserRightsId keeps its default.
    if (user.Level >= 2 && m_module->HasRight && m_module->HasRight(14, 8))
        f.UserRightsId = user.Id;
    f.DeletedState = DeletedOnly ? 2 : cmbWgtState->currentIndex();
    f.CustomerId = EdtCustomer->property(IdProperty).toInt();
    f.ScaleNo = m_scaleIds.value(CmbScale->currentIndex(), 0);
    // An index without an entry in m_typeIds gives -1, and for the scale above 0.
    f.ReceiptType = m_typeIds.value(CmbWgtType->currentIndex(), -1);
    f.VehicleText = EdtVehNbr->text().trimmed();
    f.WeighingNo = EdtTicketNbr->text().trimmed();
    f.CardText = edtCardRFID->text().trimmed();
    f.KpoText = EdtKPO->text().trimmed();
    f.InvoiceText = EdtFV->text().trimmed();
    f.LocateId = LocateId;
    f.ReceiptNo = 0;
    f.NoKpo = chkNoKpo->isChecked();
    f.NoInvoice = chkNoInvoice->isChecked();
    return f;
}

// Loads the current page's list by the filter, puts the cursor on the row the module located,
// updates the actions and then has the sum computed. The other pages are not touched.
void TFormWeighList::RefreshList(int LocateId, bool DeletedOnly)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const TWeighListFilter f = BuildFilter(LocateId, DeletedOnly);
    const int licence = SelectedLicenceId();
    const bool opened = m_module->OpenList(licence, f);
    QTableView *grid = CurrentGrid();
    TDbQuery *q = m_module->ListQuery(f.ScaleKind);
    // RecNo counts from 1 and grid rows from 0: record 5 is row 4. A RecNo of 0 leaves the grid
    // without a current row. Setting the index also starts the timer for the details, unless the
    // filter page is showing.
    if (opened && q->RecNo() > 0)
        grid->setCurrentIndex(grid->model()->index(q->RecNo() - 1, 0));
    AkcEditUpdate();
    QApplication::restoreOverrideCursor();
    // The sum reads every filtered row: it follows once the first page is on screen.
    LblSumValue->setText(QStringLiteral("..."));
    // The zero timer lets the event loop draw the list before the slow query runs. Licence and
    // filter are captured by value, so the sum belongs to the list just loaded even if the
    // operator edits the filter meanwhile. With this as the context, closing the window cancels
    // the call. If the list failed to open, a default TDecimal is shown.
    QTimer::singleShot(0, this, [this, licence, f, opened] {
        const TDecimal sum = opened ? m_module->NetSum(licence, f) : TDecimal();
        LblSumValue->setText(m_options ? m_options->FormatMassWithUnit(-1, sum) : sum.Format(0));
    });
}

QString TFormWeighList::SumText() const
{
    return LblSumValue->text();
}

// Gives the ids for booking and printing. Deleted rows and rows without an id are left out, so the
// result can be empty although rows are selected.
void TFormWeighList::CollectSelectedIds(QList<int> &Ids) const
{
    Ids.clear();
    QTableView *g = CurrentGrid();
    auto *m = qobject_cast<TWeighListModel *>(g->model());
    if (!m)
        return;
    QList<int> rows;
    const QModelIndexList selected = g->selectionModel()->selectedRows();
    // One selected row, or none, falls through to the current row, so an action also works where
    // just the cursor stands. Several rows are sorted into grid order, because the selection comes
    // in the order of the clicks: with rows 5, 2 and 3 selected and 3 deleted, the ids of rows 2
    // and 5 are returned.
    if (selected.size() > 1) {
        for (const QModelIndex &i : selected)
            rows << i.row();
        std::sort(rows.begin(), rows.end());
    } else if (g->currentIndex().isValid()) {
        rows << g->currentIndex().row();
    }
    for (int row : rows) {
        const TDbValue del = m->Value(row, QStringLiteral("USUNIETY"));
        const int id = m->IdOfRow(row);
        if ((del.IsNull() || del.AsInteger() == 0) && id > 0)
            Ids << id;
    }
}

// 0 stands for "no weighing": an empty list or no current row. The callers stop on it.
int TFormWeighList::CurrentId() const
{
    QTableView *g = CurrentGrid();
    auto *m = qobject_cast<TWeighListModel *>(g->model());
    return m && g->currentIndex().isValid() ? m->IdOfRow(g->currentIndex().row()) : 0;
}

bool TFormWeighList::Allowed(TWeighListAction Action) const
{
    return m_module->Allowed(Action);
}

void TFormWeighList::actSelectAllExecute()
{
    // Every row of the list, also those the grid has not read yet: booking or printing
    // "everything" must not stop at the rows scrolled through.
    QTableView *g = CurrentGrid();
    QAbstractItemModel *m = g->model();
    if (!m)
        return;
    // Drawing is off while the rows come in, so the grid does not repaint for each portion. It
    // must be switched on again on the way out, which is why the loop ends with break and not with
    // return.
    g->setUpdatesEnabled(false);
    while (m->canFetchMore(QModelIndex())) {
        // A fetch that brings no row although the model still promises some would keep this loop
        // running for ever.
        const int before = m->rowCount();
        m->fetchMore(QModelIndex());
        if (m->rowCount() == before)
            break;
    }
    g->clearSelection();
    g->selectAll();
    g->setUpdatesEnabled(true);
}

// Sets the enabled state of the actions from the loaded rows and the user's rights. It has to run
// after a list is loaded or the page changes, since both can change the row count. A disabled
// action is not the only barrier: the changing actions check the right again when they run.
void TFormWeighList::AkcEditUpdate()
{
    QTableView *g = CurrentGrid();
    const bool any = g->model() && g->model()->rowCount() > 0;
    for (QAction *a : {AkcEdit, AkcDel, AkcFirst, AkcPrior, AkcNext, AkcLast, AkcExport, AkcExportFile, AkcPrint,
                       AkcPrintPreview, AkcCreatePdf, AkcMassUpdating})
        a->setEnabled(any);
    // Adding needs no row, so it depends on the right alone and works in an empty list.
    AkcAdd->setEnabled(Allowed(TWeighListAction::Add));
    if (any) {
        // The loop above has enabled these two because there are rows; the right now decides.
        // Without rows they stay disabled whatever the rights say.
        AkcEdit->setEnabled(Allowed(TWeighListAction::Edit));
        AkcDel->setEnabled(Allowed(TWeighListAction::Delete));
    }
    AkcDeleteCancel->setEnabled(any && Allowed(TWeighListAction::Restore));
    AkcWeighClose->setEnabled(any && Allowed(TWeighListAction::Book));
    AkcWeighUnClose->setEnabled(any && Allowed(TWeighListAction::Unbook));
    TabSet1->setTabEnabled(3, Allowed(TWeighListAction::History));
    // The transit connection takes vehicle weighings only: offered by [Merge]
    // MergeIsFirstWgt, usable on the "Lista ważeń" page alone.
    const bool transit = m_options && m_options->MergeIsFirstWgt && g == DBGrid;
    AkcFirstWgt->setEnabled(transit);
    AkcSecondWgt->setEnabled(transit);
}

// Does nothing while the filter page is showing, as that page says nothing about the row.
// onTabChanged starts the timer itself when the operator leaves the filter, so the row chosen
// meanwhile is loaded then.
void TFormWeighList::onCurrentRowChanged()
{
    // The details follow 300 ms after the last move, so fast scrolling loads only the
    // row the operator stops on.
    if (TabSet1->currentIndex() != 1)
        m_module->TimerScroll->start();
}

void TFormWeighList::onTabChanged(int Tab)
{
    if (Tab == 3 && !Allowed(TWeighListAction::History)) {
        // PgCtrlMain still shows the earlier page, so its index brings the tab bar back to it.
        // That change calls this handler again with the allowed tab.
        TabSet1->setCurrentIndex(PgCtrlMain->currentIndex());
        return;
    }
    PgCtrlMain->setCurrentIndex(Tab);
    if (Tab != 1)
        m_module->TimerScroll->start();
}

// Empties whatever described the previous weighing. The container panel is hidden as well, because
// it is shown again only for a weighing with containers.
void TFormWeighList::ClearDetails()
{
    vstDetails->clear();
    Img1->clear();
    Img2->clear();
    PnlBox->hide();
    lvBoxTaken->clear();
    lvBoxReturned->clear();
}

// Loads the current row's weighing into the side pages. They are emptied before anything is read,
// so no row or a failed load leaves them blank rather than showing another weighing's data.
void TFormWeighList::ShowWeighingDetails()
{
    const int id = CurrentId();
    ClearDetails();
    if (id <= 0)
        return;
    TItemSelectedWeighing w(m_options);
    if (!m_module->LoadSelectedWeighing(id, w))
        return;
    showDetailRows(vstDetails, w);
    // Containers taken and returned, for a weighing with containers only.
    if (w.HasPackaging && m_module->LoadBoxLists(id, lvBoxTaken, lvBoxReturned) >= 0) {
        for (QTreeWidget *v : {lvBoxTaken, lvBoxReturned})
            for (int c = 0; c < v->columnCount(); ++c)
                v->resizeColumnToContents(c);
        PnlBox->show();
    }
    LoadPictures(id);
    // The history costs a further query and is read only while its page is open. Switching to that
    // page starts the timer, which leads back here.
    if (PgCtrlMain->currentIndex() == 3)
        showModifications(id);
}

// Makes one tree item per row, at one level: the Children of a row are not drawn. It serves the
// details page and the stored versions alike.
void TFormWeighList::fillDetailTree(QTreeWidget *Tree, const TVSTDetailRows &Rows)
{
    Tree->clear();
    for (const auto &r : Rows) {
        // A value's lines are kept apart by line feed and carriage return; the tree
        // breaks at the line feed.
        QString value = r->GetValueText();
        value.remove(QLatin1Char('\r'));
        // Empty lines at the end (a customer without an address) add nothing.
        while (value.endsWith(QLatin1Char('\n')))
            value.chop(1);
        auto *item = new QTreeWidgetItem(Tree, {r->Caption, value});
        // A caption beside a value of several lines stands on its first line.
        item->setTextAlignment(0, Qt::AlignLeft | Qt::AlignTop);
        item->setTextAlignment(1, Qt::AlignLeft | Qt::AlignTop);
        // Level 0 makes the caption bold, BoldValue the value. A row with both gets the bold
        // caption alone, as the level is tested first.
        if (r->Level == 0 || r->BoldValue) {
            QFont f = Tree->font();
            f.setBold(true);
            item->setFont(r->Level == 0 ? 0 : 1, f);
        }
        // The tooltip takes the cleaned text, without carriage returns and trailing empty lines.
        // It helps where the column is too narrow for a long value.
        if (r->IsMultiLine())
            item->setToolTip(1, value);
    }
    Tree->resizeColumnToContents(0);
}

void TFormWeighList::showModifications(int WeighingId)
{
    lvWgtModifiedList->clear();
    vstDetailsModified->clear();
    int n = 0;
    for (const TItemWgtModified &m : m_module->LoadModifications(WeighingId)) {
        auto *item = new QTreeWidgetItem(
            lvWgtModifiedList, {QString::number(++n), FormatDateTimeRegional(DelphiToQDateTime(m.Date)), m.Author});
        item->setData(0, Qt::UserRole, m.Id);
        // The kind is kept beside the id because the version is read differently for each: above 0
        // a change of the data, 0 a change of the state.
        item->setData(0, Qt::UserRole + 1, m.Kind);
    }
}

// Runs when another history entry becomes current. The tree is cleared before the load, so a
// version that cannot be read shows nothing instead of the previous one.
void TFormWeighList::showModification(int LogId, bool IsModification)
{
    // The stored version: the weighing as it was before that change.
    TItemSelectedWeighing version(m_options);
    vstDetailsModified->clear();
    if (!m_module->LoadModificationVersion(LogId, IsModification, version))
        return;
    showDetailRows(vstDetailsModified, version);
}

void TFormWeighList::showDetailRows(QTreeWidget *Tree, TItemSelectedWeighing &Weighing)
{
    TVSTDetailRows rows;
    // The container type counts only where the station works with containers; -1 tells the builder
    // that there is none, so no weighing is taken for a container weighing.
    const int containerType = m_options && m_options->WorkWithCointainer ? m_options->DefCointainer : -1;
    // The flag is the reverse of the restriction: a restricted user gets the customer's code
    // without name and address. As both trees pass through here, the rule also covers old
    // versions.
    TManagerVSTDetail::BuildWeighingDetails(&Weighing, rows, !sidewin::CustomerDetailsRestrictedForUser(),
                                            m_options ? m_options->GetMassUnitName() : QString(), containerType);
    fillDetailTree(Tree, rows);
}

// Looks for the pictures in a folder named after the weighing id, below the station's video
// folder. The folder is remembered for AkcShowBigImgExecute; it stays empty when pictures are
// switched off or no folder is set, and the viewer then does not open.
void TFormWeighList::LoadPictures(int WeighingId)
{
    Img1->clear();
    Img2->clear();
    m_pictureFolder.clear();
    if (!chkShowCam->isChecked() || !m_options || m_options->VideoFolder.isEmpty() || WeighingId <= 0)
        return;
    const QDir folder(QDir(m_options->VideoFolder).filePath(QString::number(WeighingId)));
    m_pictureFolder = folder.path();
    // A file name is the pass digit repeated 1 to 12 times. For weighing 57 and digit 1 the search
    // goes 57/1.jpg, 57/11.jpg, 57/111.jpg and so on, and takes the first file found. Without any,
    // an empty string is returned.
    auto first = [&folder](QChar digit) {
        for (int n = 1; n <= 12; ++n) {
            const QString name = QString(n, digit) + QStringLiteral(".jpg");
            if (QFileInfo::exists(folder.filePath(name)))
                return folder.filePath(name);
        }
        return QString();
    };
    for (auto [label, digit] : {std::pair{Img1, QLatin1Char('1')}, std::pair{Img2, QLatin1Char('2')}}) {
        const QString file = first(digit);
        if (file.isEmpty())
            continue;
        QPixmap p(file);
        // A file that cannot be read as a picture leaves the label empty. The picture is fitted to
        // the label's size at this moment and keeps its proportions.
        if (!p.isNull())
            label->setPixmap(p.scaled(label->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    }
}

// The filter for the dictionary windows: the date range and the chosen customer. The dates are
// read from the edits again, because BuildFilter leaves the range out when a weighing number is
// typed in.
TElemFilterItem TFormWeighList::pickerFilter() const
{
    TElemFilterItem f;
    const TWeighListFilter list = BuildFilter(0, false);
    f.DateFrom = QDateTimeToDelphi(QDateTime(DT_From->date(), DTH_From->time()));
    f.DateTo = QDateTimeToDelphi(QDateTime(DT_To->date(), DTH_To->time()));
    f.IsActive = true;
    f.SearchMode = 1;
    if (list.CustomerId > 0)
        f.CustomerIds << list.CustomerId;
    return f;
}

// Stores the id that filters and the name that is shown. The list is not reloaded by this; that
// waits for a search.
void TFormWeighList::takeChoice(QLineEdit *Edit, int Id, const QString &Name)
{
    Edit->setProperty(IdProperty, Id);
    Edit->setText(Name);
    Edit->setToolTip(Name);
    Edit->setFocus();
}

void TFormWeighList::AkcFindCustomerExecute()
{
    TElemFilterItem filter = pickerFilter();
    filter.CustomerIds.clear(); // the customer's own list knows no customer filter
    // Used both ways: it takes the present choice into the window and brings the new one back.
    QList<TSimpleItem> chosen;
    if (const int id = EdtCustomer->property(IdProperty).toInt(); id > 0) {
        TSimpleItem current;
        current.Id = id;
        current.Name = EdtCustomer->text();
        chosen << current;
    }
    m_busy = true;
    // QPointer turns null if the window deletes itself during exec, and deleting a null pointer
    // does nothing, so the window goes exactly once in either case. The pointer is also tested
    // before exec, in case no window was made.
    QPointer<TFormCustomerGrid> w = TFormCustomerGrid::CreateForFilter(this, m_options, &filter, &chosen);
    const bool ok = w && w->exec() == QDialog::Accepted;
    delete w.data();
    m_busy = false;
    // The filter holds one customer, so the first one chosen is taken. Cancelling or an empty
    // choice leaves the edit as it was.
    if (ok && !chosen.isEmpty())
        takeChoice(EdtCustomer, chosen.first().Id, chosen.first().Name);
}

// Opens the list of dictionary Index, which counts from 0 and is the same in EdtTab and
// DictionaryTables. The range is checked because the shortcuts and buttons pass the number
// straight in.
void TFormWeighList::AkcFindTabExecute(int Index)
{
    if (Index < 0 || Index >= EdtTab.size() || !m_options || !m_options->DictionaryTables[size_t(Index)])
        return;
    QLineEdit *e = EdtTab[Index];
    TElemFilterItem filter = pickerFilter();
    // The other dictionaries list what was weighed with the chosen product.
    if (Index > 0 && !EdtTab.isEmpty())
        if (const int product = EdtTab[0]->property(IdProperty).toInt(); product > 0)
            filter.ProductIds << product;
    QList<TSimpleItem> chosen;
    if (const int id = e->property(IdProperty).toInt(); id > 0) {
        TSimpleItem current;
        current.Id = id;
        current.Name = e->text();
        chosen << current;
    }
    m_busy = true;
    // Handled like the customer window: the present choice goes in through chosen, and the pointer
    // guards against a window that has deleted itself.
    QPointer<TFormTabGrid> w =
        TFormTabGrid::CreateForFilter(this, m_options, m_options->DictionaryTables[size_t(Index)].get(), &chosen, &filter);
    const bool ok = w && w->exec() == QDialog::Accepted;
    delete w.data();
    m_busy = false;
    if (ok && !chosen.isEmpty())
        takeChoice(e, chosen.first().Id, chosen.first().Name);
}

void TFormWeighList::AkcFindCarExecute()
{
    // A second window is not opened while one exists. The edit itself is handed over below, so
    // nothing is collected here after exec.
    if (FormChooseCar)
        return;
    m_busy = true;
    auto *w = new TFormChooseCar(this, EdtVehNbr, nullptr, false);
    w->exec(); // frees itself when it closes
    m_busy = false;
}

void TFormWeighList::AkcShowBigImgExecute(int Picture)
{
    const int id = CurrentId();
    if (id <= 0 || m_pictureFolder.isEmpty())
        return;
    // Only a weighing with a picture of that pass opens the viewer.
    bool any = false;
    // Builds the same names as LoadPictures: for picture 2 these are 2.jpg, 22.jpg, 222.jpg up to
    // twelve digits. Both places must follow the same scheme, or a picture that is shown could not
    // be enlarged.
    for (int n = 1; n <= 12 && !any; ++n)
        any = QFileInfo::exists(QDir(m_pictureFolder).filePath(QString(n, QChar(u'0' + Picture)) + QStringLiteral(".jpg")));
    if (!any)
        return;
    m_busy = true;
    auto *big = new TFormBigImg(this, m_pictureFolder, Picture, id);
    big->exec();
    m_busy = false;
}

// Opens the viewer for the label under the mouse and then passes the event on, so the label still
// gets it.
bool TFormWeighList::eventFilter(QObject *Watched, QEvent *Event)
{
    if (Event->type() == QEvent::MouseButtonRelease && (Watched == Img1 || Watched == Img2))
        AkcShowBigImgExecute(Watched == Img1 ? 1 : 2);
    return QWidget::eventFilter(Watched, Event);
}

void TFormWeighList::buildFilterKeys()
{
    // Makes an action without a button. It works by being added to the window, and its shortcut
    // holds throughout this window. Several actions share the names AkcFindTab and AkcDelTab, so a
    // lookup by name does not tell the dictionaries apart.
    auto key = [this](const char *Name, const QKeySequence &Key, std::function<void()> Run) {
        auto *a = new QAction(this);
        a->setObjectName(QString::fromLatin1(Name));
        a->setShortcut(Key);
        a->setShortcutContext(Qt::WindowShortcut);
        connect(a, &QAction::triggered, this, std::move(Run));
        addAction(a);
        return a;
    };
    // Does what the "X" button beside the edit does and also removes the tooltip that takeChoice
    // has set.
    const auto clear = [](QLineEdit *e) {
        e->clear();
        e->setProperty(IdProperty, 0);
        e->setToolTip(QString());
        e->setFocus();
    };
    AkcFindCustomer = key("AkcFindCustomer", QKeySequence(Qt::CTRL | Qt::Key_F1), [this] { AkcFindCustomerExecute(); });
    key("AkcDelCustomer", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F1), [this, clear] { clear(EdtCustomer); });
    for (int i = 0; i < EdtTab.size() && i < 11; ++i) {
        // The key follows the position: dictionary 0 is on F2 and dictionary 10 on F12, with Ctrl
        // to choose and Ctrl+Shift to clear. F1 belongs to the customer. F1 and F2 without Ctrl
        // open the pictures, so the two groups do not collide.
        const auto f = Qt::Key(Qt::Key_F2 + i);
        key("AkcFindTab", QKeySequence(Qt::CTRL | f), [this, i] { AkcFindTabExecute(i); });
        key("AkcDelTab", QKeySequence(Qt::CTRL | Qt::SHIFT | f), [this, i, clear] { clear(EdtTab[i]); });
    }
    AkcShowBigImg1 = key("AkcShowBigImg1", QKeySequence(Qt::Key_F1), [this] { AkcShowBigImgExecute(1); });
    AkcShowBigImg2 = key("AkcShowBigImg2", QKeySequence(Qt::Key_F2), [this] { AkcShowBigImgExecute(2); });
}

void TFormWeighList::AkcFindExecute()
{
    RefreshList(0, false);
}

void TFormWeighList::AkcRefreshExecute()
{
    RefreshList(0, false);
}

void TFormWeighList::AkcRefreshDeletedExecute()
{
    // DeletedOnly applies to this one load, and the state combo keeps its value. A later refresh,
    // also the one after a sort, lists by the combo again.
    RefreshList(0, true);
}

void TFormWeighList::warn(const QString &Text)
{
    ShowWarning(Text, QApplication::applicationName());
}

bool TFormWeighList::ask(const QString &Text)
{
    return AskYesNo(Text);
}

bool TFormWeighList::editStored(int Id)
{
    return WeighListEditHook ? WeighListEditHook(this, Id) : EditStoredWeighing(this, Id, m_options, m_module);
}

// A double click on a row comes here too, past the action's enabled state, so the right is checked
// again. After that come the state of the weighing and the choice of the editor, which depends on
// the scale kind.
void TFormWeighList::AkcEditExecute()
{
    if (!Allowed(TWeighListAction::Edit)) {
        warn(strtxtAccessError01);
        return;
    }
    // The edit window is reached through the registry of stored-weighing editors.
    const int id = CurrentId();
    if (id <= 0)
        return;
    TChangeChecks checks;
    checks.SentForEveryone = false; // a sent weighing stays editable above the operators
    checks.Printed = true;
    if (!mayChangeCurrent(id, checks))
        return;
    const int kind = CurrentScaleKind();
    // Pallet and belt weighings have a window of their own, which numbers them 1 and 2 where the
    // list has 2 and 3. That window reloads the list itself.
    if (kind == 2 || kind == 3) {
        openCustomWeighing(kind - 1, id);
        return;
    }
    const bool saved = editStored(id);
    if (saved)
        RefreshList(id, false);
}

// Adds by the kind of the current page: pallet and belt through their own window, vehicles through
// the manual entry. On the crane page nothing happens.
void TFormWeighList::AkcAddExecute()
{
    if (!Allowed(TWeighListAction::Add)) {
        warn(strtxtAccessError01);
        return;
    }
    const int kind = CurrentScaleKind();
    if (kind == 2 || kind == 3) {
        // The id 0 asks for a new weighing, where editing passes the id of the stored one.
        openCustomWeighing(kind - 1, 0);
        return;
    }
    // A vehicle weighing typed in by hand: the list shows it at its next refresh.
    if (kind != 1 || FormWeightListAdd)
        return;
    m_busy = true;
    auto *w = new TFormWeightListAdd(this, sidewin::CustomerDetailsRestrictedForUser(), 0, -1, 0, m_options);
    w->exec(); // frees itself when it closes
    m_busy = false;
}

// Opens a weighing by its number alone, whether or not it is in the loaded list. The checks that
// need a grid row are therefore left out, and the others run on the id that was found.
void TFormWeighList::actEditFromWgtExecute()
{
    const QString typed = EdtTicketNbr->text().trimmed();
    if (typed.isEmpty())
        return;
    if (!Allowed(TWeighListAction::Edit)) {
        warn(strtxtAccessError01);
        return;
    }
    // A number typed with leading zeros or a sign is the number itself.
    bool isNumber = false;
    // "0042" and "+42" are both searched as "42". A text that is not a whole number is searched as
    // typed.
    const qlonglong n = typed.toLongLong(&isNumber);
    const QString number = isNumber ? QString::number(n) : typed;
    // The filter is built just for its UserRightsId, so a user limited in the list is limited in
    // the same way here.
    const int id = m_module->FindWeighingByNumber(number, BuildFilter(0, false).UserRightsId);
    if (id <= 0)
        return;
    TChangeChecks checks;
    checks.Printed = true;
    // -1 means that the deleted state and the weighing above are not known at this point;
    // mayChange then passes over both tests.
    if (!mayChange(id, -1, -1, checks))
        return;
    const bool saved = editStored(id);
    if (!saved)
        return;
    // The number goes before the reload. Left in place, it would filter the list down to this
    // weighing and switch off the date range.
    EdtTicketNbr->clear();
    RefreshList(id, false);
}

// Decides whether a stored weighing may be changed. The tests run in a fixed order, the first one
// that applies gives its message and refuses, and so the operator sees one reason at a time.
// Deleted and Over come from the caller; Checks says which of the later tests apply.
bool TFormWeighList::mayChange(int Id, int Deleted, int Over, const TChangeChecks &Checks)
{
    if (Deleted > 0) {
        if (Checks.DeletedBlankCaption)
            ShowWarning(strtxtDeletedWeight, QStringLiteral(" "));
        else
            warn(strtxtDeletedWeight);
        return false;
    }
    if (booked(Id)) {
        warn(strtxtWeighList_004);
        return false;
    }
    // Over is the id of the weighing above this one, and the message names it. 0 or less means
    // none.
    if (Over >= 1) {
        ShowWarning(FormatText(strtxtWeighList_001, {Over}), QStringLiteral(" "));
        return false;
    }
    // Without SentForEveryone the test binds level 2 alone, and the other levels may change a sent
    // weighing. IsSent comes last in the condition, so it is not asked when its answer would not
    // matter.
    if ((Checks.SentForEveryone || CurrentUserOrDefault().Level == 2) && m_module->IsSent(Id, 0)) {
        warn(strtxtWeighingIsSend);
        return false;
    }
    // Applies only where the caller asks for it, the station blocks changes after printing and the
    // common database module exists. If any of these is absent, a printed weighing counts as
    // changeable.
    if (Checks.Printed && m_options && m_options->BlockWgtEditAfterPrint && ModuleCommonDB &&
        ModuleCommonDB->IsWeighingPrinted(Id)) {
        warn(strtxtWgtEditAfterPrintedError);
        return false;
    }
    return true;
}

// Takes the deleted state and the weighing above from the current grid row and lets mayChange
// decide. A null counts as 0: not deleted, nothing above. Without a current row the answer is no,
// with no message.
bool TFormWeighList::mayChangeCurrent(int Id, const TChangeChecks &Checks)
{
    QTableView *g = CurrentGrid();
    auto *m = qobject_cast<TWeighListModel *>(g->model());
    if (!m || !g->currentIndex().isValid())
        return false;
    const int row = g->currentIndex().row();
    const TDbValue deleted = m->Value(row, QStringLiteral("USUNIETY"));
    const TDbValue over = m->Value(row, QStringLiteral("ID_WAZENIA_NAD"));
    return mayChange(Id, deleted.IsNull() ? 0 : deleted.AsInteger(), over.IsNull() ? 0 : over.AsInteger(), Checks);
}

void TFormWeighList::AkcMassUpdatingExecute()
{
    const int id = CurrentId();
    if (id <= 0)
        return;
    if (!mayChangeCurrent(id, TChangeChecks::StoredChange()))
        return;
    // The new mass is taken by the weighing window: without it there is nothing to do.
    if (!FormDoubleWeight)
        return;
    if (!ask(FormatText(strtxtMassUpdatingQuestion, {currentText(QStringLiteral("NR_WAZENIA"))})))
        return;
    // The weighing window takes over the id before this one closes. Closing also deletes this
    // window, so nothing that uses its members may be added after close.
    FormDoubleWeight->StartMassUpdate(id);
    close();
}

// Marks the current weighing as deleted. It does not use mayChange but tests the deleted and
// booked states itself, since a weighing deleted earlier gets a message of its own here.
void TFormWeighList::AkcDelExecute()
{
    if (!Allowed(TWeighListAction::Delete)) {
        warn(strtxtAccessError01);
        return;
    }
    const int id = CurrentId();
    if (id <= 0)
        return;
    const TDbValue deleted = currentValue(QStringLiteral("USUNIETY"));
    if (!deleted.IsNull() && deleted.AsInteger() > 0) {
        warn(strtxtDeletedWeightDel);
        return;
    }
    if (booked(id)) {
        warn(strtxtWeighList_004);
        return;
    }
    const QString number = currentText(QStringLiteral("NR_WAZENIA"));
    QString question = FormatText(strtxtDelTranzyt, {number});
    // A weighing of a multiple weighing is deleted only where the multiple weighing
    // keeps its first weighing; its other weighings are not deleted from here.
    if (CurrentScaleKind() == 1 && ModuleCommonDB) {
        TMultiWeightCheck info;
        ModuleCommonDB->GetMultiWeighingInfo(id, info);
        // An ordinary weighing keeps the plain question. For a part of a multiple weighing without
        // a first weighing the action ends without a word. Otherwise the question says whether the
        // main weighing or a further one is meant; the further one also names the first weighing's
        // id.
        if (info.IsMultiWeighing) {
            if (info.FirstWeighingId <= 0)
                return;
            question = info.IsMainWeighing ? FormatText(strtxtDelTranzytMultiMain, {number})
                                           : FormatText(strtxtDelTranzytMulti, {info.FirstWeighingId, number});
        }
    }
    if (!ask(question))
        return;
    if (m_module->SetWeighingDeleted(id, true, nullptr)) {
        // Told only after the deletion has succeeded, and only if a function has been registered.
        if (WeighListWeighingDeleted())
            WeighListWeighingDeleted()(m_options, id);
        // The deleted weighing may no longer be in the list, so there is no id to return to.
        RefreshList(0, false);
        AkcEditUpdate();
    }
    else
        warn(m_module->LastError.isEmpty() ? strtxtDeletedWeightDel : m_module->LastError);
}

void TFormWeighList::AkcDeleteCancelExecute()
{
    if (!Allowed(TWeighListAction::Restore)) {
        warn(strtxtAccessError01);
        return;
    }
    QTableView *g = CurrentGrid();
    auto *m = qobject_cast<TWeighListModel *>(g->model());
    const int id = CurrentId();
    if (id <= 0 || !m)
        return;
    const TDbValue del = m->Value(g->currentIndex().row(), QStringLiteral("USUNIETY"));
    if (del.IsNull() || del.AsInteger() <= 0)
        return;
    if (!ask(strtxtWeighList_008))
        return;
    // The weighing exists again after this, so the reload asks for its id and the cursor can go
    // back to it.
    if (m_module->SetWeighingDeleted(id, false, nullptr))
        RefreshList(id, false);
    else
        warn(m_module->LastError);
}

// Books the selected weighings, or the current one when no more than one is selected. Deleted ones
// have been dropped by CollectSelectedIds. If nothing is left, not even the question appears.
void TFormWeighList::AkcWeighCloseExecute()
{
    QList<int> ids;
    CollectSelectedIds(ids);
    if (ids.isEmpty() || !ask(strtxtWeighList_002))
        return;
    // The first argument is the reverse of the method's name: false books, true takes the booking
    // back, as in AkcWeighUnCloseExecute.
    if (!m_module->SetBooked(false, ids))
        warn(m_module->LastError);
    // The list is read again after a failure too, so the grid shows what is stored. first() needs
    // the check for an empty list made above.
    RefreshList(ids.first(), false);
}

void TFormWeighList::AkcWeighUnCloseExecute()
{
    QList<int> ids;
    CollectSelectedIds(ids);
    if (ids.isEmpty() || !ask(strtxtWeighList_003))
        return;
    if (!m_module->SetBooked(true, ids))
        warn(m_module->LastError);
    RefreshList(ids.first(), false);
}

void TFormWeighList::showEvent(QShowEvent *Event)
{
    QWidget::showEvent(Event);
    // Loads the list on the first showing alone; coming back from the minimised state keeps the
    // list and the cursor. The zero timer puts the query after this event, so the window can
    // appear before it.
    if (!m_shown) {
        m_shown = true;
        QTimer::singleShot(0, this, [this] { RefreshList(0, false); });
    }
}

void TFormWeighList::closeEvent(QCloseEvent *Event)
{
    // The destructor closes the lists once more, for a window that is deleted without having been
    // closed, for example together with its owner.
    m_module->CloseLists();
    Event->accept();
}

// The entry point for the list window. The rights are loaded here into a local object, before any
// window exists, so a refused user gets a message and no half-built window. Below level 2 the
// right to view is not asked.
void OpenWeighListWindow(QWidget *Owner, bool MassUpdate, TWeightOpt *Options)
{
    const TUser &user = CurrentUserOrDefault();
    if (user.Level >= 2) {
        TUserAccessRight rights;
        rights.UserId = user.Id;
        if (Options) {
            TStationOptionsAdapter adapter(*Options);
            rights.Load(&adapter);
        } else {
            rights.Load(nullptr);
        }
        if (!WeighListActionAllowed(TWeighListAction::View, user.Level,
                                    [&rights](int c, int t) { return rights.HasRight(c, t); })) {
            ShowWarning(strtxtAccessError01, QApplication::applicationName());
            return;
        }
    }
    // The constructor sets FormWeighList, so the new object needs no variable here. When the
    // window is already open, MassUpdate and Options of this call have no effect: it stays as it
    // was first opened.
    if (!FormWeighList)
        new TFormWeighList(Owner, MassUpdate, Options);
    FormWeighList->showMaximized();
    FormWeighList->raise();
    FormWeighList->activateWindow();
}

// ---- receipts, export, label search ---------------------------------------------------

// A join the station fills when it is assembled; listed from the start so that an
// empty one is reported.
static TStationSlot<TWeighListReceiptPrinter> s_WeighListReceiptPrinter{"WeighListReceiptPrinter"};

// Returns a reference, so the same function serves to set the printer and to call it. It can be
// empty, which the printing actions test before they use it.
TWeighListReceiptPrinter &WeighListReceiptPrinter()
{
    return s_WeighListReceiptPrinter;
}

// Where booking is in use, receipts are for booked weighings, and the selection passes whole or
// not at all: one unbooked weighing among three gives a message and an empty list.
QList<int> TFormWeighList::printableSelection()
{
    QList<int> ids;
    CollectSelectedIds(ids);
    if (m_options && m_options->IsWeighClosing)
        for (int id : ids)
            if (!m_module->IsBooked(id)) {
                warn(strtxtWeighList_005);
                return {};
            }
    return ids;
}

// Sends the receipts one after the other, in grid order, without a preview. An empty or refused
// selection makes the loop run zero times.
void TFormWeighList::AkcPrintExecute()
{
    if (!WeighListReceiptPrinter())
        return;
    for (int id : printableSelection()) {
        TWeighListReceiptCall call;
        call.WeighingId = id;
        call.Direct = true;
        WeighListReceiptPrinter()(m_options, call);
    }
}

void TFormWeighList::AkcPrintPreviewExecute()
{
    if (!WeighListReceiptPrinter())
        return;
    QList<int> ids;
    CollectSelectedIds(ids);
    bool printAllowed = true;
    for (int id : ids) {
        // Unlike printing, the preview does not turn an unbooked weighing away; it opens with
        // PrintAllowed off.
        if (m_options && m_options->IsWeighClosing && !m_module->IsBooked(id))
            printAllowed = false;
        TWeighListReceiptCall call;
        call.WeighingId = id;
        call.PrintAllowed = printAllowed;
        WeighListReceiptPrinter()(m_options, call);
    }
}

void TFormWeighList::AkcCreatePdfExecute()
{
    if (!WeighListReceiptPrinter())
        return;
    const QList<int> ids = printableSelection();
    if (ids.isEmpty())
        return;
    // Without a folder no file can be made: say where to set it instead of doing nothing.
    const QString folder = m_options ? m_options->PdfFolder.trimmed() : QString();
    if (folder.isEmpty()) {
        warn(strtxtPdfNoFolder);
        return;
    }
    QStringList files;
    int failed = 0;
    for (int id : ids) {
        TWeighListReceiptCall call;
        call.WeighingId = id;
        call.Print = false;
        call.SavePdf = true;
        // The printer adds the files it makes to this local list, so the calls have to finish
        // before the method returns.
        call.PdfFiles = &files;
        if (!WeighListReceiptPrinter()(m_options, call))
            ++failed;
    }
    // Every failure is told, also one before a later success.
    if (failed > 0) {
        // The message gives both numbers, for example 2 of 5, and the folder. The success message
        // is then skipped, although some files may have been made.
        warn(FormatText(strtxtPdfNotCreated, {failed, int(ids.size()), QDir::toNativeSeparators(folder)}));
        return;
    }
    if (ids.size() == 1) {
        // Offers to open the file only when the printer has reported exactly one and it is on the
        // disk. With several weighings the folder is named instead.
        if (files.size() == 1 && QFileInfo::exists(files.first()) && ask(strtxtReportOpenExcelQuestion))
            OpenSavedFile(files.first());
    } else {
        ShowInfo(strtxtPdfWasCreated + QStringLiteral("\n") + QDir::toNativeSeparators(folder),
                 QApplication::applicationName());
    }
}

// Exports the current page's list through the wizard. The model is handed over as it stands after
// loading, so all rows must be read before the wizard starts.
void TFormWeighList::AkcExportExecute()
{
    QTableView *g = CurrentGrid();
    auto *m = qobject_cast<TWeighListModel *>(g->model());
    if (!m || m->rowCount() == 0)
        return;
    // The file holds the whole filtered list, not only the pages the grid has shown.
    while (m->canFetchMore(QModelIndex()))
        m->fetchMore(QModelIndex());
    // The wizard frees itself when it closes; the list refreshes nothing meanwhile.
    m_busy = true;
    auto *wizard = new TFormWizard(this, m);
    wizard->exec();
    m_busy = false;
}

void TFormWeighList::AkcSearchByBarcodeExecute()
{
    // FormSearchByBarcode is set while the search window exists and becomes null when it goes, so
    // a second one cannot open beside it.
    if (FormSearchByBarcode)
        return;
    auto *w = new TFormSearchByBarcode(this);
    w->exec();
}

void TFormWeighList::openCustomWeighing(int Kind, int WeighingId)
{
    if (FormWeighingCustom)
        return;
    // The local item outlives the modal window, which gets its address. The id to return to is
    // read from the item afterwards and not from w: for a new weighing it goes in as 0 and the
    // window can fill it in.
    TItemCustomWeighing item;
    item.Kind = Kind;
    item.WeighingId = WeighingId;
    auto *w = new TFormWeighingCustom(this, &item, m_options, m_module);
    if (w->exec() == QDialog::Accepted)
        RefreshList(item.WeighingId, false);
}
