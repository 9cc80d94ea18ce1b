// Stock follows the weighings: a completed weighing of a product that its store holds
// books its net without dirt by its weighing type, in the weighing's own transaction;
// edits, merges, deletions and restores of the weighing move, change or remove the
// operation; an operation an operator deleted stays deleted.
#include <gtest/gtest.h>

#include "core/vykDbSchema.h"
#include "support/SchemaMetadata.h"
#include "stock/support/StockFixture.h"

using namespace DecimalLiterals;

namespace {

// Every test starts with one store that holds one product, and no other stock. That single link
// matters: a weighing that names no store is booked only while exactly one store holds its
// product, so a test that links a second store has to name the store itself.
class StockWeighings : public StockDbTest
{
protected:
    void SetUp() override
    {
        StockDbTest::SetUp();
        // The rows that refer to a store go first, the stores last.
        exec(QStringLiteral("delete from MAGAZYN_OPERACJE"));
        exec(QStringLiteral("delete from MAGAZYN_STANY"));
        exec(QStringLiteral("delete from MAGAZYN_PRODUKT"));
        exec(QStringLiteral("delete from MAGAZYNY"));
        store = AddStore(QStringLiteral("Plac"));
        product = AddProduct(QStringLiteral("PS"), QStringLiteral("Piasek"));
        Link(store, product);
    }
    // "type:net" of the weighing's live operations, by side.
    QString Booked(int weighing)
    {
        // Each entry reads store:type:net, with type 1 for a receipt and 2 for an issue, such as
        // "5:1:20000.00" for store 5. The inner select orders by side, so the first store's
        // operation comes first in the list. Without a live operation the result equals an empty
        // QString.
        return scalar(QStringLiteral("select list(ID_MAGAZYN || ':' || ID_TYP_WAZENIA || ':' || NETTO, ' ') from "
                                     "(select * from MAGAZYN_OPERACJE where ID_WAZENIA = %1 and USUNIETY = 0 "
                                     "order by STRONA)").arg(weighing));
    }
    // Runs one statement and compares the kept levels with the operations right after it, so a
    // mismatch is reported with the statement that caused it. Steps that use plain exec get no
    // such check.
    void Sql(const QString &sql)
    {
        exec(sql);
        EXPECT_TRUE(LevelsMatchOperations()) << sql.toStdString();
    }
    // Set anew for each test by SetUp.
    int store = 0, product = 0;
};

} // namespace

// Weighing types 0, 1 and 2 are a receipt, an issue and a service; the operation's own types are
// numbered from 1, so 0 books as 1 and 1 as 2. No store is named here: the database fills in the
// only one that holds the product.
TEST_F(StockWeighings, ASingleWeighingBooksByItsType)
{
    const int in = Weigh(product, 0, 32000, 12000);
    EXPECT_EQ(scalarInt(QStringLiteral("select ID_MAGAZYN1 from WAZENIA where ID = %1").arg(in)), store)
        << "the one store its product belongs to";
    EXPECT_EQ(Booked(in), QStringLiteral("%1:1:20000.00").arg(store));
    // 20000 - 12500.5 = 7499.5, which the column gives with two decimals.
    const int out = Weigh(product, 1, 20000, 12500.5);
    EXPECT_EQ(Booked(out), QStringLiteral("%1:2:7499.50").arg(store));
    const int service = Weigh(product, 2, 20000, 10000);
    EXPECT_EQ(Booked(service), QString()) << "a service weighing is no stock movement";
    // The receipt less the issue, 12500.5; the service weighing leaves no trace in the level.
    EXPECT_EQ(KeptLevel(store, product), 20000 - 7499.5_d);
    EXPECT_TRUE(LevelsMatchOperations());
    EXPECT_EQ(scalarInt(QStringLiteral("select WAZENIE_RECZNE from MAGAZYN_OPERACJE where ID_WAZENIA = %1").arg(in)), 1);
}

// Covers both ways in which the store stays open, no store holding the product and two holding it,
// and then the way out: naming the store on the weighing.
TEST_F(StockWeighings, WithoutOneStoreForItsProductAWeighingBooksNothing)
{
    const int other = AddStore(QStringLiteral("Silos"));
    const int loose = AddProduct(QStringLiteral("LU"), QStringLiteral("Luzem"));
    EXPECT_EQ(Booked(Weigh(loose, 0, 2000, 1000)), QString()) << "held by no store";
    // From here on the fixture's product is in two stores.
    Link(other, product);
    const int two = Weigh(product, 0, 2000, 1000);
    EXPECT_EQ(Booked(two), QString()) << "held by two stores: which one is not the database's guess";
    // The row's store stays empty as well, so nothing on the weighing suggests a choice that was
    // not made.
    EXPECT_EQ(scalar(QStringLiteral("select ID_MAGAZYN1 from WAZENIA where ID = %1").arg(two)), QString());
    // Named on the row, the store books as soon as the weighing changes.
    Sql(QStringLiteral("update WAZENIA set ID_MAGAZYN1 = %1 where ID = %2").arg(other).arg(two));
    // The whole net, 2000 - 1000, goes to the named store, and the other one that holds the
    // product gets nothing.
    EXPECT_EQ(Booked(two), QStringLiteral("%1:1:1000.00").arg(other));
}

