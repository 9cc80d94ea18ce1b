// Train weighings on the embedded engine, with forced writes on as every station runs:
// a 60-wagon train of a set weighed back in motion (60 open first weighings completed
// and linked to their wagons, one transaction) against the same 60 completions stored
// one by one by the weighing register's own second-weighing store, in interleaved pairs.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QTemporaryDir>

#include <memory>

#include "BenchSupport.h"
#include "core/ModuleDataBase.h"
#include "core/vykDbSchema.h"
#include "stock/wagonsets/modComposition.h"
#include "weighing/record/modDoubleWeight.h"

namespace {

constexpr int kWagons = 60;

struct Station
{
    QTemporaryDir dir;
    TModuleDataBase database;
    std::unique_ptr<TModuleComposition> sets;
    std::unique_ptr<TModuleDoubleWeight> register_;
    int setNo = 0;
    Station()
    {
        vykbench::OpenNewStation(database, dir.filePath(QStringLiteral("wagons.fdb")));
        sets = std::make_unique<TModuleComposition>(nullptr, nullptr);
        register_ = std::make_unique<TModuleDoubleWeight>(nullptr, nullptr, database.ConnectionVykDB);
    }
    TDbConnection &connection() { return *database.ConnectionVykDB; }

    // A set of 60 wagons weighed in: its train, ready to be weighed back.
    TItemLocomotiveWeighing loadedTrain()
    {
        const int set = sets->SaveComposition(0, QStringLiteral("Bench %1").arg(++setNo), QString(), 0, 0, 0, 1,
                                              QDateTime::currentDateTime(), false, false);
        connection().ExecuteDirect(
            QStringLiteral("execute block as declare i integer = 0; declare k integer; declare z integer; begin "
                           "while (i < %1) do begin k = next value for GEN_KARTY_ID; "
                           "insert into KARTY (ID, NR_REJESTRACYJNY, USUNIETY) values (:k, 'B%2-' || :i, 0); "
                           "z = next value for GEN_SKLAD_ZESTAW_ID; "
                           "insert into SKLAD_ZESTAW (ID, ID_SKLAD, ID_ZESTAW, LP, USUNIETY) values (:z, %3, :k, :i + 1, 0); "
                           "i = i + 1; end end")
                .arg(kWagons)
                .arg(setNo)
                .arg(set));
        TItemLocomotiveWeighing in = measured(set, 80000);
        sets->SaveDynamicTrainWeighing(in, 1, 1, 1, 1, QStringLiteral("BENCH"), QStringLiteral("K"));
        return measured(set, 22000);
    }
    TItemLocomotiveWeighing measured(int set, double mass)
    {
        TItemLocomotiveWeighing t;
        sets->LoadSetWagons(set, t.Wagons);
        int n = 0;
        for (auto &w : t.Wagons) {
            w->RecordNo = ++n;
            w->AxleCount = 4;
            w->Mass = mass + n;
            w->Speed = 6;
            w->Status = 0;
            w->WeighingTime = QDateTime::currentDateTime();
        }
        return t;
    }
    // 60 open first weighings of the register, loaded as its second-weighing store takes them.
    std::vector<std::unique_ptr<TWeighingItem>> openWeighings()
    {
        std::vector<std::unique_ptr<TWeighingItem>> out;
        for (int i = 0; i < kWagons; ++i) {
            auto w = std::make_unique<TWeighingItem>(nullptr);
            w->Reset(true);
            const TWeighingStoreResult first = register_->DoFirstWeighing(*w, request(80000));
            register_->LoadWeighing(first.Id, 1, *w);
            out.push_back(std::move(w));
        }
        return out;
    }
    static TWeighingRequest request(double mass)
    {
        TWeighingRequest r;
        r.CompanyId = 1;
        r.ScaleNumber = 1;
        r.ScaleDbId = 1;
        r.ScaleKindLetter = QStringLiteral("K");
        r.StationName = QStringLiteral("BENCH");
        r.CarNumber = QStringLiteral("B 1");
        r.Mass = mass;
        r.UserId = 1;
        r.Manual = true;
        return r;
    }
};

Station &station()
{
    static Station instance;
    return instance;
}

} // namespace

// "ratio": the train's store against the 60 single stores, pair by pair.
static void BM_DynamicTrainOf60Wagons(benchmark::State &state)
{
    Station &s = station();
    if (!vykbench::ForcedWritesOn(s.connection())) {
        state.SkipWithError("the station database runs without forced writes");
        return;
    }
    vykbench::TPairs pairs;
    bool failed = false;
    for (auto _ : state) {
        TItemLocomotiveWeighing train = s.loadedTrain();
        auto singles = s.openWeighings();
        auto storeTrain = [&] {
            failed = !s.sets->SaveDynamicTrainWeighing(train, 1, 1, 1, 1, QStringLiteral("BENCH"), QStringLiteral("K")) ||
                     failed;
        };
        auto storeSingles = [&] {
            for (auto &w : singles)
                failed = !s.register_->DoSecondWeighing(*w, Station::request(22000)).Stored || failed;
        };
        // The side that goes first changes from pair to pair.
        double trainUs = 0, singlesUs = 0;
        if (pairs.Count() % 2 == 0) {
            trainUs = vykbench::TPairs::timed(storeTrain);
            singlesUs = vykbench::TPairs::timed(storeSingles);
        } else {
            singlesUs = vykbench::TPairs::timed(storeSingles);
            trainUs = vykbench::TPairs::timed(storeTrain);
        }
        pairs.Add(trainUs, singlesUs);
        state.SetIterationTime(trainUs / 1e6);
    }
    if (failed)
        state.SkipWithError("a weighing was not stored");
    pairs.Report(state, "ratio", "train_of_60", "sixty_second_weighings");
}
BENCHMARK(BM_DynamicTrainOf60Wagons)->Unit(benchmark::kMillisecond)->Iterations(10)->UseManualTime();

VYKBENCH_MAIN()
