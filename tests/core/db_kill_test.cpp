// The embedded engine under SIGKILL: a writer process that commits rows one by one
// and reports each after its commit is killed at random moments, 250 times; every
// reported row is there afterwards and the file opens every time. And a second
// process on a file that one process has open is refused with a clear message.
#include <gtest/gtest.h>

#include <QProcess>
#include <QRandomGenerator>
#include <QSet>
#include <QTemporaryDir>
#include <QCoreApplication>
#include <cstdio>
#include <signal.h>
#include <cstdlib>
#include <unistd.h>

#include "core/support/TempDatabase.h"
#include "support/PrivateEngineLocks.h"
#include "core/vykDb.h"

namespace {

const char *WriterVariable = "VYK_DB_TEST_WRITER";
const char *OpenerVariable = "VYK_DB_TEST_OPENER";

TDbConnection *connectTo(const char *path)
{
    auto *c = new TDbConnection;
    c->Params = {QStringLiteral("Database=") + QString::fromLocal8Bit(path), QStringLiteral("User_Name=SYSDBA")};
    c->Open();
    return c;
}

// The writer: numbers on from the highest row, one transaction per row, each number
// written to stdout only after its commit returned.
int runWriter(const char *path)
{
    try {
        TDbConnection *c = connectTo(path);
        TDbTransaction t(c);
        TDbQuery q;
        q.SetTransaction(&t);
        q.SetSQL(QStringLiteral("select coalesce(max(ID), 0) as M from T"));
        q.Open();
        int id = q.FieldByName(QStringLiteral("M")).AsInteger();
        t.Commit();
        q.SetSQL(QStringLiteral("insert into T (ID, P) values (:ID, :P)"));
        for (;;) {
            ++id;
            t.StartTransaction();
            q.ParamByName(QStringLiteral("ID")).SetAsInteger(id);
            q.ParamByName(QStringLiteral("P")).SetAsString(QStringLiteral("row %1").arg(id));
            q.ExecSQL();
            t.Commit();
            const QByteArray line = QByteArray::number(id) + '\n';
            if (::write(1, line.constData(), size_t(line.size())) < 0)
                return 1;
        }
    } catch (const EDatabaseError &e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 2;
    }
}

// The second process: tries to attach and says what happened.
int runOpener(const char *path)
{
    try {
        TDbConnection *c = connectTo(path);
        std::printf("attached\n");
        std::fflush(stdout); // the child ends with _Exit, which flushes nothing
        c->Close();
        return 0;
    } catch (const EDatabaseError &e) {
        std::printf("refused: %s\n", e.what());
        std::fflush(stdout);
        return 3;
    }
}

// Started again by the tests as a child, the program is the writer or the opener
// before anything else of the test program runs.
const bool g_child = []() {
    if (const char *path = std::getenv(WriterVariable))
        std::_Exit(runWriter(path));
    if (const char *path = std::getenv(OpenerVariable))
        std::_Exit(runOpener(path));
    return false;
}();

QProcess *startChild(const char *variable, const QString &path,
                     QProcessEnvironment env = QProcessEnvironment::systemEnvironment())
{
    auto *p = new QProcess;
    env.insert(QString::fromLatin1(variable), path);
    p->setProcessEnvironment(env);
    p->start(QCoreApplication::applicationFilePath(), {});
    return p;
}

QSet<int> storedIds(const QString &path)
{
    TDbConnection c;
    c.Params = {QStringLiteral("Database=") + path, QStringLiteral("User_Name=SYSDBA")};
    c.Open();
    TDbTransaction t(&c);
    TDbQuery q;
    q.SetTransaction(&t);
    q.SetSQL(QStringLiteral("select ID from T"));
    QSet<int> ids;
    for (q.Open(); !q.Eof(); q.Next())
        ids.insert(q.FieldByName(QStringLiteral("ID")).AsInteger());
    t.Commit();
    return ids;
}

class EmbeddedKills : public ::testing::TestWithParam<int>
{
};

} // namespace

