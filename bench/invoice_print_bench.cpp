// The invoice print: an invoice of 40 lines (quantities in thirds and halves of a
// tonne, prices to five decimals) prepared from its template with every value the
// printer answers, and written to PDF, against writing the same prepared pages to
// PDF alone, in interleaved pairs (goals: below 300 ms an invoice, and "ratio" within
// 2.5 - the values and the layout cost at most one and a half times the writing).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>

#include "BenchSupport.h"
#include "core/ModuleDataBase.h"
#include "core/vykConfig.h"
#include "core/vykDbSchema.h"
#include "invoices/invoice/cManagerInvoicePrint.h"
#include "invoices/model/uInvoice.h"
#include "printouts/cManagerReceipt.h"
#include "printouts/engine/vykReportPaint.h"
#include "printouts/vykReportOutput.h"
#include "shell/vykWeightClasses.h"

using namespace DecimalLiterals;
using vykreport::ReportPrintToFile;

namespace {

struct Station
{
    QTemporaryDir dir;
    TModuleDataBase database;
    TConfig store;
    TLicenceItem company;
    std::unique_ptr<TWeightOpt> options;
    TInvoice invoice;
    Station()
    {
        vykbench::OpenNewStation(database, dir.filePath(QStringLiteral("print.fdb")));
        store.AutoCreate = true;
        store.SetAutoSave(false);
        OwnerCompany = &company;
        options = std::make_unique<TWeightOpt>(&store);
        options->InvoiceGraphicMode = true;
        options->InvoiceDefaultPrinter = true;
        options->InvoiceCopies = 1;
        PrinterTemplateFolderOverride = QStringLiteral(VYK_SOURCE_DIR "/printouts/printer");
        invoice.Id = 1;
        invoice.Number = QStringLiteral("FV 12/2030");
        invoice.IssueDate = invoice.SaleDate = 47484;
        invoice.Seller.Name = QStringLiteral("Skup Zbóż");
        invoice.Buyer.Name = QStringLiteral("Budex");
        for (int i = 0; i < 40; ++i) {
            TInvoiceLine l;
            l.Name = QStringLiteral("Piasek %1").arg(i);
            l.Code = QStringLiteral("PS%1").arg(i);
            l.Unit = iuTonne;
            l.UnitPrice = TDecimal::FromScaled(4500 + i * 37, 2);
            l.VatRate = i % 3 ? 23 : 8;
            l.DiscountPct = i % 4;
            // A third and a half of a tonne, then whole tonnes.
            l.Quantities = {TDecimal(1).Divide(3, 4), 0.5_d, TDecimal(i + 1)};
            invoice.AddLine(l);
        }
        invoice.RenumberLines();
    }
    ~Station()
    {
        TManagerInvoicePrint::ReleaseInstance();
        ReportPrintToFile.clear();
        PrinterTemplateFolderOverride.clear();
        OwnerCompany = nullptr;
    }
};

} // namespace

static void BM_InvoiceOf40LinesToPdf(benchmark::State &state)
{
    Station s;
    TManagerInvoicePrint *printer = TManagerInvoicePrint::GetInstance(s.options.get());
    const QString printed = s.dir.filePath(QStringLiteral("printed.pdf"));
    const QString written = s.dir.filePath(QStringLiteral("written.pdf"));
    ReportPrintToFile = printed;
    // The pages the writing side writes: the same invoice's, prepared once.
    if (printer->PrintInvoice(s.invoice, false, false, false) != s.invoice.Id) {
        state.SkipWithError("the invoice did not print");
        return;
    }
    const vykreport::TPreparedReport pages = printer->InvoiceReport().Prepared();
    vykbench::TPairs pairs;
    bool ok = true;
    for (auto _ : state) {
        pairs.Pair([&] { ok = printer->PrintInvoice(s.invoice, false, false, false) == s.invoice.Id && ok; },
                   [&] { ok = vykreport::ExportPdf(pages, written) && ok; });
    }
    if (!ok)
        state.SkipWithError("a print or a write failed");
    pairs.Report(state, "ratio", "print", "write");
    state.counters["print_ms"] = state.counters["print_us"] / 1000.0;
    vykbench::Goal(state, "invoice print: 40 lines to PDF", state.counters["print_ms"], 300, " ms");
    vykbench::Goal(state, "invoice print / the same pages written", state.counters["ratio_median"], 2.5, "x");
}
BENCHMARK(BM_InvoiceOf40LinesToPdf)->Unit(benchmark::kMillisecond)->Iterations(21);

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return vykbench::GoalMissed() ? 1 : 0;
}
