// A truck weighed in and out through the weighing window with real parts: an
// indicator on a pseudo-terminal feeding the scale link, the main window's live
// side (the reading distributor and the scale host of the station runtime), the
// measurement window waiting for the confirmed weight, and the station database.
// Then the indicator is unplugged while a measurement waits: the window says so and
// nothing is stored.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <memory>

#include "scale/support/ScaleTestSupport.h"
#include "support/TestFolders.h"
#include "core/vykResources.h"
#include "scale/ScaleTrans.h"
#include "scale/frmFormStability.h"
#include "shell/StationRuntime.h"
#include "shell/StationScaleHost.h"
#include "weighing/support/OperatorWeighing.h"
#include "weighing/support/WeighingWindowFixture.h"
#include "weighing/frames/frameWeightAddings.h"
#include "weighing/window/frmDoubleWeight.h"

using namespace weighwin;
using vyktest::TPtyPair;

class WeighingWindowEndToEnd : public WeighingWindowTest
{
protected:
    void SetUp() override
    {
        WeighingWindowTest::SetUp();
        ctl.reset(); // the window has its own controller
        pty = std::make_unique<TPtyPair>();
        ASSERT_TRUE(pty->ok());
        TWeightOpt &o = opt();
        o.CurrentMass = -10000;
        o.PrintIn = true;
        o.PrintOut = true;
        o.PrintAuto = true;
        TScale &s = *o.ScaleObjects[0];
        s.Active = true;
        s.ProtocolCode = 6;
        s.PortName = pty->slavePath();
        s.BaudIdx = 7;
        s.DataBitsIdx = 3;
        s.FlowIdx = 2;
        s.MinWeight = 400;
        o.Scales[0]->ProtocolCode = 6;
        runtime = std::make_unique<TStationRuntime>(o, nullptr);
        s.Connect();
        s.Trans->ResponseTimer->setInterval(600);
        ASSERT_TRUE(s.IsIndicatorConnected());

        window = TFormDoubleWeight::Create(nullptr, &o);
        window->setAttribute(Qt::WA_DeleteOnClose, false);
        ASSERT_TRUE(window->IsReady()) << window->ConstructionError().toStdString();
        runtime->Distributor().AddWeighingWindow(window);
        TWeighingHooks &h = window->Controller().Hooks;
        h.SignalWeighingFinished = [this](int index, int kind, int id) {
            window->Controller().Steps << QStringLiteral("signal");
            runtime->Host().SignalWeighingFinished(index, kind, 0, id);
        };
        h.TransitCountChanged = [this](int n) { transitCounts << n; };
        h.ExportWeighing = [this](int, int id) { exported << id; };
        // With the switches column its receipt boxes decide the printing.
        ASSERT_TRUE(window->FrameWeightAddings);
        window->FrameWeightAddings->chbTicketPrintIn->setChecked(true);
        window->FrameWeightAddings->chbTicketPrintOut->setChecked(true);
        window->show();
    }
    void TearDown() override
    {
        if (FormStability)
            delete FormStability.data();
        if (window) {
            runtime->Distributor().RemoveWeighingWindow(window);
            delete window;
        }
        if (opt().ScaleObjects[0])
            opt().ScaleObjects[0]->Disconnect();
        runtime.reset();
        pty.reset();
        WeighingWindowTest::TearDown();
    }
    bool showsReading(int Kg) { return vyktest::ShowsReading(*pty, opt(), Kg); }
    bool requestWeighing(const QString &Plate) { return vyktest::RequestWeighing(window, Plate); }
    bool settleAndAccept(int Kg) { return vyktest::SettleAndAccept(*pty, window, Kg); }
    int rows() { return scalarInt(QStringLiteral("select count(*) from WAZENIA")); }

    std::unique_ptr<TPtyPair> pty;
    std::unique_ptr<TStationRuntime> runtime;
    TFormDoubleWeight *window = nullptr;
};

