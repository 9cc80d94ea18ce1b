// The stored records under the station role, on a private Firebird server: whoever
// holds the station's database login changes or removes a stored weighing only with
// the logged-in user's rights (14/2 the record, 14/11 its masses, 14/6 its dates,
// 14/12 its number, 14/3 its removal), and what passes leaves its trace in the event
// log as the list's edit does; the station's own marks (printed, sent) stay free.
// The event log is only added to. A line added to a stored invoice or cash slip
// needs the edit right, one of a document written in the same transaction does not;
// a new waste card (transfer or record card) and its weighings need a logged-in user.
#include <gtest/gtest.h>

#include "core/support/FirebirdServer.h"
#include "core/vykDb.h"
#include "support/StationTemplate.h"
#include "support/DbStatements.h"

using vyktest::FirebirdServer;

namespace {

constexpr int kWeighing = 990201;
// Operators: without rights, with the edit right alone, with every edit right, with
// the delete right.
constexpr int kNoRights = 991;
constexpr int kEdit = 992;
constexpr int kAllEdits = 993;
constexpr int kDelete = 994;

class StationRoleRecords : public ::testing::Test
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
        asAdministrator(admin);
        admin.ExecuteDirect(QStringLiteral("create or alter user VYKSTACJA password 'stacja-pw' using plugin Srp"));
        admin.ExecuteDirect(QStringLiteral("grant VYK_STACJA to user VYKSTACJA"));
        // The administrator has a password: the station is no longer being set up.
        admin.ExecuteDirect(QStringLiteral("update UZYTKOWNICY set HASLO = 'pbkdf2-sha256$1000$73$00' where ID = 2"));
        const struct
        {
            int Id;
            QList<int> Rights;
        } users[] = {{kNoRights, {}}, {kEdit, {2}}, {kAllEdits, {2, 11, 6, 12}}, {kDelete, {3}}};
        int right = 990100;
        for (const auto &u : users) {
            admin.ExecuteDirect(QStringLiteral("insert into UZYTKOWNICY (ID, IMIE, NAZWISKO, STATUS, HASLO, LOGIN) "
                                               "values (%1, 'Olek', 'Operator %1', 'O', 'x', 'op%1')")
                                    .arg(u.Id));
            for (int r : u.Rights)
                admin.ExecuteDirect(QStringLiteral("insert into UPRAWNIENIA (ID, ID_UZYTKOWNIK, KATEGORIA, "
                                                   "TYP_UPRAWNIENIA, DOSTEP) values (%1, %2, 14, %3, 1)")
                                        .arg(++right)
                                        .arg(u.Id)
                                        .arg(r));
        }
        admin.ExecuteDirect(QStringLiteral("insert into FAKTURY (ID, TYP, NR_FAKTURY) values (990301, 0, 'FV/990301')"));
        admin.ExecuteDirect(QStringLiteral("insert into FAKTURY_POZYCJE (ID, ID_FAKTURA) values (990311, 990301)"));
        admin.ExecuteDirect(QStringLiteral("insert into KP_DANE (ID, TYP_KWITU) values (990401, 0)"));
        admin.ExecuteDirect(QStringLiteral("insert into KP_POZYCJE (ID, ID_KP) values (990411, 990401)"));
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
        owner.Params = params(QStringLiteral("SYSDBA"), server->adminPassword());
        owner.Open();
        asAdministrator(owner);
    }
    // The owner's attachment names its user by the context alone (the owner may write
    // anything anyway): the administrator, whose writes of the sample records pass.
    static void asAdministrator(TDbConnection &c)
    {
        value(c, QStringLiteral("select rdb$set_context('USER_SESSION', 'VYK_USER_ID', 2) from rdb$database"));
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
    // The user this attachment is logged in as, recorded as a verified login records it.
    void logIn(TDbConnection &c, int user)
    {
        const QString attachment = value(c, QStringLiteral("select current_connection from rdb$database"));
        owner.ExecuteDirect(QStringLiteral("update or insert into VYK_SESJE (ATTACHMENT_ID, ID_UZYTKOWNIK) "
                                           "values (%1, %2) matching (ATTACHMENT_ID)")
                                .arg(attachment)
                                .arg(user));
        value(c, QStringLiteral("select rdb$set_context('USER_SESSION', 'VYK_USER_ID', %1) from rdb$database").arg(user));
        ASSERT_EQ(value(c, QStringLiteral("select FN_VYK_USER_ID() from rdb$database")), QString::number(user));
    }
    static QString value(TDbConnection &c, const QString &sql) { return vyktest::DbValue(c, sql); }
    static bool refused(TDbConnection &c, const QString &sql) { return vyktest::DbRefused(c, sql); }
    // Statements run in one transaction, committed; false when one is refused (and
    // nothing of them stays).
    static bool together(TDbConnection &c, const QStringList &statements)
    {
        TDbTransaction t(&c);
        t.StartTransaction();
        try {
            for (const QString &sql : statements) {
                TDbQuery q;
                q.SetTransaction(&t);
                q.SetSQL(sql);
                q.ExecSQL();
            }
            t.Commit();
        } catch (const EDatabaseError &) {
            t.Rollback();
            return false;
        }
        return true;
    }
    // The stored weighing as the tests start from it, written by the owner (whose
    // writes are neither checked nor traced), with no trace of it in the log.
    void resetWeighing(int deleted = 0)
    {
        owner.ExecuteDirect(QStringLiteral(
            "update or insert into WAZENIA (ID, NR_WAZENIA, RODZ_WAZENIA, REJESTRACJA_SAMOCHODU, CIEZAR_WJAZD, "
            "CIEZAR_WYJAZD, NETTO, DATA_WJAZD, DATA_WYJAZD, USUNIETY, CZY_WYDRUKOWANO) values (%1, '990201/2026', 2, "
            "'WZ 1', 10000, 30000, 20000, '2026-05-04 08:00', '2026-05-04 09:00', %2, 0) matching (ID)")
                                .arg(kWeighing)
                                .arg(deleted));
        owner.ExecuteDirect(QStringLiteral("delete from LOGS_ZMIANY where ID_WAZENIA = %1").arg(kWeighing));
        owner.ExecuteDirect(QStringLiteral("delete from LOGS where ID_WAZENIA = %1").arg(kWeighing));
    }
    QString weighing(const QString &column)
    {
        return value(owner, QStringLiteral("select %1 from WAZENIA where ID = %2").arg(column).arg(kWeighing));
    }
    // The event-log rows of the weighing ("text|user") and its recorded changes
    // ("FIELD:old>new"), in order.
    QString trace()
    {
        return value(owner, QStringLiteral("select list(LOG_1 || '|' || coalesce(ID_UZYTKOWNIK, ''), ';') from "
                                           "(select LOG_1, ID_UZYTKOWNIK from LOGS where TYP = 4 and ID_WAZENIA = %1 "
                                           "order by ID)")
                                .arg(kWeighing));
    }
    QString changes()
    {
        return value(owner, QStringLiteral("select list(POLE || ':' || coalesce(STARA_WARTOSC, '') || '>' || "
                                           "coalesce(NOWA_WARTOSC, ''), ' ') from (select POLE, STARA_WARTOSC, "
                                           "NOWA_WARTOSC from LOGS_ZMIANY where ID_WAZENIA = %1 order by ID)")
                                .arg(kWeighing));
    }

    TDbConnection owner;
    static inline FirebirdServer *server = nullptr;
};

} // namespace

