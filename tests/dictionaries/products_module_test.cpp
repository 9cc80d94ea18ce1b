// The products' data module over a real station database: searches and filters,
// saving with recipe lines (codes id / -1 / -2 / 0), deleting, reading, the
// certification lists, the default VAT rates, the display rules and the price list.
#include <gtest/gtest.h>

#include <QTableView>

#include "core/vykDbUtils.h"
#include "dictionaries/modTabOne.h"
#include "dictionaries/support/DictFixture.h"

namespace {

// Every test starts from one product, the built-in record with ID 1, and from empty recipe and
// price tables. The module under test is built on the base fixture's options and common object, so
// it lives strictly between the base SetUp and TearDown.
class Products : public DictDbTest
{
protected:
    void SetUp() override
    {
        DictDbTest::SetUp();
        // Recipe lines and prices go before the products, so no row is left naming a product that
        // is already gone. ID 1 stays because the searches list it as "- - -" and DeleteProduct
        // must refuse it.
        exec(QStringLiteral("delete from TAB_1_RECEPTURA"));
        exec(QStringLiteral("delete from TAB_1_CENA"));
        exec(QStringLiteral("delete from TAB_1 where ID > 1"));
        m = new TModuleTabOne(nullptr, &opt());
        m->CommonDB = common;
    }
    void TearDown() override
    {
        delete m;
        DictDbTest::TearDown();
    }
    // Returns one field of every row as text, in dataset order. FetchAll comes first so that
    // RecordCount covers the whole result and not just the rows read so far.
    QStringList Column(TDbQuery *q, const char *field)
    {
        QStringList out;
        q->FetchAll();
        for (int r = 0; r < q->RecordCount(); ++r)
            out << q->RowValue(r, q->FieldIndex(QLatin1String(field))).AsString();
        return out;
    }
    // A minimal product to save. Id is left unset, which makes SaveProduct insert a new record; a
    // test that edits sets Id itself. The price uses all five decimals so that any rounding on the
    // way to the database would show.
    TProductSave Product(const QString &code, const QString &name)
    {
        TProductSave p;
        p.Code = code;
        p.Name = name;
        p.UnitPrice = TDecimal::FromString(QStringLiteral("1.23456"));
        p.VatRate = 23;
        return p;
    }
    TModuleTabOne *m = nullptr;
};

} // namespace

TEST_F(Products, SearchesFindTypedTextAndTheTypeFilter)
{
    // The names hold a quote, an underscore and a percent sign on purpose: the first could break
    // SQL text and the other two are LIKE wildcards, so a search must take them as plain
    // characters.
    AddProduct(QStringLiteral("PSZ"), QStringLiteral("Pszenica ozima"));
    AddProduct(QStringLiteral("KUK"), QStringLiteral("Kukurydza 'złota'"), 1);
    AddProduct(QStringLiteral("O%"), QStringLiteral("Owies_50%"));
    // With "o%" read as a pattern, "Kukurydza 'złota'" and "Pszenica ozima" would match too, since
    // both contain an "o". Taken literally it fits "Owies_50%" alone, which also shows that case
    // is ignored.
    struct Case
    {
        const char *text;
        int type;
        bool active;
        QStringList names;
    } cases[] = {
        {"", -1, false, {QStringLiteral("- - -"), QStringLiteral("Kukurydza 'złota'"), QStringLiteral("Owies_50%"),
                         QStringLiteral("Pszenica ozima")}},
        {"'złota'", -1, false, {QStringLiteral("Kukurydza 'złota'")}},
        {"_5", -1, false, {QStringLiteral("Owies_50%")}},
        {"o%", -1, false, {QStringLiteral("Owies_50%")}},
        {"", 1, true, {QStringLiteral("Kukurydza 'złota'")}},
        {"", 1, false, {QStringLiteral("- - -"), QStringLiteral("Kukurydza 'złota'"), QStringLiteral("Owies_50%"),
                        QStringLiteral("Pszenica ozima")}}, // an inactive filter filters nothing
    };
    for (const Case &c : cases) {
        TElemFilterItem f;
        f.ItemType = c.type;
        f.IsActive = c.active;
        // The start date is filled in for every case, including those with an inactive filter. The
        // DATA_START check below then proves that an inactive filter passes null instead of this
        // date.
        f.DateFrom = 45000;
        m->SearchTab(QString::fromUtf8(c.text), QString(), &f);
        // The lists are compared with their order, so this also pins the sorting by name, with the
        // built-in record first.
        EXPECT_EQ(Column(m->Tab.Query, "WARTOSC"), c.names) << c.text;
        if (!c.active) {
            EXPECT_TRUE(m->Tab.Query->ParamByName(QStringLiteral("DATA_START")).IsNull());
            EXPECT_EQ(m->Tab.Query->ParamByName(QStringLiteral("TYP_IN")).AsInteger(), -1);
            EXPECT_EQ(m->Tab.Query->ParamByName(QStringLiteral("ID_KLIENT")).AsInteger(), 0);
        }
    }
    m->SearchCmbGrid(0, 0, QStringLiteral("pszen"), QString());
    EXPECT_EQ(Column(m->CmbGrid.Query, "KOD"), QStringList{QStringLiteral("PSZ")});
    m->SearchSimple(QStringLiteral("kuk"));
    EXPECT_EQ(Column(m->ProdSimple.Query, "KOD"), QStringList{QStringLiteral("KUK")});
    // Closing the simple search has to end its transaction as well as its query; otherwise the
    // read transaction would stay open after the picker is gone.
    m->CloseSimpleSearch();
    EXPECT_FALSE(m->ProdSimple.Trans->Active());
}

