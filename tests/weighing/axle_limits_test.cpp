// Axle load limits of an axle type over measured axle masses.
#include <gtest/gtest.h>

#include "core/vykResources.h"
#include "weighing/axles/AxleCheck.h"
#include "weighing/support/WeighingFixture.h"

using AxleLimitsTest = WeighingTest;

namespace {

// Appends one measured axle. kind tells which weighing it belongs to, so the same axle number may
// appear once for each kind.
void addAxle(TItemAxleType &t, int number, double mass, int kind)
{
    auto a = std::make_unique<TAxleItemValueSum>();
    a->AxleNumber = number;
    a->Mass = mass;
    a->WeighingKind = kind;
    t.Axles.push_back(std::move(a));
}

void addGroup(TItemAxleType &t, const QString &axles, int limit)
{
    auto g = std::make_unique<TItemAxleTypeDetail>();
    g->AxleList = axles;
    g->PermittedMass = limit;
    t.Groups.push_back(std::move(g));
}

// Three axles: a front axle of 10 t and a tandem of 18 t, gross 26 t.
void threeAxleType(TItemAxleType &t)
{
    t.Id = 1;
    t.CountryId = 2;
    t.AxleCount = 3;
    // The parts between the slashes become the group names in order: front for group 1 and tandem
    // for group 2.
    t.Description = QStringLiteral("front/tandem");
    t.LimitKg = 26000;
    addGroup(t, QStringLiteral("1"), 10000);
    addGroup(t, QStringLiteral("2,3"), 18000);
}

} // namespace

TEST_F(AxleLimitsTest, RoundingTo20)
{
    // Rounds to the nearest multiple of 20, with halves going away from zero: 30 / 20 = 1.5 gives
    // 40, and -10 / 20 = -0.5 gives -20. 12345.9 / 20 is about 617.3 and gives 12340.
    const std::pair<double, double> cases[] = {{9.9, 0},   {10, 20},        {29, 20},         {30, 40},
                                               {-10, -20}, {12345.9, 12340}, {12350, 12360}, {-15, -20}};
    for (auto [mass, rounded] : cases) {
        TAxleItemValueSum a;
        a.Mass = mass;
        EXPECT_EQ(RoundAxleMassTo20(a), rounded) << mass;
    }
}

TEST_F(AxleLimitsTest, Tolerances)
{
    TItemAxleTypeDetail g;
    g.TolerancePercent = 5;
    EXPECT_EQ(g.GetLimitWithTolerance(10000), 10500);
    // 0.25 % of 1000 is 2.5 kg; the limit of 1002.5 comes out as 1002, so the half kilogram is not
    // rounded up.
    g.TolerancePercent = TDecimal::FromString(QStringLiteral("0.25"));
    EXPECT_EQ(g.GetLimitWithTolerance(1000), 1002);
    // From here the tolerance in kilograms replaces the percentage, which is still set. A negative
    // one lowers the limit, 1000 - 100 = 900, but a limit of 0 stays 0 instead of becoming -100.
    g.ToleranceInKg = true;
    g.ToleranceKg = -100;
    EXPECT_EQ(g.GetLimitWithTolerance(1000), 900);
    EXPECT_EQ(g.GetLimitWithTolerance(0), 0);
}

TEST_F(AxleLimitsTest, Checks)
{
    struct Case
    {
        const char *name;
        std::vector<std::tuple<int, double, int>> axles;
        QString secondGroup;
        // kind selects the weighing to check. The result is 1 within the limits, -1 when the axles
        // or an axle list do not fit the type, -2 for a group over its limit and -3 for the gross
        // alone. In the gross case 9900 and 17800 pass their groups, but 27700 is over 26000.
        int kind, result;
    } cases[] = {
        {"within limits", {{1, 8000, 1}, {2, 8000, 1}, {3, 8000, 1}}, QStringLiteral("2,3"), 1, 1},
        {"four axles of kind 0 on a three-axle type", {{1, 10, 0}, {2, 10, 0}, {3, 10, 0}, {4, 10, 0}},
         QStringLiteral("2,3"), 0, -1},
        {"axle list not a number", {{1, 8000, 1}, {2, 8000, 1}, {3, 8000, 1}}, QStringLiteral("2,x"), 1, -1},
        {"group over", {{1, 11000, 1}, {2, 8000, 1}, {3, 8000, 1}}, QStringLiteral("2,3"), 1, -2},
        {"group and gross over: group wins", {{1, 11000, 1}, {2, 9000, 1}, {3, 9000, 1}},
         QStringLiteral("2,3"), 1, -2},
        {"gross over only", {{1, 9900, 1}, {2, 8900, 1}, {3, 8900, 1}}, QStringLiteral("2,3"), 1, -3},
        {"kind 0 never reaches the gross check", {{1, 9900, 0}, {2, 8900, 0}, {3, 8900, 0}},
         QStringLiteral("2,3"), 0, 1},
        {"second weighing over", {{1, 5000, 1}, {1, 11000, 2}, {2, 1, 2}, {3, 1, 2}}, QStringLiteral("2,3"), 2,
         -2},
    };
    for (const Case &c : cases) {
        TItemAxleType t;
        threeAxleType(t);
        // Only the second group varies; an unreadable list must still leave two group results.
        t.Groups[1]->AxleList = c.secondGroup;
        for (auto [n, m, k] : c.axles)
            addAxle(t, n, m, k);
        const TAxleCheckResult r = CheckLimits(t, c.kind);
        EXPECT_EQ(r.Result, c.result) << c.name;
        ASSERT_EQ(r.GroupResults.size(), 2u) << c.name;
        EXPECT_EQ(r.GroupResults[1].GroupName, QStringLiteral("tandem"));
    }
}

