// The vehicle-position protection windows: the question (both forms) and the list.
#include "tools/screens/Screens.h"

#include "devices/vykScaleProtect.h"
#include "shell/frmMainVyk.h"
#include "shell/vykWeightClasses.h"
#include "weighing/station/frmScaleProtect.h"

namespace {
TWeightOpt *opts(QWidget *main)
{
    auto *m = qobject_cast<TFormMainVyk *>(main);
    return m ? m->GetStationOptions() : nullptr;
}
TFormScaleProtect *question(QWidget *main, bool deny)
{
    TWeightOpt *o = opts(main);
    const bool held = o && o->ScaleProtect && o->ScaleProtect->DNAWgt;
    if (o && o->ScaleProtect)
        o->ScaleProtect->DNAWgt = deny;
    auto *w = new TFormScaleProtect(main, o);
    if (o && o->ScaleProtect)
        o->ScaleProtect->DNAWgt = held;
    return w;
}
} // namespace

static const TScreenAdd add{
    {"FormScaleProtect", [](QWidget *main) { return question(main, false); }},
    {"FormScaleProtectDenied", [](QWidget *main) { return question(main, true); }},
    {"FormScaleProtectView", [](QWidget *main) { return new TFormScaleProtectView(main, opts(main)); }},
};
