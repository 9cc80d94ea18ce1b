// The weighing window with a weighing split into two parts (the second part's tab
// chosen) and with the plate drop-down of the vehicles in transit.
#include "tools/screens/Screens.h"

#include <QLineEdit>
#include <QTabBar>

#include "core/widgets/frameWeight.h"
#include "shell/frmMainVyk.h"
#include "shell/vykWeightClasses.h"
#include "weighing/window/frmDoubleWeight.h"

namespace {

QWidget *splitWeighingWindow(QWidget *main)
{
    auto *m = qobject_cast<TFormMainVyk *>(main);
    TWeightOpt *o = m ? m->GetStationOptions() : nullptr;
    const bool split = o && o->DivPercent;
    if (o)
        o->DivPercent = true;
    TFormDoubleWeight *w = TFormDoubleWeight::Create(main, o);
    if (o)
        o->DivPercent = split;
    if (!w->IsReady())
        return w;
    w->EdtCarNbr->setText(QStringLiteral("WGM 4411"));
    w->FrameCustomer->Edt->setText(QStringLiteral("ODBIORCA A"));
    w->TabSetDivider->setCurrentIndex(1); // the add tab: a second part
    w->FrameCustomer->Edt->setText(QStringLiteral("ODBIORCA B"));
    return w;
}

} // namespace

static const TScreenAdd add{
    {"FormDoubleWeightSplit", [](QWidget *main) { return splitWeighingWindow(main); }},
};
