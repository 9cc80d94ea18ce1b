#include "exchange/SybdbLibrary.h"

namespace {

bool load(TLoadedLibraries &libraries, TSybdbApi &api)
{
    if (!libraries.Open({"libsybdb.so.5"}))
        return false;
    VYK_SYBDB_FUNCTIONS(VYK_LOADED_FUNCTION_FIND)
    return true;
}

} // namespace

const TSybdbApi *SybdbApi(QString *why)
{
    static TLoadedApi<TSybdbApi> api(load);
    return api.Get(why);
}
