// The band engine: templates, bands over row sources, the host's events, and the
// PDF, picture, printer-file and dot-matrix back ends read back for real.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileDialog>
#include <QFontMetricsF>
#include <QFile>
#include <QTemporaryDir>
#include <QToolButton>

#include "core/ModuleDispacher.h"
#include "core/frmRes.h"
#include "core/vykResources.h"
#include "core/widgets/vykUtilsWidgets.h"
#include "printouts/engine/vykBarcode.h"
#include "printouts/engine/vykReport.h"
#include "printouts/engine/vykReportMatrix.h"
#include "printouts/engine/vykReportPaint.h"
#include "printouts/support/PdfReadBack.h"
#include "printouts/vykReportOutput.h"
#include "support/WindowDriver.h"

using namespace vykreport;

namespace {

// File names are appended directly, so the closing slash has to stay.
const QString DataDir = QStringLiteral(VYK_SOURCE_DIR "/tests/printouts/data/");

// Stands in for the program around the engine: it answers value requests from Values and logs the
// calls in order, so a test can check both what was asked and when.
class RecordingHost : public IReportHost
{
public:
    QStringList Events;
    QHash<QString, QVariant> Values;
    void BeginDocument(TReport &) override { Events << QStringLiteral("begin"); }
    // The name is logged before the lookup, so unanswered requests show up in Events too. On
    // false, value is left untouched.
    bool GetValue(const QString &name, QVariant &value) override
    {
        Events << QStringLiteral("value:") + name;
        if (!Values.contains(name))
            return false;
        value = Values.value(name);
        return true;
    }
    // Logs just two object names, which keeps Events short; a test that waits for another object's
    // event must add its name here.
    void BeforePrint(TReportObject &o) override
    {
        if (o.Name == QLatin1String("Hidden") || o.Name == QLatin1String("CodeBand"))
            Events << QStringLiteral("before:") + o.Name;
    }
    void AfterPrint(TReport &) override { Events << QStringLiteral("after"); }
};

// Row i gets the name "Rowi" and the mass i * 1000, so three rows sum to 1000 + 2000 + 3000 =
// 6000, a figure that no single row shows.
void FillRows(TTableDataset &rows, int count)
{
    rows.SetFields({QStringLiteral("NAME"), QStringLiteral("MASS")});
    for (int i = 1; i <= count; ++i)
        rows.AddRow({QStringLiteral("Row%1").arg(i), double(i * 1000)});
}

} // namespace

// A foreign extension is replaced and a missing one added, so "my_ticket.fr3" and "plain" both end
// in .vrt.
TEST(ReportTemplates, ExtensionIsSwappedInOnePlace)
{
    EXPECT_EQ(TemplateFileName(QStringLiteral("receipt_graphic")), QStringLiteral("receipt_graphic.vrt"));
    EXPECT_EQ(SwapTemplateExtension(QStringLiteral("my_ticket.fr3")), QStringLiteral("my_ticket.vrt"));
    EXPECT_EQ(SwapTemplateExtension(QStringLiteral("plain")), QStringLiteral("plain.vrt"));
}

// One report takes all the bad input in turn: a missing file, broken syntax, an empty page list
// and an unknown item type. Since no load succeeded, preparing must fail as well.
TEST(ReportTemplates, MalformedOrMissingFilesAreRefused)
{
    TReport r;
    EXPECT_FALSE(r.LoadFromFile(DataDir + QStringLiteral("no_such.vrt")));
    EXPECT_FALSE(r.LoadFromJson("{ not json"));
    EXPECT_FALSE(r.LoadFromJson(R"({"pages": []})"));
    EXPECT_FALSE(r.LoadFromJson(R"({"pages": [{"bands": [{"items": [{"type": "blob"}]}]}]})"));
    EXPECT_FALSE(r.PrepareReport());
}

