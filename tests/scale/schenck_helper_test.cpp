// Frames of the "#"-separated train-weighing indicator commands.
#include "scale/SchenckHelper.h"

#include <gtest/gtest.h>

namespace {

// Builds the expected frame independently of the class under test: a 0x02 start byte, the text, a
// 0x03 end byte and one check byte. Those three extra bytes are the + 3 in the size checks.
QByteArray Framed(const QByteArray &text)
{
    // The end byte is part of the check and the start byte is not, so the XOR starts from 0x03
    // instead of zero.
    quint8 x = 0x03;
    for (char c : text)
        x ^= quint8(c);
    return '\x02' + text + '\x03' + char(x);
}

struct FrameCase
{
    const char *name;
    QByteArray frame;
    QByteArray text;
};

class SchenckFrameTest : public ::testing::TestWithParam<FrameCase>
{
};

TEST_P(SchenckFrameTest, BuildsFramedCommand)
{
    const FrameCase &c = GetParam();
    // Hex strings make a mismatch readable, since the frames hold control bytes that would not
    // print.
    EXPECT_EQ(c.frame.toHex(' '), Framed(c.text).toHex(' '));
    EXPECT_EQ(c.frame.size(), c.text.size() + 3);
}

// In the XB cases the four flags count 1, 2, 4 and 8 and are sent as one decimal sum: second and
// fourth set give 2 + 8 = 10, all four give 15.
INSTANTIATE_TEST_SUITE_P(
    Commands, SchenckFrameTest,
    ::testing::Values(FrameCase{"QU", TSchenckHelper::FrameQU(), "00#QU#"},
                      FrameCase{"XS", TSchenckHelper::FrameXS(), "00#XS#"},
                      FrameCase{"XX", TSchenckHelper::FrameXX(), "00#XX#"},
                      FrameCase{"AZ", TSchenckHelper::FrameAZ(), "01#AZ#"},
                      FrameCase{"XW0", TSchenckHelper::FrameXW(0), "00#XW#0#"},
                      FrameCase{"XW255", TSchenckHelper::FrameXW(255), "00#XW#255#"},
                      FrameCase{"XBNone", TSchenckHelper::FrameXB(false, false, false, false), "00#XB#0#0#"},
                      FrameCase{"XBFirst", TSchenckHelper::FrameXB(true, false, false, false), "00#XB#0#1#"},
                      FrameCase{"XBThird", TSchenckHelper::FrameXB(false, false, true, false), "00#XB#0#4#"},
                      FrameCase{"XBFourth", TSchenckHelper::FrameXB(false, false, false, true), "00#XB#0#8#"},
                      FrameCase{"XBTen", TSchenckHelper::FrameXB(false, true, false, true), "00#XB#0#10#"},
                      FrameCase{"XBAll", TSchenckHelper::FrameXB(true, true, true, true), "00#XB#0#15#"},
                      FrameCase{"XL", TSchenckHelper::FrameXL(3, 120), "00#XL#3#120#"},
                      FrameCase{"XV", TSchenckHelper::FrameXV(QDate(2026, 3, 7), QTime(9, 5, 59)),
                                "00#XV#07.03.26#09:05#Beizeichen##"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(SchenckHelper, QuFrameBytesAsTheIndicatorExpects)
{
    // Literal bytes check the frame without relying on Framed. The two 0x30 and the two 0x23
    // cancel out, 0x51 ^ 0x55 leaves 0x04, and 0x04 ^ 0x03 gives the final 0x07.
    EXPECT_EQ(TSchenckHelper::FrameQU(), QByteArray::fromHex("023030235155230307"));
}

TEST(SchenckHelper, XorCheckOverRange)
{
    const QByteArray b = QByteArray::fromHex("0f f0 33 01");
    // The second argument is the index of the last byte included, not a length: 3 covers four
    // bytes, 0 covers just the first.
    EXPECT_EQ(TSchenckHelper::XorCheck(b, 3), 0x0f ^ 0xf0 ^ 0x33 ^ 0x01);
    EXPECT_EQ(TSchenckHelper::XorCheck(b, 1), 0xff);
    EXPECT_EQ(TSchenckHelper::XorCheck(b, 0), 0x0f);
    EXPECT_EQ(TSchenckHelper::XorCheck(b, -1), 0); // empty range
    EXPECT_EQ(TSchenckHelper::XorCheck(b, 99), TSchenckHelper::XorCheck(b, 3)); // never past the end
    EXPECT_EQ(TSchenckHelper::XorCheck(QByteArray(), 5), 0);
}

TEST(SchenckHelper, BuildFrameReplacesOldContent)
{
    QByteArray frame = "stale";
    TSchenckHelper::BuildFrame("AB", frame);
    // The literal is split after \x02 because A and B are hex digits and would otherwise be read
    // as part of the escape. The check byte here is 0x41 ^ 0x42 ^ 0x03 = 0, so a zero byte must
    // survive at the end of the frame.
    EXPECT_EQ(frame, QByteArray("\x02" "AB\x03") + char('A' ^ 'B' ^ 0x03));
    TSchenckHelper::BuildFrame(QByteArray(), frame);
    EXPECT_EQ(frame, QByteArray("\x02\x03\x03"));
}

TEST(SchenckHelper, XvUsesTheClock)
{
    // The date is read before and after the call, so a run across midnight still matches one of
    // the two.
    const QDate before = QDate::currentDate();
    const QByteArray f = TSchenckHelper::FrameXV();
    const QDate after = QDate::currentDate();
    // Index 0 is the start byte and 1 to 6 hold "00#XV#", so the eight date characters begin at 7.
    const QByteArray date = f.mid(7, 8);
    EXPECT_TRUE(date == before.toString("dd.MM.yy").toLatin1() || date == after.toString("dd.MM.yy").toLatin1());
    EXPECT_EQ(f.size(), QByteArray("00#XV#dd.mm.yy#hh:nn#Beizeichen##").size() + 3);
}

struct AxleCase
{
    QByteArray record;
    QString expected;
};

TEST(SchenckHelper, DecodeAxleField)
{
    // The axle code is the tenth character, after nine that are ignored; 3 means both axles and
    // other codes give an empty text.
    const AxleCase cases[] = {
        {"012345678" "1xx", "1"}, {"012345678" "2", "2"},   {"012345678" "3", "1 + 2"},
        {"012345678" "0", ""},    {"012345678" "4", ""},    {"012345678" " ", ""},
        {"short", ""}, // incomplete records give no axle rather than a read past the end
    };
    for (const AxleCase &c : cases) {
        EXPECT_EQ(TSchenckHelper::DecodeAxleField(c.record), c.expected) << c.record.constData();
        EXPECT_EQ(TSchenckHelper::DecodeAxleField(QString::fromLatin1(c.record)), c.expected);
    }
}

} // namespace
