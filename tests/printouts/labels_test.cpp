// Labels of weighings: the barcode text, the label record, the printout whose
// barcode decodes back to the weighing, and fiscal receipts marked deleted.
#include <gtest/gtest.h>

#include <QFileInfo>

#include "printouts/cManagerReceipt.h"
#include "printouts/engine/vykReportPaint.h"
#include "printouts/modLabelPrinting.h"
#include "printouts/support/PdfReadBack.h"
#include "printouts/support/PrintoutsFixture.h"
#include "printouts/vykFiscalPrinter.h"

using namespace vykreport;

namespace {

// One row of the table: three numbers and the barcode text they must become. Name turns into the
// test's suffix, so it must be unique and made of letters and digits.
struct CodeCase
{
    const char *Name;
    int Location, WeighingId, LabelId;
    const char *Code;
};

class LabelCodes : public ::testing::TestWithParam<CodeCase>
{
};

} // namespace

TEST_P(LabelCodes, EncodeAndReadBack)
{
    const CodeCase &c = GetParam();
    const QString code = BuildLabelBarcode(c.Location, c.WeighingId, c.LabelId);
    EXPECT_EQ(code, QString::fromLatin1(c.Code));
    const TLabelCode back = ParseLabelBarcode(code);
    ASSERT_TRUE(back.Ok);
    // The NoWeighing row has weighing 0; there only Ok is checked, not the numbers read back.
    if (c.WeighingId > 0) {
        EXPECT_EQ(back.WeighingId, c.WeighingId);
        EXPECT_EQ(back.Location, c.Location);
    }
}

// The short form is 13 digits: two of location, six of weighing, five of label, so 1, 471, 25
// gives 01 000471 00025. When one number outgrows its width (location 150, weighing 1234567, label
// 123456), the whole code takes the form L1-471-123456 instead.
INSTANTIATE_TEST_SUITE_P(
    Codes, LabelCodes,
    ::testing::Values(CodeCase{"Plain", 1, 471, 25, "0100047100025"}, CodeCase{"LocationZero", 0, 5, 1, "0000000500001"},
                      CodeCase{"SixDigits", 12, 999999, 99999, "1299999999999"},
                      CodeCase{"MillionAndAbove", 1, 1234567, 25, "L1-1234567-25"},
                      CodeCase{"LabelIdTooLong", 1, 471, 123456, "L1-471-123456"},
                      CodeCase{"LocationAbove99", 150, 471, 25, "L150-471-25"},
                      CodeCase{"NoWeighing", 1, 0, 25, "0100000000025"}),
    [](const ::testing::TestParamInfo<CodeCase> &i) { return std::string(i.param.Name); });

TEST(LabelCodes, ForeignTextsAreNotLabels)
{
    // Five digits fit neither form; the second text has the long form's shape, but its weighing is
    // no number.
    EXPECT_FALSE(ParseLabelBarcode(QStringLiteral("12345")).Ok);
    EXPECT_FALSE(ParseLabelBarcode(QStringLiteral("L1-x-2")).Ok);
}

class Labels : public PrintoutsDbTest
{
protected:
    void SetUp() override
    {
        PrintoutsDbTest::SetUp();
        PrinterTemplateFolderOverride = QStringLiteral(VYK_SOURCE_DIR "/printouts/printer");
    }
    void TearDown() override
    {
        // These are globals that outlive the test. The hook must go because it captures a test's
        // local list by reference.
        ReportPrintToFile.clear();
        TFormReportPreview::ShowHook = nullptr;
        exec(QStringLiteral("delete from WAZENIA"));
        PrintoutsDbTest::TearDown();
    }
    TModuleLabelPrinting labels;
};

TEST_F(Labels, ALabelIsStoredPrintedAndItsBarcodeDecodesToTheWeighing)
{
    StoreWeighing({.Id = 471});
    // The label's number comes from the database, so the expected barcode below is built from the
    // returned id.
    const int id = labels.AddLabel(471, 1, QStringLiteral("STAN1"), 1);
    ASSERT_GT(id, 0);
    ReportPrintToFile = dir.filePath(QStringLiteral("label.pdf"));
    labels.PrintLabel(471, false, QString());
    EXPECT_EQ(labels.BarcodeText, BuildLabelBarcode(1, 471, id));
    EXPECT_EQ(labels.LastJobName, QStringLiteral("Banderola dla ważenia: 12/2024"));
    const auto pages = vyktest::ReadPdf(ReportPrintToFile);
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_NEAR(pages[0].WidthMm, 40, 0.5);
    EXPECT_TRUE(pages[0].All.contains(QStringLiteral("STAN1")));
    const QString png = dir.filePath(QStringLiteral("label.png"));
    // The bars are decoded from a picture of the page, which proves that the drawn barcode is
    // readable and not just its text.
    ASSERT_TRUE(vyktest::RenderPdfPage(ReportPrintToFile, 0, 300).save(png));
    const QStringList codes = vyktest::DecodeBarcodes(png);
    ASSERT_FALSE(codes.isEmpty());
    EXPECT_EQ(ParseLabelBarcode(codes.first()).WeighingId, 471);
}

TEST_F(Labels, AWeighingWithoutLabelStillPrintsAndThePreviewOffersPrintAndZoom)
{
    StoreWeighing({.Id = 480});
    QStringList shown;
    TFormReportPreview::ShowHook = [&](TFormReportPreview &p) {
        shown << (p.HasPrintButton() && !p.HasExportButton() ? QStringLiteral("print+zoom") : QStringLiteral("other"));
    };
    labels.PrintLabel(480, true, QString());
    // With no label record both location and label number are zero: 00 000480 00000.
    EXPECT_EQ(labels.BarcodeText, QStringLiteral("0000048000000"));
    EXPECT_EQ(shown, QStringList{QStringLiteral("print+zoom")});
    // No such folder is made here; without a template no preview opens, so the hook adds nothing.
    PrinterTemplateFolderOverride = dir.filePath(QStringLiteral("none"));
    shown.clear();
    labels.PrintLabel(480, true, QString());
    EXPECT_TRUE(shown.isEmpty());
}

TEST_F(Labels, AFiscalReceiptIsMarkedDeleted)
{
    // The row starts with USUNIETY 0, so the 1 read back can only come from MarkDeleted.
    exec(QStringLiteral("insert into PARAGONY (ID, NR_PARAGONU, ID_USER, CENA_SUMA, USUNIETY) values (7, 12, 1, 99.5, 0)"));
    TFiscalReceipt r;
    EXPECT_TRUE(r.MarkDeleted(7));
    EXPECT_EQ(scalar(QStringLiteral("select USUNIETY from PARAGONY where ID = 7")), QStringLiteral("1"));
    EXPECT_TRUE(r.Lines.empty());
}
