#pragma once
// Qt's own texts (the file dialogs, the edit fields' context menus, the input
// dialogs' and message boxes' standard buttons) in the program's language.

// Installs Qt's translation of the station language number Language (1 Polish,
// 3 German, ...), replacing the one installed before. English, or a language whose
// translation the machine lacks, leaves Qt's own English. Returns whether a
// translation is installed.
bool InstallQtTranslations(int Language);

// The start of every program of the station: Qt's texts follow the language
// dispatcher, in its language now and after every switch.
void FollowLanguageInQtTexts();