TEST_F(Products, DisplayRulesOfVatAndErpMark)
{
    const int id = AddProduct(QStringLiteral("X"), QStringLiteral("Xylit"));
    struct Case
    {
        const char *rate;
        int kind;
        int erp;
        const char *vat;
        const char *mark;
    } cases[] = {{"23", 0, 0, "23", ""}, {"23", 1, 7, "zw", "*"}, {"23", 2, -1, "np", ""}, {"null", 1, 0, "", ""}};
    // VAT kind 1 shows "zw" and kind 2 shows "np" in place of the rate, but a null rate shows
    // nothing even with kind 1. The ERP mark is "*" for a positive id only: 7 gives the star,
    // while 0 and -1 give blank text.
    for (const Case &c : cases) {
        // The rate goes into the statement as text, so the case "null" becomes an SQL null and not
        // a string.
        exec(QStringLiteral("update TAB_1 set STAWKA_VAT = %1, VAT_TYP = %2, ID_FROM_ERP = %3 where ID = %4")
                 .arg(QLatin1String(c.rate))
                 .arg(c.kind)
                 .arg(c.erp)
                 .arg(id));
        // The search is run again after each update because the open dataset would still hold the
        // values of the previous case.
        m->SearchCmbGrid(0, 0, QStringLiteral("Xylit"), QString());
        ASSERT_EQ(m->CmbGrid.Query->RecordCount(), 1);
        EXPECT_EQ(m->CmbGrid.Source->RowText(0, QStringLiteral("STAWKA_VAT")), QLatin1String(c.vat)) << c.rate << c.kind;
        EXPECT_EQ(m->CmbGrid.Source->RowText(0, QStringLiteral("ID_FROM_ERP")), QLatin1String(c.mark));
    }
    // The price columns are hidden on both datasets; the ERP mark never shows in the picker.
    EXPECT_FALSE(m->CmbGrid.Source->FieldVisible(QStringLiteral("CENA_JEDN")));
    EXPECT_FALSE(m->Tab.Source->FieldVisible(QStringLiteral("PKWIU")));
    EXPECT_TRUE(m->CmbGrid.Source->FieldVisible(QStringLiteral("WARTOSC")));
}

// The density column shows three decimals in both lists, as the product editor and
// the weighing editor show it (never the five the database keeps).
TEST_F(Products, TheDensityShowsAsItsEditorDoes)
{
    const int id = AddProduct(QStringLiteral("D"), QStringLiteral("Dolomit"));
    const struct
    {
        const char *stored;
        const char *shown;
    } cases[] = {{"0", "0,000"}, {"1.25", "1,250"}, {"2.5", "2,500"}, {"null", ""}};
    // FormatSettings() is shared state, so a copy is kept and put back after the loop. The comma
    // is set explicitly because the expected texts depend on it.
    const TFormatSettings saved = FormatSettings();
    FormatSettings().DecimalSeparator = QLatin1Char(',');
    for (const auto &c : cases) {
        // Zero and null must stay apart: a stored 0 reads "0,000", while null reads as empty text.
        exec(QStringLiteral("update TAB_1 set GESTOSC = %1 where ID = %2").arg(QLatin1String(c.stored)).arg(id));
        m->SearchCmbGrid(0, 0, QStringLiteral("Dolomit"), QString());
        ASSERT_EQ(m->CmbGrid.Query->RecordCount(), 1);
        EXPECT_EQ(m->CmbGrid.Source->RowText(0, QStringLiteral("GESTOSC")), QLatin1String(c.shown)) << c.stored;
    }
    FormatSettings() = saved;
}

