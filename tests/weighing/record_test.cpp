// The weighing record: parts, copies, net mass, detail lines and their printed form.
#include <gtest/gtest.h>

#include "weighing/record/WeighingItem.h"
#include "weighing/support/WeighingFixture.h"

using RecordTest = WeighingTest;

// The constructor leaves Parts empty, while Reset(true) clears the fields and leaves one part, so
// code that reads Parts[0] has to reset or add a part first. The active part id is still 0 because
// that part has not been stored.
TEST_F(RecordTest, NewRecordHasNoPartAndResetLeavesOne)
{
    TWeighingItem w(&opt());
    EXPECT_EQ(w.Parts.size(), 0u);
    EXPECT_EQ(w.WeighingKind, 3);
    EXPECT_EQ(w.PartLimit, 10);
    w.CarNumber = QStringLiteral("WX 1");
    w.Reset(true);
    EXPECT_EQ(w.Parts.size(), 1u);
    EXPECT_TRUE(w.CarNumber.isEmpty());
    EXPECT_EQ(w.GetFirstActivePartId(), 0);
}

// The two ways of adding stop at different counts: AddPart refuses once nine parts are active,
// while AddPartFromLast still fills the tenth place, which matches the default PartLimit of 10,
// and refuses after that.
TEST_F(RecordTest, PartLimits)
{
    TWeighingItem w(&opt());
    EXPECT_FALSE(w.AddPartFromLast(true)); // no active part to copy
    for (int i = 0; i < 9; ++i)
        ASSERT_TRUE(w.AddPart());
    EXPECT_FALSE(w.AddPart()); // nine active parts: refused
    EXPECT_TRUE(w.AddPartFromLast(true)); // the tenth
    EXPECT_EQ(w.GetActivePartCount(), 10);
    EXPECT_FALSE(w.AddPartFromLast(true));
}

TEST_F(RecordTest, AddPartFromLastCopiesDataButNotIdsOrPrices)
{
    TWeighingItem w(&opt());
    w.Reset(true);
    TWeighingSingleItem &p = *w.Parts[0];
    p.Id = 44;
    p.CustomerId = 7;
    p.CustomerLinkId = 70;
    p.CustomerName = QStringLiteral("Rolnik");
    p.Tab(1).TabId = 5;
    p.Tab(1).TabLinkId = 50;
    p.Tab(1).TabValue = QStringLiteral("Pszenica");
    p.Info(2).InfoId = 9;
    p.Info(2).InfoValue = QStringLiteral("abc");
    p.UnitPrice = TDecimal::FromString(QStringLiteral("1.25"));
    p.Vat = 23;
    p.SplitValue = 40;
    p.DirtMass = 12;
    p.DirtItems.push_back(std::make_unique<TItemDirt>());
    // The copy is a new part that is not yet stored, so its own id and the link ids start at 0,
    // while CustomerId and TabId, which name the chosen entries, carry over with their texts. Info
    // fields differ from Tab fields: InfoId is dropped and InfoValue stays. Prices, split value
    // and dirt belong to the source part alone.
    ASSERT_TRUE(w.AddPartFromLast(false));
    const TWeighingSingleItem &c = *w.Parts[1];
    EXPECT_EQ(c.Id, 0);
    EXPECT_EQ(c.CustomerId, 7);
    EXPECT_EQ(c.CustomerLinkId, 0);
    EXPECT_EQ(c.CustomerName, QStringLiteral("Rolnik"));
    EXPECT_EQ(c.Tab(1).TabId, 5);
    EXPECT_EQ(c.Tab(1).TabLinkId, 0);
    EXPECT_EQ(c.Tab(1).TabValue, QStringLiteral("Pszenica"));
    EXPECT_EQ(c.Info(2).InfoId, 0);
    EXPECT_EQ(c.Info(2).InfoValue, QStringLiteral("abc"));
    EXPECT_EQ(c.UnitPrice, 0);
    EXPECT_EQ(c.Vat, 0);
    EXPECT_EQ(c.SplitValue, 0);
    EXPECT_EQ(c.DirtMass, 0);
    EXPECT_TRUE(c.DirtItems.empty());
    ASSERT_TRUE(w.AddPartFromLast(true));
    EXPECT_EQ(w.Parts[2]->SplitValue, 0); // copied from the last part, which has none
}

