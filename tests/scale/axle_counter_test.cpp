// Axle masses counted from weight curves as a scale records them while a vehicle
// drives on: plateaus with indicator noise, ramps between them, vehicles that
// stop on the scale or back off an axle and drive on again.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "scale/AxleDataCounter.h"
#include "scale/Scale.h"

namespace {

// One stretch of a recorded curve: Samples readings going from From to To kg
// (a plateau when both are equal), with noise of +-Noise kg.
struct TSegment
{
    double From, To;
    int Samples;
};

TAxleDataList Curve(const std::vector<TSegment> &Segments, double Noise, unsigned Seed = 7)
{
    std::mt19937 rnd(Seed);
    std::uniform_real_distribution<double> n(-Noise, Noise);
    TAxleDataList list;
    qint64 t = 0;
    for (const TSegment &s : Segments)
        for (int i = 0; i < s.Samples; ++i) {
            auto d = std::make_unique<TAxleDataItem>();
            const double f = s.Samples > 1 ? double(i) / (s.Samples - 1) : 0;
            d->Mass = s.From + (s.To - s.From) * f + n(rnd);
            d->SampleTime = t += 50;
            list.push_back(std::move(d));
        }
    return list;
}

struct TCurveCase
{
    const char *Name;
    std::vector<TSegment> Segments;
    double Noise;
    double Gross;                 // the expected gross for the defaults
    std::vector<double> Axles;    // the masses the count must give
    double Tolerance;
};

std::vector<TCurveCase> Cases()
{
    return {
        {"TwoAxleVan", {{0, 1800, 10}, {1800, 1800, 120}, {1800, 4200, 10}, {4200, 4200, 160}}, 15, 4200,
         {1800, 2400}, 40},
        {"ThreeAxleTipper",
         {{0, 7000, 12}, {7000, 7000, 100}, {7000, 16000, 12}, {16000, 16000, 100}, {16000, 25000, 12},
          {25000, 25000, 150}},
         40, 25000, {7000, 9000, 9000}, 150},
        {"FiveAxleArticulated",
         {{0, 7500, 10}, {7500, 7500, 90}, {7500, 19000, 10}, {19000, 19000, 90}, {19000, 27000, 10},
          {27000, 27000, 90}, {27000, 35000, 10}, {35000, 35000, 90}, {35000, 43000, 10}, {43000, 43000, 200}},
         60, 43000, {7500, 11500, 8000, 8000, 8000}, 250},
        // Stops on the scale: a long final plateau changes nothing.
        {"StopsOnTheScale", {{0, 5000, 10}, {5000, 5000, 100}, {5000, 12000, 10}, {12000, 12000, 2000}}, 20, 12000,
         {5000, 7000}, 80},
        // Backs the second axle off and drives on again: the levels are the same.
        {"ReversesAndDrivesOnAgain",
         {{0, 5000, 10}, {5000, 5000, 80}, {5000, 12000, 10}, {12000, 12000, 40}, {12000, 5000, 10},
          {5000, 5000, 60}, {5000, 12000, 10}, {12000, 12000, 120}},
         20, 12000, {5000, 7000}, 80},
    };
}

class AxleCurves : public ::testing::TestWithParam<TCurveCase>
{
};

TEST_P(AxleCurves, GiveOneMassPerAxle)
{
    const TCurveCase &c = GetParam();
    TAxleDataCounter counter;
    counter.CopyValidSamples(Curve(c.Segments, c.Noise));
    TInputParams4AxleCount p;
    p.SetDefaults(c.Gross);
    std::vector<TTabXYExtended> worked;
    counter.CountAxisValue(p, worked);
    ASSERT_EQ(counter.AxleMasses.size(), c.Axles.size());
    for (size_t i = 0; i < c.Axles.size(); ++i) {
        EXPECT_EQ(counter.AxleMasses[i]->AxleNumber, int(i) + 1);
        EXPECT_NEAR(counter.AxleMasses[i]->Mass, c.Axles[i], c.Tolerance) << "axle " << i + 1;
    }
    EXPECT_FALSE(worked.empty());
}

INSTANTIATE_TEST_SUITE_P(RecordedCurves, AxleCurves, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<TCurveCase> &i) { return std::string(i.param.Name); });

