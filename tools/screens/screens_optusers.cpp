// The enterprise and waste card-type editors, an operator's rights, and the settings
// pages that show their lists.
#include <QTabWidget>

#include "core/vykConfig.h"
#include "core/vykTypes.h"
#include "core/widgets/frmAccessRights.h"
#include "options/editors/frmKpoCardType.h"
#include "options/editors/frmLic.h"
#include "options/frmOptions.h"
#include "shell/StationAdapters.h"
#include "shell/frmMainVyk.h"
#include "tools/screens/Screens.h"

namespace {

TLicenceItem *ShownEnterprise()
{
    static TLicenceItem item;
    item.Id = 1;
    item.CompanyName = QStringLiteral("Skup Zbóż Sp. z o.o.");
    item.Street = QStringLiteral("Polna");
    item.HouseNumber = QStringLiteral("12");
    item.PostCode = QStringLiteral("00-950");
    item.City = QStringLiteral("Warszawa");
    return &item;
}

TMake OptionsTab(int Page, const char *Tabs, const char *Tab)
{
    return [=](QWidget *main) -> QWidget * {
        auto *form = new TFormOptions(main, AppConfig, static_cast<TFormMainVyk *>(main)->GetStationOptions());
        form->ShowPage(Page);
        if (auto *tabs = form->findChild<QTabWidget *>(QString::fromLatin1(Tabs)))
            if (auto *tab = form->findChild<QWidget *>(QString::fromLatin1(Tab)))
                tabs->setCurrentWidget(tab);
        return form;
    };
}

// An operator's rights over the station's categories (an operator with no stored rows
// shows the defaults of a new user).
QWidget *AccessRights(QWidget *main)
{
    static std::unique_ptr<TStationOptionsAdapter> adapter;
    adapter = std::make_unique<TStationOptionsAdapter>(*static_cast<TFormMainVyk *>(main)->GetStationOptions());
    return new TFormAccessRights(main, 9001, adapter.get(), QStringLiteral("Jan Kowalski"));
}

const TScreenAdd add{
    {"FormLic", [](QWidget *main) -> QWidget * { return new TFormLic(main, ShownEnterprise()); }},
    {"FormAccessRights", AccessRights},
    {"FormKPO_CardType", [](QWidget *main) -> QWidget * { return new TFormKPO_CardType(main); }},
    {"FormOptions_TabSheetWgtTypes", OptionsTab(opHeader, "PageCtrlWgt", "TabSheetWgtTypes")},
    {"FormOptions_tabWasteKPO", OptionsTab(opWaste, "PageCtrlWaste", "tabWasteKPO")},
};

} // namespace
