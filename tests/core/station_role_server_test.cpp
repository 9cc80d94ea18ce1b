// A station that connects to a database server as a database user of its own, in the
// station role, against a private Firebird server: it reads and writes the data as
// a station does, but whoever holds its database password cannot name a logged-in
// user by setting the attachment's context, cannot write the users, rights or
// sessions tables, cannot change the schema or switch a check off, and cannot log an
// administrator in without their password. A login through the procedures that
// verify it works, on its own attachment only.
#include <gtest/gtest.h>

#include "core/support/FirebirdServer.h"
#include "core/vykDb.h"
#include "core/vykPasswordHash.h"
#include "support/StationTemplate.h"
#include "support/StoredPassword.h"
#include "support/DbStatements.h"

using vyktest::FirebirdServer;

namespace {

const QString kAdminPass = PasswordHashWithSalt(QStringLiteral("administrator-1"), QStringLiteral("73616c74"), 1000);
const QString kOperatorPass = PasswordHashWithSalt(QStringLiteral("operator-1"), QStringLiteral("6f70"), 1000);
const QString kSecondPass = PasswordHashWithSalt(QStringLiteral("operator-2"), QStringLiteral("6f71"), 1000);
constexpr int kOperator = 990;
constexpr int kSecond = 991;
const QString kStation = QStringLiteral("STACJA-1");

class StationRole : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        server = new FirebirdServer;
        if (!server->running())
            return;
        TDbConnection admin;
        admin.Params = params(QStringLiteral("SYSDBA"), server->adminPassword());
        vyktest::OpenStationCopy(admin, server->databasePath(QStringLiteral("station.fdb")));
        admin.ExecuteDirect(QStringLiteral("create or alter user VYKSTACJA password 'stacja-pw' using plugin Srp"));
        admin.ExecuteDirect(QStringLiteral("grant VYK_STACJA to user VYKSTACJA"));
        // A station with an operator and an administrator who has a password.
        admin.ExecuteDirect(QStringLiteral("insert into UZYTKOWNICY (ID, IMIE, NAZWISKO, STATUS, HASLO, LOGIN) "
                                           "values (%1, 'Olek', 'Operator', 'O', '%2', 'olek')")
                                .arg(kOperator)
                                .arg(vyktest::StoredFormOf(kOperatorPass)));
        admin.ExecuteDirect(QStringLiteral("insert into UZYTKOWNICY (ID, IMIE, NAZWISKO, STATUS, HASLO, LOGIN) "
                                           "values (%1, 'Ewa', 'Operator', 'O', '%2', 'ewa')")
                                .arg(kSecond)
                                .arg(vyktest::StoredFormOf(kSecondPass)));
        admin.ExecuteDirect(
            QStringLiteral("update UZYTKOWNICY set HASLO = '%1' where ID = 2").arg(vyktest::StoredFormOf(kAdminPass)));
        admin.ExecuteDirect(QStringLiteral("insert into VYK_SEKRETY (KLUCZ, WARTOSC, WLACZONY) "
                                           "values ('STANOWISKO_USTAWIONE', '1', 1)"));
        // An open first weighing the administrator removes.
        admin.ExecuteDirect(QStringLiteral("insert into WAZENIA (ID, RODZ_WAZENIA, USUNIETY) values (990101, 1, 0)"));
        // The automatic user an administrator chose for this station.
        admin.ExecuteDirect(QStringLiteral("insert into VYK_LOGOWANIE_AUTO (STANOWISKO, ID_UZYTKOWNIK) values ('%1', %2)")
                                .arg(kStation)
                                .arg(kOperator));
        admin.Close();
    }
    static void TearDownTestSuite()
    {
        delete server;
        server = nullptr;
    }
    void SetUp() override
    {
        if (!server->installed())
            GTEST_SKIP() << server->error().toStdString();
        ASSERT_TRUE(server->running()) << server->error().toStdString();
    }
    static QStringList params(const QString &user, const QString &pass, const QString &role = QString())
    {
        return server->connectionParams(QStringLiteral("station.fdb"), user, pass, role);
    }
    static void station(TDbConnection &c)
    {
        c.Params = params(QStringLiteral("VYKSTACJA"), QStringLiteral("stacja-pw"), QStringLiteral("VYK_STACJA"));
        c.Open();
    }
    static QString value(TDbConnection &c, const QString &sql) { return vyktest::DbValue(c, sql); }
    static bool refused(TDbConnection &c, const QString &sql) { return vyktest::DbRefused(c, sql); }
    static inline FirebirdServer *server = nullptr;
};

} // namespace

