// The service password prompt: the stored passwords of its three modes, the
// first-use set-up, the pause after three wrong answers and the legal-verification
// digest in the station database.
#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "core/ModuleCommonDB.h"
#include "core/ModuleDataBase.h"
#include "core/support/TempDatabase.h"
#include "core/uEncryptStr.h"
#include "core/vykConfig.h"
#include "options/ServicePasswords.h"
#include "options/frmInputPass.h"
#include "core/modUser.h"
#include "core/vykPasswordHash.h"

namespace {

// A legal-verification digest as an older station made it in the program:
// "sha256$<salt hex>$<SHA-256 of the salt and the UTF-8 text, hex>".
QString OldStationDigest(const QString &Plain, const QByteArray &Salt)
{
    // The salt goes into the hash as raw bytes and only its stored form is hex. A salt of the
    // UTF-8 text "sól" is four bytes and is written as 73c3b36c, followed by the 64 digits of the
    // hash.
    return QStringLiteral("sha256$") + QString::fromLatin1(Salt.toHex()) + QLatin1Char('$') +
           QString::fromLatin1(QCryptographicHash::hash(Salt + Plain.toUtf8(), QCryptographicHash::Sha256).toHex());
}

// Looks at the shape only: the prefix, a salt that is not empty and 64 characters of hash. It does
// not recompute anything, so a match says nothing about which password was stored.
bool IsDigest(const QString &Stored)
{
    if (!Stored.startsWith(QStringLiteral("sha256$")))
        return false;
    // Seven characters are the length of "sha256$". For that prefix alone the rest is empty and
    // splits into one part, not two, so it is turned down.
    const QStringList parts = Stored.mid(7).split(QLatin1Char('$'));
    return parts.size() == 2 && !parts[0].isEmpty() && parts[1].size() == 64;
}

// The least a TModuleCommonDB can be built with: no dictionary tables, no info fields, and no
// setting found for any of them.
class NoTables : public IStationTableSettings
{
public:
    int DictionaryTableCount() const override { return 0; }
    int InfoFieldCount() const override { return 0; }
    bool GetTableSetting(TTableSettingKind, int, QString &, bool &) const override { return false; }
    void SetTableSetting(TTableSettingKind, int, const QString &, bool) override {}
};

// Each test gets its own settings file in a temporary folder. The counters of wrong answers belong
// to the process and not to a prompt, so they carry over from test to test unless they are reset.
class ServicePassword : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        config.SetFileName(dir.filePath(QStringLiteral("conf.ini")));
        // Covers the modes 0 to 2. A right answer ends the round of wrong ones, so no test starts
        // with failures left by an earlier one.
        for (int m = 0; m < 3; ++m)
            ServicePasswordAttempts(m).Succeeded();
    }
    void Store(int mode, const QString &plain)
    {
        // Writes the password as scrambled text, the form older stations used, and goes round
        // SetServicePassword, which would store a hash.
        config.WriteString(QStringLiteral("Params"), ServicePasswordKey(mode), TEncryptStr::EncryptText(plain));
    }
    // Declared before the settings, so the folder is removed only after they are gone.
    QTemporaryDir dir;
    TConfig config;
};