TEST_F(Products, SaveCodesAndTheEditLog)
{
    // 77 is a marker value: a refused save must leave the argument alone, while the successful one
    // further down sets it to 0.
    int waste = 77;
    opt().ElemOnlyWithCode = true;
    // A code of two blanks counts as no code, so with ElemOnlyWithCode on the save is refused with
    // -2.
    EXPECT_EQ(m->SaveProduct(Product(QStringLiteral("  "), QStringLiteral("Blank")), nullptr, waste), -2);
    EXPECT_EQ(waste, 77);
    opt().ElemOnlyWithCode = false;
    // Adding a product writes nothing to the edit log; only the later save of an existing id does.
    // The count taken here is the base for both checks.
    const int logs0 = DictLogCount();
    const int id = m->SaveProduct(Product(QStringLiteral("ABC"), QStringLiteral("Wheat")), nullptr, waste);
    ASSERT_GT(id, 1);
    EXPECT_EQ(waste, 0);
    EXPECT_EQ(DictLogCount(), logs0);
    opt().ElemUniqueCode = true;
    // "abc " collides with the stored "ABC" because the comparison ignores case and trailing
    // blanks. The option is switched off again right after, so it has no part in the edit that
    // follows.
    EXPECT_EQ(m->SaveProduct(Product(QStringLiteral("abc "), QStringLiteral("Other")), nullptr, waste), -1);
    opt().ElemUniqueCode = false;
    opt().DictionaryTables[0]->Name = QStringLiteral("PRODUKT");
    TProductSave edit = Product(QStringLiteral("ABC"), QStringLiteral("Wheat"));
    edit.Id = id;
    // Zero in these two fields means "not given" and is stored as null. The coalesce in the query
    // below turns the nulls into "-1 none", so a stored 0 would be told apart from a null.
    edit.OperationType = 0;
    edit.RecipeDate = 0;
    EXPECT_EQ(m->SaveProduct(edit, nullptr, waste), id);
    EXPECT_EQ(DictLogCount(), logs0 + 1);
    EXPECT_EQ(scalar(QStringLiteral("select first 1 LOG_2 from LOGS where TYP = 10 order by ID desc")),
              QStringLiteral("[%1] ABC Wheat").arg(id));
    EXPECT_EQ(scalar(QStringLiteral("select coalesce(TYP_OPERACJI, -1) || ' ' || coalesce(DATA_RECEPTURY, 'none') "
                                    "from TAB_1 where ID = %1")
                         .arg(id)),
              QStringLiteral("-1 none"));
    // The price is stored exactly with its five decimals.
    EXPECT_EQ(scalar(QStringLiteral("select CENA_JEDN from TAB_1 where ID = %1").arg(id)), QStringLiteral("1.23456"));
    TItemPrice item;
    m->GetProduct(id, item);
    EXPECT_EQ(item.Name, QStringLiteral("Wheat"));
    EXPECT_EQ(item.VatRate, 23);
    EXPECT_EQ(item.UnitPrice, TDecimal::FromString(QStringLiteral("1.23456")));
    QString code, name;
    m->GetCodeAndValue(id, code, name);
    EXPECT_EQ(code + name, QStringLiteral("ABCWheat"));

    // With the connection closed the save must report 0 instead of letting an exception out. It is
    // opened again at once because the fixture still needs it.
    module->ConnectionVykDB->Close();
    EXPECT_EQ(m->SaveProduct(Product(QStringLiteral("Z"), QStringLiteral("Z")), nullptr, waste), 0);
    module->ConnectionVykDB->Open();
}

