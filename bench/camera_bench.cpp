// Camera figures: a weighing picture from the newest frame to the file on disk,
// and the processor time four live 640x480 views take (streams served by ffmpeg
// on loopback; the servers' own time is not counted).
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QThread>
#include <QWidget>

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include "devices/CameraPhotos.h"
#include "devices/CameraSource.h"
#include "devices/frmVideoGrab.h"

namespace {

double CpuSeconds()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_utime.tv_sec + u.ru_stime.tv_sec + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

void Spin(int Ms)
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < Ms) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(2);
    }
}

} // namespace

static void BM_WeighingPhotoFromLatestFrame(benchmark::State &state)
{
    QImage frame(1280, 720, QImage::Format_RGB888);
    for (int y = 0; y < frame.height(); ++y)
        for (int x = 0; x < frame.width(); ++x)
            frame.setPixelColor(x, y, QColor(x % 256, y % 256, (x + y) % 256));
    QTemporaryDir dir;
    TScalePhotoSettings s;
    s.CameraActive = true;
    s.SourceType = 1;
    s.SavePhotos = true;
    s.PictureFolder = dir.path();
    s.CameraOn[0] = s.ScaleCamera[0] = true;
    s.JpegQuality[0] = 85;
    TScalePhotoRequest r;
    r.Id = 1;
    for (auto _ : state) {
        const TScalePhotoResult res = SaveScalePhotos(r, s, true, [&](int) { return frame; }, nullptr);
        benchmark::DoNotOptimize(res.Written.size());
        ++r.Id;
    }
}
BENCHMARK(BM_WeighingPhotoFromLatestFrame)->Unit(benchmark::kMillisecond);

static void BM_FourLiveViewsCpu(benchmark::State &state)
{
    const QString ffmpeg = QStandardPaths::findExecutable(QStringLiteral("ffmpeg"));
    if (ffmpeg.isEmpty()) {
        state.SkipWithError("no ffmpeg");
        return;
    }
    for (auto _ : state) {
        std::vector<std::unique_ptr<QProcess>> servers;
        QWidget window;
        std::vector<TCameraView *> views;
        for (int i = 0; i < 4; ++i) {
            QTcpServer probe;
            probe.listen(QHostAddress::LocalHost, 0);
            const quint16 port = probe.serverPort();
            probe.close();
            auto p = std::make_unique<QProcess>();
            p->start(ffmpeg, {QStringLiteral("-nostdin"), QStringLiteral("-loglevel"), QStringLiteral("error"),
                              QStringLiteral("-re"), QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
                              QStringLiteral("testsrc=size=640x480:rate=15"), QStringLiteral("-c:v"),
                              QStringLiteral("mjpeg"), QStringLiteral("-pix_fmt"), QStringLiteral("yuvj420p"),
                              QStringLiteral("-f"), QStringLiteral("mpjpeg"), QStringLiteral("-listen"),
                              QStringLiteral("1"), QStringLiteral("http://127.0.0.1:%1/cam").arg(port)});
            p->waitForStarted();
            servers.push_back(std::move(p));
            TCameraSettings cs;
            cs.Url = QStringLiteral("http://127.0.0.1:%1/cam").arg(port);
            cs.ConnTimeOut = 5000;
            auto *v = new TCameraView(i, CreateCameraSource(cs), &window);
            v->setGeometry((i % 2) * 640, (i / 2) * 480, 640, 480);
            views.push_back(v);
        }
        window.resize(1280, 960);
        window.show();
        Spin(1000); // servers listening
        for (TCameraView *v : views)
            v->StartPreview(true);
        Spin(2000); // streams open
        int frames0 = 0;
        for (TCameraView *v : views)
            frames0 += v->Source()->FramesReceived();
        const double cpu0 = CpuSeconds();
        QElapsedTimer wall;
        wall.start();
        Spin(5000);
        const double cores = (CpuSeconds() - cpu0) / (wall.elapsed() / 1000.0);
        int frames = -frames0;
        for (TCameraView *v : views)
            frames += v->Source()->FramesReceived();
        state.counters["cores"] = cores;
        state.counters["frames_per_s"] = frames / (wall.elapsed() / 1000.0);
        for (TCameraView *v : views)
            v->StopPreview();
        for (auto &p : servers) {
            p->kill();
            p->waitForFinished();
        }
    }
}
BENCHMARK(BM_FourLiveViewsCpu)->Iterations(1)->Unit(benchmark::kSecond);

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