TEST_F(ServicePassword, StoredPasswordsOfTheTwoModes)
{
    Store(spmLanguage, QStringLiteral("serwis1"));
    Store(spmSqlConsole, QStringLiteral("konsola2"));
    // The cases build on each other: once the console password has been accepted it is kept as a
    // hash, so the last two cases are compared with the hash and not with the scrambled text.
    struct Case
    {
        int Mode;
        const char *Typed;
        bool Accepted;
    } cases[] = {
        {spmLanguage, "serwis1", true},
        {spmLanguage, "  serwis1 ", true}, // trimmed
        {spmLanguage, "Serwis1", false},   // case counts
        {spmLanguage, "konsola2", false},  // the other mode's password
        {spmSqlConsole, "konsola2", true},
        {spmSqlConsole, "serwis1", false},
        {spmSqlConsole, "", false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(CheckServicePassword(config, c.Mode, QString::fromUtf8(c.Typed)), c.Accepted)
            << c.Mode << " '" << c.Typed << "'";
}

TEST_F(ServicePassword, NoPasswordIsBuiltIn)
{
    // The settings are still empty here. Having no password must mean that nothing matches, an
    // empty answer included, and not that the prompt is open to everyone.
    EXPECT_FALSE(IsServicePasswordSet(config, spmLanguage));
    // The old factory passwords open nothing on a station that never set one.
    EXPECT_FALSE(CheckServicePassword(config, spmLanguage, QStringLiteral("pr4wdlsh")));
    EXPECT_FALSE(CheckServicePassword(config, spmSqlConsole, QStringLiteral("pr4wdlshsql")));
    EXPECT_FALSE(CheckServicePassword(config, spmLanguage, QString()));
    // Asking did not add the key to the settings.
    EXPECT_FALSE(IsServicePasswordSet(config, spmLanguage));
    // Blanks only count as no password, in line with the trimming of typed answers.
    EXPECT_FALSE(SetServicePassword(config, spmLanguage, QStringLiteral("   ")));
}

TEST_F(ServicePassword, FirstUseAsksTwiceStoresScrambledAndCloses)
{
    // An administrator is logged in; the own password is checked by the database
    // (see AdministratorConfirmsWithTheirOwnPassword), here by its stand-in.
    TUser admin;
    admin.Id = 5;
    admin.Level = 1;
    // A plain pointer to a local object, so it has to be cleared before the test returns.
    CurrentUser = &admin;
    // Made with new because an accepted prompt deletes itself; on the stack it would be destroyed
    // twice.
    auto *form = new TFormInputPass(nullptr, spmLanguage, &config, nullptr);
    // The prompt has no database here, so the check of the own password is replaced. It has to be
    // in place before the first OK.
    form->ConfirmAdministrator = [](const QString &Own) { return Own == QStringLiteral("own-admin-1"); };
    ASSERT_TRUE(form->SettingNewPassword());
    // The form is not shown yet, so isVisible() would be false in any case; isVisibleTo() tells
    // whether the field will appear with the form.
    EXPECT_TRUE(form->EdtRepeat->isVisibleTo(form));
    EXPECT_TRUE(form->EdtOwnPass->isVisibleTo(form));
    QPointer<TFormInputPass> guard(form);
    // Neither Rejected (0) nor Accepted (1), so -1 means that the prompt has not finished.
    int result = -1;
    QObject::connect(form, &QDialog::finished, [&](int r) { result = r; });
    form->show();

    form->EdtPass->setText(QStringLiteral("nowe-haslo"));
    form->EdtRepeat->setText(QStringLiteral("inne"));
    form->AkcOkExecute();
    EXPECT_EQ(result, -1) << "two different texts must not be stored";
    EXPECT_FALSE(IsServicePasswordSet(config, spmLanguage));

    form->EdtRepeat->setText(QStringLiteral("nowe-haslo"));
    // Without the administrator's own password, or with a wrong one, nothing is stored.
    form->AkcOkExecute();
    // The two new texts agree by now, so the empty own password is the only reason left to refuse.
    EXPECT_EQ(result, -1);
    form->EdtOwnPass->setText(QStringLiteral("wrong"));
    form->AkcOkExecute();
    EXPECT_EQ(result, -1);
    EXPECT_FALSE(IsServicePasswordSet(config, spmLanguage));
    form->EdtOwnPass->setText(QStringLiteral("own-admin-1"));
    // Return in the repeat field has to work like the OK button.
    QTest::keyClick(form->EdtRepeat, Qt::Key_Return);
    EXPECT_EQ(result, QDialog::Accepted);
    CurrentUser = nullptr;
    // The prompt is deleted through a posted event. No event loop runs here to deliver it, so it
    // is sent by hand before the guard is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(guard.isNull());

    // Stored scrambled in the file, never as typed.
    TConfig reread;
    // A second settings object over the same file shows that the password reached the disk and not
    // only the object in memory.
    reread.SetFileName(config.FileName());
    ASSERT_TRUE(reread.Load());
    const QString stored = reread.ReadString(QStringLiteral("Params"), QStringLiteral("ServicePassword"), QString());
    EXPECT_FALSE(stored.isEmpty());
    EXPECT_NE(stored, QStringLiteral("nowe-haslo"));
    // Two layers: the text is hashed first and the hash is then scrambled, so undoing the
    // scrambling still does not give the password.
    EXPECT_TRUE(TEncryptStr::DecryptText(stored).startsWith(QStringLiteral("pbkdf2-sha256$"))) << "a salted hash";
    EXPECT_TRUE(CheckServicePassword(reread, spmLanguage, QStringLiteral("nowe-haslo")));
    EXPECT_FALSE(IsServicePasswordSet(reread, spmSqlConsole)) << "each mode has its own password";
}

TEST_F(ServicePassword, ThreeWrongAnswersPauseThePrompt)
{
    Store(spmSqlConsole, QStringLiteral("konsola2"));
    qint64 now = 1000;
    // The clock reads a local variable by reference. The counter outlives this test, so it is
    // replaced at the end; otherwise a later call would read a variable that is gone.
    ServicePasswordAttempts(spmSqlConsole).Clock = [&] { return now; };

    auto *form = new TFormInputPass(nullptr, spmSqlConsole, &config, nullptr);
    int result = -1;
    QObject::connect(form, &QDialog::finished, [&](int r) { result = r; });
    form->show();
    for (int i = 0; i < 3; ++i) {
        form->EdtPass->setText(QStringLiteral("zle"));
        form->AkcOkExecute();
    }
    EXPECT_EQ(form->EdtPass->text(), QStringLiteral("zle")) << "the text stays as typed";
    // The third wrong answer starts the pause: the first two leave the count at 2, one below the
    // limit.
    EXPECT_FALSE(form->BtnOk->isEnabled());
    // While the pause lasts even the right password is refused.
    form->EdtPass->setText(QStringLiteral("konsola2"));
    // Called directly, since a disabled button would ignore a click. The handler itself must
    // refuse during the pause.
    form->AkcOkExecute();
    EXPECT_EQ(result, -1);
    // This prompt never finished, so it has not deleted itself.
    delete form;

    // A new prompt does not reset the count.
    auto *again = new TFormInputPass(nullptr, spmSqlConsole, &config, nullptr);
    QObject::connect(again, &QDialog::finished, [&](int r) { result = r; });
    EXPECT_FALSE(again->BtnOk->isEnabled());
    // Moves the test's clock one millisecond past the end of the pause, without any real waiting
    // for it.
    now += TPasswordAttempts::LockMs + 1;
    QTest::qWait(1100); // the prompt's own one-second timer notices the end of the pause
    EXPECT_TRUE(again->BtnOk->isEnabled());
    again->EdtPass->setText(QStringLiteral("konsola2"));
    again->AkcOkExecute();
    EXPECT_EQ(result, QDialog::Accepted);
    ServicePasswordAttempts(spmSqlConsole) = TPasswordAttempts();
}

// The counter alone, on a clock moved by hand: 2 failures, a right answer back to 0, then 3
// failures and the pause.
TEST(PasswordAttempts, CountsARoundOfThreeThenStartsAgain)
{
    TPasswordAttempts a;
    qint64 now = 0;
    a.Clock = [&] { return now; };
    a.Failed();
    a.Failed();
    EXPECT_FALSE(a.IsLocked());
    a.Succeeded();
    a.Failed();
    a.Failed();
    EXPECT_FALSE(a.IsLocked()) << "a right answer ends the round";
    a.Failed();
    EXPECT_TRUE(a.IsLocked());
    // The clock has not moved since the third failure, so the whole pause is still ahead.
    EXPECT_EQ(a.RemainingMs(), TPasswordAttempts::LockMs);
    // Exactly the length of the pause: at that very moment the lock is already over.
    now += TPasswordAttempts::LockMs;
    EXPECT_FALSE(a.IsLocked());
    a.Failed();
    EXPECT_FALSE(a.IsLocked()) << "after the pause the count starts again";
    // Counting goes on from 0 after a pause, so this failure is the first of a new round and not
    // the fourth of the old one.
    EXPECT_EQ(a.Failures(), 1);
}

// Works on a real station database. The members are declared in the order they depend on each
// other: the database outlives the connection to it, and the tables outlive the module that holds
// their address.
class LegalizationPassword : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The connection is opened before the common module is created, so that module never sees
        // a closed one at the start.
        module = std::make_unique<TModuleDataBase>();
        module->ConnectionVykDB->Params = db.params();
        module->ConnectionVykDB->Open();
        common = std::make_unique<TModuleCommonDB>(nullptr, &tables);
    }
    void TearDown() override
    {
        // Taken down in the reverse order of SetUp, so the connection's owner goes last.
        common.reset();
        module.reset();
    }
    // Reads the row directly through SQL, so the tests see what is really stored and not what the
    // password functions report.
    QString Stored() { return db.scalar(QStringLiteral("select WARTOSC from VYK_SEKRETY where KLUCZ = 'LEGALIZACJE_HASLO'")); }
    vyktest::TempDatabase db;
    std::unique_ptr<TModuleDataBase> module;
    NoTables tables;
    std::unique_ptr<TModuleCommonDB> common;
};

