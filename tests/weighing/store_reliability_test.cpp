// A stored weighing survives what a weighbridge office throws at it: the program
// killed in the middle of a second weighing, the database server stopped during a
// store, and two stations completing the same vehicle at once.
#include <gtest/gtest.h>

#include <QProcess>
#include <QRandomGenerator>
#include <QThread>
#include <QTest>
#include <QTimer>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <barrier>
#include <chrono>
#include <list>
#include <mutex>
#include <optional>
#include <signal.h>
#include <thread>

#include "core/support/FirebirdServer.h"
#include "core/support/TempDatabase.h"
#include "support/StationTemplate.h"
#include "core/vykResources.h"
#include "support/PrivateEngineLocks.h"
#include "weighing/record/modDoubleWeight.h"
#include "weighing/support/WeighingFixture.h"

namespace {

TWeighingRequest requestFor(double mass)
{
    TWeighingRequest r;
    r.CompanyId = 1;
    r.ScaleNumber = 1;
    r.ScaleDbId = 1;
    r.ScaleKindLetter = QStringLiteral("S");
    r.StationName = QStringLiteral("STACJA");
    r.CarNumber = QStringLiteral("KR 9000");
    r.Mass = mass;
    r.UserId = 1;
    r.Manual = true;
    return r;
}

// A first weighing of three parts split by mass (4000, 3000 and the rest), with
// tractor and trailer lines.
int storeFirst(TModuleDoubleWeight &dw)
{
    TWeighingItem w(nullptr);
    w.Reset(true);
    w.Parts[0]->CustomerInUse = true;
    w.Parts[0]->CustomerId = 3;
    w.Parts[0]->SplitValue = 4000;
    w.AddPartFromLast(false);
    w.Parts[1]->SplitValue = 3000;
    w.AddPartFromLast(false);
    w.SplitKind = 1;
    w.Details.AddDetail(1, 1, 8000, 0);
    w.Details.AddDetail(1, 2, 7000, 0);
    const TWeighingStoreResult r = dw.DoFirstWeighing(w, requestFor(15000));
    return r.Stored ? r.Id : 0;
}

TWeighingStoreResult storeSecond(TModuleDoubleWeight &dw, int id, double exit)
{
    TWeighingItem w(nullptr);
    if (dw.LoadWeighing(id, 1, w) != 1)
        return {};
    w.Details.AddDetail(2, 1, 18000, 0);
    w.Details.AddDetail(2, 2, 15000, 0);
    return dw.DoSecondWeighing(w, requestFor(exit));
}

QStringList paramsOf(const QString &path)
{
    return {QStringLiteral("Database=") + path, QStringLiteral("User_Name=SYSDBA"), QStringLiteral("Password=x"),
            QStringLiteral("Protocol=Local"), QStringLiteral("CharacterSet=UTF8")};
}

// A loopback relay between the station and its server that can lose the server's
// answers on the connections open at that moment: the request that follows (a
// commit) still reaches the server and is done there, the station hears nothing
// back, and what the station sends later on that connection (its cancel) is
// dropped, so the outcome does not hang on how fast a loaded machine runs. New
// connections are relayed, or closed at once while the server is "away".
class AnswerLosingRelay
{
public:
    explicit AnswerLosingRelay(quint16 serverPort) : m_serverPort(serverPort)
    {
        m_listener = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof a;
        if (m_listener < 0 || ::bind(m_listener, reinterpret_cast<sockaddr *>(&a), len) != 0 ||
            ::listen(m_listener, 16) != 0 || ::getsockname(m_listener, reinterpret_cast<sockaddr *>(&a), &len) != 0)
            return;
        m_port = ntohs(a.sin_port);
        m_acceptor = std::thread([this] { acceptLoop(); });
    }
    ~AnswerLosingRelay()
    {
        m_stop = true;
        if (m_acceptor.joinable())
            m_acceptor.join();
        std::lock_guard lock(m_mutex);
        for (Link &l : m_links)
            if (l.Pump.joinable())
                l.Pump.join();
        ::close(m_listener);
    }
    quint16 port() const { return m_port; }
    QString server() const { return QStringLiteral("127.0.0.1/%1").arg(m_port); }
    // The connections open now forward one more request and answer nothing more.
    void loseAnswers()
    {
        std::lock_guard lock(m_mutex);
        for (Link &l : m_links)
            l.Losing = true;
    }
    void setAway(bool away) { m_away = away; }

private:
    struct Link
    {
        int Client = -1;
        int Server = -1;
        std::atomic<bool> Losing{false};
        std::thread Pump;
    };

