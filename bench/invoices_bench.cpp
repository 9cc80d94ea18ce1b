// Invoices: a collective invoice of 1,000 weighings built from the register and
// stored (goal: below 1 s, and within 3 times the same work through the raw client:
// the weighings' rows read with their product and price rows, then the same invoice
// row, its lines, the 1,000 links and the 1,000 weighings' invoice marks written by
// prepared statements in one transaction; 15 interleaved pairs after a warm-up, the
// order alternating, the median of the pair ratios), and 10^6 invoice line values
// computed in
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
#include "core/vykPlatform.h"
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
    std::unique_ptr<vykbench::TRawClient> raw;
    Station()
    {
        vykbench::OpenNewStation(database, dir.filePath(QStringLiteral("inv.fdb")));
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
        invoices = std::make_unique<TModuleInvoice>(nullptr, nullptr);
        raw = std::make_unique<vykbench::TRawClient>(dir.filePath(QStringLiteral("inv.fdb")));
    }
};

Station &station()
{
    static Station s;
    return s;
}

TDbValue valueOf(qint64 v)
{
    TDbValue x;
    x.SetAsInteger(v);
    return x;
}
TDbValue valueOf(const QString &v)
{
    TDbValue x;
    x.SetAsString(v);
    return x;
}
TDbValue valueOf(const TDecimal &v, int decimals)
{
    TDbValue x;
    x.SetAsDecimal(v, decimals);
    return x;
}
TDbValue dateOf(TDateTime v)
{
    TDbValue x;
    SetParamDelphiDateTime(x, v);
    return x;
}

