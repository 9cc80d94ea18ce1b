// The environmental-fee statement in memory: the fixed boiler and engine lines, the
// line fees (exact products, money lines in grosze halves away from zero), the part
// and statement sums over the live items only, their texts, the print rows of the
// decisions and permits, the marks and the copies.
#include <gtest/gtest.h>

#include "core/vykPlatform.h"
#include "waste/uWasteSprEnvPayment.h"

using namespace DecimalLiterals;

namespace {

// The decimal separator is process-wide state, so the fixture pins it to a dot for the literal
// texts expected below, such as "493.80", and puts the former one back afterwards.
class EnvFeeModel : public ::testing::Test
{
protected:
    void SetUp() override
    {
        saved = FormatSettings().DecimalSeparator;
        FormatSettings().DecimalSeparator = QLatin1Char('.');
    }
    // gtest runs this after a failed assertion too, so the dot does not leak into tests that
    // follow in the same process.
    void TearDown() override { FormatSettings().DecimalSeparator = saved; }
    QChar saved;
};

// The mass is in kilograms and the fee is per Mg, so GetFee divides by 1000: 12345 kg at 20 gives
// 12.345 x 20 = 246.9.
TWasteSprStoredProd Product(const TDecimal &kg, const TDecimal &fee)
{
    TWasteSprStoredProd p;
    p.Mass = kg;
    p.UnitFee = fee;
    return p;
}

// Amount times rate with no change of unit; unlike a stored product, the line's fee is already
// rounded to grosze.
TWasteSprDustGasDust Dust(const TDecimal &kg, const TDecimal &rate)
{
    TWasteSprDustGasDust d;
    d.EmissionAmount = kg;
    d.UnitRate = rate;
    return d;
}

} // namespace

TEST_F(EnvFeeModel, FeesFollowTheTableOfWorkedCases)
{
    struct Case
    {
        const char *what;
        TDecimal fee;
        // A null text skips the text check for that case.
        const char *text; // as the part's or statement's fee text
    };
    TWasteSprStored twoProducts;
    twoProducts.ProdList = {Product(12345_d, 20_d), Product(12345_d, 20_d)};
    TWasteSprBoilerLine gas(5, QStringLiteral("gaz"));
    gas.FuelUsed = 250000_d;
    gas.UnitRate = 1000_d;
    // The rate type sets the divisor: 250000 / 1000000 x 1000 = 250. The copy below keeps fuel and
    // rate and only switches to per Mg, giving 250000 x 1000 = 250000000.
    gas.PaymentType = TWasteSprBoilerLine::RatePerMillionM3;
    TWasteSprBoilerLine coal = gas;
    coal.PaymentType = TWasteSprBoilerLine::RatePerMg;
    // PaymentType stays at its default here, and the expected 5 x 2.5 = 12.5 relies on that
    // default multiplying fuel by rate directly.
    TWasteSprBoilerLine twelveAndHalf(1, QStringLiteral("węgiel"));
    twelveAndHalf.FuelUsed = 5_d;
    twelveAndHalf.UnitRate = 2.5_d;
    TWasteSprBoiler boiler;
    boiler.LineList = {twelveAndHalf};
    TWasteSprTransportLine engine(1, QStringLiteral("benzyna silnikowa"));
    engine.FuelUsed = 1.005_d;
    engine.UnitRate = 1_d;
    TWasteSprTransport transport;
    transport.LineList = {engine};
    const Case cases[] = {
        {"stored product 12345 kg x 20 zł/Mg, not rounded", Product(12345_d, 20_d).GetFee(), nullptr},
        {"two such products", twoProducts.GetFee(), "493.80"},
        {"substance 0.125 kg x 1", Dust(0.125_d, 1_d).GetFee(), nullptr},
        {"substance -0.125 kg x 1", Dust(-0.125_d, 1_d).GetFee(), nullptr},
        {"substance 2.675 x 1: a half, up", Dust(2.675_d, 1_d).GetFee(), nullptr},
        {"substance 1.005 x 1: a half, up", Dust(1.005_d, 1_d).GetFee(), nullptr},
        {"gas 250000 m3 x 1000 zł per million m3", gas.GetFee(), nullptr},
        {"the same per Mg", coal.GetFee(), nullptr},
        {"boiler part of one line of 12.5", boiler.GetFee(), "12.50"},
        {"engine 1.005 Mg x 1", transport.GetFee(), "1.01"},
    };
    // Matched to the cases by index, so a case added or moved there needs the same change here.
    // 1.005 and 2.675 have no exact binary form and lie just below the half as doubles, so passing
    // through floating point would give 1.00 and 2.67. 0.125 tells halves away from zero (0.13)
    // from halves to even (0.12).
    const TDecimal expected[] = {246.9_d, 493.8_d, 0.13_d, -0.13_d, 2.68_d, 1.01_d, 250_d, 250000000_d, 12.5_d, 1.01_d};
    for (size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(cases[i].fee, expected[i]) << cases[i].what;
        if (cases[i].text)
            EXPECT_EQ(FormatMoney(cases[i].fee), QString::fromLatin1(cases[i].text)) << cases[i].what;
    }
    EXPECT_EQ(twoProducts.GetFeeText(), QStringLiteral("493.80"));
    EXPECT_EQ(boiler.GetFeeText(), QStringLiteral("12.50"));
    // A fee of 12.5 in its general form, as the fixed tables print it.
    EXPECT_EQ(WasteSprGeneralText(twelveAndHalf.GetFee()), QStringLiteral("12.5"));
    // A large whole fee must come out without an exponent, grouping or trailing decimals.
    EXPECT_EQ(WasteSprGeneralText(250000000_d), QStringLiteral("250000000"));
}

