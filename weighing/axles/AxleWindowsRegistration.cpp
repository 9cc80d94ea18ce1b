// The main menu's vehicle-class list, the axle page of the weighing windows' side
// panel, and the road of the live axle samples to the
// axle weighing window.
#include "shell/AxleDataRoute.h"
#include "shell/MainActions.h"
#include "shell/frmMainVyk.h"
#include "weighing/axles/frameAxleType.h"
#include "weighing/axles/frmAxleTypesGrid.h"
#include "weighing/frames/frameExt.h"
#include "weighing/axles/frmWgtAxle.h"

void RegisterAxleWindows()
{
    // A scale's axle samples are wanted while the axle weighing window of that scale
    // collects them (from its show to "STOP POMIARU").
    AxleDataRoute().Expected = [](int ScaleNo) {
        const TFormWgtAxle *w = TFormWgtAxle::Instance();
        return w && w->IsCollecting() && w->ScaleNo() == ScaleNo;
    };
    AxleDataRoute().Take = [](int, const TAxleDataList &Samples) {
        if (TFormWgtAxle *w = TFormWgtAxle::Instance())
            w->AddSamples(Samples);
    };
    SideFrameMakers().AxleType.Make = [](QWidget *Panel, TWeightOpt *Options) -> QWidget * {
        return new TFrameAxleType(Panel, Options);
    };
    SideFrameMakers().AxleType.SetLargeFonts = [](QWidget *Frame) {
        if (auto *f = qobject_cast<TFrameAxleType *>(Frame))
            f->SetBigFonts();
    };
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
