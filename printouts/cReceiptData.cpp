/*
 * Turns one weighing record into the masses, amounts and ready-made texts that a receipt prints.
 * The getters do not change the record, so it must be filled first, and Clear empties it before
 * the next weighing. Masses are held in kilograms as exact decimals. The calculating getters
 * return decimals, and the text getters pass them through MassText or PlainMass, which apply the
 * unit from Options or fall back to kilograms without it. A multiple weighing keeps its single
 * weighings as nested records in Parts, and the getters at the end combine those.
 */
#include "printouts/cReceiptData.h"

#include "core/vykResources.h"
#include "core/vykUtils.h"

TReceiptDetailsLoader ReceiptDetailsLoader;

// The decimals are counted on the normalized value, so the text is as long as the number needs
// rather than of a fixed width.
QString GeneralFloatText(const TDecimal &value)
{
    const TDecimal v = value.Normalized();
    return v.Format(v.Decimals());
}

QString FormatMoneyText(const TDecimal &value) { return FormatMoney(value); }

// A code made only of spaces counts as missing, so the text does not start with a stray gap.
QString TItemReceiptTable::GetCodeAndValueText() const
{
    return Code.trimmed().isEmpty() ? Value : Code + QLatin1Char(' ') + Value;
}

// The sign is dropped: 10 kg taken and 4 kg returned gives 6 kg, and so does the reverse.
TDecimal TItemReceiptBox::GetBalanceMass() const { return (GetReturnedMass() - GetTakenMass()).Abs(); }
QString TItemReceiptBox::GetCountsText() const { return QStringLiteral("%1/%2").arg(Taken).arg(Returned); }
QString TItemReceiptBox::GetUnitMassText() const { return GeneralFloatText(UnitMass); }
QString TItemReceiptBox::GetTakenMassText() const { return GeneralFloatText(GetTakenMass()); }
QString TItemReceiptBox::GetReturnedMassText() const { return GeneralFloatText(GetReturnedMass()); }

// Options is set before Clear runs, and Clear carries it over.
TReceiptData::TReceiptData(TWeightOpt *options) : Options(options) { Clear(true); }

TReceiptData::~TReceiptData() = default;

// Resets the record for the next weighing. Options is kept in both cases; WeighingId and Station
// are kept only when ClearIdentity is false, so the same weighing can be filled in again. A field
// added to the record must be reset here too, or its value from the previous weighing would appear
// on the next receipt.
void TReceiptData::Clear(bool ClearIdentity)
{
    TWeightOpt *options = Options;
    const int id = WeighingId;
    const QString station = Station;
    FirstWeighingId = WeighingKind = CompanyId = 0;
    CompanyName.clear();
    CompanyAddress.clear();
    CompanyPostCode.clear();
    CompanyPhone.clear();
    CompanyFax.clear();
    CompanyNip.clear();
    CompanyRegon.clear();
    for (QString &l : PrintLines)
        l.clear();
    PrintLinesEnabled = false;
    WeighingNumber.clear();
    ReceiptTypeDescription.clear();
    CustomerId = ProductId = 0;
    CustomerName.clear();
    CustomerCode.clear();
    CustomerAddress.clear();
    CustomerPostCode.clear();
    CustomerNip.clear();
    CustomerEmail.clear();
    CustomerRegon.clear();
    Plate.clear();
    TrailerPlate.clear();
    ProductCode.clear();
    ProductName.clear();
    ProductGroup.clear();
    EntryMass = ExitMass = NetMass = VehicleTare = DeclaredMass = NetWithoutDirt = NetWithoutBoxes = TDecimal();
    EntryOperatorId = ExitOperatorId = 0;
    EntryOperatorFirstName.clear();
    EntryOperatorLastName.clear();
    ExitOperatorFirstName.clear();
    ExitOperatorLastName.clear();
    EntryDate = ExitDate = TareDate = 0;
    HandlesBoxes = false;
    DirtKind = 0;
    DirtPercent = DirtMass = TDecimal();
    EntryAlibiNumber = ExitAlibiNumber = 0;
    Tables.clear();
    Infos.clear();
    CustomTicketFile.clear();
    ManualTare = false;
    ScaleKind.clear();
    IsMultiple = false;
    Parts.clear();
    Boxes.clear();
    UnitPrice = TDecimal();
    VatPercent = 0;
    SplitId = 0;
    Deleted = SplitDeleted = false;
    PieceMass = PieceCount = TDecimal();
    EntryScaleName.clear();
    ExitScaleName.clear();
    IsAutomatic = HasStatement = false;
    Volume = TDecimal();
    ScaleNumber = 0;
    Details.Clear();
    WeighingParams.clear();
    DirtLines.clear();
    ProductLines.clear();
    ProductSums.clear();
    Options = options;
    if (ClearIdentity) {
        WeighingId = 0;
        Station.clear();
    } else {
        WeighingId = id;
        Station = station;
    }
}

