#include "weighing/window/frmBoxList.h"

#include <QFont>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

#include "core/vykResources.h"
#include "core/vykUtils.h"
#include "core/widgets/vykUtilsWidgets.h"
#include "shell/vykWeightClasses.h"
#include "weighing/frames/frameExt.h"
#include "weighing/record/modDoubleWeight.h"

namespace {

QTableWidget *makeGrid(QWidget *parent, const QString &name, const QStringList &columns)
{
    auto *g = new QTableWidget(0, int(columns.size()), parent);
    g->setObjectName(name);
    g->setHorizontalHeaderLabels(columns);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->verticalHeader()->hide();
    g->horizontalHeader()->setStretchLastSection(true);
    return g;
}

void setCell(QTableWidget *g, int row, int column, const QString &text)
{
    g->setItem(row, column, new QTableWidgetItem(text));
}

// A new last row of a lines grid with the line's code and name; its row.
int addLineRow(QTableWidget *g, const TBoxItem &line)
{
    const int r = g->rowCount();
    g->insertRow(r);
    setCell(g, r, 0, line.Code);
    setCell(g, r, 1, line.Name);
    return r;
}

QString massText(TWeightOpt *options, double kg)
{
    return options ? options->FormatMassWithUnit(-1, kg) : FloatToFixedText(kg, 0);
}

} // namespace

double BoxesTakenMass(const TBoxOper &Boxes)
{
    double m = 0;
    for (const TBoxItem &b : Boxes.Lines)
        if (!b.Deleted)
            m += b.UnitMass * b.Taken;
    return m;
}

double BoxesReturnedMass(const TBoxOper &Boxes)
{
    double m = 0;
    for (const TBoxItem &b : Boxes.Lines)
        if (!b.Deleted)
            m += b.UnitMass * b.Returned;
    return m;
}

TFormBoxList::TFormBoxList(QWidget *Owner, bool ContainerWording, TBoxOper *Boxes, TWeightOpt *Options,
                           TModuleDoubleWeight *Module)
    : QDialog(Owner), m_target(Boxes)
{
    setObjectName(QStringLiteral("FormBoxList"));
    setWindowTitle(ContainerWording ? strtxtWpackContainersCaption : strtxtWpackBoxesCaption);
    if (m_target)
        m_lines.Assign(*m_target);
    if (Module)
        m_kinds = Module->LoadPackagingKinds();
    (void)Options;

    auto *lay = new QVBoxLayout(this);
    auto *grids = new QHBoxLayout;
    lay->addLayout(grids);
    GridBoxes = makeGrid(this, QStringLiteral("GridBoxes"), {QStringLiteral("Kod"), QStringLiteral("Nazwa")});
    GridLines = makeGrid(this, QStringLiteral("GridLines"),
                         {QStringLiteral("Kod"), QStringLiteral("Nazwa"), strtxtWpackBoxTaken, strtxtWpackBoxReturned});
    grids->addWidget(GridBoxes, 1);
    grids->addWidget(GridLines, 2);
    GridBoxes->setRowCount(int(m_kinds.size()));
    for (int i = 0; i < int(m_kinds.size()); ++i) {
        setCell(GridBoxes, i, 0, m_kinds[size_t(i)].Code);
        setCell(GridBoxes, i, 1, m_kinds[size_t(i)].Name);
    }
    if (!m_kinds.empty())
        GridBoxes->selectRow(0);

    BtnAdd = new QPushButton(QStringLiteral("Dodaj"), this);
    BtnAdd->setObjectName(QStringLiteral("BtnAdd"));
    BtnDelete = new QPushButton(QStringLiteral("Usuń"), this);
    BtnDelete->setObjectName(QStringLiteral("BtnDelete"));
    BtnOk = new QPushButton(QStringLiteral("OK"), this);
    BtnOk->setObjectName(QStringLiteral("BtnOk"));
    BtnCancel = new QPushButton(QStringLiteral("Anuluj"), this);
    auto *row = new QHBoxLayout;
    row->addWidget(BtnAdd);
    row->addWidget(BtnDelete);
    row->addStretch(1);
    row->addWidget(BtnOk);
    row->addWidget(BtnCancel);
    lay->addLayout(row);

    connect(GridBoxes, &QTableWidget::cellDoubleClicked, this, [this](int r, int) { AddKind(r); });
    connect(GridBoxes, &QTableWidget::activated, this, [this](const QModelIndex &i) { AddKind(i.row()); });
    connect(BtnAdd, &QPushButton::clicked, this, [this] { AddKind(GridBoxes->currentRow()); });
    connect(BtnDelete, &QPushButton::clicked, this, [this] { DeleteSelectedLine(); });
    connect(BtnOk, &QPushButton::clicked, this, [this] { AkcOkExecute(); });
    connect(BtnCancel, &QPushButton::clicked, this, &QDialog::reject);
    showLines();
    resize(720, 380);
}

