#pragma once
// TDecimal to and from the database layer: a NUMERIC(p,s) column travels as its exact
// scaled integer (12.34 in NUMERIC(18,2) is 1234 with scale 2), never through a double.
// The same as TDbValue::AsDecimal and SetAsDecimal, for code that reads as functions:
//
//   SetParamDecimal(p->ParamByName("CENA_NETTO"), line.GetNet(), 2);    // BCD 18,2
//   TDecimal price = DecimalFromDb(q->FieldByName("PRODUKT_CENA_JEDN"));
//
// Out of range is refused the way the layer refuses its own numeric overflow: an
// EDatabaseError with SQLSTATE 22003 (so a data module's rollback pattern takes it),
// and Firebird itself refuses a value beyond the parameter's precision.

#include "core/vykDb.h"
#include "core/decimal/Decimal.h"

// NULL gives 0; an exact numeric its exact value; a double its 15 significant digits;
// a text its number (a point as separator). Anything else: EDatabaseError.
TDecimal DecimalFromDb(const TDbValue &value);
// NULL stays std::nullopt.
std::optional<TDecimal> DecimalOrNullFromDb(const TDbValue &value);

// The value exactly, as a scaled integer with its own decimals (Firebird converts it to
// the parameter's type, rounding half away from zero when it has fewer decimals).
void SetParamDecimal(TDbValue &param, const TDecimal &value);
// The value rounded half away from zero to `decimals` first: the scale of the column.
void SetParamDecimal(TDbValue &param, const TDecimal &value, int decimals);
