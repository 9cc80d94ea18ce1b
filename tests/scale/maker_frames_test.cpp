// The records as the indicator makers describe them: sign, decimal position,
// validity, net and motion marks read as the maker's frame says, first record
// by record, then through a real serial line; the one check every published
// weight text passes; and the reading that goes on at once after a damaged line.

#include <gtest/gtest.h>

#include "scale/Scale.h"
#include "scale/ScaleTexts.h"
#include "scale/ScaleTrans.h"
#include "support/CommandFrames.h"
#include "support/LineFrames.h"
#include "support/MakerFrames.h"
#include "support/ParserRig.h"
#include "support/PrintoutFrames.h"
#include "support/ScaleRigs.h"
#include "support/ScaleTestSupport.h"
#include "support/TestFolders.h"
#include "support/TextRecordFrames.h"

using namespace vyktest;

namespace {

bool Matches(const TReading *r, const TMakerFrame &f)
{
    if (!r || r->WeightText != f.Text || r->Valid != f.Valid)
        return false;
    return f.Valid ? r->State == 3 : (r->State == 0 && r->ExtraText == strBEYOND_RANGE_INFO);
}

std::string Describe(const TReading *r)
{
    if (!r)
        return "no reading";
    return "\"" + r->WeightText.toStdString() + "\" " + (r->Valid ? "valid" : "not valid") + " state " +
           std::to_string(r->State);
}

class MakerFrameTable : public ::testing::TestWithParam<TMakerFrame>
{
};

// Each documented record, whole, gives the one reading its maker's marks say.
TEST_P(MakerFrameTable, RecordGivesTheMakersReading)
{
    const TMakerFrame &f = GetParam();
    TParserRig rig(f.Code);
    rig.feed(f.Frame);
    ASSERT_EQ(rig.Host.Readings.size(), 1u) << f.Name;
    const TReading &r = rig.Host.Readings.front();
    EXPECT_TRUE(Matches(&r, f)) << Describe(&r);
    EXPECT_EQ(rig.Trans.OutOfRange, !f.Valid);
    if (f.Valid) {
        EXPECT_EQ(rig.Trans.WeightText, f.Text);
    }
}

INSTANTIATE_TEST_SUITE_P(Codes, MakerFrameTable, ::testing::ValuesIn(MakerFrames()),
                         [](const ::testing::TestParamInfo<TMakerFrame> &i) {
                             return "Code" + std::to_string(i.param.Code) + "_" + i.param.Name;
                         });

class MakerMarks : public ::testing::TestWithParam<int>
{
};

// A confirmed weighing waits while the record arrives twice, its value
// unchanged for ten seconds in between.
void WaitAndFeedSettled(TParserRig &Rig, const QByteArray &Frame)
{
    Rig.wait();
    Rig.feed(Frame);
    Rig.age(10000);
    Rig.feed(Frame);
}

// A net record keeps a confirmed weighing waiting with the gross-mode text, a
// record in motion with the no-stable text, even when its value has not moved
// for long; a stable gross record of the same code completes it.
TEST_P(MakerMarks, OnlyAStableGrossRecordConfirms)
{
    const int code = GetParam();
    const std::vector<TMakerFrame> rows = MakerFrames(code);
    int marked = 0;
    for (const TMakerFrame &f : rows) {
        if (f.Mark == TMark::Plain)
            continue;
        ++marked;
        TParserRig rig(code, 400, true);
        WaitAndFeedSettled(rig, f.Frame);
        EXPECT_TRUE(rig.Trans.WaitingForConfirmed) << f.Name;
        EXPECT_EQ(rig.info(), f.Mark == TMark::Net ? strtxtNoBrutto : strtxtNoStable) << f.Name;
        EXPECT_EQ(rig.Partners.Saved, 0) << f.Name;
    }
    ASSERT_GT(marked, 0);
    int confirmed = 0;
    for (const TMakerFrame &f : rows) {
        double v = 0;
        if (!f.Valid || f.Mark != TMark::Plain || !TScaleTrans::ToNumber(f.Text, v) || v < 400)
            continue;
        ++confirmed;
        TParserRig rig(code, 400, true);
        WaitAndFeedSettled(rig, f.Frame);
        EXPECT_FALSE(rig.Trans.WaitingForConfirmed) << f.Name;
        EXPECT_EQ(rig.Partners.Saved, 1) << f.Name;
        EXPECT_DOUBLE_EQ(rig.Trans.ConfirmedWeight, v) << f.Name;
    }
    EXPECT_GT(confirmed, 0) << "code " << code << " has no stable gross record of 400 or more";
}

std::vector<int> MarkedCodes()
{
    std::vector<int> codes;
    for (int c : MakerFrameCodes())
        for (const TMakerFrame &f : MakerFrames(c))
            if (f.Mark != TMark::Plain) {
                codes.push_back(c);
                break;
            }
    return codes;
}

INSTANTIATE_TEST_SUITE_P(Codes, MakerMarks, ::testing::ValuesIn(MarkedCodes()),
                         [](const ::testing::TestParamInfo<int> &i) { return "Code" + std::to_string(i.param); });

class MakerFramesOverALine : public ::testing::TestWithParam<int>
{
};

// The documented records through the real receive path: an indicator on a
// pseudo-terminal, the scale's own serial port, every record read in turn.
TEST_P(MakerFramesOverALine, EveryRecordIsReadAsTheMakerSays)
{
    const int code = GetParam();
    TPtyScale line(code, 2000);
    ASSERT_TRUE(line.ok());
    for (const TMakerFrame &f : MakerFrames(code))
        EXPECT_TRUE(line.writeUntil(f.Frame, [&] { return Matches(line.Host.last(), f); }))
            << f.Name << ": last " << Describe(line.Host.last());
}

INSTANTIATE_TEST_SUITE_P(Codes, MakerFramesOverALine, ::testing::ValuesIn(MakerFrameCodes()),
                         [](const ::testing::TestParamInfo<int> &i) { return "Code" + std::to_string(i.param); });

// The one form of a published weight text, whatever the code.
TEST(PublishedWeightText, OneCheckForEveryCode)
{
    FormatSettings() = TFormatSettings::Polish();
    const struct
    {
        const char *Text;
        const char *Published; // "" : not published as a weight
    } cases[] = {
        {"000120,", "000120"}, {"-234,", "-234"},     {"+40", "40"},          {"1200.0", "1200,0"},
        {"\xA0\xA0" "1200", "1200"}, {"1200\xA0", "1200"}, {",5", "0,5"},     {"-.5", "-0,5"},
        {"  -12,5 ", "-12,5"}, {"1,23456", "1,23456"}, {"0,1234567", ""},     {"12\xA0" "34", ""},
        {"+-5", ""},           {"++5", ""},           {",", ""},              {"", ""},
        // A control character that the number check alone would trim (U+0085,
        // an ENQ with its parity bit set) is no part of a weight text.
        {"1200\x85", ""},      {"\x85" "1200", ""},    {"12\x85" "00", ""},    {"1200\x9F", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(TScaleTrans::CanonicalWeightText(QString::fromLatin1(c.Text)), QString::fromLatin1(c.Published))
            << c.Text;
    FormatSettings() = TFormatSettings::English();
    EXPECT_EQ(TScaleTrans::CanonicalWeightText(QStringLiteral("12,50")), QStringLiteral("12.50"));
    FormatSettings() = TFormatSettings::Polish();
}

// The codes whose own texts used to reach the displays as sent: a trailing
// separator, a point, a plus sign, a no-break space (a blank with its parity
// bit set), blanks, too many decimals.
TEST(PublishedWeightText, CodesPublishTheCheckedText)
{
    FormatSettings() = TFormatSettings::Polish();
    const struct
    {
        int Code;
        QByteArray Frame;
        const char *Published; // "" : nothing valid published
    } cases[] = {
        {17, F17(11, 'G', ' ', "000120,"), "000120"},
        {17, F17(14, 'G', '-', "001500,"), "-001500"},
        {40, FrameSchenckDyn("    -234,"), "-234"},
        {40, FrameSchenckDyn("    12340"), "12340"},
        {39, FrameBilanciai("    1200.0", 0x32), "1200,0"},
        {30, FrameStxLf('+', "0012.34", ' ', ' '), "12,34"},
        {22, FrameStxLf('+', "0001500", ' ', ' '), "1500"},
        {38, F38('P', '+', "  1200"), "1200"},
        {38, F38('P', ' ', "\xA0\xA0" "1300"), "1300"},
    };
    for (const auto &c : cases) {
        TParserRig rig(c.Code);
        rig.feed(c.Frame);
        ASSERT_TRUE(rig.Host.last()) << c.Code << " " << c.Frame.toStdString();
        EXPECT_TRUE(rig.Host.last()->Valid) << c.Code;
        EXPECT_EQ(rig.Host.last()->WeightText, QString::fromLatin1(c.Published)) << c.Code;
        EXPECT_EQ(rig.Trans.WeightText, QString::fromLatin1(c.Published)) << c.Code;
    }
    // A record whose weight field holds a control character publishes no valid text.
    for (const QByteArray &frame : {F17(11, 'G', ' ', "01500\x85"), F17(14, 'G', ' ', "\x85" "01500")}) {
        TParserRig rig(17);
        rig.feed(frame);
        for (const TReading &r : rig.Host.Readings)
            EXPECT_FALSE(r.Valid && r.WeightText.contains(QChar(0x85))) << r.WeightText.toStdString();
        EXPECT_FALSE(rig.Trans.WeightText.contains(QChar(0x85)));
    }
    // Seven decimals from code 13's eight-character field are noise, not a weight.
    TRecordingHost host;
    TScaleTrans t(2);
    ASSERT_TRUE(t.ConfigureSerialFlintec(0, 13, 2, 0, 0, 3, 7, 400, QStringLiteral("/nonexistent/tty")));
    t.FeedParser(FrameFlintec("ST", "00", ".1234567"));
    EXPECT_EQ(host.validCount(), 0);
    t.FeedParser(FrameFlintec("ST", "00", "  1234.5"));
    ASSERT_TRUE(host.last());
    EXPECT_EQ(host.last()->WeightText, QStringLiteral("1234,5"));
}

// After a damaged line the very next good record is read, well before the
// time-out could step in (codes 45 and 18 used to wait for it).
TEST(DamagedLine, TheNextGoodRecordIsReadAtOnce)
{
    FormatSettings() = TFormatSettings::Polish();
    const struct
    {
        int Code;
        QByteArray Good, Damaged, Next;
        const char *First, *Second;
    } cases[] = {
        {45, "ST,GS,+0001500kg\r\n", "\r\n", "ST,GS,+0001600kg\r\n", "1500", "1600"},
        {45, "ST,GS,+0001500kg\r\n", "x\r\n", "ST,GS,+0001600kg\r\n", "1500", "1600"},
        {45, "ST,GS,+0001500kg\r\n", "ST,GS,+001600kg\r\n", "ST,GS,+0001700kg\r\n", "1500", "1700"},
        {18, F18("00001234"), "\x02" "12\r\n", F18("00001300"), "1234", "1300"},
        {18, F18("00001234"), "\r\n", F18("00001300"), "1234", "1300"},
    };
    for (const auto &c : cases) {
        TPtyScale line(c.Code, 5000);
        ASSERT_TRUE(line.ok());
        line.Pty.write(c.Good);
        ASSERT_TRUE(waitUntil([&] { return LastIs(line.Host, QString::fromLatin1(c.First)); }, 3000)) << c.Code;
        line.Pty.write(c.Damaged);
        line.Pty.write(c.Next);
        EXPECT_TRUE(waitUntil([&] { return LastIs(line.Host, QString::fromLatin1(c.Second)); }, 1000))
            << c.Code << " after " << c.Damaged.toStdString() << ": last " << Describe(line.Host.last());
        EXPECT_EQ(line.Scale->Trans->NoResponseCount, 0) << c.Code;
    }
}

} // namespace
