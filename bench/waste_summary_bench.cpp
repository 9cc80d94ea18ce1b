// Waste summary speed on the embedded engine, forced writes on as every station runs:
// the accounting summary of the waste delivered ("1.  Odpady dostarczone (zestawienie
// księgowe)") for a month of 10^4 weighings of 40 customers and 5 wastes, most under
// contracts and a seventh on cash invoices - its rows loaded and its workbook written -
// against its queries alone (the master query and the day query of every row read raw),
// same run, in interleaved pairs (goals: "summary_ms" below 2000 and "ratio" within 3).
#include <benchmark/benchmark.h>

#include <QFile>
#include <QTemporaryDir>

#include "BenchSupport.h"
#include "core/ModuleDataBase.h"
#include "waste/uWasteStatement.h"

namespace {

// Used only for the reported counter. The fill below has its own literals (20000 rows, 10000 of
// them in March), so a change of the load has to be made in both places.
const int kWeighings = 10000;

// The connection is a reference into database, so database has to be declared before it. The
// directory is declared first and so destroyed last, after the module that works on the file
// inside it.
struct BenchDb
{
    QTemporaryDir dir;
    TModuleDataBase database;
    TDbConnection &connection;
    BenchDb() : connection(*database.ConnectionVykDB)
    {
        connection.Params = {QStringLiteral("Database=") + dir.filePath(QStringLiteral("summary.fdb")),
                             QStringLiteral("User_Name=SYSDBA"), QStringLiteral("Protocol=Local"),
                             QStringLiteral("CharacterSet=UTF8")};
        vykbench::CreateStation(connection);
        // Five wastes (products 601..605), 40 customers (701..740), contracts of the first
        // 30 with a line of every waste.
        connection.ExecuteDirect(QStringLiteral(
            "execute block as declare i integer = 0; declare j integer; begin "
            "while (i < 5) do begin "
            "insert into ODPADY (ID, ID_PARENT, KOD, NAZWA, NIEBEZPIECZNY) values (9101 + :i, 21, '15 01 0' || (:i + 1) || "
            "' B', 'Odpad ' || :i, 0); "
            "insert into TAB_1 (ID, KOD, WARTOSC, ID_ODPADU, CZY_ODPAD, CENA_JEDN, STAWKA_VAT) values (601 + :i, "
            "'15 01 0' || (:i + 1), 'Odpad ' || :i, 9101 + :i, 1, 0.3, 23); "
            "i = i + 1; end "
            "i = 0; "
            "while (i < 40) do begin "
            "insert into KLIENCI (ID, KOD, NAZWA_FIRMY, ADRES, KOD_POCZTOWY, NIP_NR_DOWODU, REGON) values (701 + :i, "
            "'K' || :i, 'Klient ' || (100 - :i), 'ul. Polna ' || :i, '00-001 Lesko', '99' || :i, '12' || :i); "
            "if (i < 30) then begin "
            "  insert into UMOWY (ID, NR_UMOWY, TYP_UMOWY, DATA_OD, DATA_DO, ID_KLIENT, FORMA_PLATNOSCI, PLATNOSC_DNI, "
            "  OPIS, TYP_WAZENIA, USUNIETY) values (801 + :i, 'U/' || :i, 0, '2025-01-01', iif(mod(:i, 2) = 0, null, "
            "  timestamp '2025-12-31'), 701 + :i, mod(:i, 2), 14, 'Umowa ' || :i, null, 0); "
            "  j = 0; "
            "  while (j < 5) do begin "
            "    insert into UMOWY_POZYCJE (ID, ID_UMOWY, ID_PRODUKT, CENA_JEDN, VAT, LIMIT_OD, LIMIT, LIMIT_TYP, USUNIETY) "
            "    values (1000 + :i * 5 + :j, 801 + :i, 601 + :j, 0.2 + :j * 0.01, 8, 0, 500000, 2, 0); "
            "    j = j + 1; end "
            "end "
            "i = i + 1; end "
            "insert into FAKTURY (ID, TYP, NR_FAKTURY, DATA_FAKTURY, FORMA_ZAPLATY, USUNIETY) values (1, 0, 'FV 1', "
            "'2025-03-31', 0, 0); "
            "end"));
        // 10^4 weighings in March 2025 (every seventh on the cash invoice) and as many in
        // February.
        connection.ExecuteDirect(QStringLiteral(
            "execute block as declare i integer = 0; declare d timestamp; declare p integer; begin "
            "while (i < 20000) do begin "
            "d = dateadd(mod(i, 10000) * 267 second to timestamp '2025-03-01 00:00'); "
            "if (i >= 10000) then d = dateadd(-1 month to d); "
            "p = 601 + mod(i, 5); "
            "insert into WAZENIA (ID, NR_WAZENIA, RODZ_WAZENIA, REJESTRACJA_SAMOCHODU, DATA_WJAZD, DATA_WYJAZD, NETTO, "
            "ID_TAB_1, ID_KLIENT, TYP_KWITU, USUNIETY, FV_ID) values (:i + 1, 'W/' || :i, 2, 'AB1', "
            "dateadd(-10 minute to :d), :d, 1000 + mod(:i, 977), :p, 701 + mod(:i / 5, 40), 0, 0, "
            "iif(:i < 10000 and mod(:i, 7) = 3, 1, null)); "
            "if (i < 10000 and mod(i, 7) = 3) then begin "
            "  insert into FAKTURY_POZYCJE (ID, ID_FAKTURA, ID_PRODUKT, PRODUKT_ILOSC, PRODUKT_CENA_JEDN, VAT_PROCENT, JM, "
            "  USUNIETY) values (:i + 1, 1, :p, 1, 0.25, 8, 0, 0); "
            "  insert into FAKTURY_POZYCJE_WAZENIA (ID, ID_POZYCJA_FV, ID_WAZENIA, ID_POZYCJA_GLOWNA) values (:i + 1, "
            "  :i + 1, :i + 1, :i + 1); "
            "end "
            "i = i + 1; end end"));
    }
};

// The station is created and filled on the first call and then kept until the program ends. The
// benchmark calls this before its loop, which keeps the fill out of the measured time.
BenchDb &db()
{
    static BenchDb instance;
    return instance;
}

// Year and month must stay equal to the 2025 and '3' written into the raw queries below, or the
// two sides would read different data. The March weighings lie 267 seconds apart, so the last one
// (9999 * 267 s after the start) leaves on 31 March at 21:35 and all 10000 stay within the month.
TWasteStatementManager MarchSummary()
{
    TWasteStatementManager m;
    m.Year = 2025;
    m.Months = {3};
    m.Kind = 0;
    m.ValueType = 1;
    return m;
}

} // namespace