TEST(ReportTemplates, LookupsByNameAndKindSkipWhatIsMissing)
{
    TReport r;
    ASSERT_TRUE(r.LoadFromFile(DataDir + QStringLiteral("engine_sample.vrt"))) << r.LastError().toStdString();
    // Name and kind must both match: the same name asked for as another kind gives null, as does
    // an item's name asked for as a band. Callers therefore have to test the pointer.
    EXPECT_NE(r.FindBand(QStringLiteral("MasterData1"), TBandKind::MasterData), nullptr);
    EXPECT_EQ(r.FindBand(QStringLiteral("MasterData1"), TBandKind::DetailData), nullptr);
    EXPECT_EQ(r.FindBand(QStringLiteral("RowName")), nullptr); // an item, not a band
    EXPECT_NE(r.FindItem(QStringLiteral("BarCode1"), TObjectKind::Barcode), nullptr);
    EXPECT_EQ(r.FindItem(QStringLiteral("BarCode1"), TObjectKind::Picture), nullptr);
    EXPECT_NE(r.FindPage(QStringLiteral("PageMain")), nullptr);
    EXPECT_EQ(r.FindObject(QStringLiteral("Nothing")), nullptr);
}

TEST(ReportEngine, BandsPrintRowsVariablesAndSumsIntoAReadablePdf)
{
    QTemporaryDir dir;
    TReport r;
    RecordingHost host;
    host.Values.insert(QStringLiteral("Code"), QStringLiteral("0100047100025"));
    // The host and the row source are attached before PrepareReport, because that is when the
    // engine asks for values and walks the rows.
    r.Host = &host;
    TTableDataset rows;
    FillRows(rows, 3);
    r.BindDataset(QStringLiteral("rows"), &rows);
    ASSERT_TRUE(r.LoadFromFile(DataDir + QStringLiteral("engine_sample.vrt")));
    r.SetVariable(QStringLiteral("caption"), QStringLiteral("SAMPLE"));
    ASSERT_TRUE(r.PrepareReport());
    // BeginDocument has to come ahead of every value request and print event, so a host can set
    // itself up there.
    EXPECT_EQ(host.Events.first(), QStringLiteral("begin"));
    EXPECT_TRUE(host.Events.contains(QStringLiteral("before:Hidden")));
    EXPECT_TRUE(host.Events.contains(QStringLiteral("value:Code")));
    const QString pdf = dir.filePath(QStringLiteral("sample.pdf"));
    ASSERT_TRUE(ExportPdf(r.Prepared(), pdf));
    const auto pages = vyktest::ReadPdf(pdf);
    ASSERT_EQ(pages.size(), 1u);
    // A4 in portrait, with half a millimetre allowed for rounding to PDF units.
    EXPECT_NEAR(pages[0].WidthMm, 210, 0.5);
    EXPECT_NEAR(pages[0].HeightMm, 297, 0.5);
    EXPECT_TRUE(pages[0].All.contains(QStringLiteral("SAMPLE"))) << pages[0].All.toStdString();
    EXPECT_FALSE(pages[0].All.contains(QStringLiteral("NEVERSHOWN")));
    EXPECT_TRUE(pages[0].All.contains(QStringLiteral("6000"))); // the sum
    const QRectF row1 = vyktest::FindWord(pages[0], QStringLiteral("Row1"));
    const QRectF row3 = vyktest::FindWord(pages[0], QStringLiteral("Row3"));
    // A word that isn't found comes back as a null rectangle; stopping here keeps the position
    // checks from measuring it.
    ASSERT_FALSE(row1.isNull());
    ASSERT_FALSE(row3.isNull());
    EXPECT_NEAR(row1.left(), 10, 1.5);             // the left margin
    EXPECT_NEAR(row3.top() - row1.top(), 14, 1.0); // two rows of 7 mm
    const QRectF mass = vyktest::FindWord(pages[0], QStringLiteral("3000"));
    ASSERT_FALSE(mass.isNull());
    EXPECT_NEAR(mass.right(), 200, 1.5); // right-aligned at the right margin
}

