// Cash slips: the slip's derived values and money rules, and the slip data module
// over a real station database with weighings stored by the weighing module: slips
// from weighings (pieces, tonnes, discounts, a weighing's invoice), priced alike on a
// slip and an invoice, numbering per kind and year, storing, editing, deleting, a
// number the kind holds, a stored slip keeping its year, and the slip list's sum.

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTableView>
#include <QTreeWidget>
#include <QtTest/QTest>

#include "core/vykDbUtils.h"
#include "core/vykPlatform.h"
#include "core/vykResources.h"
#include "core/widgets/frmAccessRights.h"
#include "core/widgets/vykDecimalSpinBox.h"
#include "dictionaries/dictData.h"
#include "dictionaries/modTabOne.h"
#include "dictionaries/windows/frmTabOneAddOrEdit.h"
#include "invoices/cash/frmKpDetail.h"
#include "invoices/cash/frmKpLine.h"
#include "invoices/cash/frmKpList.h"
#include "invoices/cash/modKp.h"
#include "invoices/prices/frmDiscountList.h"
#include "invoices/prices/frmPriceEdit.h"
#include "invoices/prices/frmPriceExtList.h"
#include "invoices/prices/frmPriceList.h"
#include "invoices/support/InvoicesFixture.h"
#include "station/StationAssembly.h"
#include "support/WindowDriver.h"
#include "shell/support/OptionsFixture.h"
#include "weighlist/WeighListHooks.h"
#include "weighlist/modWeighList.h"

using namespace DecimalLiterals;

namespace {

// Net and gross are taken as given, with no check that they agree, so a test can pair amounts
// freely. The texts are read as Latin-1 with a decimal point; the rate is a whole percent.
TItemKpLine Line(const char *net, int rate, const char *gross, bool deleted = false)
{
    TItemKpLine l;
    l.Net = TDecimal::FromString(QString::fromLatin1(net));
    l.VatRate = rate;
    l.Gross = TDecimal::FromString(QString::fromLatin1(gross));
    l.Deleted = deleted;
    return l;
}

} // namespace

using CashSlipModel = InvoicesTest;

// Runs the line's text getters over a table, then over one line filled step by step. The printed
// VAT is computed from net and rate when the rate is above zero. With rate 0 and kind 0 the
// carried amount is printed instead, and kinds 1 and 2 print zero with their own mark.
TEST_F(CashSlipModel, LineValues)
{
    struct Case
    {
        const char *net;
        int rate;
        int kind;
        // In the first row the rate is 0, so 12.346 is shown, rounded to 12,35. The second row
        // carries the same amount, but its rate of 23 wins and 100 gives 23,00.
        const char *carried; // an invoice's VAT total
        const char *vatText;
    } cases[] = {
        {"100", 0, 0, "12.346", "12,35 (0%)"},
        {"100", 23, 0, "12.346", "23,00 (23%)"},
        {"113.89", 8, 0, "0", "9,11 (8%)"},
        {"10.05", 5, 0, "0", "0,50 (5%)"}, // 0.5025 rounds down
        {"50", 0, 1, "0", "0,00 (zw)"},
        {"50", 0, 2, "0", "0,00 (np)"},
        {"-10.10", 5, 0, "0", "-0,51 (5%)"}, // halves away from zero
    };
    for (const Case &c : cases) {
        TItemKpLine l;
        l.Net = TDecimal::FromString(QString::fromLatin1(c.net));
        l.VatRate = c.rate;
        l.VatKind = c.kind;
        // Set after the rate and the kind, and in the rows with a rate as well, to show that a
        // carried amount does not displace the computed one.
        l.SetVatValue(TDecimal::FromString(QString::fromLatin1(c.carried)));
        EXPECT_EQ(l.GetVatValueText(), QString::fromLatin1(c.vatText)) << c.net << " " << c.rate;
    }
    TItemKpLine l;
    // A unit price that was not set gives an empty text, not "0".
    EXPECT_EQ(l.GetUnitPriceText(), QString());
    // Trailing zeros of a unit price are cut, so 8.50000 reads "8,5", while net and gross below
    // keep two decimals.
    l.UnitPrice = 8.50000_d;
    EXPECT_EQ(l.GetUnitPriceText(), QStringLiteral("8,5"));
    l.Net = 17_d;
    l.Gross = 20.91_d;
    EXPECT_EQ(l.GetNetText(), QStringLiteral("17,00"));
    EXPECT_EQ(l.GetGrossText(), QStringLiteral("20,91"));

    l.Description = QStringLiteral("PS Piasek");
    EXPECT_EQ(l.GetDescription(), QStringLiteral("PS Piasek"));
    l.WeighingNumber = QStringLiteral("12/2024");
    EXPECT_EQ(l.GetDescription(), QStringLiteral("PS Piasek, Nr ważenia: 12/2024"));
    // The weighing number is still set here, so the text before cutting is longer than 600
    // characters. The limit of 500 holds for the finished text, suffix included.
    l.Description = QString(600, QLatin1Char('x'));
    EXPECT_EQ(l.GetDescription().size(), 500);
}

// Follows one slip through its sum, currency, payment and party texts, changing it in place. The
// steps build on each other: the currency and payment set early are still there when Clear is
// checked at the end.
TEST_F(CashSlipModel, SlipValues)
{
    TItemKpData kp;
    EXPECT_EQ(kp.PaymentDays, 7);
    EXPECT_EQ(kp.GetSumText(), QStringLiteral("0,00"));
    kp.AddLine(Line("100", 23, "123.00"));
    // Marked deleted, so its 54.00 stays out of the sum although the line remains in the list:
    // 123.00 + 10.80 = 133.80.
    kp.AddLine(Line("50", 8, "54.00", true));
    kp.AddLine(Line("10", 8, "10.80"));
    EXPECT_EQ(kp.GetSum(), 133.80_d);
    EXPECT_EQ(kp.GetSumText(), QStringLiteral("133,80"));
    EXPECT_EQ(kp.GetAmountInWords(), TInvoice::AmountInWords(133.80_d, strtxtInvoicePLN));
    EXPECT_EQ(kp.GetCurrencySymbol(), strtxtPLN);
    // The code picks both the symbol and the currency used in the amount in words, so the two have
    // to change together.
    kp.Currency = 2;
    EXPECT_EQ(kp.GetCurrencySymbol(), strtxtInvoiceGBP);
    EXPECT_EQ(kp.GetAmountInWords(), TInvoice::AmountInWords(133.80_d, strtxtInvoiceGBP));
    // A code without a symbol also leaves the amount in words empty, rather than giving words with
    // no currency.
    kp.Currency = 7;
    EXPECT_EQ(kp.GetCurrencySymbol(), QString());
    EXPECT_EQ(kp.GetAmountInWords(), QString());
    EXPECT_EQ(kp.GetPaymentText(), QStringLiteral("Typ płatności: gotówka"));
    // The days are printed for type 1 but not for type 0, even though the slip holds a number of
    // days in both cases.
    kp.PaymentType = 1;
    kp.PaymentDays = 14;
    EXPECT_EQ(kp.GetPaymentText(), QStringLiteral("Typ płatności: przelew (14 dni)"));
    // A slip whose lines are all deleted sums to zero, just like a slip without lines.
    for (auto &l : kp.Lines)
        l->Deleted = true;
    EXPECT_EQ(kp.GetSum(), 0_d);

    // The program's LF CR and an editor's CR LF read alike; extra parts are dropped.
    kp.SellerText = QStringLiteral("Żwirownia\n\rLeśna 5\n\r\n\r  05-800 Pruszków \n\rtel. 22 1\n\rNIP: 1\n\rnadmiar");
    kp.CustomerText = QStringLiteral("Budex S.A.\r\nPolna 1\r\n");
    // Splitting skips the blank part and trims the others, so the postcode line lands at index 2
    // and the NIP at index 4. The customer text has two parts and ends with a line break; its
    // third part reads as empty.
    kp.SplitSellerLines();
    kp.SplitCustomerLines();
    EXPECT_EQ(kp.SellerLines[2], QStringLiteral("05-800 Pruszków"));
    EXPECT_EQ(kp.SellerLines[4], QStringLiteral("NIP: 1"));
    EXPECT_EQ(kp.CustomerLines[1], QStringLiteral("Polna 1"));
    EXPECT_EQ(kp.CustomerLines[2], QString());

    // Clearing brings the payment days back to the default of 7, not to zero (they were 14), and
    // empties the split party parts along with the texts they came from.
    kp.Clear();
    EXPECT_TRUE(kp.Lines.empty());
    EXPECT_EQ(kp.PaymentDays, 7);
    EXPECT_EQ(kp.SellerLines[0], QString());
}

// 1999 is the year handed in for numbers that name none: "12" and the empty text take it. "A/B"
// does have a year part, so it gives 0 and 0 instead of falling back. Spaces around either part
// are ignored.
TEST_F(CashSlipModel, NumberSplits)
{
    struct Case
    {
        const char *number;
        int lp;
        int year;
    } cases[] = {{"12/2024", 12, 2024}, {"12", 12, 1999}, {"A/B", 0, 0}, {" 7 / 2025 ", 7, 2025}, {"", 0, 1999}};
    for (const Case &c : cases) {
        // Starting from -1, a value no row expects, shows up an output that the split leaves
        // unset.
        int lp = -1;
        int year = -1;
        TItemKpData::SplitNumber(QString::fromLatin1(c.number), 1999, lp, year);
        EXPECT_EQ(lp, c.lp) << c.number;
        EXPECT_EQ(year, c.year) << c.number;
    }
}

// Gives each test its own slip module over the station database, with helpers that fill and store
// slips and report the module's own error text on failure. Rows written by one test can still be
// there for the next, which is why slips are retired in SetUp and tests delete the price and
// discount rows they add.
class CashSlipModule : public InvoicesDbTest
{
protected:
    void SetUp() override
    {
        InvoicesDbTest::SetUp();
        kp = std::make_unique<TModuleKp>(nullptr, &opt());
        ModuleKp = kp.get(); // the windows reach the module through the one instance
        // Retires the slips left by earlier tests and clears their series number, so that a test
        // can expect numbering to start at 1 and may reuse a number without a clash.
        exec(QStringLiteral("update KP_DANE set USUNIETY = 1, NR_SERII = null"));
    }
    void TearDown() override
    {
        // The module goes before the base class takes down what it set up, the reverse of the
        // order in SetUp.
        kp.reset();
        InvoicesDbTest::TearDown();
    }
    // Returns a slip even when filling fails, since a fatal assertion cannot be used in a function
    // that returns a value. Callers therefore check the number of lines with ASSERT_EQ before they
    // index into them.
    std::unique_ptr<TItemKpData> Fill(int kind, const QList<int> &ids, int currency = 0)
    {
        auto slip = std::make_unique<TItemKpData>();
        EXPECT_TRUE(kp->FillFromWeighings(kind, currency, ids, *slip)) << kp->LastError.toStdString();
        return slip;
    }
    // Reports a failed store but lets the test go on, so the returned id may be -1; a caller that
    // depends on it has to check.
    int Save(TItemKpData &slip)
    {
        const int id = kp->SaveKp(slip);
        EXPECT_GT(id, 0) << kp->LastError.toStdString();
        return id;
    }
    static int Year() { return QDate::currentDate().year(); }

