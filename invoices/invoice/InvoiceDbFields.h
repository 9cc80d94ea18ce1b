#pragma once
// Reading the invoice procedures' outputs and fields: NULL as 0 or empty, exact
// numerics as decimals, time stamps as TDateTime; and setting their parameters, as
// the invoice, cash slip and price modules send them.

#include <QHash>

#include "core/vykDb.h"
#include "core/vykDbUtils.h"
#include "core/vykPlatform.h"
#include "core/DecimalDb.h"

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

// The outputs of a read by name, each name looked up once (names given as literals):
// the many rows of a long read then cost no search of their columns.
class TRowColumns
{
public:
    explicit TRowColumns(const TDbDataSet &d) : m_d(d) {}
    int Int(const char *name)
    {
        const TDbValue *v = at(name);
        return v && !v->IsNull() ? v->AsInteger() : 0;
    }
    QString Text(const char *name)
    {
        const TDbValue *v = at(name);
        return v && !v->IsNull() ? v->AsString() : QString();
    }
    TDecimal Decimal(const char *name)
    {
        const TDbValue *v = at(name);
        return v ? DecimalFromDb(*v) : TDecimal();
    }
    TDateTime Date(const char *name)
    {
        const TDbValue *v = at(name);
        return v && !v->IsNull() ? QDateTimeToDelphi(v->AsDateTime()) : 0;
    }

private:
    const TDbValue *at(const char *name)
    {
        auto it = m_index.constFind(name);
        if (it == m_index.constEnd())
            it = m_index.insert(name, m_d.FieldIndex(QString::fromLatin1(name)));
        return *it < 0 ? nullptr : &m_d.Fields(*it);
    }
    const TDbDataSet &m_d;
    QHash<const char *, int> m_index;
};

// Masses in kilograms, exactly as the weighing register keeps them (DECIMAL(18,2)).
inline TDecimal Mass(const TDbDataSet &d, const char *name)
{
    const TDbValue *v = field(d, name);
    return v && !v->IsNull() ? v->AsDecimal() : TDecimal();
}

// The outputs and fields of a procedure or query, by name.
inline int outInt(const TDbDataSet *d, const char *name) { return Int(*d, name); }
inline QString outText(const TDbDataSet *d, const char *name) { return Text(*d, name); }
inline TDateTime outDate(const TDbDataSet *d, const char *name) { return Date(*d, name); }
inline TDecimal outDecimal(const TDbDataSet *d, const char *name) { return Decimal(*d, name); }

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