    void acceptLoop()
    {
        while (!m_stop) {
            pollfd p{m_listener, POLLIN, 0};
            if (::poll(&p, 1, 50) <= 0)
                continue;
            const int client = ::accept(m_listener, nullptr, nullptr);
            if (client < 0)
                continue;
            if (m_away) {
                ::close(client);
                continue;
            }
            const int server = ::socket(AF_INET, SOCK_STREAM, 0);
            sockaddr_in a{};
            a.sin_family = AF_INET;
            a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            a.sin_port = htons(m_serverPort);
            if (server < 0 || ::connect(server, reinterpret_cast<sockaddr *>(&a), sizeof a) != 0) {
                ::close(client);
                if (server >= 0)
                    ::close(server);
                continue;
            }
            std::lock_guard lock(m_mutex);
            Link &l = m_links.emplace_back();
            l.Client = client;
            l.Server = server;
            l.Pump = std::thread([this, &l] { pump(l); });
        }
    }

    void pump(Link &l)
    {
        using Clock = std::chrono::steady_clock;
        std::optional<Clock::time_point> lastRequestUntil; // once losing: the request's bytes until then
        bool clientGone = false;
        char buf[65536];
        while (!m_stop) {
            pollfd p[2] = {{l.Client, short(clientGone ? 0 : POLLIN), 0}, {l.Server, POLLIN, 0}};
            if (::poll(p, 2, 50) <= 0)
                continue;
            if (!clientGone && (p[0].revents & (POLLIN | POLLHUP | POLLERR))) {
                const ssize_t n = ::read(l.Client, buf, sizeof buf);
                if (n <= 0) {
                    // The station dropped the connection: the server's side stays, so the
                    // request it holds is done as though nothing happened to the station.
                    clientGone = true;
                    if (!l.Losing)
                        break;
                } else if (!l.Losing) {
                    sendAll(l.Server, buf, n);
                } else {
                    // The request that follows the switch (sent in one go or a few pieces
                    // close together) reaches the server; what comes later does not.
                    if (!lastRequestUntil)
                        lastRequestUntil = Clock::now() + std::chrono::milliseconds(300);
                    if (Clock::now() <= *lastRequestUntil)
                        sendAll(l.Server, buf, n);
                }
            }
            if (p[1].revents & (POLLIN | POLLHUP | POLLERR)) {
                const ssize_t n = ::read(l.Server, buf, sizeof buf);
                if (n <= 0)
                    break;
                if (!l.Losing && !clientGone)
                    sendAll(l.Client, buf, n);
            }
        }
        ::close(l.Client);
        ::close(l.Server);
    }

    static void sendAll(int fd, const char *data, ssize_t n)
    {
        while (n > 0) {
            const ssize_t w = ::send(fd, data, size_t(n), MSG_NOSIGNAL);
            if (w <= 0)
                return;
            data += w;
            n -= w;
        }
    }

    quint16 m_serverPort = 0;
    quint16 m_port = 0;
    int m_listener = -1;
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_away{false};
    std::mutex m_mutex;
    std::list<Link> m_links;
    std::thread m_acceptor;
};

} // namespace

using StoreReliabilityTest = WeighingTest;

