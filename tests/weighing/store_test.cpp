// Storing first, second and single weighings in the station database: one
// transaction each, nothing half-stored, the record given back unchanged on failure.
#include <gtest/gtest.h>

#include <QTest>
#include <QTimer>

#include <functional>

#include "core/vykResources.h"
#include "weighing/record/modDoubleWeight.h"
#include "weighing/support/HeldTicketCounter.h"
#include "weighing/support/WeighingFixture.h"

// Runs first, second and single weighings through a TModuleDoubleWeight and checks the outcome in
// the returned result, in the caller's record and in rows read back by SQL. A typical test fills a
// record with newRecord, adds the weighing's own values with request, stores the pair and loads it
// again with LoadWeighing. A second weighing starts from such a loaded record, so its tests store
// a first weighing beforehand. The module and the records take the same options object from opt(),
// so the options have to be set before the step that reads them. The module is created after the
// base fixture is set up and destroyed before it is torn down.
class StoreTest : public WeighingDbTest
{
protected:
    void SetUp() override
    {
        // The base set-up comes first, so it cannot overwrite the options chosen below or be
        // missing when the module is created.
        WeighingDbTest::SetUp();
        // Index 0 keeps odd masses such as 15003 usable as they are; the test of the rounded net
        // switches to index 1 itself.
        opt().RoundingIndex = 0;
        opt().CustomerTable->Active = true;
        opt().CustomerTable->Name = QStringLiteral("Kontrahent");
        // These entries count from 0 while Tab() and Info() on a part count from 1:
        // DictionaryTables[0] supplies the title "Produkt" of Tab(1), and the inactive
        // DictionaryTables[1] leaves Tab(2) not in use.
        opt().DictionaryTables[0]->Active = true;
        opt().DictionaryTables[0]->Name = QStringLiteral("Produkt");
        opt().DictionaryTables[1]->Active = false;
        opt().DictionaryTables[1]->Name = QStringLiteral("Kierowca");
        opt().InfoFields[0]->Active = true;
        opt().InfoFields[0]->Name = QStringLiteral("Uwagi");
        // The module receives the options by address, not a snapshot made here, so a test can
        // still change opt() in its body before it stores.
        dw = std::make_unique<TModuleDoubleWeight>(nullptr, &opt());
    }
    void TearDown() override
    {
        // The module goes before the base fixture is torn down, so it never outlives what that
        // fixture releases.
        dw.reset();
        WeighingDbTest::TearDown();
    }

    // Gives the caller an owned record whose first part has a customer, a product and a remark.
    // Ids stay 0 until a store assigns them; a test overrides just the fields it is about.
    std::unique_ptr<TWeighingItem> newRecord(int parts = 1)
    {
        auto w = std::make_unique<TWeighingItem>(&opt());
        w->Reset(true);
        // Titles are taken from the options at this moment, so an option that should shape the
        // record has to be set before newRecord is called.
        w->Parts[0]->InitTitlesFromOptions(opt());
        w->Parts[0]->CustomerId = 5;
        w->Parts[0]->CustomerName = QStringLiteral("Rolnik Sp. z o.o.");
        w->Parts[0]->Tab(1).TabId = 7;
        w->Parts[0]->Tab(1).TabValue = QStringLiteral("Pszenica");
        w->Parts[0]->Info(1).InfoValue = QStringLiteral("bez uwag");
        // Starts at 1 because the reset record already has its first part. Further parts are added
        // after that part is filled, since they are made from the last one; newRecord(2) therefore
        // runs this once.
        for (int i = 1; i < parts; ++i)
            w->AddPartFromLast(true);
        return w;
    }
    // Station, scale and user are the same in every request made here. The retry test depends on
    // it: two calls with the same mass describe the same exit, and a test changes one field to
    // make it a different one.
    TWeighingRequest request(double mass, const QString &plate = QStringLiteral("WX 1234A"))
    {
        TWeighingRequest r;
        r.CompanyId = 1;
        r.ScaleNumber = 1;
        r.ScaleDbId = 1;
        r.ScaleKindLetter = QStringLiteral("S");
        r.StationName = QStringLiteral("STANOWISKO-1");
        // An arbitrary but recognisable number; the first test looks for it in DSD_NBR_WJAZD.
        r.AlibiNumber = 77;
        r.CarNumber = plate;
        r.Mass = mass;
        r.UserId = 1;
        r.WeighingTypeId = 1;
        return r;
    }
    // A stored first weighing read back as the second weighing starts it.
    std::unique_ptr<TWeighingItem> firstThenLoad(int parts, double entry, int *id = nullptr)
    {
        auto w = newRecord(parts);
        const TWeighingStoreResult r = dw->DoFirstWeighing(*w, request(entry));
        EXPECT_TRUE(r.Stored) << r.Reason.toStdString();
        if (id)
            *id = r.Id;
        // A fresh item is loaded instead of reusing w, so the second weighing sees just what went
        // through the database and nothing left in memory.
        auto loaded = std::make_unique<TWeighingItem>(&opt());
        // With 1 as second argument LoadWeighing finds only a weighing still open; with 0 it finds
        // a completed one too. The result is 1 for a divided weighing as well, so it does not
        // count parts.
        EXPECT_EQ(dw->LoadWeighing(r.Id, 1, *loaded), 1);
        return loaded;
    }
    static QString col(int id, const QString &column)
    {
        return scalar(QStringLiteral("select %1 from WAZENIA where ID = %2").arg(column).arg(id));
    }

    std::unique_ptr<TModuleDoubleWeight> dw;
};

