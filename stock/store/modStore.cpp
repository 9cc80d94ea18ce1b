/*
 * Wraps the stock procedures of the database: stores and their products, operations and processes,
 * the recount, the rows of the stock trees and two exports. Most methods follow one path:
 * NewTransaction binds a transaction to the connection, a RunDb helper runs a lambda that sets
 * parameters and reads rows, and Keep puts an error into LastError. Methods that take a
 * transaction can join a larger save of the caller. The exports differ, as their query and
 * transaction stay open in members until CloseExports.
 */
#include "stock/store/modStore.h"

#include <QCoreApplication>
#include <QThread>

#include "core/ModuleDataBase.h"
#include "core/modUser.h"
#include "core/vykDbIsolation.h"
#include "core/vykDbFields.h"
#include "core/vykDbUtils.h"
#include "core/vykPlatform.h"
#include "core/DecimalDb.h"
#include "shell/vykWeightClasses.h"

TModuleStore *ModuleStore = nullptr;

// Creates the shared module on first use, with the application object as its parent. Later calls
// return the same object; their Options are taken only while the module has none, so the first
// non-null options stay in force.
TModuleStore *EnsureModuleStore(TWeightOpt *Options)
{
    if (!ModuleStore)
        ModuleStore = new TModuleStore(QCoreApplication::instance(), Options);
    else if (!ModuleStore->Options())
        ModuleStore->SetOptions(Options);
    return ModuleStore;
}

namespace {

// Runs Body in the caller's transaction, or in Own, which it commits; a database error
// is kept in LastError, rolls the transaction back and gives Failure.
template <typename Result, typename Body>
Result inOwnOrCallersTransaction(TDbTransaction *Transaction, std::unique_ptr<TDbTransaction> Own, QString &LastError,
                                 Result Failure, Body &&Run)
{
    // Own is null exactly when Transaction is given, so this branch is the only one that may use
    // it. Own was passed by value and ends with this call.
    if (!Transaction)
        return RunDbOperation(Own.get(), Failure, [&] { return Run(Own.get()); }).Keep(LastError);
    // The caller commits; a failure rolls its transaction back here.
    TDbRunOptions callers;
    // Committing here would store the caller's unfinished work and take away its chance to roll
    // all steps back together.
    callers.Commit = false;
    return RunDbOperationWith(Transaction, Failure, callers, [&] { return Run(Transaction); }).Keep(LastError);
}

using vykdb::Dec;
using vykdb::Int;
using vykdb::Moment;
using vykdb::Text;

// For parameters where "no id" must reach the procedure as NULL. Zero and negative ids both count
// as none: 7 is sent as 7, while 0 and -1 become NULL.
void SetIdOrNull(TDbValue &Param, int Id)
{
    if (Id > 0)
        Param.SetAsInteger(Id);
    else
        Param.Clear();
}

// The six level amounts of a row of the trees.
void ReadAmounts(const TDbDataSet &q, TStoreRec &r)
{
    // A query whose rows come through here must select all six columns under these names.
    // LoadStoreRows and LoadProductRows share it; LoadOperations fills another record type and
    // reads the same columns itself.
    r.StockTotal = Dec(q.FieldByName(QStringLiteral("STAN_MAG_NETTO")));
    r.StockTotalCorr = Dec(q.FieldByName(QStringLiteral("STAN_MAG_NETTO_KOR")));
    r.StockOut = Dec(q.FieldByName(QStringLiteral("STAN_WYDANIE_NETTO")));
    r.StockOutCorr = Dec(q.FieldByName(QStringLiteral("STAN_WYDANIE_NETTO_KOR")));
    r.StockIn = Dec(q.FieldByName(QStringLiteral("STAN_PRZYJECIE_NETTO")));
    r.StockInCorr = Dec(q.FieldByName(QStringLiteral("STAN_PRZYJECIE_NETTO_KOR")));
}

} // namespace

// A Connection given here takes precedence over the one of ModuleDataBase for every transaction
// the module makes. The module only keeps the pointers, so the options and the connection must
// outlive their use here.
TModuleStore::TModuleStore(QObject *Owner, TWeightOpt *Options, TDbConnection *Connection)
    : QObject(Owner), m_options(Options), m_connection(Connection)
{
}

TModuleStore::~TModuleStore()
{
    // The export query and its transaction end while the module is still whole; the global pointer
    // is then cleared only if it names this object, so destroying a second module leaves the
    // shared one reachable.
    CloseExports();
    if (ModuleStore == this)
        ModuleStore = nullptr;
}

// Gives null when no connection was passed in and ModuleDataBase does not exist, so callers have
// to allow for that.
TDbConnection *TModuleStore::Connection() const
{
    if (m_connection)
        return m_connection;
    return ModuleDataBase ? ModuleDataBase->ConnectionVykDB : nullptr;
}

void TModuleStore::bind(TDbTransaction *Transaction) const
{
    // With a connection of its own the module sets up the transaction here. AutoCommit and
    // AutoStop are off so that the transaction ends where the RunDb helpers or CloseExports end
    // it, not after a single statement or when a query closes.
    if (m_connection) {
        Transaction->SetConnection(m_connection);
        Transaction->AutoCommit = false;
        Transaction->AutoStop = false;
    } else {
        // Without one, the common setup of the program applies, the same as for transactions made
        // outside this module.
        InitTransaction(Transaction);
    }
}

// The caller owns the result. It must stay alive longer than the queries and procedures prepared
// on it, which is why the methods below declare it outside the lambda and the query inside.
std::unique_ptr<TDbTransaction> TModuleStore::NewTransaction() const
{
    auto t = std::make_unique<TDbTransaction>();
    bind(t.get());
    return t;
}

int TModuleStore::UnitFlag() const
{
    // The conditional operator binds last, so the whole test picks the value: index 1 or 2 gives
    // 1, any other index gives 0, and so do missing options. Both exports send it as JEDNOSTKA.
    return m_options && (m_options->MassUnitIdx == 1 || m_options->MassUnitIdx == 2) ? 1 : 0;
}