TEST_F(LegalizationPassword, AbsentOrNotInForceOpensNothing)
{
    EXPECT_FALSE(CheckLegalizationPassword(common.get(), QString()));
    // The last argument says whether the password is in force. With false it is stored but opens
    // nothing, not even for the right text.
    ASSERT_TRUE(SetLegalizationPassword(common.get(), QStringLiteral("tajne"), false));
    EXPECT_FALSE(CheckLegalizationPassword(common.get(), QStringLiteral("tajne")));
    // Without a common module there is nothing to ask, and the answer is no.
    EXPECT_FALSE(CheckLegalizationPassword(nullptr, QStringLiteral("tajne")));
    // A null text changes only the in-force mark: the password stored above is kept, and the next
    // check accepts it.
    ASSERT_TRUE(SetLegalizationPassword(common.get(), QString(), true));
    EXPECT_TRUE(CheckLegalizationPassword(common.get(), QStringLiteral("tajne")));
    // An empty text that is not null clears the password. The difference from the call with
    // QString() is isNull(), so a caller must not swap one for the other.
    ASSERT_TRUE(SetLegalizationPassword(common.get(), QStringLiteral(""), true));
    EXPECT_FALSE(CheckLegalizationPassword(common.get(), QStringLiteral("tajne")));
}

