/*
 * Picks the kind of source that fits a camera's settings and holds the newest frame where the
 * producing side and its readers meet. A source hands in frames, sizes and errors through the
 * Publish methods; readers fetch copies through the getters. One mutex guards all of that shared
 * state. Signals are posted to the thread the object lives in and emitted with the mutex released,
 * so a slot may call the getters.
 */
#include "devices/CameraSource.h"

#include <QLoggingCategory>
#include <QMetaObject>
#include <QTransform>
#include <QUrl>

#include "devices/CameraFfmpeg.h"
#include "devices/CameraSnapshot.h"
#include "devices/CameraV4l2.h"

Q_LOGGING_CATEGORY(lcCamera, "vyk.devices.camera")

TCameraSettings TCameraSettings::FromCamera(const TOvVideo &Cam)
{
    TCameraSettings s;
    s.AnalogCam = Cam.AnalogCam;
    s.Url = Cam.Url;
    s.UserName = Cam.UserNameIP;
    s.Password = Cam.PassIP;
    s.ConnTimeOut = Cam.ConnTimeOut;
    s.ReceiveTimeOut = Cam.ReceiveTimeOut;
    s.VideoSizeIp = Cam.VideoSizeIp;
    s.Fps = Cam.Fps;
    s.Rotation = Cam.Rotation;
    s.VideoDevice = Cam.VideoDevice;
    s.AnalogVideoStandard = Cam.AnalogVideoStandard;
    s.VideoSize = Cam.VideoSize;
    s.VideoInput = Cam.VideoInput;
    return s;
}

QSize IpPictureSize(int Index)
{
    static const QSize sizes[] = {QSize(), QSize(320, 240), QSize(640, 480), QSize(752, 480),
                                  QSize(1280, 720), QSize(1280, 1024), QSize(1600, 1200),
                                  QSize(1920, 1080), QSize(2048, 1536), QSize(2560, 2048)};
    if (Index < 0 || Index >= int(std::size(sizes)))
        return QSize();
    return sizes[Index];
}

// An RTSP address with Fps 5 gains ">rtsp_transport=tcp>maxframerate=5". Passing the result in
// again adds nothing, even with another Fps: the rate already there stays.
QString BuildCameraUrl(const QString &Url, int Fps)
{
    QString url = Url;
    if (!url.startsWith(QLatin1String("rtsp"), Qt::CaseInsensitive))
        return url;
    if (!url.contains(QLatin1String("rtsp_transport"), Qt::CaseInsensitive))
        url += QStringLiteral(">rtsp_transport=tcp");
    if (Fps > 0 && !url.contains(QLatin1String("maxframerate"), Qt::CaseInsensitive))
        url += QStringLiteral(">maxframerate=") + QString::number(Fps);
    return url;
}

TStreamAddress ParseCameraUrl(const QString &StoredUrl, const QString &UserName, const QString &Password)
{
    TStreamAddress a;
    const QStringList parts = StoredUrl.split(QLatin1Char('>'));
    a.Url = parts.value(0).trimmed();
    for (int i = 1; i < parts.size(); ++i) {
        const QString opt = parts.at(i).trimmed();
        const int eq = opt.indexOf(QLatin1Char('='));
        // Skips a part with no "=" and one with an empty name.
        if (eq <= 0)
            continue;
        const QString name = opt.left(eq).trimmed().toLower();
        const QString value = opt.mid(eq + 1).trimmed();
        if (name == QLatin1String("maxframerate")) {
            // Several suffixes (older stations wrote it twice): the last one counts.
            a.MaxFrameRate = qMax(0, value.toInt());
            continue;
        }
        a.Options.insert(name, value);
    }
    if (!UserName.isEmpty() || !Password.isEmpty()) {
        QUrl u(a.Url);
        // An address without a host, such as a file path, is left as it stands.
        if (u.isValid() && !u.host().isEmpty()) {
            u.setUserName(UserName);
            u.setPassword(Password);
            // Full encoding keeps a password with "@" or "/" from being read as part of the host
            // or path.
            a.Url = u.toString(QUrl::FullyEncoded);
        }
    }
    return a;
}

bool IsSnapshotUrl(const QString &Url)
{
    // The ">name=value" suffixes are cut off first, or they would hide a ".jpg" ending.
    const QUrl u(Url.section(QLatin1Char('>'), 0, 0).trimmed());
    const QString scheme = u.scheme().toLower();
    if (scheme != QLatin1String("http") && scheme != QLatin1String("https"))
        return false;
    const QString path = u.path().toLower();
    return path.endsWith(QLatin1String(".jpg")) || path.endsWith(QLatin1String(".jpeg"))
           || path.contains(QLatin1String("snapshot")) || u.query().toLower().contains(QLatin1String("snapshot"));
}

