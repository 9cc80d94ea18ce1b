/*
 * Turns the samples of one weighing into axle masses by sliding overlapping windows over the
 * weight range and looking for the weights at which many samples gather. CopyValidSamples fills
 * Samples, and CountAxisValue reads them without changing them, so a count can be repeated with
 * other parameters. Each count replaces AxleMasses. The copy methods hand out deep copies, so
 * callers never share items with the counter.
 */
#include "scale/AxleDataCounter.h"

#include <algorithm>
#include <cmath>

#include "core/vykTypes.h"

void TInputParams4AxleCount::SetDefaults(double Mass)
{
    struct TBand { double Below; int Window, LevelDiff, LevelMin; };
    // The first band whose limit lies above Mass wins, so the rows must stay in ascending order. A
    // Mass of 12000 takes 600, 500 and 500; from 35000 up the values set before the loop stay.
    static const TBand bands[] = {
        {5000, 300, 200, 200}, {15000, 600, 500, 500}, {25000, 900, 1000, 2000}, {35000, 1200, 2000, 2000}};
    Window = 1200;
    LevelDiff = 2500;
    LevelMin = 2000;
    for (const TBand &b : bands)
        if (Mass < b.Below) {
            Window = b.Window;
            LevelDiff = b.LevelDiff;
            LevelMin = b.LevelMin;
            break;
        }
    MinSamples = 20;
    Stop = 61000;
    Start = 60;
    Step = 20;
    AverageCount = 7;
    Filtering = Filtering2 = true;
    FilterWidth = FilterWidth2 = 9;
    TotalMass = 0;
}

void TAxleDataCounter::Clear()
{
    AxleMasses.clear();
    Samples.clear();
}

void TAxleDataCounter::CopyValidSamples(const TAxleDataList &List)
{
    // Null entries are dropped here because the other methods dereference Samples unchecked.
    for (const auto &s : List)
        if (s && s->Mass >= 100)
            Samples.push_back(std::make_unique<TAxleDataItem>(*s));
}

void TAxleDataCounter::CopySamplesTo(TAxleDataList &List) const
{
    List.clear();
    for (const auto &s : Samples)
        List.push_back(std::make_unique<TAxleDataItem>(*s));
}

void TAxleDataCounter::CopyAxleSumsTo(std::vector<std::unique_ptr<TAxleItemValueSum>> &List) const
{
    List.clear();
    for (const auto &a : AxleMasses)
        List.push_back(std::make_unique<TAxleItemValueSum>(*a));
}

void TAxleDataCounter::CountAxisValue(const TInputParams4AxleCount &P, std::vector<TTabXYExtended> &Worked)
{
    AxleMasses.clear();
    std::vector<TTabXYExtended> s;
    s.reserve(Samples.size());
    for (const auto &d : Samples)
        s.push_back({static_cast<long double>(d->SampleTime), static_cast<long double>(d->Mass)});
    std::vector<TTabXYExtended> o = s;
    // A failed filter run falls back to the raw samples.
    if (P.Filtering && !TSignalFiltering::MedianFilter(s, P.FilterWidth, o))
        o = s;

    // Level windows: how many samples lie in each, and their average.
    std::vector<TItemIntAndDouble> windows;
    if (P.Window > 0 && P.Step > 0) {
        for (qint64 lo = P.Start; lo + P.Window < P.Stop; lo += P.Step) {
            TItemIntAndDouble w;
            // The lower bound is exclusive and the upper inclusive. With Start 60, Step 20 and
            // Window 300 the first windows are 60 to 360 and 80 to 380, so one sample usually
            // counts in many windows.
            for (const TTabXYExtended &pt : o)
                if (pt.Y > lo && pt.Y <= lo + P.Window) {
                    ++w.IntValue;
                    w.FloatValue += double(pt.Y);
                }
            windows.push_back(w);
        }
    }
    std::vector<TItemIntAndDouble> kept;
    for (TItemIntAndDouble &w : windows) {
        if (w.IntValue < P.MinSamples)
            continue;
        // Until here FloatValue held the sum of the window's samples; from here on it is their
        // average.
        w.FloatValue /= w.IntValue;
        if (w.FloatValue < P.LevelMin)
            continue;
        kept.push_back(w);
    }
    // Ascending by average. (Averages within half a kilogram may come in
    // either order; the grouping below does not depend on it.)
    std::stable_sort(kept.begin(), kept.end(), [](const TItemIntAndDouble &a, const TItemIntAndDouble &b) {
        return a.FloatValue < b.FloatValue;
    });

    // Neighbouring windows closer than LevelDiff form one level; the first two
    // always do.
    std::vector<std::vector<TItemIntAndDouble>> levels;
    // Starting at 1 means that fewer than two kept windows give no level and so no axle.
    for (size_t i = 1; i < kept.size(); ++i) {
        if (i == 1) {
            levels.push_back({kept[0], kept[1]});
            continue;
        }
        // The comparison is with the previous window, not with the start of the level, so a level
        // may span more than LevelDiff. With LevelDiff 200, averages 5000, 5150 and 5300 form one
        // level and 5600 opens the next.
        if (std::fabs(kept[i].FloatValue - kept[i - 1].FloatValue) > P.LevelDiff)
            levels.push_back({kept[i]});
        else
            levels.back().push_back(kept[i]);
    }

    for (std::vector<TItemIntAndDouble> &g : levels) {
        // Fullest windows come first, so the averaging below takes those holding the most samples.
        std::stable_sort(g.begin(), g.end(),
                  [](const TItemIntAndDouble &a, const TItemIntAndDouble &b) { return a.IntValue > b.IntValue; });
        if (P.Filtering2) {
            std::vector<TTabXYExtended> pts, filtered;
            for (const TItemIntAndDouble &e : g)
                pts.push_back({static_cast<long double>(e.IntValue), static_cast<long double>(e.FloatValue)});
            TSignalFiltering::MedianFilter(pts, P.FilterWidth2, filtered);
            double last = 0;
            for (size_t i = 0; i < g.size(); ++i) {
                // A filtered value of zero, or a missing one, is replaced by the last usable value
                // before it.
                if (i < filtered.size() && filtered[i].Y != 0) {
                    g[i].FloatValue = double(filtered[i].Y);
                    last = g[i].FloatValue;
                } else {
                    g[i].FloatValue = last;
                }
            }
        }
        // An AverageCount of 7 averages up to eight windows; a smaller level uses all it has.
        const size_t n = std::min(g.size(), size_t(std::max(0, P.AverageCount) + 1));
        double sum = 0;
        for (size_t i = 0; i < n; ++i)
            sum += g[i].FloatValue;
        auto axle = std::make_unique<TAxleItemValueSum>();
        axle->AxleNumber = int(AxleMasses.size()) + 1;
        axle->Mass = n > 0 ? sum / double(n) : 0;
        axle->WeighingKind = 0;
        AxleMasses.push_back(std::move(axle));
    }
    // The given total replaces the top level before the differences are taken, so the last axle
    // absorbs the correction.
    if (P.TotalMass > 0 && !AxleMasses.empty())
        AxleMasses.back()->Mass = P.TotalMass;
    // Levels are cumulative loads: each axle is its level less the one below.
    for (size_t i = AxleMasses.size(); i-- > 1;)
        AxleMasses[i]->Mass -= AxleMasses[i - 1]->Mass;
    Worked = std::move(o);
}
