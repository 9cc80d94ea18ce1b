// Parser throughput of the CR LF line, start/end character, LF-collected and
// status-byte record indicators: a recorded stream of each, cut into 64-byte
// reads that do not line up with the records.

#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include <memory>
#include <vector>

#include "bench/ScaleBenchSupport.h"

namespace {

using vykbench::TCountingHost;

// One recorded record of each protocol.
QByteArray Record(int Code)
{
    switch (Code) {
    case 82: return QByteArray("  S+   1234.5kg  \r\n");
    case 84: return QByteArray("     +   1500.0kg    \r\n");
    case 77: return QByteArray("WG+001500  kg\r\n");
    case 45: return QByteArray("ST,GS,    1500 t\r\n");
    case 89: return QByteArray("\x02S   1234.5\r\n");
    case 79: return QByteArray("  1500\r\n");
    case 80: return QByteArray("&a  1500kg         ");
    case 54: return QByteArray("+  1500   kg g  \x03\r");
    case 28: return QByteArray("\r\n     12.345  :0t\r\n");
    case 23: return QByteArray("\x02 0001500   \r\n");
    case 30: return QByteArray("\x02 0012.34   \r\n");
    case 25: return QByteArray("S     1500.0kg  \n");
    case 73: return QByteArray("ST,     1234.5kg  \n");
    case 32: return QByteArray("\x02\x31\x30" "0001234000000\r");
    case 26: return QByteArray("\x02\x30\x30" "0  1500000000\r");
    case 52: return QByteArray("\x02 0   1500  kg G\r");
    case 31: return QByteArray("\x01\x31" "0001500\x03");
    }
    return {};
}

void BM_TextRecordThroughput(benchmark::State &state)
{
    vykbench::RunSerialStream(state, vykbench::TStreamMeasure::Bytes, Record);
}
BENCHMARK(BM_TextRecordThroughput)
    ->Arg(82)->Arg(84)->Arg(77)->Arg(45)->Arg(89)->Arg(79)->Arg(80)->Arg(54)->Arg(28)->Arg(23)->Arg(30)->Arg(25)
    ->Arg(73)->Arg(32)->Arg(26)->Arg(52)->Arg(31);

} // namespace

int main(int argc, char **argv)
{
    return vykbench::RunBenchmarks(argc, argv, {.Offscreen = true, .PolishFormat = true});
}
