/*
 * Exact decimal arithmetic on a 128-bit integer mantissa of at most 38 digits and a count of 0 to
 * 18 decimals: 12.30 is 1230 with 2 decimals. Results that would need more digits throw
 * EDecimalError instead of wrapping, while ParseText answers unreadable text with an empty
 * optional. Rounding goes half away from zero; Truncate and WholePart cut toward zero. Most
 * operations first try a 64-bit path, which must give the same result as the general path after
 * it.
 */
#include "core/decimal/Decimal.h"

#include "core/vykPlatform.h"

#include <QByteArray>

#include <algorithm>
#include <mutex>
#include <cmath>
#include <ostream>

namespace {

__extension__ using int128 = __int128;

// 10^0 .. 10^38.
struct TPowers
{
    int128 v[TDecimal::MaxDigits + 1];
    constexpr TPowers() : v()
    {
        int128 p = 1;
        for (int i = 0; i <= TDecimal::MaxDigits; ++i) {
            v[i] = p;
            // The step after 10^38 is left out: 10^39 does not fit a signed 128-bit integer, and
            // overflow is not allowed in a constant expression.
            if (i < TDecimal::MaxDigits)
                p *= 10;
        }
    }
};
constexpr TPowers kPow10;
constexpr int128 kLimit = kPow10.v[TDecimal::MaxDigits]; // |mantissa| < 10^38

[[noreturn]] void fail(const char *what)
{
    throw EDecimalError(what);
}

[[noreturn]] void outOfRange()
{
    fail("decimal value out of range (more than 38 digits)");
}

int128 abs128(int128 v)
{
    return v < 0 ? -v : v;
}

bool fits64(int128 v)
{
    return v >= INT64_MIN && v <= INT64_MAX;
}

int128 checkedMul(int128 a, int128 b)
{
    // Two 64-bit factors give less than 2^126, below 10^38: the common case needs no check.
    if (fits64(a) && fits64(b))
        return int128(int64_t(a)) * int64_t(b);
    int128 r = 0;
    if (__builtin_mul_overflow(a, b, &r) || abs128(r) >= kLimit)
        outOfRange();
    return r;
}

int128 checkedAdd(int128 a, int128 b)
{
    if (fits64(a) && fits64(b))
        return int128(int64_t(a)) + int64_t(b); // below 2^64
    int128 r = 0;
    if (__builtin_add_overflow(a, b, &r) || abs128(r) >= kLimit)
        outOfRange();
    return r;
}

// x / 10^N rounded half away from zero, N a constant (a multiplication, not a division).
template <int N>
int64_t divRound64(int64_t x)
{
    constexpr int64_t d = int64_t(kPow10.v[N]);
    int64_t q = x / d;
    const int64_t r = x % d;
    const int64_t a = r < 0 ? -r : r;
    // Means 2a >= d without doubling a. With N = 2, 1250 gives q = 12 and r = 50, and 50 >= 50
    // moves q to 13; -1250 gives -13, since division truncates toward zero and the step follows
    // the sign of x.
    if (a >= d - a)
        q += x < 0 ? -1 : 1;
    return q;
}

// v / 10^n rounded half away from zero (n >= 1). Most values fit 64 bits, where the
// common decimal counts divide by constants.
int128 divPow10Round(int128 v, int n)
{
    // A mantissa is below 10^38, so dividing by 10^39 or more leaves less than 0.1, which rounds
    // to zero. The table also ends at 10^38.
    if (n > TDecimal::MaxDigits)
        return 0;
    // 10^18 is the largest power of ten an int64_t holds, hence the bound on n.
    if (fits64(v) && n <= 18) {
        const int64_t x = int64_t(v);
        switch (n) {
        case 1: return divRound64<1>(x);
        case 2: return divRound64<2>(x);
        case 3: return divRound64<3>(x);
        case 4: return divRound64<4>(x);
        case 5: return divRound64<5>(x);
        case 6: return divRound64<6>(x);
        case 7: return divRound64<7>(x);
        case 8: return divRound64<8>(x);
        case 9: return divRound64<9>(x);
        case 10: return divRound64<10>(x);
        default: {
            const int64_t d = int64_t(kPow10.v[n]);
            int64_t q = x / d;
            const int64_t r = x % d;
            if ((r < 0 ? -r : r) >= d - (r < 0 ? -r : r))
                q += x < 0 ? -1 : 1;
            return q;
        }
        }
    }
    const int128 d = kPow10.v[n];
    int128 q = v / d;
    const int128 r = abs128(v % d);
    if (r >= d - r)
        q += v < 0 ? -1 : 1;
    return q;
}

int128 divPow10Trunc(int128 v, int n)
{
    if (n > TDecimal::MaxDigits)
        return 0;
    return v / kPow10.v[n];
}

// Decimal digits of |v| (v within the 38-digit range).
QByteArray digitsOf(int128 v)
{
    char buf[TDecimal::MaxDigits + 2];
    int i = int(sizeof buf);
    unsigned __int128 a = (unsigned __int128)abs128(v);
    // The digits come out last first, so the buffer fills from its end. The loop runs at least
    // once, so zero gives "0" and not an empty text.
    do {
        buf[--i] = char('0' + int(a % 10));
        a /= 10;
    } while (a != 0);
    return QByteArray(buf + i, int(sizeof buf) - i);
}

// sign, whole digits, '.' or the separator, decimals: the text of the mantissa.
QString layOut(int128 value, int decimals, QChar separator)
{
    QByteArray d = digitsOf(value);
    if (decimals > 0) {
        // Pads until one digit stands before the point: 5 with 3 decimals becomes "0005" and then
        // "0.005".
        if (d.size() <= decimals)
            d.prepend(QByteArray(decimals - d.size() + 1, '0'));
        d.insert(d.size() - decimals, '.');
    }
    QString t = QString::fromLatin1(d);
    if (decimals > 0 && separator != QLatin1Char('.'))
        t.replace(QLatin1Char('.'), separator);
    // The sign goes on last, so the padding above counts digits alone. It follows the mantissa:
    // -0.004 rounded to 2 decimals has mantissa 0 and shows as "0.00", without a minus.
    if (value < 0)
        t.prepend(QLatin1Char('-'));
    return t;
}

} // namespace