TEST(ReportEngine, LongListsBreakPagesAndNumberThem)
{
    QTemporaryDir dir;
    TReport r;
    TTableDataset rows;
    // At 7 mm a row, 80 rows need 560 mm, more than the 297 mm of a page even before headers, so a
    // second page is certain.
    FillRows(rows, 80);
    r.BindDataset(QStringLiteral("rows"), &rows);
    ASSERT_TRUE(r.LoadFromFile(DataDir + QStringLiteral("engine_sample.vrt")));
    ASSERT_TRUE(r.PrepareReport());
    // Fatal, since pages[1] is read below.
    ASSERT_GE(r.Prepared().Pages.size(), 2u);
    const QString pdf = dir.filePath(QStringLiteral("long.pdf"));
    ASSERT_TRUE(ExportPdf(r.Prepared(), pdf));
    const auto pages = vyktest::ReadPdf(pdf);
    ASSERT_EQ(pages.size(), r.Prepared().Pages.size());
    const QString last = QString::number(pages.size());
    // The total stands on the first page already, although it is known only after the last row has
    // been laid out.
    EXPECT_TRUE(pages[0].All.contains(QStringLiteral("Page 1 of ") + last)) << pages[0].All.toStdString();
    EXPECT_TRUE(pages[1].All.contains(QStringLiteral("NAME"))); // the page header again
    EXPECT_TRUE(pages.back().All.contains(QStringLiteral("Row80")));
}

TEST(ReportEngine, DetailBandsFollowTheirMasterRowThroughFilters)
{
    // The filter pairs the inner source's field KEY with the current outer row's KEY; only inner
    // rows where the two are equal print below that outer row.
    const QByteArray json = R"({"pages": [{"name": "P", "bands": [
        {"name": "Outer", "kind": "masterData", "dataset": "outer", "height": 6,
         "items": [{"type": "text", "x": 0, "y": 0, "w": 80, "h": 5, "text": "G:[outer.NAME]"}],
         "bands": [{"name": "Inner", "kind": "detailData", "dataset": "inner", "height": 6,
                    "filter": {"KEY": "outer.KEY"},
                    "items": [{"type": "text", "x": 10, "y": 0, "w": 80, "h": 5, "text": "I:[inner.NAME]"}]}]}]}]})";
    TReport r;
    TTableDataset outer, inner;
    outer.SetFields({QStringLiteral("KEY"), QStringLiteral("NAME")});
    outer.AddRow({1, QStringLiteral("A")});
    outer.AddRow({2, QStringLiteral("B")});
    inner.SetFields({QStringLiteral("KEY"), QStringLiteral("NAME")});
    // The inner rows are mixed on purpose. For A the engine must pass over b1 to reach a1, and for
    // B it must start again from the top to find b1 and b2 in their own order.
    inner.AddRow({2, QStringLiteral("b1")});
    inner.AddRow({1, QStringLiteral("a1")});
    inner.AddRow({2, QStringLiteral("b2")});
    r.BindDataset(QStringLiteral("outer"), &outer);
    r.BindDataset(QStringLiteral("inner"), &inner);
    ASSERT_TRUE(r.LoadFromJson(json));
    ASSERT_TRUE(r.PrepareReport());
    QStringList texts;
    // Objects holds the page's items in the order they were printed, so joining their texts shows
    // the nesting.
    for (const auto &o : r.Prepared().Pages[0].Objects)
        texts << o.Text;
    EXPECT_EQ(texts.join(QLatin1Char(',')), QStringLiteral("G:A,I:a1,G:B,I:b1,I:b2"));
}

TEST(ReportEngine, CountModeSourcesCallTheirRowEvents)
{
    const QByteArray json = R"({"pages": [{"name": "P", "bands": [
        {"name": "Parts", "kind": "masterData", "dataset": "parts", "height": 6,
         "items": [{"type": "text", "x": 0, "y": 0, "w": 80, "h": 5, "text": "[PartNo]"}]}]}]})";
    TReport r;
    RecordingHost host;
    r.Host = &host;
    TUserDataset parts;
    // No fields or rows, just a count of three; the source tells its owner to move through the two
    // callbacks.
    parts.SetRangeCount(3);
    QStringList moves;
    parts.OnFirst = [&] { moves << QStringLiteral("first"); };
    parts.OnNext = [&] { moves << QStringLiteral("next"); };
    r.BindDataset(QStringLiteral("parts"), &parts);
    ASSERT_TRUE(r.LoadFromJson(json));
    ASSERT_TRUE(r.PrepareReport());
    // One first and two nexts make three rows: there is no extra OnNext after the last one.
    EXPECT_EQ(moves, QStringList({"first", "next", "next"}));
    // One object per row, although the host has no value for PartNo and answers false each time.
    EXPECT_EQ(r.Prepared().Pages[0].Objects.size(), 3u);
}

