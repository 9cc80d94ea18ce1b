// The station-to-station link. The line protocol as a table of requests and
// answers; then real stations: this program started again as a station process
// that serves its scales (the requests go to it over a loopback socket) or that
// polls a server (a peer of the test, a peer that never answers, or another
// station process that is killed and started again).
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>
#include <cstdlib>
#include <map>

#include "core/vykConfig.h"
#include "core/vykTypes.h"
#include "devices/vykTrafficLight.h"
#include "devices/vykWorkLAN.h"
#include "exchange/ExchangeRegistration.h"
#include "exchange/WorkLanClientLink.h"
#include "exchange/WorkLanProtocol.h"
#include "exchange/WorkLanServerLink.h"
#include "scale/Scale.h"
#include "shell/vykWeightClasses.h"

namespace {

// ---- the station process ---------------------------------------------------
// The gtest output of the process goes before its own lines; the tests look for
// their lines by pattern.

const char *const StationVariable = "VYK_TEST_LAN_STATION";

// An unset variable and one set to an empty text both read as empty here, so both give the
// default; a caller cannot pass an empty value to override it.
QString env(const char *name, const QString &def = QString())
{
    const QByteArray v = qgetenv(name);
    return v.isEmpty() ? def : QString::fromLocal8Bit(v);
}

// A station with five scales whose database ids are 1, 2, 3, 7 and 5, light module 1
// active in manual mode, and the LAN server or client of its settings.
int runStation(const QString &role)
{
    // The store, the company and the options are locals that links, callbacks and OwnerCompany
    // refer to. They stay alive because this function does not leave its event loop while the
    // station serves.
    TConfig store;
    store.AutoCreate = true;
    store.SetAutoSave(false);
    TLicenceItem company;
    OwnerCompany = &company;
    TWeightOpt options(&store);
    // Id 7 sits at position 3 and id 5 at position 4, while the first three ids are position plus
    // one. A mix-up of id and position therefore shows as soon as a test asks for id 7.
    const int ids[] = {1, 2, 3, 7, 5};
    for (int i = 0; i < TWeightOpt::ScaleCount; ++i)
        options.Scales[size_t(i)]->SclId_DB = ids[i];
    // The mode set here comes back as the third field of the server's answers, the 2 in
    // "WL|GS|2||3|0|1|", until a request changes it.
    options.TrafficLights[0]->Active = true;
    options.TrafficLights[0]->LightMode = 2;
    // The list holds positions, not database ids: "2" raises the flag of the scale whose id is 3.
    for (const QString &p : env("VYK_TEST_LAN_FLAGS").split(QLatin1Char(','), Qt::SkipEmptyParts))
        options.ScaleObject(p.toInt())->EventFlag = true;
    // The links have to be in place before either branch runs: nothing else in this function sets
    // them, and the server branch casts s.Link to read its port.
    InstallWorkLANLinks(options);
    if (role == QLatin1String("server")) {
        TWorkLANServer &s = *options.LANServer();
        s.Active = true;
        // Port 0 lets the system pick a free port, so stations running side by side do not
        // collide; the number chosen is then printed for the test. A restarted station is handed
        // its earlier port instead.
        s.EthernetPort = env("VYK_TEST_LAN_PORT", QStringLiteral("0"));
        s.ListenAddress = QStringLiteral("127.0.0.1");
        // Skipping empty parts turns an unset variable into an empty list, which restricts nobody,
        // rather than into a list with one empty address that would match no client.
        s.AllowedClients = env("VYK_TEST_LAN_ALLOWED").split(QLatin1Char(','), Qt::SkipEmptyParts);
        s.IsLogEnabled = !env("VYK_TEST_LAN_LOG").isEmpty();
        s.LogFolder = env("VYK_TEST_LAN_LOG");
        s.Start();
        // A station that cannot listen ends at once, so the waiting test sees a finished process
        // and fails without sitting out its 30 seconds.
        if (!s.IsListening())
            return 3;
        std::printf("PORT %d\n", int(static_cast<TWorkLANServerLink *>(s.Link.get())->ServerPort()));
        // Standard output is a pipe here and so is buffered in blocks. Without the flush the line
        // would stay in the process, which does not end by itself, and the test would wait in
        // vain.
        std::fflush(stdout);
    } else {
        TWorkLANClient &c = *options.LANClient();
        c.Active = true;
        c.EthernetIP = QStringLiteral("127.0.0.1");
        c.EthernetPort = env("VYK_TEST_LAN_PORT");
        // Position 3 carries database id 7, so this client polls with "WL|GS|7". The index and the
        // id have to be set as a pair.
        c.ScaleIdx = 3;
        c.ScaleDbId = options.Scales[3]->SclId_DB;
        c.IsLogEnabled = true;
        c.LogFolder = env("VYK_TEST_LAN_LOG");
        // The answer is printed before it is judged, so a refused one shows in the output too.
        // Returning 0 leaves the poll unanswered and the client runs into its time-out; 1 lets it
        // go on to the next poll.
        c.OnAnswer = [](const QString &answer) {
            std::printf("ANSWER %s\n", qPrintable(answer));
            std::fflush(stdout);
            return IsLanAnswer(answer) ? 1 : 0;
        };
        if (!c.Start())
            return 3;
        std::printf("STARTED\n");
        std::fflush(stdout);
    }
    return QCoreApplication::exec();
}

// Started again by the tests below with this test alone and the role in the
// environment, the program is a station until it is killed.
TEST(StationProcess, RunsOnlyAsTheOtherTestsStation)
{
    // In an ordinary run the variable is missing and the test skips itself. The Station class
    // names this test in its filter text, so renaming the suite or the test means changing that
    // text as well.
    const char *role = std::getenv(StationVariable);
    if (!role)
        GTEST_SKIP() << "the station process of the tests below";
    // Leaves without returning to the test framework and without running static destructors or
    // exit handlers; the station's result becomes the exit code.
    std::_Exit(runStation(QString::fromLatin1(role)));
}

// A station process of the test.
class Station
{
public:
    // The station inherits the whole environment of the test, with the role and the given
    // variables laid over it. Starting is asynchronous: a program that fails to start shows up
    // later, when waitFor finds no running process.
    Station(const QString &role, const std::map<QString, QString> &vars)
    {
        QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
        e.insert(QString::fromLatin1(StationVariable), role);
        for (const auto &[k, v] : vars)
            e.insert(k, v);
        m_proc.setProcessEnvironment(e);
        // Error output goes straight to the test's own, where it can be read beside a failure,
        // while standard output stays in the pipe for waitFor to read.
        m_proc.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_proc.start(QCoreApplication::applicationFilePath(),
                     {QStringLiteral("--gtest_filter=StationProcess.RunsOnlyAsTheOtherTestsStation")});
    }
    // An ASSERT that leaves a test early still runs this, so the process does not outlive its
    // test.
    ~Station() { kill(); }
    void kill()
    {
        // The state check makes a second call harmless: the restart test kills the server by hand,
        // and the destructor then comes here again. Waiting for the end matters there too, because
        // the port has to be free before the next station asks for it.
        if (m_proc.state() != QProcess::NotRunning) {
            m_proc.kill();
            m_proc.waitForFinished(10000);
        }
    }
    // Waits for an output line matching the pattern; its first group.
    std::optional<QString> waitFor(const QString &pattern, int ms)
    {
        // Lines are consumed as they are read, so a later call cannot find one that an earlier
        // call passed over; calls have to follow the order of the output. The pattern needs a
        // group: without one a match gives an empty text, not nullopt.
        const QRegularExpression re(pattern);
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < ms) {
            // Taking whole lines leaves a half-received one in the buffer for the next round, so a
            // pattern is not tried on the first half of "PORT 40123".
            while (m_proc.canReadLine()) {
                const QString line = QString::fromUtf8(m_proc.readLine()).trimmed();
                m_lines << line;
                if (auto m = re.match(line); m.hasMatch())
                    return m.captured(1);
            }
            // Checked after the waiting lines are drained, so what the process printed before it
            // ended can still match.
            if (m_proc.state() == QProcess::NotRunning)
                return std::nullopt;
            // Short waits let the deadline and the end of the process be noticed even when no
            // output comes.
            m_proc.waitForReadyRead(50);
        }
        return std::nullopt;
    }
    QStringList Lines() const { return m_lines; }

private:
    QProcess m_proc;
    // Keeps the lines that matched nothing as well, so a failing test can print what the station
    // said up to then.
    QStringList m_lines;
};

