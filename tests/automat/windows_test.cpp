// The windows of unattended weighing: the automatic weighing window with its
// pages and event lists, the reprint window over a real station database, the
// transfer progress window and the terminal disconnect window.
#include <QFile>
#include <QSettings>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <QLabel>
#include <QProgressBar>
#include <QTabWidget>

#include "automat/frmAutomat.h"
#include "automat/frmTerminalWindows.h"
#include "automat/support/AutomatFixture.h"
#include "core/vykConst.h"
#include "core/vykResources.h"
#include "core/vykUtils.h"
#include "core/widgets/FormStorage.h"
#include "devices/vykDadeCard.h"
#include "devices/frmAddRemCtrl.h"
#include "devices/vykAutoWgt.h"
#include "devices/vykDadeLCD.h"
#include "devices/vykRemoteCtrl.h"
#include "scale/Scale.h"
#include "shell/CardReadDispatch.h"
#include "shell/ReadingDistributor.h"
#include "support/TestFolders.h"

using vyktest::waitUntil;

namespace {

class AutomatWindows : public AutomatDbTest
{
};

TEST_F(AutomatWindows, PagesMassesInfosAndEvents)
{
    auto *w = new TFormAutomat(nullptr, &opt());
    EXPECT_EQ(FormAutomat, w);
    EXPECT_TRUE(CardTakers().IsOpen(TCardTakerRole::Automat));
    // Scale two inactive: only its page is hidden.
    EXPECT_TRUE(w->PageCtrl->isTabVisible(0));
    EXPECT_FALSE(w->PageCtrl->isTabVisible(1));
    // The reprint is reachable from the plain window.
    EXPECT_TRUE(w->AkcPrint->isVisible());
    EXPECT_TRUE(w->AkcPrint->isEnabled());
    EXPECT_FALSE(w->AkcPilotAdd->isVisible());

    // Before any reading each page's empty display says why.
    EXPECT_EQ(w->FrameAutomatNew1->LblInfo->text(),
              opt().Scales[0]->IsActiveOrRemote() ? strtxtWeighingNoTransmission : NoReadingReason(opt(), 1));
    EXPECT_TRUE(w->FrameAutomatNew2->LblInfo->text().startsWith(QStringLiteral("Waga nr 2 nie jest włączona")))
        << w->FrameAutomatNew2->LblInfo->text().toStdString();
    w->ShowLiveMass(1, 15240, QStringLiteral("15240 kg "));
    w->ShowScaleStatus(1, QString(), 3);
    EXPECT_TRUE(w->FrameAutomatNew1->LblInfo->text().isEmpty()) << "a reading takes the reason away";
    EXPECT_EQ(w->FrameAutomatNew1->LblMeasure->text(), QStringLiteral("15240 kg "));
    EXPECT_EQ(w->FrameAutomatNew1->LblMeasure->palette().color(QPalette::Window), QColor(Qt::blue));
    w->ShowLiveMass(2, 900, QStringLiteral("900 kg ")); // not the active page's scale
    EXPECT_TRUE(w->FrameAutomatNew2->LblMeasure->text().isEmpty());
    w->ShowScaleStatus(2, QStringLiteral("Brak stabilizacji"), 4); // every scale's info strip
    EXPECT_EQ(w->FrameAutomatNew2->LblInfo->text(), QStringLiteral("Brak stabilizacji"));
    EXPECT_EQ(w->FrameAutomatNew2->LblInfo->palette().color(QPalette::Window), QColor(Qt::red));
    w->ShowNoLiveMass(1);
    EXPECT_EQ(w->FrameAutomatNew1->LblMeasure->palette().color(QPalette::Window), QColor(Qt::red));
    EXPECT_EQ(w->GetAxleMode(0), 0);
    EXPECT_EQ(w->GetAxleMode(7), 0);

    // Events of scale index 1 go to the second page, every other index to the first.
    for (int scale : {0, 1, -1, 4})
        w->AddEvent(TTerminalEvent{4, QStringLiteral("e%1").arg(scale), QStringLiteral("t"), QStringLiteral("12:00"), scale, scale == 4 ? 2 : 0});
    EXPECT_EQ(w->FrameAutomatNew1->ListView->topLevelItemCount(), 3);
    EXPECT_EQ(w->FrameAutomatNew2->ListView->topLevelItemCount(), 1);
    EXPECT_EQ(w->FrameAutomatNew1->ListView->topLevelItem(0)->text(0), QStringLiteral("e4")); // newest first
    EXPECT_EQ(w->FrameAutomatNew1->ListView->topLevelItem(0)->text(3), QStringLiteral("2"));
    EXPECT_TRUE(w->FrameAutomatNew1->ListView->topLevelItem(1)->text(3).isEmpty());
    // The event's caption has a column it can be read in, the date its whole width.
    QTreeWidget *events = w->FrameAutomatNew1->ListView;
    EXPECT_EQ(events->headerItem()->text(0), QStringLiteral("Zdarzenie"));
    EXPECT_GE(events->columnWidth(0), events->fontMetrics().horizontalAdvance(QStringLiteral("Wykonano ważenie wjazdowe")));
    EXPECT_GE(events->columnWidth(2), events->fontMetrics().horizontalAdvance(QStringLiteral("2026-01-10 08:00:09")));
    // No barrier state yet: no placeholder dashes under the mass.
    EXPECT_TRUE(w->FrameAutomatNew1->lblSzlabanLStatus->isHidden());
    EXPECT_TRUE(w->FrameAutomatNew1->lblSzlabanRStatus->isHidden());
    // The stable-mass strip is readable: not white on the button face.
    w->ShowInfo(0, QStringLiteral("Stabilna masa"), 3);
    EXPECT_NE(w->FrameAutomatNew1->LblInfo->palette().color(QPalette::WindowText),
              w->FrameAutomatNew1->LblInfo->palette().color(QPalette::Window));
    EXPECT_NE(w->FrameAutomatNew1->LblInfo->palette().color(QPalette::WindowText), QColor(Qt::white));
    // The 501st row empties the list, which then says so alone.
    for (int i = 3; i < 501; ++i)
        w->AddEvent(TTerminalEvent{-1, QStringLiteral("x"), {}, {}, 0, 0});
    ASSERT_EQ(w->FrameAutomatNew1->ListView->topLevelItemCount(), 1);
    EXPECT_EQ(w->FrameAutomatNew1->ListView->topLevelItem(0)->text(1), QStringLiteral("Lista zdarzeń wyczyszczona ..."));

    // A barrier item: all four disabled for the pause, then back.
    std::vector<std::tuple<int, bool, bool>> moves;
    w->Hooks.MoveBarrier = [&](int s, bool open, bool left) { moves.emplace_back(s, open, left); };
    w->TimerActions.setInterval(100);
    TScale &scale = *opt().ScaleObject(0);
    scale.BarrierSide = 0;
    w->BarrierItem(true, true);
    EXPECT_FALSE(w->actBarierOpenL->isEnabled());
    EXPECT_FALSE(w->actBarierCloseR->isEnabled());
    EXPECT_EQ(scale.BarrierSide, 1); // the scale keeps the side opened
    ASSERT_TRUE(waitUntil([&] { return w->actBarierOpenL->isEnabled(); }, 2000));
    opt().TrafficLights[0]->BarrierPageSwitch = true; // left and right exchanged
    w->BarrierItem(true, true);
    EXPECT_EQ(scale.BarrierSide, 2); // the side actually driven
    ASSERT_TRUE(waitUntil([&] { return w->actBarierOpenL->isEnabled(); }, 2000));
    w->BarrierItem(false, false); // a close leaves the side as it was
    EXPECT_EQ(scale.BarrierSide, 2);
    ASSERT_EQ(moves.size(), 3u);
    EXPECT_EQ(moves[0], std::make_tuple(0, true, true));
    EXPECT_EQ(moves[1], std::make_tuple(0, true, false));
    EXPECT_EQ(moves[2], std::make_tuple(0, false, true));
    opt().TrafficLights[0]->BarrierPageSwitch = false;
    delete w;
    EXPECT_EQ(FormAutomat, nullptr);
    EXPECT_FALSE(CardTakers().IsOpen(TCardTakerRole::Automat));
}

TEST_F(AutomatWindows, TheMenuOpensOneWindow)
{
    TAutoWgt &auto_ = *opt().AutoWgt;
    OpenAutomatWindow(nullptr, &opt());
    TFormAutomat *first = FormAutomat;
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->isVisible());
    OpenAutomatWindow(nullptr, &opt());
    EXPECT_EQ(FormAutomat, first);
    // Automatic weighing off meanwhile, an indicator in a picture sequence.
    auto_.SetEnabled(false);
    auto_.Indicators[0]->SetMode(TIndicator::ModeDriveOff);
    auto_.Indicators[1]->SetMode(TIndicator::ModeWaitStable);
    auto_.Indicators[1]->RepeatCount = 5;
    EXPECT_FALSE(auto_.Enabled);
    first->close(); // frees itself
    ASSERT_TRUE(waitUntil([] { return FormAutomat == nullptr; }, 2000));
    // Closing switches automatic weighing on again, both indicators afresh.
    EXPECT_TRUE(auto_.Enabled);
    for (auto &i : auto_.Indicators) {
        EXPECT_EQ(i->CurrentMode, TIndicator::ModeWeight);
        EXPECT_EQ(i->SeqDriveOff, 0);
        EXPECT_EQ(i->RepeatCount, 0);
    }
}