// A station database on a private server, with short limits for a server that does
// not answer, and a first weighing of three parts in it (FirstId).
class StoreOnServer : public WeighingTest
{
protected:
    void SetUp() override
    {
        WeighingTest::SetUp();
        if (!server.installed())
            GTEST_SKIP() << "no Firebird server binaries";
        ASSERT_TRUE(server.running()) << server.error().toStdString();
        const QString path = server.databasePath(QStringLiteral("station.fdb"));
        c.Params = {QStringLiteral("Database=") + path, QStringLiteral("Server=") + server.server(),
                    QStringLiteral("User_Name=SYSDBA"), QStringLiteral("Password=") + server.adminPassword(),
                    QStringLiteral("Protocol=TCPIP"), QStringLiteral("CharacterSet=UTF8"),
                    QStringLiteral("ConnectTimeout=2")};
        c.CallTimeoutMs = 2000;
        c.CancelGraceMs = 500;
        vyktest::OpenStationCopy(c, path);
        c.ReconnectIntervalMs = 0;
        dw = std::make_unique<TModuleDoubleWeight>(nullptr, nullptr, &c);
        FirstId = storeFirst(*dw);
        ASSERT_GT(FirstId, 0);
    }
    void TearDown() override
    {
        dw.reset();
        c.Close();
        WeighingTest::TearDown();
    }
    vyktest::FirebirdServer server;
    TDbConnection c;
    std::unique_ptr<TModuleDoubleWeight> dw;
    int FirstId = 0;
};

// The child of the kill test: completes the listed first weighings one after another
// until it is killed.
TEST_F(StoreReliabilityTest, DISABLED_ChildCompletesWeighings)
{
    const QString path = qEnvironmentVariable("VYK_WGT_CHILD_DB");
    ASSERT_FALSE(path.isEmpty());
    TDbConnection c;
    c.Params = paramsOf(path);
    c.Open();
    TModuleDoubleWeight dw(nullptr, nullptr, &c);
    for (const QString &id : qEnvironmentVariable("VYK_WGT_CHILD_IDS").split(QLatin1Char(','))) {
        const TWeighingStoreResult r = storeSecond(dw, id.toInt(), 33000);
        printf("stored %d %d\n", id.toInt(), int(r.Stored));
        fflush(stdout);
    }
}

TEST_F(StoreReliabilityTest, KilledDuringSecondWeighingLeavesWholeWeighings)
{
    vyktest::TempDatabase db;
    QRandomGenerator rnd(20261219);
    int closed = 0, open = 0;
    for (int round = 0; round < 12; ++round) {
        QStringList ids;
        {
            TModuleDoubleWeight dw(nullptr, nullptr, &db.connection());
            for (int i = 0; i < 8; ++i)
                ids << QString::number(storeFirst(dw));
        }
        ASSERT_FALSE(ids.contains(QStringLiteral("0")));
        db.connection().Close(); // the child works on the file alone

        // The child will be killed: its engine gets lock files no other process uses.
        const vyktest::PrivateEngineLocks locks;
        QProcess child;
        QProcessEnvironment env = locks.environment();
        env.insert(QStringLiteral("VYK_WGT_CHILD_DB"), db.path());
        env.insert(QStringLiteral("VYK_WGT_CHILD_IDS"), ids.join(QLatin1Char(',')));
        child.setProcessEnvironment(env);
        child.start(QStringLiteral("/proc/self/exe"),
                    {QStringLiteral("--gtest_also_run_disabled_tests"),
                     QStringLiteral("--gtest_filter=StoreReliabilityTest.DISABLED_ChildCompletesWeighings")});
        ASSERT_TRUE(child.waitForStarted());
        // Wait for a random number of completed weighings, then a random moment more.
        const int after = int(rnd.bounded(ids.size()));
        int seen = 0;
        while (seen < after && child.state() == QProcess::Running) {
            child.waitForReadyRead(50);
            seen += int(child.readAll().count("stored "));
        }
        QThread::usleep(rnd.bounded(20000));
        ::kill(pid_t(child.processId()), SIGKILL);
        child.waitForFinished();

        db.connection().Open();
        for (const QString &id : ids) {
            const int split = db.scalar(QStringLiteral("select ID_PODZIAL_WAZENIA from WAZENIA where ID = %1").arg(id))
                                  .toInt();
            const QString where = QStringLiteral("ID_PODZIAL_WAZENIA = %1").arg(split);
            const int parts = db.scalar(QStringLiteral("select count(*) from WAZENIA where %1").arg(where)).toInt();
            const int kind1 = db.scalar(QStringLiteral("select count(*) from WAZENIA where %1 and RODZ_WAZENIA = 1 "
                                                       "and CIEZAR_WYJAZD is null and NETTO is null").arg(where)).toInt();
            const int kind2 = db.scalar(QStringLiteral("select count(*) from WAZENIA where %1 and RODZ_WAZENIA = 2 "
                                                       "and CIEZAR_WYJAZD = 33000").arg(where)).toInt();
            const int details = db.scalar(QStringLiteral("select count(*) from WAZENIA_SZCZEGOLY where ID_WAZENIA = %1")
                                              .arg(id)).toInt();
            ASSERT_EQ(parts, 3) << id.toStdString();
            if (kind2 == 3) {
                ++closed;
                EXPECT_EQ(db.scalar(QStringLiteral("select sum(NETTO) from WAZENIA where %1").arg(where)).toDouble(),
                          18000) << id.toStdString();
                EXPECT_EQ(db.scalar(QStringLiteral("select RODZ_WAZENIA from PODZIAL_WAZENIA where ID = %1").arg(split)),
                          QStringLiteral("2"));
                EXPECT_EQ(details, 4);
            } else {
                ++open;
                EXPECT_EQ(kind1, 3) << "weighing " << id.toStdString() << " half stored";
                EXPECT_EQ(db.scalar(QStringLiteral("select RODZ_WAZENIA from PODZIAL_WAZENIA where ID = %1").arg(split)),
                          QStringLiteral("1"));
                EXPECT_EQ(details, 2);
            }
        }
    }
    EXPECT_GT(closed, 0);
    EXPECT_GT(open, 0);
}