TEST_F(StockWeighings, ATwoPassWeighingBooksWhenCompleted)
{
    // A first weighing has only its entry weight; the net, 30000 - 11000 = 19000, exists once the
    // second one is stored.
    const int id = WeighFirst(product, 0, 30000);
    EXPECT_EQ(Booked(id), QString()) << "a first weighing is no movement yet";
    ASSERT_TRUE(WeighSecond(id, 11000));
    EXPECT_EQ(Booked(id), QStringLiteral("%1:1:19000.00").arg(store));
    // The operation's row is already there since the first weighing, so its date has to be moved
    // to the exit when the weighing is completed.
    const QDateTime booked = QDateTime::fromString(
        scalar(QStringLiteral("select DATA_OPERACJI from MAGAZYN_OPERACJE where ID_WAZENIA = %1").arg(id)), Qt::ISODate);
    const QDateTime exit = QDateTime::fromString(
        scalar(QStringLiteral("select DATA_WYJAZD from WAZENIA where ID = %1").arg(id)), Qt::ISODate);
    EXPECT_EQ(booked, exit) << "booked at the exit";

    // This one is closed by the procedure instead of a second weighing, and must leave no live
    // operation behind.
    const int ended = WeighFirst(product, 0, 25000);
    Sql(QStringLiteral("execute procedure PR_ZAKONCZ_WAZENIE(%1, 0)").arg(ended));
    EXPECT_EQ(Booked(ended), QString()) << "ended without a second weighing: a net of 0";
}

// The operation of a first weighing is written with it, unbooked, and its second weighing
// books that same row; a weighing that never leaves, or whose store is no one store,
// books nothing.
TEST_F(StockWeighings, AFirstWeighingWritesItsOperationUnbookedAndTheSecondBooksThatRow)
{
    // Unlike Booked, this also shows rows marked deleted, as store:deleted:net. An unbooked row
    // reads "5:1:0.00" and the same row once booked "5:0:19000.00".
    auto rows = [&](int weighing) {
        return scalar(QStringLiteral("select list(ID_MAGAZYN || ':' || USUNIETY || ':' || NETTO, ' ') from "
                                     "MAGAZYN_OPERACJE where ID_WAZENIA = %1").arg(weighing));
    };
    // Counts what the store's own list of operations shows, here with no period given. The
    // parameters hide the fixture's members of the same names.
    auto listed = [&](int store, int product) {
        return scalarInt(QStringLiteral("select count(*) from PR_GET_OPER_FOR_STORE(%1, null, null)")
                             .arg(LinkId(store, product)));
    };
    const int id = WeighFirst(product, 0, 30000);
    // A weighing sets aside two neighbouring ids and keeps the higher one. If the row holds 12,
    // the first store's operation is 11 and the second store's, if there is one, is 12.
    const int reserved = scalarInt(QStringLiteral("select ID_MAGAZYN_OPERACJE_REZ - 1 from WAZENIA where ID = %1").arg(id));
    EXPECT_EQ(rows(id), QStringLiteral("%1:1:0.00").arg(store)) << "written, counted nowhere";
    EXPECT_EQ(scalarInt(QStringLiteral("select ID from MAGAZYN_OPERACJE where ID_WAZENIA = %1").arg(id)), reserved);
    // Until it is booked, the row must stay out of the level and out of the list.
    EXPECT_EQ(KeptLevel(store, product), 0);
    EXPECT_EQ(listed(store, product), 0);
    EXPECT_TRUE(LevelsMatchOperations());
    ASSERT_TRUE(WeighSecond(id, 11000));
    EXPECT_EQ(rows(id), QStringLiteral("%1:0:19000.00").arg(store)) << "the same row, booked";
    // The id is unchanged, so the second weighing updated the row and did not add another.
    EXPECT_EQ(scalarInt(QStringLiteral("select ID from MAGAZYN_OPERACJE where ID_WAZENIA = %1").arg(id)), reserved);
    EXPECT_EQ(KeptLevel(store, product), 19000);
    EXPECT_EQ(listed(store, product), 1);
    EXPECT_TRUE(LevelsMatchOperations());

    // Deleted before it was completed: its row stays as it was written, and the level keeps the
    // 19000 of the weighing above.
    const int left = WeighFirst(product, 1, 25000);
    Sql(QStringLiteral("execute procedure PR_USUN_PIERWSZE_WAZENIE(%1, 1, 'Jan', 'Nowak', 1)").arg(left));
    EXPECT_EQ(rows(left), QStringLiteral("%1:1:0.00").arg(store)) << "deleted on the yard: never booked";
    EXPECT_EQ(KeptLevel(store, product), 19000);

    // Changed to a product of another store before it leaves: booked there, in the same row.
    const int silo = AddStore(QStringLiteral("Silos"));
    const int gravel = AddProduct(QStringLiteral("ZW"), QStringLiteral("Żwir"));
    Link(silo, gravel);
    // Its operation is first written for the product's store. After the change and the completion
    // the weighing still has a single row, now in the silo, so nothing is left behind in the store
    // it was first written for.
    const int moved = WeighFirst(product, 0, 30000);
    Sql(QStringLiteral("update WAZENIA set ID_TAB_1 = %1, ID_TAB_1_WAZENIE = %1 where ID = %2").arg(gravel).arg(moved));
    ASSERT_TRUE(WeighSecond(moved, 10000));
    EXPECT_EQ(rows(moved), QStringLiteral("%1:0:20000.00").arg(silo));
    EXPECT_EQ(KeptLevel(silo, gravel), 20000);
    // The first store must not have noticed: its level and its list still hold only the first
    // weighing.
    EXPECT_EQ(KeptLevel(store, product), 19000);
    EXPECT_EQ(listed(store, product), 1);

    // With the product in two stores, even the unbooked row is missing, since it would need a
    // store; completing the weighing does not settle which one, so it stays unbooked.
    Link(silo, product);
    const int two = WeighFirst(product, 0, 30000);
    EXPECT_EQ(rows(two), QString()) << "held by two stores: nothing to write yet";
    ASSERT_TRUE(WeighSecond(two, 10000));
    EXPECT_EQ(Booked(two), QString());
    EXPECT_TRUE(LevelsMatchOperations());
}