// ---------------------------------------------------------------------------
// Stores

bool TModuleStore::AddStore(const QString &Name, int &NewId, int &Result)
{
    // NewId is zeroed at once, but Result is written only on success, so after a false return the
    // caller must not read it.
    NewId = 0;
    auto t = NewTransaction();
    // The lambda fills locals, and the output arguments are set only after the operation as a
    // whole has succeeded; a failure while finishing it therefore cannot leave the id of a store
    // that was not kept.
    int id = 0, result = 0;
    if (!RunDbOperation(t.get(), false, [&] {
            TDbStoredProc p;
            PrepareStoredProc(&p, t.get(), QStringLiteral("PR_ADD_STOCK"));
            p.ParamByName(QStringLiteral("NAZWA")).SetAsString(Name);
            p.ExecProc();
            id = p.ParamByName(QStringLiteral("ID")).AsInteger();
            result = p.ParamByName(QStringLiteral("WYNIK")).AsInteger();
            return true;
        }).Keep(LastError))
        return false;
    NewId = id;
    // A true return says that the procedure ran, not that it accepted the name; its own answer is
    // in Result, which the caller has to check as well.
    Result = result;
    return true;
}

// Returns the WYNIK of the procedure unchanged. A database error gives 0, the failure value passed
// to RunDbOperation.
int TModuleStore::RenameStore(int StoreId, const QString &Name)
{
    auto t = NewTransaction();
    return RunDbOperation(t.get(), 0, [&] {
        TDbStoredProc p;
        PrepareStoredProc(&p, t.get(), QStringLiteral("PR_EDIT_STOCK"));
        p.ParamByName(QStringLiteral("ID")).SetAsInteger(StoreId);
        p.ParamByName(QStringLiteral("NAZWA")).SetAsString(Name);
        p.ExecProc();
        return p.ParamByName(QStringLiteral("WYNIK")).AsInteger();
    });
}

// Shift goes to the procedure as it is, sign included. False covers two cases, a STATUS of zero or
// less and a database error.
bool TModuleStore::MoveStore(int StoreId, int Shift)
{
    auto t = NewTransaction();
    return RunDbOperation(t.get(), false, [&] {
        TDbStoredProc p;
        PrepareStoredProc(&p, t.get(), QStringLiteral("PR_MAGAZYN_POZYCJA"));
        p.ParamByName(QStringLiteral("ID_MAGAZYN")).SetAsInteger(StoreId);
        p.ParamByName(QStringLiteral("PRZESUNIECIE")).SetAsInteger(Shift);
        p.ExecProc();
        return p.ParamByName(QStringLiteral("STATUS")).AsInteger() > 0;
    });
}

// The current user's id goes along with the store's. As in MoveStore, only a positive STATUS
// counts as done, so the caller should not take the store out of its view on false.
bool TModuleStore::DeleteStore(int StoreId)
{
    auto t = NewTransaction();
    return RunDbOperation(t.get(), false, [&] {
        TDbStoredProc p;
        PrepareStoredProc(&p, t.get(), QStringLiteral("PR_DEL_STOCK"));
        p.ParamByName(QStringLiteral("ID")).SetAsInteger(StoreId);
        p.ParamByName(QStringLiteral("ID_USER")).SetAsInteger(CurrentUserOrDefault().Id);
        p.ExecProc();
        return p.ParamByName(QStringLiteral("STATUS")).AsInteger() > 0;
    });
}

// Nothing is returned, so a caller that must tell an empty list from a failed read has to look at
// LastError. The list is emptied first, and rows read before an error stay in it.
void TModuleStore::LoadStores(int Type, TSimpleStoreList &List)
{
    List.clear();
    auto t = NewTransaction();
    RunDbOperation(t.get(), false, [&] {
        TDbQuery q;
        PrepareQuery(&q, t.get(), QStringLiteral("select id, nazwa from ZUO_GET_STOCKS(:TYP);"));
        q.ParamByName(QStringLiteral("TYP")).SetAsInteger(Type);
        // Open places the query on its first row, so the loop tests Eof before it reads anything
        // and an empty result runs it zero times. The other readers here have the same shape.
        for (q.Open(); !q.Eof(); q.Next()) {
            auto s = std::make_unique<TItemSimpleStore>();
            s->StoreId = Int(q.FieldByName(QStringLiteral("ID")));
            s->Name = Text(q.FieldByName(QStringLiteral("NAZWA")));
            List.push_back(std::move(s));
        }
        q.Close();
        return true;
    }).Keep(LastError);
}

// The search text is bound as a parameter, so quotes in it cannot break the statement; how it is
// matched is up to the procedure. No match is a success with empty Rows, unlike a false return.
bool TModuleStore::SearchStoreNames(const QString &Search, QList<TSimpleItem> &Rows)
{
    Rows.clear();
    auto t = NewTransaction();
    return RunDbOperation(t.get(), false, [&] {
        TDbQuery q;
        PrepareQuery(&q, t.get(), QStringLiteral("select id, nazwa from PR_MAGAZYN_POBIERZ_NAZWY(:tekst)"));
        q.ParamByName(QStringLiteral("TEKST")).SetAsString(Search);
        for (q.Open(); !q.Eof(); q.Next()) {
            TSimpleItem s;
            s.Id = Int(q.FieldByName(QStringLiteral("ID")));
            s.Name = Text(q.FieldByName(QStringLiteral("NAZWA")));
            Rows << s;
        }
        q.Close();
        return true;
    }).Keep(LastError);
}