TFormBoxList *TFormBoxList::CreateForWeighing(QWidget *Owner, bool ContainerWording, TBoxOper *Boxes,
                                              TWeightOpt *Options, TModuleDoubleWeight *Module)
{
    return new TFormBoxList(Owner, ContainerWording, Boxes, Options, Module);
}

void TFormBoxList::showLines()
{
    GridLines->setRowCount(0);
    for (const TBoxItem &b : m_lines.Lines) {
        if (b.Deleted)
            continue;
        const int r = addLineRow(GridLines, b);
        for (int c : {2, 3}) {
            auto *s = new QSpinBox(GridLines);
            s->setRange(0, 99999);
            s->setValue(c == 2 ? b.Taken : b.Returned);
            GridLines->setCellWidget(r, c, s);
        }
    }
}

// The counts typed in the lines' spin boxes into the lines (rows follow the lines not deleted).
void TFormBoxList::readCounts()
{
    int r = 0;
    for (TBoxItem &b : m_lines.Lines) {
        if (b.Deleted)
            continue;
        if (auto *s = qobject_cast<QSpinBox *>(GridLines->cellWidget(r, 2)))
            b.Taken = s->value();
        if (auto *s = qobject_cast<QSpinBox *>(GridLines->cellWidget(r, 3)))
            b.Returned = s->value();
        ++r;
    }
}

void TFormBoxList::AddKind(int KindRow)
{
    if (KindRow < 0 || KindRow >= int(m_kinds.size()))
        return;
    readCounts();
    const TBoxItem &kind = m_kinds[size_t(KindRow)];
    int row = 0;
    for (TBoxItem &b : m_lines.Lines) {
        if (b.Deleted)
            continue;
        if (b.BoxId == kind.BoxId) {
            ++b.Taken;
            showLines();
            GridLines->selectRow(row);
            return;
        }
        ++row;
    }
    TBoxItem line = kind;
    line.Id = 0;
    line.Taken = 1;
    line.Returned = 0;
    m_lines.Lines.push_back(line);
    showLines();
    GridLines->selectRow(GridLines->rowCount() - 1);
}

void TFormBoxList::DeleteSelectedLine()
{
    const int selected = GridLines->currentRow();
    if (selected < 0)
        return;
    readCounts();
    int r = 0;
    for (auto it = m_lines.Lines.begin(); it != m_lines.Lines.end(); ++it) {
        if (it->Deleted)
            continue;
        if (r++ == selected) {
            m_lines.Lines.erase(it);
            break;
        }
    }
    showLines();
}

void TFormBoxList::AkcOkExecute()
{
    readCounts();
    std::erase_if(m_lines.Lines, [](const TBoxItem &b) { return b.Taken <= 0 && b.Returned <= 0; });
    if (m_target)
        m_target->Assign(m_lines);
    accept();
}

TFramePackage::TFramePackage(QWidget *Parent, TWeightOpt *Options) : QFrame(Parent), m_options(Options)
{
    setObjectName(QStringLiteral("FramePackage"));
    auto *lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    GridLines = makeGrid(this, QStringLiteral("GridPackage"),
                         {QStringLiteral("Kod"), QStringLiteral("Nazwa"), strtxtWpackBoxTaken, strtxtWpackBoxReturned});
    GridLines->setFocusPolicy(Qt::NoFocus);
    LblTakenMass = new QLabel(this);
    LblTakenMass->setObjectName(QStringLiteral("LblTakenMass"));
    LblReturnedMass = new QLabel(this);
    LblReturnedMass->setObjectName(QStringLiteral("LblReturnedMass"));
    lay->addWidget(GridLines, 1);
    lay->addWidget(LblTakenMass);
    lay->addWidget(LblReturnedMass);
    ShowWeighing(TBoxOper());
}

void TFramePackage::ShowWeighing(const TBoxOper &Boxes)
{
    GridLines->setRowCount(0);
    for (const TBoxItem &b : Boxes.Lines) {
        if (b.Deleted)
            continue;
        const int r = addLineRow(GridLines, b);
        setCell(GridLines, r, 2, QString::number(b.Taken));
        setCell(GridLines, r, 3, QString::number(b.Returned));
    }
    LblTakenMass->setText(FormatText(strtxtWpackTakenMass, {massText(m_options, BoxesTakenMass(Boxes))}));
    LblReturnedMass->setText(FormatText(strtxtWpackReturnedMass, {massText(m_options, BoxesReturnedMass(Boxes))}));
}

void TFramePackage::SetLargeFonts()
{
    QFont f = font();
    f.setPointSizeF(f.pointSizeF() * 1.4);
    setFont(f);
}

void RegisterPackageFrame()
{
    TSideFrameMaker &m = SideFrameMakers().Package;
    m.Make = [](QWidget *panel, TWeightOpt *options) -> QWidget * { return new TFramePackage(panel, options); };
    m.SetLargeFonts = [](QWidget *frame) {
        if (auto *p = qobject_cast<TFramePackage *>(frame))
            p->SetLargeFonts();
    };
    m.Release = {};
}
