#pragma once
// Puts the column order and widths of a window's data grid into its form
// storage: one "<grid>_ColumnField_<n>" value (the field shown at position n) and
// one "<grid>_ColumnWidth_<n>" value (its width) per column, fields first. On
// restore the columns are put back in the saved order, position by position, and
// then the widths are applied to the reordered positions. A saved field the grid
// no longer shows is skipped; a width of 0 keeps the designed width.

#include <QPointer>
#include <QString>
#include <QTableView>

#include <vector>

#include "core/widgets/FormStorage.h"

class TGridSaveColumnHelper
{
public:
    // Adds the values for the grid's columns as they are at this moment.
    TGridSaveColumnHelper(QTableView *Grid, TFormStorage *Storage);
    // Detaches its values from the storage (the storage may outlive it).
    ~TGridSaveColumnHelper();
    TGridSaveColumnHelper(const TGridSaveColumnHelper &) = delete;
    TGridSaveColumnHelper &operator=(const TGridSaveColumnHelper &) = delete;

    void SaveValue(TStoredValue &Value, QString &Text);
    void RestoreValue(TStoredValue &Value, const QString &Text);

    QPointer<QTableView> Grid;
    QPointer<TFormStorage> Storage;

private:
    std::vector<TStoredValue *> m_values;
    QString FieldAt(int Position) const;
};
