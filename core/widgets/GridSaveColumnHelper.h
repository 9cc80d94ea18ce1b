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

#include <initializer_list>
#include <vector>

#include "core/widgets/FormStorage.h"

class TGridSaveColumnHelper
{
public:
    // Adds the values for the grid's columns as they are at this moment; a grid
    // without columns yet gets them when its first columns come.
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
    QMetaObject::Connection m_waitForColumns;
    QString FieldAt(int Position) const;
    void AddValues(int Count);
};

// The position file of a list window: a form storage over FileName (in the
// folder of the position files) under the section StoragePath, keeping the
// window's placement as Placement says and the column order and widths of each
// grid. The storage belongs to the window; a file that cannot be set only loses
// the layout.
TFormStorage *KeepListLayout(QWidget *Form, const QString &FileName, const QString &StoragePath,
                             TPlacementKind Placement, std::initializer_list<QTableView *> Grids,
                             const QString &DefaultSection = QStringLiteral("General"));
