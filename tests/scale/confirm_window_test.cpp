// The confirmed-weighing tail meets the measurement window: its texts in the
// info panel, the hand-over of the weight and the confirmed state.

#include <gtest/gtest.h>

#include <QLabel>

#include "scale/ScaleTexts.h"
#include "scale/ScaleTrans.h"
#include "scale/frmFormStability.h"
#include "support/ProtocolFrames.h"
#include "support/ScaleRigs.h"
#include "support/ScaleTestSupport.h"
#include "support/TestFolders.h"

using namespace vyktest;

namespace {

struct TWindowRig
{
    TRecordingHost Host;
    TAcceptingPartners Partners;
    TScaleTrans Trans{1};
    TFormStability *Form = nullptr;
    TWindowRig()
    {
        EXPECT_TRUE(Trans.ConfigureSerial(0, 6, 2, 0, 0, 3, 7, 400, QStringLiteral("/nonexistent/tty")));
        Form = OpenStabilityWindow(Trans, Partners);
    }
    ~TWindowRig()
    {
        CloseStabilityWindow(Form);
    }
    QString info() const { return Form->PnlInfo->text(); }
};

TEST(ConfirmWindow, WaitThenUnstableThenMinimumThenDone)
{
    TWindowRig rig;
    rig.Trans.RequestConfirmedWeight();
    EXPECT_EQ(rig.info(), strtxtWaitForStability);
    rig.Trans.FeedParser(FrameHbm(0x00, ' ', "001000")); // in motion
    EXPECT_EQ(rig.info(), strtxtNoStable);
    rig.Trans.FeedParser(FrameHbm(0x10, ' ', "000399")); // stable, light
    EXPECT_EQ(rig.info(), ScaleFormat(strtxtNoMinimumWeight, {400}));
    EXPECT_TRUE(rig.info().contains(QStringLiteral("400")));
    EXPECT_EQ(rig.Partners.Saved, 0);
    rig.Trans.FeedParser(FrameHbm(0x10, ' ', "001000"));
    EXPECT_EQ(rig.Partners.Saved, 1);
    EXPECT_EQ(rig.Partners.LastAlibi, 0);
    EXPECT_EQ(rig.info(), strtxtMeasureOk);
    EXPECT_TRUE(rig.Form->WeightConfirmed);
    EXPECT_FALSE(rig.Trans.WaitingForConfirmed);
    EXPECT_DOUBLE_EQ(rig.Trans.ConfirmedWeight, 1000.0);
}

TEST(ConfirmWindow, TaringShowsTheTareText)
{
    TWindowRig rig;
    rig.Host.Taring = true;
    rig.Trans.RequestConfirmedWeight();
    rig.Trans.FeedParser(FrameHbm(0x10, ' ', "001000"));
    EXPECT_EQ(rig.info(), strtxtTareOk);
}

TEST(ConfirmWindow, RefusedWeightShowsNoSuccess)
{
    TWindowRig rig;
    rig.Partners.Accept = false;
    rig.Trans.RequestConfirmedWeight();
    rig.Trans.FeedParser(FrameHbm(0x10, ' ', "001000"));
    EXPECT_EQ(rig.Partners.Saved, 1);
    EXPECT_NE(rig.info(), strtxtMeasureOk);
    EXPECT_FALSE(rig.Form->WeightConfirmed);
}

TEST(ConfirmWindow, WithoutWindowTheWeightIsStillConfirmed)
{
    TRecordingHost host;
    TScaleTrans t(1);
    ASSERT_TRUE(t.ConfigureSerial(0, 6, 2, 0, 0, 3, 7, 400, QStringLiteral("/nonexistent/tty")));
    t.RequestConfirmedWeight();
    t.FeedParser(FrameHbm(0x10, ' ', "000800"));
    EXPECT_FALSE(t.WaitingForConfirmed);
    EXPECT_DOUBLE_EQ(t.ConfirmedWeight, 800.0);
}

} // namespace
