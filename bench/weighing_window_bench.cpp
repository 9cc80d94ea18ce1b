// The weighing window's own time after the indicator confirmed a stable weight: the
// store of the weighing (one transaction on the embedded engine), the steps after it
// (tare, receipt choice, export, lights) and the reset of the window for the next
// vehicle with the refreshed transit count; receipt printing is not part of it.
// Goal: below 20 ms, for a first and for a second weighing.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>

#include "core/ModuleDataBase.h"
#include "core/modUser.h"
#include "core/vykConfig.h"
#include "core/vykDbSchema.h"
#include "core/vykTypes.h"
#include "scale/Scale.h"
#include "shell/vykWeightClasses.h"
#include "weighing/record/modDoubleWeight.h"
#include "weighing/window/WeighingController.h"

namespace {

struct BenchStation
{
    QTemporaryDir dir;
    TModuleDataBase *module = nullptr;
    TLicenceItem company;
    TUser user;
    TConfig store;
    std::unique_ptr<TWeightOpt> options;
    BenchStation()
    {
        module = new TModuleDataBase;
        TDbConnection *c = module->ConnectionVykDB;
        c->Params = {QStringLiteral("Database=") + dir.filePath(QStringLiteral("bench.fdb")),
                     QStringLiteral("User_Name=SYSDBA"), QStringLiteral("Protocol=Local"),
                     QStringLiteral("CharacterSet=UTF8")};
        BuildStationDatabaseFile(*c, true);
        c->Open();
        OwnerCompany = &company;
        user.Id = 1;
        CurrentUser = &user;
        store.AutoCreate = true;
        store.SetAutoSave(false);
        options = std::make_unique<TWeightOpt>(&store);
        TWeightOpt &o = *options;
        o.DoubleWeight = true;
        o.SingleWeight = true;
        o.KeepDevicesOpen = true;
        o.CustomerTable->Active = true;
        o.Scales[0]->Active = true;
        o.ScaleObjects[0]->Active = true;
        o.ScaleObjects[0]->SetDatabaseId(1);
        o.SelectScale(1, true);
    }
};

BenchStation &station()
{
    static BenchStation instance;
    return instance;
}

// A controller waiting for its confirmed weight, as the window leaves it after the checks.
void startRequest(weighwin::TWeighingController &c, const QString &plate, int loadedFirst)
{
    c.Ready = true;
    if (loadedFirst > 0)
        c.LoadFirstWeighing(loadedFirst);
    c.Entry.Plate = plate;
    c.Entry.WeighingTypeId = 1;
    c.Entry.SelectedMode = loadedFirst > 0 ? weighwin::ModeSecond : weighwin::ModeFirst;
    c.DoMeasure(weighwin::RequestScale);
}

// The measurement window's side: the store, its OK and its close.
bool confirmed(weighwin::TWeighingController &c)
{
    if (!c.SaveMeasuredWeighing(c.MeasureKind(), 0, 0, false))
        return false;
    c.AfterWeighingSaved();
    c.FinishRequest();
    return true;
}

weighwin::TWeighingController &controller()
{
    static weighwin::TWeighingController c(station().options.get());
    static bool once = [] {
        c.Hooks.StartMeasurement = [](int, int) { return true; };
        return true;
    }();
    (void)once;
    return c;
}

} // namespace

static void BM_FirstWeighingConfirmedToReset(benchmark::State &state)
{
    weighwin::TWeighingController &c = controller();
    TWeightOpt &o = *station().options;
    int n = 0;
    for (auto _ : state) {
        state.PauseTiming();
        o.CurrentMass = 41000;
        startRequest(c, QStringLiteral("WB %1").arg(++n), 0);
        state.ResumeTiming();
        if (!confirmed(c))
            state.SkipWithError("first weighing not stored");
    }
}
BENCHMARK(BM_FirstWeighingConfirmedToReset)->Unit(benchmark::kMillisecond);

static void BM_SecondWeighingConfirmedToReset(benchmark::State &state)
{
    weighwin::TWeighingController &c = controller();
    TWeightOpt &o = *station().options;
    int n = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const QString plate = QStringLiteral("WS %1").arg(++n);
        o.CurrentMass = 41000;
        startRequest(c, plate, 0);
        confirmed(c);
        const int first = o.LastWeighingId;
        o.CurrentMass = 15000;
        startRequest(c, plate, first);
        state.ResumeTiming();
        if (!confirmed(c))
            state.SkipWithError("second weighing not stored");
    }
}
BENCHMARK(BM_SecondWeighingConfirmedToReset)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