    // Owns the module; ModuleKp is a plain pointer to the same object.
    std::unique_ptr<TModuleKp> kp;
};

// Two weighings of one customer go on one payment slip: the first is priced by the piece, the
// second by mass in a station that works in tonnes. Both products cost 10 and carry a 15 %
// discount, so the difference in the results comes from the unit and the VAT rate.
TEST_F(CashSlipModule, SlipFromWeighingsPricedByPiecesTonnesAndDiscount)
{
    // The mass of one piece makes this product a piece product: 14050 - 14000 = 50 kg, which at 25
    // kg a piece is the 2 pieces given to the weighing.
    exec(QStringLiteral("insert into TAB_1 (ID, KOD, WARTOSC, CENA_JEDN, STAWKA_VAT, MASA_1_SZTUKI) values "
                        "(211, 'PL', 'Paleta', 10, 23, 25)"));
    // Has a separate name for invoices, and the slip line is expected to use that name and not the
    // plain one.
    exec(QStringLiteral("insert into TAB_1 (ID, KOD, WARTOSC, WARTOSC_DLA_FV, CENA_JEDN, STAWKA_VAT) values "
                        "(212, 'GR', 'Grys', 'Grys bazaltowy', 10, 8)"));
    exec(QStringLiteral("insert into FAKTURY_RABATY (ID, ID_KLIENT, ID_TAB_1, RABAT) values (8101, 101, 211, 15)"));
    exec(QStringLiteral("insert into FAKTURY_RABATY (ID, ID_KLIENT, ID_TAB_1, RABAT) values (8102, 101, 212, 15)"));
    const int pieces = StoreWeighing({101, 211, 14050, 14000, 2});
    const int mass = StoreWeighing({101, 212, 15234, 14000});
    opt().MassUnitIdx = 2; // tonnes
    opt().KpShowWeighingNumber = true;
    auto slip = Fill(kpPayment, {pieces, mass});
    ASSERT_EQ(slip->Lines.size(), 2u);
    EXPECT_EQ(slip->Kind, kpPayment);
    const TItemKpLine &a = *slip->Lines[0];
    // 10 less 15 % is 8.50 a piece, times 2 pieces is 17.00, and with 23 % VAT 20.91. The
    // station's tonnes leave a piece price alone.
    EXPECT_EQ(a.UnitPrice, 8.5_d);
    EXPECT_EQ(a.Net, 17_d);
    EXPECT_EQ(a.Gross, 20.91_d);
    EXPECT_EQ(a.Description, QStringLiteral("PL Paleta"));
    EXPECT_EQ(a.WeighingId, pieces);
    EXPECT_EQ(a.ProductId, 211);
    // The weighing number is kept in its own field; Description stays plain, because
    // GetDescription appends the number itself.
    EXPECT_FALSE(a.WeighingNumber.isEmpty());
    const TItemKpLine &b = *slip->Lines[1];
    // 15234 - 14000 = 1234 kg, times 10, less 15 %, is 10489. The unit price is turned from 8.50 a
    // kilogram to 8500 a tonne, and 10489 with 8 % VAT is 11328.12.
    EXPECT_EQ(b.Net, 10489_d);
    EXPECT_EQ(b.UnitPrice, 8500_d);
    EXPECT_EQ(b.GetUnitPriceText(), QStringLiteral("8500"));
    EXPECT_EQ(b.Gross, 11328.12_d);
    EXPECT_EQ(b.Description, QStringLiteral("GR Grys bazaltowy"));
    EXPECT_EQ(slip->SellerId, 1);
    EXPECT_EQ(slip->CustomerId, 101);
    const QStringList seller = TItemKpData::SplitPartyText(slip->SellerText);
    EXPECT_EQ(seller.value(0), QStringLiteral("Żwirownia Sp. z o.o."));
    EXPECT_EQ(seller.value(3), QStringLiteral("NIP: 534-000-11-22"));
    EXPECT_EQ(TItemKpData::SplitPartyText(slip->CustomerText),
              QStringList({QStringLiteral("Budex S.A."), QStringLiteral("Polna 1"), QStringLiteral("00-001 Warszawa"),
                           QStringLiteral("NIP: 525-111-22-33")}));

    // No weighing: a cleared slip of the kind.
    auto empty = Fill(kpPayment, {});
    EXPECT_EQ(empty->Kind, kpPayment);
    EXPECT_TRUE(empty->Lines.empty());
    EXPECT_TRUE(empty->SellerText.isEmpty());
    // The discounts would change the prices of later weighings of this customer and these
    // products. The two products stay, so their ids must not be inserted again elsewhere.
    exec(QStringLiteral("delete from FAKTURY_RABATY where ID in (8101, 8102)"));
}

// Prices a weighing once as an invoice and once as a slip and compares the money exactly. The
// amounts are picked so that the place of rounding matters: 0.0437 less 3 % is 0.042389, which
// over 24123 kg gives 1022.55, while a price first rounded to 0.04239 would give 1022.57.
TEST_F(CashSlipModule, OneWeighingCostsTheSameOnASlipAndAnInvoice)
{
    exec(QStringLiteral("insert into TAB_1_CENA (ID, ID_TAB_1, CENA_JEDN, STAWKA_VAT, LIMIT_OD, LIMIT_DO, ID_TYP_WAZENIA, "
                        "ID_WALUTA, VAT_TYP, USUNIETY) values (7101, 201, 0.0437, 23, 0, NULL, 1, 0, 0, 0)"));
    exec(QStringLiteral("insert into FAKTURY_RABATY (ID, ID_KLIENT, ID_TAB_1, RABAT) values (8103, 101, 201, 3)"));
    const int listed = StoreWeighing({101, 201, 38123, 14000});
    // This weighing gets a price row of its own below, with 8 % VAT, so the second pass covers a
    // price that does not come from the price list.
    const int own = StoreWeighing({101, 201, 29871, 13000});
    exec(QStringLiteral("insert into WAZENIA_CENY (ID, ID_WAZENIA, CENA, VAT, USUNIETY) values (9101, %1, 0.0612, 8, 0)")
             .arg(own));
    for (int w : {listed, own}) {
        TInvoice inv;
        inv.AddWeighingId(w);
        // The invoice is filled but not saved, so no stored invoice exists for the weighing. That
        // is why the slip prices the weighing itself, even with KpInvoiceDataFirst on.
        ASSERT_GT(invoices->FillFromWeighings(inv, false, 0, 0), 0);
        ASSERT_EQ(inv.Lines.size(), 1u);
        opt().KpInvoiceDataFirst = true;
        auto slip = Fill(kpReceipt, {w});
        ASSERT_EQ(slip->Lines.size(), 1u);
        EXPECT_EQ(slip->Lines[0]->Net, inv.Lines[0]->GetNet()) << w;
        EXPECT_EQ(slip->Lines[0]->VatRate, inv.Lines[0]->VatRate) << w;
        EXPECT_EQ(slip->Lines[0]->Gross, inv.Lines[0]->GetGross()) << w;
    }
    exec(QStringLiteral("delete from TAB_1_CENA where ID = 7101"));
    exec(QStringLiteral("delete from FAKTURY_RABATY where ID = 8103"));
}

