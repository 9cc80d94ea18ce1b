/*
 * Supplies the data side of the dictionary lists: a grid model described by TDictField entries,
 * the rules that turn values into cell text, and helpers for search queries, parameters and id
 * lists. MakeDictQuery creates a transaction, a query and a model that belong together; RunSearch
 * then opens the query with new parameters and CloseSearch ends the reading. Cell text from data()
 * and RowText passes through displayText to DictDisplayText, so both give the same result. Prices
 * are calculated in scaled integers where the value allows it, which avoids binary rounding.
 */
#include "dictionaries/dictData.h"

#include <QTableView>

#include <cmath>

#include "core/ModuleDataBase.h"
#include "core/vykDbUtils.h"
#include "core/vykFieldRoles.h"
#include "core/vykResources.h"
#include "core/vykUtils.h"
#include "core/widgets/vykUtilsWidgets.h"
#include "shell/vykWeightClasses.h"

TDictDataSource::TDictDataSource(TDbQuery *query, QVector<TDictField> fields, QObject *parent)
    : TDbGridModel(parent), m_query(query), m_fields(std::move(fields))
{
    SetDataSet(query);
    QStringList names, labels;
    // Reads m_fields because fields was moved from in the initializer list. A column's number is
    // its position in m_fields, and the lookups below depend on that.
    for (const TDictField &f : m_fields) {
        names << f.Name;
        labels << f.Label;
    }
    SetColumns(names, labels);
}

