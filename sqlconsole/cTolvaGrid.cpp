#include "sqlconsole/cTolvaGrid.h"

#include <QDate>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>

// ---------------------------------------------------------------------------
// TTolvaResultModel

TTolvaResultModel::TTolvaResultModel(TExecTolva *Exec, QObject *Parent) : QAbstractTableModel(Parent), m_exec(Exec)
{
    connect(Exec, &TExecTolva::ResultReset, this, &TTolvaResultModel::OnReset);
    connect(Exec, &TExecTolva::RowsFetched, this, &TTolvaResultModel::OnRowsFetched);
    OnReset();
}

void TTolvaResultModel::OnReset()
{
    beginResetModel();
    m_rows = m_exec ? m_exec->RowCount() : 0;
    m_columns = m_exec ? int(m_exec->Columns().size()) : 0;
    endResetModel();
}

void TTolvaResultModel::OnRowsFetched(int First, int Last)
{
    if (!m_exec || Last < m_rows || m_columns != int(m_exec->Columns().size()))
        return;
    const int first = qMax(First, m_rows);
    beginInsertRows(QModelIndex(), first, Last);
    m_rows = Last + 1;
    endInsertRows();
}

void TTolvaResultModel::FetchAll()
{
    if (m_exec && m_exec->CanFetchMore())
        m_exec->FetchMore(-1);
}

int TTolvaResultModel::rowCount(const QModelIndex &Parent) const { return Parent.isValid() ? 0 : m_rows; }

int TTolvaResultModel::columnCount(const QModelIndex &Parent) const { return Parent.isValid() ? 0 : m_columns; }

QVariant TTolvaResultModel::data(const QModelIndex &Index, int Role) const
{
    if (!m_exec || !Index.isValid() || Index.row() >= m_rows || Index.column() >= m_columns)
        return {};
    const QVariant &v = m_exec->Row(Index.row()).at(Index.column());
    const TTolvaColumn &c = m_exec->Columns().at(Index.column());
    switch (Role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole:
        return TolvaDisplayText(c, v);
    case Qt::UserRole:
        return c.Kind == TTolvaColumn::Binary || c.Kind == TTolvaColumn::Other ? QVariant(TolvaDisplayText(c, v)) : v;
    case Qt::TextAlignmentRole:
        if (c.Kind == TTolvaColumn::Integer || c.Kind == TTolvaColumn::Scaled || c.Kind == TTolvaColumn::Float)
            return int(Qt::AlignRight | Qt::AlignVCenter);
        return {};
    default:
        return {};
    }
}

QVariant TTolvaResultModel::headerData(int Section, Qt::Orientation Orientation, int Role) const
{
    if (Orientation != Qt::Horizontal || Role != Qt::DisplayRole || !m_exec || Section >= m_columns)
        return QAbstractTableModel::headerData(Section, Orientation, Role);
    return m_exec->Columns().at(Section).Name;
}

