#include "core/DecimalDb.h"

#include "core/vykPlatform.h"

namespace {

[[noreturn]] void overflow(const EDecimalError &e)
{
    throw EDatabaseError(QString::fromStdString(e.what()), -303, QStringLiteral("22003"), 0);
}

} // namespace

TDecimal DecimalFromDb(const TDbValue &value)
{
    try {
        switch (value.Kind()) {
        case TDbValueKind::Null:
            return TDecimal();
        case TDbValueKind::Integer:
            return TDecimal::FromScaled(value.AsScaled(value.Scale()), -value.Scale());
        case TDbValueKind::Boolean:
            return TDecimal(value.AsBoolean() ? 1 : 0);
        case TDbValueKind::Float:
            return TDecimal::FromDouble(value.AsFloat());
        case TDbValueKind::Text:
            if (const std::optional<TDecimal> v = TDecimal::Parse(value.AsString(), TFormatSettings::English()))
                return *v;
            break;
        default:
            break;
        }
    } catch (const EDecimalError &e) {
        overflow(e);
    }
    throw EDatabaseError(QStringLiteral("The value cannot be read as a decimal number"));
}

std::optional<TDecimal> DecimalOrNullFromDb(const TDbValue &value)
{
    if (value.IsNull())
        return std::nullopt;
    return DecimalFromDb(value);
}

void SetParamDecimal(TDbValue &param, const TDecimal &value)
{
    try {
        // A NUMERIC holds at most 18 digits: trailing zero decimals are dropped first.
        const TDecimal v = value.Normalized();
        param.SetAsScaled(v.ToScaled(v.Decimals()), -v.Decimals());
    } catch (const EDecimalError &e) {
        overflow(e);
    }
}

void SetParamDecimal(TDbValue &param, const TDecimal &value, int decimals)
{
    try {
        param.SetAsScaled(value.ToScaled(decimals), -decimals);
    } catch (const EDecimalError &e) {
        overflow(e);
    }
}

TDecimal TDbValue::AsDecimal() const { return DecimalFromDb(*this); }

void TDbValue::SetAsDecimal(const TDecimal &v) { SetParamDecimal(*this, v); }

void TDbValue::SetAsDecimal(const TDecimal &v, int decimals) { SetParamDecimal(*this, v, decimals); }
