#pragma once
// The values of a row's fields as the stock data modules read them: a NULL or a field
// the row does not have gives 0, an empty text or an invalid date.
#include <QDateTime>
#include <QString>

#include "core/decimal/Decimal.h"
#include "core/vykDb.h"

namespace stockdb {

inline int IntOf(const TDbDataSet &Row, const char *Name)
{
    const TDbValue *v = Row.FindField(QLatin1String(Name));
    return v && !v->IsNull() ? v->AsInteger() : 0;
}

// A NUMERIC field exactly (a mass, a volume, an amount).
inline TDecimal DecimalOf(const TDbDataSet &Row, const char *Name)
{
    const TDbValue *v = Row.FindField(QLatin1String(Name));
    return v && !v->IsNull() ? v->AsDecimal() : TDecimal();
}

inline QString TextOf(const TDbDataSet &Row, const char *Name)
{
    const TDbValue *v = Row.FindField(QLatin1String(Name));
    return v && !v->IsNull() ? v->AsString() : QString();
}

inline QDateTime DateOf(const TDbDataSet &Row, const char *Name)
{
    const TDbValue *v = Row.FindField(QLatin1String(Name));
    return v && !v->IsNull() ? v->AsDateTime() : QDateTime();
}

} // namespace stockdb
