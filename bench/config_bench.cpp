// The station's start-up reads every setting through the store (a linear scan
// per read), and each options change saves the whole file: both must stay well
// below what an operator would notice.
#include "core/vykConfig.h"
#include "core/vykConfigKeys.h"
#include "core/vykPlatform.h"

#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

struct Key
{
    QString section;
    QString key;
    quint8 type;
};

// Every key of the table in every numbered section, as a fully configured station has them.
std::vector<Key> AllKeys()
{
    std::vector<Key> out;
    for (const auto &k : StationConfigKeys()) {
        const int first = k.SectionFirst > 0 ? k.SectionFirst : 1;
        const int last = k.SectionFirst > 0 ? k.SectionLast : 1;
        for (int n = first; n <= last; ++n)
            out.push_back({ExpandConfigName(k.Section, n), ExpandConfigName(k.Key, 1), k.ValueType});
    }
    return out;
}

void ReadAll(TConfig &c, const std::vector<Key> &keys)
{
    for (const auto &k : keys) {
        switch (k.type) {
        case cvtInteger: benchmark::DoNotOptimize(c.ReadInteger(k.section, k.key, 0)); break;
        case cvtBoolean: benchmark::DoNotOptimize(c.ReadBool(k.section, k.key, false)); break;
        case cvtFloat: benchmark::DoNotOptimize(c.ReadFloat(k.section, k.key, 0.0)); break;
        default: benchmark::DoNotOptimize(c.ReadString(k.section, k.key, QString())); break;
        }
    }
}

} // namespace

static void BM_ConfigLoadAndReadEveryKey(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("conf.ini"));
    const std::vector<Key> keys = AllKeys();
    {
        TConfig c;
        c.SetFileName(file);
        ReadAll(c, keys);
        c.Save();
    }
    for (auto _ : state) {
        TConfig c;
        c.SetFileName(file);
        c.Load();
        ReadAll(c, keys);
    }
    state.counters["keys"] = double(keys.size());
}
BENCHMARK(BM_ConfigLoadAndReadEveryKey)->Unit(benchmark::kMillisecond);

static void BM_ConfigSaveEveryKey(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("conf.ini"));
    const std::vector<Key> keys = AllKeys();
    TConfig c;
    c.SetFileName(file);
    ReadAll(c, keys);
    c.Save();
    for (auto _ : state)
        benchmark::DoNotOptimize(c.Save());
}
BENCHMARK(BM_ConfigSaveEveryKey)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
