// The data exchange's speeds.
//  - Status polls over loopback: the station-to-station server (its own thread, as
//    another station's would be) answers "WL|GS|1"; a raw echo server on the same
//    loopback answers the same bytes; the two in interleaved pairs. Goal: the
//    median difference of their round trips within 1 ms.
//  - One weighing exported in format 0 (the line list) into a folder. Goal: below
//    10 ms.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <vector>

#include "BenchSupport.h"

#include "devices/vykWorkLAN.h"
#include "exchange/WeighingExportFiles.h"
#include "exchange/WorkLanProtocol.h"
#include "exchange/WorkLanServerLink.h"

namespace {

class QuietStation : public ILanScaleStation
{
public:
    int LightMode() const override { return 2; }
    int ScalePosition(int) const override { return 0; }
    int PassCounter(int) const override { return 0; }
    bool TakeEventFlag(int) override { return false; }
    void SetTrafficLightMode(int) override {}
};

// The two servers, listening on loopback in a thread of their own.
class Servers : public QThread
{
public:
    std::atomic<quint16> LanPort{0}, EchoPort{0};
    void run() override
    {
        TWorkLANServer settings;
        settings.Active = true;
        settings.EthernetPort = QStringLiteral("0");
        settings.ListenAddress = QStringLiteral("127.0.0.1");
        auto *link = new TWorkLANServerLink(settings, std::make_unique<QuietStation>());
        settings.Link.reset(link);
        settings.Start();
        QTcpServer echo;
        echo.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&echo, &QTcpServer::newConnection, [&echo] {
            QTcpSocket *s = echo.nextPendingConnection();
            QObject::connect(s, &QTcpSocket::readyRead, s, [s] { s->write(s->readAll()); });
        });
        EchoPort = echo.serverPort();
        LanPort = link->ServerPort();
        exec();
        settings.Stop();
    }
};

Servers *servers()
{
    static Servers *s = [] {
        auto *t = new Servers;
        t->start();
        while (t->LanPort == 0 || t->EchoPort == 0)
            QThread::msleep(5);
        return t;
    }();
    return s;
}

// One status poll on an open connection: its round trip in microseconds, or -1.
double roundTripUs(QTcpSocket &s)
{
    QElapsedTimer t;
    t.start();
    s.write("WL|GS|1");
    s.flush();
    QByteArray got;
    while (got.isEmpty() && s.waitForReadyRead(2000))
        got += s.readAll();
    benchmark::DoNotOptimize(got);
    return got.isEmpty() ? -1 : double(t.nsecsElapsed()) / 1000.0;
}

// The station-to-station server against the raw echo, poll by poll in turn:
// "ratio" of the round trips, and the median of their differences.
void BM_LanStatusPollVersusRawEcho(benchmark::State &state)
{
    QTcpSocket lan, echo;
    lan.connectToHost(QHostAddress::LocalHost, servers()->LanPort);
    echo.connectToHost(QHostAddress::LocalHost, servers()->EchoPort);
    if (!lan.waitForConnected(5000) || !echo.waitForConnected(5000)) {
        state.SkipWithError("no connection");
        return;
    }
    vykbench::TPairs pairs;
    std::vector<double> differences;
    for (auto _ : state) {
        double a = 0, b = 0;
        pairs.Pair([&] { a = roundTripUs(lan); }, [&] { b = roundTripUs(echo); });
        if (a < 0 || b < 0) {
            state.SkipWithError("a poll was not answered");
            return;
        }
        differences.push_back(a - b);
    }
    pairs.Report(state, "ratio", "lan", "echo");
    state.counters["difference_median_us"] = vykbench::TPairs::median(differences);
}

void BM_ExportOneWeighingAsLineList(benchmark::State &state)
{
    QTemporaryDir dir;
    TAdditionalInfoRecWgt r;
    r.WeighingId = 42;
    r.TicketNumber = QStringLiteral("12/2021/W");
    r.WeighingKind = 2;
    r.EntryDate = QDateTime(QDate(2021, 3, 4), QTime(7, 15));
    r.ExitDate = QDateTime(QDate(2021, 3, 4), QTime(8, 40));
    r.VehicleNumber = QStringLiteral("WX 12345 AB");
    r.NetMass = TDecimal::FromScaled(256205, 1);
    r.CustomerName = QStringLiteral("Rolnik Sp. z o.o.");
    r.TabValue1 = QStringLiteral("Pszenica ozima");
    TAdditionalInfoCode c;
    c.CompanyName = QStringLiteral("Skup Zbóż S.A.");
    c.CustomerCode = QStringLiteral("K01");
    for (auto _ : state)
        if (!ExportWeighingToFile(0, dir.path(), r, c))
            state.SkipWithError("not exported");
}

BENCHMARK(BM_LanStatusPollVersusRawEcho)->Unit(benchmark::kMicrosecond)->Iterations(2000)->UseRealTime();
BENCHMARK(BM_ExportOneWeighingAsLineList)->Unit(benchmark::kMillisecond)->Iterations(200);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    servers()->quit();
    servers()->wait();
    return 0;
}
