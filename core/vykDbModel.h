#pragma once
// A table model over an open dataset, for the grids: one row per fetched row, one
// column per field (or the columns chosen with SetColumns). Rows are read from the
// cursor as the view asks for them (1000 at a time); the model follows the dataset's
// open, close and reload and stays still while the dataset's controls are disabled.
// Display texts use the station's regional format.

#include <QAbstractTableModel>
#include <QPointer>
#include <QStringList>

#include "core/vykDb.h"

class TDbGridModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit TDbGridModel(QObject *parent = nullptr);

    void SetDataSet(TDbDataSet *dataSet);
    TDbDataSet *DataSet() const { return m_ds.data(); }
    // Fields to show, by name, with their captions (empty captions: the field names).
    void SetColumns(const QStringList &fields, const QStringList &captions = QStringList());
    // Decimals shown for a float field (default: as many as needed).
    void SetFloatDecimals(const QString &field, int decimals);
    int FetchRowsAtOnce = 1000;

    // The field index in the dataset of a model column; -1 when none.
    int FieldOfColumn(int column) const;
    // The value of the named field in a model row.
    TDbValue Value(int row, const QString &field) const;
    // Display text of one value for a field (what data() shows).
    QString DisplayText(int field, const TDbValue &v) const;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    bool canFetchMore(const QModelIndex &parent) const override;
    void fetchMore(const QModelIndex &parent) override;

public Q_SLOTS:
    void Reload();

private:
    QPointer<TDbDataSet> m_ds;
    QStringList m_fields;
    QStringList m_captions;
    QHash<QString, int> m_decimals;
    QVector<int> m_map;
    int m_rows = 0;
    void onRowsFetched(int first, int last);
    void remap();
};
