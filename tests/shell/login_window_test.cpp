// The login window against a real station database: logins by a user picked from
// the list and by login name, failures with their event-log entries, the block from the
// third failure on, and the automatic login (also one whose digest no user
// has any more). The first start's administrator password, and VykSetup
// setting it from a file or standard input.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QFontMetrics>
#include <QLabel>
#include <QComboBox>
#include <QLineEdit>
#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>

#include "core/message_catcher.h"
#include "core/users_fixture.h"
#include "core/vykmd5.h"
#include "core/vykPasswordHash.h"
#include "shell/FirstStart.h"
#include "core/vykResources.h"
#include "shell/frmPass.h"
#include "support/StoredPassword.h"

namespace {

QString U(const char *s) { return QString::fromUtf8(s); }

// Each test gets the station database with its user table cut back to the rows up to ID 2 and no
// password stored, so a login can succeed only with a password the test itself sets.
class LoginWindow : public StationDbTest
{
protected:
    void SetUp() override
    {
        StationDbTest::SetUp();
        // The module-wide pointers borrow objects the fixture owns. They are set after the base
        // set-up, which has to provide users and logs first, and the window and log code under
        // test works through them.
        ModuleUser = users.get();
        ModuleLogs = logs.get();
        exec(QStringLiteral("DELETE FROM LOGS"));
        exec(QStringLiteral("DELETE FROM UZYTKOWNICY WHERE ID > 2"));
        exec(QStringLiteral("UPDATE UZYTKOWNICY SET HASLO = NULL"));
        exec(QStringLiteral("DELETE FROM VYK_SEKRETY WHERE KLUCZ = 'STANOWISKO_USTAWIONE'"));
        // Current user as the program starts: nobody, no rights.
        current.Id = 0;
        // Level 3 stands for nobody logged in; the tests expect 1 after an administrator's login
        // and 2 after an operator's.
        current.Level = 3;
    }
    void TearDown() override
    {
        // Cleared before the base tear-down, so that the module-wide pointers do not outlive the
        // objects they point to.
        ModuleUser = nullptr;
        ModuleLogs = nullptr;
        StationDbTest::TearDown();
    }
    // Returns the new user's ID. The login is passed a second time as the fifth argument, and the
    // list of users then shows "Jan " and the login, which is the text Attempts looks for.
    int addUser(const char *login, const char *pass, int status) // status 0 operator, 1 administrator
    {
        return users->AddUser(0, U("Jan"), U(login), U(pass), U(login), QString(), status);
    }
    // "TYP/RODZAJ/LOG_2" of every entry, oldest first.
    QStringList logLines()
    {
        QStringList lines;
        const QString n = scalar(QStringLiteral("SELECT COUNT(*) FROM LOGS"));
        // One query per entry: ROWS counts from 1, so i = 0 asks for ROWS 1 TO 1. COALESCE is
        // needed because joining a NULL with || makes the whole line NULL; an entry without LOG_2
        // reads as "1/2/" instead.
        for (int i = 0; i < n.toInt(); ++i)
            lines << scalar(QStringLiteral("SELECT TYP || '/' || RODZAJ || '/' || COALESCE(LOG_2, '') FROM LOGS "
                                           "ORDER BY ID ROWS %1 TO %1").arg(i + 1));
        return lines;
    }
};

// One attempt and what it must leave behind. With ShowLogin the Login text is typed as it stands;
// without it, it names the list entry to pick.
struct LoginCase
{
    const char *Name;
    bool ShowLogin;
    const char *Login;
    const char *Password;
    bool LoggedIn;
    int Level;         // of the current user afterwards
    const char *Log;   // the one entry written, empty for none
};

TEST_F(LoginWindow, Attempts)
{
    addUser("kowalski", "tajne1", 0);
    addUser("szef", "szef123", 1);
    // An operator's login is logged as 1/1, an administrator's as 3/1 and a failure of either as
    // 1/2. A failure names what the window was given: the typed login, or the whole list text such
    // as "Jan szef" when the user was picked.
    const LoginCase cases[] = {
        {"picked operator", false, "kowalski", "tajne1", true, 2, "1/1/kowalski"},
        {"picked administrator", false, "szef", "szef123", true, 1, "3/1/szef"},
        {"administrator's password, operator picked", false, "kowalski", "szef123", false, 3, "1/2/Jan kowalski"},
        {"operator's password, administrator picked", false, "szef", "tajne1", false, 3, "1/2/Jan szef"},
        {"login and password", true, "kowalski", "tajne1", true, 2, "1/1/kowalski"},
        {"wrong password", true, "kowalski", "zle", false, 3, "1/2/kowalski"},
        {"right password, other login", true, "szef", "tajne1", false, 3, "1/2/szef"},
        {"wrong password, picked", false, "kowalski", "nic", false, 3, "1/2/Jan kowalski"},
        {"empty login asked for", true, "  ", "tajne1", false, 3, ""},
    };
    for (const LoginCase &c : cases) {
        SCOPED_TRACE(c.Name);
        exec(QStringLiteral("DELETE FROM LOGS"));
        // The row before may have logged somebody in, and a failed attempt is checked by the level
        // it leaves.
        current.Clear();
        current.Id = 0;
        TMessageCatcher boxes;
        TFormPass w(nullptr, c.ShowLogin, false, 0);
        // The window lives on the stack. With this attribute set, closing it would make Qt delete
        // an object that was not created with new.
        w.setAttribute(Qt::WA_DeleteOnClose, false);
        // The window is not shown in this test, so isVisible would be false for both fields;
        // isVisibleTo tells whether a field would appear along with its window.
        EXPECT_EQ(w.cmbUser->isVisibleTo(&w), !c.ShowLogin);
        EXPECT_EQ(w.edtLogin->isVisibleTo(&w), c.ShowLogin);
        if (c.ShowLogin)
            w.edtLogin->setText(U(c.Login));
        else
            w.cmbUser->setCurrentIndex(w.cmbUser->findText(U("Jan ") + U(c.Login)));
        w.EdtPass->setText(U(c.Password));
        w.BtnOkClick();
        EXPECT_EQ(w.LoggedIn(), c.LoggedIn);
        EXPECT_EQ(current.Level, c.Level);
        EXPECT_EQ(logLines(), *c.Log ? QStringList{U(c.Log)} : QStringList{});
        // An attempt that writes no log entry is not counted as a failure either. The window is
        // new for each row, so the count is 0 or 1.
        EXPECT_EQ(w.FailedTries(), c.LoggedIn || !*c.Log ? 0 : 1);
        // The password never reaches the log.
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM LOGS WHERE LOG_1 CONTAINING '%1' OR LOG_2 "
                                        "CONTAINING '%1'").arg(U(c.Password))), U("0"));
    }
}

