// The weighing list's queries over a sample register: each filter with the rows it
// must return (newest first), the sum of the nets, positioning after an edit, the
// operator's sort column checked against the list's fields, and typed texts that
// stay values.
#include "weighlist/support/WeighListFixture.h"

#include <functional>

namespace {

// Turns calendar fields into the Delphi date value that the filter takes. Without a time it is
// midnight at the start of the day, which matters for the end of a range.
TDateTime at(int y, int m, int d, int h = 0, int min = 0, int s = 0, int ms = 0)
{
    return QDateTimeToDelphi(QDateTime(QDate(y, m, d), QTime(h, min, s, ms)));
}

// One row of the filter table. Set changes a filter that is otherwise at its defaults, and Rows
// lists the expected ids in list order. LicenceId stands apart because OpenList takes it as an
// argument of its own and not as part of the filter.
struct TFilterCase
{
    const char *Name;
    std::function<void(TWeighListFilter &)> Set;
    QList<int> Rows;
    int LicenceId = 0;
};

// The register has eight weighings, but an untouched filter returns six: 5 and 6 belong to other
// scale kinds and appear only with ScaleKind 2 and 3. The deleted weighing 3 is left out only when
// DeletedState asks for active ones.
const TFilterCase FilterCases[] = {
    {"Everything", [](TWeighListFilter &) {}, {8, 7, 4, 3, 2, 1}},
    {"ActiveOnly", [](TWeighListFilter &f) { f.DeletedState = 1; }, {8, 7, 4, 2, 1}},
    {"DeletedOnly", [](TWeighListFilter &f) { f.DeletedState = 2; }, {3}},
    {"Customer", [](TWeighListFilter &f) { f.CustomerId = 10; }, {3, 1}},
    {"CustomerActive", [](TWeighListFilter &f) { f.CustomerId = 10; f.DeletedState = 1; }, {1}},
    {"PlateStartLowerCase", [](TWeighListFilter &f) { f.VehicleText = QStringLiteral(" wa123 "); }, {7, 2, 1}},
    {"PlateWhole", [](TWeighListFilter &f) { f.VehicleText = QStringLiteral("WA12345"); }, {7, 1}},
    {"Trailer", [](TWeighListFilter &f) { f.TrailerText = QStringLiteral("wa9"); }, {1}},
    {"NumberWithoutYear", [](TWeighListFilter &f) { f.WeighingNo = QStringLiteral("12"); }, {7}},
    {"NumberWithYear", [](TWeighListFilter &f) { f.WeighingNo = QStringLiteral("120/2026"); }, {8}},
    {"NumberDropsTheDates",
     [](TWeighListFilter &f) {
         f.WeighingNo = QStringLiteral("1");
         // A range in 2030 would exclude weighing 1. It is returned only because a weighing number
         // sets the dates aside.
         f.DateFrom = at(2030, 1, 1);
         f.DateTo = at(2030, 1, 2);
     },
     {1}},
    {"DateRange",
     [](TWeighListFilter &f) {
         f.DateFrom = at(2026, 1, 11);
         // The end is the last millisecond of the 13th. With plain midnight, weighings made during
         // that day would be lost.
         f.DateTo = at(2026, 1, 13, 23, 59, 59, 999);
     },
     {4, 3, 2}},
    {"DateFromOnly", [](TWeighListFilter &f) { f.DateFrom = at(2026, 1, 20, 8, 0); }, {8, 7}},
    {"Scale", [](TWeighListFilter &f) { f.ScaleNo = 2; }, {2}},
    {"WeighingType", [](TWeighListFilter &f) { f.ReceiptType = 1; }, {7, 3, 1}},
    {"WithoutWeighingType", [](TWeighListFilter &f) { f.ReceiptType = -2; }, {8, 4}},
    {"Product", [](TWeighListFilter &f) { f.TabId[0] = 100; }, {3, 1}},
    {"InfoAnywhereAnyCase", [](TWeighListFilter &f) { f.Info[0] = QStringLiteral("zlecenie"); }, {7, 1}},
    {"NoInvoice", [](TWeighListFilter &f) { f.NoInvoice = true; }, {8, 7, 4, 3, 1}},
    {"NoKpo", [](TWeighListFilter &f) { f.NoKpo = true; }, {8, 7, 4, 3, 1}},
    {"InvoiceNumber", [](TWeighListFilter &f) { f.InvoiceText = QStringLiteral("FV/"); }, {2}},
    {"KpoNumber", [](TWeighListFilter &f) { f.KpoText = QStringLiteral("KPO"); }, {2}},
    {"Card", [](TWeighListFilter &f) { f.CardText = QStringLiteral("C2"); }, {2}},
    {"Licence", [](TWeighListFilter &) {}, {3}, 2},
    {"OwnWeighingsOnly", [](TWeighListFilter &f) { f.UserRightsId = 12; }, {4, 2}},
    {"Composition", [](TWeighListFilter &f) { f.CompositionText = QStringLiteral("skład"); }, {7}},
    {"ReceiptNumber", [](TWeighListFilter &f) { f.ReceiptNo = 33; }, {7}},
    {"Store", [](TWeighListFilter &f) { f.StoreId = 4; }, {7}},
    {"PalletScale", [](TWeighListFilter &f) { f.ScaleKind = 2; }, {5}},
    {"BeltScale", [](TWeighListFilter &f) { f.ScaleKind = 3; }, {6}},
    {"CraneScale", [](TWeighListFilter &f) { f.ScaleKind = 4; }, {}},
    {"QuoteInAPlateIsAValue", [](TWeighListFilter &f) { f.VehicleText = QStringLiteral("X' OR '1'='1"); }, {}},
    {"EverythingAtOnce",
     [](TWeighListFilter &f) {
         // Weighing 1 meets each of these conditions, so together they must still return it. The
         // first two contain an OR, and if they were joined to the rest without brackets, other
         // rows could come through.
         f.NoKpo = true;
         f.NoInvoice = true;
         f.DeletedState = 1;
         f.CustomerId = 10;
         f.ScaleNo = 1;
         f.ReceiptType = 1;
         f.TabId[0] = 100;
         f.VehicleText = QStringLiteral("WA");
         f.Info[0] = QStringLiteral("77");
         f.CardText = QStringLiteral("C1");
         f.DateFrom = at(2026, 1, 1);
         f.DateTo = at(2026, 12, 31);
     },
     {1}},
};

} // namespace

