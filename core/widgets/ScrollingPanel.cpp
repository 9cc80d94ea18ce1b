#include "core/widgets/ScrollingPanel.h"

#include <QScrollArea>
#include <QScreen>
#include <QStyle>

#include <algorithm>

namespace {

class TScrollingPanel : public QScrollArea
{
public:
    TScrollingPanel(QWidget *Parent, const QSize &MaxSize) : QScrollArea(Parent), m_max(MaxSize) {}
    QSize sizeHint() const override
    {
        if (!widget())
            return QScrollArea::sizeHint();
        QSize s = widget()->sizeHint().expandedTo(widget()->minimumSizeHint());
        const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
        // Room for the bar that appears where the content is longer than the panel.
        if (s.height() > m_max.height())
            s.rwidth() += bar;
        if (s.width() > m_max.width())
            s.rheight() += bar;
        return s.boundedTo(m_max);
    }

protected:
    void showEvent(QShowEvent *Event) override
    {
        QScrollArea::showEvent(Event);
        if (m_widened || !widget())
            return;
        m_widened = true;
        // A window opens at most two thirds of its screen wide: where that cuts the
        // content, the window grows to the content's width (within the screen), so
        // only the height scrolls.
        const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
        const int needed = std::max(widget()->minimumSizeHint().width(), widget()->minimumWidth());
        const int missing = needed + bar - viewport()->width();
        QWidget *w = window();
        QScreen *screen = w ? w->screen() : nullptr;
        if (missing <= 0 || !w || w == this || !screen)
            return;
        const QRect room = screen->availableGeometry();
        const int width = std::min(w->width() + missing, room.width());
        if (width <= w->width())
            return;
        w->resize(width, w->height());
        if (w->x() + w->width() > room.right())
            w->move(std::max(room.left(), room.right() - w->width()), w->y());
    }

private:
    QSize m_max;
    bool m_widened = false;
};

} // namespace

QScrollArea *ScrollingPanel(QWidget *Content, QWidget *Parent, const QSize &MaxSize)
{
    auto *area = new TScrollingPanel(Parent, MaxSize);
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    area->setWidget(Content);
    return area;
}
