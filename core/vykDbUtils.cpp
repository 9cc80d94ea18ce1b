/*
 * Binds transactions, procedures and queries to the module's connection and turns C++ values into
 * parameters. A transaction goes through InitTransaction first, because a dataset takes its
 * connection from the transaction it is bound to. The Prepare functions then set the name or text
 * and prepare it, and the caller sets the parameters after that.
 */
#include "core/vykDbUtils.h"

#include "core/ModuleDataBase.h"
#include "core/vykDb.h"
#include "core/vykPlatform.h"

void InitTransaction(TDbTransaction *Transaction)
{
    if (!Transaction)
        return;
    Transaction->SetConnection(ModuleDataBase ? ModuleDataBase->ConnectionVykDB : nullptr);
    Transaction->AutoCommit = false;
    Transaction->AutoStop = false;
}

namespace {

void bindDataSet(TDbDataSet *DataSet, TDbTransaction *Transaction)
{
    // Closed before the binding changes, so that no open read is carried over to another
    // transaction.
    DataSet->Close();
    DataSet->SetConnection(Transaction ? Transaction->Connection() : nullptr);
    DataSet->SetTransaction(Transaction);
}

} // namespace

void PrepareStoredProc(TDbStoredProc *StoredProc, TDbTransaction *Transaction, const QString &Name)
{
    if (!StoredProc)
        return;
    bindDataSet(StoredProc, Transaction);
    if (Name.isEmpty())
        return;
    StoredProc->SetStoredProcName(Name);
    StoredProc->Prepare();
}

void PrepareQuery(TDbQuery *Query, TDbTransaction *Transaction, const QString &Sql)
{
    if (!Query)
        return;
    bindDataSet(Query, Transaction);
    if (Sql.isEmpty())
        return;
    Query->SetSQL(Sql);
    Query->Prepare();
}

void RefreshQuery(TDbQuery *Query, int Id)
{
    if (!Query)
        return;
    Query->DisableControls();
    try {
        if (TDbTransaction *t = Query->Transaction())
            if (t->Active())
                t->Commit();
        Query->Close();
        Query->Open();
        if (Id > 0) {
            TDbValue want;
            want.SetAsInteger(Id);
            Query->LocateNext(QStringLiteral("ID"), want);
        }
    } catch (const EDatabaseError &) {
        // The grid shows what it has; the caller's next refresh tries again.
    }
    // Reached after a caught database error too, so that the DisableControls above is matched.
    Query->EnableControls();
}

QString AddSqlCondition(const QString &Sql, const QString &Condition)
{
    if (Sql.contains(QLatin1String(" where "), Qt::CaseInsensitive))
        return Sql + QLatin1String(" and (") + Condition + QLatin1Char(')');
    // The parentheses keep a condition such as "A = :A or B = :B" one operand when a later call
    // appends " and (...)".
    return Sql + QLatin1String(" where (") + Condition + QLatin1Char(')');
}

void SetParamDateTime(TDbValue &Param, const QDateTime &Value)
{
    // Day 0 of a TDateTime is 30 December 1899, so that midnight and anything earlier also becomes
    // NULL.
    if (!Value.isValid() || QDateTimeToDelphi(Value) <= 0)
        Param.Clear();
    else
        Param.SetAsDateTime(Value);
}

void SetParamDelphiDateTime(TDbValue &Param, double Value)
{
    if (Value <= 0)
        Param.Clear();
    else
        Param.SetAsDateTime(DelphiToQDateTime(Value));
}

void SetParamFlag(TDbValue &Param, bool Value)
{
    Param.SetAsInteger(Value ? 1 : 0);
}
