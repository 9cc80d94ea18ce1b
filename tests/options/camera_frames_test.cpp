// The camera frames of the settings window: the analogue / IP rule, "Test"
// with the values on screen, the camera list program started with its start
// token and language, the plate-recognition frame's default camera, and the
// twelve camera frames and five snapshot frames in the window over a real
// settings file (shown as stored, saved by difference, the frames past the
// number of cameras disabled).
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QProcess>
#include <QStandardPaths>
#include <QTcpServer>
#include <QToolButton>

#include "core/ModuleDispacher.h"
#include "core/uEncryptStr.h"
#include "core/vykResources.h"
#include "devices/frmVideoGrab.h"
#include "options/frames/FrameVideoCnf.h"
#include "options/support/OptionsFixture.h"

// Runs the camera frames twice over: alone on a bare panel, and inside the settings window over an
// ini text. The bare tests set a TFrameVideoCnf's widgets, trigger its actions and read back
// widget states, its ScreenSettings or the picture in the global FormVideoTest window; the two
// stream tests take their picture from an ffmpeg process on loopback. The window tests go from ini
// text through Open, edits and PressOK back to the saved file. FormVideoTest,
// TFrameVideoCnf::ProgramFolder and the active language are shared by the whole process, so tests
// that touch them end by resetting them. PrintTo sits in Qt's namespace because gtest finds it by
// argument-dependent lookup.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }
QT_END_NAMESPACE

