#include "core/vykTypes.h"

#include "core/vykResources.h"
#include "core/vykUtils.h"

void TItemIdAndName::Assign(const TItemIdAndName &source)
{
    Id = source.Id;
    Name = source.Name;
    Description = source.Description;
}

// Before the texts form has filled the texts, the Polish caption.
TInputText::TInputText()
    : Caption(strtxtInputDescriptionCaption.isEmpty() ? QStringLiteral("OPIS") : strtxtInputDescriptionCaption)
{
}

void TCommunity::Assign(const TCommunity &source)
{
    CommuneId = source.CommuneId;
    ProvinceId = source.ProvinceId;
    CommuneName = source.CommuneName;
    ProvinceName = source.ProvinceName;
}

QString TCommunity::GetDisplayText() const
{
    const QString commune = TrimText(CommuneName);
    const QString province = TrimText(ProvinceName);
    if (!commune.isEmpty() && !province.isEmpty())
        return QStringLiteral("gm. ") + commune + QStringLiteral(", woj. ") + province;
    if (!commune.isEmpty())
        return QStringLiteral("gm. ") + commune;
    if (!province.isEmpty())
        return QStringLiteral("woj. ") + province;
    return QString();
}

namespace {

// A number column's value exactly: the database layer gives a TDecimal for NUMERIC,
// older callers a double (taken by its 15 significant digits); 0 for one not finite.
TDecimal NumberOf(const QVariant &v)
{
    if (v.typeId() == qMetaTypeId<TDecimal>())
        return v.value<TDecimal>();
    try {
        return TDecimal::FromDouble(v.toDouble());
    } catch (const EDecimalError &) {
        return TDecimal();
    }
}

} // namespace

void TItemWgtParam::SetTextValue(const QString &value)
{
    TextValue = value;
    Kind = KindText;
}

void TItemWgtParam::SetIntValue(int value)
{
    IntValue = value;
    Kind = KindInt;
}

void TItemWgtParam::SetFloatValue(const TDecimal &value)
{
    FloatValue = value;
    Kind = KindFloat;
}

bool TItemWgtParam::FitsFloat(const TDecimal &value)
{
    return value.Normalized().Decimals() <= FloatDecimals && value.Abs() < TDecimal(FloatLimit);
}

QString TItemWgtParam::GetValueText() const
{
    switch (Kind) {
    case KindText: return TextValue;
    case KindInt: return QString::number(IntValue);
    case KindFloat: {
        const TDecimal v = FloatValue.Normalized();
        return v.Format(v.Decimals());
    }
    default: return QString();
    }
}

void TItemWgtParam::SetFromColumns(const QVariant &textValue, const QVariant &intValue, const QVariant &floatValue)
{
    if (!textValue.isNull())
        SetTextValue(textValue.toString());
    else if (!intValue.isNull())
        SetIntValue(intValue.toInt());
    else if (!floatValue.isNull())
        SetFloatValue(NumberOf(floatValue));
    else
        SetTextValue(QString());
}

QString TLicenceItem::GetStreetText() const
{
    if (!TrimText(FlatNumber).isEmpty())
        return TrimText(Street + QLatin1Char(' ') + HouseNumber + QLatin1Char('/') + FlatNumber);
    return TrimText(Street + QLatin1Char(' ') + HouseNumber);
}

QString TLicenceItem::GetPostCodeCity() const { return TrimText(PostCode + QLatin1Char(' ') + City); }

QString TLicenceItem::GetDisplayName() const { return ShortName.isEmpty() ? CompanyName : ShortName; }

QString TLicenceItem::GetPhoneFax() const
{
    const QString phone = TrimText(Phone);
    const QString fax = TrimText(Fax);
    if (!phone.isEmpty() && !fax.isEmpty())
        return phone + QLatin1Char('/') + fax;
    if (!phone.isEmpty())
        return phone;
    return fax;
}

bool TLicenceItem::IsPrintHeaderEmpty() const
{
    return TrimText(HeaderText1).isEmpty() && TrimText(HeaderText2).isEmpty() && TrimText(HeaderText3).isEmpty()
           && TrimText(HeaderText4).isEmpty();
}

void TCardRec::Assign(const TCardRec &source, bool copyModes)
{
    const bool master = IsMaster, single = SingleMode, dbl = DoubleMode, tare = TareMode;
    *this = source;
    if (!copyModes) {
        IsMaster = master;
        SingleMode = single;
        DoubleMode = dbl;
        TareMode = tare;
    }
}
