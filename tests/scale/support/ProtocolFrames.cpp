#include "ProtocolFrames.h"

#include "CommandFrames.h"
#include "LineFrames.h"
#include "PrintoutFrames.h"
#include "TextRecordFrames.h"

namespace vyktest {

namespace {
QByteArray Fill(int n) { return QByteArray(n, '0'); }
} // namespace

QByteArray FrameVishay(const QByteArray &Weight5)
{
    return QByteArray("\x02") + "ABCD" + Weight5.left(5).leftJustified(5, ' ') + "UVWXYZ" + "\r" + "E";
}

QByteArray FrameDiniPrint(quint8 StatusB, const QByteArray &Weight6)
{
    return QByteArray("\x02") + 'A' + char(StatusB) + 'x' + Weight6.left(6).rightJustified(6, ' ') + "UVWXYZ" +
           "\r" + "E";
}

QByteArray FrameRinstrumAuto(quint8 Status, const QByteArray &Weight6)
{
    return QByteArray("\x02") + 'x' + char(Status) + 'x' + Weight6.left(6).rightJustified(6, ' ') + "UVWXYZ" + "\r";
}

QByteArray FrameRiceLakeWeightronix(quint8 StatusB, const QByteArray &Weight6)
{
    return QByteArray("\x02") + 'A' + char(StatusB) + 'x' + Weight6.left(6).rightJustified(6, ' ') + "UVWXYZ" +
           "\r";
}

QByteArray FrameHbm(quint8 Status, char Sign, const QByteArray &Digits6)
{
    return QByteArray(1, char(Status)) + Sign + Digits6.left(6).rightJustified(6, '0') + "\r";
}

QByteArray FrameCas(quint8 Status, const QByteArray &Weight5)
{
    return QByteArray("$") + char(Status) + Weight5.left(5).rightJustified(5, ' ') + "\r";
}

QByteArray FrameBilanciai(const QByteArray &Weight10, quint8 Status)
{
    return QByteArray("$") + Weight10.left(10).rightJustified(10, ' ') + Fill(14) + char(Status) + "000" + "\n";
}

QByteArray FramePfister(char Sign, const QByteArray &Digits7, quint8 Status)
{
    return QByteArray(1, Sign) + Digits7.left(7).rightJustified(7, '0') + "kg    " + char(Status) + "\r\n";
}

QByteArray FrameOstraEpd1(quint8 S8, quint8 S9, const QByteArray &Digits5, char Last, int Length)
{
    QByteArray f = QByteArray("\x01") + Fill(6) + char(0x30) + char(S8) + char(S9) + Fill(4) +
                   Digits5.left(5).rightJustified(5, '0') + Last;
    f += QByteArray(Length - f.size() - 1, '0');
    f += '\n';
    return f;
}

std::vector<TSampleFrame> SampleFrames(int Code)
{
    switch (Code) {
    case 68:
        return {{FrameVishay("01200"), "1200"}, {FrameVishay("01.50"), "1,5"}, {FrameVishay("00000"), "0"}};
    case 69:
        return {{FrameDiniPrint(0x30, "001200"), "1200"}, {FrameDiniPrint(0x32, "001200"), "-1200"}};
    case 15:
        return {{FrameRinstrumAuto(0x30, "  2500"), "2500"}, {FrameRinstrumAuto(0x32, "  2500"), "-2500"}};
    case 65:
        return {{FrameRiceLakeWeightronix(0x30, " 12.50"), "12,5"}, {FrameRiceLakeWeightronix(0x32, "   800"), "-800"}};
    case 6:
        return {{FrameHbm(0x30, ' ', "001500"), "1500"}, {FrameHbm(0x30, '-', "001500"), "-1500"},
                {FrameHbm(0x30, ' ', "000000"), "0"}};
    case 41:
        return {{FrameCas(0x30, "12340"), "12340"}, {FrameCas(0x32, "  500"), "-500"}};
    case 39:
        return {{FrameBilanciai("    1200.0", 0x32), "1200,0"}, {FrameBilanciai("        40", 0x30), "40"}};
    case 37:
        return {{FramePfister('+', "0012000", 0x30), "12000"}, {FramePfister('-', "0000400", 0x30), "-400"},
                {FramePfister(' ', "0000000", 0x30), "0"}};
    case 33:
        return {{FrameOstraEpd1(0x32, 0x30, "00120", '5'), "1205"},
                {FrameOstraEpd1(0x32, 0x34, "00120", '5', 62), "-1205"},
                {FrameOstraEpd1(0x30, 0x30, "00000", '0'), "0"}};
    case 8: case 9: case 38: case 66: case 67: case 64: case 14: case 55: case 56: case 18: case 10: case 36:
    case 63: case 90: case 57: case 58: case 81: case 46: case 47: case 20: case 17: case 16: case 50: case 12:
    case 43: case 11: case 27:
        return LineFamilySamples(Code);
    case 82: case 84: case 77: case 45: case 89: case 79: case 80: case 53: case 54: case 51: case 76:
    case 28: case 29: case 22: case 23: case 30: case 25: case 73: case 32: case 26: case 52: case 31:
        return TextRecordSamples(Code);
    case 2: case 4: case 7: case 13: case 34: case 35: case 61: case 72: case 88: case 24: case 87:
    case 70: case 62: case 19: case 86: case 3: case 48: case 21: case 5:
        return CommandFamilySamples(Code);
    case 40: case 42: case 44: case 49: case 59: case 60: case 71: case 74: case 75: case 78: case 83: case 85:
        return PrintoutSampleFrames(Code);
    default:
        return {};
    }
}

} // namespace vyktest
