// The main menu's actions that open the vehicle, transit and service windows.
#include <QPointer>

#include "shell/MainActions.h"
#include "shell/frmMainVyk.h"
#include "weighing/sidewin/frmTranzyt.h"
#include "weighing/sidewin/frmVehTara.h"

namespace {

TWeightOpt *optionsOf(QWidget *Owner)
{
    auto *main = qobject_cast<TFormMainVyk *>(Owner);
    return main ? main->GetStationOptions() : nullptr;
}

} // namespace

void RegisterVehicleWindows()
{
    // The tare window in browse mode, modal.
    WindowRegistry().Register(QStringLiteral("AkcVehTara"), [](QWidget *Owner) {
        if (FormVehTara)
            return;
        auto *w = new TFormVehTara(Owner, nullptr, optionsOf(Owner));
        w->exec();
    });
    // The program's one transit window, shown without blocking.
    WindowRegistry().Register(QStringLiteral("AkcTranzyt"), [](QWidget *Owner) {
        if (FormTranzyt) {
            FormTranzyt->raise();
            FormTranzyt->activateWindow();
            return;
        }
        FormTranzyt = new TFormTranzyt(Owner, false, optionsOf(Owner));
        FormTranzyt->setModal(false);
        FormTranzyt->show();
    });
}
