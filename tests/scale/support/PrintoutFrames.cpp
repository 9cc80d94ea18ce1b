#include "PrintoutFrames.h"

#include <QtEndian>

#include <cstring>

#include "scale/SchenckHelper.h"

namespace vyktest {

QByteArray FrameTrain(const char *XY, char Result, const QByteArray &Data, int MinLength)
{
    QByteArray text = QByteArray("00#") + XY + "#" + Result + Data;
    // STX + text + ETX + check byte.
    if (text.size() + 3 < MinLength)
        text += QByteArray(MinLength - 3 - text.size(), ' ');
    return TSchenckHelper::BuildFrame(text);
}

QByteArray FrameTrainWeight(char Result, const QByteArray &Weight7, char Bridges)
{
    // Offsets: 8 "#", 9 bridges, 10 "#", 11-17 weight.
    return FrameTrain("XS", Result, QByteArray("#") + Bridges + "#" + Weight7.left(7).rightJustified(7, ' ') + "#t#",
                      40);
}

QByteArray FrameSchenckDyn(const QByteArray &Weight9)
{
    return Weight9.left(9).rightJustified(9, ' ') + " kg G " + "\n";
}

QByteArray FrameGiropes(const QByteArray &Weight7, quint8 Status1, quint8 Status2)
{
    QByteArray b = "01#TG#" + Weight7.left(7).rightJustified(7, ' ') + QByteArray(17, 'x');
    b += char(Status1);
    b += char(Status2);
    b += QByteArray("\x10\x03", 2);
    b += "AB";
    return b;
}

namespace {
QByteArray Mbap(const QByteArray &Pdu)
{
    QByteArray f(7, 0);
    f[4] = char((Pdu.size() + 1) >> 8);
    f[5] = char((Pdu.size() + 1) & 0xFF);
    f[6] = 1;
    return f + Pdu;
}
} // namespace

QByteArray FrameSmaWeight(float Value)
{
    quint32 raw = 0;
    std::memcpy(&raw, &Value, sizeof raw);
    QByteArray pdu(6, 0);
    pdu[0] = 3;
    pdu[1] = 4;
    qToBigEndian<quint32>(raw, pdu.data() + 2);
    return Mbap(pdu);
}

QByteArray FrameSmaStatus(quint8 Low)
{
    QByteArray pdu(4, 0);
    pdu[0] = 3;
    pdu[1] = 2;
    pdu[3] = char(Low);
    return Mbap(pdu);
}

QByteArray FrameSmaEcho(quint16 Value)
{
    QByteArray pdu(5, 0);
    pdu[0] = 6;
    pdu[2] = 16;
    pdu[3] = char(Value >> 8);
    pdu[4] = char(Value & 0xFF);
    return Mbap(pdu);
}

QByteArray FrameServerRecord(quint8 A, quint8 B, const QByteArray &Weight6)
{
    return QByteArray("\x02") + char(A) + char(B) + ' ' + Weight6.left(6).rightJustified(6, ' ') + "kg    \r";
}

QByteArray FrameServerPacket(quint8 A, quint8 B, const QByteArray &Weight6)
{
    return QByteArray("#0001 1: ") + FrameServerRecord(A, B, Weight6);
}

QByteArray FrameSda(char Divisor, const QByteArray &SignDigits6, char Kind, char Printed, char Range,
                    const QByteArray &Tare5)
{
    QByteArray b = QByteArray("S") + Divisor + SignDigits6.left(6).rightJustified(6, ' ') + Kind + "xx" + Printed +
                   "xxxx" + Range + "xxxxx" + Tare5.left(5).rightJustified(5, '0');
    b += char(0x03);
    return b;
}

QByteArray FrameCommaLine(const char *St, const char *Gs, const QByteArray &Weight8)
{
    return QByteArray(St) + "," + Gs + "," + Weight8.left(8).rightJustified(8, ' ') + " kg\r\n";
}

QByteArray TicketLaumas(const QByteArray &Number, const QByteArray &Date, const QByteArray &Time,
                        const QByteArray &Gross, bool WithNr)
{
    QByteArray t = "LAUMAS W100\r\n";
    if (WithNr)
        t += "nr." + Number.rightJustified(11, ' ') + "  " + Date + " " + Time + "\r\n";
    t += "Brutto      " + Gross + " kg\r\n";
    t += QByteArray(32, '-') + "\r\n";
    return t;
}

QByteArray TicketDini(const QByteArray &Date, const QByteArray &Time, const QByteArray &Gross)
{
    return "\r\n" + Date + " " + Time + "\r\nID 0001\r\nG : " + Gross.rightJustified(8, ' ') + " kg\r\n";
}

QByteArray TicketInd425(const QByteArray &Gross, const QByteArray &Date, const QByteArray &Time)
{
    return "IND425 TICKET\r\nGROSS   " + Gross + " kg\r\nTARE        0 kg\r\n" + Date + "  " + Time +
           "\r\nTHANK YOU\r\n";
}

QByteArray RecordRiceAxle(const QByteArray &Mass6)
{
    // Mass at offsets 17-22.
    return QByteArray("\x02") + "Axle 1          " + Mass6.left(6).rightJustified(6, ' ') + " kg  \r";
}

QByteArray RecordRiceTotal(const QByteArray &Total7)
{
    return QByteArray("\x02") + "Total Weight:" + Total7.left(7).rightJustified(7, ' ') + " kg   \r";
}

QByteArray PrintoutYaohua(const QList<QByteArray> &Axles, const QByteArray &Total, const QByteArray &Speed, bool Error)
{
    QByteArray p = "XK3190\r\nID : 42\r\n";
    int i = 1;
    for (const QByteArray &a : Axles)
        p += "OS " + QByteArray::number(i++) + " " + a + " kg\r\n";
    if (Error)
        p += "BLAD\r\n";
    p += "SUMA " + Total + " kg\r\n";
    p += "PREDKOSC " + Speed + " km/h\r\n";
    return p;
}

std::vector<TSampleFrame> PrintoutSampleFrames(int Code)
{
    switch (Code) {
    case 40:
        return {{FrameSchenckDyn("    12340"), QStringLiteral("12340")}, {FrameSchenckDyn("      500"), QStringLiteral("500")}};
    case 42:
        return {{FrameTrainWeight('0', " 12.345"), QStringLiteral("12345")},
                {FrameTrainWeight('0', " 0,0005"), QStringLiteral("0")}};
    case 44:
    case 71:
        return {{FrameCommaLine("ST", "GS", "  1234.5"), QStringLiteral("1234,5")},
                {FrameCommaLine("US", "NT", "     800"), QStringLiteral("800")}};
    case 49:
        return {{FrameSmaWeight(1234.9f) + FrameSmaStatus(0x80), QStringLiteral("1240")}};
    case 59:
        return {{TicketDini("17/12/26", "10:15:30", "1500"), QStringLiteral("1500")}};
    case 60:
        // Without an axle window and manual taring the records publish nothing.
        return {{RecordRiceAxle("  1230"), QString()}, {RecordRiceTotal("  12340"), QString()}};
    case 74:
        return {{FrameGiropes("012.345", 0x08, 0x00), QStringLiteral("12345")}};
    case 75:
        return {{PrintoutYaohua({"1200", "1300", "1100"}, "3600", "12"), QStringLiteral("3600")}};
    case 78:
        return {{TicketLaumas("12345", "17.12.2026", "10:15", "1234"), QStringLiteral("1234")}};
    case 83:
        return {{FrameSda('2', "+01234", 'B', '0', 'N', "00500"), QStringLiteral("12,34")}};
    case 85:
        return {{FrameServerPacket(0x30, 0x30, " 12340"), QStringLiteral("12340")}};
    default:
        return {};
    }
}

} // namespace vyktest
