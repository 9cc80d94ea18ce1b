// The waste record card's print and workbook: the form of the card's year, the
// preview's buttons, the card as printed (read back from its PDF with Poppler), a
// missing template, and the workbook read back by openpyxl: its title and REGON cells
// by year, its masses as numbers, the sum row's formulas with their values.
#include <gtest/gtest.h>

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QToolButton>

#include "core/vykPlatform.h"
#include "printouts/cManagerReceipt.h"
#include "printouts/support/PdfReadBack.h"
#include "printouts/vykReportOutput.h"
#include "waste/cManagerWastePrint.h"
#include "waste/support/WasteFixture.h"

using namespace DecimalLiterals;

namespace {

TWasteKEO Card(int year, int lines)
{
    TWasteKEO c;
    c.CurrentUserName = [] { return QStringLiteral("Nowak Jan"); };
    c.Id = 3;
    c.Year = year;
    c.CardNumber = QStringLiteral("4/%1").arg(year);
    c.Waste.Id = 9;
    c.Waste.Code = QStringLiteral("15 01 01");
    c.Waste.Name = QStringLiteral("Opakowania z papieru i tektury");
    c.Holder.Name = QStringLiteral("Makulatex");
    c.Holder.Address = QStringLiteral("ul. Długa 5/3");
    c.Holder.PostCode = QStringLiteral("00-001 Kraków");
    c.Holder.Regon = QStringLiteral("REG123");
    c.Holder.Nip = QStringLiteral("NIP999");
    c.Place.Address = QStringLiteral("Wola 15");
    c.Place.PostCode = QStringLiteral("32-002 Wola");
    c.IsZb = true;
    c.HasPcb = false;
    for (int n = 0; n < lines; ++n) {
        TWasteKeoLine l;
        l.Month = unsigned(n % 12 + 1);
        l.ProductId = 9;
        // The second line alone has a code that goes beyond the card's own; the tests expect that
        // ending after the month, as "luty (a)".
        l.ProductCode = n == 1 ? QStringLiteral("15 01 01 a") : QStringLiteral("15 01 01");
        l.MassZb = TDecimal(1250) + TDecimal(n);
        // A transferred mass on the first line only, so the sum of that column must equal this one
        // mass, 0.5 in the workbook.
        l.MassTransferred = n == 0 ? 500_d : TDecimal();
        l.KpoNumbersIn = QStringLiteral("K/%1").arg(n + 1);
        l.UserName = QStringLiteral("Nowak Jan");
        c.Lines.push_back(l);
    }
    return c;
}

// Lets a print run from PrintKeo to a finished PDF with nobody at the screen. The preview's show
// hook notes what the window offers and clicks its quick export, and the export hands the file's
// path to the replaced ReportOpenFile, which keeps it in pdf for the test to read back.
class KeoPrint : public WasteDbTest
{
protected:
    void SetUp() override
    {
        WasteDbTest::SetUp();
        // The form templates come from the source tree; the two string literals are joined at
        // compile time, so VYK_SOURCE_DIR has to be a literal too.
        PrinterTemplateFolderOverride = QStringLiteral(VYK_SOURCE_DIR "/printouts/printer");
        // The opener is shared by the whole test program, so the former one is kept and put back
        // in TearDown.
        savedOpen = vykreport::ReportOpenFile;
        // Stands in for opening the file: the path is kept and success is answered.
        vykreport::ReportOpenFile = [this](const QString &f) {
            pdf = f;
            return true;
        };
        // The toolbar is looked at here, while the window exists; after PrintKeo returns, the
        // tests have only the two fields to go by.
        vykreport::TFormReportPreview::ShowHook = [this](vykreport::TFormReportPreview &w) {
            ++previews;
            fullToolbar = w.HasExportButton();
            w.QuickExportButton()->click();
        };
    }
    void TearDown() override
    {
        // Both hooks hold this fixture's this pointer, so they must go before the fixture does; a
        // later preview would otherwise call into a destroyed object.
        vykreport::TFormReportPreview::ShowHook = nullptr;
        vykreport::ReportOpenFile = savedOpen;
        PrinterTemplateFolderOverride.clear();
        // Only the last exported file is known here. A test that prints twice removes the first
        // file itself, and one that prints nothing leaves the path empty.
        if (!pdf.isEmpty())
            QFile::remove(pdf);
        WasteDbTest::TearDown();
    }
    // The workbook's cells: value, formula or number format, by reference.
    QJsonObject ReadBook(const QString &file)
    {
        // The script reads the first sheet without data_only, so a formula comes back as its text.
        // Each filled cell becomes [value, number format, Python type name] under its reference,
        // such as "F21". Empty cells are left out, which is why the tests ask contains() to prove
        // that a cell is empty.
        QProcess p;
        p.start(QStringLiteral("/usr/bin/python3"),
                {QStringLiteral("-c"), QStringLiteral("import json,sys,openpyxl\n"
                                                      "wb=openpyxl.load_workbook(sys.argv[1])\n"
                                                      "ws=wb.worksheets[0]\n"
                                                      "out={'sheets':wb.sheetnames,'cells':{}}\n"
                                                      "for row in ws.iter_rows():\n"
                                                      "  for c in row:\n"
                                                      "    if c.value is not None:\n"
                                                      "      out['cells'][c.coordinate]=[c.value,c.number_format,type(c.value).__name__]\n"
                                                      "out['merged']=[str(m) for m in ws.merged_cells.ranges]\n"
                                                      "print(json.dumps(out))\n"),
                 file});
        EXPECT_TRUE(p.waitForFinished(30000));
        EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
        // Output that is not JSON gives an empty object, so the checks that follow fail on their
        // values and do not crash.
        return QJsonDocument::fromJson(p.readAllStandardOutput()).object();
    }
    std::function<bool(const QString &)> savedOpen;
    // Path of the last exported PDF; empty until an export has reached the opener.
    QString pdf;
    int previews = 0;
    bool fullToolbar = false;
    QTemporaryDir dir;
};

} // namespace

