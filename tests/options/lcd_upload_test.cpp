// The LCD terminal frame's upload and address change against a terminal
// simulated on a pseudo-terminal: the frames that arrive, in order and with
// their checksums, the progress window counting the frames queued, a terminal
// that answers late, one that never answers, and a device that takes its new
// address and goes on answering there.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QProgressBar>
#include <QSpinBox>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "core/ModuleDispacher.h"
#include "core/frmRes.h"
#include "core/vykConfig.h"
#include "core/vykResources.h"
#include "core/vykTypes.h"
#include "core/widgets/frmProgress.h"
#include "devices/lcd/LcdTerminal.h"
#include "devices/support/DeviceRigs.h"
#include "options/frames/FrameLcdTerminal.h"
#include "options/frames/FrameLcdUpload.h"
#include "support/TestFolders.h"

using namespace lcd;
using vyktest::waitUntil;

namespace {

class Texts : public ::testing::Environment
{
public:
    void SetUp() override
    {
        EnsureModuleDispacher();
        res = std::make_unique<TFormRes>();
    }
    void TearDown() override { res.reset(); }
    std::unique_ptr<TFormRes> res;
};
const auto *const kTexts = ::testing::AddGlobalTestEnvironment(new Texts);

// A terminal (one or two devices on the line) on the device side of a
// pseudo-terminal: it cuts the station's bytes into frames, keeps them, and
// answers each frame addressed to one of its devices with a status answer of
// its model. An address frame moves the device to its new address.
class TTerminalSim
{
public:
    TTerminalSim(int kind, std::vector<quint8> addresses) : Addresses(std::move(addresses)), m_kind(kind)
    {
        m_clock.start();
        m_timer.setInterval(2);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { Poll(); });
        m_timer.start();
    }
    QString Path() const { return m_pty.slavePath(); }
    std::vector<QByteArray> Received;
    std::vector<quint8> Addresses;
    qint64 SilentForMs = 0;   // answers nothing before this
    bool Silent = false;      // answers nothing at all
    int Answers = 0;

private:
    int FrameLength() const
    {
        if (IsReaderKind(m_kind)) {
            const int end = int(m_buffer.indexOf("\r\n", 3));
            return end < 0 ? 0 : end + 2;
        }
        if (m_buffer.size() < 4)
            return 0;
        const quint8 command = At(m_buffer, 1);
        int len = At(m_buffer, 2) + 4;
        if (m_kind == Stx2000 && (command == 0x70 || command == 0x73 || command == 0x75))
            len = (At(m_buffer, 2) | (At(m_buffer, 3) << 8)) + 5;
        return m_buffer.size() >= len ? len : 0;
    }
    QByteArray AnswerFor(quint8 address) const
    {
        QByteArray a;
        if (IsReaderKind(m_kind)) {
            a.append(char(address));
            a.append(char(0x31));
            a.append(QByteArray(8, '\0'));
            a.append(char(Checksum(m_kind, a)));
            a.append("\r\n", 2);
            return a;
        }
        a.append(char(m_kind == Stx4000 ? 0x10 : m_kind == Stx2000 ? address : 0x01));
        a.append(char(0));
        const int n = m_kind == Stx2000 ? 19 : 1;
        a.append(char(n));
        a.append(QByteArray(n, '\0'));
        a.append(char(Checksum(m_kind, a)));
        return a;
    }
    void Poll()
    {
        m_buffer += m_pty.readAvailable();
        for (int len = FrameLength(); len > 0; len = FrameLength()) {
            const QByteArray f = m_buffer.left(len);
            m_buffer.remove(0, len);
            Received.push_back(f);
            if (Silent || m_clock.elapsed() < SilentForMs)
                continue;
            const quint8 to = At(f, 0);
            if (IsAddressed(m_kind)) {
                auto it = std::find(Addresses.begin(), Addresses.end(), to);
                if (it == Addresses.end())
                    continue;
                m_pty.write(AnswerFor(to));
                const bool moveTo2000 = m_kind == Stx2000 && At(f, 1) == 0xA2 && At(f, 2) == 0x02 && At(f, 3) == 0xA4;
                const bool moveReader = IsReaderKind(m_kind) && At(f, 1) == 0x0A && f.size() == 6;
                if (moveTo2000)
                    *it = At(f, 4);
                else if (moveReader)
                    *it = At(f, 2);
            } else {
                m_pty.write(AnswerFor(0));
            }
            ++Answers;
        }
    }

    int m_kind;
    vyktest::TDevicePty m_pty;
    QTimer m_timer;
    QByteArray m_buffer;
    QElapsedTimer m_clock;
};

