// Two joins of the station as the program assembles it, tried from its main window:
// the weighing logger of scale 1 takes its snapshots from the camera window the
// station opened on its cameras (real MJPEG streams from ffmpeg on loopback), one
// snapshot for each camera the scale photographs with; and a record added from the
// weighing window (a customer, a product, an entry of another dictionary table)
// becomes the weighing's choice unless the wagon-sets window is open under it.
#include <gtest/gtest.h>

#include <QAction>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTest>

#include "core/ModuleDataBase.h"
#include "core/vykDb.h"
#include "core/widgets/frameWeight.h"
#include "devices/frmVideoGrab.h"
#include "dictionaries/windows/frmCustomerAddOrEdit.h"
#include "dictionaries/windows/frmTabAddOrEdit.h"
#include "dictionaries/windows/frmTabOneAddOrEdit.h"
#include "scale/Scale.h"
#include "scale/modLogger.h"
#include "shell/frmMainVyk.h"
#include "shell/vykWeightClasses.h"
#include "station/support/AssembledStation.h"
#include "stock/wagonsets/frmComposition.h"
#include "support/TestFolders.h"
#include "support/WindowDriver.h"
#include "weighing/window/frmDoubleWeight.h"

using vyktest::AssembledStation;
using vyktest::waitUntil;

namespace {

// An MJPEG camera on loopback: ffmpeg serves one client, so it is never probed.
class TMjpegCamera
{
public:
    explicit TMjpegCamera(QSize Size = QSize(640, 480)) : Size(Size) {}
    bool Start()
    {
        const QString ffmpeg = QStandardPaths::findExecutable(QStringLiteral("ffmpeg"));
        if (ffmpeg.isEmpty())
            return false;
        {
            QTcpServer s;
            s.listen(QHostAddress::LocalHost, 0);
            Port = s.serverPort();
        }
        m_proc.start(ffmpeg, {"-nostdin", "-loglevel", "error", "-re", "-f", "lavfi", "-i",
                              QStringLiteral("testsrc=size=%1x%2:rate=10").arg(Size.width()).arg(Size.height()), "-c:v", "mjpeg", "-pix_fmt", "yuvj420p", "-q:v", "5",
                              "-f", "mpjpeg", "-listen", "1", QStringLiteral("http://127.0.0.1:%1/cam").arg(Port)});
        if (!m_proc.waitForStarted(5000))
            return false;
        // Listening: its port in the kernel's table (a probe would be its only client).
        const QByteArray needle =
            QStringLiteral(":%1 00000000:0000 0A").arg(Port, 4, 16, QLatin1Char('0')).toUpper().toLatin1();
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < 10000 && m_proc.state() == QProcess::Running) {
            QFile f(QStringLiteral("/proc/net/tcp"));
            if (f.open(QIODevice::ReadOnly) && f.readAll().contains(needle))
                return true;
            QTest::qWait(20);
        }
        return false;
    }
    ~TMjpegCamera()
    {
        if (m_proc.state() != QProcess::NotRunning) {
            m_proc.terminate();
            if (!m_proc.waitForFinished(5000)) {
                m_proc.kill();
                m_proc.waitForFinished();
            }
        }
    }
    QByteArray Url() const { return "http://127.0.0.1:" + QByteArray::number(Port) + "/cam"; }
    QSize Size;
    quint16 Port = 0;

private:
    QProcess m_proc;
};

} // namespace

