#pragma once
// The dirt lines of a weighing part: products and impurities deducted from its net.
// A line is an impurity when its product carries a waste-catalogue id; the sums of
// the impurity lines replace the part's directly typed dirt mass and percentage.

#include <QString>

#include "core/decimal/Decimal.h"

class TWeighingSingleItem;

struct TDirtSums
{
    TDecimal Mass;            // every line not deleted, kg
    TDecimal Percent;
    TDecimal ImpurityMass;    // impurity lines only
    TDecimal ImpurityPercent;
    int ImpurityLines = 0;
};

TDirtSums SumDirtLines(const TWeighingSingleItem *part);

// Hands the impurity sums to the part's direct dirt values; false (values left as
// typed, edits open) while the part has no impurity line.
bool ApplyImpuritySums(TWeighingSingleItem &part);

// The checks of a dirt line before it is kept, in order. field: 0 name, 1 mass,
// 2 percentage. otherPercent / otherMassKg: the part's other lines; netKg 0 or less:
// no net limit.
struct TDirtLineCheck
{
    QString Message;
    int Field = -1;
    bool IsValid() const { return Message.isEmpty(); }
};
TDirtLineCheck CheckDirtLine(const QString &name, const TDecimal &percent, const TDecimal &massInUnit,
                             double kgPerUnit, const TDecimal &otherPercent, const TDecimal &otherMassKg,
                             const TDecimal &netKg);