TEST_F(Products, RecipeLinesAreTheirComponentsAndSaveAllOrNothing)
{
    const int a = AddProduct(QStringLiteral("A"), QStringLiteral("Cement"));
    const int b = AddProduct(QStringLiteral("B"), QStringLiteral("Piasek"));
    int waste = 0;
    TProductSave mix = Product(QStringLiteral("MIX"), QStringLiteral("Beton"));
    mix.ProductType = 1;
    // Each line starts with the component's id; the 0 is the line's own id and marks a line that
    // is not stored yet, followed by the percentage and the deleted flag. The two texts are left
    // empty because reading fills the name from the component.
    TRecipeLines lines{{a, {}, {}, 0, 30, false}, {b, {}, {}, 0, 70, false}};
    const int id = m->SaveProduct(mix, &lines, waste);
    ASSERT_GT(id, 0);
    TRecipeLines read;
    m->GetRecipeLines(id, read);
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(read[0].Id, a); // the component, not the product the recipe belongs to
    EXPECT_EQ(read[0].Name, QStringLiteral("Cement"));
    EXPECT_EQ(read[1].Percent, 70);
    // The line id read back must be set, because the next save uses it to tell a stored line from
    // a new one.
    EXPECT_GT(read[0].LineId, 0);

    // One new line and one stored line marked deleted.
    read[0].Deleted = true;
    read.push_back({b, {}, {}, 0, 5, false});
    read.push_back({a, {}, {}, 0, 1, true}); // never stored: skipped
    mix.Id = id;
    // Starting from A 30 and B 70, the save drops the stored A line, adds B 5 and ignores the A
    // line that has no id. Two lines remain, both naming B, so the same component may appear twice
    // in a recipe.
    EXPECT_EQ(m->SaveProduct(mix, &read, waste), id);
    TRecipeLines again;
    m->GetRecipeLines(id, again);
    ASSERT_EQ(again.size(), 2u);
    EXPECT_EQ(again[0].Id, b);
    EXPECT_EQ(again[1].Id, b);

    // A component in use cannot be deleted; a line that fails rolls the whole save back.
    EXPECT_FALSE(m->DeleteProduct(b));
    // (made on the module's own attachment, which has the procedure compiled already)
    TDbConnection *c = module->ConnectionVykDB;
    // The exception must exist before the trigger that raises it, and it can be dropped only after
    // that trigger, hence the reversed order at the end.
    c->ExecuteDirect(QStringLiteral("create exception EX_TEST_RECIPE 'refused'"));
    // The trigger refuses only an update that sets 99 percent on an unchanged component, so
    // setting failing[0] to 99 is enough to make the save fail partway.
    c->ExecuteDirect(QStringLiteral("create trigger TR_TEST_RECIPE for TAB_1_RECEPTURA before update as begin "
                        "if (new.ID_TAB_1_RECEPT = old.ID_TAB_1_RECEPT and new.WARTOSC_PROC = 99) then "
                        "exception EX_TEST_RECIPE; end"));
    TRecipeLines failing = again;
    failing[0].Percent = 99;
    // The new name travels in the same save as the failing line. Finding "Beton" afterwards proves
    // that the product row was rolled back too, and not just the recipe lines.
    mix.Name = QStringLiteral("Beton renamed");
    EXPECT_EQ(m->SaveProduct(mix, &failing, waste), 0);
    EXPECT_EQ(scalar(QStringLiteral("select WARTOSC from TAB_1 where ID = %1").arg(id)), QStringLiteral("Beton"));
    c->ExecuteDirect(QStringLiteral("drop trigger TR_TEST_RECIPE"));
    c->ExecuteDirect(QStringLiteral("drop exception EX_TEST_RECIPE"));

    // Saved as a simple product, every stored line goes.
    mix.ProductType = 0;
    mix.Name = QStringLiteral("Beton");
    // The two stored lines are still handed over here and are not marked deleted; product type 0
    // alone makes the save remove them.
    EXPECT_EQ(m->SaveProduct(mix, &again, waste), id);
    m->GetRecipeLines(id, again);
    EXPECT_TRUE(again.empty());
    m->GetRecipeLines(0, again);
    EXPECT_TRUE(again.empty());
    // The same delete was refused earlier. It succeeds now because no recipe line names B any
    // more.
    EXPECT_TRUE(m->DeleteProduct(b));
    EXPECT_FALSE(m->DeleteProduct(1)); // the built-in record
}

