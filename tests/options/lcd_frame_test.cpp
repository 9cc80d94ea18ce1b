// The LCD terminal frame of the settings window: the upload frames of every
// terminal program as golden bytes (as the terminal sends them, checksums
// included), the centring of the start-screen lines, the start picture drawn
// with the bundled face, the frame's load, enabling rules and save over a real
// settings file, and the address prompt.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QCryptographicHash>
#include <QFile>
#include <QFontInfo>
#include <QLineEdit>
#include <QCoreApplication>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTimeEdit>
#include <QTimer>

#include "core/vykConfig.h"
#include "core/vykResources.h"
#include "core/vykTypes.h"
#include "core/widgets/frmProgress.h"
#include "devices/lcd/LcdTerminal.h"
#include "options/frames/FrameLcdTerminal.h"
#include "options/support/OptionsFixture.h"
#include "options/frames/FrameLcdUpload.h"

using namespace lcdupload;

// Googletest finds PrintTo by argument-dependent lookup, so it has to stand in the namespace of
// QString. The two macros supply that namespace when Qt is built with one and expand to nothing
// otherwise. Without it a failed comparison would not print the text between quotes.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }
QT_END_NAMESPACE

namespace {

// Turns golden bytes written in groups of two digits into raw bytes; the blanks are there for the
// reader and are dropped before the conversion.
QByteArray Hex(const char *h) { return QByteArray::fromHex(QByteArray(h).replace(' ', "")); }
// Upper-case digits with one blank between bytes. Literals compared directly with this result must
// be written in just that form, and a failed check then shows the differing byte in readable text.
std::string HexOf(const QByteArray &b) { return b.toHex(' ').toUpper().toStdString(); }

// The frame as the terminal sends it: address written, checksum written.
QByteArray Sent(int kind, const QByteArray &frame, quint8 address = 0) { return lcd::PrepareFrame(kind, frame, address); }

} // namespace

// ---------------------------------------------------------------------------
// Upload frames

TEST(LcdUploadFrames, EveryProgramQueuesItsGoldenFrames)
{
    // One set of settings serves every row. The values differ from neutral ones so that they can
    // be found in the bytes: 200 is the C8 of the backlight frame, 115200 is 0001C200 hex and
    // appears low byte first as 00 C2 01 00, and Negative gives the last 01 before the checksum in
    // the 2000 display frame.
    TStartSettings s;
    s.Lines = {QStringLiteral("abc"), QString(), QString(), QString()};
    s.Backlight = 200;
    s.PrinterBaudIdx = 4;
    s.Negative = true;
    const struct
    {
        // Index counts from 0 within the queue, so "4000 frame 6" has Index 5. Address goes to
        // PrepareFrame: with 5 the 1200 and 1000 frames begin with 05, while the rows with address
        // 0 keep the first byte the frame was built with.
        const char *Name;
        int Kind;
        size_t Count;
        size_t Index;
        quint8 Address;
        const char *Bytes;
    } rows[] = {
        {"4000 line 1 upper-cased and padded", lcd::Stx4000, 7, 0, 0,
         "10 26 22 00 01 41 42 43 20 20 20 20 20 20 20 20 20 20 20 20 20 20 20 20 20 FF 00 00 00 00 00 00 00 00 00 00 00 3E"},
        {"4000 backlight", lcd::Stx4000, 7, 4, 0, "10 27 04 00 00 FF C8 02"},
        {"4000 frame 6", lcd::Stx4000, 7, 5, 0, "10 24 10 26 27 28 29 00 00 00 00 26 27 28 29 00 00 00 00 80"},
        {"4000 frame 7", lcd::Stx4000, 7, 6, 0,
         "10 2C 20 2D 04 2E 04 2C 04 3A 04 40 04 00 04 5C 20 2F 05 2D 02 2E 03 2C 00 3A 01 40 40 2C 5C 2F 2C 2F 2F AD"},
        {"5000 settings at 115200", lcd::Stx5000, 5, 0, 0,
         "01 30 30 00 C2 01 00 01 80 25 00 00 01 00 0A 00 00 64 00 80 25 00 00 01 00 0A 00 00 64 00 00 C2 01 00 01 08 "
         "00 50 1F 00 00 00 32 08 01 00 0A 00 00 64 00 31"},
        {"5000 key map", lcd::Stx5000, 5, 4, 0,
         "01 31 C1 00 01 51 00 01 57 00 01 45 00 01 52 00 01 54 00 01 59 00 01 55 00 01 49 00 01 41 00 01 53 00 01 44 "
         "00 01 46 00 01 47 00 01 48 00 01 4A 00 01 4B 00 02 03 00 01 5A 00 01 58 00 01 43 00 01 56 00 01 42 00 01 4E "
         "00 01 4D 00 02 10 00 01 40 00 01 20 00 00 00 00 01 3A 00 01 2F 00 01 2C 00 01 2E 00 02 08 00 02 09 00 02 0A "
         "00 02 0B 00 02 0C 00 02 0D 00 02 00 00 02 0E 00 01 31 00 01 32 00 01 33 00 02 00 00 02 0F 00 01 5C 00 01 4F "
         "00 01 50 00 01 34 00 01 35 00 01 36 00 02 01 00 02 06 00 02 07 00 01 2D 00 01 4C 00 01 37 00 01 38 00 01 39 "
         "00 01 30 00 00 00 00 00 00 00 00 00 00 00 00 00 52"},
        {"2000 settings, no outputs, device 1", lcd::Stx2000, 4, 0, 1,
         "01 01 1F 00 C2 01 00 01 64 14 00 03 00 00 00 08 80 25 00 00 01 00 0A 00 00 64 00 00 14 00 14 00 0A 0A B8"},
        {"2000 negative display", lcd::Stx2000, 4, 1, 1, "01 04 02 01 01 09"},
        {"1200 first", lcd::Stx1200, 2, 0, 5, "05 0B 09 19 0D 0A"},
        {"1200 second", lcd::Stx1200, 2, 1, 5, "05 0C 03 14 0D 0A"},
        {"1000 first, no checksum", lcd::Stx1000, 2, 0, 5, "05 0B 03 00 0D 0A"},
        {"1000 second", lcd::Stx1000, 2, 1, 5, "05 0C 03 00 0D 0A"},
    };
    // The checksum in the 4000, 5000, 2000 and 1200 rows is a byte sum modulo 256. For the
    // backlight 10+27+04+00+00+FF+C8 is 202 hex, which leaves 02. The 1200 sums three bytes,
    // 05+0B+09 = 19, and puts the result before 0D 0A; the 1000 has 00 in that place.
    for (const auto &row : rows) {
        SCOPED_TRACE(row.Name);
        const std::vector<QByteArray> frames = StartupFrames(row.Kind, s);
        // Has to stop the test on a wrong count, because the next line indexes the vector without
        // a range check.
        ASSERT_EQ(frames.size(), row.Count);
        EXPECT_EQ(HexOf(Sent(row.Kind, frames[row.Index], row.Address)), HexOf(Hex(row.Bytes)));
    }
    EXPECT_TRUE(StartupFrames(lcd::KindNone, s).empty());
}

