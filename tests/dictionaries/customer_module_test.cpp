// The customers' data module over a real station database: searches (bound texts,
// filters, positioning), the sort clause routines, saving codes, reading, deleting,
// the card check, communities and the activity place.
#include <gtest/gtest.h>

#include "core/message_catcher.h"
#include "dictionaries/modCustomer.h"
#include "dictionaries/support/DictFixture.h"

namespace {

// Fixture for the tests below: SetUp leaves a nearly empty customer table and a fresh module, and
// Names turns a query's result into a list that can be compared in one step.
class CustomerModule : public DictDbTest
{
protected:
    void SetUp() override
    {
        DictDbTest::SetUp();
        // The row with ID 1 stays. That is why unfiltered lists also show "- - -" and why five
        // added customers give a count of 6.
        exec(QStringLiteral("delete from KLIENCI where ID > 1"));
        exec(QStringLiteral("delete from GMINY"));
        // The module gets a pointer to the options, so a test can switch a flag in opt() after
        // this point and the next call follows it.
        m = new TModuleCustomer(nullptr, &opt());
    }
    void TearDown() override
    {
        // Reverse order of SetUp: the module was built on top of what the base class prepared, so
        // it goes first.
        delete m;
        DictDbTest::TearDown();
    }
    // Keeps the row order of the result, so comparing the list checks the sort order as well as
    // the content.
    QStringList Names(TDbQuery *q)
    {
        QStringList out;
        // Fetch everything first, so that the count in the loop covers the whole result and not
        // just the rows read so far.
        q->FetchAll();
        for (int r = 0; r < q->RecordCount(); ++r)
            out << q->RowValue(r, q->FieldIndex(QStringLiteral("NAZWA_FIRMY"))).AsString();
        return out;
    }
    TModuleCustomer *m = nullptr;
};

} // namespace

TEST_F(CustomerModule, SearchesMatchAnyCharacterAsBoundText)
{
    // The names carry characters that mean something in SQL or in LIKE patterns: an apostrophe, a
    // percent sign, quotes with a semicolon, an underscore and a backslash. The Polish letters
    // check matching regardless of case.
    AddCustomer(QStringLiteral("K1"), QStringLiteral("O'Brien Grain"));
    AddCustomer(QStringLiteral("K2"), QStringLiteral("Rolnik 50% Sp. z o.o."));
    AddCustomer(QStringLiteral("K3"), QStringLiteral("Zakład \"Łan\"; drop table KLIENCI"));
    AddCustomer(QStringLiteral("K4"), QStringLiteral("Młyn Żółć"));
    AddCustomer(QStringLiteral("K5"), QStringLiteral("Skup A_B\\C"));
    // One search text and the names it must find. "k2" matches through the code, not the name. As
    // a pattern, "n%s" would hit "Rolnik 50% Sp." and "_" would hit any non-empty name, so the
    // expected lists tell literal matching from wildcards.
    struct Case
    {
        const char *text;
        QStringList expected;
    } cases[] = {
        {"o'brien", {QStringLiteral("O'Brien Grain")}},
        {"50%", {QStringLiteral("Rolnik 50% Sp. z o.o.")}},
        {"; drop", {QStringLiteral("Zakład \"Łan\"; drop table KLIENCI")}},
        {"\"łan\"", {QStringLiteral("Zakład \"Łan\"; drop table KLIENCI")}},
        {"ŻÓŁĆ", {QStringLiteral("Młyn Żółć")}},
        {"k2", {QStringLiteral("Rolnik 50% Sp. z o.o.")}},
        {"nothing like it", {}},
        {"n%s", {}}, // "%" and "_" are characters, not wildcards
        {"_", {QStringLiteral("Skup A_B\\C")}},
        {"a_b\\c", {QStringLiteral("Skup A_B\\C")}},
        {"b\\", {QStringLiteral("Skup A_B\\C")}},
    };
    // The same texts go through three separate searches, each with its own query, which must agree
    // on every case.
    for (const Case &c : cases) {
        m->SearchCustomers(QString::fromUtf8(c.text), QString(), 0, nullptr);
        // Stops the test here, because names read from a query that did not open would say nothing
        // about the matching.
        ASSERT_TRUE(m->Customer.Query->Active()) << c.text;
        EXPECT_EQ(Names(m->Customer.Query), c.expected) << c.text;
        m->SearchCmbGrid(QString::fromUtf8(c.text), QString());
        EXPECT_EQ(Names(m->CustomerCmbGrid.Query), c.expected) << c.text;
        m->SearchSimple(QString::fromUtf8(c.text));
        EXPECT_EQ(Names(m->CustSimple.Query), c.expected) << c.text;
    }
    // Closing has to end the transaction too, not only the query.
    m->CloseSimpleSearch();
    EXPECT_FALSE(m->CustSimple.Query->Active());
    EXPECT_FALSE(m->CustSimple.Trans->Active());
    // Five added rows plus the one with ID 1. The text "; drop" was searched for and not run as a
    // statement.
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from KLIENCI")), QStringLiteral("6"));
}

