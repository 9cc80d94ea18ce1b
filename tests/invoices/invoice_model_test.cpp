// The invoice model: line values, totals with and without reverse charge, corrections,
// payment, number texts, grouping comparisons, weighing-line texts and the amount in
// words, each against the examples the invoices are checked with.

#include <gtest/gtest.h>

#include "core/vykPlatform.h"
#include "core/vykResources.h"
#include "invoices/model/uInvoice.h"
#include "invoices/support/InvoicesFixture.h"

using namespace DecimalLiterals;

namespace {

TDecimal D(const char *t) { return TDecimal::FromString(QString::fromLatin1(t)); }

TInvoiceLine Line(const char *quantity, const char *price, int rate, int discount = 0)
{
    TInvoiceLine l;
    l.Quantities << D(quantity);
    l.UnitPrice = D(price);
    l.VatRate = rate;
    l.DiscountPct = discount;
    return l;
}

// The texts (Polish) and station options of every invoice test.
class InvoiceModel : public InvoicesTest
{
};

} // namespace

TEST_F(InvoiceModel, LineValues)
{
    // 3.333 kg at 1.23456 less 10 %, 23 % VAT.
    const TInvoiceLine l = Line("3.333", "1.23456", 23, 10);
    EXPECT_EQ(l.GetPriceAfterDiscount().ToString(), "1.11110");
    EXPECT_EQ(l.GetNet().ToString(), "3.70");
    EXPECT_EQ(l.GetVat().ToString(), "0.85");
    EXPECT_EQ(l.GetGross().ToString(), "4.55");
    EXPECT_EQ(l.GetDiscountValue().ToString(), "0.37");
    EXPECT_EQ(l.GetVatRateText(), "23%");

    TInvoiceLine parts = Line("100.5", "2", 8);
    parts.Quantities << 200.25_d << 0.25_d;
    EXPECT_EQ(parts.GetQuantity(), 301_d);
    EXPECT_EQ(parts.GetNet().ToString(), "602.00");
    EXPECT_EQ(parts.GetVat().ToString(), "48.16");

    TInvoiceLine exempt = Line("1", "10", 0);
    exempt.VatKind = vkExempt;
    EXPECT_EQ(exempt.GetVatRateText(), "zw");
    exempt.VatKind = vkNotSubject;
    EXPECT_EQ(exempt.GetVatRateText(), "np");
    EXPECT_EQ(TInvoiceLine::QuantityDecimals(iuTonne), 4);
    EXPECT_EQ(TInvoiceLine::QuantityDecimals(iuCubicMetre), 3);
    EXPECT_EQ(TInvoiceLine::QuantityDecimals(iuPiece), 2);
    exempt.Code = QStringLiteral(" K1");
    exempt.Name = QStringLiteral("Żwir ");
    EXPECT_EQ(exempt.GetCodeAndName(), "K1 Żwir");
}

TEST_F(InvoiceModel, TotalsAddRoundedLineValues)
{
    TInvoice inv;
    inv.AddLine(Line("1", "0.50", 23));
    inv.AddLine(Line("1", "0.50", 23));
    EXPECT_EQ(inv.GetNetTotal().ToString(), "1.00");
    EXPECT_EQ(inv.GetVatTotal().ToString(), "0.24"); // not the 0.23 of the total
    EXPECT_EQ(inv.GetGrossTotal().ToString(), "1.24");

    // A deleted line changes no total and no number.
    TInvoiceLine *gone = inv.AddLine(Line("10", "10", 23));
    gone->Deleted = true;
    gone->SeqNo = 9;
    inv.AddLine(Line("2", "1", 8));
    inv.RenumberLines();
    EXPECT_EQ(inv.CountLines(), 3);
    EXPECT_EQ(inv.Lines[3]->SeqNo, 3);
    EXPECT_EQ(gone->SeqNo, 9);
    EXPECT_EQ(inv.GetNetTotal().ToString(), "3.00");
    EXPECT_EQ(inv.GetGrossTotal().ToString(), "3.40");
    EXPECT_EQ(inv.GetFirstLine(), inv.Lines[0].get());

    // Reverse charge: no VAT, the gross is the net, whatever the rates.
    inv.ReverseCharge = true;
    EXPECT_EQ(inv.GetVatTotal().ToString(), "0.00");
    EXPECT_EQ(inv.GetGrossTotal().ToString(), "3.00");

    TInvoice copy;
    copy.Assign(inv, true, true);
    EXPECT_EQ(copy.Lines.size(), 3u);
    EXPECT_TRUE(copy.Duplicate);
    EXPECT_EQ(copy.GetGrossTotal(), inv.GetGrossTotal());
    EXPECT_NE(copy.Lines[0].get(), inv.Lines[0].get());
}

