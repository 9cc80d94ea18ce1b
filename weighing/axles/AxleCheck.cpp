/*
 * Checks the axle loads of one weighing against the limits of its axle type. CheckLimits makes the
 * result rows, has SumGroupAxles fill each group's loads from axle masses rounded to 20 kg, asks
 * IsOverLimit about each group and tests the gross sum last. The axle type is only read, and
 * GetAxleCheckText turns the resulting code into text for display.
 */
#include "weighing/axles/AxleCheck.h"

#include <QStringList>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "core/vykResources.h"
#include "core/vykUtils.h"
#include "shell/vykWeightClasses.h"

double TItemAxleTypeDetailMass::GetExcess(int weighingKind) const
{
    if (PermittedMass <= 0)
        return 0;
    const double load = weighingKind == 2 ? SecondMass : FirstMass;
    // Measured loads are whole kilograms; the limit is exact and compares as its double.
    const double limit = GetLimitWithTolerance(PermittedMass).ToDouble();
    // A load exactly on the limit gives 0, which IsOverLimit does not count as over.
    if (limit > 0 && load - limit >= 0)
        return load - limit;
    return 0;
}

bool TItemAxleTypeDetailMass::IsOverLimit(int weighingKind) const
{
    if (weighingKind >= 1 && weighingKind <= 3)
        return GetExcess(weighingKind) > 0;
    return GetExcess(1) > 0 || GetExcess(2) > 0;
}

double RoundAxleMassTo20(const TAxleItemValueSum &axle)
{
    // The fraction is dropped before rounding: 1229.9 counts as 1229 and becomes 1220, while 1230
    // becomes 1240 and -1230 becomes -1240.
    const int a = int(std::trunc(axle.Mass));
    const int r = a % 20; // the sign of a
    if (r == 0)
        return a;
    if (std::abs(r) < 10)
        return a - r;
    return a > 0 ? a + (20 - std::abs(r)) : a - (20 - std::abs(r));
}

int CountAxlesOfKind(const TItemAxleType &type, int kind)
{
    return int(std::count_if(type.Axles.begin(), type.Axles.end(),
                             [kind](const auto &a) { return a->WeighingKind == kind; }));
}

double SumRoundedMasses(const TItemAxleType &type, int kind)
{
    double sum = 0;
    for (const auto &a : type.Axles)
        if (kind == 0 || a->WeighingKind == kind)
            sum += RoundAxleMassTo20(*a);
    return sum;
}

bool SumGroupAxles(const TItemAxleType &type, const std::vector<int> &kinds, const QString &axleNumbers,
                   double &sum)
{
    sum = 0;
    bool ok = true;
    if (axleNumbers.isEmpty())
        return true;
    for (const QString &entry : axleNumbers.split(QLatin1Char(','))) {
        bool isNumber = false;
        const int number = entry.trimmed().toInt(&isNumber);
        // A bad entry, such as the gap in "1,,2", makes the result false, but the loop goes on and
        // sum still holds axles 1 and 2.
        if (!isNumber || number <= 0) {
            ok = false;
            continue;
        }
        // A number that no measured axle carries adds nothing and is no error; a number listed
        // twice is added twice.
        for (const auto &a : type.Axles)
            if (a->AxleNumber == number && std::find(kinds.begin(), kinds.end(), a->WeighingKind) != kinds.end())
                sum += RoundAxleMassTo20(*a);
    }
    return ok;
}

double GetGrossExcess(const TItemAxleType &type)
{
    if (type.LimitKg <= 0)
        return 0;
    // Each kind is a weighing of its own, so the largest sum is taken; adding them would count the
    // vehicle more than once.
    const double gross = std::max({SumRoundedMasses(type, 1), SumRoundedMasses(type, 2), SumRoundedMasses(type, 3)});
    const double limit = type.GetMaxGrossWithTolerance(type.LimitKg).ToDouble();
    if (limit > 0 && gross - limit >= 0)
        return gross - limit;
    return 0;
}

QString GetGrossExcessText(const TItemAxleType &type, const TWeightOpt *options)
{
    const double excess = GetGrossExcess(type);
    if (!(excess > 0))
        return QString();
    return options ? options->FormatMass(-1, excess) : FloatToFixedText(excess, 0);
}

TAxleCheckResult CheckLimits(const TItemAxleType &type, int k)
{
    TAxleCheckResult r;
    if (type.Id <= 0) {
        // Without a type id each axle gets its own row, numbered from 1, and no group limit is
        // tested.
        int i = 0;
        for (const auto &a : type.Axles) {
            TItemAxleTypeDetailMass m;
            m.AxleList = QString::number(++i);
            m.FirstMass = RoundAxleMassTo20(*a);
            r.GroupResults.push_back(m);
        }
    } else if (int index = 0; type.Axles.empty()) {
        for (const auto &g : type.Groups) {
            TItemAxleTypeDetailMass m(*g);
            m.GroupName = type.GetGroupName(index++);
            r.GroupResults.push_back(m);
        }
    } else {
        const std::vector<int> kinds = k == 0 ? std::vector<int>{0, 1, 2, 3} : std::vector<int>{k};
        for (int kind : kinds) {
            const int count = CountAxlesOfKind(type, kind);
            // A kind may be absent, but once present it needs the full axle count: 2 axles of kind
            // 1 on a 3-axle type give -1. The groups are still listed after that.
            if (count > 0 && count != type.AxleCount) {
                r.Result = -1;
                break;
            }
        }
        for (const auto &g : type.Groups) {
            TItemAxleTypeDetailMass m(*g);
            m.GroupName = type.GetGroupName(index++);
            // The sum stands first in the condition so that FirstMass is filled even when k is 2;
            // only its error is then ignored.
            if (!SumGroupAxles(type, {0, 1, 3}, g->AxleList, m.FirstMass) && (k == 0 || k == 1 || k == 3))
                r.Result = -1;
            if (!SumGroupAxles(type, {2}, g->AxleList, m.SecondMass) && (k == 0 || k == 2))
                r.Result = -1;
            r.GroupResults.push_back(m);
            // An overload is set only while no error is known, and a bad axle list in a later
            // group still replaces -2 with -1.
            if (r.Result == 0 && m.IsOverLimit(k))
                r.Result = -2;
        }
        if (r.Result == 0)
            r.Result = 1;
    }
    if ((r.Result == 0 || r.Result == 1) && type.LimitKg > 0 && GetGrossExcess(type) > 0)
        r.Result = -3;
    return r;
}

QString GetAxleCheckText(int checkResult)
{
    switch (checkResult) {
    case 1: return strtxtAxesOk;
    case -1: return strtxtAxesError;
    case -2:
    case -3: return strtxtAxesOverloaded;
    default: return QString();
    }
}