bool TModuleStore::AddProductToStore(TDbTransaction *Transaction, int StoreId, int ProductId)
{
    // The body takes its transaction as an argument so that the same call serves both ways below.
    auto run = [&](TDbTransaction *t) {
        TDbStoredProc p;
        PrepareStoredProc(&p, t, QStringLiteral("PR_ADD_PR_TO_STOCK"));
        p.ParamByName(QStringLiteral("ID_MAGAZYN")).SetAsInteger(StoreId);
        p.ParamByName(QStringLiteral("ID_PRODUKT")).SetAsInteger(ProductId);
        p.ExecProc();
        return true;
    };
    // Given a transaction, the call is one step of the caller's work, so many products can be
    // linked and then kept or dropped together. Without one, the single link is stored on its own.
    if (Transaction)
        return RunDbStepInCallersTransaction(Transaction, false, [&] { return run(Transaction); }).Keep(LastError);
    auto t = NewTransaction();
    return RunDbOperation(t.get(), false, [&] { return run(t.get()); });
}

// Always works in the caller's transaction and makes none of its own, so Transaction must not be
// null. LinkId is the id of the link between store and product, as LoadStoreProducts gives it, not
// the product id.
bool TModuleStore::RemoveProductFromStore(TDbTransaction *Transaction, int LinkId)
{
    return RunDbStepInCallersTransaction(Transaction, false, [&] {
        TDbStoredProc p;
        PrepareStoredProc(&p, Transaction, QStringLiteral("PR_DEL_PR_FROM_STOCK"));
        p.ParamByName(QStringLiteral("ID")).SetAsInteger(LinkId);
        p.ExecProc();
        return true;
    }).Keep(LastError);
}

// Reads products inside and outside the store in one pass and marks which is which. Each row
// carries both ids because adding needs ProductId and removing needs LinkId.
bool TModuleStore::LoadStoreProducts(int StoreId, std::vector<TStoreProductRow> &Rows)
{
    Rows.clear();
    auto t = NewTransaction();
    return RunDbOperation(t.get(), false, [&] {
        TDbQuery q;
        PrepareQuery(&q, t.get(), QStringLiteral("select id_mag_pr, id_produktu, kod, nazwa_produktu, status, "
                                                 "mag_oper_count from PR_GET_PR_FOR_STOCK_ALL(:id_magazynu);"));
        q.ParamByName(QStringLiteral("ID_MAGAZYNU")).SetAsInteger(StoreId);
        for (q.Open(); !q.Eof(); q.Next()) {
            TStoreProductRow r;
            r.LinkId = Int(q.FieldByName(QStringLiteral("ID_MAG_PR")));
            r.ProductId = Int(q.FieldByName(QStringLiteral("ID_PRODUKTU")));
            r.Code = Text(q.FieldByName(QStringLiteral("KOD")));
            r.Name = Text(q.FieldByName(QStringLiteral("NAZWA_PRODUKTU")));
            // Only a STATUS of exactly 1 means held by the store; any other value puts the product
            // among those that can be added.
            r.InStore = Int(q.FieldByName(QStringLiteral("STATUS"))) == 1;
            r.OperationCount = Int(q.FieldByName(QStringLiteral("MAG_OPER_COUNT")));
            Rows.push_back(r);
        }
        q.Close();
        return true;
    }).Keep(LastError);
}

// Reuses the simple store item for operation types: StoreId carries the type id here, not a store.
void TModuleStore::LoadOperTypes(TSimpleStoreList &List)
{
    List.clear();
    auto t = NewTransaction();
    RunDbOperation(t.get(), false, [&] {
        TDbQuery q;
        PrepareQuery(&q, t.get(), QStringLiteral("select id, nazwa, opis from PR_MAGAZYN_TYPY_OPERACJI;"));
        for (q.Open(); !q.Eof(); q.Next()) {
            const int id = Int(q.FieldByName(QStringLiteral("ID")));
            // Types outside 0 to 4 are left out, so a type added to the database does not show up
            // until this range is widened. An id of 5 is skipped, 4 is kept.
            if (id < 0 || id > 4)
                continue;
            auto s = std::make_unique<TItemSimpleStore>();
            s->StoreId = id;
            s->Name = Text(q.FieldByName(QStringLiteral("NAZWA")));
            s->Description = Text(q.FieldByName(QStringLiteral("OPIS")));
            List.push_back(std::move(s));
        }
        q.Close();
        return true;
    }).Keep(LastError);
}

// ---------------------------------------------------------------------------
// Operations and processes

int TModuleStore::AddStockOperation(int StoreId, int ProductId, int OperationType, int SecondStoreId,
                                    int WeighingId, int ProcessId, int ChildOperationId, const TDecimal &MassKg,
                                    const TDecimal &LossKg, const TDecimal &LossPercent, const QString &Note,
                                    const QDateTime &OperationDate, TDbTransaction *Transaction)
{
    // A transaction of its own is made only when the caller gave none. The result is the new
    // operation's id; 0 means failure, so a caller that goes on to link a child or a process must
    // test it first.
    return inOwnOrCallersTransaction(Transaction, Transaction ? nullptr : NewTransaction(), LastError, 0, [&](TDbTransaction *t) {
        TDbStoredProc p;
        PrepareStoredProc(&p, t, QStringLiteral("PR_MAGAZYN_OPERACJE_INSERT"));
        p.ParamByName(QStringLiteral("ID_MAGAZYN_IN")).SetAsInteger(StoreId);
        // "None" is sent in two ways in this call: the second store and the weighing as 0, the
        // child operation and the process as NULL. The two forms are not interchangeable for SQL
        // comparisons or foreign keys, so keep each as it is.
        p.ParamByName(QStringLiteral("ID_MAGAZYN_OUT")).SetAsInteger(SecondStoreId > 0 ? SecondStoreId : 0);
        p.ParamByName(QStringLiteral("ID_PRODUKT")).SetAsInteger(ProductId);
        p.ParamByName(QStringLiteral("ID_OPER_TYPE")).SetAsInteger(OperationType);
        // The mass and both losses are sent with two decimal places, so finer digits do not reach
        // the database.
        SetParamDecimal(p.ParamByName(QStringLiteral("MASA")), MassKg, 2);
        p.ParamByName(QStringLiteral("NOTATKA")).SetAsString(Note);
        p.ParamByName(QStringLiteral("ID_USER")).SetAsInteger(CurrentUserOrDefault().Id);
        p.ParamByName(QStringLiteral("ID_WAZENIA")).SetAsInteger(WeighingId > 0 ? WeighingId : 0);
        SetIdOrNull(p.ParamByName(QStringLiteral("ID_CHILD")), ChildOperationId);
        SetIdOrNull(p.ParamByName(QStringLiteral("ID_MAGAZYN_PROCES")), ProcessId);
        SetParamDateTime(p.ParamByName(QStringLiteral("DATA_OPERACJI")), OperationDate);
        SetParamDecimal(p.ParamByName(QStringLiteral("UBYTEK_KG")), LossKg, 2);
        SetParamDecimal(p.ParamByName(QStringLiteral("UBYTEK_PROCENT")), LossPercent, 2);
        p.ExecProc();
        const int id = p.ParamByName(QStringLiteral("NEW_ID_1")).AsInteger();
        return id;
    });
}

