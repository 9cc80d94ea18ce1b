/*
 * Defines the program's text variables and formats texts with placeholders. One key list, included
 * twice, makes both the variables and the table that ties each name to its address; lookup,
 * listing and clearing all work from that table. Dialog captions come from a separate table loaded
 * on first use. FormatText fills placeholders with numbers in the regional format of
 * FormatSettings.
 */
#include "core/vykResources.h"
#include "core/vykTextVariablesAt.h"

#include "core/ModuleDispacher.h"
#include "core/siLang.h"
#include "core/vykPlatform.h"

#include <QHash>
#include <QLoggingCategory>

// Each name in the list becomes a global QString, empty until something fills it.
#define VYK_TEXT(name) QString name;
#include "core/vykResourcesKeys.inc"
#undef VYK_TEXT

Q_DECLARE_LOGGING_CATEGORY(lcTexts)

namespace {
struct TTextVar
{
    const char *Key;
    QString *Var;
};

// The same list gives each key's name and the address of its variable, so a new key needs to be
// added in one place only. The order of the list is the order of the rows.
const TTextVar kTextVars[] = {
#define VYK_TEXT(name) {#name, &name},
#include "core/vykResourcesKeys.inc"
#undef VYK_TEXT
};

// Built on the first call. The pointers lead to globals, so they stay valid and a caller can
// change a text through them.
const QHash<QString, QString *> &VarIndex()
{
    static const QHash<QString, QString *> index = [] {
        QHash<QString, QString *> h;
        for (const TTextVar &v : kTextVars)
            h.insert(QString::fromLatin1(v.Key), v.Var);
        return h;
    }();
    return index;
}

const TTextTable &DialogTable()
{
    static const TTextTable table = [] {
        // Must come before the load, which reads from the resource path ":/texts/dialogs".
        InitTextResources();
        TTextTable t;
        t.LoadFolder(QStringLiteral(":/texts/dialogs"));
        return t;
    }();
    return table;
}
} // namespace

const QStringList &ResourceTextKeys()
{
    static const QStringList keys = [] {
        QStringList k;
        for (const TTextVar &v : kTextVars)
            k << QString::fromLatin1(v.Key);
        return k;
    }();
    return keys;
}

QString *ResourceTextVariable(const QString &Key) { return VarIndex().value(Key, nullptr); }

// Index must be a position in ResourceTextKeys, which follows the same row order; it is not
// checked.
QString *ResourceTextVariableAt(qsizetype Index) { return kTextVars[Index].Var; }

void ClearResourceTexts()
{
    for (const TTextVar &v : kTextVars)
        v.Var->clear();
}

// ---------------------------------------------------------------------------

QString DialogCaption(const QString &PlatformText, int Language)
{
    const TTextTable &t = DialogTable();
    // A text the table does not know is returned unchanged, in the language it came in.
    if (!t.HasKey(PlatformText))
        return PlatformText;
    return t.GetTextOrDefault(PlatformText, Language);
}

QString DialogCaption(const QString &PlatformText) { return DialogCaption(PlatformText, ActiveLanguage()); }


// ---------------------------------------------------------------------------

namespace {
// Accepts integer and bool variants only; a string of digits is refused, so "%d" never converts
// text. An unsigned 64-bit value above the signed range turns negative here, and the cast back to
// unsigned for 'u' and 'x' restores it.
bool ToInteger(const QVariant &v, qlonglong *out)
{
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
    case QMetaType::Bool:
        *out = v.toLongLong();
        return true;
    default:
        return false;
    }
}

bool ToDouble(const QVariant &v, double *out)
{
    qlonglong i;
    if (ToInteger(v, &i)) {
        *out = double(i);
        return true;
    }
    if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float) {
        *out = v.toDouble();
        return true;
    }
    return false;
}

QString Regional(QString text)
{
    const QChar sep = FormatSettings().DecimalSeparator;
    if (sep != QLatin1Char('.'))
        text.replace(QLatin1Char('.'), sep);
    return text;
}

// Puts the thousand separator before each group of three digits counted from the right, leaving
// the sign and fraction alone. "-1234567,5" has the integer part "1234567", which gets separators
// before its digits 2 and 5: "-1 234 567,5".
QString GroupThousands(const QString &digits)
{
    // digits: optional sign, integer digits, optional regional fraction
    const QChar sep = FormatSettings().DecimalSeparator;
    qsizetype start = (digits.startsWith(QLatin1Char('-'))) ? 1 : 0;
    qsizetype end = digits.indexOf(sep);
    if (end < 0)
        end = digits.size();
    QString out = digits.left(start);
    const QString intPart = digits.mid(start, end - start);
    for (qsizetype i = 0; i < intPart.size(); ++i) {
        if (i > 0 && (intPart.size() - i) % 3 == 0)
            out += FormatSettings().ThousandSeparator;
        out += intPart.at(i);
    }
    return out + digits.mid(end);
}
} // namespace

QString TextOr(const QString &Text, const char *Fallback)
{
    return Text.isEmpty() ? QString::fromUtf8(Fallback) : Text;
}

