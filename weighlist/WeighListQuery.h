#pragma once
// The statements of the weighing list, built from fixed fragments only: the column
// list, one condition per criterion that is set (each with its own ":NAME"
// parameter, bound afterwards) and one ORDER BY chosen from the list's own fields.
// Nothing an operator types ever becomes part of the SQL text.
//
// A criterion that is not set restricts nothing and adds no fragment: 0 for an id,
// a scale number, a scale kind or a receipt number, -1 for the receipt type and the
// store, an empty text, a date of 0. Text criteria: plates, trailers, invoice and
// waste-card numbers match from their start (the register's indexes serve them);
// info texts and composition names match anywhere, letter case ignored; a weighing
// number with a "/" matches exactly, without one it is the number before the year
// ("12" finds "12/2026", not "120/2026"); the card text matches exactly.

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <array>

#include "core/vykDb.h"
#include "core/vykPlatform.h"

// What the list window asks for (passed by value to TModuleWeighList::OpenWeighList).
struct TWeighListFilter
{
    bool NoInvoice = false;
    bool NoKpo = false;
    int DeletedState = 0; // 0 all, 1 not deleted, 2 deleted only
    bool NoOpenFirst = false; // leaves out open first weighings
    int UserRightsId = 0; // the operator whose own weighings only are listed, 0 none
    int ReceiptNo = 0;
    int ScaleKind = 1;    // 1 vehicle, 2 pallet, 3 belt, 4 crane
    int LocateId = 0;
    QString InvoiceText;
    QString KpoText;
    QString CardText;
    int StoreId = -1;
    QString CompositionText;
    QString WeighingNo;
    QString TrailerText;
    QString VehicleText;
    std::array<QString, 8> Info{};   // Info[0] is info field 1
    std::array<int, 11> TabId{};     // TabId[0] is dictionary table 1 (the product)
    int ReceiptType = -1;            // weighing type id; -1 all, -2 weighings without a type
    int ScaleNo = 0;
    int CustomerId = 0;
    TDateTime DateTo = 0;
    TDateTime DateFrom = 0;
};

// One statement with the values of its parameters, in the order of the text.
struct TWeighListStatement
{
    QString Sql;
    QList<QPair<QString, TDbValue>> Params;
    // The conditions in the order they were added (for tests and the log).
    QStringList Conditions;
    void Bind(TDbDataSet *DataSet) const;
};

// The list's fields, in column order (lower case, as the grids name them).
const QStringList &WeighListFields();
// True for a field of the list (letter case ignored): the only names a sort may use.
bool IsWeighListField(const QString &Field);

// Where the list starts: newest first, or by one of its fields.
struct TWeighListOrder
{
    QString Field;          // empty: newest first
    bool Descending = true;
};

TWeighListStatement BuildWeighListSelect(int LicenceId, const TWeighListFilter &Filter,
                                         const TWeighListOrder &Order = {});
// The sum of the nets without dirt over the same rows.
TWeighListStatement BuildWeighListSum(int LicenceId, const TWeighListFilter &Filter);
