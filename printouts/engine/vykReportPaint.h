#pragma once
// Painting a prepared report: one page onto any QPainter (printer, PDF writer,
// image, preview), the PDF file writer and page pictures.

#include <QImage>
#include <QPageLayout>
#include <QPainter>
#include <QString>

#include "printouts/engine/vykReport.h"

namespace vykreport {

// Paints a page with the painter's device coordinates: dotsPerMm device units
// make one millimetre.
void PaintPage(QPainter &painter, const TPreparedPage &page, double dotsPerMm);

// The pixel size a text too large for its cell is set in: the largest from the font's
// own down to six tenths of it whose layout (Qt alignment and wrap Flags) fits Cell,
// else that floor; the font's own size when the text fits as it is.
int FittingTextPixelSize(const QFont &Font, QPaintDevice *Device, const QRectF &Cell, int Flags, const QString &Text);

// The sheet a page asks of a printer or a PDF file: A4 and A5 by their names, on their
// side when the page is landscape (the printer turns the page), any other paper as a
// custom sheet of the page's own sides, upright; no margins.
QPageLayout PreparedPageLayout(const TPreparedPage &page);

// Writes every page into a PDF file; false when the file cannot be written.
bool ExportPdf(const TPreparedReport &report, const QString &fileName, const QString &title = QString());

// A page as a white picture at the given resolution.
QImage RenderPageImage(const TPreparedPage &page, double dpi);

} // namespace vykreport
