#include "ParserHarness.h"

#include <random>

#include "CommandFrames.h"
#include "ProtocolFrames.h"
#include "ScaleTestSupport.h"
#include "scale/ScaleProtocols.h"
#include "scale/ScaleTrans.h"

namespace vyktest {

std::vector<int> CodesWithParser()
{
    std::vector<int> codes;
    int n = 0;
    const TProtocolDef *t = ProtocolTable(&n);
    for (int i = 0; i < n; ++i)
        if (t[i].HasParser())
            codes.push_back(t[i].Code);
    return codes;
}

namespace {
struct TRig
{
    TRecordingHost Host;
    TScaleTrans Trans{1};
    const TProtocolDef *Def = nullptr;

    explicit TRig(int Code)
    {
        Def = FindProtocol(Code);
        if (!Def)
            return;
        if (Code == 13)
            Trans.ConfigureSerialFlintec(0, Code, 2, 0, 0, 3, 7, 400, QStringLiteral("/nonexistent/tty"));
        else if (Code == 34)
            Trans.ConfigureSerialDisplay(0, Code, 2, 0, 0, 3, 7, 400, QStringLiteral("/nonexistent/tty"));
        else if (Def->HasSerial())
            Trans.ConfigureSerial(0, Code, 2, 0, 0, 3, 7, 400, QStringLiteral("/nonexistent/tty"));
        else
            Trans.ConfigureTCP(0, Code, QStringLiteral("1"), QStringLiteral("127.0.0.1"), 400);
    }
    int buffered() const { return static_cast<int>(qMax(Trans.RxText.size(), Trans.RxBytes.size())); }
    void reset()
    {
        Trans.RxText.clear();
        Trans.RxBytes.clear();
        Host.clear();
    }
};

QByteArray Noise(std::mt19937 &rng, int n)
{
    std::uniform_int_distribution<int> d(0, 255);
    QByteArray b(n, 0);
    for (int i = 0; i < n; ++i)
        b[i] = static_cast<char>(d(rng));
    return b;
}
} // namespace

THarnessResult RunParserHarness(int Code, unsigned Seed)
{
    THarnessResult r;
    TRig rig(Code);
    auto fail = [&](const QString &what) { r.Failures.append(QStringLiteral("code %1: %2").arg(Code).arg(what)); };
    if (!rig.Def || !rig.Def->HasParser()) {
        fail(QStringLiteral("no parser"));
        return r;
    }
    const std::vector<TSampleFrame> samples = SampleFrames(Code);
    if (samples.empty()) {
        fail(QStringLiteral("no sample frames registered"));
        return r;
    }
    // An indicator that first answers a greeting (an echo) is brought past it.
    if (const std::vector<QByteArray> prelude = CommandFamilyPrelude(Code); !prelude.empty()) {
        for (const QByteArray &p : prelude)
            rig.Trans.FeedParser(p);
        rig.reset();
    }
    const int limit = rig.Def->GarbageLimit;
    auto checkBound = [&](const char *what) {
        ++r.Checks;
        if (limit > 0 && rig.buffered() > limit)
            fail(QStringLiteral("%1: buffer %2 over limit %3").arg(QLatin1String(what)).arg(rig.buffered()).arg(limit));
    };
    std::mt19937 rng(Seed + static_cast<unsigned>(Code));

    // 1. Pure noise in chunks of every size up to an oversized burst.
    for (int size : {1, 2, 3, 7, 16, 17, 61, 255, 4096, 1 << 20}) {
        rig.reset();
        for (int k = 0; k < (size < 256 ? 200 : 2); ++k) {
            rig.Trans.FeedParser(Noise(rng, size));
            checkBound("noise");
        }
        ++r.Checks;
        if (rig.Host.validCount() > 0)
            fail(QStringLiteral("noise (%1-byte chunks) published a valid weight \"%2\"")
                     .arg(size)
                     .arg(rig.Host.Readings.front().WeightText));
    }

    // A code that publishes no weight (empty expected text): its records,
    // whole and split, publish nothing and keep the buffer bounded.
    if (samples.front().Expected.isEmpty()) {
        for (const TSampleFrame &s : samples)
            for (int cut = 0; cut <= s.Frame.size(); ++cut) {
                rig.reset();
                rig.Trans.FeedParser(s.Frame.left(cut));
                rig.Trans.FeedParser(s.Frame.mid(cut));
                checkBound("split");
                ++r.Checks;
                if (!rig.Host.Readings.empty())
                    fail(QStringLiteral("a record split at %1 published a reading").arg(cut));
            }
        return r;
    }

    // 2. Each sample split at every position: exactly the sample's reading.
    for (const TSampleFrame &s : samples) {
        for (int cut = 0; cut <= s.Frame.size(); ++cut) {
            rig.reset();
            rig.Trans.FeedParser(s.Frame.left(cut));
            checkBound("split head");
            rig.Trans.FeedParser(s.Frame.mid(cut));
            checkBound("split tail");
            ++r.Checks;
            const TReading *last = rig.Host.last();
            if (!last || !last->Valid || last->WeightText != s.Expected)
                fail(QStringLiteral("split at %1: got \"%2\", expected \"%3\"")
                         .arg(cut)
                         .arg(last ? last->WeightText : QStringLiteral("<nothing>"))
                         .arg(s.Expected));
        }
        // Byte by byte.
        rig.reset();
        for (char c : s.Frame)
            rig.Trans.FeedParser(QByteArray(1, c));
        ++r.Checks;
        if (!rig.Host.last() || rig.Host.last()->WeightText != s.Expected)
            fail(QStringLiteral("byte by byte: no reading"));
    }

    // 3. A truncated record, then good records: the parser finds its feet again.
    const TSampleFrame &good = samples.front();
    for (int cut = 1; cut < good.Frame.size(); ++cut) {
        rig.reset();
        rig.Trans.FeedParser(good.Frame.left(cut));
        bool recovered = false;
        for (int k = 0; k < 6 && !recovered; ++k) {
            rig.Trans.FeedParser(good.Frame);
            checkBound("truncated");
            recovered = rig.Host.last() && rig.Host.last()->Valid && rig.Host.last()->WeightText == good.Expected;
        }
        ++r.Checks;
        if (!recovered)
            fail(QStringLiteral("no reading after a record truncated at %1").arg(cut));
    }

    // 4. Noise, then good records.
    for (int size : {5, 33, 200, 5000}) {
        rig.reset();
        rig.Trans.FeedParser(Noise(rng, size));
        bool recovered = false;
        for (int k = 0; k < 8 && !recovered; ++k) {
            rig.Trans.FeedParser(good.Frame);
            checkBound("after noise");
            recovered = rig.Host.last() && rig.Host.last()->Valid && rig.Host.last()->WeightText == good.Expected;
        }
        ++r.Checks;
        if (!recovered)
            fail(QStringLiteral("no reading after %1 bytes of noise").arg(size));
    }

    // 5. Many records in one oversized chunk.
    rig.reset();
    QByteArray burst;
    while (burst.size() < 200000)
        burst += good.Frame;
    rig.Trans.FeedParser(burst);
    checkBound("burst");
    rig.Trans.FeedParser(good.Frame);
    ++r.Checks;
    if (!rig.Host.last() || rig.Host.last()->WeightText != good.Expected)
        fail(QStringLiteral("no reading after a burst of records"));
    return r;
}

} // namespace vyktest