TEST_F(StoreTest, FirstWeighingOfAnEmptyPlate)
{
    auto w = newRecord();
    // A plate of blanks counts as no plate and is stored as the placeholder "- - -".
    const TWeighingStoreResult r = dw->DoFirstWeighing(*w, request(15240, QStringLiteral("  ")));
    ASSERT_TRUE(r.Stored) << r.Reason.toStdString();
    EXPECT_GT(r.Id, 0);
    // The store writes the new row's id into the caller's part, which later steps use to find the
    // row.
    EXPECT_EQ(w->Parts[0]->Id, r.Id);
    EXPECT_FALSE(r.Number.isEmpty());
    EXPECT_EQ(col(r.Id, QStringLiteral("REJESTRACJA_SAMOCHODU")), QStringLiteral("- - -"));
    EXPECT_EQ(col(r.Id, QStringLiteral("RODZ_WAZENIA")), QStringLiteral("1"));
    // An undivided weighing gets no split header: the reference stays null and PODZIAL_WAZENIA
    // stays empty.
    EXPECT_TRUE(col(r.Id, QStringLiteral("ID_PODZIAL_WAZENIA")).isEmpty());
    EXPECT_EQ(col(r.Id, QStringLiteral("CIEZAR_WJAZD")).toDouble(), 15240);
    EXPECT_EQ(col(r.Id, QStringLiteral("DSD_NBR_WJAZD")), QStringLiteral("77"));
    EXPECT_EQ(col(r.Id, QStringLiteral("NAZWA_FIRMY")), QStringLiteral("Rolnik Sp. z o.o."));
    EXPECT_EQ(col(r.Id, QStringLiteral("WARTOSC1")), QStringLiteral("Pszenica"));
    EXPECT_EQ(col(r.Id, QStringLiteral("WARTOSC_INFO1")), QStringLiteral("bez uwag"));
    EXPECT_EQ(scalarInt(QStringLiteral("select count(*) from PODZIAL_WAZENIA")), 0);
    EXPECT_EQ(w->EntryMass, 15240);
}

TEST_F(StoreTest, SecondWeighingCompletesTheRowWithTheRoundedNet)
{
    opt().RoundingIndex = 1; // to 10 kg
    int id = 0;
    auto w = firstThenLoad(1, 15004, &id);
    EXPECT_EQ(w->WeighingKind, 1);
    EXPECT_EQ(w->EntryMass, 15004);
    EXPECT_EQ(w->CarNumber, QStringLiteral("WX 1234A"));
    // 41013 - 15004 = 26009, which to the nearest 10 is 26010. Just the net is rounded:
    // CIEZAR_WYJAZD keeps 41013 as weighed.
    const TWeighingStoreResult r = dw->DoSecondWeighing(*w, request(41013));
    ASSERT_TRUE(r.Stored) << r.Reason.toStdString();
    // The exit completes the row of the first weighing, so the id stays the same and no second row
    // stands for the exit.
    EXPECT_EQ(r.Id, id);
    EXPECT_EQ(r.Net, 26010);
    EXPECT_EQ(col(id, QStringLiteral("RODZ_WAZENIA")), QStringLiteral("2"));
    EXPECT_EQ(col(id, QStringLiteral("NETTO")).toDouble(), 26010);
    EXPECT_EQ(col(id, QStringLiteral("CIEZAR_WYJAZD")).toDouble(), 41013);
    TWeighingItem again(&opt());
    EXPECT_EQ(dw->LoadWeighing(id, 1, again), 0); // no longer in transit
    // A load that finds nothing still leaves one part, so Parts[0] can be used without a check.
    EXPECT_EQ(again.Parts.size(), 1u);
    EXPECT_EQ(dw->LoadWeighing(id, 0, again), 1);
    EXPECT_EQ(again.WeighingKind, 2);
    EXPECT_EQ(again.NetMass, 26010);
    EXPECT_EQ(dw->GetWeighingKind(id), 2);
}

TEST_F(StoreTest, FieldsInUseAndNotInUse)
{
    // Tells apart three states of a field: in use with a value, in use but empty, and not in use.
    // An empty field in use is stored with id 1, one not in use with null.
    auto w = newRecord();
    TWeighingSingleItem &p = *w->Parts[0];
    p.CustomerId = 0; // in use, empty
    // Set by hand because the options in SetUp describe just the first two tabs.
    p.Tab(3).TabInUse = true; // in use, empty
    p.Tab(3).TabTitle = QStringLiteral("Magazyn");
    const TWeighingStoreResult r = dw->DoFirstWeighing(*w, request(12000, QStringLiteral("KR 5555")));
    ASSERT_TRUE(r.Stored);
    EXPECT_EQ(col(r.Id, QStringLiteral("ID_KLIENT")), QStringLiteral("1"));
    EXPECT_TRUE(col(r.Id, QStringLiteral("ID_TAB_2")).isEmpty()); // not in use
    EXPECT_TRUE(col(r.Id, QStringLiteral("TYTUL2")).isEmpty());
    EXPECT_EQ(col(r.Id, QStringLiteral("ID_TAB_3")), QStringLiteral("1"));
    EXPECT_EQ(col(r.Id, QStringLiteral("TYTUL3")), QStringLiteral("Magazyn"));
    TWeighingItem back(&opt());
    ASSERT_EQ(dw->LoadWeighing(r.Id, 1, back), 1);
    // The flags of the loaded record have to match those stored: Tab(3) was empty but in use and
    // comes back in use, while Tab(2) comes back not in use.
    EXPECT_TRUE(back.Parts[0]->CustomerInUse);
    EXPECT_FALSE(back.Parts[0]->Tab(2).TabInUse);
    EXPECT_TRUE(back.Parts[0]->Tab(3).TabInUse);
    EXPECT_TRUE(back.Parts[0]->Info(1).InfoInUse);
    EXPECT_FALSE(back.Parts[0]->Info(2).InfoInUse);
    EXPECT_EQ(back.Parts[0]->Tab(1).TabTitle, QStringLiteral("Produkt"));
}

