// Wagon sets over a real station database: set headers (names, the one current set,
// finishing, deleting), the wagons' train order, moving wagons between sets, and the
// stores of train weighings through the weighing register's own procedures.
#include <QLabel>
#include <QAction>
#include <QDateTime>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include <memory>

#include "core/vykResources.h"
#include "printouts/cManagerReceipt.h"
#include "printouts/support/PdfReadBack.h"
#include "stock/wagonsets/cManagerCompositionReceipt.h"
#include "stock/wagonsets/frmCompAddEdit.h"
#include "stock/wagonsets/frmCompWeighingList.h"
#include "stock/wagonsets/frmComposition.h"
#include "stock/wagonsets/modComposition.h"
#include "support/WindowDriver.h"
#include "weighing/sidewin/SideCommon.h"
#include "weighing/record/WeighingItem.h"
#include "weighing/record/modDoubleWeight.h"
#include "weighing/support/WeighingFixture.h"

namespace {

// Runs a TModuleComposition against the station database of WeighingDbTest and checks it both
// through what the module returns and through SQL on its tables. A set is a SKLADY row, a wagon's
// place in it is a SKLAD_ZESTAW row ordered by LP, and a SKLAD_WAZENIA row links that place to a
// weighing in WAZENIA. newSet, newCard and addWagon build this chain in that order; measured and
// store then put a train's masses over it. The window and ticket tests lend m to the global
// ModuleComposition and set it back to null before TearDown destroys m.
class WagonSets : public WeighingDbTest
{
protected:
    void SetUp() override
    {
        WeighingDbTest::SetUp();
        opt().RoundingIndex = 0;
        opt().IsCompositionEnabled = true;
        opt().DictionaryTables[0]->Active = true;
        opt().DictionaryTables[0]->Name = QStringLiteral("Produkt");
        // Index 1 is the second info field, counted from zero. newCard writes a wagon's declared
        // mass into the matching column INFO_2, and LoadSetWagons gives it back as DeclaredMass.
        opt().InfoFields[1]->Active = true;
        opt().InfoFields[1]->Name = QStringLiteral("Masa deklarowana");
        m = std::make_unique<TModuleComposition>(nullptr, &opt());
        // Matching on ID makes these statements repeatable: an existing row 5 or 1 is overwritten,
        // an absent one is inserted. newSet and newCard refer to customer 5, and the ticket test
        // looks for his name in print.
        exec(QStringLiteral("update or insert into KLIENCI (ID, KOD, NAZWA_FIRMY, USUNIETY) "
                            "values (5, 'PKP', 'Cargo Sp. z o.o.', 0) matching (ID)"));
        exec(QStringLiteral("update or insert into LICENCJA (ID, NAZWA_FIRMY) values (1, 'Skup S.A.') matching (ID)"));
    }
    void TearDown() override
    {
        // m was given the address of opt(), so it is destroyed while the base fixture still
        // stands.
        m.reset();
        WeighingDbTest::TearDown();
    }

    // A new open set under a name of its own.
    int newSet(const QString &name)
    {
        // Id 0 adds a set and its new id comes back. Of the two closing flags, the tests set the
        // first to change the status alone and the second to delete, so with both false the whole
        // header is saved: name, description, customer 5 and status.
        const int id = m->SaveComposition(0, name, QStringLiteral("opis"), 5, 0, 0, TCompositionItem::StatusOpen,
                                          QDateTime::currentDateTime(), false, false);
        EXPECT_GT(id, 0) << name.toStdString();
        return id;
    }
    // A data set of the card register for a wagon.
    int newCard(const QString &number, const QString &declared = QString())
    {
        // The id is drawn from the generator beforehand, so the card can be inserted under it and
        // handed to SaveWagon without being looked up again.
        const int id = scalarInt(QStringLiteral("select gen_id(GEN_KARTY_ID, 1) from RDB$DATABASE"));
        // A null declared mass becomes SQL null, while a given one is quoted exactly as it stands:
        // addWagon(set, "W1", " 58000,5 ") stores the text with its blanks and comma. Number and
        // mass are filled in by one arg call, so a percent sign and digit inside the number would
        // not be taken for a placeholder.
        exec(QStringLiteral("insert into KARTY (ID, NR_REJESTRACYJNY, ID_KLIENT, INFO_2, USUNIETY) "
                            "values (%1, '%2', 5, %3, 0)")
                 .arg(id)
                 .arg(number, declared.isNull() ? QStringLiteral("null") : QStringLiteral("'%1'").arg(declared)));
        return id;
    }
    int addWagon(int set, const QString &number, const QString &declared = QString())
    {
        // The id returned is that of the SKLAD_ZESTAW row, not of the card. Moves, removals and
        // link counts all take this entry id. The fourth argument is 0 for a plain save; the order
        // test uses 1, 2 and 3 there to move a wagon up, move it down and reverse the train.
        const int entry = m->SaveWagon(0, set, newCard(number, declared), 0, false);
        EXPECT_GT(entry, 0) << number.toStdString();
        return entry;
    }
    // "LP:number" of the set's wagons in train order.
    QStringList train(int set)
    {
        // The sequence comes from LoadSetWagons while LP is read separately from the row, so
        // comparing with "1:W1", "2:W2" catches a wrong order as well as a gap or a repeat in the
        // numbering.
        std::vector<std::unique_ptr<TItemTrainWeighing>> wagons;
        m->LoadSetWagons(set, wagons);
        QStringList out;
        for (const auto &w : wagons)
            out << QStringLiteral("%1:%2")
                       .arg(scalar(QStringLiteral("select LP from SKLAD_ZESTAW where ID = %1").arg(w->Id)))
                       .arg(w->WagonNumber);
        return out;
    }
    int status(int set) { return scalarInt(QStringLiteral("select STATUS from SKLADY where ID = %1").arg(set)); }
    int links(int entry)
    {
        // Counts link rows without looking at the weighing behind them, be it open, completed or
        // deleted. Where that state matters, as for S2 in the assignment test, the query joins
        // WAZENIA itself.
        return scalarInt(QStringLiteral("select count(*) from SKLAD_WAZENIA where ID_SKLAD_ZESTAW = %1").arg(entry));
    }
    // Builds the train as the scale would report it. Masses go to the set's wagons by position,
    // and masses beyond the last wagon append new ones, so measured(0, {70000, 12000}) gives two
    // wagons that belong to no set. With fewer masses than wagons, the remaining wagons stay as
    // they were loaded.
    TItemLocomotiveWeighing measured(int set, std::initializer_list<double> masses)
    {
        TItemLocomotiveWeighing t;
        t.CompositionId = set;
        if (set > 0)
            m->LoadSetWagons(set, t.Wagons);
        size_t i = 0;
        for (double mass : masses) {
            if (i >= t.Wagons.size())
                t.Wagons.push_back(std::make_unique<TItemTrainWeighing>());
            TItemTrainWeighing &w = *t.Wagons[i++];
            // The index was already advanced when the wagon was picked, so record numbers run from
            // 1.
            w.RecordNo = int(i);
            w.AxleCount = 4;
            w.Mass = mass;
            w.Speed = 6.5;
            // A wagon loaded from a set carries -1, not weighed yet; 0 marks it as measured so
            // that the save takes it.
            w.Status = 0;
            w.WeighingTime = QDateTime::currentDateTime();
        }
        return t;
    }
    // The save writes into t: a stored wagon gets its WeighingId, and one that was passed over
    // keeps 0. That is why t is taken by reference and why the tests read the ids from it
    // afterwards.
    bool store(TItemLocomotiveWeighing &t)
    {
        return m->SaveDynamicTrainWeighing(t, 1, 1, 1, 1, QStringLiteral("STANOWISKO-1"), QStringLiteral("K"));
    }

