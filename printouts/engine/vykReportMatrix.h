#pragma once
// The dot-matrix back end: a prepared dot-matrix report on a character grid
// (10 cpi columns, 6 lpi lines), written as the bytes of a printer's escape model.
//
// Escape models (the station's MatrixESC numbering):
//   0 Epson ESC/P: ESC @ first; bold ESC E/ESC F, wide ESC W 1/0, condensed SI/DC2,
//     12 cpi ESC M, 15 cpi ESC g, back to 10 cpi ESC P;
//   1 IBM Proprinter: no reset; bold ESC E/ESC F, wide ESC W 1/0, condensed SI/DC2,
//     12 cpi ESC :, 15 cpi as condensed, back to 10 cpi DC2;
//   2 plain text: no escape sequences at all.
// A chosen internal font goes after the reset, at the start of every page: normal DC2,
// condensed SI (both models).
// Lines end with CR LF; a page ends with FF when page breaks are on (its empty tail
// lines are not sent), otherwise every line of the page is sent.

#include <QByteArray>
#include <QString>

#include <functional>

#include "printouts/engine/vykReport.h"

namespace vykreport {

struct TMatrixSettings
{
    int EscModel = 0;
    bool GraphicFrames = false; // box-drawing characters (with the OEM code page)
    bool Oem = true;            // text in code page 852
    bool PageBreaks = true;
    int CodePage = 1250;        // used when Oem is off
    // The text when Oem is off, when set (the receipts' own Polish-letter encodings).
    std::function<QByteArray(const QString &)> Encode;
    // The printer's own font chosen at the start of every page, with InternalFonts
    // (0 none, 1 normal, 2 condensed; not in the plain-text model), and a left margin
    // of that many blanks before every line.
    bool InternalFonts = false;
    int FontType = 0;
    int LeftMargin = 0;
};

QByteArray RenderMatrix(const TPreparedReport &report, const TMatrixSettings &settings);

// Sends raw bytes: a name starting with "/" is a device or file written directly;
// any other name is a print queue fed raw through "lp" (the default queue when the
// name is empty). False when the bytes could not be handed over.
bool SendRaw(const QByteArray &bytes, const QString &printerName, int copies, const QString &jobName);

} // namespace vykreport
