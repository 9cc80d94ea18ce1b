// The indicator link end to end: a scripted indicator writes records into a
// pseudo-terminal or a loopback socket, the scale reads them through the real
// port, and the test sees what the station publishes and sends.

#include <gtest/gtest.h>

#include <QSerialPort>
#include <QSignalSpy>
#include <QTcpSocket>

#include "scale/Scale.h"
#include "scale/ScaleProtocols.h"
#include "scale/ScaleTexts.h"
#include "scale/ScaleTrans.h"
#include "support/ProtocolFrames.h"
#include "support/ScaleRigs.h"
#include "support/ScaleTestSupport.h"
#include "support/TestFolders.h"

using namespace vyktest;

namespace {
const QString kLost = QStringLiteral(" x x x    ");

std::unique_ptr<TScale> MakeSerialScale(int Code, const QString &Port, int ResponseMs = 150)
{
    auto s = SerialScaleRow(Code, Port);
    StartScale(*s, ResponseMs, 30);
    return s;
}

std::unique_ptr<TScale> MakeTcpScale(int Code, quint16 Port, int ResponseMs = 150)
{
    auto s = TcpScaleRow(Code, Port);
    StartScale(*s, ResponseMs, 30);
    return s;
}

class SerialProtocols : public ::testing::TestWithParam<int>
{
};

// Every status-byte protocol read from a real serial line.
TEST_P(SerialProtocols, ReadsItsRecords)
{
    FormatSettings() = TFormatSettings::Polish();
    TRecordingHost host;
    TPtyPair pty;
    ASSERT_TRUE(pty.ok());
    auto scale = MakeSerialScale(GetParam(), pty.slavePath(), 2000);
    ASSERT_TRUE(scale->IsIndicatorConnected());
    for (const TSampleFrame &f : SampleFrames(GetParam())) {
        pty.write(f.Frame);
        EXPECT_TRUE(waitUntil([&] { return LastIs(host, f.Expected); }, 3000)) << f.Expected.toStdString();
    }
    EXPECT_TRUE(scale->Trans->DataReceived);
    EXPECT_EQ(scale->Trans->NoResponseCount, 0);
}

INSTANTIATE_TEST_SUITE_P(StatusByte, SerialProtocols, ::testing::Values(68, 69, 15, 65, 6, 41, 39, 37, 33),
                         [](const ::testing::TestParamInfo<int> &i) { return "Code" + std::to_string(i.param); });

class TcpProtocols : public ::testing::TestWithParam<int>
{
};

TEST_P(TcpProtocols, ReadsItsRecords)
{
    FormatSettings() = TFormatSettings::Polish();
    TRecordingHost host;
    TLoopbackIndicator ind;
    ASSERT_TRUE(ind.listen());
    auto scale = MakeTcpScale(GetParam(), ind.port(), 2000);
    ASSERT_TRUE(waitUntil([&] { return ind.hasClient() && scale->IsIndicatorConnected(); }));
    for (const TSampleFrame &f : SampleFrames(GetParam())) {
        ind.write(f.Frame);
        EXPECT_TRUE(waitUntil([&] { return LastIs(host, f.Expected); }, 3000)) << f.Expected.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(StatusByte, TcpProtocols, ::testing::Values(65, 41, 33),
                         [](const ::testing::TestParamInfo<int> &i) { return "Code" + std::to_string(i.param); });

TEST(ScaleLink, SerialOnlyCodesRefuseTcpAndTheReverse)
{
    TRecordingHost host;
    TScaleTrans t(1);
    EXPECT_FALSE(t.ConfigureTCP(0, 68, QStringLiteral("4001"), QStringLiteral("127.0.0.1"), 400));
    EXPECT_FALSE(t.ConfigureTCP(0, 13, QStringLiteral("4001"), QStringLiteral("127.0.0.1"), 400));
    EXPECT_FALSE(t.ConfigureSerial(0, 0, 2, 0, 0, 3, 7, 400, QStringLiteral("/dev/null")));
    EXPECT_FALSE(t.ConfigureSerial(0, 49, 2, 0, 0, 3, 7, 400, QStringLiteral("/dev/null")));
    EXPECT_FALSE(t.ConfigureSerial(0, 87, 2, 0, 0, 3, 7, 400, QStringLiteral("/dev/null")));
    EXPECT_TRUE(t.ConfigureTCP(0, 65, QStringLiteral("4001"), QStringLiteral("127.0.0.1"), 400));
    EXPECT_TRUE(t.IsTcp);
    EXPECT_EQ(t.PollTimer->interval(), 300);
    EXPECT_EQ(t.ResponseTimer->interval(), 3000);
    EXPECT_TRUE(t.ConfigureSerial(0, 68, 2, 0, 0, 3, 7, 400, QStringLiteral("/dev/null")));
    EXPECT_FALSE(t.IsTcp);
    EXPECT_EQ(t.ResponseTimer->interval(), 1500);
    EXPECT_EQ(t.MinConfirmWeight, 400);
}

// The stream command goes out after opening, a zero request on the next tick.
TEST(ScaleLink, PfisterStartsTheStreamAndSendsZero)
{
    TRecordingHost host;
    TPtyPair pty;
    auto scale = MakeSerialScale(37, pty.slavePath(), 2000);
    QByteArray wire;
    ASSERT_TRUE(waitUntil([&] {
        wire += pty.readAvailable();
        return wire.contains("\x02S01;COF9;MSV?,0;\x03");
    }));
    scale->RequestZero();
    pty.write(FramePfister('+', "0000010", 0x30)); // the stream wakes the poll for the zero
    wire.clear();
    ASSERT_TRUE(waitUntil([&] {
        wire += pty.readAvailable();
        return wire.contains("\x02S01;STP;CDL;MSV?,0;\x03");
    }));
    EXPECT_FALSE(scale->Trans->ZeroRequest);
    EXPECT_EQ(scale->Trans->PfisterState, 4);
}

// Auto-zero: a small steady weight on an idle scale asks the indicator to zero.
TEST(ScaleLink, AutoZeroSendsTheZeroCommand)
{
    TRecordingHost host;
    TPtyPair pty;
    auto scale = MakeSerialScale(37, pty.slavePath(), 2000);
    scale->SetZeroAutoEnabled(true);
    scale->SetZeroAutoTime(0);
    QByteArray wire;
    for (int i = 0; i < 50 && !wire.contains("STP;CDL"); ++i) {
        pty.write(FramePfister('+', "0000012", 0x30));
        waitUntil([&] {
            wire += pty.readAvailable();
            return wire.contains("STP;CDL");
        }, 100);
    }
    EXPECT_TRUE(wire.contains("\x02S01;STP;CDL;MSV?,0;\x03"));
}

// The confirmed weighing hands over a stable weight at or above the minimum.
TEST(ScaleLink, ConfirmedWeighingOverTheLine)
{
    TRecordingHost host;
    TPtyPair pty;
    auto scale = MakeSerialScale(6, pty.slavePath(), 2000);
    scale->MinWeight = 400;
    scale->Trans->RequestConfirmedWeight();
    EXPECT_TRUE(scale->Trans->WaitingForConfirmed);
    pty.write(FrameHbm(0x00, ' ', "001000")); // in motion
    ASSERT_TRUE(waitUntil([&] { return LastIs(host, QStringLiteral("1000")); }));
    EXPECT_TRUE(scale->Trans->WaitingForConfirmed);
    pty.write(FrameHbm(0x10, ' ', "001020")); // stable
    ASSERT_TRUE(waitUntil([&] { return !scale->Trans->WaitingForConfirmed; }));
    EXPECT_DOUBLE_EQ(scale->Trans->ConfirmedWeight, 1020.0);
    EXPECT_EQ(scale->IsWeighingRequestPending(), false);
}

// Silence: two quiet periods publish nothing, the third and every later one
// publish the no-transmission reading; the first good record ends it.
TEST(ScaleLink, SilentIndicatorIsReportedFromTheThirdPeriod)
{
    TRecordingHost host;
    TPtyPair pty;
    auto scale = MakeSerialScale(37, pty.slavePath(), 120);
    pty.write(FramePfister('+', "0001000", 0x30));
    ASSERT_TRUE(waitUntil([&] { return LastIs(host, QStringLiteral("1000")); }));
    QSignalSpy timeouts(scale->Trans->ResponseTimer, &QTimer::timeout);
    QByteArray wire = pty.readAvailable();
    ASSERT_TRUE(waitUntil([&] { return host.countText(kLost) >= 1; }, 3000));
    EXPECT_EQ(timeouts.count(), 3);
    const TReading lost = *host.last();
    EXPECT_FALSE(lost.Valid);
    EXPECT_EQ(lost.State, 0);
    EXPECT_EQ(lost.ExtraText, strNO_TRANSMISSION_WITH_SCALE);
    EXPECT_TRUE(scale->Trans->WeightText.isEmpty());
    ASSERT_TRUE(waitUntil([&] { return host.countText(kLost) >= 3; }, 3000));
    // Each silent period resent the stream command.
    wire += pty.readAvailable();
    EXPECT_GE(wire.count("COF9"), 3);
    pty.write(FramePfister('+', "0001000", 0x30));
    ASSERT_TRUE(waitUntil([&] { return LastIs(host, QStringLiteral("1000")); }));
    EXPECT_EQ(scale->Trans->NoResponseCount, 0);
}

// A serial device that disappears and comes back under the same name is reopened;
// the loss clears the reading at once (not after the silent periods) and is reported
// once, with its cause, not on every retry.
TEST(ScaleLink, VanishedSerialDeviceIsReopened)
{
    TempStation station;
    TRecordingHost host;
    TSocatPair socat(station.root());
    ASSERT_TRUE(socat.start());
    auto scale = MakeSerialScale(6, socat.stationPath(), 120);
    ASSERT_TRUE(scale->IsIndicatorConnected());
    QFile ind(socat.indicatorPath());
    ASSERT_TRUE(ind.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
    ind.write(FrameHbm(0x10, ' ', "000500"));
    ASSERT_TRUE(waitUntil([&] { return LastIs(host, QStringLiteral("500")); }));
    QSignalSpy silent(scale->Trans->ResponseTimer, &QTimer::timeout);
    ind.close();
    socat.stop();
    ASSERT_TRUE(waitUntil([&] { return host.countText(kLost) >= 1; }, 5000));
    EXPECT_EQ(silent.count(), 0) << "the reading stayed through silent periods";
    ASSERT_EQ(host.Problems.size(), 1);
    EXPECT_TRUE(host.Problems[0].startsWith(QStringLiteral("Utracono połączenie z miernikiem"))) << host.Problems[0].toStdString();
    EXPECT_TRUE(host.Problems[0].contains(socat.stationPath())) << host.Problems[0].toStdString();
    EXPECT_FALSE(host.Problems[0].contains(QStringLiteral("inny program"))) << host.Problems[0].toStdString();
    ASSERT_TRUE(waitUntil([&] { return host.countText(kLost) >= 3; }, 5000));
    EXPECT_FALSE(scale->IsIndicatorConnected());
    EXPECT_EQ(host.Problems.size(), 1);
    ASSERT_TRUE(socat.start());
    ASSERT_TRUE(waitUntil([&] { return scale->IsIndicatorConnected(); }, 5000));
    QFile ind2(socat.indicatorPath());
    ASSERT_TRUE(ind2.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
    ASSERT_TRUE(waitUntil([&] {
        ind2.write(FrameHbm(0x10, ' ', "000700"));
        return LastIs(host, QStringLiteral("700"));
    }, 5000));
}

// A port that cannot be opened at start is reported once and retried.
TEST(ScaleLink, MissingPortIsRetriedUntilItAppears)
{
    TempStation station;
    TRecordingHost host;
    TSocatPair socat(station.root());
    auto scale = MakeSerialScale(6, socat.stationPath(), 100);
    EXPECT_FALSE(scale->IsIndicatorConnected());
    ASSERT_TRUE(waitUntil([&] { return host.countText(kLost) >= 2; }, 3000));
    ASSERT_EQ(host.Problems.size(), 1);
    // The cause is the missing device, not a port taken by another program.
    EXPECT_TRUE(host.Problems[0].contains(QStringLiteral("nie istnieje"))) << host.Problems[0].toStdString();
    EXPECT_FALSE(host.Problems[0].contains(QStringLiteral("inny program"))) << host.Problems[0].toStdString();
    ASSERT_TRUE(socat.start());
    ASSERT_TRUE(waitUntil([&] { return scale->IsIndicatorConnected(); }, 3000));
    QFile ind(socat.indicatorPath());
    ASSERT_TRUE(ind.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
    ASSERT_TRUE(waitUntil([&] {
        ind.write(FrameHbm(0x10, ' ', "000300"));
        return LastIs(host, QStringLiteral("300"));
    }, 3000));
}

// A TCP indicator that drops the connection and comes back is reconnected.
TEST(ScaleLink, DroppedTcpPeerIsReconnected)
{
    TRecordingHost host;
    TLoopbackIndicator ind;
    ASSERT_TRUE(ind.listen());
    const quint16 port = ind.port();
    auto scale = MakeTcpScale(41, port, 120);
    ASSERT_TRUE(waitUntil([&] { return ind.hasClient(); }));
    ind.write(FrameCas(0x30, "  900"));
    ASSERT_TRUE(waitUntil([&] { return LastIs(host, QStringLiteral("900")); }));
    // The peer drops the connection.
    ind.dropClient();
    ASSERT_TRUE(waitUntil([&] { return ind.Connections >= 2 && ind.hasClient(); }, 5000));
    ind.write(FrameCas(0x30, "  950"));
    ASSERT_TRUE(waitUntil([&] { return LastIs(host, QStringLiteral("950")); }));
    // The indicator goes away altogether and comes back on the same port.
    ind.close();
    ASSERT_TRUE(waitUntil([&] { return host.countText(kLost) >= 1; }, 5000));
    TLoopbackIndicator again;
    ASSERT_TRUE(again.listen(port));
    ASSERT_TRUE(waitUntil([&] { return again.hasClient(); }, 5000));
    again.write(FrameCas(0x30, "  990"));
    ASSERT_TRUE(waitUntil([&] { return LastIs(host, QStringLiteral("990")); }));
}

// A TCP indicator that is not there: no problem box, the lost reading and retries.
TEST(ScaleLink, UnreachableTcpIndicatorPublishesLostReading)
{
    TRecordingHost host;
    quint16 port = 0;
    {
        TLoopbackIndicator probe;
        ASSERT_TRUE(probe.listen());
        port = probe.port();
    }
    auto scale = MakeTcpScale(65, port, 100);
    scale->Trans->ConnectTimer->setInterval(50);
    ASSERT_TRUE(waitUntil([&] { return host.countText(kLost) >= 2; }, 5000));
    EXPECT_TRUE(host.Problems.isEmpty());
    TLoopbackIndicator late;
    ASSERT_TRUE(late.listen(port));
    ASSERT_TRUE(waitUntil([&] { return late.hasClient(); }, 5000));
    late.write(FrameRiceLakeWeightronix(0x30, "   444"));
    ASSERT_TRUE(waitUntil([&] { return LastIs(host, QStringLiteral("444")); }));
}

// A zero asked for while the port is gone stays pending and goes out once the
// port is back.
TEST(ScaleLink, ZeroRequestSurvivesAClosedPort)
{
    TempStation station;
    TRecordingHost host;
    TSocatPair socat(station.root());
    auto scale = MakeSerialScale(37, socat.stationPath(), 100);
    EXPECT_FALSE(scale->IsIndicatorConnected());
    scale->RequestZero();
    waitUntil([] { return false; }, 250);
    EXPECT_TRUE(scale->Trans->ZeroRequest);
    ASSERT_TRUE(socat.start());
    QSerialPort ind(socat.indicatorPath());
    ASSERT_TRUE(ind.open(QIODevice::ReadOnly));
    QByteArray wire;
    ASSERT_TRUE(waitUntil([&] {
        wire += ind.readAll();
        return wire.contains("STP;CDL");
    }, 5000));
    EXPECT_FALSE(scale->Trans->ZeroRequest);
}

TEST(ScaleLink, BadLineSettingsFallBackToSaneValues)
{
    TRecordingHost host;
    TScaleTrans t(1);
    EXPECT_TRUE(t.ConfigureSerial(0, 6, 99, -1, 17, 8, 400, 400, QStringLiteral("/nonexistent/tty")));
    EXPECT_EQ(t.ComPort->baudRate(), 9600);
    EXPECT_EQ(t.ComPort->dataBits(), QSerialPort::Data8);
    EXPECT_EQ(t.ComPort->parity(), QSerialPort::NoParity);
    EXPECT_EQ(t.ComPort->stopBits(), QSerialPort::OneStop);
    EXPECT_EQ(t.ComPort->flowControl(), QSerialPort::NoFlowControl);
}

TEST(ScaleLink, DisconnectStopsEverything)
{
    TRecordingHost host;
    TPtyPair pty;
    auto scale = MakeSerialScale(6, pty.slavePath(), 50);
    scale->Disconnect();
    EXPECT_FALSE(scale->IsIndicatorConnected());
    EXPECT_FALSE(scale->Trans->PollTimer->isActive());
    EXPECT_FALSE(scale->Trans->ResponseTimer->isActive());
    host.clear();
    waitUntil([] { return false; }, 300);
    EXPECT_TRUE(host.Readings.empty());
}

} // namespace
