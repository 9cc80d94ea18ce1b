/*
 * Keeps at most one of Qt's own translations installed in the application and swaps it when the
 * station language changes. FollowLanguageInQtTexts installs the current one and then lets the
 * dispatcher's languageChanged signal drive InstallQtTranslations.
 */
#include "core/QtTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QPointer>
#include <QVariant>
#include <QTranslator>

#include "core/ModuleDispacher.h"

namespace {

// Qt's file name suffix for each station language number (1..14).
const char *const kQtLocales[] = {"pl", "en", "de", "cs", "tr", "ro", "es", "zh_CN", "lt", "hu", "fi", "et", "lv", "sk"};

// The translator is a child of the application and may be deleted with it; QPointer then turns
// null, so no later call deletes it twice.
QPointer<QTranslator> &installed()
{
    static QPointer<QTranslator> translator;
    return translator;
}

} // namespace

bool InstallQtTranslations(int Language)
{
    QCoreApplication *app = QCoreApplication::instance();
    if (!app)
        return false;
    // The old translation goes before the language is examined, so a switch to English or to an
    // unknown number also removes it.
    if (QTranslator *old = installed()) {
        QCoreApplication::removeTranslator(old);
        delete old;
    }
    const int count = int(sizeof kQtLocales / sizeof *kQtLocales);
    if (Language < 1 || Language > count || Language == LanguageEnglish)
        return false;
    auto *translator = new QTranslator(app);
    // Language numbers start at 1 and the table at 0: German, 3, takes entry 2 and loads
    // "qtbase_de".
    const QString name = QStringLiteral("qtbase_") + QString::fromLatin1(kQtLocales[Language - 1]);
    if (!translator->load(name, QLibraryInfo::path(QLibraryInfo::TranslationsPath)) ||
        !QCoreApplication::installTranslator(translator)) {
        delete translator;
        return false;
    }
    installed() = translator;
    return true;
}

void FollowLanguageInQtTexts()
{
    TModuleDispacher *dispatcher = EnsureModuleDispacher();
    InstallQtTranslations(dispatcher->ActiveLanguage());
    // The mark sits on the dispatcher itself, so repeated calls connect it once, while a
    // dispatcher created anew is connected again.
    if (dispatcher->property("vykQtTexts").toBool())
        return;
    dispatcher->setProperty("vykQtTexts", true);
    QObject::connect(dispatcher, &TModuleDispacher::languageChanged, dispatcher,
                     [](int Language) { InstallQtTranslations(Language); });
}
