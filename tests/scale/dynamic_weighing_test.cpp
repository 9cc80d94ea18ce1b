// Dynamic weighing: the train-weighing terminal (code 42) and the SCHENCK
// dynamic indicator (code 40): answers to states and readings, the command
// frames of the poll step, and a whole train run over a serial line.

#include <gtest/gtest.h>

#include "scale/Scale.h"
#include "scale/ScaleProtocols.h"
#include "scale/ScaleTexts.h"
#include "scale/ScaleTrans.h"
#include "scale/SchenckHelper.h"
#include "support/PrintoutFrames.h"
#include "support/ScaleRigs.h"
#include "support/ScaleTestSupport.h"
#include "support/TestFolders.h"

using namespace vyktest;

namespace {
struct TRig
{
    TRecordingHost Host;
    TScaleTrans Trans{3};
    std::vector<std::pair<int, QByteArray>> Notes;
    std::vector<QByteArray> Records;
    int RecordResult = 1;
    explicit TRig(int Code, int MinWeight = 0)
    {
        FormatSettings() = TFormatSettings::Polish();
        EXPECT_TRUE(Trans.ConfigureSerial(0, Code, 2, 0, 0, 3, 7, MinWeight, QStringLiteral("/nonexistent/tty")));
        Trans.OnRecordData = [this](int Kind, const QByteArray &Data) {
            Notes.emplace_back(Kind, Data);
            return 0;
        };
        Trans.OnTrainRecord = [this](const QByteArray &Data) {
            Records.push_back(Data);
            return RecordResult;
        };
    }
    bool feed(const QByteArray &b) { return Trans.FeedParser(b); }
};

// The command text inside a frame, its check byte verified.
QByteArray FrameText(const QByteArray &Frame)
{
    if (Frame.size() < 3 || Frame.at(0) != 0x02 || Frame.at(Frame.size() - 2) != 0x03)
        return "<bad frame>";
    const QByteArray text = Frame.mid(1, Frame.size() - 3);
    if (TSchenckHelper::BuildFrame(text) != Frame)
        return "<bad check>";
    return text;
}

std::vector<QByteArray> SplitFrames(const QByteArray &b)
{
    std::vector<QByteArray> out;
    qsizetype p = 0;
    while (true) {
        const qsizetype s = b.indexOf('\x02', p);
        if (s < 0)
            break;
        const qsizetype e = b.indexOf('\x03', s);
        if (e < 0 || e + 1 >= b.size())
            break;
        out.push_back(b.mid(s, e - s + 2));
        p = e + 2;
    }
    return out;
}
} // namespace

// ---- code 42: answers by state -------------------------------------------------

struct TTrainCase
{
    const char *Name;
    quint16 State;
    quint8 Step;
    QByteArray Answer;
    bool Result;
    quint16 StateAfter;
    quint8 StepAfter;
    int Note; // kind handed to OnRecordData, 99 none
};

class TrainAnswers : public ::testing::TestWithParam<TTrainCase>
{
};

TEST_P(TrainAnswers, MoveTheState)
{
    const TTrainCase &c = GetParam();
    TRig rig(42);
    rig.Trans.DynState = c.State;
    rig.Trans.TrainStep = c.Step;
    EXPECT_EQ(rig.feed(c.Answer), c.Result);
    EXPECT_EQ(rig.Trans.DynState, c.StateAfter);
    EXPECT_EQ(rig.Trans.TrainStep, c.StepAfter);
    if (c.Note == 99) {
        EXPECT_TRUE(rig.Notes.empty());
    } else {
        ASSERT_EQ(rig.Notes.size(), 1u);
        EXPECT_EQ(rig.Notes[0].first, c.Note);
        EXPECT_EQ(rig.Notes[0].second, c.Answer);
    }
}

