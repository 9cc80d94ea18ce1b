// Cash slip printing through the shipped templates: KP and KW slips, plain and with
// net and VAT, printed to PDF and read back with Poppler; A4, two copies on one A4
// sheet and A5, turned or not; dot-matrix bytes against golden files; the editor
// printing after the save and the list's preview and print; a slip without lines and
// a missing template print nothing, the missing template told to the operator.

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>

#include <algorithm>
#include <cstdio>

#include "core/vykResources.h"
#include "invoices/cash/cManagerKpReceipt.h"
#include "invoices/cash/frmKpDetail.h"
#include "invoices/cash/frmKpList.h"
#include "invoices/cash/modKp.h"
#include "invoices/support/InvoicesFixture.h"
#include "printouts/cManagerReceipt.h"
#include "printouts/engine/vykReportPaint.h"
#include "printouts/support/PdfReadBack.h"
#include "printouts/vykReportOutput.h"
#include "support/WindowDriver.h"

using namespace DecimalLiterals;
using namespace vykreport;

namespace {

// VYK_SOURCE_DIR has to be a string literal, because it is joined to the rest of the path at
// compile time. The trailing slash matters: file names are appended directly.
const QString kGoldenDir = QStringLiteral(VYK_SOURCE_DIR "/tests/invoices/data/");

// Builds a slip line whose gross follows from its net and rate: "100" at 23 gives 123.00, "10" at
// 8 gives 10.80. The net comes in as text so that it becomes an exact decimal without passing
// through a double.
TItemKpLine Line(const QString &what, const char *net, int rate, int kind = 0)
{
    TItemKpLine l;
    l.Description = what;
    l.Net = TDecimal::FromString(QString::fromLatin1(net));
    l.VatRate = rate;
    l.VatKind = kind;
    // The VAT amount is rounded to money before it is added, so the gross is the net plus a whole
    // number of grosze.
    l.Gross = l.Net + TInvoice::RoundMoney(TDecimal(rate) * l.Net * 0.01_d);
    l.Account = QStringLiteral("131-01");
    return l;
}

} // namespace

// Fixture that stores slips through a real module, prints them into files of a temporary folder
// and reads the result back. The template folder, the output file and the preview hook are
// process-wide settings, so SetUp points them at this test and TearDown clears them again. Tests
// start from the same station options and change just the ones they are about.
class CashSlipPrint : public InvoicesDbTest
{
protected:
    void SetUp() override
    {
        // The base comes first, since the module and the printer below are both built on its
        // options.
        InvoicesDbTest::SetUp();
        kp = std::make_unique<TModuleKp>(nullptr, &opt());
        // Only a borrowed pointer: the module stays owned by kp.
        ModuleKp = kp.get();
        // Printing uses the templates in the source tree, so a change to a shipped template shows
        // up in these tests.
        PrinterTemplateFolderOverride = QStringLiteral(VYK_SOURCE_DIR "/printouts/printer");
        // The baseline is a graphic A4 slip, gross amounts only, one copy, upright, date without
        // time. Paper format 0 is A4, 1 is two copies on an A4 sheet and 2 is A5.
        opt().KpGraphicMode = true;
        opt().KpPrintNetAndVat = false;
        opt().KpPaperFormat = 0;
        opt().KpDefaultPrinter = true;
        opt().KpCopies = 1;
        opt().KpDateWithTime = false;
        opt().Degree90 = false;
        printer = TManagerKpReceipt::GetInstance(&opt());
        // Set this variable to look at the printouts after a run; the folder then survives the
        // test and its path goes to stderr.
        if (qEnvironmentVariableIsSet("VYK_KEEP_PRINTOUTS")) {
            dir.setAutoRemove(false);
            std::fprintf(stderr, "printouts in %s\n", qPrintable(dir.path()));
        }
        // A fallback target for tests that print without naming a file of their own.
        ReportPrintToFile = dir.filePath(QStringLiteral("printed.pdf"));
        // The hook captures this fixture, so it must not outlive it; TearDown clears it first.
        TFormReportPreview::ShowHook = [this](TFormReportPreview &) { ++previews; };
    }
    // Clears the globals before the objects go. A hook left behind would call into a destroyed
    // fixture, and a left-over folder or file name would steer the next test's printing. The base
    // is torn down last, after the module built on it.
    void TearDown() override
    {
        TFormReportPreview::ShowHook = nullptr;
        ReportPrintToFile.clear();
        PrinterTemplateFolderOverride.clear();
        TManagerKpReceipt::ReleaseInstance();
        kp.reset();
        InvoicesDbTest::TearDown();
    }

