#pragma once
// One row of a frame table: a record of a code and the reading it gives.

#include <gtest/gtest.h>

#include <QByteArray>
#include <QString>

#include "ParserRig.h"
#include "scale/ScaleTexts.h"

namespace vyktest {

enum class TExtra { None, Range, Bridge, NoTransmission };

struct TFrameRow
{
    const char *Name;
    int Code;
    QByteArray Frame;
    const char *Text; // the published weight text (Polish separator)
    TExtra Extra = TExtra::None;
};

// Feeds the row's record and checks the one reading it publishes.
inline void CheckFrameRow(const TFrameRow &c)
{
    TParserRig rig(c.Code);
    EXPECT_TRUE(rig.feed(c.Frame));
    ASSERT_EQ(rig.Host.Readings.size(), 1u);
    const TReading &r = rig.Host.Readings.front();
    EXPECT_EQ(r.WeightText, QString::fromLatin1(c.Text));
    EXPECT_EQ(r.ScaleNo, 2);
    switch (c.Extra) {
    case TExtra::None:
        EXPECT_TRUE(r.Valid);
        EXPECT_EQ(r.State, 3);
        EXPECT_TRUE(r.ExtraText.isEmpty());
        EXPECT_FALSE(rig.Trans.OutOfRange);
        EXPECT_EQ(rig.Trans.WeightText, r.WeightText);
        break;
    case TExtra::Range:
        EXPECT_FALSE(r.Valid);
        EXPECT_EQ(r.State, 0);
        EXPECT_EQ(r.ExtraText, strBEYOND_RANGE_INFO);
        EXPECT_EQ(r.WeightText.size(), 17);
        EXPECT_TRUE(rig.Trans.OutOfRange);
        break;
    case TExtra::Bridge:
        EXPECT_FALSE(r.Valid);
        EXPECT_EQ(r.State, 4);
        EXPECT_EQ(r.ExtraText, strNO_WEIGHTING_BRIDGE);
        break;
    case TExtra::NoTransmission:
        EXPECT_FALSE(r.Valid);
        EXPECT_EQ(r.State, 0);
        EXPECT_EQ(r.ExtraText, strNO_TRANSMISSION_WITH_SCALE);
        EXPECT_EQ(r.WeightText.size(), 10);
        EXPECT_TRUE(rig.Trans.WeightText.isEmpty());
        break;
    }
}

// Gives every row's name to the test.
struct TRowName
{
    std::string operator()(const ::testing::TestParamInfo<TFrameRow> &i) const { return i.param.Name; }
};

} // namespace vyktest