// Every way a weighing is priced (its own price, a contract, a price-list entry by
// direction, mass range and currency, the product's price by mass or by the piece, the
// customer's or the product's discount, an exempt kind) reaches the slip as the
// invoices' routine prices it, row by row in the list's order, a repeat kept and parts
// that are no id skipped; and the slip's line costs what the invoice's line costs.
TEST_F(CashSlipModule, EveryWayOfPricingReachesTheSlipAsTheInvoicesRoutinePricesIt)
{
    // Carries a discount on the product itself, for a customer who has none of their own for it.
    exec(QStringLiteral("insert into TAB_1 (ID, KOD, WARTOSC, CENA_JEDN, STAWKA_VAT, RABAT) values "
                        "(215, 'KM', 'Kamień', 0.06, 23, 4)"));
    // VAT kind 1 together with a rate of 8: the row holds both, and slip and invoice must agree on
    // what becomes of the pair.
    exec(QStringLiteral("insert into TAB_1 (ID, KOD, WARTOSC, CENA_JEDN, STAWKA_VAT, VAT_TYP) values "
                        "(216, 'ZM', 'Ziemia', 0.02, 8, 1)"));
    // Values follow the column list below: id, product, price, VAT, lower and upper limit,
    // direction, currency. A NULL upper limit leaves the range open. The first two entries meet at
    // 30000 kg, and the third competes with them in another currency.
    const char *entries[] = {
        "(7201, 201, 0.0437, 23, 0, 30000, 1, 0)", // issues below 30 t
        "(7202, 201, 0.0401, 8, 30000, NULL, 1, 0)", // issues from 30 t
        "(7203, 201, 0.0110, 23, 0, NULL, 1, 1)", // issues in EUR
    };
    for (const char *e : entries)
        exec(QStringLiteral("insert into TAB_1_CENA (ID, ID_TAB_1, CENA_JEDN, STAWKA_VAT, LIMIT_OD, LIMIT_DO, "
                            "ID_TYP_WAZENIA, ID_WALUTA) values ")
             + QLatin1String(e));
    exec(QStringLiteral("insert into FAKTURY_RABATY (ID, ID_KLIENT, ID_TAB_1, RABAT) values (8201, 101, 201, 3)"));
    // The dates are set around the current day, so the contract is valid whenever the test runs.
    exec(QStringLiteral("insert into UMOWY (ID, NR_UMOWY, TYP_UMOWY, DATA_OD, DATA_DO, ID_KLIENT, TYP_WAZENIA) "
                        "values (8301, 'KP-U/1', 0, current_date - 10, current_date + 10, 102, NULL)"));
    exec(QStringLiteral("insert into UMOWY_POZYCJE (ID, ID_UMOWY, ID_PRODUKT, CENA_JEDN, VAT, RABAT) values "
                        "(8311, 8301, 202, 0.09, 8, 5)"));
    // The order matters, as later steps pick entries by index: number 3 gets its own price and
    // number 4 is the repeated one. The first has 40000 - 14000 = 26000 kg and falls under the 30
    // t entry, the second 50000 - 12000 = 38000 kg and falls into the open one.
    const QList<int> weighings = {
        StoreWeighing({101, 201, 40000, 14000}),         // entry below 30 t, the customer's discount
        StoreWeighing({101, 201, 50000, 12000}),         // entry from 30 t
        StoreWeighing({101, 201, 20000, 12000, 0, 0, 0}), // an intake: the product's price
        StoreWeighing({101, 202, 30000, 12000}),         // its own price
        StoreWeighing({102, 202, 30000, 12000}),         // the contract's price and discount
        StoreWeighing({102, 215, 30000, 12000}),         // the product's price and discount
        StoreWeighing({101, 203, 15000, 14000, 40}),     // by the piece
        StoreWeighing({102, 216, 30000, 12000}),         // exempt
    };
    exec(QStringLiteral("insert into WAZENIA_CENY (ID, ID_WAZENIA, CENA, VAT) values (9201, %1, 0.0612, 5)")
             .arg(weighings[3]));

    // Filled by the routine below as a side effect, over both currencies, to prove later that the
    // table really reaches the different price sources.
    QSet<int> sources;
    // Asks the invoices' stored procedure for one weighing's price and turns the answer into a
    // text. The text must have the same layout as the one built from the slip's rows further down,
    // since the two are compared as strings, price decimals included.
    auto routine = [&](int w, int currency) {
        TDbTransaction t;
        InitTransaction(&t);
        TDbStoredProc p;
        PrepareStoredProc(&p, &t, QStringLiteral("FV_CENA_WAZENIA"));
        p.ParamByName(QStringLiteral("ID_WAZENIA")).SetAsInteger(w);
        p.ParamByName(QStringLiteral("ID_KLIENT")).SetAsInteger(0);
        p.ParamByName(QStringLiteral("ID_WALUTA")).SetAsInteger(currency);
        p.ExecProc();
        sources << p.ParamByName(QStringLiteral("ZRODLO")).AsInteger();
        const QString r = QStringLiteral("%1 %2 %3/%4/%5")
                              .arg(w)
                              .arg(p.ParamByName(QStringLiteral("CENA_JEDN")).AsString())
                              .arg(p.ParamByName(QStringLiteral("STAWKA_VAT")).AsInteger())
                              .arg(p.ParamByName(QStringLiteral("VAT_TYP")).AsInteger())
                              .arg(p.ParamByName(QStringLiteral("RABAT")).AsInteger());
        // The output parameters are read before the transaction ends.
        t.Commit();
        return r;
    };
    // Backwards, with a repeat and parts that are no id.
    QList<int> listed(weighings.rbegin(), weighings.rend());
    listed << weighings[4];
    QStringList parts;
    for (int w : listed)
        parts << QString::number(w);
    // With the three inserts the list starts like "a,b,x,c,,1234567890,d": a letter, an empty part
    // and a ten-digit number. The number would fit a 32-bit integer, yet it must bring no row and
    // no error.
    parts.insert(2, QStringLiteral("x"));
    parts.insert(4, QString());
    parts.insert(5, QStringLiteral("1234567890"));
    for (int currency : {0, 1}) {
        QStringList expected;
        // Built from the clean list, so one row is expected per real id, the repeated one twice,
        // and none for the three odd parts.
        for (int w : listed)
            expected << routine(w, currency);
        TDbTransaction t;
        InitTransaction(&t);
        TDbQuery q;
        // Reads the whole list in a single call, while the expected rows came from one procedure
        // call per weighing.
        PrepareQuery(&q, &t, QStringLiteral("select * from KP_WAZENIA_SELECT(:IDS, :CURRENCY)"));
        q.ParamByName(QStringLiteral("IDS")).SetAsString(parts.join(QLatin1Char(',')));
        q.ParamByName(QStringLiteral("CURRENCY")).SetAsInteger(currency);
        QStringList rows;
        for (q.Open(); !q.Eof(); q.Next())
            rows << QStringLiteral("%1 %2 %3/%4/%5")
                        .arg(q.FieldByName(QStringLiteral("ID_WAZENIA")).AsInteger())
                        .arg(q.FieldByName(QStringLiteral("PRODUKT_CENA")).AsString())
                        .arg(q.FieldByName(QStringLiteral("PRODUKT_VAT")).AsInteger())
                        .arg(q.FieldByName(QStringLiteral("VAT_TYP")).AsInteger())
                        .arg(q.FieldByName(QStringLiteral("PRODUKT_RABAT")).AsInteger());
        q.Close();
        t.Commit();
        EXPECT_EQ(rows, expected) << "currency " << currency;
    }
    // The table holds every source: own price, price list, product, contract, none.
    EXPECT_EQ(sources, (QSet<int>{0, 1, 2, 3, 4}));

    opt().KpInvoiceDataFirst = true;
    // Each weighing now goes through both modules alone and in currency 0. This checks the
    // finished amounts, where the loop above checked price, rate and discount.
    for (int w : weighings) {
        TInvoice inv;
        inv.AddWeighingId(w);
        ASSERT_GT(invoices->FillFromWeighings(inv, false, 0, 0), 0);
        ASSERT_EQ(inv.Lines.size(), 1u);
        auto slip = Fill(kpReceipt, {w});
        ASSERT_EQ(slip->Lines.size(), 1u);
        EXPECT_EQ(slip->Lines[0]->Net, inv.Lines[0]->GetNet()) << w;
        EXPECT_EQ(slip->Lines[0]->VatRate, inv.Lines[0]->VatRate) << w;
        EXPECT_EQ(slip->Lines[0]->VatKind, inv.Lines[0]->VatKind) << w;
        EXPECT_EQ(slip->Lines[0]->Gross, inv.Lines[0]->GetGross()) << w;
    }
    // The contract's position refers to the contract, so it is deleted first.
    exec(QStringLiteral("delete from UMOWY_POZYCJE where ID = 8311"));
    exec(QStringLiteral("delete from UMOWY where ID = 8301"));
    exec(QStringLiteral("delete from FAKTURY_RABATY where ID = 8201"));
    exec(QStringLiteral("delete from TAB_1_CENA where ID in (7201, 7202, 7203)"));
}

// Weighings of two invoices listed in turn: each row carries its own invoice's totals
// and weighing numbers.
// The texts of each row are those of its own weighing's enterprise, customer and
// product, also when the rows change between enterprises, customers, one-off customers
// (their texts as the weighing holds them, also for a customer id that is gone) and a
// product that is gone (its code and name as the weighing holds them). A slip takes its
// customer's text from its last row, without the parts of the rows before it.
TEST_F(CashSlipModule, EachRowCarriesTheTextsOfItsOwnWeighing)
{
    // A second enterprise, so that the seller's texts can change from one row to the next.
    exec(QStringLiteral("insert into LICENCJA (ID, NAZWA_FIRMY, ADRES, KOD_POCZTOWY, TEL, NIP) values "
                        "(2, 'Kopalnia Piasku Sp. j.', 'Długa 8', '05-500 Piaseczno', '22 111 22 33', '123-45-67-890')"));
    const int plain = StoreWeighing({101, 201, 30000, 10000});
    const int otherSeller = StoreWeighing({101, 202, 31000, 10000});
    exec(QStringLiteral("update WAZENIA set ID_FIRMA_LICENCJA = 2 where ID = %1").arg(otherSeller));
    // Stores a normal weighing and then overwrites its customer data with texts held on the
    // weighing itself. Customer 0 stores a null id; another number is written as given, even if no
    // such customer exists. The name and street go straight between SQL quotes, so they must not
    // contain an apostrophe.
    auto oneOff = [&](int customer, const char *name, const char *street) {
        const int w = StoreWeighing({101, 201, 32000, 10000});
        exec(QStringLiteral("update WAZENIA set ID_KLIENT = %1, NAZWA_FIRMY = '%2', KLIENT_ADRES = '%3', "
                            "KLIENT_KOD_POCZTOWY = '00-950 Warszawa', KLIENT_NIP_NR_DOWODU = 'AB 123456' where ID = %4")
                 .arg(customer > 0 ? QString::number(customer) : QStringLiteral("null"))
                 .arg(QString::fromUtf8(name), QString::fromUtf8(street))
                 .arg(w));
        return w;
    };
    const int walkIn = oneOff(0, "Jan Kowalski", "Krótka 2");
    const int walkIn2 = oneOff(0, "Anna Nowak", "Szeroka 9");
    const int farmer = StoreWeighing({102, 202, 33000, 10000});
    // Customer 199 is not in the customer table, so the texts must come from the weighing although
    // it does hold an id.
    const int gone = oneOff(199, "Firma Dawna", "Stara 1");
    const int goneProduct = StoreWeighing({102, 201, 34000, 10000});
    // Product 299 does not exist either; the code and name written here are the only ones the row
    // can show.
    exec(QStringLiteral("update WAZENIA set ID_TAB_1 = 299, KOD1 = 'XX', WARTOSC1 = 'Towar wycofany' where ID = %1")
             .arg(goneProduct));
    // Neighbouring rows differ in seller, customer or product, and two weighings come back later
    // in the list. A text left over from the row before, or remembered for the wrong id, would
    // show as a difference.
    const QList<int> listed = {plain, otherSeller, walkIn, walkIn2, plain, farmer, gone, walkIn, goneProduct, plain};

    // The reference query and the slip's procedure both return these column names, so one function
    // can read either result.
    const QStringList names = {
        QStringLiteral("ID_WAZENIA"),         QStringLiteral("NR_WAZENIA"),     QStringLiteral("ID_FIRMA_LICENCJA"),
        QStringLiteral("LICENCJA_NAZWA"),     QStringLiteral("LICENCJA_ADRES"), QStringLiteral("LICENCJA_POCZTA"),
        QStringLiteral("LICENCJA_TEL"),       QStringLiteral("LICENCJA_NIP"),   QStringLiteral("ID_KLIENT"),
        QStringLiteral("KLIENT_NAZWA"),       QStringLiteral("KLIENT_ADRES"),   QStringLiteral("KLIENT_POCZTA"),
        QStringLiteral("KLIENT_NIP"),         QStringLiteral("ID_PRODUKT"),     QStringLiteral("PRODUKT_KOD"),
        QStringLiteral("PRODUKT_NAZWA"),      QStringLiteral("PRODUKT_WARTOSC_DLA_FV"),
        QStringLiteral("NETTO_BEZ_ZANIECZYSZCZEN"), QStringLiteral("ID_TAB_4")};
    auto rowText = [&](TDbQuery &q) {
        QStringList values;
        for (const QString &n : names) {
            const TDbValue &v = q.FieldByName(n);
            // A null gets its own mark, because as plain text it could not be told from an empty
            // string.
            values << (v.IsNull() ? QStringLiteral("<null>") : v.AsString());
        }
        return values.join(QLatin1Char('|'));
    };
    // What each weighing's own rows say, read one weighing at a time.
    QStringList expected;
    {
        TDbTransaction t;
        InitTransaction(&t);
        TDbQuery q;
        for (int w : listed) {
            // The query is prepared anew for each weighing, so nothing can carry over between
            // rows. Left joins keep a weighing whose customer or product is gone. The customer's
            // fields switch together on a missing customer, so an empty field of an existing
            // customer is not patched from the weighing, while the product's code and name fall
            // back one by one.
            PrepareQuery(&q, &t,
                         QStringLiteral(
                             "select W.ID ID_WAZENIA, W.NR_WAZENIA, W.ID_FIRMA_LICENCJA, L.NAZWA_FIRMY LICENCJA_NAZWA, "
                             "L.ADRES LICENCJA_ADRES, L.KOD_POCZTOWY LICENCJA_POCZTA, L.TEL LICENCJA_TEL, "
                             "L.NIP LICENCJA_NIP, W.ID_KLIENT, IIF(K.ID is null, W.NAZWA_FIRMY, K.NAZWA_FIRMY) "
                             "KLIENT_NAZWA, IIF(K.ID is null, W.KLIENT_ADRES, K.ADRES) KLIENT_ADRES, "
                             "IIF(K.ID is null, W.KLIENT_KOD_POCZTOWY, K.KOD_POCZTOWY) KLIENT_POCZTA, "
                             "IIF(K.ID is null, W.KLIENT_NIP_NR_DOWODU, K.NIP_NR_DOWODU) KLIENT_NIP, "
                             "W.ID_TAB_1 ID_PRODUKT, coalesce(P.KOD, W.KOD1) PRODUKT_KOD, "
                             "coalesce(P.WARTOSC, W.WARTOSC1) PRODUKT_NAZWA, P.WARTOSC_DLA_FV PRODUKT_WARTOSC_DLA_FV, "
                             "coalesce(W.NETTO_BEZ_ZANIECZYSZCZEN, W.NETTO, 0) NETTO_BEZ_ZANIECZYSZCZEN, W.ID_TAB_4 "
                             "from WAZENIA W left join LICENCJA L on L.ID = W.ID_FIRMA_LICENCJA "
                             "left join KLIENCI K on K.ID = W.ID_KLIENT left join TAB_1 P on P.ID = W.ID_TAB_1 "
                             "where W.ID = %1")
                             .arg(w));
            q.Open();
            ASSERT_FALSE(q.Eof()) << w;
            expected << rowText(q);
            q.Close();
        }
        t.Commit();
    }
    QStringList ids;
    for (int w : listed)
        ids << QString::number(w);
    QStringList rows;
    {
        TDbTransaction t;
        InitTransaction(&t);
        TDbQuery q;
        PrepareQuery(&q, &t, QStringLiteral("select * from KP_WAZENIA_SELECT(:IDS, 0)"));
        q.ParamByName(QStringLiteral("IDS")).SetAsString(ids.join(QLatin1Char(',')));
        for (q.Open(); !q.Eof(); q.Next())
            rows << rowText(q);
        q.Close();
        t.Commit();
    }
    // Joined into one text per side, so that a failure prints readable rows.
    EXPECT_EQ(rows.join(QLatin1Char('\n')).toStdString(), expected.join(QLatin1Char('\n')).toStdString());
    // These three look at the reference rows themselves. Without them the comparison would also
    // pass if both sides were wrong in the same way, for example if the updates above had not
    // taken effect.
    EXPECT_TRUE(expected[2].contains(QStringLiteral("Jan Kowalski|Krótka 2"))) << expected[2].toStdString();
    EXPECT_TRUE(expected[1].contains(QStringLiteral("Kopalnia Piasku"))) << expected[1].toStdString();
    EXPECT_TRUE(expected[8].contains(QStringLiteral("XX|Towar wycofany"))) << expected[8].toStdString();

    // A slip names the customer of its last weighing; a customer without a name by
    // its other parts, each once however many weighings repeat them.
    const QStringList walkIn2Text = {QStringLiteral("Anna Nowak"), QStringLiteral("Szeroka 9"),
                                     QStringLiteral("00-950 Warszawa"), QStringLiteral("NIP: AB 123456")};
    EXPECT_EQ(TItemKpData::SplitPartyText(Fill(kpReceipt, {plain, walkIn2})->CustomerText), walkIn2Text);
    const int nameless = oneOff(0, "", "Krótka 2");
    const int nameless2 = oneOff(0, "", "Krótka 2");
    // The last two rows have no name, so the text starts with the street. It must not borrow the
    // name from the first row, and two equal rows must not double the parts.
    EXPECT_EQ(TItemKpData::SplitPartyText(Fill(kpReceipt, {walkIn2, nameless, nameless2})->CustomerText),
              QStringList({QStringLiteral("Krótka 2"), QStringLiteral("00-950 Warszawa"),
                           QStringLiteral("NIP: AB 123456")}));
    // The same kinds of row the other way round: a full customer after a nameless one gives the
    // four parts without extras.
    EXPECT_EQ(TItemKpData::SplitPartyText(Fill(kpReceipt, {nameless, walkIn2})->CustomerText), walkIn2Text);
    // The weighing is put back under enterprise 1 before enterprise 2 is deleted, so that it does
    // not point at a missing row.
    exec(QStringLiteral("update WAZENIA set ID_FIRMA_LICENCJA = 1 where ID = %1").arg(otherSeller));
    exec(QStringLiteral("delete from LICENCJA where ID = 2"));
}

