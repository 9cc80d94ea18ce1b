// The command-and-answer indicators end to end: the test plays the indicator
// on a pseudo-terminal or a loopback socket, reads what the station asks,
// answers (or keeps silent), and sees what the station publishes, resends and
// hands to the measurement window.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QRegularExpression>
#include <QSignalSpy>

#include "scale/Scale.h"
#include "scale/ScaleTexts.h"
#include "scale/ScaleTrans.h"
#include "scale/frmFormStability.h"
#include "support/CommandFrames.h"
#include "support/ScaleRigs.h"
#include "support/ScaleTestSupport.h"
#include "support/TestFolders.h"

using namespace vyktest;

namespace {

std::unique_ptr<TScale> SerialScale(int Code, const QString &Port, int Dsd = 0)
{
    FormatSettings() = TFormatSettings::Polish();
    auto s = SerialScaleRow(Code, Port);
    s->DsdSetting = Dsd;
    StartScale(*s, 250, 20);
    s->Trans->DsdMode = Dsd;
    return s;
}

// Reads what the station sent until Pred holds for it (or the time is up).
template <class TRead, class TPred>
QByteArray ReadUntil(TRead Read, TPred Pred, int Ms = 3000)
{
    QByteArray got;
    waitUntil(
        [&] {
            got += Read();
            return Pred(got);
        },
        Ms);
    return got;
}

struct TWindow
{
    TAcceptingPartners Partners;
    TFormStability *Form = nullptr;
    explicit TWindow(TScaleTrans *Trans)
    {
        Form = OpenStabilityWindow(*Trans, Partners);
    }
    ~TWindow()
    {
        CloseStabilityWindow(Form);
    }
};

// Code 7: each answer leads to the next request; a lost answer is asked again;
// a zero request replaces one weight request.
TEST(CommandLink, Hbm2108AsksAnswersResendsAndZeroes)
{
    TRecordingHost host;
    TPtyPair pty;
    ASSERT_TRUE(pty.ok());
    auto scale = SerialScale(7, pty.slavePath());
    ASSERT_TRUE(scale->IsIndicatorConnected());
    auto read = [&] { return pty.readAvailable(); };
    QByteArray got = ReadUntil(read, [](const QByteArray &b) { return b.contains("<GB2>"); });
    ASSERT_TRUE(got.contains("<GB2>"));
    pty.write(FrameGb("    1200"));
    ASSERT_TRUE(waitUntil([&] { return LastIs(host, QStringLiteral("1200")); }));
    // Keep silent: the request comes again after the time-out.
    QSignalSpy timeouts(scale->Trans->ResponseTimer, &QTimer::timeout);
    got = ReadUntil(read, [&](const QByteArray &) { return timeouts.count() >= 1; });
    got += ReadUntil(read, [](const QByteArray &b) { return b.contains("<GB2>"); });
    EXPECT_TRUE(got.contains("<GB2>"));
    scale->Trans->ZeroRequest = true;
    pty.write(FrameGb("    1200"));
    got = ReadUntil(read, [](const QByteArray &b) { return b.contains("<FZ>"); });
    EXPECT_TRUE(got.contains("<FZ>"));
    EXPECT_FALSE(scale->Trans->ZeroRequest);
}

// Code 61: the confirmed weighing with alibi memory asks "PID" and hands the
// weight over with the indicator's alibi number; a zero command whose answer
// is lost does not stall the reading.
TEST(CommandLink, RiceLakeAlibiDialogueAndLostZeroAnswer)
{
    TRecordingHost host;
    TPtyPair pty;
    ASSERT_TRUE(pty.ok());
    auto scale = SerialScale(61, pty.slavePath(), 1);
    TWindow window(scale->Trans);
    scale->MinWeight = 400;
    auto read = [&] { return pty.readAvailable(); };
    ASSERT_TRUE(ReadUntil(read, [](const QByteArray &b) { return b.contains("READ\r\n"); }).contains("READ\r\n"));
    scale->Trans->RequestConfirmedWeight();
    pty.write(Frame920iLong("ST", ' ', "     1000"));
    QByteArray got = ReadUntil(read, [](const QByteArray &b) { return b.contains("PID\r\n"); });
    ASSERT_TRUE(got.contains("PID\r\n"));
    EXPECT_EQ(window.Partners.Saved, 0);
    pty.write(Frame920iAlibi(' ', "     1000", "   815"));
    ASSERT_TRUE(ReadUntil(read, [](const QByteArray &b) { return b.contains("READ\r\n"); }).contains("READ\r\n"));
    pty.write(Frame920iLong("ST", ' ', "     1000"));
    ASSERT_TRUE(waitUntil([&] { return window.Partners.Saved == 1; }));
    EXPECT_EQ(window.Partners.LastAlibi, 815);
    EXPECT_FALSE(scale->Trans->WaitingForConfirmed);

    // Zero: the answer never comes; the time-out falls back to reading.
    scale->Trans->ZeroRequest = true;
    got = ReadUntil(read, [](const QByteArray &b) { return b.contains("ZERO\r\n"); });
    ASSERT_TRUE(got.contains("ZERO\r\n"));
    got = ReadUntil(read, [](const QByteArray &b) { return b.contains("READ\r\n"); });
    ASSERT_TRUE(got.contains("READ\r\n"));
    pty.write(Frame920iLong("ST", ' ', "      990"));
    EXPECT_TRUE(waitUntil([&] { return LastIs(host, QStringLiteral("990")); }));
}

// Code 4: the poll frame and its check characters; an answer with a wrong
// check is not read, the request is repeated and the good answer is.
TEST(CommandLink, Ld5218RejectsABadCheckAndAsksAgain)
{
    TRecordingHost host;
    TPtyPair pty;
    ASSERT_TRUE(pty.ok());
    auto scale = SerialScale(4, pty.slavePath());
    auto read = [&] { return pty.readAvailable(); };
    const QByteArray poll("\x01\x30\x31\r\n", 5);
    ASSERT_TRUE(ReadUntil(read, [&](const QByteArray &b) { return b.contains(poll); }).contains(poll));
    QByteArray bad = FrameLd5218(0x30, 0x32, 0x30, "00123", '4');
    bad[bad.size() - 3] = static_cast<char>(bad.at(bad.size() - 3) + 1);
    pty.write(bad);
    QSignalSpy timeouts(scale->Trans->ResponseTimer, &QTimer::timeout);
    ASSERT_TRUE(waitUntil([&] { return timeouts.count() >= 1; }));
    EXPECT_EQ(host.validCount(), 0);
    ASSERT_TRUE(ReadUntil(read, [&](const QByteArray &b) { return b.contains(poll); }).contains(poll));
    pty.write(FrameLd5218(0x30, 0x32, 0x30, "00123", '4'));
    EXPECT_TRUE(waitUntil([&] { return LastIs(host, QStringLiteral("1234")); }));
    // The zero command with its own check characters.
    scale->Trans->ZeroRequest = true;
    const QByteArray zero("\x01\x10\x30\x31\x4D\x35\x3D\r\n", 9);
    EXPECT_TRUE(ReadUntil(read, [&](const QByteArray &b) { return b.contains(zero); }).contains(zero));
}

// Code 2: the echo of "<Fa>" starts the weight requests.
TEST(CommandLink, PreciaEchoThenWeights)
{
    TRecordingHost host;
    TPtyPair pty;
    ASSERT_TRUE(pty.ok());
    auto scale = SerialScale(2, pty.slavePath());
    auto read = [&] { return pty.readAvailable(); };
    ASSERT_TRUE(ReadUntil(read, [](const QByteArray &b) { return b.contains("<Fa>"); }).contains("<Fa>"));
    pty.write("<Fa>");
    ASSERT_TRUE(ReadUntil(read, [](const QByteArray &b) { return b.contains("<GB2% 7G>"); }).contains("<GB2% 7G>"));
    pty.write(FramePrecia("   2040"));
    EXPECT_TRUE(waitUntil([&] { return LastIs(host, QStringLiteral("2040")); }));
}

// Code 88 over TCP: Modbus RTU frames to the indicator's address with their
// CRC; an answer with a damaged CRC is not read.
TEST(CommandLink, AnalogicOverTcpChecksTheCrc)
{
    FormatSettings() = TFormatSettings::Polish();
    TRecordingHost host;
    TLoopbackIndicator ind;
    ASSERT_TRUE(ind.listen());
    auto s = TcpScaleRow(88, ind.port());
    s->IndicatorAddressSetting = 5;
    StartScale(*s, 250, 20);
    s->Trans->IndicatorAddress = 5;
    const QByteArray read = WithCrc(QByteArray("\x05\x03\x01\x00\x00\x0A", 6));
    ASSERT_TRUE(waitUntil([&] { return ind.Received.contains(read); }, 4000));
    QByteArray bad = FrameAnalogicWeight(250000, 0, 0, 0x02, 5);
    bad[bad.size() - 2] = static_cast<char>(bad.at(bad.size() - 2) ^ 1);
    ind.write(bad);
    QSignalSpy timeouts(s->Trans->ResponseTimer, &QTimer::timeout);
    ASSERT_TRUE(waitUntil([&] { return timeouts.count() >= 1; }));
    EXPECT_EQ(host.validCount(), 0);
    ind.Received.clear();
    ASSERT_TRUE(waitUntil([&] { return ind.Received.contains(read); }, 4000));
    ind.write(FrameAnalogicWeight(250000, 0, 0, 0x02, 5));
    EXPECT_TRUE(waitUntil([&] { return LastIs(host, QStringLiteral("2500")); }));
    // Zero: two writes to register 0, first 0 then 1.
    ind.Received.clear();
    s->Trans->ZeroRequest = true;
    const QByteArray zero1 = WithCrc(QByteArray("\x05\x06\x00\x00\x00\x00", 6));
    const QByteArray zero2 = WithCrc(QByteArray("\x05\x06\x00\x00\x00\x01", 6));
    ind.write(FrameAnalogicWeight(250000, 0, 0, 0x02, 5));
    ASSERT_TRUE(waitUntil([&] { return ind.Received.contains(zero1); }, 4000));
    ind.write(WithCrc(QByteArray("\x05\x06\x00\x00\x00\x00", 6)));
    EXPECT_TRUE(waitUntil([&] { return ind.Received.contains(zero2); }, 4000));
}

// Code 35 over TCP: every connection first sets the indicator's clock.
TEST(CommandLink, ScalexSetsTheClockAfterConnecting)
{
    FormatSettings() = TFormatSettings::Polish();
    TRecordingHost host;
    TLoopbackIndicator ind;
    ASSERT_TRUE(ind.listen());
    auto s = TcpScaleRow(35, ind.port());
    StartScale(*s, 250, 20);
    ASSERT_TRUE(waitUntil([&] { return ind.Received.contains("<FD"); }, 4000));
    const QByteArray clock = ind.Received.mid(ind.Received.indexOf("<FD"));
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^<FD\\d\\d\\.\\d\\d\\.\\d{4} \\d\\d:\\d\\d>"))
                    .match(QString::fromLatin1(clock))
                    .hasMatch())
        << clock.toStdString();
    ind.write("<FD>");
    ASSERT_TRUE(waitUntil([&] { return ind.Received.contains("<GB0>"); }, 4000));
    ind.write(FrameGb("    3000"));
    EXPECT_TRUE(waitUntil([&] { return LastIs(host, QStringLiteral("3000")); }));
}

