#pragma once
// Small widgets the wagon-set windows share: upper-case entry of an edit and the
// grids' painting (the selected row bold on the highlight colour, a set's status
// as its text, italic rows for wagons cut to the clipboard).
#include <QStyledItemDelegate>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

class QAbstractItemView;
class QComboBox;
class QLineEdit;
class TCompositionItem;

namespace wagonsets {

// Every letter typed into the edit becomes a capital (the cursor stays where it was).
void SetUpperCaseEntry(QLineEdit *Edit);

// The active sets into Sets and their names into the combo (without its change
// signal), and the one selected: the current set (the last one marked current) when
// CurrentWins or no set is asked for, else the asked set (none when it is not listed),
// else the first. The selected index, -1 for none.
int FillCompositionCombo(QComboBox *Combo, std::vector<std::unique_ptr<TCompositionItem>> &Sets, int SetId,
                         bool CurrentWins);

// The width a column needs for a whole wagon number ("31 51 5958 123-4") or a
// running number, in the view's font: wagons must never read alike.
int WagonNumberWidth(const QWidget *View);
int RunningNumberWidth(const QWidget *View);
// Keeps the widths (column, pixels) of a grid's columns, now and after every reload of
// its model (a reload gives every column the default width back).
void KeepColumnWidths(QAbstractItemView *View, const std::vector<std::pair<int, int>> &Widths);

class TGridPainter : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // The text a column shows for a row, when it is not the raw value (empty function: raw).
    std::function<bool(int Row, int Column, QString &Text)> DisplayText;
    // Rows drawn in italics.
    std::function<bool(int Row)> Italic;

protected:
    void initStyleOption(QStyleOptionViewItem *Option, const QModelIndex &Index) const override;
};

} // namespace wagonsets