TEST_F(CustomerModule, SearchGoesToTheIdOrToTheEnd)
{
    AddCustomer(QStringLiteral("A"), QStringLiteral("Alfa"));
    const int beta = AddCustomer(QStringLiteral("B"), QStringLiteral("Beta"));
    AddCustomer(QStringLiteral("C"), QStringLiteral("Gamma"));
    // An empty text lists all customers; the third argument is the ID to stand on afterwards.
    m->SearchCustomers(QString(), QString(), beta, nullptr);
    EXPECT_EQ(m->Customer.Query->FieldByName(QStringLiteral("ID")).AsInteger(), beta);
    // No row has this ID, so the cursor ends up past the last row instead of on some unrelated
    // customer.
    m->SearchCustomers(QString(), QString(), 99999, nullptr);
    EXPECT_TRUE(m->Customer.Query->Eof());
}

TEST_F(CustomerModule, OrderByIsReplacedNeverAccumulatedAndKeepsTheText)
{
    TDbQuery *q = m->Customer.Query;
    // The statement without sort clause or closing semicolon; the last check of this test compares
    // against it.
    const QString base = TModuleCustomer::BaseSql(q->SQL());
    EXPECT_FALSE(base.endsWith(QLatin1Char(';')));
    EXPECT_TRUE(base.contains(QStringLiteral("PR_SZUKAJ_KONTRAHENTA(:TEKST"))); // letter case kept
    m->SearchCustomers(QString(), QString(), 0, nullptr);
    // The tag holds the direction between calls: 0 gives ASC and turns it to 1, then 1 gives DESC
    // and turns it back to 0.
    int tag = 0;
    const QString asc = TModuleCustomer::GetOrderByClause(q, QStringLiteral("NAZWA_FIRMY"), tag);
    EXPECT_EQ(asc, QStringLiteral("ORDER BY (NAZWA_FIRMY) collate unicode_pl_ci ASC"));
    EXPECT_EQ(tag, 1);
    const QString desc = TModuleCustomer::GetOrderByClause(q, QStringLiteral("NAZWA_FIRMY"), tag);
    EXPECT_EQ(desc, QStringLiteral("ORDER BY (NAZWA_FIRMY) collate unicode_pl_ci DESC"));
    EXPECT_EQ(tag, 0);
    int idTag = 0;
    // The ID column gets no collation, unlike the name column above. A field the query does not
    // have gives an empty clause.
    EXPECT_EQ(TModuleCustomer::GetOrderByClause(q, QStringLiteral("ID"), idTag), QStringLiteral("ORDER BY (ID) ASC"));
    EXPECT_TRUE(TModuleCustomer::GetOrderByClause(q, QStringLiteral("NO_SUCH"), idTag).isEmpty());

    AddCustomer(QStringLiteral("1"), QStringLiteral("Łąka"));
    AddCustomer(QStringLiteral("2"), QStringLiteral("Lasy"));
    AddCustomer(QStringLiteral("3"), QStringLiteral("Mak"));
    m->SearchCustomers(QString(), desc, 0, nullptr);
    // Polish collation puts Ł between L and M, so descending order is Mak, Łąka, Lasy. By plain
    // character codes Ł comes after M and Łąka would lead.
    EXPECT_EQ(Names(q), (QStringList{QStringLiteral("Mak"), QStringLiteral("Łąka"), QStringLiteral("Lasy"),
                                     QStringLiteral("- - -")}));
    EXPECT_EQ(q->SQL().count(QStringLiteral("ORDER BY"), Qt::CaseInsensitive), 1);
    m->SearchCustomers(QString(), asc, 0, nullptr);
    EXPECT_EQ(q->SQL().count(QStringLiteral("ORDER BY"), Qt::CaseInsensitive), 1);
    EXPECT_TRUE(q->SQL().endsWith(asc));
    // An empty clause removes the previous sort, bringing the statement back to exactly its base
    // text.
    m->SearchCustomers(QString(), QString(), 0, nullptr);
    EXPECT_EQ(q->SQL().count(QStringLiteral("ORDER BY"), Qt::CaseInsensitive), 0);
    EXPECT_EQ(q->SQL(), base);
}