TEST_F(LoginWindow, BlockedFromTheThirdFailure)
{
    const int id = addUser("kowalski", "tajne1", 0);
    TFormPass w(nullptr, false, false, 0);
    w.setAttribute(Qt::WA_DeleteOnClose, false);
    // The list keeps the user's ID as item data, so an entry can be picked without knowing its
    // text.
    w.cmbUser->setCurrentIndex(w.cmbUser->findData(id));
    const auto fail = [&] {
        w.EdtPass->setText(QStringLiteral("zle"));
        w.BtnOkClick();
    };
    fail();
    fail();
    EXPECT_TRUE(w.EdtPass->isEnabled());
    EXPECT_TRUE(w.BtnOk->isEnabled());
    fail();
    EXPECT_EQ(w.FailedTries(), 3);
    EXPECT_FALSE(w.EdtPass->isEnabled());
    EXPECT_FALSE(w.BtnOk->isEnabled());
    EXPECT_TRUE(w.TimerUnblock.isActive());
    EXPECT_EQ(w.TimerUnblock.interval(), 8000);
    // The timer's handler is called directly, which spares the test the 8 seconds.
    w.TimerUnblockTimer();
    EXPECT_TRUE(w.EdtPass->isEnabled());
    EXPECT_TRUE(w.BtnOk->isEnabled());
    // Every later failure blocks again.
    fail();
    // One more failure is enough: unblocking does not start a new count of three.
    EXPECT_FALSE(w.BtnOk->isEnabled());
    w.TimerUnblockTimer();
    w.EdtPass->setText(QStringLiteral("tajne1"));
    w.BtnOkClick();
    EXPECT_TRUE(w.LoggedIn());
    // Four failures and the login make five entries. Four is also one short of the five in a row
    // at which the database locks the user, so the right password still works here.
    EXPECT_EQ(logLines().size(), 5);
    EXPECT_EQ(logLines().last(), U("1/1/kowalski"));
}

