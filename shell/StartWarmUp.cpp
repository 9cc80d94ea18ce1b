#include "shell/StartWarmUp.h"

#include "core/vykStartTimes.h"
#include "shell/frmSplash.h"

#include <QBuffer>
#include <QFontDatabase>
#include <QImage>
#include <QImageReader>

#include <dlfcn.h>

#include <future>

namespace {

std::shared_future<void> &fontConfigRead()
{
    static std::shared_future<void> read;
    return read;
}

void makeFontDatabase()
{
    // The first question to the database lists the system's fonts.
    (void)QFontDatabase::families();
}

void loadImageFormatPlugins()
{
    // An image read without a format to go by has every plugin asked whether it
    // knows the data, which loads them all.
    QImage pixel(1, 1, QImage::Format_ARGB32);
    pixel.fill(0);
    QByteArray bytes;
    {
        QBuffer out(&bytes);
        out.open(QIODevice::WriteOnly);
        pixel.save(&out, "PNG");
    }
    QBuffer in(&bytes);
    in.open(QIODevice::ReadOnly);
    QImageReader reader(&in);
    (void)reader.read();
}

} // namespace

void TStartWarmUp::BeginFontConfigBeside()
{
    // Qt's font database reads the configuration through the same library (loaded with
    // Qt's own libraries), which keeps it once read; it is looked up, not linked.
    using TFcInit = int (*)();
    const auto fcInit = reinterpret_cast<TFcInit>(dlsym(RTLD_DEFAULT, "FcInit"));
    if (fcInit && !fontConfigRead().valid())
        fontConfigRead() = std::async(std::launch::async, [fcInit] {
                               fcInit();
                               StartTimeMark("font configuration read");
                           }).share();
}

TStartWarmUp::TStartWarmUp()
{
    // The splash waits for the picture from here on, whichever thread comes first.
    TFormStartInfo::PromiseSplashPictureBeside();
    m_thread = std::thread([fonts = fontConfigRead()] {
        if (fonts.valid())
            fonts.wait();
        makeFontDatabase();
        StartTimeMark("warm-up: font database made");
        // The main window's making waits for the image plugins, the splash after it for
        // its picture: both are made at once.
        std::thread picture([] {
            TFormStartInfo::DrawSplashPictureBeside();
            StartTimeMark("warm-up: splash picture drawn");
        });
        loadImageFormatPlugins();
        StartTimeMark("warm-up: image format plugins loaded");
        picture.join();
    });
}

TStartWarmUp::~TStartWarmUp()
{
    if (m_thread.joinable())
        m_thread.join();
}
