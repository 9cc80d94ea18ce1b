#pragma once
// Reading the invoice procedures' outputs and fields (core's row readers) and setting
// their parameters, as the invoice, cash slip and price modules send them.

#include "core/vykDb.h"
#include "core/vykDbUtils.h"
#include "core/vykPlatform.h"
#include "core/DecimalDb.h"
#include "core/vykDbFields.h"

namespace invoicedb {

// The row readers of core: NULL as 0 or empty, exact numerics as decimals, time stamps
// as TDateTime; a field the row does not have reads as NULL.
using vykdb::Date;
using vykdb::Dec;
using vykdb::Int;
using vykdb::IsNull;
using vykdb::Mass;
using vykdb::Text;
using vykdb::TRowColumns;

// Parameters by name.
inline TDbParam &param(TDbDataSet *d, const char *name)
{
    return d->ParamByName(QString::fromLatin1(name));
}
inline void setInt(TDbDataSet *d, const char *name, int v) { param(d, name).SetAsInteger(v); }
inline void setText(TDbDataSet *d, const char *name, const QString &v) { param(d, name).SetAsString(v); }
inline void setDate(TDbDataSet *d, const char *name, TDateTime v) { SetParamDelphiDateTime(param(d, name), v); }
// Money with 2 decimals (BCD 18,2).
inline void setMoney(TDbDataSet *d, const char *name, const TDecimal &v) { SetParamDecimal(param(d, name), v, 2); }
// NULL for an id below 1.
inline void setId(TDbDataSet *d, const char *name, int v)
{
    if (v >= 1)
        param(d, name).SetAsInteger(v);
    else
        param(d, name).Clear();
}
// NULL for no date (0 or below).
inline void setDateOrNull(TDbDataSet *d, const char *name, TDateTime v)
{
    if (v > 0)
        setDate(d, name, v);
    else
        param(d, name).Clear();
}

} // namespace invoicedb