TEST(KeoTemplates, TheFormOfTheCardsYear)
{
    // The years stand on both sides of each change of form: 2014 and 2015, 2018 and 2019. 2010 and
    // 2024 show that the first and the last form also hold further out.
    const std::pair<int, const char *> cases[] = {
        {2010, "repcard"}, {2014, "repcard"}, {2015, "repcard_2015"}, {2018, "repcard_2015"}, {2019, "repcard_2019"},
        {2024, "repcard_2019"}};
    for (const auto &[year, name] : cases)
        EXPECT_EQ(TManagerWastePrint::KeoTemplateName(year), QLatin1String(name)) << year;
}

TEST_F(KeoPrint, ThePreviewShowsTheLiveLinesOnTheFormOfTheYear)
{
    // Three lines give January, February and March; with the third deleted, "marzec" must be
    // missing from the page.
    TWasteKEO c = Card(2019, 3);
    c.Lines[2].SetDeleted(true);
    TManagerWastePrint *m = TManagerWastePrint::GetInstance();
    // The second argument decides the preview's toolbar: false here leaves out the export button
    // that HasExportButton looks for, true further down brings it. The quick export works in both
    // cases.
    ASSERT_EQ(m->PrintKeo(c, false), 1) << m->LastError.toStdString();
    EXPECT_EQ(previews, 1);
    EXPECT_FALSE(fullToolbar);
    EXPECT_EQ(m->PrintCopy().Lines.size(), 2u); // the deleted line is not printed
    ASSERT_FALSE(pdf.isEmpty());
    const auto pages = vyktest::ReadPdf(pdf);
    ASSERT_EQ(pages.size(), 1u);
    const QString &all = pages[0].All;
    EXPECT_TRUE(all.contains(QStringLiteral("KARTA EWIDENCJI ODPADÓW"))) << all.toStdString();
    EXPECT_TRUE(all.contains(QStringLiteral("4/2019")));
    EXPECT_TRUE(all.contains(QStringLiteral("Makulatex")));
    EXPECT_TRUE(all.contains(QStringLiteral("styczeń")));
    EXPECT_TRUE(all.contains(QStringLiteral("luty (a)"))) << all.toStdString();
    EXPECT_FALSE(all.contains(QStringLiteral("marzec")));
    // Kilograms are printed as tonnes with three decimals: 1250 becomes 1,250. The sum is 1250 +
    // 1251 = 2501, so 2,501; with the deleted line's 1252 it would be 3,753.
    EXPECT_TRUE(all.contains(QStringLiteral("1,250")));
    EXPECT_TRUE(all.contains(QStringLiteral("2,501"))); // the sum of the two live lines
    EXPECT_TRUE(all.contains(QStringLiteral("Nie dotyczy")));
    EXPECT_FALSE(all.contains(QStringLiteral("REG123"))); // no REGON on the 2019 form

    // The first PDF is removed and its path cleared before the second print, since TearDown knows
    // one path only and a stale one could pass for the new result.
    QFile::remove(pdf);
    pdf.clear();
    // A card of 2014 takes the oldest form, whose title has ODPADU in place of ODPADÓW and which
    // does print the holder's REGON.
    TWasteKEO old = Card(2014, 1);
    old.HasPcb = true;
    old.PcbPercent = 0;
    ASSERT_EQ(m->PrintKeo(old, true), 1);
    EXPECT_TRUE(fullToolbar);
    const auto oldPages = vyktest::ReadPdf(pdf);
    ASSERT_EQ(oldPages.size(), 1u);
    EXPECT_TRUE(oldPages[0].All.contains(QStringLiteral("KARTA EWIDENCJI ODPADU")));
    EXPECT_TRUE(oldPages[0].All.contains(QStringLiteral("REG123")));
}

