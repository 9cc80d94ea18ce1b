// A truck weighed in and out through the weighing window with real parts: an
// indicator on a pseudo-terminal feeding the scale link, the main window's live
// side (the reading distributor and the scale host of the station runtime), the
// measurement window waiting for the confirmed weight, and the station database.
// Then the indicator is unplugged while a measurement waits: the window says so and
// nothing is stored. A store that must try again (another station holds the ticket
// counter) waits between its tries from the window's own event loop: the window goes
// on living and painting, and nothing of it starts a second store meanwhile.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <memory>

#include "scale/support/ScaleTestSupport.h"
#include "support/TestFolders.h"
#include "core/vykResources.h"
#include "weighing/record/modDoubleWeight.h"
#include "scale/ScaleTrans.h"
#include "scale/frmFormStability.h"
#include "shell/StationRuntime.h"
#include "shell/StationScaleHost.h"
#include "weighing/support/OperatorWeighing.h"
#include "weighing/support/WeighingWindowFixture.h"
#include "weighing/frames/frameWeightAddings.h"
#include "weighing/support/HeldTicketCounter.h"
#include "weighing/sidewin/frmInwards.h"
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

namespace {

// Counts the paint events of a widget and its children.
struct TPaintCounter : QObject
{
    int Count = 0;
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::Paint)
            ++Count;
        return false;
    }
};

} // namespace

// Another station holds the ticket counter for the first tries of a store. Between
// its tries the store is not on the stack: the window's event loop runs from its own
// level (the indicator's readings come in, timers tick, the window paints), while
// every road to a second store is closed (the big button, a typed mass, a weight
// confirmed again, the measurement window's OK and stop, closing the window). The
// weighing is stored once; a store the counter refuses to the end stores nothing,
// and the plate stays in the window.
TEST_F(WeighingWindowEndToEnd, AStoreWaitingBetweenItsTriesLeavesTheWindowLiveAndStartsNothingElse)
{
    TModuleDoubleWeight &dw = *window->Controller().Module();
    for (const bool givesWay : {true, false}) {
        SCOPED_TRACE(givesWay ? "the counter is free at the fifth try" : "the counter stays taken");
        const int rowsBefore = rows();
        int tries = 0;
        vyktest::HoldTicketCounter(dw, tries, givesWay ? 5 : 0);
        const QString plate = givesWay ? QStringLiteral("WGM 5501") : QStringLiteral("WGM 5502");
        ASSERT_TRUE(showsReading(23000));
        ASSERT_TRUE(requestWeighing(plate));
        QPointer<TFormStability> f(FormStability);

        // Everything the operator, the indicator or a timer could do while the store waits.
        TPaintCounter paints;
        window->installEventFilter(&paints);
        for (QWidget *w : window->findChildren<QWidget *>())
            w->installEventFilter(&paints);
        int ticksWhileStoring = 0, triesSeenBetween = 0;
        bool wasDisabled = false, closeRefused = false, secondRefused = true;
        qint64 readingsBefore = -1, readingsWhileStoring = 0;
        QTimer poke;
        poke.setInterval(5);
        QObject::connect(&poke, &QTimer::timeout, [&] {
            if (!window->Controller().Storing())
                return;
            ++ticksWhileStoring;
            triesSeenBetween = qMax(triesSeenBetween, tries);
            if (readingsBefore < 0)
                readingsBefore = runtime->Distributor().DistributedCount();
            readingsWhileStoring = runtime->Distributor().DistributedCount() - readingsBefore;
            pty->write(vyktest::HbmFrame(true, 23000));
            wasDisabled = wasDisabled || (!window->isEnabled() && !window->BtnWeight->isEnabled() &&
                                          f && !f->AkcOk->isEnabled() && !f->AkcCancel->isEnabled());
            window->BtnWeight->click();
            window->Controller().DoMeasure(RequestManualMass);
            if (f) {
                secondRefused = !f->AcceptWeight(0) && secondRefused;
                f->AkcOk->trigger();
                f->AkcCancel->trigger();
                f->reject();
            }
            closeRefused = !window->close() && window->isVisible();
            window->update();
        });
        poke.start();
        const int paintsBefore = paints.Count;
        int paintsWhileStoring = 0;
        if (!vyktest::waitUntil([&] {
                pty->write(vyktest::HbmFrame(true, 23000));
                QTest::qWait(20);
                if (window->Controller().Storing())
                    paintsWhileStoring = paints.Count - paintsBefore;
                return !f || f->WeightConfirmed || !f->isVisible();
            }, 15000))
            FAIL() << "the measurement did not end";
        poke.stop();
        dw.CompleteInTransaction = nullptr;

        EXPECT_GT(ticksWhileStoring, 10) << "the event loop stood still while the store waited";
        EXPECT_GT(triesSeenBetween, 1);
        EXPECT_GT(readingsWhileStoring, 0) << "no reading came in while the store waited";
        EXPECT_GT(paintsWhileStoring, 0) << "the window did not paint while the store waited";
        EXPECT_TRUE(wasDisabled) << "the window's controls stayed usable while the store waited";
        EXPECT_TRUE(closeRefused);
        EXPECT_TRUE(secondRefused);
        EXPECT_TRUE(window->isVisible());
        EXPECT_TRUE(window->isEnabled());
        EXPECT_EQ(tries, givesWay ? 5 : 8);
        if (givesWay) {
            ASSERT_TRUE(f && f->WeightConfirmed);
            EXPECT_TRUE(f->AkcOk->isEnabled());
            f->AkcOk->trigger();
            EXPECT_TRUE(vyktest::waitUntil([&] { return !f || !f->isVisible(); }));
            EXPECT_EQ(rows(), rowsBefore + 1);
            EXPECT_EQ(scalarInt(QStringLiteral("select count(*) from WAZENIA where REJESTRACJA_SAMOCHODU = '%1'")
                                    .arg(plate)),
                      1);
            EXPECT_TRUE(window->EdtCarNbr->text().isEmpty()); // ready for the next vehicle
        } else {
            EXPECT_TRUE(vyktest::waitUntil([&] { return !f || !f->isVisible(); }));
            EXPECT_EQ(rows(), rowsBefore);
            ASSERT_FALSE(errors.isEmpty());
            EXPECT_TRUE(errors.last().contains(QStringLiteral("UX_NUMERACJA_KWITOW_KLUCZ"))) << errors.last().toStdString();
            EXPECT_EQ(window->EdtCarNbr->text(), plate); // the data stay for another try
            EXPECT_EQ(window->Controller().Record().CarNumber, plate);
        }
        EXPECT_FALSE(window->Controller().Measuring());
        EXPECT_FALSE(window->Controller().Storing());
        EXPECT_FALSE(dw.Storing());
        EXPECT_TRUE(window->BtnWeight->isEnabled()); // the next weighing can start
    }
}

