// The weighing window's split parts: one tab per part of the weighing and an add tab,
// the split kind, the split-and-dirt row set for the window's scale, and the copy of
// the fields into a part and back.
#include <QAction>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTabBar>
#include <QVBoxLayout>

#include "core/vykResources.h"
#include "core/vykUtils.h"
#include "core/widgets/frameWeight.h"
#include "shell/vykWeightClasses.h"
#include "weighing/frames/frameWeightDiv.h"
#include "weighing/window/frmDoubleWeight.h"

using namespace weighwin;

// Visibility is set before the closing RebuildDividerTabs(0), because that call does nothing while
// the tab bar is hidden: with DivPercent off the bar starts empty. The controls are still created
// then, since showSplitOfStoredWeighing may show the tabs later for a divided weighing.
void TFormDoubleWeight::buildSplitParts(QWidget *Parent, QVBoxLayout *Layout)
{
    const TWeightOpt &o = *m_options;
    pnlDivider = new QWidget(Parent);
    pnlDivider->setObjectName(QStringLiteral("pnlDivider"));
    auto *dl = new QHBoxLayout(pnlDivider);
    dl->setContentsMargins(0, 0, 0, 0);
    auto *lblDivider = new QLabel(QStringLiteral("PODZIAŁ"), pnlDivider);
    lblDivider->setObjectName(QStringLiteral("lblDivider"));
    dl->addWidget(lblDivider);
    cmbDivider = new QComboBox(pnlDivider);
    cmbDivider->setObjectName(QStringLiteral("cmbDivider"));
    cmbDivider->addItems({QStringLiteral("%"), o.GetMassUnitName()});
    // Index 0 is percent and 1 the mass unit; a DivPercentDefIdx other than 1 falls back to
    // percent. This runs before the combo's signal is connected, so the starting choice does not
    // call ApplyScaleToDividerFrame.
    cmbDivider->setCurrentIndex(o.DivPercentDefIdx == 1 ? 1 : 0);
    dl->addWidget(cmbDivider);
    dl->addStretch(1);
    Layout->addWidget(pnlDivider);

    TabSetDivider = new QTabBar(Parent);
    TabSetDivider->setObjectName(QStringLiteral("TabSetDivider"));
    TabSetDivider->setExpanding(false);
    TabSetDivider->setDrawBase(false);
    TabSetDivider->setContextMenuPolicy(Qt::CustomContextMenu);
    Layout->addWidget(TabSetDivider);
    pnlDivider->setVisible(o.DivPercent);
    TabSetDivider->setVisible(o.DivPercent);

    AkcDivideDelete = new QAction(QStringLiteral("Usuń"), this);
    AkcDivideDelete->setObjectName(QStringLiteral("AkcDivideDelete"));
    addAction(AkcDivideDelete);
    connect(AkcDivideDelete, &QAction::triggered, this, [this] { DeleteSelectedPart(); });

    // Adding and removing tabs moves the current index and emits this signal too. Without the flag
    // a rebuild would store the fields into parts and could even add one.
    connect(TabSetDivider, &QTabBar::currentChanged, this, [this](int NewTab) {
        if (!m_rebuildingTabs)
            dividerTabChanged(NewTab);
    });
    connect(TabSetDivider, &QWidget::customContextMenuRequested, this, [this](const QPoint &At) {
        if (!DividerMenuOffered(TabSetDivider->tabAt(At)))
            return;
        QMenu pmTabDivide(this);
        pmTabDivide.setObjectName(QStringLiteral("pmTabDivide"));
        pmTabDivide.addAction(AkcDivideDelete);
        pmTabDivide.exec(TabSetDivider->mapToGlobal(At));
    });
    connect(cmbDivider, &QComboBox::currentIndexChanged, this, [this] { ApplyScaleToDividerFrame(); });
    RebuildDividerTabs(0);
}

// Part index whose fields the window shows, 0 when the weighing is not split. isVisibleTo also
// holds before the window itself is on screen, and max turns the -1 of an empty bar into 0.
int TFormDoubleWeight::GetActivePartIndex() const
{
    if (!TabSetDivider || !TabSetDivider->isVisibleTo(this))
        return 0;
    return std::max(0, TabSetDivider->currentIndex());
}

bool TFormDoubleWeight::DividerMenuOffered(int TabIndex) const
{
    // One part and the add tab already make two tabs, so a third is needed before deleting is
    // offered. The clicked tab must be the current one because DeleteSelectedPart works on the
    // current index; a click beside the tabs gives -1.
    return TabSetDivider && TabSetDivider->count() > 2 && TabIndex >= 0 && TabIndex == TabSetDivider->currentIndex();
}

