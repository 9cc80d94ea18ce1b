/*
 * Holds the one language dispatcher of the program and turns language names into numbers and back.
 * The ini value and the name in the options dialog are separate columns of the Languages() table,
 * each with its own flag saying whether the language may be chosen that way. At start-up
 * ApplyStartupLanguage creates the dispatcher if needed and switches it. WriteLanguageSettings
 * belongs after such a switch, because the texts it stores are those of the language active at
 * that moment.
 */
#include "core/ModuleDispacher.h"

#include "core/vykConfig.h"
#include "core/vykConst.h"

TModuleDispacher *ModuleDispacher = nullptr;

TModuleDispacher::TModuleDispacher(QObject *Parent)
    : QObject(Parent)
    , siLangDispatcher(new TsiLangDispatcher(this))
{
    siLangDispatcher->setObjectName(QStringLiteral("siLangDispatcher"));
    setObjectName(QStringLiteral("ModuleDispacher"));
    // Signal to signal: listeners connect to the module and need not know the dispatcher inside
    // it.
    connect(siLangDispatcher, &TsiLangDispatcher::languageChanged, this, &TModuleDispacher::languageChanged);
}

TModuleDispacher::~TModuleDispacher()
{
    // Another instance may be destroyed without the global one being forgotten.
    if (ModuleDispacher == this)
        ModuleDispacher = nullptr;
}

TModuleDispacher *EnsureModuleDispacher()
{
    if (!ModuleDispacher)
        ModuleDispacher = new TModuleDispacher();
    return ModuleDispacher;
}

int ActiveLanguage() { return ModuleDispacher ? ModuleDispacher->ActiveLanguage() : LanguagePolish; }

int LanguageFromIniValue(const QString &LangValue)
{
    if (LangValue.isEmpty())
        return LanguagePolish;
    for (const TLanguageInfo &l : Languages()) {
        // A row without ChosenAtStartup is passed over even when its text matches, so that value
        // ends as English below.
        if (l.ChosenAtStartup && LangValue.compare(QLatin1String(l.IniValue), Qt::CaseInsensitive) == 0)
            return l.Number;
    }
    return LanguageEnglish;
}

int LanguageFromOptionsName(const QString &Name)
{
    if (Name.isEmpty())
        return LanguageEnglish;
    for (const TLanguageInfo &l : Languages()) {
        if (l.OfferedInOptions && Name.compare(QLatin1String(l.OptionsName), Qt::CaseInsensitive) == 0)
            return l.Number;
    }
    return LanguageEnglish;
}

QStringList OptionsLanguageNames()
{
    QStringList names;
    for (const TLanguageInfo &l : Languages()) {
        if (l.OfferedInOptions)
            names << QString::fromLatin1(l.OptionsName);
    }
    return names;
}

QString OptionsLanguageName(int Language)
{
    const TLanguageInfo &l = LanguageInfo(Language);
    // The fallback keeps the result within OptionsLanguageNames, so the dialog can find it in its
    // list.
    return QString::fromLatin1(l.OfferedInOptions ? l.OptionsName : LanguageInfo(LanguageEnglish).OptionsName);
}

bool ApplyStartupLanguage(const QString &LangValue)
{
    TModuleDispacher *m = EnsureModuleDispacher();
    // A new dispatcher already stands at Polish, so choosing Polish directly would be no switch
    // and languageChanged would stay silent. Going through English makes it a real one.
    m->SetActiveLanguage(LanguageEnglish);
    m->SetActiveLanguage(LanguageFromIniValue(LangValue));
    return LangValue.isEmpty();
}

void WriteLanguageSettings(TConfig *Config, const QString &LanguageName, const QString &CustomerTableName)
{
    if (!Config)
        return;
    const QString tabKln = QStringLiteral("TabKln");
    Config->WriteString(QStringLiteral("Params"), QStringLiteral("lang"), LanguageName);
    Config->WriteString(tabKln, QStringLiteral("Name"), CustomerTableName);
    Config->WriteString(tabKln, QStringLiteral("Field1"), strOPT_NAME_);
    Config->WriteString(tabKln, QStringLiteral("Field2"), strOPT_ADDRESS_);
    Config->WriteString(tabKln, QStringLiteral("Field3"), strOPT_POSTAL_ADR_);
    Config->WriteString(tabKln, QStringLiteral("Field4"), strOPT_NIP_);
}
