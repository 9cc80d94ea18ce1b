// Weighings decided at the indicator (printed tickets of codes 78, 59 and 71,
// the print flag of code 83), comma-field weight lines (44, 71) and axle
// printouts (60, 75): readings, the events raised with their data, the
// confirmed-weighing tail and the buffer rules; end to end over a serial line
// and loopback TCP.

#include <gtest/gtest.h>

#include "scale/AxleWindowLink.h"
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
const QString kDashes = QStringLiteral(" - - - - - -     ");

// The arguments of one weighing event, kept for later checks. The time is converted to QDateTime
// so that it can be compared exactly with a printed date.
struct TWeighing
{
    int ScaleNo;
    double Gross, Tare;
    QDateTime Stamp;
};

class THost : public TRecordingHost
{
public:
    // Starts at -1 because 0 is a value the parser really passes; a test can thus tell "set to 0"
    // from "never called".
    double SetAxleRunningTotalValue = -1;
    void SetAxleRunningTotal(double V) override { SetAxleRunningTotalValue = V; }
};

// Stands in for the axle window and writes each call down as a line of text. Comparing the whole
// list then checks the calls, their arguments and their order at once; the boolean appears as 0 or
// 1.
struct TAxleWindow : TAxleWeighingWindow
{
    QStringList Calls;
    void AddAxleMass(int S, bool T, double M) override { Calls << QStringLiteral("axle %1 %2 %3").arg(S).arg(T).arg(M); }
    void ShowSpeed(int S, double V) override { Calls << QStringLiteral("speed %1 %2").arg(S).arg(V); }
    void SetError() override { Calls << QStringLiteral("error"); }
    void FinishWeighing(int S, double T) override { Calls << QStringLiteral("finish %1 %2").arg(S).arg(T); }
    void Restart(int S) override { Calls << QStringLiteral("restart %1").arg(S); }
};

// A parser for one indicator code with its recording host, fed directly with bytes. Readings end
// up in the host, weighings decided at the indicator in the list, and the buffers and timers are
// looked at through the parser object itself.
struct TRig
{
    THost Host;
    // Scale number 4 is what the events and the axle window calls below must carry.
    TScaleTrans Trans{4};
    std::vector<TWeighing> Weighings;
    explicit TRig(int Code, int MinWeight = 0)
    {
        // The expected texts use a decimal comma, so the format is set before anything is parsed.
        FormatSettings() = TFormatSettings::Polish();
        // Configuring only has to accept the indicator code; the device path need not exist,
        // because the tests hand their bytes straight to the parser.
        EXPECT_TRUE(Trans.ConfigureSerial(0, Code, 2, 0, 0, 3, 7, MinWeight, QStringLiteral("/nonexistent/tty")));
        // The handler keeps a pointer to this rig, so a rig must stay where it was built and not
        // be copied or moved.
        Trans.OnIndicatorWeighing = [this](int S, double G, double T, TDateTime D) {
            Weighings.push_back({S, G, T, DelphiToQDateTime(D)});
        };
    }
    bool feed(const QByteArray &b) { return Trans.FeedParser(b); }
};

QDateTime At(int Y, int M, int D, int H, int N, int S = 0) { return QDateTime(QDate(Y, M, D), QTime(H, N, S)); }
// For stamps taken from the clock during the test: up to five seconds of difference in either
// direction is accepted.
bool Near(const QDateTime &a, const QDateTime &b, int Sec = 5) { return qAbs(a.secsTo(b)) <= Sec; }
} // namespace

// ---- code 78 -------------------------------------------------------------------

