#pragma once
// TDecimal: the station's one exact decimal number, for every amount, price,
// quantity and rate that is stored, printed or summed. Never a double for those:
// 0.1 + 0.2 is 0.3 here, and 2.675 is a half, not 2.67499999...
//
// A value is an integer of up to 38 decimal digits (the mantissa, held in 128 bits)
// and a number of decimals from 0 to MaxDecimals (18): 12.50 is 1250 with 2 decimals.
// A value keeps the decimals it was made with (12.50 stays 12.50 and formats so), but
// compares by value (12.5 == 12.50).
//
// Arithmetic is exact: a sum or difference has the larger number of decimals of the
// two, a product the sum of both (5 decimals times 4 decimals gives 9); only a product
// that would need more than 18 decimals is rounded, to 18. Division is never implicit:
// Divide() names the decimals of its result. Rounding is always half away from zero
// (Round: 0.125 -> 0.13, -0.025 -> -0.03), the station's rule for money.
//
// Nothing wraps: a result beyond 38 digits, a division by zero, a double that is not
// finite or a text that is not a number raise EDecimalError (Parse answers nothing
// instead). The database layer gets and gives the exact scaled integer of a NUMERIC
// column (TDbValue::AsDecimal, SetAsDecimal; core/DecimalDb.h), so a stored 0.10
// comes back as 0.10.
//
// The library sits below the core and uses only the regional format's structure
// (core/vykPlatform.h); the defaults that read the station's format are inline.
//
//   using namespace DecimalLiterals;
//   TDecimal net = RoundMoney(quantity * price);           // 3.333 * 1.11110 -> 3.70
//   TDecimal vat = RoundMoney(net * rate * 0.01_d);        // rate is an int percent
//   QString text = net.Format(2);                          // "3,70" (station separator)
//   std::optional<TDecimal> typed = TDecimal::Parse(edit->text());
//
// Integers convert implicitly (TDecimal(7), price * 1000); a double only through
// FromDouble(), which takes its 15 significant digits (the digits it shows), so the
// double 2.675 becomes exactly 2.675.

#include "core/vykPlatform.h"

#include <QMetaType>
#include <QString>

#include <compare>
#include <concepts>
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <stdexcept>

// A decimal operation out of range, a division by zero, a value that is not a number.
class EDecimalError : public std::range_error
{
public:
    using std::range_error::range_error;
};

class TDecimal
{
public:
    static constexpr int MaxDecimals = 18;
    static constexpr int MaxDigits = 38;

    // Zero.
    constexpr TDecimal() = default;
    // A whole number (any integer type but bool).
    template <std::integral T>
        requires(!std::same_as<T, bool>)
    constexpr TDecimal(T value) : m_value(value)
    {
    }

    // scaled * 10^-decimals: FromScaled(1234, 2) is 12.34. decimals 0..MaxDecimals.
    static TDecimal FromScaled(std::int64_t scaled, int decimals);
    // The double's 15 significant digits, trailing zeros dropped: 2.675 -> 2.675,
    // 0.1 + 0.2 -> 0.3; digits below 10^-18 are rounded off. Not finite: EDecimalError.
    static TDecimal FromDouble(double value);
    // A text typed or read: optional sign, digits, the station's decimal separator or a
    // point, at most 18 decimals, blanks around ignored; no grouping, no exponent.
    // Nothing for anything else (empty text included) or beyond 38 digits.
    static std::optional<TDecimal> Parse(const QString &text) { return Parse(text, FormatSettings()); }
    static std::optional<TDecimal> Parse(const QString &text, const TFormatSettings &fs);
    // The same with a point only, raising EDecimalError for a bad text: for constants,
    // files and tests ("2.675").
    static TDecimal FromString(const QString &text);

