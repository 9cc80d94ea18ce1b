/*
 * Reads one camera stream on a worker thread, decodes its video and publishes RGB pictures. Start
 * launches Run, which calls ReadStream for one connection after another; ReadStream returns true
 * when another attempt is wanted and false once the source is stopping. The atomic stop flag is
 * what Stop shares with the worker: the loops test it, and so does the interrupt callback, which
 * ends an FFmpeg call that is blocked. Stop sets it first and then joins the thread.
 */
#include "devices/CameraFfmpeg.h"

#include <QElapsedTimer>

#include <chrono>

#include "devices/FfmpegLibrary.h"

namespace {

// What the interrupt callback reads: the stop flag and the deadline of the call
// that runs now (steady clock, ms).
struct TInterrupt
{
    const std::atomic<bool> *Stop = nullptr;
    // Milliseconds on Clock, not a time of day; 0 means no limit. With the clock at 1200 and a
    // time-out of 10000 it holds 11200.
    std::atomic<qint64> Deadline{0};
    QElapsedTimer Clock;
};

// FFmpeg calls this during blocking work; a non-zero result makes the running call give up with
// AVERROR_EXIT.
int InterruptCallback(void *opaque)
{
    auto *i = static_cast<TInterrupt *>(opaque);
    if (i->Stop->load())
        return 1;
    const qint64 d = i->Deadline.load();
    return d > 0 && i->Clock.elapsed() > d ? 1 : 0;
}

QString AvError(const TFfmpegApi &ff, int code, const TInterrupt &irq)
{
    // A stop and a passed deadline end a call with the same code; with the stop flag clear, the
    // deadline is the cause.
    if (code == AVERROR_EXIT && !irq.Stop->load())
        return QStringLiteral("no answer in time");
    char buf[AV_ERROR_MAX_STRING_SIZE] = {};
    ff.av_strerror(code, buf, sizeof buf);
    return QString::fromLocal8Bit(buf);
}

// Owners of the FFmpeg objects of one open stream.
struct TStreamState
{
    explicit TStreamState(const TFfmpegApi &Ff) : ff(Ff) {}
    const TFfmpegApi &ff;
    AVFormatContext *Format = nullptr;
    AVCodecContext *Codec = nullptr;
    SwsContext *Scaler = nullptr;
    AVFrame *Frame = nullptr;
    AVPacket *Packet = nullptr;
    // The early returns of ReadStream rely on this: FFmpeg's free functions accept pointers that
    // are still null, so a half-built state is released too.
    ~TStreamState()
    {
        ff.av_packet_free(&Packet);
        ff.av_frame_free(&Frame);
        ff.sws_freeContext(Scaler);
        ff.avcodec_free_context(&Codec);
        ff.avformat_close_input(&Format);
    }
};

} // namespace

TFfmpegCameraSource::TFfmpegCameraSource(const TCameraSettings &Settings, QObject *Parent)
    : TCameraSource(Settings, Parent)
{
    m_address = ParseCameraUrl(BuildCameraUrl(Settings.Url, Settings.Fps), Settings.UserName, Settings.Password);
}

TFfmpegCameraSource::~TFfmpegCameraSource()
{
    // Has to happen here, while the members Run uses still exist; destroying a std::thread that is
    // still joinable would end the program.
    Stop();
}

void TFfmpegCameraSource::Start()
{
    // A thread whose Run has already returned stays joinable, so a new start needs a Stop first.
    if (m_thread.joinable())
        return;
    // Cleared before the thread exists, otherwise Run could see the flag of an earlier Stop and
    // leave at once.
    m_stop = false;
    m_thread = std::thread([this] { Run(); });
}

void TFfmpegCameraSource::Stop()
{
    // The flag goes first: join waits for Run to return, which it would not do while the flag is
    // clear and the stream is running.
    m_stop = true;
    if (m_thread.joinable())
        m_thread.join();
}