TEST_F(StationRole, TheStationWorksInItsRoleAndCannotForgeALogin)
{
    TDbConnection c;
    station(c);
    EXPECT_EQ(value(c, QStringLiteral("select trim(current_role) from rdb$database")), QStringLiteral("VYK_STACJA"));
    // A station's everyday work: reading, and writing through the procedures; it writes
    // no table itself and uses no generator.
    EXPECT_FALSE(value(c, QStringLiteral("select count(*) from WAZENIA")).isEmpty());
    EXPECT_FALSE(refused(c, QStringLiteral("execute procedure LOGS_INSERT(0, 0, 0, 1, 'rola', '', 0, '', '')")));
    EXPECT_TRUE(refused(c, QStringLiteral("insert into WAZENIA (ID, RODZ_WAZENIA) values (990102, 1)")));
    EXPECT_TRUE(refused(c, QStringLiteral("select gen_id(GEN_UZYTKOWNICY_ID, 0) from rdb$database")));
    EXPECT_EQ(value(c, QStringLiteral("select count(*) from V_UZYTKOWNICY where ID = 2")), QStringLiteral("1"));

    // The context set by hand names nobody.
    value(c, QStringLiteral("select rdb$set_context('USER_SESSION', 'VYK_USER_ID', '2') from rdb$database"));
    EXPECT_EQ(value(c, QStringLiteral("select FN_VYK_USER_ID() from rdb$database")), QStringLiteral("0"));
    const QString refusedStatements[] = {
        QStringLiteral("execute procedure PR_UPRAWNIENIA_DODAJ(0, 1, 1, 1, %1, %1)").arg(kOperator),
        QStringLiteral("execute procedure PR_DODAJ_UZYTKOWNIKA('X', 'Y', 'A', '%1', 0, 'x', NULL)").arg(kAdminPass),
        QStringLiteral("execute procedure PR_VYK_SESJA_USTAW(2)"),
        QStringLiteral("insert into VYK_SESJE (ATTACHMENT_ID, ID_UZYTKOWNIK) values (current_connection, 2)"),
        QStringLiteral("update UZYTKOWNICY set STATUS = 'A' where ID = %1").arg(kOperator),
        QStringLiteral("update UZYTKOWNICY set HASLO = '%1' where ID = 2").arg(kOperatorPass),
        QStringLiteral("insert into UPRAWNIENIA (ID, ID_UZYTKOWNIK, KATEGORIA, TYP_UPRAWNIENIA, DOSTEP) "
                       "values (990001, %1, 21, 2, 1)")
            .arg(kOperator),
        QStringLiteral("alter trigger TR_FAKTURY_ZMIANA_PRAWO inactive"),
        QStringLiteral("drop table KPO"),
        QStringLiteral("execute procedure PR_VYK_ROLA_STACJI"),
    };
    // An administrator is never logged in automatically under the role.
    c.ExecuteDirect(QStringLiteral("execute procedure PR_LOGIN_AUTO(2)"));
    for (const QString &sql : refusedStatements)
        EXPECT_TRUE(refused(c, sql)) << sql.toStdString();
    EXPECT_EQ(value(c, QStringLiteral("select FN_VYK_USER_ID() from rdb$database")), QStringLiteral("0"));

    // An operator by the automatic login, and the administrator by their password.
    c.ExecuteDirect(QStringLiteral("execute procedure PR_LOGIN_AUTO(%1, '%2')").arg(kOperator).arg(kStation));
    EXPECT_EQ(value(c, QStringLiteral("select FN_VYK_USER_ID() from rdb$database")), QString::number(kOperator));
    EXPECT_TRUE(refused(c, QStringLiteral("execute procedure PR_UPRAWNIENIA_DODAJ(0, 1, 1, 1, %1, %1)").arg(kOperator)));
    c.ExecuteDirect(QStringLiteral("execute procedure PR_LOGIN_USER(2, 'pbkdf2-sha256$1000$73616c74$00')"));
    EXPECT_EQ(value(c, QStringLiteral("select FN_VYK_USER_ID() from rdb$database")), QString::number(kOperator));
    c.ExecuteDirect(QStringLiteral("execute procedure PR_LOGIN_USER(2, '%1')").arg(kAdminPass));
    EXPECT_EQ(value(c, QStringLiteral("select FN_VYK_USER_ID() from rdb$database")), QStringLiteral("2"));
    EXPECT_FALSE(refused(c, QStringLiteral("execute procedure PR_UPRAWNIENIA_DODAJ(0, 2, 1, 21, %1, 2)").arg(kOperator)));
    EXPECT_FALSE(refused(c, QStringLiteral("execute procedure PR_USUN_PIERWSZE_WAZENIE(990101, 2, 'A', 'A', 1)")));

    // Another attachment of the same user inherits nothing, not even by the context.
    {
        TDbConnection other;
        station(other);
        value(other, QStringLiteral("select rdb$set_context('USER_SESSION', 'VYK_USER_ID', '2') from rdb$database"));
        EXPECT_EQ(value(other, QStringLiteral("select FN_VYK_USER_ID() from rdb$database")), QStringLiteral("0"));
        EXPECT_TRUE(refused(other, QStringLiteral("execute procedure PR_UPRAWNIENIA_DODAJ(0, 3, 1, 21, %1, 2)").arg(kOperator)));
    }
    c.ExecuteDirect(QStringLiteral("execute procedure PR_LOGOUT"));
    EXPECT_EQ(value(c, QStringLiteral("select FN_VYK_USER_ID() from rdb$database")), QStringLiteral("0"));
    c.Close();

    // The database's owner works as before.
    TDbConnection admin;
    admin.Params = params(QStringLiteral("SYSDBA"), server->adminPassword());
    admin.Open();
    EXPECT_EQ(value(admin, QStringLiteral("select count(*) from UPRAWNIENIA where ID_UZYTKOWNIK = %1 and DOSTEP = 1")
                               .arg(kOperator)),
              QStringLiteral("1"));
    EXPECT_EQ(value(admin, QStringLiteral("select STATUS || HASLO from UZYTKOWNICY where ID = %1").arg(kOperator)),
              QStringLiteral("O") + vyktest::StoredFormOf(kOperatorPass));
    EXPECT_EQ(value(admin, QStringLiteral("select count(*) from VYK_SESJE")), QStringLiteral("0"));
}

