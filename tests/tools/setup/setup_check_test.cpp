// VykSetup --check over a damaged station database: forced writes found off are
// switched on, a damaged index is named and built again from its table (the rows
// stay whole), and a sound database is reported so.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "core/vykDb.h"
#include "tools/setup/support/SetupRun.h"

namespace {

using vyktest::RunSetup;
using vyktest::SetupRun;

QStringList params(const QString &path)
{
    return {QStringLiteral("Database=") + path, QStringLiteral("User_Name=SYSDBA")};
}

QString scalar(const QString &path, const QString &sql)
{
    TDbConnection c;
    c.Params = params(path);
    c.Open();
    TDbTransaction t(&c);
    TDbQuery q;
    q.SetTransaction(&t);
    q.SetSQL(sql);
    q.Open();
    const QString v = q.Eof() ? QString() : q.Fields(0).AsString();
    t.Commit();
    return v;
}

// The b-tree leaf pages (page type 7, level 0) of one index of one table in a closed
// database file: the table's id at byte 28, the index's number less one at byte 32.
QList<qint64> leafPagesOf(const QString &file, int relationId, int indexNumber)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QByteArray data = f.readAll();
    const int pageSize = quint8(data[16]) | (quint8(data[17]) << 8);
    QList<qint64> pages;
    for (qint64 off = 0; pageSize > 0 && off + pageSize <= data.size(); off += pageSize) {
        const auto *p = reinterpret_cast<const quint8 *>(data.constData() + off);
        if (p[0] == 7 && (p[28] | (p[29] << 8)) == relationId && p[32] == indexNumber - 1 && p[33] == 0)
            pages << off;
    }
    return pages;
}

} // namespace

TEST(VykSetupCheck, ADamagedIndexIsNamedAndBuiltAgain)
{
    QTemporaryDir dir;
    const QString db = dir.filePath(QStringLiteral("station.fdb"));
    ASSERT_EQ(RunSetup({QStringLiteral("--database"), db}).code, 0);
    {
        TDbConnection c;
        c.Params = params(db) << QStringLiteral("ForcedWrites=Off");
        c.Open();
        c.ExecuteDirect(QStringLiteral(
            "execute block as declare i integer = 0; begin while (i < 3000) do begin "
            "insert into WAZENIA (ID, NR_WAZENIA, RODZ_WAZENIA, REJESTRACJA_SAMOCHODU, USUNIETY) values "
            "(:i + 1, :i || '/2026', 3, 'WX ' || :i, 0); i = i + 1; end end"));
        ASSERT_EQ(c.ForcedWrites(), 0);
    }
    const int relation = scalar(db, QStringLiteral("select RDB$RELATION_ID from RDB$RELATIONS where "
                                                   "RDB$RELATION_NAME = 'WAZENIA'")).toInt();
    const int index = scalar(db, QStringLiteral("select RDB$INDEX_ID from RDB$INDICES where "
                                                "RDB$INDEX_NAME = 'IX_WAZENIA_REJESTRACJA'")).toInt();
    SetupRun sound = RunSetup({QStringLiteral("--database"), db, QStringLiteral("--check")});
    EXPECT_EQ(sound.code, 0) << sound.out.toStdString();
    EXPECT_TRUE(sound.out.contains(QStringLiteral("forced writes: on"))) << sound.out.toStdString();
    EXPECT_TRUE(sound.out.contains(QStringLiteral("validation: sound"))) << sound.out.toStdString();
    EXPECT_EQ(scalar(db, QStringLiteral("select MON$FORCED_WRITES from MON$DATABASE")), QStringLiteral("1"));

    // One leaf page of the plate index claims to belong to another index.
    const QList<qint64> pages = leafPagesOf(db, relation, index);
    ASSERT_FALSE(pages.isEmpty());
    {
        QFile f(db);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.seek(pages.first() + 32));
        f.write(QByteArray(1, char(200)));
    }
    const SetupRun checked = RunSetup({QStringLiteral("--database"), db, QStringLiteral("--check")});
    EXPECT_EQ(checked.code, 0) << checked.out.toStdString();
    EXPECT_TRUE(checked.out.contains(QStringLiteral("damaged index IX_WAZENIA_REJESTRACJA of table WAZENIA")))
        << checked.out.toStdString();
    EXPECT_TRUE(checked.out.contains(QStringLiteral("rebuilt index IX_WAZENIA_REJESTRACJA"))) << checked.out.toStdString();
    // Every row is there, found through the index built again.
    EXPECT_EQ(scalar(db, QStringLiteral("select count(*) from WAZENIA where REJESTRACJA_SAMOCHODU starting with 'WX 12'")),
              QStringLiteral("111"));
    const SetupRun again = RunSetup({QStringLiteral("--database"), db, QStringLiteral("--check")});
    EXPECT_EQ(again.code, 0);
    EXPECT_FALSE(again.out.contains(QStringLiteral("damaged"))) << again.out.toStdString();

    EXPECT_EQ(RunSetup({QStringLiteral("--database"), db, QStringLiteral("--wait"), QStringLiteral("x")}).code, 2);
}

