// The stock data module over a real station database: stores (add, the duplicate,
// rename, order, delete), the products of a store, the operation types of a manual
// operation, operations and transfers with their checks, processes, the recount of
// the kept levels and the rows of the trees and the operation list.
#include <gtest/gtest.h>

#include "core/DecimalDb.h"
#include "stock/support/StockFixture.h"

using namespace DecimalLiterals;

namespace {

// Works on the stock tables through ModuleStore and reads them back with SQL or the inherited
// helpers. Kept levels are compared with the operations behind them, so a booking is checked both
// in its own row and in the monthly totals.
class StoreModule : public StockDbTest
{
protected:
    void SetUp() override
    {
        // The base set-up runs first because the deletes use the inherited exec. Operations and
        // levels, which refer to stores, go before the stores themselves. MAGAZYN_TYPY_OPERACJI is
        // not cleared here, so a test that adds types has to remove them.
        StockDbTest::SetUp();
        exec(QStringLiteral("delete from MAGAZYN_OPERACJE"));
        exec(QStringLiteral("delete from MAGAZYN_STANY"));
        exec(QStringLiteral("delete from MAGAZYN_PROCES"));
        exec(QStringLiteral("delete from MAGAZYN_PRODUKT"));
        exec(QStringLiteral("delete from MAGAZYNY"));
    }
    TStoreProcess Loaded(int operation, TStoreProcess &source)
    {
        TStoreProcess result;
        // An EXPECT is used because googletest's fatal ASSERT macros work only in functions
        // returning void. After a failed load the caller still gets a result, so its later checks
        // run on whatever was filled in.
        EXPECT_TRUE(ModuleStore->LoadProcess(operation, result, source)) << ModuleStore->LastError.toStdString();
        return result;
    }
    // Books with no process, no child operation and no losses. The result is the new operation's
    // id when positive, -1 when the store does not hold the product, and -2 when a transfer's
    // destination is not acceptable. The second store matters only for type 2.
    int Oper(int store, int product, int type, const TDecimal &kg, int second = 0,
             const QDateTime &date = QDateTime(QDate(2026, 3, 5), QTime(10, 0)))
    {
        return ModuleStore->AddStockOperation(store, product, type, second, 0, 0, 0, kg, 0, 0,
                                              QStringLiteral("nota"), date);
    }
};

} // namespace

TEST_F(StoreModule, StoresAreAddedOnceByNameRenamedOrderedAndDeleted)
{
    const int a = AddStore(QStringLiteral("Plac A"));
    const int b = AddStore(QStringLiteral("Silos B"));
    ASSERT_GT(a, 0);
    ASSERT_GT(b, a);
    // The odd starting values prove that the call writes both outputs. AddStore returns true even
    // for a taken name, because the database work succeeded; the refusal is told by result 1 and
    // id 0.
    int id = -5, result = 7;
    ASSERT_TRUE(ModuleStore->AddStore(QStringLiteral("  plac a "), id, result));
    EXPECT_EQ(result, 1) << "the name is taken, whatever its letter case and blanks";
    EXPECT_EQ(id, 0);

    // Renaming gives 0 when another store has the name and 1 when it is done. The store's own row
    // is left out of the comparison, so a change of letter case alone passes.
    EXPECT_EQ(ModuleStore->RenameStore(b, QStringLiteral("PLAC A")), 0);
    EXPECT_EQ(ModuleStore->RenameStore(b, QStringLiteral("Silos C")), 1);
    EXPECT_EQ(ModuleStore->RenameStore(b, QStringLiteral("silos c")), 1) << "its own name in other letters";

    TSimpleStoreList list;
    ModuleStore->LoadStores(0, list);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0]->Name, QStringLiteral("Plac A"));
    EXPECT_FALSE(ModuleStore->MoveStore(a, -1)) << "the first cannot go up";
    EXPECT_TRUE(ModuleStore->MoveStore(a, +1));
    ModuleStore->LoadStores(0, list);
    EXPECT_EQ(list[0]->StoreId, b);
    EXPECT_FALSE(ModuleStore->MoveStore(a, +1)) << "the last cannot go down";

    const int p = AddProduct(QStringLiteral("PS"), QStringLiteral("Piasek"));
    Link(a, p);
    // The operation is booked so that deleting the store has something to take along: afterwards
    // no operation is left with USUNIETY = 0.
    ASSERT_GT(Oper(a, p, 3, 100), 0);
    EXPECT_TRUE(ModuleStore->DeleteStore(a));
    EXPECT_FALSE(ModuleStore->DeleteStore(a));
    ModuleStore->LoadStores(0, list);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(scalarInt(QStringLiteral("select count(*) from MAGAZYN_OPERACJE where USUNIETY = 0")), 0);
    // The store's row is still there after the deletion and records the user who did it. A row
    // marked this way no longer blocks its name for a new store.
    EXPECT_EQ(scalar(QStringLiteral("select ID_USER_USUNIECIA from MAGAZYNY where ID = %1").arg(a)), QStringLiteral("1"));
    ASSERT_TRUE(ModuleStore->AddStore(QStringLiteral("Plac A"), id, result));
    EXPECT_EQ(result, 0) << "a deleted store's name is free again";
}

