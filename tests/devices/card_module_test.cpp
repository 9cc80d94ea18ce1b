// The data-set register's module over a real station database: storing, reading by
// number, id and vehicle, the terminal elements, deleting, the lists with their
// positioning, the product lines and the event-log rows of every store and delete.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "core/ModuleDataBase.h"
#include "core/ModuleDispacher.h"
#include "core/frmConst.h"
#include "core/frmRes.h"
#include "core/modLogs.h"
#include "core/modUser.h"
#include "core/support/TempDatabase.h"
#include "core/vykResources.h"
#include "devices/cards/modCards.h"

namespace {

// The database, the connection and the log module live as long as the suite; the card module, the
// folder and the user are new in each test. SetUp empties the tables, so a test may count the rows
// of a whole table.
class CardModule : public ::testing::Test
{
protected:
    // The temporary database comes first because the connection takes its parameters from it, and
    // the connection is open before the log module is made.
    static void SetUpTestSuite()
    {
        EnsureModuleDispacher();
        formConst = new TFormConst;
        formRes = new TFormRes;
        db = new vyktest::TempDatabase;
        module = new TModuleDataBase;
        module->ConnectionVykDB->Params = db->params();
        module->ConnectionVykDB->Open();
        logs = new TModuleLogs;
        // A terminal element of code 999 cannot be written: the store of its data set
        // must then leave nothing behind.
        db->exec(QStringLiteral("create exception EX_TEST_TERMINAL 'terminal row refused'"));
        // The trigger stays for the whole suite, so a test that wants its terminal rows stored
        // must not use code 999.
        db->exec(QStringLiteral("create trigger TR_TEST_TERMINAL for TERMINAL_KARTY before insert as begin "
                                "if (new.ID_FIELD = 999) then exception EX_TEST_TERMINAL; end"));
    }
    static void TearDownTestSuite()
    {
        delete logs;
        delete module;
        delete db;
        delete formRes;
        delete formConst;
        delete ModuleDispacher;
    }
    void SetUp() override
    {
        qputenv("VYK_COMMON_APPDATA", dir.path().toUtf8());
        // Rows that point to others go first: product lines and terminal elements carry the id of
        // a data set, so they are emptied before KARTY, and KARTY before the customers and tables
        // it refers to.
        for (const char *t : {"KARTY_PRODUKTY", "TERMINAL_KARTY", "KARTY", "LOGS", "SAMOCHODY"})
            db->exec(QStringLiteral("delete from %1").arg(QLatin1String(t)));
        // Record 1 stays here and in the two tables below: AddCard puts id 1 into a data set that
        // has no customer or no first-table entry.
        db->exec(QStringLiteral("delete from KLIENCI where ID > 1"));
        db->exec(QStringLiteral("delete from TAB_1 where ID > 1"));
        db->exec(QStringLiteral("delete from TAB_2 where ID > 1"));
        current.Clear();
        current.Id = 7;
        CurrentUser = &current;
        cards = std::make_unique<TModuleCard>();
    }
    // The global pointer leads into this fixture object, which ends with the test, so it is
    // cleared here. The card module goes first, while the user and the connection are still there.
    void TearDown() override
    {
        cards.reset();
        CurrentUser = nullptr;
    }

    // NULL arrives as an empty string, so this cannot tell a missing value from empty text; a test
    // that needs the difference asks with coalesce.
    static QString scalar(const QString &sql) { return db->scalar(sql); }
    static int count(const QString &sql) { return scalar(QStringLiteral("select count(*) from ") + sql).toInt(); }

    TCardRec Card(const QString &number, const QString &plate)
    {
        TCardRec c;
        c.CardNumber = number;
        c.PlateNumber = plate;
        c.DoubleMode = true;
        return c;
    }

