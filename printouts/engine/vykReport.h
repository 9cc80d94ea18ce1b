#pragma once
// The station's band report engine: templates, their objects, the row sources the
// bands print from, the host that answers the engine's events, and the preparation
// that lays a template out into pages of placed objects. The engine needs QtCore and
// QtGui only (text measuring and pictures); the printer, the preview window and the
// file writers are back ends over a prepared report.
//
// A template is a JSON file with the extension of TemplateExtension(). Its shape:
//   { "name": "...", "dotMatrix": false,
//     "pages": [ { "name": "PageMain", "paper": 9, "width": 210, "height": 297,
//                  "orientation": "portrait", "margins": [l, t, r, b],
//                  "subreport": false,
//                  "bands": [ { "name": "...", "kind": "masterData", "dataset": "...",
//                               "rows": 1, "height": 10, "stretch": false,
//                               "visible": true, "filter": {"FIELD": "master.FIELD"},
//                               "condition": "[ds.FIELD]",
//                               "items": [ ... ], "bands": [ child bands ] } ] } ] }
// Items: { "name", "type": "text"|"line"|"rect"|"picture"|"barcode"|"subreport",
//          "x", "y", "w", "h", "text", "font": {"size", "bold", "italic", "family"},
//          "align": "left"|"center"|"right", "valign": "top"|"center"|"bottom",
//          "wrap", "stretch", "frame", "format", "file", "barcode": "code39"|"code128"|...,
//          "rotation": 0|90|180|270, "page": "<subreport page>", "printOnParent",
//          "matrixStyle": ["12cpi", "15cpi", "wide", "condensed", "bold"], "visible" }
// Lengths are millimetres; a dot-matrix template ("dotMatrix": true) gives them in
// characters (columns of 10 cpi) and lines (6 lpi) and is converted on loading.
//
// Texts print fields in brackets: [NAME] is a variable (the report's own variables
// first, then the host), [dataset.FIELD] a field of a row source's current row,
// [SUM(dataset.FIELD)] the sum of a field over all rows, [PAGE#] and [TOTALPAGES#]
// the page numbers, [LINE#] the row number in the data band being printed. An
// unknown field prints empty.

#include "core/decimal/Decimal.h"

#include <QColor>
#include <QHash>
#include <QImage>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace vykreport {

// The one place that names the template files: base name + this extension.
QString TemplateExtension(); // ".vrt"
QString TemplateFileName(const QString &baseName);
// A stored name with any extension (".fr3" of older stations too) given ours.
QString SwapTemplateExtension(const QString &fileName);

constexpr double MatrixColumnMm = 2.54;      // 10 characters an inch
constexpr double MatrixLineMm = 25.4 / 6.0;  // 6 lines an inch

enum class TObjectKind { Page, Band, Text, Line, Rect, Picture, Barcode, Subreport };

enum class TBandKind {
    Title, PageHeader, Header, MasterData, DetailData, GroupHeader, GroupFooter,
    Footer, PageFooter, Summary, Child, Data
};

enum TMatrixStyle : unsigned {
    MatrixStyleNone = 0,
    MatrixStyle12cpi = 1,
    MatrixStyle15cpi = 2,
    MatrixStyleWide = 4,
    MatrixStyleCondensed = 8,
    MatrixStyleBold = 16,
};

class TReportObject
{
public:
    explicit TReportObject(TObjectKind kind) : Kind(kind) {}
    virtual ~TReportObject() = default;
    TObjectKind Kind;
    QString Name;
    bool Visible = true;
};

class TReportItem : public TReportObject
{
public:
    explicit TReportItem(TObjectKind kind) : TReportObject(kind) {}
    QRectF Rect; // millimetres, relative to the band
    QString Text;
    QString FontFamily = QStringLiteral("DejaVu Sans");
    double FontSize = 9;
    bool Bold = false;
    bool Italic = false;
    Qt::Alignment Align = Qt::AlignLeft | Qt::AlignTop;
    bool WordWrap = true;
    bool Stretch = false;
    bool Frame = false;
    double LineWidth = 0.2; // mm
    QString DisplayFormat;  // printf form for numeric values ("%2.2f")
    QString FileName;       // picture loaded when the template is loaded
    QImage Picture;         // set by the host or loaded from FileName
    QString BarcodeType = QStringLiteral("code39");
    int Rotation = 0;
    QString SubreportPage;
    bool PrintOnParent = false;
    unsigned MatrixStyle = MatrixStyleNone;
};

