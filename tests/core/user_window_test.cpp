// The user window against a throwaway station database: the checks in their
// order, storing, password change, keyboard.
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "core/widgets/frmUser.h"
#include "core/vykResources.h"
#include "core/vykmd5.h"
#include "core/vykPasswordHash.h"
#include "users_fixture.h"
#include "message_catcher.h"
#include "support/StoredPassword.h"

namespace {

// Drives TFormUser through its widgets and action methods, then checks the result in the window
// (focus, visibility, caught messages) and with SQL on UZYTKOWNICY. The fixture points the global
// ModuleUser at the module StationDbTest makes for each test. A window that has stored or was
// cancelled goes away by deferred deletion, so tests hold it through a QPointer and call Flush
// before expecting null. The database outlives a single test, so user counts are compared with one
// taken earlier in the same test.
class UserWindow : public StationDbTest
{
protected:
    void SetUp() override
    {
        // The base class creates the module here, so the global can be set only afterwards.
        StationDbTest::SetUp();
        ModuleUser = users.get();
    }
    void TearDown() override
    {
        // Cleared before the base class destroys the module, so the global never points at a dead
        // object.
        ModuleUser = nullptr;
        StationDbTest::TearDown();
    }
    // There is no filter, so users marked as deleted count too.
    static int UserCount() { return scalar(QStringLiteral("select count(*) from UZYTKOWNICY")).toInt(); }
    // Shows the window, keeps a guard on it.
    QPointer<TFormUser> Open(TFormUser *w)
    {
        // Child widgets report isVisible() as true only once their window is shown, so the
        // visibility checks in the tests depend on this call.
        w->show();
        w->activateWindow();
        return QPointer<TFormUser>(w);
    }
    static void Flush()
    {
        // Outside a running event loop, processEvents leaves deleteLater requests pending. The
        // second call delivers them for all objects, which is what turns the QPointer null.
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

struct TAddCase
{
    const char *name;
    QString first, last, pass, confirm;
    // A pointer, read in the test body. The cases are built before SetUpTestSuite runs, so a copy
    // would hold the text as it was before the fixture's objects existed.
    QString *expectText; // the warning
    const char *focus;   // the control focused afterwards
};

class UserWindowAdd : public UserWindow, public ::testing::WithParamInterface<TAddCase>
{
};

} // namespace

// Exactly one message may come: a window that went on checking after the first failure would show
// a second text. It must stay open, with the focus on the entry to correct and no row added.
TEST_P(UserWindowAdd, StopsAtTheFirstFailingCheck)
{
    const TAddCase &c = GetParam();
    const int before = UserCount();
    auto w = Open(TFormUser::CreateForAdd(nullptr));
    w->EdtFirstName->setText(c.first);
    w->EdtLastName->setText(c.last);
    w->EdtPass->setText(c.pass);
    w->EdtConfirmPass->setText(c.confirm);
    TMessageCatcher catcher;
    w->BtnOk->click();
    // An assertion that stops the test, because index 0 is read next and the list may be empty.
    ASSERT_EQ(catcher.Texts.size(), 1);
    EXPECT_EQ(catcher.Texts[0], *c.expectText);
    EXPECT_EQ(catcher.Captions[0], QStringLiteral(" "));
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->isVisible());
    ASSERT_NE(w->focusWidget(), nullptr);
    // Compared by object name, since the cases are made when no window exists whose widgets they
    // could point to.
    EXPECT_EQ(w->focusWidget()->objectName(), QString::fromLatin1(c.focus));
    EXPECT_EQ(UserCount(), before);
    // A refused window does not close itself. Left alone it would outlive the test and the module
    // behind ModuleUser.
    delete w.data();
}

// One character more than the password edit's limit of 50. The same text is used as a first name,
// a last name and a password that are too long.
static const QString k51 = QString(51, QLatin1Char('x'));

// The cases fix the order of the checks. With a first name of 51 characters and an empty last
// name, the empty one is reported, so blank checks precede length checks. An empty repetition also
// differs from the password, yet it gets its own text. Seven characters are refused, while the
// next test stores eight. Each name becomes part of a test name, so it must be unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Checks, UserWindowAdd,
    ::testing::Values(
        TAddCase{"FirstEmpty", "", "Nowak", "abcdefgh", "abcdefgh", &strtxtUserFirstNameBlank, "EdtFirstName"},
        TAddCase{"LastEmptyBeforeFirstTooLong", k51, "", "abcdefgh", "abcdefgh", &strtxtUserLastNameBlank, "EdtLastName"},
        TAddCase{"PassEmpty", "Jan", "Nowak", "", "abcdefgh", &strtxtUserPassBlank, "EdtPass"},
        TAddCase{"ConfirmEmpty", "Jan", "Nowak", "abcdefgh", "", &strtxtUserConfPassBlank, "EdtConfirmPass"},
        TAddCase{"DifferOnlyInCase", "Jan", "Nowak", "abcdefgH", "abcdefgh", &strtxtErrDiffPass, "EdtPass"},
        TAddCase{"ThreeCharacters", "Jan", "Nowak", "abc", "abc", &strtxtPassToShort, "EdtPass"},
        TAddCase{"SevenCharacters", "Jan", "Nowak", "abcdefg", "abcdefg", &strtxtPassToShort, "EdtPass"},
        TAddCase{"FirstTooLong", k51, "Nowak", "abcdefgh", "abcdefgh", &strtxtUserFirstNameToLong, "EdtFirstName"},
        TAddCase{"LastTooLong", "Jan", k51, "abcdefgh", "abcdefgh", &strtxtUserLastNameToLong, "EdtLastName"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(UserWindow, AddStoresTheUserWithDefaultRightsAndPasswordsNeedNotDiffer)
{
    auto w = Open(TFormUser::CreateForAdd(nullptr));
    EXPECT_EQ(w->windowTitle(), strtxtAddUserToProgram);
    EXPECT_EQ(w->LblInfoForm->text(), strtxtAddUserToProgram);
    EXPECT_EQ(w->CmbBoxStatus->currentText(), QStringLiteral("Operator"));
    // The window is already shown, so false means that the card entry itself is hidden and not
    // merely waiting for its parent.
    EXPECT_FALSE(w->edtCardNbr->isVisible());
    EXPECT_FALSE(w->LblCardNbr->isVisible());
    EXPECT_EQ(w->EdtPass->echoMode(), QLineEdit::Password);
    EXPECT_EQ(w->EdtPass->maxLength(), 50);
    EXPECT_EQ(w->edtLogin->maxLength(), 30);
    w->EdtFirstName->setText(QStringLiteral(" ")); // one blank passes the empty check
    w->EdtLastName->setText(QStringLiteral("Kowalska"));
    w->EdtPass->setText(QStringLiteral("abcdefgh"));
    w->EdtConfirmPass->setText(QStringLiteral("abcdefgh"));
    w->edtLogin->setText(QStringLiteral("  akow  "));
    w->CmbBoxStatus->setCurrentIndex(1);
    TMessageCatcher catcher;
    w->BtnOk->click();
    EXPECT_TRUE(catcher.Texts.isEmpty()) << catcher.Texts.join('|').toStdString();
    // Read before Flush, while the accepted window still exists.
    EXPECT_EQ(w->result(), QDialog::Accepted);
    Flush();
    EXPECT_FALSE(w);
    // The window hands back no id, so the new row is found by its last name.
    const QString id = scalar(QStringLiteral("select ID from UZYTKOWNICY where NAZWISKO = 'Kowalska'"));
    ASSERT_FALSE(id.isEmpty());
    // The first name keeps its blank, whereas the login below loses the blanks around it.
    EXPECT_EQ(scalar(QStringLiteral("select IMIE from UZYTKOWNICY where ID = %1").arg(id)), QStringLiteral(" "));
    EXPECT_EQ(scalar(QStringLiteral("select LOGIN from UZYTKOWNICY where ID = %1").arg(id)), QStringLiteral("akow"));
    EXPECT_EQ(scalar(QStringLiteral("select STATUS from UZYTKOWNICY where ID = %1").arg(id)), QStringLiteral("A"));
    EXPECT_GT(scalar(QStringLiteral("select count(*) from %1 where ID_UZYTKOWNIK = %2").arg(QStringLiteral("UPRAWNIENIA"), id)).toInt(), 0);

    // A second user with the same password is stored as well: the window never
    // tells whether a password is someone else's.
    const int before = UserCount();
    // Login and status are left untouched this time, so an empty login does not stop the store
    // either. The catcher from above is still in place and must stay empty.
    auto w2 = Open(TFormUser::CreateForAdd(nullptr));
    w2->EdtFirstName->setText(QStringLiteral("Piotr"));
    w2->EdtLastName->setText(QStringLiteral("Zieliński"));
    w2->EdtPass->setText(QStringLiteral("abcdefgh"));
    w2->EdtConfirmPass->setText(QStringLiteral("abcdefgh"));
    w2->BtnOk->click();
    EXPECT_TRUE(catcher.Texts.isEmpty()) << catcher.Texts.join('|').toStdString();
    Flush();
    EXPECT_EQ(UserCount(), before + 1);
}

TEST_F(UserWindow, EditShowsTheUserAndStoresTrimmedLogin)
{
    // Going through the module avoids the window's own rules: "haslo9" has six characters, which
    // the window would refuse.
    const int id = users->AddUser(0, QStringLiteral("Ewa"), QStringLiteral("Lis"), QStringLiteral("haslo9"),
                                  QStringLiteral("elis"), QStringLiteral("  K-1 "), 0);
    ASSERT_GT(id, 0);
    auto w = Open(TFormUser::CreateForEdit(nullptr, id));
    EXPECT_EQ(w->windowTitle(), strtxtEditUserToProgram);
    EXPECT_EQ(w->EdtFirstName->text(), QStringLiteral("Ewa"));
    EXPECT_EQ(w->EdtLastName->text(), QStringLiteral("Lis"));
    EXPECT_EQ(w->edtLogin->text(), QStringLiteral("elis"));
    EXPECT_EQ(w->CmbBoxStatus->currentIndex(), 0);
    EXPECT_FALSE(w->EdtPass->isEnabled());
    EXPECT_FALSE(w->EdtConfirmPass->isEnabled());
    EXPECT_FALSE(w->edtCardNbr->isVisible());

    // Enter in the last name skips the disabled password to the status list.
    w->EdtLastName->setFocus();
    QTest::keyClick(w->EdtLastName, Qt::Key_Return);
    EXPECT_EQ(w->focusWidget(), w->CmbBoxStatus);

    w->EdtLastName->setText(QStringLiteral("Lisowska"));
    w->edtLogin->setText(QStringLiteral(" elis2 "));
    w->CmbBoxStatus->setCurrentIndex(1);
    TMessageCatcher catcher;
    w->AkcEditOkExecute();
    EXPECT_TRUE(catcher.Texts.isEmpty());
    Flush();
    EXPECT_FALSE(w);
    EXPECT_EQ(scalar(QStringLiteral("select NAZWISKO from UZYTKOWNICY where ID = %1").arg(id)), QStringLiteral("Lisowska"));
    EXPECT_EQ(scalar(QStringLiteral("select LOGIN from UZYTKOWNICY where ID = %1").arg(id)), QStringLiteral("elis2"));
    // The card number it read comes back without its blanks.
    EXPECT_EQ(scalar(QStringLiteral("select NR_RFID from UZYTKOWNICY where ID = %1").arg(id)), QStringLiteral("K-1"));
    EXPECT_EQ(scalar(QStringLiteral("select STATUS from UZYTKOWNICY where ID = %1").arg(id)), QStringLiteral("A"));
    // The password is kept.
    EXPECT_TRUE(vyktest::StoredPasswordIs(QStringLiteral("haslo9"),
                                   scalar(QStringLiteral("select HASLO from UZYTKOWNICY where ID = %1").arg(id))));
}

TEST_F(UserWindow, PasswordChangeChecksAndStores)
{
    const int id = users->AddUser(0, QStringLiteral("Adam"), QStringLiteral("Mały"), QStringLiteral("stare1"),
                                  QStringLiteral("amaly"), QString(), 0);
    ASSERT_GT(id, 0);
    auto w = Open(TFormUser::CreateForPasswordChange(nullptr, id));
    EXPECT_EQ(w->windowTitle(), strtxtChangeUserPassword);
    // The edits and the combo box have different pointer types, and the list needs a common one.
    for (QWidget *c : {static_cast<QWidget *>(w->EdtFirstName), static_cast<QWidget *>(w->EdtLastName),
                       static_cast<QWidget *>(w->CmbBoxStatus), static_cast<QWidget *>(w->edtLogin)})
        EXPECT_FALSE(c->isEnabled()) << c->objectName().toStdString();
    EXPECT_TRUE(w->EdtPass->isEnabled());

    TMessageCatcher catcher;
    // The repetition is the last entry: Enter there presses OK (two empty entries
    // are refused with the rules' message, and nothing is stored).
    w->EdtConfirmPass->setFocus();
    QTest::keyClick(w->EdtConfirmPass, Qt::Key_Return);
    ASSERT_EQ(catcher.Texts.size(), 1);
    EXPECT_TRUE(w->isVisible());
    // The counts below start again from zero. Captions is not cleared, so its positions no longer
    // match those in Texts.
    catcher.Texts.clear();

    // Shorter than eight characters.
    w->EdtPass->setText(QStringLiteral("stare1"));
    w->EdtConfirmPass->setText(QStringLiteral("stare1"));
    w->AkcChangePassOkExecute();
    ASSERT_EQ(catcher.Texts.size(), 1);
    EXPECT_EQ(catcher.Texts[0], strtxtPassToShort);
    // Too long.
    w->EdtPass->setMaxLength(100);
    w->EdtConfirmPass->setMaxLength(100);
    w->EdtPass->setText(k51);
    w->EdtConfirmPass->setText(k51);
    w->AkcChangePassOkExecute();
    ASSERT_EQ(catcher.Texts.size(), 2);
    EXPECT_EQ(catcher.Texts[1], strtxtUserPassToLong);
    // Another mode's action does nothing here.
    w->AkcAddOkExecute();
    w->AkcEditOkExecute();
    EXPECT_EQ(catcher.Texts.size(), 2);

    w->EdtPass->setText(QStringLiteral("nowe2222"));
    w->EdtConfirmPass->setText(QStringLiteral("nowe2222"));
    w->AkcChangePassOkExecute();
    // Success is announced by a message too, hence a third text although nothing was refused.
    ASSERT_EQ(catcher.Texts.size(), 3);
    EXPECT_EQ(catcher.Texts[2], strtxtPasswordChenged);
    Flush();
    EXPECT_FALSE(w);
    EXPECT_TRUE(vyktest::StoredPasswordIs(QStringLiteral("nowe2222"),
                                   scalar(QStringLiteral("select HASLO from UZYTKOWNICY where ID = %1").arg(id))));
}

TEST_F(UserWindow, EnterMovesThroughTheEntriesAndEscCloses)
{
    auto w = Open(TFormUser::CreateForAdd(nullptr));
    const int before = UserCount();
    w->EdtFirstName->setFocus();
    QTest::keyClick(w->EdtFirstName, Qt::Key_Return);
    EXPECT_EQ(w->focusWidget(), w->EdtLastName);
    QTest::keyClick(w->EdtLastName, Qt::Key_Return);
    EXPECT_EQ(w->focusWidget(), w->EdtPass);
    QTest::keyClick(w->EdtPass, Qt::Key_Return);
    EXPECT_EQ(w->focusWidget(), w->EdtConfirmPass);
    QTest::keyClick(w->EdtConfirmPass, Qt::Key_Return);
    // When adding, the repetition leads on to the status list; in password change the same key
    // presses OK.
    EXPECT_EQ(w->focusWidget(), w->CmbBoxStatus);
    QTest::keyClick(w->CmbBoxStatus, Qt::Key_Return);
    EXPECT_EQ(w->focusWidget(), w->BtnOk);
    // Enter in the login does not press OK.
    w->edtLogin->setFocus();
    QTest::keyClick(w->edtLogin, Qt::Key_Return);
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(w->edtLogin->text().isEmpty());
    // The focused edit is light yellow.
    QApplication::setActiveWindow(w);
    w->EdtFirstName->setFocus();
    w->edtLogin->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(w->edtLogin->palette().color(QPalette::Base), QColor(255, 255, 168));
    EXPECT_EQ(w->EdtFirstName->palette().color(QPalette::Base), QApplication::palette().color(QPalette::Base));

    QTest::keyClick(w->edtLogin, Qt::Key_Escape);
    Flush();
    EXPECT_FALSE(w);
    EXPECT_EQ(UserCount(), before);
}

TEST_F(UserWindow, OpenerKeepsAtMostOneWindow)
{
    const int id = users->AddUser(0, QStringLiteral("Ola"), QStringLiteral("Wiśniewska"), QStringLiteral("wisnia7"),
                                  QString(), QString(), 0);
    ASSERT_GT(id, 0);
    // Starts as true, so the check at the end also fails if the timer callback never ran.
    bool secondOpened = true;
    // ExecuteUserWindow returns after the window has closed, so the callback must be queued
    // beforehand. It runs from the event loop while the window is open, and its last call stores
    // and ends the wait.
    QTimer::singleShot(0, [&] {
        ASSERT_NE(FormUser, nullptr);
        EXPECT_EQ(FormUser->Mode, int(TFormUser::ModeEdit));
        // A second opener finds the window open and does nothing.
        secondOpened = ExecuteUserWindow(nullptr, TFormUser::ModeAdd);
        FormUser->EdtFirstName->setText(QStringLiteral("Aleksandra"));
        FormUser->AkcEditOkExecute();
    });
    EXPECT_TRUE(ExecuteUserWindow(nullptr, TFormUser::ModeEdit, id));
    EXPECT_FALSE(secondOpened);
    EXPECT_EQ(FormUser, nullptr);
    EXPECT_EQ(scalar(QStringLiteral("select IMIE from UZYTKOWNICY where ID = %1").arg(id)), QStringLiteral("Aleksandra"));

    QTimer::singleShot(0, [] { FormUser->AkcCancel->trigger(); });
    // Cancelling makes the opener return false, where the stored edit above gave true.
    EXPECT_FALSE(ExecuteUserWindow(nullptr, TFormUser::ModePasswordChange, id));
    EXPECT_EQ(FormUser, nullptr);
}