TEST_F(LoginWindow, AutomaticLogin)
{
    const int id = addUser("kowalski", "tajne1", 0);
    {
        // The arguments after the parent are: ask for the login by name, allow an automatic login,
        // and the ID of the user to log in.
        TFormPass w(nullptr, true, true, id);
        w.setAttribute(Qt::WA_DeleteOnClose, false);
        EXPECT_TRUE(w.AutoLoginOffered());
        EXPECT_TRUE(w.chbAutLogin->isChecked());
        EXPECT_TRUE(w.TimerLoginAut.isActive());
        EXPECT_EQ(w.TimerLoginAut.interval(), 5000);
        // Called directly instead of waiting the 5 seconds; no password has been typed.
        w.TimerLoginAutTimer();
        EXPECT_TRUE(w.LoggedIn());
        EXPECT_EQ(current.Id, id);
        EXPECT_EQ(logLines(), QStringList{U("1/1/kowalski")}); // the user logged in
    }
    {
        // Unticked: the timer does nothing.
        current.Id = 0;
        // The login in the block above went through a window that is gone by now, so this one
        // starts unticked by the test alone.
        TFormPass w(nullptr, true, true, id);
        w.setAttribute(Qt::WA_DeleteOnClose, false);
        w.chbAutLogin->setChecked(false);
        w.TimerLoginAutTimer();
        EXPECT_FALSE(w.LoggedIn());
    }
    {
        // Not allowed (the change-user action) or no such user: not offered.
        TFormPass a(nullptr, true, false, id);
        TFormPass b(nullptr, true, true, 999);
        a.setAttribute(Qt::WA_DeleteOnClose, false);
        b.setAttribute(Qt::WA_DeleteOnClose, false);
        EXPECT_FALSE(a.AutoLoginOffered());
        EXPECT_FALSE(b.AutoLoginOffered());
        EXPECT_FALSE(a.chbAutLogin->isVisibleTo(&a));
    }
    {
        // An administrator always types the password: the database refuses an
        // automatic login for one.
        current.Clear();
        current.Id = 0;
        const int admin = addUser("szef", "szef123", 1);
        TFormPass w(nullptr, true, true, admin);
        w.setAttribute(Qt::WA_DeleteOnClose, false);
        w.TimerLoginAutTimer();
        EXPECT_FALSE(w.LoggedIn());
        EXPECT_EQ(current.Level, 3);
    }
}

// A user is locked by the database after five failures in a row, whichever window
// or client tries; the window says so, and the right password waits for the lock.
TEST_F(LoginWindow, FiveFailuresLockTheUserInTheDatabase)
{
    const int id = addUser("kowalski", "tajne1-long", 0);
    // The failures go through a separate user object, so the window's own count is still 0 and its
    // refusal of the right password comes from the lock in the database.
    TUser other;
    for (int i = 0; i < 5; ++i)
        EXPECT_FALSE(other.Login(U("kowalski"), U("wrong-%1").arg(i)));
    TFormPass w(nullptr, true, false, 0);
    w.setAttribute(Qt::WA_DeleteOnClose, false);
    w.edtLogin->setText(U("kowalski"));
    w.EdtPass->setText(U("tajne1-long"));
    w.BtnOkClick();
    EXPECT_FALSE(w.LoggedIn());
    EXPECT_TRUE(w.LblPassInfo->text().contains(U("5")));
    // An attempt refused because of the lock is logged like any other failed login.
    EXPECT_EQ(logLines().last(), U("1/2/kowalski"));
    // The lock has passed.
    exec(QStringLiteral("UPDATE UZYTKOWNICY SET BLOKADA_DO = DATEADD(-1 SECOND TO CURRENT_TIMESTAMP) WHERE ID = %1")
             .arg(id));
    // BLOKADA_DO now lies one second in the past, so the lock is over without a wait. The window's
    // own block is lifted by hand as well, whether or not it was set.
    w.TimerUnblockTimer();
    w.EdtPass->setText(U("tajne1-long"));
    w.BtnOkClick();
    EXPECT_TRUE(w.LoggedIn());
}