// A weighing that leaves in another month than it came in is listed, summed and kept in
// the month it left.
TEST_F(StockWeighings, AWeighingIsListedInTheMonthItLeft)
{
    const int id = WeighFirst(product, 0, 30000);
    // As if it had come in a month ago.
    exec(QStringLiteral("update WAZENIA set DATA_WJAZD = dateadd(-1 month to DATA_WJAZD) where ID = %1").arg(id));
    // The unbooked operation is moved back together with its weighing, so that completing it has
    // to carry the operation over into another month.
    exec(QStringLiteral("update MAGAZYN_OPERACJE set DATA_OPERACJI = dateadd(-1 month to DATA_OPERACJI) "
                        "where ID_WAZENIA = %1").arg(id));
    // Holds although the operation was moved by hand, because an unbooked row counts in no month.
    EXPECT_TRUE(LevelsMatchOperations());
    ASSERT_TRUE(WeighSecond(id, 12000));
    EXPECT_TRUE(LevelsMatchOperations());
    const int link = LinkId(store, product);
    // The bounds are SQL expressions put into the statement as text, not values; the result is the
    // nets of the operations listed between them.
    auto listed = [&](const QByteArray &from, const QByteArray &to) {
        return scalar(QStringLiteral("select list(NETTO, ' ') from PR_GET_OPER_FOR_STORE(%1, %2, %3)")
                          .arg(link)
                          .arg(QLatin1String(from), QLatin1String(to)));
    };
    // The months around the exit, from the exit itself (a run at midnight sees the same).
    const QString day = QStringLiteral("date '%1'").arg(scalar(
        QStringLiteral("select cast(cast(DATA_OPERACJI as date) as varchar(10)) from MAGAZYN_OPERACJE "
                       "where ID_WAZENIA = %1").arg(id)));
    // The first day of the exit's month: for the 15th, 1 - 15 = -14 days gives the 1st.
    const QByteArray thisMonth = QStringLiteral("dateadd(1 - extract(day from %1) day to %1)").arg(day).toLatin1();
    const QByteArray lastMonth = "dateadd(-1 month to " + thisMonth + ")";
    // The upper bound is the day after the exit, because a bare date means midnight: an exit on
    // the 15th at 10:30 lies after the 15th but before the 16th.
    const QByteArray nextDay = QStringLiteral("dateadd(1 day to %1)").arg(day).toLatin1();
    // 30000 - 12000; the procedure gives the net with three decimals, where the table gives two.
    EXPECT_EQ(listed(thisMonth, nextDay), QStringLiteral("18000.000"));
    // The month of the entry shows nothing, although the operation was first dated there.
    EXPECT_EQ(listed(lastMonth, thisMonth), QString());
    // The sums must place the weighing in the same month as the list does: all of it in the month
    // of the exit, and 0 in the month before.
    EXPECT_EQ(scalarDec(QStringLiteral("select PRZ_WAZ from PR_MAGAZYN_SUMY(%1, %2, %3)")
                            .arg(link)
                            .arg(QLatin1String(thisMonth), QLatin1String(nextDay))),
              18000);
    EXPECT_EQ(scalarDec(QStringLiteral("select PRZ_WAZ from PR_MAGAZYN_SUMY(%1, %2, %3)")
                            .arg(link)
                            .arg(QLatin1String(lastMonth), QLatin1String(thisMonth))),
              0);
}