    // A stored slip of the kind with two lines, issued 2031-03-03 10:15.
    int StoredSlip(int kind)
    {
        TItemKpData slip;
        slip.Kind = kind;
        // The counter moves on with each stored slip, so numbers do not repeat, and a test can
        // rebuild the number it expects from sequence right after the call.
        slip.Number = QStringLiteral("%1/2031").arg(++sequence);
        slip.SellerId = 1;
        // The seller's lines are parted by "\n\r" and the customer's by "\r\n", so both orders go
        // through the splitting into printed rows.
        slip.SellerText = QStringLiteral("Żwirownia Sp. z o.o.\n\rLeśna 5\n\r05-800 Pruszków\n\rNIP: 534-000-11-22");
        slip.CustomerId = 101;
        slip.CustomerText = QStringLiteral("Budex S.A.\r\nPolna 1\r\n00-001 Warszawa");
        // The gross amounts are 123.00 and 50.00, which makes the printed total 173,00. The second
        // line has rate 0 with VAT kind 1, which prints as "zw" and not as a percentage.
        slip.AddLine(Line(QStringLiteral("Piasek płukany"), "100", 23));
        slip.AddLine(Line(QStringLiteral("Szkolenie"), "50", 0, 1));
        const int id = kp->SaveKp(slip);
        // EXPECT and not ASSERT: the fatal form returns without a value and does not compile in a
        // function that returns int.
        EXPECT_GT(id, 0) << kp->LastError.toStdString();
        // The issue time is overwritten after the save so that the printed date is predictable. It
        // is not midnight, so a time that is printed by mistake can be seen.
        exec(QStringLiteral("update KP_DANE set DATA_WYSTAWIENIA = timestamp '2031-03-03 10:15:00' where ID = %1")
                 .arg(id));
        return id;
    }
    // Each call prints to a new file name, so a print that writes nothing cannot pass on the pages
    // of an earlier one. A failed print or an empty file is recorded as a failure, but the
    // function still returns what it read.
    std::vector<vyktest::PdfPageText> PrintToPdf(int id)
    {
        const QString file = dir.filePath(QStringLiteral("kp%1.pdf").arg(++files));
        ReportPrintToFile = file;
        EXPECT_TRUE(printer->PrintKp(id, 0, true)) << printer->LastFailure;
        const auto pages = vyktest::ReadPdf(file);
        EXPECT_FALSE(pages.empty()) << file.toStdString();
        return pages;
    }
    // The words on the same printed row as the first word equal to text.
    static QString RowOf(const vyktest::PdfPageText &page, const QString &text)
    {
        // Rows are rebuilt from positions on the page. Comparing the centres of the boxes, not
        // their tops, keeps words of different height on one row. If the word is not found the
        // rectangle is null, no word is collected and the result is an empty string.
        const QRectF at = vyktest::FindWord(page, text);
        std::vector<const vyktest::PdfWord *> row;
        for (const auto &w : page.Words)
            if (!at.isNull() && std::abs(w.Box.center().y() - at.center().y()) < 1.5)
                row.push_back(&w);
        // Left to right by position, so the result does not depend on the order in which the PDF
        // yields its words.
        std::sort(row.begin(), row.end(), [](auto *a, auto *b) { return a->Box.left() < b->Box.left(); });
        QStringList words;
        for (const auto *w : row)
            words << w->Text;
        return words.join(QLatin1Char(' '));
    }
    // Counts in the prepared report of the latest print, because the splitter is an object without
    // text and the words read from the PDF would not show it.
    int SplittersPrinted() const
    {
        int n = 0;
        for (const TPreparedPage &p : printer->Report().Prepared().Pages)
            for (const TPreparedObject &o : p.Objects)
                n += o.Name == QLatin1String("LineReportSplitter") ? 1 : 0;
        return n;
    }

    std::unique_ptr<TModuleKp> kp;
    // Not owned here: it comes from GetInstance and is given up through ReleaseInstance.
    TManagerKpReceipt *printer = nullptr;
    int previews = 0;
    int files = 0;
    // Static because googletest builds a new fixture object for each test; an ordinary member
    // would start again at 0 and repeat slip numbers.
    static inline int sequence = 0;
};

