#pragma once
// The console's result grid: a table model over an executor's result that reads
// rows from the cursor as the view scrolls, a proxy that filters by a row of
// per-column filter boxes and sorts without regard to letter case, and the header
// that carries those boxes under the column titles.
//
// Filtering and sorting need every row, so the first filter text or sort click
// reads the rest of the cursor. A date or time-stamp column's filter is a date:
// it matches the rows of that day whatever their time; other filters match the
// shown text anywhere, ignoring case.

#include <QAbstractTableModel>
#include <QHeaderView>
#include <QPointer>
#include <QSortFilterProxyModel>
#include <QStringList>
#include <QVector>

#include "sqlconsole/cExecTolva.h"

class QLineEdit;

class TTolvaResultModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit TTolvaResultModel(TExecTolva *Exec, QObject *Parent = nullptr);

    // Rows read per step as the view scrolls.
    int FetchRowsAtOnce = 200;
    TExecTolva *Exec() const { return m_exec; }
    // Reads the rest of the cursor.
    void FetchAll();

    int rowCount(const QModelIndex &Parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &Parent = QModelIndex()) const override;
    // Display: the shown text; Qt::UserRole: the value to sort by.
    QVariant data(const QModelIndex &Index, int Role = Qt::DisplayRole) const override;
    QVariant headerData(int Section, Qt::Orientation Orientation, int Role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &Index) const override;
    bool canFetchMore(const QModelIndex &Parent) const override;
    void fetchMore(const QModelIndex &Parent) override;

private:
    void OnReset();
    void OnRowsFetched(int First, int Last);
    QPointer<TExecTolva> m_exec;
    int m_rows = 0;
    int m_columns = 0;
};

class TTolvaFilterProxy : public QSortFilterProxyModel
{
    Q_OBJECT
public:
    explicit TTolvaFilterProxy(QObject *Parent = nullptr);
    void SetResultModel(TTolvaResultModel *Model);
    // The filter of one column (empty: none).
    void SetColumnFilter(int Column, const QString &Text);
    void ClearFilters();
    QString ColumnFilter(int Column) const { return m_filters.value(Column); }
    // Parses a date filter: yyyy-MM-dd, dd.MM.yyyy, dd-MM-yyyy, yyyy.MM.dd, d.M.yyyy.
    static QDate ParseFilterDate(const QString &Text);

    void sort(int Column, Qt::SortOrder Order = Qt::AscendingOrder) override;

protected:
    bool filterAcceptsRow(int SourceRow, const QModelIndex &SourceParent) const override;

private:
    TTolvaResultModel *m_model = nullptr;
    QVector<QString> m_filters;
    QVector<QDate> m_dates;
    bool m_any = false;
};

// A header with a filter row under the column titles: each cell shows its
// column's filter (or the info text while empty); a click on it opens the one
// filter box over that cell.
class TTolvaFilterHeader : public QHeaderView
{
    Q_OBJECT
public:
    explicit TTolvaFilterHeader(QWidget *Parent = nullptr);
    // Empty filters for the columns; the info text shows in every empty cell.
    void SetColumns(int Count, const QString &InfoText);
    void SetInfoText(const QString &InfoText);
    QString InfoText() const { return m_info; }
    int FilterCount() const { return int(m_filters.size()); }
    QString FilterText(int Column) const { return m_filters.value(Column); }
    // Opens the filter box on a column's cell (what a click on it does).
    QLineEdit *EditFilter(int Column);

    QSize sizeHint() const override;

Q_SIGNALS:
    void FilterChanged(int Column, const QString &Text);

public Q_SLOTS:
    void PlaceEditor();

protected:
    void paintSection(QPainter *Painter, const QRect &Rect, int LogicalIndex) const override;
    void mousePressEvent(QMouseEvent *Event) override;
    void mouseReleaseEvent(QMouseEvent *Event) override;

private:
    int FilterHeight() const;
    bool InFilterRow(const QPoint &Pos) const;
    QStringList m_filters;
    QString m_info;
    QLineEdit *m_editor = nullptr;
    int m_editing = -1;
};
