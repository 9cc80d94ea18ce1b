/*
 * Loads report templates from JSON and lays them out as pages of positioned objects. Loading
 * builds a tree of pages, bands and items in millimetres; callers then bind datasets, set
 * variables or attach a host, and PrepareReport runs TLayout over the tree. TLayout walks the
 * bands from top to bottom, steps the datasets, expands bracketed fields through FieldValue and
 * starts new pages when a band does not fit. Page totals are known only at the end, so page number
 * marks are filled in a last pass. Values and number formats go through exact decimals, so sums
 * and rounding do not suffer from binary fractions.
 */
#include "printouts/engine/vykReport.h"

#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QFontMetricsF>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include <cmath>

#include "core/decimal/Decimal.h"
#include "core/vykPlatform.h"

namespace vykreport {

QString TemplateExtension() { return QStringLiteral(".vrt"); }

QString TemplateFileName(const QString &baseName) { return baseName + TemplateExtension(); }

// Replaces the last extension, or adds one when there is none: "receipt.old.txt" becomes
// "receipt.old.vrt" and "receipt" becomes "receipt.vrt". The extra 1 taken off is the dot.
QString SwapTemplateExtension(const QString &fileName)
{
    const QFileInfo fi(fileName);
    const QString suffix = fi.suffix();
    if (suffix.isEmpty())
        return fileName + TemplateExtension();
    return fileName.left(fileName.size() - suffix.size() - 1) + TemplateExtension();
}

// Paper codes 9 and 11 carry fixed sizes and ignore the given ones; other codes use the width and
// height passed in.
void TReportPage::SetPaper(int paperSize, double widthMm, double heightMm, bool landscape)
{
    PaperSize = paperSize;
    double w = widthMm, h = heightMm;
    if (paperSize == 9) {
        w = 210;
        h = 297;
    } else if (paperSize == 11) {
        w = 148;
        h = 210;
    }
    Landscape = landscape;
    // The sizes above are upright and turned for landscape, so code 9 becomes 297 by 210. Code 256
    // keeps its width and height as given, and there landscape is just recorded as a flag.
    if (paperSize != 256 && landscape)
        std::swap(w, h);
    Width = w;
    Height = h;
}

// ---------------------------------------------------------------------------

void TUserDataset::First()
{
    // The position is set before the callback so the callback can already read it. With no rows
    // the callback is not called.
    m_recNo = 0;
    if (OnFirst && m_recNo < RowCount())
        OnFirst();
}

void TUserDataset::Next()
{
    // The position may step one past the last row; the callback is skipped there, so it does not
    // have to deal with a row that does not exist.
    ++m_recNo;
    if (OnNext && m_recNo < RowCount())
        OnNext();
}

// Rows hold their values by column position, so a new field list would misread the old ones; they
// are dropped with it.
void TTableDataset::SetFields(const QStringList &fields)
{
    m_fields = fields;
    Clear();
}

void TTableDataset::AddRow(const QVariantList &values)
{
    QVariantList row = values;
    // Short rows are padded with invalid values so that ValueAt can index the column of any known
    // field without checking the row's length.
    while (row.size() < m_fields.size())
        row << QVariant();
    // An active filter view is not updated, so a row added under a filter stays out of RowCount
    // until the filter is set again or cleared.
    m_rows.push_back(row);
}

// Removes the rows and the filter but keeps the field list, ready for new rows of the same shape.
void TTableDataset::Clear()
{
    m_rows.clear();
    m_view.clear();
    m_filtered = false;
    m_recNo = 0;
}

int TTableDataset::FieldIndex(const QString &field) const
{
    for (int i = 0; i < m_fields.size(); ++i)
        if (m_fields[i].compare(field, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// Under a filter this counts the matching rows, so loops and sums over the dataset see those
// alone.
int TTableDataset::RowCount() const { return m_filtered ? int(m_view.size()) : int(m_rows.size()); }

// The row number is a position among the visible rows. An unknown field or a row out of range
// gives an invalid value, which prints as empty text.
QVariant TTableDataset::ValueAt(int row, const QString &field) const
{
    const int c = FieldIndex(field);
    if (c < 0 || row < 0 || row >= RowCount())
        return {};
    // Translates the position into the stored row: with a view of rows 2 and 5, position 1 reads
    // row 5.
    const int r = m_filtered ? m_view[size_t(row)] : row;
    return m_rows[size_t(r)][c];
}

QVariant TTableDataset::Value(const QString &field) const { return ValueAt(m_recNo, field); }

namespace {

// Equal values, a number equal to a number of another type (12.50 to the double 12.5).
bool SameValue(const QVariant &a, const QVariant &b)
{
    // One decimal side is enough to compare as numbers. A side that does not convert, such as a
    // text, then makes the values unequal.
    if (a.metaType() == QMetaType::fromType<TDecimal>() || b.metaType() == QMetaType::fromType<TDecimal>()) {
        const std::optional<TDecimal> x = ValueToDecimal(a), y = ValueToDecimal(b);
        return x && y && *x == *y;
    }
    return a == b;
}

} // namespace

// Keeps the rows that match all conditions and moves to the first position. An empty set of
// conditions keeps all rows; a condition on an unknown field keeps none.
void TTableDataset::SetFilter(const QHash<QString, QVariant> &equal)
{
    m_view.clear();
    for (int r = 0; r < int(m_rows.size()); ++r) {
        bool keep = true;
        for (auto it = equal.begin(); it != equal.end() && keep; ++it) {
            const int c = FieldIndex(it.key());
            keep = c >= 0 && SameValue(m_rows[size_t(r)][c], it.value());
        }
        if (keep)
            m_view.push_back(r);
    }
    m_filtered = true;
    m_recNo = 0;
}

// Shows all rows again. The position returns to 0, since a position in the view means nothing in
// the full list.
void TTableDataset::ClearFilter()
{
    m_filtered = false;
    m_view.clear();
    m_recNo = 0;
}

// ---------------------------------------------------------------------------

std::optional<TDecimal> ValueToDecimal(const QVariant &value)
{
    // Null and invalid values are no number, which is different from zero: they print empty.
    if (!value.isValid() || value.isNull())
        return std::nullopt;
    if (value.metaType() == QMetaType::fromType<TDecimal>())
        return value.value<TDecimal>();
    // FromDouble can refuse a double that has no decimal form; such a value is reported as no
    // number instead of letting the exception stop the report. Texts are not parsed here, they
    // fall to the default branch.
    try {
        switch (value.typeId()) {
        case QMetaType::Int:
        case QMetaType::Short:
        case QMetaType::Long:
        case QMetaType::LongLong:
            return TDecimal(value.toLongLong());
        case QMetaType::UInt:
        case QMetaType::UShort:
        case QMetaType::ULong:
        case QMetaType::ULongLong:
            return TDecimal(value.toULongLong());
        case QMetaType::Double:
        case QMetaType::Float:
            return TDecimal::FromDouble(value.toDouble());
        default:
            break;
        }
    } catch (const EDecimalError &) {
    }
    return std::nullopt;
}

namespace {

// One printf-style conversion of a display format: "%[flags][width][.precision]conv"
// with the literal text before and after it.
struct TNumberFormat
{
    QString Before, After;
    bool Left = false, Zero = false, Plus = false, Blank = false;
    int Width = 0;
    // -1 means that the format names no precision, which is not the same as ".0".
    int Precision = -1;
    QChar Conversion;
};

// The format's one numeric conversion; nothing when it holds none or another kind
// (a %s, or more than one conversion).
std::optional<TNumberFormat> ParseNumberFormat(const QString &format)
{
    // Literal text is collected through a pointer that moves from Before to After once the
    // conversion is found. "Net %.2f kg" gives Before "Net ", Precision 2, Conversion f and After
    // " kg".
    TNumberFormat f;
    QString *literal = &f.Before;
    bool found = false;
    for (int i = 0; i < format.size();) {
        const QChar c = format[i];
        if (c != QLatin1Char('%')) {
            *literal += c;
            ++i;
            continue;
        }
        // A doubled percent sign is one literal percent sign, so "%.1f %%" still holds a single
        // conversion.
        if (i + 1 < format.size() && format[i + 1] == QLatin1Char('%')) {
            *literal += c;
            i += 2;
            continue;
        }
        if (found)
            return std::nullopt;
        ++i;
        // Flags may come in any order and repeat; "#" is accepted and has no effect. A zero is
        // taken as a flag here, so "%08.2f" means zero fill with width 8.
        for (; i < format.size(); ++i) {
            const QChar flag = format[i];
            if (flag == QLatin1Char('-'))
                f.Left = true;
            else if (flag == QLatin1Char('0'))
                f.Zero = true;
            else if (flag == QLatin1Char('+'))
                f.Plus = true;
            else if (flag == QLatin1Char(' '))
                f.Blank = true;
            else if (flag != QLatin1Char('#'))
                break;
        }
        // The cap at 99 keeps a long run of digits from overflowing the integer or padding without
        // bound. The precision below is capped at the most decimals TDecimal has.
        while (i < format.size() && format[i].isDigit())
            f.Width = std::min(f.Width * 10 + format[i++].digitValue(), 99);
        if (i < format.size() && format[i] == QLatin1Char('.')) {
            ++i;
            f.Precision = 0;
            while (i < format.size() && format[i].isDigit())
                f.Precision = std::min(f.Precision * 10 + format[i++].digitValue(), int(TDecimal::MaxDecimals));
        }
        // Length modifiers such as the "l" in "%ld" have no meaning for a decimal and are skipped.
        while (i < format.size() && QStringLiteral("hlLqjzt").contains(format[i]))
            ++i;
        if (i >= format.size())
            return std::nullopt;
        f.Conversion = format[i++].toLower();
        if (!QStringLiteral("fdiueg").contains(f.Conversion))
            return std::nullopt;
        found = true;
        literal = &f.After;
    }
    if (!found)
        return std::nullopt;
    return f;
}

// The number by the format, rounded half away from zero (the station's rule, as
// FloatToFixedText and TDecimal::Format): "%2.0f" prints 2.5 as " 3", "%.2f" 2.675 as
// "2,68"; %d and %i print whole numbers, %g and %e the value's own decimals.
QString FormatNumber(const TDecimal &value, const TNumberFormat &f)
{
    QString digits;
    // Without a precision f prints six decimals, as printf does. For g and e the precision is an
    // upper limit on the decimals: "%.3g" prints 12.50 with one decimal, as its normalized form
    // has just one.
    if (f.Conversion == QLatin1Char('f'))
        digits = value.Format(f.Precision < 0 ? 6 : f.Precision);
    else if (f.Conversion == QLatin1Char('g') || f.Conversion == QLatin1Char('e'))
        digits = value.Normalized().Format(f.Precision < 0 ? value.Normalized().Decimals()
                                                           : std::min(value.Normalized().Decimals(), f.Precision));
    else
        digits = value.Format(0);
    QString sign;
    // The sign is split off so that zero fill can go between it and the digits: -2.5 by "%06.1f"
    // has four characters, needs two more and becomes "-002,5".
    if (digits.startsWith(QLatin1Char('-'))) {
        sign = QStringLiteral("-");
        digits.remove(0, 1);
    } else if (f.Plus) {
        sign = QStringLiteral("+");
    } else if (f.Blank) {
        sign = QStringLiteral(" ");
    }
    QString text = sign + digits;
    // The width is a minimum; longer text is not cut. When both flags are given, left alignment
    // wins over zero fill.
    const int pad = f.Width - int(text.size());
    if (pad > 0) {
        if (f.Left)
            text += QString(pad, QLatin1Char(' '));
        else if (f.Zero)
            text = sign + QString(pad, QLatin1Char('0')) + digits;
        else
            text = QString(pad, QLatin1Char(' ')) + text;
    }
    return f.Before + text + f.After;
}

} // namespace

// The one place where values become report text. Numbers are tried first; dates and other types
// ignore the display format.
QString ValueToText(const QVariant &value, const QString &displayFormat)
{
    if (!value.isValid() || value.isNull())
        return QString();
    // A format that ParseNumberFormat cannot use, such as one with "%s", does not lose the value:
    // the number falls through to the general form.
    if (const std::optional<TDecimal> number = ValueToDecimal(value)) {
        if (!displayFormat.isEmpty())
            if (const std::optional<TNumberFormat> f = ParseNumberFormat(displayFormat))
                return FormatNumber(*number, *f);
        // The general form: the value's own decimals, the station's separator.
        const TDecimal n = number->Normalized();
        // Normalizing drops trailing zeros, so 1250.50 prints with one decimal and 3.00 with none.
        return n.Format(n.Decimals());
    }
    switch (value.typeId()) {
    case QMetaType::QDateTime:
        return FormatDateTimeRegional(value.toDateTime());
    case QMetaType::QDate:
        return FormatDateRegional(value.toDate());
    default:
        return value.toString();
    }
}

// ---------------------------------------------------------------------------

namespace {

// Case does not matter. An unknown kind quietly becomes a master data band, unlike an unknown item
// type, which fails the load.
TBandKind BandKindFromText(const QString &t)
{
    static const QHash<QString, TBandKind> kinds = {
        {QStringLiteral("title"), TBandKind::Title},
        {QStringLiteral("pageheader"), TBandKind::PageHeader},
        {QStringLiteral("header"), TBandKind::Header},
        {QStringLiteral("masterdata"), TBandKind::MasterData},
        {QStringLiteral("detaildata"), TBandKind::DetailData},
        {QStringLiteral("groupheader"), TBandKind::GroupHeader},
        {QStringLiteral("groupfooter"), TBandKind::GroupFooter},
        {QStringLiteral("footer"), TBandKind::Footer},
        {QStringLiteral("pagefooter"), TBandKind::PageFooter},
        {QStringLiteral("summary"), TBandKind::Summary},
        {QStringLiteral("child"), TBandKind::Child},
        {QStringLiteral("data"), TBandKind::Data},
    };
    return kinds.value(t.toLower(), TBandKind::MasterData);
}

// Reports an unknown type through ok; the Text returned with it is a placeholder that ParseItem
// does not use.
TObjectKind ItemKindFromText(const QString &t, bool *ok)
{
    static const QHash<QString, TObjectKind> kinds = {
        {QStringLiteral("text"), TObjectKind::Text},
        {QStringLiteral("line"), TObjectKind::Line},
        {QStringLiteral("rect"), TObjectKind::Rect},
        {QStringLiteral("picture"), TObjectKind::Picture},
        {QStringLiteral("barcode"), TObjectKind::Barcode},
        {QStringLiteral("subreport"), TObjectKind::Subreport},
    };
    *ok = kinds.contains(t.toLower());
    return kinds.value(t.toLower(), TObjectKind::Text);
}

// Millimetres per template unit. Ordinary templates are written in millimetres and keep the factor
// 1; dot matrix templates are written in character columns and lines.
struct TUnits
{
    double X = 1, Y = 1;
};

// Builds one item from its JSON object, or returns null with the reason in error. Missing keys
// take defaults, so a template needs to name just what differs.
std::unique_ptr<TReportItem> ParseItem(const QJsonObject &o, const TUnits &u, const QString &folder,
                                       QString &error)
{
    bool ok = false;
    const TObjectKind kind = ItemKindFromText(o.value(QLatin1String("type")).toString(QStringLiteral("text")), &ok);
    if (!ok) {
        error = QStringLiteral("unknown item type \"%1\"").arg(o.value(QLatin1String("type")).toString());
        return nullptr;
    }
    auto it = std::make_unique<TReportItem>(kind);
    it->Name = o.value(QLatin1String("name")).toString();
    it->Visible = o.value(QLatin1String("visible")).toBool(true);
    // Positions are relative to the band. A missing height counts as one unit, which in a dot
    // matrix template is one text line.
    it->Rect = QRectF(o.value(QLatin1String("x")).toDouble() * u.X, o.value(QLatin1String("y")).toDouble() * u.Y,
                      o.value(QLatin1String("w")).toDouble() * u.X, o.value(QLatin1String("h")).toDouble(1) * u.Y);
    it->Text = o.value(QLatin1String("text")).toString();
    const QJsonObject f = o.value(QLatin1String("font")).toObject();
    // The item's own initial values serve as defaults, so a partial font object changes just the
    // keys it names.
    it->FontFamily = f.value(QLatin1String("family")).toString(it->FontFamily);
    it->FontSize = f.value(QLatin1String("size")).toDouble(it->FontSize);
    it->Bold = f.value(QLatin1String("bold")).toBool(false);
    it->Italic = f.value(QLatin1String("italic")).toBool(false);
    Qt::Alignment h = Qt::AlignLeft, v = Qt::AlignTop;
    const QString a = o.value(QLatin1String("align")).toString();
    if (a == QLatin1String("center"))
        h = Qt::AlignHCenter;
    else if (a == QLatin1String("right"))
        h = Qt::AlignRight;
    const QString va = o.value(QLatin1String("valign")).toString();
    if (va == QLatin1String("center"))
        v = Qt::AlignVCenter;
    else if (va == QLatin1String("bottom"))
        v = Qt::AlignBottom;
    it->Align = h | v;
    it->WordWrap = o.value(QLatin1String("wrap")).toBool(true);
    it->Stretch = o.value(QLatin1String("stretch")).toBool(false);
    it->Frame = o.value(QLatin1String("frame")).toBool(false);
    it->LineWidth = o.value(QLatin1String("lineWidth")).toDouble(0.2);
    it->DisplayFormat = o.value(QLatin1String("format")).toString();
    it->FileName = o.value(QLatin1String("file")).toString();
    if (!it->FileName.isEmpty()) {
        // Relative picture paths start at the template's folder, not at the program's working
        // directory. A picture that fails to load stays null, and the layout then leaves the item
        // out.
        const QString path = QFileInfo(it->FileName).isAbsolute() ? it->FileName : folder + QLatin1Char('/') + it->FileName;
        it->Picture.load(path);
    }
    it->BarcodeType = o.value(QLatin1String("barcode")).toString(it->BarcodeType);
    it->Rotation = o.value(QLatin1String("rotation")).toInt(0);
    it->SubreportPage = o.value(QLatin1String("page")).toString();
    it->PrintOnParent = o.value(QLatin1String("printOnParent")).toBool(false);
    // Styles add up as flags, so "condensed" and "bold" can be combined. Unknown names are
    // ignored.
    for (const QJsonValue &s : o.value(QLatin1String("matrixStyle")).toArray()) {
        const QString t = s.toString().toLower();
        if (t == QLatin1String("12cpi"))
            it->MatrixStyle |= MatrixStyle12cpi;
        else if (t == QLatin1String("15cpi"))
            it->MatrixStyle |= MatrixStyle15cpi;
        else if (t == QLatin1String("wide"))
            it->MatrixStyle |= MatrixStyleWide;
        else if (t == QLatin1String("condensed"))
            it->MatrixStyle |= MatrixStyleCondensed;
        else if (t == QLatin1String("bold"))
            it->MatrixStyle |= MatrixStyleBold;
    }
    return it;
}

// Builds a band with its items and, by calling itself, its nested bands. The first bad item makes
// the whole chain return null, with the message set by ParseItem.
std::unique_ptr<TReportBand> ParseBand(const QJsonObject &o, const TUnits &u, const QString &folder, QString &error)
{
    auto b = std::make_unique<TReportBand>();
    b->Name = o.value(QLatin1String("name")).toString();
    b->BandKind = BandKindFromText(o.value(QLatin1String("kind")).toString(QStringLiteral("masterData")));
    b->Dataset = o.value(QLatin1String("dataset")).toString();
    // Used when the band has no dataset: it then prints this many times, once by default.
    b->Rows = o.value(QLatin1String("rows")).toInt(1);
    b->Height = o.value(QLatin1String("height")).toDouble(0) * u.Y;
    b->Stretch = o.value(QLatin1String("stretch")).toBool(false);
    b->Visible = o.value(QLatin1String("visible")).toBool(true);
    b->Condition = o.value(QLatin1String("condition")).toString();
    // A key names a field of this band's dataset, a value names the master field as
    // "Dataset.Field". The reference is stored as text and resolved in RunDataBand, when the
    // master stands on a row.
    const QJsonObject f = o.value(QLatin1String("filter")).toObject();
    for (auto it = f.begin(); it != f.end(); ++it)
        b->Filter.insert(it.key(), it.value().toString());
    for (const QJsonValue &iv : o.value(QLatin1String("items")).toArray()) {
        auto item = ParseItem(iv.toObject(), u, folder, error);
        if (!item)
            return nullptr;
        b->Items.push_back(std::move(item));
    }
    for (const QJsonValue &bv : o.value(QLatin1String("bands")).toArray()) {
        auto child = ParseBand(bv.toObject(), u, folder, error);
        if (!child)
            return nullptr;
        b->Bands.push_back(std::move(child));
    }
    return b;
}

// Lists the bands depth first, a parent before its children, which sets the search order of
// FindObject. The pointers are borrowed and die with the pages.
void CollectBands(const std::vector<std::unique_ptr<TReportBand>> &bands, std::vector<TReportBand *> &out)
{
    for (const auto &b : bands) {
        out.push_back(b.get());
        CollectBands(b->Bands, out);
    }
}

} // namespace

TReport::TReport() = default;
TReport::~TReport() = default;

// Drops the template, the variables and the prepared pages. Dataset bindings, Host and Name stay.
void TReport::Clear()
{
    Pages.clear();
    m_variables.clear();
    m_prepared = TPreparedReport();
    m_lastError.clear();
    m_fileName.clear();
    DotMatrix = false;
}

bool TReport::LoadFromFile(const QString &fileName)
{
    // Dropped before the file is opened, so that a failed load leaves no pages of the former
    // template to print.
    Pages.clear();
    m_fileName = fileName;
    QFile f(fileName);
    if (!f.open(QIODevice::ReadOnly)) {
        m_lastError = QStringLiteral("cannot open %1").arg(fileName);
        return false;
    }
    const QByteArray data = f.readAll();
    // The absolute folder goes along so that relative picture names resolve against the template's
    // place.
    const bool ok = LoadFromJson(data, QFileInfo(fileName).absolutePath());
    m_fileName = fileName;
    return ok;
}

// Replaces the page tree with the one in the JSON text. Variables, dataset bindings and prepared
// pages are untouched. On failure Pages is empty and m_lastError holds the reason.
bool TReport::LoadFromJson(const QByteArray &json, const QString &baseFolder)
{
    Pages.clear();
    m_lastError.clear();
    QJsonParseError pe;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &pe);
    if (pe.error != QJsonParseError::NoError || !doc.isObject()) {
        m_lastError = QStringLiteral("not a template: %1 at %2").arg(pe.errorString()).arg(pe.offset);
        return false;
    }
    const QJsonObject root = doc.object();
    DotMatrix = root.value(QLatin1String("dotMatrix")).toBool(false);
    // A name set by the caller beforehand wins over the one in the template.
    if (Name.isEmpty())
        Name = root.value(QLatin1String("name")).toString();
    TUnits u;
    // The factors are applied while parsing, so the layout works in millimetres for both kinds of
    // template.
    if (DotMatrix) {
        u.X = MatrixColumnMm;
        u.Y = MatrixLineMm;
    }
    const QJsonArray pages = root.value(QLatin1String("pages")).toArray();
    if (pages.isEmpty()) {
        m_lastError = QStringLiteral("the template has no page");
        return false;
    }
    for (const QJsonValue &pv : pages) {
        const QJsonObject po = pv.toObject();
        auto page = std::make_unique<TReportPage>();
        page->Name = po.value(QLatin1String("name")).toString();
        page->IsSubreport = po.value(QLatin1String("subreport")).toBool(false);
        const bool landscape = po.value(QLatin1String("orientation")).toString() == QLatin1String("landscape");
        // A page without a paper code gets code 9. Width and height matter for codes without a
        // fixed size in SetPaper, with 210 and 297 units as defaults.
        page->SetPaper(po.value(QLatin1String("paper")).toInt(9), po.value(QLatin1String("width")).toDouble(210) * u.X,
                       po.value(QLatin1String("height")).toDouble(297) * u.Y, landscape);
        const QJsonArray m = po.value(QLatin1String("margins")).toArray();
        // Margins count only as a complete list of four, in the order left, top, right, bottom.
        // Otherwise an ordinary page keeps its default margins and a dot matrix page gets none.
        if (m.size() == 4) {
            page->MarginLeft = m[0].toDouble() * u.X;
            page->MarginTop = m[1].toDouble() * u.Y;
            page->MarginRight = m[2].toDouble() * u.X;
            page->MarginBottom = m[3].toDouble() * u.Y;
        } else if (DotMatrix) {
            page->MarginLeft = page->MarginTop = page->MarginRight = page->MarginBottom = 0;
        }
        for (const QJsonValue &bv : po.value(QLatin1String("bands")).toArray()) {
            auto band = ParseBand(bv.toObject(), u, baseFolder, m_lastError);
            if (!band) {
                // Pages parsed so far are dropped too, so a partly read template cannot be
                // printed.
                Pages.clear();
                return false;
            }
            page->Bands.push_back(std::move(band));
        }
        Pages.push_back(std::move(page));
    }
    return true;
}

// Searches page by page: the page itself, then its bands with their items, nested ones included.
// The first match wins and case matters, so names should be unique across the template. An empty
// name finds nothing, although unnamed objects exist.
TReportObject *TReport::FindObject(const QString &name) const
{
    if (name.isEmpty())
        return nullptr;
    for (const auto &p : Pages) {
        if (p->Name == name)
            return p.get();
        std::vector<TReportBand *> bands;
        CollectBands(p->Bands, bands);
        for (TReportBand *b : bands) {
            if (b->Name == name)
                return b;
            for (const auto &i : b->Items)
                if (i->Name == name)
                    return i.get();
        }
    }
    return nullptr;
}

TReportBand *TReport::FindBand(const QString &name) const
{
    TReportObject *o = FindObject(name);
    // The Kind check is what makes the cast valid. If the first object of that name is not a band,
    // the result is null; the search does not go on to a later one.
    return o && o->Kind == TObjectKind::Band ? static_cast<TReportBand *>(o) : nullptr;
}

TReportBand *TReport::FindBand(const QString &name, TBandKind kind) const
{
    TReportBand *b = FindBand(name);
    if (!b)
        return nullptr;
    // A plain data band stands for either kind of data band.
    const bool dataKinds = (kind == TBandKind::Data &&
                            (b->BandKind == TBandKind::MasterData || b->BandKind == TBandKind::DetailData)) ||
                           (b->BandKind == TBandKind::Data &&
                            (kind == TBandKind::MasterData || kind == TBandKind::DetailData));
    // Asking for Data accepts a master or detail band, and a band declared as Data answers to
    // either of those. Master and detail do not stand in for each other.
    return b->BandKind == kind || dataKinds ? b : nullptr;
}

// The kind asked for must be one of the item kinds: a match is cast to TReportItem, and a page or
// band is not one.
TReportItem *TReport::FindItem(const QString &name, TObjectKind kind) const
{
    TReportObject *o = FindObject(name);
    return o && o->Kind == kind ? static_cast<TReportItem *>(o) : nullptr;
}

TReportPage *TReport::FindPage(const QString &name) const
{
    TReportObject *o = FindObject(name);
    return o && o->Kind == TObjectKind::Page ? static_cast<TReportPage *>(o) : nullptr;
}

std::vector<TReportItem *> TReport::AllItems() const
{
    std::vector<TReportItem *> out;
    for (const auto &p : Pages) {
        std::vector<TReportBand *> bands;
        CollectBands(p->Bands, bands);
        for (TReportBand *b : bands)
            for (const auto &i : b->Items)
                out.push_back(i.get());
    }
    return out;
}

// Names are stored in upper case, so templates may write them in any case, and binding a name
// again replaces the former dataset. The pointer is borrowed and has to stay valid while the
// report is prepared.
void TReport::BindDataset(const QString &name, TReportDataset *dataset)
{
    m_datasets.insert(name.toUpper(), dataset);
}

TReportDataset *TReport::Dataset(const QString &name) const { return m_datasets.value(name.toUpper(), nullptr); }

void TReport::SetVariable(const QString &name, const QVariant &value) { m_variables.insert(name.toUpper(), value); }

bool TReport::HasVariable(const QString &name) const { return m_variables.contains(name.toUpper()); }

QVariant TReport::Variable(const QString &name) const { return m_variables.value(name.toUpper()); }

// Replaces each bracketed field with its value in the general form. Inserted values are not
// expanded again.
QString TReport::ExpandText(const QString &text) const
{
    if (!text.contains(QLatin1Char('[')))
        return text;
    QString out;
    out.reserve(text.size() + 16);
    int i = 0;
    while (i < text.size()) {
        const QChar c = text[i];
        if (c != QLatin1Char('[')) {
            out += c;
            ++i;
            continue;
        }
        // A bracket that is not closed is ordinary text: the rest is copied unchanged.
        const int end = text.indexOf(QLatin1Char(']'), i + 1);
        if (end < 0) {
            out += text.mid(i);
            break;
        }
        const QString field = text.mid(i + 1, end - i - 1).trimmed();
        i = end + 1;
        if (field == QLatin1String("PAGE#") || field == QLatin1String("TOTALPAGES#")) {
            out += QLatin1Char('[') + field + QLatin1Char(']'); // filled after the layout
            continue;
        }
        out += ValueToText(FieldValue(field));
    }
    return out;
}

// Resolves a field in a fixed order: a SUM, a dataset field, a variable, and at last the host. If
// none knows it, the value stays invalid and prints as nothing.
QVariant TReport::FieldValue(const QString &field) const
{
    QVariant v;
    // Cuts off the four characters of "SUM(" and the closing bracket: "SUM(Lines.Net)" has 14
    // characters, and the 9 from position 4 are "Lines.Net".
    if (field.startsWith(QLatin1String("SUM("), Qt::CaseInsensitive) && field.endsWith(QLatin1Char(')'))) {
        const QString inner = field.mid(4, field.size() - 5).trimmed();
        const int dot = inner.indexOf(QLatin1Char('.'));
        // Exactly: a sum of 0.10s is 0.30, and halves stay halves for the rounding.
        TDecimal sum;
        // Rows are read by number, so the dataset's current row does not move while a band is
        // printing from it. RowCount respects a table's filter, so inside a filtered band the sum
        // covers its rows alone. An unknown dataset gives 0.
        if (TReportDataset *ds = dot > 0 ? Dataset(inner.left(dot)) : nullptr)
            for (int r = 0; r < ds->RowCount(); ++r)
                if (const std::optional<TDecimal> d = ValueToDecimal(ds->ValueAt(r, inner.mid(dot + 1)))) {
                    try {
                        sum += *d;
                    } catch (const EDecimalError &) {
                    }
                }
        v = QVariant::fromValue(sum);
    } else if (const int dot = field.indexOf(QLatin1Char('.')); dot > 0 && Dataset(field.left(dot))) {
        // Reached only when the part before the dot is a bound dataset; other dotted names may
        // still be variables or known to the host.
        v = Dataset(field.left(dot))->Value(field.mid(dot + 1));
    } else if (HasVariable(field)) {
        v = Variable(field);
    } else if (Host) {
        Host->GetValue(field, v);
    }
    return v;
}

// ---------------------------------------------------------------------------
// Layout

class TLayout
{
public:
    // The layout engine for one run over a report. It remembers how many prepared pages exist
    // already, so that new ones are appended and numbered apart from them.
    explicit TLayout(TReport &r) : R(r), FirstPage(int(r.m_prepared.Pages.size())) {}

    bool Run()
    {
        for (const auto &p : R.Pages) {
            // Subreport pages are not printed on their own; a subreport item brings them in from
            // within a band.
            if (p->IsSubreport || !p->Visible)
                continue;
            Page = p.get();
            RunPage();
        }
        // Numbering covers this run alone: three pages added behind two kept ones read 1 to 3 of
        // 3. It has to wait until here because the total is not known during the layout.
        const int total = int(R.m_prepared.Pages.size()) - FirstPage;
        for (int n = 0; n < total; ++n)
            for (TPreparedObject &o : R.m_prepared.Pages[size_t(FirstPage + n)].Objects)
                if (o.Text.contains(QLatin1Char('['))) {
                    o.Text.replace(QLatin1String("[PAGE#]"), QString::number(n + 1));
                    o.Text.replace(QLatin1String("[TOTALPAGES#]"), QString::number(total));
                }
        return total > 0;
    }

private:
    TReport &R;
    const int FirstPage; // pages prepared before this run, kept
    TReportPage *Page = nullptr;
    TPreparedPage *Current = nullptr;
    // Top edge in millimetres where the next band goes. PlaceBand moves it down.
    double Y = 0;
    // Lower limit for ordinary bands, with the space of the page footers already taken off.
    double Bottom = 0;
    // Shift of a subreport against the left margin; 0 for bands placed directly on the page.
    double OffsetX = 0;
    std::vector<TReportBand *> PageFooters;
    std::vector<TReportBand *> PageHeaders;
    // Set while a subreport is drawn inside its parent band. Page breaks are off then.
    bool Nested = false;

    void RunPage()
    {
        PageHeaders.clear();
        PageFooters.clear();
        // Collected before the first page is opened, since NewPage prints the headers and reserves
        // room for the footers.
        for (const auto &b : Page->Bands) {
            if (b->BandKind == TBandKind::PageHeader)
                PageHeaders.push_back(b.get());
            else if (b->BandKind == TBandKind::PageFooter)
                PageFooters.push_back(b.get());
        }
        NewPage(true);
        RunBands(Page->Bands);
        EndPage();
    }

    void RunBands(const std::vector<std::unique_ptr<TReportBand>> &bands)
    {
        for (const auto &b : bands) {
            // Data bands loop over rows, summary and child bands print once. The kinds skipped
            // above have fixed places and would print twice if handled here too.
            switch (b->BandKind) {
            case TBandKind::Title:
            case TBandKind::PageHeader:
            case TBandKind::PageFooter:
            case TBandKind::Header:
            case TBandKind::Footer:
            case TBandKind::GroupHeader:
            case TBandKind::GroupFooter:
                break; // printed by their page or data band
            case TBandKind::MasterData:
            case TBandKind::DetailData:
            case TBandKind::Data:
                RunDataBand(*b);
                break;
            case TBandKind::Summary:
            case TBandKind::Child:
                PrintBand(*b);
                break;
            }
        }
    }

    // Gives the first nested band of the kind, so a data band uses one header, one footer and one
    // pair of group bands.
    TReportBand *ChildOfKind(const TReportBand &b, TBandKind kind)
    {
        for (const auto &c : b.Bands)
            if (c->BandKind == kind)
                return c.get();
        return nullptr;
    }

    // Prints a data band once per row with its nested bands, and calls itself for nested data
    // bands, which is how master and detail reports work.
    void RunDataBand(TReportBand &b)
    {
        if (!b.Visible)
            return;
        TReportDataset *ds = b.Dataset.isEmpty() ? nullptr : R.Dataset(b.Dataset);
        // Filtering exists for table datasets alone. Each condition takes the master's value from
        // its current row, so with a master on the row with ID 7 a filter of ID to "Head.ID"
        // leaves the detail rows whose ID is 7.
        if (auto *table = dynamic_cast<TTableDataset *>(ds); table && !b.Filter.isEmpty()) {
            QHash<QString, QVariant> equal;
            for (auto it = b.Filter.begin(); it != b.Filter.end(); ++it) {
                const int dot = it.value().indexOf(QLatin1Char('.'));
                TReportDataset *master = dot > 0 ? R.Dataset(it.value().left(dot)) : nullptr;
                equal.insert(it.key(), master ? master->Value(it.value().mid(dot + 1)) : QVariant());
            }
            table->SetFilter(equal);
        }
        const int rows = ds ? ds->RowCount() : b.Rows;
        // Without rows nothing is printed, neither header nor footer.
        if (rows <= 0)
            return;
        if (TReportBand *h = ChildOfKind(b, TBandKind::Header))
            PrintBand(*h);
        TReportBand *gh = ChildOfKind(b, TBandKind::GroupHeader);
        TReportBand *gf = ChildOfKind(b, TBandKind::GroupFooter);
        QString lastGroup;
        // First stands on row 0, so the loop calls Next from the second row on; otherwise the
        // first row would be skipped.
        if (ds)
            ds->First();
        for (int r = 0; r < rows; ++r) {
            if (ds && r > 0)
                ds->Next();
            // Counts from 1 in each run of a data band. Nested data bands use the same variable,
            // so it is set again for each row.
            R.SetVariable(QStringLiteral("LINE#"), r + 1);
            if (gh) {
                // A group is a run of neighbouring rows with the same expanded condition. For A,
                // A, B the header prints before rows 1 and 3; unsorted data such as A, B, A gives
                // three groups.
                const QString g = R.ExpandText(gh->Condition);
                if (r == 0 || g != lastGroup) {
                    if (r > 0 && gf)
                        PrintBand(*gf);
                    PrintBand(*gh);
                }
                lastGroup = g;
            }
            PrintBand(b);
            // Nested bands follow their parent row in template order, while the master still
            // stands on that row, which their filters depend on.
            for (const auto &c : b.Bands)
                if (c->BandKind == TBandKind::DetailData || c->BandKind == TBandKind::MasterData ||
                    c->BandKind == TBandKind::Data)
                    RunDataBand(*c);
                else if (c->BandKind == TBandKind::Child)
                    PrintBand(*c);
        }
        // The loop closes a group when the next one starts, so the last group is closed here.
        if (gh && gf)
            PrintBand(*gf);
        if (TReportBand *f = ChildOfKind(b, TBandKind::Footer))
            PrintBand(*f);
        // Lifted so that the next user of the table sees all rows again.
        if (auto *table = dynamic_cast<TTableDataset *>(ds); table && !b.Filter.isEmpty())
            table->ClearFilter();
    }

    // The first page starts with the title bands, then the page headers.
    void NewPage(bool first = false)
    {
        // From here on Current is the page just appended, and bands placed afterwards land on it.
        R.m_prepared.Pages.emplace_back();
        Current = &R.m_prepared.Pages.back();
        Current->Width = Page->Width;
        Current->Height = Page->Height;
        Current->Landscape = Page->Landscape;
        Current->PaperSize = Page->PaperSize;
        Y = Page->MarginTop;
        // Hidden footers take no room. On a page 297 high with a bottom margin of 10 and a footer
        // of 15, bands may reach down to 272.
        double footers = 0;
        for (TReportBand *f : PageFooters)
            if (f->Visible)
                footers += f->Height;
        Bottom = Page->Height - Page->MarginBottom - footers;
        // Titles and headers are printed with page breaks off, since a break here would call
        // NewPage again from within itself.
        if (first)
            for (const auto &b : Page->Bands)
                if (b->BandKind == TBandKind::Title)
                    PrintBand(*b, false);
        for (TReportBand *h : PageHeaders)
            PrintBand(*h, false);
    }

    // Places the footers of the finished page from the bottom up: their heights are taken off the
    // lower margin, then they print in order downwards. Must run before NewPage changes Current.
    void EndPage()
    {
        double y = Page->Height - Page->MarginBottom;
        for (TReportBand *f : PageFooters)
            if (f->Visible)
                y -= f->Height;
        for (TReportBand *f : PageFooters) {
            if (!f->Visible)
                continue;
            Y = y;
            // No texts are passed, so PlaceBand itself informs the host and expands the fields.
            // The fixed height is used, matching the room NewPage reserved.
            PlaceBand(*f, f->Height);
            y += f->Height;
        }
    }

    double TextHeight(const TReportItem &it, const QString &text) const
    {
        if (R.DotMatrix) {
            // Dot matrix text is counted in characters, rounding up: 45 characters in 20 columns
            // give (45 + 19) / 20 = 3 lines. An empty line still takes one.
            const int cols = std::max(1, int(std::lround(it.Rect.width() / MatrixColumnMm)));
            int lines = 0;
            for (const QString &l : text.split(QLatin1Char('\n')))
                lines += std::max(1, int((l.size() + cols - 1) / cols));
            return lines * MatrixLineMm;
        }
        QFont f(it.FontFamily);
        f.setPointSizeF(it.FontSize);
        f.setBold(it.Bold);
        f.setItalic(it.Italic);
        // Measured at 720 dpi so the result does not depend on the screen.
        const double scale = 720.0 / 25.4;
        // At 720 dots per inch a point is 10 pixels, so a 9 point font is measured at 90 pixels.
        // This setting replaces the point size set above.
        f.setPixelSize(std::max(1, int(std::lround(it.FontSize / 72.0 * 720.0))));
        QFontMetricsF fm(f);
        // The width is the item's own and the height practically unlimited, so the result is the
        // full height the text needs.
        const QRectF r = fm.boundingRect(QRectF(0, 0, it.Rect.width() * scale, 1e6),
                                         int(Qt::AlignLeft | Qt::AlignTop) | (it.WordWrap ? int(Qt::TextWordWrap) : 0),
                                         text);
        // Half a millimetre is added to the measured height as spare room.
        return r.height() / scale + 0.5;
    }

    // Gives the height the band needs and, as a second result, the expanded text of each visible
    // text item, so fields are resolved once for measuring and printing.
    double BandHeight(TReportBand &b, QHash<const TReportItem *, QString> &texts)
    {
        double h = b.Height;
        for (const auto &it : b.Items) {
            if (!it->Visible)
                continue;
            if (it->Kind == TObjectKind::Text) {
                const QString t = R.ExpandText(it->Text);
                texts.insert(it.get(), t);
                if (b.Stretch || it->Stretch) {
                    // The item's offset counts too: text 9 high starting at 2 stretches a band of
                    // 8 to 11. Bands grow but do not shrink below their template height.
                    const double need = it->Rect.top() + TextHeight(*it, t);
                    if (need > h)
                        h = need;
                }
            }
        }
        return h;
    }

    void PrintBand(TReportBand &b, bool breakPage = true)
    {
        // The host is asked before Visible is tested, so it can show or hide the band for this
        // row. The items follow before measuring, as the host may change their texts.
        if (R.Host)
            R.Host->BeforePrint(b);
        if (!b.Visible)
            return;
        for (const auto &it : b.Items)
            if (R.Host)
                R.Host->BeforePrint(*it);
        QHash<const TReportItem *, QString> texts;
        const double h = BandHeight(b, texts);
        // Breaks only if something already stands below the top margin, so a band taller than the
        // page is placed anyway and not pushed behind an empty page. The small tolerance absorbs
        // rounding, so a band that fits exactly stays.
        if (breakPage && !Nested && Y + h > Bottom + 1e-6 && Y > Page->MarginTop + 1e-6) {
            EndPage();
            NewPage();
        }
        PlaceBand(b, h, &texts);
    }

    void PlaceBand(TReportBand &b, double h, QHash<const TReportItem *, QString> *texts = nullptr)
    {
        QHash<const TReportItem *, QString> own;
        // A caller without texts, which is EndPage, has not informed the host either, so both
        // steps are made up for here.
        if (!texts) {
            if (R.Host)
                R.Host->BeforePrint(b);
            for (const auto &it : b.Items)
                if (R.Host)
                    R.Host->BeforePrint(*it);
            BandHeight(b, own);
            texts = &own;
        }
        const double top = Y;
        const double left = Page->MarginLeft + OffsetX;
        double grow = 0;
        std::vector<const TReportItem *> later;
        for (const auto &it : b.Items) {
            if (!it->Visible)
                continue;
            // A subreport is no printed object itself. Printed on the parent, it is laid out now
            // at the item's place; otherwise it waits until the band is finished.
            if (it->Kind == TObjectKind::Subreport) {
                if (TReportPage *sub = R.FindPage(it->SubreportPage); sub && it->PrintOnParent) {
                    const double used = RunSubreport(*sub, left + it->Rect.left(), top + it->Rect.top());
                    // The extra height beyond the band: a subreport starting at 5 and using 30 in
                    // a band of 20 adds 15.
                    grow = std::max(grow, it->Rect.top() + used - h);
                } else if (sub) {
                    later.push_back(it.get());
                }
                continue;
            }
            TPreparedObject o;
            o.Kind = it->Kind;
            o.Name = it->Name;
            o.Rect = it->Rect.translated(left, top);
            // Repeats the measuring of BandHeight for the object itself, so its frame and
            // alignment cover the stretched text.
            if (it->Kind == TObjectKind::Text && (b.Stretch || it->Stretch)) {
                const double need = TextHeight(*it, texts->value(it.get()));
                if (need > o.Rect.height())
                    o.Rect.setHeight(need);
            }
            // BandHeight expands text items alone, so a barcode's content is expanded here.
            o.Text = it->Kind == TObjectKind::Text || it->Kind == TObjectKind::Barcode
                         ? (it->Kind == TObjectKind::Text ? texts->value(it.get()) : R.ExpandText(it->Text))
                         : QString();
            if (it->Kind == TObjectKind::Text && !it->DisplayFormat.isEmpty()) {
                // A field alone formats its number with the item's display format.
                static const QRegularExpression single(QStringLiteral("^\\[([^\\]]+)\\]$"));
                const auto m = single.match(it->Text.trimmed());
                if (m.hasMatch()) {
                    // The field is read again as a value, because the expanded text no longer
                    // holds the number the display format needs.
                    const QVariant v = R.FieldValue(m.captured(1).trimmed());
                    if (ValueToDecimal(v)) {
                        o.Text = ValueToText(v, it->DisplayFormat);
                    } else if (v.typeId() == QMetaType::QString) {
                        // A number given as text (with a point) formats as the number.
                        if (const auto d = TDecimal::Parse(v.toString(), TFormatSettings::English()))
                            o.Text = ValueToText(QVariant::fromValue(*d), it->DisplayFormat);
                    }
                }
            }
            o.FontFamily = it->FontFamily;
            o.FontSize = it->FontSize;
            o.Bold = it->Bold;
            o.Italic = it->Italic;
            o.Align = it->Align;
            o.WordWrap = it->WordWrap;
            o.Frame = it->Frame;
            o.LineWidth = it->LineWidth;
            o.Picture = it->Picture;
            o.BarcodeType = it->BarcodeType;
            o.Rotation = it->Rotation;
            o.MatrixStyle = it->MatrixStyle;
            // An empty picture would leave the back ends an object with nothing to draw.
            if (it->Kind == TObjectKind::Picture && o.Picture.isNull())
                continue;
            Current->Objects.push_back(std::move(o));
        }
        // Moved before the waiting subreports run, so they begin below the band, including
        // whatever the inner ones added.
        Y = top + h + std::max(0.0, grow);
        for (const TReportItem *it : later)
            if (TReportPage *sub = R.FindPage(it->SubreportPage)) {
                const bool was = Nested;
                // These bands flow like those of the page itself and may break it, unless the
                // parent is already inside a nested subreport. The item's own position does not
                // matter here.
                RunBands(sub->Bands);
                Nested = was;
            }
    }

    // Lays out a subreport at a fixed point inside its parent band and returns the height it used,
    // leaving position, shift and nesting as they were.
    double RunSubreport(TReportPage &sub, double x, double y)
    {
        const double saveY = Y, saveX = OffsetX;
        const bool saveNested = Nested;
        // A break in the middle of a parent band would put its remaining items on another page, at
        // positions meant for the former one.
        Nested = true;
        Y = y;
        // PlaceBand adds the left margin again, so it is taken off here to make the bands start at
        // x.
        OffsetX = x - Page->MarginLeft;
        RunBands(sub.Bands);
        const double used = Y - y;
        Y = saveY;
        OffsetX = saveX;
        Nested = saveNested;
        return used;
    }
};

// Runs the layout and returns whether it added at least one page. Without ClearPrepared the new
// pages follow those already prepared, so several documents can be joined; the first one's name
// and dot matrix flag stay.
bool TReport::PrepareReport(bool ClearPrepared)
{
    if (ClearPrepared || m_prepared.Pages.empty()) {
        m_prepared = TPreparedReport();
        m_prepared.DotMatrix = DotMatrix;
        m_prepared.Name = Name;
    }
    if (Pages.empty()) {
        m_lastError = QStringLiteral("no template loaded");
        return false;
    }
    // The host hears of the document before any of its BeforePrint or GetValue calls, so it can
    // prepare its data here.
    if (Host)
        Host->BeginDocument(*this);
    TLayout layout(*this);
    return layout.Run();
}

} // namespace vykreport
