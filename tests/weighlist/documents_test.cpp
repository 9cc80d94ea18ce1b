// The list module's documents over the sample register: WZ numbers, per-weighing
// prices, the weighings offered for an invoice and the daily workbook, read back
// from the written file.
#include "weighlist/support/WeighListFixture.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "core/vykResources.h"
#include "shell/Maintenance.h"
#include "station/StationAssembly.h"

namespace {

// Turns a literal such as "2026-01-31 23:59" into the Delphi date value the module takes. The
// format stops at minutes, so an upper bound means 23:59:00 and not the end of that minute.
TDateTime at(const char *text)
{
    return QDateTimeToDelphi(QDateTime::fromString(QString::fromLatin1(text), QStringLiteral("yyyy-MM-dd HH:mm")));
}

// Reads one member of the workbook, which is a zip archive, by running the unzip program with
// output to stdout. The program must be on the path. A failed start, a missing member or a run
// beyond ten seconds is not reported here; it shows up as missing text in the caller's comparison.
QString unzip(const QString &zip, const QString &member)
{
    QProcess p;
    p.start(QStringLiteral("unzip"), {QStringLiteral("-p"), zip, member});
    p.waitForFinished(10000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The texts of a sheet's cells, row by row, with the shared strings put in.
QList<QStringList> sheetRows(const QString &zip, int sheet)
{
    // Text cells of a workbook hold an index into this list, so the entries must keep the order
    // they have in the file.
    QStringList shared;
    const QString strings = unzip(zip, QStringLiteral("xl/sharedStrings.xml"));
    static const QRegularExpression si(QStringLiteral("<si><t[^>]*>([^<]*)</t></si>"));
    for (auto m = si.globalMatch(strings); m.hasNext();)
        shared << m.next().captured(1);
    QList<QStringList> rows;
    const QString xml = unzip(zip, QStringLiteral("xl/worksheets/sheet%1.xml").arg(sheet));
    static const QRegularExpression row(QStringLiteral("<row [^>]*>(.*?)</row>"));
    // Group 1 holds the cell's attributes and group 2 its value; a formula before the value is
    // skipped. A cell without a value does not match and is left out, so positions in the result
    // count filled cells, not columns.
    static const QRegularExpression cell(QStringLiteral("<c r=\"[A-Z]+\\d+\"( [^>]*)?>(?:<f>[^<]*</f>)?<v>([^<]*)</v></c>"));
    for (auto r = row.globalMatch(xml); r.hasNext();) {
        QStringList cells;
        const QString body = r.next().captured(1);
        for (auto c = cell.globalMatch(body); c.hasNext();) {
            const auto m = c.next();
            // The type mark s means the value is an index into the shared texts; other values are
            // taken as written. An index out of range gives an empty text instead of a crash.
            cells << (m.captured(1).contains(QLatin1String("t=\"s\"")) ? shared.value(m.captured(2).toInt())
                                                                         : m.captured(2));
        }
        rows << cells;
    }
    return rows;
}

} // namespace

// Tests the list module directly, with no window in between: documents and prices are saved
// through its methods and checked by reading them back through it or by SQL. The workbook is
// checked by unpacking the written file. SetUp clears what the sample register or an earlier run
// may have left in the WZ and price tables, so that row counts and next numbers are exact.
class WeighListDocuments : public WeighListDbTest
{
protected:
    void SetUp() override
    {
        WeighListDbTest::SetUp();
        insertSampleRegister();
        exec(QStringLiteral("delete from WZ"));
        exec(QStringLiteral("delete from WAZENIA_CENY"));
        // Without these product rows the module cannot take names from TAB_1, and the workbook
        // test can insert its own row 101 without a clash.
        exec(QStringLiteral("delete from TAB_1 where ID in (100, 101, 102)"));
        current.Level = 1;
        current.Id = 11;
    }
};

TEST_F(WeighListDocuments, WzNumberSplitAsStored)
{
    // The counter and the year are read independently, so a bad one does not spoil the other:
    // x/2024/WZ still gives 2024, and 3/ab/WZ still gives 3. In "12/ 2024/WZ" the four characters
    // after the slash are a space and 202, hence the year 202. Without a slash both are 0.
    struct
    {
        const char *Text;
        int Lp, Year;
    } cases[] = {{"12/2024/WZ", 12, 2024}, {"12/ 2024/WZ", 12, 202}, {" 7 /2025", 7, 2025},
                 {"WZ-12", 0, 0},          {"x/2024/WZ", 0, 2024},   {"3/ab/WZ", 3, 0}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Text);
        // Starting at -1 shows that an expected 0 was really written by the call.
        int lp = -1, year = -1;
        TModuleWeighList::SplitWzNumber(QString::fromLatin1(c.Text), lp, year);
        EXPECT_EQ(lp, c.Lp);
        EXPECT_EQ(year, c.Year);
    }
}

// The next number is one above the highest live number of that year, not the count of documents
// plus one: with the single document 6/2024/WZ the proposal is 7. Each year counts for itself, so
// 2025 still starts at 1.
TEST_F(WeighListDocuments, NextWzNumberFollowsTheYearsLiveDocuments)
{
    EXPECT_EQ(list->GetNextWzNumber(2024), QStringLiteral("1/2024/WZ"));
    // A first argument of 0 asks for a new document and the result is its ID; passing that ID
    // later changes the same document, and a last argument of true withdraws it.
    const int first = list->SaveWzDocument(0, 1, QStringLiteral("6/2024/WZ"), false);
    ASSERT_GT(first, 0) << list->LastError.toStdString();
    EXPECT_EQ(scalar(QStringLiteral("select NR_LP || ':' || ROK from WZ where ID = %1").arg(first)),
              QStringLiteral("6:2024"));
    EXPECT_EQ(list->GetNextWzNumber(2024), QStringLiteral("7/2024/WZ"));
    EXPECT_EQ(list->GetNextWzNumber(2025), QStringLiteral("1/2025/WZ"));
    // A withdrawn document gives its number back.
    EXPECT_EQ(list->SaveWzDocument(first, 1, QStringLiteral("6/2024/WZ"), true), first);
    // No live document of 2024 is left, so the count starts again at 1.
    EXPECT_EQ(list->GetNextWzNumber(2024), QStringLiteral("1/2024/WZ"));
}

TEST_F(WeighListDocuments, WzDocumentOnTheListAndItsRefusals)
{
    const int wz = list->SaveWzDocument(0, 7, QStringLiteral("1/2026/WZ"), false);
    ASSERT_GT(wz, 0);
    TWeighListFilter f;
    f.ScaleKind = 1;
    f.DeletedState = 1;
    ASSERT_TRUE(list->OpenList(0, f));
    // The loop below runs up to RecordCount, so all rows are fetched first.
    list->QWeighList->FetchAll();
    // Without this flag the test would pass with nothing checked if weighing 7 were missing from
    // the list.
    bool seen = false;
    for (int r = 0; r < list->QWeighList->RecordCount(); ++r)
        if (list->QWeighList->RowValue(r, list->QWeighList->FieldIndex(QStringLiteral("ID"))).AsInteger() == 7) {
            seen = true;
            EXPECT_EQ(list->QWeighList->RowValue(r, list->QWeighList->FieldIndex(QStringLiteral("WZ_ID"))).AsInteger(), wz);
            EXPECT_EQ(list->QWeighList->RowValue(r, list->QWeighList->FieldIndex(QStringLiteral("WZ_NR"))).AsString(),
                      QStringLiteral("1/2026/WZ"));
        }
    EXPECT_TRUE(seen);
    list->CloseLists();

    // Renumbered in place; another weighing may not take a live number.
    EXPECT_EQ(list->SaveWzDocument(wz, 7, QStringLiteral("2/2026/WZ"), false), wz);
    // A result of 0 means refused; the count on the next line confirms that no second row with
    // this number was written.
    EXPECT_EQ(list->SaveWzDocument(0, 1, QStringLiteral("2/2026/WZ"), false), 0);
    EXPECT_EQ(scalarInt(QStringLiteral("select count(*) from WZ where NR_WZ = '2/2026/WZ'")), 1);
    // A booked weighing, an empty or too long number, a weighing that is not there.
    EXPECT_EQ(list->SaveWzDocument(0, 2, QStringLiteral("3/2026/WZ"), false), 0);
    EXPECT_EQ(list->LastError, strtxtWeighList_004);
    // A number of blanks counts as empty, and one of 26 characters is over the limit.
    EXPECT_EQ(list->SaveWzDocument(0, 1, QStringLiteral("  "), false), 0);
    EXPECT_EQ(list->SaveWzDocument(0, 1, QString(26, QLatin1Char('9')), false), 0);
    EXPECT_EQ(list->SaveWzDocument(0, 999, QStringLiteral("4/2026/WZ"), false), 0);
    // After five refusals the table still holds just the renumbered document of weighing 7.
    EXPECT_EQ(scalarInt(QStringLiteral("select count(*) from WZ")), 1);
}

// Follows one weighing's price through its life: none, stored, changed in place, withdrawn.
// Loading succeeds in all four states and gives zero when there is no live price, so a caller
// cannot tell a missing price from a zero one by the return value.
TEST_F(WeighListDocuments, WeighingPriceReadWrittenAndWithdrawn)
{
    TItemPrice p;
    // Set beforehand so that the zero below must come from the call and not from a fresh record.
    p.UnitPrice = 9;
    ASSERT_TRUE(list->LoadWeighingPrice(1, p)); // no price of its own: zero, the weighing's product
    EXPECT_EQ(p.UnitPrice, 0);
    EXPECT_EQ(p.VatRate, 0);
    // The product rows were removed in SetUp, so the name and code are not looked up in TAB_1.
    EXPECT_EQ(p.Name, QStringLiteral("Pszenica"));
    EXPECT_EQ(p.Code, QStringLiteral("P1"));

    TItemPrice set;
    set.UnitPrice = TDecimal::FromString(QStringLiteral("0.12345"));
    set.VatRate = 23;
    const int id = list->SaveWeighingPrice(1, set, false);
    ASSERT_GT(id, 0);
    set.UnitPrice = TDecimal::FromString(QStringLiteral("0.2"));
    EXPECT_EQ(list->SaveWeighingPrice(1, set, false), id); // one live price per weighing
    TItemPrice back;
    ASSERT_TRUE(list->LoadWeighingPrice(1, back));
    EXPECT_EQ(back.UnitPrice, TDecimal::FromString(QStringLiteral("0.2")));
    EXPECT_EQ(back.VatRate, 23);
    EXPECT_EQ(scalar(QStringLiteral("select CENA from WAZENIA_CENY where ID = %1").arg(id)), QStringLiteral("0.20000"));

    EXPECT_EQ(list->SaveWeighingPrice(1, set, true), id);
    ASSERT_TRUE(list->LoadWeighingPrice(1, back));
    EXPECT_EQ(back.UnitPrice, 0);
    // Nothing stored for a weighing that is not there, nor a negative price.
    EXPECT_EQ(list->SaveWeighingPrice(999, set, false), 0);
    set.UnitPrice = -1;
    EXPECT_EQ(list->SaveWeighingPrice(7, set, false), 0);
    // The single row is the withdrawn one: withdrawing marks a price and keeps its row, and the
    // two refused saves added nothing.
    EXPECT_EQ(scalarInt(QStringLiteral("select count(*) from WAZENIA_CENY")), 1);
}

TEST_F(WeighListDocuments, PriceListByCustomerProductAndPeriod)
{
    TItemPrice set;
    set.UnitPrice = TDecimal::FromString(QStringLiteral("0.12345"));
    for (int id : {1, 2, 7})
        ASSERT_GT(list->SaveWeighingPrice(id, set, false), 0);
    ASSERT_GT(list->SaveWeighingPrice(3, set, false), 0); // deleted weighing: left out
    // A customer or product of 0 does not restrict the list. When both are given both must match:
    // customer 12 has weighing 7, but that is product 102, so asking for 12 with product 100 finds
    // nothing.
    struct
    {
        int Customer, Product;
        const char *From, *To;
        QList<int> Ids;
    } cases[] = {
        {0, 0, "2026-01-01 00:00", "2026-01-31 23:59", {1, 2, 7}},
        {10, 0, "2026-01-01 00:00", "2026-01-31 23:59", {1}},
        {0, 102, "2026-01-01 00:00", "2026-01-31 23:59", {7}},
        {0, 0, "2026-01-11 00:00", "2026-01-19 23:59", {2}},
        {12, 100, "2026-01-01 00:00", "2026-01-31 23:59", {}},
    };
    // Each pass opens the list over the one before it; closing comes once, after the loop.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Customer * 1000 + c.Product);
        list->OpenPriceList(c.Customer, c.Product, at(c.From), at(c.To));
        ASSERT_TRUE(list->QPriceExtList->Active());
        QList<int> got;
        list->QPriceExtList->FetchAll();
        for (int r = 0; r < list->QPriceExtList->RecordCount(); ++r)
            got << list->QPriceExtList->RowValue(r, list->QPriceExtList->FieldIndex(QStringLiteral("ID_WAZENIA"))).AsInteger();
        EXPECT_EQ(got, c.Ids);
        EXPECT_TRUE(list->TransPriceExtList->Active()); // open while the window shows it
    }
    // Closing must end the transaction along with the query.
    list->ClosePriceList();
    EXPECT_FALSE(list->QPriceExtList->Active());
    EXPECT_FALSE(list->TransPriceExtList->Active());
}

