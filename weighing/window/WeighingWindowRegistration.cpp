// The main menu's weighing action: the weighing window over the live readings of
// the main window, with the lights, photos and transit count of the main window.
#include <QApplication>
#include <QPointer>

#include <algorithm>

#include "core/vykResources.h"
#include "devices/CameraPhotos.h"
#include "dictionaries/windows/DictWindowHooks.h"
#include "dictionaries/windows/frmCustomerAddOrEdit.h"
#include "dictionaries/windows/frmTabAddOrEdit.h"
#include "dictionaries/windows/frmTabOneAddOrEdit.h"
#include "shell/MainActions.h"
#include "shell/StationRuntime.h"
#include "shell/StationScaleHost.h"
#include "shell/YardDevices.h"
#include "shell/vykWeightClasses.h"
#include "devices/vykWorkLAN.h"
#include "weighing/record/WeighingItem.h"
#include "weighing/record/modDoubleWeight.h"
#include "shell/frmMainVyk.h"
#include "weighing/sidewin/SideCommon.h"
#include "weighing/sidewin/frmTranzyt.h"
#include "weighing/window/frmBoxList.h"
#include "weighing/window/frmDoubleWeight.h"

namespace {

// Builds the window for the main window; none (with the reason shown) when its
// building failed.
TFormDoubleWeight *createWeighingWindow(QWidget *Owner)
{
    auto *main = qobject_cast<TFormMainVyk *>(Owner);
    TWeightOpt *options = main ? main->GetStationOptions() : nullptr;
    TFormDoubleWeight *w = TFormDoubleWeight::Create(Owner, options);
    if (!w->IsReady()) {
        sidewin::Error(FormatText(strtxtWeighingWindowNotReady, {w->ConstructionError()}));
        delete w;
        return nullptr;
    }
    QPointer<TFormMainVyk> mainRef(main);
    if (main && main->Runtime()) {
        main->Runtime()->Distributor().AddWeighingWindow(w);
        QObject::connect(w, &QObject::destroyed, main, [mainRef, w] {
            if (mainRef && mainRef->Runtime())
                mainRef->Runtime()->Distributor().RemoveWeighingWindow(w);
        });
        weighwin::TWeighingHooks &h = w->Controller().Hooks;
        h.SignalWeighingFinished = [mainRef](int scaleIndex, int kind, int id) {
            if (mainRef && mainRef->Runtime())
                mainRef->Runtime()->Host().SignalWeighingFinished(scaleIndex, kind, 0, id);
        };
        h.SavePhotos = [mainRef](int scaleIndex, int id, int code) {
            if (mainRef)
                mainRef->SaveScalePhotos(scaleIndex, id, code, TPhotoKind::Weighing, false);
        };
        h.TransitCountChanged = [](int count) {
            if (TransitHooks().TransitCountChanged)
                TransitHooks().TransitCountChanged(count);
        };
    }
    return w;
}

// The outer displays of scale 1 show the plate and mass of the weighing just
// stored (read back when the station network server serves other stations).
bool readWeighingForDisplays(TWeightOpt *Options, int WeighingId, QString &Plate, double &Mass)
{
    if (!Options || WeighingId <= 0 || !Options->LANServer() || !Options->LANServer()->Active)
        return false;
    TModuleDoubleWeight module(nullptr, Options);
    TWeighingItem record(Options);
    if (module.LoadWeighing(WeighingId, 0, record) != 1 || record.Parts.empty())
        return false;
    Plate = record.CarNumber.trimmed();
    // The displays take the mass as they take a reading.
    Mass = (record.WeighingKind == TWeighingItem::KindSecond ? record.ExitMass : record.EntryMass).ToDouble();
    return true;
}

} // namespace

void RegisterWeighingWindow()
{
    RegisterDeviceEventTargets(QStringLiteral("stored weighing for the displays"),
                               [](TDeviceEventTargets &, TWeightOpt &Options, QObject *Owner) {
                                   auto *yard = qobject_cast<TYardDevices *>(Owner);
                                   if (!yard)
                                       return;
                                   TWeightOpt *options = &Options;
                                   yard->Lights.OnReadWeighing = [options](int Id, QString &Plate, double &Mass) {
                                       return readWeighingForDisplays(options, Id, Plate, Mass);
                                   };
                               });
    RegisterPackageFrame();
    DictWindowHooks().WeighingWindowOpen = [] { return !FormDoubleWeight.isNull(); };
    TransitHooks().WeighingWindowOpen = [] { return !FormDoubleWeight.isNull(); };
    TransitHooks().StartMassUpdate = [](int id) {
        if (FormDoubleWeight)
            FormDoubleWeight->StartMassUpdate(id);
    };
    // The main window's idle handler: no drop-down list of the weighing window stays
    // above other programs, nor under a dictionary editor opened over the window.
    WindowRegistry().SetIdleHandler(QStringLiteral("FormDoubleWeight"), [](bool ApplicationActive) {
        if (!FormDoubleWeight)
            return;
        if (!ApplicationActive)
            FormDoubleWeight->HideDropDownGrids();
        const QWidgetList windows = QApplication::topLevelWidgets();
        const bool editorOpen = std::any_of(windows.begin(), windows.end(), [](QWidget *w) {
            return w->isVisible() && (qobject_cast<TFormCustomerAddOrEdit *>(w) ||
                                      qobject_cast<TFormTabAddOrEdit *>(w) || qobject_cast<TFormTabOneAddOrEdit *>(w));
        });
        if (editorOpen)
            FormDoubleWeight->CloseDropDownGrids();
    });
    // One weighing window at a time, modal over the main window.
    WindowRegistry().Register(QStringLiteral("AkcDoubleWeight"), [](QWidget *Owner) {
        if (FormDoubleWeight)
            return;
        if (TFormDoubleWeight *w = createWeighingWindow(Owner))
            w->exec();
    });
}