TEST_F(AutomatWindows, TheWindowComesBackWhereItWasLeft)
{
    const QString file = JoinPath(TFormStorage::PositionFolder(), QStringLiteral("atm.ini"));
    QFile::remove(file);
    auto *w = new TFormAutomat(nullptr, &opt());
    EXPECT_EQ(w->Storage->IniFileName, file);
    w->show();
    w->setGeometry(40, 50, 700, 420);
    w->close();
    delete w;
    ASSERT_TRUE(QFile::exists(file));
    QSettings ini(file, QSettings::IniFormat);
    EXPECT_TRUE(ini.childGroups().contains(QStringLiteral("FormAutomatNew"))) << ini.childGroups().join(',').toStdString();

    auto *again = new TFormAutomat(nullptr, &opt());
    again->show();
    EXPECT_EQ(again->size(), QSize(700, 420));
    delete again;
}

TEST_F(AutomatWindows, ShowingLocksTheMainWeighingsAndBringsTheCameraUpOnce)
{
    opt().CameraActive = true;
    opt().CamAmount = 2;
    std::vector<bool> locks;
    int cameras = 0;
    auto *w = new TFormAutomat(nullptr, &opt());
    w->Hooks.LockWeighingActions = [&](bool locked) { locks.push_back(locked); };
    w->Hooks.ShowCamera = [&] { ++cameras; };
    w->TimerCheckVideo.setInterval(50);
    EXPECT_TRUE(locks.empty()); // the opener fills the hooks after the constructor
    w->show();
    EXPECT_EQ(locks, std::vector<bool>{true});
    EXPECT_TRUE(w->WeighingActionsLocked());
    ASSERT_TRUE(waitUntil([&] { return cameras == 1; }, 2000));
    // Shown again (after the main window hid it): no second lock, no second camera.
    w->hide();
    w->show();
    QTest::qWait(200);
    EXPECT_EQ(cameras, 1);
    EXPECT_EQ(locks.size(), 1u);
    delete w;
    EXPECT_EQ(locks, (std::vector<bool>{true, false}));

    // Cameras not in use, or none of them: no camera timer.
    for (auto [active, amount] : {std::pair{false, 2}, std::pair{true, 0}}) {
        opt().CameraActive = active;
        opt().CamAmount = amount;
        auto *x = new TFormAutomat(nullptr, &opt());
        x->show();
        EXPECT_FALSE(x->TimerCheckVideo.isActive()) << active << amount;
        delete x;
    }
}

