#pragma once
// The read-only grid of the card windows over one of the card module's lists: the
// selected row in bold white on the highlight colour, the grid's current row and
// the list's cursor kept together both ways, and the moves of the navigation
// buttons.
#include <QTableView>

class TCardGridModel;
class TDbDataSet;

class TCardGridView : public QTableView
{
    Q_OBJECT
public:
    TCardGridView(TCardGridModel *model, QWidget *parent);

    TCardGridModel *Model() const { return m_model; }
    TDbDataSet *DataSet() const;
    // True when the list is open and its cursor stands on a row.
    bool HasCurrentRow() const;
    // An integer of the current row (0 without a row or for NULL).
    int CurrentInt(const QString &field) const;
    QString CurrentText(const QString &field) const;
    // 0 first, -1 previous, 1 next, 2 last.
    void Move(int how);
    // The grid's selection to the list's cursor.
    void SyncFromCursor();

private:
    TCardGridModel *m_model;
    bool m_syncing = false;
};
