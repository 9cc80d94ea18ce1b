// The station role writes no table, on a private Firebird server: whoever holds the
// station's database login reads and calls the procedures, and every change of a
// stored weighing, document, price, counter, log row or legal-verification record
// goes through a procedure that checks the logged-in user's right as the matching
// window does and leaves its event-log row. The roads a reviewer found round the
// checks, each tried again: a row's key moved, a document's row locked, the
// procedures that checked nothing, an open first weighing completed with another
// entry, the columns and side records nothing checked, the counters and the log,
// lock-outs in parallel, the station login's own password.
#include <gtest/gtest.h>

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <functional>
#include <thread>

#include "core/support/StationRoleServer.h"
#include "core/vykDbIsolation.h"
#include "core/vykPasswordHash.h"
#include "support/StoredPassword.h"

using vyktest::StationRoleServer;

namespace {

// The expected event-log texts below spell these users' IDs out as digits: 991 for kNoRights, 992
// for kEdit, 993 for kAllEdits and 994 for kDelete, as in "Edycja ważenia: 990201/2026|992".
// Renumbering them in StationRoleServer means changing those strings as well.
constexpr int kNoRights = StationRoleServer::NoRights;
constexpr int kEdit = StationRoleServer::Edit;
constexpr int kAllEdits = StationRoleServer::AllEdits;
constexpr int kDelete = StationRoleServer::Delete;
// The administrator whose calls the settings cases expect to succeed. Their checks look for
// ID_UZYTKOWNIK = 2 in the log as a literal, so this value is tied to those query texts.
constexpr int kAdmin = 2;

// A completed entry/exit weighing (24,000 in, 9,000 out, net 15,000), a single one
// (gross 20,000, tare 8,000), another single one, an open first weighing, the two parts
// of a divided single weighing (net 8,000 and 4,000), an invoice with a line of 80.49
// on the weighing, a cash slip with a line, a scale's legal-verification record.
constexpr int kDouble = 990201;
// The weighing IDs stay within 990200 to 990299, because reset() clears LOGS and LOGS_ZMIANY by
// that range. The cases' own target IDs, 990250, 990251 and 990299, lie in it too. A weighing
// numbered outside it would keep its log rows from one case to the next and spoil the trace
// comparisons.
constexpr int kSingle = 990202;
constexpr int kSingle2 = 990204;
constexpr int kOpen = 990203;
constexpr int kPart1 = 990205;
constexpr int kPart2 = 990206;
// The ID of a header in PODZIAL_WAZENIA, not of a weighing: both parts carry it in
// ID_PODZIAL_WAZENIA, and the header names kPart1 in ID_WAZENIA.
constexpr int kSplit = 990701;
// The invoice's log rows are found by LOG_2 = 'FAKTURY 990301', made from this ID, since an
// invoice has no ID_WAZENIA to look for. Its number, FV/990301, comes from the same value.
constexpr int kInvoice = 990301;
constexpr int kLine = 990311;
constexpr int kSlip = 990401;

// Runs the cases against one server shared by the whole suite, so a database change outlives the
// test that made it. A test therefore calls reset() before it relies on the records. Station
// connections are opened inside the tests, because a login belongs to one attachment, while the
// preparing and the checking go through the owner's connection.
class StationRoleWrites : public ::testing::Test
{
protected:
    // Runs once before the suite's first test. It asserts nothing about the server: whether it is
    // installed and running is judged in SetUp(), where a test can be skipped or failed by itself.
    static void SetUpTestSuite()
    {
        db = new StationRoleServer(StationRoleServer::operators());
    }
    static void TearDownTestSuite()
    {
        // Connections that the tests open are locals and are gone by now. The pointer is cleared
        // so that a repeated run of the suite starts from null and gets a server of its own from
        // SetUpTestSuite().
        delete db;
        db = nullptr;
    }
    void SetUp() override
    {
        // A machine without Firebird skips the tests, while an installed server that did not start
        // fails them. The order matters: asked the other way round, a missing installation would
        // be reported as a failure.
        if (!db->installed())
            GTEST_SKIP() << db->error().toStdString();
        ASSERT_TRUE(db->running()) << db->error().toStdString();
    }
    // Hands out the connection that db holds, so it is valid only between SetUpTestSuite() and
    // TearDownTestSuite(). The tests use it for what the station role may not do, and also to hold
    // uncommitted row locks against a station.
    static TDbConnection &owner() { return db->owner(); }
    static QString value(TDbConnection &c, const QString &sql) { return StationRoleServer::value(c, sql); }
    static QString ownerValue(const QString &sql) { return value(owner(), sql); }
    // The records as each case starts from them, written by the owner (neither
    // checked nor traced), with no event-log row of them.
    static void reset()
    {
        TDbConnection &o = owner();
        // One template for all the weighings. QString::arg fills the lowest free number at each
        // call, in all its places, so the calls must follow the order %1 to %10. For kDouble, %1
        // gives both the ID and the number 990201/2026, and %7 puts 15000 into all three net
        // columns. Only the plate, %3, has quotes here; the exit time brings its own, so that null
        // can be passed instead.
        const QString weighing = QStringLiteral(
            "update or insert into WAZENIA (ID, NR_WAZENIA, RODZ_WAZENIA, REJESTRACJA_SAMOCHODU, CIEZAR_WJAZD, "
            "CIEZAR_WYJAZD, TARA_SAMOCHODU, NETTO, NETTO_BEZ_ZANIECZYSZCZEN, NETTO_BEZ_OPAKOWAN, DATA_WJAZD, "
            "DATA_WYJAZD, USUNIETY, CZY_ZAKSIEGOWANO, ID_PODZIAL_WAZENIA, WARTOSC_PODZIALU, KLIENT_NIP_NR_DOWODU, "
            "KOD1, WARTOSC1) values (%1, '%1/2026', %2, '%3', %4, %5, %6, %7, %7, %7, '2026-05-04 08:00', %8, 0, 0, "
            "%9, %10, '525-111-22-33', 'PS', 'Piasek') matching (ID)");
        // Kind 2, entry and exit: 24000 - 9000 = 15000 net. The tare stays null because the empty
        // mass was weighed at the exit, and the last two nulls say that it belongs to no split.
        o.ExecuteDirect(weighing.arg(kDouble).arg(2).arg(QStringLiteral("WZ 1")).arg(24000).arg(9000)
                            .arg(QStringLiteral("null")).arg(15000).arg(QStringLiteral("'2026-05-04 09:00'"))
                            .arg(QStringLiteral("null")).arg(QStringLiteral("null")));
        // Two alike records of kind 3, gross 20000 less tare 8000 gives 12000 net. They share the
        // plate WZ 2, which the merge cases pass to PR_POLACZ_WAZENIA. Entry and exit times are
        // equal and the tare is stored as the exit mass too.
        for (int id : {kSingle, kSingle2})
            o.ExecuteDirect(weighing.arg(id).arg(3).arg(QStringLiteral("WZ 2")).arg(20000).arg(8000).arg(8000)
                                .arg(12000).arg(QStringLiteral("'2026-05-04 08:00'")).arg(QStringLiteral("null"))
                                .arg(QStringLiteral("null")));
        // Kind 1 with an entry mass alone; the six nulls are exit mass, tare, net, exit time and
        // the two split columns. The completion cases expect the 12000 and the entry time of 08:00
        // to survive whatever the station sends.
        o.ExecuteDirect(weighing.arg(kOpen).arg(1).arg(QStringLiteral("FALSZ 1")).arg(12000)
                            .arg(QStringLiteral("null")).arg(QStringLiteral("null")).arg(QStringLiteral("null"))
                            .arg(QStringLiteral("null")).arg(QStringLiteral("null")).arg(QStringLiteral("null")));
        // The header describes the undivided load, 20000 - 8000 = 12000 net, which the two parts
        // below share as 8000 and 4000.
        o.ExecuteDirect(QStringLiteral("update or insert into PODZIAL_WAZENIA (ID, ID_WAZENIA, RODZ_PODZIALU, "
                                       "RODZ_WAZENIA, CIEZAR_WJAZD, TARA, NETTO, USUNIETY) values (%1, %2, 1, 3, "
                                       "20000, 8000, 12000, 0) matching (ID)")
                            .arg(kSplit)
                            .arg(kPart1));
        // The part with a share of its own: WARTOSC_PODZIALU and the net are both 8000.
        o.ExecuteDirect(weighing.arg(kPart1).arg(3).arg(QStringLiteral("WZ 3")).arg(20000).arg(8000).arg(8000)
                            .arg(8000).arg(QStringLiteral("'2026-05-04 08:00'")).arg(kSplit).arg(8000));
        // The part that takes the rest: its share is 0 and its net is 12000 - 8000 = 4000. The
        // case that raises the header to 50000 and recomputes the rest looks at this net, which
        // must still read 4000.00.
        o.ExecuteDirect(weighing.arg(kPart2).arg(3).arg(QStringLiteral("WZ 3")).arg(20000).arg(8000).arg(8000)
                            .arg(4000).arg(QStringLiteral("'2026-05-04 08:00'")).arg(kSplit).arg(0));
        o.ExecuteDirect(QStringLiteral("update or insert into FAKTURY (ID, TYP, NR_FAKTURY, USUNIETY) "
                                       "values (%1, 0, 'FV/%1', 0) matching (ID)")
                            .arg(kInvoice));
        // Matching on the ID puts the price back to 80.49 after the case that lawfully changes it
        // to 70, and makes the line live again.
        o.ExecuteDirect(QStringLiteral("update or insert into FAKTURY_POZYCJE (ID, ID_FAKTURA, LP, PRODUKT_NAZWA, "
                                       "PRODUKT_CENA_JEDN, CENA_NETTO, USUNIETY) values (%1, %2, 1, 'Piasek', 80.49, "
                                       "80.49, 0) matching (ID)")
                            .arg(kLine)
                            .arg(kInvoice));
        // Drops whatever lines a case managed to add, so that the case adding a line can expect a
        // count of exactly 1 afterwards.
        o.ExecuteDirect(QStringLiteral("delete from FAKTURY_POZYCJE where ID_FAKTURA = %1 and ID <> %2")
                            .arg(kInvoice)
                            .arg(kLine));
        o.ExecuteDirect(QStringLiteral("update or insert into KP_DANE (ID, TYP_KWITU, SUMA, USUNIETY) "
                                       "values (%1, 0, 50, 0) matching (ID)")
                            .arg(kSlip));
        // The slip starts each case without lines, and the case that tries to add one expects the
        // count to be 0 still.
        o.ExecuteDirect(QStringLiteral("delete from KP_POZYCJE where ID_KP = %1").arg(kSlip));
        // The expiry date 2027-01-10 is what the refused cases must find unchanged; the one that
        // gives the password first moves it to 2030-01-01.
        o.ExecuteDirect(QStringLiteral("update or insert into WAGI_LEGALIZACJE (ID_WAGI, OPIS_1, DATA_LEGALIZACJI, "
                                       "DATA_WYGASNIECIA) values (1, 'Legalizacja', '2025-01-10', '2027-01-10') "
                                       "matching (ID_WAGI)"));
        // The upsert above restores only the weighing's own columns, so its side records need
        // removing one table at a time. Only kDouble's are cleared, since the cases add side
        // records to no other weighing. A case that stores something in a further side table needs
        // a delete here, or its count check will see rows left by an earlier case.
        o.ExecuteDirect(QStringLiteral("delete from WAZENIA_OSIE where ID_WAZENIA = %1").arg(kDouble));
        o.ExecuteDirect(QStringLiteral("delete from WAZENIA_CENY where ID_WAZENIA = %1").arg(kDouble));
        o.ExecuteDirect(QStringLiteral("delete from WAZENIA_ZANIECZYSZCZENIA where ID_WAZENIA = %1").arg(kDouble));
        o.ExecuteDirect(QStringLiteral("delete from KSIEGOWANIA where ID_WAZENIA = %1").arg(kDouble));
        o.ExecuteDirect(QStringLiteral("delete from WAZENIA_KONTENER where ID_WAZENIA = %1").arg(kDouble));
        o.ExecuteDirect(QStringLiteral("delete from WAZENIA_PARAMETRY where ID_WAZENIA = %1").arg(kDouble));
        o.ExecuteDirect(QStringLiteral("delete from WAZENIA_OPAKOWANIA where ID_WAZENIA = %1").arg(kDouble));
        o.ExecuteDirect(QStringLiteral("delete from LOGS_ZMIANY where ID_WAZENIA between 990200 and 990299"));
        // These change rows are found through their parent row in LOGS, so this must run before
        // the parents are deleted below. The other way round the subselect would find nothing, and
        // old price changes would stay for the invoice case to read.
        o.ExecuteDirect(QStringLiteral("delete from LOGS_ZMIANY where ID_LOG in (select ID from LOGS where LOG_2 = "
                                       "'FAKTURY %1')")
                            .arg(kInvoice));
        // Rows of type 2, the settings' log, go whatever they are about. The settings cases count
        // such rows by user and text and expect exactly 1, so one left by an earlier run would
        // make the count 2.
        o.ExecuteDirect(QStringLiteral("delete from LOGS where ID_WAZENIA between 990200 and 990299 or TYP = 2 "
                                       "or LOG_1 = 'proba' or LOG_2 = 'FAKTURY %1'")
                            .arg(kInvoice));
        // Setting the password anew also ends a pause after wrong answers, so a test that provoked
        // one does not hinder the next. The cases answer with 'legal-1', which must agree with
        // this text.
        o.ExecuteDirect(QStringLiteral("execute procedure PR_VYK_SEKRET_USTAW('LEGALIZACJE_HASLO', 'legal-1', 1)"));
        // Clears the counter and the lock of all users, not only those of this test: a lock left
        // by the lock-out test would make later logins fail for a reason that has nothing to do
        // with the case.
        o.ExecuteDirect(QStringLiteral("update UZYTKOWNICY set NIEUDANE_LOGOWANIA = 0, BLOKADA_DO = NULL"));
        // Removes the enterprise that the administrator's case adds, so that ID 990 has no row
        // again and the same call is once more an addition rather than an edit. 'Fałsz' is the
        // name that the refused case tries to store.
        o.ExecuteDirect(QStringLiteral("delete from LICENCJA where NAZWA_FIRMY in ('Oddział Próba', 'Fałsz')"));
        // The dictionary record which the two default cases choose by its ID. The default itself
        // is dropped in the next statement, so the refused case can expect no such key in
        // KONFIGURACJA.
        o.ExecuteDirect(QStringLiteral("update or insert into TAB_6 (ID, KOD, WARTOSC, USUNIETY) values (990601, "
                                       "'PR', 'Próba', 0) matching (ID)"));
        o.ExecuteDirect(QStringLiteral("delete from KONFIGURACJA where KLUCZ = 'TABLICA_6_DOMYSLNY'"));
        o.ExecuteDirect(QStringLiteral("delete from LOGS where TYP = 2 and (LOG_1 like '%firmy%' or "
                                       "LOG_1 starting with 'Domyślny rekord')"));
    }
    // The event-log rows of a weighing ("text|user") and its recorded changes
    // ("FIELD:old>new"), in order.
    static QString trace(int weighing)
    {
        // Type 4 is a weighing's history, so other log rows that mention the weighing do not
        // count. The inner select sorts by ID before the rows are joined by ";", which makes two
        // rows come out as "first|user;second|user". A weighing without history gives an empty
        // text, which is what refused cases expect.
        return ownerValue(QStringLiteral("select list(LOG_1 || '|' || coalesce(ID_UZYTKOWNIK, ''), ';') from "
                                         "(select LOG_1, ID_UZYTKOWNIK from LOGS where TYP = 4 and ID_WAZENIA = %1 "
                                         "order by ID)")
                              .arg(weighing));
    }
    // Reads the field changes by weighing, whichever log row they hang on. A null is shown as
    // nothing, so a value set for the first time reads "FIELD:>new". Fields are separated by a
    // space, and values may hold spaces as well, so the text is for comparing whole, not for
    // splitting.
    static QString changes(int weighing)
    {
        return ownerValue(QStringLiteral("select list(POLE || ':' || coalesce(STARA_WARTOSC, '') || '>' || "
                                         "coalesce(NOWA_WARTOSC, ''), ' ') from (select POLE, STARA_WARTOSC, "
                                         "NOWA_WARTOSC from LOGS_ZMIANY where ID_WAZENIA = %1 order by ID)")
                              .arg(weighing));
    }
    // Owned by the suite: made in SetUpTestSuite() and deleted in TearDownTestSuite(). A plain
    // pointer keeps the server's life within the suite rather than until the program's static
    // objects are destroyed.
    static inline StationRoleServer *db = nullptr;
};

// Ready-made text for statements that end in "ID = ", where it is appended instead of being filled
// in with arg().
const QString w = QString::number(kDouble);
const QString s1 = QString::number(kSingle);

// An enterprise stored by the settings window: ID 0 or one without a row adds one.
QString cmpEdit(int id, const QString &name)
{
    // The placeholders are filled before the 19 nulls and the closing 0 are appended. The name
    // goes between quotes as it is, so it must contain no apostrophe. With ID 990, which has no
    // row, the call adds an enterprise and the log reads " > Oddział Próba 111"; with ID 1 it
    // edits the existing one.
    return QStringLiteral("execute procedure PR_CMP_EDIT(null, '111', %1, '%2', ").arg(id).arg(name) +
           QStringLiteral("null, ").repeated(19) + QStringLiteral("0)");
}

// The single weighing's edit of its masses as the list sends it (rounding 0).
QString singleEdit(int id, int gross, int tare)
{
    // Sends both masses even if only one differs, and the case decides which one that is. Against
    // the stored 20000/8000, singleEdit(kSingle, 21000, 8000) changes the gross and is refused to
    // kEdit, while (20000, 7000) changes the tare and gives 20000 - 7000 = 13000 net.
    return QStringLiteral("execute procedure PR_UPDATE_POJEDYNCZE_WAZENIE(%1, 0, %2, %3, 0, 0, NULL, NULL, NULL)")
        .arg(id)
        .arg(gross)
        .arg(tare);
}

} // namespace

