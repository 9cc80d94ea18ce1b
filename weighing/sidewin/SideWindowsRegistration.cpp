// The main menu's actions that open the vehicle, transit and service windows.
#include <QLineEdit>
#include <QPointer>

#include "core/DecimalDb.h"
#include "core/modUser.h"
#include "core/vykDb.h"
#include "devices/CameraPhotos.h"
#include "dictionaries/cards/frmCard.h"
#include "shell/MainActions.h"
#include "shell/MainWindowJoins.h"
#include "shell/StationRuntime.h"
#include "shell/StationScaleHost.h"
#include "shell/frmMainVyk.h"
#include "weighing/sidewin/frmChooseCar.h"
#include "weighing/sidewin/frmInwards.h"
#include "weighing/sidewin/frmTranzyt.h"
#include "weighing/sidewin/frmVehTara.h"
#include "weighing/station/frmScaleProtect.h"
#include "weighing/vehicles/modVehicle.h"
#include "weighing/window/frmDoubleWeight.h"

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

TWeightOpt *stationOptions() { return FormMainVyk ? FormMainVyk->GetStationOptions() : nullptr; }

// The vehicle editor over a plate of the register: the vehicle's own record when it
// is registered, a new vehicle with that plate and tare otherwise.
bool editVehicleOfPlate(QWidget *Owner, const QString &Plate, const TDecimal &Tare)
{
    TWeightOpt *options = stationOptions();
    TModuleVehicle module(nullptr);
    TVehicleData data;
    data.CarNumber = Plate;
    data.Tare = Tare;
    module.OpenVehicleList(0, Plate);
    if (TDbQuery *q = module.QVehicle; q && q->Active()) {
        for (q->First(); !q->Eof(); q->Next())
            if (q->FieldByName(QStringLiteral("NR_REJESTRACYJNY")).AsString().trimmed() == Plate) {
                data.Id = q->FieldByName(QStringLiteral("ID")).AsInteger();
                data.Tare = DecimalFromDb(q->FieldByName(QStringLiteral("TARA")));
                data.MaxLoad = DecimalFromDb(q->FieldByName(QStringLiteral("MAX_LADOWNOSC")));
                break;
            }
        q->Close();
    }
    const bool service = CurrentUser && CurrentUser->Level == 0;
    const TFormVehicle::TMode mode = data.Id <= 0 ? TFormVehicle::ModeAdd
                                     : service    ? TFormVehicle::ModeFullEdit
                                                  : TFormVehicle::ModeEdit;
    const bool tareFlag = data.Id <= 0 ? (options && options->TaraBlock) : true;
    TFormVehicle editor(Owner, mode, tareFlag, &data, options, &module);
    editor.setAttribute(Qt::WA_DeleteOnClose, false);
    if (mode == TFormVehicle::ModeAdd)
        editor.EdtCarNbr->setText(Plate);
    return editor.exec() == QDialog::Accepted;
}

} // namespace

void RegisterVehicleWindows()
{
    // The main window keeps the count of vehicles in transit.
    TransitHooks().TransitCountChanged = [](int Count) {
        if (FormMainVyk)
            FormMainVyk->SetOpenFirstWeighings(Count);
    };
    // The data-set window's vehicle pickers and the vehicle editor for its plate.
    TFormCard::ChooseVehicleFromTares = [](QWidget *Owner, QString &Plate, TDecimal &Tare) {
        TTareItem item;
        QPointer<TFormVehTara> w = new TFormVehTara(Owner, &item, stationOptions());
        const bool ok = w->exec() == QDialog::Accepted;
        delete w.data();
        if (ok) {
            Plate = item.VehicleNumber;
            Tare = item.Tare;
        }
        return ok && !Plate.isEmpty();
    };
    TFormCard::ChoosePlateFromTransit = [](QWidget *Owner, QString &Plate) {
        QLineEdit target;
        QPointer<TFormChooseCar> w = new TFormChooseCar(Owner, &target, nullptr, false);
        const bool ok = w->exec() == QDialog::Accepted;
        delete w.data();
        Plate = target.text().trimmed();
        return ok && !Plate.isEmpty();
    };
    TFormCard::EditVehicleTare = editVehicleOfPlate;
    // The short tare list closes the weighing window's drop-down lists when it opens.
    TFormTara::HideWeighingDropDowns = [] {
        if (FormDoubleWeight)
            FormDoubleWeight->HideDropDownGrids();
    };
    // The tare window in browse mode, modal.
    WindowRegistry().Register(QStringLiteral("AkcVehTara"), [](QWidget *Owner) {
        if (FormVehTara)
            return;
        auto *w = new TFormVehTara(Owner, nullptr, optionsOf(Owner));
        w->exec();
    });
    // The main window changes no user while the transit window is open.
    MainWindowJoins().TransitListOpen = [] { return FormTranzyt != nullptr; };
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
