// Weighing-type choices, dirt lines and the vehicle-position checks.
#include <gtest/gtest.h>

#include "core/vykDbUtils.h"
#include "core/vykResources.h"
#include "weighing/record/DirtLines.h"
#include "weighing/record/WeighingItem.h"
#include "weighing/record/WeighingTypes.h"
#include "weighing/station/ScaleProtectCheck.h"
#include "weighing/support/WeighingFixture.h"

using StationDataTest = WeighingDbTest;

TEST_F(StationDataTest, WeighingTypeChoices)
{
    // Prepares two inactive types, 3 and 9. Type 3 can still be listed as a basic one, while 9
    // appears only when it is asked for by its id.
    exec(QStringLiteral("update TYPY_WAZEN set AKTYWNY = 0 where ID = 3"));
    // Matching on ID makes this repeatable: a row 9 that already exists is updated instead of
    // breaking the key.
    exec(QStringLiteral("update or insert into TYPY_WAZEN (ID, NAZWA, OPIS, POZYCJA, AKTYWNY) "
                        "values (9, 'DZIEWIEC', 'Dziewiąty', 9, 0) matching (ID)"));
    TDbTransaction t;
    InitTransaction(&t);
    TWgtTypeList l;
    // Reads the list at each call, so it reflects the latest LoadTypes.
    auto ids = [&l] {
        std::vector<int> v;
        for (const auto &e : l.Entries)
            v.push_back(e.Id);
        return v;
    };
    l.LoadTypes(&t, true, false, true, false, 0, false);
    EXPECT_EQ(l.Items.first(), strtxtAllWgtForReport);
    EXPECT_EQ(ids(), (std::vector<int>{-1, 0, 1, 2, 3})); // 3 is inactive but basic
    l.LoadTypes(&t, false, false, false, true, 0, false);
    EXPECT_EQ(ids(), (std::vector<int>{0, 1}));
    // Without the basic types the inactive 3 drops out, while the inactive 9 stays because its id
    // is passed as the one to keep.
    l.LoadTypes(&t, true, true, false, false, 9, false);
    EXPECT_EQ(ids(), (std::vector<int>{-2, -1, 0, 1, 2, 9}));
    // ComboIndex is the entry's place in Items, not its id: id 0 is the third entry, so its index
    // is 2.
    EXPECT_EQ(l.Entries[1].ComboIndex, 1);
    EXPECT_EQ(l.Entries[2].ComboIndex, 2);
    EXPECT_EQ(l.Items[2], QStringLiteral("Przyjęcie")); // descriptions shown
    EXPECT_EQ(l.GetSelectedId(), -2);
    l.SelectById(2);
    EXPECT_EQ(l.GetSelectedId(), 2);
    // An unknown id leaves the earlier selection in place.
    l.SelectById(77);
    EXPECT_EQ(l.GetSelectedId(), 2);
    // Switches type 3 back on, so that whatever reads this database later finds it active.
    exec(QStringLiteral("update TYPY_WAZEN set AKTYWNY = 1 where ID = 3"));
}

