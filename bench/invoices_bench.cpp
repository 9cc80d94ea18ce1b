// Invoices: a collective invoice of 1,000 weighings built from the register and
// stored (goal: below 1 s, and within 3 times the time of 1,000 prepared inserts
// committed once, in 15 interleaved pairs after a warm-up, the median of the pair
// ratios), and 10^6 invoice line values computed in
// the exact decimal (goal: within 10 times the same formulas in double, same run).
// The counters "ratio" give the factor the goals are about.
#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QTemporaryDir>

#include <cmath>
#include <cstdio>
#include <vector>

#include "BenchSupport.h"
#include "core/ModuleDataBase.h"
#include "core/vykDbSchema.h"
#include "core/vykDbUtils.h"
#include "invoices/invoice/modInvoice.h"
#include "invoices/model/uInvoice.h"

using namespace DecimalLiterals;

namespace {

struct Station
{
    QTemporaryDir dir;
    TModuleDataBase database;
    std::unique_ptr<TModuleInvoice> invoices;
    Station()
    {
        const QStringList params = {QStringLiteral("Database=") + dir.filePath(QStringLiteral("inv.fdb")),
                                    QStringLiteral("User_Name=SYSDBA"), QStringLiteral("Protocol=Local"),
                                    QStringLiteral("CharacterSet=UTF8")};
        {
            TDbConnection create;
            create.Params = params;
            CreateStationDatabase(create);
        }
        database.ConnectionVykDB->Params = params;
        database.ConnectionVykDB->CallTimeoutMs = 0;
        database.ConnectionVykDB->Open();
        TDbConnection &c = *database.ConnectionVykDB;
        c.ExecuteDirect(QStringLiteral("insert into KLIENCI (ID, KOD, NAZWA_FIRMY) values (101, 'BUD', 'Budex')"));
        c.ExecuteDirect(QStringLiteral("insert into TAB_1 (ID, KOD, WARTOSC, CENA_JEDN, STAWKA_VAT) values "
                                       "(201, 'PS', 'Piasek', 0.05, 23)"));
        c.ExecuteDirect(QStringLiteral("insert into TAB_1 (ID, KOD, WARTOSC, CENA_JEDN, STAWKA_VAT) values "
                                       "(202, 'ZW', 'Żwir', 0.08, 8)"));
        c.ExecuteDirect(QStringLiteral(
            "execute block as declare i integer = 1; begin while (i <= 1000) do begin "
            "insert into WAZENIA (ID, NR_WAZENIA, RODZ_WAZENIA, DATA_WJAZD, ID_FIRMA_LICENCJA, ID_KLIENT, ID_TAB_1, "
            "NETTO, NETTO_BEZ_ZANIECZYSZCZEN, TYP_KWITU, USUNIETY) values (:i, :i || '/2030', 3, "
            "timestamp '2030-01-01 08:00' + :i / 1440.0, 1, 101, 201 + mod(:i, 2), 20000 + :i, 20000 + :i, 2, 0); "
            "i = i + 1; end end"));
        c.ExecuteDirect(QStringLiteral("create table BENCH_ROWS (ID integer, A numeric(18,2), B varchar(50))"));
        invoices = std::make_unique<TModuleInvoice>(nullptr, nullptr);
    }
};

Station &station()
{
    static Station s;
    return s;
}

void BM_CollectiveInvoiceOf1000Weighings(benchmark::State &state)
{
    Station &s = station();
    std::vector<double> fills;
    vykbench::TPairs pairs;
    int rounds = 0;
    QString failure;
    for (auto _ : state) {
        int id = 0;
        double invoiceUs = 0, rawUs = 0;
        auto invoice = [&] {
            invoiceUs = vykbench::TPairs::timed([&] {
                QElapsedTimer t;
                t.start();
                TInvoice inv;
                for (int w = 1; w <= 1000; ++w)
                    inv.AddWeighingId(w);
                if (s.invoices->FillFromWeighings(inv, true, 0, 0) <= 0) {
                    failure = QStringLiteral("no invoice built: ") + s.invoices->LastError;
                    return;
                }
                fills.push_back(double(t.nsecsElapsed()) / 1e6);
                inv.Number = QStringLiteral("B/%1").arg(rounds);
                id = s.invoices->SaveInvoice(inv);
                if (id <= 0)
                    failure = QStringLiteral("not stored: ") + s.invoices->LastError;
            });
        };
        // The reference: 1,000 prepared inserts committed once.
        auto raw = [&] {
            rawUs = vykbench::TPairs::timed([&] {
                TDbTransaction tr;
                InitTransaction(&tr);
                tr.StartTransaction();
                TDbQuery q;
                PrepareQuery(&q, &tr, QStringLiteral("insert into BENCH_ROWS (ID, A, B) values (:ID, :A, :B)"));
                for (int i = 0; i < 1000; ++i) {
                    q.ParamByName(QStringLiteral("ID")).SetAsInteger(i);
                    q.ParamByName(QStringLiteral("A")).SetAsScaled(i * 100 + 5, -2);
                    q.ParamByName(QStringLiteral("B")).SetAsString(QStringLiteral("row"));
                    q.ExecSQL();
                }
                tr.Commit();
            });
        };
        // The order alternates from pair to pair; the first pair warms up and is not counted.
        if (rounds % 2 == 0) {
            invoice();
            raw();
        } else {
            raw();
            invoice();
        }
        if (!failure.isEmpty())
            break;
        if (rounds > 0)
            pairs.Add(invoiceUs, rawUs);
        ++rounds;
        state.PauseTiming();
        if (s.invoices->DeleteInvoice(id) != 1)
            std::fprintf(stderr, "not deleted: %s\n", qPrintable(s.invoices->LastError));
        s.database.ConnectionVykDB->ExecuteDirect(QStringLiteral("delete from BENCH_ROWS"));
        state.ResumeTiming();
    }
    if (!failure.isEmpty()) {
        state.SkipWithError(qPrintable(failure));
        return;
    }
    if (pairs.Count() == 0)
        return;
    pairs.Report(state, "ratio", "invoice", "inserts");
    state.counters["invoice_ms"] = state.counters["invoice_us"] / 1000.0;
    state.counters["built_ms"] = vykbench::TPairs::median(fills);
    state.counters["inserts_ms"] = state.counters["inserts_us"] / 1000.0;
    vykbench::Goal(state, "collective invoice of 1,000 weighings", state.counters["invoice_ms"], 1000, " ms");
    vykbench::Goal(state, "collective invoice / 1,000 prepared inserts", state.counters["ratio_median"], 3, "x");
}
BENCHMARK(BM_CollectiveInvoiceOf1000Weighings)->Unit(benchmark::kMillisecond)->Iterations(16);

// One line's values as the invoice computes them, in both number kinds.
struct LineInput
{
    double quantity, price;
    int discount, rate;
};

std::vector<LineInput> lineInputs()
{
    std::vector<LineInput> v;
    v.reserve(1000000);
    for (int i = 0; i < 1000000; ++i)
        v.push_back({1000.0 + (i % 50000) * 0.5, 0.01 + (i % 997) * 0.00037, i % 15, (i % 3 == 0) ? 8 : 23});
    return v;
}

double roundTo(double v, double f) { return std::trunc(v / f + (v < 0 ? -0.5 : 0.5)) * f; }

void BM_LineValuesOf1000000Lines(benchmark::State &state)
{
    const std::vector<LineInput> in = lineInputs();
    std::vector<TDecimal> q, p;
    q.reserve(in.size());
    p.reserve(in.size());
    for (const LineInput &l : in) {
        q.push_back(TDecimal::FromDouble(l.quantity).Round(4));
        p.push_back(TDecimal::FromDouble(l.price).Round(5));
    }
    double decimalMs = 0, doubleMs = 0;
    int rounds = 0;
    for (auto _ : state) {
        const TDecimal percent = 0.01_d;
        QElapsedTimer t;
        t.start();
        TDecimal total;
        for (size_t i = 0; i < in.size(); ++i) {
            const TDecimal after = RoundPrice(p[i] - p[i] * in[i].discount * percent);
            const TDecimal net = RoundMoney(q[i] * after);
            const TDecimal vat = RoundMoney(net * in[i].rate * percent);
            total += net + vat;
        }
        benchmark::DoNotOptimize(total);
        decimalMs += double(t.nsecsElapsed()) / 1e6;

        t.restart();
        double sum = 0;
        for (size_t i = 0; i < in.size(); ++i) {
            const double after = roundTo(in[i].price - in[i].price * in[i].discount * 0.01, 0.00001);
            const double net = roundTo(in[i].quantity * after, 0.01);
            const double vat = roundTo(net * in[i].rate * 0.01, 0.01);
            sum += net + vat;
        }
        benchmark::DoNotOptimize(sum);
        doubleMs += double(t.nsecsElapsed()) / 1e6;
        ++rounds;
    }
    state.counters["decimal_ms"] = decimalMs / rounds;
    state.counters["double_ms"] = doubleMs / rounds;
    state.counters["ratio"] = decimalMs / doubleMs;
    vykbench::Goal(state, "invoice line values: exact decimal / double", decimalMs / doubleMs, 10, "x");
}
BENCHMARK(BM_LineValuesOf1000000Lines)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

VYKBENCH_MAIN()