TEST(ReportEngine, PrintingToAFileGoesThroughTheQtPrinterAndCallsAfterPrint)
{
    QTemporaryDir dir;
    TReport r;
    RecordingHost host;
    r.Host = &host;
    TTableDataset rows;
    FillRows(rows, 2);
    r.BindDataset(QStringLiteral("rows"), &rows);
    ASSERT_TRUE(r.LoadFromFile(DataDir + QStringLiteral("engine_sample.vrt")));
    ASSERT_TRUE(r.PrepareReport());
    // Sends the print job to this file instead of a printer. It outlives the test, so it is
    // cleared straight after printing, or later print jobs would end up here too.
    ReportPrintToFile = dir.filePath(QStringLiteral("printed.pdf"));
    TPrintSettings s;
    s.JobName = QStringLiteral("job");
    // Not a fatal check, so the line that clears the file name runs even when printing fails.
    EXPECT_TRUE(PrintReport(r, s));
    ReportPrintToFile.clear();
    EXPECT_TRUE(host.Events.contains(QStringLiteral("after")));
    const auto pages = vyktest::ReadPdf(dir.filePath(QStringLiteral("printed.pdf")));
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_TRUE(pages[0].All.contains(QStringLiteral("Row2")));
}

TEST(ReportEngine, BarcodesDecodeBackFromTheRenderedPage)
{
    QTemporaryDir dir;
    TReport r;
    RecordingHost host;
    host.Values.insert(QStringLiteral("Code"), QStringLiteral("0100047100025"));
    r.Host = &host;
    TTableDataset rows;
    FillRows(rows, 1);
    r.BindDataset(QStringLiteral("rows"), &rows);
    ASSERT_TRUE(r.LoadFromFile(DataDir + QStringLiteral("engine_sample.vrt")));
    ASSERT_TRUE(r.PrepareReport());
    const QString png = dir.filePath(QStringLiteral("page.png"));
    ASSERT_TRUE(RenderPageImage(r.Prepared().Pages[0], 200).save(png));
    // The list must hold exactly one code, so a second or a misread barcode on the page fails too.
    EXPECT_EQ(vyktest::DecodeBarcodes(png), QStringList{QStringLiteral("0100047100025")});
    // An empty text can't be encoded; the result carries Ok = false instead of an empty barcode.
    EXPECT_FALSE(EncodeBarcode(QStringLiteral("code39"), QString()).Ok);
}

TEST(ReportEngine, ThePreviewOffersTheButtonsOfItsSet)
{
    TReport r;
    TTableDataset rows;
    FillRows(rows, 1);
    r.BindDataset(QStringLiteral("rows"), &rows);
    ASSERT_TRUE(r.LoadFromFile(DataDir + QStringLiteral("engine_sample.vrt")));
    ASSERT_TRUE(r.PrepareReport());
    // Each set of buttons with what it must offer: zoom alone has neither print nor export, the
    // middle set adds print, the full set has both.
    struct Case { TPreviewButtons Set; bool Print; bool Export; };
    for (const Case &c : {Case{TPreviewButtons::ZoomOnly, false, false}, Case{TPreviewButtons::PrintAndZoom, true, false},
                          Case{TPreviewButtons::Full, true, true}}) {
        TFormReportPreview p(r, c.Set, TPrintSettings());
        EXPECT_EQ(p.HasPrintButton(), c.Print);
        EXPECT_EQ(p.HasExportButton(), c.Export);
    }
    TFormReportPreview p(r, TPreviewButtons::Full, TPrintSettings());
    p.SetZoom(2);
    EXPECT_DOUBLE_EQ(p.Zoom(), 2);
}

