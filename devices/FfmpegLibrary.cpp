#include "devices/FfmpegLibrary.h"

namespace {

bool load(TLoadedLibraries &libraries, TFfmpegApi &api)
{
    // The libraries of the FFmpeg the program was built with, by their major versions.
    if (!libraries.Open({"libavutil.so." AV_STRINGIFY(LIBAVUTIL_VERSION_MAJOR),
                         "libswscale.so." AV_STRINGIFY(LIBSWSCALE_VERSION_MAJOR),
                         "libavcodec.so." AV_STRINGIFY(LIBAVCODEC_VERSION_MAJOR),
                         "libavformat.so." AV_STRINGIFY(LIBAVFORMAT_VERSION_MAJOR)}))
        return false;
    VYK_FFMPEG_FUNCTIONS(VYK_LOADED_FUNCTION_FIND)
    return true;
}

} // namespace

const TFfmpegApi *FfmpegApi(QString *why)
{
    static TLoadedApi<TFfmpegApi> api(load);
    return api.Get(why);
}
