// The users and enterprises pages, the pages without a tree node (invoices, the
// ERP links) and plate recognition: what they show, what the save writes into
// the settings file and which shared settings it hands to the database, the
// station name as typed, the rules of these pages, and the ERP connection tests.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTcpServer>
#include <QToolButton>

#include "core/vykUtils.h"
#include "exchange/vykConnectionMSSQL.h"
#include "options/support/OptionsFixture.h"
#include "support/WindowDriver.h"

namespace {

using vyktest::ReadFile;

// Drives the account, invoice and ERP pages of the settings window from outside: a test opens the
// window on a small station file, finds controls by object name, sets them, presses OK and reads
// the saved file back. Two ways out of the window are told apart: station settings, which land in
// the file, and shared settings, which SharedSettingChanges reports as differences from the
// options object. Since that object keeps its old values while the controls move, expected values
// are taken from it. The ERP tests also run the event loop until a background connection attempt
// has ended.
const QByteArray kStation = "[TabKln]\r\nName=KONTRAHENT\r\n[Tab1]\r\nName=TOWAR\r\n";

class AccountPages : public OptionsWindow
{
protected:
    // Collects the keys of the pending shared changes in the order the window reports them. An
    // empty list means that no shared control differs from the options; on a failure the joined
    // keys tell which setting was reported by mistake.
    QStringList SharedKeys() const
    {
        QStringList keys;
        for (const auto &s : form->SharedSettingChanges())
            keys << s.Key;
        return keys;
    }
};

TEST_F(AccountPages, LogOnAndEnterpriseSettings)
{
    // kStation ends with a line break, so further sections can simply be appended to it. The ids 4
    // and 2 are replaced by 7 and 3 further down, which lets the saved file show which source the
    // save used.
    Open(kStation + "[Params]\r\nLoginAutUserID=4\r\nChooseCmp=1\r\n[Company]\r\nCmpId=2\r\n");
    auto *login = Child<QToolButton>(QStringLiteral("actLoginAutList"));
    // The button carries the chosen user's id in its dynamic property "Tag"; the save reads the id
    // back from there.
    EXPECT_EQ(login->property("Tag").toInt(), 4);
    EXPECT_TRUE(Child<QCheckBox>(QStringLiteral("ChBoxChooseLic"))->isChecked());
    // Created disabled; the enterprise list's actions enable them.
    for (const char *name : {"AkcAddLic", "AkcChangeLic", "AkcSetLic", "AkcDelLic"})
        EXPECT_TRUE(Child<QWidget>(QString::fromLatin1(name))->isEnabled()) << name;
    EXPECT_EQ(Child<QLineEdit>(QStringLiteral("EdtTicketNbr"))->property("Tag").toInt(), -1);
    EXPECT_FALSE(Child<QWidget>(QStringLiteral("actUserSignotec"))->isVisibleTo(form));
    EXPECT_TRUE(SharedKeys().isEmpty()) << SharedKeys().join(QLatin1Char(' ')).toStdString();

    // The list's action leaves another user on the button; the switch goes off.
    login->setProperty("Tag", 7);
    Child<QCheckBox>(QStringLiteral("ChBoxChooseLic"))->setChecked(false);
    // The company has no control to set here: the save has to take it from the options object, or
    // the file would keep the 2 it was opened with.
    options->CmpId = 3; // as the set-default action of the enterprise list leaves it
    ASSERT_TRUE(PressOK());
    auto c = Saved();
    // The defaults passed to these reads differ from the expected values, so a key that was not
    // written fails the check instead of passing by accident.
    EXPECT_EQ(c->ReadInteger(QStringLiteral("Params"), QStringLiteral("LoginAutUserID"), -1), 7);
    EXPECT_FALSE(c->ReadBool(QStringLiteral("Params"), QStringLiteral("ChooseCmp"), true));
    EXPECT_EQ(c->ReadInteger(QStringLiteral("Company"), QStringLiteral("CmpId"), -1), 3);
}

TEST_F(AccountPages, SharedSettingsOnlyWhenChanged)
{
    Open(kStation);
    // The window shows what the options hold (read from the database at start).
    EXPECT_EQ(Child<QComboBox>(QStringLiteral("cmbWgtNumFormat"))->currentIndex(), options->FormatNum);
    EXPECT_EQ(Child<QCheckBox>(QStringLiteral("chbTicketNbrOnFirst"))->isChecked(), options->TicketNumOnFirst);
    EXPECT_TRUE(SharedKeys().isEmpty());

    // Entry 4 counts as a change only while the options hold another format; with FormatNum at 4
    // the list below would be one entry short.
    Child<QComboBox>(QStringLiteral("cmbWgtNumFormat"))->setCurrentIndex(4);
    Child<QCheckBox>(QStringLiteral("chbTicketNbrOnFirst"))->setChecked(!options->TicketNumOnFirst);
    form->findChild<QAction *>(QStringLiteral("actLoginWithLogin"))->setChecked(!options->UserLogWithLogin);
    const auto changes = form->SharedSettingChanges();
    // An assertion that ends the test, because the indexes below would run past the end of a
    // shorter list.
    ASSERT_EQ(changes.size(), 3);
    // The order is part of the check: the log-on setting comes first although it was switched
    // last, so the list follows the window's own order and not the order of the clicks.
    EXPECT_EQ(changes[0].Key, QStringLiteral("USERLOG_WITH_LOGIN"));
    // The log-on switch travels as a number and the ticket switch below as a flag. Both are the
    // opposite of what the options still hold: UserLogWithLogin false gives IntValue 1.
    EXPECT_EQ(changes[0].IntValue, options->UserLogWithLogin ? 0 : 1);
    EXPECT_EQ(changes[1].Key, QStringLiteral("FORMAT_NUM"));
    EXPECT_EQ(changes[1].IntValue, 4);
    EXPECT_EQ(changes[2].Key, QStringLiteral("TICKET_NUM_ON_FIRST"));
    EXPECT_EQ(changes[2].Flag, !options->TicketNumOnFirst);
    // None of them goes into the station's own file.
    ASSERT_TRUE(PressOK());
    // The raw bytes are searched, so a shared key would be found in whatever section it had been
    // written to.
    const QByteArray saved = ReadFile(file);
    EXPECT_FALSE(saved.contains("FORMAT_NUM"));
    EXPECT_FALSE(saved.contains("TICKET_NUM_ON_FIRST"));
}

TEST_F(AccountPages, StationNameIsSavedAsTyped)
{
    Open(kStation + "[Params]\r\nCompStationName=Waga Północ\r\n");
    auto *edit = Child<QLineEdit>(QStringLiteral("EdtCompName"));
    EXPECT_EQ(edit->text(), QStringLiteral("Waga Północ"));
    EXPECT_FALSE(edit->isReadOnly());
    // Two blanks in front and one behind: the saved name has to lose both ends but keep the blank
    // between its words.
    edit->setText(QStringLiteral("  Waga Południe "));
    ASSERT_TRUE(PressOK());
    EXPECT_EQ(Saved()->ReadString(QStringLiteral("Params"), QStringLiteral("CompStationName"), QString()),
              QStringLiteral("Waga Południe"));
    // An emptied name is the computer's.
    Open();
    Child<QLineEdit>(QStringLiteral("EdtCompName"))->clear();
    ASSERT_TRUE(PressOK());
    // The computer's name is first cut to kStationNameLength and then trimmed. In the other order
    // a cut that falls right after a blank would leave that blank at the end.
    EXPECT_EQ(Saved()->ReadString(QStringLiteral("Params"), QStringLiteral("CompStationName"), QString()),
              GetComputerNameText().left(TFormOptions::kStationNameLength).trimmed());
}

TEST_F(AccountPages, PagesWithoutANodeAndPlateRecognition)
{
    Open(kStation);
    // The printer and ERP pages exist in the window but have no entry in the tree, while invoices
    // and KP do.
    for (int id : {opAxapta, opFiscalPrinter})
        EXPECT_FALSE(form->TreePageIds().contains(id)) << id;
    for (int id : {opInvoices, opKP})
        EXPECT_TRUE(form->TreePageIds().contains(id)) << id;
    // The Optima tab is hidden, plate recognition has two frame panels.
    auto *erp = Child<QTabWidget>(QStringLiteral("PageCtrlAxapta"));
    EXPECT_TRUE(erp->isTabVisible(0));
    EXPECT_FALSE(erp->isTabVisible(1));
    EXPECT_NE(form->findChild<QWidget *>(QStringLiteral("pnlAnpr1")), nullptr);
    EXPECT_NE(form->findChild<QWidget *>(QStringLiteral("pnlAnpr2")), nullptr);
    // The station file says nothing about Optima, so this is the folder the window offers by
    // default.
    EXPECT_EQ(Child<QLineEdit>(QStringLiteral("edtOptimaDir"))->text(),
              QStringLiteral("C:\\Program Files (x86)\\Comarch ERP Optima"));
    EXPECT_TRUE(Child<QRadioButton>(QStringLiteral("rbInvoicePrintGraphic"))->isChecked());
    // What these pages hold reaches the file only when changed.
    ASSERT_TRUE(PressOK());
    // The file compared is one the window has already written. A bare station file may gain keys
    // on its first save, which would hide what this check is after: a save without a change must
    // not alter a byte.
    Open();
    const QByteArray before = ReadFile(file);
    ASSERT_TRUE(PressOK());
    EXPECT_EQ(ReadFile(file), before) << vyktest::LinesNotIn(before, ReadFile(file));
    Open();
    Child<QCheckBox>(QStringLiteral("chbInvoiceEnabled"))->setChecked(true);
    Child<QLineEdit>(QStringLiteral("edtAxaptaServer"))->setText(QStringLiteral("sql01"));
    ASSERT_TRUE(PressOK());
    auto saved = Saved();
    EXPECT_EQ(saved->ReadString(QStringLiteral("Axapta"), QStringLiteral("Server"), QString()), QStringLiteral("sql01"));
    EXPECT_TRUE(saved->ReadBool(QStringLiteral("Invoice"), QStringLiteral("Enabled"), false));
    // Switching invoices on writes Enabled into [Invoice], yet the untouched footer stays out of
    // the same section: the decision is made for a single key, not for a whole section.
    EXPECT_FALSE(saved->Elements().Find(QStringLiteral("Invoice"), QStringLiteral("Footer1")));
}

TEST_F(AccountPages, RulesOfThesePages)
{
    Open(kStation);
    // A row holds a name, the controls to set with their values, and the enabled state expected of
    // other controls afterwards. The archive row also expects the main user edit to stay enabled,
    // which shows that the two log-on switches do not act on each other's edits.
    vyktest::CheckRules(
        form, {
                  {"invoices printed as text", {{"rbInvoicePrintText", 1}},
                   {{"cmbInvoiceMatrixESC", true}, {"chbInvoiceMatrixOEM", true}, {"chbInvoiceMatrixEOP", true}}},
                  {"invoices printed as graphics", {{"rbInvoicePrintGraphic", 1}},
                   {{"cmbInvoiceMatrixESC", false}, {"lblInvoiceMatrixESC", false}, {"chbInvoiceMatrixGraphic", false}}},
                  {"invoices on the default printer", {{"chbInvoiceDefaultPrinter", 1}},
                   {{"cmbInvoicePrinter", false}, {"lblInvoicePrinter", false}}},
                  {"invoices on a chosen printer", {{"chbInvoiceDefaultPrinter", 0}}, {{"cmbInvoicePrinter", true}}},
                  {"Windows authentication", {{"chbAxaptaWndAuth", 1}},
                   {{"edtAxaptaUser", false}, {"edtAxaptaPass", false}, {"edtAxaptaServer", true}}},
                  {"SQL log-on", {{"chbAxaptaWndAuth", 0}}, {{"edtAxaptaUser", true}, {"edtAxaptaPass", true}}},
                  {"archive with Windows authentication", {{"chbAxaptaWndAuthArch", 1}},
                   {{"edtAxaptaUserArch", false}, {"edtAxaptaPassArch", false}, {"edtAxaptaUser", true}}},
                  {"mass update off", {{"chbMassUpdate", 0}},
                   {{"edtMassUpdateSeconds", false}, {"edtMassUpdateGreater", false}}},
                  {"mass update on", {{"chbMassUpdate", 1}}, {{"edtMassUpdateSeconds", true}}},
                  {"Optima API on", {{"chbOptimaAPI", 1}}, {{"edtOptimaCompany", true}, {"edtOptimaAccount", true}}},
                  {"Optima API off", {{"chbOptimaAPI", 0}}, {{"edtOptimaDir", false}}},
              });
}

TEST_F(AccountPages, ErpConnectionTestsTellTheirOutcome)
{
    // The ERP settings of the file reach the station options.
    Open(kStation + "[Axapta]\r\nServer=127.0.0.1\r\nDatabase=ERP\r\nServerArch=arch01\r\n");
    EXPECT_EQ(options->AxaptaConfig->Main->Server, QStringLiteral("127.0.0.1"));
    EXPECT_EQ(options->AxaptaConfig->Archive->Server, QStringLiteral("arch01"));
    // Listening without a port number lets the system pick a free one. Closing the socket again
    // leaves an address where nobody answers, so the connection attempt fails without any real
    // server.
    QTcpServer probe;
    ASSERT_TRUE(probe.listen(QHostAddress::LocalHost));
    const QString closed = QStringLiteral("127.0.0.1:%1").arg(probe.serverPort());
    probe.close();
    // Presses a test button, waits for the outcome and returns the texts of the boxes shown. The
    // box helper has to exist before the click, so that it is in place when the outcome appears.
    auto run = [this](const char *button) {
        vyktest::TBoxAnswer boxes;
        int done = 0;
        form->ErpTestDone = [&done](bool) { ++done; };
        Child<QPushButton>(QString::fromLatin1(button))->click();
        // The click returns while the attempt is still running; until it ends the button is
        // disabled, which keeps a second attempt from being started with it.
        EXPECT_TRUE(form->ErpTestRunning());
        EXPECT_FALSE(Child<QPushButton>(QString::fromLatin1(button))->isEnabled());
        QElapsedTimer t;
        t.start();
        // The attempt reports back through the event loop, so the wait has to process events
        // instead of sleeping. Both loops share one timer: together they give up after 20 seconds.
        while (done == 0 && t.elapsed() < 20000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        // The callback can come before the message box, hence a second wait for the text.
        while (boxes.Texts.isEmpty() && t.elapsed() < 20000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        EXPECT_TRUE(Child<QPushButton>(QString::fromLatin1(button))->isEnabled());
        return boxes.Texts;
    };
    Child<QLineEdit>(QStringLiteral("edtAxaptaServer"))->setText(QStringLiteral(" ") + closed + QStringLiteral(" "));
    Child<QLineEdit>(QStringLiteral("edtAxaptaUser"))->setText(QStringLiteral("sa"));
    EXPECT_EQ(run("BtnTestMSSQL"), QStringList{QStringLiteral("Brak połączenia z bazą danych!")});
    // With the Windows user the user and password typed are left out: not available here.
    Child<QLineEdit>(QStringLiteral("edtAxaptaServerArch"))->setText(closed);
    Child<QCheckBox>(QStringLiteral("chbAxaptaWndAuthArch"))->setChecked(true);
    // The archive button reads its own server and its own Windows switch. The failure sentence is
    // followed by an empty line and the reason, all in a single box.
    EXPECT_EQ(run("BtnTestMSSQLArch"),
              QStringList{QStringLiteral("Brak połączenia z bazą danych!\n\n") + strtxtMSSQLWindowsAuthNotAvailable});
}

} // namespace