// One weighing goes through a chain of edits, each building on the one before, so the order of the
// steps matters. Every statement run through Sql also checks the levels, which shows that the old
// amount was taken off as the new one was put on.
TEST_F(StockWeighings, EditsMoveTheOperationWithTheWeighing)
{
    // Starts with a net of 10000.
    const int id = Weigh(product, 0, 22000, 12000);
    Sql(QStringLiteral("execute procedure PR_UPDATE_WAZENIE_NETTO(%1, 12000, 0)").arg(id));
    EXPECT_EQ(Booked(id), QStringLiteral("%1:1:12000.00").arg(store));
    // The dirt is written first, and the procedure then works out the net with it: 12000 - 500 =
    // 11500.
    Sql(QStringLiteral("update WAZENIA set ZANIECZYSZCZENIE_KG_VALUE = 500 where ID = %1").arg(id));
    Sql(QStringLiteral("execute procedure PR_UPDATE_WAZENIE_NETTO(%1, 12000, 0)").arg(id));
    EXPECT_EQ(Booked(id), QStringLiteral("%1:1:11500.00").arg(store)) << "the net without dirt";
    // Only the type turns, from receipt to issue; the amount stays.
    Sql(QStringLiteral("update WAZENIA set TYP_KWITU = 1 where ID = %1").arg(id));
    EXPECT_EQ(Booked(id), QStringLiteral("%1:2:11500.00").arg(store));
    // A type that is no stock movement takes the operation away, and going back to a receipt
    // brings it back with its 11500.
    Sql(QStringLiteral("update WAZENIA set TYP_KWITU = 3 where ID = %1").arg(id));
    EXPECT_EQ(Booked(id), QString());
    Sql(QStringLiteral("update WAZENIA set TYP_KWITU = 0 where ID = %1").arg(id));
    EXPECT_EQ(Booked(id), QStringLiteral("%1:1:11500.00").arg(store));
    // Rows marked deleted are counted too, so an edit that dropped the operation and wrote a new
    // one would show here.
    EXPECT_EQ(scalarInt(QStringLiteral("select count(*) from MAGAZYN_OPERACJE where ID_WAZENIA = %1").arg(id)), 1)
        << "one operation, changed, not a new one per edit";

    const int other = AddProduct(QStringLiteral("ZW"), QStringLiteral("Żwir"));
    Sql(QStringLiteral("update WAZENIA set ID_TAB_1 = %1 where ID = %2").arg(other).arg(id));
    EXPECT_EQ(Booked(id), QString()) << "the store does not hold the new product";
    // The store holds the new product from now on. The next change of the weighing books it again,
    // under that product.
    Link(store, other);
    Sql(QStringLiteral("update WAZENIA set NETTO_BEZ_ZANIECZYSZCZEN = 11000 where ID = %1").arg(id));
    EXPECT_EQ(scalarInt(QStringLiteral("select ID_PRODUKT from MAGAZYN_OPERACJE where ID_WAZENIA = %1 and USUNIETY = 0")
                            .arg(id)),
              other);
    // The old product must be back at 0, since the operation moved to the new one and was not
    // copied.
    EXPECT_EQ(KeptLevel(store, product), 0);
    EXPECT_EQ(KeptLevel(store, other), 11000);
}

// Compares two deletions that look alike in the table. An operation that went with its weighing
// comes back when the weighing is restored; one that an operator deleted does not, whatever
// happens to the weighing later.
TEST_F(StockWeighings, DeletedAndRestoredWeighingsTakeTheirOperationAlong)
{
    const int id = Weigh(product, 0, 5000, 1000);
    // 1 deletes the weighing and 0 restores it.
    auto del = [&](int flag) {
        Sql(QStringLiteral("execute procedure PR_USUN_PIERWSZE_WAZENIE(%1, 1, 'Jan', 'Nowak', %2)").arg(id).arg(flag));
    };
    del(1);
    EXPECT_EQ(Booked(id), QString());
    EXPECT_EQ(KeptLevel(store, product), 0);
    del(0);
    EXPECT_EQ(Booked(id), QStringLiteral("%1:1:4000.00").arg(store));

    const int op = scalarInt(QStringLiteral("select ID from MAGAZYN_OPERACJE where ID_WAZENIA = %1").arg(id));
    // From here the operator's decision is tried against a new net, a deletion and a restore, each
    // a change after which the weighing's operation is normally brought up to date.
    ASSERT_TRUE(ModuleStore->DeleteOperation(op));
    Sql(QStringLiteral("execute procedure PR_UPDATE_WAZENIE_NETTO(%1, 4500, 0)").arg(id));
    del(1);
    del(0);
    EXPECT_EQ(Booked(id), QString()) << "deleted by the operator, it stays deleted";
}

// Two open weighings, 9000 and 30000, become one issue of 21000. The joined weighing keeps the
// first one's id, so its operation is found there, and the second one must be left with no live
// operation or the goods would count twice.
TEST_F(StockWeighings, AMergeBooksTheJoinedWeighing)
{
    const int first = WeighFirst(product, 1, 9000);
    const int second = WeighFirst(product, 1, 30000);
    Sql(QStringLiteral("execute procedure PR_POLACZ_WAZENIA(%1, %2, 'KR 1', 1, 'Jan', 'Nowak', 0)")
            .arg(first)
            .arg(second));
    EXPECT_EQ(Booked(first), QStringLiteral("%1:2:21000.00").arg(store));
    EXPECT_EQ(Booked(second), QString());
}

