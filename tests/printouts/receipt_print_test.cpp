// Receipts of stored weighings: the record's texts, the readers over the station
// database, printing to PDF read back with Poppler, dot-matrix bytes, copies, the
// preview's buttons, the print mark and the mail of PDF receipts to a real local
// SMTP server.
#include <gtest/gtest.h>

#include "support/SmtpServer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTcpServer>

#include <cmath>

#include "core/vykResources.h"
#include "printouts/cManagerReceipt.h"
#include "printouts/cServiceReceipt.h"
#include "printouts/support/PdfReadBack.h"
#include "printouts/support/PrintoutsFixture.h"
#include "station/StationAssembly.h"
#include "weighlist/WeighListHooks.h"

using namespace vykreport;

namespace {

// Takes weighings from a database row through the reader and the manager to a PDF, a printer file,
// a preview or a mail, and checks what comes out. TServiceReceipt fills a TReceiptData, and
// TManagerReceipt turns its own record into template values and output. Output is steered by
// process-wide settings, such as the print file, the template folder and the preview hook, so a
// test sets them before it prints. The TReceiptData tests without a database set the fields by
// hand and check the texts and sums alone.
class Receipts : public PrintoutsDbTest
{
protected:
    void SetUp() override
    {
        PrintoutsDbTest::SetUp();
        UseReceiptPrinting();
        // The manager is given the address of the options, so a test can change opt() afterwards
        // and the next print follows the new values.
        manager = std::make_unique<TManagerReceipt>(&opt());
        // Each preview leaves one word in the order shown: "print" when it has a print button,
        // otherwise "zoom".
        TFormReportPreview::ShowHook = [this](TFormReportPreview &p) {
            previews << (p.HasPrintButton() ? QStringLiteral("print") : QStringLiteral("zoom"));
        };
    }
    void TearDown() override
    {
        // The hook is static and captures this fixture, so it must be cleared before the fixture
        // is gone.
        TFormReportPreview::ShowHook = nullptr;
        ReportPrintToFile.clear();
        // The manager points at the options, so it is destroyed before the base class tears down.
        manager.reset();
        exec(QStringLiteral("delete from WAZENIA"));
        PrintoutsDbTest::TearDown();
    }
    std::unique_ptr<TManagerReceipt> manager;
    QStringList previews;
};

} // namespace

TEST(ReceiptRecord, TextsOfFirstSecondAndSingleWeighings)
{
    vyktest::OptionsFixture f;
    TReceiptData d(f.Options.get());
    // One record is used all the way down, and each step builds on the values left by the one
    // before, so the order of these lines matters.
    d.WeighingKind = 1;
    d.EntryMass = 15240;
    EXPECT_EQ(d.GetEntryMassText(), f.Options->FormatMassWithUnit(-1, 15240));
    EXPECT_TRUE(d.GetEntryMassText().startsWith(QStringLiteral("15240")));
    // A first weighing has no second mass yet: exit, net and settlement are empty texts, not
    // zeros.
    EXPECT_TRUE(d.GetExitMassText().isEmpty());
    EXPECT_TRUE(d.GetNetMassText().isEmpty());
    EXPECT_TRUE(d.GetSettlementNetText().isEmpty());
    EXPECT_TRUE(d.GetExitDateText().isEmpty());
    // For kind 3 with a hand-entered tare, a fixed text stands where the exit date would be.
    d.WeighingKind = 3;
    d.ManualTare = true;
    EXPECT_EQ(d.GetExitDateText(), strtxtReceiptHandTare);
    // Kind 3 compares the entry mass with the vehicle tare, so 20000 is the larger and 15240 the
    // smaller, though no exit mass is set.
    d.VehicleTare = 20000;
    EXPECT_EQ(d.GetLargerMass(), TDecimal(20000));
    EXPECT_EQ(d.GetSmallerMass(), TDecimal(15240));
    // Kind 2 compares entry with exit: 41380 against 15240. The tare of 20000 left from the step
    // above no longer counts.
    d.WeighingKind = 2;
    d.ExitMass = 41380;
    EXPECT_EQ(d.GetLargerMass(), TDecimal(41380));
    EXPECT_EQ(d.GetSmallerMass(), TDecimal(15240));
    // With both dirt and boxes in play and both nets filled, the settlement takes the net without
    // dirt, 25000, not the 26000.
    d.DirtKind = 1;
    d.HandlesBoxes = true;
    d.NetWithoutDirt = 25000;
    d.NetWithoutBoxes = 26000;
    EXPECT_EQ(d.GetSettlementNet(), TDecimal(25000));
    // Zero and negative alibi numbers both mean there is none, so no DSD text is made.
    d.EntryAlibiNumber = 0;
    d.ExitAlibiNumber = -3;
    EXPECT_TRUE(d.GetEntryDsdText().isEmpty());
    EXPECT_TRUE(d.GetExitDsdText().isEmpty());
    d.Plate = QStringLiteral("WX1");
    // A trailer plate of blanks counts as missing, so no separator follows WX1; the blank post
    // code below is treated the same way.
    d.TrailerPlate = QStringLiteral("   ");
    EXPECT_EQ(d.GetPlatesText(), QStringLiteral("WX1"));
    d.CustomerAddress = QStringLiteral("Polna 1");
    d.CustomerPostCode = QStringLiteral("  ");
    EXPECT_EQ(d.GetCustomerAddressText(), QStringLiteral("Polna 1"));
    // With no boxes the text is still written, as a zero count with a zero mass in brackets.
    EXPECT_EQ(d.GetBoxesTakenText(), QStringLiteral("0 (%1)").arg(f.Options->FormatMassWithUnit(-1, 0)));
    d.WeighingId = 5;
    d.Station = QStringLiteral("S");
    // Clear(false) keeps the weighing id and the station; Clear(true) resets these as well.
    d.Clear(false);
    EXPECT_EQ(d.WeighingId, 5);
    EXPECT_EQ(d.Station, QStringLiteral("S"));
    d.Clear(true);
    EXPECT_EQ(d.WeighingId, 0);
    EXPECT_TRUE(d.Station.isEmpty());
}

