// The database layer against a real embedded Firebird database in a temporary folder.
#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QThread>
#include <QVariant>

#include <functional>
#include <utility>
#include <vector>

#include "core/vykDb.h"
#include "core/vykDbBeside.h"
#include "core/vykDbSchema.h"
#include "core/support/TempDatabase.h"
#include "core/vykDbReadBatch.h"
#include "core/vykDbForward.h"

using vyktest::TempDatabase;

namespace {

class DbLayer : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        db = new TempDatabase(TempDatabase::Empty);
        db->exec(QStringLiteral(
            "create table T (ID integer not null primary key, S smallint, I integer, B bigint,"
            " N2 numeric(18,2), N4 numeric(9,4), D double precision, DT date, TM time, TS timestamp,"
            " V varchar(20), C char(5), BT blob sub_type text, BB blob sub_type binary, F boolean,"
            " O varchar(8) character set octets)"));
        db->exec(QStringLiteral("create procedure P_SEQ (N integer) returns (N2 integer) as"
                                " begin N2 = 0; while (N2 < N) do begin N2 = N2 + 1; suspend; end end"));
    }
    static void TearDownTestSuite()
    {
        delete db;
        db = nullptr;
    }
    void SetUp() override { db->exec(QStringLiteral("delete from T")); }
    static TempDatabase *db;
};
TempDatabase *DbLayer::db = nullptr;

} // namespace

TEST(DbParseParams, PlaceholdersOutsideLiteralsAndComments)
{
    struct Case
    {
        const char *sql;
        const char *expected;
        QStringList names;
    } cases[] = {
        {"select * from T where A = :A and B = :b", "select * from T where A = ? and B = ?", {"A", "b"}},
        {"select ':X' from T where A = :A", "select ':X' from T where A = ?", {"A"}},
        {"select \"a:b\" from T -- :C\nwhere A=:A", "select \"a:b\" from T -- :C\nwhere A=?", {"A"}},
        {"select 1 /* :C */ from T where A = :A or B = :A", "select 1 /* :C */ from T where A = ? or B = ?", {"A", "A"}},
        {"select 'it''s :no' from T", "select 'it''s :no' from T", {}},
        {"select a::b, :P1_x$ from T", "select a::b, ? from T", {"P1_x$"}},
        {"select 1 from T where a = :1", "select 1 from T where a = :1", {}},
    };
    for (const Case &c : cases) {
        QStringList names;
        EXPECT_EQ(TDbQuery::ParseParams(QString::fromUtf8(c.sql), &names), QString::fromUtf8(c.expected)) << c.sql;
        EXPECT_EQ(names, c.names) << c.sql;
    }
}

TEST(DbValue, ExactNumericsAndConversions)
{
    struct Case
    {
        const char *text;
        int scale;
        qint64 scaled; // expected AsScaled(scale)
    } cases[] = {
        {"12.345", -2, 1235}, {"-12.345", -2, -1235}, {"0.005", -2, 1},   {"7", -3, 7000},
        {"-0.5", 0, -1},      {".25", -2, 25},        {"+3.", -1, 30},    {"123456789012345.67", -2, 12345678901234567},
    };
    for (const Case &c : cases) {
        TDbValue v;
        v.SetAsString(QString::fromLatin1(c.text));
        EXPECT_EQ(v.AsScaled(c.scale), c.scaled) << c.text;
    }
    TDbValue n;
    n.SetAsScaled(1234, -2);
    EXPECT_EQ(n.AsString(), QStringLiteral("12.34"));
    EXPECT_EQ(n.AsInt64(), 12);
    EXPECT_DOUBLE_EQ(n.AsFloat(), 12.34);
    EXPECT_EQ(n.AsScaled(-4), 123400);
    n.SetAsScaled(-5, -3);
    EXPECT_EQ(n.AsString(), QStringLiteral("-0.005"));
    // Out of range is an error, never a wrapped number.
    n.SetAsInteger(Q_INT64_C(9000000000000000000));
    EXPECT_THROW(n.AsScaled(-2), EDatabaseError);
    TDbValue t;
    t.SetAsString(QStringLiteral("99999999999999999999"));
    EXPECT_THROW(t.AsScaled(-2), EDatabaseError);
    t.SetAsString(QStringLiteral("abc"));
    EXPECT_THROW(t.AsInteger(), EDatabaseError);
    EXPECT_THROW(t.AsFloat(), EDatabaseError);
    n.SetAsInteger(Q_INT64_C(5000000000));
    EXPECT_THROW(n.AsInteger(), EDatabaseError);
    // Comparisons across kinds, as locating a row needs.
    TDbValue a, b;
    a.SetAsInteger(3);
    b.SetAsScaled(300, -2);
    EXPECT_TRUE(a == b);
    b.SetAsString(QStringLiteral("3"));
    EXPECT_TRUE(a == b);
    b.Clear();
    EXPECT_FALSE(a == b);
    EXPECT_TRUE(TDbValue() == TDbValue());
    // Invalid dates and times are NULL.
    a.SetAsDateTime(QDateTime());
    EXPECT_TRUE(a.IsNull());
}

