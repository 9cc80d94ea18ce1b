#pragma once
// The report wizard's spreadsheet: a header block with the own enterprise, the period,
// the report kind and the criteria, then one row per report row (detailed) or group
// (summary) with every numbered column, and the net sum row as a SUBTOTAL formula.

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <functional>
#include <vector>

#include "printouts/engine/vykReport.h"
#include "printouts/uReportQuery.h"

struct TReportSheetHeader
{
    QString CompanyName, CompanyAddress, CompanyPostCode, CompanyPhone, CompanyFax;
    QDateTime From, To;
    bool Detailed = true;
    bool OneVehicle = false;
    QString CustomerTableName, Table1Name;
};

// "Lista modyfikacji": under each weighing's row the stored changes of that weighing,
// a caption row and one row per change, from the second column on (numbers stay
// numbers, everything else is text). Without it the table has its AutoFilter and
// its sum row.
struct TReportModificationList
{
    QStringList Captions;
    std::function<std::vector<QVariantList>(int WeighingId)> Rows;
};

// The column letters: 0..25 "A".."Z", 26..51 "AA".."AZ", then "BA" onwards.
QString GetColumnLetter(int Index);

// Writes the workbook; false when it cannot be saved.
bool ExportReportSpreadsheet(const QString &FileName, const vykreport::TTableDataset &Rows, const TReportQuery &Query,
                             const TReportSheetHeader &Header, const TReportSelection &Selection,
                             const TReportModificationList *Modifications = nullptr);
