// Grain analyser settings, the analyser list, the grain log and the data server link.

#include <gtest/gtest.h>

#include <QDate>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <stdexcept>

#include "core/vykConfig.h"
#include "core/vykPlatform.h"
#include "devices/cGrainManager.h"
#include "support/GrainDataServer.h"

namespace {

struct Store : TConfig
{
    Store() { AutoCreate = true; }
};

TGrainAnalyserRow Row(int id, const QString &name, int kind = 0)
{
    TGrainAnalyserRow r;
    r.Id = id;
    r.Name = name;
    r.Kind = kind;
    r.Folder = QStringLiteral("/srv/agro");
    r.FsaIp = QStringLiteral("10.0.0.5");
    r.FsaPort = QStringLiteral("3333");
    return r;
}

TEST(GrainManager, CreatedEmptyWithEveryFlagOff)
{
    TGrainManager m;
    EXPECT_TRUE(m.Analysers.empty());
    EXPECT_FALSE(m.GrainIsActive);
    EXPECT_FALSE(m.GrainIsFirst);
    EXPECT_FALSE(m.GrainIsSecond);
    EXPECT_EQ(m.GrainProcessType, 0);
    EXPECT_FALSE(m.IsLogEnabled);
    EXPECT_TRUE(m.LogFolder.isEmpty());
    EXPECT_EQ(m.CountActive(), 0);
    EXPECT_EQ(m.GetNextActive(0), nullptr);
}

TEST(GrainManager, EmptyStoreGivesTheDefaultsAndAddsTheKeysInOrder)
{
    Store c;
    TGrainManager m;
    m.ReadAnalysers = [](int, std::vector<TGrainAnalyserRow> &rows) { rows.push_back(Row(7, QString())); };
    m.LoadConfig(c);
    EXPECT_FALSE(m.GrainIsActive);
    EXPECT_TRUE(m.GrainIsFirst);
    EXPECT_TRUE(m.GrainIsSecond);
    EXPECT_EQ(m.GrainProcessType, 0);
    EXPECT_TRUE(m.LogFolder.isEmpty());
    EXPECT_FALSE(m.IsLogEnabled);
    const QStringList keys = {"GrainIsActive", "GrainIsFirst", "GrainIsSecond", "GrainProcessType",
                              "LogFolder",     "IsLogEnabled", "IsActiveID_7"};
    ASSERT_EQ(c.Elements().Count(), keys.size());
    for (int i = 0; i < keys.size(); ++i) {
        EXPECT_EQ(c.Elements().Items(i)->Section, QStringLiteral("Analizatory"));
        EXPECT_EQ(c.Elements().Items(i)->Key, keys[i]);
    }
    ASSERT_EQ(m.Analysers.size(), 1u);
    EXPECT_FALSE(m.Analysers[0]->IsActive); // an analyser without a key is added as inactive
}

TEST(GrainManager, WrittenStoreGivesItsValuesAndTheStationSwitches)
{
    Store c;
    c.WriteBool(QStringLiteral("Analizatory"), QStringLiteral("GrainIsActive"), true);
    c.WriteBool(QStringLiteral("Analizatory"), QStringLiteral("GrainIsFirst"), false);
    c.WriteBool(QStringLiteral("Analizatory"), QStringLiteral("GrainIsSecond"), false);
    c.WriteInteger(QStringLiteral("Analizatory"), QStringLiteral("GrainProcessType"), 1);
    c.WriteString(QStringLiteral("Analizatory"), QStringLiteral("LogFolder"), QStringLiteral("/var/grain"));
    c.WriteBool(QStringLiteral("Analizatory"), QStringLiteral("IsLogEnabled"), true);
    c.WriteInteger(QStringLiteral("Analizatory"), QStringLiteral("IsActiveID_7"), 1);
    TGrainManager m;
    int askedId = -1;
    m.ReadAnalysers = [&](int id, std::vector<TGrainAnalyserRow> &rows) {
        askedId = id;
        rows.push_back(Row(3, QStringLiteral("Agro"), 0));
        rows.push_back(Row(7, QStringLiteral("FSA"), 1));
    };
    m.LoadConfig(c);
    EXPECT_EQ(askedId, 0);
    EXPECT_TRUE(m.GrainIsActive);
    EXPECT_FALSE(m.GrainIsFirst);
    EXPECT_FALSE(m.GrainIsSecond);
    EXPECT_EQ(m.GrainProcessType, 1);
    EXPECT_EQ(m.LogFolder, QStringLiteral("/var/grain"));
    EXPECT_TRUE(m.IsLogEnabled);
    ASSERT_EQ(m.Analysers.size(), 2u);
    EXPECT_FALSE(m.Analysers[0]->IsActive);
    EXPECT_TRUE(m.Analysers[1]->IsActive);
    EXPECT_EQ(m.Analysers[1]->Index, 2);
    EXPECT_EQ(m.Analysers[1]->Kind, 1);
    EXPECT_EQ(m.Analysers[1]->FsaPort, QStringLiteral("3333"));
    EXPECT_TRUE(bool(m.Analysers[1]->OnLog));
    EXPECT_EQ(m.CountActive(), 1);
    // A reload rebuilds the list.
    m.LoadConfig(c);
    EXPECT_EQ(m.Analysers.size(), 2u);
}

TEST(GrainManager, FailedReadKeepsTheRowsReadSoFar)
{
    Store c;
    TGrainManager m;
    m.ReadAnalysers = [](int, std::vector<TGrainAnalyserRow> &rows) {
        rows.push_back(Row(1, QStringLiteral("A")));
        throw std::runtime_error("connection lost");
    };
    m.LoadConfig(c);
    ASSERT_EQ(m.Analysers.size(), 1u);
    EXPECT_EQ(m.Analysers[0]->Id, 1);
}

TEST(GrainManager, NextActiveWalksTheListInOrder)
{
    TGrainManager m;
    const int ids[] = {4, 5, 6, 8};
    const bool active[] = {false, true, false, true};
    for (int i = 0; i < 4; ++i) {
        auto a = std::make_unique<TGrainOptItem>(i + 1);
        a->Id = ids[i];
        a->IsActive = active[i];
        m.Analysers.push_back(std::move(a));
    }
    struct Case { int after; int expected; };
    for (const Case &k : {Case{0, 5}, Case{4, 5}, Case{5, 8}, Case{6, 8}, Case{8, 0}, Case{99, 0}}) {
        TGrainOptItem *a = m.GetNextActive(k.after);
        EXPECT_EQ(a ? a->Id : 0, k.expected) << "after " << k.after;
    }
    EXPECT_EQ(m.CountActive(), 2);
}

TEST(GrainOptItem, DisplayName)
{
    TGrainOptItem a(3);
    EXPECT_EQ(a.GetDisplayName(), QStringLiteral("Analizator 3"));
    a.Name = QStringLiteral("   ");
    EXPECT_EQ(a.GetDisplayName(), QStringLiteral("Analizator 3"));
    a.Name = QString(60, QLatin1Char('x'));
    EXPECT_EQ(a.GetDisplayName().size(), 50);
}

TEST(GrainManager, LogGoesIntoYearAndMonthFoldersOnlyWhenEnabled)
{
    QTemporaryDir dir;
    TGrainManager m;
    m.LogFolder = dir.path();
    EXPECT_EQ(m.WriteLog(QStringLiteral("off")), 0);
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());
    m.IsLogEnabled = true;
    EXPECT_EQ(m.WriteLog(QStringLiteral("AB")), 0);
    const QDate today = QDate::currentDate();
    QFile f(m.LogFile(today));
    EXPECT_EQ(f.fileName(), JoinPath(JoinPath(JoinPath(dir.path(), today.toString(QStringLiteral("yyyy"))),
                                              today.toString(QStringLiteral("yyyy-MM"))),
                                     today.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(".log")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString text = QString::fromLatin1(f.readAll());
    EXPECT_TRUE(text.contains(QStringLiteral(" AB\r\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("HEX: ")));
}

} // namespace

namespace {

std::unique_ptr<TGrainOptItem> Item(int index, int id, bool deleted, bool active)
{
    auto a = std::make_unique<TGrainOptItem>(index);
    a->Id = id;
    a->Deleted = deleted;
    a->IsActive = active;
    return a;
}

TEST(GrainManager, SaveSkipsNewDeletedAnalysersAndWritesTheStationSwitches)
{
    Store c;
    TGrainManager m;
    m.Analysers.push_back(Item(1, 4, false, true));
    m.Analysers.push_back(Item(2, 0, true, true));  // new and deleted: never sent
    m.Analysers.push_back(Item(3, 0, false, false)); // new: gets its id
    std::vector<int> sent;
    m.StoreAnalysers = [&](const std::vector<TGrainOptItem *> &items, std::vector<int> &ids) {
        for (TGrainOptItem *a : items) {
            sent.push_back(a->Index);
            ids.push_back(a->Id ? a->Id : 12);
        }
        return true;
    };
    m.SaveConfig(c);
    EXPECT_EQ(sent, (std::vector<int>{1, 3}));
    EXPECT_EQ(m.Analysers[2]->Id, 12);
    EXPECT_EQ(m.Analysers[1]->Id, 0);
    ASSERT_EQ(c.Elements().Count(), 2);
    EXPECT_EQ(c.Elements().Items(0)->Key, QStringLiteral("IsActiveID_4"));
    EXPECT_TRUE(c.ReadBool(QStringLiteral("Analizatory"), QStringLiteral("IsActiveID_4"), false));
    EXPECT_FALSE(c.ReadBool(QStringLiteral("Analizatory"), QStringLiteral("IsActiveID_12"), true));
}

TEST(GrainManager, FailedSaveGivesZeroAndLeavesNewAnalysersWithoutId)
{
    TGrainManager m;
    m.Analysers.push_back(Item(1, 0, false, true));
    m.StoreAnalysers = [](const std::vector<TGrainOptItem *> &, std::vector<int> &ids) {
        ids.push_back(30);
        throw std::runtime_error("deadlock");
        return true;
    };
    EXPECT_EQ(m.SaveAnalysers(m.Analysers), 0);
    EXPECT_EQ(m.Analysers[0]->Id, 0);
    m.StoreAnalysers = [](const std::vector<TGrainOptItem *> &, std::vector<int> &ids) {
        ids.push_back(30);
        return true;
    };
    EXPECT_EQ(m.SaveAnalysers(m.Analysers), 1);
    EXPECT_EQ(m.Analysers[0]->Id, 30);
}

} // namespace

// The data server link against a loopback data server.
namespace {

bool WaitFor(const std::function<bool()> &done, int timeoutMs = 5000)
{
    return QTest::qWaitFor(done, timeoutMs);
}

struct LinkCase
{
    const char *Name;
    QByteArray HandshakeReply;
    QByteArray Result; // the answer to the request
    int SplitAt;
    bool Requested;  // the request follows the handshake reply
    QString Taken;   // what OnResult is given (empty: not called)
};

class GrainLink : public ::testing::TestWithParam<LinkCase>
{
};

TEST_P(GrainLink, RepliesAreHandledByTheirRules)
{
    const LinkCase &k = GetParam();
    vyktest::GrainDataServer server;
    server.HandshakeReply = k.HandshakeReply;
    server.Result = k.Result;
    server.SplitAt = k.SplitAt;
    TGrainOptItem a(1);
    a.Id = 9;
    a.Kind = 1;
    a.FsaIp = QStringLiteral("127.0.0.1");
    a.FsaPort = server.PortText();
    QStringList log, taken;
    int done = 0;
    a.OnLog = [&](const QString &t) {
        log << t;
        return 0;
    };
    a.OnResult = [&](const QString &t) {
        taken << t;
        return 41;
    };
    a.OnResultDone = [&](TGrainOptItem *i) { done += i == &a; };
    ASSERT_TRUE(a.Connect());
    EXPECT_FALSE(a.Connect()); // the link is in use
    ASSERT_TRUE(server.WaitReceived(1));
    EXPECT_EQ(server.Received[0], QStringLiteral("hello"));
    if (k.Requested) {
        ASSERT_TRUE(server.WaitReceived(2));
        EXPECT_EQ(server.Received[1], QStringLiteral("request:{\"fsa_get_data\":\"last\"}"));
    }
    if (!k.Taken.isEmpty()) {
        ASSERT_TRUE(WaitFor([&] { return !taken.isEmpty(); }));
        EXPECT_EQ(taken, QStringList{k.Taken});
        EXPECT_EQ(done, 1);
        // Done: the link closes itself.
        EXPECT_TRUE(WaitFor([&] { return a.IsClosed(); }));
        EXPECT_TRUE(log.contains(QStringLiteral("9: CloseConnection")));
    } else {
        TGrainOptItem::WaitMs(700);
        EXPECT_TRUE(taken.isEmpty());
        EXPECT_EQ(server.Received.size(), k.Requested ? 2 : 1);
    }
    EXPECT_EQ(log.first(), QStringLiteral("9: OpenConnection"));
    EXPECT_TRUE(log.contains(QStringLiteral("9: Send: 0e105eff07")));
}

const QByteArray kJson = R"({"measurements":[{"id":"41","calibration":"Stack"}]})";

INSTANTIATE_TEST_SUITE_P(
    Replies, GrainLink,
    ::testing::Values(
        LinkCase{"AckThenResult", "ack", kJson, 0, true, QString::fromLatin1(kJson)},
        LinkCase{"AckInsideAWord", "feedback received", kJson, 0, true, QString::fromLatin1(kJson)},
        LinkCase{"ShortReplyWithoutAck", "hello there 15b", kJson, 0, false, QString()},
        LinkCase{"TwoCharactersBeforeTheBrace", "ack", "x " + kJson, 0, true, QString::fromLatin1(kJson)},
        LinkCase{"FinalLineFeedCut", "ack", kJson + "\n", 0, true, QString::fromLatin1(kJson)},
        // The result holds "ack" (the calibration "Stack"): still the result.
        LinkCase{"ResultInTwoPieces", "ack", kJson, 20, true, QString::fromLatin1(kJson)},
        LinkCase{"OpenObjectIsNotAResult", "ack", R"({"measurements":[{"id":"41"}])", 0, true, QString()}),
    [](const ::testing::TestParamInfo<LinkCase> &i) { return std::string(i.param.Name); });

TEST(GrainLinkStart, NeedsAnAddressAndAPortNumber)
{
    TGrainOptItem a(1);
    QStringList log;
    a.OnLog = [&](const QString &t) {
        log << t;
        return 0;
    };
    EXPECT_FALSE(a.Connect());
    a.FsaIp = QStringLiteral("127.0.0.1");
    EXPECT_FALSE(a.Connect());
    a.FsaPort = QStringLiteral("port");
    EXPECT_FALSE(a.Connect());
    EXPECT_EQ(log, QStringList{QStringLiteral("0: OpenConnection: invalid port \"port\"")});
    EXPECT_TRUE(a.IsClosed());
}

TEST(GrainLinkStart, ADelayedCloseWaitsForTheEventLoop)
{
    vyktest::GrainDataServer server;
    server.Silent = true;
    TGrainOptItem a(1);
    a.FsaIp = QStringLiteral("127.0.0.1");
    a.FsaPort = server.PortText();
    ASSERT_TRUE(a.Connect());
    ASSERT_TRUE(server.WaitReceived(1));
    a.Disconnect(true);
    EXPECT_FALSE(a.IsClosed());
    EXPECT_EQ(a.Step(), 0);
    EXPECT_TRUE(WaitFor([&] { return a.IsClosed(); }));
    // Closed, it can start again.
    ASSERT_TRUE(a.Connect());
    ASSERT_TRUE(server.WaitReceived(2));
    a.Disconnect(false);
    EXPECT_TRUE(a.IsClosed());
}

} // namespace
