/*
 * Maintains the waste code catalogue and the list of codes used in weighing. The right side shows
 * the catalogue twice, as a flat list and as a tree; the left side shows the codes already taken
 * over. Database rows become TWasteItem values stored in the nodes, and an item's level decides
 * which actions accept it. Actions run stored procedures and then refresh the lists, while the
 * sub-waste window also updates its tree node directly. A reload deletes and rebuilds the nodes,
 * so no node pointer may be kept across one.
 */
#include "waste/frmWasteList.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "core/vykConst.h"
#include "core/vykDbFields.h"
#include "core/vykDbUtils.h"
#include "core/vykResources.h"
#include "core/vykUtils.h"
#include "core/widgets/frmProgress.h"
#include "core/widgets/vykUtilsWidgets.h"

QPointer<TFormWasteList> FormWasteList;
// Non-null while a sub-waste window exists; the add and edit actions test it to keep to one window
// at a time.
QPointer<TFormAddSubWaste> FormAddSubWaste;

namespace {

// In GridList and TreeList this role holds a TWasteItem, but in TreeProduct a plain integer id.
// ItemOf therefore suits only the two catalogue views.
const int kItemRole = Qt::UserRole + 1;
// ItemOfRow reads each of these columns by name, so a change here needs the same change there.
const QString kColumns = QStringLiteral("id, id_parent, kod, nazwa, niebezpieczny, kolejnosc, zuzyty_sprzet");
// The categories of used electrical equipment share the table but are not waste codes.
const QString kWasteCodesOnly = QStringLiteral(" where coalesce(zuzyty_sprzet, 0) = 0");

QString AppTitle() { return QApplication::applicationName(); }

// Level is not a column: it is worked out last, from the parent, equipment flag and code already
// read.
TWasteItem ItemOfRow(const TDbDataSet &q)
{
    TWasteItem i;
    i.Id = vykdb::Int(q.FieldByName(QStringLiteral("ID")));
    i.IdParent = vykdb::Int(q.FieldByName(QStringLiteral("ID_PARENT")));
    i.Order = vykdb::Int(q.FieldByName(QStringLiteral("KOLEJNOSC")));
    i.Code = q.FieldByName(QStringLiteral("KOD")).AsString();
    i.Name = q.FieldByName(QStringLiteral("NAZWA")).AsString();
    i.Hazardous = vykdb::Int(q.FieldByName(QStringLiteral("NIEBEZPIECZNY")));
    i.UsedEquipment = vykdb::Int(q.FieldByName(QStringLiteral("ZUZYTY_SPRZET"))) > 0;
    i.Level = WasteItemLevel(i.IdParent, i.UsedEquipment, i.Code);
    return i;
}

// The colour tests run in order and the last match wins. A level 3 item with Hazardous 1 gets an
// underlined code that turns dark green and then red, while its name stays black, and italic if
// asked for. Levels 0 and 1 are bold.
void Paint(QTreeWidgetItem *n, const TWasteItem &i, bool italic)
{
    for (int c = 0; c < 3; ++c) {
        QFont f = n->font(c);
        f.setBold(i.Level < 2);
        f.setItalic(italic && i.Level == 3 && c != 0);
        f.setUnderline(c == 0 && i.Level == 3);
        n->setFont(c, f);
        QColor colour = i.Level == 1 ? QColor(Qt::blue) : QColor(Qt::black);
        if (c == 0 && i.Level == 3)
            colour = QColor(Qt::darkGreen);
        if (c == 0 && i.Hazardous >= 1)
            colour = QColor(Qt::red);
        n->setForeground(c, colour);
    }
    n->setTextAlignment(2, Qt::AlignCenter);
}

// The labels are set first because section 1 must exist before its resize mode can be set. That
// column takes the spare width, so stretching of the last one is switched off.
QTreeWidget *Tree(QWidget *parent, const char *name, const QStringList &columns, bool multi)
{
    auto *t = new QTreeWidget(parent);
    t->setObjectName(QLatin1String(name));
    t->setHeaderLabels(columns);
    t->setSelectionMode(multi ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->header()->setSectionResizeMode(1, QHeaderView::Stretch);
    t->header()->setStretchLastSection(false);
    return t;
}

} // namespace

// Derives the depth from the code's length, spaces included: "17 01" has 5 characters and gives 1,
// "17 01 01" has 8 and gives 2, "17 01 01 A" has 10 and gives 3. Other lengths fall to 3 above ten
// characters and to 2 otherwise, so "17 01 01*" with 9 is still level 2. A zero parent wins over
// everything, and used equipment is level 2 whatever its code.
int WasteItemLevel(int IdParent, bool UsedEquipment, const QString &Code)
{
    if (IdParent == 0)
        return 0;
    if (UsedEquipment)
        return 2;
    switch (Code.size()) {
    case 5: return 1;
    case 8: return 2;
    case 10: return 3;
    default: return Code.size() > 10 ? 3 : 2;
    }
}

TFormWasteList::TFormWasteList(QWidget *Owner, TWeightOpt *Options) : QDialog(Owner), m_options(Options)
{
    FormWasteList = this;
    setObjectName(QStringLiteral("FormWasteList"));
    setWindowTitle(QStringLiteral("Klasyfikacja odpadów"));
    setMinimumSize(700, 500);
    resize(1100, 700);
    auto *root = new QVBoxLayout(this);
    // The texts are narrow literals with Polish letters, hence fromUtf8 for the conversion.
    for (const char *t : {"Aby używać kodów odpadów w procesie ważenia - zaznacz lewym przyciskiem myszy wybrane odpady w oknie ",
                          "po prawej stronie i przenieś je do listy po stronie lewej"}) {
        auto *l = new QLabel(QString::fromUtf8(t), this);
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
        root->addWidget(l);
    }
    auto mk = [this](const char *name, const QString &text, const QString &hint) {
        auto *a = new QAction(text, this);
        a->setObjectName(QLatin1String(name));
        a->setToolTip(hint);
        return a;
    };
    AkcClose = mk("AkcClose", QStringLiteral("Zamknij"), QString());
    AkcClose->setShortcut(Qt::Key_Escape);
    // The shortcut works only once the action belongs to a widget, and no button or toolbar holds
    // this one. Escape then ends the dialog through accept, where QDialog alone would reject.
    addAction(AkcClose);
    AkcMove = mk("AkcMove", QStringLiteral("<<"),
                 QStringLiteral("Przenieś zaznaczone odpady na listę odpadów wykorzystywanych w czasie ważenia"));
    AkcDel = mk("AkcDel", QStringLiteral(">>"), QStringLiteral("Usuń odpad z listy wykorzystywanej podczas procesu ważenia"));
    AkcProductRefresh = mk("AkcProductRefresh", QStringLiteral("Odśwież listę"), QString());
    AkcWasteAdd = mk("AkcWasteAdd", QStringLiteral("Dodaj"), QStringLiteral("Dodaj odpad"));
    AkcWasteEdit = mk("AkcWasteEdit", QStringLiteral("Edytuj"), QStringLiteral("Edytuj odpad"));
    AkcWasteDel = mk("AkcWasteDel", QStringLiteral("Usuń"), QStringLiteral("Usuń odpad"));
    AkcReload = mk("AkcReload", QStringLiteral("Odśwież"), QStringLiteral("Odśwież listę"));

    auto *body = new QHBoxLayout;
    auto *left = new QVBoxLayout;
    left->addWidget(new QLabel(QStringLiteral("  Lista odpadów wykorzystywanych w procesie ważenia"), this));
    TreeProduct = Tree(this, "TreeProduct", {QStringLiteral("Kod odpadu"), QStringLiteral("Nazwa")}, true);
    TreeProduct->setRootIsDecorated(false);
    left->addWidget(TreeProduct, 1);
    auto *refresh = new QPushButton(AkcProductRefresh->text(), this);
    // Buttons trigger the actions instead of calling the slots, so a button and its action share
    // one path.
    connect(refresh, &QPushButton::clicked, AkcProductRefresh, &QAction::trigger);
    left->addWidget(refresh);
    body->addLayout(left, 1);
    auto *centre = new QVBoxLayout;
    centre->addStretch();
    for (QAction *a : {AkcMove, AkcDel}) {
        auto *b = new QPushButton(a->text(), this);
        b->setObjectName(QStringLiteral("Btn") + a->objectName());
        b->setToolTip(a->toolTip());
        connect(b, &QPushButton::clicked, a, &QAction::trigger);
        centre->addWidget(b);
    }
    centre->addStretch();
    body->addLayout(centre);
    auto *right = new QVBoxLayout;
    right->addWidget(new QLabel(QStringLiteral("  Klasyfikacja odpadów"), this));
    TabSet = new QTabBar(this);
    TabSet->setObjectName(QStringLiteral("TabSet"));
    TabSet->addTab(QStringLiteral("Widok listy"));
    TabSet->addTab(QStringLiteral("Widok drzewa"));
    right->addWidget(TabSet);
    ToolBar = new QToolBar(this);
    ToolBar->addActions({AkcWasteAdd, AkcWasteEdit, AkcReload});
    ToolBar->addSeparator();
    ToolBar->addAction(AkcWasteDel);
    right->addWidget(ToolBar);
    const QStringList cols{QStringLiteral("Kod odpadu"), QStringLiteral("Nazwa"), QStringLiteral("Niebezpieczny")};
    GridList = Tree(this, "GridList", cols, true);
    GridList->setRootIsDecorated(false);
    TreeList = Tree(this, "TreeList", cols, true);
    right->addWidget(GridList, 1);
    right->addWidget(TreeList, 1);
    body->addLayout(right, 1);
    root->addLayout(body, 1);

    auto *bottom = new QHBoxLayout;
    chbWasteCodeWithStar = new QCheckBox(QStringLiteral("Kody odpadów niebezpiecznych z '*'"), this);
    chbWasteCodeWithStar->setObjectName(QStringLiteral("chbWasteCodeWithStar"));
    chbWasteCodeWithStar->setChecked(true);
    bottom->addWidget(chbWasteCodeWithStar);
    bottom->addStretch();
    auto *close = new QPushButton(QStringLiteral("Zamknij"), this);
    close->setObjectName(QStringLiteral("BtnClose"));
    connect(close, &QPushButton::clicked, AkcClose, &QAction::trigger);
    bottom->addWidget(close);
    root->addLayout(bottom);

    connect(AkcClose, &QAction::triggered, this, &QDialog::accept);
    connect(AkcMove, &QAction::triggered, this, &TFormWasteList::AkcMoveExecute);
    connect(AkcDel, &QAction::triggered, this, &TFormWasteList::AkcDelExecute);
    connect(AkcProductRefresh, &QAction::triggered, this, &TFormWasteList::AkcProductRefreshExecute);
    connect(AkcWasteAdd, &QAction::triggered, this, &TFormWasteList::AkcWasteAddExecute);
    connect(AkcWasteEdit, &QAction::triggered, this, &TFormWasteList::AkcWasteEditExecute);
    connect(AkcWasteDel, &QAction::triggered, this, &TFormWasteList::AkcWasteDelExecute);
    connect(AkcReload, &QAction::triggered, this, &TFormWasteList::AkcReloadExecute);
    connect(TabSet, &QTabBar::currentChanged, this, &TFormWasteList::TabSetChange);
    connect(GridList, &QTreeWidget::itemDoubleClicked, this, &TFormWasteList::AkcMoveExecute);
    connect(TreeList, &QTreeWidget::itemDoubleClicked, this, &TFormWasteList::AkcMoveExecute);
    connect(TreeProduct, &QTreeWidget::itemDoubleClicked, this, &TFormWasteList::AkcDelExecute);
    TabSet->setCurrentIndex(0);
    // Called directly because tab 0 is already current, so setCurrentIndex(0) emits no signal and
    // both views would stay visible.
    TabSetChange(0);
}

// m_options is null in a window made this way, so code that reads it has to allow for that. The
// window is returned unshown.
TFormWasteList *TFormWasteList::CreateForProduct(QWidget *Owner) { return new TFormWasteList(Owner, nullptr); }

TFormWasteList::~TFormWasteList()
{
    if (FormWasteList == this)
        FormWasteList = nullptr;
}

void TFormWasteList::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    // Showing a hidden window again brings another show event; the flag limits the automatic load
    // to the first.
    if (m_shown)
        return;
    m_shown = true;
    // Queued, so the load starts from the event loop after this handler returns, not in the middle
    // of showing the window.
    QMetaObject::invokeMethod(this, &TFormWasteList::AkcReloadExecute, Qt::QueuedConnection);
}

