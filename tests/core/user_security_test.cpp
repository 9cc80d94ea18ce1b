// Who may log in as whom and who may change users, against a real station database:
// salted hashes and the upgrade of legacy digests, no stored hash ever returned, a
// login that always names its user, the database's own lock after failed logins,
// and the procedures that refuse an operator, or a second client that never logged
// in, what only an administrator may do.
#include <gtest/gtest.h>

#include <QCryptographicHash>

#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

#include "core/vykDbUtils.h"
#include "core/vykPasswordHash.h"
#include "core/vykmd5.h"
#include "core/widgets/frmUser.h"
#include "message_catcher.h"
#include "users_fixture.h"
#include "support/StoredPassword.h"

TEST(PasswordHash, SaltedSlowAndVerifiable)
{
    const QString a = MakePasswordHash(QStringLiteral("zażółć-gęślą"));
    const QString b = MakePasswordHash(QStringLiteral("zażółć-gęślą"));
    EXPECT_NE(a, b); // a fresh salt each time
    EXPECT_TRUE(a.startsWith(QStringLiteral("pbkdf2-sha256$%1$").arg(PasswordHashIterations))) << a.toStdString();
    EXPECT_LE(a.size(), 160);
    EXPECT_TRUE(IsSaltedPasswordHash(a));
    EXPECT_TRUE(VerifyPasswordHash(QStringLiteral("zażółć-gęślą"), a));
    EXPECT_TRUE(VerifyPasswordHash(QStringLiteral("zażółć-gęślą"), b));
    EXPECT_FALSE(VerifyPasswordHash(QStringLiteral("zażółć-gęśla"), a));
    // RFC 6070-style check of the derivation itself (PBKDF2-HMAC-SHA256, "password", "salt", 1).
    EXPECT_EQ(PasswordHashWithSalt(QStringLiteral("password"), QStringLiteral("73616c74"), 1),
              QStringLiteral("pbkdf2-sha256$1$73616c74$120fb6cffcf8b32c43e7225256c4f837a86548c92ccc35480805987cb70be17b"));
    // Legacy digests still verify; malformed texts never do.
    EXPECT_TRUE(VerifyPasswordHash(QStringLiteral("stare"), MD5Hex(QStringLiteral("stare"))));
    EXPECT_FALSE(IsSaltedPasswordHash(MD5Hex(QStringLiteral("stare"))));
    for (const char *bad : {"", "pbkdf2-sha256$", "pbkdf2-sha256$0$00$00", "pbkdf2-sha256$x$00$00",
                            "pbkdf2-sha256$10$zz$00", "pbkdf2-sha256$10$00"})
        EXPECT_FALSE(VerifyPasswordHash(QStringLiteral("x"), QString::fromLatin1(bad))) << bad;
}

namespace {

QString U(const char *s) { return QString::fromUtf8(s); }

class UserSecurity : public StationDbTest
{
protected:
    void SetUp() override
    {
        StationDbTest::SetUp();
        ModuleUser = users.get();
        ModuleLogs = logs.get();
        exec(QStringLiteral("DELETE FROM UZYTKOWNICY WHERE ID > 2"));
        exec(QStringLiteral("UPDATE UZYTKOWNICY SET HASLO = NULL, NIEUDANE_LOGOWANIA = 0, BLOKADA_DO = NULL"));
        exec(QStringLiteral("DELETE FROM VYK_SEKRETY WHERE KLUCZ = 'STANOWISKO_USTAWIONE'"));
        users->Logout();
    }
    void TearDown() override
    {
        users->Logout();
        ModuleUser = nullptr;
        ModuleLogs = nullptr;
        StationDbTest::TearDown();
    }
    QString stored(int id) { return scalar(QStringLiteral("select HASLO from UZYTKOWNICY where ID = %1").arg(id)); }
    // A station whose administrator has a password, and an operator; nobody logged in.
    int station()
    {
        const int op = users->AddUser(0, U("Olek"), U("Operator"), U("operator-1"), U("olek"), QString(), 0);
        EXPECT_GT(op, 2);
        EXPECT_TRUE(users->ChangePassword(2, U("administrator-1")));
        users->Logout();
        return op;
    }
    // The outputs of PR_LOGIN called straight, as any client could.
    int rawLogin(const QString &login, const QString &pass)
    {
        TDbStoredProc p;
        int id = -1;
        try {
            if (!users->TransLogin->Active())
                users->TransLogin->StartTransaction();
            PrepareStoredProc(&p, users->TransLogin, QStringLiteral("PR_LOGIN"));
            p.ParamByName(QStringLiteral("LOGIN")).SetAsString(login);
            p.ParamByName(QStringLiteral("PASS")).SetAsString(pass);
            p.ExecProc();
            id = p.ParamByName(QStringLiteral("ID")).AsInteger();
            users->TransLogin->Commit();
        } catch (const std::exception &) {
            users->TransLogin->Rollback();
        }
        return id;
    }
};

} // namespace

