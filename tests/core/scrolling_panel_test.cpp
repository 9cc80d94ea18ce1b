#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include "core/widgets/ScrollingPanel.h"

namespace {

// A dialog holding a scrolling panel over content of the given minimum size.
struct TPanelDialog
{
    QDialog Dialog;
    QWidget *Content = nullptr;
    QScrollArea *Panel = nullptr;

    explicit TPanelDialog(const QSize &ContentMinimum)
    {
        auto *root = new QVBoxLayout(&Dialog);
        Content = new QWidget;
        auto *fields = new QVBoxLayout(Content);
        auto *field = new QWidget(Content);
        field->setMinimumSize(ContentMinimum);
        fields->addWidget(field);
        Panel = ScrollingPanel(Content, &Dialog, QSize(1180, 540));
        root->addWidget(Panel);
    }
};

QWidget &Content(TPanelDialog &d)
{
    return *d.Content;
}

} // namespace

// A window opens at most two thirds of its screen wide; content wider than that
// widens the window (up to the screen), so no field is cut off at the right.
TEST(ScrollingPanel, TheWindowGrowsToTheContentsWidthWithinTheScreen)
{
    const QRect room = QApplication::primaryScreen()->availableGeometry();
    struct Case
    {
        int contentWidth;
        bool fitsScreen;
    } cases[] = {{room.width() * 3 / 4, true}, {room.width() * 2, false}, {200, true}};
    for (const Case &c : cases) {
        TPanelDialog d(QSize(c.contentWidth, 1500));
        d.Dialog.show();
        QApplication::processEvents();
        EXPECT_LE(d.Dialog.width(), room.width()) << c.contentWidth;
        if (c.fitsScreen) {
            EXPECT_GE(d.Panel->viewport()->width(), Content(d).minimumSizeHint().width()) << c.contentWidth;
            EXPECT_FALSE(d.Panel->horizontalScrollBar()->isVisible())
                << c.contentWidth << " viewport " << d.Panel->viewport()->width() << " dialog " << d.Dialog.width();
        } else {
            EXPECT_EQ(d.Dialog.width(), room.width());
        }
        // The height still scrolls.
        EXPECT_TRUE(d.Panel->verticalScrollBar()->isVisible()) << c.contentWidth;
        EXPECT_GE(d.Dialog.x(), room.left());
        EXPECT_LE(d.Dialog.x() + d.Dialog.width(), room.right() + 1);
    }
}
