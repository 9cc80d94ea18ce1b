/*
 * Converts prices and masses between kilogram storage and the station's unit with one factor, 1000
 * or 1: a price grows by it where a mass shrinks.
 */
#include "invoices/prices/PriceUnits.h"

#include "shell/vykWeightClasses.h"

namespace priceunits {

namespace {

int kgPerUnit(const TWeightOpt *Options)
{
    return Options && Options->GetKgPerMassUnit() > 1 ? 1000 : 1;
}

} // namespace

TDecimal ShownPrice(const TWeightOpt *Options, const TDecimal &PerKg)
{
    const int decimals = Options ? Options->GetUnitPriceDecimals() : 5;
    return (PerKg * kgPerUnit(Options)).Round(decimals);
}

TDecimal StoredPrice(const TWeightOpt *Options, const TDecimal &Shown)
{
    // Five decimals keep a two-decimal tonne price exact: 1234.56 shown divides by 1000 to 1.23456
    // stored.
    return Shown.Divide(kgPerUnit(Options), 5);
}

TDecimal ShownMass(const TWeightOpt *Options, const TDecimal &Kg)
{
    const int decimals = Options ? Options->GetMassDecimals() : 0;
    return Kg.Divide(kgPerUnit(Options), decimals);
}

TDecimal StoredMass(const TWeightOpt *Options, const TDecimal &Shown)
{
    return (Shown * kgPerUnit(Options)).Round(2);
}

} // namespace priceunits
