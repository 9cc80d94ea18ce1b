// The import of environmental-fee rates from workbooks made by python3-openpyxl
// (.xlsx) and python3-xlwt (.xls): a title row, words, a zero rate, a rate typed with
// a decimal comma, a row with its code only, gaps of empty rows (four in a row end the
// reading, fewer do not), and the rate list's import telling how many rates were
// stored (a code that names no product is not one of them).
#include <gtest/gtest.h>

#include <QProcess>
#include <QTemporaryDir>
#include <QTableView>

#include "core/vykResources.h"
#include "core/vykSheetReader.h"
#include "core/widgets/frmWizard.h"
#include "support/WindowDriver.h"
#include "waste/frmEnvPriceList.h"
#include "waste/modWaste.h"
#include "waste/support/WasteFixture.h"

using namespace DecimalLiterals;

namespace {

// Rows of (code, year, rate) as Python values; None is an empty cell.
const char *const kRows = R"([
    ("Stawki za składowanie 2024", None, None),
    ("17 01 01", 2024, 12.5),
    (None, None, None),
    ("17 01 02", "dwa tysiące", 5),
    (None, None, None),
    (None, None, None),
    ("17 01 03", "2024", "12,50"),
    ("17 01 04", 2024, 0),
    ("tylko kod", None, None),
    (None, None, None),
    (None, None, None),
    (None, None, None),
    ("17 01 05", 2025, 7.25),
    (None, None, None),
    (None, None, None),
    (None, None, None),
    (None, None, None),
    ("17 01 06", 2025, 1),
])";

QString MakeWorkbook(const QString &path, bool xlsx)
{
    const QString body = xlsx ? QStringLiteral(R"(
import sys, openpyxl
wb = openpyxl.Workbook(); ws = wb.active
for r, row in enumerate(ROWS, 1):
    for c, v in enumerate(row, 1):
        if v is not None: ws.cell(row=r, column=c, value=v)
wb.save(sys.argv[1]))")
                              : QStringLiteral(R"(
import sys, xlwt
wb = xlwt.Workbook(); ws = wb.add_sheet("Stawki")
for r, row in enumerate(ROWS):
    for c, v in enumerate(row):
        if v is not None: ws.write(r, c, v)
wb.save(sys.argv[1]))");
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"),
            {QStringLiteral("-c"), QStringLiteral("ROWS = ") + QString::fromUtf8(kRows) + body, path});
    p.waitForFinished(30000);
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    return path;
}

class EnvPriceImport : public WasteDbTest, public ::testing::WithParamInterface<bool>
{
protected:
    QTemporaryDir dir;
};

} // namespace

TEST_P(EnvPriceImport, RowsAreReadUntilFourEmptyInARowAndOnlyKnownProductsStored)
{
    const bool xlsx = GetParam();
    const QString file = MakeWorkbook(dir.filePath(xlsx ? QStringLiteral("rates.xlsx") : QStringLiteral("rates.xls")), xlsx);
    std::vector<TWasteEnvPrice> rates;
    QString error;
    ASSERT_TRUE(ReadEnvPriceWorkbook(file, rates, &error)) << error.toStdString();
    ASSERT_EQ(rates.size(), 3u);
    const struct
    {
        const char *code;
        int year;
        TDecimal rate;
    } expected[] = {{"17 01 01", 2024, 12.5_d}, {"17 01 03", 2024, 12.5_d}, {"17 01 05", 2025, 7.25_d}};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(rates[i].ProductCode, QLatin1String(expected[i].code));
        EXPECT_EQ(rates[i].Year, expected[i].year);
        EXPECT_EQ(rates[i].RateWithoutHydration, expected[i].rate);
        EXPECT_EQ(rates[i].RateAfterHydration, expected[i].rate);
        EXPECT_EQ(rates[i].ProductId, 0);
    }

    // Through the rate list: two of the codes are products of the station.
    exec(QStringLiteral("delete from ODPADY_STAWKI"));
    // (once for the program's database: a code names the first product that has it)
    if (scalar(QStringLiteral("select count(*) from TAB_1 where KOD = '17 01 01'")) == QStringLiteral("0")) {
        AddWasteProduct(QStringLiteral("17 01 01"), QStringLiteral("Odpady betonu"));
        AddWasteProduct(QStringLiteral("17 01 03"), QStringLiteral("Odpady ceramiki"));
    }
    const int a = scalar(QStringLiteral("select min(ID) from TAB_1 where KOD = '17 01 01'")).toInt();
    EnvPriceFileAsker() = [file](QWidget *) { return file; };
    TFormEnvPriceList list(nullptr, nullptr, &opt());
    vyktest::TBoxAnswer boxes;
    list.actListImportExecute();
    ASSERT_EQ(boxes.Texts.size(), 1);
    EXPECT_TRUE(boxes.Texts[0].startsWith(QStringLiteral("Zostało zaimportowanych 2 rekordów")))
        << boxes.Texts[0].toStdString();
    ASSERT_EQ(list.gridList->model()->rowCount(), 2);
    std::vector<TWasteEnvPrice> stored;
    for (int row = 0; row < 2; ++row)
        if (list.RateAt(row).ProductId == a)
            stored.push_back(list.RateAt(row));
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].RateAfterHydration, 12.5_d);

    // The list's export goes through the grid export wizard on the grid's rows.
    const QString out = dir.filePath(QStringLiteral("export.xlsx"));
    bool held = false;
    bool written = false;
    vyktest::OnNextModal<TFormWizard>([&](TFormWizard *w) {
        held = !list.gridList->isEnabled();
        EXPECT_EQ(w->DataSet, list.gridList->model());
        w->NextPage();
        w->NextPage();
        written = w->WriteSpreadsheet(out);
        w->reject();
    });
    list.actListExportExecute();
    EXPECT_TRUE(held) << "the grid is held while the wizard runs";
    EXPECT_TRUE(list.gridList->isEnabled());
    ASSERT_TRUE(written);
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"),
            {QStringLiteral("-c"),
             QStringLiteral("import sys, openpyxl\nws = openpyxl.load_workbook(sys.argv[1]).active\n"
                            "print(ws.max_row, '|'.join(str(c.value) for c in ws[1]), ws['B2'].value, ws['E2'].value)"),
             out});
    p.waitForFinished(30000);
    EXPECT_EQ(QString::fromUtf8(p.readAllStandardOutput()).trimmed(),
              QStringLiteral("3 Rok|Kod|Nazwa|Stawka bez uwodnienia|Stawka po uwodnieniu 17 01 01 12.5"))
        << p.readAllStandardError().toStdString();
    EnvPriceFileAsker() = nullptr;
}