TEST_F(UserSecurity, NoProcedureReturnsAStoredPassword)
{
    station();
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from RDB$PROCEDURE_PARAMETERS "
                                    "where RDB$PARAMETER_TYPE = 1 and trim(RDB$PARAMETER_NAME) = 'HASLO'")),
              U("0"));
    // The password-exists oracle is gone.
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from RDB$PROCEDURES "
                                    "where trim(RDB$PROCEDURE_NAME) = 'PR_SPRAWDZ__ISTNIENIE_HASLA'")),
              U("0"));
    // The user list carries no hash either.
    for (const TListRow &row : users->UserRows(0))
        for (const QString &t : row.Texts)
            EXPECT_FALSE(t.contains(QStringLiteral("pbkdf2")));
}

TEST_F(UserSecurity, ALegacyDigestLogsInOnceAndIsStoredAnewAsASaltedHash)
{
    const int op = station();
    exec(QStringLiteral("UPDATE UZYTKOWNICY SET HASLO = '%1' WHERE ID = %2")
             .arg(vyktest::StoredFormOf(MD5Hex(U("stare-haslo"))))
             .arg(op));
    TUser u;
    EXPECT_FALSE(u.Login(U("olek"), U("operator-1")));
    ASSERT_TRUE(u.Login(U("olek"), U("stare-haslo")));
    EXPECT_EQ(u.Id, op);
    EXPECT_TRUE(stored(op).startsWith(U("pbkdf2-sha256-db$"))) << stored(op).toStdString();
    EXPECT_TRUE(vyktest::StoredPasswordIs(U("stare-haslo"), stored(op)));
    TUser again;
    EXPECT_TRUE(again.Login(U("olek"), U("stare-haslo")));
    // Sending the old digest itself no longer opens the account.
    EXPECT_EQ(rawLogin(U("olek"), MD5Hex(U("stare-haslo"))), 0);
}

TEST_F(UserSecurity, APasswordAloneNeverChoosesTheUser)
{
    const int op = station();
    // The administrator's legacy digest sent with an empty name, the way the old
    // login window sent it: nobody is logged in.
    exec(QStringLiteral("UPDATE UZYTKOWNICY SET HASLO = '%1' WHERE ID = 2")
             .arg(vyktest::StoredFormOf(MD5Hex(U("administrator-1")))));
    EXPECT_EQ(rawLogin(QString(), MD5Hex(U("administrator-1"))), 0);
    EXPECT_EQ(rawLogin(U("  "), MD5Hex(U("administrator-1"))), 0);
    TUser u;
    EXPECT_FALSE(u.Login(QString(), U("administrator-1")));
    EXPECT_EQ(users->SessionUserId(), 0);
    // Two users with one password each log in as themselves only.
    ASSERT_TRUE(u.Login(U("admin"), U("administrator-1")));
    ASSERT_TRUE(users->ChangePassword(op, U("administrator-1")));
    TUser o;
    ASSERT_TRUE(o.Login(U("olek"), U("administrator-1")));
    EXPECT_EQ(o.Id, op);
    EXPECT_EQ(o.Level, 2);
    EXPECT_EQ(users->SessionUserId(), op);
}