using TS = TScaleTrans;
const TTrainCase kTrainCases[] = {
    {"StartAccepted", TS::dsStart, 0, FrameTrain("XL", '0', "#"), true, TS::dsStatus, TS::tsClock, 1},
    {"StartRefused", TS::dsStart, 0, FrameTrain("XL", '1', "#"), false, TS::dsStart, 0, 1},
    {"ClockAccepted", TS::dsClock, 1, FrameTrain("XV", '0', "#"), true, TS::dsStatus, TS::tsRecords, 2},
    {"StopAccepted", TS::dsStop, 2, FrameTrain("XX", '0', "#"), true, TS::dsStatus, 0, 3},
    {"ClearErrors", TS::dsClearErrors, 2, FrameTrain("QU", '0', "#"), true, TS::dsStatus, 0, -3},
    {"Bridges", TS::dsBridges, 0, FrameTrain("XB", '0', "#"), true, TS::dsStatus, 0, 0},
    {"NoMoreRecords", TS::dsRecords, 2, FrameTrain("XW", '0', "#"), true, TS::dsStatus, 0, 4},
    {"ZeroAnyContent", TS::dsZero, 0, QByteArray(22, 'q'), true, TS::dsStatus, 0, 99},
    {"ZeroShort", TS::dsZero, 0, QByteArray(21, 'q'), false, TS::dsZero, 0, 99},
    {"WrongEchoWaits", TS::dsStart, 0, FrameTrain("XV", '0', "#"), false, TS::dsStart, 0, 99},
};
INSTANTIATE_TEST_SUITE_P(Code42, TrainAnswers, ::testing::ValuesIn(kTrainCases),
                         [](const ::testing::TestParamInfo<TTrainCase> &i) { return std::string(i.param.Name); });

TEST(TrainWeighing, WeightAnswersPublishKilograms)
{
    struct TCase
    {
        QByteArray Weight;
        const char *Text;
    } cases[] = {{" 12.345", "12345"}, {"0.0005", "0"}, {"0.0015", "2"}, {" 1 2,5 ", "12500"}, {"-0.120", "-120"}};
    for (const TCase &c : cases) {
        TRig rig(42);
        EXPECT_TRUE(rig.feed(FrameTrainWeight('0', c.Weight)));
        ASSERT_EQ(rig.Host.Readings.size(), 1u) << c.Text;
        EXPECT_EQ(rig.Host.Readings[0].WeightText, QString::fromLatin1(c.Text));
        EXPECT_EQ(rig.Host.Readings[0].State, 3);
        ASSERT_EQ(rig.Notes.size(), 1u);
        EXPECT_EQ(rig.Notes[0].first, 5);
    }
}

TEST(TrainWeighing, RefusedWeightWaitsAndIsResetPastTheLimit)
{
    TRig rig(42);
    const QByteArray refused = FrameTrainWeight('1', " 12.345");
    EXPECT_FALSE(rig.feed(refused));
    EXPECT_TRUE(rig.Host.Readings.empty());
    EXPECT_EQ(rig.Trans.RxBytes.size(), refused.size());
    rig.Trans.DynState = TS::dsRecords;
    EXPECT_FALSE(rig.feed(QByteArray(101 - refused.size(), 'z')));
    EXPECT_TRUE(rig.Trans.RxBytes.isEmpty());
    EXPECT_EQ(rig.Trans.DynState, TS::dsStatus);
}

TEST(TrainWeighing, ConfirmedWeighingCompletesBeforeTheClockStep)
{
    TRig rig(42, 0);
    rig.Trans.DynState = TS::dsStart;
    ASSERT_TRUE(rig.feed(FrameTrain("XL", '0', "#")));
    rig.Trans.RequestConfirmedWeight();
    ASSERT_TRUE(rig.Trans.WaitingForConfirmed);
    EXPECT_TRUE(rig.feed(FrameTrainWeight('0', "0.0005")));
    EXPECT_FALSE(rig.Trans.WaitingForConfirmed);
    EXPECT_DOUBLE_EQ(rig.Trans.ConfirmedWeight, 0.5);
    EXPECT_EQ(rig.Trans.DynState, TS::dsStatus); // the move to the clock waits
    EXPECT_TRUE(rig.feed(FrameTrainWeight('0', "1.000")));
    EXPECT_EQ(rig.Trans.DynState, TS::dsClock);
}

TEST(TrainWeighing, MinimumWeightKeepsTheWeighingWaiting)
{
    TRig rig(42, 2000);
    rig.Trans.RequestConfirmedWeight();
    EXPECT_TRUE(rig.feed(FrameTrainWeight('0', "1.999")));
    EXPECT_TRUE(rig.Trans.WaitingForConfirmed);
    EXPECT_TRUE(rig.feed(FrameTrainWeight('0', "2.000")));
    EXPECT_FALSE(rig.Trans.WaitingForConfirmed);
    EXPECT_DOUBLE_EQ(rig.Trans.ConfirmedWeight, 2000);
}