// Invoice A holds the first and third weighing and invoice B the second, so a slip over them in
// order of storing meets A, B and A again. Invoice data must stay with its own line in both
// settings of KpInvoiceDataFirst.
TEST_F(CashSlipModule, WeighingsOfTwoInvoicesInTurnKeepTheirInvoices)
{
    const int a1 = StoreWeighing({102, 202, 30000, 10000});
    const int b1 = StoreWeighing({102, 201, 32000, 10000});
    const int a2 = StoreWeighing({102, 202, 31000, 10000});
    // Fills, numbers and stores an invoice, and returns its id with the gross total worked out in
    // memory, against which the slip's line is later compared.
    auto invoice = [&](QList<int> ids, const char *number) {
        TInvoice inv;
        for (int w : ids)
            inv.AddWeighingId(w);
        EXPECT_GT(invoices->FillFromWeighings(inv, false, 0, 0), 0);
        inv.Number = QString::fromLatin1(number);
        const int id = invoices->SaveInvoice(inv);
        EXPECT_GT(id, 0) << invoices->LastError.toStdString();
        return std::make_pair(id, inv.GetGrossTotal());
    };
    const auto [a, aGross] = invoice({a1, a2}, "KP-FV/A");
    const auto [b, bGross] = invoice({b1}, "KP-FV/B");
    const QString number1 = scalar(QStringLiteral("select NR_WAZENIA from WAZENIA where ID = %1").arg(a1)).trimmed();
    const QString number2 = scalar(QStringLiteral("select NR_WAZENIA from WAZENIA where ID = %1").arg(a2)).trimmed();
    const QString numberB = scalar(QStringLiteral("select NR_WAZENIA from WAZENIA where ID = %1").arg(b1)).trimmed();

    // With the option off each weighing keeps a line of its own, in the order of the list, and
    // merely names its invoice.
    opt().KpInvoiceDataFirst = false;
    opt().KpShowWeighingNumber = true;
    auto slip = Fill(kpReceipt, {a1, b1, a2});
    ASSERT_EQ(slip->Lines.size(), 3u);
    EXPECT_EQ(slip->Lines[0]->InvoiceId, a);
    EXPECT_EQ(slip->Lines[1]->InvoiceId, b);
    EXPECT_EQ(slip->Lines[2]->InvoiceId, a);

    opt().KpInvoiceDataFirst = true;
    slip = Fill(kpReceipt, {a1, b1, a2});
    // Three weighings but two lines: the third belongs to invoice A, which already has a line, so
    // it adds nothing more.
    ASSERT_EQ(slip->Lines.size(), 2u);
    EXPECT_EQ(slip->Lines[0]->InvoiceId, a);
    EXPECT_EQ(slip->Lines[0]->Gross, aGross);
    const QStringList numbers = slip->Lines[0]->WeighingNumber.split(QLatin1Char(','));
    // Compared as a set, so the order of the numbers within the line is left open.
    EXPECT_EQ(QSet<QString>(numbers.begin(), numbers.end()), (QSet<QString>{number1, number2}));
    EXPECT_EQ(slip->Lines[1]->InvoiceId, b);
    EXPECT_EQ(slip->Lines[1]->Gross, bGross);
    EXPECT_EQ(slip->Lines[1]->WeighingNumber, numberB);
    // The invoice's rows after the other invoice's read it anew.
    slip = Fill(kpReceipt, {b1, a2});
    ASSERT_EQ(slip->Lines.size(), 2u);
    // One of A's two weighings is enough to bring in the invoice, and the line then carries A's
    // full total, not the share of that weighing.
    EXPECT_EQ(slip->Lines[1]->InvoiceId, a);
    EXPECT_EQ(slip->Lines[1]->Gross, aGross);
    opt().KpShowWeighingNumber = false;
}

// One stored invoice over two weighings is put on a slip twice: first as a single line for the
// invoice, then as a line per weighing. The second slip is also stored, to see which links reach
// the database.
TEST_F(CashSlipModule, AWeighingsInvoiceMakesOneLine)
{
    const int w1 = StoreWeighing({102, 202, 30000, 10000});
    const int w2 = StoreWeighing({102, 202, 31000, 10000});
    TInvoice inv;
    inv.AddWeighingId(w1);
    inv.AddWeighingId(w2);
    ASSERT_GT(invoices->FillFromWeighings(inv, false, 0, 0), 0);
    inv.Number = QStringLiteral("KP-FV/1");
    const int invoice = invoices->SaveInvoice(inv);
    ASSERT_GT(invoice, 0) << invoices->LastError.toStdString();

    opt().KpInvoiceDataFirst = true;
    opt().KpShowWeighingNumber = true;
    auto slip = Fill(kpReceipt, {w1, w2});
    ASSERT_EQ(slip->Lines.size(), 1u);
    const TItemKpLine &l = *slip->Lines[0];
    EXPECT_EQ(l.InvoiceId, invoice);
    EXPECT_EQ(l.Description, QStringLiteral("Faktura nr KP-FV/1"));
    // The amounts are the invoice's own totals, not prices worked out again from the weighings.
    EXPECT_EQ(l.Net, inv.GetNetTotal());
    EXPECT_EQ(l.Gross, inv.GetGrossTotal());
    EXPECT_EQ(l.VatRate, 8);
    // The line stands for a whole invoice, so it links to no single weighing or product.
    EXPECT_EQ(l.WeighingId, 0);
    EXPECT_EQ(l.ProductId, 0);
    EXPECT_FALSE(l.WeighingNumber.endsWith(QLatin1Char(',')));
    // Exactly one comma means two numbers, and the check before rules out that it is a trailing
    // one.
    EXPECT_EQ(l.WeighingNumber.count(QLatin1Char(',')), 1);

    // Without the option: one line per weighing, each naming the invoice, stored
    // without its weighing.
    opt().KpInvoiceDataFirst = false;
    opt().KpShowWeighingNumber = false;
    slip = Fill(kpReceipt, {w1, w2});
    ASSERT_EQ(slip->Lines.size(), 2u);
    EXPECT_EQ(slip->Lines[0]->InvoiceId, invoice);
    EXPECT_EQ(slip->Lines[1]->InvoiceId, invoice);
    // In memory the line still knows its weighing; the query after saving shows that the stored
    // row keeps the invoice link and drops this one.
    EXPECT_EQ(slip->Lines[1]->WeighingId, w2);
    slip->Number = kp->GetNextKpNumber(kpReceipt);
    const int id = Save(*slip);
    EXPECT_EQ(scalarInt(QStringLiteral("select count(*) from KP_POZYCJE where ID_KP = %1 and ID_WAZENIA is null "
                                       "and ID_FAKTURY = %2")
                            .arg(id)
                            .arg(invoice)),
              2);
}