// The 920i's requests and answers go to the raw log when it is on.
TEST(CommandLink, RiceLakeWritesItsRequestsToTheRawLog)
{
    TempStation station;
    TRecordingHost host;
    TPtyPair pty;
    ASSERT_TRUE(pty.ok());
    auto scale = SerialScale(61, pty.slavePath());
    scale->Trans->LogTransmission = true;
    auto read = [&] { return pty.readAvailable(); };
    ASSERT_TRUE(ReadUntil(read, [](const QByteArray &b) { return b.contains("READ\r\n"); }).contains("READ\r\n"));
    pty.write(Frame920iLong("ST", ' ', "     1000"));
    ASSERT_TRUE(waitUntil([&] { return LastIs(host, QStringLiteral("1000")); }));
    QFile f(scale->Trans->RawLogFileName(QDateTime::currentDateTime()));
    ASSERT_TRUE(waitUntil([&] { return f.exists(); }));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray log = f.readAll();
    EXPECT_TRUE(log.contains("READ"));
    EXPECT_TRUE(log.contains("1000"));
}

// Code 24: the clock is set first, then "<RM>" reads; with alibi memory a
// stable weight is stored with "<RN>" and handed over with its number.
TEST(CommandLink, MettlerClockThenReadingThenAlibi)
{
    TRecordingHost host;
    TPtyPair pty;
    ASSERT_TRUE(pty.ok());
    auto scale = SerialScale(24, pty.slavePath(), 1);
    TWindow window(scale->Trans);
    auto read = [&] { return pty.readAvailable(); };
    QByteArray got = ReadUntil(read, [](const QByteArray &b) { return b.contains("<ST"); });
    const qsizetype at = got.indexOf("<ST");
    ASSERT_GE(at, 0);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^<ST\\d\\d\\.\\d\\d\\.\\d\\d\\d\\d:\\d\\d:\\d\\d>"))
                    .match(QString::fromLatin1(got.mid(at)))
                    .hasMatch())
        << got.mid(at).toStdString();
    pty.write("<ok>\r\n");
    ASSERT_TRUE(ReadUntil(read, [](const QByteArray &b) { return b.contains("<RM>"); }).contains("<RM>"));
    scale->Trans->RequestConfirmedWeight();
    pty.write(FrameMettler('0', "    2000"));
    ASSERT_TRUE(ReadUntil(read, [](const QByteArray &b) { return b.contains("<RN>"); }).contains("<RN>"));
    EXPECT_EQ(window.Partners.Saved, 0);
    pty.write(FrameMettler('0', "    2000", "0042"));
    ASSERT_TRUE(waitUntil([&] { return window.Partners.Saved == 1; }));
    EXPECT_EQ(window.Partners.LastAlibi, 42);
    ASSERT_TRUE(ReadUntil(read, [](const QByteArray &b) { return b.contains("<RM>"); }).contains("<RM>"));
}

