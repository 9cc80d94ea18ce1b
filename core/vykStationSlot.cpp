#include "core/vykStationSlot.h"

#include <QLoggingCategory>

#include <map>
#include <mutex>
#include <set>
#include <vector>

Q_LOGGING_CATEGORY(lcSlots, "vyk.slots")

namespace {

struct TEntry
{
    const char *Name;
    bool (*Filled)(const void *);
};

struct TSlotList
{
    std::mutex Lock;
    std::map<const void *, TEntry> Slots;
};

TSlotList &slotList()
{
    static TSlotList list; // never destroyed before the last slot: function-local, made at the first slot
    return list;
}

} // namespace

namespace vykslots {

void Add(const void *slot, const char *name, bool (*filled)(const void *))
{
    TSlotList &l = slotList();
    std::lock_guard<std::mutex> g(l.Lock);
    l.Slots[slot] = TEntry{name, filled};
}

void Remove(const void *slot)
{
    TSlotList &l = slotList();
    std::lock_guard<std::mutex> g(l.Lock);
    l.Slots.erase(slot);
}

} // namespace vykslots

void ForEachStationSlot(const std::function<void(const char *name, bool filled)> &visit)
{
    std::vector<std::pair<const char *, bool>> seen;
    {
        TSlotList &l = slotList();
        std::lock_guard<std::mutex> g(l.Lock);
        seen.reserve(l.Slots.size());
        for (const auto &[slot, e] : l.Slots)
            seen.emplace_back(e.Name, e.Filled(slot));
    }
    for (const auto &[name, filled] : seen)
        visit(name, filled);
}

QStringList EmptyStationSlots()
{
    std::set<QString> names;
    ForEachStationSlot([&](const char *name, bool filled) {
        if (!filled)
            names.insert(QString::fromLatin1(name));
    });
    return QStringList(names.begin(), names.end());
}

int LogEmptyStationSlots()
{
    const QStringList empty = EmptyStationSlots();
    for (const QString &name : empty)
        qCWarning(lcSlots).noquote() << "nothing of this station fills" << name
                                     << "- what it serves is not offered";
    return int(empty.size());
}
