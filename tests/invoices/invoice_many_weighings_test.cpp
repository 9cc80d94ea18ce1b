// A collective invoice of twenty thousand weighings: every weighing is on the invoice
// once, on the line of its product, and the quantities and values are exact to the
// cent, read and stored without any limit on the length of the list.

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

#include "invoices/invoice/modInvoice.h"
#include "invoices/support/InvoicesFixture.h"
#include "weighing/record/modDoubleWeight.h"

using namespace DecimalLiterals;

class InvoiceManyWeighings : public InvoicesDbTest
{
};

TEST_F(InvoiceManyWeighings, TwentyThousandWeighingsEachOnceAndExact)
{
    constexpr int Count = 20000;
    // Two weighings stored by the station (26,000 kg each), then copies of them with
    // nets of their own: even copies of the sand, odd ones of the gravel.
    const int sand = StoreWeighing({101, 201, 40000, 14000});
    const int gravel = StoreWeighing({101, 202, 40000, 14000});
    ASSERT_GT(sand, 0);
    ASSERT_GT(gravel, 0);
    const int firstCopy = scalarInt(QStringLiteral("select gen_id(GEN_WAZENIA_ID, 0) from RDB$DATABASE")) + 1;
    // In parts, each one statement of its own.
    for (int from = 0; from < Count - 2; from += 2000) {
        exec(QStringLiteral(
                 "execute block as declare i integer = %4; declare s integer; declare n decimal(18, 2); begin "
                 "while (i < %1) do begin "
                 "s = iif(mod(i, 2) = 0, %2, %3); n = 1000 + mod(i, 997) + mod(i, 100) / 100.00; "
                 "insert into WAZENIA (ID, NR_WAZENIA, RODZ_WAZENIA, USUNIETY, ID_TAB_1, WARTOSC1, KOD1, ID_KLIENT, "
                 "ID_KLIENT_WAZENIE, ID_FIRMA_LICENCJA, TYP_KWITU, PRZYJECIE_WYDANIE, DATA_WJAZD, DATA_WYJAZD, "
                 "CIEZAR_WJAZD, TARA_SAMOCHODU, NETTO, NETTO_BEZ_ZANIECZYSZCZEN, NETTO_BEZ_OPAKOWAN, ILOSC_SZTUK, "
                 "CENA_JEDN, VAT) "
                 "select next value for GEN_WAZENIA_ID, 'K' || :i, W.RODZ_WAZENIA, 0, W.ID_TAB_1, W.WARTOSC1, W.KOD1, "
                 "W.ID_KLIENT, W.ID_KLIENT_WAZENIE, W.ID_FIRMA_LICENCJA, W.TYP_KWITU, W.PRZYJECIE_WYDANIE, "
                 "W.DATA_WJAZD, W.DATA_WYJAZD, W.CIEZAR_WJAZD, W.TARA_SAMOCHODU, :n, :n, :n, W.ILOSC_SZTUK, "
                 "W.CENA_JEDN, W.VAT from WAZENIA W where W.ID = :s; "
                 "i = i + 1; end end")
                 .arg(qMin(from + 2000, Count - 2))
                 .arg(sand)
                 .arg(gravel)
                 .arg(from));
    }

    QList<int> ids{sand, gravel};
    qint64 sandCents = 2600000, gravelCents = 2600000;
    for (int i = 0; i < Count - 2; ++i) {
        ids << firstCopy + i;
        const qint64 cents = (1000 + i % 997) * 100 + i % 100;
        (i % 2 == 0 ? sandCents : gravelCents) += cents;
    }
    // The list of ids alone is far longer than any one text the database takes.
    QStringList text;
    for (int id : ids)
        text << QString::number(id);
    ASSERT_GT(text.join(QLatin1Char(',')).size(), 32000);

    TInvoice inv;
    inv.CurrencyId = curPLN;
    inv.DocKind = dkVat;
    for (int id : ids)
        inv.AddWeighingId(id);
    // Twenty thousand weighings in one call may take longer than a station's call limit
    // on a loaded test machine; what is tried here is the result, not the speed.
    struct LongCalls
    {
        TDbConnection *C;
        int Was;
        ~LongCalls() { C->CallTimeoutMs = Was; }
    } longCalls{module->ConnectionVykDB, std::exchange(module->ConnectionVykDB->CallTimeoutMs, 300000)};
    ASSERT_GT(invoices->FillFromWeighings(inv, true, 0, 0), 0) << invoices->LastError.toStdString();
    inv.Number = inv.BuildNumberText(opt().InvoiceNumbering);
    ASSERT_EQ(inv.Lines.size(), 2u);

    auto cents = [](qint64 c) { return TDecimal::FromScaled(c, 2); };
    // Half a grosz and more rounds up: the value of a line as the invoice rounds it.
    auto value = [](qint64 c, qint64 pricePerMille) {
        const qint64 milli = c * pricePerMille; // value in 1/100000 of a zloty
        return TDecimal::FromScaled((milli + 500) / 1000, 2);
    };
    const TInvoiceLine &s = *inv.Lines[0];
    const TInvoiceLine &g = *inv.Lines[1];
    EXPECT_EQ(s.WeighingIds.size(), Count / 2);
    EXPECT_EQ(g.WeighingIds.size(), Count / 2);
    EXPECT_EQ(s.GetQuantity(), cents(sandCents));
    EXPECT_EQ(g.GetQuantity(), cents(gravelCents));
    EXPECT_EQ(s.GetNet(), value(sandCents, 50));   // 0.05 a kg
    EXPECT_EQ(g.GetNet(), value(gravelCents, 80)); // 0.08 a kg
    QList<int> all = s.WeighingIds + g.WeighingIds;
    std::sort(all.begin(), all.end());
    QList<int> sorted = ids;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(all, sorted);

    const int id = invoices->SaveInvoice(inv);
    ASSERT_GT(id, 0) << invoices->LastError.toStdString();
    const QString onInvoice = QStringLiteral("from FAKTURY_POZYCJE_WAZENIA L join FAKTURY_POZYCJE P on "
                                             "P.ID = L.ID_POZYCJA_FV where P.ID_FAKTURA = %1")
                                  .arg(id);
    EXPECT_EQ(scalarInt(QStringLiteral("select count(*) ") + onInvoice), Count);
    EXPECT_EQ(scalarInt(QStringLiteral("select count(distinct L.ID_WAZENIA) ") + onInvoice), Count);
    EXPECT_EQ(scalarInt(QStringLiteral("select count(*) from WAZENIA where FV_ID = %1").arg(id)), Count);
    EXPECT_EQ(TDecimal::FromString(scalar(QStringLiteral("select sum(CENA_NETTO) from FAKTURY_POZYCJE "
                                                         "where ID_FAKTURA = %1 and USUNIETY = 0")
                                              .arg(id))),
              value(sandCents, 50) + value(gravelCents, 80));
}