TEST_F(DbLayer, EveryTypeRoundTripsThroughNamedParameters)
{
    TDbTransaction t(&db->connection());
    TDbQuery q;
    q.SetTransaction(&t);
    q.SetSQL(QStringLiteral("insert into T (ID, S, I, B, N2, N4, D, DT, TM, TS, V, C, BT, BB, F, O) values"
                            " (:ID, :S, :I, :B, :N2, :N4, :D, :DT, :TM, :TS, :V, :C, :BT, :BB, :F, :O)"));
    const QByteArray binary("\x00\x01\xff\xfe zero", 10);
    const QDateTime ts(QDate(2024, 2, 29), QTime(23, 59, 58, 123));
    q.ParamByName(QStringLiteral("ID")).SetAsInteger(1);
    q.ParamByName(QStringLiteral("S")).SetAsInteger(-32768);
    q.ParamByName(QStringLiteral("I")).SetAsInteger(2147483647);
    q.ParamByName(QStringLiteral("B")).SetAsInt64(Q_INT64_C(9007199254740993));
    q.ParamByName(QStringLiteral("N2")).SetAsString(QStringLiteral("12345678901234.57"));
    q.ParamByName(QStringLiteral("N4")).SetAsFloat(1.23456); // rounds to the column's scale
    q.ParamByName(QStringLiteral("D")).SetAsFloat(0.1);
    q.ParamByName(QStringLiteral("DT")).SetAsDate(QDate(1899, 12, 30));
    q.ParamByName(QStringLiteral("TM")).SetAsTime(QTime(7, 8, 9, 10));
    q.ParamByName(QStringLiteral("TS")).SetAsDateTime(ts);
    q.ParamByName(QStringLiteral("V")).SetAsString(QStringLiteral("Zażółć gęślą jaźń"));
    q.ParamByName(QStringLiteral("C")).SetAsString(QStringLiteral("ab"));
    q.ParamByName(QStringLiteral("BT")).SetAsString(QString(70000, QChar(0x0142)));
    q.ParamByName(QStringLiteral("BB")).SetAsBytes(binary);
    q.ParamByName(QStringLiteral("F")).SetAsBoolean(true);
    q.ParamByName(QStringLiteral("O")).SetAsBytes(QByteArray("\x01\x02", 2));
    t.StartTransaction();
    q.ExecSQL();
    EXPECT_EQ(q.RowsAffected(), 1);
    t.Commit();

    TDbQuery r;
    r.SetTransaction(&t);
    r.SetSQL(QStringLiteral("select * from T where ID = :ID"));
    r.ParamByName(QStringLiteral("id")).SetAsInteger(1);
    t.StartTransaction();
    r.Open();
    ASSERT_FALSE(r.Eof());
    EXPECT_EQ(r.FieldByName(QStringLiteral("S")).AsInteger(), -32768);
    EXPECT_EQ(r.FieldByName(QStringLiteral("I")).AsInteger(), 2147483647);
    EXPECT_EQ(r.FieldByName(QStringLiteral("B")).AsInt64(), Q_INT64_C(9007199254740993));
    EXPECT_EQ(r.FieldByName(QStringLiteral("N2")).AsScaled(-2), Q_INT64_C(1234567890123457));
    EXPECT_EQ(r.FieldByName(QStringLiteral("N2")).Scale(), -2);
    EXPECT_EQ(r.FieldByName(QStringLiteral("N2")).AsString(), QStringLiteral("12345678901234.57"));
    EXPECT_EQ(r.FieldByName(QStringLiteral("N4")).AsScaled(-4), 12346);
    EXPECT_DOUBLE_EQ(r.FieldByName(QStringLiteral("N4")).AsFloat(), 1.2346);
    EXPECT_DOUBLE_EQ(r.FieldByName(QStringLiteral("D")).AsFloat(), 0.1);
    EXPECT_EQ(r.FieldByName(QStringLiteral("DT")).AsDate(), QDate(1899, 12, 30));
    EXPECT_EQ(r.FieldByName(QStringLiteral("TM")).AsTime(), QTime(7, 8, 9, 10));
    EXPECT_EQ(r.FieldByName(QStringLiteral("TS")).AsDateTime(), ts);
    EXPECT_EQ(r.FieldByName(QStringLiteral("V")).AsString(), QStringLiteral("Zażółć gęślą jaźń"));
    EXPECT_EQ(r.FieldByName(QStringLiteral("C")).AsString(), QStringLiteral("ab"));
    EXPECT_EQ(r.FieldByName(QStringLiteral("BT")).AsString(), QString(70000, QChar(0x0142)));
    EXPECT_EQ(r.FieldByName(QStringLiteral("BB")).AsBytes(), binary);
    EXPECT_EQ(r.FieldByName(QStringLiteral("BB")).Kind(), TDbValueKind::Bytes);
    EXPECT_TRUE(r.FieldByName(QStringLiteral("F")).AsBoolean());
    EXPECT_EQ(r.FieldByName(QStringLiteral("O")).AsBytes(), QByteArray("\x01\x02", 2));
    r.Next();
    EXPECT_TRUE(r.Eof());
    t.Commit();
}

TEST_F(DbLayer, NullsAndNumbersAsTextConvertByTheColumnsRules)
{
    TDbTransaction t(&db->connection());
    TDbQuery q;
    q.SetTransaction(&t);
    q.SetSQL(QStringLiteral("insert into T (ID, I, N2, V, TS) values (:ID, :I, :N2, :V, :TS)"));
    q.ParamByName(QStringLiteral("ID")).SetAsString(QStringLiteral("2"));
    q.ParamByName(QStringLiteral("I")).Clear();
    q.ParamByName(QStringLiteral("N2")).SetAsScaled(-5, -1); // -0.5
    q.ParamByName(QStringLiteral("V")).SetAsInteger(42);
    q.ParamByName(QStringLiteral("TS")).SetAsDateTime(QDateTime());
    t.StartTransaction();
    q.ExecSQL();
    t.Commit();
    EXPECT_EQ(db->scalar(QStringLiteral("select coalesce(I, -1) from T where ID = 2")), QStringLiteral("-1"));
    EXPECT_EQ(db->scalar(QStringLiteral("select N2 from T where ID = 2")), QStringLiteral("-0.50"));
    EXPECT_EQ(db->scalar(QStringLiteral("select V from T where ID = 2")), QStringLiteral("42"));
    EXPECT_EQ(db->scalar(QStringLiteral("select TS from T where ID = 2")), QString());

    // A text that is no number fails with Firebird's conversion error; a text too long
    // for its column with the truncation error. Nothing is stored.
    q.ParamByName(QStringLiteral("ID")).SetAsInteger(3);
    q.ParamByName(QStringLiteral("I")).SetAsString(QStringLiteral("12,5x"));
    t.StartTransaction();
    try {
        q.ExecSQL();
        FAIL() << "no error";
    } catch (const EDatabaseError &e) {
        EXPECT_EQ(e.SqlState, QStringLiteral("22018"));
        EXPECT_FALSE(e.Message.isEmpty());
    }
    t.Rollback();
    q.ParamByName(QStringLiteral("I")).SetAsInteger(1);
    q.ParamByName(QStringLiteral("V")).SetAsString(QString(21, QLatin1Char('x')));
    t.StartTransaction();
    try {
        q.ExecSQL();
        FAIL() << "no error";
    } catch (const EDatabaseError &e) {
        EXPECT_EQ(e.SqlState, QStringLiteral("22001"));
    }
    t.Rollback();
    EXPECT_EQ(db->scalar(QStringLiteral("select count(*) from T where ID = 3")), QStringLiteral("0"));
}

// A text is bound whole or refused: past its parameter's size (in bytes) the layer
// refuses it before binding, so no length is ever cut to 16 bits (65,541 characters
// would otherwise arrive as 5); within the size Firebird's own truncation rule
// decides. Blobs take any length.
TEST_F(DbLayer, TextsLongerThanTheirParameterAreRefusedWhole)
{
    TDbTransaction t(&db->connection());
    TDbQuery q;
    q.SetTransaction(&t);
    q.SetSQL(QStringLiteral("insert into T (ID, V, O, BT) values (:ID, :V, :O, :BT)"));
    struct Case
    {
        const char *name;
        QString v;      // V varchar(20), 80 bytes in UTF-8
        QByteArray o;   // O varchar(8) octets
        bool stored;
        bool byLayer;   // refused before binding, naming the parameter
    } cases[] = {
        {"TwentyCharacters", QString(20, QLatin1Char('v')), QByteArray(8, 'o'), true, false},
        {"TwentyTwoByteLetters", QString(20, QChar(0x017C)), QByteArray(1, 'o'), true, false},
        {"TwentyOneCharacters", QString(21, QLatin1Char('v')), QByteArray(1, 'o'), false, false},
        {"EightyBytes", QString(80, QLatin1Char('v')), QByteArray(1, 'o'), false, false},
        {"EightyOneBytes", QString(81, QLatin1Char('v')), QByteArray(1, 'o'), false, true},
        {"NineOctets", QStringLiteral("v"), QByteArray(9, 'o'), false, true},
        {"WouldWrapTo65535", QString(65535, QLatin1Char('v')), QByteArray(1, 'o'), false, true},
        {"WouldWrapToNothing", QString(65536, QLatin1Char('v')), QByteArray(1, 'o'), false, true},
        {"WouldWrapToFive", QString(65541, QLatin1Char('v')), QByteArray(1, 'o'), false, true},
        {"OctetsWouldWrapToEight", QStringLiteral("v"), QByteArray(65544, 'o'), false, true},
    };
    int id = 100;
    for (const Case &c : cases) {
        q.ParamByName(QStringLiteral("ID")).SetAsInteger(++id);
        q.ParamByName(QStringLiteral("V")).SetAsString(c.v);
        q.ParamByName(QStringLiteral("O")).SetAsBytes(c.o);
        q.ParamByName(QStringLiteral("BT")).SetAsString(QString(70000, QLatin1Char('b')));
        t.StartTransaction();
        try {
            q.ExecSQL();
            t.Commit();
            EXPECT_TRUE(c.stored) << c.name;
        } catch (const EDatabaseError &e) {
            t.Rollback();
            EXPECT_FALSE(c.stored) << c.name;
            EXPECT_EQ(e.SqlState, QStringLiteral("22001")) << c.name;
            EXPECT_EQ(e.Message.contains(QLatin1String("parameter")), c.byLayer) << c.name << " " << e.Message.toStdString();
        }
        EXPECT_EQ(db->scalar(QStringLiteral("select count(*) from T where ID = %1").arg(id)),
                  QLatin1String(c.stored ? "1" : "0"))
            << c.name;
        if (c.stored) {
            EXPECT_EQ(db->scalar(QStringLiteral("select V from T where ID = %1").arg(id)), c.v) << c.name;
            EXPECT_EQ(db->scalar(QStringLiteral("select char_length(BT) from T where ID = %1").arg(id)),
                      QStringLiteral("70000"));
        }
    }
}

