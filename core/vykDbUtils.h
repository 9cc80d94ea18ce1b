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
// The other shapes are options of the same call (RunDbOperationWith): commit or roll
// back by the body's value, run again on given errors, let the error go on after the
// rollback, keep the transaction open for browsing, end the earlier read first.
//
// The binders themselves never start, commit or roll back; only RefreshQuery commits.

#include <exception>
#include <type_traits>
#include <utility>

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
    // The database's message when the operation failed (a refusal's reason), else empty.
    QString Message;
    bool Failed = false;
    // The failure came from the commit: the server may have stored the rows before the
    // answer was lost.
    bool InCommit = false;
    // The failure means the attachment itself is gone (EDatabaseError::IsConnectionLost).
    bool ConnectionLost = false;
    // The failing error's SQLCODE (e.g. -803 for a duplicate key), 0 when none.
    int SqlCode = 0;
    // The body refused the operation (EDbRefusal): Message is its reason.
    bool Refused = false;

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

// A refusal of the operation's own, not of the database (the row is not there, its state
// forbids the change): thrown by a body, it ends the operation like a database error,
// rolled back, with the failure value and Reason as the message.
//   if (status <= 0) throw EDbRefusal{strtxtWgtCannotMerge};
struct EDbRefusal
{
    QString Reason;
};

// The message an EDatabaseError carries: Firebird's status text, or the layer's own.
inline QString DbErrorMessage(const EDatabaseError &e)
{
    return e.Message.isEmpty() ? QString::fromUtf8(e.what()) : e.Message;
}

// How RunDbOperationWith runs an operation; the defaults are RunDbOperation's.
struct TDbRunOptions
{
    // An active transaction is committed before the operation starts (ends the earlier
    // read of a list, so that this one sees what other stations stored meanwhile).
    bool CommitEarlierWork = false;
    // Starts the transaction when not active; false runs the body on it as it is (ending
    // a read: closing datasets needs no transaction of its own).
    bool Start = true;
    // After the body: commit when active; false leaves the transaction open (datasets
    // opened for browsing stay readable; a later operation or the caller ends it).
    bool Commit = true;
    // On a failure: roll back when active; false leaves that to the caller.
    bool RollBack = true;
    // On a database error, after the rollback: the error goes on to the caller instead
    // of becoming the failure value.
    bool Rethrow = false;
    // Runs in all at most this often while the retry test passes (see RetryDbOperation).
    int Tries = 1;
    // Any other std::exception of the body (a value out of range, a file that could not
    // be copied) ends the operation like a database error too: rolled back when RollBack,
    // the failure value with its what() as the message. Off: it passes through untouched.
    bool AnyException = false;
};

// The default tests of RunDbOperationWith: every value commits, no error runs again.
struct TDbCommitAlways
{
    template <typename Result> bool operator()(const Result &) const { return true; }
};
struct TDbNoRetry
{
    bool operator()(const EDatabaseError &, int) const { return false; }
};

// The pattern in one call, with its options:
//   1. when CommitEarlierWork, commits the transaction when active;
//   2. starts it when not active (unless Start is off); runs Body (steps 4-5);
//   3. when Commit and still active: commits when CommitWhen(value) holds, else rolls
//      back (the value is given either way, as a success);
//   4. on EDbRefusal of the body: rolls back when RollBack and active, gives FailureValue
//      with the reason (Refused);
//   5. on EDatabaseError (of the body or of the commit): rolls back when RollBack and
//      active; when Rethrow raises it again; when the attempt is below Tries and
//      RunAgain(error, attempt) holds (it may pause or put the caller's state back),
//      runs from 1 again; else gives FailureValue with the database's message;
//   6. with AnyException, on another std::exception: rolls back when RollBack and active,
//      gives FailureValue with its what().
// Exceptions of other kinds pass through untouched.
template <typename Result, typename Body, typename CommitTest = TDbCommitAlways, typename RetryTest = TDbNoRetry>
TDbOutcome<Result> RunDbOperationWith(TDbTransaction *Transaction, Result FailureValue, const TDbRunOptions &Options,
                                      Body &&Run, CommitTest &&CommitWhen = {}, RetryTest &&RunAgain = {})
{
    for (int attempt = 1;; ++attempt) {
        bool committing = false;
        try {
            if (Options.CommitEarlierWork && Transaction->Active())
                Transaction->Commit();
            if (Options.Start && !Transaction->Active())
                Transaction->StartTransaction();
            TDbOutcome<Result> r{Run(), QString(), false};
            if (Options.Commit && Transaction->Active()) {
                if (CommitWhen(std::as_const(r.Value))) {
                    committing = true;
                    Transaction->Commit();
                } else {
                    Transaction->Rollback();
                }
            }
            return r;
        } catch (const EDbRefusal &e) {
            if (Options.RollBack && Transaction->Active())
                Transaction->Rollback();
            TDbOutcome<Result> r{FailureValue, e.Reason, true};
            r.Refused = true;
            return r;
        } catch (const EDatabaseError &e) {
            if (Options.RollBack && Transaction->Active())
                Transaction->Rollback();
            if (Options.Rethrow)
                throw;
            if (attempt < Options.Tries && RunAgain(e, attempt))
                continue;
            TDbOutcome<Result> r{FailureValue, DbErrorMessage(e), true};
            r.InCommit = committing;
            r.ConnectionLost = e.IsConnectionLost();
            r.SqlCode = e.SqlCode;
            return r;
        } catch (const std::exception &e) {
            if (!Options.AnyException)
                throw;
            if (Options.RollBack && Transaction->Active())
                Transaction->Rollback();
            TDbOutcome<Result> r{FailureValue, QString::fromUtf8(e.what()), true};
            r.InCommit = committing;
            return r;
        }
    }
}