// "Client TIMEOUT" lines of a link's log folder, as milliseconds since the epoch.
QList<qint64> timeoutTimes(const QString &folder)
{
    QStringList files;
    QDirIterator it(folder, {QStringLiteral("*.log")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << it.next();
    // The paths are made of year, date and hour, as in 2021/2021-03-04/07.log, so sorting them by
    // name puts the entries in order of time. Without it a run that crosses a full hour could
    // subtract the times the wrong way round.
    files.sort();
    QList<qint64> out;
    for (const QString &f : files) {
        QFile file(f);
        if (!file.open(QIODevice::ReadOnly))
            continue;
        // A log line starts with its time, for example "2021-03-04 07:15:00.005", which is exactly
        // 23 characters: 10 for the date, a blank and 12 for the time.
        for (const QByteArray &line : file.readAll().split('\n'))
            if (line.contains("Client TIMEOUT"))
                out << QDateTime::fromString(QString::fromLatin1(line.left(23)), QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"))
                           .toMSecsSinceEpoch();
    }
    return out;
}

// ---- the protocol ----------------------------------------------------------

class FakeStation : public ILanScaleStation
{
public:
    // Maps database ids to positions as in runStation, so both kinds of test expect the same scale
    // for an id. An id that is not in the map falls to position 0, the first scale.
    std::map<int, int> Positions{{1, 0}, {2, 1}, {3, 2}, {7, 3}, {5, 4}};
    // Stays as it is when a mode is set, since SetTrafficLightMode only records the call. Answers
    // from this station therefore keep the 2, whereas a real station answers in the new mode.
    int Mode = 2;
    std::array<int, 5> Passes{};
    std::array<bool, 5> Flags{};
    QList<int> ModesSet;
    int LightMode() const override { return Mode; }
    int ScalePosition(int id) const override
    {
        const auto it = Positions.find(id);
        return it == Positions.end() ? 0 : it->second;
    }
    int PassCounter(int p) const override { return Passes[size_t(p)]; }
    // Reads and clears in one step, so a second call gives false until the flag is set again. The
    // position must be 0 to 4, as the array access is not checked.
    bool TakeEventFlag(int p) override { return std::exchange(Flags[size_t(p)], false); }
    void SetTrafficLightMode(int m) override { ModesSet << m; }
};

// The fields hold different numbers (7, 1, 15, 4 and 3), so two that changed places in a request
// would show. "WL|WGT_OK|15|7|3" is the weighing number, the scale id and the request value, in
// that order.
TEST(WorkLanProtocol, RequestsOfEveryKind)
{
    TWorkLANClient c;
    c.ScaleDbId = 7;
    c.AnprMode = 1;
    c.WeighingNumber = 15;
    c.AdviceNumber = 4;
    c.RequestValue = 3;
    const struct
    {
        TLanRequestKind kind;
        const char *text;
    } cases[] = {{TLanRequestKind::StatusPoll, "WL|GS|7"},
                 {TLanRequestKind::LightMode, "WL|ANPR_M|1"},
                 {TLanRequestKind::WeighingConfirmed, "WL|WGT_OK|15|7|3"},
                 {TLanRequestKind::PlateCleared, "WL|ANPR_CLEAR|7"},
                 {TLanRequestKind::AdviceConfirmed, "WL|AWIZO_OK|4|7|3"},
                 {TLanRequestKind::ExitConfirmed, "WL|EXIT_OK|7|3"}};
    for (const auto &k : cases) {
        c.RequestKind = k.kind;
        EXPECT_EQ(BuildLanRequest(c), QLatin1String(k.text));
    }
}

TEST(WorkLanProtocol, AnswersAsTheTableSays)
{
    FakeStation s;
    // Only positions 0 and 3 have a count, so the sixth field tells which scale was used.
    // "WL|GS|7" finds position 3 and reports 9; "WL|GS|99" finds none, falls to position 0 and
    // reports 4, yet still echoes 99.
    s.Passes = {4, 0, 0, 9, 0};
    const struct
    {
        const char *request;
        const char *answer; // nullptr: none
    } cases[] = {
        {"WL|GS|3", "WL|GS|2||3|0|0|"},
        {"WL|GS", "WL|GS|2||0|4|0|"},
        {"WL|GS|99", "WL|GS|2||99|4|0|"},    // no scale has it: scale 1
        {"WL|GS|7", "WL|GS|2||7|9|0|"},
        {"WL|GS|x", "WL|GS|2||0|4|0|"},      // not a number: 0
        {"WL|ANPR_M", nullptr},
        {"WL|ANPR_M|1", "WL|ANPR_M|2||0|4|0|"},
        {"WL|WGT_OK|15", "WL|WGT_OK|2||0|4|0|"},
        {"WL|WGT_OK|15|7|700", "WL|WGT_OK|2||7|9|0|"},
        {"WL|WGT_OK", nullptr},
        {"WL|AWIZO_OK|3|2", "WL|AWIZO_OK|2||2|0|0|"},
        {"WL|ANPR_CLEAR|7", "WL|ANPR_CLEAR|2||7|9|0|"},
        {"WL|ANPR_CLEAR", "WL|ANPR_CLEAR|2||0|4|0|"},
        {"WL|EXIT_OK|2|3", "WL|EXIT_OK|2||2|0|0|"},
        {"WL|EXIT_OK", nullptr},
        {"wl|gs|1", nullptr},
        {"WL|gs|1", nullptr},
        {"WL|STATUS|1", nullptr},
        {"XX|GS|1", nullptr},
        {"WL", nullptr},
        {"", nullptr},
    };
    for (const auto &c : cases) {
        const auto a = AnswerLanRequest(QLatin1String(c.request), s);
        // A null expectation means no answer at all, which is kept apart from an empty one. An
        // answer ends with a separator, so its seven separators split into eight fields, the last
        // of them empty.
        if (c.answer) {
            ASSERT_TRUE(a.has_value()) << c.request;
            EXPECT_EQ(*a, QLatin1String(c.answer)) << c.request;
            EXPECT_EQ(a->split(QLatin1Char('|')).size(), 8) << c.request;
        } else {
            EXPECT_FALSE(a.has_value()) << c.request;
        }
    }
    // Among the requests above, "WL|ANPR_M|1" alone may set a mode; the same request without a
    // value neither gets an answer nor reaches the light control.
    EXPECT_EQ(s.ModesSet, QList<int>{1});
    // A set event flag is reported once.
    s.Flags[2] = true;
    EXPECT_EQ(*AnswerLanRequest(QStringLiteral("WL|GS|3"), s), QStringLiteral("WL|GS|2||3|0|1|"));
    EXPECT_EQ(*AnswerLanRequest(QStringLiteral("WL|GS|3"), s), QStringLiteral("WL|GS|2||3|0|0|"));
    // The client takes an answer of more than four fields.
    EXPECT_TRUE(IsLanAnswer(QStringLiteral("WL|GS|2||3")));
    // A trailing separator counts as a field: "WL|GS|2|" splits into four with an empty last one,
    // which is one too few, while the accepted text above has five.
    EXPECT_FALSE(IsLanAnswer(QStringLiteral("WL|GS|2|")));
    EXPECT_FALSE(IsLanAnswer(QStringLiteral("XL|GS|2||3")));
}

TEST(WorkLanProtocol, EveryLightModeRequestIsAnsweredAndItsModePassedOn)
{
    // The protocol does not check the range: 7 and -1 are handed on as they are. Text that is no
    // whole number, including an empty value and " 1x", becomes -1, and the peer gets the same
    // answer in each case.
    FakeStation s;
    const struct
    {
        const char *request;
        int passed; // what the light control is handed
    } cases[] = {
        {"WL|ANPR_M|0", 0},  {"WL|ANPR_M|1", 1}, {"WL|ANPR_M|2", 2},  {"WL|ANPR_M|x", -1},   {"WL|ANPR_M|7", 7},
        {"WL|ANPR_M|-1", -1}, {"WL|ANPR_M|3", 3}, {"WL|ANPR_M|", -1}, {"WL|ANPR_M| 1x", -1},
    };
    QList<int> passed;
    for (const auto &c : cases) {
        const auto a = AnswerLanRequest(QLatin1String(c.request), s);
        ASSERT_TRUE(a.has_value()) << c.request;
        EXPECT_EQ(*a, QStringLiteral("WL|ANPR_M|2||0|0|0|")) << c.request;
        passed << c.passed;
    }
    // Comparing the whole list catches a mode that was dropped, handed on twice or out of order,
    // which looking at the last one would not.
    EXPECT_EQ(s.ModesSet, passed);
}

TEST(WorkLanProtocol, RequestsSentBackToBackAreEachAnswered)
{
    // One read holding two polls: each answered for its own scale.
    EXPECT_EQ(SplitLanRequests(QStringLiteral("WL|GS|1WL|GS|7")), (QStringList{"WL|GS|1", "WL|GS|7"}));
    // TCP carries a stream of bytes without message borders, so two requests can arrive in one
    // read. The text is cut where a new "WL|" begins, and what stands before the first one is kept
    // as a piece of its own.
    EXPECT_EQ(SplitLanRequests(QStringLiteral("WL|GS|1")), QStringList{"WL|GS|1"});
    EXPECT_EQ(SplitLanRequests(QStringLiteral("xxWL|GS|1")), (QStringList{"xx", "WL|GS|1"}));
    FakeStation s;
    s.Passes = {4, 0, 0, 9, 0};
    QStringList answers;
    for (const QString &r : SplitLanRequests(QStringLiteral("WL|GS|1WL|GS|7")))
        if (auto a = AnswerLanRequest(r, s))
            answers << *a;
    EXPECT_EQ(answers, (QStringList{"WL|GS|2||1|4|0|", "WL|GS|2||7|9|0|"}));
}

TEST(WorkLanSettings, ChangedValuesOnlyAreWrittenAndLogsGoByTheHour)
{
    TConfig store;
    store.AutoCreate = false;
    TWorkLANServer s;
    s.LoadSettings(store);
    EXPECT_TRUE(s.AllowedClients.isEmpty());
    EXPECT_TRUE(s.IsAllowedClient(QStringLiteral("10.1.2.3")));
    // The arguments are the values wanted, and the object holds the present ones for comparison.
    // Here the log switch is the one that differs.
    s.SaveChangedSettings(store, false, QString(), true, QString());
    EXPECT_TRUE(store.ReadBool(QStringLiteral("WorkLANServer"), QStringLiteral("IsLogEnabled"), false));
    // The default "-" tells a key that was never written from one written with an empty value,
    // which an empty default would hide.
    EXPECT_EQ(store.ReadString(QStringLiteral("WorkLANServer"), QStringLiteral("EthernetPort"), QStringLiteral("-")),
              QStringLiteral("-")); // unchanged: not written
    // Semicolon, comma and blanks are mixed here because the list is typed by hand; it has to come
    // out as three bare addresses.
    store.WriteString(QStringLiteral("WorkLANServer"), QStringLiteral("AllowedClients"),
                      QStringLiteral("192.168.1.20; 192.168.1.21,127.0.0.1"));
    s.LoadSettings(store);
    EXPECT_EQ(s.AllowedClients, (QStringList{"192.168.1.20", "192.168.1.21", "127.0.0.1"}));
    EXPECT_TRUE(s.IsAllowedClient(QStringLiteral("::ffff:127.0.0.1")));
    EXPECT_FALSE(s.IsAllowedClient(QStringLiteral("192.168.1.22")));

    TWorkLANClient c;
    c.SaveChangedSettings(store, true, QStringLiteral("waga-2"), QString(), false, QString(), 2);
    EXPECT_TRUE(store.ReadBool(QStringLiteral("WorkLANClient"), QStringLiteral("Active"), false));
    EXPECT_EQ(store.ReadInteger(QStringLiteral("WorkLANClient"), QStringLiteral("ScaleIdx"), 0), 2);
    // Saving writes to the store and leaves the object alone: the store now has index 2 while the
    // running client keeps 0.
    EXPECT_EQ(c.ScaleIdx, 0);

    QTemporaryDir dir;
    const QDateTime at(QDate(2021, 3, 4), QTime(7, 15, 0, 5));
    // Of these three calls the first one writes: the second has logging switched off and the third
    // has a folder of blanks. The backslash at the end of the first folder must not become part of
    // a name.
    WriteWorkLANLog(true, dir.path() + QStringLiteral("\\"), QStringLiteral("SRV SEND: ż"), at);
    WriteWorkLANLog(false, dir.path(), QStringLiteral("off"), at);
    WriteWorkLANLog(true, QStringLiteral("  "), QStringLiteral("no folder"), at);
    QFile f(dir.filePath(QStringLiteral("2021/2021-03-04/07.log")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The letter is one byte, BF, where UTF-8 would take two, so the log is in a single-byte
    // Central European code page. The exact comparison also shows that the switched-off call added
    // no line.
    EXPECT_EQ(f.readAll(), QByteArray("2021-03-04 07:15:00.005 SRV SEND: \xBF\r\n"));
}

// The link asks no password: a station listens on loopback until its owner names an
// address, so no other machine reaches it by default.
TEST(WorkLanLinks, TheServerListensOnLoopbackUnlessAnAddressIsNamed)
{
    TConfig store;
    store.AutoCreate = false;
    TWorkLANServer s;
    s.LoadSettings(store);
    EXPECT_EQ(s.ListenAddress, QStringLiteral("127.0.0.1"));
    EXPECT_EQ(TWorkLANServer().ListenAddress, QStringLiteral("127.0.0.1"));
    s.Link = std::make_unique<TWorkLANServerLink>(s, std::unique_ptr<ILanScaleStation>(new FakeStation));
    s.Active = true;
    s.EthernetPort = QStringLiteral("0");
    s.ListenAddress.clear(); // an empty setting: loopback as well
    s.Start();
    ASSERT_TRUE(s.IsListening());
    // The setting still says 0, so the real port has to come from the link. The cast holds because
    // the link was created as this type a few lines above.
    const quint16 port = static_cast<TWorkLANServerLink *>(s.Link.get())->ServerPort();
    // Bound to 127.0.0.1 only: the kernel's table has no listener on every address.
    QFile tcp(QStringLiteral("/proc/net/tcp"));
    ASSERT_TRUE(tcp.open(QIODevice::ReadOnly));
    const QByteArray table = tcp.readAll();
    const QByteArray portHex = QByteArray::number(port, 16).toUpper().rightJustified(4, '0');
    EXPECT_TRUE(table.contains("0100007F:" + portHex)) << table.constData();
    // The tail is the empty remote address and the state 0A, a listening socket, so an unrelated
    // connection that happens to hold the same digits is not taken for a listener.
    EXPECT_FALSE(table.contains("00000000:" + portHex + " 00000000:0000 0A"));
    s.Stop();
}

// Each connected peer hears of a scale's event once: one poller cannot take the
// event from another.
TEST(WorkLanLinks, EveryConnectedPeerHearsOfAnEventOnce)
{
    TWorkLANServer s;
    // The link takes ownership of the station; this plain pointer serves to raise its flag later
    // and is valid only while s.Link exists.
    auto *station = new FakeStation;
    s.Link = std::make_unique<TWorkLANServerLink>(s, std::unique_ptr<ILanScaleStation>(station));
    s.Active = true;
    s.EthernetPort = QStringLiteral("0");
    s.Start();
    ASSERT_TRUE(s.IsListening());
    const quint16 port = static_cast<TWorkLANServerLink *>(s.Link.get())->ServerPort();
    QTcpSocket a, b;
    for (QTcpSocket *p : {&a, &b}) {
        p->connectToHost(QHostAddress::LocalHost, port);
        ASSERT_TRUE(p->waitForConnected(5000));
    }
    // Connecting succeeds as soon as the kernel has queued the peer, before the server has taken
    // it. This wait runs the event loop until both are counted, so the second peer is known before
    // the event happens.
    QTRY_COMPARE(static_cast<TWorkLANServerLink *>(s.Link.get())->ClientCount(), 2);
    // Server and peers share this thread, so events must be processed for the server to read and
    // answer; a plain blocking wait would hold it up. Field 6 is the event flag, as in
    // "WL|GS|2||7|0|1|", and a missing answer gives an empty text that fails the comparison.
    const auto poll = [&](QTcpSocket &p) {
        p.write("WL|GS|7");
        QByteArray answer;
        QElapsedTimer t;
        t.start();
        while (!answer.endsWith('|') && t.elapsed() < 5000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            p.waitForReadyRead(20);
            answer += p.readAll();
        }
        return QString::fromLatin1(answer).split(QLatin1Char('|')).value(6);
    };
    EXPECT_EQ(poll(a), QStringLiteral("0"));
    station->Flags[3] = true; // scale id 7 is at position 3
    EXPECT_EQ(poll(a), QStringLiteral("1"));
    EXPECT_EQ(poll(a), QStringLiteral("0"));
    // The first peer's poll has already cleared the flag in the station, so this 1 can only come
    // from what the link keeps for each peer.
    EXPECT_EQ(poll(b), QStringLiteral("1")) << "the other peer still hears of it";
    EXPECT_EQ(poll(b), QStringLiteral("0"));
    s.Stop();
}

TEST(WorkLanLinks, StartAndStopFollowTheSettings)
{
    QTemporaryDir dir;
    TWorkLANServer s;
    int changes = 0;
    // Counts the notices through the whole test: one from the start while not in use, none from
    // the failed start, one from the real start and one from the repeated start, 3 altogether.
    s.OnStateChange = [&] { ++changes; };
    FakeStation *station = new FakeStation;
    s.Link = std::make_unique<TWorkLANServerLink>(s, std::unique_ptr<ILanScaleStation>(station));
    s.Start(); // not in use: only the notice
    EXPECT_FALSE(s.IsListening());
    EXPECT_EQ(changes, 1);
    s.Active = true;
    s.IsLogEnabled = true;
    s.LogFolder = dir.path();
    // A port that is no number makes the start fail; the failure goes to the log, whose text is
    // checked near the end.
    s.EthernetPort = QStringLiteral("port");
    s.Start();
    EXPECT_FALSE(s.IsListening());
    EXPECT_EQ(changes, 1); // a failed start tells nobody
    s.EthernetPort = QStringLiteral("0");
    s.ListenAddress = QStringLiteral("127.0.0.1");
    s.Start();
    ASSERT_TRUE(s.IsListening());
    s.Start(); // a second start only tells
    EXPECT_EQ(changes, 3);
    // The first client is index 0, item 1; the next one item 2.
    const quint16 port = static_cast<TWorkLANServerLink *>(s.Link.get())->ServerPort();
    // The first peer is gone before the second one comes, so both get index 0 while the item
    // number goes on from 1 to 2. Without the wait for a count of 0 the second could arrive while
    // the first still holds its index.
    for (int i = 0; i < 2; ++i) {
        QTcpSocket peer;
        peer.connectToHost(QHostAddress::LocalHost, port);
        ASSERT_TRUE(peer.waitForConnected(5000));
        QTRY_COMPARE(static_cast<TWorkLANServerLink *>(s.Link.get())->ClientCount(), 1);
        peer.disconnectFromHost();
        QTRY_COMPARE(static_cast<TWorkLANServerLink *>(s.Link.get())->ClientCount(), 0);
    }
    s.Stop();
    EXPECT_FALSE(s.IsListening());
    QStringList log;
    QDirIterator it(dir.path(), {QStringLiteral("*.log")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile f(it.next());
        f.open(QIODevice::ReadOnly);
        log << QString::fromLatin1(f.readAll());
    }
    const QString all = log.join(QString());
    EXPECT_TRUE(all.contains(QStringLiteral("SRV StartTransmission Exception: ")));
    EXPECT_TRUE(all.contains(QStringLiteral("SRV Client 0 connected, ItemID 1")));
    EXPECT_TRUE(all.contains(QStringLiteral("SRV Client index 0 disconnected, ItemID 1")));
    EXPECT_TRUE(all.contains(QStringLiteral("SRV Client 0 connected, ItemID 2")));

    // A client without an address does not start and arms no timer.
    TWorkLANClient c;
    c.Link = std::make_unique<TWorkLANClientLink>(c);
    c.Active = true;
    c.EthernetPort = QString::number(port);
    EXPECT_FALSE(c.Start());
    const auto *link = static_cast<TWorkLANClientLink *>(c.Link.get());
    // Both timers have to be idle: a running one would go on polling or timing out for a client
    // that reported it did not start.
    EXPECT_FALSE(link->SendTimer().isActive() || link->AnswerTimer().isActive());
}

// ---- real stations ----------------------------------------------------------

// Sends one request and collects what comes back within the wait.
QString exchange(QTcpSocket &s, const QByteArray &request, int waitMs)
{
    s.write(request);
    s.flush();
    QByteArray got;
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < waitMs) {
        // Reading goes on until 20 ms pass with nothing new, so two answers sent one after the
        // other are collected together. When nothing comes, the whole wait is used up and the
        // result is empty.
        if (s.waitForReadyRead(20))
            got += s.readAll();
        else if (!got.isEmpty())
            break;
    }
    return QString::fromLatin1(got);
}

TEST(WorkLanStations, AServerStationAnswersOverItsSocket)
{
    QTemporaryDir log;
    // Flag "2" is a position, so it is the scale with id 3 that reports an event on the first
    // poll.
    Station server(QStringLiteral("server"), {{"VYK_TEST_LAN_FLAGS", "2"}, {"VYK_TEST_LAN_LOG", log.path()}});
    const auto port = server.waitFor(QStringLiteral("^PORT (\\d+)$"), 30000);
    ASSERT_TRUE(port.has_value()) << server.Lines().join(QLatin1Char('\n')).toStdString();
    QTcpSocket s;
    s.connectToHost(QHostAddress::LocalHost, quint16(port->toInt()));
    ASSERT_TRUE(s.waitForConnected(5000));
    // Scale 3 (id 3) has its event flag set: reported once.
    EXPECT_EQ(exchange(s, "WL|GS|3", 3000), QStringLiteral("WL|GS|2||3|0|1|"));
    EXPECT_EQ(exchange(s, "WL|GS|3", 3000), QStringLiteral("WL|GS|2||3|0|0|"));
    // The order of the rows matters: "WL|ANPR_M|1" changes the mode of the running station, so the
    // answers before it carry 2 in their third field and those from it on carry 1.
    const struct
    {
        const char *request;
        const char *answer; // empty: none comes
    } cases[] = {
        {"WL|GS", "WL|GS|2||0|0|0|"},
        {"WL|GS|99", "WL|GS|2||99|0|0|"},
        {"WL|ANPR_M", ""},
        {"wl|gs|1", ""},
        {"WL|STATUS|1", ""},
        {"XX|GS|1", ""},
        {"WL|WGT_OK|15|2|700", "WL|WGT_OK|2||2|0|0|"},
        {"WL|ANPR_M|1", "WL|ANPR_M|1||0|0|0|"}, // answered in the mode it set
        {"WL|GS|7", "WL|GS|1||7|0|0|"},
        {"WL|GS|1WL|GS|7", "WL|GS|1||1|0|0|WL|GS|1||7|0|0|"},
    };
    // An empty expected text shortens the wait to 400 ms, because silence can only be shown by
    // waiting it out; the other rows end as soon as their answer is complete.
    for (const auto &c : cases)
        EXPECT_EQ(exchange(s, c.request, *c.answer ? 3000 : 400), QLatin1String(c.answer)) << c.request;
    // The connection stays open after what it did not answer.
    EXPECT_EQ(s.state(), QAbstractSocket::ConnectedState);
    s.disconnectFromHost();
}

TEST(WorkLanStations, AServerStationTakesRequestsOnlyFromItsAllowedClients)
{
    // The one allowed address belongs to a range reserved for documentation, so the test's
    // loopback connection cannot come from it.
    Station server(QStringLiteral("server"), {{"VYK_TEST_LAN_ALLOWED", "192.0.2.10"}});
    const auto port = server.waitFor(QStringLiteral("^PORT (\\d+)$"), 30000);
    ASSERT_TRUE(port.has_value());
    QTcpSocket s;
    s.connectToHost(QHostAddress::LocalHost, quint16(port->toInt()));
    ASSERT_TRUE(s.waitForConnected(5000));
    s.write("WL|ANPR_M|0");
    // The server may already have closed the connection by now, and waitForDisconnected must not
    // be called on a socket that is no longer connected.
    if (s.state() == QAbstractSocket::ConnectedState)
        s.waitForDisconnected(5000);
    EXPECT_EQ(s.state(), QAbstractSocket::UnconnectedState);
    EXPECT_TRUE(s.readAll().isEmpty());
    // Loopback among the allowed addresses is served.
    Station open(QStringLiteral("server"), {{"VYK_TEST_LAN_ALLOWED", "192.0.2.10,127.0.0.1"}});
    const auto port2 = open.waitFor(QStringLiteral("^PORT (\\d+)$"), 30000);
    ASSERT_TRUE(port2.has_value());
    QTcpSocket t;
    t.connectToHost(QHostAddress::LocalHost, quint16(port2->toInt()));
    ASSERT_TRUE(t.waitForConnected(5000));
    EXPECT_EQ(exchange(t, "WL|GS|1", 3000), QStringLiteral("WL|GS|2||1|0|0|"));
}

TEST(WorkLanStations, AClientStationPollsAndWaitsOutAPeerThatDoesNotAnswer)
{
    // The client runs in its own process, so this side can use blocking waits and needs no event
    // loop. The socket taken from the server below belongs to it and is not deleted here.
    QTcpServer peer;
    ASSERT_TRUE(peer.listen(QHostAddress::LocalHost, 0));
    QTemporaryDir log;
    Station client(QStringLiteral("client"),
                   {{"VYK_TEST_LAN_PORT", QString::number(peer.serverPort())}, {"VYK_TEST_LAN_LOG", log.path()}});
    ASSERT_TRUE(client.waitFor(QStringLiteral("^(STARTED)$"), 30000).has_value());
    ASSERT_TRUE(peer.waitForNewConnection(10000));
    QTcpSocket *s = peer.nextPendingConnection();
    QElapsedTimer clock;
    // Returns the first data that arrives, and an empty text when the wait runs out, which then
    // fails the comparison with the expected poll.
    auto nextRequest = [&](int ms) {
        QByteArray got;
        while (got.isEmpty() && s->waitForReadyRead(ms))
            got += s->readAll();
        return QString::fromLatin1(got);
    };
    // Scale position 3 of the client has database id 7.
    EXPECT_EQ(nextRequest(5000), QStringLiteral("WL|GS|7"));
    // A five-field answer is handled: the next poll half a second later.
    s->write("WL|GS|2||3");
    clock.start();
    EXPECT_EQ(nextRequest(5000), QStringLiteral("WL|GS|7"));
    // The limit lies well below the 5 s time-out, so a poll this early shows that the answer was
    // accepted and the client did not wait it out.
    EXPECT_LT(clock.elapsed(), 2500);
    EXPECT_TRUE(client.waitFor(QStringLiteral("^ANSWER (WL\\|GS\\|2\\|\\|3)$"), 2000).has_value());
    // Four fields are not: the poll waits for the time-out (5 s and the half second).
    s->write("WL|GS|2|");
    clock.start();
    EXPECT_EQ(nextRequest(10000), QStringLiteral("WL|GS|7"));
    EXPECT_GE(clock.elapsed(), 5000);
    // No answer at all: a poll every 5.5 s, each after a "Client TIMEOUT".
    QList<qint64> at;
    clock.start();
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(nextRequest(10000), QStringLiteral("WL|GS|7"));
        at << clock.elapsed();
    }
    ASSERT_EQ(at.size(), 2);
    // Measured from poll to poll, so the delay before the first one does not count: 5 s of waiting
    // plus the half second makes 5500 ms, give or take 600.
    EXPECT_NEAR(double(at[1] - at[0]), 5500.0, 600.0);
    const QList<qint64> timeouts = timeoutTimes(log.path());
    // Three time-outs must be logged by now: one after the four-field answer and one before each
    // of the two polls in the loop.
    ASSERT_GE(timeouts.size(), 3);
    EXPECT_NEAR(double(timeouts.last() - timeouts[timeouts.size() - 2]), 5500.0, 600.0);
}

TEST(WorkLanStations, AClientStationReconnectsToAServerStationStartedAgain)
{
    QTemporaryDir log;
    // Held by pointer so that the station can be killed and replaced by a new process within the
    // test.
    auto server = std::make_unique<Station>(QStringLiteral("server"), std::map<QString, QString>{});
    const auto port = server->waitFor(QStringLiteral("^PORT (\\d+)$"), 30000);
    ASSERT_TRUE(port.has_value());
    Station client(QStringLiteral("client"), {{"VYK_TEST_LAN_PORT", *port}, {"VYK_TEST_LAN_LOG", log.path()}});
    // This answer shows that the link worked before the server is killed; otherwise the later one
    // could be a first connection and not a reconnection.
    ASSERT_TRUE(client.waitFor(QStringLiteral("^ANSWER (WL\\|GS\\|2\\|\\|7\\|0\\|0\\|)$"), 30000).has_value())
        << client.Lines().join(QLatin1Char('\n')).toStdString();
    server->kill();
    server.reset();
    // Polls go nowhere now; the server comes back on its port a second later.
    QTest::qWait(1000);
    server = std::make_unique<Station>(QStringLiteral("server"),
                                       std::map<QString, QString>{{"VYK_TEST_LAN_PORT", *port}});
    // The client knows just the old port, so the new station must get the very same one. If it
    // could not, it would end without a PORT line and the comparison would fail.
    ASSERT_EQ(server->waitFor(QStringLiteral("^PORT (\\d+)$"), 30000), port);
    QElapsedTimer clock;
    clock.start();
    // Drop the answers that were already on their way, then wait for a new one.
    client.waitFor(QStringLiteral("^(NEVER)$"), 200);
    ASSERT_TRUE(client.waitFor(QStringLiteral("^ANSWER (WL\\|GS\\|2\\|\\|7\\|0\\|0\\|)$"), 20000).has_value());
    // Two full rounds of time-out and pause take 11 s, so the limit lets the client miss two polls
    // before it has to be connected again.
    EXPECT_LT(clock.elapsed(), 12000);
    // At least one poll must have run into its time-out while the server was away, which shows
    // that the break was noticed.
    EXPECT_FALSE(timeoutTimes(log.path()).isEmpty());
}

} // namespace
