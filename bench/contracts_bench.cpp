// Contracts: the limit check of a stock operation over 1,000 decisions and 10^5
// weighings (goal: below 50 ms, the median of 24 checks taken in pairs with a raw
// indexed sum of the same weighings, after a warm-up pair). The raw sum is printed
// beside it with their ratio (median of the pair ratios) for scale: the check reads
// running totals, so it is expected well below the raw sum.
//
// 100 products of 1,000 weighings each over 2023 and 2024; every product has ten
// decisions, each valid in another year, with a monthly line limit, a yearly joint
// limit and a yearly limit of its own: the check of one product on one date meets one
// valid decision and sums its weighings of the month and of the year.
#include <benchmark/benchmark.h>

#include <QDateTime>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "BenchSupport.h"
#include "core/ModuleDataBase.h"
#include "core/vykDbSchema.h"
#include "core/vykDbUtils.h"
#include "invoices/contracts/modContract.h"

using namespace DecimalLiterals;

namespace {

struct Station
{
    QTemporaryDir dir;
    TModuleDataBase database;
    std::unique_ptr<TModuleContract> contracts;
    Station()
    {
        vykbench::OpenNewStation(database, dir.filePath(QStringLiteral("contracts.fdb")));
        TDbConnection &c = *database.ConnectionVykDB;
        c.ExecuteDirect(QStringLiteral(
            "execute block as declare p integer = 1; begin while (p <= 100) do begin "
            "insert into TAB_1 (ID, KOD, WARTOSC) values (1000 + :p, 'P' || :p, 'Odpad ' || :p); p = p + 1; end end"));
        // 10^5 weighings: product 1000 + (i mod 100), one every 10 minutes or so.
        c.ExecuteDirect(QStringLiteral(
            "execute block as declare i integer = 1; begin while (i <= 100000) do begin "
            "insert into WAZENIA (ID, NR_WAZENIA, RODZ_WAZENIA, DATA_WJAZD, DATA_WYJAZD, ID_FIRMA_LICENCJA, ID_KLIENT, "
            "ID_TAB_1, NETTO, NETTO_BEZ_ZANIECZYSZCZEN, TYP_KWITU, USUNIETY) values (:i, :i || '/B', 3, "
            "timestamp '2023-01-01 06:00' + :i / 137.0, timestamp '2023-01-01 06:00' + :i / 137.0, 1, 101, "
            "1001 + mod(:i, 100), 1000 + mod(:i, 7), 1000 + mod(:i, 7), 1, 0); i = i + 1; end end"));
        contracts = std::make_unique<TModuleContract>(nullptr, nullptr);
        // 1,000 decisions: ten a product, valid 2015-2024 one year each.
        for (int p = 1; p <= 100; ++p)
            for (int y = 2015; y <= 2024; ++y) {
                TContractItem d;
                d.ContractType = ctDecision;
                d.Number = QStringLiteral("D/%1/%2").arg(p).arg(y);
                d.DateFrom = QDateTimeToDelphi(QDateTime(QDate(y, 1, 1), QTime(0, 0)));
                d.DateTo = ContractDayEnd(QDateTimeToDelphi(QDateTime(QDate(y, 12, 31), QTime(0, 0))));
                d.IsOd = true;
                d.Limit = 5000000_d;
                d.LimitType = 2;
                TContractLineItem l;
                l.ProductId = 1000 + p;
                l.LimitTo = 40000_d;
                l.LimitType = 1;
                TContractLineGroup *g = d.AddGroup();
                g->SetLimit(600000_d);
                g->SetLimitType(2);
                g->AddLine(l);
                if (contracts->SaveContract(d) <= 0)
                    std::fprintf(stderr, "decision not stored: %s\n", qPrintable(contracts->LastError));
            }
    }
};

Station &station()
{
    static Station s;
    return s;
}

// Median, least and greatest of the values.
struct Spread
{
    double min = 0, median = 0, max = 0;
};
Spread spread(std::vector<double> v)
{
    if (v.empty())
        return {};
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return {v.front(), n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2, v.back()};
}

// Interleaved pairs: each round times the check and the raw sum of the same product
// and date, the one first in even rounds and the other in odd ones, so that a busy
// machine weighs on both alike; the ratio is taken per pair.
void BM_LimitCheckOver1000DecisionsAnd100000Weighings(benchmark::State &state)
{
    Station &s = station();
    std::vector<double> checks, raws, ratios;
    int rounds = 0, rows = 0;
    bool warm = false;
    for (auto _ : state) {
        const int product = 1001 + rounds % 100;
        const QDateTime at(QDate(2024, 1 + rounds % 12, 15), QTime(12, 0));
        double checkMs = 0, rawMs = 0;
        bool failed = false;
        auto check = [&] {
            QElapsedTimer t;
            t.start();
            std::vector<TContractInfoItem> result;
            const int r = s.contracts->CheckContractLimits(0, ctDecision, at, product, 0, 0, -1, 0, 0, 1000_d, result);
            checkMs = double(t.nsecsElapsed()) / 1e6;
            failed = r <= 0;
            rows += int(result.size());
        };
        // The same weighings summed raw through the index: the month and the year.
        auto raw = [&] {
            QElapsedTimer t;
            t.start();
            TDbTransaction tr;
            InitTransaction(&tr);
            TDbQuery q;
            PrepareQuery(&q, &tr,
                         QStringLiteral("select sum(NETTO_BEZ_ZANIECZYSZCZEN) from WAZENIA where ID_TAB_1 = :P and "
                                        "DATA_WYJAZD >= :OD and DATA_WYJAZD < :DO"));
            for (const auto &[from, to] :
                 {std::pair{QDate(at.date().year(), at.date().month(), 1),
                            QDate(at.date().year(), at.date().month(), 1).addMonths(1)},
                  std::pair{QDate(at.date().year(), 1, 1), QDate(at.date().year() + 1, 1, 1)}}) {
                q.Close();
                q.ParamByName(QStringLiteral("P")).SetAsInteger(product);
                q.ParamByName(QStringLiteral("OD")).SetAsDateTime(QDateTime(from, QTime(0, 0)));
                q.ParamByName(QStringLiteral("DO")).SetAsDateTime(QDateTime(to, QTime(0, 0)));
                q.Open();
                benchmark::DoNotOptimize(q.Fields(0).AsFloat());
            }
            q.Close();
            tr.Commit();
            rawMs = double(t.nsecsElapsed()) / 1e6;
        };
        if (!warm) {
            // A warm-up pair, not counted: both sides' statements prepared, pages read.
            check();
            raw();
            warm = true;
            rows = 0;
        }
        if (rounds % 2 == 0) {
            check();
            raw();
        } else {
            raw();
            check();
        }
        if (failed) {
            state.SkipWithError(qPrintable(QStringLiteral("no limit: ") + s.contracts->LastError));
            break;
        }
        checks.push_back(checkMs);
        raws.push_back(rawMs);
        ratios.push_back(checkMs / rawMs);
        ++rounds;
    }
    if (rounds == 0)
        return;
    const Spread c = spread(checks), r = spread(raws), q = spread(ratios);
    state.counters["check_ms"] = c.median;
    state.counters["check_min_ms"] = c.min;
    state.counters["check_max_ms"] = c.max;
    state.counters["raw_sum_ms"] = r.median;
    state.counters["ratio"] = q.median;
    state.counters["ratio_min"] = q.min;
    state.counters["ratio_max"] = q.max;
    state.counters["rows"] = double(rows) / rounds;
    vykbench::Goal(state, "contracts: limit check, 1000 decisions, 10^5 weighings", c.median, 50, " ms");
    std::printf("     raw indexed sum of the same weighings %.3f ms, check/raw %.3f (median of %d pairs)\n", r.median,
                q.median, rounds);
}
BENCHMARK(BM_LimitCheckOver1000DecisionsAnd100000Weighings)->Unit(benchmark::kMillisecond)->Iterations(24);

} // namespace

VYKBENCH_MAIN()
