// The measurement window offscreen: the simple hand-over, the automatic OK,
// complex weighing with its parts, tares and total, and the operator's way out.
#include "scale/frmFormStability.h"

#include "core/ModuleDispacher.h"
#include "scale/ScaleHost.h"
#include "scale/ScaleTrans.h"
#include "support/TestFolders.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <gtest/gtest.h>
#include <utility>
#include "core/widgets/vykUtilsWidgets.h"

using vyktest::waitUntil;

namespace {

// Supplies the station's flags and masses from fields and logs the light signals. The logged idx
// is zero-based: scale 3 appears as 2.
struct RecordingHost : TScaleHost
{
    void DistributeScaleReading(int, const QString &, bool, const QString &, int, bool, const QString &) override {}
    qint64 GetMsSinceStart() override { return 0; }
    bool CmplWgt() override { return cmplWgt; }
    bool ComplexWeighingInProgress() override { return complexInProgress; }
    bool IsNoOkAfterWgt() override { return noOkAfterWgt; }
    double ComplexRunningTotal() override { return total; }
    void SetComplexRunningTotal(double v) override { total = v; }
    double CurrentMass() override { return currentMass; }
    void SignalWeighingFinished(int idx, int kind, int delay, int id) override
    {
        // Order of the stored values: scale index, kind, delay, id. The tests compare the whole
        // array.
        finished.push_back({idx, kind, delay, id});
    }
    void ResetScaleLights(int idx) override { lightsReset.push_back(idx); }

    bool cmplWgt = false, complexInProgress = false, noOkAfterWgt = false;
    double total = 0, currentMass = 0;
    std::vector<std::array<int, 4>> finished;
    std::vector<int> lightsReset;
};

// One recorded row of a complex weighing: a part or a vehicle tare, told apart by kind, with order
// giving the part it belongs to.
struct Detail
{
    int kind, order;
    double mass;
};

// Plays both receivers of a measured weight, the weighing window and the service window. Both
// start closed, so a test opens the one it needs before handing over a weight.
struct RecordingPartners : TStabilityPartners
{
    bool WeighingWindowOpen() override { return weighingOpen; }
    bool SaveMeasuredWeighing(int kind, int alibi, int caller) override
    {
        // Logged before the result is returned, so refused stores show up in saves as well.
        saves.push_back({kind, alibi, caller});
        return saveResult;
    }
    // With deferStore the store goes on after the call: Done is kept until the test ends it.
    void StartSaveMeasuredWeighing(int kind, int alibi, int caller, std::function<void(bool)> Done) override
    {
        if (!deferStore) {
            // The base version ends up in SaveMeasuredWeighing above, which does the logging;
            // logging here too would count the store twice.
            TStabilityPartners::StartSaveMeasuredWeighing(kind, alibi, caller, std::move(Done));
            return;
        }
        // This path bypasses SaveMeasuredWeighing, so it logs the call itself and saves means the
        // same in both modes.
        saves.push_back({kind, alibi, caller});
        pendingDone = std::move(Done);
    }
    void WeighingAfterWeighingSaved() override { ++weighingAfterSaved; }
    bool WeighingNoOkAfterWgt() override { return weighingNoOk; }
    void ClearWeighingDetails() override { ++detailsCleared; }
    void AddWeighingDetail(int kind, int order, double mass) override { details.push_back({kind, order, mass}); }
    int WeighingKind() override { return weighingKind; }
    QString WeighingVehicleNumber(int which) override { return which == 1 ? "WA 1111" : "WB 2222"; }
    // An unlisted vehicle has tare 0, and the window adds no tare row for it.
    double GetVehicleTare(const QString &v) override { return tares.value(v, 0); }
    bool ServiceWindowOpen() override { return serviceOpen; }
    bool SaveServiceReading(int kind, int alibi) override
    {
        serviceSaves.push_back({kind, alibi});
        return serviceResult;
    }
    void ServiceAfterWeighingSaved() override { ++serviceAfterSaved; }
    void ServiceClearVehicleNumber() override { ++serviceCleared; }