TEST(TrainWeighing, RecordsAreCountedAndEndOnZero)
{
    TRig rig(42);
    rig.Trans.DynState = TS::dsRecords;
    rig.Trans.TrainStep = TS::tsRecords;
    rig.Trans.DynRecordIndex = 1;
    rig.RecordResult = 3;
    const QByteArray rec = FrameTrain("XW", '0', "#1#wagon 1#  23.450#", 59);
    EXPECT_TRUE(rig.feed(rec));
    EXPECT_EQ(rig.Trans.DynRecordIndex, 2);
    EXPECT_EQ(rig.Trans.DynState, TS::dsRecords);
    ASSERT_EQ(rig.Records.size(), 1u);
    EXPECT_EQ(rig.Records[0], rec);
    // The late check byte of the same answer does not hand the record over again.
    rig.feed(QByteArray(1, 'c'));
    EXPECT_EQ(rig.Records.size(), 1u);
    rig.Trans.RxBytes.clear();
    rig.RecordResult = 0;
    EXPECT_TRUE(rig.feed(rec));
    EXPECT_EQ(rig.Trans.DynState, TS::dsStatus);
    EXPECT_EQ(rig.Trans.TrainStep, TS::tsNone);
    EXPECT_EQ(rig.Trans.DynRecordIndex, 2);
}

TEST(TrainWeighing, UnassignedRecordEventFallsThroughToTheLimit)
{
    TRig rig(42);
    rig.Trans.OnTrainRecord = nullptr;
    rig.Trans.DynState = TS::dsRecords;
    const QByteArray rec = FrameTrain("XW", '0', "#1#", 59);
    EXPECT_FALSE(rig.feed(rec));
    EXPECT_FALSE(rig.feed(rec));
    EXPECT_EQ(rig.Trans.DynState, TS::dsStatus);
    EXPECT_TRUE(rig.Trans.RxBytes.isEmpty());
}

// ---- code 42: the poll step's frames ------------------------------------------

class TrainCommands : public ::testing::Test
{
protected:
    void SetUp() override
    {
        FormatSettings() = TFormatSettings::Polish();
        ASSERT_TRUE(pty.ok());
        scale = SerialScaleRow(42, pty.slavePath());
        scale->Connect();
        ASSERT_TRUE(scale->IsIndicatorConnected());
        t().PollTimer->setInterval(3600000);
        t().ResponseTimer->setInterval(3600000);
        t().PollTimer->stop();
        t().OnTrainFrameLog = [this](const QByteArray &f) { logged.push_back(f); };
        waitUntil([] { return false; }, 50);
        pty.readAvailable();
    }
    TScaleTrans &t() { return *scale->Trans; }
    QByteArray step()
    {
        t().PollStep();
        QByteArray got;
        waitUntil([&] {
            got += pty.readAvailable();
            return !SplitFrames(got).empty();
        }, 2000);
        return got;
    }
    TRecordingHost host;
    TPtyPair pty;
    std::unique_ptr<TScale> scale;
    std::vector<QByteArray> logged;
};

TEST_F(TrainCommands, PrecedenceAndStates)
{
    t().Bridge1Selected = true;
    t().Bridge3Selected = true;
    t().BridgeSelectionPending = true;
    t().DynStopPending = true;
    t().DynClearErrorsPending = true;
    t().ZeroRequest = true;
    t().DynStartArgs = {1, 2};
    t().DynStartPending = true;
    t().TrainStep = TS::tsRecords;
    struct TExpect
    {
        const char *Text;
        quint16 State;
    } expected[] = {{"00#XX#", TS::dsStop}, {"00#QU#", TS::dsClearErrors}, {"00#XB#0#05#", TS::dsBridges},
                    {"01#AZ#", TS::dsZero},  {"00#XL#1#2#", TS::dsStart},   {"00#XS#", TS::dsStatus}};
    for (const TExpect &e : expected) {
        const QByteArray f = step();
        EXPECT_EQ(FrameText(f), QByteArray(e.Text));
        EXPECT_EQ(t().DynState, e.State) << e.Text;
        EXPECT_EQ(t().TrainStep, TS::tsNone) << e.Text;
        ASSERT_FALSE(logged.empty());
        EXPECT_EQ(logged.back(), f);
        EXPECT_TRUE(t().ResponseTimer->isActive());
    }
    EXPECT_FALSE(t().ZeroRequest);
    t().DynState = TS::dsClock;
    t().DynRecordIndex = 7;
    const QByteArray xv = FrameText(step());
    EXPECT_TRUE(xv.startsWith("00#XV#")) << xv.constData();
    EXPECT_TRUE(xv.endsWith("#Beizeichen##"));
    EXPECT_EQ(xv.size(), QByteArray("00#XV#dd.mm.yy#hh:nn#Beizeichen##").size());
    EXPECT_EQ(t().DynRecordIndex, 1);
    t().DynState = TS::dsRecords;
    t().DynRecordIndex = 12;
    EXPECT_EQ(FrameText(step()), QByteArray("00#XW#12#"));
}

