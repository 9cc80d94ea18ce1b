// The exact decimal: the money rounding rule and its examples, the line and total
// formulas written in it, text in the station's separator, range refusals, and
// NUMERIC columns of a real embedded database read and written as scaled integers.

#include <gtest/gtest.h>

#include "core/support/TempDatabase.h"
#include "core/vykPlatform.h"
#include "core/decimal/Decimal.h"
#include "core/DecimalDb.h"
#include "shell/vykWeightClasses.h"

using namespace DecimalLiterals;

namespace {

TDecimal D(const char *text)
{
    return TDecimal::FromString(QString::fromLatin1(text));
}

struct RoundCase
{
    const char *value;
    const char *rounded;
};

// Halves away from zero. 1.005 and 2.675 are exact halves here (a binary double
// holds them just below the half, which made them 1.00 and 2.67).
const RoundCase kMoneyRounding[] = {
    {"0.125", "0.13"},  {"-0.025", "-0.03"}, {"2.345", "2.35"}, {"1.005", "1.01"},
    {"2.675", "2.68"},  {"-2.675", "-2.68"}, {"1.004", "1.00"}, {"0.004999", "0.00"},
    {"-0.005", "-0.01"}, {"99.995", "100.00"}, {"0", "0.00"},   {"12", "12.00"},
};

} // namespace

TEST(Decimal, RoundMoneyHalvesAwayFromZero)
{
    for (const RoundCase &c : kMoneyRounding) {
        SCOPED_TRACE(c.value);
        const TDecimal r = RoundMoney(D(c.value));
        EXPECT_EQ(r.ToString(), QString::fromLatin1(c.rounded));
        EXPECT_EQ(r.Decimals(), 2);
        // The same from the double the operator typed: its shown digits count.
        EXPECT_EQ(RoundMoney(TDecimal::FromDouble(QByteArray(c.value).toDouble())), r);
        // The shell's rounding of doubles goes the same way.
        EXPECT_DOUBLE_EQ(RoundMoney2(QByteArray(c.value).toDouble()), r.ToDouble());
    }
}

TEST(Decimal, RoundToOtherDecimals)
{
    EXPECT_EQ(RoundPrice(D("1.111104")).ToString(), "1.11110");
    EXPECT_EQ(RoundPrice(D("1.234565")).ToString(), "1.23457");
    EXPECT_EQ(D("12.30000").Round(2).ToString(), "12.30");
    EXPECT_EQ(D("1.5").Round(3).ToString(), "1.500");
    EXPECT_EQ(D("1234.5").Round(0).ToString(), "1235");
    EXPECT_EQ(D("1234.5").Round(-1).ToString(), "1230");
    EXPECT_EQ(D("1235").Round(-1).ToString(), "1240");
    EXPECT_EQ(D("-1.239").Truncate(2).ToString(), "-1.23");
    EXPECT_EQ(D("12.500").Normalized().ToString(), "12.5");
    EXPECT_EQ(D("0.000").Normalized().ToString(), "0");
}