// The toolbar appears only with the tree, because add, edit and delete act on the current item of
// TreeList.
void TFormWasteList::TabSetChange(int Index)
{
    const bool tree = Index == 1;
    GridList->setVisible(!tree);
    TreeList->setVisible(tree);
    ToolBar->setVisible(tree);
}

// A null node gives a default item, which lets callers fetch the item first and test the node
// afterwards.
TWasteItem TFormWasteList::ItemOf(const QTreeWidgetItem *Node)
{
    return Node ? Node->data(0, kItemRole).value<TWasteItem>() : TWasteItem();
}

// A null Parent makes a top-level row. The whole item is stored with the node, so later actions
// need no query to learn its id, level or code.
QTreeWidgetItem *TFormWasteList::addNode(QTreeWidget *Tree, QTreeWidgetItem *Parent, const TWasteItem &Item)
{
    auto *n = Parent ? new QTreeWidgetItem(Parent) : new QTreeWidgetItem(Tree);
    n->setText(0, Item.Code);
    n->setText(1, Item.Name);
    n->setText(2, Item.Hazardous >= 1 ? strYES_PARAM : QString());
    n->setData(0, kItemRole, QVariant::fromValue(Item));
    Paint(n, Item, Tree == GridList);
    return n;
}

void TFormWasteList::AkcProductRefreshExecute()
{
    // Cleared before the query, so a failed read does not leave outdated rows on show.
    TreeProduct->clear();
    TDbTransaction t;
    InitTransaction(&t);
    TDbQuery q;
    RunDbOperation(&t, false, [&] {
        PrepareQuery(&q, &t, QStringLiteral("select ID, KOD, WARTOSC, id_odpadu from PR_TAB1_SZUKAJ_ODPAD(:TEKST)"));
        q.ParamByName(QStringLiteral("TEKST")).SetAsString(QString());
        for (q.Open(); !q.Eof(); q.Next()) {
            auto *n = new QTreeWidgetItem(TreeProduct);
            n->setText(0, q.FieldByName(QStringLiteral("KOD")).AsString());
            n->setText(1, q.FieldByName(QStringLiteral("WARTOSC")).AsString());
            // The id alone is stored; AkcDelExecute reads it back with toInt.
            n->setData(0, kItemRole, vykdb::Int(q.FieldByName(QStringLiteral("ID"))));
        }
        q.Close();
        return true;
    });
}