TEST_F(StoreTest, DividedWeighingByMassTakesTheRemainder)
{
    auto first = newRecord(2);
    // Kind 1 divides by mass: a part's SplitValue is its net in mass units, and the part with 0
    // takes what is left. Kind 0, used in the test of a part added at the exit, divides by
    // percent.
    first->SplitKind = 1;
    first->Parts[0]->SplitValue = 5000;
    first->Parts[1]->SplitValue = 0;
    first->Parts[1]->Tab(1).TabValue = QStringLiteral("Jęczmień");
    const TWeighingStoreResult r1 = dw->DoFirstWeighing(*first, request(15000));
    ASSERT_TRUE(r1.Stored) << r1.Reason.toStdString();
    // Both part rows point to one header in PODZIAL_WAZENIA; this shared id is what lets a load by
    // the first part's id bring back the second part too.
    const int split = col(r1.Id, QStringLiteral("ID_PODZIAL_WAZENIA")).toInt();
    EXPECT_GT(split, 0);
    EXPECT_EQ(col(first->Parts[1]->Id, QStringLiteral("ID_PODZIAL_WAZENIA")).toInt(), split);

    TWeighingItem w(&opt());
    ASSERT_EQ(dw->LoadWeighing(r1.Id, 1, w), 1);
    ASSERT_EQ(w.Parts.size(), 2u);
    EXPECT_EQ(w.SplitId, split);
    EXPECT_EQ(w.SplitKind, 1);
    EXPECT_EQ(w.EntryMass, 15000);
    // The whole net is 27000 - 15000 = 12000. The first part takes its 5000, the second the
    // remaining 7000, and the header row keeps the undivided 12000.
    const TWeighingStoreResult r2 = dw->DoSecondWeighing(w, request(27000));
    ASSERT_TRUE(r2.Stored) << r2.Reason.toStdString();
    EXPECT_EQ(col(w.Parts[0]->Id, QStringLiteral("NETTO")).toDouble(), 5000);
    EXPECT_EQ(col(w.Parts[1]->Id, QStringLiteral("NETTO")).toDouble(), 7000);
    EXPECT_EQ(w.Parts[1]->ResultNet, 7000);
    EXPECT_EQ(scalar(QStringLiteral("select NETTO from PODZIAL_WAZENIA where ID = %1").arg(split)).toDouble(), 12000);
}

TEST_F(StoreTest, PartDeletedBeforeTheSecondWeighingIsRemovedWithTheHeader)
{
    auto w = firstThenLoad(2, 14000);
    const int split = w->SplitId;
    const int removed = w->Parts[1]->Id;
    // DeletePart works on the record in memory; the row is marked in the database by the second
    // weighing below, inside the same store.
    ASSERT_TRUE(w->DeletePart(1));
    const TWeighingStoreResult r = dw->DoSecondWeighing(*w, request(30000));
    ASSERT_TRUE(r.Stored) << r.Reason.toStdString();
    EXPECT_EQ(col(removed, QStringLiteral("USUNIETY")), QStringLiteral("1"));
    // With one part left there is nothing to divide, so the header is marked as removed too and
    // the remaining part takes the whole net, 30000 - 14000 = 16000.
    EXPECT_EQ(scalar(QStringLiteral("select USUNIETY from PODZIAL_WAZENIA where ID = %1").arg(split)),
              QStringLiteral("1"));
    EXPECT_EQ(col(r.Id, QStringLiteral("NETTO")).toDouble(), 16000);
}

TEST_F(StoreTest, SingleWeighingTareLinesAndRefusal)
{
    auto w = newRecord();
    // The first argument is the kind of the line and the third its mass. Kind 5 lines make up the
    // tare, 7000 + 6000 = 13000; kind 3 lines make up the gross, 20000 + 18000 = 38000, which is
    // the mass of the request.
    w->Details.AddDetail(5, 1, 7000, 0);
    w->Details.AddDetail(5, 2, 6000, 0);
    w->Details.AddDetail(3, 1, 20000, 0);
    w->Details.AddDetail(3, 2, 18000, 0);
    w->Details.Lines[0]->Id = 0;
    TWeighingRequest q = request(38000);
    q.Tare = 13500; // the tare lines add up to 13000: not the tare in use
    const TWeighingStoreResult r = dw->DoSingleWeighing(*w, q);
    ASSERT_TRUE(r.Stored) << r.Reason.toStdString();
    // The net comes from the tare of the request, not from the tare lines: 38000 - 13500 = 24500.
    // The two kind 5 lines are left out of the store, the two kind 3 lines are kept.
    EXPECT_EQ(r.Net, 24500);
    EXPECT_EQ(col(r.Id, QStringLiteral("RODZ_WAZENIA")), QStringLiteral("3"));
    EXPECT_EQ(scalarInt(QStringLiteral("select count(*) from WAZENIA_SZCZEGOLY where ID_WAZENIA = %1").arg(r.Id)), 2);
    EXPECT_EQ(scalarInt(QStringLiteral("select count(*) from WAZENIA_SZCZEGOLY where ID_WAZENIA = %1 and "
                                       "RODZ_WAZENIA = 5").arg(r.Id)), 0);
    TItemWgtDetails back;
    dw->LoadWeighingDetails(r.Id, back);
    // The lines come back in the order they were added, so index 1 is the gross line of 18000.
    ASSERT_EQ(back.Lines.size(), 2u);
    EXPECT_EQ(back.Lines[0]->Kind, 3);
    EXPECT_EQ(back.Lines[1]->Mass, 18000);

    // A gross not above its tare is refused and nothing is written.
    const int before = scalarInt(QStringLiteral("select count(*) from WAZENIA"));
    auto v = newRecord();
    TWeighingRequest bad = request(12000);
    bad.Tare = 14000;
    const TWeighingStoreResult refused = dw->DoSingleWeighing(*v, bad);
    EXPECT_FALSE(refused.Stored);
    // Refused marks a request turned down by a rule, as opposed to a database failure, which is
    // told in DatabaseError. The reason names the tare of 14000 so that the operator can see what
    // the gross was compared with.
    EXPECT_TRUE(refused.Refused);
    EXPECT_TRUE(refused.Reason.contains(QStringLiteral("14000"))) << refused.Reason.toStdString();
    EXPECT_EQ(scalarInt(QStringLiteral("select count(*) from WAZENIA")), before);
    // The id stays 0, so the record can be corrected and stored again as a new weighing.
    EXPECT_EQ(v->Parts[0]->Id, 0);
}