TEST_F(RecordTest, DeletePartCountsActivePartsAndMarksStoredOnes)
{
    TWeighingItem w(&opt());
    w.Reset(true);
    EXPECT_FALSE(w.DeletePart(0)); // the only active part
    w.AddPart();
    w.AddPart();
    w.Parts[0]->Id = 10;
    w.Parts[1]->Id = 11;
    // The index counts active parts, not list entries, so marking a part shifts the ones after it.
    // With ids 10, 11 and 0 in the list, marking 10 makes 11 the active part 0 and the unstored
    // one the active part 1.
    ASSERT_TRUE(w.DeletePart(0));
    EXPECT_TRUE(w.Parts[0]->Deleted); // stored: marked
    EXPECT_EQ(w.Parts.size(), 3u);
    // The second active part is now the third list entry, never stored: removed.
    ASSERT_TRUE(w.DeletePart(1));
    EXPECT_EQ(w.Parts.size(), 2u);
    EXPECT_EQ(w.Parts[1]->Id, 11);
    // The first part id includes parts marked as deleted and so gives 10; the first active id
    // skips the marked part and gives 11.
    EXPECT_EQ(w.GetFirstPartId(), 10);
    EXPECT_EQ(w.GetFirstActivePartId(), 11);
    EXPECT_FALSE(w.DeletePart(0)); // one active part left
    EXPECT_FALSE(w.DeletePart(-1));
}

TEST_F(RecordTest, NetMassByKind)
{
    // Kind 2 takes the difference of the two masses whichever is larger, so 15000 and 41000 give
    // 26000 in either order. Kind 3 subtracts the vehicle tare, 40000 - 14000 = 26000, and with
    // entry mass and tare both 0 it falls back to the stored 777. Kind 1 has one mass so far, and
    // -1 says that there is no net mass yet.
    struct Case
    {
        int kind;
        double entry, exit, tare, stored, net;
    } cases[] = {
        {2, 15000, 41000, 0, 0, 26000},
        {2, 41000, 15000, 0, 0, 26000},
        {3, 40000, 0, 14000, 0, 26000},
        {3, 0, 0, 0, 777, 777},
        {1, 15000, 0, 0, 0, -1},
    };
    for (const Case &c : cases) {
        TWeighingItem w(&opt());
        w.WeighingKind = c.kind;
        w.EntryMass = TDecimal::FromDouble(c.entry);
        w.ExitMass = TDecimal::FromDouble(c.exit);
        w.VehicleTare = TDecimal::FromDouble(c.tare);
        w.NetMass = TDecimal::FromDouble(c.stored);
        EXPECT_EQ(w.GetNetMass(), TDecimal::FromDouble(c.net)) << c.kind;
    }
}

TEST_F(RecordTest, GettersGiveMinusOneForAnEmptyFieldInUse)
{
    TWeighingSingleItem p;
    // An id of 0 is read in two ways: -1 when the field is in use but empty, 0 when the field is
    // not in use. A set id such as 8 comes back even if the field is not in use.
    p.CustomerInUse = true;
    EXPECT_EQ(p.GetCustomerId(), -1);
    p.CustomerInUse = false;
    EXPECT_EQ(p.GetCustomerId(), 0);
    p.CustomerId = 8;
    EXPECT_EQ(p.GetCustomerId(), 8);
    p.Tab(4).TabInUse = true;
    EXPECT_EQ(p.GetTabId(4), -1);
    EXPECT_EQ(p.GetTabId(5), 0);
    TWeighingSingleItem copy;
    // The copy ends up with -1 in TabId itself although the source never had an id set there, so
    // Assign does not carry over the raw 0 of an empty field in use.
    copy.Assign(p, false, false, false);
    EXPECT_EQ(copy.Tab(4).TabId, -1);
}

TEST_F(RecordTest, AssignIsDeep)
{
    TWeighingItem w(&opt());
    w.Reset(true);
    w.AddPart();
    w.Parts[0]->Id = 3;
    w.Parts[0]->Deleted = true;
    w.Parts[1]->DirtItems.push_back(std::make_unique<TItemDirt>());
    w.Parts[1]->DirtItems.back()->Mass = 50;
    w.Details.AddDetail(1, 1, 12000, 0);
    w.AxleType.Id = 4;
    w.AxleType.Axles.push_back(std::make_unique<TAxleItemValueSum>());
    w.CarNumber = QStringLiteral("PO 123");
    TWeighingItem c(&opt());
    c.Assign(w);
    ASSERT_EQ(c.Parts.size(), 2u);
    EXPECT_TRUE(c.Parts[0]->Deleted);
    ASSERT_EQ(c.Parts[1]->DirtItems.size(), 1u);
    // Equal mass behind different pointers shows that the dirt item was cloned; a shared one would
    // let a change in the copy reach the original.
    EXPECT_NE(c.Parts[1]->DirtItems[0].get(), w.Parts[1]->DirtItems[0].get());
    EXPECT_EQ(c.Parts[1]->DirtItems[0]->Mass, 50);
    EXPECT_EQ(c.Details.Lines.size(), 1u);
    EXPECT_EQ(c.AxleType.Id, 4);
    EXPECT_EQ(c.AxleType.Axles.size(), 1u);
    EXPECT_EQ(c.CarNumber, QStringLiteral("PO 123"));
    // Clearing the ids in the copy also covers the part marked as deleted, and the original keeps
    // its id 3.
    c.ClearPartIds();
    EXPECT_EQ(c.GetFirstPartId(), 0);
    EXPECT_EQ(w.GetFirstPartId(), 3);
}