TEST(Decimal, LineAndTotalFormulasAreExact)
{
    // 3.333 kg at 1.23456 less 10 %: price after discount 1.234560 - 0.123456 = 1.111104,
    // 1.11110 to 5 decimals; net 3.70; VAT at 23 % 0.851 -> 0.85; gross 4.55; discount 0.37.
    const TDecimal quantity = 3.333_d, price = 1.23456_d;
    const int discount = 10, rate = 23;
    const TDecimal afterDiscount = RoundPrice(price - price * discount * 0.01_d);
    EXPECT_EQ(afterDiscount.ToString(), "1.11110");
    const TDecimal net = RoundMoney(quantity * afterDiscount);
    EXPECT_EQ(net.ToString(), "3.70");
    const TDecimal vat = RoundMoney(net * rate * 0.01_d);
    EXPECT_EQ(vat.ToString(), "0.85");
    EXPECT_EQ((net + vat).ToString(), "4.55");
    EXPECT_EQ(RoundMoney(net * discount * 0.01_d).ToString(), "0.37");
    // Products keep every decimal: 4 + 5 decimals.
    EXPECT_EQ((quantity * price).ToString(), "4.11478848");
    EXPECT_EQ((quantity * price).Decimals(), 8);

    // VAT line by line: two nets of 0.50 at 23 % give 0.12 each, 0.24 together, not the
    // 0.23 of the total 1.00.
    const TDecimal half = 0.50_d;
    EXPECT_EQ(RoundMoney(half * 23 * 0.01_d) + RoundMoney(half * 23 * 0.01_d), 0.24_d);
    EXPECT_EQ(RoundMoney((half + half) * 23 * 0.01_d), 0.23_d);

    // A transfer of gross 150 with 100.004 paid leaves 50.00.
    EXPECT_EQ(RoundMoney(150_d - RoundMoney(100.004_d)).ToString(), "50.00");

    EXPECT_EQ(TDecimal::FromDouble(0.1) + TDecimal::FromDouble(0.2), 0.3_d);
    EXPECT_EQ(TDecimal::FromDouble(0.1 + 0.2), 0.3_d);
    EXPECT_EQ(TDecimal::FromDouble(1234.5 * 0.001).ToString(), "1.2345");
    EXPECT_EQ(TDecimal::FromDouble(-1e-7).ToString(), "-0.0000001");
    EXPECT_EQ(TDecimal::FromDouble(2e20).ToString(), "200000000000000000000");
}

TEST(Decimal, DivisionNamesItsDecimals)
{
    struct
    {
        const char *a, *b;
        int decimals;
        const char *q;
    } cases[] = {
        {"12.30000", "1.23", 5, "10.00000"}, // gross 12.30000 at 23 % back to net
        {"10", "3", 2, "3.33"},
        {"2", "3", 2, "0.67"},
        {"-2", "3", 2, "-0.67"},
        {"2", "-3", 2, "-0.67"},
        {"1", "8", 2, "0.13"},
        {"-1", "8", 2, "-0.13"},
        {"0.000001", "7", 3, "0.000"},
        {"100000000000000000000000000000", "10000000000", 10, "10000000000000000000.0000000000"},
        {"1", "100000000000000000000000000000000000", 18, "0.000000000000000000"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.a) + " / " + c.b);
        EXPECT_EQ(D(c.a).Divide(D(c.b), c.decimals).ToString(), QString::fromLatin1(c.q));
    }
    EXPECT_THROW(D("1").Divide(TDecimal(), 2), EDecimalError);
}

TEST(Decimal, ComparesByValue)
{
    EXPECT_EQ(1.5_d, 1.50_d);
    EXPECT_LT(1.49_d, 1.5_d);
    EXPECT_GT(-1.49_d, -1.5_d);
    EXPECT_LT(TDecimal(0), 0.000000000000000001_d);
    // Scaling the whole number up would overflow: it is still the larger.
    const TDecimal big = D("12345678901234567890123456789012345678");
    EXPECT_GT(big, 0.123456789012345678_d);
    EXPECT_LT(-big, -0.123456789012345678_d);
    EXPECT_EQ(TDecimal(7) * 1000, 7000_d);
    EXPECT_EQ((0.5_d).Sign(), 1);
    EXPECT_EQ((-0.5_d).Abs(), 0.5_d);
    EXPECT_EQ(D("-12.99").WholePart(), -12);
}

