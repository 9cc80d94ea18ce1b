// Twenty and then a hundred stations at one private Firebird server on this machine,
// each a process of its own attached over TCP and storing a first and a second weighing
// of a lorry once a second through the station's own store, for a minute
// (VYK_BENCH_STATIONS runs that many stations only, VYK_BENCH_SECONDS changes the
// time; 600 for the ten-minute run). VYK_BENCH_ROLE=1 attaches
// the stations as the station user under the station role instead of the owner;
// VYK_BENCH_WRITER=1 runs a writer beside them that forces 64 KiB writes to the disk
// in the database's folder without a pause. Printed: the refusals, p50, p99 and the
// longest of the first and of the second weighings' stores, over the run and in each
// 30-second window, the cycles, and the server's CPU time per stored weighing. Goals:
// no weighing refused, and no ticket number repeated or left out, on any machine; on a
// quiet one (its load below its cores when the stations start) a first weighing's p99
// within 50 ms in every window (250 ms beside the writer) and a second one's within
// 20 ms; the server's CPU per stored weighing at a hundred stations within 1.5 times
// that at twenty. A probe times one small forced write in the database's folder every
// 50 ms: a window in which the disk itself held one past 100 ms is shown with it and
// left out of the window goals (the machine was not quiet then). Beside them: how long one synchronous page write takes on the database's disk,
// which every commit waits for page by page.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDate>
#include <QFileInfo>

#include <fcntl.h>
#include <algorithm>
#include <map>
#include <unistd.h>

#include "BenchSupport.h"
#include "core/vykDbSchema.h"

// The private server of the tests, and the stations the load test runs.
#include "../tests/core/support/FirebirdServer.cpp"
#include "../tests/support/DbStatements.h"
#include "../tests/weighing/support/StationLoad.h"
#include "../tests/invoices/support/ServerStations.cpp"

namespace {

int setting(const char *name, int fallback)
{
    const int v = qEnvironmentVariableIntValue(name);
    return v > 0 ? v : fallback;
}

// How long one synchronous page write takes in the folder (the median of 200 writes of
// 8 KiB, each waited for as a forced write is): each store's commit writes its pages so,
// and the ticket counter is held until its commit ends.
double syncWriteMs(const QString &Folder)
{
    const QByteArray path = QFile::encodeName(Folder + QStringLiteral("/sync-probe"));
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_DSYNC, 0600);
    if (fd < 0)
        return 0;
    std::vector<char> page(8192, 'x');
    std::vector<double> ms;
    for (int i = 0; i < 200; ++i) {
        QElapsedTimer t;
        t.start();
        if (::pwrite(fd, page.data(), page.size(), off_t(i % 16) * 8192) != ssize_t(page.size()))
            break;
        ms.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    ::close(fd);
    ::unlink(path.constData());
    return vyktest::TStationLoadResult::Percentile(ms, 50);
}

// The server's CPU per stored weighing at each number of stations run: flat when a
// number costs the same however many stations wait for it.
std::map<int, double> &cpuPerWeighing()
{
    static std::map<int, double> m;
    return m;
}

} // namespace

