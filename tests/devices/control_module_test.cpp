// The control module: its frames, output commands and weight, the poll cycle
// against a scripted module on a pseudo-terminal, the card records, the ticket
// numbers of program 12, and the passages of programs 8, 11 and 14 as tables
// of states driven by scripted answers on a settable clock.

#include <gtest/gtest.h>

#include <QTest>

#include "core/vykTypes.h"
#include "devices/LoadWgt.h"
#include "devices/vykDadeCard.h"
#include "scale/Scale.h"
#include "support/DeviceRigs.h"
#include "support/TestFolders.h"

using vyktest::waitUntil;

namespace {

// Spaces are stripped before decoding, so an expected frame can be written byte by byte: "34 10"
// gives the two bytes 0x34 and 0x10.
QByteArray Hex(const char *h) { return QByteArray::fromHex(QByteArray(h).replace(' ', "")); }

// One bus record as Answer() lays it out: id, counter, length, data. The length byte is taken from
// Data, so it cannot disagree with the bytes that follow.
struct TRecord
{
    // Picks the card slot: a record with id 2 fills CardSlots[2].
    int Id;
    // The module object compares this with the counter it last saw, so the same card sent again
    // with the same counter is not a new read.
    int Counter;
    QByteArray Data;
};

// A module answer: input byte (bit clear = input active), output byte and bus records.
QByteArray Answer(quint8 in, quint8 out, const std::vector<TRecord> &records = {})
{
    // Five fixed bytes come first, then the records one after another without a separator. The
    // parser finds the next record through the length byte of the one before.
    QByteArray p;
    p.append(char(0x08));
    p.append(char(in));
    p.append(char(0x00));
    p.append(char(out));
    p.append(char(0x00));
    for (const TRecord &r : records) {
        p.append(char(r.Id));
        p.append(char(r.Counter));
        // The length has one byte to fit in, so Data must stay below 256 bytes. kCard gives 5.
        p.append(char(r.Data.size()));
        p.append(r.Data);
    }
    // The builder used for sent frames also adds the header, length and checksum here, so a change
    // to the frame layout changes these answers as well.
    return TDadeCard::ModuleFrame(p);
}

// Starts from 0xFF, all inputs idle, and clears one bit per number: {1, 3} clears bits 0 and 2 and
// gives 0xFA. Numbers must lie between 1 and 8.
quint8 InputsOn(std::initializer_list<int> inputs) // active inputs, 1-based
{
    quint8 b = 0xFF;
    for (int n : inputs)
        b &= quint8(~(1u << (n - 1)));
    return b;
}

// The tests expect these five bytes back as the ten-digit text "0102ABCDEF".
const QByteArray kCard = Hex("0102ABCDEF");

TEST(ControlModule, Frames)
{
    // Two checksums are nested here. A module frame ends with the low byte of the sum of all bytes
    // before it: 34+10+01+FF is 0x144, so 0x44. Its length byte is the payload size plus one. A
    // reader sub-frame sums from its 0x20 byte on, so ReaderQuery(0) and ReaderQuery(1) both end
    // in 0x53. The Roger frames use XOR with bit 0x20 forced on, which keeps the check byte at
    // 0x20 or above; the poll of reader 3 gives 0x24.
    const std::pair<QByteArray, QByteArray> rows[] = {
        {TDadeCard::StatusPollFrame(), Hex("34 10 01 FF 44")},
        {TDadeCard::OutputCommandFrame(0x06), Hex("34 10 05 FF 08 02 06 00 58")},
        {TDadeCard::ReaderQuery(1), Hex("01 05 10 20 33 00 53")},
        {TDadeCard::ReaderCommand(0, 100), Hex("00 07 10 20 33 02 64 04 BD")},
        {TDadeCard::ReaderCommand(1, 221), Hex("01 07 10 20 33 02 DD 04 36")},
        {TDadeCard::ReaderCommand(0, 187), Hex("00 07 10 20 33 02 BB 04 14")},
        {TDadeCard::DisplayBlank(0), Hex("00 0F 10 20 31 0A 03 00 88 20 20 20 20 20 FF FF 84")},
        {TDadeCard::NumberBlock(QStringLiteral("1250"), 0x09), Hex("20 31 0A 10 00 09 20 31 32 35 30 FF FF") + QByteArray(1, char(0x5A))},
        // A character above 0x7F goes as 0.
        {TDadeCard::NumberBlock(QStringLiteral("1ą"), 0x09).mid(6, 5), Hex("20 20 20 31 00")},
        {TDadeCard::ModuleFrame(TDadeCard::ReaderQuery(0)), Hex("34 10 08 FF 00 05 10 20 33 00 53 06")},
        {TDadeCard::RogerPoll('3'), QByteArray("\x01S03A5\x02\x03", 8) + char((0x01 ^ 'S' ^ '0' ^ '3' ^ 'A' ^ '5' ^ 2 ^ 3) | 0x20)},
        {TDadeCard::RogerRelease('1'), QByteArray("\x01S01C1\x02" "32\x03", 10) +
                                           char((0x01 ^ 'S' ^ '0' ^ '1' ^ 'C' ^ '1' ^ 2 ^ '3' ^ '2' ^ 3) | 0x20)},
    };
    // Compared as spaced hex text so that a failure prints readable bytes.
    for (const auto &[frame, expected] : rows)
        EXPECT_EQ(frame.toHex(' '), expected.toHex(' '));
    // Program 8's double frames carry one 17-byte sub-frame per channel.
    const QByteArray twice = TDadeCard::ModuleFrame(TDadeCard::DisplayNumber(0, QStringLiteral("40"), 0x09) +
                                                    TDadeCard::DisplayNumber(1, QStringLiteral("40"), 0x09));
    // Two sub-frames of 17 bytes are 34. Four header bytes and one checksum make 39, and the
    // length byte is 34 + 1 = 0x23.
    EXPECT_EQ(twice.size(), 39);
    EXPECT_EQ(twice.left(4), Hex("34 10 23 FF"));
    EXPECT_TRUE(TDadeCard::ChecksumMatches(twice));
}

// One call of SetOutputs(): the output byte known before it and the byte the queued command must
// carry.
struct TOutputCase
{
    // With 0x02 before and mask 0x06, modes -1 and 0 expect 0x04, which is 0x02 XOR 0x06, and mode
    // 1 expects 0x06, the OR of the two. Modes 2 and -2 queue nothing.
    int Mode;
    quint8 Mask;
    quint8 Before;
    int After; // -1: nothing queued
};

TEST(ControlModule, OutputCommandModes)
{
    // The row with mode 1 and mask 0x00 shows that an empty mask queues no command, even in a mode
    // that otherwise does.
    const TOutputCase rows[] = {
        {-1, 0x06, 0x02, 0x04}, {0, 0x06, 0x02, 0x04}, {1, 0x06, 0x02, 0x06},
        {1, 0x00, 0x02, -1},    {2, 0x06, 0x02, -1},   {-2, 0x01, 0x00, -1},
    };
    for (const TOutputCase &r : rows) {
        TDadeCard m(nullptr);
        // The new byte is worked out from the outputs last reported by the module, so this must be
        // set before SetOutputs().
        m.OutputByte = r.Before;
        m.SetOutputs(false, r.Mode, r.Mask);
        if (r.After < 0) {
            EXPECT_FALSE(m.PlainPending) << r.Mode;
            // Flag and buffer are checked together: a flag without a frame would make the next
            // step send an empty command.
            EXPECT_TRUE(m.PendingCommand.isEmpty());
        } else {
            EXPECT_TRUE(m.PlainPending) << r.Mode;
            EXPECT_EQ(m.PendingCommand, TDadeCard::OutputCommandFrame(quint8(r.After))) << r.Mode;
        }
    }
}

TEST(ControlModule, OnePendingBufferKeepsTheLatestFrame)
{
    TDadeCard m(nullptr);
    // Raised beforehand so that the check below can show the pulse lowering it.
    m.ExitArmed = true;
    m.SetOutputs(true, 1, 0x01);
    EXPECT_TRUE(m.PulsePending);
    EXPECT_FALSE(m.PlainPending);
    EXPECT_EQ(m.PulsePhase, 1);
    EXPECT_EQ(m.PulseMask, 0x01);
    EXPECT_FALSE(m.ExitArmed);
    // A second pulse while one is pending becomes the plain command.
    m.SetOutputs(true, 1, 0x02);
    EXPECT_TRUE(m.PlainPending);
    EXPECT_EQ(m.PulseMask, 0x01);
    // The frame carries 0x02 and not 0x03: the byte is built from OutputByte, still 0 here, and
    // not from the command already waiting.
    EXPECT_EQ(m.PendingCommand, TDadeCard::OutputCommandFrame(0x02));
    // A plain command while a plain one is pending: no new flag, the latest frame.
    m.SetOutputs(false, 1, 0x08);
    // For the same reason this is 0x08 and not 0x0A. The replaced command's bit does not carry
    // over.
    EXPECT_EQ(m.PendingCommand, TDadeCard::OutputCommandFrame(0x08));
}

TEST(ControlModule, WeightTexts)
{
    const std::pair<const char *, int> rows[] = {
        {"1250", 1250}, {"-40", -40}, {" 980 ", 980}, {"xxxxx", TDadeCard::NoWeight}, {"", TDadeCard::NoWeight},
        // A reading with decimals is a weight, rounded to whole kilograms.
        {"12.5", 13}, {"12.4", 12}, {"abc", TDadeCard::NoWeight},
    };
    // One object serves all rows, so a valid weight must also give way to NoWeight when the next
    // text is unreadable.
    TDadeCard m(nullptr);
    for (const auto &[text, value] : rows) {
        m.SetWeight(QString::fromLatin1(text));
        EXPECT_EQ(m.WeightValue, value) << text;
        // The text is kept as it came, with its blanks or its x marks. Trimming and rounding
        // affect the value alone.
        EXPECT_EQ(m.WeightText, QString::fromLatin1(text));
    }
}

struct ModuleOnPty : testing::Test
{
    // The test plays the module at the other end: it reads what the object sent and writes the
    // answers by hand.
    vyktest::TDevicePty pty;
    TDadeCard module{nullptr};
    void SetUp() override
    {
        ASSERT_TRUE(pty.ok());
        // Active and Com are set here because the tests open the port with Start() right away.
        module.Active = true;
        module.Com = pty.slavePath();
    }
};

TEST_F(ModuleOnPty, StatusPollAnswerSetsInputsOutputsAndCardSlots)
{
    module.ProgramCode = 7;
    std::vector<int> reads;
    // Connected before Start(), so that a read in the very first answer would be noticed too.
    module.OnModuleCardRead = [&](int kind) { reads.push_back(kind); };
    module.Start(true);
    EXPECT_EQ(pty.readAtLeast(5), TDadeCard::StatusPollFrame());
    // The first read only learns the counters.
    pty.write(Answer(InputsOn({1, 3}), 0x05, {{2, 7, kCard}}));
    // Bytes from the pseudo-terminal are handled in the event loop, so the fields have to be
    // waited for.
    ASSERT_TRUE(waitUntil([&] { return module.LinkAlive; }));
    // An input is active when its bit is clear. InputsOn({1, 3}) sends 0xFA, and inputs 1 and 3
    // sit at indexes 0 and 2.
    EXPECT_TRUE(module.Inputs[0] && module.Inputs[2] && !module.Inputs[1]);
    // Outputs have the opposite sense: 0x05 has bits 0 and 2 set, and those outputs are on.
    EXPECT_TRUE(module.Outputs[0] && module.Outputs[2] && !module.Outputs[1]);
    EXPECT_EQ(module.OutputByte, 0x05);
    EXPECT_TRUE(module.CardSlots[2].isEmpty());
    EXPECT_TRUE(reads.empty());
    // Same counter: nothing new; a changed counter is a new card.
    EXPECT_EQ(pty.readAtLeast(5), TDadeCard::StatusPollFrame());
    // The answer follows the poll read above. Keeping this order ties each answer to one request.
    pty.write(Answer(0xFF, 0x05, {{2, 7, kCard}}));
    EXPECT_EQ(pty.readAtLeast(5), TDadeCard::StatusPollFrame());
    pty.write(Answer(0xFF, 0x05, {{2, 8, kCard}, {9, 1, kCard}}));
    ASSERT_TRUE(waitUntil([&] { return !reads.empty(); }));
    // One entry although the answer held two records: the one with id 9 causes no read.
    EXPECT_EQ(reads, std::vector<int>{0});
    EXPECT_EQ(module.CardSlots[2], QStringLiteral("0102ABCDEF"));
    EXPECT_EQ(module.LastCardNumber, QStringLiteral("0102ABCDEF"));

    // The main window's timer leaves an output command; the next step sends it.
    module.SetOutputs(false, 1, 0x02);
    // Raised by hand in place of the timer, which does not run in this test.
    module.ProgramFrameDue = true;
    // 0x05 from the last answer OR 0x02 gives 0x07, so outputs 1 and 3 stay on.
    EXPECT_EQ(pty.readAtLeast(9), TDadeCard::OutputCommandFrame(0x07));
    EXPECT_FALSE(module.PlainPending);
    // The callback holds a reference to reads, and the fixture's module outlives the test body, so
    // polling is stopped while reads still exists.
    module.Close();
}

TEST_F(ModuleOnPty, AnswerThatNeverFormsAFrameIsDroppedWithTheNextSend)
{
    module.Start(true);
    EXPECT_EQ(pty.readAtLeast(5), TDadeCard::StatusPollFrame());
    QByteArray bad(40, '\x11');
    // Byte 2 is where a frame carries its length. A value of 30 would mean 34 bytes in all, but 40
    // arrive, and they do not start with the frame header either.
    bad[2] = char(30);
    pty.write(bad);
    // The wait runs out, the miss is counted and the next poll goes out.
    EXPECT_EQ(pty.readAtLeast(5), TDadeCard::StatusPollFrame());
    ASSERT_TRUE(waitUntil([&] { return module.NoResponseCount == 1; }));
    EXPECT_FALSE(module.LinkAlive);
    // Leftover bytes must be gone before the next answer, or they would stand in front of a good
    // frame and spoil it.
    EXPECT_TRUE(module.RxBuffer.isEmpty());
    // A whole frame with a wrong checksum ends the wait but is not taken.
    QByteArray wrong = Answer(0x00, 0xFF);
    // Only the last byte changes, so the length still fits and the checksum alone is wrong.
    wrong[wrong.size() - 1] = char(wrong.back() + 1);
    pty.write(wrong);
    ASSERT_TRUE(waitUntil([&] { return !module.FrameValid && module.RxBuffer.isEmpty(); }));
    // The damaged frame carried 0xFF as its output byte. The value stays 0x00 because nothing is
    // copied from a frame that fails the check.
    EXPECT_EQ(module.OutputByte, 0x00);
    EXPECT_EQ(pty.readAtLeast(5), TDadeCard::StatusPollFrame());
    pty.write(Answer(0xFE, 0x80));
    ASSERT_TRUE(waitUntil([&] { return module.FrameValid && module.OutputByte == 0x80; }));
    // A single good answer clears the count of misses.
    EXPECT_EQ(module.NoResponseCount, 0);
    EXPECT_TRUE(module.LinkAlive);
}

TEST_F(ModuleOnPty, PortThatCannotOpenIsReportedOnceAndRetried)
{
    vyktest::TProblemRecorder problems;
    module.Com = QStringLiteral("/dev/vyk-no-module");
    module.Start(true);
    QTest::qWait(800);
    // One text after 800 ms in the event loop: the retries must not repeat the report.
    ASSERT_EQ(problems.Texts.size(), 1);
    EXPECT_TRUE(problems.Texts.front().contains(QStringLiteral("/dev/vyk-no-module")));
    // The running timer is the sign that another attempt will follow.
    EXPECT_TRUE(module.ResponseTimer.isActive());
}

// Program 12 numbers, on a settable clock.
TEST(ControlModule, TicketNumbersOncePerThreeSeconds)
{
    TDadeCard m(nullptr);
    m.ProgramCode = 12;
    // In clock time, 123 is taken at 10000, repeated at 12000 inside the three seconds and
    // ignored, and 77 arrives at 13500, which is 3500 ms after the number taken first.
    qint64 now = 10000;
    m.Clock = [&] { return now; };
    std::vector<int> numbers;
    m.OnModuleNumber = [&](int n) { numbers.push_back(n); };
    // The buffer is replaced and not extended, so the unfinished "12" is not joined to the line
    // fed after it.
    const auto feed = [&](const QByteArray &b) {
        m.RxBuffer = b;
        return m.ParseResponse();
    };
    // Without the line end the answer is incomplete and the parser goes on waiting.
    EXPECT_FALSE(feed("12"));
    EXPECT_TRUE(feed("123\r\n"));
    now += 2000;
    EXPECT_TRUE(feed("123\r\n"));
    EXPECT_TRUE(feed("0\r\n"));
    // A complete line counts as an answer even when it yields no number, so true here does not
    // mean that OnModuleNumber was called.
    EXPECT_TRUE(feed("abc\r\n"));
    now += 1500;
    EXPECT_TRUE(feed("77\r\nX"));
    // The X behind the line end is dropped with the line and cannot become the start of the next
    // number.
    EXPECT_TRUE(m.RxBuffer.isEmpty());
    EXPECT_EQ(numbers, (std::vector<int>{123, 77}));
}

// ---------------------------------------------------------------------------
// Program 8

struct Program8 : testing::Test
{
    TDadeCard m{nullptr};
    qint64 now = 100000;
    int readErrors = 0;
    int weighingRequests = 0;
    std::vector<int> cardReads;