namespace {

// Joined in front of the camera sections by plain concatenation, so it has to end with a line
// break or the next section header would run into the last name.
const QByteArray kStation = "[TabKln]\r\nName=KONTRAHENT\r\n[Tab1]\r\nName=TOWAR\r\n";

// Both kinds are applied to one frame in turn, so the IP row also proves that what the analogue
// row hid, disabled or captioned is undone.
TEST(CameraFrame, AnalogueAndIpRule)
{
    QWidget panel;
    TFrameVideoCnf f(&panel, QStringLiteral("FrameVideoCnf1"), &panel, 0);
    // Enabled and shown are separate lists because they do not always go together: for an analogue
    // camera the address box is checked as disabled but not as hidden, while the IP size box must
    // be both.
    const struct
    {
        bool Ip;
        std::vector<QWidget *> Enabled, Disabled, Shown, Hidden;
        QString InputCaption, StandardCaption;
        bool List;
    } cases[] = {
        {false,
         {f.LblSource, f.CmbBoxSource, f.CmbBoxVideoSize, f.CmbBoxVideoInput, f.CmbBoxVideoStandard, f.EdtFps,
          f.EdtJpgQuality, f.CmbBoxRotateVideo, f.ChBoxZoom},
         {f.EdtUrl, f.EdtConnTimeOut, f.EDtReceiveTimeOut, f.CmbVideoSizeIP},
         {f.CmbBoxVideoSize, f.CmbBoxVideoInput, f.CmbBoxVideoStandard},
         {f.EdtUserNameIP, f.EdtPassIP, f.CmbVideoSizeIP},
         strtxtVideoInput, strtxtVideoStandard, false},
        {true,
         {f.EdtUrl, f.EdtConnTimeOut, f.EDtReceiveTimeOut, f.CmbVideoSizeIP, f.EdtUserNameIP, f.EdtPassIP, f.EdtFps,
          f.EdtJpgQuality, f.CmbBoxRotateVideo},
         {f.CmbBoxSource, f.CmbBoxVideoInput, f.CmbBoxVideoStandard, f.CmbBoxVideoSize},
         {f.EdtUserNameIP, f.EdtPassIP, f.CmbVideoSizeIP},
         {f.CmbBoxVideoSize, f.CmbBoxVideoInput, f.CmbBoxVideoStandard},
         strtxtIP_UserName, strtxtIP_Pass, true},
    };
    for (const auto &c : cases) {
        (c.Ip ? f.RBtnIPCamera : f.RBtnAnalogCamera)->setChecked(true);
        for (QWidget *w : c.Enabled)
            EXPECT_TRUE(w->isEnabled()) << c.Ip << " " << w->objectName().toStdString();
        for (QWidget *w : c.Disabled)
            EXPECT_FALSE(w->isEnabled()) << c.Ip << " " << w->objectName().toStdString();
        // The panel is never shown, so isVisible() would be false for every widget; isHidden()
        // tells only whether the widget itself was hidden.
        for (QWidget *w : c.Shown)
            EXPECT_FALSE(w->isHidden()) << c.Ip << " " << w->objectName().toStdString();
        for (QWidget *w : c.Hidden)
            EXPECT_TRUE(w->isHidden()) << c.Ip << " " << w->objectName().toStdString();
        // The same two labels serve both kinds: above the input and standard boxes for analogue,
        // above user name and password for IP.
        EXPECT_EQ(f.LblVideoInput->text(), c.InputCaption);
        EXPECT_EQ(f.LblVideoStandard->text(), c.StandardCaption);
        EXPECT_EQ(f.AkcIP_List->isEnabled(), c.List);
        EXPECT_TRUE(f.AkcTest->isEnabled());
    }
    // The loop compares the label with the constant itself and would pass with any wording, so the
    // text is pinned here.
    EXPECT_EQ(strtxtIP_Pass, QStringLiteral("Hasło"));
    // Goes further than either camera kind: "Test" and the kind buttons, usable in both rows
    // above, must go dead as well.
    f.DisableAll();
    EXPECT_FALSE(f.IsEnabled());
    EXPECT_FALSE(f.EdtUrl->isEnabled() || f.RBtnAnalogCamera->isEnabled() || f.AkcTest->isEnabled());
}

TEST(CameraFrame, TestRunsWithTheValuesOnScreen)
{
    QWidget panel;
    TFrameVideoCnf f(&panel, QStringLiteral("FrameVideoCnf1"), &panel, 0);
    f.CreateGrabber();
    // An analogue camera without a device of this computer: nothing happens.
    f.RBtnAnalogCamera->setChecked(true);
    // The source box takes typed text too, so both the chosen entry and the text are emptied to
    // leave no device name at all.
    f.CmbBoxSource->setCurrentIndex(-1);
    f.CmbBoxSource->setEditText(QString());
    f.AkcTest->trigger();
    EXPECT_EQ(FormVideoTest, nullptr);

    f.RBtnIPCamera->setChecked(true);
    // The blanks around the address are deliberate: ScreenSettings must return it without them.
    f.EdtUrl->setText(QStringLiteral(" rtsp://127.0.0.1:9/cam "));
    f.EdtUserNameIP->setText(QStringLiteral("operator"));
    f.EdtPassIP->setText(QStringLiteral("tajne"));
    f.EdtConnTimeOut->setValue(2000);
    f.CmbVideoSizeIP->setCurrentIndex(2);
    f.CmbBoxRotateVideo->setCurrentIndex(3);
    f.PreviewSize = [] { return QSize(400, 300); };
    f.AkcTest->trigger();
    ASSERT_NE(FormVideoTest, nullptr);
    // Kept to compare the pointer after the second "Test".
    TFormVideoTest *first = FormVideoTest;
    // Nothing has been saved at this point, so these values can only come from the widgets.
    const TCameraSettings s = f.ScreenSettings();
    EXPECT_FALSE(s.AnalogCam);
    EXPECT_EQ(s.Url, QStringLiteral("rtsp://127.0.0.1:9/cam"));
    EXPECT_EQ(s.UserName, QStringLiteral("operator"));
    EXPECT_EQ(s.Password, QStringLiteral("tajne"));
    EXPECT_EQ(s.ConnTimeOut, 2000);
    EXPECT_EQ(s.VideoSizeIp, 2);
    EXPECT_EQ(s.Rotation, 3);
    // Only the beginning is compared, so whatever the window may append to the address does not
    // matter here.
    EXPECT_TRUE(first->Effective().Url.startsWith(QStringLiteral("rtsp://127.0.0.1:9/cam")));
    // An open test window is shown again, not made anew.
    f.AkcTest->trigger();
    EXPECT_EQ(FormVideoTest, first);
    // Takes the test window down along with the grabber, so the next test starts with
    // FormVideoTest null.
    f.ReleaseGrabber();
    EXPECT_EQ(FormVideoTest, nullptr);
}

// An MJPEG camera on loopback: ffmpeg serves one client, so it is never probed.
class MjpegCamera
{
public:
    // Returns true once ffmpeg is listening. Gives false when ffmpeg is not installed, does not
    // start within 5 seconds, exits early or is not listening after 10 seconds; the destructor
    // ends a process left running in that case.
    bool Start()
    {
        const QString ffmpeg = QStandardPaths::findExecutable(QStringLiteral("ffmpeg"));
        if (ffmpeg.isEmpty())
            return false;
        {
            // Listening on port 0 makes the system pick a free port. The inner block destroys the
            // server, which releases the port before ffmpeg binds it.
            QTcpServer s;
            s.listen(QHostAddress::LocalHost, 0);
            Port = s.serverPort();
        }
        // The 640x480 test picture is what the expected sizes in the two stream tests rest on; -re
        // paces it like a live source instead of sending as fast as possible.
        proc.start(ffmpeg, {"-nostdin", "-loglevel", "error", "-re", "-f", "lavfi", "-i", "testsrc=size=640x480:rate=10",
                            "-c:v", "mjpeg", "-pix_fmt", "yuvj420p", "-q:v", "5", "-f", "mpjpeg", "-listen", "1",
                            QStringLiteral("http://127.0.0.1:%1/cam").arg(Port)});
        if (!proc.waitForStarted(5000))
            return false;
        // The kernel's table lists ports as four upper-case hex digits, then the remote end, then
        // the state, where 0A is listening. Port 8080 gives ":1F90 00000000:0000 0A". Reading the
        // table avoids a trial connection, which would use up the only client ffmpeg serves.
        const QByteArray needle = QStringLiteral(":%1 00000000:0000 0A").arg(Port, 4, 16, QLatin1Char('0')).toUpper().toLatin1();
        QElapsedTimer t;
        t.start();
        // Checking the process state ends the wait at once when ffmpeg fails, rather than after
        // the full 10 seconds.
        while (t.elapsed() < 10000 && proc.state() == QProcess::Running) {
            QFile f(QStringLiteral("/proc/net/tcp"));
            if (f.open(QIODevice::ReadOnly) && f.readAll().contains(needle))
                return true;
            // Waits with the event loop running, which QProcess needs to notice that ffmpeg has
            // ended.
            QTest::qWait(20);
        }
        return false;
    }
    // Asks ffmpeg to end first and kills it only if it is still there after 5 seconds, so no
    // process outlives the test even when an assertion leaves it early.
    ~MjpegCamera()
    {
        if (proc.state() != QProcess::NotRunning) {
            proc.terminate();
            if (!proc.waitForFinished(5000)) {
                proc.kill();
                proc.waitForFinished();
            }
        }
    }
    // Zero until Start has picked a port, so build the address only after Start.
    quint16 Port = 0;

private:
    QProcess proc;
};

TEST(CameraFrame, TestShowsTheStreamTurnedAsTheFrameSays)
{
    MjpegCamera camera;
    ASSERT_TRUE(camera.Start()) << "ffmpeg";
    QWidget panel;
    TFrameVideoCnf f(&panel, QStringLiteral("FrameVideoCnf1"), &panel, 0);
    f.RBtnIPCamera->setChecked(true);
    f.EdtUrl->setText(QStringLiteral("http://127.0.0.1:%1/cam").arg(camera.Port));
    f.CmbBoxRotateVideo->setCurrentIndex(1); // 90 degrees
    f.AkcTest->trigger();
    ASSERT_NE(FormVideoTest, nullptr);
    QImage frame;
    QElapsedTimer t;
    t.start();
    // The picture arrives through the event loop at a time of its own; the loop ends with the
    // first frame or after 15 seconds. Window and view are checked on each pass because either may
    // be null.
    while (t.elapsed() < 15000 && frame.isNull()) {
        QTest::qWait(50);
        if (FormVideoTest && FormVideoTest->View())
            frame = FormVideoTest->View()->CurrentFrame();
    }
    ASSERT_FALSE(frame.isNull()) << "no picture from the stream";
    // The source is 640 wide and 480 high, so a quarter turn swaps the sides.
    EXPECT_EQ(frame.size(), QSize(480, 640)) << "turned by 90 degrees";
    f.ReleaseGrabber();
}

TEST(CameraFrame, AnIpCameraShowsTheSizeItsStreamSends)
{
    MjpegCamera camera;
    ASSERT_TRUE(camera.Start()) << "ffmpeg";
    QWidget panel;
    TFrameVideoCnf f(&panel, QStringLiteral("FrameVideoCnf1"), &panel, 0);
    f.RBtnIPCamera->setChecked(true);
    f.EdtUrl->setText(QStringLiteral("http://127.0.0.1:%1/cam").arg(camera.Port));
    // setText does not emit editingFinished, so the signal is sent by hand, as leaving the box
    // would do. It is what makes the frame ask the camera for its size.
    Q_EMIT f.EdtUrl->editingFinished();
    QElapsedTimer t;
    t.start();
    // Entry 0 keeps its plain text until the size is known, so a changed text is the sign that the
    // answer came.
    while (t.elapsed() < 15000 && f.CmbVideoSizeIP->itemText(0) == QStringLiteral("device sizes"))
        QTest::qWait(50);
    EXPECT_EQ(f.CmbVideoSizeIP->itemText(0), QStringLiteral("device sizes (640x480)"));
    // The entry keeps its place: the stored index means the same.
    EXPECT_EQ(f.CmbVideoSizeIP->itemText(2), QStringLiteral("640x480"));
    // A camera with no address shows the entry as it was.
    f.EdtUrl->clear();
    // Checked without any wait: the plain text has to be back by the time the signal returns.
    Q_EMIT f.EdtUrl->editingFinished();
    EXPECT_EQ(f.CmbVideoSizeIP->itemText(0), QStringLiteral("device sizes"));
}

TEST(CameraFrame, TheCameraListProgramGetsItsTokenAndLanguage)
{
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("args.txt"));
    // The hook is static and captures the local dir by reference, so it must be cleared before
    // this test ends, as the last line does.
    TFrameVideoCnf::ProgramFolder = [&] { return dir.path(); };
    QWidget panel;
    TFrameVideoCnf f(&panel, QStringLiteral("FrameVideoCnf1"), &panel, 0);
    f.RBtnIPCamera->setChecked(true);
    // Missing program: nothing happens.
    f.AkcIP_List->trigger();
    // There is no event to wait for when nothing should happen, so this gives a wrongly started
    // program time to write its file.
    QTest::qWait(100);
    EXPECT_FALSE(QFile::exists(out));

    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("Vidra")));
    QFile script(dir.filePath(QStringLiteral("Vidra/Vidra")));
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    // Stands in for the list program and records the argument count and the arguments, so
    // "2:camlist de" means exactly two were passed. Writing to a .tmp name and renaming it makes
    // the file appear complete, and the wait below cannot read it half written.
    script.write("#!/bin/sh\necho \"$#:$*\" > '" + out.toUtf8() + ".tmp' && mv '" + out.toUtf8() + ".tmp' '" +
                 out.toUtf8() + "'\n");
    script.close();
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // Languages 3 and 1 have codes of their own, while 2 and 4 both give "en".
    const struct
    {
        int Language;
        const char *Expected;
    } cases[] = {{3, "2:camlist de"}, {1, "2:camlist pl"}, {2, "2:camlist en"}, {4, "2:camlist en"}};
    for (const auto &c : cases) {
        // Without this the wait would end at once on the previous language's file.
        QFile::remove(out);
        ModuleDispacher->SetActiveLanguage(c.Language);
        f.AkcIP_List->trigger();
        QElapsedTimer t;
        t.start();
        while (!QFile::exists(out) && t.elapsed() < 5000)
            QTest::qWait(20);
        // trimmed() drops the line break that echo adds.
        EXPECT_EQ(vyktest::ReadFile(out).trimmed(), QByteArray(c.Expected)) << c.Language;
    }
    ModuleDispacher->SetActiveLanguage(1);
    TFrameVideoCnf::ProgramFolder = nullptr;
}