TEST_F(CustomerModule, OrderByRefusesAnythingButAFieldOfTheQuery)
{
    TDbQuery *q = m->Customer.Query;
    const QString base = TModuleCustomer::BaseSql(q->SQL());
    // In order: a second statement after the clause, an unknown field, a column position, a field
    // without parentheses, a foreign collation, and a second sort expression holding a subquery.
    const char *refused[] = {
        "ORDER BY (NAZWA_FIRMY) ASC; delete from KLIENCI",
        "ORDER BY (NO_SUCH_FIELD) ASC",
        "ORDER BY (1) ASC",
        "ORDER BY NAZWA_FIRMY ASC",
        "ORDER BY (NAZWA_FIRMY) collate win1250 ASC",
        "order by (KOD) asc, (select 1 from rdb$database)",
    };
    for (const char *c : refused) {
        EXPECT_FALSE(TModuleCustomer::ApplyOrderBy(q, QLatin1String(c))) << c;
        // A refusal must leave the statement untouched, not half changed.
        EXPECT_EQ(q->SQL(), base) << c;
    }
    // The old clause is in lower case and ends with a semicolon; both have to go before the new
    // one is appended.
    q->SetSQL(base + QStringLiteral(" order by (KOD) ASC;"));
    EXPECT_TRUE(TModuleCustomer::ApplyOrderBy(q, QStringLiteral("ORDER BY (KOD) DESC")));
    EXPECT_EQ(q->SQL(), base + QStringLiteral(" ORDER BY (KOD) DESC"));
}

TEST_F(CustomerModule, FilterTextsJoinIdsWithoutBlanks)
{
    TElemFilterItem f;
    EXPECT_EQ(f.GetCustomerIdsText(), QString());
    f.CustomerIds = {7};
    EXPECT_EQ(f.GetCustomerIdsText(), QStringLiteral("7"));
    // Order and repeats are kept as given: 7, 12, 3 is not sorted, and 5, 5 is not reduced to one.
    f.CustomerIds = {7, 12, 3};
    f.ProductIds = {5, 5};
    EXPECT_EQ(f.GetCustomerIdsText(), QStringLiteral("7,12,3"));
    EXPECT_EQ(f.GetProductIdsText(), QStringLiteral("5,5"));
    TElemFilterItem g;
    g.Assign(f);
    EXPECT_EQ(g.GetCustomerIdsText(), QStringLiteral("7,12,3"));
    // ItemType was never set on either object, so -1 is its starting value.
    EXPECT_EQ(g.ItemType, -1);
}

