// The health of a station database beyond its schema: forced writes switched on at
// the station's open, the engine's validation report read apart into damaged indexes
// and tables (the set-up's check over a damaged file is tested with VykSetup), and a
// set-up statement that waits for another attachment's unfinished work instead of
// failing at once.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QThread>

#include <atomic>
#include <thread>

#include "core/ModuleDataBase.h"
#include "core/ModuleDispacher.h"
#include "core/frmConst.h"
#include "core/frmRes.h"
#include "core/support/TempDatabase.h"
#include "core/vykDb.h"
#include "core/vykDbCheck.h"
#include "core/vykDbSchema.h"
#include "core/vykDbBeside.h"

#include <QFile>
#include <QTemporaryDir>

namespace {

class DbHealth : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        EnsureModuleDispacher();
        formConst = new TFormConst;
        formRes = new TFormRes;
    }
    static void TearDownTestSuite()
    {
        delete formRes;
        delete formConst;
        delete ModuleDispacher;
    }
    static inline TFormConst *formConst = nullptr;
    static inline TFormRes *formRes = nullptr;
};

int forcedWrites(const QStringList &params)
{
    TDbConnection c;
    c.Params = params;
    c.Open();
    return c.ForcedWrites();
}

} // namespace

TEST_F(DbHealth, TheStationsOpenSwitchesForcedWritesOn)
{
    vyktest::TempDatabase db;
    // Forced writes off, as a copied or restored file may come.
    {
        TDbConnection c;
        c.Params = db.params() << QStringLiteral("ForcedWrites=Off");
        c.Open();
        EXPECT_EQ(c.ForcedWrites(), 0);
    }
    ASSERT_EQ(forcedWrites(db.params()), 0);
    TDbConnection c;
    c.Params = db.params();
    c.Open();
    EXPECT_TRUE(c.EnsureForcedWrites());
    EXPECT_EQ(c.ForcedWrites(), 1);
    c.Close();
    EXPECT_EQ(forcedWrites(db.params()), 1); // kept in the file
}

TEST(ValidationReport, IndexAndTableErrorsAreToldApart)
{
    const TDbValidation r = ReadValidationReport(
        {QStringLiteral("05:07:23.80 Validation started"), QStringLiteral("05:07:23.80 Relation 128 (T)"),
         QStringLiteral("05:07:23.80 Error: Data page 44 is corrupt"), QStringLiteral("05:07:23.80 Index 1 (PK_T)"),
         QStringLiteral("05:07:23.80 Index 2 (IX_T_P)"),
         QStringLiteral("05:07:23.80 Error: Index 2 is corrupt on page 186 level 0 at offset 0."),
         QStringLiteral("05:07:23.80 Relation 128 (T) : 2 ERRORS found"), QStringLiteral("Validation finished")});
    EXPECT_TRUE(r.Ran);
    EXPECT_EQ(r.DamagedTables, QStringList{QStringLiteral("T")});
    ASSERT_EQ(r.Damaged.size(), 1);
    EXPECT_EQ(r.Damaged[0].Index, QStringLiteral("IX_T_P"));
    EXPECT_FALSE(r.Sound());
}