    bool weighingOpen = false, saveResult = true, weighingNoOk = false;
    bool serviceOpen = false, serviceResult = true;
    bool deferStore = false;
    // Holds the window's completion callback while a store is pending; the test calls it with the
    // outcome.
    std::function<void(bool)> pendingDone;
    int weighingKind = 1;
    QMap<QString, double> tares;
    std::vector<std::array<int, 3>> saves;
    std::vector<std::array<int, 2>> serviceSaves;
    std::vector<Detail> details;
    int weighingAfterSaved = 0, detailsCleared = 0, serviceAfterSaved = 0, serviceCleared = 0;
};

// Installs the recording host and partners around each test and counts the window's
// confirmed-weighing requests and cancellations.
class StabilityWindow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Both are installed before a window is opened, because the window picks up the host as
        // its options and clears the weighing details while opening.
        SetScaleHost(&host);
        SetStabilityPartners(&partners);
    }
    void TearDown() override
    {
        // Removes a window the test left open before its host and partners are detached.
        // CanCloseNow is set first because the window otherwise refuses to close.
        if (FormStability) {
            FormStability->CanCloseNow = true;
            delete FormStability.data();
        }
        SetStabilityPartners(nullptr);
        SetScaleHost(nullptr);
    }
    TFormStability *Open(int kind = 1, int caller = 77, int scaleNo = 2)
    {
        // With no transmission the window uses the given scale number, and its requests go to the
        // callbacks set below.
        TFormStability *w = TFormStability::OpenStabilityWindow(kind, caller, nullptr, scaleNo);
        w->OnRequestConfirmedWeighing = [this] { ++requests; };
        w->OnCancelConfirmedWeighing = [this] { ++cancels; };
        return w;
    }
    // The window frees itself after closing (deferred delete).
    static bool Gone(const QPointer<TFormStability> &w)
    {
        // Deletion happens in the event loop, so this has to wait for it; the pointer is not yet
        // null right after closing.
        return waitUntil([&] { return w.isNull(); }, 2000);
    }

    RecordingHost host;
    RecordingPartners partners;
    int requests = 0, cancels = 0;
};

TEST_F(StabilityWindow, OpensWaitingWithItsCaptionsAndTimersStopped)
{
    partners.weighingOpen = true;
    QPointer<TFormStability> w = Open();
    ASSERT_TRUE(w);
    EXPECT_EQ(FormStability.data(), w.data());
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(w->isModal());
    EXPECT_EQ(w->windowTitle(), QString::fromUtf8("Pomiar masy"));
    EXPECT_EQ(w->BtnWgt->text(), QString::fromUtf8("PRZERWIJ WAŻENIE"));
    EXPECT_TRUE(w->BtnWgt->isDefault());
    EXPECT_FALSE(w->BtnCancel->isVisible());
    EXPECT_EQ(w->PnlInfo->text(), QString::fromUtf8("Oczekiwanie na stabilny pomiar"));
    EXPECT_TRUE(w->PnlValue->text().isEmpty());
    // Without complex weighing the list and its buttons are hidden and the window is lower than
    // its full height of 393.
    EXPECT_FALSE(w->LVWgt->isVisible()); // no complex weighing: no list
    EXPECT_FALSE(w->PnlBtnComplex->isVisible());
    EXPECT_LT(w->height(), 393);
    EXPECT_FALSE(w->TimerHidePnlTxt->isActive());
    EXPECT_FALSE(w->TimerWgtOk->isActive());
    EXPECT_FALSE(w->tmrSpltTrafficLgtCancel->isActive());
    EXPECT_EQ(w->TimerHidePnlTxt->interval(), 3000);
    // This is the delay before the automatic OK; the timer is started by a confirmed weight, not
    // by opening.
    EXPECT_EQ(w->TimerWgtOk->interval(), 1500);
    EXPECT_EQ(w->tmrSpltTrafficLgtCancel->interval(), 9000);
    EXPECT_EQ(partners.detailsCleared, 1);
    // A second request while one is open keeps the open one.
    EXPECT_EQ(TFormStability::OpenStabilityWindow(0, 0, nullptr, 1), w.data());
}

