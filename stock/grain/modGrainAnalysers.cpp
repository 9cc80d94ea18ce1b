/*
 * Loads and saves the analyser list through two stored procedures and plugs both functions into
 * the shared GrainAnalyserStore. Either function can work on a connection passed by the caller or
 * set up its transaction itself; bind makes that choice before the first query.
 * InstallGrainAnalyserStore has to run before anything relies on the store's Read and Store.
 */
#include "stock/grain/modGrainAnalysers.h"

#include "core/ModuleDataBase.h"
#include "core/modUser.h"
#include "core/vykDbFields.h"
#include "core/vykDbUtils.h"

namespace grain {

namespace {

// With a connection from the caller, automatic commit and stop are switched off, so that the rows
// stay part of the caller's own work and are not ended here.
void bind(TDbTransaction &t, TDbConnection *Connection)
{
    if (Connection) {
        t.SetConnection(Connection);
        t.AutoCommit = false;
        t.AutoStop = false;
    } else {
        InitTransaction(&t);
    }
}

using vykdb::Text;

} // namespace

// Appends to Rows without clearing it, so a caller that wants a fresh list must pass an empty one.
void ReadAnalyserRows(int Id, std::vector<TGrainAnalyserRow> &Rows, TDbConnection *Connection)
{
    TDbTransaction t;
    bind(t, Connection);
    t.ReadOnly = true; // a read alone: it shares an open read batch
    TDbQuery q;
    RunDbOperationOrThrow(&t, [&] {
        PrepareQuery(&q, &t, QStringLiteral("select * from ANALIZATORY_SELECT(:ID_IN)"));
        q.ParamByName(QStringLiteral("ID_IN")).SetAsInteger(Id);
        q.Open();
        while (!q.Eof()) {
            TGrainAnalyserRow r;
            r.Id = q.FieldByName(QStringLiteral("ID")).AsInteger();
            r.Name = Text(q.FieldByName(QStringLiteral("NAZWA")));
            r.Kind = vykdb::Int(q.FieldByName(QStringLiteral("RODZAJ")));
            r.Folder = Text(q.FieldByName(QStringLiteral("FOLDER")));
            r.FsaIp = Text(q.FieldByName(QStringLiteral("FSA_IP")));
            r.FsaPort = Text(q.FieldByName(QStringLiteral("FSA_PORT")));
            Rows.push_back(r);
            q.Next();
        }
        q.Close();
    });
}

// Sends all items through one prepared procedure inside a single operation. On success NewIds has
// one entry per item in the same order; on failure it is empty and the result is false.
bool StoreAnalyserRows(const std::vector<TGrainOptItem *> &Items, std::vector<int> &NewIds, TDbConnection *Connection)
{
    NewIds.clear();
    TDbTransaction t;
    bind(t, Connection);
    TDbStoredProc p;
    const int user = CurrentUserOrDefault().Id;
    const TDbOutcome<std::vector<int>> stored = RunDbOperation(&t, std::vector<int>(), [&] {
        PrepareStoredProc(&p, &t, QStringLiteral("ANALIZATORY_INSERT_UPDATE"));
        std::vector<int> ids;
        for (const TGrainOptItem *a : Items) {
            // Every parameter is set again for each item, because the same prepared procedure is
            // run repeatedly and would otherwise keep the previous item's values.
            p.ParamByName(QStringLiteral("ID")).SetAsInteger(a->Id);
            p.ParamByName(QStringLiteral("NAZWA")).SetAsString(a->Name);
            p.ParamByName(QStringLiteral("RODZAJ")).SetAsInteger(a->Kind);
            p.ParamByName(QStringLiteral("FOLDER")).SetAsString(a->Folder);
            p.ParamByName(QStringLiteral("FSA_IP")).SetAsString(a->FsaIp);
            p.ParamByName(QStringLiteral("FSA_PORT")).SetAsString(a->FsaPort);
            p.ParamByName(QStringLiteral("KOLEJNOSC")).SetAsInteger(a->Order);
            p.ParamByName(QStringLiteral("ID_USER")).SetAsInteger(user);
            // Items marked as deleted are sent like the others, with the flag 1, and so keep their
            // place in the list of ids.
            p.ParamByName(QStringLiteral("USUNIETY")).SetAsInteger(a->Deleted ? 1 : 0);
            p.ExecProc();
            const TDbValue *id = p.FindField(QStringLiteral("NEW_ID"));
            // A missing or null NEW_ID becomes 0 instead of being left out, which keeps the
            // positions matched: three items may give 12, 0 and 14.
            ids.push_back(id && !id->IsNull() ? id->AsInteger() : 0);
        }
        return ids;
    });
    if (stored.Failed)
        return false;
    // The ids only once all rows are stored.
    NewIds = stored.Value;
    return true;
}

void InstallGrainAnalyserStore()
{
    TGrainAnalyserStore &s = GrainAnalyserStore();
    s.Read = [](int Id, std::vector<TGrainAnalyserRow> &Rows) { ReadAnalyserRows(Id, Rows); };
    s.Store = [](const std::vector<TGrainOptItem *> &Items, std::vector<int> &NewIds) {
        return StoreAnalyserRows(Items, NewIds);
    };
}

} // namespace grain