// 250 kills in five batches of 50, each batch a test of its own. Most kills come
// while rows are being written (a while after the writer's first report, however
// slow the machine), one in five at any moment from the writer's start.
TEST_P(EmbeddedKills, EveryReportedRowSurvivesTheKill)
{
    vyktest::TempDatabase db(vyktest::TempDatabase::Empty);
    db.exec(QStringLiteral("create table T (ID integer not null primary key, P varchar(100))"));
    const QString path = db.path();
    db.connection().Close(); // the embedded engine gives the file to one process at a time
    QSet<int> acknowledged;
    for (int round = 0; round < 50; ++round) {
        // The writer will be killed: its engine gets lock files no other process uses.
        const vyktest::PrivateEngineLocks locks;
        std::unique_ptr<QProcess> writer(startChild(WriterVariable, path, locks.environment()));
        ASSERT_TRUE(writer->waitForStarted(60000));
        const bool whileWriting = round % 5 != 0;
        if (whileWriting) {
            // Its first commit reported, then somewhere in the next few hundred commits.
            while (!writer->canReadLine())
                ASSERT_TRUE(writer->waitForReadyRead(120000))
                    << "no commit reported: " << writer->readAllStandardError().toStdString();
        }
        const int at = whileWriting ? QRandomGenerator::global()->bounded(300)
                                    : 50 + QRandomGenerator::global()->bounded(450);
        if (at > 0)
            ASSERT_FALSE(writer->waitForFinished(at)) << writer->readAllStandardError().toStdString();
        const qint64 pid = writer->processId();
        ::kill(pid_t(pid), SIGKILL);
        // The file is opened again only once the killed writer is gone.
        ASSERT_TRUE(writer->waitForFinished(120000)) << "writer " << pid << " still there after SIGKILL";
        for (const QByteArray &l : writer->readAllStandardOutput().split('\n'))
            if (!l.isEmpty())
                acknowledged.insert(l.toInt());
        const QSet<int> stored = storedIds(path); // opens after every kill
        for (int id : acknowledged)
            ASSERT_TRUE(stored.contains(id)) << "row " << id << " reported committed, lost after kill " << round;
    }
    EXPECT_FALSE(acknowledged.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(FiveBatches, EmbeddedKills, ::testing::Range(1, 6),
                         [](const ::testing::TestParamInfo<int> &info) { return "Batch" + std::to_string(info.param); });

TEST(EmbeddedTwoProcesses, TheSecondIsRefusedAndTheFirstGoesOn)
{
    vyktest::TempDatabase db(vyktest::TempDatabase::Empty);
    db.exec(QStringLiteral("create table T (ID integer not null primary key, P varchar(100))"));
    std::unique_ptr<QProcess> opener(startChild(OpenerVariable, db.path()));
    ASSERT_TRUE(opener->waitForFinished(60000));
    const QString out = QString::fromLocal8Bit(opener->readAllStandardOutput());
    EXPECT_EQ(opener->exitCode(), 3) << out.toStdString();
    EXPECT_TRUE(out.startsWith(QStringLiteral("refused: "))) << out.toStdString();
    EXPECT_GT(out.trimmed().size(), QStringLiteral("refused: ").size()) << "a refusal without its reason";
    // The first process is untouched.
    db.exec(QStringLiteral("insert into T (ID, P) values (1, 'still here')"));
    EXPECT_EQ(db.scalar(QStringLiteral("select P from T where ID = 1")), QStringLiteral("still here"));
    // Once it lets go, the second one attaches.
    const QString path = db.path();
    db.connection().Close();
    opener.reset(startChild(OpenerVariable, path));
    ASSERT_TRUE(opener->waitForFinished(60000));
    EXPECT_EQ(opener->exitCode(), 0) << QString::fromLocal8Bit(opener->readAllStandardOutput()).toStdString();
}