TEST(PrintedTicket, LaumasTicketRegistersWithAlibiNumber)
{
    TRig rig(78);
    const QByteArray ticket = TicketLaumas("12345", "17.12.2026", "10:15", "1234");
    // Everything but the last byte must give nothing, so a ticket is not evaluated before it is
    // complete.
    EXPECT_FALSE(rig.feed(ticket.left(ticket.size() - 1)));
    EXPECT_TRUE(rig.feed(ticket.right(1)));
    ASSERT_EQ(rig.Weighings.size(), 1u);
    EXPECT_EQ(rig.Weighings[0].ScaleNo, 4);
    EXPECT_DOUBLE_EQ(rig.Weighings[0].Gross, 1234);
    EXPECT_DOUBLE_EQ(rig.Weighings[0].Tare, 0);
    // The ticket prints hours and minutes only, so the seconds are zero.
    EXPECT_EQ(rig.Weighings[0].Stamp, At(2026, 12, 17, 10, 15));
    EXPECT_EQ(rig.Trans.KeptAlibiEntry.Number, 12345);
    EXPECT_DOUBLE_EQ(rig.Trans.KeptAlibiEntry.Mass, 1234);
    EXPECT_EQ(rig.Host.last()->WeightText, QStringLiteral("1234"));
    EXPECT_DOUBLE_EQ(rig.Trans.ConfirmedWeight, 1234);
    EXPECT_TRUE(rig.Trans.RxText.isEmpty());
}

TEST(PrintedTicket, LaumasWithoutNumberAndZeroGross)
{
    TRig rig(78);
    // With no number, date or time on the ticket the weighing is still raised: it takes the
    // current time, and the alibi number stays 0.
    EXPECT_TRUE(rig.feed(TicketLaumas("", "", "", "2500", false)));
    ASSERT_EQ(rig.Weighings.size(), 1u);
    EXPECT_TRUE(Near(rig.Weighings[0].Stamp, QDateTime::currentDateTime()));
    EXPECT_EQ(rig.Trans.KeptAlibiEntry.Number, 0);
    TRig zero(78);
    // A gross of 0 uses the ticket up, hence the true result, but raises no weighing and publishes
    // no reading.
    EXPECT_TRUE(zero.feed(TicketLaumas("7", "17.12.2026", "10:15", "0")));
    EXPECT_TRUE(zero.Weighings.empty());
    EXPECT_TRUE(zero.Host.Readings.empty());
    EXPECT_TRUE(zero.Trans.RxText.isEmpty());
    // A finished ticket with no readable weight is dropped and the next one is read.
    TRig bad(78);
    EXPECT_FALSE(bad.feed(TicketLaumas("7", "17.12.2026", "10:15", "12x4")));
    EXPECT_TRUE(bad.Trans.RxText.isEmpty());
    EXPECT_TRUE(bad.feed(TicketLaumas("8", "17.12.2026", "10:16", "900")));
    ASSERT_EQ(bad.Weighings.size(), 1u);
    EXPECT_DOUBLE_EQ(bad.Weighings[0].Gross, 900);
}

TEST(PrintedTicket, ConfirmedWeighingIsNotUsedForPrintedCodes)
{
    for (int code : {78, 59, 60}) {
        TRig rig(code);
        // For these codes the request is ignored, so the waiting flag must never be raised. Code
        // 83 is not in the list: it has a print flag, yet still takes requests, as its own tests
        // show.
        rig.Trans.RequestConfirmedWeight();
        EXPECT_FALSE(rig.Trans.WaitingForConfirmed) << code;
    }
}

// ---- code 59 -------------------------------------------------------------------

