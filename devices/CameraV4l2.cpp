/*
 * Lists local video devices with their inputs, standards, sizes and controls, and captures frames
 * from one of them on a worker thread. Each query opens the device for itself through
 * TDeviceHandle, so it needs no running source. Start launches Run, which repeats Capture until
 * Stop sets m_stop and joins the thread. Capture finds and opens the device, sets input, standard
 * and format in that order, then reads frames and hands them to the base class. When it fails, the
 * device is closed and tried again after a pause.
 */
#include "devices/CameraV4l2.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <algorithm>
#include <chrono>
#include <cstring>

#include <fcntl.h>
#include <libv4l2.h>
#include <linux/videodev2.h>
#include <sys/select.h>
#include <unistd.h>

#include "core/vykLoadedLibrary.h"

namespace {

// libv4l2 (with its format conversions and JPEG decoder), loaded when the first
// local camera is opened or looked for.
#define VYK_V4L2_FUNCTIONS(F) F(v4l2_open) F(v4l2_close) F(v4l2_ioctl) F(v4l2_read)

// The list above feeds both these members and the lookups in loadV4l2, so a function added there
// reaches both.
struct TV4l2Api
{
    VYK_V4L2_FUNCTIONS(VYK_LOADED_FUNCTION_MEMBER)
};

bool loadV4l2(TLoadedLibraries &libraries, TV4l2Api &api)
{
    if (!libraries.Open({"libv4l2.so.0"}))
        return false;
    VYK_V4L2_FUNCTIONS(VYK_LOADED_FUNCTION_FIND)
    return true;
}

// The functions, or nullptr when the library cannot be loaded (no camera opens then).
const TV4l2Api *v4l2()
{
    // A function static is built once, even when the worker thread and another thread get here
    // together.
    static TLoadedApi<TV4l2Api> api(loadV4l2);
    return api.Get(nullptr);
}

// A device opened for the lifetime of one call.
class TDeviceHandle
{
public:
    explicit TDeviceHandle(const QString &Path)
    {
        // With an empty path or no library m_fd stays -1, which ok() reports. O_NONBLOCK makes a
        // read without a frame return EAGAIN instead of waiting; Capture does its waiting in
        // select.
        if (!Path.isEmpty() && v4l2())
            m_fd = v4l2()->v4l2_open(QFile::encodeName(Path).constData(), O_RDWR | O_NONBLOCK);
    }
    ~TDeviceHandle()
    {
        // A descriptor of 0 or more exists only after v4l2() gave the functions, so the pointer is
        // not null here.
        if (m_fd >= 0)
            v4l2()->v4l2_close(m_fd);
    }
    int fd() const { return m_fd; }
    bool ok() const { return m_fd >= 0; }
    int ioctl(unsigned long Request, void *Arg) const
    {
        int r;
        do {
            // A call broken off by a signal is repeated. The listing loops take a failed call as
            // the end of the list and would otherwise stop early.
            r = v4l2()->v4l2_ioctl(m_fd, Request, Arg);
        } while (r < 0 && errno == EINTR);
        return r;
    }

private:
    int m_fd = -1;
};

QString CardName(const QString &Path)
{
    TDeviceHandle h(Path);
    if (!h.ok())
        return QString();
    v4l2_capability cap{};
    if (h.ioctl(VIDIOC_QUERYCAP, &cap) < 0)
        return QString();
    // capabilities covers the whole physical device, device_caps just the opened node. A webcam's
    // extra metadata node would pass as a camera if the first were used.
    const quint32 caps = (cap.capabilities & V4L2_CAP_DEVICE_CAPS) ? cap.device_caps : cap.capabilities;
    if (!(caps & V4L2_CAP_VIDEO_CAPTURE))
        return QString();
    return QString::fromUtf8(reinterpret_cast<const char *>(cap.card));
}

} // namespace

QList<TV4l2Device> ListCaptureDevices()
{
    QList<TV4l2Device> list;
    // QDir::System is needed because device nodes are not regular files. The order is by text, so
    // "video10" comes before "video2".
    const QStringList names = QDir(QStringLiteral("/dev")).entryList({QStringLiteral("video*")}, QDir::System,
                                                                      QDir::Name);
    for (const QString &n : names) {
        const QString path = QStringLiteral("/dev/") + n;
        const QString card = CardName(path);
        if (!card.isEmpty())
            list.append({path, card});
    }
    return list;
}

QString FindCaptureDevice(const QString &NameOrPath)
{
    const QString n = NameOrPath.trimmed();
    if (n.isEmpty())
        return QString();
    // For a path just its existence is checked; whether it can capture shows when it is opened.
    if (n.startsWith(QLatin1Char('/')))
        return QFile::exists(n) ? n : QString();
    // Two cameras of the same model can share a card name; the first in list order is taken, and
    // the other has to be stored by path.
    for (const TV4l2Device &d : ListCaptureDevices())
        if (d.Name.compare(n, Qt::CaseInsensitive) == 0)
            return d.Path;
    return QString();
}