// True needs a positive STATUS. With the caller's transaction, false may mean a refusal or an
// error, and after an error that transaction has already been rolled back, so the caller must not
// carry on with its remaining steps.
bool TModuleStore::DeleteOperation(int OperationId, TDbTransaction *Transaction)
{
    return inOwnOrCallersTransaction(Transaction, Transaction ? nullptr : NewTransaction(), LastError, false, [&](TDbTransaction *t) {
        TDbStoredProc p;
        PrepareStoredProc(&p, t, QStringLiteral("PR_MAG_OPERACJE_USUN"));
        p.ParamByName(QStringLiteral("ID")).SetAsInteger(OperationId);
        p.ExecProc();
        const bool deleted = p.ParamByName(QStringLiteral("STATUS")).AsInteger() > 0;
        return deleted;
    });
}

// Returns the NEW_ID of the procedure, or 0 after a database error. An operation that belongs to
// the process needs this id, so in a joint save the process is stored before AddStockOperation is
// called with it.
int TModuleStore::SaveProcess(int ProcessId, int RecoveryProcessId, int DisposalProcessId, bool WasteGenerated,
                              bool Deleted, TDbTransaction *Transaction)
{
    return inOwnOrCallersTransaction(Transaction, Transaction ? nullptr : NewTransaction(), LastError, 0, [&](TDbTransaction *t) {
        TDbStoredProc p;
        PrepareStoredProc(&p, t, QStringLiteral("PR_MAGAZYN_PROCES_INSERT"));
        // Unlike the two ids below, this one is sent unchanged, so a 0 arrives as 0 and not as
        // NULL.
        p.ParamByName(QStringLiteral("ID")).SetAsInteger(ProcessId);
        SetIdOrNull(p.ParamByName(QStringLiteral("ID_OD")), RecoveryProcessId);
        SetIdOrNull(p.ParamByName(QStringLiteral("ID_UN")), DisposalProcessId);
        // The flag is stored as 1 or NULL, never as 0. LoadProcess reads it back with "greater
        // than zero".
        if (WasteGenerated)
            p.ParamByName(QStringLiteral("IS_W")).SetAsInteger(1);
        else
            p.ParamByName(QStringLiteral("IS_W")).Clear();
        p.ParamByName(QStringLiteral("ID_USER")).SetAsInteger(CurrentUserOrDefault().Id);
        // The mark for a deleted process is a plain 0 or 1 and is written on every save, so a save
        // with Deleted false also sends 0.
        p.ParamByName(QStringLiteral("USUNIETY")).SetAsInteger(Deleted ? 1 : 0);
        p.ExecProc();
        const int id = p.ParamByName(QStringLiteral("NEW_ID")).AsInteger();
        return id;
    });
}