// ---- code 42: a whole train over the serial line ---------------------------------

TEST(TrainWeighing, ScriptedTerminalRunsAWholeTrain)
{
    FormatSettings() = TFormatSettings::Polish();
    TRecordingHost host;
    TPtyPair pty;
    ASSERT_TRUE(pty.ok());
    TScale scale(1);
    SetSerialLine(scale, 42, pty.slavePath());
    scale.Connect();
    ASSERT_TRUE(scale.IsIndicatorConnected());
    TScaleTrans &t = *scale.Trans;
    t.PollTimer->setInterval(20);
    std::vector<QByteArray> records;
    std::vector<int> notes;
    const int wagons = 4;
    t.OnTrainRecord = [&](const QByteArray &r) {
        records.push_back(r);
        return int(records.size()) < wagons ? 1 : 0;
    };
    t.OnRecordData = [&](int Kind, const QByteArray &) {
        notes.push_back(Kind);
        return 0;
    };
    std::vector<QByteArray> commands;
    QByteArray pending;
    auto terminal = [&] {
        pending += pty.readAvailable();
        for (const QByteArray &f : SplitFrames(pending)) {
            const QByteArray cmd = FrameText(f);
            commands.push_back(cmd);
            const QByteArray xy = cmd.mid(3, 2);
            if (xy == "XS") {
                pty.write(FrameTrainWeight('0', " 84.120", '3'));
            } else if (xy == "XW") {
                const int n = cmd.mid(6).split('#').value(0).toInt();
                pty.write(FrameTrain("XW", '0', "#" + QByteArray::number(n) + "#wagon#" +
                                                    QByteArray::number(20 + n) + ".500#", 60));
            } else {
                pty.write(FrameTrain(xy.constData(), '0', "#"));
            }
        }
        const qsizetype lastEtx = pending.lastIndexOf('\x03');
        if (lastEtx >= 0 && lastEtx + 1 < pending.size())
            pending = pending.mid(lastEtx + 2);
    };
    t.DynStartArgs = {1, 2};
    t.DynStartPending = true;
    ASSERT_TRUE(waitUntil([&] {
        terminal();
        return int(records.size()) == wagons && t.DynState == TS::dsStatus;
    }, 15000));
    t.DynStopPending = true;
    ASSERT_TRUE(waitUntil([&] {
        terminal();
        return std::find(notes.begin(), notes.end(), 3) != notes.end();
    }, 5000));
    EXPECT_EQ(t.TrainStep, TS::tsNone);
    // The commands in the order of a measurement.
    std::vector<QByteArray> kinds;
    for (const QByteArray &c : commands) {
        const QByteArray k = c.mid(3, 2) == "XW" ? c : c.mid(3, 2);
        if (kinds.empty() || kinds.back() != k)
            kinds.push_back(k);
    }
    const std::vector<QByteArray> wanted = {"XL", "XS", "XV", "XS", "00#XW#1#", "00#XW#2#", "00#XW#3#", "00#XW#4#"};
    ASSERT_GE(kinds.size(), wanted.size());
    EXPECT_TRUE(std::equal(wanted.begin(), wanted.end(), kinds.begin()));
    for (int i = 0; i < wagons; ++i)
        EXPECT_TRUE(records[i].contains("#" + QByteArray::number(i + 1) + "#wagon#")) << i;
    EXPECT_TRUE(host.last() && host.last()->WeightText == QStringLiteral("84120"));
}

// ---- code 40 ----------------------------------------------------------------------

TEST(SchenckDynamic, WeightRecordsAndBuffer)
{
    TRig rig(40);
    EXPECT_FALSE(rig.feed("    123"));
    EXPECT_TRUE(rig.feed("40 kg G \n"));
    ASSERT_EQ(rig.Host.Readings.size(), 1u);
    EXPECT_EQ(rig.Host.Readings[0].WeightText, QStringLiteral("12340"));
    EXPECT_TRUE(rig.Host.Readings[0].Valid);
    // 17 bytes without LF are dropped.
    EXPECT_FALSE(rig.feed(QByteArray(17, '1')));
    EXPECT_TRUE(rig.Trans.RxBytes.isEmpty());
    // Text that is no number: swallowed as a complete reply.
    EXPECT_TRUE(rig.feed(FrameSchenckDyn("   12a40")));
    EXPECT_EQ(rig.Host.Readings.size(), 1u);
}

