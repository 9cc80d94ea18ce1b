#include "printouts/CurlLibrary.h"

namespace {

bool load(TLoadedLibraries &libraries, TCurlApi &api)
{
    // The library the program was built against, by its soname.
    if (!libraries.Open({"libcurl.so.4"}))
        return false;
    VYK_CURL_FUNCTIONS(VYK_LOADED_FUNCTION_FIND)
    return true;
}

} // namespace

const TCurlApi *CurlApi(QString *why)
{
    static TLoadedApi<TCurlApi> api(load);
    const TCurlApi *curl = api.Get(why);
    if (!curl)
        return nullptr;
    // Once, before the first handle (a static is initialised once, whatever the threads).
    static const bool initialised = curl->curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    if (!initialised) {
        if (why)
            *why = QStringLiteral("curl_global_init failed");
        return nullptr;
    }
    return curl;
}
