/*
 * Shows and edits the product and impurity lines of one weighing part. SetPart() binds the part,
 * and the actions change its DirtItems directly; the tree is only a view that Refresh() rebuilds
 * after each change, sending the new sums to OnImpuritySums. Adding and editing open
 * TFormDirtLine, which gets the sums of the other lines and the part's net and writes to its line
 * only once CheckDirtLine() accepts the input. A removed line with a stored row stays in the part,
 * marked Deleted, for the store to act on. Without a part the actions do nothing.
 */
#include "weighing/frames/frameDirtList.h"

#include <QAction>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <memory>
#include <vector>

#include "core/vykResources.h"
#include "core/vykTypes.h"
#include "core/widgets/vykDecimalSpinBox.h"
#include "core/widgets/vykUtilsWidgets.h"
#include "dictionaries/windows/frmTabGrid.h"
#include "shell/vykWeightClasses.h"
#include "weighing/frames/frameWeightDiv.h"
#include "weighing/record/WeighingItem.h"
#include "weighing/sidewin/SideCommon.h"

namespace {

constexpr int kLineRole = Qt::UserRole + 1;

void setPointSize(QWidget *w, int size)
{
    QFont f = w->font();
    f.setPointSize(size);
    w->setFont(f);
}

} // namespace

// ---- the list -------------------------------------------------------------------