// What a client holding the station's database login can read and send: no stored
// password, no secret, and no stored value that a login accepts.
TEST_F(StationRole, TheRoleReadsNoStoredPasswordAndAStoredValueLogsNobodyIn)
{
    TDbConnection admin;
    admin.Params = params(QStringLiteral("SYSDBA"), server->adminPassword());
    admin.Open();
    const QString stored = value(admin, QStringLiteral("select HASLO from UZYTKOWNICY where ID = 2"));
    ASSERT_FALSE(stored.isEmpty());
    EXPECT_NE(stored, kAdminPass);
    TDbConnection c;
    station(c);
    for (const QString &sql : {QStringLiteral("select HASLO from UZYTKOWNICY"),
                               QStringLiteral("select first 1 * from UZYTKOWNICY"),
                               QStringLiteral("select HASLO from V_UZYTKOWNICY"),
                               QStringLiteral("select WARTOSC from VYK_SEKRETY")})
        EXPECT_TRUE(refused(c, sql)) << sql.toStdString();
    // The users' names, statuses and locks stay readable.
    EXPECT_EQ(value(c, QStringLiteral("select LOGIN || STATUS from V_UZYTKOWNICY where ID = %1").arg(kOperator)),
              QStringLiteral("olekO"));
    // Neither the stored text nor anything the procedures give is the credential.
    // (the stored text as it is, and its digest dressed as the text a client sends)
    for (const QString &sent : {stored, QStringLiteral("pbkdf2-sha256") + stored.mid(16)}) {
        c.ExecuteDirect(QStringLiteral("execute procedure PR_LOGIN_USER(2, '%1')").arg(sent));
        EXPECT_EQ(value(c, QStringLiteral("select FN_VYK_USER_ID() from rdb$database")), QStringLiteral("0"));
    }
    EXPECT_TRUE(refused(c, QStringLiteral("execute procedure PR_UPRAWNIENIA_DODAJ(0, 4, 1, 21, %1, 2)").arg(kOperator)));
    EXPECT_TRUE(refused(c, QStringLiteral("execute procedure PR_DODAJ_UZYTKOWNIKA('Olek', 'Operator', 'A', NULL, %1, "
                                          "'olek', NULL)")
                               .arg(kOperator)));
    // The typed password's text logs in.
    c.ExecuteDirect(QStringLiteral("execute procedure PR_LOGIN_USER(2, '%1')").arg(kAdminPass));
    EXPECT_EQ(value(c, QStringLiteral("select FN_VYK_USER_ID() from rdb$database")), QStringLiteral("2"));
    c.ExecuteDirect(QStringLiteral("execute procedure PR_LOGOUT"));
    // A failed login was counted, and the good one reset the count.
    EXPECT_EQ(value(admin, QStringLiteral("select NIEUDANE_LOGOWANIA from UZYTKOWNICY where ID = 2")), QStringLiteral("0"));
}

