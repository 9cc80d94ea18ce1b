/*
 * Adds controls to a settings page, one below the other, and appends a row to the caller's option
 * table for each control that has a key. Begin must run first, since it makes the grid the other
 * calls fill. Group sends the controls that follow into a box of its own until EndGroup returns to
 * the page. Each row carries a function that reads the held value, used later to fill the control
 * and to detect a change.
 */
#include "options/OptionsPageBuilder.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>

template <typename T>
std::function<QVariant()> TOptionsPageBuilder::HeldOf(std::function<T(TWeightOpt &)> Held) const
{
    // The pointer is copied so that the returned function does not depend on the builder, but the
    // options object must outlive the table. With no options or no reader the result is an invalid
    // QVariant.
    TWeightOpt *o = m_options;
    return [o, Held]() -> QVariant { return o && Held ? QVariant::fromValue(Held(*o)) : QVariant(); };
}

void TOptionsPageBuilder::Begin(QWidget *Parent)
{
    m_page = Parent;
    m_pageGrid = new QGridLayout(Parent);
    m_pageGrid->setColumnStretch(1, 1);
    m_grid = m_pageGrid;
    m_group = nullptr;
    m_row = m_pageRow = 0;
}

QWidget *TOptionsPageBuilder::Host() const { return m_group ? static_cast<QWidget *>(m_group) : m_page; }

QGroupBox *TOptionsPageBuilder::Group(const QString &Name, const QString &Caption)
{
    m_group = new QGroupBox(Caption, m_page);
    m_group->setObjectName(Name);
    // The box takes one page row across both columns, and its own rows start again at 0. It goes
    // on the page grid even when another group is open, so groups do not nest.
    m_pageGrid->addWidget(m_group, m_pageRow++, 0, 1, 2);
    m_grid = new QGridLayout(m_group);
    m_grid->setColumnStretch(1, 1);
    m_row = 0;
    return m_group;
}

void TOptionsPageBuilder::EndGroup()
{
    m_group = nullptr;
    m_grid = m_pageGrid;
    m_row = m_pageRow;
}

void TOptionsPageBuilder::Place(QWidget *Label, QWidget *Control)
{
    // A reference, so the increment below moves the counter of whichever grid is in use.
    int &row = m_group ? m_row : m_pageRow;
    m_lastLabel = qobject_cast<QLabel *>(Label);
    if (Label) {
        m_grid->addWidget(Label, row, 0);
        m_grid->addWidget(Control, row, 1, Qt::AlignLeft);
    } else {
        m_grid->addWidget(Control, row, 0, 1, 2);
    }
    ++row;
}

void TOptionsPageBuilder::Stretch()
{
    int &row = m_group ? m_row : m_pageRow;
    m_grid->setRowStretch(row++, 1);
}

QCheckBox *TOptionsPageBuilder::Check(const QString &Name, const QString &Caption, const QString &Section,
                                      const QString &Key, TOptionRule Rule, std::function<bool(TWeightOpt &)> Held)
{
    auto *box = new QCheckBox(Caption, Host());
    box->setObjectName(Name);
    Place(nullptr, box);
    if (!Key.isEmpty())
        m_table.push_back({Name, Section, Key, TOptionType::Bool, Rule, HeldOf<bool>(std::move(Held))});
    return box;
}

QCheckBox *TOptionsPageBuilder::FixedOff(const QString &Name, const QString &Caption, const QString &Section,
                                         const QString &Key)
{
    auto *box = new QCheckBox(Caption, Host());
    box->setObjectName(Name);
    box->setChecked(false);
    box->setEnabled(false);
    Place(nullptr, box);
    // The held value is a constant false, so filling the page cannot tick the box whatever the
    // options contain.
    if (!Key.isEmpty())
        m_table.push_back({Name, Section, Key, TOptionType::Bool, TOptionRule::Changed,
                           HeldOf<bool>([](TWeightOpt &) { return false; })});
    return box;
}

QSpinBox *TOptionsPageBuilder::Spin(const QString &Name, const QString &Label, int Min, int Max, const QString &Section,
                                    const QString &Key, TOptionRule Rule, std::function<int(TWeightOpt &)> Held)
{
    auto *spin = new QSpinBox(Host());
    spin->setObjectName(Name);
    // QSpinBox clamps to this range: with 1 to 10 and a held 0, the page shows 1, which the
    // Changed rule then sees as a change.
    spin->setRange(Min, Max);
    Place(Label.isEmpty() ? nullptr : new QLabel(Label, Host()), spin);
    if (!Key.isEmpty())
        m_table.push_back({Name, Section, Key, TOptionType::Integer, Rule, HeldOf<int>(std::move(Held))});
    return spin;
}

QComboBox *TOptionsPageBuilder::Combo(const QString &Name, const QString &Label, const QStringList &Items,
                                      const QString &Section, const QString &Key, TOptionRule Rule,
                                      std::function<int(TWeightOpt &)> Held)
{
    auto *combo = new QComboBox(Host());
    combo->setObjectName(Name);
    // The saved value is the item's position, so changing the order of Items changes what a stored
    // number means.
    combo->addItems(Items);
    Place(Label.isEmpty() ? nullptr : new QLabel(Label, Host()), combo);
    if (!Key.isEmpty())
        m_table.push_back({Name, Section, Key, TOptionType::Index, Rule, HeldOf<int>(std::move(Held))});
    return combo;
}

QLineEdit *TOptionsPageBuilder::Edit(const QString &Name, const QString &Label, int MaxLength, const QString &Section,
                                     const QString &Key, TOptionRule Rule, std::function<QString(TWeightOpt &)> Held)
{
    auto *edit = new QLineEdit(Host());
    edit->setObjectName(Name);
    // Zero or less keeps Qt's own length limit.
    if (MaxLength > 0)
        edit->setMaxLength(MaxLength);
    edit->setMinimumWidth(260);
    Place(Label.isEmpty() ? nullptr : new QLabel(Label, Host()), edit);
    if (!Key.isEmpty())
        m_table.push_back({Name, Section, Key, TOptionType::String, Rule, HeldOf<QString>(std::move(Held))});
    return edit;
}
