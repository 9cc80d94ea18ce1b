#pragma once
// Parameter and field helpers of the weighing data modules: masses bound as exact
// DECIMAL(18, 2), prices as DECIMAL(16, 5), missing values as NULL, and outputs read
// with NULL as 0 or the empty text.

#include <QString>

#include <cmath>

#include "core/vykDb.h"
#include "core/vykDbFields.h"
#include "core/vykDbUtils.h"
#include "core/vykPlatform.h"

namespace wdb {

// Masses, split values and dirt go as DECIMAL(18, 2), prices, volume and density as
// DECIMAL(16, 5): bound as exact scaled integers, rounded half away from zero to the
// column's scale, so no binary fraction reaches the database.
inline void setMass(TDbDataSet *p, const char *name, const TDecimal &v)
{
    p->ParamByName(QLatin1String(name)).SetAsDecimal(v, 2);
}

inline void setPrice(TDbDataSet *p, const char *name, const TDecimal &v)
{
    p->ParamByName(QLatin1String(name)).SetAsDecimal(v, 5);
}

// A value that comes as a double (a scale's reading, a station option): the decimal of
// its 15 digits first, so 1.005 kg is stored as 1.01, not as the 1.00 of 100.4999...
inline TDecimal decimalOf(double v)
{
    if (!std::isfinite(v))
        throw EDatabaseError(QStringLiteral("The value is not a number"));
    return TDecimal::FromDouble(v);
}

inline void setMass(TDbDataSet *p, const char *name, double v)
{
    setMass(p, name, decimalOf(v));
}

inline void setPrice(TDbDataSet *p, const char *name, double v)
{
    setPrice(p, name, decimalOf(v));
}

inline void setInt(TDbDataSet *p, const char *name, qint64 v)
{
    p->ParamByName(QLatin1String(name)).SetAsInteger(v);
}

inline void setText(TDbDataSet *p, const char *name, const QString &v)
{
    p->ParamByName(QLatin1String(name)).SetAsString(v);
}

inline void setNull(TDbDataSet *p, const char *name)
{
    p->ParamByName(QLatin1String(name)).Clear();
}

// A value only when it is there; NULL otherwise.
inline void setIntIf(TDbDataSet *p, const char *name, bool present, qint64 v)
{
    present ? setInt(p, name, v) : setNull(p, name);
}

inline void setMassIf(TDbDataSet *p, const char *name, double v)
{
    v > 0 ? setMass(p, name, v) : setNull(p, name);
}

inline void setMassIf(TDbDataSet *p, const char *name, const TDecimal &v)
{
    v > 0 ? setMass(p, name, v) : setNull(p, name);
}

inline void setDate(TDbDataSet *p, const char *name, TDateTime v)
{
    SetParamDelphiDateTime(p->ParamByName(QLatin1String(name)), v);
}

inline QString nameN(const char *pattern, int n)
{
    return QString::fromLatin1(pattern).arg(n);
}

// The outputs of a procedure or the fields of a row by name: core's row readers.
inline double outMass(const TDbDataSet *p, const QString &name) { return vykdb::Real(p, name); }
inline TDecimal outDecimal(const TDbDataSet *p, const QString &name) { return vykdb::Dec(p, name); }
inline int outInt(const TDbDataSet *p, const QString &name) { return vykdb::Int(p, name); }
inline QString outText(const TDbDataSet *p, const QString &name) { return vykdb::Text(p, name); }
inline TDateTime outDate(const TDbDataSet *p, const QString &name) { return vykdb::Date(p, name); }

// Every input of a kept procedure back to NULL before it is filled again, so no value
// of an earlier weighing is ever sent with the next one.
inline void clearInputs(TDbStoredProc *p)
{
    for (int i = 0; i < p->ParamCount(); ++i)
        if (p->Params(i).Direction == TDbParam::ptInput)
            p->Params(i).Clear();
}

} // namespace wdb
