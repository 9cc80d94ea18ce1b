#include "printouts/engine/vykReportPaint.h"

#include <QFile>
#include <QFontMetricsF>
#include <QPageSize>
#include <QPdfWriter>

#include <algorithm>
#include <cmath>

#include "printouts/engine/vykBarcode.h"

namespace vykreport {

namespace {

// The room between a framed cell's side lines and its text, in millimetres.
constexpr double kCellPadding = 0.6;
// How small a text too large for its cell may be set, as a share of its size.
constexpr double kSmallestTextShare = 0.6;

void PaintBarcode(QPainter &p, const TPreparedObject &o, const QRectF &r)
{
    const TBarcodeBars bars = EncodeBarcode(o.BarcodeType, o.Text);
    if (!bars.Ok)
        return;
    p.save();
    p.translate(r.center());
    p.rotate(o.Rotation);
    const bool turned = o.Rotation == 90 || o.Rotation == 270;
    const double w = turned ? r.height() : r.width();
    const double h = turned ? r.width() : r.height();
    p.translate(-w / 2, -h / 2);
    p.scale(w / bars.Width, h / bars.Height);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    for (const QRectF &b : bars.Bars)
        p.drawRect(b);
    p.restore();
}

} // namespace

int FittingTextPixelSize(const QFont &Font, QPaintDevice *Device, const QRectF &Cell, int Flags, const QString &Text)
{
    QFont f = Font;
    const int size = std::max(1, f.pixelSize());
    const int floor = std::max(1, int(size * kSmallestTextShare));
    QRectF need;
    const auto fits = [&](int px) {
        f.setPixelSize(px);
        need = QFontMetricsF(f, Device).boundingRect(Cell, Flags, Text);
        return need.width() <= Cell.width() + 0.5 && need.height() <= Cell.height() + 0.5;
    };
    if (size <= floor || fits(size))
        return size;
    // The text's size scales about with the font's: the first guess is the share of the
    // cell it needs, and a few steps from there find the largest size that fits.
    const double share = std::min(Cell.width() / std::max(need.width(), 1e-9), Cell.height() / std::max(need.height(), 1e-9));
    int px = std::clamp(int(size * share), floor, size - 1);
    if (fits(px)) {
        while (px + 1 < size && fits(px + 1))
            ++px;
        return px;
    }
    while (px > floor) {
        --px;
        if (px == floor || fits(px))
            break;
    }
    return px;
}

void PaintPage(QPainter &p, const TPreparedPage &page, double k)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    for (const TPreparedObject &o : page.Objects) {
        const QRectF r(o.Rect.left() * k, o.Rect.top() * k, o.Rect.width() * k, o.Rect.height() * k);
        QPen pen(Qt::black);
        pen.setWidthF(std::max(1.0, o.LineWidth * k));
        switch (o.Kind) {
        case TObjectKind::Text: {
            QFont f(o.FontFamily);
            // Points relative to the page, whatever the device's own resolution.
            const int size = std::max(1, int(std::lround(o.FontSize * 25.4 / 72.0 * k)));
            f.setPixelSize(size);
            f.setBold(o.Bold);
            f.setItalic(o.Italic);
            int flags = int(o.Align);
            if (o.WordWrap)
                flags |= Qt::TextWordWrap;
            // A framed cell keeps its text off its lines, so that the texts of two
            // cells side by side never run into one another.
            QRectF inner = r;
            if (o.Frame && r.width() > 4 * kCellPadding * k)
                inner.adjust(kCellPadding * k, 0, -kCellPadding * k, 0);
            // A text larger than its cell is set smaller, down to a floor, rather
            // than cut at the cell's edge.
            if (!o.Text.isEmpty() && inner.isValid())
                f.setPixelSize(FittingTextPixelSize(f, p.device(), inner, flags, o.Text));
            p.setFont(f);
            p.setPen(Qt::black);
            p.drawText(inner, flags, o.Text);
            if (o.Frame) {
                p.setPen(pen);
                p.setBrush(Qt::NoBrush);
                p.drawRect(r);
            }
            break;
        }
        case TObjectKind::Line:
            p.setPen(pen);
            if (o.Rect.height() <= o.Rect.width())
                p.drawLine(QPointF(r.left(), r.top()), QPointF(r.right(), r.top()));
            else
                p.drawLine(QPointF(r.left(), r.top()), QPointF(r.left(), r.bottom()));
            break;
        case TObjectKind::Rect:
            p.setPen(pen);
            p.setBrush(Qt::NoBrush);
            p.drawRect(r);
            break;
        case TObjectKind::Picture:
            if (!o.Picture.isNull()) {
                const QImage img = o.Picture.scaled(r.size().toSize(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
                p.drawImage(QPointF(r.left(), r.top()), img);
            }
            break;
        case TObjectKind::Barcode:
            PaintBarcode(p, o, r);
            break;
        default:
            break;
        }
    }
    p.restore();
}

QPageLayout PreparedPageLayout(const TPreparedPage &page)
{
    QPageLayout layout(QPageSize(QSizeF(page.Width, page.Height), QPageSize::Millimeter), QPageLayout::Portrait,
                       QMarginsF(0, 0, 0, 0));
    if (page.PaperSize == 9 || page.PaperSize == 11) {
        const QPageSize named(page.PaperSize == 9 ? QPageSize::A4 : QPageSize::A5);
        const QSizeF upright = named.size(QPageSize::Millimeter);
        const bool turned = page.Width > page.Height;
        const QSizeF sides = turned ? upright.transposed() : upright;
        // A page whose sides are not the named sheet's goes out as it stands.
        if (std::abs(sides.width() - page.Width) < 1 && std::abs(sides.height() - page.Height) < 1) {
            layout.setPageSize(named);
            layout.setOrientation(turned ? QPageLayout::Landscape : QPageLayout::Portrait);
        }
    }
    layout.setMode(QPageLayout::FullPageMode);
    return layout;
}

bool ExportPdf(const TPreparedReport &report, const QString &fileName, const QString &title)
{
    if (report.Pages.empty())
        return false;
    QFile probe(fileName);
    if (!probe.open(QIODevice::WriteOnly))
        return false;
    probe.close();
    QPdfWriter writer(fileName);
    writer.setResolution(600);
    writer.setTitle(title.isEmpty() ? report.Name : title);
    writer.setCreator(QStringLiteral("Vyk"));
    const double k = 600 / 25.4;
    QPainter painter;
    for (size_t i = 0; i < report.Pages.size(); ++i) {
        const TPreparedPage &pg = report.Pages[i];
        writer.setPageLayout(PreparedPageLayout(pg));
        if (i == 0) {
            if (!painter.begin(&writer))
                return false;
        } else if (!writer.newPage()) {
            painter.end();
            return false;
        }
        PaintPage(painter, pg, k);
    }
    return painter.end();
}

QImage RenderPageImage(const TPreparedPage &page, double dpi)
{
    const double k = dpi / 25.4;
    QImage img(QSize(int(std::lround(page.Width * k)), int(std::lround(page.Height * k))), QImage::Format_RGB32);
    img.setDotsPerMeterX(int(std::lround(dpi / 0.0254)));
    img.setDotsPerMeterY(int(std::lround(dpi / 0.0254)));
    img.fill(Qt::white);
    QPainter p(&img);
    PaintPage(p, page, k);
    p.end();
    return img;
}

} // namespace vykreport
