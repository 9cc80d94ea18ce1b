#pragma once
// Small widgets the wagon-set windows share: upper-case entry of an edit and the
// grids' painting (the selected row bold on the highlight colour, a set's status
// as its text, italic rows for wagons cut to the clipboard).
#include <QStyledItemDelegate>

#include <functional>

class QLineEdit;

namespace wagonsets {

// Every letter typed into the edit becomes a capital (the cursor stays where it was).
void SetUpperCaseEntry(QLineEdit *Edit);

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