    static inline vyktest::TempDatabase *db = nullptr;
    static inline TModuleDataBase *module = nullptr;
    static inline TModuleLogs *logs = nullptr;
    static inline TFormConst *formConst = nullptr;
    static inline TFormRes *formRes = nullptr;
    std::unique_ptr<TModuleCard> cards;
    QTemporaryDir dir;
    TUser current;
};

} // namespace

TEST_F(CardModule, StoresEveryFieldAndReadsItBackByIdAndNumber)
{
    db->exec(QStringLiteral("insert into KLIENCI (ID, KOD, NAZWA_FIRMY, ADRES, KOD_POCZTOWY, NIP_NR_DOWODU) "
                            "values (40, 'K40', 'Firma Sp. z o.o.', 'Polna 1', '00-950 Warszawa', '5260001246')"));
    db->exec(QStringLiteral("insert into TAB_1 (ID, KOD, WARTOSC, GESTOSC) values (50, 'PSZ', 'Pszenica', 0.78)"));
    db->exec(QStringLiteral("insert into TAB_2 (ID, KOD, WARTOSC) values (60, 'KR', 'Kierowca')"));
    TCardRec c = Card(QStringLiteral("00123456"), QStringLiteral("WA 12345"));
    c.DataSetId = QStringLiteral("17");
    c.TrailerNumber = QStringLiteral("WA 999");
    c.CustomerId = 40;
    // TabId[0] points into TAB_1 and TabId[1] into TAB_2. Codes and texts are not set here; the
    // loader has to fetch them through these ids, and the density 0.78 with them from TAB_1.
    c.TabId[0] = 50;
    c.TabId[1] = 60;
    c.Info[0] = QStringLiteral("pierwsza");
    c.Info[7] = QStringLiteral("ósma");
    c.ReceiptIssue = 2;
    c.SingleMode = true;
    c.TareMode = true;
    c.NoTerminalWeighing = true;
    c.IsMaster = true;
    c.SingleUse = true;
    c.Minutes = 90;
    // No axle type: stored as NULL, checked below, and read back as 0.
    c.AxleTypeId = 0;
    c.DeclaredNet = TDecimal::FromString(QStringLiteral("12500.555")); // two decimals, half away from zero
    c.MinMass = 300;
    c.ActiveFrom = QDateTimeToDelphi(QDateTime(QDate(2026, 5, 1), QTime(0, 0)));
    c.ActiveTo = QDateTimeToDelphi(QDateTime(QDate(2026, 5, 31), QTime(23, 59, 59)));
    const int id = cards->AddCard(c, nullptr);
    ASSERT_GT(id, 0);
    EXPECT_EQ(scalar(QStringLiteral("select ID_USER from KARTY where ID = %1").arg(id)), QStringLiteral("7"));
    EXPECT_EQ(scalar(QStringLiteral("select ID_TAB_3 from KARTY where ID = %1").arg(id)), QString()); // NULL
    EXPECT_EQ(scalar(QStringLiteral("select INFO_2 from KARTY where ID = %1").arg(id)), QString());
    EXPECT_EQ(scalar(QStringLiteral("select ID_OSIE_TYPY from KARTY where ID = %1").arg(id)), QString());

    for (int byNumber = 0; byNumber < 2; ++byNumber) {
        TCardRec r;
        // A wrong id put in beforehand, so the check of r.Id proves that the loader wrote it.
        r.Id = 999;
        ASSERT_TRUE(byNumber ? cards->LoadCardByNumber(QStringLiteral("00123456"), r) : cards->LoadCardById(id, r));
        EXPECT_EQ(r.Id, id);
        EXPECT_EQ(r.CardNumber, QStringLiteral("00123456"));
        EXPECT_EQ(r.DataSetId, QStringLiteral("17"));
        EXPECT_EQ(r.PlateNumber, QStringLiteral("WA 12345"));
        EXPECT_EQ(r.TrailerNumber, QStringLiteral("WA 999"));
        EXPECT_EQ(r.CustomerId, 40);
        EXPECT_EQ(r.CustomerCode, QStringLiteral("K40"));
        EXPECT_EQ(r.CustomerName, QStringLiteral("Firma Sp. z o.o."));
        EXPECT_EQ(r.CustomerAddress, QStringLiteral("Polna 1"));
        EXPECT_EQ(r.CustomerPostCode, QStringLiteral("00-950 Warszawa"));
        EXPECT_EQ(r.CustomerTaxId, QStringLiteral("5260001246"));
        EXPECT_EQ(r.TabId[0], 50);
        EXPECT_EQ(r.TabCode[0], QStringLiteral("PSZ"));
        EXPECT_EQ(r.TabValue[0], QStringLiteral("Pszenica"));
        EXPECT_EQ(r.TabId[1], 60);
        EXPECT_EQ(r.TabValue[1], QStringLiteral("Kierowca"));
        EXPECT_EQ(r.TabId[2], 0);
        EXPECT_EQ(r.Info[0], QStringLiteral("pierwsza"));
        EXPECT_EQ(r.Info[7], QStringLiteral("ósma"));
        EXPECT_EQ(r.ReceiptIssue, 2);
        EXPECT_TRUE(r.SingleMode);
        EXPECT_TRUE(r.DoubleMode);
        EXPECT_TRUE(r.TareMode);
        EXPECT_TRUE(r.NoTerminalWeighing);
        EXPECT_TRUE(r.IsMaster);
        EXPECT_TRUE(r.SingleUse);
        EXPECT_EQ(r.Minutes, 90);
        EXPECT_EQ(r.AxleTypeId, 0);
        EXPECT_EQ(r.DeclaredNet, TDecimal::FromString(QStringLiteral("12500.56")));
        EXPECT_EQ(r.MinMass, 300);
        EXPECT_EQ(r.Density, TDecimal::FromString(QStringLiteral("0.78")));
        EXPECT_EQ(DelphiToQDateTime(r.ActiveFrom), QDateTime(QDate(2026, 5, 1), QTime(0, 0)));
        EXPECT_EQ(DelphiToQDateTime(r.ActiveTo), QDateTime(QDate(2026, 5, 31), QTime(23, 59, 59)));
        EXPECT_EQ(r.WeighingId, 0);
    }
    // Stored again over the same data set, with the validity end cleared.
    c.Id = id;
    c.ActiveTo = 0;
    c.PlateNumber = QStringLiteral("WA 54321");
    // With Id filled AddCard overwrites that row: the same id comes back and the table still holds
    // one.
    EXPECT_EQ(cards->AddCard(c, nullptr), id);
    EXPECT_EQ(count(QStringLiteral("KARTY")), 1);
    TCardRec r;
    ASSERT_TRUE(cards->LoadCardById(id, r));
    EXPECT_EQ(r.PlateNumber, QStringLiteral("WA 54321"));
    // 0 stands for no end of validity. The store must write it over the old 31 May instead of
    // skipping it as an unset field.
    EXPECT_EQ(r.ActiveTo, 0);
}

