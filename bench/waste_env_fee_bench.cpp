// Cost of the composite environmental-fee preview: a statement of two stored-waste
// parts (ten wastes each), a dust and gas part, a boiler house and the engine table
// laid out as the summary page and its parts (goal below 500 ms), and the same pages
// written to PDF.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>

#include "core/vykConfig.h"
#include "printouts/cManagerReceipt.h"
#include "printouts/engine/vykReportPaint.h"
#include "shell/vykWeightClasses.h"
#include "waste/modWaste.h"

using namespace DecimalLiterals;

namespace {

// Builds the statement wholly in memory, with no database behind it. Both benchmarks below call
// it, so the preview and the PDF export work on equal input.
TWasteSprEnvPayment Statement()
{
    TWasteSprEnvPayment s;
    for (int p = 0; p < 2; ++p) {
        TWasteSprStored st;
        st.PlaceName = QStringLiteral("Kwatera %1").arg(p + 1);
        for (int i = 0; i < 10; ++i) {
            TWasteSprStoredProd l;
            // The number is padded to two digits: i = 0 gives "17 01 01" and i = 9 gives "17 01
            // 10".
            l.WasteCode = QStringLiteral("17 01 %1").arg(i + 1, 2, 10, QLatin1Char('0'));
            l.Name = QStringLiteral("Odpad %1").arg(i);
            l.Mass = TDecimal(1000 * (i + 1));
            l.UnitFee = 20.55_d;
            st.ProdList.push_back(l);
        }
        TWasteSprStoredDok d;
        d.DocType = 1;
        d.DocText = QStringLiteral("Decyzja");
        d.DateFrom = QDate(2020, 1, 1);
        st.DocList = {d};
        s.StoredList.push_back(st);
    }
    TWasteSprDustGas g;
    for (int i = 0; i < 5; ++i) {
        TWasteSprDustGasDust d;
        d.Material = QStringLiteral("Substancja %1").arg(i);
        d.EmissionAmount = 2.675_d;
        d.UnitRate = 1_d;
        g.DustList.push_back(d);
    }
    // These three sources and two fuels keep their default values; they only add rows to lay out.
    g.SourceList.resize(3);
    g.FuelList.resize(2);
    s.DustGasList = {g};
    TWasteSprBoiler b;
    // The default lines must be filled in first: the index 3 below needs at least four lines in
    // the list.
    b.FillDefaultLines();
    b.LineList[3].FuelUsed = 12_d;
    b.LineList[3].UnitRate = 3_d;
    s.BoilerList = {b};
    TWasteSprTransport t;
    t.FillDefaultLines();
    for (auto &l : t.LineList) {
        l.FuelUsed = 1.5_d;
        l.UnitRate = 0.25_d;
    }
    s.TransportList = {t};
    s.SetYear(2024);
    return s;
}

// The members depend on each other in the order they are declared: options points to store and
// module points to options. Destruction runs the other way round, so neither pointer outlives its
// target.
struct Station
{
    Station()
    {
        store.AutoCreate = true;
        store.SetAutoSave(false);
        options = std::make_unique<TWeightOpt>(&store);
        // The path is joined at compile time from VYK_SOURCE_DIR, so the source tree must still be
        // there when the benchmark runs.
        PrinterTemplateFolderOverride = QStringLiteral(VYK_SOURCE_DIR "/printouts/printer");
        module = std::make_unique<TModuleWaste>(nullptr, options.get());
    }
    TConfig store;
    std::unique_ptr<TWeightOpt> options;
    std::unique_ptr<TModuleWaste> module;
};

} // namespace

// Station and statement are made before the loop, so a pass measures only the layout of the pages.
static void BM_CompositeFeePreview(benchmark::State &state)
{
    Station s;
    const TWasteSprEnvPayment statement = Statement();
    vykreport::TPreparedReport pages;
    for (auto _ : state) {
        if (!s.module->PrepareEnvPaymentSpr(statement, pages))
            state.SkipWithError(s.module->LastError.toUtf8().constData());
        benchmark::DoNotOptimize(pages.Pages.size());
    }
    // Read after the loop, so this is the page count of the last pass.
    state.counters["pages"] = double(pages.Pages.size());
}
BENCHMARK(BM_CompositeFeePreview)->Unit(benchmark::kMillisecond);

// Each pass lays the pages out again before writing them, so this time includes the work of the
// preview benchmark. The same file name is used in every pass.
static void BM_CompositeFeeStatementToPdf(benchmark::State &state)
{
    Station s;
    QTemporaryDir dir;
    const TWasteSprEnvPayment statement = Statement();
    vykreport::TPreparedReport pages;
    for (auto _ : state) {
        s.module->PrepareEnvPaymentSpr(statement, pages);
        benchmark::DoNotOptimize(vykreport::ExportPdf(pages, dir.filePath(QStringLiteral("s.pdf"))));
    }
}
BENCHMARK(BM_CompositeFeeStatementToPdf)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    // Must come before QApplication, which picks its platform plugin when constructed; "offscreen"
    // lets the program run without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
