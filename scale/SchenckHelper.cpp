/*
 * Builds the byte frames sent to a weighing indicator and reads one field of its records. The
 * FrameXX-style methods put together a command text, and BuildFrame wraps it and adds the check
 * byte from XorCheck. There is no shared state, so the calls need no order.
 */
#include "scale/SchenckHelper.h"

namespace {
constexpr char STX = 0x02;
constexpr char ETX = 0x03;
}

quint8 TSchenckHelper::XorCheck(const QByteArray &Bytes, int HighIndex)
{
    quint8 x = 0;
    // An empty array makes last -1, so the loop does not run and the result is 0.
    const int last = qMin(HighIndex, int(Bytes.size()) - 1);
    for (int i = 0; i <= last; ++i)
        x ^= quint8(Bytes[i]);
    return x;
}

void TSchenckHelper::BuildFrame(const QByteArray &Text, QByteArray &Frame)
{
    // Text and Frame must be different objects, because Frame is emptied before Text is read.
    Frame.clear();
    Frame.reserve(Text.size() + 3);
    Frame.append(STX);
    Frame.append(Text);
    Frame.append(ETX);
    // Check over text and ETX: the bytes from index 1 to the ETX.
    QByteArray body = Text;
    body.append(ETX);
    // For "00#QU#" the equal pairs cancel, leaving 0x51 ^ 0x55 = 0x04, and with the ETX 0x07.
    Frame.append(char(XorCheck(body, int(body.size()) - 1)));
}

QByteArray TSchenckHelper::BuildFrame(const QByteArray &Text)
{
    QByteArray frame;
    BuildFrame(Text, frame);
    return frame;
}

QByteArray TSchenckHelper::FrameQU() { return BuildFrame("00#QU#"); }

QByteArray TSchenckHelper::FrameXW(quint8 N)
{
    return BuildFrame("00#XW#" + QByteArray::number(N) + "#");
}

QByteArray TSchenckHelper::FrameXS() { return BuildFrame("00#XS#"); }

QByteArray TSchenckHelper::FrameXB(bool Switch1, bool Switch2, bool Switch3, bool Switch4)
{
    // Switch1 and Switch3 on give 1 + 4 = 5, so the text is "00#XB#0#5#".
    const int b = int(Switch1) + 2 * int(Switch2) + 4 * int(Switch3) + 8 * int(Switch4);
    return BuildFrame("00#XB#0#" + QByteArray::number(b) + "#");
}

QByteArray TSchenckHelper::FrameXL(quint8 A, quint8 C)
{
    return BuildFrame("00#XL#" + QByteArray::number(A) + "#" + QByteArray::number(C) + "#");
}

QByteArray TSchenckHelper::FrameAZ() { return BuildFrame("01#AZ#"); }

QByteArray TSchenckHelper::FrameXV()
{
    // Date first, then the time, each read from the clock on its own.
    const QDate d = QDate::currentDate();
    const QTime t = QTime::currentTime();
    return FrameXV(d, t);
}

QByteArray TSchenckHelper::FrameXV(const QDate &Date, const QTime &Time)
{
    const QByteArray date = Date.toString(QStringLiteral("dd.MM.yy")).toLatin1();
    const QByteArray time = Time.toString(QStringLiteral("HH:mm")).toLatin1();
    return BuildFrame("00#XV#" + date + "#" + time + "#Beizeichen##");
}

QByteArray TSchenckHelper::FrameXX() { return BuildFrame("00#XX#"); }

QString TSchenckHelper::DecodeAxleField(const QByteArray &Record)
{
    // Index 9 is read below, so a shorter record gives an empty text.
    if (Record.size() < 10)
        return QString();
    switch (Record[9]) {
    case '1': return QStringLiteral("1");
    case '2': return QStringLiteral("2");
    case '3': return QStringLiteral("1 + 2");
    default: return QString();
    }
}

QString TSchenckHelper::DecodeAxleField(const QString &Record)
{
    return DecodeAxleField(Record.toLatin1());
}