// Another attachment's uncommitted creation of the same table (what a set-up cut off
// a moment ago leaves on a server until the server lets it go) is waited for, within
// the bound; past it the set-up says so plainly.
TEST_F(DbHealth, ASetUpWaitsForAnotherAttachmentsUnfinishedWork)
{
    vyktest::TempDatabase db;
    const QList<TDbScript> scripts = StationSchemaScripts() + QList<TDbScript>{
        {QStringLiteral("zz/999_busy.sql"), QStringLiteral("create table T_BUSY (ID integer);\n"
                                                           "create index IX_T_BUSY on T_BUSY (ID);\n")}};
    // Another attachment creating the table in a transaction it ends only after ms.
    std::atomic<bool> holding{false};
    const auto holdFor = [&](const QString &table, int ms) {
        holding = false;
        std::thread holder([&db, table, ms, &holding] {
            TDbConnection other;
            other.Params = db.params();
            other.Open();
            TDbTransaction t(&other);
            t.StartTransaction();
            other.ExecuteDirect(QStringLiteral("create table %1 (ID integer)").arg(table), &t);
            holding = true;
            QThread::msleep(ms);
            t.Rollback();
            other.Close();
        });
        while (!holding)
            QThread::msleep(20);
        return holder;
    };
    TDbConnection c;
    c.Params = db.params();
    c.Open();

    // Held past the engine's own wait for a lock, let go within the set-up's bound.
    SchemaBusyWaitSeconds() = 30;
    std::thread holder = holdFor(QStringLiteral("T_BUSY"), 8000);
    QElapsedTimer took;
    took.start();
    try {
        EXPECT_EQ(UpgradeStationDatabase(c, scripts), QStringList{QStringLiteral("zz/999_busy.sql")});
    } catch (const EDatabaseError &e) {
        ADD_FAILURE() << e.Message.toStdString();
    }
    EXPECT_GE(took.elapsed(), 6000);
    holder.join();

    // Held longer than the bound: refused, saying why; a later run goes on.
    const QList<TDbScript> more = scripts + QList<TDbScript>{
        {QStringLiteral("zz/999_busy2.sql"), QStringLiteral("create table T_BUSY2 (ID integer);\n")}};
    SchemaBusyWaitSeconds() = 2;
    std::thread longer = holdFor(QStringLiteral("T_BUSY2"), 12000);
    try {
        UpgradeStationDatabase(c, more);
        ADD_FAILURE() << "the upgrade went on over another attachment's table";
    } catch (const EDatabaseError &e) {
        EXPECT_TRUE(e.Message.contains(QStringLiteral("another attachment still holds"))) << e.Message.toStdString();
        EXPECT_TRUE(e.Message.contains(QStringLiteral("zz/999_busy2.sql"))) << e.Message.toStdString();
    }
    longer.join();
    SchemaBusyWaitSeconds() = 60;
    try {
        EXPECT_EQ(UpgradeStationDatabase(c, more), QStringList{QStringLiteral("zz/999_busy2.sql")});
    } catch (const EDatabaseError &e) {
        ADD_FAILURE() << e.Message.toStdString();
    }
}

// Pages of a table the table list no longer has. A server killed inside the commit
// of a new table leaves them, but not reliably (a few kills in fifty), and the system
// tables cannot be written: the detection's query is run over a page list and a
// table list of the system's shape made for the test, and over a sound station
// database, which has none.
TEST(OrphanedTablePages, PagesOfAVanishedTableAreFound)
{
    vyktest::TempDatabase db(vyktest::TempDatabase::Empty);
    db.exec(QStringLiteral("create table PAGES_OF (RDB$RELATION_ID smallint, RDB$PAGE_TYPE smallint)"));
    db.exec(QStringLiteral("create table TABLES_OF (RDB$RELATION_ID smallint)"));
    const struct
    {
        const char *pages;  // relation ids of the page list
        const char *tables; // relation ids of the table list
        QList<int> found;
    } cases[] = {
        {"0,1,128,129", "0,1,128,129", {}},
        {"0,128,131,131", "0,128", {131}},
        {"0,140,150", "0", {140, 150}},
        {"", "0", {}},
    };
    for (const auto &k : cases) {
        db.exec(QStringLiteral("delete from PAGES_OF"));
        db.exec(QStringLiteral("delete from TABLES_OF"));
        for (const QString &id : QString::fromLatin1(k.pages).split(QLatin1Char(','), Qt::SkipEmptyParts))
            db.exec(QStringLiteral("insert into PAGES_OF values (%1, 4)").arg(id));
        db.exec(QStringLiteral("insert into PAGES_OF values (null, 1)")); // a page of no table
        for (const QString &id : QString::fromLatin1(k.tables).split(QLatin1Char(','), Qt::SkipEmptyParts))
            db.exec(QStringLiteral("insert into TABLES_OF values (%1)").arg(id));
        TDbTransaction t(&db.connection());
        TDbQuery q;
        q.SetConnection(&db.connection());
        q.SetTransaction(&t);
        q.SetSQL(OrphanedTablePagesSql(QStringLiteral("PAGES_OF"), QStringLiteral("TABLES_OF")));
        t.StartTransaction();
        QList<int> found;
        for (q.Open(); !q.Eof(); q.Next())
            found << q.Fields(0).AsInteger();
        q.Close();
        t.Commit();
        EXPECT_EQ(found, k.found) << k.pages;
    }
    EXPECT_TRUE(OrphanedTablePages(db.connection()).isEmpty());
    const QString advice = OrphanedTablePagesAdvice({131, 140});
    EXPECT_TRUE(advice.contains(QStringLiteral("131, 140"))) << advice.toStdString();
    EXPECT_TRUE(advice.contains(QStringLiteral("gbak"))) << advice.toStdString();

    vyktest::TempDatabase station;
    EXPECT_TRUE(OrphanedTablePages(station.connection()).isEmpty());
}

