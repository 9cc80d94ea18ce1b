// The axle, train and loading windows of the weighing side.
#include "tools/screens/Screens.h"

#include "core/ModuleCommonDBRoutines.h"
#include "shell/frmMainVyk.h"

#include <QLineEdit>
#include <QRadioButton>
#include "weighing/axles/frameTrainWeighing.h"
#include "weighing/axles/frmAxleDynamicWgt.h"
#include "weighing/axles/frmLoading.h"
#include "weighing/axles/frameAxleType.h"
#include "weighing/axles/frmAxleType.h"
#include "weighing/axles/frmAxleTypesGrid.h"
#include "weighing/axles/frmWgtAxle.h"
#include "devices/LoadWgt.h"

namespace {
// The axle, train and loading windows are built over samples made in memory: a vehicle type, a
// train of wagons and a series of scale readings. The builders of the type and the train refill
// one static object at each call and return its address, so windows showing the axle type share it
// and a later call resets it for them all. The options pointer is null when main is not a
// TFormMainVyk, and the makers pass it on as it is.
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
    // The two groups together name axles 1 to 3, matching AxleCount. Their limits add up to 28000,
    // above the vehicle's own 26000, so a full load meets the vehicle limit first.
    for (auto [axles, limit] : {std::pair{QStringLiteral("1"), 10000}, std::pair{QStringLiteral("2,3"), 18000}}) {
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
    // The train is static and wagons are appended below; without clearing, a second call would
    // give six.
    t.Wagons.clear();
    t.LocomotiveAxleCount = 6;
    for (int i = 1; i <= 3; ++i) {
        auto w = std::make_unique<TItemTrainWeighing>();
        w->RecordNo = i;
        w->WagonNumber = QStringLiteral("31 51 5340 12%1-0").arg(i);
        w->AxleCount = 4;
        w->WeighingTime = QDateTime(QDate(2026, 12, 17), QTime(10, 15 + i));
        // The masses come to 61000, 62000 and 63000. The status further down is set by hand next
        // to the speed, not worked out from it, so change both together.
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
         // One mass for each axle of the sample type: 6800 is under the first group's 10000, 9100
         // + 8900 = 18000 just reaches the tandem's limit, and the total of 24800 stays below
         // 26000.
         for (double m : {6800.0, 9100.0, 8900.0})
             w->AddAxleMass(1, true, m);
         w->FinishWeighing(1, -1);
         return w;
     }},
    {"FormTrainDynamicWgt", [](QWidget *main) { return new TFormTrainDynamicWgt(main, sampleTrain(), opts(main), 1); }},
    {"FormWgtAxle", [](QWidget *main) {
         auto *w = new TFormWgtAxle(main, QString(), 0, nullptr, opts(main));
         TAxleDataList samples;
         qint64 t = 0;
         // The levels are running totals of the axle masses used above: 6800, then 9100 more, then
         // 8900 more, as if the axles rolled on one by one.
         for (auto [level, count] : {std::pair{6800.0, 80}, std::pair{15900.0, 80}, std::pair{24800.0, 120}})
             for (int i = 0; i < count; ++i) {
                 auto s = std::make_unique<TAxleDataItem>();
                 s->Mass = level + (i % 7) * 10;
                 // t runs on across the levels, so times keep rising in steps of 50 and the last
                 // of the 280 samples is at 14000.
                 s->SampleTime = t += 50;
                 samples.push_back(std::move(s));
             }
         w->AddSamples(samples);
         w->SetDefaultParams();
         w->actAxCalculateExecute();
         return w;
     }},
    // The frames are shown as windows of their own: a child of the main window would
    // be drawn over nothing (a blank picture).
    {"FrameAxleType", [](QWidget *main) {
         auto *f = new TFrameAxleType(nullptr, opts(main));
         f->SetAxleType(sampleType());
         // expandedTo takes the larger value in each direction: a hint of 500 x 450 becomes 640 x
         // 450.
         f->resize(f->sizeHint().expandedTo(QSize(640, 420)));
         return f;
     }},
    {"FormAxleType", [](QWidget *main) {
         auto *w = new TFormAxleType(main, sampleType(), opts(main));
         w->EdtName->setText(sampleType()->Name);
         return w;
     }},
    {"FormAxleTypesGrid", [](QWidget *main) { return new TFormAxleTypesGrid(main, nullptr, opts(main)); }},
    {"FormLoading", [](QWidget *main) {
         static TLoadWgt load(0);
         return new TFormLoading(main, opts(main), &load);
     }},
    {"FrameTrainWeighing", [](QWidget *main) {
         auto *f = new TFrameTrainWeighing(nullptr, opts(main));
         f->RbDynamic->setChecked(true);
         f->resize(f->sizeHint().expandedTo(QSize(640, 260)));
         return f;
     }},
};
