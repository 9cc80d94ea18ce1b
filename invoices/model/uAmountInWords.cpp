// The amount to pay in Polish words, as invoices and cash slips print it after
// "Słownie". Every word carries its own leading blank; words are joined as they are.

#include "invoices/model/uInvoice.h"

namespace {

// Indexed by the digit itself. Zero is an empty string, so a zero digit adds neither a word nor a
// blank.
const char *const kUnits[] = {"", " jeden", " dwa", " trzy", " cztery", " pięć", " sześć", " siedem", " osiem",
                              " dziewięć"};
const char *const kTeens[] = {" dziesięć", " jedenaście", " dwanaście", " trzynaście", " czternaście",
                              " piętnaście", " szesnaście", " siedemnaście", " osiemnaście", " dziewiętnaście"};
// Entries 0 and 1 are empty: a zero adds nothing, and 10 to 19 come whole from kTeens.
const char *const kTens[] = {"", "", " dwadzieścia", " trzydzieści", " czterdzieści", " pięćdziesiąt",
                             " sześćdziesiąt", " siedemdziesiąt", " osiemdziesiąt", " dziewięćdziesiąt"};
const char *const kHundreds[] = {"", " sto", " dwieście", " trzysta", " czterysta", " pięćset", " sześćset",
                                 " siedemset", " osiemset", " dziewięćset"};
// Per group of three digits: one, "few" (2-4 but not 12-14), many.
const char *const kGroups[][3] = {
    {"", "", ""},
    {" tysiąc", " tysiące", " tysięcy"},
    {" milion", " miliony", " milionów"},
    {" miliard", " miliardy", " miliardów"},
    {" bilion", " biliony", " bilionów"},
    {" biliard", " biliardy", " biliardów"},
};
// Taken from the table, so a new row in kGroups also moves the limit that AmountInWords checks
// before it indexes by group.
constexpr int kGroupCount = int(std::size(kGroups));

QString word(const char *w)
{
    return QString::fromUtf8(w);
}

int digit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9') ? c.unicode() - '0' : -1;
}

} // namespace

QString TInvoice::GroupToWords(const QString &digits)
{
    if (digits.size() < 3)
        return QString();
    const int t = digit(digits[1]), u = digit(digits[2]);
    if (t < 0 || u < 0)
        return QString();
    // An unreadable hundreds character counts as 0, unlike the other two; -1 would index before
    // the start of kHundreds.
    const int h = qMax(digit(digits[0]), 0);
    if (t == 1)
        return word(kHundreds[h]) + word(kTeens[u]);
    return word(kHundreds[h]) + word(kTens[t]) + word(kUnits[u]);
}

QString TInvoice::AmountInWords(const TDecimal &value, const QString &currencyText)
{
    // From the amount in grosze: 0.995 is 1 zloty, never "100/100".
    const TDecimal a = ::RoundMoney(value).Abs();
    const TDecimal whole = a.Truncate(0);
    const int grosze = int((a - whole).ToScaled(2));
    QString digits = whole.ToString();
    QString text;
    if ((digits.size() + 2) / 3 > kGroupCount) {
        // Past the word tables (10^18 and more) the whole part stays in digits.
        text = digits;
    } else {
        // Groups are taken from the right and k is the power of a thousand: 1234 gives "234", then
        // "1" padded to "001", whose words go in front.
        for (int k = 0; !digits.isEmpty(); ++k) {
            QString group = digits.right(3);
            digits.chop(group.size());
            group = group.rightJustified(3, QLatin1Char('0'));
            // The skip still raises k, so 1000000 passes two empty groups and names its "001" with
            // the row of " milion". Without it each empty group would add a stray " tysięcy".
            if (group == QLatin1String("000"))
                continue;
            QString words;
            if (group == QLatin1String("001")) {
                words = word(kUnits[1]) + word(kGroups[k][0]);
            } else {
                const int u = digit(group[2]), t = digit(group[1]);
                // 22 thousand takes " tysiące", but 12 and 21 thousand take " tysięcy"; the
                // singular is left to the exact group "001".
                const bool few = u >= 2 && u <= 4 && t != 1;
                words = GroupToWords(group) + word(kGroups[k][few ? 1 : 2]);
            }
            text.prepend(words);
        }
        text = text.trimmed();
    }
    // "zero" is written only when the whole part and the grosze are both 0. The currency text is
    // appended as it is, so it must bring its own leading blank.
    if (grosze > 0)
        text += QLatin1Char(' ') + QString::number(grosze) + QStringLiteral("/100");
    else if (text.isEmpty())
        text = QStringLiteral("zero");
    return text + currencyText;
}