TEST_F(StoreTest, OneDetailLineIsNotStored)
{
    auto w = newRecord();
    // One line of 9000 repeats the mass of the weighing itself and leaves no detail row; the test
    // above shows that two lines of a kind do.
    w->Details.AddDetail(1, 1, 9000, 0);
    const TWeighingStoreResult r = dw->DoFirstWeighing(*w, request(9000));
    ASSERT_TRUE(r.Stored);
    EXPECT_EQ(scalarInt(QStringLiteral("select count(*) from WAZENIA_SZCZEGOLY where ID_WAZENIA = %1").arg(r.Id)), 0);
}

// A part another station completed meanwhile refuses the whole second weighing: the
// first part's completion is rolled back with it and the record comes back unchanged.
TEST_F(StoreTest, FailureOnTheSecondPartRollsBackTheFirst)
{
    auto w = firstThenLoad(2, 14000);
    const int a = w->Parts[0]->Id;
    const int b = w->Parts[1]->Id;
    // Stands in for the other station: the second part's row is closed behind the back of the
    // loaded record, which still takes it as open.
    exec(QStringLiteral("update WAZENIA set RODZ_WAZENIA = 2 where ID = %1").arg(b));
    const TWeighingStoreResult r = dw->DoSecondWeighing(*w, request(30000));
    EXPECT_FALSE(r.Stored);
    EXPECT_EQ(r.Id, 0);
    // The check has to be made against the row at the time of the store, because the record in
    // memory was loaded before the change.
    EXPECT_EQ(r.Reason, strtxtWgtFirstAlreadyClosed);
    EXPECT_EQ(col(a, QStringLiteral("RODZ_WAZENIA")), QStringLiteral("1"));
    EXPECT_TRUE(col(a, QStringLiteral("CIEZAR_WYJAZD")).isEmpty());
    EXPECT_EQ(w->ExitMass, 0); // given back as it was
    EXPECT_EQ(w->Parts[0]->Id, a);
    EXPECT_EQ(w->Parts[0]->ResultNet, 0);
}

// A second weighing whose commit went through while its answer was lost is tried
// again: it is the station's own exit, so it is stored (once), not refused; a close
// made elsewhere is still refused.
TEST_F(StoreTest, ARetriedSecondWeighingThatWentThroughIsStored)
{
    // Both shapes are tried because a divided weighing has to recognise its own exit over two rows
    // and a header, a plain one over a single row.
    for (int parts : {1, 2}) {
        SCOPED_TRACE(parts);
        auto w = firstThenLoad(parts, 14000);
        // Loaded before the exit is stored, so this copy still looks open, like a record given
        // back after a lost answer. Afterwards a load with 1 would no longer find the weighing.
        auto retry = std::make_unique<TWeighingItem>(&opt());
        ASSERT_EQ(dw->LoadWeighing(w->GetFirstActivePartId(), 1, *retry), 1);
        const TWeighingStoreResult done = dw->DoSecondWeighing(*w, request(30000));
        ASSERT_TRUE(done.Stored) << done.Reason.toStdString();
        // The same request again, with the record as it was before the lost answer.
        const TWeighingStoreResult again = dw->DoSecondWeighing(*retry, request(30000));
        ASSERT_TRUE(again.Stored) << again.Reason.toStdString();
        EXPECT_FALSE(again.Refused);
        // The repeated store answers with the id, number and net of the one that went through, so
        // the caller cannot tell them apart and can go on as after a normal exit.
        EXPECT_EQ(again.Id, done.Id);
        EXPECT_EQ(again.Number, done.Number);
        EXPECT_EQ(again.Net, done.Net);
        // The caller's record is completed too, as a normal store would do.
        EXPECT_EQ(retry->ExitMass, 30000);
        EXPECT_EQ(col(done.Id, QStringLiteral("CIEZAR_WYJAZD")).toDouble(), 30000);
    }
    // Closed at another station, by another exit mass or user: refused as before.
    auto w = firstThenLoad(1, 14000);
    auto retry = std::make_unique<TWeighingItem>(&opt());
    ASSERT_EQ(dw->LoadWeighing(w->GetFirstActivePartId(), 1, *retry), 1);
    TWeighingRequest elsewhere = request(30000);
    elsewhere.StationName = QStringLiteral("STANOWISKO-2");
    ASSERT_TRUE(dw->DoSecondWeighing(*w, elsewhere).Stored);
    // The row was closed at STANOWISKO-2 with mass 30000 by user 1. The first request differs from
    // that in the station alone, the second also in the mass (30020), the third also in the user.
    for (const auto &change : std::vector<std::function<void(TWeighingRequest &)>>{
             [](TWeighingRequest &) {}, [](TWeighingRequest &q) { q.Mass = 30020; },
             [](TWeighingRequest &q) { q.UserId = 2; }}) {
        TWeighingRequest q = request(30000);
        change(q);
        // The same retry record serves for the three requests, which works because a refused store
        // gives it back unchanged.
        const TWeighingStoreResult r = dw->DoSecondWeighing(*retry, q);
        EXPECT_FALSE(r.Stored);
        EXPECT_EQ(r.Reason, strtxtWgtFirstAlreadyClosed);
    }
}