// A landscape page opens at the preview window's width (its last columns are not cut
// off at the window's edge); a portrait page at its own size.
TEST(ReportEngine, ALandscapePageOpensAtThePreviewsWidth)
{
    QFile sample(DataDir + QStringLiteral("engine_sample.vrt"));
    ASSERT_TRUE(sample.open(QIODevice::ReadOnly));
    const QByteArray portrait = sample.readAll();
    QTemporaryDir dir;
    for (bool landscape : {false, true}) {
        const QString file = dir.filePath(QStringLiteral("page.vrt"));
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // QByteArray::replace changes the array it is called on, so it works on a copy and
        // portrait stays as read. The quotes limit the swap to the whole JSON value.
        f.write(landscape ? QByteArray(portrait).replace("\"portrait\"", "\"landscape\"") : portrait);
        // Closed before loading, or the report could read a file whose last bytes are still in the
        // buffer.
        f.close();
        TReport r;
        TTableDataset rows;
        FillRows(rows, 1);
        r.BindDataset(QStringLiteral("rows"), &rows);
        ASSERT_TRUE(r.LoadFromFile(file));
        ASSERT_TRUE(r.PrepareReport());
        ASSERT_FALSE(r.Prepared().Pages.empty());
        // Page width in pixels at zoom 1: millimetres to inches, then 96 dots per inch. An A4 page
        // on its side, 297 mm wide, comes to about 1123 pixels.
        const double pageWidth = r.Prepared().Pages[0].Width / 25.4 * 96;
        TFormReportPreview p(r, TPreviewButtons::Full, TPrintSettings());
        if (landscape) {
            EXPECT_LT(p.Zoom(), 1.0);
            // The page as scaled must fit the window's width; a zoom just below 1 would not be
            // enough by itself.
            EXPECT_LE(pageWidth * p.Zoom(), p.width());
        } else {
            EXPECT_DOUBLE_EQ(p.Zoom(), 1.0);
        }
    }
}

// "Eksport PDF" saves where the operator chose (a name typed without its extension
// gets ".pdf") and says so as news, not as a warning; "Szybki eksport" with no program
// to open the file says where it went.
TEST(ReportEngine, ThePreviewsPdfExportsSayWhereTheFileWent)
{
    EnsureModuleDispacher();
    TFormRes texts;
    TReport r;
    TTableDataset rows;
    FillRows(rows, 1);
    r.BindDataset(QStringLiteral("rows"), &rows);
    ASSERT_TRUE(r.LoadFromFile(DataDir + QStringLiteral("engine_sample.vrt")));
    ASSERT_TRUE(r.PrepareReport());
    QTemporaryDir dir;
    const QString chosen = dir.filePath(QStringLiteral("wydruk.pdf"));
    QStringList told, news;
    const auto savedNotice = ReportOutputNotice;
    const auto savedOpen = ReportOpenFile;
    const auto savedNews = SavedFileNotice;
    ReportOutputNotice = [&](const QString &t) { told << t; };
    SavedFileNotice = [&](const QString &t) { news << t; };
    // Reports that no program could open the file, which leads the quick export to its message
    // about where the file went.
    ReportOpenFile = [](const QString &) { return false; };
    TFormReportPreview p(r, TPreviewButtons::Full, TPrintSettings());
    // Two passes: a name with its extension is kept as typed, and "wydruk2" has to become
    // "wydruk2.pdf".
    for (const QString &typed : {chosen, dir.filePath(QStringLiteral("wydruk2"))}) {
        // Registered before the click, because the click doesn't return until the dialog is
        // closed.
        vyktest::OnNextModal<QFileDialog>([&](QFileDialog *d) {
            d->selectFile(typed);
            // Called by name through the meta-object, since QFileDialog makes accept protected.
            QMetaObject::invokeMethod(d, "accept");
        });
        p.ExportButton()->click();
    }
    // A saved file is news: both exports go to SavedFileNotice and neither to the warning channel.
    EXPECT_TRUE(told.isEmpty()) << told.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(news, (QStringList{QStringLiteral("Plik PDF zapisano w „%1”.").arg(chosen),
                                 QStringLiteral("Plik PDF zapisano w „%1”.").arg(dir.filePath(QStringLiteral("wydruk2.pdf")))}));
    EXPECT_TRUE(QFile::exists(chosen));
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("wydruk2.pdf"))));
    // Emptied so that the count of 1 below belongs to the quick export alone.
    told.clear();
    p.QuickExportButton()->click();
    ASSERT_EQ(told.size(), 1);
    // The message is a pattern with a place for the file name, so only the part ahead of its first
    // percent sign is compared.
    EXPECT_TRUE(told[0].startsWith(strtxtPdfSavedNoViewer.left(strtxtPdfSavedNoViewer.indexOf(QLatin1Char('%')))))
        << told[0].toStdString();
    ReportOutputNotice = savedNotice;
    ReportOpenFile = savedOpen;
    SavedFileNotice = savedNews;
}

