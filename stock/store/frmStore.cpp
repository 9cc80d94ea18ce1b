/*
 * Shows stock amounts in two trees, by store and by month, and lists the operations of one chosen
 * product beside them. Rows come from ModuleStore, become items owned by tree nodes, and are
 * painted from those items; stores and products under a node are mostly read when it is first
 * expanded. RefreshTrees rebuilds both trees and so frees the nodes and items taken from them
 * before. The operation list is separate: AkcFindExecute fills it for the focused product and the
 * chosen dates, and remembers that product for the export. UpdateActions ties the node actions to
 * the focused node and the user's rights.
 */
#include "stock/store/frmStore.h"

#include <algorithm>

#include <QAction>
#include <QApplication>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QPushButton>
#include <QSplitter>
#include <QStyle>
#include <QTabWidget>
#include <QTimeEdit>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "core/widgets/vykDateEdits.h"
#include "core/modUser.h"
#include "core/vykDbModel.h"
#include "core/vykPlatform.h"
#include "core/vykResources.h"
#include "core/widgets/FormStorage.h"
#include "core/widgets/frmProgress.h"
#include "core/widgets/frmWizard.h"
#include "core/widgets/vykUtilsWidgets.h"
#include "devices/frmVideoGrab.h"
#include "shell/frmMainVyk.h"
#include "shell/vykWeightClasses.h"
#include "stock/store/StockWidgets.h"
#include "stock/store/frmAddOrEditStock.h"
#include "stock/store/frmStockManualOp.h"
#include "stock/store/frmStockProcess.h"
#include "stock/store/frmStoreProduct.h"
#include "stock/store/frmStoreReport.h"
#include "stock/store/modStore.h"
#include "stock/store/vykStore.h"

QPointer<TFormStore> FormStore;

namespace {

// Own type numbers let ItemOf and OperOf check a node before casting it. The empty placeholder
// children are plain QTreeWidgetItem objects with another type, so they are never taken for nodes
// with an item.
constexpr int StoreNodeType = QTreeWidgetItem::UserType + 1;
constexpr int OperNodeType = QTreeWidgetItem::UserType + 2;

// A tree node that owns its item.
class TStoreNode : public QTreeWidgetItem
{
public:
    explicit TStoreNode(std::unique_ptr<TStoreItem> item) : QTreeWidgetItem(StoreNodeType), Item(std::move(item)) {}
    std::unique_ptr<TStoreItem> Item;
};

// The same ownership for the operation list: clearing the list frees the items, so a pointer got
// from OperOf must not be used after a reload.
class TOperNode : public QTreeWidgetItem
{
public:
    explicit TOperNode(std::unique_ptr<TOperItem> item) : QTreeWidgetItem(OperNodeType), Item(std::move(item)) {}
    std::unique_ptr<TOperItem> Item;
};

// An index without a case, such as the siNone of the month nodes, gives an empty icon.
QIcon nodeIcon(int index)
{
    QStyle *s = QApplication::style();
    switch (index) {
    case siRoot: return s->standardIcon(QStyle::SP_DriveHDIcon);
    case siOper1: return s->standardIcon(QStyle::SP_ArrowDown);
    case siProduct: return s->standardIcon(QStyle::SP_FileIcon);
    case siOper2: return s->standardIcon(QStyle::SP_ArrowRight);
    case siStore: return s->standardIcon(QStyle::SP_DirIcon);
    case siSummary: return s->standardIcon(QStyle::SP_FileDialogListView);
    case siYear: return s->standardIcon(QStyle::SP_FileDialogInfoView);
    default: return QIcon();
    }
}

// Unlike nodeIcon, the default here is a real icon: whatever is neither siOper1 nor siOper2 gets
// the upward arrow.
QIcon operIcon(int index)
{
    QStyle *s = QApplication::style();
    switch (index) {
    case siOper1: return s->standardIcon(QStyle::SP_ArrowDown);
    case siOper2: return s->standardIcon(QStyle::SP_ArrowRight);
    default: return s->standardIcon(QStyle::SP_ArrowUp);
    }
}

// Both trees share this column order. paintNode fills columns 1 to 3 with stock out, stock in and
// total, so the headers and its array of values must change together.
QTreeWidget *storeTree(QWidget *parent, const char *name, const QString &first)
{
    auto *t = new QTreeWidget(parent);
    t->setObjectName(QString::fromLatin1(name));
    t->setColumnCount(4);
    t->setHeaderLabels({first, QStringLiteral("Stan (wydania)"), QStringLiteral("Stan (przyjęcia)"),
                        QStringLiteral("Stan ogółem")});
    t->setSelectionMode(QAbstractItemView::ExtendedSelection);
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->setAllColumnsShowFocus(true);
    t->setColumnWidth(0, 180);
    for (int c = 1; c < 4; ++c) {
        t->setColumnWidth(c, 85);
        t->headerItem()->setTextAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
    }
    // The names take what the three amounts leave in the pane: "Stan ogółem" and its
    // figures always stand inside it.
    t->header()->setStretchLastSection(false);
    t->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    return t;
}

// Trimming drops the joining space when one of the two names is empty.
QString userName(const TUser &u)
{
    return (u.FirstName + QLatin1Char(' ') + u.LastName).trimmed();
}

} // namespace

// Returns null for no node and for a placeholder, so callers can pass the current item unchecked.
// The item belongs to the node: the pointer dies with it, at the latest when RefreshTrees clears
// the trees.
TStoreItem *TFormStore::ItemOf(QTreeWidgetItem *Node)
{
    return Node && Node->type() == StoreNodeType ? static_cast<TStoreNode *>(Node)->Item.get() : nullptr;
}

// Null when nothing is selected in the operation list; the operation handlers rely on that test.
TOperItem *TFormStore::OperOf(QTreeWidgetItem *Node)
{
    return Node && Node->type() == OperNodeType ? static_cast<TOperNode *>(Node)->Item.get() : nullptr;
}

