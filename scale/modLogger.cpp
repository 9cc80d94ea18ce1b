/*
 * Fills two lists of camera snapshots for a scale, one for each moment of a weighing. The timer's
 * timeout or a direct call leads to TakeSnapshots, which checks the settings, looks the scale up
 * by ScaleDbId and goes through its cameras. Frames come back through OnFrameCaptured, which
 * stores them in the list that SecondMoment selects. Settings and cameras are reached through one
 * set of hooks shared by every logger.
 */
#include "scale/modLogger.h"

#include "scale/Scale.h"
#include "scale/ScaleHost.h"

#include <exception>

namespace {
// Busy drops back however TakeSnapshots ends.
struct TBusyGuard
{
    bool &flag;
    explicit TBusyGuard(bool &f) : flag(f) { flag = true; }
    ~TBusyGuard() { flag = false; }
};

// An unset hook yields the value-initialized result, false or 0, so a missing yes/no hook reads as
// "no".
template <typename F, typename... A>
auto Call(const F &f, A &&...a) -> decltype(f(std::forward<A>(a)...))
{
    using R = decltype(f(std::forward<A>(a)...));
    if (!f)
        return R{};
    return f(std::forward<A>(a)...);
}
// Without a hook of its own the logger asks the station options for the scale.
std::optional<TLoggerHooks::TScaleCameras> FindScaleOfStation(int ScaleDbId)
{
    TScaleHost *host = ScaleHost();
    const TScale *scale = host ? host->FindScaleByDbId(ScaleDbId) : nullptr;
    if (!scale)
        return std::nullopt;
    TLoggerHooks::TScaleCameras c;
    c.Active = scale->Active;
    c.SavePhoto = scale->SavePhoto;
    return c;
}
} // namespace

TLoggerHooks &TLogger::Hooks()
{
    static TLoggerHooks hooks;
    return hooks;
}

TLogger::TLogger(int ScaleNumber) : ScaleNumber(ScaleNumber), m_timer(std::make_unique<QTimer>())
{
    SnapshotTimer = m_timer.get();
    SnapshotTimer->setInterval(2000);
    SnapshotTimer->setSingleShot(true);
    // The timer is also the context object, so the connection ends when the timer is destroyed.
    QObject::connect(SnapshotTimer, &QTimer::timeout, SnapshotTimer, [this] { OnSnapshotTimer(); });
}

TLogger::~TLogger()
{
    try {
        SnapshotTimer->stop();
        m_timer.reset();
        SnapshotTimer = nullptr;
        FirstSnapshots.clear();
        SecondSnapshots.clear();
    } catch (...) {
    }
}

bool TLogger::IsEnabled() const
{
    const TLoggerHooks &h = Hooks();
    // With CameraSourceType unset the result is 0, not 1, and the logger counts as disabled.
    return Call(h.CameraSupport) && Call(h.WeightLogging) && Call(h.LoggerWithCamera)
        && Call(h.CameraSourceType) == 1;
}

void TLogger::TakeSnapshots(bool SecondMoment)
{
    TBusyGuard busy(Busy);
    // Kept as a member because a frame may arrive after this call has returned. The list is
    // emptied before the checks below, so a disabled logger leaves it empty instead of keeping old
    // pictures.
    this->SecondMoment = SecondMoment;
    (SecondMoment ? SecondSnapshots : FirstSnapshots).clear();
    try {
        const TLoggerHooks &h = Hooks();
        if (!IsEnabled() || !Call(h.CamerasStarted))
            return;
        const std::optional<TLoggerHooks::TScaleCameras> scale =
            h.FindScaleByDbId ? h.FindScaleByDbId(ScaleDbId) : FindScaleOfStation(ScaleDbId);
        if (!scale || !scale->Active)
            return;
        for (int i = 0; i < int(scale->SavePhoto.size()); ++i) {
            if (!scale->SavePhoto[size_t(i)] || !Call(h.StationCameraActive, i) || !Call(h.HasGrabber, i))
                continue;
            // RequestFrame wins when both hooks are set; CaptureFrame returns its frame at once.
            if (h.RequestFrame)
                h.RequestFrame(i, this);
            else if (h.CaptureFrame)
                OnFrameCaptured(i, h.CaptureFrame(i), TFrameCaptureDest::Bitmap);
        }
    } catch (const std::exception &) {
        // Snapshots are a help for the operator, never a reason to stop a weighing.
    } catch (...) {
    }
}

void TLogger::OnSnapshotTimer()
{
    SnapshotTimer->stop();
    // A timeout during a running capture is dropped, not repeated later.
    if (!Busy)
        TakeSnapshots(false);
}

void TLogger::OnFrameCaptured(int GrabberTag, const QImage &Frame, TFrameCaptureDest Dest)
{
    if (Dest != TFrameCaptureDest::Bitmap)
        return;
    try {
        auto shot = std::make_unique<TLoggerBitmap>();
        // Tag 0 becomes camera 1, and tag -1 becomes 0.
        shot->CameraNumber = GrabberTag >= 0 ? GrabberTag + 1 : 0;
        shot->Bitmap = Frame.copy();
        (SecondMoment ? SecondSnapshots : FirstSnapshots).push_back(std::move(shot));
    } catch (...) {
    }
}
