// The station's scale host: a real scale link whose port cannot be opened
// reports to the operator once per outage (status panel and message), and the
// next outage after a valid reading is reported again.

#include <gtest/gtest.h>

#include "core/vykPlatform.h"
#include "scale/Scale.h"
#include "scale/ScaleTexts.h"
#include "scale/ScaleTrans.h"
#include "shell/ReadingDistributor.h"
#include "shell/StationScaleHost.h"
#include "shell/StatusPanels.h"
#include "shell/support/OptionsFixture.h"
#include "support/TestFolders.h"

using namespace vyktest;

namespace {

class ScaleHostTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        EnsureScaleTexts();
        host.ShowProblemMessage = [this](const QString &t) { messages << t; };
        QObject::connect(&host, &TStationScaleHost::LinkProblem, &panel, &TScaleStatusPanel::ShowLinkProblem);
        QObject::connect(&host, &TStationScaleHost::LinkRestored, &panel, &TScaleStatusPanel::ClearLinkProblem);
        host.Install();
        TScale &s = *f.Options->ScaleObject(1);
        s.Active = true;
        s.ProtocolCode = 6;
        s.PortName = dir.filePath(QStringLiteral("no-such-port"));
        s.BaudIdx = 7;
        s.DataBitsIdx = 3;
    }
    void TearDown() override
    {
        f.Options->ScaleObject(1)->Disconnect();
        host.Uninstall();
    }

    QTemporaryDir dir;
    OptionsFixture f;
    TReadingDistributor distributor{*f.Options};
    TStationScaleHost host{*f.Options, distributor};
    TScaleStatusPanel panel;
    QStringList messages;
};

TEST_F(ScaleHostTest, MissingPortIsShownOncePerOutage)
{
    TScale &s = *f.Options->ScaleObject(1);
    s.Connect();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].contains(s.PortName)) << messages[0].toStdString();
    EXPECT_TRUE(messages[0].contains(QStringLiteral("2"))); // the scale's number
    EXPECT_TRUE(panel.IsProblemShown(2));
    EXPECT_EQ(panel.ProblemText(2), messages[0]);
    EXPECT_TRUE(host.IsOutageShown(2));
    // The link retries (a new open of the scale side, its time-outs): nothing new is shown.
    s.Disconnect();
    s.Connect();
    s.Trans->ReopenPort();
    EXPECT_EQ(messages.size(), 1);
    EXPECT_EQ(host.ShownProblemCount(), 1);

    // The indicator delivers again: the outage is over and the panel line goes.
    host.DistributeScaleReading(2, QStringLiteral("1200"), true, QString(), 3, false, QStringLiteral("0000000000000000"));
    EXPECT_FALSE(host.IsOutageShown(2));
    EXPECT_FALSE(panel.IsProblemShown(2));
    // A reading from the remote link is not the indicator's: it ends no outage.
    host.ReportLinkProblem(2, QStringLiteral("second outage"));
    host.DistributeScaleReading(2, QStringLiteral("1200"), true, QString(), 3, true, QStringLiteral("0000000000000000"));
    EXPECT_TRUE(host.IsOutageShown(2));
    EXPECT_EQ(messages, (QStringList{messages[0], QStringLiteral("second outage")}));
}

TEST_F(ScaleHostTest, ScalesHaveOutagesOfTheirOwn)
{
    host.ReportLinkProblem(1, QStringLiteral("a"));
    host.ReportLinkProblem(3, QStringLiteral("b"));
    host.ReportLinkProblem(1, QStringLiteral("a again"));
    EXPECT_EQ(messages, (QStringList{"a", "b"}));
    EXPECT_TRUE(panel.IsProblemShown(1));
    EXPECT_TRUE(panel.IsProblemShown(3));
    EXPECT_FALSE(panel.IsProblemShown(2));
}

TEST_F(ScaleHostTest, HostAnswersFromTheStationOptions)
{
    EXPECT_EQ(ScaleHost(), &host);
    f.Options->CompStationName = QStringLiteral("x");
    f.Options->SelectScale(1, true);
    EXPECT_EQ(host.CurrentScaleNo(), 1);
    f.Options->Scales[2]->Active = true;
    f.Options->SelectScale(3, true);
    EXPECT_EQ(host.CurrentScaleNo(), 3);
    f.Options->CmplWgt = true;
    EXPECT_TRUE(host.CmplWgt());
    host.SetComplexRunningTotal(12.5);
    EXPECT_EQ(f.Options->ComplexWeighingTotal, 12.5);
    EXPECT_EQ(host.FindScaleByDbId(f.Options->Scales[2]->SclId_DB), f.Options->ScaleObject(2));
    EXPECT_EQ(host.GetMassUnitName(), f.Options->GetMassUnitName());
    // Readings through the host reach the distributor.
    host.DistributeScaleReading(3, QStringLiteral("40"), true, QString(), 3, false, QStringLiteral("0000000000000000"));
    EXPECT_EQ(distributor.DistributedCount(), 1);
    EXPECT_EQ(f.Options->CurrentMass, 40);
    host.Uninstall();
    EXPECT_EQ(ScaleHost(), nullptr);
}

} // namespace