// The server goes away between reading the first weighing and storing the second:
// the store fails with a clear reason, keeps the record, and the retry after the
// server is back stores it once.
TEST_F(StoreOnServer, ServerStoppedDuringTheStore)
{
    const int id = FirstId;
    TWeighingItem w(nullptr);
    ASSERT_EQ(dw->LoadWeighing(id, 1, w), 1);

    server.stop();
    const TWeighingStoreResult failed = dw->DoSecondWeighing(w, requestFor(33000));
    EXPECT_FALSE(failed.Stored);
    EXPECT_FALSE(failed.Reason.isEmpty());
    EXPECT_FALSE(failed.DatabaseError.isEmpty());
    EXPECT_EQ(w.ExitMass, 0);
    EXPECT_EQ(w.Parts.size(), 3u);

    ASSERT_TRUE(server.start());
    const TWeighingStoreResult stored = dw->DoSecondWeighing(w, requestFor(33000));
    ASSERT_TRUE(stored.Stored) << stored.Reason.toStdString();
    EXPECT_EQ(stored.Id, id);
    TDbTransaction t(&c);
    TDbQuery q;
    q.SetTransaction(&t);
    q.SetSQL(QStringLiteral("select count(*), sum(NETTO) from WAZENIA where RODZ_WAZENIA = 2"));
    q.Open();
    EXPECT_EQ(q.Fields(0).AsInteger(), 3);
    EXPECT_EQ(q.Fields(1).AsFloat(), 18000);
    q.Close();
    t.Commit();
}

