// Bad input and silence over the real link: a pseudo-terminal or a loopback
// socket, the scale's own port and timers (shortened).
//  - One damaged record never stops a scale: the good records behind it are
//    published (every streaming code).
//  - The no-response watch counts records, not bytes: an indicator that sends
//    only garbage is shown as lost.
//  - The indicators that send only on an event (codes 59, 60, 75, 78) show what
//    the station waits for, or the running axle total, while silent.
//  - The lowest reading counts the first record after a time-out.
//  - Time-out details of codes 2, 49, 83 and 87; the buffers that start empty
//    at an opening; the first step of every stepped protocol at configuration.

#include <gtest/gtest.h>

#include "scale/Scale.h"
#include "scale/ScaleProtocols.h"
#include "scale/ScaleTexts.h"
#include "scale/ScaleTrans.h"
#include "support/LineFrames.h"
#include "support/PrintoutFrames.h"
#include "support/ProtocolFrames.h"
#include "support/ScaleRigs.h"
#include "support/ScaleTestSupport.h"
#include "support/TestFolders.h"

using namespace vyktest;

namespace {

// The frame with every digit turned into a letter: still a record's shape, no weight.
QByteArray Damaged(const QByteArray &Frame)
{
    QByteArray d = Frame;
    for (char &c : d)
        if (c >= '0' && c <= '9')
            c = 'x';
    return d;
}

std::vector<int> StreamingCodes()
{
    std::vector<int> codes;
    int n = 0;
    const TProtocolDef *t = ProtocolTable(&n);
    for (int i = 0; i < n; ++i) {
        const TProtocolDef &d = t[i];
        if (!d.HasParser() || !d.HasSerial() || d.PollCmd || d.Step || d.Code == 13 || d.Code == 34)
            continue;
        const std::vector<TSampleFrame> s = SampleFrames(d.Code);
        if (s.size() < 2 || s.front().Expected.isEmpty())
            continue;
        codes.push_back(d.Code);
    }
    return codes;
}

class DamagedRecord : public ::testing::TestWithParam<int>
{
};

TEST_P(DamagedRecord, GoodRecordsBehindItArePublished)
{
    const int code = GetParam();
    TPtyScale line(code, 3000);
    ASSERT_TRUE(line.ok());
    TRecordingHost &host = line.Host;
    const std::vector<TSampleFrame> s = SampleFrames(code);
    const TSampleFrame &a = s[0], &b = s[1];
    line.Pty.write(a.Frame);
    ASSERT_TRUE(waitUntil([&] { return LastIs(host, a.Expected); }, 3000)) << "code " << code;
    // A damaged record, and half of one.
    line.Pty.write(Damaged(b.Frame) + b.Frame.left(b.Frame.size() / 2));
    // Then good records, each sent after the one before it was read.
    for (const TSampleFrame *f : {&b, &a, &b})
        EXPECT_TRUE(line.writeUntil(f->Frame, [&] { return LastIs(host, f->Expected); }, 3000))
            << "code " << code << ": " << f->Expected.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Streaming, DamagedRecord, ::testing::ValuesIn(StreamingCodes()),
                         [](const ::testing::TestParamInfo<int> &i) { return "Code" + std::to_string(i.param); });

class GarbageOnly : public ::testing::TestWithParam<int>
{
};

// An indicator that keeps sending bytes that make no record is lost, like a silent one.
TEST_P(GarbageOnly, IsNoTransmission)
{
    const int code = GetParam();
    EnsureScaleTexts();
    TPtyScale line(code, 300);
    ASSERT_TRUE(line.ok());
    TRecordingHost &host = line.Host;
    TPtyPair &pty = line.Pty;
    TScale *scale = line.Scale.get();
    const TSampleFrame good = SampleFrames(code).front();
    pty.write(good.Frame);
    ASSERT_TRUE(waitUntil([&] { return LastIs(host, good.Expected); }, 3000));
    const QByteArray junk = Damaged(good.Frame);
    EXPECT_TRUE(waitUntil([&] {
        pty.write(junk.left(3));
        pty.write(junk.mid(3));
        return host.last() && host.last()->ExtraText == strNO_TRANSMISSION_WITH_SCALE;
    }, 5000)) << "code " << code;
    EXPECT_FALSE(host.last()->Valid);
    EXPECT_TRUE(scale->Trans->WeightText.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Codes, GarbageOnly, ::testing::Values(10, 18, 30, 36, 43, 8, 90),
                         [](const ::testing::TestParamInfo<int> &i) { return "Code" + std::to_string(i.param); });

// A host that keeps the running axle total of the axle weighing window.
class TAxleHost : public TRecordingHost
{
public:
    double AxleRunningTotal() override { return Total; }
    double Total = 0;
};

bool LastExtraIs(TRecordingHost &h, const QString &Extra)
{
    return h.last() && !h.last()->Valid && h.last()->State == 0 && h.last()->ExtraText == Extra &&
           h.last()->WeightText == QStringLiteral(" x x x    ");
}

} // namespace

// Codes 78 and 59 on a healthy but silent line: "waiting for PRINT" at every interval.
TEST(EventIndicators, PrintIndicatorsWaitForPrint)
{
    FormatSettings() = TFormatSettings::Polish();
    EnsureScaleTexts();
    for (int code : {78, 59}) {
        TRecordingHost host;
        TPtyPair pty;
        ASSERT_TRUE(pty.ok());
        auto scale = SerialScaleRow(code, pty.slavePath());
        StartScale(*scale, 200, 30);
        ASSERT_TRUE(waitUntil([&] { return host.countText(QStringLiteral(" x x x    ")) >= 2; }, 3000)) << code;
        EXPECT_TRUE(LastExtraIs(host, strtxtWaitForPRINT)) << code;
        EXPECT_EQ(host.validCount(), 0);
        EXPECT_TRUE(scale->Trans->ResponseTimer->isActive() || scale->Trans->PollTimer->isActive());
    }
}

// Code 59 on TCP: a healthy silent link waits for PRINT; a lost one is reconnected
// and shown as lost.
TEST(EventIndicators, PrintIndicatorOnTcpReconnects)
{
    FormatSettings() = TFormatSettings::Polish();
    EnsureScaleTexts();
    TRecordingHost host;
    TLoopbackIndicator ind;
    ASSERT_TRUE(ind.listen());
    auto scale = TcpScaleRow(59, ind.port());
    StartScale(*scale, 200, 30);
    ASSERT_TRUE(waitUntil([&] { return ind.hasClient() && scale->IsIndicatorConnected(); }));
    ASSERT_TRUE(waitUntil([&] { return LastExtraIs(host, strtxtWaitForPRINT); }, 3000));
    const int before = ind.Connections;
    ind.dropClient();
    EXPECT_TRUE(waitUntil([&] { return LastExtraIs(host, strNO_TRANSMISSION_WITH_SCALE); }, 3000));
    EXPECT_TRUE(waitUntil([&] { return ind.Connections > before && scale->IsIndicatorConnected(); }, 5000));
    // A ticket on the new connection is read as before.
    ind.write(TicketDini("17/12/26", "10:15:30", "1500"));
    EXPECT_TRUE(waitUntil([&] { return LastIs(host, QStringLiteral("1500")); }, 3000));
}

// A ticket that is still arriving is not cut by the time-out of its silence.
TEST(EventIndicators, TicketArrivingSlowlyIsRead)
{
    FormatSettings() = TFormatSettings::Polish();
    EnsureScaleTexts();
    for (int code : {78, 59}) {
        TRecordingHost host;
        TPtyPair pty;
        ASSERT_TRUE(pty.ok());
        auto scale = SerialScaleRow(code, pty.slavePath());
        StartScale(*scale, 250, 30);
        const QByteArray ticket = code == 78 ? TicketLaumas("12345", "17.12.2026", "10:15", "1234")
                                             : TicketDini("17/12/26", "10:15:30", "1234");
        // Eight pieces, 100 ms apart: the whole ticket takes longer than the time-out.
        const int piece = static_cast<int>(ticket.size() + 7) / 8;
        for (int i = 0; i < ticket.size(); i += piece) {
            pty.write(ticket.mid(i, piece));
            waitUntil([] { return false; }, 100);
        }
        EXPECT_TRUE(waitUntil([&] { return LastIs(host, QStringLiteral("1234")); }, 2000)) << code;
    }
}

// Code 75: silent on a healthy line, it waits for the axle weighing.
TEST(EventIndicators, AxlePrintoutIndicatorWaitsForTheAxleWeighing)
{
    FormatSettings() = TFormatSettings::Polish();
    EnsureScaleTexts();
    TRecordingHost host;
    TPtyPair pty;
    ASSERT_TRUE(pty.ok());
    auto scale = SerialScaleRow(75, pty.slavePath());
    StartScale(*scale, 200, 30);
    ASSERT_TRUE(waitUntil([&] { return LastExtraIs(host, strtxtWaitForAxleWeighing); }, 3000));
    EXPECT_EQ(strtxtWaitForAxleWeighing, QString::fromUtf8("Oczekiwanie na ważenie osi"));
    pty.write(PrintoutYaohua({"1200", "1300"}, "2500", "9"));
    EXPECT_TRUE(waitUntil([&] { return LastIs(host, QStringLiteral("2500")); }, 3000));
}

// Code 60: a silent indicator with the port open publishes the running axle
// total as a valid weight at every interval; never the no-transmission reading.
TEST(EventIndicators, AxleIndicatorPublishesTheRunningTotal)
{
    FormatSettings() = TFormatSettings::Polish();
    EnsureScaleTexts();
    TAxleHost host;
    host.Total = 2460;
    TPtyPair pty;
    ASSERT_TRUE(pty.ok());
    auto scale = SerialScaleRow(60, pty.slavePath());
    StartScale(*scale, 200, 30);
    ASSERT_TRUE(waitUntil([&] { return host.countText(QStringLiteral("2460")) >= 2; }, 3000));
    EXPECT_TRUE(LastIs(host, QStringLiteral("2460")));
    EXPECT_EQ(host.countText(QStringLiteral(" x x x    ")), 0);
    EXPECT_EQ(scale->Trans->WeightText, QStringLiteral("2460"));
    // The total counts for the lowest reading too.
    EXPECT_DOUBLE_EQ(scale->Trans->MinMassSeen, 2460);
}

// The lowest reading since the last weighing counts every parsed reading, also
// the first one after a time-out, and the printed weighings of code 78.
TEST(LowestReading, CountsTheFirstRecordAfterATimeout)
{
    FormatSettings() = TFormatSettings::Polish();
    EnsureScaleTexts();
    {
        TRecordingHost host;
        TPtyPair pty;
        ASSERT_TRUE(pty.ok());
        auto scale = SerialScaleRow(8, pty.slavePath());
        StartScale(*scale, 150, 30);
        ASSERT_DOUBLE_EQ(scale->Trans->MinMassSeen, -100000.0);
        // Silent: the time-out clears the received flag...
        ASSERT_TRUE(waitUntil([&] { return !scale->Trans->DataReceived; }, 3000));
        // ...and the record that ends the silence is still counted.
        pty.write(F8(' ', "700", ' '));
        ASSERT_TRUE(waitUntil([&] { return LastIs(host, QStringLiteral("700")); }, 3000));
        EXPECT_DOUBLE_EQ(scale->Trans->MinMassSeen, 700);
        pty.write(F8(' ', "1500", ' ') + F8('-', "1500", ' '));
        ASSERT_TRUE(waitUntil([&] { return LastIs(host, QStringLiteral("-1500")); }, 3000));
        EXPECT_DOUBLE_EQ(scale->Trans->MinMassSeen, 700); // -1500 kg never lowers it
        pty.write(F8(' ', "20", ' '));
        ASSERT_TRUE(waitUntil([&] { return LastIs(host, QStringLiteral("20")); }, 3000));
        EXPECT_DOUBLE_EQ(scale->Trans->MinMassSeen, 20);
    }
    {
        TRecordingHost host;
        TPtyPair pty;
        ASSERT_TRUE(pty.ok());
        auto scale = SerialScaleRow(78, pty.slavePath());
        StartScale(*scale, 150, 30);
        ASSERT_TRUE(waitUntil([&] { return LastExtraIs(host, strtxtWaitForPRINT); }, 3000));
        pty.write(TicketLaumas("12345", "17.12.2026", "10:15", "1234"));
        ASSERT_TRUE(waitUntil([&] { return LastIs(host, QStringLiteral("1234")); }, 3000));
        EXPECT_DOUBLE_EQ(scale->Trans->MinMassSeen, 1234);
    }
}

// Code 2: a time-out ends a waiting confirmed weighing.
TEST(TimeoutDetails, PreciaTimeoutEndsTheWaitingWeighing)
{
    FormatSettings() = TFormatSettings::Polish();
    TRecordingHost host;
    TPtyPair pty;
    ASSERT_TRUE(pty.ok());
    auto scale = SerialScaleRow(2, pty.slavePath());
    StartScale(*scale, 150, 30);
    scale->Trans->WaitingForConfirmed = true;
    EXPECT_TRUE(waitUntil([&] { return !scale->Trans->WaitingForConfirmed; }, 4000));
}

// Code 83 on TCP: 3000 ms until the first time-out, 2500 ms after it.
TEST(TimeoutDetails, MettlerSdaOnTcpWatchesEvery2500MsAfterTheFirstTimeout)
{
    FormatSettings() = TFormatSettings::Polish();
    TRecordingHost host;
    TLoopbackIndicator ind;
    ASSERT_TRUE(ind.listen());
    auto scale = TcpScaleRow(83, ind.port());
    scale->Connect();
    ASSERT_TRUE(waitUntil([&] { return ind.hasClient() && scale->IsIndicatorConnected(); }));
    EXPECT_EQ(scale->Trans->ResponseTimer->interval(), 3000);
    scale->Trans->ResponseTimer->setInterval(100); // the first silent period, shortened
    EXPECT_TRUE(waitUntil([&] { return scale->Trans->ResponseTimer->interval() == 2500; }, 3000));
}

// Code 87: connecting leaves a poll cycle that already runs alone.
TEST(TimeoutDetails, ScaleServerConnectLeavesARunningPollTimer)
{
    FormatSettings() = TFormatSettings::Polish();
    TRecordingHost host;
    TLoopbackIndicator ind;
    ASSERT_TRUE(ind.listen());
    auto scale = TcpScaleRow(87, ind.port());
    scale->Connect();
    ASSERT_TRUE(waitUntil([&] { return ind.hasClient() && scale->IsIndicatorConnected(); }));
    ind.dropClient();
    ASSERT_TRUE(waitUntil([&] { return !scale->IsIndicatorConnected(); }));
    // The poll cycle runs (a long step here) while the socket connects again.
    scale->Trans->PollTimer->setTimerType(Qt::PreciseTimer); // remainingTime to the millisecond
    scale->Trans->PollTimer->setInterval(60000);
    scale->Trans->PollTimer->start();
    QElapsedTimer since;
    since.start();
    waitUntil([] { return false; }, 500);
    scale->Trans->ReconnectSocket();
    ASSERT_TRUE(waitUntil([&] { return scale->IsIndicatorConnected(); }));
    waitUntil([] { return false; }, 300);
    ASSERT_TRUE(scale->Trans->PollTimer->isActive());
    EXPECT_LE(scale->Trans->PollTimer->remainingTime(), 60000 - since.elapsed() + 50);
}

// Code 49 (Modbus TCP): a silent period forgets the weight's stability, and a new
// connection starts without the weight the last one read.
TEST(TimeoutDetails, SmaForgetsItsWeightOnSilenceAndOnConnecting)
{
    FormatSettings() = TFormatSettings::Polish();
    TRecordingHost host;
    TLoopbackIndicator ind;
    ASSERT_TRUE(ind.listen());
    auto scale = TcpScaleRow(49, ind.port());
    scale->Trans->SmaWeight = 1500;
    scale->Connect();
    ASSERT_TRUE(waitUntil([&] { return ind.hasClient() && scale->IsIndicatorConnected(); }));
    EXPECT_EQ(scale->Trans->SmaWeight, 0.0f);
    scale->Trans->LastWeight = 1200;
    scale->Trans->LastWeightChange = scale->Trans->ElapsedMs();
    scale->Trans->ResponseTimer->setInterval(100);
    EXPECT_TRUE(waitUntil([&] { return scale->Trans->LastWeight == 0 && scale->Trans->LastWeightChange == 0; }, 3000));
}

// The receive buffer starts empty with the openings that read a printout or a
// login from it: code 59's connection, code 85's port, code 75's port (also when
// a time-out finds it open).
TEST(TimeoutDetails, PrintoutAndLoginBuffersStartEmptyAtOpening)
{
    FormatSettings() = TFormatSettings::Polish();
    TRecordingHost host;
    {
        TLoopbackIndicator ind;
        ASSERT_TRUE(ind.listen());
        auto scale = TcpScaleRow(59, ind.port());
        scale->Connect();
        ASSERT_TRUE(waitUntil([&] { return ind.hasClient() && scale->IsIndicatorConnected(); }));
        ind.dropClient();
        ASSERT_TRUE(waitUntil([&] { return !scale->IsIndicatorConnected(); }));
        scale->Trans->RxText = "G :  12";
        scale->Trans->OpenSocket();
        EXPECT_TRUE(scale->Trans->RxText.isEmpty());
    }
    for (int code : {85, 75}) {
        TPtyPair pty;
        ASSERT_TRUE(pty.ok());
        auto scale = SerialScaleRow(code, pty.slavePath());
        scale->Connect();
        ASSERT_TRUE(scale->IsIndicatorConnected()) << code;
        scale->Trans->RxText = "READY FOR";
        scale->Trans->ReopenPort();
        EXPECT_TRUE(scale->Trans->RxText.isEmpty()) << code;
    }
}

// Configuring a link starts each stepped protocol at its first step, whatever
// step the earlier link stopped in.
TEST(ConfigureSteps, EverySteppedProtocolStartsAtItsFirstStep)
{
    struct TCase
    {
        int Code;
        quint16 TScaleTrans::*Field;
        quint16 Expected;
    };
    const TCase cases[] = {
        {3, &TScaleTrans::SeqState, 32},   {4, &TScaleTrans::BinState, 1},   {19, &TScaleTrans::DdpState, 1},
        {21, &TScaleTrans::SmartState, 1}, {22, &TScaleTrans::It3000State, 1}, {29, &TScaleTrans::Micro94State, 1},
        {35, &TScaleTrans::ScalexState, 1}, {42, &TScaleTrans::DynState, 1}, {61, &TScaleTrans::RiceState, 1},
    };
    for (const TCase &c : cases) {
        TScaleTrans t(1);
        t.*c.Field = 64;
        ASSERT_TRUE(t.ConfigureSerial(0, c.Code, 2, 0, 0, 3, 7, 400, QStringLiteral("/nonexistent/tty"))) << c.Code;
        EXPECT_EQ(t.*c.Field, c.Expected) << c.Code;
    }
}
