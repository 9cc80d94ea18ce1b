/*
 * Keeps three things in step: the combo of wagon sets, the list m_sets behind it and the wagon
 * query shown in the grid. LoadCompositions refills the first two and ends in CmbBoxCompChange,
 * which reopens the query in ModuleComposition for the chosen set and syncs the grid. A combo
 * index is also an index into m_sets, so the two must be refilled together. Inserting a wagon
 * hands its ids to the enclosing TFormDoubleWeight, and reports go through
 * PreviewCompositionReport. The page stays disabled until SetControlsEnabled(true) is called.
 */
#include "stock/wagonsets/frameComposition.h"

#include <QAction>
#include <QComboBox>
#include <QCursor>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QTableView>
#include <QToolBar>
#include <QVBoxLayout>

#include "core/vykPlatform.h"
#include "core/vykUtils.h"
#include "stock/wagonsets/WagonSetWidgets.h"
#include "stock/wagonsets/cManagerCompositionReceipt.h"
#include "stock/wagonsets/frmComposition.h"
#include "weighing/sidewin/SideCommon.h"
#include "weighing/window/frmDoubleWeight.h"

// Without ModuleComposition no Grid is made and the pointer stays null, so the methods below test
// Grid and ModuleComposition before using them.
TFrameCompositionList::TFrameCompositionList(QWidget *Owner, TWeightOpt *Options) : QFrame(Owner), m_options(Options)
{
    setObjectName(QStringLiteral("FrameCompositionList"));
    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(2, 2, 2, 2);
    auto *title = new QLabel(QStringLiteral("  Lista składów:"), this);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    l->addWidget(title);
    CmbBoxComp = new QComboBox(this);
    CmbBoxComp->setObjectName(QStringLiteral("CmbBoxComp"));
    l->addWidget(CmbBoxComp);
    auto *created = new QGridLayout;
    created->addWidget(new QLabel(QStringLiteral("Utworzony"), this), 0, 0);
    LblCreatedValue = new QLabel(QStringLiteral("- - -"), this);
    LblCreatedValue->setObjectName(QStringLiteral("LblCreatedValue"));
    created->addWidget(LblCreatedValue, 0, 1);
    created->setColumnStretch(1, 1);
    l->addLayout(created);
    DBGrid = new QTableView(this);
    DBGrid->setObjectName(QStringLiteral("DBGrid"));
    l->addWidget(DBGrid, 1);
    ToolBarComp = new QToolBar(this);
    ToolBarComp->setObjectName(QStringLiteral("ToolBarComp"));
    ToolBarComp->setToolButtonStyle(Qt::ToolButtonTextOnly);
    actInsertValues = ToolBarComp->addAction(QStringLiteral("Wstaw wagon"));
    actInsertValues->setObjectName(QStringLiteral("actInsertValues"));
    btnSep1 = ToolBarComp->addSeparator();
    actCompManage = ToolBarComp->addAction(QStringLiteral("Zarządzanie"));
    actCompManage->setObjectName(QStringLiteral("actCompManage"));
    actCompManage->setToolTip(QStringLiteral("Zarządzanie składami"));
    ToolBarComp->addSeparator();
    actPreview = ToolBarComp->addAction(QStringLiteral("Raport"));
    actPreview->setObjectName(QStringLiteral("actPreview"));
    actPreview->setToolTip(QStringLiteral("Podgląd ważeń"));
    l->addWidget(ToolBarComp);
    pmReceipt = new QMenu(this);
    actPrint23 = pmReceipt->addAction(QStringLiteral("Zakończone ważenia"));
    actPrint0 = pmReceipt->addAction(QStringLiteral("Wszystkie ważenia"));
    actPrint1 = pmReceipt->addAction(QStringLiteral("Pierwsze ważenia"));
    actPrint2 = pmReceipt->addAction(QStringLiteral("Drugie ważenia"));
    actPrint3 = pmReceipt->addAction(QStringLiteral("Pojedyncze ważenia"));
    pmReceipt->addSeparator();
    actPrintNettoDecl = pmReceipt->addAction(QStringLiteral("Masa deklarowana"));

    if (TModuleComposition *m = ModuleComposition) {
        QStringList fields, captions;
        // Fields and captions grow in step, so a caption sits at the index of its field. The
        // indexOf calls below take their column numbers from the same list.
        for (const TCompositionField &f : m->WeighTrainsFields)
            if (f.Visible) {
                fields << f.Field;
                captions << f.Caption;
            }
        Grid = new sidewin::TSideGrid(DBGrid, m->QWeighTrains, fields, captions, this);
        DBGrid->setItemDelegate(new wagonsets::TGridPainter(DBGrid));
        DBGrid->horizontalHeader()->setStretchLastSection(true);
        wagonsets::KeepColumnWidths(DBGrid, {{int(fields.indexOf(QStringLiteral("LP"))), wagonsets::RunningNumberWidth(DBGrid)},
                                             {int(fields.indexOf(QStringLiteral("NR_REJ"))), wagonsets::WagonNumberWidth(DBGrid)}});
        // A double click inserts the wagon also while the button is hidden (dynamic weighing).
        connect(Grid, &sidewin::TSideGrid::Activated, this, &TFrameCompositionList::actInsertValuesExecute);
    }
    connect(CmbBoxComp, &QComboBox::currentIndexChanged, this, [this] { CmbBoxCompChange(); });
    connect(actInsertValues, &QAction::triggered, this, &TFrameCompositionList::actInsertValuesExecute);
    connect(actCompManage, &QAction::triggered, this, &TFrameCompositionList::actCompManageExecute);
    // The button opens the menu of report kinds at the cursor; with no set chosen nothing opens.
    connect(actPreview, &QAction::triggered, this, [this] {
        if (GetSelectedCompositionId() > 0)
            pmReceipt->popup(QCursor::pos());
    });
    // Every menu action carries its own kind number, for example 100 for actPrintNettoDecl. The
    // capture copies it, because the loop variable is gone when the action fires.
    for (auto [a, kind] : {std::pair{actPrint23, 23}, {actPrint0, 0}, {actPrint1, 1}, {actPrint2, 2}, {actPrint3, 3},
                           {actPrintNettoDecl, 100}})
        connect(a, &QAction::triggered, this, [this, kind = kind] { PreviewReport(kind); });
    applyEnabled();
}