// Takes one receipt through its life: number, store, load, edit, a clash over its number, delete.
// The steps depend on each other, as the later ones use the id and the number 1 taken at the
// start.
TEST_F(CashSlipModule, StoredEditedAndDeleted)
{
    const QString first = kp->GetNextKpNumber(kpReceipt);
    EXPECT_EQ(first, QStringLiteral("1/%1").arg(Year()));
    TItemKpData slip;
    slip.Number = first;
    slip.SellerId = 1;
    slip.SellerText = QStringLiteral("Żwirownia\n\rLeśna 5");
    slip.CustomerText = QStringLiteral("Jan Nowak\r\nKwiatowa 2");
    slip.PaymentType = 1;
    slip.PaymentDays = 21;
    slip.Currency = 1;
    // Deleted before it was ever stored, so no row is written for it. Its position still counts:
    // the line after it is stored with LP 2.
    TItemKpLine deletedNew = Line("5", 23, "6.15", true);
    slip.AddLine(deletedNew);
    TItemKpLine l = Line("113.89", 8, "123.00");
    l.Description = QStringLiteral("Zaliczka");
    l.Account = QStringLiteral("130-1");
    slip.AddLine(l);
    const int id = Save(slip);
    EXPECT_EQ(slip.Id, id);
    EXPECT_EQ(scalarInt(QStringLiteral("select count(*) from KP_POZYCJE where ID_KP = %1").arg(id)), 1);
    EXPECT_EQ(scalarInt(QStringLiteral("select LP from KP_POZYCJE where ID_KP = %1").arg(id)), 2);
    // The number "1/year" is also stored split into its parts, which lets the next number be found
    // per year.
    EXPECT_EQ(scalar(QStringLiteral("select KP_LP || ' ' || KP_ROK from KP_DANE where ID = %1").arg(id)),
              QStringLiteral("1 %1").arg(Year()));

    TItemKpData back;
    ASSERT_TRUE(kp->LoadKp(id, back));
    EXPECT_EQ(back.Number, first);
    // The kind was not set on the slip, so this shows that receipt is the default.
    EXPECT_EQ(back.Kind, kpReceipt);
    EXPECT_EQ(back.SellerId, 1);
    EXPECT_EQ(back.CustomerText, QStringLiteral("Jan Nowak\r\nKwiatowa 2"));
    EXPECT_EQ(back.PaymentType, 1);
    EXPECT_EQ(back.PaymentDays, 21);
    EXPECT_EQ(back.Currency, 1);
    // Neither the user nor the issue date was set above; both are filled in when the slip is
    // stored.
    EXPECT_EQ(back.UserId, 2);
    EXPECT_EQ(back.UserName, scalar(QStringLiteral("select trim(coalesce(NAZWISKO, '') || ' ' || coalesce(IMIE, '')) "
                                                   "from UZYTKOWNICY where ID = 2")));
    EXPECT_GT(back.IssueDate, 0);
    ASSERT_EQ(back.Lines.size(), 1u);
    EXPECT_EQ(back.Lines[0]->Description, QStringLiteral("Zaliczka"));
    EXPECT_EQ(back.Lines[0]->Account, QStringLiteral("130-1"));
    EXPECT_EQ(back.Lines[0]->Net, 113.89_d);
    EXPECT_EQ(back.Lines[0]->Gross, 123_d);
    EXPECT_EQ(back.GetSum(), 123_d);
    EXPECT_EQ(kp->GetNextKpNumber(kpReceipt), QStringLiteral("2/%1").arg(Year()));
    // Payments are counted apart from receipts, so their first number is still free.
    EXPECT_EQ(kp->GetNextKpNumber(kpPayment), QStringLiteral("1/%1").arg(Year()));
    // Format 1 leaves the year out of the text but counts on in the same series.
    opt().KpNumberFormat = 1;
    EXPECT_EQ(kp->GetNextKpNumber(kpReceipt), QStringLiteral("2"));
    opt().KpNumberFormat = 0;

    // Edit: the line goes, another comes.
    back.Lines[0]->Deleted = true;
    back.AddLine(Line("10", 0, "10.00"));
    EXPECT_EQ(Save(back), id);
    // Loading into a slip that already holds lines replaces them. If it added to them, the count
    // below would be higher than one.
    ASSERT_TRUE(kp->LoadKp(id, back));
    ASSERT_EQ(back.Lines.size(), 1u);
    EXPECT_EQ(back.Lines[0]->Gross, 10_d);
    // The stored sum follows the edit: the deleted line's 123.00 is gone and the new 10.00 is in.
    EXPECT_EQ(scalar(QStringLiteral("select SUMA from KP_DANE where ID = %1").arg(id)), QStringLiteral("10.00"));

    // The number is the kind's: another KP may not take it that year, a KW may.
    TItemKpData twin;
    // Without a year the number belongs to the current one, so a plain "1" clashes with the stored
    // "1/year".
    twin.Number = QStringLiteral("1");
    twin.AddLine(Line("1", 0, "1"));
    EXPECT_EQ(kp->SaveKp(twin), -1);
    // After a refused store the slip keeps id 0, so it still counts as new and the same object can
    // be stored again with a different kind.
    EXPECT_EQ(twin.Id, 0);
    twin.Kind = kpPayment;
    EXPECT_GT(Save(twin), 0);

    // Deleted: gone from reading, its number free again.
    EXPECT_TRUE(kp->DeleteKp(id));
    // Deleting a slip that is already deleted reports false.
    EXPECT_FALSE(kp->DeleteKp(id));
    // Reading a deleted slip succeeds and leaves id 0, so callers must look at the id: the return
    // value tells whether the read worked, not whether a slip was found.
    ASSERT_TRUE(kp->LoadKp(id, back));
    EXPECT_EQ(back.Id, 0);
    EXPECT_EQ(kp->GetNextKpNumber(kpReceipt), QStringLiteral("1/%1").arg(Year()));
}

TEST_F(CashSlipModule, AStoredSlipKeepsItsYear)
{
    TItemKpData slip;
    slip.Number = QStringLiteral("5");
    slip.AddLine(Line("1", 0, "1"));
    const int id = Save(slip);
    // Moves the stored slip to 2020 directly in the table. Date, year and series number have to
    // change together; the series text holds the kind, the year and the number.
    exec(QStringLiteral("update KP_DANE set DATA_WYSTAWIENIA = '2020-03-04 10:00', KP_ROK = 2020, "
                        "NR_SERII = '0/2020/5' where ID = %1")
             .arg(id));
    TItemKpData old;
    ASSERT_TRUE(kp->LoadKp(id, old));
    // The number "5" names no year, so saving has to take the year from the stored slip. Taking
    // the current year would move an old slip into this year's series.
    old.Lines[0]->Account = QStringLiteral("100");
    EXPECT_EQ(Save(old), id);
    EXPECT_EQ(scalarInt(QStringLiteral("select KP_ROK from KP_DANE where ID = %1").arg(id)), 2020);
    // So this year's 5 is still free.
    TItemKpData fresh;
    fresh.Number = QStringLiteral("5");
    fresh.AddLine(Line("2", 0, "2"));
    EXPECT_GT(Save(fresh), 0);
}

// Stores two receipts and a payment and reads the list under different filters. The arguments of
// OpenKpList used here are the slip to stand on, a part of the number, the first and last day, the
// customer and the kind, where 0, an empty text or -1 means no filter.
TEST_F(CashSlipModule, ListSumsTheListedSlips)
{
    auto add = [&](int kind, const char *number, const char *gross, int customer) {
        TItemKpData s;
        s.Kind = kind;
        s.Number = QString::fromLatin1(number);
        s.CustomerId = customer;
        s.CustomerText = QStringLiteral("Budex S.A.\n\rPolna 1");
        s.AddLine(Line(gross, 0, gross));
        return Save(s);
    };
    const int a = add(kpReceipt, "1/2030", "100.10", 101);
    add(kpReceipt, "2/2030", "20.05", 102);
    const int c = add(kpPayment, "1/2030", "7.00", 101);
    auto sum = kp->OpenKpList(c, QString(), 0, 0, 0, -1);
    ASSERT_TRUE(sum.has_value()) << kp->LastError.toStdString();
    // 100.10 + 20.05 + 7.00. Payments are added like receipts, not subtracted.
    EXPECT_EQ(*sum, 127.15_d);
    EXPECT_EQ(kp->QKpList->FieldByName(QStringLiteral("ID")).AsInteger(), c);
    // The model loads its rows in portions, so the row count is final only once nothing is left to
    // fetch.
    while (kp->DsKpList->canFetchMore(QModelIndex()))
        kp->DsKpList->fetchMore(QModelIndex());
    EXPECT_EQ(kp->DsKpList->rowCount(), 3);
    EXPECT_EQ(kp->DsKpList->data(kp->DsKpList->index(0, 0)).toString(), QStringLiteral("KW"));
    // The line breaks of the stored customer text become a single space, which keeps the row on
    // one line.
    EXPECT_EQ(kp->DsKpList->data(kp->DsKpList->index(0, 3)).toString(), QStringLiteral("Budex S.A. Polna 1"));
    EXPECT_EQ(kp->DsKpList->data(kp->DsKpList->index(0, 4)).toString(), QStringLiteral("7,00"));
    kp->CloseKpList();
    // A failed read gives -1 here, which no expected total equals, so it cannot pass for a sum of
    // zero.
    EXPECT_EQ(kp->OpenKpList(0, QString(), 0, 0, 0, kpReceipt).value_or(-1_d), 120.15_d);
    EXPECT_EQ(kp->OpenKpList(0, QString(), 0, 0, 101, -1).value_or(-1_d), 107.10_d);
    // The slip asked for as the current one does not match the number filter; the list still opens
    // and sums the one that does.
    EXPECT_EQ(kp->OpenKpList(a, QStringLiteral("2/"), 0, 0, 0, -1).value_or(-1_d), 20.05_d);
    // Midnight of today serves as both first and last day. The slips were stored later in the day,
    // so the last day has to count in full.
    const TDateTime today = QDateTimeToDelphi(QDateTime(QDate::currentDate(), QTime(0, 0)));
    EXPECT_EQ(kp->OpenKpList(0, QString(), today, today, 0, -1).value_or(-1_d), 127.15_d);
    EXPECT_EQ(kp->OpenKpList(0, QString(), today + 1, 0, 0, -1).value_or(-1_d), 0_d);
    kp->CloseKpList();

    // A failed read is a failure, not a total.
    module->ConnectionVykDB->Close();
    EXPECT_FALSE(kp->OpenKpList(0, QString(), 0, 0, 0, -1).has_value());
    EXPECT_EQ(kp->DsKpList->rowCount(), 0);
    // Opened again, as the database is still needed after this check.
    module->ConnectionVykDB->Open();
}

// ---- the windows, as an operator uses them ----------------------------------------