static void BM_StationsAtOneServer(benchmark::State &state)
{
    const int stations = int(state.range(0));
    const int seconds = setting("VYK_BENCH_SECONDS", 60);
    const bool role = setting("VYK_BENCH_ROLE", 0) == 1;
    const bool writer = setting("VYK_BENCH_WRITER", 0) == 1;
    vyktest::FirebirdServer server;
    if (!server.running()) {
        state.SkipWithError(qPrintable(QStringLiteral("no private Firebird server: ") + server.error()));
        return;
    }
    const QString database = server.databasePath(QStringLiteral("station.fdb"));
    TDbConnection c;
    c.Params = vyktest::ServerStationParams(server.server(), database, server.adminPassword());
    c.CallTimeoutMs = 0;
    CreateStationDatabase(c);
    if (role)
        vyktest::CreateLoadStationUser(c);
    c.Close();

    vyktest::TStationLoadMode mode;
    mode.Users = role ? vyktest::TStationLoadMode::StationRole : vyktest::TStationLoadMode::Owner;
    mode.ServerPid = server.pid();
    if (writer)
        mode.WriterFolder = QFileInfo(database).absolutePath();
    mode.ProbeFolder = QFileInfo(database).absolutePath();
    std::printf("  %d stations as %s%s\n", stations, role ? "the station user under its role" : "the owner",
                writer ? ", a forced-write writer beside them" : "");
    vyktest::TStationLoadResult r;
    for (auto _ : state) {
        r = vyktest::RunStationLoad(server.server(), database, server.adminPassword(), stations, seconds,
                                    QCoreApplication::applicationFilePath(), {}, mode);
        state.SetIterationTime(seconds);
    }
    std::printf("%s", qPrintable(r.Summary()));
    const double syncMs = syncWriteMs(QFileInfo(database).absolutePath());
    std::printf("  one synchronous page write in the database's folder: %.2f ms (median of 200, after the run)\n",
                syncMs);
    if (!r.Error.isEmpty()) {
        state.SkipWithError(qPrintable(r.Error));
        return;
    }
    state.counters["stations"] = stations;
    state.counters["refused"] = double(r.Refused());
    state.counters["first_p50_ms"] = r.Percentile(r.FirstMs, 50);
    state.counters["first_p99_ms"] = r.Percentile(r.FirstMs, 99);
    state.counters["first_max_ms"] = r.Max(r.FirstMs);
    state.counters["second_p50_ms"] = r.Percentile(r.SecondMs, 50);
    state.counters["second_p99_ms"] = r.Percentile(r.SecondMs, 99);
    state.counters["second_max_ms"] = r.Max(r.SecondMs);
    state.counters["cycles"] = double(r.Cycles);
    state.counters["sync_write_ms"] = syncMs;
    // A window in which the disk itself held a small forced write longer than this is
    // no quiet machine's: whatever was stored then waited for the disk.
    constexpr double diskStallMs = 100;
    const std::vector<bool> stalls = r.DiskStalls(diskStallMs);
    const int stalled = int(std::count(stalls.begin(), stalls.end(), true));
    const double firstWorst = r.WorstWindowP99(r.FirstMs, r.FirstAt, r.WindowSeconds, seconds, stalls);
    const double secondWorst = r.WorstWindowP99(r.SecondMs, r.SecondAt, r.WindowSeconds, seconds, stalls);
    state.counters["disk_stall_windows"] = stalled;
    state.counters["first_worst_window_p99_ms"] = firstWorst;
    state.counters["second_worst_window_p99_ms"] = secondWorst;
    state.counters["server_cpu_ms_per_weighing"] = r.ServerCpuMsPerWeighing();
    cpuPerWeighing()[stations] = r.ServerCpuMsPerWeighing();

    // Every weighing its own number of this year, 1 to their count.
    c.Open();
    const vyktest::TTicketNumbers t = vyktest::TicketNumberCheck(c);
    c.Close();
    std::printf("  ticket numbers: %lld weighings, %lld distinct numbers, the highest %lld\n", t.Count, t.Distinct,
                t.Highest);

    const QString n = QString::number(stations);
    vykbench::Goal(state, qPrintable(n + " stations: weighings refused or left without their number"),
                   double(r.NotDone()), 0);
    vykbench::Goal(state, qPrintable(n + " stations: ticket numbers repeated or left out"), double(t.Wrong()), 0);
    const double firstGoal = writer ? 250 : 50;
    if (r.LoadBefore < r.Cores) {
        vykbench::Goal(state, qPrintable(n + " stations: first weighing p99"), r.Percentile(r.FirstMs, 99), firstGoal,
                       " ms");
        if (stalled > 0)
            std::printf("     %d of the 30-second windows had the disk stall a forced write past %.0f ms (above): the "
                        "window goals are those of the others\n",
                        stalled, diskStallMs);
        vykbench::Goal(state, qPrintable(n + " stations: first weighing p99, worst 30-second window"), firstWorst,
                       firstGoal, " ms");
        vykbench::Goal(state, qPrintable(n + " stations: second weighing p99"), r.Percentile(r.SecondMs, 99), 20,
                       " ms");
        vykbench::Goal(state, qPrintable(n + " stations: second weighing p99, worst 30-second window"), secondWorst,
                       20, " ms");
    } else {
        std::printf("     the goals of the p99s (first within %.0f ms, second within 20 ms, in every window) are a "
                    "quiet machine's: the load was %.1f on %d cores\n",
                    firstGoal, r.LoadBefore, r.Cores);
    }
}
static void BM_StationsAtOneServerCpu(benchmark::State &state)
{
    for (auto _ : state) {
    }
    const auto &m = cpuPerWeighing();
    if (m.size() < 2 || m.begin()->second <= 0) {
        std::printf("  the server's CPU per weighing is compared between two numbers of stations: one was run\n");
        return;
    }
    const auto &[fewest, least] = *m.begin();
    const auto &[most, busiest] = *m.rbegin();
    std::printf("  the server's CPU per stored weighing: %.2f ms at %d stations, %.2f ms at %d\n", least, fewest,
                busiest, most);
    vykbench::Goal(state,
                   qPrintable(QStringLiteral("server CPU per weighing at %1 stations against %2 (times)").arg(most).arg(fewest)),
                   busiest / least, 1.5);
}

// The stations of a run: VYK_BENCH_STATIONS, else 20 and then 100 (whose CPU per
// weighing is compared).
static void StationCounts(benchmark::internal::Benchmark *b)
{
    const int one = setting("VYK_BENCH_STATIONS", 0);
    if (one > 0) {
        b->Arg(one);
        return;
    }
    b->Arg(20)->Arg(100);
}
BENCHMARK(BM_StationsAtOneServer)->Apply(StationCounts)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
BENCHMARK(BM_StationsAtOneServerCpu)->Iterations(1);

// A run of this program as one of the stations does only that.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QByteArray call = qgetenv(vyktest::StationLoadVariable);
    if (!call.isEmpty())
        return vyktest::RunLoadStation(QString::fromLocal8Bit(call));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return vykbench::GoalMissed() ? 1 : 0;
}
