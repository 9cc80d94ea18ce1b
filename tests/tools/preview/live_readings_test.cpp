// End to end: a simulated indicator on a pseudo-terminal, the station's scale
// configured for it in its settings, the scale side opened by the station's run
// time, and its reading shown by the preview program's window (through its real
// local socket) and by the status panel. Shut-down closes every device and
// leaves no process of its own behind.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "core/vykConfig.h"
#include "core/vykConst.h"
#include "core/vykPlatform.h"
#include "scale/Scale.h"
#include "scale/ScaleTrans.h"
#include "shell/MainTimers.h"
#include "shell/PreviewLink.h"
#include "shell/ReadingDistributor.h"
#include "shell/StationRuntime.h"
#include "shell/StationScaleHost.h"
#include "shell/StatusPanels.h"
#include "shell/vykWeightClasses.h"
#include "support/TestFolders.h"
#include "tools/preview/frmGlimra.h"

#include <unistd.h>

using vyktest::waitUntil;

namespace {

// The sockets of this test in a folder of its own.
struct PrivateInstanceFolder
{
    PrivateInstanceFolder()
    {
        m_old = qgetenv("VYK_INSTANCE_DIR");
        qputenv("VYK_INSTANCE_DIR", dir.path().toUtf8());
    }
    ~PrivateInstanceFolder() { qputenv("VYK_INSTANCE_DIR", m_old); }
    QTemporaryDir dir;

private:
    QByteArray m_old;
};

// The process ids of this process's children.
QList<qint64> Children()
{
    QList<qint64> out;
    const QStringList tasks = QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &t : tasks) {
        QFile f(QStringLiteral("/proc/self/task/%1/children").arg(t));
        if (!f.open(QIODevice::ReadOnly))
            continue;
        for (const QByteArray &p : f.readAll().split(' '))
            if (!p.trimmed().isEmpty())
                out << p.trimmed().toLongLong();
    }
    return out;
}

class LiveReadings : public ::testing::Test
{
protected:
    void SetUp() override
    {
        savedKg = strKG_CONST_SMALL;
        strKG_CONST_SMALL = QStringLiteral("kg");
        saved = FormatSettings();
        FormatSettings() = TFormatSettings::English();
        OwnerCompany = &company;
        store.AutoCreate = true;
        store.SetAutoSave(false);
    }
    void TearDown() override
    {
        if (sim.state() != QProcess::NotRunning) {
            sim.write("quit\n");
            if (!sim.waitForFinished(5000)) {
                sim.kill();
                sim.waitForFinished(5000);
            }
        }
        OwnerCompany = nullptr;
        FormatSettings() = saved;
        strKG_CONST_SMALL = savedKg;
    }
    bool StartSim(const QString &link, int weight)
    {
        sim.start(QStringLiteral("python3"),
                  {QStringLiteral(VYK_SOURCE_DIR "/scripts/indicator-sim"), QStringLiteral("--code"), QStringLiteral("6"),
                   QStringLiteral("--pty"), link, QStringLiteral("--weight"), QString::number(weight),
                   QStringLiteral("--interval"), QStringLiteral("50"), QStringLiteral("--quiet")});
        if (!sim.waitForStarted(10000))
            return false;
        return waitUntil([&] { return sim.canReadLine() || sim.state() == QProcess::NotRunning; }, 15000)
               && QString::fromUtf8(sim.readLine()).startsWith(QStringLiteral("indicator-sim: code 6 on"));
    }

    PrivateInstanceFolder sockets;
    QTemporaryDir dir;
    QProcess sim;
    TConfig store;
    TLicenceItem company;
    TFormatSettings saved;
    QString savedKg;
};