TEST(AnprFrame, OnlyOneDefaultCamera)
{
    TFrameOprAnpr f(nullptr);
    // click() rather than setChecked(), to act as the user does and emit clicked() as well.
    f.chbAnprCam1Default->click();
    EXPECT_TRUE(f.chbAnprCam1Default->isChecked());
    f.chbAnprCam2Default->click();
    EXPECT_TRUE(f.chbAnprCam2Default->isChecked());
    EXPECT_FALSE(f.chbAnprCam1Default->isChecked());
    f.chbAnprCam2Default->click();
    EXPECT_FALSE(f.chbAnprCam1Default->isChecked() || f.chbAnprCam2Default->isChecked()) << "unticking changes nothing else";
    // What the frame holds when built without any settings loaded.
    EXPECT_EQ(f.seAnprPhotos->value(), 5);
    EXPECT_EQ(f.cmbAnprCam1Nr->count(), 13);
    EXPECT_TRUE(f.rbAnprFolderDefault->isChecked());
}

// Supplies the stored cameras for the window tests. Camera 1 is analogue with a device name and a
// quality of 0 that the boxes must cope with; camera 2 is IP with a rotation and a zoom area.
class CameraFrames : public OptionsWindow
{
protected:
    // k counts from 1, like the [Video1] sections.
    TFrameVideoCnf *Camera(int k) { return Child<TFrameVideoCnf>(QStringLiteral("FrameVideoCnf%1").arg(k)); }
    const QByteArray kCameras = "[Camera]\r\nCamAmount=2\r\n"
                                "[Video1]\r\nActive=1\r\nAnalogCam=1\r\nVideoDevice=Kamera bramy\r\nVideoSize=640x480\r\n"
                                "VideoInput=Composite\r\nJpegQuality=0\r\n"
                                "[Video2]\r\nActive=1\r\nAnalogCam=0\r\nURL=rtsp://10.0.0.5/live\r\nConnTimeOut=20000\r\n"
                                "Rotation=2\r\nZoomActive=1\r\nZoomLeft=10\r\nZoomRight=200\r\nZoomTop=5\r\nZoomBottom=150\r\n";
};