// Builds the window but reads no stock: the trees stay empty until WMAfterShow runs. The order
// matters in places: actions come before the menu, toolbar and buttons that use them, and the
// rights are read before the closing UpdateActions.
TFormStore::TFormStore(QWidget *Owner, TWeightOpt *Options) : QDialog(Owner), m_options(Options)
{
    FormStore = this;
    setObjectName(QStringLiteral("FormStore"));
    setWindowTitle(QStringLiteral("Magazyn"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(Qt::Window | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
    resize(1200, 640);
    // Called before anything needs the store module. Later code still tests ModuleStore, and
    // without it the window opens with no rows.
    EnsureModuleStore(Options);

    auto action = [this](const QString &text, QKeySequence key = {}, const QString &name = {}) {
        auto *a = new QAction(text, this);
        a->setObjectName(name);
        if (!key.isEmpty()) {
            a->setShortcut(key);
            a->setShortcutContext(Qt::WindowShortcut);
        }
        // Most of these actions sit in a popup menu; adding them to the window as well makes their
        // shortcuts work while the menu is closed.
        addAction(a);
        return a;
    };
    QStyle *s = style();
    AkcClose = action(QStringLiteral("Zamknij"), Qt::Key_Escape, QStringLiteral("AkcClose"));
    AkcClose->setIcon(s->standardIcon(QStyle::SP_DialogCloseButton));
    AkcStock = action(QStringLiteral("Magazyn"), {}, QStringLiteral("AkcStock"));
    AkcStock->setIcon(s->standardIcon(QStyle::SP_DirIcon));
    AkcStoreMoveUp = action(QStringLiteral("W górę"), {}, QStringLiteral("AkcStoreMoveUp"));
    AkcStoreMoveUp->setIcon(s->standardIcon(QStyle::SP_ArrowUp));
    AkcStoreMoveDown = action(QStringLiteral("W dół"), {}, QStringLiteral("AkcStoreMoveDown"));
    AkcStoreMoveDown->setIcon(s->standardIcon(QStyle::SP_ArrowDown));
    AkcStockManualOp = action(QStringLiteral("Operacje magazynowe"), {}, QStringLiteral("AkcStockManualOp"));
    AkcStockManualOp->setIcon(s->standardIcon(QStyle::SP_FileDialogNewFolder));
    AkcStockProcess = action(QStringLiteral("Procesy magazynowe"), {}, QStringLiteral("AkcStockProcess"));
    AkcStockCounting = action(QStringLiteral("Przelicz stany"), {}, QStringLiteral("AkcStockCounting"));
    AkcStockCounting->setIcon(s->standardIcon(QStyle::SP_BrowserReload));
    AkcStoreReport = action(QStringLiteral("Raport"), {}, QStringLiteral("AkcStoreReport"));
    AkcStoreReport->setIcon(s->standardIcon(QStyle::SP_FileDialogContentsView));
    AkcFind = action(QStringLiteral("Szukaj (Ctrl+F)"), QKeySequence(QStringLiteral("Ctrl+F")),
                     QStringLiteral("AkcFind"));
    AkcStockOpExport = action(QStringLiteral("Eksport"), {}, QStringLiteral("AkcStockOpExport"));
    AkcPrintOper = action(QStringLiteral("Drukuj"), {}, QStringLiteral("AkcPrintOper"));
    AkcStockEditOper = action(QStringLiteral("Procesy magazynowe - edycja"), {}, QStringLiteral("AkcStockEditOper"));
    actProductWithoutSum = action(QStringLiteral("Pokaż elementy ze stanem \"0\""), {},
                                  QStringLiteral("actProductWithoutSum"));
    actProductWithoutSum->setToolTip(actProductWithoutSum->text());
    actProductWithoutSum->setCheckable(true);
    AkcRefreshStocks = action(QStringLiteral("Odśwież dane"), QKeySequence(QStringLiteral("Ctrl+R")),
                              QStringLiteral("AkcRefreshStocks"));
    AkcAddStock = action(QStringLiteral("Dodaj magazyn"), QKeySequence(QStringLiteral("Ctrl+N")),
                         QStringLiteral("AkcAddStock"));
    AkcEditStockName = action(QStringLiteral("Zmień nazwę"), QKeySequence(QStringLiteral("Ctrl+E")),
                              QStringLiteral("AkcEditStockName"));
    const QString addProducts = FormatText(strtxtAkcStoreAddProd, {StockProductsName(Options)});
    AkcAddProducts = action(addProducts, QKeySequence(QStringLiteral("Ctrl+T")), QStringLiteral("AkcAddProducts"));
    AkcAddProducts->setToolTip(addProducts);
    AkcDelStockOp = action(QStringLiteral("Usuń operację"), {}, QStringLiteral("AkcDelStockOp"));
    AkcDelStock = action(QStringLiteral("Usuń magazyn"), QKeySequence(QStringLiteral("Ctrl+D")),
                         QStringLiteral("AkcDelStock"));
    AkcStockExport = action(QStringLiteral("Eksport"), {}, QStringLiteral("AkcStockExport"));

    PopMnStock = new QMenu(this);
    PopMnStock->setObjectName(QStringLiteral("PopMnStock"));
    PopMnStock->addActions({actProductWithoutSum, AkcRefreshStocks, AkcStockCounting});
    PopMnStock->addSeparator();
    PopMnStock->addActions({AkcAddStock, AkcEditStockName, AkcAddProducts, AkcStockManualOp, AkcStockProcess});
    PopMnStock->addSeparator();
    PopMnStock->addActions({AkcDelStockOp, AkcDelStock});
    PopMnStock->addSeparator();
    PopMnStock->addActions({AkcStoreReport, AkcStockExport});

    ToolBar = new QToolBar(this);
    ToolBar->setObjectName(QStringLiteral("ToolBar"));
    ToolBar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    // Menu and toolbar share the same QAction objects, so enabling or disabling one shows in both
    // places.
    ToolBar->addActions({AkcClose, AkcStock, AkcStoreMoveUp, AkcStoreMoveDown, AkcStockManualOp, AkcStockProcess,
                         AkcStockCounting, AkcStoreReport});

    lblRefreshDate = new QLabel(QStringLiteral("Data przeliczenia stanów magazynowych: ---"), this);
    lblRefreshDate->setObjectName(QStringLiteral("lblRefreshDate"));
    pcStoreTree = new QTabWidget(this);
    pcStoreTree->setObjectName(QStringLiteral("pcStoreTree"));
    TreeView = storeTree(this, "TreeView", QStringLiteral("Magazyn/ Produkt"));
    vstTreeMonths = storeTree(this, "vstTreeMonths", QStringLiteral("Miesiąc/ Produkt"));
    pcStoreTree->addTab(TreeView, QStringLiteral("Magazyny / Produkty"));
    pcStoreTree->addTab(vstTreeMonths, QStringLiteral("Miesiące / Produkty"));

    // The filter starts as the whole of today, from midnight to the last millisecond of the day.
    DT_From = NewDateEdit(QDate::currentDate(), this);
    DT_From->setObjectName(QStringLiteral("DT_From"));
    DTH_From = new QTimeEdit(QTime(0, 0), this);
    DTH_From->setObjectName(QStringLiteral("DTH_From"));
    DT_To = NewDateEdit(QDate::currentDate(), this);
    DT_To->setObjectName(QStringLiteral("DT_To"));
    DTH_To = new QTimeEdit(QTime(23, 59, 59, 999), this);
    DTH_To->setObjectName(QStringLiteral("DTH_To"));
    for (QDateEdit *d : {DT_From, DT_To})
        {
        d->setCalendarPopup(true);
        d->setDisplayFormat(FormatSettings().ShortDateFormat);
    }
    for (QTimeEdit *t : {DTH_From, DTH_To})
        t->setDisplayFormat(QStringLiteral("HH:mm:ss"));
    auto button = [this](QAction *a, const char *name) {
        auto *b = new QPushButton(a->text(), this);
        b->setObjectName(QString::fromLatin1(name));
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, a, &QAction::trigger);
        // A push button does not follow an action by itself, so its enabled state is copied on
        // each change. Only changes are passed on: the button has to exist before the action is
        // first disabled, which happens further down in this constructor.
        connect(a, &QAction::changed, b, [a, b] { b->setEnabled(a->isEnabled()); });
        return b;
    };
    PnlOperList = new QLabel(strtxtOperList, this);
    PnlOperList->setObjectName(QStringLiteral("PnlOperList"));
    PnlOperList->setAutoFillBackground(true);
    PnlOperList->setBackgroundRole(QPalette::Dark);
    PnlOperList->setForegroundRole(QPalette::BrightText);
    PnlOperList->setMinimumHeight(24);
    TreeViewOper = new QTreeWidget(this);
    TreeViewOper->setObjectName(QStringLiteral("TreeViewOper"));
    TreeViewOper->setRootIsDecorated(false);
    TreeViewOper->setAllColumnsShowFocus(true);
    // LoadOperations writes its cells by these column numbers. Columns 3 to 6 are the net mass and
    // the three stock amounts, hence the right alignment of just those.
    TreeViewOper->setHeaderLabels({QStringLiteral("Data operacji"), QStringLiteral("Typ operacji"),
                                   QStringLiteral("Nr ważenia"), QStringLiteral("Netto"), QStringLiteral("Stan (wydania)"),
                                   QStringLiteral("Stan (przyjęcia)"), QStringLiteral("Stan ogółem"),
                                   QStringLiteral("Użytkownik"), QStringLiteral("Nr rej."),
                                   QStringLiteral("Stanowisko wagowe"), QStringLiteral("Notatka"),
                                   QStringLiteral("Rodzaj")});
    TreeViewOper->setColumnWidth(0, 150);
    TreeViewOper->setColumnWidth(1, 170);
    for (int c = 3; c < 7; ++c)
        TreeViewOper->headerItem()->setTextAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
    // With this policy a right click offers the actions added to the list itself, here the editing
    // of a process.
    TreeViewOper->setContextMenuPolicy(Qt::ActionsContextMenu);
    TreeViewOper->addAction(AkcStockEditOper);

    auto *filter = new QHBoxLayout;
    filter->addWidget(new QLabel(QStringLiteral("Data od"), this));
    filter->addWidget(DT_From);
    filter->addWidget(DTH_From);
    filter->addSpacing(12);
    filter->addWidget(new QLabel(QStringLiteral("Data do"), this));
    filter->addWidget(DT_To);
    filter->addWidget(DTH_To);
    filter->addStretch(1);
    // The buttons on a row of their own: the window fits a 1280 pixels wide screen.
    auto *filterButtons = new QHBoxLayout;
    filterButtons->addWidget(button(AkcFind, "BtnFind"));
    filterButtons->addWidget(button(AkcStockOpExport, "BtnOpExport"));
    filterButtons->addWidget(button(AkcPrintOper, "BtnPrintOper"));
    filterButtons->addStretch(1);

    auto *left = new QWidget(this);
    left->setMinimumWidth(460);
    auto *leftLay = new QVBoxLayout(left);
    leftLay->setContentsMargins(0, 0, 0, 0);
    leftLay->addWidget(lblRefreshDate);
    leftLay->addWidget(pcStoreTree, 1);
    auto *right = new QWidget(this);
    auto *rightLay = new QVBoxLayout(right);
    rightLay->setContentsMargins(0, 0, 0, 0);
    rightLay->addLayout(filter);
    rightLay->addLayout(filterButtons);
    rightLay->addWidget(PnlOperList);
    rightLay->addWidget(TreeViewOper, 1);
    auto *split = new QSplitter(this);
    split->addWidget(left);
    split->addWidget(right);
    split->setStretchFactor(0, 2);
    split->setStretchFactor(1, 3);
    split->setSizes({500, 700});
    auto *main = new QVBoxLayout(this);
    main->addWidget(ToolBar);
    main->addWidget(split, 1);

    connect(AkcClose, &QAction::triggered, this, &QDialog::close);
    connect(AkcStock, &QAction::triggered, this, [this] { PopMnStock->popup(QCursor::pos()); });
    connect(AkcStoreMoveUp, &QAction::triggered, this, [this] { AkcStoreMoveExecute(-1); });
    connect(AkcStoreMoveDown, &QAction::triggered, this, [this] { AkcStoreMoveExecute(1); });
    connect(AkcStockManualOp, &QAction::triggered, this, &TFormStore::AkcStockManualOpExecute);
    connect(AkcStockCounting, &QAction::triggered, this, &TFormStore::AkcStockCountingExecute);
    connect(AkcStoreReport, &QAction::triggered, this, &TFormStore::AkcStoreReportExecute);
    connect(AkcFind, &QAction::triggered, this, &TFormStore::AkcFindExecute);
    connect(AkcStockOpExport, &QAction::triggered, this, &TFormStore::AkcStockOpExportExecute);
    connect(AkcPrintOper, &QAction::triggered, this, &TFormStore::AkcPrintOperExecute);
    connect(AkcStockEditOper, &QAction::triggered, this, &TFormStore::AkcStockEditOperExecute);
    // The check mark has already changed when triggered arrives. The rebuild throws away the
    // loaded products, so the next expansion reads them with the new setting.
    connect(actProductWithoutSum, &QAction::triggered, this, [this] { RefreshTrees(true, true); });
    connect(AkcRefreshStocks, &QAction::triggered, this, [this] { RefreshTrees(true, true); });
    connect(AkcAddStock, &QAction::triggered, this, &TFormStore::AkcAddStockExecute);
    connect(AkcEditStockName, &QAction::triggered, this, &TFormStore::AkcEditStockNameExecute);
    connect(AkcAddProducts, &QAction::triggered, this, &TFormStore::AkcAddProductsExecute);
    connect(AkcDelStockOp, &QAction::triggered, this, &TFormStore::AkcDelStockOpExecute);
    connect(AkcDelStock, &QAction::triggered, this, &TFormStore::AkcDelStockExecute);
    connect(AkcStockExport, &QAction::triggered, this, &TFormStore::AkcStockExportExecute);
    for (QTreeWidget *t : {TreeView, vstTreeMonths}) {
        // Expanding a node is what loads its children, in both trees.
        connect(t, &QTreeWidget::itemExpanded, this, &TFormStore::LoadNodeChildren);
        connect(t, &QTreeWidget::currentItemChanged, this, &TFormStore::UpdateActions);
    }
    connect(vstTreeMonths, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem *n) { SetMonthFilter(ItemOf(n)); });
    connect(pcStoreTree, &QTabWidget::currentChanged, this, &TFormStore::UpdateActions);
    // Printing depends on the row selected in the operation list, not on the tree, so it is
    // handled here and not in UpdateActions.
    connect(TreeViewOper, &QTreeWidget::currentItemChanged, this, [this] {
        AkcPrintOper->setEnabled(OperOf(TreeViewOper->currentItem()) != nullptr);
    });
    AkcPrintOper->setEnabled(false);

    // Fires once, a second after WMAfterShow starts it, and only when the options have an active
    // camera.
    TimerCheckVideo = new QTimer(this);
    TimerCheckVideo->setObjectName(QStringLiteral("TimerCheckVideo"));
    TimerCheckVideo->setSingleShot(true);
    TimerCheckVideo->setInterval(1000);
    connect(TimerCheckVideo, &QTimer::timeout, this, [] {
        // The modal stock window would hide the camera window: it is shown over it.
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *main = qobject_cast<TFormMainVyk *>(w)) {
                if (main->CameraWindow())
                    main->AkcShowCameraExecute();
                break;
            }
    });

    // New processes are made elsewhere; the window only edits stored ones.
    AkcStockProcess->setEnabled(false);
    AkcStockProcess->setVisible(false);

    // Read once and kept for the life of the window. UpdateActions uses them to enable actions,
    // and the handlers that change stores or operations test them again before acting.
    CanAdd = StockUserHasRight(1, m_options);
    CanEdit = StockUserHasRight(2, m_options);
    CanDelete = StockUserHasRight(3, m_options);

    m_storage = new TFormStorage(this);
    m_storage->Placement = TPlacementKind::SizeAndLocation;
    m_storage->AppStoragePath = QStringLiteral("FormStore\\");
    m_storage->SetWindowFileName(QStringLiteral("FormStore.ini"));
    UpdateActions();
}