// The database keeps the password's salted digest and compares it itself; the shared
// settings no longer take the key, and no plain value is ever accepted.
TEST_F(LegalizationPassword, TheDatabaseKeepsASaltedDigestAndCompares)
{
    // The text ends in a letter outside ASCII, so the check also fails if the database and the
    // program encode it differently.
    ASSERT_TRUE(SetLegalizationPassword(common.get(), QStringLiteral("tajne-ż"), true));
    const QString digest = Stored();
    EXPECT_TRUE(IsDigest(digest)) << digest.toStdString();
    // Looks for the ASCII part only, which would show up in a plain copy whatever the encoding.
    EXPECT_FALSE(digest.contains(QStringLiteral("tajne")));
    EXPECT_FALSE(CheckLegalizationPassword(common.get(), QStringLiteral("tajne-ż "))) << "not trimmed";
    EXPECT_TRUE(CheckLegalizationPassword(common.get(), QStringLiteral("tajne-ż")));
    EXPECT_FALSE(CheckLegalizationPassword(common.get(), QStringLiteral("Tajne-ż")));
    EXPECT_FALSE(CheckLegalizationPassword(common.get(), digest)) << "the stored text itself is no password";
    // The digest an older station made of it answers as well.
    db.exec(QStringLiteral("update VYK_SEKRETY set WARTOSC = '%1' where KLUCZ = 'LEGALIZACJE_HASLO'")
                .arg(OldStationDigest(QStringLiteral("stare-ł"), "sól")));
    EXPECT_TRUE(CheckLegalizationPassword(common.get(), QStringLiteral("stare-ł")));
    // A plain value is never one, wherever it is written.
    db.exec(QStringLiteral("update VYK_SEKRETY set WARTOSC = 'jawne' where KLUCZ = 'LEGALIZACJE_HASLO'"));
    // The typed text and the stored text are equal here. It is still refused, because the value
    // does not have the form of a digest.
    EXPECT_FALSE(CheckLegalizationPassword(common.get(), QStringLiteral("jawne")));
    // Tries the way through the shared settings. No row may appear in KONFIGURACJA, and the check
    // afterwards must not find the text anywhere else.
    common->WriteDatabaseSetting(QStringLiteral("LEGALIZACJE_HASLO"), QStringLiteral("jawne"), QString(), 0, 0, true);
    EXPECT_EQ(db.scalar(QStringLiteral("select count(*) from KONFIGURACJA where KLUCZ = 'LEGALIZACJE_HASLO'")),
              QStringLiteral("0"));
    EXPECT_FALSE(CheckLegalizationPassword(common.get(), QStringLiteral("jawne")));
}

