#pragma once
// Another station holds the ticket counter: a store's tries fail on the counter's
// unique key, as they do at a station, until the one numbered FreeAt (0: never).
// Tries counts them. The module's seam stays set until the test clears it.
#include <QString>
#include <QStringList>

#include "core/vykDb.h"
#include "weighing/record/modDoubleWeight.h"

namespace vyktest {

inline void HoldTicketCounter(TModuleDoubleWeight &Module, int &Tries, int FreeAt)
{
    Module.CompleteInTransaction = [&Tries, FreeAt](TDbTransaction *, int) {
        if (++Tries < FreeAt || FreeAt == 0)
            throw EDatabaseError(QStringLiteral("attempt to store duplicate value (visible to active transactions) in "
                                                "unique index \"UX_NUMERACJA_KWITOW_KLUCZ\""));
    };
}

// Another station's numbering run holds the numberer (its one-row lock) on a
// connection of its own until Release or the end of the scope.
class THeldNumbering
{
public:
    explicit THeldNumbering(const QStringList &ConnectionParams) : m_hold(&m_connection)
    {
        m_connection.Params = ConnectionParams;
        m_connection.Open();
        m_hold.StartTransaction();
        TDbQuery q;
        q.SetTransaction(&m_hold);
        q.SetSQL(QStringLiteral("update NUMERACJA_NUMERATOR set PRZEBIEGI = PRZEBIEGI + 1"));
        q.ExecSQL();
    }
    ~THeldNumbering() { Release(); }
    void Release()
    {
        m_hold.Rollback();
        if (m_connection.Connected())
            m_connection.Close();
    }

private:
    TDbConnection m_connection;
    TDbTransaction m_hold;
};

} // namespace vyktest
