#pragma once
// Shared libraries that only some stations need (camera streams), opened when
// they are first used instead of at the program's start, where loading them (and
// everything they bring in) would hold up the first window. Each is opened once and
// kept for the program's life; its functions are looked up by name.
//
// A library's functions are listed once, as an X-macro list F(name) F(name) ...,
// which makes the struct of their pointers (VYK_LOADED_FUNCTION_MEMBER) and fills it
// from the opened libraries (VYK_LOADED_FUNCTION_FIND).

#include <QString>

#include <initializer_list>
#include <mutex>

class TLoadedLibraries
{
public:
    // Opens the libraries by their file names (sonames); false and Why() when one
    // of them cannot be opened.
    bool Open(std::initializer_list<const char *> names);
    // The function of that name from the opened libraries, or nullptr and Why().
    void *Find(const char *name);
    QString Why() const { return m_why; }

private:
    static constexpr int MaxLibraries = 8;
    void *m_handles[MaxLibraries] = {};
    int m_count = 0;
    QString m_why;
};

// A library's functions (the struct Api of their pointers), loaded by the loader
// on the first Get from any thread; nullptr and why when that failed.
template <typename Api>
class TLoadedApi
{
public:
    using TLoader = bool (*)(TLoadedLibraries &libraries, Api &api);
    explicit TLoadedApi(TLoader loader) : m_loader(loader) {}
    const Api *Get(QString *why)
    {
        std::call_once(m_once, [this] { m_ok = m_loader(m_libraries, m_api); });
        if (m_ok)
            return &m_api;
        if (why)
            *why = m_libraries.Why();
        return nullptr;
    }

private:
    TLoader m_loader;
    std::once_flag m_once;
    TLoadedLibraries m_libraries;
    Api m_api;
    bool m_ok = false;
};

#define VYK_LOADED_FUNCTION_MEMBER(name) decltype(&::name) name = nullptr;
// Inside a loader (a TLoadedLibraries named libraries, the struct named api): false
// when a function is missing.
#define VYK_LOADED_FUNCTION_FIND(name)                                                                                 \
    if (!(api.name = reinterpret_cast<decltype(&::name)>(libraries.Find(#name))))                                      \
        return false;