TEST_F(Receipts, TheReaderFillsTheRecordFromTheDatabase)
{
    // Fields not named here take the fixture's defaults, and the checks below rely on them: number
    // 12/2024, plate WX 1234A, exit mass 41380.
    StoreWeighing({.Id = 101, .EntryAlibi = 77, .ExitAlibi = 78});
    TReceiptData d(&opt());
    d.WeighingId = 101;
    TServiceReceipt::LoadReceipt(d);
    EXPECT_EQ(d.WeighingId, 101);
    EXPECT_EQ(d.WeighingNumber, QStringLiteral("12/2024"));
    EXPECT_EQ(d.Plate, QStringLiteral("WX 1234A"));
    EXPECT_EQ(d.ExitMass, TDecimal(41380));
    EXPECT_EQ(d.CompanyName, QStringLiteral("Skup Zbóż Kowalski"));
    EXPECT_EQ(d.CompanyAddress, QStringLiteral("ul. Polna 7"));
    EXPECT_EQ(d.PrintLines[0], QStringLiteral("Linia 1"));
    EXPECT_EQ(d.Tables.size(), 10u);
    EXPECT_EQ(d.Infos.size(), 8u);
    EXPECT_EQ(d.Tables[0]->Value2, QStringLiteral("   ")); // address, post code and town all empty
    EXPECT_EQ(d.EntryAlibiNumber, 77);
    // An id that is not stored comes back as 0, which is how a caller can tell that nothing was
    // loaded. An id of 0 is accepted and stays 0.
    d.WeighingId = 999;
    TServiceReceipt::LoadReceipt(d);
    EXPECT_EQ(d.WeighingId, 0);
    d.WeighingId = 0;
    TServiceReceipt::LoadReceipt(d);
    EXPECT_EQ(d.WeighingId, 0);
}

TEST_F(Receipts, AMultipleWeighingReadsItsPartsByTheMainId)
{
    // The main row carries its own id as MainId, so it is counted among the parts: ids 200, 201
    // and 202 make three.
    StoreWeighing({.Id = 200, .Number = QStringLiteral("M/1"), .MainId = 200, .Multiple = true});
    StoreWeighing({.Id = 201, .Number = QStringLiteral("M/1/1"), .Entry = 10000, .Exit = 30000, .Net = 20000, .MainId = 200, .Multiple = true});
    StoreWeighing({.Id = 202, .Number = QStringLiteral("M/1/2"), .Entry = 30000, .Exit = 42000, .Net = 12000, .MainId = 200, .Multiple = true});
    TReceiptData d(&opt());
    // Loading starts from a part, not from the main row, and still brings in the whole group.
    d.WeighingId = 201;
    TServiceReceipt::LoadReceipt(d);
    ASSERT_TRUE(d.IsMultiple);
    ASSERT_EQ(d.Parts.size(), 3u);
    EXPECT_TRUE(d.Parts[1]->Station.isEmpty());
    EXPECT_TRUE(d.Boxes.empty());
    // The main row adds its default net: 26140 + 20000 + 12000 = 58140.
    EXPECT_EQ(d.GetPartsNetText(), QStringLiteral("58140 kg"));
}

