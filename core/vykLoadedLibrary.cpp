/*
 * Opens shared libraries with dlopen and searches them for functions in the order they were
 * opened, so the first library that has a name supplies it.
 */
#include "core/vykLoadedLibrary.h"

#include <dlfcn.h>

bool TLoadedLibraries::Open(std::initializer_list<const char *> names)
{
    for (const char *name : names) {
        if (m_count == MaxLibraries) {
            m_why = QStringLiteral("too many libraries");
            return false;
        }
        // RTLD_NOW makes an unresolved symbol fail here instead of at its first call.
        void *h = ::dlopen(name, RTLD_NOW | RTLD_LOCAL);
        if (!h) {
            m_why = QString::fromLocal8Bit(::dlerror());
            return false;
        }
        m_handles[m_count++] = h;
    }
    return true;
}

void *TLoadedLibraries::Find(const char *name)
{
    for (int i = 0; i < m_count; ++i)
        if (void *f = ::dlsym(m_handles[i], name))
            return f;
    m_why = QStringLiteral("%1 is missing from the loaded libraries").arg(QLatin1String(name));
    return nullptr;
}
