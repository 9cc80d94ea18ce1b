// The main menu's actions that open the vehicle, transit and service windows.
#include <QPointer>

#include "devices/CameraPhotos.h"
#include "shell/MainActions.h"
#include "shell/StationRuntime.h"
#include "shell/StationScaleHost.h"
#include "shell/frmMainVyk.h"
#include "weighing/sidewin/frmInwards.h"
#include "weighing/sidewin/frmTranzyt.h"
#include "weighing/sidewin/frmVehTara.h"
#include "weighing/station/frmScaleProtect.h"

namespace {

TWeightOpt *optionsOf(QWidget *Owner)
{
    auto *main = qobject_cast<TFormMainVyk *>(Owner);
    return main ? main->GetStationOptions() : nullptr;
}

// The service or taring window over the main window's live side.
void openInwards(QWidget *Owner, bool Taring)
{
    if (FormInwards)
        return;
    auto *main = qobject_cast<TFormMainVyk *>(Owner);
    TWeightOpt *options = optionsOf(Owner);
    TFormInwards *w = Taring ? TFormInwards::CreateForTaring(Owner, options) : TFormInwards::CreateForWeighing(Owner, options);
    QPointer<TFormMainVyk> mainRef(main);
    if (main && main->Runtime()) {
        main->Runtime()->Distributor().AddWeighingWindow(w);
        QObject::connect(w, &QObject::destroyed, main, [mainRef, w] {
            if (mainRef && mainRef->Runtime())
                mainRef->Runtime()->Distributor().RemoveWeighingWindow(w);
        });
        w->Hooks.SignalWeighingFinished = [mainRef](int scaleIndex, int kind) {
            if (mainRef && mainRef->Runtime())
                mainRef->Runtime()->Host().SignalWeighingFinished(scaleIndex, kind, 0, 0);
        };
        w->Hooks.SaveTarePhotos = [mainRef](int scaleIndex, int tareId) {
            if (mainRef)
                mainRef->SaveScalePhotos(scaleIndex, tareId, 1, TPhotoKind::Taring, false);
        };
    }
    w->exec();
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
    // The weighings made with a badly placed vehicle, modal.
    WindowRegistry().Register(QStringLiteral("AkcScaleProtect"), [](QWidget *Owner) {
        if (FormScaleProtectView)
            return;
        QPointer<TFormScaleProtectView> w = new TFormScaleProtectView(Owner, optionsOf(Owner));
        w->exec();
        delete w.data();
    });
    // Service weighing and taring on scale 1 (the main window opens the scales first).
    WindowRegistry().Register(QStringLiteral("AkcInwardsWeight"), [](QWidget *Owner) { openInwards(Owner, false); });
    WindowRegistry().Register(QStringLiteral("AkcTareManual"), [](QWidget *Owner) { openInwards(Owner, true); });
}