TEST_F(UserSecurity, FailedLoginsAreCountedAndLockTheUserWhateverClientTries)
{
    station();
    TUser u;
    TUser::TLoginResult r = TUser::LoginOk;
    for (int i = 0; i < 4; ++i) {
        EXPECT_FALSE(u.Login(U("admin"), U("guess-%1").arg(i), &r));
        EXPECT_EQ(r, TUser::LoginRefused);
    }
    EXPECT_EQ(scalar(QStringLiteral("select NIEUDANE_LOGOWANIA from UZYTKOWNICY where ID = 2")), U("4"));
    EXPECT_FALSE(u.Login(U("admin"), U("guess-4"), &r));
    EXPECT_EQ(r, TUser::LoginLocked);
    // Locked: the right password waits as well, and so does a raw call.
    EXPECT_FALSE(u.Login(U("admin"), U("administrator-1"), &r));
    EXPECT_EQ(r, TUser::LoginLocked);
    EXPECT_EQ(rawLogin(U("admin"), stored(2)), 0);
    EXPECT_EQ(u.Level, 3);
    exec(QStringLiteral("UPDATE UZYTKOWNICY SET BLOKADA_DO = DATEADD(-1 SECOND TO CURRENT_TIMESTAMP) WHERE ID = 2"));
    EXPECT_TRUE(u.Login(U("admin"), U("administrator-1"), &r));
    EXPECT_EQ(r, TUser::LoginOk);
    EXPECT_EQ(scalar(QStringLiteral("select NIEUDANE_LOGOWANIA from UZYTKOWNICY where ID = 2")), U("0"));
}

TEST_F(UserSecurity, AnOperatorCannotChangeOtherUsersOrRights)
{
    const int op = station();
    const int other = [&] {
        TUser a;
        EXPECT_TRUE(a.Login(U("admin"), U("administrator-1")));
        const int id = users->AddUser(0, U("Inny"), U("Operator"), U("innyinny-1"), U("inny"), QString(), 0);
        users->Logout();
        return id;
    }();
    ASSERT_GT(other, 0);
    const QString adminHash = stored(2);
    TUser u;
    ASSERT_TRUE(u.Login(U("olek"), U("operator-1")));
    const int before = scalar(QStringLiteral("select count(*) from UZYTKOWNICY")).toInt();
    EXPECT_EQ(users->AddUser(0, U("Nowy"), U("Admin"), U("nowyadmin-1"), U("nowy"), QString(), 1), 0);
    EXPECT_EQ(users->AddUser(op, U("Olek"), U("Operator"), QString(), U("olek"), QString(), 1), 0); // self-promotion
    EXPECT_FALSE(users->ChangePassword(2, U("przejete-1")));
    EXPECT_FALSE(users->ChangePassword(other, U("przejete-1")));
    EXPECT_FALSE(users->DeleteUser(2, U("Olek")));
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from UZYTKOWNICY")).toInt(), before);
    EXPECT_EQ(scalar(QStringLiteral("select STATUS from UZYTKOWNICY where ID = %1").arg(op)), U("O"));
    EXPECT_EQ(scalar(QStringLiteral("select USUNIETY from UZYTKOWNICY where ID = 2")), U("0"));
    EXPECT_EQ(stored(2), adminHash);
    // Granting oneself a right is refused by the database too.
    EXPECT_ANY_THROW(module->ConnectionVykDB->ExecuteDirect(
        QStringLiteral("EXECUTE PROCEDURE PR_UPRAWNIENIA_DODAJ(0, 1, 1, 1, %1, %1)").arg(op)));
    // The own password may change, with the old one.
    EXPECT_FALSE(users->ChangePassword(op, U("operator-2")));
    EXPECT_TRUE(users->ChangePassword(op, U("operator-2"), U("operator-1")));
    TUser again;
    EXPECT_TRUE(again.Login(U("olek"), U("operator-2")));

    // The password window tells the operator and logs the refusal.
    exec(QStringLiteral("DELETE FROM LOGS"));
    QPointer<TFormUser> w = TFormUser::CreateForPasswordChange(nullptr, other);
    w->Users = users.get();
    w->EdtPass->setText(U("przejete-1"));
    w->EdtConfirmPass->setText(U("przejete-1"));
    {
        TMessageCatcher catcher;
        w->AkcChangePassOkExecute();
        ASSERT_EQ(catcher.Texts.size(), 1);
        EXPECT_EQ(catcher.Texts[0], PasswordNotChangedText());
    }
    ASSERT_TRUE(w);
    EXPECT_NE(w->result(), QDialog::Accepted);
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from LOGS")), U("1"));
    delete w.data();

    // An administrator may.
    TUser a;
    ASSERT_TRUE(a.Login(U("admin"), U("administrator-1")));
    EXPECT_TRUE(users->ChangePassword(other, U("nadane-przez-admina")));
    EXPECT_GT(users->AddUser(0, U("Nowy"), U("Admin"), U("nowyadmin-1"), U("nowy"), QString(), 1), 0);
    EXPECT_TRUE(users->DeleteUser(other, U("Administrator")));
}