// Ignores case and returns the first match, or -1 for an unknown name, which callers must check
// before indexing.
int TDictDataSource::FieldColumn(const QString &name) const
{
    for (int i = 0; i < m_fields.size(); ++i)
        if (m_fields[i].Name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

bool TDictDataSource::FieldVisible(const QString &name) const
{
    const int c = FieldColumn(name);
    return c >= 0 && m_fields[c].Visible;
}

void TDictDataSource::SetFieldVisible(const QString &name, bool visible)
{
    const int c = FieldColumn(name);
    // Listeners get FieldsChanged only for a real change, so setting the same visibility twice is
    // silent.
    if (c < 0 || m_fields[c].Visible == visible)
        return;
    m_fields[c].Visible = visible;
    Q_EMIT FieldsChanged();
}

QString TDictDataSource::FieldLabel(const QString &name) const
{
    const int c = FieldColumn(name);
    if (c < 0)
        return QString();
    // A field without a label shows its name, so setting an empty label brings the name back as
    // the title.
    return m_fields[c].Label.isEmpty() ? m_fields[c].Name : m_fields[c].Label;
}

void TDictDataSource::SetFieldLabel(const QString &name, const QString &label)
{
    const int c = FieldColumn(name);
    if (c < 0)
        return;
    m_fields[c].Label = label;
    Q_EMIT headerDataChanged(Qt::Horizontal, c, c);
    Q_EMIT FieldsChanged();
}

// Works in whole numbers: a net price of 2.50 is 250000 at scale -5, and with a rate of 23 it
// becomes 250000 * 123 = 30750000 at scale -7, which is 3.075. The two extra places take up the
// division by 100, so nothing is rounded after the multiplication. A null net price gives a null
// result.
TDbValue GrossUnitPrice(const TDbValue &net, const TDbValue &rate, const TDbValue &vatKind)
{
    if (net.IsNull())
        return TDbValue();
    // Despite the name, this counts hundred-thousandths of the currency unit.
    const qint64 cents = net.AsScaled(-5);
    const int kind = vatKind.IsNull() ? 0 : vatKind.AsInteger();
    // An exempt or not-subject price carries no VAT, whatever rate is stored with it.
    const qint64 pct = (kind == 1 || kind == 2 || rate.IsNull()) ? 0 : rate.AsInt64();
    TDbValue v;
    v.SetAsScaled(cents * (100 + pct), -7);
    return v;
}

namespace {

// A price per kilogram per the station's mass unit (1,000 kg for Mg and t), exactly,
// rounded half away from zero to the unit's price decimals (5 for kg, 2 for Mg and t).
QString unitPriceText(const TDbValue &value, const TWeightOpt &options)
{
    int scale = -7;
    qint64 n = 0;
    // Decimals stored as scaled integers keep their digits; other values go through a double and
    // are rounded to seven places, matching the initial scale of -7.
    if (value.Kind() == TDbValueKind::Integer && value.Scale() <= 0) {
        scale = value.Scale();
        n = value.AsScaled(scale);
    } else {
        n = qRound64(value.AsFloat() * 1e7);
    }
    // For example 0.12345 per kg is n = 12345 at scale -5. Per Mg it becomes 12345000, and cutting
    // to two decimals divides by 1000, giving 12345 at scale -2, or 123.45.
    n *= options.GetKgPerMassUnit() > 1 ? 1000 : 1;
    const int decimals = options.GetUnitPriceDecimals();
    if (-scale > decimals) {
        qint64 divisor = 1;
        for (; -scale > decimals; ++scale)
            divisor *= 10;
        // Integer division drops the remainder towards zero, so half the divisor is added with the
        // sign of n. With divisor 10, 12345 gives 1235 and -12345 gives -1235.
        n = (n < 0 ? n - divisor / 2 : n + divisor / 2) / divisor;
    }
    // Pads short values to the full number of decimals: 2 at scale 0 becomes 200 at scale -2.
    for (; -scale < decimals; --scale)
        n *= 10;
    TDbValue t;
    t.SetAsScaled(n, scale);
    return t.AsString().replace(QLatin1Char('.'), FormatSettings().DecimalSeparator);
}

} // namespace

// Null values give an empty text under every rule. Only VatText looks at vatKind, and without
// options the mass and price rules use general regional formatting.
QString DictDisplayText(TDictDisplay rule, const TDbValue &value, const TDbValue &vatKind,
                        const TWeightOpt *options)
{
    // Null, zero and negative values all count as not set for the three mark rules.
    auto above0 = [&] { return !value.IsNull() && value.AsFloat() > 0; };
    switch (rule) {
    case TDictDisplay::VatText: {
        if (value.IsNull())
            return QString();
        const int kind = vatKind.IsNull() ? 0 : vatKind.AsInteger();
        if (kind == 1)
            return QStringLiteral("zw");
        if (kind == 2)
            return QStringLiteral("np");
        return QString::number(value.AsInt64());
    }
    case TDictDisplay::Star:
        return above0() ? QStringLiteral("*") : QString();
    case TDictDisplay::Cross:
        return above0() ? QStringLiteral("X") : QString();
    case TDictDisplay::YesText:
        return above0() ? strtxtCheckYes : QString();
    case TDictDisplay::Fixed2: {
        if (value.IsNull())
            return QString();
        QString t = QString::number(double(value.AsScaled(-2)) / 100.0, 'f', 2);
        return t.replace(QLatin1Char('.'), FormatSettings().DecimalSeparator);
    }
    case TDictDisplay::Density: {
        if (value.IsNull())
            return QString();
        TDbValue t;
        t.SetAsScaled(value.AsScaled(-3), -3);
        return t.AsString().replace(QLatin1Char('.'), FormatSettings().DecimalSeparator);
    }
    case TDictDisplay::Mass:
        if (value.IsNull())
            return QString();
        if (options)
            return options->FormatMass(options->GetMassDecimals(), value.AsFloat());
        return FormatFloatRegional(value.AsFloat());
    case TDictDisplay::UnitPrice:
    case TDictDisplay::GrossPrice:
        // Without options the unit is unknown, so the price leaves the switch and is shown by the
        // general code below.
        if (options && !value.IsNull())
            return unitPriceText(value, *options);
        break;
    case TDictDisplay::Plain:
        break;
    }
    if (value.IsNull())
        return QString();
    if (value.Kind() == TDbValueKind::Integer && value.Scale() < 0) {
        // Exact decimals: trailing zeros beyond five places are not shown.
        qint64 s = value.AsScaled(value.Scale());
        int scale = value.Scale();
        // Zeros are removed only while more than five places remain: 12.3400000 at scale -7 stops
        // at 12.34000, while 12.3456789 keeps all seven. Values with five places or fewer are left
        // as stored.
        while (scale < -5 && s % 10 == 0) {
            s /= 10;
            ++scale;
        }
        TDbValue t;
        t.SetAsScaled(s, scale);
        QString text = t.AsString();
        return text.replace(QLatin1Char('.'), FormatSettings().DecimalSeparator);
    }
    if (value.Kind() == TDbValueKind::Float)
        return FormatFloatRegional(value.AsFloat());
    if (value.Kind() == TDbValueKind::DateTime)
        return FormatDateTimeRegional(value.AsDateTime());
    if (value.Kind() == TDbValueKind::Date)
        return FormatDateRegional(value.AsDate());
    return value.AsString();
}

TDbValue TDictDataSource::GrossPrice(int row) const
{
    const TDbDataSet *ds = m_query;
    auto at = [&](const char *name) {
        const int f = ds->FieldIndex(QLatin1String(name));
        // A query without one of these fields yields null for it, so a missing VAT field adds no
        // tax and a missing net price gives an empty cell.
        return f < 0 ? TDbValue() : ds->RowValue(row, f);
    };
    return GrossUnitPrice(at("CENA_JEDN"), at("STAWKA_VAT"), at("VAT_TYP"));
}

QString TDictDataSource::displayText(int row, int column) const
{
    const TDictField &fd = m_fields[column];
    // Handled before the field lookup because the value is computed from other fields of the row.
    if (fd.Display == TDictDisplay::GrossPrice)
        return DictDisplayText(TDictDisplay::GrossPrice, GrossPrice(row), TDbValue(), Options);
    const int f = m_query->FieldIndex(fd.Name);
    if (f < 0 || row < 0 || row >= m_query->RecordCount())
        return QString();
    // The VAT kind comes from the same row and is passed for each column; a query without that
    // field passes null.
    const int k = m_query->FieldIndex(QStringLiteral("VAT_TYP"));
    return DictDisplayText(fd.Display, m_query->RowValue(row, f), k < 0 ? TDbValue() : m_query->RowValue(row, k),
                           Options);
}

QString TDictDataSource::RowText(int row, const QString &name) const
{
    const int c = FieldColumn(name);
    return c < 0 ? QString() : displayText(row, c);
}

QVariant TDictDataSource::data(const QModelIndex &index, int role) const
{
    // The model answers only for columns described in m_fields and for existing rows. Roles not
    // handled here go to the base model.
    if (!index.isValid() || index.column() >= m_fields.size() || index.row() >= rowCount())
        return QVariant();
    if (role == Qt::DisplayRole)
        return displayText(index.row(), index.column());
    if (role == Qt::TextAlignmentRole && (m_fields[index.column()].Display == TDictDisplay::GrossPrice
                                          || m_fields[index.column()].Display == TDictDisplay::UnitPrice))
        return int(Qt::AlignRight | Qt::AlignVCenter);
    return TDbGridModel::data(index, role);
}

QVariant TDictDataSource::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && section >= 0 && section < m_fields.size()
        && (role == Qt::DisplayRole || role == FieldDisplayLabelRole))
        return FieldLabel(m_fields[section].Name);
    // The field's name and visibility, for the windows that list and export fields.
    if (orientation == Qt::Horizontal && section >= 0 && section < m_fields.size()) {
        if (role == FieldNameRole)
            return m_fields[section].Name;
        if (role == FieldVisibleRole)
            return m_fields[section].Visible;
    }
    return TDbGridModel::headerData(section, orientation, role);
}

