#include "stock/wagonsets/WagonSetWidgets.h"

#include <QLineEdit>

namespace wagonsets {

void SetUpperCaseEntry(QLineEdit *Edit)
{
    if (!Edit || Edit->property("UpperCaseEntry").toBool())
        return;
    Edit->setProperty("UpperCaseEntry", true);
    QObject::connect(Edit, &QLineEdit::textEdited, Edit, [Edit](const QString &t) {
        const QString upper = t.toUpper();
        if (upper == t)
            return;
        const int at = Edit->cursorPosition();
        Edit->setText(upper);
        Edit->setCursorPosition(at);
    });
}

void TGridPainter::initStyleOption(QStyleOptionViewItem *Option, const QModelIndex &Index) const
{
    QStyledItemDelegate::initStyleOption(Option, Index);
    QString text;
    if (DisplayText && DisplayText(Index.row(), Index.column(), text))
        Option->text = text;
    if (Italic && Italic(Index.row()))
        Option->font.setItalic(true);
    if (Option->state & QStyle::State_Selected) {
        Option->font.setBold(true);
        Option->palette.setColor(QPalette::HighlightedText, Qt::white);
    }
}

} // namespace wagonsets
