// The weighing window on a railway scale with the train indicator (the train panel,
// in dynamic mode) and on an axle scale (the axle page of the side panel).
#include "tools/screens/Screens.h"

#include <QLineEdit>
#include <QRadioButton>

#include <algorithm>

#include "scale/Scale.h"
#include "shell/frmMainVyk.h"
#include "shell/vykWeightClasses.h"
#include "weighing/axles/WeighingWindowAxles.h"
#include "weighing/axles/frameTrainWeighing.h"
#include "weighing/window/frmDoubleWeight.h"

namespace {

// The window built while scale 1 is active with the kind and indicator; the
// station's own scale comes back afterwards (the window keeps what it built).
TFormDoubleWeight *weighingWindowOn(QWidget *main, int Kind, int Code)
{
    auto *m = qobject_cast<TFormMainVyk *>(main);
    TWeightOpt *o = m ? m->GetStationOptions() : nullptr;
    TScale *s = o ? o->ScaleObjects[0].get() : nullptr;
    const int kind = s ? s->Kind : 0;
    const quint8 code = s ? s->ProtocolCode : 0;
    const bool active = o && o->Scales[0]->Active;
    if (s) {
        s->Kind = Kind;
        s->ProtocolCode = quint8(Code);
        o->Scales[0]->Active = true;
    }
    TFormDoubleWeight *w = TFormDoubleWeight::Create(main, o);
    if (w->IsReady()) {
        w->EdtCarNbr->setText(Kind == 1 ? QStringLiteral("31 51 5335 123-4") : QStringLiteral("WGM 7575"));
        if (w->Axles() && w->Axles()->TrainFrame && Kind == 1)
            w->Axles()->TrainFrame->RbDynamic->setChecked(true);
        w->resize(w->width(), std::max(w->height(), w->sizeHint().height()));
        // The window was made over an active scale of its kind: it shows that scale's
        // reading, as on a station with it (the sample station's own scale is off again
        // afterwards, which would leave the display blank).
        const double mass = Kind == 1 ? 63240 : 24180;
        w->ShowLiveMass(1, mass, o->FormatMassWithUnit(-1, mass));
    }
    if (s) {
        s->Kind = kind;
        s->ProtocolCode = code;
        o->Scales[0]->Active = active;
    }
    return w;
}

} // namespace

static const TScreenAdd add{
    {"FormDoubleWeightTrain", [](QWidget *main) { return weighingWindowOn(main, 1, 42); }},
    {"FormDoubleWeightAxles", [](QWidget *main) { return weighingWindowOn(main, 0, 75); }},
};
