#pragma once
// Statements a database test runs on a connection of its own: one value read back, or
// whether the database refuses a statement.
#include <QString>

#include "core/vykDb.h"

namespace vyktest {

// The first column of the first row (empty for none), read in a transaction of its own.
inline QString DbValue(TDbConnection &c, const QString &sql)
{
    TDbTransaction t(&c);
    TDbQuery q;
    q.SetTransaction(&t);
    q.SetSQL(sql);
    t.StartTransaction();
    q.Open();
    const QString v = q.Eof() ? QString() : q.Fields(0).AsString();
    q.Close();
    t.Commit();
    return v;
}

// True when the database refuses the statement.
inline bool DbRefused(TDbConnection &c, const QString &sql)
{
    try {
        c.ExecuteDirect(sql);
    } catch (const EDatabaseError &) {
        return true;
    }
    return false;
}

} // namespace vyktest
