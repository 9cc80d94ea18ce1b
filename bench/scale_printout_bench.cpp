// Parser speed of the train-weighing, dynamic, block-handshake, Modbus TCP,
// scale-server, printed-ticket, comma-line and axle-printout indicators: answers
// per second as the poll step hands them over (buffer emptied before each), and
// streams cut into 64-byte reads for the indicators that send on their own.

#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include <cstring>
#include <memory>
#include <vector>

#include "bench/ScaleBenchSupport.h"
#include "scale/SchenckHelper.h"

namespace {

using vykbench::TCountingHost;

QByteArray SmaAnswers()
{
    float f = 1234.9f;
    quint32 raw = 0;
    std::memcpy(&raw, &f, sizeof raw);
    QByteArray w = QByteArray::fromHex("00000000000701030400000000");
    w[9] = char(raw >> 24);
    w[10] = char(raw >> 16);
    w[11] = char(raw >> 8);
    w[12] = char(raw);
    return w + QByteArray::fromHex("0000000000050103020080");
}

QByteArray Record(int Code)
{
    switch (Code) {
    case 40: return "    12340 kg G \n";
    case 42: return TSchenckHelper::BuildFrame("00#XS#0#1# 12.345#t#" + QByteArray(17, ' '));
    case 44:
    case 71: return "ST,GS,  1234.5 kg\r\n";
    case 49: return SmaAnswers();
    case 59: return "\r\n17/12/26 10:15:30\r\nID 0001\r\nG :     1500 kg\r\n";
    case 74: return QByteArray("01#TG#012.345") + QByteArray(17, 'x') + QByteArray("\x08\x00\x10\x03" "AB", 6);
    case 75: return "XK3190\r\nID : 42\r\nOS 1 1200 kg\r\nOS 2 1300 kg\r\nSUMA 2500 kg\r\nPREDKOSC 12 km/h\r\n";
    case 78:
        return "LAUMAS\r\nnr.      12345  17.12.2026 10:15\r\nBrutto      1234 kg\r\n" + QByteArray(32, '-') + "\r\n";
    case 83: return "S2+01234Bxx0xxxxNxxxxx00500\x03";
    case 85: return QByteArray("#0001 1: \x02" "00  12340kg    \r");
    }
    return {};
}

std::unique_ptr<TScaleTrans> Configured(int Code)
{
    if (Code != 49)
        return vykbench::SerialTrans(Code);
    auto t = std::make_unique<TScaleTrans>(1);
    t->ConfigureTCP(0, Code, QStringLiteral("1"), QStringLiteral("127.0.0.1"), 400);
    return t;
}

// One answer per poll: the buffers are emptied before each, as the poll step does.
void BM_AnswerParsing(benchmark::State &state)
{
    const int code = static_cast<int>(state.range(0));
    TCountingHost host;
    SetScaleHost(&host);
    auto t = Configured(code);
    const QByteArray rec = Record(code);
    for (auto _ : state)
        vykbench::FeedAnswer(*t, rec);
    state.counters["published/s"] = benchmark::Counter(static_cast<double>(host.ValidCount), benchmark::Counter::kIsRate);
    state.SetItemsProcessed(state.iterations());
    SetScaleHost(nullptr);
}
BENCHMARK(BM_AnswerParsing)->Arg(40)->Arg(42)->Arg(49)->Arg(59)->Arg(74)->Arg(78)->Arg(85);

// Streams in 64-byte reads.
void BM_StreamParsing(benchmark::State &state)
{
    vykbench::RunSerialStream(state, vykbench::TStreamMeasure::Records, Record);
}
BENCHMARK(BM_StreamParsing)->Arg(44)->Arg(71)->Arg(75)->Arg(83);
} // namespace

int main(int argc, char **argv)
{
    return vykbench::RunBenchmarks(argc, argv, {.RejectUnknownArgs = true});
}