TEST_F(AxleLimitsTest, InvalidAxleNumberStillSumsTheValidOnes)
{
    TItemAxleType t;
    threeAxleType(t);
    t.Groups[1]->AxleList = QStringLiteral("2,x,3");
    addAxle(t, 1, 8000, 1);
    addAxle(t, 2, 7000, 1);
    addAxle(t, 3, 6000, 1);
    const TAxleCheckResult r = CheckLimits(t, 1);
    EXPECT_EQ(r.Result, -1);
    // The unreadable entry turns the result into -1, yet axles 2 and 3 are still added: 7000 +
    // 6000.
    EXPECT_EQ(r.GroupResults[1].FirstMass, 13000);
    EXPECT_EQ(GetAxleCheckText(r.Result), strtxtAxesError);
}

TEST_F(AxleLimitsTest, NoTypeGivesOneResultPerAxle)
{
    // With no groups to compare against, each axle gets a result of its own and the verdict is 0,
    // which has no text. 8011 / 20 = 400.55 rounds to 401, hence 8020.
    TItemAxleType t;
    addAxle(t, 1, 8011, 0);
    addAxle(t, 2, 7000, 0);
    const TAxleCheckResult r = CheckLimits(t, 0);
    EXPECT_EQ(r.Result, 0);
    ASSERT_EQ(r.GroupResults.size(), 2u);
    EXPECT_EQ(r.GroupResults[0].AxleList, QStringLiteral("1"));
    EXPECT_EQ(r.GroupResults[0].FirstMass, 8020);
    EXPECT_TRUE(GetAxleCheckText(r.Result).isEmpty());
}

TEST_F(AxleLimitsTest, TypeWithoutMeasurementsListsItsGroups)
{
    TItemAxleType t;
    threeAxleType(t);
    const TAxleCheckResult r = CheckLimits(t, 0);
    // Nothing was measured, so there is no verdict, but the groups are still listed with their
    // names.
    EXPECT_EQ(r.Result, 0);
    EXPECT_EQ(r.GroupResults.size(), 2u);
    EXPECT_EQ(r.GroupResults[0].GroupName, QStringLiteral("front"));
}

TEST_F(AxleLimitsTest, GrossExcessText)
{
    TItemAxleType t;
    threeAxleType(t);
    addAxle(t, 1, 9000, 3);
    addAxle(t, 2, 9000, 3);
    addAxle(t, 3, 9500, 3);
    // 9000 + 9000 + 9500 = 27500, which is 1500 over the gross limit of 26000.
    EXPECT_EQ(GetGrossExcess(t), 1500);
    EXPECT_EQ(GetGrossExcessText(t, &opt()), QStringLiteral("1500"));
    // A limit of 0 means no limit, so the text is empty and not the whole 27500.
    t.LimitKg = 0;
    EXPECT_TRUE(GetGrossExcessText(t, &opt()).isEmpty());
}

TEST_F(AxleLimitsTest, CountryOneLayoutCodes)
{
    TItemAxleType t;
    t.CountryId = 1;
    // For country 1 the description is a chain of a count and a code. 3RD gives axles 1 to 3 the
    // code RD; axle 4 lies past the end and gets an empty code with the value 0.
    t.Description = QStringLiteral("3RD");
    EXPECT_EQ(GetAxleCodeLimit(t, 2).Code, QStringLiteral("RD"));
    EXPECT_EQ(GetAxleCodeLimit(t, 2).Value, 11000);
    EXPECT_TRUE(GetAxleCodeLimit(t, 4).Code.isEmpty());
    EXPECT_EQ(GetAxleCodeLimit(t, 4).Value, 0);
    // Two axles of RS and then one of RD, so the code changes between axle 2 and axle 3.
    t.Description = QStringLiteral("2RS1RD");
    EXPECT_EQ(GetAxleCodeLimit(t, 2).Code, QStringLiteral("RS"));
    EXPECT_EQ(GetAxleCodeLimit(t, 2).Value, 7000);
    EXPECT_EQ(GetAxleCodeLimit(t, 3).Code, QStringLiteral("RD"));
    EXPECT_TRUE(GetAxleCodeLimit(t, 4).Code.isEmpty());
}