TEST_F(CashSlipModel, LineEditorFollowsNetAndGross)
{
    // Starts as a line made from a weighing and an invoice, to see which of those links survive an
    // edit.
    TItemKpLine line;
    line.WeighingId = 77;
    line.InvoiceId = 5;
    line.WeighingNumber = QStringLiteral("3/2024");
    line.Description = QStringLiteral("PS Piasek");
    QPointer<TFormKpLine> w = new TFormKpLine(nullptr, &opt(), &line);
    EXPECT_EQ(w->sePrice->value(), 0.0); // filling the window recomputes nothing
    w->seVat->setValue(23);
    w->seValueNet->setValue(100);
    EXPECT_DOUBLE_EQ(w->sePrice->value(), 123.0);
    w->seVat->setValue(8);
    // Typing the gross works backwards: 123 / 1.08 = 113.888..., rounded to 113.89.
    w->sePrice->setValue(123);
    EXPECT_DOUBLE_EQ(w->seValueNet->value(), 113.89);
    w->cmbVatType->setCurrentIndex(1); // "zw"
    // The exempt kind forces the rate to zero and locks the field, so the net of 50 set next gives
    // the same gross.
    EXPECT_EQ(w->seVat->value(), 0);
    EXPECT_FALSE(w->seVat->isEnabled());
    w->seValueNet->setValue(50);
    EXPECT_DOUBLE_EQ(w->sePrice->value(), 50.0);
    {
        // Answers the message boxes opened within this block and collects their texts.
        vyktest::TBoxAnswer answers;
        w->edtProductName->clear();
        w->actOkExecute();
        EXPECT_EQ(answers.Texts, QStringList{strtxtKpDetail_05});
    }
    w->edtProductName->setText(QStringLiteral(" Żwir "));
    w->edtAccount->setText(QStringLiteral("130"));
    w->actOkExecute();
    EXPECT_EQ(line.Description, QStringLiteral("Żwir"));
    // An accepted edit cuts the links to the weighing and the invoice, since the amounts may no
    // longer be theirs. The weighing number stays as text, so the description further down still
    // prints it.
    EXPECT_EQ(line.WeighingId, 0);
    EXPECT_EQ(line.InvoiceId, 0);
    EXPECT_EQ(line.Net, 50_d);
    EXPECT_EQ(line.Gross, 50_d);
    EXPECT_EQ(line.VatKind, 1);
    EXPECT_EQ(line.Account, QStringLiteral("130"));
    EXPECT_EQ(line.GetDescription(), QStringLiteral("Żwir, Nr ważenia: 3/2024"));
    delete w;
}

// An amount typed with a comma or with a point is the same exact amount on the line.
TEST_F(CashSlipModel, AnAmountTypedWithACommaOrAPointStoresTheSameValue)
{
    for (const char *typed : {"123,45", "123.45"}) {
        TItemKpLine line;
        line.Description = QStringLiteral("Piasek");
        QPointer<TFormKpLine> w = new TFormKpLine(nullptr, &opt(), &line);
        // The comma and point handling is that of TDecimalSpinBox, so a field changed back to an
        // ordinary spin box fails here first.
        ASSERT_NE(qobject_cast<TDecimalSpinBox *>(w->sePrice), nullptr);
        ASSERT_NE(qobject_cast<TDecimalSpinBox *>(w->seValueNet), nullptr);
        // The rate comes first because the net is worked out from the typed gross using it.
        w->seVat->setValue(23);
        // Selecting the old text lets the typed keys replace it instead of being inserted into it.
        w->sePrice->selectAll();
        QTest::keyClicks(w->sePrice, QString::fromLatin1(typed));
        w->sePrice->interpretText();
        EXPECT_EQ(w->sePrice->text(), QStringLiteral("123,45")) << typed; // shown with the station's separator
        w->edtAccount->setText(QStringLiteral("130"));
        w->actOkExecute();
        // Compared as decimals, not as doubles, so the stored amount must match exactly.
        EXPECT_EQ(line.Gross, TDecimal::FromString(QStringLiteral("123.45"))) << typed;
        EXPECT_EQ(line.Net, TDecimal::FromString(QStringLiteral("100.37"))) << typed; // 123.45 / 1.23
        delete w;
    }
}

// Presses "Ok" on a new payment slip again and again, mending one obstacle each time until it is
// stored, and then tries a second slip with the same number.
TEST_F(CashSlipModule, SlipEditorChecksAndStores)
{
    opt().KpPrintNetAndVat = false;
    TItemKpData slip;
    FillNewKp(slip, kpPayment, &opt());
    // The slip has a line, but a deleted one, so it must be refused as if it had none.
    slip.AddLine(Line("10", 0, "10.00", true));
    QPointer<TFormKpDetail> w = new TFormKpDetail(nullptr, &opt(), &slip);
    EXPECT_EQ(w->windowTitle(), strtxtKWCaption);
    EXPECT_EQ(w->edtKpNbr->text(), kp->GetNextKpNumber(kpPayment));
    // Without the extended layout: "Lp.", "Za co", "Winien Kasa", "Ma Konto".
    int shown = 0;
    for (int c = 0; c < w->lvKpLines->columnCount(); ++c)
        shown += w->lvKpLines->isColumnHidden(c) ? 0 : 1;
    EXPECT_EQ(shown, 4);
    EXPECT_TRUE(w->cmbPaymentType->isHidden());
    w->chbPrintAfterSave->setChecked(false); // printing has its own tests
    {
        vyktest::TBoxAnswer answers;
        // The missing counterparty is reported before the missing lines, and each attempt stops at
        // its first problem, so two presses give two messages.
        w->actOkExecute(); // no counterparty
        w->MemoBuyer->setPlainText(QStringLiteral("Jan Nowak\nKwiatowa 2"));
        w->actOkExecute(); // every line deleted
        EXPECT_EQ(answers.Texts, (QStringList{strtxtKpDetail_01, strtxtKpDetail_02}));
    }
    slip.AddLine(Line("0", 0, "0"));
    // The slip was changed behind the window's back, so the window has to be told to read the
    // lines again.
    w->RefreshLines();
    EXPECT_EQ(w->lvKpLines->topLevelItemCount(), 1);
    {
        // A sum of zero is not refused outright but asked about; answering No leaves the slip
        // unstored with id 0.
        vyktest::TBoxAnswer answers(QMessageBox::No);
        w->actOkExecute();
        EXPECT_EQ(answers.Texts, QStringList{strtxtKpDetail_26});
    }
    EXPECT_EQ(slip.Id, 0);
    slip.Lines.back()->Gross = 12.5_d;
    w->RefreshLines();
    EXPECT_TRUE(w->lblPaymentSum->text().startsWith(QStringLiteral("12,50")));
    const QString number = w->edtKpNbr->text();
    w->actOkExecute();
    ASSERT_GT(slip.Id, 0) << kp->LastError.toStdString();
    EXPECT_EQ(slip.Kind, kpPayment);
    // The editor gives plain line feeds, and the stored text has CR LF, a break the slip's
    // splitting understands.
    EXPECT_EQ(slip.CustomerText, QStringLiteral("Jan Nowak\r\nKwiatowa 2"));
    delete w;

    // A second slip with the number the first took.
    TItemKpData twin;
    twin.Kind = kpPayment;
    twin.AddLine(Line("1", 0, "1"));
    twin.CustomerText = QStringLiteral("Ktoś");
    w = new TFormKpDetail(nullptr, &opt(), &twin);
    w->edtKpNbr->setText(number);
    {
        vyktest::TBoxAnswer answers;
        w->actOkExecute();
        // The message names the number that is taken, and the slip stays new so that another
        // number can be tried.
        EXPECT_EQ(answers.Texts, QStringList{QString(strtxtKpDetail_25).replace(QStringLiteral("%s"), number)});
    }
    EXPECT_EQ(twin.Id, 0);
    delete w;
}

// Runs the list window first as a user with full rights, covering search, sum and delete, and then
// as a user whose buttons depend on granted rights. The window is created anew after each change
// of rights before its buttons are checked.
TEST_F(CashSlipModule, SlipListSumsAndRights)
{
    current.Level = 1;
    TItemKpData a;
    a.Number = QStringLiteral("1/2031");
    a.CustomerText = QStringLiteral("Budex S.A.\n\rPolna 1");
    a.AddLine(Line("40.10", 0, "40.10"));
    Save(a);
    TItemKpData b;
    b.Kind = kpPayment;
    b.Number = QStringLiteral("1/2031");
    b.AddLine(Line("2", 0, "2"));
    Save(b);
    QPointer<TFormKpList> w = new TFormKpList(nullptr, &opt());
    EXPECT_TRUE(w->actKpDel->isEnabled());
    w->actKpSearchExecute();
    // 40.10 + 2.00: the sum is for the slips found, whatever their kind.
    EXPECT_EQ(w->lblSumValue->text(), QStringLiteral("42,10"));
    w->cmbKpType->setCurrentIndex(2); // KW
    w->actKpSearchExecute();
    EXPECT_EQ(w->lblSumValue->text(), QStringLiteral("2,00"));
    EXPECT_EQ(w->CurrentId(), b.Id);
    {
        vyktest::TBoxAnswer answers(QMessageBox::Yes);
        w->actKpDelExecute();
        EXPECT_EQ(answers.Texts, QStringList{strtxtKpDetail_06});
    }
    // The kind filter is still on payments, so with the one payment deleted the sum falls to zero
    // although the receipt remains.
    EXPECT_EQ(w->lblSumValue->text(), QStringLiteral("0,00"));
    delete w;
    // An operator without the rights of category 20 adds, edits and deletes nothing.
    current.Level = 2;
    w = new TFormKpList(nullptr, &opt());
    EXPECT_FALSE(w->actKpAdd->isEnabled());
    EXPECT_FALSE(w->actEdit->isEnabled());
    EXPECT_FALSE(w->actKpDel->isEnabled());
    delete w;
    // Granted in the rights list where the station keeps slips: adding and deleting,
    // not editing.
    opt().IsCashDocEnabled = true;
    // Of the rights in category 20, 1 and 3 are granted. Right 1 covers adding both kinds of slip,
    // and the missing one leaves editing disabled.
    const std::optional<QString> caption = vyktest::GrantStationRights(opt(), current.Id, 20, {1, 3});
    ASSERT_TRUE(caption);
    EXPECT_EQ(*caption, strtxtKpAR);
    w = new TFormKpList(nullptr, &opt());
    EXPECT_TRUE(w->actKpAdd->isEnabled());
    EXPECT_TRUE(w->actKwAdd->isEnabled());
    EXPECT_FALSE(w->actEdit->isEnabled());
    EXPECT_TRUE(w->actKpDel->isEnabled());
    delete w;
    // With cash documents switched off for the station, the granted right alone no longer enables
    // adding.
    opt().IsCashDocEnabled = false;
    w = new TFormKpList(nullptr, &opt());
    EXPECT_FALSE(w->actKpAdd->isEnabled());
    delete w;
}

// Before the first search and on an empty list the slip actions ask for a slip (the
// export for a search) instead of doing nothing.
TEST_F(CashSlipModule, SlipListActionsWithoutASlipSaySo)
{
    current.Level = 1;
    QPointer<TFormKpList> w = new TFormKpList(nullptr, &opt());
    const QString search = QStringLiteral("Najpierw wyszukaj kwity (\"Szukaj kwitów\").");
    {
        // Yes is the prepared answer, so an action that asked to confirm a deletion would go
        // ahead. The collected texts show that the actions stop at the notice instead.
        vyktest::TBoxAnswer answers(QMessageBox::Yes);
        w->actEditExecute();
        w->actKpDelExecute();
        w->actKpPreviewExecute();
        w->actKpPrintExecute();
        w->actKpExportExecute();
        EXPECT_EQ(answers.Texts, (QStringList{strtxtKpDetail_03, strtxtKpDetail_03, strtxtKpDetail_03,
                                              strtxtKpDetail_03, search}));
    }
    // A number no slip has, to reach the second state: a search was made, but its list is empty.
    w->edtNbr->setText(QStringLiteral("nie ma takiego"));
    w->actKpSearchExecute();
    {
        vyktest::TBoxAnswer answers(QMessageBox::Yes);
        w->actEditExecute();
        w->actKpDelExecute();
        EXPECT_EQ(answers.Texts, QStringList(2, strtxtKpDetail_03));
    }
    delete w;
}

