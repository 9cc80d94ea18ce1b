// The small read-only look-ups of the list's data module that other windows call.
#include "weighlist/modWeighList.h"

#include "core/vykDbUtils.h"
#include "weighing/record/WeighingDbParams.h"

namespace {

// One integer of the first row of a statement with one integer parameter; Fallback
// when there is no row or the value is NULL.
int firstInt(TDbTransaction *t, const QString &sql, const QString &param, int value, const QString &field,
             int fallback)
{
    TDbQuery q;
    PrepareQuery(&q, t, sql);
    q.ParamByName(param).SetAsInteger(value);
    q.Open();
    // The value is read before Close, while the query still stands on its row. A field that is not
    // found gives the fallback as well.
    const TDbValue *v = q.Eof() ? nullptr : q.FindField(field);
    const int r = v && !v->IsNull() ? v->AsInteger() : fallback;
    q.Close();
    return r;
}

} // namespace

// Counts undeleted first weighings; a NULL in USUNIETY means not deleted. A failure also gives 0
// and leaves LastError alone.
int TModuleWeighList::CountOpenFirstWeighings()
{
    TDbTransaction t;
    InitTransaction(&t);
    return RunDbOperation(&t, 0, [&] {
        TDbQuery q;
        PrepareQuery(&q, &t, QStringLiteral("select count(ID) as COUNTER from WAZENIA"
                                            " where RODZ_WAZENIA = 1 and coalesce(USUNIETY, 0) = 0"));
        q.Open();
        const int r = q.Eof() ? 0 : wdb::outInt(&q, QStringLiteral("COUNTER"));
        q.Close();
        return r;
    });
}

// Returns the id of the first match, 0 when there is none and OnFailure when the query fails. A
// caller that passes -1 can thus tell a missing number from a database error.
int TModuleWeighList::FindWeighingByNumber(const QString &Number, int UserRightsId, bool NoOpenFirst, int OnFailure)
{
    // A blank number is answered without a query, so it cannot act as an empty filter that matches
    // any weighing.
    if (Number.trimmed().isEmpty())
        return 0;
    // The list's own statement: the number matched as the list matches it, whatever
    // the scale, newest first.
    TWeighListFilter f;
    f.ScaleKind = 0;
    f.DeletedState = 1;
    f.WeighingNo = Number;
    f.UserRightsId = UserRightsId;
    f.NoOpenFirst = NoOpenFirst;
    const TWeighListStatement s = BuildWeighListSelect(0, f);
    TDbTransaction t;
    InitTransaction(&t);
    return RunDbOperation(&t, OnFailure, [&] {
               TDbQuery q;
               PrepareQuery(&q, &t, s.Sql);
               // Bound after PrepareQuery, because the parameters exist only once the statement is
               // set.
               s.Bind(&q);
               q.Open();
               const int r = q.Eof() ? 0 : wdb::outInt(&q, QStringLiteral("ID"));
               q.Close();
               return r;
           })
        .Keep(LastError);
}

// The shared module is preferred, and Options then has no effect. Otherwise Own keeps the module
// and a later call with the same Own reuses it; the returned pointer is valid only as long as its
// owner, so do not delete it.
TModuleWeighList *WeighListModuleOrOwn(std::unique_ptr<TModuleWeighList> &Own, TWeightOpt *Options)
{
    if (ModuleWeighList)
        return ModuleWeighList;
    if (!Own)
        Own = std::make_unique<TModuleWeighList>(nullptr, Options);
    return Own.get();
}

// Only Mode 1 is passed on as 1; other values become 0. False means not sent or a failed query.
bool TModuleWeighList::IsSent(int WeighingId, int Mode)
{
    TDbTransaction t;
    InitTransaction(&t);
    return RunDbOperation(&t, false, [&] {
        TDbStoredProc p;
        PrepareStoredProc(&p, &t, QStringLiteral("PR_SPRAWDZ_CZY_WYSLANO"));
        p.ParamByName(QStringLiteral("ID_WAZENIA")).SetAsInteger(WeighingId);
        p.ParamByName(QStringLiteral("TRYB")).SetAsInteger(Mode == 1 ? 1 : 0);
        p.ExecProc();
        return wdb::outInt(&p, QStringLiteral("WYNIK")) == 1;
    });
}

// With MustBeLinked each weighing has to be paired, without it none may be. If 5 names 8, both 5
// and 8 count as paired. An empty list passes.
bool TModuleWeighList::CheckWeighingsLinked(const QList<int> &Ids, bool MustBeLinked)
{
    bool result = true;
    TDbTransaction t;
    InitTransaction(&t);
    RunDbOperation(&t, false, [&] {
        for (int id : Ids) {
            // Paired either way: this weighing names another, or another names it.
            const int linked = firstInt(
                &t,
                QStringLiteral("select first 1 W.ID from WAZENIA W where (W.ID = :ID and coalesce(W.LACZ_ID_WAZENIA, 0) > 0)"
                               " or W.LACZ_ID_WAZENIA = :ID"),
                QStringLiteral("ID"), id, QStringLiteral("ID"), 0);
            // One weighing that breaks the rule decides the answer, so the rest are not queried.
            if (MustBeLinked ? linked == 0 : linked > 0) {
                result = false;
                break;
            }
        }
        return true;
    });
    return result;
}

// Inactive scales are returned too, with their flag false. The list is empty when no scale is of
// this kind or the query fails.
QList<TScaleFromDB> TModuleWeighList::LoadScalesByKind(int Kind)
{
    TDbTransaction t;
    InitTransaction(&t);
    return RunDbOperation(&t, QList<TScaleFromDB>(), [&] {
        QList<TScaleFromDB> r;
        TDbQuery q;
        PrepareQuery(&q, &t, QStringLiteral("select ID, NAZWA, AKTYWNA, TYP_WAGI from PR_WAGI_GET_ALL where TYP_WAGI = :T"));
        q.ParamByName(QStringLiteral("T")).SetAsInteger(Kind);
        for (q.Open(); !q.Eof(); q.Next())
            r << TScaleFromDB{wdb::outInt(&q, QStringLiteral("ID")), wdb::outInt(&q, QStringLiteral("AKTYWNA")) > 0,
                              wdb::outInt(&q, QStringLiteral("TYP_WAGI")), wdb::outText(&q, QStringLiteral("NAZWA"))};
        q.Close();
        return r;
    });
}
