/*
 * Both dialogs write piece counts straight into the caller's TBoxOper, and only when OK is
 * pressed; Cancel rejects without touching it. Each keeps its own copy of the kind or line it was
 * opened for, plus a pointer to the packaging, which has to outlive the dialog. New pieces go
 * through AddBoxPieces, while a correction overwrites the count of the line found again by its
 * BoxId.
 */
#include "weighing/window/frmBoxAmount.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

#include "core/widgets/vykUtilsWidgets.h"
#include "weighing/window/frmBoxList.h"

namespace {

// The minimum decides whether "nothing" can be entered: TFormChooseList passes 0 because either
// side may stay empty, TFormBoxAmount passes 1.
QSpinBox *countEdit(QWidget *parent, const QString &name, int minimum)
{
    auto *e = new QSpinBox(parent);
    e->setObjectName(name);
    e->setRange(minimum, 10000000);
    return e;
}

// Cancel is wired here, but OK is only created and handed back through the reference, so each
// dialog has to connect its own action to it.
QHBoxLayout *okCancel(QDialog *d, QPushButton *&ok)
{
    ok = new QPushButton(QStringLiteral("Ok"), d);
    ok->setObjectName(QStringLiteral("BtnOk"));
    ok->setDefault(true);
    auto *cancel = new QPushButton(QStringLiteral("Anuluj"), d);
    QObject::connect(cancel, &QPushButton::clicked, d, &QDialog::reject);
    auto *row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(ok);
    row->addWidget(cancel);
    return row;
}

} // namespace

TFormChooseList::TFormChooseList(QWidget *Owner, int PresetSide, TBoxOper *Boxes, const TBoxItem &Kind)
    : QDialog(Owner), m_boxes(Boxes), m_kind(Kind)
{
    setObjectName(QStringLiteral("FormChooseList"));
    setWindowTitle(Kind.Name);
    auto *g = new QGridLayout(this);
    EdtAmountTake = countEdit(this, QStringLiteral("EdtAmountTake"), 0);
    EdtAmountRemove = countEdit(this, QStringLiteral("EdtAmountRemove"), 0);
    EdtAmountTake->setValue(PresetSide == 1 ? 1 : 0);
    EdtAmountRemove->setValue(PresetSide == 2 ? 1 : 0);
    g->addWidget(new QLabel(QStringLiteral("POBRANIE"), this), 0, 0, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("Liczba sztuk"), this), 1, 0);
    g->addWidget(EdtAmountTake, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("ZWROT"), this), 2, 0, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("Liczba sztuk"), this), 3, 0);
    g->addWidget(EdtAmountRemove, 3, 1);
    g->addLayout(okCancel(this, BtnOk), 4, 0, 1, 2);
    connect(BtnOk, &QPushButton::clicked, this, [this] { AkcOkExecute(); });
    // Enter in the taken count goes on to the returned count, there to OK.
    connect(EdtAmountTake->findChild<QLineEdit *>(), &QLineEdit::returnPressed, this,
            [this] { SafeSetFocus(EdtAmountRemove); });
    InstallFocusColoring(this);
    SafeSetFocus(PresetSide == 2 ? EdtAmountRemove : EdtAmountTake);
}

void TFormChooseList::AkcOkExecute()
{
    // With both counts left at 0 AddBoxPieces adds nothing, yet the dialog still closes as
    // accepted.
    if (m_boxes)
        AddBoxPieces(*m_boxes, m_kind, EdtAmountTake->value(), EdtAmountRemove->value());
    accept();
}

TFormBoxAmount::TFormBoxAmount(QWidget *Owner, bool Returned, const TBoxItem &Line, TBoxOper *Boxes)
    : QDialog(Owner), m_returned(Returned), m_line(Line), m_boxes(Boxes)
{
    setObjectName(QStringLiteral("FormBoxAmount"));
    setWindowTitle(QStringLiteral("Podaj liczbę sztuk"));
    const int pieces = Returned ? Line.Returned : Line.Taken;
    // Decided once, from the count at opening: 5 pieces mean OK replaces the 5, 0 pieces mean OK
    // adds to the side.
    m_editing = pieces > 0;
    auto *g = new QGridLayout(this);
    EdtAmount = countEdit(this, QStringLiteral("EdtAmount"), 1);
    EdtAmount->setValue(m_editing ? pieces : 1);
    g->addWidget(new QLabel(QStringLiteral("Liczba sztuk"), this), 0, 0);
    g->addWidget(EdtAmount, 0, 1);
    g->addLayout(okCancel(this, BtnOk), 1, 0, 1, 2);
    connect(BtnOk, &QPushButton::clicked, this, [this] { Accept(); });
    InstallFocusColoring(this);
    SafeSetFocus(EdtAmount);
}

// Looks the line up again because m_line is only a copy. The pointer leads into Lines and holds
// until that vector changes; null when there is no packaging or no live line of the kind.
TBoxItem *TFormBoxAmount::line()
{
    if (!m_boxes)
        return nullptr;
    for (TBoxItem &b : m_boxes->Lines)
        if (!b.Deleted && b.BoxId == m_line.BoxId)
            return &b;
    return nullptr;
}

void TFormBoxAmount::Accept()
{
    if (m_editing)
        AkcEditExecute();
    else
        AkcOkExecute();
}

void TFormBoxAmount::AkcEditExecute()
{
    // Sets the count and does not add: a line with 5 taken, changed to 8, ends with 8.
    if (TBoxItem *b = line(); b && EdtAmount->value() > 0)
        (m_returned ? b->Returned : b->Taken) = EdtAmount->value();
    accept();
}

void TFormBoxAmount::AkcOkExecute()
{
    // The entered count goes to one side and 0 to the other, so the other side keeps its pieces.
    if (m_boxes && m_line.BoxId > 0)
        AddBoxPieces(*m_boxes, m_line, m_returned ? 0 : EdtAmount->value(), m_returned ? EdtAmount->value() : 0);
    accept();
}