TEST_F(StoreModule, ADatabaseErrorWhileAddingAStoreIsNoNewStore)
{
    TDbConnection closed;
    closed.Params = db->params();
    // The connection has valid parameters but is not opened, and with reconnecting off the call
    // has to fail. It is declared before the module so that it outlives it.
    closed.AutoReconnect = false;
    TModuleStore m(nullptr, &opt(), &closed);
    int id = 9, result = 5;
    // On a database error id is reset from 9 to 0 while result keeps its 5, so callers must look
    // at the return value before they read result.
    EXPECT_FALSE(m.AddStore(QStringLiteral("Plac"), id, result));
    EXPECT_EQ(id, 0);
    EXPECT_EQ(result, 5) << "the caller's result stays";
    EXPECT_FALSE(m.LastError.isEmpty());
}

TEST_F(StoreModule, ProductsOfAStoreComeAndGoWithTheirHistory)
{
    const int s = AddStore(QStringLiteral("Plac"));
    const int p1 = AddProduct(QStringLiteral("P1"), QStringLiteral("Piasek"));
    const int p2 = AddProduct(QStringLiteral("P2"), QStringLiteral("Żwir"));
    Link(s, p1);
    Link(s, p1);
    EXPECT_EQ(scalarInt(QStringLiteral("select count(*) from MAGAZYN_PRODUKT")), 1) << "a product is held once";
    ASSERT_GT(Oper(s, p1, 3, 10), 0);
    ASSERT_GT(Oper(s, p1, 4, 4), 0);

    std::vector<TStoreProductRow> rows;
    ASSERT_TRUE(ModuleStore->LoadStoreProducts(s, rows));
    // Returns a copy of the first row for the product, or a default row when there is none. It
    // reads rows by reference, so it reflects the last load.
    auto row = [&](int product) {
        for (const auto &r : rows)
            if (r.ProductId == product)
                return r;
        return TStoreProductRow();
    };
    EXPECT_TRUE(row(p1).InStore);
    EXPECT_EQ(row(p1).OperationCount, 2);
    EXPECT_FALSE(row(p2).InStore);
    EXPECT_EQ(row(p2).LinkId, 0);

    // The removal takes part in a transaction that the caller starts and commits, so it can be
    // joined with other changes. The test keeps ownership of it and lends the raw pointer.
    auto t = ModuleStore->NewTransaction();
    t->StartTransaction();
    EXPECT_TRUE(ModuleStore->RemoveProductFromStore(t.get(), row(p1).LinkId));
    t->Commit();
    // The level was 10 - 4 = 6 before the removal. Removing the product marks its operations
    // deleted and takes them out of the kept level too.
    EXPECT_EQ(KeptLevel(s, p1), 0);
    EXPECT_EQ(scalarInt(QStringLiteral("select count(*) from MAGAZYN_OPERACJE where USUNIETY = 0")), 0);
    EXPECT_EQ(Oper(s, p1, 3, 1), -1) << "the store no longer holds it";
    Link(s, p1);
    // The rows were loaded before the removal, so this compares with the old link id. Linking
    // again revives that link, but the level stays at 0 instead of returning to 6.
    EXPECT_EQ(LinkId(s, p1), row(p1).LinkId) << "back under its old link";
    EXPECT_EQ(KeptLevel(s, p1), 0) << "without the history it lost";
}