TEST_F(Receipts, AGraphicReceiptInPdfShowsItsTextsAndMassesWhereTheTemplatePutsThem)
{
    StoreWeighing({.Id = 110});
    QStringList files;
    // Judging by the calls in these tests, the flags after the copies are: print directly,
    // printing allowed, paper or preview wanted, PDF wanted. Here the PDF alone is wanted.
    ASSERT_TRUE(manager->PrintReceipt(110, 1, false, true, false, true, &files));
    ASSERT_EQ(files.size(), 1);
    // The slash of 12/2024 cannot stand in a file name and becomes an underscore.
    EXPECT_EQ(QFileInfo(files[0]).fileName(), QStringLiteral("12_2024.pdf"));
    const auto pages = vyktest::ReadPdf(files[0]);
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_NEAR(pages[0].WidthMm, 210, 0.5); // A5 landscape
    EXPECT_NEAR(pages[0].HeightMm, 148, 0.5);
    const QString all = pages[0].All;
    // The plate is looked for as two words, so the check does not depend on the gap between them.
    for (const char *t : {"KWIT", "WAGOWY", "12/2024", "WX", "1234A", "15240", "41380", "26140", "Skup"})
        EXPECT_TRUE(all.contains(QString::fromUtf8(t))) << t << " in " << all.toStdString();
    const QRectF net = vyktest::FindWord(pages[0], QStringLiteral("26140"));
    const QRectF entry = vyktest::FindWord(pages[0], QStringLiteral("15240"));
    // A word that is not found gives a null rectangle, which has to be ruled out before positions
    // are compared.
    ASSERT_FALSE(net.isNull());
    EXPECT_GT(net.top(), entry.top()); // the net below the first mass
    EXPECT_NEAR(net.right(), entry.right(), 1.0); // right-aligned in one column
    // The PDF receipt is issued: the weighing is marked printed.
    EXPECT_EQ(scalar(QStringLiteral("select CZY_WYDRUKOWANO from WAZENIA where ID = 110")), QStringLiteral("1"));
}

TEST_F(Receipts, TheWeighingListPrintsThroughTheReceiptsOnceTheyAreRegistered)
{
    StoreWeighing({.Id = 115, .Number = QStringLiteral("15/2024")});
    // Emptied first, so that the printer found afterwards is the one AssembleStation registered.
    WeighListReceiptPrinter() = nullptr;
    AssembleStation();
    ASSERT_TRUE(WeighListReceiptPrinter());
    QStringList files;
    TWeighListReceiptCall call;
    call.WeighingId = 115;
    call.Print = false;
    call.SavePdf = true;
    // The call carries a pointer to the list, which is filled during the print, so the list must
    // live as long as the call is used.
    call.PdfFiles = &files;
    ASSERT_TRUE(WeighListReceiptPrinter()(&opt(), call));
    ASSERT_EQ(files.size(), 1);
    EXPECT_TRUE(vyktest::ReadPdf(files[0])[0].All.contains(QStringLiteral("15/2024")));
    call.WeighingId = 999; // not stored
    files.clear();
    EXPECT_FALSE(WeighListReceiptPrinter()(&opt(), call));
}

TEST_F(Receipts, PdfNamesOfOpenWeighingsAndUnsafeNumbers)
{
    // Kind 1 is still open and its file name gets a trailing underscore. Once closed, the same
    // weighing is saved as 12_2024.pdf, so the two receipts do not overwrite each other.
    StoreWeighing({.Id = 120, .Kind = 1});
    QStringList files;
    ASSERT_TRUE(manager->PrintReceipt(120, 1, false, true, false, true, &files));
    // value(0) gives an empty string for an empty list, so a missing file fails the comparison
    // instead of an index check.
    EXPECT_EQ(QFileInfo(files.value(0)).fileName(), QStringLiteral("12_2024_.pdf"));
    // A number with parent-folder steps, backslashes and a colon must still give one file directly
    // in the PDF folder.
    exec(QStringLiteral("update WAZENIA set NR_WAZENIA = '..\\..\\x:y' where ID = 120"));
    files.clear();
    ASSERT_TRUE(manager->PrintReceipt(120, 1, false, true, false, true, &files));
    ASSERT_EQ(files.size(), 1);
    EXPECT_EQ(QFileInfo(files[0]).absolutePath(), QDir(opt().PdfFolder).absolutePath());
    EXPECT_FALSE(QFileInfo(files[0]).fileName().contains(QLatin1Char('\\')));
}