TFormStore::~TFormStore()
{
    // The nodes go while the window is still whole. Clearing a tree can change its current item,
    // and the connected UpdateActions then works on members that must still exist.
    TreeView->clear();
    vstTreeMonths->clear();
    TreeViewOper->clear();
    if (FormStore == this)
        FormStore = nullptr;
}

// A window can get several show events, for example after being minimized; m_shown lets only the
// first start the loading. The zero timer puts WMAfterShow off until control is back in the event
// loop, so a long recount or a question does not run inside the show event.
void TFormStore::showEvent(QShowEvent *Event)
{
    QDialog::showEvent(Event);
    if (!m_shown) {
        m_shown = true;
        QTimer::singleShot(0, this, &TFormStore::WMAfterShow);
    }
}

// Gives the trees their first content in one of three ways. With automatic states on, stock is
// recounted without asking. Otherwise the user sees the date of the last recount and decides: yes
// recounts, no only reads the stored amounts.
void TFormStore::WMAfterShow()
{
    if (m_options && m_options->CameraActive && m_options->CamAmount > 0)
        TimerCheckVideo->start();
    if (m_options && m_options->IsStoreAutoStates) {
        AkcStockCountingExecute();
        return;
    }
    ShowCountingDate();
    const QDateTime last = ModuleStore ? ModuleStore->CountingDate() : QDateTime();
    const QString when = last.isValid() ? FormatDateTimeRegional(last) : QStringLiteral("---");
    if (AskYesNo(FormatText(strtxtStore_001, {when}) + QStringLiteral("\n\r") +
                 strtxtStore_002))
        AkcStockCountingExecute();
    else
        RefreshTrees(true, false);
}

