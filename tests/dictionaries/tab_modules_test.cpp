// The data modules of dictionary tables two to eleven over a real station database:
// one design for all ten, searches with their filters and parents, saving codes,
// deletes refused while in use, tab three's deleted records, values and options.
#include <gtest/gtest.h>

#include "dictionaries/modCustomer.h"
#include "dictionaries/modTab.h"
#include "dictionaries/support/DictFixture.h"

namespace {

// Empties tables two to eleven down to the built-in record 1 before a test, since the database is
// shared by the suite. The tests expect that record to remain: it shows up in searches as "- - -"
// and refuses deletion.
class TabModules : public DictDbTest
{
protected:
    void SetUp() override
    {
        DictDbTest::SetUp();
        for (int n = 2; n <= 11; ++n)
            exec(QStringLiteral("delete from TAB_%1 where ID > 1").arg(n));
    }
    // Returns the WARTOSC column in query order. All rows are fetched before RecordCount bounds
    // the loop, so a comparison with the list also proves that there are no further rows.
    QStringList Values(TDbQuery *q)
    {
        QStringList out;
        q->FetchAll();
        for (int r = 0; r < q->RecordCount(); ++r)
            out << q->RowValue(r, q->FieldIndex(QStringLiteral("WARTOSC"))).AsString();
        return out;
    }
};

} // namespace

TEST_F(TabModules, EveryTabSavesSearchesReadsAndDeletes)
{
    for (int n = 2; n <= 11; ++n) {
        TModuleTab *m = EnsureModuleTab(n, &opt());
        ASSERT_EQ(ModuleTab(n), m);
        TTabRecord r;
        r.Code = QStringLiteral("C%1").arg(n);
        // The apostrophe and the Polish letter are deliberate test data: the searches below look
        // for "o'hara" and "ŻWIR", so they must cope with a quote and ignore case outside ASCII
        // too.
        r.Value = QStringLiteral("Żwir O'Hara %1").arg(n);
        r.Value2 = QStringLiteral("second");
        // The province is checked for tabs two to six; the others are saved with 0.
        r.ProvinceId = n <= 6 ? 7 : 0;
        const int id = m->SaveRecord(r);
        ASSERT_GT(id, 1) << n;
        m->SearchTab(QStringLiteral("o'hara"), QString(), nullptr);
        EXPECT_EQ(Values(m->Tab.Query), QStringList{r.Value}) << n;
        m->SearchCmbGrid(0, QStringLiteral("ŻWIR"), QString(), 0, 0);
        EXPECT_EQ(Values(m->CmbGrid.Query), QStringList{r.Value}) << n;
        EXPECT_EQ(m->GetValue(id), r.Value) << n;
        if (n <= 6) {
            EXPECT_EQ(scalar(QStringLiteral("select ID_WOJEWODZTWO from TAB_%1 where ID = %2").arg(n).arg(id)),
                      QStringLiteral("7"));
        }
        if (n == 3) {
            // Tab three marks records instead of removing them. The second argument is the active
            // state, so false hides the record and true brings it back. A hidden record reads as
            // an empty value unless the third argument of GetValue asks for deleted ones.
            EXPECT_TRUE(m->SetDeleted(id, false));
            EXPECT_EQ(m->GetValue(id), QString());
            EXPECT_EQ(m->GetValue(id, QString(), true), r.Value);
            m->SearchTab(QString(), QString(), nullptr, true);
            EXPECT_TRUE(Values(m->Tab.Query).contains(r.Value));
            m->SearchTab(QString(), QString(), nullptr, false);
            EXPECT_FALSE(Values(m->Tab.Query).contains(r.Value));
            EXPECT_TRUE(m->SetDeleted(id, true));
            EXPECT_EQ(m->GetValue(id), r.Value);
            EXPECT_FALSE(m->SetDeleted(1, false)); // the built-in record: refused and reported
            // An id without a row is reported as a failure too, not as a change of nothing.
            EXPECT_FALSE(m->SetDeleted(987654, false));
        } else {
            EXPECT_FALSE(m->DeleteRecord(1)) << n;
            EXPECT_TRUE(m->DeleteRecord(id)) << n;
            m->SearchTab(QStringLiteral("o'hara"), QString(), nullptr);
            EXPECT_TRUE(Values(m->Tab.Query).isEmpty()) << n;
        }
    }
}