// An invoice of the register's weighings through the raw client, with statements
// prepared once: the weighings read with the rows their lines and prices come from,
// then the invoice row, its lines, each weighing's link and the weighing's invoice
// mark written, committed once.
class RawInvoice
{
public:
    explicit RawInvoice(vykbench::TRawClient &c)
        : m_c(c),
          m_read(c, QStringLiteral(
                        "select w.ID, w.ID_TAB_1, coalesce(p.WARTOSC, w.WARTOSC1), p.WARTOSC_DLA_FV, p.PKWIU, "
                        "coalesce(p.KOD, w.KOD1), coalesce(w.NETTO_BEZ_ZANIECZYSZCZEN, w.NETTO, 0), p.OPIS_DLA_FV, "
                        "p.OZNACZENIE, w.ID_TAB_2, w.ID_TAB_3, w.ID_TAB_4, w.ID_TAB_5, w.ID_TAB_6, w.ID_TAB_7, "
                        "w.ID_TAB_8, w.ID_TAB_9, w.ID_TAB_10, w.ID_TAB_11, p.MASA_1_SZTUKI, w.ILOSC_SZTUK, "
                        "w.WARTOSC2, w.WARTOSC3, w.WARTOSC4, w.WARTOSC5, w.WARTOSC6, w.WARTOSC7, w.WARTOSC8, "
                        "w.WARTOSC9, w.WARTOSC10, w.WARTOSC11, coalesce(c.CENA, e.CENA_JEDN, p.CENA_JEDN), "
                        "p.STAWKA_VAT, coalesce(r.RABAT, 0) "
                        "from WAZENIA w left join TAB_1 p on p.ID = w.ID_TAB_1 "
                        "left join WAZENIA_CENY c on c.ID_WAZENIA = w.ID and c.USUNIETY = 0 "
                        "left join TAB_1_CENA e on e.ID_TAB_1 = w.ID_TAB_1 and e.USUNIETY = 0 "
                        "left join FAKTURY_RABATY r on r.ID_KLIENT = w.ID_KLIENT and r.ID_TAB_1 = w.ID_TAB_1 "
                        "and r.USUNIETY = 0 where w.ID between :FIRST and :LAST order by w.ID_TAB_1, w.ID")),
          m_invoice(c, QStringLiteral(
                           "insert into FAKTURY (ID, TYP, KOREKTA, LP, NR_FAKTURY, NR_SERII, ROK, MIESIAC, "
                           "DATA_FAKTURY, DATA_SPRZEDAZY, FORMA_ZAPLATY, PRZELEW_DNI, SUMA_DO_ZAPLATY, ZAPLACONO, "
                           "OPIS, WYSTAWIL, ID_SPRZEDAWCA, SPRZEDAWCA_NAZWA, SPRZEDAWCA_ADRES, SPRZEDAWCA_POCZTA, "
                           "SPRZEDAWCA_NIP, SPRZEDAWCA_BANK, SPRZEDAWCA_KONTO, ID_KLIENT, KLIENT_KOD, KLIENT_NAZWA, "
                           "KLIENT_ADRES, KLIENT_POCZTA, KLIENT_NIP, ID_ODBIORCA, ODBIORCA_NAZWA, ODBIORCA_ADRES, "
                           "ODBIORCA_POCZTA, ODBIORCA_NIP, ID_WALUTA, ODWR_OBCIAZ, ID_USER, USUNIETY) values "
                           "(next value for GEN_FAKTURY_ID, 0, 0, :LP, :NR, :NR_SERII, :ROK, :MIESIAC, :DATA_FAKTURY, "
                           ":DATA_SPRZEDAZY, :FORMA_ZAPLATY, :PRZELEW_DNI, :SUMA, :ZAPLACONO, :OPIS, :WYSTAWIL, "
                           ":ID_SPRZEDAWCA, :S_NAZWA, :S_ADRES, :S_POCZTA, :S_NIP, :S_BANK, :S_KONTO, :ID_KLIENT, "
                           ":K_KOD, :K_NAZWA, :K_ADRES, :K_POCZTA, :K_NIP, :ID_ODBIORCA, :O_NAZWA, :O_ADRES, "
                           ":O_POCZTA, :O_NIP, 0, 0, :ID_USER, 0) returning ID")),
          m_line(c, QStringLiteral(
                        "insert into FAKTURY_POZYCJE (ID, ID_FAKTURA, LP, ID_PRODUKT, PRODUKT_NAZWA, PRODUKT_KOD, "
                        "PRODUKT_PKWIU, PRODUKT_OZN, PRODUKT_ILOSC, PRODUKT_CENA_JEDN, CENA_NETTO, VAT_PROCENT, "
                        "VAT_TYP, VAT_WARTOSC, CENA_BRUTTO, RABAT_PROCENT, RABAT_WARTOSC, JM, ID_USER, USUNIETY) "
                        "values (next value for GEN_FAKTURY_POZYCJE_ID, :ID_FAKTURA, :LP, :ID_PRODUKT, :NAZWA, :KOD, "
                        ":PKWIU, :OZN, :ILOSC, :CENA_JEDN, :NETTO, :VAT, :VAT_TYP, :VAT_WARTOSC, :BRUTTO, :RABAT, "
                        ":RABAT_WARTOSC, :JM, :ID_USER, 0) returning ID")),
          m_mark(c, QStringLiteral("update WAZENIA set FV_ID = :FV, FV_NUMER = :NR where ID = :ID")),
          m_link(c, QStringLiteral("insert into FAKTURY_POZYCJE_WAZENIA (ID, ID_POZYCJA_FV, ID_WAZENIA, "
                                   "ID_POZYCJA_GLOWNA) values (next value for GEN_FAKTURY_POZ_WAZ_ID, :LINE, :ID, "
                                   ":LINE)"))
    {
    }

