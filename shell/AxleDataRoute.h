#pragma once
// Where the axle samples that the indicator links read go. An indicator with an
// axle variant parses axle samples only while the station expects them for its
// scale, and hands them to the station's scale host, which passes them on here.
// The window that weighs axle by axle (a later part of the program) fills the
// route while the program runs; without it no scale expects axle samples and the
// links read plain weights. Main thread only.
#include <functional>

#include "core/AxleSamples.h"

struct TAxleDataRoute
{
    // Whether samples of the scale (1..5) are wanted now.
    std::function<bool(int ScaleNo)> Expected;
    // The samples of one read of the scale, in arrival order.
    std::function<void(int ScaleNo, const TAxleDataList &Samples)> Take;
};
TAxleDataRoute &AxleDataRoute();

// The route's answers; false and nothing taken while it is not filled.
bool AxleDataExpected(int ScaleNo);
void TakeAxleData(int ScaleNo, const TAxleDataList &Samples);