// Index 1 is the months page because the constructor adds it second; changing the order of the
// tabs means changing this test.
QTreeWidget *TFormStore::ActiveTree() const
{
    return pcStoreTree->currentIndex() == 1 ? vstTreeMonths : TreeView;
}

QTreeWidgetItem *TFormStore::FocusedNode() const
{
    return ActiveTree()->currentItem();
}

QDateTime TFormStore::fromMoment() const { return QDateTime(DT_From->date(), DTH_From->time()); }
QDateTime TFormStore::toMoment() const { return QDateTime(DT_To->date(), DTH_To->time()); }

// ---------------------------------------------------------------------------
// The trees

QTreeWidgetItem *TFormStore::addNode(QTreeWidget *Tree, QTreeWidgetItem *Parent, std::unique_ptr<TStoreItem> Item,
                                     bool Placeholder)
{
    // The node takes over the item, and the tree or the parent takes over the node. A null Parent
    // makes a top-level node.
    auto *node = new TStoreNode(std::move(Item));
    if (Parent)
        Parent->addChild(node);
    else
        Tree->addTopLevelItem(node);
    // An empty child gives the node its expander without reading anything from the database.
    // LoadNodeChildren removes it when the node is first opened.
    if (Placeholder)
        node->addChild(new QTreeWidgetItem);
    paintNode(Tree, node);
    return node;
}

// Draws a node purely from its item, so it must be called again whenever the item changes, as
// after a rename or once a year has its totals.
void TFormStore::paintNode(QTreeWidget *Tree, QTreeWidgetItem *Node)
{
    const TStoreItem *it = ItemOf(Node);
    if (!it)
        return;
    Node->setText(0, it->Caption);
    Node->setIcon(0, nodeIcon(it->ImageIndex));
    // In the months tree every item shows amounts. In the store tree an item needs a real store id
    // or the summary's -1; one with store id 0 gets empty cells.
    const bool amounts = Tree == vstTreeMonths || (it->Kind != snkYear && (it->StoreId > 0 || it->StoreId == -1));
    const TDecimal values[3] = {it->StockOut, it->StockIn, it->StockTotal};
    for (int c = 1; c < 4; ++c) {
        Node->setText(c, amounts ? StockMassText(m_options, -1, values[c - 1]) : QString());
        Node->setTextAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
    }
    // Only the total turns red, and only strictly below zero: -5 is red, 0 is not.
    if (amounts && it->StockTotal < TDecimal())
        Node->setForeground(3, QBrush(Qt::red));
    if (it->IsSummary()) {
        QFont f = Node->font(0);
        f.setUnderline(true);
        for (int c = 0; c < 4; ++c)
            Node->setFont(c, f);
    }
}

