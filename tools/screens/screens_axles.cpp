// The axle, train and loading windows of the weighing side.
#include "tools/screens/Screens.h"

#include "core/ModuleCommonDBRoutines.h"
#include "shell/frmMainVyk.h"

#include <QRadioButton>
#include "weighing/axles/frameTrainWeighing.h"
#include "weighing/axles/frmAxleDynamicWgt.h"
#include "weighing/axles/frmLoading.h"
#include "devices/LoadWgt.h"

namespace {
TWeightOpt *opts(QWidget *main)
{
    auto *m = qobject_cast<TFormMainVyk *>(main);
    return m ? m->GetStationOptions() : nullptr;
}
// A three-axle tipper with a front axle and a tandem.
TItemAxleType *sampleType()
{
    static TItemAxleType t;
    t.Clear(true);
    t.Id = 1;
    t.CountryId = 3;
    t.AxleCount = 3;
    t.Name = QStringLiteral("Wywrotka 3-osiowa");
    t.LimitKg = 26000;
    for (auto [axles, limit] : {std::pair{QStringLiteral("1"), 10000.0}, std::pair{QStringLiteral("2,3"), 18000.0}}) {
        auto g = std::make_unique<TItemAxleTypeDetail>();
        g->AxleList = axles;
        g->PermittedMass = limit;
        t.Groups.push_back(std::move(g));
    }
    return &t;
}
// A train of three wagons, the last one too fast.
TItemLocomotiveWeighing *sampleTrain()
{
    static TItemLocomotiveWeighing t;
    t.Wagons.clear();
    t.LocomotiveAxleCount = 6;
    for (int i = 1; i <= 3; ++i) {
        auto w = std::make_unique<TItemTrainWeighing>();
        w->RecordNo = i;
        w->WagonNumber = QStringLiteral("31 51 5340 12%1-0").arg(i);
        w->AxleCount = 4;
        w->WeighingTime = QDateTime(QDate(2026, 12, 17), QTime(10, 15 + i));
        w->Mass = 60000 + 1000 * i;
        w->Speed = i == 3 ? 9.2 : 5.4;
        w->Status = i == 3 ? -2 : 0;
        t.Wagons.push_back(std::move(w));
    }
    return &t;
}
} // namespace

static const TScreenAdd add{
    {"FormAxleDynamicWgt", [](QWidget *main) {
         auto *w = new TFormAxleDynamicWgt(main, 1, sampleType(), opts(main));
         w->ShowSpeed(1, 5.5);
         for (double m : {6800.0, 9100.0, 8900.0})
             w->AddAxleMass(1, true, m);
         w->FinishWeighing(1, -1);
         return w;
     }},
    {"FormTrainDynamicWgt", [](QWidget *main) { return new TFormTrainDynamicWgt(main, sampleTrain(), opts(main), 1); }},
    {"FormLoading", [](QWidget *main) {
         static TLoadWgt load(0);
         return new TFormLoading(main, opts(main), &load);
     }},
    {"FrameTrainWeighing", [](QWidget *main) {
         auto *f = new TFrameTrainWeighing(main, opts(main));
         f->RbDynamic->setChecked(true);
         return f;
     }},
};