// For a multiple weighing one part with dirt is enough. The result also steers GetSettlementNet,
// so it affects the amounts and not only the dirt texts.
bool TReceiptData::HasDirt() const
{
    if (DirtKind > 0)
        return true;
    if (IsMultiple)
        for (const auto &p : Parts)
            if (p->DirtKind > 0)
                return true;
    return false;
}

// For a single weighing the tare takes the place of the second mass. An open weighing has only its
// entry mass, so this and GetSmallerMass then return the same value.
TDecimal TReceiptData::GetLargerMass() const
{
    if (IsSecondWeighing())
        return std::max(EntryMass, ExitMass);
    if (IsSingleWeighing())
        return VehicleTare > EntryMass ? VehicleTare : EntryMass;
    return EntryMass;
}

TDecimal TReceiptData::GetSmallerMass() const
{
    if (IsSecondWeighing())
        return EntryMass < ExitMass ? EntryMass : ExitMass;
    if (IsSingleWeighing())
        return VehicleTare >= EntryMass ? EntryMass : VehicleTare;
    return EntryMass;
}

// Dirt is tested before boxes because NetWithoutDirt already has the boxes taken off as well. With
// a net of 10000, boxes of 200 and dirt of 300, NetWithoutBoxes is 9800 and NetWithoutDirt is
// 9500, and 9500 is settled.
TDecimal TReceiptData::GetSettlementNet() const
{
    if (HasDirt())
        return NetWithoutDirt;
    if (HandlesBoxes)
        return NetWithoutBoxes;
    return NetMass;
}

// UnitPrice is per kilogram, whatever mass unit the receipt shows.
TDecimal TReceiptData::GetNetAmount() const { return RoundMoney(GetSettlementNet() * UnitPrice); }
TDecimal TReceiptData::GetVatAmount() const
{
    // The tax is taken from the net amount after rounding, so it agrees with the printed net. The
    // whole percent is scaled by two decimals: 23 becomes 0.23, and a net of 1000.00 gives 230.00.
    return RoundMoney(GetNetAmount() * TDecimal::FromScaled(VatPercent, 2));
}

int TReceiptData::GetBoxesTakenCount() const
{
    int n = 0;
    for (const auto &b : Boxes)
        n += b->Taken;
    return n;
}

int TReceiptData::GetBoxesReturnedCount() const
{
    int n = 0;
    for (const auto &b : Boxes)
        n += b->Returned;
    return n;
}

TDecimal TReceiptData::GetBoxesTakenMass() const
{
    TDecimal m;
    for (const auto &b : Boxes)
        m += b->GetTakenMass();
    return m;
}

TDecimal TReceiptData::GetBoxesReturnedMass() const
{
    TDecimal m;
    for (const auto &b : Boxes)
        m += b->GetReturnedMass();
    return m;
}

// Adds the absolute balance of each box line, so lines do not cancel out: 6 kg over on one and 4
// kg short on another gives 10 kg, not 2.
TDecimal TReceiptData::GetBoxesBalanceMass() const
{
    TDecimal m;
    for (const auto &b : Boxes)
        m += b->GetBalanceMass();
    return m;
}

