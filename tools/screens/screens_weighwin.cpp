// The weighing window in each of its modes: none chosen, first, second (a loaded
// entry mass) and single (a tare entered).
#include "tools/screens/Screens.h"

#include <QLabel>
#include <QLineEdit>
#include <QDoubleSpinBox>

#include "shell/frmMainVyk.h"
#include "shell/vykWeightClasses.h"
#include "weighing/window/frmDoubleWeight.h"

namespace {

TFormDoubleWeight *weighingWindow(QWidget *main, int mode)
{
    auto *m = qobject_cast<TFormMainVyk *>(main);
    TFormDoubleWeight *w = TFormDoubleWeight::Create(main, m ? m->GetStationOptions() : nullptr);
    if (!w->IsReady())
        return w;
    // The sample station has no scale switched on: no live mass is shown.
    w->EdtCarNbr->setText(QStringLiteral("WGM 4411"));
    switch (mode) {
    case weighwin::ModeFirst:
        w->SetWeighingMode(weighwin::ModeFirst, false);
        break;
    case weighwin::ModeSecond:
        w->SetWeighingMode(weighwin::ModeSecond, false);
        w->ShowMasses(41230, 14590, 26640, TWeighingItem::KindSecond);
        break;
    case weighwin::ModeSingle:
        w->EdtTara->setValue(14590);
        w->SetWeighingMode(weighwin::ModeSingle, false);
        break;
    default:
        break;
    }
    return w;
}

} // namespace

static const TScreenAdd add{
    {"FormDoubleWeight", [](QWidget *main) { return weighingWindow(main, weighwin::ModeNone); }},
    {"FormDoubleWeightFirst", [](QWidget *main) { return weighingWindow(main, weighwin::ModeFirst); }},
    {"FormDoubleWeightSecond", [](QWidget *main) { return weighingWindow(main, weighwin::ModeSecond); }},
    {"FormDoubleWeightSingle", [](QWidget *main) { return weighingWindow(main, weighwin::ModeSingle); }},
};
