// The quick reprint window: which sources it offers after start-up and after a
// weighing, its refusals, and the one-copy print of the chosen weighing.
#include <gtest/gtest.h>

#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QTest>

#include "core/message_catcher.h"
#include "core/vykResources.h"
#include "core/vykUtils.h"
#include "core/widgets/FormStorage.h"
#include "printouts/frmQuickPrint.h"
#include "printouts/support/PrintoutsFixture.h"

// Drives the window against a test database while a recording hook stands in for the printer, so a
// test compares the ids it was asked to print. The window's static hooks and the global id of the
// last multiple weighing are set afresh before each test. Options that decide the first choice
// have to be set before Open, because the window is examined just as it comes up.
class QuickPrint : public PrintoutsDbTest
{
protected:
    void SetUp() override
    {
        PrintoutsDbTest::SetUp();
        LastMultiWeighingId = 0;
        TFormQuickPront::PrintCall = [this](TWeightOpt *, int id) {
            printed << id;
            return true;
        };
        TFormQuickPront::BookingLookup = nullptr;
    }
    void TearDown() override
    {
        // exec comes from the fixture, so the rows go before the base class takes its own state
        // down.
        exec(QStringLiteral("delete from WAZENIA"));
        PrintoutsDbTest::TearDown();
    }
    TFormQuickPront *Open()
    {
        // The window gets a raw pointer; the options fixture stays the owner.
        auto *w = new TFormQuickPront(nullptr, options->Options.get());
        w->show();
        // Runs the event loop for 20 ms, so the show events are handled before a test looks at the
        // window.
        QTest::qWait(20);
        return w;
    }
    QList<int> printed;
};

TEST_F(QuickPrint, AfterStartUpOnlyTheNumberIsOffered)
{
    TFormQuickPront *w = Open();
    EXPECT_TRUE(w->RBtnWgtNbr->isChecked());
    EXPECT_FALSE(w->RBtnLastMeasureDone->isEnabled());
    EXPECT_FALSE(w->RBtnLastPrinterTicket->isEnabled());
    w->grab().save(dir.filePath(QStringLiteral("quickprint.png")));
    w->close();
}

TEST_F(QuickPrint, AfterAWeighingTheLastWeighingIsSelectedAndPrinted)
{
    options->Options->LastWeighingId = 42;
    TFormQuickPront *w = Open();
    EXPECT_TRUE(w->RBtnLastMeasureDone->isChecked());
    EXPECT_FALSE(w->RBtnLastPrinterTicket->isEnabled());
    w->AkcPrintExecute();
    EXPECT_EQ(printed, QList<int>{42});
    w->close();
}

TEST_F(QuickPrint, NumbersAreCheckedAndUnbookedWeighingsRefused)
{
    StoreWeighing({.Id = 77, .Number = QStringLiteral("77/2024")});
    TMessageCatcher catcher;
    TFormQuickPront *w = Open();
    // Three blanks count as no number and give the first message; the next two texts are trimmed,
    // so the second message names 5/1999 without its blanks.
    w->EdtWgtNbr->setText(QStringLiteral("   "));
    w->AkcPrintExecute();
    w->EdtWgtNbr->setText(QStringLiteral("  5/1999 "));
    w->AkcPrintExecute();
    w->EdtWgtNbr->setText(QStringLiteral(" 77/2024 "));
    w->AkcPrintExecute();
    options->Options->IsWeighClosing = true;
    w->AkcPrintExecute();
    // The last two calls differ in the lookup alone: none is set for the first, the second gets 3.
    // Together they add one message and one print.
    TFormQuickPront::BookingLookup = [](int) { return 3; };
    w->AkcPrintExecute();
    // Waits at most 100 times 50 ms, about 5 seconds, and stops at the third message.
    for (int i = 0; i < 100 && catcher.Texts.size() < 3; ++i)
        QTest::qWait(50);
    ASSERT_EQ(catcher.Texts.size(), 3);
    EXPECT_EQ(catcher.Texts[0], strtxtWrongWgtNbr);
    EXPECT_EQ(catcher.Texts[1], FormatText(strtxtThereIsNoWgt, {QStringLiteral("5/1999")}));
    EXPECT_EQ(catcher.Texts[2], strtxtWeighList_005);
    EXPECT_EQ(printed, QList<int>({77, 77}));
    w->close();
}

// The window comes back where it was left (its place only).
TEST_F(QuickPrint, TheWindowComesBackWhereItWasLeft)
{
    const QString file = JoinPath(TFormStorage::PositionFolder(), QStringLiteral("qprint.ini"));
    // Removed first, so the file found later was written by this run.
    QFile::remove(file);
    TFormQuickPront *w = Open();
    w->move(60, 70);
    // Compares with the place the window reports, as a platform may adjust the requested 60, 70.
    const QPoint place = w->pos();
    w->close();
    ASSERT_TRUE(QFile::exists(file));
    QSettings ini(file, QSettings::IniFormat);
    EXPECT_TRUE(ini.childGroups().contains(QStringLiteral("FormQuickPrint"))) << ini.childGroups().join(',').toStdString();
    TFormQuickPront *again = Open();
    EXPECT_EQ(again->pos(), place);
    again->close();
}