class TReportBand : public TReportObject
{
public:
    TReportBand() : TReportObject(TObjectKind::Band) {}
    TBandKind BandKind = TBandKind::MasterData;
    QString Dataset;
    int Rows = 1;            // rows printed without a row source
    double Height = 0;       // mm
    bool Stretch = false;
    QHash<QString, QString> Filter; // detail field -> "master.FIELD"
    QString Condition;       // group headers
    std::vector<std::unique_ptr<TReportItem>> Items;
    std::vector<std::unique_ptr<TReportBand>> Bands; // headers, footers, details, groups
};

class TReportPage : public TReportObject
{
public:
    TReportPage() : TReportObject(TObjectKind::Page) {}
    int PaperSize = 9;       // 9 A4, 11 A5, 256 custom
    double Width = 210;      // mm, as oriented
    double Height = 297;
    bool Landscape = false;
    double MarginLeft = 10, MarginTop = 10, MarginRight = 10, MarginBottom = 10;
    bool IsSubreport = false;
    std::vector<std::unique_ptr<TReportBand>> Bands;

    // Sets paper by the Windows numbering (9 A4, 11 A5) or custom sizes, oriented.
    void SetPaper(int paperSize, double widthMm, double heightMm, bool landscape);
};

// A row source. RecNo is the current row (0-based); the engine moves it.
class TReportDataset
{
public:
    virtual ~TReportDataset() = default;
    virtual int RowCount() const = 0;
    virtual QVariant Value(const QString &field) const = 0;
    virtual QVariant ValueAt(int row, const QString &field) const = 0;
    virtual void First() { m_recNo = 0; }
    virtual void Next() { ++m_recNo; }
    int RecNo() const { return m_recNo; }
    void SetRecNo(int row) { m_recNo = row; }
    bool Eof() const { return m_recNo >= RowCount(); }

protected:
    int m_recNo = 0;
};

// A source in count mode: a number of rows without fields of its own; whoever binds
// it reads its current row (the values come from the host's variables).
class TUserDataset : public TReportDataset
{
public:
    void SetRangeCount(int rows) { m_rows = rows < 0 ? 0 : rows; m_recNo = 0; }
    int RowCount() const override { return m_rows; }
    QVariant Value(const QString &) const override { return {}; }
    QVariant ValueAt(int, const QString &) const override { return {}; }
    void First() override;
    void Next() override;
    std::function<void()> OnFirst;
    std::function<void()> OnNext;

private:
    int m_rows = 0;
};

// Rows with named fields (query results, memory tables). Field names ignore case.
// A filter keeps only the rows whose fields equal the given values.
class TTableDataset : public TReportDataset
{
public:
    void SetFields(const QStringList &fields);
    const QStringList &Fields() const { return m_fields; }
    void AddRow(const QVariantList &values);
    void Clear();
    int FieldIndex(const QString &field) const;
    bool HasField(const QString &field) const { return FieldIndex(field) >= 0; }
    int RowCount() const override;
    QVariant Value(const QString &field) const override;
    QVariant ValueAt(int row, const QString &field) const override;
    int AllRowCount() const { return int(m_rows.size()); }
    QVariant RawValue(int row, int column) const { return m_rows[size_t(row)][column]; }
    void SetFilter(const QHash<QString, QVariant> &equal);
    void ClearFilter();

private:
    QStringList m_fields;
    std::vector<QVariantList> m_rows;
    std::vector<int> m_view; // filtered row numbers
    bool m_filtered = false;
};

class TReport;

// The program's side of the engine's events.
class IReportHost
{
public:
    virtual ~IReportHost() = default;
    virtual void BeginDocument(TReport &) {}
    // The value of a variable; false when the host does not know the name.
    virtual bool GetValue(const QString &name, QVariant &value) { return false; }
    virtual void BeforePrint(TReportObject &) {}
    // After the report went to a printer.
    virtual void AfterPrint(TReport &) {}
};

