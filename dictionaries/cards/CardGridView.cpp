/*
 * Shows a card list as a table and keeps the selected row and the data set's cursor on the same
 * record. A new current row in the grid moves the cursor, and a scrolled, reset or re-enabled data
 * set moves the selection through SyncFromCursor. Both directions share m_syncing, which stops one
 * from setting off the other. Records count from 1 and rows from 0, so record 5 is row 4.
 */
#include "dictionaries/cards/CardGridView.h"

#include <QHeaderView>

#include "core/vykDbFields.h"
#include "core/widgets/vykUtilsWidgets.h"
#include "devices/cards/modCards.h"

TCardGridView::TCardGridView(TCardGridModel *model, QWidget *parent) : QTableView(parent), m_model(model)
{
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    verticalHeader()->setDefaultSectionSize(17);
    verticalHeader()->hide();
    setItemDelegate(new TBoldSelectionDelegate(this));
    setModel(model);
    model->ApplyColumns(this);
    TDbDataSet *ds = model->DataSet();
    connect(ds, &TDbDataSet::AfterScroll, this, &TCardGridView::SyncFromCursor);
    connect(ds, &TDbDataSet::ControlsEnabled, this, &TCardGridView::SyncFromCursor);
    connect(model, &QAbstractItemModel::modelReset, this, &TCardGridView::SyncFromCursor);
    // Connected after setModel, because setModel gives the view a new selection model and a
    // connection to the earlier one would be lost.
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex &c) {
        TDbDataSet *d = DataSet();
        if (m_syncing || !c.isValid() || !d || !d->Active() || d->RecNo() == c.row() + 1)
            return;
        m_syncing = true;
        try {
            d->SetRecNo(c.row() + 1);
        } catch (const EDatabaseError &) {
        }
        m_syncing = false;
    });
}

TDbDataSet *TCardGridView::DataSet() const
{
    return m_model->DataSet();
}

bool TCardGridView::HasCurrentRow() const
{
    TDbDataSet *d = DataSet();
    return d && d->Active() && !d->Eof();
}

int TCardGridView::CurrentInt(const QString &field) const
{
    if (!HasCurrentRow())
        return 0;
    const TDbValue *v = DataSet()->FindField(field);
    return vykdb::Int(v);
}

QString TCardGridView::CurrentText(const QString &field) const
{
    if (!HasCurrentRow())
        return {};
    const TDbValue *v = DataSet()->FindField(field);
    return vykdb::Text(v);
}

void TCardGridView::Move(int how)
{
    TDbDataSet *d = DataSet();
    if (!d || !d->Active())
        return;
    try {
        if (how == 0) {
            d->First();
        } else if (how == 2) {
            // Fetched in full first, so that RecordCount is the number of the last record.
            d->FetchAll();
            d->SetRecNo(d->RecordCount());
        } else {
            d->SetRecNo(qMax(1, d->RecNo() + how));
            // With 10 records a step from the last asks for 11; if that ends at Eof, the cursor
            // goes back to 10.
            if (d->Eof() && d->RecordCount() > 0)
                d->SetRecNo(d->RecordCount());
        }
    } catch (const EDatabaseError &) {
    }
    SyncFromCursor();
}

void TCardGridView::SyncFromCursor()
{
    TDbDataSet *d = DataSet();
    if (m_syncing || !d || d->ControlsDisabled())
        return;
    m_syncing = true;
    if (d->Active() && !d->Eof()) {
        // Rows come into the model in portions, so it is asked for more until the cursor's row
        // exists or nothing is left to fetch.
        while (m_model->rowCount() < d->RecNo() && m_model->canFetchMore(QModelIndex()))
            m_model->fetchMore(QModelIndex());
        const QModelIndex idx = m_model->index(d->RecNo() - 1, 0);
        selectionModel()->setCurrentIndex(idx, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        scrollTo(idx);
    } else {
        selectionModel()->clearSelection();
    }
    m_syncing = false;
}
