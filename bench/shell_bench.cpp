// The station's live side from its start to the first distributed reading: the
// station options loaded from a settings store naming a serial indicator (a
// pseudo-terminal made here), the run time opened, and an indicator record
// written; the time runs until the distributor has handed the reading on.
// Goal: well below one second.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include "core/vykConfig.h"
#include "core/vykTypes.h"
#include "shell/ReadingDistributor.h"
#include "shell/StationRuntime.h"
#include "shell/StationScaleHost.h"
#include "shell/vykWeightClasses.h"

namespace {

// The indicator's end of a pseudo-terminal; the station opens the other end.
struct TIndicatorPty
{
    TIndicatorPty()
    {
        Master = posix_openpt(O_RDWR | O_NOCTTY);
        if (Master >= 0 && grantpt(Master) == 0 && unlockpt(Master) == 0)
            Slave = QString::fromLocal8Bit(ptsname(Master));
        if (Master >= 0)
            fcntl(Master, F_SETFL, fcntl(Master, F_GETFL) | O_NONBLOCK);
    }
    ~TIndicatorPty()
    {
        if (Master >= 0)
            close(Master);
    }
    void Send(const QByteArray &b) const
    {
        if (::write(Master, b.constData(), size_t(b.size())) < 0) {
            // the station's end is not open yet: the next record gets through
        }
    }
    void Drain() const
    {
        char buf[256];
        while (::read(Master, buf, sizeof buf) > 0) {
        }
    }
    int Master = -1;
    QString Slave;
};

void BM_StartToFirstDistributedReading(benchmark::State &state)
{
    TIndicatorPty pty;
    if (pty.Slave.isEmpty()) {
        state.SkipWithError("no pseudo-terminal");
        return;
    }
    TLicenceItem company;
    OwnerCompany = &company;
    // Code 6: status byte, sign, six digits, CR.
    const QByteArray record = QByteArray("\x30 001500\r");
    for (auto _ : state) {
        TConfig store;
        store.AutoCreate = true;
        store.SetAutoSave(false);
        store.WriteBool(QStringLiteral("Scale1"), QStringLiteral("Active"), true);
        store.WriteInteger(QStringLiteral("Scale1"), QStringLiteral("ScaleType"), 4);
        store.WriteString(QStringLiteral("Scale1"), QStringLiteral("Com"), pty.Slave);
        store.WriteInteger(QStringLiteral("Scale1"), QStringLiteral("BautRateIndex"), 7);
        store.WriteInteger(QStringLiteral("Scale1"), QStringLiteral("DataBitsIndex"), 3);
        store.WriteInteger(QStringLiteral("Scale1"), QStringLiteral("FlowControlIndex"), 2);
        TWeightOpt options(&store);
        options.LoadOptions();
        TStationRuntime runtime(options, nullptr);
        bool got = false;
        QObject::connect(&runtime.Distributor(), &TReadingDistributor::ReadingDistributed,
                         [&](const TScaleReading &r) { got = got || r.ReadingValid; });
        runtime.Open(true);
        QElapsedTimer t;
        t.start();
        qint64 sentAt = -1000;
        while (!got && t.elapsed() < 5000) {
            // An indicator streams; a record every 20 ms, as a fast one does.
            if (t.elapsed() - sentAt >= 20) {
                pty.Send(record);
                sentAt = t.elapsed();
            }
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        }
        if (!got)
            state.SkipWithError("no reading within 5 s");
        state.PauseTiming();
        runtime.Close();
        pty.Drain();
        state.ResumeTiming();
    }
    OwnerCompany = nullptr;
}
BENCHMARK(BM_StartToFirstDistributedReading)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
