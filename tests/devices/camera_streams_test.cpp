// Camera sources against real streams on loopback: an FFmpeg MJPEG server over
// HTTP, a GStreamer RTSP server, a snapshot web server, and a camera that takes
// the connection and never sends. A weighing never waits for any of them.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>

#include <optional>

#include "devices/CameraFfmpeg.h"
#include "devices/CameraPhotos.h"
#include "devices/CameraSnapshot.h"
#include "devices/CameraV4l2.h"
#include "support/TestFolders.h"

namespace {

// A peer program started privately, stopped by its own process.
struct TPeer
{
    // Declared before Proc so that it is destroyed after it: the folder is still there while the
    // process is being stopped.
    QTemporaryDir Dir;
    QProcess Proc;
    // Everything read so far, standard output and errors together. It is kept when Start fails, so
    // a test can print it as the reason. StartMjpeg leaves it empty, and its callers read Proc
    // directly.
    QByteArray Output;
    // Ready must hold a capture group: its text, here a port number, is the result. Nothing comes
    // back when the program does not start, ends early or stays silent. Ms applies to the start
    // and to the wait separately, so a call may take nearly twice that long.
    std::optional<QString> Start(const QString &Program, const QStringList &Args, const QString &Ready, int Ms = 15000)
    {
        Proc.setWorkingDirectory(Dir.path());
        Proc.setProcessChannelMode(QProcess::MergedChannels);
        Proc.start(Program, Args);
        if (!Proc.waitForStarted(Ms))
            return {};
        const QRegularExpression re(Ready, QRegularExpression::MultilineOption);
        QElapsedTimer t;
        t.start();
        // The whole output is matched again after each read, since the awaited line may arrive in
        // pieces. Reading comes before the next look at the state, so a program that prints the
        // line and ends at once is still understood.
        while (t.elapsed() < Ms && Proc.state() == QProcess::Running) {
            Proc.waitForReadyRead(100);
            Output += Proc.readAll();
            if (const auto m = re.match(QString::fromUtf8(Output)); m.hasMatch())
                return m.captured(1);
        }
        return {};
    }
    ~TPeer()
    {
        // A process that a test has already killed and waited for is skipped. Otherwise it gets
        // five seconds to end by itself before it is killed, and the last wait collects it.
        if (Proc.state() != QProcess::NotRunning) {
            Proc.terminate();
            if (!Proc.waitForFinished(5000)) {
                Proc.kill();
                Proc.waitForFinished();
            }
        }
    }
};

// Binding to port 0 lets the system choose a port. The listener closes on return, because the peer
// has to bind that number itself.
quint16 FreePort()
{
    QTcpServer s;
    s.listen(QHostAddress::LocalHost, 0);
    return s.serverPort();
}

// Reads the kernel's table of IPv4 sockets and so makes no connection. A table that cannot be
// opened counts as not listening.
bool Listening(quint16 Port)
{
    QFile f(QStringLiteral("/proc/net/tcp"));
    if (!f.open(QIODevice::ReadOnly))
        return false;
    // The table shows ports as four upper-case hex digits, then an empty remote end and state 0A,
    // which is listening. Port 8080 gives ":1F90 00000000:0000 0A"; port 80 needs the padding and
    // gives ":0050".
    const QByteArray needle = QStringLiteral(":%1 00000000:0000 0A").arg(Port, 4, 16, QLatin1Char('0')).toUpper().toLatin1();
    return f.readAll().contains(needle);
}

// ffmpeg serves one client and then ends: never probe it by connecting.
bool StartMjpeg(TPeer &Peer, quint16 Port, int Fps = 10)
{
    const QString ffmpeg = QStandardPaths::findExecutable(QStringLiteral("ffmpeg"));
    if (ffmpeg.isEmpty())
        return false;
    // "-re" sends the pictures at their own rate and not as fast as they can be encoded, so Fps
    // holds on the wire. "-listen 1" makes ffmpeg the HTTP server, and the test picture has no
    // end, so the stream lasts until the process is stopped.
    Peer.Proc.start(ffmpeg, {QStringLiteral("-nostdin"), QStringLiteral("-loglevel"), QStringLiteral("error"),
                             QStringLiteral("-re"), QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
                             QStringLiteral("testsrc=size=640x480:rate=%1").arg(Fps), QStringLiteral("-c:v"),
                             QStringLiteral("mjpeg"), QStringLiteral("-pix_fmt"), QStringLiteral("yuvj420p"),
                             QStringLiteral("-q:v"), QStringLiteral("5"), QStringLiteral("-f"),
                             QStringLiteral("mpjpeg"), QStringLiteral("-listen"), QStringLiteral("1"),
                             QStringLiteral("http://127.0.0.1:%1/cam").arg(Port)});
    if (!Peer.Proc.waitForStarted(5000))
        return false;
    // The wait also ends when ffmpeg dies, so a failed start does not use up the 15 seconds. The
    // second look at the state then turns that case into false.
    return vyktest::waitUntil([&] { return Listening(Port) || Peer.Proc.state() != QProcess::Running; }, 15000)
           && Peer.Proc.state() == QProcess::Running;
}

// Settings shared by the network tests. The time-outs are starting values: the RTSP test raises
// both, and the silent camera lowers the one for connecting.
TCameraSettings Ip(const QString &Url)
{
    TCameraSettings s;
    s.AnalogCam = false;
    s.Url = Url;
    s.ConnTimeOut = 3000;
    s.ReceiveTimeOut = 1500;
    return s;
}

TEST(CameraStreams, MjpegOverHttpDeliversFramesInTheChosenSize)
{
    // Declared before the source, so the source is destroyed first and the server outlives it.
    TPeer cam;
    const quint16 port = FreePort();
    ASSERT_TRUE(StartMjpeg(cam, port)) << cam.Proc.readAll().constData();
    TCameraSettings s = Ip(QStringLiteral("http://127.0.0.1:%1/cam").arg(port));
    s.VideoSizeIp = 1; // 320x240
    TFfmpegCameraSource src(s);
    int arrived = 0;
    QObject::connect(&src, &TCameraSource::FrameArrived, [&] { ++arrived; });
    src.Start();
    ASSERT_TRUE(vyktest::waitUntil([&] { return src.FramesReceived() >= 3; }, 15000)) << src.LastError().toStdString();
    EXPECT_GT(arrived, 0);
    EXPECT_TRUE(src.IsReady());
    const QImage f = src.LatestFrame();
    // The server sends 640x480, so this size shows that the source has scaled the picture to the
    // chosen one.
    EXPECT_EQ(f.size(), QSize(320, 240));
    src.Stop();
}

TEST(CameraStreams, RtspOverTcpWithAFrameRateCap)
{
    const QString script = QStringLiteral(VYK_SOURCE_DIR "/tests/devices/support/rtsp_server.py");
    TPeer rtsp;
    const auto port = rtsp.Start(QStringLiteral("/usr/bin/python3"), {script}, QStringLiteral("^PORT (\\d+)$"));
    // A machine without the server's libraries skips the test, with the script's own output as the
    // reason; a missing ffmpeg, in contrast, fails the tests that need it.
    if (!port)
        GTEST_SKIP() << "no GStreamer RTSP server: " << rtsp.Output.constData();
    TCameraSettings s = Ip(QStringLiteral("rtsp://127.0.0.1:%1/cam").arg(*port));
    s.Fps = 2;
    s.ConnTimeOut = 8000;
    s.ReceiveTimeOut = 5000;
    TFfmpegCameraSource src(s);
    // Checked before Start: the transport is not in the URL given above, so the source has added
    // it by itself, and the rate cap follows Fps.
    EXPECT_EQ(src.Address().Options.value(QStringLiteral("rtsp_transport")), QStringLiteral("tcp"));
    EXPECT_EQ(src.Address().MaxFrameRate, 2);
    src.Start();
    ASSERT_TRUE(vyktest::waitUntil([&] { return src.FramesReceived() >= 1; }, 20000)) << src.LastError().toStdString();
    // Counting begins at the first frame, so the time spent on opening the stream does not blur
    // the measured rate.
    const int first = src.FramesReceived();
    QElapsedTimer t;
    t.start();
    // A condition that is never true makes this a plain delay. After 2000 ms the bound below is
    // 2000 / 500 + 1 = 5 frames, while an uncapped stream would bring about 20.
    vyktest::waitUntil([] { return false; }, 2000);
    // 10 frames a second come in; at most two a second are taken (plus one of slack).
    EXPECT_LE(src.FramesReceived() - first, int(t.elapsed() / 500) + 1);
    EXPECT_EQ(src.LatestFrame().size(), QSize(640, 480));
    src.Stop();
}

TEST(CameraStreams, SnapshotUrlIsPolled)
{
    TPeer web;
    {
        QImage img(200, 100, QImage::Format_RGB888);
        img.fill(Qt::blue);
        ASSERT_TRUE(img.save(web.Dir.path() + QStringLiteral("/snap.jpg"), "JPEG"));
    }
    // Port 0 lets the server choose, and the number is read from its greeting. Without "-u" Python
    // holds back output that goes to a pipe, and Start would wait in vain for that line.
    const auto port = web.Start(QStringLiteral("/usr/bin/python3"),
                                {QStringLiteral("-u"), QStringLiteral("-m"), QStringLiteral("http.server"), QStringLiteral("0"),
                                 QStringLiteral("--bind"), QStringLiteral("127.0.0.1"), QStringLiteral("--directory"),
                                 web.Dir.path()},
                                QStringLiteral("port (\\d+)"));
    ASSERT_TRUE(port) << web.Output.constData();
    TCameraSettings s = Ip(QStringLiteral("http://127.0.0.1:%1/snap.jpg").arg(*port));
    s.Fps = 5;
    TSnapshotCameraSource src(s);
    src.Start();
    // A single request could give one frame at most, so the second one proves that the address is
    // asked again.
    ASSERT_TRUE(vyktest::waitUntil([&] { return src.FramesReceived() >= 2; }, 10000)) << src.LastError().toStdString();
    EXPECT_EQ(src.LatestFrame().size(), QSize(200, 100));
    // A missing picture is reported, and the last good frame stays.
    TCameraSettings bad = s;
    bad.Url = QStringLiteral("http://127.0.0.1:%1/gone.jpg").arg(*port);
    TSnapshotCameraSource gone(bad);
    QString error;
    QObject::connect(&gone, &TCameraSource::SourceError, [&](const QString &e) { error = e; });
    gone.Start();
    EXPECT_TRUE(vyktest::waitUntil([&] { return !error.isEmpty(); }, 10000));
    // This source has never had a good frame, so there is none to keep, and the server's error
    // answer must not be taken for a picture.
    EXPECT_TRUE(gone.LatestFrame().isNull());
}

TEST(CameraStreams, ASilentCameraNeverHoldsUpAWeighing)
{
    // Accepts the connection and never answers.
    QTcpServer silent;
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost, 0));
    // Shows that a connection has arrived. The sockets belong to the server object and are deleted
    // with it; until then they stay open and unanswered.
    QList<QTcpSocket *> held;
    QObject::connect(&silent, &QTcpServer::newConnection, [&] {
        while (QTcpSocket *s = silent.nextPendingConnection())
            held << s;
    });
    TCameraSettings s = Ip(QStringLiteral("http://127.0.0.1:%1/video.mjpg").arg(silent.serverPort()));
    s.ConnTimeOut = 1000;
    TFfmpegCameraSource src(s);
    QString error;
    QObject::connect(&src, &TCameraSource::SourceError, [&](const QString &e) { error = e; });
    src.Start();
    // The photo call below has a meaning only once the source is connected and waiting for an
    // answer, so the connection is awaited first.
    EXPECT_TRUE(vyktest::waitUntil([&] { return !held.isEmpty(); }, 5000));

    // The picture routine runs at once: that camera is skipped, nothing waits.
    QTemporaryDir dir;
    TScalePhotoSettings ps;
    ps.CameraActive = true;
    ps.SourceType = 1;
    ps.SavePhotos = true;
    ps.PictureFolder = dir.path();
    // The camera is switched on and also assigned to the scale, so it is due for a photo and has
    // to turn up in Skipped.
    ps.CameraOn[0] = ps.ScaleCamera[0] = true;
    TScalePhotoRequest r;
    r.Id = 9;
    QElapsedTimer t;
    t.start();
    // Frames are fetched through the callback, which hands over whatever the source has at that
    // moment. Here that is a null image, so nothing is written.
    const TScalePhotoResult res = SaveScalePhotos(r, ps, true, [&](int) { return src.LatestFrame(); }, nullptr);
    // Far below the 1000 set as connection time-out, so a routine that waited for the camera would
    // be noticed.
    EXPECT_LT(t.elapsed(), 200);
    EXPECT_TRUE(res.Written.isEmpty());
    EXPECT_EQ(res.Skipped.size(), 1);

    // The open is given up within its time-out and reported once.
    EXPECT_TRUE(vyktest::waitUntil([&] { return !error.isEmpty(); }, 6000));
    EXPECT_FALSE(src.IsReady());
    // Stopping returns promptly even while the stream is being opened again.
    t.restart();
    src.Stop();
    EXPECT_LT(t.elapsed(), 2000);
}

