#pragma once
// The fixed start-up configuration the settings window uploads to an LCD
// terminal, as byte frames: the start-screen text or picture, the display
// flags, the key map and the printer speed of each terminal program, and the
// frame that gives a terminal a new bus address. Plain functions on bytes and
// pixels: the frame of the settings window collects the values from its
// controls, queues what these return and lets the terminal's send cycle
// transmit them (the send cycle writes the device address and the checksums,
// lcd::PrepareFrame).

#include <QByteArray>
#include <QFont>
#include <QImage>
#include <QString>

#include <array>
#include <vector>

namespace lcdupload {

// The terminal program of the program box's item (0 "- - -", 1 "STX 4000",
// 2 "STX 5000", 3 "STX 2000", 4 "STX 1200", 5 "STX 1000") and back; 0 for
// none. An unknown kind gives item 0.
int ProgramKindOfIndex(int index);
int IndexOfProgramKind(int kind);

// What the upload takes from the settings frame.
struct TStartSettings
{
    std::array<QString, 4> Lines; // the start-screen lines as typed
    int Backlight = 0;            // seconds, 0..255 (STX 4000)
    bool Negative = false;        // STX 2000 display flag
    int PrinterBaudIdx = 0;       // 0 "9600" .. 4 "115200" (STX 5000)
    bool OutputsUsed = false;     // lights, barrier or a position input in use (STX 2000)
};

// The frames of a full upload for a program kind (2, 3, 4, 20 or 5), with the
// checksum places still 0; none for other kinds.
std::vector<QByteArray> StartupFrames(int kind, const TStartSettings &settings);

// The frame that moves a device from address oldAddress to newAddress; empty
// for the programs that have no bus address (STX 4000, STX 5000).
QByteArray AddressFrame(int kind, quint8 oldAddress, quint8 newAddress);

// ---- the parts, for the tests -----------------------------------------------

// STX 4000: one start-screen line (0..3), 38 bytes.
QByteArray Stx4000Line(int index, const QString &line);
// STX 5000: the text frames (command 0x32 or 0x33), 247 bytes each. The text
// of the four lines, each followed by CR LF, fills the frame's text room; a
// longer text is cut after the last whole character that fits, so the frame
// keeps its size and its checksum place.
QByteArray Stx5000Text(quint8 command, const std::array<QString, 4> &lines);
// An STX 5000 text frame of that text as it stands.
QByteArray Stx5000TextFrame(quint8 command, const QString &text);
// The text room of an STX 5000 text frame: what the frame holds between its
// five header bytes and its checksum.
inline constexpr int kStx5000FrameSize = 247;
inline constexpr int kStx5000TextOffset = 5;
inline constexpr int kStx5000TextRoom = kStx5000FrameSize - kStx5000TextOffset - 1;
// STX 5000: the settings frame with the printer speed of the speed box's item.
QByteArray Stx5000Settings(int printerBaudIdx);
// STX 2000: the settings frame, outputs in use or not.
QByteArray Stx2000Settings(bool outputsUsed);

// STX 2000 start picture: 128 x 64 pixels, 4 bits a pixel (0x0 black, 0xF
// white), rows from the top, two pixels a byte with the left one in the high
// four bits: 4096 bytes.
inline constexpr int kPictureWidth = 128;
inline constexpr int kPictureHeight = 64;
QByteArray StartPicture(const std::array<QString, 4> &lines);
// The same picture as an image (for the tests and the screens), white on black.
QImage StartPictureImage(const std::array<QString, 4> &lines);
// The picture's font: the Calibri-metric face bundled with the program, 9
// points at 96 dots per inch, drawn without smoothing.
QFont StartPictureFont();
// x of a line of that pixel width: (128 - width) / 2, halves to the even one.
int PictureLineLeft(int width);

// Centring of a start-screen line: the trimmed text with (20 - length) / 2
// blanks before it (halves to the even one) and none after it; 20 characters
// or more stay as trimmed.
QString CenterStartLine(const QString &text);

} // namespace lcdupload