// The pattern in one call, for operations that own their transaction: starts it when
// not active, runs Body (steps 4-5), commits when active; on EDatabaseError (of the
// body or of the commit) rolls back when active and gives FailureValue with the
// database's message.
//   int id = RunDbOperation(TransUsers, 0, [&] { ...; return p->ParamByName("ID").AsInteger(); });
template <typename Result, typename Body>
TDbOutcome<Result> RunDbOperation(TDbTransaction *Transaction, Result FailureValue, Body &&Run)
{
    return RunDbOperationWith(Transaction, std::move(FailureValue), TDbRunOptions{}, std::forward<Body>(Run));
}

// The same for an operation handed its caller's transaction: starts it when not
// active, neither commits nor rolls back (the caller does, for all its rows together);
// a failure gives FailureValue with the database's message.
template <typename Result, typename Body>
TDbOutcome<Result> RunDbOperationInCallersTransaction(TDbTransaction *Transaction, Result FailureValue, Body &&Run)
{
    TDbRunOptions o;
    o.Commit = false;
    o.RollBack = false;
    return RunDbOperationWith(Transaction, std::move(FailureValue), o, std::forward<Body>(Run));
}

// The same for a step of the caller's work run in its transaction exactly as it is:
// nothing is started, committed or rolled back (the transaction may even be none, for
// a body that binds its own); a failure gives FailureValue with the database's message.
template <typename Result, typename Body>
TDbOutcome<Result> RunDbStepInCallersTransaction(TDbTransaction *Transaction, Result FailureValue, Body &&Run)
{
    TDbRunOptions o;
    o.Start = false;
    o.Commit = false;
    o.RollBack = false;
    return RunDbOperationWith(Transaction, std::move(FailureValue), o, std::forward<Body>(Run));
}

// The same, deciding by the body's value: commits when CommitWhen(value) holds, else
// rolls back and gives the value all the same (a procedure's STATUS saying nothing was
// done leaves nothing half-written).
//   int status = RunDbOperationCommitIf(t, 0, [](int s) { return s > 0; }, [&] { ...; return status; });
template <typename Result, typename CommitTest, typename Body>
TDbOutcome<Result> RunDbOperationCommitIf(TDbTransaction *Transaction, Result FailureValue, CommitTest &&CommitWhen,
                                          Body &&Run)
{
    return RunDbOperationWith(Transaction, std::move(FailureValue), TDbRunOptions{}, std::forward<Body>(Run),
                              std::forward<CommitTest>(CommitWhen));
}

// The same, run again after a database error (rolled back first) while RunAgain(error,
// attempt) holds, at most Tries times in all; RunAgain may pause between the tries or
// put the caller's state back. The last error's message is given.
//   RetryDbOperation(t, false, 8, [](const EDatabaseError &e, int n) { return isConflict(e) && pause(n); }, [&] { ... });
template <typename Result, typename RetryTest, typename Body>
TDbOutcome<Result> RetryDbOperation(TDbTransaction *Transaction, Result FailureValue, int Tries, RetryTest &&RunAgain,
                                    Body &&Run)
{
    TDbRunOptions o;
    o.Tries = Tries;
    return RunDbOperationWith(Transaction, std::move(FailureValue), o, std::forward<Body>(Run), TDbCommitAlways{},
                              std::forward<RetryTest>(RunAgain));
}

// The same for callers that let a database error go on: commits after the body, rolls
// back when active on EDatabaseError and raises it again; gives the body's value.
//   const bool invoiced = RunDbOperationOrThrow(t, [&] { ...; return id > 0; });
template <typename Body>
auto RunDbOperationOrThrow(TDbTransaction *Transaction, Body &&Run) -> decltype(Run())
{
    using Result = decltype(Run());
    TDbRunOptions o;
    o.Rethrow = true;
    if constexpr (std::is_void_v<Result>) {
        RunDbOperationWith(Transaction, true, o, [&] {
            Run();
            return true;
        });
    } else {
        return RunDbOperationWith(Transaction, Result{}, o, std::forward<Body>(Run)).Value;
    }
}

// The same for datasets opened for browsing: starts the transaction when not active (or,
// with EndEarlierRead, commits an active one first and starts anew), runs Body (opens
// the datasets), and leaves the transaction open for reading them; on EDatabaseError
// rolls back when active (closing them) and gives FailureValue with the message.
//   const bool opened = OpenDbOperation(TransList, false, true, [&] { q->Open(); return true; });
template <typename Result, typename Body>
TDbOutcome<Result> OpenDbOperation(TDbTransaction *Transaction, Result FailureValue, bool EndEarlierRead, Body &&Run)
{
    TDbRunOptions o;
    o.Commit = false;
    o.CommitEarlierWork = EndEarlierRead;
    return RunDbOperationWith(Transaction, std::move(FailureValue), o, std::forward<Body>(Run));
}

// Ends a read kept open for browsing: runs Body (closes the datasets; nothing is started)
// and commits the transaction when active; on EDatabaseError rolls back when active and
// gives false with the database's message.
//   EndDbRead(TransList, [&] { QList->Close(); }).Keep(LastError);
template <typename Body>
TDbOutcome<bool> EndDbRead(TDbTransaction *Transaction, Body &&Run)
{
    TDbRunOptions o;
    o.Start = false;
    return RunDbOperationWith(Transaction, false, o, [&] {
        Run();
        return true;
    });
}
