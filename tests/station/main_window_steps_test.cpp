// The main window's start and close steps in the station as the program assembles
// it: what they leave behind (the quick reprint cleared, the dictionary cache and
// the count of open first weighings loaded, the barrier times set, the network
// events bound), the windows they close (the unattended-weighing window before the
// main window's own objects go, the weighing list) and the sound they stop; an
// action whose window no subsystem registered is not offered; and no user change
// while the transit list is open.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

#include "automat/frmAutomat.h"
#include "devices/frameDisplayManualControl.h"
#include "devices/vykDisplayOuter.h"
#include "core/ModuleCommonDBRoutines.h"
#include "dictionaries/cManagerDictionary.h"
#include "shell/LightControl.h"
#include "shell/MainActions.h"
#include "shell/MainWindowJoins.h"
#include "shell/StationRuntime.h"
#include "shell/YardDevices.h"
#include "shell/frmMainVyk.h"
#include "shell/frmPass.h"
#include "shell/vykWeightClasses.h"
#include "station/support/AssembledStation.h"
#include "support/TestFolders.h"
#include "support/WindowDriver.h"
#include "weighing/sidewin/frmTranzyt.h"
#include "weighing/window/frmDoubleWeight.h"
#include "weighlist/frmWeighList.h"
#include "weighlist/modWeighList.h"

using vyktest::AssembledStation;

namespace {

const QByteArray kAutomat = "[AUTOMAT]\r\nAutoWeight=1\r\n";

} // namespace

TEST(MainWindowSteps, StartLeavesTheStationReady)
{
    AssembledStation station;
    station.WriteConfig();
    // What an earlier run of the program could have left in memory.
    LastMultiWeighingId = 41;
    TManagerDictionary::GetInstance()->Stale = true;
    ASSERT_TRUE(station.Start()) << station.Messages.join(QLatin1Char('|')).toStdString();
    TFormMainVyk &main = station.Main();
    TWeightOpt &o = *main.GetStationOptions();

    EXPECT_EQ(LastMultiWeighingId, 0);
    EXPECT_EQ(o.LastWeighingId, 0);
    // The dictionary cache is filled after the login.
    EXPECT_FALSE(TManagerDictionary::GetInstance()->Stale);
    // The open first weighings as the weighing list counts them.
    TModuleWeighList list(nullptr, &o);
    EXPECT_EQ(main.OpenFirstWeighings(), list.CountOpenFirstWeighings());
    // Every scale's barrier starts its time from the first show.
    for (qint64 t : main.Runtime()->Yard().Lights.BarrierChangeTime)
        EXPECT_GT(t, 0);
    // The network link's answers and states reach the window.
    EXPECT_TRUE(bool(o.LANClient()->OnAnswer));
    EXPECT_TRUE(bool(o.LANClient()->OnStateChange));
    EXPECT_TRUE(bool(o.LANServer()->OnStateChange));
    // The module actions are offered.
    for (const QString &name : ModuleActionNames())
        EXPECT_TRUE(main.Action(name)->isVisible()) << name.toStdString();
}

// Closing the main window while the unattended window is open: the unattended
// window goes first (it works with the main window's options and live side), in
// the normal close and in the destruction of the main window without a close.
void closeWithTheUnattendedWindowOpen(bool normalClose)
{
    AssembledStation station;
    station.WriteConfig(kAutomat);
    ASSERT_TRUE(station.Start()) << station.Messages.join(QLatin1Char('|')).toStdString();
    TFormMainVyk &main = station.Main();
    ASSERT_TRUE(main.Action(QStringLiteral("AkcAutomatWgt"))->isEnabled());
    main.ExecuteAction(QStringLiteral("AkcAutomatWgt"));
    ASSERT_NE(FormAutomat, nullptr);
    QPointer<TFormAutomat> automat = FormAutomat;
    if (normalClose) {
        // An unattended station asks nothing at close.
        EXPECT_TRUE(main.close());
        EXPECT_TRUE(automat.isNull());
        EXPECT_EQ(FormAutomat, nullptr);
    }
    // The station's end destroys the main window (under the address sanitizer a
    // use of its freed objects by the unattended window fails here).
}

TEST(MainWindowSteps, TheUnattendedWindowClosesBeforeTheMainWindow)
{
    closeWithTheUnattendedWindowOpen(true);
    EXPECT_EQ(FormAutomat, nullptr);
}

TEST(MainWindowSteps, TheUnattendedWindowGoesWithTheDestroyedMainWindow)
{
    closeWithTheUnattendedWindowOpen(false);
    EXPECT_EQ(FormAutomat, nullptr);
}

TEST(MainWindowSteps, CloseTakesTheWeighingListAndTheSoundDown)
{
    AssembledStation station;
    station.WriteConfig(kAutomat);
    ASSERT_TRUE(station.Start()) << station.Messages.join(QLatin1Char('|')).toStdString();
    TFormMainVyk &main = station.Main();
    main.ExecuteAction(QStringLiteral("AkcWeighList"));
    ASSERT_NE(FormWeighList, nullptr);
    QPointer<TFormWeighList> list = FormWeighList;
    TManagerPlayerSound &sound = main.Runtime()->Yard().Sound;
    sound.RepeatTimer.start();
    sound.Playing = true;
    EXPECT_TRUE(main.close());
    EXPECT_TRUE(list.isNull());
    EXPECT_EQ(FormWeighList, nullptr);
    EXPECT_FALSE(sound.RepeatTimer.isActive());
    EXPECT_FALSE(sound.Playing);
}

