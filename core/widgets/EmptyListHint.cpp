/*
 * Shows a hint text inside an item view that has nothing to list. An event filter on the view's
 * viewport draws the text before the view handles each paint event, and the event still goes on to
 * the view. The emptiness test runs anew at every paint, so no model signals are needed.
 */
#include "core/widgets/EmptyListHint.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QPainter>

namespace {

class TEmptyListHint : public QObject
{
public:
    // The view is the parent and owns the filter, so m_view stays valid for the filter's whole
    // life.
    TEmptyListHint(QAbstractItemView *View, const QString &Text) : QObject(View), m_view(View), m_text(Text) {}

protected:
    bool eventFilter(QObject *Watched, QEvent *Event) override
    {
        if (Watched == m_view->viewport() && Event->type() == QEvent::Paint) {
            const QAbstractItemModel *m = m_view->model();
            if (!m || m->rowCount(m_view->rootIndex()) == 0) {
                // Drawn before the view's own painting, which adds nothing to an empty list.
                QPainter p(m_view->viewport());
                p.setPen(m_view->palette().color(QPalette::Disabled, QPalette::Text));
                p.drawText(m_view->viewport()->rect().adjusted(16, 16, -16, -16),
                           Qt::AlignCenter | Qt::TextWordWrap, m_text);
            }
        }
        return false;
    }

private:
    QAbstractItemView *m_view;
    QString m_text;
};

} // namespace

// Call it once per view, since each call adds another filter that draws its own text.
void InstallEmptyListHint(QAbstractItemView *View, const QString &Text)
{
    if (!View)
        return;
    View->setProperty("EmptyListHint", Text);
    View->viewport()->installEventFilter(new TEmptyListHint(View, Text));
}

QString SearchFillsListText(const QString &SearchCaption)
{
    return QStringLiteral("Lista jest pusta: wybierz kryteria wyszukiwania i naciśnij „%1”.").arg(SearchCaption);
}
