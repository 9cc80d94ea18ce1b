// Every procedure, function, view and trigger has one current definition, in a
// definition file of its folder, applied after the numbered steps: a fresh database has
// the schema that the steps alone made before (the released steps are kept in
// tests/support/released_db), a database of any older station upgrades to the same,
// and the definitions are applied again only when a step ran, when they changed, or
// when the set-up asks for it.
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSet>

#include "core/support/TempDatabase.h"
#include "core/vykDb.h"
#include "core/vykDbSchema.h"
#include "support/SchemaMetadata.h"
#include "support/StoredPassword.h"

using vyktest::TempDatabase;

namespace {

// The lines where two dumps differ (at most a few), for the failure message.
std::string firstDifferences(const QString &want, const QString &got)
{
    const QStringList a = want.split(QLatin1Char('\n'));
    const QStringList b = got.split(QLatin1Char('\n'));
    const QSet<QString> sa(a.begin(), a.end()), sb(b.begin(), b.end());
    QStringList out;
    for (const QString &l : a)
        if (!sb.contains(l) && out.size() < 6)
            out.append(QStringLiteral("- ") + l.left(300));
    for (const QString &l : b)
        if (!sa.contains(l) && out.size() < 12)
            out.append(QStringLiteral("+ ") + l.left(300));
    return out.join(QLatin1Char('\n')).toStdString();
}

// The same metadata: the same lines as often each. Rows of a table whose sort key
// is not unique may come in another order from two databases.
bool sameMetadata(const QString &a, const QString &b)
{
    QStringList x = a.split(QLatin1Char('\n')), y = b.split(QLatin1Char('\n'));
    x.sort();
    y.sort();
    return x == y;
}

QString freshMetadata()
{
    static const QString fresh = [] {
        TempDatabase db(TempDatabase::Station);
        return vyktest::SchemaMetadata(db.connection());
    }();
    return fresh;
}

QString procedureSource(TempDatabase &db, const char *Name)
{
    return db.scalar(QStringLiteral("select RDB$PROCEDURE_SOURCE from RDB$PROCEDURES where RDB$PROCEDURE_NAME = '%1'")
                         .arg(QLatin1String(Name)));
}

} // namespace

// The released steps run in full, then the program's upgrade (it runs no step and
// gives the definitions): the same schema, rows and grants as a fresh database; and
// while no step was added since, the released steps alone made that very schema.
TEST(SchemaDefinitions, AFreshDatabaseHasTheSchemaTheReleasedStepsMade)
{
    TempDatabase old(TempDatabase::EmptyUnforced);
    const QList<TDbScript> released = vyktest::ReleasedSchemaScripts();
    ASSERT_GT(released.size(), 90);
    UpgradeStationDatabase(old.connection(), released);
    const QString before = vyktest::SchemaMetadata(old.connection());
    const QString fresh = freshMetadata();
    ASSERT_GT(fresh.count(QLatin1Char('\n')), 5000);

    QStringList releasedNames, steps;
    for (const TDbScript &s : released)
        releasedNames.append(s.Name);
    for (const TDbScript &s : StationSchemaScripts())
        if (!s.IsDefinitions())
            steps.append(s.Name);
    if (releasedNames == steps)
        EXPECT_TRUE(sameMetadata(before, fresh)) << firstDifferences(before, fresh);

    EXPECT_TRUE(UpgradeStationDatabase(old.connection()).size() == steps.size() - releasedNames.size());
    const QString upgraded = vyktest::SchemaMetadata(old.connection());
    EXPECT_TRUE(sameMetadata(upgraded, fresh)) << firstDifferences(fresh, upgraded);
}

// Databases of older stations, from the oldest set-up's (settings and remote scales
// only) on, upgrade to the fresh database's schema.
// Each starting point on its own: a database that ran the released steps before that
// number, then upgraded.
class OlderDatabases : public ::testing::TestWithParam<int>
{
};

TEST_P(OlderDatabases, UpgradeToTheFreshSchema)
{
    const QString fresh = freshMetadata();
    TempDatabase db(TempDatabase::EmptyUnforced);
    UpgradeStationDatabase(db.connection(), vyktest::ReleasedSchemaScriptsBefore(GetParam()));
    UpgradeStationDatabase(db.connection());
    const QString upgraded = vyktest::SchemaMetadata(db.connection());
    EXPECT_TRUE(sameMetadata(upgraded, fresh)) << firstDifferences(fresh, upgraded);
}

INSTANTIATE_TEST_SUITE_P(SchemaDefinitions, OlderDatabases, ::testing::Values(200, 969, 1060),
                         [](const ::testing::TestParamInfo<int> &i) { return "Before" + std::to_string(i.param); });