// The role reads and calls; it holds no INSERT, UPDATE, DELETE or REFERENCES of any
// table and no generator, nor the inner procedures; every procedure, function and
// trigger holds what its own text names.
TEST_F(StationRoleWrites, TheRoleReadsAndCallsButWritesNoTableNorGenerator)
{
    // Asks the system tables what is granted and lists every offending grant, so a failure prints
    // the names and a pass is an empty text. PUBLIC and the login VYKSTACJA are asked about as
    // well as the role, since a right given to either would reach a station just the same.
    // Firebird's object types used here are 0 for a table, 5 for a procedure, 13 for a role and 14
    // for a generator.
    EXPECT_EQ(ownerValue(QStringLiteral(
                  "select list(trim(P.RDB$PRIVILEGE) || ' ' || trim(P.RDB$RELATION_NAME), ', ') "
                  "from RDB$USER_PRIVILEGES P where ((P.RDB$USER = 'VYK_STACJA' and P.RDB$USER_TYPE = 13) or "
                  "(P.RDB$USER in ('PUBLIC', 'VYKSTACJA') and "
                  "P.RDB$RELATION_NAME not similar to '(RDB|MON|SEC)$%')) and "
                  "((P.RDB$OBJECT_TYPE = 0 and P.RDB$PRIVILEGE in ('I', 'U', 'D', 'R')) or P.RDB$OBJECT_TYPE = 14 "
                  "or (P.RDB$OBJECT_TYPE = 5 and P.RDB$RELATION_NAME in ('PR_VYK_SESJA_USTAW', 'LOGS_ZMIANY_INSERT', "
                  "'PR_VYK_LOGIN_PROBA', 'PR_VYK_WAZENIE_LOG', 'KP_DANE_SUMY_DODAJ', 'PR_VYK_ZMIANA_LOG')))")),
              QString());
    // It reads every table and view but the private ones.
    EXPECT_EQ(ownerValue(QStringLiteral(
                  "select list(trim(R.RDB$RELATION_NAME), ', ') from RDB$RELATIONS R "
                  "where coalesce(R.RDB$SYSTEM_FLAG, 0) = 0 and R.RDB$RELATION_NAME not in ('UZYTKOWNICY', "
                  "'VYK_SEKRETY', 'VYK_LOGOWANIE_AUTO', 'VYK_WAZENIA_ZAPIS', 'VYK_DOKUMENTY_ZAPIS', "
                  "'VYK_SEKRETY_ZGODNE') and not exists (select 1 from RDB$USER_PRIVILEGES P "
                  "where P.RDB$USER = 'VYK_STACJA' and P.RDB$RELATION_NAME = R.RDB$RELATION_NAME "
                  "and P.RDB$PRIVILEGE = 'S')")),
              QString());
    // What a body names is granted to it, derived by the set-up.
    EXPECT_EQ(ownerValue(QStringLiteral(
                  "select count(*) from RDB$DEPENDENCIES D join RDB$RELATIONS R on R.RDB$RELATION_NAME = "
                  "D.RDB$DEPENDED_ON_NAME and coalesce(R.RDB$SYSTEM_FLAG, 0) = 0 "
                  "where D.RDB$DEPENDENT_TYPE = 5 and D.RDB$DEPENDED_ON_TYPE = 0 and not exists (select 1 "
                  "from RDB$USER_PRIVILEGES P where P.RDB$USER = D.RDB$DEPENDENT_NAME and P.RDB$USER_TYPE = 5 "
                  "and P.RDB$RELATION_NAME = D.RDB$DEPENDED_ON_NAME and P.RDB$PRIVILEGE = 'D')")),
              QStringLiteral("0"));
    EXPECT_EQ(ownerValue(QStringLiteral(
                  "select count(*) from RDB$USER_PRIVILEGES P where P.RDB$USER = 'TR_WAZENIA_ZMIANA_PRAWO' "
                  "and P.RDB$USER_TYPE = 2 and P.RDB$RELATION_NAME = 'LOGS' and P.RDB$PRIVILEGE = 'D'")),
              QStringLiteral("0")); // it writes the log through its procedure alone
    // One grant row for each of the two tables makes 2. Together with the check above this shows
    // that the right to write the log sits with the inner procedure and not with the trigger that
    // calls it.
    EXPECT_EQ(ownerValue(QStringLiteral(
                  "select count(*) from RDB$USER_PRIVILEGES P where P.RDB$USER = 'PR_VYK_WAZENIE_LOG' "
                  "and P.RDB$USER_TYPE = 5 and P.RDB$RELATION_NAME in ('LOGS', 'VYK_WAZENIA_ZAPIS') "
                  "and P.RDB$PRIVILEGE = 'D'")),
              QStringLiteral("2"));
    // A station still reads and stores: a procedure is its road.
    TDbConnection c;
    // The grants were read from the catalogue so far; from here a real station connection shows
    // that reading and calling do work, which a role stripped of everything would fail.
    db->station(c);
    EXPECT_FALSE(value(c, QStringLiteral("select count(*) from WAZENIA")).isEmpty());
    // The third argument is the row's type. Type 0 is open to a station even with nobody logged
    // in, as here, while type 4, a weighing's history, is refused in one of the cases further
    // down.
    EXPECT_FALSE(StationRoleServer::refused(
        c, QStringLiteral("execute procedure LOGS_INSERT(0, 0, 0, 1, 'proba', '', 0, '', '')")));
}

