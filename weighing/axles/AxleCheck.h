#pragma once
// Load limits of an axle type: the measured axle masses of a weighing checked group
// by group against each group's permitted load, and their gross sum against the
// type's gross limit, every limit with its tolerance. The outcome is one code:
// 0 not checked, 1 OK, -1 measurement error, -2 a group overloaded, -3 gross
// overloaded (a group overload and a measurement error take precedence).
//
// The axle type itself (groups, measured axles, tolerance rule, layout codes) is the
// shared TItemAxleType; this unit adds the checks over it.

#include <QString>

#include <vector>

#include "core/ModuleCommonDBRoutines.h"

class TWeightOpt;

// The result of one group: the group's settings and its loads.
class TItemAxleTypeDetailMass : public TItemAxleTypeDetail
{
public:
    TItemAxleTypeDetailMass() = default;
    explicit TItemAxleTypeDetailMass(const TItemAxleTypeDetail &group) : TItemAxleTypeDetail(group) {}
    double FirstMass = 0;  // kinds 0, 1 and 3 (unassigned, first, single)
    double SecondMass = 0; // kind 2
    // 0 without a permitted load; else the load of that kind over the limit with
    // tolerance (never negative).
    double GetExcess(int weighingKind) const;
    // Kinds 1..3: that kind; any other: first or second over.
    bool IsOverLimit(int weighingKind) const;
};

struct TAxleCheckResult
{
    int Result = 0;
    std::vector<TItemAxleTypeDetailMass> GroupResults;
};

// The whole kilograms rounded to 20 kg (halves of 20 away from zero).
double RoundAxleMassTo20(const TAxleItemValueSum &axle);
int CountAxlesOfKind(const TItemAxleType &type, int kind);
// Rounded masses of that kind; 0 sums every kind.
double SumRoundedMasses(const TItemAxleType &type, int kind);
// The load of a group's axle list ("1,2") over the given kinds; false when an entry
// is not an axle number.
bool SumGroupAxles(const TItemAxleType &type, const std::vector<int> &kinds, const QString &axleNumbers,
                   double &sum);
double GetGrossExcess(const TItemAxleType &type);
QString GetGrossExcessText(const TItemAxleType &type, const TWeightOpt *options);
// Kind 0 checks every kind; 1, 2 or 3 that kind.
TAxleCheckResult CheckLimits(const TItemAxleType &type, int weighingKind);
// "OK", "WEIGHING ERROR", "OVERLOADED" or empty for a check result.
QString GetAxleCheckText(int checkResult);