// --- construction ------------------------------------------------------------

TDecimal TDecimal::FromScaled(std::int64_t scaled, int decimals)
{
    if (decimals < 0 || decimals > MaxDecimals)
        fail("decimal places out of range (0 to 18)");
    return TDecimal(TMantissa(scaled), decimals);
}

TDecimal TDecimal::FromDouble(double value)
{
    if (!std::isfinite(value))
        fail("a number that is not finite has no decimal value");
    if (value == 0)
        return TDecimal();
    // d.dddddddddddddde+XX: 15 significant digits, the double's own rounding.
    const QByteArray e = QByteArray::number(std::fabs(value), 'e', 14);
    const qsizetype ePos = e.indexOf('e');
    // Joins the digit before the point with the 14 after it. 0.1 gives "100000000000000" and
    // exponent -1, so 15 decimals, which Normalized reduces to 1 with 1 decimal.
    const QByteArray digits = e.left(1) + e.mid(2, ePos - 2);
    const int exponent = e.mid(ePos + 1).toInt();
    int128 m = digits.toLongLong();
    int decimals = 14 - exponent; // m * 10^-decimals
    if (decimals < 0) {
        // 15 digits followed by at most 23 zeros fill the 38 available; a larger exponent cannot
        // be held.
        if (-decimals > MaxDigits - 15)
            outOfRange();
        m = checkedMul(m, kPow10.v[-decimals]);
        decimals = 0;
    } else if (decimals > MaxDecimals) {
        // More than 18 decimals are rounded away, so a very small number can become zero.
        m = divPow10Round(m, decimals - MaxDecimals);
        decimals = MaxDecimals;
    }
    return TDecimal(value < 0 ? -m : m, decimals).Normalized();
}

std::optional<TDecimal> TDecimal::ParseText(const QString &text, QChar separator, bool pointToo)
{
    const QString t = text.trimmed();
    qsizetype i = 0;
    bool negative = false;
    if (i < t.size() && (t[i] == QLatin1Char('-') || t[i] == QLatin1Char('+'))) {
        negative = t[i] == QLatin1Char('-');
        ++i;
    }
    int128 m = 0;
    int significant = 0; // digits after the leading zeros
    int decimals = -1;   // -1 until the decimal mark
    bool any = false;
    for (; i < t.size(); ++i) {
        const QChar c = t[i];
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
            any = true;
            // Too many decimals refuse the text instead of rounding it, so a parsed value is
            // exactly what was typed.
            if (decimals >= 0 && ++decimals > MaxDecimals)
                return std::nullopt;
            // Counted before the digit is added, which keeps m below 10^38. Leading zeros are
            // free: "000123" has three significant digits.
            if ((m != 0 || c != QLatin1Char('0')) && ++significant > MaxDigits)
                return std::nullopt;
            // The decimal mark leaves m alone: "-12.50" collects 1250 with 2 decimals, and the
            // typed trailing zero is kept.
            m = m * 10 + (c.unicode() - '0');
        } else if (decimals < 0 && (c == separator || (pointToo && c == QLatin1Char('.')))) {
            // Happens at most once, as decimals is no longer negative afterwards. With a comma as
            // separator and pointToo set, "1.234,5" therefore fails at the comma.
            decimals = 0;
        } else {
            return std::nullopt;
        }
    }
    // Refuses an empty text, a lone sign and a lone mark, while ".5" and "5." have a digit and
    // pass.
    if (!any)
        return std::nullopt;
    return TDecimal(negative ? -m : m, decimals < 0 ? 0 : decimals);
}

