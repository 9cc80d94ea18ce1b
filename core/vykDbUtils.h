#pragma once
// The binders every data module uses around the database layer, and the one way a
// database operation runs:
//   1. take a transaction: one created for the operation and bound with
//      InitTransaction (freed at the end), or a transaction of the data module;
//   2. take the dataset: one of the module, or one created and bound with
//      PrepareStoredProc / PrepareQuery (freed at the end);
//   3. start the transaction when it is not active;
//   4. set the input parameters by name (a missing date goes as NULL, flags as 0/1);
//   5. execute, or open and read the rows; read the outputs by name;
//   6. commit when the transaction is active;
//   7. on any EDatabaseError in 3-6: roll back when active and return the
//      operation's failure value, showing nothing; the database's message goes with it
//      (TDbOutcome below) for the caller to keep or log.
// An operation handed its caller's transaction neither commits nor rolls back: the
// caller does, so that all rows are stored together or not at all.
//
// The binders themselves never start, commit or roll back; only RefreshQuery commits.

#include <QDateTime>
#include <QString>

#include "core/vykDb.h"

// Binds the transaction to ConnectionVykDB of ModuleDataBase and switches its automatic
// commit and stop off.
void InitTransaction(TDbTransaction *Transaction);
// Closes the procedure when open; binds it to the transaction (and its connection);
// when Name is not empty, sets the name and prepares it (its parameters become known).
void PrepareStoredProc(TDbStoredProc *StoredProc, TDbTransaction *Transaction, const QString &Name);
// The same for a query with an SQL text.
void PrepareQuery(TDbQuery *Query, TDbTransaction *Transaction, const QString &Sql);
// Reloads a grid's query after an edit: commits its transaction when active, reopens
// the query with its controls disabled, and when Id > 0 moves forward to the row whose
// field ID equals Id (to the end when there is none). Errors are swallowed.
void RefreshQuery(TDbQuery *Query, int Id);
// Adds a condition to an SQL text: " and (Condition)" when Sql contains " where "
// (letter case ignored), else " where (Condition)". The condition must be a fixed
// fragment of the caller's code whose values are ":NAME" parameters bound afterwards;
// it is never built from what an operator typed.
QString AddSqlCondition(const QString &Sql, const QString &Condition);

// Step 4 helpers: a missing date or time (invalid, or a TDateTime of 0 or less) as NULL,
// a flag as 0 or 1.
void SetParamDateTime(TDbValue &Param, const QDateTime &Value);
void SetParamDelphiDateTime(TDbValue &Param, double Value);
void SetParamFlag(TDbValue &Param, bool Value);

// What a database operation gave: the body's value, or on failure the operation's
// failure value and the database's message. It reads as its value, so a caller that
// only wants the value keeps writing `int id = RunDbOperation(...)`.
//   return RunDbOperation(t, false, [&] { ...; return true; }).Keep(LastError);
template <typename Result>
struct TDbOutcome
{
    Result Value;
    // The database's message when the operation failed, else empty.
    QString Message;
    bool Failed = false;

    bool Ok() const { return !Failed; }
    operator const Result &() const { return Value; }
    // The value; on failure the message goes to Error first (on success Error stays
    // as it was).
    Result Keep(QString &Error) const
    {
        if (Failed)
            Error = Message;
        return Value;
    }
};

// The message an EDatabaseError carries: Firebird's status text, or the layer's own.
inline QString DbErrorMessage(const EDatabaseError &e)
{
    return e.Message.isEmpty() ? QString::fromUtf8(e.what()) : e.Message;
}

// The pattern in one call, for operations that own their transaction: starts it when
// not active, runs Body (steps 4-5), commits when active; on EDatabaseError (of the
// body or of the commit) rolls back when active and gives FailureValue with the
// database's message.
//   int id = RunDbOperation(TransUsers, 0, [&] { ...; return p->ParamByName("ID").AsInteger(); });
template <typename Result, typename Body>
TDbOutcome<Result> RunDbOperation(TDbTransaction *Transaction, Result FailureValue, Body &&Run)
{
    try {
        if (!Transaction->Active())
            Transaction->StartTransaction();
        TDbOutcome<Result> r{Run(), QString(), false};
        if (Transaction->Active())
            Transaction->Commit();
        return r;
    } catch (const EDatabaseError &e) {
        if (Transaction->Active())
            Transaction->Rollback();
        return TDbOutcome<Result>{std::move(FailureValue), DbErrorMessage(e), true};
    }
}

// The same for an operation handed its caller's transaction: starts it when not
// active, neither commits nor rolls back (the caller does, for all its rows together);
// a failure gives FailureValue with the database's message.
template <typename Result, typename Body>
TDbOutcome<Result> RunDbOperationInCallersTransaction(TDbTransaction *Transaction, Result FailureValue, Body &&Run)
{
    try {
        if (!Transaction->Active())
            Transaction->StartTransaction();
        return TDbOutcome<Result>{Run(), QString(), false};
    } catch (const EDatabaseError &e) {
        return TDbOutcome<Result>{std::move(FailureValue), DbErrorMessage(e), true};
    }
}
