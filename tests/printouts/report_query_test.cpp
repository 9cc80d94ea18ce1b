// The report wizard's query: numbered columns, conditions with bound texts and
// integer id lists, sort and group clauses, column limits, descriptions and the
// template names.
#include <gtest/gtest.h>

#include "core/vykConst.h"
#include "core/vykResources.h"
#include "printouts/uReportQuery.h"

namespace {

// Baseline selection for the tests: eleven tables named TAB1 to TAB11 with the first four active,
// and eight info fields named INFO1 to INFO8 with the first three active. Names count from 1 and
// array indexes from 0, so TAB3 is at index 2. It is returned by value, so a test may change its
// copy freely.
TReportSelection Station()
{
    TReportSelection s;
    s.CustomerTableName = QStringLiteral("KONTRAHENT");
    for (int i = 0; i < 11; ++i) {
        s.TableNames[size_t(i)] = QStringLiteral("TAB%1").arg(i + 1);
        s.TableActive[size_t(i)] = i < 4;
    }
    for (int i = 0; i < 8; ++i) {
        s.InfoNames[size_t(i)] = QStringLiteral("INFO%1").arg(i + 1);
        s.InfoActive[size_t(i)] = i < 3;
    }
    return s;
}

} // namespace

TEST(ReportQuery, EveryQueryHasTheNotDeletedConditionAndOneWhere)
{
    TReportSelection s = Station();
    const TReportQuery q = TReportQueryBuilder::Build(s);
    ASSERT_TRUE(q.Ok);
    EXPECT_TRUE(q.Sql.contains(QStringLiteral(" where (usuniety = 0)")));
    // The builder joins further conditions with "and", so a second " where " would mean a broken
    // statement.
    EXPECT_EQ(q.Sql.count(QStringLiteral(" where ")), 1);
    EXPECT_EQ(q.TemplateName, QStringLiteral("repdtl_0"));
}

TEST(ReportQuery, VehicleAndInfoTextsTravelAsParameters)
{
    TReportSelection s = Station();
    s.Subject = TReportSubject::Vehicle;
    // The quote and the SQL words in this number would change the statement if pasted into it.
    // They must be missing from Sql and arrive unchanged in Params.
    s.VehicleNumber = QStringLiteral("WX' or 1=1 --");
    s.InfoValues[0] = QStringLiteral("  lot 7 ");
    const TReportQuery q = TReportQueryBuilder::Build(s);
    ASSERT_TRUE(q.Ok);
    EXPECT_FALSE(q.Sql.contains(QStringLiteral("1=1")));
    EXPECT_EQ(q.Params.value(QStringLiteral("VEH_NR")).toString(), s.VehicleNumber);
    // The second parameter is the number followed by " /%", a LIKE pattern for the same number
    // with a space, a slash and any further text.
    EXPECT_EQ(q.Params.value(QStringLiteral("VEH_LIKE")).toString(), s.VehicleNumber + QStringLiteral(" /%"));
    // Info field 1 filters too.
    EXPECT_TRUE(q.Sql.contains(QStringLiteral("(INFO_1 = :INFO_VAL_1)")));
    // The value is trimmed before it is bound: "  lot 7 " becomes "lot 7". Index 0 of InfoValues
    // gives parameter INFO_VAL_1 and the caption INFO1.
    EXPECT_EQ(q.Params.value(QStringLiteral("INFO_VAL_1")).toString(), QStringLiteral("lot 7"));
    EXPECT_EQ(q.SubjectText, s.VehicleNumber);
    EXPECT_TRUE(q.OtherCriteria.contains(QStringLiteral("INFO1: lot 7")));
}

TEST(ReportQuery, IdListsConditionsAndDescriptions)
{
    TReportSelection s = Station();
    s.Subject = TReportSubject::Customers;
    s.CustomerIds = {3, 17};
    s.ScaleId = 2;
    // Index 0 is the product table and filters on id_produkt, while index 2 below filters on
    // id_tab3.
    s.TableItemIds[0] = {5};
    s.TableItemNames[0] = QStringList{QStringLiteral("Pszenica")};
    s.TableItemCodes[0] = QStringList{QStringLiteral("P1")};
    s.TableItemIds[2] = {8, 9};
    s.WeighingTypeIds = {1, 4};
    s.WeighingTypeNames = QStringList{QStringLiteral("Przyjęcie"), QStringLiteral("Wydanie")};
    s.Items = {22};
    const TReportQuery q = TReportQueryBuilder::Build(s);
    ASSERT_TRUE(q.Ok);
    // The first condition takes the "where" and the rest follow with "and", so the exact spaces
    // around each piece are part of the check.
    EXPECT_TRUE(q.Sql.contains(QStringLiteral(" where (id_klient in (3, 17)) ")));
    // A weighing belongs to scale 2 when either its entry or its exit was weighed there.
    EXPECT_TRUE(q.Sql.contains(QStringLiteral(" and ((nr_wagi = 2) or (nr_wagi_wyjazd = 2)) ")));
    EXPECT_TRUE(q.Sql.contains(QStringLiteral(" and (id_produkt in (5)) ")));
    EXPECT_TRUE(q.Sql.contains(QStringLiteral(" and (id_tab3 in (8, 9)) ")));
    EXPECT_TRUE(q.Sql.contains(QStringLiteral(" and (typ_kwitu in (1,4)) ")));
    EXPECT_EQ(q.SubjectText, strtxtSelectedItems);
    // The single product is described by its code and name, while the two customers above are
    // covered by one general text.
    EXPECT_EQ(q.ProductText, QStringLiteral("P1 Pszenica"));
    EXPECT_EQ(q.WeighingTypesText, QStringLiteral("Przyjęcie, Wydanie"));
    // Table 3 has ids but no names here, so its line is the table's name with the general text.
    EXPECT_EQ(q.OtherCriteria, QStringLiteral("TAB3: ") + strtxtSelectedItems);
}

