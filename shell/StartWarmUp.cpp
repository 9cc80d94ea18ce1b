#include "shell/StartWarmUp.h"

#include "core/vykStartTimes.h"

#include <QBuffer>
#include <QFontDatabase>
#include <QImage>
#include <QImageReader>

namespace {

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

TStartWarmUp::TStartWarmUp()
    : m_thread([] {
          makeFontDatabase();
          StartTimeMark("warm-up: font database made");
          loadImageFormatPlugins();
          StartTimeMark("warm-up: image format plugins loaded");
      })
{
}

TStartWarmUp::~TStartWarmUp()
{
    if (m_thread.joinable())
        m_thread.join();
}