// The register is inserted once for the whole suite and not before each test, so these tests share
// its rows. Most only read them through list, set a filter, open the list and compare the ids.
class WeighListQueries : public WeighListDbTest
{
protected:
    static void SetUpTestSuite()
    {
        WeighListDbTest::SetUpTestSuite();
        insertSampleRegister();
    }
};

TEST_F(WeighListQueries, EveryFilterReturnsItsRows)
{
    for (const TFilterCase &c : FilterCases) {
        SCOPED_TRACE(c.Name);
        // A new filter for each case, so no condition carries over from the one before.
        TWeighListFilter f;
        c.Set(f);
        ASSERT_TRUE(list->OpenList(c.LicenceId, f)) << list->LastError.toStdString();
        // Each scale kind has a query of its own, so the result is read from the one that belongs
        // to the filter's kind.
        EXPECT_EQ(ids(list->ListQuery(f.ScaleKind)), c.Rows);
    }
}

TEST_F(WeighListQueries, PlatesAndTrailersMatchWhateverCaseTheyWereStoredIn)
{
    // A station that does not turn typed letters to upper case stores them as typed.
    exec(QStringLiteral("update WAZENIA set REJESTRACJA_SAMOCHODU = 'wa12399', NR_NACZEPY = 'kr7x' where ID = 2"));
    // The stored plate is lower case. Typed text in lower, upper and mixed case must find it, so
    // both sides of the comparison have to be brought to one case.
    for (const QString &typed : {QStringLiteral("wa1239"), QStringLiteral("WA1239"), QStringLiteral("Wa12399")}) {
        SCOPED_TRACE(typed.toStdString());
        TWeighListFilter f;
        f.VehicleText = typed;
        ASSERT_TRUE(list->OpenList(0, f)) << list->LastError.toStdString();
        EXPECT_EQ(ids(list->QWeighList), QList<int>{2});
    }
    TWeighListFilter t;
    t.TrailerText = QStringLiteral("KR7");
    ASSERT_TRUE(list->OpenList(0, t));
    EXPECT_EQ(ids(list->QWeighList), QList<int>{2});
    // Gives weighing 2 its plate back and clears the trailer, because the other tests of the suite
    // use the same row.
    exec(QStringLiteral("update WAZENIA set REJESTRACJA_SAMOCHODU = 'WA12399', NR_NACZEPY = NULL where ID = 2"));
}

