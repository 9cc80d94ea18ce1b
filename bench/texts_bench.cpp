// Cost of the interface texts: reading the built-in tables when the text forms
// are created at start-up, a run-time language switch that refills every text
// variable, and filling a message's placeholders.
#include "core/ModuleDispacher.h"
#include "core/frmConst.h"
#include "core/frmRes.h"
#include "core/vykResources.h"

#include <benchmark/benchmark.h>

#include <QApplication>

static void BM_CreateTextForms(benchmark::State &state)
{
    EnsureModuleDispacher();
    for (auto _ : state) {
        TFormConst formConst;
        TFormRes formRes;
        benchmark::DoNotOptimize(strtxtNoStable.size());
    }
}
BENCHMARK(BM_CreateTextForms)->Unit(benchmark::kMillisecond);

static void BM_LanguageSwitch(benchmark::State &state)
{
    EnsureModuleDispacher();
    TFormConst formConst;
    TFormRes formRes;
    int language = 1;
    for (auto _ : state) {
        language = language == 1 ? 2 : 1;
        ModuleDispacher->SetActiveLanguage(language);
        benchmark::DoNotOptimize(strtxtNoStable.size());
    }
}
BENCHMARK(BM_LanguageSwitch)->Unit(benchmark::kMicrosecond);

static void BM_FormatText(benchmark::State &state)
{
    const QString format = QStringLiteral("Wystąpił problem z otwarciem portu: %s przypisanego do wagi nr %d.");
    for (auto _ : state)
        benchmark::DoNotOptimize(FormatText(format, {QStringLiteral("/dev/ttyS0"), 2}));
}
BENCHMARK(BM_FormatText);

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen"); // the text forms are widgets that are never shown
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    delete ModuleDispacher;
    return 0;
}
