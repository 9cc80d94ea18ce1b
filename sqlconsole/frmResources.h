#pragma once
// The console library's texts, built in for its three languages: 1 Polish,
// 2 English, 3 German. Any other language number reads English. Each console
// window keeps its own language, so two windows may speak two languages.

#include <QString>

// In a namespace of its own: the backup tool has a text class of this name too,
// and the screens tool links both.
namespace tolva {

class TFormResources
{
public:
    // The text of a key (strtxt... message keys and the windows' caption keys) in a
    // language; an unknown key gives the key itself.
    static QString Text(const char *Key, int Language);
    // 1, 2 or 3 as given, else 2.
    static int ValidLanguage(int Language);
};

} // namespace tolva

using tolva::TFormResources;