TEST_F(DbLayer, ErrorsCarrySqlCodeAndState)
{
    struct Case
    {
        const char *sql;
        int sqlCode;
        const char *sqlState;
    } cases[] = {
        {"select * from NO_SUCH_TABLE", -204, "42S02"},
        {"insert into T (ID) values (1)", -803, "23000"},
        {"selec 1 from rdb$database", -104, "42000"},
    };
    db->exec(QStringLiteral("insert into T (ID) values (1)"));
    for (const Case &c : cases) {
        TDbTransaction t(&db->connection());
        TDbQuery q;
        q.SetTransaction(&t);
        q.SetSQL(QString::fromUtf8(c.sql));
        try {
            t.StartTransaction();
            q.ExecSQL();
            FAIL() << c.sql;
        } catch (const EDatabaseError &e) {
            EXPECT_EQ(e.SqlCode, c.sqlCode) << c.sql << " " << e.what();
            EXPECT_EQ(e.SqlState, QString::fromLatin1(c.sqlState)) << c.sql << " " << e.what();
            EXPECT_NE(e.GdsCode, 0);
            EXPECT_FALSE(e.IsConnectionLost());
        }
        t.Rollback();
    }
    TDbQuery q;
    q.SetConnection(&db->connection());
    q.SetSQL(QStringLiteral("select 1 from rdb$database where 1 = :A"));
    EXPECT_THROW(q.ParamByName(QStringLiteral("B")), EDatabaseError);
}

TEST_F(DbLayer, TransactionsAreIndependent)
{
    TDbTransaction writer(&db->connection());
    TDbTransaction reader(&db->connection());
    TDbQuery ins;
    ins.SetTransaction(&writer);
    ins.SetSQL(QStringLiteral("insert into T (ID) values (:ID)"));
    ins.ParamByName(QStringLiteral("ID")).SetAsInteger(10);
    writer.StartTransaction();
    ins.ExecSQL();

    TDbQuery count;
    count.SetTransaction(&reader);
    count.SetSQL(QStringLiteral("select count(*) as N from T"));
    reader.StartTransaction();
    count.Open();
    EXPECT_EQ(count.FieldByName(QStringLiteral("N")).AsInteger(), 0);
    count.Close();
    reader.Commit();

    writer.Rollback();
    EXPECT_FALSE(writer.Active());
    EXPECT_EQ(db->scalar(QStringLiteral("select count(*) from T")), QStringLiteral("0"));
    EXPECT_THROW(
        {
            writer.StartTransaction();
            writer.StartTransaction();
        },
        EDatabaseError);
    writer.Rollback();
}

TEST_F(DbLayer, RowsStayReadableAfterCommitAndMoveBack)
{
    TDbTransaction t(&db->connection());
    TDbQuery q;
    q.SetTransaction(&t);
    q.SetSQL(QStringLiteral("select N2 as N from P_SEQ(2500)"));
    t.StartTransaction();
    q.Open();
    EXPECT_EQ(q.RecNo(), 1);
    EXPECT_EQ(q.RecordCount(), 1);
    q.Next();
    EXPECT_EQ(q.FieldByName(QStringLiteral("N")).AsInteger(), 2);
    t.Commit(); // reads the rest first
    EXPECT_TRUE(q.Active());
    EXPECT_EQ(q.RecordCount(), 2500);
    EXPECT_FALSE(q.CanFetchMore());
    q.SetRecNo(2500);
    EXPECT_EQ(q.FieldByName(QStringLiteral("N")).AsInteger(), 2500);
    q.Next();
    EXPECT_TRUE(q.Eof());
    EXPECT_TRUE(q.FieldByName(QStringLiteral("N")).IsNull());
    q.First();
    TDbValue want;
    want.SetAsInteger(1234);
    EXPECT_TRUE(q.LocateNext(QStringLiteral("N"), want));
    EXPECT_EQ(q.RecNo(), 1234);
    want.SetAsInteger(99999);
    EXPECT_FALSE(q.LocateNext(QStringLiteral("N"), want));
    EXPECT_TRUE(q.Eof());
}

TEST_F(DbLayer, ForwardOnlyWalksEveryRowOnceHoldingOnlyTheCurrent)
{
    TDbTransaction t(&db->connection());
    TDbQuery q;
    q.SetTransaction(&t);
    q.SetSQL(QStringLiteral("select N2 as N from P_SEQ(:C)"));
    SetForwardOnly(q, true);
    EXPECT_TRUE(IsForwardOnly(q));
    struct Case
    {
        int rows;
    } cases[] = {{0}, {1}, {2}, {2500}};
    for (const Case &c : cases) {
        t.StartTransaction();
        q.ParamByName(QStringLiteral("C")).SetAsInteger(c.rows);
        int seen = 0;
        qint64 sum = 0;
        for (q.Open(); !q.Eof(); q.Next()) {
            ++seen;
            EXPECT_EQ(q.FieldByName(QStringLiteral("N")).AsInteger(), seen);
            EXPECT_LE(q.RecordCount(), 1); // only the current row is held
            sum += q.Fields(0).AsInteger();
        }
        EXPECT_EQ(seen, c.rows);
        EXPECT_EQ(sum, qint64(c.rows) * (c.rows + 1) / 2);
        EXPECT_TRUE(q.FieldByName(QStringLiteral("N")).IsNull());
        q.Close();
        t.Commit();
    }
    // Left open half-way: the commit drops the rest instead of reading it, and the
    // current row stays readable; moving back does not move.
    t.StartTransaction();
    q.ParamByName(QStringLiteral("C")).SetAsInteger(100000);
    q.Open();
    for (int i = 1; i < 10; ++i)
        q.Next();
    EXPECT_EQ(q.FieldByName(QStringLiteral("N")).AsInteger(), 10);
    q.First();
    q.SetRecNo(1);
    EXPECT_EQ(q.FieldByName(QStringLiteral("N")).AsInteger(), 10);
    t.Commit();
    EXPECT_FALSE(q.CanFetchMore());
    EXPECT_EQ(q.RecordCount(), 1);
    EXPECT_EQ(q.FieldByName(QStringLiteral("N")).AsInteger(), 10);
    q.Next();
    EXPECT_TRUE(q.Eof());
    q.Close();
    // Set off again, the rows are kept as before.
    SetForwardOnly(q, false);
    t.StartTransaction();
    q.ParamByName(QStringLiteral("C")).SetAsInteger(30);
    q.Open();
    q.FetchAll();
    t.Commit();
    EXPECT_EQ(q.RecordCount(), 30);
    q.SetRecNo(30);
    EXPECT_EQ(q.FieldByName(QStringLiteral("N")).AsInteger(), 30);
}