    // Fixed text with exactly `decimals` decimals (rounded half away from zero), the
    // station's decimal separator, no grouping, "-" for a negative value ("-0,00" never).
    QString Format(int decimals) const { return Format(decimals, FormatSettings()); }
    QString Format(int decimals, const TFormatSettings &fs) const;
    // Every decimal the value holds, with a point: "12.50". For logs, files and tests.
    QString ToString() const;
    // The nearest double, for charts, masses in kilograms and old double interfaces.
    double ToDouble() const;
    // The value as an integer with `decimals` decimals (rounded half away from zero):
    // what a NUMERIC column of that scale stores. Beyond 64 bits: EDecimalError.
    std::int64_t ToScaled(int decimals) const;

    // Rounded to `decimals` (0..18) half away from zero; the result has exactly that many
    // decimals (1.5.Round(2) is 1.50). A negative count rounds to tens, hundreds ...
    TDecimal Round(int decimals) const;
    // Cut (towards zero) to `decimals` decimals.
    TDecimal Truncate(int decimals) const;
    // this / divisor rounded half away from zero to `decimals` decimals.
    TDecimal Divide(const TDecimal &divisor, int decimals) const;
    // The same value with its trailing zero decimals dropped (12.50 -> 12.5, 3.000 -> 3).
    TDecimal Normalized() const;

    // Decimals held (12.50: 2) and the whole part (towards zero) as an integer.
    int Decimals() const { return m_decimals; }
    std::int64_t WholePart() const; // beyond 64 bits: EDecimalError
    int Sign() const { return m_value > 0 ? 1 : (m_value < 0 ? -1 : 0); }
    bool IsZero() const { return m_value == 0; }
    TDecimal Abs() const { return Sign() < 0 ? -*this : *this; }

    TDecimal operator-() const;
    TDecimal &operator+=(const TDecimal &b);
    TDecimal &operator-=(const TDecimal &b);
    TDecimal &operator*=(const TDecimal &b);
    friend TDecimal operator+(TDecimal a, const TDecimal &b) { return a += b; }
    friend TDecimal operator-(TDecimal a, const TDecimal &b) { return a -= b; }
    friend TDecimal operator*(TDecimal a, const TDecimal &b) { return a *= b; }
    friend bool operator==(const TDecimal &a, const TDecimal &b) { return Compare(a, b) == 0; }
    friend std::strong_ordering operator<=>(const TDecimal &a, const TDecimal &b)
    {
        return Compare(a, b) <=> 0;
    }

private:
    __extension__ using TMantissa = __int128;
    constexpr TDecimal(TMantissa value, int decimals) : m_value(value), m_decimals(decimals) {}
    static int Compare(const TDecimal &a, const TDecimal &b);
    static std::optional<TDecimal> ParseText(const QString &text, QChar separator, bool pointToo);

    TMantissa m_value = 0;
    int m_decimals = 0;
};

Q_DECLARE_METATYPE(TDecimal)

// Lets a QVariant holding a TDecimal convert to double (ToDouble), QString (ToString of
// the normalized value: "12.5"), qlonglong and int (the whole part). Idempotent, and
// cheap after the first call; the database layer calls it before it hands one out.
void RegisterDecimalConversions();

// The station's money rules, halves away from zero.
inline TDecimal RoundMoney(const TDecimal &v) { return v.Round(2); }  // grosze
inline TDecimal RoundPrice(const TDecimal &v) { return v.Round(5); }  // unit prices
inline QString FormatMoney(const TDecimal &v) { return v.Format(2); } // "12,30"

// The VAT rule of every price and amount editor: gross = net + net × rate %, and back
// net = gross / (1 + rate %), each rounded half away from zero to `decimals` (the
// editor's: 2 for money, the unit-price decimals for a price). A rate below 1 % leaves
// the value as it is (rounded).
TDecimal GrossFromNet(const TDecimal &net, int ratePercent, int decimals);
TDecimal NetFromGross(const TDecimal &gross, int ratePercent, int decimals);

// Exact constants in code: 0.01_d, 2.675_d, 1000_d (the digits as written).
namespace DecimalLiterals {
TDecimal operator""_d(const char *digits);
}

// "12.50" into a stream (test messages).
std::ostream &operator<<(std::ostream &out, const TDecimal &v);