TEST_F(LegalizationPassword, DigestsAreSalted)
{
    ASSERT_TRUE(SetLegalizationPassword(common.get(), QStringLiteral("tajne"), true));
    const QString a = Stored();
    ASSERT_TRUE(SetLegalizationPassword(common.get(), QStringLiteral("tajne"), true));
    const QString b = Stored();
    // The same password stored twice gives two different values, so equal passwords cannot be
    // spotted by comparing rows.
    EXPECT_NE(a, b);
    ASSERT_TRUE(IsDigest(a)) << a.toStdString();
    // The database's digest is the one older stations made: the same salt, the same text.
    const QByteArray salt = QByteArray::fromHex(a.section(QLatin1Char('$'), 1, 1).toLatin1());
    // Section 1 between the dollar signs is the salt. Hashing with it again must give the same
    // text character by character, down to the case of the hex digits.
    EXPECT_EQ(a, OldStationDigest(QStringLiteral("tajne"), salt));
    // Checks the helper itself: if IsDigest accepted everything, the assertions that use it would
    // prove nothing.
    EXPECT_FALSE(IsDigest(QStringLiteral("sha256$")));
    EXPECT_FALSE(IsDigest(QStringLiteral("tajne")));
}

// In this mode the password lives in the database. The settings object is empty, yet the prompt
// asks for an answer and does not offer to set a new password.
TEST_F(LegalizationPassword, ThePromptOfModeTwoShowsNoSetUp)
{
    ASSERT_TRUE(SetLegalizationPassword(common.get(), QStringLiteral("leg"), true));
    TConfig config;
    auto *form = new TFormInputPass(nullptr, spmLegalization, &config, common.get());
    EXPECT_FALSE(form->SettingNewPassword());
    int result = -1;
    QObject::connect(form, &QDialog::finished, [&](int r) { result = r; });
    form->show();
    form->EdtPass->setText(QStringLiteral("leg"));
    QTest::keyClick(form->EdtPass, Qt::Key_Return);
    EXPECT_EQ(result, QDialog::Accepted);
}