TEST_F(DbLayer, StoredProceduresBindByNameBothKinds)
{
    db->exec(QStringLiteral("create or alter procedure P_ADD (A integer, B numeric(18,2), C varchar(10))"
                            " returns (S numeric(18,2), T varchar(20)) as begin S = A + B; T = C || '!'; end"));
    db->exec(QStringLiteral("create or alter procedure P_ROWS (N integer) returns (K integer) as"
                            " begin K = 0; while (K < N) do begin K = K + 1; suspend; end end"));
    TDbTransaction t(&db->connection());
    TDbStoredProc p;
    p.SetTransaction(&t);
    p.SetStoredProcName(QStringLiteral("P_ADD"));
    // Declared in any order; the procedure's own order is learnt from the database.
    p.ParamByName(QStringLiteral("C")).SetAsString(QStringLiteral("ok"));
    p.ParamByName(QStringLiteral("B")).SetAsString(QStringLiteral("0.25"));
    p.ParamByName(QStringLiteral("A")).SetAsInteger(2);
    t.StartTransaction();
    p.ExecProc();
    t.Commit();
    EXPECT_EQ(p.ParamByName(QStringLiteral("S")).AsScaled(-2), 225);
    EXPECT_EQ(p.ParamByName(QStringLiteral("T")).AsString(), QStringLiteral("ok!"));
    EXPECT_EQ(p.ParamByName(QStringLiteral("S")).Direction, TDbParam::ptOutput);
    EXPECT_THROW(p.ParamByName(QStringLiteral("NOPE")), EDatabaseError);

    TDbQuery q;
    q.SetTransaction(&t);
    q.SetSQL(QStringLiteral("select K from P_ROWS(:N)"));
    q.ParamByName(QStringLiteral("N")).SetAsInteger(3);
    t.StartTransaction();
    q.Open();
    QList<int> ks;
    while (!q.Eof()) {
        ks.append(q.FieldByName(QStringLiteral("K")).AsInteger());
        q.Next();
    }
    t.Commit();
    EXPECT_EQ(ks, (QList<int>{1, 2, 3}));

    TDbStoredProc bad;
    bad.SetConnection(&db->connection());
    bad.SetStoredProcName(QStringLiteral("P_ADD; drop table T"));
    EXPECT_THROW(bad.Prepare(), EDatabaseError);
    bad.SetStoredProcName(QStringLiteral("NO_SUCH_PROC"));
    EXPECT_THROW(bad.Prepare(), EDatabaseError);
}

// A stored procedure is prepared once per attachment: datasets made for each call
// take the statement the last one left (the engine's own list of prepared statements
// shows one, however many calls). Changing the procedure through this connection,
// a failing call and attaching again each make the next call learn it afresh.
TEST_F(DbLayer, StoredProcedureStatementsLastAsLongAsTheAttachment)
{
    TDbConnection &c = db->connection();
    c.ExecuteDirect(QStringLiteral("create or alter procedure P_CACHE (A integer) returns (R integer) as"
                                   " begin R = A + 1 + 0 / A; end"));
    auto prepared = [&] {
        return db->scalar(QStringLiteral("select count(*) from MON$STATEMENTS s where s.MON$ATTACHMENT_ID ="
                                         " current_connection and s.MON$SQL_TEXT like 'EXECUTE PROCEDURE P\\_CACHE%' escape '\\'"));
    };
    auto call = [&](const QStringList &names, const QList<int> &values) {
        TDbTransaction t(&c);
        TDbStoredProc p;
        p.SetTransaction(&t);
        p.SetStoredProcName(QStringLiteral("p_cache"));
        t.StartTransaction();
        for (int i = 0; i < names.size(); ++i)
            p.ParamByName(names[i]).SetAsInteger(values[i]);
        p.ExecProc();
        const int r = p.ParamByName(QStringLiteral("R")).AsInteger();
        t.Commit();
        return r;
    };
    EXPECT_EQ(prepared(), QStringLiteral("0"));
    for (int i = 1; i <= 5; ++i)
        EXPECT_EQ(call({QStringLiteral("A")}, {i}), i + 1);
    EXPECT_EQ(prepared(), QStringLiteral("1"));
    // A failing call gives its statement up; the next call works as before.
    EXPECT_THROW(call({QStringLiteral("A")}, {0}), EDatabaseError);
    EXPECT_EQ(call({QStringLiteral("A")}, {7}), 8);
    EXPECT_EQ(prepared(), QStringLiteral("1"));

    // Two at once: each has a statement of its own, and both stay for later calls.
    {
        TDbTransaction t(&c);
        TDbStoredProc first;
        TDbStoredProc second;
        for (TDbStoredProc *p : {&first, &second}) {
            p->SetTransaction(&t);
            p->SetStoredProcName(QStringLiteral("P_CACHE"));
        }
        t.StartTransaction();
        first.ParamByName(QStringLiteral("A")).SetAsInteger(10);
        second.ParamByName(QStringLiteral("A")).SetAsInteger(20);
        first.ExecProc();
        second.ExecProc();
        EXPECT_EQ(first.ParamByName(QStringLiteral("R")).AsInteger(), 11);
        EXPECT_EQ(second.ParamByName(QStringLiteral("R")).AsInteger(), 21);
        t.Commit();
    }
    EXPECT_EQ(prepared(), QStringLiteral("2"));

    // A new parameter list through this connection: learnt again at the next call.
    c.ExecuteDirect(QStringLiteral("create or alter procedure P_CACHE (B integer, A integer) returns (R integer) as"
                                   " begin R = A * 100 + B; end"));
    EXPECT_EQ(call({QStringLiteral("A"), QStringLiteral("B")}, {3, 4}), 304);
    // DDL run as a statement of a transaction counts once the transaction commits.
    {
        TDbTransaction t(&c);
        TDbQuery ddl;
        ddl.SetTransaction(&t);
        ddl.SetSQL(QStringLiteral("create or alter procedure P_CACHE (A integer, B integer, K integer) returns (R integer)"
                                  " as begin R = A + B + K; end"));
        t.StartTransaction();
        ddl.ExecSQL();
        t.Commit();
    }
    EXPECT_EQ(call({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("K")}, {1, 2, 3}), 6);

    // Attaching again starts with nothing prepared.
    c.Close();
    c.Open();
    EXPECT_EQ(prepared(), QStringLiteral("0"));
    EXPECT_EQ(call({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("K")}, {1, 1, 1}), 3);
    EXPECT_EQ(prepared(), QStringLiteral("1"));
}

// Either close (the plain one, or the last close of a program, which detaches beside
// its teardown) ends the work left open, and the connection opens again as ever.
TEST_F(DbLayer, ClosingTheConnectionUnderOpenWorkIsSafe)
{
    const std::function<void(TDbConnection &)> closes[] = {
        [](TDbConnection &c) { c.Close(); },
        [](TDbConnection &c) {
            CloseBeside(c);
            JoinDetachesBeside();
        },
    };
    for (const auto &close : closes) {
        TDbConnection c;
        c.Params = db->params();
        c.Open();
        TDbTransaction t(&c);
        TDbQuery q;
        q.SetTransaction(&t);
        q.SetSQL(QStringLiteral("select rdb$relation_id from rdb$database"));
        q.Open(); // starts the transaction
        EXPECT_TRUE(t.Active());
        close(c);
        EXPECT_FALSE(c.Connected());
        EXPECT_FALSE(t.Active());
        EXPECT_FALSE(q.Prepared());
        EXPECT_THROW(q.Open(), EDatabaseError);
        c.Open();
        q.Open();
        EXPECT_FALSE(q.Eof());
        t.Commit();
    }
}

