#pragma once
// Reading a row: the value of a field, an output parameter or a column as the data
// modules use it. A NULL reads as 0, an empty text, an invalid date or 0.0 (a TDateTime);
// exact numerics as TDecimal, never through a double.
//
//   vykdb::Int(q.FieldByName("ID"))   a value (FieldByName raises for a name the row lacks)
//   vykdb::Int(q, "ID")               a field by name; one the row does not have reads as NULL
//   vykdb::Int(q.FindField("ID"))     the same: no value at all reads as NULL
//
// A file of a data module takes them with `using namespace vykdb;`.

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QString>

#include "core/DecimalDb.h"
#include "core/decimal/Decimal.h"
#include "core/vykDb.h"
#include "core/vykPlatform.h"

namespace vykdb {

// ---- a value (a null pointer is no value, read as NULL) ----------------------------

inline bool IsNull(const TDbValue *v) { return !v || v->IsNull(); }

inline int Int(const TDbValue *v) { return IsNull(v) ? 0 : v->AsInteger(); }
inline double Real(const TDbValue *v) { return IsNull(v) ? 0.0 : v->AsFloat(); }
inline QString Text(const TDbValue *v) { return IsNull(v) ? QString() : v->AsString(); }
inline QString Trimmed(const TDbValue *v) { return Text(v).trimmed(); }
// A flag stored as a number: set when above 0.
inline bool Flag(const TDbValue *v) { return Int(v) > 0; }
// An exact numeric (an amount, a price, a rate) exactly.
inline TDecimal Dec(const TDbValue *v) { return IsNull(v) ? TDecimal() : DecimalFromDb(*v); }
// A mass in kilograms, exactly as the registers keep it (NUMERIC(18,2)).
inline TDecimal Mass(const TDbValue *v) { return Dec(v); }
// A time stamp; a date alone gives its midnight.
inline QDateTime Moment(const TDbValue *v) { return IsNull(v) ? QDateTime() : v->AsDateTime(); }
inline QDate Day(const TDbValue *v) { return IsNull(v) ? QDate() : v->AsDate(); }
// A time stamp as a TDateTime; NULL gives 0 (no date).
inline TDateTime Date(const TDbValue *v) { return IsNull(v) ? 0.0 : QDateTimeToDelphi(v->AsDateTime()); }

inline int Int(const TDbValue &v) { return Int(&v); }
inline double Real(const TDbValue &v) { return Real(&v); }
inline QString Text(const TDbValue &v) { return Text(&v); }
inline QString Trimmed(const TDbValue &v) { return Trimmed(&v); }
inline bool Flag(const TDbValue &v) { return Flag(&v); }
inline TDecimal Dec(const TDbValue &v) { return Dec(&v); }
inline TDecimal Mass(const TDbValue &v) { return Mass(&v); }
inline QDateTime Moment(const TDbValue &v) { return Moment(&v); }
inline QDate Day(const TDbValue &v) { return Day(&v); }
inline TDateTime Date(const TDbValue &v) { return Date(&v); }

// ---- a field of a row by name (a field the row does not have reads as NULL) --------

inline const TDbValue *Field(const TDbDataSet &Row, const QString &Name) { return Row.FindField(Name); }
inline const TDbValue *Field(const TDbDataSet &Row, const char *Name) { return Row.FindField(QLatin1String(Name)); }
inline const TDbValue *Field(const TDbDataSet &Row, const QByteArray &Name) { return Field(Row, Name.constData()); }

// Each reader by name, on a row or a pointer to one (an output parameter of a kept
// procedure), with the name as a C string, a QString or a QByteArray.
#define VYK_DB_FIELD_READER(Type, Reader)                                                                          \
    inline Type Reader(const TDbDataSet &Row, const char *Name) { return Reader(Field(Row, Name)); }               \
    inline Type Reader(const TDbDataSet &Row, const QString &Name) { return Reader(Field(Row, Name)); }            \
    inline Type Reader(const TDbDataSet &Row, const QByteArray &Name) { return Reader(Field(Row, Name)); }         \
    inline Type Reader(const TDbDataSet *Row, const char *Name) { return Reader(Field(*Row, Name)); }              \
    inline Type Reader(const TDbDataSet *Row, const QString &Name) { return Reader(Field(*Row, Name)); }           \
    inline Type Reader(const TDbDataSet *Row, const QByteArray &Name) { return Reader(Field(*Row, Name)); }

VYK_DB_FIELD_READER(bool, IsNull)
VYK_DB_FIELD_READER(int, Int)
VYK_DB_FIELD_READER(double, Real)
VYK_DB_FIELD_READER(QString, Text)
VYK_DB_FIELD_READER(QString, Trimmed)
VYK_DB_FIELD_READER(bool, Flag)
VYK_DB_FIELD_READER(TDecimal, Dec)
VYK_DB_FIELD_READER(TDecimal, Mass)
VYK_DB_FIELD_READER(QDateTime, Moment)
VYK_DB_FIELD_READER(QDate, Day)
VYK_DB_FIELD_READER(TDateTime, Date)

// The fields of a long read by name, each name looked up once (names given as
// literals): the many rows of the read then cost no search of their columns.
class TRowColumns
{
public:
    explicit TRowColumns(const TDbDataSet &d) : m_d(d) {}
    int Int(const char *name) { return vykdb::Int(at(name)); }
    QString Text(const char *name) { return vykdb::Text(at(name)); }
    TDecimal Decimal(const char *name) { return vykdb::Dec(at(name)); }
    TDateTime Date(const char *name) { return vykdb::Date(at(name)); }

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

#undef VYK_DB_FIELD_READER

} // namespace vykdb