TEST(LcdUploadFrames, Stx5000TextFramesCarryTheLinesAsUtf8)
{
    // The Polish letters take two bytes each in UTF-8, so the second line has four characters but
    // seven bytes. A frame built by counting characters would come out wrong here.
    const std::array<QString, 4> lines{QStringLiteral("Waga"), QStringLiteral("Łódź"), QString(), QString()};
    TStartSettings s;
    s.Lines = lines;
    const std::vector<QByteArray> f = StartupFrames(lcd::Stx5000, s);
    ASSERT_EQ(f.size(), 5u);
    // Frames 1 to 3 have one fixed length whatever text they carry; the offsets used below depend
    // on it.
    for (size_t i : {1u, 2u, 3u})
        ASSERT_EQ(f[i].size(), 247) << i;
    // Five leading bytes, then the four lines, each closed with 0D 0A even when empty: 5 + 6 + 9 +
    // 2 + 2 = 24 bytes.
    const QByteArray head = Hex("01 32 F3 04 08 57 61 67 61 0D 0A C5 81 C3 B3 64 C5 BA 0D 0A 0D 0A 0D 0A");
    const QByteArray sent = Sent(lcd::Stx5000, f[1]);
    EXPECT_EQ(HexOf(sent.left(head.size())), HexOf(head));
    // The room after the text, 246 - 24 = 222 bytes, must be zero. Old or random bytes there would
    // also change the checksum.
    EXPECT_EQ(sent.mid(head.size(), 246 - head.size()), QByteArray(246 - int(head.size()), '\0'));
    // Byte 246 is the last of the 247 and holds the sum of the 246 before it, modulo 256.
    EXPECT_EQ(quint8(sent[246]), 0xAD);
    EXPECT_EQ(f[2].left(2), Hex("01 33"));
    // The comparison starts at byte 3, since the second byte differs between the two frames: 32 in
    // one, 33 in the other.
    EXPECT_EQ(f[2].mid(3), f[1].mid(3)) << "both text frames carry the same text";
    EXPECT_EQ(HexOf(Sent(lcd::Stx5000, f[3]).left(7)), "01 34 F3 04 08 20 00");
    // The fourth frame holds a single blank in place of the lines, so its sum is 01+34+F3+04+08+20
    // = 154 hex, giving 54. A stray byte in the rest of the frame would show up here.
    EXPECT_EQ(quint8(Sent(lcd::Stx5000, f[3])[246]), 0x54);
}

TEST(LcdUploadFrames, Stx5000TextRoomEndsBeforeTheChecksum)
{
    // Four lines of twenty three-byte characters need 248 bytes; the frame has
    // 241 between its header and its checksum.
    EXPECT_EQ(kStx5000TextRoom, 241);
    // The euro sign takes three bytes in UTF-8, so 241 bytes cannot be filled evenly and the cut
    // falls inside the fourth line.
    const QString euro(20, QChar(0x20AC));
    const std::array<QString, 4> lines{euro, euro, euro, euro};
    const QByteArray f = Stx5000Text(0x32, lines);
    ASSERT_EQ(f.size(), 247);
    const QByteArray text = f.mid(5, 241);
    // The text ends at the first zero byte; when the room is filled to the last byte there is no
    // zero and the whole field counts.
    const QByteArray kept = text.left(text.indexOf('\0') < 0 ? text.size() : text.indexOf('\0'));
    const QByteArray full = (euro + "\r\n" + euro + "\r\n" + euro + "\r\n" + euro + "\r\n").toUtf8();
    EXPECT_TRUE(full.startsWith(kept));
    // Three lines with their CR LF (3 x 62 bytes), then the 18 whole euros that fit.
    EXPECT_EQ(kept.size(), 3 * 62 + 18 * 3);
    // A character cut in the middle would decode to the replacement character and encode back to
    // other bytes, so the round trip shows that the cut falls between characters. Here 241 - 186
    // leaves 55 bytes, 18 euros take 54, and one byte stays zero.
    EXPECT_EQ(QString::fromUtf8(kept).toUtf8(), kept);
    // The checksum goes into its own place, not over the text.
    const QByteArray sent = Sent(lcd::Stx5000, f);
    EXPECT_EQ(sent.left(246), f.left(246));
    // The sum is worked out here independently of PrepareFrame, over bytes 0 to 245, and wraps at
    // 256 through the cast.
    quint8 sum = 0;
    for (char c : f.left(246))
        sum = quint8(sum + quint8(c));
    EXPECT_EQ(quint8(sent[246]), sum);
}

