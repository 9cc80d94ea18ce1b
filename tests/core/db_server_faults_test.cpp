// The database layer against a private Firebird server that is killed, stopped
// (SIGSTOP: the process hangs with its connections open) and started again, under
// the event log's writes and its open list.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSet>
#include <QThread>

#include <iostream>

#include "core/ModuleDataBase.h"
#include "core/ModuleDispacher.h"
#include "core/frmConst.h"
#include "core/frmRes.h"
#include "core/modLogs.h"
#include "core/modUser.h"
#include "core/support/FirebirdServer.h"
#include "support/StationTemplate.h"

using vyktest::FirebirdServer;

namespace {

QStringList g_messages;
QtMessageHandler g_previous = nullptr;

void keepMessage(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (context.category && QByteArray(context.category) == "vyk.eventlog")
        g_messages.append(text);
    if (g_previous)
        g_previous(type, context, text);
}

class ServerFaults : public ::testing::Test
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
    void SetUp() override
    {
        if (!server.installed())
            GTEST_SKIP() << server.error().toStdString();
        ASSERT_TRUE(server.running()) << server.error().toStdString();
        TDbConnection admin;
        admin.Params = params();
        vyktest::OpenStationCopy(admin, server.databasePath(QStringLiteral("faults.fdb")));
        admin.Close();
        module = std::make_unique<TModuleDataBase>();
        TDbConnection *c = module->ConnectionVykDB;
        c->Params = params() << QStringLiteral("ConnectTimeout=2");
        c->ReconnectIntervalMs = 200;
        c->CallTimeoutMs = 2000;
        c->CancelGraceMs = 500;
        c->Open();
        logs = std::make_unique<TModuleLogs>();
        g_messages.clear();
        g_previous = qInstallMessageHandler(keepMessage);
    }
    void TearDown() override
    {
        qInstallMessageHandler(g_previous);
        server.resume();
        logs.reset();
        module.reset();
    }
    QStringList params() const
    {
        return {QStringLiteral("Database=") + server.databasePath(QStringLiteral("faults.fdb")),
                QStringLiteral("Server=") + server.server(), QStringLiteral("User_Name=SYSDBA"),
                QStringLiteral("Password=") + server.adminPassword(), QStringLiteral("Protocol=TCPIP")};
    }
    // The ids of LOGS rows, read over a connection of its own.
    QSet<int> storedIds()
    {
        TDbConnection c;
        c.Params = params();
        c.Open();
        TDbTransaction t(&c);
        TDbQuery q;
        q.SetTransaction(&t);
        q.SetSQL(QStringLiteral("select ID from LOGS"));
        q.Open();
        QSet<int> ids;
        for (; !q.Eof(); q.Next())
            ids.insert(q.FieldByName(QStringLiteral("ID")).AsInteger());
        t.Commit();
        return ids;
    }
    // Writes events until one is written (the back-off passes), at most a few seconds.
    int addUntilWritten(QList<int> &acknowledged)
    {
        for (int i = 0; i < 100; ++i) {
            const int id = logs->AddLog(0, 2, 1, QStringLiteral("after"), QString::number(i), false);
            if (id > 0) {
                acknowledged.append(id);
                return id;
            }
            QThread::msleep(50);
        }
        return 0;
    }

    static inline TFormConst *formConst = nullptr;
    static inline TFormRes *formRes = nullptr;
    FirebirdServer server;
    std::unique_ptr<TModuleDataBase> module;
    std::unique_ptr<TModuleLogs> logs;
};

} // namespace

