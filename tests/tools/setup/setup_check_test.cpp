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