TEST_F(KeoPrint, AMissingTemplateShowsNothing)
{
    // The fixture's temporary folder is empty, so no form is found in it; TearDown clears the
    // override.
    PrinterTemplateFolderOverride = dir.path();
    TManagerWastePrint *m = TManagerWastePrint::GetInstance();
    // -1 tells that nothing was printed, where a shown preview gives 1. The hook's counter
    // confirms that no window was opened.
    EXPECT_EQ(m->PrintKeo(Card(2020, 2), true), -1);
    EXPECT_EQ(previews, 0);
    EXPECT_EQ(m->PrintCopy().Lines.size(), 2u); // the copy is made before the template is looked for
}

TEST_F(KeoPrint, TheWorkbookHoldsNumbersAndSumsWithTheirValues)
{
    const QString file = dir.filePath(QStringLiteral("keo.xlsx"));
    // Twelve lines fill rows 21 to 32, one for each month.
    TWasteKEO c = Card(2019, 12);
    ASSERT_TRUE(TManagerWastePrint::GetInstance()->SaveKeoWorkbook(c, file));
    const QJsonObject book = ReadBook(file);
    EXPECT_EQ(book.value(QStringLiteral("sheets")).toArray().first().toString(), QStringLiteral("KEO Excel"));
    const QJsonObject cells = book.value(QStringLiteral("cells")).toObject();
    // For a cell that is missing, at() gives an undefined value, which turns into an empty string
    // or 0, so a wrong reference fails its check without stopping the test.
    auto value = [&](const char *ref) { return cells.value(QLatin1String(ref)).toArray().at(0); };
    auto format = [&](const char *ref) { return cells.value(QLatin1String(ref)).toArray().at(1).toString(); };
    EXPECT_EQ(value("A1").toString(), QStringLiteral("KARTA EWIDENCJI ODPADÓW"));
    EXPECT_FALSE(cells.contains(QStringLiteral("N8"))); // no REGON cells in 2019
    EXPECT_FALSE(cells.contains(QStringLiteral("O8")));
    EXPECT_EQ(value("N1").toString(), QStringLiteral("4/2019"));
    EXPECT_EQ(value("R1").toDouble(), 2019.0);
    // The card has no PCB, so the cell holds words; a card with a percentage gets the number here,
    // as the older card's test shows.
    EXPECT_EQ(value("E6").toString(), QStringLiteral("Nie dotyczy"));
    EXPECT_EQ(value("E16").toString(), QStringLiteral("[   ]"));
    EXPECT_EQ(value("H16").toString(), QStringLiteral("[ X ]"));
    EXPECT_EQ(value("B11").toString(), QStringLiteral("ul. Długa 5/3"));
    // The holder's PostCode is "00-001 Kraków"; this cell takes the town alone.
    EXPECT_EQ(value("J10").toString(), QStringLiteral("Kraków"));
    EXPECT_EQ(value("A21").toString(), QStringLiteral("styczeń"));
    EXPECT_EQ(value("A22").toString(), QStringLiteral("luty (a)"));
    // 1,250 (the station's separator) goes in as the number 1.25.
    EXPECT_EQ(cells.value(QStringLiteral("F21")).toArray().at(2).toString(), QStringLiteral("float"));
    EXPECT_DOUBLE_EQ(value("F21").toDouble(), 1.25);
    EXPECT_EQ(format("F21"), QStringLiteral("#,##0.000"));
    // 500 kilograms of the first line, written as tonnes.
    EXPECT_DOUBLE_EQ(value("N21").toDouble(), 0.5);
    EXPECT_FALSE(cells.contains(QStringLiteral("B21"))); // no mass: an empty cell
    EXPECT_EQ(value("G21").toString(), QStringLiteral("K/1"));
    EXPECT_EQ(value("Q21").toString(), QStringLiteral("Nowak Jan"));
    // Twelve lines: the sums in row 33 over rows 21 to 32.
    EXPECT_EQ(value("A33").toString(), QStringLiteral("Suma"));
    // The sum row comes right after the last line, so its place and its range both depend on the
    // number of lines: 21 + 12 = 33.
    EXPECT_EQ(value("F33").toString(), QStringLiteral("=SUM(F21:F32)"));
    // The formula is written even for a column in which no line has a mass.
    EXPECT_EQ(value("B33").toString(), QStringLiteral("=SUM(B21:B32)"));
    EXPECT_EQ(format("F33"), QStringLiteral("#,##0.000"));
    EXPECT_TRUE(book.value(QStringLiteral("merged")).toArray().contains(QStringLiteral("A1:K2")));

    // The cached values of the sums, as a reader that does not calculate sees them.
    QProcess p;
    // openpyxl does not calculate; with data_only it returns the result stored beside each
    // formula, or None if there is none. So the writer must have worked out the sums itself: 12 ×
    // 1250 + (0 + 1 + … + 11) = 15066 kilograms, that is 15.066, and 0.5 for the single
    // transferred mass.
    p.start(QStringLiteral("/usr/bin/python3"),
            {QStringLiteral("-c"),
             QStringLiteral("import sys,openpyxl\nws=openpyxl.load_workbook(sys.argv[1],data_only=True).worksheets[0]\n"
                            "print(ws['F33'].value, ws['N33'].value)\n"),
             file});
    ASSERT_TRUE(p.waitForFinished(30000));
    EXPECT_EQ(QString::fromUtf8(p.readAllStandardOutput()).trimmed(), QStringLiteral("15.066 0.5"));
}

