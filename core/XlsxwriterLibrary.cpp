/*
 * Both entry points share one function-local static holding the library's functions, so
 * XlsxWorkbookNew has to succeed before XlsxApi is used.
 */
#include "core/XlsxwriterLibrary.h"

#include <QtGlobal>

namespace {

bool load(TLoadedLibraries &libraries, TXlsxwriterApi &api)
{
    if (!libraries.Open({"libxlsxwriter.so.4"}))
        return false;
    // Expands once per name of the list that also declares the members of TXlsxwriterApi, so a
    // further function is added to that list alone.
    VYK_XLSXWRITER_FUNCTIONS(VYK_LOADED_FUNCTION_FIND)
    return true;
}

TLoadedApi<TXlsxwriterApi> &loaded()
{
    static TLoadedApi<TXlsxwriterApi> api(load);
    return api;
}

} // namespace

lxw_workbook *XlsxWorkbookNew(const char *FileName)
{
    QString why;
    const TXlsxwriterApi *api = loaded().Get(&why);
    if (!api) {
        qWarning("The spreadsheet library cannot be loaded: %s", qPrintable(why));
        return nullptr;
    }
    return api->workbook_new(FileName);
}

const TXlsxwriterApi &XlsxApi()
{
    // Only called once a workbook was made, so the library is loaded.
    return *loaded().Get(nullptr);
}
