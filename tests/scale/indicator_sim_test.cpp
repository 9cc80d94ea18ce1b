// scripts/indicator-sim, the simulated indicator for trying the station without
// hardware, driving the station's real scale link: over a pseudo-terminal for
// each serial code it speaks, over loopback TCP for its TCP code, with the
// weight changed from its console.

#include <gtest/gtest.h>

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "scale/ScaleProtocols.h"
#include "support/ScaleRigs.h"
#include "support/TestFolders.h"

using namespace vyktest;

namespace {

// Tcp picks the simulator's option and the station's kind of link alike, so both ends agree.
struct SimCase
{
    int Code;
    bool Tcp;
};

// googletest finds this by argument-dependent lookup, so it must stay in the namespace of SimCase;
// failure messages then show the code and link instead of raw bytes.
void PrintTo(const SimCase &c, std::ostream *os) { *os << "code " << c.Code << (c.Tcp ? " tcp" : " serial"); }

class IndicatorSim : public ::testing::TestWithParam<SimCase>
{
protected:
    // Runs after a failed assertion too, so no simulator outlives its test. It asks for a normal
    // exit first and kills the process only after five seconds; the second wait lets QProcess
    // collect the killed process.
    void TearDown() override
    {
        if (sim.state() != QProcess::NotRunning) {
            sim.write("quit\n");
            if (!sim.waitForFinished(5000)) {
                sim.kill();
                sim.waitForFinished(5000);
            }
        }
    }
    // Starts the simulator; returns its start line.
    QString Start(const QStringList &args)
    {
        // Keeps error output apart, so that a warning cannot be taken for the start line.
        sim.setProcessChannelMode(QProcess::SeparateChannels);
        sim.start(QStringLiteral("python3"), QStringList{QStringLiteral(VYK_SOURCE_DIR "/scripts/indicator-sim")} + args);
        // The empty result makes the caller's check of the start line fail, which ends the test
        // there.
        if (!sim.waitForStarted(10000))
            return QString();
        // Also stops when the process has ended, so refused arguments fail at once instead of
        // after 15 seconds.
        waitUntil([&] { return sim.canReadLine() || sim.state() == QProcess::NotRunning; }, 15000);
        return QString::fromUtf8(sim.readLine()).trimmed();
    }
    // Declared before sim and therefore destroyed after it: the folder that holds the link
    // outlasts the process using it.
    QTemporaryDir dir;
    QProcess sim;
};

} // namespace

TEST_P(IndicatorSim, TheStationReadsTheWeightSetAtItsConsole)
{
    const SimCase c = GetParam();
    const QString link = dir.filePath(QStringLiteral("indicator"));
    QStringList args{QStringLiteral("--code"), QString::number(c.Code), QStringLiteral("--weight"), QStringLiteral("1200"),
                     QStringLiteral("--interval"), QStringLiteral("50"), QStringLiteral("--quiet")};
    // TCP port 0 lets the system choose a free port, so parallel runs do not collide; the number
    // must then be read from the start line.
    if (c.Tcp)
        args << QStringLiteral("--tcp") << QStringLiteral("127.0.0.1:0");
    else
        args << QStringLiteral("--pty") << link;
    const QString first = Start(args);
    // The start line also shows that the simulator is ready, so the station connects only after
    // it.
    ASSERT_TRUE(first.startsWith(QStringLiteral("indicator-sim: code %1 on").arg(c.Code))) << first.toStdString();

    // Declared before scale, so it outlives the scale that reports to it.
    TRecordingHost host;
    std::unique_ptr<TScale> scale;
    if (c.Tcp) {
        // Takes the digits after the last colon, so a line ending in ":40123" gives 40123. The
        // colon after "indicator-sim" does not match, as no digits up to the line's end follow it.
        const QRegularExpressionMatch m = QRegularExpression(QStringLiteral(":(\\d+)$")).match(first);
        ASSERT_TRUE(m.hasMatch()) << first.toStdString();
        scale = TcpScaleRow(c.Code, quint16(m.captured(1).toUInt()));
    } else {
        scale = SerialScaleRow(c.Code, link);
    }
    StartScale(*scale, 1500, 100);
    EXPECT_TRUE(waitUntil([&] { return LastIs(host, QStringLiteral("1200")); }, 10000))
        << (host.last() ? host.last()->WeightText.toStdString() : "no reading");

    sim.write("set 2540\n");
    EXPECT_TRUE(waitUntil([&] { return LastIs(host, QStringLiteral("2540")); }, 10000));
    // Climbs to 4000 kg in half a second. LastIs looks at the newest reading alone, so the values
    // on the way do no harm.
    sim.write("up 4000 0.5\n");
    EXPECT_TRUE(waitUntil([&] { return LastIs(host, QStringLiteral("4000")); }, 10000));
    sim.write("down 0.3\n");
    EXPECT_TRUE(waitUntil([&] { return LastIs(host, QStringLiteral("0")); }, 10000));
    // Closes the station's end while the simulator still runs; TearDown stops that afterwards.
    scale->Disconnect();
}