TEST(AssembledStationJoins, TheWeighingLoggerTakesItsSnapshotsFromTheStationsCamera)
{
    TMjpegCamera camera;
    ASSERT_TRUE(camera.Start()) << "ffmpeg";
    AssembledStation station;
    ASSERT_TRUE(station.Ok()) << station.Messages.join(QLatin1Char('|')).toStdString();
    // Scale 1 photographs with camera 1, an IP camera on the stream; the camera window
    // comes up after the first show.
    station.WriteConfig("SavePhoto1=1\r\n[Camera]\r\nActive=1\r\nSourceType=1\r\nCamAmount=1\r\nAutoStart=1\r\n"
                        "LoggerWithCamera=1\r\n[Video1]\r\nActive=1\r\nAnalogCam=0\r\nURL=http://127.0.0.1:" +
                        QByteArray::number(camera.Port) + "/cam\r\n");
    ASSERT_TRUE(station.Start()) << station.Messages.join(QLatin1Char('|')).toStdString();
    TFormMainVyk &main = station.Main();
    TWeightOpt &o = *main.GetStationOptions();
    ASSERT_TRUE(waitUntil([&] { return main.CameraWindow() && main.CameraWindow()->CamerasStarted(); }, 15000));
    ASSERT_TRUE(waitUntil([&] { return !main.CameraWindow()->LatestFrame(1).isNull(); }, 15000));
    ASSERT_TRUE(o.ScaleObjects[0] && o.ScaleObjects[0]->Logger);
    TLogger &logger = *o.ScaleObjects[0]->Logger;
    ASSERT_GT(logger.ScaleDbId, 0);

    // Weight logging is a mode of the running station that starts off: no camera is asked.
    o.MassLoggingActive = false;
    logger.TakeSnapshots(false);
    EXPECT_TRUE(logger.FirstSnapshots.empty());

    // With it on, each moment gets the frame of camera 1 in its own list.
    o.MassLoggingActive = true;
    o.LoggerWithCamera = true;
    logger.TakeSnapshots(false);
    ASSERT_EQ(logger.FirstSnapshots.size(), 1u);
    EXPECT_EQ(logger.FirstSnapshots[0]->CameraNumber, 1);
    EXPECT_FALSE(logger.FirstSnapshots[0]->Bitmap.isNull());
    EXPECT_EQ(logger.FirstSnapshots[0]->Bitmap.size(), main.CameraWindow()->LatestFrame(1).size());
    logger.TakeSnapshots(true);
    ASSERT_EQ(logger.SecondSnapshots.size(), 1u);
    EXPECT_EQ(logger.SecondSnapshots[0]->CameraNumber, 1);
    EXPECT_EQ(logger.FirstSnapshots.size(), 1u);

    // The snapshot timer's collection goes the same way.
    logger.OnSnapshotTimer();
    EXPECT_EQ(logger.FirstSnapshots.size(), 1u);

    // Camera 1 is not among the scale's photo cameras any more: none asked.
    o.Scales[0]->SavePhoto[0] = false;
    o.ScaleObjects[0]->SavePhoto[0] = false;
    logger.TakeSnapshots(false);
    EXPECT_TRUE(logger.FirstSnapshots.empty());
    o.Scales[0]->SavePhoto[0] = true;
    o.ScaleObjects[0]->SavePhoto[0] = true;

    // Once the camera window is gone the logger asks nobody.
    QPointer<TFormVideoGrab> window = main.CameraWindow();
    window->CloseForShutdown();
    delete window.data();
    logger.TakeSnapshots(false);
    EXPECT_TRUE(logger.FirstSnapshots.empty());
    o.MassLoggingActive = false;
}

