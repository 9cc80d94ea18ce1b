// The traffic-light modules with their own devices: the ASCII I/O module and the
// USB relay board over pseudo-terminals, the Ethernet I/O module against a real
// Modbus TCP server whose coils and registers are read back after each switch.

#include <gtest/gtest.h>

#include <QSignalSpy>

#include "devices/vykTrafficLight.h"
#include "support/DeviceRigs.h"
#include "support/ModbusPeer.h"
#include "support/TestFolders.h"

using vyktest::waitUntil;

namespace {

QByteArray Hex(const char *h) { return QByteArray::fromHex(h); }

// Turns output numbers into the 0-based array: Only({1, 3}) sets o[0] and o[2]. A number below 1
// would wrap round in the size_t cast and index far outside the array, so callers pass 1 to 8.
TOutputs8 Only(std::initializer_list<int> outputs) // 1-based output numbers
{
    TOutputs8 o{};
    for (int n : outputs)
        o[size_t(n - 1)] = true;
    return o;
}

struct TFrameCase
{
    const char *Name;
    QByteArray Frame;
    QByteArray Expected;
};

// The expected bytes are written out by hand, so an error in a frame builder cannot hide on both
// sides of the comparison. In the Modbus rows the first seven bytes are the TCP header with length
// 0006 and unit 01; then come the function, the address and a count or value. The pulse builder
// counts from 0: argument 2 gives address 0012 hex, which is 16 + 2, for output 3.
TEST(TrafficLightModule, Frames)
{
    const TFrameCase rows[] = {
        {"ascii read", TTrafficLight::AsciiReadFrame(), QByteArray("$016\r")},
        {"ascii write", TTrafficLight::AsciiWriteFrame(0x06), QByteArray("#010006\r")},
        {"ascii write high", TTrafficLight::AsciiWriteFrame(0xAF), QByteArray("#0100AF\r")},
        {"modbus read outputs", TTrafficLight::ModbusReadOutputsFrame(), Hex("000000000006010300200001")},
        {"modbus read 8 inputs", TTrafficLight::ModbusReadInputsFrame(0), Hex("000000000006010200000008")},
        {"modbus read 6 inputs", TTrafficLight::ModbusReadInputsFrame(1), Hex("000000000006010200000006")},
        {"modbus unknown device", TTrafficLight::ModbusReadInputsFrame(5), Hex("000000000006010200000000")},
        {"modbus write", TTrafficLight::ModbusWriteOutputsFrame(0x41), Hex("000000000006010600200041")},
        {"modbus pulse 3", TTrafficLight::ModbusPulseFrame(2), Hex("00000000000601050012FF00")},
        {"relay 2 on", TTrafficLight::RelayFrame(2, true), Hex("FF0201")},
        {"relay 7 off", TTrafficLight::RelayFrame(7, false), Hex("FF0700")},
    };
    for (const TFrameCase &r : rows)
        EXPECT_EQ(r.Frame.toHex(' '), r.Expected.toHex(' ')) << r.Name;
    // Output n is bit n - 1: outputs 1 and 3 give 1 + 4 = 05, and 81 hex is 128 + 1, so outputs 8
    // and 1.
    EXPECT_EQ(TTrafficLight::ToByte(Only({1, 3})), 0x05);
    EXPECT_EQ(TTrafficLight::FromByte(0x81), Only({1, 8}));
}

TEST(TrafficLightModule, ScaleIndexOutsideTheFiveHasNothing)
{
    // With the flags of all scales set, a false answer has to come from the index itself; 4 is the
    // last valid one.
    TTrafficLight l(1);
    for (auto &s : l.Lights)
        s.Scl = true;
    for (auto &b : l.Barriers)
        b.SclBarrier = true;
    for (int i : {-1, 5, 7}) {
        EXPECT_FALSE(l.HasLightsForScale(i)) << i;
        EXPECT_FALSE(l.HasBarrierForScale(i)) << i;
    }
    EXPECT_TRUE(l.HasLightsForScale(4));
}

TEST(TrafficLightModule, AsciiModuleReadsThenWritesTheToggledByte)
{
    vyktest::TDevicePty pty;
    ASSERT_TRUE(pty.ok());
    TTrafficLight l(1);
    l.Active = true;
    l.SoftType = 0;
    l.Com = pty.slavePath();
    QSignalSpy changed(&l, &TTrafficLight::Changed);
    l.Open(true);
    EXPECT_EQ(pty.readAtLeast(5), QByteArray("$016\r"));
    // Outputs 05 (1 and 3 on), inputs 0A (2 and 4 active).
    pty.write("!050A\r");
    ASSERT_TRUE(waitUntil([&] { return l.LinkAlive; }));
    EXPECT_EQ(l.Outputs, Only({1, 3}));
    EXPECT_EQ(l.Inputs, Only({2, 4}));
    EXPECT_EQ(l.ProtocolState, TTrafficLight::StateOutputsRead);
    EXPECT_GE(changed.count(), 1);

    // The event loop does not run between the two requests, so they merge into a single write: the
    // outputs 05 toggled by 01 and 02 give 06. Sending that frame uses up ToggleRequests, so the
    // same toggle is not applied twice.
    l.QueueOutputs(Only({1}), false);
    l.QueueOutputs(Only({2}), false);
    EXPECT_EQ(pty.readAtLeast(8), QByteArray("#010006\r"));
    EXPECT_EQ(l.ProtocolState, TTrafficLight::StateWritePending);
    EXPECT_EQ(l.ToggleRequests, TOutputs8{});
    pty.write(">");
    ASSERT_TRUE(waitUntil([&] { return l.ProtocolState == TTrafficLight::StateStart; }));
    // The next step reads the module again.
    EXPECT_EQ(pty.readAtLeast(5), QByteArray("$016\r"));
    pty.write("!0600\r");
    ASSERT_TRUE(waitUntil([&] { return l.Outputs == Only({2, 3}); }));
    l.Close();
}

TEST(TrafficLightModule, AsciiModuleMarksTheLinkDeadAfterTwoMissedReplies)
{
    vyktest::TDevicePty pty;
    ASSERT_TRUE(pty.ok());
    TTrafficLight l(2);
    l.Active = true;
    l.Com = pty.slavePath();
    l.Open(true);
    EXPECT_EQ(pty.readAtLeast(5), QByteArray("$016\r"));
    pty.write("!0000\r");
    ASSERT_TRUE(waitUntil([&] { return l.LinkAlive; }));
    // Silence: two resends, then the link counts as dead while polling goes on.
    ASSERT_TRUE(waitUntil([&] { return !l.LinkAlive; }, 8000));
    // The three are the poll that follows the first reply and its two resends. More may have gone
    // out by now, because polling does not stop.
    const QByteArray sent = pty.readAvailable();
    EXPECT_GE(sent.count("$016\r"), 3);
    pty.write("!0100\r");
    ASSERT_TRUE(waitUntil([&] { return l.LinkAlive && l.Outputs == Only({1}); }, 4000));
}

TEST(TrafficLightModule, PortThatCannotOpenIsReportedOnce)
{
    vyktest::TProblemRecorder problems;
    TTrafficLight l(3);
    l.Active = true;
    l.Com = QStringLiteral("/dev/vyk-no-such-port");
    QSignalSpy changed(&l, &TTrafficLight::Changed);
    l.Open(true);
    // The response timer retries silently and keeps the owner informed.
    ASSERT_TRUE(waitUntil([&] { return changed.count() >= 2; }, 6000));
    // Changed has fired at least twice by now, so a report repeated with each retry would show up
    // here as a second text.
    ASSERT_EQ(problems.Texts.size(), 1);
    EXPECT_TRUE(problems.Texts.front().contains(QStringLiteral("/dev/vyk-no-such-port")));
    EXPECT_FALSE(l.LinkAlive);
}

TEST(TrafficLightModule, ProgramWithoutOwnLinkStillTicksItsChangeEvent)
{
    TTrafficLight l(1);
    l.Active = true;
    l.SoftType = 2;
    QSignalSpy changed(&l, &TTrafficLight::Changed);
    l.Open(true);
    EXPECT_FALSE(l.Link.IsOpen());
    ASSERT_TRUE(waitUntil([&] { return changed.count() >= 2; }, 6000));
    EXPECT_FALSE(l.LinkAlive);

    // SoftType 7 counts as alive straight from Open, with no device and no waiting, and Open also
    // clears a Closing flag that was left set.
    TTrafficLight terminal(2);
    terminal.Active = true;
    terminal.SoftType = 7;
    terminal.Closing = true;
    terminal.Open(true);
    EXPECT_TRUE(terminal.LinkAlive);
    EXPECT_FALSE(terminal.Closing);
}

TEST(TrafficLightModule, RelayBoardSwitchesEveryOutputOneAStep)
{
    vyktest::TDevicePty pty;
    ASSERT_TRUE(pty.ok());
    TTrafficLight l(1);
    l.Active = true;
    l.SoftType = 6;
    l.Com = pty.slavePath();
    l.Open(true);
    QByteArray off;
    // Opening sends an off frame for each of the eight relays, 8 x 3 = 24 bytes, so the board
    // starts in a known state. The pty never answers in this test, yet the link comes alive: for
    // this board sending is enough.
    for (int r = 1; r <= 8; ++r)
        off += TTrafficLight::RelayFrame(r, false);
    EXPECT_EQ(pty.readAtLeast(off.size()).toHex(' '), off.toHex(' '));
    ASSERT_TRUE(waitUntil([&] { return l.LinkAlive; }));
    // Outputs 3 and 8 are relays too: they go out, lowest first, one a step.
    l.QueueOutputs(Only({8, 3}), false);
    EXPECT_EQ(pty.readAtLeast(6).toHex(' '), Hex("FF0301FF0801").toHex(' '));
    EXPECT_EQ(l.Outputs, Only({3, 8}));
    // A request toggles, it does not set: naming 3 again while it is on sends its off frame and
    // leaves 8 alone.
    l.QueueOutputs(Only({3}), false);
    EXPECT_EQ(pty.readAtLeast(3).toHex(' '), Hex("FF0300").toHex(' '));
    EXPECT_EQ(l.Outputs, Only({8}));
    l.Close();
}

// The peer is declared first so that the module is destroyed before the server it talks to. SetUp
// starts the peer before it fills in the module, because the port has to be known by then.
struct TrafficLightModuleEthernet : testing::Test
{
    vyktest::TModbusPeer peer;
    TTrafficLight module{1};