TEST(LcdUploadFrames, AddressFramesOfTheAddressedPrograms)
{
    // AddressFrame takes the present address and then the new one. The frame goes out under the
    // present address, 09, and carries the new one as 0C; the sum 09+A2+02+A4+0C is 15D hex, so
    // the checksum is 5D.
    EXPECT_EQ(HexOf(Sent(lcd::Stx2000, AddressFrame(lcd::Stx2000, 9, 12), 9)), "09 A2 02 A4 0C 5D");
    // Device 2 of an STX 1200 from 2 to 7: the sum of the first three bytes in the fourth.
    EXPECT_EQ(HexOf(Sent(lcd::Stx1200, AddressFrame(lcd::Stx1200, 2, 7), 2)), "02 0A 07 13 0D 0A");
    // The same layout as for the 1200, but the fourth byte stays 00 because this program has no
    // checksum.
    EXPECT_EQ(HexOf(Sent(lcd::Stx1000, AddressFrame(lcd::Stx1000, 2, 7), 2)), "02 0A 07 00 0D 0A");
    // An empty frame means that the program has no address to set; the frame's address button
    // relies on the same distinction further down.
    EXPECT_TRUE(AddressFrame(lcd::Stx4000, 1, 2).isEmpty());
    EXPECT_TRUE(AddressFrame(lcd::Stx5000, 1, 2).isEmpty());
}

TEST(LcdUploadFrames, Stx4000LinesTakeTwentyUpperCaseAnsiCharacters)
{
    // The field is 20 bytes wide: shorter text is padded with blanks, longer text is cut. The last
    // row shows that upper-casing comes before the encoding and covers the Polish letters, as ż, ó
    // and ł become AF, D3 and A3, the codes of the capitals.
    const struct
    {
        QString Line;
        QByteArray Field;
    } rows[] = {
        {QStringLiteral("abc"), QByteArray("ABC") + QByteArray(17, ' ')},
        {QStringLiteral("12345678901234567890"), QByteArray("12345678901234567890")},
        {QStringLiteral("123456789012345678901234"), QByteArray("12345678901234567890")},
        {QStringLiteral("żółw"), QByteArray("\xAF\xD3\xA3W") + QByteArray(16, ' ')}, // code page 1250
    };
    for (const auto &row : rows) {
        // The first argument, 2, comes back as the fourth byte of the frame.
        const QByteArray f = Stx4000Line(2, row.Line);
        ASSERT_EQ(f.size(), 38);
        EXPECT_EQ(HexOf(f.left(5)), "10 26 22 02 01");
        EXPECT_EQ(HexOf(f.mid(5, 20)), HexOf(row.Field)) << row.Line.toStdString();
        // The closing 13 bytes complete 5 + 20 + 13 = 38. The last of them is still 00 because
        // this frame has not been through PrepareFrame, which writes the checksum there.
        EXPECT_EQ(HexOf(f.mid(25, 13)), "FF 00 00 00 00 00 00 00 00 00 00 00 00");
    }
}

TEST(LcdUploadFrames, Stx2000StartPictureFrames)
{
    TStartSettings s;
    s.Lines = {QStringLiteral("STACJA"), QStringLiteral("WAGA 1"), QString(), QString()};
    const std::vector<QByteArray> f = StartupFrames(lcd::Stx2000, s);
    ASSERT_EQ(f.size(), 4u);
    const QByteArray picture = StartPicture(s.Lines);
    ASSERT_EQ(picture.size(), 4096);
    // The picture is queued twice, in frames that differ in their fifth byte, FE and FD. Five
    // bytes in front, 4096 of picture and one for the checksum make 4102.
    for (size_t i : {2u, 3u}) {
        ASSERT_EQ(f[i].size(), 4102);
        EXPECT_EQ(HexOf(f[i].left(5)), i == 2 ? "01 70 01 10 FE" : "01 70 01 10 FD");
        EXPECT_EQ(f[i].mid(5, 4096), picture);
    }
    // Settings byte 11 follows the outputs in use.
    TStartSettings o;
    // With nothing else set, turning the outputs on changes 03 to 13 hex: one more bit is set and
    // the two low bits stay.
    o.OutputsUsed = true;
    EXPECT_EQ(quint8(StartupFrames(lcd::Stx2000, o)[0][11]), 0x13);
    EXPECT_EQ(quint8(f[0][11]), 0x03);
    // Negative is left at its default here, so the fifth byte is 00 and the sum is 08, against 01
    // and 09 in the golden rows above.
    EXPECT_EQ(HexOf(Sent(lcd::Stx2000, f[1], 1)), "01 04 02 01 00 08");
}

// ---------------------------------------------------------------------------
// The start picture

TEST(LcdStartPicture, DrawnWithTheBundledFaceWhiteOnBlack)
{
    const QFont font = StartPictureFont();
    // QFontInfo reports the face Qt really matched, whereas the QFont would only return the name
    // asked for. This catches a bundled face that failed to load and was replaced by another.
    EXPECT_EQ(QFontInfo(font).family(), QStringLiteral("Carlito"));
    // The size is set in pixels, which keeps it independent of the screen's resolution.
    EXPECT_EQ(font.pixelSize(), 12);
    const std::array<QString, 4> lines{QStringLiteral("STACJA"), QStringLiteral("WAGA 1"), QString(),
                                       QStringLiteral("Wjazd")};
    const QByteArray p = StartPicture(lines);
    ASSERT_EQ(p.size(), 4096);
    // The same lines as an image, so the packed bytes can be checked pixel by pixel against what
    // was drawn.
    const QImage img = StartPictureImage(lines);
    // The metrics are taken for the image as paint device, so the widths do not depend on a
    // screen.
    const QFontMetrics fm(font, &img);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        // The line's pixels, unpacked from the bytes: left pixel in the high nibble.
        int left = 128, right = -1, top = 64, bottom = -1;
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 128; ++x) {
                // A row of 128 pixels takes 64 bytes, two pixels to a byte. Pixel x = 5, y = 1 is
                // in byte 64 + 2 = 66, in the low nibble because x is odd.
                const quint8 b = quint8(p[y * 64 + x / 2]);
                const int v = x % 2 ? b & 0x0F : b >> 4;
                ASSERT_TRUE(v == 0x0 || v == 0xF) << "black and white only";
                // Grey levels from antialiasing are split at 128: the brighter half becomes F, the
                // rest 0.
                EXPECT_EQ(v == 0xF, qGray(img.pixel(x, y)) >= 128);
                if (v && y >= 16 * i + 2 && y < 16 * i + 18) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
            }
        // For an empty line the start values must survive, which means that not one lit pixel was
        // found in its band.
        if (lines[size_t(i)].isEmpty()) {
            EXPECT_EQ(right, -1);
            continue;
        }
        ASSERT_GE(right, 0);
        // Inside the text's cell, and the ink centred on the picture.
        const int width = fm.horizontalAdvance(lines[size_t(i)]);
        const int x = PictureLineLeft(width);
        // One pixel of slack on the left, as a glyph's ink may reach slightly outside its advance
        // width.
        EXPECT_GE(left, x - 1);
        EXPECT_LE(right, x + width);
        // 63.5 is the middle of columns 0 to 127. The tolerance covers the uneven blank margins at
        // both sides of the glyphs and the rounding of the left edge.
        EXPECT_NEAR((left + right) / 2.0, 63.5, 2.0);
        EXPECT_GE(top, 16 * i + 2);
        EXPECT_LE(bottom, 16 * i + 2 + fm.height());
    }
    // Golden: the picture of these lines, as the terminal receives it.
    EXPECT_EQ(QCryptographicHash::hash(p, QCryptographicHash::Sha1).toHex().toStdString(), "4a91690e734e7eed8d16355b722fb7070d5caaad");
}

