// The settings window's database server page with its actions, and the ticket
// page on its custom templates and logo tabs.
#include <QTabWidget>

#include "core/vykConfig.h"
#include "options/frmOptions.h"
#include "shell/frmMainVyk.h"
#include "tools/screens/Screens.h"

namespace {

TMake TicketTab(const char *Tab)
{
    return [Tab](QWidget *main) -> QWidget * {
        auto *form = new TFormOptions(main, AppConfig, static_cast<TFormMainVyk *>(main)->GetStationOptions());
        form->ShowPage(opTicket);
        // Each tab widget on the way up shows the page that holds the tab.
        QWidget *page = form->findChild<QWidget *>(QString::fromLatin1(Tab));
        for (QWidget *w = page ? page->parentWidget() : nullptr; w; w = w->parentWidget())
            if (auto *tabs = qobject_cast<QTabWidget *>(w)) {
                if (tabs->indexOf(page) >= 0)
                    tabs->setCurrentWidget(page);
                page = tabs;
            }
        return form;
    };
}

const TScreenAdd add{
    {"FormOptions_PageDBServer_Actions",
     [](QWidget *main) -> QWidget * {
         auto *form = new TFormOptions(main, AppConfig, static_cast<TFormMainVyk *>(main)->GetStationOptions());
         form->ShowPage(opDBServer);
         return form;
     }},
    {"FormOptions_TicketTemplates", TicketTab("TabSheetTicket3")},
    {"FormOptions_TicketLogo", TicketTab("tsReceiptLogo")},
};

} // namespace