TEST_F(StoreModule, AManualOperationOffersReceiptIssueAndTransfer)
{
    TSimpleStoreList types;
    ModuleStore->LoadOperTypes(types);
    ASSERT_EQ(types.size(), 3u);
    // The list type is shared with the stores: here StoreId holds the operation type's code and
    // Description its text. The order is receipt 3, issue 4, transfer 2.
    EXPECT_EQ(types[0]->StoreId, 3);
    EXPECT_EQ(types[0]->Description, QStringLiteral("Przyjęcie bez ważenia"));
    EXPECT_EQ(types[1]->StoreId, 4);
    EXPECT_EQ(types[2]->StoreId, 2);
    exec(QStringLiteral("insert into MAGAZYN_TYPY_OPERACJI (ID, NAZWA, OPIS, POZYCJA) values (5, 'X', 'x', 9)"));
    exec(QStringLiteral("insert into MAGAZYN_TYPY_OPERACJI (ID, NAZWA, OPIS, POZYCJA) values (-1, 'Y', 'y', 9)"));
    // The same list is passed again, so a size of 3 also shows that loading replaces the old
    // content instead of adding to it.
    ModuleStore->LoadOperTypes(types);
    EXPECT_EQ(types.size(), 3u) << "codes outside 0 to 4 are not offered";
    // SetUp does not clear the type table, so the two extra rows are removed here.
    exec(QStringLiteral("delete from MAGAZYN_TYPY_OPERACJI where ID in (5, -1)"));
}

TEST_F(StoreModule, OperationsAndTransfersBookTheirStores)
{
    const int a = AddStore(QStringLiteral("A"));
    const int b = AddStore(QStringLiteral("B"));
    const int c = AddStore(QStringLiteral("C"));
    const int p = AddProduct(QStringLiteral("P"), QStringLiteral("Pszenica"));
    Link(a, p);
    Link(b, p);
    // Store C has no link to the product. As the source it gives -1, and as the destination of a
    // transfer -2, so a caller can tell which side was refused.
    EXPECT_EQ(Oper(c, p, 3, 5), -1);
    EXPECT_EQ(Oper(a, p, 2, 5, c), -2) << "the destination does not hold it";
    EXPECT_EQ(Oper(a, p, 2, 5, a), -2) << "a transfer into its own store";

    const int in = ModuleStore->AddStockOperation(a, p, 3, 0, 0, 0, 0, 1000.5_d, 0, 0, QString(), QDateTime());
    ASSERT_GT(in, 0);
    // The comparison is made in SQL because the booking time comes from the database's clock,
    // which may differ from the test machine's. A minute's margin covers the time between the two
    // statements.
    EXPECT_EQ(scalar(QStringLiteral("select iif(ID_CHILD is null and ID_MAGAZYN_PROCES is null and ID_WAZENIA is null "
                                    "and DATA_OPERACJI > dateadd(-1 minute to current_timestamp), 'ok', 'no') from "
                                    "MAGAZYN_OPERACJE where ID = %1").arg(in)),
              QStringLiteral("ok")) << "no date, no process, no child: NULLs, the database's own time";
    const int receiptWithSecond = Oper(a, p, 3, 10, b);
    ASSERT_GT(receiptWithSecond, 0);
    EXPECT_EQ(KeptLevel(b, p), 0) << "a second store counts only for a transfer";

    const int transfer = Oper(a, p, 2, 300.25_d, b);
    ASSERT_GT(transfer, 0);
    // The transfer is one operation but moves both levels: A goes from 1010.5 to 710.25 and B from
    // 0 to 300.25. Deleting it later has to undo both sides.
    EXPECT_EQ(KeptLevel(a, p), 1000.5_d + 10 - 300.25_d);
    EXPECT_EQ(KeptLevel(b, p), 300.25_d);
    EXPECT_TRUE(LevelsMatchOperations());

    EXPECT_TRUE(ModuleStore->DeleteOperation(transfer));
    EXPECT_FALSE(ModuleStore->DeleteOperation(transfer)) << "deleted already";
    EXPECT_EQ(KeptLevel(b, p), 0) << "both sides go";
    EXPECT_EQ(KeptLevel(a, p), 1010.5_d);
    EXPECT_TRUE(LevelsMatchOperations());
}

