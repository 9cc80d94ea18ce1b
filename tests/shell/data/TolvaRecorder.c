/* A stand-in SQL console library for the loader's tests: every entry point it
   has appends one line to the file named by $TOLVA_RECORD. Built three times:
   whole, without UnInitializeTolva and without ShowTolva. */
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>

#define TOLVA_EXPORT __attribute__((visibility("default")))

static void Record(const char *line)
{
    const char *file = getenv("TOLVA_RECORD");
    if (!file || !*file)
        return;
    FILE *f = fopen(file, "a");
    if (!f)
        return;
    fprintf(f, "%s\n", line);
    fclose(f);
}

TOLVA_EXPORT void InitializeTolva(void) { Record("InitializeTolva"); }

#ifndef TOLVA_NO_SHOW
TOLVA_EXPORT void ShowTolva(intptr_t ConnectionHandle, intptr_t DatabaseHandle, int32_t Language)
{
    char line[128];
    snprintf(line, sizeof line, "ShowTolva %lld %lld %d", (long long)ConnectionHandle, (long long)DatabaseHandle,
             (int)Language);
    Record(line);
}
#endif

#ifndef TOLVA_NO_UNINIT
TOLVA_EXPORT void UnInitializeTolva(void) { Record("UnInitializeTolva"); }
#endif