// SaveRecord returns the record id on success, -2 for a missing code, -1 for a code already taken
// and 0 when the database fails. Callers must therefore test for a positive result.
TEST_F(TabModules, SaveCodesAndTheEditLog)
{
    TModuleTab *m = EnsureModuleTab(7, &opt());
    // The table list counts from zero, so index 6 belongs to tab seven. The name set here
    // reappears in the log text checked below.
    opt().DictionaryTables[6]->Name = QStringLiteral("MIEJSCE");
    TTabRecord r;
    // A code of blanks counts as missing while codes are required. With the option off it is
    // stored untrimmed, which the brackets in the query below make visible.
    r.Code = QStringLiteral("   ");
    opt().ElemOnlyWithCode = true;
    EXPECT_EQ(m->SaveRecord(r), -2);
    opt().ElemOnlyWithCode = false;
    const int logs0 = DictLogCount();
    const int id = m->SaveRecord(r);
    ASSERT_GT(id, 0);
    EXPECT_EQ(scalar(QStringLiteral("select '[' || KOD || ']' from TAB_7 where ID = %1").arg(id)), QStringLiteral("[   ]"));
    // Adding a record writes no edit entry; the change of the same record further down adds
    // exactly one.
    EXPECT_EQ(DictLogCount(), logs0);
    r.Id = id;
    r.Code = QStringLiteral("A1");
    r.Value = QStringLiteral("Sand");
    EXPECT_EQ(m->SaveRecord(r), id);
    EXPECT_EQ(DictLogCount(), logs0 + 1);
    EXPECT_EQ(scalar(QStringLiteral("select first 1 LOG_2 from LOGS where TYP = 10 order by ID desc")),
              QStringLiteral("[%1] A1 Sand").arg(id));
    EXPECT_EQ(scalar(QStringLiteral("select first 1 LOG_1 from LOGS where TYP = 10 order by ID desc")),
              QStringLiteral("Edycja słownika MIEJSCE"));
    opt().ElemUniqueCode = true;
    TTabRecord dup;
    // Codes are compared without regard to case, so "a1" collides with the stored "A1".
    dup.Code = QStringLiteral("a1");
    EXPECT_EQ(m->SaveRecord(dup), -1);
    dup.Id = id; // the record itself may keep its code
    dup.Code = QStringLiteral("A1");
    dup.Value = QStringLiteral("Sand");
    EXPECT_EQ(m->SaveRecord(dup), id);
    opt().ElemUniqueCode = false;
    // With the connection closed the calls must report failure through their results. It is
    // reopened at the end because the module is shared with the tests that follow.
    module->ConnectionVykDB->Close();
    EXPECT_EQ(m->SaveRecord(r), 0);
    EXPECT_FALSE(m->DeleteRecord(id));
    EXPECT_EQ(m->GetValue(id), QString());
    module->ConnectionVykDB->Open();
}