void TFormStore::ShowCountingDate()
{
    const QDateTime d = ModuleStore ? ModuleStore->CountingDate() : QDateTime();
    // Never recounted: said so, not left as a caption without its value.
    lblRefreshDate->setText(strtxtStoreCountDate +
                            (d.isValid() ? FormatDateTimeRegional(d) : QStringLiteral("jeszcze nie przeliczono")));
}

// Adds one node per store row under Parent. Year and Month 0 are what the store tree passes; the
// months tree passes its year and month, which are copied into each row so that the products
// loaded later cover the same period.
void TFormStore::loadStoreRows(QTreeWidget *Tree, QTreeWidgetItem *Parent, int Year, int Month, bool AlwaysExpandable)
{
    std::vector<TStoreRec> rows;
    if (ModuleStore)
        ModuleStore->LoadStoreRows(Year, Month, rows);
    for (TStoreRec &r : rows) {
        r.Kind = snkStore;
        r.Year = Year;
        r.Month = Month;
        // Either id being -1 marks the summary row, which gets a fixed caption and its own icon in
        // place of a store's.
        if (r.ProductId == -1 || r.StoreId == -1) {
            r.Caption = strtxtStoreSummary;
            r.ImageIndex = siSummary;
        } else {
            r.ImageIndex = siStore;
        }
        auto item = TStoreItem::CreateStore(r);
        // A row known as the summary only by its product id may carry another store id. It is set
        // to -1 here because paintNode and LoadNodeChildren recognise the summary by that value.
        if (r.ProductId == -1 || r.StoreId == -1)
            item->StoreId = -1;
        // A store gets an expander if any of its three amounts is not zero: 100 in and 100 out
        // with a total of 0 can still be opened. Under a month AlwaysExpandable is true and the
        // amounts do not matter.
        const bool any = !item->StockTotal.IsZero() || !item->StockIn.IsZero() || !item->StockOut.IsZero();
        addNode(Tree, Parent, std::move(item), AlwaysExpandable || any);
    }
}

// Rebuilds both trees from scratch. Expanded branches close, the root becomes current, and earlier
// node and item pointers are invalid afterwards, so a caller that needs an id must copy it first.
// WithProgress is false when the caller already shows a progress window.
void TFormStore::RefreshTrees(bool WithProgress, bool WithCountingDate)
{
    if (WithCountingDate)
        ShowCountingDate();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // A guarded pointer: if the progress window has deleted itself in the meantime, the test
    // before CloseProgress sees null.
    QPointer<TFormProgress> progress;
    if (WithProgress) {
        progress = new TFormProgress(this, QString());
        progress->show();
    }
    TreeView->clear();
    TStoreRec root;
    root.ImageIndex = siRoot;
    QTreeWidgetItem *rootNode = addNode(TreeView, nullptr, TStoreItem::CreateRoot(root), false);
    loadStoreRows(TreeView, rootNode, 0, 0, false);
    FillMonthsTree();
    rootNode->setExpanded(true);
    TreeView->setCurrentItem(rootNode);
    if (progress)
        progress->CloseProgress();
    QApplication::restoreOverrideCursor();
    UpdateActions();
}

// Reads years and their months at once and leaves the stores of each month to LoadNodeChildren.
// With no module, or if the years cannot be read, the tree stays empty.
void TFormStore::FillMonthsTree()
{
    vstTreeMonths->clear();
    std::vector<int> years;
    if (!ModuleStore || !ModuleStore->LoadYears(years))
        return;
    QTreeWidgetItem *last = nullptr;
    const QLocale polish(QLocale::Polish);
    for (int year : years) {
        // The year node goes in first because the months need a parent; its amounts are still
        // unset and follow after the month loop.
        QTreeWidgetItem *yearNode = addNode(vstTreeMonths, nullptr, TStoreItem::CreateYear(year), false);
        TStoreItem *y = ItemOf(yearNode);
        std::vector<TStoreMonthRow> months;
        ModuleStore->LoadMonths(0, 0, year, months);
        TDecimal in, out, all;
        for (const TStoreMonthRow &m : months) {
            auto item = std::make_unique<TStoreItem>();
            item->Kind = snkMonth;
            item->ImageIndex = siNone;
            item->Caption = polish.standaloneMonthName(m.Month, QLocale::LongFormat);
            item->Month = m.Month;
            item->Year = year;
            item->StockTotal = item->StockTotalCorr = m.All;
            item->StockIn = item->StockInCorr = m.In;
            item->StockOut = item->StockOutCorr = m.Out;
            // A month with all three amounts at zero gets no placeholder and therefore cannot be
            // opened.
            const bool any = !m.All.IsZero() || !m.In.IsZero() || !m.Out.IsZero();
            addNode(vstTreeMonths, yearNode, std::move(item), any);
            in = in + m.In;
            out = out + m.Out;
            all = all + m.All;
        }
        // The year shows the sums of its months: 100 in for January and 50 in for February give
        // 150. addNode painted the node before these sums were known, so it has to be painted
        // again.
        y->StockIn = y->StockInCorr = in;
        y->StockOut = y->StockOutCorr = out;
        y->StockTotal = y->StockTotalCorr = all;
        paintNode(vstTreeMonths, yearNode);
        auto whole = std::make_unique<TStoreItem>();
        whole->Kind = snkMonth;
        whole->ImageIndex = siNone;
        whole->Caption = strtxtAllYear;
        // Month 0 stands for the whole year. Opening this node asks for stores with the year and
        // month 0, and SetMonthFilter ignores the products below it because 0 is not a calendar
        // month.
        whole->Month = 0;
        whole->Year = year;
        whole->StockIn = whole->StockInCorr = in;
        whole->StockOut = whole->StockOutCorr = out;
        whole->StockTotal = whole->StockTotalCorr = all;
        addNode(vstTreeMonths, yearNode, std::move(whole), true);
        // Ends as the last year in the order LoadYears returned them; that one is opened below.
        last = yearNode;
    }
    if (last)
        last->setExpanded(true);
}

