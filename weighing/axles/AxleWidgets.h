#pragma once
// What the axle and train windows share on screen: read-only lists with whole-row
// selection whose odd rows are painted in the button-face colour and even rows in
// the window colour, and label colours.
#include <QColor>
#include <QStringList>

class QLabel;
class QTreeWidget;
class QWidget;

namespace axlewidgets {

QTreeWidget *MakeList(QWidget *Parent, const QStringList &Captions);
// The alternating row colours (rows counted from 1: odd rows button face).
void PaintRows(QTreeWidget *List);
void SetTextColor(QLabel *Label, const QColor &Color);
void SetColors(QWidget *Widget, const QColor &Background, const QColor &Text);

} // namespace axlewidgets
