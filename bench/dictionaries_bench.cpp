// A customer picker's answer to one keystroke over 100,000 customers: the search of
// the picker's query with the typed text and the first screen of rows in its grid
// (the picker's 300 ms pause after the last key is not part of it). Goal: below 50 ms.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>

#include "core/ModuleDataBase.h"
#include "BenchSupport.h"
#include "dictionaries/modCustomer.h"

namespace {

struct BenchDb
{
    QTemporaryDir dir;
    TModuleDataBase *module = nullptr;
    TModuleCustomer *customers = nullptr;
    BenchDb()
    {
        module = new TModuleDataBase;
        TDbConnection *c = module->ConnectionVykDB;
        c->Params = {QStringLiteral("Database=") + dir.filePath(QStringLiteral("bench.fdb")),
                     QStringLiteral("User_Name=SYSDBA"), QStringLiteral("Protocol=Local")};
        // The fill of 100,000 customers is one statement, longer than a station's call limit.
        vykbench::CreateStation(*c);
        c->ExecuteDirect(QStringLiteral(
            "execute block as declare i integer = 2; begin while (i <= 100001) do begin "
            "insert into KLIENCI (ID, KOD, NAZWA_FIRMY, ADRES, KOD_POCZTOWY, NIP_NR_DOWODU) values (:i, 'K' || :i, "
            "'Firma ' || :i || iif(mod(:i, 7) = 0, ' Rolnik', ' Handel'), 'ul. Polna ' || mod(:i, 200), "
            "lpad(mod(:i, 99), 2, '0') || '-' || lpad(mod(:i, 999), 3, '0') || ' Miasto', '525' || :i); "
            "i = i + 1; end end"));
        c->ExecuteDirect(QStringLiteral("set generator GEN_KLIENCI_ID to 100001"));
        customers = new TModuleCustomer(nullptr, nullptr);
    }
};

BenchDb &db()
{
    static BenchDb instance;
    return instance;
}

// Typing a name, a tax number and a text that matches almost nothing.
void Keystroke(benchmark::State &state, const QStringList &texts)
{
    TModuleCustomer *m = db().customers;
    TDictDataSource *grid = m->CustomerCmbGrid.Source;
    int i = 0;
    for (auto _ : state) {
        m->SearchCmbGrid(texts[i++ % texts.size()], QString());
        // The first screen of the grid: twenty rows.
        if (grid->canFetchMore(QModelIndex()) && grid->rowCount() < 20)
            m->CustomerCmbGrid.Query->FetchMore(20);
        benchmark::DoNotOptimize(grid->rowCount());
    }
}

} // namespace

static void BM_CustomerPickerKeystrokeName(benchmark::State &state)
{
    Keystroke(state, {QStringLiteral("F"), QStringLiteral("Fi"), QStringLiteral("Fir"), QStringLiteral("Firma 1")});
}
BENCHMARK(BM_CustomerPickerKeystrokeName)->Unit(benchmark::kMillisecond);

static void BM_CustomerPickerKeystrokeRare(benchmark::State &state)
{
    Keystroke(state, {QStringLiteral("Firma 99999"), QStringLiteral("5254242"), QStringLiteral("O'Brien")});
}
BENCHMARK(BM_CustomerPickerKeystrokeRare)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