TEST_F(WeighingWindowEndToEnd, TruckInAndOutThenIndicatorUnplugged)
{
    TScaleTrans &trans = *opt().ScaleObjects[0]->Trans;
    const qint64 before = runtime->Distributor().DistributedCount();

    // ---- first weighing: the truck drives on loaded ----
    ASSERT_TRUE(showsReading(41230));
    EXPECT_GT(runtime->Distributor().DistributedCount(), before);
    EXPECT_TRUE(window->LblMeasure->text().contains(QStringLiteral("41")));
    EXPECT_EQ(window->PnlNetto->text(), opt().FormatMass(-1, 41230)); // no tare yet
    ASSERT_TRUE(requestWeighing(QStringLiteral("WGM 4411")));
    // The weighing window asked the link for its confirmed weighing.
    EXPECT_TRUE(trans.WaitingForConfirmed);
    EXPECT_EQ(FormStability->WeighingKind, MeasureFirst);
    ASSERT_TRUE(settleAndAccept(41230)) << errors.join(QLatin1Char('|')).toStdString();
    const int id = scalarInt(QStringLiteral("select max(ID) from WAZENIA"));
    ASSERT_GT(id, 0);
    EXPECT_EQ(col(id, QStringLiteral("RODZ_WAZENIA")).toInt(), 1);
    EXPECT_DOUBLE_EQ(col(id, QStringLiteral("CIEZAR_WJAZD")).toDouble(), 41230);
    EXPECT_EQ(col(id, QStringLiteral("REJESTRACJA_SAMOCHODU")), QStringLiteral("WGM 4411"));
    EXPECT_EQ(window->Controller().Steps, QStringList({"store", "receipt", "lights", "signal", "reset", "transit"}));
    EXPECT_EQ(printed, QList<int>{id});
    EXPECT_TRUE(window->EdtCarNbr->text().isEmpty()); // ready for the next vehicle
    EXPECT_EQ(transitCounts.last(), 1);
    // The panels show what was stored: the entry mass alone.
    EXPECT_EQ(window->PnlWeightIn->text(), opt().FormatMass(-1, 41230));
    EXPECT_TRUE(window->PnlWeightOut->text().isEmpty());
    EXPECT_TRUE(window->PnlNetto->text().isEmpty());

    // ---- second weighing: the truck comes back empty ----
    ASSERT_TRUE(showsReading(14590));
    ASSERT_TRUE(requestWeighing(QStringLiteral("WGM 4411")));
    EXPECT_EQ(window->WeighingMode(), ModeSecond);
    EXPECT_EQ(FormStability->WeighingKind, MeasureSecond);
    ASSERT_TRUE(settleAndAccept(14590)) << errors.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(col(id, QStringLiteral("RODZ_WAZENIA")).toInt(), 2);
    EXPECT_DOUBLE_EQ(col(id, QStringLiteral("CIEZAR_WYJAZD")).toDouble(), 14590);
    EXPECT_DOUBLE_EQ(col(id, QStringLiteral("NETTO")).toDouble(), 26640);
    EXPECT_EQ(rows(), 1);
    EXPECT_EQ(window->Controller().Steps,
              QStringList({"store", "receipt", "export", "lights", "signal", "reset", "transit"}));
    EXPECT_EQ(printed, QList<int>({id, id}));
    EXPECT_EQ(exported, QList<int>{id});
    EXPECT_EQ(transitCounts.last(), 0);
    // In, out and the stored net stay shown while the empty truck is still on the
    // scale; its live reading does not take the net's place.
    ASSERT_TRUE(showsReading(14590));
    EXPECT_EQ(window->PnlWeightIn->text(), opt().FormatMass(-1, 41230));
    EXPECT_EQ(window->PnlWeightOut->text(), opt().FormatMass(-1, 14590));
    EXPECT_EQ(window->PnlNetto->text(), opt().FormatMass(-1, 26640));

    // ---- the indicator is unplugged while the next truck waits for its weight ----
    ASSERT_TRUE(showsReading(38000));
    ASSERT_TRUE(requestWeighing(QStringLiteral("PZ 100")));
    QPointer<TFormStability> f(FormStability);
    pty.reset();
    EXPECT_TRUE(vyktest::waitUntil([&] { return opt().CurrentMass == -10000; }, 8000));
    // The information line says that the indicator is silent, in the warning colours.
    EXPECT_FALSE(window->LblInfo->text().isEmpty());
    EXPECT_EQ(window->LblInfo->palette().color(QPalette::Window), QColor(Qt::red));
    EXPECT_TRUE(window->LblMeasure->text().isEmpty());
    EXPECT_TRUE(f && f->isVisible()); // still waiting, never confirmed
    // The operator stops the measurement: the request is withdrawn, nothing is stored.
    f->AkcCancel->trigger();
    EXPECT_TRUE(vyktest::waitUntil([&] { return !f || !f->isVisible(); }));
    EXPECT_FALSE(trans.WaitingForConfirmed);
    EXPECT_FALSE(window->Controller().Measuring());
    EXPECT_EQ(rows(), 1);
    EXPECT_EQ(printed.size(), 2);
    EXPECT_EQ(window->EdtCarNbr->text(), QStringLiteral("PZ 100")); // the entry stays for another try
}
