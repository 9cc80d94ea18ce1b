/*
 * Loads the pcsc-lite functions into one static holder, whose table is shared by the callers of
 * PcscApi.
 */
#include "devices/PcscLibrary.h"

namespace {

bool load(TLoadedLibraries &libraries, TPcscApi &api)
{
    if (!libraries.Open({"libpcsclite.so.1"}))
        return false;
    VYK_PCSC_FUNCTIONS(VYK_LOADED_FUNCTION_FIND)
    return true;
}

} // namespace

const TPcscApi *PcscApi(QString *why)
{
    static TLoadedApi<TPcscApi> api(load);
    return api.Get(why);
}
