// The LED indicator display of unattended weighing: its frames, its 500 ms
// cycle over a pseudo-terminal, the picture sequences and the shutdown.

#include <gtest/gtest.h>

#include <QSignalSpy>

#include "devices/vykAutoWgt.h"
#include "support/DeviceRigs.h"
#include "support/TestFolders.h"

using vyktest::waitUntil;

namespace {

QByteArray Hex(const char *h) { return QByteArray::fromHex(h); }

struct TWeightCase
{
    const char *Name;
    double Weight;
    const char *Frame;
};

const TWeightCase kWeights[] = {
    {"Plain", 1234, "AA5605FF00202031323334" "0A"},
    {"Negative", -56, "AA5605FF002D20202035 36F8"},
    {"NoWeight", -10000, "AA5605FF003D3D3D3D3D3D6E"},
    {"Zero", 0, "AA5605FF00202020202030" "D0"},
    {"SixDigits", 123456, "AA5605FF00313233343536" "35"},
    // A weight with a fraction would need a decimal separator: no frame.
    {"Decimal", 12.5, ""},
    {"NegativeDecimal", -0.5, ""},
    {"LongDecimal", 12345.67, ""},
    {"WholeDouble", 40000.0, "AA5605FF00203430303030" "14"},
    {"Overflow", 1234567, "AA5605FF002D2D2D2D2D2D0E"},
    {"NegativeOverflow", -123456, "AA5605FF002D2D2D2D2D2D0E"},
};

std::string WeightName(const testing::TestParamInfo<TWeightCase> &i) { return i.param.Name; }

class IndicatorWeightFrames : public testing::TestWithParam<TWeightCase>
{
};

TEST_P(IndicatorWeightFrames, Frame)
{
    const QByteArray f = TIndicator::WeightFrame(GetParam().Weight);
    EXPECT_EQ(f.size(), QByteArrayView(GetParam().Frame).isEmpty() ? 0 : 12);
    EXPECT_EQ(f.toHex().toUpper(), QByteArray::fromHex(QByteArray(GetParam().Frame).replace(' ', "")).toHex().toUpper());
}

INSTANTIATE_TEST_SUITE_P(Weights, IndicatorWeightFrames, testing::ValuesIn(kWeights), WeightName);

TEST(Indicator, BlankAndPictureFrames)
{
    EXPECT_EQ(TIndicator::BlankFrame(), Hex("AA5605FF00202020202020C0"));
    const QByteArray p4 = TIndicator::PictureFrame(4);
    ASSERT_EQ(p4.size(), 34);
    EXPECT_EQ(p4.left(5), Hex("AA571B0000"));
    EXPECT_EQ(p4.mid(5, 28), Hex("000000000000000000FE081020FE00FC1212FC000000000000000000"));
    quint32 sum = 0;
    for (char c : p4.mid(5, 28))
        sum += quint8(c);
    EXPECT_EQ(quint8(p4[33]), sum % 256);
}

struct TDisplayRig
{
    TDisplayRig()
    {
        Display.PortName = Pty.slavePath();
        Display.Active = true;
        Display.OnMessage = [this](const QString &t, int p) { Messages << QStringLiteral("%1|%2").arg(p).arg(t); };
    }
    // Frames as the display received them (every frame starts with AA).
    QList<QByteArray> frames(int n, int timeoutMs = 15000)
    {
        waitUntil(
            [&] {
                Bytes += Pty.readAvailable();
                return Split().size() >= n;
            },
            timeoutMs);
        return Split();
    }
    QList<QByteArray> Split() const
    {
        QList<QByteArray> out;
        qsizetype i = 0;
        while (i < Bytes.size()) {
            const int len = quint8(Bytes[i + 1]) == 0x57 ? 34 : 12;
            if (i + len > Bytes.size())
                break;
            out << Bytes.mid(i, len);
            i += len;
        }
        return out;
    }
    vyktest::TDevicePty Pty;
    TIndicator Display{0};
    QByteArray Bytes;
    QStringList Messages;
};

TEST(Indicator, OpensOnlyActiveComOrSystemPortsAndSendsTheWeightEvery500ms)
{
    vyktest::TProblemRecorder problems;
    TIndicator d(1);
    d.Active = true;
    for (const char *name : {"COM", "LPT1", "", "tty"}) {
        d.PortName = QString::fromLatin1(name);
        d.Open();
        EXPECT_FALSE(d.IsOpen()) << name;
    }
    EXPECT_TRUE(problems.Texts.isEmpty()); // never tried, so nothing to report

    TDisplayRig rig;
    rig.Display.Active = false;
    rig.Display.Open();
    EXPECT_FALSE(rig.Display.IsOpen());
    rig.Display.Active = true;
    rig.Display.CurrentMass = 1234;
    rig.Display.Open();
    ASSERT_TRUE(rig.Display.IsOpen());
    EXPECT_EQ(rig.Display.Link.Port()->baudRate(), 38400);
    EXPECT_EQ(rig.Display.Link.Port()->stopBits(), QSerialPort::TwoStop);
    QElapsedTimer t;
    t.start();
    const QList<QByteArray> f = rig.frames(2);
    ASSERT_GE(f.size(), 2);
    EXPECT_GE(t.elapsed(), 900);
    EXPECT_EQ(f[0], TIndicator::WeightFrame(1234));
}

// A fractional weight skips its frames; the display shows the next whole weight.
TEST(Indicator, AFractionalWeightSendsNoFrame)
{
    TDisplayRig rig;
    rig.Display.CurrentMass = 1234.5;
    rig.Display.Open();
    ASSERT_TRUE(rig.Display.IsOpen());
    // Three ticks pass with nothing sent.
    QElapsedTimer t;
    t.start();
    waitUntil([&] { return t.elapsed() >= 1700; }, 5000);
    rig.Bytes += rig.Pty.readAvailable();
    EXPECT_TRUE(rig.Bytes.isEmpty()) << rig.Bytes.toHex().toStdString();
    rig.Display.CurrentMass = 1234;
    const QList<QByteArray> f = rig.frames(1);
    ASSERT_GE(f.size(), 1);
    EXPECT_EQ(f[0], TIndicator::WeightFrame(1234));
}

TEST(Indicator, AComPortThatCannotOpenIsReported)
{
    vyktest::TProblemRecorder problems;
    TIndicator d(1);
    d.Active = true;
    d.PortName = QStringLiteral("COM77");
    d.Open();
    EXPECT_FALSE(d.IsOpen());
    ASSERT_EQ(problems.Texts.size(), 1);
    EXPECT_TRUE(problems.Texts[0].contains(QStringLiteral("COM77")));
    EXPECT_TRUE(problems.Texts[0].contains(QStringLiteral("nr 2")));
}

TEST(Indicator, ShutdownSendsFourBlankFramesThenCloses)
{
    TDisplayRig rig;
    rig.Display.Timer.setInterval(30);
    rig.Display.CurrentMass = 50;
    rig.Display.Open();
    ASSERT_TRUE(rig.Display.IsOpen());
    rig.frames(1);
    rig.Bytes.clear();
    rig.Display.BeginShutdown(true);
    ASSERT_TRUE(waitUntil([&] { return !rig.Display.IsOpen(); }));
    rig.Bytes += rig.Pty.readAvailable();
    QList<QByteArray> f = rig.Split();
    // A weight frame may have been on its way when the shutdown began.
    while (!f.isEmpty() && f.front() != TIndicator::BlankFrame())
        f.pop_front();
    EXPECT_EQ(f, QList<QByteArray>(4, TIndicator::BlankFrame()));
}

// Steps run straight through the tick with the port open.
struct TSteps : TDisplayRig
{
    TSteps()
    {
        Display.Timer.setInterval(1000000); // ticks by hand only
        Display.Open();
        EXPECT_TRUE(Display.IsOpen());
        Display.Timer.stop();
    }
    QList<int> pictures(int ticks)
    {
        QList<int> out;
        for (int i = 0; i < ticks; ++i) {
            Display.FrameBuffer.clear();
            Display.TimerTick();
            out << PictureOf(Display.FrameBuffer);
        }
        return out;
    }
    static int PictureOf(const QByteArray &f)
    {
        if (f.isEmpty())
            return -1;
        if (quint8(f[1]) == 0x56)
            return 0;
        for (int p = 1; p <= 12; ++p)
            if (f == TIndicator::PictureFrame(p))
                return p;
        return -2;
    }
};

TEST(Indicator, CardErrorSequence)
{
    TSteps s;
    s.Display.SetMode(TIndicator::ModeCardError);
    EXPECT_EQ(s.pictures(18), (QList<int>{1, 1, 1, 1, 2, 2, 2, 2, 1, 1, 1, 1, 2, 2, 2, 2, -1, 0}));
    EXPECT_EQ(s.Messages, QStringList{QStringLiteral("3|Brak karty w bazie danych")});
    EXPECT_EQ(s.Display.CurrentMode, TIndicator::ModeWeight);
}

TEST(Indicator, NoZeroAndDriveOffSequences)
{
    TSteps s;
    s.Display.SetMode(TIndicator::ModeNoZero);
    EXPECT_EQ(s.pictures(24), (QList<int>{6, 6, 6, 6, 7, 7, 7, 7, 8, 8, 8, 8, 6, 6, 6, 6, 7, 7, 7, 7, 8, 8, 8, -1}));
    EXPECT_EQ(s.Messages.size(), 1);
    EXPECT_TRUE(s.Messages[0].startsWith(QStringLiteral("2|")));
    s.Display.SetMode(TIndicator::ModeDriveOff);
    EXPECT_EQ(s.pictures(25), (QList<int>{10, 10, 10, 10, 10, 10, 10, 10, 10, 11, 11, 11, 12, 12, 12, 12,
                                          11, 11, 11, 11, 12, 12, 12, 12, -1}));
}

TEST(Indicator, DriveOnRepeatsThenWaitsForStabilityWhenTheVehicleArrives)
{
    TSteps s;
    s.Display.CurrentMass = 0;
    s.Display.SetMode(TIndicator::ModeDriveOn);
    EXPECT_EQ(s.pictures(9), (QList<int>{3, 3, 3, 4, 4, 4, 5, 5, 5}));
    EXPECT_EQ(s.pictures(3), (QList<int>{3, 3, 3})); // restarted
    s.Display.CurrentMass = 401;
    EXPECT_EQ(s.pictures(1), QList<int>{4});
    EXPECT_EQ(s.Display.CurrentMode, TIndicator::ModeWaitStable);
    EXPECT_EQ(s.Messages, QStringList{QStringLiteral("1|Oczekiwanie na stabilny pomiar")});
    // A steady weight is repeated nine times, then no more frames until it changes.
    s.Display.CurrentMass = 401;
    EXPECT_EQ(s.pictures(11), (QList<int>{0, 0, 0, 0, 0, 0, 0, 0, 0, -1, -1}));
    s.Display.CurrentMass = 800;
    EXPECT_EQ(s.pictures(1), QList<int>{0});
}

TEST(Indicator, DriveOnEndsAfterThreeRestarts)
{
    TSteps s;
    s.Display.CurrentMass = 0;
    s.Display.SetMode(TIndicator::ModeDriveOn);
    const QList<int> all = s.pictures(37);
    EXPECT_EQ(all.mid(0, 36).count(-1), 0);
    EXPECT_EQ(all[36], -1);
    EXPECT_EQ(s.Display.CurrentMode, TIndicator::ModeWeight);
}

TEST(Indicator, ErrorSequenceReportsEveryFrame)
{
    TSteps s;
    s.Display.SetMode(TIndicator::ModeError);
    EXPECT_EQ(s.pictures(7), (QList<int>{9, 9, 9, 9, 9, 9, -1}));
    EXPECT_EQ(s.Messages.size(), 6);
}

TEST(Indicator, TheAutomaticWeighingOwnerFeedsBothDisplays)
{
    TAutoWgt a;
    a.SetMass(321);
    EXPECT_EQ(a.Indicators[0]->CurrentMass, 321);
    EXPECT_EQ(a.Indicators[1]->CurrentMass, 321);
    a.BeginShutdown(true);
    EXPECT_TRUE(a.Indicators[1]->ShuttingDown);
}

} // namespace
