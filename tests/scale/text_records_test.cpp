// Text records ending with CR LF, records with start and end characters,
// records collected up to LF and status-byte records: frame -> reading, the
// record locators and garbage limits, the confirmed-weighing tail, the axle
// variants, the poll steps, and the records read over a real serial line and
// a loopback socket.

#include <gtest/gtest.h>

#include "scale/Scale.h"
#include "scale/ScaleProtocols.h"
#include "scale/ScaleTexts.h"
#include "scale/ScaleTrans.h"
#include "support/ProtocolFrames.h"
#include "support/ScaleRigs.h"
#include "support/ScaleTestSupport.h"
#include "support/TestFolders.h"
#include "support/TextRecordFrames.h"

using namespace vyktest;

namespace {
const QString kDashes = QStringLiteral(" - - - - - -     ");
constexpr char STX = 0x02, ETX = 0x03, CR = 0x0D, LF = 0x0A;

// A host that also expects and records axle lists.
class TAxleHost : public TRecordingHost
{
public:
    bool IsAxleDataExpected(int ScaleIndex) override
    {
        AskedFor = ScaleIndex;
        return Expected;
    }
    void HandleAxleData(int ScaleNo, TAxleDataList List, const QString &, const QString &) override
    {
        AxleScale = ScaleNo;
        std::vector<double> masses;
        for (const auto &i : List)
            masses.push_back(i->Mass);
        Lists.push_back(masses);
    }
    bool Expected = true;
    int AskedFor = -1;
    int AxleScale = -1;
    std::vector<std::vector<double>> Lists;
};

struct TRig
{
    TAxleHost Host;
    TScaleTrans Trans{2};
    explicit TRig(int Code)
    {
        FormatSettings() = TFormatSettings::Polish();
        Host.Expected = false;
        EXPECT_TRUE(Trans.ConfigureSerial(0, Code, 2, 0, 0, 3, 7, 400, QStringLiteral("/nonexistent/tty")));
        Trans.MinConfirmWeight = 400;
    }
    bool feed(const QByteArray &b) { return Trans.FeedParser(b); }
    int buffered() const { return static_cast<int>(qMax(Trans.RxText.size(), Trans.RxBytes.size())); }
    QString lastText() const { return Host.last() ? Host.last()->WeightText : QStringLiteral("<none>"); }
};

struct TFrameCase
{
    const char *Name;
    int Code;
    QByteArray Frame;
    const char *Text;
    bool OutOfRange;
};

class TextRecordFrames : public ::testing::TestWithParam<TFrameCase>
{
};

TEST_P(TextRecordFrames, FrameGivesReading)
{
    const TFrameCase &c = GetParam();
    TRig rig(c.Code);
    EXPECT_TRUE(rig.feed(c.Frame));
    ASSERT_EQ(rig.Host.Readings.size(), 1u);
    const TReading &r = rig.Host.Readings.front();
    EXPECT_EQ(r.WeightText, QString::fromLatin1(c.Text));
    EXPECT_EQ(r.ScaleNo, 2);
    EXPECT_EQ(rig.Trans.OutOfRange, c.OutOfRange);
    if (c.OutOfRange) {
        EXPECT_FALSE(r.Valid);
        EXPECT_EQ(r.ExtraText, strBEYOND_RANGE_INFO);
        EXPECT_EQ(r.State, 0);
        EXPECT_EQ(r.WeightText, kDashes);
    } else {
        EXPECT_TRUE(r.Valid);
        EXPECT_EQ(r.State, 3);
        EXPECT_TRUE(r.ExtraText.isEmpty());
        EXPECT_EQ(rig.Trans.WeightText, r.WeightText);
    }
    // Code 28 keeps the CR LF that closed the record: it begins the next one.
    EXPECT_EQ(rig.buffered(), c.Code == 28 ? 2 : 0);
}

const TFrameCase kFrames[] = {
    {"Radwag_Stable", 82, FrameRadwag('S', '+', "   1234.5"), "1234,5", false},
    {"Radwag_Negative", 82, FrameRadwag(' ', '-', "0012.50"), "-12,5", false},
    {"Radwag_Letters", 82, FrameRadwag('S', ' ', "  ------"), " - - - - - -     ", true},
    {"Sartorius_Plain", 84, FrameSartorius(' ', '+', "1500.0"), "1500", false},
    {"Sartorius_Overload", 84, FrameSartorius('^', '+', "1500.0"), " - - - - - -     ", true},
    {"Sartorius_Underload", 84, FrameSartorius('v', '-', "10"), " - - - - - -     ", true},
    {"Laumas_Gross", 77, FrameLaumas('W', 'G', '+', "001500", "  "), "1500", false},
    {"Laumas_OL", 77, FrameLaumas('W', 'G', '+', "001500", "OL"), " - - - - - -     ", true},
    {"Laumas_LOOnOtherLine", 77, FrameLaumas('X', 'G', '+', "001500", "LO"), " - - - - - -     ", true},
    {"Cardinal_18", 45, FrameCardinal("ST", "GS", "1500", false), "1500", false},
    {"Cardinal_19Kg", 45, FrameCardinal("ST", "GS", "  1500.5", true), "1500,5", false},
    {"Cardinal_OL", 45, FrameCardinal("ST", "GS", "     OL ", false), " - - - - - -     ", true},
    {"Stx13_Plain", 89, FrameStx13('S', "1234.5"), "1234,5", false},
    {"Stx13_Letters", 89, FrameStx13('S', "  ABC"), " - - - - - -     ", true},
    {"Cas_Plain", 79, FrameCasDb("001500"), "1500", false},
    {"Cas_Carets", 79, FrameCasDb("^^^^^^"), " - - - - - -     ", true},
    {"Spider_Plain", 80, FrameSpider("  12.5"), "12,5", false},
    {"Spider_OL", 80, FrameSpider("  O-L "), " - - - - - -     ", true},
    {"OhausCont_Gross", 53, FrameOhausCont('+', "1500", ' ', 'g'), "1500", false},
    {"OhausCont_Over", 53, FrameOhausCont('+', "1500", 'O', 'g'), " - - - - - -     ", true},
    {"OhausReq_Plain", 54, FrameOhausReq('-', "12.5", ' ', 'g'), "-12,5", false},
    {"OhausReq_LowerOver", 54, FrameOhausReq('+', "1500", 'o', 'g'), " - - - - - -     ", true},
    {"FbDemand_Plain", 51, FrameFbDemand(' ', 'G', ' ', "1500"), "1500", false},
    {"FbDemand_Under", 51, FrameFbDemand('U', 'G', ' ', "1500"), " - - - - - -     ", true},
    {"FbDemand_LowerOver", 51, FrameFbDemand('o', 'G', ' ', "1500"), " - - - - - -     ", true},
    {"OstraPrint_9", 76, FrameOstraPrint9(' ', "0001234"), "1234", false},
    {"OstraPrint_13", 76, FrameOstraPrint13('-', "0000500"), "-500", false},
    {"OstraPrint_HalfToEvenDown", 76, FrameOstraPrint9(' ', "01234.5"), "1234", false},
    {"OstraPrint_HalfToEvenUp", 76, FrameOstraPrint9(' ', "01235.5"), "1236", false},
    {"OstraPrint_Carets", 76, FrameOstraPrint13(' ', "^^^^^  "), " - - - - - -     ", true},
    {"OstraPrint_Underscores", 76, FrameOstraPrint9(' ', "_____  "), " - - - - - -     ", true},
    {"Matrix_Tonnes", 28, FrameMatrixAuto("  12.345", ':', '0'), "12345", false},
    {"Matrix_HalfToEven", 28, FrameMatrixAuto("0.0125", ':', '0'), "12", false},
    {"Matrix_Over", 28, FrameMatrixAuto("ooooooo", ':', '0'), " - - - - - -     ", true},
    {"Micro94_Blank", 29, FrameStxLf(' ', "0012345", ' ', ' '), "12345", false},
    {"Micro94_MinusZero", 29, FrameStxLf('-', "0000000", ' ', ' '), "-0", false},
    {"Micro94_Over", 29, FrameStxLf(' ', "0012345", ' ', 'O'), " - - - - - -     ", true},
    {"IT3000_Plus", 22, FrameStxLf('+', "0001500", ' ', ' '), "1500", false},
    {"IT3000_Under", 22, FrameStxLf('+', "0001500", ' ', 'I'), " - - - - - -     ", true},
    {"SysTec_Plain", 23, FrameStxLf(' ', "0000020", ' ', ' '), "20", false},
    {"Ind310_Decimal", 30, FrameStxLf(' ', "0012.34", ' ', ' '), "12,34", false},
    {"Ind310_Over", 30, FrameStxLf(' ', "0012.34", ' ', 'O'), " - - - - - -     ", true},
    {"Dlz_Plain", 25, FrameDlz("S", "1500.0"), "1500", false},
    {"Dlz_Hyphens", 25, FrameDlz("S", "--------"), " - - - - - -     ", true},
    {"S19_Plain", 73, FrameS19("1234.5"), "1234,5", false},
    {"Dini_TwoDecimals", 32, FrameStatusAB(0x34, 0x30, "001234"), "12,34", false},
    {"Dini_Units", 32, FrameStatusAB(0x31, 0x30, "001234"), "1234", false},
    {"Dini_Negative", 32, FrameStatusAB(0x31, 0x32, "000500"), "-500", false},
    {"Dini_BlankZeros", 32, FrameStatusAB(0x31, 0x30, "    00"), "0", false},
    {"Dini_RoundsForDisplay", 32, FrameStatusAB(0x31, 0x30, "12.5"), "12", false},
    {"Dini_Over", 32, FrameStatusAB(0x31, 0x34, "001234"), " - - - - - -     ", true},
    {"Dta_PointInField", 26, FrameStatusAB(0x34, 0x30, "  12.5"), "12,5", false},
    {"Dta_Negative", 26, FrameStatusAB(0x30, 0x32, "  1500"), "-1500", false},
    {"Dta_Over", 26, FrameStatusAB(0x30, 0x34, "  1500"), " - - - - - -     ", true},
    {"FbCont_Plain", 52, FrameFbCont(0x30, "  1500"), "1500", false},
    {"FbCont_Over", 52, FrameFbCont(0x31, "  1500"), " - - - - - -     ", true},
    {"Precia_Plain", 31, FramePreciaAuto(0x31, "001500"), "1500", false},
    {"Precia_StableNegative", 31, FramePreciaAuto(0x09, "001500"), "-1500", false},
    {"Precia_SixZeros", 31, FramePreciaAuto(0x31, "000000"), "0", false},
    {"Precia_Over", 31, FramePreciaAuto(0x34, "001500"), " - - - - - -     ", true},
};

INSTANTIATE_TEST_SUITE_P(AllCodes, TextRecordFrames, ::testing::ValuesIn(kFrames),
                         [](const ::testing::TestParamInfo<TFrameCase> &i) { return std::string(i.param.Name); });

// Records whose weight is no number are consumed without a publication; where
// the indicator's stability is followed in software, the pair is cleared.
TEST(TextRecords, NotANumberIsConsumedSilently)
{
    struct TCase
    {
        int Code;
        QByteArray Frame;
        bool ClearsPair;
    } cases[] = {
        {77, FrameLaumas('W', 'G', '+', "1 2 3 ", "  "), true},
        {45, FrameCardinal("ST", "GS", "  12A4  ", false), true},
        {79, FrameCasDb("12 345"), true},
        {80, FrameSpider(" 1x00 "), true},
        {53, FrameOhausCont('+', "1-500", ' ', 'g'), true},
        {54, FrameOhausReq('+', "1-500", ' ', 'g'), true},
        {51, FrameFbDemand(' ', 'G', ' ', "15 00"), true},
        {76, FrameOstraPrint9(' ', "00A1234"), true},
        {28, FrameMatrixAuto("  12A345", ':', '0'), false},
        {29, FrameStxLf(' ', "0012.34", ' ', ' '), false}, // no whole number
        {22, FrameStxLf(' ', "001 234", ' ', ' '), false},
        {30, FrameStxLf(' ', "001x.34", ' ', ' '), false},
        {25, FrameDlz("S", "15x0"), false},
        {73, FrameS19("12 34"), true},
        {32, FrameStatusAB(0x31, 0x30, "12A400"), false},
        {26, FrameStatusAB(0x30, 0x30, "12A400"), false},
        {52, FrameFbCont(0x30, "12A400"), true},
        {31, FramePreciaAuto(0x31, "0000000"), false}, // seven zeros lose them all
        {31, FramePreciaAuto(0x31, "0015 0"), false},
    };
    for (const TCase &c : cases) {
        TRig rig(c.Code);
        rig.Trans.LastWeight = 5;
        rig.Trans.LastWeightChange = 7;
        EXPECT_TRUE(rig.feed(c.Frame)) << c.Code;
        EXPECT_TRUE(rig.Host.Readings.empty()) << c.Code << " " << rig.lastText().toStdString();
        EXPECT_EQ(rig.buffered(), c.Code == 28 ? 2 : 0) << c.Code;
        if (c.ClearsPair) {
            EXPECT_EQ(rig.Trans.LastWeight, 0) << c.Code;
            EXPECT_EQ(rig.Trans.LastWeightChange, 0) << c.Code;
        }
    }
}

TEST(TextRecords, OutOfRangeClearsThePairWhereTheIndicatorSaysSo)
{
    for (int code : {84, 89}) {
        TRig rig(code);
        rig.Trans.LastWeight = 5;
        rig.Trans.LastWeightChange = 7;
        rig.feed(code == 84 ? FrameSartorius('^', '+', "1500") : FrameStx13('S', "ABC"));
        EXPECT_EQ(rig.Trans.LastWeight, 0) << code;
        EXPECT_EQ(rig.Trans.LastWeightChange, 0) << code;
    }
}

// ---- record locators ----------------------------------------------------------

TEST(TextRecords, RadwagReadsEveryRecordOfARead)
{
    TRig rig(82);
    EXPECT_TRUE(rig.feed(FrameRadwag('S', '+', "100") + FrameRadwag('S', '+', "200")));
    ASSERT_EQ(rig.Host.Readings.size(), 2u);
    EXPECT_EQ(rig.Host.Readings[0].WeightText, QStringLiteral("100"));
    EXPECT_EQ(rig.lastText(), QStringLiteral("200"));
}

TEST(TextRecords, LaumasOtherLineIsConsumedUnpublished)
{
    TRig rig(77);
    EXPECT_TRUE(rig.feed(FrameLaumas('X', 'G', '+', "001500", "  ")));
    EXPECT_TRUE(rig.Host.Readings.empty());
    EXPECT_EQ(rig.buffered(), 0);
}

// Code 45 in every unit its lines name: kilograms as read, tonnes and grams converted
// to kilograms (grams exactly), pounds and a unit the station does not know refused:
// the dashes with the reason, no weight, and the refusal logged once while it lasts.
struct TCardinalUnitCase
{
    const char *Name;
    QByteArray Frame;
    const char *Text; // nullptr: refused
    const char *Unit;
};

class CardinalUnits : public ::testing::TestWithParam<TCardinalUnitCase>
{
};

QStringList g_warnings;
void recordWarning(QtMsgType Type, const QMessageLogContext &, const QString &Text)
{
    if (Type == QtWarningMsg)
        g_warnings << Text;
}

TEST_P(CardinalUnits, TheReadingIsInKilogramsOrRefused)
{
    const TCardinalUnitCase &c = GetParam();
    TRig rig(45);
    g_warnings.clear();
    const QtMessageHandler previous = qInstallMessageHandler(recordWarning);
    EXPECT_TRUE(rig.feed(c.Frame));
    EXPECT_TRUE(rig.feed(c.Frame));
    qInstallMessageHandler(previous);
    ASSERT_EQ(rig.Host.Readings.size(), 2u);
    const TReading &r = rig.Host.Readings.back();
    EXPECT_FALSE(rig.Trans.OutOfRange);
    if (c.Text) {
        EXPECT_TRUE(r.Valid);
        EXPECT_EQ(r.WeightText, QString::fromLatin1(c.Text));
        EXPECT_TRUE(r.ExtraText.isEmpty());
        EXPECT_TRUE(g_warnings.isEmpty()) << g_warnings.join(QLatin1Char('\n')).toStdString();
    } else {
        EXPECT_FALSE(r.Valid);
        EXPECT_EQ(r.WeightText, kDashes);
        EXPECT_EQ(r.ExtraText, ScaleFormat(strtxtWeightUnitRefused, {QString::fromLatin1(c.Unit)}));
        EXPECT_EQ(r.State, 0);
        ASSERT_EQ(g_warnings.size(), 1) << "logged once while the unit lasts";
        EXPECT_TRUE(g_warnings[0].contains(QString::fromLatin1(c.Unit))) << g_warnings[0].toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Lines, CardinalUnits,
    ::testing::Values(TCardinalUnitCase{"Kilograms18", "ST,GS,+0012340kg\r\n", "12340", "kg"},
                      TCardinalUnitCase{"Kilograms19", "ST,GS,   12340,kg\r\n", "12340", "kg"},
                      TCardinalUnitCase{"Tonnes18", "ST,GS,+012.340 t\r\n", "12340", "t"},
                      TCardinalUnitCase{"Tonnes19", "ST,GS,  12.340, t\r\n", "12340", "t"},
                      TCardinalUnitCase{"Grams18", "ST,GS,+0012340 g\r\n", "12,34", "g"},
                      TCardinalUnitCase{"Grams19", "ST,GS,   12340, g\r\n", "12,34", "g"},
                      TCardinalUnitCase{"GramsWithPoint", "ST,GS,   500.5, g\r\n", "0,5005", "g"},
                      TCardinalUnitCase{"NegativeGrams", "ST,GS,-0000250 g\r\n", "-0,25", "g"},
                      TCardinalUnitCase{"Pounds18", "ST,GS,+0012340lb\r\n", nullptr, "lb"},
                      TCardinalUnitCase{"Pounds19", "ST,GS,   12340,lb\r\n", nullptr, "lb"},
                      TCardinalUnitCase{"NetPounds19", "ST,NT,    1200,lb\r\n", nullptr, "lb"},
                      TCardinalUnitCase{"Ounces19", "ST,GS,   12340,oz\r\n", nullptr, "oz"}),
    [](const ::testing::TestParamInfo<TCardinalUnitCase> &i) { return std::string(i.param.Name); });

// A refused unit is logged again after a reading in kilograms.
TEST(TextRecords, CardinalRefusedUnitIsLoggedAgainAfterAKilogramReading)
{
    TRig rig(45);
    g_warnings.clear();
    const QtMessageHandler previous = qInstallMessageHandler(recordWarning);
    rig.feed("ST,GS,   12340,lb\r\n");
    rig.feed("ST,GS,   12340,lb\r\n");
    rig.feed("ST,GS,    5600,kg\r\n");
    rig.feed("ST,GS,   12340,lb\r\n");
    qInstallMessageHandler(previous);
    EXPECT_EQ(g_warnings.size(), 2);
    ASSERT_EQ(rig.Host.Readings.size(), 4u);
    EXPECT_EQ(rig.Host.Readings[2].WeightText, QStringLiteral("5600"));
    EXPECT_FALSE(rig.Host.Readings[3].Valid);
}

TEST(TextRecords, CardinalKgNoiseDoesNotHideThe18CharacterRecord)
{
    TRig rig(45);
    // ",kg" in the noise before a record no longer hides the 18-character
    // record behind it: the characters are read as they come.
    rig.feed(QByteArray("x,kg") + FrameCardinal("ST", "GS", "1500", false));
    EXPECT_EQ(rig.Host.validCount(), 1);
    EXPECT_EQ(rig.lastText(), QStringLiteral("1500"));
    EXPECT_LE(rig.buffered(), 19);
}

TEST(TextRecords, CardinalKeepsTheNewestCharactersWhileNoLineEnds)
{
    TRig rig(45);
    // Noise without a line end, then a record fed byte by byte: the newest
    // characters are kept, so the record still comes through.
    rig.feed(QByteArray(40, 'q'));
    EXPECT_LE(rig.buffered(), 18);
    for (char c : FrameCardinal("ST", "GS", "1500", false))
        rig.feed(QByteArray(1, c));
    EXPECT_EQ(rig.lastText(), QStringLiteral("1500"));
}

TEST(TextRecords, CasDropsACrLfThatComesTooEarly)
{
    TRig rig(79);
    EXPECT_FALSE(rig.feed("12\r\n")); // a damaged record: dropped with its CR LF
    EXPECT_EQ(rig.buffered(), 0);
    EXPECT_FALSE(rig.feed(" 1500\r\n"));
    EXPECT_EQ(rig.buffered(), 0);
    EXPECT_TRUE(rig.Host.Readings.empty());
    EXPECT_TRUE(rig.feed(FrameCasDb("1500")));
    EXPECT_EQ(rig.lastText(), QStringLiteral("1500"));
}

TEST(TextRecords, SpiderRecordInTwoChunks)
{
    TRig rig(80);
    const QByteArray f = FrameSpider("  1500");
    EXPECT_FALSE(rig.feed("xx" + f.left(7)));
    EXPECT_EQ(rig.Trans.RxText, f.left(7)); // the part from the "&" on is kept
    EXPECT_TRUE(rig.feed(f.mid(7)));
    EXPECT_EQ(rig.lastText(), QStringLiteral("1500"));
}

TEST(TextRecords, OhausZeroAnswerIsDiscarded)
{
    TRig rig(53);
    rig.Trans.SeqState = 16;
    EXPECT_TRUE(rig.feed(FrameOhausCont('+', "1500", ' ', 'g')));
    EXPECT_TRUE(rig.Host.Readings.empty());
    EXPECT_EQ(rig.Trans.SeqState, 1);
    EXPECT_TRUE(rig.feed(FrameOhausCont('+', "1500", ' ', 'g')));
    EXPECT_EQ(rig.lastText(), QStringLiteral("1500"));
}

TEST(TextRecords, OhausAnswerBehindAStrayByteIsRead)
{
    TRig rig(53);
    EXPECT_TRUE(rig.feed("\x7f" + FrameOhausCont('+', "1500", ' ', 'g')));
    EXPECT_EQ(rig.lastText(), QStringLiteral("1500"));
    // 18 characters without the frame stay until the limit.
    EXPECT_FALSE(rig.feed(QByteArray(18, 'a')));
    EXPECT_EQ(rig.buffered(), 18);
    for (int i = 0; i < 8; ++i)
        rig.feed(QByteArray(18, 'a'));
    EXPECT_LE(rig.buffered(), 150);
}

TEST(TextRecords, OhausRequestReadsEveryRecordOfARead)
{
    TRig rig(54);
    EXPECT_TRUE(rig.feed(FrameOhausReq('+', "100", ' ', 'g') + FrameOhausReq('+', "200", ' ', 'g')));
    ASSERT_EQ(rig.Host.Readings.size(), 2u);
    EXPECT_EQ(rig.Host.Readings[0].WeightText, QStringLiteral("100"));
    EXPECT_EQ(rig.lastText(), QStringLiteral("200"));
}

TEST(TextRecords, FbDemandZeroAnswerIsDiscarded)
{
    TRig rig(51);
    rig.Trans.SeqState = 16;
    EXPECT_TRUE(rig.feed("\nZ\r"));
    EXPECT_EQ(rig.Trans.SeqState, 1);
    EXPECT_TRUE(rig.Host.Readings.empty());
}

TEST(TextRecords, OstraPrintOtherLengthsWaitUntilTheLimit)
{
    TRig rig(76);
    EXPECT_FALSE(rig.feed("123456789\r")); // 10 characters: no record
    EXPECT_EQ(rig.buffered(), 10);
    rig.feed(QByteArray(31, 'a'));
    EXPECT_EQ(rig.buffered(), 0);
    EXPECT_TRUE(rig.Host.Readings.empty());
}

TEST(TextRecords, MatrixDropsWhatComesBeforeTheFirstCr)
{
    TRig rig(28);
    const QByteArray f = FrameMatrixAuto("12.345", ':', '0');
    EXPECT_FALSE(rig.feed("abc"));
    EXPECT_EQ(rig.buffered(), 0);
    EXPECT_TRUE(rig.feed("zz" + f));
    EXPECT_EQ(rig.lastText(), QStringLiteral("12345"));
    // A line that arrives a few characters at a time is still read.
    for (int i = 0; i < f.size(); i += 3)
        rig.feed(FrameMatrixAuto("1.5", ':', '0').mid(i, 3));
    EXPECT_EQ(rig.lastText(), QStringLiteral("1500"));
    // A run of lines in one chunk resynchronises on the newest one.
    rig.feed(f + f.mid(2) + FrameMatrixAuto("2", ':', '0').mid(2));
    EXPECT_EQ(rig.lastText(), QStringLiteral("2000"));
}

TEST(TextRecords, StxCollectorsDropCharactersBeforeStx)
{
    TRig rig(22);
    EXPECT_TRUE(rig.feed("ab" + FrameStxLf('+', "0001500", ' ', ' ') + "tail"));
    EXPECT_EQ(rig.lastText(), QStringLiteral("1500"));
    EXPECT_EQ(rig.buffered(), 0);
}

TEST(TextRecords, Ind310CutsFromTheFirstStxOfTheWholeBuffer)
{
    TRig rig(30);
    EXPECT_FALSE(rig.feed("xx"));
    EXPECT_EQ(rig.buffered(), 0); // no STX: nothing kept
    const QByteArray f = FrameStxLf(' ', "0000500", ' ', ' ');
    EXPECT_FALSE(rig.feed("yy" + f.left(5)));
    EXPECT_TRUE(rig.feed(f.mid(5) + "zz"));
    EXPECT_EQ(rig.lastText(), QStringLiteral("500"));
}

TEST(TextRecords, S19SecondSBeforeTheLfSpoilsTheRecord)
{
    TRig rig(73);
    EXPECT_FALSE(rig.feed("xxST,   S 1234.5kg  \n"));
    EXPECT_TRUE(rig.Host.Readings.empty());
    TRig two(73);
    EXPECT_TRUE(two.feed(FrameS19("100") + FrameS19("200")));
    EXPECT_EQ(two.Host.Readings.size(), 2u); // both records of the read, in order
    EXPECT_EQ(two.lastText(), QStringLiteral("200"));
}

TEST(TextRecords, DiniDropsAChunkStartedMidRecord)
{
    TRig rig(32);
    const QByteArray f = FrameStatusAB(0x31, 0x30, "000700");
    EXPECT_FALSE(rig.feed(f.mid(5)));
    EXPECT_EQ(rig.buffered(), 0);
    EXPECT_TRUE(rig.feed(f));
    EXPECT_EQ(rig.lastText(), QStringLiteral("700"));
}

TEST(TextRecords, DiniReadsAReadHoldingSeveralRecords)
{
    TRig rig(32);
    const QByteArray a = FrameStatusAB(0x31, 0x30, "000700"), b = FrameStatusAB(0x31, 0x30, "000800");
    EXPECT_TRUE(rig.feed(a + b + b.left(3)));
    // Both records, in order; the start of the third waits for its rest.
    ASSERT_EQ(rig.Host.Readings.size(), 2u);
    EXPECT_EQ(rig.Host.Readings[0].WeightText, QStringLiteral("700"));
    EXPECT_EQ(rig.lastText(), QStringLiteral("800"));
    EXPECT_LE(rig.buffered(), 3);
    // A cut-off record followed by a whole one: the cut-off one is skipped.
    EXPECT_TRUE(rig.feed(b.left(6) + b));
    ASSERT_EQ(rig.Host.Readings.size(), 3u);
    EXPECT_EQ(rig.lastText(), QStringLiteral("800"));
}

TEST(TextRecords, DtaWaitsWhileTheLastStxBelongsToAnUnfinishedRecord)
{
    TRig rig(26);
    const QByteArray f = FrameStatusAB(0x30, 0x30, "  1500");
    EXPECT_TRUE(rig.feed("garbage" + f));
    EXPECT_EQ(rig.lastText(), QStringLiteral("1500"));
    rig.Host.clear();
    const QByteArray g = FrameStatusAB(0x30, 0x30, "  2500");
    EXPECT_FALSE(rig.feed(g.left(10) + "\r" + g.left(4)));  // last STX after the last CR
    EXPECT_TRUE(rig.Host.Readings.empty());
    EXPECT_TRUE(rig.feed(g.mid(4)));
    EXPECT_EQ(rig.lastText(), QStringLiteral("2500"));
}

TEST(TextRecords, PreciaNextRecordStartsAFreshBuffer)
{
    TRig rig(31);
    EXPECT_TRUE(rig.feed("xx" + FramePreciaAuto(0x31, "001500") + "rest"));
    EXPECT_TRUE(rig.feed(FramePreciaAuto(0x31, "002500")));
    EXPECT_EQ(rig.lastText(), QStringLiteral("2500"));
    EXPECT_FALSE(rig.feed(QByteArray("\x01\x31") + "0"));
    EXPECT_EQ(rig.buffered(), 3); // shorter than 7: waits
}

TEST(TextRecords, GarbageLimitsEmptyTheBuffers)
{
    struct TCase
    {
        int Code;
        int Limit;
        char Fill;
    } cases[] = {{82, 50, 'a'}, {84, 50, 'a'}, {77, 50, 'a'}, {89, 150, 'a'}, {79, 16, 'a'}, {80, 38, 'a'},
                 {53, 150, 'a'}, {54, 150, 'a'}, {51, 150, 'a'}, {76, 40, 'a'}, {25, 17, 'a'}, {73, 38, 'a'},
                 {52, 150, 'a'}, {26, 35, 'a'}, {45, 19, 'a'}, {28, 21, '\r'}, {29, 14, STX}, {30, 14, STX},
                 {32, 18, STX}, {31, 14, 0x01}};
    for (const TCase &c : cases) {
        TRig rig(c.Code);
        int most = 0;
        for (int i = 0; i < 40; ++i) {
            rig.feed(QByteArray(1, c.Fill) + QByteArray(6, 'b'));
            most = qMax(most, rig.buffered());
        }
        EXPECT_LE(most, c.Limit) << c.Code;
        EXPECT_GT(most, 0) << c.Code;
        EXPECT_EQ(FindProtocol(c.Code)->GarbageLimit, c.Limit) << c.Code;
    }
}

// ---- confirmed-weighing tail ------------------------------------------------

struct TTailCase
{
    const char *Name;
    int Code;
    QByteArray Frame;
    qint64 SettledMs; // how long the value has stood (-1: the value just changed)
    bool Completes;
    double Confirmed;
};

class TextRecordTail : public ::testing::TestWithParam<TTailCase>
{
};

TEST_P(TextRecordTail, ConfirmedWeighing)
{
    const TTailCase &c = GetParam();
    TRig rig(c.Code);
    // A first record starts the value; the stability pair is then aged.
    rig.feed(c.Frame);
    rig.Trans.RxText.clear();
    rig.Trans.RxBytes.clear();
    if (c.SettledMs >= 0)
        rig.Trans.LastWeightChange = rig.Trans.ElapsedMs() - c.SettledMs;
    rig.Trans.WaitingForConfirmed = true;
    EXPECT_TRUE(rig.feed(c.Frame));
    EXPECT_EQ(rig.Trans.WaitingForConfirmed, !c.Completes);
    if (c.Completes) {
        EXPECT_DOUBLE_EQ(rig.Trans.ConfirmedWeight, c.Confirmed);
    }
}

const TTailCase kTail[] = {
    {"Radwag_Settled", 82, FrameRadwag('S', '+', "   1234.5"), 2500, true, 1234.5},
    {"Radwag_NotSettled", 82, FrameRadwag('S', '+', "   1234.5"), 2000, false, 0},
    {"Radwag_NoS", 82, FrameRadwag(' ', '+', "   1234.5"), 5000, false, 0},
    {"Radwag_AtMinimum", 82, FrameRadwag('S', '+', "400"), 3000, true, 400},
    {"Radwag_BelowMinimum", 82, FrameRadwag('S', '+', "399"), 3000, false, 0},
    {"Sartorius_Z", 84, FrameSartorius('Z', '+', "1500"), 2600, true, 1500},
    {"Sartorius_Motion", 84, FrameSartorius('M', '+', "1500"), 2600, false, 0},
    {"Laumas_Net", 77, FrameLaumas('W', 'N', '+', "001500", "  "), 5000, false, 0},
    {"Laumas_Gross", 77, FrameLaumas('W', 'G', '+', "001500", "  "), 2500, true, 1500},
    {"Cardinal_Stable", 45, FrameCardinal("ST", "GS", "1500", false), 3000, true, 1500},
    {"Cardinal_Net", 45, FrameCardinal("ST", "NT", "1500", false), 3000, false, 0},
    {"Cardinal_Motion", 45, FrameCardinal("MO", "GS", "1500", false), 3000, false, 0},
    {"Stx13_Stable", 89, FrameStx13('S', "1500"), 3000, true, 1500},
    {"Stx13_Short", 89, FrameStx13('S', "1500"), 2900, false, 0},
    {"Cas_Settled", 79, FrameCasDb("1500"), 2500, true, 1500},
    {"Spider_Changing", 80, FrameSpider("1500"), -1, false, 0},
    {"OhausCont_Net", 53, FrameOhausCont('+', "1500", ' ', 'n'), 3000, false, 0},
    {"OhausCont_Stable", 53, FrameOhausCont('+', "1500", ' ', 'g'), 3000, true, 1500},
    {"OhausReq_Motion", 54, FrameOhausReq('+', "1500", 'M', 'g'), 3000, false, 0},
    {"OhausReq_Stable", 54, FrameOhausReq('+', "1500", ' ', 'g'), 1500, true, 1500},
    {"FbDemand_Net", 51, FrameFbDemand(' ', 'N', ' ', "1500"), 3000, false, 0},
    {"FbDemand_LowerGross", 51, FrameFbDemand(' ', 'g', ' ', "1500"), 3000, true, 1500},
    {"OstraPrint_Unrounded", 76, FrameOstraPrint9(' ', "01234.5"), 2500, true, 1234.5},
    {"Matrix_Net", 28, FrameMatrixAuto("1.5", ':', '1'), 0, false, 0},
    {"Matrix_Motion", 28, FrameMatrixAuto("1.5", ' ', '0'), 0, false, 0},
    {"Matrix_WholeKg", 28, FrameMatrixAuto("1.5004", ':', '0'), 0, true, 1500},
    {"Micro94_Motion", 29, FrameStxLf(' ', "0001500", ' ', 'M'), 0, false, 0},
    {"Micro94_NetBeforeMotion", 29, FrameStxLf(' ', "0001500", 'N', 'M'), 0, false, 0},
    {"IT3000_Stable", 22, FrameStxLf(' ', "0001500", ' ', ' '), 0, true, 1500},
    {"SysTec_Net", 23, FrameStxLf(' ', "0001500", 'N', ' '), 0, false, 0},
    {"Ind310_Decimal", 30, FrameStxLf(' ', "0500.25", ' ', ' '), 0, true, 500.25},
    {"Dlz_Motion", 25, FrameDlz("SD", "1500"), 0, false, 0},
    {"Dlz_EmptyStatus", 25, FrameDlz("  ", "1500"), 0, false, 0},
    {"Dlz_BelowMinimum", 25, FrameDlz("S", "300"), 0, false, 0},
    {"Dlz_Stable", 25, FrameDlz("S", "1500"), 0, true, 1500},
    {"S19_Settled", 73, FrameS19("1500"), 3000, true, 1500},
    {"S19_Short", 73, FrameS19("1500"), 2900, false, 0}, // well short: the feed itself takes time
    {"Dini_Net", 32, FrameStatusAB(0x31, 0x31, "001500"), 0, false, 0},
    {"Dini_Motion", 32, FrameStatusAB(0x31, 0x38, "001500"), 0, false, 0},
    {"Dini_Unrounded", 32, FrameStatusAB(0x31, 0x30, "1500.5"), 0, true, 1500.5},
    {"Dta_Stable", 26, FrameStatusAB(0x30, 0x30, "  1500"), 0, true, 1500},
    {"FbCont_MotionBit", 52, FrameFbCont(0x32, "  1500"), 100000, false, 0},
    {"FbCont_Settled", 52, FrameFbCont(0x30, "  1500"), 1500, true, 1500},
    {"Precia_Net", 31, FramePreciaAuto(0x33, "001500"), 0, false, 0},
    {"Precia_NotStable", 31, FramePreciaAuto(0x30, "001500"), 0, false, 0},
    {"Precia_AtMinimum", 31, FramePreciaAuto(0x31, "000400"), 0, true, 400},
};

INSTANTIATE_TEST_SUITE_P(AllCodes, TextRecordTail, ::testing::ValuesIn(kTail),
                         [](const ::testing::TestParamInfo<TTailCase> &i) { return std::string(i.param.Name); });

TEST(TextRecords, StableNotRequiredCompletesWhileMoving)
{
    TRig rig(80);
    rig.Trans.StableRequired = false;
    rig.Trans.WaitingForConfirmed = true;
    EXPECT_TRUE(rig.feed(FrameSpider("1500")));
    EXPECT_FALSE(rig.Trans.WaitingForConfirmed);
}

TEST(TextRecords, SysTecKeepsTheBufferAfterANetRecordWhileWaiting)
{
    TRig rig(23);
    rig.Trans.WaitingForConfirmed = true;
    EXPECT_TRUE(rig.feed(FrameStxLf(' ', "0001500", 'N', ' ')));
    EXPECT_EQ(rig.buffered(), 14);
    rig.Trans.WaitingForConfirmed = false;
    rig.Trans.RxText.clear();
    EXPECT_TRUE(rig.feed(FrameStxLf(' ', "0001500", 'N', ' ')));
    EXPECT_EQ(rig.buffered(), 0);
}

TEST(TextRecords, AutoZeroRunsOnlyForTheCodesThatHaveIt)
{
    struct TCase
    {
        int Code;
        QByteArray Frame;
        bool AutoZero;
    } cases[] = {
        {82, FrameRadwag('S', '+', "10"), true},    {84, FrameSartorius(' ', '+', "10"), true},
        {77, FrameLaumas('W', 'G', '+', "10", "  "), true}, {45, FrameCardinal("ST", "GS", "10", false), false},
        {89, FrameStx13('S', "10"), false},          {79, FrameCasDb("10"), true},
        {80, FrameSpider("10"), true},               {53, FrameOhausCont('+', "10", ' ', 'g'), true},
        {54, FrameOhausReq('+', "10", ' ', 'g'), false}, {51, FrameFbDemand(' ', 'G', ' ', "10"), true},
        {76, FrameOstraPrint9(' ', "10"), true},     {28, FrameMatrixAuto("0.010", ':', '0'), false},
        {29, FrameStxLf(' ', "0000010", ' ', ' '), true}, {22, FrameStxLf(' ', "0000010", ' ', ' '), true},
        {23, FrameStxLf(' ', "0000010", ' ', ' '), false}, {30, FrameStxLf(' ', "0000010", ' ', ' '), false},
        {25, FrameDlz("S", "10"), false},            {73, FrameS19("10"), false},
        {32, FrameStatusAB(0x31, 0x30, "10"), false}, {26, FrameStatusAB(0x30, 0x30, "10"), true},
        {52, FrameFbCont(0x30, "10"), false},        {31, FramePreciaAuto(0x31, "10"), false},
    };
    for (const TCase &c : cases) {
        TRig rig(c.Code);
        rig.Trans.ZeroAutoEnabled = true;
        rig.Trans.ZeroAutoTime = 1;
        rig.Trans.ZeroAutoSince = rig.Trans.ElapsedMs() - 5000;
        rig.feed(c.Frame);
        EXPECT_EQ(rig.Trans.ZeroRequest, c.AutoZero) << c.Code;
    }
}

// ---- axle variants -----------------------------------------------------------

TEST(TextRecords, AxleVariantsHandTheirListsToTheHost)
{
    struct TCase
    {
        int Code;
        QByteArray Lines;
        std::vector<double> Masses;
        const char *Published;
    } cases[] = {
        {54,
         FrameOhausReq('+', "5000", ' ', 'g') + FrameOhausReq('+', "10", ' ', 'g') +
             FrameOhausReq('+', "6000", 'O', 'g') + FrameOhausReq('+', "7000", ' ', 'g'),
         {5000, 7000}, "7000"},
        {30,
         FrameStxLf(' ', "0004000", ' ', ' ') + FrameStxLf(' ', "0003000", 'N', ' ') +
             FrameStxLf(' ', "0004500", ' ', ' '),
         {4000, 4500}, "4500"},
        {52, FrameFbCont(0x30, "  8000") + FrameFbCont(0x31, "  9000") + FrameFbCont(0x30, "    15"),
         {8000}, "15"},
    };
    for (const TCase &c : cases) {
        TRig rig(c.Code);
        rig.Host.Expected = true;
        EXPECT_TRUE(rig.feed(c.Lines)) << c.Code;
        EXPECT_EQ(rig.Host.AskedFor, 2) << c.Code;
        ASSERT_EQ(rig.Host.Lists.size(), 1u) << c.Code;
        EXPECT_EQ(rig.Host.Lists[0], c.Masses) << c.Code;
        EXPECT_EQ(rig.Host.AxleScale, 2);
        EXPECT_EQ(rig.lastText(), QString::fromLatin1(c.Published)) << c.Code;
        EXPECT_EQ(rig.buffered(), 0) << c.Code;
    }
}

TEST(TextRecords, AxleVariantWithoutAxlesKeepsTheBufferUpToItsLimit)
{
    TRig rig(52);
    rig.Host.Expected = true;
    EXPECT_FALSE(rig.feed(FrameFbCont(0x30, "    15")));
    EXPECT_TRUE(rig.Host.Lists.empty());
    EXPECT_EQ(rig.lastText(), QStringLiteral("15")); // the light reading is still shown
    EXPECT_EQ(rig.buffered(), 17);
    for (int i = 0; i < 10; ++i)
        rig.feed(QByteArray(17, 'x'));
    EXPECT_LE(rig.buffered(), 150);
}

// ---- poll steps over a real serial line --------------------------------------

struct TStepCase
{
    int Code;
    int Address;
    const char *Request;
    const char *Zero;
    quint16 TScaleTrans::*State;
    quint16 RequestState;
    quint16 ZeroState;
};

TEST(TextRecords, PollStepsSendTheirCommands)
{
    const TStepCase cases[] = {
        {53, 0, "\x05", "Z", &TScaleTrans::SeqState, 1, 16},
        {51, 0, "\nW\r", "\nZ\r", &TScaleTrans::SeqState, 1, 16},
        {29, 0, "P\r", "Z\r", &TScaleTrans::Micro94State, 1, 2},
        {22, 0, "P\r", "Z\r", &TScaleTrans::It3000State, 1, 2},
        {76, 5, "S05B\r", "S05C\r", nullptr, 0, 0},
        {76, 12, "S12B\r", "S12C\r", nullptr, 0, 0},
        {76, 0, "SB\r", "SC\r", nullptr, 0, 0},
    };
    for (const TStepCase &c : cases) {
        TRecordingHost host;
        TPtyPair pty;
        ASSERT_TRUE(pty.ok());
        TScaleTrans t(1);
        ASSERT_TRUE(t.ConfigureSerial(0, c.Code, 2, 0, 0, 3, 7, 400, pty.slavePath()));
        t.IndicatorAddress = c.Address;
        t.Open();
        ASSERT_TRUE(t.IsLinkUp()) << c.Code;
        t.PollTimer->stop();
        pty.readAvailable();
        t.RxText = "old";
        t.PollStep();
        EXPECT_TRUE(t.RxText.isEmpty()) << c.Code;
        QByteArray wire;
        EXPECT_TRUE(waitUntil([&] { wire += pty.readAvailable(); return wire == c.Request; }, 2000))
            << c.Code << " " << wire.toStdString();
        if (c.State) {
            EXPECT_EQ(t.*c.State, c.RequestState) << c.Code;
        }
        t.ZeroRequest = true;
        t.PollStep();
        wire.clear();
        EXPECT_TRUE(waitUntil([&] { wire += pty.readAvailable(); return wire == c.Zero; }, 2000))
            << c.Code << " " << wire.toStdString();
        EXPECT_FALSE(t.ZeroRequest);
        if (c.State) {
            EXPECT_EQ(t.*c.State, c.ZeroState) << c.Code;
        }
        EXPECT_TRUE(t.ResponseTimer->isActive());
        t.Close();
    }
}

TEST(TextRecords, SartoriusStepKeepsItsBuffer)
{
    TScaleTrans t(1);
    ASSERT_TRUE(t.ConfigureSerial(0, 84, 2, 0, 0, 3, 7, 400, QStringLiteral("/nonexistent/tty")));
    t.RxText = "part";
    t.PollStep();
    EXPECT_EQ(t.RxText, QByteArray("part"));
    TScaleTrans s(1);
    ASSERT_TRUE(s.ConfigureSerial(0, 82, 2, 0, 0, 3, 7, 400, QStringLiteral("/nonexistent/tty")));
    s.RxText = "part";
    s.PollStep();
    EXPECT_TRUE(s.RxText.isEmpty());
}

TEST(TextRecords, SartoriusWatchesEvery1500MsAfterTheFirstTimeout)
{
    TRecordingHost host;
    TScaleTrans t(1);
    ASSERT_TRUE(t.ConfigureTCP(0, 84, QStringLiteral("1"), QStringLiteral("127.0.0.1"), 400));
    EXPECT_EQ(t.ResponseTimer->interval(), 3000);
    t.ResponseTimeout();
    EXPECT_EQ(t.ResponseTimer->interval(), 1500);
    TScaleTrans other(1);
    ASSERT_TRUE(other.ConfigureTCP(0, 82, QStringLiteral("1"), QStringLiteral("127.0.0.1"), 400));
    other.ResponseTimeout();
    EXPECT_EQ(other.ResponseTimer->interval(), 3000);
    t.Close();
    other.Close();
}

TEST(TextRecords, ZeroWaitsWhileThePortIsClosed)
{
    TScaleTrans t(1);
    ASSERT_TRUE(t.ConfigureSerial(0, 53, 2, 0, 0, 3, 7, 400, QStringLiteral("/nonexistent/tty")));
    t.ZeroRequest = true;
    t.PollStep();
    EXPECT_TRUE(t.ZeroRequest);
    EXPECT_EQ(t.SeqState, 1);
}

// ---- end to end ----------------------------------------------------------------

std::unique_ptr<TScale> MakeScale(int Code, const QString &Port, bool Tcp, quint16 TcpPort)
{
    auto s = Tcp ? TcpScaleRow(Code, TcpPort) : SerialScaleRow(Code, Port);
    StartScale(*s, 2000, 30);
    return s;
}

class TextRecordSerial : public ::testing::TestWithParam<int>
{
};

TEST_P(TextRecordSerial, ReadsItsRecords)
{
    FormatSettings() = TFormatSettings::Polish();
    TRecordingHost host;
    TPtyPair pty;
    ASSERT_TRUE(pty.ok());
    auto scale = MakeScale(GetParam(), pty.slavePath(), false, 0);
    ASSERT_TRUE(scale->IsIndicatorConnected());
    for (const TSampleFrame &f : TextRecordSamples(GetParam())) {
        pty.write(f.Frame);
        EXPECT_TRUE(waitUntil([&] { return LastIs(host, f.Expected); }, 3000)) << f.Expected.toStdString();
    }
    EXPECT_TRUE(scale->Trans->DataReceived);
    EXPECT_EQ(scale->Trans->NoResponseCount, 0);
}

INSTANTIATE_TEST_SUITE_P(Codes, TextRecordSerial,
                         ::testing::Values(82, 84, 77, 45, 89, 79, 80, 53, 54, 51, 76, 28, 29, 22, 23, 30, 25, 73,
                                           32, 26, 52, 31),
                         [](const ::testing::TestParamInfo<int> &i) { return "Code" + std::to_string(i.param); });

class TextRecordTcp : public ::testing::TestWithParam<int>
{
};

TEST_P(TextRecordTcp, ReadsItsRecords)
{
    FormatSettings() = TFormatSettings::Polish();
    TRecordingHost host;
    TLoopbackIndicator ind;
    ASSERT_TRUE(ind.listen());
    auto scale = MakeScale(GetParam(), QString(), true, ind.port());
    ASSERT_TRUE(waitUntil([&] { return ind.hasClient() && scale->IsIndicatorConnected(); }));
    for (const TSampleFrame &f : TextRecordSamples(GetParam())) {
        ind.write(f.Frame);
        EXPECT_TRUE(waitUntil([&] { return LastIs(host, f.Expected); }, 3000)) << f.Expected.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Codes, TextRecordTcp, ::testing::Values(82, 84, 77, 89, 79, 80, 54, 76, 73, 26, 52),
                         [](const ::testing::TestParamInfo<int> &i) { return "Code" + std::to_string(i.param); });

} // namespace

namespace {
// A polled indicator that falls silent: two silent resends, then the
// no-transmission reading with every further resend; an answer ends it.
TEST(TextRecordLink, SilentOhausIsResentThenReportedLost)
{
    FormatSettings() = TFormatSettings::Polish();
    TRecordingHost host;
    TPtyPair pty;
    ASSERT_TRUE(pty.ok());
    auto scale = MakeScale(53, pty.slavePath(), false, 0);
    scale->Trans->ResponseTimer->setInterval(150);
    QByteArray wire;
    ASSERT_TRUE(waitUntil([&] {
        wire += pty.readAvailable();
        return wire.count('\x05') >= 3;
    }, 3000));
    EXPECT_TRUE(waitUntil([&] { return host.countText(QStringLiteral(" x x x    ")) > 0; }, 3000));
    EXPECT_FALSE(host.last()->Valid);
    pty.write(FrameOhausCont('+', "1500", ' ', 'g'));
    EXPECT_TRUE(waitUntil([&] { return LastIs(host, QStringLiteral("1500")); }, 3000));
    EXPECT_EQ(scale->Trans->NoResponseCount, 0);
}
} // namespace
