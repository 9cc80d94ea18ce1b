// The built console library (libTolva.so) as the station program uses it: loaded
// by the station's loader, handed the classic handle of a real station database's
// attachment, driven through its windows as an operator would, and unloaded while
// the station's connection goes on working. Also against a private Firebird server
// that is stopped midway: the console's statements end with an error in time.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLibrary>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QProcess>
#include <QSet>
#include <QTabWidget>
#include <QTableView>
#include <QThread>

#include "core/support/FirebirdServer.h"
#include "core/support/TempDatabase.h"
#include "core/vykDbNative.h"
#include "shell/SqlConsoleLink.h"
#include "support/TestFolders.h"

namespace {

const QString Library = QStringLiteral(VYK_TOLVA_LIBRARY);

QList<QMainWindow *> Consoles()
{
    QList<QMainWindow *> out;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("FormMainTolva") && w->isVisible())
            if (auto *m = qobject_cast<QMainWindow *>(w))
                out << m;
    return out;
}

// One console window as the operator sees it.
struct TConsole
{
    QMainWindow *Window = nullptr;
    QTabWidget *Tabs() const { return Window->findChild<QTabWidget *>(QStringLiteral("pcMain")); }
    QWidget *Tab() const { return Tabs()->currentWidget(); }
    QString Status() const { return Window->findChild<QLabel *>(QStringLiteral("lblStatus"))->text(); }
    void Run(const char *action, const QString &sql)
    {
        Tab()->findChild<QPlainTextEdit *>(QStringLiteral("reSql"))->setPlainText(sql);
        Window->findChild<QAction *>(QString::fromLatin1(action))->trigger();
    }
    void Trigger(const char *action) { Window->findChild<QAction *>(QString::fromLatin1(action))->trigger(); }
    QString Line() const { return Tab()->findChild<QLabel *>(QStringLiteral("lblSqlResult"))->text(); }
    QString Log() const
    {
        auto *log = Tab()->findChild<QPlainTextEdit *>(QStringLiteral("reLog"));
        return log->isVisible() ? log->toPlainText() : QString();
    }
    QTableView *Grid() const { return Tab()->findChild<QTableView *>(QStringLiteral("gridSqlResult")); }
    QString Cell(int row, int column) const { return Grid()->model()->index(row, column).data().toString(); }
};

void WriteStationConfig(const vyktest::TempStation &station, const QByteArray &text)
{
    const QString file = station.commonAppData() + QStringLiteral("/Orvel/Vyk/config/conf.ini");
    QDir().mkpath(QFileInfo(file).absolutePath());
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
}

class TolvaLibrary : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { db = new vyktest::TempDatabase(vyktest::TempDatabase::Station); }
    static void TearDownTestSuite()
    {
        delete db;
        db = nullptr;
    }
    void TearDown() override { TManagerDLL::FreeInstance(); }
    static std::intptr_t Handle() { return NativeConnectionHandle(db->connection()); }

    vyktest::TempStation station;
    static inline vyktest::TempDatabase *db = nullptr;
};

