// The station database that the tests copy: made by the set-up with forced writes
// off and then switched on, it has the same schema and rows as running the scripts in
// place; a copy of a template older or newer than the program's scripts, or made from
// other script texts, fails the test that asked for it.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "core/support/TempDatabase.h"
#include "core/vykDb.h"
#include "core/vykDbSchema.h"
#include "support/StationTemplate.h"

namespace {

QStringList column(TDbConnection &c, const QString &sql)
{
    TDbTransaction t(&c);
    t.ReadOnly = true;
    TDbQuery q;
    q.SetTransaction(&t);
    q.SetSQL(sql);
    QStringList values;
    for (q.Open(); !q.Eof(); q.Next())
        values.append(q.Fields(0).AsString());
    q.Close();
    t.Commit();
    return values;
}

// Tables, procedures, triggers, indices, generators and the scripts had, and each
// table's number of rows.
QStringList schemaAndRows(TDbConnection &c)
{
    QStringList all = column(
        c, QStringLiteral(
               "select 'P ' || trim(rdb$procedure_name) from rdb$procedures where coalesce(rdb$system_flag, 0) = 0 "
               "union all select 'T ' || trim(rdb$trigger_name) || ' ' || coalesce(rdb$trigger_inactive, 0) "
               "from rdb$triggers where coalesce(rdb$system_flag, 0) = 0 "
               "union all select 'I ' || trim(rdb$index_name) from rdb$indices where coalesce(rdb$system_flag, 0) = 0 "
               "union all select 'G ' || trim(rdb$generator_name) from rdb$generators "
               "where coalesce(rdb$system_flag, 0) = 0 "
               "union all select 'F ' || trim(rdb$relation_name) || '.' || trim(rdb$field_name) "
               "from rdb$relation_fields where coalesce(rdb$system_flag, 0) = 0 "
               "union all select 'S ' || SCRIPT_NAME from VYK_SCHEMA_HISTORY "
               "union all select 'U ' || SCRIPT_NAME from VYK_SCHEMA_PROGRESS "
               "order by 1"));
    const QStringList tables = column(c, QStringLiteral("select trim(rdb$relation_name) from rdb$relations "
                                                        "where coalesce(rdb$system_flag, 0) = 0 and rdb$view_blr is null "
                                                        "order by 1"));
    for (const QString &table : tables)
        all.append(QStringLiteral("R %1 %2").arg(table, column(c, QStringLiteral("select count(*) from \"%1\"").arg(table)).value(0)));
    return all;
}

// The program's numbered steps, without the definition files.
QList<TDbScript> stationSteps()
{
    QList<TDbScript> steps;
    for (const TDbScript &s : StationSchemaScripts())
        if (!s.IsDefinitions())
            steps.append(s);
    return steps;
}

// A database with only the first steps of the program, as an older build made it.
QString olderDatabase(const QTemporaryDir &dir, int leaveOut)
{
    const QString path = dir.filePath(QStringLiteral("older.fdb"));
    TDbConnection c;
    c.Params = {QStringLiteral("Database=") + path, QStringLiteral("User_Name=SYSDBA"),
                QStringLiteral("ForcedWrites=Off")};
    c.CreateDatabase();
    const QList<TDbScript> all = stationSteps();
    UpgradeStationDatabase(c, all.mid(0, all.size() - leaveOut));
    return path;
}

class StationTemplateTest : public ::testing::Test
{
protected:
    void TearDown() override { qunsetenv("VYK_STATION_TEMPLATE"); }
    // The text of the failure a TempDatabase over the given template raises.
    static std::string failureOver(const QString &templatePath)
    {
        qputenv("VYK_STATION_TEMPLATE", templatePath.toUtf8());
        try {
            vyktest::TempDatabase db;
        } catch (const std::runtime_error &e) {
            return e.what();
        }
        return "no failure";
    }
    QTemporaryDir dir;
};

} // namespace