// Splits the rows of one process into the result (type 3) and the source lines (type 4); other
// types are passed over. Result and Source are not cleared first and lines are appended, so pass
// fresh objects: a Source used twice would hold its lines twice. True with no rows is possible and
// leaves both as they came.
bool TModuleStore::LoadProcess(int OperationId, TStoreProcess &Result, TStoreProcess &Source)
{
    auto t = NewTransaction();
    bool resultRead = false;
    if (!RunDbOperation(t.get(), false, [&] {
        TDbQuery q;
        PrepareQuery(&q, t.get(), QStringLiteral("select * from PR_MAGAZYN_PROCESY_SELECT(:ID_MAG_OPER_IN)"));
        q.ParamByName(QStringLiteral("ID_MAG_OPER_IN")).SetAsInteger(OperationId);
        for (q.Open(); !q.Eof(); q.Next()) {
            const int type = Int(q.FieldByName(QStringLiteral("ID_TYP_WAZENIA")));
            if (type == 3) {
                Result.ProcessId = Int(q.FieldByName(QStringLiteral("ID_MAGAZYN_PROCES")));
                Result.OperDate = Moment(q.FieldByName(QStringLiteral("DATA_OPERACJI")));
                Result.StoreId = Int(q.FieldByName(QStringLiteral("ID_MAGAZYN")));
                Result.ProductId = Int(q.FieldByName(QStringLiteral("ID_PRODUKT")));
                Result.ProductName = Text(q.FieldByName(QStringLiteral("NAZWA_PRODUKT")));
                Result.RecoveryProcessId = Int(q.FieldByName(QStringLiteral("ID_OD")));
                Result.DisposalProcessId = Int(q.FieldByName(QStringLiteral("ID_UN")));
                Result.WasteGenerated = Int(q.FieldByName(QStringLiteral("IS_W"))) > 0;
                Result.Note = Text(q.FieldByName(QStringLiteral("NOTATKA")));
                Result.OperationId = Int(q.FieldByName(QStringLiteral("ID_MAGAZYN_OPERACJE")));
                resultRead = true;
            } else if (type == 4) {
                // The head fields repeat on every source row and are simply overwritten, so with
                // several lines the last row read decides them. The line itself gets its own
                // object below.
                Source.ProcessId = Int(q.FieldByName(QStringLiteral("ID_MAGAZYN_PROCES")));
                Source.Note = Text(q.FieldByName(QStringLiteral("NOTATKA")));
                Source.RecoveryProcessId = Int(q.FieldByName(QStringLiteral("ID_OD")));
                Source.DisposalProcessId = Int(q.FieldByName(QStringLiteral("ID_UN")));
                Source.WasteGenerated = Int(q.FieldByName(QStringLiteral("IS_W"))) > 0;
                auto l = std::make_unique<TStoreProcessItem>();
                l->OperationId = Int(q.FieldByName(QStringLiteral("ID_MAGAZYN_OPERACJE")));
                l->StoreId = Int(q.FieldByName(QStringLiteral("ID_MAGAZYN")));
                l->ProductId = Int(q.FieldByName(QStringLiteral("ID_PRODUKT")));
                // The code and the name are joined by one space, and trimming removes it when
                // either is empty: "A1" and "Sand" give "A1 Sand", an empty code gives "Sand".
                l->Caption = (Text(q.FieldByName(QStringLiteral("KOD_PRODUKT"))) + QLatin1Char(' ') + Text(q.FieldByName(QStringLiteral("NAZWA_PRODUKT")))).trimmed();
                // The stock is the plain sum of the receipt and issue columns, so an issue lowers
                // it only where the column holds a negative amount: 100 and -30 give 70.
                l->Stock = Dec(q.FieldByName(QStringLiteral("STAN_PRZYJECIE"))) + Dec(q.FieldByName(QStringLiteral("STAN_WYDANIE")));
                l->Mass = Dec(q.FieldByName(QStringLiteral("NETTO")));
                l->LossKg = Dec(q.FieldByName(QStringLiteral("UBYTEK_KG")));
                l->LossPercent = Dec(q.FieldByName(QStringLiteral("UBYTEK_PROCENT")));
                // Kept for the days below: the line's own date.
                Source.OperDate = Moment(q.FieldByName(QStringLiteral("DATA_OPERACJI")));
                Source.Lines.push_back(std::move(l));
            }
        }
        q.Close();
        return true;
    }).Keep(LastError))
        return false;
    // The days count from the result row, whatever order the rows came in, and the
    // document shows the process date (the lines' date): storing it again books
    // the result on the same day as before.
    if (resultRead && !Source.Lines.empty()) {
        // The days are worked out before the result's date is replaced. With lines of 1 March and
        // a result of 5 March the two dates still differ here; after the assignment below both
        // would be 1 March and the span would be lost. All lines get the same number, taken from
        // the last line's date.
        const int days = StockDaysBetween(Source.OperDate, Result.OperDate);
        for (auto &l : Source.Lines)
            l->Days = days;
        Result.OperDate = Source.OperDate;
    }
    return true;
}

// ---------------------------------------------------------------------------
// Recount and the trees

bool TModuleStore::RecalculateStock(int FirstStoreId, int SecondStoreId, int CurrentYearFlag)
{
    // The recount reads one consistent state: a snapshot of the committed
    // operations and levels. A booking another station makes meanwhile is not in
    // it, so its level row stays beside the recounted ones and counts once. A level
    // row a booking changed after the snapshot was taken refuses the recount's
    // delete (an update conflict): the recount then runs again on a newer snapshot.
    constexpr int kAttempts = 8;
    // The same transaction object serves all attempts. Its isolation is set before the first one,
    // because a transaction takes its isolation level when it starts.
    auto t = NewTransaction();
    SetSnapshotIsolation(*t, true);
    const TDbOutcome<bool> r = RetryDbOperation(
        t.get(), false, kAttempts,
        [](const EDatabaseError &e, int attempt) {
            // Only an update conflict is worth another attempt; any other error would come back
            // the same way, so it ends the recount at once.
            if (!IsUpdateConflict(e))
                return false;
            // The wait grows with the attempt number, for example 150 ms for attempt 3, to give
            // the other station time to finish. It blocks the calling thread.
            QThread::msleep(50 * attempt);
            return true;
        },
        [&] {
            TDbStoredProc p;
            PrepareStoredProc(&p, t.get(), QStringLiteral("PR_MAGAZYN_OBLICZ_STANY"));
            // The flag is only a switch: any nonzero value sends the current year by this
            // computer's clock, and zero sends 0.
            p.ParamByName(QStringLiteral("ROK")).SetAsInteger(CurrentYearFlag != 0 ? QDate::currentDate().year() : 0);
            // A store id of zero or less goes as NULL, so one store can be named by leaving the
            // second at 0.
            SetIdOrNull(p.ParamByName(QStringLiteral("ID_MAGAZYN_1")), FirstStoreId);
            SetIdOrNull(p.ParamByName(QStringLiteral("ID_MAGAZYN_2")), SecondStoreId);
            p.ExecProc();
            return true;
        });
    // Set from the final outcome only, so a conflict that a later attempt got past is not reported
    // as the error of the recount.
    LastError = r.Message;
    return r.Value;
}

// Reads one setting by its key. An invalid QDateTime comes back both when the key has no row and
// when the read fails, so callers should test isValid before comparing dates.
QDateTime TModuleStore::CountingDate()
{
    auto t = NewTransaction();
    return RunDbOperation(t.get(), QDateTime(), [&] {
        TDbQuery q;
        PrepareQuery(&q, t.get(), QStringLiteral("select WARTOSC_DATETIME from PR_KONFIG_SELECT(:KLUCZ)"));
        q.ParamByName(QStringLiteral("KLUCZ")).SetAsString(QStringLiteral("STORE_COUNTING_DATE"));
        q.Open();
        const QDateTime d = q.Eof() ? QDateTime() : Moment(q.FieldByName(QStringLiteral("WARTOSC_DATETIME")));
        q.Close();
        return d;
    });
}

