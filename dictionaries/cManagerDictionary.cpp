/*
 * Keeps one in-memory list of dictionary elements and writes single elements back through a stored
 * procedure. LoadItems fills m_items when Stale is set; FindItem and GetItems then scan that list
 * and copy elements out, without going to the database. Saving leaves the list as it was, so a
 * change shows up after Stale is set again and LoadItems has run.
 */
#include "dictionaries/cManagerDictionary.h"

#include "core/modUser.h"
#include "core/vykDbUtils.h"
#include "shell/vykWeightClasses.h"

namespace {
TManagerDictionary *g_instance = nullptr;
}

TManagerDictionary *TManagerDictionary::GetInstance()
{
    // Created at first use and without a lock, which is why callers must stay on the main thread.
    if (!g_instance)
        g_instance = new TManagerDictionary;
    return g_instance;
}

void FreeDictionaryManager()
{
    // The global is cleared before the delete, so a later GetInstance builds a new manager, with
    // an empty list, Stale set and Options null again.
    TManagerDictionary *m = g_instance;
    g_instance = nullptr;
    delete m;
}

int TManagerDictionary::SaveItem(int Id, int DictionaryId, int ElementType, const QString &Code, const QString &Name,
                                 bool Deleted)
{
    TDbTransaction trans;
    InitTransaction(&trans);
    TDbStoredProc p;
    return RunDbOperation(&trans, 0, [&] {
        PrepareStoredProc(&p, &trans, QStringLiteral("PR_SLOWNIKI_INSERT_UPDATE"));
        p.ParamByName(QStringLiteral("ID")).SetAsInteger(Id);
        p.ParamByName(QStringLiteral("ID_SLOWNIK")).SetAsInteger(DictionaryId);
        p.ParamByName(QStringLiteral("TYP_ELEMENTU")).SetAsInteger(ElementType);
        // Cut to 25 and 255 characters here, so longer input is shortened without a message.
        p.ParamByName(QStringLiteral("KOD_ELEMENTU")).SetAsString(Code.left(25));
        p.ParamByName(QStringLiteral("NAZWA_ELEMENTU")).SetAsString(Name.left(255));
        p.ParamByName(QStringLiteral("ID_USER")).SetAsInteger(CurrentUserOrDefault().Id);
        p.ParamByName(QStringLiteral("USUNIETY")).SetAsInteger(Deleted ? 1 : 0);
        p.ExecProc();
        const TDbValue &v = p.ParamByName(QStringLiteral("NEW_ID"));
        // A null NEW_ID counts as 0, the same value a failed operation gives.
        return v.IsNull() ? 0 : v.AsInteger();
    });
}

int TManagerDictionary::SaveItemActive(const TDictionaryItem &Item, bool Active)
{
    // An active element is one not deleted, hence the negation: Active true is stored as USUNIETY
    // 0.
    return SaveItem(Item.Id, Item.DictionaryId, Item.ElementType, Item.StoredCode, Item.Name, !Active);
}

void TManagerDictionary::LoadItems()
{
    if (!Stale)
        return;
    m_items.clear();
    TDbTransaction trans;
    InitTransaction(&trans);
    TDbQuery q;
    const bool ok = RunDbOperation(&trans, false, [&] {
        PrepareQuery(&q, &trans, QStringLiteral("select * from PR_SLOWNIKI_SELECT(:TYP_IN)"));
        if (q.Active())
            q.Close();
        q.ParamByName(QStringLiteral("TYP_IN")).SetAsInteger(0);
        q.Open();
        auto I = [&q](const char *n) {
            const TDbValue &v = q.FieldByName(QLatin1String(n));
            return v.IsNull() ? 0 : v.AsInteger();
        };
        auto S = [&q](const char *n) {
            const TDbValue &v = q.FieldByName(QLatin1String(n));
            return v.IsNull() ? QString() : v.AsString();
        };
        while (!q.Eof()) {
            TDictionaryItem it;
            it.Id = I("ID");
            it.DictionaryId = I("ID_SLOWNIK");
            it.ElementType = I("TYP_ELEMENTU");
            it.StoredCode = it.Code = S("KOD_ELEMENTU");
            it.Name = S("NAZWA_ELEMENTU");
            it.Active = I("USUNIETY") == 0;
            // Shown in the station's spelling; the stored code stays as it is.
            if (it.ElementType == 1 && it.DictionaryId == 0)
                it.Code = Options ? Options->GetKgUnitName() : it.Code;
            else if (it.ElementType == 1 && it.DictionaryId == 3)
                it.Code = QStringLiteral("m³");
            m_items.push_back(it);
            q.Next();
        }
        q.Close();
        return true;
    });
    // Stale drops only after the whole read succeeded, so after a failure the next call queries
    // again.
    if (ok)
        Stale = false;
}

void TManagerDictionary::FindItem(int ElementType, int DictionaryId, TDictionaryItem &Item) const
{
    // Cleared first, so a miss leaves Id 0; of several matches the first in the list wins.
    Item.Clear();
    for (const TDictionaryItem &it : m_items)
        if (it.ElementType == ElementType && it.DictionaryId == DictionaryId) {
            Item.Assign(it);
            return;
        }
}

void TManagerDictionary::GetItems(int ElementType, bool OnlyActive, TDictionaryItems &List) const
{
    List.clear();
    for (const TDictionaryItem &it : m_items)
        if (it.ElementType == ElementType && (!OnlyActive || it.Active))
            List.push_back(it);
}