TEST(PrintedTicket, DiniTicketInTwoChunks)
{
    TRig rig(59);
    const QByteArray ticket = "AB17/12/26 10:15:30\r\nID 0001\r\nG :     1500 kg\r\n";
    // Cuts between the blank and the "kg", so the first chunk ends with all digits of the weight
    // but without the unit. The parser must not take the 1500 until the rest has come.
    const qsizetype k = ticket.indexOf(" kg") + 1;
    EXPECT_FALSE(rig.feed(ticket.left(k)));
    EXPECT_TRUE(rig.Weighings.empty());
    EXPECT_TRUE(rig.feed(ticket.mid(k)));
    ASSERT_EQ(rig.Weighings.size(), 1u);
    EXPECT_DOUBLE_EQ(rig.Weighings[0].Gross, 1500);
    EXPECT_EQ(rig.Weighings[0].Stamp, At(2026, 12, 17, 10, 15, 30));
    EXPECT_EQ(rig.Host.last()->WeightText, QStringLiteral("1500"));
    // A ticket whose date does not convert takes the current time.
    TRig now(59);
    // Month 13 is what keeps this date from converting; the weight itself is still good.
    EXPECT_TRUE(now.feed("AB17/13/26 10:15:30\r\nG : 700 kg\r\n"));
    ASSERT_EQ(now.Weighings.size(), 1u);
    EXPECT_TRUE(Near(now.Weighings[0].Stamp, QDateTime::currentDateTime()));
    // Without "G :" the buffer is kept up to its limit.
    TRig junk(59);
    // 300 characters are still held back as a possible ticket. The next one goes over the limit:
    // the buffer is emptied and the result is true, though no weighing exists.
    EXPECT_FALSE(junk.feed(QByteArray(300, 'x')));
    EXPECT_TRUE(junk.feed("y"));
    EXPECT_TRUE(junk.Trans.RxText.isEmpty());
}

// ---- code 83 -------------------------------------------------------------------

TEST(PrintedTicket, MettlerSdaRecords)
{
    // The first field gives the number of decimals: '2' turns 01234 into 12,34, while '0' leaves
    // -00120 as -120. The last two rows, one with 'O' in place of 'N' and one with a letter among
    // the digits, still publish a reading, but as dashes marked not valid.
    struct TCase
    {
        QByteArray Frame;
        const char *Text;
        bool Valid;
    } cases[] = {
        {FrameSda('2', "+01234", 'B', '0', 'N', "00500"), "12,34", true},
        {FrameSda('0', "-00120", 'B', '0', 'N', "00000"), "-120", true},
        {FrameSda('1', "+01234", 'B', '0', 'O', "00000"), " - - - - - -     ", false},
        {FrameSda('1', "+0A234", 'B', '0', 'N', "00000"), " - - - - - -     ", false},
    };
    for (const TCase &c : cases) {
        TRig rig(83);
        EXPECT_TRUE(rig.feed(QByteArray("zz") + c.Frame)) << c.Text;
        ASSERT_EQ(rig.Host.Readings.size(), 1u) << c.Text;
        EXPECT_EQ(rig.Host.Readings[0].WeightText, QString::fromLatin1(c.Text));
        EXPECT_EQ(rig.Host.Readings[0].Valid, c.Valid);
        // The record is used up: the next characters do not publish it again.
        EXPECT_TRUE(rig.Trans.RxText.isEmpty());
        rig.feed("S1");
        EXPECT_EQ(rig.Host.Readings.size(), 1u) << c.Text;
        EXPECT_TRUE(rig.Weighings.empty());
    }
}

TEST(PrintedTicket, MettlerSdaPrintRaisesTheWeighing)
{
    TRig rig(83);
    rig.Trans.RequestConfirmedWeight();
    EXPECT_TRUE(rig.feed(FrameSda('2', "+01234", 'B', '2', 'N', "00500")));
    ASSERT_EQ(rig.Weighings.size(), 1u);
    // The record carries 12.34 and a tare of 00500, which the same two decimals make 5.00. The
    // event reports their sum, 17.34, as gross, although the record itself is marked 'B'.
    EXPECT_NEAR(rig.Weighings[0].Gross, 17.34, 1e-9);
    EXPECT_NEAR(rig.Weighings[0].Tare, 5, 1e-9);
    EXPECT_TRUE(Near(rig.Weighings[0].Stamp, QDateTime::currentDateTime()));
    // The weighing decided at the indicator also ends the confirmation the program was waiting
    // for.
    EXPECT_FALSE(rig.Trans.WaitingForConfirmed);
    EXPECT_TRUE(rig.Trans.RxText.isEmpty());
    // After a print the link tolerates 20 seconds without an answer before its timer runs out.
    EXPECT_EQ(rig.Trans.ResponseTimer->interval(), 20000);
    // The next ordinary record gives the link its usual patience back.
    EXPECT_TRUE(rig.feed(FrameSda('2', "+01234", 'B', '0', 'N', "00500")));
    EXPECT_EQ(rig.Trans.ResponseTimer->interval(), FindProtocol(83)->ResponseMs);
}

