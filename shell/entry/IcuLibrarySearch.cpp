// Linked into the station program alone (not into its libraries or the tests).
//
// The embedded database engine finds the ICU libraries it converts and collates
// texts with by trying file names for ICU versions from 4 on, three spellings each
// (libicuuc.so.4, libicuuc.so.4_19, libicuuc.so.419, ...), some 160 names before
// it comes to the version the system ships. Each name the loader has to look for
// costs it a look into its cache, which it maps and unmaps again, and into every
// library folder: together about half the database's attach at the start.
//
// The program's dlopen answers a name of an ICU library that is nowhere to be found
// as the loader would, without the search: a bare name (no folder) of libicuuc or
// libicui18n that the loader's cache does not list and no default library folder
// holds (both listed once: on a thread of their own at the program's start, or at the
// first such name), while no LD_LIBRARY_PATH is set and neither the caller nor the
// program has a run path of its own (the places the loader would look beyond those).
// It fails without calling the loader at all (each call takes the loader's lock,
// which the other threads of the start wait for), and the program's dlerror then
// tells the loader's own text for a missing file, once, on the thread that asked.
// Every other call goes to the system's dlopen unchanged; none of the program's
// libraries has a run path, so the loader finds for them what it found before.
#include <dirent.h>
#include <dlfcn.h>
#include <elf.h>
#include <link.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "shell/entry/IcuLibrarySearch.h"

namespace {

using TDlopen = void *(*)(const char *, int);
using TDlerror = char *(*)();

TDlopen systemDlopen()
{
    static const TDlopen real = reinterpret_cast<TDlopen>(dlsym(RTLD_NEXT, "dlopen"));
    return real;
}

TDlerror systemDlerror()
{
    static const TDlerror real = reinterpret_cast<TDlerror>(dlsym(RTLD_NEXT, "dlerror"));
    return real;
}

// The failure this thread's last dlopen answered without the loader, until dlerror
// tells it (or another dlopen goes to the loader).
thread_local std::string t_pendingError;
thread_local bool t_errorPending = false;
thread_local std::string t_toldError;

// The folders the loader searches last for a bare name (Debian's multiarch ones first).
const char *const kDefaultFolders[] = {"/lib/x86_64-linux-gnu/", "/usr/lib/x86_64-linux-gnu/", "/lib/", "/usr/lib/"};

bool isIcuName(const char *name)
{
    return std::strncmp(name, "libicuuc.so.", 12) == 0 || std::strncmp(name, "libicui18n.so.", 14) == 0;
}

// The ICU file names the loader could find for a bare name, listed once: those its
// cache lists (every name in the cache's string table ends with a zero byte) and
// those the default folders hold. Nothing is known when the cache cannot be read.
struct TKnownIcuNames
{
    bool known = false;
    std::vector<std::string> names;
    bool Has(const char *name) const
    {
        for (const std::string &n : names)
            if (n == name)
                return true;
        return false;
    }
};

void addCacheNames(TKnownIcuNames &known)
{
    FILE *f = std::fopen("/etc/ld.so.cache", "rb");
    if (!f)
        return;
    std::string text;
    char buffer[65536];
    size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof(buffer), f)) > 0)
        text.append(buffer, n);
    std::fclose(f);
    known.known = !text.empty();
    size_t at = 0;
    while (at < text.size()) {
        const size_t end = text.find('\0', at);
        const size_t stop = end == std::string::npos ? text.size() : end;
        const char *item = text.c_str() + at;
        if (stop > at && isIcuName(item))
            known.names.emplace_back(item, stop - at);
        at = stop + 1;
    }
}

// A folder that is another one's link (/lib is /usr/lib where /usr is merged) is
// listed once.
void addFolderNames(TKnownIcuNames &known)
{
    std::vector<std::pair<dev_t, ino_t>> listed;
    for (const char *folder : kDefaultFolders) {
        struct stat st{};
        if (::stat(folder, &st) != 0)
            continue;
        const std::pair<dev_t, ino_t> id{st.st_dev, st.st_ino};
        if (std::find(listed.begin(), listed.end(), id) != listed.end())
            continue;
        listed.push_back(id);
        DIR *dir = ::opendir(folder);
        if (!dir)
            continue;
        while (const dirent *entry = ::readdir(dir))
            if (isIcuName(entry->d_name))
                known.names.emplace_back(entry->d_name);
        ::closedir(dir);
    }
}

// Listed once, by the first caller; another caller meanwhile waits for that list. The
// list is never freed: a thread listing it beside may still be at it when the process
// ends.
const TKnownIcuNames &knownIcuNames()
{
    static TKnownIcuNames &known = *new TKnownIcuNames;
    static std::once_flag once;
    std::call_once(once, [] {
        addCacheNames(known);
        if (known.known)
            addFolderNames(known);
    });
    return known;
}

// True when the object holding the address has a run path (DT_RPATH or DT_RUNPATH),
// or when it cannot be told.
bool hasRunPath(void *address)
{
    dl_find_object found{};
    if (_dl_find_object(address, &found) != 0 || !found.dlfo_link_map || !found.dlfo_link_map->l_ld)
        return true;
    for (const ElfW(Dyn) *d = found.dlfo_link_map->l_ld; d->d_tag != DT_NULL; ++d)
        if (d->d_tag == DT_RPATH || d->d_tag == DT_RUNPATH)
            return true;
    return false;
}

bool searchedOnlyThere(void *caller)
{
    const char *libraryPath = std::getenv("LD_LIBRARY_PATH");
    if (libraryPath && *libraryPath)
        return false;
    static const bool programHasRunPath = hasRunPath(reinterpret_cast<void *>(&systemDlopen));
    return !programHasRunPath && !hasRunPath(caller);
}

bool nowhereToBeFound(const char *name, void *caller)
{
    if (!name || std::strchr(name, '/') || !isIcuName(name))
        return false;
    const TKnownIcuNames &known = knownIcuNames();
    return known.known && !known.Has(name) && searchedOnlyThere(caller);
}

} // namespace

// Listing the folders takes about a millisecond here (a multiarch folder holds some
// 1,900 files), which the database's attach would otherwise spend at its first ICU
// name.
void BeginIcuLibraryNamesBeside()
{
    std::thread([] { knownIcuNames(); }).detach();
}

extern "C" void *dlopen(const char *name, int flags)
{
    const TDlopen real = systemDlopen();
    if (!real)
        return nullptr;
    if (nowhereToBeFound(name, __builtin_return_address(0))) {
        // The loader's text for a name it found nowhere.
        t_pendingError = std::string(name) + ": cannot open shared object file: No such file or directory";
        t_errorPending = true;
        return nullptr;
    }
    t_errorPending = false;
    return real(name, flags);
}

extern "C" char *dlerror()
{
    const TDlerror real = systemDlerror();
    if (!t_errorPending)
        return real ? real() : nullptr;
    // The failure answered here is the thread's latest: an older one of the loader's
    // is not told after it.
    if (real)
        real();
    t_errorPending = false;
    t_toldError = std::move(t_pendingError);
    t_pendingError.clear();
    return t_toldError.data();
}
