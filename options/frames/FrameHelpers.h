#pragma once
// What the device frames of the settings window share: making their named
// controls, and the save table that keeps stored values their controls cannot
// show.

#include <QString>
#include <QStringList>

#include "options/OptionsSaveEngine.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QSpinBox;
class QTimeEdit;
class QWidget;

namespace frames {

QCheckBox *Check(QWidget *Parent, const QString &Name, const QString &Caption);
QSpinBox *Spin(QWidget *Parent, const QString &Name, int Min, int Max, int Value);
QComboBox *Combo(QWidget *Parent, const QString &Name, const QStringList &Items);
// A line edit of at most MaxLength characters; Digits: it takes digits only.
QLineEdit *LineEdit(QWidget *Parent, const QString &Name, int MaxLength, bool Digits = false);
// A label; an empty name leaves it unnamed.
QLabel *Label(QWidget *Parent, const QString &Name, const QString &Caption);
// The computer's serial ports, in an editable box so that a stored port the
// computer does not list is still shown and saved; nothing chosen.
QComboBox *PortCombo(QWidget *Parent, const QString &Name);
void FillPorts(QComboBox *Combo);
// "- - -", "0" .. "7": an input or output number; the index is stored (0 none).
QStringList ChannelItems();

// The save table for what the controls under Root show right after they were
// filled: a row whose control could not show its held value (a number past the
// control's range, an item the list has not, a text longer than the edit, a
// value the page leaves unshown) compares with what the control showed, so an
// untouched control keeps the stored value. The keys of those rows go to Kept.
TOptionTable KeepUnshownValues(QWidget *Root, const TOptionTable &Table, QStringList *Kept);

} // namespace frames