    // Stores the invoice as number "R/<round>"; gives its id.
    int Store(const TInvoice &inv, int round)
    {
        m_read.SetInt(QStringLiteral("FIRST"), inv.WeighingIds.first());
        m_read.SetInt(QStringLiteral("LAST"), inv.WeighingIds.last());
        benchmark::DoNotOptimize(m_read.Fetch(-1, false));
        const QString number = QStringLiteral("R/%1").arg(round);
        const QDate issued = DelphiToQDateTime(inv.IssueDate).date();
        m_invoice.Set(QStringLiteral("LP"), valueOf(inv.SeqNo));
        m_invoice.Set(QStringLiteral("NR"), valueOf(number));
        m_invoice.Set(QStringLiteral("NR_SERII"), valueOf(QStringLiteral("0/0/") + number));
        m_invoice.Set(QStringLiteral("ROK"), valueOf(issued.year()));
        m_invoice.Set(QStringLiteral("MIESIAC"), valueOf(issued.month()));
        m_invoice.Set(QStringLiteral("DATA_FAKTURY"), dateOf(inv.IssueDate));
        m_invoice.Set(QStringLiteral("DATA_SPRZEDAZY"), dateOf(inv.SaleDate));
        m_invoice.Set(QStringLiteral("FORMA_ZAPLATY"), valueOf(inv.PaymentKind));
        m_invoice.Set(QStringLiteral("PRZELEW_DNI"), valueOf(inv.PaymentDays));
        m_invoice.Set(QStringLiteral("SUMA"), valueOf(inv.GetGrossTotal(), 2));
        m_invoice.Set(QStringLiteral("ZAPLACONO"), valueOf(inv.Paid, 2));
        m_invoice.Set(QStringLiteral("OPIS"), valueOf(inv.Description));
        m_invoice.Set(QStringLiteral("WYSTAWIL"), valueOf(inv.IssuedBy));
        const TInvoiceAddress &sl = inv.Seller, &b = inv.Buyer, &r = inv.Receiver;
        m_invoice.Set(QStringLiteral("ID_SPRZEDAWCA"), valueOf(sl.Id));
        m_invoice.Set(QStringLiteral("S_NAZWA"), valueOf(sl.Name));
        m_invoice.Set(QStringLiteral("S_ADRES"), valueOf(sl.Street));
        m_invoice.Set(QStringLiteral("S_POCZTA"), valueOf(sl.PostTown));
        m_invoice.Set(QStringLiteral("S_NIP"), valueOf(sl.Nip));
        m_invoice.Set(QStringLiteral("S_BANK"), valueOf(sl.BankName));
        m_invoice.Set(QStringLiteral("S_KONTO"), valueOf(sl.Account));
        m_invoice.Set(QStringLiteral("ID_KLIENT"), valueOf(b.Id));
        m_invoice.Set(QStringLiteral("K_KOD"), valueOf(b.Code));
        m_invoice.Set(QStringLiteral("K_NAZWA"), valueOf(b.Name));
        m_invoice.Set(QStringLiteral("K_ADRES"), valueOf(b.Street));
        m_invoice.Set(QStringLiteral("K_POCZTA"), valueOf(b.PostTown));
        m_invoice.Set(QStringLiteral("K_NIP"), valueOf(b.Nip));
        m_invoice.Set(QStringLiteral("ID_ODBIORCA"), valueOf(r.Id));
        m_invoice.Set(QStringLiteral("O_NAZWA"), valueOf(r.Name));
        m_invoice.Set(QStringLiteral("O_ADRES"), valueOf(r.Street));
        m_invoice.Set(QStringLiteral("O_POCZTA"), valueOf(r.PostTown));
        m_invoice.Set(QStringLiteral("O_NIP"), valueOf(r.Nip));
        m_invoice.Set(QStringLiteral("ID_USER"), valueOf(0));
        m_invoice.Execute();
        const int id = m_invoice.OutInt();
        m_mark.Set(QStringLiteral("FV"), valueOf(id));
        m_mark.Set(QStringLiteral("NR"), valueOf(number));
        for (const auto &line : inv.Lines) {
            const TInvoiceLine &l = *line;
            m_line.Set(QStringLiteral("ID_FAKTURA"), valueOf(id));
            m_line.Set(QStringLiteral("LP"), valueOf(l.SeqNo));
            m_line.Set(QStringLiteral("ID_PRODUKT"), valueOf(l.ProductId));
            m_line.Set(QStringLiteral("NAZWA"), valueOf(l.Name));
            m_line.Set(QStringLiteral("KOD"), valueOf(l.Code));
            m_line.Set(QStringLiteral("PKWIU"), valueOf(l.Pkwiu));
            m_line.Set(QStringLiteral("OZN"), valueOf(l.Marking));
            m_line.Set(QStringLiteral("ILOSC"), valueOf(l.GetQuantity(), 4));
            m_line.Set(QStringLiteral("CENA_JEDN"), valueOf(l.UnitPrice, 5));
            m_line.Set(QStringLiteral("NETTO"), valueOf(l.GetNet(), 2));
            m_line.Set(QStringLiteral("VAT"), valueOf(l.VatRate));
            m_line.Set(QStringLiteral("VAT_TYP"), valueOf(l.VatKind));
            m_line.Set(QStringLiteral("VAT_WARTOSC"), valueOf(l.GetVat(), 2));
            m_line.Set(QStringLiteral("BRUTTO"), valueOf(l.GetGross(), 2));
            m_line.Set(QStringLiteral("RABAT"), valueOf(l.DiscountPct));
            m_line.Set(QStringLiteral("RABAT_WARTOSC"), valueOf(l.GetDiscountValue(), 2));
            m_line.Set(QStringLiteral("JM"), valueOf(l.Unit));
            m_line.Set(QStringLiteral("ID_USER"), valueOf(0));
            m_line.Execute();
            m_link.Set(QStringLiteral("LINE"), valueOf(m_line.OutInt()));
            for (int w : l.WeighingIds) {
                const TDbValue wv = valueOf(w);
                m_mark.Set(QStringLiteral("ID"), wv);
                m_mark.Execute();
                m_link.Set(QStringLiteral("ID"), wv);
                m_link.Execute();
            }
        }
        m_c.Commit();
        return id;
    }

private:
    vykbench::TRawClient &m_c;
    vykbench::TRawSql m_read, m_invoice, m_line, m_mark, m_link;
};

