#pragma once
// The backup tool's texts in its four languages (1 English, 2 Polish, 3 German,
// 4 Romanian): the messages by key and the captions of the wizard's controls.
// A text without a translation falls back to English.

#include <QString>

namespace PelorusLanguage {
inline constexpr int English = 1;
inline constexpr int Polish = 2;
inline constexpr int German = 3;
inline constexpr int Romanian = 4;
} // namespace PelorusLanguage

class TFormResources
{
public:
    // The language whose texts Text() gives; 1 English (the start) to 4.
    static int Language();
    static void SetLanguage(int Language);

    // The message of a key ("strtxt0001_" ...) or the caption of a control
    // ("Lab1TabSh0" ...) in the current language; the key itself when unknown.
    static QString Text(const char *Key);
    static QString Text(const char *Key, int Language);

    // The tool language of the second command-line word: "en", "pl", "de", "ro"
    // (any letter case); 0 for "-" (the installed program's language); English
    // for anything else or nothing.
    static constexpr int InstalledLanguage = 0;
    static int LanguageOfWord(const QString &Word, bool Given);
    // The installed program's language as the tool's: an ini edition's language
    // name, an XML edition's language number.
    static int LanguageOfName(const QString &Name);
    static int LanguageOfNumber(int Number);
};

// Short for TFormResources::Text.
inline QString Res(const char *Key)
{
    return TFormResources::Text(Key);
}
