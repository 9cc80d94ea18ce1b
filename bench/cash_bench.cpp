// Cash slips: the slip list with its sum over 10^5 slips (goal: below 200 ms, and
// within 2 times a raw "select sum" of the same rows, same run: the database sums,
// the window does not walk the rows), and a slip priced from 1,000 weighings (goal:
// within 3 times a join of the same weighings with the rows their pricing reads and
// the columns the slip reads, through the raw client, same run; "procedure_ms" is the database's part alone).
// Each side and its reference are timed in interleaved pairs (at least 15 after a
// warm-up pair, the order alternating): the counters
// ratio_min, ratio_median and ratio_max are the pairs' ratios, "ms" the median time.
#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include <vector>

#include "BenchSupport.h"
#include "core/ModuleDataBase.h"
#include "core/vykDbSchema.h"
#include "core/vykDbUtils.h"
#include "invoices/cash/modKp.h"

namespace {

struct Station
{
    QTemporaryDir dir;
    TModuleDataBase database;
    std::unique_ptr<TModuleKp> kp;
    std::unique_ptr<vykbench::TRawClient> raw;
    Station()
    {
        TDbConnection &c = *database.ConnectionVykDB;
        c.Params = {QStringLiteral("Database=") + dir.filePath(QStringLiteral("kp.fdb")),
                    QStringLiteral("User_Name=SYSDBA"), QStringLiteral("Protocol=Local"),
                    QStringLiteral("CharacterSet=UTF8")};
        vykbench::CreateStation(c);
        c.ExecuteDirect(QStringLiteral("insert into KLIENCI (ID, KOD, NAZWA_FIRMY) values (101, 'BUD', 'Budex')"));
        c.ExecuteDirect(QStringLiteral("insert into TAB_1 (ID, KOD, WARTOSC, CENA_JEDN, STAWKA_VAT) values "
                                       "(201, 'PS', 'Piasek', 0.05, 23)"));
        c.ExecuteDirect(QStringLiteral("insert into TAB_1 (ID, KOD, WARTOSC, CENA_JEDN, STAWKA_VAT) values "
                                       "(202, 'ZW', 'Żwir', 0.08, 8)"));
        // 10^5 slips of 2030, both kinds, and 1,000 weighings.
        c.ExecuteDirect(QStringLiteral(
            "execute block as declare i integer = 1; begin while (i <= 100000) do begin "
            "insert into KP_DANE (ID, TYP_KWITU, NR_KP, KP_LP, KP_ROK, NR_SERII, FIRMA_LICENCJA_DANE, "
            "DATA_WYSTAWIENIA, ID_KLIENT, KLIENT_DANE, SUMA, USUNIETY) values (:i, mod(:i, 2), :i || '/2030', :i, "
            "2030, mod(:i, 2) || '/2030/' || :i, 'Żwirownia', timestamp '2030-01-01 00:00' + :i / 400.0, 101, "
            "'Budex S.A.' || ascii_char(10) || ascii_char(13) || 'Polna 1', 123.45 + mod(:i, 100), 0); "
            "i = i + 1; end end"));
        c.ExecuteDirect(QStringLiteral(
            "execute block as declare i integer = 1; begin while (i <= 1000) do begin "
            "insert into WAZENIA (ID, NR_WAZENIA, RODZ_WAZENIA, DATA_WJAZD, ID_FIRMA_LICENCJA, ID_KLIENT, ID_TAB_1, "
            "NETTO, NETTO_BEZ_ZANIECZYSZCZEN, TYP_KWITU, USUNIETY) values (:i, :i || '/2030', 3, "
            "timestamp '2030-01-01 08:00' + :i / 1440.0, 1, 101, 201 + mod(:i, 2), 20000 + :i, 20000 + :i, 2, 0); "
            "i = i + 1; end end"));
        kp = std::make_unique<TModuleKp>(nullptr, nullptr);
        raw = std::make_unique<vykbench::TRawClient>(dir.filePath(QStringLiteral("kp.fdb")));
    }
};

Station &station()
{
    static Station s;
    return s;
}

TDateTime at(const char *text) { return QDateTimeToDelphi(QDateTime::fromString(QString::fromLatin1(text), Qt::ISODate)); }

// The rows' sum as a plain query reads it, in a transaction of its own.
double rawSum(const QString &sql)
{
    TDbTransaction t;
    InitTransaction(&t);
    t.ReadOnly = true;
    TDbQuery q;
    PrepareQuery(&q, &t, sql);
    q.Open();
    double v = 0;
    for (; !q.Eof(); q.Next())
        v += q.Fields(0).AsFloat();
    q.Close();
    t.Commit();
    return v;
}

void BM_SlipListWithItsSumOf100000(benchmark::State &state)
{
    Station &s = station();
    vykbench::TPairs pairs;
    bool shown = false;
    auto list = [&] {
        const auto sum = s.kp->OpenKpList(0, QString(), at("2030-01-01T00:00:00"), at("2031-12-31T23:59:59"), 0, -1);
        shown = sum && s.kp->DsKpList->rowCount() > 0;
        s.kp->CloseKpList();
    };
    auto raw = [&] {
        benchmark::DoNotOptimize(rawSum(QStringLiteral(
            "select sum(SUMA) from KP_DANE where USUNIETY = 0 and DATA_WYSTAWIENIA between "
            "timestamp '2030-01-01 00:00' and timestamp '2031-12-31 23:59:59'")));
    };
    // A warm-up pair, not counted; its list folds the day totals the 10^5 slips' writes
    // added ("first_ms").
    const double firstUs = vykbench::TPairs::timed(list);
    raw();
    for (auto _ : state) {
        shown = false;
        pairs.Pair(list, raw);
        if (!shown) {
            state.SkipWithError(qPrintable(QStringLiteral("no list: ") + s.kp->LastError));
            return;
        }
    }
    // The list's time includes closing it, as a window does when it goes.
    pairs.Report(state, "ratio", "list", "raw_sum");
    state.counters["ms"] = state.counters["list_us"] / 1000.0;
    state.counters["first_ms"] = firstUs / 1000.0;
    vykbench::Goal(state, "cash: slip list with its sum of 10^5", state.counters["ms"], 200, " ms");
    vykbench::Goal(state, "cash: slip list / raw select sum", state.counters["ratio_median"], 2, "x");
}
BENCHMARK(BM_SlipListWithItsSumOf100000)->Unit(benchmark::kMillisecond)->Iterations(15);

void BM_SlipFrom1000Weighings(benchmark::State &state)
{
    Station &s = station();
    QList<int> ids;
    for (int w = 1; w <= 1000; ++w)
        ids << w;
    QStringList list;
    for (int id : ids)
        list << QString::number(id);
    // The reference: the same weighings joined with every row their pricing reads (the
    // enterprise, the customer, the product, the weighing's own price, the product's
    // price entries and the customer's discount), the columns the slip reads, fetched
    // through the raw client in a transaction as the slip's.
    vykbench::TRawSql join(*s.raw, QStringLiteral(
        "select w.ID, w.NR_WAZENIA, w.ID_FIRMA_LICENCJA, l.NAZWA_FIRMY, l.ADRES, l.KOD_POCZTOWY, l.TEL, l.NIP, "
        "w.ID_KLIENT, k.NAZWA_FIRMY, k.ADRES, k.KOD_POCZTOWY, k.NIP_NR_DOWODU, w.ID_TAB_1, t.KOD, t.WARTOSC, "
        "t.WARTOSC_DLA_FV, coalesce(c.CENA, e.CENA_JEDN, t.CENA_JEDN), coalesce(r.RABAT, 0), t.STAWKA_VAT, "
        "w.ILOSC_SZTUK, w.NETTO_BEZ_ZANIECZYSZCZEN, w.ID_TAB_4, w.FV_ID, "
        "w.NETTO_BEZ_ZANIECZYSZCZEN * coalesce(c.CENA, e.CENA_JEDN, t.CENA_JEDN) * (100 - coalesce(r.RABAT, 0)) / 100 "
        "from WAZENIA w left join LICENCJA l on l.ID = w.ID_FIRMA_LICENCJA left join KLIENCI k on k.ID = w.ID_KLIENT "
        "left join TAB_1 t on t.ID = w.ID_TAB_1 left join WAZENIA_CENY c on c.ID_WAZENIA = w.ID and c.USUNIETY = 0 "
        "left join TAB_1_CENA e on e.ID_TAB_1 = w.ID_TAB_1 and e.USUNIETY = 0 "
        "left join FAKTURY_RABATY r on r.ID_KLIENT = w.ID_KLIENT and r.ID_TAB_1 = w.ID_TAB_1 "
        "and r.USUNIETY = 0 where w.ID between :FIRST and :LAST"));
    join.SetInt(QStringLiteral("FIRST"), 1);
    join.SetInt(QStringLiteral("LAST"), 1000);
    vykbench::TPairs pairs;
    std::vector<double> procedureUs;
    {
        // A warm-up pair, not counted.
        TItemKpData slip;
        s.kp->FillFromWeighings(kpReceipt, 0, ids, slip);
        benchmark::DoNotOptimize(join.Fetch(-1, false));
        s.raw->Commit();
    }
    for (auto _ : state) {
        bool filled = false;
        TItemKpData slip;
        pairs.Pair([&] { filled = s.kp->FillFromWeighings(kpReceipt, 0, ids, slip) && slip.Lines.size() == 1000u; },
                   [&] {
                       benchmark::DoNotOptimize(join.Fetch(-1, false));
                       s.raw->Commit();
                   });
        if (!filled) {
            state.SkipWithError(qPrintable(QStringLiteral("%1 lines: %2").arg(slip.Lines.size()).arg(s.kp->LastError)));
            return;
        }
        // The database's part alone: the procedure's rows walked.
        procedureUs.push_back(vykbench::TPairs::timed([&] {
            TDbTransaction tr;
            InitTransaction(&tr);
            TDbQuery q;
            PrepareQuery(&q, &tr, QStringLiteral("select * from KP_WAZENIA_SELECT(:IDS, 0)"));
            q.ParamByName(QStringLiteral("IDS")).SetAsString(list.join(QLatin1Char(',')));
            int n = 0;
            for (q.Open(); !q.Eof(); q.Next())
                ++n;
            q.Close();
            tr.Commit();
            benchmark::DoNotOptimize(n);
        }));
    }
    pairs.Report(state, "ratio", "slip", "raw_join");
    state.counters["ms"] = state.counters["slip_us"] / 1000.0;
    state.counters["procedure_ms"] = vykbench::TPairs::median(procedureUs) / 1000.0;
    vykbench::Goal(state, "cash: slip from 1,000 weighings / raw join", state.counters["ratio_median"], 3, "x");
}
BENCHMARK(BM_SlipFrom1000Weighings)->Unit(benchmark::kMillisecond)->Iterations(21);

} // namespace

VYKBENCH_MAIN()