// The commit of a second weighing reaches the server, but its answer is lost (the
// server stops answering just as the commit is sent, and takes it up when it runs
// again). Back soon: the store is found to have gone through, and says so. Away for
// longer: the store is said to be not known yet, never failed, and storing it again
// later stores it once.
TEST_F(StoreOnServer, ASecondWeighingWhoseAnswerWasLostIsCheckedBeforeItIsCalledFailed)
{
    // The station talks to its server through a relay that loses the commit's answer
    // (the commit itself is done): back soon, the check finds the weighing stored;
    // away for long, the result is not known yet, and storing it again later finds
    // it stored once.
    AnswerLosingRelay relay(server.port());
    ASSERT_GT(relay.port(), 0);
    c.Close();
    for (QString &p : c.Params)
        if (p.startsWith(QLatin1String("Server=")))
            p = QStringLiteral("Server=") + relay.server();
    c.Open();
    for (bool backSoon : {true, false}) {
        SCOPED_TRACE(backSoon ? "back soon" : "away for long");
        const int id = backSoon ? FirstId : storeFirst(*dw);
        ASSERT_GT(id, 0);
        TWeighingItem w(nullptr);
        ASSERT_EQ(dw->LoadWeighing(id, 1, w), 1);
        dw->CompleteInTransaction = [&](TDbTransaction *, int) {
            relay.loseAnswers(); // the commit that follows gets no answer
            relay.setAway(!backSoon);
        };
        const TWeighingStoreResult r = dw->DoSecondWeighing(w, requestFor(33000));
        dw->CompleteInTransaction = nullptr;
        if (backSoon) {
            EXPECT_TRUE(r.Stored) << r.Reason.toStdString();
            EXPECT_FALSE(r.Unknown);
            EXPECT_EQ(r.Id, id);
        } else {
            EXPECT_FALSE(r.Stored);
            EXPECT_TRUE(r.Unknown);
            EXPECT_FALSE(r.Refused);
            EXPECT_EQ(r.Reason, strtxtWgtStoreUnknown);
            EXPECT_FALSE(r.Reason.contains(QStringLiteral("Nie udało się")));
            relay.setAway(false);
            TWeighingStoreResult again;
            for (int i = 0; i < 50 && !again.Stored; ++i) {
                again = dw->DoSecondWeighing(w, requestFor(33000));
                if (!again.Stored)
                    QThread::msleep(200);
            }
            ASSERT_TRUE(again.Stored) << again.Reason.toStdString();
            EXPECT_EQ(again.Id, id);
        }
        TDbTransaction t(&c);
        TDbQuery q;
        q.SetTransaction(&t);
        q.SetSQL(QStringLiteral("select count(*), sum(NETTO) from WAZENIA where RODZ_WAZENIA = 2"));
        q.Open();
        // Each weighing's three parts closed once: 33000 out, 15000 in.
        const int weighings = backSoon ? 1 : 2;
        EXPECT_EQ(q.Fields(0).AsInteger(), 3 * weighings);
        EXPECT_EQ(q.Fields(1).AsFloat(), 18000 * weighings);
        q.Close();
        t.Commit();
    }
}

// A commit whose answer was lost is checked a few times, with pauses between; a store
// started for a window waits out those pauses in the window's own event loop (its
// timers tick), so a database that is away never freezes the window for the whole of
// them. The result is still told as not known yet, and storing it again later stores
// it once.
TEST_F(StoreOnServer, TheEventLoopRunsWhileALostAnswerIsCheckedAgain)
{
    const int id = FirstId;
    TWeighingItem w(nullptr);
    ASSERT_EQ(dw->LoadWeighing(id, 1, w), 1);
    bool inStore = false;
    int ticks = 0;
    QTimer timer;
    timer.setInterval(20);
    QObject::connect(&timer, &QTimer::timeout, [&] { ticks += inStore ? 1 : 0; });
    timer.start();
    dw->CompleteInTransaction = [&](TDbTransaction *, int) { server.pause(); };
    inStore = true;
    TWeighingStoreResult r;
    bool told = false;
    dw->StartSecondWeighing(w, requestFor(33000), [&](const TWeighingStoreResult &done) {
        r = done;
        told = true;
        inStore = false;
    });
    EXPECT_TRUE(QTest::qWaitFor([&] { return told; }, 60000));
    dw->CompleteInTransaction = nullptr;
    server.resume();
    EXPECT_FALSE(r.Stored);
    EXPECT_TRUE(r.Unknown);
    EXPECT_EQ(r.Reason, strtxtWgtStoreUnknown);
    // Three pauses of 750 ms between the four checks: the timer ticked through them.
    EXPECT_GE(ticks, 30);
    TWeighingStoreResult again;
    for (int i = 0; i < 50 && !again.Stored; ++i) {
        again = dw->DoSecondWeighing(w, requestFor(33000));
        if (!again.Stored)
            QThread::msleep(200);
    }
    ASSERT_TRUE(again.Stored) << again.Reason.toStdString();
    EXPECT_EQ(again.Id, id);
    TDbTransaction t(&c);
    TDbQuery q;
    q.SetTransaction(&t);
    q.SetSQL(QStringLiteral("select count(*), sum(NETTO) from WAZENIA where RODZ_WAZENIA = 2"));
    q.Open();
    EXPECT_EQ(q.Fields(0).AsInteger(), 3);
    EXPECT_EQ(q.Fields(1).AsFloat(), 18000);
    q.Close();
    t.Commit();
}

