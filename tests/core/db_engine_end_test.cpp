// A program that ends without its exit handlers (as the station does) asks that the
// database engine end with its last detach beside: the engine ends on that detach's
// thread once no attachment of the process is left, never while one still is, and the
// files it shares in the lock folder go with it.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <cstdio>
#include <cstdlib>

#include "core/support/TempDatabase.h"
#include "core/vykDb.h"
#include "core/vykDbBeside.h"
#include "support/PrivateEngineLocks.h"

namespace {

const char *ChildVariable = "VYK_ENGINE_END_CHILD";

bool answers(TDbConnection &c)
{
    TDbTransaction t(&c);
    TDbQuery q;
    q.SetTransaction(&t);
    q.SetSQL(QStringLiteral("select 1 from rdb$database"));
    q.Open();
    const bool one = q.Fields(0).AsInteger() == 1;
    t.Commit();
    return one;
}

// The child: two connections, each closed beside; it ends as the station does, with
// no exit handler and no call of its own to end the engine.
int runChild(const char *path)
{
    EndEngineWithLastDetachBeside();
    const QStringList params = {QStringLiteral("Database=") + QString::fromLocal8Bit(path),
                                QStringLiteral("User_Name=SYSDBA")};
    try {
        TDbConnection first;
        TDbConnection second;
        first.Params = params;
        second.Params = params;
        first.Open();
        second.Open();
        CloseBeside(first);
        JoinDetachesBeside();
        // The other attachment is still open: the engine is still there for it.
        std::printf("%s\n", answers(second) ? "second answers" : "second is wrong");
        CloseBeside(second);
        JoinDetachesBeside();
    } catch (const EDatabaseError &e) {
        std::printf("failed: %s\n", e.what());
    }
    std::fflush(stdout); // _Exit flushes nothing
    return 0;
}

// Started again by the test as the child, before anything else of the test program.
const bool g_child = []() {
    if (const char *path = std::getenv(ChildVariable))
        std::_Exit(runChild(path));
    return false;
}();

} // namespace

TEST(EngineEnd, TheLastDetachBesideEndsTheEngineAndNoEarlierOne)
{
    vyktest::TempDatabase db(vyktest::TempDatabase::Empty);
    const QString path = db.path();
    db.connection().Close(); // the embedded engine gives the file to one process at a time
    const vyktest::PrivateEngineLocks locks;
    QProcessEnvironment env = locks.environment();
    env.insert(QString::fromLatin1(ChildVariable), path);
    QProcess child;
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(), {});
    ASSERT_TRUE(child.waitForFinished(60000));
    EXPECT_EQ(child.exitCode(), 0);
    EXPECT_EQ(QString::fromUtf8(child.readAllStandardOutput()).trimmed().toStdString(), "second answers");
    // Of the files the engine shares, only the marker of the folder's first use is left.
    EXPECT_EQ(QDir(locks.folder()).entryList(QDir::Files).join(QLatin1Char(' ')).toStdString(), "fb_init");
}