// Code 87 over TCP: "GA_" reads; a lost "GS_" answer is asked again at the
// time-out; the answer completes the weighing with its alibi number.
TEST(CommandLink, FlintecFastAlibiOverTcpSurvivesALostAnswer)
{
    FormatSettings() = TFormatSettings::Polish();
    TRecordingHost host;
    TLoopbackIndicator ind;
    ASSERT_TRUE(ind.listen());
    auto s = TcpScaleRow(87, ind.port());
    s->IndicatorAddressSetting = 2;
    s->DsdSetting = 1;
    StartScale(*s, 250, 20);
    s->Trans->IndicatorAddress = 2;
    s->Trans->DsdMode = 1;
    TWindow window(s->Trans);
    ASSERT_TRUE(waitUntil([&] { return ind.Received.contains("GA_2\r\n"); }, 4000));
    s->Trans->RequestConfirmedWeight();
    ind.write(FrameFlintecFast(2, "1800", "1800", "G", "1"));
    ASSERT_TRUE(waitUntil([&] { return ind.Received.contains("GS_2\r\n"); }, 4000));
    // Silence: the same request comes again.
    ind.Received.clear();
    ASSERT_TRUE(waitUntil([&] { return ind.Received.contains("GS_2\r\n"); }, 4000));
    ind.write(FrameFlintecFast(2, "1800", "1800", "G", "1", "57"));
    ASSERT_TRUE(waitUntil([&] { return window.Partners.Saved == 1; }));
    EXPECT_EQ(window.Partners.LastAlibi, 57);
    ind.Received.clear();
    EXPECT_TRUE(waitUntil([&] { return ind.Received.contains("GA_2\r\n"); }, 4000));
}

