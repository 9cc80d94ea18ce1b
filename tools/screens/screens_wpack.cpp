// The packaging window of a weighing part, opened from the weighing window with two
// lines already taken; the dictionary of packaging kinds with a few sample kinds, the
// kind's editor and the two piece-count dialogs.
#include "tools/screens/Screens.h"

#include "shell/frmMainVyk.h"
#include "shell/vykWeightClasses.h"
#include "stock/StockRegistration.h"
#include "stock/packaging/modBox.h"
#include "weighing/window/frmBoxAmount.h"
#include "weighing/window/frmBoxList.h"
#include "weighing/window/frmContainer.h"
#include "weighing/window/frmDoubleWeight.h"

namespace {

void sampleKinds(TWeightOpt *o);

QWidget *packagingWindow(QWidget *main)
{
    auto *m = qobject_cast<TFormMainVyk *>(main);
    TWeightOpt *o = m ? m->GetStationOptions() : nullptr;
    sampleKinds(o);
    // The packaging kinds are read with the weighing window's module.
    TFormDoubleWeight *w = TFormDoubleWeight::Create(main, o);
    static TBoxOper boxes;
    boxes.Lines = {
        {0, 0, QStringLiteral("PAL"), QStringLiteral("Paleta EUR"), 25, 12, 4, false},
        {0, 0, QStringLiteral("SKR"), QStringLiteral("Skrzynka"), TDecimal::FromScaled(15, 1), 40, 0, false},
    };
    TFormBoxList *box = TFormBoxList::CreateForWeighing(main, false, &boxes, o,
                                                        w->IsReady() ? w->Controller().Module() : nullptr);
    w->setParent(box, w->windowFlags()); // goes with the packaging window
    return box;
}

TWeightOpt *stationOptions(QWidget *main)
{
    auto *m = qobject_cast<TFormMainVyk *>(main);
    return m ? m->GetStationOptions() : nullptr;
}

// Three kinds of the sample station, made once.
void sampleKinds(TWeightOpt *o)
{
    TModuleBox *m = EnsureModuleBox(o);
    if (!PackagingDictionary().Search(QString()).empty())
        return;
    m->SavePackaging(0, QStringLiteral("EUR"), TDecimal::FromString(QStringLiteral("25")), QStringLiteral("PALETA EUR"));
    m->SavePackaging(0, QStringLiteral("SKR"), TDecimal::FromString(QStringLiteral("1.5")), QStringLiteral("SKRZYNKA"));
    m->SavePackaging(0, QStringLiteral("PJ"), TDecimal::FromString(QStringLiteral("12.75")),
                     QStringLiteral("PALETA JEDNORAZOWA"));
}

TBoxItem sampleKind()
{
    return {0, 1, QStringLiteral("EUR"), QStringLiteral("PALETA EUR"), 25, 3, 0, false};
}

} // namespace

static const TScreenAdd add{
    {"FormBoxList", [](QWidget *main) { return packagingWindow(main); }},
    {"FormBoxListDictionary",
     [](QWidget *main) {
         TWeightOpt *o = stationOptions(main);
         sampleKinds(o);
         return TFormBoxList::Create(main, false, o);
     }},
    {"FormBoxEdit",
     [](QWidget *main) {
         TWeightOpt *o = stationOptions(main);
         sampleKinds(o);
         return TFormBoxEdit::CreateEdit(main, false, o, sampleKind());
     }},
    {"FormChooseList",
     [](QWidget *main) {
         static TBoxOper boxes;
         return new TFormChooseList(main, 1, &boxes, sampleKind());
     }},
    {"FormBoxAmount",
     [](QWidget *main) {
         static TBoxOper boxes;
         boxes.Lines = {sampleKind()};
         return new TFormBoxAmount(main, false, boxes.Lines[0], &boxes);
     }},
};