TEST_F(CameraFrames, TwelveFramesShowTheirCamerasAndThoseBeyondTheNumberAreDisabled)
{
    Open(kStation + kCameras);
    // The frames are of use only while the station serves cameras.
    for (int k = 1; k <= 12; ++k)
        EXPECT_FALSE(Camera(k)->IsEnabled()) << k;
    // The stored text leaves this switch out, so the click turns it on.
    Child<QCheckBox>(QStringLiteral("ChBoxCamera"))->click();
    for (int k = 1; k <= 12; ++k) {
        TFrameVideoCnf *f = Camera(k);
        ASSERT_NE(f, nullptr) << k;
        EXPECT_EQ(f->parentWidget()->objectName(), QStringLiteral("PnlCamParent%1").arg(k));
        // CamAmount=2 in the stored text, so frames 1 and 2 are usable and 3 to 12 are not.
        EXPECT_EQ(f->IsEnabled(), k <= 2) << k;
    }
    EXPECT_TRUE(Camera(1)->RBtnAnalogCamera->isChecked());
    EXPECT_EQ(Camera(1)->CmbBoxSource->currentText(), QStringLiteral("Kamera bramy")) << "a device this computer lacks is still shown";
    EXPECT_EQ(Camera(1)->CmbBoxVideoSize->currentText(), QStringLiteral("640x480"));
    EXPECT_TRUE(Camera(2)->RBtnIPCamera->isChecked());
    EXPECT_EQ(Camera(2)->EdtUrl->text(), QStringLiteral("rtsp://10.0.0.5/live"));
    EXPECT_EQ(Camera(2)->EdtConnTimeOut->value(), 20000);
    EXPECT_EQ(Camera(2)->CmbBoxRotateVideo->currentIndex(), 2);
    EXPECT_EQ(Camera(2)->ZoomArea().Right, 200);
    EXPECT_TRUE(Camera(2)->EdtUrl->isEnabled());
    // A third camera enables its frame.
    Child<QComboBox>(QStringLiteral("CmbBoxCameraAmount"))->setCurrentIndex(3);
    EXPECT_TRUE(Camera(3)->IsEnabled());
    // There is no [Video3] section, so a frame without stored values must become usable too.
    EXPECT_TRUE(Camera(3)->RBtnIPCamera->isEnabled());
}