// A database that cannot be asked is told as such: no wrong answer is counted.
TEST_F(LegalizationPassword, ADatabaseThatCannotBeAskedIsToldAndNotCounted)
{
    ASSERT_TRUE(SetLegalizationPassword(common.get(), QStringLiteral("leg"), true));
    // The password is set and the right one is asked below, so the closed connection is the only
    // possible cause of the refusals.
    module->ConnectionVykDB->Close();
    QString error;
    // The result is false for a wrong password too; only the filled error text tells the two
    // apart, and the prompt relies on that difference.
    EXPECT_FALSE(CheckLegalizationPassword(common.get(), QStringLiteral("leg"), &error));
    EXPECT_FALSE(error.isEmpty());
    QString setError;
    EXPECT_FALSE(SetLegalizationPassword(common.get(), QStringLiteral("inne"), true, &setError));
    EXPECT_FALSE(setError.isEmpty());

    // Compared with its value before the prompt and not with 0, because this fixture does not
    // reset the counters.
    const int failures = ServicePasswordAttempts(spmLegalization).Failures();
    TConfig config;
    auto *form = new TFormInputPass(nullptr, spmLegalization, &config, common.get());
    int result = -1;
    QObject::connect(form, &QDialog::finished, [&](int r) { result = r; });
    form->show();
    form->EdtPass->setText(QStringLiteral("leg"));
    QTest::keyClick(form->EdtPass, Qt::Key_Return);
    EXPECT_EQ(result, -1);
    // Only the first 20 characters are looked for, so the label may add words around the message
    // or cut its end.
    EXPECT_TRUE(form->LblState->text().contains(error.left(20))) << form->LblState->text().toStdString();
    EXPECT_NE(form->LblState->text(), QStringLiteral("Wrong password."));
    EXPECT_EQ(ServicePasswordAttempts(spmLegalization).Failures(), failures);
    delete form;
}

// A service password an older station kept as scrambled text still opens, and is
// kept as a salted hash from then on.
TEST_F(ServicePassword, ATextPasswordIsAcceptedOnceAndThenKeptAsAHash)
{
    Store(spmSqlConsole, QStringLiteral("konsola-stara"));
    // A wrong answer must leave the stored text as it was, as the next check shows; only a right
    // one may replace it, since only then is the password known to be correct.
    EXPECT_FALSE(CheckServicePassword(config, spmSqlConsole, QStringLiteral("konsola")));
    EXPECT_TRUE(TEncryptStr::DecryptText(config.ReadString(QStringLiteral("Params"), ServicePasswordKey(spmSqlConsole),
                                                           QString())) == QStringLiteral("konsola-stara"));
    EXPECT_TRUE(CheckServicePassword(config, spmSqlConsole, QStringLiteral("konsola-stara")));
    TConfig reread;
    reread.SetFileName(config.FileName());
    // Nothing here saves the settings, so finding the hash in the file shows that the check itself
    // wrote it.
    ASSERT_TRUE(reread.Load());
    const QString kept = TEncryptStr::DecryptText(
        reread.ReadString(QStringLiteral("Params"), ServicePasswordKey(spmSqlConsole), QString()));
    EXPECT_TRUE(IsSaltedPasswordHash(kept)) << kept.toStdString();
    EXPECT_TRUE(CheckServicePassword(reread, spmSqlConsole, QStringLiteral("konsola-stara")));
    // The hash must not open the prompt when it is typed in, or reading the settings file would be
    // enough to get past it.
    EXPECT_FALSE(CheckServicePassword(reread, spmSqlConsole, kept)) << "the stored text itself is no password";
}

