#pragma once
// The wire side of the LCD card terminals: the five terminal models, their frame
// envelopes and checksums, the commands the station sends, the assembly of the
// answers and the reading of the answer bytes. Plain functions on bytes, no
// state and no I/O: the terminal object (devices/lcd/LcdTerminal.h) keeps the
// state, and the tests check the bytes directly.
//
// Every builder returns a frame with a placeholder where the checksum goes
// (followed by 0D 0A on the card readers); PrepareFrame writes the device address
// (addressed models) and the checksum. Texts go to the STX 4000 as plain upper-case
// ANSI letters, to the STX 5000 and STX 2000 as UTF-8.

#include <QByteArray>
#include <QString>

#include <array>
#include <initializer_list>

namespace lcd {

// The terminal program kinds (setting Type 0..5 -> 0, 2, 3, 4, 20, 5).
enum TKind : int {
    KindNone = 0,
    Stx4000 = 2, // display 4 x 20, keypad, printer; envelope 0x10
    Stx5000 = 3, // graphic display, keypad, printer; envelope 0x01; UTF-8
    Stx2000 = 4, // display, digit keypad; addressed, one or two devices; UTF-8
    Stx1000 = 5, // card reader with outputs; addressed; no checksum (0), CR LF
    Stx1200 = 20, // card reader with outputs; addressed; 8-bit sum, CR LF
};

bool IsAddressed(int kind);    // 4, 5, 20: byte 0 is the device address
bool IsReaderKind(int kind);   // 5, 20: frames end with CR LF
bool HasDisplay(int kind);     // 2, 3, 4
int SerialBaudRate(int kind);  // 115200 (2, 3, 4) or 9600 (5, 20)
bool TwoStopBits(int kind);    // the STX 4000 runs 8N2

// ---- envelope ---------------------------------------------------------------
// 8-bit sum of the bytes (kind 5: always 0).
quint8 Checksum(int kind, const QByteArray &bytes);
// Where the checksum goes in a frame of that size: the last byte, or the third
// from the end on the card readers.
int ChecksumPos(int kind, int size);
// The frame as sent: address in byte 0 (addressed kinds), checksum written.
QByteArray PrepareFrame(int kind, QByteArray frame, quint8 address);

// Frame building: the bytes listed; a 32-bit value little-endian; envelope,
// command, data length (one byte), data and the checksum's place.
QByteArray Bytes(std::initializer_list<int> b);
void AppendLe32(QByteArray &a, quint32 v);
QByteArray Framed(quint8 start, quint8 command, const QByteArray &data);

// Poll delay of a pacing step in ms: 0 idle, 1 idle screen, 2 printing,
// 3 configuration upload; other steps 250.
int PollDelay(int kind, int step, bool twoDevices);

// ---- texts ------------------------------------------------------------------
// (20 - length) / 2 blanks on the left, halves rounded to even, blanks on the
// right up to the width; texts of the width or longer unchanged.
QString CenterLine(const QString &text, int width = 20);
// Polish letters replaced by plain ones, upper case, ANSI bytes, cut to maxLen.
QByteArray PlainUpper(const QString &text, int maxLen);
// UTF-8 bytes of a text, empty for an empty text.
QByteArray TextToUtf8Bytes(const QString &text);

// ---- STX 4000 (kind 2) ----------------------------------------------------------
namespace s4000 {
QByteArray Poll();                         // 10 20 02 03 00
QByteArray StartItemCode();                // 10 20 02 02 00
QByteArray ReadItemCode();                 // 10 20 00
QByteArray ReadKeys();                     // 10 21 00
QByteArray ReadOutputs();                  // 10 22 00
QByteArray WriteOutputs(quint8 mask);      // 10 22 01 m
QByteArray ReadCard();                     // 10 25 00
QByteArray IdleDisplay();                  // 10 26 0C ...
QByteArray EntryFrame(quint8 bit);         // 10 26 04 00 0F FF b
QByteArray ListEnd(quint8 variant);        // 10 26 22 <04|08> 01, 20 x '-', FF, 11 x 00
QByteArray ListLast();                     // 10 26 00
// Four lines of 20 characters, plain upper-case letters.
QByteArray Screen(const std::array<QString, 4> &lines);
// Input field definition: 0x2A numeric, 0x2D text; the text cut to 15.
QByteArray DefineField(bool numeric, const QString &text);
QByteArray OpenTextField();                // 10 2D 01 FF
QByteArray ReadField(bool numeric);        // 10 2A 00 / 10 2D 00
QByteArray PrintLine(int baudIdx, const QByteArray &line); // 10 2F n baud line
QByteArray AckReset();                     // 10 F1 00
} // namespace s4000

// ---- STX 5000 (kind 3) ----------------------------------------------------------
namespace s5000 {
QByteArray Status();                                    // 01 01 00
QByteArray WriteOutputs(const std::array<quint16, 4> &v); // 01 01 08 v1..v4 (LE)
QByteArray SwitchOutputs(const std::array<quint8, 4> &v); // 01 01 04 b1..b4
QByteArray ReadItemCode();                              // 01 02 00
QByteArray ReadText();                                  // 01 03 00
QByteArray PresetText(const QString &text);             // 01 03 n text
QByteArray Text(const QString &text, quint8 font);      // 01 10 n font text (empty: " ")
QByteArray EntryField(quint32 bit, const QString &name); // 01 11 n bit 03 03 name
QByteArray Prompt(const QString &text, quint8 style);   // 01 12 n 02 style text
QByteArray IdleDisplay();                               // 01 13 00
QByteArray EraseList();                                 // 01 20 04 k1..k4
// An item of a table (command 0x22) or of an uploaded list (0x21).
QByteArray ItemValue(quint32 id, quint32 bit, const QString &name, quint8 command = 0x22);
QByteArray Printer(const QByteArray &bytes);            // 01 42 n bytes
QByteArray PaperStatusRequest();                        // 01 42 03 10 04 04
QByteArray AckReset();                                  // 01 F1 00
// The key bytes the erase command carries.
inline constexpr std::array<quint8, 4> kEraseKey{0x5A, 0xA5, 0x3C, 0xC3};
} // namespace s5000

// ---- STX 2000 (kind 4); byte 0 is replaced by the device address -------------
namespace s2000 {
QByteArray Status(bool keypad = false);                 // a 02 01 00 / a 02 01 02
QByteArray WriteOutputs(const std::array<quint16, 4> &v); // a 02 08 ...
QByteArray SwitchOutputs(const std::array<quint8, 4> &v); // a 02 04 ...
QByteArray Text(const QString &text, quint8 font, bool blink = false); // a 73|75 len(LE16) font text
QByteArray AckReset();                                  // a F1 00
} // namespace s2000

// ---- STX 1000 / STX 1200 (kinds 5, 20) ------------------------------------------
namespace reader {
QByteArray Status();                        // a 31 sum 0D 0A
QByteArray IdleSignal();                    // a 32 01
QByteArray ResultSignal();                  // a 40 0C
QByteArray Output(int n, quint8 value);     // a 41..44 v
QByteArray AllOutputs(const std::array<quint8, 4> &v); // a 45 o1..o4
} // namespace reader

// ---- receiving ------------------------------------------------------------------
// Assembles one answer from the bytes as they arrive.
//
// Kinds 2, 3 and 4 carry their data length in byte 2: the answer is complete at
// byte 2 + 4 bytes, whatever bytes follow. The card readers (kinds 5, 20) have
// no length field (byte 2 is their inputs byte): their answer ends at a CR LF
// whose preceding checksum holds (kind 5: a 0 byte). A CR LF inside the card
// bytes is therefore not taken for the end, unless the buffer is as long as the
// longest answer, when a wrong checksum makes it a damaged answer.
class TFrameAssembler
{
public:
    enum TResult { Incomplete, Complete, BadChecksum };
    static constexpr int kMaxBuffer = 500;