TEST_F(LiveReadings, IndicatorReadingReachesThePreviewProgramAndTheStatusPanel)
{
    const QString link = dir.filePath(QStringLiteral("indicator"));
    ASSERT_TRUE(StartSim(link, 1200));
    const QList<qint64> before = Children();

    // Scale 1 as the station's settings file gives it (code 6 is model 4).
    store.WriteBool(QStringLiteral("Scale1"), QStringLiteral("Active"), true);
    store.WriteInteger(QStringLiteral("Scale1"), QStringLiteral("ScaleType"), 4);
    store.WriteString(QStringLiteral("Scale1"), QStringLiteral("Com"), link);
    store.WriteInteger(QStringLiteral("Scale1"), QStringLiteral("BautRateIndex"), 7);
    store.WriteInteger(QStringLiteral("Scale1"), QStringLiteral("DataBitsIndex"), 3);
    store.WriteInteger(QStringLiteral("Scale1"), QStringLiteral("FlowControlIndex"), 2);
    store.WriteBool(QStringLiteral("Params"), QStringLiteral("ConnAtStart"), true);
    TWeightOpt options(&store);
    options.LoadOptions();
    ASSERT_EQ(options.ScaleObject(0)->ProtocolCode, 6);

    TFormGlimra glimra;
    ASSERT_TRUE(glimra.StartListening());
    glimra.show();

    auto runtime = std::make_unique<TStationRuntime>(options, nullptr);
    std::vector<TScaleReading> readings;
    QObject::connect(&runtime->Distributor(), &TReadingDistributor::ReadingDistributed,
                     [&](const TScaleReading &r) { readings.push_back(r); });
    runtime->Open();
    EXPECT_TRUE(runtime->Preview().TimerGlimra()->isActive());

    ASSERT_TRUE(waitUntil([&] { return glimra.PanelText(0) == QStringLiteral("1200 kg   "); }, 10000))
        << glimra.PanelText(0).toStdString();
    EXPECT_EQ(glimra.PanelText(1), QStringLiteral("   ")); // scale 2 has no reading
    ASSERT_FALSE(readings.empty());
    EXPECT_EQ(readings.back().ScaleNo, 1);
    EXPECT_TRUE(readings.back().ReadingValid);
    EXPECT_FALSE(readings.back().FromRemote);
    EXPECT_EQ(runtime->Panel()->ReadingText(1), options.FormatMassWithUnit(-1, 1200));

    // The weight changed at the indicator's console arrives everywhere.
    sim.write("set 3400\n");
    ASSERT_TRUE(waitUntil([&] { return glimra.PanelText(0) == QStringLiteral("3400 kg   "); }, 10000))
        << glimra.PanelText(0).toStdString();
    EXPECT_EQ(runtime->Panel()->ReadingText(1), options.FormatMassWithUnit(-1, 3400));
    EXPECT_EQ(options.PreviewTexts[0], QStringLiteral("3400 kg"));

    // Shut-down closes the scale's port and blanks the preview texts; the station
    // started no process of its own.
    runtime->Close();
    EXPECT_FALSE(options.ScaleObject(0)->Trans->IsLinkUp());
    EXPECT_EQ(options.PreviewTexts[0], QString(15, QLatin1Char(' ')));
    EXPECT_FALSE(runtime->Preview().TimerGlimra()->isActive());
    EXPECT_FALSE(runtime->Timers().TimerUpdateInfo.isActive());
    const size_t afterClose = readings.size();
    waitUntil([] { return false; }, 300);
    EXPECT_EQ(readings.size(), afterClose); // nothing arrives after the close
    EXPECT_EQ(Children(), before);
    runtime.reset();
    EXPECT_EQ(ScaleHost(), nullptr);
}

// A station whose indicator port is missing tells the operator once, in the
// status panel, and goes on.
TEST_F(LiveReadings, MissingIndicatorPortIsShownOnceInTheStatusPanel)
{
    store.WriteBool(QStringLiteral("Scale2"), QStringLiteral("Active"), true);
    store.WriteInteger(QStringLiteral("Scale2"), QStringLiteral("ScaleType"), 4);
    store.WriteString(QStringLiteral("Scale2"), QStringLiteral("Com"), dir.filePath(QStringLiteral("nothing-here")));
    TWeightOpt options(&store);
    options.LoadOptions();
    TStationRuntime runtime(options, nullptr);
    QStringList messages;
    runtime.Host().ShowProblemMessage = [&](const QString &t) { messages << t; };
    runtime.Open(true);
    runtime.Close();
    runtime.Open(true);
    EXPECT_EQ(messages.size(), 1);
    EXPECT_TRUE(runtime.Panel()->IsProblemShown(2));
    EXPECT_TRUE(runtime.Panel()->ProblemText(2).contains(QStringLiteral("nothing-here")));
    runtime.Close();
}

} // namespace