TEST(CameraStreams, AStreamThatStopsGoesStaleAndIsReportedOnce)
{
    TPeer cam;
    const quint16 port = FreePort();
    ASSERT_TRUE(StartMjpeg(cam, port));
    TFfmpegCameraSource src(Ip(QStringLiteral("http://127.0.0.1:%1/cam").arg(port)));
    QStringList errors;
    QObject::connect(&src, &TCameraSource::SourceError, [&](const QString &e) { errors << e; });
    src.Start();
    ASSERT_TRUE(vyktest::waitUntil([&] { return src.FramesReceived() >= 2; }, 15000));
    // Killing the server and waiting for its end makes sure that the stream is cut before the
    // checks begin, and that nothing answers on the port any more.
    cam.Proc.kill(); // the camera is unplugged
    cam.Proc.waitForFinished();
    EXPECT_TRUE(vyktest::waitUntil([&] { return !src.IsReady(); }, 8000));
    EXPECT_TRUE(vyktest::waitUntil([&] { return !errors.isEmpty(); }, 8000));
    vyktest::waitUntil([] { return false; }, 3000); // reopen attempts keep failing
    EXPECT_FALSE(src.LatestFrame().isNull());      // the last frame stays for the view
    src.Stop();
    // Open failures after the first report are the same outage: no flood of reports.
    EXPECT_LE(errors.size(), 2);
}

} // namespace