TEST_F(CashSlipPrint, KpPrintsItsPartiesLinesTotalAndSignatures)
{
    // With format 0 the slip is one copy on one page, which is why no splitter is expected further
    // down.
    const auto pages = PrintToPdf(StoredSlip(kpReceipt));
    ASSERT_EQ(pages.size(), 1u);
    const auto &page = pages[0];
    const QString all = page.All;
    EXPECT_TRUE(all.contains("Dowód wpłaty")) << all.toStdString();
    EXPECT_FALSE(all.contains("wypłaty"));
    EXPECT_TRUE(all.contains(QStringLiteral("Nr KP %1/2031").arg(sequence)));
    EXPECT_TRUE(all.contains("dnia 2031-03-03"));
    // The stored time is 10:15, but KpDateWithTime is off in the baseline.
    EXPECT_FALSE(all.contains("10:15"));
    EXPECT_TRUE(all.contains("Żwirownia Sp. z o.o."));
    EXPECT_TRUE(all.contains("NIP: 534-000-11-22"));
    // The lookup takes a single whole word, "Od", while the comparison covers the full row it
    // stands on.
    EXPECT_EQ(RowOf(page, "Od"), "Od kogo: Budex S.A.");
    EXPECT_TRUE(all.contains("00-001 Warszawa"));
    EXPECT_EQ(RowOf(page, "Lp."), "Lp. Za co Winien Kasa Ma Konto");
    EXPECT_EQ(RowOf(page, "Piasek"), "1. Piasek płukany 123,00 131-01");
    EXPECT_EQ(RowOf(page, "Szkolenie"), "2. Szkolenie 50,00 131-01");
    // The payment type is printed at the same height as the total, so it belongs to the row.
    // 123,00 + 50,00 = 173,00.
    EXPECT_EQ(RowOf(page, "Razem:"), "Typ płatności: gotówka Razem: 173,00 zł");
    // simplified() reduces runs of whitespace to one space, matching the single spaces RowOf puts
    // between words.
    EXPECT_EQ(RowOf(page, "Słownie:"), "Słownie: " + TInvoice::AmountInWords(173_d, strtxtInvoicePLN).simplified());
    for (const char *w : {"Wystawił", "Sprawdził", "Zatwierdził", "Rap. kasowy", "Otrzymałem", "podpis kasjera"})
        EXPECT_TRUE(all.contains(QString::fromUtf8(w))) << w;
    // This signature belongs to the KW slip; the KwWithNetAndVat test expects it there.
    EXPECT_FALSE(all.contains("Wypłaciłem"));
    EXPECT_FALSE(all.contains("Netto"));
    EXPECT_EQ(SplittersPrinted(), 0);

    // The date with its time when the station says so.
    opt().KpDateWithTime = true;
    EXPECT_TRUE(PrintToPdf(printer->PrintedKp().Id)[0].All.contains("dnia 2031-03-03 10:15:00"));
}

TEST_F(CashSlipPrint, KwWithNetAndVat)
{
    // Must be set before printing: it selects the template with the extra net and VAT columns,
    // checked through LastTemplate.
    opt().KpPrintNetAndVat = true;
    const int id = StoredSlip(kpPayment);
    const auto pages = PrintToPdf(id);
    ASSERT_EQ(pages.size(), 1u);
    const auto &page = pages[0];
    EXPECT_TRUE(printer->LastTemplate.endsWith(QStringLiteral("kw_graphic_ext.vrt")));
    EXPECT_TRUE(page.All.contains("Dowód wypłaty")) << page.All.toStdString();
    EXPECT_TRUE(page.All.contains(QStringLiteral("Nr KW %1/2031").arg(sequence)));
    EXPECT_EQ(RowOf(page, "Komu:"), "Komu: Budex S.A.");
    EXPECT_EQ(RowOf(page, "Lp."), "Lp. Za co Netto Vat [%] Winien Kasa Ma Konto");
    EXPECT_EQ(RowOf(page, "Piasek"), "1. Piasek płukany 100,00 23% 123,00 131-01");
    // VAT kind 1 shows "zw" where the first line shows "23%", and net equals gross.
    EXPECT_EQ(RowOf(page, "Szkolenie"), "2. Szkolenie 50,00 zw 50,00 131-01");
    EXPECT_TRUE(page.All.contains("Otrzymałem"));
    EXPECT_TRUE(page.All.contains("Wypłaciłem"));
    // Variables by any letter case; a name the slip does not know is left alone.
    QString v;
    EXPECT_TRUE(printer->KpGetValue(QStringLiteral("p_009_text"), v));
    EXPECT_EQ(v, QStringLiteral("Komu"));
    // The customer text has three lines, and this variable yields the third. The next one,
    // P_012_VALUE, is a known name with no line left for it, so the call succeeds with an empty
    // text, unlike an unknown name, which returns false.
    EXPECT_TRUE(printer->KpGetValue(QStringLiteral("P_011_VALUE"), v));
    EXPECT_EQ(v, QStringLiteral("00-001 Warszawa"));
    EXPECT_TRUE(printer->KpGetValue(QStringLiteral("P_012_VALUE"), v));
    EXPECT_EQ(v, QString());
    EXPECT_FALSE(printer->KpGetValue(QStringLiteral("NO_SUCH_NAME"), v));
}

