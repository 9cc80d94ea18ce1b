// The seller checks' warnings and the start-up program's question and notice come
// from the station's text tables, in the interface language, with their wording.
#include <gtest/gtest.h>

#include "core/ModuleDispacher.h"
#include "core/vykResources.h"
#include "invoices/invoice/OwnSeller.h"
#include "invoices/support/InvoicesFixture.h"

namespace {
// The base without a database is enough here: its suite set-up creates the dispatcher and the two
// text objects that the lookups use.
class SellerAndStartupTexts : public InvoicesTest
{
};
} // namespace

TEST_F(SellerAndStartupTexts, TheTextTablesHoldThemInEachLanguage)
{
    TModuleDispacher *d = EnsureModuleDispacher();
    const QString program = QStringLiteral("/opt/kamera/start");
    // Each row holds finished sentences with the parameters already filled in, so a changed word,
    // quotation mark or placeholder fails the test. The missing parts are worded to fit inside the
    // sentence: in language 1 "NIP" and "adresu" give "Sprzedawcy brakuje: NIP, adresu, więc…", in
    // language 2 they give "lacks: a NIP, an address, so…".
    struct Case
    {
        int language;
        const char *none, *incomplete, *name, *nip, *address, *ask, *notApproved;
    } cases[] = {
        {1, "Stanowisko nie ma jeszcze własnej firmy, która byłaby sprzedawcą, więc dokumentu nie można zapisać. "
            "Wpisz nazwę, NIP i adres firmy w menu Narzędzia → Ustawienia, strona „Licencja” (przycisk „Dodaj” "
            "albo „Zmień”).",
         "Sprzedawcy brakuje: NIP, adresu, więc dokumentu nie można zapisać. Uzupełnij dane firmy w menu Narzędzia → "
         "Ustawienia, strona „Licencja” (przycisk „Zmień”), a potem wybierz sprzedawcę ponownie.",
         "nazwy", "NIP", "adresu", "Uruchamiać przy starcie stanowiska program /opt/kamera/start?",
         "Program startowy /opt/kamera/start nie został uruchomiony: musi go zatwierdzić administrator (zaloguj się "
         "jako administrator i uruchom stanowisko ponownie)."},
        {2, "The station has no own enterprise to be the seller yet, so the document cannot be stored. Enter the "
            "enterprise's name, NIP and address under Tools → Settings, page \"Licence\" (button \"Add\" or "
            "\"Change\").",
         "The seller lacks: a NIP, an address, so the document cannot be stored. Complete the enterprise's data "
         "under Tools → Settings, page \"Licence\" (button \"Change\"), then choose the seller again.",
         "a name", "a NIP", "an address", "Start the program /opt/kamera/start with the station from now on?",
         "The start-up program /opt/kamera/start was not started: an administrator must approve it (log in as an "
         "administrator and start the station again)."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.language);
        // The language has to be switched before the lookups below, because the same keys must now
        // give the other row's wording.
        d->SetActiveLanguage(c.language);
        // The literals hold Polish letters and typographic quotes as several bytes each, so they
        // are read as UTF-8; Latin-1 would break them up.
        EXPECT_EQ(OwnSellerText(QStringLiteral("SellerNone")), QString::fromUtf8(c.none));
        EXPECT_EQ(FormatText(OwnSellerText(QStringLiteral("SellerIncomplete")),
                             {OwnSellerText(QStringLiteral("SellerMissingNip")) + QStringLiteral(", ") +
                              OwnSellerText(QStringLiteral("SellerMissingAddress"))}),
                  QString::fromUtf8(c.incomplete));
        EXPECT_EQ(OwnSellerText(QStringLiteral("SellerMissingName")), QString::fromUtf8(c.name));
        EXPECT_EQ(OwnSellerText(QStringLiteral("SellerMissingNip")), QString::fromUtf8(c.nip));
        EXPECT_EQ(OwnSellerText(QStringLiteral("SellerMissingAddress")), QString::fromUtf8(c.address));
        EXPECT_EQ(FormatText(strtxtStartupProgramApprove, {program}), QString::fromUtf8(c.ask));
        EXPECT_EQ(FormatText(strtxtStartupProgramNotApproved, {program}), QString::fromUtf8(c.notApproved));
    }
    // An unknown key gives an empty string, not an error or the key itself. QString compares null
    // and empty as equal, so either passes.
    EXPECT_EQ(OwnSellerText(QStringLiteral("NoSuchText")), QString());
    // The dispatcher is shared, so language 1 is put back for the tests that follow. The checks
    // above are EXPECT, which does not leave the test, so this line runs even after a mismatch.
    d->SetActiveLanguage(1);
}
