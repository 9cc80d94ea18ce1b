// Remote-scale registration against a real station database: clients record
// their address and learn their port, servers list the clients that refreshed
// within 20 seconds, in registration order, and a scale with clients stops being
// a client.

#include <gtest/gtest.h>

#include "core/support/TempDatabase.h"
#include "scale/RemoteConn.h"
#include "scale/Scale.h"
#include "shell/RemoteScaleRegistration.h"
#include "shell/support/OptionsFixture.h"
#include "support/TestFolders.h"

using namespace vyktest;

namespace {

// The tests share one temporary database for the whole suite, while gtest builds a new fixture,
// with its own options and registration object, for each test. A test adds server records,
// registers clients through UpdateRemoteServerAddress or a link's settings, and calls
// RegisterRemoteScaleServers. It then checks the outcome on the scale's TRemoteConn or in the
// tables. Time is simulated by rewriting the stored modification date, so no test waits for a
// client to go stale.
class Registration : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { db = new TempDatabase; }
    static void TearDownTestSuite()
    {
        delete db;
        db = nullptr;
    }
    void SetUp() override
    {
        // The database outlives each test, so rows left by an earlier one would change the counts
        // and lists checked here. Client rows refer to a server through ID_SERWER and go first.
        db->exec(QStringLiteral("delete from SERWER_WAGA_KLIENT"));
        db->exec(QStringLiteral("delete from SERWER_WAGA"));
        f.Options->CompStationName = QStringLiteral("WAGOWNIA");
        reg = std::make_unique<TRemoteScaleRegistration>(*f.Options, &db->connection());
    }
    // A server record of this station's scale index; its id.
    int AddServer(const QString &name, int scaleIndex, int port, const QString &station = QStringLiteral("WAGOWNIA"))
    {
        // The arguments are pasted into the SQL text, so a name or station containing an
        // apostrophe would break the statement.
        db->exec(QStringLiteral("execute procedure PROC_ADD_SERVER('%1', %2, '%3', %4)")
                     .arg(name).arg(scaleIndex).arg(station).arg(port));
        // The id is looked up by name, so each server a test adds needs a name of its own.
        return db->scalar(QStringLiteral("select ID from SERWER_WAGA where NAZWA = '%1'").arg(name)).toInt();
    }
    // Ages a client's registration by the given seconds.
    void Age(const QString &ip, int seconds)
    {
        // The date is set relative to the present, not to its old value: Age(ip, 19) stores now
        // minus 19 seconds, and a second call replaces the first. Rows are matched by IP alone,
        // whichever server they belong to.
        db->exec(QStringLiteral("update SERWER_WAGA_KLIENT set DATA_MODYFIKACJI = dateadd(%1 second to current_timestamp) "
                                "where IP = '%2'")
                     .arg(-seconds).arg(ip));
    }
    // The index counts from zero: Link(0) is scale 1 and Link(4) is scale 5.
    TRemoteConn &Link(int index) { return *f.Options->ScaleObject(index)->RemoteConn; }

    static inline TempDatabase *db = nullptr;
    OptionsFixture f;
    // Declared after the options so that it is destroyed before them, since it is constructed from
    // a reference to them.
    std::unique_ptr<TRemoteScaleRegistration> reg;
};

TEST_F(Registration, ClientRecordsItsAddressAndGetsTheServersPort)
{
    const int id = AddServer(QStringLiteral("WAGA1"), 0, 5101, QStringLiteral("INNA"));
    ASSERT_GT(id, 0);
    EXPECT_EQ(reg->UpdateRemoteServerAddress(id, QStringLiteral("10.0.0.7")), 5101);
    EXPECT_EQ(reg->UpdateRemoteServerAddress(id, QStringLiteral("10.0.0.7")), 5101); // a refresh, not a new row
    EXPECT_EQ(db->scalar(QStringLiteral("select count(*) from SERWER_WAGA_KLIENT")), QStringLiteral("1"));
    EXPECT_EQ(reg->UpdateRemoteServerAddress(id + 100, QStringLiteral("10.0.0.7")), 0); // no such server
    // A text longer than its column is a database error: port 0, nothing stored.
    EXPECT_EQ(reg->UpdateRemoteServerAddress(id, QString(60, QLatin1Char('9'))), 0);
    EXPECT_EQ(db->scalar(QStringLiteral("select count(*) from SERWER_WAGA_KLIENT")), QStringLiteral("1"));
}

TEST_F(Registration, ClientScaleListensOnThePortTheDatabaseGives)
{
    const int id = AddServer(QStringLiteral("WAGA2"), 1, 0, QStringLiteral("INNA"));
    // The port is put into the row after the server was added with port 0, so the 5102 expected
    // below has to come from NR_PORTU.
    db->exec(QStringLiteral("update SERWER_WAGA set NR_PORTU = 5102 where ID = %1").arg(id));
    TRemoteConn &link = Link(2);
    link.IsClient = true;
    link.ClientId = id;
    link.ListenAddress = QHostAddress::LocalHost;
    reg->RegisterRemoteScaleServers();
    EXPECT_EQ(link.ListenPort, 5102);
    EXPECT_TRUE(link.IsClient);
    EXPECT_EQ(db->scalar(QStringLiteral("select IP from SERWER_WAGA_KLIENT where ID_SERWER = %1").arg(id)),
              QStringLiteral("127.0.0.1")); // the address it listens on
}