TEST_F(TabModules, ParentsNullsAndChildren)
{
    TModuleTab *two = EnsureModuleTab(2, &opt());
    TModuleTab *three = EnsureModuleTab(3, &opt());
    TModuleTab *four = EnsureModuleTab(4, &opt());
    TTabRecord farm;
    farm.Value = QStringLiteral("Farm");
    const int farmId = two->SaveRecord(farm);
    TTabRecord field;
    field.Value = QStringLiteral("Field A");
    field.ParentId = farmId;
    const int fieldA = three->SaveRecord(field);
    // SaveRecord leaves the Id of the struct alone, so reusing it inserts a second record instead
    // of changing Field A.
    field.Value = QStringLiteral("Field B");
    field.ParentId = 0; // no parent: stored as NULL
    const int fieldB = three->SaveRecord(field);
    // The coalesce turns NULL into -1, which tells a missing parent apart from a stored 0.
    EXPECT_EQ(scalar(QStringLiteral("select coalesce(ID_TAB_2, -1) from TAB_3 where ID = %1").arg(fieldB)),
              QStringLiteral("-1"));
    TTabRecord plot;
    plot.Value = QStringLiteral("Plot 1");
    plot.ParentId = fieldA;
    four->SaveRecord(plot);
    plot.Value = QStringLiteral("Plot 2");
    plot.ParentId = fieldB;
    four->SaveRecord(plot);

    QList<TSimpleItem> children;
    three->GetChildren(farmId, children);
    ASSERT_EQ(children.size(), 1);
    EXPECT_EQ(children[0].Id, fieldA);
    EXPECT_EQ(children[0].Name, QStringLiteral("Field A"));

    // Pairs the parent asked for with the value the query must receive. Parents 0 and 1 both
    // become 0, meaning no restriction, so the built-in record and both plots appear. A real
    // parent such as fieldA is passed on and yields its own plot, while -3 is also passed on and
    // matches nothing.
    struct Case
    {
        int parent;
        int sent;
        QStringList values;
    } cases[] = {{fieldA, fieldA, {QStringLiteral("Plot 1")}},
                 {1, 0, {QStringLiteral("- - -"), QStringLiteral("Plot 1"), QStringLiteral("Plot 2")}},
                 {0, 0, {QStringLiteral("- - -"), QStringLiteral("Plot 1"), QStringLiteral("Plot 2")}},
                 {-3, -3, {}}};
    for (const Case &c : cases) {
        // The last two arguments are the customer and product ids. The -5 must not reach
        // PRODUKT_IDS, which stays empty, whereas customer 12 further down arrives as "12".
        four->SearchCmbGrid(c.parent, QString(), QString(), 0, -5);
        EXPECT_EQ(four->CmbGrid.Query->ParamByName(QStringLiteral("ID_TAB_3_IN")).AsInteger(), c.sent);
        EXPECT_EQ(four->CmbGrid.Query->ParamByName(QStringLiteral("PRODUKT_IDS")).AsString(), QString());
        EXPECT_EQ(Values(four->CmbGrid.Query), c.values) << c.parent;
    }
    three->SearchCmbGrid(farmId, QString(), QString(), 12, 0);
    EXPECT_EQ(three->CmbGrid.Query->ParamByName(QStringLiteral("KLIENT_IDS")).AsString(), QStringLiteral("12"));
    EXPECT_EQ(Values(three->CmbGrid.Query), QStringList{QStringLiteral("Field A")});
    // A tab-two record with tab-three records under it is not deleted.
    EXPECT_FALSE(two->DeleteRecord(farmId));
    three->SearchSimple(QStringLiteral("field"), QString());
    EXPECT_EQ(Values(three->SimpleGrid.Query), (QStringList{QStringLiteral("Field A"), QStringLiteral("Field B")}));
    three->CloseSimpleSearch();
    EXPECT_FALSE(three->SimpleGrid.Trans->Active());
}

// Checks the query parameters instead of the rows: an inactive filter must leave the start date
// NULL, the search mode 0 and the id lists empty, even though its fields are filled in. Customers
// 1 and 2 arrive as the text "1,2" once it is active.
TEST_F(TabModules, FiltersOnlyCountWhenActive)
{
    TModuleTab *m = EnsureModuleTab(2, &opt());
    TElemFilterItem f;
    f.DateFrom = 45000;
    f.DateTo = 45010;
    f.CustomerIds = {1, 2};
    f.SearchMode = 1;
    for (bool active : {false, true}) {
        f.IsActive = active;
        m->SearchTab(QString(), QString(), &f);
        TDbQuery *q = m->Tab.Query;
        EXPECT_EQ(q->ParamByName(QStringLiteral("DATA_START")).IsNull(), !active);
        EXPECT_EQ(q->ParamByName(QStringLiteral("SZUKAJ")).AsInteger(), active ? 1 : 0);
        EXPECT_EQ(q->ParamByName(QStringLiteral("KLIENT_IDS")).AsString(), active ? QStringLiteral("1,2") : QString());
        EXPECT_EQ(q->ParamByName(QStringLiteral("PRODUKT_IDS")).AsString(), QString());
    }
    // The loop ended with the filter active, so the NULL start date now comes from the zero date
    // alone.
    f.DateFrom = 0;
    m->SearchTab(QString(), QString(), &f);
    EXPECT_TRUE(m->Tab.Query->ParamByName(QStringLiteral("DATA_START")).IsNull());
    // A sort clause replaces the previous one and an empty one removes it.
    int tag = 0;
    const QString clause = TModuleCustomer::GetOrderByClause(m->Tab.Query, QStringLiteral("KOD"), tag);
    m->SearchTab(QString(), clause, nullptr);
    // The same search runs twice so that a clause appended to the old text would be counted as
    // two.
    m->SearchTab(QString(), clause, nullptr);
    EXPECT_EQ(m->Tab.Query->SQL().count(QStringLiteral("ORDER BY")), 1);
    m->SearchTab(QString(), QString(), nullptr);
    // Ignoring case here also shows that the base statement brings no sort clause of its own.
    EXPECT_EQ(m->Tab.Query->SQL().count(QStringLiteral("ORDER BY"), Qt::CaseInsensitive), 0);
}