// Mended: an error of the split remainder rolls the whole store back.
TEST_F(StoreTest, RemainderErrorRollsBack)
{
    auto first = newRecord(2);
    first->SplitKind = 1;
    // Just the first part gets a fixed mass, so the second has to take the remainder. The first
    // weighing stores without complaint, since the net is not known before the exit.
    first->Parts[0]->SplitValue = 5000;
    ASSERT_TRUE(dw->DoFirstWeighing(*first, request(10000)).Stored);
    TWeighingItem w(&opt());
    ASSERT_EQ(dw->LoadWeighing(first->Parts[0]->Id, 1, w), 1);
    const TWeighingStoreResult r = dw->DoSecondWeighing(w, request(13000)); // net 3000 < 5000
    EXPECT_FALSE(r.Stored);
    // This failure arises while the store is running in the database, so it is reported as
    // DatabaseError. Both parts have to be open again afterwards, including any already completed
    // in the same transaction.
    EXPECT_FALSE(r.DatabaseError.isEmpty());
    EXPECT_EQ(col(w.Parts[0]->Id, QStringLiteral("RODZ_WAZENIA")), QStringLiteral("1"));
    EXPECT_EQ(col(w.Parts[1]->Id, QStringLiteral("RODZ_WAZENIA")), QStringLiteral("1"));
}

// Mended: a removed part that cannot be deleted (STATUS 0) rolls the store back.
TEST_F(StoreTest, FailedDeletionOfARemovedPartRollsBack)
{
    auto w = firstThenLoad(2, 14000);
    const int kept = w->Parts[0]->Id;
    ASSERT_TRUE(w->DeletePart(1));
    // DeletePart leaves the part in the vector, marked, so index 1 is still valid. Its id is
    // changed after the deletion in memory so that the store asks the database to delete a row
    // that does not exist.
    w->Parts[1]->Id = 999999; // no such row
    const TWeighingStoreResult r = dw->DoSecondWeighing(*w, request(30000));
    EXPECT_FALSE(r.Stored);
    // The kept part could have been completed by itself; it stays open because the exit and the
    // deletion succeed or fail together.
    EXPECT_EQ(col(kept, QStringLiteral("RODZ_WAZENIA")), QStringLiteral("1"));
}

// Mended: the one-off customer's REGON is stored with the weighing.
TEST_F(StoreTest, OneOffCustomerWithRegon)
{
    auto w = newRecord();
    TWeighingSingleItem &p = *w->Parts[0];
    // Id 1 is also what an empty customer field is stored with, so it names no particular
    // customer. The details typed below are then the sole source and have to be kept in the
    // weighing's own row.
    p.CustomerId = 1;
    p.CustomerName = QStringLiteral("Jan Kowalski");
    p.CustomerAddress = QStringLiteral("ul. Łąkowa 3");
    p.CustomerPostCode = QStringLiteral("62-300 Września");
    p.CustomerTaxId = QStringLiteral("7891234567");
    p.CustomerRegon = QStringLiteral("630123456");
    const TWeighingStoreResult r = dw->DoFirstWeighing(*w, request(11000));
    ASSERT_TRUE(r.Stored);
    EXPECT_EQ(col(r.Id, QStringLiteral("NAZWA_FIRMY")), QStringLiteral("Jan Kowalski"));
    EXPECT_EQ(col(r.Id, QStringLiteral("KLIENT_REGON")), QStringLiteral("630123456"));
    TWeighingItem back(&opt());
    dw->LoadWeighing(r.Id, 0, back);
    EXPECT_EQ(back.Parts[0]->CustomerRegon, QStringLiteral("630123456"));
    EXPECT_EQ(back.Parts[0]->CustomerAddress, QStringLiteral("ul. Łąkowa 3"));
}

// Mended: dirt lines and measured axles are stored with the weighing and loaded with it.
TEST_F(StoreTest, DirtLinesAndAxlesTravelWithTheWeighing)
{
    // Dirt lines belong to a part, axles to the weighing as a whole, so they are stored and loaded
    // at different levels of the record.
    auto w = newRecord();
    auto d = std::make_unique<TItemDirt>();
    d->ProductName = QStringLiteral("Kamienie");
    d->Mass = 120;
    // A choice value other than the default has to survive the round trip: IsChosenFromList on the
    // loaded line depends on it.
    d->ChoiceValue = 3;
    w->Parts[0]->DirtItems.push_back(std::move(d));
    for (int i = 1; i <= 3; ++i) {
        auto a = std::make_unique<TAxleItemValueSum>();
        a->AxleNumber = i;
        // The masses are 5001, 5002 and 5003, all different, so the check of index 2 below also
        // proves that the order is kept.
        a->Mass = 5000 + i;
        w->AxleType.Axles.push_back(std::move(a));
    }
    const TWeighingStoreResult r = dw->DoFirstWeighing(*w, request(15003));
    ASSERT_TRUE(r.Stored) << r.Reason.toStdString();
    // The store completes the caller's own items: the dirt line receives its id and the axles the
    // kind of the weighing, 1 for an entry.
    EXPECT_GT(w->Parts[0]->DirtItems[0]->Id, 0);
    EXPECT_EQ(w->AxleType.Axles[0]->WeighingKind, 1);
    TWeighingItem back(&opt());
    ASSERT_EQ(dw->LoadWeighing(r.Id, 1, back), 1);
    ASSERT_EQ(back.Parts[0]->DirtItems.size(), 1u);
    EXPECT_EQ(back.Parts[0]->DirtItems[0]->ProductName, QStringLiteral("Kamienie"));
    EXPECT_EQ(back.Parts[0]->DirtItems[0]->Mass, 120);
    EXPECT_TRUE(back.Parts[0]->DirtItems[0]->IsChosenFromList());
    ASSERT_EQ(back.AxleType.Axles.size(), 3u);
    EXPECT_EQ(back.AxleType.Axles[2]->Mass, 5003);
    EXPECT_EQ(back.AxleType.Axles[2]->WeighingKind, 1);
}

