#pragma once
// Prices and limits are stored per kilogram and in kilograms; the price windows show
// and take them in the station's mass unit (kg, Mg or t), exactly: a price shown per
// tonne goes back to the same price per kilogram.

#include "core/decimal/Decimal.h"

class TWeightOpt;

namespace priceunits {

// The shown price of a stored price per kilogram, to the unit's price decimals.
TDecimal ShownPrice(const TWeightOpt *Options, const TDecimal &PerKg);
// The stored price per kilogram (5 decimals) of a shown price.
TDecimal StoredPrice(const TWeightOpt *Options, const TDecimal &Shown);
// The shown limit of a stored limit in kilograms, to the unit's mass decimals.
TDecimal ShownMass(const TWeightOpt *Options, const TDecimal &Kg);
// The stored limit in kilograms (2 decimals) of a shown limit.
TDecimal StoredMass(const TWeightOpt *Options, const TDecimal &Shown);

} // namespace priceunits
