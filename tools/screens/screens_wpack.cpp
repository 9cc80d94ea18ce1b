// The packaging window of a weighing part, opened from the weighing window with two
// lines already taken.
#include "tools/screens/Screens.h"

#include "shell/frmMainVyk.h"
#include "shell/vykWeightClasses.h"
#include "weighing/window/frmBoxList.h"
#include "weighing/window/frmDoubleWeight.h"

namespace {

QWidget *packagingWindow(QWidget *main)
{
    auto *m = qobject_cast<TFormMainVyk *>(main);
    TWeightOpt *o = m ? m->GetStationOptions() : nullptr;
    // The packaging kinds are read with the weighing window's module.
    TFormDoubleWeight *w = TFormDoubleWeight::Create(main, o);
    static TBoxOper boxes;
    boxes.Lines = {
        {0, 0, QStringLiteral("PAL"), QStringLiteral("Paleta EUR"), 25, 12, 4, false},
        {0, 0, QStringLiteral("SKR"), QStringLiteral("Skrzynka"), 1.5, 40, 0, false},
    };
    TFormBoxList *box = TFormBoxList::CreateForWeighing(main, false, &boxes, o,
                                                        w->IsReady() ? w->Controller().Module() : nullptr);
    w->setParent(box, w->windowFlags()); // goes with the packaging window
    return box;
}

} // namespace

static const TScreenAdd add{
    {"FormBoxList", [](QWidget *main) { return packagingWindow(main); }},
};