TEST_F(ServerFaults, EventsResumeAfterTheServerIsKilledWhileTheListIsOpen)
{
    QList<int> acknowledged;
    for (int i = 0; i < 20; ++i) {
        const int id = logs->AddLog(0, 2, 1, QStringLiteral("before"), QString::number(i), false);
        ASSERT_GT(id, 0);
        acknowledged.append(id);
    }
    logs->OpenLogList(QString(), -1, 0, 0);
    ASSERT_TRUE(logs->qLogWgtList->Active());
    ASSERT_TRUE(logs->transLogWgtList->Active()); // stays active while the list is open
    // Uncommitted work of a caller's transaction at the moment of the kill.
    TDbTransaction pending(module->ConnectionVykDB);
    pending.StartTransaction();
    ASSERT_GT(logs->AddLog(0, 2, 1, QStringLiteral("pending"), QString(), false, &pending), 0);

    server.kill();
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(logs->AddLog(0, 2, 1, QStringLiteral("lost"), QString::number(i), false), 0);
    // The reason once for the whole outage, not once per event.
    ASSERT_EQ(g_messages.size(), 1) << g_messages.join(QLatin1Char('\n')).toStdString();
    EXPECT_FALSE(logs->LastError.isEmpty());

    ASSERT_TRUE(server.start()) << server.error().toStdString();
    ASSERT_GT(addUntilWritten(acknowledged), 0) << logs->LastError.toStdString();
    EXPECT_EQ(g_messages.size(), 2); // "written again"
    for (int i = 0; i < 10; ++i) {
        const int id = logs->AddLog(0, 2, 1, QStringLiteral("after"), QString::number(i), false);
        ASSERT_GT(id, 0);
        acknowledged.append(id);
    }
    // The dead transaction tells its owner that its work is gone.
    EXPECT_TRUE(pending.Active());
    try {
        pending.Commit();
        FAIL() << "a commit of lost work succeeded";
    } catch (const EDatabaseError &e) {
        EXPECT_TRUE(e.IsConnectionLost()) << e.Message.toStdString();
    }
    EXPECT_FALSE(pending.Active());
    pending.StartTransaction(); // usable again
    pending.Commit();

    // The list reopens on the new attachment and shows the new rows.
    logs->OpenLogList(QString(), -1, 0, 0);
    ASSERT_TRUE(logs->qLogWgtList->Active());
    logs->qLogWgtList->FetchAll();
    EXPECT_EQ(logs->qLogWgtList->RecordCount(), acknowledged.size());

    const QSet<int> stored = storedIds();
    for (int id : acknowledged)
        EXPECT_TRUE(stored.contains(id)) << "acknowledged event " << id << " lost";
    logs->CloseLogList();
}

TEST_F(ServerFaults, ACursorCutOffWithItsServerSaysSoOnTheNextFetch)
{
    for (int i = 0; i < 300; ++i)
        ASSERT_GT(logs->AddLog(0, 2, 1, QStringLiteral("row"), QString::number(i), false), 0);
    TDbTransaction t(module->ConnectionVykDB);
    TDbQuery q;
    q.SetTransaction(&t);
    q.SetSQL(QStringLiteral("select ID from LOGS"));
    q.Open();
    ASSERT_TRUE(q.CanFetchMore());
    server.kill();
    ASSERT_TRUE(server.start()) << server.error().toStdString();
    // Another transaction finds the attachment dead, drops it and attaches again.
    QList<int> written;
    EXPECT_GT(addUntilWritten(written), 0);
    EXPECT_TRUE(q.CanFetchMore());
    try {
        q.FetchAll();
        FAIL() << "rows read from a dead cursor";
    } catch (const EDatabaseError &e) {
        EXPECT_TRUE(e.IsConnectionLost()) << e.Message.toStdString();
    }
    EXPECT_FALSE(q.CanFetchMore());
    t.Rollback();
    q.Open(); // and opens again
    q.FetchAll();
    EXPECT_GE(q.RecordCount(), 301);
    t.Commit();
}

