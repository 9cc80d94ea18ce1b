// The status-character, plain-weight, fixed-line and STX-ETX protocols end to
// end: a scripted indicator writes records into a pseudo-terminal or a
// loopback socket, the scale reads them through the real port, and the test
// sees what the station publishes and what it sends (polls, zero commands).

#include <gtest/gtest.h>

#include "scale/Scale.h"
#include "scale/ScaleProtocols.h"
#include "scale/ScaleTrans.h"
#include "support/LineFrames.h"
#include "support/ProtocolFrames.h"
#include "support/ScaleRigs.h"
#include "support/ScaleTestSupport.h"
#include "support/TestFolders.h"

using namespace vyktest;

namespace {
std::unique_ptr<TScale> SerialScale(int Code, const QString &Port, int ResponseMs = 2000)
{
    auto s = SerialScaleRow(Code, Port);
    StartScale(*s, ResponseMs, 30);
    return s;
}

std::unique_ptr<TScale> TcpScale(int Code, quint16 Port)
{
    auto s = TcpScaleRow(Code, Port);
    StartScale(*s, 2000, 30);
    return s;
}

class LineFamiliesSerial : public ::testing::TestWithParam<int>
{
};

TEST_P(LineFamiliesSerial, ReadsItsRecords)
{
    FormatSettings() = TFormatSettings::Polish();
    TRecordingHost host;
    TPtyPair pty;
    ASSERT_TRUE(pty.ok());
    auto scale = SerialScale(GetParam(), pty.slavePath());
    ASSERT_TRUE(scale->IsIndicatorConnected());
    for (const TSampleFrame &f : SampleFrames(GetParam())) {
        ASSERT_TRUE(waitUntil([&] {
            pty.write(f.Frame);
            return waitUntil([&] { return LastIs(host, f.Expected); }, 150);
        }, 4000)) << f.Expected.toStdString();
    }
    EXPECT_TRUE(scale->Trans->DataReceived);
}

INSTANTIATE_TEST_SUITE_P(Codes, LineFamiliesSerial,
                         ::testing::Values(8, 9, 38, 66, 67, 64, 14, 55, 56, 18, 10, 36, 63, 90, 57, 58, 81, 46, 47,
                                           20, 17, 16, 50, 12, 43, 11, 27),
                         [](const ::testing::TestParamInfo<int> &i) { return "Code" + std::to_string(i.param); });

class LineFamiliesTcp : public ::testing::TestWithParam<int>
{
};

TEST_P(LineFamiliesTcp, ReadsItsRecords)
{
    FormatSettings() = TFormatSettings::Polish();
    TRecordingHost host;
    TLoopbackIndicator ind;
    ASSERT_TRUE(ind.listen());
    auto scale = TcpScale(GetParam(), ind.port());
    ASSERT_TRUE(waitUntil([&] { return ind.hasClient() && scale->IsIndicatorConnected(); }));
    for (const TSampleFrame &f : SampleFrames(GetParam())) {
        ASSERT_TRUE(waitUntil([&] {
            ind.write(f.Frame);
            return waitUntil([&] { return LastIs(host, f.Expected); }, 150);
        }, 4000)) << f.Expected.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Codes, LineFamiliesTcp, ::testing::Values(17, 20, 36, 90),
                         [](const ::testing::TestParamInfo<int> &i) { return "Code" + std::to_string(i.param); });

// What the poll step sends, and the zero command in its place when one is pending.
TEST(LineFamiliesLink, PollAndZeroCommands)
{
    struct TCase
    {
        int Code;
        QByteArray Poll; // empty: the indicator streams, nothing is polled
        QByteArray Zero;
    } cases[] = {
        {56, "IP\r\n", "Z\r\n"}, {64, "XG\r\n", "KZERO\r\n"}, {47, "\x05", ""}, {10, "", "<FZ>"}, {36, "", "<FZ>"},
        {17, "", "20120008:0B;"},
    };
    for (const TCase &c : cases) {
        TRecordingHost host;
        TPtyPair pty;
        ASSERT_TRUE(pty.ok());
        auto scale = SerialScale(c.Code, pty.slavePath(), 300);
        QByteArray wire;
        if (!c.Poll.isEmpty()) {
            EXPECT_TRUE(waitUntil([&] {
                wire += pty.readAvailable();
                return wire.contains(c.Poll);
            }, 3000)) << c.Code;
        }
        if (c.Zero.isEmpty())
            continue;
        scale->Trans->ZeroRequest = true;
        wire.clear();
        EXPECT_TRUE(waitUntil([&] {
            // Streaming indicators wake the poll for a pending zero with their records.
            if (c.Poll.isEmpty())
                pty.write(SampleFrames(c.Code).front().Frame);
            return waitUntil([&] {
                wire += pty.readAvailable();
                return wire.contains(c.Zero);
            }, 100);
        }, 3000)) << c.Code;
        EXPECT_FALSE(scale->Trans->ZeroRequest) << c.Code;
        if (c.Code == 64) {
            EXPECT_EQ(scale->Trans->CardinalStep, TScaleTrans::csZero);
            pty.write("OK\r\n");
            EXPECT_TRUE(waitUntil([&] { return scale->Trans->CardinalStep == TScaleTrans::csWeight; }, 3000));
        }
    }
}

// A silent streaming indicator: the third silent period on shows the lost link.
TEST(LineFamiliesLink, SilenceShowsNoTransmission)
{
    TRecordingHost host;
    TPtyPair pty;
    ASSERT_TRUE(pty.ok());
    auto scale = SerialScale(8, pty.slavePath(), 100);
    pty.write(F8(' ', "1200", ' '));
    ASSERT_TRUE(waitUntil([&] { return LastIs(host, QStringLiteral("1200")); }, 3000));
    EXPECT_TRUE(waitUntil([&] { return host.last() && host.last()->WeightText == QStringLiteral(" x x x    "); }, 3000));
    EXPECT_FALSE(scale->Trans->DataReceived);
    pty.write(F8(' ', "1300", ' '));
    EXPECT_TRUE(waitUntil([&] { return LastIs(host, QStringLiteral("1300")); }, 3000));
    EXPECT_EQ(scale->Trans->NoResponseCount, 0);
}

} // namespace