TEST(LcdStartPicture, CentringRoundsHalvesToEvenAndClipsWideText)
{
    // Half of what the text leaves of 128 pixels: (128 - 100) / 2 = 14. Halves go to the even
    // neighbour, so 13.5 becomes 14 but 12.5 becomes 12; rounding halves up would give 13 in the
    // second case.
    EXPECT_EQ(PictureLineLeft(100), 14);
    EXPECT_EQ(PictureLineLeft(101), 14); // 13.5
    EXPECT_EQ(PictureLineLeft(103), 12); // 12.5
    EXPECT_EQ(PictureLineLeft(128), 0);
    // Text wider than the picture gets a negative start and so loses the same amount on both
    // sides.
    EXPECT_EQ(PictureLineLeft(140), -6);
    const QByteArray wide = StartPicture({QStringLiteral("MMMMMMMMMMMMMMMMMMMMMMMMMMMMMM"), QString(), QString(), QString()});
    ASSERT_EQ(wide.size(), 4096);
    EXPECT_NE(wide.left(18 * 64), QByteArray(18 * 64, '\0'));
    EXPECT_EQ(wide.mid(18 * 64), QByteArray(4096 - 18 * 64, '\0'));
}

TEST(LcdStartLines, CentringPutsHalfTheRoomBeforeTheTrimmedText)
{
    // The blanks are half of 20 minus the trimmed length, with halves rounded to even. No blanks
    // are added after the text, text over 20 characters is not cut here, and an empty line becomes
    // 10 blanks.
    const struct
    {
        const char *In;
        int Blanks;
        const char *Text;
    } rows[] = {
        {"abc", 8, "abc"},                                   // 8.5 -> 8
        {"a", 10, "a"},                                      // 9.5 -> 10
        {"  ab  ", 9, "ab"},                                 // trimmed first
        {"12345678901234567890", 0, "12345678901234567890"}, // full line unchanged
        {" 1234567890123456789012 ", 0, "1234567890123456789012"},
        {"", 10, ""},
    };
    for (const auto &row : rows)
        EXPECT_EQ(CenterStartLine(QString::fromLatin1(row.In)),
                  QString(row.Blanks, QLatin1Char(' ')) + QString::fromLatin1(row.Text))
            << row.In;
    // The list position and the program kind are translated in both directions; a kind the list
    // does not know, such as 7, falls back to position 0, the entry without a program.
    EXPECT_EQ(ProgramKindOfIndex(4), lcd::Stx1200);
    EXPECT_EQ(IndexOfProgramKind(lcd::Stx1000), 5);
    EXPECT_EQ(IndexOfProgramKind(7), 0);
}

// ---------------------------------------------------------------------------
// The settings frame over a real settings file

