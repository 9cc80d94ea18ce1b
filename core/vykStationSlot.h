#pragma once
// A join one subsystem leaves for a later one: a function the later library fills
// when the station is assembled. It is a std::function with a name, and every
// live slot is listed, so the station can walk its joins after the assembly and
// say which one nothing filled (ForEachStationSlot).
//
//   struct THooks {
//       TStationSlot<std::function<void(int)>> OpenCard{"Hooks.OpenCard"};
//   };
//   hooks.OpenCard = [](int id) { ... };   // filled as any std::function
//   if (hooks.OpenCard) hooks.OpenCard(7);
//
// A copy keeps the name and lists itself; assigning another slot copies only its
// function.
#include <QStringList>

#include <functional>
#include <utility>

namespace vykslots {
void Add(const void *slot, const char *name, bool (*filled)(const void *));
void Remove(const void *slot);
} // namespace vykslots

template <class F>
class TStationSlot : public F
{
public:
    explicit TStationSlot(const char *name) : m_name(name) { list(); }
    TStationSlot(const TStationSlot &other) : F(static_cast<const F &>(other)), m_name(other.m_name) { list(); }
    TStationSlot(TStationSlot &&other) noexcept : F(std::move(static_cast<F &>(other))), m_name(other.m_name)
    {
        list();
    }
    ~TStationSlot() { vykslots::Remove(this); }

    TStationSlot &operator=(const TStationSlot &other)
    {
        F::operator=(static_cast<const F &>(other));
        return *this;
    }
    TStationSlot &operator=(TStationSlot &&other) noexcept
    {
        F::operator=(std::move(static_cast<F &>(other)));
        return *this;
    }
    using F::operator=;

    const char *Name() const { return m_name; }

private:
    void list()
    {
        vykslots::Add(this, m_name, [](const void *s) { return bool(*static_cast<const F *>(static_cast<const TStationSlot *>(s))); });
    }
    const char *m_name;
};

// The same for a join that is an interface a later library implements: a
// pointer with a name (not owned; none until the later library sets it).
//
//   TStationInterface<ILightWindows> Windows{"TLightControl.Windows"};
//   control.Windows = &myWindows;  if (control.Windows) control.Windows->ShowLamp(...);
template <class I>
class TStationInterface
{
public:
    explicit TStationInterface(const char *name) : m_name(name) { list(); }
    TStationInterface(const TStationInterface &other) : m_ptr(other.m_ptr), m_name(other.m_name) { list(); }
    ~TStationInterface() { vykslots::Remove(this); }
    TStationInterface &operator=(const TStationInterface &other)
    {
        m_ptr = other.m_ptr;
        return *this;
    }
    TStationInterface &operator=(I *p)
    {
        m_ptr = p;
        return *this;
    }
    I *operator->() const { return m_ptr; }
    I *get() const { return m_ptr; }
    explicit operator bool() const { return m_ptr != nullptr; }
    const char *Name() const { return m_name; }

private:
    void list()
    {
        vykslots::Add(this, m_name, [](const void *s) { return static_cast<const TStationInterface *>(s)->m_ptr != nullptr; });
    }
    I *m_ptr = nullptr;
    const char *m_name;
};

// Every live slot, in no fixed order: its name and whether it is filled.
void ForEachStationSlot(const std::function<void(const char *name, bool filled)> &visit);
// The names of the live slots still empty, sorted, each once.
QStringList EmptyStationSlots();
// Logs every empty slot as a warning ("vyk.slots"); returns how many there were.
int LogEmptyStationSlots();