// Matches columns by position, so the view must show this model. SetFieldVisible does not touch a
// view, so this has to be called again after a change.
void TDictDataSource::ApplyColumnVisibility(QTableView *view) const
{
    if (!view)
        return;
    for (int i = 0; i < m_fields.size(); ++i)
        view->setColumnHidden(i, !m_fields[i].Visible);
}

TDictQuery MakeDictQuery(QObject *owner, const QString &sql, const QVector<TDictField> &fields)
{
    TDictQuery q;
    q.Trans = new TDbTransaction(owner);
    InitTransaction(q.Trans);
    q.Query = new TDbQuery(owner);
    // The transaction is initialized before its connection is handed to the query. The query is
    // not opened here; RunSearch does that.
    q.Query->SetConnection(q.Trans->Connection());
    q.Query->SetTransaction(q.Trans);
    q.Query->SetSQL(sql);
    q.Source = new TDictDataSource(q.Query, fields, owner);
    return q;
}

bool RunSearch(const TDictQuery &q, const std::function<void(TDbQuery &)> &SetParams)
{
    // The list's transaction stays open for browsing, after a failure too.
    const TDbOutcome<bool> opened = RunDbOperationInCallersTransaction(q.Trans, false, [&] {
        // An open query is closed first, so that the new parameters take effect when it opens
        // again.
        if (q.Query->Active())
            q.Query->Close();
        SetParams(*q.Query);
        q.Query->Open();
        return true;
    });
    // A failed open must not leave the query active with the list reading from it.
    if (opened.Failed && q.Query->Active())
        q.Query->Close();
    return opened.Value;
}