    void SetUp() override
    {
        m.ProgramCode = 8;
        // The state limits are measured against now, so a test passes minutes without waiting.
        m.Clock = [this] { return now; };
        m.OnModuleReadError = [this] { ++readErrors; };
        m.OnModuleWeighingRequest = [this](int, TResultTerminalWgt &) { ++weighingRequests; };
        m.OnModuleCardRead = [this](int k) { cardReads.push_back(k); };
        // While this is set an answer merely teaches the counters, and the cards in these tests
        // would go unnoticed.
        m.FirstRead = false;
        // The reading flags are set by hand because the weight comes from SetWeight() and no scale
        // is attached.
        m.ReadingValid = true;
        m.ReadingNumeric = true;
        m.SetWeight(QStringLiteral("0"));
    }
    void Answer8(quint8 in = 0xFF, const std::vector<TRecord> &records = {})
    {
        // The answer repeats the current output byte, so it changes no output by itself.
        m.RxBuffer = Answer(in, m.OutputByte, records);
        // A failed ASSERT leaves this helper and not the test that called it. The checks after the
        // call still run.
        ASSERT_TRUE(m.ParseResponse());
    }
    void At(int state)
    {
        // State and time are set together. With an old StateTime the state could run out at the
        // first answer.
        m.State8 = quint8(state);
        m.StateTime = now;
    }
};

TEST_F(Program8, QueryFindsTheBusAndTheStateCountsFromTheLastQuery)
{
    At(0);
    m.ProgramFrameDue = true;
    now += 500;
    // One module frame carries the queries to both readers.
    EXPECT_EQ(m.ProgramFrame(), TDadeCard::ModuleFrame(TDadeCard::ReaderQuery(0) + TDadeCard::ReaderQuery(1)));
    // The 500 ms before the query do not count towards the state: its time is moved to the moment
    // of sending.
    EXPECT_EQ(m.StateTime, now);
    Answer8(0xFF, {{1, 0, Hex("00000000")}});
    EXPECT_EQ(m.State8, 1);
    EXPECT_EQ(m.StateTime, now);
}

TEST_F(Program8, CardWithIgnoredRecordStaysAndUnknownCardIsAnError)
{
    At(1);
    // The fixture's card callback looks nothing up, so the result of the lookup is placed in
    // Card->Id beforehand.
    m.Card->Id = TDadeCard::IgnoredCardId;
    Answer8(0xFF, {{2, 1, kCard}});
    EXPECT_EQ(m.State8, 1);
    EXPECT_EQ(cardReads, std::vector<int>{0});
    m.Card->Id = 0;
    // Counter 1 again, but under id 3. Counters are kept per id, so this is a new card.
    Answer8(0xFF, {{3, 1, kCard}});
    EXPECT_EQ(m.State8, 2);
    EXPECT_EQ(readErrors, 1);
    // The error shows seven seconds, then the passage starts again.
    now += 7000;
    Answer8();
    EXPECT_EQ(m.State8, 2);
    // The limit is exclusive: at exactly 7000 ms the error stays, at 7001 ms state 0 follows.
    now += 1;
    Answer8();
    EXPECT_EQ(m.State8, 0);
}

// One answer of the module and the state it must lead to. The rows build on each other, so moving
// or removing one shifts the times of those after it.
struct TStep
{
    // Printed when the step fails.
    const char *What;
    qint64 Advance;   // ms before the answer
    int Weight;
    quint8 Inputs;    // input byte of the answer
    int State;        // state after the answer
};

// A whole passage from the left reader (slot 2): card, entry barrier, drive on,
// weighing, drive off, exit barrier. Busy is set by the terminal module once
// the weighing is registered.
TEST_F(Program8, PassageFromTheLeftReader)
{
    At(1);
    m.Card->Id = 5;
    m.LastCardReader = 2;
    Answer8(0xFF, {{2, 4, kCard}});
    // The rows below start from this state, so the test stops here if it was not reached.
    ASSERT_EQ(m.State8, 24);
    // Several times lie one millisecond past a limit, as 3001 and 1001 do. In state 10 the two
    // heavy rows add up: after 5000 ms the weight of 401 is not enough, after 5000 + 12001 = 17001
    // ms it is.
    const TStep steps[] = {
        {"entry barrier pulse (output 1)", 0, 0, 0xFF, 4},
        {"plate shown", 3001, 0, 0xFF, 6},
        {"waits for input 1", 1000, 0, 0xFF, 6},
        {"input 1: lights", 0, 0, InputsOn({1}), 21},
        {"output 6 on", 0, 0, 0xFF, 8},
        {"drive-on text", 1001, 0, 0xFF, 10},
        {"heavy but early", 5000, 401, 0xFF, 10},
        {"17 s on the scale", 12001, 401, 0xFF, 12},
        {"weighing asked", 0, 2000, 0xFF, 26},
    };
    for (const TStep &s : steps) {
        // The pending output commands go out before any state frame and their
        // answers are skipped.
        while (m.PlainPending || m.PulsePending) {
            // Bytes 4 and 5 of an output command are 08 02, which tells it from a reader or
            // display frame.
            QByteArray f = m.ProgramFrame();
            EXPECT_EQ(f.mid(4, 2), Hex("08 02")) << s.What;
            Answer8();
        }
        // The clock moves after the commands are drained, so sending them takes nothing from the
        // step's time.
        now += s.Advance;
        m.SetWeight(QString::number(s.Weight));
        Answer8(s.Inputs);
        EXPECT_EQ(m.State8, s.State) << s.What;
    }
    // The weighing is asked for once in the whole passage.
    EXPECT_EQ(weighingRequests, 1);
    // The card is let go with the request, so it cannot start a second weighing.
    EXPECT_EQ(m.Card->Id, 0);
    EXPECT_EQ(m.PulseMask, 0x01); // the entry barrier's pulse
}

TEST_F(Program8, DriveOffLeavesAtOnceWhenTheScaleEmpties)
{
    // At 150 the scale counts as empty and the state ends after 10 ms. At 500 it holds at 1000 ms
    // and gives up after 120001 ms. Reader 2 leads to state 23, reader 3 to state 22.
    const std::tuple<int, qint64, int, int> rows[] = {
        // reader, time in the state, weight, state after
        {2, 10, 150, 23}, {3, 10, 150, 22}, {3, 1000, 500, 17}, {3, 120001, 500, 22},
    };
    for (auto [reader, after, weight, state] : rows) {
        At(17);
        // Raised again for each row, since leaving the state lowers it.
        m.Busy = true;
        m.LastCardReader = reader;
        now += after;
        m.SetWeight(QString::number(weight));
        Answer8();
        EXPECT_EQ(m.State8, state) << reader << " " << weight;
        // Nothing is checked about Busy in the row that stays in state 17.
        if (state != 17) {
            EXPECT_FALSE(m.Busy);
        }
    }
}

TEST_F(Program8, ResetBlanksBothDisplaysAndCloses)
{
    At(6);
    // The reset goes ahead of the command queued on the next line, which is kept and sent
    // afterwards.
    m.ResetFlag = true;
    m.SetOutputs(false, 1, 0x01);
    EXPECT_EQ(m.ProgramFrame(), TDadeCard::ModuleFrame(TDadeCard::DisplayBlank(0) + TDadeCard::DisplayBlank(1)));
    EXPECT_EQ(m.State8, 19);
    m.ResetFlag = false;
    // Then the pending command, then the state's double number frame, which
    // ends the frame-due mark.
    m.ProgramFrameDue = true;
    EXPECT_EQ(m.ProgramFrame(), TDadeCard::OutputCommandFrame(0x01));
    // The answer to an output command says nothing about the passage, so it must not move the
    // state.
    EXPECT_TRUE(m.SkipNextResponse);
    // With the counter at 51 the number frame carries attribute 0x89, which is 0x09 with bit 7
    // set, and the counter is 0 afterwards.
    m.AttributeCounter = 51;
    m.SetWeight(QStringLiteral("1250"));
    const QByteArray f = m.ProgramFrame();
    EXPECT_EQ(f, TDadeCard::ModuleFrame(TDadeCard::DisplayNumber(0, QStringLiteral("1250"), 0x89) +
                                        TDadeCard::DisplayNumber(1, QStringLiteral("1250"), 0x89)));
    EXPECT_FALSE(m.ProgramFrameDue);
    EXPECT_EQ(m.AttributeCounter, 0);
}

// ---------------------------------------------------------------------------
// Program 11

TEST(ControlModule, Program11NetTextReplacedByTheWeightIsARefresh)
{
    TDadeCard m(nullptr);
    m.ProgramCode = 11;
    m.State11 = 4;
    m.SetWeight(QStringLiteral("1500"));
    m.OverrideText = QStringLiteral("N:320");
    // The first frame with a changed text carries 0x89, the repeat of the same text 0x09.
    EXPECT_EQ(m.ProgramFrame(), TDadeCard::ModuleFrame(TDadeCard::DisplayText(0, " N:320", 0x89)));
    EXPECT_EQ(m.ProgramFrame(), TDadeCard::ModuleFrame(TDadeCard::DisplayText(0, " N:320", 0x09)));
    m.OverrideText.clear();
    // Clearing the override brings the weight back, padded to six characters. The display text has
    // changed, so 0x89 is sent once more although the weight itself did not move.
    EXPECT_EQ(m.ProgramFrame(), TDadeCard::ModuleFrame(TDadeCard::DisplayText(0, "  1500", 0x89)));
    EXPECT_EQ(m.ProgramFrame(), TDadeCard::ModuleFrame(TDadeCard::DisplayText(0, "  1500", 0x09)));
    // A command goes out only while the passage waits in state 4.
    m.SetOutputs(true, 1, 0x02);
    EXPECT_EQ(m.ProgramFrame(), TDadeCard::OutputCommandFrame(0x02));
    // Sending the pulse leaves state 4, so the next command meets a passage that is no longer
    // waiting.
    EXPECT_EQ(m.State11, 6);
    m.SetOutputs(false, 1, 0x04);
    EXPECT_NE(m.ProgramFrame(), TDadeCard::OutputCommandFrame(0x06));
    // The flag is down after the step, so a command queued outside state 4 is not held back for
    // later.
    EXPECT_FALSE(m.PlainPending);
}

TEST(ControlModule, Program11CardCheckGivesTheNetMass)
{
    TDadeCard m(nullptr);
    m.ProgramCode = 11;
    qint64 now = 50000;
    m.Clock = [&] { return now; };
    m.State11 = 1;
    m.FirstRead = false;
    std::vector<std::pair<int, QString>> checks;
    // Returns the mass that is taken off the current weight: 15250 - 14000 leaves 1250 for the
    // display.
    m.OnModuleCardCheck = [&](int reader, const QString &card) {
        checks.push_back({reader, card});
        return 14000.0;
    };
    m.SetWeight(QStringLiteral("15250"));
    m.RxBuffer = Answer(0xFF, 0, {{0, 0, Hex("00000000")}});
    ASSERT_TRUE(m.ParseResponse());
    EXPECT_EQ(m.State11, 4);
    now += 2001;
    m.RxBuffer = Answer(0xFF, 0, {{3, 9, kCard}});
    ASSERT_TRUE(m.ParseResponse());
    ASSERT_EQ(checks.size(), 1u);
    // The record with id 3 is reported as reader 2.
    EXPECT_EQ(checks[0].first, 2);
    EXPECT_EQ(m.OverrideText, QStringLiteral("N:1250"));
}

// ---------------------------------------------------------------------------
// Program 14

TEST(ControlModule, Program14PollsActiveReadersInTurnAndReleasesTheWeighedScale)
{
    TDadeCard m(nullptr);
    m.ProgramCode = 14;
    // Index 0 is polled as '1' and index 2 as '3': the address is the index plus one.
    m.RogerReaders[0]->Active = true;
    m.RogerReaders[0]->DeviceType = 1;
    m.RogerReaders[0]->Scl_Nbr = 1;
    m.RogerReaders[2]->Active = true;
    m.RogerReaders[2]->DeviceType = 3;
    m.RogerReaders[2]->Scl_Nbr = 2;
    // Called once the readers are set up, so the turn holds readers 1 and 3 and skips the inactive
    // one between them.
    m.RebuildActiveRogerReaders();
    // One reader a step, in turn.
    EXPECT_EQ(m.ProgramFrame(), TDadeCard::RogerPoll('1'));
    EXPECT_EQ(m.ProgramFrame(), TDadeCard::RogerPoll('3'));
    EXPECT_EQ(m.ProgramFrame(), TDadeCard::RogerPoll('1'));
    // A weighing registered for scale 2: its reader gets the release instead.
    m.Busy = true;
    // Scale indexes start at 0 while Scl_Nbr starts at 1, so index 1 finds the reader with Scl_Nbr
    // 2.
    m.PendingScaleIndex = 1;
    EXPECT_EQ(m.ProgramFrame(), TDadeCard::RogerRelease('3'));
    // Lowered with the release, so it is sent once and polling goes on.
    EXPECT_FALSE(m.Busy);
    // Reader 1 was polled last, and the release did not use up the turn of reader 3.
    EXPECT_EQ(m.ProgramFrame(), TDadeCard::RogerPoll('3'));
}

TEST(ControlModule, Program14CardAtAWeighingReaderStartsTheRegistration)
{
    TDadeCard m(nullptr);
    m.ProgramCode = 14;
    m.RogerReaders[1]->Active = true;
    m.RogerReaders[1]->DeviceType = 2;
    m.RogerReaders[1]->Scl_Nbr = 2;
    m.RogerReaders[1]->Type = 1;
    m.RebuildActiveRogerReaders();
    std::vector<std::pair<int, QString>> identified;
    // Plays the vehicle lookup: a card id other than 0 stands for a vehicle that was found.
    m.OnIdentifyVehicle = [&](int scale, const QString &card) {
        identified.push_back({scale, card});
        m.Card->Id = 44;
    };
    int checked = -1;
    m.OnCheckWeighingRequest = [&](int scale) {
        checked = scale;
        return true;
    };
    // The length is given so that the array holds exactly these six bytes. Nine more characters
    // and a card number padded to ten follow before the 0x03.
    QByteArray a("\x06\x01S02A", 6);
    a.append(QByteArray(9, '0'));
    a.append("  12345678");
    a.append("\x03", 1);
    // The check covers the answer from 0x01 on. The leading 0x06 stays outside it.
    const QByteArray body = a.mid(1);
    m.RxBuffer = a + char(TDadeCard::RogerCheck(body));
    ASSERT_TRUE(m.ParseResponse());
    ASSERT_EQ(identified.size(), 1u);
    EXPECT_EQ(identified[0].first, 1);
    // The padding blanks are removed, so the number matches a stored one without them.
    EXPECT_EQ(identified[0].second, QStringLiteral("12345678"));
    EXPECT_EQ(m.LastCardNumber, QStringLiteral("12345678"));
    EXPECT_EQ(checked, 1);
    EXPECT_EQ(m.PendingScaleIndex, 1);
    // The weighing is not registered on the spot. The timer takes over from here.
    EXPECT_TRUE(m.RetryTimer.isActive());
    // A wrong check is not an answer.
    m.RxBuffer = a + char(TDadeCard::RogerCheck(body) ^ 1);
    // Flipping the lowest bit makes the check byte wrong whatever its value was.
    EXPECT_FALSE(m.ParseResponse());
}

} // namespace

