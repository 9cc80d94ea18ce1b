#pragma once
// The program's one language dispatcher. Every form with texts links its
// translation component to ModuleDispacher->siLangDispatcher; windows that keep
// translated texts of their own connect to TModuleDispacher::languageChanged and
// retranslate there (the text variables are already refilled by then).

#include "core/siLang.h"

#include <QObject>
#include <QString>
#include <QStringList>

class TModuleDispacher : public QObject
{
    Q_OBJECT
public:
    explicit TModuleDispacher(QObject *Parent = nullptr);
    ~TModuleDispacher() override;

    // 14 languages, language 1 ("Polski") when created.
    TsiLangDispatcher *siLangDispatcher;

    int ActiveLanguage() const { return siLangDispatcher->ActiveLanguage(); }
    void SetActiveLanguage(int Language) { siLangDispatcher->SetActiveLanguage(Language); }

Q_SIGNALS:
    // Once per actual switch, after every linked component has taken the language.
    void languageChanged(int Language);
};

// Null until the main window creates it (EnsureModuleDispacher); lives until exit.
extern TModuleDispacher *ModuleDispacher;
// Creates ModuleDispacher when it does not exist yet and returns it.
TModuleDispacher *EnsureModuleDispacher();

// The dispatcher's language, or Polish while there is none.
int ActiveLanguage();

// Language number from the station ini file's Params lang value: "polish" 1,
// "english" 2, "german" 3, "czech" 4, "romanian" 6, "spanish" 7, "chinese" 8,
// "lithuanian" 9, "hungarian" 10, "finnish" 11, "estonian" 12, "latvian" 13,
// "slovak" 14, compared without regard to case; an empty value 1; anything
// else 2.
int LanguageFromIniValue(const QString &LangValue);

// Language number from a name of the options dialog's language list ("Polish"
// ... "Latvian"), compared without regard to case; any other name, "Slovak"
// and the empty name included, gives 2.
int LanguageFromOptionsName(const QString &Name);
// The names the options dialog offers, in language-number order.
QStringList OptionsLanguageNames();
// The options dialog's name of a language number; "English" for a language it
// does not offer.
QString OptionsLanguageName(int Language);

// The start-up switch after the station options are loaded: the dispatcher goes
// to English first and then to the language of LangValue. Returns true when
// LangValue was empty: the caller then keeps "Polish" as the station's language
// and writes it back to Params lang once the database connection is made.
bool ApplyStartupLanguage(const QString &LangValue);

class TConfig;
// What a language choice writes into the station settings (the start-up write
// of "Polish" for an empty value, the options dialog's change): Params lang :=
// LanguageName, TabKln Name := CustomerTableName and TabKln Field1 .. Field4 :=
// the constant texts strOPT_NAME_, strOPT_ADDRESS_, strOPT_POSTAL_ADR_ and
// strOPT_NIP_ in the active language, which the customer table shows as its
// column captions. Does not save the file; a null Config does nothing.
void WriteLanguageSettings(TConfig *Config, const QString &LanguageName, const QString &CustomerTableName);