TEST_F(ServerFaults, AHungServerEndsTheCallWithConnectionLostAndRecovers)
{
    ASSERT_GT(logs->AddLog(0, 2, 1, QStringLiteral("before"), QString(), false), 0);
    TDbTransaction t(module->ConnectionVykDB);
    t.StartTransaction();
    TDbQuery q;
    q.SetTransaction(&t);
    q.SetSQL(QStringLiteral("insert into KONFIGURACJA (KLUCZ, WARTOSC) values ('hung', 'x')"));

    server.pause();
    try {
        q.ExecSQL();
        FAIL() << "a call on a stopped server succeeded";
    } catch (const EDatabaseError &e) {
        EXPECT_TRUE(e.IsConnectionLost()) << e.Message.toStdString();
        EXPECT_TRUE(e.Message.contains(QStringLiteral("did not answer"))) << e.Message.toStdString();
    }
    EXPECT_FALSE(module->ConnectionVykDB->Connected());
    EXPECT_TRUE(module->ConnectionVykDB->ReconnectPending());
    // While it hangs, events fail (each bounded by the waits) instead of freezing.
    EXPECT_EQ(logs->AddLog(0, 2, 1, QStringLiteral("hung"), QString(), false), 0);
    EXPECT_EQ(g_messages.size(), 1);
    try {
        t.Commit();
        FAIL();
    } catch (const EDatabaseError &e) {
        EXPECT_TRUE(e.IsConnectionLost());
    }

    server.resume();
    QList<int> acknowledged;
    ASSERT_GT(addUntilWritten(acknowledged), 0) << logs->LastError.toStdString();
    EXPECT_TRUE(storedIds().contains(acknowledged.first()));
    // The insert cut off by the hang was never committed.
    TDbConnection c;
    c.Params = params();
    c.Open();
    TDbTransaction rt(&c);
    TDbQuery rq;
    rq.SetTransaction(&rt);
    rq.SetSQL(QStringLiteral("select count(*) as N from KONFIGURACJA where KLUCZ = 'hung'"));
    rq.Open();
    EXPECT_EQ(rq.FieldByName(QStringLiteral("N")).AsInteger(), 0);
    rt.Commit();
}

// A stopped server: after the first call is cut off, no call waits for the server
// again (the attempts to attach again run beside), the connection says the database
// cannot be reached, and it comes back by itself when the server answers again.
TEST_F(ServerFaults, AHungServerNeverHoldsTheCallerAndTheConnectionSaysSo)
{
    TDbConnection *c = module->ConnectionVykDB;
    c->ReattachWaitMs = 300;
    QList<bool> reachability;
    QObject::connect(c, &TDbConnection::ReachabilityChanged, [&](bool on) { reachability << on; });
    ASSERT_GT(logs->AddLog(0, 2, 1, QStringLiteral("before"), QString(), false), 0);
    ASSERT_TRUE(c->Reachable());

    server.pause();
    QElapsedTimer first;
    first.start();
    EXPECT_EQ(logs->AddLog(0, 2, 1, QStringLiteral("cut"), QString(), false), 0);
    EXPECT_LT(first.elapsed(), 6000); // the call's limit and the cancel's grace
    EXPECT_FALSE(c->Reachable());
    EXPECT_EQ(reachability, QList<bool>{false});

    // Eight seconds of writes against the hung server: each one short, and most of
    // the time free for the window.
    QElapsedTimer span;
    span.start();
    qint64 blocked = 0;
    qint64 longest = 0;
    int calls = 0;
    while (span.elapsed() < 8000) {
        QElapsedTimer one;
        one.start();
        EXPECT_EQ(logs->AddLog(0, 2, 1, QStringLiteral("hung"), QString::number(calls), false), 0);
        const qint64 took = one.elapsed();
        blocked += took;
        longest = qMax(longest, took);
        ++calls;
        QCoreApplication::processEvents();
        QThread::msleep(50);
    }
    EXPECT_LT(longest, 1000) << "a call waited " << longest << " ms for the hung server";
    EXPECT_LT(blocked, span.elapsed() / 4) << blocked << " of " << span.elapsed() << " ms blocked";
    EXPECT_GT(calls, 50);
    EXPECT_FALSE(c->Reachable());

    // The server answers again: the connection comes back without anybody closing it.
    server.resume();
    QList<int> written;
    for (int i = 0; i < 200 && written.isEmpty(); ++i) {
        QCoreApplication::processEvents();
        const int id = logs->AddLog(0, 2, 1, QStringLiteral("after"), QString::number(i), false);
        if (id > 0)
            written << id;
        else
            QThread::msleep(100);
    }
    ASSERT_FALSE(written.isEmpty()) << logs->LastError.toStdString();
    EXPECT_TRUE(c->Reachable());
    EXPECT_EQ(reachability, (QList<bool>{false, true}));
    EXPECT_TRUE(storedIds().contains(written.first()));
}

