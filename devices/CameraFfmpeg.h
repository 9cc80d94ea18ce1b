#pragma once
// IP camera streams through FFmpeg (RTSP, HTTP MJPEG, ...). Opening and reading
// run on a worker thread of their own; the stored time-outs bound the open and
// every read through FFmpeg's interrupt callback, so a camera that accepts the
// connection and then stays silent only makes its view go stale. A lost stream
// is opened again after a short pause until the source is stopped. FFmpeg itself is
// loaded by the first stream that opens (devices/FfmpegLibrary.h).

#include <atomic>
#include <thread>

#include "devices/CameraSource.h"

struct TFfmpegApi;

class TFfmpegCameraSource : public TCameraSource
{
    Q_OBJECT
public:
    explicit TFfmpegCameraSource(const TCameraSettings &Settings, QObject *Parent = nullptr);
    ~TFfmpegCameraSource() override;

    void Start() override;
    void Stop() override;

    // The address and options handed to FFmpeg (for the log and the tests).
    TStreamAddress Address() const { return m_address; }

private:
    void Run();
    bool ReadStream(const TFfmpegApi &ff); // false: stopped

    TStreamAddress m_address;
    std::thread m_thread;
    std::atomic<bool> m_stop{false};
};
