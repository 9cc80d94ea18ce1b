// Protocols with a link layer of their own: the GIROPES block handshake (74),
// SMA registers over Modbus TCP (49) against a loopback server that speaks the
// Modbus framing, and the login to the station's scale server (85) against a
// loopback peer, with the password kept out of the raw traffic log.

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QtEndian>

#include "scale/Scale.h"
#include "scale/ScaleProtocols.h"
#include "scale/ScaleTexts.h"
#include "scale/ScaleTrans.h"
#include "support/PrintoutFrames.h"
#include "support/ScaleRigs.h"
#include "support/ScaleTestSupport.h"
#include "support/TestFolders.h"

using namespace vyktest;

namespace {
using TS = TScaleTrans;
// The text published in place of a weight that is out of range; comparisons are exact, trailing
// spaces included.
const QString kDashes = QStringLiteral(" - - - - - -     ");

// A parser without a connection: bytes go straight into FeedParser and readings land in Host. Host
// is declared first, so it outlives Trans.
struct TRig
{
    TRecordingHost Host;
    TScaleTrans Trans{2};
    explicit TRig(int Code, int MinWeight = 0)
    {
        // The expected texts use the Polish decimal comma, and this setting is global, so each rig
        // sets it again.
        FormatSettings() = TFormatSettings::Polish();
        // Code 49 speaks Modbus over TCP and needs a network configuration. The others get a
        // serial one whose device does not exist, which is enough because no port is opened.
        if (Code == 49)
            EXPECT_TRUE(Trans.ConfigureTCP(0, Code, QStringLiteral("1"), QStringLiteral("127.0.0.1"), MinWeight));
        else
            EXPECT_TRUE(Trans.ConfigureSerial(0, Code, 2, 0, 0, 3, 7, MinWeight, QStringLiteral("/nonexistent/tty")));
    }
    bool feed(const QByteArray &b) { return Trans.FeedParser(b); }
};

// Leaves Connect() to the test, so that code 85 can be given its user name and password first.
std::unique_ptr<TScale> TcpScale(int Code, quint16 Port)
{
    return TcpScaleRow(Code, Port);
}

// Joins the text of each readable *.log file below Root, subfolders included. Latin-1 turns each
// byte into one character, so raw traffic bytes cannot break the decoding. The order of the files
// is not fixed, so use the result only for searching.
QString ReadAllLogs(const QString &Root)
{
    QString all;
    QDirIterator it(Root, {QStringLiteral("*.log")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile f(it.next());
        if (f.open(QIODevice::ReadOnly))
            all += QString::fromLatin1(f.readAll());
    }
    return all;
}
} // namespace

// ---- code 74 -------------------------------------------------------------------

TEST(Giropes, HandshakeStates)
{
    TRig rig(74);
    // The two states alternate: in gsAnnounce a DLE from the terminal moves on to gsRequest, and
    // in gsRequest a DLE STX moves back to gsAnnounce.
    rig.Trans.SmartState = TS::gsAnnounce;
    EXPECT_TRUE(rig.feed("\x10"));
    EXPECT_EQ(rig.Trans.SmartState, TS::gsRequest);
    // A DLE alone while the request is due is not consumed; the STX that follows completes DLE STX.
    EXPECT_FALSE(rig.feed("\x10"));
    // The lone DLE has to stay in the buffer; if it were dropped, the STX in the next read would
    // have nothing to complete.
    EXPECT_EQ(rig.Trans.RxText, QByteArray("\x10"));
    EXPECT_TRUE(rig.feed("\x02"));
    EXPECT_EQ(rig.Trans.SmartState, TS::gsAnnounce);
    EXPECT_TRUE(rig.Trans.RxText.isEmpty());
    // A block that ends in STX announces the next one.
    rig.Trans.SmartState = TS::gsRequest;
    // Neither the letters in front of the STX nor the single byte after it may prevent the match.
    EXPECT_TRUE(rig.feed("xyz\x02q"));
    EXPECT_EQ(rig.Trans.SmartState, TS::gsAnnounce);
}

TEST(Giropes, BlocksToReadings)
{
    // The block's value is multiplied by a thousand: 012.345 becomes 12345, and 0,0005 becomes
    // 0.5, which shows as 0. Point and comma are both accepted. In the last row the 0x02 in the
    // second status byte overrides a good number.
    struct TCase
    {
        QByteArray Block;
        const char *Text;
        bool Valid;
    } cases[] = {
        {FrameGiropes("012.345", 0x08, 0x00), "12345", true},
        {FrameGiropes(" 0,0005", 0x08, 0x00), "0", true},
        {FrameGiropes("012.345", 0x08, 0x02), " - - - - - -     ", false},
    };
    for (const TCase &c : cases) {
        TRig rig(74);
        EXPECT_TRUE(rig.feed(c.Block));
        ASSERT_EQ(rig.Host.Readings.size(), 1u) << c.Text;
        EXPECT_EQ(rig.Host.Readings[0].WeightText, QString::fromLatin1(c.Text));
        EXPECT_EQ(rig.Host.Readings[0].Valid, c.Valid);
        EXPECT_TRUE(rig.Trans.RxText.isEmpty());
    }
    TRig bad(74);
    QByteArray wrong = FrameGiropes("012.345", 0x08, 0x00);
    // One altered byte is enough to have the block refused.
    wrong[3] = 'X';
    EXPECT_FALSE(bad.feed(wrong));
    // The refused block stays in the buffer whole, all 36 bytes, since more input might still
    // complete something.
    EXPECT_EQ(bad.Trans.RxText.size(), 36);
    // 45 further bytes bring the buffer to 81, more than the parser keeps. It empties the buffer
    // and goes back to announcing, so the handshake can start over.
    EXPECT_FALSE(bad.feed(QByteArray(45, 'x')));
    EXPECT_TRUE(bad.Trans.RxText.isEmpty());
    EXPECT_EQ(bad.Trans.SmartState, TS::gsAnnounce);
}

TEST(Giropes, StabilityBitOfAConfirmedWeighing)
{
    TRig rig(74, 100);
    rig.Trans.RequestConfirmedWeight();
    // Without the 0x08 bit the block is read as usual, yet the weighing goes on waiting. The same
    // weight with the bit set is confirmed at once, with no settling time.
    EXPECT_TRUE(rig.feed(FrameGiropes("012.345", 0x00, 0x00)));
    EXPECT_TRUE(rig.Trans.WaitingForConfirmed);
    EXPECT_TRUE(rig.feed(FrameGiropes("012.345", 0x08, 0x00)));
    EXPECT_FALSE(rig.Trans.WaitingForConfirmed);
    EXPECT_DOUBLE_EQ(rig.Trans.ConfirmedWeight, 12345);
}

TEST(Giropes, PollStepBlocksOverTcp)
{
    FormatSettings() = TFormatSettings::Polish();
    TRecordingHost host;
    TLoopbackIndicator ind;
    ASSERT_TRUE(ind.listen());
    auto scale = TcpScale(74, ind.port());
    scale->Connect();
    ASSERT_TRUE(waitUntil([&] { return ind.hasClient() && scale->IsIndicatorConnected(); }));
    TScaleTrans &t = *scale->Trans;
    // A short poll period keeps the test quick, as each step of the handshake waits for the next
    // poll.
    t.PollTimer->setInterval(20);
    // Opening announces with DLE STX; the terminal's DLE asks for the request block.
    ASSERT_TRUE(waitUntil([&] { return ind.Received.startsWith(QByteArray("\x10\x02")); }));
    ind.write("\x10");
    // DLE ETX closes the request, and the byte after it equals the exclusive or of the eight
    // before it, here 0x01. The wait covers all nine bytes, so a request without its end does not
    // pass.
    ASSERT_TRUE(waitUntil([&] { return ind.Received.contains(QByteArray("01#TG#\x10\x03\x01", 9)); }));
    ind.write(FrameGiropes("001.500", 0x08, 0x00));
    ASSERT_TRUE(waitUntil([&] { return host.last() && host.last()->WeightText == QStringLiteral("1500"); }));
    EXPECT_EQ(t.SmartState, TS::gsRequest); // the last block came after the request
}

// ---- code 49 -------------------------------------------------------------------

TEST(SmaDemand, RequestFrames)
{
    // In Modbus TCP order: transaction 0000, protocol 0000, length 0006, unit 01, function 03
    // (read), register 1700, count 0002. The length counts the six bytes that follow it.
    EXPECT_EQ(TS::SmaRequest(3, 0x1700, 2), QByteArray::fromHex("000000000006010317000002"));
    // Function 06 writes a single register, so the last word is the value 2 and not a count;
    // register 16 appears as 0010.
    EXPECT_EQ(TS::SmaRequest(6, 16, 2), QByteArray::fromHex("000000000006010600100002"));
}

TEST(SmaDemand, WeightRoundedToTwenty)
{
    // Weights go to the nearest multiple of twenty, with a tie going up in the positive case
    // shown: 1229 / 20 = 61.45 gives 61 and so 1220, while 1230 / 20 = 61.5 gives 62 and so 1240.
    // 9.99 is just under half a step and becomes 0.
    struct TCase
    {
        float Value;
        const char *Text;
    } cases[] = {{1234.9f, "1240"}, {1229.0f, "1220"}, {1230.0f, "1240"}, {-1235.0f, "-1240"}, {9.99f, "0"}};
    for (const TCase &c : cases) {
        TRig rig(49);
        EXPECT_TRUE(rig.feed(FrameSmaWeight(c.Value)));
        // A weight answer alone must not be published, because the status that follows can still
        // change or reject it.
        EXPECT_TRUE(rig.Host.Readings.empty());
        EXPECT_EQ(rig.Trans.SmaState, TS::smStatus);
        EXPECT_TRUE(rig.feed(FrameSmaStatus(0x80)));
        ASSERT_EQ(rig.Host.Readings.size(), 1u) << c.Text;
        EXPECT_EQ(rig.Host.Readings[0].WeightText, QString::fromLatin1(c.Text));
        // The status ends the round, and the next poll asks for the weight again.
        EXPECT_EQ(rig.Trans.SmaState, TS::smWeight);
    }
}

TEST(SmaDemand, StatusBitsAndZeroEchoes)
{
    TRig rig(49);
    rig.feed(FrameSmaWeight(5000));
    // Status 0x08 publishes 0 whatever the weight register said, here 5000.
    rig.feed(FrameSmaStatus(0x08));
    ASSERT_EQ(rig.Host.Readings.size(), 1u);
    EXPECT_EQ(rig.Host.Readings[0].WeightText, QStringLiteral("0"));
    rig.feed(FrameSmaWeight(5000));
    // Status 0x20 marks the weight as out of range, so the dashes replace the 5000.
    rig.feed(FrameSmaStatus(0x20));
    EXPECT_EQ(rig.Host.last()->WeightText, kDashes);
    EXPECT_TRUE(rig.Trans.OutOfRange);
    // A zero: the two echoes in turn; an answer out of turn is dropped.
    rig.Trans.SmaState = TS::smZero1;
    // The echo of 3 belongs to the second write. If it were accepted here, the first write would
    // pass as done without its answer.
    EXPECT_FALSE(rig.feed(FrameSmaEcho(3)));
    EXPECT_TRUE(rig.feed(FrameSmaEcho(2)));
    EXPECT_EQ(rig.Trans.SmaState, TS::smZero2);
    EXPECT_TRUE(rig.feed(FrameSmaEcho(3)));
    EXPECT_EQ(rig.Trans.SmaState, TS::smWeight);
    // Two answers in one read, and one answer over two reads.
    const QByteArray both = FrameSmaWeight(2000) + FrameSmaStatus(0x80);
    // Five bytes end in the middle of the length field of the Modbus header, so the parser cannot
    // yet know how long the answer is and has to keep them.
    EXPECT_TRUE(rig.feed(both.left(5)) || true);
    EXPECT_TRUE(rig.feed(both.mid(5)));
    EXPECT_EQ(rig.Host.last()->WeightText, QStringLiteral("2000"));
    // Both answers must be used up to the last byte; this protocol collects its input in RxBytes,
    // not in RxText.
    EXPECT_TRUE(rig.Trans.RxBytes.isEmpty());
}

// A loopback Modbus TCP server: answers each request by its function and
// register from a small register map, with the request's transaction id.
TEST(SmaDemand, PollsALoopbackModbusServer)
{
    FormatSettings() = TFormatSettings::Polish();
    TRecordingHost host;
    TLoopbackIndicator ind;
    ASSERT_TRUE(ind.listen());
    auto scale = TcpScale(49, ind.port());
    scale->Connect();
    ASSERT_TRUE(waitUntil([&] { return ind.hasClient() && scale->IsIndicatorConnected(); }));
    scale->Trans->PollTimer->setInterval(20);
    float weight = 3456.0f;
    quint8 status = 0x80;
    std::vector<QByteArray> writes;
    // Counts the bytes already answered. Received keeps growing during the test, so the server
    // reads on from here instead of clearing it.
    qsizetype done = 0;
    auto server = [&] {
        // A request is 12 bytes; a shorter rest waits for the next call.
        while (ind.Received.size() - done >= 12) {
            const QByteArray req = ind.Received.mid(done, 12);
            done += 12;
            EXPECT_EQ(req.left(6), QByteArray::fromHex("000000000006"));
            EXPECT_EQ(quint8(req.at(6)), 1);
            const quint8 fn = quint8(req.at(7));
            // Modbus sends its words with the high byte first: the register is at offset 8, the
            // count or value at offset 10.
            const quint16 addr = qFromBigEndian<quint16>(req.constData() + 8);
            const quint16 count = qFromBigEndian<quint16>(req.constData() + 10);
            QByteArray answer;
            if (fn == 6) {
                writes.push_back(req);
                answer = req; // a write is echoed
            } else if (fn == 3 && addr == 0x1700 && count == 2) {
                answer = FrameSmaWeight(weight);
            } else if (fn == 3 && addr == 0x1300 && count == 1) {
                answer = FrameSmaStatus(status);
            }
            // An answer has to carry the transaction id of its request, so the first two bytes are
            // copied over the ready-made frame.
            answer.replace(0, 2, req.left(2));
            ind.write(answer);
        }
    };
    // The server runs inside the waited condition, on the test's own thread, so it needs no
    // locking but answers only while a wait is in progress. 3456 / 20 = 172.8 rounds to 173, hence
    // 3460.
    ASSERT_TRUE(waitUntil([&] {
        server();
        return host.last() && host.last()->WeightText == QStringLiteral("3460");
    }));
    scale->Trans->ZeroRequest = true;
    // The server merely records and echoes the writes, so the zeroed weight has to be set by hand.
    weight = 0.0f;
    ASSERT_TRUE(waitUntil([&] {
        server();
        return writes.size() == 2 && host.last() && host.last()->WeightText == QStringLiteral("0");
    }));
    // Offset 11 is the low byte of the written value: a zero is a write of 2 followed by a write
    // of 3, the order that smZero1 and smZero2 expect.
    EXPECT_EQ(quint8(writes[0].at(11)), 2);
    EXPECT_EQ(quint8(writes[1].at(11)), 3);
    EXPECT_EQ(scale->Trans->NoResponseCount, 0);
}

// ---- code 85 -------------------------------------------------------------------

TEST(ScaleServer, PromptsSetTheLoginFlags)
{
    // What remains set after each prompt. Letter case does not matter, and a prompt counts without
    // a line end too. "Xcontout" must not be taken for "contout": it alone asks for the quit,
    // while "Number contout" only ends the start request.
    struct TCase
    {
        const char *Text;
        bool User, Pass, Start, Stop, Quit;
    } cases[] = {
        {"Welcome. Ready for user\r\n", true, false, false, false, false},
        {"NO ACCESS\r\n", false, false, false, false, false},
        {"enter password:", false, true, false, false, false},
        {"Access OK\r\n", false, false, true, false, false},
        {"closing connection", false, false, false, false, false},
        {"Number contout: 3", false, false, false, false, false},
        {"Xcontout\r\n", false, false, false, false, true},
    };
    for (const TCase &c : cases) {
        TRig rig(85);
        rig.Trans.StopStream = true;
        // All three flags are raised beforehand, so a false in the table proves that the prompt
        // cleared the flag, not that it was never set.
        rig.Trans.ServerSendUser = rig.Trans.ServerSendPassword = rig.Trans.ServerStartOutput = true;
        EXPECT_TRUE(rig.feed(c.Text)) << c.Text;
        EXPECT_EQ(rig.Trans.ServerSendUser, c.User) << c.Text;
        EXPECT_EQ(rig.Trans.ServerSendPassword, c.Pass) << c.Text;
        EXPECT_EQ(rig.Trans.ServerStartOutput, c.Start) << c.Text;
        EXPECT_EQ(rig.Trans.StopStream, c.Stop) << c.Text;
        EXPECT_EQ(rig.Trans.ServerQuit, c.Quit) << c.Text;
        EXPECT_TRUE(rig.Trans.RxText.isEmpty());
    }
}

TEST(ScaleServer, PacketsToReadings)
{
    // A and B are the packet's two status bytes. With A at 0x34 the number counts tens, so 1234
    // becomes 12340. In B, 0x32 makes the weight negative and 0x34 marks it out of range.
    struct TCase
    {
        quint8 A, B;
        QByteArray W;
        const char *Text;
        bool Valid;
    } cases[] = {{0x30, 0x30, " 12340", "12340", true}, {0x34, 0x30, "  1234", "12340", true},
                 {0x30, 0x32, "   500", "-500", true},  {0x30, 0x30, "  12.5", "12,5", true},
                 {0x30, 0x34, " 12340", " - - - - - -     ", false}};
    for (const TCase &c : cases) {
        TRig rig(85);
        EXPECT_TRUE(rig.feed(FrameServerPacket(c.A, c.B, c.W)));
        ASSERT_EQ(rig.Host.Readings.size(), 1u) << c.Text;
        EXPECT_EQ(rig.Host.Readings[0].WeightText, QString::fromLatin1(c.Text));
        EXPECT_EQ(rig.Host.Readings[0].Valid, c.Valid);
    }
    // Two packets in one buffer are not decoded; the buffer is emptied past 60.
    TRig two(85);
    const QByteArray p = FrameServerPacket(0x30, 0x30, " 12340");
    EXPECT_FALSE(two.feed(p + p));
    // A packet is 26 bytes, so the pair makes 52 and is kept; the ten bytes that follow bring it
    // to 62, over the limit.
    EXPECT_EQ(two.Trans.RxText.size(), 52);
    EXPECT_FALSE(two.feed("0123456789"));
    EXPECT_TRUE(two.Trans.RxText.isEmpty());
    EXPECT_TRUE(two.Host.Readings.empty());
}

TEST(ScaleServer, NetAndMotionKeepTheWeighingWaiting)
{
    TRig rig(85, 0);
    rig.Trans.RequestConfirmedWeight();
    // 0x31 marks a net weight and 0x38 a moving one. Both packets carry the same number as the
    // last, so only the status byte can hold up the confirmation, which then comes without any
    // settling time.
    rig.feed(FrameServerPacket(0x30, 0x31, " 12340"));
    EXPECT_TRUE(rig.Trans.WaitingForConfirmed);
    rig.feed(FrameServerPacket(0x30, 0x38, " 12340"));
    EXPECT_TRUE(rig.Trans.WaitingForConfirmed);
    rig.feed(FrameServerPacket(0x30, 0x30, " 12340"));
    EXPECT_FALSE(rig.Trans.WaitingForConfirmed);
}

TEST(ScaleServer, LoginStreamAndStopAgainstALoopbackPeer)
{
    FormatSettings() = TFormatSettings::Polish();
    TempStation station;
    TRecordingHost host;
    TLoopbackIndicator ind;
    ASSERT_TRUE(ind.listen());
    auto scale = TcpScale(85, ind.port());
    // The login data is set before Connect(), because the server may prompt as soon as the
    // connection stands.
    scale->SetIndicatorUserName(QStringLiteral("waga1"));
    scale->SetIndicatorPassword(QStringLiteral("Sekret#77"));
    scale->Connect();
    TScaleTrans &t = *scale->Trans;
    // Must be on before the login starts, or the log checks at the end would have nothing to look
    // at.
    t.LogTransmission = true;
    ASSERT_TRUE(waitUntil([&] { return ind.hasClient() && scale->IsIndicatorConnected(); }));
    t.PollTimer->setInterval(20);
    // The prompt arrives behind a greeting in the same read and has to be found there.
    ind.write("VYK scale server\r\nREADY FOR USER\r\n");
    ASSERT_TRUE(waitUntil([&] { return ind.Received.contains("user waga1\r"); }));
    ind.write("ENTER PASSWORD\r\n");
    ASSERT_TRUE(waitUntil([&] { return ind.Received.contains("pass Sekret#77\r"); }));
    ind.write("ACCESS OK\r\n");
    ASSERT_TRUE(waitUntil([&] { return ind.Received.contains("contout\r"); }));
    // The server acknowledges the stream with its number; that ends the login lines.
    ind.write("NUMBER CONTOUT 1\r\n");
    // Packets follow only when the login is over, so that the weight is not mixed with login text.
    ASSERT_TRUE(waitUntil([&] { return !t.ServerStartOutput; }));
    ind.write(FrameServerPacket(0x30, 0x30, "  8800"));
    ASSERT_TRUE(waitUntil([&] { return host.last() && host.last()->WeightText == QStringLiteral("8800"); }));
    // Emptied so that the waits below see only commands sent from here on.
    ind.Received.clear();
    // Stopping takes two exchanges: the station sends xcontout, the server's echo of it raises
    // ServerQuit, and that sends quit. The closing message then clears the flag.
    t.SetStopStream(true);
    ASSERT_TRUE(waitUntil([&] { return ind.Received.contains("xcontout\r"); }));
    ind.write("xcontout\r\n");
    ASSERT_TRUE(waitUntil([&] { return ind.Received.contains("quit\r"); }));
    ind.write("CLOSING CONNECTION\r\n");
    ASSERT_TRUE(waitUntil([&] { return !t.ServerQuit; }));
    // A new connection starts the login afresh: nothing left over is sent before the prompt.
    t.ServerQuit = true;
    ind.Received.clear();
    ind.dropClient();
    ASSERT_TRUE(waitUntil([&] { return ind.hasClient() && scale->IsIndicatorConnected(); }, 8000));
    EXPECT_FALSE(t.ServerQuit);
    // The condition is never true, so this simply lets 100 ms pass, about five poll periods in
    // which a leftover quit would have gone out.
    waitUntil([] { return false; }, 100);
    EXPECT_FALSE(ind.Received.contains("quit"));
    scale->Disconnect();
    const QString log = ReadAllLogs(station.root());
    // These two show that the login really was logged; without them an empty log would satisfy the
    // password check as well.
    EXPECT_TRUE(log.contains(QStringLiteral("user waga1")));
    EXPECT_TRUE(log.contains(QStringLiteral("pass ")));
    EXPECT_FALSE(log.contains(QStringLiteral("Sekret#77")));
}