// Each camera the scale photographs with gives the logger a snapshot of its own,
// numbered as the camera and taken from that camera's stream (two streams of two
// sizes here); a camera switched off at the station, or one the scale does not
// photograph with, is not asked.
TEST(AssembledStationJoins, EachPhotoCameraOfTheScaleGivesTheLoggerItsOwnSnapshot)
{
    TMjpegCamera one(QSize(640, 480)), two(QSize(320, 240));
    ASSERT_TRUE(one.Start()) << "ffmpeg";
    ASSERT_TRUE(two.Start()) << "ffmpeg";
    AssembledStation station;
    ASSERT_TRUE(station.Ok()) << station.Messages.join(QLatin1Char('|')).toStdString();
    station.WriteConfig("SavePhoto1=1\r\nSavePhoto2=1\r\n[Camera]\r\nActive=1\r\nSourceType=1\r\nCamAmount=2\r\n"
                        "AutoStart=1\r\nLoggerWithCamera=1\r\n[Video1]\r\nActive=1\r\nAnalogCam=0\r\nURL=" +
                        one.Url() + "\r\n[Video2]\r\nActive=1\r\nAnalogCam=0\r\nURL=" + two.Url() + "\r\n");
    ASSERT_TRUE(station.Start()) << station.Messages.join(QLatin1Char('|')).toStdString();
    TFormMainVyk &main = station.Main();
    TWeightOpt &o = *main.GetStationOptions();
    ASSERT_TRUE(waitUntil([&] { return main.CameraWindow() && main.CameraWindow()->CamerasStarted(); }, 15000));
    ASSERT_TRUE(waitUntil([&] {
        return !main.CameraWindow()->LatestFrame(1).isNull() && !main.CameraWindow()->LatestFrame(2).isNull();
    }, 15000));
    ASSERT_TRUE(o.ScaleObjects[0] && o.ScaleObjects[0]->Logger);
    TLogger &logger = *o.ScaleObjects[0]->Logger;
    o.MassLoggingActive = true;
    o.LoggerWithCamera = true;

    // What each snapshot of the first moment shows: its camera and its frame's size.
    const auto shots = [&] {
        logger.TakeSnapshots(false);
        QStringList r;
        for (const auto &b : logger.FirstSnapshots)
            r << QStringLiteral("%1:%2x%3").arg(b->CameraNumber).arg(b->Bitmap.width()).arg(b->Bitmap.height());
        return r;
    };
    EXPECT_EQ(shots(), QStringList({"1:640x480", "2:320x240"}));

    // Camera 2 switched off at the station: only camera 1 is asked.
    ASSERT_TRUE(o.Cameras[1]);
    o.Cameras[1]->Active = false;
    EXPECT_EQ(shots(), QStringList({"1:640x480"}));
    o.Cameras[1]->Active = true;

    // The scale photographs with camera 2 only.
    o.Scales[0]->SavePhoto[0] = false;
    o.ScaleObjects[0]->SavePhoto[0] = false;
    EXPECT_EQ(shots(), QStringList({"2:320x240"}));
    o.Scales[0]->SavePhoto[0] = true;
    o.ScaleObjects[0]->SavePhoto[0] = true;

    // Without the camera mode of the logger nobody is asked.
    o.LoggerWithCamera = false;
    EXPECT_TRUE(shots().isEmpty());
    o.MassLoggingActive = false;
}

// A record added from the weighing window (F1 a customer, F2 a product, F3 an entry
// of the second dictionary table) is stored and becomes the weighing's choice in its
// field, unless the wagon-sets window is open under the weighing window: then the
// wagon set keeps the field. Once the wagon-sets window is closed, the next record is
// the weighing's choice again.
struct TAddedRecord
{
    const char *Name;
    const char *Table;    // where the editor stores it
    int Field;            // -1 the customer, else the dictionary table's index
    const char *Settings; // more settings of the station (whole sections)
};

class WagonSetsHoldTheField : public ::testing::TestWithParam<TAddedRecord>
{
};

