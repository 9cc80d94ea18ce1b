// The invoice window's heavy readers: the invoice tax file of 10,000 invoices of 3 lines
// read from the database and written (goal: below 3 s, and within 3 times writing the
// same elements from memory with QXmlStreamWriter, same run: 15 interleaved pairs after
// a warm-up pair, the order alternating, the median of the pair ratios), and the first
// page of the invoice list over 10^5 invoices (goal: below 100 ms). The counters
// "ratio_median" and "ms" give the figures the goals are about.
#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QXmlStreamWriter>

#include <vector>

#include "BenchSupport.h"
#include "core/ModuleDataBase.h"
#include "core/vykDbSchema.h"
#include "core/vykDbUtils.h"
#include "invoices/invoice/modInvoice.h"
#include "invoices/taxfile/uJPK.h"
#include "invoices/taxfile/uJPKWriter.h"

namespace {

struct Station
{
    QTemporaryDir dir;
    TModuleDataBase database;
    std::unique_ptr<TModuleInvoice> invoices;
    Station()
    {
        vykbench::OpenNewStation(database, dir.filePath(QStringLiteral("jpk.fdb")));
        TDbConnection &c = *database.ConnectionVykDB;
        // 10,000 invoices of March 2030 with 3 lines each, and 90,000 more of 2031 for the list.
        c.ExecuteDirect(QStringLiteral(
            "execute block as declare i integer = 1; begin while (i <= 100000) do begin "
            "insert into FAKTURY (ID, TYP, NR_FAKTURY, DATA_FAKTURY, DATA_SPRZEDAZY, SUMA_DO_ZAPLATY, ID_WALUTA, "
            "SPRZEDAWCA_NAZWA, SPRZEDAWCA_ADRES, SPRZEDAWCA_POCZTA, SPRZEDAWCA_NIP, ID_KLIENT, KLIENT_NAZWA, "
            "KLIENT_ADRES, KLIENT_POCZTA, KLIENT_NIP) values (:i, 0, 'FV/' || :i || '/2030', "
            "iif(:i <= 10000, timestamp '2030-03-01 00:00' + :i / 400.0, timestamp '2031-01-01 00:00' + :i / 400.0), "
            "timestamp '2030-03-01 00:00', 369.00, 0, 'Żwirownia Sp. z o.o.', 'Leśna 5', '05-800 Pruszków', "
            "'534-000-11-22', 101, 'Budex S.A.', 'Polna 1', '00-001 Warszawa', '525-111-22-33'); "
            "if (i <= 10000) then begin "
            "insert into FAKTURY_POZYCJE (ID, ID_FAKTURA, LP, PRODUKT_NAZWA, PRODUKT_ILOSC, PRODUKT_CENA_JEDN, "
            "CENA_NETTO, VAT_PROCENT, VAT_WARTOSC, CENA_BRUTTO, JM) values (3 * :i, :i, 1, 'Piasek', 2000, 0.05, "
            "100, 23, 23, 123, 0); "
            "insert into FAKTURY_POZYCJE (ID, ID_FAKTURA, LP, PRODUKT_NAZWA, PRODUKT_ILOSC, PRODUKT_CENA_JEDN, "
            "CENA_NETTO, VAT_PROCENT, VAT_WARTOSC, CENA_BRUTTO, JM) values (3 * :i + 1, :i, 2, 'Żwir', 1250, 0.08, "
            "100, 8, 8, 108, 0); "
            "insert into FAKTURY_POZYCJE (ID, ID_FAKTURA, LP, PRODUKT_NAZWA, PRODUKT_ILOSC, PRODUKT_CENA_JEDN, "
            "CENA_NETTO, VAT_PROCENT, VAT_WARTOSC, CENA_BRUTTO, JM) values (3 * :i + 2, :i, 3, 'Transport', 1, 138, "
            "138, 0, 0, 138, 0); end "
            "i = i + 1; end end"));
        invoices = std::make_unique<TModuleInvoice>(nullptr, nullptr);
    }
};

Station &station()
{
    static Station s;
    return s;
}

TDateTime at(const char *text) { return QDateTimeToDelphi(QDateTime::fromString(QString::fromLatin1(text), Qt::ISODate)); }

// The same elements written from memory: what the file costs without the database and
// without the records.
qint64 writeFromMemory(int invoices, int lines)
{
    QByteArray out;
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly);
    QXmlStreamWriter w(&buffer);
    const QString tns = QString::fromLatin1(jpk::NamespaceUri);
    w.writeStartDocument();
    w.writeDefaultNamespace(tns);
    w.writeStartElement(tns, QStringLiteral("JPK"));
    for (int i = 0; i < invoices; ++i) {
        w.writeStartElement(tns, QStringLiteral("Faktura"));
        for (int e = 0; e < 38; ++e)
            w.writeTextElement(tns, QStringLiteral("P_13_1"), QStringLiteral("1234.00"));
        w.writeEndElement();
    }
    for (int i = 0; i < lines; ++i) {
        w.writeStartElement(tns, QStringLiteral("FakturaWiersz"));
        for (int e = 0; e < 9; ++e)
            w.writeTextElement(tns, QStringLiteral("P_11"), QStringLiteral("100.00"));
        w.writeEndElement();
    }
    w.writeEndElement();
    w.writeEndDocument();
    return out.size();
}