std::optional<TDecimal> TDecimal::Parse(const QString &text, const TFormatSettings &fs)
{
    return ParseText(text, fs.DecimalSeparator, true);
}

TDecimal TDecimal::FromString(const QString &text)
{
    const std::optional<TDecimal> v = ParseText(text, QLatin1Char('.'), true);
    if (!v)
        throw EDecimalError("not a decimal number: " + text.toStdString());
    return *v;
}

// A raw literal operator receives the characters as written in the source, so 0.1_d never passes
// through a double.
TDecimal DecimalLiterals::operator""_d(const char *digits)
{
    return TDecimal::FromString(QString::fromLatin1(digits));
}

// --- text and conversions ------------------------------------------------------

QString TDecimal::Format(int decimals, const TFormatSettings &fs) const
{
    decimals = std::clamp(decimals, 0, int(MaxDecimals));
    // Round also pads, so 1.5 with 2 decimals is laid out as "1.50".
    const TDecimal r = Round(decimals);
    return layOut(r.m_value, r.m_decimals, fs.DecimalSeparator);
}

QString TDecimal::ToString() const
{
    return layOut(m_value, m_decimals, QLatin1Char('.'));
}

double TDecimal::ToDouble() const
{
    // Both exact as doubles: one division, correctly rounded.
    if (abs128(m_value) < (int128(1) << 53))
        return double(int64_t(m_value)) / double(int64_t(kPow10.v[m_decimals]));
    // A longer mantissa would be rounded once on becoming a double and again by the division;
    // reading the text rounds once.
    return ToString().toLatin1().toDouble();
}

// 12.345 at 2 decimals gives 1235: rounded to the wanted scale, not cut.
std::int64_t TDecimal::ToScaled(int decimals) const
{
    const TDecimal r = Round(decimals);
    if (!fits64(r.m_value))
        fail("decimal value does not fit 64 bits at the wanted scale");
    return int64_t(r.m_value);
}

// Cuts toward zero, so -2.7 gives -2.
std::int64_t TDecimal::WholePart() const
{
    const int128 w = divPow10Trunc(m_value, m_decimals);
    if (!fits64(w))
        fail("whole part does not fit 64 bits");
    return int64_t(w);
}

// --- rounding -------------------------------------------------------------------

TDecimal TDecimal::Round(int decimals) const
{
    // The usual case comes first: dropping decimals of a 64-bit mantissa can neither overflow nor
    // need the checks below.
    if (decimals >= 0 && decimals < m_decimals && fits64(m_value))
        return TDecimal(divPow10Round(m_value, m_decimals - decimals), decimals);
    if (decimals > MaxDecimals)
        fail("decimal places out of range (0 to 18)");
    // Adding decimals multiplies the mantissa and can throw for a value near 38 digits, although
    // its worth does not change.
    if (decimals >= m_decimals)
        return TDecimal(checkedMul(m_value, kPow10.v[decimals - m_decimals]), decimals);
    const int128 q = divPow10Round(m_value, m_decimals - decimals);
    if (decimals >= 0)
        return TDecimal(q, decimals);
    // A negative count rounds before the point: 1250 at -2 gives q = 13 and then 1300. For counts
    // beyond the table q is already zero, and the bound on the index only keeps the lookup inside
    // the array.
    return TDecimal(checkedMul(q, kPow10.v[std::min(-decimals, int(MaxDigits))]), 0);
}

TDecimal TDecimal::Truncate(int decimals) const
{
    decimals = std::clamp(decimals, 0, int(MaxDecimals));
    // Unlike Round, this does not pad: a value with fewer decimals comes back unchanged.
    if (decimals >= m_decimals)
        return *this;
    return TDecimal(divPow10Trunc(m_value, m_decimals - decimals), decimals);
}