Qt::ItemFlags TTolvaResultModel::flags(const QModelIndex &Index) const
{
    // Read-only: a result is looked at, never edited in place.
    return Index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

bool TTolvaResultModel::canFetchMore(const QModelIndex &Parent) const
{
    return !Parent.isValid() && m_exec && m_exec->CanFetchMore();
}

void TTolvaResultModel::fetchMore(const QModelIndex &Parent)
{
    if (canFetchMore(Parent))
        m_exec->FetchMore(FetchRowsAtOnce);
}

// ---------------------------------------------------------------------------
// TTolvaFilterProxy

TTolvaFilterProxy::TTolvaFilterProxy(QObject *Parent) : QSortFilterProxyModel(Parent)
{
    setSortCaseSensitivity(Qt::CaseInsensitive);
    setSortRole(Qt::UserRole);
    setDynamicSortFilter(true);
}

void TTolvaFilterProxy::SetResultModel(TTolvaResultModel *Model)
{
    m_model = Model;
    setSourceModel(Model);
}

QDate TTolvaFilterProxy::ParseFilterDate(const QString &Text)
{
    const QString t = Text.trimmed();
    for (const char *f : {"yyyy-MM-dd", "dd.MM.yyyy", "d.M.yyyy", "dd-MM-yyyy", "yyyy.MM.dd"}) {
        const QDate d = QDate::fromString(t, QString::fromLatin1(f));
        if (d.isValid())
            return d;
    }
    return {};
}

void TTolvaFilterProxy::SetColumnFilter(int Column, const QString &Text)
{
    if (Column < 0)
        return;
    if (m_filters.size() <= Column) {
        m_filters.resize(Column + 1);
        m_dates.resize(Column + 1);
    }
    m_filters[Column] = Text;
    m_dates[Column] = ParseFilterDate(Text);
    m_any = false;
    for (const QString &f : m_filters)
        m_any = m_any || !f.isEmpty();
    if (m_any && m_model)
        m_model->FetchAll();
    invalidateFilter();
}

void TTolvaFilterProxy::ClearFilters()
{
    m_filters.clear();
    m_dates.clear();
    m_any = false;
    invalidateFilter();
}

void TTolvaFilterProxy::sort(int Column, Qt::SortOrder Order)
{
    if (Column >= 0 && m_model)
        m_model->FetchAll();
    QSortFilterProxyModel::sort(Column, Order);
}

bool TTolvaFilterProxy::filterAcceptsRow(int SourceRow, const QModelIndex &SourceParent) const
{
    if (!m_any || !m_model || !m_model->Exec())
        return true;
    const QVector<TTolvaColumn> &columns = m_model->Exec()->Columns();
    for (int c = 0; c < m_filters.size() && c < columns.size(); ++c) {
        const QString &f = m_filters.at(c);
        if (f.isEmpty())
            continue;
        const QModelIndex i = m_model->index(SourceRow, c, SourceParent);
        const TTolvaColumn::TKind kind = columns.at(c).Kind;
        const QDate day = m_dates.value(c);
        if ((kind == TTolvaColumn::Date || kind == TTolvaColumn::DateTime) && day.isValid()) {
            const QVariant v = m_model->data(i, Qt::UserRole);
            const QDate d = kind == TTolvaColumn::Date ? v.toDate() : v.toDateTime().date();
            if (d != day)
                return false;
            continue;
        }
        if (!m_model->data(i, Qt::DisplayRole).toString().contains(f, Qt::CaseInsensitive))
            return false;
    }
    return true;
}

// ---------------------------------------------------------------------------
// TTolvaFilterHeader

TTolvaFilterHeader::TTolvaFilterHeader(QWidget *Parent) : QHeaderView(Qt::Horizontal, Parent)
{
    setSectionsClickable(true);
    setSortIndicatorShown(true);
    m_editor = new QLineEdit(viewport());
    m_editor->setObjectName(QStringLiteral("edtFilter"));
    m_editor->setClearButtonEnabled(true);
    m_editor->hide();
    connect(m_editor, &QLineEdit::textChanged, this, [this](const QString &t) {
        if (m_editing < 0 || m_editing >= m_filters.size() || m_filters[m_editing] == t)
            return;
        m_filters[m_editing] = t;
        Q_EMIT FilterChanged(m_editing, t);
    });
    connect(m_editor, &QLineEdit::editingFinished, this, [this] {
        m_editor->hide();
        m_editing = -1;
        viewport()->update();
    });
    connect(this, &QHeaderView::sectionResized, this, &TTolvaFilterHeader::PlaceEditor);
    connect(this, &QHeaderView::sectionMoved, this, &TTolvaFilterHeader::PlaceEditor);
}

int TTolvaFilterHeader::FilterHeight() const { return m_filters.isEmpty() ? 0 : fontMetrics().height() + 8; }

bool TTolvaFilterHeader::InFilterRow(const QPoint &Pos) const
{
    return FilterHeight() > 0 && Pos.y() >= viewport()->height() - FilterHeight();
}

void TTolvaFilterHeader::SetColumns(int Count, const QString &InfoText)
{
    m_editor->hide();
    m_editing = -1;
    m_filters = QStringList();
    for (int c = 0; c < Count; ++c)
        m_filters << QString();
    m_info = InfoText;
    updateGeometry();
    viewport()->update();
}

void TTolvaFilterHeader::SetInfoText(const QString &InfoText)
{
    m_info = InfoText;
    m_editor->setPlaceholderText(InfoText);
    viewport()->update();
}

QSize TTolvaFilterHeader::sizeHint() const
{
    QSize s = QHeaderView::sizeHint();
    s.setHeight(s.height() + FilterHeight());
    return s;
}

void TTolvaFilterHeader::paintSection(QPainter *Painter, const QRect &Rect, int LogicalIndex) const
{
    const int fh = FilterHeight();
    QHeaderView::paintSection(Painter, Rect.adjusted(0, 0, 0, -fh), LogicalIndex);
    if (!fh)
        return;
    const QRect cell(Rect.left(), Rect.bottom() - fh + 1, Rect.width(), fh);
    Painter->save();
    Painter->fillRect(cell, palette().base());
    Painter->setPen(palette().mid().color());
    Painter->drawRect(cell.adjusted(0, 0, -1, -1));
    const QString filter = m_filters.value(LogicalIndex);
    QFont f = font();
    f.setItalic(filter.isEmpty());
    Painter->setFont(f);
    Painter->setPen(filter.isEmpty() ? palette().placeholderText().color() : palette().text().color());
    Painter->drawText(cell.adjusted(4, 0, -4, 0), Qt::AlignVCenter | Qt::AlignLeft,
                      fontMetrics().elidedText(filter.isEmpty() ? m_info : filter, Qt::ElideRight, cell.width() - 8));
    Painter->restore();
}

QLineEdit *TTolvaFilterHeader::EditFilter(int Column)
{
    if (Column < 0 || Column >= m_filters.size())
        return nullptr;
    m_editing = Column;
    m_editor->setPlaceholderText(m_info);
    m_editor->setText(m_filters[Column]);
    PlaceEditor();
    m_editor->show();
    m_editor->setFocus();
    return m_editor;
}

void TTolvaFilterHeader::PlaceEditor()
{
    if (m_editing < 0)
        return;
    const int fh = FilterHeight();
    m_editor->setGeometry(sectionViewportPosition(m_editing), viewport()->height() - fh, sectionSize(m_editing), fh);
}

void TTolvaFilterHeader::mousePressEvent(QMouseEvent *Event)
{
    if (InFilterRow(Event->position().toPoint())) {
        EditFilter(logicalIndexAt(Event->position().toPoint()));
        return;
    }
    QHeaderView::mousePressEvent(Event);
}

void TTolvaFilterHeader::mouseReleaseEvent(QMouseEvent *Event)
{
    if (InFilterRow(Event->position().toPoint()))
        return; // a filter click sorts nothing
    QHeaderView::mouseReleaseEvent(Event);
}