TEST_F(CustomerModule, SavingGivesIdDuplicateEmptyCodeOrFailure)
{
    // Id is left unset, which makes this save an insert; the edit further down sets it.
    TCustomerSave c;
    c.Code = QStringLiteral("AB1");
    c.Name = QStringLiteral("Agro Bis");
    c.Street = QStringLiteral("Polna");
    c.HouseNo = QStringLiteral("7");
    c.FlatNo = QStringLiteral("2");
    c.PostCode = QStringLiteral("00-950");
    c.Town = QStringLiteral("Warszawa");
    const int logs0 = DictLogCount();
    const int id = m->SaveCustomer(c);
    // ID 1 belongs to the row kept by SetUp, so a new customer must get a higher one. The rest of
    // the test depends on this ID.
    ASSERT_GT(id, 1);
    EXPECT_EQ(DictLogCount(), logs0); // a new customer is not logged
    TCustomerItem item;
    // The last argument picks what is returned, true for the code and false for the name; the item
    // is filled in besides.
    EXPECT_EQ(m->GetCustomer(id, item, true), QStringLiteral("AB1"));
    EXPECT_EQ(m->GetCustomer(id, item, false), QStringLiteral("Agro Bis"));
    EXPECT_EQ(item.Address, QStringLiteral("Polna 7/2"));
    EXPECT_EQ(item.PostCodeTown, QStringLiteral("00-950 Warszawa"));

    // Only the code is repeated here, the name differs, so -1 comes from the code alone. The flag
    // is cleared afterwards because c is saved again later with the same code.
    opt().ElemUniqueCode = true;
    TCustomerSave dup = c;
    dup.Name = QStringLiteral("Another");
    EXPECT_EQ(m->SaveCustomer(dup), -1);
    opt().ElemUniqueCode = false;

    opt().ElemOnlyWithCode = true;
    TCustomerSave blank = c;
    // A code made of blanks counts as empty: the result is -2 and no row is added.
    blank.Code = QStringLiteral("   ");
    const QString before = scalar(QStringLiteral("select count(*) from KLIENCI"));
    EXPECT_EQ(m->SaveCustomer(blank), -2);
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from KLIENCI")), before);
    opt().ElemOnlyWithCode = false;

    TCustomerSave edit = c;
    edit.Id = id;
    edit.Name = QStringLiteral("Agro Bis 2");
    TCommunity community;
    // A commune ID of 0 means none chosen and is stored as null, which coalesce shows as -1 below.
    // The province is stored on its own.
    community.CommuneId = 0;
    community.ProvinceId = 5;
    edit.Community = &community;
    // The table's display name ends up in the log text checked below.
    opt().CustomerTable->Name = QStringLiteral("KONTRAHENT");
    EXPECT_EQ(m->SaveCustomer(edit), id);
    EXPECT_EQ(DictLogCount(), logs0 + 1);
    EXPECT_EQ(scalar(QStringLiteral("select first 1 LOG_2 from LOGS where TYP = 10 order by ID desc")),
              QStringLiteral("[%1] AB1 Agro Bis 2").arg(id));
    EXPECT_EQ(scalar(QStringLiteral("select first 1 LOG_1 from LOGS where TYP = 10 order by ID desc")),
              QStringLiteral("Edycja słownika KONTRAHENT"));
    EXPECT_EQ(scalar(QStringLiteral("select coalesce(ID_GMINA, -1) from KLIENCI where ID = %1").arg(id)),
              QStringLiteral("-1"));
    EXPECT_EQ(scalar(QStringLiteral("select ID_WOJEWODZTWO from KLIENCI where ID = %1").arg(id)), QStringLiteral("5"));

    // With the connection closed the save cannot run and must report 0, distinct from -1 and -2.
    module->ConnectionVykDB->Close();
    EXPECT_EQ(m->SaveCustomer(c), 0);
    EXPECT_TRUE(m->HasCard(id)); // unknown card status counts as having a card
    // Reopened so that the fixture is left connected, as it was found.
    module->ConnectionVykDB->Open();
}

TEST_F(CustomerModule, DeleteRefusedWhenInUseShowsTheName)
{
    EnsureWeighingColumn(QStringLiteral("ID_KLIENT"));
    const int used = AddCustomer(QStringLiteral("U"), QStringLiteral("Used Ltd"));
    const int free = AddCustomer(QStringLiteral("F"), QStringLiteral("Free Ltd"));
    // This weighing refers to the first customer, which is what makes it count as in use.
    exec(QStringLiteral("insert into WAZENIA (ID, NR_WAZENIA, ID_KLIENT, USUNIETY) values (9001, '9001', %1, 0)").arg(used));
    TMessageCatcher catcher;
    QStringList refused;
    // The lambda runs directly inside DeleteCustomer, so the list is already filled when that call
    // returns.
    QObject::connect(m, &TModuleCustomer::DeleteRefused, [&](const QString &t) { refused << t; });
    EXPECT_FALSE(m->DeleteCustomer(used, QStringLiteral("Used Ltd")));
    ASSERT_EQ(refused.size(), 1);
    EXPECT_TRUE(refused[0].contains(QStringLiteral("Used Ltd")));
    EXPECT_TRUE(m->DeleteCustomer(free, QStringLiteral("Free Ltd")));
    // Deleting only marks the row: it stays in the table with USUNIETY set to 1.
    EXPECT_EQ(scalar(QStringLiteral("select USUNIETY from KLIENCI where ID = %1").arg(free)), QStringLiteral("1"));
    EXPECT_EQ(scalar(QStringLiteral("select USUNIETY from KLIENCI where ID = %1").arg(used)), QStringLiteral("0"));
    exec(QStringLiteral("delete from WAZENIA where ID = 9001"));
    EXPECT_FALSE(m->HasCard(used)); // no card register, no card
}