TEST_F(CashSlipModule, AFailedFillOpensNoEditor)
{
    // The document window is looked up by name in a table of openers, which has to be filled
    // before the lookup below.
    AssembleStation();
    TWeighListDocumentCall call;
    call.Ids = {StoreWeighing()};
    // Closed after the weighing is stored, so that storing succeeds and only the filling of the
    // slip fails.
    module->ConnectionVykDB->Close();
    {
        vyktest::TBoxAnswer answers;
        EXPECT_FALSE(WeighListDocumentWindows()[QStringLiteral("FormKpDetail")](nullptr, &opt(), call));
        // One message and no more: the failure must not be reported a second time on the way out.
        ASSERT_EQ(answers.Texts.size(), 1);
    }
    EXPECT_TRUE(FormKpDetail.isNull());
    module->ConnectionVykDB->Open();
}

// The editor shows the price per tonne while TItemPrice holds it per kilogram: 0.045 becomes
// 45.00.
TEST_F(CashSlipModule, WeighingPriceInTheStationsUnit)
{
    opt().MassUnitIdx = 2; // tonnes
    TItemPrice price;
    price.Name = QStringLiteral("Piasek");
    price.UnitPrice = TDecimal::FromString(QStringLiteral("0.045"));
    price.VatRate = 8;
    QPointer<TFormPriceEdit> w = new TFormPriceEdit(nullptr, &opt(), &price, QString());
    EXPECT_DOUBLE_EQ(w->sePriceNet->value(), 45.0);
    EXPECT_EQ(w->sePriceNet->decimals(), 2);
    EXPECT_EQ(w->seVatPercent->value(), 8);
    w->AkcOkExecute();
    // Accepting without a change must give back exactly the price that came in; the conversion
    // there and back may not lose digits.
    EXPECT_EQ(price.UnitPrice, TDecimal::FromString(QStringLiteral("0.045")));
    delete w;
    TItemPrice none;
    w = new TFormPriceEdit(nullptr, &opt(), &none, QString());
    TModuleTabOne tabOne(nullptr, &opt());
    // An entry without a price starts with the dictionary's default rate, not with 0.
    EXPECT_EQ(w->seVatPercent->value(), tabOne.GetDefaultVatRate());
    EXPECT_EQ(w->sePriceNet->value(), 0.0);
    delete w;
}

// Takes one discount through its windows: refused while incomplete, stored, found by a search,
// applied to a slip and deleted.
TEST_F(CashSlipModule, DiscountsKeptThroughTheirWindows)
{
    DiscountPickers().Customer = [](QWidget *, TWeightOpt *, TInvoiceAddress &c) {
        c.Id = 101;
        c.Name = QStringLiteral("Budex S.A.");
        return true;
    };
    DiscountPickers().Product = [](QWidget *, TWeightOpt *, TSimpleItem &p) {
        p.Id = 202;
        p.Name = QStringLiteral("Żwir");
        return true;
    };
    QPointer<TFormDiscountList> list = new TFormDiscountList(nullptr, &opt());
    TInvoiceDiscount d;
    QPointer<TFormDiscountEdit> w = new TFormDiscountEdit(nullptr, &opt(), &d);
    EXPECT_EQ(w->windowTitle(), strtxtFrmDiscountEdit2);
    w->actBuyer->trigger();
    {
        vyktest::TBoxAnswer answers;
        // A customer alone is not enough; without a product the discount is refused.
        w->AkcOKExecute();
        EXPECT_EQ(answers.Texts, QStringList{strtxtFrmDiscountEdit4});
    }
    w->actProduct->trigger();
    w->seDiscount->setValue(15);
    w->AkcOKExecute();
    ASSERT_GT(d.Id, 0);
    delete w;
    list->actSearchExecute();
    EXPECT_EQ(list->gridDiscount->model()->rowCount(), 1);
    EXPECT_EQ(list->CurrentDiscount().DiscountPct, 15);
    // The discount prices the slip: 0.08 less 15 % is 0.068 a kilogram.
    auto slip = Fill(kpReceipt, {StoreWeighing({101, 202, 11000, 10000})});
    ASSERT_EQ(slip->Lines.size(), 1u);
    EXPECT_EQ(slip->Lines[0]->UnitPrice, 0.068_d);
    {
        vyktest::TBoxAnswer answers(QMessageBox::Yes);
        // Removes the discount through the window itself, which also keeps it from changing the
        // prices of later weighings.
        list->actDelDiscountExecute();
    }
    EXPECT_EQ(list->gridDiscount->model()->rowCount(), 0);
    // On the empty list editing and deleting ask for a discount.
    {
        vyktest::TBoxAnswer answers(QMessageBox::Yes);
        list->actEditDiscountExecute();
        list->actDelDiscountExecute();
        EXPECT_EQ(answers.Texts, QStringList(2, strtxtKpDetail_03));
    }
    delete list;
}

// The entry is kept per kilogram and edited per tonne: 0.0125 shows as 12.50, and a lower limit of
// 25000 kg as 25. The checks then follow it into the table and back out through the list in choose
// mode.
TEST_F(CashSlipModule, PriceEntriesInTheStationsUnit)
{
    opt().MassUnitIdx = 2; // tonnes
    opt().LastInvoiceCurrency = 1;
    TSimpleItem entry;
    entry.RefId = 201;
    entry.Name = QStringLiteral("Piasek");
    entry.Price = TDecimal::FromString(QStringLiteral("0.0125"));
    entry.LimitFrom = 25000;
    entry.VatRate = 23;
    QPointer<TFormPriceLimitEdit> w = new TFormPriceLimitEdit(nullptr, &opt(), &entry);
    EXPECT_DOUBLE_EQ(w->sePriceNet->value(), 12.5);
    EXPECT_DOUBLE_EQ(w->seLimitFrom->value(), 25.0);
    EXPECT_EQ(w->cmbCurrency->currentIndex(), 1); // a new entry takes the last currency
    // 12.50 with 23 % VAT is 15.375, rounded to 15.38.
    EXPECT_DOUBLE_EQ(w->sePriceGross->value(), 15.38);
    w->cmbVatType->setCurrentIndex(1);
    EXPECT_EQ(w->seVatPercent->value(), 0);
    EXPECT_DOUBLE_EQ(w->sePriceGross->value(), 12.5);
    w->cmbVatType->setCurrentIndex(0);
    w->seVatPercent->setValue(23);
    // A range that can never apply is refused.
    w->seLimitTo->setValue(20);
    {
        vyktest::TBoxAnswer answers;
        w->AkcOkExecute();
        EXPECT_EQ(answers.Texts, QStringList{strtxtFormContractLine_002});
    }
    // Zero stands for "no upper limit" and is stored as null, which the query below turns into -1.
    w->seLimitTo->setValue(0);
    w->AkcOkExecute();
    ASSERT_GT(entry.Id, 0);
    delete w;
    EXPECT_EQ(scalar(QStringLiteral("select CENA_JEDN || ' ' || LIMIT_OD || ' ' || coalesce(LIMIT_DO, -1) from "
                                    "TAB_1_CENA where ID = %1")
                         .arg(entry.Id)),
              QStringLiteral("0.01250 25000.0000 -1.0000"));
    // The list in choose mode hands the price per tonne back.
    TSimpleItem product;
    product.Id = 201;
    product.Name = QStringLiteral("Piasek");
    QPointer<TFormPriceList> list = new TFormPriceList(nullptr, &opt(), &product, true);
    ASSERT_EQ(list->gridPrice->model()->rowCount(), 1);
    list->AkcOkExecute();
    // Choosing hands over the price in the station's unit, 12.5 a tonne, not the stored 0.0125 a
    // kilogram.
    EXPECT_EQ(product.Price, TDecimal::FromString(QStringLiteral("12.5")));
    delete list;
    exec(QStringLiteral("delete from TAB_1_CENA where ID = %1").arg(entry.Id));
}

// The product's price list shows its prices, gross prices and limits per the station's
// mass unit, exactly; what is stored stays per kilogram.
TEST_F(CashSlipModule, ThePriceListShowsPricesPerTheStationsUnit)
{
    exec(QStringLiteral("insert into TAB_1_CENA (ID, ID_TAB_1, CENA_JEDN, STAWKA_VAT, LIMIT_OD, VAT_TYP) values "
                        "(7301, 201, 0.0125, 23, 25000, 0)"));
    // Holds a rate of 8 but VAT kind 1, so its gross must equal its net price in each of the units
    // below.
    exec(QStringLiteral("insert into TAB_1_CENA (ID, ID_TAB_1, CENA_JEDN, STAWKA_VAT, LIMIT_OD, VAT_TYP) values "
                        "(7302, 201, 0.04567, 8, 12345, 1)"));
    struct Case
    {
        int unit;
        // Unit 0 shows five decimals and whole limits. Units 1 and 2 multiply the price by a
        // thousand, show two decimals and divide the limit, with three and two decimals: 12345
        // becomes 12,345 or 12,35. The gross 0.0125 x 1.23 = 0.015375 reads 0,01538 or 15,38.
        const char *shown; // price, gross, lower limit of both entries
    } cases[] = {
        {0, "0,01250 0,01538 25000 | 0,04567 0,04567 12345"},
        {1, "12,50 15,38 25,000 | 45,67 45,67 12,345"},
        {2, "12,50 15,38 25,00 | 45,67 45,67 12,35"},
    };
    TSimpleItem product;
    product.Id = 201;
    product.Name = QStringLiteral("Piasek");
    for (const Case &c : cases) {
        opt().MassUnitIdx = c.unit;
        QPointer<TFormPriceList> list = new TFormPriceList(nullptr, &opt(), &product, false);
        QAbstractItemModel *m = list->gridPrice->model();
        // The data source finds a column by its field name, so the test does not depend on the
        // order of the columns.
        auto *source = qobject_cast<TDictDataSource *>(m);
        ASSERT_NE(source, nullptr);
        while (m->canFetchMore(QModelIndex()))
            m->fetchMore(QModelIndex());
        ASSERT_EQ(m->rowCount(), 2);
        QStringList rows;
        for (int r = 0; r < 2; ++r) {
            QStringList texts;
            for (const char *f : {"CENA_JEDN", "CENA_BRUTTO", "LIMIT_OD"})
                texts << m->index(r, source->FieldColumn(QLatin1String(f))).data().toString();
            rows << texts.join(QLatin1Char(' '));
        }
        // Sorted as text, so the check does not rest on the order in which the list shows the
        // entries.
        rows.sort();
        EXPECT_EQ(rows.join(QStringLiteral(" | ")), QLatin1String(c.shown)) << c.unit;
        EXPECT_EQ(m->index(0, source->FieldColumn(QStringLiteral("CENA_JEDN"))).data(Qt::TextAlignmentRole).toInt(),
                  int(Qt::AlignRight | Qt::AlignVCenter));
        delete list;
    }
    // Displaying in other units must leave the stored prices as they were inserted.
    EXPECT_EQ(scalar(QStringLiteral("select list(CENA_JEDN, ' ') from (select CENA_JEDN from TAB_1_CENA where ID in "
                                    "(7301, 7302) order by ID)")),
              QStringLiteral("0.01250 0.04567"));
    exec(QStringLiteral("delete from TAB_1_CENA where ID in (7301, 7302)"));
}

