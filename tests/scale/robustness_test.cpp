// Every protocol with a parser survives noise, truncated and split records and
// oversized bursts: no crash or read past a buffer (the sanitizers watch), the
// buffer stays within the protocol's limit, no weight from noise, and the
// parser finds its feet again.

#include <gtest/gtest.h>

#include "scale/ScaleProtocols.h"
#include "support/ParserHarness.h"

using namespace vyktest;

class ParserRobustness : public ::testing::TestWithParam<int>
{
};

TEST_P(ParserRobustness, SurvivesBadInput)
{
    FormatSettings() = TFormatSettings::Polish();
    const THarnessResult r = RunParserHarness(GetParam());
    EXPECT_GT(r.Checks, 0);
    for (const QString &f : r.Failures)
        ADD_FAILURE() << f.toStdString();
}

INSTANTIATE_TEST_SUITE_P(AllParsers, ParserRobustness, ::testing::ValuesIn(CodesWithParser()),
                         [](const ::testing::TestParamInfo<int> &i) { return "Code" + std::to_string(i.param); });

TEST(ProtocolTable, EveryParsedCodeHasALimit)
{
    int n = 0;
    const TProtocolDef *t = ProtocolTable(&n);
    for (int i = 0; i < n; ++i) {
        EXPECT_EQ(t[i].Code, i);
        if (t[i].HasParser()) {
            EXPECT_GT(t[i].GarbageLimit, 0) << t[i].Code;
        }
    }
}