namespace {

TEST(CameraDevices, AMissingCaptureDeviceIsReportedOnceAndTheSourceStops)
{
    // Spaces around the sign and a capital X are accepted. A name without numbers gives an invalid
    // size, not an error.
    EXPECT_EQ(ParseVideoSize(QStringLiteral("640x480")), QSize(640, 480));
    EXPECT_EQ(ParseVideoSize(QStringLiteral("1280 X 720")), QSize(1280, 720));
    EXPECT_FALSE(ParseVideoSize(QStringLiteral("PAL")).isValid());
    // An empty name finds nothing; it does not stand for the first device present.
    EXPECT_TRUE(FindCaptureDevice(QString()).isEmpty());
    EXPECT_TRUE(FindCaptureDevice(QStringLiteral("/dev/no-such-video")).isEmpty());
    TCameraSettings s;
    s.AnalogCam = true;
    s.VideoDevice = QStringLiteral("No Such Grabber");
    std::unique_ptr<TCameraSource> src = CreateCameraSource(s);
    // AnalogCam decides which class the factory builds, and the cast proves the choice without a
    // real device.
    ASSERT_NE(dynamic_cast<TV4l2CameraSource *>(src.get()), nullptr);
    QStringList errors;
    QObject::connect(src.get(), &TCameraSource::SourceError, [&](const QString &e) { errors << e; });
    src->Start();
    ASSERT_TRUE(vyktest::waitUntil([&] { return !errors.isEmpty(); }, 5000));
    EXPECT_EQ(errors[0], QStringLiteral("no capture device \"No Such Grabber\""));
    vyktest::waitUntil([] { return false; }, 2500); // the next attempt fails the same way
    EXPECT_EQ(errors.size(), 1);
    QElapsedTimer t;
    t.start();
    src->Stop();
    EXPECT_LT(t.elapsed(), 1000);
    EXPECT_TRUE(QueryCaptureControls(QStringLiteral("/dev/no-such-video")).isEmpty());
}

} // namespace