namespace {

// The first column of a one-row select, read on this connection's attachment in a
// transaction of its own.
QString scalarOn(TDbConnection &c, const QString &sql)
{
    TDbTransaction t(&c);
    TDbQuery q;
    q.SetTransaction(&t);
    q.SetSQL(sql);
    q.Open();
    const QString v = q.Eof() ? QString() : q.Fields(0).AsString();
    q.Close();
    t.Commit();
    return v;
}

// Attachments of the database other than the asking one's.
int otherAttachments(TDbConnection &c)
{
    return scalarOn(c, QStringLiteral("select count(*) from mon$attachments where mon$attachment_id <> "
                                      "current_connection and mon$system_flag = 0"))
        .toInt();
}

} // namespace

// An attach begun beside prepares what it is given once attached, passing over what
// does not fit the database, and the connection takes it as ever; one given up while
// it warms up lets the attachment go.
TEST_F(DbLayer, AnAttachBesideWarmsUpAndPassesOverWhatFails)
{
    db->exec(QStringLiteral("create or alter procedure P_DIFF (A integer, B integer, C integer) returns (D integer)"
                            " as begin D = A - B * C; end"));
    TDbConnection c;
    c.Params = db->params();
    BeginOpen(c, {QStringLiteral("select ID, V from T where ID = ?"), QStringLiteral("select X from NO_SUCH_TABLE"),
                  QStringLiteral("execute procedure NO_SUCH_PROCEDURE(?)"), QStringLiteral("not sql at all"),
                  QStringLiteral("  EXECUTE procedure p_diff(?, ?, ?)"), QStringLiteral("select N2 from P_SEQ(?)")});
    EXPECT_TRUE(OpenPending(c));
    EXPECT_FALSE(c.Connected());
    FinishOpen(c);
    ASSERT_TRUE(c.Connected());
    TDbTransaction t(&c);
    // The inputs the warm-up read for the procedure bind by name in its own order.
    TDbStoredProc p;
    p.SetTransaction(&t);
    p.SetStoredProcName(QStringLiteral("P_DIFF"));
    p.ParamByName(QStringLiteral("C")).SetAsInteger(3);
    p.ParamByName(QStringLiteral("B")).SetAsInteger(2);
    p.ParamByName(QStringLiteral("A")).SetAsInteger(10);
    t.StartTransaction();
    p.ExecProc();
    t.Commit();
    EXPECT_EQ(p.ParamByName(QStringLiteral("D")).AsInteger(), 4);
    TDbQuery q;
    q.SetTransaction(&t);
    q.SetSQL(QStringLiteral("select N2 from P_SEQ(:N)"));
    q.ParamByName(QStringLiteral("N")).SetAsInteger(3);
    q.Open();
    int rows = 0;
    for (; !q.Eof(); q.Next())
        ++rows;
    EXPECT_EQ(rows, 3);
    q.Close();
    t.Commit();
    c.Close();

    TDbConnection watcher;
    watcher.Params = db->params();
    watcher.Open();
    const int before = otherAttachments(watcher); // the fixture's own
    QStringList many;
    for (int i = 0; i < 500; ++i)
        many.append(QStringLiteral("select N2 + %1 from P_SEQ(?)").arg(i));
    BeginOpen(c, many);
    // Given up once attached, while it warms up: a count taken before its attachment
    // shows would see it gone before it came.
    QElapsedTimer attached;
    attached.start();
    while (otherAttachments(watcher) == before && attached.elapsed() < 10000)
        QThread::msleep(1);
    c.Close();
    EXPECT_FALSE(c.Connected());
    c.Open();
    EXPECT_TRUE(c.Connected());
    c.Close();
    // The attachment given up is let go once its thread sees it.
    QElapsedTimer waited;
    waited.start();
    while (otherAttachments(watcher) != before && waited.elapsed() < 10000)
        QThread::msleep(10);
    EXPECT_EQ(otherAttachments(watcher), before);
}

// The last close of a program detaches on a thread: the join waits until the engine
// has let the attachment go, and a close beside of a closed connection does nothing.
// The warm-up reads the inputs of the procedures it calls through the system index, a
// few parameter rows each, among a database of many procedures: not every parameter.
TEST_F(DbLayer, AWarmUpReadsOnlyTheInputsOfItsProcedures)
{
    db->exec(QStringLiteral("execute block as declare i integer = 0; begin while (i < 150) do begin "
                            "execute statement 'create or alter procedure P_MANY_' || i || "
                            "' (A integer, B integer, C integer) returns (D integer) as begin D = A; end'; "
                            "i = i + 1; end end"));
    db->exec(QStringLiteral("create or alter procedure P_DIFF (A integer, B integer, C integer) returns (D integer)"
                            " as begin D = A - B * C; end"));
    TDbConnection watcher;
    watcher.Params = db->params();
    watcher.Open();
    // The parameter rows the other attachments read, and whether one of them still has
    // a transaction (the warm-up's, until it is done).
    auto others = [&watcher](bool *busy) {
        TDbTransaction t(&watcher);
        TDbQuery q;
        q.SetTransaction(&t);
        q.SetSQL(QStringLiteral(
            "select coalesce(sum(r.mon$record_seq_reads + r.mon$record_idx_reads), 0), "
            "(select count(*) from mon$transactions x join mon$attachments y on y.mon$attachment_id = "
            "x.mon$attachment_id where y.mon$attachment_id <> current_connection and y.mon$system_flag = 0) "
            "from mon$table_stats s join mon$record_stats r on r.mon$stat_id = s.mon$record_stat_id "
            "join mon$attachments a on a.mon$stat_id = s.mon$stat_id "
            "where a.mon$attachment_id <> current_connection and a.mon$system_flag = 0 "
            "and s.mon$table_name = 'RDB$PROCEDURE_PARAMETERS'"));
        q.Open();
        const qint64 reads = q.Fields(0).AsInt64();
        *busy = q.Fields(1).AsInt64() > 0;
        q.Close();
        t.Commit();
        return reads;
    };
    bool busy = true;
    const qint64 before = others(&busy);
    TDbConnection c;
    c.Params = db->params();
    BeginOpen(c, {QStringLiteral("execute procedure P_DIFF(?, ?, ?)"), QStringLiteral("select N2 from P_SEQ(?)"),
                  QStringLiteral("execute procedure P_MANY_7(?, ?, ?)")});
    // Its warm-up is done once it has read parameters and holds no transaction.
    qint64 reads = 0;
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < 20000) {
        reads = others(&busy) - before;
        if (reads > 0 && !busy)
            break;
        QThread::msleep(5);
    }
    FinishOpen(c);
    ASSERT_TRUE(c.Connected());
    EXPECT_GT(reads, 0);
    // Fewer rows than the 600 parameters of the others: a read of every parameter
    // would be more than those.
    EXPECT_LT(reads, 450) << reads;
    c.Close();
}