TEST_F(CustomerModule, CommunitiesFollowTheirProvince)
{
    TCommunity c;
    c.ProvinceId = 7;
    c.CommuneName = QStringLiteral("Gmina O'Nowa");
    // The second argument chooses between saving (false) and deleting (true).
    const int id = m->SaveCommunity(c, false);
    ASSERT_GT(id, 0);
    EXPECT_EQ(m->SaveCommunity(c, false), -1); // the same name in the province
    TCommunity other = c;
    other.ProvinceId = 8;
    EXPECT_GT(m->SaveCommunity(other, false), 0); // another province may have it
    // Both lists are positioned: the provinces on 7 and the communes on the new one.
    m->OpenProvinces(QString(), 7, id, false);
    EXPECT_EQ(m->QProvinceList->FieldByName(QStringLiteral("ID")).AsInteger(), 7);
    EXPECT_EQ(m->QCommunityList->FieldByName(QStringLiteral("ID")).AsInteger(), id);
    // Moving the province cursor alone must reload the commune list.
    m->QProvinceList->First();
    EXPECT_TRUE(m->QCommunityList->IsEmpty()); // dolnośląskie has none
    m->OpenProvinces(QStringLiteral("o'nowa"), 0, 0, false);
    m->QProvinceList->FetchAll();
    // The text looks for communes but the rows counted are provinces: 7 and 8 each have one of
    // that name.
    EXPECT_EQ(m->QProvinceList->RecordCount(), 2);
    // With the last argument true the commune query stays closed.
    m->OpenProvinces(QString(), 0, 0, true);
    EXPECT_FALSE(m->QCommunityList->Active());
    TCommunity del = c;
    // The commune ID tells which row to delete, and the call returns that same ID.
    del.CommuneId = id;
    EXPECT_EQ(m->SaveCommunity(del, true), id);
    m->CloseProvinces();
}

TEST_F(CustomerModule, ActivityPlaceTakesTheRecordOrTheOwnAddress)
{
    TCustomerSave c;
    c.Code = QStringLiteral("P");
    c.Name = QStringLiteral("Place");
    // The blanks around the street and the phone must be gone in the results below.
    c.Street = QStringLiteral(" Leśna ");
    c.HouseNo = QStringLiteral("3");
    c.PostCode = QStringLiteral("11-222");
    c.Town = QStringLiteral("Gród");
    c.Phone = QStringLiteral(" 12 ");
    const int id = m->SaveCustomer(c);
    TCompanyAddress party;
    party.Address = QStringLiteral("Own 1");
    party.PostCode = QStringLiteral("99-999");
    // With no customer and the last argument true, the party's own address is copied to the
    // customer fields and the returned text is empty.
    EXPECT_EQ(m->LoadActivityPlace(0, party, true), QString());
    EXPECT_EQ(party.CustomerAddress, QStringLiteral("Own 1"));
    // The same party is used again, so the customer's data must replace what the previous call
    // left. There is no flat number, so the address reads "Leśna 3" without a slash.
    EXPECT_EQ(m->LoadActivityPlace(id, party, false), QStringLiteral("Leśna 3, 11-222 Gród"));
    EXPECT_EQ(party.CustomerId, id);
    EXPECT_EQ(party.CustomerPhone, QStringLiteral("12"));
}
