#pragma once
// Per-scale weighing logger and overload record, owned by the scale object.
// The logger keeps the mass and time of the scale's last stored weighing and
// camera snapshots of two moments of a weighing, each moment in a list of its
// own. Camera frames come from the camera window through the hooks below, which
// the camera window fills; without them the logger never asks a camera.

#include "core/vykStationSlot.h"
#include "core/vykTestSeam.h"
#include <QDateTime>
#include <QImage>
#include <QTimer>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "core/vykPlatform.h"

class TLogger;

// Where a captured frame was delivered.
enum class TFrameCaptureDest { Bitmap, File, Other };

struct TLoggerBitmap
{
    int CameraNumber = 0; // 1-based; 0 when the frame did not come from a camera grabber
    QImage Bitmap;        // an own copy of the captured frame
};

// What the logger reads of the station options and the camera window.
struct TLoggerHooks
{
    // Station options.
    std::function<bool()> CameraSupport;     // section Camera, key Active
    std::function<bool()> WeightLogging;     // run-time weight-logging mode
    std::function<bool()> LoggerWithCamera;  // section Camera, key LoggerWithCamera
    std::function<int()> CameraSourceType;   // section Camera, key SourceType (1 = "Video Standard")
    // The scale with a database id: its Active flag and its twelve SavePhoto
    // entries; none when no scale has that id. Unset: the station options'
    // FindScaleByDbId through the installed scale host.
    struct TScaleCameras
    {
        bool Active = false;
        std::array<bool, 12> SavePhoto{};
    };
    std::function<std::optional<TScaleCameras>(int ScaleDbId)> FindScaleByDbId;
    std::function<bool(int CameraIndex)> StationCameraActive; // 0-based
    // Camera window: exists and has started its cameras; has a grabber for a camera.
    TStationSlot<std::function<bool()>> CamerasStarted{"TLoggerHooks.CamerasStarted"};
    TStationSlot<std::function<bool(int CameraIndex)>> HasGrabber{"TLoggerHooks.HasGrabber"};
    // Asks the camera's grabber for one frame into a bitmap. The grabber reports
    // the frame through TLogger::OnFrameCaptured, at once or later. The station's
    // camera window joins the simple form below (it returns the frame and the logger
    // reports it itself); this one is where a test watches the requests.
    TTestSeam<void(int CameraIndex, TLogger *Logger)> RequestFrame;
    TStationSlot<std::function<QImage(int CameraIndex)>> CaptureFrame{"TLoggerHooks.CaptureFrame"};
};

class TLogger
{
public:
    explicit TLogger(int ScaleNumber);
    ~TLogger();
    TLogger(const TLogger &) = delete;
    TLogger &operator=(const TLogger &) = delete;

    // The program-wide hooks (set by the camera window and the station options).
    static TLoggerHooks &Hooks();

    int ScaleNumber = 0;
    int ScaleDbId = 0;
    double LastMass = 0;
    TDateTime LastMassTime = 0;
    QTimer *SnapshotTimer = nullptr; // 2000 ms, one shot, stopped
    std::vector<std::unique_ptr<TLoggerBitmap>> FirstSnapshots;
    std::vector<std::unique_ptr<TLoggerBitmap>> SecondSnapshots;
    bool SecondMoment = false;
    bool Busy = false;

    bool IsEnabled() const;
    void TakeSnapshots(bool SecondMoment);
    void OnSnapshotTimer();
    // A grabber's frame-capture-completed report. GrabberTag is the camera
    // window's 0-based camera index of the grabber, or -1 when the sender is no
    // camera grabber. Only frames captured into a bitmap are kept.
    void OnFrameCaptured(int GrabberTag, const QImage &Frame, TFrameCaptureDest Dest);

private:
    std::unique_ptr<QTimer> m_timer;
};

// The scale's identity and load limit.
struct TItemScaleOverload
{
    explicit TItemScaleOverload(int ScaleNumber) : ScaleNumber(ScaleNumber) {}
    int ScaleNumber = 0;
    int ScaleDbId = 0;
    double MaxLoad = 0;
};
