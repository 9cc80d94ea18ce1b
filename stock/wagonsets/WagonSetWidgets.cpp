#include "stock/wagonsets/WagonSetWidgets.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSignalBlocker>

#include "stock/wagonsets/modComposition.h"

namespace wagonsets {

int FillCompositionCombo(QComboBox *Combo, std::vector<std::unique_ptr<TCompositionItem>> &Sets, int SetId,
                         bool CurrentWins)
{
    const QSignalBlocker block(Combo);
    Combo->clear();
    if (ModuleComposition)
        ModuleComposition->LoadActiveCompositions(Sets);
    int current = -1;
    for (size_t i = 0; i < Sets.size(); ++i) {
        Combo->addItem(Sets[i]->Name);
        if (Sets[i]->Status == TCompositionItem::StatusCurrent)
            current = int(i);
    }
    int select = -1;
    if (current >= 0 && (CurrentWins || SetId <= 0))
        select = current;
    else if (SetId <= 0)
        select = Sets.empty() ? -1 : 0;
    else
        for (size_t i = 0; i < Sets.size(); ++i)
            if (Sets[i]->Id == SetId)
                select = int(i);
    Combo->setCurrentIndex(select);
    return select;
}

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