// Code 19: a zero command whose answer is lost does not stop the reading;
// "<a>" is asked again and its answer read.
TEST(CommandLink, Ddp8785LostZeroAnswerFallsBackToReading)
{
    TRecordingHost host;
    TPtyPair pty;
    ASSERT_TRUE(pty.ok());
    auto scale = SerialScale(19, pty.slavePath());
    auto read = [&] { return pty.readAvailable(); };
    ASSERT_TRUE(ReadUntil(read, [](const QByteArray &b) { return b.contains("<a>"); }).contains("<a>"));
    pty.write(FrameDdp8785('1', "    1500"));
    ASSERT_TRUE(waitUntil([&] { return LastIs(host, QStringLiteral("1500")); }));
    scale->Trans->ZeroRequest = true;
    ASSERT_TRUE(ReadUntil(read, [](const QByteArray &b) { return b.contains("<K007K>"); }).contains("<K007K>"));
    // No answer: after the time-out the weight is asked for again.
    QByteArray got = ReadUntil(read, [](const QByteArray &b) { return b.contains("<a>"); });
    ASSERT_TRUE(got.contains("<a>"));
    pty.write(FrameDdp8785('1', "       0"));
    EXPECT_TRUE(waitUntil([&] { return LastIs(host, QStringLiteral("0")); }));
}

