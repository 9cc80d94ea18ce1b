/*
 * Builds a station options object over a settings store held in memory. The constructor sets up
 * the store, the current company and the Polish captions before it creates the options. StoreLines
 * turns the store into text for comparison, and GrantStationRights switches on a user's rights
 * through the options and saves them.
 */
#include "shell/support/OptionsFixture.h"

#include "core/vykConst.h"
#include "shell/StationAdapters.h"

namespace vyktest {

OptionsFixture::OptionsFixture()
{
    Store.AutoCreate = true;
    Store.SetAutoSave(false);
    OwnerCompany = &Company;
    strOPT_CUSTOMER_ = QStringLiteral("KONTRAHENT");
    strOPT_NAME_ = QStringLiteral("NAZWA");
    strOPT_ADDRESS_ = QStringLiteral("ADRES");
    strOPT_POSTAL_ADR_ = QStringLiteral("KOD POCZT. MIEJSCOWOŚĆ");
    strOPT_NIP_ = QStringLiteral("NIP / NR DOWODU");
    Options = std::make_unique<TWeightOpt>(&Store);
}

OptionsFixture::~OptionsFixture()
{
    // The options go first, while the company is still set. OwnerCompany points into this fixture
    // and would dangle if it were left.
    Options.reset();
    OwnerCompany = nullptr;
}

QStringList OptionsFixture::StoreLines() const
{
    QStringList lines;
    const TConfigElements &e = Store.Elements();
    for (int i = 0; i < e.Count(); ++i)
        lines << e.Items(i)->Section + QLatin1Char('|') + e.Items(i)->Key + QLatin1Char('|') + e.Items(i)->IniText();
    return lines;
}

std::optional<QString> GrantStationRights(TWeightOpt &Options, int UserId, int Category,
                                          std::initializer_list<int> RightTypes)
{
    TUserAccessRight rights;
    LoadUserRights(rights, UserId, &Options);
    TCategoryAR *c = rights.FindCategory(Category);
    if (!c)
        return std::nullopt;
    // The first type not found returns before Save, so a partly granted list is never stored.
    for (int type : RightTypes)
        if (TAccessRight *r = c->FindRight(type))
            r->Access = true;
        else
            return std::nullopt;
    if (!rights.Save())
        return std::nullopt;
    return c->Caption;
}

} // namespace vyktest