// A second client on the same database, which never logged in, is refused every
// change of users, passwords and rights once the station has an administrator.
TEST_F(UserSecurity, ASecondClientWithoutALoginIsRefused)
{
    const int op = station();
    const QString adminHash = stored(2);
    const QString statements[] = {
        QStringLiteral("EXECUTE PROCEDURE PR_CHANGE_USER_PASSWORD(2, 'pbkdf2-sha256$1$00$00')"),
        QStringLiteral("EXECUTE PROCEDURE PR_CHANGE_USER_PASSWORD(1, 'pbkdf2-sha256$1$00$00')"),
        QStringLiteral("EXECUTE PROCEDURE PR_USUN_UZYTKOWNIKA(2, 'x')"),
        QStringLiteral("EXECUTE PROCEDURE PR_DODAJ_UZYTKOWNIKA('X', 'Y', 'A', 'pbkdf2-sha256$1$00$00', 0, 'x', NULL)"),
        QStringLiteral("EXECUTE PROCEDURE PR_DODAJ_UZYTKOWNIKA('X', 'Y', 'A', NULL, %1, 'olek', NULL)").arg(op),
        QStringLiteral("EXECUTE PROCEDURE PR_UPRAWNIENIA_DODAJ(0, 1, 1, 1, %1, %1)").arg(op),
    };
    for (const QString &sql : statements)
        EXPECT_ANY_THROW(exec(sql)) << sql.toStdString();
    EXPECT_EQ(stored(2), adminHash);
    EXPECT_TRUE(stored(1).isEmpty());
    EXPECT_EQ(scalar(QStringLiteral("select STATUS from UZYTKOWNICY where ID = %1").arg(op)), U("O"));
    // Automatic login takes the user the settings name, whatever their status.
    TUser u;
    EXPECT_TRUE(u.LoginAutomatically(op));
    EXPECT_EQ(u.Level, 2);
    TUser a;
    EXPECT_TRUE(a.LoginAutomatically(2));
}

// The database's own digest, which the stored passwords and the legal-verification
// password rest on, is SHA-256 of the hex-given bytes followed by the text's UTF-8
// bytes, across block ends.
TEST_F(UserSecurity, TheDatabasesDigestIsSha256)
{
    struct
    {
        const char *Hex;
        const char *Text;
    } cases[] = {{"", ""},
                 {"", "abc"},
                 {"", "abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq"},
                 {"", "pbkdf2-sha256$100000$00112233445566778899aabbccddeeff$0123456789abcdef0123456789abcdef"
                      "0123456789abcdef0123456789abcdef"},
                 {"00ff10", "zażółć gęślą jaźń"},
                 {"DEADBEEF", ""}};
    for (const auto &c : cases) {
        const QByteArray bytes = QByteArray::fromHex(c.Hex) + QByteArray(c.Text);
        EXPECT_EQ(scalar(QStringLiteral("select FN_VYK_SHA256('%1', '%2') from RDB$DATABASE")
                             .arg(QString::fromLatin1(c.Hex), QString::fromUtf8(c.Text))),
                  QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex()))
            << c.Hex << " " << c.Text;
    }
}