TEST_F(AutomatWindows, RemoteControlManagementComesWithTheReceiversThatNeedIt)
{
    TRemoteCtrl &r = *opt().RemoteCtrl;
    const struct
    {
        bool active;
        int program;
        bool remotes;
    } cases[] = {{true, 6, true},  {true, 9, true},  {true, 16, true}, {true, 19, true},
                 {true, 7, false}, {true, 15, false}, {true, 20, false}, {false, 16, false}};
    for (const auto &c : cases) {
        r.Active = c.active;
        r.Program = c.program;
        EXPECT_EQ(AutomatManagesRemotes(&opt()), c.remotes) << c.active << " " << c.program;
    }
    EXPECT_FALSE(AutomatManagesRemotes(nullptr));

    r.Active = true;
    r.Program = 17;
    OpenAutomatWindow(nullptr, &opt());
    TFormAutomat *w = FormAutomat;
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->AkcPilotAdd->isVisible());
    EXPECT_TRUE(w->AkcPilotAdd->isEnabled());
    EXPECT_FALSE(w->AkcPrint->isVisible());
    EXPECT_FALSE(w->AkcPrint->isEnabled());
    // The action opens the remote-control window, modal, over this window.
    bool shown = false;
    QTimer::singleShot(50, [&] {
        if (auto *f = TFormAddRemCtrl::Instance()) {
            shown = f->isVisible() && f->isModal();
            f->reject();
        }
    });
    w->AkcPilotAdd->trigger();
    EXPECT_TRUE(shown);
    EXPECT_EQ(TFormAddRemCtrl::Instance(), nullptr);
    w->close();
    ASSERT_TRUE(waitUntil([] { return FormAutomat == nullptr; }, 2000));
    r.Active = false;
}

