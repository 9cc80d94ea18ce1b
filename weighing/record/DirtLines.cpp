/*
 * Adds up the dirt lines of a weighing part, passes the impurity totals to the part and checks a
 * new line against its limits.
 */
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
        // An impurity counts in both totals: a product line of 20 kg and an impurity of 30 kg give
        // Mass 50 and ImpurityMass 30.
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

TDirtLineCheck CheckDirtLine(const QString &name, const TDecimal &percent, const TDecimal &massInUnit,
                             double kgPerUnit, const TDecimal &otherPercent, const TDecimal &otherMassKg,
                             const TDecimal &netKg)
{
    TDirtLineCheck c;
    if (name.trimmed().isEmpty())
        return {strtxtFormDirtLine_01, 0};
    if (percent.IsZero() && massInUnit.IsZero())
        return {strtxtFormDirtLine_02, 1};
    // 60 with 40 in the other lines passes; only more than 100 fails.
    if (percent + otherPercent > 100)
        return {strtxtFormDirtLine_03, 2};
    // Exactly: a line of just the remaining net passes. A mass in Mg or t is the
    // unit's whole kilograms times the typed value.
    const TDecimal massKg = kgPerUnit > 1 ? massInUnit * std::llround(kgPerUnit) : massInUnit;
    // 1.5 Mg is 1500 kg and passes with 500 kg of other lines at a net of 2000.
    if (netKg > 0 && massKg + otherMassKg > netKg)
        return {strtxtFormDirtLine_04, 1};
    return c;
}