using EnvPriceImportFile = WasteDbTest;

INSTANTIATE_TEST_SUITE_P(Workbooks, EnvPriceImport, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool> &i) { return i.param ? "xlsx" : "xls"; });

TEST_F(EnvPriceImportFile, AnEmptyWorkbookImportsNothingAndABadFileIsTold)
{
    QTemporaryDir dir;
    QProcess p;
    const QString file = dir.filePath(QStringLiteral("empty.xlsx"));
    p.start(QStringLiteral("/usr/bin/python3"),
            {QStringLiteral("-c"),
             QStringLiteral("import sys, openpyxl\nwb = openpyxl.Workbook(); ws = wb.active\n"
                            "ws.cell(row=6, column=1, value='17 01 01'); ws.cell(row=6, column=2, value=2024)\n"
                            "ws.cell(row=6, column=3, value=3)\nwb.save(sys.argv[1])"),
             file});
    p.waitForFinished(30000);
    ASSERT_EQ(p.exitCode(), 0);
    std::vector<TWasteEnvPrice> rates;
    ASSERT_TRUE(ReadEnvPriceWorkbook(file, rates, nullptr));
    EXPECT_TRUE(rates.empty()); // its first four rows are empty

    const QString bad = dir.filePath(QStringLiteral("bad.xlsx"));
    QFile f(bad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("not a workbook");
    f.close();
    EnvPriceFileAsker() = [bad](QWidget *) { return bad; };
    TFormEnvPriceList list(nullptr, nullptr, &opt());
    vyktest::TBoxAnswer boxes;
    list.actListImportExecute();
    ASSERT_EQ(boxes.Texts.size(), 1);
    EXPECT_TRUE(boxes.Texts[0].contains(QStringLiteral("bad.xlsx"))) << boxes.Texts[0].toStdString();
    EnvPriceFileAsker() = nullptr;
}

// A workbook with good rates that also carries a part over the reader's limit (a
// damaged or hostile file): the operator is told which file and which limit, and not
// one rate is stored, not even those of the good sheet.
TEST_F(EnvPriceImportFile, AWorkbookOverTheLimitIsToldAndStoresNothing)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("stawki-duze.xlsx"));
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"),
            {QStringLiteral("-c"),
             QStringLiteral("import sys, zipfile, openpyxl\n"
                            "wb = openpyxl.Workbook(); ws = wb.active\n"
                            "ws.append(('17 01 01', 2024, 12.5)); ws.append(('17 01 03', 2024, 3))\n"
                            "wb.save(sys.argv[1])\n"
                            "z = zipfile.ZipFile(sys.argv[1], 'a', zipfile.ZIP_DEFLATED)\n"
                            "with z.open('xl/worksheets/sheet2.xml', 'w', force_zip64=True) as f:\n"
                            "    block = b' ' * (1 << 20)\n"
                            "    for i in range(100): f.write(block)\n"
                            "z.close()\n"),
             file});
    ASSERT_TRUE(p.waitForFinished(60000));
    ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().constData();
    exec(QStringLiteral("delete from ODPADY_STAWKI"));
    std::vector<TWasteEnvPrice> rates;
    QString error;
    EXPECT_FALSE(ReadEnvPriceWorkbook(file, rates, &error));
    EXPECT_TRUE(rates.empty());
    EXPECT_EQ(error, ImportTooBigText(file, -1, TSheetReader::MaxPartBytes, QStringLiteral("xl/worksheets/sheet2.xml")));

    EnvPriceFileAsker() = [file](QWidget *) { return file; };
    TFormEnvPriceList list(nullptr, nullptr, &opt());
    vyktest::TBoxAnswer boxes;
    list.actListImportExecute();
    EnvPriceFileAsker() = nullptr;
    ASSERT_EQ(boxes.Texts.size(), 1);
    EXPECT_TRUE(boxes.Texts[0].contains(error)) << boxes.Texts[0].toStdString();
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from ODPADY_STAWKI")), QStringLiteral("0"));
}
