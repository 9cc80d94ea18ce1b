// The station options load runs at start-up and after every options dialog,
// with the scales closed: on a complete station file it reads some 1350 keys,
// on a new one it adds them all. Either must stay far below what an operator
// notices after pressing OK.
#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include "core/vykConfig.h"
#include "core/vykTypes.h"
#include "shell/vykWeightClasses.h"

namespace {

void BM_LoadOptionsNewStation(benchmark::State &state)
{
    TLicenceItem company;
    OwnerCompany = &company;
    for (auto _ : state) {
        state.PauseTiming();
        TConfig store;
        store.AutoCreate = true;
        TWeightOpt options(&store);
        state.ResumeTiming();
        options.LoadOptions();
        benchmark::DoNotOptimize(store.Elements().Count());
    }
    OwnerCompany = nullptr;
}
BENCHMARK(BM_LoadOptionsNewStation)->Unit(benchmark::kMillisecond);

void BM_ReloadOptionsCompleteStation(benchmark::State &state)
{
    TLicenceItem company;
    OwnerCompany = &company;
    TConfig store;
    store.AutoCreate = true;
    TWeightOpt options(&store);
    options.LoadOptions();
    for (auto _ : state) {
        options.LoadOptions();
        benchmark::DoNotOptimize(options.PrintMode);
    }
    OwnerCompany = nullptr;
}
BENCHMARK(BM_ReloadOptionsCompleteStation)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