TFrameCompositionList::~TFrameCompositionList()
{
    ReleaseData();
}

// May run before the destructor does; m_released turns the second call into a no-op. Afterwards
// m_sets is empty, so GetSelectedCompositionId gives 0 even while the combo still has entries.
void TFrameCompositionList::ReleaseData()
{
    if (m_released)
        return;
    m_released = true;
    if (ModuleComposition)
        ModuleComposition->CloseWeighWagonList();
    m_sets.clear();
}

void TFrameCompositionList::SetLargeFonts()
{
    QFont f = DBGrid->font();
    f.setPointSize(12);
    DBGrid->setFont(f);
    CmbBoxComp->setFont(f);
}

void TFrameCompositionList::LoadCompositions(int SetId)
{
    // A current set always wins here.
    wagonsets::FillCompositionCombo(CmbBoxComp, m_sets, SetId, true);
    // Called directly, so the wagons are reloaded also when the refill leaves the combo index
    // unchanged and no change signal comes.
    CmbBoxCompChange();
}

int TFrameCompositionList::GetSelectedCompositionId() const
{
    const int i = CmbBoxComp->currentIndex();
    // Index -1 (nothing chosen) and an index beyond m_sets both give 0, which callers take as no
    // set.
    return i >= 0 && size_t(i) < m_sets.size() ? m_sets[size_t(i)]->Id : 0;
}

void TFrameCompositionList::CmbBoxCompChange()
{
    const int i = CmbBoxComp->currentIndex();
    const TCompositionItem *set = i >= 0 && size_t(i) < m_sets.size() ? m_sets[size_t(i)].get() : nullptr;
    LblCreatedValue->setText(set ? DateTimeToShortText(QDateTimeToDelphi(set->CreatedAt)) : QStringLiteral("- - -"));
    if (ModuleComposition)
        ModuleComposition->OpenWeighWagonList(0, set ? set->Id : 0);
    if (Grid)
        Grid->Sync();
}

void TFrameCompositionList::RefreshWagons()
{
    if (!ModuleComposition)
        return;
    // The current wagon's id is read before the query is reopened, since the reopening replaces
    // the rows it is read from.
    const int wagon = Grid ? Grid->CurrentInt(QStringLiteral("ID")) : 0;
    ModuleComposition->OpenWeighWagonList(wagon, GetSelectedCompositionId());
    if (Grid)
        Grid->Sync();
}

void TFrameCompositionList::SetInsertVisible(bool Visible)
{
    m_insertVisible = Visible;
    actInsertValues->setVisible(Visible);
    btnSep1->setVisible(Visible);
    applyEnabled();
}

void TFrameCompositionList::SetControlsEnabled(bool Enabled)
{
    m_enabled = Enabled;
    applyEnabled();
}

// Derives the state of every control from the two flags, so the setters can be called in either
// order. With m_enabled true and m_insertVisible false, everything but the insert action is
// usable.
void TFrameCompositionList::applyEnabled()
{
    CmbBoxComp->setEnabled(m_enabled);
    DBGrid->setEnabled(m_enabled);
    DBGrid->viewport()->update();
    actInsertValues->setEnabled(m_enabled && m_insertVisible);
    actCompManage->setEnabled(m_enabled);
    actPreview->setEnabled(m_enabled);
}

void TFrameCompositionList::actInsertValuesExecute()
{
    // A double click does not pass through the action's enabled state, so m_enabled is tested
    // here. m_insertVisible is left out on purpose: the double click has to work while the button
    // is hidden.
    if (!Grid || !m_enabled)
        return;
    const int wagon = Grid->CurrentInt(QStringLiteral("ID"));
    const int set = Grid->CurrentInt(QStringLiteral("ID_SKLAD"));
    // The page reaches its host through the top-level window; inside any other kind of window the
    // cast gives null and nothing is inserted.
    auto *window = qobject_cast<TFormDoubleWeight *>(this->window());
    if (wagon > 0 && set > 0 && window)
        window->ApplyCompositionEntry(QString(), set, wagon);
}

void TFrameCompositionList::actCompManageExecute()
{
    // The sets may be changed in the window, so the list is reloaded afterwards with the earlier
    // choice as the wish. The holder is required by the call and its result is not used here.
    const int before = GetSelectedCompositionId();
    TItemID holder;
    ShowCompositionWindow(this, m_options, holder);
    LoadCompositions(before);
}

void TFrameCompositionList::PreviewReport(int Kind)
{
    const int id = GetSelectedCompositionId();
    if (id > 0)
        PreviewCompositionReport(m_options, Kind, id, 0);
}
