#pragma once
// Built-in text tables of the companion programs and the SQL console, which speak
// three languages of their own numbering: 1 Polish, 2 English, 3 German.
#include <QString>

#include <cstddef>
#include <cstring>

struct TLanguageText
{
    const char *Key;
    const char *Polish;
    const char *English;
    const char *German;
};

// The row of Key in a table; null when there is none.
template <std::size_t N>
const TLanguageText *FindLanguageText(const TLanguageText (&Table)[N], const char *Key)
{
    for (const TLanguageText &t : Table)
        if (std::strcmp(t.Key, Key) == 0)
            return &t;
    return nullptr;
}

// A row's text in a language; a number other than 1 to 3 reads Fallback's.
inline QString LanguageText(const TLanguageText &Row, int Language, int Fallback)
{
    const int l = Language >= 1 && Language <= 3 ? Language : Fallback;
    return QString::fromUtf8(l == 1 ? Row.Polish : l == 3 ? Row.German : Row.English);
}
