// The stored records under the station role, on a private Firebird server: whoever
// holds the station's database login changes or removes a stored weighing only
// through the station's procedures, with the logged-in user's rights (14/2 the
// record, 14/11 its masses, 14/6 its dates, 14/12 its number, 14/3 its removal, an
// administrator its restoring), and what passes leaves its trace in the event log,
// written by the database; the station's own marks (printed, sent) stay free.
// The event log is only added to. A line added to a stored invoice or cash slip
// needs the edit right, one of a document written in the same transaction does not;
// a new waste card (transfer or record card) and its weighings need a logged-in user.
#include <gtest/gtest.h>

#include <QDate>

#include "core/support/StationRoleServer.h"
#include "core/vykDb.h"

using vyktest::StationRoleServer;

namespace {

constexpr int kWeighing = 990201;
// Operators: without rights, with the edit right alone, with every edit right, with
// the delete right.
constexpr int kNoRights = StationRoleServer::NoRights;
constexpr int kEdit = StationRoleServer::Edit;
constexpr int kAllEdits = StationRoleServer::AllEdits;
constexpr int kDelete = StationRoleServer::Delete;
// An operator who makes invoices and cash slips but may not correct them.
constexpr int kDocuments = 995;

class StationRoleRecords : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        db = new StationRoleServer(StationRoleServer::operators({{kDocuments, {{21, 1}, {20, 1}}}}));
        if (!db->running())
            return;
        TDbConnection &o = db->owner();
        o.ExecuteDirect(QStringLiteral("insert into FAKTURY (ID, TYP, NR_FAKTURY) values (990301, 0, 'FV/990301')"));
        o.ExecuteDirect(QStringLiteral("insert into FAKTURY_POZYCJE (ID, ID_FAKTURA) values (990311, 990301)"));
        o.ExecuteDirect(QStringLiteral("insert into KP_DANE (ID, TYP_KWITU) values (990401, 0)"));
        o.ExecuteDirect(QStringLiteral("insert into KP_POZYCJE (ID, ID_KP) values (990411, 990401)"));
    }
    static void TearDownTestSuite()
    {
        delete db;
        db = nullptr;
    }
    void SetUp() override
    {
        if (!db->installed())
            GTEST_SKIP() << db->error().toStdString();
        ASSERT_TRUE(db->running()) << db->error().toStdString();
    }
    static TDbConnection &owner() { return db->owner(); }
    static void station(TDbConnection &c) { db->station(c); }
    static void logIn(TDbConnection &c, int user) { ASSERT_TRUE(db->logIn(c, user)); }
    static QString value(TDbConnection &c, const QString &sql) { return StationRoleServer::value(c, sql); }
    static bool refused(TDbConnection &c, const QString &sql) { return StationRoleServer::refused(c, sql); }
    static bool together(TDbConnection &c, const QStringList &statements)
    {
        return StationRoleServer::together(c, statements);
    }
    // The stored weighing as the tests start from it, written by the owner (whose
    // plain writes are neither checked nor traced), with no trace of it in the log.
    void resetWeighing(int deleted = 0)
    {
        owner().ExecuteDirect(QStringLiteral(
            "update or insert into WAZENIA (ID, NR_WAZENIA, RODZ_WAZENIA, REJESTRACJA_SAMOCHODU, CIEZAR_WJAZD, "
            "CIEZAR_WYJAZD, NETTO, NETTO_BEZ_ZANIECZYSZCZEN, NETTO_BEZ_OPAKOWAN, DATA_WJAZD, DATA_WYJAZD, USUNIETY, "
            "CZY_WYDRUKOWANO) values (%1, '990201/2026', 2, 'WZ 1', 10000, 30000, 20000, 20000, 20000, "
            "'2026-05-04 08:00', '2026-05-04 09:00', %2, 0) matching (ID)")
                                  .arg(kWeighing)
                                  .arg(deleted));
        owner().ExecuteDirect(QStringLiteral("delete from LOGS_ZMIANY where ID_WAZENIA = %1").arg(kWeighing));
        owner().ExecuteDirect(QStringLiteral("delete from LOGS where ID_WAZENIA = %1").arg(kWeighing));
    }
    QString weighing(const QString &column)
    {
        return value(owner(), QStringLiteral("select %1 from WAZENIA where ID = %2").arg(column).arg(kWeighing));
    }
    // The event-log rows of the weighing ("text|user") and its recorded changes
    // ("FIELD:old>new"), in order.
    QString trace(int id = kWeighing)
    {
        return value(owner(), QStringLiteral("select list(LOG_1 || '|' || coalesce(ID_UZYTKOWNIK, ''), ';') from "
                                             "(select LOG_1, ID_UZYTKOWNIK from LOGS where TYP = 4 and ID_WAZENIA = %1 "
                                             "order by ID)")
                                  .arg(id));
    }
    QString changes(int id = kWeighing)
    {
        return value(owner(), QStringLiteral("select list(POLE || ':' || coalesce(STARA_WARTOSC, '') || '>' || "
                                             "coalesce(NOWA_WARTOSC, ''), ' ') from (select POLE, STARA_WARTOSC, "
                                             "NOWA_WARTOSC from LOGS_ZMIANY where ID_WAZENIA = %1 order by ID)")
                                  .arg(id));
    }
    // The list's edit of the entry/exit masses and dates (rounding 0).
    static QString doubleEdit(int entry, int exit, const QString &exitDate = QStringLiteral("NULL"))
    {
        return QStringLiteral("execute procedure PR_UPDATE_PODWOJNE_WAZENIE(%1, 0, %2, %3, 0, NULL, 0, %4, NULL, NULL, "
                              "NULL, NULL)")
            .arg(kWeighing)
            .arg(entry)
            .arg(exit)
            .arg(exitDate);
    }
    static QString removal(int user, int remove)
    {
        return QStringLiteral("execute procedure PR_USUN_PIERWSZE_WAZENIE(%1, %2, 'O', 'O', %3)")
            .arg(kWeighing)
            .arg(user)
            .arg(remove);
    }

    static inline StationRoleServer *db = nullptr;
};

} // namespace