TEST_F(StockWeighings, ASecondStoreIsTheOtherEnd)
{
    const int silos = AddStore(QStringLiteral("Silos"));
    Link(silos, product);
    const int id = WeighFirst(product, 1, 40000);
    // Both stores are named while the weighing is still open. With the product in two stores, its
    // completion would otherwise book nothing.
    Sql(QStringLiteral("update WAZENIA set ID_MAGAZYN1 = %1, ID_MAGAZYN2 = %2 where ID = %3").arg(store).arg(silos).arg(id));
    ASSERT_TRUE(WeighSecond(id, 15000));
    EXPECT_EQ(Booked(id), QStringLiteral("%1:2:25000.00 %2:1:25000.00").arg(store).arg(silos))
        << "issued from the first store into the second";
    // Naming the first store again as the second would issue and receive the same goods in one
    // place, so just the first side stays, and the silos' level falls back to 0.
    Sql(QStringLiteral("update WAZENIA set ID_MAGAZYN2 = %1 where ID = %2").arg(store).arg(id));
    EXPECT_EQ(Booked(id), QStringLiteral("%1:2:25000.00").arg(store)) << "the same store twice is one end";
    EXPECT_EQ(KeptLevel(silos, product), 0);
    // Back to two ends, then the second store taken away: later edits without a second
    // store leave its operation deleted.
    Sql(QStringLiteral("update WAZENIA set ID_MAGAZYN2 = %1 where ID = %2").arg(silos).arg(id));
    EXPECT_EQ(Booked(id), QStringLiteral("%1:2:25000.00 %2:1:25000.00").arg(store).arg(silos));
    Sql(QStringLiteral("update WAZENIA set ID_MAGAZYN2 = null where ID = %1").arg(id));
    // The net, a deletion and a restore each make the database look at the weighing's operations
    // again. None of them may bring back the second side, whose row is still there, marked
    // deleted.
    Sql(QStringLiteral("update WAZENIA set NETTO = 24000, NETTO_BEZ_ZANIECZYSZCZEN = 24000 where ID = %1").arg(id));
    Sql(QStringLiteral("update WAZENIA set USUNIETY = 1 where ID = %1").arg(id));
    Sql(QStringLiteral("update WAZENIA set USUNIETY = 0 where ID = %1").arg(id));
    // One end is left, with the new net of 24000.
    EXPECT_EQ(Booked(id), QStringLiteral("%1:2:24000.00").arg(store));
    EXPECT_EQ(KeptLevel(silos, product), 0);
    EXPECT_TRUE(LevelsMatchOperations());
}

// A completion that books stock looks its operation and its month's level up through
// their own indexes: a store full of other operations costs it no more reading (pages
// the engine fetched, for every connection of the test).
TEST_F(StockWeighings, ACompletionReadsOnlyItsOwnOperationAndLevel)
{
    // A second product of the same store, so that the rows added below share the store with the
    // measured weighing but not its product.
    const int gravel = AddProduct(QStringLiteral("ZW"), QStringLiteral("Żwir"));
    Link(store, gravel);
    // 40000 manual receipts of 10 kg, written by one block on the server. If a completion had to
    // go through them, its reading would rise far above the limit below.
    exec(QStringLiteral("execute block as declare i integer = 0; begin while (i < 40000) do begin "
                        "insert into MAGAZYN_OPERACJE (ID_MAGAZYN, ID_PRODUKT, ID_MAGAZYN_PRODUKT, ID_TYP_WAZENIA, "
                        "NETTO, NETTO_KOREKTA, DATA_OPERACJI) values (%1, %2, %3, 3, 10, 10, "
                        "timestamp '2025-01-10 08:00'); i = i + 1; end end")
             .arg(store)
             .arg(gravel)
             .arg(LinkId(store, gravel)));
    // Linked to no store, so completing its weighing shows what the weighing alone costs.
    const int unstocked = AddProduct(QStringLiteral("US"), QStringLiteral("Usługa"));
    // The pages the weighing module's own attachment fetched: the database's totals also hold
    // what the engine's garbage collector and the other attachment do meanwhile.
    auto fetches = [] {
        // A new transaction for every reading: the engine's monitoring tables keep the same
        // figures within one transaction, so a shared one would show no difference.
        TDbTransaction t(module->ConnectionVykDB);
        TDbQuery q;
        q.SetConnection(module->ConnectionVykDB);
        q.SetTransaction(&t);
        q.SetSQL(QStringLiteral("select i.mon$page_fetches from mon$io_stats i join mon$attachments a on "
                                "a.mon$stat_id = i.mon$stat_id where a.mon$attachment_id = current_connection"));
        t.StartTransaction();
        q.Open();
        // The count runs for the whole life of the attachment, so only the difference between two
        // readings means something.
        const int n = q.Fields(0).AsInteger();
        q.Close();
        t.Commit();
        return n;
    };
    // What a completion reads, with its product in the store and with no store at all.
    auto extraReading = [&] {
        // Both first weighings are stored before the first reading, so only the second weighings
        // fall between the readings.
        const int plain = WeighFirst(unstocked, 0, 30000), stocked = WeighFirst(product, 0, 30000);
        const int f0 = fetches();
        EXPECT_TRUE(WeighSecond(plain, 11000));
        const int f1 = fetches();
        EXPECT_TRUE(WeighSecond(stocked, 11000));
        const int f2 = fetches();
        EXPECT_EQ(Booked(stocked), QStringLiteral("%1:1:19000.00").arg(store));
        // The cost of the stocked completion less that of the plain one. With readings of 1000,
        // 1400 and 1860 this is 460 - 400 = 60. The cost of taking a reading is in both
        // differences and cancels out.
        return (f2 - f1) - (f1 - f0);
    };
    extraReading(); // the procedures compiled and their pages read once
    EXPECT_LT(extraReading(), 90) << "pages read for the stock beyond the weighing itself";
    EXPECT_TRUE(LevelsMatchOperations());
}

