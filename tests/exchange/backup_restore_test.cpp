// The backup and restore service on a private Firebird server: the backup streamed
// into a file of the station, restored from it into a new database (16384-byte
// pages), refused onto an existing file without replace, replacing with it; the
// server's own texts in LastError; the calling thread live meanwhile. And the same
// through the local engine.
#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimer>

#include "core/support/FirebirdServer.h"
#include "core/support/TempDatabase.h"
#include "core/vykDb.h"
#include "exchange/vykBackupRestore.h"

#include <sys/stat.h>

using vyktest::FirebirdServer;

namespace {

unsigned FileMode(const QString &File)
{
    struct stat st {};
    return ::stat(QFile::encodeName(File).constData(), &st) == 0 ? unsigned(st.st_mode & 0777) : 0777u;
}

class BackupRestore : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        server = new FirebirdServer;
        if (!server->running())
            return;
        TDbConnection c;
        c.Params = params(QStringLiteral("source.fdb"));
        c.CreateDatabase();
        c.ExecuteDirect(QStringLiteral("create table T (ID integer not null primary key, NAME varchar(50))"));
        c.ExecuteDirect(QStringLiteral("insert into T values (1, 'Żółw')"));
        c.ExecuteDirect(QStringLiteral("insert into T values (2, 'Ж')"));
        c.Close();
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
    }
    static QStringList params(const QString &name)
    {
        return server->connectionParams(name, QStringLiteral("SYSDBA"), server->adminPassword());
    }
    static QString scalar(const QString &name, const QString &sql)
    {
        TDbConnection c;
        c.Params = params(name);
        c.Open();
        TDbTransaction t(&c);
        TDbQuery q;
        q.SetConnection(&c);
        q.SetTransaction(&t);
        q.SetSQL(sql);
        q.Open();
        const QString v = q.Eof() ? QString() : q.Fields(0).AsString();
        q.Close();
        t.Commit();
        c.Close();
        return v;
    }
    TVykBackupRestore service(const QString &database)
    {
        TVykBackupRestore s;
        s.IsLocal = false;
        s.ServerName = server->server();
        // Blanks around the account are not part of it.
        s.UserName = QStringLiteral(" SYSDBA ");
        s.Password = QStringLiteral(" ") + server->adminPassword() + QStringLiteral("  ");
        s.DatabaseName = server->databasePath(database);
        return s;
    }

    static FirebirdServer *server;
    QTemporaryDir station; // the station's own folder: the backup files live here
};
FirebirdServer *BackupRestore::server = nullptr;