TEST_F(StabilityWindow, OperatorCannotCloseItWhileWaiting)
{
    QPointer<TFormStability> w = Open();
    // Closing and Escape are separate ways out, and both must be refused while no result has been
    // reached.
    w->close();
    QTest::keyClick(w, Qt::Key_Escape);
    QCoreApplication::processEvents();
    EXPECT_TRUE(w);
    EXPECT_TRUE(w->isVisible());
}

TEST_F(StabilityWindow, LiveValueAndInfoPanel)
{
    QPointer<TFormStability> w = Open();
    w->ShowLiveValue("kg", "1 240");
    EXPECT_EQ(w->PnlValue->text(), "1 240");
    EXPECT_EQ(w->PnlUnit->text(), "kg");
    EXPECT_EQ(w->PnlValue->palette().color(QPalette::WindowText), TFormStability::clBlue());
    w->ShowInfo("BRAK STABILNEGO POMIARU", w->PnlInfo, TFormStability::clYellow(), TFormStability::clRed());
    EXPECT_EQ(w->PnlInfo->text(), "BRAK STABILNEGO POMIARU");
    EXPECT_EQ(w->PnlInfo->palette().color(QPalette::Window), TFormStability::clRed());
    w->ShowLiveReading(true, 1250.5);
    // A valid reading is shown with two decimals and a comma, so 1250.5 becomes "1250,50"; an
    // invalid one shows dashes whatever its number is.
    EXPECT_EQ(w->PnlValue->text(), "1250,50");
    EXPECT_EQ(w->PnlUnit->text(), "kg");
    w->ShowLiveReading(false, 0);
    EXPECT_EQ(w->PnlValue->text(), "- - -");
    // A hidden window ignores ShowInfo, so the panel must still hold the text set before hiding.
    w->hide();
    w->ShowInfo("hidden", w->PnlInfo, TFormStability::clBlue(), TFormStability::clLime());
    EXPECT_EQ(w->PnlInfo->text(), "BRAK STABILNEGO POMIARU"); // only while visible
}

TEST_F(StabilityWindow, AcceptedWeightWaitsForTheOperatorsOk)
{
    partners.weighingOpen = true;
    QPointer<TFormStability> w = Open(1, 77);
    // The spy records signals from its creation on, so it has to exist before the click that
    // closes the window.
    QSignalSpy finished(w.data(), &QDialog::finished);
    // Accepting stores the weight but does not confirm it; the confirmed state is set by a
    // separate call, made by hand here because there is no transmission.
    EXPECT_TRUE(w->AcceptWeight(123));
    ASSERT_EQ(partners.saves.size(), 1u);
    EXPECT_EQ(partners.saves[0], (std::array<int, 3>{1, 123, 77}));
    w->SetWeightConfirmed(true);
    EXPECT_TRUE(w->WeightConfirmed);
    EXPECT_EQ(w->BtnWgt->text(), "OK");
    EXPECT_FALSE(w->TimerWgtOk->isActive()); // both "no OK" flags off
    w->ShowLiveValue("kg", "999"); // confirmed: the value stays
    // After confirmation live values are ignored, so the operator presses OK on the weight that
    // was stored and not on a later one.
    EXPECT_NE(w->PnlValue->text(), "999");
    QTest::mouseClick(w->BtnWgt, Qt::LeftButton);
    EXPECT_EQ(partners.weighingAfterSaved, 1);
    ASSERT_EQ(finished.count(), 1);
    EXPECT_EQ(finished[0][0].toInt(), int(QDialog::Accepted));
    ASSERT_TRUE(Gone(w));
    EXPECT_TRUE(FormStability.isNull());
    // Leaving with OK must not withdraw a request; the cancel callback belongs to the stop path.
    EXPECT_EQ(cancels, 0);
}

TEST_F(StabilityWindow, NoSecondHandOverWhileTheWindowCloses)
{
    partners.weighingOpen = true;
    QPointer<TFormStability> w = Open();
    ASSERT_TRUE(w->AcceptWeight(1));
    w->SetWeightConfirmed(true);
    w->AkcOk->trigger();
    // The object may still exist after the first OK because its deletion is deferred, so the
    // second trigger really reaches it and must have no effect.
    w->AkcOk->trigger(); // the automatic OK firing together with the operator's
    EXPECT_EQ(partners.weighingAfterSaved, 1);
    EXPECT_TRUE(FormStability.isNull()); // parsers no longer reach it
    // The check allows for either state: if the window is still alive it has to refuse a new
    // weight.
    if (w) {
        EXPECT_FALSE(w->AcceptWeight(2));
    }
    EXPECT_EQ(partners.saves.size(), 1u);
    ASSERT_TRUE(Gone(w));
}