TEST_F(Products, DeleteRefusedWhileWeighingsNameTheProduct)
{
    // The insert below names this column, so it has to be there before the weighing is written.
    EnsureWeighingColumn(QStringLiteral("ID_TAB_1"));
    const int p = AddProduct(QStringLiteral("W"), QStringLiteral("Weighed"));
    exec(QStringLiteral("insert into WAZENIA (ID, NR_WAZENIA, ID_TAB_1, USUNIETY) values (9101, '9101', %1, 0)").arg(p));
    EXPECT_FALSE(m->DeleteProduct(p));
    // A refused delete must leave the product's deleted flag untouched, so the return value alone
    // is not enough to check.
    EXPECT_EQ(scalar(QStringLiteral("select USUNIETY from TAB_1 where ID = %1").arg(p)), QStringLiteral("0"));
    exec(QStringLiteral("delete from WAZENIA where ID = 9101"));
    EXPECT_TRUE(m->DeleteProduct(p));
}

TEST_F(Products, NormListsAndDefaultVatRates)
{
    const int a = AddProduct(QStringLiteral("N1"), QStringLiteral("N1"));
    const int b = AddProduct(QStringLiteral("N2"), QStringLiteral("N2"));
    // Both products share one norm, which must be listed once. The other two columns are each
    // filled on one product only, so a blank value from the other product would show up as an
    // extra entry.
    exec(QStringLiteral("update TAB_1 set NR_NORMY = 'PN-EN 206', NR_CERTYFIKATU = 'C/1' where ID = %1").arg(a));
    exec(QStringLiteral("update TAB_1 set NR_NORMY = 'PN-EN 206', NR_JEDN_CERT = '1434' where ID = %1").arg(b));
    QStringList v;
    m->GetNormValues(1, v);
    EXPECT_EQ(v, QStringList{QStringLiteral("PN-EN 206")});
    // The same list is reused for all three calls, so each call has to replace its contents and
    // not append to them.
    m->GetNormValues(2, v);
    EXPECT_EQ(v, QStringList{QStringLiteral("1434")});
    m->GetNormValues(3, v);
    EXPECT_EQ(v, QStringList{QStringLiteral("C/1")});

    // Without the settings rows the two rates fall back to different values, 0 and 7. Blank or
    // non-numeric text in the loop below gives the same fallbacks, while " 23 " is trimmed and
    // read as 23.
    exec(QStringLiteral("delete from KONFIGURACJA where KLUCZ in ('stawka_vat', 'stawka_vat_rr')"));
    EXPECT_EQ(m->GetDefaultVatRate(), 0);
    EXPECT_EQ(m->GetDefaultVatRateRR(), 7);
    struct Case
    {
        const char *text;
        int rate;
        int rr;
    } cases[] = {{"8", 8, 8}, {"abc", 0, 7}, {"", 0, 7}, {" 23 ", 23, 23}};
    for (const Case &c : cases) {
        common->WriteDatabaseSetting(QStringLiteral("stawka_vat"), QLatin1String(c.text), QString(), 5, 0, false);
        common->WriteDatabaseSetting(QStringLiteral("stawka_vat_rr"), QLatin1String(c.text), QString(), 5, 0, false);
        EXPECT_EQ(m->GetDefaultVatRate(), c.rate) << c.text;
        EXPECT_EQ(m->GetDefaultVatRateRR(), c.rr) << c.text;
    }
}