TEST_F(WeighListDocuments, PriceShownPerStationUnit)
{
    TDbValue v;
    // 12345 at scale -5 is 0.12345, the form in which prices are stored.
    v.SetAsScaled(12345, -5);
    struct
    {
        // Unit 0 shows the stored price as it is; units 1 and 2 show it a thousandfold, so 0.12345
        // becomes 123.45.
        int Unit;
        const char *Text;
    } cases[] = {{0, "0.12345"}, {1, "123.45"}, {2, "123.45"}};
    for (const auto &c : cases) {
        opt().MassUnitIdx = c.Unit;
        // The station's decimal separator.
        EXPECT_EQ(TPriceExtListModel::PriceText(v, &opt()).replace(QLatin1Char(','), QLatin1Char('.')),
                  QString::fromLatin1(c.Text))
            << c.Unit;
    }
    // A value that is null gives an empty cell, not a price of zero.
    EXPECT_EQ(TPriceExtListModel::PriceText(TDbValue(), &opt()), QString());
    opt().MassUnitIdx = 0;
}

TEST_F(WeighListDocuments, WeighingsOfferedForAnInvoice)
{
    // Only the ID is filled in, so the product filter has to work by ID and not by name or code.
    auto item = [](int id) {
        TSimpleItem i;
        i.Id = id;
        return i;
    };
    struct
    {
        int Customer;
        // An empty product list means any product. Several entries widen the choice: 7 matches
        // nothing here, yet 100 beside it still finds weighing 1.
        QList<TSimpleItem> Products;
        QList<int> Ids;
    } cases[] = {
        {10, {}, {1, 5}},             // 3 deleted, the others another customer's
        {10, {item(100)}, {1}},       // of the chosen product only
        {10, {item(7), item(100)}, {1}},
        {11, {}, {}},                 // 2 already invoiced
        {12, {}, {7}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Customer);
        QList<TItemWeighingInvoice> got;
        // A leftover entry is put in first to show that the call replaces the list instead of
        // adding to it.
        got << TItemWeighingInvoice{};
        ASSERT_TRUE(list->LoadWeighingsForInvoice(c.Customer, c.Products, at("2026-01-01 00:00"),
                                                  at("2026-01-31 23:59"), got));
        QList<int> ids;
        for (const auto &i : got)
            ids << i.Id;
        EXPECT_EQ(ids, c.Ids);
    }
    QList<TItemWeighingInvoice> got;
    list->LoadWeighingsForInvoice(12, {}, at("2026-01-01 00:00"), at("2026-01-31 23:59"), got);
    ASSERT_EQ(got.size(), 1);
    EXPECT_EQ(got[0].Number, QStringLiteral("12/2026"));
    EXPECT_EQ(got[0].ProductName, QStringLiteral("Piasek"));
    EXPECT_EQ(got[0].NetWithoutDirt, TDecimal(500));
    EXPECT_EQ(got[0].TabValues.size(), 10);
}

