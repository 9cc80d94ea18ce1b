// The live links of the axle and train weighings: axle samples read by an axle
// indicator on a serial line reach the axle weighing window of their scale through
// the station's scale host (and only while it collects), and the weighbridge
// indicator's answer to the input query shows the active bridges in the train panel.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QPointer>
#include <QTreeWidget>

#include "core/ModuleCommonDBRoutines.h"
#include "scale/Scale.h"
#include "scale/ScaleTrans.h"
#include "scale/support/ScaleRigs.h"
#include "scale/support/ScaleTestSupport.h"
#include "scale/support/TextRecordFrames.h"
#include "shell/AxleDataRoute.h"
#include "shell/ReadingDistributor.h"
#include "shell/StationScaleHost.h"
#include "station/StationAssembly.h"
#include "support/TestFolders.h"
#include "weighing/axles/frameTrainWeighing.h"
#include "weighing/axles/frmWgtAxle.h"
#include "weighing/support/WeighingFixture.h"

namespace {

// Code 30 lines: one sample each.
QByteArray Samples(int Mass, int Count)
{
    QByteArray out;
    const QByteArray digits = QByteArray::number(Mass).rightJustified(7, '0');
    for (int i = 0; i < Count; ++i)
        out += vyktest::FrameStxLf(' ', digits, ' ', ' ');
    return out;
}

class AxleLinksTest : public WeighingTest
{
protected:
    void SetUp() override
    {
        WeighingTest::SetUp();
        FormatSettings() = TFormatSettings::Polish();
        distributorOwn = std::make_unique<TReadingDistributor>(opt());
        d = distributorOwn.get();
        host = std::make_unique<TStationScaleHost>(opt(), *d);
        host->ShowProblemMessage = [](const QString &) {};
        host->Install();
        AssembleStation();
    }
    void TearDown() override
    {
        if (window)
            delete window.data();
        for (auto &s : opt().ScaleObjects)
            if (s)
                s->Disconnect();
        host->Uninstall();
        host.reset();
        distributorOwn.reset();
        AxleDataRoute() = TAxleDataRoute();
        WeighingTest::TearDown();
    }
    TScale &connect(int Code)
    {
        TScale &s = *opt().ScaleObjects[0];
        vyktest::SetSerialLine(s, Code, pty.slavePath());
        s.Connect();
        EXPECT_TRUE(s.IsIndicatorConnected());
        return s;
    }
    TFormWgtAxle *open(int ScaleNo)
    {
        window = new TFormWgtAxle(nullptr, QString(), ScaleNo, &type, &opt());
        window->show();
        return window;
    }
    // Writes the lines in pieces of ten and waits until the counter holds Expected samples.
    bool send(const TAxleDataCounter &Counter, const QList<std::pair<int, int>> &Plateaus, size_t Expected)
    {
        for (const auto &[mass, count] : Plateaus)
            for (int done = 0; done < count; done += 10) {
                const size_t before = Counter.Samples.size();
                pty.write(Samples(mass, std::min(10, count - done)));
                vyktest::waitUntil([&] { return Counter.Samples.size() > before; }, 2000);
            }
        return vyktest::waitUntil([&] { return Counter.Samples.size() >= Expected; }, 3000);
    }