TEST_F(StationRole, OnlyTheChosenUserLogsInAutomaticallyAndAPasswordChangeNeedsTheOldOne)
{
    TDbConnection c;
    station(c);
    const QString who = QStringLiteral("select FN_VYK_USER_ID() from rdb$database");
    // Another operator, another station, or no station: nobody.
    for (const QString &sql : {QStringLiteral("execute procedure PR_LOGIN_AUTO(%1, '%2')").arg(kSecond).arg(kStation),
                               QStringLiteral("execute procedure PR_LOGIN_AUTO(%1, 'INNA')").arg(kOperator),
                               QStringLiteral("execute procedure PR_LOGIN_AUTO(%1)").arg(kOperator),
                               QStringLiteral("execute procedure PR_LOGIN_AUTO(2, '%1')").arg(kStation)}) {
        c.ExecuteDirect(sql);
        EXPECT_EQ(value(c, who), QStringLiteral("0")) << sql.toStdString();
    }
    // Nor can the role choose one, or read which one a station has.
    EXPECT_TRUE(refused(c, QStringLiteral("execute procedure PR_VYK_LOGOWANIE_AUTO_USTAW('%1', %2)").arg(kStation).arg(kSecond)));
    EXPECT_TRUE(refused(c, QStringLiteral("update VYK_LOGOWANIE_AUTO set ID_UZYTKOWNIK = %1").arg(kSecond)));
    EXPECT_TRUE(refused(c, QStringLiteral("select STANOWISKO from VYK_LOGOWANIE_AUTO")));
    c.ExecuteDirect(QStringLiteral("execute procedure PR_LOGIN_AUTO(%1, '%2')").arg(kOperator).arg(kStation));
    ASSERT_EQ(value(c, who), QString::number(kOperator));
    EXPECT_TRUE(refused(c, QStringLiteral("execute procedure PR_VYK_LOGOWANIE_AUTO_USTAW('%1', %2)").arg(kStation).arg(kSecond)));

    // The automatic login does not take the account over: the old password is asked.
    const QString changed = PasswordHashWithSalt(QStringLiteral("operator-9"), QStringLiteral("6f79"), 1000);
    EXPECT_TRUE(refused(c, QStringLiteral("execute procedure PR_CHANGE_USER_PASSWORD(%1, '%2')").arg(kOperator).arg(changed)));
    EXPECT_TRUE(refused(c, QStringLiteral("execute procedure PR_CHANGE_USER_PASSWORD(%1, '%2', '%3')")
                               .arg(kOperator)
                               .arg(changed)
                               .arg(kSecondPass)));
    EXPECT_TRUE(refused(c, QStringLiteral("execute procedure PR_CHANGE_USER_PASSWORD(%1, '%2', '%3')")
                               .arg(kSecond)
                               .arg(changed)
                               .arg(kSecondPass)));
    EXPECT_FALSE(refused(c, QStringLiteral("execute procedure PR_CHANGE_USER_PASSWORD(%1, '%2', '%3')")
                                .arg(kOperator)
                                .arg(changed)
                                .arg(kOperatorPass)));
    c.ExecuteDirect(QStringLiteral("execute procedure PR_LOGOUT"));
    c.ExecuteDirect(QStringLiteral("execute procedure PR_LOGIN_USER(%1, '%2')").arg(kOperator).arg(changed));
    EXPECT_EQ(value(c, who), QString::number(kOperator));

    // An administrator chooses the station's automatic user and changes any password.
    c.ExecuteDirect(QStringLiteral("execute procedure PR_LOGIN_USER(2, '%1')").arg(kAdminPass));
    ASSERT_EQ(value(c, who), QStringLiteral("2"));
    EXPECT_FALSE(refused(c, QStringLiteral("execute procedure PR_CHANGE_USER_PASSWORD(%1, '%2')").arg(kOperator).arg(kOperatorPass)));
    EXPECT_FALSE(refused(c, QStringLiteral("execute procedure PR_VYK_LOGOWANIE_AUTO_USTAW('%1', %2)").arg(kStation).arg(kSecond)));
    c.ExecuteDirect(QStringLiteral("execute procedure PR_LOGOUT"));
    c.ExecuteDirect(QStringLiteral("execute procedure PR_LOGIN_AUTO(%1, '%2')").arg(kOperator).arg(kStation));
    EXPECT_EQ(value(c, who), QStringLiteral("0"));
    c.ExecuteDirect(QStringLiteral("execute procedure PR_LOGIN_AUTO(%1, '%2')").arg(kSecond).arg(kStation));
    EXPECT_EQ(value(c, who), QString::number(kSecond));
    c.ExecuteDirect(QStringLiteral("execute procedure PR_LOGOUT"));
    TDbConnection admin;
    admin.Params = params(QStringLiteral("SYSDBA"), server->adminPassword());
    admin.Open();
    admin.ExecuteDirect(QStringLiteral("update VYK_LOGOWANIE_AUTO set ID_UZYTKOWNIK = %1").arg(kOperator));
    admin.ExecuteDirect(QStringLiteral("update UZYTKOWNICY set NIEUDANE_LOGOWANIA = 0, BLOKADA_DO = NULL"));
}