TEST_F(LoginWindow, AutomaticLoginOfARemovedUserFailsLikeAWrongPassword)
{
    const int id = addUser("kowalski", "tajne1", 0);
    TFormPass w(nullptr, false, true, id);
    w.setAttribute(Qt::WA_DeleteOnClose, false);
    // The offer is made when the window is built, so the user must still exist then; the removal
    // has to come after this check.
    ASSERT_TRUE(w.AutoLoginOffered());
    // The user is removed while the window waits: the digest matches nobody.
    exec(QStringLiteral("UPDATE UZYTKOWNICY SET USUNIETY = 1 WHERE ID = %1").arg(id));
    exec(QStringLiteral("DELETE FROM LOGS"));
    w.TimerLoginAutTimer();
    EXPECT_FALSE(w.LoggedIn());
    EXPECT_EQ(w.FailedTries(), 1);
    EXPECT_EQ(current.Id, 0);
    EXPECT_EQ(current.Level, 3);
    // No login name can be told for a digest without a user, so the entry ends after the second
    // slash.
    EXPECT_EQ(logLines(), QStringList{U("1/2/")});
}

TEST_F(LoginWindow, FirstStartAdministratorPassword)
{
    EXPECT_TRUE(AdministratorNeedsPassword(*users));
    // An operator with a password does not settle the matter: the refused rows below still expect
    // the administrator to need one.
    addUser("kowalski", "tajne1", 0);
    // The accepted row must stay last. Once a password is stored, AdministratorNeedsPassword is
    // false, and a refused row after it would fail its check. Seven characters are refused even
    // when both entries agree; the accepted one has fifteen.
    const struct {
        const char *Pass, *Confirm;
        bool Stored;
    } cases[] = {
        {"", "", false}, {"abcd", "abce", false}, {"abc", "abc", false},
        {"tajne1", "tajne1", false}, {"abcdefg", "abcdefg", false}, // shorter than 8
        {"administrator-1", "administrator-1", true},
    };
    for (const auto &c : cases) {
        QString failed;
        EXPECT_EQ(SetAdministratorPassword(*users, U(c.Pass), U(c.Confirm), &failed), c.Stored)
            << c.Pass << " " << failed.toStdString();
        EXPECT_EQ(failed.isEmpty(), c.Stored) << c.Pass;
        EXPECT_EQ(AdministratorNeedsPassword(*users), !c.Stored) << c.Pass;
    }
    EXPECT_TRUE(vyktest::StoredPasswordIs(U("administrator-1"), scalar(QStringLiteral("SELECT HASLO FROM UZYTKOWNICY WHERE ID = 2"))));
    // No password is passed: the administrator is logged in directly, with the same 3/1 entry as
    // from the window.
    EXPECT_TRUE(LoginAsAdministrator(*users, &current));
    EXPECT_EQ(current.Id, AdministratorUserId);
    EXPECT_EQ(current.Level, 1);
    EXPECT_EQ(logLines().last(), U("3/1/") + current.LoginName);
}

