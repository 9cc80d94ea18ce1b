/*
 * Times two conversions separately: a Delphi date to QDateTime and back, and a string through
 * ToAnsi.
 */
#include "core/vykPlatform.h"

#include <benchmark/benchmark.h>

static void BM_DelphiDateRoundTrip(benchmark::State &state)
{
    // The fraction .75 is 18:00, so the time part is converted too.
    double v = 46374.75;
    for (auto _ : state) {
        const QDateTime dt = DelphiToQDateTime(v);
        benchmark::DoNotOptimize(QDateTimeToDelphi(dt));
    }
}
BENCHMARK(BM_DelphiDateRoundTrip);

static void BM_ToAnsi(benchmark::State &state)
{
    // Polish letters beside plain ASCII exercise both kinds of character.
    const QString text = QStringLiteral("Zażółć gęślą jaźń 12345,67 kg");
    for (auto _ : state)
        benchmark::DoNotOptimize(ToAnsi(text));
}
BENCHMARK(BM_ToAnsi);

BENCHMARK_MAIN();