// A user changes their own password only with the old one; an administrator any.
// The station's first administrator password ends the set-up state for good.
TEST_F(UserSecurity, AnOwnPasswordChangeNeedsTheOldPassword)
{
    const int op = station();
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from VYK_SEKRETY where KLUCZ = 'STANOWISKO_USTAWIONE'")), U("1"));
    TUser u;
    ASSERT_TRUE(u.Login(U("olek"), U("operator-1")));
    const QString before = stored(op);
    EXPECT_FALSE(users->ChangePassword(op, U("operator-2")));
    EXPECT_FALSE(users->ChangePassword(op, U("operator-2"), U("operator-x")));
    EXPECT_EQ(stored(op), before);
    EXPECT_EQ(scalar(QStringLiteral("select NIEUDANE_LOGOWANIA from UZYTKOWNICY where ID = %1").arg(op)), U("1"));
    EXPECT_TRUE(users->ChangePassword(op, U("operator-2"), U("operator-1")));
    EXPECT_TRUE(vyktest::StoredPasswordIs(U("operator-2"), stored(op)));
    TUser admin;
    ASSERT_TRUE(admin.Login(U("admin"), U("administrator-1")));
    EXPECT_TRUE(users->ChangePassword(op, U("operator-3")));
    EXPECT_TRUE(vyktest::StoredPasswordIs(U("operator-3"), stored(op)));
    // The built-in administrator deleted keeps its password, and without a login
    // nothing is the set-up's again.
    EXPECT_TRUE(users->DeleteUser(2, U("ADMINISTRATOR")));
    users->Logout();
    EXPECT_FALSE(stored(2).isEmpty());
    EXPECT_EQ(scalar(QStringLiteral("select FN_VYK_SET_UP() from RDB$DATABASE")), U("0"));
    EXPECT_FALSE(users->ChangePassword(op, U("operator-4")));
    exec(QStringLiteral("UPDATE UZYTKOWNICY SET USUNIETY = 0 WHERE ID = 2"));
}

// Deleting stored documents is checked where the data is: a client that never
// logged in deletes no weighing or cash slip, an operator without the right deletes
// no weighing through the list's procedure, an administrator may.
TEST_F(UserSecurity, DocumentsAreDeletedOnlyWithTheRight)
{
    exec(QStringLiteral("INSERT INTO WAZENIA (ID) VALUES (990001)"));
    exec(QStringLiteral("INSERT INTO KP_DANE (ID) VALUES (990001)"));
    station();
    const QString refused[] = {
        QStringLiteral("UPDATE WAZENIA SET USUNIETY = 1 WHERE ID = 990001"),
        QStringLiteral("DELETE FROM WAZENIA WHERE ID = 990001"),
        QStringLiteral("UPDATE KP_DANE SET USUNIETY = 1 WHERE ID = 990001"),
        QStringLiteral("DELETE FROM KP_DANE WHERE ID = 990001"),
        QStringLiteral("EXECUTE PROCEDURE PR_USUN_PIERWSZE_WAZENIE(990001, 0, '', '', 1)"),
    };
    for (const QString &sql : refused)
        EXPECT_ANY_THROW(exec(sql)) << sql.toStdString();
    EXPECT_EQ(scalar(QStringLiteral("select USUNIETY from WAZENIA where ID = 990001")), U("0"));
    EXPECT_EQ(scalar(QStringLiteral("select USUNIETY from KP_DANE where ID = 990001")), U("0"));

    // An operator without the weighing list's delete right.
    TUser op;
    ASSERT_TRUE(op.Login(U("olek"), U("operator-1")));
    EXPECT_ANY_THROW(module->ConnectionVykDB->ExecuteDirect(
        QStringLiteral("EXECUTE PROCEDURE PR_USUN_PIERWSZE_WAZENIE(990001, 0, '', '', 1)")));
    EXPECT_ANY_THROW(module->ConnectionVykDB->ExecuteDirect(QStringLiteral("UPDATE KP_DANE SET USUNIETY = 1 WHERE ID = 990001")));
    EXPECT_EQ(scalar(QStringLiteral("select USUNIETY from WAZENIA where ID = 990001")), U("0"));

    TUser admin;
    ASSERT_TRUE(admin.Login(U("admin"), U("administrator-1")));
    module->ConnectionVykDB->ExecuteDirect(QStringLiteral("EXECUTE PROCEDURE PR_USUN_PIERWSZE_WAZENIE(990001, 0, '', '', 1)"));
    module->ConnectionVykDB->ExecuteDirect(QStringLiteral("UPDATE KP_DANE SET USUNIETY = 1 WHERE ID = 990001"));
    EXPECT_EQ(scalar(QStringLiteral("select USUNIETY from WAZENIA where ID = 990001")), U("1"));
    EXPECT_EQ(scalar(QStringLiteral("select USUNIETY from KP_DANE where ID = 990001")), U("1"));
    users->Logout();
    exec(QStringLiteral("UPDATE UZYTKOWNICY SET HASLO = NULL WHERE ID = 2"));
    exec(QStringLiteral("DELETE FROM VYK_SEKRETY WHERE KLUCZ = 'STANOWISKO_USTAWIONE'"));
    exec(QStringLiteral("DELETE FROM WAZENIA WHERE ID = 990001"));
    exec(QStringLiteral("DELETE FROM KP_DANE WHERE ID = 990001"));
}