// Makes the tabs anew from the record without touching the fields, so a caller that changes the
// part shown must call ShowPartFields afterwards.
void TFormDoubleWeight::RebuildDividerTabs(int SelectIndex)
{
    if (!TabSetDivider || !TabSetDivider->isVisibleTo(this))
        return;
    const TWeighingItem &r = m_ctl.Record();
    m_rebuildingTabs = true;
    while (TabSetDivider->count() > 0)
        TabSetDivider->removeTab(TabSetDivider->count() - 1);
    const int parts = r.GetActivePartCount();
    for (int i = 0; i < parts; ++i)
        TabSetDivider->addTab(FormatText(strtxtWeighingDivCaption, {i + 1}));
    // With PartLimit 3, two parts give three tabs, the last one for adding; three parts also give
    // three tabs, but none for adding.
    if (parts < r.PartLimit)
        TabSetDivider->addTab(strtxtWeighingDivAdd);
    if (SelectIndex >= 0 && SelectIndex < TabSetDivider->count())
        TabSetDivider->setCurrentIndex(SelectIndex);
    else if (TabSetDivider->count() >= 2)
        TabSetDivider->setCurrentIndex(0);
    // Remembers which part the fields belong to, as the next tab change stores them there.
    m_dividerTab = std::max(0, TabSetDivider->currentIndex());
    m_rebuildingTabs = false;
}

void TFormDoubleWeight::dividerTabChanged(int NewTab)
{
    TWeighingItem &r = m_ctl.Record();
    // The add tab stands after the parts while there is room for one more.
    const bool addTab = NewTab >= r.GetActivePartCount() && NewTab == TabSetDivider->count() - 1;
    // The fields still hold the part being left, so they are stored before a part is added and
    // before ShowPartFields overwrites them.
    const bool stored = StoreFieldsToPart(m_dividerTab);
    if (stored && addTab) {
        TabSetDivider->setTabText(NewTab, FormatText(strtxtWeighingDivCaption, {NewTab + 1}));
        // With two parts and PartLimit 4, choosing the third tab turns it into part 3, and 3 < 4
        // appends a new add tab. With PartLimit 3 none follows.
        if (r.AddPartFromLast(false) && TabSetDivider->count() < r.PartLimit) {
            m_rebuildingTabs = true;
            TabSetDivider->addTab(strtxtWeighingDivAdd);
            m_rebuildingTabs = false;
        }
    }
    m_dividerTab = NewTab;
    ShowPartFields(NewTab);
}

void TFormDoubleWeight::DeleteSelectedPart()
{
    if (!TabSetDivider || !TabSetDivider->isVisibleTo(this))
        return;
    TWeighingItem &r = m_ctl.Record();
    const int index = TabSetDivider->currentIndex();
    // Taken before DeletePart, which changes the count. Deleting index 2 of three parts selects
    // index 1; deleting index 0 keeps 0, where the next part now stands.
    const bool last = index == r.GetActivePartCount() - 1;
    if (index < 0 || !r.DeletePart(index))
        return;
    RebuildDividerTabs(last ? index - 1 : index);
    ShowPartFields(GetActivePartIndex());
}

void TFormDoubleWeight::ResetSplitControls()
{
    if (!cmbDivider)
        return;
    m_rebuildingTabs = true;
    cmbDivider->setCurrentIndex(m_options->DivPercentDefIdx == 1 ? 1 : 0);
    m_rebuildingTabs = false;
    const bool split = m_options->DivPercent;
    pnlDivider->setVisible(split);
    TabSetDivider->setVisible(split);
    // Called explicitly because the combo emits nothing when its index stays the same.
    ApplyScaleToDividerFrame();
    RebuildDividerTabs(0);
}

void TFormDoubleWeight::ApplyScaleToDividerFrame()
{
    // For a scale number outside 1 to 5 the row keeps its previous state.
    const int scale = m_ctl.ScaleNumber();
    if (!FrmWeightDiv1 || scale < 1 || scale > 5)
        return;
    const TWeightOpt &o = *m_options;
    const bool small = IsSmallWeighingScale(m_options, scale);
    PnlSplit->setVisible(o.DivPercent || o.ElemDirtActive);
    FrmWeightDiv1->setVisible(o.DivPercent || o.ElemDirtActive);
    FrmWeightDiv1->SetDirtVisible(o.ElemDirtActive, small);
    FrmWeightDiv1->SetSplitMode(cmbDivider && cmbDivider->currentIndex() == 1, small);
}