    vyktest::TPtyPair pty;
    std::unique_ptr<TReadingDistributor> distributorOwn;
    TReadingDistributor *d = nullptr;
    std::unique_ptr<TStationScaleHost> host;
    TItemAxleType type;
    QPointer<TFormWgtAxle> window;
};

TEST_F(AxleLinksTest, LiveSamplesReachTheWindowAndItsCountGoesToTheVehicle)
{
    ASSERT_TRUE(pty.ok());
    TScale &s = connect(30);
    TAxleDataCounter &counter = *s.AxleCounter;
    TFormWgtAxle *w = open(1);
    ASSERT_TRUE(w->IsCollecting());
    EXPECT_TRUE(host->IsAxleDataExpected(1));
    EXPECT_FALSE(host->IsAxleDataExpected(2));
    ASSERT_TRUE(send(counter, {{4000, 60}, {10000, 60}}, 120));
    EXPECT_EQ(counter.Samples.size(), 120u);
    EXPECT_EQ(w->Chart->Samples.size(), 120u);

    w->actStopExecute();
    EXPECT_FALSE(w->IsCollecting());
    EXPECT_FALSE(host->IsAxleDataExpected(1));
    ASSERT_EQ(counter.AxleMasses.size(), 2u);
    EXPECT_NEAR(counter.AxleMasses[0]->Mass, 4000, 1);
    EXPECT_NEAR(counter.AxleMasses[1]->Mass, 6000, 1);
    ASSERT_EQ(w->LvAxles->topLevelItemCount(), 3); // two axles and the sum

    // After the stop the indicator's lines are plain readings again.
    const qint64 readings = d->DistributedCount();
    pty.write(Samples(10000, 5));
    ASSERT_TRUE(vyktest::waitUntil([&] { return d->DistributedCount() > readings; }, 3000));
    EXPECT_EQ(counter.Samples.size(), 120u);

    w->actSaveExecute();
    ASSERT_EQ(type.Axles.size(), 2u);
    EXPECT_NEAR(type.Axles[1]->Mass, 6000, 1);
    EXPECT_EQ(type.AxleSamples.size(), 120u);
    EXPECT_EQ(type.SavedAxleSamples.size(), 120u);
}

TEST_F(AxleLinksTest, SamplesOfAnotherScaleOrWithoutAWindowStayPlainReadings)
{
    ASSERT_TRUE(pty.ok());
    TScale &s = connect(30);
    // No axle window: the scale's lines are readings, its counter stays empty.
    qint64 readings = d->DistributedCount();
    pty.write(Samples(4000, 3));
    ASSERT_TRUE(vyktest::waitUntil([&] { return d->DistributedCount() > readings; }, 3000));
    EXPECT_TRUE(s.AxleCounter->Samples.empty());

    // A window of scale 2 takes nothing of scale 1.
    TFormWgtAxle *w = open(2);
    ASSERT_TRUE(w->IsCollecting());
    readings = d->DistributedCount();
    pty.write(Samples(5000, 3));
    ASSERT_TRUE(vyktest::waitUntil([&] { return d->DistributedCount() > readings; }, 3000));
    EXPECT_TRUE(s.AxleCounter->Samples.empty());
    EXPECT_TRUE(opt().ScaleObjects[1]->AxleCounter->Samples.empty());
    EXPECT_TRUE(w->Chart->Samples.empty());

    // Samples handed over after the window closed are dropped.
    w->close();
    TAxleDataList late;
    late.push_back(std::make_unique<TAxleDataItem>());
    late.back()->Mass = 3000;
    host->HandleAxleData(2, std::move(late), QString(), QString());
    EXPECT_TRUE(opt().ScaleObjects[1]->AxleCounter->Samples.empty());
}

// The weighbridge indicator (code 35): answers every command; its answer to the
// input query names the bridges that the last output command switched on.
class TBridgeIndicator
{
public:
    explicit TBridgeIndicator(vyktest::TPtyPair &Pty) : m_pty(Pty) {}
    QByteArray Bridges = "1";
    QList<QByteArray> Commands;

    void Serve()
    {
        m_pending += m_pty.readAvailable();
        qsizetype e;
        while ((e = m_pending.indexOf('>')) >= 0) {
            const qsizetype s = m_pending.lastIndexOf('<', e);
            const QByteArray cmd = s < 0 ? QByteArray() : m_pending.mid(s, e - s + 1);
            m_pending.remove(0, e + 1);
            if (cmd.isEmpty())
                continue;
            Commands << cmd;
            if (cmd.startsWith("<FW"))
                Bridges = cmd.mid(3, 1); // the output pattern comes back on the inputs
            if (cmd.startsWith("<Gb"))
                m_pty.write(Bridges + "<Gb>");
            else if (cmd.startsWith("<GB"))
                m_pty.write("   12340<GB>");
            else
                m_pty.write(cmd.left(3) + ">");
        }
    }

private:
    vyktest::TPtyPair &m_pty;
    QByteArray m_pending;
};

TEST_F(AxleLinksTest, WeighbridgeIndicatorShowsItsActiveBridgesInTheTrainPanel)
{
    ASSERT_TRUE(pty.ok());
    TScale &s = connect(35);
    s.Trans->PollTimer->setInterval(20);
    TFrameTrainWeighing frame(nullptr, &opt());
    frame.SetScale(1); // code 35: bridge 1 only
    frame.BindScale(s.Trans);
    EXPECT_TRUE(frame.ChBoxBridge1->isChecked());
    EXPECT_FALSE(frame.ChBoxBridge2->isChecked());
    TBridgeIndicator indicator(pty);
    ASSERT_TRUE(vyktest::waitUntil([&] {
        indicator.Serve();
        return frame.LblBridges->text() == QStringLiteral("[1]: 1");
    }, 5000)) << frame.LblBridges->text().toStdString();
    EXPECT_TRUE(indicator.Commands.contains("<FW1>"));

    frame.ChBoxBridge2->click(); // bridges 1 and 2
    ASSERT_TRUE(vyktest::waitUntil([&] {
        indicator.Serve();
        return frame.LblBridges->text() == QStringLiteral("[4]: 1+2");
    }, 5000)) << frame.LblBridges->text().toStdString();
    EXPECT_TRUE(indicator.Commands.contains("<FW4>"));

    // Unbound, the connection calls nothing of the panel.
    frame.BindScale(nullptr);
    EXPECT_FALSE(s.Trans->OnBridges);
    EXPECT_FALSE(s.Trans->OnRecordData);
    EXPECT_FALSE(s.Trans->OnTrainRecord);
}

} // namespace