TEST_F(StationRole, FailedLoginsOutliveARollback)
{
    TDbConnection c;
    station(c);
    TDbTransaction t(&c);
    t.StartTransaction();
    for (int i = 0; i < 5; ++i)
        c.ExecuteDirect(QStringLiteral("execute procedure PR_LOGIN_USER(%1, 'pbkdf2-sha256$1000$6f71$%2')").arg(kSecond).arg(i),
                        &t);
    t.Rollback();
    TDbConnection admin;
    admin.Params = params(QStringLiteral("SYSDBA"), server->adminPassword());
    admin.Open();
    EXPECT_EQ(value(admin, QStringLiteral("select iif(BLOKADA_DO > current_timestamp, 'locked', 'open') from UZYTKOWNICY "
                                          "where ID = %1")
                               .arg(kSecond)),
              QStringLiteral("locked"));
    // Locked: the right password waits too, even in a fresh transaction.
    c.ExecuteDirect(QStringLiteral("execute procedure PR_LOGIN_USER(%1, '%2')").arg(kSecond).arg(kSecondPass));
    EXPECT_EQ(value(c, QStringLiteral("select FN_VYK_USER_ID() from rdb$database")), QStringLiteral("0"));
    // Four wrong ones in a transaction that is rolled back still count.
    admin.ExecuteDirect(QStringLiteral("update UZYTKOWNICY set NIEUDANE_LOGOWANIA = 0, BLOKADA_DO = NULL"));
    TDbTransaction u(&c);
    u.StartTransaction();
    for (int i = 0; i < 4; ++i)
        c.ExecuteDirect(QStringLiteral("execute procedure PR_LOGIN_USER(%1, 'pbkdf2-sha256$1000$6f71$%2')").arg(kSecond).arg(i),
                        &u);
    u.Rollback();
    EXPECT_EQ(value(admin, QStringLiteral("select NIEUDANE_LOGOWANIA from UZYTKOWNICY where ID = %1").arg(kSecond)),
              QStringLiteral("4"));
    admin.ExecuteDirect(QStringLiteral("update UZYTKOWNICY set NIEUDANE_LOGOWANIA = 0, BLOKADA_DO = NULL"));
}