TEST_F(RecordTest, StoredPartNumbersAndTexts)
{
    TWeighingItem w(&opt());
    w.Reset(true);
    w.AddPart();
    w.AddPart();
    w.Parts[0]->Id = 1;
    w.Parts[0]->Number = QStringLiteral("1/2026");
    w.Parts[1]->Id = 2;
    w.Parts[1]->Number = QStringLiteral("2/2026");
    w.Parts[1]->Deleted = true;
    w.Parts[2]->Id = 3;
    w.Parts[2]->Number = QStringLiteral("3/2026");
    // The deleted part drops out of the joined text although it has a stored id and number.
    EXPECT_EQ(w.GetStoredPartNumbers(), QStringLiteral("1/2026, 3/2026"));
    EXPECT_EQ(w.GetFirstPartNumber(), QStringLiteral("1/2026"));
    // The second mass depends on the kind, not on which field is filled: kind 1 prints nothing
    // even with an exit mass of 5, and kind 3 prints the vehicle tare.
    w.WeighingKind = 1;
    w.ExitMass = 5;
    EXPECT_TRUE(w.GetSecondMassText().isEmpty());
    EXPECT_TRUE(w.GetEntryDateText().isEmpty());
    w.WeighingKind = 3;
    w.VehicleTare = 14000;
    EXPECT_EQ(w.GetSecondMassText(), QStringLiteral("14000"));
}

TEST_F(RecordTest, TareLinesKeptOnlyWhenTheyAddUpToTheTare)
{
    // The kind 5 lines add up to 7000 + 6000 = 13000. A tare of 13000 keeps them, and 13001 marks
    // both as deleted without removing them from the list. The kind 3 line stays in both cases.
    for (double tare : {13000.0, 13001.0}) {
        TItemWgtDetails d;
        d.AddDetail(5, 1, 7000, 0);
        d.AddDetail(5, 2, 6000, 0);
        d.AddDetail(3, 1, 20000, 0);
        d.AddDetail(3, 2, 18000, 0);
        d.DropTareDetailsUnlessMatching(TDecimal::FromDouble(tare));
        const bool dropped = tare != 13000.0;
        EXPECT_EQ(d.Lines[0]->Deleted, dropped) << tare;
        EXPECT_EQ(d.Lines[1]->Deleted, dropped) << tare;
        EXPECT_FALSE(d.Lines[2]->Deleted);
    }
}

TEST_F(RecordTest, PrintedDetailLines)
{
    TItemWgtDetails d;
    d.AddDetail(1, 1, 15000, 0);
    d.AddDetail(5, 1, 7000, 0);
    d.AddDetail(1, 2, 12000, 0);
    d.AddDetail(5, 2, 5000, 0);
    d.BuildPrintedLines(QStringLiteral("WX 1"), QStringLiteral("WX 2"));
    ASSERT_EQ(d.PrintedLines.size(), 2u);
    EXPECT_EQ(d.PrintedLines[0]->Name, QStringLiteral("WX 1"));
    EXPECT_EQ(d.PrintedLines[0]->Gross, 15000);
    EXPECT_EQ(d.PrintedLines[0]->Tare, 7000);
    EXPECT_EQ(d.PrintedLines[1]->Name, QStringLiteral("WX 2"));
    EXPECT_EQ(d.PrintedLines[1]->GetNetMass(), 7000);
    // One missing name switches both lines to their numbers, including the line whose name was
    // given.
    d.BuildPrintedLines(QStringLiteral("WX 1"), QString());
    EXPECT_EQ(d.PrintedLines[0]->Name, QStringLiteral("1"));
    EXPECT_EQ(d.PrintedLines[1]->Name, QStringLiteral("2"));

    TItemWgtDetails e;
    e.AddDetail(1, 1, 15000, 0);
    e.AddDetail(2, 1, 9000, 0); // smaller second mass: the tare
    e.AddDetail(1, 2, 8000, 0);
    e.AddDetail(2, 2, 21000, 0); // larger: the gross
    e.AddDetail(4, 2, 99999, 0); // no slot: ignored
    // Kinds 1 and 2 are sorted by size, not by order of arrival. For number 2 the earlier 8000
    // becomes the tare once 21000 arrives, which keeps the net mass positive.
    e.BuildPrintedLines(QString(), QString());
    EXPECT_EQ(e.PrintedLines[0]->Gross, 15000);
    EXPECT_EQ(e.PrintedLines[0]->Tare, 9000);
    EXPECT_EQ(e.PrintedLines[1]->Gross, 21000);
    EXPECT_EQ(e.PrintedLines[1]->Tare, 8000);
}