TEST_F(CameraFrames, AnUnchangedOkKeepsTheFileAndAChangeWritesItsKeyAlone)
{
    Open(kStation + kCameras);
    ASSERT_TRUE(PressOK());
    // The first OK may add keys the short text lacks, so the baseline is the file after it. A
    // second OK with nothing changed must then give the same bytes.
    const QByteArray baseline = vyktest::ReadFile(file);
    Open();
    ASSERT_TRUE(PressOK());
    EXPECT_EQ(vyktest::ReadFile(file), baseline) << vyktest::LinesNotIn(baseline, vyktest::ReadFile(file));
    auto saved = Saved();
    // The default of -1 tells a missing key from the stored 0.
    EXPECT_EQ(saved->ReadInteger(QStringLiteral("Video1"), QStringLiteral("JpegQuality"), -1), 0)
        << "a quality the box cannot show stays as stored";
    EXPECT_EQ(saved->ReadString(QStringLiteral("Video1"), QStringLiteral("VideoDevice"), QString()), QStringLiteral("Kamera bramy"));

    Open();
    Camera(2)->EdtUrl->setText(QStringLiteral("rtsp://10.0.0.6/live"));
    Camera(2)->EdtUserNameIP->setText(QStringLiteral(" operator "));
    ASSERT_TRUE(PressOK());
    const std::string added = vyktest::LinesNotIn(baseline, vyktest::ReadFile(file));
    EXPECT_NE(added.find("URL=rtsp://10.0.0.6/live"), std::string::npos) << added;
    saved = Saved();
    // A missing key would read as empty and also differ from the plain name, so reopening the
    // window below shows that the name was really stored and comes back without its blanks.
    const QString user = saved->ReadString(QStringLiteral("Video2"), QStringLiteral("UserNameIP"), QString());
    EXPECT_NE(user, QStringLiteral("operator")) << "stored scrambled";
    Open();
    EXPECT_EQ(Camera(2)->EdtUserNameIP->text(), QStringLiteral("operator"));
}

