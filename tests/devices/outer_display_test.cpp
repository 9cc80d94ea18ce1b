// The outer displays: the frames of their protocols as tables, the Ostra,
// ADRIS and LedIT cycles over pseudo-terminals, the after-weighing alternation,
// and the graphic display's picture file.

#include <gtest/gtest.h>

#include <QImage>

#include "devices/vykDisplayOuter.h"
#include "support/DeviceRigs.h"
#include "support/TestFolders.h"

using vyktest::waitUntil;

namespace {

QByteArray Hex(const char *h) { return QByteArray::fromHex(QByteArray(h).replace(' ', "")); }

// These ten bytes close the expected Ostra frames. With the start byte 02 and eleven characters
// before them, a frame is 1 + 11 + 10 = 22 bytes long, the size NextFrame is asked for below.
const QByteArray kOstraTail = Hex("26 A0 30 30 30 30 30 0D 0A 04");

TEST(OuterDisplay, Frames)
{
    // An ADRIS frame ends with the low byte of the sum of the bytes before it: 20 + 33 + 00 gives
    // 53, and for AdrisScrollStart(16) the sum 158 leaves 58. Some LedIT literals are split after
    // \x02 because the hex escape would otherwise swallow the digits that follow. In the RGB
    // frames the digits of "-12" go out as 11 01 and 11 02, while in "A1" the digit stays the
    // character code 31.
    const std::pair<QByteArray, QByteArray> rows[] = {
        // Five digits: one leading blank; seven characters: six blanks.
        {TDisplay_Outer::OstraFrame(QStringLiteral("12340"), true), "\x02 12340     " + kOstraTail},
        {TDisplay_Outer::OstraFrame(QStringLiteral("1234567"), true), "\x02" + QByteArray(11, ' ') + kOstraTail},
        {TDisplay_Outer::OstraFrame(QStringLiteral("80"), false), "\x02______     " + kOstraTail},
        {TDisplay_Outer::OstraBlank(), "\x02" + QByteArray(11, ' ') + kOstraTail},
        {TDisplay_Outer::LedItFrame(QStringLiteral("  1250"), '2', '0', false, false), "\x02  1250\x03"},
        {TDisplay_Outer::LedItFrame(QStringLiteral("  1250"), '2', '0', true, false), "\x02" "2  1250\x03"},
        {TDisplay_Outer::LedItFrame(QStringLiteral("  1250"), '1', '8', true, true), "\x02" "188  1250\x03"},
        {TDisplay_Outer::LedItSpeedFrame(7), "\x02" "30:03000000000\x03"},
        {TDisplay_Outer::LedItSpeedFrame(4), "\x02" "00:03000000000\x03"},
        {TDisplay_Outer::LedItSpeedFrame(9), "\x02" "40:03000000000\x03"},
        {TDisplay_Outer::LedItSpeedFrame(12), "\x02" "30:03000000000\x03"},
        {TDisplay_Outer::AdrisText(" ", 0x89), Hex("20 31 06 00 00 89 20 FF FF") + char(0x20 + 0x31 + 6 + 0x89 + 0x20 + 0xFE - 0x100)},
        {TDisplay_Outer::AdrisScrollStart(10), Hex("20 33 03 80 03 00 D9")},
        {TDisplay_Outer::AdrisScrollStart(16), Hex("20 33 03 FF 03 00 58")},
        {TDisplay_Outer::AdrisScrollStop(), Hex("20 33 00 53")},
        {TDisplay_Outer::RgbFrame(QStringLiteral(" ")), Hex("08 0C 74 01 00 07 0A 00 FF 00 00 20 00 00 00 00 00 00")},
        {TDisplay_Outer::RgbFrame(QStringLiteral("-12")), Hex("08 0C 74 01 00 07 0A 00 FF 00 00 2D 11 01 11 02") + QByteArray(6, '\0')},
        {TDisplay_Outer::RgbFrame(QStringLiteral("A1")), Hex("08 0C 74 01 00 07 0A 00 FF 00 00 41 00 31") + QByteArray(6, '\0')},
        {TDisplay_Outer::SoehnleFrame(QStringLiteral("980"), true), QByteArray("   980   \r\n")},
        {TDisplay_Outer::SoehnleFrame(QStringLiteral("123456"), true), QByteArray("         \r\n")},
        {TDisplay_Outer::SoehnleFrame(QStringLiteral("980"), false), QByteArray(" _____   \r\n")},
    };
    for (const auto &[frame, expected] : rows)
        EXPECT_EQ(frame.toHex(' '), expected.toHex(' '));
}

TEST(OuterDisplay, SchenckShowsTonnesWithADecimalComma)
{
    // The number is divided by 1000 and shown with two decimals, right-aligned in seven places:
    // 12340 gives 12,34 and 40 gives 0,04. Empty or non-numeric text counts as zero.
    const std::pair<const char *, const char *> rows[] = {
        {"12340", "  12,34"}, {"40", "   0,04"}, {"", "   0,00"}, {"abc", "   0,00"},
    };
    for (const auto &[weight, shown] : rows) {
        const QByteArray f = TDisplay_Outer::SchenckFrame(QString::fromLatin1(weight), true);
        ASSERT_EQ(f.size(), 41);
        EXPECT_EQ(f.mid(12, 7), QByteArray(shown)) << weight;
    }
    // With the second argument false the given weight is ignored and zero is shown.
    EXPECT_EQ(TDisplay_Outer::SchenckFrame(QStringLiteral("12340"), false).mid(12, 7), QByteArray("   0,00"));
    EXPECT_EQ(TDisplay_Outer::SchenckFrame({}, false).right(1), Hex("FE"));
}

// The display writes to the slave side of a pseudo-terminal and the test plays the device on the
// other side. Members are destroyed in reverse order, so the display goes before the terminal it
// writes to.
struct DisplayOnPty : testing::Test
{
    vyktest::TDevicePty pty;
    TDisplay_Outer d{1};
    void SetUp() override
    {
        ASSERT_TRUE(pty.ok());
        d.Active = true;
        d.Com = pty.slavePath();
        d.BautRateIndex = 7;
    }
    // Bytes received but not yet consumed. NextFrame and WaitFor both take from the front, so the
    // order of their calls has to follow the order of the frames.
    QByteArray seen;
    // The next frame of the given size, from what came so far.
    QByteArray NextFrame(int size)
    {
        // The result of the wait is not checked: after a timeout the shorter remainder is returned
        // and the caller's comparison fails.
        waitUntil([&] {
            seen += pty.readAvailable();
            return seen.size() >= size;
        });
        const QByteArray f = seen.left(size);
        seen.remove(0, size);
        return f;
    }
    // Waits for a frame; what came before it and the frame itself are dropped.
    bool WaitFor(const QByteArray &frame)
    {
        return waitUntil([&] {
            seen += pty.readAvailable();
            // A frame that has arrived only in part is not found yet and stays in the buffer until
            // a later read completes it.
            const qsizetype at = seen.indexOf(frame);
            if (at < 0)
                return false;
            seen.remove(0, at + frame.size());
            return true;
        });
    }
};

TEST_F(DisplayOnPty, OstraSendsTheWeightEveryStepAndBlanksOnClose)
{
    d.DeviceType = TDisplay_Outer::Ostra;
    d.Open(true);
    ASSERT_TRUE(d.LinkFlag);
    EXPECT_EQ(NextFrame(22), TDisplay_Outer::OstraFrame({}, false));
    d.SetReading(true, QStringLiteral("12340"), 12340);
    // Frames with underscores may already be queued, so the weight frame is searched for rather
    // than expected next.
    ASSERT_TRUE(WaitFor(TDisplay_Outer::OstraFrame(QStringLiteral("12340"), true)));
    d.Blank();
    ASSERT_TRUE(WaitFor(TDisplay_Outer::OstraBlank()));
    d.Close();
    EXPECT_FALSE(d.LinkFlag);
    EXPECT_TRUE(waitUntil([&] {
        seen += pty.readAvailable();
        return seen.endsWith(TDisplay_Outer::OstraBlank());
    }));
}

TEST_F(DisplayOnPty, AdrisRefreshesAfterNoReadingAndScrollsALongText)
{
    d.DeviceType = TDisplay_Outer::Adris;
    d.Open(true);
    // After connecting: scrolling stopped twice, then the weight field.
    EXPECT_EQ(NextFrame(4), TDisplay_Outer::AdrisScrollStop());
    EXPECT_EQ(NextFrame(4), TDisplay_Outer::AdrisScrollStop());
    // Six characters of text plus nine bytes around them make 15. The text is sent twice in a row,
    // the frames differing in the byte 0x89 or 0x09 and in the checksum.
    EXPECT_EQ(NextFrame(15), TDisplay_Outer::AdrisText("xxxxxx", 0x89));
    EXPECT_EQ(NextFrame(15), TDisplay_Outer::AdrisText("xxxxxx", 0x09));
    d.SetReading(true, QStringLiteral("1250"), 1250);
    ASSERT_TRUE(WaitFor(TDisplay_Outer::AdrisText("  1250", 0x89)));
    EXPECT_EQ(NextFrame(15), TDisplay_Outer::AdrisText("  1250", 0x09));

    const QString text = QStringLiteral("WJEDZ NA WAGE PROSZE");
    d.SetMode(0, TDisplay_Outer::ModeText, true, text);
    ASSERT_TRUE(WaitFor(TDisplay_Outer::AdrisText(text.toLatin1(), 0x89)));
    ASSERT_TRUE(WaitFor(TDisplay_Outer::AdrisScrollStart(20)));
    // A text longer than 22 characters is cut.
    d.SetMode(0, TDisplay_Outer::ModeText, true, QString(30, QLatin1Char('A')));
    ASSERT_TRUE(WaitFor(TDisplay_Outer::AdrisText(QByteArray(22, 'A'), 0x89)));
}

TEST_F(DisplayOnPty, LedItSpeedSetUpThenWeight)
{
    // With no port in the settings, the bytes can reach the terminal only through the path given
    // to TestOutput, which also selects LedIT as the device type.
    d.Com.clear();
    d.TestOutput(pty.slavePath(), 9);
    EXPECT_EQ(d.DeviceType, TDisplay_Outer::LedIT);
    EXPECT_TRUE(d.Com.isEmpty()); // the port of the settings again
    EXPECT_EQ(NextFrame(4), Hex("FE 05 67 57"));
    // The test answers in place of the device with 2 + 14 = 16 bytes; the fill is the character
    // '0', not zero bytes. The speed frame for the index 9 passed to TestOutput is expected next.
    pty.write(Hex("05 67") + QByteArray(14, '0'));
    EXPECT_EQ(NextFrame(16), TDisplay_Outer::LedItSpeedFrame(9));
}

TEST(OuterDisplay, ModeDelayKeepsTheCurrentModeUntilItEnds)
{
    TDisplay_Outer d(2);
    d.SetMode(5, TDisplay_Outer::ModeRepeat, true, QStringLiteral("TEKST"));
    EXPECT_EQ(d.Mode, TDisplay_Outer::ModeWeight);
    EXPECT_EQ(d.NextMode, TDisplay_Outer::ModeRepeat);
    EXPECT_EQ(d.ModeDelayTimer.interval(), 5000);
    EXPECT_TRUE(d.ForceRefresh);
    // A second call with no delay replaces the pending change: the timer stops, and ModeText
    // applies instead of ModeRepeat.
    d.SetMode(0, TDisplay_Outer::ModeText, false, QStringLiteral("X"));
    EXPECT_FALSE(d.ModeDelayTimer.isActive());
    EXPECT_EQ(d.Mode, TDisplay_Outer::ModeText);
}

TEST(OuterDisplay, AfterWeighingAlternation)
{
    TDisplay_Outer d(1);
    d.IsOkAfterWgt = true;
    d.IsCarNrAfterWgt = true;
    d.AfterWeighingMass = 14250.4;
    d.AfterWeighingPlate = QStringLiteral("KR12345");
    d.SetReading(true, QStringLiteral("14250"), 14250);
    d.SetWeightVisible(true);
    // Set after the calls above, so that the rows start from the first step whatever those calls
    // left here.
    d.AltStep = 0;
    // Mass, plate and OK take turns, and the fourth row shows that the cycle starts over. The mass
    // 14250.4 is shown without its fraction, padded to six places. The number in a row is the
    // timer interval in milliseconds after that tick.
    const std::pair<QString, int> rows[] = {
        {QStringLiteral(" 14250"), 4000}, {QStringLiteral("KR12345"), 4000}, {QStringLiteral("  OK"), 3000},
        {QStringLiteral(" 14250"), 4000},
    };
    for (const auto &[text, ms] : rows) {
        d.AlternationTick();
        EXPECT_EQ(d.Text, text);
        EXPECT_EQ(d.Mode, TDisplay_Outer::ModeText);
        EXPECT_EQ(d.AlternationTimer.interval(), ms);
    }
    // The scale emptied: back to the weight.
    d.SetReading(true, QStringLiteral("40"), 40);
    d.AlternationTick();
    EXPECT_EQ(d.Mode, TDisplay_Outer::ModeWeight);
    EXPECT_FALSE(d.AlternationTimer.isActive());
}

TEST(OuterDisplay, GraphicPictureIsSavedAsAnEightBitBitmap)
{
    vyktest::TempStation station;
    TDisplay_Outer d(3);
    d.Active = true;
    d.DeviceType = TDisplay_Outer::GraphicLed;
    d.GraphicFilePath = station.path(QStringLiteral("led.bmp"));
    ASSERT_TRUE(d.RenderGraphicFile({5120, 6200, 7300}, {QStringLiteral("WAGA 1")}));
    QImage img(d.GraphicFilePath);
    ASSERT_FALSE(img.isNull());
    EXPECT_EQ(img.size(), QSize(160, 112));
    EXPECT_EQ(img.depth(), 8);
    // Yellow axle lines and white text on black.
    bool yellow = false, white = false;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            // Blue separates the two colours: yellow needs it below 80 and white above 200, while
            // red and green must be above 200 for both.
            const QRgb c = img.pixel(x, y);
            yellow = yellow || (qRed(c) > 200 && qGreen(c) > 200 && qBlue(c) < 80);
            white = white || (qRed(c) > 200 && qGreen(c) > 200 && qBlue(c) > 200);
        }
    EXPECT_TRUE(yellow);
    EXPECT_TRUE(white);
    // Closing writes the blank picture.
    d.Open(true);
    EXPECT_TRUE(d.LinkFlag);
    d.Close();
    // Loaded again from disk, since img still holds the earlier picture.
    const QImage blank(d.GraphicFilePath);
    ASSERT_FALSE(blank.isNull());
    EXPECT_EQ(blank.pixel(80, 56), qRgb(0, 0, 0));
    EXPECT_EQ(blank.pixel(20, 20), qRgb(0, 0, 0));
    // An inactive display draws nothing.
    d.Active = false;
    EXPECT_FALSE(d.RenderGraphicFile({}, {QStringLiteral("X")}));
}

} // namespace