TDecimal TReceiptData::GetProductsMass() const
{
    TDecimal m;
    // Deleted lines stay in the list and must be skipped here and in GetProductsGrossValue alike,
    // or mass and value would cover different lines.
    for (const TItemDirt &d : ProductLines)
        if (!d.Deleted)
            m += d.Quantity;
    return m;
}

TDecimal TReceiptData::GetProductsGrossValue() const
{
    TDecimal v;
    for (const TItemDirt &d : ProductLines)
        if (!d.Deleted)
            v += d.GetGrossValue();
    return v;
}

QString TReceiptData::MassText(const TDecimal &kg) const
{
    // As FormatMassWithUnit does, from the exact mass.
    return Options ? Options->FormatMass(-1, kg) + QLatin1Char(' ') + Options->GetMassUnitName()
                   : GeneralFloatText(kg) + QStringLiteral(" kg");
}

QString TReceiptData::PlainMass(const TDecimal &kg) const
{
    return Options ? Options->FormatMass(-1, kg) : GeneralFloatText(kg);
}

QString TReceiptData::GetEntryMassText() const { return MassText(EntryMass); }

// A single weighing has no exit mass, so its tare is printed in that place. An open weighing
// prints nothing.
QString TReceiptData::GetExitMassText() const
{
    if (IsSingleWeighing())
        return MassText(VehicleTare);
    if (IsFirstWeighing())
        return QString();
    return MassText(ExitMass);
}

QString TReceiptData::GetNetMassText() const { return IsFirstWeighing() ? QString() : MassText(NetMass); }
QString TReceiptData::GetNetMassValueText() const { return IsFirstWeighing() ? QString() : PlainMass(NetMass); }
QString TReceiptData::GetSettlementNetText() const
{
    return IsFirstWeighing() ? QString() : MassText(GetSettlementNet());
}
QString TReceiptData::GetDeclaredMassText() const { return DeclaredMass > 0 ? MassText(DeclaredMass) : QString(); }
// The difference keeps its sign: a net of 10000 against 10200 declared gives -200. A declared mass
// of zero means none was given.
QString TReceiptData::GetNetMinusDeclaredText() const
{
    return DeclaredMass > 0 ? MassText(NetMass - DeclaredMass) : QString();
}

QString TReceiptData::GetEntryDateText() const { return EntryDate > 0 ? DateTimeToShortText(EntryDate) : QString(); }

// Follows the same cases as GetExitMassText, so the date belongs to the mass printed beside it. A
// manual tare gets a fixed text in place of a date, and a date of zero gives an empty text.
QString TReceiptData::GetExitDateText() const
{
    TDateTime d = 0;
    if (IsSingleWeighing()) {
        if (ManualTare)
            return strtxtReceiptHandTare;
        d = TareDate;
    } else if (IsFirstWeighing()) {
        return QString();
    } else {
        d = ExitDate;
    }
    return d > 0 ? DateTimeToShortText(d) : QString();
}

QString TReceiptData::GetEntryDsdText() const { return EntryAlibiNumber > 0 ? QString::number(EntryAlibiNumber) : QString(); }
QString TReceiptData::GetExitDsdText() const { return ExitAlibiNumber > 0 ? QString::number(ExitAlibiNumber) : QString(); }

QString TReceiptData::GetPlatesText() const
{
    return TrailerPlate.trimmed().isEmpty() ? Plate : Plate + QLatin1Char('/') + TrailerPlate;
}

QString TReceiptData::GetOperatorsText() const
{
    QString t = EntryOperatorLastName + QLatin1Char(' ') + EntryOperatorFirstName;
    // Operators are compared by id, not by name, so one person who did both weighings is printed
    // once.
    if (ExitOperatorId > 0 && ExitOperatorId != EntryOperatorId)
        t += QLatin1Char('/') + ExitOperatorLastName + QLatin1Char(' ') + ExitOperatorFirstName;
    return t;
}

