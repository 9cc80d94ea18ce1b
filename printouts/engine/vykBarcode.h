#pragma once
// Barcodes through libzint: the bars of a symbol as rectangles in a unit box, so
// every back end draws them at its own resolution.

#include <QRectF>
#include <QString>

#include <vector>

namespace vykreport {

struct TBarcodeBars
{
    bool Ok = false;
    QString Error;
    double Width = 0;  // the symbol's own units
    double Height = 0;
    std::vector<QRectF> Bars;
};

// Symbologies by name: "code39", "code128", "ean13", "qr", "interleaved2of5".
TBarcodeBars EncodeBarcode(const QString &type, const QString &text);

} // namespace vykreport
