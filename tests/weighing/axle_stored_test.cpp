// Axle masses measured for a weighing are stored with it and come back with the
// definition of its axle type when the weighing is opened again, so that the groups,
// limits and check show as they did when it was weighed.
#include <gtest/gtest.h>

#include "core/ModuleCommonDB.h"
#include "weighing/axles/AxleCheck.h"
#include "weighing/record/modDoubleWeight.h"
#include "weighing/support/WeighingFixture.h"

namespace {

class AxleStored : public WeighingDbTest
{
protected:
    void SetUp() override
    {
        WeighingDbTest::SetUp();
        opt().RoundingIndex = 0;
        opt().CustomerTable->Active = false;
        for (auto &t : opt().DictionaryTables)
            t->Active = false;
        common = std::make_unique<TModuleCommonDB>(nullptr, nullptr);
        dw = std::make_unique<TModuleDoubleWeight>(nullptr, &opt());
    }
    void TearDown() override
    {
        dw.reset();
        common.reset();
        WeighingDbTest::TearDown();
    }
    // A country-1 tractor with a single and a tandem group; "1RS2RD" gives the axle
    // codes RS, RD, RD.
    int storeType()
    {
        TItemAxleType t;
        t.CountryId = 1;
        t.AxleCount = 3;
        t.Name = QStringLiteral("Ciągnik 3-osiowy");
        t.Description = QStringLiteral("1RS2RD");
        t.LimitKg = 26000;
        for (auto [axles, limit] : {std::pair{QStringLiteral("1"), 10000}, std::pair{QStringLiteral("2,3"), 18000}}) {
            auto g = std::make_unique<TItemAxleTypeDetail>();
            g->AxleList = axles;
            g->PermittedMass = limit;
            t.Groups.push_back(std::move(g));
        }
        return common->SaveAxleType(t);
    }
    TWeighingRequest request(double mass)
    {
        TWeighingRequest r;
        r.CompanyId = 1;
        r.ScaleNumber = 1;
        r.ScaleDbId = 1;
        r.ScaleKindLetter = QStringLiteral("S");
        r.StationName = QStringLiteral("STANOWISKO-1");
        r.CarNumber = QStringLiteral("WX 5555");
        r.Mass = mass;
        r.UserId = 1;
        r.WeighingTypeId = 1;
        return r;
    }
    std::unique_ptr<TModuleCommonDB> common;
    std::unique_ptr<TModuleDoubleWeight> dw;
};

TEST_F(AxleStored, AxlesComeBackWithTheirTypeWhenTheWeighingIsOpened)
{
    const int typeId = storeType();
    ASSERT_GT(typeId, 0);
    TWeighingItem w(&opt());
    w.Reset(true);
    w.Parts[0]->InitTitlesFromOptions(opt());
    common->LoadAxleDataOwnTransaction(typeId, w.AxleType, 0);
    ASSERT_EQ(w.AxleType.Groups.size(), 2u);
    // Three axles as the dynamic window leaves them: not yet assigned to a pass.
    for (double m : {7400.0, 8900.0, 8850.0}) {
        auto a = std::make_unique<TAxleItemValueSum>();
        a->AxleNumber = int(w.AxleType.Axles.size()) + 1;
        a->Mass = m;
        w.AxleType.Axles.push_back(std::move(a));
    }
    const TWeighingStoreResult r = dw->DoSingleWeighing(w, request(25150));
    ASSERT_TRUE(r.Stored) << r.Reason.toStdString();
    EXPECT_EQ(scalarInt(QStringLiteral("select count(*) from WAZENIA_OSIE where ID_WAZENIA = %1").arg(r.Id)), 3);

    TWeighingItem back(&opt());
    ASSERT_EQ(dw->LoadWeighing(r.Id, 0, back), 1);
    EXPECT_EQ(back.AxleType.Id, typeId);
    EXPECT_EQ(back.AxleType.Name, QStringLiteral("Ciągnik 3-osiowy"));
    ASSERT_EQ(back.AxleType.Groups.size(), 2u);
    ASSERT_EQ(back.AxleType.Axles.size(), 3u);
    EXPECT_EQ(back.AxleType.Axles[1]->Mass, 8900);
    EXPECT_EQ(back.AxleType.Axles[1]->WeighingKind, 3);
    // The axle codes of the type's country give the single axles their loads.
    EXPECT_EQ(back.AxleType.Axles[0]->PermittedLoad, 7000);
    EXPECT_EQ(back.AxleType.Axles[2]->PermittedLoad, 11000);
    const TAxleCheckResult check = CheckLimits(back.AxleType, 0);
    EXPECT_EQ(check.Result, 1);
    ASSERT_EQ(check.GroupResults.size(), 2u);
    EXPECT_EQ(check.GroupResults[1].FirstMass, 8900 + 8860);

    // A weighing without a type brings its axles alone.
    TWeighingItem plain(&opt());
    plain.Reset(true);
    plain.Parts[0]->InitTitlesFromOptions(opt());
    auto a = std::make_unique<TAxleItemValueSum>();
    a->AxleNumber = 1;
    a->Mass = 5000;
    plain.AxleType.Axles.push_back(std::move(a));
    const TWeighingStoreResult p = dw->DoSingleWeighing(plain, request(5000));
    ASSERT_TRUE(p.Stored) << p.Reason.toStdString();
    TWeighingItem plainBack(&opt());
    ASSERT_EQ(dw->LoadWeighing(p.Id, 0, plainBack), 1);
    EXPECT_EQ(plainBack.AxleType.Id, 0);
    EXPECT_TRUE(plainBack.AxleType.Groups.empty());
    ASSERT_EQ(plainBack.AxleType.Axles.size(), 1u);
}

TEST_F(AxleStored, MeasurementsAndTheirKeptCopy)
{
    TItemAxleType t;
    t.AxleCount = 2;
    EXPECT_EQ(t.GetAxleCount(), 2);
    for (double m : {60.0, 4000.0}) {
        auto s = std::make_unique<TAxleDataItem>();
        s->Mass = m;
        t.AxleSamples.push_back(std::move(s));
    }
    t.Axles.push_back(std::make_unique<TAxleItemValueSum>());
    t.BackupAxleData();
    ASSERT_EQ(t.SavedAxleSamples.size(), 2u);
    EXPECT_NE(t.SavedAxleSamples[1].get(), t.AxleSamples[1].get());
    EXPECT_EQ(t.SavedAxleSamples[1]->Mass, 4000);
    TItemAxleType copy;
    AssignAxleType(copy, t);
    EXPECT_EQ(copy.AxleSamples.size(), 2u);
    EXPECT_EQ(copy.SavedAxleSamples.size(), 2u);
    t.ClearMeasurements();
    EXPECT_TRUE(t.Axles.empty());
    EXPECT_TRUE(t.AxleSamples.empty());
    EXPECT_EQ(t.SavedAxleSamples.size(), 2u); // the kept copy stays
    t.Clear(true);
    EXPECT_EQ(t.AxleCount, 0);
    EXPECT_EQ(t.SavedAxleSamples.size(), 2u);
}

} // namespace
