// Qt's own texts (standard buttons, edit menus, file dialogs) in the station's
// language, from the translations the machine has (qt6-translations-l10n).
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QLibraryInfo>
#include <QPushButton>

#include "core/ModuleDispacher.h"
#include "core/QtTranslations.h"

namespace {

// Each call builds a new box, so the caption is looked up with the translators installed at that
// moment and no event has to be delivered first.
QString cancelCaption()
{
    QDialogButtonBox box(QDialogButtonBox::Cancel);
    return box.button(QDialogButtonBox::Cancel)->text();
}

class QtTranslations : public ::testing::Test
{
protected:
    // The installed translators belong to the application, which the tests share. Going back to
    // English keeps a German or Polish text out of the next test.
    void TearDown() override { InstallQtTranslations(LanguageEnglish); }
};

} // namespace

TEST_F(QtTranslations, StandardTextsFollowTheLanguageAndEnglishTakesThemBack)
{
    // The order matters, as each case starts from what the last one left: Polish to German must
    // replace the texts, and 0 comes straight after Polish, so "Cancel" there shows that the
    // Polish texts were taken out.
    struct Case
    {
        int Language;
        bool Installed;
        const char *Cancel;
    } cases[] = {
        {LanguagePolish, true, "Anuluj"},  {3 /* German */, true, "Abbrechen"}, {LanguageEnglish, false, "Cancel"},
        {LanguagePolish, true, "Anuluj"},  {0 /* none */, false, "Cancel"},     {99, false, "Cancel"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Language);
        EXPECT_EQ(InstallQtTranslations(c.Language), c.Installed);
        EXPECT_EQ(cancelCaption(), QString::fromUtf8(c.Cancel));
        // The edit fields' context menu.
        EXPECT_EQ(QCoreApplication::translate("QWidgetTextControl", "&Copy") != QLatin1String("&Copy"), c.Installed);
    }
}

TEST_F(QtTranslations, ProgramsFollowTheDispatchersSwitches)
{
    TModuleDispacher *dispatcher = EnsureModuleDispacher();
    dispatcher->SetActiveLanguage(LanguagePolish);
    // Polish is already active here, so the first caption shows that the call takes over the
    // current language as well as later switches.
    FollowLanguageInQtTexts();
    FollowLanguageInQtTexts(); // a second call adds nothing
    EXPECT_EQ(cancelCaption(), QStringLiteral("Anuluj"));
    dispatcher->SetActiveLanguage(LanguageEnglish);
    EXPECT_EQ(cancelCaption(), QStringLiteral("Cancel"));
    dispatcher->SetActiveLanguage(3);
    EXPECT_EQ(cancelCaption(), QStringLiteral("Abbrechen"));
    dispatcher->SetActiveLanguage(LanguagePolish);
    EXPECT_EQ(cancelCaption(), QStringLiteral("Anuluj"));
}
