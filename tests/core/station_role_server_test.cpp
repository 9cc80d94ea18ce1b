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

using vyktest::FirebirdServer;

namespace {

const QString kAdminPass = PasswordHashWithSalt(QStringLiteral("administrator-1"), QStringLiteral("73616c74"), 1000);
const QString kOperatorPass = PasswordHashWithSalt(QStringLiteral("operator-1"), QStringLiteral("6f70"), 1000);
constexpr int kOperator = 990;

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
                                .arg(kOperatorPass));
        admin.ExecuteDirect(QStringLiteral("update UZYTKOWNICY set HASLO = '%1' where ID = 2").arg(kAdminPass));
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
        QStringList p = {QStringLiteral("Database=") + server->databasePath(QStringLiteral("station.fdb")),
                         QStringLiteral("Server=") + server->server(), QStringLiteral("User_Name=") + user,
                         QStringLiteral("Password=") + pass, QStringLiteral("Protocol=TCPIP")};
        if (!role.isEmpty())
            p << QStringLiteral("RoleName=") + role;
        return p;
    }
    static void station(TDbConnection &c)
    {
        c.Params = params(QStringLiteral("VYKSTACJA"), QStringLiteral("stacja-pw"), QStringLiteral("VYK_STACJA"));
        c.Open();
    }
    static QString value(TDbConnection &c, const QString &sql)
    {
        TDbTransaction t(&c);
        TDbQuery q;
        q.SetTransaction(&t);
        q.SetSQL(sql);
        t.StartTransaction();
        q.Open();
        const QString v = q.Eof() ? QString() : q.Fields(0).AsString();
        q.Close();
        t.Commit();
        return v;
    }
    static bool refused(TDbConnection &c, const QString &sql)
    {
        try {
            c.ExecuteDirect(sql);
        } catch (const EDatabaseError &) {
            return true;
        }
        return false;
    }
    static inline FirebirdServer *server = nullptr;
};

} // namespace

TEST_F(StationRole, TheStationWorksInItsRoleAndCannotForgeALogin)
{
    TDbConnection c;
    station(c);
    EXPECT_EQ(value(c, QStringLiteral("select trim(current_role) from rdb$database")), QStringLiteral("VYK_STACJA"));
    // A station's everyday work: reading, storing, the counters.
    EXPECT_FALSE(value(c, QStringLiteral("select count(*) from WAZENIA")).isEmpty());
    EXPECT_FALSE(refused(c, QStringLiteral("insert into WAZENIA (ID, RODZ_WAZENIA) values (990101, 1)")));
    EXPECT_FALSE(value(c, QStringLiteral("select gen_id(GEN_UZYTKOWNICY_ID, 0) from rdb$database")).isEmpty());
    EXPECT_EQ(value(c, QStringLiteral("select count(*) from UZYTKOWNICY where ID = 2")), QStringLiteral("1"));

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
    c.ExecuteDirect(QStringLiteral("execute procedure PR_LOGIN_AUTO(%1)").arg(kOperator));
    EXPECT_EQ(value(c, QStringLiteral("select FN_VYK_USER_ID() from rdb$database")), QString::number(kOperator));
    EXPECT_TRUE(refused(c, QStringLiteral("execute procedure PR_UPRAWNIENIA_DODAJ(0, 1, 1, 1, %1, %1)").arg(kOperator)));
    c.ExecuteDirect(QStringLiteral("execute procedure PR_LOGIN_USER(2, 'pbkdf2-sha256$1000$73616c74$00')"));
    EXPECT_EQ(value(c, QStringLiteral("select FN_VYK_USER_ID() from rdb$database")), QString::number(kOperator));
    c.ExecuteDirect(QStringLiteral("execute procedure PR_LOGIN_USER(2, '%1')").arg(kAdminPass));
    EXPECT_EQ(value(c, QStringLiteral("select FN_VYK_USER_ID() from rdb$database")), QStringLiteral("2"));
    EXPECT_FALSE(refused(c, QStringLiteral("execute procedure PR_UPRAWNIENIA_DODAJ(0, 2, 1, 21, %1, 2)").arg(kOperator)));
    EXPECT_FALSE(refused(c, QStringLiteral("delete from WAZENIA where ID = 990101")));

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
              QStringLiteral("O") + kOperatorPass);
    EXPECT_EQ(value(admin, QStringLiteral("select count(*) from VYK_SESJE")), QStringLiteral("0"));
}