// Reads the products of one store node. ModuleStore and the node's item are used without tests:
// LoadNodeChildren has already checked both.
void TFormStore::loadProducts(QTreeWidget *Tree, QTreeWidgetItem *StoreNode)
{
    const TStoreItem *store = ItemOf(StoreNode);
    const bool months = Tree == vstTreeMonths;
    // The months tree lists its products with zero amounts too; the store tree does so only while
    // the menu option is checked.
    const bool withZero = months ? true : actProductWithoutSum->isChecked();
    std::vector<TStoreRec> rows;
    ModuleStore->LoadProductRows(store->StoreId, withZero, store->Year, store->Month, 0, rows);
    for (TStoreRec &r : rows) {
        r.Kind = snkProduct;
        r.ImageIndex = siProduct;
        // The store and the period are copied from the parent node. Later steps look at the
        // product alone: the operation list needs its store, and SetMonthFilter its year and
        // month.
        r.StoreId = store->StoreId;
        r.StoreName = store->StoreName;
        r.Year = store->Year;
        r.Month = store->Month;
        QTreeWidgetItem *node = addNode(Tree, StoreNode, TStoreItem::CreateFromRecWithParent(r), false);
        // Such a row heads a group. Its members come from a second query that passes this id in
        // place of 0, and they are hung under the product straight away, one level deep, with no
        // placeholder.
        if (r.ParentWasteId > 0) {
            std::vector<TStoreRec> subs;
            ModuleStore->LoadProductRows(store->StoreId, actProductWithoutSum->isChecked(), store->Year, store->Month,
                                         r.ParentWasteId, subs);
            for (TStoreRec &sub : subs) {
                sub.Kind = snkProduct;
                sub.ImageIndex = siProduct;
                sub.StoreId = store->StoreId;
                sub.StoreName = store->StoreName;
                sub.Year = store->Year;
                sub.Month = store->Month;
                addNode(Tree, node, TStoreItem::CreateFromRecWithParent(sub), false);
            }
        }
    }
}

// Loads children on the first expansion. A month opens into stores and a store into products:
// March 2024 calls loadStoreRows with 2024 and 3, and a store opened below it calls loadProducts
// with the same period from its own item. Other nodes, such as the root and the years, already
// have their children and return early.
void TFormStore::LoadNodeChildren(QTreeWidgetItem *Node)
{
    TStoreItem *item = ItemOf(Node);
    if (!item || item->Loaded || !ModuleStore)
        return;
    QTreeWidget *tree = Node->treeWidget();
    const bool storeNode = item->Kind == snkStore && (item->StoreId > 0 || item->StoreId == -1);
    const bool monthNode = tree == vstTreeMonths && item->Kind == snkMonth;
    if (!storeNode && !monthNode)
        return;
    // Set before reading, so another expansion of the same node returns at once. It is not cleared
    // again; fresh rows come from the new nodes RefreshTrees makes.
    item->Loaded = true;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QPointer<TFormProgress> progress = new TFormProgress(this, QString());
    progress->show();
    // The placeholder goes; the real children come.
    qDeleteAll(Node->takeChildren());
    if (monthNode)
        loadStoreRows(tree, Node, item->Year, item->Month, true);
    else if (tree == TreeView || item->Year > 0)
        loadProducts(tree, Node);
    if (progress)
        progress->CloseProgress();
    QApplication::restoreOverrideCursor();
}

// Sets the date filter to the month of a clicked product; the operations are not read until the
// user asks for them. Years, months, stores and products of a whole year leave the filter as it
// was.
void TFormStore::SetMonthFilter(const TStoreItem *Item)
{
    if (!Item || Item->Kind != snkProduct || Item->Month < 1 || Item->Month > 12 || Item->Year <= 0)
        return;
    const QDate first(Item->Year, Item->Month, 1);
    // Midnight of the first belongs to the month.
    DT_From->setDate(first);
    DTH_From->setTime(QTime(0, 0));
    // The last day is found by going one month on and one day back: for February 2024 that is 1
    // March less a day, 29 February, so month lengths and leap years need no table.
    DT_To->setDate(first.addMonths(1).addDays(-1));
    DTH_To->setTime(QTime(23, 59, 59, 999));
}

// ---------------------------------------------------------------------------
// Enabling

void TFormStore::UpdateActions()
{
    // Adding a store depends on the right alone. The actions bound to a node are all switched off
    // first and then switched on for what is focused, so the early return below leaves them off.
    AkcAddStock->setEnabled(CanAdd);
    QTreeWidget *tree = ActiveTree();
    const TStoreItem *it = ItemOf(FocusedNode());
    QList<QAction *> nodeActions = {AkcEditStockName, AkcAddProducts, AkcDelStock,      AkcFind,
                                    AkcStockOpExport, AkcStoreMoveUp, AkcStoreMoveDown, AkcStockEditOper};
    for (QAction *a : nodeActions)
        a->setEnabled(false);
    if (!it || tree->topLevelItemCount() == 0)
        return;
    // Stores can be changed only on the first page. Finding and exporting operations work for a
    // listable product on both pages.
    const bool mainPage = tree == TreeView;
    if (it->IsStore()) {
        AkcDelStock->setEnabled(mainPage && CanDelete);
        AkcEditStockName->setEnabled(mainPage && CanEdit);
        AkcStoreMoveUp->setEnabled(mainPage);
        AkcStoreMoveDown->setEnabled(mainPage);
        AkcAddProducts->setEnabled(mainPage && (CanAdd || CanEdit));
    } else if (it->IsListableProduct()) {
        AkcAddProducts->setEnabled(mainPage && (CanAdd || CanEdit));
        AkcFind->setEnabled(true);
        AkcStockOpExport->setEnabled(true);
        AkcStockEditOper->setEnabled(CanEdit);
    }
}

// ---------------------------------------------------------------------------
// Store actions

void TFormStore::AkcAddStockExecute()
{
    if (ActiveTree() != TreeView)
        return;
    if (!CanAdd) {
        ShowWarning(strtxtAccessError01, QApplication::applicationName());
        return;
    }
    // The global pointer is set while such a window is open, so a second one is not started.
    if (FormAddOrEditStock)
        return;
    TFormAddOrEditStock *d = TFormAddOrEditStock::CreateAdd(this);
    // The dialog must outlive exec() here, as its result id and name are read afterwards; that is
    // why it is deleted by hand below.
    d->setAttribute(Qt::WA_DeleteOnClose, false);
    const bool ok = d->exec() == QDialog::Accepted;
    const int id = d->ResultId;
    const QString name = d->ResultName;
    delete d;
    // The new store's products can be chosen at once, using the id and name saved from the dialog.
    // The trees are reread below in either case.
    if (ok && AskYesNo(strtxtAddStorOk)) {
        auto *p = new TFormStoreProduct(this, name, id, m_options);
        p->exec();
    }
    RefreshTrees(true, true);
}

