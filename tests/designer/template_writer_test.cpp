// The template writer: every shipped template loaded, written, loaded again gives
// the same objects and the same printed text (its PDF read back by Poppler), and a
// save is whole or nothing.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include <unistd.h>

#include "designer/cDesignPreview.h"
#include "printouts/engine/vykReportPaint.h"
#include "printouts/engine/vykReportWriter.h"
#include "printouts/support/PdfReadBack.h"

using namespace vykreport;

namespace {

QString Shipped() { return QStringLiteral(VYK_SOURCE_DIR "/printouts/printer"); }

QStringList ShippedTemplates()
{
    QStringList files = QDir(Shipped()).entryList({QStringLiteral("*.vrt")}, QDir::Files, QDir::Name);
    for (QString &f : files)
        f = QDir(Shipped()).filePath(f);
    return files;
}

void ExpectSameItem(const TReportItem &a, const TReportItem &b, const std::string &at)
{
    SCOPED_TRACE(at + "/" + a.Name.toStdString());
    EXPECT_EQ(a.Kind, b.Kind);
    EXPECT_EQ(a.Name, b.Name);
    EXPECT_EQ(a.Visible, b.Visible);
    EXPECT_EQ(a.Rect, b.Rect);
    EXPECT_EQ(a.Text, b.Text);
    EXPECT_EQ(a.FontFamily, b.FontFamily);
    EXPECT_EQ(a.FontSize, b.FontSize);
    EXPECT_EQ(a.Bold, b.Bold);
    EXPECT_EQ(a.Italic, b.Italic);
    EXPECT_EQ(a.Align, b.Align);
    EXPECT_EQ(a.WordWrap, b.WordWrap);
    EXPECT_EQ(a.Stretch, b.Stretch);
    EXPECT_EQ(a.Frame, b.Frame);
    EXPECT_EQ(a.LineWidth, b.LineWidth);
    EXPECT_EQ(a.DisplayFormat, b.DisplayFormat);
    EXPECT_EQ(a.FileName, b.FileName);
    EXPECT_EQ(a.Picture.isNull(), b.Picture.isNull());
    EXPECT_EQ(a.BarcodeType, b.BarcodeType);
    EXPECT_EQ(a.Rotation, b.Rotation);
    EXPECT_EQ(a.SubreportPage, b.SubreportPage);
    EXPECT_EQ(a.PrintOnParent, b.PrintOnParent);
    EXPECT_EQ(a.MatrixStyle, b.MatrixStyle);
}

void ExpectSameBands(const std::vector<std::unique_ptr<TReportBand>> &a,
                     const std::vector<std::unique_ptr<TReportBand>> &b, const std::string &at)
{
    ASSERT_EQ(a.size(), b.size()) << at;
    for (size_t i = 0; i < a.size(); ++i) {
        const TReportBand &x = *a[i], &y = *b[i];
        const std::string here = at + "/" + x.Name.toStdString();
        SCOPED_TRACE(here);
        EXPECT_EQ(x.Name, y.Name);
        EXPECT_EQ(x.BandKind, y.BandKind);
        EXPECT_EQ(x.Dataset, y.Dataset);
        EXPECT_EQ(x.Rows, y.Rows);
        EXPECT_EQ(x.Height, y.Height);
        EXPECT_EQ(x.Stretch, y.Stretch);
        EXPECT_EQ(x.Visible, y.Visible);
        EXPECT_EQ(x.Filter, y.Filter);
        EXPECT_EQ(x.Condition, y.Condition);
        ASSERT_EQ(x.Items.size(), y.Items.size());
        for (size_t j = 0; j < x.Items.size(); ++j)
            ExpectSameItem(*x.Items[j], *y.Items[j], here);
        ExpectSameBands(x.Bands, y.Bands, here);
    }
}

void ExpectSameTemplate(const TReport &a, const TReport &b)
{
    EXPECT_EQ(a.Name, b.Name);
    EXPECT_EQ(a.DotMatrix, b.DotMatrix);
    ASSERT_EQ(a.Pages.size(), b.Pages.size());
    for (size_t p = 0; p < a.Pages.size(); ++p) {
        const TReportPage &x = *a.Pages[p], &y = *b.Pages[p];
        SCOPED_TRACE(x.Name.toStdString());
        EXPECT_EQ(x.Name, y.Name);
        EXPECT_EQ(x.PaperSize, y.PaperSize);
        EXPECT_EQ(x.Width, y.Width);
        EXPECT_EQ(x.Height, y.Height);
        EXPECT_EQ(x.Landscape, y.Landscape);
        EXPECT_EQ(x.MarginLeft, y.MarginLeft);
        EXPECT_EQ(x.MarginTop, y.MarginTop);
        EXPECT_EQ(x.MarginRight, y.MarginRight);
        EXPECT_EQ(x.MarginBottom, y.MarginBottom);
        EXPECT_EQ(x.IsSubreport, y.IsSubreport);
        ExpectSameBands(x.Bands, y.Bands, x.Name.toStdString());
    }
}

QByteArray FileBytes(const QString &file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The template laid out with the designer's sample values, as PDF page texts.
QStringList PdfText(const QByteArray &text, const QString &folder, const QString &pdf)
{
    TDesignPreview preview(text, folder);
    QString error;
    if (!preview.Prepare(&error) || !ExportPdf(preview.Report().Prepared(), pdf))
        return {QStringLiteral("failed: ") + error};
    QStringList pages;
    for (const vyktest::PdfPageText &p : vyktest::ReadPdf(pdf))
        pages << p.All;
    return pages;
}

} // namespace

TEST(TemplateWriter, EveryShippedTemplateComesBackTheSameAndPrintsTheSame)
{
    QTemporaryDir dir;
    const QStringList files = ShippedTemplates();
    ASSERT_GE(files.size(), 43); // every template shipped so far, and those added since
    for (const QString &file : files) {
        SCOPED_TRACE(QFileInfo(file).fileName().toStdString());
        TReport original;
        ASSERT_TRUE(original.LoadFromFile(file)) << original.LastError().toStdString();
        const QString saved = dir.filePath(QFileInfo(file).fileName());
        QString error;
        ASSERT_TRUE(SaveTemplateFile(original, saved, Shipped(), &error)) << error.toStdString();
        TReport reloaded;
        ASSERT_TRUE(reloaded.LoadFromFile(saved)) << reloaded.LastError().toStdString();
        ExpectSameTemplate(original, reloaded);
        // Writing what was read back gives the same text again.
        EXPECT_EQ(TemplateToJson(reloaded), TemplateToJson(original));

        const QStringList before = PdfText(FileBytes(file), Shipped(), dir.filePath(QStringLiteral("a.pdf")));
        const QStringList after = PdfText(FileBytes(saved), dir.path(), dir.filePath(QStringLiteral("b.pdf")));
        ASSERT_FALSE(before.isEmpty());
        EXPECT_FALSE(before.first().startsWith(QStringLiteral("failed"))) << before.first().toStdString();
        EXPECT_FALSE(before.join(QString()).trimmed().isEmpty());
        EXPECT_EQ(before, after);
    }
}

// Lengths of a dot-matrix template go out in characters and lines, as they came.
TEST(TemplateWriter, DotMatrixLengthsStayInCharactersAndLines)
{
    TReport r;
    ASSERT_TRUE(r.LoadFromFile(Shipped() + QStringLiteral("/receipt_matrix.vrt")));
    ASSERT_TRUE(r.DotMatrix);
    const QByteArray written = TemplateToJson(r);
    const QByteArray shipped = FileBytes(Shipped() + QStringLiteral("/receipt_matrix.vrt"));
    // The first item's place, as the file gives it.
    const QJsonObject a = QJsonDocument::fromJson(shipped).object();
    const QJsonObject b = QJsonDocument::fromJson(written).object();
    const QJsonObject ia = a["pages"][0]["bands"][0]["items"][0].toObject();
    const QJsonObject ib = b["pages"][0]["bands"][0]["items"][0].toObject();
    for (const char *k : {"x", "y", "w", "h"})
        EXPECT_EQ(ia.value(QLatin1String(k)).toDouble(), ib.value(QLatin1String(k)).toDouble()) << k;
    EXPECT_EQ(a["pages"][0]["bands"][0]["height"].toDouble(), b["pages"][0]["bands"][0]["height"].toDouble());
}

// Papers in both orientations, every item property, pictures beside the template.
TEST(TemplateWriter, PapersPropertiesAndPicturesComeBack)
{
    QTemporaryDir dir;
    QImage picture(20, 10, QImage::Format_RGB32);
    picture.fill(Qt::red);
    ASSERT_TRUE(picture.save(dir.filePath(QStringLiteral("logo.png"))));
    TReport r;
    r.Name = QStringLiteral("sample");
    for (const auto &[paper, landscape] : {std::pair{9, true}, std::pair{256, true}, std::pair{8, true}, std::pair{11, false}}) {
        auto page = std::make_unique<TReportPage>();
        page->Name = QStringLiteral("Page%1").arg(paper);
        page->SetPaper(paper, 297, 420, landscape);
        page->MarginLeft = 12.5;
        page->MarginBottom = 0;
        auto band = std::make_unique<TReportBand>();
        band->Name = page->Name + QStringLiteral("Band");
        band->BandKind = TBandKind::GroupHeader;
        band->Dataset = QStringLiteral("ds");
        band->Rows = 3;
        band->Height = 7.25;
        band->Stretch = true;
        band->Visible = false;
        band->Condition = QStringLiteral("[ds.A]");
        band->Filter.insert(QStringLiteral("K"), QStringLiteral("m.K"));
        auto item = std::make_unique<TReportItem>(TObjectKind::Picture);
        item->Name = page->Name + QStringLiteral("Logo");
        item->Rect = QRectF(1.5, 2.25, 30, 12);
        item->FileName = QStringLiteral("logo.png");
        item->Picture = picture;
        item->Visible = false;
        band->Items.push_back(std::move(item));
        auto text = std::make_unique<TReportItem>(TObjectKind::Barcode);
        text->Name = page->Name + QStringLiteral("Code");
        text->Text = QStringLiteral("[ds.CODE]");
        text->FontFamily = QStringLiteral("Liberation Sans");
        text->Italic = true;
        text->Align = Qt::AlignRight | Qt::AlignBottom;
        text->WordWrap = false;
        text->Frame = true;
        text->LineWidth = 0.5;
        text->DisplayFormat = QStringLiteral("%2.2f");
        text->BarcodeType = QStringLiteral("code128");
        text->Rotation = 90;
        text->SubreportPage = QStringLiteral("Sub");
        text->PrintOnParent = true;
        text->MatrixStyle = MatrixStyle15cpi | MatrixStyleBold;
        band->Items.push_back(std::move(text));
        page->Bands.push_back(std::move(band));
        r.Pages.push_back(std::move(page));
    }
    const QString file = dir.filePath(QStringLiteral("t.vrt"));
    QString error;
    ASSERT_TRUE(SaveTemplateFile(r, file, dir.path(), &error)) << error.toStdString();
    TReport back;
    ASSERT_TRUE(back.LoadFromFile(file)) << back.LastError().toStdString();
    ExpectSameTemplate(r, back);
    EXPECT_FALSE(back.Pages[0]->Bands[0]->Items[0]->Picture.isNull());
    EXPECT_EQ(back.Pages[0]->Width, 297);
    EXPECT_EQ(back.Pages[1]->Width, 297); // a custom sheet keeps its sides
    EXPECT_EQ(back.Pages[2]->Width, 420);

    // Saved into another folder, the picture is named from there.
    QDir(dir.path()).mkpath(QStringLiteral("other/deeper"));
    const QString moved = dir.filePath(QStringLiteral("other/deeper/t.vrt"));
    ASSERT_TRUE(SaveTemplateFile(back, moved, dir.path(), &error));
    TReport there;
    ASSERT_TRUE(there.LoadFromFile(moved));
    EXPECT_EQ(there.Pages[0]->Bands[0]->Items[0]->FileName, QStringLiteral("../../logo.png"));
    EXPECT_FALSE(there.Pages[0]->Bands[0]->Items[0]->Picture.isNull());
}

TEST(TemplateWriter, ASaveThatCannotBeWrittenSaysWhyAndLeavesTheOldFile)
{
    QTemporaryDir dir;
    TReport label;
    ASSERT_TRUE(label.LoadFromFile(Shipped() + QStringLiteral("/prtlabel.vrt")));
    QString reason;
    EXPECT_FALSE(SaveTemplateFile(label, dir.filePath(QStringLiteral("missing/t.vrt")), Shipped(), &reason));
    EXPECT_FALSE(reason.isEmpty());

    const QString folder = dir.filePath(QStringLiteral("locked"));
    QDir().mkpath(folder);
    const QString file = folder + QStringLiteral("/t.vrt");
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("old");
    }
    // A folder no file can be made in: read-only for an ordinary user, immutable
    // (chattr) for root, whom permissions do not stop.
    const bool root = ::geteuid() == 0;
    if (root) {
        if (QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("+i"), folder}) != 0)
            GTEST_SKIP() << "the folder cannot be made immutable here";
    } else {
        QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    }
    QString error;
    const bool written = SaveTemplateFile(label, file, Shipped(), &error);
    if (root)
        QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("-i"), folder});
    else
        QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    EXPECT_FALSE(written);
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(FileBytes(file), QByteArray("old"));
}