TEST_F(StoreTest, ManualDates)
{
    auto w = newRecord();
    TWeighingRequest q = request(10000);
    // A manual weighing may carry a typed date but need not. Here EntryDate is left empty, so the
    // row keeps the date given by the database.
    q.Manual = true;
    const TWeighingStoreResult r = dw->DoFirstWeighing(*w, q);
    ASSERT_TRUE(r.Stored);
    EXPECT_FALSE(col(r.Id, QStringLiteral("DATA_WJAZD")).isEmpty()); // the database's date stays
    EXPECT_EQ(col(r.Id, QStringLiteral("WAZENIE_RECZNE")), QStringLiteral("1"));
    auto m = newRecord();
    // Record dates are held as Delphi date numbers, days with the time as a fraction, so a Qt date
    // is converted before it is assigned.
    m->EntryDate = QDateTimeToDelphi(QDateTime(QDate(2026, 3, 2), QTime(6, 30)));
    const TWeighingStoreResult r2 = dw->DoFirstWeighing(*m, q);
    ASSERT_TRUE(r2.Stored);
    EXPECT_TRUE(col(r2.Id, QStringLiteral("DATA_WJAZD")).startsWith(QStringLiteral("2026-03-02")));

    // The exit of each: without a typed date it is the database's time and the typed entry
    // stays; a typed exit date replaces it.
    const QDateTime typedExit(QDate(2026, 3, 2), QTime(9, 45));
    for (const bool typed : {false, true}) {
        SCOPED_TRACE(typed);
        // The pairs are crossed on purpose: the weighing with the database's entry date gets a
        // typed exit, and the one with the typed entry gets the database's exit.
        const int id = typed ? r.Id : r2.Id;
        // Read before the exit is stored, so that the comparison below notices an exit that
        // overwrites the entry date.
        const QString entry = col(id, QStringLiteral("DATA_WJAZD"));
        TWeighingItem open(&opt());
        ASSERT_EQ(dw->LoadWeighing(id, 1, open), 1);
        if (typed)
            open.ExitDate = QDateTimeToDelphi(typedExit);
        TWeighingRequest exit = request(30000);
        exit.Manual = true;
        const TWeighingStoreResult s = dw->DoSecondWeighing(open, exit);
        ASSERT_TRUE(s.Stored) << s.Reason.toStdString();
        EXPECT_EQ(col(id, QStringLiteral("RODZ_WAZENIA")), QStringLiteral("2"));
        EXPECT_EQ(col(id, QStringLiteral("DATA_WJAZD")), entry);
        const QString stored = col(id, QStringLiteral("DATA_WYJAZD"));
        if (typed)
            EXPECT_TRUE(stored.startsWith(QStringLiteral("2026-03-02 09:45"))) << stored.toStdString();
        else
            EXPECT_FALSE(stored.isEmpty() || stored.startsWith(QStringLiteral("2026-03-02")))
                << stored.toStdString();
    }
}

TEST_F(StoreTest, LoadWithoutRowsGivesOneEmptyPart)
{
    TWeighingItem w(&opt());
    // Id 0 and an id that is not there behave alike: the result is 0 and the item is left with one
    // part, ready for a new weighing.
    EXPECT_EQ(dw->LoadWeighing(0, 0, w), 0);
    EXPECT_EQ(w.Parts.size(), 1u);
    EXPECT_EQ(dw->LoadWeighing(987654, 0, w), 0);
    EXPECT_EQ(w.Parts.size(), 1u);
    // The same load is repeated with a default split percentage chosen, since a load without rows
    // sets up the empty part from the options.
    opt().DivPercentDefIdx = 1;
    EXPECT_EQ(dw->LoadWeighing(987654, 0, w), 0);
}

TEST_F(StoreTest, TransitListAndSideRecords)
{
    auto w = newRecord();
    const TWeighingStoreResult r = dw->DoFirstWeighing(*w, request(10000, QStringLiteral("PZ 55TR")));
    ASSERT_TRUE(r.Stored);
    // The search text "55t" finds the plate "PZ 55TR": part of a plate is enough and the case does
    // not matter.
    dw->OpenTransitList(QStringLiteral("55t"), false);
    ASSERT_TRUE(dw->QTranzytList->Active());
    bool found = false;
    for (; !dw->QTranzytList->Eof(); dw->QTranzytList->Next())
        found = found || dw->QTranzytList->FieldByName(QStringLiteral("ID")).AsInteger() == r.Id;
    EXPECT_TRUE(found);
    // An id of 0 means no stored weighing, so the flag is refused instead of reporting success for
    // nothing.
    EXPECT_FALSE(dw->SetAutomatFlag(0));
    EXPECT_TRUE(dw->SetAutomatFlag(r.Id));
    EXPECT_EQ(col(r.Id, QStringLiteral("AUTOMAT")), QStringLiteral("1"));
    // Returns the id of the new entry, or 0 when the weighing does not exist, as the next check
    // shows.
    const int multi = dw->AddToMultiWeighing(r.Id);
    EXPECT_GT(multi, 0);
    EXPECT_EQ(dw->AddToMultiWeighing(987654), 0);
    dw->LogScaleProtectOverride(r.Id, 1, QStringLiteral("PZ 55TR"), 10000);
    EXPECT_EQ(scalarInt(QStringLiteral("select count(*) from KONTROLA_POLOZENIA where ID_WAZENIA = %1").arg(r.Id)), 1);
    TMinTareRec tare;
    dw->GetTareValues(r.Id, 0, tare); // an open first weighing has no tare
    EXPECT_EQ(tare.MinTare, -10000);
    // Both variables start with the opposite of what is expected, so the test fails if the call
    // leaves either of them untouched. An unknown plate still gets a date above 0.
    bool exists = true;
    TDateTime date = 0;
    dw->GetTareDate(QStringLiteral("NIEZNANY 1"), exists, date);
    EXPECT_FALSE(exists);
    EXPECT_GT(date, 0);
}

TEST_F(StoreTest, CustomerChecksOfAnEmptyListNeedNoDatabase)
{
    // No ids means no customer who could be blocked or lack a statement, so both checks pass.
    EXPECT_TRUE(dw->CheckCustomersNotBlocked({}));
    EXPECT_TRUE(dw->CheckCustomersHaveStatement({}));
    EXPECT_EQ(TModuleDoubleWeight::CustomerIdsText({5, 17}), QStringLiteral("5,17"));
}