// A database of an older station keeps its users' passwords and its legal-verification
// password through the upgrade that stores them as the database's own digests: each
// opens as before, the stored texts are no longer what a client sends, the station
// counts as set up, and no plain secret stays in the shared settings.
TEST(SchemaDefinitions, PasswordsSurviveTheUpgradeThatKeepsThemAsDigests)
{
    TempDatabase db(TempDatabase::EmptyUnforced);
    UpgradeStationDatabase(db.connection(), vyktest::ReleasedSchemaScriptsBefore(1160));
    const QString admin = PasswordHashWithSalt(QStringLiteral("administrator-1"), QStringLiteral("61"), 1000);
    const QString legacy = MD5Hex(QStringLiteral("stare-haslo"));
    db.exec(QStringLiteral("update UZYTKOWNICY set HASLO = '%1' where ID = 2").arg(admin));
    db.exec(QStringLiteral("insert into UZYTKOWNICY (ID, IMIE, NAZWISKO, STATUS, HASLO, LOGIN) "
                           "values (7, 'Olek', 'Operator', 'O', '%1', 'olek')")
                .arg(legacy));
    db.exec(QStringLiteral("insert into KONFIGURACJA (ID, KLUCZ, WARTOSC, WARTOSC_BOOL) "
                           "values (900, 'LEGALIZACJE_HASLO', 'legal-ż', 1)"));
    UpgradeStationDatabase(db.connection());
    EXPECT_EQ(db.scalar(QStringLiteral("select HASLO from UZYTKOWNICY where ID = 2")), vyktest::StoredFormOf(admin));
    EXPECT_EQ(db.scalar(QStringLiteral("select HASLO from UZYTKOWNICY where ID = 7")), vyktest::StoredFormOf(legacy));
    EXPECT_TRUE(vyktest::StoredPasswordIs(QStringLiteral("stare-haslo"),
                                          db.scalar(QStringLiteral("select HASLO from UZYTKOWNICY where ID = 7"))));
    EXPECT_EQ(db.scalar(QStringLiteral("select FN_VYK_SET_UP() from RDB$DATABASE")), QStringLiteral("0"));
    EXPECT_EQ(db.scalar(QStringLiteral("select count(*) from KONFIGURACJA where KLUCZ = 'LEGALIZACJE_HASLO'")),
              QStringLiteral("0"));
    const QString kept = db.scalar(QStringLiteral("select WARTOSC from VYK_SEKRETY where KLUCZ = 'LEGALIZACJE_HASLO'"));
    EXPECT_TRUE(kept.startsWith(QStringLiteral("sha256$"))) << kept.toStdString();
    EXPECT_FALSE(kept.contains(QStringLiteral("legal")));
    EXPECT_EQ(db.scalar(QStringLiteral("select ZGODNE from PR_VYK_SEKRET_SPRAWDZ('LEGALIZACJE_HASLO', 'legal-ż')")),
              QStringLiteral("1"));
    EXPECT_EQ(db.scalar(QStringLiteral("select ZGODNE from PR_VYK_SEKRET_SPRAWDZ('LEGALIZACJE_HASLO', 'legal-z')")),
              QStringLiteral("0"));
}