// What the progress window showed while it was open.
class TProgressWatch
{
public:
    TProgressWatch()
    {
        m_timer.setInterval(2);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            if (FormProgress) {
                Seen = true;
                Max = FormProgress->ProgressBar->maximum();
                Value = FormProgress->ProgressBar->value();
            }
        });
        m_timer.start();
    }
    bool Seen = false;
    int Max = -1, Value = -1;

private:
    QTimer m_timer;
};

struct TRig
{
    TRig(int kind, std::vector<quint8> addresses, const QByteArray &section) : Sim(kind, addresses)
    {
        EXPECT_TRUE(dir.isValid());
        const QString file = dir.filePath(QStringLiteral("conf.ini"));
        QFile f(file);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[LCD_1]\r\nActive=1\r\nType=" + QByteArray::number(lcdupload::IndexOfProgramKind(kind)) +
                "\r\nCom=" + Sim.Path().toUtf8() + "\r\n" + section);
        f.close();
        Config.SetFileName(file);
        EXPECT_TRUE(Config.Load());
        Lcd = std::make_unique<TDadeLCD>(1, nullptr);
        Lcd->Config->Load(Config);
        Lcd->Station.IndicatorAnswering = [] { return true; };
        Lcd->OnTransferStep = [this] { ++Steps; };
        Lcd->OnTransferDone = [this] { ++Done; };
        Frame = std::make_unique<TFrameOptionTerminal>();
        Frame->SetTerminal(Lcd.get());
        Frame->LoadFromTerminal();
        Frame->ShowFailure = [this](const QString &t) { Failures << t; };
    }
    ~TRig()
    {
        Frame.reset();
        Lcd.reset();
        if (FormProgress)
            delete FormProgress;
    }
    // The frames the terminal got that are frames of the upload (as sent to that address).
    std::vector<std::pair<quint8, size_t>> UploadFramesSeen(const std::vector<QByteArray> &frames, int kind) const
    {
        std::vector<std::pair<quint8, size_t>> seen;
        for (const QByteArray &r : Sim.Received)
            for (size_t i = 0; i < frames.size(); ++i)
                if (r == PrepareFrame(kind, frames[i], At(r, 0)))
                    seen.emplace_back(IsAddressed(kind) ? At(r, 0) : 0, i);
        return seen;
    }
    QTemporaryDir dir;
    TTerminalSim Sim;
    TConfig Config;
    std::unique_ptr<TDadeLCD> Lcd;
    std::unique_ptr<TFrameOptionTerminal> Frame;
    QStringList Failures;
    int Steps = 0, Done = 0;
};

struct TUploadCase
{
    const char *Name;
    int Kind;
    std::vector<quint8> Devices; // addresses on the line; the frame's device 1 and 2
};

} // namespace

class LcdUploadOverPty : public ::testing::TestWithParam<TUploadCase>
{
};