TEST_F(StationRole, DeletingTheBuiltInAdministratorNeverSetsTheStationUpAgain)
{
    TDbConnection c;
    station(c);
    c.ExecuteDirect(QStringLiteral("execute procedure PR_LOGIN_USER(2, '%1')").arg(kAdminPass));
    ASSERT_EQ(value(c, QStringLiteral("select FN_VYK_USER_ID() from rdb$database")), QStringLiteral("2"));
    c.ExecuteDirect(QStringLiteral("execute procedure PR_USUN_UZYTKOWNIKA(2, 'ADMINISTRATOR')"));
    c.Close();
    TDbConnection admin;
    admin.Params = params(QStringLiteral("SYSDBA"), server->adminPassword());
    admin.Open();
    EXPECT_EQ(value(admin, QStringLiteral("select USUNIETY || iif(HASLO is null, ' none', ' kept') from UZYTKOWNICY "
                                          "where ID = 2")),
              QStringLiteral("1 kept"));
    // Even a password removed by the owner leaves the station set up.
    admin.ExecuteDirect(QStringLiteral("update UZYTKOWNICY set HASLO = NULL where ID = 2"));
    TDbConnection nobody;
    station(nobody);
    EXPECT_EQ(value(nobody, QStringLiteral("select FN_VYK_SET_UP() from rdb$database")), QStringLiteral("0"));
    EXPECT_EQ(value(nobody, QStringLiteral("select FN_VYK_IS_ADMIN() from rdb$database")), QStringLiteral("0"));
    for (const QString &sql :
         {QStringLiteral("execute procedure PR_UPRAWNIENIA_DODAJ(0, 5, 1, 21, %1, 2)").arg(kOperator),
          QStringLiteral("execute procedure PR_DODAJ_UZYTKOWNIKA('X', 'Y', 'A', '%1', 0, 'x', NULL)").arg(kAdminPass),
          QStringLiteral("execute procedure PR_CHANGE_USER_PASSWORD(%1, '%2')").arg(kOperator).arg(kAdminPass)})
        EXPECT_TRUE(refused(nobody, sql)) << sql.toStdString();
    nobody.Close();
    admin.ExecuteDirect(QStringLiteral("update UZYTKOWNICY set USUNIETY = 0, HASLO = '%1' where ID = 2")
                            .arg(vyktest::StoredFormOf(kAdminPass)));
}