// A warm-up given up before it read the inputs of its procedures leaves them to the
// first call of one of them, which reads them all at once: that call reads more of the
// parameter rows than on a connection opened without a warm-up, the later calls of the
// others less (the engine's own reads of what it compiles are the same on both), and
// each call binds its inputs by name as ever, under any spelling of the name.
TEST_F(DbLayer, AWarmUpGivenUpEarlyLeavesItsProceduresInputsToOneRead)
{
    db->exec(QStringLiteral("create or alter procedure P_DIFF (A integer, B integer, C integer) returns (D integer)"
                            " as begin D = A - B * C; end"));
    db->exec(QStringLiteral("create or alter procedure P_PAIR (X varchar(10), Y integer) returns (Z varchar(20))"
                            " as begin Z = X || Y; end"));
    db->exec(QStringLiteral("create or alter procedure P_NONE returns (K integer) as begin K = 7; end"));
    TDbConnection watcher;
    watcher.Params = db->params();
    watcher.Open();
    // The parameter rows an attachment has read.
    auto parameterReads = [&watcher](qint64 attachment) {
        TDbTransaction t(&watcher);
        TDbQuery q;
        q.SetTransaction(&t);
        q.SetSQL(QStringLiteral(
            "select coalesce(sum(r.mon$record_seq_reads + r.mon$record_idx_reads), 0) "
            "from mon$table_stats s join mon$record_stats r on r.mon$stat_id = s.mon$record_stat_id "
            "join mon$attachments a on a.mon$stat_id = s.mon$stat_id "
            "where a.mon$attachment_id = :ID and s.mon$table_name = 'RDB$PROCEDURE_PARAMETERS'"));
        q.ParamByName(QStringLiteral("ID")).SetAsInt64(attachment);
        q.Open();
        const qint64 reads = q.Fields(0).AsInt64();
        q.Close();
        t.Commit();
        return reads;
    };
    // Calls the three procedures on the connection: the parameter rows read by the
    // first call and by the two after it.
    auto run = [&](TDbConnection &c) {
        TDbTransaction t(&c);
        TDbQuery id;
        id.SetTransaction(&t);
        id.SetSQL(QStringLiteral("select current_connection from rdb$database"));
        t.StartTransaction();
        id.Open();
        const qint64 attachment = id.Fields(0).AsInt64();
        id.Close();
        t.Commit();
        auto call = [&t](const char *name, const std::vector<std::pair<QString, QVariant>> &inputs,
                         const char *output) {
            TDbStoredProc p;
            p.SetTransaction(&t);
            p.SetStoredProcName(QString::fromLatin1(name));
            for (const auto &[param, value] : inputs)
                if (value.typeId() == QMetaType::Int)
                    p.ParamByName(param).SetAsInteger(value.toInt());
                else
                    p.ParamByName(param).SetAsString(value.toString());
            t.StartTransaction();
            p.ExecProc();
            const QString out = p.ParamByName(QString::fromLatin1(output)).AsString();
            t.Commit();
            return out;
        };
        const qint64 before = parameterReads(attachment);
        EXPECT_EQ(call("P_PAIR", {{QStringLiteral("Y"), 5}, {QStringLiteral("X"), QStringLiteral("ab")}}, "Z"),
                  QStringLiteral("ab5"));
        const qint64 first = parameterReads(attachment);
        EXPECT_EQ(call("p_diff", {{QStringLiteral("C"), 2}, {QStringLiteral("A"), 10}, {QStringLiteral("B"), 3}}, "D"),
                  QStringLiteral("4"));
        EXPECT_EQ(call("P_NONE", {}, "K"), QStringLiteral("7"));
        const qint64 later = parameterReads(attachment);
        // A procedure the warm-up named that the database lacks fails at its call, as ever.
        TDbStoredProc gone;
        gone.SetTransaction(&t);
        gone.SetStoredProcName(QStringLiteral("P_GONE"));
        t.StartTransaction();
        EXPECT_THROW(gone.ExecProc(), EDatabaseError);
        t.Rollback();
        return std::pair{first - before, later - first};
    };
    TDbConnection plain;
    plain.Params = db->params();
    plain.Open();
    const auto [plainFirst, plainLater] = run(plain);
    plain.Close();
    TDbConnection c;
    c.Params = db->params();
    // The calls as a statement may spell them: any case, any white space between the words.
    BeginOpen(c, {QStringLiteral("  Execute\tProcedure p_diff(?, ?, ?)"), QStringLiteral("EXECUTE PROCEDURE\nP_PAIR(?, ?)"),
                  QStringLiteral("select 1 from rdb$database"), QStringLiteral("execute procedure P_NONE"),
                  QStringLiteral("execute procedure P_GONE(?)")});
    // Wanted at once: the warm-up stops before its first statement.
    FinishOpen(c);
    ASSERT_TRUE(c.Connected());
    const auto [first, later] = run(c);
    EXPECT_GT(first, plainFirst);
    EXPECT_LT(later, plainLater);
    c.Close();
}

TEST_F(DbLayer, ACloseBesideDetachesOnAThreadAndIsJoined)
{
    TDbConnection watcher;
    watcher.Params = db->params();
    watcher.Open();
    const int before = otherAttachments(watcher); // the fixture's own
    TDbConnection c;
    c.Params = db->params();
    c.Open();
    ASSERT_EQ(otherAttachments(watcher), before + 1);
    CloseBeside(c);
    JoinDetachesBeside();
    EXPECT_EQ(otherAttachments(watcher), before);
    CloseBeside(c);
    JoinDetachesBeside();
    EXPECT_FALSE(c.Connected());
}

namespace {

// The engine's number of the transaction the query's transaction runs on.
qint64 transactionNumber(TDbTransaction &t)
{
    TDbQuery q;
    q.SetTransaction(&t);
    q.SetSQL(QStringLiteral("select current_transaction from rdb$database"));
    q.Open();
    const qint64 n = q.Fields(0).AsInt64();
    q.Close();
    return n;
}

} // namespace

// Within a read batch the read-only transactions share one transaction of the
// engine (each start of one writes the header page); writers and the reads after
// the batch get their own, and a batch outlives neither its connection nor its
// last reader.
TEST_F(DbLayer, ReadBatchesShareOneTransactionForReadsOnly)
{
    TDbConnection c;
    c.Params = db->params();
    c.Open();
    TDbTransaction a(&c), b(&c), w(&c);
    a.ReadOnly = b.ReadOnly = true;
    qint64 shared = 0;
    {
        TDbReadBatch batch(&c);
        a.StartTransaction();
        shared = transactionNumber(a);
        a.Commit();
        b.StartTransaction();
        EXPECT_EQ(transactionNumber(b), shared);
        // Readers end apart: the other goes on reading.
        a.StartTransaction();
        b.Commit();
        EXPECT_EQ(transactionNumber(a), shared);
        // A writer is never part of it, and sees nothing of a reader.
        w.StartTransaction();
        EXPECT_NE(transactionNumber(w), shared);
        TDbQuery ins;
        ins.SetTransaction(&w);
        ins.SetSQL(QStringLiteral("insert into T (ID) values (77)"));
        ins.ExecSQL();
        w.Commit();
        // Read committed, as the readers' own transactions would be.
        TDbQuery count;
        count.SetTransaction(&a);
        count.SetSQL(QStringLiteral("select count(*) from T where ID = 77"));
        count.Open();
        EXPECT_EQ(count.Fields(0).AsInteger(), 1);
        count.Close();
    }
    // The batch has ended, its last reader still runs on it until it commits.
    EXPECT_EQ(transactionNumber(a), shared);
    a.Rollback();
    EXPECT_FALSE(a.Active());
    b.StartTransaction();
    EXPECT_NE(transactionNumber(b), shared);
    b.Commit();

    // Closing the connection under a batch and its reader ends both safely.
    {
        TDbReadBatch batch(&c);
        a.StartTransaction();
        shared = transactionNumber(a);
        c.Close();
        EXPECT_FALSE(a.Active());
        c.Open();
        a.StartTransaction();
        EXPECT_NE(transactionNumber(a), shared);
        a.Commit();
    }
    EXPECT_EQ(db->scalar(QStringLiteral("select count(*) from T where ID = 77")), QStringLiteral("1"));
}