TEST_F(StoreModule, ProcessRecordsAndTheirOperations)
{
    const int s = AddStore(QStringLiteral("S"));
    const int p = AddProduct(QStringLiteral("P"), QStringLiteral("Odpad"));
    Link(s, p);
    // Id 0 makes a new record, and the last argument asks for deletion. The second argument is
    // stored in ID_OD; the third is zero here and is stored as NULL, as is the flag when it is
    // off.
    const int off = ModuleStore->SaveProcess(0, 3, 0, false, false);
    const int on = ModuleStore->SaveProcess(0, 0, 0, true, false);
    ASSERT_GT(off, 0);
    ASSERT_GT(on, 0);
    // Coalesce is needed because joining text with a NULL gives NULL in SQL, which would hide the
    // columns that do have a value.
    EXPECT_EQ(scalar(QStringLiteral("select coalesce(IS_W, -1) || '/' || coalesce(ID_UN, -1) || '/' || ID_OD from "
                                    "MAGAZYN_PROCES where ID = %1").arg(off)),
              QStringLiteral("-1/-1/3")) << "flag off and no disposal: NULL";
    EXPECT_EQ(scalar(QStringLiteral("select IS_W from MAGAZYN_PROCES where ID = %1").arg(on)), QStringLiteral("1"));
    const int op = ModuleStore->AddStockOperation(s, p, 3, 0, 0, on, 0, 50, 0, 0, QString(), QDateTime());
    ASSERT_GT(op, 0);
    // Deleting a process returns its id and also marks the operations booked under it. Once it is
    // deleted, both another deletion and an update return 0.
    EXPECT_EQ(ModuleStore->SaveProcess(on, 0, 0, false, true), on);
    EXPECT_EQ(scalarInt(QStringLiteral("select USUNIETY from MAGAZYN_OPERACJE where ID = %1").arg(op)), 1);
    EXPECT_EQ(ModuleStore->SaveProcess(on, 0, 0, false, true), 0) << "deleted already";
    EXPECT_EQ(ModuleStore->SaveProcess(on, 0, 0, false, false), 0) << "a deleted record is not updated";
}