QStringList ListCaptureInputs(const QString &DevicePath)
{
    QStringList list;
    TDeviceHandle h(DevicePath);
    if (!h.ok())
        return list;
    // Entries are added from index 0 without gaps, so a position in the list is also the driver's
    // input number; Capture relies on this. The limit of 64 ends the loop should a driver never
    // refuse an index.
    for (quint32 i = 0; i < 64; ++i) {
        v4l2_input in{};
        in.index = i;
        if (h.ioctl(VIDIOC_ENUMINPUT, &in) < 0)
            break;
        list << QString::fromUtf8(reinterpret_cast<const char *>(in.name));
    }
    return list;
}

QStringList ListCaptureStandards(const QString &DevicePath)
{
    QStringList list;
    TDeviceHandle h(DevicePath);
    if (!h.ok())
        return list;
    // A device without analogue standards, such as a USB webcam, refuses index 0 and gives an
    // empty list.
    for (quint32 i = 0; i < 64; ++i) {
        v4l2_standard st{};
        st.index = i;
        if (h.ioctl(VIDIOC_ENUMSTD, &st) < 0)
            break;
        list << QString::fromUtf8(reinterpret_cast<const char *>(st.name));
    }
    return list;
}

// A common size fits when it lies in the range and is a whole number of steps from Min. From
// 160x120 to 640x480 in steps of 160x120 the result is 160x120, 320x240, 640x360 and 640x480;
// 176x144 is off the grid.
QList<QSize> CaptureSizesInRange(const QSize &Min, const QSize &Max, const QSize &Step)
{
    // The picture sizes cameras commonly give, offered where the range allows them.
    static const QSize common[] = {{160, 120},  {176, 144},  {320, 240},   {352, 288},   {640, 360},
                                   {640, 480},  {720, 480},  {720, 576},   {752, 480},   {800, 600},
                                   {1024, 768}, {1280, 720}, {1280, 960},  {1280, 1024}, {1600, 1200},
                                   {1920, 1080}, {2048, 1536}, {2560, 1440}, {2560, 2048}, {3840, 2160}};
    QList<QSize> list;
    if (!Min.isValid() || !Max.isValid() || Min.width() > Max.width() || Min.height() > Max.height())
        return list;
    // A step of 0 would make the remainders in fits divide by zero.
    const int sw = qMax(1, Step.width()), sh = qMax(1, Step.height());
    auto fits = [&](const QSize &s) {
        return s.width() >= Min.width() && s.width() <= Max.width() && s.height() >= Min.height() &&
               s.height() <= Max.height() && (s.width() - Min.width()) % sw == 0 &&
               (s.height() - Min.height()) % sh == 0;
    };
    list << Min;
    for (const QSize &s : common)
        if (fits(s) && !list.contains(s))
            list << s;
    // Max is offered even when it is off the step grid; a range with Min equal to Max gives one
    // entry.
    if (!list.contains(Max))
        list << Max;
    return list;
}

QList<QSize> ListCaptureSizes(const QString &DevicePath)
{
    QList<QSize> list;
    TDeviceHandle h(DevicePath);
    if (!h.ok())
        return list;
    // Several formats often share the same sizes, so repeats are dropped here.
    auto add = [&](const QSize &s) {
        if (s.isValid() && !list.contains(s))
            list << s;
    };
    // Every size of every picture format the device offers.
    for (quint32 f = 0; f < 64; ++f) {
        v4l2_fmtdesc fd{};
        fd.index = f;
        fd.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
        if (h.ioctl(VIDIOC_ENUM_FMT, &fd) < 0)
            break;
        for (quint32 i = 0; i < 256; ++i) {
            v4l2_frmsizeenum fs{};
            fs.index = i;
            fs.pixel_format = fd.pixelformat;
            if (h.ioctl(VIDIOC_ENUM_FRAMESIZES, &fs) < 0)
                break;
            if (fs.type == V4L2_FRMSIZE_TYPE_DISCRETE) {
                add(QSize(int(fs.discrete.width), int(fs.discrete.height)));
                continue;
            }
            // A range (stepwise or continuous) is reported once, at index 0.
            const auto &r = fs.stepwise;
            for (const QSize &s :
                 CaptureSizesInRange(QSize(int(r.min_width), int(r.min_height)), QSize(int(r.max_width), int(r.max_height)),
                                     QSize(int(r.step_width), int(r.step_height))))
                add(s);
            break;
        }
    }
    // A device that enumerates no sizes still tells the one it is set to.
    if (list.isEmpty()) {
        v4l2_format fmt{};
        fmt.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
        if (h.ioctl(VIDIOC_G_FMT, &fmt) == 0)
            add(QSize(int(fmt.fmt.pix.width), int(fmt.fmt.pix.height)));
    }
    // By width, then height: 640x360 comes before 640x480.
    std::sort(list.begin(), list.end(), [](const QSize &a, const QSize &b) {
        return a.width() != b.width() ? a.width() < b.width() : a.height() < b.height();
    });
    return list;
}