// The operations of a weighing take the ids its row set aside when it was stored, so a
// second weighing draws nothing from the operations' generator; what is entered by hand
// and the other weighings booked meanwhile never meet those ids.
TEST_F(StockWeighings, ABookingTakesTheIdsItsWeighingSetAside)
{
    // The higher of the two ids that the weighing set aside.
    auto reserved = [&](int weighing) {
        return scalarInt(QStringLiteral("select ID_MAGAZYN_OPERACJE_REZ from WAZENIA where ID = %1").arg(weighing));
    };
    // Side 1 is the operation of the first store, side 2 that of the second.
    auto operation = [&](int weighing, int side) {
        return scalarInt(QStringLiteral("select ID from MAGAZYN_OPERACJE where ID_WAZENIA = %1 and STRONA = %2")
                             .arg(weighing)
                             .arg(side));
    };
    // A step of 0 reads the generator without drawing from it, so the check does not disturb what
    // it measures.
    auto generator = [&] {
        return scalarInt(QStringLiteral("select gen_id(GEN_MAGAZYN_OPERACJE_ID, 0) from RDB$DATABASE"));
    };
    const int single = Weigh(product, 0, 9000, 4000);
    EXPECT_EQ(operation(single, 1), reserved(single) - 1) << "a single weighing books under its own ids too";
    // With the product in two stores, each weighing names its store.
    const int silos = AddStore(QStringLiteral("Silos"));
    Link(silos, product);
    // Two stores hold the product by now, so the store is written on the row after the first
    // weighing.
    auto first = [&](double entry) {
        const int id = WeighFirst(product, 0, entry);
        exec(QStringLiteral("update WAZENIA set ID_MAGAZYN1 = %1 where ID = %2").arg(store).arg(id));
        return id;
    };
    const int open = first(30000);
    const int transfer = WeighFirst(product, 1, 40000);
    // The statement also tries to overwrite the set-aside id with 1. Had that been taken, the id
    // would be lower than that of the weighing before, which is what the next check rules out.
    Sql(QStringLiteral("update WAZENIA set ID_MAGAZYN1 = %1, ID_MAGAZYN2 = %2, ID_MAGAZYN_OPERACJE_REZ = 1 where ID = %3")
            .arg(store)
            .arg(silos)
            .arg(transfer));
    EXPECT_GT(reserved(transfer), reserved(open)) << "an update keeps the ids the row set aside";
    // Booked meanwhile: a receipt by hand, a transfer between the stores, an issue by hand.
    const int manual = ModuleStore->AddStockOperation(store, product, 3, 0, 0, 0, 0, 700, 0, 0, QString(), QDateTime());
    const int moved = ModuleStore->AddStockOperation(store, product, 2, silos, 0, 0, 0, 50, 0, 0, QString(), QDateTime());
    const int line = ModuleStore->AddStockOperation(silos, product, 4, 0, 0, 0, 0, 20, 0, 0, QString(), QDateTime());
    ASSERT_GT(manual, reserved(transfer));
    ASSERT_GT(moved, manual);
    ASSERT_GT(line, moved);

    // Read after the entries by hand and before the two completions, so any id that these draw
    // would move it.
    const int drawn = generator();
    ASSERT_TRUE(WeighSecond(open, 11000));
    ASSERT_TRUE(WeighSecond(transfer, 15000));
    EXPECT_EQ(generator(), drawn) << "the second weighings drew no operation id";
    EXPECT_EQ(operation(open, 1), reserved(open) - 1);
    EXPECT_EQ(operation(transfer, 1), reserved(transfer) - 1);
    EXPECT_EQ(operation(transfer, 2), reserved(transfer)) << "the second store's side under the higher id";

    // A row stored with another row's ids (a copy) sets aside its own.
    const int copy = first(20000);
    // An update to the ids of another weighing is not taken over; the row keeps its own.
    Sql(QStringLiteral("update WAZENIA set ID_MAGAZYN_OPERACJE_REZ = %1 where ID = %2").arg(reserved(open)).arg(copy));
    EXPECT_NE(reserved(copy), reserved(open));
    // The same through an insert that brings the other weighing's id along, as a copied row would.
    exec(QStringLiteral("insert into WAZENIA (ID, NR_WAZENIA, RODZ_WAZENIA, DATA_WJAZD, ID_MAGAZYN_OPERACJE_REZ) "
                        "values (gen_id(GEN_WAZENIA_ID, 1), 'KOPIA', 1, current_timestamp, %1)")
             .arg(reserved(open)));
    // Just the weighing that set the id aside still has it.
    EXPECT_EQ(scalarInt(QStringLiteral("select count(*) from WAZENIA where ID_MAGAZYN_OPERACJE_REZ = %1")
                            .arg(reserved(open))),
              1);

    // An id set aside but taken meanwhile (an operation written with its id given), and a
    // weighing stored before the rows set ids aside: the booking draws a new id.
    const int taken = first(26000);
    // Uses the very id that the first side of this weighing would take; that id must still be free
    // for the insert to work.
    exec(QStringLiteral("insert into MAGAZYN_OPERACJE (ID, ID_MAGAZYN, ID_PRODUKT, ID_MAGAZYN_PRODUKT, ID_TYP_WAZENIA, "
                        "NETTO, NETTO_KOREKTA, DATA_OPERACJI) values (%1, %2, %3, %4, 3, 5, 5, current_timestamp)")
             .arg(reserved(taken) - 1)
             .arg(store)
             .arg(product)
             .arg(LinkId(store, product)));
    const int older = first(27000);
    // The trigger keeps a row's set-aside id against updates, so it is switched off while the id
    // is cleared, and on again before the weighings are completed.
    exec(QStringLiteral("alter trigger WAZENIA_MAGAZYN_ID_BIU inactive"));
    exec(QStringLiteral("update WAZENIA set ID_MAGAZYN_OPERACJE_REZ = null where ID = %1").arg(older));
    exec(QStringLiteral("alter trigger WAZENIA_MAGAZYN_ID_BIU active"));
    ASSERT_TRUE(WeighSecond(taken, 6000));
    ASSERT_TRUE(WeighSecond(older, 7000));
    // Both get ids beyond the generator's value noted above, in the order in which they were
    // completed.
    EXPECT_GT(operation(taken, 1), drawn);
    EXPECT_GT(operation(older, 1), operation(taken, 1));
    EXPECT_EQ(Booked(taken), QStringLiteral("%1:1:20000.00").arg(store));
    EXPECT_EQ(Booked(older), QStringLiteral("%1:1:20000.00").arg(store));
    // Booked under drawn ids, they are still found as their weighing's.
    Sql(QStringLiteral("execute procedure PR_UPDATE_WAZENIE_NETTO(%1, 12000, 0)").arg(older));
    EXPECT_EQ(Booked(older), QStringLiteral("%1:1:12000.00").arg(store));
    EXPECT_EQ(scalar(QStringLiteral("select NETTO from PR_MAGAZYN_DANE_RAPORT(0, %1)").arg(older)),
              QStringLiteral("12000.00"))
        << "the weighing's operation document";
    // The deletion, too, has to find the operation by its weighing and not by the id that was set
    // aside, which now belongs to the receipt written by hand.
    Sql(QStringLiteral("execute procedure PR_USUN_PIERWSZE_WAZENIE(%1, 1, 'Jan', 'Nowak', 1)").arg(taken));
    EXPECT_EQ(Booked(taken), QString());
    // Total rows less distinct ids: 0 means that no id was used twice anywhere in this test.
    EXPECT_EQ(scalarInt(QStringLiteral("select count(*) - count(distinct ID) from MAGAZYN_OPERACJE")), 0);
    EXPECT_TRUE(LevelsMatchOperations());
}