void CloseSearch(const TDictQuery &q)
{
    // The query is closed inside EndDbRead, as part of ending the read on its transaction.
    EndDbRead(q.Trans, [&] {
        if (q.Query->Active())
            q.Query->Close();
    });
}

// Scans from the first row and leaves the cursor on the match. When nothing matches it goes back
// to the starting row, or to row 1 if there was no valid one. The time grows with the number of
// rows.
bool LocateId(TDbDataSet *dataSet, int id, const QString &field)
{
    if (!dataSet || !dataSet->Active())
        return false;
    const int start = dataSet->RecNo();
    const int f = dataSet->FieldIndex(field);
    if (f < 0)
        return false;
    // Keeps attached controls from following each step of the scan.
    dataSet->DisableControls();
    bool found = false;
    try {
        dataSet->First();
        while (!dataSet->Eof()) {
            const TDbValue &v = dataSet->Fields(f);
            if (!v.IsNull() && v.AsInt64() == id) {
                found = true;
                break;
            }
            dataSet->Next();
        }
        if (!found)
            dataSet->SetRecNo(start > 0 ? start : 1);
    } catch (const EDatabaseError &) {
    }
    // Reached after a database error too, which is swallowed and reported as not found, so the
    // controls do not stay disabled.
    dataSet->EnableControls();
    return found;
}

// Ids start at 1, so 0 or a negative value means no choice and is written as NULL.
void SetParamIdOrNull(TDbValue &param, int value)
{
    if (value > 0)
        param.SetAsInteger(value);
    else
        param.Clear();
}

void SetParamText(TDbValue &param, const QString &text, int maxLength)
{
    // Longer text is cut to maxLength UTF-16 units without notice; shorter text passes unchanged.
    param.SetAsString(text.left(maxLength));
}

void SetParamDecimal(TDbValue &param, double value, int decimals)
{
    const double scale = std::pow(10.0, decimals);
    // Halves round away from zero: 1.25 with one decimal becomes 12.5, then 13 at scale -1, which
    // is 1.3.
    param.SetAsScaled(qint64(std::llround(value * scale)), -decimals);
}

// Keeps order and duplicates: 3, 7, 12 gives "3,7,12". An empty list gives an empty string, which
// callers must handle if they put the text into an SQL list.
QString JoinIds(const QList<int> &ids)
{
    QStringList parts;
    parts.reserve(ids.size());
    for (int id : ids)
        parts << QString::number(id);
    return parts.join(QLatin1Char(','));
}

void TElemFilterItem::Assign(const TElemFilterItem &other)
{
    *this = other;
}

QString TElemFilterItem::GetCustomerIdsText() const
{
    return JoinIds(CustomerIds);
}

QString TElemFilterItem::GetProductIdsText() const
{
    return JoinIds(ProductIds);
}
