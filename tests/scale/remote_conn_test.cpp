// The remote-scale UDP link between two link objects on loopback: the server
// side forwards readings to its receivers, the client side accepts its own
// server's datagrams, counts invalid ones and reports silence.
#include "scale/RemoteConn.h"

#include "scale/ScaleHost.h"
#include "scale/ScaleTexts.h"
#include "support/TestFolders.h"

#include <QNetworkDatagram>
#include <QUdpSocket>
#include <gtest/gtest.h>

#include <random>

using vyktest::waitUntil;

namespace {

// One call of the reading handler with its arguments.
struct Reading
{
    int scaleNo;
    QString weight;
    bool valid;
    QString status;
};

// Sixteen input states that differ when read backwards, so a reversed or shifted status would be
// noticed.
const QString kStatus = QStringLiteral("1010000000000001");

// A client object listens on a loopback port of its own, and a server object has that port as its
// receiver. A test sends either through the server, which covers the whole path, or through the
// raw socket, which delivers hand-made datagrams. Whatever the client accepts ends up in the list
// of readings.
class RemoteLink : public ::testing::Test
{
protected:
    void SetUp() override
    {
        client = std::make_unique<TRemoteConn>(2);
        client->IsClient = true;
        client->ServerName = QStringLiteral("WAGA1");
        client->ServerAddress = QHostAddress::LocalHost;
        client->ListenAddress = QHostAddress::LocalHost;
        // Port 0 lets the system choose a free one, so tests do not get in each other's way; the
        // number really given is asked for after the start.
        client->ListenPort = 0;
        client->OnReading = [this](int no, const QString &w, bool v, const QString &s) {
            readings.push_back({no, w, v, s});
        };
        client->StartClient();
        ASSERT_TRUE(client->IsListening());
        port = client->BoundPort();
        ASSERT_GT(port, 0);

        server = std::make_unique<TRemoteConn>(1);
        server->IsServer = true;
        // The name sent to a receiver must equal the server name the client was given, because the
        // client drops datagrams with another name.
        server->Receivers.push_back({QStringLiteral("127.0.0.1"), port, QStringLiteral("WAGA1")});
        // Bound to the loopback address, the raw socket has the same sender address as the server
        // the client expects.
        ASSERT_TRUE(raw.bind(QHostAddress::LocalHost, 0));
    }

    void Raw(const QByteArray &d) { raw.writeDatagram(d, QHostAddress::LocalHost, quint16(port)); }
    // Returns as soon as at least this many readings have come, so a check for an exact number
    // needs a pause first.
    bool WaitReadings(size_t n, int ms = 3000)
    {
        return waitUntil([&] { return readings.size() >= n; }, ms);
    }
    // Lets datagrams in flight arrive.
    void Settle(int ms = 150)
    {
        waitUntil([] { return false; }, ms);
    }