TEST_F(StationRole, TheLegalVerificationPasswordIsWrittenAndCheckedOnlyByTheDatabase)
{
    TDbConnection c;
    station(c);
    const QString check = QStringLiteral("select ZGODNE from PR_VYK_SEKRET_SPRAWDZ('LEGALIZACJE_HASLO', '%1')");
    for (const QString &sql :
         {QStringLiteral("update or insert into KONFIGURACJA (KLUCZ, WARTOSC, WARTOSC_BOOL) "
                         "values ('LEGALIZACJE_HASLO', 'known', 1) matching (KLUCZ)"),
          QStringLiteral("insert into VYK_SEKRETY (KLUCZ, WARTOSC, WLACZONY) values ('LEGALIZACJE_HASLO', 'known', 1)"),
          QStringLiteral("execute procedure PR_VYK_SEKRET_USTAW('LEGALIZACJE_HASLO', 'known', 1)")})
        EXPECT_TRUE(refused(c, sql)) << sql.toStdString();
    EXPECT_EQ(value(c, check.arg(QStringLiteral("known"))), QStringLiteral("0"));
    // An administrator sets it; the database keeps its salted digest and compares.
    c.ExecuteDirect(QStringLiteral("execute procedure PR_LOGIN_USER(2, '%1')").arg(kAdminPass));
    c.ExecuteDirect(QStringLiteral("execute procedure PR_VYK_SEKRET_USTAW('LEGALIZACJE_HASLO', 'Legalizacja-ż1', 1)"));
    c.ExecuteDirect(QStringLiteral("execute procedure PR_LOGOUT"));
    EXPECT_EQ(value(c, check.arg(QStringLiteral("Legalizacja-ż1"))), QStringLiteral("1"));
    EXPECT_EQ(value(c, check.arg(QStringLiteral("known"))), QStringLiteral("0"));
    TDbConnection admin;
    admin.Params = params(QStringLiteral("SYSDBA"), server->adminPassword());
    admin.Open();
    const QString kept = value(admin, QStringLiteral("select WARTOSC from VYK_SEKRETY where KLUCZ = 'LEGALIZACJE_HASLO'"));
    EXPECT_TRUE(kept.startsWith(QStringLiteral("sha256$"))) << kept.toStdString();
    EXPECT_FALSE(kept.contains(QStringLiteral("Legalizacja")));
    // The stored digest is no password either; the third wrong answer in a row pauses
    // every answer, the right one too, whatever client gives them.
    EXPECT_EQ(value(c, check.arg(kept)), QStringLiteral("0"));
    EXPECT_EQ(value(c, check.arg(QStringLiteral("known-2"))), QStringLiteral("0"));
    EXPECT_EQ(value(c, check.arg(QStringLiteral("Legalizacja-ż1"))), QStringLiteral("0"));
    EXPECT_EQ(value(admin, QStringLiteral("select iif(BLOKADA_DO > current_timestamp, 'paused', 'open') from VYK_SEKRETY "
                                          "where KLUCZ = 'LEGALIZACJE_HASLO'")),
              QStringLiteral("paused"));
    // The database's owner (the SQL console) sets it anew, which ends the pause.
    admin.ExecuteDirect(QStringLiteral("execute procedure PR_VYK_SEKRET_USTAW('LEGALIZACJE_HASLO', 'known', 1)"));
    EXPECT_EQ(value(c, check.arg(QStringLiteral("known"))), QStringLiteral("1"));
    // A plain value put there by hand is never accepted.
    admin.ExecuteDirect(QStringLiteral("update VYK_SEKRETY set WARTOSC = 'known' where KLUCZ = 'LEGALIZACJE_HASLO'"));
    EXPECT_EQ(value(c, check.arg(QStringLiteral("known"))), QStringLiteral("0"));
    admin.ExecuteDirect(QStringLiteral("delete from VYK_SEKRETY where KLUCZ = 'LEGALIZACJE_HASLO'"));
}
