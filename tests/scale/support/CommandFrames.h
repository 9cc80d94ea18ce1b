#pragma once
// Answers of the command-and-answer indicators (HBM and Precia command sets,
// FLINTEC, SCHENCK F, LD 5218, AN3060, Ostra display, Rice Lake 920i), built
// the way the indicators send them, check characters and CRC included.

#include <QByteArray>

namespace vyktest {

// "<GB>" weight answer of 12 characters (8 weight characters, right-aligned).
QByteArray FrameGb(const QByteArray &Weight8);
// 11-character weight answer of the Precia I200 (weight in characters 0-6).
QByteArray FramePrecia(const QByteArray &Weight7);
// The ScalexCC alibi record (80 characters from STX).
QByteArray FrameScalexAlibi(int Number, const QByteArray &Mass8, const QByteArray &Stamp /*dd.mm.yyyy hh:nn:ss*/);
// FLINTEC "READ" answer: status, platform code, 8 weight characters.
QByteArray FrameFlintec(const QByteArray &Status, const QByteArray &Platform, const QByteArray &Weight8);
// One FLINTEC "REXT" platform record of 12 characters.
QByteArray FrameFlintecPlatform(const QByteArray &Status, const QByteArray &Weight8);
// SCHENCK F record: STX, nine ";" fields, ETX CR LF.
QByteArray FrameSchenckF(const QByteArray &Stable, const QByteArray &Weight);
// LD 5218 answers, closed by their check characters and CR LF.
QByteArray FrameLd5218(quint8 S1, quint8 S2, quint8 S3, const QByteArray &Digits5, char Last);
QByteArray FrameLd5218Alibi(const QByteArray &Number5);
QByteArray WithXorCheck(const QByteArray &Body); // Body + check characters + CR LF
// AN3060 answers with their CRC-16.
QByteArray FrameAnalogicWeight(qint32 Register, qint32 Second, qint32 Alibi, quint8 Status, quint8 Address = 1);
QByteArray FrameAnalogicWriteEcho(quint8 Address = 1);
QByteArray FrameAnalogicOutputs(quint8 Mask, quint8 Address = 1);
QByteArray WithCrc(const QByteArray &Body);
// Ostra display record: the two numbers at offsets 4 and 13, LF at index 29.
QByteArray FrameOstraDisplay(const QByteArray &A3, const QByteArray &B9);
// Rice Lake 920i weight lines: long (34) and short (19) layouts.
QByteArray Frame920iLong(const QByteArray &Status, char Sign, const QByteArray &Weight9);
QByteArray Frame920iShort(const QByteArray &Status, const QByteArray &Mode, char Sign, const QByteArray &Weight7);
// Rice Lake 920i alibi answer to "PID" (52 characters).
QByteArray Frame920iAlibi(char Sign, const QByteArray &Mass9, const QByteArray &Number6);
// Mettler answer to "<RM>"/"<RN>": motion flag, date dd.mm.yy, time hh:nn, alibi number, weight.
QByteArray FrameMettler(char Motion, const QByteArray &Weight8, const QByteArray &Alibi4 = "    ",
                        const QByteArray &DateTime = "05.03.2414:07");
// Ostra Epd2: status byte, sign, six weight characters, CR.
QByteArray FrameOstraEpd2(quint8 Status, char Sign, const QByteArray &Weight6);
// Rice Lake 480 command answers: with "XGP#n" in front or without.
QByteArray FrameRiceLake480(const QByteArray &Weight9, bool Xgp);
// SCHENCK DDP 8785 answer of 23 characters led by ACK.
QByteArray FrameDdp8785(char Stability, const QByteArray &Weight8);
// Rinstrum R320 weight answer of 23 characters.
QByteArray FrameR320(char Sign, const QByteArray &Weight6, const QByteArray &Unit3, char Status);
// Rinstrum R320 alibi record (layout A, 72 characters).
QByteArray FrameR320Alibi(int Number, const QByteArray &Weight7);
// SC-min weight answer of 16 characters: weight, gross mark, CR LF.
QByteArray FrameScMin(const QByteArray &Weight9, char Mode);
// SMART Auto TG answer of 36 bytes (weight in tonnes).
QByteArray FrameSmartTg(const QByteArray &Weight7, quint8 StatusA, quint8 StatusB);
// OSTRA 82basic answers (24 characters, closed by LF): weight and status.
QByteArray FrameOstra82Weight(char Sign, const QByteArray &Weight6);
QByteArray FrameOstra82Status(char C15, char C16);
// Precia Molen Modbus answer of 55 bytes.
QByteArray FramePreciaModbus(quint8 Status, quint32 Magnitude, quint8 Decimals, quint8 Unit, quint32 Tare = 0);
// FLINTEC FAST answer line: 16 ";" fields closed by CR LF.
QByteArray FrameFlintecFast(int Address, const QByteArray &Weight, const QByteArray &Gross, const QByteArray &Mode,
                            const QByteArray &Stable, const QByteArray &Alibi = "0", const QByteArray &Link = "1",
                            const QByteArray &Overload = "0");

} // namespace vyktest

#include <vector>

#include "ProtocolFrames.h"

namespace vyktest {
// Sample answers of the codes above for the frame registry. An empty expected
// text means the code publishes no weight (the display unit).
std::vector<TSampleFrame> CommandFamilySamples(int Code);
// What an indicator of the code says first after the link opens, before its
// weight answers are read (empty when nothing).
std::vector<QByteArray> CommandFamilyPrelude(int Code);
} // namespace vyktest
