/*
 * Helpers for the wagon-set windows: column widths, a combo of the active sets, capital-letter
 * entry and a grid delegate. Widths are measured in the view's own font and then handed to
 * KeepColumnWidths, which sets them at once and after each model reset. Past the setup call, the
 * widths and the capital entry work through signal connections bound to the widget, so they end
 * with it.
 */
#include "stock/wagonsets/WagonSetWidgets.h"

#include <algorithm>

#include <QAbstractItemView>
#include <QComboBox>
#include <QHeaderView>
#include <QPointer>
#include <QTableView>
#include <QTreeView>
#include <QLineEdit>
#include <QSignalBlocker>

#include "stock/wagonsets/modComposition.h"

namespace wagonsets {

namespace {

// Room a cell keeps around its text (the focus frame's margins and a little air).
constexpr int kCellRoom = 16;

// Tables and trees keep their header under different names; another kind of view gives null, which
// makes KeepColumnWidths do nothing.
QHeaderView *columnsOf(QAbstractItemView *View)
{
    if (auto *t = qobject_cast<QTableView *>(View))
        return t->horizontalHeader();
    if (auto *t = qobject_cast<QTreeView *>(View))
        return t->header();
    return nullptr;
}

} // namespace

int WagonNumberWidth(const QWidget *View)
{
    return View->fontMetrics().horizontalAdvance(QStringLiteral("00 00 0000 000-0")) + kCellRoom;
}

int RunningNumberWidth(const QWidget *View)
{
    return View->fontMetrics().horizontalAdvance(QStringLiteral("0000")) + kCellRoom;
}

// The view needs its model before this call, because the reset signal is taken from the model it
// has now.
void KeepColumnWidths(QAbstractItemView *View, const std::vector<std::pair<int, int>> &Widths)
{
    const auto apply = [View = QPointer<QAbstractItemView>(View), Widths] {
        QHeaderView *h = View ? columnsOf(View) : nullptr;
        if (!h)
            return;
        // Each width is a minimum: 60 asked for a column whose header needs 85 gives 85. Columns
        // the model lacks are skipped.
        for (const auto &[column, width] : Widths)
            if (column >= 0 && column < h->count())
                h->resizeSection(column, std::max(width, h->sectionSizeHint(column)));
    };
    apply();
    if (View->model())
        QObject::connect(View->model(), &QAbstractItemModel::modelReset, View, apply);
}

int FillCompositionCombo(QComboBox *Combo, std::vector<std::unique_ptr<TCompositionItem>> &Sets, int SetId,
                         bool CurrentWins)
{
    const QSignalBlocker block(Combo);
    Combo->clear();
    if (ModuleComposition)
        ModuleComposition->LoadActiveCompositions(Sets);
    int current = -1;
    // Names go in by list order, so a combo index is also an index into Sets.
    for (size_t i = 0; i < Sets.size(); ++i) {
        Combo->addItem(Sets[i]->Name);
        if (Sets[i]->Status == TCompositionItem::StatusCurrent)
            current = int(i);
    }
    int select = -1;
    // With ids 4, 7 and 9 where 7 is current, asking for 9 selects index 2, or index 1 when
    // CurrentWins.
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
    // The property marks an edit already set up, so a second call adds no second handler.
    if (!Edit || Edit->property("UpperCaseEntry").toBool())
        return;
    Edit->setProperty("UpperCaseEntry", true);
    QObject::connect(Edit, &QLineEdit::textEdited, Edit, [Edit](const QString &t) {
        const QString upper = t.toUpper();
        if (upper == t)
            return;
        // setText moves the cursor to the end and does not emit textEdited, so the position is put
        // back and the handler does not call itself.
        const int at = Edit->cursorPosition();
        Edit->setText(upper);
        Edit->setCursorPosition(at);
    });
}

void TGridPainter::initStyleOption(QStyleOptionViewItem *Option, const QModelIndex &Index) const
{
    // The base class fills the option from the model first; the text and font changes below would
    // be overwritten if they came earlier.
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