// Scaling comes before turning, so Size means the unturned picture: 640x480 with Rotation 1 comes
// out as 480x640.
QImage ShapeCameraFrame(const QImage &Frame, int Rotation, const QSize &Size)
{
    QImage out = Frame;
    if (Size.isValid() && out.size() != Size)
        out = out.scaled(Size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    if (Rotation >= 1 && Rotation <= 3)
        out = out.transformed(QTransform().rotate(90.0 * Rotation));
    return out;
}

TCameraSource::TCameraSource(const TCameraSettings &Settings, QObject *Parent)
    : QObject(Parent), m_settings(Settings)
{
}

TCameraSource::~TCameraSource() = default;

// Frame and time are read under one lock, so they belong together. An old frame is still returned;
// IsReady tells whether it is fresh.
QImage TCameraSource::LatestFrame(QDateTime *ArrivedAt) const
{
    QMutexLocker l(&m_lock);
    if (ArrivedAt)
        *ArrivedAt = m_arrived;
    return m_frame;
}

bool TCameraSource::IsReady() const
{
    QMutexLocker l(&m_lock);
    if (m_frame.isNull())
        return false;
    // A time-out of 0 or less counts as 5000 ms.
    const int limit = m_settings.ReceiveTimeOut > 0 ? m_settings.ReceiveTimeOut : 5000;
    return m_arrived.msecsTo(QDateTime::currentDateTimeUtc()) <= limit;
}

int TCameraSource::FramesReceived() const
{
    QMutexLocker l(&m_lock);
    return m_frames;
}

QString TCameraSource::LastError() const
{
    QMutexLocker l(&m_lock);
    return m_error;
}

void TCameraSource::PublishFrame(QImage Frame)
{
    bool notify = false;
    {
        QMutexLocker l(&m_lock);
        m_frame = std::move(Frame);
        m_arrived = QDateTime::currentDateTimeUtc();
        ++m_frames;
        m_error.clear(); // the next outage is reported again
        // While a signal is waiting, further frames just replace m_frame: 30 frames during a busy
        // event loop raise m_frames by 30 but give one FrameArrived.
        if (!m_signalPending) {
            m_signalPending = true;
            notify = true;
        }
    }
    if (notify) {
        QMetaObject::invokeMethod(this, [this] {
            {
                // Cleared before the signal goes out, so a frame published while the slots run
                // queues a new one. The lock must be gone by then, as slots that call LatestFrame
                // take the same non-recursive mutex.
                QMutexLocker l(&m_lock);
                m_signalPending = false;
            }
            Q_EMIT FrameArrived();
        }, Qt::QueuedConnection);
    }
}

QList<QSize> TCameraSource::ReportedSizes() const
{
    QMutexLocker l(&m_lock);
    return m_sizes;
}

void TCameraSource::PublishSizes(const QList<QSize> &Sizes)
{
    {
        QMutexLocker l(&m_lock);
        // A source that reopens and finds the same sizes stays silent.
        if (m_sizes == Sizes)
            return;
        m_sizes = Sizes;
    }
    QMetaObject::invokeMethod(this, [this] { Q_EMIT SizesReported(); }, Qt::QueuedConnection);
}

void TCameraSource::PublishError(const QString &Text)
{
    {
        QMutexLocker l(&m_lock);
        // PublishFrame clears m_error, which ends the outage; a different text is reported at
        // once.
        if (m_error == Text)
            return; // one report per outage
        m_error = Text;
    }
    qCWarning(lcCamera).noquote() << "camera" << m_settings.Url << m_settings.VideoDevice << Text;
    // Text is captured by value, because the caller's string may be gone and m_error changed when
    // this runs.
    QMetaObject::invokeMethod(this, [this, Text] { Q_EMIT SourceError(Text); }, Qt::QueuedConnection);
}

std::unique_ptr<TCameraSource> CreateCameraSource(const TCameraSettings &Settings, QObject *Parent)
{
    if (Settings.AnalogCam)
        return std::make_unique<TV4l2CameraSource>(Settings, Parent);
    if (IsSnapshotUrl(Settings.Url))
        return std::make_unique<TSnapshotCameraSource>(Settings, Parent);
    return std::make_unique<TFfmpegCameraSource>(Settings, Parent);
}