TEST_F(TabModules, TabTwoCardTabFiveValuesAndDeleteFromDate)
{
    TModuleTab *two = EnsureModuleTab(2, &opt());
    TTabRecord d;
    d.Value = QStringLiteral("Driver");
    d.Rfid = QStringLiteral("CARD-77");
    // The column keeps two decimals, so 12.345 is read back as 12.35.
    d.Size = 12.345;
    const int id = two->SaveRecord(d);
    // With id 0 the record is looked up by its card number, and an unknown card gives an empty
    // string.
    EXPECT_EQ(two->GetValue(0, QStringLiteral("CARD-77")), QStringLiteral("Driver"));
    EXPECT_EQ(two->GetValue(0, QStringLiteral("nope")), QString());
    EXPECT_EQ(scalar(QStringLiteral("select WIELKOSC from TAB_2 where ID = %1").arg(id)), QStringLiteral("12.35"));
    TModuleTab *five = EnsureModuleTab(5, &opt());
    TTabRecord t;
    t.Value = QStringLiteral("V1");
    t.Value2 = QStringLiteral("V2");
    t.Value3 = QStringLiteral("V3");
    // A type of 0 means none and is stored as NULL, like a missing parent.
    t.TypeId = 0;
    const int fid = five->SaveRecord(t);
    QString v2, v3;
    EXPECT_EQ(five->GetValues(fid, v2, v3), QStringLiteral("V1"));
    EXPECT_EQ(v2 + v3, QStringLiteral("V2V3"));
    EXPECT_EQ(scalar(QStringLiteral("select coalesce(ID_TYP, -1) from TAB_5 where ID = %1").arg(fid)), QStringLiteral("-1"));
    TModuleTab *three = EnsureModuleTab(3, &opt());
    TTabRecord old;
    old.Value = QStringLiteral("Old");
    const int oldId = three->SaveRecord(old);
    // The row is changed directly to give it an old modification date, and a mass that GetValue
    // hands back through its last argument.
    exec(QStringLiteral("update TAB_3 set DATA_MODYFIKACJI = '2020-01-01', WARTOSC_FLOAT = 4.5 where ID = %1").arg(oldId));
    double mass = 0;
    EXPECT_EQ(three->GetValue(oldId, QString(), false, &mass), QStringLiteral("Old"));
    EXPECT_DOUBLE_EQ(mass, 4.5);
    // The date is a cutoff: the record modified in 2020 lies before 1 January 2021 and is marked
    // as deleted, though its row stays in the table. The built-in record 1 must keep its mark at
    // 0.
    EXPECT_TRUE(three->DeleteFromDate(QDateTimeToDelphi(QDateTime(QDate(2021, 1, 1), QTime(0, 0)))));
    EXPECT_EQ(scalar(QStringLiteral("select USUNIETY from TAB_3 where ID = %1").arg(oldId)), QStringLiteral("1"));
    EXPECT_EQ(scalar(QStringLiteral("select USUNIETY from TAB_3 where ID = 1")), QStringLiteral("0"));
}

