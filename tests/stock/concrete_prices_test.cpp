// The price breakdown of concrete deliveries and pump jobs: the components each kind of
// price row gives (one table of cases), their texts and the sums handed to the caller.
#include <gtest/gtest.h>

#include <QDateTime>

#include <functional>

#include "invoices/model/uInvoice.h"
#include "stock/concrete/modVelmok.h"

using namespace DecimalLiterals;

namespace {

// Checks how a price row and the data of one delivery or pump job become price components, and how
// these are rounded, worded and summed. Each case fills a fresh row and context through Set,
// BuildPriceComponents turns them into details, and describe makes these into texts to compare
// with Expected. The lists are compared whole, so the order of the components counts too. The
// other tests build their input by hand.
struct TPriceCase
{
    const char *Title;
    std::function<void(TVlPriceRow &, TVlPriceContext &)> Set;
    QStringList Expected; // "name|unit price|unit|quantity|U (per unit), S (surcharge) or X (separate)"
};

// Normalized drops trailing zeros, so 2.30 and 2.3 give the same text. Separate is asked before
// PerUnit: a component with both set is written as X, not U.
QString describe(const TVlPriceDetailItem &c)
{
    return QStringLiteral("%1|%2|%3|%4|%5")
        .arg(c.Name, c.UnitPrice.Normalized().ToString())
        .arg(c.Unit)
        .arg(c.Quantity.Normalized().ToString(), c.Separate ? QStringLiteral("X") : c.PerUnit ? QStringLiteral("U")
                                                                                             : QStringLiteral("S"));
}

QDateTime at(int h, int m, int s = 0) { return QDateTime(QDate(2026, 3, 7), QTime(h, m, s)); }

// An hour at the site, with no price or volume yet. A case calls it first, since it would
// overwrite a Departure set earlier.
void pump(TVlPriceRow &r, TVlPriceContext &c)
{
    r.Kind = 100;
    r.Name = QStringLiteral("Pompa");
    c.Arrival = at(8, 0);
    c.Departure = at(9, 0);
}

// The cases use tmp 180 for minimum quantity, lump sum and night, and 181 for waiting. The volume
// of 4 m3 enters their expected quantities.
void transport(TVlPriceRow &r, TVlPriceContext &c, int tmp)
{
    r.Kind = 101;
    r.TmpId = tmp;
    r.Name = QStringLiteral("Nocna dostawa");
    c.Volume = 4;
}

// The price is set for day and night alike, so the text in Info[5] decides alone. Both limits
// count as day: 22:00 and 06:00 give nothing, 05:59 gives the night line.
void night(TVlPriceRow &r, TVlPriceContext &c, const char *info5)
{
    transport(r, c, 180);
    r.UnitPrice = 15;
    c.Info[5] = QString::fromLatin1(info5);
}

const QString nightLine = QStringLiteral("Nocna dostawa|15|0|4|U");

std::vector<TPriceCase> cases()
{
    return {
        {"pump: travel and lump sum below its quantity, no price per m3",
         [](TVlPriceRow &r, TVlPriceContext &c) {
             // 12 m3 is under the lump quantity of 20, so 900 is taken once in place of the 40 per
             // m3.
             pump(r, c);
             r.TravelPrice = 150;
             r.LumpPrice = 900;
             r.LumpQuantity = 20;
             r.UnitPrice = 40;
             c.Volume = 12;
         },
         {QStringLiteral("Pompa - dojazd|150|4|1|S"), QStringLiteral("Pompa - ryczałt|900|4|1|S")}},
        {"pump: lump sum not reached, price per m3",
         [](TVlPriceRow &r, TVlPriceContext &c) {
             pump(r, c);
             r.TravelPrice = 150;
             r.LumpPrice = 900;
             r.LumpQuantity = 20;
             r.UnitPrice = 40;
             c.Volume = 25;
         },
         {QStringLiteral("Pompa - dojazd|150|4|1|S"), QStringLiteral("Pompa|40|0|25|U")}},
        {"pump: hourly work 08:00-10:20 is 2.3 hours",
         [](TVlPriceRow &r, TVlPriceContext &c) {
             // 10 m3 is under HourMinQuantity 30, which selects work by the hour. 140 minutes are
             // 2.333 hours, rounded to 2.3.
             pump(r, c);
             r.HourPrice = 200;
             r.HourMinQuantity = 30;
             r.UnitPrice = 40;
             c.Volume = 10;
             c.Departure = at(10, 20);
         },
         {QStringLiteral("Pompa - praca godzinowa|200|5|2.3|S")}},
        {"pump: hourly work of no time gives nothing, not the price per m3",
         [](TVlPriceRow &r, TVlPriceContext &c) {
             // The quantity has already selected hourly work, so zero hours do not fall back to
             // the 40 per m3.
             pump(r, c);
             r.HourPrice = 200;
             r.HourMinQuantity = 30;
             r.UnitPrice = 40;
             c.Volume = 10;
             c.Departure = c.Arrival;
         },
         {}},
        {"pump: standing 30 over plus 10 extra minutes in quarters",
         [](TVlPriceRow &r, TVlPriceContext &c) {
             // 3 minutes for each of 10 m3 allow 30 of the 60 minutes. The 30 over and the 10
             // extra make 40, counted as 3 quarters at 100 / 4 = 25.
             pump(r, c);
             r.UnloadMinutes = 3;
             r.StandingPrice = 100;
             r.StandingKind = 1;
             c.Volume = 10;
             c.ExtraStanding = QTime(0, 10);
         },
         {QStringLiteral("Pompa - postój|25|6|3|S")}},
        {"pump: standing by the minute at the hourly rate",
         [](TVlPriceRow &r, TVlPriceContext &c) {
             // StandingPrice is unset, so the rate comes from HourPrice: 130 / 60 = 2.1667,
             // rounded to 2.17. With HourMinQuantity 5 below the 10 m3, hourly work stays out.
             pump(r, c);
             r.UnloadMinutes = 3;
             r.HourPrice = 130;
             r.HourMinQuantity = 5;
             r.StandingKind = 0;
             c.Volume = 10;
             c.ExtraStanding = QTime(0, 10);
         },
         {QStringLiteral("Pompa - postój|2.17|7|40|S")}},
        {"pump: 90.5 minutes over give 91 minutes",
         [](TVlPriceRow &r, TVlPriceContext &c) {
             // 1 minute is allowed for 1 m3 and the stay is 91.5 minutes; the half minute left
             // over is rounded up.
             pump(r, c);
             r.UnloadMinutes = 1;
             r.StandingPrice = 60;
             c.Volume = 1;
             c.Departure = at(9, 31, 30);
         },
         {QStringLiteral("Pompa - postój|1|7|91|S")}},
        {"pump: standing of an unknown kind is listed without a price",
         [](TVlPriceRow &r, TVlPriceContext &c) {
             // 20 minutes are over, but kind 5 gives no unit to count them in, so price and
             // quantity stay 0.
             pump(r, c);
             r.UnloadMinutes = 1;
             r.StandingPrice = 60;
             r.StandingKind = 5;
             c.Volume = 10;
             c.Departure = at(9, 30);
         },
         {QStringLiteral("Pompa - postój|0|-1|0|S")}},
        {"pump: the actual time equal to the allowed one and no extra standing",
         [](TVlPriceRow &r, TVlPriceContext &c) {
             pump(r, c);
             r.UnloadMinutes = 6;
             r.StandingPrice = 100;
             c.Volume = 10;
         },
         {}},
        {"transport: below the minimum quantity",
         [](TVlPriceRow &r, TVlPriceContext &c) {
             // Only the 2 m3 missing to the minimum of 6 are charged, at 50 each.
             transport(r, c, 180);
             r.SurchargeQuantity = 6;
             r.SurchargePrice = 50;
         },
         {QStringLiteral("Transport - dopłata poniżej ilości ") + TDecimal(6).Format(1) + QStringLiteral(" m3|50|0|2|S")}},
        {"transport: lump sum and its reduction per m3",
         [](TVlPriceRow &r, TVlPriceContext &c) {
             // 4 m3 is under 5, so the lump sum comes once. The reduction is a component of its
             // own, with a negative price over all 4 m3, and counts per unit.
             transport(r, c, 180);
             r.LumpPrice = 300;
             r.LumpQuantity = 5;
             r.LumpPriceReduction = 10;
         },
         {QStringLiteral("Transport - ryczałt poniżej ilości ") + TDecimal(5).Format(1) + QStringLiteral(" m3|300|-1|1|S"),
          QStringLiteral("Transport - zmniejszenie ceny o ") + TDecimal(10).Format(2) +
              QStringLiteral(" zł/m3|-10|0|4|U")}},
        {"night delivery at 23:15", [](TVlPriceRow &r, TVlPriceContext &c) { night(r, c, "23:15"); }, {nightLine}},
        {"night delivery at 05:59", [](TVlPriceRow &r, TVlPriceContext &c) { night(r, c, "05:59"); }, {nightLine}},
        {"a date and time of the night", [](TVlPriceRow &r, TVlPriceContext &c) { night(r, c, "2026-03-07 23:40"); },
         {nightLine}},
        {"22:00 is day", [](TVlPriceRow &r, TVlPriceContext &c) { night(r, c, "22:00"); }, {}},
        {"06:00 is day", [](TVlPriceRow &r, TVlPriceContext &c) { night(r, c, "06:00"); }, {}},
        {"an empty fifth info value gives no night price", [](TVlPriceRow &r, TVlPriceContext &c) { night(r, c, ""); },
         {}},
        {"an unreadable fifth info value gives no night price",
         [](TVlPriceRow &r, TVlPriceContext &c) { night(r, c, "rano"); }, {}},
        {"waiting at the site beyond the unloading time, by the hour",
         [](TVlPriceRow &r, TVlPriceContext &c) {
             // 40 minutes at the site against 2 x 5 = 10 allowed. What is over is less than an
             // hour and still counts as 1 hour at 120.
             transport(r, c, 181);
             r.Name = QStringLiteral("Postój");
             r.UnitPrice = 120;
             r.UnloadMinutes = 2;
             r.StandingKind = 2;
             c.Volume = 5;
             c.Info[6] = QStringLiteral("00:15");
             c.Info[7] = QStringLiteral("10:00");
             c.Info[8] = QStringLiteral("10:40");
         },
         {QStringLiteral("Postój|120|5|1|S")}},
        {"product by the tonne: the net mass, for intake T 0 the declared mass",
         [](TVlPriceRow &r, TVlPriceContext &c) {
             // The two masses differ, so taking the wrong one shows: TypeCode 0 uses 23500 kg,
             // divided by 1000 for Unit 1.
             r.Kind = 0;
             r.Name = QStringLiteral("Beton C25/30");
             r.UnitPrice = 95;
             r.Unit = 1;
             c.Net = 24000;
             c.DeclaredMass = 23500;
             c.TypeCode = 0;
         },
         {QStringLiteral("Beton C25/30|95|1|23.5|U")}},
        {"product by the tonne, issue",
         [](TVlPriceRow &r, TVlPriceContext &c) {
             r.Kind = 3;
             r.Name = QStringLiteral("Domieszka");
             r.UnitPrice = 5;
             r.Unit = 2;
             c.Net = 24000;
             c.TypeCode = 1;
         },
         {QStringLiteral("Domieszka|5|2|24000|U")}},
        {"kind 10 by the kg of its quantity per m3",
         [](TVlPriceRow &r, TVlPriceContext &c) {
             // Here LumpQuantity holds the kg for one m3, not a limit: 300 x 8 = 2400.
             r.Kind = 10;
             r.Name = QStringLiteral("Cement");
             r.UnitPrice = 0.5_d;
             r.Unit = 2;
             r.LumpQuantity = 300;
             c.Volume = 8;
         },
         {QStringLiteral("Cement|0.5|2|2400|U")}},
        {"kind -2 for intake only, separately settled",
         [](TVlPriceRow &r, TVlPriceContext &c) {
             // Unlike kind 0, this kind takes the net mass for TypeCode 0 too: DeclaredMass is not
             // set, yet 2500 kg gives 2.5.
             r.Kind = -2;
             r.Name = QStringLiteral("Zwrot");
             r.UnitPrice = 30;
             r.Unit = 1;
             c.Net = 2500;
             c.TypeCode = 0;
         },
         {QStringLiteral("Zwrot|30|1|2.5|X")}},
        {"kind -2 of another weighing type",
         [](TVlPriceRow &r, TVlPriceContext &c) {
             r.Kind = -2;
             r.UnitPrice = 30;
             c.Net = 2500;
             c.TypeCode = 1;
         },
         {}},
        {"additive by the litre from the fourth info value",
         [](TVlPriceRow &r, TVlPriceContext &c) {
             r.Kind = -1;
             r.Name = QStringLiteral("Plastyfikator");
             r.UnitPrice = 4;
             c.Info[4] = QStringLiteral("12,5");
         },
         {QStringLiteral("Plastyfikator|4|8|12.5|S")}},
        {"additive with no number",
         [](TVlPriceRow &r, TVlPriceContext &c) {
             r.Kind = -1;
             r.UnitPrice = 4;
             c.Info[4] = QStringLiteral("brak");
         },
         {}},
        {"kinds 1, 2, 5, 6, 8 give nothing",
         [](TVlPriceRow &r, TVlPriceContext &) {
             r.Kind = 5;
             r.UnitPrice = 4;
         },
         {}},
    };
}

TEST(ConcretePrices, EachKindOfPriceRowGivesItsComponents)
{
    for (const TPriceCase &k : cases()) {
        SCOPED_TRACE(k.Title);
        TVlPriceRow row;
        row.VatRate = 23;
        TVlPriceContext context;
        k.Set(row, context);
        TVlPriceDetails details;
        BuildPriceComponents(row, context, details);
        QStringList got;
        for (const auto &d : details) {
            got << describe(*d);
            EXPECT_EQ(d->VatRate, 23);
        }
        EXPECT_EQ(got, k.Expected);
    }
}

TEST(ConcretePrices, RoundingViaTextIsHalfAwayFromZero)
{
    // 0.25 goes to 0.3, where rounding to even would give 0.2. 2.349 has to be rounded in one
    // step, as passing through 2.35 would give 2.4.
    const std::pair<const char *, const char *> to1[] = {
        {"0.25", "0.3"}, {"-0.25", "-0.3"}, {"2.349", "2.3"}, {"2.35", "2.4"}, {"0.05", "0.1"}};
    for (auto [in, out] : to1)
        EXPECT_EQ(TInvoice::RoundTo1ViaText(TDecimal::FromString(QString::fromLatin1(in))),
                  TDecimal::FromString(QString::fromLatin1(out)))
            << in;
    // Values are read from text, so 1.005 is a true half; as a binary double it lies just below.
    const std::pair<const char *, const char *> to2[] = {
        {"2.675", "2.68"}, {"1.005", "1.01"}, {"-1.005", "-1.01"}, {"2.16666", "2.17"}, {"0.004", "0"}};
    for (auto [in, out] : to2)
        EXPECT_EQ(TInvoice::RoundTo2ViaText(TDecimal::FromString(QString::fromLatin1(in))),
                  TDecimal::FromString(QString::fromLatin1(out)))
            << in;
}

TEST(ConcretePrices, ComponentTextsAndSums)
{
    TVlPriceDetails d;
    // The list owns the component. The pointer returned stays valid while the list grows, because
    // the component lives on the heap, and ends with d.clear().
    auto add = [&d](const char *name, TDecimal price, TDecimal qty, int unit, int vat, bool perUnit) {
        auto c = std::make_unique<TVlPriceDetailItem>();
        c->Name = QString::fromLatin1(name);
        c->UnitPrice = price;
        c->Quantity = qty;
        c->Unit = unit;
        c->VatRate = vat;
        c->PerUnit = perUnit;
        d.push_back(std::move(c));
        return d.back().get();
    };
    TVlPriceDetailItem *perUnit = add("m3", 40_d, 25_d, 0, 8, true);
    TVlPriceDetailItem *lump = add("lump", 900_d, 1_d, -1, 23, false);
    TVlPriceDetailItem *travel = add("travel", 150.5_d, 1_d, 4, 23, false);
    // Separate wins over the per-unit flag: 30 x 2.5 = 75 lands in SeparateSum and not in
    // UnitPriceSum.
    add("back", 30_d, 2.5_d, 1, 23, true)->Separate = true;

    EXPECT_EQ(lump->GetUnitPriceText(), TDecimal(900).Format(2) + QStringLiteral(" zł"));
    EXPECT_EQ(perUnit->GetUnitPriceText(), TDecimal(40).Format(2) + QStringLiteral(" zł/m3"));
    EXPECT_EQ(perUnit->GetNet(), 1000_d);
    EXPECT_EQ(perUnit->GetVatText(), TDecimal(80).Format(2) + QStringLiteral(" (8%)"));
    EXPECT_EQ(travel->GetVat(), 34.62_d); // 34.615 rounds up
    EXPECT_EQ(travel->GetGross(), 185.12_d);
    EXPECT_EQ(TVlPriceDetailItem::UnitText(6), QStringLiteral("kwadrans"));
    EXPECT_EQ(TVlPriceDetailItem::UnitText(9), QString());

    TVlPriceSumItem s;
    s.Summarize(1, d);
    // This sum adds prices, not amounts: 40, not the 1000 for 25 m3. The rate below is the first
    // component's 8, though the others have 23.
    EXPECT_EQ(s.UnitPriceSum, 40_d);
    EXPECT_EQ(s.SurchargeSum, 1050.5_d);
    EXPECT_EQ(s.SeparateSum, 75_d);
    EXPECT_EQ(s.VatRate, 8);
    EXPECT_EQ(s.PaymentForm, 1);
    // Unticked components leave the sums; the first one still gives the rate.
    perUnit->Included = false;
    lump->Included = false;
    // The same object is used again, so each call has to start from zero and not add to the former
    // sums.
    s.Summarize(0, d);
    EXPECT_EQ(s.UnitPriceSum, 0_d);
    EXPECT_EQ(s.SurchargeSum, 150.5_d);
    EXPECT_EQ(s.VatRate, 8);
    d.clear();
    s.Summarize(0, d);
    // With no first component the rate returns to 0 and does not keep the 8.
    EXPECT_EQ(s.VatRate, 0);
}

TEST(ConcretePrices, TimeOfDayOfAText)
{
    EXPECT_EQ(TimeOfDayOf(QStringLiteral(" 7:05 ")), QTime(7, 5));
    EXPECT_EQ(TimeOfDayOf(QStringLiteral("23:15:30")), QTime(23, 15, 30));
    // No value is different from 00:00, which would be a time of the night.
    EXPECT_FALSE(TimeOfDayOf(QString()).has_value());
    EXPECT_FALSE(TimeOfDayOf(QStringLiteral("25:00")).has_value());
    EXPECT_FALSE(TimeOfDayOf(QStringLiteral("jutro")).has_value());
}

} // namespace
