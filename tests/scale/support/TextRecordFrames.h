#pragma once
// Sample records of the CR LF line, start/end character, LF-collected and
// status-byte record indicators (codes 22, 23, 25, 26, 28-32, 45, 51-54, 73,
// 76, 77, 79, 80, 82, 84, 89), with builders for the frame tables.

#include <QByteArray>

#include <vector>

#include "ProtocolFrames.h"

namespace vyktest {

std::vector<TSampleFrame> TextRecordSamples(int Code);

// Builders: fields are given as sent; lengths are padded or cut to the record's.
QByteArray FrameRadwag(char Stable, char Sign, const QByteArray &Weight9);
QByteArray FrameSartorius(char Status, char Sign, const QByteArray &Weight9);
QByteArray FrameLaumas(char Kind, char Gross, char Sign, const QByteArray &Weight6, const QByteArray &Range2);
QByteArray FrameCardinal(const QByteArray &St2, const QByteArray &Gs2, const QByteArray &Weight8, bool Kg);
QByteArray FrameStx13(char Stable, const QByteArray &Weight9);
QByteArray FrameCasDb(const QByteArray &Weight6);
QByteArray FrameSpider(const QByteArray &Weight6);
QByteArray FrameOhausCont(char Sign, const QByteArray &Weight6, char Status, char Gross);
QByteArray FrameOhausReq(char Sign, const QByteArray &Weight6, char Status, char Gross);
QByteArray FrameFbDemand(char Range, char Gross, char Stable, const QByteArray &Weight10);
QByteArray FrameOstraPrint9(char Sign, const QByteArray &Weight7);
QByteArray FrameOstraPrint13(char Sign, const QByteArray &Weight7);
QByteArray FrameMatrixAuto(const QByteArray &Weight10, char Stable, char Gross);
QByteArray FrameStxLf(char Sign, const QByteArray &Digits7, char Net, char Status);
QByteArray FrameDlz(const QByteArray &Status2, const QByteArray &Weight10);
QByteArray FrameS19(const QByteArray &Weight11);
QByteArray FrameStatusAB(quint8 A, quint8 B, const QByteArray &Weight6);
QByteArray FrameFbCont(quint8 Status, const QByteArray &Weight6);
QByteArray FramePreciaAuto(quint8 Status1, const QByteArray &Digits);

} // namespace vyktest