TEST_F(Receipts, PrintingMarksTheWeighingPrintedAndTakesTheCopySettings)
{
    StoreWeighing({.Id = 130, .Kind = 1});
    StoreWeighing({.Id = 131, .Number = QStringLiteral("13/2024"), .Kind = 3, .Tare = 14000});
    // A copy count of 0 means the setting decides: kind 1 takes PrintInCopy, 3 copies, and kind 3
    // takes PrintOutCopy, 2 copies. The explicit 1 in the last call overrides the setting.
    opt().PrintInCopy = 3;
    opt().PrintOutCopy = 2;
    // Sends the print to a file, which the last check reads back as a PDF.
    ReportPrintToFile = dir.filePath(QStringLiteral("printed.pdf"));
    ASSERT_TRUE(manager->PrintReceipt(130, 0, true, true, true, false));
    EXPECT_EQ(manager->LastCopies, 3);
    EXPECT_EQ(scalar(QStringLiteral("select CZY_WYDRUKOWANO from WAZENIA where ID = 130")), QStringLiteral("1"));
    ASSERT_TRUE(manager->PrintReceipt(131, 0, true, true, true, false));
    EXPECT_EQ(manager->LastCopies, 2);
    ASSERT_TRUE(manager->PrintReceipt(131, 1, true, true, true, false));
    EXPECT_EQ(manager->LastCopies, 1);
    EXPECT_FALSE(vyktest::ReadPdf(ReportPrintToFile).empty());
}

TEST_F(Receipts, PreviewsOfferPrintingOnlyWhenAllowed)
{
    StoreWeighing({.Id = 140});
    ASSERT_TRUE(manager->PrintReceipt(140, 1, false, true, true, false));
    ASSERT_TRUE(manager->PrintReceipt(140, 1, true, false, true, false)); // direct without permission: preview
    // Id -10 prints the record as it stands in the manager, with no row behind it, so the record
    // is filled by hand first. Its preview has no print button even though printing is allowed.
    manager->ReceiptData.Clear(true);
    manager->ReceiptData.WeighingNumber = QStringLiteral("PODGLĄD");
    manager->ReceiptData.WeighingKind = 2;
    ASSERT_TRUE(manager->PrintReceipt(-10, 1, false, true, true, false));
    EXPECT_EQ(previews, QStringList({"print", "zoom", "zoom"}));
    // Showing a preview is not issuing a receipt, so the mark stays 0 after both previews of this
    // weighing.
    EXPECT_EQ(scalar(QStringLiteral("select CZY_WYDRUKOWANO from WAZENIA where ID = 140")), QStringLiteral("0"));
}

TEST_F(Receipts, RefusalsAndFailuresAreReported)
{
    StoreWeighing({.Id = 150});
    EXPECT_FALSE(manager->PrintReceipt(150, 1, true, true, false, false)); // nothing asked
    EXPECT_FALSE(manager->PrintReceipt(999, 1, true, true, true, false));  // not stored
    // A folder name of blanks counts as no folder. It stays blank from here on, which does not
    // touch the later calls because they ask for no PDF.
    opt().PdfFolder = QStringLiteral("  ");
    EXPECT_FALSE(manager->PrintReceipt(150, 1, false, true, false, true)); // no PDF folder
    // The override names a folder that does not exist yet. Below it is created and given a file
    // under the standard graphic template's name whose content cannot be parsed, so finding and
    // loading a template fail separately.
    PrinterTemplateFolderOverride = dir.filePath(QStringLiteral("none"));
    EXPECT_FALSE(manager->PrintReceipt(150, 1, true, true, true, false)); // no template
    QDir().mkpath(PrinterTemplateFolderOverride);
    QFile bad(PrinterTemplateFolderOverride + QStringLiteral("/receipt_graphic.vrt"));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("{ broken");
    bad.close();
    EXPECT_FALSE(manager->PrintReceipt(150, 1, true, true, true, false)); // template cannot be loaded
}

TEST_F(Receipts, ACustomTemplateReplacesTheStandardOneInEitherMode)
{
    StoreWeighing({.Id = 160});
    // The table stores the name with .fr3, while the file used has the same base name and the
    // ending .vrt.
    exec(QStringLiteral("insert into KWITY (ID, NAZWA_KWITU, STANOWISKO_KOMP) values (1, 'own.fr3', 'STAN1')"));
    const QString folder = CustomTemplateFolder();
    QDir().mkpath(folder);
    QFile::copy(QStringLiteral(VYK_SOURCE_DIR "/printouts/printer/inwards_graphic.vrt"), folder + QStringLiteral("/own.vrt"));
    QStringList files;
    ASSERT_TRUE(manager->PrintReceipt(160, 1, false, true, false, true, &files));
    EXPECT_TRUE(manager->LastTemplate.endsWith(QStringLiteral("own.vrt")));
    // The same row serves dot-matrix mode too: own.vrt is taken again instead of the standard
    // matrix template.
    TicketPrintSettings.IsGraphicMode = false;
    ReportPrintToFile = dir.filePath(QStringLiteral("matrix.bin"));
    ASSERT_TRUE(manager->PrintReceipt(160, 1, true, true, true, false));
    EXPECT_TRUE(manager->LastTemplate.endsWith(QStringLiteral("own.vrt")));
    // An assignment whose file is missing does not stop the print; it falls back to the standard
    // template of the current mode.
    exec(QStringLiteral("update KWITY set NAZWA_KWITU = 'missing.fr3'"));
    ASSERT_TRUE(manager->PrintReceipt(160, 1, true, true, true, false));
    EXPECT_TRUE(manager->LastTemplate.endsWith(QStringLiteral("receipt_matrix.vrt")));
    // This fixture's TearDown deletes weighings only, so the assignment is removed here, or it
    // could change the template chosen in a later test.
    exec(QStringLiteral("delete from KWITY"));
}

