// Waste record card speed on the embedded engine, forced writes on as every station
// runs: "Generuj KEO" for a whole year of 10^4 entries (waste transfer cards,
// weighings and stock operations of one waste) - the data module's entry search and
// the distribution of the entries into month lines - against the raw entry query of
// the same year, same run, in interleaved pairs (goals: "generate_ms" below 1000 and
// "ratio" within 3).
#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include "BenchSupport.h"
#include "core/ModuleDataBase.h"
#include "waste/modWaste.h"

namespace {

const int kEntries = 10000;

struct BenchDb
{
    QTemporaryDir dir;
    TModuleDataBase database;
    TDbConnection &connection;
    std::unique_ptr<TModuleWaste> waste;
    BenchDb() : connection(*database.ConnectionVykDB)
    {
        connection.Params = {QStringLiteral("Database=") + dir.filePath(QStringLiteral("waste.fdb")),
                             QStringLiteral("User_Name=SYSDBA"), QStringLiteral("Protocol=Local"),
                             QStringLiteral("CharacterSet=UTF8")};
        vykbench::CreateStation(connection);
        // The waste 15 01 02 (catalogue entry 9001 below 15 01) as product 501, a sub-waste
        // product 502 of the same family, and another waste's product 503 that the card
        // must pass by; one store holding 501.
        connection.ExecuteDirect(QStringLiteral(
            "execute block as begin "
            "insert into ODPADY (ID, ID_PARENT, KOD, NAZWA, NIEBEZPIECZNY) values (9001, 21, '15 01 02 X', "
            "'Opakowania z tworzyw sztucznych (bench)', 0); "
            "insert into ODPADY (ID, ID_PARENT, KOD, NAZWA, NIEBEZPIECZNY) values (9002, 9001, '15 01 02 X a', "
            "'Folia', 0); "
            "insert into TAB_1 (ID, KOD, WARTOSC, ID_ODPADU, CZY_ODPAD) values (501, '15 01 02', 'Tworzywa', 9001, 1); "
            "insert into TAB_1 (ID, KOD, WARTOSC, ID_ODPADU, CZY_ODPAD) values (502, '15 01 02 a', 'Folia', 9002, 1); "
            "insert into TAB_1 (ID, KOD, WARTOSC, CZY_ODPAD) values (503, '17 04 05', 'Stal', 1); "
            "insert into MAGAZYNY (ID, NAZWA) values (1, 'Plac'); "
            "insert into MAGAZYN_PRODUKT (ID, ID_MAGAZYN, ID_PRODUKT) values (1, 1, 501); "
            "insert into MAGAZYN_PROCES (ID, ID_OD) values (1, 3); end"));
        // 10^4 entries of 2025 spread over the year: 6000 weighings, 2000 cards, 2000
        // stock operations (process lines, their ids drawn as every operation's: the
        // weighings of the store's product set theirs aside); and as many of the other
        // product and year.
        connection.ExecuteDirect(QStringLiteral(
            "execute block as declare i integer = 0; declare d timestamp; begin "
            "while (i < 20000) do begin "
            "d = dateadd(mod(i, 10000) * 3150 second to timestamp '2025-01-01 00:00'); "
            "if (i >= 10000) then d = dateadd(-1 year to d); "
            "if (mod(i, 5) < 3) then "
            "  insert into WAZENIA (ID, NR_WAZENIA, RODZ_WAZENIA, REJESTRACJA_SAMOCHODU, DATA_WJAZD, DATA_WYJAZD, NETTO, "
            "  ID_TAB_1, TYP_KWITU, USUNIETY) values (:i + 1, 'W/' || :i, 2, 'AB1', dateadd(-10 minute to :d), :d, "
            "  1000 + mod(:i, 977), iif(mod(:i, 7) = 0, 502, iif(mod(:i, 11) = 0, 503, 501)), 0, 0); "
            "else if (mod(i, 5) = 3) then "
            "  insert into KPO (ID, NR_KARTY, DATA_MIESIAC, ROK, MIESIAC, DZIEN, MASA, ID_ODPADU, ZB, OD, "
            "  ID_PROCES_ODZYSKU, KOD_PROCESU_ODZYSKU, USUNIETY) values (:i + 1, :i || '/2025', :d, 2025, "
            "  extract(month from :d), extract(day from :d), 2000 + mod(:i, 500), 501, 1, mod(:i, 2), "
            "  iif(mod(:i, 2) = 1, 3, null), iif(mod(:i, 2) = 1, 'R3', null), 0); "
            "else "
            "  insert into MAGAZYN_OPERACJE (ID, ID_MAGAZYN, ID_PRODUKT, ID_MAGAZYN_PRODUKT, ID_TYP_WAZENIA, NETTO, "
            "  NETTO_KOREKTA, DATA_OPERACJI, ID_MAGAZYN_PROCES, ID_CHILD) values "
            "  (next value for GEN_MAGAZYN_OPERACJE_ID, 1, 501, 1, 4, "
            "  500 + mod(:i, 300), 0, :d, 1, 999999); "
            "i = i + 1; end end"));
        waste = std::make_unique<TModuleWaste>(nullptr, nullptr);
    }
};

BenchDb &db()
{
    static BenchDb instance;
    return instance;
}

TWasteKEO CardOf2025()
{
    TWasteKEO c;
    c.CurrentUserName = [] { return QStringLiteral("Bench"); };
    c.Year = 2025;
    c.Waste.Id = 501;
    c.Waste.Code = QStringLiteral("15 01 02");
    c.IsZb = true;
    return c;
}

const QDateTime kFrom(QDate(2025, 1, 1), QTime(0, 0));
const QDateTime kTo(QDate(2025, 12, 31), QTime(23, 59, 59, 999));

} // namespace

