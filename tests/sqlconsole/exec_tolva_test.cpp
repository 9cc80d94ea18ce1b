// The console's executor on a real embedded database, through the classic handle
// of the test's own attachment (as the station hands its attachment over), under
// both rule sets; and the catalogue query of the table list.
#include <gtest/gtest.h>

#include "core/support/TempDatabase.h"
#include "core/vykDbNative.h"
#include "sqlconsole/cExecTolva.h"
#include "sqlconsole/uHelper.h"

namespace {

class ExecTolva : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        db = new vyktest::TempDatabase(vyktest::TempDatabase::Empty);
        db->exec(QStringLiteral("create table T (ID integer not null primary key, NAME varchar(40),"
                                " AMOUNT numeric(18,2), WHEN_AT timestamp, DAY_AT date, FLAG boolean,"
                                " NOTE blob sub_type text, CODE char(4) default 'X', RAW varchar(4) character set octets)"));
        db->exec(QStringLiteral("create index T_NAME on T (NAME)"));
        db->exec(QStringLiteral("create view V as select ID from T"));
        db->exec(QStringLiteral("create table LOG_ROWS (N integer)"));
        db->exec(QStringLiteral(
            "insert into T (ID, NAME, AMOUNT, WHEN_AT, DAY_AT, FLAG, NOTE, CODE, RAW) values (1, 'Żuraw', 12.34,"
            " timestamp '2024-01-02 13:45:10.250', date '2024-01-02', true, 'długi opis', 'AB', x'00FF')"));
        db->exec(QStringLiteral("execute block as declare i integer = 2; begin while (i <= 500) do begin"
                                " insert into T (ID, NAME, AMOUNT) values (:i, 'N' || :i, -:i / 100.00); i = i + 1;"
                                " end end"));
        db->exec(QStringLiteral("create procedure TWICE (X integer) returns (Y integer, Z varchar(10)) as"
                                " begin Y = X * 2; Z = 'ok'; end"));
    }
    static void TearDownTestSuite()
    {
        delete db;
        db = nullptr;
    }
    static std::intptr_t Handle() { return NativeConnectionHandle(db->connection()); }
    static QString Cell(TExecTolva &e, int row, int column)
    {
        return TolvaDisplayText(e.Columns().at(column), e.Row(row).at(column));
    }

    static inline vyktest::TempDatabase *db = nullptr;
};

TEST_F(ExecTolva, ASelectOpensItsRowsAndReadsThemAsAsked)
{
    for (TExecTolva::TRules rules : {TExecTolva::ClientHandleRules, TExecTolva::DatabaseHandleRules}) {
        TExecTolva e(Handle(), rules, 10000);
        QString error;
        ASSERT_TRUE(e.ExecuteSql(QStringLiteral("select ID, NAME, AMOUNT, WHEN_AT, DAY_AT, FLAG, NOTE, CODE, RAW"
                                                " from T order by ID"),
                                 error))
            << error.toStdString();
        EXPECT_TRUE(error.isEmpty());
        ASSERT_EQ(e.Columns().size(), 9);
        EXPECT_EQ(e.Columns()[1].Name, QStringLiteral("NAME"));
        EXPECT_EQ(e.RowCount(), 0); // nothing read before the grid asks
        EXPECT_EQ(e.FetchMore(2), 2);
        EXPECT_TRUE(e.CanFetchMore());
        EXPECT_EQ(Cell(e, 0, 1), QStringLiteral("Żuraw"));
        EXPECT_EQ(Cell(e, 0, 2), QStringLiteral("12.34"));
        EXPECT_EQ(Cell(e, 1, 2), QStringLiteral("-0.02"));
        EXPECT_EQ(Cell(e, 0, 3), QStringLiteral("2024-01-02 13:45:10.250"));
        EXPECT_EQ(Cell(e, 0, 4), QStringLiteral("2024-01-02"));
        EXPECT_EQ(Cell(e, 0, 5), QStringLiteral("TRUE"));
        EXPECT_EQ(Cell(e, 0, 6), QStringLiteral("długi opis"));
        EXPECT_EQ(Cell(e, 0, 7), QStringLiteral("AB"));
        EXPECT_EQ(Cell(e, 0, 8), QStringLiteral("0x00FF"));
        EXPECT_TRUE(Cell(e, 1, 3).isEmpty()); // NULL
        EXPECT_EQ(e.FetchMore(-1), 498);
        EXPECT_FALSE(e.CanFetchMore());
        // Client rules leave nothing to commit; database rules keep the select's transaction.
        EXPECT_EQ(e.Commit(), rules == TExecTolva::DatabaseHandleRules);
        EXPECT_FALSE(e.Commit());
        EXPECT_FALSE(e.Rollback());
    }
}

