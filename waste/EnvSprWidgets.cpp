/*
 * Builds the widgets of list-based edit windows: lists, rows, inputs and a dialog frame. Facts
 * about a list travel in its items' Qt::UserRole data: NewSprList leaves each column's alignment
 * on the header item, where AddSprRow reads it, and AddSprRow leaves the caller's number in column
 * 0, where SelectedSprRow finds it again. The ChosenSprRow step adds a range check and a warning.
 * A TSprDialog is filled in order: the constructor makes the layouts, AddButtons closes the
 * bottom, and only then can AddButtonLeft be used.
 */
#include "waste/EnvSprWidgets.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/vykResources.h"
#include "core/widgets/vykUtilsWidgets.h"

QTreeWidget *NewSprList(QWidget *Parent, const char *Name, std::initializer_list<TSprColumn> Columns)
{
    auto *l = new QTreeWidget(Parent);
    l->setObjectName(QLatin1String(Name));
    l->setRootIsDecorated(false);
    l->setSelectionMode(QAbstractItemView::SingleSelection);
    l->setSelectionBehavior(QAbstractItemView::SelectRows);
    l->setEditTriggers(QAbstractItemView::NoEditTriggers);
    l->setAlternatingRowColors(true);
    l->setUniformRowHeights(true);
    l->header()->setSectionsClickable(false);
    l->setStyleSheet(QStringLiteral("QTreeWidget::item { border-right: 1px solid #d0d0d0; border-bottom: 1px solid #d0d0d0; }"));
    QStringList captions;
    for (const TSprColumn &c : Columns)
        captions << QString::fromUtf8(c.Caption);
    // The labels create the columns, so widths and alignments come after them; a width set for a
    // column that does not exist yet is lost.
    l->setHeaderLabels(captions);
    int i = 0;
    for (const TSprColumn &c : Columns) {
        l->setColumnWidth(i, c.Width);
        l->headerItem()->setTextAlignment(i, Qt::AlignCenter);
        l->headerItem()->setData(i, Qt::UserRole, int(c.Align));
        ++i;
    }
    return l;
}

// A null Parent gives a top-level row, otherwise the row goes under that group. Data should be 0
// or more, since SelectedSprRow answers -1 for "no row".
QTreeWidgetItem *AddSprRow(QTreeWidget *List, QTreeWidgetItem *Parent, const QStringList &Texts, int Data)
{
    auto *item = Parent ? new QTreeWidgetItem(Parent, Texts) : new QTreeWidgetItem(List, Texts);
    for (int i = 0; i < Texts.size(); ++i)
        item->setTextAlignment(i, Qt::Alignment(List->headerItem()->data(i, Qt::UserRole).toInt()) | Qt::AlignVCenter);
    item->setData(0, Qt::UserRole, Data);
    return item;
}

// The current item can be unselected, for example a group header reached by a click, so both
// states are tested.
int SelectedSprRow(const QTreeWidget *List)
{
    const QTreeWidgetItem *i = List->currentItem();
    if (!i || !i->isSelected())
        return -1;
    const QVariant v = i->data(0, Qt::UserRole);
    return v.isValid() ? v.toInt() : -1;
}

void AskToChooseSprRow() { ShowWarning(strtxtKpDetail_03, QApplication::applicationName()); }

// With Count 3, rows 0 to 2 are returned; 3, or no selection, brings the warning and -1.
int ChosenSprRow(const QTreeWidget *List, size_t Count)
{
    const int row = SelectedSprRow(List);
    if (row >= 0 && size_t(row) < Count)
        return row;
    AskToChooseSprRow();
    return -1;
}

// A Text longer than Max is cut to it: "abcdef" with Max 4 becomes "abcd".
QLineEdit *NewSprEdit(QWidget *Parent, const char *Name, const QString &Text, int Max)
{
    auto *e = new QLineEdit(Text, Parent);
    e->setObjectName(QLatin1String(Name));
    e->setMaxLength(Max);
    return e;
}

QPushButton *NewSprButton(QWidget *Parent, const QString &Caption, const char *Name)
{
    auto *b = new QPushButton(Caption, Parent);
    b->setObjectName(QLatin1String(Name));
    if (Caption.size() <= 3)
        b->setFixedWidth(36);
    return b;
}

// With the last section's own stretching left on, it would share the spare width with Column. The
// column must already exist.
void FitSprTextColumn(QTreeWidget *List, int Column)
{
    QHeaderView *h = List->header();
    h->setStretchLastSection(false);
    h->setSectionResizeMode(Column, QHeaderView::Stretch);
}

