#pragma once
// Axle masses from the weight curve of a vehicle driving onto the scale axle
// after axle: the reading climbs in plateaus (first axle, first two, ... gross).
// The counter finds the plateaus as weight levels on which many samples lie,
// one level per axle, and turns the rising levels into axle masses by
// differences. Each scale owns one; the axle calculation window counts again
// with the operator's parameters as often as it likes.

#include <memory>
#include <vector>

#include "core/ModuleCommonDBRoutines.h"
#include "scale/ScaleHost.h"
#include "scale/SignalFiltering.h"

// The parameters of one count; the window shows each under its label.
class TInputParams4AxleCount
{
public:
    TInputParams4AxleCount() { SetDefaults(0); }
    // Every field to its default; Window, LevelDiff and LevelMin follow the
    // expected gross mass in kg.
    void SetDefaults(double Mass);

    int Start = 60;       // "START": lower bound of the first level window, kg
    int Step = 20;        // "STEP": shift from one window to the next, kg
    int Window = 300;     // "WINDOW": width of a level window, kg
    int Stop = 61000;     // "STOP": the scan ends before a window reaching this, kg
    int LevelDiff = 200;  // "AX. DIF": largest step between windows of one level, kg
    int LevelMin = 200;   // "AX. MIN": windows whose average is below this are dropped, kg
    int MinSamples = 20;  // "SM. AM.": windows with fewer samples are dropped
    int AverageCount = 7; // "INT. AM.": a level is the mean of its AverageCount + 1 best windows
    bool Filtering = true;  // "FIL.": median-filter the samples first
    int FilterWidth = 9;
    bool Filtering2 = true; // "FIL2.": median-filter the window averages of each level
    int FilterWidth2 = 9;
    double TotalMass = 0;   // above 0: the mass of the highest level (the gross)
};

class TAxleDataCounter
{
public:
    std::vector<std::unique_ptr<TAxleItemValueSum>> AxleMasses; // the last count
    TAxleDataList Samples;                                      // in arrival order

    void Clear();
    // Appends copies of the samples of at least 100 kg.
    void CopyValidSamples(const TAxleDataList &List);
    void CopySamplesTo(TAxleDataList &List) const;
    void CopyAxleSumsTo(std::vector<std::unique_ptr<TAxleItemValueSum>> &List) const;
    // Counts the axles into AxleMasses; Worked gets the samples the count worked
    // on (filtered or not), for drawing. No input makes it fail: too few
    // samples give no axle.
    void CountAxisValue(const TInputParams4AxleCount &Params, std::vector<TTabXYExtended> &Worked);
};