TEST_F(CardModule, EmptyCustomerAndFirstTableBecomeTheEmptyRecords)
{
    TCardRec c = Card(QString(), QStringLiteral("KR 1"));
    const int id = cards->AddCard(c, nullptr);
    ASSERT_GT(id, 0);
    // AddCard changes the caller's record too: the 0 in CustomerId and TabId[0] is replaced by 1,
    // so the record agrees with the row just written.
    EXPECT_EQ(c.CustomerId, 1);
    EXPECT_EQ(c.TabId[0], 1);
    // In SQL a NULL on either side makes the whole concatenation NULL, so "1/1" shows both columns
    // filled at once.
    EXPECT_EQ(scalar(QStringLiteral("select ID_KLIENT || '/' || ID_TAB_1 from KARTY where ID = %1").arg(id)),
              QStringLiteral("1/1"));
    // A data set without a number is stored without one, and no number finds it.
    EXPECT_EQ(scalar(QStringLiteral("select coalesce(NR_KARTY_ZBL, 'null') from KARTY")), QStringLiteral("null"));
    EXPECT_EQ(cards->FindCardIdByNumber(QString()), 0);
}

TEST_F(CardModule, NumbersAreLookedUpByTheirFirstFiftyCharactersAndBlanksNeverReachTheDatabase)
{
    // Fifty characters are the longest number that counts; text beyond is cut before the search,
    // so the 53 characters below find the same data set.
    const QString fifty(50, QLatin1Char('7'));
    TCardRec c = Card(fifty, QStringLiteral("P 1"));
    const int id = cards->AddCard(c, nullptr);
    ASSERT_GT(id, 0);
    TCardRec r;
    EXPECT_TRUE(cards->LoadCardByNumber(fifty + QStringLiteral("123"), r));
    EXPECT_EQ(r.Id, id);
    EXPECT_EQ(cards->FindCardIdByNumber(fifty), id);
    EXPECT_EQ(cards->FindCardIdByNumber(QStringLiteral("nobody")), 0);

    // Blanks: no call at all, so even a closed connection answers false with a cleared record.
    module->ConnectionVykDB->Close();
    // Old values go in first, so the empty record afterwards proves that the refusal clears it.
    r.Id = 5;
    r.PlateNumber = QStringLiteral("old");
    EXPECT_FALSE(cards->LoadCardByNumber(QStringLiteral("   "), r));
    EXPECT_EQ(r.Id, 0);
    EXPECT_TRUE(r.PlateNumber.isEmpty());
    // The connection belongs to the suite, so it is opened again for the tests after this one. The
    // checks between are EXPECT, which do not leave the test before this line.
    module->ConnectionVykDB->Open();
}

