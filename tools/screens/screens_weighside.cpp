// The vehicle, transit, manual-entry and service windows of the weighing side.
#include "tools/screens/Screens.h"

#include "core/vykResources.h"
#include "shell/frmMainVyk.h"
#include "weighing/sidewin/frmChooseCar.h"
#include "weighing/sidewin/frmCustomMass.h"
#include "weighing/sidewin/frmInwards.h"
#include "weighing/sidewin/frmTranzyt.h"
#include "weighing/sidewin/frmVehTara.h"
#include "weighing/sidewin/frmWeightListAdd.h"
#include "weighing/vehicles/modVehicle.h"

#include <QLineEdit>

namespace {
TWeightOpt *opts(QWidget *main)
{
    // A window of another class gives null, which the entries below pass on unchecked.
    auto *m = qobject_cast<TFormMainVyk *>(main);
    return m ? m->GetStationOptions() : nullptr;
}
// The add window and the edit window get the same static vehicle. The three fields are set again
// on each call, so both start from the same plate, tare and load.
TVehicleData *sampleVehicle()
{
    static TVehicleData d;
    d.CarNumber = QStringLiteral("WX 12345");
    d.Tare = 13500;
    d.MaxLoad = 40000;
    return &d;
}
TItemValueDbl *sampleValue(int mode)
{
    // One value for each mode, with the mode as the index, so it must be 0, 1 or 2. The plain and
    // the piece window use 1 and 2 and so do not write over each other.
    static TItemValueDbl v[3];
    v[mode].Mode = mode;
    return &v[mode];
}
std::vector<TCardRec> sampleSets()
{
    // The first set is filled in and the second has only its card number and identifier, so the
    // window shows a full row beside a nearly empty one.
    std::vector<TCardRec> r(2);
    r[0].CardNumber = QStringLiteral("0012345");
    r[0].DataSetId = QStringLiteral("Z-01");
    r[0].CustomerName = QStringLiteral("Rolnik Sp. z o.o.");
    r[0].TabCode[0] = QStringLiteral("P1");
    r[0].TabValue[0] = QStringLiteral("Pszenica");
    r[1].CardNumber = QStringLiteral("0012346");
    r[1].DataSetId = QStringLiteral("Z-02");
    return r;
}
// Vehicles with their tares, so that the tare lists show rows (added once).
void sampleTares()
{
    static bool added = false;
    if (added)
        return;
    // Set before the tares are added, so they are tried once per run even if adding one of them
    // fails.
    added = true;
    TModuleVehicle vehicles(nullptr);
    // Replaces the warning handler with one that does nothing, so that no message interrupts the
    // building of a screen. It has to be set before the first tare is added.
    vehicles.Warn = [](const QString &) {};
    vehicles.AddTare(QStringLiteral("WX 12345"), false, 13500, 40000);
    vehicles.AddTare(QStringLiteral("PO 7777A"), true, 14250, 42000);
    vehicles.AddTare(QStringLiteral("GD 11111"), false, 12980, 0);
}
TTareItem *sampleTare()
{
    // The tares go in before a window asks for them, so the callers need not add them first.
    sampleTares();
    // One static item serves both the tare picker and the tare window, so what one writes into it
    // is there when the other opens.
    static TTareItem t;
    return &t;
}
} // namespace

static const TScreenAdd add{
    {"FormVehTara", [](QWidget *main) {
         // This window takes no tare item, so the sample tares are added here directly and not
         // through sampleTare.
         sampleTares();
         return new TFormVehTara(main, nullptr, opts(main));
     }},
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
    {"FormChooseCar", [](QWidget *main) {
         // A widget may be made only once the application object exists, so the field is a static
         // inside the lambda and not one of the file. Its two plates, parted by a semicolon, are
         // set only the first time.
         static QLineEdit target(QStringLiteral("AB123;CD456"));
         return new TFormChooseCar(main, &target, nullptr, true);
     }},
    {"FormCustomMass", [](QWidget *main) { return new TFormCustomMass(main, opts(main), sampleValue(1), 1); }},
    {"FormCustomMassPieces",
     [](QWidget *main) {
         return new TFormCustomMass(main, opts(main), sampleValue(2), 1, TDecimal::FromString(QStringLiteral("2.5")));
     }},
    {"FormBigInfoBarier", [](QWidget *main) { return new TFormBigInfoBarier(main, 4000, strtxtDifferentTypeOfScale); }},
    {"FormCmbAssembly", [](QWidget *main) {
         // The window is given the address of this list, which must therefore outlive the lambda.
         // It is not emptied between openings.
         static QList<int> result;
         return new TFormCmbAssembly(main, 0, 0, sampleSets(), &result, opts(main));
     }},
    {"FormInwards", [](QWidget *main) { return TFormInwards::CreateForWeighing(main, opts(main)); }},
    {"FormInwardsTaring", [](QWidget *main) { return TFormInwards::CreateForTaring(main, opts(main)); }},
    {"FormWeightListAdd", [](QWidget *main) { return new TFormWeightListAdd(main, false, 0, -1, 0, opts(main)); }},
};