TEST_F(CashSlipPrint, PaperFormatsAndTurnedPages)
{
    const int id = StoredSlip(kpReceipt);
    // A4/2: two copies on one sheet, the splitter between them only.
    opt().KpPaperFormat = 1;
    auto pages = PrintToPdf(id);
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pages[0].All.count("Dowód wpłaty"), 2) << pages[0].All.toStdString();
    EXPECT_EQ(pages[0].All.count("Piasek"), 2);
    EXPECT_EQ(SplittersPrinted(), 1);
    // The first title found marks the upper copy. The checks below want the splitter more than 60
    // mm under it and above 237 mm (297 - 60), so between the copies and not at an edge.
    const double firstCopy = vyktest::FindWord(pages[0], QStringLiteral("Dowód")).top();
    // Stays 0 if there is no splitter, which then fails the lower bound.
    double splitterY = 0;
    for (const TPreparedObject &o : printer->Report().Prepared().Pages[0].Objects)
        if (o.Name == QLatin1String("LineReportSplitter"))
            splitterY = o.Rect.top();
    EXPECT_GT(splitterY, firstCopy + 60);
    EXPECT_LT(splitterY, 297 - 60);

    // Turned, A4 lies on its side; A5 goes to the printer as a custom sheet of its own
    // sides instead of a landscape A5 that the printer turns.
    struct
    {
        // The format and the turn are the inputs; the rest is expected. Paper, width and height
        // are checked on the prepared page, sheet and orientation on the Qt layout made from it. A
        // turned A5 keeps its 210 x 148 sides and changes only from paper 11 to the custom 256.
        int format;
        bool turned;
        int paper;
        double width, height;
        bool onParent;
        QPageSize::PageSizeId sheet;
        QPageLayout::Orientation orientation;
    } cases[] = {
        {0, false, 9, 210, 297, false, QPageSize::A4, QPageLayout::Portrait},
        {0, true, 256, 297, 210, false, QPageSize::Custom, QPageLayout::Portrait},
        {2, false, 11, 210, 148, true, QPageSize::A5, QPageLayout::Landscape},
        {2, true, 256, 210, 148, true, QPageSize::Custom, QPageLayout::Portrait},
        {1, false, 9, 210, 297, false, QPageSize::A4, QPageLayout::Portrait},
    };
    // The same stored slip is printed for each case, so the differences come from the two options
    // alone.
    for (const auto &c : cases) {
        opt().KpPaperFormat = c.format;
        opt().Degree90 = c.turned;
        pages = PrintToPdf(id);
        ASSERT_EQ(pages.size(), 1u) << c.format << c.turned;
        const TPreparedReport &p = printer->Report().Prepared();
        EXPECT_EQ(p.Pages[0].PaperSize, c.paper) << c.format << c.turned;
        EXPECT_EQ(p.Pages[0].Width, c.width) << c.format << c.turned;
        EXPECT_EQ(p.Pages[0].Height, c.height) << c.format << c.turned;
        // The prepared sizes are compared exactly, but the PDF's page size gets 1 mm of play for
        // rounding in the file's own units.
        EXPECT_NEAR(pages[0].WidthMm, c.width, 1) << c.format << c.turned;
        EXPECT_NEAR(pages[0].HeightMm, c.height, 1) << c.format << c.turned;
        const QPageLayout sheet = PreparedPageLayout(p.Pages[0]);
        EXPECT_EQ(sheet.pageSize().id(), c.sheet) << c.format << c.turned;
        EXPECT_EQ(sheet.orientation(), c.orientation) << c.format << c.turned;
        EXPECT_EQ(pages[0].All.count("Dowód wpłaty"), c.format == 1 ? 2 : 1);
        // Fetched anew for each case and checked for null before use, as the flag below depends on
        // the paper format just printed.
        auto *sub = printer->Report().FindItem(QStringLiteral("SubreportMain"), TObjectKind::Subreport);
        ASSERT_NE(sub, nullptr);
        EXPECT_EQ(sub->PrintOnParent, c.onParent) << c.format;
        // The whole slip fits its page: the cashier's line is on it.
        EXPECT_TRUE(pages[0].All.contains("podpis kasjera")) << c.format;
    }
}

