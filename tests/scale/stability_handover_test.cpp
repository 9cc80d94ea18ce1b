// A confirmed weighing from indicator records to the weighing window, through
// the scale's transmission and the measurement window.
#include "scale/frmFormStability.h"

#include "core/vykPlatform.h"
#include "scale/ScaleTexts.h"
#include "scale/ScaleTrans.h"
#include "support/ProtocolFrames.h"
#include "support/ScaleTestSupport.h"
#include "support/TestFolders.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

using namespace vyktest;

namespace {

// Answers the station's questions from plain fields, so a test can switch complex weighing on and
// read the running total back.
struct StationHost : TRecordingHost
{
    bool CmplWgt() override { return complex; }
    bool ComplexWeighingInProgress() override { return complex; }
    double ComplexRunningTotal() override { return total; }
    void SetComplexRunningTotal(double v) override { total = v; }
    double CurrentMass() override { return currentMass; }
    bool complex = false;
    double total = 0, currentMass = 0;
};

// Stands in for the weighing window: it logs each hand-over and answers with accept.
struct WeighingWindow : TStabilityPartners
{
    bool WeighingWindowOpen() override { return true; }
    bool SaveMeasuredWeighing(int kind, int alibi, int caller) override
    {
        // The call is logged before the answer is given, so a refused weighing is counted in saves
        // too.
        saves.push_back({kind, alibi, caller});
        return accept;
    }
    void WeighingAfterWeighingSaved() override { ++afterSaved; }
    bool accept = true;
    std::vector<std::array<int, 3>> saves;
    int afterSaved = 0;
};

class StabilityHandOver : public ::testing::Test
{
protected:
    void SetUp() override
    {
        FormatSettings() = TFormatSettings::Polish();
        SetStabilityPartners(&weighing);
        // Code 6 reads stability from its status byte: 0x10 stable, 0x00 in motion.
        ASSERT_TRUE(trans.ConfigureSerial(0, 6, 2, 0, 0, 3, 7, 400, QStringLiteral("/nonexistent/tty")));
    }
    void TearDown() override
    {
        // A test may leave its window open. It is deleted here while the partners and the
        // transmission it points to still exist, since fixture members are destroyed after
        // TearDown.
        if (FormStability) {
            FormStability->CanCloseNow = true;
            delete FormStability.data();
        }
        SetStabilityPartners(nullptr);
    }
    TFormStability *Open()
    {
        // The last argument says scale 1, but the transmission was made for scale 3 and its number
        // is the one the window takes.
        TFormStability *w = TFormStability::OpenStabilityWindow(1, 55, &trans, 1);
        trans.RequestConfirmedWeight(); // as the weighing window does before it opens the window
        return w;
    }
    void Feed(quint8 status, const QByteArray &digits)
    {
        // Complex weighing takes the part's mass from the host and not from the record, so both
        // must carry the same value.
        host.currentMass = digits.toDouble();
        trans.FeedParser(FrameHbm(status, ' ', digits));
    }

