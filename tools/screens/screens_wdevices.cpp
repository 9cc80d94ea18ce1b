// The weighing window with the outer ticket printers of the control module in its
// switches column (both printers set up, the first one ticked).
#include "tools/screens/Screens.h"

#include <QCheckBox>
#include <QLineEdit>

#include "devices/vykDadeCard.h"
#include "devices/vykOuterPrinter.h"
#include "shell/frmMainVyk.h"
#include "shell/vykWeightClasses.h"
#include "weighing/frames/frameWeightAddings.h"
#include "weighing/window/frmDoubleWeight.h"

namespace {

QWidget *withOuterPrinters(QWidget *main)
{
    auto *m = qobject_cast<TFormMainVyk *>(main);
    TWeightOpt *o = m ? m->GetStationOptions() : nullptr;
    if (!o)
        return TFormDoubleWeight::Create(main, o);
    // The station's own settings come back once the window is built.
    const quint8 program = o->DadeCard->ProgramCode;
    const TOuterPrinter one = *o->OuterPrinters[0], two = *o->OuterPrinters[1];
    const bool printIn = o->PrintIn;
    o->DadeCard->ProgramCode = 15;
    o->PrintIn = true;
    for (auto &p : o->OuterPrinters) {
        p->EthernetIP = QStringLiteral("192.168.1.50");
        p->EthernetPort = QStringLiteral("9100");
        p->IsWgtFirst = p->IsWgtSecond = true;
    }
    TFormDoubleWeight *w = TFormDoubleWeight::Create(main, o);
    o->DadeCard->ProgramCode = program;
    *o->OuterPrinters[0] = one;
    *o->OuterPrinters[1] = two;
    o->PrintIn = printIn;
    if (w->IsReady() && w->FrameWeightAddings)
        w->FrameWeightAddings->chbPrinterOuter1->setChecked(true);
    w->EdtCarNbr->setText(QStringLiteral("WGM 4411"));
    return w;
}

} // namespace

static const TScreenAdd add{
    {"FormDoubleWeightOuterPrinters", withOuterPrinters},
};