// After the assembly, a control whose join nobody filled is hidden: here the
// weighing list's and the weighing window's registrations are left out, and their
// actions, menu entries, keys and big button are not offered; the full assembly
// offers them.
void offeredActions(bool leftOut)
{
    AssembledStation station;
    station.WriteConfig();
    if (leftOut) {
        WindowRegistry().Unregister(QStringLiteral("AkcWeighList"));
        WindowRegistry().Unregister(QStringLiteral("AkcDoubleWeight"));
    }
    ASSERT_TRUE(station.Start()) << station.Messages.join(QLatin1Char('|')).toStdString();
    TFormMainVyk &main = station.Main();
    QAction *list = main.Action(QStringLiteral("AkcWeighList"));
    EXPECT_EQ(list->isVisible(), !leftOut);
    EXPECT_EQ(list->isEnabled(), !leftOut);
    EXPECT_EQ(main.IsActionServed(QStringLiteral("AkcWeighList")), !leftOut);
    // The weighing's big button goes with its action.
    EXPECT_EQ(main.BigButtonActions().contains(QStringLiteral("AkcDoubleWeight")), !leftOut);
    auto *big = main.findChild<QPushButton *>(QStringLiteral("Shp_1"));
    ASSERT_NE(big, nullptr);
    EXPECT_EQ(big->isVisible(), !leftOut);
    // Running a hidden action does nothing and says nothing.
    const qsizetype before = station.Messages.size();
    main.ExecuteAction(QStringLiteral("AkcWeighList"));
    EXPECT_EQ(FormWeighList != nullptr, !leftOut);
    EXPECT_EQ(station.Messages.size(), before);
    delete FormWeighList;
    // The rights applied again keep it as it was.
    main.ApplyOptionsAndRights();
    EXPECT_EQ(list->isVisible(), !leftOut);
    // Every other action of the main window is served at the assembled station.
    for (const TMainActionDef &d : MainActionTable()) {
        const QString name = QString::fromLatin1(d.Name);
        if (name != QLatin1String("AkcWeighList") && name != QLatin1String("AkcDoubleWeight"))
            EXPECT_TRUE(main.IsActionServed(name)) << d.Name;
    }
}

TEST(MainWindowSteps, TheFullAssemblyOffersEveryAction) { offeredActions(false); }

TEST(MainWindowSteps, AnActionWithoutItsWindowIsHidden) { offeredActions(true); }

// The weighing window of a station whose outer display lets the operator drive it
// offers the display strip; its plate button puts the window's plate on the display.
// Without such a display there is no strip.
void weighingWindowStrip(bool manual)
{
    {
        AssembledStation station;
        vyktest::TPtyPair display;
        ASSERT_TRUE(display.ok());
        station.WriteConfig("[Display_1]\r\nActive=1\r\nScaleIdx=0\r\nDeviceType=2\r\nIsManualDisplayControl=" +
                            QByteArray(manual ? "1" : "0") + "\r\nCom=" + display.slavePath().toUtf8() + "\r\n");
        ASSERT_TRUE(station.Start()) << station.Messages.join(QLatin1Char('|')).toStdString();
        TWeightOpt &o = *station.Main().GetStationOptions();
        bool ran = false;
        vyktest::OnNextModal<TFormDoubleWeight>([&](TFormDoubleWeight *w) {
            ran = true;
            const vyktest::CloseAtEnd closeAtEnd{w};
            auto *strip = w->findChild<TFrameDisplayManualControl *>();
            ASSERT_EQ(strip != nullptr, manual);
            if (!strip)
                return;
            EXPECT_EQ(strip->objectName(), w->objectName() + QStringLiteral("_FrameDisplayManualControl"));
            ASSERT_EQ(strip->StripDisplays().size(), 1u);
            w->EdtCarNbr->setText(QStringLiteral("KR 123"));
            strip->actDisplayCarNbr->trigger();
            EXPECT_EQ(o.OuterDisplays[0]->Text, QStringLiteral("KR 123"));
            EXPECT_EQ(o.OuterDisplays[0]->Mode, TDisplay_Outer::ModeText);
        });
        station.Main().Action(QStringLiteral("AkcDoubleWeight"))->trigger();
        EXPECT_TRUE(ran);
    }
}

TEST(MainWindowSteps, TheWeighingWindowOffersTheOuterDisplayStrip) { weighingWindowStrip(true); }

TEST(MainWindowSteps, NoStripWithoutADisplayUnderManualControl) { weighingWindowStrip(false); }

// "Zmień użytkownika" waits while the list of vehicles in transit, which works beside
// the main window for the user who opened it, is open; once it is closed the login
// window comes.
TEST(MainWindowSteps, NoUserChangeWhileTheTransitListIsOpen)
{
    AssembledStation station;
    station.WriteConfig();
    ASSERT_TRUE(station.Start()) << station.Messages.join(QLatin1Char('|')).toStdString();
    TFormMainVyk &main = station.Main();
    main.ExecuteAction(QStringLiteral("AkcTranzyt"));
    ASSERT_FALSE(FormTranzyt.isNull());
    // Every login window that comes is counted and closed.
    int logins = 0;
    QTimer watch;
    watch.setInterval(5);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (auto *w = qobject_cast<TFormPass *>(QApplication::activeModalWidget()); w && w->isVisible()) {
            ++logins;
            w->reject();
        }
    });
    watch.start();
    main.ExecuteAction(QStringLiteral("actUserLogout"));
    EXPECT_EQ(logins, 0);
    EXPECT_EQ(FormPass, nullptr);
    FormTranzyt->close(); // it frees itself
    ASSERT_TRUE(vyktest::waitUntil([] { return FormTranzyt.isNull(); }));
    main.ExecuteAction(QStringLiteral("actUserLogout"));
    EXPECT_EQ(logins, 1);
    main.CloseProgram();
}