TEST_F(StoreTest, CustomerChecksFindBlockedCustomersAndMissingStatements)
{
    // 901 in good standing, 902 blocked, 903 without a statement.
    exec(QStringLiteral("insert into KLIENCI (ID, KOD, NAZWA_FIRMY, OSWIADCZENIE, ZABLOKOWANY) values (901, 'K901', 'Dobry', 1, 0)"));
    exec(QStringLiteral("insert into KLIENCI (ID, KOD, NAZWA_FIRMY, OSWIADCZENIE, ZABLOKOWANY) values (902, 'K902', 'Zablokowany', 1, 1)"));
    exec(QStringLiteral("insert into KLIENCI (ID, KOD, NAZWA_FIRMY, OSWIADCZENIE, ZABLOKOWANY) values (903, 'K903', 'Bez oswiadczenia', null, 0)"));
    // One bad customer fails the list wherever it stands: 902 is the second of its pair, 903 the
    // first. The two checks are independent, so {902, 903} fails both for different reasons.
    struct Case
    {
        std::vector<int> ids;
        bool notBlocked, haveStatement;
    } cases[] = {
        {{901}, true, true},
        {{901, 902}, false, true},
        {{903, 901}, true, false},
        {{902, 903}, false, false},
        {{904}, true, true}, // no such customer: nothing against it
    };
    for (const Case &c : cases) {
        EXPECT_EQ(dw->CheckCustomersNotBlocked(c.ids), c.notBlocked) << TModuleDoubleWeight::CustomerIdsText(c.ids).toStdString();
        EXPECT_EQ(dw->CheckCustomersHaveStatement(c.ids), c.haveStatement)
            << TModuleDoubleWeight::CustomerIdsText(c.ids).toStdString();
    }
    // The loop uses EXPECT, so a failed case still reaches this clean-up and the three customers
    // do not stay behind.
    exec(QStringLiteral("delete from KLIENCI where ID in (901, 902, 903)"));
}

// A part added to a divided weighing at the exit is completed from the split's first part.
TEST_F(StoreTest, PartAddedAtTheExitOfADividedWeighing)
{
    auto w = firstThenLoad(2, 14000);
    ASSERT_EQ(w->Parts.size(), 2u);
    // The header names the first part's row, which is where a part added later gets the data of
    // the entry from.
    EXPECT_EQ(scalarInt(QStringLiteral("select ID_WAZENIA from PODZIAL_WAZENIA where ID = %1").arg(w->SplitId)),
              w->Parts[0]->Id);
    // From here on the weighing is divided by percent, 50 + 25 + 25 = 100. The net is 34000 -
    // 14000 = 20000, so the added part has to get 5000.
    w->SplitKind = 0;
    w->Parts[0]->SplitValue = 50;
    w->Parts[1]->SplitValue = 25;
    ASSERT_TRUE(w->AddPartFromLast(false));
    w->Parts[2]->SplitValue = 25;
    w->Parts[2]->Tab(1).TabValue = QStringLiteral("Owies");
    const TWeighingStoreResult r = dw->DoSecondWeighing(*w, request(34000));
    ASSERT_TRUE(r.Stored) << r.Reason.toStdString();
    const int added = w->Parts[2]->Id;
    ASSERT_GT(added, 0);
    EXPECT_EQ(col(added, QStringLiteral("RODZ_WAZENIA")), QStringLiteral("2"));
    EXPECT_EQ(col(added, QStringLiteral("WARTOSC1")), QStringLiteral("Owies"));
    // The test never gives the new part a plate; it has to come from the weighing it was added to.
    EXPECT_EQ(col(added, QStringLiteral("REJESTRACJA_SAMOCHODU")), QStringLiteral("WX 1234A"));
    // The three parts together have to give the whole net of 20000, with nothing lost or counted
    // twice in the division.
    EXPECT_EQ(scalar(QStringLiteral("select sum(NETTO) from WAZENIA where ID_PODZIAL_WAZENIA = %1").arg(w->SplitId))
                  .toDouble(), 20000);
    EXPECT_EQ(col(added, QStringLiteral("NETTO")).toDouble(), 5000);
}

TEST_F(StoreTest, ContainersTakenAndReturnedWithAWeighing)
{
    auto w = newRecord();
    const TWeighingStoreResult r = dw->DoFirstWeighing(*w, request(12000, QStringLiteral("PZ 77KN")));
    ASSERT_TRUE(r.Stored);

    // The same code finds the same container, whatever its case; a new code makes a new one.
    const int kc = dw->AddContainerBox(r.Id, QStringLiteral("KP-7"), QStringLiteral("Kontener 7 m3"));
    ASSERT_GT(kc, 0);
    EXPECT_EQ(dw->AddContainerBox(r.Id, QStringLiteral("kp-7"), QStringLiteral("Kontener 7 m3")), kc);
    // Weighing id 0 is accepted and makes a container tied to no weighing, whereas a non-zero id
    // has to exist, as the refusal of 987654 below shows.
    const int other = dw->AddContainerBox(0, QStringLiteral("KP-10"), QStringLiteral("Kontener 10 m3"));
    EXPECT_GT(other, kc);
    // Refused: no code, no name, a weighing that is not there.
    EXPECT_EQ(dw->AddContainerBox(r.Id, QStringLiteral("  "), QStringLiteral("Bez kodu")), 0);
    EXPECT_EQ(dw->AddContainerBox(r.Id, QStringLiteral("KP-8"), QString()), 0);
    EXPECT_EQ(dw->AddContainerBox(987654, QStringLiteral("KP-8"), QStringLiteral("Kontener 8")), 0);
    // Just KP-7 and KP-10 exist: neither the repeated code nor the refused calls left a row.
    EXPECT_EQ(scalarInt(QStringLiteral("select count(*) from OPAKOWANIA")), 2);

    // The last argument is the direction, 1 for taken and 0 for returned. The same movement twice
    // makes two entries, unlike the same container code twice.
    EXPECT_GT(dw->AddContainerMovement(r.Id, kc, 1), 0);
    EXPECT_GT(dw->AddContainerMovement(r.Id, kc, 1), 0);
    EXPECT_GT(dw->AddContainerMovement(r.Id, kc, 0), 0);
    EXPECT_EQ(dw->AddContainerMovement(r.Id, 4711, 1), 0);   // no such container
    EXPECT_EQ(dw->AddContainerMovement(987654, kc, 1), 0);   // no such weighing
    // A movement also marks the weighing itself as having containers.
    EXPECT_EQ(col(r.Id, QStringLiteral("OBSL_OPAKOWAN")), QStringLiteral("1"));

    // The receipt's line: two taken, one returned.
    EXPECT_EQ(scalarInt(QStringLiteral("select PRZYJETO from PR_OPAK_WAZ_SELECT(%1)").arg(r.Id)), 2);
    EXPECT_EQ(scalarInt(QStringLiteral("select ZWROCONO from PR_OPAK_WAZ_SELECT(%1)").arg(r.Id)), 1);
    EXPECT_EQ(scalarInt(QStringLiteral("select count(*) from PR_OPAK_GET_LIST_BY_WGT_ID(%1)").arg(r.Id)), 3);
    EXPECT_EQ(scalarInt(QStringLiteral("select ID_OPAKOWANIA from PR_OPAK_GET_KONTENER_BY_ID(%1)").arg(r.Id)), kc);
    EXPECT_EQ(scalarInt(QStringLiteral("select ID_OPAKOWANIA from PR_OPAK_GET_KONTENER_BY_ID(%1)").arg(r.Id + 1000)), 0);
}