TEST_P(WagonSetsHoldTheField, ARecordAddedFromTheWeighingWindowIsItsChoiceUnlessTheWagonSetsWindowIsOpen)
{
    const TAddedRecord &c = GetParam();
    AssembledStation station;
    ASSERT_TRUE(station.Ok()) << station.Messages.join(QLatin1Char('|')).toStdString();
    station.WriteConfig(c.Settings, "IsCompositionEnabled=1\r\n");
    ASSERT_TRUE(station.Start()) << station.Messages.join(QLatin1Char('|')).toStdString();
    TFormMainVyk &main = station.Main();
    QAction *wagonSets = main.Action(QStringLiteral("AkcCompositionList"));
    ASSERT_TRUE(wagonSets && wagonSets->isVisible() && wagonSets->isEnabled());

    // Opens the weighing window, adds a record with its F key as the operator does
    // and reads the weighing's field of it.
    struct TSeen
    {
        bool Ran = false;
        bool Edited = false;
        int Chosen = -1;
        QString Text;
    };
    const auto addFromWeighing = [&](const QString &Code, const QString &Name) {
        TSeen seen;
        vyktest::OnNextModal<TFormDoubleWeight>([&](TFormDoubleWeight *w) {
            seen.Ran = true;
            const vyktest::CloseAtEnd closeAtEnd{w};
            TFrmWeight *field = c.Field < 0 ? w->FrameCustomer : w->TabFrames[size_t(c.Field)];
            QAction *add = c.Field < 0 ? w->AkcAddNewCustomer : w->AkcAddNewTab[size_t(c.Field)];
            ASSERT_TRUE(field && add && add->isEnabled());
            field->Edt->setFocus();
            if (c.Field < 0) {
                vyktest::OnNextModal<TFormCustomerAddOrEdit>([&](TFormCustomerAddOrEdit *e) {
                    seen.Edited = true;
                    e->EdtCode->setText(Code);
                    e->edtName->setText(Name);
                    e->BtnOK->click();
                    if (e->isVisible())
                        e->reject();
                });
            } else if (c.Field == 0) {
                vyktest::OnNextModal<TFormTabOneAddOrEdit>([&](TFormTabOneAddOrEdit *e) {
                    seen.Edited = true;
                    e->EdtCode->setText(Code);
                    e->Edt1->setText(Name);
                    e->BtnOK->click();
                    if (e->isVisible())
                        e->reject();
                });
            } else {
                vyktest::OnNextModal<TFormTabAddOrEdit>([&](TFormTabAddOrEdit *e) {
                    seen.Edited = true;
                    e->EdtCode->setText(Code);
                    e->Edt1->setText(Name);
                    e->BtnOK->click();
                    if (e->isVisible())
                        e->reject();
                });
            }
            add->trigger();
            seen.Chosen = field->SelectedId;
            seen.Text = field->Edt->text();
        });
        main.ExecuteAction(QStringLiteral("AkcDoubleWeight"));
        return seen;
    };
    const auto idOf = [&](const char *Code) {
        return AssembledStation::Scalar(QStringLiteral("select ID from %1 where KOD = '%2'")
                                            .arg(QLatin1String(c.Table), QLatin1String(Code)))
            .toInt();
    };

    // The weighing window alone: the new record is the weighing's choice.
    const TSeen alone = addFromWeighing(QStringLiteral("PSZ"), QStringLiteral("Pszenica"));
    ASSERT_TRUE(alone.Ran);
    ASSERT_TRUE(alone.Edited);
    const int first = idOf("PSZ");
    ASSERT_GT(first, 0);
    EXPECT_EQ(alone.Chosen, first);
    EXPECT_EQ(alone.Text, QStringLiteral("Pszenica"));

    // Over the wagon-sets window the record is stored, but the weighing's field is
    // left to the wagon set.
    bool composition = false;
    TSeen over;
    vyktest::OnNextModal<TFormComposition>([&](TFormComposition *w) {
        composition = true;
        over = addFromWeighing(QStringLiteral("KUK"), QStringLiteral("Kukurydza"));
        w->reject();
    });
    main.ExecuteAction(QStringLiteral("AkcCompositionList"));
    ASSERT_TRUE(composition);
    ASSERT_TRUE(over.Ran);
    ASSERT_TRUE(over.Edited);
    const int second = idOf("KUK");
    ASSERT_GT(second, 0);
    EXPECT_NE(over.Chosen, second);
    EXPECT_NE(over.Text, QStringLiteral("Kukurydza"));
    EXPECT_TRUE(waitUntil([] { return FormComposition.isNull(); }, 5000));

    // Closed again: the next record is the weighing's once more.
    const TSeen after = addFromWeighing(QStringLiteral("JEC"), QStringLiteral("Jęczmień"));
    ASSERT_TRUE(after.Ran);
    EXPECT_GT(idOf("JEC"), 0);
    EXPECT_EQ(after.Chosen, idOf("JEC"));
    EXPECT_EQ(after.Text, QStringLiteral("Jęczmień"));
}

INSTANTIATE_TEST_SUITE_P(AssembledStationJoins, WagonSetsHoldTheField,
                         ::testing::Values(TAddedRecord{"Customer", "KLIENCI", -1, ""},
                                           TAddedRecord{"Product", "TAB_1", 0, ""},
                                           TAddedRecord{"SecondTable", "TAB_2", 1,
                                                        "[Tab2]\r\nActive=1\r\nName=ODBIORCA\r\n"}),
                         [](const ::testing::TestParamInfo<TAddedRecord> &i) { return std::string(i.param.Name); });