// Adds the whole subtree below Node, one query per node, and stops where a query returns no rows.
// The parent links must therefore not form a loop.
void TFormWasteList::fillChildren(QTreeWidgetItem *Node)
{
    TDbTransaction t;
    InitTransaction(&t);
    TDbQuery q;
    // The rows are collected and the query closed before the recursion, so this level has no open
    // cursor while deeper levels run their own queries.
    std::vector<TWasteItem> children;
    RunDbOperation(&t, false, [&] {
        PrepareQuery(&q, &t, QStringLiteral("SELECT ") + kColumns + QStringLiteral(" FROM PR_ODPAD_POBIERZ_TREE(:PARENT)") + kWasteCodesOnly);
        q.ParamByName(QStringLiteral("PARENT")).SetAsInteger(ItemOf(Node).Id);
        for (q.Open(); !q.Eof(); q.Next())
            children.push_back(ItemOfRow(q));
        q.Close();
        return true;
    });
    for (const TWasteItem &c : children)
        fillChildren(addNode(TreeList, Node, c));
}

void TFormWasteList::AkcReloadExecute()
{
    // Override cursors stack, so this call needs the restore at the end; an early return in
    // between would leave the wait cursor on.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The catalogue is long: the shared progress window counts the rows of each list.
    QPointer<TFormProgress> progress = OpenProgressWindow(this, QString());
    // An empty list leaves the maximum alone, and the QPointer test covers a progress window that
    // is absent or already gone.
    auto setMax = [&](size_t Count) {
        if (progress && Count > 0)
            progress->SetMax(int(Count));
    };
    auto setPosition = [&](size_t At) {
        if (progress)
            progress->SetPosition(int(At));
    };
    AkcProductRefreshExecute();
    GridList->setUpdatesEnabled(false);
    GridList->clear();
    TDbTransaction t;
    InitTransaction(&t);
    TDbQuery q;
    // Reading all the rows before building nodes gives the progress window its total in advance.
    std::vector<TWasteItem> rows;
    RunDbOperation(&t, false, [&] {
        PrepareQuery(&q, &t, QStringLiteral("select ") + kColumns + QStringLiteral(" from PR_ODPAD_POBIERZ_LISTE") + kWasteCodesOnly);
        for (q.Open(); !q.Eof(); q.Next())
            rows.push_back(ItemOfRow(q));
        q.Close();
        return true;
    });
    setMax(rows.size());
    for (size_t n = 0; n < rows.size(); ++n) {
        addNode(GridList, nullptr, rows[n]);
        // The position moves only on every 200th row to keep the cost down: 450 rows report 0, 200
        // and 400.
        if (n % 200 == 0)
            setPosition(n);
    }
    GridList->setUpdatesEnabled(true);
    TreeList->setUpdatesEnabled(false);
    TreeList->clear();
    std::vector<TWasteItem> roots;
    RunDbOperation(&t, false, [&] {
        PrepareQuery(&q, &t, QStringLiteral("select ") + kColumns + QStringLiteral(" from PR_ODPAD_POBIERZ_TREE(:PARENT)") + kWasteCodesOnly);
        q.ParamByName(QStringLiteral("PARENT")).SetAsInteger(0);
        for (q.Open(); !q.Eof(); q.Next()) {
            TWasteItem i = ItemOfRow(q);
            // Rows returned for parent 0 are the roots, so level 0 is forced. Otherwise a
            // two-character code with a non-zero id_parent would come out as level 2.
            i.Level = 0;
            roots.push_back(i);
        }
        q.Close();
        return true;
    });
    setMax(roots.size());
    setPosition(0);
    for (size_t n = 0; n < roots.size(); ++n) {
        fillChildren(addNode(TreeList, nullptr, roots[n]));
        setPosition(n + 1);
        // Lets the progress window repaint during the long build. User input is held back, so a
        // click cannot start a second reload or delete nodes that are still being filled.
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    TreeList->setUpdatesEnabled(true);
    if (progress)
        CloseProgressWindow();
    QApplication::restoreOverrideCursor();
}

void TFormWasteList::AkcMoveExecute()
{
    // Tab 1 is the tree; the selection comes from the visible view only, so rows still selected in
    // the hidden one are not moved.
    QTreeWidget *view = TabSet->currentIndex() == 1 ? TreeList : GridList;
    const QList<QTreeWidgetItem *> selected = view->selectedItems();
    // Reset before the early return, so the count never carries over from an earlier call.
    LastMoved = 0;
    if (selected.isEmpty())
        return;
    TDbTransaction t;
    InitTransaction(&t);
    TDbStoredProc p;
    const bool ok = RunDbOperation(&t, false, [&] {
        PrepareStoredProc(&p, &t, QStringLiteral("PR_ODPAD_DODAJ_DO_PRODUKTOW"));
        for (QTreeWidgetItem *n : selected) {
            const TWasteItem i = ItemOf(n);
            // Roots and level 1 groups are skipped but still deselected. Selecting one group and
            // three codes runs the procedure three times and leaves LastMoved at 3.
            if (i.Level == 2 || i.Level == 3) {
                p.ParamByName(QStringLiteral("ID_ODPADU")).SetAsInteger(i.Id);
                p.ParamByName(QStringLiteral("EXTRA_KOD")).SetAsInteger(chbWasteCodeWithStar->isChecked() ? 1 : 0);
                p.ExecProc();
                ++LastMoved;
            }
            n->setSelected(false);
        }
        return true;
    });
    // Rows are counted as they are processed, so a failure part way would leave a count for an
    // operation that did not succeed.
    if (!ok)
        LastMoved = 0;
    if (LastMoved > 0)
        AkcProductRefreshExecute();
}

void TFormWasteList::AkcDelExecute()
{
    const QList<QTreeWidgetItem *> selected = TreeProduct->selectedItems();
    // The empty selection is tested first, so the question appears only when there is something to
    // remove.
    if (selected.isEmpty() || !AskYesNo(strtxtDelOdpadFromProductQst))
        return;
    bool refused = false;
    TDbTransaction t;
    InitTransaction(&t);
    TDbStoredProc p;
    RunDbOperation(&t, false, [&] {
        PrepareStoredProc(&p, &t, QStringLiteral("PR_ODPAD_DEL_FROM_TAB1"));
        for (QTreeWidgetItem *n : selected) {
            p.ParamByName(QStringLiteral("ID_PRODUKT")).SetAsInteger(n->data(0, kItemRole).toInt());
            p.ExecProc();
            // A blocked row does not stop the loop: the others are still processed and one warning
            // follows at the end, however many were refused.
            if (vykdb::Int(p.ParamByName(QStringLiteral("BLOKADA"))) > 0)
                refused = true;
            n->setSelected(false);
        }
        return true;
    });
    // The refresh deletes the nodes that selected points to, so the list must not be used after
    // this call.
    AkcProductRefreshExecute();
    if (refused)
        ShowWarning(strtxtDelRefusalWaste, AppTitle());
}

void TFormWasteList::AkcWasteAddExecute()
{
    QTreeWidgetItem *node = TreeList->currentItem();
    const TWasteItem entry = ItemOf(node);
    // Only a level 2 code can take a sub-waste, since the new code is the parent's code plus a
    // letter.
    if (!node || entry.Level != 2) {
        ShowInfo(strtxtSelectWastOnly, AppTitle());
        return;
    }
    // Used equipment is also level 2 and would pass the test above, so it is turned away
    // separately.
    if (entry.UsedEquipment || FormAddSubWaste)
        return;
    TFormAddSubWaste w(this, node, TreeList, entry);
    w.exec();
    // Asked even after Cancel, as several entries may have been added before it. A reload deletes
    // node, so neither node nor the pointer held by w may be used afterwards.
    if (AskYesNo(strtxtWasteIfRefresh))
        AkcReloadExecute();
}

void TFormWasteList::AkcWasteEditExecute()
{
    QTreeWidgetItem *node = TreeList->currentItem();
    const TWasteItem entry = ItemOf(node);
    if (!node || entry.Level != 3) {
        ShowInfo(strtxtSelectWastOnlyEdit, AppTitle());
        return;
    }
    if (FormAddSubWaste)
        return;
    // The parent's code is passed as the fixed prefix, leaving only the letter to change: for "17
    // 01 01 A" the prefix is "17 01 01".
    TFormAddSubWaste w(this, node, TreeList, entry, ItemOf(node->parent()).Code);
    w.exec();
    if (AskYesNo(strtxtWasteIfRefresh))
        AkcReloadExecute();
}

namespace {

// PR_ODPAD_DODAJ_PODODPAD in a transaction of its own: the entry's id and order, or
// 0 / -1 (refused) with its order 0; an error counts as 0.
std::pair<int, int> StoreSubWaste(int Id, int Parent, const QString &Code, const QString &Name, bool Delete)
{
    TDbTransaction t;
    InitTransaction(&t);
    TDbStoredProc p;
    return RunDbOperation(&t, std::pair<int, int>{0, 0}, [&] {
        PrepareStoredProc(&p, &t, QStringLiteral("PR_ODPAD_DODAJ_PODODPAD"));
        // An Id of 0 stores a new entry under Parent; a non-zero Id addresses an existing one, to
        // change it or, with Delete, to remove it.
        p.ParamByName(QStringLiteral("ID_IN")).SetAsInteger(Id);
        p.ParamByName(QStringLiteral("ID_PARENT")).SetAsInteger(Parent);
        p.ParamByName(QStringLiteral("KOD")).SetAsString(Code);
        p.ParamByName(QStringLiteral("NAZWA")).SetAsString(Name);
        p.ParamByName(QStringLiteral("USUN")).SetAsInteger(Delete ? 1 : 0);
        p.ExecProc();
        return std::pair<int, int>{vykdb::Int(p.ParamByName(QStringLiteral("ID"))),
                                   vykdb::Int(p.ParamByName(QStringLiteral("KOLEJNOSC")))};
    });
}

// Another live entry has the code (a failed check counts as none).
bool CodeInUse(const QString &Code, int Id)
{
    TDbTransaction t;
    InitTransaction(&t);
    TDbStoredProc p;
    return RunDbOperation(&t, false, [&] {
        PrepareStoredProc(&p, &t, QStringLiteral("PR_ODPAD_CHECK_NEW"));
        p.ParamByName(QStringLiteral("KOD_ODPADU")).SetAsString(Code);
        // The entry being edited passes its own id so that keeping its letter is not reported as a
        // clash; a new entry passes 0.
        p.ParamByName(QStringLiteral("ID_IN")).SetAsInteger(Id);
        p.ExecProc();
        return vykdb::Int(p.ParamByName(QStringLiteral("ID"))) > 0;
    });
}

} // namespace

void TFormWasteList::AkcWasteDelExecute()
{
    QTreeWidgetItem *node = TreeList->currentItem();
    const TWasteItem entry = ItemOf(node);
    if (!node || entry.Level != 3) {
        ShowInfo(strtxtSelectWastOnlyDel, AppTitle());
        return;
    }
    if (!AskYesNo(FormatText(strtxtDelWasteQuestion, {entry.Code})))
        return;
    // Deletion goes by id, so code and name are left empty.
    const int id = StoreSubWaste(entry.Id, entry.IdParent, QString(), QString(), true).first;
    // Three outcomes: a positive id means deleted, -1 means refused, and anything else, including
    // 0 from a database error, gets the general message.
    if (id > 0)
        AkcReloadExecute();
    else if (id == -1)
        ShowWarning(strtxtWasteErrorDuringDel1, QStringLiteral(" "));
    else
        ShowWarning(strtxtWasteErrorDuringDel, AppTitle());
}

// ---- the sub-waste window ----------------------------------------------------

const QStringList &TFormAddSubWaste::Letters()
{
    // Built on first use and then shared. It has 23 single letters, without Q, V and X. One letter
    // after a space turns an 8-character code into 10 characters, the length WasteItemLevel reads
    // as level 3.
    static const QStringList letters = QStringLiteral("A B C D E F G H I J K L M N O P R S T U W Y Z").split(QLatin1Char(' '));
    return letters;
}

// For adding: Entry is the parent here, so its code becomes the prefix and its name the starting
// text for the new entry.
TFormAddSubWaste::TFormAddSubWaste(QWidget *Owner, QTreeWidgetItem *Node, QTreeWidget *Tree, const TWasteItem &Entry)
    : QDialog(Owner), m_node(Node), m_tree(Tree), m_entry(Entry), m_prefix(Entry.Code)
{
    build(false);
    setWindowTitle(strtxtAddWaste);
    EdtWasteName->setText(Entry.Name);
}

// For editing: Entry is the sub-waste itself, so the prefix has to come separately. m_entry thus
// means the parent in one mode and the edited entry in the other.
TFormAddSubWaste::TFormAddSubWaste(QWidget *Owner, QTreeWidgetItem *Node, QTreeWidget *Tree, const TWasteItem &Entry,
                                   const QString &ParentCode)
    : QDialog(Owner), m_node(Node), m_tree(Tree), m_entry(Entry), m_prefix(ParentCode)
{
    build(true);
    setWindowTitle(strtxtEditWaste);
    EdtWasteName->setText(Entry.Name);
    // The part after the last space is the letter: "17 01 01 C" gives "C", which is index 2. A
    // letter missing from the list leaves the first one selected.
    const int at = CmbBox->findText(Entry.Code.section(QLatin1Char(' '), -1));
    if (at >= 0)
        CmbBox->setCurrentIndex(at);
}

TFormAddSubWaste::~TFormAddSubWaste()
{
    if (FormAddSubWaste == this)
        FormAddSubWaste = nullptr;
}

// Needs m_prefix already set, and must run before the constructors fill EdtWasteName or select a
// letter.
void TFormAddSubWaste::build(bool Edit)
{
    FormAddSubWaste = this;
    setObjectName(QStringLiteral("FormAddSubWaste"));
    auto *f = new QFormLayout(this);
    LblGroupName = new QLabel(m_prefix, this);
    LblGroupName->setObjectName(QStringLiteral("LblGroupName"));
    f->addRow(QStringLiteral("Grupa odpadów"), LblGroupName);
    auto *code = new QHBoxLayout;
    LblWasteCodePrefix = new QLabel(m_prefix, this);
    LblWasteCodePrefix->setObjectName(QStringLiteral("LblWasteCodePrefix"));
    CmbBox = new QComboBox(this);
    CmbBox->setObjectName(QStringLiteral("CmbBox"));
    CmbBox->addItems(Letters());
    CmbBox->setCurrentIndex(0);
    code->addWidget(LblWasteCodePrefix);
    code->addWidget(CmbBox);
    code->addStretch();
    f->addRow(QStringLiteral("Kod odpadu"), code);
    EdtWasteName = new QLineEdit(this);
    EdtWasteName->setObjectName(QStringLiteral("EdtWasteName"));
    EdtWasteName->setMinimumWidth(360);
    f->addRow(QStringLiteral("Nazwa odpadu"), EdtWasteName);
    auto *buttons = new QDialogButtonBox(this);
    auto *ok = buttons->addButton(QStringLiteral("Ok"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("BtnOk"));
    auto *cancel = buttons->addButton(QStringLiteral("Anuluj"), QDialogButtonBox::RejectRole);
    // The mode is fixed here once, by the slot that Ok is connected to.
    connect(ok, &QPushButton::clicked, this, Edit ? &TFormAddSubWaste::AkcOkEditExecute : &TFormAddSubWaste::AkcOkAddExecute);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    f->addRow(buttons);
}

void TFormAddSubWaste::AkcOkAddExecute()
{
    const QString code = m_prefix + QLatin1Char(' ') + CmbBox->currentText();
    // With prefix "17 01 01" and letter B the code checked is "17 01 01 B". On a clash the window
    // stays open for another letter.
    if (CodeInUse(code, 0)) {
        ShowWarning(FormatText(strtxtWasteCodeExists, {code}), AppTitle());
        return;
    }
    const QString name = EdtWasteName->text().trimmed();
    const auto [id, order] = StoreSubWaste(0, m_entry.Id, code, name, false);
    // Both 0 for an error and -1 for a refusal end here, before the tree is touched.
    if (id <= 0) {
        ShowWarning(strtxtWasteErrorDuringAdd, QStringLiteral(" "));
        return;
    }
    // The item is put together by hand so the tree can show it without a reload. It takes the
    // parent's hazard value, and its level is 3 by construction.
    TWasteItem child;
    child.Id = id;
    child.IdParent = m_entry.Id;
    child.Order = order;
    child.Code = code;
    child.Name = name;
    child.Hazardous = m_entry.Hazardous;
    child.Level = 3;
    // m_node is the parent's node in TreeList, so the new row appears below it at once; the flat
    // list shows it only after a reload.
    if (m_node && FormWasteList) {
        auto *n = new QTreeWidgetItem(m_node);
        n->setText(0, code);
        n->setText(1, name);
        n->setData(0, kItemRole, QVariant::fromValue(child));
        Paint(n, child, false);
    }
    if (!AskYesNo(strtxtWasteIfAddNew)) {
        accept();
        return;
    }
    // For the next entry the letter moves on by one, from A to B for instance, and stays put on
    // the last. The name is left as typed.
    if (CmbBox->currentIndex() < CmbBox->count() - 1)
        CmbBox->setCurrentIndex(CmbBox->currentIndex() + 1);
}

void TFormAddSubWaste::AkcOkEditExecute()
{
    const QString code = m_prefix + QLatin1Char(' ') + CmbBox->currentText();
    // The entry's own id is excluded, so changing just the name passes the check.
    if (CodeInUse(code, m_entry.Id)) {
        ShowWarning(FormatText(strtxtWasteCodeExists, {code}), AppTitle());
        return;
    }
    const QString name = EdtWasteName->text().trimmed();
    if (StoreSubWaste(m_entry.Id, m_entry.IdParent, code, name, false).first <= 0) {
        ShowWarning(strtxtWasteErrorDuringAdd, QStringLiteral(" "));
        return;
    }
    // The copies change only after the store succeeded, so a failed edit leaves both m_entry and
    // the tree as they were.
    m_entry.Code = code;
    m_entry.Name = name;
    if (m_node) {
        m_node->setText(0, code);
        m_node->setText(1, name);
        // The stored item is replaced along with the texts, because later actions read the code
        // from it and not from the columns. Level and hazard stay the same, so the node needs no
        // repainting.
        m_node->setData(0, kItemRole, QVariant::fromValue(m_entry));
    }
    accept();
}