static void BM_DeliveredAccountingSummaryForAMonth(benchmark::State &state)
{
    BenchDb &b = db();
    vykbench::TPairs pairs;
    double summaryMs = 0;
    size_t rows = 0;
    // Holds the text of the last failure; it is looked at after the loop.
    QString error;
    const QString book = b.dir.filePath(QStringLiteral("zestawienie.xlsx"));
    // The third and fourth arguments select customer and product: here the customer is 0 and %1
    // becomes 0 too, while the day query passes the values of one row in the same places.
    const QString glowne = QStringLiteral(
        " from PR_ODPAD_ZESTAWIENIE_GLOWNE(2025, '3', 0, %1, 0, 1, %2)");
    // Used in both select lists and both group by clauses, so a column added here reaches all four
    // places and the two halves of the union keep matching columns.
    const QString cols = QStringLiteral(
        "id_klient, klient_nazwa, klient_adres, klient_poczta, klient_nip, klient_regon, klient_umowa, id_tab_1, prod_kod, "
        "prod_nazwa, id_umowy, cena_jedn, vat, rabat, forma_platnosci, platnosc_dni, umowa_data_od, umowa_data_do, opis, "
        "limit_od, limit, limit_typ");
    // The column rodzaj marks the half a row comes from, 1 for the general query and 2 for the
    // cash invoices, and sorts the cash part behind the other one of the same customer, contract
    // and product. The outer select is there so that the order by can put a collation on a column
    // of the union.
    const QString master = QStringLiteral("select * from (select sum(masa) as masa, ") + cols +
                           QStringLiteral(", ext_cena, 1 as rodzaj") + glowne.arg(QStringLiteral("0"), QStringLiteral("3, 0, 0, 0, 1, -1")) +
                           QStringLiteral(" group by ") + cols + QStringLiteral(", ext_cena union all select sum(masa) as masa, ") + cols +
                           QStringLiteral(", ext_cena, 2 as rodzaj from PR_ODPAD_ZESTAWIENIE_FV_GOT(2025, '3', 0, 0, 0, 3, -1) group by ") +
                           cols + QStringLiteral(", ext_cena) order by klient_nazwa collate unicode_pl_ci, id_umowy, prod_kod, rodzaj, ext_cena");
    // One run gives the day masses of one master row; :WC takes that row's ext_cena, so rows that
    // differ only in it get their own days.
    const QString detail = QStringLiteral("select masa, rok, miesiac, dzien from PR_ODPAD_ZESTAWIENIE_GLOWNE(2025, '3', "
                                          ":K, :P, 0, 1, 0, 0, 0, 0, :WC, -1) order by dzien asc");
    for (auto _ : state) {
        pairs.Pair(
            [&] {
                const double us = vykbench::TPairs::timed([&] {
                    // A new manager in every pass, so no rows loaded earlier are carried over. The
                    // workbook is written only if the load succeeded.
                    TWasteStatementManager m = MarchSummary();
                    if (!m.LoadData(false) || !m.WriteWorkbook(book))
                        error = m.LastError;
                    // Customer (i / 5 modulo 40) and waste (i modulo 5) repeat every 200
                    // weighings, so each of the 200 pairs occurs 50 times in March. As 7 and 200
                    // share no factor, every pair has both cash and other weighings, which leads
                    // to the row range checked below.
                    rows = m.Items.size();
                });
                // The time comes in microseconds and is summed in milliseconds: 1500000 adds 1500.
                summaryMs += us / 1000;
            },
            [&] {
                TDbTransaction t(&b.connection);
                TDbQuery q, d;
                // Both queries run in one transaction, so the master stays open while the day
                // query is run again for each of its rows.
                q.SetTransaction(&t);
                d.SetTransaction(&t);
                q.SetSQL(master);
                // The text is set once; inside the loop only the parameters change.
                d.SetSQL(detail);
                t.StartTransaction();
                q.Open();
                while (!q.Eof()) {
                    d.Close();
                    // The three parameters come from the current master row, cash rows included,
                    // so 400 master rows mean 400 runs of the day query.
                    d.ParamByName(QStringLiteral("K")).SetAsInteger(q.FieldByName(QStringLiteral("ID_KLIENT")).AsInteger());
                    d.ParamByName(QStringLiteral("P")).SetAsInteger(q.FieldByName(QStringLiteral("ID_TAB_1")).AsInteger());
                    d.ParamByName(QStringLiteral("WC")).SetAsInteger(q.FieldByName(QStringLiteral("EXT_CENA")).AsInteger());
                    d.Open();
                    // Reads every day row, so that the full cost of fetching counts on this side
                    // too.
                    d.FetchAll();
                    d.Close();
                    q.Next();
                }
                q.Close();
                t.Commit();
            });
    }
    // Done after the loop, so the removal is not measured.
    QFile::remove(book);
    if (!error.isEmpty())
        state.SkipWithError(qPrintable(QStringLiteral("the summary failed: ") + error));
    // 40 customers with 5 wastes, each with its cash part.
    if (rows < 300 || rows > 400)
        state.SkipWithError(qPrintable(QStringLiteral("the month brought %1 rows").arg(rows)));
    // A mean over the passes: 7500 ms in 5 passes gives 1500. The ratio goal below uses the median
    // instead.
    state.counters["summary_ms"] = summaryMs / double(state.iterations());
    state.counters["rows"] = double(rows);
    state.counters["weighings"] = double(kWeighings);
    // Must come before the goals, since the second one reads the counter "ratio_median"; asking
    // the map for a missing counter would just create it as 0.
    pairs.Report(state, "ratio", "summary", "queries");
    vykbench::Goal(state, "waste summary: delivered in a month of 10^4", state.counters["summary_ms"], 2000, " ms");
    vykbench::Goal(state, "waste summary / its queries read raw", state.counters["ratio_median"], 3, "x");
}
// The fixed count stops the library from choosing its own number of passes, so each run measures
// five pairs.
BENCHMARK(BM_DeliveredAccountingSummaryForAMonth)->Unit(benchmark::kMillisecond)->Iterations(5);

VYKBENCH_MAIN();
