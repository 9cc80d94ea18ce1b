#pragma once
// Names in archives under any locale. libarchive turns entry names into the
// archive's header form (UTF-16 in 7-Zip, UTF-8 in zip) through the character
// set of the current locale, and reads them back the same way: in a process
// without a UTF-8 locale (no LANG, as on a minimal system) every name with a
// letter outside ASCII is lost, written as an empty name. While an object of
// this class lives, the current thread runs with a UTF-8 locale (the process's
// own when it is UTF-8 already), so the names go through whole; the thread's
// earlier locale comes back when it ends. Create it on the thread that makes
// the archive calls, before the archive is opened.
#include <clocale>
#include <cstring>
#include <langinfo.h>
#include <locale.h>

class TUtf8ThreadLocale
{
public:
    TUtf8ThreadLocale()
    {
        const char *codeset = nl_langinfo(CODESET);
        if (codeset && (std::strcmp(codeset, "UTF-8") == 0 || std::strcmp(codeset, "utf8") == 0))
            return;
        for (const char *name : {"C.UTF-8", "C.utf8", "en_US.UTF-8"}) {
            m_utf8 = newlocale(LC_ALL_MASK, name, locale_t(nullptr));
            if (m_utf8)
                break;
        }
        if (m_utf8)
            m_previous = uselocale(m_utf8);
    }
    ~TUtf8ThreadLocale()
    {
        if (!m_utf8)
            return;
        uselocale(m_previous);
        freelocale(m_utf8);
    }
    TUtf8ThreadLocale(const TUtf8ThreadLocale &) = delete;
    TUtf8ThreadLocale &operator=(const TUtf8ThreadLocale &) = delete;
    // False when this system has no UTF-8 locale at all (the names then depend on
    // the process's locale).
    bool Available() const { return m_utf8 != nullptr || m_previous == nullptr; }

private:
    locale_t m_utf8 = nullptr;
    locale_t m_previous = nullptr;
};
