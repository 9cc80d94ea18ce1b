#pragma once
// Builds the controls of a settings page and, for each control that shows a
// setting, its row of the save table in one call, so that what a page shows
// and what the save writes cannot drift apart.

#include <QString>
#include <QStringList>

#include <functional>

#include "options/OptionsSaveEngine.h"

class QCheckBox;
class QComboBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QSpinBox;
class QWidget;
class TWeightOpt;

class TOptionsPageBuilder
{
public:
    TOptionsPageBuilder(TOptionTable &Table, TWeightOpt *Options) : m_table(Table), m_options(Options) {}

    // A column of rows inside Parent; every control goes below the one before.
    void Begin(QWidget *Parent);
    QGroupBox *Group(const QString &Name, const QString &Caption);
    void EndGroup();

    // A control without a key shows its design value and is not saved.
    QCheckBox *Check(const QString &Name, const QString &Caption, const QString &Section, const QString &Key,
                     TOptionRule Rule, std::function<bool(TWeightOpt &)> Held);
    // A switch this station cannot turn on: always unticked and disabled; still
    // saved (as false) when it has a key.
    QCheckBox *FixedOff(const QString &Name, const QString &Caption, const QString &Section = QString(),
                        const QString &Key = QString());
    QSpinBox *Spin(const QString &Name, const QString &Label, int Min, int Max, const QString &Section,
                   const QString &Key, TOptionRule Rule, std::function<int(TWeightOpt &)> Held);
    QComboBox *Combo(const QString &Name, const QString &Label, const QStringList &Items, const QString &Section,
                     const QString &Key, TOptionRule Rule, std::function<int(TWeightOpt &)> Held);
    QLineEdit *Edit(const QString &Name, const QString &Label, int MaxLength, const QString &Section, const QString &Key,
                    TOptionRule Rule, std::function<QString(TWeightOpt &)> Held);
    void Stretch();
    // Puts a control of the caller's own in the column (with its label, if any).
    void Place(QWidget *Label, QWidget *Control);
    // The widget the next control belongs to (the open group, else the page).
    QWidget *Host() const;
    // The label placed with the last control (none when it had no label).
    QLabel *LastLabel() const { return m_lastLabel; }

private:
    template <typename T> std::function<QVariant()> HeldOf(std::function<T(TWeightOpt &)> Held) const;

    TOptionTable &m_table;
    TWeightOpt *m_options;
    QWidget *m_page = nullptr;
    QGridLayout *m_grid = nullptr;
    QGridLayout *m_pageGrid = nullptr;
    QGroupBox *m_group = nullptr;
    QLabel *m_lastLabel = nullptr;
    int m_row = 0;
    int m_pageRow = 0;
};
