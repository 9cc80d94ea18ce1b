// The station's start-up reads every setting through the store, and each options
// change saves the whole file: both must stay well below what an operator would
// notice, and grow with the file's size, not with its square.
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

namespace {

// A file of n sections of four settings each, as many numbered devices leave it.
void WriteSections(const QString &file, int n)
{
    TConfig c;
    c.SetFileName(file);
    for (int i = 0; i < n; ++i) {
        const QString section = QStringLiteral("Device%1").arg(i);
        c.WriteInteger(section, QStringLiteral("Active"), 1);
        c.WriteString(section, QStringLiteral("Name"), QStringLiteral("Urządzenie %1").arg(i));
        c.WriteInteger(section, QStringLiteral("Port"), 4000 + i % 1000);
        c.WriteFloat(section, QStringLiteral("Ratio"), 1.5);
    }
    c.Save();
}

} // namespace

// Load and save of files from 2,500 to 20,000 sections: the fitted complexity is
// linear (the "BigO" line reads N), so 20,000 sections cost eight times 2,500.
static void BM_ConfigLoadSections(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("conf.ini"));
    WriteSections(file, int(state.range(0)));
    for (auto _ : state) {
        TConfig c;
        c.SetFileName(file);
        if (!c.Load())
            state.SkipWithError("load failed");
        benchmark::DoNotOptimize(c.Elements().Count());
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ConfigLoadSections)->RangeMultiplier(2)->Range(2500, 20000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

static void BM_ConfigSaveSections(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("conf.ini"));
    WriteSections(file, int(state.range(0)));
    TConfig c;
    c.SetFileName(file);
    c.Load();
    for (auto _ : state)
        if (!c.Save())
            state.SkipWithError("save failed");
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ConfigSaveSections)->RangeMultiplier(2)->Range(2500, 20000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

BENCHMARK_MAIN();
