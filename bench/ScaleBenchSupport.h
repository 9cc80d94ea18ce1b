// What the indicator benchmarks share: a host that counts the readings the
// parser publishes, a link configured on a port that is never opened, the
// recorded stream cut into reads as the serial driver hands them over, and the
// benchmark program's main.
#pragma once

#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include <memory>
#include <vector>

#include "core/vykPlatform.h"
#include "scale/ScaleHost.h"
#include "scale/ScaleTrans.h"

namespace vykbench {

class TCountingHost : public TScaleHost
{
public:
    void DistributeScaleReading(int, const QString &, bool Valid, const QString &, int, bool,
                                const QString &) override
    {
        ++Count;
        Valid ? ++ValidCount : 0;
    }
    qint64 GetMsSinceStart() override { return 0; }
    long Count = 0;
    long ValidCount = 0;
};

// A serial link of the given protocol; the port name leads nowhere, so only the
// parser runs.
inline std::unique_ptr<TScaleTrans> SerialTrans(int Code)
{
    auto t = std::make_unique<TScaleTrans>(1);
    t->ConfigureSerial(0, Code, 2, 0, 0, 3, 7, 400, QStringLiteral("/nonexistent/tty"));
    return t;
}

// One poll's answer: the buffers are emptied before each, as the poll step does.
// Reads are taken by reference so the timed loop copies nothing.
template <class... TReads>
void FeedAnswer(TScaleTrans &T, const TReads &...Reads)
{
    T.RxText.clear();
    T.RxBytes.clear();
    (T.FeedParser(Reads), ...);
}

enum class TStreamMeasure { Records, Bytes };

// 1000 copies of Record cut into 64-byte reads that do not line up with the
// records, fed through T's parser once per iteration. Reports the published
// readings per second and records (or bytes) processed.
inline void RunStream(benchmark::State &state, TScaleTrans &T, const TCountingHost &Host,
                      const QByteArray &Record, TStreamMeasure Measure = TStreamMeasure::Records)
{
    constexpr int Records = 1000;
    QByteArray stream;
    for (int i = 0; i < Records; ++i)
        stream += Record;
    std::vector<QByteArray> chunks;
    for (int i = 0; i < stream.size(); i += 64)
        chunks.push_back(stream.mid(i, 64));
    for (auto _ : state)
        for (const QByteArray &c : chunks)
            T.FeedParser(c);
    state.counters["published/s"] = benchmark::Counter(static_cast<double>(Host.ValidCount), benchmark::Counter::kIsRate);
    if (Measure == TStreamMeasure::Bytes)
        state.SetBytesProcessed(state.iterations() * stream.size());
    else
        state.SetItemsProcessed(state.iterations() * Records);
}

// A stream benchmark of one protocol code (state.range(0)) on a serial link.
inline void RunSerialStream(benchmark::State &state, TStreamMeasure Measure,
                            QByteArray (*RecordOf)(int Code))
{
    const int code = static_cast<int>(state.range(0));
    TCountingHost host;
    SetScaleHost(&host);
    auto t = SerialTrans(code);
    RunStream(state, *t, host, RecordOf(code), Measure);
    SetScaleHost(nullptr);
}

struct TBenchMainSetup
{
    bool Offscreen = false;         // no display is needed, nor wanted
    bool PolishFormat = false;      // readings parsed with the station's regional format
    bool RejectUnknownArgs = false; // a mistyped flag fails instead of being ignored
};

inline int RunBenchmarks(int argc, char **argv, TBenchMainSetup Setup)
{
    if (Setup.Offscreen)
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QCoreApplication app(argc, argv); // the code page conversions and port events need no more
    if (Setup.PolishFormat)
        FormatSettings() = TFormatSettings::Polish();
    benchmark::Initialize(&argc, argv);
    if (Setup.RejectUnknownArgs && benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

} // namespace vykbench
