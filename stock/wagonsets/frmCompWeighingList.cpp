/*
 * Pairs a list of weighings with the wagons of a chosen set purely by position: row n on the left
 * belongs to row n on the right. The constructor loads the weighings, then the sets and the wagons
 * of the selected set. Moving a wagon, deleting a weighing or choosing another set changes the
 * lists, and ShowWagons then works out the pairs, net masses and sums anew. OK stores the pairs
 * through AssignWeighingsToWagons and hands the set id and the remaining weighing ids back to the
 * caller.
 */
#include "stock/wagonsets/frmCompWeighingList.h"

#include <QAction>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <cmath>

#include "core/vykPlatform.h"
#include "core/vykResources.h"
#include "core/vykUtils.h"
#include "shell/vykWeightClasses.h"
#include "stock/wagonsets/WagonSetWidgets.h"
#include "stock/wagonsets/frmComposition.h"
#include "weighing/sidewin/SideCommon.h"

// Turns null by itself when the dialog is destroyed.
QPointer<TFormCompWeighingList> FormCompWeighingList;

namespace {

// Common look of both lists: flat, read-only, one whole row selected at a time. RightAligned sets
// just the header cells; the rows get their alignment when they are filled.
QTreeWidget *listView(QWidget *Parent, const char *Name, const QStringList &Columns, const QList<int> &RightAligned)
{
    auto *v = new QTreeWidget(Parent);
    v->setObjectName(QString::fromLatin1(Name));
    v->setRootIsDecorated(false);
    v->setAlternatingRowColors(true); // odd rows in the button face colour
    v->setHeaderLabels(Columns);
    v->setSelectionBehavior(QAbstractItemView::SelectRows);
    v->setSelectionMode(QAbstractItemView::SingleSelection);
    v->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The headers do not react to clicks, since the row order carries the pairing.
    v->header()->setSectionsClickable(false);
    v->setStyleSheet(QStringLiteral("QTreeView::item { border-bottom: 1px solid palette(mid); "
                                    "border-right: 1px solid palette(mid); }"));
    QPalette p = v->palette();
    // Alternating rows are drawn with AlternateBase, so the button colour is put there, in this
    // view's own palette.
    p.setColor(QPalette::AlternateBase, p.color(QPalette::Button));
    v->setPalette(p);
    for (int c : RightAligned)
        v->headerItem()->setTextAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
    return v;
}

} // namespace