TEST_F(StationRoleRecords, AStoredWeighingChangesOnlyWithTheUsersRightsAndLeavesItsTrace)
{
    const QString w = QString::number(kWeighing);
    // The list's edits below are made from the weighing as each case starts from it.
    resetWeighing();
    const struct
    {
        const char *Name;
        int User; // 0: nobody logged in
        int Deleted;
        QStringList Sql;
        bool Refused;
        const char *Trace;   // the event-log row written, "" for none
        const char *Changes; // the fields it records
    } cases[] = {
        {"masses, nobody", 0, 0, {"update WAZENIA set NETTO = 1, CIEZAR_WJAZD = 10001 where ID = " + w}, true, "", ""},
        {"removed, nobody", 0, 0, {"delete from WAZENIA where ID = " + w}, true, "", ""},
        {"marked deleted, nobody", 0, 0, {removal(0, 1)}, true, "", ""},
        {"the print mark, nobody", 0, 0, {"execute procedure PR_WAZENIE_WYDRUKOWANO(" + w + ")"}, false, "", ""},
        {"net through a procedure, nobody", 0, 0, {"execute procedure PR_UPDATE_WAZENIE_NETTO(" + w + ", 1, 0)"}, true,
         "", ""},
        {"dates through a procedure, nobody", 0, 0, {"execute procedure PROC_WGT_HAND(" + w + ", '2026-01-01 00:00', NULL)"},
         true, "", ""},
        {"removed, edit right only", kEdit, 0, {removal(kEdit, 1)}, true, "", ""},
        {"marked deleted directly, every edit right", kAllEdits, 0, {"update WAZENIA set USUNIETY = 1 where ID = " + w},
         true, "", ""},
        {"masses, edit right only", kEdit, 0, {doubleEdit(10001, 30000)}, true, "", ""},
        {"dates, edit right only", kEdit, 0, {doubleEdit(10000, 30000, QStringLiteral("'2026-05-04 10:00'"))}, true, "",
         ""},
        {"number, edit right only", kEdit, 0,
         {db->weighingEdit(kWeighing, {{QStringLiteral("NR_WAZENIA_NEW"), QStringLiteral("'X/1'")}})}, true, "", ""},
        {"plate, no rights", kNoRights, 0,
         {db->weighingEdit(kWeighing, {{QStringLiteral("NR_REJESTRACYJNY_NEW"), QStringLiteral("'WZ 2'")}})}, true, "",
         ""},
        {"plate, edit right", kEdit, 0,
         {db->weighingEdit(kWeighing, {{QStringLiteral("NR_REJESTRACYJNY_NEW"), QStringLiteral("'WZ 2'")}})}, false,
         "Edycja ważenia: 990201/2026|992", "REJESTRACJA_SAMOCHODU:WZ 1>WZ 2"},
        {"restored, edit right", kEdit, 1, {removal(kEdit, 0)}, true, "", ""},
        {"restored, administrator", 2, 1, {removal(2, 0)}, false, "Anulowanie usunięcia ważenia: 990201/2026|2",
         "USUNIETY:1>0"},
        {"masses, every edit right", kAllEdits, 0, {doubleEdit(10001, 30000)}, false, "Edycja ważenia: 990201/2026|993",
         "CIEZAR_WJAZD:10000.00>10001.00 NETTO:20000.00>19999.00 NETTO_BEZ_ZANIECZYSZCZEN:20000.00>19999.00 "
         "NETTO_BEZ_OPAKOWAN:20000.00>19999.00"},
        {"number and dates, every edit right", kAllEdits, 0,
         {db->weighingEdit(kWeighing, {{QStringLiteral("NR_WAZENIA_NEW"), QStringLiteral("'X/1'")}}),
          doubleEdit(10000, 30000, QStringLiteral("'2026-05-04 10:00'"))},
         false, "Edycja ważenia: 990201/2026|993",
         "NR_WAZENIA:990201/2026>X/1 DATA_WYJAZD:2026-05-04 09:00:00.0000>2026-05-04 10:00:00.0000"},
        {"removed, delete right", kDelete, 0, {removal(kDelete, 1)}, false, "Usunięcie ważenia: 990201/2026|994",
         "USUNIETY:0>1"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        resetWeighing(c.Deleted);
        TDbConnection s;
        station(s);
        logIn(s, c.User);
        EXPECT_EQ(!together(s, c.Sql), c.Refused) << c.Sql.join(QLatin1Char('\n')).toStdString();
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

// The station's own roads write the weighings they store; a weighing stored in a
// transaction is no correction there, and the station's edits are checked and traced
// by the database as any change of a stored weighing.
TEST_F(StationRoleRecords, TheStationsOwnStoreAndEditsAreNoStrangersCorrections)
{
    resetWeighing();
    TDbConnection s;
    station(s);
    // A weighing stored in a transaction is still being stored there: completed and
    // its dates typed by hand in the same transaction, with nobody logged in as at an
    // unattended scale.
    const QString first = db->call(QStringLiteral("PR_WYKONAJ_PIERWSZE_WAZENIE"),
                                   {{QStringLiteral("NR_WAGI"), QStringLiteral("1")},
                                    {QStringLiteral("REJESTRACJA_SAMOCHODU"), QStringLiteral("'WZ 5'")},
                                    {QStringLiteral("CIEZAR_WJAZD"), QStringLiteral("12000")}},
                                   QStringLiteral("ID, STATUS, T, NR"));
    ASSERT_TRUE(together(s, {QStringLiteral("execute block as declare ID integer; declare STATUS integer; "
                                            "declare T timestamp; declare NR varchar(25); begin ") +
                                 first +
                                 QStringLiteral("; execute procedure PR_ZAKONCZ_WAZENIE(ID, 0) returning_values STATUS; "
                                                "execute procedure PROC_WGT_HAND(ID, '2026-05-04 07:00', NULL); "
                                                "execute procedure PR_KWIT_DO_NUMERACJI(ID, 3, 1) "
                                                "returning_values NR, STATUS; end")}));
    const QString stored = value(owner(), QStringLiteral("select max(ID) from WAZENIA where REJESTRACJA_SAMOCHODU = 'WZ 5'"));
    EXPECT_EQ(value(owner(), QStringLiteral("select RODZ_WAZENIA || '/' || DATA_WJAZD from WAZENIA where ID = ") + stored),
              QStringLiteral("2/2026-05-04 07:00:00.0000"));
    // Its ticket number, given after the commit by the numbering in a transaction of its
    // own, ends the store: no correction either.
    EXPECT_EQ(value(owner(), QStringLiteral("select coalesce(NR_WAZENIA, '-') from WAZENIA where ID = ") + stored),
              QStringLiteral("-"));
    EXPECT_FALSE(refused(s, QStringLiteral("execute procedure PR_NUMERUJ_OCZEKUJACE(%1)").arg(stored)));
    EXPECT_EQ(value(owner(), QStringLiteral("select count(*) from NUMERACJA_OCZEKUJACE")), QStringLiteral("0"));
    EXPECT_TRUE(value(owner(), QStringLiteral("select NR_WAZENIA from WAZENIA where ID = ") + stored).endsWith(
        QStringLiteral("/%1").arg(QDate::currentDate().year())));
    EXPECT_EQ(value(owner(), QStringLiteral("select count(*) from LOGS where ID_WAZENIA = ") + stored), QStringLiteral("0"));
    // Only a weighing stored in the caller's own transaction waits for a number.
    EXPECT_TRUE(refused(s, QStringLiteral("execute procedure PR_KWIT_DO_NUMERACJI(%1, 3, 1)").arg(kWeighing)));
    // Completed, it is stored: the next transaction's change is a correction.
    EXPECT_TRUE(refused(s, QStringLiteral("execute procedure PROC_WGT_HAND(%1, '2026-05-04 06:00', NULL)").arg(stored)));
    // A mark in one transaction opens no door to a correction in it.
    EXPECT_FALSE(together(s, {QStringLiteral("execute procedure PR_WAZENIE_WYDRUKOWANO(%1)").arg(kWeighing),
                              QStringLiteral("execute procedure PROC_WGT_HAND(%1, '2026-05-01 08:00', NULL)")
                                  .arg(kWeighing)}));
    EXPECT_EQ(weighing(QStringLiteral("DATA_WJAZD")), QStringLiteral("2026-05-04 08:00:00"));
    // Nor does a client's own row in the table that the roads keep.
    EXPECT_TRUE(refused(s, QStringLiteral("insert into VYK_WAZENIA_ZAPIS (ID_WAZENIA, RODZAJ) values (%1, 'D')")
                               .arg(kWeighing)));

    // The list's edit with the edit right: the procedures check it, the database traces it.
    logIn(s, kEdit);
    owner().ExecuteDirect(QStringLiteral("update WAZENIA set RODZ_WAZENIA = 3, CIEZAR_WYJAZD = 4000, TARA_SAMOCHODU = 4000, "
                                         "NETTO = 8000 where ID = ")
                          + stored);
    EXPECT_FALSE(refused(s, QStringLiteral("execute procedure PR_UPDATE_POJEDYNCZE_WAZENIE(%1, 0, 12000, 3000, "
                                           "0, 0, NULL, 1, 0)")
                                .arg(stored)));
    EXPECT_EQ(value(owner(), QStringLiteral("select TARA_SAMOCHODU || '/' || NETTO from WAZENIA where ID = ") + stored),
              QStringLiteral("3000.00/9000.00"));
    EXPECT_EQ(value(owner(), QStringLiteral("select LOG_1 from LOGS where ID_WAZENIA = ") + stored),
              QStringLiteral("Edycja ważenia: ") +
                  value(owner(), QStringLiteral("select NR_WAZENIA from WAZENIA where ID = ") + stored));
    // Its masses need their own right there too.
    EXPECT_TRUE(refused(s, QStringLiteral("execute procedure PR_UPDATE_POJEDYNCZE_WAZENIE(%1, 0, 13000, 3000, "
                                          "0, 0, NULL, 1, 0)")
                               .arg(stored)));
    // Removing through the list needs the delete right, which the edit right is not.
    EXPECT_TRUE(refused(s, QStringLiteral("execute procedure PR_USUN_PIERWSZE_WAZENIE(%1, %2, 'O', 'O', 1)")
                               .arg(stored)
                               .arg(kEdit)));
    s.Close();
    TDbConnection d;
    station(d);
    logIn(d, kDelete);
    EXPECT_FALSE(refused(d, QStringLiteral("execute procedure PR_USUN_PIERWSZE_WAZENIE(%1, %2, 'O', 'O', 1)")
                                .arg(stored)
                                .arg(kDelete)));
    EXPECT_EQ(value(owner(), QStringLiteral("select USUNIETY from WAZENIA where ID = ") + stored), QStringLiteral("1"));
    EXPECT_EQ(value(owner(), QStringLiteral("select count(*) from LOGS where ID_WAZENIA = ") + stored), QStringLiteral("2"));
    d.Close();
    owner().ExecuteDirect(QStringLiteral("delete from LOGS_ZMIANY where ID_WAZENIA = ") + stored);
    owner().ExecuteDirect(QStringLiteral("delete from LOGS where ID_WAZENIA = ") + stored);
    owner().ExecuteDirect(QStringLiteral("delete from WAZENIA where ID = ") + stored);

    // An open first weighing: completed by the station's road as it is, but its
    // weighed entry mass and time are corrected with the rights alone, and traced.
    owner().ExecuteDirect(QStringLiteral("insert into WAZENIA (ID, NR_WAZENIA, RODZ_WAZENIA, CIEZAR_WJAZD, DATA_WJAZD, "
                                         "USUNIETY) values (990203, '990203/2026', 1, 12000, '2026-05-04 08:00', 0)"));
    TDbConnection e;
    station(e);
    EXPECT_TRUE(refused(e, QStringLiteral("update WAZENIA set CIEZAR_WJAZD = 1 where ID = 990203")));
    EXPECT_TRUE(refused(e, QStringLiteral("execute procedure PROC_WGT_HAND(990203, '2026-05-01 08:00', NULL)")));
    logIn(e, kEdit);
    EXPECT_TRUE(refused(e, QStringLiteral("execute procedure PR_UPDATE_PIERWSZE_WAZENIE(990203, 1, 0, NULL, NULL, "
                                          "NULL)")));
    e.Close();
    TDbConnection all;
    station(all);
    logIn(all, kAllEdits);
    EXPECT_FALSE(refused(all, QStringLiteral("execute procedure PR_UPDATE_PIERWSZE_WAZENIE(990203, 12500, 0, NULL, "
                                             "NULL, NULL)")));
    EXPECT_EQ(value(owner(), QStringLiteral("select LOG_1 from LOGS where ID_WAZENIA = 990203")),
              QStringLiteral("Edycja ważenia: 990203/2026"));
    EXPECT_EQ(value(owner(), QStringLiteral("select POLE || ':' || STARA_WARTOSC || '>' || NOWA_WARTOSC from LOGS_ZMIANY "
                                            "where ID_WAZENIA = 990203")),
              QStringLiteral("CIEZAR_WJAZD:12000.00>12500.00"));
    all.Close();
    TDbConnection f;
    station(f);
    EXPECT_FALSE(refused(f, QStringLiteral("execute procedure PR_ZAKONCZ_WAZENIE(990203, 0)")));
    f.Close();
    EXPECT_EQ(value(owner(), QStringLiteral("select CIEZAR_WJAZD || '/' || RODZ_WAZENIA from WAZENIA where ID = 990203")),
              QStringLiteral("12500.00/2"));
    owner().ExecuteDirect(QStringLiteral("delete from LOGS_ZMIANY where ID_WAZENIA = 990203"));
    owner().ExecuteDirect(QStringLiteral("delete from LOGS where ID_WAZENIA = 990203"));
    owner().ExecuteDirect(QStringLiteral("delete from WAZENIA where ID = 990203"));
}

TEST_F(StationRoleRecords, TheEventLogIsOnlyAddedTo)
{
    resetWeighing();
    const QString row = value(owner(), QStringLiteral("select gen_id(GEN_LOGS_ID, 1) from rdb$database"));
    owner().ExecuteDirect(QStringLiteral("insert into LOGS (ID, TYP, RODZAJ, LOG_1) values (%1, 0, 1, 'zdarzenie')").arg(row));
    owner().ExecuteDirect(QStringLiteral("insert into LOGS_ZMIANY (ID, ID_LOG, ID_WAZENIA, POLE) values "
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
    EXPECT_EQ(value(owner(), QStringLiteral("select LOG_1 from LOGS where ID = ") + row), QStringLiteral("zdarzenie"));
    EXPECT_EQ(value(owner(), QStringLiteral("select count(*) from LOGS_ZMIANY where ID_LOG = ") + row), QStringLiteral("1"));
    EXPECT_EQ(value(owner(), QStringLiteral("select count(*) from LOGS where LOG_1 = 'nowe'")), QStringLiteral("2"));
    // The database's owner still may.
    EXPECT_FALSE(refused(owner(), QStringLiteral("delete from LOGS_ZMIANY where ID_LOG = ") + row));
    EXPECT_FALSE(refused(owner(), QStringLiteral("delete from LOGS where ID = ") + row));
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
    EXPECT_EQ(value(owner(), QStringLiteral("select count(*) from FAKTURY_POZYCJE where ID_FAKTURA = 990301")),
              QStringLiteral("1"));
    EXPECT_EQ(value(owner(), QStringLiteral("select count(*) from KP_POZYCJE where ID_KP = 990401")), QStringLiteral("1"));
    // Nor is a new document without the right to make it.
    EXPECT_TRUE(refused(s, db->call(QStringLiteral("FV_ZAPISZ_FAKTURE"), {{QStringLiteral("TYP"), QStringLiteral("0")},
                                                                         {QStringLiteral("NR_FAKTURY"), QStringLiteral("'FV/990302'")}})));
    s.Close();
    // A document made in the transaction takes its lines, and they may be changed there.
    TDbConnection maker;
    station(maker);
    logIn(maker, kDocuments);
    const QString line = db->call(QStringLiteral("FV_ZAPISZ_POZYCJE_FAKTURY"),
                                  {{QStringLiteral("ID"), QStringLiteral("P")}, {QStringLiteral("ID_FAKTURA"), QStringLiteral("F")},
                                   {QStringLiteral("LP"), QStringLiteral("LP")}, {QStringLiteral("PRODUKT_NAZWA"), QStringLiteral("'Piasek'")},
                                   {QStringLiteral("CENA_NETTO"), QStringLiteral("80.49")}},
                                  QStringLiteral("P"));
    EXPECT_TRUE(together(maker,
                         {QStringLiteral("execute block as declare F integer; declare P integer = 0; declare K integer; "
                                         "declare L integer; declare LP integer = 1; begin ") +
                          db->call(QStringLiteral("FV_ZAPISZ_FAKTURE"), {{QStringLiteral("TYP"), QStringLiteral("0")},
                                                                        {QStringLiteral("NR_FAKTURY"), QStringLiteral("'FV/990302'")}},
                                   QStringLiteral("F")) +
                          QStringLiteral("; ") + line + QStringLiteral("; LP = 2; ") + line + QStringLiteral("; ") +
                          db->call(QStringLiteral("KP_DANE_INSERT_UPDATE"), {{QStringLiteral("ID"), QStringLiteral("0")},
                                                                            {QStringLiteral("TYP_KWITU"), QStringLiteral("0")},
                                                                            {QStringLiteral("SUMA"), QStringLiteral("50")}},
                                   QStringLiteral("K")) +
                          QStringLiteral("; ") +
                          db->call(QStringLiteral("KP_POZYCJE_INSERT_UPDATE"), {{QStringLiteral("ID"), QStringLiteral("0")},
                                                                               {QStringLiteral("ID_KP"), QStringLiteral("K")},
                                                                               {QStringLiteral("KWOTA"), QStringLiteral("50")}},
                                   QStringLiteral("L")) +
                          QStringLiteral("; end")}));
    const QString made = value(owner(), QStringLiteral("select ID from FAKTURY where NR_FAKTURY = 'FV/990302'"));
    ASSERT_FALSE(made.isEmpty());
    EXPECT_EQ(value(owner(), QStringLiteral("select list(LP) from FAKTURY_POZYCJE where ID_FAKTURA = ") + made),
              QStringLiteral("2"));
    // Stored, they are not this user's to change.
    EXPECT_TRUE(refused(maker, db->call(QStringLiteral("FV_ZAPISZ_POZYCJE_FAKTURY"),
                                        {{QStringLiteral("ID"), QStringLiteral("0")}, {QStringLiteral("ID_FAKTURA"), made},
                                         {QStringLiteral("LP"), QStringLiteral("3")}})));
    maker.Close();

    // A waste card and its weighings are written by a logged-in user.
    TDbConnection nobody;
    station(nobody);
    TDbConnection someone;
    station(someone);
    logIn(someone, kNoRights);
    const QString card = db->call(QStringLiteral("PR_KPO_ZAPISZ"), {{QStringLiteral("ID_KPO"), QStringLiteral("0")},
                                                                   {QStringLiteral("NR_KARTY"), QStringLiteral("'KPO/990501'")}});
    EXPECT_TRUE(refused(nobody, card));
    EXPECT_FALSE(refused(someone, card));
    const QString cardId = value(owner(), QStringLiteral("select max(ID) from KPO"));
    const QString cardWeighing = db->call(QStringLiteral("PR_KPO_DODAJ_WAZENIA"),
                                          {{QStringLiteral("ID_KPO"), cardId},
                                           {QStringLiteral("ID_WAZENIA"), QString::number(kWeighing)},
                                           {QStringLiteral("MASA"), QStringLiteral("20")}});
    EXPECT_TRUE(refused(nobody, cardWeighing));
    EXPECT_FALSE(refused(someone, cardWeighing));
    const QString recordCard = db->call(QStringLiteral("PR_KEO_ZAPISZ"), {{QStringLiteral("ID"), QStringLiteral("0")},
                                                                         {QStringLiteral("NR_KARTY"), QStringLiteral("'KEO/1'")}});
    EXPECT_TRUE(refused(nobody, recordCard));
    EXPECT_FALSE(refused(someone, recordCard));
    nobody.Close();
    someone.Close();
    EXPECT_EQ(value(owner(), QStringLiteral("select count(*) from KPO_WAZENIA where ID_KPO = ") + cardId), QStringLiteral("1"));
}
