// Parser throughput of the status-character, plain-weight, fixed-line and
// STX-ETX protocols on recorded streams cut into 64-byte reads that do not
// line up with the records.

#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include <memory>
#include <vector>

#include "bench/ScaleBenchSupport.h"
#include "scale/ScaleProtocols.h"

namespace {

using vykbench::TCountingHost;

// One recorded record of each protocol.
QByteArray Record(int Code)
{
    switch (Code) {
    case 8: return QByteArray("\x02    1200 \x03");
    case 9: return QByteArray("xGx 01200abckg\r\n");
    case 38: return QByteArray("P   1200\r");
    case 66: return QByteArray("\r   1200x abcdGyz\x03");
    case 67: return QByteArray(" G   1200abc\r");
    case 14: return QByteArray("    1200\r\n");
    case 55: return QByteArray("    1200 kg\r\n");
    // Literals are split after \x02 where a digit or a letter up to F follows, since a hex escape
    // takes in every hex digit after it.
    case 18: return QByteArray("\x02" "00001234 kg\r\n");
    case 10: return QByteArray("\x02" "001200abcde&wxyz0q\r\n\x04");
    // The weight has seven characters against six for code 10 and one filler letter fewer, so &
    // stays at offset 12 and both records are 22 bytes long.
    case 36: return QByteArray("\x02" "0012.50abcd&wxyz0q\r\n\x04");
    case 63: return QByteArray("\x02    1200ab \r\n");
    case 90: return QByteArray("\x02    1200abc\r");
    case 57: return QByteArray("\x02" "30x012345abcdef\r\n");
    case 58: return QByteArray("\x02S      1200ab\r\n");
    case 81: return QByteArray("USB-BOX-01   1200kg\r\n");
    case 46: return QByteArray("   1200abcdGx  y\r");
    case 20: return QByteArray(" 01200ab1\r\n");
    case 17: return QByteArray("\x02 0001200G\x03");
    // One byte follows the CR and belongs to the record, so the CR is not the last byte here.
    case 16: return QByteArray("\x02x0ab01200cdefgh\rz");
    case 50: return QByteArray("-001200\r");
    case 12: return QByteArray("     1200.5abc\r\n");
    case 43: return QByteArray("ST,GS,        1200kg\r\n");
    case 11: return QByteArray("\x02" "ABCDEFGHIJK0012.340tx8yMPPPPPP\x03");
    case 27: return QByteArray("\x02" "ABCDEFGHIB012.345abcdef80123456789A\x03");
    }
    // A code without a case gives an empty record, so each Arg below needs its case above.
    return {};
}

void BM_LineParserThroughput(benchmark::State &state)
{
    // The rate is in records, which run from 8 bytes (code 50) to 37 (code 27), so a lower rate
    // for a longer record does not by itself mean slower work per byte.
    vykbench::RunSerialStream(state, vykbench::TStreamMeasure::Records, Record);
}
BENCHMARK(BM_LineParserThroughput)
    ->Arg(8)->Arg(9)->Arg(38)->Arg(66)->Arg(67)->Arg(14)->Arg(55)->Arg(18)->Arg(10)->Arg(36)->Arg(63)->Arg(90)
    ->Arg(57)->Arg(58)->Arg(81)->Arg(46)->Arg(20)->Arg(17)->Arg(16)->Arg(50)->Arg(12)->Arg(43)->Arg(11)->Arg(27);

} // namespace

int main(int argc, char **argv)
{
    return vykbench::RunBenchmarks(argc, argv, {.Offscreen = true, .PolishFormat = true});
}