// Result, WeighingIds and Wagons belong to the caller and must outlive the dialog; each may be
// null and is tested before use. Result and WeighingIds are written on OK, while Wagons is the
// working list itself and is refilled and reordered as the operator goes, also if the dialog is
// then cancelled.
TFormCompWeighingList::TFormCompWeighingList(QWidget *Owner, TWeightOpt *Options, TSimpleItem *Result,
                                             QList<int> *WeighingIds,
                                             std::vector<std::unique_ptr<TItemTrainWeighing>> *Wagons)
    : QDialog(Owner), m_options(Options), m_result(Result), m_ids(WeighingIds), m_wagons(Wagons)
{
    FormCompWeighingList = this;
    setObjectName(QStringLiteral("FormCompWeighingList"));
    setWindowTitle(QStringLiteral("WAŻENIA / SKŁAD WAGONU"));
    auto *main = new QVBoxLayout(this);
    auto *header = new QLabel(QStringLiteral("Przypisz ważenia do składu"), this);
    QFont f = header->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 3);
    header->setFont(f);
    main->addWidget(header);

    auto *lists = new QHBoxLayout;
    main->addLayout(lists, 1);
    auto *left = new QVBoxLayout;
    left->addWidget(new QLabel(QStringLiteral("Lista ważeń"), this));
    lvWeighing = listView(this, "lvWeighing", {QStringLiteral("Lp."), QStringLiteral("Nr ważenia"),
                                                QStringLiteral("Data ważenia"), QStringLiteral("Masa")},
                          {3});
    left->addWidget(lvWeighing, 1);
    lists->addLayout(left, 1);

    auto *buttons = new QVBoxLayout;
    // Makes an action and a tool button showing it. The button takes caption, hint and enabled
    // state from the action, so the action is the one to change later.
    auto action = [this, buttons](const char *name, const QString &caption, const QString &hint) {
        auto *a = new QAction(caption, this);
        a->setObjectName(QString::fromLatin1(name));
        a->setToolTip(hint);
        auto *b = new QToolButton(this);
        b->setDefaultAction(a);
        b->setMinimumWidth(70);
        buttons->addWidget(b);
        return a;
    };
    buttons->addStretch(1);
    actTrainUp = action("actTrainUp", QStringLiteral("W górę"), QStringLiteral("Przesuń wagon w górę"));
    actTrainDown = action("actTrainDown", QStringLiteral("W dół"), QStringLiteral("Przesuń wagon w dół"));
    actComposition = action("actComposition", QStringLiteral("Składy"), QStringLiteral("Zarządzanie składami wagonów"));
    actWeighDelete = action("actWeighDelete", QStringLiteral("Usuń"), QStringLiteral("Usuń ważenie"));
    buttons->addStretch(1);
    lists->addLayout(buttons);

    auto *right = new QVBoxLayout;
    auto *setRow = new QHBoxLayout;
    setRow->addWidget(new QLabel(QStringLiteral("Nazwa składu"), this));
    CmbBoxComp = new QComboBox(this);
    CmbBoxComp->setObjectName(QStringLiteral("CmbBoxComp"));
    CmbBoxComp->setMaxVisibleItems(35);
    setRow->addWidget(CmbBoxComp, 1);
    right->addLayout(setRow);
    lvTrain = listView(this, "lvTrain", {QStringLiteral("Lp."), QStringLiteral("Nr wagonu"), QStringLiteral("Netto dekl."),
                                         QStringLiteral("Netto waż."), QStringLiteral("Różnica")},
                       {2, 3, 4});
    // Every wagon's number reads whole.
    lvTrain->setColumnWidth(0, wagonsets::RunningNumberWidth(lvTrain));
    lvTrain->setColumnWidth(1, wagonsets::WagonNumberWidth(lvTrain));
    right->addWidget(lvTrain, 1);
    auto *sums = new QGroupBox(QStringLiteral("Podsumowanie"), this);
    auto *sl = new QGridLayout(sums);
    auto sumLabel = [sums](const char *name) {
        auto *l = new QLabel(QStringLiteral("- - -"), sums);
        l->setObjectName(QString::fromLatin1(name));
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        QFont b = l->font();
        b.setBold(true);
        l->setFont(b);
        return l;
    };
    lblSumNetDecl = sumLabel("lblSumNetDecl");
    lblSumNetWeighing = sumLabel("lblSumNetWeighing");
    lblSumNetDiff = sumLabel("lblSumNetDiff");
    sl->addWidget(new QLabel(QStringLiteral("Netto dekl."), sums), 0, 0);
    sl->addWidget(new QLabel(QStringLiteral("Netto waż."), sums), 0, 1);
    sl->addWidget(new QLabel(QStringLiteral("Różnica"), sums), 0, 2);
    sl->addWidget(lblSumNetDecl, 1, 0);
    sl->addWidget(lblSumNetWeighing, 1, 1);
    sl->addWidget(lblSumNetDiff, 1, 2);
    right->addWidget(sums);
    lists->addLayout(right, 1);

    auto *bottom = new QHBoxLayout;
    bottom->addStretch(1);
    AkcOk = new QAction(QStringLiteral("OK"), this);
    AkcCancel = new QAction(QStringLiteral("Anuluj"), this);
    AkcCancel->setShortcut(QKeySequence(Qt::Key_Escape));
    // The action is added to the dialog itself so that its Escape shortcut works; the push button
    // merely triggers it.
    addAction(AkcCancel);
    BtnOk = new QPushButton(AkcOk->text(), this);
    BtnOk->setObjectName(QStringLiteral("BtnOk"));
    BtnCancel = new QPushButton(AkcCancel->text(), this);
    BtnCancel->setObjectName(QStringLiteral("BtnCancel"));
    bottom->addWidget(BtnOk);
    bottom->addWidget(BtnCancel);
    main->addLayout(bottom);

    connect(BtnOk, &QPushButton::clicked, AkcOk, &QAction::trigger);
    connect(BtnCancel, &QPushButton::clicked, AkcCancel, &QAction::trigger);
    connect(AkcOk, &QAction::triggered, this, &TFormCompWeighingList::AkcOkExecute);
    connect(AkcCancel, &QAction::triggered, this, &QDialog::reject);
    connect(actTrainUp, &QAction::triggered, this, [this] { MoveWagon(-1); });
    connect(actTrainDown, &QAction::triggered, this, [this] { MoveWagon(1); });
    connect(actWeighDelete, &QAction::triggered, this, &TFormCompWeighingList::actWeighDeleteExecute);
    connect(actComposition, &QAction::triggered, this, &TFormCompWeighingList::actCompositionExecute);
    // Choosing a set loads its wagons afresh, so an order made earlier with the up and down
    // buttons is lost.
    connect(CmbBoxComp, &QComboBox::currentIndexChanged, this, [this] {
        if (ModuleComposition && m_wagons)
            ModuleComposition->LoadSetWagons(GetSelectedCompositionId(), *m_wagons);
        ShowWagons(0);
    });

    setFixedSize(1000, 560);
    // The weighings must be loaded before LoadCompositions, whose call to ShowWagons pairs the
    // wagons with m_weighings.
    if (ModuleComposition && m_ids)
        ModuleComposition->LoadWeighingsByIds(*m_ids, m_weighings);
    ShowWeighings();
    // The set id in Result on entry is the one to select; 0 asks for none.
    LoadCompositions(m_result ? m_result->Id : 0);
}