TEST_F(CameraFrames, SnapshotFramesOnTheSavingTab)
{
    Open(kStation + kCameras + "[Scale2]\r\nSavePhoto3=1\r\n");
    auto *host = Child<QWidget>(QStringLiteral("PnlCam3"));
    // Object names count from 0 but titles and sections from 1: FrameCamSave1 is titled for scale
    // 2 and reads [Scale2]. Cameras is shifted the same way, so SavePhoto3 is Cameras[2].
    for (int n = 0; n < 5; ++n) {
        auto *f = host->findChild<TFrameCamSave *>(QStringLiteral("FrameCamSave%1").arg(n));
        ASSERT_NE(f, nullptr) << n;
        EXPECT_EQ(f->GroupBox->title(), QStringLiteral(" Waga nr %1 ").arg(n + 1));
        EXPECT_EQ(f->Cameras[11]->text(), QStringLiteral("12"));
    }
    auto *second = host->findChild<TFrameCamSave *>(QStringLiteral("FrameCamSave1"));
    EXPECT_TRUE(second->Cameras[2]->isChecked());
    second->Cameras[2]->setChecked(false);
    host->findChild<TFrameCamSave *>(QStringLiteral("FrameCamSave0"))->Cameras[0]->setChecked(true);
    ASSERT_TRUE(PressOK());
    auto saved = Saved();
    // Each default is the opposite of the expected value, so a key that was not written fails the
    // check.
    EXPECT_FALSE(saved->ReadBool(QStringLiteral("Scale2"), QStringLiteral("SavePhoto3"), true));
    EXPECT_TRUE(saved->ReadBool(QStringLiteral("Scale1"), QStringLiteral("SavePhoto1"), false));
}

} // namespace
