// Two joins of the station as the program assembles it, tried from its main window:
// the weighing logger of scale 1 takes its snapshots from the camera window the
// station opened on its camera (a real MJPEG stream from ffmpeg on loopback), and a
// product added from the weighing window becomes the weighing's product unless the
// wagon-sets window is open under it.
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
                              "testsrc=size=640x480:rate=10", "-c:v", "mjpeg", "-pix_fmt", "yuvj420p", "-q:v", "5",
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
    quint16 Port = 0;

private:
    QProcess m_proc;
};

QString scalar(const QString &sql)
{
    TDbTransaction t(ModuleDataBase->ConnectionVykDB);
    TDbQuery q;
    q.SetTransaction(&t);
    q.SetSQL(sql);
    q.Open();
    const QString v = q.Eof() ? QString() : q.Fields(0).AsString();
    q.Close();
    t.Commit();
    return v;
}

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

TEST(AssembledStationJoins, AProductAddedFromTheWeighingWindowIsItsChoiceUnlessTheWagonSetsWindowIsOpen)
{
    AssembledStation station;
    ASSERT_TRUE(station.Ok()) << station.Messages.join(QLatin1Char('|')).toStdString();
    station.WriteConfig({}, "IsCompositionEnabled=1\r\n");
    ASSERT_TRUE(station.Start()) << station.Messages.join(QLatin1Char('|')).toStdString();
    TFormMainVyk &main = station.Main();
    QAction *wagonSets = main.Action(QStringLiteral("AkcCompositionList"));
    ASSERT_TRUE(wagonSets && wagonSets->isVisible() && wagonSets->isEnabled());

    // Opens the weighing window, adds a product with F2 as the operator does and
    // reads the weighing's product field.
    struct TSeen
    {
        bool Ran = false;
        int Chosen = -1;
        QString Text;
    };
    const auto addFromWeighing = [&](const QString &Code, const QString &Name) {
        TSeen seen;
        vyktest::OnNextModal<TFormDoubleWeight>([&](TFormDoubleWeight *w) {
            seen.Ran = true;
            struct TClose
            {
                TFormDoubleWeight *W;
                ~TClose() { W->close(); }
            } closeAtEnd{w};
            ASSERT_TRUE(w->TabFrames[0]);
            w->TabFrames[0]->Edt->setFocus();
            vyktest::OnNextModal<TFormTabOneAddOrEdit>([&](TFormTabOneAddOrEdit *e) {
                e->EdtCode->setText(Code);
                e->Edt1->setText(Name);
                e->BtnOK->click();
            });
            w->AkcAddNewTab[0]->trigger();
            seen.Chosen = w->TabFrames[0]->SelectedId;
            seen.Text = w->TabFrames[0]->Edt->text();
        });
        main.ExecuteAction(QStringLiteral("AkcDoubleWeight"));
        return seen;
    };

    // The weighing window alone: the new product is the weighing's product.
    const TSeen alone = addFromWeighing(QStringLiteral("PSZ"), QStringLiteral("Pszenica"));
    ASSERT_TRUE(alone.Ran);
    const int wheat = scalar(QStringLiteral("select ID from TAB_1 where KOD = 'PSZ'")).toInt();
    ASSERT_GT(wheat, 0);
    EXPECT_EQ(alone.Chosen, wheat);
    EXPECT_EQ(alone.Text, QStringLiteral("Pszenica"));

    // Over the wagon-sets window the product is stored, but the weighing's field is
    // left to the wagon set.
    bool composition = false;
    TSeen over;
    vyktest::OnNextModal<TFormComposition>([&](TFormComposition *c) {
        composition = true;
        over = addFromWeighing(QStringLiteral("KUK"), QStringLiteral("Kukurydza"));
        c->reject();
    });
    main.ExecuteAction(QStringLiteral("AkcCompositionList"));
    ASSERT_TRUE(composition);
    ASSERT_TRUE(over.Ran);
    const int maize = scalar(QStringLiteral("select ID from TAB_1 where KOD = 'KUK'")).toInt();
    ASSERT_GT(maize, 0);
    EXPECT_NE(over.Chosen, maize);
    EXPECT_NE(over.Text, QStringLiteral("Kukurydza"));
    EXPECT_TRUE(waitUntil([] { return FormComposition.isNull(); }, 5000));

    // Closed again: the next product is the weighing's once more.
    const TSeen after = addFromWeighing(QStringLiteral("JEC"), QStringLiteral("Jęczmień"));
    ASSERT_TRUE(after.Ran);
    EXPECT_EQ(after.Chosen, scalar(QStringLiteral("select ID from TAB_1 where KOD = 'JEC'")).toInt());
}