TEST(PrintedTicket, MettlerSdaTail)
{
    TRig rig(83, 10);
    rig.Trans.RequestConfirmedWeight();
    // With two decimals this record stores 12.34 as the last weight, which matters for the next
    // step.
    rig.feed(FrameSda('2', "+01234", 'N', '0', 'N', "00000")); // net
    EXPECT_TRUE(rig.Trans.WaitingForConfirmed);
    // For this code the field holds the time of the last change, in milliseconds. Setting it back
    // plays two quiet seconds without sleeping.
    rig.Trans.LastWeightChange = rig.Trans.ElapsedMs() - 2000;
    // With no decimals the same digits now mean 1234, a change from 12.34. The time of change is
    // taken anew, and the two seconds set above are lost.
    rig.feed(FrameSda('0', "+01234", 'B', '0', 'N', "00000")); // new weight: not settled
    EXPECT_TRUE(rig.Trans.WaitingForConfirmed);
    rig.Trans.LastWeightChange = rig.Trans.ElapsedMs() - 2000;
    // This time the weight equals the stored one, so the two seconds count and the request is met.
    rig.feed(FrameSda('0', "+01234", 'B', '0', 'N', "00000"));
    EXPECT_FALSE(rig.Trans.WaitingForConfirmed);
    EXPECT_DOUBLE_EQ(rig.Trans.ConfirmedWeight, 1234);
}

// ---- codes 44 and 71 -----------------------------------------------------------

struct TLineCase
{
    const char *Name;
    const char *St;
    const char *Gs;
    QByteArray Weight;
    // Tells the test whether to place the last weight change 3.5 seconds back or at the present
    // moment; it is not part of the record.
    bool Settled;
    bool Confirmed;
    const char *Text;
};

class CommaLines : public ::testing::TestWithParam<TLineCase>
{
};

TEST_P(CommaLines, ReadingAndTail)
{
    const TLineCase &c = GetParam();
    for (int code : {44, 71}) {
        // The minimum weight is 1000, just above the 999 of the row that tests it.
        TRig rig(code, 1000);
        rig.Trans.RequestConfirmedWeight();
        double v = 0;
        // Stores the row's own weight beforehand, converted from the text of the record. Without
        // this the record would count as a change of weight and restart the settling time, and no
        // row could be confirmed.
        if (TScaleTrans::ToNumber(TScaleTrans::ReplaceSeparators(QString::fromLatin1(c.Weight).trimmed()), v)) {
            rig.Trans.LastWeight = v;
            rig.Trans.LastWeightChange = c.Settled ? rig.Trans.ElapsedMs() - 3500 : rig.Trans.ElapsedMs();
        }
        // A line broken off after its first digit comes first. The parser has to pass over it and
        // read only the complete line behind it.
        EXPECT_TRUE(rig.feed(QByteArray("ST,GS,   1") + FrameCommaLine(c.St, c.Gs, c.Weight))) << code;
        ASSERT_EQ(rig.Host.Readings.size(), 1u) << code;
        EXPECT_EQ(rig.Host.Readings[0].WeightText, QString::fromLatin1(c.Text)) << code;
        // The request is fulfilled exactly when the waiting flag has dropped, hence the negation.
        EXPECT_EQ(!rig.Trans.WaitingForConfirmed, c.Confirmed) << code;
        EXPECT_TRUE(rig.Trans.RxText.isEmpty());
    }
}