TEST_F(StationTemplateTest, ACopyHasTheProgramsScriptsAndVersionWithForcedWrites)
{
    vyktest::TempDatabase db;
    QStringList names;
    for (const TDbScript &s : stationSteps())
        names.append(s.Name);
    names.sort();
    EXPECT_EQ(AppliedSchemaScripts(db.connection()), names);
    EXPECT_FALSE(SchemaDefinitionsDue(db.connection()));
    EXPECT_EQ(db.scalar(QStringLiteral("select WARTOSC from KONFIGURACJA where KLUCZ = 'db_ver'")),
              StationProgramVersion());
    EXPECT_EQ(db.scalar(QStringLiteral("select mon$forced_writes from mon$database")), QStringLiteral("1"));
    // Every test gets a file of its own.
    vyktest::TempDatabase other;
    EXPECT_NE(db.path(), other.path());
    db.exec(QStringLiteral("update KONFIGURACJA set WARTOSC = 'x' where KLUCZ = 'db_ver'"));
    EXPECT_EQ(other.scalar(QStringLiteral("select WARTOSC from KONFIGURACJA where KLUCZ = 'db_ver'")),
              StationProgramVersion());
}

TEST_F(StationTemplateTest, ACopyHasWhatRunningTheScriptsInPlaceMakes)
{
    vyktest::TempDatabase copy;
    TDbConnection inPlace;
    inPlace.Params = {QStringLiteral("Database=") + dir.filePath(QStringLiteral("in-place.fdb")),
                      QStringLiteral("User_Name=SYSDBA")};
    CreateStationDatabase(inPlace);
    const QStringList want = schemaAndRows(inPlace);
    ASSERT_GT(want.size(), 100);
    EXPECT_EQ(schemaAndRows(copy.connection()), want);
    EXPECT_EQ(column(inPlace, QStringLiteral("select mon$forced_writes from mon$database")), QStringList{"1"});
}

TEST_F(StationTemplateTest, AnOlderOrNewerTemplateFailsTheTestThatCopiesIt)
{
    const QList<TDbScript> all = stationSteps();
    const QString older = olderDatabase(dir, 1);
    std::string why = failureOver(older);
    EXPECT_NE(why.find("older than the schema scripts"), std::string::npos) << why;
    EXPECT_NE(why.find(all.last().Name.toStdString()), std::string::npos) << why;

    {
        TDbConnection c;
        c.Params = {QStringLiteral("Database=") + older, QStringLiteral("User_Name=SYSDBA")};
        c.Open();
        UpgradeStationDatabase(c);
        c.ExecuteDirect(QStringLiteral("insert into VYK_SCHEMA_HISTORY (SCRIPT_NAME) values ('core/999_future.sql')"));
    }
    why = failureOver(older);
    EXPECT_NE(why.find("newer than the schema scripts"), std::string::npos) << why;
    EXPECT_NE(why.find("core/999_future.sql"), std::string::npos) << why;

    why = failureOver(dir.filePath(QStringLiteral("none.fdb")));
    EXPECT_NE(why.find("No station template"), std::string::npos) << why;
}

TEST_F(StationTemplateTest, ATemplateMadeFromOtherScriptTextsFailsTheTest)
{
    const QString own = vyktest::StationTemplatePath();
    const QString copied = dir.filePath(QStringLiteral("station.fdb"));
    ASSERT_TRUE(QFile::copy(own, copied));
    QFile key(own + QStringLiteral(".key"));
    ASSERT_TRUE(key.open(QIODevice::ReadOnly));
    QByteArray lines = key.readAll();
    // The first script's text was another one when the template was made.
    lines.replace(0, 8, "00000000");
    QFile changed(copied + QStringLiteral(".key"));
    ASSERT_TRUE(changed.open(QIODevice::WriteOnly));
    changed.write(lines);
    changed.close();
    const std::string why = failureOver(copied);
    EXPECT_NE(why.find("other schema scripts"), std::string::npos) << why;
    QList<TDbScript> scripts = StationSchemaScripts();
    std::sort(scripts.begin(), scripts.end(), [](const TDbScript &a, const TDbScript &b) { return a.Name < b.Name; });
    EXPECT_NE(why.find(scripts.first().Name.toStdString()), std::string::npos) << why;
}