// Code 86 over TCP: the 12-byte requests with the Modbus TCP header.
TEST(CommandLink, PreciaModbusRequestsOverTcp)
{
    FormatSettings() = TFormatSettings::Polish();
    TRecordingHost host;
    TLoopbackIndicator ind;
    ASSERT_TRUE(ind.listen());
    auto s = TcpScaleRow(86, ind.port());
    StartScale(*s, 250, 20);
    const QByteArray readReq("\x00\x00\x00\x00\x00\x06\x01\x03\x00\x01\x00\x17", 12);
    ASSERT_TRUE(waitUntil([&] { return ind.Received.contains(readReq); }, 4000));
    ind.write(FramePreciaModbus(0x40, 2500, 0, 0));
    ASSERT_TRUE(waitUntil([&] { return LastIs(host, QStringLiteral("2500")); }));
    s->Trans->ZeroRequest = true;
    const QByteArray zeroReq("\x00\x00\x00\x00\x00\x06\x01\x05\x00\x70\xFF\xFF", 12);
    EXPECT_TRUE(waitUntil([&] { return ind.Received.contains(zeroReq); }, 4000));
}

// Code 3: the clock registers are written one per answer after the station
// connects, then the weight is read; a zero whose answer is lost falls back
// to reading.
TEST(CommandLink, R320ClockThenWeightsThenLostZero)
{
    TRecordingHost host;
    TPtyPair pty;
    ASSERT_TRUE(pty.ok());
    auto scale = SerialScale(3, pty.slavePath());
    auto read = [&] { return pty.readAvailable(); };
    const QDate today = QDate::currentDate();
    const QByteArray year = "20120154:" + QByteArray::number(today.year(), 16).toUpper().rightJustified(4, '0') + ";";
    ASSERT_TRUE(ReadUntil(read, [&](const QByteArray &b) { return b.contains(year); }).contains(year));
    const char *regs[] = {"20120153:", "20120152:", "20120155:", "20120156:", "20120157:", "20050026:;"};
    for (const char *r : regs) {
        pty.write("81120154:\r\n");
        ASSERT_TRUE(ReadUntil(read, [&](const QByteArray &b) { return b.contains(r); }).contains(r)) << r;
    }
    pty.write(FrameR320(' ', "1200", "kg", 'G'));
    ASSERT_TRUE(waitUntil([&] { return LastIs(host, QStringLiteral("1200")); }));
    scale->Trans->ZeroRequest = true;
    ASSERT_TRUE(ReadUntil(read, [](const QByteArray &b) { return b.contains("20120008:0B;"); }).contains("20120008:0B;"));
    ASSERT_TRUE(ReadUntil(read, [](const QByteArray &b) { return b.contains("20050026:;"); }).contains("20050026:;"));
    pty.write(FrameR320(' ', "0", "kg", 'G'));
    EXPECT_TRUE(waitUntil([&] { return LastIs(host, QStringLiteral("0")); }));
}

