// What may be published as a valid weight, the buffers of codes 24 and 72
// within their limits, and the scale's refusal messages in the interface
// language.

#include <gtest/gtest.h>

#include "core/vykResources.h"
#include "scale/Scale.h"
#include "scale/ScaleTrans.h"
#include "support/CommandFrames.h"
#include "support/LineFrames.h"
#include "support/ParserRig.h"
#include "support/PrintoutFrames.h"
#include "support/ProtocolFrames.h"
#include "support/ScaleTestSupport.h"
#include "support/TextRecordFrames.h"

using namespace vyktest;

// Assignments to FormatSettings() outlast the call, so each test sets the format it relies on
// instead of trusting what an earlier one left. Under the Polish format both the comma and the dot
// count as a separator, but at most one may appear and it needs digits.
TEST(WeightText, OnlyNumbersUnderTheSeparatorRuleAreWeights)
{
    FormatSettings() = TFormatSettings::Polish();
    // The rows sit on the edges of the rule: 11 digits pass and 12 fail, spaces may lead but not
    // split the digits, one sign is allowed, and exponent or hex notation is refused.
    const struct
    {
        const char *Text;
        bool Weight;
    } cases[] = {
        {"1200", true},           {"-12,5", true},           {"12.5", true},           {"    12340", true},
        {"+40", true},            {"12345678901", true},     {"123456789012", false},  {"12,3,4", false},
        {"12.3,4", false},        {",", false},              {".", false},             {"", false},
        {"12 34", false},         {"1e5", false},            {"--5", false},           {"0x10", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(TScaleTrans::IsWeightText(QString::fromLatin1(c.Text)), c.Weight) << c.Text;
    // The literal is split so that the NUL and the digits after it do not merge into the octal
    // escape \034. The explicit length 5 keeps fromLatin1 from stopping at the NUL, so the check
    // really sees all five characters.
    EXPECT_FALSE(TScaleTrans::IsWeightText(QString::fromLatin1("12\0""34", 5)));
    // English format: the comma is no separator there.
    FormatSettings() = TFormatSettings::English();
    EXPECT_TRUE(TScaleTrans::IsWeightText(QStringLiteral("12.5")));
    EXPECT_FALSE(TScaleTrans::IsWeightText(QStringLiteral("12,5")));
    // EXPECT failures do not leave the test, so this line is reached even when a check above
    // fails.
    FormatSettings() = TFormatSettings::Polish();
}

// A record whose weight field is no number is never published as a valid weight.
TEST(WeightText, RecordsWithBadWeightFieldsPublishNoValidWeight)
{
    FormatSettings() = TFormatSettings::Polish();
    const struct
    {
        int Code;
        // Fields holding a NUL are built with an explicit length, since a QByteArray made from a
        // bare literal would end at the NUL and the digits behind it would never reach the parser.
        QByteArray Frame;
    } cases[] = {
        {40, FrameSchenckDyn(QByteArray("  12\0""340", 9))}, // a NUL inside the field
        {40, FrameSchenckDyn("   12.3.4")},                 // a stray separator
        {40, FrameSchenckDyn("        .")},                 // only a separator
        {17, F17(11, 'G', ' ', QByteArray("00\0""1200", 7))},
        {17, F17(11, 'G', ' ', "0.1.200")},
        {8, F8(' ', "12,3.4", ' ')},
        {8, F8(' ', "      ,", ' ')},
    };
    for (const auto &c : cases) {
        // A fresh rig per record starts the count at zero and keeps leftover bytes of one bad
        // record out of the next.
        TParserRig rig(c.Code);
        rig.feed(c.Frame);
        // Zero valid weights allows both outcomes, an invalid publication or none at all, which is
        // why the message tests last() before using it.
        EXPECT_EQ(rig.Host.validCount(), 0) << c.Code << " " << (rig.Host.last() ? rig.Host.last()->WeightText.toStdString() : "");
        // left(0) yields an empty string, so the comparison is with plain "12", the digits ahead
        // of the NUL in the first record.
        EXPECT_NE(rig.Trans.WeightText, QStringLiteral("xxxxx").left(0) + QStringLiteral("12")); // no glued part shown
    }
    // Good records of the same codes still are.
    TParserRig dyn(40);
    // Without this accepted record, a parser that published nothing at all would pass the loop
    // above.
    dyn.feed(FrameSchenckDyn("    12340"));
    EXPECT_EQ(dyn.Host.validCount(), 1);
}

// Code 24 keeps its buffer within 66 characters and code 72 within 150, whatever arrives.
TEST(BufferLimits, MettlerAndSchenckFStayWithinTheirLimits)
{
    FormatSettings() = TFormatSettings::Polish();
    {
        TParserRig rig(24);
        rig.Trans.MettlerState = TScaleTrans::mtWeight;
        // The peak is sampled after every feed, so it covers what stays buffered between feeds,
        // not a moment within one.
        int most = 0;
        for (int k = 0; k < 20; ++k) {
            // This line is 36 bytes and the next 35. Together they make 71, so a buffer that kept
            // both would exceed 66 in the first round.
            rig.feed(QByteArray("<12>") + QByteArray(30, 'a') + "\r\n");
            most = std::max<int>(most, static_cast<int>(rig.Trans.RxText.size()));
            rig.feed(QByteArray(33, 'b') + "\r\n");
            most = std::max<int>(most, static_cast<int>(rig.Trans.RxText.size()));
            rig.feed(FrameMettler('0', "  1500.5").left(40));
            most = std::max<int>(most, static_cast<int>(rig.Trans.RxText.size()));
        }
        EXPECT_LE(most, 66);
        // Leftovers of the cut frame are dropped here, so the complete frame is parsed from an
        // empty buffer.
        rig.Trans.RxText.clear();
        EXPECT_TRUE(rig.feed(FrameMettler('0', "  1500.5")));
        EXPECT_EQ(rig.Host.last()->WeightText, QStringLiteral("1500,5"));
    }
    {
        TParserRig rig(72);
        int most = 0;
        for (int k = 0; k < 20; ++k) {
            // An opened record of 145 bytes with no end mark fits the limit by itself; the 20
            // bytes fed next would bring it to 165.
            rig.feed(QByteArray("\x02") + QByteArray(140, 'a') + ";b;c");
            most = std::max<int>(most, static_cast<int>(rig.Trans.RxText.size()));
            rig.feed(QByteArray("\x02;1;2\x03\r\n") + QByteArray(12, 'z'));
            most = std::max<int>(most, static_cast<int>(rig.Trans.RxText.size()));
        }
        EXPECT_LE(most, 150);
        // Here the buffer is not cleared first: the frame must be recognised behind whatever the
        // flood left, including any trailing z characters.
        EXPECT_TRUE(rig.feed(FrameSchenckF("1", "  1200.5")));
        EXPECT_EQ(rig.Host.last()->WeightText, QStringLiteral("1200,5"));
    }
}

// The scale's refusals of an unattended weighing request follow the interface language.
TEST(Refusals, ComeFromTheTextTable)
{
    FormatSettings() = TFormatSettings::Polish();
    TRecordingHost host;
    // These texts are shared globals, so they are saved before being overwritten and put back at
    // the end for other tests.
    const QString keepIncorrect = strtxtIncorectMassToWeight, keepMin = strtxtNoMinMassToWeight,
                  keepEmpty = strtxtNoEmptyMassToWeight;
    strtxtIncorectMassToWeight = QStringLiteral("Incorrect weight value or lack connection with weight indicator");
    strtxtNoMinMassToWeight = QStringLiteral("Lack of minimum weight value to perform weighing");
    strtxtNoEmptyMassToWeight = QStringLiteral("Take the weight off before weighing.");
    TScale s(1);
    s.MinWeight = 400;
    TTerminalRequester card;
    card.Kind = TTerminalDeviceKind::CardReader;
    TResultTerminalWgt r;
    s.Trans->WeightText = QStringLiteral("xxxxx");
    s.AcceptTerminalRequest(false, r, card);
    EXPECT_EQ(r.Code, -4);
    EXPECT_EQ(r.Message, strtxtIncorectMassToWeight);
    // 399 is one below MinWeight, so it is a proper number refused just for being too small.
    s.Trans->WeightText = QStringLiteral("399");
    s.AcceptTerminalRequest(false, r, card);
    EXPECT_EQ(r.Message, strtxtNoMinMassToWeight);
    TTerminalRequester lcd;
    lcd.Kind = TTerminalDeviceKind::LcdTerminal;
    lcd.EmptyScaleRequired = true;
    // 401 clears the minimum of 400, so the refusal can come only from EmptyScaleRequired. The
    // result object is reused, but each expected message differs from the one before, so a stale
    // text would fail.
    s.Trans->WeightText = QStringLiteral("401");
    s.AcceptTerminalRequest(false, r, lcd);
    EXPECT_EQ(r.Code, -8);
    EXPECT_EQ(r.Message, strtxtNoEmptyMassToWeight);
    // Before the texts are read: the Polish texts.
    strtxtIncorectMassToWeight.clear();
    s.Trans->WeightText = QStringLiteral("xxxxx");
    s.AcceptTerminalRequest(false, r, card);
    EXPECT_EQ(r.Message, QString::fromUtf8("Nieprawidłowa wartość masy lub brak połączenia z miernikiem"));
    strtxtIncorectMassToWeight = keepIncorrect;
    strtxtNoMinMassToWeight = keepMin;
    strtxtNoEmptyMassToWeight = keepEmpty;
}

namespace {
// Frame is taken by value, so the caller's copy stays unchanged. At must lie inside the frame, and
// no other byte, such as a checksum, is recomputed.
QByteArray WithByte(QByteArray Frame, int At, quint8 Value)
{
    Frame[At] = static_cast<char>(Value);
    return Frame;
}
} // namespace

// The marks the indicators' own record layouts carry: the over-range bit of the
// Toledo-style status byte, the decimal-point position of the first status
// byte, and the "OL" status field.
TEST(IndicatorMarks, RangeSignAndDecimalPointAreRead)
{
    FormatSettings() = TFormatSettings::Polish();
    // In these rows the low three bits of the byte at index 1 give the decimals plus two: 0x22
    // none, 0x23 one, 0x24 two, 0x25 three. Thus 001234 with 0x24 reads 12,34, while a point
    // already in the field is not applied twice. In the other status byte 0x02 means negative and
    // 0x04 over range, so 0x32 with 001500 and 0x25 gives -1,5, trailing zeros dropped.
    const struct
    {
        const char *Name;
        int Code;
        QByteArray Frame;
        // Compared character for character, so the spaces around the over-range dashes count.
        const char *Text;
        bool Valid;
    } cases[] = {
        {"ToledoPrint_OverCapacity", 57, F57(0x32, 0x34, "001200"), " - - - - - -     ", false},
        {"ToledoPrint_Plain", 57, F57(0x32, 0x30, "001200"), "1200", true},
        {"DiniPrint_TwoDecimals", 69, WithByte(FrameDiniPrint(0x30, "001234"), 1, 0x24), "12,34", true},
        {"DiniPrint_PointInField", 69, WithByte(FrameDiniPrint(0x30, " 12.34"), 1, 0x24), "12,34", true},
        {"DiniPrint_Whole", 69, WithByte(FrameDiniPrint(0x30, "001234"), 1, 0x22), "1234", true},
        {"Weightronix_OneDecimal", 65, WithByte(FrameRiceLakeWeightronix(0x30, "012345"), 1, 0x23), "1234,5", true},
        {"Weightronix_NegativeOneDecimal", 65, WithByte(FrameRiceLakeWeightronix(0x32, "012345"), 1, 0x23), "-1234,5", true},
        {"RinstrumAuto_ThreeDecimals", 15, WithByte(FrameRinstrumAuto(0x32, "001500"), 1, 0x25), "-1,5", true},
        {"RinstrumAuto_OverRange", 15, WithByte(FrameRinstrumAuto(0x34, "001500"), 1, 0x25), " - - - - - -     ", false},
        {"Cardinal_OverloadStatus", 45, FrameCardinal("OL", "GS", "1500", false), " - - - - - -     ", false},
    };
    for (const auto &c : cases) {
        TParserRig rig(c.Code);
        rig.feed(c.Frame);
        // ASSERT rather than EXPECT, because the following lines dereference last(); a failure
        // also skips the remaining rows.
        ASSERT_TRUE(rig.Host.last()) << c.Name;
        EXPECT_EQ(rig.Host.last()->WeightText, QString::fromLatin1(c.Text)) << c.Name;
        EXPECT_EQ(rig.Host.last()->Valid, c.Valid) << c.Name;
        // Every invalid row here is a range case, so OutOfRange is simply the opposite of Valid. A
        // row invalid for another reason would need its own column.
        EXPECT_EQ(rig.Trans.OutOfRange, !c.Valid) << c.Name;
    }
}