TEST(Decimal, TextInTheStationSeparator)
{
    const TFormatSettings pl = TFormatSettings::Polish(), en = TFormatSettings::English();
    EXPECT_EQ(D("1234.5").Format(2, pl), "1234,50");
    EXPECT_EQ(D("1234.5").Format(2, en), "1234.50");
    EXPECT_EQ(D("-0.004").Format(2, pl), "0,00"); // never "-0,00"
    EXPECT_EQ(D("-0.005").Format(2, pl), "-0,01");
    EXPECT_EQ(D("0.5").Format(0, pl), "1");
    EXPECT_EQ(D("-3").Format(3, pl), "-3,000");

    struct
    {
        const char *text;
        const char *value; // nullptr: refused
    } parse[] = {
        {"12,5", "12.5"},   {"12.5", "12.5"},  {" -0,75 ", "-0.75"}, {"+3", "3"},
        {",5", "0.5"},      {"7,", "7"},       {"0007", "7"},        {"", nullptr},
        {"-", nullptr},     {",", nullptr},    {"1,2,3", nullptr},   {"1.234,5", nullptr},
        {"1 000", nullptr}, {"1e5", nullptr},  {"abc", nullptr},     {"12,5 zł", nullptr},
        {"0,1234567890123456789", nullptr}, // 19 decimals
        {"123456789012345678901234567890123456789", nullptr}, // 39 digits
        {"12345678901234567890123456789012345678", "12345678901234567890123456789012345678"},
    };
    for (const auto &c : parse) {
        SCOPED_TRACE(c.text);
        const std::optional<TDecimal> v = TDecimal::Parse(QString::fromUtf8(c.text), pl);
        if (c.value) {
            ASSERT_TRUE(v.has_value());
            EXPECT_EQ(v->ToString(), QString::fromLatin1(c.value));
        } else {
            EXPECT_FALSE(v.has_value());
        }
    }
    // The program-wide format decides the separator by default.
    const TFormatSettings saved = FormatSettings();
    FormatSettings() = en;
    EXPECT_EQ(FormatMoney(12.3_d), "12.30");
    EXPECT_FALSE(TDecimal::Parse(QStringLiteral("1,5")).has_value());
    FormatSettings() = saved;
    EXPECT_EQ(FormatMoney(12.3_d), "12,30");
    EXPECT_EQ(TDecimal::Parse(QStringLiteral("1,5")), 1.5_d);
}

TEST(Decimal, OutOfRangeIsRefusedNeverWrapped)
{
    const TDecimal big = D("99999999999999999999999999999999999999"); // 38 nines
    EXPECT_THROW(big + 1, EDecimalError);
    EXPECT_THROW(-big - 1, EDecimalError);
    EXPECT_THROW(big * 2, EDecimalError);
    EXPECT_THROW(D("10000000000000000000") * D("10000000000000000000"), EDecimalError);
    EXPECT_THROW(big.Round(2), EDecimalError);
    EXPECT_THROW(big.Divide(0.5_d, 0), EDecimalError);
    EXPECT_THROW(TDecimal::FromDouble(1e40), EDecimalError);
    EXPECT_THROW(TDecimal::FromDouble(std::nan("")), EDecimalError);
    EXPECT_THROW(TDecimal::FromDouble(HUGE_VAL), EDecimalError);
    EXPECT_THROW(D("9223372036854775.808").ToScaled(3), EDecimalError);
    EXPECT_EQ(D("9223372036854775.807").ToScaled(3), INT64_MAX);
    EXPECT_THROW(TDecimal::FromScaled(1, 19), EDecimalError);
    EXPECT_THROW(TDecimal::FromString(QStringLiteral("1,5")), EDecimalError);
    // Trailing zeros do not count against the range.
    EXPECT_EQ(D("1.000000000000000000") * D("10000000000000000000000000000000000000"),
              D("10000000000000000000000000000000000000"));
    // A product past 18 decimals is rounded there.
    EXPECT_EQ((D("0.000000001") * D("0.0000000015")).ToString(), "0.000000000000000002");
    // The shell's double rounding leaves what has no decimal form alone.
    EXPECT_TRUE(std::isnan(RoundMoney2(std::nan(""))));
}

