#include "core/ArchiveLibrary.h"

namespace {

bool loadArchive(TLoadedLibraries &libraries, TArchiveApi &api)
{
    if (!libraries.Open({"libarchive.so.13"}))
        return false;
    VYK_ARCHIVE_FUNCTIONS(VYK_LOADED_FUNCTION_FIND)
    return true;
}

bool loadFreexl(TLoadedLibraries &libraries, TFreexlApi &api)
{
    if (!libraries.Open({"libfreexl.so.1"}))
        return false;
    VYK_FREEXL_FUNCTIONS(VYK_LOADED_FUNCTION_FIND)
    return true;
}

} // namespace

const TArchiveApi *ArchiveApi(QString *why)
{
    static TLoadedApi<TArchiveApi> api(loadArchive);
    return api.Get(why);
}

const TFreexlApi *FreexlApi(QString *why)
{
    static TLoadedApi<TFreexlApi> api(loadFreexl);
    return api.Get(why);
}
