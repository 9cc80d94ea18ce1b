#include "MakerFrames.h"

#include <algorithm>

#include "LineFrames.h"
#include "TextRecordFrames.h"

namespace vyktest {

namespace {
constexpr char STX = 0x02, ETX = 0x03, CR = 0x0D, LF = 0x0A;
const QString kDashes = QStringLiteral(" - - - - - -     ");

QByteArray C(char c) { return QByteArray(1, c); }
QByteArray Fit(const QByteArray &w, int n) { return w.left(n).rightJustified(n, ' '); }

char Hex(int n) { return static_cast<char>(n <= 9 ? 0x30 + n : 0x37 + n); }

QByteArray XorHex(const QByteArray &b)
{
    quint8 x = 0;
    for (char c : b)
        x ^= static_cast<quint8>(c);
    return C(Hex(x >> 4)) + C(Hex(x & 0x0F));
}

TMakerFrame Row(const char *Name, int Code, const QByteArray &Frame, const char *Text, TMark Mark = TMark::Plain)
{
    return {Name, Code, Frame, QString::fromLatin1(Text), true, Mark};
}

TMakerFrame Range(const char *Name, int Code, const QByteArray &Frame)
{
    return {Name, Code, Frame, kDashes, false, TMark::Plain};
}

std::vector<TMakerFrame> Build()
{
    std::vector<TMakerFrame> r;
    // The Toledo continuous record (status word A: bit 5 set, X1 increments,
    // decimal position in bits 0-2; status word B: bit 5 set, net, negative,
    // out of range, motion; status word C: bit 5 set, bit 6 clear) in the
    // 18-byte frame of codes 68 and 16.
    for (int code : {68, 16}) {
        r.push_back(Row("Toledo_Gross", code, FrameToledo(0x2A, 0x20, 0x20, "001200"), "1200"));
        r.push_back(Row("Toledo_Negative", code, FrameToledo(0x2A, 0x22, 0x20, "000500"), "-500"));
        r.push_back(Row("Toledo_TwoDecimals", code, FrameToledo(0x2C, 0x20, 0x20, "001234"), "12,34"));
        r.push_back(Row("Toledo_OneDecimal", code, FrameToledo(0x2B, 0x20, 0x20, "012345"), "1234,5"));
        r.push_back(Row("Toledo_DummyZero", code, FrameToledo(0x29, 0x20, 0x20, "001230"), "1230"));
        r.push_back(Row("Toledo_ParityBits", code, FrameToledo(0xAA, 0xA0, 0xA0, "001300"), "1300"));
        // Status words with bit 6 set as well, as some makers send them (kg in SWB bit 4).
        r.push_back(Row("Toledo_BitSixSet", code, FrameToledo(0x6A, 0x72, 0x20, "001400"), "-1400"));
        r.push_back(Range("Toledo_OutOfRange", code, FrameToledo(0x2A, 0x24, 0x20, "001200")));
        r.push_back(Row("Toledo_Net", code, FrameToledo(0x2A, 0x21, 0x20, "000800"), "800", TMark::Net));
        r.push_back(Row("Toledo_Motion", code, FrameToledo(0x2A, 0x28, 0x20, "001250"), "1250", TMark::Motion));
    }
    // The 17-byte record with status bytes A and B: status A's decimal position.
    r.push_back(Row("StatusAB_TwoDecimals", 32, FrameStatusAB(0x34, 0x30, "001234"), "12,34"));
    r.push_back(Row("StatusAB_OneDecimal", 32, FrameStatusAB(0x33, 0x30, "012345"), "1234,5"));
    r.push_back(Row("StatusAB_FiveDecimals", 32, FrameStatusAB(0x37, 0x30, "123456"), "1,23456"));
    r.push_back(Row("StatusAB_TwoDecimals", 26, FrameStatusAB(0x34, 0x30, "001234"), "12,34"));
    r.push_back(Row("StatusAB_ThreeDecimals", 26, FrameStatusAB(0x35, 0x32, "012345"), "-12,345"));
    // The Rice Lake Weighing Systems stream format: STX, polarity, seven
    // weight characters, unit (L, K, T, G, O), G or N, status (blank valid,
    // "I" invalid, "M" motion, "O" over or under range, "Z" centre of zero),
    // CR LF or CR.
    r.push_back(Row("Rlws_Kilograms", 63, FrameRlws(' ', "   1200", 'K', 'G', ' '), "1200"));
    r.push_back(Row("Rlws_PoundsCrOnly", 63, FrameRlws(' ', "    950", 'L', 'G', ' ', false), "950"));
    r.push_back(Row("Rlws_Decimal", 63, FrameRlws('-', "  12.50", 'K', 'G', ' '), "-12,5"));
    r.push_back(Row("Rlws_CentreOfZero", 63, FrameRlws(' ', "      0", 'K', 'G', 'Z', false), "0"));
    r.push_back(Range("Rlws_Invalid", 63, FrameRlws(' ', "   1200", 'K', 'G', 'I')));
    r.push_back(Range("Rlws_OverUnder", 63, FrameRlws(' ', "   1200", 'K', 'G', 'O', false)));
    r.push_back(Row("Rlws_Net", 63, FrameRlws(' ', "    800", 'K', 'N', ' '), "800", TMark::Net));
    r.push_back(Row("Rlws_Motion", 63, FrameRlws(' ', "   1250", 'K', 'G', 'M'), "1250", TMark::Motion));
    // The Cardinal stream record: six digits and the point that floats among
    // them or follows them, status ("m" motion, "o" over or under range), g or n.
    for (int code : {53, 54, 66}) {
        const bool lead = code != 54, trail = code == 54;
        r.push_back(Row("Stream_PointInField", code, FrameCardinalStream(lead, '+', "0012.34", ' ', 'g', trail), "12,34"));
        r.push_back(Row("Stream_PointFollows", code, FrameCardinalStream(lead, ' ', "001500.", ' ', 'g', trail), "1500"));
        r.push_back(Row("Stream_UpperCaseGross", code, FrameCardinalStream(lead, ' ', "001600 ", ' ', 'G', trail), "1600"));
        r.push_back(Row("Stream_Negative", code, FrameCardinalStream(lead, '-', "0001.25", ' ', 'g', trail), "-1,25"));
        r.push_back(Range("Stream_OverUnder", code, FrameCardinalStream(lead, ' ', "001600 ", 'o', 'g', trail)));
        r.push_back(Row("Stream_Net", code, FrameCardinalStream(lead, ' ', "000800 ", ' ', 'n', trail), "800", TMark::Net));
        r.push_back(Row("Stream_Motion", code, FrameCardinalStream(lead, ' ', "001700 ", 'm', 'g', trail), "1700",
                        TMark::Motion));
    }
    // Comma-field lines: "ST", "US", "OL" or "UL", "GS" or "NT", the signed
    // weight with its point, the unit "kg", " t" or ",kg", CR LF.
    r.push_back(Row("Header_Kilograms", 45, "ST,GS,+0001500kg\r\n", "1500"));
    r.push_back(Row("Header_Tonnes", 45, "ST,GS,+001.500 t\r\n", "1500"));
    r.push_back(Row("Header_CommaKilograms", 45, "ST,GS,   12.50,kg\r\n", "12,5"));
    // The unit behind a comma: any unit, not only ",kg"; tonnes and grams are published
    // in kilograms (pounds are refused: text_records_test, CardinalUnits).
    r.push_back(Row("Header_CommaTonnes", 45, "ST,GS,  12.345, t\r\n", "12345"));
    r.push_back(Row("Header_CommaGrams", 45, "ST,GS,   12340, g\r\n", "12,34"));
    r.push_back(Row("Header_Grams", 45, "ST,GS,+0012340 g\r\n", "12,34"));
    r.push_back(Row("Header_CommaNet", 45, "ST,NT,    1200,kg\r\n", "1200", TMark::Net));
    r.push_back(Row("Header_CommaUnstable", 45, "US,GS,  12.345, t\r\n", "12345", TMark::Motion));
    r.push_back(Range("Header_Underload", 45, "UL,GS,-0000010kg\r\n"));
    r.push_back(Range("Header_Overload", 45, "OL,GS,+9999999kg\r\n"));
    r.push_back(Row("Header_Net", 45, "ST,NT,+0000800kg\r\n", "800", TMark::Net));
    r.push_back(Row("Header_Unstable", 45, "US,GS,+0000900kg\r\n", "900", TMark::Motion));
    // The DWT 410 record: sign, seven weight digits, the unit, blanks and the
    // status as a three-digit decimal sum (001 overload, 002 standstill, 004 gross).
    r.push_back(Row("Dwt410_StableGross", 37, FrameDwt410(' ', "0001500", "006"), "1500"));
    r.push_back(Row("Dwt410_Negative", 37, FrameDwt410('-', "0000500", "006"), "-500"));
    r.push_back(Row("Dwt410_Net", 37, FrameDwt410(' ', "0000800", "002"), "800", TMark::Net));
    r.push_back(Row("Dwt410_Motion", 37, FrameDwt410(' ', "0000900", "004"), "900", TMark::Motion));
    r.push_back(Range("Dwt410_Overload", 37, FrameDwt410(' ', "0001500", "001")));
    r.push_back(Range("Dwt410_OverloadGrossStill", 37, FrameDwt410(' ', "0001500", "007")));
    // The Radwag continuous frame: stability (blank, "?", "^" over, "v" under),
    // blank, sign, nine weight characters, blank, unit, CR LF.
    r.push_back(Row("Radwag_Stable", 82, FrameRadwag18(' ', ' ', "   1234.5"), "1234,5"));
    r.push_back(Row("Radwag_Negative", 82, FrameRadwag18(' ', '-', "     20.0"), "-20"));
    r.push_back(Row("Radwag_Unstable", 82, FrameRadwag18('?', ' ', "    900.0"), "900", TMark::Motion));
    r.push_back(Range("Radwag_OverRange", 82, FrameRadwag18('^', ' ', "      0.0")));
    r.push_back(Range("Radwag_UnderRange", 82, FrameRadwag18('v', '-', "      5.0")));
    // The BILANCIAI extended string: s2 bit 1 stable, bit 2 overload; s3 bit 0
    // tare entered, bit 2 weight not valid; s4 bit 1 converter fault.
    r.push_back(Row("Extended_Stable", 39, FrameBilanciaiExt("    1200.0", '2', '0', '0'), "1200,0"));
    r.push_back(Row("Extended_HexStatus", 39, FrameBilanciaiExt("      1300", 'A', '0', '1'), "1300"));
    r.push_back(Range("Extended_NotValid", 39, FrameBilanciaiExt("      1200", '2', '4', '0')));
    r.push_back(Range("Extended_ConverterFault", 39, FrameBilanciaiExt("      1200", '2', '0', '2')));
    r.push_back(Row("Extended_Net", 39, FrameBilanciaiExt("       800", '2', '1', '0'), "800", TMark::Net));
    r.push_back(Row("Extended_Motion", 39, FrameBilanciaiExt("       900", '0', '0', '0'), "900", TMark::Motion));
    // STX, sign, seven weight characters, status letter (G, N, M, O, U, E), ETX.
    r.push_back(Row("Letter_Gross", 8, F8(' ', "1300", 'G'), "1300"));
    r.push_back(Row("Letter_Net", 8, F8(' ', "800", 'N'), "800", TMark::Net));
    r.push_back(Range("Letter_Error", 8, F8(' ', "1200", 'E')));
    // The XK3190 continuous frames.
    r.push_back(Row("Xk3190_Format0", 75, FrameYaohua0('+', "001234", 2), "12,34"));
    r.push_back(Row("Xk3190_Format0Negative", 75, FrameYaohua0('-', "000500", 0), "-500"));
    r.push_back(Row("Xk3190_Format0Whole", 75, FrameYaohua0('+', "012000", 0), "12000"));
    r.push_back(Row("Xk3190_A12Gross", 75, FrameYaohuaA12('G', "004.139"), "4,139"));
    r.push_back(Row("Xk3190_A12Net", 75, FrameYaohuaA12('N', "000800 "), "800", TMark::Net));
    r.push_back(Range("Xk3190_A12Overload", 75, FrameYaohuaA12Range("OL")));
    r.push_back(Range("Xk3190_A12Underload", 75, FrameYaohuaA12Range("LO")));
    return r;
}
} // namespace

QByteArray FrameToledo(quint8 A, quint8 B, quint8 C_, const QByteArray &Weight6, const QByteArray &Tare6)
{
    QByteArray f = C(STX) + C(char(A)) + C(char(B)) + C(char(C_)) + Weight6.left(6).rightJustified(6, '0') +
                   Tare6.left(6).rightJustified(6, '0') + C(CR);
    int sum = 0;
    for (char c : f)
        sum += static_cast<quint8>(c);
    f += C(static_cast<char>((-sum) & 0x7F));
    return f;
}

QByteArray FrameRlws(char Sign, const QByteArray &Weight7, char Unit, char Mode, char Status, bool Lf)
{
    return C(STX) + C(Sign) + Fit(Weight7, 7) + C(Unit) + C(Mode) + C(Status) + C(CR) + (Lf ? C(LF) : QByteArray());
}

QByteArray FrameCardinalStream(bool LeadingCr, char Sign, const QByteArray &Weight7, char Status, char Mode,
                               bool TrailingCr)
{
    return (LeadingCr ? C(CR) : QByteArray()) + C(Sign) + Fit(Weight7, 7) + C(Status) + " kg " + C(Mode) + "  " +
           C(ETX) + (TrailingCr ? C(CR) : QByteArray());
}

QByteArray FrameDwt410(char Sign, const QByteArray &Digits7, const QByteArray &Status3)
{
    return C(Sign) + Digits7.left(7).rightJustified(7, '0') + "kg  " + Status3.left(3).rightJustified(3, '0') + "\r\n";
}

QByteArray FrameRadwag18(char Stability, char Sign, const QByteArray &Weight9)
{
    return C(Stability) + " " + C(Sign) + Fit(Weight9, 9) + " " + "kg " + "\r\n";
}

QByteArray FrameBilanciaiExt(const QByteArray &Weight10, char S2, char S3, char S4)
{
    return "$" + Fit(Weight10, 10) + " 00000000 kg " + C('0') + C(S2) + C(S3) + C(S4) + "\r\n";
}

QByteArray FrameYaohua0(char Sign, const QByteArray &Digits6, int Decimals)
{
    const QByteArray body = C(Sign) + Digits6.left(6).rightJustified(6, '0') + C(static_cast<char>('0' + Decimals));
    return C(STX) + body + XorHex(body) + C(ETX);
}

QByteArray FrameYaohuaA12(char Mode, const QByteArray &Weight7)
{
    const QByteArray body = "W" + C(Mode) + Weight7.left(7).leftJustified(7, ' ') + "kg";
    return body + XorHex(body) + "\r\n";
}

QByteArray FrameYaohuaA12Range(const QByteArray &Mark2)
{
    const QByteArray body = QByteArray(9, ' ') + Mark2.left(2);
    return body + XorHex(body) + "\r\n";
}

const std::vector<TMakerFrame> &MakerFrames()
{
    static const std::vector<TMakerFrame> all = Build();
    return all;
}

std::vector<TMakerFrame> MakerFrames(int Code)
{
    std::vector<TMakerFrame> r;
    for (const TMakerFrame &f : MakerFrames())
        if (f.Code == Code)
            r.push_back(f);
    return r;
}

std::vector<int> MakerFrameCodes()
{
    std::vector<int> codes;
    for (const TMakerFrame &f : MakerFrames())
        if (std::find(codes.begin(), codes.end(), f.Code) == codes.end())
            codes.push_back(f.Code);
    return codes;
}

} // namespace vyktest
