#pragma once
// What the summary loaders share (for the summaries' own files): the station database,
// a row's values (a NULL reads as 0 or empty; masses are stored in kg and shown in Mg),
// a customer's address line, the parameters a kind's query may lack, the start of a
// loading and the cells of the sheet.
#include <vector>

#include "core/ModuleDataBase.h"
#include "core/vykDbFields.h"
#include "core/vykDbUtils.h"
#include "core/DecimalDb.h"
#include "waste/uWasteStatement.h"

namespace wasterows {

inline TDbConnection *Main() { return ModuleDataBase ? ModuleDataBase->ConnectionVykDB : nullptr; }
using vykdb::Int;
using vykdb::Text;
inline TDecimal Mg(const TDbValue &v)
{
    return v.IsNull() ? TDecimal() : (vykdb::Dec(v) * TDecimal::FromString(QStringLiteral("0.001"))).Normalized();
}

// "street, post code", or the street alone.
inline QString AddressOf(const TDbDataSet &q)
{
    const QString a = Text(q.FieldByName(QStringLiteral("KLIENT_ADRES")));
    const QString p = Text(q.FieldByName(QStringLiteral("KLIENT_POCZTA")));
    return p.trimmed().isEmpty() ? a : a + QStringLiteral(", ") + p;
}

// Sets the parameter when the query has it.
inline void SetIfAsked(TDbQuery &q, const char *name, int value)
{
    if (TDbParam *p = q.FindParam(QString::fromLatin1(name)))
        p->SetAsInteger(value);
}

// Binds a loading's transaction to the station database (before it runs).
inline void BindLoad(TDbTransaction &t)
{
    InitTransaction(&t);
    t.SetConnection(Main());
}

// Prepares a loading's master query and its detail query (when there is one) in its
// transaction.
inline void PrepareLoad(TDbTransaction &t, TDbQuery &master, const QString &masterSql, TDbQuery &detail,
                        const QString &detailSql)
{
    PrepareQuery(&master, &t, masterSql);
    if (!detailSql.isEmpty())
        PrepareQuery(&detail, &t, detailSql);
}

inline TWasteStatementCell Num(const TDecimal &v) { return TWasteStatementCell::OfNumber(v); }
inline TWasteStatementCell Txt(const QString &t) { return TWasteStatementCell::OfText(t); }
inline TWasteStatementCell Formula(const QString &f) { return TWasteStatementCell::OfFormula(f); }

// The sum of a row's day (or month) columns, those of kind 201 on; no cell without them.
inline TWasteStatementCell DayColumnsSum(const std::vector<TWasteStatementColumn> &Columns, const QString &Row)
{
    int first = -1, last = -1;
    for (size_t c = 0; c < Columns.size(); ++c)
        if (Columns[c].ColumnKind >= 201) {
            if (first < 0)
                first = int(c);
            last = int(c);
        }
    if (first < 0)
        return {};
    return Formula(QStringLiteral("=SUM(%1%3:%2%3)")
                       .arg(TWasteStatementManager::ColumnLetter(first), TWasteStatementManager::ColumnLetter(last), Row));
}

} // namespace wasterows