TEST_F(TabModules, DeleteRefusedWhileWeighingsNameTheRecord)
{
    // The column has to exist before the insert below can name it.
    EnsureWeighingColumn(QStringLiteral("ID_TAB_6"));
    TModuleTab *six = EnsureModuleTab(6, &opt());
    const int id = AddTabRecord(6, QStringLiteral("S"), QStringLiteral("Silo"));
    exec(QStringLiteral("insert into WAZENIA (ID, NR_WAZENIA, ID_TAB_6, USUNIETY) values (9201, '9201', %1, 0)").arg(id));
    EXPECT_FALSE(six->DeleteRecord(id));
    // A weighing marked as deleted no longer holds the record, so the same delete now succeeds.
    exec(QStringLiteral("update WAZENIA set USUNIETY = 1 where ID = 9201"));
    EXPECT_TRUE(six->DeleteRecord(id));
    // SetUp does not clear WAZENIA, so the test removes its own row.
    exec(QStringLiteral("delete from WAZENIA where ID = 9201"));
}

TEST_F(TabModules, OptionsSetLabelsAndVisibility)
{
    // These options are set before the module is requested, so its grids must already reflect
    // them. The numbering is shifted: the SubTab4 options act on tab three, and field names 1 to 3
    // label WARTOSC_2 to WARTOSC_4. An empty name hides its column even while the group is active.
    opt().SubTab4FieldsIsActive = true;
    opt().SubTab4Field1Name = QStringLiteral("Grade");
    opt().SubTab4Field2Name = QString();
    opt().SubTab4Field3Name = QStringLiteral("Batch");
    TModuleTab *three = EnsureModuleTab(3, &opt());
    TDictDataSource *g = three->Tab.Source;
    EXPECT_TRUE(g->FieldVisible(QStringLiteral("WARTOSC_2")));
    EXPECT_EQ(g->FieldLabel(QStringLiteral("WARTOSC_2")), QStringLiteral("Grade"));
    EXPECT_FALSE(g->FieldVisible(QStringLiteral("WARTOSC_3")));
    EXPECT_TRUE(g->FieldVisible(QStringLiteral("WARTOSC_4")));
    EXPECT_EQ(g->FieldLabel(QStringLiteral("WARTOSC_4")), QStringLiteral("Batch"));
    EXPECT_EQ(three->CmbGrid.Source->FieldLabel(QStringLiteral("WARTOSC_2")), QStringLiteral("Grade"));
    opt().SubTab4FieldsIsActive = false;
    // Changing an option does not reach an existing module by itself here; ApplyOptions carries it
    // over to both the main grid and the combo grid.
    three->ApplyOptions();
    EXPECT_FALSE(g->FieldVisible(QStringLiteral("WARTOSC_2")));
    EXPECT_FALSE(three->CmbGrid.Source->FieldVisible(QStringLiteral("WARTOSC_4")));

    // Index 1 is tab two, and the SubTab3 address option shows its address column. The card, size
    // and province columns were not switched on and must stay hidden.
    opt().DictionaryTables[1]->Active = true;
    opt().SubTab3AddressIsActive = true;
    TModuleTab *two = EnsureModuleTab(2, &opt());
    EXPECT_TRUE(two->Tab.Source->FieldVisible(QStringLiteral("ADRES")));
    EXPECT_FALSE(two->Tab.Source->FieldVisible(QStringLiteral("KARTA_RFID")));
    EXPECT_FALSE(two->Tab.Source->FieldVisible(QStringLiteral("WIELKOSC")));
    EXPECT_FALSE(two->Tab.Source->FieldVisible(QStringLiteral("WOJEWODZTWO")));
    TModuleTab *seven = EnsureModuleTab(7, &opt());
    EXPECT_FALSE(seven->Tab.Source->FieldVisible(QStringLiteral("DOMYSLNY")));
    const int id = AddTabRecord(6, QStringLiteral("D"), QStringLiteral("Default"));
    exec(QStringLiteral("update TAB_6 set DOMYSLNY = 1 where ID = %1").arg(id));
    TModuleTab *six = EnsureModuleTab(6, &opt());
    six->SearchTab(QStringLiteral("Default"), QString(), nullptr);
    // The default mark is stored as 1 but shown as an asterisk, so the test reads the displayed
    // text and not the field value.
    EXPECT_EQ(six->Tab.Source->RowText(0, QStringLiteral("DOMYSLNY")), QStringLiteral("*"));
}
