/*
 * Turns commands into byte frames and answer bytes into values. The builders leave a zero for the
 * checksum and, on addressed models, a zero in byte 0; PrepareFrame fills both and so has to be
 * the last step before a frame is sent. On the way back TFrameAssembler::Append gathers bytes
 * until one answer with a matching checksum is whole. The decoders then read that frame at fixed
 * positions counted from its first byte. Only the assembler keeps state between calls.
 */
#include "devices/lcd/LcdProtocol.h"

#include <cmath>

#include "core/vykUtils.h"

namespace lcd {

// Takes ints so that literals and quint8 variables can be mixed in one braced list; each value is
// cut to its low 8 bits.
QByteArray Bytes(std::initializer_list<int> b)
{
    QByteArray a;
    a.reserve(int(b.size()));
    for (int v : b)
        a.append(char(quint8(v)));
    return a;
}

void AppendLe32(QByteArray &a, quint32 v)
{
    for (int i = 0; i < 4; ++i)
        a.append(char((v >> (8 * i)) & 0xFF));
}

// The length byte holds only the low 8 bits of the size, so the data must not exceed 255 bytes.
// Callers with free text cut it first: PrintLine sends 1 baud byte plus at most 254 bytes, exactly
// 255.
QByteArray Framed(quint8 start, quint8 command, const QByteArray &data)
{
    QByteArray a;
    a.append(char(start));
    a.append(char(command));
    a.append(char(quint8(data.size())));
    a.append(data);
    a.append(char(0)); // checksum place
    return a;
}

namespace {

constexpr char kSum = 0; // checksum placeholder

void AppendLe16(QByteArray &a, quint16 v)
{
    a.append(char(v & 0xFF));
    a.append(char(v >> 8));
}


// Reader frames have no length byte: n data bytes give n + 5 in all, with the checksum third from
// the end, where ChecksumPos looks for it.
QByteArray ReaderFrame(quint8 command, const QByteArray &data)
{
    QByteArray a;
    a.append(char(0)); // address
    a.append(char(command));
    a.append(data);
    a.append(kSum);
    a.append("\r\n", 2);
    return a;
}

// The longest answer of a card reader, CR LF included.
int LongestReaderAnswer(int kind) { return kind == Stx1200 ? 18 : 13; }

} // namespace

bool IsAddressed(int kind) { return kind == Stx2000 || kind == Stx1000 || kind == Stx1200; }
bool IsReaderKind(int kind) { return kind == Stx1000 || kind == Stx1200; }
bool HasDisplay(int kind) { return kind == Stx4000 || kind == Stx5000 || kind == Stx2000; }
int SerialBaudRate(int kind) { return IsReaderKind(kind) ? 9600 : 115200; }
bool TwoStopBits(int kind) { return kind == Stx4000; }

// The sum wraps at 256. Returning 0 for the STX 1000 lets PrepareFrame and the assembler treat it
// like the other kinds: a 0 is written and a 0 is expected.
quint8 Checksum(int kind, const QByteArray &bytes)
{
    if (kind == Stx1000)
        return 0;
    quint8 s = 0;
    for (char c : bytes)
        s = quint8(s + quint8(c));
    return s;
}

int ChecksumPos(int kind, int size) { return IsReaderKind(kind) ? size - 3 : size - 1; }

QByteArray PrepareFrame(int kind, QByteArray frame, quint8 address)
{
    if (frame.isEmpty())
        return frame;
    // The address goes in before the sum because the sum covers it. A status request to an STX
    // 1200 at address 5 becomes 05 31 36 0D 0A, as 05 + 31 = 36.
    if (IsAddressed(kind))
        frame[0] = char(address);
    const int pos = ChecksumPos(kind, int(frame.size()));
    // A reader frame shorter than 3 bytes has no checksum place; the position is then negative and
    // nothing is written.
    if (pos >= 0)
        frame[pos] = char(Checksum(kind, frame.left(pos)));
    return frame;
}

// Only step 0 looks at twoDevices, and only for the STX 2000 (250 down to 125) and the readers
// (410 down to 300).
int PollDelay(int kind, int step, bool twoDevices)
{
    const bool reader = IsReaderKind(kind);
    switch (step) {
    case 0:
        if (kind == Stx4000 || kind == Stx5000)
            return 250;
        if (kind == Stx2000)
            return twoDevices ? 125 : 250;
        if (reader)
            return twoDevices ? 300 : 410;
        return 250;
    case 1:
        return reader ? 300 : (HasDisplay(kind) ? 125 : 250);
    case 2:
        return reader ? 125 : (HasDisplay(kind) ? 60 : 250);
    case 3:
        return reader ? 600 : (HasDisplay(kind) ? 350 : 250);
    default:
        return 250;
    }
}

QString CenterLine(const QString &text, int width)
{
    const int len = int(text.size());
    if (len >= width)
        return text;
    // With width 20, a text of 15 gives 2.5, rounded to 2 blanks left and 3 right; a text of 13
    // gives 3.5, rounded to 4 left and 3 right.
    const int left = int(std::nearbyint((width - len) / 2.0)); // ties to even
    QString s = QString(left, QLatin1Char(' ')) + text;
    return s + QString(width - int(s.size()), QLatin1Char(' '));
}

// The cut comes after the conversion and counts bytes, so the result fits a field of maxLen bytes.
QByteArray PlainUpper(const QString &text, int maxLen)
{
    return ToAnsi(PolishToAscii(text).toUpper()).left(maxLen);
}

QByteArray TextToUtf8Bytes(const QString &text) { return text.isEmpty() ? QByteArray() : text.toUtf8(); }

// ---------------------------------------------------------------------------
namespace s4000 {
QByteArray Poll() { return Bytes({0x10, 0x20, 0x02, 0x03, 0x00, 0}); }
QByteArray StartItemCode() { return Bytes({0x10, 0x20, 0x02, 0x02, 0x00, 0}); }
QByteArray ReadItemCode() { return Bytes({0x10, 0x20, 0x00, 0}); }
QByteArray ReadKeys() { return Bytes({0x10, 0x21, 0x00, 0}); }
QByteArray ReadOutputs() { return Bytes({0x10, 0x22, 0x00, 0}); }
QByteArray WriteOutputs(quint8 mask) { return Bytes({0x10, 0x22, 0x01, mask, 0}); }
QByteArray ReadCard() { return Bytes({0x10, 0x25, 0x00, 0}); }
QByteArray IdleDisplay()
{
    return Bytes({0x10, 0x26, 0x0C, 0x00, 0x01, 0x00, 0x01, 0x01, 0x40, 0x02, 0x01, 0x80, 0x03, 0x01, 0xC0, 0});
}
QByteArray EntryFrame(quint8 bit) { return Bytes({0x10, 0x26, 0x04, 0x00, 0x0F, 0xFF, bit, 0}); }
QByteArray ListEnd(quint8 variant)
{
    // The data adds up to 1 + 1 + 20 + 1 + 11 = 34 bytes, the length byte 0x22.
    QByteArray d;
    d.append(char(variant));
    d.append(char(0x01));
    d.append(QByteArray(20, '-'));
    d.append(char(0xFF));
    d.append(QByteArray(11, '\0'));
    return Framed(0x10, 0x26, d);
}
QByteArray ListLast() { return Bytes({0x10, 0x26, 0x00, 0}); }

QByteArray Screen(const std::array<QString, 4> &lines)
{
    static const quint8 kMarks[] = {0x40, 0x80, 0xC0};
    QByteArray d;
    d.append(char(0x00));
    for (int i = 0; i < 4; ++i) {
        // Each line starts as 20 blanks and the text overwrites as many as it needs, so every line
        // keeps its width. With FF and a mark after each, the data is 1 + 4 * 22 = 89 bytes.
        QByteArray line(20, ' ');
        const QByteArray text = PlainUpper(lines[size_t(i)], 20);
        line.replace(0, int(text.size()), text);
        d.append(line);
        d.append(char(0xFF));
        d.append(char(i < 3 ? kMarks[i] : 0xFF));
    }
    return Framed(0x10, 0x29, d); // 93 bytes
}

QByteArray DefineField(bool numeric, const QString &text)
{
    QByteArray d = Bytes({0x00, 0x0F, 0xC0});
    QByteArray field(15, ' ');
    const QByteArray t = PlainUpper(text, 15);
    field.replace(0, int(t.size()), t);
    d.append(field);
    return Framed(0x10, numeric ? 0x2A : 0x2D, d);
}
QByteArray OpenTextField() { return Bytes({0x10, 0x2D, 0x01, 0xFF, 0}); }
QByteArray ReadField(bool numeric) { return Bytes({0x10, numeric ? 0x2A : 0x2D, 0x00, 0}); }
QByteArray PrintLine(int baudIdx, const QByteArray &line)
{
    static const quint8 kBaud[] = {9, 19, 38, 57, 115};
    QByteArray d;
    // An index outside the table falls back to its first entry.
    d.append(char(kBaud[baudIdx >= 0 && baudIdx < 5 ? baudIdx : 0]));
    d.append(line.left(254));
    return Framed(0x10, 0x2F, d);
}
QByteArray AckReset() { return Bytes({0x10, 0xF1, 0x00, 0}); }
} // namespace s4000

// ---------------------------------------------------------------------------
namespace s5000 {
QByteArray Status() { return Bytes({0x01, 0x01, 0x00, 0}); }
QByteArray WriteOutputs(const std::array<quint16, 4> &v)
{
    // Shares its command with SwitchOutputs; the two differ in data length, 8 bytes here and 4
    // there.
    QByteArray d;
    for (quint16 x : v)
        AppendLe16(d, x);
    return Framed(0x01, 0x01, d);
}
QByteArray SwitchOutputs(const std::array<quint8, 4> &v)
{
    return Framed(0x01, 0x01, QByteArray(reinterpret_cast<const char *>(v.data()), 4));
}
QByteArray ReadItemCode() { return Bytes({0x01, 0x02, 0x00, 0}); }
QByteArray ReadText() { return Bytes({0x01, 0x03, 0x00, 0}); }
// An empty text gives 01 03 00, the same bytes as ReadText, so a caller that wants to preset a
// field has to check for empty first.
QByteArray PresetText(const QString &text) { return Framed(0x01, 0x03, TextToUtf8Bytes(text).left(250)); }
QByteArray Text(const QString &text, quint8 font)
{
    QByteArray t = TextToUtf8Bytes(text);
    // An empty text is sent as one blank, so the frame always carries a character after the font
    // byte.
    if (t.isEmpty())
        t = " ";
    QByteArray d;
    d.append(char(font));
    d.append(t.left(250));
    return Framed(0x01, 0x10, d);
}
QByteArray EntryField(quint32 bit, const QString &name)
{
    QByteArray d;
    AppendLe32(d, bit);
    d.append(char(0x03));
    d.append(char(0x03));
    d.append(TextToUtf8Bytes(name).left(240));
    return Framed(0x01, 0x11, d);
}
QByteArray Prompt(const QString &text, quint8 style)
{
    QByteArray d;
    d.append(char(0x02));
    d.append(char(style));
    d.append(TextToUtf8Bytes(text).left(240));
    return Framed(0x01, 0x12, d);
}
QByteArray IdleDisplay() { return Bytes({0x01, 0x13, 0x00, 0}); }
QByteArray EraseList()
{
    return Framed(0x01, 0x20, QByteArray(reinterpret_cast<const char *>(kEraseKey.data()), 4));
}
QByteArray ItemValue(quint32 id, quint32 bit, const QString &name, quint8 command)
{
    QByteArray d;
    AppendLe32(d, id);
    AppendLe32(d, bit);
    d.append(TextToUtf8Bytes(name).left(240));
    return Framed(0x01, command, d);
}
QByteArray Printer(const QByteArray &bytes) { return Framed(0x01, 0x42, bytes.left(250)); }
QByteArray PaperStatusRequest() { return Bytes({0x01, 0x42, 0x03, 0x10, 0x04, 0x04, 0}); }
QByteArray AckReset() { return Bytes({0x01, 0xF1, 0x00, 0}); }
} // namespace s5000

// ---------------------------------------------------------------------------
namespace s2000 {
QByteArray Status(bool keypad) { return Bytes({0x00, 0x02, 0x01, keypad ? 0x02 : 0x00, 0}); }
QByteArray WriteOutputs(const std::array<quint16, 4> &v)
{
    QByteArray d;
    for (quint16 x : v)
        AppendLe16(d, x);
    return Framed(0x00, 0x02, d);
}
QByteArray SwitchOutputs(const std::array<quint8, 4> &v)
{
    return Framed(0x00, 0x02, QByteArray(reinterpret_cast<const char *>(v.data()), 4));
}
QByteArray Text(const QString &text, quint8 font, bool blink)
{
    QByteArray t = TextToUtf8Bytes(text);
    if (t.isEmpty())
        t = " ";
    t = t.left(1000);
    // Built by hand because the length takes two bytes here, which Framed cannot write. It counts
    // the font byte too: "abc" gives 04 00, and the longest text, 1000 bytes, gives 1001 or E9 03.
    QByteArray a;
    a.append(char(0x00));
    a.append(char(blink ? 0x75 : 0x73));
    AppendLe16(a, quint16(1 + t.size()));
    a.append(char(font));
    a.append(t);
    a.append(kSum);
    return a;
}
QByteArray AckReset() { return Bytes({0x00, 0xF1, 0x00, 0}); }
} // namespace s2000

// ---------------------------------------------------------------------------
namespace reader {
QByteArray Status() { return ReaderFrame(0x31, {}); }
QByteArray IdleSignal() { return ReaderFrame(0x32, Bytes({0x01})); }
QByteArray ResultSignal() { return ReaderFrame(0x40, Bytes({0x0C})); }
// n is meant to be 1 to 4: 0 would give the command of ResultSignal (0x40) and 5 that of
// AllOutputs (0x45).
QByteArray Output(int n, quint8 value) { return ReaderFrame(quint8(0x40 + n), Bytes({value})); }
QByteArray AllOutputs(const std::array<quint8, 4> &v)
{
    return ReaderFrame(0x45, QByteArray(reinterpret_cast<const char *>(v.data()), 4));
}
} // namespace reader

// ---------------------------------------------------------------------------
TFrameAssembler::TResult TFrameAssembler::Append(const QByteArray &bytes)
{
    m_buffer.append(bytes);
    // The last frame is dropped at once, so Frame() holds something only after a call that
    // returned Complete.
    m_frame.clear();
    const int size = int(m_buffer.size());
    // Used wherever more bytes are needed; it also stops input that never forms an answer from
    // growing the buffer without end.
    auto incomplete = [&] {
        if (size > kMaxBuffer)
            m_buffer.clear();
        return Incomplete;
    };
    // Four bytes are the shortest frame with a length field, and byte 2 must be there before it is
    // read as that length.
    if (size < 4)
        return incomplete();
    if (IsReaderKind(m_kind)) {
        if (!m_buffer.endsWith("\r\n"))
            return incomplete();
        // The size test above leaves at least two bytes here: one of data and the checksum at the
        // end.
        const QByteArray body = m_buffer.left(size - 2);
        const QByteArray data = body.left(body.size() - 1);
        const bool valid = quint8(body.back()) == Checksum(m_kind, data);
        if (!valid) {
            // Either card bytes that happen to be CR LF (more to come) or damage.
            if (size >= LongestReaderAnswer(m_kind))
                return BadChecksum;
            return incomplete();
        }
        m_frame = body;
        m_buffer.clear();
        return Complete;
    }
    // The 4 covers start, command, length and checksum: a length of 5 makes a 9-byte answer. The
    // most is 255 + 4 = 259, well under kMaxBuffer.
    const int length = At(m_buffer, 2) + 4;
    if (size < length)
        return incomplete();
    const QByteArray frame = m_buffer.left(length);
    if (quint8(frame.back()) != Checksum(m_kind, frame.left(length - 1)))
        return BadChecksum;
    m_frame = frame;
    // Bytes after this answer stay and are looked at on the next Append, unlike the reader branch,
    // which empties the buffer.
    m_buffer.remove(0, length);
    return Complete;
}

TStatusBits DecodeStatusByte(int kind, quint8 status)
{
    TStatusBits b;
    b.ResetSeen = status & 0x02;
    b.EntryData = status & 0x10;
    b.CardPresent = status & 0x20;
    // A clear bit means an active input: status 0x08 has bit 2 clear and bit 3 set, so the result
    // is 1, input 1 only.
    if (kind == Stx4000)
        b.Inputs4000 = quint8(((status & 0x04) ? 0 : 1) | ((status & 0x08) ? 0 : 2));
    return b;
}

QString HexText(const QByteArray &bytes) { return QString::fromLatin1(bytes.toHex().toUpper()); }

QString CardNumber(int kind, const QByteArray &a)
{
    // Each size test is the start position plus the bytes taken, as 13 + 5 = 18 for the STX 5000.
    // The STX 1200 takes ten bytes and drops the leading zeros of their hex text.
    switch (kind) {
    case Stx4000:
        return a.size() >= 8 ? HexText(a.mid(3, 5)) : QString();
    case Stx5000:
        return a.size() > 17 ? HexText(a.mid(13, 5)) : QString();
    case Stx2000:
        return a.size() > 8 ? HexText(a.mid(4, 5)) : QString();
    case Stx1000:
        return a.size() >= 10 ? HexText(a.mid(5, 5)) : QString();
    case Stx1200:
        return a.size() >= 15 ? QString::fromLatin1(TrimHexLeadingZeros(a.mid(5, 10).toHex().toUpper())) : QString();
    default:
        return {};
    }
}

QString TypedDigits2000(const QByteArray &a)
{
    QString s;
    // Nibbles above 9 are skipped as filler: the bytes 21 F3 give "123". A short answer ends the
    // loop early.
    for (int i = 17; i <= 20 && i < a.size(); ++i) {
        const quint8 b = quint8(a[i]);
        const char hex[] = "0123456789ABCDEF";
        for (quint8 nib : {quint8(b & 0x0F), quint8(b >> 4)})
            if (nib <= 9)
                s += QLatin1Char(hex[nib]);
    }
    return s;
}

QString ItemCode4000(const QByteArray &a)
{
    const quint8 hi = At(a, 6), lo = At(a, 5);
    // Byte 6 = 01 and byte 5 = 23 give 100 + 20 + 3, "123". Three digits are the least, not the
    // most: 12 and 34 give "1234".
    const int value = ((hi >> 4) & 0x0F) * 1000 + (hi & 0x0F) * 100 + ((lo >> 4) & 0x0F) * 10 + (lo & 0x0F);
    return QStringLiteral("%1").arg(value, 3, 10, QLatin1Char('0'));
}

TKey5000 Key5000(const QByteArray &a)
{
    // The size has to be tested on its own, since At returns 0 past the end and a cut answer would
    // pass the test of byte 7.
    if (a.size() < 8 || At(a, 5) != 2 || At(a, 7) != 0)
        return TKey5000::None;
    switch (At(a, 6)) {
    case 0:
    case 2:
        return TKey5000::Ok;
    case 1:
        return TKey5000::Cancel;
    case 8:
        return TKey5000::F1;
    case 9:
        return TKey5000::F2;
    case 10:
        return TKey5000::F3;
    case 11:
        return TKey5000::F4;
    case 12:
        return TKey5000::F5;
    case 13:
        return TKey5000::F6;
    case 15:
        return TKey5000::Print;
    default:
        return TKey5000::None;
    }
}

TKeys2000 Keys2000(const QByteArray &a)
{
    TKeys2000 k;
    // At gives 0 for missing bytes, so a short answer reads as no key pressed. With byte 10 = 06,
    // Digit[9] and Ok are set.
    const quint8 b9 = At(a, 9), b10 = At(a, 10);
    for (int i = 0; i < 8; ++i)
        k.Digit[size_t(i)] = b9 & (1u << i);
    k.Digit[8] = b10 & 0x01;
    k.Digit[9] = b10 & 0x02;
    k.Ok = b10 & 0x04;
    k.Cancel = b10 & 0x08;
    return k;
}

} // namespace lcd