// No procedure, function, view or trigger is defined in two files of db/, nor twice in
// one: its one definition is in a definition file. A step keeps a body only where its
// own work needs it, as listed here.
TEST(SchemaDefinitions, EveryObjectIsDefinedOnceInADefinitionFile)
{
    // Kept inside a step: the form the step's own work needs (an empty or older body
    // that lets go of a column being changed, the body a data change calls or fires),
    // or an object that a later step drops.
    const QSet<QString> keptInSteps = {
        QStringLiteral("core/200_users.sql PR_SPRAWDZ__ISTNIENIE_HASLA"), // dropped by 983
        QStringLiteral("dictionaries/510_customers.sql TR_KLIENCI_SZUKAJ"), // the empty customer's search text
        QStringLiteral("core/983_user_passwords.sql PR_GET_LISTA_UZYTKOWNIKOW"),
        QStringLiteral("core/983_user_passwords.sql PR_UZYTKOWNICY_SELECT"),
        QStringLiteral("core/983_user_passwords.sql PR_LOGIN"),
        QStringLiteral("core/983_user_passwords.sql PR_CHANGE_USER_PASSWORD"),
        QStringLiteral("core/983_user_passwords.sql PR_DODAJ_UZYTKOWNIKA"),
        QStringLiteral("invoices/1020_contract_totals.sql PR_UMOWY_SUMY_ZAPISZ"), // the first count of the totals
        QStringLiteral("invoices/1020_contract_totals.sql PR_UMOWY_SUMY_DODAJ_UMOWA"),
        QStringLiteral("invoices/1020_contract_totals.sql PR_UMOWY_SUMY_PRZELICZ"),
        QStringLiteral("core/1060_weighing_params_exact.sql WAZENIA_PARAMETRY_SELECT"),
        QStringLiteral("core/1060_weighing_params_exact.sql WAZENIA_PARAMERTY_INSERT_UPDATE"),
        QStringLiteral("weighing/1065_axle_masses_exact.sql PR_OSIE_TYPY_INSERT_UPDATE"),
        QStringLiteral("weighing/1065_axle_masses_exact.sql PR_OSIE_NACISKI_INSERT_UPDATE"),
        QStringLiteral("weighing/1065_axle_masses_exact.sql PR_OSIE_TYPY_SELECT"),
        QStringLiteral("weighing/1065_axle_masses_exact.sql PR_OSIE_NACISKI_SELECT"),
        QStringLiteral("core/1160_login_proof.sql FN_VYK_SHA256"), // the stored passwords made anew
        QStringLiteral("core/1160_login_proof.sql FN_VYK_HASLO_ZAPIS"),
    };
    static const QRegularExpression definition(
        QStringLiteral("^\\s*(CREATE\\s+OR\\s+ALTER|RECREATE|CREATE|ALTER)\\s+(PROCEDURE|FUNCTION|VIEW|TRIGGER)\\s+"
                       "\"?([A-Za-z0-9_$]+)\"?(\\s+(ACTIVE|INACTIVE)\\s*$)?"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression drop(QStringLiteral("^\\s*DROP\\s+(PROCEDURE|FUNCTION|VIEW|TRIGGER)\\s+\"?([A-Za-z0-9_$]+)"),
                                         QRegularExpression::CaseInsensitiveOption);
    QHash<QString, QString> definedIn; // object -> its definition file
    QSet<QString> stepBodies, dropped;
    for (const TDbScript &s : StationSchemaScripts())
        for (const QString &st : SplitSqlScript(s.Text)) {
            if (const QRegularExpressionMatch d = drop.match(st); d.hasMatch())
                dropped.insert(d.captured(2).toUpper());
            const QRegularExpressionMatch m = definition.match(st);
            if (!s.IsDefinitions()) {
                if (m.hasMatch() && m.captured(5).isEmpty()) {
                    const QString where = s.Name + QLatin1Char(' ') + m.captured(3).toUpper();
                    EXPECT_TRUE(keptInSteps.contains(where)) << where.toStdString() << " belongs in a definition file";
                    EXPECT_FALSE(stepBodies.contains(where)) << where.toStdString() << " twice in its step";
                    stepBodies.insert(where);
                }
                continue;
            }
            ASSERT_TRUE(m.hasMatch() && m.captured(1).simplified().toUpper() == QLatin1String("CREATE OR ALTER"))
                << s.Name.toStdString() << ": " << st.left(80).toStdString();
            const QString kind = m.captured(2).toUpper();
            const QString file = QFileInfo(s.Name).fileName();
            EXPECT_EQ(file, kind == QLatin1String("VIEW")      ? QStringLiteral("views.sql")
                            : kind == QLatin1String("TRIGGER") ? QStringLiteral("triggers.sql")
                                                               : QStringLiteral("procedures.sql"))
                << m.captured(3).toStdString();
            const QString name = m.captured(3).toUpper();
            EXPECT_FALSE(definedIn.contains(name))
                << name.toStdString() << " in " << definedIn.value(name).toStdString() << " and " << s.Name.toStdString();
            definedIn.insert(name, s.Name);
        }
    EXPECT_EQ(stepBodies, keptInSteps) << "a kept body is listed here but no longer in its step";
    for (const QString &kept : keptInSteps) {
        const QString name = kept.section(QLatin1Char(' '), 1);
        EXPECT_TRUE(definedIn.contains(name) != dropped.contains(name)) << name.toStdString();
    }
    EXPECT_GT(definedIn.size(), 500);
}

// The definitions go in again when a step ran, when their text changed or when the
// set-up asks for it; otherwise an upgrade leaves the database's objects alone.
TEST(SchemaDefinitions, AppliedWhenAStepRanTheyChangedOrAlways)
{
    TempDatabase db(TempDatabase::Station);
    const QString own = procedureSource(db, "PR_KONFIG_SELECT");
    ASSERT_FALSE(own.isEmpty());
    EXPECT_FALSE(SchemaDefinitionsDue(db.connection()));
    auto changeByHand = [&] {
        db.exec(QStringLiteral("create or alter procedure PR_KONFIG_SELECT (KLUCZ varchar(255)) returns (WARTOSC_INT "
                               "integer, WARTOSC varchar(255), WARTOSC_DATETIME timestamp, WARTOSC_2 varchar(255), "
                               "WARTOSC_BOOL smallint) as begin end"));
        ASSERT_NE(procedureSource(db, "PR_KONFIG_SELECT"), own);
    };
    changeByHand();
    EXPECT_TRUE(UpgradeStationDatabase(db.connection()).isEmpty());
    EXPECT_NE(procedureSource(db, "PR_KONFIG_SELECT"), own) << "nothing due: left alone";
    UpgradeStationDatabase(db.connection(), TSchemaDefinitions::Always);
    EXPECT_EQ(procedureSource(db, "PR_KONFIG_SELECT"), own);

    // A new step.
    changeByHand();
    QList<TDbScript> scripts = StationSchemaScripts();
    scripts.append({QStringLiteral("core/9990_step.sql"), QStringLiteral("create table T_STEP (A integer);\n")});
    std::sort(scripts.begin(), scripts.end(),
              [](const TDbScript &a, const TDbScript &b) { return SchemaScriptBefore(a.Name, b.Name); });
    EXPECT_EQ(UpgradeStationDatabase(db.connection(), scripts), QStringList{QStringLiteral("core/9990_step.sql")});
    EXPECT_EQ(procedureSource(db, "PR_KONFIG_SELECT"), own);

    // A changed definition: due, applied, then no more due.
    for (TDbScript &s : scripts)
        if (s.Name == QLatin1String("core/procedures.sql"))
            s.Text.replace(QStringLiteral("    WARTOSC_BOOL = NULL;\n"), QStringLiteral("    WARTOSC_BOOL = 0;\n"));
    EXPECT_TRUE(SchemaDefinitionsDue(db.connection(), scripts));
    EXPECT_TRUE(UpgradeStationDatabase(db.connection(), scripts).isEmpty());
    EXPECT_TRUE(procedureSource(db, "PR_KONFIG_SELECT").contains(QStringLiteral("WARTOSC_BOOL = 0;")));
    EXPECT_FALSE(SchemaDefinitionsDue(db.connection(), scripts));
    EXPECT_TRUE(SchemaDefinitionsDue(db.connection()));
}

// A definition that fails names its file, line and object, and leaves the definitions
// due, so that the next run gives what still differs.
TEST(SchemaDefinitions, AFailingDefinitionIsNamedAndStaysDue)
{
    TempDatabase db(TempDatabase::Station);
    QList<TDbScript> scripts = StationSchemaScripts();
    scripts.append({QStringLiteral("zz/views.sql"),
                    QStringLiteral("SET TERM ^ ;\n\nCREATE OR ALTER VIEW V_BROKEN AS SELECT NOTHING FROM NOWHERE^\n")});
    try {
        UpgradeStationDatabase(db.connection(), scripts);
        FAIL() << "the broken view went in";
    } catch (const EDatabaseError &e) {
        EXPECT_TRUE(e.Message.startsWith(QStringLiteral("zz/views.sql, line 3 (V_BROKEN): "))) << e.what();
    }
    EXPECT_TRUE(SchemaDefinitionsDue(db.connection(), scripts));
    EXPECT_TRUE(SchemaDefinitionsDue(db.connection())) << "a run that failed half-way leaves them due";
    EXPECT_TRUE(UpgradeStationDatabase(db.connection()).isEmpty());
    EXPECT_FALSE(SchemaDefinitionsDue(db.connection()));

    // Two definitions of one object are refused before anything runs.
    scripts = StationSchemaScripts();
    scripts.append({QStringLiteral("zz/procedures.sql"),
                    QStringLiteral("SET TERM ^ ;\nCREATE OR ALTER PROCEDURE PR_KONFIG_SELECT AS BEGIN END^\n")});
    try {
        UpgradeStationDatabase(db.connection(), scripts, TSchemaDefinitions::Always);
        FAIL() << "a second definition went in";
    } catch (const EDatabaseError &e) {
        EXPECT_TRUE(e.Message.contains(QStringLiteral("PR_KONFIG_SELECT is defined in core/procedures.sql"))) << e.what();
    }
    EXPECT_FALSE(procedureSource(db, "PR_KONFIG_SELECT").simplified().startsWith(QStringLiteral("BEGIN END")));
}