TFrameDirtList::TFrameDirtList(QWidget *Parent, TWeightOpt *Options)
    : QFrame(Parent)
    , m_options(Options)
{
    setObjectName(QStringLiteral("FrameDirtList"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    pnlTitle = new QLabel(QStringLiteral("  Lista produktów/zanieczyszczeń:"), this);
    pnlTitle->setObjectName(QStringLiteral("pnlTitle"));
    pnlTitle->setMinimumHeight(22);
    layout->addWidget(pnlTitle);
    ToolBar = new QToolBar(this);
    ToolBar->setObjectName(QStringLiteral("ToolBar"));
    ToolBar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    actAddDirt = ToolBar->addAction(QStringLiteral("Dodaj"));
    actAddDirt->setObjectName(QStringLiteral("actAddDirt"));
    actEditDirt = ToolBar->addAction(QStringLiteral("Edytuj"));
    actEditDirt->setObjectName(QStringLiteral("actEditDirt"));
    actDelDirt = ToolBar->addAction(QStringLiteral("Usuń"));
    actDelDirt->setObjectName(QStringLiteral("actDelDirt"));
    layout->addWidget(ToolBar);
    lvDirt = new QTreeWidget(this);
    lvDirt->setObjectName(QStringLiteral("lvDirt"));
    lvDirt->setColumnCount(3);
    lvDirt->setHeaderLabels({QStringLiteral("Nazwa"), QStringLiteral("kg"), QStringLiteral("%")});
    lvDirt->setColumnWidth(0, 180);
    lvDirt->setColumnWidth(1, 70);
    lvDirt->setColumnWidth(2, 60);
    lvDirt->headerItem()->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
    lvDirt->headerItem()->setTextAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
    lvDirt->setSelectionBehavior(QAbstractItemView::SelectRows);
    lvDirt->setSelectionMode(QAbstractItemView::SingleSelection);
    lvDirt->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lvDirt->setRootIsDecorated(false);
    lvDirt->setItemsExpandable(false);
    layout->addWidget(lvDirt, 1);

    connect(actAddDirt, &QAction::triggered, this, &TFrameDirtList::actAddDirtExecute);
    connect(actEditDirt, &QAction::triggered, this, &TFrameDirtList::actEditDirtExecute);
    connect(actDelDirt, &QAction::triggered, this, &TFrameDirtList::actDelDirtExecute);
    connect(lvDirt, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem *item) {
        // Group headings have no parent and are skipped.
        if (item && item->parent())
            actEditDirtExecute();
    });
}

void TFrameDirtList::SetPart(TWeighingSingleItem *Part)
{
    m_part = Part;
    Refresh();
}

void TFrameDirtList::ClearLines()
{
    if (!m_part)
        return;
    // Lines never stored go; a stored line stays marked deleted, so that the store
    // removes its row instead of leaving it under the weighing.
    auto &lines = m_part->DirtItems;
    std::erase_if(lines, [](const std::unique_ptr<TItemDirt> &l) { return l->Id <= 0; });
    for (auto &l : lines)
        l->Deleted = true;
    Refresh();
}

// Nothing is cached: each of these calls sums the part's lines again.
TDirtSums TFrameDirtList::sums() const { return SumDirtLines(m_part); }
TDecimal TFrameDirtList::SumMass() const { return sums().Mass; }
TDecimal TFrameDirtList::SumPercent() const { return sums().Percent; }
TDecimal TFrameDirtList::SumImpurityMass() const { return sums().ImpurityMass; }
TDecimal TFrameDirtList::SumImpurityPercent() const { return sums().ImpurityPercent; }
int TFrameDirtList::CountImpurityLines() const { return sums().ImpurityLines; }

bool TFrameDirtList::IsSmallWeighingScale() const { return SmallScale && SmallScale(); }

TDecimal TFrameDirtList::partNet() const
{
    // PartNetKg, when set, goes before the part's own Net; no part gives zero.
    if (!m_part)
        return TDecimal();
    // The limit of the line check, compared exactly.
    return PartNetKg ? PartNetKg(*m_part) : m_part->Net;
}

void TFrameDirtList::HandSumsTo(TFrmWeightDiv *Frame)
{
    // The callback may outlive the target frame, so it holds a QPointer and does nothing once the
    // frame is gone. The last argument tells "no impurity lines" apart from lines whose sum is 0.
    // Setting it sends nothing yet; the first sums go out with the next Refresh().
    QPointer<TFrmWeightDiv> target(Frame);
    OnImpuritySums = [target](const TDirtSums &s) {
        if (target)
            target->ShowDirtSums(s.ImpurityMass.ToDouble(), s.ImpurityPercent.ToDouble(), s.ImpurityLines == 0);
    };
}

QTreeWidgetItem *TFrameDirtList::Group(int Index) const
{
    // Index 0 is the impurities and 1 the products, in the order Refresh() adds them; an unbound
    // list has no groups, so the result is null.
    return Index >= 0 && Index < lvDirt->topLevelItemCount() ? lvDirt->topLevelItem(Index) : nullptr;
}

void TFrameDirtList::Refresh()
{
    // Clearing deletes the rows and with them the selection, so a caller that wants a line
    // selected calls SelectLine() afterwards.
    lvDirt->clear();
    if (!m_part)
        return;
    auto *impurities = new QTreeWidgetItem(lvDirt, {strtxtFrameDirtList_06});
    auto *products = new QTreeWidgetItem(lvDirt, {strtxtFrameDirtList_05});
    for (QTreeWidgetItem *g : {impurities, products}) {
        g->setFlags(Qt::ItemIsEnabled);
        QFont f = g->font(0);
        f.setBold(true);
        g->setFont(0, f);
        g->setFirstColumnSpanned(true);
    }
    for (const auto &line : m_part->DirtItems) {
        if (line->Deleted)
            continue;
        auto *row = new QTreeWidgetItem(line->IsChosenFromList() ? impurities : products,
                                        {line->ProductName, line->FormatMass(), line->FormatPercent()});
        // A plain address, good only while the part holds the line; SelectedLine() checks that
        // before the line is used.
        row->setData(0, kLineRole, QVariant::fromValue<quintptr>(reinterpret_cast<quintptr>(line.get())));
        row->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
        row->setTextAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
    }
    lvDirt->expandAll();
    if (OnImpuritySums)
        OnImpuritySums(sums());
}

void TFrameDirtList::SetupColumns()
{
    lvDirt->headerItem()->setText(1, m_options ? m_options->GetMassUnitName() : QStringLiteral("kg"));
    lvDirt->setColumnWidth(2, 0);
    lvDirt->setColumnHidden(2, true);
}

void TFrameDirtList::SetLargeFonts()
{
    setPointSize(lvDirt, 11);
    setPointSize(pnlTitle, 10);
}

TItemDirt *TFrameDirtList::SelectedLine() const
{
    // The current item can remain after the selection is cleared, so both are tested; a heading
    // has no parent.
    QTreeWidgetItem *item = lvDirt->currentItem();
    if (!item || !item->isSelected() || !item->parent() || !m_part)
        return nullptr;
    auto *line = reinterpret_cast<TItemDirt *>(item->data(0, kLineRole).value<quintptr>());
    // Only a line the bound part still holds.
    for (const auto &l : m_part->DirtItems)
        if (l.get() == line)
            return line;
    return nullptr;
}

// Compares addresses only and does not read the line. A null, marked or foreign line has no row
// and leaves nothing selected.
void TFrameDirtList::SelectLine(const TItemDirt *Line)
{
    lvDirt->clearSelection();
    for (int g = 0; g < lvDirt->topLevelItemCount(); ++g) {
        QTreeWidgetItem *group = lvDirt->topLevelItem(g);
        for (int r = 0; r < group->childCount(); ++r)
            if (reinterpret_cast<const TItemDirt *>(group->child(r)->data(0, kLineRole).value<quintptr>()) == Line) {
                lvDirt->setCurrentItem(group->child(r));
                group->child(r)->setSelected(true);
                return;
            }
    }
}

void TFrameDirtList::actAddDirtExecute()
{
    if (!m_part)
        return;
    // The window fills a line outside the part, so cancelling leaves the part as it was.
    auto edited = std::make_unique<TItemDirt>();
    edited->MassUnitIdx = m_options ? m_options->MassUnitIdx : 0;
    const TDirtSums s = sums();
    // exec() runs its own event loop, and SetPart() may bind another part before it returns; this
    // copy lets the test below notice.
    TWeighingSingleItem *part = m_part;
    auto *w = new TFormDirtLine(this, m_options, edited.get(), s.Percent - edited->Percent,
                                s.Mass - edited->Mass, partNet(), IsSmallWeighingScale());
    const bool ok = w->exec() == QDialog::Accepted;
    delete w;
    // The line belongs to the part it was checked against.
    if (!ok || !m_part || m_part != part)
        return;
    auto line = std::make_unique<TItemDirt>();
    line->Assign(*edited);
    m_part->DirtItems.push_back(std::move(line));
    Refresh();
}

void TFrameDirtList::actEditDirtExecute()
{
    if (!m_part)
        return;
    TItemDirt *line = SelectedLine();
    if (!line) {
        sidewin::Warn(strtxtFrameDirtList_01);
        return;
    }
    // The window gets what the other lines add up to, so the line's old mass does not count
    // against its new one: with a total of 100 kg, editing a 30 kg line passes 70 kg.
    const TDirtSums s = sums();
    auto *w = new TFormDirtLine(this, m_options, line, s.Percent - line->Percent,
                                s.Mass - line->Mass, partNet(), IsSmallWeighingScale());
    const bool ok = w->exec() == QDialog::Accepted;
    delete w;
    if (ok) {
        Refresh();
        SelectLine(line);
    }
}

// A line never stored is marked here too, where ClearLines() would erase it.
void TFrameDirtList::actDelDirtExecute()
{
    if (!m_part)
        return;
    TItemDirt *line = SelectedLine();
    if (!line) {
        sidewin::Warn(strtxtFrameDirtList_02);
        return;
    }
    if (!sidewin::Ask(strtxtFrameDirtList_03))
        return;
    // The line stays in the list, marked, so that the store removes its row.
    line->Deleted = true;
    Refresh();
}

// ---- one line ---------------------------------------------------------------------

TDirtProductPicker &DirtProductPicker()
{
    // One picker for the whole program, returned by reference so that a caller can install its
    // own. While it is empty, the product is chosen from the dictionary table below.
    static TDirtProductPicker picker;
    return picker;
}

namespace {

bool chooseFromTabOne(QWidget *Owner, TWeightOpt *Options, TSimpleItem &Item)
{
    // No options or no first table gives false, which the caller takes as a cancelled choice.
    if (!Options || !Options->DictionaryTables[0])
        return false;
    QPointer<TFormTabGrid> w = TFormTabGrid::CreateForItem(Owner, Options, Options->DictionaryTables[0].get(), &Item);
    return w->exec() == QDialog::Accepted;
}

} // namespace

// Line is not owned and may be null: the fields then start empty and OK only checks the input and
// closes. OtherPercent and OtherMassKg are the sums without this line, and OtherMassKg and NetKg
// are in kilograms whatever unit the window shows.
TFormDirtLine::TFormDirtLine(QWidget *Owner, TWeightOpt *Options, TItemDirt *Line, const TDecimal &OtherPercent,
                             const TDecimal &OtherMassKg, const TDecimal &NetKg, bool SmallScale)
    : QDialog(Owner)
    , m_options(Options)
    , m_line(Line)
    , m_otherPercent(OtherPercent)
    , m_otherMassKg(OtherMassKg)
    , m_netKg(NetKg)
{
    setObjectName(QStringLiteral("FormDirtLine"));
    setWindowTitle(QStringLiteral("POZYCJA WAŻENIA"));
    auto *layout = new QGridLayout(this);
    LblInfoForm = new QLabel(QStringLiteral("POZYCJA WAŻENIA"), this);
    LblInfoForm->setObjectName(QStringLiteral("LblInfoForm"));
    QFont hf = LblInfoForm->font();
    hf.setPointSize(12);
    hf.setBold(true);
    LblInfoForm->setFont(hf);
    layout->addWidget(LblInfoForm, 0, 0, 1, 4);

    edtProductName = new QLineEdit(this);
    edtProductName->setObjectName(QStringLiteral("edtProductName"));
    btnProductChoose = new QPushButton(QStringLiteral("WYBIERZ"), this);
    btnProductChoose->setObjectName(QStringLiteral("btnProductChoose"));
    // With automatic default buttons QDialog would turn Enter into a click; here eventFilter()
    // uses Enter to step through the fields.
    btnProductChoose->setAutoDefault(false);
    layout->addWidget(edtProductName, 1, 0, 1, 3);
    layout->addWidget(btnProductChoose, 1, 3);

    seValueKg = new TDecimalSpinBox(this);
    seValueKg->setObjectName(QStringLiteral("seValueKg"));
    seValueKg->setButtonSymbols(QAbstractSpinBox::NoButtons);
    seValueKg->setAlignment(Qt::AlignRight);
    seValueKg->setRange(0, 999999);
    lblUnit = new QLabel(Options ? Options->GetMassUnitName() : QStringLiteral("kg"), this);
    lblUnit->setObjectName(QStringLiteral("lblUnit"));
    layout->addWidget(seValueKg, 2, 0, 1, 2);
    layout->addWidget(lblUnit, 2, 2);

    lblValueProc = new QLabel(QStringLiteral("Procent"), this);
    lblValueProc->setObjectName(QStringLiteral("lblValueProc"));
    seValueProc = new TDecimalSpinBox(this);
    seValueProc->setObjectName(QStringLiteral("seValueProc"));
    seValueProc->setButtonSymbols(QAbstractSpinBox::NoButtons);
    seValueProc->setRange(0, 100);
    seValueProc->setDecimals(1);
    lblPercent = new QLabel(QStringLiteral("%"), this);
    lblPercent->setObjectName(QStringLiteral("lblPercent"));
    layout->addWidget(lblValueProc, 3, 0);
    layout->addWidget(seValueProc, 3, 1);
    layout->addWidget(lblPercent, 3, 2);

    BtnOk = new QPushButton(QStringLiteral("OK"), this);
    BtnOk->setObjectName(QStringLiteral("BtnOk"));
    BtnOk->setAutoDefault(false);
    BtnCancel = new QPushButton(QStringLiteral("Anuluj"), this);
    BtnCancel->setObjectName(QStringLiteral("BtnCancel"));
    BtnCancel->setAutoDefault(false);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(BtnOk);
    buttons->addWidget(BtnCancel);
    layout->addLayout(buttons, 4, 0, 1, 4);

    // The line as it stands; a line is entered by mass only.
    edtProductName->setText(Line ? Line->ProductName : QString());
    // The product id and the choice value ride along as the Tag properties of these two widgets;
    // ProductId() and ChoiceValue() read them back on OK.
    edtProductName->setProperty("Tag", Line ? Line->ProductId : 0);
    btnProductChoose->setProperty("Tag", Line ? Line->ChoiceValue : 0);
    // The decimals come before the value, since the shown mass is rounded to them: 1250 kg in Mg
    // with 3 decimals becomes 1.250.
    SetSpinEditDecimals(seValueKg, MassEditDecimals(Options, SmallScale));
    // A line's mass in the display mass unit (kilograms / 1000 for Mg and t).
    const bool perTonne = Options && Options->GetKgPerMassUnit() > 1;
    const TDecimal shown = Line ? (perTonne ? Line->Mass.Divide(1000, seValueKg->decimals()) : Line->Mass.Round(seValueKg->decimals()))
                                : TDecimal();
    seValueKg->SetDecimalValue(shown);
    // Hidden, the percent box is left out by Enter and counts as zero on OK; were it shown, both
    // would use it.
    seValueProc->setValue(0);
    ShowControls({seValueProc, lblValueProc, lblPercent}, false);

    connect(btnProductChoose, &QPushButton::clicked, this, &TFormDirtLine::actProductChooseExecute);
    connect(BtnOk, &QPushButton::clicked, this, &TFormDirtLine::actOkExecute);
    connect(BtnCancel, &QPushButton::clicked, this, &QDialog::reject);
    for (QWidget *w : {static_cast<QWidget *>(edtProductName), static_cast<QWidget *>(seValueKg),
                       static_cast<QWidget *>(seValueProc)})
        w->installEventFilter(this);
    InstallFocusColoring(this);
    resize(420, 170);
}

int TFormDirtLine::ProductId() const { return edtProductName->property("Tag").toInt(); }
int TFormDirtLine::ChoiceValue() const { return btnProductChoose->property("Tag").toInt(); }

void TFormDirtLine::actProductChooseExecute()
{
    TSimpleItem item;
    // The product now set goes in with the item, and a cancelled choice leaves name, id and choice
    // value alone. An installed picker is used before the dictionary table.
    item.Id = ProductId();
    const bool chosen =
        DirtProductPicker() ? DirtProductPicker()(this, m_options, item) : chooseFromTabOne(this, m_options, item);
    if (!chosen)
        return;
    edtProductName->setProperty("Tag", item.Id);
    edtProductName->setText(item.Name);
    btnProductChoose->setProperty("Tag", item.WasteId);
}

bool TFormDirtLine::actOkExecute()
{
    const double kgPerUnit = m_options ? m_options->GetKgPerMassUnit() : 1.0;
    // isHidden() tells whether the box itself was hidden, so the result does not depend on the
    // window being on screen.
    const TDecimal percent = seValueProc->isHidden() ? TDecimal() : seValueProc->DecimalValue();
    const TDecimal mass = seValueKg->DecimalValue();
    const TDirtLineCheck c = CheckDirtLine(edtProductName->text(), percent, mass, kgPerUnit,
                                           m_otherPercent, m_otherMassKg, m_netKg);
    // Nothing is written to the line until the check passes; on failure the window stays open with
    // the focus on the field concerned: 0 the name, 2 the percent, anything else the mass.
    if (!c.IsValid()) {
        sidewin::Warn(c.Message);
        QWidget *field = c.Field == 0 ? static_cast<QWidget *>(edtProductName)
                         : c.Field == 2 ? static_cast<QWidget *>(seValueProc)
                                        : static_cast<QWidget *>(seValueKg);
        SafeSetFocus(field);
        return false;
    }
    if (m_line) {
        m_line->ProductId = ProductId();
        m_line->ProductName = edtProductName->text().trimmed();
        m_line->Percent = percent;
        m_line->ChoiceValue = ChoiceValue();
        // Mass is kept in kilograms: 1.25 typed in Mg is stored as 1250. The constructor divides
        // by the same 1000, so both places must change together.
        m_line->Mass = kgPerUnit > 1 ? mass * 1000 : mass;
    }
    accept();
    return true;
}

// Enter steps from the name to the mass, then to the percent if it is not hidden, then to OK,
// which still has to be pressed. Returning true keeps the key from the field and from QDialog,
// which would otherwise handle it as well.
bool TFormDirtLine::eventFilter(QObject *Watched, QEvent *Event)
{
    if (Event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(Event)->key();
        if (key == Qt::Key_Escape) {
            reject();
            return true;
        }
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (Watched == edtProductName)
                SafeSetFocus(seValueKg);
            else if (Watched == seValueKg && !seValueProc->isHidden())
                SafeSetFocus(seValueProc);
            else
                SafeSetFocus(BtnOk);
            return true;
        }
    }
    return QDialog::eventFilter(Watched, Event);
}