TEST_F(BackupRestore, BackupToTheStationAndRestoreWithAndWithoutReplace)
{
    const QString file = station.filePath(QStringLiteral("2024-03-05 14_07_09.bak"));
    TVykBackupRestore s = service(QStringLiteral("source.fdb"));
    int ticks = 0;
    QTimer live;
    QObject::connect(&live, &QTimer::timeout, [&] { ++ticks; });
    live.start(1);
    QList<qint64> progress;
    s.OnProgress = [&](qint64 b) { progress << b; };
    // Made with a umask that leaves new files readable by all.
    const mode_t oldMask = ::umask(022);
    ASSERT_TRUE(s.Backup(file)) << s.LastError.toStdString();
    ::umask(oldMask);
    EXPECT_EQ(FileMode(file), 0600u);
    EXPECT_TRUE(s.LastError.isEmpty());
    EXPECT_GT(QFileInfo(file).size(), 1000);
    ASSERT_FALSE(progress.isEmpty());
    EXPECT_EQ(progress.last(), QFileInfo(file).size());
    EXPECT_GT(ticks, 0); // the calling thread went on with its messages

    // A new database from the station's file, with the station's page size.
    s.DatabaseName = server->databasePath(QStringLiteral("copy.fdb"));
    ASSERT_TRUE(s.Restore(file, false)) << s.LastError.toStdString();
    EXPECT_EQ(scalar(QStringLiteral("copy.fdb"), QStringLiteral("select list(NAME, '|') from T")),
              QStringLiteral("Żółw|Ж"));
    EXPECT_EQ(scalar(QStringLiteral("copy.fdb"), QStringLiteral("select MON$PAGE_SIZE from MON$DATABASE")),
              QStringLiteral("16384"));

    // Onto an existing file without replace: refused with the server's words.
    EXPECT_FALSE(s.Restore(file, false));
    EXPECT_TRUE(s.LastError.contains(QStringLiteral("exist"), Qt::CaseInsensitive)) << s.LastError.toStdString();

    // With replace the database is overwritten; the copy it was restored into first is gone.
    TDbConnection c;
    c.Params = params(QStringLiteral("copy.fdb"));
    c.Open();
    c.ExecuteDirect(QStringLiteral("delete from T"));
    c.Close();
    ASSERT_TRUE(s.Restore(file, true)) << s.LastError.toStdString();
    EXPECT_EQ(scalar(QStringLiteral("copy.fdb"), QStringLiteral("select count(*) from T")), QStringLiteral("2"));
    EXPECT_EQ(s.TemporaryName(), server->databasePath(QStringLiteral("copy.restoring.fdb")));
    EXPECT_FALSE(QFileInfo::exists(s.TemporaryName()));
    // A restore without replace after one with it still never overwrites.
    c.Open();
    c.ExecuteDirect(QStringLiteral("delete from T where ID = 2"));
    c.Close();
    EXPECT_FALSE(s.Restore(file, false));
    EXPECT_TRUE(s.LastError.contains(QStringLiteral("exist"), Qt::CaseInsensitive)) << s.LastError.toStdString();
    EXPECT_EQ(scalar(QStringLiteral("copy.fdb"), QStringLiteral("select count(*) from T")), QStringLiteral("1"));
}

// A backup file cut short, restored with replace over a database: the restore fails
// with the server's words and the old database is left whole, every row of it; no
// half-made database stays beside it. A whole file then replaces it.
TEST_F(BackupRestore, ACutShortBackupLeavesTheOldDatabaseWhole)
{
    TDbConnection c;
    c.Params = params(QStringLiteral("whole.fdb"));
    c.CreateDatabase();
    c.ExecuteDirect(QStringLiteral("create table R (ID integer not null primary key, TXT varchar(200))"));
    c.ExecuteDirect(QStringLiteral("execute block as declare i integer = 0; begin while (i < 3000) do begin "
                                   "insert into R values (:i, lpad('', 150, 'x')); i = i + 1; end end"));
    c.Close();
    const QString file = station.filePath(QStringLiteral("whole.bak"));
    TVykBackupRestore s = service(QStringLiteral("whole.fdb"));
    ASSERT_TRUE(s.Backup(file)) << s.LastError.toStdString();
    QFile in(file);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    const QByteArray whole = in.readAll();
    in.close();
    const QString cut = station.filePath(QStringLiteral("cut.bak"));
    QFile out(cut);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(whole.left(whole.size() / 2));
    out.close();

    EXPECT_FALSE(s.Restore(cut, true));
    EXPECT_FALSE(s.LastError.isEmpty());
    EXPECT_EQ(scalar(QStringLiteral("whole.fdb"), QStringLiteral("select count(*) from R")), QStringLiteral("3000"));
    EXPECT_FALSE(QFileInfo::exists(s.TemporaryName())) << s.TemporaryName().toStdString();

    c.Open();
    c.ExecuteDirect(QStringLiteral("delete from R where ID >= 1000"));
    c.Close();
    ASSERT_TRUE(s.Restore(file, true)) << s.LastError.toStdString();
    EXPECT_EQ(scalar(QStringLiteral("whole.fdb"), QStringLiteral("select count(*) from R")), QStringLiteral("3000"));
    EXPECT_FALSE(QFileInfo::exists(s.TemporaryName()));
}