// The result is booked Days after the process date and each line on the date; the
// days count from the result row, and the document gets the process date back, so a
// second save books on the same days.
TEST_F(StoreModule, AProcessLoadsWithItsDaysAndDate)
{
    const int src = AddStore(QStringLiteral("Źródło"));
    const int dst = AddStore(QStringLiteral("Cel"));
    const int p1 = AddProduct(QStringLiteral("O1"), QStringLiteral("Odpad 1"));
    const int p2 = AddProduct(QStringLiteral("W"), QStringLiteral("Wynik"));
    Link(src, p1);
    Link(dst, p2);
    ASSERT_GT(Oper(src, p1, 3, 5000), 0);
    const QDateTime date(QDate(2026, 5, 10), QTime(14, 0));
    const int sourceRec = ModuleStore->SaveProcess(0, 7, 0, false, false);
    const int resultRec = ModuleStore->SaveProcess(0, 0, 0, true, false);
    // The result is booked before the line because the line stores the result's id as its child.
    // That link ties the source process to the result process when either is loaded.
    const int result = ModuleStore->AddStockOperation(dst, p2, 3, 0, 0, resultRec, 0, 926.25_d, 0, 0,
                                                      QStringLiteral("n"), date.addDays(3));
    ASSERT_GT(result, 0);
    const int line = ModuleStore->AddStockOperation(src, p1, 4, 0, 0, sourceRec, result, 1000, 50, 2.5_d,
                                                    QStringLiteral("n"), date);
    ASSERT_GT(line, 0);
    // The corrected net is stored with the line by the same rule as in memory: 1000 - 50 = 950,
    // less 23.75, is 926.25.
    EXPECT_EQ(scalarDec(QStringLiteral("select NETTO_KOREKTA from MAGAZYN_OPERACJE where ID = %1").arg(line)), 926.25_d);

    // Loading may start from the line or from the result and must give the same process. A new
    // source is made on each pass, so the lines of the first load cannot add to those of the
    // second.
    for (int from : {line, result}) {
        TStoreProcess source;
        const TStoreProcess r = Loaded(from, source);
        EXPECT_EQ(r.ProcessId, resultRec);
        EXPECT_EQ(r.OperationId, result);
        EXPECT_EQ(r.StoreId, dst);
        EXPECT_EQ(r.ProductId, p2);
        EXPECT_TRUE(r.WasteGenerated);
        // The result was booked on 13 May, and taking off its 3 days gives 10 May again. Returning
        // the booked date would push the result 3 days further with each save.
        EXPECT_EQ(r.OperDate, date) << "the process date, not the result's";
        EXPECT_EQ(source.ProcessId, sourceRec);
        EXPECT_EQ(source.RecoveryProcessId, 7);
        ASSERT_EQ(source.Lines.size(), 1u);
        const TStoreProcessItem &l = *source.Lines[0];
        EXPECT_EQ(l.Days, 3);
        EXPECT_EQ(l.OperationId, line);
        EXPECT_EQ(l.Mass, 1000);
        EXPECT_EQ(l.LossKg, 50);
        EXPECT_EQ(l.LossPercent, 2.5_d);
        EXPECT_EQ(l.Stock, 4000) << "receipts plus issues of the product in its store";
        EXPECT_EQ(l.Caption, QStringLiteral("O1 Odpad 1"));
        EXPECT_EQ(source.GetNetTotal(), 926.25_d);
    }
}

TEST_F(StoreModule, TheRecountBuildsTheSameLevelsAndKeepsItsDate)
{
    const int a = AddStore(QStringLiteral("A"));
    const int p = AddProduct(QStringLiteral("P"), QStringLiteral("Pszenica"));
    Link(a, p);
    // Receipts of 100, 200 and 300 in 2025 and issues of 10, 20 and 30 in 2026 leave 540, spread
    // over six different months.
    for (int m = 1; m <= 3; ++m) {
        Oper(a, p, 3, 100 * m, 0, QDateTime(QDate(2025, m, 1), QTime(0, 0)));
        Oper(a, p, 4, 10 * m, 0, QDateTime(QDate(2026, m, 28), QTime(23, 59)));
    }
    // Extra level rows for a month, as two stations booking at once leave them.
    exec(QStringLiteral("insert into MAGAZYN_STANY (ID, ID_MAGAZYN, ID_PRODUKT, ROK, MIESIAC, PRZ_RECZ, PRZ_KOR) values "
                        "(gen_id(GEN_MAGAZYN_STANY_ID, 1), %1, %2, 2025, 1, 5, 5)").arg(a).arg(p));
    exec(QStringLiteral("insert into MAGAZYN_STANY (ID, ID_MAGAZYN, ID_PRODUKT, ROK, MIESIAC, PRZ_RECZ, PRZ_KOR) values "
                        "(gen_id(GEN_MAGAZYN_STANY_ID, 1), %1, %2, 2025, 1, -5, -5)").arg(a).arg(p));
    EXPECT_TRUE(LevelsMatchOperations());
    const TDecimal before = KeptLevel(a, p);
    EXPECT_FALSE(ModuleStore->CountingDate().isValid());
    ASSERT_TRUE(ModuleStore->RecalculateStock(0, 0, 0));
    EXPECT_EQ(KeptLevel(a, p), before);
    EXPECT_TRUE(LevelsMatchOperations());
    EXPECT_EQ(scalarInt(QStringLiteral("select count(*) from MAGAZYN_STANY")), 6) << "one row per month";
    // The recount stores the moment it ran, where no valid date was kept before. The absolute
    // difference allows for clocks that are slightly apart in either direction.
    EXPECT_LT(std::abs(ModuleStore->CountingDate().secsTo(QDateTime::currentDateTime())), 60);
    // The current year only: the earlier year's rows stay as they were.
    exec(QStringLiteral("update MAGAZYN_STANY set PRZ_RECZ = PRZ_RECZ + 1 where ROK = 2025"));
    ASSERT_TRUE(ModuleStore->RecalculateStock(0, 0, 1));
    EXPECT_EQ(KeptLevel(a, p), before + 3);
}