QString VideoSizeText(const QSize &Size)
{
    return QStringLiteral("%1x%2").arg(Size.width()).arg(Size.height());
}

QSize ParseVideoSize(const QString &Text)
{
    // Not anchored, so a size inside other text is found too. A number too large for int converts
    // to 0 and is refused below like a zero.
    static const QRegularExpression re(QStringLiteral("(\\d+)\\s*[xX×]\\s*(\\d+)"));
    const auto m = re.match(Text);
    if (!m.hasMatch())
        return QSize();
    const QSize s(m.captured(1).toInt(), m.captured(2).toInt());
    return s.width() > 0 && s.height() > 0 ? s : QSize();
}

QList<TV4l2Control> QueryCaptureControls(const QString &DevicePath, QString *Error)
{
    QList<TV4l2Control> list;
    TDeviceHandle h(DevicePath);
    if (!h.ok()) {
        if (Error)
            *Error = QString::fromLocal8Bit(std::strerror(errno));
        return list;
    }
    v4l2_queryctrl q{};
    // The flag with no id asks for the first control; with an id it asks for the next one after
    // it.
    q.id = V4L2_CTRL_FLAG_NEXT_CTRL;
    while (h.ioctl(VIDIOC_QUERYCTRL, &q) == 0) {
        if (!(q.flags & V4L2_CTRL_FLAG_DISABLED) && q.type != V4L2_CTRL_TYPE_CTRL_CLASS) {
            TV4l2Control c;
            c.Id = q.id;
            c.Name = QString::fromUtf8(reinterpret_cast<const char *>(q.name));
            c.Type = q.type;
            c.Minimum = q.minimum;
            c.Maximum = q.maximum;
            // At least 1, so a step can be used as an increment or divisor.
            c.Step = q.step > 0 ? q.step : 1;
            c.Default = q.default_value;
            v4l2_control v{};
            v.id = q.id;
            // A control whose value cannot be read shows its default.
            c.Value = h.ioctl(VIDIOC_G_CTRL, &v) == 0 ? v.value : q.default_value;
            if (q.type == V4L2_CTRL_TYPE_MENU) {
                // A value the driver has no name for gets its number as text, so positions stay
                // value - Minimum. With values 1 to 3 and 2 unnamed, the second item is "2".
                for (int i = q.minimum; i <= q.maximum; ++i) {
                    v4l2_querymenu m{};
                    m.id = q.id;
                    m.index = i;
                    c.MenuItems << (h.ioctl(VIDIOC_QUERYMENU, &m) == 0
                                        ? QString::fromUtf8(reinterpret_cast<const char *>(m.name))
                                        : QString::number(i));
                }
            }
            list << c;
        }
        // The driver has put the found control's plain id into q.id. Without the flag the next
        // query would return the same control and the loop would not end.
        q.id |= V4L2_CTRL_FLAG_NEXT_CTRL;
    }
    return list;
}