// Prints in text mode and compares the raw bytes with stored files: a plain KP as one copy, and a
// KW with net and VAT as two copies. Everything that varies between runs, the number and the issue
// time, is fixed in the database before printing.
TEST_F(CashSlipPrint, DotMatrixBytesMatchTheGoldenFiles)
{
    opt().KpGraphicMode = false;
    opt().MatrixESC = 0; // Epson
    opt().MatrixOEM = true;
    opt().MatrixEOP = true;
    struct
    {
        int kind;
        bool extended;
        int format;
        const char *golden;
    } cases[] = {
        {kpReceipt, false, 0, "kp_matrix_epson.bin"},
        {kpPayment, true, 1, "kw_matrix_ext_epson.bin"},
    };
    for (const auto &c : cases) {
        opt().KpPrintNetAndVat = c.extended;
        opt().KpPaperFormat = c.format;
        const int id = StoredSlip(c.kind);
        // The slip's number is the golden file's own.
        exec(QStringLiteral("update KP_DANE set NR_KP = '7/2031' where ID = %1").arg(id));
        const QString file = dir.filePath(QString::fromLatin1(c.golden));
        ReportPrintToFile = file;
        ASSERT_TRUE(printer->PrintKp(id, 0, true)) << printer->LastFailure;
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::ReadOnly));
        const QByteArray bytes = out.readAll();
        const QString golden = kGoldenDir + QString::fromLatin1(c.golden);
        // With this variable set, the current output becomes the golden file and the comparison
        // below then matches it by construction. Check the new file by eye; only the byte checks
        // after the comparison still test something.
        if (qEnvironmentVariableIsSet("VYK_WRITE_GOLDEN")) {
            QDir().mkpath(kGoldenDir);
            QFile g(golden);
            ASSERT_TRUE(g.open(QIODevice::WriteOnly));
            g.write(bytes);
        }
        QFile g(golden);
        ASSERT_TRUE(g.open(QIODevice::ReadOnly)) << golden.toStdString();
        EXPECT_EQ(bytes, g.readAll()) << c.golden;
        // ESC @ is the Epson command that resets the printer, so the slip does not depend on what
        // was printed before.
        EXPECT_TRUE(bytes.startsWith("\x1b@"));
        EXPECT_TRUE(bytes.endsWith('\f'));
        // Polish letters in code page 852 ("Ż" is 0xBD there); one sheet either way.
        EXPECT_TRUE(bytes.contains("\xbdwirownia"));
        // A single form feed, at the very end, even when two copies are printed: both share the
        // sheet, so only the slip number is counted twice.
        EXPECT_EQ(bytes.count('\f'), 1);
        EXPECT_EQ(bytes.count(c.kind == kpPayment ? "Nr KW 7/2031" : "Nr KP 7/2031"), c.format == 1 ? 2 : 1);
        // Marks the slip deleted and clears its series number before the next round stores another
        // slip that is given the number 7/2031.
        exec(QStringLiteral("update KP_DANE set USUNIETY = 1, NR_SERII = null where ID = %1").arg(id));
    }
}

TEST_F(CashSlipPrint, NothingToPrintAndMissingTemplates)
{
    // A slip whose lines are all deleted, and a slip that is not there.
    const int id = StoredSlip(kpReceipt);
    // The slip's own row stays and only its lines are flagged. Printing still reports kpfNoSlip,
    // the same result as for an unknown id.
    exec(QStringLiteral("update KP_POZYCJE set USUNIETY = 1 where ID_KP = %1").arg(id));
    EXPECT_FALSE(printer->PrintKp(id, 0, true));
    EXPECT_EQ(printer->LastFailure, kpfNoSlip);
    EXPECT_FALSE(printer->PrintKp(999999, 0, false));
    EXPECT_EQ(previews, 0);

    const int other = StoredSlip(kpPayment);
    // This folder is never created, so the template cannot be found there.
    PrinterTemplateFolderOverride = dir.filePath(QStringLiteral("none"));
    EXPECT_FALSE(printer->PrintKp(other, 0, true));
    EXPECT_EQ(printer->LastFailure, kpfNoTemplate);
    // LastTemplate keeps the path that was tried even though the print failed; the message to the
    // operator below is built from it.
    EXPECT_TRUE(printer->LastTemplate.endsWith(QStringLiteral("kw_graphic.vrt")));
    {
        // Collects the texts of the message boxes; the inner scope limits it to this one call.
        vyktest::TBoxAnswer answers;
        EXPECT_FALSE(PrintKpAndTell(&opt(), other, 1, false, false));
        EXPECT_EQ(answers.Texts, QStringList{FormatText(strtxtKpPrint_002, {printer->LastTemplate})});
    }
    EXPECT_EQ(previews, 0);
}

