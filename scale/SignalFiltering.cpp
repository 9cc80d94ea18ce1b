/*
 * Smooths a curve with a running median. A ring buffer holds the current window, and each step
 * replaces its oldest point and selects the middle Y from a copy.
 */
#include "scale/SignalFiltering.h"

#include <exception>
#include <utility>

bool TSignalFiltering::MedianFilter(const std::vector<TTabXYExtended> &Points, int Window,
                                    std::vector<TTabXYExtended> &Filtered)
{
    Filtered.clear();
    const int n = int(Points.size());
    if (n == 0)
        return true;
    if (Window < 1)
        return false; // a ring of no points has no centre
    if (n == 1) {
        Filtered.push_back(Points[0]);
        return true;
    }
    const int w = Window >= n ? n : Window;
    try {
        Filtered.reserve(size_t(n - w + 1));
        std::vector<TTabXYExtended> ring(static_cast<size_t>(w));
        std::vector<TTabXYExtended> scratch(static_cast<size_t>(w));
        // One slot stays free, as the main loop stores a point before each median.
        for (int i = 0; i <= w - 2; ++i)
            ring[size_t(i)] = Points[size_t(i)];
        int e = w - 1;
        int f = w / 2;
        for (int c = w - 1; c <= n - 1; ++c) {
            ring[size_t(e)] = Points[size_t(c)];
            TTabXYExtended out;
            out.X = ring[size_t(f)].X;
            // With w = 5 the first pass writes slot 4 and takes X from slot 2; the next overwrites
            // slot 0, the oldest, and takes X from slot 3.
            e = (e + 1) % w;
            f = (f + 1) % w;
            // The swaps would break the ring's time order, so they work on a copy.
            scratch = ring;
            // Partial selection: after pass j, scratch[j] holds the j-th
            // smallest Y; only the passes up to the middle are needed.
            for (int j = 0; j <= w / 2; ++j)
                for (int k = j + 1; k <= w - 1; ++k)
                    if (scratch[size_t(k)].Y <= scratch[size_t(j)].Y)
                        std::swap(scratch[size_t(k)].Y, scratch[size_t(j)].Y);
            out.Y = scratch[size_t(w / 2)].Y;
            Filtered.push_back(out);
        }
    } catch (const std::exception &) {
        return false;
    }
    return true;
}