TEST_F(AutomatWindows, ReprintListsOnlyAKnownCardsAutomaticWeighings)
{
    addCard(QStringLiteral("R-1"), QStringLiteral("WX 1"));
    const int a = storeFirst(QStringLiteral("WX 1"), 15000);
    storeFirst(QStringLiteral("WX 1"), 16000); // not unattended
    exec(QStringLiteral("update WAZENIA set AUTOMAT = 1 where ID = %1").arg(a));
    // A weighing of an empty plate that an unknown card must not show.
    exec(QStringLiteral("update WAZENIA set AUTOMAT = 1, REJESTRACJA_SAMOCHODU = '' where ID = %1")
             .arg(storeFirst(QStringLiteral("WX 2"), 1000)));
    auto *w = new TFormAutomatPrint(nullptr, &opt());
    EXPECT_TRUE(CardTakers().IsOpen(TCardTakerRole::AutomatPrint));
    std::vector<int> printed;
    w->PrintWeighing = [&](int id) { printed.push_back(id); };
    CardTakers().Find(TCardTakerRole::AutomatPrint)->TakeCard(0, QStringLiteral("R-1"));
    ASSERT_EQ(w->Grid->topLevelItemCount(), 1);
    EXPECT_EQ(w->SelectedWeighingId(), a);
    EXPECT_TRUE(w->AkcPrint->isEnabled());
    EXPECT_EQ(w->LblVehicleNbrValue->text(), QStringLiteral("WX 1"));
    // The details: the card, the stored weighing's entry date, its kind and masses.
    const QStringList details = w->LblDetails->text().split(QLatin1Char('\n'));
    ASSERT_GE(details.size(), 3);
    EXPECT_EQ(details[0], QStringLiteral("R-1"));
    EXPECT_TRUE(details[1].startsWith(QDate::currentDate().toString(Qt::ISODate))) << details[1].toStdString();
    EXPECT_TRUE(details.contains(strWGT_SINGLE_TXT));
    w->AkcPrintExecute();
    EXPECT_EQ(printed, std::vector<int>{a});
    // Enter on the list asks first; only Yes prints.
    QStringList asked;
    bool yes = false;
    w->Ask = [&](const QString &text) {
        asked << text;
        return yes;
    };
    QTest::keyClick(w->Grid, Qt::Key_Return);
    EXPECT_EQ(asked, QStringList{QStringLiteral("Czy wydrukować ważenie nr : %1 ?").arg(a)});
    EXPECT_EQ(printed.size(), 1u);
    yes = true;
    QTest::keyClick(w->Grid, Qt::Key_Enter);
    EXPECT_EQ(printed, (std::vector<int>{a, a}));
    asked.clear();
    for (const char *unknown : {"NOPE", "", "  "}) {
        w->ShowCardWeighings(QString::fromLatin1(unknown));
        EXPECT_EQ(w->Grid->topLevelItemCount(), 0) << unknown;
        EXPECT_FALSE(w->AkcPrint->isEnabled());
    }
    w->AkcPrintExecute();
    QTest::keyClick(w->Grid, Qt::Key_Return); // an empty list asks nothing
    EXPECT_TRUE(asked.isEmpty());
    EXPECT_EQ(printed.size(), 2u);
    delete w;
    EXPECT_FALSE(CardTakers().IsOpen(TCardTakerRole::AutomatPrint));
}

