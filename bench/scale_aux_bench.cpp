// Smoothing an axle weight curve and handling remote-scale datagrams: both run
// on the main thread between port events, so they must stay far below a frame time.
#include "bench/ScaleBenchSupport.h"
#include "scale/RemoteConn.h"
#include "scale/SchenckHelper.h"
#include "scale/SignalFiltering.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>

#include <cmath>

namespace {
std::vector<TTabXYExtended> AxleCurve(int n)
{
    std::vector<TTabXYExtended> pts(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        const double t = i * 0.01;
        const double axle = 8000.0 * std::exp(-std::pow((std::fmod(t, 2.0) - 1.0) * 4.0, 2.0));
        pts[size_t(i)] = {t, axle + ((i * 7919) % 97) - 48};
    }
    return pts;
}
} // namespace

// A few seconds of a drive-over sampled at 100 Hz, with the window sizes the
// axle counter uses.
static void BM_MedianFilter(benchmark::State &state)
{
    const auto pts = AxleCurve(int(state.range(0)));
    const int window = int(state.range(1));
    std::vector<TTabXYExtended> out;
    for (auto _ : state) {
        TSignalFiltering::MedianFilter(pts, window, out);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations() * int64_t(pts.size()));
}
BENCHMARK(BM_MedianFilter)->Args({1000, 5})->Args({1000, 15})->Args({3000, 31});

static void BM_ParseRemoteDatagram(benchmark::State &state)
{
    const QByteArray d = TRemoteConn::BuildDatagram(true, "1010000000000001", "12340", "WAGA1");
    for (auto _ : state)
        benchmark::DoNotOptimize(TRemoteConn::ParseDatagram(d));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ParseRemoteDatagram);

static void BM_BuildRemoteDatagram(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(TRemoteConn::BuildDatagram(true, "1010000000000001", "12340", "WAGA1"));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_BuildRemoteDatagram);

static void BM_SchenckFrameXV(benchmark::State &state)
{
    const QDate d(2026, 3, 7);
    const QTime t(9, 5);
    for (auto _ : state)
        benchmark::DoNotOptimize(TSchenckHelper::FrameXV(d, t));
}
BENCHMARK(BM_SchenckFrameXV);

int main(int argc, char **argv)
{
    return vykbench::RunBenchmarks(argc, argv, {});
}