TEST_F(TolvaLibrary, ExportsOnlyItsThreeEntryPoints)
{
    QProcess nm;
    nm.start(QStringLiteral("nm"), {QStringLiteral("-D"), QStringLiteral("--defined-only"), Library});
    ASSERT_TRUE(nm.waitForFinished(30000));
    QStringList names;
    for (const QString &line : QString::fromLatin1(nm.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        names << line.section(QLatin1Char(' '), -1);
    names.sort();
    EXPECT_EQ(names, QStringList({QStringLiteral("InitializeTolva"), QStringLiteral("ShowTolva"),
                                  QStringLiteral("UnInitializeTolva")}));
}

TEST_F(TolvaLibrary, RunsStatementsScriptsAndTheTableListOnTheStationsAttachment)
{
    TManagerDLL *dll = TManagerDLL::Instance();
    ASSERT_TRUE(dll->LoadConsole(Library)) << dll->StatusText().toStdString();
    ASSERT_TRUE(dll->ShowConsole(Handle(), 1));
    ASSERT_EQ(Consoles().size(), 1);
    TConsole c{Consoles().first()};
    EXPECT_EQ(c.Status(), QStringLiteral("Połączono"));
    EXPECT_EQ(c.Tabs()->tabText(0), QStringLiteral("SQL 1"));

    // A script creating a table and a procedure over it.
    c.Run("actExecScript", QStringLiteral("create table CONSOLE_T (ID integer, NAME varchar(20));\n"
                                          "SET TERM ^ ;\n"
                                          "create procedure CONSOLE_COUNT returns (N integer) as\n"
                                          "begin select count(*) from CONSOLE_T into :N; suspend; end^\n"
                                          "SET TERM ; ^\n"));
    EXPECT_EQ(c.Line(), QStringLiteral("Skrypt wykonano pomyślnie")) << c.Log().toStdString();
    c.Run("actExecSql", QStringLiteral("insert into CONSOLE_T (ID, NAME) values (1, 'łata')"));
    EXPECT_EQ(c.Line(), QStringLiteral("Polecenie wykonano pomyślnie"));
    // Committed at once: the station sees it on its own transactions.
    EXPECT_EQ(db->scalar(QStringLiteral("select NAME from CONSOLE_T where ID = 1")), QStringLiteral("łata"));
    c.Trigger("actRollbackSql");
    EXPECT_EQ(c.Line(), QStringLiteral("Polecenie wykonano z błędami"));
    c.Run("actExecSql", QStringLiteral("select N from CONSOLE_COUNT"));
    EXPECT_EQ(c.Cell(0, 0), QStringLiteral("1"));

    // The table list names the station's tables, no more and no less.
    c.Trigger("actFieldList");
    ASSERT_EQ(c.Line(), QStringLiteral("Polecenie wykonano pomyślnie")) << c.Log().toStdString();
    QSet<QString> listed;
    QAbstractItemModel *m = c.Grid()->model();
    while (m->canFetchMore(QModelIndex()))
        m->fetchMore(QModelIndex());
    for (int r = 0; r < m->rowCount(); ++r)
        listed.insert(c.Cell(r, 0));
    TDbTransaction t(&db->connection());
    TDbQuery q;
    q.SetTransaction(&t);
    q.SetSQL(QStringLiteral("select trim(rdb$relation_name) from rdb$relations"
                            " where rdb$view_blr is null and coalesce(rdb$system_flag, 0) = 0"));
    QSet<QString> tables;
    for (q.Open(); !q.Eof(); q.Next())
        tables.insert(q.Fields(0).AsString());
    t.Commit();
    EXPECT_GT(tables.size(), 20);
    EXPECT_TRUE(tables.contains(QStringLiteral("WAZENIA")));
    EXPECT_EQ(listed, tables);

    // A failing script shows its message and line.
    c.Run("actExecScript", QStringLiteral("insert into CONSOLE_T (ID) values (2);\ninsert into NO_TABLE values (3);"));
    EXPECT_EQ(c.Line(), QStringLiteral("Skrypt wykonano z błędami"));
    EXPECT_TRUE(c.Log().contains(QStringLiteral("NO_TABLE")));
    EXPECT_TRUE(c.Log().contains(QStringLiteral("Script line: 2")));
    EXPECT_EQ(db->scalar(QStringLiteral("select count(*) from CONSOLE_T")), QStringLiteral("1"));

    // The library goes; the station's connection stays and works.
    TManagerDLL::FreeInstance();
    EXPECT_TRUE(Consoles().isEmpty());
    EXPECT_TRUE(db->connection().Connected());
    db->exec(QStringLiteral("insert into CONSOLE_T (ID) values (9)"));
    EXPECT_EQ(db->scalar(QStringLiteral("select count(*) from CONSOLE_T")), QStringLiteral("2"));
    db->exec(QStringLiteral("drop procedure CONSOLE_COUNT"));
    db->exec(QStringLiteral("drop table CONSOLE_T"));
}

TEST_F(TolvaLibrary, EachWindowIsIndependentAndOtherLanguagesReadEnglish)
{
    TManagerDLL *dll = TManagerDLL::Instance();
    ASSERT_TRUE(dll->LoadConsole(Library));
    dll->ShowConsole(Handle(), 0);
    dll->ShowConsole(Handle(), 7);
    const QList<QMainWindow *> windows = Consoles();
    ASSERT_EQ(windows.size(), 2);
    for (QMainWindow *w : windows) {
        TConsole c{w};
        EXPECT_EQ(c.Status(), QStringLiteral("Connected"));
        EXPECT_EQ(w->findChild<QAction *>(QStringLiteral("actExecSql"))->text(), QStringLiteral("Execute SQL"));
        ASSERT_EQ(c.Tabs()->count(), 1);
        EXPECT_EQ(c.Tabs()->tabText(0), QStringLiteral("SQL 1"));
    }
    TConsole first{windows[0]}, second{windows[1]};
    first.Trigger("actTabNewAdd");
    first.Trigger("actTabNewAdd");
    second.Trigger("actTabNewAdd");
    EXPECT_EQ(first.Tabs()->tabText(2), QStringLiteral("SQL 3"));
    EXPECT_EQ(second.Tabs()->tabText(1), QStringLiteral("SQL 2"));
    // Closed by the operator, freed with the library.
    windows[0]->close();
    TManagerDLL::FreeInstance();
    EXPECT_TRUE(Consoles().isEmpty());
    EXPECT_EQ(db->scalar(QStringLiteral("select 1 from rdb$database")), QStringLiteral("1"));
}

// The database handle alone: a select keeps its transaction until Commit.
TEST_F(TolvaLibrary, ADatabaseHandleAloneKeepsASelectOpenUntilCommit)
{
    QLibrary lib(Library);
    ASSERT_TRUE(lib.load()) << lib.errorString().toStdString();
    auto init = reinterpret_cast<void (*)()>(lib.resolve("InitializeTolva"));
    auto show = reinterpret_cast<void (*)(intptr_t, intptr_t, int32_t)>(lib.resolve("ShowTolva"));
    auto uninit = reinterpret_cast<void (*)()>(lib.resolve("UnInitializeTolva"));
    ASSERT_TRUE(init && show && uninit);
    init();
    show(0, Handle(), 2);
    ASSERT_EQ(Consoles().size(), 1);
    TConsole c{Consoles().first()};
    EXPECT_EQ(c.Status(), QStringLiteral("Connected"));
    c.Run("actExecSql", QStringLiteral("  SELECT count(*) from rdb$relations"));
    EXPECT_EQ(c.Line(), QStringLiteral("SQL succeeded"));
    EXPECT_FALSE(c.Cell(0, 0).isEmpty());
    c.Trigger("actCommitSql");
    EXPECT_EQ(c.Line(), QStringLiteral("SQL succeeded"));
    c.Trigger("actCommitSql");
    EXPECT_EQ(c.Line(), QStringLiteral("SQL failed"));
    // Not a select by its first word: executed, no rows shown.
    c.Run("actExecSql", QStringLiteral("with R as (select 1 as X from rdb$database) select X from R"));
    EXPECT_EQ(c.Line(), QStringLiteral("SQL succeeded"));
    EXPECT_FALSE(c.Grid()->isVisible() && c.Grid()->model()->columnCount() > 0);
    c.Run("actExecScript", QStringLiteral("select 1 from rdb$database;\nselec 2 from rdb$database;\nselect 3 from rdb$database;"));
    EXPECT_EQ(c.Line(), QStringLiteral("Script failed"));
    EXPECT_TRUE(c.Log().endsWith(QStringLiteral("\nScript line: 2"))) << c.Log().toStdString();
    uninit();
    EXPECT_TRUE(Consoles().isEmpty());
    lib.unload();
}

// A private server, stopped (SIGSTOP) while the console is open: it keeps its
// connections open and answers nothing. The statement ends with an error within
// the station's call limit ([DataBase] CallTimeout, here 1 s) and the grace after it.
TEST_F(TolvaLibrary, AStoppedServerEndsTheStatementWithAnErrorInTime)
{
    vyktest::FirebirdServer server;
    if (!server.installed())
        GTEST_SKIP() << server.error().toStdString();
    ASSERT_TRUE(server.running()) << server.error().toStdString();
    WriteStationConfig(station, "\xEF\xBB\xBF[DataBase]\r\nCallTimeout=1\r\n\r\n");
    TDbConnection host;
    host.Params = {QStringLiteral("Database=") + server.databasePath(QStringLiteral("console.fdb")),
                   QStringLiteral("Server=") + server.server(), QStringLiteral("User_Name=SYSDBA"),
                   QStringLiteral("Password=") + server.adminPassword(), QStringLiteral("Protocol=TCPIP"),
                   QStringLiteral("ConnectTimeout=2")};
    host.CreateDatabase();
    host.ReconnectIntervalMs = 100;
    // Rows big enough that the client cannot hold many of them ahead.
    host.ExecuteDirect(QStringLiteral("create table R (ID integer, PAD varchar(500))"));
    host.ExecuteDirect(QStringLiteral("execute block as declare i integer = 0; begin while (i < 5000) do"
                                      " begin insert into R values (:i, lpad('', 500, 'x')); i = i + 1; end end"));

    TManagerDLL *dll = TManagerDLL::Instance();
    ASSERT_TRUE(dll->LoadConsole(Library));
    dll->ShowConsole(NativeConnectionHandle(host), 2);
    ASSERT_EQ(Consoles().size(), 1);
    TConsole c{Consoles().first()};
    c.Run("actExecSql", QStringLiteral("select ID, PAD from R order by ID"));
    ASSERT_EQ(c.Line(), QStringLiteral("SQL succeeded")) << c.Log().toStdString();
    const int shown = c.Grid()->model()->rowCount();
    EXPECT_GT(shown, 0);
    EXPECT_LT(shown, 5000);

    server.pause();
    QElapsedTimer clock;
    clock.start();
    // Reading on through the cursor (past what the client holds ahead) ends with the reason.
    QAbstractItemModel *m = c.Grid()->model();
    for (int i = 0; i < 30 && c.Log().isEmpty() && m->canFetchMore(QModelIndex()); ++i)
        m->fetchMore(QModelIndex());
    EXPECT_LT(m->rowCount(), 5000);
    EXPECT_LT(clock.elapsed(), 6000);
    EXPECT_TRUE(c.Log().contains(QStringLiteral("did not answer"))) << c.Log().toStdString();
    clock.restart();
    c.Run("actExecSql", QStringLiteral("select count(*) from R"));
    EXPECT_LT(clock.elapsed(), 6000);
    EXPECT_EQ(c.Line(), QStringLiteral("SQL failed"));
    EXPECT_FALSE(c.Log().isEmpty());
    EXPECT_EQ(c.Status(), QStringLiteral("Not connected"));
    server.resume();

    TManagerDLL::FreeInstance();
    // The station's layer finds its attachment gone and attaches again.
    QString count;
    for (int i = 0; i < 50 && count.isEmpty(); ++i) {
        try {
            TDbTransaction t(&host);
            TDbQuery q;
            q.SetTransaction(&t);
            q.SetSQL(QStringLiteral("select count(*) from R"));
            q.Open();
            count = q.Fields(0).AsString();
            t.Commit();
        } catch (const EDatabaseError &) {
            QThread::msleep(100);
        }
    }
    EXPECT_EQ(count, QStringLiteral("5000"));
}

} // namespace

// Opened from the settings window, which is modal, the console comes up above it and
// takes the input instead of standing blocked behind it.
TEST_F(TolvaLibrary, OpenedFromAModalWindowTheConsoleIsOnTop)
{
    TManagerDLL *dll = TManagerDLL::Instance();
    ASSERT_TRUE(dll->LoadConsole(Library));
    QDialog settings;
    settings.setModal(true);
    settings.show();
    ASSERT_EQ(QApplication::activeModalWidget(), &settings);
    dll->ShowConsole(Handle(), 1);
    const QList<QMainWindow *> windows = Consoles();
    ASSERT_EQ(windows.size(), 1);
    EXPECT_TRUE(windows[0]->isVisible());
    EXPECT_EQ(windows[0]->windowModality(), Qt::ApplicationModal);
    EXPECT_EQ(QApplication::activeModalWidget(), windows[0]);
    windows[0]->close();
    settings.close();
    // Without a modal window it stays an ordinary window.
    dll->ShowConsole(Handle(), 1);
    const QList<QMainWindow *> plain = Consoles();
    ASSERT_FALSE(plain.isEmpty());
    EXPECT_EQ(plain.last()->windowModality(), Qt::NonModal);
    TManagerDLL::FreeInstance();
}
