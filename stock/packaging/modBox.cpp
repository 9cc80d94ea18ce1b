/*
 * Runs the packaging dictionary's database calls, mostly stored procedures with a single query's
 * result set kept open for the grid. Apart from the search, a call makes its own transaction,
 * passes the work as a lambda to a RunDbOperation variant and gets back either the lambda's value
 * or the failure value named beside it. Search differs: its query and transaction are members, so
 * that the rows stay readable after it returns. The global ModuleBox is filled by EnsureModuleBox
 * and cleared again by the destructor.
 */
#include "stock/packaging/modBox.h"

#include <QApplication>

#include "core/ModuleDataBase.h"
#include "core/vykDbUtils.h"
#include "core/vykResources.h"
#include "core/widgets/vykUtilsWidgets.h"
#include "core/DecimalDb.h"

TModuleBox *ModuleBox = nullptr;

// Options matters only on the call that creates the module; later calls return the existing one
// and ignore it. The application object is the parent and deletes the module with itself.
TModuleBox *EnsureModuleBox(TWeightOpt *Options)
{
    if (!ModuleBox)
        ModuleBox = new TModuleBox(QCoreApplication::instance(), Options);
    return ModuleBox;
}

TModuleBox::TModuleBox(QObject *Owner, TWeightOpt *Options, TDbConnection *Connection)
    : QObject(Owner), m_options(Options), m_connection(Connection)
{
    QQuery = new TDbQuery(this);
    QQuery->SetSQL(QStringLiteral("select ID, KOD, NAZWA, DATA_WAZENIA, MASA, ID_FROM_ERP from PR_OPAK_SZUKAJ(:TEKST)"));
}

// The list's query goes before the commit because it reads through m_query. The global is cleared
// only if it points here: a second instance, made with a connection of its own, must not take
// ModuleBox away.
TModuleBox::~TModuleBox()
{
    delete QQuery;
    QQuery = nullptr;
    if (m_query && m_query->Active())
        m_query->Commit();
    if (ModuleBox == this)
        ModuleBox = nullptr;
}

// Looked up at each call, so the module may be built before ModuleDataBase exists. A connection
// given to the constructor wins over the shared one.
TDbConnection *TModuleBox::connection() const
{
    return m_connection ? m_connection : (ModuleDataBase ? ModuleDataBase->ConnectionVykDB : nullptr);
}

namespace {

// A transaction of the module's connection, not started.
std::unique_ptr<TDbTransaction> newTransaction(TDbConnection *c)
{
    return std::make_unique<TDbTransaction>(c);
}

} // namespace

void TModuleBox::Search(const QString &Text)
{
    if (!m_query)
        m_query = newTransaction(connection());
    // The list's transaction stays open for browsing, after a failure too.
    RunDbOperationInCallersTransaction(m_query.get(), false, [&] {
        // The previous result must be closed before the query gets its connection, transaction and
        // new text.
        QQuery->Close();
        QQuery->SetConnection(connection());
        QQuery->SetTransaction(m_query.get());
        QQuery->ParamByName(QStringLiteral("TEKST")).SetAsString(Text);
        QQuery->Open();
        QQuery->FetchAll();
        return true;
    }).Keep(LastError);
}

// One procedure serves both cases, told apart by Id, and returns the row's id in ID_ELEM. VISIBLE
// is sent as 1 for a changed kind as well as for a new one.
int TModuleBox::SavePackaging(int Id, const QString &Code, const TDecimal &Mass, const QString &Name)
{
    auto t = newTransaction(connection());
    return RunDbOperation(t.get(), 0, [&] {
        TDbStoredProc p;
        PrepareStoredProc(&p, t.get(), QStringLiteral("PR_OPAK_ADD_NEW"));
        p.ParamByName(QStringLiteral("ID")).SetAsInteger(Id);
        p.ParamByName(QStringLiteral("KOD")).SetAsString(Code);
        p.ParamByName(QStringLiteral("NAZWA")).SetAsString(Name);
        SetParamDecimal(p.ParamByName(QStringLiteral("MASA")), Mass);
        p.ParamByName(QStringLiteral("VISIBLE")).SetAsInteger(1);
        p.ExecProc();
        const int id = p.ParamByName(QStringLiteral("ID_ELEM")).AsInteger();
        return id;
    }).Keep(LastError);
}