namespace {

TEST(CameraStreams, AStreamReportsTheSizeItSends)
{
    TPeer cam;
    const quint16 port = FreePort();
    ASSERT_TRUE(StartMjpeg(cam, port)) << cam.Proc.readAll().constData();
    TCameraSettings s = Ip(QStringLiteral("http://127.0.0.1:%1/cam").arg(port));
    s.VideoSizeIp = 1; // pictures scaled to 320x240: the stream's own size is still told
    TFfmpegCameraSource src(s);
    int told = 0;
    QObject::connect(&src, &TCameraSource::SizesReported, [&] { ++told; });
    // Empty before Start, because the size is learned from the stream and not from the settings.
    EXPECT_TRUE(src.ReportedSizes().isEmpty());
    src.Start();
    ASSERT_TRUE(vyktest::waitUntil([&] { return told > 0; }, 15000)) << src.LastError().toStdString();
    EXPECT_EQ(src.ReportedSizes(), QList<QSize>{QSize(640, 480)});
    src.Stop();
}

// A size belongs to the range when its distance from Min is a whole number of steps in both
// directions. In the second row 176x144 fits with 160 / 16 = 10 and 128 / 16 = 8, while 160x120
// fails with 104 / 16 = 6.5. Max is offered even off the steps, as in the third row, where 200 is
// no multiple of 7.
TEST(CameraDevices, ASizeRangeOffersItsEndsAndTheCommonSizesWithin)
{
    const struct
    {
        QSize Min, Max, Step;
        QList<QSize> Sizes;
    } cases[] = {
        {{320, 240}, {640, 480}, {1, 1}, {{320, 240}, {352, 288}, {640, 360}, {640, 480}}},
        {{16, 16}, {800, 600}, {16, 16}, // 160x120 is off the steps
         {{16, 16}, {176, 144}, {320, 240}, {352, 288}, {640, 480}, {720, 480}, {720, 576}, {752, 480},
          {800, 600}}},
        {{100, 100}, {300, 300}, {7, 7}, {{100, 100}, {300, 300}}},
        {{640, 480}, {320, 240}, {1, 1}, {}}, // a range turned round offers nothing
    };
    for (const auto &c : cases) {
        // The rows share one check, so a failure is told apart by the row's largest size.
        SCOPED_TRACE(VideoSizeText(c.Max).toStdString());
        EXPECT_EQ(CaptureSizesInRange(c.Min, c.Max, c.Step), c.Sizes);
    }
    EXPECT_EQ(VideoSizeText(QSize(1280, 720)), QStringLiteral("1280x720"));
    EXPECT_TRUE(ListCaptureSizes(QStringLiteral("/dev/no-such-video")).isEmpty());
}

// The kernel's virtual capture driver, loaded when it is not yet and this machine
// can; its webcam input enumerates discrete sizes.
TEST(CameraDevices, TheVirtualCaptureDriverListsItsSizes)
{
    // Gives the path of the first device with the driver's name in its own, or an empty string. It
    // lists the devices anew on each call, so it can be polled after loading.
    auto vivid = [] {
        for (const TV4l2Device &d : ListCaptureDevices())
            if (d.Name.contains(QLatin1String("vivid"), Qt::CaseInsensitive))
                return d.Path;
        return QString();
    };
    QString path = vivid();
    if (path.isEmpty()) {
        QString why;
        const QString modprobe = QStandardPaths::findExecutable(QStringLiteral("modprobe"));
        if (modprobe.isEmpty() || !QFile::exists(QStringLiteral("/lib/modules"))) {
            why = QStringLiteral("no kernel modules or modprobe on this machine");
        } else {
            QProcess p;
            p.start(modprobe, {QStringLiteral("vivid")});
            p.waitForFinished(20000);
            why = QString::fromLocal8Bit(p.readAllStandardError()).trimmed();
            // The device may appear a little after modprobe has returned, so it is looked for
            // repeatedly before the path is read again.
            vyktest::waitUntil([&] { return !vivid().isEmpty(); }, 5000);
            path = vivid();
        }
        if (path.isEmpty())
            GTEST_SKIP() << "the vivid driver is not loaded and cannot be loaded here: " << why.toStdString();
    }
    const QList<QSize> sizes = ListCaptureSizes(path);
    ASSERT_FALSE(sizes.isEmpty());
    EXPECT_TRUE(sizes.contains(QSize(640, 480)));
    // Widths must not fall from one entry to the next. Equal widths are allowed, as sizes may
    // differ in height alone.
    for (int i = 1; i < sizes.size(); ++i)
        EXPECT_TRUE(sizes[i - 1].width() <= sizes[i].width());
}

} // namespace