TEST_F(CardModule, ANumberOfAnotherDataSetIsRefusedAndNothingIsStored)
{
    TCardRec a = Card(QStringLiteral("111"), QStringLiteral("A 1"));
    const int first = cards->AddCard(a, nullptr);
    ASSERT_GT(first, 0);
    const int logsBefore = count(QStringLiteral("LOGS"));
    TCardRec b = Card(QStringLiteral("111"), QStringLiteral("B 1"));
    EXPECT_EQ(cards->AddCard(b, nullptr), 0);
    EXPECT_EQ(count(QStringLiteral("KARTY")), 1);
    EXPECT_EQ(count(QStringLiteral("LOGS")), logsBefore);
    // Its own number passes when the data set is stored again.
    a.Id = first;
    // The check for a taken number has to leave out the row being stored, or a numbered data set
    // could not be saved a second time.
    EXPECT_EQ(cards->AddCard(a, nullptr), first);
}

TEST_F(CardModule, TerminalElementsAreStoredWithTheDataSetOrNotAtAll)
{
    // Third value is the element's code, fourth its Active flag: 101 goes in switched off, the
    // other four switched on, so both states are read back.
    TCardTerminalList t;
    for (int code : {0, 1, 101, 1001, 1002})
        t.push_back({0, 0, code, code != 101, false});
    TCardRec c = Card(QStringLiteral("T1"), QStringLiteral("T 1"));
    const int id = cards->AddCard(c, &t);
    ASSERT_GT(id, 0);
    TCardTerminalList read;
    // One stray entry: the loader must replace what the list holds, so five are expected and not
    // six.
    read.push_back({});
    cards->LoadCardTerminals(id, read);
    ASSERT_EQ(read.size(), 5);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(read[i].FieldId, t[i].FieldId);
        EXPECT_EQ(read[i].Active, t[i].Active);
        EXPECT_EQ(read[i].CardId, id);
        EXPECT_GT(read[i].Id, 0);
    }
    // Stored again: rows replaced, not added.
    t[2].Active = true;
    c.Id = id;
    EXPECT_EQ(cards->AddCard(c, &t), id);
    cards->LoadCardTerminals(id, read);
    ASSERT_EQ(read.size(), 5);
    EXPECT_TRUE(read[2].Active);

    // Empty list or none: no rows.
    TCardRec d = Card(QStringLiteral("T2"), QStringLiteral("T 2"));
    TCardTerminalList none;
    const int id2 = cards->AddCard(d, &none);
    ASSERT_GT(id2, 0);
    EXPECT_EQ(count(QStringLiteral("TERMINAL_KARTY where ID_KARTY = %1").arg(id2)), 0);

    // A row that fails takes the data set and the rows before it with it.
    const int logsBefore = count(QStringLiteral("LOGS"));
    TCardRec e = Card(QStringLiteral("T3"), QStringLiteral("T 3"));
    // Code 0 is accepted and code 999 raises the trigger's exception, so the store fails with part
    // of its rows already written. One transaction around the data set and its elements takes them
    // back.
    TCardTerminalList bad = {{0, 0, 0, true, false}, {0, 0, 999, true, false}};
    EXPECT_EQ(cards->AddCard(e, &bad), 0);
    EXPECT_EQ(count(QStringLiteral("KARTY where NR_KARTY_ZBL = 'T3'")), 0);
    EXPECT_EQ(count(QStringLiteral("TERMINAL_KARTY")), 5);
    EXPECT_EQ(count(QStringLiteral("LOGS")), logsBefore);
}

