/*
 * Turns the operator's start-screen lines and a handful of settings into the byte frames a
 * terminal program expects at start-up. StartupFrames chooses by program kind and fixes the order;
 * the builders above it make one frame each, with a zero left where the checksum goes. For the STX
 * 2000 the text travels as pixels: StartPictureImage draws it, StartPicture packs it and
 * Stx2000Picture wraps the result for a slot. Apart from the font family, looked up once, no state
 * is kept between calls. The drawing part needs a running QGuiApplication, as Qt's fonts do.
 */
#include "options/frames/FrameLcdUpload.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QPainter>

#include <cmath>

#include "core/vykPlatform.h"
#include "devices/lcd/LcdProtocol.h"

// Stays outside the namespace: Q_INIT_RESOURCE declares the resource's init function where it is
// used, so inside lcdupload it would name another function and fail to link.
static void InitLcdFonts() { Q_INIT_RESOURCE(FrameLcdFonts); }

namespace lcdupload {

namespace {

using lcd::AppendLe32;
using lcd::Bytes;
using lcd::Framed;

// The card readers' six bytes: lead, command, parameter, checksum place, CR LF.
QByteArray ReaderFrame(quint8 lead, quint8 command, quint8 parameter)
{
    // The lead byte is 0xAB in the start-up frames, but the device's present address in
    // AddressFrame.
    return Bytes({lead, command, parameter, 0x00, 0x0D, 0x0A});
}

// The position is PrinterBaudIdx, so the order must follow the items of the speed box.
constexpr quint32 kPrinterBauds[] = {9600, 19200, 38400, 57600, 115200};

// Half of the room, halves to the even number.
int HalfToEven(int room) { return int(std::nearbyint(room / 2.0)); }

// Appends to the four line frames already in the list, which makes these the fifth to seventh.
void Stx4000Frames5To7(int backlight, std::vector<QByteArray> &out)
{
    // Written out without Framed: the third byte, 4, counts the bytes between itself and the
    // closing checksum place. The clamp keeps the backlight within its single byte, so 300 goes
    // out as 255.
    out.push_back(Bytes({0x10, 0x27, 0x04, 0x00, 0x00, 0xFF, std::clamp(backlight, 0, 255), 0x00}));
    out.push_back(Framed(0x10, 0x24, Bytes({0x26, 0x27, 0x28, 0x29, 0x00, 0x00, 0x00, 0x00, 0x26, 0x27, 0x28, 0x29,
                                            0x00, 0x00, 0x00, 0x00})));
    out.push_back(Framed(0x10, 0x2C, Bytes({0x2D, 0x04, 0x2E, 0x04, 0x2C, 0x04, 0x3A, 0x04, 0x40, 0x04, 0x00,
                                            0x04, 0x5C, 0x20, 0x2F, 0x05, 0x2D, 0x02, 0x2E, 0x03, 0x2C, 0x00,
                                            0x3A, 0x01, 0x40, 0x40, 0x2C, 0x5C, 0x2F, 0x2C, 0x2F, 0x2F})));
}

// The STX 5000 key map: kind 1 a character key, 2 a function key, 0 no key.
QByteArray Stx5000KeyMap()
{
    struct TKey
    {
        quint8 Kind;
        quint8 Code;
    };
    auto C = [](char c) { return TKey{1, quint8(c)}; };
    auto F = [](int n) { return TKey{2, quint8(n)}; };
    const TKey keys[] = {C('Q'), C('W'), C('E'), C('R'), C('T'), C('Y'), C('U'), C('I'), C('A'), C('S'),
                         C('D'), C('F'), C('G'), C('H'), C('J'), C('K'), F(3),   C('Z'), C('X'), C('C'),
                         C('V'), C('B'), C('N'), C('M'), F(16),  C('@'), C(' '), TKey{0, 0}, C(':'), C('/'),
                         C(','), C('.'), F(8),   F(9),   F(10),  F(11),  F(12),  F(13),  F(0),   F(14),
                         C('1'), C('2'), C('3'), F(0),   F(15),  C('\\'), C('O'), C('P'), C('4'), C('5'),
                         C('6'), F(1),   F(6),   F(7),   C('-'), C('L'), C('7'), C('8'), C('9'), C('0')};
    // A key is known only by its place in the table; one too few or too many would shift the keys
    // after it and change the frame's size.
    static_assert(std::size(keys) == 60);
    // One zero, 60 keys of three bytes and 12 zeros make 193 bytes, to which Framed adds four.
    // C('Q') becomes 01 51 00 and F(16) becomes 02 10 00.
    QByteArray d(1, '\0');
    for (const TKey &k : keys) {
        d.append(char(k.Kind));
        d.append(char(k.Code));
        d.append(char(0));
    }
    d.append(QByteArray(12, '\0'));
    return Framed(0x01, 0x31, d); // 197 bytes
}

QByteArray Stx2000Picture(quint8 slot, const QByteArray &picture)
{
    QByteArray a = Bytes({0x01, 0x70});
    // Counts the slot byte and the pixels but not the checksum place. For 4096 picture bytes that
    // is 4097, or 0x1001, too much for one length byte, so it is sent as two, low first: 01 10.
    const int n = int(picture.size()) + 1;
    a.append(char(n & 0xFF));
    a.append(char((n >> 8) & 0xFF));
    a.append(char(slot));
    a.append(picture);
    a.append(char(0));
    return a; // 4102 bytes
}

} // namespace

int ProgramKindOfIndex(int index)
{
    // The order is that of the box's items. IndexOfProgramKind searches through this function, so
    // the two directions cannot drift apart.
    static constexpr int kKinds[] = {lcd::KindNone, lcd::Stx4000, lcd::Stx5000, lcd::Stx2000, lcd::Stx1200, lcd::Stx1000};
    return index >= 0 && index < int(std::size(kKinds)) ? kKinds[index] : lcd::KindNone;
}

int IndexOfProgramKind(int kind)
{
    for (int i = 1; i <= 5; ++i)
        if (ProgramKindOfIndex(i) == kind)
            return i;
    return 0;
}

QByteArray Stx4000Line(int index, const QString &line)
{
    QByteArray d = Bytes({index, 0x01});
    QByteArray field(20, ' ');
    // Cut twice because upper-casing can lengthen the text ("ß" becomes "SS"); a 21st byte would
    // make replace() grow the field and with it the frame.
    const QByteArray text = ToAnsi(line.left(20).toUpper()).left(20);
    field.replace(0, int(text.size()), text);
    d.append(field);
    d.append(char(0xFF));
    d.append(QByteArray(11, '\0'));
    return Framed(0x10, 0x26, d); // 38 bytes
}

QByteArray Stx5000TextFrame(quint8 command, const QString &full)
{
    // Whole characters only: a text past the room ends before the first
    // character that would not fit entirely.
    QByteArray text = full.toUtf8();
    if (text.size() > kStx5000TextRoom) {
        text.clear();
        for (const QChar *p = full.constBegin(); p != full.constEnd();) {
            // A surrogate pair is converted together, since half a pair has no UTF-8 form of its
            // own.
            const int n = p->isHighSurrogate() && p + 1 != full.constEnd() ? 2 : 1;
            const QByteArray c = QString(p, n).toUtf8();
            // With 240 bytes taken, a two-byte letter would make 242, past the room of 241, so the
            // text ends there.
            if (text.size() + c.size() > kStx5000TextRoom)
                break;
            text.append(c);
            p += n;
        }
    }
    QByteArray a = Bytes({0x01, command, kStx5000FrameSize - 4, 0x04, 0x08});
    a.append(text);
    // The text takes at most 241 bytes after the five of the header, so at least one zero is added
    // and the checksum place is never text.
    a.append(QByteArray(kStx5000FrameSize - int(a.size()), '\0')); // the rest and the checksum place
    return a;
}

QByteArray Stx5000Text(quint8 command, const std::array<QString, 4> &lines)
{
    QString full;
    // An empty line still adds its CR LF, which keeps the lines below it in their places.
    for (const QString &l : lines)
        full += l + QStringLiteral("\r\n");
    return Stx5000TextFrame(command, full);
}

QByteArray Stx5000Settings(int printerBaudIdx)
{
    QByteArray d;
    AppendLe32(d, 115200);
    d.append(char(0x01));
    AppendLe32(d, 9600);
    d.append(Bytes({0x01, 0x00, 0x0A, 0x00, 0x00, 0x64, 0x00}));
    AppendLe32(d, 9600);
    d.append(Bytes({0x01, 0x00, 0x0A, 0x00, 0x00, 0x64, 0x00}));
    // An index outside the table, such as -1 for a box without a selection, gives 9600, the same
    // as item 0.
    AppendLe32(d, printerBaudIdx >= 0 && printerBaudIdx < int(std::size(kPrinterBauds)) ? kPrinterBauds[printerBaudIdx]
                                                                                          : 9600);
    d.append(Bytes({0x01, 0x08, 0x00, 0x50, 0x1F, 0x00, 0x00, 0x00, 0x32, 0x08, 0x01, 0x00, 0x0A, 0x00, 0x00, 0x64,
                    0x00}));
    return Framed(0x01, 0x30, d); // 52 bytes
}

QByteArray Stx2000Settings(bool outputsUsed)
{
    QByteArray d;
    AppendLe32(d, 115200);
    d.append(Bytes({0x01, 0x64, 0x14, 0x00}));
    // The two values differ in the single bit 0x10.
    d.append(char(outputsUsed ? 0x13 : 0x03));
    d.append(Bytes({0x00, 0x00, 0x00, 0x08}));
    AppendLe32(d, 9600);
    d.append(Bytes({0x01, 0x00, 0x0A, 0x00, 0x00, 0x64, 0x00, 0x00, 0x14, 0x00, 0x14, 0x00, 0x0A, 0x0A}));
    return Framed(0x01, 0x01, d); // 35 bytes
}

std::vector<QByteArray> StartupFrames(int kind, const TStartSettings &s)
{
    std::vector<QByteArray> out;
    switch (kind) {
    case lcd::Stx4000:
        for (int i = 0; i < 4; ++i)
            out.push_back(Stx4000Line(i, s.Lines[size_t(i)]));
        Stx4000Frames5To7(s.Backlight, out);
        break;
    case lcd::Stx5000:
        out.push_back(Stx5000Settings(s.PrinterBaudIdx));
        out.push_back(Stx5000Text(0x32, s.Lines));
        out.push_back(Stx5000Text(0x33, s.Lines));
        // This third text frame carries one blank, not the operator's lines.
        out.push_back(Stx5000TextFrame(0x34, QStringLiteral(" ")));
        out.push_back(Stx5000KeyMap());
        break;
    case lcd::Stx2000: {
        out.push_back(Stx2000Settings(s.OutputsUsed));
        out.push_back(Bytes({0x01, 0x04, 0x02, 0x01, s.Negative ? 0x01 : 0x00, 0x00}));
        // Drawn once and sent to both slots, so the two pictures are identical.
        const QByteArray picture = StartPicture(s.Lines);
        out.push_back(Stx2000Picture(0xFE, picture));
        out.push_back(Stx2000Picture(0xFD, picture));
        break;
    }
    case lcd::Stx1200:
        out.push_back(ReaderFrame(0xAB, 0x0B, 0x09));
        out.push_back(ReaderFrame(0xAB, 0x0C, 0x03));
        break;
    case lcd::Stx1000:
        out.push_back(ReaderFrame(0xAB, 0x0B, 0x03));
        out.push_back(ReaderFrame(0xAB, 0x0C, 0x03));
        break;
    default:
        break;
    }
    return out;
}

// The frame starts with the old address, which the device still answers to. Moving an STX 2000
// from 1 to 5 gives 01 A2 02 A4 05 00, a reader 01 0A 05 00 0D 0A. Callers must expect an empty
// result for other kinds.
QByteArray AddressFrame(int kind, quint8 oldAddress, quint8 newAddress)
{
    if (kind == lcd::Stx2000)
        return Bytes({oldAddress, 0xA2, 0x02, 0xA4, newAddress, 0x00});
    if (kind == lcd::Stx1200 || kind == lcd::Stx1000)
        return ReaderFrame(oldAddress, 0x0A, newAddress);
    return QByteArray();
}

QFont StartPictureFont()
{
    // Being static, the font is registered on the first call only; if that fails, the family is
    // asked for by name.
    static const QString family = [] {
        InitLcdFonts();
        const int id = QFontDatabase::addApplicationFont(QStringLiteral(":/lcdcfg/fonts/Carlito-Regular.ttf"));
        const QStringList families = id >= 0 ? QFontDatabase::applicationFontFamilies(id) : QStringList();
        return families.isEmpty() ? QStringLiteral("Carlito") : families.first();
    }();
    QFont f(family);
    f.setPixelSize(12); // 9 points at 96 dots per inch
    // Without smoothing the pixels are plain black or white, which suits the threshold in
    // StartPicture; without merging no glyphs are borrowed from the computer's other fonts.
    f.setStyleStrategy(QFont::StyleStrategy(QFont::NoAntialias | QFont::NoFontMerging));
    f.setHintingPreference(QFont::PreferFullHinting);
    f.setKerning(false);
    return f;
}

// A width of 101 leaves 27, half is 13.5, so x is 14; 103 leaves 25 and gives 12. A line wider
// than the picture gets a negative x and loses both ends.
int PictureLineLeft(int width) { return HalfToEven(kPictureWidth - width); }

QImage StartPictureImage(const std::array<QString, 4> &lines)
{
    QImage img(kPictureWidth, kPictureHeight, QImage::Format_RGB32);
    img.fill(Qt::black);
    QPainter p(&img);
    const QFont font = StartPictureFont();
    p.setFont(font);
    p.setPen(Qt::white);
    const QFontMetrics fm(font, &img);
    for (int i = 0; i < 4; ++i) {
        const QString &line = lines[size_t(i)];
        if (line.isEmpty())
            continue;
        const int x = PictureLineLeft(fm.horizontalAdvance(line));
        // Each line owns a band of 16 pixels, with tops at 2, 18, 34 and 50. drawText takes the
        // baseline, hence the added ascent.
        const int top = 16 * i + 2;
        p.drawText(x, top + fm.ascent(), line);
    }
    p.end();
    return img;
}

QByteArray StartPicture(const std::array<QString, 4> &lines)
{
    const QImage img = StartPictureImage(lines);
    QByteArray out;
    out.reserve(kPictureWidth * kPictureHeight / 2);
    for (int y = 0; y < kPictureHeight; ++y) {
        // Reading the row as QRgb relies on the image's 32-bit format.
        const auto *row = reinterpret_cast<const QRgb *>(img.constScanLine(y));
        for (int x = 0; x < kPictureWidth; x += 2) {
            const quint8 hi = qGray(row[x]) >= 128 ? 0xF : 0x0;
            const quint8 lo = qGray(row[x + 1]) >= 128 ? 0xF : 0x0;
            out.append(char(quint8(hi << 4 | lo)));
        }
    }
    return out;
}

QString CenterStartLine(const QString &text)
{
    // Eight characters get six blanks, five get eight (7.5 rounded to even), and an empty text
    // becomes ten blanks.
    const QString t = text.trimmed();
    if (t.size() >= 20)
        return t;
    return QString(HalfToEven(20 - int(t.size())), QLatin1Char(' ')) + t;
}

} // namespace lcdupload