TDecimal TDecimal::Normalized() const
{
    TDecimal r = *this;
    if (r.m_value == 0) {
        r.m_decimals = 0;
        return r;
    }
    // Stops at the decimal point: 1.500 becomes 1.5, but 100 stays 100, as the count of decimals
    // must not turn negative.
    while (r.m_decimals > 0 && r.m_value % 10 == 0) {
        r.m_value /= 10;
        --r.m_decimals;
    }
    return r;
}

// --- arithmetic ------------------------------------------------------------------

TDecimal TDecimal::operator-() const
{
    return TDecimal(-m_value, m_decimals);
}

TDecimal &TDecimal::operator+=(const TDecimal &b)
{
    // Both within 64 bits and the other's decimals no more than 18 apart: no overflow
    // is possible (below 2^63 * 10^18 + 2^63 < 10^38).
    if (fits64(m_value) && fits64(b.m_value)) {
        if (m_decimals == b.m_decimals) {
            m_value = int128(int64_t(m_value)) + int64_t(b.m_value);
            return *this;
        }
        if (m_decimals < b.m_decimals) {
            // The sum takes the larger count of decimals: 1.5 + 0.25 is 15 * 10 + 25 = 175 with 2
            // decimals, 1.75.
            m_value = int128(int64_t(m_value)) * int64_t(kPow10.v[b.m_decimals - m_decimals]) + int64_t(b.m_value);
            m_decimals = b.m_decimals;
        } else {
            m_value = int128(int64_t(b.m_value)) * int64_t(kPow10.v[m_decimals - b.m_decimals]) + int64_t(m_value);
        }
        return *this;
    }
    if (m_decimals == b.m_decimals) {
        m_value = checkedAdd(m_value, b.m_value);
    } else if (m_decimals < b.m_decimals) {
        // Evaluated completely before the assignment, so an overflow that throws leaves this value
        // as it was.
        m_value = checkedAdd(checkedMul(m_value, kPow10.v[b.m_decimals - m_decimals]), b.m_value);
        m_decimals = b.m_decimals;
    } else {
        m_value = checkedAdd(m_value, checkedMul(b.m_value, kPow10.v[m_decimals - b.m_decimals]));
    }
    return *this;
}

TDecimal &TDecimal::operator-=(const TDecimal &b)
{
    return *this += TDecimal(-b.m_value, b.m_decimals);
}

TDecimal &TDecimal::operator*=(const TDecimal &b)
{
    // Two 64-bit mantissas: a product below 2^126, within range (the usual case).
    if (fits64(m_value) && fits64(b.m_value) && m_decimals + b.m_decimals <= MaxDecimals) {
        m_value = int128(int64_t(m_value)) * int64_t(b.m_value);
        m_decimals += b.m_decimals;
        return *this;
    }
    int128 r = 0;
    // Works on copies: the operands may be the same object, and this value stays unchanged if the
    // product throws.
    TDecimal x = *this, y = b;
    if (fits64(x.m_value) && fits64(y.m_value)) {
        r = int128(int64_t(x.m_value)) * int64_t(y.m_value);
    } else if (__builtin_mul_overflow(x.m_value, y.m_value, &r) || abs128(r) >= kLimit) {
        // Trailing zeros may be what overflows (1.000000000000000000 * ...).
        x = x.Normalized();
        // After this the decimals are fewer too, which is why their sum is formed only below. If
        // the shortened mantissas still overflow, checkedMul throws.
        y = y.Normalized();
        r = checkedMul(x.m_value, y.m_value);
    }
    int decimals = x.m_decimals + y.m_decimals;
    if (decimals > MaxDecimals) {
        // The product is exact up to here and is rounded once, to 18 decimals.
        r = divPow10Round(r, decimals - MaxDecimals);
        decimals = MaxDecimals;
    }
    m_value = r;
    m_decimals = decimals;
    return *this;
}