void TFormStore::AkcEditStockNameExecute()
{
    if (ActiveTree() != TreeView)
        return;
    if (!CanEdit) {
        ShowWarning(strtxtAccessError01, QApplication::applicationName());
        return;
    }
    QTreeWidgetItem *node = FocusedNode();
    TStoreItem *it = ItemOf(node);
    if (!it || !it->IsStore() || FormAddOrEditStock)
        return;
    // Only this node is painted again, from its item. The trees are not rebuilt, so opened
    // branches stay open.
    if (TFormAddOrEditStock::CreateRename(this, it)->exec() == QDialog::Accepted)
        paintNode(TreeView, node);
}

void TFormStore::AkcAddProductsExecute()
{
    if (ActiveTree() != TreeView)
        return;
    if (!CanAdd && !CanEdit) {
        ShowWarning(strtxtAccessError01, QApplication::applicationName());
        return;
    }
    const TStoreItem *it = ItemOf(FocusedNode());
    // A store and a product in it both carry a positive store id, so either may be focused. The
    // root and the summary are turned away here.
    if (!it || it->StoreId <= 0 || FormStoreProduct)
        return;
    auto *p = new TFormStoreProduct(this, it->StoreName, it->StoreId, m_options);
    if (p->exec() == QDialog::Accepted) {
        // The rebuild moves the focus to the root, so the operations listed for the former product
        // are cleared as well.
        TreeViewOper->clear();
        RefreshTrees(true, true);
    }
}

void TFormStore::DeleteStore(TStoreItem *Item)
{
    if (ModuleStore && Item)
        ModuleStore->DeleteStore(Item->StoreId);
}

void TFormStore::AkcDelStockExecute()
{
    if (ActiveTree() != TreeView)
        return;
    if (!CanDelete) {
        ShowWarning(strtxtAccessError01, QApplication::applicationName());
        return;
    }
    TStoreItem *it = ItemOf(FocusedNode());
    if (!it || !it->IsStore())
        return;
    const QString caption = it->Caption;
    if (!AskYesNoError(FormatText(strtxtDelStore, {caption})))
        return;
    // Deleting a store is confirmed twice; the second question also names the current user.
    if (!AskYesNoError(FormatText(strtxtDelStoreOneAgain, {userName(CurrentUserOrDefault()), caption})))
        return;
    DeleteStore(it);
    // The item is freed by this call, so nothing may use it afterwards.
    RefreshTrees(true, true);
}

// Moves the focused store by Shift places, -1 for up and 1 for down. If ModuleStore refuses the
// move, the trees and the focus stay as they are.
void TFormStore::AkcStoreMoveExecute(int Shift)
{
    const TStoreItem *it = ItemOf(FocusedNode());
    if (ActiveTree() != TreeView || !it || !it->IsStore() || !ModuleStore)
        return;
    // The id is copied because RefreshTrees frees the item, and it is needed afterwards to find
    // the store again among the root's direct children.
    const int id = it->StoreId;
    if (!ModuleStore->MoveStore(id, Shift))
        return;
    RefreshTrees(true, true);
    // The moved store stays focused.
    QTreeWidgetItem *root = TreeView->topLevelItem(0);
    for (int i = 0; root && i < root->childCount(); ++i)
        if (const TStoreItem *s = ItemOf(root->child(i)); s && s->StoreId == id)
            TreeView->setCurrentItem(root->child(i));
}

// ---------------------------------------------------------------------------
// Operations

void TFormStore::AkcFindExecute()
{
    // The list and its caption are reset before any check, so a refused search does not leave the
    // operations of an earlier product on screen.
    TreeViewOper->clear();
    PnlOperList->setText(strtxtOperList);
    const TStoreItem *it = ItemOf(FocusedNode());
    if (!it || it->StoreId <= 0)
        return;
    // Checked here as well as in UpdateActions, since this method is also called directly after an
    // operation is deleted or a process is edited.
    if (it->Kind != snkProduct || it->ParentWasteId != 0) {
        ShowInfo(strtxtOperationsOnlyforPr, QApplication::applicationName());
        return;
    }
    PnlOperList->setText(FormatText(strtxtOperListPr, {it->Caption, it->StoreName}));
    // Kept for the export, which uses this id and not the node focused at that time.
    m_listedStoreProduct = it->StoreProductId;
    LoadOperations(m_listedStoreProduct, fromMoment(), toMoment());
}

// Appends rows and does not clear the list; the caller does that first. Each record becomes an
// item owned by its row, so printing, deleting and editing can take the ids from the selected row.
void TFormStore::LoadOperations(int StoreProductId, const QDateTime &From, const QDateTime &To)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    std::vector<TOperRec> rows;
    if (ModuleStore)
        ModuleStore->LoadOperations(StoreProductId, From, To, rows);
    for (const TOperRec &r : rows) {
        auto *node = new TOperNode(TOperItem::CreateFromRec(r));
        const TOperItem &o = *node->Item;
        node->setText(0, FormatDateTimeRegional(o.OperDate));
        node->setIcon(0, operIcon(o.ImageIndex));
        node->setText(1, o.TypeText);
        // A number is shown only for an operation that comes from a weighing, with the manual mark
        // joined to it.
        node->setText(2, o.WeighingId > 0 ? o.WeighingNo + o.ManualMark : QString());
        const TDecimal amounts[4] = {o.Net, o.StockOut, o.StockIn, o.StockTotal};
        for (int c = 3; c < 7; ++c) {
            node->setText(c, StockMassText(m_options, -1, amounts[c - 3]));
            node->setTextAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
        }
        node->setText(7, o.UserName);
        node->setText(8, o.PlateNo);
        node->setText(9, o.ScaleName);
        node->setText(10, o.Note);
        // The weighing id is tested first. With weighing 0 and process 7 the row is called a
        // process; with both 0 it is a plain store operation.
        node->setText(11, o.WeighingId > 0 ? strtxtStoreWgt : (o.ProcessId <= 0 ? strtxtStoreOper : strtxtStoreProcess));
        TreeViewOper->addTopLevelItem(node);
    }
    QApplication::restoreOverrideCursor();
}

void TFormStore::AkcPrintOperExecute()
{
    const TOperItem *o = OperOf(TreeViewOper->currentItem());
    if (!o || o->OperationId <= 0 || !ModuleStore)
        return;
    if (!ModuleStore->PrintOperation(o->OperationId, 0, true))
        ShowWarning(ModuleStore->LastError, QApplication::applicationName());
}