void BM_TaxFileOf10000Invoices(benchmark::State &state)
{
    station();
    TJPKCriteria c;
    c.DateFrom = at("2030-03-01T00:00:00");
    c.DateTo = at("2030-03-31T23:59:59");
    c.CurrencyIndex = 0;
    c.CurrencyCode = QStringLiteral("PLN");
    c.TaxOfficeCode = QStringLiteral("1421");
    vykbench::TPairs pairs;
    std::vector<double> readUs, writeUs;
    for (auto _ : state) {
        // 15 pairs after a warm-up pair, the side that goes first alternating.
        for (int round = 0; round <= 15; ++round) {
            double fileUs = 0, memoryUs = 0, read = 0;
            int n = 0;
            bool built = false;
            QString error;
            TResultRec r;
            int lines = 0;
            auto fileSide = [&] {
                fileUs = vykbench::TPairs::timed([&] {
                    TItemJPK jpk;
                    jpk.Nip = QStringLiteral("5340001122");
                    jpk.FullName = QStringLiteral("Żwirownia");
                    jpk.Province = QStringLiteral("mazowieckie");
                    jpk.HouseNo = QStringLiteral("5");
                    jpk.City = QStringLiteral("Pruszków");
                    jpk.PostCode = QStringLiteral("05-800");
                    read = vykbench::TPairs::timed([&] { n = LoadJpkInvoices(c, jpk, false, &error); });
                    QByteArray xml;
                    built = TJpkWriter::Build(c, jpk, QStringLiteral("pruszkowski"), QStringLiteral("Pruszków"),
                                              QDateTime::currentDateTime(), xml, r);
                    lines = jpk.GetLineCount();
                });
            };
            auto memorySide = [&] {
                memoryUs = vykbench::TPairs::timed([&] { benchmark::DoNotOptimize(writeFromMemory(10000, 30000)); });
            };
            if (round % 2 == 0) {
                fileSide();
                memorySide();
            } else {
                memorySide();
                fileSide();
            }
            if (n != 10000 || lines != 30000 || !built) {
                state.SkipWithError(qPrintable(QStringLiteral("%1 invoices, %2").arg(n).arg(error + r.Message)));
                return;
            }
            if (round == 0)
                continue;
            pairs.Add(fileUs, memoryUs);
            readUs.push_back(read);
            writeUs.push_back(fileUs - read);
        }
    }
    pairs.Report(state, "ratio", "file", "memory");
    state.counters["ms"] = state.counters["file_us"] / 1000.0;
    state.counters["memory_ms"] = state.counters["memory_us"] / 1000.0;
    // The file's time in its two parts: the invoices read, and the file written.
    state.counters["read_ms"] = vykbench::TPairs::median(readUs) / 1000.0;
    state.counters["write_ms"] = vykbench::TPairs::median(writeUs) / 1000.0;
    vykbench::Goal(state, "tax file: 10,000 invoices", state.counters["ms"], 3000, " ms");
    vykbench::Goal(state, "tax file: 10,000 invoices / the same written from memory", state.counters["ratio_median"],
                   3, "x");
}
BENCHMARK(BM_TaxFileOf10000Invoices)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

void BM_InvoiceListFirstPageOf100000(benchmark::State &state)
{
    Station &s = station();
    double ms = 0;
    int rounds = 0;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        s.invoices->OpenInvoiceList(0, QString(), at("2030-01-01T00:00:00"), at("2031-12-31T23:59:59"), true);
        const int rows = s.invoices->DsInvoiceList->rowCount();
        ms += double(t.nsecsElapsed()) / 1e6;
        s.invoices->CloseInvoiceList();
        if (rows <= 0) {
            state.SkipWithError("no rows");
            return;
        }
        ++rounds;
    }
    state.counters["ms"] = ms / rounds;
    vykbench::Goal(state, "invoice list: first page of 10^5", ms / rounds, 100, " ms");
}
BENCHMARK(BM_InvoiceListFirstPageOf100000)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

VYKBENCH_MAIN()