// Gives the top rows of the tree for a year and month, which are copied into each row so that its
// children can later be loaded for the same period.
bool TModuleStore::LoadStoreRows(int Year, int Month, std::vector<TStoreRec> &Rows)
{
    Rows.clear();
    auto t = NewTransaction();
    return RunDbOperation(t.get(), false, [&] {
        TDbQuery q;
        PrepareQuery(&q, t.get(), QStringLiteral("select id, nazwa, STAN_MAG_NETTO, STAN_MAG_NETTO_KOR, "
                                                 "STAN_WYDANIE_NETTO, STAN_WYDANIE_NETTO_KOR, STAN_PRZYJECIE_NETTO, "
                                                 "STAN_PRZYJECIE_NETTO_KOR from PR_GET_STOCKS(:ROK, :MIESIAC);"));
        q.ParamByName(QStringLiteral("ROK")).SetAsInteger(Year);
        q.ParamByName(QStringLiteral("MIESIAC")).SetAsInteger(Month);
        for (q.Open(); !q.Eof(); q.Next()) {
            TStoreRec r;
            r.Kind = snkStore;
            r.ProductId = Int(q.FieldByName(QStringLiteral("ID")));
            // On a store row both ids hold the store's id; code that handles rows of several kinds
            // must look at Kind before taking ProductId for a product.
            r.StoreId = r.ProductId;
            r.Caption = Text(q.FieldByName(QStringLiteral("NAZWA")));
            // The id -1 marks the summary row, which belongs to no single store and gets its own
            // picture.
            r.ImageIndex = r.ProductId == -1 ? siSummary : siStore;
            r.Year = Year;
            r.Month = Month;
            ReadAmounts(q, r);
            Rows.push_back(r);
        }
        q.Close();
        return true;
    }).Keep(LastError);
}

// Loads the products of a store, with ParentWasteId passed on to the procedure to choose the level
// of the tree. Year and Month should be those of the parent store row, or the amounts will not
// match it.
bool TModuleStore::LoadProductRows(int StoreId, bool WithZero, int Year, int Month, int ParentWasteId,
                                   std::vector<TStoreRec> &Rows)
{
    Rows.clear();
    auto t = NewTransaction();
    return RunDbOperation(t.get(), false, [&] {
        TDbQuery q;
        PrepareQuery(&q, t.get(),
                     QStringLiteral("select ID_MAGAZYN_PRODUKT, id_produktu, id_parent_odpad, kod, nazwa_produktu, "
                                    "STAN_MAG_NETTO, STAN_MAG_NETTO_KOR, STAN_WYDANIE_NETTO, STAN_WYDANIE_NETTO_KOR, "
                                    "STAN_PRZYJECIE_NETTO, STAN_PRZYJECIE_NETTO_KOR from PR_GET_PR_FOR_STOCK(:ID_MAGAZYNU, "
                                    ":STAN_0, :ROK, :MIESIAC, :ID_PARENT_ODPAD_IN)"));
        q.ParamByName(QStringLiteral("ID_MAGAZYNU")).SetAsInteger(StoreId);
        q.ParamByName(QStringLiteral("STAN_0")).SetAsInteger(WithZero ? 1 : 0);
        q.ParamByName(QStringLiteral("ROK")).SetAsInteger(Year);
        q.ParamByName(QStringLiteral("MIESIAC")).SetAsInteger(Month);
        q.ParamByName(QStringLiteral("ID_PARENT_ODPAD_IN")).SetAsInteger(ParentWasteId);
        for (q.Open(); !q.Eof(); q.Next()) {
            TStoreRec r;
            r.Kind = snkProduct;
            r.ImageIndex = siProduct;
            r.ProductId = Int(q.FieldByName(QStringLiteral("ID_PRODUKTU")));
            // This id names the product within the store and is the one LoadMonths and
            // LoadOperations expect; ProductId alone would not say which store is meant.
            r.StoreProductId = Int(q.FieldByName(QStringLiteral("ID_MAGAZYN_PRODUKT")));
            r.ParentWasteId = Int(q.FieldByName(QStringLiteral("ID_PARENT_ODPAD")));
            r.ProductName = Text(q.FieldByName(QStringLiteral("NAZWA_PRODUKTU")));
            // Two spaces separate the code from the name here, and trimming drops them when the
            // code is empty: "A1" and "Sand" give "A1", two spaces, "Sand".
            r.Caption = (Text(q.FieldByName(QStringLiteral("KOD"))) + QStringLiteral("  ") + r.ProductName).trimmed();
            r.StoreId = StoreId;
            r.Year = Year;
            r.Month = Month;
            ReadAmounts(q, r);
            Rows.push_back(r);
        }
        q.Close();
        return true;
    }).Keep(LastError);
}

// The years come in the order the procedure returns them; nothing here sorts them or removes
// repeats.
bool TModuleStore::LoadYears(std::vector<int> &Years)
{
    Years.clear();
    auto t = NewTransaction();
    return RunDbOperation(t.get(), false, [&] {
        TDbQuery q;
        PrepareQuery(&q, t.get(), QStringLiteral("select rok from PR_MAGAZYN_LATA"));
        for (q.Open(); !q.Eof(); q.Next())
            Years.push_back(Int(q.FieldByName(QStringLiteral("ROK"))));
        q.Close();
        return true;
    }).Keep(LastError);
}

