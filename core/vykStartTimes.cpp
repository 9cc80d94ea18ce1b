#include "core/vykStartTimes.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include <sys/syscall.h>
#include <unistd.h>

namespace {

double nowMs()
{
    timespec t{};
    clock_gettime(CLOCK_REALTIME, &t);
    return double(t.tv_sec) * 1000 + double(t.tv_nsec) / 1e6;
}

// The process's start on the clock of nowMs: its start time in /proc/self/stat is in
// clock ticks since boot, as is CLOCK_BOOTTIME's reading; the difference of the two
// readings now gives how long the process has run.
double processStartMs()
{
    double startTicks = -1;
    if (FILE *f = std::fopen("/proc/self/stat", "r")) {
        char buffer[1024];
        const size_t n = std::fread(buffer, 1, sizeof(buffer) - 1, f);
        std::fclose(f);
        buffer[n] = 0;
        // The name in parentheses may hold spaces; the fields follow its last ')'.
        if (const char *p = std::strrchr(buffer, ')')) {
            // Field 22 (starttime) is the 20th after the name.
            int field = 2;
            for (++p; *p && field < 22; ++p)
                if (*p == ' ')
                    ++field;
            startTicks = std::strtod(p, nullptr);
        }
    }
    const long hz = sysconf(_SC_CLK_TCK);
    timespec boot{};
    clock_gettime(CLOCK_BOOTTIME, &boot);
    const double bootMs = double(boot.tv_sec) * 1000 + double(boot.tv_nsec) / 1e6;
    const double now = nowMs();
    if (startTicks < 0 || hz <= 0)
        return now;
    return now - (bootMs - startTicks * 1000.0 / double(hz));
}

struct TStartClock
{
    TStartClock()
    {
        if (!wanted)
            return;
        start = nowMs();
        // A start time given (the clock's nanoseconds since 1970, as date +%s%N
        // writes them, taken just before the start) counts from then on; else the
        // system's time of the exec, kept to a clock tick only (10 ms).
        const char *given = std::getenv("VYK_START_TIMES");
        const double givenMs = std::strtod(given, nullptr) / 1e6;
        // Any other value (1, yes) asks for the times since the exec.
        const bool fromGiven = givenMs > start - 60000 && givenMs <= start;
        const double origin = fromGiven ? givenMs : processStartMs();
        std::fprintf(stderr, "start-times: %8.1f ms [main] libraries loaded and started (since the %s)\n",
                     start - origin, fromGiven ? "time given" : "exec, to 10 ms");
        start = origin;
    }
    bool wanted = std::getenv("VYK_START_TIMES") != nullptr;
    double start = 0;
    pid_t mainThread = getpid();
};

TStartClock &startClock()
{
    static TStartClock c;
    return c;
}

// Taken while the program's libraries start, before main.
[[maybe_unused]] const bool g_taken = (startClock(), true);

} // namespace

bool StartTimesWanted() { return startClock().wanted; }

void StartTimeMark(const char *What) { StartTimeMark(What, nullptr); }

void StartTimeMark(const char *What, const char *Detail)
{
    TStartClock &c = startClock();
    if (!c.wanted)
        return;
    const pid_t thread = pid_t(syscall(SYS_gettid));
    const double ms = nowMs() - c.start;
    if (thread == c.mainThread)
        std::fprintf(stderr, "start-times: %8.1f ms [main] %s%s%s\n", ms, What, Detail ? " " : "", Detail ? Detail : "");
    else
        std::fprintf(stderr, "start-times: %8.1f ms [%d] %s%s%s\n", ms, int(thread), What, Detail ? " " : "",
                     Detail ? Detail : "");
}