TEST_F(StationRoleRecords, AStoredWeighingChangesOnlyWithTheUsersRightsAndLeavesItsTrace)
{
    const QString w = QString::number(kWeighing);
    const struct
    {
        const char *Name;
        int User; // 0: nobody logged in
        int Deleted;
        QString Sql;
        bool Refused;
        const char *Trace;   // the event-log row written, "" for none
        const char *Changes; // the fields it records
    } cases[] = {
        {"masses, nobody", 0, 0, "update WAZENIA set NETTO = 1, CIEZAR_WJAZD = 10001 where ID = " + w, true, "", ""},
        {"removed, nobody", 0, 0, "delete from WAZENIA where ID = " + w, true, "", ""},
        {"marked deleted, nobody", 0, 0, "update WAZENIA set USUNIETY = 1 where ID = " + w, true, "", ""},
        {"the print mark, nobody", 0, 0, "update WAZENIA set CZY_WYDRUKOWANO = 1 where ID = " + w, false, "", ""},
        {"net through a procedure, nobody", 0, 0, "execute procedure PR_UPDATE_WAZENIE_NETTO(" + w + ", 1, 0)", true,
         "", ""},
        {"dates through a procedure, nobody", 0, 0,
         "execute procedure PROC_WGT_HAND(" + w + ", '2026-01-01 00:00', NULL)", true, "", ""},
        {"removed, edit right only", kEdit, 0, "delete from WAZENIA where ID = " + w, true, "", ""},
        {"marked deleted, edit right only", kEdit, 0, "update WAZENIA set USUNIETY = 1 where ID = " + w, true, "", ""},
        {"masses, edit right only", kEdit, 0, "update WAZENIA set NETTO = 1 where ID = " + w, true, "", ""},
        {"dates, edit right only", kEdit, 0, "update WAZENIA set DATA_WJAZD = '2026-05-01 08:00' where ID = " + w,
         true, "", ""},
        {"number, edit right only", kEdit, 0, "update WAZENIA set NR_WAZENIA = 'X/1' where ID = " + w, true, "", ""},
        {"plate, no rights", kNoRights, 0, "update WAZENIA set REJESTRACJA_SAMOCHODU = 'WZ 2' where ID = " + w, true,
         "", ""},
        {"plate, edit right", kEdit, 0, "update WAZENIA set REJESTRACJA_SAMOCHODU = 'WZ 2' where ID = " + w, false,
         "Edycja ważenia: 990201/2026|992", "REJESTRACJA_SAMOCHODU:WZ 1>WZ 2"},
        {"restored, edit right", kEdit, 1, "update WAZENIA set USUNIETY = 0 where ID = " + w, false,
         "Anulowanie usunięcia ważenia: 990201/2026|992", "USUNIETY:1>0"},
        {"masses, every edit right", kAllEdits, 0,
         "update WAZENIA set NETTO = 1, CIEZAR_WJAZD = 10001 where ID = " + w, false,
         "Edycja ważenia: 990201/2026|993", "CIEZAR_WJAZD:10000.00>10001.00 NETTO:20000.00>1.00"},
        {"number and dates, every edit right", kAllEdits, 0,
         "update WAZENIA set NR_WAZENIA = 'X/1', DATA_WYJAZD = '2026-05-04 10:00' where ID = " + w, false,
         "Edycja ważenia: 990201/2026|993",
         "DATA_WYJAZD:2026-05-04 09:00:00.0000>2026-05-04 10:00:00.0000 NR_WAZENIA:990201/2026>X/1"},
        {"removed, delete right", kDelete, 0, "delete from WAZENIA where ID = " + w, false,
         "Usunięcie ważenia: 990201/2026|994", "USUNIETY:0>"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        resetWeighing(c.Deleted);
        TDbConnection s;
        station(s);
        if (c.User)
            logIn(s, c.User);
        EXPECT_EQ(refused(s, c.Sql), c.Refused) << c.Sql.toStdString();
        s.Close();
        if (c.Refused) {
            EXPECT_EQ(weighing(QStringLiteral("NETTO || '/' || CIEZAR_WJAZD || '/' || NR_WAZENIA || '/' || USUNIETY")),
                      QStringLiteral("20000.00/10000.00/990201/2026/%1").arg(c.Deleted));
            EXPECT_EQ(weighing(QStringLiteral("REJESTRACJA_SAMOCHODU || DATA_WJAZD")),
                      QStringLiteral("WZ 12026-05-04 08:00:00.0000"));
        }
        EXPECT_EQ(trace(), QString::fromUtf8(c.Trace));
        EXPECT_EQ(changes(), QString::fromUtf8(c.Changes));
    }
}

// The station's own roads write the weighings they store, and their own edits leave
// their own trace only.
TEST_F(StationRoleRecords, TheStationsOwnStoreAndEditsAreNoStrangersCorrections)
{
    resetWeighing();
    TDbConnection s;
    station(s);
    // A weighing stored in a transaction is still being stored there: its number,
    // dates and net follow in the same transaction, with nobody logged in as at an
    // unattended scale.
    EXPECT_TRUE(together(s, {QStringLiteral("insert into WAZENIA (ID, RODZ_WAZENIA, CIEZAR_WJAZD, USUNIETY) "
                                            "values (990202, 1, 12000, 0)"),
                             QStringLiteral("update WAZENIA set RODZ_WAZENIA = 2, CIEZAR_WYJAZD = 4000, NETTO = 8000, "
                                            "DATA_WYJAZD = current_timestamp where ID = 990202"),
                             QStringLiteral("update WAZENIA set NR_WAZENIA = '990202/2026' where ID = 990202"),
                             QStringLiteral("execute procedure PROC_WGT_HAND(990202, '2026-05-04 07:00', NULL)")}));
    EXPECT_EQ(value(owner, QStringLiteral("select NR_WAZENIA || '/' || NETTO from WAZENIA where ID = 990202")),
              QStringLiteral("990202/2026/8000.00"));
    // Completed, it is stored: the next transaction's change is a correction.
    EXPECT_TRUE(refused(s, QStringLiteral("update WAZENIA set NETTO = 1 where ID = 990202")));
    // A mark in one transaction opens no door to a correction in it.
    EXPECT_FALSE(together(s, {QStringLiteral("update WAZENIA set CZY_WYDRUKOWANO = 1 where ID = %1").arg(kWeighing),
                              QStringLiteral("update WAZENIA set NETTO = 1 where ID = %1").arg(kWeighing)}));
    EXPECT_EQ(weighing(QStringLiteral("NETTO")), QStringLiteral("20000.00"));
    // Nor does a client's own row in the table that the roads keep.
    EXPECT_TRUE(refused(s, QStringLiteral("insert into VYK_WAZENIA_ZAPIS (ID_WAZENIA, RODZAJ) values (%1, 'P')")
                               .arg(kWeighing)));

    // The list's edit with the edit right: the procedure checks it, the list traces it.
    logIn(s, kEdit);
    owner.ExecuteDirect(QStringLiteral("update WAZENIA set RODZ_WAZENIA = 3, TARA_SAMOCHODU = 4000 where ID = 990202"));
    EXPECT_FALSE(refused(s, QStringLiteral("execute procedure PR_UPDATE_POJEDYNCZE_WAZENIE(990202, 0, 12000, 3000, "
                                           "0, 0, NULL, 1, 0)")));
    EXPECT_EQ(value(owner, QStringLiteral("select TARA_SAMOCHODU || '/' || NETTO from WAZENIA where ID = 990202")),
              QStringLiteral("3000.00/9000.00"));
    EXPECT_EQ(value(owner, QStringLiteral("select count(*) from LOGS where ID_WAZENIA = 990202")), QStringLiteral("0"));
    // Its masses need their own right there too.
    EXPECT_TRUE(refused(s, QStringLiteral("execute procedure PR_UPDATE_POJEDYNCZE_WAZENIE(990202, 0, 13000, 3000, "
                                          "0, 0, NULL, 1, 0)")));
    // Removing through the list needs the delete right, which the edit right is not.
    EXPECT_TRUE(refused(s, QStringLiteral("execute procedure PR_USUN_PIERWSZE_WAZENIE(990202, %1, 'O', 'O', 1)")
                               .arg(kEdit)));
    s.Close();
    TDbConnection d;
    station(d);
    logIn(d, kDelete);
    EXPECT_FALSE(refused(d, QStringLiteral("execute procedure PR_USUN_PIERWSZE_WAZENIE(990202, %1, 'O', 'O', 1)")
                                .arg(kDelete)));
    EXPECT_EQ(value(owner, QStringLiteral("select USUNIETY from WAZENIA where ID = 990202")), QStringLiteral("1"));
    EXPECT_EQ(value(owner, QStringLiteral("select count(*) from LOGS where ID_WAZENIA = 990202")), QStringLiteral("0"));
    d.Close();
    owner.ExecuteDirect(QStringLiteral("delete from WAZENIA where ID = 990202"));

    // An open first weighing: completed by the station's road as it is, but its
    // weighed entry mass and time are corrected with the rights alone, and traced.
    owner.ExecuteDirect(QStringLiteral("insert into WAZENIA (ID, NR_WAZENIA, RODZ_WAZENIA, CIEZAR_WJAZD, DATA_WJAZD, "
                                       "USUNIETY) values (990203, '990203/2026', 1, 12000, '2026-05-04 08:00', 0)"));
    TDbConnection e;
    station(e);
    EXPECT_TRUE(refused(e, QStringLiteral("update WAZENIA set CIEZAR_WJAZD = 1 where ID = 990203")));
    EXPECT_TRUE(refused(e, QStringLiteral("update WAZENIA set DATA_WJAZD = '2026-05-01 08:00' where ID = 990203")));
    logIn(e, kEdit);
    EXPECT_TRUE(refused(e, QStringLiteral("update WAZENIA set CIEZAR_WJAZD = 1 where ID = 990203")));
    EXPECT_TRUE(refused(e, QStringLiteral("execute procedure PR_UPDATE_PIERWSZE_WAZENIE(990203, 1, 0, NULL, NULL, "
                                          "NULL)")));
    e.Close();
    TDbConnection all;
    station(all);
    logIn(all, kAllEdits);
    EXPECT_FALSE(refused(all, QStringLiteral("execute procedure PR_UPDATE_PIERWSZE_WAZENIE(990203, 12500, 0, NULL, "
                                             "NULL, NULL)")));
    EXPECT_EQ(value(owner, QStringLiteral("select count(*) from LOGS where ID_WAZENIA = 990203")), QStringLiteral("0"));
    EXPECT_FALSE(refused(all, QStringLiteral("update WAZENIA set CIEZAR_WJAZD = 12600 where ID = 990203")));
    EXPECT_EQ(value(owner, QStringLiteral("select LOG_1 from LOGS where ID_WAZENIA = 990203")),
              QStringLiteral("Edycja ważenia: 990203/2026"));
    EXPECT_EQ(value(owner, QStringLiteral("select POLE || ':' || STARA_WARTOSC || '>' || NOWA_WARTOSC from LOGS_ZMIANY "
                                          "where ID_WAZENIA = 990203")),
              QStringLiteral("CIEZAR_WJAZD:12500.00>12600.00"));
    all.Close();
    TDbConnection f;
    station(f);
    EXPECT_FALSE(refused(f, QStringLiteral("update WAZENIA set RODZ_WAZENIA = 2, CIEZAR_WYJAZD = 4000, NETTO = 8600 "
                                           "where ID = 990203")));
    f.Close();
    EXPECT_EQ(value(owner, QStringLiteral("select CIEZAR_WJAZD || '/' || NETTO from WAZENIA where ID = 990203")),
              QStringLiteral("12600.00/8600.00"));
    owner.ExecuteDirect(QStringLiteral("delete from LOGS_ZMIANY where ID_WAZENIA = 990203"));
    owner.ExecuteDirect(QStringLiteral("delete from LOGS where ID_WAZENIA = 990203"));
    owner.ExecuteDirect(QStringLiteral("delete from WAZENIA where ID = 990203"));
}

TEST_F(StationRoleRecords, TheEventLogIsOnlyAddedTo)
{
    resetWeighing();
    const QString row = value(owner, QStringLiteral("select gen_id(GEN_LOGS_ID, 1) from rdb$database"));
    owner.ExecuteDirect(QStringLiteral("insert into LOGS (ID, TYP, RODZAJ, LOG_1) values (%1, 0, 1, 'zdarzenie')").arg(row));
    owner.ExecuteDirect(QStringLiteral("insert into LOGS_ZMIANY (ID, ID_LOG, ID_WAZENIA, POLE) values "
                                       "(gen_id(GEN_LOGS_ZMIANY_ID, 1), %1, %2, 'NETTO')")
                            .arg(row)
                            .arg(kWeighing));
    for (int user : {0, 2}) {
        SCOPED_TRACE(user);
        TDbConnection s;
        station(s);
        if (user)
            logIn(s, user);
        for (const QString &sql : {QStringLiteral("delete from LOGS"), QStringLiteral("delete from LOGS where ID = ") + row,
                                   QStringLiteral("update LOGS set LOG_1 = 'inne' where ID = ") + row,
                                   QStringLiteral("delete from LOGS_ZMIANY"),
                                   QStringLiteral("update LOGS_ZMIANY set NOWA_WARTOSC = '1' where ID_LOG = ") + row,
                                   QStringLiteral("execute procedure LOGS_INSERT(%1, 0, 0, 1, 'inne', '', 0, '', '')")
                                       .arg(row)})
            EXPECT_TRUE(refused(s, sql)) << sql.toStdString();
        // Adding is the station's everyday work.
        EXPECT_FALSE(refused(s, QStringLiteral("execute procedure LOGS_INSERT(0, 0, 0, 1, 'nowe', '', 0, '', '')")));
        s.Close();
    }
    EXPECT_EQ(value(owner, QStringLiteral("select LOG_1 from LOGS where ID = ") + row), QStringLiteral("zdarzenie"));
    EXPECT_EQ(value(owner, QStringLiteral("select count(*) from LOGS_ZMIANY where ID_LOG = ") + row), QStringLiteral("1"));
    EXPECT_EQ(value(owner, QStringLiteral("select count(*) from LOGS where LOG_1 = 'nowe'")), QStringLiteral("2"));
    // The database's owner still may.
    EXPECT_FALSE(refused(owner, QStringLiteral("delete from LOGS_ZMIANY where ID_LOG = ") + row));
    EXPECT_FALSE(refused(owner, QStringLiteral("delete from LOGS where ID = ") + row));
}

TEST_F(StationRoleRecords, LinesOfStoredDocumentsAndNewWasteCardsAreChecked)
{
    TDbConnection s;
    station(s);
    logIn(s, kNoRights);
    const QString refusedStatements[] = {
        QStringLiteral("insert into FAKTURY_POZYCJE (ID, ID_FAKTURA) values (990312, 990301)"),
        QStringLiteral("insert into FAKTURY_POZYCJE_WAZENIA (ID, ID_POZYCJA_FV, ID_WAZENIA, ID_POZYCJA_GLOWNA) "
                       "values (990321, 990311, %1, 990311)")
            .arg(kWeighing),
        QStringLiteral("insert into KP_POZYCJE (ID, ID_KP) values (990412, 990401)"),
    };
    resetWeighing();
    for (const QString &sql : refusedStatements)
        EXPECT_TRUE(refused(s, sql)) << sql.toStdString();
    EXPECT_EQ(value(owner, QStringLiteral("select count(*) from FAKTURY_POZYCJE where ID_FAKTURA = 990301")),
              QStringLiteral("1"));
    EXPECT_EQ(value(owner, QStringLiteral("select count(*) from KP_POZYCJE where ID_KP = 990401")), QStringLiteral("1"));
    // A document made in the transaction takes its lines, and they may be changed there.
    EXPECT_TRUE(together(s, {QStringLiteral("insert into FAKTURY (ID, TYP, NR_FAKTURY) values (990302, 0, 'FV/990302')"),
                             QStringLiteral("insert into FAKTURY_POZYCJE (ID, ID_FAKTURA) values (990313, 990302)"),
                             QStringLiteral("update FAKTURY_POZYCJE set LP = 1 where ID = 990313"),
                             QStringLiteral("insert into KP_DANE (ID, TYP_KWITU) values (990402, 0)"),
                             QStringLiteral("insert into KP_POZYCJE (ID, ID_KP) values (990413, 990402)")}));
    // Stored, they are not this user's to change.
    EXPECT_TRUE(refused(s, QStringLiteral("insert into FAKTURY_POZYCJE (ID, ID_FAKTURA) values (990314, 990302)")));
    s.Close();

    // A waste card and its weighings are written by a logged-in user.
    TDbConnection nobody;
    station(nobody);
    TDbConnection someone;
    station(someone);
    logIn(someone, kNoRights);
    const QString card = QStringLiteral("insert into KPO (ID) values (990501)");
    const QString cardWeighing =
        QStringLiteral("insert into KPO_WAZENIA (ID, ID_KPO, ID_WAZENIA) values (990511, 990501, %1)").arg(kWeighing);
    EXPECT_TRUE(refused(nobody, card));
    EXPECT_FALSE(refused(someone, card));
    EXPECT_TRUE(refused(nobody, cardWeighing));
    EXPECT_FALSE(refused(someone, cardWeighing));
    const QString recordCard = QStringLiteral("insert into KEO (ID) values (990601)");
    EXPECT_TRUE(refused(nobody, recordCard));
    EXPECT_FALSE(refused(someone, recordCard));
    nobody.Close();
    someone.Close();
    EXPECT_EQ(value(owner, QStringLiteral("select count(*) from KPO_WAZENIA where ID_KPO = 990501")), QStringLiteral("1"));
}