TEST_F(Receipts, TheDotMatrixReceiptCarriesTheTextsInTheOemCodePage)
{
    StoreWeighing({.Id = 170});
    TicketPrintSettings.IsGraphicMode = false;
    opt().MatrixOEM = true;
    opt().MatrixESC = 0;
    opt().MatrixEOP = true;
    ReportPrintToFile = dir.filePath(QStringLiteral("matrix.bin"));
    ASSERT_TRUE(manager->PrintReceipt(170, 1, true, true, true, false));
    QFile f(ReportPrintToFile);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    // ESC @ is the ESC/P command that resets the printer, so settings of an earlier job do not
    // carry over.
    EXPECT_TRUE(bytes.startsWith("\x1b\x40"));
    // These letters are plain ASCII and have the same bytes in the usual OEM code pages.
    EXPECT_TRUE(bytes.contains("KWIT WAGOWY"));
    EXPECT_TRUE(bytes.contains("41380 kg"));
    // The closing form feed ejects the page; MatrixEOP is switched on above.
    EXPECT_TRUE(bytes.endsWith("\x0c"));
}

TEST_F(Receipts, VariablesIgnoreCaseAndFollowTheRules)
{
    StoreWeighing({.Id = 180, .Kind = 3, .Tare = 0, .ScaleKind = QStringLiteral("K")});
    // Loads straight into the manager's own record, so single variables can be asked for without
    // printing.
    manager->ReceiptData.WeighingId = 180;
    TServiceReceipt::LoadReceipt(manager->ReceiptData);
    EXPECT_EQ(manager->ReceiptValue(QStringLiteral("p_007_value")), QStringLiteral("12/2024"));
    // An unknown variable gives an empty text, not an error.
    EXPECT_TRUE(manager->ReceiptValue(QStringLiteral("NO_SUCH")).isEmpty());
    EXPECT_EQ(manager->ReceiptValue(QStringLiteral("P_009_TEXT")), strtxtManagerReceipt_019);
    EXPECT_TRUE(manager->ReceiptValue(QStringLiteral("P_024_TEXT")).isEmpty()); // unset tare
    EXPECT_TRUE(manager->ReceiptValue(QStringLiteral("P_025_VALUE")).isEmpty());
    EXPECT_TRUE(manager->ReceiptValue(QStringLiteral("P_030_VALUE")).isEmpty());
    // The multiple-weighing summary on a receipt of another kind: the error mark.
    for (const char *v : {"P_061_VALUE", "P_062_VALUE", "P_063_VALUE", "P_065_VALUE"})
        EXPECT_EQ(manager->ReceiptValue(QString::fromLatin1(v)), QStringLiteral("ERR 01")) << v;
    EXPECT_TRUE(manager->ReceiptValue(QStringLiteral("P_064_VALUE")).isEmpty()); // no dirt
    // The unit is read when the variable is asked for, so no reload is needed. It is set back to 0
    // before the remaining checks.
    opt().MassUnitIdx = 2;
    EXPECT_EQ(manager->ReceiptValue(QStringLiteral("P_025_1_TEXT")), opt().GetMassUnitName().toUpper());
    opt().MassUnitIdx = 0;
    // The heading depends on the kind of scale: K gave a text above, L gives none.
    manager->ReceiptData.ScaleKind = QStringLiteral("L");
    EXPECT_TRUE(manager->ReceiptValue(QStringLiteral("P_009_TEXT")).isEmpty());
    opt().WithCustNip = true;
    opt().WithCustAddress = true;
    manager->ReceiptData.CustomerAddress = QStringLiteral("Polna 1");
    EXPECT_EQ(manager->ReceiptValue(QStringLiteral("P_012_VALUE")), QStringLiteral("Polna 1"));
    // The changed title applies to receipts alone; the service ticket keeps its own title under
    // the same variable name.
    opt().ReceiptTitleChanged = true;
    opt().ReceiptTitle = QStringLiteral("MÓJ KWIT");
    EXPECT_EQ(manager->ReceiptValue(QStringLiteral("P_006_TEXT")), QStringLiteral("MÓJ KWIT"));
    EXPECT_EQ(manager->ServiceTicketValue(QStringLiteral("P_006_TEXT")), strtxtManagerReceipt_020);
}

