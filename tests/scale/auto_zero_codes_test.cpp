// Automatic zeroing watches the weights of exactly the protocols that have it:
// with zeroing on, a weight in the band for longer than the set time asks the
// indicator to zero for the forty codes whose parsers hand their weights to the
// check, and never for any other code.
#include <gtest/gtest.h>

#include <algorithm>

#include "scale/ScaleTrans.h"
#include "support/CommandFrames.h"
#include "support/ParserHarness.h"
#include "support/ParserRig.h"
#include "support/ProtocolFrames.h"

using namespace vyktest;

namespace {
const int kAutoZeroCodes[] = {3,  4,  7,  10, 17, 19, 21, 22, 24, 26, 29, 35, 36, 37, 40, 42, 48, 49, 51, 53,
                              56, 61, 62, 64, 70, 72, 74, 76, 77, 79, 80, 81, 82, 83, 84, 85, 86, 87, 88, 90};
} // namespace

TEST(AutoZeroCodes, OnlyTheCodesWithAutomaticZeroingAskForAZero)
{
    for (int code : CodesWithParser()) {
        const bool expected = std::find(std::begin(kAutoZeroCodes), std::end(kAutoZeroCodes), code) !=
                              std::end(kAutoZeroCodes);
        TParserRig rig(code);
        for (const QByteArray &p : CommandFamilyPrelude(code))
            rig.feed(p);
        rig.Trans.ZeroAutoEnabled = true;
        rig.Trans.ZeroAutoMin = -1000000;
        rig.Trans.ZeroAutoMax = 1000000;
        rig.Trans.ZeroAutoTime = 0;
        bool weighed = false, asked = false;
        for (const TSampleFrame &s : SampleFrames(code)) {
            if (s.Expected == QLatin1String("0"))
                continue; // a zero reading restarts the wait
            rig.Host.clear();
            rig.Trans.RxText.clear();
            rig.Trans.RxBytes.clear();
            rig.Trans.ZeroRequest = false;
            rig.Trans.ZeroAutoSince = rig.Trans.ElapsedMs() - 1000;
            rig.feed(s.Frame);
            if (rig.Host.Readings.empty() || !rig.Host.Readings.back().Valid)
                continue;
            weighed = true;
            asked = asked || rig.Trans.ZeroRequest;
        }
        if (!weighed)
            continue; // a code whose samples hold no weight to zero (a display unit)
        EXPECT_EQ(asked, expected) << "code " << code;
    }
}