TEST_F(StoreModule, TreeAndListRows)
{
    const int a = AddStore(QStringLiteral("A"));
    const int b = AddStore(QStringLiteral("B"));
    const int p = AddProduct(QStringLiteral("PS"), QStringLiteral("Pszenica"));
    const int q = AddProduct(QStringLiteral("ZY"), QStringLiteral("Żyto"));
    Link(a, p);
    Link(a, q);
    Link(b, p);
    Oper(a, p, 3, 1000, 0, QDateTime(QDate(2025, 12, 31), QTime(23, 0)));
    Oper(a, p, 4, 250, 0, QDateTime(QDate(2026, 2, 1), QTime(0, 0)));
    Oper(a, p, 2, 100, b, QDateTime(QDate(2026, 2, 15), QTime(8, 0)));
    Oper(a, q, 3, 7, 0, QDateTime(QDate(2026, 2, 16), QTime(8, 0)));
    Oper(a, q, 4, 7, 0, QDateTime(QDate(2026, 2, 17), QTime(8, 0)));

    std::vector<TStoreRec> stores;
    // Zero for year and month means the whole history. Store A has 1000 - 250 - 100 of the first
    // product and 7 - 7 of the second, which makes 650. The summary over the stores comes last,
    // under the id -1.
    ASSERT_TRUE(ModuleStore->LoadStoreRows(0, 0, stores));
    ASSERT_EQ(stores.size(), 3u);
    EXPECT_EQ(stores[0].StoreId, a);
    EXPECT_EQ(stores[0].StockTotal, 650);
    EXPECT_EQ(stores[0].StockIn, 1007);
    EXPECT_EQ(stores[0].StockOut, -357) << "issues come negative";
    EXPECT_EQ(stores[1].StockTotal, 100);
    EXPECT_EQ(stores[2].StoreId, -1);
    EXPECT_EQ(stores[2].ImageIndex, siSummary);
    EXPECT_EQ(stores[2].StockTotal, 750);

    ASSERT_TRUE(ModuleStore->LoadStoreRows(2026, 2, stores));
    // With a month given the total is that month's change, not the level at its end: -250 - 100 +
    // 7 - 7 = -350, without December's 1000.
    EXPECT_EQ(stores[0].StockTotal, -350);

    std::vector<TStoreRec> products;
    ASSERT_TRUE(ModuleStore->LoadProductRows(a, false, 0, 0, 0, products));
    ASSERT_EQ(products.size(), 1u) << "Żyto has a level of 0";
    EXPECT_EQ(products[0].Caption, QStringLiteral("PS  Pszenica"));
    EXPECT_EQ(products[0].StoreProductId, LinkId(a, p));
    ASSERT_TRUE(ModuleStore->LoadProductRows(a, true, 0, 0, 0, products));
    EXPECT_EQ(products.size(), 2u);
    // Store id -1 asks for the summary, where a product is added up over its stores, 650 + 100.
    // Such a row belongs to no single link, so its StoreProductId is 0.
    ASSERT_TRUE(ModuleStore->LoadProductRows(-1, true, 0, 0, 0, products));
    ASSERT_EQ(products.size(), 2u);
    EXPECT_EQ(products[0].StockTotal, 750) << "the summary sums a product over the stores";
    EXPECT_EQ(products[0].StoreProductId, 0);

    std::vector<int> years;
    ASSERT_TRUE(ModuleStore->LoadYears(years));
    EXPECT_EQ(years, (std::vector<int>{2025, 2026}));
    std::vector<TStoreMonthRow> months;
    ASSERT_TRUE(ModuleStore->LoadMonths(0, 0, 2026, months));
    ASSERT_EQ(months.size(), 1u);
    EXPECT_EQ(months[0].Month, 2);
    // Over all stores a transfer counts on both sides: 100 received in B plus 7 gives 107, and 250
    // + 100 + 7 issued gives -357. The two sides cancel in the total of -250.
    EXPECT_EQ(months[0].In, 107);
    EXPECT_EQ(months[0].Out, -357);
    EXPECT_EQ(months[0].All, -250);

    std::vector<TOperRec> ops;
    // Both ends of the range are included, so the upper one is the last millisecond of the month.
    ASSERT_TRUE(ModuleStore->LoadOperations(LinkId(a, p), QDateTime(QDate(2026, 2, 1), QTime(0, 0)),
                                            QDateTime(QDate(2026, 2, 28), QTime(23, 59, 59, 999)), ops));
    ASSERT_EQ(ops.size(), 2u) << "midnight of the 1st is in the month";
    EXPECT_EQ(ops[0].OperTypeId, 4);
    EXPECT_EQ(ops[0].Net, 250);
    // The running level includes operations before the range: December's 1000 less 250 is 750. Net
    // stays positive for an issue, and the sign appears only in StockOut.
    EXPECT_EQ(ops[0].StockTotal, 750) << "the level after it, counted from the first operation";
    EXPECT_EQ(ops[0].StockIn, 1000);
    EXPECT_EQ(ops[0].StockOut, -250);
    EXPECT_EQ(ops[1].StockTotal, 650);
    EXPECT_EQ(ops[1].TypeText, QStringLiteral("Wydanie do: B"));
    EXPECT_EQ(ops[1].UserName, QStringLiteral("SERWIS"));
    EXPECT_EQ(ops[1].Note, QStringLiteral("nota"));
    // Invalid dates mean no limit. Seen from B's link the same transfer is a receipt, and its text
    // names the store it came from.
    ASSERT_TRUE(ModuleStore->LoadOperations(LinkId(b, p), QDateTime(), QDateTime(), ops));
    ASSERT_EQ(ops.size(), 1u);
    EXPECT_EQ(ops[0].TypeText, QStringLiteral("Przyjęcie z: A"));
}