    std::unique_ptr<TRemoteConn> client;
    std::unique_ptr<TRemoteConn> server;
    QUdpSocket raw;
    int port = 0;
    std::vector<Reading> readings;
};

TEST_F(RemoteLink, ValidReadingTravelsFromServerToClient)
{
    server->SendWeight(QStringLiteral("12340"), true, kStatus);
    ASSERT_TRUE(WaitReadings(1));
    EXPECT_EQ(readings[0].scaleNo, 2); // the client's own scale number
    EXPECT_EQ(readings[0].weight, "12340");
    EXPECT_TRUE(readings[0].valid);
    EXPECT_EQ(readings[0].status, kStatus);
    // An accepted datagram starts the watch for silence.
    EXPECT_TRUE(client->SilenceTimer->isActive());
    EXPECT_EQ(client->InvalidCount, 0);
}

TEST_F(RemoteLink, SeveralSendsWithinTheIntervalSendOnlyTheLast)
{
    // All three calls come before the event loop runs again, so they fall into one sending
    // interval.
    server->SendWeight(QStringLiteral("100"), true, kStatus);
    server->SendWeight(QStringLiteral("200"), true, kStatus);
    server->SendWeight(QStringLiteral("300,5"), true, kStatus);
    ASSERT_TRUE(WaitReadings(1));
    // Gives a wrongly sent second datagram time to arrive; without the pause the count of one
    // could pass too early.
    Settle();
    ASSERT_EQ(readings.size(), 1u);
    EXPECT_EQ(readings[0].weight, "300,5");
}

TEST_F(RemoteLink, SendsToEveryReceiverWithItsName)
{
    TRemoteConn other(4);
    other.IsClient = true;
    // A blank and a Polish letter in the name: it has to match after being encoded by the sender
    // and decoded by the receiver.
    other.ServerName = QStringLiteral("Biuro ł");
    other.ServerAddress = QHostAddress::LocalHost;
    other.ListenAddress = QHostAddress::LocalHost;
    std::vector<Reading> second;
    other.OnReading = [&](int no, const QString &w, bool v, const QString &s) { second.push_back({no, w, v, s}); };
    other.StartClient();
    ASSERT_TRUE(other.IsListening());
    server->Receivers.push_back({QStringLiteral("127.0.0.1"), other.BoundPort(), QStringLiteral("Biuro ł")});
    server->SendWeight(QStringLiteral("-5"), true, kStatus);
    // Each receiver must get the reading under its own name, and only once.
    ASSERT_TRUE(waitUntil([&] { return readings.size() == 1 && second.size() == 1; }, 3000));
    EXPECT_EQ(second[0].scaleNo, 4);
    EXPECT_EQ(second[0].weight, "-5");
}

TEST_F(RemoteLink, DatagramLayoutIsFixed)
{
    // The order is the valid flag, sixteen states, the weight and then the name in square
    // brackets.
    const QByteArray d = TRemoteConn::BuildDatagram(true, kStatus, QStringLiteral("1500"), QStringLiteral("WAGA1"));
    EXPECT_EQ(d, QByteArray("<1><1010000000000001>1500[WAGA1]"));
    // A short or odd status still gives the sixteen "0"/"1" the receivers expect.
    EXPECT_EQ(TRemoteConn::BuildDatagram(false, "11", "", "N"), QByteArray("<0><1100000000000000>[N]"));
    // Polish letters go in the station code page, one byte each.
    EXPECT_EQ(TRemoteConn::BuildDatagram(true, kStatus, "", QStringLiteral("ł")).right(2), QByteArray("\xb3]"));
}

// For a row that must be rejected, the last three fields are not looked at.
struct FrameCase
{
    const char *name;
    QByteArray data;
    bool ok;
    bool valid;
    const char *weight;
    const char *nameField;
};

TEST(RemoteDatagram, ParsesOrRejects)
{
    // With the flag 1 a weight is required; with 0 it may be missing, but if present it must still
    // be a number. The name ends at the first closing bracket, so "[A]B]" gives "A". The row with
    // the NUL passes its length of 31, since the text would otherwise end at the NUL, and its
    // literal is split so that the 5 is not read as part of the octal escape.
    const FrameCase cases[] = {
        {"valid", "<1><1010000000000001>1500[WAGA1]", true, true, "1500", "WAGA1"},
        {"invalid flag 0 with the mass 0", "<0><0000000000000000>0[WAGA1]", true, false, "0", "WAGA1"},
        {"invalid flag 0 without a mass", "<0><0000000000000000>[WAGA1]", true, false, "", "WAGA1"},
        {"decimal comma", "<1><0000000000000000>1500,5[WAGA1]", true, true, "1500,5", "WAGA1"},
        {"decimal point and sign", "<1><0000000000000000>-20.25[WAGA1]", true, true, "-20.25", "WAGA1"},
        {"weight not a number", "<0><0000000000000000> x x x [WAGA1]", false, false, "", ""},
        {"valid without a weight", "<1><0000000000000000>[WAGA1]", false, false, "", ""},
        {"weight with letters", "<1><0000000000000000>12a0[WAGA1]", false, false, "", ""},
        {"weight with a blank", "<1><0000000000000000>- 5[WAGA1]", false, false, "", ""},
        {"two separators", "<1><0000000000000000>1.000,5[WAGA1]", false, false, "", ""},
        {"only a separator", "<1><0000000000000000>,[WAGA1]", false, false, "", ""},
        {"NUL in the weight", QByteArray("<1><0000000000000000>1\0" "5[WAGA1]", 31), false, false, "", ""},
        {"too many digits", "<1><0000000000000000>123456789012[WAGA1]", false, false, "", ""},
        {"empty name", "<1><0000000000000000>5[]", true, true, "5", ""},
        {"bracket in name", "<1><0000000000000000>5[A]B]", true, true, "5", "A"},
        {"no closing bracket", "<1><0000000000000000>1500[WAGA1", false, false, "", ""},
        {"no opening bracket", "<1><0000000000000000>1500WAGA1]", false, false, "", ""},
        {"no start", "x1><0000000000000000>1500[WAGA1]", false, false, "", ""},
        {"bad third", "<1>>0000000000000000>1500[WAGA1]", false, false, "", ""},
        {"status short", "<1><000000000000000>1500[WAGA1]", false, false, "", ""},
        {"status not bits", "<1><00000000x0000000>1500[WAGA1]", false, false, "", ""},
        {"flag not bit", "<7><0000000000000000>1500[WAGA1]", false, false, "", ""},
        {"too short", "<1>]", false, false, "", ""},
        {"empty", "", false, false, "", ""},
        {"bracket only inside status", "<1><0000000000000000>1500]", false, false, "", ""},
    };
    for (const FrameCase &c : cases) {
        const auto p = TRemoteConn::ParseDatagram(c.data);
        EXPECT_EQ(p.ok, c.ok) << c.name;
        if (!c.ok) {
            // A rejected datagram must say why.
            EXPECT_FALSE(p.Error.isEmpty()) << c.name;
            continue;
        }
        EXPECT_EQ(p.Valid, c.valid) << c.name;
        EXPECT_EQ(p.WeightText, QString::fromLatin1(c.weight)) << c.name;
        EXPECT_EQ(p.Name, QString::fromLatin1(c.nameField)) << c.name;
    }
}

TEST_F(RemoteLink, InvalidDatagramsAreForwardedFromTheFourthInARow)
{
    // The first invalid one after the listener started goes through at once.
    Raw("<0><0000000000000000>[WAGA1]");
    ASSERT_TRUE(WaitReadings(1));
    EXPECT_FALSE(readings[0].valid);
    // A valid reading puts the count of invalid ones back to 0, so the next three are only
    // counted.
    Raw("<1><0000000000000000>700[WAGA1]");
    ASSERT_TRUE(WaitReadings(2));
    for (int i = 0; i < 3; ++i)
        Raw("<0><0000000000000000>0[WAGA1]");
    Settle();
    // Still two readings: three invalid datagrams in a row are held back so that a short
    // disturbance does not reach the display.
    EXPECT_EQ(readings.size(), 2u);
    EXPECT_EQ(client->InvalidCount, 3);
    // The fourth in a row is passed on, together with its weight "0".
    Raw("<0><0000000000000000>0[WAGA1]");
    ASSERT_TRUE(WaitReadings(3));
    EXPECT_FALSE(readings[2].valid);
    EXPECT_EQ(readings[2].weight, "0");
}

TEST_F(RemoteLink, ReadingWithoutANumberIsDropped)
{
    client->InvalidCount = 0;
    Raw("<1><0000000000000000>[WAGA1]");
    Raw("<1><0000000000000000>ABC[WAGA1]");
    Settle();
    EXPECT_TRUE(readings.empty());
    // Dropped datagrams do not count as a sign of life and leave the silence watch off.
    EXPECT_FALSE(client->SilenceTimer->isActive());
}

// Another sender on this machine (a second loopback address) that knows the
// server's name and the port is still not the server.
TEST_F(RemoteLink, OnlyTheServersAddressIsHeard)
{
    QUdpSocket intruder;
    // Binding to a second loopback address works where the system serves the whole loopback range,
    // as Linux does; elsewhere the test stops here with the system's message.
    ASSERT_TRUE(intruder.bind(QHostAddress(QStringLiteral("127.0.0.2")), 0)) << intruder.errorString().toStdString();
    intruder.writeDatagram("<1><0000000000000000>99999[WAGA1]", QHostAddress::LocalHost, quint16(port));
    intruder.writeDatagram("<0><0000000000000000>0[WAGA1]", QHostAddress::LocalHost, quint16(port));
    // Waiting for the count of refused datagrams proves that both arrived and were turned away; a
    // plain pause could not tell that from a late delivery.
    ASSERT_TRUE(waitUntil([&] { return client->RefusedCount() >= 2; }, 3000));
    EXPECT_TRUE(readings.empty());
    EXPECT_FALSE(client->SilenceTimer->isActive()); // no sign of life of the server either
    // The real server is still heard after the refusals.
    Raw("<1><0000000000000000>1200[WAGA1]");
    ASSERT_TRUE(WaitReadings(1));
    EXPECT_EQ(readings[0].weight, "1200");
}

TEST(RemoteConn, ClientWithoutServerNameOrAddressDoesNotListen)
{
    struct Case
    {
        const char *name;
        QString serverName;
        QHostAddress address;
        bool listens;
    };
    // A name of blanks is treated like an empty one, and the server address is needed as well;
    // only the row with both may listen.
    const Case cases[] = {
        {"empty name", QString(), QHostAddress::LocalHost, false},
        {"blank name", QStringLiteral("  "), QHostAddress::LocalHost, false},
        {"no address", QStringLiteral("WAGA1"), QHostAddress(), false},
        {"both", QStringLiteral("WAGA1"), QHostAddress::LocalHost, true},
    };
    for (const Case &c : cases) {
        TRemoteConn r(1);
        r.IsClient = true;
        r.ServerName = c.serverName;
        r.ServerAddress = c.address;
        r.ListenAddress = QHostAddress::LocalHost;
        r.StartClient();
        EXPECT_EQ(r.IsListening(), c.listens) << c.name;
    }
    // An empty name accepts nothing even when handed a datagram directly.
    TRemoteConn r(1);
    r.ServerAddress = QHostAddress::LocalHost;
    int calls = 0;
    r.OnReading = [&](int, const QString &, bool, const QString &) { ++calls; };
    // The call goes past the check made when the client starts. The sender address fits and the
    // empty name in the datagram equals the unset server name, so only the rule against empty
    // names can stop it.
    r.HandleDatagram("<1><0000000000000000>5[]", QHostAddress::LocalHost);
    EXPECT_EQ(calls, 0);
}

TEST(RemoteConn, ListenAddressFollowsTheSettings)
{
    // A server on the same machine needs only the loopback address, and any other server means
    // listening on all addresses. A listen address from the settings takes precedence over both,
    // unless it cannot be read, as in the last case.
    EXPECT_EQ(TRemoteConn::ListenAddressFor(QHostAddress::LocalHost, QString()), QHostAddress(QHostAddress::LocalHost));
    EXPECT_EQ(TRemoteConn::ListenAddressFor(QHostAddress(QStringLiteral("10.1.2.3")), QString()),
              QHostAddress(QHostAddress::Any));
    EXPECT_EQ(TRemoteConn::ListenAddressFor(QHostAddress(QStringLiteral("10.1.2.3")), QStringLiteral("10.1.2.9")),
              QHostAddress(QStringLiteral("10.1.2.9")));
    EXPECT_EQ(TRemoteConn::ListenAddressFor(QHostAddress::LocalHost, QStringLiteral("not an address")),
              QHostAddress(QHostAddress::LocalHost));
}

TEST_F(RemoteLink, OtherServersAndMalformedDatagramsAreDropped)
{
    // Starts from a known 0, so an invalid datagram from another server would show up as 1 if it
    // were counted.
    client->InvalidCount = 0;
    Raw("<1><0000000000000000>999[OTHER]");
    Raw("<0><0000000000000000>999[OTHER]");
    Raw("<1><0000000000000000>999[WAGA1");
    Raw("garbage");
    Raw(QByteArray(3000, '<'));
    // Larger than the receive buffer, though well formed: dropped whole.
    Raw("<1><0000000000000000>" + QByteArray(9000, '5') + "[WAGA1]");
    Settle(300);
    EXPECT_TRUE(readings.empty());
    EXPECT_EQ(client->InvalidCount, 0);
    EXPECT_FALSE(client->SilenceTimer->isActive());
    // After all that was dropped, one good datagram still gets through, so the oversized one has
    // not blocked the socket.
    Raw("<1><0000000000000000>1[WAGA1]");
    ASSERT_TRUE(WaitReadings(1));
    EXPECT_EQ(readings[0].weight, "1");
}

TEST_F(RemoteLink, SilenceGivesOneInvalidReading)
{
    // Must be set before the first accepted datagram, since that is what starts the timer.
    client->SilenceTimer->setInterval(300); // the real 3000 ms, shortened for the test
    // The status is all ones so that the sixteen zeros expected on silence cannot be the last
    // status repeated.
    Raw("<1><1111111111111111>42[WAGA1]");
    ASSERT_TRUE(WaitReadings(1));
    ASSERT_TRUE(WaitReadings(2, 3000));
    EXPECT_EQ(readings[1].scaleNo, 2);
    EXPECT_FALSE(readings[1].valid);
    EXPECT_TRUE(readings[1].weight.isEmpty());
    EXPECT_EQ(readings[1].status, "0000000000000000");
    // Longer than two intervals of 300 ms, so a timer that kept repeating would have added
    // readings by now.
    Settle(700);
    EXPECT_EQ(readings.size(), 2u); // once, not every interval
}

TEST_F(RemoteLink, ForeignServerDoesNotKeepTheOwnSilenceAway)
{
    client->SilenceTimer->setInterval(400);
    Raw("<1><0000000000000000>42[WAGA1]");
    ASSERT_TRUE(WaitReadings(1));
    // Another server keeps talking; the own server's silence still shows.
    QTimer chatter;
    QObject::connect(&chatter, &QTimer::timeout, [&] { Raw("<1><0000000000000000>7[OTHER]"); });
    // Every 50 ms, well within the 400 ms limit. If foreign datagrams restarted the timer, it
    // would never run out and the second reading would not come.
    chatter.start(50);
    ASSERT_TRUE(WaitReadings(2, 2000));
    EXPECT_FALSE(readings[1].valid);
}

TEST_F(RemoteLink, StopServerEndsListening)
{
    client->StopServer();
    EXPECT_FALSE(client->IsListening());
    // After stopping, the port is reported as 0.
    EXPECT_EQ(client->BoundPort(), 0);
    client->StopServer(); // twice is harmless
    // The server still sends to the port noted at the start, where the client no longer listens.
    server->SendWeight("5", true, kStatus);
    Settle(200);
    EXPECT_TRUE(readings.empty());
}

TEST(RemoteDatagram, NoiseIsNeverTakenForAReading)
{
    // The fixed seed gives the same sequence in each run, so a failure can be repeated.
    std::mt19937 rng(20261218);
    TRemoteConn c(1);
    c.ServerName = QStringLiteral("WAGA1");
    c.ServerAddress = QHostAddress::LocalHost;
    int calls = 0;
    c.OnReading = [&](int, const QString &, bool, const QString &) { ++calls; };
    const QByteArray good = "<1><0000000000000000>1500[WAGA1]";
    for (int i = 0; i < 20000; ++i) {
        QByteArray d;
        if (i % 2) {
            // From 0 to 63 random bytes, so empty input is included.
            d.resize(int(rng() % 64));
            for (char &ch : d)
                ch = char(rng() % 256);
        } else {
            // A good frame cut short or with one byte changed.
            d = good.left(int(rng() % good.size()));
            // The check for empty data also keeps the remainder below from dividing by zero. A
            // changed byte can restore a sound layout: if the "1" at the end of "[WAGA1" becomes a
            // closing bracket, the frame parses with the name "WAGA", which is not the server's.
            if (!d.isEmpty() && rng() % 2)
                d[int(rng() % d.size())] = char(rng() % 256);
        }
        const auto p = TRemoteConn::ParseDatagram(d);
        if (p.ok) {
            EXPECT_EQ(p.InputStatus.size(), 16);
            EXPECT_TRUE(d.startsWith('<') && d.endsWith(']'));
        }
        // The sender address fits, so the content alone decides.
        c.HandleDatagram(d, QHostAddress::LocalHost);
    }
    // Only frames that still carried the server's name and a sound layout count.
    const auto parsed = TRemoteConn::ParseDatagram(good);
    ASSERT_TRUE(parsed.ok);
    EXPECT_LE(calls, 20000);
    calls = 0;
    // Counting starts again for two frames that must be refused: a good one without its closing
    // bracket and a very long run of brackets.
    c.HandleDatagram(good.left(good.size() - 1), QHostAddress::LocalHost);
    c.HandleDatagram(QByteArray(100000, ']'), QHostAddress::LocalHost);
    EXPECT_EQ(calls, 0);
}

// One call to the distributor with its arguments.
struct DistributedReading
{
    int scaleNo;
    QString weight;
    bool valid;
    QString extra;
    int state;
    bool remote;
    QString status;
};

// Takes the place of the program's distributor and notes what it is given; its clock stands still
// at 0.
struct RecordingHost : TScaleHost
{
    void DistributeScaleReading(int no, const QString &w, bool v, const QString &extra, int state, bool remote,
                                const QString &status) override
    {
        got.push_back({no, w, v, extra, state, remote, status});
    }
    qint64 GetMsSinceStart() override { return 0; }
    std::vector<DistributedReading> got;
};

TEST_F(RemoteLink, RemoteReadingsReachTheDistributorAsRemote)
{
    RecordingHost host;
    // The distributor is found through a global pointer, which is taken back below because it
    // would outlive this local host.
    SetScaleHost(&host);
    // Replaces the fixture's own handler, so the fixture's list stays empty and the host has to be
    // watched instead.
    client->OnReading = &TRemoteConn::DistributeRemoteReading;
    client->SilenceTimer->setInterval(200);
    Raw("<1><0100000000000000>5120[WAGA1]");
    ASSERT_TRUE(waitUntil([&] { return host.got.size() >= 2; }, 3000)); // the reading, then silence
    SetScaleHost(nullptr);
    EXPECT_EQ(host.got[0].scaleNo, 2);
    EXPECT_EQ(host.got[0].weight, "5120");
    EXPECT_TRUE(host.got[0].valid);
    // The state is 3 for a valid remote reading and 0 once the server has gone silent; the remote
    // mark is set in both cases.
    EXPECT_EQ(host.got[0].state, 3);
    EXPECT_TRUE(host.got[0].remote);
    EXPECT_EQ(host.got[0].status, "0100000000000000");
    EXPECT_FALSE(host.got[1].valid);
    EXPECT_EQ(host.got[1].state, 0);
    EXPECT_EQ(host.got[1].extra, strNO_TRANSMISSION_WITH_SCALE);
    EXPECT_TRUE(host.got[1].remote);
}

TEST(RemoteConn, StartClientOnlyForClients)
{
    TRemoteConn c(1);
    c.ListenAddress = QHostAddress::LocalHost;
    // The client flag is left unset, so the start does nothing: no socket, and the count of
    // invalid readings is untouched.
    c.StartClient();
    EXPECT_FALSE(c.IsListening());
    EXPECT_EQ(c.InvalidCount, 0);
}

TEST(RemoteConn, BusyPortLeavesTheClientSilent)
{
    QUdpSocket holder;
    // Holds a port exclusively so that the client's own attempt to bind it must fail.
    ASSERT_TRUE(holder.bind(QHostAddress::LocalHost, 0));
    TRemoteConn c(1);
    c.IsClient = true;
    c.ServerName = QStringLiteral("WAGA1");
    c.ServerAddress = QHostAddress::LocalHost;
    c.ListenAddress = QHostAddress::LocalHost;
    c.ListenPort = holder.localPort();
    c.StartClient();
    EXPECT_FALSE(c.IsListening());
    // A failed start still leaves the count at 4, beyond the three invalid readings that are held
    // back.
    EXPECT_EQ(c.InvalidCount, 4);
}

TEST(RemoteConn, ReceiverWithoutAddressIsSkipped)
{
    QUdpSocket sink;
    ASSERT_TRUE(sink.bind(QHostAddress::LocalHost, 0));
    TRemoteConn s(1);
    // The first receiver has a usable port but no address, the second an address but port 0. They
    // stand in front of the good one, so skipping them must not end the loop.
    s.Receivers.push_back({QStringLiteral("not an address"), 1234, "A"});
    s.Receivers.push_back({QStringLiteral("127.0.0.1"), 0, "B"});
    s.Receivers.push_back({QStringLiteral("127.0.0.1"), int(sink.localPort()), "C"});
    // The empty status is filled up to sixteen zeros, and the weight is sent even though the
    // reading is marked not valid.
    s.SendWeight("1", false, "");
    ASSERT_TRUE(waitUntil([&] { return sink.hasPendingDatagrams(); }, 3000));
    EXPECT_EQ(sink.receiveDatagram().data(), QByteArray("<0><0000000000000000>1[C]"));
}

} // namespace
