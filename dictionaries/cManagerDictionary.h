#pragma once
// The cache of the small shared lists of values (type 1 the units of measure of
// invoice lines, type 2 the statuses of waste transfer cards): read in one query,
// handed out as copies, written back one element at a time.
//
// One instance per process (GetInstance / FreeDictionaryManager); main thread only.

#include <QList>
#include <QString>

#include <memory>
#include <vector>

class TWeightOpt;

class TDictionaryItem
{
public:
    void Clear() { *this = TDictionaryItem(); }
    void Assign(const TDictionaryItem &source) { *this = source; }

    int Id = 0;
    int DictionaryId = 0; // the number other records store
    int ElementType = 0;
    QString Code;
    QString Name;
    bool Active = false;
    // The code as stored: units 0 and 3 show the station's own spelling in Code, and
    // this is what goes back to the database when such an element is saved.
    QString StoredCode;
};

using TDictionaryItems = std::vector<TDictionaryItem>;

class TManagerDictionary
{
public:
    static TManagerDictionary *GetInstance();

    TWeightOpt *Options = nullptr; // not owned
    bool Stale = true;

    // The element's id, 0 after a failure. The cache is not touched.
    int SaveItem(int Id, int DictionaryId, int ElementType, const QString &Code, const QString &Name, bool Deleted);
    // Saves an element taken from the cache with its active flag changed: the stored
    // code goes back, never the displayed one.
    int SaveItemActive(const TDictionaryItem &Item, bool Active);
    void LoadItems();
    void FindItem(int ElementType, int DictionaryId, TDictionaryItem &Item) const;
    void GetItems(int ElementType, bool OnlyActive, TDictionaryItems &List) const;

    const TDictionaryItems &Items() const { return m_items; }

private:
    TDictionaryItems m_items;
};

void FreeDictionaryManager();
