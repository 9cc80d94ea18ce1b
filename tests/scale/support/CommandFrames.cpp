/*
 * Builds answer records from the few fields a test varies and pairs them with the weight texts
 * expected for them. Fixed-width weights pass through left(n) and then rightJustified(n), since
 * justifying alone would let a longer value through and move later offsets. Builders that use
 * WithXorCheck or WithCrc call it last, because the check covers the whole body handed over.
 * CommandFamilySamples calls the builders for one code, and CommandFamilyPrelude gives the records
 * that come ahead of those samples. No state is kept between calls.
 */
#include "CommandFrames.h"

#include "scale/ScaleTrans.h"

namespace vyktest {

QByteArray FrameGb(const QByteArray &Weight8) { return Weight8.left(8).rightJustified(8, ' ') + "<GB>"; }

QByteArray FramePrecia(const QByteArray &Weight7) { return Weight7.left(7).rightJustified(7, ' ') + " kg "; }

// Stamp is cut by position, so it must have the full dd.mm.yyyy hh:nn:ss form. A shorter one moves
// the mass to the left while the closing padding still brings the record to 80.
QByteArray FrameScalexAlibi(int Number, const QByteArray &Mass8, const QByteArray &Stamp)
{
    // STX, 1, number(10), 1, dd,1,mm,1,yyyy,1,hh,1,nn,1,ss, 17, mass(8), tail
    QByteArray f("\x02" " ");
    f += QByteArray::number(Number).rightJustified(10, '0');
    f += ' ';
    f += Stamp.mid(0, 2) + '.' + Stamp.mid(3, 2) + '.' + Stamp.mid(6, 4) + ' ' + Stamp.mid(11, 2) + ':' +
         Stamp.mid(14, 2) + ':' + Stamp.mid(17, 2);
    f += QByteArray(17, ' ');
    f += Mass8.left(8).rightJustified(8, ' ');
    // With a full stamp 57 characters are written here (2 + 10 + 1 + 19 + 17 + 8), so 21 blanks
    // leave room for CR LF.
    f += QByteArray(80 - f.size() - 2, ' ');
    f += "\r\n";
    return f;
}

QByteArray FrameFlintec(const QByteArray &Status, const QByteArray &Platform, const QByteArray &Weight8)
{
    // Status and Platform are cut to two characters but not padded; a shorter value moves the
    // weight to the left.
    return Status.left(2) + ',' + Platform.left(2) + ',' + Weight8.left(8).rightJustified(8, ' ') + " kg\r\n";
}

QByteArray FrameFlintecPlatform(const QByteArray &Status, const QByteArray &Weight8)
{
    return Status.left(2) + ',' + Weight8.left(8).rightJustified(8, ' ') + ';';
}

QByteArray FrameSchenckF(const QByteArray &Stable, const QByteArray &Weight)
{
    // The literal is split because a hex escape takes every hex digit after it: written in one
    // piece, \x02 would swallow the "01". Stable and Weight go in at their given length, as fields
    // are found by ";".
    return QByteArray("\x02" "01;") + Stable + ";0;0;0;0;" + Weight + ";kg;0\x03\r\n";
}

// The check characters cover Body with its leading control byte; CR LF is added afterwards and
// stays outside the check.
QByteArray WithXorCheck(const QByteArray &Body) { return Body + TScaleTrans::XorCheckChars(Body) + "\r\n"; }

QByteArray FrameLd5218(quint8 S1, quint8 S2, quint8 S3, const QByteArray &Digits5, char Last)
{
    QByteArray b("\x01" "0W ");
    b += char(S1);
    b += char(S2);
    b += char(S3);
    b += char(0x30);
    b += "kg ";
    // The weight has six digits, five here and the sixth in Last: "01234" and '5' send 012345.
    b += Digits5.left(5).rightJustified(5, '0');
    b += Last;
    return WithXorCheck(b);
}

QByteArray FrameLd5218Alibi(const QByteArray &Number5) { return WithXorCheck(QByteArray("\x01" "0A ") + Number5); }

QByteArray WithCrc(const QByteArray &Body)
{
    // The low byte goes first, as Modbus RTU sends its CRC: 0x1234 is appended as 0x34, 0x12.
    const quint16 crc = TScaleTrans::Crc16Modbus(Body);
    return Body + char(crc & 0xFF) + char(crc >> 8);
}

namespace {
void Be32(QByteArray &b, qint32 v)
{
    // Unsigned, so that the shifts bring in zeros and negative values keep their two's complement
    // bytes: -500 becomes FF FF FE 0C.
    const quint32 u = static_cast<quint32>(v);
    b += char(u >> 24);
    b += char((u >> 16) & 0xFF);
    b += char((u >> 8) & 0xFF);
    b += char(u & 0xFF);
}
} // namespace

QByteArray FrameAnalogicWeight(qint32 Register, qint32 Second, qint32 Alibi, quint8 Status, quint8 Address)
{
    QByteArray b;
    b += char(Address);
    b += char(0x03);
    // Byte count of the data that follows: four 32-bit values (16), three zero bytes and the
    // status byte. Changing the fields below means changing this number.
    b += char(20);
    Be32(b, Register);
    Be32(b, Second);
    Be32(b, 0);
    Be32(b, Alibi);
    b += QByteArray(3, '\0');
    b += char(Status);
    return WithCrc(b);
}

QByteArray FrameAnalogicWriteEcho(quint8 Address)
{
    // The explicit length 5 is needed because the literal holds zero bytes; without it the array
    // would end after \x06.
    return WithCrc(QByteArray(1, char(Address)) + QByteArray("\x06\x00\x00\x00\x00", 5));
}

QByteArray FrameAnalogicOutputs(quint8 Mask, quint8 Address)
{
    QByteArray b(1, char(Address));
    // The count byte 4 covers the three zero bytes here and the mask appended next.
    b += QByteArray("\x03\x04\x00\x00\x00", 5);
    b += char(Mask);
    return WithCrc(b);
}

QByteArray FrameOstraDisplay(const QByteArray &A3, const QByteArray &B9)
{
    QByteArray f("D01:");
    f += A3.left(3).rightJustified(3, ' ');
    f += " kg / ";
    f += B9.left(9).rightJustified(9, ' ');
    // 22 characters are written so far, so 7 blanks put the line feed at index 29.
    f += QByteArray(29 - f.size(), ' ');
    f += '\n';
    return f;
}

QByteArray Frame920iLong(const QByteArray &Status, char Sign, const QByteArray &Weight9)
{
    QByteArray f = Status.left(2) + ",GS";
    f += Sign;
    f += Weight9.left(9).rightJustified(9, ' ');
    f += QByteArray(" LG", 3);
    // Fills up to 34 with CR LF included: 18 characters are written for a two-character status,
    // which leaves 14 blanks.
    f += QByteArray(34 - f.size() - 2, ' ');
    f += "\r\n";
    return f;
}

QByteArray Frame920iShort(const QByteArray &Status, const QByteArray &Mode, char Sign, const QByteArray &Weight7)
{
    // Nothing is padded at the end of this layout, so the length of 19 holds only if Status and
    // Mode have two characters each.
    QByteArray f = Status.left(2) + ',' + Mode.left(2) + ',';
    f += Sign;
    f += Weight7.left(7).rightJustified(7, ' ');
    f += "kg \r\n";
    return f;
}

QByteArray Frame920iAlibi(char Sign, const QByteArray &Mass9, const QByteArray &Number6)
{
    QByteArray f("PID 0001");
    f += Sign;
    f += Mass9.left(9).rightJustified(9, ' ');
    f += QByteArray(24, ' ');
    f += Number6.left(6).rightJustified(6, ' ');
    f += "  \r\n";
    return f;
}

QByteArray FrameMettler(char Motion, const QByteArray &Weight8, const QByteArray &Alibi4, const QByteArray &DateTime)
{
    QByteArray f("<00");
    f += Motion;
    f += ' ';
    // Cut but not padded: fewer than 13 characters would move the alibi number and the weight to
    // the left.
    f += DateTime.left(13);      // offsets 5-17: dd.mm.yyhh:nn
    f += Alibi4.left(4).rightJustified(4, ' ');
    f += ' ';
    f += Weight8.left(8).rightJustified(8, ' ');
    f += "\r\n";
    return f;
}

QByteArray FrameFlintecFast(int Address, const QByteArray &Weight, const QByteArray &Gross, const QByteArray &Mode,
                            const QByteArray &Stable, const QByteArray &Alibi, const QByteArray &Link,
                            const QByteArray &Overload)
{
    // The wire order differs from the parameter order: Link and Overload come before Mode and
    // Weight. All are byte arrays, so swapped arguments still compile.
    return "FF;" + QByteArray::number(Address) + ";" + Link + ";" + Overload + ";0;0;1;" + Mode + ";" + Weight +
           ";kg;" + Gross + ";" + Stable + ";" + Alibi + ";0;0;0\r\n";
}

QByteArray FrameOstraEpd2(quint8 Status, char Sign, const QByteArray &Weight6)
{
    // Starts from a QByteArray so that + appends; two plain chars would be added as integers. The
    // weight is filled with zeros, not blanks.
    return QByteArray(1, char(Status)) + Sign + Weight6.left(6).rightJustified(6, '0') + '\r';
}

QByteArray FrameRiceLake480(const QByteArray &Weight9, bool Xgp)
{
    const QByteArray w = Weight9.left(9).rightJustified(9, ' ');
    // The prefix moves the weight from offset 1 to offset 8.
    return Xgp ? QByteArray("XGP#1:  ") + w + " kg\r\n" : QByteArray(" ") + w + " kg\r\n";
}

QByteArray FrameDdp8785(char Stability, const QByteArray &Weight8)
{
    QByteArray f("\x06" "00");
    f += Stability;
    f += "BRUTTO ";
    f += Weight8.left(8).rightJustified(8, ' ');
    // No line end follows: the record closes with these two blanks at 23 characters.
    f += "kg  ";
    return f;
}

QByteArray FrameR320(char Sign, const QByteArray &Weight6, const QByteArray &Unit3, char Status)
{
    QByteArray f("81050026:");
    f += Sign;
    f += Weight6.left(6).rightJustified(6, ' ');
    // The unit is padded on the right, so "t" becomes "t" and two blanks and the status stays at
    // offset 20.
    f += Unit3.left(3).leftJustified(3, ' ');
    f += ' ';
    f += Status;
    f += "\r\n";
    return f;
}

QByteArray FrameR320Alibi(int Number, const QByteArray &Weight7)
{
    // Layout A: number 15-23, dd 25-26, mm 28-29, yy 31-32, blank 33, hh:nn:ss 34-41,
    // sign 59, weight 60-66, unit 67-68.
    QByteArray f("81120008:0000  ");
    f += QByteArray::number(Number).rightJustified(9, '0');
    f += " 05.03.24 14:07:09";
    f += QByteArray(59 - f.size(), ' ');
    f += ' ';
    f += Weight7.left(7).rightJustified(7, ' ');
    f += "kg";
    f += "\r\n";
    return f;
}

QByteArray FrameScMin(const QByteArray &Weight9, char Mode)
{
    return Weight9.left(9).rightJustified(9, ' ') + "kg  " + Mode + "\r\n";
}

QByteArray FrameSmartTg(const QByteArray &Weight7, quint8 StatusA, quint8 StatusB)
{
    QByteArray f("\x02" "01#TG#");
    f += Weight7.left(7).rightJustified(7, ' ');
    f += QByteArray(17, '0');
    f += char(StatusA);
    f += char(StatusB);
    f += "#\x03";
    quint8 x = 0;
    // Starts at 1 to leave STX out of the XOR; ETX is already appended and counts. The check byte
    // itself must come after the loop, as byte 36.
    for (int i = 1; i < f.size(); ++i)
        x ^= static_cast<quint8>(f.at(i));
    f += char(x);
    return f;
}

QByteArray FrameOstra82Weight(char Sign, const QByteArray &Weight6)
{
    return QByteArray("20050026:") + Sign + Weight6.left(6).rightJustified(6, ' ') + "kg    \r\n";
}

QByteArray FrameOstra82Status(char C15, char C16)
{
    // 15 characters, so C15 and C16 land at the offsets in their names.
    QByteArray f("20050021:000000");
    f += C15;
    f += C16;
    f += "     \r\n";
    return f;
}

QByteArray FramePreciaModbus(quint8 Status, quint32 Magnitude, quint8 Decimals, quint8 Unit, quint32 Tare)
{
    QByteArray f(55, '\0');
    // Length fields in the Modbus TCP manner: 49 bytes follow offset 5, and the 46 at offset 8
    // counts the bytes after it. Both depend on the total of 55.
    f[5] = 49;
    f[6] = 1;
    f[7] = 3;
    f[8] = 46;
    f[11] = char(Status);
    f[23] = char(Decimals);
    f[24] = char(Unit);
    for (int i = 0; i < 4; ++i) {
        // High byte first: a magnitude of 1500 ends up as 00 00 05 DC in bytes 51-54. The value is
        // unsigned, so a minus has to come from Status.
        f[47 + i] = char((Tare >> (24 - 8 * i)) & 0xFF);
        f[51 + i] = char((Magnitude >> (24 - 8 * i)) & 0xFF);
    }
    return f;
}

} // namespace vyktest