// Checks the statement in two ways: first as text, where nothing typed may appear, then by running
// it and seeing that it finds no row and removes none.
TEST_F(WeighListQueries, EveryValueIsBoundNeverWritten)
{
    TWeighListFilter f;
    f.VehicleText = QStringLiteral("X' OR '1'='1");
    // Two dashes start a comment in SQL. Written into the statement, they would cut off whatever
    // follows them on the line.
    f.Info[2] = QStringLiteral("--");
    f.WeighingNo = QStringLiteral("7'; delete from WAZENIA");
    const TWeighListStatement s = BuildWeighListSelect(0, f);
    EXPECT_FALSE(s.Sql.contains(QStringLiteral("'1'='1")));
    EXPECT_FALSE(s.Sql.contains(QStringLiteral("delete")));
    EXPECT_FALSE(s.Sql.contains(QStringLiteral("--")));
    ASSERT_TRUE(list->OpenList(0, f));
    EXPECT_TRUE(ids(list->QWeighList).isEmpty());
    // All eight weighings are counted, including the deleted one and those of the other scale
    // kinds.
    EXPECT_EQ(scalarInt(QStringLiteral("select count(*) from WAZENIA")), 8);
}

TEST_F(WeighListQueries, ConditionsComeInTheirOrder)
{
    TWeighListFilter f;
    f.NoKpo = true;
    f.NoInvoice = true;
    f.DeletedState = 2;
    const TWeighListStatement s = BuildWeighListSelect(0, f);
    ASSERT_GE(s.Conditions.size(), 3);
    // The positions are counted from the end, so conditions placed earlier in the statement do not
    // affect the check.
    const int n = s.Conditions.size();
    EXPECT_EQ(s.Conditions[n - 3], QStringLiteral("(W.KPO_ID IS NULL) OR (W.KPO_ID = 0)"));
    EXPECT_EQ(s.Conditions[n - 2], QStringLiteral("(W.FV_ID IS NULL) OR (W.FV_ID = 0)"));
    // State 2 asks for deleted weighings only and becomes USUNIETY = 1. State 0 adds no condition,
    // as the plain statement below shows.
    EXPECT_EQ(s.Conditions[n - 1], QStringLiteral("W.USUNIETY = 1"));
    // Nothing set but the scale kind: no date condition, no card condition.
    const TWeighListStatement plain = BuildWeighListSelect(0, TWeighListFilter{});
    // COALESCE makes a weighing stored without a scale kind count as kind 1, so it still appears
    // in the vehicle list.
    EXPECT_EQ(plain.Conditions, QStringList{QStringLiteral("COALESCE(W.TYP_WAGI, 1) = :TYP_WAGI")});
}

TEST_F(WeighListQueries, SumOfNetsOverTheFilteredRows)
{
    TWeighListFilter f;
    // Deleted weighings are summed as well. The active ones make 3600, so the deleted weighing 3
    // accounts for the other 3000.
    EXPECT_EQ(list->OpenWeighList(0, f), TDecimal(6600));
    f.DeletedState = 1;
    EXPECT_EQ(list->OpenWeighList(0, f), TDecimal(3600));
    f.CustomerId = 999;
    // A SQL sum over no rows is NULL. The caller must get a plain zero.
    EXPECT_EQ(list->OpenWeighList(0, f), TDecimal(0));
    EXPECT_TRUE(list->QWeighList->IsEmpty());
    // Starts from a clean filter, since customer 999 would empty the list by itself and hide what
    // the scale kind does.
    f = TWeighListFilter{};
    // The filter table uses kinds 2 to 4 besides the default. With 7 the sum must still come back
    // as zero.
    f.ScaleKind = 7;
    EXPECT_EQ(list->OpenWeighList(0, f), TDecimal(0));
}

TEST_F(WeighListQueries, StandsOnTheWeighingToLocateOrOnTheFirstRow)
{
    TWeighListFilter f;
    f.LocateId = 3;
    ASSERT_TRUE(list->OpenList(0, f));
    EXPECT_EQ(list->QWeighList->FieldByName(QStringLiteral("ID")).AsInteger(), 3);
    f.LocateId = 999;
    ASSERT_TRUE(list->OpenList(0, f));
    // Record numbers start at 1. An id that is not in the list leaves the query on its first row,
    // which is the newest weighing, 8.
    EXPECT_EQ(list->QWeighList->RecNo(), 1);
    EXPECT_EQ(list->QWeighList->FieldByName(QStringLiteral("ID")).AsInteger(), 8);
}

