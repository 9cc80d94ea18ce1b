/*
 * Reads a model's field descriptions from its horizontal header and falls back where a role is
 * missing. The name and label lookups take the column title when their role gives an empty text. A
 * null model or a column out of range gives an empty text or false.
 */
#include "core/vykFieldRoles.h"

#include <QVariant>

namespace {

QString HeaderText(const QAbstractItemModel *model, int column, int role)
{
    if (!model || column < 0 || column >= model->columnCount())
        return QString();
    return model->headerData(column, Qt::Horizontal, role).toString();
}

} // namespace

QString ModelFieldName(const QAbstractItemModel *model, int column)
{
    const QString name = HeaderText(model, column, FieldNameRole);
    return name.isEmpty() ? HeaderText(model, column, Qt::DisplayRole) : name;
}

QString ModelFieldDisplayLabel(const QAbstractItemModel *model, int column)
{
    const QString label = HeaderText(model, column, FieldDisplayLabelRole);
    return label.isEmpty() ? HeaderText(model, column, Qt::DisplayRole) : label;
}

bool ModelFieldVisible(const QAbstractItemModel *model, int column)
{
    if (!model || column < 0 || column >= model->columnCount())
        return false;
    const QVariant v = model->headerData(column, Qt::Horizontal, FieldVisibleRole);
    // An invalid variant means the model does not answer the role; toBool alone would turn that
    // into hidden.
    return !v.isValid() || v.toBool();
}

bool ModelFieldIsBlob(const QAbstractItemModel *model, int column)
{
    if (!model || column < 0 || column >= model->columnCount())
        return false;
    return model->headerData(column, Qt::Horizontal, FieldBlobRole).toBool();
}
