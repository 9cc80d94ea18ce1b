#include "core/widgets/ScrollingPanel.h"

#include <QScrollArea>
#include <QStyle>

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

private:
    QSize m_max;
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