TEST_F(StoreModule, ExportsGiveKilogramsOrTonnes)
{
    const int a = AddStore(QStringLiteral("A"));
    const int p = AddProduct(QStringLiteral("PS"), QStringLiteral("Pszenica"));
    Link(a, p);
    Oper(a, p, 3, 1500);
    // The query comes from the module and is not deleted here; CloseExports ends its use, so the
    // pointer is taken anew for each export. The store's row comes first, followed by its product,
    // indented by four spaces.
    TDbQuery *e = ModuleStore->OpenStockExport();
    ASSERT_NE(e, nullptr);
    ASSERT_EQ(e->RecordCount(), 2);
    e->First();
    EXPECT_EQ(e->FieldByName(QStringLiteral("NAZWA")).AsString(), QStringLiteral("A"));
    EXPECT_EQ(DecimalFromDb(e->FieldByName(QStringLiteral("STAN_MAG_NETTO"))), 1500);
    e->Next();
    EXPECT_EQ(e->FieldByName(QStringLiteral("NAZWA")).AsString(), QStringLiteral("    PS  Pszenica"));
    ModuleStore->CloseExports();
    // The amounts in an export follow the station's unit, so the booked 1500 kg comes out as 1.5
    // once tonnes are selected.
    opt().MassUnitIdx = 2;
    e = ModuleStore->OpenOperationExport(LinkId(a, p), QDateTime(), QDateTime());
    ASSERT_NE(e, nullptr);
    ASSERT_EQ(e->RecordCount(), 1);
    EXPECT_EQ(DecimalFromDb(e->FieldByName(QStringLiteral("NETTO"))), 1.5_d);
    ModuleStore->CloseExports();
    // Link id 0 still gives an open query, only without rows, so the caller does not need a
    // separate case for it.
    e = ModuleStore->OpenOperationExport(0, QDateTime(), QDateTime());
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->RecordCount(), 0) << "before any product was listed";
    ModuleStore->CloseExports();
}
