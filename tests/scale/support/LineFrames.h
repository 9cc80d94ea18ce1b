/*
 * Offers one builder per code, with the code in its name, so that tests can vary a single field of
 * a record. The digit in a weight parameter's name is the field width: longer values lose their
 * last characters and shorter ones are padded on the left.
 */
#pragma once
// Sample records of the status-character, plain-weight, fixed-length line and
// STX-ETX families, and the builders the frame tables use.

#include <QByteArray>

#include <vector>

#include "ProtocolFrames.h"

namespace vyktest {

// Valid records of one of these families' codes (empty for other codes).
std::vector<TSampleFrame> LineFamilySamples(int Code);

QByteArray F8(char Sign, const QByteArray &W7, char Status);
QByteArray F9(char Mode, char Sign, const QByteArray &W5, const QByteArray &Unit2 = "kg");
QByteArray F38(char Status, char Sign, const QByteArray &W6);
QByteArray F66(char Sign, const QByteArray &W6, char Status, char Gross);
QByteArray F67(char Gross, char Sign, const QByteArray &W6);
QByteArray F64(const QByteArray &W7, bool Echo = false);
QByteArray F14(const QByteArray &W8);
QByteArray F55(const QByteArray &W8);
QByteArray F56(const QByteArray &W8);
QByteArray F18(const QByteArray &W8);
QByteArray F10(const QByteArray &W6, char Stab, char Mode);
QByteArray F36(const QByteArray &W7, char Stab, char Mode);
QByteArray F63(char Sign, const QByteArray &W7, char Stab);
QByteArray F90(const QByteArray &W8);
// B comes first here as it does in the record; both are quint8, so swapped arguments compile
// unnoticed.
QByteArray F57(quint8 B, quint8 A, const QByteArray &W6);
QByteArray F58(char Status, const QByteArray &W10);
QByteArray F81(const QByteArray &W7);
QByteArray F46(char Sign, const QByteArray &W6, char Gross, const QByteArray &State2);
QByteArray F47(char Sign, const QByteArray &W6, char Gross, const QByteArray &State2);
QByteArray F20(char First, const QByteArray &W5, char Stab);
// Length chooses the layout: 14 and 17 have their own, any other value gives the 11-byte one.
QByteArray F17(int Length, char Status, char Sign, const QByteArray &D7);
QByteArray F16(quint8 Status, const QByteArray &D5);
QByteArray F50(char Sign, const QByteArray &W);
QByteArray F12(const QByteArray &W11);
QByteArray F43(char Sign, const QByteArray &W8);
// Weight has no fixed width here; Length is reached by filler before ETX.
QByteArray F11(quint8 Status, const QByteArray &Weight, int Length = 32);
QByteArray F11Error(int Length = 20);
QByteArray F27(int Length, char Gross, const QByteArray &W, char Status);

} // namespace vyktest