// Trimming removes the separating space when either number is missing.
QString TReceiptData::GetCompanyPhoneFaxText() const { return (CompanyPhone + QLatin1Char(' ') + CompanyFax).trimmed(); }

namespace {

// A label appears only together with its number, and the comma only when both numbers are present.
QString NipRegonText(const QString &nipIn, const QString &regonIn)
{
    const QString nip = nipIn.trimmed(), regon = regonIn.trimmed();
    if (!nip.isEmpty() && !regon.isEmpty())
        return strtxtNIP + QLatin1Char(' ') + nip + QStringLiteral(", ") + strtxtRegon + QLatin1Char(' ') + regon;
    if (!nip.isEmpty())
        return strtxtNIP + QLatin1Char(' ') + nip;
    if (!regon.isEmpty())
        return strtxtRegon + QLatin1Char(' ') + regon;
    return QString();
}

QString PercentText(const TDecimal &p) { return GeneralFloatText(p) + QStringLiteral(" %"); }

} // namespace

QString TReceiptData::GetCompanyNipRegonText() const { return NipRegonText(CompanyNip, CompanyRegon); }
QString TReceiptData::GetCustomerNipRegonText() const { return NipRegonText(CustomerNip, CustomerRegon); }

QString TReceiptData::GetCustomerNipText() const
{
    const QString nip = CustomerNip.trimmed();
    return nip.isEmpty() ? QString() : strtxtNIP + QLatin1Char(' ') + nip;
}

QString TReceiptData::GetCustomerAddressText() const
{
    return CustomerPostCode.trimmed().isEmpty() ? CustomerAddress : CustomerAddress + QStringLiteral(", ") + CustomerPostCode;
}

QString TReceiptData::GetProductText() const
{
    return ProductCode.trimmed().isEmpty() ? ProductName : ProductCode + QStringLiteral(", ") + ProductName;
}

QString TReceiptData::GetStatementText() const { return HasStatement ? strtxtStatementIsOK : strtxtStatementIsNOK; }
QString TReceiptData::GetPieceCountText() const { return GeneralFloatText(PieceCount); }
QString TReceiptData::GetPieceMassText() const { return MassText(PieceMass); }

// Can be empty although HasDirt is true, for example when only the parts of a multiple weighing
// carry the dirt figures. With both figures set it reads like "300 kg, 3 %".
QString TReceiptData::GetDirtText() const
{
    if (!HasDirt())
        return QString();
    QString t;
    if (DirtMass > 0)
        t = MassText(DirtMass);
    if (DirtPercent > 0) {
        if (!t.isEmpty())
            t += QStringLiteral(", ");
        t += PercentText(DirtPercent);
    }
    return t;
}

QString TReceiptData::GetDirtMassText() const { return HasDirt() && DirtMass > 0 ? MassText(DirtMass) : QString(); }
QString TReceiptData::GetDirtPercentText() const { return HasDirt() && DirtPercent > 0 ? PercentText(DirtPercent) : QString(); }
// This is the mass really deducted, taken from the two nets, so it also covers dirt given only as
// a percentage.
QString TReceiptData::GetDirtNetText() const { return HasDirt() ? MassText(NetWithoutBoxes - NetWithoutDirt) : QString(); }

QString TReceiptData::GetUnitPriceText() const
{
    // The price per kilogram is shown per displayed unit: 0.85 per kg becomes 850 when the unit is
    // the tonne. It is not rounded to money, so small unit prices keep their decimals.
    const TDecimal perUnit = (UnitPrice * (Options && Options->GetKgPerMassUnit() > 1 ? 1000 : 1)).Normalized();
    const QString currency = Options ? Options->GetCurrencyName() : QString();
    const QString unit = Options ? Options->GetMassUnitName() : QStringLiteral("kg");
    return perUnit.Format(perUnit.Decimals()) + QLatin1Char(' ') + currency + QLatin1Char('/') + unit;
}

QString TReceiptData::GetVatText() const { return QString::number(VatPercent) + QStringLiteral(" %"); }

