// The keys and menu entries a new operator meets on the station the program assembles:
// a key that both the weighing list and the main window bind works in the window that
// has the focus, and the main window's own keys work again once it has it; the service
// password is set where Ketril says it is set (Narzędzia → Ustawienia, "Obsługa ważeń",
// "Opcje 1", "Ustaw hasło serwisowe...").
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

#include "core/vykConfig.h"
#include "options/ServicePasswords.h"
#include "options/frmInputPass.h"
#include "options/frmOptions.h"
#include "printouts/vykReportOutput.h"
#include "shell/frmMainVyk.h"
#include "station/support/AssembledStation.h"
#include "support/TestFolders.h"
#include "support/WindowDriver.h"
#include "weighlist/frmWeighList.h"

using vyktest::AssembledStation;

namespace {

// A closed weighing of today.
void storeWeighing(int Id)
{
    // QString::arg fills every %1 at once, so Id 861 gives the number '861/R' and the plate
    // 'WA861'. The net weight agrees with the two weights: 24000 - 9000 = 15000.
    AssembledStation::Exec(
        QStringLiteral("insert into WAZENIA (ID, NR_WAZENIA, RODZ_WAZENIA, REJESTRACJA_SAMOCHODU, DATA_WJAZD, "
                       "DATA_WYJAZD, CIEZAR_WJAZD, CIEZAR_WYJAZD, NETTO, TYP_KWITU, USUNIETY) values (%1, '%1/R', 2, "
                       "'WA%1', current_timestamp, current_timestamp, 24000, 9000, 15000, 0, 0)")
            .arg(Id));
}

// Activation is granted by the window system some time after the request, so this waits up to 5000
// ms. On false the keys sent next could reach another window, hence callers assert the result.
bool activate(QWidget *W)
{
    W->show();
    W->raise();
    W->activateWindow();
    return vyktest::waitUntil([W] { return QApplication::activeWindow() == W; }, 5000);
}

} // namespace

TEST(OperatorMenus, AKeyOfTheListAndTheMainWindowWorksInTheWindowThatHasTheFocus)
{
    AssembledStation station;
    station.WriteConfig();
    station.CollectMessages();
    station.CollectReportOutput();
    ASSERT_TRUE(station.Start()) << station.Messages.join(QLatin1Char('|')).toStdString();
    storeWeighing(861);
    TFormMainVyk &main = station.Main();
    QAction *packaging = main.Action(QStringLiteral("AkcOpakTab"));
    QAction *quickPrint = main.Action(QStringLiteral("AkcFastPrint"));
    ASSERT_TRUE(packaging && quickPrint);
    // Pins the two keys pressed below. If the main window bound others, its zero counts would
    // prove nothing.
    ASSERT_EQ(packaging->shortcut(), QKeySequence(QStringLiteral("Ctrl+O")));
    ASSERT_EQ(quickPrint->shortcut(), QKeySequence(QStringLiteral("Ctrl+P")));
    int previews = 0;
    // The hook is static and captures a local by reference, so it must be cleared before that
    // local goes. hookBack, declared later, is destroyed first, also when an ASSERT leaves the
    // test early.
    vykreport::TFormReportPreview::ShowHook = [&](vykreport::TFormReportPreview &) { ++previews; };
    struct THookBack
    {
        ~THookBack() { vykreport::TFormReportPreview::ShowHook = nullptr; }
    } hookBack;
    {
        // The inner scope ends the list before the hook is cleared and the station goes. Deleting
        // a null pointer does nothing, so the destructor suits a list already freed.
        struct TListGone
        {
            ~TListGone() { delete FormWeighList; }
        } listGone;
        TFormWeighList *list = station.OpenWeighList();
        ASSERT_TRUE(list);
        ASSERT_TRUE(AssembledStation::StandOnWeighing(*list, 861));
        ASSERT_TRUE(activate(list));
        list->DBGrid->setFocus();
        QSignalSpy listPreview(list->AkcPrintPreview, &QAction::triggered);
        QSignalSpy listPrint(list->AkcPrint, &QAction::triggered);
        QSignalSpy mainPackaging(packaging, &QAction::triggered);
        QSignalSpy mainQuickPrint(quickPrint, &QAction::triggered);
        // Podgląd (Ctrl+O) and Drukuj (Ctrl+P) of the list, not the main window's
        // "Opakowania..." and "Wydruk kwitu ważenia...".
        QTest::keyClick(list->DBGrid, Qt::Key_O, Qt::ControlModifier);
        QTest::keyClick(list->DBGrid, Qt::Key_P, Qt::ControlModifier);
        // Qt triggers neither action when a key matches two active shortcuts, so a count of 1 here
        // also shows that the key was not ambiguous.
        EXPECT_EQ(listPreview.count(), 1);
        EXPECT_EQ(listPrint.count(), 1);
        EXPECT_EQ(mainPackaging.count(), 0);
        EXPECT_EQ(mainQuickPrint.count(), 0);

        // The main window with the focus: its own Ctrl+P again.
        ASSERT_TRUE(activate(&main));
        // A disabled action does not answer its shortcut, so this half runs only when quick print
        // is enabled.
        if (quickPrint->isEnabled()) {
            bool opened = false;
            // Armed before the key press, because a modal dialog holds keyClick until it is
            // closed.
            vyktest::OnNextModal<QDialog>([&](QDialog *d) {
                opened = true;
                d->reject();
            });
            QTest::keyClick(&main, Qt::Key_P, Qt::ControlModifier);
            EXPECT_EQ(mainQuickPrint.count(), 1);
            EXPECT_TRUE(opened);
        }
        // Still the 1 from the first half: the main window's Ctrl+P did not reach the list.
        EXPECT_EQ(listPrint.count(), 1);
        list->close();
    }
    EXPECT_EQ(packaging->shortcutContext(), Qt::ApplicationShortcut);
}