// The user can neither fold nor unfold groups afterwards, so the caller has to expand them for
// their rows to show.
void MakeSprGroupedList(QTreeWidget *List)
{
    List->setIndentation(0);
    List->setItemsExpandable(false);
}

QTreeWidgetItem *AddSprGroup(QTreeWidget *List, const QString &Header, int GroupId)
{
    auto *g = new QTreeWidgetItem(List);
    g->setText(0, Header);
    // Spanning works only for an item already in a tree, which the constructor above saw to.
    g->setFirstColumnSpanned(true);
    // Kept in column 1, so that column 0 holds no row number and SelectedSprRow cannot take a
    // group for a row.
    g->setData(1, Qt::UserRole, GroupId);
    QFont f = g->font(0);
    f.setBold(true);
    g->setFont(0, f);
    g->setFlags(Qt::ItemIsEnabled);
    return g;
}

// Edit and Sum are handed back through the references and belong to Parent; the returned row has
// no parent until the caller adds it to a layout.
QHBoxLayout *NewSprEditAndSum(QWidget *Parent, QPushButton *&Edit, QLabel *&Sum)
{
    auto *row = new QHBoxLayout;
    Edit = new QPushButton(QStringLiteral("Edytuj"), Parent);
    Edit->setObjectName(QStringLiteral("SpeedButton3"));
    row->addWidget(Edit);
    row->addStretch(1);
    row->addWidget(new QLabel(QStringLiteral("Suma"), Parent));
    Sum = new QLabel(Parent);
    Sum->setObjectName(QStringLiteral("lblWastePaymentSum"));
    Sum->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Sum->setMinimumWidth(100);
    row->addWidget(Sum);
    return row;
}

TDecimalSpinBox *NewSprDecimal(QWidget *Parent, const char *Name, int Decimals, int Max)
{
    auto *s = new TDecimalSpinBox(Parent);
    s->setObjectName(QLatin1String(Name));
    s->setDecimals(Decimals);
    s->setRange(0, Max);
    return s;
}

// The box starts at 0 moved into the range, so Min 1 and Max 12 start it at 1.
QSpinBox *NewSprWhole(QWidget *Parent, const char *Name, int Min, int Max)
{
    auto *s = new QSpinBox(Parent);
    s->setObjectName(QLatin1String(Name));
    s->setRange(Min, Max);
    s->setAlignment(Qt::AlignRight);
    return s;
}

TSprDialog::TSprDialog(QWidget *Owner, const char *Name, const QString &Caption, const QString &Title) : QDialog(Owner)
{
    setObjectName(QLatin1String(Name));
    setWindowTitle(Caption);
    auto *root = new QVBoxLayout(this);
    auto *title = new QLabel(Title, this);
    title->setObjectName(QStringLiteral("lblTitle"));
    QFont f = title->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 1.2);
    title->setFont(f);
    title->setStyleSheet(QStringLiteral("QLabel { background: #3a5f8f; color: white; padding: 6px; }"));
    root->addWidget(title);
    Body = new QVBoxLayout;
    root->addLayout(Body, 1);
    Fields = new QFormLayout;
    Body->addLayout(Fields);
}

void TSprDialog::AddButtons(const QString &OkCaption)
{
    m_buttons = new QHBoxLayout;
    m_buttons->addStretch(1);
    btnOk = new QPushButton(OkCaption, this);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnOk->setDefault(true);
    btnCancel = new QPushButton(QStringLiteral("Anuluj"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    btnCancel->setShortcut(QKeySequence(Qt::Key_Escape));
    m_buttons->addWidget(btnOk);
    m_buttons->addWidget(btnCancel);
    // The cast holds because the constructor installed a QVBoxLayout; the buttons land below
    // whatever Body contains.
    static_cast<QVBoxLayout *>(layout())->addLayout(m_buttons);
    // The dialog closes as accepted only when OnOk returns true; on false it stays open with its
    // input.
    connect(btnOk, &QPushButton::clicked, this, [this] {
        if (OnOk())
            accept();
    });
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

QPushButton *TSprDialog::AddButtonLeft(const QString &Caption, const char *Name)
{
    auto *b = new QPushButton(Caption, this);
    b->setObjectName(QLatin1String(Name));
    // Index 0 lies before the stretch, which keeps the button at the left edge; a second call puts
    // its button left of the first.
    m_buttons->insertWidget(0, b);
    return b;
}
