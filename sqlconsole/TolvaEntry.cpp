// The library's three entry points, the only symbols it exports (Tolva.map).
// Nothing may escape into the host: every failure ends here.
#include <cstdint>

#include "sqlconsole/cTolvaLibrary.h"

extern "C" {

void InitializeTolva(void)
{
    try {
        TTolvaLibrary::Initialize();
    } catch (...) {
    }
}

void ShowTolva(intptr_t CliHandle, intptr_t DbHandle, int32_t Language)
{
    try {
        TTolvaLibrary::Show(CliHandle, DbHandle, Language);
    } catch (...) {
    }
}

void UnInitializeTolva(void)
{
    try {
        TTolvaLibrary::UnInitialize();
    } catch (...) {
    }
}

} // extern "C"