// The first row meets every condition; each of the others spoils one: stability, settling time,
// gross mode, minimum weight or range. Missing confirmation does not stop the reading, and only
// the two range states replace the weight with dashes.
const TLineCase kLines[] = {
    {"StableGross", "ST", "GS", "  1234.5", true, true, "1234,5"},
    {"NotStable", "US", "GS", "  1234.5", true, false, "1234,5"},
    {"NotSettled", "ST", "GS", "  1234.5", false, false, "1234,5"},
    {"Net", "ST", "NT", "  1234.5", true, false, "1234,5"},
    {"BelowMinimum", "ST", "GS", "     999", true, false, "999"},
    {"OverLoad", "OL", "GS", "  1234.5", true, false, " - - - - - -     "},
    {"UnderLoad", "UL", "GS", "  1234.5", true, false, " - - - - - -     "},
};
// GoogleTest takes these names into the test names, so they must be unique and made of letters,
// digits and underscores only.
INSTANTIATE_TEST_SUITE_P(Codes44And71, CommaLines, ::testing::ValuesIn(kLines),
                         [](const ::testing::TestParamInfo<TLineCase> &i) { return std::string(i.param.Name); });

TEST(CommaLines, BufferRules)
{
    TRig rig(44);
    EXPECT_FALSE(rig.feed("ST,GS,  12"));
    // With the 10 characters already held this makes 151, and the buffer is emptied. The result is
    // false here, unlike code 59 above, which reports true on its overflow.
    EXPECT_FALSE(rig.feed(QByteArray(141, 'x')));
    EXPECT_TRUE(rig.Trans.RxText.isEmpty());
    TRig bad(44);
    bad.Trans.LastWeight = 5;
    // An unreadable weight uses the line up without a reading and puts the stored weight back to
    // 0, so the next weight is not compared with an old one.
    EXPECT_TRUE(bad.feed(FrameCommaLine("ST", "GS", "  12a4.5")));
    EXPECT_TRUE(bad.Host.Readings.empty());
    EXPECT_EQ(bad.Trans.LastWeight, 0);
}

TEST(PrintedTicket, Ind425TicketThenWeightLines)
{
    TRig rig(71);
    const QByteArray ticket = TicketInd425("12345", "17/12/26", "10:15");
    EXPECT_TRUE(rig.feed(ticket));
    ASSERT_EQ(rig.Weighings.size(), 1u);
    EXPECT_DOUBLE_EQ(rig.Weighings[0].Gross, 12345);
    EXPECT_DOUBLE_EQ(rig.Weighings[0].Tare, 0);
    EXPECT_EQ(rig.Weighings[0].Stamp, At(2026, 12, 17, 10, 15));
    EXPECT_EQ(rig.Host.last()->WeightText, QStringLiteral("12345"));
    // This mark is what keeps a repeated ticket from being registered twice. It is set by a ticket
    // and taken back by the next weight line, so the ticket sent after the line counts as a new
    // weighing.
    EXPECT_TRUE(rig.Trans.TicketSeen);
    // A second ticket before any weight line is not taken, and does not block the lines.
    rig.feed(ticket);
    EXPECT_EQ(rig.Weighings.size(), 1u);
    EXPECT_TRUE(rig.feed(FrameCommaLine("ST", "GS", "     500")));
    EXPECT_EQ(rig.Host.last()->WeightText, QStringLiteral("500"));
    EXPECT_FALSE(rig.Trans.TicketSeen);
    EXPECT_TRUE(rig.feed(ticket));
    EXPECT_EQ(rig.Weighings.size(), 2u);
}

TEST(PrintedTicket, Ind425LineWaitsBehindAnUnfinishedTicket)
{
    TRig rig(71);
    // The date and time open a ticket whose weight is still to come, so the buffer must be kept.
    EXPECT_FALSE(rig.feed("17/12/26  10:15\r\n"));
    EXPECT_FALSE(rig.feed(FrameCommaLine("ST", "GS", "     500")));
    EXPECT_TRUE(rig.Host.Readings.empty());
    // Emptying the buffer by hand and sending the same line again shows that the open ticket held
    // it back and not the line's own content.
    rig.Trans.RxText.clear();
    EXPECT_TRUE(rig.feed(FrameCommaLine("ST", "GS", "     500")));
    // An unreadable ticket is dropped and weight lines go on.
    EXPECT_TRUE(rig.feed(TicketInd425("12x45", "17/12/26", "10:15")));
    EXPECT_TRUE(rig.Weighings.empty());
    EXPECT_FALSE(rig.Trans.TicketSeen);
    EXPECT_TRUE(rig.feed(FrameCommaLine("ST", "GS", "     600")));
}