void TFfmpegCameraSource::Run()
{
    // Loaded here, off the main thread, by the first stream that opens.
    QString why;
    const TFfmpegApi *ff = FfmpegApi(&why);
    if (!ff) {
        PublishError(QStringLiteral("FFmpeg cannot be loaded: ") + why);
        return;
    }
    ff->av_log_set_level(AV_LOG_FATAL); // errors reach our log once per outage instead
    while (!m_stop) {
        if (!ReadStream(*ff))
            return;
        // Lost or refused: try again shortly, waking often enough to stop at once.
        for (int i = 0; i < 20 && !m_stop; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
}

bool TFfmpegCameraSource::ReadStream(const TFfmpegApi &ff)
{
    // Declared before st and so destroyed after it: closing the stream may still call back into
    // irq.
    TInterrupt irq;
    irq.Stop = &m_stop;
    irq.Clock.start();
    const qint64 connectMs = m_settings.ConnTimeOut > 0 ? m_settings.ConnTimeOut : 10000;
    const qint64 receiveMs = m_settings.ReceiveTimeOut > 0 ? m_settings.ReceiveTimeOut : 5000;

    TStreamState st(ff);
    st.Format = ff.avformat_alloc_context();
    if (!st.Format)
        return !m_stop;
    st.Format->interrupt_callback.callback = InterruptCallback;
    st.Format->interrupt_callback.opaque = &irq;

    AVDictionary *opts = nullptr;
    for (auto it = m_address.Options.cbegin(); it != m_address.Options.cend(); ++it)
        ff.av_dict_set(&opts, it.key().toUtf8().constData(), it.value().toUtf8().constData(), 0);
    // Socket-level time-outs in microseconds as a second line of defence.
    const QByteArray rw = QByteArray::number(receiveMs * 1000);
    // Set after the address's own options, so these two replace entries of the same name. 5000 ms
    // becomes 5000000.
    ff.av_dict_set(&opts, "rw_timeout", rw.constData(), 0);
    ff.av_dict_set(&opts, "timeout", QByteArray::number(connectMs * 1000).constData(), 0);

    // One deadline covers both the open and the stream probing below; it is not renewed between
    // them.
    irq.Deadline = irq.Clock.elapsed() + connectMs;
    const QByteArray url = m_address.Url.toUtf8();
    int rc = ff.avformat_open_input(&st.Format, url.constData(), nullptr, &opts);
    // The open leaves the options it did not use in the dictionary, so it is freed on success and
    // on failure alike.
    ff.av_dict_free(&opts);
    if (rc < 0) {
        st.Format = nullptr; // freed by the failed open
        if (!m_stop)
            PublishError(QStringLiteral("open: ") + AvError(ff, rc, irq));
        return !m_stop;
    }
    rc = ff.avformat_find_stream_info(st.Format, nullptr);
    if (rc < 0) {
        if (!m_stop)
            PublishError(QStringLiteral("stream info: ") + AvError(ff, rc, irq));
        return !m_stop;
    }
    const AVCodec *codec = nullptr;
    const int stream = ff.av_find_best_stream(st.Format, AVMEDIA_TYPE_VIDEO, -1, -1, &codec, 0);
    if (stream < 0 || !codec) {
        PublishError(QStringLiteral("no video stream"));
        return !m_stop;
    }
    st.Codec = ff.avcodec_alloc_context3(codec);
    ff.avcodec_parameters_to_context(st.Codec, st.Format->streams[stream]->codecpar);
    if ((rc = ff.avcodec_open2(st.Codec, codec, nullptr)) < 0) {
        PublishError(QStringLiteral("decoder: ") + AvError(ff, rc, irq));
        return !m_stop;
    }
    st.Frame = ff.av_frame_alloc();
    st.Packet = ff.av_packet_alloc();
    // The size the stream says it sends.
    if (st.Codec->width > 0 && st.Codec->height > 0)
        PublishSizes({QSize(st.Codec->width, st.Codec->height)});

    const QSize target = IpPictureSize(m_settings.VideoSizeIp);
    const int maxRate = m_address.MaxFrameRate > 0 ? m_address.MaxFrameRate : m_settings.Fps;
    // A limit of 25 pictures a second gives a gap of 40 ms; without a limit the gap is 0 and no
    // frame is dropped for its time.
    const qint64 minGapMs = maxRate > 0 ? 1000 / maxRate : 0;
    // Far enough in the past that the first frame passes the gap test.
    qint64 lastShown = -1000000;

    while (!m_stop) {
        // Renewed before each read, so the limit applies to the silence between packets and not to
        // the life of the stream.
        irq.Deadline = irq.Clock.elapsed() + receiveMs;
        rc = ff.av_read_frame(st.Format, st.Packet);
        if (rc < 0) {
            if (!m_stop)
                PublishError(QStringLiteral("read: ") + AvError(ff, rc, irq));
            return !m_stop;
        }
        if (st.Packet->stream_index != stream) {
            ff.av_packet_unref(st.Packet);
            continue;
        }
        rc = ff.avcodec_send_packet(st.Codec, st.Packet);
        // The decoder keeps its own reference to the data, so ours is dropped here, before any
        // branch can leave the loop pass.
        ff.av_packet_unref(st.Packet);
        if (rc < 0 && rc != AVERROR(EAGAIN))
            continue; // a damaged packet: the next key frame heals it
        while (ff.avcodec_receive_frame(st.Codec, st.Frame) == 0) {
            const qint64 now = irq.Clock.elapsed();
            // Frames above the rate are still decoded, since later frames may build on them; only
            // scaling and publishing are saved.
            if (now - lastShown < minGapMs) {
                ff.av_frame_unref(st.Frame);
                continue;
            }
            lastShown = now;
            const int w = st.Frame->width, h = st.Frame->height;
            const int outW = target.isValid() ? target.width() : w;
            const int outH = target.isValid() ? target.height() : h;
            // Reuses the scaler while sizes and pixel format stay the same and replaces it when
            // the camera changes them in mid-stream.
            st.Scaler = ff.sws_getCachedContext(st.Scaler, w, h, AVPixelFormat(st.Frame->format), outW, outH,
                                             AV_PIX_FMT_RGB24, SWS_BILINEAR, nullptr, nullptr, nullptr);
            if (!st.Scaler || w <= 0 || h <= 0) {
                ff.av_frame_unref(st.Frame);
                continue;
            }
            QImage img(outW, outH, QImage::Format_RGB888);
            uint8_t *dst[4] = {img.bits(), nullptr, nullptr, nullptr};
            // QImage pads its lines to 4 bytes, so the stride is not simply width times 3: 351
            // pixels take 1053 bytes but a line has 1056.
            int dstStride[4] = {int(img.bytesPerLine()), 0, 0, 0};
            ff.sws_scale(st.Scaler, st.Frame->data, st.Frame->linesize, 0, h, dst, dstStride);
            ff.av_frame_unref(st.Frame);
            PublishFrame(ShapeCameraFrame(img, m_settings.Rotation, QSize()));
        }
    }
    return false;
}
