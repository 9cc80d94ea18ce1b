// Answer parsing of the command-and-answer indicators: one answer per request,
// as the poll step leaves the buffer empty before each, cut into two reads; and
// the check computations (XOR check characters, CRC-16) the framed ones need.

#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include <memory>

#include "bench/ScaleBenchSupport.h"

namespace {

using vykbench::TCountingHost;

QByteArray Crc(const QByteArray &b)
{
    // The low byte goes first, as Modbus RTU sends it: a CRC of 0x1234 is appended as 34 12.
    const quint16 c = TScaleTrans::Crc16Modbus(b);
    return b + char(c & 0xFF) + char(c >> 8);
}

QByteArray Answer(int Code)
{
    switch (Code) {
    case 7:
    case 35: return QByteArray("  1234.6<GB>");
    case 13: return QByteArray("ST,00,  1234.5 kg\r\n");
    case 72: return QByteArray("\x02" "01;1;0;0;0;0;  1200.5;kg;0\x03\r\n");
    case 4: {
        // The literal breaks after \x01 because a hex escape would take in the 0 that follows. The
        // check characters cover these 17 bytes, the leading \x01 included, but not the CR LF.
        QByteArray b("\x01" "0W 020" "0kg 012345");
        return b + TScaleTrans::XorCheckChars(b) + "\r\n";
    }
    case 88:
        // The length 23 must be given: without it the array would end at the first zero byte,
        // after three. It is 3 bytes of header and 0x14 = 20 of data.
        return Crc(QByteArray("\x01\x03\x14\x00\x01\xE2\x40\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00"
                              "\x00\x00\x00\x02", 23));
    case 61: return QByteArray("ST,GS    1200.5 LG                \r\n").left(32) + "\r\n";
    }
    return {};
}

void BM_AnswerParse(benchmark::State &state)
{
    const int code = static_cast<int>(state.range(0));
    TCountingHost host;
    SetScaleHost(&host);
    auto t = std::make_unique<TScaleTrans>(1);
    if (code == 13)
        t->ConfigureSerialFlintec(0, code, 2, 0, 0, 3, 7, 400, QStringLiteral("/nonexistent/tty"));
    else
        t->ConfigureSerial(0, code, 2, 0, 0, 3, 7, 400, QStringLiteral("/nonexistent/tty"));
    const QByteArray a = Answer(code);
    // Half by integer division: the 12 bytes of code 7 split inside the weight, as "  1234" and
    // ".6<GB>", the 25 of code 88 as 12 and 13.
    const QByteArray head = a.left(a.size() / 2), tail = a.mid(a.size() / 2);
    for (auto _ : state)
        vykbench::FeedAnswer(*t, head, tail);
    state.counters["published"] = static_cast<double>(host.ValidCount);
    state.SetItemsProcessed(state.iterations());
    // The host is a local object, so its pointer must be withdrawn before it goes out of scope.
    SetScaleHost(nullptr);
}
BENCHMARK(BM_AnswerParse)->Arg(7)->Arg(35)->Arg(13)->Arg(72)->Arg(4)->Arg(88)->Arg(61);

void BM_Crc16(benchmark::State &state)
{
    const QByteArray b(static_cast<int>(state.range(0)), '\x5A');
    for (auto _ : state)
        benchmark::DoNotOptimize(TScaleTrans::Crc16Modbus(b));
    state.SetBytesProcessed(state.iterations() * b.size());
}
BENCHMARK(BM_Crc16)->Arg(23)->Arg(256);

void BM_XorCheck(benchmark::State &state)
{
    // As long as the text that the check characters of code 4 cover.
    const QByteArray b(17, '\x31');
    for (auto _ : state)
        benchmark::DoNotOptimize(TScaleTrans::XorCheckChars(b));
}
BENCHMARK(BM_XorCheck);

} // namespace

int main(int argc, char **argv)
{
    return vykbench::RunBenchmarks(argc, argv, {.RejectUnknownArgs = true});
}