// ---- code 60 -------------------------------------------------------------------

TEST(AxlePrintout, RiceLakeRecordsToTheAxleWindow)
{
    TRig rig(60);
    TAxleWindow window;
    // The parser reaches the window through this global pointer. The window is local to the test,
    // so the pointer is taken back before the window goes out of scope.
    FormAxleDynamicWgt = &window;
    EXPECT_TRUE(rig.feed(QByteArray("noise") + RecordRiceAxle("  1230")));
    EXPECT_TRUE(rig.feed(RecordRiceAxle("  2100")));
    EXPECT_TRUE(rig.feed(RecordRiceTotal("   3330")));
    // A complete record that is neither an axle nor a total is used up without any call to the
    // window.
    EXPECT_TRUE(rig.feed("\x02Operator 3\r"));
    FormAxleDynamicWgt = nullptr;
    // The total record says 3330, the sum of 1230 and 2100, yet the window is given -1 and not the
    // printed total.
    EXPECT_EQ(window.Calls, QStringList({"axle 4 0 1230", "axle 4 0 2100", "finish 4 -1"}));
    EXPECT_TRUE(rig.Host.Readings.empty());
    // A record without its closing carriage return stays open.
    EXPECT_FALSE(rig.feed("\x02partial"));
}

TEST(AxlePrintout, RiceLakeDuringManualTaring)
{
    TRig rig(60);
    // Without a window and without taring the record is still used up, but its mass goes nowhere.
    EXPECT_TRUE(rig.feed(RecordRiceAxle("  1230")));
    EXPECT_TRUE(rig.Host.Readings.empty());
    rig.Host.Taring = true;
    EXPECT_TRUE(rig.feed(RecordRiceAxle("  1230")));
    // While taring, an axle record only restarts the total at 0 and shows "0"; the weight comes
    // with the total record.
    EXPECT_EQ(rig.Host.SetAxleRunningTotalValue, 0);
    EXPECT_EQ(rig.Host.last()->WeightText, QStringLiteral("0"));
    EXPECT_TRUE(rig.feed(RecordRiceTotal("  12340")));
    EXPECT_EQ(rig.Host.SetAxleRunningTotalValue, 12340);
    EXPECT_EQ(rig.Host.last()->WeightText, QStringLiteral("12340"));
}

// ---- code 75 -------------------------------------------------------------------

TEST(AxlePrintout, YaohuaPrintout)
{
    TRig rig(75);
    TAxleWindow window;
    FormAxleDynamicWgt = &window;
    const QByteArray p = PrintoutYaohua({"1200", "1300", "1100"}, "3600", "12");
    // The last six bytes are held back, so nothing is passed on from an incomplete printout.
    EXPECT_FALSE(rig.feed(p.left(p.size() - 6)));
    EXPECT_TRUE(rig.feed(p.right(6)));
    // The restart must come first so that the axles fall into a fresh weighing. Here the finish
    // carries the printed total, 3600 = 1200 + 1300 + 1100.
    EXPECT_EQ(window.Calls, QStringList({"restart 4", "axle 4 0 1200", "axle 4 0 1300", "axle 4 0 1100",
                                         "speed 4 12", "finish 4 3600"}));
    // The number is not among the arguments above; it is part of the text the helper builds.
    EXPECT_EQ(rig.Trans.KeptAlibiEntry.Number, 42);
    EXPECT_EQ(rig.Host.last()->WeightText, QStringLiteral("3600"));
    EXPECT_EQ(rig.Host.SetAxleRunningTotalValue, 0);
    window.Calls.clear();
    // The last argument adds an error to the printout, which has to reach the window after the
    // axles and before the speed.
    EXPECT_TRUE(rig.feed(PrintoutYaohua({"1200"}, "1200", "8", true)));
    FormAxleDynamicWgt = nullptr;
    EXPECT_EQ(window.Calls, QStringList({"restart 4", "axle 4 0 1200", "error", "speed 4 8", "finish 4 1200"}));
}

