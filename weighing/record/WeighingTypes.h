#pragma once
// The choice list of weighing types that the weighing-type frames show: the types of
// the database's dictionary (PR_TYPY_WAZEN_GET_ALL), with an empty entry and an "all
// weighings" entry in front where the caller wants them. Each entry knows its
// position in the list; the frame shows the descriptions (or the names).

#include <QString>
#include <QStringList>

#include <vector>

#include "core/vykDb.h"

struct TWgtTypes_Rec
{
    int Id = 0;          // -1 "all weighings", -2 the empty entry
    QString Name;
    QString Description;
    int ComboIndex = 0;
};

class TWgtTypeList
{
public:
    static constexpr int AllId = -1;
    static constexpr int EmptyId = -2;

    std::vector<TWgtTypes_Rec> Entries;
    QStringList Items; // the texts in list order
    int SelectedIndex = -1;

    // Active types; withBasicTypes adds the basic types 0-4 even when inactive,
    // onlyFirstTwo keeps active types 0 and 1 only, extraId (above 0) adds that type
    // whatever its state. A database failure keeps what was added before it.
    void LoadTypes(TDbTransaction *transaction, bool withAll, bool withEmpty, bool withBasicTypes, bool onlyFirstTwo,
                   int extraId, bool showNames);
    int GetSelectedId() const;
    QString GetSelectedDescription() const;
    // Selects the first entry of that id; no change when none has it.
    void SelectById(qint16 id);
};