TEST(AxleCounter, TwoCleanPlateausAndTheGrossTakenFromTheWeighing)
{
    TAxleDataCounter counter;
    counter.CopyValidSamples(Curve({{4000, 4000, 200}, {10000, 10000, 200}}, 0));
    TInputParams4AxleCount p;
    p.SetDefaults(10000);
    std::vector<TTabXYExtended> worked;
    counter.CountAxisValue(p, worked);
    ASSERT_EQ(counter.AxleMasses.size(), 2u);
    EXPECT_DOUBLE_EQ(counter.AxleMasses[0]->Mass, 4000);
    EXPECT_DOUBLE_EQ(counter.AxleMasses[1]->Mass, 6000);
    p.TotalMass = 10400;
    counter.CountAxisValue(p, worked);
    ASSERT_EQ(counter.AxleMasses.size(), 2u);
    EXPECT_DOUBLE_EQ(counter.AxleMasses[1]->Mass, 6400);
    // Counting again leaves the samples as they were.
    EXPECT_EQ(counter.Samples.size(), 400u);
}

TEST(AxleCounter, NothingToCountGivesNoAxle)
{
    TAxleDataCounter counter;
    TInputParams4AxleCount p;
    std::vector<TTabXYExtended> worked;
    counter.CountAxisValue(p, worked);
    EXPECT_TRUE(counter.AxleMasses.empty());
    EXPECT_TRUE(worked.empty());
    // Everything at or below the first window's lower bound.
    counter.CopyValidSamples(Curve({{100, 100, 300}}, 0));
    p.Start = 100;
    counter.CountAxisValue(p, worked);
    EXPECT_TRUE(counter.AxleMasses.empty());
    // Fewer samples than the filter width: the filter gives one point.
    counter.Clear();
    counter.CopyValidSamples(Curve({{3000, 3000, 5}}, 0));
    counter.CountAxisValue(p, worked);
    EXPECT_EQ(worked.size(), 1u);
    EXPECT_TRUE(counter.AxleMasses.empty());
}

TEST(AxleCounter, APlateauWithOneSurvivingWindowGivesNoAxle)
{
    TAxleDataCounter counter;
    counter.CopyValidSamples(Curve({{3000, 3000, 50}}, 0));
    TInputParams4AxleCount p;
    p.SetDefaults(3000);
    p.Step = 1000; // windows 1000 kg apart: only one of them holds the plateau
    p.Window = 300;
    std::vector<TTabXYExtended> worked;
    counter.CountAxisValue(p, worked);
    EXPECT_TRUE(counter.AxleMasses.empty());
}

TEST(AxleCounter, LightSamplesAreNotKeptAndCopiesAreOwnCopies)
{
    TAxleDataCounter counter;
    counter.CopyValidSamples(Curve({{99.9, 99.9, 3}, {100, 100, 2}, {500, 500, 1}}, 0));
    EXPECT_EQ(counter.Samples.size(), 3u);
    TAxleDataList copy;
    counter.CopySamplesTo(copy);
    ASSERT_EQ(copy.size(), 3u);
    copy[0]->Mass = 1;
    EXPECT_EQ(counter.Samples[0]->Mass, 100);
    counter.Clear();
    EXPECT_TRUE(counter.Samples.empty());
}

TEST(AxleCounter, DefaultsFollowTheExpectedGross)
{
    struct TRow { double Mass; int Window, Diff, Min; };
    const TRow rows[] = {{0, 300, 200, 200},       {4999, 300, 200, 200},     {5000, 600, 500, 500},
                         {15000, 900, 1000, 2000}, {25000, 1200, 2000, 2000}, {35000, 1200, 2500, 2000}};
    TInputParams4AxleCount p;
    for (const TRow &r : rows) {
        p.SetDefaults(r.Mass);
        EXPECT_EQ(p.Window, r.Window) << r.Mass;
        EXPECT_EQ(p.LevelDiff, r.Diff) << r.Mass;
        EXPECT_EQ(p.LevelMin, r.Min) << r.Mass;
    }
    EXPECT_EQ(p.Start, 60);
    EXPECT_EQ(p.Stop, 61000);
    EXPECT_EQ(p.AverageCount, 7);
    EXPECT_EQ(p.TotalMass, 0);
}

} // namespace
