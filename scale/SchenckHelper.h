#pragma once
// Command frames of the "#"-separated train-weighing indicator protocol: each
// command is a short text between STX and ETX followed by a check byte, the
// exclusive OR of the text and the ETX (the STX is left out, as the indicator
// expects). The axle field decoder serves the axle weighing windows.

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>

class TSchenckHelper
{
public:
    TSchenckHelper() = delete;

    // Exclusive OR of Bytes[0..HighIndex]; indexes past the end are not read,
    // a negative HighIndex gives 0.
    static quint8 XorCheck(const QByteArray &Bytes, int HighIndex);
    // Frame := STX + Text + ETX + check byte.
    static void BuildFrame(const QByteArray &Text, QByteArray &Frame);
    static QByteArray BuildFrame(const QByteArray &Text);

    static QByteArray FrameQU();
    static QByteArray FrameXW(quint8 N);
    static QByteArray FrameXS();
    // The four switches give the bits 0..3 of the bridge selection (0..15).
    static QByteArray FrameXB(bool Switch1, bool Switch2, bool Switch3, bool Switch4);
    static QByteArray FrameXL(quint8 A, quint8 C);
    static QByteArray FrameAZ();
    // Sets the indicator's clock: date "dd.mm.yy", time "hh:nn".
    static QByteArray FrameXV();
    static QByteArray FrameXV(const QDate &Date, const QTime &Time);
    static QByteArray FrameXX();

    // The axle field, the tenth character of a record: "1", "2", "1 + 2" or ''.
    static QString DecodeAxleField(const QByteArray &Record);
    static QString DecodeAxleField(const QString &Record);
};