TEST_F(CardModule, StoresAndDeletesWriteEventLogRows)
{
    TCardRec c = Card(QStringLiteral("555"), QStringLiteral("LOG 1"));
    const int id = cards->AddCard(c, nullptr);
    ASSERT_GT(id, 0);
    c.Id = id;
    EXPECT_EQ(cards->AddCard(c, nullptr), id);
    // The form of the log text: id in brackets, number, plate. For id 12 it is "[12] 555 LOG 1".
    const QString row = QStringLiteral("[%1] 555 LOG 1").arg(id);
    // Two rows because the new store and the repeated one are logged with the same text.
    EXPECT_EQ(count(QStringLiteral("LOGS where TYP = 10 and RODZAJ = 1 and LOG_1 = '%1' and LOG_2 = '%2' "
                                   "and ID_UZYTKOWNIK = 7")
                        .arg(strtxtLogInfo_CardEdit, row)),
              2);
    EXPECT_FALSE(strtxtLogInfo_CardEdit.isEmpty());

    // Only the number: the data set stays, the number is free again.
    EXPECT_TRUE(cards->DeleteCard(id, true));
    TCardRec r;
    EXPECT_FALSE(cards->LoadCardByNumber(QStringLiteral("555"), r));
    ASSERT_TRUE(cards->LoadCardById(id, r));
    EXPECT_TRUE(r.CardNumber.isEmpty());
    // The log still names the number that was removed, so it has to be read before it is cleared.
    EXPECT_EQ(count(QStringLiteral("LOGS where LOG_1 = '%1' and LOG_2 = '%2'").arg(strtxtLogInfo_CardNumberDelete, row)),
              1);

    // The whole data set: no reader finds it, its product lines go with it.
    ASSERT_GT(cards->SaveCardProduct(0, id, 1, 0, 0, 0), 0);
    EXPECT_TRUE(cards->DeleteCard(id, false));
    EXPECT_FALSE(cards->LoadCardById(id, r));
    EXPECT_EQ(count(QStringLiteral("KARTY_PRODUKTY")), 0);
    // The number was deleted before, so this text has id and plate with a single blank between, as
    // in "[12] LOG 1".
    EXPECT_EQ(count(QStringLiteral("LOGS where LOG_1 = '%1' and LOG_2 = '%2'")
                        .arg(strtxtLogInfo_CardDelete, QStringLiteral("[%1] LOG 1").arg(id))),
              1);
    // A data set that is not there: refused, nothing logged.
    const int logsBefore = count(QStringLiteral("LOGS"));
    EXPECT_FALSE(cards->DeleteCard(id, false));
    EXPECT_FALSE(cards->DeleteCard(123456, false));
    EXPECT_EQ(count(QStringLiteral("LOGS")), logsBefore);
}