// The pause after three wrong answers is kept in the settings file: a program
// started again (a fresh counter) over the same file is still paused.
TEST_F(ServicePassword, ThePauseOutlastsARestart)
{
    Store(spmSqlConsole, QStringLiteral("konsola-2x"));
    // The restarted program below reads this file, so the password has to be in it.
    ASSERT_TRUE(config.Save());
    {
        auto *form = new TFormInputPass(nullptr, spmSqlConsole, &config, nullptr);
        for (int i = 0; i < 3; ++i) {
            form->EdtPass->setText(QStringLiteral("zle"));
            form->AkcOkExecute();
        }
        EXPECT_FALSE(form->BtnOk->isEnabled());
        delete form;
    }
    // A new counter knows of no failures, just as after a start. Any pause seen from here on can
    // only come from the settings file.
    ServicePasswordAttempts(spmSqlConsole) = TPasswordAttempts(); // the program ends
    TConfig restarted;
    restarted.SetFileName(config.FileName());
    ASSERT_TRUE(restarted.Load());
    int result = -1;
    auto *form = new TFormInputPass(nullptr, spmSqlConsole, &restarted, nullptr);
    QObject::connect(form, &QDialog::finished, [&](int r) { result = r; });
    // The pause is already in force when the prompt is created, before any answer has been given.
    EXPECT_FALSE(form->BtnOk->isEnabled());
    form->EdtPass->setText(QStringLiteral("konsola-2x"));
    // The right password, refused only because of the pause.
    form->AkcOkExecute();
    EXPECT_EQ(result, -1);
    delete form;
    // The counter is shared by the tests of this process, so the pause taken over from the file is
    // dropped here.
    ServicePasswordAttempts(spmSqlConsole) = TPasswordAttempts();
}

// Only a logged-in administrator sets a service password, confirmed by their own
// password as the station database knows it.
TEST_F(LegalizationPassword, AdministratorConfirmsWithTheirOwnPassword)
{
    TModuleUser users;
    // The prompt's own check goes through the global ModuleUser, so a real one is put in its place
    // and the former pointer is restored at the end.
    TModuleUser *savedUsers = ModuleUser;
    ModuleUser = &users;
    ASSERT_GT(users.AddUser(0, QStringLiteral("Ola"), QStringLiteral("Operator"), QStringLiteral("operator-pw1"),
                            QStringLiteral("ola"), QString(), 0), 0);
    // In a new station database the user with id 2 is the one who logs in as "admin"; the password
    // is set so that the cases below can use it.
    ASSERT_TRUE(users.ChangePassword(2, QStringLiteral("admin-pw-12")));
    QTemporaryDir dir;
    TConfig config;
    config.SetFileName(dir.filePath(QStringLiteral("conf.ini")));
    // The accepted case has to come last: once a service password is stored the prompt no longer
    // offers the set-up, and the assertion on SettingNewPassword would fail.
    const struct
    {
        const char *Login, *Password, *Own;
        bool Stored;
    } cases[] = {
        {"ola", "operator-pw1", "operator-pw1", false}, // an operator
        {"admin", "admin-pw-12", "wrong-pw-99", false},  // not the own password
        {"admin", "admin-pw-12", "admin-pw-12", true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Login);
        // Each case starts a fresh round, so a refusal in one cannot bring on the pause in the
        // next.
        ServicePasswordAttempts(spmSqlConsole) = TPasswordAttempts();
        TUser user;
        ASSERT_TRUE(user.Login(QString::fromLatin1(c.Login), QString::fromLatin1(c.Password)));
        CurrentUser = &user;
        auto *form = new TFormInputPass(nullptr, spmSqlConsole, &config, nullptr);
        // True for the operator as well: the set-up fields depend on no password being stored, and
        // the user's rights are judged on OK.
        ASSERT_TRUE(form->SettingNewPassword());
        form->EdtPass->setText(QStringLiteral("service-sql-1"));
        form->EdtRepeat->setText(QStringLiteral("service-sql-1"));
        form->EdtOwnPass->setText(QString::fromLatin1(c.Own));
        int result = -1;
        QObject::connect(form, &QDialog::finished, [&](int r) { result = r; });
        form->AkcOkExecute();
        EXPECT_EQ(result == QDialog::Accepted, c.Stored);
        EXPECT_EQ(IsServicePasswordSet(config, spmSqlConsole), c.Stored);
        // A refused prompt is still alive and is deleted here. An accepted one deletes itself, and
        // a second delete would free it twice.
        if (result != QDialog::Accepted)
            delete form;
        // The user object lives for one pass of the loop, so the global pointer must not keep its
        // address.
        CurrentUser = nullptr;
    }
    ServicePasswordAttempts(spmSqlConsole) = TPasswordAttempts();
    ModuleUser = savedUsers;
}

} // namespace