// Correcting stored documents is checked where the data is, as deleting them is: a
// client that never logged in corrects nothing, an operator needs the edit right of
// the kind of document and, for a weighing's masses and number, their own rights;
// an open first weighing is still filled in without the edit right; an
// administrator may do everything.
TEST_F(UserSecurity, DocumentsAreCorrectedOnlyWithTheRight)
{
    const QString rows[] = {
        QStringLiteral("INSERT INTO WAZENIA (ID, RODZ_WAZENIA, NR_WAZENIA, CIEZAR_WJAZD, CIEZAR_WYJAZD) "
                       "VALUES (990002, 2, 'K/1', 1000, 400)"),
        QStringLiteral("INSERT INTO WAZENIA (ID, RODZ_WAZENIA, CIEZAR_WJAZD) VALUES (990003, 1, 700)"),
        QStringLiteral("INSERT INTO FAKTURY (ID, USUNIETY) VALUES (990002, 0)"),
        QStringLiteral("INSERT INTO FAKTURY_POZYCJE (ID, ID_FAKTURA, USUNIETY) VALUES (990002, 990002, 0)"),
        QStringLiteral("INSERT INTO KP_DANE (ID) VALUES (990002)"),
        QStringLiteral("INSERT INTO KP_POZYCJE (ID, ID_KP) VALUES (990002, 990002)"),
        QStringLiteral("INSERT INTO KPO (ID) VALUES (990002)"),
        QStringLiteral("INSERT INTO KEO (ID) VALUES (990002)"),
    };
    for (const QString &sql : rows)
        exec(sql);
    // The shared fields of a weighing, all but the ID and the number left empty.
    const int commonInputs = scalar(QStringLiteral("select count(*) from RDB$PROCEDURE_PARAMETERS where "
                                                   "RDB$PROCEDURE_NAME = 'PR_UPDATE_WAZENIE_WSPOLNE' and "
                                                   "RDB$PARAMETER_TYPE = 0")).toInt();
    ASSERT_GT(commonInputs, 2);
    const auto common = [&](int id, const char *number) {
        QString sql = QStringLiteral("EXECUTE PROCEDURE PR_UPDATE_WAZENIE_WSPOLNE(%1, %2").arg(id).arg(QLatin1String(number));
        for (int i = 2; i < commonInputs; ++i)
            sql += QStringLiteral(", NULL");
        return sql + QLatin1Char(')');
    };
    const auto masses = [](int entry, int out) {
        return QStringLiteral("EXECUTE PROCEDURE PR_UPDATE_PODWOJNE_WAZENIE(990002, 0, %1, %2, 0, NULL, 0, NULL, "
                              "NULL, NULL, NULL, NULL)").arg(entry).arg(out);
    };
    // Each correction and the right an operator needs for it (0: a logged-in user).
    struct TCorrection
    {
        QString Sql;
        int Category, RightType;
    };
    const TCorrection corrections[] = {
        {QStringLiteral("UPDATE FAKTURY SET OPIS = 'zmiana' WHERE ID = 990002"), 21, 2},
        {QStringLiteral("UPDATE FAKTURY_POZYCJE SET PRODUKT_NAZWA = 'zmiana' WHERE ID = 990002"), 21, 2},
        {QStringLiteral("UPDATE KP_DANE SET SUMA = 5 WHERE ID = 990002"), 20, 2},
        {QStringLiteral("UPDATE KP_POZYCJE SET KWOTA = 5 WHERE ID = 990002"), 20, 2},
        {common(990002, "NULL"), 14, 2},
        {masses(1000, 400), 14, 2},
        {masses(1200, 400), 14, 11},
        {common(990002, "'K/2'"), 14, 12},
        {QStringLiteral("UPDATE KPO SET NR_KARTY = 'zmiana' WHERE ID = 990002"), 0, 0},
        {QStringLiteral("UPDATE KEO SET NR_KARTY = 'zmiana' WHERE ID = 990002"), 0, 0},
    };
    const int op = station();
    const auto asOperator = [&](const QString &sql) {
        module->ConnectionVykDB->ExecuteDirect(sql);
    };

    // A client without a login: every correction refused, nothing changed.
    for (const TCorrection &c : corrections)
        EXPECT_ANY_THROW(exec(c.Sql)) << c.Sql.toStdString();
    EXPECT_EQ(scalar(QStringLiteral("select CIEZAR_WJAZD || '/' || NR_WAZENIA from WAZENIA where ID = 990002")),
              U("1000.00/K/1"));
    EXPECT_TRUE(scalar(QStringLiteral("select OPIS from FAKTURY where ID = 990002")).isEmpty());

    // An operator without rights: only the waste cards, which need a login alone.
    {
        TUser u;
        ASSERT_TRUE(u.Login(U("olek"), U("operator-1")));
        for (const TCorrection &c : corrections) {
            if (c.Category == 0)
                EXPECT_NO_THROW(asOperator(c.Sql)) << c.Sql.toStdString();
            else
                EXPECT_ANY_THROW(asOperator(c.Sql)) << c.Sql.toStdString();
        }
        // The open first weighing is filled in as it is being weighed.
        EXPECT_NO_THROW(asOperator(common(990003, "NULL")));
        EXPECT_ANY_THROW(asOperator(QStringLiteral(
            "EXECUTE PROCEDURE PR_UPDATE_PIERWSZE_WAZENIE(990003, 700, 0, NULL, NULL, NULL)")));
    }

    // With the edit rights of invoices, slips and weighings, but not those of masses
    // and numbers.
    {
        TUser a;
        ASSERT_TRUE(a.Login(U("admin"), U("administrator-1")));
        const std::pair<int, int> grants[] = {{21, 2}, {20, 2}, {14, 2}};
        for (const auto &[category, type] : grants)
            module->ConnectionVykDB->ExecuteDirect(
                QStringLiteral("EXECUTE PROCEDURE PR_UPRAWNIENIA_DODAJ(0, %1, 1, %2, %3, 2)").arg(type).arg(category).arg(op));
        users->Logout();
        TUser u;
        ASSERT_TRUE(u.Login(U("olek"), U("operator-1")));
        for (const TCorrection &c : corrections) {
            if (c.RightType == 11 || c.RightType == 12)
                EXPECT_ANY_THROW(asOperator(c.Sql)) << c.Sql.toStdString();
            else
                EXPECT_NO_THROW(asOperator(c.Sql)) << c.Sql.toStdString();
        }
        EXPECT_NO_THROW(asOperator(QStringLiteral(
            "EXECUTE PROCEDURE PR_UPDATE_PIERWSZE_WAZENIE(990003, 700, 0, NULL, NULL, NULL)")));
        EXPECT_ANY_THROW(asOperator(QStringLiteral(
            "EXECUTE PROCEDURE PR_UPDATE_PIERWSZE_WAZENIE(990003, 750, 0, NULL, NULL, NULL)")));
        EXPECT_EQ(scalar(QStringLiteral("select CIEZAR_WJAZD || '/' || NR_WAZENIA from WAZENIA where ID = 990002")),
                  U("1000.00/K/1"));
        EXPECT_EQ(scalar(QStringLiteral("select OPIS from FAKTURY where ID = 990002")), U("zmiana"));
    }

    // An administrator corrects everything.
    {
        TUser a;
        ASSERT_TRUE(a.Login(U("admin"), U("administrator-1")));
        for (const TCorrection &c : corrections)
            EXPECT_NO_THROW(asOperator(c.Sql)) << c.Sql.toStdString();
        EXPECT_EQ(scalar(QStringLiteral("select CIEZAR_WJAZD || '/' || NR_WAZENIA from WAZENIA where ID = 990002")),
                  U("1200.00/K/2"));
    }
    users->Logout();
    exec(QStringLiteral("UPDATE UZYTKOWNICY SET HASLO = NULL WHERE ID = 2"));
    exec(QStringLiteral("DELETE FROM VYK_SEKRETY WHERE KLUCZ = 'STANOWISKO_USTAWIONE'"));
    exec(QStringLiteral("DELETE FROM UPRAWNIENIA WHERE ID_UZYTKOWNIK = %1").arg(op));
    for (const char *table : {"FAKTURY_POZYCJE", "FAKTURY", "KP_POZYCJE", "KP_DANE", "KPO", "KEO", "WAZENIA"})
        exec(QStringLiteral("DELETE FROM %1 WHERE ID IN (990002, 990003)").arg(QLatin1String(table)));
}