TEST_F(WeighListDocuments, DailyWorkbookHasBothSheetsWithTheirRows)
{
    // Product 101 names a waste item: weighing 2 goes on the waste sheet.
    exec(QStringLiteral("insert into TAB_1 (ID, KOD, WARTOSC, ID_ODPADU) values (101, 'P2', 'Żwir', 5)"));
    // Gives the waste sheet values for its own columns, the container mass and the card number.
    exec(QStringLiteral("update WAZENIA set MASA_OPAKOWAN = 120, KPO_NR_KARTY = 'KPO-7' where ID = 2"));
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("a/b/dzienny.xlsx")); // folders made as needed
    ASSERT_EQ(list->ExportReportToExcel(0, 0, at("2026-01-01 00:00"), at("2026-01-31 23:59"), file), 1)
        << list->LastError.toStdString();
    ASSERT_TRUE(QFile::exists(file));
    const QString book = unzip(file, QStringLiteral("xl/workbook.xml"));
    // A missing sheet name gives position -1, which would also pass as smaller; the next check on
    // the first name rules that out.
    EXPECT_LT(book.indexOf(QStringLiteral("name=\"Ważenia produktów\"")), book.indexOf(QStringLiteral("name=\"Ważenia odpadów\"")));
    EXPECT_GE(book.indexOf(QStringLiteral("name=\"Ważenia produktów\"")), 0);

    const QList<QStringList> products = sheetRows(file, 1);
    ASSERT_EQ(products.size(), 5); // titles; 1, 5, 6, 7 (3 deleted, 4 open, 8 in February)
    EXPECT_EQ(products[0], (QStringList{"Data ważenia 1", "Data ważenia 2", "Ważenie 1", "Ważenie 2", "Netto", "Produkt"}));
    // The two date columns are skipped and the masses compared: 15000 less 14000 gives the net
    // 1000.
    EXPECT_EQ(products[1].mid(2), (QStringList{"15000", "14000", "1000", "Pszenica"}));
    const QList<QStringList> waste = sheetRows(file, 2);
    ASSERT_EQ(waste.size(), 2);
    EXPECT_EQ(waste[0], (QStringList{"Data ważenia 1", "Data ważenia 2", "Ważenie 1", "Ważenie 2", "Masa kontenera",
                                     "Netto", "Kod odpadu", "Odpad", "Nr KPO", "Nr faktury", "Osoba wystawiająca",
                                     "Wartość faktury PLN", "Odbiorca"}));
    // The container mass of 120 is shown but not taken off the net: 20000 less 18000 stays 2000.
    // The thirteen titles stand over nine values, because the last four cells are empty and
    // sheetRows leaves such cells out.
    EXPECT_EQ(waste[1].mid(2), (QStringList{"20000", "18000", "120", "2000", "P2", "Żwir", "KPO-7"}));

    // A period without weighings: both sheets, titles only; the old file replaced.
    ASSERT_EQ(list->ExportReportToExcel(0, 0, at("2025-01-01 00:00"), at("2025-01-31 23:59"), file), 1);
    EXPECT_EQ(sheetRows(file, 1).size(), 1);
    EXPECT_EQ(sheetRows(file, 2).size(), 1);
}

