#pragma once
// What the dictionary and customer data modules share: the data source that a grid
// binds to (the fields of one query with their labels, visibility and display rules),
// the search pattern every list runs, the row locator, and the element filter that
// list windows hand to the searches.
//
// A search (re)opens its query inside the query's own read transaction, which stays
// started while the rows are shown; on a database error the query stays closed, the
// transaction is left as it is and nothing is shown. Every value reaches the
// database as a bound parameter.

#include <QList>
#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>

#include "core/vykDb.h"
#include "core/vykDbModel.h"
#include "core/vykPlatform.h"

class QTableView;
class TWeightOpt;

// How a field's value is shown.
enum class TDictDisplay
{
    Plain,
    VatText,    // "zw" for VAT_TYP 1, "np" for 2, else the rate as a whole number; NULL empty
    Star,       // "*" above 0, else empty (ERP mark, default record)
    Cross,      // "X" above 0, else empty
    YesText,    // the "Yes" text above 0, else empty
    Fixed2,     // fixed point with two decimals
    Density,    // a density in t/m3 with three decimals, as its editor shows it
    Mass,       // kilograms in the station's mass unit, default decimals
    UnitPrice,  // a price per kilogram per the station's mass unit, at the unit's price decimals
    GrossPrice, // calculated: CENA_JEDN with its VAT, none for exempt or not-subject kinds, as UnitPrice
};

struct TDictField
{
    QString Name;
    QString Label;
    bool Visible = true;
    TDictDisplay Display = TDictDisplay::Plain;
};

// The data source of a query: one grid column per declared field, in declaration
// order, whether shown or hidden; views hide the columns of hidden fields
// (ApplyColumnVisibility). Calculated fields have no column in the query.
class TDictDataSource : public TDbGridModel
{
    Q_OBJECT
public:
    TDictDataSource(TDbQuery *query, QVector<TDictField> fields, QObject *parent = nullptr);

    TDbQuery *Query() const { return m_query; }
    const QVector<TDictField> &Fields() const { return m_fields; }
    int FieldColumn(const QString &name) const; // -1 for an undeclared field
    bool HasField(const QString &name) const { return FieldColumn(name) >= 0; }
    bool FieldVisible(const QString &name) const;
    void SetFieldVisible(const QString &name, bool visible);
    QString FieldLabel(const QString &name) const;
    void SetFieldLabel(const QString &name, const QString &label);
    // Station options for the mass display rule (not owned).
    TWeightOpt *Options = nullptr;

    // Display text of a field in a fetched row (0-based), with its rule.
    QString RowText(int row, const QString &name) const;
    // The gross unit price of a row as an exact value (scale -7); NULL without a price.
    TDbValue GrossPrice(int row) const;

    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // Hides the view's columns whose field is hidden, shows the others.
    void ApplyColumnVisibility(QTableView *view) const;

Q_SIGNALS:
    void FieldsChanged();

private:
    TDbQuery *m_query;
    QVector<TDictField> m_fields;
    QString displayText(int row, int column) const;
};

// The text a rule gives a value; VatKind is the row's VAT_TYP (for VatText).
QString DictDisplayText(TDictDisplay rule, const TDbValue &value, const TDbValue &vatKind,
                        const TWeightOpt *options);
// CENA_JEDN with STAWKA_VAT added, exactly (scale -7); net when the VAT kind is 1
// (exempt) or 2 (not subject); NULL when the price is NULL.
TDbValue GrossUnitPrice(const TDbValue &net, const TDbValue &rate, const TDbValue &vatKind);

// A query with its own read transaction and data source.
struct TDictQuery
{
    TDbTransaction *Trans = nullptr;
    TDbQuery *Query = nullptr;
    TDictDataSource *Source = nullptr;
};
// Creates the three objects under owner, bound to the station connection.
TDictQuery MakeDictQuery(QObject *owner, const QString &sql, const QVector<TDictField> &fields);

// The search pattern: starts the query's transaction when it is not active, closes
// the query, runs SetParams, opens it. False after a database error (the query is
// then closed; the transaction is left as it is).
bool RunSearch(const TDictQuery &q, const std::function<void(TDbQuery &)> &SetParams);
// Closes the query when open and commits its transaction when active.
void CloseSearch(const TDictQuery &q);
// Moves the open dataset to the first row whose field equals id; when none does the
// cursor goes back to where it stood. True when found.
bool LocateId(TDbDataSet *dataSet, int id, const QString &field = QStringLiteral("ID"));

// Parameter helpers: NULL for a value of 0 or less, else the value.
void SetParamIdOrNull(TDbValue &param, int value);
// A text of at most maxLength characters (the parameter's declared size).
void SetParamText(TDbValue &param, const QString &text, int maxLength);
// An exact decimal of the given number of decimals, rounded half away from zero.
void SetParamDecimal(TDbValue &param, double value, int decimals);

// The filter list windows hand to the dictionary and customer searches.
class TElemFilterItem
{
public:
    void Assign(const TElemFilterItem &other);
    // The ids in decimal joined by "," without blanks, in list order; empty for none.
    QString GetCustomerIdsText() const;
    QString GetProductIdsText() const;

    TDateTime DateFrom = 0;
    TDateTime DateTo = 0;
    bool IsActive = false;
    QList<int> CustomerIds;
    QList<int> ProductIds;
    int SearchMode = 0;
    int StoreId = 0;
    int CustomerId = 0;
    int TabFourId = 0;
    int ItemType = -1;
};

// Ids joined by "," without blanks.
QString JoinIds(const QList<int> &ids);
