/*
 * Builds records for the line-based codes, each builder named F and its code, and lists samples
 * with the weight text expected for them. Bytes that a test does not vary are filled with letters
 * such as "abc" or 'x', which hold the other fields at their offsets. C starts the concatenations
 * with a byte array and Fit gives weights their fixed width. LineFamilySamples then calls the
 * builders for one code. Changing the number of filler letters moves status and weight alike, so
 * it changes what the record means.
 */
#include "LineFrames.h"

namespace vyktest {

namespace {
const char STX = 0x02, ETX = 0x03, EOT = 0x04, ENQ = 0x05;
// Makes the first operand of a + chain a QByteArray; two chars would be added as integers instead
// of joined.
QByteArray C(char c) { return QByteArray(1, c); }
// Cuts to the first n characters, then pads on the left, so the result has exactly n: "1200" in 7
// gets three blanks in front.
QByteArray Fit(const QByteArray &w, int n) { return w.left(n).rightJustified(n, ' '); }
} // namespace

QByteArray F8(char Sign, const QByteArray &W7, char Status) { return C(STX) + Sign + Fit(W7, 7) + Status + ETX; }
QByteArray F9(char Mode, char Sign, const QByteArray &W5, const QByteArray &Unit2)
{
    return C('x') + Mode + 'x' + Sign + Fit(W5, 5) + "abc" + Unit2.left(2).leftJustified(2, ' ') + "\r\n";
}
QByteArray F38(char Status, char Sign, const QByteArray &W6) { return C(Status) + Sign + Fit(W6, 6) + "\r"; }
QByteArray F66(char Sign, const QByteArray &W6, char Status, char Gross)
{
    // Status sits at offset 9 and Gross at offset 14, counted from the leading CR.
    return C('\r') + Sign + Fit(W6, 6) + 'x' + Status + "abcd" + Gross + "yz" + ETX;
}
QByteArray F67(char Gross, char Sign, const QByteArray &W6) { return C(' ') + Gross + Sign + Fit(W6, 6) + "abc\r"; }
QByteArray F64(const QByteArray &W7, bool Echo)
{
    // With Echo a separate line "XG" comes first, so the weight record is the second line of the
    // input.
    return (Echo ? QByteArray("XG\r\n") : QByteArray()) + Fit(W7, 7) + " lb GR\r\n";
}
QByteArray F14(const QByteArray &W8) { return Fit(W8, 8) + "\r\n"; }
QByteArray F55(const QByteArray &W8) { return Fit(W8, 8) + " kg\r\n"; }
QByteArray F56(const QByteArray &W8) { return Fit(W8, 8) + "abcdef\r\n"; }
QByteArray F18(const QByteArray &W8) { return C(STX) + Fit(W8, 8) + " kg\r\n"; }
QByteArray F10(const QByteArray &W6, char Stab, char Mode)
{
    // EOT follows the line end, so one byte is left after CR LF. Stab is at offset 12, Mode at 17.
    return C(STX) + Fit(W6, 6) + "abcde" + Stab + "wxyz" + Mode + "q\r\n" + EOT;
}
QByteArray F36(const QByteArray &W7, char Stab, char Mode)
{
    // The weight is one wider than in F10 and the filler one letter shorter, so Stab and Mode keep
    // offsets 12 and 17.
    return C(STX) + Fit(W7, 7) + "abcd" + Stab + "wxyz" + Mode + "q\r\n" + EOT;
}
QByteArray F63(char Sign, const QByteArray &W7, char Stab) { return C(STX) + Sign + Fit(W7, 7) + "ab" + Stab + "\r\n"; }
QByteArray F90(const QByteArray &W8) { return C(STX) + Fit(W8, 8) + "abc\r"; }
QByteArray F57(quint8 B, quint8 A, const QByteArray &W6)
{
    // B goes out before A. In the samples B = 0x33 goes with one decimal (012345 gives 1234,5) and
    // A = 0x32 with a minus.
    return C(STX) + char(B) + char(A) + 'x' + Fit(W6, 6) + "abcdef\r\n";
}
QByteArray F58(char Status, const QByteArray &W10) { return C(STX) + Status + Fit(W10, 10) + "ab\r\n"; }
QByteArray F81(const QByteArray &W7) { return QByteArray("USB-BOX-01") + Fit(W7, 7) + "kg\r\n"; }
QByteArray F46(char Sign, const QByteArray &W6, char Gross, const QByteArray &State2)
{
    return C(Sign) + Fit(W6, 6) + "abcd" + Gross + 'x' + State2.left(2).leftJustified(2, ' ') + "y\r";
}
QByteArray F47(char Sign, const QByteArray &W6, char Gross, const QByteArray &State2)
{
    // The F46 record behind one ENQ byte, so every offset is one higher; a change to F46 changes
    // this record too.
    return C(ENQ) + F46(Sign, W6, Gross, State2);
}
QByteArray F20(char First, const QByteArray &W5, char Stab) { return C(First) + Fit(W5, 5) + "ab" + Stab + "\r\n"; }
QByteArray F17(int Length, char Status, char Sign, const QByteArray &D7)
{
    // In the 14-byte form the status stands before the sign; in the others it follows the digits.
    if (Length == 14)
        return C(STX) + Status + Sign + Fit(D7, 7) + "abc" + ETX;
    // Gives 17 bytes with the six filler letters and 11 without. Any length other than 14 or 17
    // ends in the 11-byte form.
    return C(STX) + Sign + Fit(D7, 7) + Status + (Length == 17 ? QByteArray("abcdef") : QByteArray()) + ETX;
}
QByteArray F16(quint8 Status, const QByteArray &D5)
{
    // One byte follows the CR, where FrameToledo, also used for code 16, puts its check byte; both
    // records have 18 bytes.
    return C(STX) + 'x' + char(Status) + "ab" + Fit(D5, 5) + "cdefgh\rz";
}
// W is neither cut nor padded, so the record length follows the weight given.
QByteArray F50(char Sign, const QByteArray &W) { return C(Sign) + W + "\r"; }
QByteArray F12(const QByteArray &W11) { return Fit(W11, 11) + "abc\r\n"; }
QByteArray F43(char Sign, const QByteArray &W8) { return QByteArray("ST,GS,   ") + Sign + Fit(W8, 8) + "kg\r\n"; }
QByteArray F11(quint8 Status, const QByteArray &Weight, int Length)
{
    QByteArray f = C(STX) + "ABCDEFGHIJK" + Weight + "tx" + char(Status) + "yM";
    // Weight has no fixed width, so the filler makes up the length: "0012.340" gives 25 bytes, six
    // 'P' and ETX make 32. A body already longer than Length - 1 is not cut.
    while (f.size() < Length - 1)
        f += 'P';
    return f + ETX;
}
QByteArray F11Error(int Length)
{
    // Holds no digits at all, so there is no weight to read from it.
    QByteArray f = C(STX) + "ERR";
    while (f.size() < Length - 1)
        f += 'E';
    return f + ETX;
}
QByteArray F27(int Length, char Gross, const QByteArray &W, char Status)
{
    // The other parts add up to 30 bytes, so the weight width decides the total: 8 gives 38, 7
    // gives 37. Any other Length also yields 37.
    const int wl = Length == 38 ? 8 : 7;
    return C(STX) + "ABCDEFGHI" + Gross + Fit(W, wl) + "abcdef" + Status + "0123456789A" + ETX;
}

std::vector<TSampleFrame> LineFamilySamples(int Code)
{
    // Expected texts carry a decimal comma, and trailing zeros are usually dropped, as in 12.50 to
    // 12,5. Code 18 rounds 1235.5 to 1236.
    switch (Code) {
    case 8: return {{F8(' ', "1200", ' '), "1200"}, {F8('-', "500", ' '), "-500"}, {F8(' ', "12.50", 'M'), "12,5"}};
    case 9: return {{F9('G', ' ', "01200"), "1200"}, {F9('N', '-', " 12.5"), "-12,5"}};
    case 38: return {{F38('P', ' ', "1200"), "1200"}, {F38('M', '-', "12.5"), "-12,5"}};
    case 66: return {{F66(' ', "1200", ' ', 'G'), "1200"}, {F66('-', "12.50", 'M', 'N'), "-12,5"}};
    case 67: return {{F67('G', ' ', "1200"), "1200"}, {F67('n', '-', "12.50"), "-12,5"}};
    case 64: return {{F64("1200"), "1200"}, {F64("12.50", true), "12,5"}};
    case 14: return {{F14("    1200"), "1200"}, {F14("  12.50 "), "12,5"}};
    case 55: return {{F55("1200"), "1200"}, {F55("-12.50"), "-12,5"}};
    case 56: return {{F56("1200"), "1200"}, {F56("12,50"), "12,5"}};
    case 18: return {{F18("00001234"), "1234"}, {F18("  1235.5"), "1236"}};
    case 10: return {{F10("001200", '&', '0'), "1200"}, {F10("12.50", ' ', '1'), "12,5"}};
    case 36: return {{F36("0012.50", '&', '0'), "12,5"}, {F36("   1200", '%', '0'), "1200"}};
    case 63: return {{F63(' ', "1200", ' '), "1200"}, {F63('-', "12.50", 'M'), "-12,5"}};
    case 90: return {{F90("1200"), "1200"}, {F90("-12.50"), "-12,5"}};
    case 57: return {{F57(0x33, 0x30, "012345"), "1234,5"}, {F57(0x30, 0x32, "000100"), "-100"}};
    case 58: return {{F58('S', "1200"), "1200"}, {F58('m', "-12.50"), "-12,5"}};
    case 81: return {{F81("1200"), "1200"}, {F81("-12.50"), "-12,5"}};
    case 46: return {{F46(' ', "1200", 'G', "  "), "1200"}, {F46('-', "12.50", 'N', "MO"), "-12,5"}};
    case 47: return {{F47(' ', "1200", 'G', "  "), "1200"}, {F47('-', "12.50", 'N', "MO"), "-12,5"}};
    case 20: return {{F20(' ', "01200", '1'), "1200"}, {F20('-', "00500", '1'), "-500"}};
    case 17:
        // The 11 and 14 byte forms expect the digits with their leading zeros kept.
        return {{F17(11, 'G', ' ', "0001200"), "0001200"}, {F17(14, 'G', '-', "0001500"), "-0001500"},
                {F17(17, 'M', ' ', "12.5"), "12,5"}};
    case 16: return {{F16('0', "01200"), "1200"}, {F16('1', "00000"), "0"}};
    case 50: return {{F50('-', "001200"), "-1200"}, {F50(' ', "0012.50"), "12,5"}};
    case 12: return {{F12("     1200.5"), "1200,5"}, {F12("  1 200    "), "1200"}};
    case 43: return {{F43(' ', "1200"), "1200"}, {F43('-', "12.5"), "-12,5"}};
    // Codes 11 and 27 expect a thousand times the number sent: 0012.340 gives 12340.
    case 11: return {{F11(0x38, "0012.340"), "12340"}, {F11(0x38, ".500"), "500"}, {F11(0x30, "-.5"), "-500"}};
    case 27: return {{F27(37, 'B', "012.345", '8'), "12345"}, {F27(38, 'N', "0001.500", '0'), "1500"}};
    default: return {};
    }
}

} // namespace vyktest