TEST_F(Receipts, TheServiceTicketPrintsTheLoggedInOperatorAndMarksNothing)
{
    ReportPrintToFile = dir.filePath(QStringLiteral("inwards.pdf"));
    // The plate and the mass are passed in directly, so this ticket needs no stored weighing.
    ASSERT_TRUE(manager->PrintInwardsTicket(QStringLiteral("KR 777"), 55, 12500, 1));
    const auto pages = vyktest::ReadPdf(ReportPrintToFile);
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_TRUE(pages[0].All.contains(QStringLiteral("USŁUGOWEGO"))) << pages[0].All.toStdString();
    EXPECT_TRUE(pages[0].All.contains(QStringLiteral("12500")));
    EXPECT_TRUE(pages[0].All.contains(QStringLiteral("Nowak")));
    // With no template folder to read from, the same call is refused.
    PrinterTemplateFolderOverride = dir.filePath(QStringLiteral("none"));
    EXPECT_FALSE(manager->PrintInwardsTicket(QStringLiteral("KR 777"), 55, 12500, 1));
}

TEST_F(Receipts, APdfReceiptIsMailedToTheFixedAddressOverTls)
{
    // A private SMTP server with STARTTLS on a free loopback port.
    vyktest::SmtpServer server;
    ASSERT_TRUE(server.start());
    const int port = server.port();
    const QString cert = server.certificate();
    // Points the mailer at the test server's certificate. It is an environment variable of the
    // whole process, so it is unset after the print.
    qputenv("VYK_SMTP_CA_FILE", cert.toUtf8());
    StoreWeighing({.Id = 190});
    // Both recipients are switched on, but with no customer address the fixed one comes first in
    // the mailbox.
    opt().ReceiptIsSendCustomer = true; // the customer has no address
    opt().ReceiptIsSendEmail = true;
    opt().ReceiptSendEmail = QStringLiteral("biuro@example.com");
    opt().ReceiptEmailHost = QStringLiteral("localhost");
    opt().ReceiptEmailPort = QString::number(port);
    opt().ReceiptEmailUser = QStringLiteral("waga@example.com");
    ASSERT_TRUE(manager->PrintReceipt(190, 1, false, true, false, true));
    qunsetenv("VYK_SMTP_CA_FILE");
    const QString mail = server.mailbox();
    EXPECT_TRUE(mail.startsWith(QStringLiteral("RCPT biuro@example.com\n"))) << mail.left(200).toStdString();
    EXPECT_TRUE(mail.contains(QStringLiteral("application/pdf")));
}

// The graphic receipt of a fixed record, rendered from its PDF by Poppler, against
// the reference picture made by tests/printouts/regenerate_golden.sh.
TEST_F(Receipts, TheReceiptMatchesItsReferenceImage)
{
    TReceiptData &d = manager->ReceiptData;
    d.Clear(true);
    d.WeighingNumber = QStringLiteral("7/2025");
    d.WeighingKind = 2;
    d.Plate = QStringLiteral("PO 5555K");
    d.EntryMass = 12000;
    d.ExitMass = 38500;
    d.NetMass = 26500;
    d.EntryDate = QDateTimeToDelphi(QDateTime(QDate(2025, 1, 2), QTime(8, 0)));
    d.ExitDate = QDateTimeToDelphi(QDateTime(QDate(2025, 1, 2), QTime(9, 30)));
    d.CompanyName = QStringLiteral("Skup Zbóż Kowalski");
    d.CompanyAddress = QStringLiteral("ul. Polna 7");
    d.ScaleKind = QStringLiteral("S");
    // The reader delivers ten tables and eight information fields, so a record made by hand is
    // given the same counts.
    for (int i = 0; i < 10; ++i)
        d.Tables.push_back(std::make_unique<TItemReceiptTable>());
    for (int i = 0; i < 8; ++i)
        d.Infos.push_back(std::make_unique<TItemReceiptTable>());
    QStringList files;
    // Printing is not allowed in this call, yet the PDF is still made: the permission governs
    // paper, not files.
    ASSERT_TRUE(manager->PrintReceipt(-10, 1, false, false, false, true, &files));
    ASSERT_EQ(files.size(), 1);
    // The reference is saved from this same rendering, so a change of the page or of the 100 needs
    // a new reference picture.
    const QImage page = vyktest::RenderPdfPage(files[0], 0, 100);
    ASSERT_FALSE(page.isNull());
    const QString reference = QStringLiteral(VYK_SOURCE_DIR "/tests/printouts/data/receipt_reference.png");
    // In this mode the picture is written and the test returns without comparing, so a pass says
    // nothing about the look of the receipt.
    if (qEnvironmentVariableIsSet("VYK_WRITE_GOLDEN")) {
        ASSERT_TRUE(page.save(reference));
        return;
    }
    const QImage expected(reference);
    ASSERT_FALSE(expected.isNull()) << reference.toStdString();
    // The print time differs from run to run; everything else must match closely.
    EXPECT_LT(vyktest::ImageDifference(page, expected), 0.01);
}