// A local database runs without the engine's background garbage collector: the old
// version of a changed row is removed by the next attachment that reads the row, in its
// own work, and no collector marks the cleaned page on the table's pointer page (which
// the next change of a row there would write again).
TEST_F(DbLayer, OldRowVersionsAreRemovedByTheAttachmentThatReadsThem)
{
    TDbConnection c;
    c.Params = db->params();
    c.Open();
    c.ExecuteDirect(QStringLiteral("insert into T (ID, I) values (5, 1)"));
    const QString purges = QStringLiteral(
        "select r.mon$record_purges + r.mon$record_expunges from mon$record_stats r join mon$attachments a on "
        "a.mon$stat_id = r.mon$stat_id where a.mon$attachment_id = current_connection");
    const int before = scalarOn(c, purges).toInt();
    c.ExecuteDirect(QStringLiteral("update T set I = 2 where ID = 5"));
    EXPECT_EQ(scalarOn(c, QStringLiteral("select I from T where ID = 5")), QStringLiteral("2"));
    EXPECT_GT(scalarOn(c, purges).toInt(), before);
    EXPECT_EQ(scalarOn(c, QStringLiteral("select count(*) from mon$attachments where mon$system_flag = 1 and "
                                         "mon$user = 'Garbage Collector'")),
              QStringLiteral("0"));
}

TEST(DbConnection, MissingFileFails)
{
    TDbConnection c;
    c.Params = {QStringLiteral("Database=/nonexistent/dir/x.fdb"), QStringLiteral("User_Name=SYSDBA"),
                QStringLiteral("Protocol=Local")};
    try {
        c.Open();
        FAIL();
    } catch (const EDatabaseError &e) {
        EXPECT_FALSE(e.Message.isEmpty());
        EXPECT_NE(e.SqlCode, 0);
    }
    EXPECT_FALSE(c.Connected());
    EXPECT_EQ(c.ConnectionString(), QStringLiteral("/nonexistent/dir/x.fdb"));
    c.Params = {QStringLiteral("Database=/data/v.fdb"), QStringLiteral("Server=127.0.0.1/3051"),
                QStringLiteral("Protocol=TCPIP")};
    EXPECT_EQ(c.ConnectionString(), QStringLiteral("127.0.0.1/3051:/data/v.fdb"));
    c.Params = {QStringLiteral("Database=inet://h:1/d.fdb"), QStringLiteral("Server=x")};
    EXPECT_EQ(c.ConnectionString(), QStringLiteral("inet://h:1/d.fdb"));
}

// The schema scripts.

TEST(DbSchema, SplitsStatementsWithTerminators)
{
    const QString script = QStringLiteral(
        "-- comment; with a semicolon\n"
        "create table A (X varchar(10) default ';');\n"
        "/* block; comment */ COMMIT;\n"
        "SET TERM ^ ;\n"
        "create procedure P as begin x = 1; end^\n"
        "SET TERM ; ^\n"
        "insert into A values ('^');");
    const QStringList st = SplitSqlScript(script);
    ASSERT_EQ(st.size(), 3);
    EXPECT_EQ(st[0], QStringLiteral("create table A (X varchar(10) default ';')"));
    EXPECT_EQ(st[1], QStringLiteral("create procedure P as begin x = 1; end"));
    EXPECT_EQ(st[2], QStringLiteral("insert into A values ('^')"));
}

// Each statement knows the script line it starts on, past comments, literals and
// terminator changes that span lines.
TEST(DbSchema, SplitStatementsKeepTheirFirstLine)
{
    const QString script = QStringLiteral(
        "/* two\nlines */\n"                 // 1-2
        "create table A (X varchar(10)\n"     // 3
        "  default 'a\nb');\n"                // 4-5
        "\n"                                   // 6
        "SET TERM ^ ;\n"                       // 7
        "-- note\n"                            // 8
        "  create procedure P as\n"           // 9
        "  begin x = 1; end^ SET TERM ; ^\n"   // 10
        "insert into A values (1); insert into A values (2);"); // 11
    const QList<TSqlScriptStatement> st = SplitSqlScriptStatements(script);
    ASSERT_EQ(st.size(), 4);
    EXPECT_EQ(st[0].Line, 3);
    EXPECT_EQ(st[0].Text, QStringLiteral("create table A (X varchar(10)\n  default 'a\nb')"));
    EXPECT_EQ(st[1].Line, 9);
    EXPECT_EQ(st[2].Line, 11);
    EXPECT_EQ(st[3].Line, 11);
    EXPECT_EQ(st[3].Text, QStringLiteral("insert into A values (2)"));
}

