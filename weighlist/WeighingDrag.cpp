/*
 * Turns a grid row into a drag payload and back. EnableWeighingDrag puts a filter on the grid's
 * viewport; the filter remembers a left press, waits until the mouse has moved far enough, reads
 * the row through WeighingOfRow and starts a copy drag carrying WeighingDragData.
 * DecodeWeighingDrag reverses the text on the receiving side, so the two must change together.
 */
#include "weighlist/WeighingDrag.h"

#include <QApplication>
#include <QDrag>
#include <QMimeData>
#include <QMouseEvent>
#include <QTableView>

#include "core/vykDbModel.h"

namespace {

class TDragStarter : public QObject
{
public:
    explicit TDragStarter(QTableView *grid) : QObject(grid), m_grid(grid) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::MouseButtonPress) {
            auto *e = static_cast<QMouseEvent *>(event);
            // Another button, or a press beside the rows, gives -1, and the moves that follow then
            // start nothing.
            m_row = e->button() == Qt::LeftButton ? m_grid->indexAt(e->position().toPoint()).row() : -1;
            m_start = e->position().toPoint();
        } else if (event->type() == QEvent::MouseMove && m_row >= 0) {
            auto *e = static_cast<QMouseEvent *>(event);
            if ((e->buttons() & Qt::LeftButton) &&
                (e->position().toPoint() - m_start).manhattanLength() >= QApplication::startDragDistance()) {
                const int row = m_row;
                // Cleared before exec, which runs until the drop, so one press starts at most one
                // drag.
                m_row = -1;
                if (const auto w = WeighingOfRow(m_grid, row)) {
                    auto *drag = new QDrag(m_grid);
                    drag->setMimeData(WeighingDragData(*w));
                    drag->exec(Qt::CopyAction);
                    return true;
                }
            }
        } else if (event->type() == QEvent::MouseButtonRelease) {
            m_row = -1;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QTableView *m_grid;
    QPoint m_start;
    int m_row = -1;
};

} // namespace

QString WeighingDragMimeType()
{
    return QStringLiteral("application/x-vyk-weighing");
}

QMimeData *WeighingDragData(const TDraggedWeighing &Weighing)
{
    auto *data = new QMimeData;
    // Weighing 1234, not deleted, from DBGrid becomes "1234;0;DBGrid".
    const QString text = QString::number(Weighing.Id) + QLatin1Char(';') + (Weighing.Deleted ? QLatin1Char('1') : QLatin1Char('0')) +
                         QLatin1Char(';') + Weighing.SourceName;
    data->setData(WeighingDragMimeType(), text.toUtf8());
    return data;
}

std::optional<TDraggedWeighing> DecodeWeighingDrag(const QMimeData *Data)
{
    if (!Data || !Data->hasFormat(WeighingDragMimeType()))
        return std::nullopt;
    const QStringList parts = QString::fromUtf8(Data->data(WeighingDragMimeType())).split(QLatin1Char(';'));
    if (parts.size() < 3)
        return std::nullopt;
    bool ok = false;
    TDraggedWeighing w;
    w.Id = parts[0].toInt(&ok);
    if (!ok)
        return std::nullopt;
    w.Deleted = parts[1] == QLatin1String("1");
    // The name comes last and is joined again, so a semicolon inside it survives: "7;1;a;b" gives
    // the name "a;b".
    w.SourceName = parts.mid(2).join(QLatin1Char(';'));
    return w;
}

std::optional<TDraggedWeighing> WeighingOfRow(const QTableView *Grid, int Row)
{
    const auto *model = Grid ? qobject_cast<const TDbGridModel *>(Grid->model()) : nullptr;
    if (!model || Row < 0 || Row >= model->rowCount())
        return std::nullopt;
    TDraggedWeighing w;
    w.Id = model->Value(Row, QStringLiteral("ID")).AsInteger();
    w.Deleted = model->Value(Row, QStringLiteral("USUNIETY")).AsInteger() > 0;
    w.SourceName = Grid->objectName();
    return w;
}

void EnableWeighingDrag(QTableView *Grid)
{
    // The viewport gets a table's mouse events, not the table itself. The filter is the grid's
    // child and dies with it.
    if (Grid && Grid->viewport())
        Grid->viewport()->installEventFilter(new TDragStarter(Grid));
}