namespace {

QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The highest page the first page inventory of a closed single-range database marks
// in use (a cleared bit, counted from byte 28 of page 1).
qint64 highestPageInUse(const QByteArray &file)
{
    const int pageSize = quint8(file[16]) | (quint8(file[17]) << 8);
    for (int byte = pageSize - 1; byte >= 28; --byte) {
        const quint8 bits = quint8(file[pageSize + byte]);
        for (int bit = 7; bit >= 0; --bit)
            if (!(bits & (1u << bit)))
                return qint64(byte - 28) * 8 + bit;
    }
    return -1;
}

} // namespace

// A database file cut off below the pages it uses is refused by every attach of the
// station's layer (at once, and on the thread beside the window that the start and
// the attempts to attach again use) and stays byte for byte as it was: the engine's own
// refusal of such a file comes after it has written the header page. A file cut only
// through pages it does not use opens as before.
TEST_F(DbHealth, ACutOffDatabaseIsRefusedWithoutAByteOfItChanged)
{
    QTemporaryDir dir;
    const QString sound = dir.filePath(QStringLiteral("sound.fdb"));
    {
        vyktest::TempDatabase db;
        db.exec(QStringLiteral("insert into KONFIGURACJA (KLUCZ, WARTOSC) values ('cut', 'x')"));
        db.connection().Close();
        ASSERT_TRUE(QFile::copy(db.path(), sound));
    }
    const QByteArray whole = fileBytes(sound);
    const int pageSize = quint8(whole[16]) | (quint8(whole[17]) << 8);
    const qint64 highest = highestPageInUse(whole);
    ASSERT_GT(highest, 100);
    ASSERT_EQ(whole.size() % pageSize, 0);

    struct TCut
    {
        const char *What;
        qint64 Pages;
        bool Refused;
    };
    const TCut cuts[] = {
        {"the header page alone", 1, true},
        {"header and page inventory", 2, true},
        {"three quarters of the pages in use", highest * 3 / 4, true},
        {"short of the last page in use", highest, true},
        {"every page in use", highest + 1, false},
    };
    enum TRoad { AtOnce, Beside };
    for (const TCut &cut : cuts) {
        for (TRoad road : {AtOnce, Beside}) {
            SCOPED_TRACE(std::string(cut.What) + (road == AtOnce ? ", Open" : ", BeginOpen"));
            const QString file = dir.filePath(QStringLiteral("cut.fdb"));
            QFile::remove(file);
            {
                QFile f(file);
                ASSERT_TRUE(f.open(QIODevice::WriteOnly));
                f.write(whole.left(cut.Pages * pageSize));
            }
            const QByteArray before = fileBytes(file);
            TDbConnection c;
            c.Params = {QStringLiteral("Database=") + file, QStringLiteral("User_Name=SYSDBA"),
                        QStringLiteral("Protocol=Local")};
            QString error;
            bool damaged = false;
            try {
                if (road == AtOnce) {
                    c.Open();
                } else {
                    BeginOpen(c);
                    FinishOpen(c);
                }
                TDbTransaction t(&c);
                TDbQuery q;
                q.SetTransaction(&t);
                q.SetSQL(QStringLiteral("select WARTOSC from KONFIGURACJA where KLUCZ = 'cut'"));
                q.Open();
                EXPECT_EQ(q.Fields(0).AsString(), QStringLiteral("x"));
                q.Close();
                t.Commit();
                c.Close();
            } catch (const EDatabaseError &e) {
                error = e.Message;
                damaged = e.IsDamagedFile();
            }
            if (cut.Refused) {
                EXPECT_TRUE(damaged) << error.toStdString();
                EXPECT_TRUE(error.contains(QStringLiteral("is damaged"))) << error.toStdString();
                EXPECT_FALSE(c.Connected());
                const QByteArray after = fileBytes(file);
                EXPECT_TRUE(after == before) << "the refused attach changed the file";
            } else {
                EXPECT_TRUE(error.isEmpty()) << error.toStdString();
            }
        }
    }
}