// A sort column becomes part of the statement's text and cannot be bound like a value, so a name
// is accepted only if the list has such a field.
TEST_F(WeighListQueries, SortColumnMustBeAListField)
{
    EXPECT_TRUE(list->SetListOrder(1, QStringLiteral("NETTO"), false));
    TWeighListFilter f;
    ASSERT_TRUE(list->OpenList(0, f));
    // Smallest net first: the open weighing 4 leads, weighing 8 follows with 100, and weighing 3
    // with 3000 comes last.
    EXPECT_EQ(ids(list->QWeighList), (QList<int>{4, 8, 7, 1, 2, 3}));
    // Refused are a second statement, a name with a table prefix, a column position, a text column
    // made for display, and an internal column of the database.
    for (const char *bad : {"netto; drop table WAZENIA", "W.ID", "1", "data_wjazd_str", "rdb$db_key"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(list->SetListOrder(1, QLatin1String(bad), true));
    }
    // The refused names leave the earlier choice in place. It is kept in lower case, although it
    // was given as NETTO.
    EXPECT_EQ(list->ListOrder(1).Field, QStringLiteral("netto"));
    // An empty name is accepted and removes the chosen column. The list returns to newest first,
    // even with true as the last argument.
    EXPECT_TRUE(list->SetListOrder(1, QString(), true));
    ASSERT_TRUE(list->OpenList(0, f));
    EXPECT_EQ(ids(list->QWeighList), (QList<int>{8, 7, 4, 3, 2, 1}));
}

TEST_F(WeighListQueries, DisplayTextsAndRowColours)
{
    TWeighListFilter f;
    ASSERT_TRUE(list->OpenList(0, f));
    TWeighListModel *m = list->DSWeighList;
    // These columns decide what a column index means in data(), so column 0 below is the weighing
    // number. FieldText goes by field name and also gives fields that are not among them.
    m->SetListColumns({QStringLiteral("NR_WAZENIA"), QStringLiteral("DATA_WJAZD_STR"), QStringLiteral("OPERATOR_IMIE")}, {});
    ASSERT_GE(m->rowCount(), 6);
    // Row 0 is weighing 8, entered at midnight: the date alone.
    EXPECT_EQ(m->FieldText(0, QStringLiteral("DATA_WJAZD_STR")), FormatDateRegional(QDate(2026, 2, 1)));
    EXPECT_EQ(m->FieldText(1, QStringLiteral("DATA_WJAZD_STR")),
              FormatDateRegional(QDate(2026, 1, 20)) + QLatin1Char(' ') + FormatTimeRegional(QTime(8, 0)));
    EXPECT_EQ(m->FieldText(0, QStringLiteral("OPERATOR_IMIE")), QStringLiteral("Jan Nowak"));
    EXPECT_EQ(m->FieldText(0, QStringLiteral("DATA_WYJAZD_STR")).isEmpty(), false);
    EXPECT_TRUE(m->FieldText(2, QStringLiteral("DATA_WYJAZD_STR")).isEmpty()); // weighing 4 is open
    EXPECT_TRUE(m->FieldText(2, QStringLiteral("USUNIETY")).isEmpty());

    // The masses in the station's format, not with the columns' two stored decimals.
    EXPECT_EQ(m->FieldText(0, QStringLiteral("CIEZAR_WJAZD")), QStringLiteral("1100"));
    EXPECT_EQ(m->FieldText(0, QStringLiteral("NETTO")), QStringLiteral("100"));
    EXPECT_TRUE(m->FieldText(2, QStringLiteral("CIEZAR_WYJAZD")).isEmpty()); // weighing 4 is open
    EXPECT_EQ(m->FieldText(2, QStringLiteral("CIEZAR_WJAZD")), QStringLiteral("12000"));
    EXPECT_EQ(m->data(m->index(0, 0)).toString(), QStringLiteral("120/2026"));

    // none is never given a number and stands for a weighing without a kind.
    TDbValue two, three, none;
    two.SetAsInteger(2);
    three.SetAsInteger(3);
    // Shows which rule wins. Deleted is red even with the kind on the list, then the manual mark
    // gives dark green for 1 and gray for -1, and kind 3 is blue. With closing on, a booked
    // weighing loses its colour despite a manual mark. A weighing without a kind gets no colour
    // when kinds are shown, even if deleted. With kinds not shown, only deletion colours the row.
    // QColor() means no colour of its own.
    struct
    {
        bool KindOnList, Closing;
        // A reference, so the values declared above must live as long as the table.
        const TDbValue &Kind;
        int Deleted, Booked, Manual;
        QColor Colour;
    } colours[] = {
        {true, false, two, 1, 0, 0, Qt::red},         {true, false, two, 0, 0, 1, Qt::darkGreen},
        {true, false, two, 0, 0, -1, Qt::gray},       {true, false, three, 0, 0, 0, Qt::blue},
        {true, false, two, 0, 0, 0, QColor()},        {true, true, two, 0, 0, 1, Qt::darkGreen},
        {true, true, two, 0, 1, 1, QColor()},         {true, false, none, 1, 0, 0, QColor()},
        {false, false, three, 0, 0, 1, QColor()},     {false, false, none, 1, 0, 0, Qt::red},
    };
    for (const auto &c : colours)
        EXPECT_EQ(TWeighListModel::RowColour(c.KindOnList, c.Closing, c.Kind, c.Deleted, c.Booked, c.Manual), c.Colour);
}

TEST_F(WeighListQueries, MassesInTheStationsUnitAndFormat)
{
    // Half kilograms make the decimals and the rounding visible. Weighing 7 is row 1 of the list,
    // weighing 8 with its whole masses is row 0.
    exec(QStringLiteral("update WAZENIA set CIEZAR_WJAZD = 10500.5, NETTO = 500.5 where ID = 7"));
    TWeighListFilter f;
    ASSERT_TRUE(list->OpenList(0, f));
    TWeighListModel *m = list->DSWeighList;
    m->SetListColumns({QStringLiteral("NR_WAZENIA"), QStringLiteral("CIEZAR_WJAZD"), QStringLiteral("CIEZAR_WYJAZD"),
                       QStringLiteral("NETTO")},
                      {});
    ASSERT_GE(m->rowCount(), 2);
    // The separator depends on the regional settings, so the expected texts are built with it
    // instead of a fixed comma or point.
    const QString sep = FormatSettings().DecimalSeparator;
    // In kg a whole mass has no decimals and a broken one has two: 1100, but 10500.5 becomes
    // 10500,50. In Mg there are three: 1100 kg is 1,100. Without options the number appears as it
    // is, with a single 5 after the separator.
    struct
    {
        int Unit; // 0 kg, 1 Mg
        bool WithOptions;
        int Row, Column;
        QString Text;
    } cases[] = {
        {0, true, 0, 1, QStringLiteral("1100")},          {0, true, 0, 2, QStringLiteral("1000")},
        {0, true, 1, 1, QStringLiteral("10500") + sep + QStringLiteral("50")},
        {0, true, 1, 3, QStringLiteral("500") + sep + QStringLiteral("50")},
        {1, true, 0, 1, QStringLiteral("1") + sep + QStringLiteral("100")},
        {1, true, 1, 1, QStringLiteral("10") + sep + QStringLiteral("501")}, // 10,5005 Mg rounded half up
        {0, false, 0, 1, QStringLiteral("1100")},
        {0, false, 1, 1, QStringLiteral("10500") + sep + QStringLiteral("5")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Text.toStdString());
        // The unit changes while the list stays open. The text has to follow at once, so it must
        // be made when the cell is read and not when the query is opened.
        opt().MassUnitIdx = c.Unit;
        m->Options = c.WithOptions ? &opt() : nullptr;
        EXPECT_EQ(m->data(m->index(c.Row, c.Column)).toString(), c.Text);
    }
    opt().MassUnitIdx = 0;
    // A lower-case name must be recognised too, while a field such as the weighing number must not
    // be formatted as a mass.
    EXPECT_TRUE(TWeighListModel::IsMassField(QStringLiteral("tara_samochodu")));
    EXPECT_FALSE(TWeighListModel::IsMassField(QStringLiteral("NR_WAZENIA")));
}
