// Loading to a target mass: the output rule of a loading record (readings that stop,
// counted and timed; a lost module link), the loading window's steps, and loadings
// over a simulated indicator on a serial line whose weight rises towards the target,
// with the control module's output followed cycle by cycle: after the target, after
// the indicator's link is lost and after a cancel.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>

#include "core/vykResources.h"
#include "devices/LoadWgt.h"
#include "devices/vykDadeCard.h"
#include "scale/Scale.h"
#include "scale/ScaleTrans.h"
#include "scale/support/ProtocolFrames.h"
#include "scale/support/ScaleRigs.h"
#include "scale/support/ScaleTestSupport.h"
#include "support/TestFolders.h"
#include "weighing/axles/frmLoading.h"
#include "weighing/record/modDoubleWeight.h"
#include "weighing/sidewin/SideCommon.h"
#include "weighing/support/WeighingFixture.h"

namespace {

using O = TLoadWgt::TOutput;

// ---- the output rule ------------------------------------------------------------

struct TStep
{
    qint64 At;   // ms
    int Reading; // taken before the step at that moment; 0 none taken
    O Output;
};

struct TRuleCase
{
    const char *Name;
    std::vector<TStep> Steps;
    bool Running, NoConnection, Finished;
};

class LoadingRule : public ::testing::TestWithParam<TRuleCase>
{
};

TEST_P(LoadingRule, SwitchesTheOutput)
{
    const TRuleCase &c = GetParam();
    TLoadWgt l(0);
    l.Active = true;
    l.Running = true;
    l.StopGross = 10000;
    for (const TStep &s : c.Steps) {
        if (s.Reading != 0)
            l.TakeReading(s.Reading, s.At);
        EXPECT_EQ(l.OutputStep(s.At), s.Output) << "at " << s.At;
    }
    EXPECT_EQ(l.Running, c.Running);
    EXPECT_EQ(l.NoConnection, c.NoConnection);
    EXPECT_EQ(l.Finished, c.Finished);
}

const int kNone = TLoadWgt::NoReading;
const TRuleCase kRuleCases[] = {
    {"RisingToTheStop", {{0, 5000, O::On}, {500, 9999, O::On}, {1000, 10000, O::Off}, {1500, 9000, O::Off}}, false,
     false, true},
    {"FewMissedReadingsKeep", {{0, 5000, O::On}, {500, kNone, O::Keep}, {1000, kNone, O::Keep}, {1500, 6000, O::On}},
     true, false, false},
    {"FifthMissedReadingStops",
     {{0, 5000, O::On}, {100, kNone, O::Keep}, {200, 0, O::Keep}, {300, 0, O::Keep}, {400, 0, O::Keep},
      {500, 0, O::Off}},
     false, true, false},
    // Slow cycles: two steps without a reading, but more than the silence limit apart.
    {"MissedReadingsTimedOnSlowCycles", {{0, 5000, O::On}, {2000, kNone, O::Keep}, {5000, 0, O::Off}}, false, true,
     false},
    // The same value, never renewed: the scale went quiet without saying so.
    {"ReadingNotRenewed", {{0, 5000, O::On}, {1000, 0, O::On}, {2900, 0, O::On}, {3001, 0, O::Off}}, false, true,
     false},
    {"NoReadingEverAfterTheStart", {{0, 0, O::Keep}, {1000, 0, O::Keep}, {3500, 0, O::Off}}, false, true, false},
};

INSTANTIATE_TEST_SUITE_P(Table, LoadingRule, ::testing::ValuesIn(kRuleCases),
                         [](const ::testing::TestParamInfo<TRuleCase> &i) { return std::string(i.param.Name); });

TEST(LoadingModule, LostModuleLinkStopsTheLoadingAndItsOutput)
{
    TDadeCard m(nullptr);
    m.ProgramCode = 10;
    m.State9 = 3;
    TLoadWgt w(0);
    w.Active = true;
    w.Running = true;
    w.OutputNumber = 2;
    w.StopGross = 8000;
    m.LoadWgt[0] = &w;
    m.SetWeight(QStringLiteral("4000"));
    EXPECT_EQ(m.ProgramFrame(), TDadeCard::OutputCommandFrame(0x02));
    Q_EMIT m.Link.Closed(); // the port or session is gone
    EXPECT_FALSE(w.Running);
    EXPECT_TRUE(w.NoConnection);
    // Back on line with the weight still below the stop: the output stays off.
    m.SetWeight(QStringLiteral("4100"));
    EXPECT_EQ(m.ProgramFrame(), TDadeCard::OutputCommandFrame(0x00));
}

// ---- the window and a simulated indicator ------------------------------------------

// The station's reading road in small: each reading of the scale goes to the open
// loading window and, as the distributor does for the control module, to the
// module's weight.
class TLoadingHost : public vyktest::TRecordingHost
{
public:
    void DistributeScaleReading(int ScaleNo, const QString &WeightText, bool Valid, const QString &ExtraText, int State,
                                bool FromRemote, const QString &InputStatus) override
    {
        TRecordingHost::DistributeScaleReading(ScaleNo, WeightText, Valid, ExtraText, State, FromRemote, InputStatus);
        bool number = false;
        const double mass = WeightText.toDouble(&number);
        if (Window)
            Window->TakeReading(ScaleNo, Valid && number, mass);
        if (Module)
            Module->SetWeight(Valid && number ? WeightText : QStringLiteral("xxxxx"));
    }
    QPointer<TFormLoading> Window;
    TDadeCard *Module = nullptr;
};

class LoadingTarget : public WeighingDbTest
{
protected:
    void SetUp() override
    {
        WeighingDbTest::SetUp();
        saved = sidewin::Messages();
        sidewin::Messages().Warn = [this](const QString &t) { warnings << t; };
        sidewin::Messages().Ask = [this](const QString &t) {
            questions << t;
            return true;
        };
        opt().RoundingIndex = 0;
        opt().CustomerTable->Active = false;
        for (auto &t : opt().DictionaryTables)
            t->Active = false;
        opt().PrintOut = false;
        weighingId = storeWeighing();
        ASSERT_GT(weighingId, 0);
    }
    void TearDown() override
    {
        sidewin::Messages() = saved;
        WeighingDbTest::TearDown();
    }
    int storeWeighing()
    {
        TModuleDoubleWeight dw(nullptr, &opt());
        TWeighingItem w(&opt());
        w.Reset(true);
        w.Parts[0]->InitTitlesFromOptions(opt());
        TWeighingRequest r;
        r.CompanyId = 1;
        r.ScaleNumber = 1;
        r.ScaleDbId = 1;
        r.ScaleKindLetter = QStringLiteral("S");
        r.StationName = QStringLiteral("STANOWISKO-1");
        r.CarNumber = QStringLiteral("LU 4321");
        r.Mass = 5000;
        r.UserId = 1;
        r.WeighingTypeId = 1;
        return dw.DoFirstWeighing(w, r).Id;
    }
    QStringList warnings, questions;
    sidewin::TSideMessages saved;
    int weighingId = 0;
};

TEST_F(LoadingTarget, StopMassComesFromTheReadingAtOk)
{
    TLoadWgt &l = *opt().LoadWgts[0];
    l.Active = true;
    TFormLoading w(nullptr, &opt(), &l);
    w.setAttribute(Qt::WA_DeleteOnClose, false);
    w.show();
    w.EdtMassToLoad->setText(QStringLiteral("10000"));
    w.EdtInertia->setText(QStringLiteral("300"));
    // No reading of the scale yet: a stale mass elsewhere is not taken.
    opt().CurrentMass = 4200;
    w.AkcOk_1Execute();
    EXPECT_EQ(warnings, QStringList{strtxtLoadingNoReading});
    EXPECT_EQ(w.Pages->currentWidget(), w.TabMassToLoad);
    // A reading of another scale is not this loading's.
    w.TakeReading(2, true, 7000);
    w.AkcOk_1Execute();
    EXPECT_EQ(w.Pages->currentWidget(), w.TabMassToLoad);
    w.TakeReading(1, true, 5000);
    w.EdtMassToLoad->setText(QStringLiteral("-5"));
    w.AkcOk_1Execute();
    EXPECT_EQ(w.Pages->currentWidget(), w.TabMassToLoad);
    w.EdtMassToLoad->setText(QStringLiteral("10000"));
    w.AkcOk_1Execute();
    EXPECT_EQ(w.Pages->currentWidget(), w.TabParams);
    EXPECT_EQ(l.StopGross, 5000 + 10000 - 300);
    EXPECT_EQ(l.BaseMass, 5000);
    EXPECT_EQ(w.LblBruttoToStopValue->text(), QStringLiteral("14700"));
    // Leaving is refused until the operator confirms.
    w.close();
    EXPECT_TRUE(w.isVisible());
}

struct TRunCase
{
    const char *Name;
    enum { Target, LinkLost, Cancel } Ending;
};

class LoadingRun : public LoadingTarget, public ::testing::WithParamInterface<TRunCase>
{
};

TEST_P(LoadingRun, OverASerialLine)
{
    const TRunCase &c = GetParam();
    TLoadingHost host;
    vyktest::TPtyPair pty;
    ASSERT_TRUE(pty.ok());
    auto scale = vyktest::SerialScaleRow(6, pty.slavePath());
    vyktest::StartScale(*scale, 150, 30);
    TDadeCard module(nullptr);
    module.ProgramCode = 10;
    module.State9 = 3;
    module.LoadWgt[0] = opt().LoadWgts[0].get();
    host.Module = &module;

    // The indicator: 5000 kg, then rising 100 kg a step; it falls silent for a lost link.
    int weight = 5000;
    bool silent = false;
    QTimer indicator;
    indicator.setInterval(40);
    QObject::connect(&indicator, &QTimer::timeout, [&] {
        if (!silent)
            pty.write(vyktest::FrameHbm(0x10, ' ', QByteArray::number(weight)));
    });
    // The module's output cycle: the loading output bit of every frame.
    std::vector<bool> outputs;
    QTimer cycle;
    cycle.setInterval(100);
    QObject::connect(&cycle, &QTimer::timeout, [&] {
        outputs.push_back(module.ProgramFrame() == TDadeCard::OutputCommandFrame(0x04));
    });
    indicator.start();
    cycle.start();

    TLoadWgt *load = opt().LoadWgts[0].get();
    bool finishedShown = false, noLinkShown = false;
    const bool ok = OpenLoading(nullptr, &opt(), 0, weighingId, 3, [&](TFormLoading *w) {
        host.Window = w;
        for (QTimer *t : {&w->TimerEnabled, &w->TimerStart})
            t->setInterval(50);
        w->TimerSaveMass.setInterval(100);
        QTimer::singleShot(0, w, [&, w] {
            ASSERT_TRUE(vyktest::waitUntil([&] { return w->BtnOk_1->isEnabled() && load->CurrentMass == 5000; }));
            w->EdtMassToLoad->setText(QStringLiteral("3000"));
            w->EdtInertia->setText(QStringLiteral("200")); // stop at 7800
            w->AkcOk_1Execute();
            ASSERT_TRUE(vyktest::waitUntil([&] { return w->BtnStartStop->isEnabled(); }));
            w->AkcStartExecute();
            ASSERT_TRUE(vyktest::waitUntil([&] { return !outputs.empty() && outputs.back(); }));
            QTimer rise;
            rise.setInterval(40);
            QObject::connect(&rise, &QTimer::timeout, [&] { weight += 100; });
            rise.start();
            switch (c.Ending) {
            case TRunCase::Target:
                ASSERT_TRUE(vyktest::waitUntil([&] { return load->Finished; }, 10000));
                EXPECT_GE(load->CurrentMass, 7800);
                ASSERT_TRUE(vyktest::waitUntil([&] { return w->PnlInfo->text() == QStringLiteral("ZAŁADUNEK ZAKOŃCZONY"); }));
                finishedShown = true;
                break;
            case TRunCase::LinkLost:
                ASSERT_TRUE(vyktest::waitUntil([&] { return weight >= 6000; }));
                silent = true;
                ASSERT_TRUE(vyktest::waitUntil([&] { return load->NoConnection; }, 8000));
                EXPECT_FALSE(load->Running);
                ASSERT_TRUE(vyktest::waitUntil([&] { return w->PnlInfo->text() == QStringLiteral("BRAK ŁĄCZNOŚCI Z WAGĄ !!!"); }));
                noLinkShown = true;
                // The indicator comes back below the stop: the output stays off.
                silent = false;
                vyktest::waitUntil([] { return false; }, 500);
                break;
            case TRunCase::Cancel:
                ASSERT_TRUE(vyktest::waitUntil([&] { return weight >= 6000; }));
                w->AkcCancelExecute(); // answered Yes
                return;
            }
            rise.stop();
            const size_t seen = outputs.size();
            ASSERT_TRUE(vyktest::waitUntil([&] { return outputs.size() >= seen + 3; }));
            EXPECT_FALSE(outputs.back());
            w->AkcSaveLoadExecute();
        });
    });
    host.Window = nullptr;
    // After the window: the record is inactive and the output off on every cycle.
    const size_t seen = outputs.size();
    ASSERT_TRUE(vyktest::waitUntil([&] { return outputs.size() >= seen + 3; }));
    EXPECT_FALSE(outputs.back());
    EXPECT_FALSE(load->Active);
    EXPECT_FALSE(load->Running);
    // While the loading ran the output was on, and it was never on again after it went off.
    const auto firstOn = std::find(outputs.begin(), outputs.end(), true);
    ASSERT_NE(firstOn, outputs.end());
    const auto firstOffAfter = std::find(firstOn, outputs.end(), false);
    ASSERT_NE(firstOffAfter, outputs.end());
    EXPECT_EQ(std::find(firstOffAfter, outputs.end(), true), outputs.end());
    switch (c.Ending) {
    case TRunCase::Target:
        EXPECT_TRUE(ok);
        EXPECT_TRUE(finishedShown);
        EXPECT_GE(scalarInt(QStringLiteral("select cast(MASA as integer) from ZALADUNKI where ID_WAZENIA = %1")
                                .arg(weighingId)),
                  7800);
        break;
    case TRunCase::LinkLost:
        EXPECT_TRUE(ok);
        EXPECT_TRUE(noLinkShown);
        break;
    case TRunCase::Cancel:
        EXPECT_FALSE(ok);
        EXPECT_EQ(questions, QStringList{strtxtLoadingExit});
        break;
    }
    indicator.stop();
    cycle.stop();
    scale->Disconnect();
}

INSTANTIATE_TEST_SUITE_P(Table, LoadingRun,
                         ::testing::Values(TRunCase{"AfterTheTarget", TRunCase::Target},
                                           TRunCase{"AfterALostLink", TRunCase::LinkLost},
                                           TRunCase{"AfterACancel", TRunCase::Cancel}),
                         [](const ::testing::TestParamInfo<TRunCase> &i) { return std::string(i.param.Name); });

TEST_F(LoadingTarget, SecondLoadingOnTheSameScaleIsRefused)
{
    opt().LoadWgts[1]->Active = true;
    EXPECT_FALSE(OpenLoading(nullptr, &opt(), 1, weighingId, 1));
    EXPECT_EQ(warnings, QStringList{strtxtErrorLoading});
    opt().LoadWgts[1]->Active = false;
}

} // namespace