// NUMERIC columns of the kinds the invoices store: money (18,2), unit prices (16,5),
// quantities (15,4).
TEST(DecimalDb, NumericColumnsTravelAsScaledIntegers)
{
    vyktest::TempDatabase db(vyktest::TempDatabase::Empty);
    db.exec(QStringLiteral("create table T (ID integer, M numeric(18,2), P numeric(16,5), Q numeric(15,4), "
                           "F double precision, S varchar(40))"));
    TDbTransaction tr(&db.connection());
    TDbQuery ins;
    ins.SetConnection(&db.connection());
    ins.SetTransaction(&tr);
    ins.SetSQL(QStringLiteral("insert into T values (:ID, :M, :P, :Q, :F, :S)"));
    tr.StartTransaction();
    struct
    {
        int id;
        const char *m, *p, *q;
    } rows[] = {
        {1, "0.10", "1.11110", "3.3330"},
        {2, "-92233720368547758.07", "-92233720368.54775", "1234.5678"},
        {3, "92233720368547758.07", "0.00001", "-0.0001"},
    };
    for (const auto &r : rows) {
        ins.ParamByName("ID").SetAsInteger(r.id);
        SetParamDecimal(ins.ParamByName("M"), D(r.m));
        SetParamDecimal(ins.ParamByName("P"), D(r.p));
        SetParamDecimal(ins.ParamByName("Q"), D(r.q), 4);
        ins.ParamByName("F").SetAsFloat(2.675);
        ins.ParamByName("S").SetAsString(QStringLiteral("12.345"));
        ins.ExecSQL();
    }
    // More decimals than the column: rounded half away from zero, by us or by Firebird.
    ins.ParamByName("ID").SetAsInteger(4);
    SetParamDecimal(ins.ParamByName("M"), 1.005_d);
    SetParamDecimal(ins.ParamByName("P"), -2.000005_d);
    SetParamDecimal(ins.ParamByName("Q"), 0.00005_d, 4);
    ins.ExecSQL();
    tr.Commit();

    TDbQuery sel;
    sel.SetConnection(&db.connection());
    sel.SetTransaction(&tr);
    sel.SetSQL(QStringLiteral("select * from T order by ID"));
    sel.Open();
    for (const auto &r : rows) {
        SCOPED_TRACE(r.id);
        ASSERT_FALSE(sel.Eof());
        EXPECT_EQ(DecimalFromDb(sel.FieldByName("M")).ToString(), QString::fromLatin1(r.m));
        EXPECT_EQ(DecimalFromDb(sel.FieldByName("P")).ToString(), QString::fromLatin1(r.p));
        EXPECT_EQ(DecimalFromDb(sel.FieldByName("Q")).ToString(), QString::fromLatin1(r.q));
        EXPECT_EQ(DecimalFromDb(sel.FieldByName("F")), 2.675_d);
        EXPECT_EQ(DecimalFromDb(sel.FieldByName("S")), 12.345_d);
        sel.Next();
    }
    EXPECT_EQ(DecimalFromDb(sel.FieldByName("M")).ToString(), "1.01");
    EXPECT_EQ(DecimalFromDb(sel.FieldByName("P")).ToString(), "-2.00001");
    EXPECT_EQ(DecimalFromDb(sel.FieldByName("Q")).ToString(), "0.0001");
    EXPECT_TRUE(DecimalOrNullFromDb(sel.FieldByName("F")).has_value());
    sel.Close();
    tr.Commit();

    // Beyond the column's precision: Firebird refuses it, nothing is stored.
    tr.StartTransaction();
    ins.ParamByName("ID").SetAsInteger(5);
    SetParamDecimal(ins.ParamByName("M"), D("100000000000000000"));
    SetParamDecimal(ins.ParamByName("P"), 0_d);
    SetParamDecimal(ins.ParamByName("Q"), 0_d);
    EXPECT_THROW(ins.ExecSQL(), EDatabaseError);
    SetParamDecimal(ins.ParamByName("M"), 0_d);
    SetParamDecimal(ins.ParamByName("P"), D("100000000000000"));
    EXPECT_THROW(ins.ExecSQL(), EDatabaseError);
    // Beyond 64 bits: refused before anything is bound, as the layer's own overflow.
    try {
        SetParamDecimal(ins.ParamByName("M"), D("1000000000000000000000"), 2);
        FAIL() << "no error";
    } catch (const EDatabaseError &e) {
        EXPECT_EQ(e.SqlState, "22003");
    }
    tr.Rollback();
    EXPECT_EQ(db.scalar(QStringLiteral("select count(*) from T where ID = 5")), "0");
    EXPECT_EQ(db.scalar(QStringLiteral("select count(*) from T")), "4");

    TDbValue nullValue;
    EXPECT_EQ(DecimalFromDb(nullValue), 0_d);
    EXPECT_FALSE(DecimalOrNullFromDb(nullValue).has_value());
    TDbValue text;
    text.SetAsString(QStringLiteral("twelve"));
    EXPECT_THROW(DecimalFromDb(text), EDatabaseError);
}