// Opens the price list from the product editor and, inside it, the editor of a new entry, to see
// that the product's name and rate are handed down through both.
TEST_F(CashSlipModule, ProductEditorOpensItsPriceList)
{
    AssembleStation();
    TItemPrice product;
    product.Code = QStringLiteral("PS");
    product.Name = QStringLiteral("Piasek");
    product.UnitPrice = TDecimal::FromString(QStringLiteral("0.05"));
    product.VatRate = 23;
    TCnfTable *products = opt().DictionaryTables[0].get();
    QPointer<TFormTabOneAddOrEdit> w = TFormTabOneAddOrEdit::CreateForEdit(nullptr, &opt(), products, 201, product, false);
    ASSERT_NE(w->BtnPriceList, nullptr);
    EXPECT_FALSE(w->BtnPriceList->isHidden());
    QString caption;
    int vat = -1;
    bool editable = false;
    // Set up before the click, because a modal window does not return control until it closes; the
    // handler runs while the list is open and has to close it.
    vyktest::OnNextModal<TFormPriceList>([&](TFormPriceList *list) {
        caption = list->windowTitle();
        // Opened from the editor the list is for maintenance: adding works, and the button that
        // takes an entry is off.
        editable = list->AkcAdd->isEnabled() && !list->AkcOk->isEnabled();
        // A new entry starts with the product's rate.
        vyktest::OnNextModal<TFormPriceLimitEdit>([&](TFormPriceLimitEdit *e) {
            vat = e->seVatPercent->value();
            e->reject();
        });
        list->AkcAddExecute();
        list->close();
    });
    w->BtnPriceList->click();
    EXPECT_TRUE(caption.endsWith(QStringLiteral(" Piasek"))) << caption.toStdString();
    EXPECT_TRUE(editable);
    EXPECT_EQ(vat, 23);
    EXPECT_TRUE(FormPriceList.isNull());
    delete w;
    // A product not stored yet has no price list.
    w = TFormTabOneAddOrEdit::CreateForAdd(nullptr, &opt(), products, false);
    EXPECT_TRUE(w->BtnPriceList->isHidden());
    delete w;
}

// Enter in the product's price list edits the entry under the cursor (in choose mode it
// takes it); in the editor Enter walks the price, the rate, the limits and the
// description to "Ok", where it stores; Escape typed into a field leaves it open.
TEST_F(CashSlipModule, EnterWalksThePriceListAndItsEditor)
{
    AssembleStation();
    opt().MassUnitIdx = 0;
    exec(QStringLiteral("insert into TAB_1_CENA (ID, ID_TAB_1, CENA_JEDN, STAWKA_VAT, LIMIT_OD, VAT_TYP) values "
                        "(7311, 201, 0.05, 23, 0, 0)"));
    TItemPrice product;
    product.Code = QStringLiteral("PS");
    product.Name = QStringLiteral("Piasek");
    product.UnitPrice = TDecimal::FromString(QStringLiteral("0.05"));
    product.VatRate = 23;
    QPointer<TFormTabOneAddOrEdit> w =
        TFormTabOneAddOrEdit::CreateForEdit(nullptr, &opt(), opt().DictionaryTables[0].get(), 201, product, false);
    // Shown as the station shows it: the list and its editor sit on it.
    w->setAttribute(Qt::WA_DeleteOnClose, false);
    w->show();
    // Closes a window still open when a step fails, so the test does not wait on it.
    struct CloseIfOpen
    {
        QPointer<QWidget> W;
        ~CloseIfOpen()
        {
            if (W && W->isVisible())
                W->close();
        }
    };
    QList<QString> walked;
    bool editorShown = false, openAfterEscape = false;
    vyktest::OnNextModal<TFormPriceList>([&](TFormPriceList *list) {
        CloseIfOpen closeList{list};
        list->activateWindow();
        // Keyboard focus is dependable only in an active window, so the keys are sent after this
        // wait.
        ASSERT_TRUE(QTest::qWaitForWindowActive(list));
        ASSERT_EQ(list->gridPrice->model()->rowCount(), 1);
        list->gridPrice->selectRow(0);
        list->gridPrice->setFocus();
        vyktest::OnNextModal<TFormPriceLimitEdit>([&](TFormPriceLimitEdit *e) {
            editorShown = true;
            CloseIfOpen closeEditor{e};
            e->activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(e));
            ASSERT_EQ(e->focusWidget(), e->sePriceNet);
            QTest::keyClick(e->sePriceNet, Qt::Key_Escape);
            openAfterEscape = e->isVisible();
            // Each Enter moves on by one field and the name of the new field is recorded. Five
            // presses lead from the price to the "Ok" button; on reaching the description the loop
            // types a text there.
            for (int step = 0; step < 5; ++step) {
                QTest::keyClick(e->focusWidget(), Qt::Key_Return);
                walked << e->focusWidget()->objectName();
                if (e->focusWidget() == e->edtDesc)
                    QTest::keyClicks(e->edtDesc, QStringLiteral("Hurt"));
            }
            // The sixth Enter lands on "Ok" and stores the entry; the typed description found in
            // the table afterwards proves it.
            QTest::keyClick(e->focusWidget(), Qt::Key_Return);
        });
        // This Enter opens the editor as a nested modal window, so its handler had to be in place
        // already.
        QTest::keyClick(list->gridPrice, Qt::Key_Return);
    });
    w->BtnPriceList->click();
    EXPECT_TRUE(editorShown);
    EXPECT_TRUE(openAfterEscape);
    EXPECT_EQ(walked, (QList<QString>{QStringLiteral("seVatPercent"), QStringLiteral("seLimitFrom"),
                                      QStringLiteral("seLimitTo"), QStringLiteral("edtDesc"), QStringLiteral("BtnOk")}));
    EXPECT_EQ(scalar(QStringLiteral("select OPIS from TAB_1_CENA where ID = 7311")), QStringLiteral("Hurt"))
        << "Enter on \"Ok\" stores the entry";
    delete w;

    // In choose mode Enter takes the entry under the cursor.
    TSimpleItem chosen;
    chosen.Id = 201;
    chosen.Name = QStringLiteral("Piasek");
    QPointer<TFormPriceList> list = new TFormPriceList(nullptr, &opt(), &chosen, true);
    list->setAttribute(Qt::WA_DeleteOnClose, false);
    list->show();
    list->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(list));
    list->gridPrice->setFocus();
    QTest::keyClick(list->gridPrice, Qt::Key_Return);
    EXPECT_EQ(list->result(), QDialog::Accepted);
    EXPECT_EQ(chosen.Price, TDecimal::FromString(QStringLiteral("0.05")));
    delete list;
    exec(QStringLiteral("delete from TAB_1_CENA where ID = 7311"));
}

// Works through the list of weighings with prices of their own: the opening search, a filter by
// product, an edit, a deletion and the cleared filter. Prices are entered and shown per tonne and
// stored per kilogram.
TEST_F(CashSlipModule, PriceExceptionListAsAnOperatorUsesIt)
{
    opt().MassUnitIdx = 2; // tonnes
    TModuleWeighList weighList(nullptr, &opt());
    // The windows reach the weighing module through this pointer. It refers to a local object, so
    // it is set back to null before the test ends.
    ModuleWeighList = &weighList;
    exec(QStringLiteral("update WAZENIA_CENY set USUNIETY = 1")); // other tests' prices
    const int sand = StoreWeighing({101, 201, 30000, 10000});
    const int gravel = StoreWeighing({102, 202, 25000, 10000});
    for (auto [id, perKg] : {std::pair{sand, 0.045}, std::pair{gravel, 0.07}}) {
        TItemPrice p;
        p.UnitPrice = TDecimal::FromDouble(perKg);
        p.VatRate = 8;
        ASSERT_GT(weighList.SaveWeighingPrice(id, p, false), 0) << weighList.LastError.toStdString();
    }
    QPointer<TFormPriceExtList> w = new TFormPriceExtList(nullptr, &opt(), &weighList);
    // The last six days, today included, searched at once.
    EXPECT_EQ(w->DT_From->date(), QDate::currentDate().addDays(-5));
    EXPECT_EQ(w->DT_To->date(), QDate::currentDate());
    QAbstractItemModel *m = w->gridPriceExt->model();
    // The rows as the grid fetches them while it shows.
    auto rows = [m] {
        while (m->canFetchMore(QModelIndex()))
            m->fetchMore(QModelIndex());
        return m->rowCount();
    };
    ASSERT_EQ(rows(), 2);
    // Found by its heading, since the position of the price among the columns is not fixed here.
    int priceColumn = -1;
    for (int c = 0; c < m->columnCount(); ++c)
        if (m->headerData(c, Qt::Horizontal).toString() == QStringLiteral("Cena"))
            priceColumn = c;
    ASSERT_GE(priceColumn, 0);
    QStringList shown;
    for (int r = 0; r < m->rowCount(); ++r)
        shown << m->index(r, priceColumn).data().toString();
    shown.sort();
    EXPECT_EQ(shown, (QStringList{QStringLiteral("45,00"), QStringLiteral("70,00")}));

    // Only the sand, as the product picker leaves it in the filter.
    w->edtProduct->setText(QStringLiteral("Piasek"));
    // The filter goes by the product id kept in the Tag property; the text is what the user sees,
    // so both are set, as a picker would.
    w->edtProduct->setProperty("Tag", 201);
    w->actSearch->trigger();
    ASSERT_EQ(rows(), 1);
    EXPECT_EQ(m->index(0, priceColumn).data().toString(), QStringLiteral("45,00"));
    // Edited per tonne, stored per kilogram.
    vyktest::OnNextModal<TFormPriceEdit>([](TFormPriceEdit *e) {
        e->sePriceNet->setValue(50);
        e->AkcOkExecute();
    });
    w->actEditPrice->trigger();
    EXPECT_EQ(m->index(0, priceColumn).data().toString(), QStringLiteral("50,00"));
    TItemPrice stored;
    ASSERT_TRUE(weighList.LoadWeighingPrice(sand, stored));
    EXPECT_EQ(stored.UnitPrice, TDecimal::FromString(QStringLiteral("0.05")));
    // Deleted after the question; the filter cleared shows the gravel alone.
    {
        vyktest::TBoxAnswer answers(QMessageBox::Yes);
        w->actDelPrice->trigger();
        EXPECT_EQ(answers.Texts, QStringList{strtxtDeleteRecordQuestion});
    }
    // The filter still asks for the sand, whose price was just deleted, so nothing is listed
    // although the gravel's price exists.
    EXPECT_EQ(rows(), 0);
    w->actProcuctCancel->trigger();
    w->actSearch->trigger();
    ASSERT_EQ(rows(), 1);
    EXPECT_EQ(m->index(0, priceColumn).data().toString(), QStringLiteral("70,00"));
    delete w;
    EXPECT_TRUE(FormPriceExtList.isNull());
    ModuleWeighList = nullptr;
    TItemPrice p;
    weighList.SaveWeighingPrice(gravel, p, true);
}