// One placed object of a prepared page (millimetres from the page's top left).
struct TPreparedObject
{
    TObjectKind Kind = TObjectKind::Text;
    QString Name;
    QRectF Rect;
    QString Text;
    QString FontFamily;
    double FontSize = 9;
    bool Bold = false;
    bool Italic = false;
    Qt::Alignment Align = Qt::AlignLeft | Qt::AlignTop;
    bool WordWrap = true;
    bool Frame = false;
    double LineWidth = 0.2;
    QImage Picture;
    QString BarcodeType;
    int Rotation = 0;
    unsigned MatrixStyle = 0;
};

struct TPreparedPage
{
    double Width = 210;
    double Height = 297;
    bool Landscape = false;
    int PaperSize = 9;
    std::vector<TPreparedObject> Objects;
};

struct TPreparedReport
{
    bool DotMatrix = false;
    QString Name;
    std::vector<TPreparedPage> Pages;
};

class TReport
{
public:
    TReport();
    ~TReport();
    TReport(const TReport &) = delete;
    TReport &operator=(const TReport &) = delete;

    // Empties the template, its variables and prepared pages (row sources stay bound).
    void Clear();
    // Loads a template file; false (and LastError) for a missing or malformed file.
    bool LoadFromFile(const QString &fileName);
    bool LoadFromJson(const QByteArray &json, const QString &baseFolder = QString());
    QString LastError() const { return m_lastError; }
    QString FileName() const { return m_fileName; }

    // Lays the template out; false when there is nothing to lay out or it fails.
    // ClearPrepared false keeps the pages prepared so far and adds this template's
    // after them (a document made of several templates; loading a template keeps the
    // prepared pages). [PAGE#] and [TOTALPAGES#] count the pages of this run only.
    bool PrepareReport(bool ClearPrepared = true);
    const TPreparedReport &Prepared() const { return m_prepared; }
    // A page made by the program (not from the template) after the prepared ones.
    void AppendPreparedPage(TPreparedPage page) { m_prepared.Pages.push_back(std::move(page)); }

    // Objects by name (exact); null when missing. The typed forms give null for an
    // object of another kind.
    TReportObject *FindObject(const QString &name) const;
    TReportBand *FindBand(const QString &name) const;
    TReportBand *FindBand(const QString &name, TBandKind kind) const;
    TReportItem *FindItem(const QString &name, TObjectKind kind) const;
    TReportPage *FindPage(const QString &name) const;
    std::vector<TReportItem *> AllItems() const;

    // Row sources by the names the bands use (not owned).
    void BindDataset(const QString &name, TReportDataset *dataset);
    void UnbindDatasets() { m_datasets.clear(); }
    TReportDataset *Dataset(const QString &name) const;

    // The template's script variables (names ignore case).
    void SetVariable(const QString &name, const QVariant &value);
    bool HasVariable(const QString &name) const;
    QVariant Variable(const QString &name) const;
    void ClearVariables() { m_variables.clear(); }

    // Expands the bracket fields of a text.
    QString ExpandText(const QString &text) const;
    // The value of one bracket field (without the brackets): SUM(dataset.FIELD) the
    // exact sum of its numbers, dataset.FIELD the current row's, else a variable of
    // the report or of the host; invalid when none has it.
    QVariant FieldValue(const QString &field) const;

    IReportHost *Host = nullptr; // not owned
    bool DotMatrix = false;
    QString Name;               // print job name
    std::vector<std::unique_ptr<TReportPage>> Pages;

private:
    friend class TLayout;
    QString m_lastError;
    QString m_fileName;
    TPreparedReport m_prepared;
    QHash<QString, TReportDataset *> m_datasets;
    QHash<QString, QVariant> m_variables; // keys upper case
};

// The value as a report prints it: numbers (TDecimal, whole numbers, doubles by their
// 15 significant digits) with the station's decimal separator, in their own decimals,
// or by a display format's printf-style conversion (%f, %d, %i, %u, %g, %e with flags,
// width and precision, and literal text around it) but always rounded half away from
// zero, the station's rule: "%2.0f" prints 2.5 as " 3", "%.2f" 2.675 as "2,68".
// Date-times print in the short regional form; other values as their text.
QString ValueToText(const QVariant &value, const QString &displayFormat = QString());
// The exact number a value holds (a TDecimal, a whole number, a double by its 15
// significant digits); nothing for NULL and for anything that is not a number.
std::optional<TDecimal> ValueToDecimal(const QVariant &value);

} // namespace vykreport
