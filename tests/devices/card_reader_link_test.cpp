// Card readers over real links: the frames of each of the thirteen reader kinds
// through a pseudo-terminal (valid, repeated within 3000 ms, garbled, split at
// every position), the network kinds over loopback TCP, and the two polled
// dialogues answered by a scripted reader.

#include <gtest/gtest.h>

#include <QTest>

#include <QSignalSpy>

#include "devices/vykCardRead.h"
#include "support/DeviceRigs.h"
#include "support/TestFolders.h"

using vyktest::waitUntil;

namespace {

struct TRead
{
    int Index;
    QString Number;
    quint8 Group;
};

// Registers itself as the receiver of card numbers for as long as it lives. There is one receiver
// at a time, and a test declares it before its reader: the reader is then destroyed first and has
// a valid receiver to the end.
class TRecordingDispatcher : public ICardReadDispatcher
{
public:
    TRecordingDispatcher() { SetCardReadDispatcher(this); }
    ~TRecordingDispatcher() override { SetCardReadDispatcher(nullptr); }
    void DispatchCardRead(int readerIndex, const QString &cardNumber, quint8 readerGroup) override
    {
        Reads.push_back({readerIndex, cardNumber, readerGroup});
    }
    QStringList numbers() const
    {
        QStringList out;
        for (const TRead &r : Reads)
            out << r.Number;
        return out;
    }
    std::vector<TRead> Reads;
};

// One frame of a kind and what it must give ("" = nothing).
struct TFrameCase
{
    const char *Name;
    int Kind;
    QByteArray Frame;
    const char *Number;
};

// The length is given because frames can hold zero bytes, where a plain C string would end.
QByteArray B(const char *s, int n) { return QByteArray(s, n); }

// How some numbers relate to their frames. Trd: a sixth byte is a CR or the xor of the five,
// 01^02^03^04^05 = 01. MaxiProx: the check is the sum, 1+2+3+4+5 = 15 = 0F. Ls: characters 8 to 11
// of the twelve, once the UPC check digit fits. Feig: the last eight hex digits with their bytes
// reversed, 12345678 to 78563412. Asr: hex FF80 = 65408, divided by 128 gives 511; 7F gives 0 and
// so no number. Asec: the last ten of sixteen characters.
const TFrameCase kFrames[] = {
    {"Bibi_Valid", 1, "0123456789\r\n", "0123456789"},
    {"Bibi_NoCrLf", 1, "0123456789AB", ""},
    {"Trd_FiveBytes", 2, B("\x01\x02\x03\xAB\xCD", 5), "010203ABCD"},
    {"Trd_SixWithCr", 2, B("\x01\x02\x03\xAB\xCD\x0D", 6), "010203ABCD"},
    {"Trd_SixWithXor", 2, B("\x01\x02\x03\x04\x05\x01", 6), "0102030405"},
    {"MaxiProx_Valid", 4, "XY0102030405" "0F\r\n", "0102030405"},
    {"MaxiProx_BadCheck", 4, "XY0102030405" "0E\r\n", ""},
    {"MaxiProx_NoiseBefore", 4, "zzXY0102030405" "0F\r\n", "0102030405"},
    {"Ls_ValidUpc", 5, "036000291452", "9145"},
    {"Ls_BadCheck", 5, "036000291453", ""},
    {"Honeywell_Number", 7, "000123\r\n", "123"},
    {"Honeywell_TrailingByte", 7, "000123\r\nX", "123"},
    {"Honeywell_Zero", 7, "0\r\n", ""},
    {"Datalogic_Valid", 8, "AB12\r", "AB12"},
    {"Datalogic_TooShort", 8, "A\r", ""},
    {"Idesco_Valid", 9, "\x02" "0011223344CS\r\n\x03", "0011223344"},
    {"Idesco_NoStx", 9, "X0011223344CS\r\n\x03", ""},
    {"Feig_Valid", 10, "0000000012345678\r\n", "78563412"},
    {"Feig_Short", 10, "00000012345678\r\n", ""},
    {"Pasr_Valid", 11, "000004567890\r\n", "4567890"},
    {"Pasr_Short", 11, "01234\r\n", ""},
    {"Asr_Valid", 12, "*0000FF80#ab\r\n", "511"},
    {"Asr_ZeroResult", 12, "*0000007F#ab\r\n", ""},
    {"Asr_NotHex", 12, "*00Z0FF80#ab\r\n", ""},
    {"Asec_Valid", 13, "ABCDEF0123456789\r\n", "0123456789"},
    {"Asec_Long", 13, "ABCDEF0123456789X\r\n", ""},
};

// Lets googletest print the name instead of the frame's bytes.
void PrintTo(const TFrameCase &c, std::ostream *os) { *os << c.Name; }

// The result becomes part of the test's name, so it must be unique and made of letters, digits and
// underscores.
std::string FrameName(const testing::TestParamInfo<TFrameCase> &info) { return info.param.Name; }

// A reader on a pseudo-terminal with a fake clock.
struct TSerialReader
{
    // The reader opens the slave side of the pseudo-terminal and the test plays the device on the
    // other. The clock is set before the link opens. The checks are EXPECT because ASSERT cannot
    // be used in a constructor.
    explicit TSerialReader(int kind, int index = 0, int group = 0) : Trans(index, group)
    {
        Trans.Clock = [this] { return Now; };
        EXPECT_TRUE(Trans.Configure(static_cast<quint8>(kind), false, {}, {}, Pty.slavePath(), -1, false));
        EXPECT_TRUE(Trans.Open(false));
    }
    void send(const QByteArray &bytes) { Pty.write(bytes); }
    // Declared before the reader, so it outlives the reader's open port.
    vyktest::TDevicePty Pty;
    TCardReadTrans Trans;
    // Stands still unless a test moves it; the reader's timers run in real time regardless.
    qint64 Now = 100000;
};

class CardFrames : public testing::TestWithParam<TFrameCase>
{
};
// A suite of its own, so that it can be given the valid frames alone.
class CardFramesSplit : public testing::TestWithParam<TFrameCase>
{
};

std::vector<TFrameCase> ValidFrames()
{
    std::vector<TFrameCase> out;
    for (const TFrameCase &c : kFrames)
        if (*c.Number)
            out.push_back(c);
    return out;
}

TEST_P(CardFrames, WholeFrame)
{
    const TFrameCase &c = GetParam();
    TRecordingDispatcher d;
    // Index 2 and group 1 differ, so a mix-up of the two would show.
    TSerialReader r(c.Kind, 2, 1);
    r.send(c.Frame);
    if (*c.Number) {
        ASSERT_TRUE(waitUntil([&] { return !d.Reads.empty(); }));
        EXPECT_EQ(d.Reads[0].Number, QString::fromLatin1(c.Number));
        EXPECT_EQ(d.Reads[0].Index, 2);
        EXPECT_EQ(d.Reads[0].Group, 1);
        EXPECT_EQ(r.Trans.LastCardNumber(), QString::fromLatin1(c.Number));
    } else {
        // That nothing comes can only be checked by waiting a fixed time.
        QTest::qWait(120);
        EXPECT_TRUE(d.Reads.empty()) << d.numbers().join(QLatin1Char('|')).toStdString();
    }
}

TEST_P(CardFramesSplit, SplitAtEveryPosition)
{
    const TFrameCase &c = GetParam();
    TRecordingDispatcher d;
    // Fed straight into the decoder: the split must not depend on how the tty cuts reads.
    TCardReadTrans t(0, 0);
    ASSERT_TRUE(t.Configure(static_cast<quint8>(c.Kind), false, {}, {}, QStringLiteral("/dev/null"), -1, false));
    qint64 now = 0;
    t.Clock = [&] { return now; };
    for (int cut = 1; cut < c.Frame.size(); ++cut) {
        // More than the 3000 ms guard against repeats, or the equal number of the second cut would
        // be refused.
        now += 5000;
        t.RxBuffer.clear();
        t.Received(c.Frame.left(cut));
        t.Received(c.Frame.mid(cut));
        // Kind 2 takes five bytes at once; a sixth byte then stays as noise.
        if (c.Kind == 2 && cut >= 5)
            continue;
        ASSERT_FALSE(d.Reads.empty()) << "cut " << cut;
        EXPECT_EQ(d.Reads.back().Number, QString::fromLatin1(c.Number)) << "cut " << cut;
        d.Reads.clear();
    }
}

INSTANTIATE_TEST_SUITE_P(AllKinds, CardFrames, testing::ValuesIn(kFrames), FrameName);
INSTANTIATE_TEST_SUITE_P(ValidFrames, CardFramesSplit, testing::ValuesIn(ValidFrames()), FrameName);

// The guarded kinds measure from the read they last handed over, not from the last repeat. Read at
// 10000, refused at 12999 and 13000, accepted at 13001, although the previous repeat was 1 ms
// before. The other kinds hand over each of the four.
TEST(CardReader, RepeatsWithin3000msAreHandedOverOnceForTheGuardedKinds)
{
    struct Case { int kind; QByteArray frame; bool guarded; };
    const Case cases[] = {{1, "0123456789\r\n", false}, {2, B("\x01\x02\x03\x04\x05", 5), false},
                          {4, "XY0102030405" "0F\r\n", false}, {5, "036000291452", false},
                          {7, "000123\r\n", true}, {8, "AB12\r", true}, {9, "\x02" "0011223344CS\r\n\x03", true},
                          {10, "0000000012345678\r\n", true}, {11, "000004567890\r\n", true},
                          {12, "*0000FF80#ab\r\n", true}, {13, "ABCDEF0123456789\r\n", true}};
    for (const Case &c : cases) {
        TRecordingDispatcher d;
        // Configured but not opened: the frames go straight into Received.
        TCardReadTrans t(0, 0);
        ASSERT_TRUE(t.Configure(static_cast<quint8>(c.kind), false, {}, {}, QStringLiteral("/dev/null"), -1, false));
        qint64 now = 10000;
        t.Clock = [&] { return now; };
        t.Received(c.frame);
        now += 2999;
        t.Received(c.frame);
        now += 1; // exactly 3000 ms after the first: still refused
        t.Received(c.frame);
        EXPECT_EQ(d.Reads.size(), c.guarded ? 1u : 3u) << c.kind;
        now += 1;
        t.Received(c.frame);
        // After the refusals the frame is whole again: no glued number.
        ASSERT_EQ(d.Reads.size(), c.guarded ? 2u : 4u) << c.kind;
        EXPECT_EQ(d.Reads.back().Number, d.Reads.front().Number) << c.kind;
    }
}

TEST(CardReader, GarbageIsClearedAfterSilence)
{
    TRecordingDispatcher d;
    TSerialReader r(1);
    // Thirteen characters at once are never a frame (given to the decoder in one
    // piece: a serial line may cut them anywhere).
    r.Trans.Received("0123456789\r\nX");
    // Twelve characters would be a frame; with the X there are thirteen, so the decoder keeps them
    // until timer A clears the buffer.
    EXPECT_EQ(r.Trans.RxBuffer.size(), 13);
    EXPECT_TRUE(d.Reads.empty());
    ASSERT_TRUE(waitUntil([&] { return r.Trans.RxBuffer.isEmpty(); }, 3000)); // timer A
    r.send("9876543210\r\n");
    ASSERT_TRUE(waitUntil([&] { return d.Reads.size() == 1; }));
    EXPECT_EQ(d.Reads[0].Number, QStringLiteral("9876543210"));
}

TEST(CardReader, MaxiProxDropsALongBuffer)
{
    TCardReadTrans t(0, 0);
    ASSERT_TRUE(t.Configure(4, false, {}, {}, QStringLiteral("/dev/null"), -1, false));
    // Without a valid frame 41 characters are thrown away at once, without waiting for a timer.
    t.Received(QByteArray(41, 'x'));
    EXPECT_TRUE(t.RxBuffer.isEmpty());
}

TEST(CardReader, ConfigureIsRefusedWhileOpenAndUnknownKindsAreRefused)
{
    TSerialReader r(8);
    ASSERT_TRUE(r.Trans.IsConnected());
    // Differs from the open settings in kind and link; the two checks after it show that a refused
    // call changes neither.
    EXPECT_FALSE(r.Trans.Configure(9, true, QStringLiteral("h"), QStringLiteral("1"), QStringLiteral("x"), 3, false));
    EXPECT_EQ(r.Trans.ReaderKind, 8);
    EXPECT_FALSE(r.Trans.IsTcp);
    r.Trans.Close();
    EXPECT_FALSE(r.Trans.IsConnected());
    // Kinds run from 1 to 13. Kind 0 passes only when the last argument is true, as below.
    EXPECT_FALSE(r.Trans.Configure(14, false, {}, {}, QStringLiteral("x"), -1, false));
    EXPECT_FALSE(r.Trans.Configure(0, false, {}, {}, QStringLiteral("x"), -1, false));
    EXPECT_TRUE(r.Trans.Configure(0, false, {}, {}, QStringLiteral("x"), -1, true)); // smart-card mode
}

TEST(CardReader, SerialSettingsOfTheKinds)
{
    struct Case { int kind; int code; int baud; QSerialPort::Parity parity; };
    // Code -1 leaves the speed to the reader kind; another code overrides it, as 13 does for kind
    // 8 with 115200 baud.
    const Case cases[] = {{1, -1, 9600, QSerialPort::NoParity}, {2, -1, 2400, QSerialPort::NoParity},
                          {3, -1, 1200, QSerialPort::NoParity}, {6, -1, 57600, QSerialPort::NoParity},
                          {10, -1, 38400, QSerialPort::EvenParity}, {8, 13, 115200, QSerialPort::NoParity}};
    for (const Case &c : cases) {
        vyktest::TDevicePty pty;
        TCardReadTrans t(0, 0);
        ASSERT_TRUE(t.Configure(static_cast<quint8>(c.kind), false, {}, {}, pty.slavePath(), c.code, false));
        ASSERT_TRUE(t.Open(false));
        EXPECT_EQ(t.Link.Port()->baudRate(), c.baud) << c.kind;
        EXPECT_EQ(t.Link.Port()->parity(), c.parity) << c.kind;
        EXPECT_EQ(t.Link.Port()->dataBits(), QSerialPort::Data8);
        EXPECT_EQ(t.Link.Port()->stopBits(), QSerialPort::OneStop);
    }
}

TEST(CardReader, AFailedOpenIsReportedOnceWithThePortAndReaderNumber)
{
    vyktest::TProblemRecorder problems;
    vyktest::TempStation station;
    const QString port = station.path(QStringLiteral("ttyMissing"));
    TCardReadTrans t(1, 0);
    ASSERT_TRUE(t.Configure(8, false, {}, {}, port, -1, false));
    EXPECT_FALSE(t.Open(false));
    // The quiet attempt reports nothing and does not use up the one report that the next two
    // attempts share.
    EXPECT_TRUE(problems.Texts.isEmpty());
    EXPECT_FALSE(t.Open(true));
    EXPECT_FALSE(t.Open(true));
    ASSERT_EQ(problems.Texts.size(), 1);
    EXPECT_TRUE(problems.Texts[0].contains(port));
    // Reader index 1 appears as number 2, since the message counts from 1.
    EXPECT_TRUE(problems.Texts[0].contains(QStringLiteral("nr 2"))) << problems.Texts[0].toStdString();
}

TEST(CardReader, DisomatPollCycle)
{
    TRecordingDispatcher d;
    TSerialReader r(3);
    // The first poll asks with address "1".
    EXPECT_EQ(r.Pty.readAtLeast(4), QByteArray("\x04" "1\x05\x00", 4));
    // An answer of 20 characters: characters 10-17 are the number.
    r.send("ABCDEFGHI 1234567XYZ");
    // The tenth character is a blank and is trimmed, so the eight characters give the seven digits
    // 1234567.
    ASSERT_TRUE(waitUntil([&] { return d.Reads.size() == 1; }));
    EXPECT_EQ(d.Reads[0].Number, QStringLiteral("1234567"));
    // The next poll acknowledges, then the address alternates.
    EXPECT_EQ(r.Pty.readAtLeast(1), QByteArray("\x06", 1));
    r.send("\x10"); // nothing more to say: no card
    // After a card the same address is asked once more; an empty answer to that poll moves on to
    // address 3.
    EXPECT_EQ(r.Pty.readAtLeast(4), QByteArray("\x04" "1\x05\x00", 4));
    r.send("\x10");
    EXPECT_EQ(r.Pty.readAtLeast(4), QByteArray("\x04" "3\x05\x00", 4));
    // Silence: the poll is sent again after the response time.
    EXPECT_EQ(r.Pty.readAtLeast(4, 4000), QByteArray("\x04" "3\x05\x00", 4));
    EXPECT_EQ(d.Reads.size(), 1u);
}

TEST(CardReader, UhfInventoryOverSerial)
{
    TRecordingDispatcher d;
    TSerialReader r(6);
    // The first byte counts those after it: 04 here, 05 in the answer without a tag, 0C = 12 for
    // the 13 bytes with two tags.
    const QByteArray inventory("\x04\x00\x01\xDB\x4B", 5);
    EXPECT_EQ(r.Pty.readAtLeast(5), inventory);
    r.send(B("\x05\x00\x01\xFB\xF2\x3D", 6)); // no tag
    // The next inventory goes out after the answer, with a tag or without.
    EXPECT_EQ(r.Pty.readAtLeast(5), inventory);
    // Two tags: count 2, lengths 2 and 3; the answer's first byte counts what follows.
    const QByteArray two = B("\x0C\x00\x01\x01\x02\x02\xAA\xBB\x03\x01\x02\x03\x99", 13);
    r.send(two);
    ASSERT_TRUE(waitUntil([&] { return d.Reads.size() == 1; }));
    // Both tags arrive in one read, joined by a comma.
    EXPECT_EQ(d.Reads[0].Number, QStringLiteral("AABB,010203"));
    EXPECT_EQ(r.Pty.readAtLeast(5), inventory);
}

TEST(CardReader, NetworkKindsOverLoopback)
{
    struct Case { int kind; QByteArray frame; const char *number; };
    const Case cases[] = {{8, "AB12\r", "AB12"}, {12, "*0000FF80#ab\r\n", "511"}, {13, "ABCDEF0123456789\r\n", "0123456789"},
                          {2, B("\x01\x02\x03\x04\x05", 5), "0102030405"}};
    for (const Case &c : cases) {
        TRecordingDispatcher d;
        vyktest::TLoopbackDevice dev;
        ASSERT_TRUE(dev.listen());
        TCardReadTrans t(1, 0);
        ASSERT_TRUE(t.Configure(static_cast<quint8>(c.kind), true, QStringLiteral("127.0.0.1"), dev.portText(), {}, -1, false));
        ASSERT_TRUE(t.Open(false));
        // The connection is made in the event loop, and the test needs both ends: the reader
        // connected and the device holding a client to write to.
        ASSERT_TRUE(waitUntil([&] { return t.IsConnected() && dev.client(); }));
        dev.write(c.frame);
        ASSERT_TRUE(waitUntil([&] { return d.Reads.size() == 1; })) << c.kind;
        EXPECT_EQ(d.Reads[0].Number, QString::fromLatin1(c.number));
        EXPECT_EQ(d.Reads[0].Index, 1);
    }
}

TEST(CardReader, NetworkReaderThatDropsTheSessionIsConnectedAgain)
{
    TRecordingDispatcher d;
    vyktest::TLoopbackDevice dev;
    ASSERT_TRUE(dev.listen());
    TCardReadTrans t(0, 0);
    t.TimerA.setInterval(200);
    ASSERT_TRUE(t.Configure(8, true, QStringLiteral("127.0.0.1"), dev.portText(), {}, -1, false));
    // Set after Configure and before Open, so the short period holds even where Configure gives
    // the timer its own. The reader then tries the connection again soon enough for the 6000 ms
    // below.
    t.TimerA.setInterval(200);
    ASSERT_TRUE(t.Open(false));
    ASSERT_TRUE(waitUntil([&] { return t.IsConnected() && dev.Connections == 1; }));
    dev.dropClient();
    // The second connection comes from the reader itself; the test does not call Open again.
    ASSERT_TRUE(waitUntil([&] { return dev.Connections == 2 && t.IsConnected(); }, 6000));
    dev.write("XY99\r");
    ASSERT_TRUE(waitUntil([&] { return d.Reads.size() == 1; }));
    t.Close();
    EXPECT_FALSE(t.IsConnected());
}

TEST(CardReader, TrdFlatKeepAliveOverTcp)
{
    vyktest::TLoopbackDevice dev;
    ASSERT_TRUE(dev.listen());
    TCardReadTrans t(0, 0);
    ASSERT_TRUE(t.Configure(2, true, QStringLiteral("127.0.0.1"), dev.portText(), {}, -1, false));
    ASSERT_TRUE(t.Open(false));
    ASSERT_TRUE(waitUntil([&] { return t.IsConnected(); }));
    EXPECT_TRUE(t.TimerB.isActive());
    EXPECT_EQ(t.TimerB.interval(), 5000);
    // The period of 5 seconds has been checked; 50 ms lets the test see the blank sent to an idle
    // device without a long wait.
    t.TimerB.setInterval(50);
    t.TimerB.start();
    ASSERT_TRUE(waitUntil([&] { return dev.Received.contains(' '); }));
}

TEST(CardReader, TheReaderSettingsObjectOpensOnlyActiveReaders)
{
    TRecordingDispatcher d;
    vyktest::TDevicePty pty;
    TCardRead reader(0, 0, nullptr);
    reader.ReaderType = 8;
    reader.ComPort = pty.slavePath();
    reader.Open(false);
    // Not active yet, so Open leaves it closed although port and kind are set.
    EXPECT_FALSE(reader.IsConnected());
    reader.Active = true;
    reader.Open(false);
    ASSERT_TRUE(reader.IsConnected());
    pty.write("CARD7\r");
    ASSERT_TRUE(waitUntil([&] { return d.Reads.size() == 1; }));
    EXPECT_EQ(reader.GetLastCardNumber(), QStringLiteral("CARD7"));
    reader.Close();
    EXPECT_FALSE(reader.IsConnected());
}

} // namespace