TEST_F(StabilityWindow, TakesTheInstalledOptions)
{
    QPointer<TFormStability> w = Open();
    EXPECT_EQ(w->Options, &host);
}

TEST_F(StabilityWindow, RefusedWeightKeepsTheWindowWaiting)
{
    partners.weighingOpen = true;
    partners.saveResult = false;
    QPointer<TFormStability> w = Open();
    // The refusal is passed back to the caller, and the window keeps its stop caption so that a
    // later weight can still be taken.
    EXPECT_FALSE(w->AcceptWeight(0));
    EXPECT_EQ(w->BtnWgt->text(), QString::fromUtf8("PRZERWIJ WAŻENIE"));
    EXPECT_TRUE(w->isVisible());
}

TEST_F(StabilityWindow, WithoutAWeighingWindowNothingIsTaken)
{
    QPointer<TFormStability> w = Open();
    // With neither receiver open the weight is refused and no store is attempted.
    EXPECT_FALSE(w->AcceptWeight(5));
    EXPECT_TRUE(partners.saves.empty());
    EXPECT_TRUE(partners.serviceSaves.empty());
}

// The expected autoOk is true when at least one of the two flags is set.
struct AutoOkCase
{
    const char *name;
    bool stationNoOk;
    bool windowNoOk;
    bool autoOk;
};

class StabilityAutoOk : public StabilityWindow, public ::testing::WithParamInterface<AutoOkCase>
{
};

TEST_P(StabilityAutoOk, ClosesByItselfOnlyWhenAsked)
{
    const AutoOkCase &c = GetParam();
    // Both flags are set before the confirmation, since that is the moment the window decides
    // whether to start the timer.
    host.noOkAfterWgt = c.stationNoOk;
    partners.weighingOpen = true;
    partners.weighingNoOk = c.windowNoOk;
    QPointer<TFormStability> w = Open();
    ASSERT_TRUE(w->AcceptWeight(1));
    w->SetWeightConfirmed(true);
    EXPECT_EQ(w->TimerWgtOk->isActive(), c.autoOk);
    if (c.autoOk) {
        // Restarting with 50 ms saves waiting the full 1500 ms; that the window itself started the
        // timer was checked just before.
        w->TimerWgtOk->setInterval(50);
        w->TimerWgtOk->start();
        ASSERT_TRUE(Gone(w));
        EXPECT_EQ(partners.weighingAfterSaved, 1);
    } else {
        // The condition is never true, so this simply runs the event loop for 100 ms to give an
        // unwanted close the time to happen.
        waitUntil([] { return false; }, 100);
        EXPECT_TRUE(w);
    }
}