// Dot-matrix output per escape model, byte for byte against files made by
// tests/printouts/regenerate_golden.sh.
class MatrixModels : public ::testing::TestWithParam<int>
{
};

// Prints the same two-row report with the given settings, so differences between results come from
// the settings alone. A template that fails to load or prepare gives an empty array, which callers
// must tell apart from real output.
QByteArray MatrixBytes(int model, bool graphic, bool oem, bool eop)
{
    TReport r;
    TTableDataset rows;
    FillRows(rows, 2);
    r.BindDataset(QStringLiteral("rows"), &rows);
    r.SetVariable(QStringLiteral("Number"), QStringLiteral("12/2024"));
    if (!r.LoadFromFile(DataDir + QStringLiteral("engine_matrix.vrt")) || !r.PrepareReport())
        return {};
    TMatrixSettings s;
    s.EscModel = model;
    s.GraphicFrames = graphic;
    s.Oem = oem;
    s.PageBreaks = eop;
    return RenderMatrix(r.Prepared(), s);
}

TEST_P(MatrixModels, OutputMatchesTheGoldenFile)
{
    const int model = GetParam();
    // Graphic frames are used for model 0 only; all three models are checked with the OEM code
    // page and page breaks on.
    const QByteArray bytes = MatrixBytes(model, model == 0, true, true);
    const QString golden = DataDir + QStringLiteral("matrix_model%1.bin").arg(model);
    // With this variable set the test writes the expected file and returns without comparing, so
    // such a run passes whatever the output is.
    if (qEnvironmentVariableIsSet("VYK_WRITE_GOLDEN")) {
        QFile f(golden);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return;
    }
    QFile f(golden);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << golden.toStdString();
    // Compared as spaced hex, so a mismatch shows readable byte values rather than raw control
    // codes.
    EXPECT_EQ(bytes.toHex(' ').toStdString(), f.readAll().toHex(' ').toStdString());
}

std::string ModelName(const ::testing::TestParamInfo<int> &i)
{
    // Indexed by the model number, so the order must follow EscModel; a further value in the list
    // below needs its name here too, or the index runs past the end. GoogleTest takes only
    // letters, digits and underscores.
    static const char *names[] = {"EpsonEscP", "IbmProprinter", "PlainText"};
    return names[i.param];
}

INSTANTIATE_TEST_SUITE_P(Escapes, MatrixModels, ::testing::Values(0, 1, 2), ModelName);

TEST(MatrixOutput, CodePagesStylesAndPageBreaks)
{
    const QByteArray epson = MatrixBytes(0, false, true, true);
    ASSERT_FALSE(epson.isEmpty());
    // ESC @, the reset that opens ESC/P output, so settings left by an earlier job don't carry
    // over.
    EXPECT_TRUE(epson.startsWith("\x1b\x40"));
    EXPECT_TRUE(epson.contains("\x1b\x45"));               // bold title
    EXPECT_TRUE(epson.contains(QByteArray("\x1b\x57\x01", 3))); // wide text
    EXPECT_TRUE(epson.contains("\x0f"));                   // condensed mass
    // A form feed closes the last page because page breaks are on.
    EXPECT_TRUE(epson.endsWith("\x0c"));
    // Ł in code page 852 is 0x9D, in 1250 0xA3.
    EXPECT_TRUE(epson.contains(char(0x9D)));
    // Plain text with every option off: Polish letters in code page 1250, frames drawn with plus
    // and minus signs, and no escape or form feed bytes.
    const QByteArray ansi = MatrixBytes(2, false, false, false);
    EXPECT_TRUE(ansi.contains(char(0xA3)));
    EXPECT_FALSE(ansi.contains('\x1b'));
    EXPECT_FALSE(ansi.contains('\x0c'));
    EXPECT_TRUE(ansi.contains("+----------+"));
    EXPECT_EQ(ansi.count("\r\n"), 12); // every line of the 12-line page without page breaks
}