namespace {

// Shows the rows of an open query to the export wizard through a temporary model. Fields and
// labels pair up by position, so both lists must keep the same length and order. The query stays
// with ModuleStore, and a null or empty one ends in a warning.
void runExport(QWidget *owner, TDbQuery *data, const QStringList &fields, const QStringList &labels)
{
    if (!data || data->RecordCount() == 0) {
        ShowWarning(strtxtNoDataToExport, QApplication::applicationName());
        return;
    }
    TDbGridModel model;
    model.SetDataSet(data);
    model.SetColumns(fields, labels);
    ExecuteExportWizard(owner, &model);
}

} // namespace

// Exports the operations of the product last listed, for the dates standing in the filter now. The
// columns follow the list on screen without its last one, the kind of operation.
void TFormStore::AkcStockOpExportExecute()
{
    if (!ModuleStore)
        return;
    runExport(this, ModuleStore->OpenOperationExport(m_listedStoreProduct, fromMoment(), toMoment()),
              {QStringLiteral("DATA_OPERACJI"), QStringLiteral("TYP_WAZENIA_OPIS"), QStringLiteral("NR_WAZENIA"),
               QStringLiteral("NETTO"), QStringLiteral("STAN_WYDANIE_NETTO"), QStringLiteral("STAN_PRZYJECIE_NETTO"),
               QStringLiteral("STAN_MAG_NETTO"), QStringLiteral("USER_NAME"), QStringLiteral("NR_REJ"),
               QStringLiteral("NAZWA_WAGI"), QStringLiteral("NOTATKA")},
              {QStringLiteral("Data operacji"), QStringLiteral("Typ operacji"), QStringLiteral("Nr ważenia"),
               QStringLiteral("Netto"), QStringLiteral("Stan (wydania)"), QStringLiteral("Stan (przyjęcia)"),
               QStringLiteral("Stan ogółem"), QStringLiteral("Użytkownik"), QStringLiteral("Nr rejestracyjny"),
               QStringLiteral("Stanowisko wagowe"), QStringLiteral("Notatka")});
    // Closed only after the wizard is done, because the wizard reads its rows from the open query.
    ModuleStore->CloseExports();
}

// Takes the stock as a whole: neither the focused node nor the date filter plays a part.
void TFormStore::AkcStockExportExecute()
{
    if (!ModuleStore)
        return;
    runExport(this, ModuleStore->OpenStockExport(),
              {QStringLiteral("NAZWA"), QStringLiteral("STAN_WYDANIE_NETTO"), QStringLiteral("STAN_PRZYJECIE_NETTO"),
               QStringLiteral("STAN_MAG_NETTO")},
              {QStringLiteral("Magazyn/Produkt"), QStringLiteral("Stan wydania"), QStringLiteral("Stan przyjęcia"),
               QStringLiteral("Stan ogółem")});
    ModuleStore->CloseExports();
}

void TFormStore::AkcDelStockOpExecute()
{
    if (!CanDelete) {
        ShowWarning(strtxtStoreAccessError1, QApplication::applicationName());
        return;
    }
    const TOperItem *o = OperOf(TreeViewOper->currentItem());
    if (!o) {
        ShowWarning(strtxtStoreValid1, QApplication::applicationName());
        return;
    }
    // An operation of a process is not deleted alone, because it is one part of a set of records;
    // the user is told so and the deletion stops here.
    if (o->IsOfProcess()) {
        ShowWarning(strtxtStockProcessDelInEdit, QApplication::applicationName());
        return;
    }
    if (!AskYesNo(strtxtStoreDelOperQuestion1))
        return;
    if (ModuleStore && ModuleStore->DeleteOperation(o->OperationId))
        AkcFindExecute();
    else
        ShowWarning(strtxtStoreDelError1, QApplication::applicationName());
}

void TFormStore::AkcStockEditOperExecute()
{
    const TOperItem *o = OperOf(TreeViewOper->currentItem());
    // Only a stored operation that belongs to a process and to no weighing can be opened, and only
    // while no other process window exists.
    if (!o || o->OperationId <= 0 || o->WeighingId > 0 || o->ProcessId <= 0 || !ModuleStore || FormStockProcess)
        return;
    // Both sides live on the stack and the window works on them through pointers. That holds
    // because exec() does not return before the window is finished.
    TStoreProcess result, source;
    if (!ModuleStore->LoadProcess(o->OperationId, result, source) || source.Lines.empty())
        return;
    // Mind the order: LoadProcess takes the result first and the source second, while the window
    // takes the source first.
    auto *w = new TFormStockProcess(this, &source, &result, m_options);
    if (w->exec() == QDialog::Accepted)
        AkcFindExecute();
}

void TFormStore::AkcStockManualOpExecute()
{
    const TStoreItem *it = ItemOf(FocusedNode());
    if (!it || FormStockManualOp)
        return;
    const bool product = it->Kind == snkProduct;
    // A focused product and its store are filled in beforehand; from a store only the store is
    // passed on. std::max turns the summary's -1 into 0, so no negative store id reaches the
    // window.
    auto *d = new TFormStockManualOp(this, TDecimal(), product ? it->ProductName : QString(), 0, 0,
                                     product ? it->ProductId : 0, 0, std::max(it->StoreId, 0), m_options);
    d->exec();
    // Asked whatever way the window was closed. With automatic states the amounts are recounted,
    // otherwise the stored ones are just read again.
    if (AskYesNo(strtxtRefreshStockQ)) {
        if (m_options && m_options->IsStoreAutoStates)
            AkcStockCountingExecute();
        else
            RefreshTrees(true, true);
    }
}

// Recounts the stock and, on success, rebuilds the trees with the new date. One progress window
// covers both steps, which is why RefreshTrees is told not to open its own.
void TFormStore::AkcStockCountingExecute()
{
    if (!ModuleStore)
        return;
    QPointer<TFormProgress> progress = new TFormProgress(this, QString());
    progress->show();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool ok = ModuleStore->RecalculateStock(0, 0, m_options ? m_options->StoreAutoStateIndex : 0);
    // Restored before the refresh, which sets and restores a wait cursor of its own; the calls
    // must stay paired.
    QApplication::restoreOverrideCursor();
    if (ok)
        RefreshTrees(false, true);
    if (progress)
        progress->CloseProgress();
    // Reported last, when the progress window has been closed and no longer stands beside the
    // message.
    if (!ok)
        ShowWarning(FormatText(strtxtStockCountFailed, {ModuleStore->LastError}), QApplication::applicationName());
}

void TFormStore::AkcStoreReportExecute()
{
    // An open report is brought to the front instead of a second one being made. A new report
    // takes over the current choice about elements with zero stock.
    if (FormStoreReport) {
        FormStoreReport->raise();
        return;
    }
    auto *r = new TFormStoreReport(this, actProductWithoutSum->isChecked());
    r->exec();
}