// WYNIK above 0 means refused. For example 2 gives drRefused, the predicate is false and the
// transaction is not committed; 0 gives drDeleted and is committed.
TModuleBox::TDeleteResult TModuleBox::DeletePackaging(int Id)
{
    auto t = newTransaction(connection());
    // A packaging still in use is refused: nothing is deleted.
    return RunDbOperationCommitIf(t.get(), drFailed, [](TDeleteResult r) { return r == drDeleted; }, [&] {
        TDbStoredProc p;
        PrepareStoredProc(&p, t.get(), QStringLiteral("PR_OPAK_USUN"));
        p.ParamByName(QStringLiteral("ID")).SetAsInteger(Id);
        p.ExecProc();
        return p.ParamByName(QStringLiteral("WYNIK")).AsInteger() > 0 ? drRefused : drDeleted;
    }).Keep(LastError);
}

bool TModuleBox::GetPackaging(int Id, TBoxRec &Rec)
{
    // Emptied first, so that a kind that is not found leaves no data of an earlier one.
    Rec = TBoxRec();
    auto t = newTransaction(connection());
    // The lambda returns true even when nothing was found. That separates a database error, which
    // leaves here silently, from a missing packaging, which reaches the warning below with Id
    // still 0.
    if (!RunDbOperation(t.get(), false, [&] {
        TDbStoredProc p;
        PrepareStoredProc(&p, t.get(), QStringLiteral("PR_OPAK_GET_BY_ID"));
        p.ParamByName(QStringLiteral("ID")).SetAsInteger(Id);
        p.ExecProc();
        const TDbValue &found = p.ParamByName(QStringLiteral("ID_OPAKOWANIA"));
        if (!found.IsNull() && found.AsInteger() > 0) {
            Rec.Id = found.AsInteger();
            Rec.Code = p.ParamByName(QStringLiteral("KOD")).AsString();
            Rec.Name = p.ParamByName(QStringLiteral("NAZWA")).AsString();
            Rec.Mass = DecimalFromDb(p.ParamByName(QStringLiteral("MASA")));
        }
        return true;
    }).Keep(LastError))
        return false;
    if (Rec.Id == 0)
        ShowWarning(strtxtBoxGetError, QApplication::applicationName());
    return Rec.Id > 0;
}

// One ID answers for both texts, so the caller learns that something clashes but not whether it
// was the code or the name.
bool TModuleBox::IsCodeOrNameTaken(int ContainerId, const QString &Code, const QString &Name)
{
    auto t = newTransaction(connection());
    return RunDbOperation(t.get(), false, [&] {
        TDbStoredProc p;
        PrepareStoredProc(&p, t.get(), QStringLiteral("PR_CHECK_KONTENER"));
        p.ParamByName(QStringLiteral("ID_KONTENERA")).SetAsInteger(ContainerId);
        p.ParamByName(QStringLiteral("KOD")).SetAsString(Code);
        p.ParamByName(QStringLiteral("NAZWA")).SetAsString(Name);
        p.ExecProc();
        return p.ParamByName(QStringLiteral("ID")).AsInteger() > 0;
    });
}

int TModuleBox::GetWeighingContainer(int WeighingId, QString &Code, QString &Name)
{
    auto t = newTransaction(connection());
    return RunDbOperation(t.get(), 0, [&] {
        TDbQuery q;
        PrepareQuery(&q, t.get(),
                     QStringLiteral("select ID_OPAKOWANIA, KOD, NAZWA from PR_OPAK_GET_KONTENER_BY_ID(:ID_WAZENIA)"));
        q.ParamByName(QStringLiteral("ID_WAZENIA")).SetAsInteger(WeighingId);
        q.Open();
        int id = 0;
        // Code and Name are written only when there is a row; for a weighing without a container
        // they keep what the caller passed in.
        if (!q.Eof()) {
            id = q.FieldByName(QStringLiteral("ID_OPAKOWANIA")).AsInteger();
            Code = q.FieldByName(QStringLiteral("KOD")).AsString();
            Name = q.FieldByName(QStringLiteral("NAZWA")).AsString();
        }
        q.Close();
        return id;
    });
}