TEST_F(BackupRestore, FailuresCarryTheServersText)
{
    const QString file = station.filePath(QStringLiteral("missing.bak"));
    TVykBackupRestore s = service(QStringLiteral("no-such-database.fdb"));
    EXPECT_FALSE(s.Backup(file));
    EXPECT_FALSE(s.LastError.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(file)); // no half-made backup is left

    TVykBackupRestore wrong = service(QStringLiteral("source.fdb"));
    wrong.Password = QStringLiteral("wrong");
    EXPECT_FALSE(wrong.Backup(file));
    EXPECT_TRUE(wrong.LastError.contains(QStringLiteral("password"), Qt::CaseInsensitive))
        << wrong.LastError.toStdString();

    // A file that is no backup.
    const QString junk = station.filePath(QStringLiteral("junk.bak"));
    QFile j(junk);
    j.open(QIODevice::WriteOnly);
    j.write(QByteArray(4096, 'x'));
    j.close();
    TVykBackupRestore r = service(QStringLiteral("from-junk.fdb"));
    EXPECT_FALSE(r.Restore(junk, false));
    EXPECT_FALSE(r.LastError.isEmpty());
    // A backup file the station does not have.
    EXPECT_FALSE(r.Restore(station.filePath(QStringLiteral("none.bak")), false));
    EXPECT_TRUE(r.LastError.contains(QStringLiteral("none.bak")));

    TVykBackupRestore down = service(QStringLiteral("source.fdb"));
    down.ServerName = QStringLiteral("127.0.0.1/1");
    EXPECT_FALSE(down.Backup(file));
    EXPECT_FALSE(down.LastError.isEmpty());
}

TEST(BackupRestoreLocal, TheLocalEngineServesTheSameWay)
{
    vyktest::TempDatabase db(vyktest::TempDatabase::Empty);
    db.exec(QStringLiteral("create table L (ID integer)"));
    db.exec(QStringLiteral("insert into L values (42)"));
    TVykBackupRestore s;
    s.IsLocal = true;
    s.ServerName = QStringLiteral("ignored");
    EXPECT_EQ(s.ServiceName(), QStringLiteral("service_mgr"));
    s.UserName = QStringLiteral("SYSDBA");
    s.DatabaseName = db.path();
    const QString file = db.folder() + QStringLiteral("/local.fbk");
    // An older copy readable by all, written over: the new one is the owner's alone.
    {
        QFile old(file);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("older");
        old.close();
        ASSERT_TRUE(old.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadOther));
    }
    ASSERT_TRUE(s.Backup(file)) << s.LastError.toStdString();
    EXPECT_EQ(FileMode(file), 0600u);
    s.DatabaseName = db.folder() + QStringLiteral("/restored.fdb");
    ASSERT_TRUE(s.Restore(file, false)) << s.LastError.toStdString();
    // The restored database is its owner's alone (the engine makes its files 0660),
    // after a replacing restore too.
    EXPECT_EQ(FileMode(s.DatabaseName), 0600u);
    ASSERT_EQ(::chmod(QFile::encodeName(s.DatabaseName).constData(), 0664), 0);
    ASSERT_TRUE(s.Restore(file, true)) << s.LastError.toStdString();
    EXPECT_EQ(FileMode(s.DatabaseName), 0600u);
    TDbConnection c;
    c.Params = {QStringLiteral("Database=") + s.DatabaseName, QStringLiteral("User_Name=SYSDBA")};
    c.Open();
    TDbTransaction t(&c);
    TDbQuery q;
    q.SetConnection(&c);
    q.SetTransaction(&t);
    q.SetSQL(QStringLiteral("select ID from L"));
    q.Open();
    EXPECT_EQ(q.Fields(0).AsInteger(), 42);
    q.Close();
    t.Commit();
    c.Close();
}

} // namespace
