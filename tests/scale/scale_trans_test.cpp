// The transmission's small routines, the raw traffic log, the outputs queue,
// auto-zero, the confirmed-weighing request and the scale object's rules.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "scale/Scale.h"
#include "scale/ScaleProtocols.h"
#include "scale/ScaleTexts.h"
#include "scale/ScaleTrans.h"
#include "support/ScaleTestSupport.h"
#include "support/TestFolders.h"

using namespace vyktest;

namespace {

// Index 0 of the result is the least significant bit: 0x05 is binary 00000101, so elements 0 and 2
// are true and the other six false.
TEST(TransRoutines, ByteToBits)
{
    const auto b = TScaleTrans::ByteToBits(0x05);
    const std::array<bool, 8> want{true, false, true, false, false, false, false, false};
    EXPECT_EQ(b, want);
}

TEST(TransRoutines, XorCheckChars)
{
    // The bytes are XORed together and the result is sent as two characters, high half first, each
    // half added to '0'. Here 01^10^30^31^4D gives 5D: 5 becomes '5', and D (13) becomes 0x3D,
    // which is '=' and not the hex letter 'D'.
    EXPECT_EQ(TScaleTrans::XorCheckChars(QByteArray("\x01\x10\x30\x31\x4D", 5)), QByteArray("5="));
    EXPECT_EQ(TScaleTrans::XorCheckChars(QByteArray("\x01", 1)), QByteArray("01"));
    // With no bytes the XOR stays at 0, so the check characters are "00" and not an empty string.
    EXPECT_EQ(TScaleTrans::XorCheckChars(QByteArray()), QByteArray("00"));
}

TEST(TransRoutines, FreshTransmission)
{
    TScaleTrans t(3);
    EXPECT_EQ(t.WeightText, QStringLiteral("xxxxx"));
    EXPECT_TRUE(t.DataReceived);
    // This value means that no minimum has been recorded yet. It is lower than a real weight would
    // be, so the tracking has to treat it as unset; otherwise the first reading could not replace
    // it.
    EXPECT_EQ(t.MinMassSeen, -100000.0);
    EXPECT_EQ(t.ZeroAutoMin, -20);
    EXPECT_EQ(t.ZeroAutoMax, 60);
    EXPECT_EQ(t.ZeroAutoTime, 5);
    EXPECT_FALSE(t.PollTimer->isActive());
    EXPECT_EQ(t.ConnectTimer->interval(), 4000);
    t.AlibiEntry = {10, 4, 1.5};
    t.KeepAlibiRecord();
    EXPECT_EQ(t.KeptAlibiEntry, t.AlibiEntry);
    // Keeping copies whatever the current entry holds, an empty one included, so a kept record is
    // overwritten by the empty record and does not survive it.
    t.AlibiEntry = TScaleTrans::EmptyAlibiRecord();
    t.KeepAlibiRecord();
    EXPECT_EQ(t.KeptAlibiEntry, TAlibiEntry());
}

TEST(TransRoutines, ElapsedMsIsMonotonic)
{
    TScaleTrans t(1);
    const qint64 a = t.ElapsedMs();
    // The condition never holds, so this waits out the full 30 ms. The check below asks for only
    // 20, which leaves room for a timer that fires a little early.
    waitUntil([] { return false; }, 30);
    EXPECT_GE(t.ElapsedMs() - a, 20);
}

TEST(TransRoutines, NumbersAreStrict)
{
    // The decimal separator comes from the global format settings, so the Polish ones must be set
    // before "-12,5" can parse and 12.5 can print as "12,5".
    FormatSettings() = TFormatSettings::Polish();
    double v = 0;
    EXPECT_TRUE(TScaleTrans::ToNumber(QStringLiteral("-12,5"), v));
    EXPECT_DOUBLE_EQ(v, -12.5);
    EXPECT_TRUE(TScaleTrans::ToNumber(QStringLiteral(" 40 "), v));
    // Exponents, nan, inf and hex are forms that the standard C++ conversions accept. Here they
    // must fail, so that a damaged record is not taken for a weight.
    for (const char *bad : {"", "-", "1e5", "nan", "inf", "1,2,3", "12a", "--1", "0x10"})
        EXPECT_FALSE(TScaleTrans::ToNumber(QString::fromLatin1(bad), v)) << bad;
    EXPECT_EQ(TScaleTrans::FloatText(1200.0), QStringLiteral("1200"));
    EXPECT_EQ(TScaleTrans::FloatText(12.5), QStringLiteral("12,5"));
    // Negative zero compares equal to zero but would normally print with a sign; the text must be
    // a plain "0".
    EXPECT_EQ(TScaleTrans::FloatText(-0.0), QStringLiteral("0"));
}

// ---- publishing -------------------------------------------------------------

TEST(Publish, MinimumMassTracking)
{
    FormatSettings() = TFormatSettings::Polish();
    TRecordingHost host;
    TScaleTrans t(1);
    t.PublishWeight(QStringLiteral("500"), true, QString(), 3);
    EXPECT_EQ(t.MinMassSeen, 500.0);
    // -1000 is already too low to count as a minimum, while -999.5 below is still taken, so the
    // lower bound itself is excluded.
    t.PublishWeight(QStringLiteral("-1000"), true, QString(), 3);
    EXPECT_EQ(t.MinMassSeen, 500.0);
    t.PublishWeight(QStringLiteral("-999,5"), true, QString(), 3);
    EXPECT_EQ(t.MinMassSeen, -999.5);
    // Zero is an ordinary minimum, not the unset mark: a later 10 leaves it alone and -5 lowers
    // it.
    t.MinMassSeen = 0;
    t.PublishWeight(QStringLiteral("10"), true, QString(), 3);
    EXPECT_EQ(t.MinMassSeen, 0.0);
    t.PublishWeight(QStringLiteral("-5"), true, QString(), 3);
    EXPECT_EQ(t.MinMassSeen, -5.0);
    // The first reading after a time-out counts too; a reading that is no
    // weight (the no-transmission reading) never does.
    t.DataReceived = false;
    t.PublishWeight(QStringLiteral("-50"), true, QString(), 3);
    EXPECT_EQ(t.MinMassSeen, -50.0);
    t.PublishWeight(QStringLiteral("-60"), false, QString(), 0);
    EXPECT_EQ(t.MinMassSeen, -50.0);
    // All seven published readings reach the host, including -1000 and the invalid -60, which the
    // minimum ignored. Tracking the minimum does not filter what is published.
    ASSERT_EQ(host.Readings.size(), 7u);
    EXPECT_EQ(host.Readings[0].InputStatus, QStringLiteral("0000000000000000"));
}

TEST(Publish, NoHostNoCrash)
{
    // The host is a global pointer and may be null. Publishing then has nobody to notify but must
    // still update the transmission's own state, here the minimum.
    SetScaleHost(nullptr);
    TScaleTrans t(1);
    t.PublishWeight(QStringLiteral("5"), true, QString(), 3);
    EXPECT_EQ(t.MinMassSeen, 5.0);
}

// ---- confirmed weighing request ------------------------------------------------

TEST(ConfirmedRequest, CodesWithoutIt)
{
    struct TCase
    {
        int Code;
        // The scale kind matters only together with the code: 13 refuses the request for kind 2
        // and accepts it for kind 0, while 68 accepts it even with kind 2. Codes 59, 60 and 78
        // refuse it with kind 0.
        int Kind;
        bool Sets;
    } cases[] = {{59, 0, false}, {60, 0, false}, {78, 0, false}, {13, 2, false}, {13, 0, true}, {68, 2, true}};
    for (const TCase &c : cases) {
        TScaleTrans t(1);
        t.ProtocolCode = static_cast<quint8>(c.Code);
        t.ScaleKind = static_cast<quint8>(c.Kind);
        t.RequestConfirmedWeight();
        EXPECT_EQ(t.WaitingForConfirmed, c.Sets) << c.Code;
    }
    // In this mode the request does not raise the waiting flag; it moves the step sequence to 2
    // instead. Code that looks only at WaitingForConfirmed will not see such a request.
    TScaleTrans alibi(1);
    alibi.ProtocolCode = 3;
    alibi.DsdMode = 1;
    alibi.RequestConfirmedWeight();
    EXPECT_FALSE(alibi.WaitingForConfirmed);
    EXPECT_EQ(alibi.SeqState, 2);
}

// Without a pending request, cancelling leaves the steps alone, so SeqState stays 8. With one
// pending, SeqState returns to 1 and MettlerState to 2, but PfisterState keeps its 4 because it is
// not part of the reset.
TEST(ConfirmedRequest, CancelResetsStepsOnlyWhenPending)
{
    TScaleTrans t(1);
    t.SeqState = 8;
    t.MettlerState = 256;
    t.CancelConfirmedWeight();
    EXPECT_EQ(t.SeqState, 8);
    t.WaitingForConfirmed = true;
    t.PfisterState = 4;
    t.CancelConfirmedWeight();
    EXPECT_FALSE(t.WaitingForConfirmed);
    EXPECT_EQ(t.SeqState, 1);
    EXPECT_EQ(t.MettlerState, 2);
    EXPECT_EQ(t.PfisterState, 4);
}

// ---- auto-zero --------------------------------------------------------------

TEST(AutoZero, Band)
{
    TScaleTrans t(1);
    t.ZeroAutoEnabled = true;
    struct TCase
    {
        double Weight;
        bool Inside;
    } cases[] = {{-20, true}, {60, true}, {12, true}, {-20.5, false}, {60.5, false}, {0, false}};
    for (const TCase &c : cases) {
        t.ZeroRequest = false;
        // Backdating the start by 6000 ms passes the default 5 s limit without a real wait, so
        // only the weight decides the outcome.
        t.ZeroAutoSince = t.ElapsedMs() - 6000;
        t.CheckAutoZero(c.Weight);
        EXPECT_EQ(t.ZeroRequest, c.Inside) << c.Weight;
        // The clock restarts in both outcomes: after a request, so that the next one needs a full
        // new period, and after a weight outside the band, so that time spent there does not
        // count.
        EXPECT_GE(t.ZeroAutoSince, t.ElapsedMs() - 5);
    }
    // Not yet long enough in the band.
    t.ZeroRequest = false;
    t.ZeroAutoSince = t.ElapsedMs() - 4000;
    t.CheckAutoZero(12);
    EXPECT_FALSE(t.ZeroRequest);
    // Off: nothing moves.
    t.ZeroAutoEnabled = false;
    const qint64 since = t.ZeroAutoSince;
    // 100 is outside the band and would restart the clock if auto-zero were on, so an unchanged
    // start time shows that the check returned early.
    t.CheckAutoZero(100);
    EXPECT_EQ(t.ZeroAutoSince, since);
    // Band upside down: never inside.
    t.ZeroAutoEnabled = true;
    t.ZeroAutoMin = 50;
    t.ZeroAutoMax = 10;
    t.ZeroAutoSince = t.ElapsedMs() - 60000;
    // 30 lies between the two limits, but it would have to be at least 50 and at most 10 at once.
    // The start is 60 s back, so the missing request cannot be blamed on the time.
    t.CheckAutoZero(30);
    EXPECT_FALSE(t.ZeroRequest);
}

// ---- outputs ------------------------------------------------------------------

TEST(Outputs, AbsoluteAndToggle)
{
    TScaleTrans t(1);
    std::array<bool, 8> v{true, false, true, false, false, true, true, true};
    t.SetIndicatorOutputs(v, true);
    EXPECT_TRUE(t.OutputsPending);
    // Eight values come in but only six outputs are kept; the last two, both true here, are
    // dropped.
    EXPECT_EQ(t.RequestedOutputs, (std::array<bool, 6>{true, false, true, false, false, true}));
    // Toggle against the read state, twice in a row: the same request both times.
    t.OutputStates = {true, false, false, false, false, false};
    std::array<bool, 8> tog{true, true, false, false, false, false, false, false};
    t.SetIndicatorOutputs(tog, false);
    const auto first = t.RequestedOutputs;
    // The toggle is worked out from OutputStates, not from the previous request. Output 0 is read
    // as on, so both calls ask for off; toggling the request itself would have switched it back on
    // the second time.
    t.SetIndicatorOutputs(tog, false);
    EXPECT_EQ(t.RequestedOutputs, first);
    EXPECT_FALSE(t.RequestedOutputs[0]);
    EXPECT_TRUE(t.RequestedOutputs[1]);
    // All false: nothing changes, still pending.
    t.OutputsPending = false;
    t.SetIndicatorOutputs(std::array<bool, 8>{}, false);
    // Outputs not marked for toggling keep their earlier request and are not reset to the read
    // state: output 0 stays requested off although it is read as on.
    EXPECT_EQ(t.RequestedOutputs, first);
    EXPECT_TRUE(t.OutputsPending);
}

// ---- raw traffic log ------------------------------------------------------------

TEST(RawLog, HourlyFilesAndHex)
{
    TempStation station;
    TScaleTrans t(2);
    // The two times are one millisecond apart but on either side of the full hour, so they must
    // give different files.
    const QDateTime a(QDate(2024, 3, 7), QTime(10, 59, 59, 999));
    const QDateTime b(QDate(2024, 3, 7), QTime(11, 0, 0, 0));
    // The folders below LogIndicator are the transmission's number, then year, month and day
    // without leading zeros; the file name has the padded date and the hour.
    EXPECT_TRUE(t.RawLogFileName(a).endsWith(QStringLiteral("Orvel/Vyk/LogIndicator/2/2024/3/7/2024-03-07 10.log")));
    EXPECT_NE(t.RawLogFileName(a), t.RawLogFileName(b));
    t.WriteRawLog("nothing"); // off: no file
    EXPECT_FALSE(QFile::exists(t.RawLogFileName(QDateTime::currentDateTime())));
    t.LogTransmission = true;
    t.WriteRawLog("Z\r");
    // An empty record still gets its own line, with empty brackets for the hex part.
    t.WriteRawLog("");
    QFile f(t.RawLogFileName(QDateTime::currentDateTime()));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = f.readAll().split('\n');
    ASSERT_GE(lines.size(), 2);
    EXPECT_TRUE(lines[0].trimmed().endsWith("Z\r HEX: [5A 0D]")) << lines[0].toStdString();
    EXPECT_EQ(lines[0].at(23), ' ');
    EXPECT_TRUE(lines[1].trimmed().endsWith(" HEX: []"));
}

TEST(RawLog, PasswordNeverReachesTheFile)
{
    TempStation station;
    TScale scale(1);
    scale.SetLogTransmission(true);
    scale.SetIndicatorPassword(QStringLiteral("s3cr3t"));
    EXPECT_EQ(scale.GetIndicatorPassword(), QStringLiteral("s3cr3t"));
    scale.Trans->WriteRawLog("pass s3cr3t\r");
    QFile f(scale.Trans->RawLogFileName(QDateTime::currentDateTime()));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray all = f.readAll();
    EXPECT_FALSE(all.contains("s3cr3t"));
    // These are the password's characters as hex bytes. Each log line carries the data twice, so
    // hiding it in the text alone would still leave it readable in the hex part.
    EXPECT_FALSE(all.contains("73 33 63 72 33 74"));
    EXPECT_TRUE(all.contains("pass ***"));
}

TEST(RawLog, UnwritableFolderIsSwallowed)
{
    TempStation station;
    QFile blocker(station.path(QStringLiteral("Orvel")));
    // The parent folder must exist first, because opening a file for writing creates the file but
    // not the folders above it.
    QDir().mkpath(station.commonAppData());
    // Opening the temporary QFile creates an empty file, which is closed at the end of the
    // statement. Its name is that of the log's top folder, so the log's folders cannot be created
    // under it.
    ASSERT_TRUE(QFile(JoinPath(CommonAppDataFolder(), QStringLiteral("Orvel"))).open(QIODevice::WriteOnly));
    TScaleTrans t(1);
    t.LogTransmission = true;
    t.WriteRawLog("x"); // a file stands where the folder should be
    SUCCEED();
}

// ---- scale object ------------------------------------------------------------

TEST(Scale, UpdateWeightStabilityAndUnload)
{
    TRecordingHost host;
    TScale s(1);
    s.MinWeight = 400;
    s.Trans->WaitingForConfirmed = true;
    s.UpdateWeight(1000);
    EXPECT_TRUE(s.Trans->WaitingForConfirmed);
    EXPECT_FALSE(s.SoftStable);
    // Moves the last change into the past instead of sleeping. The same 1000 then counts as
    // stable, while the next reading, different by only 1, ends the stability at once.
    s.LastMassChange -= 3001;
    s.UpdateWeight(1000);
    EXPECT_TRUE(s.SoftStable);
    s.UpdateWeight(1001);
    EXPECT_FALSE(s.SoftStable);
    s.WeighedSinceLoad = true;
    // -1 is set so that the check below can tell that the drop to 150 recorded a new time, which
    // is 0 or more.
    s.BelowThresholdAt = -1;
    s.UpdateWeight(150);
    EXPECT_FALSE(s.WeighedSinceLoad);
    EXPECT_GE(s.BelowThresholdAt, 0);
    EXPECT_FALSE(s.Trans->WaitingForConfirmed); // below the minimum cancels
}

TEST(Scale, TerminalRequestChecks)
{
    FormatSettings() = TFormatSettings::Polish();
    TRecordingHost host;
    TScale s(1);
    s.MinWeight = 400;
    TTerminalRequester card;
    card.Kind = TTerminalDeviceKind::CardReader;
    TResultTerminalWgt r;
    // A weight text that is not a number is refused with -4, before it can be compared with the
    // minimum.
    s.Trans->WeightText = QStringLiteral("xxxxx");
    s.AcceptTerminalRequest(false, r, card);
    EXPECT_EQ(r.Code, -4);
    s.Trans->WeightText = QStringLiteral("399");
    s.AcceptTerminalRequest(false, r, card);
    EXPECT_EQ(r.Code, -1);
    // The minimum itself is enough: 399 was refused with -1, 400 is accepted with 1. Acceptance
    // also starts the confirmed weighing, so the repeated request below gets -7, with no message
    // to show.
    s.Trans->WeightText = QStringLiteral("400");
    s.AcceptTerminalRequest(false, r, card);
    EXPECT_EQ(r.Code, 1);
    EXPECT_TRUE(s.Trans->WaitingForConfirmed);
    s.AcceptTerminalRequest(false, r, card);
    EXPECT_EQ(r.Code, -7);
    EXPECT_TRUE(r.Message.isEmpty());
    TTerminalRequester lcd;
    lcd.Kind = TTerminalDeviceKind::LcdTerminal;
    lcd.EmptyScaleRequired = true;
    // A new scale is needed because s still has its request pending and would answer -7. With an
    // empty scale required, 401 is refused with -8 and 400 still passes.
    TScale e(1);
    e.Trans->WeightText = QStringLiteral("401");
    e.AcceptTerminalRequest(false, r, lcd);
    EXPECT_EQ(r.Code, -8);
    e.Trans->WeightText = QStringLiteral("400");
    e.AcceptTerminalRequest(false, r, lcd);
    EXPECT_EQ(r.Code, 1);
}

// A served card-reader request is registered once the confirmed weight is in.
TEST(Scale, RequestTimerRegistersTheServedRequest)
{
    FormatSettings() = TFormatSettings::Polish();
    TRecordingHost host;
    TScale s(1);
    s.MinWeight = 400;
    // A short interval lets the 100 ms wait below cover several ticks, so the missing registration
    // shows that the ticks really hold back.
    s.RequestTimer->setInterval(20);
    int registered = 0, identified = 0;
    s.OnIdentifyVehicle = [&](int, int ScaleIndex, TResultTerminalWgt &r, const TTerminalRequester &) {
        ++identified;
        EXPECT_EQ(ScaleIndex, 0);
        // Code 1 accepts the vehicle, which lets the request go on to the weight checks.
        r.Code = 1;
    };
    s.OnRegisterWeighing = [&](TScale *, const TTerminalRequester &r) {
        EXPECT_EQ(r.Kind, TTerminalDeviceKind::CardReader);
        return ++registered;
    };
    s.Trans->WeightText = QStringLiteral("1500");
    TTerminalRequester card;
    card.Kind = TTerminalDeviceKind::CardReader;
    s.HandleTerminalRequest(0, card);
    EXPECT_EQ(identified, 1);
    EXPECT_TRUE(s.IsWeighingRequestPending());
    s.HandleTerminalRequest(0, card); // busy: not identified again
    EXPECT_EQ(identified, 1);
    waitUntil([] { return false; }, 100);
    EXPECT_EQ(registered, 0); // still waiting for the confirmed weight
    // Clearing the flag by hand stands in for the arrival of a confirmed weight; the next timer
    // tick may then register the weighing.
    s.Trans->WaitingForConfirmed = false;
    ASSERT_TRUE(waitUntil([&] { return registered == 1; }, 2000));
    // The tag and the requester are cleared after registration, otherwise the scale would stay
    // busy and ignore the next card.
    EXPECT_EQ(s.RequestTimerTag, 0);
    EXPECT_EQ(s.Requester.Kind, TTerminalDeviceKind::None);
    EXPECT_FALSE(s.IsWeighingRequestPending());
}

TEST(Scale, DefaultComProps)
{
    struct TCase
    {
        int Code;
        TComPortConnectionProps Want;
    } cases[] = {
        {0, {6, 1, 3, 2, 0}}, {2, {7, 2, 2, 2, 0}}, {14, {7, 2, 2, 2, 2}}, {61, {7, 2, 3, 0, 2}},
        {75, {4, 2, 3, 2, 0}}, {68, {5, 2, 2, 2, 0}}, {88, {7, 2, 3, 0, 0}}, {47, {0, 0, 0, 0, 0}},
        {91, {0, 0, 0, 0, 0}},
    };
    for (const TCase &c : cases) {
        // A new object for each case keeps values from the previous row from passing as this
        // code's result.
        TComPortConnectionProps p;
        TScale::GetDefaultComProps(c.Code, p);
        EXPECT_EQ(p.BaudIdx, c.Want.BaudIdx) << c.Code;
        EXPECT_EQ(p.FlowIdx, c.Want.FlowIdx) << c.Code;
        EXPECT_EQ(p.DataBitsIdx, c.Want.DataBitsIdx) << c.Code;
        EXPECT_EQ(p.ParityIdx, c.Want.ParityIdx) << c.Code;
        EXPECT_EQ(p.StopBitsIdx, c.Want.StopBitsIdx) << c.Code;
    }
}

TEST(Scale, ZeroCapableCodesAreThoseWithAZeroCommand)
{
    EXPECT_TRUE(TScale::CanZeroIndicator(37));
    EXPECT_FALSE(TScale::CanZeroIndicator(68));
    int count = 0;
    for (int c = 0; c <= 90; ++c)
        count += TScale::CanZeroIndicator(c) ? 1 : 0;
    // The loop covers the whole table, codes 0 to 90, so giving a protocol a zero command or
    // taking one away changes this count.
    EXPECT_EQ(count, 32);
}

TEST(Scale, TrafficPhaseTimer)
{
    TScale s(1);
    s.StartTrafficPhaseTimer(0);
    // A time of 0 still gives an interval of 100 ms. A QTimer with interval 0 would fire on every
    // pass of the event loop.
    EXPECT_EQ(s.TrafficPhaseTimer->interval(), 100);
    ASSERT_TRUE(waitUntil([&] { return s.TrafficPhase == 1; }, 2000));
    s.CancelTrafficPhaseTimer();
    EXPECT_EQ(s.TrafficPhase, 0);
}

TEST(ProtocolTable, TimersAndModelNames)
{
    // These protocols have their own poll and response times, so changing a shared default must
    // leave them alone.
    EXPECT_EQ(FindProtocol(42)->PollMs, 500);
    EXPECT_EQ(FindProtocol(42)->ResponseMs, 10000);
    EXPECT_EQ(FindProtocol(83)->ResponseMs, 2500);
    EXPECT_EQ(FindProtocol(34)->ResponseMs, 500);
    // A model's protocol code is its number in the indicator list plus two.
    EXPECT_EQ(ProtocolModelName(70), QStringLiteral("Vishay VT200 Demand"));
    EXPECT_EQ(ProtocolModelName(85), QStringLiteral("Mettler Shared Data Access"));
    EXPECT_EQ(ProtocolModelName(49), QStringLiteral("SCHENCK MODBUS TCP"));
    EXPECT_FALSE(ProtocolModelName(87).isEmpty()); // the scale server, from the texts
    EXPECT_TRUE(ProtocolModelName(0).isEmpty());
    EXPECT_TRUE(ProtocolModelName(75).isEmpty());
    // The table ends at 90, so 91 is the first code without an entry. The lookup returns null for
    // it, and callers must check before using the result.
    EXPECT_EQ(FindProtocol(91), nullptr);
    int n = 0;
    const TProtocolDef *t = ProtocolTable(&n);
    EXPECT_EQ(n, 91);
    int tcp = 0;
    for (int i = 0; i < n; ++i)
        tcp += t[i].HasTcp() ? 1 : 0;
    EXPECT_EQ(tcp, 36);
}

} // namespace
