/*
 * Reads finished printouts back so that tests can check them: words with their places in
 * millimetres, rendered pages, the share of differing pixels and decoded barcodes. Failures give
 * empty results or the greatest difference instead of an error, so callers must check for them.
 */
#include "printouts/support/PdfReadBack.h"

#include <QProcess>

#include <poppler/qt6/poppler-qt6.h>

#include <cmath>

namespace vyktest {

std::vector<PdfPageText> ReadPdf(const QString &fileName)
{
    std::vector<PdfPageText> out;
    std::unique_ptr<Poppler::Document> doc = Poppler::Document::load(fileName);
    if (!doc || doc->isLocked())
        return out;
    // PDF sizes are in points of 1/72 inch: a width of 595 points gives about 209.9 mm.
    const double k = 25.4 / 72.0;
    for (int i = 0; i < doc->numPages(); ++i) {
        std::unique_ptr<Poppler::Page> page = doc->page(i);
        PdfPageText t;
        t.WidthMm = page->pageSizeF().width() * k;
        t.HeightMm = page->pageSizeF().height() * k;
        QStringList words;
        for (const auto &box : page->textList()) {
            const QRectF b = box->boundingBox();
            t.Words.push_back({box->text(), QRectF(b.left() * k, b.top() * k, b.width() * k, b.height() * k)});
            words << box->text();
        }
        t.All = words.join(QLatin1Char(' '));
        out.push_back(std::move(t));
    }
    return out;
}

QRectF FindWord(const PdfPageText &page, const QString &text)
{
    for (const PdfWord &w : page.Words)
        if (w.Text == text)
            return w.Box;
    return {};
}

QImage RenderPdfPage(const QString &fileName, int page, double dpi)
{
    std::unique_ptr<Poppler::Document> doc = Poppler::Document::load(fileName);
    if (!doc || page >= doc->numPages())
        return {};
    // Without smoothing the edges stay hard, which leaves fewer grey pixels to differ between two
    // renderings.
    doc->setRenderHint(Poppler::Document::Antialiasing, false);
    doc->setRenderHint(Poppler::Document::TextAntialiasing, false);
    return doc->page(page)->renderToImage(dpi, dpi);
}

double ImageDifference(const QImage &a, const QImage &b)
{
    // Equal sizes and a non-null first image mean the second is not null either, and the division
    // below never meets zero.
    if (a.size() != b.size() || a.isNull())
        return 1.0;
    const QImage ga = a.convertToFormat(QImage::Format_Grayscale8);
    const QImage gb = b.convertToFormat(QImage::Format_Grayscale8);
    qint64 diff = 0;
    for (int y = 0; y < ga.height(); ++y) {
        const uchar *pa = ga.constScanLine(y), *pb = gb.constScanLine(y);
        for (int x = 0; x < ga.width(); ++x)
            if (std::abs(int(pa[x]) - int(pb[x])) > 64)
                ++diff;
    }
    return double(diff) / double(qint64(ga.width()) * ga.height());
}

QStringList DecodeBarcodes(const QString &imageFile)
{
    QProcess p;
    p.start(QStringLiteral("zbarimg"), {QStringLiteral("--quiet"), imageFile});
    if (!p.waitForFinished(20000))
        return {};
    QStringList out;
    for (const QString &l : QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        // zbarimg prints the code type, a colon and the data. Only the first colon is cut, so
        // "QR-Code:a:b" gives "a:b".
        const int c = l.indexOf(QLatin1Char(':'));
        out << (c >= 0 ? l.mid(c + 1) : l);
    }
    return out;
}

} // namespace vyktest
