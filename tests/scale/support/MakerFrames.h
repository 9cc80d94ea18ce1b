#pragma once
// Records as the indicator makers' own protocol descriptions lay them out: the
// Toledo continuous record with its status words, the Rice Lake and Cardinal
// stream formats, the Radwag continuous frame, the BILANCIAI extended string,
// the XK3190 continuous frames and the comma-field lines with their headers,
// each with the reading the station gives it and the mark it carries for a
// confirmed weighing. The frame tables, the link tests over pseudo-terminals
// and the byte-stream property test all read them.

#include <QByteArray>
#include <QString>

#include <vector>

namespace vyktest {

enum class TMark { Plain, Net, Motion };

struct TMakerFrame
{
    const char *Name;
    int Code;
    QByteArray Frame;
    QString Text;       // the published weight text (Polish separator); the dashes when not valid
    bool Valid = true;  // false: out of range, published as the dashes with the range text
    TMark Mark = TMark::Plain;
};

// Every documented record of every code that has some.
const std::vector<TMakerFrame> &MakerFrames();
// The documented records of one code.
std::vector<TMakerFrame> MakerFrames(int Code);
// The codes that have documented records, in order.
std::vector<int> MakerFrameCodes();

// Builders.
// STX, status words A, B and C, six weight digits, six tare digits, CR and the
// check byte (the two's complement of the seven low bits of the sum of all
// bytes before it).
QByteArray FrameToledo(quint8 A, quint8 B, quint8 C, const QByteArray &Weight6, const QByteArray &Tare6 = "000000");
// STX, polarity, seven weight characters, unit, G or N, status, CR LF (or CR alone).
// Sign, seven weight digits, "kg", two blanks, the three-digit status sum, CR LF.
QByteArray FrameDwt410(char Sign, const QByteArray &Digits7, const QByteArray &Status3);
QByteArray FrameRlws(char Sign, const QByteArray &Weight7, char Unit, char Mode, char Status, bool Lf = true);
// The Cardinal stream record: [CR], polarity, seven weight characters (six
// digits and the point), status, blank, unit, blank, g or n, two blanks, ETX [CR].
QByteArray FrameCardinalStream(bool LeadingCr, char Sign, const QByteArray &Weight7, char Status, char Mode,
                               bool TrailingCr);
// Radwag continuous frame: stability, blank, sign, nine weight characters,
// blank, three unit characters, CR LF.
QByteArray FrameRadwag18(char Stability, char Sign, const QByteArray &Weight9);
// BILANCIAI extended string: "$", ten weight characters, fourteen more, the
// status digits s2, s3 and s4, CR LF.
QByteArray FrameBilanciaiExt(const QByteArray &Weight10, char S2, char S3, char S4);
// XK3190 frames: STX, sign, six digits, decimals, check, ETX; and the A12's
// "W", G or N, seven weight characters, unit, check, CR LF.
QByteArray FrameYaohua0(char Sign, const QByteArray &Digits6, int Decimals);
QByteArray FrameYaohuaA12(char Mode, const QByteArray &Weight7);
QByteArray FrameYaohuaA12Range(const QByteArray &Mark2);

} // namespace vyktest
