// The text, number, byte and date helpers, and the shared item records.
#include "core/vykTypes.h"
#include "core/vykUtils.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The text ends at the first NUL, because this QByteArray constructor measures the literal itself.
// Inputs that hold a zero byte pass an explicit length instead, as in
// QByteArray("\x00\x0a\xff\x12", 4).
QByteArray A(const char *s) { return QByteArray(s); }
// Polish letters in the literals are decoded as UTF-8, so "ł" becomes the single character U+0142.
QString S(const char *s) { return QString::fromUtf8(s); }

// Restores the program-wide regional format after a test changes it.
struct FormatGuard
{
    // A copy taken when the guard is built, so the guard has to stand before the line that changes
    // the format.
    TFormatSettings saved = FormatSettings();
    // FormatSettings() gives access to the shared settings themselves, so assigning to it puts
    // them back. As a destructor it also runs when a test returns early.
    ~FormatGuard() { FormatSettings() = saved; }
};

} // namespace

TEST(HexTexts, TrimAndReverse)
{
    // Zeros go only as whole "00" pairs: "0A00" keeps its first zero because that belongs to the
    // byte 0A. The reversed column is the trimmed text with its bytes swapped end for end:
    // "0000A1B200" gives A1 B2 00, then 00 B2 A1. A lone digit is no byte and gives an empty text.
    struct Case { const char *in, *trimmed, *reversed; } cases[] = {
        {"0000A1B200", "A1B200", "00B2A1"},
        {"0000", "", ""},
        {"0A00", "0A00", "000A"},
        {"00A1B2C3", "A1B2C3", "C3B2A1"},
        {"000000", "", ""},
        {"  00A1B ", "A1", "A1"},       // trimmed first, last odd character dropped
        {"", "", ""},
        {"A", "", ""},
        {"1200340000", "1200340000", "0000340012"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(TrimHexLeadingZeros(A(c.in)), A(c.trimmed)) << c.in;
        EXPECT_EQ(ReverseHexBytes(A(c.in)), A(c.reversed)) << c.in;
    }
}

TEST(HexTexts, BytesWordsAndSingleByte)
{
    EXPECT_EQ(BytesToHexText(QByteArray()), QString());
    // The explicit length 4 is needed because the first byte is zero.
    EXPECT_EQ(BytesToHexText(QByteArray("\x00\x0a\xff\x12", 4)), S("00 0A FF 12"));
    const std::vector<quint16> words{0x5A, 0x0D, 0x1234, 0x0};
    // A word gets at least two digits but is not padded to four: 0x0D gives "0D", 0x1234 gives
    // "1234", and "ł" below (U+0142) gives the three digits "142".
    EXPECT_EQ(WordsToHexText(std::span<const quint16>(words)), S("5A 0D 1234 00"));
    EXPECT_EQ(WordsToHexText(S("Z\r")), S("5A 0D"));
    EXPECT_EQ(WordsToHexText(S("ł")), S("142"));
    EXPECT_EQ(ByteToHexShortStr(0), S("00"));
    EXPECT_EQ(ByteToHexShortStr(0xAB), S("AB"));
    EXPECT_EQ(ByteToHexShortStr(0x07), S("07"));
    // Without the flag each byte becomes the character of the same number, so 0xB3 stays U+00B3
    // here. SplitBytesText below reads the same byte as "ł".
    EXPECT_EQ(BytesToText(QByteArray("AB\xb3", 3), false), QString(S("AB") + QChar(0xB3)));
    // With the flag the leading blank and the control byte 0x02 do not reach the result, and the
    // characters that stay are parted by one blank, as "A B C" shows.
    EXPECT_EQ(BytesToText(QByteArray(" A\x02", 3), true), S("A"));
    EXPECT_EQ(BytesToText(QByteArray("ABC"), true), S("A B C"));
}

TEST(Checksums, Crc16Modbus)
{
    // The empty input returns the start value 0xFFFF untouched. Since the register does not start
    // at zero, a single zero byte still changes it, to 0x40BF. Modbus sends the low byte first,
    // which is why 0x0A84 appears on the wire as 84 0A.
    struct Case { QByteArray in; quint16 crc; } cases[] = {
        {QByteArray(), 0xFFFF},
        {QByteArray("123456789"), 0x4B37},
        // A Modbus read of holding register 0 from slave 1: the frame ends with 84 0A.
        {QByteArray("\x01\x03\x00\x00\x00\x01", 6), 0x0A84},
        {QByteArray(1, '\0'), 0x40BF},
    };
    for (const auto &c : cases) {
        // The failure message shows the input in hex, since some cases hold zero bytes that would
        // cut a plain text short.
        EXPECT_EQ(Crc16(c.in), c.crc) << c.in.toHex().constData();
        EXPECT_EQ(Crc16OfText(c.in), c.crc);
    }
    const quint8 raw[] = {'1', '2', '3', '4', '5', '6', '7', '8', '9'};
    EXPECT_EQ(Crc16(std::span<const quint8>(raw)), 0x4B37);
}

TEST(ByteArrays, JoinAndSearch)
{
    EXPECT_EQ(ConcatBytes(A("ab"), A("cd")), A("abcd"));
    EXPECT_EQ(ConcatBytes(QByteArray(), QByteArray()), QByteArray());
    // ToAnsi yields one Windows-1250 byte per letter: Ł is A3, ó is F3, d is 64 and ź is 9F. In
    // UTF-8 the same word would take seven bytes.
    EXPECT_EQ(AppendTextToBytes(QByteArray("\x02", 1), ToAnsi(S("Łódź"))), QByteArray("\x02\xa3\xf3\x64\x9f", 5));
    const quint8 buf[] = {0x03, 0x00, 0x0D};
    EXPECT_EQ(AppendBufferToBytes(A("x"), std::span<const quint8>(buf)), QByteArray("x\x03\x00\x0d", 4));
    // The literal is split because a hex escape swallows the hex digits that follow it: "\x02a"
    // would be one escape, not two bytes. The result counts from zero: 02, a, 03, b, 03, c puts
    // the last 03 at index 4.
    EXPECT_EQ(LastIndexOfByte(0x03, QByteArray("\x02" "a\x03" "b\x03" "c", 6)), 4);
    EXPECT_EQ(LastIndexOfByte(0x03, A("abc")), -1);
    EXPECT_EQ(LastIndexOfByte(0x03, QByteArray()), -1);
    QStringList l;
    // The length 6 takes in the NUL that ends the literal. The item after the last separator is
    // still expected to be empty, so that NUL must not turn up as text.
    SplitBytesText(QLatin1Char(';'), QByteArray("a;\xb3\xf3;", 6), l);
    EXPECT_EQ(l, (QStringList{S("a"), S("łó"), QString()}));
}

TEST(ByteArrays, WideCharsAndMultiStrings)
{
    const char16_t chars[] = {u'A', 0, u'ł', 0};
    // NULs are left out wherever they stand, in the middle as well as at the end, so four units
    // give two characters.
    EXPECT_EQ(WideCharsToStr(std::span<const char16_t>(chars, 4)), S("Ał"));

    QStringList list{S("stale")};
    // With no list to fill the answer is false.
    EXPECT_FALSE(MultiStringToList(chars, 4, nullptr));
    const char16_t good[] = u"Reader A\0Reader B\0\0"; // two readers, ended by two NULs
    // std::size also counts the NUL that the compiler adds, hence the minus 1: 8 + 1 + 8 + 2 = 19
    // units are passed, ending with the two written NULs.
    EXPECT_TRUE(MultiStringToList(good, int(std::size(good) - 1), &list));
    EXPECT_EQ(list, (QStringList{S("Reader A"), S("Reader B")}));
    // No buffer with length 0 counts as a valid empty list, as does a single NUL below. The names
    // from the previous call must be gone.
    EXPECT_TRUE(MultiStringToList(nullptr, 0, &list));
    EXPECT_TRUE(list.isEmpty());
    const char16_t one[] = {0};
    EXPECT_TRUE(MultiStringToList(one, 1, &list));
    const char16_t oneX[] = {u'x'};
    EXPECT_FALSE(MultiStringToList(oneX, 1, &list));
    // The last name has no ending NUL. The call fails and still empties the list, so a caller
    // cannot take old names for new ones.
    const char16_t unended[] = {u'a', 0, u'b'};
    list = QStringList{S("x")};
    EXPECT_FALSE(MultiStringToList(unended, 3, &list));
    EXPECT_TRUE(list.isEmpty());
}

TEST(BitsAndFlags, ClearBitKeepsEveryOtherBit)
{
    // The work is done in 64 bits: clearing bit 3 must leave 0x12345678 in the upper half, and bit
    // 63 is the sign bit. Bit numbers 64 and -1 lie outside the value and return it unchanged. C++
    // leaves a shift by such a count undefined, so the range has to be checked before shifting.
    struct Case { int bit; qint64 value, result; } cases[] = {
        {0, 0xFF, 0xFE},
        {7, 0xFF, 0x7F},
        {31, 0xFFFFFFFFLL, 0x7FFFFFFFLL},
        {3, 0x1234567800000008LL, 0x1234567800000000LL}, // the upper half stays
        {40, 0x0000010000000001LL, 0x0000000000000001LL},
        {63, qint64(0x8000000000000001ULL), 1},
        {64, 0x55, 0x55},
        {-1, 0x55, 0x55},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ClearBit(c.bit, c.value), c.result) << c.bit;
}

TEST(BitsAndFlags, FlagsBytesAndInts)
{
    TFlags8 f{};
    f[0] = true;
    f[7] = true;
    // Element 0 is the lowest bit and element 7 the highest: 0x01 + 0x80 = 0x81.
    EXPECT_EQ(FlagsToByte(f), 0x81);
    EXPECT_EQ(ByteToFlags(0x81), f);
    // Covers the full byte range. The counter is an int because a quint8 would wrap from 255 to 0
    // and the loop would not end.
    for (int v = 0; v < 256; ++v)
        EXPECT_EQ(FlagsToByte(ByteToFlags(quint8(v))), v);
    ClearFlags8(f);
    EXPECT_EQ(FlagsToByte(f), 0);
    EXPECT_EQ(BoolToInt(true), 1);
    EXPECT_EQ(BoolToInt(false), 0);
    EXPECT_TRUE(IntToBool(1));
    EXPECT_TRUE(IntToBool(7));
    EXPECT_FALSE(IntToBool(0));
    // Only numbers above zero count as true. A plain C++ conversion would make -1 true.
    EXPECT_FALSE(IntToBool(-1));
    EXPECT_TRUE(IsIntInArray({59, 71, 78, 83}, 78));
    EXPECT_FALSE(IsIntInArray({59, 71, 78, 83}, 42));
    EXPECT_FALSE(IsIntInArray({}, 0));
}

TEST(Texts, SplitDelimited)
{
    // Each separator starts another item, so ";" gives two empty ones, but the empty text gives an
    // empty list and not one empty item.
    struct Case { const char *in; QStringList out; } cases[] = {
        {"a;b;c", {S("a"), S("b"), S("c")}},
        {"a;;b", {S("a"), QString(), S("b")}},
        {"a;", {S("a"), QString()}},
        {";", {QString(), QString()}},
        {"", {}},
        {" a b ;\"c;d\"", {S(" a b "), S("\"c"), S("d\"")}}, // blanks ordinary, no quoting
    };
    for (const auto &c : cases) {
        // The old entry shows that the list is replaced, not added to.
        QStringList l{S("old")};
        SplitDelimited(QLatin1Char(';'), S(c.in), l);
        EXPECT_EQ(l, c.out) << c.in;
    }
    QStringList l;
    // A NUL ends the text, so ";c" behind it is not split. It is added as a QChar because S()
    // would stop at it.
    SplitDelimited(QLatin1Char(';'), QString(S("a;b")) + QChar(0) + S(";c"), l);
    EXPECT_EQ(l, (QStringList{S("a"), S("b")}));
}

TEST(Texts, SmallTextRoutines)
{
    // Only the part after the last separator is read, with its blanks trimmed. Text that is no
    // number, or nothing at all, gives 0, so a caller cannot tell that apart from a real zero.
    EXPECT_EQ(GetLastDelimitedInt(S(" 12/34/ 56 "), QLatin1Char('/')), 56);
    EXPECT_EQ(GetLastDelimitedInt(S("12/x"), QLatin1Char('/')), 0);
    EXPECT_EQ(GetLastDelimitedInt(S(""), QLatin1Char('/')), 0);
    EXPECT_EQ(GetLastDelimitedInt(S("7/"), QLatin1Char('/')), 0);
    EXPECT_EQ(SlashesToDashes(S("2026/12/18")), S("2026-12-18"));
    // Positions count from 1 and 0 means not found: "bc" starts at 2 and at 5, and the later one
    // is returned. An empty search text also gives 0.
    EXPECT_EQ(LastPos(S("bc"), S("abcabc")), 5);
    EXPECT_EQ(LastPos(S("x"), S("abc")), 0);
    EXPECT_EQ(LastPos(QString(), S("abc")), 0);
    EXPECT_EQ(LastPos(S("abcd"), S("abc")), 0);
    EXPECT_EQ(RemoveTrailingChar(S("a;b;"), QLatin1Char(';')), S("a;b"));
    EXPECT_EQ(RemoveTrailingChar(S("a;b"), QLatin1Char(';')), S("a;b"));
    EXPECT_EQ(RemoveTrailingChar(QString(), QLatin1Char(';')), QString());
    EXPECT_EQ(TrimLeadingChar(A("000120"), '0'), A("120"));
    EXPECT_EQ(TrimLeadingChar(A("0000"), '0'), A(""));
    // A trailing NUL is trimmed along with the white space, while the blank inside the text stays.
    // QString::trimmed() alone would stop at the NUL.
    EXPECT_EQ(TrimText(QString(S("\t ab c\r\n")) + QChar(0)), S("ab c"));
    EXPECT_EQ(MonthToRoman(1), S("I"));
    EXPECT_EQ(MonthToRoman(4), S("IV"));
    EXPECT_EQ(MonthToRoman(9), S("IX"));
    EXPECT_EQ(MonthToRoman(12), S("XII"));
    // Months outside 1 to 12 give an empty text.
    EXPECT_EQ(MonthToRoman(0), QString());
    EXPECT_EQ(MonthToRoman(13), QString());
}

TEST(Texts, CutToUtf8Length)
{
    const QString thirty = QString(30, QChar(0x0142)); // "ł" takes two bytes
    // The limit counts UTF-8 bytes, not characters: 12 letters take 24 bytes and a 13th would need
    // 26, above 25.
    EXPECT_EQ(CutToUtf8Length(thirty, 25, 0), QString(12, QChar(0x0142)));
    EXPECT_EQ(CutToUtf8Length(S("abc"), 25, 0), S("abc"));
    EXPECT_EQ(CutToUtf8Length(QString(30, QLatin1Char('a')), 25, 0), QString(25, QLatin1Char('a')));
    // The last argument is room taken off the limit beforehand: 25 - 5 = 20 bytes are left.
    EXPECT_EQ(CutToUtf8Length(QString(30, QLatin1Char('a')), 25, 5), QString(20, QLatin1Char('a')));
    EXPECT_EQ(CutToUtf8Length(S("abc"), 0, 0), QString());
    // A character outside the basic plane (4 bytes, two UTF-16 units) is never halved.
    const QString emoji = S("ab") + QString::fromUcs4(U"\U0001F600") + S("c");
    // "ab" takes 2 bytes and the emoji 4, so it needs a limit of 6. With 5 or 3 the cut falls back
    // to "ab", and with 6 the emoji fits but the "c" does not.
    EXPECT_EQ(CutToUtf8Length(emoji, 5, 0), S("ab"));
    EXPECT_EQ(CutToUtf8Length(emoji, 3, 0), S("ab"));
    EXPECT_EQ(CutToUtf8Length(emoji, 6, 0), S("ab") + QString::fromUcs4(U"\U0001F600"));
}

TEST(Texts, PolishToAscii)
{
    const QString polish = S("ĄĆĘŁŃÓŚŹŻąćęłńóśźż Zażółć gęślą jaźń");
    EXPECT_EQ(PolishToAscii(polish), S("ACELNOSZZacelnoszz Zazolc gesla jazn"));
    // The byte version expects the one-byte coding that ToAnsi produces, so each Polish letter is
    // again replaced by one plain letter.
    EXPECT_EQ(PolishToAscii(ToAnsi(polish)), A("ACELNOSZZacelnoszz Zazolc gesla jazn"));
    EXPECT_EQ(PolishToAscii(A("plain 123")), A("plain 123"));
}

TEST(Numbers, IsNumberText)
{
    // IsNumberText without a format argument reads the shared settings, which the next line
    // changes.
    FormatGuard guard;
    FormatSettings() = TFormatSettings::Polish();
    // The decimal sign must be the one of the format, here a comma. "007" fails although "0" and
    // "0,5" pass: a leading zero may not be followed by another digit. Outer blanks are ignored,
    // an exponent is accepted, and "inf" and "nan" are refused although many parsers take them as
    // numbers.
    struct Case { const char *in; bool result; } cases[] = {
        {"007", false}, {"0x", false}, {"0,5", true}, {"0.5", false}, {"0", true},
        {"12,75", true}, {"-3", true}, {"1e3", true}, {"", false}, {"abc", false},
        {"1,2,3", false}, {" 15 ", true}, {"inf", false}, {"nan", false}, {",5", true},
    };
    for (const auto &c : cases)
        EXPECT_EQ(IsNumberText(S(c.in)), c.result) << c.in;
    const TFormatSettings en = TFormatSettings::English();
    EXPECT_TRUE(IsNumberText(S("0.5"), en));
    // A thousands separator is not accepted, even where the format uses the comma for it.
    EXPECT_FALSE(IsNumberText(S("1,000"), en));
}

TEST(Numbers, FloatToFixedText)
{
    const TFormatSettings pl = TFormatSettings::Polish();
    // 2.675 is stored slightly below its written value, so rounding the binary number would give
    // 2,67. Rounding the decimal digits gives 2,68. A result that rounds to zero loses its minus
    // sign, digits past the fifteenth significant one are filled with zeros, and a negative count
    // of decimals works as 0.
    struct Case { double v; int dec; const char *out; } cases[] = {
        {12.5, 2, "12,50"},
        {2.675, 2, "2,68"},      // the decimal value rounds half away from zero
        {-2.675, 2, "-2,68"},
        {0.005, 2, "0,01"},
        {0.0004, 2, "0,00"},
        {-0.001, 2, "0,00"},
        {1234567.891, 0, "1234568"},
        {0.1 + 0.2, 3, "0,300"},
        {1.0 / 3.0, 18, "0,333333333333333000"},
        {99.995, 2, "100,00"},
        {0, 3, "0,000"},
        {100000, 1, "100000,0"},
        {-7.25, 1, "-7,3"},
        {5, -2, "5"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(FloatToFixedText(c.v, c.dec, pl), S(c.out)) << c.v << " " << c.dec;
    EXPECT_EQ(FloatToFixedText(12.5, 1, TFormatSettings::English()), S("12.5"));
}

TEST(Numbers, PaddingAndCentring)
{
    // The flag gives at least two digits with a leading zero. Without it the number is padded with
    // blanks on the left up to the width, and a longer number is not cut.
    EXPECT_EQ(IntToAnsiStrPad(5, true, 0), A("05"));
    EXPECT_EQ(IntToAnsiStrPad(12, true, 0), A("12"));
    EXPECT_EQ(IntToAnsiStrPad(5, false, 3), A("  5"));
    EXPECT_EQ(IntToAnsiStrPad(12345, false, 3), A("12345"));

    // An odd room cannot be shared evenly, and its half is rounded to the even number for the left
    // side: 1.5 becomes 2 but 2.5 also becomes 2. The right side gets the rest. Text as wide as
    // the field, or wider, is returned whole.
    struct Case { const char *in; int width; const char *out; } centre[] = {
        {"abc", 4, "abc "},        // room 1: 0 left
        {"abc", 6, "  abc "},      // room 3: 2 left
        {"abc", 8, "  abc   "},    // room 5: 2 left
        {"abc", 10, "    abc   "}, // room 7: 4 left
        {"abcd", 8, "  abcd  "},
        {"abc", 3, "abc"},
        {"abcdef", 3, "abcdef"},
    };
    for (const auto &c : centre)
        EXPECT_EQ(CenterAnsiText(A(c.in), c.width), A(c.out)) << c.in << " " << c.width;
    const QByteArray seventeen(17, 'x');
    EXPECT_EQ(CenterAnsiText(seventeen, 20), A("  ") + seventeen + A(" "));

    const QByteArray fourteen(14, 'w');
    EXPECT_EQ(PadRightAnsi(fourteen, 15).size(), 15);
    EXPECT_EQ(PadRightAnsi(A("abcdef"), 3), A("abcdef"));
    // Five weight texts padded to 15 make the 75-character preview message.
    QByteArray preview;
    for (int i = 0; i < 5; ++i)
        preview += PadRightAnsi(ToAnsi(S("%1 kg").arg(i * 1000)), 15);
    EXPECT_EQ(preview.size(), 75);
    // The second text starts at 15: "1000 kg" has 7 characters and 8 blanks follow.
    EXPECT_EQ(preview.mid(15, 15), A("1000 kg        "));
}

TEST(Dates, TruncateShortTextAndRounding)
{
    const auto dt = [](int y, int mo, int d, int h, int mi, int s, int ms = 0) {
        return QDateTimeToDelphi(QDateTime(QDate(y, mo, d), QTime(h, mi, s, ms)));
    };
    // The seconds are cut, not rounded: 23:59:59.999 must stay at 23:59 and not pass into the next
    // day.
    EXPECT_DOUBLE_EQ(TruncateSeconds(dt(2026, 12, 18, 12, 34, 56, 789)), dt(2026, 12, 18, 12, 34, 0));
    EXPECT_DOUBLE_EQ(TruncateSeconds(dt(2026, 12, 18, 23, 59, 59, 999)), dt(2026, 12, 18, 23, 59, 0));
    EXPECT_DOUBLE_EQ(TruncateSeconds(0.0), 0.0);

    const TFormatSettings pl = TFormatSettings::Polish();
    EXPECT_EQ(DateTimeToShortText(dt(2026, 3, 4, 5, 6, 59), pl), S("2026-03-04 05:06"));
    // Zero and negative values stand for no date and give an empty text.
    EXPECT_EQ(DateTimeToShortText(0.0, pl), QString());
    EXPECT_EQ(DateTimeToShortText(-1.5, pl), QString());

    // Times are fractions of a day, and a day has 1440 minutes.
    const TDateTime minute = 1.0 / 1440.0;
    // A time midway between two steps goes to the even one: 12:00:30 falls back to 12:00 and
    // 12:01:30 goes on to 12:02. With a step of five minutes the middle is 12:07:30, so 12:07:31
    // goes up to 12:10. A step of 0 rounds to whole seconds.
    struct Case { TDateTime in, step, out; } cases[] = {
        {dt(2026, 1, 2, 12, 0, 30), minute, dt(2026, 1, 2, 12, 0, 0)},   // half to even
        {dt(2026, 1, 2, 12, 1, 30), minute, dt(2026, 1, 2, 12, 2, 0)},
        {dt(2026, 1, 2, 12, 1, 29), minute, dt(2026, 1, 2, 12, 1, 0)},
        {dt(2026, 1, 2, 12, 7, 31), 5 * minute, dt(2026, 1, 2, 12, 10, 0)},
        {dt(2026, 1, 2, 12, 1, 29, 600), 0.0, dt(2026, 1, 2, 12, 1, 30)},
    };
    // 1/1440 has no exact binary form, so a small difference is allowed: 1e-9 of a day is under a
    // tenth of a millisecond.
    for (const auto &c : cases)
        EXPECT_NEAR(RoundDateTimeToStep(c.in, c.step), c.out, 1e-9) << c.in;
}

TEST(RecordResets, ClearToEmptyValues)
{
    TMinTareRec m;
    m.Tag = 3;
    m.MinTare = 1200;
    m.MeterTare = 1100;
    m.TareDate = 46000;
    m.DsdNumber = 9;
    ClearMinTareRec(m);
    EXPECT_EQ(m.Tag, 0);
    // The two weights are reset to -10000, not to 0 like the dates and numbers, so a test for zero
    // does not recognise a cleared record.
    EXPECT_EQ(m.MinTare, -10000);
    EXPECT_EQ(m.MeterTare, -10000);
    EXPECT_EQ(m.TareDate, 0);
    EXPECT_EQ(m.MeterDate, 0);
    EXPECT_EQ(m.DsdNumber, 0);

    TTranzytRec t;
    t.FromFirstWeighing = 1;
    t.FirstWeighingId = 77;
    t.EnterpriseId = 5;
    t.Plate = S("WX 12345");
    t.TabId[10] = -1;
    t.InfoValue[7] = S("x");
    t.MultiWeighing = true;
    t.AxleCount = 5;
    ClearTranzytRec(t);
    EXPECT_EQ(t.FromFirstWeighing, 0);
    EXPECT_EQ(t.FirstWeighingId, 0);
    // The enterprise goes back to 1, while the other ids checked here go to 0.
    EXPECT_EQ(t.EnterpriseId, 1);
    EXPECT_TRUE(t.Plate.isEmpty());
    EXPECT_EQ(t.TabId[10], 0);
    EXPECT_TRUE(t.InfoValue[7].isEmpty());
    EXPECT_FALSE(t.MultiWeighing);
    EXPECT_EQ(t.AxleCount, 0);

    TResultRec r{5, QVariant(S("FV 1/2026")), S("bad"), true};
    ClearResultRec(r);
    EXPECT_EQ(r.Code, 0);
    // The value must become a null QVariant, not merely an empty text.
    EXPECT_TRUE(r.Value.isNull());
    EXPECT_TRUE(r.Message.isEmpty());
    EXPECT_FALSE(r.Success);
}

// ---------------------------------------------------------------------------
// Shared item records

TEST(SharedItems, LicenceTexts)
{
    TLicenceItem c;
    EXPECT_EQ(c.GetStreetText(), QString());
    c.Street = S("Długa");
    c.HouseNumber = S("12");
    EXPECT_EQ(c.GetStreetText(), S("Długa 12"));
    c.FlatNumber = S("3");
    EXPECT_EQ(c.GetStreetText(), S("Długa 12/3"));
    // A flat number of blanks counts as missing, otherwise the text would end in a lone slash.
    c.FlatNumber = S("  ");
    EXPECT_EQ(c.GetStreetText(), S("Długa 12"));
    c.PostCode = S(" 00-950");
    c.City = S("Warszawa ");
    EXPECT_EQ(c.GetPostCodeCity(), S("00-950 Warszawa"));
    c.CompanyName = S("Przedsiębiorstwo Sp. z o.o.");
    EXPECT_EQ(c.GetDisplayName(), c.CompanyName);
    c.ShortName = S("PS ");
    // The short name wins as soon as it is filled, and it is returned as it stands, with its
    // trailing blank.
    EXPECT_EQ(c.GetDisplayName(), S("PS "));
    c.Phone = S("   ");
    c.Fax = S(" 22 123 ");
    // A blank phone leaves just the trimmed fax. The slash appears only when both numbers are
    // filled.
    EXPECT_EQ(c.GetPhoneFax(), S("22 123"));
    c.Phone = S("22 999");
    EXPECT_EQ(c.GetPhoneFax(), S("22 999/22 123"));
    c.Fax.clear();
    EXPECT_EQ(c.GetPhoneFax(), S("22 999"));
    EXPECT_TRUE(c.IsPrintHeaderEmpty());
    c.HeaderText3 = S(" \t");
    EXPECT_TRUE(c.IsPrintHeaderEmpty());
    c.HeaderText4 = S("Dziękujemy");
    EXPECT_FALSE(c.IsPrintHeaderEmpty());
    TLicenceItem copy;
    copy.Assign(c);
    EXPECT_EQ(copy.HeaderText4, c.HeaderText4);
    EXPECT_EQ(copy.GetStreetText(), c.GetStreetText());
}

TEST(SharedItems, CommuneDisplayText)
{
    // Both names are trimmed first, and the comma is written only when both parts remain.
    struct Case { const char *commune, *province, *out; } cases[] = {
        {"Kórnik", "wielkopolskie", "gm. Kórnik, woj. wielkopolskie"},
        {" Kórnik ", "", "gm. Kórnik"},
        {"", "mazowieckie", "woj. mazowieckie"},
        {" ", " ", ""},
    };
    for (const auto &c : cases) {
        TCommunity t;
        t.CommuneName = S(c.commune);
        t.ProvinceName = S(c.province);
        EXPECT_EQ(t.GetDisplayText(), S(c.out)) << c.commune;
    }
}

TEST(SharedItems, CardModesAndAssign)
{
    TCardRec fresh;
    EXPECT_TRUE(fresh.HasNoMode());
    // The terminal fields start switched on, so a record that starts from zeroed memory would be
    // wrong.
    for (bool f : fresh.TerminalFields)
        EXPECT_TRUE(f);

    TCardRec src;
    src.Id = 10;
    src.CardNumber = S("00A1B2");
    src.TabValue[10] = S("żwir");
    src.SingleMode = true;
    src.IsMaster = true;
    src.TerminalFields[3] = false;
    EXPECT_TRUE(src.IsSingleOnly());
    EXPECT_FALSE(src.IsDoubleOnly());

    TCardRec dst;
    dst.DoubleMode = true;
    dst.TareMode = true;
    // With false the data are copied, terminal fields included, but the target keeps its own modes
    // and master flag. With true below they are overwritten too, so the double and tare modes
    // disappear.
    dst.Assign(src, false);
    EXPECT_EQ(dst.Id, 10);
    EXPECT_EQ(dst.CardNumber, S("00A1B2"));
    EXPECT_EQ(dst.TabValue[10], S("żwir"));
    EXPECT_FALSE(dst.TerminalFields[3]);
    EXPECT_FALSE(dst.SingleMode);
    EXPECT_FALSE(dst.IsMaster);
    EXPECT_TRUE(dst.DoubleMode);
    EXPECT_TRUE(dst.TareMode);
    dst.Assign(src, true);
    EXPECT_TRUE(dst.IsSingleOnly());
    EXPECT_TRUE(dst.IsMaster);

    dst.Clear();
    EXPECT_EQ(dst.Id, 0);
    EXPECT_TRUE(dst.CardNumber.isEmpty());
    // Clearing brings the terminal fields back to on, not to off.
    EXPECT_TRUE(dst.TerminalFields[3]);
    dst.TareMode = true;
    // This holds only if Clear also dropped the single mode copied before. The "only" tests fail
    // as soon as a second mode is set.
    EXPECT_TRUE(dst.IsTareOnly());
    dst.DoubleMode = true;
    EXPECT_FALSE(dst.IsTareOnly());
}

TEST(SharedItems, WeighingParameterValues)
{
    FormatGuard guard;
    FormatSettings() = TFormatSettings::Polish();
    TItemWgtParam p;
    // The columns are text, whole number and fraction, and the first one that is not null decides:
    // 7 wins over 1.5, and a text wins over 7. With three nulls the kind is text and the value
    // empty.
    p.SetFromColumns(QVariant(), QVariant(7), QVariant(1.5));
    EXPECT_EQ(p.Kind, TItemWgtParam::KindInt);
    EXPECT_EQ(p.GetValueText(), S("7"));
    p.SetFromColumns(QVariant(S("tekst")), QVariant(7), QVariant());
    EXPECT_EQ(p.GetValueText(), S("tekst"));
    p.SetFromColumns(QVariant(), QVariant(), QVariant(12.25));
    EXPECT_EQ(p.GetValueText(), S("12,25"));
    TItemWgtParam empty;
    empty.SetFromColumns(QVariant(), QVariant(), QVariant());
    EXPECT_EQ(empty.Kind, TItemWgtParam::KindText);
    EXPECT_EQ(empty.GetValueText(), QString());
    // A kind outside the known ones gives an empty text, although a value is still stored.
    p.Kind = 9;
    EXPECT_EQ(p.GetValueText(), QString());
}

TEST(SharedItems, SimpleRecordsStartEmpty)
{
    TSimpleItem s;
    s.Id = 4;
    s.Name = S("x");
    s.Price = 2;
    TSimpleItem t;
    t.Assign(s);
    EXPECT_EQ(t.Name, S("x"));
    t.Clear();
    EXPECT_EQ(t.Id, 0);
    EXPECT_TRUE(t.Name.isEmpty());
    EXPECT_EQ(t.Price, 0);
    TItemPrice price;
    price.Name = S("n");
    price.Clear();
    EXPECT_TRUE(price.Name.isEmpty());
    TItemIdAndName a(3, S("OPIS"), S("NAZWA")), b;
    b.Assign(a);
    EXPECT_EQ(b.Id, 3);
    // The third constructor argument is the one that ends up in Description.
    EXPECT_EQ(b.Description, S("NAZWA"));
    TInputText in;
    EXPECT_EQ(in.MaxLength, 255);
    EXPECT_FALSE(in.UpperCase);
    EXPECT_FALSE(in.Caption.isEmpty());
    EXPECT_EQ(TInputDate().Date, 0);
    TItemIntAndDouble pair(2, 3.5);
    EXPECT_EQ(pair.IntValue, 2);
    EXPECT_EQ(pair.FloatValue, 3.5);
}