// A server that was away for a minute (killed and started again on its port, or
// stopped and let go on) is reached again within 2 s of its return by a station that
// keeps writing, with the station's own waits between the attempts to attach again.
// (VYK_OUTAGE_MS sets another time away.)
TEST_F(ServerFaults, AServerBackAfterAMinuteAwayIsReachedWithinTwoSeconds)
{
    TDbConnection *c = module->ConnectionVykDB;
    const TDbConnection station;
    c->ReattachWaitMs = station.ReattachWaitMs;
    c->ReconnectIntervalMs = station.ReconnectIntervalMs;
    c->ReconnectMaxIntervalMs = station.ReconnectMaxIntervalMs;
    // The station's connect timeout, read at the next attach.
    c->Close();
    c->Params = params();
    c->Open();
    const int awayMs = qEnvironmentVariableIsSet("VYK_OUTAGE_MS") ? qEnvironmentVariableIntValue("VYK_OUTAGE_MS")
                                                                    : 60000;
    for (bool killed : {true, false}) {
        SCOPED_TRACE(killed ? "killed" : "stopped");
        ASSERT_GT(logs->AddLog(0, 2, 1, QStringLiteral("before"), QString(), false), 0) << logs->LastError.toStdString();
        if (killed)
            server.kill();
        else
            server.pause();
        // The station goes on writing its events a few times a second.
        QElapsedTimer away;
        away.start();
        int failed = 0;
        while (away.elapsed() < awayMs) {
            failed += logs->AddLog(0, 2, 1, QStringLiteral("away"), QString(), false) > 0 ? 0 : 1;
            QCoreApplication::processEvents();
            QThread::msleep(200);
        }
        EXPECT_GT(failed, 0);
        if (killed)
            ASSERT_TRUE(server.start()) << server.error().toStdString();
        else
            server.resume();
        QElapsedTimer back;
        back.start();
        int id = 0;
        while (id <= 0 && back.elapsed() < 90000) {
            QCoreApplication::processEvents();
            id = logs->AddLog(0, 2, 1, QStringLiteral("back"), QString(), false);
            if (id <= 0)
                QThread::msleep(200);
        }
        const qint64 took = back.elapsed();
        std::cout << (killed ? "killed" : "stopped") << " for " << awayMs << " ms: reached " << took
                  << " ms after its return" << std::endl;
        ASSERT_GT(id, 0) << logs->LastError.toStdString();
        EXPECT_LE(took, 2000) << "the first write after the server's return came " << took << " ms late";
        EXPECT_TRUE(c->Reachable());
    }
}

TEST_F(ServerFaults, ALongCallOnALiveServerIsCancelledAndTheConnectionStays)
{
    TDbTransaction t(module->ConnectionVykDB);
    TDbQuery q;
    q.SetTransaction(&t);
    // Far longer than the wait on any machine.
    q.SetSQL(QStringLiteral("select count(*) as N from rdb$fields a, rdb$fields b, rdb$fields c, rdb$fields d"));
    try {
        q.Open();
        FAIL() << "the call was not cancelled";
    } catch (const EDatabaseError &e) {
        EXPECT_FALSE(e.IsConnectionLost()) << e.Message.toStdString();
        EXPECT_TRUE(e.Message.contains(QStringLiteral("cancelled"))) << e.Message.toStdString();
    }
    EXPECT_TRUE(module->ConnectionVykDB->Connected());
    t.Rollback();
    EXPECT_GT(logs->AddLog(0, 2, 1, QStringLiteral("after"), QString(), false), 0);
}