bool SetCaptureControl(const QString &DevicePath, quint32 Id, int Value, QString *Error)
{
    TDeviceHandle h(DevicePath);
    v4l2_control v{};
    v.id = Id;
    v.value = Value;
    // Value is not compared with the control's range here; the driver adjusts or refuses one
    // outside it.
    if (!h.ok() || h.ioctl(VIDIOC_S_CTRL, &v) < 0) {
        if (Error)
            *Error = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    return true;
}

TV4l2CameraSource::TV4l2CameraSource(const TCameraSettings &Settings, QObject *Parent)
    : TCameraSource(Settings, Parent)
{
}

TV4l2CameraSource::~TV4l2CameraSource()
{
    // Must happen in this class: the worker uses m_stop and this object, and destroying a
    // std::thread that is still joinable ends the program.
    Stop();
}

void TV4l2CameraSource::Start()
{
    // A second Start without a Stop between does nothing.
    if (m_thread.joinable())
        return;
    // Reset before the thread starts, or Run would see the true left by an earlier Stop and end at
    // once.
    m_stop = false;
    m_thread = std::thread([this] { Run(); });
}

// Blocks until the worker has ended. It must not be called on the worker itself, which would wait
// for its own end.
void TV4l2CameraSource::Stop()
{
    m_stop = true;
    if (m_thread.joinable())
        m_thread.join();
}

void TV4l2CameraSource::Run()
{
    while (!m_stop) {
        if (!Capture())
            return;
        // Two seconds between attempts, in slices of 100 ms so that Stop is not held up for the
        // whole pause.
        for (int i = 0; i < 20 && !m_stop; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
}

bool TV4l2CameraSource::Capture()
{
    // Looked up on each attempt, so a camera stored by name is found again when it returns under
    // another /dev/video number.
    const QString path = FindCaptureDevice(m_settings.VideoDevice);
    if (path.isEmpty()) {
        PublishError(QStringLiteral("no capture device \"%1\"").arg(m_settings.VideoDevice));
        return !m_stop;
    }
    TDeviceHandle h(path);
    if (!h.ok()) {
        PublishError(path + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(errno)));
        return !m_stop;
    }
    PublishSizes(ListCaptureSizes(path));
    // Input and standard by name; a name the device does not know keeps its own.
    const int input = ListCaptureInputs(path).indexOf(m_settings.VideoInput);
    if (input >= 0) {
        int i = input;
        h.ioctl(VIDIOC_S_INPUT, &i);
    }
    if (!m_settings.AnalogVideoStandard.isEmpty()) {
        for (quint32 i = 0; i < 64; ++i) {
            v4l2_standard st{};
            st.index = i;
            if (h.ioctl(VIDIOC_ENUMSTD, &st) < 0)
                break;
            // Compared exactly, with case, unlike the card name in FindCaptureDevice.
            if (QString::fromUtf8(reinterpret_cast<const char *>(st.name)) == m_settings.AnalogVideoStandard) {
                v4l2_std_id id = st.id;
                h.ioctl(VIDIOC_S_STD, &id);
                break;
            }
        }
    }
    // Done after input and standard, since switching either may change the format. Reading the
    // current one first keeps the device's own size when the settings hold none.
    v4l2_format fmt{};
    fmt.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    h.ioctl(VIDIOC_G_FMT, &fmt);
    const QSize want = ParseVideoSize(m_settings.VideoSize);
    if (want.isValid()) {
        fmt.fmt.pix.width = want.width();
        fmt.fmt.pix.height = want.height();
    }
    fmt.fmt.pix.pixelformat = V4L2_PIX_FMT_RGB24; // libv4l2 converts when the device cannot
    fmt.fmt.pix.field = V4L2_FIELD_ANY;
    // The driver writes back what it really set and may succeed with another pixel format, hence
    // the second test.
    if (h.ioctl(VIDIOC_S_FMT, &fmt) < 0 || fmt.fmt.pix.pixelformat != V4L2_PIX_FMT_RGB24) {
        PublishError(path + QStringLiteral(": no RGB picture format"));
        return !m_stop;
    }
    // Taken from the answer and not from want, because the driver may have chosen a nearby size.
    const int w = fmt.fmt.pix.width, hgt = fmt.fmt.pix.height;
    const int stride = fmt.fmt.pix.bytesperline ? int(fmt.fmt.pix.bytesperline) : w * 3;
    QByteArray buf(qMax<qsizetype>(fmt.fmt.pix.sizeimage, qsizetype(stride) * hgt), Qt::Uninitialized);
    const int receiveMs = m_settings.ReceiveTimeOut > 0 ? m_settings.ReceiveTimeOut : 5000;
    while (!m_stop) {
        // Short waits so a stop is seen at once; the receive time-out in total.
        int waited = 0;
        bool readable = false;
        while (!m_stop && waited < receiveMs) {
            fd_set fds;
            FD_ZERO(&fds);
            FD_SET(h.fd(), &fds);
            // Both the set and the time are filled in on each round, as select changes them on
            // Linux. With 5000 ms the loop makes up to 50 rounds.
            timeval tv{0, 100000};
            const int r = select(h.fd() + 1, &fds, nullptr, nullptr, &tv);
            if (r > 0) {
                readable = true;
                break;
            }
            if (r < 0 && errno != EINTR)
                break;
            waited += 100;
        }
        if (m_stop)
            return false;
        if (!readable) {
            PublishError(path + QStringLiteral(": no picture"));
            // True makes Run pause, then open and set up the device afresh.
            return true;
        }
        const int n = v4l2()->v4l2_read(h.fd(), buf.data(), buf.size());
        if (n < 0) {
            if (errno == EAGAIN || errno == EINTR)
                continue;
            PublishError(path + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(errno)));
            return true;
        }
        // A partly filled picture is dropped, and the previous frame stays the newest.
        if (n < stride * hgt)
            continue;
        // The image only points into buf, which the next read overwrites, so a copy is published.
        // The empty size means no scaling: the driver was already asked for the size.
        QImage img(reinterpret_cast<const uchar *>(buf.constData()), w, hgt, stride, QImage::Format_RGB888);
        PublishFrame(ShapeCameraFrame(img.copy(), m_settings.Rotation, QSize()));
    }
    return false;
}