// A station whose weighings booked stock before their rows set ids aside: after the
// upgrade every operation keeps its id and amounts, each old weighing still finds,
// changes and deletes its own, an open first weighing books when completed, and new
// weighings book under the ids they set aside, none of them clashing.
TEST(StockWeighingsUpgrade, OperationsBookedBeforeKeepTheirIdsAndTheirWeighings)
{
    // Starts without the station's schema, because the test itself decides which steps have run.
    vyktest::TempDatabase db(vyktest::TempDatabase::EmptyUnforced);
    const QList<TDbScript> all = StationSchemaScripts();
    // As an older station's set-up ran its steps.
    const QList<TDbScript> released = vyktest::ReleasedSchemaScripts();
    // Finds where the older station stops. The part of the name after the last slash is compared
    // as text, so "968_x" still belongs to it and "969_x" does not.
    qsizetype first = 0;
    while (first < released.size() && released[first].Name.section(QLatin1Char('/'), -1) < QLatin1String("969_"))
        ++first;
    // With no such step the older station would get the whole released list, and the upgrade would
    // not be tested.
    ASSERT_LT(first, released.size());
    UpgradeStationDatabase(db.connection(), released.mid(0, first));
    // Writes an open weighing straight into the table with an entry weight of 30000. The kind
    // counts from 1 before the upgrade and from 0 after it, so 1 means a receipt above the upgrade
    // and 0 below it.
    auto weighing = [&](int id, int product, int kind) {
        db.exec(QStringLiteral("insert into WAZENIA (ID, NR_WAZENIA, RODZ_WAZENIA, DATA_WJAZD, TYP_KWITU, CIEZAR_WJAZD, "
                               "ID_TAB_1, USUNIETY, WAZENIE_RECZNE, ID_OPERATOR) values (%1, '%1', 1, "
                               "timestamp '2026-11-02 08:00', %3, 30000, %2, 0, 1, 1)")
                    .arg(id)
                    .arg(product)
                    .arg(kind));
    };
    // Completes it by SQL, with a net worked out from the entry weight that every weighing here
    // has.
    auto complete = [&](int id, int exit) {
        db.exec(QStringLiteral("update WAZENIA set RODZ_WAZENIA = 2, CIEZAR_WYJAZD = %2, NETTO = 30000 - %2, "
                               "DATA_WYJAZD = timestamp '2026-11-02 09:00' where ID = %1")
                    .arg(id)
                    .arg(exit));
    };
    db.exec(QStringLiteral("insert into TAB_1 (ID, KOD, WARTOSC) values (51, 'PS', 'Piasek')"));
    db.exec(QStringLiteral("insert into MAGAZYNY (ID, NAZWA, POZYCJA) values (1, 'Plac', 1)"));
    // Link 7 joins store 1 and product 51; the list of operations is asked for by this number
    // further down.
    db.exec(QStringLiteral("insert into MAGAZYN_PRODUKT (ID, ID_MAGAZYN, ID_PRODUKT) values (7, 1, 51)"));
    // The nets are 19999, 19998 and 19997, all different, so an operation that ended up with the
    // wrong weighing would show.
    for (int id = 1; id <= 3; ++id) {
        weighing(id, 51, 1);
        complete(id, 10000 + id);
    }
    weighing(4, 51, 2); // still on the yard
    const QString before = db.scalar(QStringLiteral(
        "select list(ID || ':' || ID_WAZENIA || ':' || NETTO, ' ') from (select * from MAGAZYN_OPERACJE order by ID)"));
    // The open fourth weighing has no operation in the older schema, so its later booking has no
    // row to reuse.
    ASSERT_EQ(before, QStringLiteral("1:1:19999.00 2:2:19998.00 3:3:19997.00"));

    UpgradeStationDatabase(db.connection(), all);
    EXPECT_EQ(db.scalar(QStringLiteral("select list(ID || ':' || ID_WAZENIA || ':' || NETTO, ' ') from (select * "
                                       "from MAGAZYN_OPERACJE order by ID)")),
              before);
    // The period is the year and month in one number: November 2026 is 202611.
    EXPECT_EQ(db.scalar(QStringLiteral("select list(distinct OKRES) from MAGAZYN_OPERACJE")), QStringLiteral("202611"))
        << "filed under the month they were booked in";
    EXPECT_EQ(db.scalar(QStringLiteral("select count(*) from PR_GET_OPER_FOR_STORE(7, timestamp '2026-11-01', "
                                       "timestamp '2026-11-30')")),
              QStringLiteral("3"));
    // Asks for the operations through the procedure that looks them up by weighing, so an old
    // operation that it fails to find shows up as missing even though its row exists.
    auto live = [&](int id) {
        return db.scalar(QStringLiteral("select list(O.ID || ':' || O.NETTO, ' ') from "
                                        "PR_MAGAZYN_OPERACJE_WAZENIA(%1, null) L join MAGAZYN_OPERACJE O on O.ID = L.ID "
                                        "where O.USUNIETY = 0")
                             .arg(id));
    };
    db.exec(QStringLiteral("update WAZENIA set NETTO = 15000 where ID = 1"));
    EXPECT_EQ(live(1), QStringLiteral("1:15000.00")) << "changed, not booked anew";
    // Deleting the weighing itself keeps the operation's row and marks it deleted; its amount no
    // longer counts.
    db.exec(QStringLiteral("delete from WAZENIA where ID = 2"));
    EXPECT_EQ(live(2), QString());
    EXPECT_EQ(db.scalar(QStringLiteral("select USUNIETY from MAGAZYN_OPERACJE where ID = 2")), QStringLiteral("1"));
    EXPECT_EQ(db.scalar(QStringLiteral("select NETTO from PR_MAGAZYN_DANE_RAPORT(0, 3)")), QStringLiteral("19997.00"));
    complete(4, 12000);
    weighing(5, 51, 0); // numbered from 0 since the upgrade: a receipt
    complete(5, 9000);
    EXPECT_EQ(live(4), QStringLiteral("4:18000.00")) << "booked when completed, under a new id";
    // Stored after the upgrade, this weighing set its ids aside, so its operation has the lower of
    // the two, one less than the number on the row.
    EXPECT_EQ(db.scalar(QStringLiteral("select O.ID - W.ID_MAGAZYN_OPERACJE_REZ from MAGAZYN_OPERACJE O "
                                       "join WAZENIA W on W.ID = O.ID_WAZENIA where W.ID = 5")),
              QStringLiteral("-1"));
    EXPECT_EQ(db.scalar(QStringLiteral("select count(*) from MAGAZYN_OPERACJE_WAZENIA where ID_WAZENIA = 5")),
              QStringLiteral("0"))
        << "a booking under its own id lists nothing";
    // A full recount must give what the triggers kept step by step. Issues are kept as negative
    // amounts, so adding the two columns gives the balance: 15000 + 19997 + 21000 = 55997, less
    // 18000 is 37997. The second weighing is deleted and adds nothing.
    const QString kept = db.scalar(QStringLiteral("select sum(PRZ_WAZ + WYD_WAZ) from MAGAZYN_STANY"));
    db.exec(QStringLiteral("execute procedure PR_MAGAZYN_OBLICZ_STANY(0, null, null)"));
    EXPECT_EQ(db.scalar(QStringLiteral("select sum(PRZ_WAZ + WYD_WAZ) from MAGAZYN_STANY")), kept);
    EXPECT_EQ(kept, QStringLiteral("37997.00")) << "15000 + 19997 + 21000 received, 18000 issued";
    // The same deletion as for weighing 2, now for one that booked under its own set-aside id.
    db.exec(QStringLiteral("delete from WAZENIA where ID = 5"));
    EXPECT_EQ(db.scalar(QStringLiteral("select USUNIETY from MAGAZYN_OPERACJE where ID_WAZENIA = 5")),
              QStringLiteral("1"))
        << "deleted with its weighing";
}