    void SetUp() override
    {
        ASSERT_TRUE(peer.start());
        module.Active = true;
        module.SoftType = 1;
        module.EthernetIP = QStringLiteral("127.0.0.1");
        module.EthernetPort = peer.port();
    }
};

TEST_F(TrafficLightModuleEthernet, ReadsOutputsAndInputsInTurn)
{
    // Register 32 is the 0020 hex of the read-outputs frame, and 05 stands for outputs 1 and 3.
    // The peer counts inputs from 0, so its 0 and 3 appear in the module as 1 and 4.
    peer.setReg(32, 0x05);
    peer.setInput(0, true);
    peer.setInput(3, true);
    TOutputs8 protect{};
    module.OnProtectInputs = [&](const TOutputs8 &in) { protect = in; };
    module.Open(true);
    ASSERT_TRUE(waitUntil([&] { return module.Outputs == Only({1, 3}) && module.Inputs == Only({1, 4}); }));
    EXPECT_TRUE(module.LinkAlive);
    EXPECT_EQ(protect, Only({1, 4}));
    const QList<int> f = peer.functions();
    ASSERT_GE(f.size(), 2);
    EXPECT_EQ(f.mid(0, 2), (QList<int>{3, 2}));
    EXPECT_EQ(peer.requests().at(1).toHex(), TTrafficLight::ModbusReadInputsFrame(0).toHex());
}

TEST_F(TrafficLightModuleEthernet, SixInputModuleAsksForSixInputs)
{
    module.DeviceType = 1;
    module.Open(true);
    ASSERT_TRUE(waitUntil([&] { return peer.functions().contains(2); }));
    for (const QByteArray &r : peer.requests()) {
        // Byte 7 is the function code, right after the seven header bytes; 2 reads inputs.
        if (quint8(r.at(7)) == 2) {
            EXPECT_EQ(r.toHex(), TTrafficLight::ModbusReadInputsFrame(1).toHex());
        }
    }
}

TEST_F(TrafficLightModuleEthernet, ToggleWritesTheOutputRegisterAndPulsesGoOutLowestFirst)
{
    peer.setReg(32, 0x05);
    module.Open(true);
    // In this state the outputs have already been read as 05, which gives the toggle a base to
    // work from: 05 with 1 and 2 toggled is 06.
    ASSERT_TRUE(waitUntil([&] { return module.ProtocolState == TTrafficLight::StateInputsRead; }));
    module.QueueOutputs(Only({1, 2}), false);
    ASSERT_TRUE(waitUntil([&] { return peer.reg(32) == 0x06; }));
    ASSERT_TRUE(waitUntil([&] { return module.Outputs == Only({2, 3}); }));

    peer.clearRequests();
    // Queued as 5 and 3 but expected on the wire as 3 and then 5, at coils 18 and 20.
    module.QueueOutputs(Only({5, 3}), true);
    ASSERT_TRUE(waitUntil([&] { return peer.coil(16 + 2) && peer.coil(16 + 4); }));
    QList<QByteArray> pulses;
    for (const QByteArray &r : peer.requests())
        if (quint8(r.at(7)) == 5)
            pulses << r;
    ASSERT_EQ(pulses.size(), 2);
    EXPECT_EQ(pulses[0].toHex(), TTrafficLight::ModbusPulseFrame(2).toHex());
    EXPECT_EQ(pulses[1].toHex(), TTrafficLight::ModbusPulseFrame(4).toHex());
    EXPECT_EQ(peer.reg(32), 0x06); // a pulse leaves the output register alone
}

TEST_F(TrafficLightModuleEthernet, ModuleUnpluggedAndPluggedInAgain)
{
    peer.setReg(32, 0x01);
    module.Open(true);
    ASSERT_TRUE(waitUntil([&] { return module.LinkAlive && module.Outputs == Only({1}); }));
    // The second peer must take the same port, since the module's settings stay as they are. Its
    // 80 hex differs from the old 01, so seeing output 8 proves a new read and not a remembered
    // value.
    const quint16 port = peer.port();
    peer.stop();
    ASSERT_TRUE(waitUntil([&] { return !module.LinkAlive; }, 10000));
    vyktest::TModbusPeer again;
    ASSERT_TRUE(again.start(port));
    again.setReg(32, 0x80);
    ASSERT_TRUE(waitUntil([&] { return module.LinkAlive && module.Outputs == Only({8}); }, 10000));
}

} // namespace