// Weighbridge choice: code 35 sends "<FW6>" once for bridges 1 and 3; code 62
// asks "XGP#3" for two bridges on every tick.
TEST(CommandLink, WeighbridgeSelectionCommands)
{
    {
        TRecordingHost host;
        TPtyPair pty;
        ASSERT_TRUE(pty.ok());
        auto scale = SerialScale(35, pty.slavePath());
        auto read = [&] { return pty.readAvailable(); };
        ASSERT_TRUE(ReadUntil(read, [](const QByteArray &b) { return b.contains("<FD"); }).contains("<FD"));
        scale->Trans->Bridge1Selected = true;
        scale->Trans->Bridge3Selected = true;
        scale->Trans->BridgeSelectionPending = true;
        pty.write("<FD>");
        ASSERT_TRUE(ReadUntil(read, [](const QByteArray &b) { return b.contains("<FW6>"); }).contains("<FW6>"));
        pty.write("<FW>");
        ASSERT_TRUE(ReadUntil(read, [](const QByteArray &b) { return b.contains("<Gb0>"); }).contains("<Gb0>"));
        pty.write("0<Gb>");
        const QByteArray after = ReadUntil(read, [](const QByteArray &b) { return b.contains("<GB0>"); });
        EXPECT_TRUE(after.contains("<GB0>"));
        EXPECT_FALSE(after.contains("<FW"));
    }
    {
        TRecordingHost host;
        TPtyPair pty;
        ASSERT_TRUE(pty.ok());
        auto scale = SerialScale(62, pty.slavePath());
        scale->Trans->Bridge1Selected = true;
        scale->Trans->Bridge2Selected = true;
        scale->Trans->BridgeSelectionPending = true;
        auto read = [&] { return pty.readAvailable(); };
        ASSERT_TRUE(ReadUntil(read, [](const QByteArray &b) { return b.count("XGP#3\r\n") >= 1; }).contains("XGP#3"));
        pty.write(FrameRiceLake480("     1000", true));
        ASSERT_TRUE(waitUntil([&] { return LastIs(host, QStringLiteral("1000")); }));
        EXPECT_TRUE(ReadUntil(read, [](const QByteArray &b) { return b.contains("XGP#3\r\n"); }).contains("XGP#3"));
    }
}

// Code 48: outputs 1 and 4 on are written as 1, 2, 0, "WO", CR; a lost zero
// answer falls back to "XB".
TEST(CommandLink, ScMinOutputsAndLostZero)
{
    TRecordingHost host;
    TPtyPair pty;
    ASSERT_TRUE(pty.ok());
    auto scale = SerialScale(48, pty.slavePath());
    auto read = [&] { return pty.readAvailable(); };
    ASSERT_TRUE(ReadUntil(read, [](const QByteArray &b) { return b.contains("XB\r"); }).contains("XB\r"));
    scale->Trans->RequestedOutputs = {true, false, false, true, false, false};
    scale->Trans->OutputsPending = true;
    pty.write(FrameScMin("      500", 'B'));
    ASSERT_TRUE(ReadUntil(read, [](const QByteArray &b) { return b.contains("120WO\r"); }).contains("120WO\r"));
    pty.write("OK\r\n");
    ASSERT_TRUE(ReadUntil(read, [](const QByteArray &b) { return b.contains("XB\r"); }).contains("XB\r"));
    scale->Trans->ZeroRequest = true;
    ASSERT_TRUE(ReadUntil(read, [](const QByteArray &b) { return b.contains("AZ\r"); }).contains("AZ\r"));
    ASSERT_TRUE(ReadUntil(read, [](const QByteArray &b) { return b.contains("XB\r"); }).contains("XB\r"));
    pty.write(FrameScMin("        0", 'B'));
    EXPECT_TRUE(waitUntil([&] { return LastIs(host, QStringLiteral("0")); }));
}

// Code 21: TG frames with their block check; bridges 1 and 2 select with the digit 4.
TEST(CommandLink, SmartAutoFramesAndPlatformChoice)
{
    TRecordingHost host;
    TPtyPair pty;
    ASSERT_TRUE(pty.ok());
    auto scale = SerialScale(21, pty.slavePath());
    auto read = [&] { return pty.readAvailable(); };
    QByteArray tg("\x02" "01#TG#\x03");
    quint8 x = 0;
    for (int i = 1; i < tg.size(); ++i)
        x ^= static_cast<quint8>(tg.at(i));
    tg += char(x);
    ASSERT_TRUE(ReadUntil(read, [&](const QByteArray &b) { return b.contains(tg); }).contains(tg));
    pty.write(FrameSmartTg("  2.000", 0x38, 0x30));
    ASSERT_TRUE(waitUntil([&] { return LastIs(host, QStringLiteral("2000")); }));
    scale->Trans->Bridge1Selected = true;
    scale->Trans->Bridge2Selected = true;
    scale->Trans->BridgeSelectionPending = true;
    EXPECT_TRUE(ReadUntil(read, [](const QByteArray &b) { return b.contains("04#WN#01#"); }).contains("04#WN#01#"));
}

} // namespace