TEST(SchenckDynamic, AlibiExchangeOfAConfirmedWeighing)
{
    TRig rig(40, 1000);
    rig.Trans.DsdMode = 1;
    rig.Trans.LastWeight = 12340;
    rig.Trans.LastWeightChange = rig.Trans.ElapsedMs() - 5000;
    rig.Trans.RequestConfirmedWeight();
    EXPECT_TRUE(rig.feed(FrameSchenckDyn("    12340")));
    EXPECT_EQ(rig.Trans.SchenckDynState, TS::sdMemoryCmd);
    EXPECT_TRUE(rig.Trans.WaitingForConfirmed);
    EXPECT_DOUBLE_EQ(rig.Trans.ConfirmedWeight, 12340);
    EXPECT_TRUE(rig.feed("any\n"));
    EXPECT_EQ(rig.Trans.SchenckDynState, TS::sdMemoryPrint);
    EXPECT_TRUE(rig.feed("OK\r\n"));
    EXPECT_EQ(rig.Trans.SchenckDynState, TS::sdMemoryPrint);
    // 26 bytes: no number, step stays, buffer kept.
    const QByteArray odd = "$MP" + QByteArray(22, ' ') + "\n";
    EXPECT_FALSE(rig.feed(odd));
    EXPECT_EQ(rig.Trans.SchenckDynState, TS::sdMemoryPrint);
    rig.Trans.RxBytes.clear();
    const QByteArray print = "$MP" + QByteArray("0000077") + QByteArray(12, ' ') + "\r\n"; // 24 bytes
    ASSERT_EQ(print.size(), 24);
    EXPECT_TRUE(rig.feed(print));
    EXPECT_EQ(rig.Trans.AlibiEntry.Number, 77);
    EXPECT_EQ(rig.Trans.KeptAlibiEntry.Number, 77);
    EXPECT_EQ(rig.Trans.SchenckDynState, TS::sdClosing);
    EXPECT_TRUE(rig.feed("done\n"));
    EXPECT_EQ(rig.Trans.SchenckDynState, TS::sdWeight);
    EXPECT_TRUE(rig.feed(FrameSchenckDyn("    12340")));
    EXPECT_FALSE(rig.Trans.WaitingForConfirmed);
    EXPECT_EQ(rig.Trans.AlibiEntry.Number, 0);
}

TEST(SchenckDynamic, UnsettledWeightAndCancelledWeighing)
{
    TRig rig(40, 0);
    rig.Trans.RequestConfirmedWeight();
    EXPECT_TRUE(rig.feed(FrameSchenckDyn("      500"))); // a new value: not settled
    EXPECT_TRUE(rig.Trans.WaitingForConfirmed);
    rig.Trans.CancelConfirmedWeight();
    rig.Trans.SchenckDynState = TS::sdMemoryPrint;
    EXPECT_TRUE(rig.feed("x\n"));
    EXPECT_EQ(rig.Trans.SchenckDynState, TS::sdWeight);
}

TEST(SchenckDynamic, PollStepRequestsByState)
{
    FormatSettings() = TFormatSettings::Polish();
    TRecordingHost host;
    TPtyPair pty;
    ASSERT_TRUE(pty.ok());
    TScale scale(1);
    SetSerialLine(scale, 40, pty.slavePath());
    scale.Connect();
    ASSERT_TRUE(scale.IsIndicatorConnected());
    TScaleTrans &t = *scale.Trans;
    t.PollTimer->setInterval(3600000);
    t.PollTimer->stop();
    waitUntil([] { return false; }, 50);
    pty.readAvailable();
    struct TCase
    {
        quint16 State;
        bool Zero;
        const char *Sent;
        quint16 After;
    } cases[] = {{TS::sdWeight, false, "XB\r", TS::sdWeight}, {TS::sdMemoryCmd, false, "MC\r", TS::sdMemoryCmd},
                 {TS::sdClosing, false, "MC\r", TS::sdClosing}, {TS::sdMemoryPrint, false, "MP\r", TS::sdMemoryPrint},
                 {TS::sdMemoryPrint, true, "AZ\r", TS::sdMemoryPrint}, {64, false, "XB\r", TS::sdWeight}};
    for (const TCase &c : cases) {
        t.SchenckDynState = c.State;
        t.ZeroRequest = c.Zero;
        t.AlibiEntry.Number = 5;
        t.PollStep();
        QByteArray got;
        waitUntil([&] {
            got += pty.readAvailable();
            return got.size() >= 3;
        }, 2000);
        EXPECT_EQ(got, QByteArray(c.Sent));
        EXPECT_EQ(t.SchenckDynState, c.After);
        EXPECT_FALSE(t.ZeroRequest);
        if (c.State == TS::sdMemoryPrint && !c.Zero)
            EXPECT_EQ(t.AlibiEntry.Number, 0);
    }
}