TEST_F(KeoPrint, TheWorkbookOfAnOlderCardAndOfOneWithoutLines)
{
    const QString file = dir.filePath(QStringLiteral("old.xlsx"));
    // 2018 is the last year before the 2019 form, and a card with no lines has nothing to sum.
    TWasteKEO c = Card(2018, 0);
    c.HasPcb = true;
    c.PcbPercent = 12;
    ASSERT_TRUE(TManagerWastePrint::GetInstance()->SaveKeoWorkbook(c, file));
    const QJsonObject cells = ReadBook(file).value(QStringLiteral("cells")).toObject();
    auto value = [&](const char *ref) { return cells.value(QLatin1String(ref)).toArray().at(0); };
    EXPECT_EQ(value("A1").toString(), QStringLiteral("KARTA EWIDENCJI ODPADU"));
    EXPECT_EQ(value("N8").toString(), QStringLiteral("REGON"));
    EXPECT_EQ(value("O8").toString(), QStringLiteral("REG123"));
    EXPECT_EQ(value("E6").toDouble(), 12.0);
    EXPECT_FALSE(cells.contains(QStringLiteral("A21")));
    EXPECT_FALSE(cells.contains(QStringLiteral("A22"))); // no sum row

    // A file that cannot be written is told.
    TManagerWastePrint *m = TManagerWastePrint::GetInstance();
    // The folders on this path do not exist, so the save has to return false and leave a reason in
    // LastError.
    EXPECT_FALSE(m->SaveKeoWorkbook(c, dir.filePath(QStringLiteral("no/such/folder/k.xlsx"))));
    EXPECT_FALSE(m->LastError.isEmpty());
}
