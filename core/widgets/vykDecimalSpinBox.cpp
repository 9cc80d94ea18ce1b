/*
 * Edits exact decimals on top of a spin box that stores a double. Reading goes through the shown
 * text, parsed as TDecimal, and falls back to the rounded double only when the text does not
 * parse. The free functions accept any QDoubleSpinBox and use the exact path when the box is a
 * TDecimalSpinBox; the mass functions add the conversion between kilograms and the shown unit.
 */
#include "core/widgets/vykDecimalSpinBox.h"

#include <QLineEdit>

#include <algorithm>
#include <cmath>

#include "core/vykPlatform.h"

// Spin edits show and take the station's decimal separator.
QLocale StationLocale()
{
    // Any separator other than a comma gives the C locale and its point. Group separators are left
    // out, so 1234.5 never shows a second kind of separator.
    QLocale l = FormatSettings().DecimalSeparator == QLatin1Char(',') ? QLocale(QLocale::Polish) : QLocale::c();
    l.setNumberOptions(QLocale::OmitGroupSeparator);
    return l;
}

TDecimalSpinBox::TDecimalSpinBox(QWidget *Parent) : QDoubleSpinBox(Parent)
{
    setDecimals(2);
    setRange(0, 9999999);
    setAlignment(Qt::AlignRight);
    setLocale(StationLocale());
}

TDecimal TDecimalSpinBox::DecimalValue() const
{
    // The text as shown is the value: "12,345" is 12.345 exactly.
    if (const auto d = TDecimal::Parse(cleanText()))
        return d->Round(decimals());
    return TDecimal::FromDouble(value()).Round(decimals());
}

void TDecimalSpinBox::SetColumn(int Precision, int Scale, bool Negative)
{
    Scale = std::clamp(Scale, 0, 15);
    // At least one digit stays before the separator and 18 digits is the limit: (3, 5) becomes (6,
    // 5), with the bound 10 - 0.00001 = 9.99999.
    Precision = std::clamp(Precision, Scale + 1, 18);
    setDecimals(Scale);
    // The largest value the column holds, as a double the box can show exactly enough.
    const double bound = std::pow(10.0, Precision - Scale) - std::pow(10.0, -Scale);
    setRange(Negative ? -bound : 0, bound);
}

void TDecimalSpinBox::SetDecimalValue(const TDecimal &Value)
{
    setValue(Value.ToDouble());
}

QString TDecimalSpinBox::textFromValue(double Value) const
{
    return std::isfinite(Value) ? TDecimal::FromDouble(Value).Format(decimals()) : QString();
}

double TDecimalSpinBox::valueFromText(const QString &Text) const
{
    const auto d = TDecimal::Parse(Text.trimmed());
    return d ? d->ToDouble() : 0;
}

QValidator::State TDecimalSpinBox::validate(QString &Text, int &) const
{
    const QString t = Text.trimmed();
    if (t.isEmpty() || t == QLatin1String("-"))
        return QValidator::Intermediate;
    const QChar sep = FormatSettings().DecimalSeparator;
    QString probe = t;
    // "12," is probed as "12", so the operator can go on to "12,5"; the difference between probe
    // and t makes it Intermediate below.
    if (probe.endsWith(sep) || probe.endsWith(QLatin1Char('.')))
        probe.chop(1);
    const auto d = TDecimal::Parse(probe);
    if (!d)
        return QValidator::Invalid;
    const int dot = std::max(t.lastIndexOf(sep), t.lastIndexOf(QLatin1Char('.')));
    // With 2 decimals "1,234" has 5 - 1 - 1 = 3 digits after the separator and is refused.
    if (dot >= 0 && t.size() - dot - 1 > decimals())
        return QValidator::Invalid;
    const double v = d->ToDouble();
    // With a minimum of 10, a typed "1" must pass as Intermediate, since it may become "12". With
    // a minimum of 0, "-1" is refused at once.
    if (v > maximum() || (v < minimum() && !(minimum() > 0 && v >= 0)))
        return QValidator::Invalid;
    return v < minimum() || probe != t ? QValidator::Intermediate : QValidator::Acceptable;
}


TDecimal SpinDecimal(const QDoubleSpinBox *Box)
{
    if (!Box)
        return TDecimal();
    if (const auto *d = qobject_cast<const TDecimalSpinBox *>(Box))
        return d->DecimalValue();
    return TDecimal::FromDouble(Box->value()).Round(Box->decimals());
}

void SetSpinDecimal(QDoubleSpinBox *Box, const TDecimal &Value)
{
    if (!Box)
        return;
    if (auto *d = qobject_cast<TDecimalSpinBox *>(Box))
        d->SetDecimalValue(Value);
    else
        Box->setValue(Value.ToDouble());
}

TDecimal SpinMassKg(const QDoubleSpinBox *Box, double KgPerUnit)
{
    const TDecimal shown = SpinDecimal(Box);
    // The factor is a whole number, so the product stays exact; a factor of 1 or less leaves the
    // value as shown.
    return KgPerUnit > 1 ? shown * std::llround(KgPerUnit) : shown;
}

void SetSpinMassKg(QDoubleSpinBox *Box, const TDecimal &Kg, double KgPerUnit)
{
    if (!Box)
        return;
    SetSpinDecimal(Box, KgPerUnit > 1 ? Kg.Divide(std::llround(KgPerUnit), Box->decimals()) : Kg);
}