TEST(AxlePrintout, YaohuaKeepsAPrintoutInProgressWithinALimit)
{
    TRig rig(75);
    EXPECT_FALSE(rig.feed(QByteArray(3000, 'x')));
    EXPECT_EQ(rig.Trans.RxText.size(), 3000);
    // 5000 characters have now come in, and at most 4000 may stay. The first 3000 had to be kept
    // whole, since a long printout can still be in progress.
    EXPECT_FALSE(rig.feed(QByteArray(2000, 'x')));
    EXPECT_LE(rig.Trans.RxText.size(), 4000);
}

// ---- end to end ----------------------------------------------------------------

TEST(PrintedTicket, Ind425OverASerialLine)
{
    FormatSettings() = TFormatSettings::Polish();
    TRecordingHost host;
    TPtyPair pty;
    ASSERT_TRUE(pty.ok());
    TScale scale(2);
    SetSerialLine(scale, 71, pty.slavePath());
    scale.Connect();
    ASSERT_TRUE(scale.IsIndicatorConnected());
    // Polls every 20 ms, so that several ticks fall between the pieces of the ticket below.
    scale.Trans->PollTimer->setInterval(20);
    std::vector<TWeighing> got;
    scale.Trans->OnIndicatorWeighing = [&](int S, double G, double T, TDateTime D) {
        got.push_back({S, G, T, DelphiToQDateTime(D)});
    };
    pty.write(FrameCommaLine("ST", "GS", "     800"));
    ASSERT_TRUE(waitUntil([&] { return host.last() && host.last()->WeightText == QStringLiteral("800"); }));
    // The ticket arrives in pieces, with poll ticks between them.
    const QByteArray ticket = TicketInd425("4560", "18/12/26", "09:05");
    // Pieces of nine bytes cut through dates and numbers alike, and the buffer has to survive the
    // poll ticks in between.
    for (int i = 0; i < ticket.size(); i += 9) {
        pty.write(ticket.mid(i, 9));
        // The condition is never true, so this simply lets 40 ms pass.
        waitUntil([] { return false; }, 40);
    }
    ASSERT_TRUE(waitUntil([&] { return !got.empty(); }));
    EXPECT_EQ(got[0].ScaleNo, 2);
    EXPECT_DOUBLE_EQ(got[0].Gross, 4560);
    EXPECT_EQ(got[0].Stamp, At(2026, 12, 18, 9, 5));
}

TEST(PrintedTicket, DiniTicketOverLoopbackTcp)
{
    FormatSettings() = TFormatSettings::Polish();
    TRecordingHost host;
    TLoopbackIndicator ind;
    ASSERT_TRUE(ind.listen());
    TScale scale(1);
    SetTcpLine(scale, 59, ind.port());
    scale.Connect();
    // Both ends must see the connection before the ticket is written, or it could be sent with
    // nobody listening.
    ASSERT_TRUE(waitUntil([&] { return ind.hasClient() && scale.IsIndicatorConnected(); }));
    std::vector<TWeighing> got;
    scale.Trans->OnIndicatorWeighing = [&](int S, double G, double T, TDateTime D) {
        got.push_back({S, G, T, DelphiToQDateTime(D)});
    };
    ind.write(TicketDini("17/12/26", "10:15:30", "1500"));
    ASSERT_TRUE(waitUntil([&] { return !got.empty(); }));
    EXPECT_DOUBLE_EQ(got[0].Gross, 1500);
    EXPECT_EQ(got[0].Stamp, At(2026, 12, 17, 10, 15, 30));
    EXPECT_TRUE(ind.Received.isEmpty()); // the link sends nothing
}