TEST(ReportQuery, ColumnLimitsApplyToThePreviewOnly)
{
    TReportSelection s = Station();
    s.TableColumns = {2, 3, 4};
    s.InfoColumns = {1, 2};
    s.Items = {1};
    TReportQuery q = TReportQueryBuilder::Build(s);
    // Going over the limit refuses the query, but the result still carries the column count and a
    // warning made of two joined texts.
    EXPECT_FALSE(q.Ok);
    EXPECT_EQ(q.ColumnCount, 7);
    EXPECT_EQ(q.Warning, strtxtTooManyAdditionalFields + strtxtTooManyAdditionalFields1);
    // The same selection passes once it is not meant for the preview, so the limit depends on the
    // output and not on the columns themselves.
    s.ForPreview = false;
    q = TReportQueryBuilder::Build(s);
    EXPECT_TRUE(q.Ok);
    EXPECT_EQ(q.MassMemos, QStringList({"MemoP", "MemoP6", "MemoP7"}));
}

TEST(ReportQuery, SummaryGroupsEveryColumnButTheCount)
{
    TReportSelection s = Station();
    s.Kind = TReportKind::Summary;
    s.CustomerColumn = false;
    s.Table1Column = false;
    TReportQuery q = TReportQueryBuilder::Build(s);
    ASSERT_TRUE(q.Ok);
    // Without the customer and table 1 columns there is nothing to group by, and a bare "group by"
    // would be invalid SQL.
    EXPECT_FALSE(q.Sql.contains(QStringLiteral("group by")));
    EXPECT_EQ(q.TemplateName, QStringLiteral("repsum_0"));
    s.CustomerColumn = true;
    s.Items = {12, 17, 20};
    q = TReportQueryBuilder::Build(s);
    ASSERT_TRUE(q.Ok);
    EXPECT_TRUE(q.Sql.contains(QStringLiteral(" group by P1 ,P2 ,P3 ")));
    // The list puts a comma directly before each later name, so ",P4 " is how the count would
    // appear there. An aggregate such as COUNT(*) cannot be a grouping key.
    EXPECT_FALSE(q.Sql.contains(QStringLiteral(",P4 ")));
    EXPECT_TRUE(q.Sql.contains(QStringLiteral("COUNT(*) AS P4")));
    EXPECT_EQ(q.NetMinusDeclaredAlias, QStringLiteral("P2"));
}

TEST(ReportQuery, GroupReportsByATableAndTheirTemplates)
{
    TReportSelection s = Station();
    s.Kind = TReportKind::Group;
    // This index counts from 1, unlike the arrays in the selection: 3 means id_tab3.
    s.GroupTableIndex = 3;
    TReportQuery q = TReportQueryBuilder::Build(s);
    ASSERT_TRUE(q.Ok);
    // The chosen table's id and value take the customer aliases, so whoever reads the result finds
    // the same column names whichever table groups it.
    EXPECT_TRUE(q.Sql.contains(QStringLiteral("id_tab3 as id_klient, wartosc_tab3 as nazwa_klienta")));
    EXPECT_TRUE(q.Sql.contains(QStringLiteral("COUNT(*) AS ilosc")));
    EXPECT_EQ(q.TemplateName, QStringLiteral("repgrp_sum"));
    s.GroupWithWeighings = true;
    s.DotMatrix = true;
    q = TReportQueryBuilder::Build(s);
    // The template depends on the group options: repgrp_sum without weighings, repgrp_mtrx with
    // weighings on a dot matrix printer.
    EXPECT_EQ(q.TemplateName, QStringLiteral("repgrp_mtrx"));
    EXPECT_EQ(q.Captions.value(QStringLiteral("FLD_P1")), strtxtHEADER_WGT_1);
}

TEST(ReportQuery, SortChoicesOfEachKind)
{
    TReportSelection s = Station();
    QStringList captions, clauses;
    TReportQueryBuilder::SortChoices(s, captions, clauses);
    // The total for this selection is 11 choices.
    EXPECT_EQ(captions.size(), 5 + 3 + 3);
    EXPECT_EQ(clauses[2], QStringLiteral("order by nazwa_klienta collate unicode_pl_ci"));
    s.Kind = TReportKind::Summary;
    s.CustomerColumn = false;
    s.Table1Column = false;
    // The lists still hold the choices of the first call, so this also checks that SortChoices
    // empties them when there is no column to sort by.
    TReportQueryBuilder::SortChoices(s, captions, clauses);
    EXPECT_TRUE(captions.isEmpty());
}
