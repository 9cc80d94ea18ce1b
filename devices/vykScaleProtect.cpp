/*
 * Judges from stored sensor states whether a vehicle stands correctly: inactive protection or a
 * scale without Scl passes, and an index past the array fails.
 */
#include "devices/vykScaleProtect.h"

TScaleProtect::TScaleProtect()
{
    for (size_t i = 0; i < Scales.size(); ++i)
        Scales[i].Position = int(i);
}

bool TScaleProtect::IsVehiclePositionOk(unsigned position) const
{
    if (!Active)
        return true;
    if (position >= Scales.size())
        return false;
    const TScaleForProtect &s = Scales[position];
    if (!s.Scl)
        return true;
    for (const TProtectInput &in : s.Inputs)
        if (in.InS && in.State > 0)
            return false;
    return true;
}
