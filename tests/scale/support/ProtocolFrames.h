#pragma once
// Sample records of every protocol that has a parser, for the end-to-end tests,
// the frame tables and the robustness harness. A protocol family adds its
// codes to the registry in ProtocolFrames.cpp: the harness fails for a code
// with a parser and no sample.

#include <QByteArray>
#include <QString>

#include <vector>

namespace vyktest {

struct TSampleFrame
{
    QByteArray Frame;
    QString Expected; // the weight text the station publishes (Polish separator)
};

// Valid records of a code (empty when none is registered).
std::vector<TSampleFrame> SampleFrames(int Code);

// Builders of the status-byte records.
QByteArray FrameVishay(const QByteArray &Weight5);
QByteArray FrameDiniPrint(quint8 StatusB, const QByteArray &Weight6);
QByteArray FrameRinstrumAuto(quint8 Status, const QByteArray &Weight6);
QByteArray FrameRiceLakeWeightronix(quint8 StatusB, const QByteArray &Weight6);
QByteArray FrameHbm(quint8 Status, char Sign, const QByteArray &Digits6);
QByteArray FrameCas(quint8 Status, const QByteArray &Weight5);
QByteArray FrameBilanciai(const QByteArray &Weight10, quint8 Status);
QByteArray FramePfister(char Sign, const QByteArray &Digits7, quint8 Status);
QByteArray FrameOstraEpd1(quint8 S8, quint8 S9, const QByteArray &Digits5, char Last, int Length = 60);

} // namespace vyktest
