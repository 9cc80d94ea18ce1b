#pragma once
// Local capture devices through V4L2 (with libv4l2's format conversion, so any
// device the kernel drives gives RGB frames). The device, its input, its
// analogue standard and the picture size are chosen by name as the camera
// settings store them; capture runs on a worker thread and waits at most the
// receive time-out for each frame.

#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>

#include <atomic>
#include <thread>

#include "devices/CameraSource.h"

struct TV4l2Device
{
    QString Path; // "/dev/video0"
    QString Name; // the driver's card name
};

// Capture devices of this machine, in path order.
QList<TV4l2Device> ListCaptureDevices();
// The device path for a stored name: a path as it stands, else the first device
// whose card name matches; empty when none does.
QString FindCaptureDevice(const QString &NameOrPath);
QStringList ListCaptureInputs(const QString &DevicePath);
QStringList ListCaptureStandards(const QString &DevicePath);
// The picture sizes the device offers in any of its formats, smallest first; a
// range of sizes is given as its ends and the common sizes within it.
QList<QSize> ListCaptureSizes(const QString &DevicePath);
// The sizes offered for a range from Min to Max in steps of Step.
QList<QSize> CaptureSizesInRange(const QSize &Min, const QSize &Max, const QSize &Step);
// "640x480", as the size list shows and the settings store it.
QString VideoSizeText(const QSize &Size);
// "640x480", "640 x 480" ... ; an invalid size when the text holds none.
QSize ParseVideoSize(const QString &Text);

// One adjustable setting of a device (brightness, contrast, ...).
struct TV4l2Control
{
    quint32 Id = 0;
    QString Name;
    int Type = 0; // V4L2_CTRL_TYPE_*
    int Minimum = 0, Maximum = 0, Step = 1, Default = 0, Value = 0;
    QStringList MenuItems; // menu controls: index = value - Minimum
};
QList<TV4l2Control> QueryCaptureControls(const QString &DevicePath, QString *Error = nullptr);
bool SetCaptureControl(const QString &DevicePath, quint32 Id, int Value, QString *Error = nullptr);

class TV4l2CameraSource : public TCameraSource
{
    Q_OBJECT
public:
    explicit TV4l2CameraSource(const TCameraSettings &Settings, QObject *Parent = nullptr);
    ~TV4l2CameraSource() override;

    void Start() override;
    void Stop() override;

private:
    void Run();
    bool Capture(); // false: stopped

    std::thread m_thread;
    std::atomic<bool> m_stop{false};
};