// Definitions other than the program's (a database given older ones, or a procedure
// changed by hand): --check tells they are due, and a run of the set-up puts the
// procedure back as its definition has it, whatever the database's record says.
TEST(VykSetupCheck, DefinitionsOtherThanTheProgramsAreDueAndPutRight)
{
    QTemporaryDir dir;
    const QString db = dir.filePath(QStringLiteral("station.fdb"));
    ASSERT_EQ(RunSetup({QStringLiteral("--database"), db}).code, 0);
    const QString sourceSql = QStringLiteral(
        "select RDB$PROCEDURE_SOURCE from RDB$PROCEDURES where RDB$PROCEDURE_NAME = 'PR_KONFIG_SELECT'");
    const QString own = scalar(db, sourceSql);
    ASSERT_FALSE(own.isEmpty());
    EXPECT_EQ(RunSetup({QStringLiteral("--database"), db, QStringLiteral("--check")}).code, 0);
    {
        TDbConnection c;
        c.Params = params(db);
        c.Open();
        c.ExecuteDirect(QStringLiteral("update VYK_SCHEMA_DEFINITIONS set TEXT_HASH = 'x' where OBJECT_NAME = 'PR_LOGIN'"));
    }
    SetupRun checked = RunSetup({QStringLiteral("--database"), db, QStringLiteral("--check")});
    EXPECT_EQ(checked.code, 3);
    EXPECT_TRUE(checked.out.contains(QStringLiteral("due: the definitions"))) << checked.out.toStdString();
    ASSERT_EQ(RunSetup({QStringLiteral("--database"), db}).code, 0);
    EXPECT_EQ(RunSetup({QStringLiteral("--database"), db, QStringLiteral("--check")}).code, 0);

    // Changed by hand, the record untouched: not due, but the set-up puts it right.
    {
        TDbConnection c;
        c.Params = params(db);
        c.Open();
        c.ExecuteDirect(QStringLiteral("create or alter procedure PR_KONFIG_SELECT (KLUCZ varchar(255)) returns ("
                                       "WARTOSC_INT integer, WARTOSC varchar(255), WARTOSC_DATETIME timestamp, "
                                       "WARTOSC_2 varchar(255), WARTOSC_BOOL smallint) as begin end"));
    }
    ASSERT_NE(scalar(db, sourceSql), own);
    ASSERT_EQ(RunSetup({QStringLiteral("--database"), db}).code, 0);
    EXPECT_EQ(scalar(db, sourceSql), own);
}

// A station database cut off below the pages it uses (a full disk, a copy that broke
// off): the check says it is damaged (exit code 5) without a byte of it written.
TEST(VykSetupCheck, ACutOffDatabaseIsDamagedAndLeftAsItWas)
{
    QTemporaryDir dir;
    const QString db = dir.filePath(QStringLiteral("station.fdb"));
    ASSERT_EQ(RunSetup({QStringLiteral("--database"), db}).code, 0);
    QByteArray whole;
    {
        QFile f(db);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        whole = f.readAll();
    }
    const int pageSize = quint8(whole[16]) | (quint8(whole[17]) << 8);
    ASSERT_GT(whole.size(), 1000 * pageSize);
    {
        QFile f(db);
        ASSERT_TRUE(f.resize(qint64(whole.size() / pageSize * 3 / 4) * pageSize));
    }
    QByteArray before;
    {
        QFile f(db);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        before = f.readAll();
    }
    for (const QStringList &args : {QStringList{QStringLiteral("--database"), db, QStringLiteral("--check")},
                                    QStringList{QStringLiteral("--database"), db}}) {
        SCOPED_TRACE(args.join(QLatin1Char(' ')).toStdString());
        const SetupRun run = RunSetup(args);
        EXPECT_EQ(run.code, 5) << run.out.toStdString();
        EXPECT_TRUE(run.out.contains(QStringLiteral("is damaged"))) << run.out.toStdString();
        QFile f(db);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_TRUE(f.readAll() == before) << "the set-up changed the damaged file";
    }
}