TEST_F(StoreTest, TabElevenIdFollowsTheTabRule)
{
    TWeighingSingleItem part;
    part.Tab(11).TabId = 42;
    // The special getter has to agree with the general one for tab 11, so the two cannot drift
    // apart.
    EXPECT_EQ(part.GetTabElevenId(), part.GetTabId(11));
    EXPECT_EQ(part.GetTabElevenId(), 42);
}

// Another station holds the ticket counter, so the store runs again after a short
// pause. Started for a window, the store returns to the event loop between its tries
// (a window's timers tick, a store asked for meanwhile is refused) and tells its
// result once, when it has ended; the weighing is stored once. A store that waits for
// its result runs no event loop at all: nothing can run into the middle of it.
TEST_F(StoreTest, WhileAStoreWaitsForTheTicketCounterTheEventLoopRuns)
{
    int attempts = 0;
    // Makes the first three tries fail and lets the fourth through, counting them in attempts. It
    // works through the module's CompleteInTransaction hook, which has to be cleared afterwards.
    vyktest::HoldTicketCounter(*dw, attempts, 4);
    bool inStore = false;
    int ticks = 0;
    TWeighingStoreResult meanwhile;
    bool askedMeanwhile = false;
    QTimer timer;
    timer.setInterval(2);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        // Ticks outside a store are ignored, so the count shows only whether an event loop ran
        // during one.
        if (!inStore)
            return;
        ++ticks;
        if (!askedMeanwhile) {
            // Set before the nested store is asked for, so that one store is attempted from the
            // timer, however often it ticks.
            askedMeanwhile = true;
            auto other = newRecord();
            meanwhile = dw->DoFirstWeighing(*other, request(9000, QStringLiteral("KR 7702")));
        }
    });
    timer.start();
    auto w = newRecord();
    inStore = true;
    int told = 0;
    TWeighingStoreResult r;
    dw->StartFirstWeighing(*w, request(12000, QStringLiteral("KR 7701")), [&](const TWeighingStoreResult &done) {
        ++told;
        r = done;
        inStore = false;
    });
    // Its first try failed: it waits, from the event loop.
    EXPECT_EQ(told, 0);
    EXPECT_TRUE(dw->Storing());
    EXPECT_TRUE(QTest::qWaitFor([&] { return told > 0; }, 10000));
    // Cleared before the first ASSERT that could leave the test early: the hook counts into a
    // local variable, while the module lives on until TearDown.
    dw->CompleteInTransaction = nullptr;
    EXPECT_EQ(told, 1);
    EXPECT_FALSE(dw->Storing());
    ASSERT_TRUE(r.Stored) << r.Reason.toStdString();
    EXPECT_EQ(attempts, 4);
    EXPECT_GT(ticks, 0) << "the event loop stood still while the store waited";
    ASSERT_TRUE(askedMeanwhile);
    EXPECT_FALSE(meanwhile.Stored);
    EXPECT_TRUE(meanwhile.Refused);
    // The store asked for in between is turned down at once with the busy reason, not queued,
    // which is why no row for KR 7702 appears later.
    EXPECT_EQ(meanwhile.Reason, strtxtWgtStoreBusy);
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from WAZENIA where REJESTRACJA_SAMOCHODU = 'KR 7701'")),
              QStringLiteral("1"));
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from WAZENIA where REJESTRACJA_SAMOCHODU = 'KR 7702'")),
              QStringLiteral("0"));

    // The same store waited for: the pauses sleep, no timer runs into it.
    attempts = 0;
    ticks = 0;
    askedMeanwhile = false;
    // The hook was cleared above, so it is installed again for the waiting variant, with the
    // counters back at 0.
    vyktest::HoldTicketCounter(*dw, attempts, 4);
    auto w2 = newRecord();
    inStore = true;
    const TWeighingStoreResult r2 = dw->DoFirstWeighing(*w2, request(12500, QStringLiteral("KR 7703")));
    inStore = false;
    dw->CompleteInTransaction = nullptr;
    ASSERT_TRUE(r2.Stored) << r2.Reason.toStdString();
    EXPECT_EQ(attempts, 4);
    // The timer is still running at 2 ms, so even a short event loop inside the pauses would have
    // raised the count. The four attempts show that the pauses did take place.
    EXPECT_EQ(ticks, 0) << "an event loop ran inside the store";
    EXPECT_FALSE(askedMeanwhile);
}