// Fills placeholders of the form %index:-width.precision and a type letter, where all but the
// letter may be left out. With a decimal comma and arguments 7 and 2.5, "%1:-6.2f" takes argument
// 1 (counted from 0), writes "2,50" and pads it on the right to six characters. "%%" gives a
// single "%".
QString FormatText(const QString &Format, const QVariantList &Args)
{
    QString out;
    out.reserve(Format.size() + 16);
    int nextArg = 0;
    const qsizetype n = Format.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = Format.at(i);
        if (c != QLatin1Char('%')) {
            out += c;
            continue;
        }
        const qsizetype start = i;
        qsizetype j = i + 1;
        if (j < n && Format.at(j) == QLatin1Char('%')) {
            out += QLatin1Char('%');
            i = j;
            continue;
        }
        // Reading stops once the value reaches 100000, so a long run of digits cannot overflow the
        // int.
        auto readNumber = [&](int *value) {
            bool any = false;
            int v = 0;
            while (j < n && Format.at(j).isDigit() && v < 100000) {
                v = v * 10 + Format.at(j).digitValue();
                ++j;
                any = true;
            }
            *value = v;
            return any;
        };
        int index = -1;
        int num = 0;
        const qsizetype afterPercent = j;
        // Digits are an index only when a colon follows. Otherwise reading goes back to just after
        // the "%", and the same digits are taken as the width, as in "%5d".
        if (readNumber(&num) && j < n && Format.at(j) == QLatin1Char(':')) {
            index = num;
            ++j;
        } else {
            j = afterPercent;
        }
        bool left = false;
        if (j < n && Format.at(j) == QLatin1Char('-')) {
            left = true;
            ++j;
        }
        int width = 0;
        readNumber(&width);
        int precision = -1;
        if (j < n && Format.at(j) == QLatin1Char('.')) {
            ++j;
            // A point without digits means precision 0, not the default.
            readNumber(&precision);
        }
        if (j >= n) { // a lone "%" at the end
            out += Format.mid(start);
            break;
        }
        const QChar type = Format.at(j).toLower();
        const int argNo = index >= 0 ? index : nextArg;
        QString field;
        bool ok = argNo < Args.size();
        if (ok) {
            const QVariant &arg = Args.at(argNo);
            qlonglong iv = 0;
            double dv = 0;
            switch (type.unicode()) {
            case 's':
                field = arg.toString();
                if (precision >= 0)
                    field.truncate(precision);
                break;
            case 'd':
            case 'u':
                ok = ToInteger(arg, &iv);
                if (ok) {
                    field = type == QLatin1Char('u') ? QString::number(qulonglong(iv)) : QString::number(iv);
                    // For whole numbers the precision is the least number of digits. The sign is
                    // set aside so the zeros go after it: "%.3d" of -7 gives "-007".
                    if (precision > 0) {
                        const bool neg = field.startsWith(QLatin1Char('-'));
                        QString digits = neg ? field.mid(1) : field;
                        digits = digits.rightJustified(precision, QLatin1Char('0'));
                        field = neg ? QLatin1Char('-') + digits : digits;
                    }
                }
                break;
            case 'x':
                ok = ToInteger(arg, &iv);
                if (ok) {
                    // A negative number is written as its 64-bit pattern: -1 gives sixteen "F"
                    // digits.
                    field = QString::number(qulonglong(iv), 16);
                    field = field.toUpper(); // hexadecimal digits are written upper case
                    if (precision > 0)
                        field = field.rightJustified(precision, QLatin1Char('0'));
                }
                break;
            case 'f':
            case 'n':
                ok = ToDouble(arg, &dv);
                if (ok) {
                    field = Regional(QString::number(dv, 'f', precision < 0 ? 2 : precision));
                    if (type == QLatin1Char('n'))
                        field = GroupThousands(field);
                }
                break;
            case 'e':
                ok = ToDouble(arg, &dv);
                // Here the precision counts all significant digits, while Qt counts those after
                // the point, hence one less: "%.3e" of 1234.5 gives "1,23E+03" with a decimal
                // comma.
                if (ok)
                    field = Regional(QString::number(dv, 'E', precision < 0 ? 14 : qMax(precision - 1, 0)));
                break;
            case 'g':
                ok = ToDouble(arg, &dv);
                if (ok)
                    field = Regional(QString::number(dv, 'g', precision < 0 ? 15 : qMax(precision, 1)));
                break;
            default:
                ok = false;
            }
        }
        // A missing argument, a wrong type or an unknown letter leaves the placeholder in the text
        // as it stood, so the mistake shows and the rest is still formatted.
        if (!ok) {
            qCWarning(lcTexts).noquote() << "format placeholder without a fitting argument kept:"
                                         << Format.mid(start, j - start + 1) << "in" << Format;
            out += Format.mid(start, j - start + 1);
        } else {
            // The width only pads; a longer field is never cut.
            if (field.size() < width)
                field = left ? field.leftJustified(width) : field.rightJustified(width);
            out += field;
        }
        // An index also moves the count: after "%1:s" a plain "%s" takes argument 2. A placeholder
        // that was kept uses up its argument too, so the later ones stay in step.
        nextArg = argNo + 1;
        i = j;
    }
    return out;
}
