#pragma once
// FFmpeg's libraries, loaded when the first camera stream opens. Most stations have
// no IP camera, and those libraries (with the codecs and protocols they bring in)
// would otherwise be most of what the program loads before its first window.

#include <QString>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

#include "core/vykLoadedLibrary.h"

// The FFmpeg functions the camera streams call.
#define VYK_FFMPEG_FUNCTIONS(F)                                                                                        \
    F(av_dict_free) F(av_dict_set) F(av_frame_alloc) F(av_frame_free) F(av_frame_unref) F(av_log_set_level)            \
    F(av_strerror) F(avformat_alloc_context) F(avformat_close_input) F(avformat_find_stream_info)                      \
    F(avformat_open_input) F(av_find_best_stream) F(av_read_frame) F(av_packet_alloc) F(av_packet_free)                \
    F(av_packet_unref) F(avcodec_alloc_context3) F(avcodec_free_context) F(avcodec_open2)                              \
    F(avcodec_parameters_to_context) F(avcodec_receive_frame) F(avcodec_send_packet) F(sws_freeContext)                \
    F(sws_getCachedContext) F(sws_scale)

struct TFfmpegApi
{
    VYK_FFMPEG_FUNCTIONS(VYK_LOADED_FUNCTION_MEMBER)
};

// The loaded functions, or nullptr when the libraries cannot be loaded (why says
// which and the loader's reason). Loads once; safe from any thread.
const TFfmpegApi *FfmpegApi(QString *why = nullptr);
