// The stock items in memory: the loss rule of a process line (exact decimals, the
// percentage of what is left after the kilogram loss, rounded half away from zero),
// the process total, the tree nodes and operation rows made from database rows, the
// store item's copy, and masses shown and typed in the station's unit.
#include <gtest/gtest.h>

#include "core/ItemSimpleStore.h"
#include "core/ModuleDispacher.h"
#include "core/frmConst.h"
#include "core/frmRes.h"
#include "core/decimal/Decimal.h"
#include "shell/support/OptionsFixture.h"
#include "stock/store/vykStore.h"

#include "../shell/support/OptionsFixture.cpp"

using namespace DecimalLiterals;

namespace {

// Needs no database: the tests build rows and items by hand and compare what the model makes of
// them. The two forms are made once for the suite and shared by its tests, while the options
// belong to the fixture object, which googletest builds anew for each test.
class StoreModel : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // The dispatcher is set up before the two forms, and the forms are deleted in the reverse
        // of the order they were made in.
        EnsureModuleDispacher();
        formConst = new TFormConst;
        formRes = new TFormRes;
    }
    static void TearDownTestSuite()
    {
        delete formRes;
        delete formConst;
    }
    static inline TFormConst *formConst = nullptr;
    static inline TFormRes *formRes = nullptr;
    vyktest::OptionsFixture options;
};

// Amounts are kept as text and parsed into TDecimal, because a double could not hold a value such
// as 0.03 exactly and the half-way roundings would become unreliable.
struct LossCase
{
    const char *Mass, *LossKg, *LossPercent, *Net;
};

const LossCase kLoss[] = {
    {"1000", "50", "2.5", "926.25"},     // the rule's own example
    {"1000", "0", "0", "1000"},          // no loss: the whole mass
    {"100", "100", "10", "0"},           // the kilogram loss takes all
    {"100", "100.01", "0", "0"},         // a gram of ten above the mass: no negative mass
    {"10.01", "0", "33.3", "6.68"},      // 3.33333 rounds to 3.33
    {"0.03", "0", "50", "0.01"},         // 0.015 rounds half away from zero to 0.02
    {"200", "0.5", "12.5", "174.56"},    // 24.9375 rounds to 24.94
};

} // namespace

// The percentage applies to what the kilogram loss leaves, not to the full mass: 1000 less 50
// leaves 950, 2.5 % of that is 23.75, and 926.25 remains. Taking 2.5 % of 1000 would give 925
// instead.
TEST_F(StoreModel, NetAfterLossTakesKilogramsThenTheRoundedPercentage)
{
    for (const LossCase &c : kLoss) {
        TStoreProcessItem line;
        line.Mass = TDecimal::FromString(QString::fromLatin1(c.Mass));
        line.LossKg = TDecimal::FromString(QString::fromLatin1(c.LossKg));
        line.LossPercent = TDecimal::FromString(QString::fromLatin1(c.LossPercent));
        EXPECT_EQ(line.GetNetAfterLoss(), TDecimal::FromString(QString::fromLatin1(c.Net)))
            << c.Mass << " less " << c.LossKg << " kg and " << c.LossPercent << " %";
    }
}

TEST_F(StoreModel, ProcessTotalsAddTheLinesAfterAndBeforeLoss)
{
    TStoreProcess p;
    // A process without lines totals zero, and a new one already carries a valid date.
    EXPECT_EQ(p.GetNetTotal(), TDecimal());
    EXPECT_TRUE(p.OperDate.isValid());
    for (const LossCase &c : kLoss) {
        auto l = std::make_unique<TStoreProcessItem>();
        l->Mass = TDecimal::FromString(QString::fromLatin1(c.Mass));
        l->LossKg = TDecimal::FromString(QString::fromLatin1(c.LossKg));
        l->LossPercent = TDecimal::FromString(QString::fromLatin1(c.LossPercent));
        p.Lines.push_back(std::move(l));
    }
    // The total adds line results that are already rounded, here 2107.50. The line whose loss
    // exceeds its mass counts as 0, so it takes nothing from the other lines.
    EXPECT_EQ(p.GetNetTotal(), 926.25_d + 1000 + 0 + 0 + 6.68_d + 0.01_d + 174.56_d);
    EXPECT_EQ(p.GetMassTotal(), 1000 + 1000 + 100 + 100 + 10.01_d + 0.03_d + 200);
}

TEST_F(StoreModel, TreeNodesFromRows)
{
    TStoreRec r;
    r.Kind = snkStore;
    r.ImageIndex = siStore;
    r.ProductId = 7;
    r.Caption = QStringLiteral("Plac A");
    r.StockTotal = 12.5_d;
    r.StockIn = 20;
    r.StockOut = -7.5_d;
    r.Year = 2026;
    r.Month = 4;
    r.ParentWasteId = 9;
    // For a store row the ProductId column carries the store's id, so 7 ends up in both StoreId
    // and ProductId. The parent 9 is dropped.
    const auto store = TStoreItem::CreateStore(r);
    EXPECT_EQ(store->StoreId, 7);
    EXPECT_EQ(store->ProductId, 7);
    EXPECT_EQ(store->StoreName, QStringLiteral("Plac A"));
    EXPECT_EQ(store->StoreProductId, 0);
    EXPECT_EQ(store->ParentWasteId, 0);
    EXPECT_EQ(store->StockTotal, 12.5_d);
    EXPECT_EQ(store->Month, 4);
    EXPECT_FALSE(store->Loaded);

    // The same row gives two different nodes: the plain factory clears the parent, and the other
    // keeps it.
    EXPECT_EQ(TStoreItem::CreateFromRec(r)->ParentWasteId, 0);
    EXPECT_EQ(TStoreItem::CreateFromRecWithParent(r)->ParentWasteId, 9);

    // The root takes neither the caption nor the stock of the row it is given: 12.5 becomes zero.
    const auto root = TStoreItem::CreateRoot(r);
    EXPECT_EQ(root->Caption, QStringLiteral("Lista magazynów"));
    EXPECT_EQ(root->StoreId, 0);
    EXPECT_EQ(root->StockTotal, TDecimal());

    // Year 0 stands for the earlier years together and gets a fixed caption instead of a number.
    EXPECT_EQ(TStoreItem::CreateYear(0)->Caption, QStringLiteral("Poprzednie lata"));
    const auto year = TStoreItem::CreateYear(2026);
    EXPECT_EQ(year->Caption, QStringLiteral("Rok 2026"));
    EXPECT_EQ(year->Kind, snkYear);
    EXPECT_EQ(year->ImageIndex, siYear);
}

