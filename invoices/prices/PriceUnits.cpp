#include "invoices/prices/PriceUnits.h"

#include "shell/vykWeightClasses.h"

namespace priceunits {

namespace {

int kgPerUnit(const TWeightOpt *Options)
{
    return Options && Options->GetKgPerMassUnit() > 1 ? 1000 : 1;
}

} // namespace

TDecimal ShownPrice(const TWeightOpt *Options, double PerKg)
{
    const int decimals = Options ? Options->GetUnitPriceDecimals() : 5;
    return (TDecimal::FromDouble(PerKg) * kgPerUnit(Options)).Round(decimals);
}

double StoredPrice(const TWeightOpt *Options, const TDecimal &Shown)
{
    return Shown.Divide(kgPerUnit(Options), 5).ToDouble();
}

TDecimal ShownMass(const TWeightOpt *Options, double Kg)
{
    const int decimals = Options ? Options->GetMassDecimals() : 0;
    return TDecimal::FromDouble(Kg).Divide(kgPerUnit(Options), decimals);
}

double StoredMass(const TWeightOpt *Options, const TDecimal &Shown)
{
    return (Shown * kgPerUnit(Options)).Round(2).ToDouble();
}

} // namespace priceunits
