#pragma once
// Running median over a sampled weight curve, used to smooth what the scale
// records while a vehicle drives over it during dynamic axle weighing.

#include <vector>

struct TTabXYExtended
{
    long double X = 0; // the sample's position in time
    long double Y = 0; // its weight
};

class TSignalFiltering
{
public:
    TSignalFiltering() = delete;

    // Median of every window of Window points: n - w + 1 points where w is
    // Window, or n when Window >= n. X is that of the window's middle point
    // (the upper of the two for an even window), Y the (upper) median.
    // A window below 1 gives False and an empty result.
    static bool MedianFilter(const std::vector<TTabXYExtended> &Points, int Window,
                             std::vector<TTabXYExtended> &Filtered);
};