TEST(OperatorMenus, TheServicePasswordIsSetWhereKetrilSaysItIs)
{
    AssembledStation station;
    station.WriteConfig();
    station.CollectMessages();
    ASSERT_TRUE(station.Start()) << station.Messages.join(QLatin1Char('|')).toStdString();
    // Loads the configuration file anew at each call, so it sees what was saved to disk and not
    // the options in memory. A failed load counts as no password.
    const auto passwordSet = [&] {
        TConfig config;
        config.SetFileName(station.Folder().configFile());
        return config.Load() && IsServicePasswordSet(config, spmLanguage);
    };
    ASSERT_FALSE(passwordSet());
    // Each flag starts at the value that fails its check, so a window that never opens cannot pass
    // the test.
    bool offered = false, unlocked = false, offeredAfter = true;
    QString tab;
    vyktest::OnNextModal<TFormOptions>([&](TFormOptions *f) {
        const vyktest::CloseAtEnd closeAtEnd{f};
        // Narzędzia → Ustawienia, "Obsługa ważeń", "Opcje 1".
        f->ShowPage(opHeader);
        f->PageCtrlWgt->setCurrentIndex(1);
        tab = f->PageCtrlWgt->tabText(1);
        auto *set = f->findChild<QPushButton *>(QStringLiteral("BtnSetServicePass"));
        ASSERT_NE(set, nullptr);
        offered = set->isVisible() && set->text() == QStringLiteral("Ustaw hasło serwisowe...");
        // Registered before the click, since click() returns only after the modal password window
        // has closed.
        vyktest::OnNextModal<TFormInputPass>([&](TFormInputPass *p) {
            p->EdtPass->setText(QStringLiteral("serwis-2026"));
            p->EdtRepeat->setText(QStringLiteral("serwis-2026"));
            p->EdtOwnPass->setText(QString::fromLatin1(AssembledStation::Password));
            p->AkcOkExecute();
            // Still visible means the entry was not accepted. Closing it lets click() return, and
            // the checks below then fail instead of the test hanging.
            if (p->isVisible())
                p->reject();
        });
        set->click();
        unlocked = f->CmbBoxLang->isEnabled();
        offeredAfter = set->isVisible();
    });
    station.Main().ExecuteAction(QStringLiteral("AkcOptions"));
    EXPECT_EQ(tab, QStringLiteral("Opcje 1"));
    EXPECT_TRUE(offered);
    EXPECT_TRUE(unlocked);
    EXPECT_FALSE(offeredAfter) << "once set, the password is asked for by the language choice's key";
    EXPECT_TRUE(passwordSet()) << station.Messages.join(QLatin1Char('|')).toStdString();
}