// The receipt's money from the stored price: 1500.50 kg at 0.33333 zł/kg is 500.16 net,
// 23 % VAT of it 115.0368 -> 115.04, and the gross their sum, read back from the PDF.
TEST_F(Receipts, TheReceiptsMoneyIsExactFromTheStoredPriceToThePage)
{
    StoreWeighing({.Id = 190, .Entry = 1000, .Exit = 2500.5, .Net = 1500.5});
    exec(QStringLiteral("update WAZENIA set CENA_JEDN = 0.33333, VAT = 23 where ID = 190"));
    exec(QStringLiteral("insert into KWITY (ID, NAZWA_KWITU, STANOWISKO_KOMP) values (2, 'money.fr3', 'STAN1')"));
    const QString folder = CustomTemplateFolder();
    QDir().mkpath(folder);
    // QFile::copy does not overwrite, so a copy left by an earlier run would make the next line
    // fail.
    QFile::remove(folder + QStringLiteral("/money.vrt"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(VYK_SOURCE_DIR "/tests/printouts/data/receipt_money.vrt"),
                            folder + QStringLiteral("/money.vrt")));
    QStringList files;
    ASSERT_TRUE(manager->PrintReceipt(190, 1, false, true, false, true, &files));
    // Deleted ahead of the ASSERT lines below, which leave the test at once when they fail.
    exec(QStringLiteral("delete from KWITY"));
    ASSERT_EQ(files.size(), 1);
    // The price is compared with a decimal read from text, so no binary rounding can hide in the
    // expected value.
    EXPECT_EQ(manager->ReceiptData.UnitPrice, TDecimal::FromString(QStringLiteral("0.33333")));
    const auto pages = vyktest::ReadPdf(files[0]);
    ASSERT_EQ(pages.size(), 1u);
    const QString all = pages[0].All;
    const QString currency = opt().GetCurrencyName();
    for (const QString &t : {QStringLiteral("PRICE 0,33333 ") + currency, QStringLiteral("NET 500,16 ") + currency,
                             QStringLiteral("VAT 115,04 ") + currency, QStringLiteral("GROSS 615,20 ") + currency})
        EXPECT_TRUE(all.contains(t)) << t.toStdString() << " in " << all.toStdString();
}

