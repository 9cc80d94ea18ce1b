/*
 * Ends a confirmed weighing, or holds it open until its alibi number is there, and formats bytes
 * for Modbus RTU and the raw log.
 */
#include "scale/SequenceTools.h"

#include <QColor>

#include "scale/ScaleTexts.h"

namespace seqtools {

bool TailNeedsAlibi(TScaleTrans &t, const TScaleTrans::TTailArgs &Args, bool NeedAlibi)
{
    if (!t.WaitingForConfirmed || !NeedAlibi) {
        t.ConfirmTail(Args);
        return false;
    }
    // The same checks as the ordinary tail, in its order, with its messages.
    if (!Args.IsGross || (t.StableRequired && !Args.Stable) || Args.Value < t.MinConfirmWeight) {
        t.ConfirmTail(Args);
        return false;
    }
    // ConfirmTail is not called on this path, so the zero stamp and the weight are set here.
    if (Args.StampZeroAuto)
        t.ZeroAutoSince = t.ElapsedMs();
    t.ConfirmedWeight = Args.Value;
    return true;
}

QByteArray ModbusRtuFrame(quint8 Address, const QByteArray &Pdu)
{
    QByteArray f;
    f.append(static_cast<char>(Address));
    f.append(Pdu);
    // The CRC covers address and Pdu, so it is taken before its own bytes are appended; 0x1234
    // goes out as 34 12.
    const quint16 crc = TScaleTrans::Crc16Modbus(f);
    f.append(static_cast<char>(crc & 0xFF));
    f.append(static_cast<char>(crc >> 8));
    return f;
}

QByteArray SpacedChars(const QByteArray &Bytes)
{
    QByteArray s;
    for (int i = 0; i < Bytes.size(); ++i) {
        if (i)
            s.append(' ');
        s.append(Bytes.at(i));
    }
    return s;
}

} // namespace seqtools