struct TOpenCase
{
    TExecTolva::TRules Rules;
    const char *Sql;
    bool Rows;
};

// Which statements show rows: by the statement's type for the client handle, by a
// leading "select" for the database handle alone.
TEST_F(ExecTolva, WhichStatementsShowRowsFollowsTheRules)
{
    const TOpenCase cases[] = {
        {TExecTolva::ClientHandleRules, "  SELECT ID from T where ID = 1", true},
        {TExecTolva::ClientHandleRules, "with X as (select ID from T where ID = 1) select ID from X", true},
        {TExecTolva::ClientHandleRules, "/* first */ select ID from T where ID = 1", true},
        {TExecTolva::ClientHandleRules, "execute procedure TWICE(21)", true},
        {TExecTolva::ClientHandleRules, "update T set NAME = NAME where ID = 1", false},
        {TExecTolva::DatabaseHandleRules, "  SELECT ID from T where ID = 1", true},
        {TExecTolva::DatabaseHandleRules, "with X as (select ID from T where ID = 1) select ID from X", false},
        {TExecTolva::DatabaseHandleRules, "/* first */ select ID from T where ID = 1", false},
        {TExecTolva::DatabaseHandleRules, "execute procedure TWICE(21)", false},
        {TExecTolva::DatabaseHandleRules, "update T set NAME = NAME where ID = 1", false},
    };
    for (const TOpenCase &c : cases) {
        SCOPED_TRACE(c.Sql);
        TExecTolva e(Handle(), c.Rules, 10000);
        QString error;
        ASSERT_TRUE(e.ExecuteSql(QString::fromUtf8(c.Sql), error)) << error.toStdString();
        e.FetchMore(-1);
        EXPECT_EQ(!e.Columns().isEmpty(), c.Rows);
        if (c.Rows) {
            EXPECT_EQ(Cell(e, 0, 0), e.Columns().size() == 2 ? QStringLiteral("42") : QStringLiteral("1"));
        }
    }
}

TEST_F(ExecTolva, ChangesAreCommittedByTheClientRulesAndHeldByTheDatabaseRulesOnlyForASelect)
{
    QString error;
    {
        TExecTolva e(Handle(), TExecTolva::ClientHandleRules, 10000);
        ASSERT_TRUE(e.ExecuteSql(QStringLiteral("insert into LOG_ROWS (N) values (1)"), error));
        EXPECT_EQ(db->scalar(QStringLiteral("select count(*) from LOG_ROWS where N = 1")), QStringLiteral("1"));
        EXPECT_FALSE(e.Rollback()); // already committed
    }
    {
        TExecTolva e(Handle(), TExecTolva::DatabaseHandleRules, 10000);
        ASSERT_TRUE(e.ExecuteSql(QStringLiteral("insert into LOG_ROWS (N) values (2)"), error));
        EXPECT_EQ(db->scalar(QStringLiteral("select count(*) from LOG_ROWS where N = 2")), QStringLiteral("1"));
        ASSERT_TRUE(e.ExecuteSql(QStringLiteral("select N from LOG_ROWS"), error));
        EXPECT_TRUE(e.Rollback());
        EXPECT_TRUE(e.Columns().isEmpty()); // the result went with its transaction
    }
    db->exec(QStringLiteral("delete from LOG_ROWS"));
}

TEST_F(ExecTolva, AFailingStatementGivesTheServersMessageAndLeavesNothingPending)
{
    for (TExecTolva::TRules rules : {TExecTolva::ClientHandleRules, TExecTolva::DatabaseHandleRules}) {
        TExecTolva e(Handle(), rules, 10000);
        QString error;
        EXPECT_FALSE(e.ExecuteSql(QStringLiteral("selec ID from T"), error));
        EXPECT_TRUE(error.contains(QStringLiteral("Token unknown"))) << error.toStdString();
        EXPECT_FALSE(e.ExecuteSql(QStringLiteral("insert into T (ID) values (1)"), error));
        EXPECT_TRUE(error.contains(QStringLiteral("PRIMARY"))) << error.toStdString();
        EXPECT_FALSE(e.Commit());
        EXPECT_FALSE(e.Rollback());
    }
}