TEST_F(EnvFeeModel, SumsCountOnlyTheLiveItemsAndRoundOnlyAsText)
{
    // An empty statement must sum to zero and print "0.00" everywhere, not an empty text.
    TWasteSprEnvPayment s;
    EXPECT_EQ(s.GetTotalFee(), TDecimal());
    for (const QString &t : {s.GetDustGasFeeText(), s.GetBoilerFeeText(), s.GetEngineFeeText(), s.GetAirSectionFeeText(),
                             s.GetStoredFeeText(), s.GetWasteSectionFeeText(), s.GetTotalFeeText()})
        EXPECT_EQ(t, QStringLiteral("0.00"));

    TWasteSprStored live, gone;
    live.ProdList = {Product(1000_d, 0.333_d), Product(1000_d, 0.333_d), Product(5000_d, 100_d)};
    // Left in, this line would add 5 Mg x 100 = 500 to the stored fee.
    live.ProdList[2].Deleted = true;
    gone.ProdList = {Product(1000_d, 1000_d)};
    // Here the part itself is marked; its 1 Mg x 1000 would otherwise add 1000.
    gone.SetDeleted(true);
    TWasteSprDustGas dust;
    dust.DustList = {Dust(1_d, 0.004_d), Dust(1_d, 0.004_d)}; // 0.00 each: rounded per line
    dust.SourceList.resize(2);
    dust.FuelList.resize(1);
    // The opposite case: the part is live and only its line is marked, so the sum has to check
    // marks on the lines as well. Missing that would add 100.
    TWasteSprDustGas allLinesGone;
    allLinesGone.DustList = {Dust(10_d, 10_d)};
    allLinesGone.DustList[0].Deleted = true;
    TWasteSprBoiler boiler;
    // The fixed lines must exist before they are indexed; a new part's list cannot be assumed to
    // hold them.
    boiler.FillDefaultLines();
    boiler.LineList[3].FuelUsed = 2_d;
    boiler.LineList[3].UnitRate = 3.335_d; // 6.67
    TWasteSprTransport engines;
    engines.FillDefaultLines();
    engines.LineList[116].FuelUsed = 0.5_d;
    engines.LineList[116].UnitRate = 0.01_d; // 0.005 -> 0.01
    // The lists take copies, so amounts and marks have to be set on the locals before this point.
    s.StoredList = {live, gone};
    s.DustGasList = {dust, allLinesGone};
    s.BoilerList = {boiler};
    s.TransportList = {engines};

    EXPECT_EQ(s.GetStoredFee(), 0.666_d); // unrounded sum of unrounded products
    EXPECT_EQ(s.GetWasteSectionFee(), s.GetStoredFee());
    // Two lines of 0.333 make 0.666, shown as 0.67; rounding each line first would show 0.66.
    EXPECT_EQ(s.GetStoredFeeText(), QStringLiteral("0.67"));
    // Rounding after the sum would give 0.008 and so 0.01; zero proves that each substance line is
    // rounded on its own.
    EXPECT_EQ(s.GetDustGasFee(), TDecimal());
    EXPECT_EQ(s.GetBoilerFee(), 6.67_d);
    EXPECT_EQ(s.GetEngineFee(), 0.01_d);
    EXPECT_EQ(s.GetAirSectionFee(), 6.68_d);
    // 0 + 6.67 + 0.01 from the air section plus the unrounded 0.666 of the waste section; only the
    // text below is rounded.
    EXPECT_EQ(s.GetTotalFee(), 7.346_d);
    EXPECT_EQ(s.GetTotalFeeText(), QStringLiteral("7.35"));
}

