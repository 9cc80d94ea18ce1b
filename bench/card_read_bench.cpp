// A card read from the last byte of its frame to the dispatch: the decoder with
// the dispatch to the windows, and the whole way from a pseudo-terminal through
// the serial port's event to the window that takes the number. The goal is well
// below a millisecond: an operator must see the number at once, and a reader
// that streams must never back up the main thread.
#include <QCoreApplication>
#include <QElapsedTimer>

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include "core/vykConfig.h"
#include "core/vykTypes.h"
#include "devices/vykCardRead.h"
#include "shell/CardReadDispatch.h"
#include "shell/vykWeightClasses.h"

namespace {

class TCardList : public ICardTaker
{
public:
    void TakeCard(int, const QString &number) override
    {
        Last = number;
        ++Count;
    }
    QString Last;
    int Count = 0;
};

struct TStation
{
    TStation()
    {
        OwnerCompany = &Company;
        Store.AutoCreate = true;
        Store.SetAutoSave(false);
        Options = std::make_unique<TWeightOpt>(&Store);
        Options->WeighingReaders[0]->Active = true;
        Dispatch = std::make_unique<TCardReadDispatch>(*Options, Registry);
        Registry.Register(TCardTakerRole::CardList, &List);
        SetCardReadDispatcher(Dispatch.get());
    }
    ~TStation()
    {
        SetCardReadDispatcher(nullptr);
        OwnerCompany = nullptr;
    }
    TLicenceItem Company;
    TConfig Store;
    std::unique_ptr<TWeightOpt> Options;
    TCardTakerRegistry Registry;
    std::unique_ptr<TCardReadDispatch> Dispatch;
    TCardList List;
};

// Decoder and dispatch: the frame's last byte arrives, the card list takes it.
void BM_CardFrameToDispatch(benchmark::State &state)
{
    TStation st;
    TCardReadTrans link(0, 0);
    link.Configure(static_cast<quint8>(state.range(0)), false, {}, {}, QStringLiteral("/dev/null"), -1, false);
    const QByteArray frame = state.range(0) == 12 ? QByteArray("*0000FF80#ab\r\n") : QByteArray("0123456789AB\r");
    qint64 now = 0;
    link.Clock = [&] { return now; };
    for (auto _ : state) {
        now += 5000; // past the repeat guard
        st.List.Last.clear();
        link.Received(frame.left(frame.size() - 1));
        link.Received(frame.right(1));
        benchmark::DoNotOptimize(st.List.Last);
    }
    if (st.List.Count != state.iterations())
        state.SkipWithError("a frame was not dispatched");
}
BENCHMARK(BM_CardFrameToDispatch)->Arg(8)->Arg(12);

// The whole way: the reader writes the frame's last byte into the serial line,
// the station's port event decodes it and the card list has the number.
void BM_SerialCardReadToWindow(benchmark::State &state)
{
    TStation st;
    int master = -1, slave = -1;
    char name[128] = {};
    if (openpty(&master, &slave, name, nullptr, nullptr) != 0) {
        state.SkipWithError("no pseudo-terminal");
        return;
    }
    termios tio{};
    tcgetattr(master, &tio);
    cfmakeraw(&tio);
    tcsetattr(master, TCSANOW, &tio);
    TCardRead &reader = *st.Options->WeighingReaders[0];
    reader.ReaderType = 8;
    reader.ComPort = QString::fromLocal8Bit(name);
    reader.Open(false);
    if (!reader.IsConnected()) {
        state.SkipWithError("the reader did not open");
        return;
    }
    reader.Link->Clock = [] {
        static qint64 t = 0;
        return t += 5000;
    };
    QElapsedTimer waited;
    for (auto _ : state) {
        st.List.Last.clear();
        if (::write(master, "CARD1234\r", 9) != 9)
            break;
        waited.start();
        while (st.List.Last.isEmpty() && waited.elapsed() < 2000)
            QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
    if (st.List.Count != state.iterations())
        state.SkipWithError("a card was not dispatched");
    reader.Close();
    ::close(slave);
    ::close(master);
}
BENCHMARK(BM_SerialCardReadToWindow)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
