#pragma once
// Sample records of the dynamic-weighing, link-layer, printed-ticket and axle
// printout protocols (codes 40, 42, 44, 49, 59, 60, 71, 74, 75, 78, 83, 85).

#include <QByteArray>
#include <QString>

#include <vector>

#include "ProtocolFrames.h"

namespace vyktest {

std::vector<TSampleFrame> PrintoutSampleFrames(int Code);

// 42: an answer of the terminal: STX "00#" + XY + "#" + result + Data, ETX, check
// byte, padded with blanks before the ETX to at least MinLength bytes.
QByteArray FrameTrain(const char *XY, char Result, const QByteArray &Data, int MinLength = 0);
// 42: the weight answer with the bridges and seven weight characters in tonnes.
QByteArray FrameTrainWeight(char Result, const QByteArray &Weight7, char Bridges = '1');
// 40: a 16-byte weight record (nine weight characters).
QByteArray FrameSchenckDyn(const QByteArray &Weight9);
// 74: a 36-character block.
QByteArray FrameGiropes(const QByteArray &Weight7, quint8 Status1, quint8 Status2);
// 49: Modbus TCP answers.
QByteArray FrameSmaWeight(float Value);
QByteArray FrameSmaStatus(quint8 Low);
QByteArray FrameSmaEcho(quint16 Value);
// 85: a 17-byte record (STX, status A, status B, blank, six weight characters,
// seven more), with Prefix in front (26 characters in all for a packet).
QByteArray FrameServerRecord(quint8 A, quint8 B, const QByteArray &Weight6);
QByteArray FrameServerPacket(quint8 A, quint8 B, const QByteArray &Weight6);
// 83: a 28-character record.
QByteArray FrameSda(char Divisor, const QByteArray &SignDigits6, char Kind, char Printed, char Range,
                    const QByteArray &Tare5);
// 44, 71: a 19-character comma-field line.
QByteArray FrameCommaLine(const char *St, const char *Gs, const QByteArray &Weight8);
// 78, 59, 71: printed tickets.
QByteArray TicketLaumas(const QByteArray &Number, const QByteArray &Date, const QByteArray &Time,
                        const QByteArray &Gross, bool WithNr = true);
QByteArray TicketDini(const QByteArray &Date, const QByteArray &Time, const QByteArray &Gross);
QByteArray TicketInd425(const QByteArray &Gross, const QByteArray &Date, const QByteArray &Time);
// 60: axle and total records.
QByteArray RecordRiceAxle(const QByteArray &Mass6);
QByteArray RecordRiceTotal(const QByteArray &Total7);
// 75: an axle printout.
QByteArray PrintoutYaohua(const QList<QByteArray> &Axles, const QByteArray &Total, const QByteArray &Speed,
                          bool Error = false);

} // namespace vyktest