TEST_F(EnvFeeModel, FixedLinesStandInTheirPrintedOrder)
{
    TWasteSprBoiler b;
    // Three stray lines beforehand: filling must replace the list, not append to it, or the count
    // would be 22.
    b.LineList.resize(3);
    b.FillDefaultLines();
    ASSERT_EQ(b.LineList.size(), 19u);
    EXPECT_EQ(b.LineList[0].Group, 1);
    EXPECT_EQ(b.LineList[6].Group, 2);
    EXPECT_EQ(b.LineList[9].BoilerKind, QStringLiteral("Kotły o nominalnej mocy cieplnej <= 5 MW opalane drewnem"));
    EXPECT_EQ(b.LineList[13].BoilerKind, QStringLiteral("Olej napędowy"));
    EXPECT_EQ(b.LineList[18].Group, 5);
    // The rate type does not follow from the group: this last line stands under the gas heading
    // yet is charged per Mg.
    EXPECT_EQ(b.LineList[18].PaymentType, TWasteSprBoilerLine::RatePerMg);
    EXPECT_EQ(TWasteSprBoiler::GroupHeader(5), QStringLiteral("5. Kotły opalane paliwem gazowym"));

    TWasteSprTransport t;
    t.FillDefaultLines();
    // A second call must leave 117 lines, not 234.
    t.FillDefaultLines();
    ASSERT_EQ(t.LineList.size(), 117u);
    // Positions count from 1 as printed, hence the minus one when indexing.
    const struct
    {
        int position, category;
        const char *fuel;
    } landmarks[] = {{1, 1, "benzyna silnikowa"}, {12, 3, "biodiesel"},       {13, 4, "benzyna silnikowa"},
                     {30, 6, "biodiesel"},       {61, 13, "benzyna silnikowa"}, {64, 14, "olej napędowy"},
                     {66, 15, "sprężony gaz ziemny (silniki przebudowane) w tym biometan"},
                     {84, 20, "olej napędowy"},  {104, 27, "olej napędowy"},  {117, 32, "biodiesel"}};
    for (const auto &l : landmarks) {
        EXPECT_EQ(t.LineList[size_t(l.position - 1)].Category, l.category) << l.position;
        EXPECT_EQ(t.LineList[size_t(l.position - 1)].FuelKind, QString::fromUtf8(l.fuel)) << l.position;
    }
    EXPECT_TRUE(TWasteSprTransport::CategoryHeader(32).startsWith(QStringLiteral("32. Silniki w innych")));
    // A number past the last category yields an empty header.
    EXPECT_TRUE(TWasteSprTransport::CategoryHeader(33).isEmpty());
}