// "SET TERM" and "COMMIT [WORK]" are known in any case and spacing; anything more
// after them is a statement of its own.
TEST(DbSchema, SplitKnowsTerminatorAndCommitInAnySpelling)
{
    const struct
    {
        const char *script;
        QStringList statements;
    } cases[] = {
        {"set   term ^ ;\na; b^", {QStringLiteral("a; b")}},
        {"SET\nTERM ! ;\nx!", {QStringLiteral("x")}},
        {"commit;\n Commit \n work ; c;", {QStringLiteral("c")}},
        {"commit work now; commit retain;", {QStringLiteral("commit work now"), QStringLiteral("commit retain")}},
        {"set terminal; set term;", {QStringLiteral("set terminal"), QStringLiteral("set term")}},
        {"a - b; c / d; e--f\n;g/*h;*/;", {QStringLiteral("a - b"), QStringLiteral("c / d"), QStringLiteral("e"),
                                          QStringLiteral("g")}},
        {"select 'x;' from y; 'open ; end", {QStringLiteral("select 'x;' from y"), QStringLiteral("'open ; end")}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(SplitSqlScript(QString::fromUtf8(c.script)), c.statements) << c.script;
}

TEST(DbSchema, EveryFileUnderDbIsBuiltInAndOrderedByName)
{
    QStringList onDisk;
    const QString root = QStringLiteral(VYK_SOURCE_DIR "/db");
    QDirIterator it(root, {QStringLiteral("*.sql")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        onDisk.append(QDir(root).relativeFilePath(it.next()));
    QStringList built;
    QStringList fileNames;
    for (const TDbScript &s : StationSchemaScripts()) {
        built.append(s.Name);
        fileNames.append(s.Name.section(QLatin1Char('/'), -1));
        EXPECT_FALSE(s.Text.isEmpty()) << s.Name.toStdString();
    }
    QStringList sortedDisk = onDisk;
    sortedDisk.sort();
    QStringList sortedBuilt = built;
    sortedBuilt.sort();
    EXPECT_EQ(sortedBuilt.join(QLatin1Char(' ')).toStdString(), sortedDisk.join(QLatin1Char(' ')).toStdString())
        << "list every db/ file in core/vykDbSchema.qrc";
    QStringList sortedNames = fileNames;
    std::sort(sortedNames.begin(), sortedNames.end(),
              [](const QString &a, const QString &b) { return SchemaScriptBefore(a, b); });
    EXPECT_EQ(fileNames, sortedNames);
    EXPECT_TRUE(built.contains(QStringLiteral("core/010_settings.sql")));
    // Every step name starts with its number, so the order is the number's; the
    // definition files come after the steps.
    bool definitions = false;
    for (const QString &n : fileNames) {
        if (!n.at(0).isDigit()) {
            definitions = true;
            EXPECT_TRUE(n == QLatin1String("procedures.sql") || n == QLatin1String("views.sql") ||
                        n == QLatin1String("triggers.sql"))
                << n.toStdString();
            continue;
        }
        EXPECT_FALSE(definitions) << n.toStdString() << " after a definition file";
        EXPECT_TRUE(n.size() > 3 && n.at(0).isDigit() && n.at(2).isDigit()) << n.toStdString();
    }
    EXPECT_TRUE(definitions);
}

TEST(DbSchema, StepNumbersCompareAsNumbersSoTheyCanGrowPast999)
{
    struct Case { const char *a, *b; bool before; };
    const Case cases[] = {
        {"weighing/999_last.sql", "stock/1000_next.sql", true},
        {"stock/1000_next.sql", "core/200_users.sql", false},
        {"core/010_settings.sql", "core/200_users.sql", true},
        {"waste/500_a.sql", "stock/500_a.sql", false},   // same name: by folder
        {"stock/500_a.sql", "waste/500_a.sql", true},
        {"stock/500_a.sql", "stock/500_b.sql", true},
    };
    for (const Case &c : cases)
        EXPECT_EQ(SchemaScriptBefore(QString::fromLatin1(c.a), QString::fromLatin1(c.b)), c.before)
            << c.a << " vs " << c.b;
}

TEST(DbSchema, FreshDatabaseGetsEveryScriptOnceAndTheVersion)
{
    TempDatabase db(TempDatabase::Station);
    QStringList all;
    for (const TDbScript &s : StationSchemaScripts())
        if (!s.IsDefinitions())
            all.append(s.Name);
    QStringList applied = AppliedSchemaScripts(db.connection());
    all.sort();
    EXPECT_EQ(applied, all);
    EXPECT_EQ(db.scalar(QStringLiteral("select WARTOSC from KONFIGURACJA where KLUCZ = 'db_ver'")),
              StationProgramVersion());
    // Nothing new: nothing runs again.
    EXPECT_TRUE(UpgradeStationDatabase(db.connection()).isEmpty());

    // A later script is an upgrade of an existing database.
    QList<TDbScript> more = StationSchemaScripts();
    more.append({QStringLiteral("core/999_test_upgrade.sql"),
                 QStringLiteral("create table UPGRADED (A integer);\ninsert into UPGRADED values (7);\n")});
    EXPECT_EQ(UpgradeStationDatabase(db.connection(), more), QStringList{QStringLiteral("core/999_test_upgrade.sql")});
    EXPECT_EQ(db.scalar(QStringLiteral("select A from UPGRADED")), QStringLiteral("7"));

    // A failing script names itself and its statement and is not recorded.
    more.append({QStringLiteral("core/9999_bad.sql"), QStringLiteral("create table B (A integer);\ncreate tabl X;")});
    try {
        UpgradeStationDatabase(db.connection(), more);
        FAIL();
    } catch (const EDatabaseError &e) {
        EXPECT_TRUE(e.Message.startsWith(QStringLiteral("core/9999_bad.sql, statement 2:"))) << e.what();
    }
    EXPECT_FALSE(AppliedSchemaScripts(db.connection()).contains(QStringLiteral("core/9999_bad.sql")));
}

TEST(DbSchema, AnUpgradeCutOffGoesOnAfterTheLastStatementThatStayed)
{
    TempDatabase db(TempDatabase::Station);
    QList<TDbScript> more = StationSchemaScripts();
    // The second statement fails until the table it needs exists: a run cut off there.
    more.append({QStringLiteral("core/999_resume.sql"),
                 QStringLiteral("create table R1 (A integer);\ninsert into R_LATER values (1);\n"
                                "create table R3 (A integer);\n")});
    EXPECT_THROW(UpgradeStationDatabase(db.connection(), more), EDatabaseError);
    EXPECT_FALSE(AppliedSchemaScripts(db.connection()).contains(QStringLiteral("core/999_resume.sql")));
    EXPECT_EQ(db.scalar(QStringLiteral("select DONE from VYK_SCHEMA_PROGRESS where SCRIPT_NAME = 'core/999_resume.sql'")),
              QStringLiteral("1"));
    db.exec(QStringLiteral("create table R_LATER (A integer)"));
    // The second run starts at statement 2: "create table R1" again would fail.
    EXPECT_EQ(UpgradeStationDatabase(db.connection(), more), QStringList{QStringLiteral("core/999_resume.sql")});
    EXPECT_EQ(db.scalar(QStringLiteral("select A from R_LATER")), QStringLiteral("1"));
    EXPECT_EQ(db.scalar(QStringLiteral("select count(*) from rdb$relations where rdb$relation_name = 'R3'")),
              QStringLiteral("1"));
    EXPECT_EQ(db.scalar(QStringLiteral("select count(*) from VYK_SCHEMA_PROGRESS")), QStringLiteral("0"));
}

TEST(DbSchema, ANewerDatabaseIsRefusedAndItsVersionNeverLowered)
{
    TempDatabase db(TempDatabase::Station);
    EXPECT_TRUE(NewerSchemaProblem(db.connection()).isEmpty());
    db.exec(QStringLiteral("update KONFIGURACJA set WARTOSC = '1.0.10.0' where KLUCZ = 'db_ver'"));
    EXPECT_TRUE(NewerSchemaProblem(db.connection()).contains(QStringLiteral("1.0.10.0")));
    EXPECT_THROW(CheckStationSchema(db.connection()), EDatabaseError);
    EXPECT_THROW(UpgradeStationDatabase(db.connection()), EDatabaseError);
    EXPECT_EQ(db.scalar(QStringLiteral("select WARTOSC from KONFIGURACJA where KLUCZ = 'db_ver'")),
              QStringLiteral("1.0.10.0"));
    // An older version is raised to the program's.
    db.exec(QStringLiteral("update KONFIGURACJA set WARTOSC = '0.9.0.0' where KLUCZ = 'db_ver'"));
    EXPECT_TRUE(UpgradeStationDatabase(db.connection()).isEmpty());
    EXPECT_EQ(db.scalar(QStringLiteral("select WARTOSC from KONFIGURACJA where KLUCZ = 'db_ver'")),
              StationProgramVersion());
}

TEST(DbSchema, ProgramVersionsCompareByTheirNumbers)
{
    struct Case
    {
        const char *a;
        const char *b;
        int sign;
    } cases[] = {
        {"1.0.0.1", "1.0.0.1", 0}, {"1.0.0.2", "1.0.0.10", -1}, {"1.10.0.0", "1.9.9.9", 1}, {"2", "1.9.9.9", 1},
        {"1.0", "1.0.0.0", 0},     {"", "1.0.0.0", -1},         {"x.1", "0.0.0.1", -1},    {"1.0.0.1 ", "1.0.0.1", 0},
    };
    for (const Case &c : cases) {
        const int r = CompareProgramVersions(QString::fromLatin1(c.a), QString::fromLatin1(c.b));
        EXPECT_EQ((r > 0) - (r < 0), c.sign) << c.a << " vs " << c.b;
    }
}