TEST_F(ExecTolva, WithoutAConnectionEveryRunSaysSoInItsLanguage)
{
    TExecTolva e(0, TExecTolva::ClientHandleRules, 10000);
    QString error;
    e.Language = 1;
    EXPECT_FALSE(e.IsConnected());
    EXPECT_FALSE(e.ExecuteSql(QStringLiteral("select 1 from rdb$database"), error));
    EXPECT_EQ(error, QStringLiteral("Brak połączenia z bazą danych!"));
    e.Language = 7;
    EXPECT_FALSE(e.ExecuteScript({QStringLiteral("select 1 from rdb$database;")}, error));
    EXPECT_EQ(error, QStringLiteral("Not connected to database!"));
    EXPECT_FALSE(e.Commit());
}

TEST_F(ExecTolva, AScriptCreatingAProcedureRunsAndCommits)
{
    for (TExecTolva::TRules rules : {TExecTolva::ClientHandleRules, TExecTolva::DatabaseHandleRules}) {
        const QString name = rules == TExecTolva::ClientHandleRules ? QStringLiteral("P_CLIENT") : QStringLiteral("P_DB");
        TExecTolva e(Handle(), rules, 10000);
        QString error;
        const QStringList script = {QStringLiteral("-- a procedure"), QStringLiteral("SET TERM ^ ;"),
                                    QStringLiteral("create procedure %1 returns (R integer) as").arg(name),
                                    QStringLiteral("begin R = 7; suspend; end^"), QStringLiteral("SET TERM ; ^"),
                                    QStringLiteral("insert into LOG_ROWS (N) values (7);"), QStringLiteral("COMMIT;")};
        ASSERT_TRUE(e.ExecuteScript(script, error)) << error.toStdString();
        EXPECT_TRUE(error.isEmpty());
        EXPECT_EQ(db->scalar(QStringLiteral("select R from %1").arg(name)), QStringLiteral("7"));
    }
    EXPECT_EQ(db->scalar(QStringLiteral("select count(*) from LOG_ROWS where N = 7")), QStringLiteral("2"));
    db->exec(QStringLiteral("delete from LOG_ROWS"));
}

// The client-handle rules run every statement and undo all of them when one failed;
// the failing statement's message and line are told, not left out.
TEST_F(ExecTolva, AFailedScriptUndoesEverythingAndTellsTheFailingLine)
{
    const QStringList script = {QStringLiteral("insert into LOG_ROWS (N) values (1);"),
                                QStringLiteral(""),
                                QStringLiteral("insert into NO_SUCH_TABLE values (2);"),
                                QStringLiteral("insert into LOG_ROWS (N) values (3);"),
                                QStringLiteral("insert into LOG_ROWS"),
                                QStringLiteral("  (Q) values (4);")};
    {
        TExecTolva e(Handle(), TExecTolva::ClientHandleRules, 10000);
        QString error;
        EXPECT_FALSE(e.ExecuteScript(script, error));
        EXPECT_TRUE(error.contains(QStringLiteral("NO_SUCH_TABLE"))) << error.toStdString();
        EXPECT_TRUE(error.contains(QStringLiteral("\n\rScript line: 3"))) << error.toStdString();
        EXPECT_TRUE(error.contains(QStringLiteral("\n\rScript line: 5"))) << error.toStdString();
        EXPECT_TRUE(e.GetLastError().endsWith(QStringLiteral("\n\rScript line: 5")));
        EXPECT_EQ(db->scalar(QStringLiteral("select count(*) from LOG_ROWS")), QStringLiteral("0"));
    }
    {
        // The database-handle rules stop at the first failure.
        TExecTolva e(Handle(), TExecTolva::DatabaseHandleRules, 10000);
        QString error;
        EXPECT_FALSE(e.ExecuteScript(script, error));
        EXPECT_TRUE(error.endsWith(QStringLiteral("\n\rScript line: 3"))) << error.toStdString();
        EXPECT_EQ(error, e.GetLastError());
        EXPECT_FALSE(error.contains(QStringLiteral("Script line: 5")));
        EXPECT_EQ(db->scalar(QStringLiteral("select count(*) from LOG_ROWS")), QStringLiteral("0"));
    }
}

