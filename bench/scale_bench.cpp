// Indicator link speed: parser throughput on recorded streams, the time from a
// record's last byte to its publication (in process and through a real
// pseudo-terminal), and the CPU five idle scales cost against their indicators.

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <ctime>
#include <fcntl.h>
#include <memory>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>
#include <vector>

#include "scale/Scale.h"
#include "bench/ScaleBenchSupport.h"

namespace {

using vykbench::TCountingHost;
using vykbench::TStreamMeasure;

// One recorded record of each status-byte protocol.
QByteArray Record(int Code)
{
    switch (Code) {
    case 68: return QByteArray("\x02" "ABCD01200UVWXYZ\rE");
    case 69: return QByteArray("\x02" "A0x001200UVWXYZ\rE");
    case 15: return QByteArray("\x02" "x0x  2500UVWXYZ\r");
    case 65: return QByteArray("\x02" "A0x 12.50UVWXYZ\r");
    case 6: return QByteArray("0 001500\r");
    case 41: return QByteArray("$012340\r");
    case 39: return QByteArray("$      1200000000000000002000\n");
    case 37: return QByteArray("+0012000kg    0\r\n");
    case 33: {
        QByteArray f = QByteArray("\x01") + "000000" + "020" + "0000" + "00120" + "5";
        f += QByteArray(60 - f.size() - 1, '0');
        return f + '\n';
    }
    }
    return {};
}

// Records per second through the parser, the stream cut into 64-byte reads
// that do not line up with the records.
void BM_ParserThroughput(benchmark::State &state)
{
    vykbench::RunSerialStream(state, TStreamMeasure::Records, Record);
}
BENCHMARK(BM_ParserThroughput)->Arg(68)->Arg(69)->Arg(15)->Arg(65)->Arg(6)->Arg(41)->Arg(39)->Arg(37)->Arg(33);

// From the last byte of a record to PublishWeight, in process.
void BM_LastByteToPublish(benchmark::State &state)
{
    const int code = static_cast<int>(state.range(0));
    TCountingHost host;
    SetScaleHost(&host);
    auto t = vykbench::SerialTrans(code);
    const QByteArray rec = Record(code);
    const QByteArray head = rec.left(rec.size() - 1), last = rec.right(1);
    for (auto _ : state) {
        state.PauseTiming();
        t->FeedParser(head);
        state.ResumeTiming();
        t->FeedParser(last);
    }
    SetScaleHost(nullptr);
}
BENCHMARK(BM_LastByteToPublish)->Arg(68)->Arg(6)->Arg(33);

// The same through a real pseudo-terminal and the event loop.
void BM_LastByteToPublishPty(benchmark::State &state)
{
    TCountingHost host;
    SetScaleHost(&host);
    const int master = posix_openpt(O_RDWR | O_NOCTTY);
    grantpt(master);
    unlockpt(master);
    termios tio{};
    tcgetattr(master, &tio);
    cfmakeraw(&tio);
    tcsetattr(master, TCSANOW, &tio);
    TScale scale(1);
    scale.Active = true;
    scale.ProtocolCode = 6;
    scale.PortName = QString::fromLocal8Bit(ptsname(master));
    scale.Connect();
    const QByteArray rec = Record(6);
    for (auto _ : state) {
        state.PauseTiming();
        (void)!write(master, rec.constData(), rec.size() - 1);
        for (int i = 0; i < 20; ++i)
            QCoreApplication::processEvents();
        const long before = host.Count;
        state.ResumeTiming();
        QElapsedTimer e;
        e.start();
        (void)!write(master, rec.constData() + rec.size() - 1, 1);
        while (host.Count == before && e.elapsed() < 1000)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    }
    scale.Disconnect();
    close(master);
    SetScaleHost(nullptr);
}
BENCHMARK(BM_LastByteToPublishPty)->Unit(benchmark::kMicrosecond)->Iterations(200);

double CpuSeconds()
{
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return ts.tv_sec + ts.tv_nsec / 1e9;
}

// Five scales idling against indicators that send an unchanged reading every
// 100 ms (the indicators run in this process too, so this is an upper bound).
// Reported as CPU seconds per minute of wall time.
void BM_FiveIdleScalesCpu(benchmark::State &state)
{
    TCountingHost host;
    SetScaleHost(&host);
    std::vector<int> masters;
    std::vector<std::unique_ptr<TScale>> scales;
    for (int i = 0; i < 5; ++i) {
        const int m = posix_openpt(O_RDWR | O_NOCTTY);
        grantpt(m);
        unlockpt(m);
        termios tio{};
        tcgetattr(m, &tio);
        cfmakeraw(&tio);
        tcsetattr(m, TCSANOW, &tio);
        fcntl(m, F_SETFL, fcntl(m, F_GETFL) | O_NONBLOCK);
        masters.push_back(m);
        auto s = std::make_unique<TScale>(i + 1);
        s->Active = true;
        s->ProtocolCode = 37; // polled stream with a command channel
        s->PortName = QString::fromLocal8Bit(ptsname(m));
        s->Connect();
        scales.push_back(std::move(s));
    }
    const QByteArray rec = Record(37);
    QTimer feeder;
    feeder.setInterval(100);
    QObject::connect(&feeder, &QTimer::timeout, [&] {
        char sink[256];
        for (int m : masters) {
            while (read(m, sink, sizeof sink) > 0) {
            }
            (void)!write(m, rec.constData(), rec.size());
        }
    });
    feeder.start();
    const int seconds = static_cast<int>(state.range(0));
    for (auto _ : state) {
        const double cpu0 = CpuSeconds();
        QElapsedTimer wall;
        wall.start();
        QEventLoop loop;
        QTimer::singleShot(seconds * 1000, &loop, &QEventLoop::quit);
        loop.exec();
        const double cpu = CpuSeconds() - cpu0;
        state.counters["cpu_s_per_min"] = cpu / (wall.elapsed() / 1000.0) * 60.0;
    }
    state.counters["readings"] = static_cast<double>(host.ValidCount);
    feeder.stop();
    for (auto &s : scales)
        s->Disconnect();
    scales.clear();
    for (int m : masters)
        close(m);
    SetScaleHost(nullptr);
}
BENCHMARK(BM_FiveIdleScalesCpu)->Arg(3)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return vykbench::RunBenchmarks(argc, argv, {.RejectUnknownArgs = true});
}
