#pragma once
// Reading printouts back: the words of a PDF with their places (Poppler), pictures
// compared within a tolerance, and barcodes decoded by zbarimg.

#include <QImage>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <vector>

namespace vyktest {

struct PdfWord
{
    QString Text;
    QRectF Box; // millimetres from the page's top left
};

struct PdfPageText
{
    double WidthMm = 0;
    double HeightMm = 0;
    std::vector<PdfWord> Words;
    QString All; // the page's words joined by blanks
};

// Every page of the file; empty when it is not a readable PDF.
std::vector<PdfPageText> ReadPdf(const QString &fileName);
// The first word equal to the text (null box when missing).
QRectF FindWord(const PdfPageText &page, const QString &text);
// A page rendered by Poppler at the resolution.
QImage RenderPdfPage(const QString &fileName, int page, double dpi);
// Share of pixels whose grey levels differ by more than 64 (0..1); 1 for pictures
// of different sizes.
double ImageDifference(const QImage &a, const QImage &b);
// The texts zbarimg decodes from a picture file ("CODE-39:0100..." lines, type cut).
QStringList DecodeBarcodes(const QString &imageFile);

} // namespace vyktest