TEST_F(InvoiceModel, PaymentAndRestToPay)
{
    TInvoice inv;
    inv.AddLine(Line("1", "150", 0));
    inv.Paid = 100.004_d;
    inv.PaymentKind = pkCash;
    EXPECT_EQ(inv.GetPaidAmount().ToString(), "150.00");
    EXPECT_EQ(inv.GetRestToPay().ToString(), "0.00");
    inv.PaymentKind = pkTransfer;
    EXPECT_EQ(inv.GetPaidAmount().ToString(), "100.00");
    EXPECT_EQ(inv.GetRestToPay().ToString(), "50.00");
    inv.IssueDate = QDateTimeToDelphi(QDateTime(QDate(2024, 3, 3), QTime(10, 0)));
    inv.PaymentDays = 14;
    EXPECT_EQ(DelphiToQDateTime(inv.GetDueDate()).date(), QDate(2024, 3, 17));
    EXPECT_EQ(inv.GetPaymentKindName(), "Przelew");
    EXPECT_EQ(inv.GetPaymentKindCode(), "P");
    inv.PaymentKind = 5;
    EXPECT_EQ(inv.GetPaymentKindName(), QString());
    inv.CurrencyId = 7;
    EXPECT_EQ(inv.GetCurrencyName(), " PLN");
}

TEST_F(InvoiceModel, CorrectionDifferences)
{
    TInvoice inv;
    inv.ParentId = 12;
    TInvoiceLine l = Line("10", "2.5", 23);
    // Unchanged: as it was.
    l.OrigQuantity = 10_d;
    l.OrigUnitPrice = 2.5_d;
    l.OrigVatRate = 23;
    l.OrigNet = l.GetNet();
    l.OrigVat = l.GetVat();
    l.OrigGross = l.GetGross();
    TInvoiceLine *line = inv.AddLine(l);
    EXPECT_TRUE(inv.IsCorrection());
    EXPECT_EQ(inv.GetGrossDiff(), 0_d);
    EXPECT_EQ(inv.GetAmountInWords(), "zero PLN");
    // Less quantity at a lower rate.
    line->Quantities = {8_d};
    line->VatRate = 8;
    EXPECT_EQ(line->GetQuantityDiff().ToString(), "-2.00000");
    EXPECT_EQ(line->GetNetDiff().ToString(), "-5.00000");
    EXPECT_EQ(line->GetVatDiff().ToString(), "-4.15000");
    EXPECT_EQ(line->GetGrossDiff().ToString(), "-9.15000");
    EXPECT_EQ(line->GetVatRateDiff(), -15);
    EXPECT_EQ(inv.GetOrigGrossTotal().ToString(), "30.75");
    EXPECT_EQ(inv.GetGrossDiff().ToString(), "-9.15");
    EXPECT_EQ(inv.GetAmountInWords(), "dziewięć 15/100 PLN");
    line->OrigVatKind = vkExempt;
    EXPECT_EQ(line->GetOrigVatRateText(), "zw");
}

TEST_F(InvoiceModel, NumberTexts)
{
    TInvoice inv;
    inv.IssueDate = QDateTimeToDelphi(QDateTime(QDate(2024, 3, 3), QTime(12, 0)));
    inv.PaymentKind = pkTransfer;
    inv.SeqNo = 7;
    EXPECT_EQ(inv.BuildNumberText(0), "07/2024");
    EXPECT_EQ(inv.BuildNumberText(1), "07/03/2024");
    EXPECT_EQ(inv.BuildNumberText(2), "07/P/2024");
    inv.PaymentKind = 9;
    EXPECT_EQ(inv.BuildNumberText(2), "07//2024");
    inv.SeqNo = 123;
    EXPECT_EQ(inv.BuildNumberText(0), "123/2024");
    inv.SeqNo = 12;
    EXPECT_EQ(inv.BuildNumberText(0), "12/2024");
    EXPECT_EQ(TInvoice::SeqNoFromNumberText(QStringLiteral("15/P/2024")), 15);
    EXPECT_EQ(TInvoice::SeqNoFromNumberText(QStringLiteral(" 42 ")), 42);
    EXPECT_EQ(TInvoice::SeqNoFromNumberText(QStringLiteral("FV/2024")), 0);
    EXPECT_EQ(TInvoice::SeqNoFromNumberText(QStringLiteral("")), 0);
}