QString TReceiptData::GetNetAmountText() const
{
    return FormatMoneyText(GetNetAmount()) + QLatin1Char(' ') + (Options ? Options->GetCurrencyName() : QString());
}

QString TReceiptData::GetVatAmountText() const
{
    return FormatMoneyText(GetVatAmount()) + QLatin1Char(' ') + (Options ? Options->GetCurrencyName() : QString());
}

QString TReceiptData::GetGrossAmountText() const
{
    return FormatMoneyText(GetGrossAmount()) + QLatin1Char(' ') +
           (Options ? Options->GetCurrencyName() : QString());
}

QString TReceiptData::GetVolumeValueText() const { return Volume.Format(2); }
QString TReceiptData::GetVolumeText() const { return GetVolumeValueText() + QStringLiteral(" m3"); }

QString TReceiptData::GetBoxesTakenText() const
{
    return QStringLiteral("%1 (%2)").arg(GetBoxesTakenCount()).arg(MassText(GetBoxesTakenMass()));
}

QString TReceiptData::GetBoxesReturnedText() const
{
    return QStringLiteral("%1 (%2)").arg(GetBoxesReturnedCount()).arg(MassText(GetBoxesReturnedMass()));
}

// Taken and returned are added together, so 12 taken and 8 returned prints 20; this is the
// turnover, not the balance.
QString TReceiptData::GetBoxesTotalText() const
{
    return QStringLiteral("%1 (%2)").arg(GetBoxesTakenCount() + GetBoxesReturnedCount()).arg(MassText(GetBoxesMass()));
}

// Finds the mass the vehicle started with. If the second part has a lower smaller mass than the
// first, the vehicle was being unloaded and started at its larger mass: 30000 to 22000, then 22000
// to 12000, gives 30000. When loading from 12000 to 20000, then to 30000, the result is 12000.
// This relies on Parts being in weighing order.
QString TReceiptData::GetPartsEntryMassText() const
{
    if (Parts.empty())
        return QString();
    const TReceiptData &first = *Parts.front();
    if (Parts.size() >= 2 && Parts[1]->GetSmallerMass() < first.GetSmallerMass())
        return MassText(first.GetLargerMass());
    return MassText(first.GetSmallerMass());
}

QString TReceiptData::GetPartsExitMassText() const
{
    if (Parts.empty())
        return QString();
    // One part has no neighbour to show the direction, so it is treated as loading. Returning here
    // also keeps the index Parts.size() - 2 below from wrapping around.
    if (Parts.size() == 1)
        return MassText(Parts.front()->GetLargerMass());
    const TReceiptData &last = *Parts.back();
    const TReceiptData &before = *Parts[Parts.size() - 2];
    // Falling smaller masses mean unloading, so the last part ended at its smaller mass; otherwise
    // it ended at its larger one. The examples of GetPartsEntryMassText end at 12000 and 30000.
    return MassText(before.GetSmallerMass() >= last.GetSmallerMass() ? last.GetSmallerMass() : last.GetLargerMass());
}

QString TReceiptData::GetPartsNetText() const
{
    if (Parts.empty())
        return QString();
    TDecimal s;
    for (const auto &p : Parts)
        s += p->NetMass;
    return MassText(s);
}

// Each part chooses its own deduction: one settled at 4900 after dirt and one with a plain net of
// 3000 give 7900. The sum is formatted once, so display rounding does not add up.
QString TReceiptData::GetPartsSettlementNetText() const
{
    if (Parts.empty())
        return QString();
    TDecimal s;
    for (const auto &p : Parts)
        s += p->GetSettlementNet();
    return MassText(s);
}

// The deduction is made positive for each part before adding, so parts cannot offset one another.
QString TReceiptData::GetPartsDirtText() const
{
    if (Parts.empty())
        return QString();
    TDecimal s;
    for (const auto &p : Parts)
        s += (p->NetWithoutBoxes - p->NetWithoutDirt).Abs();
    return MassText(s);
}