namespace {

// Chains a temporary settings file, the store read from it, terminal number 2 and the frame over
// that terminal. Open must run first in each test, because the pointers are empty until then.
class LcdFrame : public ::testing::Test
{
protected:
    // A terminal loaded from the section text, and the frame over it.
    void Open(const QByteArray &section)
    {
        ASSERT_TRUE(dir.isValid());
        file = dir.filePath(QStringLiteral("conf.ini"));
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[LCD_2]\r\n" + section);
        // Closed before the store loads the file, so that the buffered text has reached the disk.
        f.close();
        config = std::make_unique<TConfig>();
        config->SetFileName(file);
        ASSERT_TRUE(config->Load());
        // The number 2 selects the section LCD_2, the one written to the file above.
        lcd = std::make_unique<TDadeLCD>(2, nullptr);
        lcd->Config->Load(*config);
        // The load adds the missing keys with their defaults, as at the station's start.
        ASSERT_TRUE(config->Save());
        frame = std::make_unique<TFrameOptionTerminal>();
        // The frame must know its terminal before it can load from it.
        frame->SetTerminal(lcd.get());
        frame->LoadFromTerminal();
        // Failure texts are collected in a list, where a test can count and read them.
        frame->ShowFailure = [this](const QString &t) { failures << t; };
    }
    // Reads the store in memory, not the file. The odd default tells a missing key apart from one
    // stored with an empty value.
    QString Stored(const char *key) { return config->ReadString(QStringLiteral("LCD_2"), QString::fromLatin1(key), QStringLiteral("<none>")); }
    // Saves into the store and back into its file; the keys the file gained or changed.
    QStringList SaveAndDiff()
    {
        // Taken before the save. Open has already written the defaults to the file, so keys that
        // were merely missing from the test's section do not appear as changes.
        const QByteArray before = ReadFile();
        frame->SaveSettings(*config);
        EXPECT_TRUE(config->Save());
        const QList<QByteArray> old = before.split('\n');
        QStringList changed;
        // A line counts as changed when the old file has no identical line, carriage return
        // included. Keys that were removed or just moved are therefore not reported.
        for (const QByteArray &l : ReadFile().split('\n'))
            if (!old.contains(l) && l.contains('='))
                changed << QString::fromUtf8(l.trimmed().split('=').first());
        // Sorted, so that tests can list the expected keys alphabetically whatever their order in
        // the file.
        changed.sort();
        return changed;
    }
    // Gives an empty array when the file cannot be opened.
    QByteArray ReadFile()
    {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QTemporaryDir dir;
    QString file;
    // The members are destroyed in reverse order, so the frame goes before the terminal it points
    // to, and the temporary directory goes last of these objects. Keep this order when adding
    // members.
    std::unique_ptr<TConfig> config;
    std::unique_ptr<TDadeLCD> lcd;
    std::unique_ptr<TFrameOptionTerminal> frame;
    QStringList failures;
};

} // namespace

TEST_F(LcdFrame, AnEmptySectionShowsTheDefaults)
{
    Open("");
    EXPECT_FALSE(frame->ChBoxLCD->isChecked());
    EXPECT_EQ(frame->CmbBoxLCD_Prg->currentIndex(), 0);
    EXPECT_FALSE(frame->CmbBoxLCD_Prg->isEnabled());
    EXPECT_FALSE(frame->CmbBoxPort_LCD->isEnabled());
    EXPECT_TRUE(frame->chbLCD_NoValuesDouble->isChecked());
    EXPECT_TRUE(frame->chbLCD_FotoKomDisabledWgt->isChecked());
    EXPECT_EQ(frame->cmbLCDFotokomStyk_1->currentText(), QStringLiteral("NO"));
    EXPECT_EQ(frame->cmbLCDFotokomStyk_2->currentText(), QStringLiteral("NO"));
    EXPECT_EQ(frame->seDeviceAdr_1->value(), 1);
    EXPECT_EQ(frame->seDeviceAdr_2->value(), 2);
    EXPECT_EQ(frame->seLCD_PrinterEmailInterwal->value(), 1440);
    EXPECT_EQ(frame->seLCD_InterwalData->value(), 40);
    EXPECT_EQ(frame->dtpLCD_ActivityTimeStop->time().hour(), 23);
    EXPECT_FALSE(frame->seDeviceAdr_2->isEnabled());
    EXPECT_TRUE(frame->KeptKeys().isEmpty());
    // An unchanged frame leaves the file as it was (Type is written with the value it has).
    EXPECT_EQ(SaveAndDiff(), QStringList{});
}

TEST_F(LcdFrame, EnablingRulesFollowTheirSwitches)
{
    Open("Active=1\r\nType=1\r\n");
    EXPECT_TRUE(frame->CmbBoxPort_LCD->isEnabled());
    EXPECT_FALSE(frame->Edt_IP->isEnabled());
    // Ethernet swaps the two kinds of link: the address and port fields open and the serial port
    // closes.
    frame->ChBoxEth->setChecked(true);
    EXPECT_TRUE(frame->Edt_IP->isEnabled());
    EXPECT_TRUE(frame->edtIpPort->isEnabled());
    EXPECT_FALSE(frame->CmbBoxPort_LCD->isEnabled());
    frame->ChBoxLCD->setChecked(false);
    EXPECT_FALSE(frame->Edt_IP->isEnabled());
    EXPECT_FALSE(frame->ChBoxEth->isEnabled());
    // These rows run with the terminal itself unticked, which shows that each group follows its
    // own switch and not the main one.
    const struct
    {
        QCheckBox *Switch;
        std::vector<QWidget *> Controls;
    } rows[] = {
        {frame->chbDeviceEnabled2, {frame->seDeviceAdr_2, frame->btnLCDAddress_2}},
        {frame->chbLCD_DisplayActivityTime, {frame->dtpLCD_ActivityTimeStart, frame->dtpLCD_ActivityTimeStop}},
        {frame->chbLCD_LightEnabled, {frame->dtpLCD_LightStart, frame->dtpLCD_LightStop}},
        {frame->chbLCD_Fotokom_1, {frame->cmbLCDFotokomStyk_1}},
        {frame->chbLCD_Fotokom_2, {frame->cmbLCDFotokomStyk_2}},
    };
    for (const auto &row : rows)
        for (bool on : {true, false}) {
            row.Switch->setChecked(on);
            for (QWidget *w : row.Controls)
                EXPECT_EQ(w->isEnabled(), on) << row.Switch->objectName().toStdString();
        }
}

TEST_F(LcdFrame, ThePaperOutEmailIsEnabledByThePaperCheck)
{
    // The e-mail needs the paper check; its address and interval need the e-mail.
    Open("Active=1\r\nType=2\r\n");
    const struct
    {
        bool Check, Mail;
        bool MailEnabled, FieldsEnabled;
    } rows[] = {{false, false, false, false}, {true, false, true, false}, {true, true, true, true},
                {false, true, false, false}};
    // The e-mail box follows the paper check, and the fields need both ticks. In the last row the
    // e-mail tick is still set but the paper check is off, so the fields stay closed; testing the
    // e-mail tick alone would open them.
    for (const auto &row : rows) {
        frame->chbLCD_IsPrinterPaperActive->setChecked(row.Check);
        frame->chbLCD_PrinterPaper_1->setChecked(row.Mail);
        EXPECT_EQ(frame->chbLCD_PrinterPaper_1->isEnabled(), row.MailEnabled);
        EXPECT_EQ(frame->edtLCD_PrinterEmail->isEnabled(), row.FieldsEnabled);
        EXPECT_EQ(frame->seLCD_PrinterEmailInterwal->isEnabled(), row.FieldsEnabled);
    }
    // Switched on and saved, the station reads the address and interval back.
    frame->chbLCD_IsPrinterPaperActive->setChecked(true);
    frame->chbLCD_PrinterPaper_1->setChecked(true);
    frame->edtLCD_PrinterEmail->setText(QStringLiteral("  waga@example.com "));
    frame->seLCD_PrinterEmailInterwal->setValue(60);
    SaveAndDiff();
    // A fresh configuration read from the store, so the values cannot come from the objects the
    // frame was working on.
    TTerminalConfig back(2);
    back.Load(*config);
    EXPECT_TRUE(back.LCD_PrinterPaperActive_1);
    EXPECT_EQ(back.LCD_PrinterPaperEmail, QStringLiteral("waga@example.com"));
    EXPECT_EQ(back.LCD_PrinterEmailInterwal, 60);
    // Loaded with the e-mail on, the fields open enabled.
    lcd->Config->Load(*config);
    frame->LoadFromTerminal();
    EXPECT_TRUE(frame->edtLCD_PrinterEmail->isEnabled());
}

TEST_F(LcdFrame, ProgramRulesOfTheWeighingLogicTab)
{
    Open("Active=1\r\nType=1\r\nLCD_IsInfo1Active=1\r\nLCD_IsInfo1IsReq=1\r\nLCD_IsTab2Active=1\r\n"
         "LCD_IsWgtTypeActive=1\r\nLCD_IsRfidEnabled=1\r\n");
    // The tick must be there at the start, or its removal by the program change below would prove
    // nothing.
    ASSERT_TRUE(frame->chbLCD_Info[0]->isChecked());
    // A program change treats the boxes in two ways: some lose their tick, others are just
    // disabled and keep it. The tick decides what is saved, so the difference reaches the settings
    // file.
    frame->CmbBoxLCD_Prg->setCurrentIndex(3); // STX 2000
    EXPECT_FALSE(frame->chbLCD_Info[0]->isChecked());
    EXPECT_FALSE(frame->chbLCD_Info[0]->isEnabled());
    EXPECT_TRUE(frame->chbLCD_InfoIsReq[0]->isChecked()) << "the required boxes keep their ticks";
    EXPECT_FALSE(frame->chbLCD_InfoIsReq[0]->isEnabled());
    EXPECT_FALSE(frame->chbLCD_NoValuesDouble->isChecked());
    EXPECT_TRUE(frame->chbLCD_Tab[1]->isEnabled());
    frame->CmbBoxLCD_Prg->setCurrentIndex(1); // back to STX 4000
    EXPECT_TRUE(frame->chbLCD_Info[0]->isEnabled());
    // Going back to a program that allows the box enables it but does not restore the tick it
    // lost.
    EXPECT_FALSE(frame->chbLCD_Info[0]->isChecked());
    frame->CmbBoxLCD_Prg->setCurrentIndex(4); // STX 1200
    EXPECT_FALSE(frame->chbLCD_Tab[1]->isEnabled());
    EXPECT_TRUE(frame->chbLCD_Tab[1]->isChecked());
    EXPECT_FALSE(frame->chbLCD_WgtType->isChecked());
    EXPECT_TRUE(frame->cmbReaderSet->isEnabled());
    // These three stay enabled even under the STX 1200, where the tab box is disabled.
    for (QCheckBox *never : {frame->chbLCD_RfidEnabled, frame->chbLCD_IsCustomizedCard, frame->chbLCD_GetCardOnWgtWindow})
        EXPECT_TRUE(never->isEnabled());
    EXPECT_TRUE(frame->chbLCD_RfidEnabled->isChecked());
    const QStringList changed = SaveAndDiff();
    EXPECT_TRUE(changed.contains(QStringLiteral("Type")));
    EXPECT_EQ(Stored("Type"), QStringLiteral("4"));
    EXPECT_EQ(Stored("LCD_IsTab2Active"), QStringLiteral("1")) << "saved as it stands";
    // The default is true, so a missing key would fail as well; the unticked box must really have
    // been written.
    EXPECT_EQ(config->ReadBool(QStringLiteral("LCD_2"), QStringLiteral("LCD_IsInfo1Active"), true), false);
}

TEST_F(LcdFrame, UntickingTheTerminalWritesInactiveAndNoProgram)
{
    Open("Active=1\r\nType=2\r\nCom=/dev/ttyS7\r\n");
    EXPECT_EQ(frame->CmbBoxPort_LCD->currentText(), QStringLiteral("/dev/ttyS7")) << "shown though not listed";
    frame->ChBoxLCD->setChecked(false);
    const QStringList changed = SaveAndDiff();
    // The program and the port are treated differently: Type is reset along with Active, while the
    // stored port remains for the next time the terminal is switched on.
    EXPECT_EQ(changed, (QStringList{QStringLiteral("Active"), QStringLiteral("Type")}));
    EXPECT_EQ(Stored("Type"), QStringLiteral("0"));
    lcd->Config->Load(*config);
    frame->LoadFromTerminal();
    EXPECT_EQ(frame->CmbBoxLCD_Prg->currentText(), QStringLiteral("- - -"));
    EXPECT_FALSE(frame->CmbBoxLCD_Prg->isEnabled());
}

TEST_F(LcdFrame, TrimmedTextsCompareTrimmed)
{
    // Values with blanks around them, as the store holds them in memory.
    Open("");
    const QString S = QStringLiteral("LCD_2");
    // Written straight into the store and not through the file, so that the blanks are certain to
    // be there when the terminal loads.
    config->WriteString(S, QStringLiteral("LCD_PrinterPaperEmail"), QStringLiteral("  a@b.pl  "));
    config->WriteString(S, QStringLiteral("EthernetIP"), QStringLiteral(" 10.0.0.5"));
    config->WriteString(S, QStringLiteral("LCD_Line1"), QStringLiteral("  Witamy"));
    lcd->Config->Load(*config);
    frame->LoadFromTerminal();
    EXPECT_EQ(frame->edtLCDLine[0]->text(), QStringLiteral("  Witamy"));
    // Nothing was edited, so this save must leave the stored blanks alone: the address and e-mail
    // are compared in trimmed form and count as equal.
    frame->SaveSettings(*config);
    EXPECT_EQ(config->ReadString(S, QStringLiteral("LCD_PrinterPaperEmail"), QString()), QStringLiteral("  a@b.pl  "))
        << "equal to its trimmed form: not rewritten";
    EXPECT_EQ(config->ReadString(S, QStringLiteral("EthernetIP"), QString()), QStringLiteral(" 10.0.0.5"));
    // After a real change the trimmed text is written. The start line is the exception, since
    // blanks in front of it are what centres it.
    frame->Edt_IP->setText(QStringLiteral(" 10.0.0.6 "));
    frame->edtLCDLine[0]->setText(QStringLiteral("  Witamy "));
    frame->edtLCD_PrinterEmail->setText(QStringLiteral("c@d.pl "));
    frame->SaveSettings(*config);
    EXPECT_EQ(config->ReadString(S, QStringLiteral("EthernetIP"), QString()), QStringLiteral("10.0.0.6"));
    EXPECT_EQ(config->ReadString(S, QStringLiteral("LCD_PrinterPaperEmail"), QString()), QStringLiteral("c@d.pl"));
    EXPECT_EQ(config->ReadString(S, QStringLiteral("LCD_Line1"), QString()), QStringLiteral("  Witamy "))
        << "the lines are kept as typed";
}

TEST_F(LcdFrame, StoredValuesTheControlsCannotShowAreKept)
{
    // Past the spin ranges, an item the list has not, a line longer than the edit.
    Open("LCD_CopyNbr=9\r\nLCD_InterwalInfo=0\r\nLCD_PrinterBaudrateIdx=7\r\nScl_Nbr=6\r\n"
         "LCD_Line2=123456789012345678901234\r\nLCD_LightTimeStart=45000.25\r\n");
    // The spin box shows its maximum, 5, for the stored 9. Saving what is shown would silently
    // turn 9 into 5, hence the list of kept keys.
    EXPECT_EQ(frame->seLCD_CopyNbr->value(), 5);
    EXPECT_EQ(frame->cmbLCD_PrinterBaudrate->currentIndex(), -1);
    // The time is the fraction of a day: 0.25 of 24 hours is 6:00. The day part, 45000, cannot be
    // seen in the control.
    EXPECT_EQ(frame->dtpLCD_LightStart->time(), QTime(6, 0));
    // The light time is not among the kept keys although its day is hidden; the save puts the
    // stored day back instead.
    QStringList kept = frame->KeptKeys();
    kept.sort();
    EXPECT_EQ(kept, (QStringList{QStringLiteral("LCD_CopyNbr"), QStringLiteral("LCD_InterwalInfo"),
                                 QStringLiteral("LCD_Line2"), QStringLiteral("LCD_PrinterBaudrateIdx"),
                                 QStringLiteral("Scl_Nbr")}));
    EXPECT_EQ(SaveAndDiff(), QStringList{});
    EXPECT_EQ(Stored("LCD_CopyNbr"), QStringLiteral("9"));
    EXPECT_EQ(Stored("LCD_PrinterBaudrateIdx"), QStringLiteral("7"));
    EXPECT_EQ(Stored("Scl_Nbr"), QStringLiteral("6"));
    EXPECT_EQ(Stored("LCD_Line2"), QStringLiteral("123456789012345678901234"));
    EXPECT_EQ(Stored("LCD_LightTimeStart"), QStringLiteral("45000.25"));
    // Changed by the operator, the control's value is written.
    frame->seLCD_CopyNbr->setValue(3);
    frame->cmbLCD_PrinterBaudrate->setCurrentIndex(1);
    frame->dtpLCD_LightStart->setTime(QTime(7, 30));
    EXPECT_EQ(SaveAndDiff(), (QStringList{QStringLiteral("LCD_CopyNbr"), QStringLiteral("LCD_LightTimeStart"),
                                          QStringLiteral("LCD_PrinterBaudrateIdx")}));
    EXPECT_EQ(Stored("LCD_CopyNbr"), QStringLiteral("3"));
    // 7:30 is 7.5 / 24 = 0.3125 of a day, so 45000.3125 is expected: the new time on the old day.
    EXPECT_DOUBLE_EQ(config->ReadFloat(QStringLiteral("LCD_2"), QStringLiteral("LCD_LightTimeStart"), 0),
                     45000 + 7.5 / 24) << "the stored day is kept";
}

TEST_F(LcdFrame, CentreButtonsCentreTheirLine)
{
    Open("");
    frame->edtLCDLine[2]->setText(QStringLiteral("abc"));
    frame->actLCDCenter[2]->trigger();
    EXPECT_EQ(frame->edtLCDLine[2]->text(), QString(8, QLatin1Char(' ')) + QStringLiteral("abc"));
    frame->edtLCDLine[0]->setText(QStringLiteral("x"));
    frame->btnLCDCenter[0]->click();
    EXPECT_EQ(frame->edtLCDLine[0]->text(), QString(10, QLatin1Char(' ')) + QStringLiteral("x"));
}

TEST_F(LcdFrame, ANewAddressMustBeOneTo255)
{
    // The port does not exist, so the test cannot reach a real device.
    Open("Active=1\r\nType=4\r\nDeviceNbr_1=5\r\nCom=/nonexistent/tty\r\n");
    ASSERT_EQ(frame->ProgramKind(), lcd::Stx1200);
    const struct
    {
        const char *Typed;
        bool Accepted;
    } rows[] = {{"abc", false}, {"0", false}, {"256", false}, {"-3", false}, {"", false}, {"7", true}, {"255", true}};
    for (const auto &row : rows) {
        SCOPED_TRACE(row.Typed);
        failures.clear();
        // Set again for each row, because an accepted address stays in the spin box and would
        // change the next prompt.
        frame->seDeviceAdr_1->setValue(5);
        QString asked;
        // Stands in for the prompt: notes what it was opened with, puts in the typed text and
        // returns true, as if the operator had confirmed it.
        frame->AskText = [&](TInputText &in) {
            asked = in.Caption + QLatin1Char('|') + in.Text + QLatin1Char('|') + QString::number(in.MaxLength);
            in.Text = QString::fromLatin1(row.Typed);
            return true;
        };
        frame->actLCDAddress_1->trigger();
        // The prompt opens with the present address and takes at most three characters. The check
        // also proves that it was opened at all.
        EXPECT_EQ(asked, QStringLiteral("Podaj nowy adres urządzenia|5|3"));
        EXPECT_EQ(frame->TimerSendLCD->isActive(), row.Accepted);
        if (row.Accepted) {
            EXPECT_EQ(frame->seDeviceAdr_1->value(), QByteArray(row.Typed).toInt());
            EXPECT_TRUE(failures.isEmpty());
        } else {
            EXPECT_EQ(frame->seDeviceAdr_1->value(), 5) << "the spin edit keeps the address";
            ASSERT_EQ(failures.size(), 1);
            EXPECT_TRUE(failures[0].contains(QStringLiteral("255")));
        }
        // Stopped before the event loop can fire it, so an accepted address starts an upload but
        // does not carry it out.
        frame->TimerSendLCD->stop();
        // A progress window left by this row would otherwise still be there for the next one.
        if (FormProgress)
            delete FormProgress;
    }
    EXPECT_TRUE(lcd->UploadFrames.empty());
}

TEST_F(LcdFrame, AddressButtonsOfUnaddressedProgramsSetTheKindOnly)
{
    Open("Active=1\r\nType=2\r\nCom=/nonexistent/tty\r\n");
    bool asked = false;
    // The assignment is also the return value: the flag is set and the prompt counts as confirmed.
    frame->AskText = [&](TInputText &) { return asked = true; };
    // Cleared so that whatever the action copies into the configuration can be seen. Afterwards
    // the kind is set but the port is still empty, which shows that the link was not copied.
    lcd->Config->TerminalKind = 0;
    lcd->Config->Com.clear();
    frame->actLCDAddress_1->trigger();
    EXPECT_FALSE(asked);
    EXPECT_EQ(lcd->Config->TerminalKind, lcd::Stx5000);
    EXPECT_TRUE(lcd->Config->Com.isEmpty());
    EXPECT_FALSE(lcd->IsConnected());
    // "- - -": nothing at all.
    frame->CmbBoxLCD_Prg->setCurrentIndex(0);
    frame->actSendToLCD->trigger();
    EXPECT_FALSE(frame->TimerSendLCD->isActive());
    EXPECT_EQ(lcd->Config->TerminalKind, lcd::Stx5000);
}

TEST_F(LcdFrame, SendingCopiesTheLinkAndTheSaveStillWritesIt)
{
    Open("Active=1\r\nType=1\r\nCom=/dev/ttyS0\r\n");
    frame->CmbBoxPort_LCD->setEditText(QStringLiteral("/nonexistent/ttyLCD"));
    // No waiting time for the first answer, so the timer routine called below gives up on its
    // first run.
    frame->FirstAnswerWaitMs = 0;
    frame->actSendToLCD->trigger();
    EXPECT_EQ(lcd->Config->Com, QStringLiteral("/nonexistent/ttyLCD"));
    EXPECT_EQ(lcd->Config->TerminalKind, lcd::Stx4000);
    ASSERT_TRUE(FormProgress);
    // One step for each of the seven start frames of the STX 4000.
    EXPECT_EQ(FormProgress->ProgressBar->maximum(), 7);
    // The timer is stopped and its routine called by hand, which makes the result independent of
    // the event loop's timing.
    frame->TimerSendLCD->stop();
    frame->TimerSendLCDTimer(); // nobody answers
    EXPECT_EQ(failures, QStringList{QStringLiteral("Brak połączenia z terminalem!")});
    EXPECT_TRUE(lcd->UploadFrames.empty());
    // Pending events are handled first, so the window has had its chance to close before it is
    // looked for.
    QCoreApplication::processEvents();
    EXPECT_FALSE(FormProgress);
    // Sending has already put the new port into the terminal's configuration. The save must still
    // see a difference, so it has to compare with the store and not with that configuration.
    EXPECT_EQ(SaveAndDiff(), QStringList{QStringLiteral("Com")}) << "Type stays 1";
    EXPECT_EQ(Stored("Com"), QStringLiteral("/nonexistent/ttyLCD"));
}

// ---------------------------------------------------------------------------
// In the settings window

TEST_F(OptionsWindow, ThreeLcdFramesShowTheirTerminalsAndOkSavesTheirSections)
{
    // This Open takes the text of the whole file, section names included, unlike the one of the
    // LcdFrame fixture. Terminals 1 and 2 have no section here.
    Open("[TabKln]\r\nName=KONTRAHENT\r\n[Tab1]\r\nName=TOWAR\r\n[LCD_3]\r\nActive=1\r\nType=3\r\nDeviceNbr_1=7\r\n");
    ASSERT_EQ(form->findChildren<TFrameOptionTerminal *>().size(), 3);
    for (int n = 1; n <= 3; ++n) {
        auto *frame = Child<TFrameOptionTerminal>(QStringLiteral("FrameOptionTerminal%1").arg(n));
        ASSERT_TRUE(frame);
        // Frame numbers start at 1 and the list of terminals at 0; a slip here would show one
        // terminal's settings under another's tab.
        EXPECT_EQ(frame->Terminal(), options->Terminals[size_t(n - 1)].get());
        EXPECT_EQ(frame->parentWidget()->objectName(), QStringLiteral("tsLCD_Terminal%1").arg(n));
    }
    auto *third = Child<TFrameOptionTerminal>(QStringLiteral("FrameOptionTerminal3"));
    EXPECT_TRUE(third->ChBoxLCD->isChecked());
    EXPECT_EQ(third->CmbBoxLCD_Prg->currentText(), QStringLiteral("STX 2000"));
    EXPECT_EQ(third->seDeviceAdr_1->value(), 7);
    third->seDeviceAdr_1->setValue(8);
    ASSERT_TRUE(PressOK());
    // Checked in the saved settings, not in the controls.
    const auto saved = Saved();
    EXPECT_EQ(saved->ReadInteger(QStringLiteral("LCD_3"), QStringLiteral("DeviceNbr_1"), 0), 8);
    EXPECT_EQ(saved->ReadInteger(QStringLiteral("LCD_3"), QStringLiteral("Type"), 0), 3);
    // Terminal 1 had no section, so saving must have created it. The default of -1 tells a key
    // that was not written from a stored 0.
    EXPECT_EQ(saved->ReadInteger(QStringLiteral("LCD_1"), QStringLiteral("Type"), -1), 0);
}
