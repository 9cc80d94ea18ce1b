#pragma once
// Where a camera's pictures come from. A source runs on its own (a worker thread
// for streams and capture devices, asynchronous requests for snapshot URLs) and
// keeps only its newest frame; whoever wants a picture takes a copy of that frame
// and never waits for the camera. A camera that is slow or gone therefore never
// holds up a weighing: it simply has no fresh frame.
//
// Three kinds:
//  - IP streams (RTSP, HTTP MJPEG and whatever else FFmpeg opens);
//  - HTTP snapshot URLs answering one JPEG per request, polled at the frame rate;
//  - local capture devices through V4L2.

#include <QDateTime>
#include <QImage>
#include <QMap>
#include <QMutex>
#include <QObject>
#include <QSize>
#include <QString>

#include <memory>

#include "devices/vykOvVideo.h"

// One camera's settings as a source needs them: the stored camera record, or the
// values a test window has in its edits right now.
struct TCameraSettings
{
    bool AnalogCam = false;
    QString Url;
    QString UserName;
    QString Password;
    int ConnTimeOut = 10000;  // ms
    int ReceiveTimeOut = 5000; // ms
    int VideoSizeIp = 0;      // index, see IpPictureSize
    int Fps = 0;
    int Rotation = 0;         // 0 none, 1 90, 2 180, 3 270 degrees clockwise
    QString VideoDevice;
    QString AnalogVideoStandard;
    QString VideoSize;        // "640x480"
    QString VideoInput;

    static TCameraSettings FromCamera(const TOvVideo &Cam);
};

// The picture size an IP camera's frames are scaled to, by its stored index; an
// empty size keeps the camera's own.
QSize IpPictureSize(int Index);

// The camera address as the station stores and shows it: an RTSP address gets
// ">rtsp_transport=tcp" unless it names a transport, and ">maxframerate=<fps>"
// when the frame rate is above 0 and the address has none yet (added once, never
// twice).
QString BuildCameraUrl(const QString &Url, int Fps);

// The stored address split for FFmpeg: the address proper (with the user and
// password put into it when given), and the ">name=value" suffixes as options.
struct TStreamAddress
{
    QString Url;
    QMap<QString, QString> Options; // "rtsp_transport" -> "tcp", ...
    int MaxFrameRate = 0;           // from ">maxframerate=N"
};
TStreamAddress ParseCameraUrl(const QString &StoredUrl, const QString &UserName, const QString &Password);

// True when the address names a single picture (an http(s) URL whose path ends in
// ".jpg"/".jpeg", or that asks for a snapshot): such cameras are polled.
bool IsSnapshotUrl(const QString &Url);

class TCameraSource : public QObject
{
    Q_OBJECT
public:
    explicit TCameraSource(const TCameraSettings &Settings, QObject *Parent = nullptr);
    ~TCameraSource() override;

    virtual void Start() = 0;
    virtual void Stop() = 0;

    // Thread-safe: a copy of the newest frame (rotated and sized), null before
    // the first; when it arrived.
    QImage LatestFrame(QDateTime *ArrivedAt = nullptr) const;
    // A frame arrived within the receive time-out.
    bool IsReady() const;
    int FramesReceived() const;
    QString LastError() const;
    // Thread-safe: the picture sizes the device or stream reported when it opened
    // (a stream: the size it sends), empty before that.
    QList<QSize> ReportedSizes() const;

    const TCameraSettings &Settings() const { return m_settings; }

Q_SIGNALS:
    // Queued to the owner's thread; at most one is pending at a time.
    void FrameArrived();
    void SourceError(const QString &Text);
    // Queued to the owner's thread when the reported sizes change.
    void SizesReported();

protected:
    // Called by the source (any thread) with a decoded frame.
    void PublishFrame(QImage Frame);
    void PublishError(const QString &Text);
    void PublishSizes(const QList<QSize> &Sizes);

    TCameraSettings m_settings;

private:
    mutable QMutex m_lock;
    QImage m_frame;
    QDateTime m_arrived;
    int m_frames = 0;
    QString m_error;
    QList<QSize> m_sizes;
    bool m_signalPending = false;
};

// The source for a camera's settings: V4L2 for an analogue camera, a snapshot
// poller for a single-picture URL, FFmpeg for every other address. Not started.
std::unique_ptr<TCameraSource> CreateCameraSource(const TCameraSettings &Settings, QObject *Parent = nullptr);

// Applies the stored rotation index and the IP picture size to a decoded frame.
QImage ShapeCameraFrame(const QImage &Frame, int Rotation, const QSize &Size);