// Covers three ways a target can be impossible to write. Each must return -1 and leave no partial
// or temporary file behind.
TEST_F(WeighListDocuments, DailyWorkbookThatCannotBeWrittenLeavesNothing)
{
    QTemporaryDir dir;
    // A folder in the way of the file, a folder under a file, no name.
    QDir(dir.path()).mkpath(QStringLiteral("taken.xlsx"));
    QFile plain(dir.filePath(QStringLiteral("plain")));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    const TDateTime from = at("2026-01-01 00:00"), to = at("2026-01-31 23:59");
    EXPECT_EQ(list->ExportReportToExcel(0, 0, from, to, dir.filePath(QStringLiteral("taken.xlsx"))), -1);
    EXPECT_EQ(list->ExportReportToExcel(0, 0, from, to, dir.filePath(QStringLiteral("plain/x.xlsx"))), -1);
    EXPECT_EQ(list->ExportReportToExcel(0, 0, from, to, QString()), -1);
    // Listing files alone leaves out the folder taken.xlsx, so plain, created by the test itself,
    // is the one name expected.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::NoDotAndDotDot), QStringList{"plain"});
}

TEST_F(WeighListDocuments, DailyExportRequestOfTheMainWindow)
{
    // The station's assembly gives the main window's daily export the list's workbook.
    DailyWorkbookExporter() = nullptr;
    // The hook was emptied just before, so finding it set afterwards proves that the assembly
    // installed it.
    AssembleStation();
    ASSERT_TRUE(DailyWorkbookExporter());
    const auto ExportDailyWorkbook = DailyWorkbookExporter();
    QTemporaryDir dir;
    TDailyExportRequest r;
    r.FileName = dir.filePath(QStringLiteral("2026-01-10 08_00.xlsx"));
    r.From = QDateTime(QDate(2026, 1, 10), QTime(0, 0));
    // The range runs to the last millisecond of the day, so one calendar day is covered in full.
    r.To = QDateTime(QDate(2026, 1, 10), QTime(23, 59, 59, 999));
    ASSERT_EQ(ExportDailyWorkbook(r), 1);
    const QList<QStringList> products = sheetRows(r.FileName, 1);
    ASSERT_EQ(products.size(), 2); // that day's weighing 1 alone
    EXPECT_EQ(products[1].value(5), QStringLiteral("Pszenica"));
    r.CompanyId = 2; // another company's day
    ASSERT_EQ(ExportDailyWorkbook(r), 1);
    // A company without weighings that day is still a successful export, with the title row alone.
    EXPECT_EQ(sheetRows(r.FileName, 1).size(), 1);
}