// Fills the month level beneath a year. The values are given by position, so their order must
// follow the fields of TStoreMonthRow: month, receipts, issues, total. Swapping two of the amounts
// would still compile, as they have the same type.
bool TModuleStore::LoadMonths(int StoreId, int StoreProductId, int Year, std::vector<TStoreMonthRow> &Rows)
{
    Rows.clear();
    auto t = NewTransaction();
    return RunDbOperation(t.get(), false, [&] {
        TDbQuery q;
        PrepareQuery(&q, t.get(), QStringLiteral("select miesiac, sum_przyjecie, sum_wydanie, sum_all from "
                                                 "PR_MAGAZYN_PRODUKT_SELECT(:ID_MAG_IN, :ID_MAG_PROD_IN, :ROK_IN)"));
        q.ParamByName(QStringLiteral("ID_MAG_IN")).SetAsInteger(StoreId);
        q.ParamByName(QStringLiteral("ID_MAG_PROD_IN")).SetAsInteger(StoreProductId);
        q.ParamByName(QStringLiteral("ROK_IN")).SetAsInteger(Year);
        for (q.Open(); !q.Eof(); q.Next())
            Rows.push_back({Int(q.FieldByName(QStringLiteral("MIESIAC"))), Dec(q.FieldByName(QStringLiteral("SUM_PRZYJECIE"))), Dec(q.FieldByName(QStringLiteral("SUM_WYDANIE"))), Dec(q.FieldByName(QStringLiteral("SUM_ALL")))});
        q.Close();
        return true;
    }).Keep(LastError);
}

// StoreProductId is the link id from LoadProductRows. Whether the bounds themselves are included
// is decided by the procedure, which gets both moments unchanged.
bool TModuleStore::LoadOperations(int StoreProductId, const QDateTime &From, const QDateTime &To,
                                  std::vector<TOperRec> &Rows)
{
    Rows.clear();
    auto t = NewTransaction();
    return RunDbOperation(t.get(), false, [&] {
        TDbQuery q;
        PrepareQuery(&q, t.get(),
                     QStringLiteral("select ID, ID_WAZENIA, user_name, id_typ_wazenia, DATA_OPERACJI, NETTO, "
                                    "NETTO_KOREKTA, ID_WAGA, STAN_MAG_NETTO, STAN_MAG_NETTO_KOR, STAN_WYDANIE_NETTO, "
                                    "STAN_WYDANIE_NETTO_KOR, STAN_PRZYJECIE_NETTO, STAN_PRZYJECIE_NETTO_KOR, NOTATKA, "
                                    "wazenie_reczne, typ_wazenia, typ_wazenia_opis, nr_rej, nazwa_wagi, nr_wazenia, "
                                    "ID_MAGAZYN_PROCES from PR_GET_OPER_FOR_STORE(:ID_MAG_PR, :DATA_OD, :DATA_DO)"));
        q.ParamByName(QStringLiteral("ID_MAG_PR")).SetAsInteger(StoreProductId);
        SetParamDateTime(q.ParamByName(QStringLiteral("DATA_OD")), From);
        SetParamDateTime(q.ParamByName(QStringLiteral("DATA_DO")), To);
        for (q.Open(); !q.Eof(); q.Next()) {
            TOperRec r;
            r.OperationId = Int(q.FieldByName(QStringLiteral("ID")));
            r.WeighingId = Int(q.FieldByName(QStringLiteral("ID_WAZENIA")));
            r.UserName = Text(q.FieldByName(QStringLiteral("USER_NAME")));
            r.OperTypeId = Int(q.FieldByName(QStringLiteral("ID_TYP_WAZENIA")));
            r.OperDate = Moment(q.FieldByName(QStringLiteral("DATA_OPERACJI")));
            r.Net = Dec(q.FieldByName(QStringLiteral("NETTO")));
            r.NetCorr = Dec(q.FieldByName(QStringLiteral("NETTO_KOREKTA")));
            r.ScaleId = Int(q.FieldByName(QStringLiteral("ID_WAGA")));
            // These levels come ready from the database with each operation; they are not added up
            // here, so the order of the rows does not affect them.
            r.StockTotal = Dec(q.FieldByName(QStringLiteral("STAN_MAG_NETTO")));
            r.StockTotalCorr = Dec(q.FieldByName(QStringLiteral("STAN_MAG_NETTO_KOR")));
            r.StockOut = Dec(q.FieldByName(QStringLiteral("STAN_WYDANIE_NETTO")));
            r.StockOutCorr = Dec(q.FieldByName(QStringLiteral("STAN_WYDANIE_NETTO_KOR")));
            r.StockIn = Dec(q.FieldByName(QStringLiteral("STAN_PRZYJECIE_NETTO")));
            r.StockInCorr = Dec(q.FieldByName(QStringLiteral("STAN_PRZYJECIE_NETTO_KOR")));
            r.Note = Text(q.FieldByName(QStringLiteral("NOTATKA")));
            r.ManualFlag = Int(q.FieldByName(QStringLiteral("WAZENIE_RECZNE")));
            r.TypeCode = Text(q.FieldByName(QStringLiteral("TYP_WAZENIA")));
            r.TypeText = Text(q.FieldByName(QStringLiteral("TYP_WAZENIA_OPIS")));
            r.PlateNo = Text(q.FieldByName(QStringLiteral("NR_REJ")));
            r.ScaleName = Text(q.FieldByName(QStringLiteral("NAZWA_WAGI")));
            r.WeighingNo = Text(q.FieldByName(QStringLiteral("NR_WAZENIA")));
            r.ProcessId = Int(q.FieldByName(QStringLiteral("ID_MAGAZYN_PROCES")));
            Rows.push_back(r);
        }
        q.Close();
        return true;
    }).Keep(LastError);
}

