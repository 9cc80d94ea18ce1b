// Running median over weight curves: window sizes, even windows, ties.
#include "scale/SignalFiltering.h"

#include <gtest/gtest.h>

namespace {

// X starts at 100 and grows by 10 per point, so an expected X tells which input point it came
// from: 120 is index 2.
std::vector<TTabXYExtended> Series(const std::vector<double> &ys)
{
    std::vector<TTabXYExtended> pts;
    for (size_t i = 0; i < ys.size(); ++i)
        pts.push_back({static_cast<long double>(i * 10 + 100), static_cast<long double>(ys[i])});
    return pts;
}

// expectedX and expectedY must have the same length: the result's size is checked against
// expectedY alone, and expectedX is then read by the same index.
struct MedianCase
{
    const char *name;
    std::vector<double> ys;
    int window;
    std::vector<double> expectedX;
    std::vector<double> expectedY;
};

class MedianFilterTest : public ::testing::TestWithParam<MedianCase>
{
};

TEST_P(MedianFilterTest, FiltersAsExpected)
{
    const MedianCase &c = GetParam();
    std::vector<TTabXYExtended> out{{1, 1}}; // stale content must go
    ASSERT_TRUE(TSignalFiltering::MedianFilter(Series(c.ys), c.window, out));
    // Stops on a wrong size, since the loop below indexes the expected values by the result's
    // length.
    ASSERT_EQ(out.size(), c.expectedY.size());
    for (size_t i = 0; i < out.size(); ++i) {
        EXPECT_DOUBLE_EQ(double(out[i].X), c.expectedX[i]) << "point " << i;
        EXPECT_DOUBLE_EQ(double(out[i].Y), c.expectedY[i]) << "point " << i;
    }
}

// A window no larger than the count n gives n - window + 1 points. In Descending, 6 points with
// window 5 give 2: the median of 9, 8, 7, 6, 5 is 7 at X 120, and that of 8, 7, 6, 5, 4 is 6 at X
// 130.
INSTANTIATE_TEST_SUITE_P(
    Cases, MedianFilterTest,
    ::testing::Values(
        MedianCase{"Empty", {}, 3, {}, {}},
        MedianCase{"OnePoint", {7}, 5, {100}, {7}},
        MedianCase{"WindowOneIsIdentity", {5, 1, 4, 2}, 1, {100, 110, 120, 130}, {5, 1, 4, 2}},
        // Window >= n: one point, X of the middle point (index n div 2), median of all.
        MedianCase{"WindowEqualsCount", {3, 1, 2}, 3, {110}, {2}},
        MedianCase{"WindowLargerThanCount", {3, 1, 2, 10, 0}, 9, {120}, {2}},
        // Even window: upper median and the X of the upper middle point.
        MedianCase{"EvenWindowUpperMedian", {1, 9, 2, 8}, 4, {120}, {8}},
        MedianCase{"EvenWindowTwo", {1, 5, 3}, 2, {110, 120}, {5, 5}},
        MedianCase{"SpikeRemoved", {10, 10, 500, 10, 10, 10}, 3, {110, 120, 130, 140}, {10, 10, 10, 10}},
        MedianCase{"StepFollowed", {0, 0, 0, 50, 50, 50}, 3, {110, 120, 130, 140}, {0, 0, 50, 50}},
        MedianCase{"TiesKeepValue", {4, 4, 4, 4, 4}, 3, {110, 120, 130}, {4, 4, 4}},
        MedianCase{"TiesMixed", {2, 7, 2, 7, 2}, 3, {110, 120, 130}, {2, 7, 2}},
        MedianCase{"Descending", {9, 8, 7, 6, 5, 4}, 5, {120, 130}, {7, 6}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(MedianFilter, KeepsXOfTheWindowMiddleEvenAfterRingWraps)
{
    std::vector<TTabXYExtended> pts;
    // The Y values run 0, 4, 8, 1, 5, 9, 2, 6, 10, 3, 7 and repeat, so the seven values of a
    // window are distinct and unsorted.
    for (int i = 0; i < 50; ++i)
        pts.push_back({static_cast<long double>(i), static_cast<long double>((i * 37) % 11)});
    std::vector<TTabXYExtended> out;
    ASSERT_TRUE(TSignalFiltering::MedianFilter(pts, 7, out));
    // 50 points with window 7 leave 50 - 7 + 1 = 44.
    ASSERT_EQ(out.size(), 44u);
    for (size_t i = 0; i < out.size(); ++i) {
        EXPECT_EQ(out[i].X, pts[i + 3].X);
        // Each window is sorted afresh as an independent check. The first holds 0, 4, 8, 1, 5, 9,
        // 2, whose fourth smallest is 4. Exact equality fits because an odd window's median is one
        // of the inputs.
        std::vector<long double> win;
        for (size_t k = i; k < i + 7; ++k)
            win.push_back(pts[k].Y);
        std::sort(win.begin(), win.end());
        EXPECT_EQ(out[i].Y, win[3]);
    }
}

// A refusal also empties the output, so a caller who ignores the result finds no stale points.
TEST(MedianFilter, WindowBelowOneIsRefused)
{
    std::vector<TTabXYExtended> out{{1, 1}};
    EXPECT_FALSE(TSignalFiltering::MedianFilter(Series({1, 2, 3}), 0, out));
    EXPECT_TRUE(out.empty());
    EXPECT_FALSE(TSignalFiltering::MedianFilter(Series({1, 2, 3}), -4, out));
}

// A filter that sorted its input in place would be caught here: 5, 3, 8 would become 3, 5, 8.
TEST(MedianFilter, DoesNotChangeTheInput)
{
    const auto pts = Series({5, 3, 8, 1});
    auto copy = pts;
    std::vector<TTabXYExtended> out;
    ASSERT_TRUE(TSignalFiltering::MedianFilter(copy, 3, out));
    for (size_t i = 0; i < pts.size(); ++i) {
        EXPECT_EQ(copy[i].X, pts[i].X);
        EXPECT_EQ(copy[i].Y, pts[i].Y);
    }
}

} // namespace