    StationHost host;
    WeighingWindow weighing;
    TScaleTrans trans{3};
};

TEST_F(StabilityHandOver, StableRecordIsStoredAndWaitsForOk)
{
    // The guarded pointer turns null when the window deletes itself, which is how the tests see
    // that it is gone.
    QPointer<TFormStability> w = Open();
    EXPECT_EQ(w->ScaleNo, 3);
    EXPECT_EQ(w->PnlInfo->text(), strtxtWaitForStability);
    Feed(0x00, "001500"); // in motion: nothing yet
    EXPECT_TRUE(weighing.saves.empty());
    Feed(0x10, "001500");
    ASSERT_EQ(weighing.saves.size(), 1u);
    // Element 0 is the kind and element 2 the caller, both as passed to OpenStabilityWindow.
    EXPECT_EQ(weighing.saves[0][0], 1);
    EXPECT_EQ(weighing.saves[0][2], 55);
    EXPECT_DOUBLE_EQ(trans.ConfirmedWeight, 1500);
    EXPECT_TRUE(w->WeightConfirmed);
    EXPECT_EQ(w->PnlInfo->text(), strtxtMeasureOk);
    EXPECT_EQ(w->BtnWgt->text(), "OK");
    Feed(0x10, "001700"); // later records hand nothing over
    EXPECT_EQ(weighing.saves.size(), 1u);
    QTest::mouseClick(w->BtnWgt, Qt::LeftButton);
    EXPECT_EQ(weighing.afterSaved, 1);
    EXPECT_TRUE(waitUntil([&] { return w.isNull(); }, 2000));
}

TEST_F(StabilityHandOver, RefusedWeighingLeavesTheWindowWaiting)
{
    weighing.accept = false;
    QPointer<TFormStability> w = Open();
    Feed(0x10, "001500");
    // The record was stable and was offered once; the refusal alone keeps the window unconfirmed,
    // with its stop caption.
    EXPECT_EQ(weighing.saves.size(), 1u);
    EXPECT_FALSE(w->WeightConfirmed);
    EXPECT_NE(w->PnlInfo->text(), strtxtMeasureOk);
    EXPECT_EQ(w->BtnWgt->text(), QString::fromUtf8("PRZERWIJ WAŻENIE"));
}

TEST_F(StabilityHandOver, StopWithdrawsTheRequest)
{
    QPointer<TFormStability> w = Open();
    Feed(0x10, "000100"); // below the minimum: keeps waiting
    EXPECT_TRUE(trans.WaitingForConfirmed);
    QTest::mouseClick(w->BtnWgt, Qt::LeftButton);
    EXPECT_FALSE(trans.WaitingForConfirmed);
    // The global pointer is cleared at once, while the window object itself may live on until the
    // event loop deletes it.
    EXPECT_TRUE(FormStability.isNull());
    // A stable, heavy enough record after the stop must not be stored, because the request was
    // withdrawn.
    Feed(0x10, "001500");
    EXPECT_TRUE(weighing.saves.empty());
    EXPECT_TRUE(waitUntil([&] { return w.isNull(); }, 2000));
}

TEST_F(StabilityHandOver, ComplexWeighingTakesOnePartPerRequest)
{
    host.complex = true;
    QPointer<TFormStability> w = Open();
    // Shortened before the first part, because the button for the next part stays disabled until
    // this timer has run.
    w->TimerHidePnlTxt->setInterval(20);
    Feed(0x10, "002000");
    EXPECT_EQ(w->LVWgt->topLevelItemCount(), 1);
    EXPECT_FALSE(trans.WaitingForConfirmed);
    Feed(0x10, "002000"); // no request, no part
    EXPECT_EQ(w->LVWgt->topLevelItemCount(), 1);
    ASSERT_TRUE(waitUntil([&] { return w->BtnWgt->isEnabled(); }, 2000));
    QTest::mouseClick(w->BtnWgt, Qt::LeftButton); // "Dodaj kolejne ważenie"
    EXPECT_TRUE(trans.WaitingForConfirmed);
    Feed(0x10, "003500");
    EXPECT_EQ(w->LVWgt->topLevelItemCount(), 2);
    // The total is the sum of the two requested parts, 2000 + 3500; the repeated 2000 that came
    // without a request is not in it.
    EXPECT_DOUBLE_EQ(host.total, 5500);
    EXPECT_TRUE(weighing.saves.empty());
    w->AkcFinishComplexWgt->trigger();
    ASSERT_EQ(weighing.saves.size(), 1u);
    // A complex weighing is stored as a total of several parts, and its alibi number is passed as
    // 0.
    EXPECT_EQ(weighing.saves[0][1], 0);
    EXPECT_TRUE(waitUntil([&] { return w.isNull(); }, 2000));
}

} // namespace