// While the server is away a read says that the database cannot be reached, not that
// there is no such weighing; the weighing window tells the operator so. Back, it reads.
TEST_F(StoreOnServer, ReadsDuringAnOutageSayTheDatabaseIsUnreachable)
{
    const int id = FirstId;

    for (bool killed : {true, false}) {
        SCOPED_TRACE(killed ? "killed" : "stopped");
        if (killed)
            server.kill();
        else
            server.pause();
        TWeighingItem w(nullptr);
        EXPECT_EQ(dw->LoadWeighing(id, 1, w), -1);
        EXPECT_EQ(dw->LastReadError, strtxtDatabaseUnreachable);
        EXPECT_EQ(w.GetFirstActivePartId(), 0);
        // No such weighing is another answer.
        if (killed)
            ASSERT_TRUE(server.start()) << server.error().toStdString();
        else
            server.resume();
        int read = -1;
        for (int i = 0; i < 100 && read < 0; ++i) {
            read = dw->LoadWeighing(id, 1, w);
            if (read < 0)
                QThread::msleep(100);
        }
        EXPECT_EQ(read, 1) << dw->LastReadError.toStdString();
        EXPECT_TRUE(dw->LastReadError.isEmpty());
        EXPECT_EQ(dw->LoadWeighing(999999, 1, w), 0);
    }
}

// Two stations (two attachments, two threads) complete one first weighing at the same
// moment: exactly one stores it, the other is told it was completed elsewhere.
TEST_F(StoreReliabilityTest, TwoStationsCloseOneWeighing)
{
    vyktest::TempDatabase db;
    for (int round = 0; round < 8; ++round) {
        int id = 0;
        {
            TModuleDoubleWeight dw(nullptr, nullptr, &db.connection());
            id = storeFirst(dw);
        }
        ASSERT_GT(id, 0);
        std::barrier start(2);
        std::atomic<int> stored{0}, refused{0};
        auto station = [&](double exit) {
            TDbConnection c;
            c.Params = paramsOf(db.path());
            c.Open();
            TModuleDoubleWeight dw(nullptr, nullptr, &c);
            TWeighingItem w(nullptr);
            dw.LoadWeighing(id, 1, w);
            start.arrive_and_wait();
            const TWeighingStoreResult r = dw.DoSecondWeighing(w, requestFor(exit));
            if (r.Stored)
                ++stored;
            else if (r.Refused && r.Reason == strtxtWgtFirstAlreadyClosed)
                ++refused;
            c.Close();
        };
        std::thread a(station, 33000.0), b(station, 34000.0);
        a.join();
        b.join();
        EXPECT_EQ(stored.load(), 1) << round;
        EXPECT_EQ(refused.load(), 1) << round;
        const int kind2 = db.scalar(QStringLiteral("select count(*) from WAZENIA where RODZ_WAZENIA = 2 and "
                                                   "ID_PODZIAL_WAZENIA = (select ID_PODZIAL_WAZENIA from WAZENIA "
                                                   "where ID = %1)").arg(id)).toInt();
        EXPECT_EQ(kind2, 3);
        const QString exits = db.scalar(QStringLiteral("select count(distinct CIEZAR_WYJAZD) from WAZENIA where "
                                                       "ID_PODZIAL_WAZENIA = (select ID_PODZIAL_WAZENIA from WAZENIA "
                                                       "where ID = %1)").arg(id));
        EXPECT_EQ(exits, QStringLiteral("1")); // all parts from one station
    }
}
