#include "shell/AxleDataRoute.h"

TAxleDataRoute &AxleDataRoute()
{
    static TAxleDataRoute route;
    return route;
}

bool AxleDataExpected(int ScaleNo)
{
    const TAxleDataRoute &r = AxleDataRoute();
    return ScaleNo >= 1 && ScaleNo <= 5 && r.Expected && r.Expected(ScaleNo);
}

void TakeAxleData(int ScaleNo, const TAxleDataList &Samples)
{
    // Samples that nobody asked for (the window closed between the question and
    // the read) are dropped.
    if (Samples.empty() || !AxleDataExpected(ScaleNo) || !AxleDataRoute().Take)
        return;
    AxleDataRoute().Take(ScaleNo, Samples);
}