// A multiple weighing of three parts whose nets are the thirds of 1250.50 kg (416.83,
// 416.83 and 416.84) and whose masses end in halves: the sums on the page are the
// exact 1250.50 kg, and in Mg the half of 1.2505 goes up to 1.251 (never to even).
// Each part's money is its own net's: 416.84 kg at 0.33333 zł/kg is 138.95 net,
// 23 % VAT 31.9585 -> 31.96, gross 170.91.
TEST_F(Receipts, SumsOfThirdsAndHalvesArePrintedExactlyInKgAndMg)
{
    StoreWeighing({.Id = 300, .Number = QStringLiteral("P/1"), .MainId = 300, .Multiple = true});
    StoreWeighing({.Id = 301, .Number = QStringLiteral("P/1/1"), .MainId = 300, .Multiple = true});
    StoreWeighing({.Id = 302, .Number = QStringLiteral("P/1/2"), .MainId = 300, .Multiple = true});
    // Masses such as 416.83 have no exact double, so they are written as SQL literals and reach
    // the database by their digits.
    exec(QStringLiteral("update WAZENIA set CIEZAR_WJAZD = 10000.50, CIEZAR_WYJAZD = 10417.33, NETTO = 416.83 "
                        "where ID = 300"));
    exec(QStringLiteral("update WAZENIA set CIEZAR_WJAZD = 10417.33, CIEZAR_WYJAZD = 10834.16, NETTO = 416.83 "
                        "where ID = 301"));
    // Price and VAT are put on this part, the one that is printed.
    exec(QStringLiteral("update WAZENIA set CIEZAR_WJAZD = 10834.16, CIEZAR_WYJAZD = 11251.00, NETTO = 416.84, "
                        "CENA_JEDN = 0.33333, VAT = 23 where ID = 302"));
    exec(QStringLiteral("insert into KWITY (ID, NAZWA_KWITU, STANOWISKO_KOMP) values (3, 'parts.fr3', 'STAN1')"));
    const QString folder = CustomTemplateFolder();
    QDir().mkpath(folder);
    QFile::remove(folder + QStringLiteral("/parts.vrt"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(VYK_SOURCE_DIR "/tests/printouts/data/receipt_parts.vrt"),
                            folder + QStringLiteral("/parts.vrt")));
    const QString currency = opt().GetCurrencyName();
    struct Case
    {
        int unit;
        QStringList texts;
    };
    // The entry is the first part's and the exit the last part's, though part 302 is printed:
    // 11251 - 10000.50 = 1250.50. Whole masses lose their decimals, 10.0005 Mg goes up to 10,001,
    // and the money is the same in both units.
    const Case cases[] = {
        {0,
         {QStringLiteral("ENTRY 10000,50 kg"), QStringLiteral("EXIT 11251 kg"), QStringLiteral("PARTSNET 1250,50 kg"),
          QStringLiteral("SETTLED 1250,50 kg"), QStringLiteral("OWNNET 416,84"),
          QStringLiteral("NET 138,95 ") + currency, QStringLiteral("VAT 31,96 ") + currency,
          QStringLiteral("GROSS 170,91 ") + currency}},
        {1,
         {QStringLiteral("ENTRY 10,001 Mg"), QStringLiteral("EXIT 11,251 Mg"), QStringLiteral("PARTSNET 1,251 Mg"),
          QStringLiteral("SETTLED 1,251 Mg"), QStringLiteral("NET 138,95 ") + currency}},
    };
    const int savedUnit = opt().MassUnitIdx;
    for (const Case &c : cases) {
        opt().MassUnitIdx = c.unit;
        QStringList files;
        ASSERT_TRUE(manager->PrintReceipt(302, 1, false, true, false, true, &files));
        ASSERT_EQ(files.size(), 1);
        ASSERT_TRUE(manager->ReceiptData.IsMultiple);
        ASSERT_EQ(manager->ReceiptData.Parts.size(), 3u);
        // The unit changes the texts only; the record keeps 416.84 in both rounds.
        EXPECT_EQ(manager->ReceiptData.NetMass, TDecimal::FromString(QStringLiteral("416.84")));
        const auto pages = vyktest::ReadPdf(files[0]);
        ASSERT_EQ(pages.size(), 1u);
        for (const QString &t : c.texts)
            EXPECT_TRUE(pages[0].All.contains(t)) << c.unit << ": " << t.toStdString() << " in "
                                                  << pages[0].All.toStdString();
        // Both rounds print the same weighing, so the first PDF is removed and cannot be taken for
        // the second.
        QFile::remove(files[0]);
    }
    opt().MassUnitIdx = savedUnit;
    exec(QStringLiteral("delete from KWITY"));
}

// The record holds exact decimals: sums and differences of masses have no binary
// remainder, a reading held as a double comes in by its digits.
TEST(ReceiptRecord, MassesAreExactDecimalsFromTheRowToTheText)
{
    using namespace DecimalLiterals;
    vyktest::OptionsFixture f;
    TReceiptData d(f.Options.get());
    d.WeighingKind = 2;
    // As doubles 0.1 + 0.2 is slightly more than 0.3; here the sum is exactly 0.3, and 1000.5 -
    // 0.3 is exactly 1000.2.
    d.EntryMass = 0.1_d + 0.2_d;
    d.ExitMass = 1000.5_d;
    d.NetMass = d.ExitMass - d.EntryMass;
    EXPECT_EQ(d.NetMass, 1000.2_d);
    EXPECT_EQ(d.GetNetMassValueText(), QStringLiteral("1000,20"));
    auto box = std::make_unique<TItemReceiptBox>();
    // Three taken at 0.35 make 1.05, and one returned leaves a balance of 2 x 0.35 = 0.7.
    box->UnitMass = 0.35_d;
    box->Taken = 3;
    box->Returned = 1;
    EXPECT_EQ(box->GetTakenMassText(), QStringLiteral("1,05"));
    EXPECT_EQ(box->GetBalanceMass(), 0.7_d);
    // The record takes over the box and the local pointer is empty afterwards, so the checks on
    // the box come first.
    d.Boxes.push_back(std::move(box));
    // Equals the taken 1.05 plus the returned 0.35, not the balance of 0.7.
    EXPECT_EQ(d.GetBoxesMass(), 1.4_d);
    EXPECT_EQ(GeneralFloatText(12.50_d), QStringLiteral("12,5"));
    // The nearest double to 2.675 lies just below it and would round to 2.67; the exact decimal
    // half goes up.
    d.Volume = 2.675_d;
    EXPECT_EQ(d.GetVolumeValueText(), QStringLiteral("2,68"));
}