TEST_F(ExecTolva, TheTableListDescribesEveryColumnOfTheUserTables)
{
    TExecTolva e(Handle(), TExecTolva::ClientHandleRules, 10000);
    QString error;
    ASSERT_TRUE(e.ExecuteSql(THelper::GetFieldListSql(), error)) << error.toStdString();
    e.FetchMore(-1);
    QStringList names;
    for (const TTolvaColumn &c : e.Columns())
        names << c.Name;
    EXPECT_EQ(names, QStringList({QStringLiteral("TABLE_NAME"), QStringLiteral("FIELD_NAME"),
                                  QStringLiteral("FIELD_TYPE"), QStringLiteral("FIELD_CHARSET"),
                                  QStringLiteral("FIELD_COLLATION"), QStringLiteral("FIELD_CONSTRAINT"),
                                  QStringLiteral("FIELD_IDX"), QStringLiteral("FIELD_DEFAULT"),
                                  QStringLiteral("FIELD_ALLOW_NULL"), QStringLiteral("Pos")}));
    QHash<QString, QStringList> byColumn;
    QStringList tables;
    for (int r = 0; r < e.RowCount(); ++r) {
        const QString table = Cell(e, r, 0);
        if (!tables.contains(table))
            tables << table;
        QStringList row;
        for (int c = 2; c < 10; ++c)
            row << Cell(e, r, c);
        byColumn.insert(table + QLatin1Char('.') + Cell(e, r, 1), row);
    }
    // User tables only, by name; the view and the system tables stay out.
    EXPECT_EQ(tables, QStringList({QStringLiteral("LOG_ROWS"), QStringLiteral("T")}));
    const QStringList id = byColumn.value(QStringLiteral("T.ID"));
    ASSERT_EQ(id.size(), 8);
    EXPECT_EQ(id[0], QStringLiteral("INTEGER"));
    EXPECT_EQ(id[3], QStringLiteral("PRIMARY KEY"));
    EXPECT_TRUE(id[4].startsWith(QStringLiteral("RDB$PRIMARY"))) << id[4].toStdString();
    EXPECT_EQ(id[6], QStringLiteral("0"));
    EXPECT_EQ(id[7], QStringLiteral("0"));
    const QStringList name = byColumn.value(QStringLiteral("T.NAME"));
    EXPECT_EQ(name[0], QStringLiteral("VARCHAR(40)"));
    EXPECT_EQ(name[1], QStringLiteral("UTF8"));
    EXPECT_EQ(name[2], QStringLiteral("UTF8"));
    EXPECT_TRUE(name[3].isEmpty());
    EXPECT_EQ(name[4], QStringLiteral("T_NAME"));
    EXPECT_EQ(name[6], QStringLiteral("1"));
    EXPECT_EQ(byColumn.value(QStringLiteral("T.AMOUNT")).value(0), QStringLiteral("NUMERIC(18, 2)"));
    EXPECT_EQ(byColumn.value(QStringLiteral("T.WHEN_AT")).value(0), QStringLiteral("TIMESTAMP"));
    EXPECT_EQ(byColumn.value(QStringLiteral("T.DAY_AT")).value(0), QStringLiteral("DATE"));
    EXPECT_EQ(byColumn.value(QStringLiteral("T.NOTE")).value(0), QStringLiteral("BLOB SUB_TYPE 1"));
    EXPECT_EQ(byColumn.value(QStringLiteral("T.FLAG")).value(0), QStringLiteral("UNKNOWN"));
    EXPECT_EQ(byColumn.value(QStringLiteral("T.CODE")).value(0), QStringLiteral("CHAR(4) "));
    EXPECT_EQ(byColumn.value(QStringLiteral("T.CODE")).value(5), QStringLiteral("default 'X'"));
    EXPECT_EQ(byColumn.value(QStringLiteral("T.RAW")).value(0), QStringLiteral("VARCHAR(4)"));
    EXPECT_EQ(byColumn.value(QStringLiteral("T.RAW")).value(1), QStringLiteral("OCTETS"));
    EXPECT_EQ(byColumn.value(QStringLiteral("T.RAW")).value(7), QStringLiteral("8"));
}

} // namespace
