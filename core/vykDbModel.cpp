/*
 * Shows a dataset's fetched rows to Qt views from two things the model keeps itself: a count of
 * the rows announced so far and a map from model columns to dataset field indexes. Opening,
 * closing, re-enabling the controls or choosing other columns rebuilds the map inside a model
 * reset. Rows read later arrive through the dataset's RowsFetched signal and are announced as
 * insertions. Cell requests go through the map to the dataset's row, then to the formatting by
 * value kind.
 */
#include "core/vykDbModel.h"

#include "core/vykFieldRoles.h"
#include "core/vykPlatform.h"


TDbGridModel::TDbGridModel(QObject *parent) : QAbstractTableModel(parent) {}

void TDbGridModel::SetDataSet(TDbDataSet *dataSet)
{
    // Drops every connection from the old dataset, so it can no longer reset this model, and
    // setting the same dataset twice does not make each slot run twice.
    if (m_ds)
        disconnect(m_ds, nullptr, this, nullptr);
    m_ds = dataSet;
    if (dataSet) {
        connect(dataSet, &TDbDataSet::AfterOpen, this, &TDbGridModel::Reload);
        connect(dataSet, &TDbDataSet::AfterClose, this, &TDbGridModel::Reload);
        connect(dataSet, &TDbDataSet::ControlsEnabled, this, &TDbGridModel::Reload);
        connect(dataSet, &TDbDataSet::RowsFetched, this, &TDbGridModel::onRowsFetched);
    }
    Reload();
}

void TDbGridModel::SetColumns(const QStringList &fields, const QStringList &captions)
{
    beginResetModel();
    m_fields = fields;
    m_captions = captions;
    remap();
    endResetModel();
}

void TDbGridModel::SetFloatDecimals(const QString &field, int decimals)
{
    // Keyed in upper case, as DisplayText looks it up, so the case of the name does not matter.
    m_decimals.insert(field.toUpper(), decimals);
}

void TDbGridModel::remap()
{
    m_map.clear();
    if (!m_ds)
        return;
    if (m_fields.isEmpty()) {
        for (int i = 0; i < m_ds->FieldCount(); ++i)
            m_map.append(i);
    } else {
        // A name the dataset lacks keeps its place as a negative index: the column shows empty
        // cells, and the later columns stay in line with their captions.
        for (const QString &f : m_fields)
            m_map.append(m_ds->FieldIndex(f));
    }
}

void TDbGridModel::Reload()
{
    beginResetModel();
    remap();
    m_rows = (m_ds && m_ds->Active()) ? m_ds->RecordCount() : 0;
    // The reset must end before the fetch below, since row insertions may not be nested inside a
    // reset.
    endResetModel();
    // A list opens on its rows: a view asks for more only while the first column of its
    // last row is visible, and a dictionary grid hides that column (the id), so an
    // opened data set with its first row alone would look empty until scrolled.
    if (m_rows < FetchRowsAtOnce && canFetchMore(QModelIndex()))
        fetchMore(QModelIndex());
}

void TDbGridModel::onRowsFetched(int first, int last)
{
    // Rows already counted are not announced again. With 1 row counted and 0 to 999 reported, rows
    // 1 to 999 are inserted and the count becomes 1000.
    if (!m_ds || last < m_rows)
        return;
    const int from = qMax(first, m_rows);
    beginInsertRows(QModelIndex(), from, last);
    m_rows = last + 1;
    endInsertRows();
}

int TDbGridModel::FieldOfColumn(int column) const
{
    return m_map.value(column, -1);
}

TDbValue TDbGridModel::Value(int row, const QString &field) const
{
    if (!m_ds)
        return TDbValue();
    return m_ds->RowValue(row, m_ds->FieldIndex(field));
}

int TDbGridModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_rows;
}

int TDbGridModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_map.size();
}

QString TDbGridModel::DisplayText(int field, const TDbValue &v) const
{
    switch (v.Kind()) {
    case TDbValueKind::Null:
        return QString();
    case TDbValueKind::Integer:
        // A scaled number is formatted from its text, not through a double, which could not hold
        // every decimal fraction exactly.
        if (v.Scale() == 0)
            return QString::number(v.AsInt64());
        {
            QString t = v.AsString();
            return t.replace(QLatin1Char('.'), FormatSettings().DecimalSeparator);
        }
    case TDbValueKind::Float: {
        // The field here is a dataset index, not a model column; -1 means no decimals were set.
        // With 2 set, 3.14159 shows as 3.14, with the regional separator.
        const int dec = m_ds ? m_decimals.value(m_ds->FieldName(field).toUpper(), -1) : -1;
        if (dec >= 0) {
            QString t = QString::number(v.AsFloat(), 'f', dec);
            return t.replace(QLatin1Char('.'), FormatSettings().DecimalSeparator);
        }
        return FormatFloatRegional(v.AsFloat());
    }
    case TDbValueKind::Date:
        return FormatDateRegional(v.AsDate());
    case TDbValueKind::Time:
        return FormatTimeRegional(v.AsTime());
    case TDbValueKind::DateTime:
        return FormatDateTimeRegional(v.AsDateTime());
    case TDbValueKind::Bytes:
        return QStringLiteral("(BLOB)");
    default:
        return v.AsString();
    }
}

QVariant TDbGridModel::data(const QModelIndex &index, int role) const
{
    if (!m_ds || !index.isValid() || index.row() >= m_rows)
        return QVariant();
    const int f = FieldOfColumn(index.column());
    if (f < 0)
        return QVariant();
    const TDbValue &v = m_ds->RowValue(index.row(), f);
    switch (role) {
    case Qt::DisplayRole:
        return DisplayText(f, v);
    case Qt::EditRole:
        return v.AsVariant();
    case Qt::TextAlignmentRole:
        if (v.Kind() == TDbValueKind::Integer || v.Kind() == TDbValueKind::Float)
            return int(Qt::AlignRight | Qt::AlignVCenter);
        return QVariant();
    default:
        return QVariant();
    }
}

QVariant TDbGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // The field's own name, not its caption: the position files keep the column
    // order by field name, whatever language the titles are in.
    if (role == FieldNameRole && orientation == Qt::Horizontal) {
        // Chosen names come first, so a column has its name even while no dataset is set.
        if (section < m_fields.size())
            return m_fields[section];
        const int f = FieldOfColumn(section);
        return m_ds && f >= 0 ? m_ds->FieldName(f) : QVariant();
    }
    if (role != Qt::DisplayRole)
        return QVariant();
    if (orientation == Qt::Vertical)
        return section + 1;
    if (section < m_captions.size() && !m_captions[section].isEmpty())
        return m_captions[section];
    if (section < m_fields.size())
        return m_fields[section];
    const int f = FieldOfColumn(section);
    return m_ds && f >= 0 ? m_ds->FieldName(f) : QVariant();
}

bool TDbGridModel::canFetchMore(const QModelIndex &parent) const
{
    return !parent.isValid() && m_ds && m_ds->Active() && m_ds->CanFetchMore();
}

void TDbGridModel::fetchMore(const QModelIndex &parent)
{
    if (parent.isValid() || !m_ds)
        return;
    // The count is left to onRowsFetched. Views call this from Qt's event handling, which an
    // exception must not pass through.
    try {
        m_ds->FetchMore(FetchRowsAtOnce);
    } catch (const EDatabaseError &) {
        // The cursor is closed by the failure; the grid keeps the rows it has.
    }
}