// The service window open beside the weighing window: the measurement window's store
// still waits between its tries from the event loop, and the weighing is stored once.
TEST_F(WeighingWindowEndToEnd, AStoreWaitingWithTheServiceWindowOpenLeavesTheWindowLive)
{
    QPointer<TFormInwards> inwards(TFormInwards::CreateForWeighing(nullptr, &opt()));
    TModuleDoubleWeight &dw = *window->Controller().Module();
    int tries = 0;
    vyktest::HoldTicketCounter(dw, tries, 4);
    const QString plate = QStringLiteral("WGM 5601");
    ASSERT_TRUE(showsReading(23000));
    ASSERT_TRUE(requestWeighing(plate));
    int ticksWhileStoring = 0;
    QTimer poke;
    poke.setInterval(5);
    QObject::connect(&poke, &QTimer::timeout, [&] {
        if (window->Controller().Storing())
            ++ticksWhileStoring;
    });
    poke.start();
    const bool accepted = settleAndAccept(23000);
    poke.stop();
    dw.CompleteInTransaction = nullptr;
    delete inwards.data();
    ASSERT_TRUE(accepted) << errors.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(tries, 4);
    EXPECT_GT(ticksWhileStoring, 0) << "the event loop stood still while the store waited";
    EXPECT_EQ(scalarInt(QStringLiteral("select count(*) from WAZENIA where REJESTRACJA_SAMOCHODU = '%1'").arg(plate)), 1);
    EXPECT_FALSE(window->Controller().Storing());
}