INSTANTIATE_TEST_SUITE_P(Codes, IndicatorSim,
                         ::testing::Values(SimCase{6, false}, SimCase{8, false}, SimCase{63, false}, SimCase{15, false}, SimCase{41, false}, SimCase{68, false},
                                           SimCase{69, false}, SimCase{41, true}),
                         [](const ::testing::TestParamInfo<SimCase> &i) {
                             // Code 41 is run over both links, so the suffix is needed to keep the
                             // names unique: Code41Serial and Code41Tcp.
                             return "Code" + std::to_string(i.param.Code) + (i.param.Tcp ? "Tcp" : "Serial");
                         });

TEST(IndicatorSimHelp, DescribesItsUse)
{
    QProcess p;
    p.start(QStringLiteral("python3"), {QStringLiteral(VYK_SOURCE_DIR "/scripts/indicator-sim"), QStringLiteral("--help")});
    ASSERT_TRUE(p.waitForFinished(10000));
    const QString out = QString::fromUtf8(p.readAllStandardOutput());
    EXPECT_EQ(p.exitCode(), 0);
    // The keys the station reads for a scale, as the settings file names them.
    for (const char *word : {"--pty", "--tcp", "--code", "up [KG] [S]", "down", "hold", "[Scale1]", "Active = 1",
                             "ScaleType", "Com = <LINK>", "Ethernet = 1", "IP_Port"})
        EXPECT_TRUE(out.contains(QLatin1String(word))) << word;
    // The link path belongs under the Com key; help that offered it as a port would mislead
    // whoever copies the lines.
    EXPECT_FALSE(out.contains(QLatin1String("Port = <LINK>")));
    QProcess bad;
    bad.start(QStringLiteral("python3"), {QStringLiteral(VYK_SOURCE_DIR "/scripts/indicator-sim"), QStringLiteral("--code"),
                                          QStringLiteral("6"), QStringLiteral("--tcp"), QStringLiteral("0")});
    ASSERT_TRUE(bad.waitForFinished(10000));
    EXPECT_EQ(bad.exitCode(), 2); // code 6 is serial only
}

// --list names each code's model as the station's settings list shows it, beside the
// ScaleType number that selects it.
TEST(IndicatorSimHelp, ListsEachCodeWithTheModelTheSettingsShow)
{
    QProcess p;
    p.start(QStringLiteral("python3"), {QStringLiteral(VYK_SOURCE_DIR "/scripts/indicator-sim"), QStringLiteral("--list")});
    ASSERT_TRUE(p.waitForFinished(10000));
    EXPECT_EQ(p.exitCode(), 0);
    const QStringList lines = QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // Seven is the number of distinct codes that the link test above runs.
    ASSERT_GE(lines.size(), 7);
    // Captures code, ScaleType and model. The lazy third group lets a model name contain spaces
    // and ends it before the first "serial".
    const QRegularExpression row(QStringLiteral("^\\s*(\\d+)\\s+ScaleType=(\\d+)\\s+(.+?)\\s+serial"));
    for (const QString &line : lines) {
        const QRegularExpressionMatch m = row.match(line);
        // Each non-empty line has to match, so a heading or footer in the list would fail here.
        ASSERT_TRUE(m.hasMatch()) << line.toStdString();
        const int code = m.captured(1).toInt();
        // The setting is the code less two: code 63 is chosen with ScaleType=61.
        EXPECT_EQ(m.captured(2).toInt(), code - 2) << line.toStdString();
        EXPECT_EQ(m.captured(3).toStdString(), ProtocolModelName(quint8(code)).toStdString()) << "code " << code;
    }
}
