/*
 * Turns template items into objects the painter can draw, and lays out a private copy of a
 * template with made-up data. The constructor loads the copy from text and keeps any error for
 * Prepare to report. Prepare scans the texts for dataset and field names, builds one in-memory
 * table for each dataset, binds it and runs the engine's layout. The report holds plain pointers
 * to those tables, so they are unbound before m_sets is emptied or destroyed.
 */
#include "designer/cDesignPreview.h"

#include <QHash>
#include <QRegularExpression>

using namespace vykreport;

namespace {

// Points of a character cell: 10 characters an inch is 7.2 points of advance,
// a 0.6 em advance of a monospaced font at 12 points.
double MatrixFontPoints(unsigned Style)
{
    // The first matching style wins, so condensed outranks 15 and 12 cpi. The size shrinks with
    // the pitch: at 15 cpi a character advances 72 / 15 = 4.8 points, and 4.8 / 0.6 gives 8
    // points.
    if (Style & MatrixStyleCondensed)
        return 12.0 * 10.0 / 17.0;
    if (Style & MatrixStyle15cpi)
        return 12.0 * 10.0 / 15.0;
    if (Style & MatrixStyle12cpi)
        return 10.0;
    return 12.0;
}

void CollectTexts(const std::vector<std::unique_ptr<TReportBand>> &bands, QStringList &texts, QStringList &datasets)
{
    for (const auto &b : bands) {
        if (!b->Dataset.isEmpty() && !datasets.contains(b->Dataset, Qt::CaseInsensitive))
            datasets << b->Dataset;
        texts << b->Condition;
        for (const auto &i : b->Items)
            texts << i->Text;
        CollectTexts(b->Bands, texts, datasets);
    }
}

void ClearFilters(std::vector<std::unique_ptr<TReportBand>> &bands)
{
    // A sample detail row is no row of its master: every detail shows under each.
    for (auto &b : bands) {
        b->Filter.clear();
        ClearFilters(b->Bands);
    }
}

} // namespace

TPreparedObject DesignObject(const TReportItem &Item, bool DotMatrix)
{
    TPreparedObject o;
    o.Kind = Item.Kind;
    o.Name = Item.Name;
    o.Rect = Item.Rect;
    // Other kinds get an empty text, so whatever their Text holds is not passed to the painter.
    o.Text = Item.Kind == TObjectKind::Text || Item.Kind == TObjectKind::Barcode ? Item.Text : QString();
    o.FontFamily = Item.FontFamily;
    o.FontSize = Item.FontSize;
    o.Bold = Item.Bold || (Item.MatrixStyle & MatrixStyleBold);
    o.Italic = Item.Italic;
    o.Align = Item.Align;
    o.WordWrap = Item.WordWrap;
    o.Frame = Item.Frame;
    o.LineWidth = Item.LineWidth;
    o.Picture = Item.Picture;
    o.BarcodeType = Item.BarcodeType;
    o.Rotation = Item.Rotation;
    o.MatrixStyle = Item.MatrixStyle;
    if (DotMatrix)
        UseMatrixFont(o);
    return o;
}

void UseMatrixFont(TPreparedObject &Object)
{
    Object.FontFamily = QStringLiteral("Liberation Mono");
    Object.FontSize = MatrixFontPoints(Object.MatrixStyle);
    Object.Bold = Object.Bold || (Object.MatrixStyle & MatrixStyleBold);
}

class TDesignPreview::THost : public IReportHost
{
public:
    // Answers every variable with its own name and reports it as found.
    bool GetValue(const QString &name, QVariant &value) override
    {
        value = name;
        return true;
    }
};

TDesignPreview::TDesignPreview(const QByteArray &TemplateText, const QString &BaseFolder)
    : m_host(std::make_unique<THost>())
{
    if (!m_report.LoadFromJson(TemplateText, BaseFolder))
        m_loadError = m_report.LastError();
}

// m_sets is declared after m_report and so is destroyed first; unbinding here keeps the report
// from holding pointers to tables that are gone.
TDesignPreview::~TDesignPreview() { m_report.UnbindDatasets(); }

QStringList TDesignPreview::DatasetNames() const
{
    QStringList texts, datasets;
    for (const auto &p : m_report.Pages)
        CollectTexts(p->Bands, texts, datasets);
    return datasets;
}

bool TDesignPreview::Prepare(QString *Error)
{
    if (!m_loadError.isEmpty()) {
        if (Error)
            *Error = m_loadError;
        return false;
    }
    QStringList texts, datasets;
    for (const auto &p : m_report.Pages) {
        CollectTexts(p->Bands, texts, datasets);
        ClearFilters(p->Bands);
    }
    // The fields each dataset is asked for, in the order the texts name them.
    QHash<QString, QStringList> fields;
    // Both [Orders.Total] and [SUM(Orders.Total)] give Orders and Total; the field name ends at
    // the first closing bracket or parenthesis.
    static const QRegularExpression field(QStringLiteral("\\[(?:SUM\\()?\\s*([A-Za-z_][A-Za-z0-9_]*)\\.([^\\]\\)]+)"),
                                          QRegularExpression::CaseInsensitiveOption);
    for (const QString &t : texts)
        for (auto m = field.globalMatch(t); m.hasNext();) {
            const auto match = m.next();
            QString ds = match.captured(1);
            // A name that differs only in case takes the spelling already listed, so "orders" and
            // "Orders" share one table. A dataset named in a text but on no band is added as well.
            for (const QString &known : datasets)
                if (known.compare(ds, Qt::CaseInsensitive) == 0)
                    ds = known;
            if (!datasets.contains(ds))
                datasets << ds;
            QStringList &list = fields[ds.toUpper()];
            const QString f = match.captured(2).trimmed();
            if (!list.contains(f, Qt::CaseInsensitive))
                list << f;
        }
    // Needed when Prepare runs again: the tables of the previous run are about to be freed.
    m_report.UnbindDatasets();
    m_sets.clear();
    for (const QString &ds : datasets) {
        auto set = std::make_unique<TTableDataset>();
        const QStringList names = fields.value(ds.toUpper());
        set->SetFields(names);
        for (int r = 1; r <= SampleRows; ++r) {
            QVariantList row;
            // The field Total gives "Total 1", "Total 2" and "Total 3", so a value in the preview
            // shows its field and row.
            for (const QString &f : names)
                row << QStringLiteral("%1 %2").arg(f).arg(r);
            set->AddRow(row);
        }
        m_report.BindDataset(ds, set.get());
        m_sets.push_back(std::move(set));
    }
    if (m_report.DotMatrix)
        for (TReportItem *it : m_report.AllItems()) {
            // This copy is the preview's own.
            it->FontFamily = QStringLiteral("Liberation Mono");
            it->FontSize = MatrixFontPoints(it->MatrixStyle);
        }
    m_report.Host = m_host.get();
    if (!m_report.PrepareReport()) {
        if (Error)
            *Error = m_report.LastError();
        return false;
    }
    return true;
}