// The start's check of the definitions gives the same answer as the full comparison for
// every kind of difference in the database's record, and takes the record written for
// the program's own definitions as it is only while nothing in it has changed since.
TEST_F(StationTemplateTest, TheDefinitionsCheckFindsEveryDifference)
{
    struct Case
    {
        const char *what;
        const char *change; // on the copy's record, before the check
        bool due;
        bool current; // the record is taken as written for these definitions
    } cases[] = {
        {"nothing changed", nullptr, false, true},
        {"a definition given other text",
         "update VYK_SCHEMA_DEFINITIONS set TEXT_HASH = 'x' where OBJECT_NAME = "
         "(select min(OBJECT_NAME) from VYK_SCHEMA_DEFINITIONS where OBJECT_NAME not starting with '*')",
         true, false},
        {"a definition written again as it was",
         "update VYK_SCHEMA_DEFINITIONS set TEXT_HASH = TEXT_HASH where OBJECT_NAME = "
         "(select max(OBJECT_NAME) from VYK_SCHEMA_DEFINITIONS)",
         false, false},
        {"the record's digest alone changed", "update VYK_SCHEMA_DEFINITIONS set TEXT_HASH = 'x' where OBJECT_NAME = '*'",
         false, false},
        {"the record's source digest alone changed",
         "update VYK_SCHEMA_DEFINITIONS set TEXT_HASH = 'x' where OBJECT_NAME = '*source'", false, false},
        {"a record written by an older program, without its source digest",
         "delete from VYK_SCHEMA_DEFINITIONS where OBJECT_NAME = '*source'", false, false},
        {"the last definition given other text",
         "update VYK_SCHEMA_DEFINITIONS set TEXT_HASH = 'x' where OBJECT_NAME = "
         "(select max(OBJECT_NAME) from VYK_SCHEMA_DEFINITIONS)",
         true, false},
        {"a definition missing",
         "delete from VYK_SCHEMA_DEFINITIONS where OBJECT_NAME = (select max(OBJECT_NAME) from VYK_SCHEMA_DEFINITIONS)",
         true, false},
        {"a definition the program does not have",
         "insert into VYK_SCHEMA_DEFINITIONS (OBJECT_NAME, SCRIPT_NAME, TEXT_HASH) values ('PR_NOBODY', 'x.sql', 'y')",
         true, false},
        {"no record at all", "drop table VYK_SCHEMA_DEFINITIONS", true, false},
    };
    for (const Case &c : cases) {
        vyktest::TempDatabase db;
        if (c.change)
            db.exec(QString::fromLatin1(c.change));
        EXPECT_EQ(SchemaDefinitionsRecordCurrent(db.connection()), c.current) << c.what;
        EXPECT_EQ(SchemaDefinitionsDue(db.connection()), c.due) << c.what;
        EXPECT_EQ(SchemaDefinitionsDue(db.connection(), StationSchemaScripts()), c.due) << c.what;
    }
}

// The start's checks know the program's scripts by the build's list of them: the same
// names as the scripts built in.
TEST_F(StationTemplateTest, TheScriptNamesAreThoseOfTheScriptsBuiltIn)
{
    QStringList built;
    for (const TDbScript &s : StationSchemaScripts())
        built.append(s.Name);
    QStringList listed = StationSchemaScriptNames();
    std::sort(built.begin(), built.end());
    std::sort(listed.begin(), listed.end());
    EXPECT_EQ(listed, built);
    EXPECT_FALSE(listed.isEmpty());
}

// Only the program's own definitions are recorded with its source digest: a database
// given other definitions keeps the full comparison.
TEST_F(StationTemplateTest, OtherDefinitionsAreNotTakenForTheProgramsOwn)
{
    vyktest::TempDatabase db;
    QList<TDbScript> scripts = StationSchemaScripts();
    for (TDbScript &s : scripts)
        if (s.IsDefinitions() && s.Text.contains(QStringLiteral("PR_KONFIG_SELECT"))) {
            s.Text += QStringLiteral("\n-- a comment of a test\n");
            break;
        }
    UpgradeStationDatabase(db.connection(), scripts, TSchemaDefinitions::Always);
    EXPECT_FALSE(SchemaDefinitionsRecordCurrent(db.connection()));
    EXPECT_FALSE(SchemaDefinitionsDue(db.connection(), scripts));
    UpgradeStationDatabase(db.connection(), StationSchemaScripts(), TSchemaDefinitions::Always);
    EXPECT_TRUE(SchemaDefinitionsRecordCurrent(db.connection()));
    EXPECT_FALSE(SchemaDefinitionsDue(db.connection()));
}