    explicit TFrameAssembler(int kind = 0) : m_kind(kind) {}
    void SetKind(int kind) { m_kind = kind; }
    // Appends and looks for an answer. Complete: Frame() is the answer without the
    // CR LF, and the bytes are consumed. BadChecksum: the bytes stay until Clear().
    // Incomplete with more than kMaxBuffer bytes: the buffer is emptied.
    TResult Append(const QByteArray &bytes);
    const QByteArray &Frame() const { return m_frame; }
    const QByteArray &Buffer() const { return m_buffer; }
    void Clear() { m_buffer.clear(); }

private:
    int m_kind;
    QByteArray m_buffer;
    QByteArray m_frame;
};

// Status byte (byte 1) of kinds 2, 3, 4.
struct TStatusBits
{
    bool ResetSeen = false;  // bit 1
    bool EntryData = false;  // bit 4
    bool CardPresent = false; // bit 5
    quint8 Inputs4000 = 0;   // STX 4000: bits 2 and 3, active low -> inputs 1 and 2
};
TStatusBits DecodeStatusByte(int kind, quint8 status);

// Byte at a position, 0 past the end.
inline quint8 At(const QByteArray &a, int i) { return i >= 0 && i < a.size() ? quint8(a[i]) : 0; }
// Bytes as upper-case hex pairs in order.
QString HexText(const QByteArray &bytes);
// The card number of a card answer of that kind; empty when the answer is too short.
QString CardNumber(int kind, const QByteArray &answer);
// STX 2000: the typed digits of bytes 17..20 (each byte low nibble first, digits only).
QString TypedDigits2000(const QByteArray &answer);
// STX 4000: the typed item code as 3 digits (packed BCD: byte 6 thousands and
// hundreds, byte 5 tens and units).
QString ItemCode4000(const QByteArray &answer);

// STX 5000 key event of an answer (byte 5 = 2 and byte 7 = 0).
enum class TKey5000 { None, Ok, Cancel, F1, F2, F3, F4, F5, F6, Print };
TKey5000 Key5000(const QByteArray &answer);
// STX 2000 keypad of an answer (bytes 9 and 10).
struct TKeys2000
{
    std::array<bool, 10> Digit{};
    bool Ok = false;
    bool Cancel = false;
};
TKeys2000 Keys2000(const QByteArray &answer);

} // namespace lcd
