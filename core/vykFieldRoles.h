#pragma once
// Header-data roles through which a grid's model describes its fields to the
// windows that list, store or export them. A model that gives none of them is
// still usable: the column title then stands for the field name and the display
// label, and every column counts as a visible, non-binary field.

#include <QAbstractItemModel>
#include <QString>

#include "core/vykUtils.h" // FieldDisplayLabelRole

// The field (column) name in the dataset, such as "NR_REJ" (QString).
constexpr int FieldNameRole = Qt::UserRole + 0x464E;
// False for a field the dataset keeps hidden (bool; missing = visible).
constexpr int FieldVisibleRole = Qt::UserRole + 0x4656;
// True for a binary large object field (bool; missing = not binary).
constexpr int FieldBlobRole = Qt::UserRole + 0x4642;

// The field name of a model column: FieldNameRole, else the column title.
QString ModelFieldName(const QAbstractItemModel *model, int column);
// The display label of a model column: FieldDisplayLabelRole, else the column title.
QString ModelFieldDisplayLabel(const QAbstractItemModel *model, int column);
bool ModelFieldVisible(const QAbstractItemModel *model, int column);
bool ModelFieldIsBlob(const QAbstractItemModel *model, int column);