TEST_F(StationDataTest, DirtSumsAndLineChecks)
{
    TWeighingSingleItem p;
    // A missing weighing item gives zero sums, so callers need not check for null first.
    EXPECT_EQ(SumDirtLines(nullptr).Mass, 0);
    auto add = [&p](int mass, int choice, bool deleted) {
        auto d = std::make_unique<TItemDirt>();
        d->ProductName = QStringLiteral("x");
        d->Mass = mass;
        d->ChoiceValue = choice;
        d->Deleted = deleted;
        p.DirtItems.push_back(std::move(d));
    };
    add(100, 0, false); // a product line
    add(40, 5, false);  // an impurity
    add(60, 5, true);   // deleted
    // The deleted 60 is left out of each sum: 100 + 40 gives 140 in all, of which one line of 40
    // is impurity.
    const TDirtSums s = SumDirtLines(&p);
    EXPECT_EQ(s.Mass, 140);
    EXPECT_EQ(s.ImpurityMass, 40);
    EXPECT_EQ(s.ImpurityLines, 1);
    p.DirtMass = 999;
    EXPECT_TRUE(ApplyImpuritySums(p));
    EXPECT_EQ(p.DirtMass, 40);
    p.DirtItems[1]->Deleted = true;
    p.DirtMass = 7;
    EXPECT_FALSE(ApplyImpuritySums(p)); // no impurity left: the typed value stays
    EXPECT_EQ(p.DirtMass, 7);

    struct Case
    {
        QString name;
        TDecimal percent, mass, otherPercent, otherMass, net;
        // Null means that the line is valid; otherwise it points to the message expected.
        QString *message;
    } cases[] = {
        {QStringLiteral(" "), 0, 10, 0, 0, 1000, &strtxtFormDirtLine_01},
        {QStringLiteral("Piasek"), 0, 0, 0, 0, 1000, &strtxtFormDirtLine_02},
        {QStringLiteral("Piasek"), 60, 0, 50, 0, 1000, &strtxtFormDirtLine_03},
        {QStringLiteral("Piasek"), 0, 300, 0, 700, 1000, nullptr}, // exactly the net
        {QStringLiteral("Piasek"), 0, 301, 0, 700, 1000, &strtxtFormDirtLine_04},
        {QStringLiteral("Piasek"), 0, 5000, 0, 0, 0, nullptr}, // no net yet
    };
    // The line's values are added to those of the other lines before the limits are checked: 60 +
    // 50 is over 100 percent, 300 + 700 just fits a net of 1000, and 301 + 700 does not. With a
    // net of 0 the mass limit is not applied.
    for (const Case &c : cases) {
        const TDirtLineCheck r = CheckDirtLine(c.name, c.percent, c.mass, 1, c.otherPercent, c.otherMass, c.net);
        EXPECT_EQ(r.IsValid(), c.message == nullptr) << c.mass;
        if (c.message)
            EXPECT_EQ(r.Message, *c.message);
    }
}

TEST_F(StationDataTest, VehiclePosition)
{
    TScaleProtect p;
    p.Scales[0].Scl = true;
    p.Scales[0].Inputs[2].InS = true;
    // State 1 on a used input marks the position as wrong, but this counts only once the
    // protection is active.
    p.Scales[0].Inputs[2].State = 1;
    EXPECT_TRUE(CheckVehiclePosition(p, 0, true).Ok); // protection off
    p.Active = true;
    EXPECT_FALSE(CheckVehiclePosition(p, 0, true).Ok);
    EXPECT_TRUE(CheckVehiclePosition(p, 0, true).CanOverride);
    p.DNAWgt = true;
    // With DNAWgt set the position is still wrong, and the operator can no longer override it.
    EXPECT_FALSE(CheckVehiclePosition(p, 0, true).CanOverride);
    EXPECT_TRUE(CheckVehiclePosition(p, 1, true).Ok);  // not protected
    EXPECT_FALSE(CheckVehiclePosition(p, 5, true).Ok); // no such scale
    EXPECT_FALSE(CheckVehiclePosition(p, 1, false).Ok); // a terminal reports it

    // Without the module every protected local scale fails; a remote client's slots
    // are left to its readings.
    p.Scales[1].Scl = true;
    p.Scales[1].Inputs[0].InS = true;
    std::array<bool, 8> inputs{};
    // The predicate names scale 1 as remote. Scale 0 fails for lack of the module, while the
    // remote scale's State keeps its 0.
    RefreshScaleProtectSlots(p, false, inputs, [](int i) { return i == 1; });
    EXPECT_FALSE(p.IsVehiclePositionOk(0));
    EXPECT_EQ(p.Scales[1].Inputs[0].State, 0);
    inputs.fill(true);
    RefreshScaleProtectSlots(p, true, inputs, {});
    EXPECT_TRUE(p.IsVehiclePositionOk(0)); // logic 0: an input that is on is right
    // The other logic reverses the meaning of an input, so the same inputs that were right a
    // moment ago are now wrong.
    p.Scales[0].LogicScl = 1;
    RefreshScaleProtectSlots(p, true, inputs, {});
    EXPECT_FALSE(p.IsVehiclePositionOk(0));
    EXPECT_EQ(GetInputStateText(p.Scales[0]), QStringLiteral("1111111100000000"));

    EXPECT_EQ(ScaleProtectPanelText(p, false), strtxtNoConnectWithScaleProtect);
    EXPECT_EQ(ScaleProtectPanelText(p, true), strtxtIncorrectVehiclePosition);
    // Once MdConn is set the panel shows no text, although scale 0 is still in the wrong position.
    p.MdConn = true;
    EXPECT_TRUE(ScaleProtectPanelText(p, true).isEmpty());
    p.Active = false;
    EXPECT_TRUE(ScaleProtectPanelText(p, false).isEmpty());
}