TEST_P(LcdUploadOverPty, EveryQueuedFrameArrivesAndTheBarCountsThem)
{
    const TUploadCase &c = GetParam();
    QByteArray section = "DeviceNbr_1=" + QByteArray::number(c.Devices[0]) + "\r\n";
    if (c.Devices.size() > 1)
        section += "IsDevice2Enabled=1\r\nDeviceNbr_2=" + QByteArray::number(c.Devices[1]) + "\r\n";
    TRig r(c.Kind, c.Devices, section);
    r.Frame->edtLCDLine[0]->setText(QStringLiteral("Waga"));
    r.Frame->edtLCDLine[1]->setText(QStringLiteral("  Wjazd"));
    r.Frame->cmbLCD_PrinterBaudrate->setCurrentIndex(2);
    r.Frame->chbLCD_TrafficEnabled->setChecked(true);
    TProgressWatch progress;
    r.Frame->actSendToLCD->trigger();
    ASSERT_TRUE(waitUntil([&] { return r.Done > 0; }, 30000)) << "steps " << r.Steps << ", code " << r.Lcd->CurrentCode;
    QTest::qWait(50);

    const std::vector<QByteArray> expected = lcdupload::StartupFrames(c.Kind, [&] {
        lcdupload::TStartSettings s;
        s.Lines = {QStringLiteral("Waga"), QStringLiteral("  Wjazd"), QString(), QString()};
        s.PrinterBaudIdx = 2;
        s.OutputsUsed = true;
        return s;
    }());
    ASSERT_EQ(r.Lcd->UploadFrames, expected);
    // Every frame, in order, to every device on the line, checksums as the terminal writes them.
    std::vector<std::pair<quint8, size_t>> want;
    for (size_t i = 0; i < expected.size(); ++i)
        for (quint8 a : c.Devices)
            want.emplace_back(IsAddressed(c.Kind) ? a : 0, i);
    EXPECT_EQ(r.UploadFramesSeen(expected, c.Kind), want);
    // One step per queued frame; the bar reached its end and the window closed.
    EXPECT_TRUE(progress.Seen);
    EXPECT_EQ(progress.Max, int(expected.size()));
    EXPECT_EQ(r.Steps, int(expected.size()));
    EXPECT_EQ(progress.Value, progress.Max);
    EXPECT_EQ(r.Done, 1);
    EXPECT_FALSE(FormProgress);
    EXPECT_TRUE(r.Failures.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Programs, LcdUploadOverPty,
                         ::testing::Values(TUploadCase{"Stx4000", Stx4000, {0}}, TUploadCase{"Stx5000", Stx5000, {0}},
                                           TUploadCase{"Stx2000", Stx2000, {3}},
                                           TUploadCase{"Stx2000TwoDevices", Stx2000, {3, 4}},
                                           TUploadCase{"Stx1200", Stx1200, {5}},
                                           TUploadCase{"Stx1000TwoDevices", Stx1000, {5, 6}}),
                         [](const ::testing::TestParamInfo<TUploadCase> &i) { return std::string(i.param.Name); });

TEST(LcdUploadTiming, ATerminalThatAnswersLateStillGetsTheUpload)
{
    // The port is opened at once, but the first answer comes after 1.5 s.
    TRig r(Stx5000, {0}, {});
    r.Sim.SilentForMs = 1500;
    r.Frame->actSendToLCD->trigger();
    ASSERT_TRUE(waitUntil([&] { return r.Done > 0 || !r.Failures.isEmpty(); }, 30000));
    EXPECT_TRUE(r.Failures.isEmpty());
    EXPECT_EQ(r.Steps, 5);

    // Looking only once, half a second after the link was opened, would have
    // reported the same terminal as not answering.
    TRig once(Stx5000, {0}, {});
    once.Sim.SilentForMs = 1500;
    once.Frame->FirstAnswerWaitMs = 500;
    once.Frame->actSendToLCD->trigger();
    ASSERT_TRUE(waitUntil([&] { return once.Done > 0 || !once.Failures.isEmpty(); }, 30000));
    EXPECT_EQ(once.Failures.size(), 1);
}

TEST(LcdUploadTiming, ATerminalThatNeverAnswersGetsNothingAfterThreeSeconds)
{
    TRig r(Stx2000, {3}, "DeviceNbr_1=3\r\n");
    r.Sim.Silent = true;
    QElapsedTimer t;
    t.start();
    r.Frame->actSendToLCD->trigger();
    ASSERT_TRUE(waitUntil([&] { return !r.Failures.isEmpty(); }, 10000));
    EXPECT_GE(t.elapsed(), 2500);
    EXPECT_EQ(r.Failures, QStringList{QStringLiteral("Brak połączenia z terminalem!")});
    EXPECT_TRUE(r.Lcd->UploadFrames.empty());
    QTest::qWait(20);
    EXPECT_FALSE(FormProgress);
    for (const QByteArray &f : r.Sim.Received)
        EXPECT_NE(At(f, 1), 0x70) << "no picture went out";
}

TEST(LcdAddressChange, TheDeviceMovesToItsNewAddressAndTheStationFollows)
{
    const struct
    {
        int Kind;
        quint8 From, To;
    } rows[] = {{Stx2000, 3, 9}, {Stx1200, 5, 12}};
    for (const auto &row : rows) {
        SCOPED_TRACE(row.Kind);
        TRig r(row.Kind, {row.From}, "DeviceNbr_1=" + QByteArray::number(row.From) + "\r\n");
        r.Frame->AskText = [&](TInputText &in) {
            EXPECT_EQ(in.Text, QString::number(row.From));
            in.Text = QString::number(row.To);
            return true;
        };
        TProgressWatch progress;
        r.Frame->actLCDAddress_1->trigger();
        ASSERT_TRUE(waitUntil([&] { return r.Done > 0; }, 20000));
        EXPECT_EQ(r.Frame->seDeviceAdr_1->value(), row.To);
        EXPECT_EQ(r.Sim.Addresses, std::vector<quint8>{row.To});
        EXPECT_EQ(progress.Max, 1);
        EXPECT_EQ(r.Steps, 1);
        const QByteArray frame = PrepareFrame(row.Kind, lcdupload::AddressFrame(row.Kind, row.From, row.To), row.From);
        EXPECT_EQ(std::count(r.Sim.Received.begin(), r.Sim.Received.end(), frame), 1);
        // The station polls the device at its new address, and it answers there.
        EXPECT_EQ(r.Lcd->Address1, row.To);
        const int answers = r.Sim.Answers;
        ASSERT_TRUE(waitUntil([&] { return r.Sim.Answers > answers + 2; }, 5000));
        EXPECT_EQ(At(r.Sim.Received.back(), 0), row.To);
        EXPECT_TRUE(r.Lcd->IsAnswering());
    }
}