INSTANTIATE_TEST_SUITE_P(Flags, StabilityAutoOk,
                         ::testing::Values(AutoOkCase{"Neither", false, false, false},
                                           AutoOkCase{"Station", true, false, true},
                                           AutoOkCase{"WeighingWindow", false, true, true},
                                           AutoOkCase{"Both", true, true, true}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(StabilityWindow, ServiceWindowPathClearsItsVehicleAfterOk)
{
    partners.serviceOpen = true;
    QPointer<TFormStability> w = Open(3, 0);
    EXPECT_TRUE(w->AcceptWeight(42));
    ASSERT_EQ(partners.serviceSaves.size(), 1u);
    // The service window gets the kind and the alibi number but no caller.
    EXPECT_EQ(partners.serviceSaves[0], (std::array<int, 2>{3, 42}));
    w->SetWeightConfirmed(true);
    w->AkcOk->trigger();
    EXPECT_EQ(partners.serviceAfterSaved, 1);
    ASSERT_TRUE(Gone(w));
    // The vehicle number is cleared as part of an OK exit; the stop test below expects 0 for the
    // same counter.
    EXPECT_EQ(partners.serviceCleared, 1);
}

TEST_F(StabilityWindow, StopEndsTheWeighingWhenNoWeightArrives)
{
    // Both receivers are open, so the zero counters at the end show that neither was told of a
    // finished weighing.
    partners.weighingOpen = true;
    partners.serviceOpen = true;
    QPointer<TFormStability> w = Open();
    QSignalSpy cancelled(w.data(), &TFormStability::WeighingCancelled);
    QSignalSpy finished(w.data(), &QDialog::finished);
    QTest::mouseClick(w->BtnWgt, Qt::LeftButton);
    // Stopping reports itself three ways: the callback for the scale, the WeighingCancelled
    // signal, and a dialog result of Rejected.
    EXPECT_EQ(cancels, 1); // the scale's confirmed-weighing request is withdrawn
    EXPECT_EQ(cancelled.count(), 1);
    ASSERT_EQ(finished.count(), 1);
    EXPECT_EQ(finished[0][0].toInt(), int(QDialog::Rejected));
    ASSERT_TRUE(Gone(w));
    EXPECT_TRUE(FormStability.isNull());
    EXPECT_EQ(partners.weighingAfterSaved, 0);
    EXPECT_EQ(partners.serviceCleared, 0); // not closed with OK
    EXPECT_TRUE(partners.saves.empty());
}

// Runs the same fixture with complex weighing switched on, where each accepted weight becomes a
// part and the total is stored on finishing.
class ComplexWeighing : public StabilityWindow
{
protected:
    void SetUp() override
    {
        // The flags are changed after the base setup but before a test opens its window, because
        // the list and the full height are decided on opening.
        StabilityWindow::SetUp();
        host.cmplWgt = true;
        host.complexInProgress = true;
        partners.weighingOpen = true;
    }
    void Part(TFormStability *w, double mass)
    {
        // AcceptWeight carries no mass, so the part's weight has to be in the host before the
        // call.
        host.currentMass = mass;
        // False here does not mean refusal: the part is listed and summed, but the scale must not
        // go into its confirmed state, as more parts may follow.
        EXPECT_FALSE(w->AcceptWeight(0)); // the transmission keeps no confirmed state
    }
};

TEST_F(ComplexWeighing, TwoPartsAreListedAndSummed)
{
    partners.weighingKind = 1;
    // Scale 3 is used so that the zero-based index 2 can be told apart in the light signal below.
    QPointer<TFormStability> w = Open(1, 9, 3);
    w->TimerHidePnlTxt->setInterval(100); // the real 3000 ms, shortened for the test
    EXPECT_TRUE(w->LVWgt->isVisible());
    EXPECT_EQ(w->height(), 393);
    EXPECT_EQ(w->BtnFinishComplexWgt->text(), QString::fromUtf8("Zakończ ważenie złożone"));

    Part(w, 12500);
    EXPECT_EQ(w->LVWgt->topLevelItemCount(), 1);
    EXPECT_EQ(w->LVWgt->topLevelItem(0)->text(0), "1");
    EXPECT_EQ(w->LVWgt->topLevelItem(0)->text(1), "12500");
    EXPECT_EQ(w->BtnWgt->text(), QString::fromUtf8("Dodaj kolejne ważenie"));
    // The button already has its new caption but stays disabled while the success text is shown,
    // so one load cannot be added twice by a quick click.
    EXPECT_FALSE(w->BtnWgt->isEnabled());
    EXPECT_TRUE(w->BtnCancel->isVisible());
    EXPECT_EQ(w->BtnCancel->text(), "ANULUJ");
    EXPECT_EQ(w->PnlInfo->text(), QString::fromUtf8("Ważenie zostało wykonane"));
    EXPECT_EQ(w->PnlInfo->palette().color(QPalette::Window), TFormStability::clLime());
    EXPECT_TRUE(w->TimerHidePnlTxt->isActive());
    EXPECT_TRUE(w->tmrSpltTrafficLgtCancel->isActive());
    ASSERT_EQ(host.finished.size(), 1u);
    // Scale index 2 for scale 3, kind 1, no delay and id 0. The lights are signalled after this
    // first part, not just at the end of the weighing.
    EXPECT_EQ(host.finished[0], (std::array<int, 4>{2, 1, 0, 0}));
    EXPECT_DOUBLE_EQ(w->LastPartMass, 12500);

    // The next part is offered again once the success text is gone.
    ASSERT_TRUE(waitUntil([&] { return w->BtnWgt->isEnabled(); }, 2000));
    EXPECT_TRUE(w->PnlInfo->text().isEmpty());
    EXPECT_EQ(w->PnlInfo->palette().color(QPalette::Window), TFormStability::clNavy());
    QTest::mouseClick(w->BtnWgt, Qt::LeftButton);
    EXPECT_EQ(requests, 1);
    // Asking for the next part disables the action again until that part has arrived and its
    // success text has gone.
    EXPECT_FALSE(w->AkcAddToComplexWgt->isEnabled());

    Part(w, 7250.5);
    EXPECT_EQ(w->LVWgt->topLevelItemCount(), 2);
    EXPECT_EQ(w->LVWgt->topLevelItem(1)->text(0), "2");
    EXPECT_EQ(w->LVWgt->topLevelItem(1)->text(1), "7250,5");
    // The host holds the running total and the window adds each part to it: 12500 and then 7250.5
    // make 19750.5.
    EXPECT_DOUBLE_EQ(host.total, 12500 + 7250.5);
    ASSERT_EQ(partners.details.size(), 2u);
    EXPECT_EQ(partners.details[1].order, 2);
    EXPECT_DOUBLE_EQ(partners.details[1].mass, 7250.5);
    ASSERT_TRUE(waitUntil([&] { return w->AkcAddToComplexWgt->isEnabled(); }, 2000));

    // Finishing stores the total through the weighing window and closes with OK.
    QTest::mouseClick(w->BtnFinishComplexWgt, Qt::LeftButton);
    ASSERT_EQ(partners.saves.size(), 1u);
    // The total is stored with kind 1, alibi number 0 and the caller 9 given on opening.
    EXPECT_EQ(partners.saves[0], (std::array<int, 3>{1, 0, 9}));
    EXPECT_EQ(partners.weighingAfterSaved, 1);
    ASSERT_TRUE(Gone(w));
}

TEST_F(ComplexWeighing, RefusedFinishKeepsTheWindow)
{
    partners.saveResult = false;
    QPointer<TFormStability> w = Open();
    Part(w, 100);
    // One part is enough to finish; the refusal comes from saveResult, and the window must not
    // report the weighing as saved.
    w->AkcFinishComplexWgt->trigger();
    EXPECT_TRUE(w);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(partners.weighingAfterSaved, 0);
}

// A finish whose store ends after the call: meanwhile the window stays with its
// buttons held; stored, it closes with OK; refused, the service window gets the total
// when it is open, else the window stays for another try.
TEST_F(ComplexWeighing, AFinishWhoseStoreEndsLaterClosesWhenStoredElseGoesToTheServiceWindow)
{
    // From here on a store stays pending until the test calls the kept callback.
    partners.deferStore = true;
    struct TCase
    {
        bool Stored, ServiceOpen;
    };
    // The service window matters just after a refusal, so the fourth combination, stored with the
    // service window closed, is left out.
    for (const TCase c : {TCase{true, true}, TCase{false, true}, TCase{false, false}}) {
        SCOPED_TRACE(testing::Message() << "stored " << c.Stored << ", service window " << c.ServiceOpen);
        partners.serviceOpen = c.ServiceOpen;
        // The partners live through all three passes, so the logs are emptied to make the counts
        // below belong to one pass.
        partners.saves.clear();
        partners.serviceSaves.clear();
        partners.weighingAfterSaved = 0;
        QPointer<TFormStability> w = Open(1, 9, 3);
        Part(w, 100);
        ASSERT_TRUE(w->AkcFinishComplexWgt->isEnabled());
        w->AkcFinishComplexWgt->trigger();
        // The callback is held, so the finish call has returned without a result and the window
        // must not have closed yet.
        ASSERT_TRUE(partners.pendingDone);
        EXPECT_EQ(partners.saves.size(), 1u);
        EXPECT_TRUE(w && w->isVisible());
        // Finish and cancel are both held: a second finish could store the total twice, and a
        // cancel could drop a weighing that is still being stored.
        EXPECT_FALSE(w->AkcFinishComplexWgt->isEnabled());
        EXPECT_FALSE(w->AkcCancelComplex->isEnabled());
        w->AkcFinishComplexWgt->trigger(); // a second finish meanwhile stores nothing
        EXPECT_EQ(partners.saves.size(), 1u);
        EXPECT_TRUE(partners.serviceSaves.empty());
        EXPECT_EQ(partners.weighingAfterSaved, 0);

        // The exchange empties pendingDone before the callback runs, so the check in the next pass
        // cannot be satisfied by an old one.
        std::exchange(partners.pendingDone, nullptr)(c.Stored);
        // The total goes to the service window in one case of the three: refused while that window
        // is open.
        EXPECT_EQ(partners.serviceSaves.size(), !c.Stored && c.ServiceOpen ? 1u : 0u);
        // Either receiver taking the total counts as success and closes the window with OK.
        if (c.Stored || c.ServiceOpen) {
            EXPECT_EQ(partners.weighingAfterSaved, 1);
            ASSERT_TRUE(Gone(w));
        } else {
            EXPECT_EQ(partners.weighingAfterSaved, 0);
            ASSERT_TRUE(w);
            EXPECT_TRUE(w->isVisible());
            EXPECT_TRUE(w->AkcFinishComplexWgt->isEnabled()); // ready for another try
            // The refused window stays open by design, so the test removes it itself, lifting the
            // close lock first.
            w->CanCloseNow = true;
            delete w.data();
        }
    }
}

TEST_F(ComplexWeighing, SingleWeighingAddsTheFirstVehiclesTareAfterTheFirstPartOnly)
{
    // The tests expect tare rows with this kind; the first vehicle has a tare and the second has
    // none, so part two adds no tare row.
    partners.weighingKind = 3;
    partners.tares["WA 1111"] = 7400;
    QPointer<TFormStability> w = Open(2, 0);
    Part(w, 20000);
    Part(w, 18000);
    Part(w, 500);
    // Three parts and one tare make four rows: part 1, tare 1, part 2, part 3.
    ASSERT_EQ(partners.details.size(), 4u);
    EXPECT_EQ(partners.details[0].kind, 3);
    EXPECT_EQ(partners.details[0].order, 1);
    EXPECT_EQ(partners.details[1].kind, TFormStability::TareDetailKind);
    // The tare carries the order number of the part it follows and does not use up a number: the
    // next part is still 2.
    EXPECT_EQ(partners.details[1].order, 1);
    EXPECT_DOUBLE_EQ(partners.details[1].mass, 7400);
    EXPECT_EQ(partners.details[2].kind, 3);
    EXPECT_EQ(partners.details[2].order, 2);
    EXPECT_EQ(partners.details[3].order, 3);
}

TEST_F(ComplexWeighing, SecondVehicleTareComesWithTheSecondPart)
{
    partners.weighingKind = 3;
    // The first vehicle has no tare this time, so the rows are part 1, part 2 and then the tare
    // with order 2.
    partners.tares["WB 2222"] = 6100;
    QPointer<TFormStability> w = Open(2, 0);
    Part(w, 20000);
    Part(w, 18000);
    ASSERT_EQ(partners.details.size(), 3u);
    EXPECT_EQ(partners.details[2].kind, TFormStability::TareDetailKind);
    EXPECT_EQ(partners.details[2].order, 2);
    EXPECT_DOUBLE_EQ(partners.details[2].mass, 6100);
}

TEST_F(ComplexWeighing, TrafficLightsReturnAfterTheirTime)
{
    QPointer<TFormStability> w = Open(1, 0, 4);
    // Set before the part arrives, because accepting the part is what starts this timer with the
    // interval it then has.
    w->tmrSpltTrafficLgtCancel->setInterval(50);
    Part(w, 300);
    ASSERT_TRUE(waitUntil([&] { return !host.lightsReset.empty(); }, 2000));
    // The lights are reset by zero-based index, 3 for scale 4, and the timer stops after one run
    // so the reset is not repeated.
    EXPECT_EQ(host.lightsReset[0], 3);
    EXPECT_FALSE(w->tmrSpltTrafficLgtCancel->isActive());
}

TEST_F(ComplexWeighing, CancelAfterPartsEndsTheMeasurement)
{
    QPointer<TFormStability> w = Open();
    Part(w, 1000);
    QTest::mouseClick(w->BtnCancel, Qt::LeftButton);
    // Finish is disabled as soon as cancel is pressed, so the listed part can no longer be stored
    // while the window is closing.
    EXPECT_FALSE(w->AkcFinishComplexWgt->isEnabled());
    ASSERT_TRUE(Gone(w));
    EXPECT_TRUE(partners.saves.empty());
}

TEST_F(StabilityWindow, DrivesTheScalesTransmission)
{
    host.cmplWgt = true;
    host.complexInProgress = true;
    // A real transmission replaces the callbacks here. It is a local of the test, so the window
    // has to be gone before the test ends.
    TScaleTrans trans(4);
    QPointer<TFormStability> w = TFormStability::OpenStabilityWindow(1, 0, &trans, 1);
    EXPECT_EQ(w->Trans, &trans);
    // The transmission's number 4 wins over the 1 passed on opening.
    EXPECT_EQ(w->ScaleNo, 4);
    host.currentMass = 800;
    w->AcceptWeight(0);
    ASSERT_EQ(host.finished.size(), 1u);
    EXPECT_EQ(host.finished[0][0], 3); // scale index of scale 4
    // The timer is restarted at 1 ms, because accepting the weight had already started it with its
    // normal interval.
    w->TimerHidePnlTxt->setInterval(1);
    w->TimerHidePnlTxt->start();
    ASSERT_TRUE(waitUntil([&] { return w->AkcAddToComplexWgt->isEnabled(); }, 2000));
    // Becoming ready for another part must not ask the scale for one; the request starts with the
    // operator's action below.
    EXPECT_FALSE(trans.WaitingForConfirmed);
    w->AkcAddToComplexWgt->trigger();
    EXPECT_TRUE(trans.WaitingForConfirmed);
    // The transmission writes its state into the info panel.
    EXPECT_EQ(w->PnlInfo->text(), QString::fromUtf8("Oczekiwanie na stabilny pomiar"));
    w->AkcCancelComplex->trigger(); // the operator gives up: the request is withdrawn
    EXPECT_FALSE(trans.WaitingForConfirmed);
    ASSERT_TRUE(Gone(w));
}

TEST_F(StabilityWindow, FollowsTheLanguageSwitch)
{
    TModuleDispacher *d = EnsureModuleDispacher();
    // The language is set before opening, so the first title check covers a window created in that
    // language and the second one a switch while it is open.
    d->SetActiveLanguage(2);
    QPointer<TFormStability> w = Open();
    EXPECT_EQ(w->windowTitle(), "Measuring mass");
    // The dispatcher outlives this test, so switching back to language 1 also leaves later tests
    // with the Polish captions they expect.
    d->SetActiveLanguage(1);
    EXPECT_EQ(w->windowTitle(), "Pomiar masy");
    EXPECT_EQ(w->BtnWgt->text(), QString::fromUtf8("PRZERWIJ WAŻENIE"));
}

TEST_F(StabilityWindow, EnglishCaptions)
{
    QPointer<TFormStability> w = Open();
    // Called directly on the window, so the captions are checked without the dispatcher.
    w->ApplyLanguage(2);
    EXPECT_EQ(w->windowTitle(), "Measuring mass");
    EXPECT_EQ(w->BtnWgt->text(), "STOP WEIGHING");
    EXPECT_EQ(w->AkcAddToComplexWgt->text(), "Add next weighing");
    EXPECT_EQ(w->AkcFinishComplexWgt->text(), "End compound weighing");
    EXPECT_EQ(w->AkcCancelComplex->text(), "Cancel");
    // Switching back shows that the texts are set anew each time and not just once on opening.
    w->ApplyLanguage(1);
    EXPECT_EQ(w->BtnWgt->text(), QString::fromUtf8("PRZERWIJ WAŻENIE"));
}

} // namespace
