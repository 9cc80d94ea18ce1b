/*
 * Serialises a report template as indented JSON and saves it to disk. ToJson writes the pages,
 * BandJson writes a band with its items and calls itself for nested bands, and ItemJson writes one
 * item. Two things travel down that walk unchanged: the units that lengths are divided by, and an
 * optional function that rewrites picture file names. TemplateToJson passes no such function,
 * while SaveTemplateFile builds one when the template moves to another folder. Optional keys are
 * left out at their default value, so a missing key carries meaning for the loader.
 */
#include "printouts/engine/vykReportWriter.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

#include <cmath>
#include <functional>

namespace vykreport {

namespace {

using TPathMap = std::function<QString(const QString &)>;

// Millimetres in one file unit, across and down. A factor of 1 leaves lengths in millimetres; the
// two are separate because a character column and a text line differ in size.
struct TUnits
{
    double X = 1, Y = 1;
};

// A length in the file's unit, rounded so that the value read back is the one held.
double Out(double mm, double unit)
{
    // The unit must not be zero. With a unit of 2.54 mm, 7.62 mm may divide to a hair off 3, and
    // rounding at the sixth decimal writes a plain 3.
    const double v = mm / unit;
    const double r = std::round(v * 1e6) / 1e6;
    return r == 0 ? 0.0 : r; // no "-0"
}

// These words are part of the file format, so changing one would stop it matching templates
// already written.
const char *BandKindText(TBandKind k)
{
    switch (k) {
    case TBandKind::Title:
        return "title";
    case TBandKind::PageHeader:
        return "pageHeader";
    case TBandKind::Header:
        return "header";
    case TBandKind::MasterData:
        return "masterData";
    case TBandKind::DetailData:
        return "detailData";
    case TBandKind::GroupHeader:
        return "groupHeader";
    case TBandKind::GroupFooter:
        return "groupFooter";
    case TBandKind::Footer:
        return "footer";
    case TBandKind::PageFooter:
        return "pageFooter";
    case TBandKind::Summary:
        return "summary";
    case TBandKind::Child:
        return "child";
    case TBandKind::Data:
        return "data";
    }
    // Reached only by a value without a case above. The switch has no default label, so a compiler
    // that warns about unhandled enumerators can point out a newly added kind.
    return "masterData";
}

const char *ItemKindText(TObjectKind k)
{
    switch (k) {
    case TObjectKind::Line:
        return "line";
    case TObjectKind::Rect:
        return "rect";
    case TObjectKind::Picture:
        return "picture";
    case TObjectKind::Barcode:
        return "barcode";
    case TObjectKind::Subreport:
        return "subreport";
    // Text and any kind without its own case are written as text, so a new kind needs a case here
    // to keep its type.
    default:
        return "text";
    }
}

QJsonObject ItemJson(const TReportItem &it, const TUnits &u, const TPathMap &map)
{
    // A fresh text item supplies the defaults for items of every kind; fields equal to it are
    // skipped below. If the defaults in TReportItem change, files that rely on a missing key
    // change their meaning too.
    static const TReportItem defaults(TObjectKind::Text);
    QJsonObject o;
    o.insert(QLatin1String("name"), it.Name);
    o.insert(QLatin1String("type"), QLatin1String(ItemKindText(it.Kind)));
    o.insert(QLatin1String("x"), Out(it.Rect.left(), u.X));
    o.insert(QLatin1String("y"), Out(it.Rect.top(), u.Y));
    o.insert(QLatin1String("w"), Out(it.Rect.width(), u.X));
    o.insert(QLatin1String("h"), Out(it.Rect.height(), u.Y));
    if (!it.Visible)
        o.insert(QLatin1String("visible"), false);
    if (!it.Text.isEmpty())
        o.insert(QLatin1String("text"), it.Text);
    QJsonObject font;
    font.insert(QLatin1String("size"), it.FontSize);
    font.insert(QLatin1String("bold"), it.Bold);
    if (it.Italic)
        font.insert(QLatin1String("italic"), true);
    if (it.FontFamily != defaults.FontFamily)
        font.insert(QLatin1String("family"), it.FontFamily);
    // The font object is filled for every item but stored only for a text, or when something in it
    // differs from the default, so a plain line or picture carries no font key.
    if (it.Kind == TObjectKind::Text || it.FontSize != defaults.FontSize || it.Bold || it.Italic ||
        it.FontFamily != defaults.FontFamily)
        o.insert(QLatin1String("font"), font);
    // Both directions share one flag value, and the masks split them. Right with vertical centre
    // gives align "right" and valign "center"; left with top gives neither key.
    const Qt::Alignment h = it.Align & Qt::AlignHorizontal_Mask;
    const Qt::Alignment v = it.Align & Qt::AlignVertical_Mask;
    if (h & Qt::AlignHCenter)
        o.insert(QLatin1String("align"), QLatin1String("center"));
    else if (h & Qt::AlignRight)
        o.insert(QLatin1String("align"), QLatin1String("right"));
    if (v & Qt::AlignVCenter)
        o.insert(QLatin1String("valign"), QLatin1String("center"));
    else if (v & Qt::AlignBottom)
        o.insert(QLatin1String("valign"), QLatin1String("bottom"));
    if (!it.WordWrap)
        o.insert(QLatin1String("wrap"), false);
    if (it.Stretch)
        o.insert(QLatin1String("stretch"), true);
    if (it.Frame)
        o.insert(QLatin1String("frame"), true);
    // Written as held, without the unit conversion that the rectangle gets, in dot-matrix
    // templates as well.
    if (it.LineWidth != defaults.LineWidth)
        o.insert(QLatin1String("lineWidth"), it.LineWidth);
    if (!it.DisplayFormat.isEmpty())
        o.insert(QLatin1String("format"), it.DisplayFormat);
    if (!it.FileName.isEmpty())
        o.insert(QLatin1String("file"), map ? map(it.FileName) : it.FileName);
    if (it.BarcodeType != defaults.BarcodeType)
        o.insert(QLatin1String("barcode"), it.BarcodeType);
    if (it.Rotation != 0)
        o.insert(QLatin1String("rotation"), it.Rotation);
    if (!it.SubreportPage.isEmpty())
        o.insert(QLatin1String("page"), it.SubreportPage);
    if (it.PrintOnParent)
        o.insert(QLatin1String("printOnParent"), true);
    // The bits become a list of words in the order of the table: wide and bold together give
    // ["wide", "bold"]. A new style bit needs a row in the table to reach the file.
    if (it.MatrixStyle != MatrixStyleNone) {
        QJsonArray styles;
        const std::pair<unsigned, const char *> names[] = {{MatrixStyle12cpi, "12cpi"},
                                                           {MatrixStyle15cpi, "15cpi"},
                                                           {MatrixStyleWide, "wide"},
                                                           {MatrixStyleCondensed, "condensed"},
                                                           {MatrixStyleBold, "bold"}};
        for (const auto &[bit, name] : names)
            if (it.MatrixStyle & bit)
                styles.append(QLatin1String(name));
        o.insert(QLatin1String("matrixStyle"), styles);
    }
    return o;
}

QJsonObject BandJson(const TReportBand &b, const TUnits &u, const TPathMap &map)
{
    QJsonObject o;
    o.insert(QLatin1String("name"), b.Name);
    o.insert(QLatin1String("kind"), QLatin1String(BandKindText(b.BandKind)));
    if (!b.Dataset.isEmpty())
        o.insert(QLatin1String("dataset"), b.Dataset);
    if (b.Rows != 1)
        o.insert(QLatin1String("rows"), b.Rows);
    o.insert(QLatin1String("height"), Out(b.Height, u.Y));
    if (b.Stretch)
        o.insert(QLatin1String("stretch"), true);
    if (!b.Visible)
        o.insert(QLatin1String("visible"), false);
    if (!b.Condition.isEmpty())
        o.insert(QLatin1String("condition"), b.Condition);
    if (!b.Filter.isEmpty()) {
        QJsonObject f;
        for (auto it = b.Filter.begin(); it != b.Filter.end(); ++it)
            f.insert(it.key(), it.value());
        o.insert(QLatin1String("filter"), f);
    }
    // The items key is written even when the band is empty, unlike the nested bands below.
    QJsonArray items;
    for (const auto &it : b.Items)
        items.append(ItemJson(*it, u, map));
    o.insert(QLatin1String("items"), items);
    if (!b.Bands.empty()) {
        QJsonArray bands;
        for (const auto &c : b.Bands)
            bands.append(BandJson(*c, u, map));
        o.insert(QLatin1String("bands"), bands);
    }
    return o;
}

QByteArray ToJson(const TReport &r, const TPathMap &map)
{
    TUnits u;
    if (r.DotMatrix) {
        u.X = MatrixColumnMm;
        u.Y = MatrixLineMm;
    }
    QJsonObject root;
    root.insert(QLatin1String("name"), r.Name);
    root.insert(QLatin1String("dotMatrix"), r.DotMatrix);
    QJsonArray pages;
    for (const auto &p : r.Pages) {
        QJsonObject o;
        o.insert(QLatin1String("name"), p->Name);
        o.insert(QLatin1String("paper"), p->PaperSize);
        // The file holds the paper as it stands upright; the loader turns it.
        const bool turned = p->Landscape && p->PaperSize != 256;
        // A landscape A4 page held as 297 x 210 mm is written as 210 x 297. Paper number 256 is
        // exempt and keeps its sides as held, whatever its orientation.
        o.insert(QLatin1String("width"), Out(turned ? p->Height : p->Width, u.X));
        o.insert(QLatin1String("height"), Out(turned ? p->Width : p->Height, u.Y));
        o.insert(QLatin1String("orientation"), p->Landscape ? QLatin1String("landscape") : QLatin1String("portrait"));
        // The order is left, top, right, bottom, with the horizontal margins in column units and
        // the vertical ones in line units.
        o.insert(QLatin1String("margins"), QJsonArray({Out(p->MarginLeft, u.X), Out(p->MarginTop, u.Y),
                                                       Out(p->MarginRight, u.X), Out(p->MarginBottom, u.Y)}));
        if (p->IsSubreport)
            o.insert(QLatin1String("subreport"), true);
        QJsonArray bands;
        for (const auto &b : p->Bands)
            bands.append(BandJson(*b, u, map));
        o.insert(QLatin1String("bands"), bands);
        pages.append(o);
    }
    root.insert(QLatin1String("pages"), pages);
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

} // namespace

QByteArray TemplateToJson(const TReport &Report) { return ToJson(Report, nullptr); }

bool SaveTemplateFile(const TReport &Report, const QString &FileName, const QString &OldFolder, QString *Error)
{
    const QString folder = QFileInfo(FileName).absolutePath();
    const QString old = OldFolder.isEmpty() ? folder : QFileInfo(OldFolder).absoluteFilePath();
    TPathMap map;
    // Without a change of folder the map stays empty and names go out as held. Otherwise logo.png
    // of /a/reports, saved into /a/reports/copy, becomes ../logo.png. The lambda holds references
    // to the local folder names, so it must not outlive this call.
    if (QDir(old) != QDir(folder))
        map = [&](const QString &file) {
            if (QFileInfo(file).isAbsolute())
                return file;
            return QDir(folder).relativeFilePath(QDir(old).absoluteFilePath(file));
        };
    const QByteArray bytes = ToJson(Report, map);
    QSaveFile f(FileName);
    // The order matters: QSaveFile writes to a temporary file and replaces the target only in
    // commit, so leaving after a failed open or a short write keeps the old file.
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.commit()) {
        // Error may be null when the caller does not need the reason.
        if (Error)
            *Error = f.errorString();
        return false;
    }
    return true;
}

} // namespace vykreport