TFormCompWeighingList::~TFormCompWeighingList()
{
    if (FormCompWeighingList == this)
        FormCompWeighingList = nullptr;
}

int TFormCompWeighingList::GetSelectedCompositionId() const
{
    const int i = CmbBoxComp->currentIndex();
    // Combo entries and m_sets share their index; with nothing chosen the result is 0, which
    // AkcOkExecute refuses.
    return i >= 0 && size_t(i) < m_sets.size() ? m_sets[size_t(i)]->Id : 0;
}

void TFormCompWeighingList::LoadCompositions(int SetId)
{
    // The asked set wins over the current one here.
    wagonsets::FillCompositionCombo(CmbBoxComp, m_sets, SetId, false);
    // Done here directly as well as in the combo's handler, so the wagons are right even when the
    // refill gives no change signal.
    if (ModuleComposition && m_wagons)
        ModuleComposition->LoadSetWagons(GetSelectedCompositionId(), *m_wagons);
    ShowWagons(0);
}

// Rows are added in the order of m_weighings, so a row's index is the index of its weighing.
// actWeighDeleteExecute relies on this.
void TFormCompWeighingList::ShowWeighings()
{
    lvWeighing->clear();
    int n = 0;
    for (const auto &w : m_weighings) {
        auto *row = new QTreeWidgetItem(lvWeighing);
        row->setText(0, QString::number(++n));
        row->setText(1, w->WeighingNumber);
        row->setText(2, w->EntryDate.isValid() ? DateTimeToShortText(QDateTimeToDelphi(w->EntryDate)) : QString());
        // The mass goes through the station's format when there are options, otherwise it is shown
        // as a plain number.
        row->setText(3, m_options ? m_options->FormatMass(-1, w->EntryMass) : w->EntryMass.Normalized().ToString());
        row->setTextAlignment(3, Qt::AlignRight | Qt::AlignVCenter);
    }
}

// Redraws the wagons, their pairing and the sums. A positive WagonEntryId selects that wagon's row
// again; 0 leaves no row chosen. It also writes WeighingId into the wagons, so it must run after
// every change of either list, before OK.
void TFormCompWeighingList::ShowWagons(int WagonEntryId)
{
    lvTrain->clear();
    auto mass = [this](const TDecimal &kg) {
        return m_options ? m_options->FormatMass(-1, kg) : kg.Normalized().ToString();
    };
    // The declared sum takes in all wagons, the other two just those with a net mass. Wagons
    // declared 40000 and 30000, of which the first alone has a net of 39000, give 70000, 39000 and
    // -1000, so the difference is not the second sum less the first.
    TDecimal declared, weighed, diff;
    QTreeWidgetItem *select = nullptr;
    if (m_wagons)
        for (size_t n = 0; n < m_wagons->size(); ++n) {
            TItemTrainWeighing &w = *(*m_wagons)[n];
            declared += w.DeclaredMass;
            auto *row = new QTreeWidgetItem(lvTrain);
            row->setText(0, QString::number(n + 1));
            row->setText(1, w.WagonNumber);
            row->setText(2, w.DeclaredMass > 0 ? mass(w.DeclaredMass) : QString());
            const bool paired = n < m_weighings.size();
            // A net mass needs both a first weighing of the wagon and a weighing in the same row.
            // Wagons beyond the end of the weighing list show their declared mass alone.
            if (w.FirstWeighingId > 0 && paired) {
                // The absolute value makes the order of loaded and empty weighing irrelevant:
                // 62000 and 23000 give 39000 either way. With 40000 declared, the difference
                // column then shows -1000.
                const TDecimal net = (w.EntryMass - m_weighings[n]->EntryMass).Abs();
                row->setText(3, mass(net));
                row->setText(4, mass(net - w.DeclaredMass));
                weighed += net;
                diff += net - w.DeclaredMass;
            }
            for (int c = 2; c <= 4; ++c)
                row->setTextAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
            // The weighing each wagon is paired with now: the reference of a wagon
            // without a first weighing when the train is finished.
            w.WeighingId = paired ? m_weighings[n]->Id : 0;
            // Compared by the wagon's id and not by its row, since the row has just changed when
            // MoveWagon asks for it.
            if (WagonEntryId > 0 && w.Id == WagonEntryId)
                select = row;
        }
    lblSumNetDecl->setText(mass(declared));
    lblSumNetWeighing->setText(weighed.IsZero() ? QString() : mass(weighed));
    // A zero sum is left blank, also when differences such as 500 and -500 cancel out.
    lblSumNetDiff->setText(diff.IsZero() ? QString() : mass(diff));
    if (select) {
        lvTrain->setCurrentItem(select);
        lvTrain->scrollToItem(select);
        lvTrain->setFocus();
    }
}