// No code of the station writes a table itself: every write of a client is a call of
// a procedure, which checks the user's right and writes the event log. The SQL texts of
// the station's C++ code (adjacent string literals taken as one) hold no INSERT,
// UPDATE, DELETE or MERGE statement, but the set-up's own records of the upgrade
// (written as the database's owner) and the traffic lights' own MySQL database.
TEST(StationSource, NoStationCodeWritesATableItself)
{
    // The root comes from the build as a macro, so the test reads the source tree that the program
    // was built from and needs no database server. That is why it is a plain TEST outside the
    // fixture.
    const QString root = QStringLiteral(VYK_SOURCE_DIR);
    // Compared as prefixes of the path relative to the root. "build" has no slash on purpose of
    // the comparison: it covers build/ as well as names such as build-debug/, and likewise any
    // other path that begins with these letters.
    const QStringList notStation = {QStringLiteral("tests/"), QStringLiteral("bench/"),
                                    QStringLiteral("tools/screens/"), QStringLiteral("build")};
    // Matched by the whole relative path, not by prefix, so moving or renaming one of these files
    // brings it under the scan.
    const QStringList otherOwners = {QStringLiteral("core/vykDbSchema.cpp"), QStringLiteral("devices/TrfLgtMySql.cpp")};
    // Matches a string literal together with those that follow it after nothing but white space,
    // as the C++ compiler joins them. An escaped quote does not end a literal, and a literal does
    // not run over a line end. Anything else between two literals, a call or a comment for
    // instance, starts a new match. The raw string has the delimiter "re" because the pattern
    // itself contains a quote after a bracket.
    const QRegularExpression literals(QStringLiteral(R"re("((?:[^"\\\n]|\\.)*)"(?:\s*"((?:[^"\\\n]|\\.)*)")*)re"));
    // Looks for whole statements and not for single words, so "for update" or "before insert" in a
    // text is no finding. An update needs its table, with or without an alias, and SET: "update
    // KPO set" and "update KPO k set" both match. White space in the pattern may be a line break,
    // and case does not matter.
    const QRegularExpression write(QStringLiteral(R"re(\b(insert\s+into|update\s+or\s+insert|merge\s+into|)re"
                                                  R"re(delete\s+from|update\s+\w+(\s+\w+)?\s+set)\b)re"),
                                   QRegularExpression::CaseInsensitiveOption);
    // The SQL of one file's string literals, adjacent literals joined.
    const auto sqlOf = [&](const QString &text) {
        QStringList out;
        for (auto m = literals.globalMatch(text); m.hasNext();) {
            QString joined = m.next().captured(0);
            // Takes out each closing quote with the opening one after it, turning "delete " "from
            // KPO" into "delete from KPO". Without this a statement split over two source lines
            // would slip past the pattern. The outer two quotes stay and do not disturb the match.
            joined.remove(QRegularExpression(QStringLiteral(R"re("\s*")re")));
            out << joined;
        }
        return out;
    };
    const auto writesIn = [&](const QString &path) {
        QFile f(path);
        // A file that cannot be read yields a finding of its own, so it turns up among the
        // offenders instead of counting as one without writes.
        if (!f.open(QIODevice::ReadOnly))
            return QStringList{QStringLiteral("unreadable")};
        QStringList found;
        // Character literals first: a quote among them opens no string.
        QString text = QString::fromUtf8(f.readAll());
        // Removes a quote character such as '"', which would otherwise be taken as the start of a
        // string and shift all the pairs after it. One-letter SQL values like 'O' inside strings
        // vanish too, but the write pattern looks at keywords and does not need them.
        text.remove(QRegularExpression(QStringLiteral(R"re('(?:[^'\\\n]|\\.)')re")));
        // Each joined text gives at most one finding, cut to 120 characters, enough to find the
        // statement in the file without flooding the failure message.
        for (const QString &sql : sqlOf(text))
            if (write.match(sql).hasMatch())
                found << sql.left(120);
        return found;
    };
    // The scan finds what it looks for: the screens' sample data is seeded directly.
    EXPECT_FALSE(writesIn(root + QStringLiteral("/tools/screens/screens_weighlist.cpp")).isEmpty());

    QStringList offenders;
    int files = 0;
    QDirIterator it(root, {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        // Made relative first, because the two exclusion lists hold paths as seen from the root;
        // an absolute path would match none of them.
        const QString rel = QDir(root).relativeFilePath(it.next());
        // A leading dot leaves out hidden directories at the root. The tests and the screen tools
        // are left out because they seed tables directly, as the sample checked above does.
        if (rel.startsWith(QLatin1Char('.')) || otherOwners.contains(rel) ||
            std::any_of(notStation.begin(), notStation.end(), [&](const QString &d) { return rel.startsWith(d); }))
            continue;
        ++files;
        for (const QString &sql : writesIn(root + QLatin1Char('/') + rel))
            offenders << rel + QStringLiteral(": ") + sql;
    }
    // Guards against a pass that proves nothing: with a wrong root the walk would find no files,
    // hence no offenders. The number is a lower bound on the files left after the exclusions, so
    // it needs lowering only if the source tree shrinks that far.
    EXPECT_GT(files, 500);
    EXPECT_TRUE(offenders.isEmpty()) << offenders.join(QLatin1Char('\n')).toStdString();
}

// Each road found round the checks, under the station role: what is refused changes
// nothing; what the user's rights allow is done and written to the event log.
TEST_F(StationRoleWrites, TheRoadsRoundTheChecksAreClosed)
{
    // The list's edits below are made from the records as each case starts from them.
    reset();
    // One row per attempt: who tries, what is sent, and what the database must look like
    // afterwards. The order of the initialisers follows the fields. The table is built once, after
    // the reset() above, because db->weighingEdit() is called while it is being filled; the loop
    // then restores the same records before each row, so those prepared edits still fit them.
    const struct
    {
        // Goes into SCOPED_TRACE, so a failure inside the loop tells which case it belongs to; the
        // assertions are the same lines for all of them.
        const char *Name;
        int User; // 0: nobody logged in
        // A refusal has to undo the statements before it as well. In "a booking cancelled by an
        // operator" the first call, the booking, is allowed by itself, as the case before it
        // shows. The second is refused, and the check expects CZY_ZAKSIEGOWANO to be 0: the
        // booking went with it.
        QStringList Sql; // one transaction
        // True if the list as a whole must fail. It does not say which statement is refused, so a
        // case of several statements relies on its check for the rest.
        bool Refused;
        // Refused cases read the value that the attempt aimed at, to show that it kept its old
        // state. Allowed ones read the new value or, for settings and invoices, the log row
        // itself, for example the old and new price "80.49000>70.00000" joined with the user's ID.
        // Where only the refusal matters the query is a plain "select 1".
        QString Check;         // a query read afterwards (by the owner) ...
        // Compared as text, so the number of decimals counts: masses come as 4000.00 and line
        // prices as 80.49000. A date read as a column gives "2027-01-10 00:00:00", while one
        // joined to other text in SQL carries fractions of a second, "2030-01-01 00:00:00.0000".
        const char *Expected;  // ... and its value
        // Set for cases about a weighing's history. Invoice, slip and settings cases leave it 0
        // because trace() reads type 4 rows of a weighing only, and they look for their own log
        // rows in Check where they need them.
        int Traced;            // the weighing whose event log is looked at (0: none)
        // The form is "text|user ID", as trace() gives it. An empty text is expected after every
        // traced refusal, but also after one success: completing an open first weighing through
        // PR_ZAKONCZ_WAZENIE is ordinary work and leaves no history row.
        const char *Trace;     // its rows, "" for none
    } cases[] = {
        // A row's key, and the dummy row to move it through.
        {"a key moved", kAllEdits, {QStringLiteral("update WAZENIA set ID = 990299 where ID = ") + w}, true,
         QStringLiteral("select count(*) from WAZENIA where ID = ") + w, "1", kDouble, ""},
        {"a dummy weighing", 0, {QStringLiteral("insert into WAZENIA (ID, RODZ_WAZENIA) values (990250, 1)")}, true,
         QStringLiteral("select count(*) from WAZENIA where ID = 990250"), "0", 0, ""},
        {"removed by the automatic login", kNoRights, {QStringLiteral("update WAZENIA set USUNIETY = 1 where ID = ") + w},
         true, QStringLiteral("select USUNIETY from WAZENIA where ID = ") + w, "0", kDouble, ""},
        {"removed through the list without the right", kEdit,
         {QStringLiteral("execute procedure PR_USUN_PIERWSZE_WAZENIE(%1, %2, 'O', 'O', 1)").arg(w).arg(kEdit)}, true,
         QStringLiteral("select USUNIETY from WAZENIA where ID = ") + w, "0", kDouble, ""},
        {"removed through the list", kDelete,
         {QStringLiteral("execute procedure PR_USUN_PIERWSZE_WAZENIE(%1, %2, 'O', 'O', 1)").arg(w).arg(kDelete)}, false,
         QStringLiteral("select USUNIETY from WAZENIA where ID = ") + w, "1", kDouble,
         "Usunięcie ważenia: 990201/2026|994"},
        // A document's row locked in the transaction proves nothing.
        {"a stored invoice's line, its row locked", kNoRights,
         {QStringLiteral("select ID from FAKTURY where ID = %1 with lock").arg(kInvoice),
          QStringLiteral("execute procedure FV_ZAPISZ_POZYCJE_FAKTURY(%1, %2, null, null, null, 1, 'Piasek', null, "
                         "null, null, 1, 0.01, 0.01, 23, 0, 0, 0.01, 0, 0, 1, %3, 0)")
              .arg(kLine)
              .arg(kInvoice)
              .arg(kNoRights)},
         true, QStringLiteral("select PRODUKT_CENA_JEDN from FAKTURY_POZYCJE where ID = %1").arg(kLine), "80.49000", 0,
         ""},
        {"a line added to a stored invoice", kNoRights,
         {QStringLiteral("execute procedure FV_ZAPISZ_POZYCJE_FAKTURY(0, %1, null, null, null, 2, 'Żwir', null, null, "
                         "null, 1, 1230, 1230, 23, 0, 282.90, 1512.90, 0, 0, 1, %2, 0)")
              .arg(kInvoice)
              .arg(kNoRights)},
         true, QStringLiteral("select count(*) from FAKTURY_POZYCJE where ID_FAKTURA = %1").arg(kInvoice), "1", 0, ""},
        {"a line added to a stored cash slip", kNoRights,
         {QStringLiteral("execute procedure KP_POZYCJE_INSERT_UPDATE(0, %1, 2, null, 'Żwir', 1230, null, %2, 0, null, "
                         "null, 1000, 23, 0)")
              .arg(kSlip)
              .arg(kNoRights)},
         true, QStringLiteral("select count(*) from KP_POZYCJE where ID_KP = %1").arg(kSlip), "0", 0, ""},
        {"a stored invoice's line price with the edit right", kAllEdits,
         {QStringLiteral("execute procedure FV_ZAPISZ_POZYCJE_FAKTURY(%1, %2, null, null, null, 1, 'Piasek', null, "
                         "null, null, 1, 70, 70, 23, 0, 16.10, 86.10, 0, 0, 1, %3, 0)")
              .arg(kLine)
              .arg(kInvoice)
              .arg(kAllEdits)},
         false,
         QStringLiteral("select L.LOG_1 || '|' || L.ID_UZYTKOWNIK || '|' || Z.STARA_WARTOSC || '>' || Z.NOWA_WARTOSC "
                        "from LOGS L join LOGS_ZMIANY Z on Z.ID_LOG = L.ID where L.LOG_2 = 'FAKTURY %1' and "
                        "Z.POLE = 'POZ1.PRODUKT_CENA_JEDN'")
             .arg(kInvoice),
         "Edycja faktury: FV/990301|993|80.49000>70.00000", 0, ""},
        {"a line moved off a stored invoice", kAllEdits,
         {QStringLiteral("update FAKTURY_POZYCJE set ID_FAKTURA = 990302 where ID = %1").arg(kLine)}, true,
         QStringLiteral("select ID_FAKTURA from FAKTURY_POZYCJE where ID = %1").arg(kLine), "990301", 0, ""},
        // The procedures that checked nothing.
        {"a pair's data copied onto a stored weighing", kNoRights,
         {QStringLiteral("execute procedure WAZENIA_LACZENIE_INSERT_UPDATE(%1, %2, 1, 1, %3, 0)")
              .arg(kOpen)
              .arg(w)
              .arg(kNoRights)},
         true, QStringLiteral("select REJESTRACJA_SAMOCHODU from WAZENIA where ID = ") + w, "WZ 1", kDouble, ""},
        {"a split's header raised and its rest recomputed", kEdit,
         {QStringLiteral("execute procedure PODZIAL_WAZENIA_INSERT_UPDATE(0, null, null, 1, 3, 8000, null, 50000, %1, "
                         "%2, 1)")
              .arg(kSplit)
              .arg(kPart1),
          QStringLiteral("execute procedure PR_PODZIAL_OBLICZ_RESZTE(%1, 0)").arg(kSplit)},
         true, QStringLiteral("select NETTO from WAZENIA where ID = %1").arg(kPart2), "4000.00", kPart2, ""},
        {"two single weighings merged without the right", kNoRights,
         {QStringLiteral("execute procedure PR_POLACZ_WAZENIA(%1, %2, 'WZ 2', %3, 'O', 'O', 0)")
              .arg(kSingle)
              .arg(kSingle2)
              .arg(kNoRights)},
         true, QStringLiteral("select RODZ_WAZENIA || '/' || NETTO from WAZENIA where ID = ") + s1, "3/12000.00",
         kSingle, ""},
        {"two single weighings merged", kEdit,
         {QStringLiteral("execute procedure PR_POLACZ_WAZENIA(%1, %2, 'WZ 2', %3, 'O', 'O', 0)")
              .arg(kSingle)
              .arg(kSingle2)
              .arg(kEdit)},
         false, QStringLiteral("select USUNIETY from WAZENIA where ID = %1").arg(kSingle2), "1", kSingle,
         "Połączenie ważeń: 990202/2026|992"},
        {"a merge's record forged", kAllEdits,
         {QStringLiteral("insert into WAZENIA_POLACZONE (ID, ID_WAZENIA, ID_WAZENIA_2, RODZ_WAZENIA, USUNIETY) "
                         "values (990801, %1, %2, 3, 0)")
              .arg(w)
              .arg(kSingle2)},
         true, QStringLiteral("select count(*) from WAZENIA_POLACZONE where ID = 990801"), "0", 0, ""},
        {"a single weighing's gross without the mass right", kEdit, {singleEdit(kSingle, 21000, 8000)}, true,
         QStringLiteral("select CIEZAR_WJAZD || '/' || NETTO from WAZENIA where ID = ") + s1, "20000.00/12000.00",
         kSingle, ""},
        {"a single weighing's tare, as the list lets every editor", kEdit, {singleEdit(kSingle, 20000, 7000)}, false,
         QStringLiteral("select TARA_SAMOCHODU || '/' || NETTO from WAZENIA where ID = ") + s1, "7000.00/13000.00",
         kSingle, "Edycja ważenia: 990202/2026|992"},
        {"a net made by a rounding step of the client's own", kEdit,
         {QStringLiteral("execute procedure PR_UPDATE_PODWOJNE_WAZENIE(%1, 100000, 24000, 9000, 0, NULL, 0, NULL, "
                         "NULL, NULL, NULL, NULL)")
              .arg(w)},
         true, QStringLiteral("select NETTO from WAZENIA where ID = ") + w, "15000.00", kDouble, ""},
        {"the same masses at the station's step", kEdit,
         {QStringLiteral("execute procedure PR_UPDATE_PODWOJNE_WAZENIE(%1, 10, 24000, 9000, 0, NULL, 0, NULL, "
                         "NULL, NULL, NULL, NULL)")
              .arg(w)},
         false, QStringLiteral("select NETTO from WAZENIA where ID = ") + w, "15000.00", kDouble, ""},
        {"a dirt deduction without the mass right", kEdit,
         {db->weighingEdit(kDouble, {{QStringLiteral("ZANIECZYSZCZENIE_KG"), QStringLiteral("500")}})}, true,
         QStringLiteral("select coalesce(ZANIECZYSZCZENIE_KG_VALUE, 0) from WAZENIA where ID = ") + w, "0.00", kDouble,
         ""},
        {"the plate through the list's edit", kEdit,
         {db->weighingEdit(kDouble, {{QStringLiteral("NR_REJESTRACYJNY_NEW"), QStringLiteral("'WZ 9'")}})}, false,
         QStringLiteral("select REJESTRACJA_SAMOCHODU from WAZENIA where ID = ") + w, "WZ 9", kDouble,
         "Edycja ważenia: 990201/2026|992"},
        {"the number through the list's edit without its right", kEdit,
         {db->weighingEdit(kDouble, {{QStringLiteral("NR_WAZENIA_NEW"), QStringLiteral("'X/1'")}})}, true,
         QStringLiteral("select NR_WAZENIA from WAZENIA where ID = ") + w, "990201/2026", kDouble, ""},
        // An open first weighing completed with another entry.
        {"completed with a new entry mass", 0,
         {QStringLiteral("update WAZENIA set RODZ_WAZENIA = 2, CIEZAR_WJAZD = 40000, CIEZAR_WYJAZD = 9000 "
                         "where ID = %1")
              .arg(kOpen)},
         true, QStringLiteral("select RODZ_WAZENIA || '/' || CIEZAR_WJAZD from WAZENIA where ID = %1").arg(kOpen),
         "1/12000.00", kOpen, ""},
        {"completed, then its entry time moved", kEdit,
         {QStringLiteral("execute procedure PR_ZAKONCZ_WAZENIE(%1, 0)").arg(kOpen),
          QStringLiteral("execute procedure PROC_WGT_HAND(%1, '2026-05-01 06:00', NULL)").arg(kOpen)},
         true, QStringLiteral("select RODZ_WAZENIA || '/' || DATA_WJAZD from WAZENIA where ID = %1").arg(kOpen),
         "1/2026-05-04 08:00:00.0000", kOpen, ""},
        {"completed, its exit side its own", 0, {QStringLiteral("execute procedure PR_ZAKONCZ_WAZENIE(%1, 0)").arg(kOpen)},
         false, QStringLiteral("select RODZ_WAZENIA || '/' || CIEZAR_WJAZD from WAZENIA where ID = %1").arg(kOpen),
         "2/12000.00", kOpen, ""},
        // The columns and side records nothing checked.
        {"the manual flag, alibi numbers, pieces, booking and operators", kAllEdits,
         {QStringLiteral("update WAZENIA set WAZENIE_RECZNE = 1, DSD_NBR_WJAZD = 7, ILOSC_SZTUK = 5, "
                         "CZY_ZAKSIEGOWANO = 1, ID_OPERATOR = 2, OBJETOSC = 9 where ID = ")
          + w},
         true, QStringLiteral("select coalesce(WAZENIE_RECZNE, 0) || coalesce(DSD_NBR_WJAZD, 0) from WAZENIA where "
                              "ID = ")
                   + w,
         "00", kDouble, ""},
        {"the customer's tax number without the edit right", kNoRights,
         {QStringLiteral("execute procedure PR_KLIENT_WAZENIE_UPDATE(%1, 'Budex', null, null, '999', null)").arg(w)},
         true, QStringLiteral("select KLIENT_NIP_NR_DOWODU from WAZENIA where ID = ") + w, "525-111-22-33", kDouble,
         ""},
        {"the customer's tax number", kEdit,
         {QStringLiteral("execute procedure PR_KLIENT_WAZENIE_UPDATE(%1, null, null, null, '999', null)").arg(w)},
         false, QStringLiteral("select KLIENT_NIP_NR_DOWODU from WAZENIA where ID = ") + w, "999", kDouble,
         "Edycja ważenia: 990201/2026|992"},
        {"the product's code and text without the edit right", kNoRights,
         {db->weighingEdit(kDouble, {{QStringLiteral("KOD1"), QStringLiteral("'XX'")},
                                     {QStringLiteral("WARTOSC1"), QStringLiteral("'Złoto'")}})},
         true, QStringLiteral("select KOD1 || WARTOSC1 from WAZENIA where ID = ") + w, "PSPiasek", kDouble, ""},
        {"an axle mass without the mass right", kEdit,
         {QStringLiteral("execute procedure PR_WAZENIA_OSIE_INSERT(%1, 1, 30000, 2)").arg(w)}, true,
         QStringLiteral("select count(*) from WAZENIA_OSIE where ID_WAZENIA = ") + w, "0", kDouble, ""},
        {"an axle mass", kAllEdits, {QStringLiteral("execute procedure PR_WAZENIA_OSIE_INSERT(%1, 1, 9000, 2)").arg(w)},
         false, QStringLiteral("select count(*) from WAZENIA_OSIE where ID_WAZENIA = ") + w, "1", kDouble,
         "Edycja ważenia: 990201/2026|993"},
        {"a price without the edit right", kNoRights,
         {QStringLiteral("execute procedure PR_WAZENIA_CENY_INSERT_UPDATE(0, %1, 999, 23, 2, 0)").arg(w)}, true,
         QStringLiteral("select count(*) from WAZENIA_CENY where ID_WAZENIA = ") + w, "0", kDouble, ""},
        {"a price", kEdit, {QStringLiteral("execute procedure PR_WAZENIA_CENY_INSERT_UPDATE(0, %1, 45, 23, 2, 0)").arg(w)},
         false, QStringLiteral("select count(*) from WAZENIA_CENY where ID_WAZENIA = ") + w, "1", kDouble,
         "Edycja ważenia: 990201/2026|992"},
        {"a dirt line without the mass right", kEdit,
         {QStringLiteral("execute procedure PR_WAZENIA_ZANIECZ_ZAPISZ(0, %1, null, 'K', 'Kamienie', 500, 0, 0, 0, 0, "
                         "0, 0, 0)")
              .arg(w)},
         true, QStringLiteral("select count(*) from WAZENIA_ZANIECZYSZCZENIA where ID_WAZENIA = ") + w, "0", kDouble,
         ""},
        // A stored weighing's container and packaging are its side records too.
        {"a container set on a stored weighing without the edit right", kNoRights,
         {QStringLiteral("execute procedure PR_OPAK_DODAJ_KONTENER(%1, 'KP-9', 'Kontener 9')").arg(w)}, true,
         QStringLiteral("select count(*) from WAZENIA_KONTENER where ID_WAZENIA = ") + w, "0", kDouble, ""},
        {"a container taken with a stored weighing without the edit right", kNoRights,
         {QStringLiteral("execute procedure PR_OPAK_DODAJ_KONTENER(0, 'KP-9', 'Kontener 9')"),
          QStringLiteral("execute block as declare k integer; begin select first 1 ID_OPAKOWANIA from OPAKOWANIA "
                         "where KOD = 'KP-9' and KONTENER = 1 into :k; execute procedure "
                         "PROC_DODAJ_1_WAZENIE_KONTENER(%1, :k, 1) returning_values :k; end")
              .arg(w)},
         true, QStringLiteral("select count(*) from WAZENIA_OPAKOWANIA where ID_WAZENIA = ") + w, "0", kDouble, ""},
        {"a packaging line of a stored weighing without the edit right", kNoRights,
         {QStringLiteral("execute block as declare k integer; begin execute procedure PR_OPAK_ADD_NEW(0, 'SK-9', "
                         "'Skrzynka 9', 2, 1) returning_values :k; execute procedure PR_OPAK_WAZ_ZAPISZ(%1, :k, 4, 1) "
                         "returning_values :k; end")
              .arg(w)},
         true, QStringLiteral("select count(*) from WAZENIA_OPAKOWANIA where ID_WAZENIA = ") + w, "0", kDouble, ""},
        {"an analyser's result given to a stored weighing without the edit right", kNoRights,
         {QStringLiteral("execute procedure WAZENIA_PARAMERTY_INSERT_UPDATE(0, %1, 'Wilgotność', null, '14,2', null, 0)")
              .arg(w)},
         true, QStringLiteral("select count(*) from WAZENIA_PARAMETRY where ID_WAZENIA = ") + w, "0", kDouble, ""},
        {"a container set on a stored weighing", kEdit,
         {QStringLiteral("execute procedure PR_OPAK_DODAJ_KONTENER(%1, 'KP-9', 'Kontener 9')").arg(w)}, false,
         QStringLiteral("select count(*) from WAZENIA_KONTENER where ID_WAZENIA = ") + w, "1", kDouble,
         "Edycja ważenia: 990201/2026|992"},
        {"the cash slips' day totals", kAllEdits,
         {QStringLiteral("update KP_DANE_SUMY set SUMA = 999999"),
          QStringLiteral("execute procedure KP_DANE_SUMY_DODAJ(current_date, 0, 0, 999999, 1)")},
         true, QStringLiteral("select iif(coalesce(max(SUMA), 0) < 999999, 1, 0) from KP_DANE_SUMY"), "1", 0, ""},
        {"booked by a logged-in user", kNoRights,
         {QStringLiteral("execute procedure KSIEGOWANIE_UPDATE(%1, 0, %2)").arg(w).arg(kNoRights)}, false,
         QStringLiteral("select CZY_ZAKSIEGOWANO from WAZENIA where ID = ") + w, "1", kDouble,
         "Księgowanie ważenia: 990201/2026|991"},
        {"a booking cancelled by an operator", kAllEdits,
         {QStringLiteral("execute procedure KSIEGOWANIE_UPDATE(%1, 0, %2)").arg(w).arg(kAllEdits),
          QStringLiteral("execute procedure KSIEGOWANIE_UPDATE(%1, 1, %2)").arg(w).arg(kAllEdits)},
         true,
         QStringLiteral("select CZY_ZAKSIEGOWANO from WAZENIA where ID = ") + w, "0", kDouble, ""},
        {"a scale's legal-verification record", kAllEdits,
         {QStringLiteral("update WAGI_LEGALIZACJE set DATA_WYGASNIECIA = '2030-01-01' where ID_WAGI = 1")}, true,
         QStringLiteral("select DATA_WYGASNIECIA from WAGI_LEGALIZACJE where ID_WAGI = 1"), "2027-01-10 00:00:00",
         0, ""},
        {"the record without the legal-verification password", kAllEdits,
         {QStringLiteral("execute procedure PR_WAGI_DODAJ_LEGALIZACJE(1, 'Legalizacja', null, null, null, null, null, "
                         "null, '2025-01-10', '2030-01-01', null, null, null, null, null, null, null)")},
         true, QStringLiteral("select DATA_WYGASNIECIA from WAGI_LEGALIZACJE where ID_WAGI = 1"),
         "2027-01-10 00:00:00", 0, ""},
        {"the record after the password", kAllEdits,
         {QStringLiteral("execute procedure PR_VYK_SEKRET_SPRAWDZ('LEGALIZACJE_HASLO', 'legal-1')"),
          QStringLiteral("execute procedure PR_WAGI_DODAJ_LEGALIZACJE(1, 'Legalizacja', null, null, null, null, null, "
                         "null, '2025-01-10', '2030-01-01', null, null, null, null, null, null, null)")},
         false, QStringLiteral("select DATA_WYGASNIECIA || '/' || (select count(*) from LOGS where TYP = 2 and "
                               "ID_WAGI = 1 and ID_UZYTKOWNIK = 993) from WAGI_LEGALIZACJE where ID_WAGI = 1"),
         "2030-01-01 00:00:00.0000/1", 0, ""},
        // The counters and the log.
        {"the ticket counter turned back", kAllEdits, {QStringLiteral("update NUMERACJA_KWITOW set MAX_NBR_KWITU = 7")},
         true, QStringLiteral("select count(*) from NUMERACJA_KWITOW where MAX_NBR_KWITU = 7"), "0", 0, ""},
        {"the ticket counter set by an operator", kAllEdits,
         {QStringLiteral("execute procedure PR_ZAPISZ_NEW_NBR_KWITU(1, 7, null, null, null)")}, true,
         QStringLiteral("select count(*) from NUMERACJA_KWITOW where MAX_NBR_KWITU = 7"), "0", 0, ""},
        {"the ticket counter set in the settings", kAdmin,
         {QStringLiteral("execute procedure PR_ZAPISZ_NEW_NBR_KWITU(1, 7, null, null, null)")}, false,
         QStringLiteral("select count(*) from LOGS where TYP = 2 and ID_UZYTKOWNIK = 2 and LOG_2 like '%> 7'"), "1", 0,
         ""},
        {"a completed weighing inserted", 0,
         {QStringLiteral("insert into WAZENIA (ID, NR_WAZENIA, RODZ_WAZENIA, CIEZAR_WJAZD, CIEZAR_WYJAZD, NETTO, "
                         "DATA_WJAZD, ID_OPERATOR) values (990251, '990201/2026', 2, 30000, 1000, 29000, "
                         "'2025-01-01', 2)")},
         true, QStringLiteral("select count(*) from WAZENIA where ID = 990251"), "0", 0, ""},
        {"another branch's weighing imported by an operator", kAllEdits,
         {QStringLiteral("execute procedure WAZENIA_INSERT_UPDATE(") + QStringLiteral("null, ").repeated(189) +
          QStringLiteral("null)")},
         true, QStringLiteral("select count(*) from WAZENIA where ID > 990299"), "0", 0, ""},
        {"a forged event-log row", kNoRights,
         {QStringLiteral("insert into LOGS (ID, DATA, TYP, LOG_1, ID_UZYTKOWNIK) values (990901, '2020-01-01', 4, "
                         "'Edycja', 2)")},
         true, QStringLiteral("select count(*) from LOGS where ID = 990901"), "0", 0, ""},
        {"an event-log row in another's name", kNoRights,
         {QStringLiteral("execute procedure LOGS_INSERT(0, 0, 0, 1, 'proba', '', 2, 'Administrator', '')")}, false,
         QStringLiteral("select ID_UZYTKOWNIK || ' ' || UZYTKOWNIK from LOGS where LOG_1 = 'proba'"),
         "991 Olek Operator 991", 0, ""},
        {"a weighing's history row from the client", kAllEdits,
         {QStringLiteral("execute procedure LOGS_INSERT(0, 0, 4, 1, 'Edycja ważenia: X', '%1', 0, '', '')").arg(w)},
         true, QStringLiteral("select count(*) from LOGS where ID_WAZENIA = ") + w, "0", 0, ""},
        {"the log's generator turned back", kAllEdits, {QStringLiteral("select gen_id(GEN_LOGS_ID, -1) from rdb$database")},
         true, QStringLiteral("select 1 from rdb$database"), "1", 0, ""},
        // The enterprises and the dictionaries' defaults: the settings window's.
        {"an enterprise changed by an operator", kAllEdits, {cmpEdit(1, QStringLiteral("Fałsz"))}, true,
         QStringLiteral("select count(*) from LICENCJA where NAZWA_FIRMY = 'Fałsz'"), "0", 0, ""},
        {"an enterprise removed by an operator", kAllEdits, {QStringLiteral("execute procedure PR_CMP_DEL(1)")}, true,
         QStringLiteral("select count(*) from LICENCJA where ID = 1"), "1", 0, ""},
        {"an enterprise added in the settings", kAdmin, {cmpEdit(990, QStringLiteral("Oddział Próba"))}, false,
         QStringLiteral("select count(*) from LOGS where TYP = 2 and ID_UZYTKOWNIK = 2 and LOG_1 starting with "
                        "'Dodanie firmy' and LOG_2 = ' > Oddział Próba 111'"),
         "1", 0, ""},
        {"a dictionary's default chosen by an operator", kNoRights,
         {QStringLiteral("execute procedure PR_TAB_USTAW_DOMYSLNY(6, 990601)")}, true,
         QStringLiteral("select count(*) from KONFIGURACJA where KLUCZ = 'TABLICA_6_DOMYSLNY'"), "0", 0, ""},
        {"a dictionary's default chosen in the dictionary", kAdmin,
         {QStringLiteral("execute procedure PR_TAB_USTAW_DOMYSLNY(6, 990601)")}, false,
         QStringLiteral("select count(*) from LOGS where TYP = 2 and ID_UZYTKOWNIK = 2 and "
                        "LOG_1 = 'Domyślny rekord tabeli 6' and LOG_2 = ' > 990601'"),
         "1", 0, ""},
        // The axle types: the axle types window's, which only an administrator edits.
        {"an axle type added by an operator", kAllEdits,
         {QStringLiteral("execute procedure PR_OSIE_TYPY_INSERT_UPDATE(0, 1, 1, 2, 'Próba 2', '1+1', 18000, 18900, "
                         "0, 5, 0, 0)")},
         true, QStringLiteral("select count(*) from OSIE_TYPY where NAZWA = 'Próba 2'"), "0", 0, ""},
        {"an axle group added by an operator", kAllEdits,
         {QStringLiteral("execute procedure PR_OSIE_NACISKI_INSERT_UPDATE(0, 990777, '1', 10000, 10500, 0, 5, 0, 1, 0)")},
         true, QStringLiteral("select count(*) from OSIE_NACISKI where ID_TYP_OSI = 990777"), "0", 0, ""},
        {"an axle type added in the axle types window", kAdmin,
         {QStringLiteral("execute procedure PR_OSIE_TYPY_INSERT_UPDATE(0, 1, 1, 2, 'Próba 2', '1+1', 18000, 18900, "
                         "0, 5, 0, 0)")},
         false,
         QStringLiteral("select count(*) from LOGS where TYP = 2 and ID_UZYTKOWNIK = 2 and LOG_1 starting with "
                        "'Dodanie typu pojazdu' and LOG_2 = ' > Próba 2'"),
         "1", 0, ""},
        // The station login's own password.
        {"the station login's password", 0, {QStringLiteral("alter user VYKSTACJA password 'inne-haslo'")}, true,
         QStringLiteral("select 1 from rdb$database"), "1", 0, ""},
    };
    for (const auto &k : cases) {
        SCOPED_TRACE(k.Name);
        // Puts everything back, whatever the case before it did, so the rows can be reordered,
        // added or removed without touching the others.
        reset();
        TDbConnection c;
        // A fresh attachment for each case: the login is kept per attachment, so a user from the
        // case before cannot carry over, and a case with user 0 really has nobody logged in.
        db->station(c);
        // Called for user 0 too, and must report success then. A login that fails ends the test at
        // once, since a refusal seen without the intended user would prove nothing about that
        // user's rights.
        ASSERT_TRUE(db->logIn(c, k.User));
        EXPECT_EQ(!StationRoleServer::together(c, k.Sql), k.Refused) << k.Sql.join(QLatin1Char('\n')).toStdString();
        // The station's attachment is closed before the owner looks, so the check sees what was
        // left in the database and not something still open on the station's side.
        c.Close();
        EXPECT_EQ(ownerValue(k.Check), QString::fromUtf8(k.Expected)) << k.Check.toStdString();
        // Compares the whole history, so a second row, a row with another user's ID or a row after
        // a refused attempt fails the case, not just a missing one.
        if (k.Traced)
            EXPECT_EQ(trace(k.Traced), QString::fromUtf8(k.Trace));
    }
    // The station login still works with its own password.
    TDbConnection again;
    // Changing the station's password is the last case, so no later row of the table would notice
    // if it had worked. Opening one more connection with the usual password does.
    db->station(again);
    // Leaves the records as reset() defines them, because the last case's state would otherwise
    // stay in the shared database.
    reset();
}

// A stored weighing's packaging lines are dropped (as a store's resave drops them) only
// with the edit right, and the drop is logged.
TEST_F(StationRoleWrites, APackagingLineOfAStoredWeighingIsDroppedOnlyWithTheEditRight)
{
    reset();
    owner().ExecuteDirect(QStringLiteral("update or insert into OPAKOWANIA (ID_OPAKOWANIA, KOD, NAZWA, MASA, KONTENER) "
                                         "values (990801, 'SK-8', 'Skrzynka 8', 2, 0) matching (ID_OPAKOWANIA)"));
    // A plain insert with a fixed ID works only because reset() has just deleted this weighing's
    // packaging lines; without that a second run would meet its own row. The line holds 4 pieces
    // of 2 each.
    owner().ExecuteDirect(QStringLiteral("insert into WAZENIA_OPAKOWANIA (ID, ID_WAZENIA, ID_OPAKOWANIA, "
                                         "MASA_JEDNOSTKOWA, LICZBA_SZTUK, PRZYJETO_ZWROCONO) values (990802, %1, "
                                         "990801, 2, 4, 1)")
                              .arg(w));
    const QString lines = QStringLiteral("select count(*) from WAZENIA_OPAKOWANIA where ID_WAZENIA = ") + w;
    const QString drop = QStringLiteral("execute procedure PR_OPAK_WAZ_USUN_LINIE(%1)").arg(w);
    // The order is part of the test: the user without the right comes first and must leave the
    // line in place, and the second user then drops that same line. Swapped, the refused attempt
    // would find nothing to drop and its count of 1 would be wrong. There is no reset() in between
    // for the same reason.
    for (const auto &[user, dropped] : {std::pair{kNoRights, false}, std::pair{kEdit, true}}) {
        SCOPED_TRACE(user);
        TDbConnection c;
        db->station(c);
        ASSERT_TRUE(db->logIn(c, user));
        EXPECT_EQ(StationRoleServer::together(c, {drop}), dropped);
        c.Close();
        EXPECT_EQ(ownerValue(lines), dropped ? QStringLiteral("0") : QStringLiteral("1"));
    }
    // One row in all, with 992: the refused attempt of 991 left no trace and the drop by kEdit
    // left exactly one.
    EXPECT_EQ(trace(kDouble), QStringLiteral("Edycja ważenia: 990201/2026|992"));
    // Also the clean-up of the packaging line, should the drop have failed.
    reset();
}

// The edits the rights allow are written field by field, old and new, in one row per
// weighing and transaction, by the database.
TEST_F(StationRoleWrites, AnEditIsLoggedOnceWithItsOldAndNewValues)
{
    reset();
    TDbConnection c;
    db->station(c);
    ASSERT_TRUE(db->logIn(c, kAllEdits));
    // Two different procedures in one transaction, on the same weighing: the first changes plate
    // and number, the second the entry mass. If each wrote a log row of its own, or only the first
    // were seen, the two comparisons below would show it.
    ASSERT_TRUE(StationRoleServer::together(
        c, {db->weighingEdit(kDouble, {{QStringLiteral("NR_REJESTRACYJNY_NEW"), QStringLiteral("'WZ 9'")},
                                       {QStringLiteral("NR_WAZENIA_NEW"), QStringLiteral("'X/1'")}}),
            QStringLiteral("execute procedure PR_UPDATE_PODWOJNE_WAZENIE(%1, 0, 25000, 9000, 0, NULL, 0, NULL, NULL, "
                           "NULL, NULL, NULL)")
                .arg(w)}));
    // The text still carries 990201/2026 although the number is X/1 by now: the row names the
    // weighing by the number it had before the edit.
    EXPECT_EQ(trace(kDouble), QStringLiteral("Edycja ważenia: 990201/2026|993"));
    // Only fields whose value differs appear: the exit mass was sent again as 9000 and is absent.
    // The nets follow from the new entry mass, 25000 - 9000 = 16000, and all three net columns are
    // listed because each of them changed from 15000.
    EXPECT_EQ(changes(kDouble), QStringLiteral("NR_WAZENIA:990201/2026>X/1 REJESTRACJA_SAMOCHODU:WZ 1>WZ 9 "
                                               "CIEZAR_WJAZD:24000.00>25000.00 NETTO:15000.00>16000.00 "
                                               "NETTO_BEZ_ZANIECZYSZCZEN:15000.00>16000.00 "
                                               "NETTO_BEZ_OPAKOWAN:15000.00>16000.00"));
    // The owner's own road (a local station) is logged as well; the owner's plain
    // statement is not.
    reset();
    owner().ExecuteDirect(QStringLiteral("execute procedure PR_USUN_PIERWSZE_WAZENIE(%1, 2, 'A', 'A', 1)").arg(w));
    // This silence is what reset() depends on: its upserts as the owner would otherwise fill the
    // history that the cases compare. Another weighing than above is used so that the two traces
    // cannot mix.
    owner().ExecuteDirect(QStringLiteral("update WAZENIA set NETTO = 1 where ID = %1").arg(kSingle));
    EXPECT_EQ(trace(kDouble), QStringLiteral("Usunięcie ważenia: 990201/2026|2"));
    EXPECT_EQ(trace(kSingle), QString());
}

// Attempts at the same moment are counted one after another: an attempt meeting
// another's count in flight is not compared at all, and a burst of wrong ones locks
// the user with no more than five compared.
TEST_F(StationRoleWrites, LockOutsCountAttemptsThatRunAtTheSameMoment)
{
    reset();
    // The text a client sends after a password is typed. The database keeps another form of it,
    // from StoredFormOf, and the two are not interchangeable. The wrong attempts below reuse its
    // beginning, with the same 1000 and 6f70, and differ in the last field alone.
    const QString right = PasswordHashWithSalt(QStringLiteral("operator-1"), QStringLiteral("6f70"), 1000);
    owner().ExecuteDirect(QStringLiteral("update UZYTKOWNICY set HASLO = '%1' where ID = %2")
                              .arg(vyktest::StoredFormOf(right))
                              .arg(kNoRights));
    const QString who = QStringLiteral("select FN_VYK_USER_ID() from rdb$database");
    // Only the user is filled in here. What is left has %2 as its lowest placeholder, so each use
    // adds the text to try with one more arg().
    const QString login = QStringLiteral("execute procedure PR_LOGIN_USER(%1, '%2')").arg(kNoRights);
    // Another attempt holds the count: the right password is not even compared.
    {
        // The holder stays open on the owner's connection, so its update below is uncommitted and
        // locks the user's row. That gives the moment of another attempt being counted without any
        // need for timing.
        TDbTransaction holder(&owner());
        holder.StartTransaction();
        owner().ExecuteDirect(QStringLiteral("update UZYTKOWNICY set NIEUDANE_LOGOWANIA = 4 where ID = %1").arg(kNoRights),
                              &holder);
        TDbConnection c;
        db->station(c);
        // The call has to come back while the row is still locked: the commit that frees it comes
        // later in this same thread, so waiting for the lock would never end. The outcome is
        // nobody logged in, although the text is right.
        c.ExecuteDirect(login.arg(right));
        EXPECT_EQ(value(c, who), QStringLiteral("0"));
        // Now 4 is the stored count. The wrong text that follows makes it 5 and sets the lock, and
        // the right one after it is turned away by that lock. Had the count been lost, the wrong
        // attempt would be the first and the right one would log in.
        holder.Commit();
        // Its count stands: the next wrong one is the fifth and locks.
        c.ExecuteDirect(login.arg(QStringLiteral("pbkdf2-sha256$1000$6f70$00")));
        c.ExecuteDirect(login.arg(right));
        EXPECT_EQ(value(c, who), QStringLiteral("0"));
        EXPECT_EQ(ownerValue(QStringLiteral("select iif(BLOKADA_DO > current_timestamp, 'locked', 'open') from "
                                            "UZYTKOWNICY where ID = %1")
                                 .arg(kNoRights)),
                  QStringLiteral("locked"));
    }
    // Twelve wrong attempts at once, each in a snapshot of its own: no more than four are
    // compared and told "wrong" (the fifth locks; one meeting another's count in flight
    // is told "locked", compared never), and with five counted the user is locked.
    const QString attempt = QStringLiteral(
        "execute block returns (LOCKED smallint) as declare I integer; declare F varchar(255); declare N "
        "varchar(255); declare S char(1); declare R varchar(50); declare L varchar(50); declare U smallint; begin "
        "execute procedure PR_LOGIN_USER(%1, '%2') returning_values I, F, N, S, R, L, LOCKED, U; suspend; end");
    // Threads meet in a different order each time, so the burst is repeated, and the assertions
    // state bounds that hold for any order rather than one exact result.
    for (int burst = 0; burst < 3; ++burst) {
        SCOPED_TRACE(burst);
        // Each burst starts from no failures and no lock; otherwise the second would find the user
        // locked by the first and compare nothing.
        owner().ExecuteDirect(QStringLiteral("update UZYTKOWNICY set NIEUDANE_LOGOWANIA = 0, BLOKADA_DO = NULL"));
        // The three values pass between the threads: ready tells how many have their transaction
        // open, go lets them all start together, and comparedWrong adds up the answers. They are
        // atomic because several threads touch them with no mutex.
        std::atomic<int> ready{0};
        std::atomic<bool> go{false};
        std::atomic<int> comparedWrong{0};
        std::vector<std::thread> threads;
        for (int i = 0; i < 12; ++i)
            threads.emplace_back([&, i] {
                // Every thread opens a connection of its own, as twelve stations would. Apart from
                // the shared counters and the two constants it takes by reference, it touches no
                // object of the others, the owner's connection included.
                TDbConnection station;
                db->station(station);
                TDbTransaction t(&station);
                // The snapshot is taken when the transaction starts, before go is set, so all
                // twelve begin with a view in which nothing has failed yet. Reading the count in
                // that view would let every one of them be compared; the limit has to hold in
                // spite of it.
                SetSnapshotIsolation(t, true);
                t.StartTransaction();
                ++ready;
                // Waits without sleeping, so the threads leave this loop as close together as
                // possible; yielding lets the ones not yet ready get on with connecting.
                while (!go)
                    std::this_thread::yield();
                try {
                    TDbQuery q;
                    q.SetTransaction(&t);
                    // The last field is the thread's number, 0 to 11, so the attempts are all
                    // different and all wrong. The block around the login exists to return LOCKED,
                    // the seventh of its eight outputs, as a row that can be read.
                    q.SetSQL(attempt.arg(kNoRights).arg(QStringLiteral("pbkdf2-sha256$1000$6f70$%1").arg(i)));
                    q.Open();
                    // None of the texts is right, so LOCKED = 0 means that this one was compared
                    // and found wrong. A 1 means it was turned away uncompared, because of the
                    // lock or of another attempt's count in flight.
                    if (!q.Eof() && q.Fields(0).AsInteger() == 0)
                        ++comparedWrong;
                    q.Close();
                    t.Commit();
                } catch (const EDatabaseError &) {
                    // A database error, such as a conflict over the user's row, is no failure of
                    // the test: the attempt got no answer and is not counted as compared.
                    t.Rollback();
                }
                station.Close();
            });
        // Only when all twelve transactions are open are they released. Starting them as they come
        // would let the early ones finish first and leave little overlap to test.
        while (ready < 12)
            QThread::msleep(10);
        go = true;
        // Joined before the results are read, and before ready, go and comparedWrong, which the
        // threads hold by reference, go out of scope.
        for (auto &t : threads)
            t.join();
        // The fifth wrong attempt sets the lock and is answered "locked" itself, so at most four
        // can be answered "wrong" however the threads interleave.
        EXPECT_LE(comparedWrong.load(), 4);
        const QString state = ownerValue(QStringLiteral("select iif(BLOKADA_DO > current_timestamp, 'locked', "
                                                        "NIEUDANE_LOGOWANIA) from UZYTKOWNICY where ID = %1")
                                             .arg(kNoRights));
        // Two outcomes are right. Enough attempts got through and the user is locked, or too many
        // met a count in flight and the stored count equals the number compared: 3 answers of
        // "wrong" must leave exactly 3. A smaller count would mean an attempt that was compared
        // for free.
        EXPECT_TRUE(state == QStringLiteral("locked") || state == QString::number(comparedWrong.load()))
            << state.toStdString() << " after " << comparedWrong.load();
    }
    // The legal-verification answers too: one meeting another's count in flight is not
    // compared.
    reset();
    {
        TDbTransaction holder(&owner());
        holder.StartTransaction();
        // The limit is three here, so a count of 2, uncommitted, stands one short of the pause.
        // The right answer given while the row is held must read 0, the same as a wrong one.
        owner().ExecuteDirect(
            QStringLiteral("update VYK_SEKRETY set NIEUDANE = 2 where KLUCZ = 'LEGALIZACJE_HASLO'"), &holder);
        TDbConnection c;
        db->station(c);
        EXPECT_EQ(value(c, QStringLiteral("select ZGODNE from PR_VYK_SEKRET_SPRAWDZ('LEGALIZACJE_HASLO', 'legal-1')")),
                  QStringLiteral("0"));
        // With the 2 committed, the wrong answer 'inne' is the third and starts the pause, so the
        // right answer after it gives 0 as well. The last check tells this pause apart from an
        // answer that was merely not compared.
        holder.Commit();
        EXPECT_EQ(value(c, QStringLiteral("select ZGODNE from PR_VYK_SEKRET_SPRAWDZ('LEGALIZACJE_HASLO', 'inne')")),
                  QStringLiteral("0"));
        EXPECT_EQ(value(c, QStringLiteral("select ZGODNE from PR_VYK_SEKRET_SPRAWDZ('LEGALIZACJE_HASLO', 'legal-1')")),
                  QStringLiteral("0"));
        EXPECT_EQ(ownerValue(QStringLiteral("select iif(BLOKADA_DO > current_timestamp, 'paused', 'open') from "
                                            "VYK_SEKRETY where KLUCZ = 'LEGALIZACJE_HASLO'")),
                  QStringLiteral("paused"));
    }
    // Ends the pause by setting the password anew and clears the user's lock, so that tests run
    // after this one can log in and answer again.
    reset();
}