// VykSetup reads the administrator's password from a file or standard input,
// never from its command line.
TEST(VykSetupPassword, FromFileAndStandardInput)
{
    const QString setup = QCoreApplication::applicationDirPath() + QStringLiteral("/../bin/VykSetup");
    if (!QFileInfo::exists(setup))
        FAIL() << "VykSetup is not built: the test build makes it with the tests";
    QTemporaryDir dir;
    const QString db = dir.filePath(QStringLiteral("station.fdb"));
    // Runs VykSetup on the same database file each time and returns its exit code with both
    // outputs joined, so a password printed to either would be seen. Closing the write channel
    // gives the program the end of its input; without it, a read to the end would wait until the
    // time runs out.
    const auto run = [&](const QStringList &args, const QByteArray &input) {
        QProcess p;
        p.start(setup, QStringList{QStringLiteral("--database"), db} + args);
        p.write(input);
        p.closeWriteChannel();
        p.waitForFinished(120000);
        return std::pair{p.exitCode(), QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError())};
    };
    // The folder is new, so this run finds no database file and must succeed without a password
    // option.
    auto [rc0, out0] = run({}, {});
    ASSERT_EQ(rc0, 0) << out0.toStdString();
    const QString file = dir.filePath(QStringLiteral("pw.txt"));
    {
        // Too short for the user window's rules.
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("abc\n");
    }
    auto [rc2, out2] = run({QStringLiteral("--admin-password-file"), file}, {});
    EXPECT_NE(rc2, 0) << out2.toStdString();
    auto [rc1, out1] = run({QStringLiteral("--admin-password-file"), dir.filePath(QStringLiteral("none"))}, {});
    EXPECT_NE(rc1, 0) << out1.toStdString();
    // "-" as the file name means standard input.
    auto [rc3, out3] = run({QStringLiteral("--admin-password-file"), QStringLiteral("-")}, "station-pw\n");
    EXPECT_EQ(rc3, 0) << out3.toStdString();
    EXPECT_FALSE(out3.contains(QStringLiteral("station-pw")));

    TDbConnection c;
    c.Params << QStringLiteral("Database=") + db << QStringLiteral("User_Name=SYSDBA")
             << QStringLiteral("Protocol=Local") << QStringLiteral("CharacterSet=UTF8");
    c.Open();
    // Objects go in reverse order of declaration: the query, the transaction, the connection, and
    // only then the temporary folder with the database file.
    TDbTransaction t(&c);
    TDbQuery q;
    q.SetTransaction(&t);
    q.SetSQL(QStringLiteral("SELECT HASLO FROM UZYTKOWNICY WHERE ID = 2"));
    q.Open();
    ASSERT_FALSE(q.Eof());
    // The line end sent with the password is not part of what is stored.
    EXPECT_TRUE(vyktest::StoredPasswordIs(QStringLiteral("station-pw"), q.Fields(0).AsString()));
    q.Close();
    t.Commit();
}

} // namespace

// The title bar has room for the whole title in both languages: the desktop cuts
// what does not fit ("Vyk - progra… i kolejowych").
TEST_F(LoginWindow, TheWindowIsWideEnoughForItsWholeTitle)
{
    // The title is a text shared by the whole program, so it is put back at the end. The checks
    // between are EXPECTs, which carry on after a failure; an ASSERT would return early and leave
    // the changed title to later tests.
    const QString saved = strtxtVykLoginAbout;
    for (const char *title : {"Vyk - program do obsługi wag samochodowych i kolejowych",
                              "Vyk - truck and rail weighbridge software"}) {
        SCOPED_TRACE(title);
        strtxtVykLoginAbout = U(title);
        for (bool showLogin : {false, true}) {
            TFormPass w(nullptr, showLogin, false, 0);
            w.setAttribute(Qt::WA_DeleteOnClose, false);
            w.show();
            // Lets the pending show and layout events run, so that the width read below is the one
            // the window really takes.
            QCoreApplication::processEvents();
            EXPECT_EQ(w.windowTitle(), U(title));
            // The desktop draws the title bar in a font the test cannot ask for, so the text is
            // measured in the bold application font, with 100 pixels on top for the rest of the
            // bar.
            QFont bold = QApplication::font();
            bold.setBold(true);
            EXPECT_GE(w.width(), QFontMetrics(bold).horizontalAdvance(U(title)) + 100);
            w.hide();
        }
    }
    strtxtVykLoginAbout = saved;
}