TEST_F(CardModule, VehicleSearchGivesTheFirstDataSetOrAllOfThemAndTheTare)
{
    std::vector<int> ids;
    for (const char *n : {"V1", "V2", "V3"}) {
        TCardRec c = Card(QLatin1String(n), QStringLiteral("PO 777"));
        ids.push_back(cards->AddCard(c, nullptr));
    }
    // One character away from the searched plate, so a loose comparison would show as a fourth
    // row.
    TCardRec other = Card(QStringLiteral("V4"), QStringLiteral("PO 778"));
    cards->AddCard(other, nullptr);
    TCardRecList list;
    // The caller picks the result by the pointer it passes: a list gets all data sets of the
    // vehicle, a single record the first one stored, and the other pointer may be null.
    cards->LoadCardsByVehicle(QStringLiteral("PO 777"), 0, &list, nullptr);
    ASSERT_EQ(list.size(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(list[i].Id, ids[i]);
    TCardRec one;
    cards->LoadCardsByVehicle(QStringLiteral("PO 777"), 0, nullptr, &one);
    EXPECT_EQ(one.Id, ids[0]);
    EXPECT_EQ(one.CardNumber, QStringLiteral("V1"));
    cards->LoadCardsByVehicle(QStringLiteral("  "), 0, &list, nullptr);
    EXPECT_TRUE(list.isEmpty());

    EXPECT_EQ(cards->FindCardByPlate(QStringLiteral("PO 777")), ids[0]);
    EXPECT_EQ(cards->FindCardByPlate(QStringLiteral("nothing")), 0);

    db->exec(QStringLiteral("insert into SAMOCHODY (ID, NR_REJESTRACYJNY, TARA) values (1, 'PO 777', 14320.5)"));
    // The tare is taken from the vehicle register by plate, not from a data set; a plate missing
    // there gives 0.
    EXPECT_EQ(cards->GetVehicleTare(QStringLiteral("PO 777")), TDecimal::FromString(QStringLiteral("14320.5")));
    EXPECT_EQ(cards->GetVehicleTare(QStringLiteral("PO 000")), 0);
}

TEST_F(CardModule, CardListSearchesAndPositions)
{
    db->exec(QStringLiteral("insert into KLIENCI (ID, KOD, NAZWA_FIRMY) values (41, 'ZB', 'Zbożex')"));
    std::vector<int> ids;
    for (const char *p : {"GD 1", "GD 2", "KR 3"}) {
        // The number is the plate with N before it, so "NKR" can match a number but no plate.
        // Customer 41 goes to the third data set alone.
        TCardRec c = Card(QStringLiteral("N") + QLatin1String(p), QLatin1String(p));
        c.CustomerId = QLatin1String(p) == QLatin1String("KR 3") ? 41 : 0;
        ids.push_back(cards->AddCard(c, nullptr));
    }
    // Expected rows by search text. Nothing typed gives all three; "gd" finds GD 1 and GD 2 in
    // spite of its small letters; "zboż" matches the customer's name; "NKR" matches the card
    // number. A quote or a percent sign is searched as plain text, so it neither ends the
    // statement nor works as a wildcard.
    const struct {
        const char *Text;
        int Rows;
    } cases[] = {{"", 3}, {"gd", 2}, {"zboż", 1}, {"NKR", 1}, {"'; drop table KARTY; --", 0}, {"%", 0}};
    for (const auto &c : cases) {
        cards->RefreshCardList(QString::fromUtf8(c.Text), 0);
        ASSERT_TRUE(cards->QCardList->Active()) << c.Text;
        cards->QCardList->FetchAll();
        EXPECT_EQ(cards->QCardList->RecordCount(), c.Rows) << c.Text;
    }
    cards->RefreshCardList(QString(), ids[1]);
    EXPECT_EQ(cards->QCardList->FieldByName(QStringLiteral("ID")).AsInteger(), ids[1]);
    // Stored without a customer, so it is joined to the empty record 1, whose name is not NULL.
    EXPECT_EQ(cards->QCardList->FieldByName(QStringLiteral("NAZWA_FIRMY")).IsNull(), false);
    // An id that is not in the list leaves the cursor behind the last row, not on the first.
    cards->RefreshCardList(QString(), 987654);
    EXPECT_TRUE(cards->QCardList->Eof());
    EXPECT_EQ(cards->DSCardList->FieldLabel(QStringLiteral("NR_KARTY")), QStringLiteral("Nr karty/ pilota/ kod"));
    EXPECT_FALSE(cards->DSCardList->FieldVisible(QStringLiteral("ID")));
    cards->CloseCardList();
    EXPECT_FALSE(cards->QCardList->Active());
    EXPECT_FALSE(cards->TransList->Active());
}

TEST_F(CardModule, ProductLinesAreAddedMovedAndRemovedInOrder)
{
    const int p1 = 11, p2 = 12, p3 = 13;
    for (int p : {p1, p2, p3})
        db->exec(QStringLiteral("insert into TAB_1 (ID, KOD, WARTOSC) values (%1, 'P%1', 'Produkt %1')").arg(p));
    TCardRec c = Card(QStringLiteral("PR"), QStringLiteral("PR 1"));
    const int card = cards->AddCard(c, nullptr);
    TCardRec d = Card(QStringLiteral("PR2"), QStringLiteral("PR 2"));
    const int card2 = cards->AddCard(d, nullptr);
    QString name;
    EXPECT_EQ(cards->GetFirstCardProduct(card, name), 0);
    EXPECT_TRUE(name.isEmpty());

    // A line id of 0 with a product adds a line at the end and returns its id.
    const int l1 = cards->SaveCardProduct(0, card, p1, 0, 0, 0);
    const int l2 = cards->SaveCardProduct(0, card, p2, 0, 0, 0);
    const int l3 = cards->SaveCardProduct(0, card, p3, 0, 0, 0);
    ASSERT_GT(l1, 0);
    ASSERT_GT(l2, 0);
    ASSERT_GT(l3, 0);
    EXPECT_EQ(cards->SaveCardProduct(0, card, p2, 0, 0, 0), l2); // already there
    EXPECT_EQ(cards->SaveCardProduct(0, 424242, p2, 0, 0, 0), 0); // no such data set
    auto order = [&](int cardId) {
        QList<int> ids;
        cards->RefreshCardsProducts(QString(), cardId);
        cards->QProductsForCards->FetchAll();
        for (int r = 0; r < cards->QProductsForCards->RecordCount(); ++r)
            ids << cards->QProductsForCards->RowValue(r, cards->QProductsForCards->FieldIndex(QStringLiteral("ID_PRODUKT")))
                       .AsInteger();
        return ids;
    };
    EXPECT_EQ(order(card), (QList<int>{p1, p2, p3}));
    EXPECT_EQ(cards->GetFirstCardProduct(card, name), p1);
    EXPECT_EQ(name, QStringLiteral("Produkt 11"));

    // Moves: down (1) and up (2); the ends stay where they are.
    const struct {
        int Line;
        int Move;
        QList<int> After;
    } moves[] = {{l1, 1, {p2, p1, p3}}, {l3, 2, {p2, p3, p1}}, {l2, 2, {p2, p3, p1}}, {l1, 1, {p2, p3, p1}}};
    // The moves build on each other. From 11, 12, 13: the line of 11 down gives 12, 11, 13; the
    // line of 13 up gives 12, 13, 11. Then the line of 12 is already first and that of 11 last, so
    // the order stays, though the call still returns the line's id.
    for (const auto &m : moves) {
        EXPECT_EQ(cards->SaveCardProduct(m.Line, card, 0, 0, m.Move, 0), m.Line);
        EXPECT_EQ(order(card), m.After);
    }
    // Only data sets with lines are listed; the lower list follows the cursor.
    cards->SaveCardProduct(0, card2, p3, 0, 0, 0);
    cards->RefreshCardsProducts(QString(), 0);
    cards->QCardsProducts->FetchAll();
    EXPECT_EQ(cards->QCardsProducts->RecordCount(), 2);
    // Records count from 1. Moving the upper cursor to the second data set makes the lower query
    // load that set's lines, one in this case.
    cards->QCardsProducts->SetRecNo(2);
    EXPECT_EQ(cards->QCardsProducts->FieldByName(QStringLiteral("ID_KARTY_ZBL")).AsInteger(), card2);
    cards->QProductsForCards->FetchAll();
    EXPECT_EQ(cards->QProductsForCards->RecordCount(), 1);

    // One line, then the whole card from the list.
    EXPECT_EQ(cards->SaveCardProduct(l3, 0, 0, -1, 0, 0), l3);
    // The -1 deletes. With a line id it takes out that line, here product 13, and needs no data
    // set; the rest keeps its order.
    EXPECT_EQ(order(card), (QList<int>{p2, p1}));
    EXPECT_GT(cards->SaveCardProduct(0, card, 0, -1, 0, 0), 0);
    cards->RefreshCardsProducts(QString(), 0);
    cards->QCardsProducts->FetchAll();
    EXPECT_EQ(cards->QCardsProducts->RecordCount(), 1);
    cards->CloseProductLists();
    EXPECT_FALSE(cards->QCardsProducts->Active());
    EXPECT_FALSE(cards->QProductsForCards->Active());
    EXPECT_FALSE(cards->TransCardsProducts->Active());
}

// Masses whose double is not what was typed reach the card columns and come back
// exactly, rounded half away from zero to the column's two decimals.
TEST_F(CardModule, DeclaredAndMinimumMassesAreStoredAndReadExactly)
{
    struct Case
    {
        TDecimal Typed;
        const char *Stored;
    };
    // The doubles nearest to 1.005 and 2.675 lie just below them and would round to 1.00 and 2.67;
    // the sum 0.1 + 0.2 would be slightly above 0.3. The fourth value has fourteen digits and must
    // pass unchanged.
    const Case cases[] = {
        {TDecimal::FromString(QStringLiteral("1.005")), "1.01"},
        {TDecimal::FromString(QStringLiteral("2.675")), "2.68"},
        {TDecimal::FromString(QStringLiteral("0.1")) + TDecimal::FromString(QStringLiteral("0.2")), "0.30"},
        {TDecimal::FromString(QStringLiteral("123456789012.35")), "123456789012.35"},
        {TDecimal::FromString(QStringLiteral("12500.555")), "12500.56"},
    };
    int n = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Stored);
        TCardRec card = Card(QStringLiteral("EX%1").arg(++n), QStringLiteral("WX %1").arg(n));
        card.DeclaredNet = c.Typed;
        card.MinMass = c.Typed;
        const int id = cards->AddCard(card, nullptr);
        ASSERT_GT(id, 0);
        const QString stored = QString::fromLatin1(c.Stored);
        for (const char *column : {"NETTO_DEKLAROWANE", "MASA_MIN"})
            EXPECT_EQ(scalar(QStringLiteral("select cast(%1 as varchar(30)) from KARTY where ID = %2")
                                 .arg(QLatin1String(column))
                                 .arg(id)),
                      stored);
        TCardRec r;
        ASSERT_TRUE(cards->LoadCardById(id, r));
        EXPECT_EQ(r.DeclaredNet, TDecimal::FromString(stored));
        EXPECT_EQ(r.MinMass, TDecimal::FromString(stored));
        EXPECT_EQ(r.DeclaredNet.Format(2, TFormatSettings::English()), stored);
    }
}
