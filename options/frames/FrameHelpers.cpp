/*
 * Creates named controls for the device frames and adjusts their save tables. The object names
 * given here are what a frame's table rows use to find their controls, so a name and its row must
 * agree. KeepUnshownValues has to run after the controls are filled and before the operator can
 * change them, because it takes what they show at that moment as the untouched state.
 */
#include "options/frames/FrameHelpers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QSerialPortInfo>
#include <QSpinBox>

namespace frames {

QCheckBox *Check(QWidget *Parent, const QString &Name, const QString &Caption)
{
    auto *c = new QCheckBox(Caption, Parent);
    c->setObjectName(Name);
    return c;
}

QSpinBox *Spin(QWidget *Parent, const QString &Name, int Min, int Max, int Value)
{
    auto *s = new QSpinBox(Parent);
    s->setObjectName(Name);
    s->setRange(Min, Max);
    s->setValue(Value);
    return s;
}

QComboBox *Combo(QWidget *Parent, const QString &Name, const QStringList &Items)
{
    auto *c = new QComboBox(Parent);
    c->setObjectName(Name);
    c->addItems(Items);
    c->setCurrentIndex(0);
    return c;
}

QLineEdit *LineEdit(QWidget *Parent, const QString &Name, int MaxLength, bool Digits)
{
    auto *e = new QLineEdit(Parent);
    e->setObjectName(Name);
    e->setMaxLength(MaxLength);
    // The pattern also accepts an empty text, so the field can be cleared. The validator is a
    // child of the edit and goes with it.
    if (Digits)
        e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), e));
    return e;
}

QLabel *Label(QWidget *Parent, const QString &Name, const QString &Caption)
{
    auto *l = new QLabel(Caption, Parent);
    if (!Name.isEmpty())
        l->setObjectName(Name);
    return l;
}

QComboBox *PortCombo(QWidget *Parent, const QString &Name)
{
    auto *c = new QComboBox(Parent);
    c->setObjectName(Name);
    c->setEditable(true);
    // Typed text is not added to the list of ports.
    c->setInsertPolicy(QComboBox::NoInsert);
    return c;
}

void FillPorts(QComboBox *Combo)
{
    // A failing list leaves the box empty.
    Combo->clear();
    for (const QSerialPortInfo &p : QSerialPortInfo::availablePorts())
        Combo->addItem(p.portName());
    // The first item added would otherwise become the current one and look like a chosen port.
    Combo->setCurrentIndex(-1);
}

QStringList ChannelItems()
{
    QStringList items{QStringLiteral("- - -")};
    for (int k = 0; k <= 7; ++k)
        items << QString::number(k);
    return items;
}

TOptionTable KeepUnshownValues(QWidget *Root, const TOptionTable &Table, QStringList *Kept)
{
    TOptionTable out = Table;
    for (TOptionRow &row : out) {
        // Skipped are rows with no control, rows that are only shown, and rows that have no held
        // value or bring their own Value function.
        if (row.Control.isEmpty() || row.Rule == TOptionRule::FillOnly || !row.Held || row.Value)
            continue;
        QWidget *w = FindOptionControl(Root, row.Control);
        if (!w)
            continue;
        const QVariant shown = OptionControlValue(w, row.Type);
        const QVariant held = row.Held();
        bool same = true;
        switch (row.Type) {
        case TOptionType::Bool:
            same = shown.toBool() == held.toBool();
            break;
        case TOptionType::Integer:
        case TOptionType::Index:
            same = shown.toInt() == held.toInt();
            break;
        default:
            // The texts are compared the way the row's own rule does it, so blanks at the ends
            // alone are no difference for a trimmed row.
            same = row.Rule == TOptionRule::ChangedTrimmed ? shown.toString().trimmed() == held.toString().trimmed()
                                                           : shown.toString() == held.toString();
            break;
        }
        if (same)
            continue;
        if (Kept)
            *Kept << row.Key;
        // Example: 300 is held, but a spin box of 1 to 255 shows 255. The row now holds 255, so an
        // untouched box compares equal and 300 stays stored, while a change to 20 differs and is
        // saved.
        row.Held = [shown] { return shown; };
        w->setToolTip(QStringLiteral("%1 = %2").arg(row.Key, held.toString()));
        qInfo("%s/%s: the stored value %s is kept; the control shows %s", qPrintable(row.Section), qPrintable(row.Key),
              qPrintable(held.toString()), qPrintable(shown.toString()));
    }
    return out;
}

} // namespace frames