// Returns false when there is no such part, which also stops dividerTabChanged from adding one. A
// field the window lacks clears its value in the part instead of keeping the old one.
bool TFormDoubleWeight::StoreFieldsToPart(int PartIndex)
{
    TWeighingSingleItem *p = m_ctl.Record().GetActivePart(PartIndex);
    if (!p)
        return false;
    p->InitTitlesFromOptions(*m_options);
    if (FrameCustomer) {
        p->CustomerId = FrameCustomer->SelectedId;
        p->CustomerName = FrameCustomer->Edt->text().trimmed();
        p->CustomerCode = FrameCustomer->lblCode ? FrameCustomer->lblCode->text().trimmed() : QString();
    } else {
        p->CustomerId = 0;
        p->CustomerName.clear();
        p->CustomerCode.clear();
    }
    // Frames count from 0 and the part's tabs from 1. Only the first tab carries a code and the
    // waste id.
    for (int i = 0; i < TWeighingSingleItem::TabCount; ++i) {
        TWeighingTab &t = p->Tab(i + 1);
        if (TFrmWeight *f = TabFrames[size_t(i)]) {
            t.TabId = f->SelectedId;
            t.TabValue = f->Edt->text().trimmed();
            if (i == 0) {
                p->WasteId = f->SelectedId2;
                t.TabCode = f->lblCode ? f->lblCode->text().trimmed() : QString();
            }
        } else {
            t.TabId = 0;
            t.TabValue.clear();
            if (i == 0) {
                p->WasteId = 0;
                t.TabCode.clear();
            }
        }
    }
    for (int i = 0; i < TWeighingSingleItem::InfoCount; ++i)
        p->Info(i + 1).InfoValue = InfoFrames[size_t(i)] ? InfoFrames[size_t(i)]->Edt->text() : QString();
    // The split-and-dirt row gives its values in kg (mass) and percent.
    const bool frame = FrmWeightDiv1 && PnlSplit->isVisibleTo(this) && FrmWeightDiv1->isVisibleTo(this);
    // A hidden row counts as zero, so values left in its edits do not reach the part.
    p->SplitValue = frame && FrmWeightDiv1->IsSplitVisible() ? FrmWeightDiv1->GetSplitValue() : 0;
    const bool dirt = frame && FrmWeightDiv1->IsDirtVisible();
    p->DirtMass = dirt ? FrmWeightDiv1->GetDirtKg() : 0;
    p->DirtPercent = dirt ? FrmWeightDiv1->GetDirtPercent() : 0;
    return true;
}

void TFormDoubleWeight::ShowPartFields(int PartIndex)
{
    const TWeighingSingleItem *p = m_ctl.Record().GetActivePart(PartIndex);
    if (!p)
        return;
    // The previous flag is restored rather than cleared, so a caller that is already busy stays
    // so.
    const bool busy = m_busy;
    m_busy = true;
    if (FrameCustomer)
        FrameCustomer->SetValue(p->CustomerId > 1 ? p->CustomerId : 0, 0, p->CustomerName, p->CustomerCode, 0, 0);
    // Ids of 1 and below go to the frame as 0, while the text is still passed: TabId 1 shows its
    // TabValue with no id.
    for (int i = 0; i < TWeighingSingleItem::TabCount; ++i)
        if (TFrmWeight *f = TabFrames[size_t(i)]) {
            const TWeighingTab &t = p->Tab(i + 1);
            f->SetValue(t.TabId > 1 ? t.TabId : 0, i == 0 ? p->WasteId : 0, t.TabValue, t.TabCode, 0, 0);
        }
    for (int i = 0; i < TWeighingSingleItem::InfoCount; ++i)
        if (TFrmWeight *f = InfoFrames[size_t(i)])
            f->Edt->setText(p->Info(i + 1).InfoValue);
    if (FrmWeightDiv1)
        FrmWeightDiv1->ShowValues(p->SplitValue, p->DirtMass, p->DirtPercent);
    // The packaging page takes its part from the tab bar, not from PartIndex, so the bar must
    // already stand on this part.
    ShowPartPackaging();
    ApplyPartFieldsEnabled();
    m_busy = busy;
}

void TFormDoubleWeight::ApplyPartFieldsEnabled()
{
    // Once a first weighing is loaded, its data can be edited only with ChangeParams.
    const bool editable = m_ctl.LoadedFirstId <= 0 || m_options->ChangeParams;
    // A command without the user's right carries -1 and stays disabled for good.
    const auto lookup = [](TFrmWeight *Frame, QAction *AddNew, bool Enabled) {
        if (Frame)
            Frame->setEnabled(Enabled);
        if (AddNew && AddNew->data().toInt() != -1)
            AddNew->setEnabled(Frame && Enabled);
    };
    // The customer is also locked for a multi-weighing and when m_customerFromSet is set.
    lookup(FrameCustomer, AkcAddNewCustomer, editable && !m_ctl.Record().IsMultiWeighing && !m_customerFromSet);
    for (int i = 0; i < TWeighingSingleItem::TabCount; ++i)
        lookup(TabFrames[size_t(i)], AkcAddNewTab[size_t(i)], editable);
    for (TFrmWeight *f : InfoFrames)
        if (f)
            f->setEnabled(editable);
}

void TFormDoubleWeight::showSplitOfStoredWeighing()
{
    if (!TabSetDivider)
        return;
    const TWeighingItem &r = m_ctl.Record();
    // A divided stored weighing shows its tabs even with DivPercent off; the unit choice still
    // follows the option alone.
    const bool tabs = !r.IsMultiWeighing && (m_options->DivPercent || r.IsDivided());
    TabSetDivider->setVisible(tabs);
    pnlDivider->setVisible(m_options->DivPercent);
    m_rebuildingTabs = true;
    cmbDivider->setCurrentIndex(r.SplitKind == 1 ? 1 : 0);
    m_rebuildingTabs = false;
    ApplyScaleToDividerFrame();
    RebuildDividerTabs(0);
}