// Lists what one weighing has booked in the stores. One weighing may give several rows, and an
// empty list with true means that it booked nothing.
bool TModuleStore::LoadWeighingOperations(int WeighingId, std::vector<TWeighingStockRow> &Rows)
{
    Rows.clear();
    auto t = NewTransaction();
    return RunDbOperation(t.get(), false, [&] {
        TDbQuery q;
        PrepareQuery(&q, t.get(),
                     QStringLiteral("select ID_OPERACJI, MAGAZYN, PRODUKT, ID_TYP_WAZENIA, TYP_OPIS, NETTO "
                                    "from PR_MAGAZYN_WAZENIE_OPERACJE(:ID_WAZENIA)"));
        q.ParamByName(QStringLiteral("ID_WAZENIA")).SetAsInteger(WeighingId);
        for (q.Open(); !q.Eof(); q.Next()) {
            TWeighingStockRow r;
            r.OperationId = Int(q.FieldByName(QStringLiteral("ID_OPERACJI")));
            r.StoreName = Text(q.FieldByName(QStringLiteral("MAGAZYN")));
            r.ProductName = Text(q.FieldByName(QStringLiteral("PRODUKT")));
            r.OperTypeId = Int(q.FieldByName(QStringLiteral("ID_TYP_WAZENIA")));
            r.TypeText = Text(q.FieldByName(QStringLiteral("TYP_OPIS")));
            r.NetKg = Dec(q.FieldByName(QStringLiteral("NETTO")));
            Rows.push_back(r);
        }
        q.Close();
        return true;
    }).Keep(LastError);
}

// ---------------------------------------------------------------------------
// Exports

void TModuleStore::CloseExports()
{
    // The queries go before the transaction they read through; ending it first would close them
    // from beneath. Calling this with nothing open does no harm, which lets each export begin with
    // it.
    m_stockExport.reset();
    m_operExport.reset();
    // After a failed open the transaction may no longer be active, and only an active one is
    // committed.
    if (m_exportTransaction && m_exportTransaction->Active())
        m_exportTransaction->Commit();
    m_exportTransaction.reset();
}

// The module keeps ownership of the returned query. It stays valid until CloseExports, the next
// export of either kind or the end of the module, so callers must neither delete it nor hold it
// across another export. Null means failure.
TDbQuery *TModuleStore::OpenStockExport()
{
    CloseExports();
    m_exportTransaction = NewTransaction();
    // The export's transaction stays open for reading its rows; CloseExports ends it.
    const TDbOutcome<TDbQuery *> r = RunDbOperationInCallersTransaction(m_exportTransaction.get(), static_cast<TDbQuery *>(nullptr), [&] {
        m_stockExport = std::make_unique<TDbQuery>();
        PrepareQuery(m_stockExport.get(), m_exportTransaction.get(),
                     QStringLiteral("select nazwa, STAN_MAG_NETTO, STAN_MAG_NETTO_KOR, STAN_WYDANIE_NETTO, "
                                    "STAN_WYDANIE_NETTO_KOR, STAN_PRZYJECIE_NETTO, STAN_PRZYJECIE_NETTO_KOR "
                                    "from PR_STOCKS_EXPORT_STATE(:JEDNOSTKA)"));
        m_stockExport->ParamByName(QStringLiteral("JEDNOSTKA")).SetAsInteger(UnitFlag());
        m_stockExport->Open();
        // All rows are fetched now, so a read error shows up here as a failed open and not halfway
        // through writing the export, and the row count is complete.
        m_stockExport->FetchAll();
        return m_stockExport.get();
    });
    if (r.Failed) {
        LastError = r.Message;
        // Drops the half-opened query and its transaction. The message was copied before, and
        // r.Value is then the null given as the failure value, not a pointer to the query just
        // destroyed.
        CloseExports();
    }
    return r.Value;
}

// Exports the operations of one product in a store over a period. It shares the transaction member
// with OpenStockExport, so opening one export closes the other.
TDbQuery *TModuleStore::OpenOperationExport(int StoreProductId, const QDateTime &From, const QDateTime &To)
{
    CloseExports();
    m_exportTransaction = NewTransaction();
    // The export's transaction stays open for reading its rows; CloseExports ends it.
    const TDbOutcome<TDbQuery *> r = RunDbOperationInCallersTransaction(m_exportTransaction.get(), static_cast<TDbQuery *>(nullptr), [&] {
        m_operExport = std::make_unique<TDbQuery>();
        // The same procedure as in LoadOperations, but with a fourth argument for the unit and
        // without the process id. A column added for one of them has to be considered for the
        // other too.
        PrepareQuery(m_operExport.get(), m_exportTransaction.get(),
                     QStringLiteral("select ID, ID_WAZENIA, user_name, id_typ_wazenia, DATA_OPERACJI, NETTO, "
                                    "NETTO_KOREKTA, ID_WAGA, STAN_MAG_NETTO, STAN_MAG_NETTO_KOR, STAN_WYDANIE_NETTO, "
                                    "STAN_WYDANIE_NETTO_KOR, STAN_PRZYJECIE_NETTO, STAN_PRZYJECIE_NETTO_KOR, NOTATKA, "
                                    "wazenie_reczne, typ_wazenia, typ_wazenia_opis, nr_rej, nazwa_wagi, nr_wazenia "
                                    "from PR_GET_OPER_FOR_STORE(:ID_MAG_PR, :DATA_OD, :DATA_DO, :JEDNOSTKA)"));
        m_operExport->ParamByName(QStringLiteral("ID_MAG_PR")).SetAsInteger(StoreProductId);
        SetParamDateTime(m_operExport->ParamByName(QStringLiteral("DATA_OD")), From);
        SetParamDateTime(m_operExport->ParamByName(QStringLiteral("DATA_DO")), To);
        m_operExport->ParamByName(QStringLiteral("JEDNOSTKA")).SetAsInteger(UnitFlag());
        m_operExport->Open();
        m_operExport->FetchAll();
        return m_operExport.get();
    });
    // LastError is touched only on failure, so after a success it may still hold an older message;
    // the returned pointer is what tells the outcome.
    if (r.Failed) {
        LastError = r.Message;
        CloseExports();
    }
    return r.Value;
}