namespace {

// Programs 9 and 10: the output byte in state 3, all off after the reset.
TEST(ControlModule, Program10LoadingOutputsFollowTheWeight)
{
    TDadeCard m(nullptr);
    m.ProgramCode = 10;
    m.State9 = 3;
    TLoadWgt w(0);
    w.Active = true;
    w.Running = true;
    // Output 3 is bit 2 of the output byte, hence 0x04 in the rows.
    w.OutputNumber = 3;
    w.StopGross = 5000;
    m.LoadWgt[0] = &w;
    // Reaching StopGross is enough to stop: 4999 still loads, exactly 5000 switches the output
    // off. In the last row the loading has already ended and stays so.
    const struct
    {
        const char *Weight;
        quint8 Output;
        bool Running;
    } rows[] = {
        {"1200", 0x04, true}, {"4999", 0x04, true}, {"5000", 0x00, false}, {"5400", 0x00, false},
    };
    for (const auto &r : rows) {
        m.SetWeight(QString::fromLatin1(r.Weight));
        EXPECT_EQ(m.ProgramFrame(), TDadeCard::OutputCommandFrame(r.Output)) << r.Weight;
        EXPECT_EQ(w.Running, r.Running) << r.Weight;
    }
    EXPECT_TRUE(w.Finished);
    // Readings that stop coming: the loading gives up after a few steps.
    w.Running = true;
    w.Finished = false;
    m.SetWeight(QStringLiteral("xxxxx"));
    // Six steps without a readable weight are enough for the loading to end by itself.
    for (int i = 0; i < 6; ++i)
        m.ProgramFrame();
    EXPECT_FALSE(w.Running);
    // Tells a loading that lost its readings from one that reached its weight.
    EXPECT_TRUE(w.NoConnection);
    m.ResetFlag = true;
    EXPECT_EQ(m.ProgramFrame(), TDadeCard::OutputCommandFrame(0));
    EXPECT_EQ(m.State9, 4);
    // The off command is repeated after the reset.
    EXPECT_EQ(m.ProgramFrame(), TDadeCard::OutputCommandFrame(0));
}

TEST(ControlModule, Program9RepeatsItsCommandAndProgram1RaisesItsStepFlags)
{
    TDadeCard m(nullptr);
    m.ProgramCode = 9;
    m.State9 = 3;
    // With no command given yet the step yields a single zero byte and no module frame.
    EXPECT_EQ(m.ProgramFrame(), QByteArray(1, '\0'));
    m.SetOutputs(false, 1, 0x11);
    EXPECT_EQ(m.ProgramFrame(), TDadeCard::OutputCommandFrame(0x11));
    EXPECT_EQ(m.ProgramFrame(), TDadeCard::OutputCommandFrame(0x11));
    // Shortened before StartStep(), so that the flag falls soon after it was raised.
    m.StepInterval = 50;
    m.StartStep(3);
    // Steps are numbered from 1, so step 3 raises the flag at index 2.
    EXPECT_TRUE(m.StepFlags[2]);
    ASSERT_TRUE(waitUntil([&] { return !m.StepFlags[2]; }, 2000));
    m.StartStep(5); // no such step
    // The outer parentheses keep the comma between the template arguments from splitting the
    // macro's arguments.
    EXPECT_EQ(m.StepFlags, (std::array<bool, 4>{}));
}

TEST(ControlModule, Program14RegistersOnceTheConfirmedWeighingNoLongerWaits)
{
    TDadeCard m(nullptr);
    m.ProgramCode = 14;
    m.RetryTimer.setInterval(10);
    // The callback answers true while this is 3, 2 and 1, and false on its fourth call.
    int waits = 3;
    m.IsConfirmPending = [&](int) { return waits-- > 0; };
    std::vector<int> registered;
    m.OnRegisterWeighing = [&](int scale) { registered.push_back(scale); };
    m.PendingScaleIndex = 2;
    m.RetryTicks = 0;
    m.RetryTimer.start();
    // The timer stopping itself marks the end. If it ran on, the same weighing could be registered
    // again.
    ASSERT_TRUE(waitUntil([&] { return !m.RetryTimer.isActive(); }, 3000));
    EXPECT_EQ(registered, std::vector<int>{2});
    // Two ticks of waiting, three while the confirmation is pending, then the registration.
    EXPECT_EQ(m.RetryTicks, 6);
}

} // namespace
