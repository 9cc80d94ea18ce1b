// The card-number frame of the weighing windows, offscreen.

#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QTest>

#include "devices/frameCardRead.h"
#include "support/TestFolders.h"

using vyktest::waitUntil;

namespace {

// The real period of 6 seconds is checked first, then shortened to 300 ms. Two waits of 200 ms
// make 400 ms since the first card, so the field can still be lime only if the second card started
// the period anew.
TEST(FrameCardRead, FlashesYellowOrLimeAndTurnsWhiteSixSecondsAfterTheLastCard)
{
    TFrameCardRead f;
    EXPECT_TRUE(f.EdtCardNbr->isReadOnly());
    EXPECT_EQ(f.Timer.interval(), 6000);
    f.FlashKnownCard();
    EXPECT_EQ(f.EditColor(), QColor(Qt::yellow));
    f.Timer.setInterval(300);
    QTest::qWait(200);
    f.FlashUnknownCard(); // a second card restarts the period
    EXPECT_EQ(f.EditColor(), QColor(0, 255, 0));
    QTest::qWait(200);
    EXPECT_EQ(f.EditColor(), QColor(0, 255, 0)); // 400 ms after the first: still lime
    ASSERT_TRUE(waitUntil([&] { return f.EditColor() == QColor(Qt::white); }));
}

// Enter reaches the action through the default action of BtnCard, so nothing runs until one is set
// there.
TEST(FrameCardRead, EnterRunsTheCardActionAndEscapeIsSwallowed)
{
    TFrameCardRead f;
    f.show();
    // No action: Enter does nothing (and is not passed on).
    QTest::keyClick(f.EdtCardNbr, Qt::Key_Return);
    int runs = 0;
    QAction card(QStringLiteral("Karta"));
    QObject::connect(&card, &QAction::triggered, [&] { ++runs; });
    f.BtnCard->setDefaultAction(&card);
    QTest::keyClick(f.EdtCardNbr, Qt::Key_Return);
    QTest::keyClick(f.EdtCardNbr, Qt::Key_Enter);
    QTest::keyClick(f.EdtCardNbr, Qt::Key_Escape);
    // One run each for Return and the keypad's Enter, none for Escape.
    EXPECT_EQ(runs, 2);
    f.UseLargeFont();
    EXPECT_EQ(f.LblCardNbr->font().pointSize(), 11);
    EXPECT_EQ(f.EdtCardNbr->font().pointSize(), 12);
    f.EdtCardNbr->setText(QStringLiteral("04A1B2C3D4E5F6"));
    f.FlashKnownCard();
    f.resize(320, 40);
    EXPECT_FALSE(f.grab().isNull());
    // With this variable set, the picture is also kept in the folder it names.
    if (qEnvironmentVariableIsSet("VYK_SCREENS"))
        f.grab().save(qEnvironmentVariable("VYK_SCREENS") + QStringLiteral("/FrameCardRead.png"));
}

} // namespace
