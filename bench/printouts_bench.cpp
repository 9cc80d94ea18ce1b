// Cost of the printouts: a one-page receipt prepared and written to PDF (goal below
// 50 ms), a 1,000-row detailed report written to PDF (goal below 2 s), and the
// dot-matrix bytes of a receipt.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>

#include "core/vykConfig.h"
#include "printouts/cManagerReceipt.h"
#include "printouts/engine/vykReportMatrix.h"
#include "printouts/engine/vykReportPaint.h"

using namespace vykreport;

namespace {

// Measures three printouts: a receipt to PDF, a long report to PDF and a receipt as dot-matrix
// bytes. Station supplies the two receipt benchmarks with an in-memory configuration, options and
// a manager holding a sample weighing. Each benchmark loads its template once and times only
// preparing and output. The members are declared in order of dependence, so the manager goes
// before the options, and the options before the store they point to.
struct Station
{
    Station()
    {
        store.AutoCreate = true;
        store.SetAutoSave(false);
        // The global points at a member, so the destructor clears it before that member is gone.
        OwnerCompany = &company;
        options = std::make_unique<TWeightOpt>(&store);
        PrinterTemplateFolderOverride = QStringLiteral(VYK_SOURCE_DIR "/printouts/printer");
        manager = std::make_unique<TManagerReceipt>(options.get());
        TReceiptData &d = manager->ReceiptData;
        d.WeighingId = 1;
        d.WeighingNumber = QStringLiteral("12/2024");
        d.WeighingKind = 2;
        d.Plate = QStringLiteral("WX 1234A");
        d.EntryMass = 15240;
        d.ExitMass = 41380;
        // The net is stored, not calculated here: 41380 - 15240 = 26140. Change the three masses
        // together.
        d.NetMass = 26140;
        d.CompanyName = QStringLiteral("Skup Zbóż");
        for (int i = 0; i < 10; ++i)
            d.Tables.push_back(std::make_unique<TItemReceiptTable>());
        for (int i = 0; i < 8; ++i)
            d.Infos.push_back(std::make_unique<TItemReceiptTable>());
    }
    ~Station() { OwnerCompany = nullptr; }
    TConfig store;
    TLicenceItem company;
    std::unique_ptr<TWeightOpt> options;
    std::unique_ptr<TManagerReceipt> manager;
};

} // namespace

static void BM_ReceiptToPdf(benchmark::State &state)
{
    Station s;
    QTemporaryDir dir;
    TReport &r = s.manager->Report;
    r.Host = s.manager.get();
    r.LoadFromFile(PrinterTemplateFolder() + QStringLiteral("/receipt_graphic.vrt"));
    for (auto _ : state) {
        r.PrepareReport();
        // Every iteration writes over the same file, so the folder does not grow with the
        // iteration count.
        benchmark::DoNotOptimize(ExportPdf(r.Prepared(), dir.filePath(QStringLiteral("r.pdf"))));
    }
}
BENCHMARK(BM_ReceiptToPdf)->Unit(benchmark::kMillisecond);

static void BM_DetailedReport1000RowsToPdf(benchmark::State &state)
{
    QTemporaryDir dir;
    TTableDataset rows;
    rows.SetFields({"NR_WAZENIA", "DATA_WAZENIA", "DATA_WAZENIA2", "REJESTRACJA_SAMOCHODU", "NAZWA_KLIENTA",
                    "NAZWA_PRODUKT", "TYP_KWITU_TXT", "NETTO", "P1", "P2"});
    const QDateTime t = QDateTime::currentDateTime();
    // Values follow the order of the ten field names above. Row 73 gets number 73/2024, plate WX
    // 73, client 23 (73 % 50) and net 20073; each of the 50 clients has 20 rows.
    for (int i = 0; i < 1000; ++i)
        rows.AddRow({QStringLiteral("%1/2024").arg(i), t, t, QStringLiteral("WX %1").arg(i), QStringLiteral("Klient %1").arg(i % 50),
                     QStringLiteral("Pszenica"), QStringLiteral("Przyjęcie"), 20000.0 + i, QStringLiteral("A"), QStringLiteral("B")});
    // Declared after the rows it is bound to by pointer, so it is destroyed before them.
    TReport r;
    r.BindDataset(QStringLiteral("frxDetail"), &rows);
    r.LoadFromFile(QStringLiteral(VYK_SOURCE_DIR "/printouts/printer/repdtl_2.vrt"));
    for (auto _ : state) {
        r.PrepareReport();
        benchmark::DoNotOptimize(ExportPdf(r.Prepared(), dir.filePath(QStringLiteral("d.pdf"))));
    }
}
BENCHMARK(BM_DetailedReport1000RowsToPdf)->Unit(benchmark::kMillisecond);

static void BM_ReceiptDotMatrix(benchmark::State &state)
{
    Station s;
    TReport &r = s.manager->Report;
    r.Host = s.manager.get();
    r.LoadFromFile(PrinterTemplateFolder() + QStringLiteral("/receipt_matrix.vrt"));
    TMatrixSettings m;
    for (auto _ : state) {
        r.PrepareReport();
        benchmark::DoNotOptimize(RenderMatrix(r.Prepared(), m));
    }
}
BENCHMARK(BM_ReceiptDotMatrix)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    // Must precede the QApplication, which picks its platform plugin when constructed; offscreen
    // needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