namespace vyktest {

std::vector<TSampleFrame> CommandFamilySamples(int Code)
{
    // Expected texts use the decimal comma and can differ from the field sent: code 7 rounds
    // 1234.6 to 1235, and code 21 turns 1.205 tonnes into 1205.
    switch (Code) {
    case 7:
    case 35:
        return {{FrameGb("  1234.6"), "1235"}, {FrameGb("   12000"), "12000"}, {FrameGb("    -500"), "-500"}};
    case 2:
        return {{FramePrecia("   1200"), "1200"}, {FramePrecia("  -40"), "-40"}};
    case 13:
        return {{FrameFlintec("ST", "00", "  1234.5"), "1234,5"}, {FrameFlintec("US", "05", "     800"), "800"}};
    case 72:
        return {{FrameSchenckF("1", "  1200.5"), "1200,5"}, {FrameSchenckF("0", "   -20"), "-20"}};
    case 4:
        return {{FrameLd5218(0x30, 0x32, 0x30, "01234", '5'), "12345"},
                {FrameLd5218(0x38, 0x32, 0x30, "00012", '0'), "-120"},
                {FrameLd5218(0x30, 0x32, 0x30, "00000", '0'), "0"}};
    case 88:
        // The register is the same kind of integer in both samples; status 0x0A goes with two
        // decimals, 0x08 with none.
        return {{FrameAnalogicWeight(123456, 0, 0, 0x0A), "1234,56"}, {FrameAnalogicWeight(-500, 0, 0, 0x08), "-500"}};
    case 34:
        return {{FrameOstraDisplay("012", "   123456"), QString()}};
    case 61:
        return {{Frame920iLong("ST", ' ', "   1200.5"), "1200,5"}, {Frame920iShort("US", "GS", '-', "   40"), "-40"}};
    case 24:
        return {{FrameMettler('0', "  1500.5"), "1500,5"}, {FrameMettler('1', "     -20"), "-20"}};
    case 70:
        return {{FrameOstraEpd2(0x12, '-', "001200"), "-1200"}, {FrameOstraEpd2(0x12, ' ', "012.50"), "12,5"}};
    case 62:
        return {{FrameRiceLake480("   1200.5", false), "1200,5"}, {FrameRiceLake480("      -40", true), "-40"}};
    case 19:
        return {{FrameDdp8785('1', "  1200.5"), "1200,5"}, {FrameDdp8785('0', "     800"), "800"}};
    case 86:
        // 123456 with one decimal is 12345.6, and with unit byte 4 a thousand times that is
        // expected. The second sample gets its minus from status 0x08.
        return {{FramePreciaModbus(0x40, 123456, 1, 4), "12345600"}, {FramePreciaModbus(0x08, 1500, 0, 0), "-1500"}};
    case 3:
        return {{FrameR320(' ', "1200.5", "kg", 'G'), "1200,5"}, {FrameR320('-', "1.5", "t", 'M'), "-1500"}};
    case 48:
        return {{FrameScMin("   1200.5", 'B'), "1200,5"}, {FrameScMin("      -40", 'N'), "-40"}};
    case 21:
        return {{FrameSmartTg("  1.205", 0x38, 0x30), "1205"}, {FrameSmartTg(" -0.040", 0x30, 0x30), "-40"}};
    case 5: // the weight answer alone publishes nothing: its status answer does
        return {{FrameOstra82Weight(' ', "1200.5"), QString()}};
    case 87:
        return {{FrameFlintecFast(0, "1500.5", "1500.5", "G", "1"), "1500,5"},
                {FrameFlintecFast(0, "-20", "-20", "N", "0"), "-20"}};
    default:
        return {};
    }
}

std::vector<QByteArray> CommandFamilyPrelude(int Code)
{
    if (Code == 2)
        return {QByteArray("<Fa>")};
    if (Code == 3) // the six answers to the clock registers
        return std::vector<QByteArray>(6, QByteArray("81120154:\r\n"));
    // An empty list means the samples can be fed at once.
    return {};
}

} // namespace vyktest