    std::unique_ptr<TModuleComposition> m;
};

TEST_F(WagonSets, NamesAreUniqueAmongLiveSetsAndOneSetIsCurrent)
{
    const int a = newSet(QStringLiteral("Skład A"));
    const int b = newSet(QStringLiteral("Skład B"));
    const QDateTime now = QDateTime::currentDateTime();
    // -1 reports a name held by another live set, for a new set as well as for renaming B. It
    // differs from the 0 further down, which reports a set that may not be changed at all.
    EXPECT_EQ(m->SaveComposition(0, QStringLiteral("Skład A"), QString(), 0, 0, 0, 1, now, false, false), -1);
    EXPECT_EQ(m->SaveComposition(b, QStringLiteral("Skład A"), QString(), 0, 0, 0, 1, now, false, false), -1);

    // Making B current makes the current A open, in the same store.
    EXPECT_EQ(m->SaveComposition(a, QString(), QString(), 0, 0, 0, 2, now, true, false), a);
    EXPECT_EQ(m->SaveComposition(b, QString(), QString(), 0, 0, 0, 2, now, true, false), b);
    EXPECT_EQ(status(a), 1);
    EXPECT_EQ(status(b), 2);
    TCompositionItem current;
    // Id 0 with true asks for the current set instead of one given by id. The customer and
    // description checked below are still those from newSet, although the status changes passed 0
    // and null texts, so a status change must leave the rest of the header alone.
    m->LoadComposition(0, true, current);
    EXPECT_EQ(current.Id, b);
    EXPECT_EQ(current.Customer.Name, QStringLiteral("Cargo Sp. z o.o."));
    EXPECT_EQ(current.Description, QStringLiteral("opis"));

    // A finished set is neither edited nor deleted; its status text says so.
    EXPECT_EQ(m->SaveComposition(a, QString(), QString(), 0, 0, 0, 0, now, true, false), a);
    // The set was finished by the status 0 of the call before, and from then on both an edit and a
    // deletion return 0.
    EXPECT_EQ(m->SaveComposition(a, QStringLiteral("Inna"), QString(), 0, 0, 0, 0, now, false, false), 0);
    EXPECT_EQ(m->SaveComposition(a, QString(), QString(), 0, 0, 0, 0, now, false, true), 0);
    EXPECT_EQ(TModuleComposition::StatusText(0), QStringLiteral("Zakończony"));
    EXPECT_EQ(TModuleComposition::StatusText(2), QStringLiteral("Bieżący"));
    EXPECT_TRUE(TModuleComposition::StatusText(1).isEmpty());

    // A deleted set is no longer listed and gives its name free.
    EXPECT_EQ(m->SaveComposition(b, QString(), QString(), 0, 0, 0, 0, now, false, true), b);
    std::vector<std::unique_ptr<TCompositionItem>> active;
    m->LoadActiveCompositions(active);
    for (const auto &s : active)
        EXPECT_NE(s->Id, b);
    // While the name was taken this would have returned -1. An id above b also shows that a new
    // row was made and the deleted one was not brought back.
    EXPECT_GT(newSet(QStringLiteral("Skład B")), b);
}

TEST_F(WagonSets, WagonsKeepAGaplessTrainOrder)
{
    const int set = newSet(QStringLiteral("Kolejność"));
    const int w1 = addWagon(set, QStringLiteral("W1"), QStringLiteral(" 58000,5 "));
    const int w2 = addWagon(set, QStringLiteral("W2"), QStringLiteral("brak"));
    const int w3 = addWagon(set, QStringLiteral("W3"));
    addWagon(set, QStringLiteral("W4"));
    EXPECT_EQ(train(set), QStringList({"1:W1", "2:W2", "3:W3", "4:W4"}));

    // Info field 2 holds the declared mass of a wagon not weighed yet; no number gives 0.
    std::vector<std::unique_ptr<TItemTrainWeighing>> wagons;
    m->LoadSetWagons(set, wagons);
    ASSERT_EQ(wagons.size(), 4u);
    // The text on the card was " 58000,5 ": the blanks around it are ignored and the comma is read
    // as the decimal mark.
    EXPECT_EQ(wagons[0]->DeclaredMass, TDecimal::FromString(QStringLiteral("58000.5")));
    EXPECT_EQ(wagons[1]->DeclaredMass, TDecimal());
    EXPECT_EQ(wagons[0]->Status, -1);

    // Up swaps the wagon with the one before it: W3 goes from 3 to 2 and W2 from 2 to 3. No card
    // is passed, since the entry already has one.
    EXPECT_EQ(m->SaveWagon(w3, set, 0, 1, false), w3); // up
    EXPECT_EQ(train(set), QStringList({"1:W1", "2:W3", "3:W2", "4:W4"}));
    // A move beyond the end of the train counts as done and returns the entry id, not 0, and it
    // leaves the order as it was.
    EXPECT_EQ(m->SaveWagon(w1, set, 0, 1, false), w1); // already first
    EXPECT_EQ(m->SaveWagon(w1, set, 0, 2, false), w1); // down
    EXPECT_EQ(train(set), QStringList({"1:W3", "2:W1", "3:W2", "4:W4"}));
    // Reversing concerns the whole set, so no entry is named. The numbers 1, 2, 3, 4 become 4, 3,
    // 2, 1: W3 goes from first to last and W4 from last to first.
    EXPECT_GT(m->SaveWagon(0, set, 0, 3, false), 0); // reversed
    EXPECT_EQ(train(set), QStringList({"1:W4", "2:W2", "3:W1", "4:W3"}));
    // A removal needs the entry alone; set and card are 0. The wagons behind it close up, so W1
    // goes from 3 to 2 and W3 from 4 to 3.
    EXPECT_EQ(m->SaveWagon(w2, 0, 0, 0, true), w2); // removed
    EXPECT_EQ(train(set), QStringList({"1:W4", "2:W1", "3:W3"}));
    EXPECT_EQ(m->SaveWagon(w2, 0, 0, 0, true), 0); // not in the set any more

    // A finished set's wagons stay as they are.
    EXPECT_GT(m->SaveComposition(set, QString(), QString(), 0, 0, 0, 0, QDateTime::currentDateTime(), true, false), 0);
    // The card W5 itself is created, as newCard writes it directly. What the finished set refuses
    // is the entry for it, hence 0.
    EXPECT_EQ(m->SaveWagon(0, set, newCard(QStringLiteral("W5")), 0, false), 0);
    EXPECT_EQ(m->SaveWagon(w1, set, 0, 1, false), 0);
    EXPECT_EQ(train(set), QStringList({"1:W4", "2:W1", "3:W3"}));
}

TEST_F(WagonSets, PastedWagonsMoveInOneTransactionOrNotAtAll)
{
    const int from = newSet(QStringLiteral("Źródło"));
    const int to = newSet(QStringLiteral("Cel"));
    const int a = addWagon(from, QStringLiteral("P1"));
    const int b = addWagon(from, QStringLiteral("P2"));
    addWagon(from, QStringLiteral("P3"));
    addWagon(to, QStringLiteral("C1"));
    // A cut wagon is described by its entry, the set it was cut from and the ID_ZESTAW of the
    // entry, which is read while the wagon still stands in its source set.
    auto cut = [&](int entry) {
        return TItemCompCut{entry, from,
                            scalarInt(QStringLiteral("select ID_ZESTAW from SKLAD_ZESTAW where ID = %1").arg(entry))};
    };
    // The wagons join the end of the target in the order of the list: C1 keeps 1, P1 and P2 get 2
    // and 3. In the source, P3 moves up from 3 to 1.
    EXPECT_GT(m->MoveWagons({cut(a), cut(b)}, to), 0);
    EXPECT_EQ(train(from), QStringList({"1:P3"}));
    EXPECT_EQ(train(to), QStringList({"1:C1", "2:P1", "3:P2"}));

    // The target is finished: the append fails, and the wagon stays in its set.
    const int c = scalarInt(QStringLiteral("select ID from SKLAD_ZESTAW where ID_SKLAD = %1 and USUNIETY = 0").arg(from));
    EXPECT_GT(m->SaveComposition(to, QString(), QString(), 0, 0, 0, 0, QDateTime::currentDateTime(), true, false), 0);
    // A move takes the wagon out of one set and appends it to another. Both trains are compared
    // afterwards, because a half-done move would show as P3 gone from the source or present twice.
    EXPECT_EQ(m->MoveWagons({cut(c)}, to), 0);
    EXPECT_EQ(train(from), QStringList({"1:P3"}));
    EXPECT_EQ(train(to), QStringList({"1:C1", "2:P1", "3:P2"}));
}

TEST_F(WagonSets, ADynamicTrainStartsTheWagonsFirstWeighingsThenCompletesThem)
{
    const int set = newSet(QStringLiteral("Dynamiczny"));
    const int w1 = addWagon(set, QStringLiteral("D1"), QStringLiteral("60000"));
    const int w2 = addWagon(set, QStringLiteral("D2"));
    // The number of blanks stands for a wagon whose number is not known. Its weighing is stored
    // under "- - -", which the check on 81000 expects.
    const int w3 = addWagon(set, QStringLiteral("  "));
    const int w4 = addWagon(set, QStringLiteral("D4"));
    TItemLocomotiveWeighing in = measured(set, {80000, 79000, 81000, 82000});
    // Two different reasons keep a wagon out of the save: Excluded on the second and a status
    // below zero on the fourth. Neither stops the first and third from being stored, so the save
    // as a whole still succeeds.
    in.Wagons[1]->Excluded = true;
    in.Wagons[3]->Status = -2; // speed out of range
    ASSERT_TRUE(store(in));
    EXPECT_GT(in.Wagons[0]->WeighingId, 0);
    EXPECT_EQ(in.Wagons[1]->WeighingId, 0);
    EXPECT_GT(in.Wagons[2]->WeighingId, 0);
    EXPECT_EQ(in.Wagons[3]->WeighingId, 0);
    EXPECT_EQ(links(w1), 1);
    EXPECT_EQ(links(w2), 0);
    EXPECT_EQ(links(w3), 1);
    EXPECT_EQ(links(w4), 0);
    // Kind, wagon number and entry mass are joined into one text, so a single comparison covers
    // the row. The cast to integer keeps the column's decimals out of it.
    const QString first = QStringLiteral("select RODZ_WAZENIA || '|' || REJESTRACJA_SAMOCHODU || '|' || "
                                         "cast(CIEZAR_WJAZD as integer) from WAZENIA where ID = %1");
    EXPECT_EQ(scalar(first.arg(in.Wagons[0]->WeighingId)), QStringLiteral("1|D1|80000"));
    EXPECT_EQ(scalar(first.arg(in.Wagons[2]->WeighingId)), QStringLiteral("1|- - -|81000"));

    // The train back empty: the wagons with a first weighing are completed, the net
    // is the register's own.
    TItemLocomotiveWeighing out = measured(set, {22000, 21000, 23000, 24000});
    // measured loaded the set afresh, so this id and the entry mass come from the database and not
    // from the earlier train object. They are what lets the second pass find the weighing it has
    // to complete.
    EXPECT_EQ(out.Wagons[0]->FirstWeighingId, in.Wagons[0]->WeighingId);
    EXPECT_EQ(out.Wagons[0]->EntryMass, TDecimal(80000));
    ASSERT_TRUE(store(out));
    EXPECT_EQ(out.Wagons[0]->WeighingId, in.Wagons[0]->WeighingId);
    // The row opened on the way in is completed in place and its kind turns from 1 to 2. The net
    // is 80000 - 22000 = 58000.
    EXPECT_EQ(scalar(QStringLiteral("select RODZ_WAZENIA || '|' || cast(NETTO as integer) from WAZENIA where ID = %1")
                         .arg(out.Wagons[0]->WeighingId)),
              QStringLiteral("2|58000"));
    EXPECT_EQ(links(w1), 1);
    // D2 was excluded on the way in and has nothing to complete. One save can therefore complete
    // D1 and open a first weighing of 21000 for D2.
    EXPECT_EQ(links(w2), 1); // its first weighing now
}

TEST_F(WagonSets, AFailedWagonLeavesNoneOfTheTrainStored)
{
    const int set = newSet(QStringLiteral("Awaria"));
    addWagon(set, QStringLiteral("A1"));
    addWagon(set, QStringLiteral("A2"));
    // Row counts are compared with one taken here, so weighings already in the table do not
    // matter.
    const int before = scalarInt(QStringLiteral("select count(*) from WAZENIA"));
    TItemLocomotiveWeighing t = measured(set, {50000, 51000});
    // The second wagon names a first weighing that is not open: the register refuses it,
    // and the operator learns that it was completed.
    t.Wagons[1]->FirstWeighingId = 999999;
    QString why;
    // The optional last argument receives the reason of the refusal as the text meant for the
    // operator.
    EXPECT_FALSE(m->SaveDynamicTrainWeighing(t, 1, 1, 1, 1, QStringLiteral("STANOWISKO-1"), QStringLiteral("K"), &why));
    EXPECT_EQ(why, strtxtWgtFirstAlreadyClosed);
    EXPECT_EQ(scalarInt(QStringLiteral("select count(*) from WAZENIA")), before);
    // The first wagon was in order by itself, but its weighing went back with the rest. Its id
    // must be 0 again, or the train object would name a row that does not exist.
    EXPECT_EQ(t.Wagons[0]->WeighingId, 0);
    EXPECT_EQ(scalarInt(QStringLiteral("select count(*) from SKLAD_WAZENIA L join SKLAD_ZESTAW Z on Z.ID = "
                                       "L.ID_SKLAD_ZESTAW where Z.ID_SKLAD = %1")
                            .arg(set)),
              0);
}

TEST_F(WagonSets, WeighingsOfATrainWithoutASetAreGivenToTheSetsWagons)
{
    const int set = newSet(QStringLiteral("Statyczny"));
    const int w1 = addWagon(set, QStringLiteral("S1"), QStringLiteral("40000"));
    const int w2 = addWagon(set, QStringLiteral("S2"));
    // S2 was weighed in with the set already: its first weighing is open.
    TItemLocomotiveWeighing early = measured(0, {30000});
    // measured(0) gives a wagon without an entry. Setting Id to S2's entry is enough for the save
    // to link the weighing to that wagon, although the train itself names no set.
    early.Wagons[0]->Id = w2;
    early.Wagons[0]->WagonNumber = QStringLiteral("S2");
    ASSERT_TRUE(store(early));
    // A train of no set: two wagons weighed, their weighings not linked.
    TItemLocomotiveWeighing loose = measured(0, {70000, 12000});
    ASSERT_TRUE(store(loose));
    EXPECT_EQ(links(w1), 0);
    std::vector<std::unique_ptr<TItemCompositionWeighing>> weighings;
    // The order of the ids matters, since the assignment goes by position: 70000 will meet S1 and
    // 12000 will meet S2.
    m->LoadWeighingsByIds({loose.Wagons[0]->WeighingId, loose.Wagons[1]->WeighingId}, weighings);
    ASSERT_EQ(weighings.size(), 2u);
    EXPECT_EQ(weighings[0]->EntryMass, TDecimal(70000));
    std::vector<std::unique_ptr<TItemTrainWeighing>> wagons;
    m->LoadSetWagons(set, wagons);
    ASSERT_TRUE(m->AssignWeighingsToWagons(weighings, wagons));
    // S1 had no first weighing: the weighing becomes its own with its data set.
    EXPECT_EQ(links(w1), 1);
    // The weighing was stored without a wagon number or declared mass; both now come from S1's
    // card.
    EXPECT_EQ(scalar(QStringLiteral("select REJESTRACJA_SAMOCHODU || '|' || cast(MASA_DEKLAROWANA as integer) "
                                    "from WAZENIA where ID = %1")
                         .arg(weighings[0]->Id)),
              QStringLiteral("S1|40000"));
    // S2's open first weighing and the new one are one completed weighing now.
    EXPECT_EQ(scalarInt(QStringLiteral("select count(*) from SKLAD_WAZENIA L join WAZENIA W on W.ID = L.ID_WAZENIE "
                                       "where L.ID_SKLAD_ZESTAW = %1 and W.RODZ_WAZENIA = 2 and "
                                       "coalesce(W.USUNIETY, 0) = 0")
                            .arg(w2)),
              1);
}

TEST_F(WagonSets, AWeighingOfAPartFilledFromAWagonIsLinkedInItsOwnStore)
{
    const int set = newSet(QStringLiteral("Ręczny"));
    const int w = addWagon(set, QStringLiteral("R1"));
    TModuleDoubleWeight dw(nullptr, &opt());
    // The hook runs inside the weighing's own transaction, so the link and the weighing are kept
    // or lost together. AddWagonWeighing reports failure as a value of 0 or less; the exception
    // turns that into a rollback of the whole store.
    dw.AddWagonWeighing = [this](TDbTransaction *t, int entry, int weighing) {
        if (m->AddWagonWeighing(t, entry, weighing) <= 0)
            throw EDatabaseError(QStringLiteral("not linked"));
    };
    auto record = std::make_unique<TWeighingItem>(&opt());
    record->Reset(true);
    record->Parts[0]->InitTitlesFromOptions(opt());
    // This entry id is what ties the weighed part to the wagon. The matching CarNumber in the
    // request does not make the link.
    record->Parts[0]->WagonEntryId = w;
    TWeighingRequest r;
    r.CompanyId = 1;
    r.ScaleNumber = 1;
    r.ScaleDbId = 1;
    r.ScaleKindLetter = QStringLiteral("K");
    r.StationName = QStringLiteral("STANOWISKO-1");
    r.CarNumber = QStringLiteral("R1");
    r.Mass = 61000;
    r.UserId = 1;
    r.WeighingTypeId = 1;
    const TWeighingStoreResult stored = dw.DoFirstWeighing(*record, r);
    ASSERT_TRUE(stored.Stored) << stored.Reason.toStdString();
    EXPECT_EQ(links(w), 1);

    // A link that fails rolls the weighing back with it.
    const int before = scalarInt(QStringLiteral("select count(*) from WAZENIA"));
    auto again = std::make_unique<TWeighingItem>(&opt());
    again->Reset(true);
    again->Parts[0]->InitTitlesFromOptions(opt());
    again->Parts[0]->WagonEntryId = 999999;
    // The exception thrown by the hook does not escape DoFirstWeighing; the caller sees Stored as
    // false, and the unchanged row count proves the rollback.
    EXPECT_FALSE(dw.DoFirstWeighing(*again, r).Stored);
    EXPECT_EQ(scalarInt(QStringLiteral("select count(*) from WAZENIA")), before);
}

// The wagon-set window: a set added through its dialog, a taken name refused there,
// wagons cut from one set and pasted into another, a finished set left as it is.
TEST_F(WagonSets, TheWindowAddsSetsAndMovesCutWagonsBetweenThem)
{
    // The window's constructor takes no module, so the global is pointed at the fixture's one. m
    // remains the owner, and the check after the window is deleted confirms that closing it left
    // the pointer alone.
    ModuleComposition = m.get();
    const int from = newSet(QStringLiteral("Okno źródło"));
    addWagon(from, QStringLiteral("O1"));
    addWagon(from, QStringLiteral("O2"));
    TItemID holder;
    auto *w = new TFormComposition(nullptr, &opt(), &holder);
    w->show();
    vyktest::TBoxAnswer boxes(QMessageBox::Yes);

    // A taken name keeps the dialog open; a free one stores the set and shows it.
    bool refused = false;
    // The handler has to be in place before AkcAddExecute, because that call runs the dialog
    // modally and returns once it is closed. The first OK must leave the dialog visible; the
    // second, with a free name, ends it.
    vyktest::OnNextModal<TFormAddOrEditComp>([&](TFormAddOrEditComp *d) {
        d->EdtName->setText(QStringLiteral("Okno źródło"));
        d->AkcOkExecute();
        refused = d->isVisible();
        d->EdtName->setText(QStringLiteral("Okno cel"));
        d->AkcOkExecute();
    });
    w->AkcAddExecute();
    EXPECT_TRUE(refused);
    const int to = holder.Id;
    ASSERT_GT(to, 0);
    EXPECT_EQ(w->CompGrid->CurrentInt(QStringLiteral("ID")), to);
    EXPECT_EQ(scalar(QStringLiteral("select NAZWA from SKLADY where ID = %1").arg(to)), QStringLiteral("Okno cel"));

    // The source set under the cursor; its wagons follow after the reload timer.
    w->RefreshCompositions(from);
    // The wagon list reloads on a timer after the set cursor moves. Cutting at once could take a
    // row of the set shown before, so the test waits until the list belongs to the source set.
    ASSERT_TRUE(QTest::qWaitFor([&] { return w->TrainGrid->CurrentInt(QStringLiteral("ID_SKLAD")) == from; }, 5000));
    w->AkcTrainCutExecute();
    ASSERT_EQ(w->CutList().size(), 1u);
    w->RefreshCompositions(to);
    w->AkcTrainPasteExecute();
    EXPECT_TRUE(w->CutList().empty());
    EXPECT_EQ(train(from), QStringList({"1:O2"}));
    EXPECT_EQ(train(to), QStringList({"1:O1"}));

    // Finishing asks twice (the status, then removing the data sets); a finished set
    // takes no pasted wagon and says why.
    w->RefreshCompositions(from);
    ASSERT_TRUE(QTest::qWaitFor([&] { return w->TrainGrid->CurrentInt(QStringLiteral("ID_SKLAD")) == from; }, 5000));
    w->AkcTrainCutExecute();
    ASSERT_EQ(w->CutList().size(), 1u);
    w->RefreshCompositions(to);
    boxes.SetAnswer(QMessageBox::No);
    boxes.Texts.clear();
    w->AkcLock->trigger(); // No: still open
    EXPECT_EQ(status(to), 1);
    boxes.SetAnswer(QMessageBox::Yes);
    w->AkcLock->trigger();
    EXPECT_EQ(status(to), 0);
    w->AkcTrainPasteExecute();
    EXPECT_EQ(train(from), QStringList({"1:O2"}));
    EXPECT_EQ(train(to), QStringList({"1:O1"}));
    // Counted since Texts was cleared: one question answered with No, two on the way to finishing,
    // and one message for the refused paste, 1 + 2 + 1 = 4.
    EXPECT_EQ(boxes.Texts.size(), 4);
    w->reject();
    delete w;
    EXPECT_EQ(ModuleComposition, m.get());
    ModuleComposition = nullptr;
}

// Without a chosen set or wagon the window asks for one; what the database refuses
// (a set another station deleted meanwhile) is told with its reason.
TEST_F(WagonSets, TheWindowAsksForARowAndTellsWhatWasRefused)
{
    ModuleComposition = m.get();
    const int gone = newSet(QStringLiteral("Znika"));
    TItemID holder;
    auto *w = new TFormComposition(nullptr, &opt(), &holder);
    w->show();
    // A search text that fits no set empties the list, so the actions below find no current row.
    w->EdtSearch->setText(QStringLiteral("nie ma takiego składu"));
    w->RefreshCompositions(0);
    const QString set = QStringLiteral("Wybierz skład na liście.");
    {
        vyktest::TBoxAnswer boxes(QMessageBox::Yes);
        w->AkcEditExecute();
        w->AkcDelExecute();
        w->SetStatus(TCompositionItem::StatusFinished);
        w->PreviewReport(0);
        w->AkcTrainAddExecute();
        w->AkcTrainDelExecute();
        w->AkcTrainPasteExecute();
        // The first six calls ask for a set. Pasting complains about the empty cut list instead,
        // although no set is chosen either, so the cut list is checked first.
        EXPECT_EQ(boxes.Texts, (QStringList{set, set, set, set, set, set,
                                            QStringLiteral("Najpierw wytnij wagony (\"Wytnij\").")}));
    }
    w->EdtSearch->clear();
    w->RefreshCompositions(gone);
    ASSERT_EQ(w->CompGrid->CurrentInt(QStringLiteral("ID")), gone);
    {
        vyktest::TBoxAnswer boxes(QMessageBox::Yes);
        w->AkcTrainDelExecute(); // an empty set: no wagon
        EXPECT_EQ(boxes.Texts, QStringList{QStringLiteral("Wybierz wagon na liście.")});
    }
    // The row is marked deleted behind the window's back. The grid still shows the set, so the
    // window goes ahead and it is the database that refuses.
    exec(QStringLiteral("update SKLADY set USUNIETY = 1, USUNIETY_ID = ID where ID = %1").arg(gone));
    {
        vyktest::TBoxAnswer boxes(QMessageBox::Yes);
        w->AkcDelExecute();
        // Two boxes are expected: the question, answered with Yes, and then the refusal. Only the
        // fixed beginning of the refusal is compared, as the reason follows after the line break.
        ASSERT_EQ(boxes.Texts.size(), 2);
        EXPECT_EQ(boxes.Texts[0], strtxtComposition_01);
        EXPECT_TRUE(boxes.Texts[1].startsWith(QStringLiteral("Skład nie został usunięty.\n"))) << boxes.Texts[1].toStdString();
    }
    // The editor of that set keeps its window and says why.
    bool open = false;
    QStringList told;
    vyktest::OnNextModal<TFormAddOrEditComp>([&](TFormAddOrEditComp *d) {
        vyktest::TBoxAnswer boxes;
        d->EdtName->setText(QStringLiteral("Znika 2"));
        d->AkcOkExecute();
        open = d->isVisible();
        told = boxes.Texts;
        // The refused save leaves the dialog open, so it has to be closed here; otherwise
        // AkcEditExecute would not return. The texts are copied out first because the box helper
        // ends with this handler.
        d->reject();
    });
    w->AkcEditExecute();
    EXPECT_TRUE(open);
    ASSERT_EQ(told.size(), 1);
    EXPECT_TRUE(told[0].startsWith(QStringLiteral("Skład nie został zapisany.\n"))) << told[0].toStdString();
    w->reject();
    delete w;
    ModuleComposition = nullptr;
}

// The train's ticket: the weighings of a set's wagons after each pass, and the declared
// masses, written to PDF from the shipped templates.
TEST_F(WagonSets, TheTrainsTicketListsItsWagonsAfterEachPass)
{
    ModuleComposition = m.get();
    PrinterTemplateFolderOverride = QStringLiteral(VYK_SOURCE_DIR "/printouts/printer");
    QTemporaryDir pdf;
    opt().PdfFolder = pdf.path();
    opt().CustomerTable->Active = true;
    opt().CustomerTable->Name = QStringLiteral("Kontrahent");
    const int set = newSet(QStringLiteral("Kwit 7"));
    addWagon(set, QStringLiteral("KW-1"), QStringLiteral("58000"));
    addWagon(set, QStringLiteral("KW-2"), QStringLiteral("57000"));
    TManagerCompositionReceipt *r = TManagerCompositionReceipt::GetInstance();
    // The receipt manager is one shared instance and now holds the address of this fixture's
    // options, which is why it is released at the end of the test.
    r->Options = &opt();
    // Prints a report of the given kind to PDF, returns the text of its first page and deletes the
    // file. An empty text stands for a PDF in which no page could be read.
    auto words = [&](int kind) {
        EXPECT_TRUE(r->Print(kind, set, 0, 1, true, false, true)) << kind;
        const auto pages = vyktest::ReadPdf(r->LastPdfFile);
        QFile::remove(r->LastPdfFile);
        return pages.empty() ? QString() : pages.front().All;
    };
    EXPECT_FALSE(r->Print(1, set, 0, 1, true, false, true)); // nothing weighed yet
    // The menus' preview says why it shows nothing.
    QStringList warned;
    // The replacement refers to the local list warned, so the saved handler must be put back
    // before the test returns.
    const auto savedWarn = sidewin::Messages().Warn;
    sidewin::Messages().Warn = [&warned](const QString &t) { warned << t; };
    EXPECT_FALSE(PreviewCompositionReport(&opt(), 1, set, 0));
    EXPECT_EQ(warned, QStringList{strtxtNoRepDataToDisplay});

    TItemLocomotiveWeighing in = measured(set, {80000, 79500});
    ASSERT_TRUE(store(in));
    const QString first = words(1);
    EXPECT_TRUE(first.contains(QStringLiteral("KWIT WAŻENIA SKŁADU"))) << first.toStdString();
    EXPECT_TRUE(first.contains(QStringLiteral("Kwit 7")));
    EXPECT_TRUE(first.contains(QStringLiteral("KW-1")) && first.contains(QStringLiteral("KW-2")));
    EXPECT_TRUE(first.contains(QStringLiteral("Pierwsze")));
    EXPECT_TRUE(first.contains(QStringLiteral("Zestawienie wagonów na podstawie 1-go ważenia")));
    EXPECT_TRUE(first.contains(QStringLiteral("Cargo Sp. z o.o.")));

    TItemLocomotiveWeighing out = measured(set, {22000, 21500});
    ASSERT_TRUE(store(out));
    const QString done = words(23);
    EXPECT_TRUE(done.contains(QStringLiteral("Zakończone"))) << done.toStdString();
    EXPECT_TRUE(done.contains(QStringLiteral("58 000")) || done.contains(QStringLiteral("58000"))) << done.toStdString();
    // The sum over both wagons: 80000 - 22000 and 79500 - 21500 are 58000 each, together 116000.
    // Digits may be printed with or without a blank between the thousands.
    EXPECT_TRUE(done.contains(QStringLiteral("116 000")) || done.contains(QStringLiteral("116000")));
    // The stored speed of the pass, with its two decimals.
    EXPECT_TRUE(done.contains(QStringLiteral("6.50").replace(QLatin1Char('.'), FormatSettings().DecimalSeparator)))
        << done.toStdString();
    EXPECT_EQ(r->LastTemplate.section(QLatin1Char('/'), -1), QStringLiteral("comp_train_graphic_def.vrt"));
    const QString declared = words(100);
    EXPECT_EQ(r->LastTemplate.section(QLatin1Char('/'), -1), QStringLiteral("comp_train_graphic_nd.vrt"));
    EXPECT_TRUE(declared.contains(QStringLiteral("Netto dekl."))) << declared.toStdString();
    // The declared masses add up to 58000 + 57000 = 115000, which differs from the weighed 116000,
    // so this report cannot have printed the weighed net by mistake.
    EXPECT_TRUE(declared.contains(QStringLiteral("115 000")) || declared.contains(QStringLiteral("115000")));

    // A missing template prints nothing.
    PrinterTemplateFolderOverride = pdf.filePath(QStringLiteral("none"));
    EXPECT_FALSE(r->Print(23, set, 0, 1, true, false, true));
    warned.clear();
    EXPECT_FALSE(PreviewCompositionReport(&opt(), 23, set, 0));
    // The warning names the template that was looked for, so LastTemplate has to be set even when
    // the file is not found.
    EXPECT_EQ(warned, QStringList{FormatText(strtxtInvoicePrint_003, {r->LastTemplate})});
    sidewin::Messages().Warn = savedWarn;
    PrinterTemplateFolderOverride.clear();
    TManagerCompositionReceipt::ReleaseInstance();
    ModuleComposition = nullptr;
}

// A train weighed without a set: its weighings paired with a set's wagons in the
// weighings-to-wagons window, the surplus one dropped, the rest stored at OK.
TEST_F(WagonSets, TheWeighingsToWagonsWindowPairsByPosition)
{
    ModuleComposition = m.get();
    const int set = newSet(QStringLiteral("Parowanie"));
    const int a = addWagon(set, QStringLiteral("PA"), QStringLiteral("50000"));
    const int b = addWagon(set, QStringLiteral("PB"), QStringLiteral("51000"));
    TItemLocomotiveWeighing loose = measured(0, {70000, 71000, 72000});
    ASSERT_TRUE(store(loose));
    QList<int> ids;
    for (const auto &w : loose.Wagons)
        ids << w->WeighingId;
    TSimpleItem result;
    result.Id = set;
    std::vector<std::unique_ptr<TItemTrainWeighing>> wagons;
    vyktest::TBoxAnswer boxes(QMessageBox::Yes);
    // The window works on the caller's own lists through these addresses: ids brings in the
    // weighings and ends up with those that were kept, and wagons is filled from the set named in
    // result.
    auto *w = new TFormCompWeighingList(nullptr, &opt(), &result, &ids, &wagons);
    w->show();
    EXPECT_EQ(w->GetSelectedCompositionId(), set);
    ASSERT_EQ(wagons.size(), 2u);
    EXPECT_EQ(w->lvWeighing->topLevelItemCount(), 3);
    EXPECT_EQ(w->lvTrain->topLevelItemCount(), 2);
    EXPECT_EQ(wagons[1]->WeighingId, ids[1]);
    // The stored masses and the declared sum, in kg and, converted once, in Mg.
    EXPECT_EQ(w->lvWeighing->topLevelItem(0)->text(3), QStringLiteral("70000"));
    EXPECT_EQ(w->lvTrain->topLevelItem(0)->text(2), QStringLiteral("50000"));
    EXPECT_EQ(w->lblSumNetDecl->text(), QStringLiteral("101000"));
    const int unit = opt().MassUnitIdx;
    // Unit 1 shows masses in Mg: 70000 kg becomes 70,000 with three decimals after the comma. The
    // lists do not follow the option by themselves, so both are shown again after each change of
    // it.
    opt().MassUnitIdx = 1;
    w->ShowWeighings();
    w->ShowWagons(0);
    EXPECT_EQ(w->lvWeighing->topLevelItem(0)->text(3), QStringLiteral("70,000"));
    EXPECT_EQ(w->lblSumNetDecl->text(), QStringLiteral("101,000"));
    opt().MassUnitIdx = unit;
    w->ShowWeighings();
    w->ShowWagons(0);
    // PB first now: it takes the first weighing; the first weighing row is dropped.
    w->lvTrain->setCurrentItem(w->lvTrain->topLevelItem(1));
    w->MoveWagon(-1);
    EXPECT_EQ(wagons[0]->Id, b);
    // The selection must have followed PB to the first row. Had it stayed on the second, this call
    // would have moved PA up and changed the order back.
    w->MoveWagon(-1); // already first
    EXPECT_EQ(wagons[0]->Id, b);
    w->lvWeighing->setCurrentItem(w->lvWeighing->topLevelItem(0));
    w->actWeighDeleteExecute();
    EXPECT_EQ(w->lvWeighing->topLevelItemCount(), 2);
    w->AkcOkExecute();
    EXPECT_EQ(result.Id, set);
    // With 70000 dropped, the rest closes up: 71000 falls to PB, now first, and 72000 to PA. The
    // caller's ids shrink to these two, in the same order.
    EXPECT_EQ(ids, QList<int>({loose.Wagons[1]->WeighingId, loose.Wagons[2]->WeighingId}));
    EXPECT_EQ(scalar(QStringLiteral("select L.ID_SKLAD_ZESTAW from SKLAD_WAZENIA L where L.ID_WAZENIE = %1")
                         .arg(loose.Wagons[1]->WeighingId)),
              QString::number(b));
    EXPECT_EQ(scalar(QStringLiteral("select L.ID_SKLAD_ZESTAW from SKLAD_WAZENIA L where L.ID_WAZENIE = %1")
                         .arg(loose.Wagons[2]->WeighingId)),
              QString::number(a));
    EXPECT_EQ(links(a) + links(b), 2);
    delete w;
    ModuleComposition = nullptr;
}

} // namespace
