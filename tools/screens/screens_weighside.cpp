// The vehicle, transit, manual-entry and service windows of the weighing side.
#include "tools/screens/Screens.h"

#include "shell/frmMainVyk.h"
#include "weighing/sidewin/frmTranzyt.h"
#include "weighing/sidewin/frmVehTara.h"
#include "weighing/vehicles/modVehicle.h"

namespace {
TWeightOpt *opts(QWidget *main)
{
    auto *m = qobject_cast<TFormMainVyk *>(main);
    return m ? m->GetStationOptions() : nullptr;
}
TVehicleData *sampleVehicle()
{
    static TVehicleData d;
    d.CarNumber = QStringLiteral("WX 12345");
    d.Tare = 13500;
    d.MaxLoad = 40000;
    return &d;
}
TTareItem *sampleTare()
{
    static TTareItem t;
    return &t;
}
} // namespace

static const TScreenAdd add{
    {"FormVehTara", [](QWidget *main) { return new TFormVehTara(main, nullptr, opts(main)); }},
    {"FormVehTaraPicker", [](QWidget *main) { return new TFormVehTara(main, sampleTare(), opts(main)); }},
    {"FormVehicle", [](QWidget *main) {
         return new TFormVehicle(main, TFormVehicle::ModeAdd, false, sampleVehicle(), opts(main));
     }},
    {"FormVehicleEdit", [](QWidget *main) {
         return new TFormVehicle(main, TFormVehicle::ModeEdit, true, sampleVehicle(), opts(main));
     }},
    {"FormTara", [](QWidget *main) { return new TFormTara(main, sampleTare(), opts(main)); }},
    {"FormEditCarMaxLoad", [](QWidget *main) {
         return new TFormEditCarMaxLoad(main, QStringLiteral("WX 12345"), opts(main));
     }},
    {"FormTranzyt", [](QWidget *main) { return new TFormTranzyt(main, true, opts(main)); }},
};
