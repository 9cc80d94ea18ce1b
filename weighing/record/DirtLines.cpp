#include "weighing/record/DirtLines.h"
#include <cmath>

#include "core/vykResources.h"
#include "weighing/record/WeighingItem.h"

TDirtSums SumDirtLines(const TWeighingSingleItem *part)
{
    TDirtSums s;
    if (!part)
        return s;
    for (const auto &d : part->DirtItems) {
        if (d->Deleted)
            continue;
        s.Mass += d->Mass;
        s.Percent += d->Percent;
        if (d->IsChosenFromList()) {
            s.ImpurityMass += d->Mass;
            s.ImpurityPercent += d->Percent;
            ++s.ImpurityLines;
        }
    }
    return s;
}

bool ApplyImpuritySums(TWeighingSingleItem &part)
{
    const TDirtSums s = SumDirtLines(&part);
    if (s.ImpurityLines == 0)
        return false;
    part.DirtMass = s.ImpurityMass;
    part.DirtPercent = s.ImpurityPercent;
    return true;
}

TDirtLineCheck CheckDirtLine(const QString &name, double percent, double massInUnit, double kgPerUnit,
                             double otherPercent, double otherMassKg, double netKg)
{
    TDirtLineCheck c;
    if (name.trimmed().isEmpty())
        return {strtxtFormDirtLine_01, 0};
    if (percent == 0 && massInUnit == 0)
        return {strtxtFormDirtLine_02, 1};
    if (percent + otherPercent > 100)
        return {strtxtFormDirtLine_03, 2};
    // Compared in whole grams so that a line of exactly the remaining net passes.
    if (netKg > 0 && std::llround((massInUnit * kgPerUnit + otherMassKg) * 1000) > std::llround(netKg * 1000))
        return {strtxtFormDirtLine_04, 1};
    return c;
}