TEST_F(Registration, OnlyClientsRefreshedWithinTwentySecondsAreListed)
{
    const int id = AddServer(QStringLiteral("WAGA3"), 0, 5103);
    reg->UpdateRemoteServerAddress(id, QStringLiteral("10.0.0.1"));
    reg->UpdateRemoteServerAddress(id, QStringLiteral("10.0.0.2"));
    // These ages sit on either side of the limit. The 19-second client has only about one second
    // to spare before the registration call below must have judged it.
    Age(QStringLiteral("10.0.0.1"), 19);
    Age(QStringLiteral("10.0.0.2"), 20);
    reg->RegisterRemoteScaleServers();
    TRemoteConn &link = Link(0);
    EXPECT_TRUE(link.IsServer);
    ASSERT_EQ(link.Receivers.size(), 1u);
    EXPECT_EQ(link.Receivers[0].Host, QStringLiteral("10.0.0.1"));
    EXPECT_EQ(link.Receivers[0].Port, 5103);
    EXPECT_EQ(link.Receivers[0].Name, QStringLiteral("WAGA3"));
    EXPECT_FALSE(Link(1).IsServer); // the index is the parameter: scale 2 has no server
}

TEST_F(Registration, StaleMiddleClientDropsOutAndTheThirdMovesUp)
{
    const int id = AddServer(QStringLiteral("WAGA4"), 3, 5104);
    for (const char *ip : {"10.0.1.1", "10.0.1.2", "10.0.1.3"})
        reg->UpdateRemoteServerAddress(id, QString::fromLatin1(ip));
    reg->RegisterRemoteScaleServers();
    TRemoteConn &link = Link(3);
    ASSERT_EQ(link.Receivers.size(), 3u);
    Age(QStringLiteral("10.0.1.2"), 25);
    // The second call must rebuild the list rather than append to it: three receivers become two,
    // with no duplicates.
    reg->RegisterRemoteScaleServers();
    ASSERT_EQ(link.Receivers.size(), 2u);
    EXPECT_EQ(link.Receivers[0].Host, QStringLiteral("10.0.1.1"));
    EXPECT_EQ(link.Receivers[1].Host, QStringLiteral("10.0.1.3"));
    // Every client gone stale: the list empties, the scale stays a server.
    Age(QStringLiteral("10.0.1.1"), 30);
    Age(QStringLiteral("10.0.1.3"), 30);
    reg->RegisterRemoteScaleServers();
    EXPECT_TRUE(link.Receivers.empty());
    EXPECT_TRUE(link.IsServer);
}

TEST_F(Registration, ScaleWithClientsIsNoLongerAClient)
{
    const int id = AddServer(QStringLiteral("WAGA5"), 4, 5105);
    reg->UpdateRemoteServerAddress(id, QStringLiteral("10.0.2.1"));
    TRemoteConn &link = Link(4);
    link.IsClient = true;
    link.ClientId = 0; // configured as a client of a server that is not there
    reg->RegisterRemoteScaleServers();
    EXPECT_FALSE(link.IsClient);
    EXPECT_TRUE(link.IsServer);
    EXPECT_EQ(link.Receivers.size(), 1u);
}

TEST_F(Registration, FreshnessIsJudgedInWholeSeconds)
{
    const QDateTime now = QDateTime(QDate(2026, 12, 19), QTime(10, 0, 0));
    // 19.999 seconds counts as 19 whole seconds and is still fresh; rounding up to 20 would refuse
    // it.
    EXPECT_TRUE(TRemoteScaleRegistration::IsFreshClient(now.addMSecs(-19999), now));
    EXPECT_FALSE(TRemoteScaleRegistration::IsFreshClient(now.addSecs(-20), now));
    EXPECT_TRUE(TRemoteScaleRegistration::IsFreshClient(now, now));
    // A null date, as from a row without a modification time, counts as stale.
    EXPECT_FALSE(TRemoteScaleRegistration::IsFreshClient(QDateTime(), now));
}

TEST_F(Registration, StationNameFallsBackToTheComputerName)
{
    EXPECT_EQ(reg->StationName(), QStringLiteral("WAGOWNIA"));
    // The name is cleared after the registration object was built, so StationName must read the
    // options at each call. The fallback differs between machines, hence only a non-empty check.
    f.Options->CompStationName.clear();
    EXPECT_FALSE(reg->StationName().isEmpty());
}

TEST_F(Registration, TimerTickRefreshesAndStartsAgainUnlessDestroying)
{
    int alive = 0;
    reg->KeepConnectionAlive = [&] { ++alive; };
    // The handler is called directly, so the test does not wait out the 10000 ms interval.
    reg->TimerKeepConnectWithDBTimer();
    EXPECT_EQ(alive, 1);
    EXPECT_TRUE(reg->TimerKeepConnectWithDB()->isActive());
    EXPECT_EQ(reg->TimerKeepConnectWithDB()->interval(), 10000);
    // The first tick left the timer running, so with this flag set the next one must both skip the
    // callback and leave the timer stopped.
    reg->Destroying = true;
    reg->TimerKeepConnectWithDBTimer();
    EXPECT_EQ(alive, 1);
    EXPECT_FALSE(reg->TimerKeepConnectWithDB()->isActive());
}

} // namespace
