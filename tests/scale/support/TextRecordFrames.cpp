#include "TextRecordFrames.h"

namespace vyktest {

namespace {
QByteArray CrLf() { return QByteArray("\r\n", 2); }
constexpr char STX = 0x02, ETX = 0x03, SOH = 0x01, CR = 0x0D, LF = 0x0A;

QByteArray Fit(const QByteArray &b, int n)
{
    QByteArray r = b.left(n);
    while (r.size() < n)
        r.prepend(' ');
    return r;
}
QByteArray C(char c) { return QByteArray(1, c); }
} // namespace

QByteArray FrameRadwag(char Stable, char Sign, const QByteArray &Weight9)
{
    return "  " + C(Stable) + C(Sign) + Fit(Weight9, 9) + "kg  " + CrLf();
}
QByteArray FrameSartorius(char Status, char Sign, const QByteArray &Weight9)
{
    return C(Status) + "    " + C(Sign) + Fit(Weight9, 9) + "kg    " + CrLf();
}
QByteArray FrameLaumas(char Kind, char Gross, char Sign, const QByteArray &Weight6, const QByteArray &Range2)
{
    return C(Kind) + C(Gross) + C(Sign) + Fit(Weight6, 6) + Fit(Range2, 2) + "kg" + CrLf();
}
QByteArray FrameCardinal(const QByteArray &St2, const QByteArray &Gs2, const QByteArray &Weight8, bool Kg)
{
    return Fit(St2, 2) + "," + Fit(Gs2, 2) + "," + Fit(Weight8, 8) + (Kg ? QByteArray(",kg") : QByteArray("kg")) + CrLf();
}
QByteArray FrameStx13(char Stable, const QByteArray &Weight9) { return C(STX) + C(Stable) + Fit(Weight9, 9) + CrLf(); }
QByteArray FrameCasDb(const QByteArray &Weight6) { return Fit(Weight6, 6) + CrLf(); }
QByteArray FrameSpider(const QByteArray &Weight6) { return "&a" + Fit(Weight6, 6) + "kg         "; }
QByteArray FrameOhausCont(char Sign, const QByteArray &Weight6, char Status, char Gross)
{
    return C(CR) + C(Sign) + Fit(Weight6, 6) + " " + C(Status) + " kg " + C(Gross) + "  " + C(ETX);
}
QByteArray FrameOhausReq(char Sign, const QByteArray &Weight6, char Status, char Gross)
{
    return C(Sign) + Fit(Weight6, 6) + " " + C(Status) + " kg " + C(Gross) + "  " + C(ETX) + C(CR);
}
QByteArray FrameFbDemand(char Range, char Gross, char Stable, const QByteArray &Weight10)
{
    return C(LF) + C(Range) + " " + C(Gross) + C(Stable) + " " + Fit(Weight10, 10) + "kg " + C(CR);
}
QByteArray FrameOstraPrint9(char Sign, const QByteArray &Weight7) { return C(Sign) + Fit(Weight7, 7) + C(CR); }
QByteArray FrameOstraPrint13(char Sign, const QByteArray &Weight7) { return "0001" + C(Sign) + Fit(Weight7, 7) + C(CR); }
QByteArray FrameMatrixAuto(const QByteArray &Weight10, char Stable, char Gross)
{
    return CrLf() + " " + Fit(Weight10, 10) + "  " + C(Stable) + C(Gross) + "t" + CrLf();
}
QByteArray FrameStxLf(char Sign, const QByteArray &Digits7, char Net, char Status)
{
    return C(STX) + C(Sign) + Fit(Digits7, 7) + " " + C(Net) + C(Status) + C(CR) + C(LF);
}
QByteArray FrameDlz(const QByteArray &Status2, const QByteArray &Weight10)
{
    QByteArray st = Status2.left(2);
    while (st.size() < 2)
        st.append(' ');
    return st + Fit(Weight10, 10) + "kg  " + C(LF);
}
QByteArray FrameS19(const QByteArray &Weight11) { return "ST," + Fit(Weight11, 11) + "kg  " + C(LF); }
QByteArray FrameStatusAB(quint8 A, quint8 B, const QByteArray &Weight6)
{
    return C(STX) + C(char(A)) + C(char(B)) + "0" + Fit(Weight6, 6) + "000000" + C(CR);
}
QByteArray FrameFbCont(quint8 Status, const QByteArray &Weight6)
{
    return C(STX) + " " + C(char(Status)) + " " + Fit(Weight6, 6) + "  kg G" + C(CR);
}
QByteArray FramePreciaAuto(quint8 Status1, const QByteArray &Digits)
{
    return C(SOH) + C(char(Status1)) + "0" + Digits + C(ETX);
}

std::vector<TSampleFrame> TextRecordSamples(int Code)
{
    switch (Code) {
    case 82:
        return {{FrameRadwag('S', '+', "1234.5"), "1234,5"}, {FrameRadwag(' ', '-', "20"), "-20"}};
    case 84:
        return {{FrameSartorius(' ', '+', "1500.0"), "1500"}, {FrameSartorius('Z', ' ', "0.0"), "0"}};
    case 77:
        return {{FrameLaumas('W', 'G', '+', "001500", "  "), "1500"}, {FrameLaumas('W', 'N', '-', "000020", "  "), "-20"}};
    case 45:
        return {{FrameCardinal("ST", "GS", "1500", false), "1500"}, {FrameCardinal("MO", "NT", "12.5", false), "12,5"}};
    case 89:
        return {{FrameStx13('S', "1234.5"), "1234,5"}};
    case 79:
        return {{FrameCasDb("1500"), "1500"}, {FrameCasDb("-2.5"), "-2,5"}};
    case 80:
        return {{FrameSpider("1500"), "1500"}};
    case 53:
        return {{FrameOhausCont('+', "1500", ' ', 'g'), "1500"}, {FrameOhausCont('-', "12.5", 'M', 'n'), "-12,5"}};
    case 54:
        return {{FrameOhausReq('+', "1500", ' ', 'g'), "1500"}};
    case 51:
        return {{FrameFbDemand(' ', 'G', ' ', "1500"), "1500"}, {FrameFbDemand(' ', 'N', 'M', "-3.25"), "-3,25"}};
    case 76:
        return {{FrameOstraPrint9('+', "0001234"), "1234"}, {FrameOstraPrint13('-', "0000500"), "-500"}};
    case 28:
        return {{FrameMatrixAuto("12.345", ':', '0'), "12345"}};
    case 29:
    case 22:
    case 23:
        return {{FrameStxLf(' ', "0001500", ' ', ' '), "1500"}, {FrameStxLf('-', "0000020", ' ', ' '), "-20"}};
    case 30:
        return {{FrameStxLf(' ', "0012.34", ' ', ' '), "12,34"}};
    case 25:
        return {{FrameDlz("S", "1500.0"), "1500"}};
    case 73:
        return {{FrameS19("1234.5"), "1234,5"}};
    case 32:
        return {{FrameStatusAB(0x31, 0x30, "001234"), "1234"}, {FrameStatusAB(0x34, 0x30, "001234"), "12,34"}};
    case 26:
        return {{FrameStatusAB(0x30, 0x30, "  1500"), "1500"}, {FrameStatusAB(0x30, 0x32, "  12.5"), "-12,5"}};
    case 52:
        return {{FrameFbCont(0x30, "  1500"), "1500"}};
    case 31:
        return {{FramePreciaAuto(0x31, "001500"), "1500"}, {FramePreciaAuto(0x39, "001500"), "-1500"}};
    default:
        return {};
    }
}

} // namespace vyktest