void BM_CollectiveInvoiceOf1000Weighings(benchmark::State &state)
{
    Station &s = station();
    std::vector<double> fills;
    vykbench::TPairs pairs;
    int rounds = 0;
    QString failure;
    // What the reference writes: the invoice as the module builds it.
    TInvoice model;
    for (int w = 1; w <= 1000; ++w)
        model.AddWeighingId(w);
    if (s.invoices->FillFromWeighings(model, true, 0, 0) <= 0) {
        state.SkipWithError(qPrintable(QStringLiteral("no invoice built: ") + s.invoices->LastError));
        return;
    }
    RawInvoice ref(*s.raw);
    for (auto _ : state) {
        int id = 0, rawId = 0;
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
        // The reference: the same work through the raw client.
        auto raw = [&] { rawUs = vykbench::TPairs::timed([&] { rawId = ref.Store(model, rounds); }); };
        // Each invoice is deleted as the station deletes one (its weighings let go) before
        // the other side runs, outside the times. The order alternates from pair to pair;
        // the first pair warms up and is not counted.
        auto undo = [&](int done) {
            state.PauseTiming();
            if (done > 0 && s.invoices->DeleteInvoice(done) != 1)
                std::fprintf(stderr, "not deleted: %s\n", qPrintable(s.invoices->LastError));
            state.ResumeTiming();
        };
        if (rounds % 2 == 0) {
            invoice();
            undo(id);
            raw();
            undo(rawId);
        } else {
            raw();
            undo(rawId);
            invoice();
            undo(id);
        }
        if (!failure.isEmpty())
            break;
        if (rounds > 0)
            pairs.Add(invoiceUs, rawUs);
        ++rounds;
    }
    if (!failure.isEmpty()) {
        state.SkipWithError(qPrintable(failure));
        return;
    }
    if (pairs.Count() == 0)
        return;
    pairs.Report(state, "ratio", "invoice", "raw");
    state.counters["invoice_ms"] = state.counters["invoice_us"] / 1000.0;
    state.counters["built_ms"] = vykbench::TPairs::median(fills);
    state.counters["raw_ms"] = state.counters["raw_us"] / 1000.0;
    vykbench::Goal(state, "collective invoice of 1,000 weighings", state.counters["invoice_ms"], 1000, " ms");
    vykbench::Goal(state, "collective invoice / the same through the raw client", state.counters["ratio_median"], 3,
                   "x");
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
