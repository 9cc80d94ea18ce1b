#pragma once
// Reading the invoice procedures' outputs and fields: NULL as 0 or empty, exact
// numerics as decimals, time stamps as TDateTime.

#include "core/vykDb.h"
#include "core/vykPlatform.h"
#include "invoices/model/decimal/DecimalDb.h"

namespace invoicedb {

inline const TDbValue *field(const TDbDataSet &d, const char *name)
{
    return d.FindField(QString::fromLatin1(name));
}

inline int Int(const TDbDataSet &d, const char *name)
{
    const TDbValue *v = field(d, name);
    return v && !v->IsNull() ? v->AsInteger() : 0;
}

inline QString Text(const TDbDataSet &d, const char *name)
{
    const TDbValue *v = field(d, name);
    return v && !v->IsNull() ? v->AsString() : QString();
}

inline TDateTime Date(const TDbDataSet &d, const char *name)
{
    const TDbValue *v = field(d, name);
    return v && !v->IsNull() ? QDateTimeToDelphi(v->AsDateTime()) : 0;
}

inline TDecimal Decimal(const TDbDataSet &d, const char *name)
{
    const TDbValue *v = field(d, name);
    return v ? DecimalFromDb(*v) : TDecimal();
}

// Masses in kilograms (doubles, as the weighing register keeps them).
inline double Mass(const TDbDataSet &d, const char *name)
{
    const TDbValue *v = field(d, name);
    return v && !v->IsNull() ? v->AsFloat() : 0;
}

} // namespace invoicedb