TEST_F(Products, PriceListOpenSaveDeleteAndGross)
{
    const int p = AddProduct(QStringLiteral("PR"), QStringLiteral("Priced"));
    TSimpleItem e;
    e.RefId = p;
    e.Price = 100;
    e.VatRate = 23;
    e.LimitFrom = 0;
    e.LimitTo = 0;
    e.StoreId = 0;
    e.Description = QStringLiteral("O'Neil's price");
    const int id = m->SavePrice(e);
    ASSERT_GT(id, 0);
    // SavePrice writes the new id back into the item. The copies made from it below therefore
    // reset Id to 0; otherwise they would update this price instead of adding one.
    EXPECT_EQ(e.Id, id);
    // An upper limit or store of 0 is stored as null, which coalesce shows as -1, while a lower
    // limit of 0 stays a real 0.
    EXPECT_EQ(scalar(QStringLiteral("select coalesce(LIMIT_DO, -1) || '|' || LIMIT_OD || '|' || coalesce(ID_MAGAZYN, -1) "
                                    "from TAB_1_CENA where ID = %1")
                         .arg(id)),
              QStringLiteral("-1.0000|0.0000|-1"));
    TSimpleItem exempt = e;
    exempt.Id = 0;
    exempt.VatType = 1;
    exempt.Price = TDecimal::FromString(QStringLiteral("10.5"));
    exempt.LimitFrom = 1000;
    exempt.LimitTo = 25000;
    const int id2 = m->SavePrice(exempt);
    TSimpleItem noPrice = e;
    noPrice.Id = 0;
    const int id3 = m->SavePrice(noPrice);
    // The price is cleared directly in the table, because the saved copy carried the price 100 and
    // the test needs a row whose price is null.
    exec(QStringLiteral("update TAB_1_CENA set CENA_JEDN = null where ID = %1").arg(id3));

    m->OpenPriceList(p, id2, -1, false);
    ASSERT_TRUE(m->PriceList.Query->Active());
    // The second argument is the id to stand on after opening. An id that is not in the list, such
    // as 987654 below, leaves the cursor on the first row.
    EXPECT_EQ(m->PriceList.Query->FieldByName(QStringLiteral("ID")).AsInteger(), id2);
    m->PriceList.Query->FetchAll();
    ASSERT_EQ(m->PriceList.Query->RecordCount(), 3);
    TDictDataSource *s = m->PriceList.Source;
    // Finds a row by its id in column 0, so the checks do not depend on the order of the list. The
    // bound of 3 matches the row count asserted just above.
    auto rowOf = [&](int want) {
        for (int r = 0; r < 3; ++r)
            if (m->PriceList.Query->RowValue(r, 0).AsInteger() == want)
                return r;
        return -1;
    };
    // 100 with 23 percent VAT gives 123.00000. The exempt price 10.5 keeps its value although its
    // rate is also 23, and a null price gives empty text, not zero.
    EXPECT_EQ(s->RowText(rowOf(id), QStringLiteral("CENA_BRUTTO")), QStringLiteral("123,00000"));
    EXPECT_EQ(s->RowText(rowOf(id), QStringLiteral("STAWKA_VAT")), QStringLiteral("23"));
    // Exempt: "zw" and no VAT in the gross price.
    EXPECT_EQ(s->RowText(rowOf(id2), QStringLiteral("STAWKA_VAT")), QStringLiteral("zw"));
    EXPECT_EQ(s->RowText(rowOf(id2), QStringLiteral("CENA_BRUTTO")), QStringLiteral("10,50000"));
    EXPECT_EQ(s->RowText(rowOf(id3), QStringLiteral("CENA_BRUTTO")), QString());
    EXPECT_EQ(s->RowText(rowOf(id2), QStringLiteral("LIMIT_DO")), opt().FormatMass(opt().GetMassDecimals(), 25000));
    EXPECT_EQ(s->RowText(rowOf(id), QStringLiteral("LIMIT_DO")), QString());

    m->OpenPriceList(p, 987654, -1, false);
    EXPECT_EQ(m->PriceList.Query->RecNo(), 1);
    EXPECT_TRUE(m->DeletePrice(id2));
    EXPECT_FALSE(m->DeletePrice(987654));
    m->OpenPriceList(p, 0, -1, true);
    m->PriceList.Query->FetchAll();
    EXPECT_EQ(m->PriceList.Query->RecordCount(), 2);
    m->ClosePriceList();
    EXPECT_FALSE(m->PriceList.Trans->Active());
    EXPECT_FALSE(m->PriceList.Query->Active());
}

TEST(GrossPrice, ExactAndNeverForExemptKinds)
{
    // Builds a scaled value s × 10^scale, so v(10000001, -5) is 100.00001 with no floating point
    // involved.
    auto v = [](qint64 s, int scale) {
        TDbValue x;
        x.SetAsScaled(s, scale);
        return x;
    };
    auto i = [](int n) {
        TDbValue x;
        x.SetAsInteger(n);
        return x;
    };
    // 100.00001 × 1.23 is 123.0000123, which needs seven decimals: 1230000123 at scale -7.
    // Rounding to the price's five decimals would lose the last digits.
    EXPECT_EQ(GrossUnitPrice(v(10000001, -5), i(23), i(0)).AsScaled(-7), 1230000123LL);
    EXPECT_EQ(GrossUnitPrice(v(10000001, -5), i(23), i(2)).AsScaled(-7), 1000000100LL);
    EXPECT_TRUE(GrossUnitPrice(TDbValue(), i(23), i(0)).IsNull());
    // A null rate adds no VAT, so 1.00 stays 1.00, whereas a null price gives null.
    EXPECT_EQ(GrossUnitPrice(v(100, -2), TDbValue(), i(0)).AsScaled(-2), 100);
}