TEST_F(InvoiceModel, GroupingComparisons)
{
    TInvoiceLine l = Line("1", "1.23456", 23);
    l.TabIds[1] = 55; // table 3
    EXPECT_FALSE(l.PriceDiffers(1.23456_d));
    EXPECT_FALSE(l.PriceDiffers(1.234560000000001_d));
    EXPECT_TRUE(l.PriceDiffers(1.23457_d));
    l.UnitPrice = TDecimal();
    EXPECT_FALSE(l.PriceDiffers(0.000000000001_d));
    EXPECT_TRUE(l.PriceDiffers(0.000000000002_d));
    EXPECT_TRUE(l.TabIdDiffers(2, 54));
    EXPECT_FALSE(l.TabIdDiffers(2, 55));
    EXPECT_FALSE(l.TabIdDiffers(0, 99));
    EXPECT_FALSE(l.TabIdDiffers(11, 99));
    l.WeighingIds << 4 << 9;
    EXPECT_TRUE(l.HasWeighing(9));
    EXPECT_FALSE(l.HasWeighing(5));
}

TEST_F(InvoiceModel, WeighingLineTexts)
{
    TInvoiceWgtLine w;
    w.Plate = QStringLiteral("WX 1234");
    w.TrailerNo = QStringLiteral("  ");
    EXPECT_EQ(w.GetPlatesText(), "WX 1234");
    w.TrailerNo = QStringLiteral("WX 99");
    EXPECT_EQ(w.GetPlatesText(), "WX 1234/WX 99");
    w.EntryTime = QDateTimeToDelphi(QDateTime(QDate(2024, 5, 6), QTime(7, 8, 9)));
    w.ExitTime = QDateTimeToDelphi(QDateTime(QDate(2024, 5, 6), QTime(8, 0)));
    w.EntryMass = 15000;
    w.ExitMass = 40000;
    w.Tare = 14000;
    w.NetMass = 25000;
    w.WeighingKind = 1;
    EXPECT_EQ(w.GetEntryTimeText(), "2024-05-06 07:08:09");
    EXPECT_EQ(w.GetExitTimeText(), QString());
    EXPECT_EQ(w.GetExitOrTareText(opt()), "14000");
    w.WeighingKind = 2;
    EXPECT_EQ(w.GetExitTimeText(), "2024-05-06 08:00:00");
    EXPECT_EQ(w.GetExitOrTareText(opt()), "40000");
    w.EntryTime = QDateTimeToDelphi(QDateTime(QDate(2024, 5, 6), QTime(0, 0)));
    EXPECT_EQ(w.GetEntryTimeText(), "2024-05-06");
    TInvoice inv;
    inv.WeighingLines = {w, w};
    EXPECT_EQ(inv.GetWeighingsNetText(opt()), "50000");
}

TEST(AmountInWords, PolishWords)
{
    struct
    {
        const char *amount;
        const char *words;
    } cases[] = {
        {"0", "zero"},
        {"0.50", " 50/100"},
        {"1", "jeden"},
        {"12", "dwanaście"},
        {"1000", "jeden tysiąc"},
        {"2000", "dwa tysiące"},
        {"5000", "pięć tysięcy"},
        {"12000", "dwanaście tysięcy"},
        {"22000", "dwadzieścia dwa tysiące"},
        {"101000", "sto jeden tysięcy"},
        {"1001000", "jeden milion jeden tysiąc"},
        {"1234.56", "jeden tysiąc dwieście trzydzieści cztery 56/100"},
        {"-15", "piętnaście"},
        {"245", "dwieście czterdzieści pięć"},
        {"1000000000", "jeden miliard"},
        {"3000000004", "trzy miliardy cztery"},
        // The amount in grosze first: never "100/100".
        {"0.995", "jeden"},
        {"12.999", "trzynaście"},
        {"7.005", "siedem 1/100"},
        // Past 2 147 483 647 the tables go on.
        {"2147483648", "dwa miliardy sto czterdzieści siedem milionów czterysta osiemdziesiąt trzy tysiące "
                       "sześćset czterdzieści osiem"},
        {"5000000000000000", "pięć biliardów"},
        {"1000000000000000000", "1000000000000000000"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.amount);
        EXPECT_EQ(TInvoice::AmountInWords(D(c.amount), QStringLiteral(" PLN")), QString::fromUtf8(c.words) + " PLN");
    }
    EXPECT_EQ(TInvoice::GroupToWords(QStringLiteral("012")), QString::fromUtf8(" dwanaście"));
    EXPECT_EQ(TInvoice::GroupToWords(QStringLiteral("245")), QString::fromUtf8(" dwieście czterdzieści pięć"));
    EXPECT_EQ(TInvoice::GroupToWords(QStringLiteral("2x5")), QString());
    EXPECT_EQ(TInvoice::GroupToWords(QStringLiteral("24")), QString());
}
