/*
 * Shows the splash window and settles where its picture comes from. ShowStartInfo,
 * SetStartInfoProgress and CloseStartInfo all work through FormStartInfo, which the destructor
 * clears. Without a promise the constructor draws the picture itself; after
 * PromiseSplashPictureBeside it takes the image that DrawSplashPictureBeside left, or shows a
 * white blank until a call queued to the application object brings it. The promise, the ready flag
 * and the image are shared between threads under one mutex, so the promise must be made before the
 * window is created.
 */
#include "shell/frmSplash.h"

#include <QApplication>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QProgressBar>
#include <QScreen>
#include <QVBoxLayout>

#include <mutex>
#include <utility>

TFormStartInfo *FormStartInfo = nullptr;

namespace {

constexpr int kPictureWidth = 480;
constexpr int kPictureHeight = 260;

struct TSplashPictureBeside
{
    // Guards the three fields below. They go from promised, to promised and ready, and back to
    // neither once the picture is taken.
    std::mutex Lock;
    bool Promised = false;
    bool Ready = false;
    QImage Picture;
};

TSplashPictureBeside &pictureBeside()
{
    static TSplashPictureBeside beside;
    return beside;
}

// The promised picture once drawn, the window's own when none was promised; false
// while the promised one is still being drawn.
bool takeSplashPicture(QPixmap &picture)
{
    TSplashPictureBeside &b = pictureBeside();
    std::unique_lock<std::mutex> lock(b.Lock);
    if (!b.Promised) {
        // Drawing needs nothing from the shared state, so the lock is not held during it.
        lock.unlock();
        picture = TFormStartInfo::SplashPicture();
        return true;
    }
    if (!b.Ready)
        return false;
    // One promise serves one window: a splash made later draws its own picture unless a new
    // promise is made.
    b.Promised = b.Ready = false;
    // The drawing thread hands over a QImage because a QPixmap belongs to the GUI thread; the
    // conversion therefore happens here, on the taker's side.
    picture = QPixmap::fromImage(std::exchange(b.Picture, QImage()));
    return true;
}

// The picture's place while it is still being drawn: the window keeps its size.
QPixmap blankSplashPicture()
{
    QPixmap blank(kPictureWidth, kPictureHeight);
    blank.fill(Qt::white);
    return blank;
}

} // namespace

void TFormStartInfo::PromiseSplashPictureBeside()
{
    TSplashPictureBeside &b = pictureBeside();
    std::lock_guard<std::mutex> lock(b.Lock);
    b.Promised = true;
    b.Ready = false;
}

void TFormStartInfo::DrawSplashPictureBeside()
{
    // Drawn before the lock is taken, so a window being constructed never waits for the drawing.
    QImage picture = SplashImage();
    TSplashPictureBeside &b = pictureBeside();
    {
        std::lock_guard<std::mutex> lock(b.Lock);
        b.Picture = std::move(picture);
        b.Ready = true;
    }
    // A splash already shown without it takes it on the main thread.
    if (QCoreApplication *app = QCoreApplication::instance())
        QMetaObject::invokeMethod(
            app,
            [] {
                // Tested when the queued call runs, not when it is posted: the splash may have
                // gone in between.
                if (FormStartInfo)
                    FormStartInfo->takeAwaitedPicture();
            },
            Qt::QueuedConnection);
}

void TFormStartInfo::takeAwaitedPicture()
{
    QPixmap picture;
    // The flag is tested first, so a window that already has its picture does not use up a
    // promise.
    if (m_pictureAwaited && takeSplashPicture(picture)) {
        m_pictureAwaited = false;
        Image1->setPixmap(picture);
    }
}

QPixmap TFormStartInfo::SplashPicture() { return QPixmap::fromImage(SplashImage()); }

QImage TFormStartInfo::SplashImage()
{
    QImage picture(kPictureWidth, kPictureHeight, QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient band(0, 0, kPictureWidth, 0);
    band.setColorAt(0, QColor(0, 70, 140));
    band.setColorAt(1, QColor(0, 140, 200));
    p.fillRect(QRect(0, 60, kPictureWidth, 110), band);
    // A weighbridge deck and its indicator, drawn rather than shipped as a file.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(200, 200, 200));
    p.drawRect(40, 200, 400, 14);
    p.setBrush(QColor(50, 205, 50));
    p.drawRoundedRect(330, 120, 110, 40, 6, 6);
    QFont f = QApplication::font();
    f.setPixelSize(64);
    f.setBold(true);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(QRect(40, 60, 280, 110), Qt::AlignVCenter | Qt::AlignLeft, QStringLiteral("Vyk"));
    f.setPixelSize(22);
    p.setFont(f);
    p.setPen(Qt::black);
    p.drawText(QRect(330, 120, 110, 40), Qt::AlignCenter, QStringLiteral("0 kg"));
    return picture;
}

TFormStartInfo::TFormStartInfo(QWidget *Parent)
    : QWidget(Parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("FormStartInfo"));
    setAttribute(Qt::WA_DeleteOnClose);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    // The splash shows at once; a picture still being drawn follows when it is done.
    QPixmap picture;
    m_pictureAwaited = !takeSplashPicture(picture);
    Image1->setPixmap(m_pictureAwaited ? blankSplashPicture() : picture);
    layout->addWidget(Image1);
    Image2 = new QLabel(this);
    Image2->setObjectName(QStringLiteral("Image2"));
    Image2->hide();

    LblInfo = new QLabel(QStringLiteral("Vyk — oprogramowanie stacji wagowej"), this);
    LblInfo->setObjectName(QStringLiteral("LblInfo"));
    LblInfo->setAlignment(Qt::AlignCenter);
    LblInfo->setContentsMargins(4, 2, 4, 2);
    layout->addWidget(LblInfo);

    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
    ProgressBar1->setTextVisible(false);
    ProgressBar1->setFixedHeight(4);
    ProgressBar1->setStyleSheet(QStringLiteral("QProgressBar { border: none; background: white; }"
                                               "QProgressBar::chunk { background: lime; }"));
    layout->addWidget(ProgressBar1);

    adjustSize();
    // The size is fixed here, which is why the blank must measure the same as the picture that
    // replaces it.
    setFixedSize(sizeHint());
    if (const QScreen *s = QGuiApplication::primaryScreen())
        move(s->availableGeometry().center() - rect().center());
}

TFormStartInfo::~TFormStartInfo()
{
    if (FormStartInfo == this)
        FormStartInfo = nullptr;
}

void TFormStartInfo::SetProgress(int Value)
{
    ProgressBar1->setValue(std::clamp(Value, 0, 100));
    // Only the gauge changed: it alone is painted again, not the picture above it.
    ProgressBar1->repaint();
    // Lets queued calls such as takeAwaitedPicture run, while clicks and keys wait until the start
    // is over.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

TFormStartInfo *ShowStartInfo()
{
    if (!FormStartInfo) {
        FormStartInfo = new TFormStartInfo();
        FormStartInfo->show();
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    return FormStartInfo;
}

void SetStartInfoProgress(int Value)
{
    if (FormStartInfo)
        FormStartInfo->SetProgress(Value);
}

void CloseStartInfo()
{
    // WA_DeleteOnClose queues the deletion, so FormStartInfo becomes null only once the event loop
    // has carried it out.
    if (FormStartInfo)
        FormStartInfo->close();
}