// By is -1 for up and 1 for down. A move past either end, or with no current row, does nothing.
void TFormCompWeighingList::MoveWagon(int By)
{
    QTreeWidgetItem *row = lvTrain->currentItem();
    if (!row || !m_wagons)
        return;
    const int i = lvTrain->indexOfTopLevelItem(row);
    const int to = i + By;
    if (i < 0 || to < 0 || to >= int(m_wagons->size()))
        return;
    // Only the pairing in this window changes, not the set's stored order.
    auto copy = std::make_unique<TItemTrainWeighing>(*(*m_wagons)[size_t(i)]);
    // The id is kept before the copy is moved into the list, because copy is null after that.
    const int id = copy->Id;
    // The target index holds for the shortened list too: in a list of three, moving row 1 to 2
    // erases it, leaves two, and inserts at the end.
    m_wagons->erase(m_wagons->begin() + i);
    m_wagons->insert(m_wagons->begin() + to, std::move(copy));
    // Selecting the moved wagon again lets the operator press the button repeatedly to carry it
    // further.
    ShowWagons(id);
}

// Takes a weighing out of this window's list, not out of the database. The ones after it move up a
// row: with A, B and C against three wagons, deleting B pairs the second wagon with C and leaves
// the third without a weighing.
void TFormCompWeighingList::actWeighDeleteExecute()
{
    QTreeWidgetItem *row = lvWeighing->currentItem();
    // A current row may exist without being selected, and deleting needs a visible selection.
    if (!row || !row->isSelected())
        return;
    const int i = lvWeighing->indexOfTopLevelItem(row);
    // The question comes last, so the operator is asked only about a row that exists.
    if (i < 0 || size_t(i) >= m_weighings.size() || !sidewin::Ask(strtxtComposition_08))
        return;
    m_weighings.erase(m_weighings.begin() + i);
    ShowWeighings();
    ShowWagons(0);
}

void TFormCompWeighingList::actCompositionExecute()
{
    const int before = GetSelectedCompositionId();
    TItemID holder;
    ShowCompositionWindow(this, m_options, holder);
    // A set picked in the window is selected; otherwise the earlier one is asked for again. Either
    // way the wagons are reloaded, as the window may have changed them.
    LoadCompositions(holder.Id > 0 ? holder.Id : before);
}

void TFormCompWeighingList::AkcOkExecute()
{
    const int set = GetSelectedCompositionId();
    // OK does nothing unless there is a weighing, a chosen set and a wagon to pair.
    if (m_weighings.empty() || set <= 0 || !m_wagons || m_wagons->empty() || !ModuleComposition)
        return;
    // When the assignment fails the dialog stays open and the caller's ids and result remain
    // untouched.
    if (!ModuleComposition->AssignWeighingsToWagons(m_weighings, *m_wagons))
        return;
    // The caller's list is rebuilt from what was left in the window, in its order, so deleted
    // weighings drop out.
    if (m_ids) {
        m_ids->clear();
        for (const auto &w : m_weighings)
            if (w->Id > 0)
                m_ids->append(w->Id);
    }
    // The chosen set's id goes back through the same object that named the set to select on entry.
    if (m_result)
        m_result->Id = set;
    accept();
}
