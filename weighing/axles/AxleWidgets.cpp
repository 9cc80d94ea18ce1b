/*
 * Builds plain read-only lists and recolours widgets by changing a copy of their palette, so the
 * other colour roles stay as they were.
 */
#include "weighing/axles/AxleWidgets.h"

#include <QHeaderView>
#include <QLabel>
#include <QTreeWidget>

namespace axlewidgets {

QTreeWidget *MakeList(QWidget *Parent, const QStringList &Captions)
{
    auto *l = new QTreeWidget(Parent);
    l->setColumnCount(int(Captions.size()));
    l->setHeaderLabels(Captions);
    l->setRootIsDecorated(false);
    l->setSelectionBehavior(QAbstractItemView::SelectRows);
    l->setEditTriggers(QAbstractItemView::NoEditTriggers);
    l->header()->setStretchLastSection(true);
    return l;
}

void PaintRows(QTreeWidget *List)
{
    // The colours are stored in the items, so rows added or moved later, or a changed palette,
    // need another call.
    const QColor face = List->palette().color(QPalette::Button);
    const QColor window = List->palette().color(QPalette::Base);
    for (int i = 0; i < List->topLevelItemCount(); ++i) {
        QTreeWidgetItem *row = List->topLevelItem(i);
        for (int c = 0; c < List->columnCount(); ++c)
            row->setBackground(c, (i % 2 == 0) ? face : window);
    }
}

void SetTextColor(QLabel *Label, const QColor &Color)
{
    QPalette p = Label->palette();
    p.setColor(QPalette::WindowText, Color);
    Label->setPalette(p);
}

void SetColors(QWidget *Widget, const QColor &Background, const QColor &Text)
{
    QPalette p = Widget->palette();
    p.setColor(QPalette::Window, Background);
    p.setColor(QPalette::WindowText, Text);
    // Without this a plain child widget would not fill itself with the Window colour set above.
    Widget->setAutoFillBackground(true);
    Widget->setPalette(p);
}

} // namespace axlewidgets
