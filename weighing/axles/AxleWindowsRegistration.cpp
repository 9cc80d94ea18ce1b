// The main menu's vehicle-class list.
#include "shell/MainActions.h"
#include "shell/frmMainVyk.h"
#include "weighing/axles/frmAxleTypesGrid.h"

void RegisterAxleWindows()
{
    WindowRegistry().Register(QStringLiteral("actVehicleAxleType"), [](QWidget *Owner) {
        if (TFormAxleTypesGrid *open = TFormAxleTypesGrid::Instance()) {
            open->raise();
            open->activateWindow();
            return;
        }
        auto *main = qobject_cast<TFormMainVyk *>(Owner);
        auto *w = new TFormAxleTypesGrid(Owner, nullptr, main ? main->GetStationOptions() : nullptr);
        w->setAttribute(Qt::WA_DeleteOnClose);
        w->exec();
    });
}