TEST(MatrixOutput, RawBytesGoToADeviceFile)
{
    QTemporaryDir dir;
    const QString dev = dir.filePath(QStringLiteral("lp0"));
    // Two copies are the bytes written twice with nothing in between, hence "ABAB".
    EXPECT_TRUE(SendRaw("AB", dev, 2, QString()));
    QFile f(dev);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("ABAB"));
    // A device path that can't be opened gives false, which is how the caller learns that nothing
    // was printed.
    EXPECT_FALSE(SendRaw("AB", dir.filePath(QStringLiteral("no/such/dir/lp0")), 1, QString()));
}

namespace {

// The size a text too large for its cell is set in is the one a step-by-step search
// from the font's own size down finds, at screen and at printer resolution, for a
// small and for a large shrink, with and without wrapping.
TEST(TextInACell, TheFittingSizeIsTheLargestThatFitsDownToTheFloor)
{
    // The slow reference: it measures every size from the font's own downwards and returns the
    // first that fits. The font is passed by value, so the caller's stays unchanged.
    const auto stepwise = [](QFont f, QPaintDevice *d, const QRectF &cell, int flags, const QString &text) {
        const int size = f.pixelSize();
        // Six tenths of the size, rounded down but at least 1: 12 gives 7, 100 gives 60, and 1
        // stays 1.
        const int floor = std::max(1, int(size * 0.6));
        // The floor itself is never measured. It is returned when nothing larger fits, even if the
        // text still overflows the cell; at size 1 the loop doesn't run at all.
        for (int px = size; px > floor; --px) {
            f.setPixelSize(px);
            const QRectF need = QFontMetricsF(f, d).boundingRect(cell, flags, text);
            // Half a pixel of slack absorbs the fractions in the font metrics, so a text that just
            // fills the cell isn't shrunk.
            if (need.width() <= cell.width() + 0.5 && need.height() <= cell.height() + 0.5)
                return px;
        }
        return floor;
    };
    QImage screen(10, 10, QImage::Format_RGB32);
    QImage printer(10, 10, QImage::Format_RGB32);
    printer.setDotsPerMeterX(23622); // 600 dpi
    printer.setDotsPerMeterY(23622);
    const QString longText = QStringLiteral("Odbiorca: Przedsiębiorstwo Handlowo-Usługowe Kowalski i Synowie");
    // The rows cover a text that fits at once, small and large shrinks, one that ends at the
    // floor, wrapped cells and a font of a single pixel. The device pointers refer to the two
    // images above.
    const struct
    {
        QImage *Device;
        int Size;
        QRectF Cell;
        int Flags;
        QString Text;
    } cases[] = {
        {&screen, 12, {0, 0, 600, 20}, Qt::AlignLeft, QStringLiteral("fits as it is")},
        {&screen, 12, {0, 0, 300, 20}, Qt::AlignLeft, longText},                        // a little smaller
        {&screen, 12, {0, 0, 60, 20}, Qt::AlignLeft, longText},                         // down to the floor
        {&printer, 100, {0, 0, 2600, 120}, Qt::AlignLeft | Qt::AlignVCenter, longText}, // a large shrink
        {&printer, 100, {0, 0, 3800, 120}, Qt::AlignRight, longText},
        {&printer, 90, {0, 0, 900, 260}, Qt::AlignLeft | Qt::TextWordWrap, longText},   // fewer lines
        {&printer, 90, {0, 0, 1400, 400}, Qt::AlignCenter | Qt::TextWordWrap, longText},
        {&screen, 1, {0, 0, 5, 5}, Qt::AlignLeft, longText},
    };
    for (const auto &c : cases) {
        QFont f(QStringLiteral("DejaVu Sans"));
        f.setPixelSize(c.Size);
        // Both calls get the same font, device, cell and flags, so a quicker search must agree
        // with the stepwise one to the pixel.
        EXPECT_EQ(FittingTextPixelSize(f, c.Device, c.Cell, c.Flags, c.Text),
                  stepwise(f, c.Device, c.Cell, c.Flags, c.Text))
            << c.Size << " " << c.Cell.width() << "x" << c.Cell.height() << " " << c.Text.toStdString();
    }
}

} // namespace