TEST_F(AutomatWindows, ProgressWindowIsReusedAndClosedByTheModule)
{
    StepSendDataWindow(); // no window: nothing
    CloseSendDataWindow();
    TFormSendDataToLCD *w = ShowSendDataWindow(nullptr, 4);
    ASSERT_TRUE(w);
    EXPECT_EQ(w->Progress->maximum(), 4);
    terminal->StepSendProgress();
    terminal->StepSendProgress();
    EXPECT_EQ(w->Progress->value(), 2);
    // A second transfer while the window exists keeps its steps and position.
    EXPECT_EQ(ShowSendDataWindow(nullptr, 9), w);
    EXPECT_EQ(w->Progress->maximum(), 4);
    EXPECT_EQ(w->Progress->value(), 2);
    terminal->CloseSendWindow();
    ASSERT_TRUE(waitUntil([] { return FormSendDataToLCD == nullptr; }, 2000));
    TFormSendDataToLCD *fresh = ShowSendDataWindow(nullptr, 9);
    EXPECT_EQ(fresh->Progress->maximum(), 9);
    EXPECT_EQ(fresh->Progress->value(), 0);
    fresh->close();
}

TEST_F(AutomatWindows, DisconnectWindowAsksActiveConnectedDevicesAndWaits)
{
    TDadeLCD &inactive = *opt().Terminals[1];
    inactive.Config->Active = false;
    opt().DadeCard->Active = false;
    {
        auto *w = new TFormCloseConnMod(nullptr, &opt());
        w->TimerClose.setInterval(200);
        w->show();
        QCoreApplication::processEvents();
        // The requests went out; the window waits for its timer before it closes.
        EXPECT_EQ(FormCloseConnMod, w);
        EXPECT_TRUE(w->TimerClose.isActive());
        ASSERT_TRUE(waitUntil([] { return FormCloseConnMod == nullptr; }, 3000));
    }
    EXPECT_FALSE(opt().DadeCard->ResetFlag); // not active: no close request
    opt().DadeCard->Active = true;
    auto *w = new TFormCloseConnMod(nullptr, nullptr); // without options: only the wait
    w->TimerClose.setInterval(100);
    w->show();
    ASSERT_TRUE(waitUntil([] { return FormCloseConnMod == nullptr; }, 3000));
    EXPECT_FALSE(opt().DadeCard->ResetFlag);
    auto *x = new TFormCloseConnMod(nullptr, &opt());
    x->TimerClose.setInterval(100);
    x->show();
    ASSERT_TRUE(waitUntil([] { return FormCloseConnMod == nullptr; }, 3000));
    EXPECT_TRUE(opt().DadeCard->ResetFlag);
}

} // namespace