TEST_F(CashSlipPrint, EditorPrintsAfterSavingAndTheListPreviewsAndPrints)
{
    TItemKpData slip;
    slip.Kind = kpReceipt;
    slip.SellerText = QStringLiteral("Żwirownia Sp. z o.o.");
    slip.AddLine(Line(QStringLiteral("Żwir"), "10", 8));
    // The editor works on the slip passed by pointer and writes the new id back into it, so the
    // slip must live longer than the window.
    QPointer<TFormKpDetail> w = new TFormKpDetail(nullptr, &opt(), &slip);
    // isHidden() tells whether the box itself was hidden; isVisible() would also need its window
    // to be on the screen.
    EXPECT_FALSE(w->chbPrintAfterSave->isHidden());
    EXPECT_TRUE(w->chbPrintAfterSave->isChecked());
    w->MemoBuyer->setPlainText(QStringLiteral("Jan Nowak"));
    const QString afterSave = dir.filePath(QStringLiteral("after-save.pdf"));
    // Set before OK is executed, because that one action both saves and prints.
    ReportPrintToFile = afterSave;
    w->actOkExecute();
    ASSERT_GT(slip.Id, 0) << kp->LastError.toStdString();
    delete w;
    const auto printed = vyktest::ReadPdf(afterSave);
    ASSERT_EQ(printed.size(), 1u);
    EXPECT_TRUE(printed[0].All.contains("Jan Nowak"));
    // Net 10 with 8% VAT is 10,80.
    EXPECT_TRUE(printed[0].All.contains("10,80 zł"));

    // A template gone: the slip is stored all the same and the operator hears of it.
    TItemKpData second;
    second.AddLine(Line(QStringLiteral("Żwir"), "1", 8));
    second.CustomerText = QStringLiteral("Ktoś");
    w = new TFormKpDetail(nullptr, &opt(), &second);
    // The folder is changed once the editor is open, so the save works as usual and only the
    // printing after it fails.
    PrinterTemplateFolderOverride = dir.filePath(QStringLiteral("none"));
    {
        vyktest::TBoxAnswer answers;
        w->actOkExecute();
        // Exactly one message: it says that the slip was saved, and the id checked below confirms
        // it.
        ASSERT_EQ(answers.Texts.size(), 1);
        EXPECT_TRUE(answers.Texts[0].startsWith(QStringLiteral("Kwit został zapisany"))) << answers.Texts[0].toStdString();
    }
    EXPECT_GT(second.Id, 0);
    delete w;
    PrinterTemplateFolderOverride = QStringLiteral(VYK_SOURCE_DIR "/printouts/printer");

    // The list: preview and print the selected slip, one copy whatever the station's.
    opt().KpCopies = 3;
    QPointer<TFormKpList> list = new TFormKpList(nullptr, &opt());
    EXPECT_TRUE(list->actKpPreview->isVisible());
    EXPECT_TRUE(list->actKpPrint->isVisible());
    // The search fills the list and leaves a slip selected; preview and print both act on that
    // selection.
    list->actKpSearchExecute();
    ASSERT_GT(list->CurrentId(), 0);
    list->actKpPreviewExecute();
    // The first preview of this test: the prints after saving opened none.
    EXPECT_EQ(previews, 1);
    const QString fromList = dir.filePath(QStringLiteral("list.pdf"));
    ReportPrintToFile = fromList;
    list->actKpPrintExecute();
    const auto listed = vyktest::ReadPdf(fromList);
    ASSERT_EQ(listed.size(), 1u);
    // One page with one title although the station asks for three copies.
    EXPECT_EQ(listed[0].All.count("Dowód wpłaty"), 1);
    delete list;
}