// "Generuj KEO" for the year: the entry search and the distribution into lines,
// against the same entry query read raw.
static void BM_GenerateKeoForAYear(benchmark::State &state)
{
    BenchDb &b = db();
    vykbench::TPairs pairs;
    double generateMs = 0;
    size_t entries = 0, lines = 0;
    bool failed = false;
    for (auto _ : state) {
        pairs.Pair(
            [&] {
                const double us = vykbench::TPairs::timed([&] {
                    TWasteKEO c = CardOf2025();
                    failed = !b.waste->SearchKeoItems(false, c, kFrom, kTo) || failed;
                    entries = c.PendingItems.size();
                    c.RemoveMonth(0);
                    c.DistributeItems(-1);
                    lines = c.Lines.size();
                });
                generateMs += us / 1000;
            },
            [&] {
                TDbTransaction t(&b.connection);
                TDbQuery q;
                q.SetTransaction(&t);
                q.SetSQL(QStringLiteral(
                    "select * from PR_KEO_SZUKAJ_ELEMENTOW(0, 0, :DATA_OD, :DATA_DO, 501, -1, 0, 1, 0, 0, 0, '') "
                    "order by data asc, id_produkt_out, W, ZB, OD, UN, OK, ID_PROCES_OD, ID_PROCES_UN"));
                t.StartTransaction();
                q.ParamByName(QStringLiteral("DATA_OD")).SetAsDateTime(kFrom);
                q.ParamByName(QStringLiteral("DATA_DO")).SetAsDateTime(kTo);
                q.Open();
                q.FetchAll();
                q.Close();
                t.Commit();
            });
    }
    if (failed)
        state.SkipWithError(qPrintable(QStringLiteral("the entry search failed: ") + b.waste->LastError));
    // The other product's weighings (every eleventh that is not every seventh) stay out.
    if (entries < size_t(kEntries) * 9 / 10 || entries > size_t(kEntries))
        state.SkipWithError(qPrintable(QStringLiteral("the year brought %1 entries").arg(entries)));
    state.counters["generate_ms"] = generateMs / double(state.iterations());
    state.counters["entries"] = double(entries);
    state.counters["lines"] = double(lines);
    pairs.Report(state, "ratio", "generate", "raw_query");
}
BENCHMARK(BM_GenerateKeoForAYear)->Unit(benchmark::kMillisecond)->Iterations(5);

VYKBENCH_MAIN();