TDecimal TDecimal::Divide(const TDecimal &divisor, int decimals) const
{
    if (divisor.m_value == 0)
        fail("decimal division by zero");
    if (decimals < 0 || decimals > MaxDecimals)
        fail("decimal places out of range (0 to 18)");
    // Dropping trailing zeros keeps both mantissas small, leaving more room before the range
    // checks below give up.
    const TDecimal a = Normalized(), b = divisor.Normalized();
    // result = round(a.m * 10^e / b.m) with e = decimals + b.d - a.d
    const int e = decimals + b.m_decimals - a.m_decimals;
    using uint128 = unsigned __int128;
    uint128 num = uint128(abs128(a.m_value));
    uint128 den = uint128(abs128(b.m_value));
    uint128 q = 0, r = 0;
    if (e < 0) {
        uint128 scaled = 0;
        // The scaled divisor passes 2^128, more than three times any dividend, so the quotient
        // rounds to zero. The zero in den, which cannot occur otherwise since a zero divisor was
        // refused, skips the division below.
        if (__builtin_mul_overflow(den, uint128(kPow10.v[-e]), &scaled)) {
            q = 0; // the divisor alone exceeds twice the dividend
            r = num;
            den = 0;
        } else {
            den = scaled;
        }
    }
    if (den != 0) {
        if (e > 0) {
            // Long division, one decimal at a time, so a large dividend does not overflow.
            q = num / den;
            r = num % den;
            for (int i = 0; i < e; ++i) {
                // Both q and r are about to be multiplied by 10 and each must still fit 128 bits.
                // In 2 / 3 the pair goes from q = 0, r = 2 to q = 6, r = 2 and then q = 66, r = 2.
                if (__builtin_mul_overflow(q, uint128(10), &q) || r > (~uint128(0)) / 10)
                    outOfRange();
                r *= 10;
                q += r / den;
                r %= den;
            }
        } else {
            q = num / den;
            r = num % den;
        }
        // A remainder of half the divisor or more rounds up: 66 with r = 2 and den = 3 becomes 67,
        // so 0.67. The signs were taken off before, so this is away from zero for negative results
        // too.
        if (r >= den - r)
            ++q;
    }
    // The unsigned quotient may reach beyond 38 digits without overflowing, so the limit of a
    // mantissa is checked separately, after rounding.
    if (q >= uint128(kLimit))
        outOfRange();
    const int128 m = int128(q);
    return TDecimal((a.m_value < 0) != (b.m_value < 0) ? -m : m, decimals);
}

// Compares by worth, not by form: 1.5 and 1.50 both become 150 and are equal.
int TDecimal::Compare(const TDecimal &a, const TDecimal &b)
{
    int128 x = a.m_value, y = b.m_value;
    if (a.m_decimals != b.m_decimals) {
        // Scale the one with fewer decimals up; when that overflows, it is the larger
        // in magnitude (the other holds fewer than 38 digits).
        int128 r = 0;
        if (a.m_decimals < b.m_decimals) {
            // The scaled product lies outside the 128-bit range while the other mantissa is below
            // 10^38, so the sign of x alone decides.
            if (__builtin_mul_overflow(x, kPow10.v[b.m_decimals - a.m_decimals], &r))
                return x < 0 ? -1 : 1;
            x = r;
        } else {
            if (__builtin_mul_overflow(y, kPow10.v[a.m_decimals - b.m_decimals], &r))
                return y < 0 ? 1 : -1;
            y = r;
        }
    }
    return x < y ? -1 : (x > y ? 1 : 0);
}

std::ostream &operator<<(std::ostream &out, const TDecimal &v)
{
    return out << v.ToString().toStdString();
}

void RegisterDecimalConversions()
{
    // Qt refuses a second converter for the same pair of types, so repeated calls must not reach
    // the registration again.
    static std::once_flag once;
    std::call_once(once, [] {
        QMetaType::registerConverter<TDecimal, double>(&TDecimal::ToDouble);
        // Drops trailing zeros, so a QVariant holding 1.50 reads "1.5" where ToString gives
        // "1.50".
        QMetaType::registerConverter<TDecimal, QString>([](const TDecimal &v) { return v.Normalized().ToString(); });
        QMetaType::registerConverter<TDecimal, qlonglong>([](const TDecimal &v) { return qlonglong(v.WholePart()); });
        QMetaType::registerConverter<TDecimal, int>([](const TDecimal &v) { return int(v.WholePart()); });
    });
}

TDecimal GrossFromNet(const TDecimal &net, int ratePercent, int decimals)
{
    // The percentage is read as hundredths: 23 is 0.23. Net 0.99 gives 0.99 + 0.2277 = 1.2177, and
    // the rounding to 2 decimals comes last: 1.22. Rounding the tax first could give another
    // total.
    return (net + net * TDecimal::FromScaled(ratePercent, 2)).Round(decimals);
}

TDecimal NetFromGross(const TDecimal &gross, int ratePercent, int decimals)
{
    // A rate of zero or below counts as no tax, which also keeps the divisor below from reaching
    // zero at -100.
    if (ratePercent < 1)
        return gross.Round(decimals);
    // Gross 1.22 at 23 percent is 1.22 / 1.23 = 0.9918..., so 0.99 at 2 decimals.
    return gross.Divide(TDecimal::FromScaled(ratePercent, 2) + 1, decimals);
}