TEST_F(StoreModel, OperationRowsGetTheirManualMarkAndIcon)
{
    struct Case
    {
        int Type, Manual;
        int Icon;
        // Types 0 and 3 share icon 0, types 1 and 4 share icon 1, and a transfer, type 2, has icon
        // 4. An unknown type such as 7 falls back to icon 0. The mark depends on the manual flag,
        // where both 1 and 2 give " R".
        const char *Mark;
    } cases[] = {{0, 0, 0, ""}, {1, 1, 1, " R"}, {2, 2, 4, " R"}, {3, 0, 0, ""}, {4, 0, 1, ""}, {7, 0, 0, ""}};
    for (const Case &c : cases) {
        TOperRec r;
        r.OperationId = 5;
        r.OperTypeId = c.Type;
        r.ManualFlag = c.Manual;
        r.Net = 1500;
        const auto o = TOperItem::CreateFromRec(r);
        EXPECT_EQ(o->ImageIndex, c.Icon) << c.Type;
        EXPECT_EQ(o->ManualMark, QString::fromLatin1(c.Mark)) << c.Manual;
        EXPECT_EQ(o->Net, 1500);
    }
}

TEST_F(StoreModel, AStoreItemCopyIsNeverMarkedForRemoval)
{
    TItemSimpleStore a;
    a.LinkId = 3;
    a.StoreId = 4;
    a.ProductId = 5;
    a.Name = QStringLiteral("Plac");
    a.Description = QStringLiteral("Piasek");
    a.Deleted = true;
    TItemSimpleStore b;
    // Both flags start as true, so the final check fails if Assign copies the source's flag and
    // also if it leaves the target's alone.
    b.Deleted = true;
    b.Assign(a);
    EXPECT_EQ(b.LinkId, 3);
    EXPECT_EQ(b.StoreId, 4);
    EXPECT_EQ(b.ProductId, 5);
    EXPECT_EQ(b.Name, QStringLiteral("Plac"));
    EXPECT_EQ(b.Description, QStringLiteral("Piasek"));
    EXPECT_FALSE(b.Deleted);
}

TEST_F(StoreModel, MassesInTheStationsUnit)
{
    TWeightOpt &o = *options.Options;
    struct Case
    {
        int Unit;
        // Index 0 is kilograms, with two decimals only when there is a fraction; 1 is Mg with
        // three decimals; 2 is tonnes with two. So -7.5 kg is -0.0075 t and shows as -0,01.
        const char *Kg, *Text, *WithUnit;
    } cases[] = {{0, "1500", "1500", "1500 kg"},   {0, "1500.5", "1500,50", "1500,50 kg"},
                 {1, "1500", "1,500", "1,500 Mg"}, {2, "1500", "1,50", "1,50 t"},
                 {2, "-7.5", "-0,01", "-0,01 t"},  {1, "926.25", "0,926", "0,926 Mg"}};
    for (const Case &c : cases) {
        o.MassUnitIdx = c.Unit;
        const TDecimal kg = TDecimal::FromString(QString::fromLatin1(c.Kg));
        EXPECT_EQ(StockMassText(&o, -1, kg), QString::fromUtf8(c.Text)) << c.Unit << " " << c.Kg;
        EXPECT_EQ(StockMassWithUnit(&o, -1, kg), QString::fromUtf8(c.WithUnit));
        EXPECT_EQ(StockMassText(&o, -1, kg), o.FormatMass(-1, kg.ToDouble())) << "as the station shows masses";
    }
    o.MassUnitIdx = 2;
    // Typed values go back to kilograms by the same unit: 1,5 t times 1000 is 1500 kg. With
    // kilograms selected the value passes unchanged.
    EXPECT_EQ(StockKgFromDisplay(&o, *TDecimal::Parse(QStringLiteral("1,5"))), 1500) << "1,5 t";
    EXPECT_EQ(StockDisplayFromKg(&o, 1500), 1.5_d);
    o.MassUnitIdx = 0;
    EXPECT_EQ(StockKgFromDisplay(&o, 1.5_d), 1.5_d);
}

TEST_F(StoreModel, WholeDaysBetweenMoments)
{
    const QDateTime a(QDate(2026, 5, 10), QTime(14, 0));
    EXPECT_EQ(StockDaysBetween(a, a.addDays(3)), 3);
    EXPECT_EQ(StockDaysBetween(a.addDays(3), a), 3);
    // One second short of three days counts as 2, since part of a day is dropped. The order of the
    // moments does not matter, and an invalid moment gives 0.
    EXPECT_EQ(StockDaysBetween(a, a.addSecs(3 * 86400 - 1)), 2);
    EXPECT_EQ(StockDaysBetween(a, QDateTime()), 0);
}