TEST_F(EnvFeeModel, DecisionsAndPermitsPairUpOnPrintRows)
{
    TWasteSprStored p;
    // Leaving out the end date passes an invalid QDate, which stands for a document without an
    // end.
    auto doc = [](int type, const char *text, QDate from, QDate to = {}) {
        TWasteSprStoredDok d;
        d.DocType = type;
        d.DocText = QString::fromUtf8(text);
        d.DateFrom = from;
        d.DateTo = to;
        return d;
    };
    // Type 1 fills the left column and type 2 the right, each in list order: D1 pairs with P1, and
    // D2 is left alone on the second row. The marked document and the one of type 3 must produce
    // no row.
    p.DocList = {doc(1, "D1", QDate(2020, 1, 1)), doc(2, "P1", QDate(2021, 2, 1), QDate(2030, 12, 31)),
                 doc(1, "D2", QDate(2022, 3, 1)), doc(1, "gone", QDate(2022, 3, 1)), doc(3, "other", QDate(2022, 3, 1))};
    p.DocList[3].Deleted = true;
    p.BuildFormatDocs();
    ASSERT_EQ(p.FormatDocList.size(), 2u);
    EXPECT_EQ(p.FormatDocList[0].Doc1Text, QStringLiteral("D1"));
    // The expected dates go through the regional formatter too, so the check holds under any date
    // format.
    EXPECT_EQ(p.FormatDocList[0].Doc1Period, QStringLiteral("Od %1").arg(FormatDateRegional(QDate(2020, 1, 1))));
    EXPECT_EQ(p.FormatDocList[0].Doc2Text, QStringLiteral("P1"));
    EXPECT_EQ(p.FormatDocList[0].Doc2Period, QStringLiteral("Od %1 do %2")
                                                 .arg(FormatDateRegional(QDate(2021, 2, 1)),
                                                      FormatDateRegional(QDate(2030, 12, 31))));
    EXPECT_EQ(p.FormatDocList[1].Doc1Text, QStringLiteral("D2"));
    EXPECT_TRUE(p.FormatDocList[1].Doc2Text.isEmpty());
    EXPECT_TRUE(p.FormatDocList[1].Doc2Period.isEmpty());

    // A copy takes the lists but not the print rows.
    TWasteSprStored copy;
    // The copy needs its own BuildFormatDocs call before its print rows can be read.
    copy.Assign(p);
    EXPECT_EQ(copy.DocList.size(), 5u);
    EXPECT_TRUE(copy.FormatDocList.empty());
}

TEST_F(EnvFeeModel, MarksYearsCompaniesAndCaptions)
{
    TWasteSprEnvPayment s;
    TWasteSprStored st;
    st.ProdList.resize(2);
    st.DocList.resize(1);
    TWasteSprBoiler b;
    b.FillDefaultLines();
    s.StoredList = {st};
    s.BoilerList = {b};
    s.TransportList.resize(1);
    s.DustGasList.resize(1);
    // Marking a part passes the mark down to its products and documents.
    s.StoredList[0].SetDeleted(true);
    EXPECT_TRUE(s.StoredList[0].ProdList[1].Deleted);
    EXPECT_TRUE(s.StoredList[0].DocList[0].Deleted);
    // Clearing reaches the part alone. As sums skip marked lines, its products go on counting for
    // nothing until they are unmarked themselves.
    s.StoredList[0].SetDeleted(false);
    EXPECT_FALSE(s.StoredList[0].Deleted);
    EXPECT_TRUE(s.StoredList[0].ProdList[0].Deleted); // the lines stay marked

    // Year and company are handed down to the parts already in the lists.
    s.SetYear(2024);
    s.SetCompanyId(7);
    EXPECT_EQ(s.StoredList[0].Year, 2024);
    EXPECT_EQ(s.BoilerList[0].CompanyId, 7);
    EXPECT_EQ(s.TransportList[0].Year, 2024);
    EXPECT_EQ(s.DustGasList[0].CompanyId, 7);

    EXPECT_EQ(s.StoredList[0].GetCaption(), QStringLiteral("Składowanie"));
    s.StoredList[0].PlaceName = QStringLiteral("Kwatera A");
    EXPECT_EQ(s.StoredList[0].GetCaption(), QStringLiteral("Składowanie - Kwatera A"));
    // With no name set, the boiler caption keeps its dash, while the storage caption above drops
    // it.
    EXPECT_EQ(s.BoilerList[0].GetCaption(), QStringLiteral("Kotłownia - "));
    EXPECT_EQ(s.TransportList[0].GetCaption(), QStringLiteral("Silniki spalinowe"));
    TWasteSprStoredProd none;
    EXPECT_EQ(none.GetDaysText(), QStringLiteral("-"));
    EXPECT_EQ(none.GetHydroStateText(), QStringLiteral("-"));

    // Clear empties the lists and resets the id but must leave the company data in place.
    s.Company.CompanyName = QStringLiteral("Kept");
    s.Clear();
    EXPECT_EQ(s.Id, 0);
    EXPECT_TRUE(s.StoredList.empty() && s.BoilerList.empty());
    EXPECT_EQ(s.Company.CompanyName, QStringLiteral("Kept"));
}
